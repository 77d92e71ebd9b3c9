// Transporter tariffs and the transporters that serve a partner: the data classes on both backends and their
// windows offscreen.
#include "WindowFixture.h"

#include "masters/partners/clsTransporter.h"
#include "masters/partners/clsTransporterAlloc.h"
#include "masters/partners/frmBP.h"
#include "masters/partners/frmBPTransporter.h"
#include "masters/partners/frmBPTransporterAlloc.h"
#include "platform/ui/LineGrid.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Checks tariffs and allocations first through their data classes, then through the windows built
// on them. A partner with IsTrans set owns tariff rows in Inv_BP_Transporter; another partner is
// linked to the transporters that serve it in Inv_BP_Trans_Allocation. Partners and tariffs are
// often inserted behind the windows' backs, so an open list has to be refreshed before it shows
// them. As dialogs are modal, their handlers are registered before the click that opens them, and
// one handler may register the next.
class Transporters : public MasterWindowsTest {
protected:
    void TearDown() override
    {
        // WindowHost keeps the windows it has handed out, such as the tariff list opened from the
        // partner dialog. Clearing it here stops one test's window from reaching the next.
        ui::WindowHost::clear();
        MasterWindowsTest::TearDown();
    }
    void addPartner(const QString& id, const QString& name, bool trans)
    {
        exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, IsTrans) values (?, ?, ?)"), {id, name, trans ? 1 : 0});
    }
    // Name 'N' and phone '061' are fixed marks: the entry dialog has no boxes for them, and a test
    // looks for them after an edit to see that they survived.
    void addTariff(const QString& id, const QString& dest, const QString& anter, const QString& pay)
    {
        exec(QStringLiteral("insert into Inv_BP_Transporter (BP_Id, Name, Address, Phone, StatusAnter, StatusPayment) "
                            "values (?, 'N', ?, '061', ?, ?)"),
             {id, dest, anter, pay});
    }
    static void clickCell(ui::LineGrid* grid, int row, int col)
    {
        // The heading is row 0 for LineGrid but no row of the model, so grid row 1 is model row 0.
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
    }
};

TEST_P(Transporters, TariffRowsKeepTheirTransporterAndAMissClearsTheStatuses)
{
    clsTransporter t;
    t.ID = QStringLiteral("T1");
    // The blanks and the line break around the address are trimmed on saving, while the quotes
    // inside it must survive.
    t.Alamat = QStringLiteral(" Medan 'Kota' \r\n");
    t.HDarat = 1500.5;
    t.UpdateData(true);
    expectNoError();
    // The fields never set have to be stored as empty strings: a comparison with '' does not match
    // NULL, so a NULL in one of them would make this count 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Transporter where BP_Id='T1' and Name='' and Phone='' "
                                   "and Contact='' and Address='Medan ''Kota'''")), 1);
    t.OpenData();
    ASSERT_EQ(t.DataSource()->RecordCount(), 1);
    t.GetData();
    // GetData has read the row's Autono into key(). It is kept here because the query below must
    // find the same row after ID has been changed.
    const int key = t.key();
    t.ID = QStringLiteral("OTHER");  // an update never moves the row to another transporter
    t.StatusAnter = QStringLiteral("01");
    t.UpdateData(false);
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Transporter where Autono=? and BP_Id='T1' and StatusAnter='01'"),
                    {key}), 1);

    t.ID = QStringLiteral("T1");
    // A miss does more than return false: it resets the object. The "01" set above falls back to
    // "00", the key to 0, and even the ID given just before is emptied, so the caller must set it
    // again.
    EXPECT_FALSE(t.FindData(QStringLiteral("nope")));
    EXPECT_EQ(t.StatusAnter, QStringLiteral("00"));
    EXPECT_EQ(t.StatusPayment, QStringLiteral("0000"));
    EXPECT_EQ(t.key(), 0);
    EXPECT_EQ(t.ID, QString());
}

TEST_P(Transporters, AllocationsOfOneSaveAreOneTransactionAndARepeatStoresNothingTwice)
{
    addPartner(QStringLiteral("C1"), QStringLiteral("Pelanggan"), false);
    addPartner(QStringLiteral("T2"), QStringLiteral("Zebra Kargo"), true);
    addPartner(QStringLiteral("T1"), QStringLiteral("Alfa Kirim"), true);
    // Lets the first and then the second statement of a save fail. In both cases no allocation may
    // remain, so whatever was done before the failure is undone too.
    for (int failing : {1, 2}) {
        cnn().failStatement(failing);
        EXPECT_FALSE(clsTransporterAlloc::Allocate(QStringLiteral("C1"), {QStringLiteral("T1"), QStringLiteral("T2")}));
        cnn().failStatement(0);
        // nErrNo is global and outlives the failed call; left set, it would spoil expectNoError
        // further down.
        nErrNo = 0;
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Trans_Allocation")), 0);
    }
    // T2 is passed before T1, and Zebra Kargo was also inserted before Alfa Kirim. The name order
    // checked below can therefore only come from the query.
    ASSERT_TRUE(clsTransporterAlloc::Allocate(QStringLiteral("C1"), {QStringLiteral("T2"), QStringLiteral("T1")}));
    // T1 is already allocated: the repeat counts as success and the table stays at two rows.
    ASSERT_TRUE(clsTransporterAlloc::Allocate(QStringLiteral("C1"), {QStringLiteral("T1")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Trans_Allocation")), 2);

    // The sales order's forwarder names, in name order.
    clsTransporterAlloc a;
    a.ID = QStringLiteral("C1");
    a.OpenData();
    QStringList names;
    for (db::Recordset* rs = a.DataSource(); !rs->Eof(); rs->MoveNext()) {
        // GetData copies the current record into the object, so it has to run once after each
        // MoveNext, before Nama is read.
        a.GetData();
        names << a.Nama;
    }
    EXPECT_EQ(names, (QStringList{"Alfa Kirim", "Zebra Kargo"}));
    a.OpenDataLookUp();
    EXPECT_EQ(a.DataSource()->RecordCount(), 0);  // nobody left to offer
    expectNoError();
}

TEST_P(Transporters, TariffEntryBuildsAndShowsTheStatusStrings)
{
    addPartner(QStringLiteral("T1"), QStringLiteral("Kargo"), true);
    exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah'), ('USD', 'Dollar')"));
    frmBPTransporter list;
    list.ShowMe(QStringLiteral("T1"), QStringLiteral("Kargo"));
    WindowDriver d(&list);
    d.settle();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Transporter-Kargo"));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tambah Data"));
        // A new tariff starts with IDR, and the saved row has it in CurDarat although the test
        // never touches the currency.
        EXPECT_EQ(e.text("cboCur0"), QStringLiteral("IDR"));
        e.get<QPlainTextEdit>("txtAlamat")->setPlainText(QStringLiteral("Binjai"));
        // Each box is one character of its status string, by position. Ticking chkAntar0 out of
        // two gives "10"; ticking chkBayar0 and chkBayar3 out of four gives "1001".
        e.click("chkAntar0");
        e.click("chkBayar0");
        e.click("chkBayar3");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tambah Data"));
        e.click("cmdCancel");
    });
    d.click("New");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Transporter where BP_Id='T1' and StatusAnter='10' and "
                                   "StatusPayment='1001' and CurDarat='IDR' and Address='Binjai'")), 1);
    EXPECT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("Binjai")});

    // The payment status is empty here, shorter than its four boxes. The dialog must show all four
    // unticked, and saving it unchanged writes the full "0000".
    addTariff(QStringLiteral("T1"), QStringLiteral("Kisaran"), QStringLiteral("01"), QStringLiteral(""));
    list.RefreshData();
    ASSERT_EQ(column(list.tdbGrid, 0).size(), 2) << column(list.tdbGrid, 0).join(QLatin1Char(',')).toStdString();
    clickRow(list.tdbGrid, column(list.tdbGrid, 0).indexOf(QStringLiteral("Kisaran")));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_FALSE(e.checked("chkAntar0"));
        EXPECT_TRUE(e.checked("chkAntar1"));
        for (const char* b : {"chkBayar0", "chkBayar1", "chkBayar2", "chkBayar3"})
            EXPECT_FALSE(e.checked(QLatin1String(b)));
        prompter.answer(true);
        e.click("cmdSave");
    });
    d.click("Edit");
    prompter.take();
    // The fields without boxes stay as they were.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Transporter where Address='Kisaran' and Name='N' and "
                                   "Phone='061' and StatusPayment='0000'")), 1);

    // Another transporter's ShowMe turns the open list to its tariffs.
    addTariff(QStringLiteral("T9"), QStringLiteral("Jauh"), QStringLiteral("00"), QStringLiteral("0000"));
    // Calls ShowMe on the window that is already open, so title and rows have to change in place.
    list.ShowMe(QStringLiteral("T9"), QStringLiteral("Lain"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Transporter-Lain"));
    EXPECT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("Jauh")});
    list.closeWindow();
}

TEST_P(Transporters, PartnerListOpensTariffsOfTransportersAndTheTransportersOfOthers)
{
    addPartner(QStringLiteral("C1"), QStringLiteral("Pelanggan"), false);
    addPartner(QStringLiteral("T1"), QStringLiteral("Kargo"), true);
    addTariff(QStringLiteral("T1"), QStringLiteral("Binjai"), QStringLiteral("10"), QStringLiteral("1000"));
    frmBP list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    // C1 is no transporter and T1 is one. Each of the two buttons refuses the other kind of
    // partner with a message and opens nothing.
    clickRow(list.tdbGrid, 0);  // C1
    d.click("Trans Cost");
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Transport Cost hanya bisa diinput oleh tipe bisnis partner 'Transporter'...!!!")});
    clickRow(list.tdbGrid, 1);  // T1
    d.click("Transporter");
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Transporter hanya bisa di input pada bisnis partner tipe 'Supplier'...!!!")});

    clickRow(list.tdbGrid, 0);
    onNextModal([&](QWidget* dlg) {
        WindowDriver a(dlg);
        a.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Transporter-Pelanggan"));
        onNextModal([&](QWidget* tick) {
            WindowDriver t(tick);
            t.show();
            auto* grid = t.get<ui::LineGrid>("vsReq");
            // The heading and T1, the only partner with IsTrans set.
            ASSERT_EQ(grid->rows(), 2);
            clickCell(grid, 1, 0);
            t.click("cmdSave");
        });
        a.click("New");
        auto* grid = a.get<QTableView>("tdbGrid");
        ASSERT_EQ(column(grid, 0), QStringList{QStringLiteral("T1")});
        clickRow(grid, 0);
        a.click("Edit");  // the selected transporter's tariffs
        // The tariff window is not modal, so "Edit" returns at once and the window is checked
        // right here. The host hands back the instance that the button opened, which is why its
        // transporter can be compared.
        auto* tariffs = ui::WindowHost::instance<frmBPTransporter>();
        EXPECT_TRUE(tariffs->isOpen());
        EXPECT_EQ(tariffs->transporter(), QStringLiteral("T1"));
        tariffs->closeWindow();
        prompter.answer(true);
        a.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Transporter 'T1' Ini ?")});
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // The click on "Transporter" below returns only after this dialog has closed.
        dlg->close();
    }, 8000);
    d.click("Transporter");
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Trans_Allocation")), 0);
    list.closeWindow();
}

}  // namespace

ERP_DB_TEST_SUITE(Transporters);
