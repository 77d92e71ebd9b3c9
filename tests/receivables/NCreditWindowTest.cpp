// The older credit-note windows driven offscreen: a note entered from its list under a number neither table
// holds, an edit with the number locked, the delete guards and the picker.
#include "ARFixture.h"

#include "WindowDriver.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmNCredit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

namespace {

// Every test works on real windows inside a QMdiArea over the fixture's database. It puts rows
// into Inv_Penjualan or Inv_AR, opens a list or picker, sends it keys and then compares the texts
// taken from prompter with what the tables hold. SetUp has to register the MDI area before a list
// is asked for, and TearDown takes everything down in the opposite order.
class NCreditWindow : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        // Qt widgets cannot be built without a QApplication, so the skip comes before the first
        // one. TearDown still runs after a skip, with m_list and m_main null.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        rights({{"INV_NC", "111111"}, {"INV_JUAL_FAKTUR", "111111"}, {"INV_CURRENCY", "111111"}});
        // The two accounts come back in the entry test: 1-1300 is shown in txtEntri10 and 4-1200
        // is stored as acc_disc.
        aLinkAcc[LinkAccounts::indexOf("PIUTANG")] = "1-1300";
        aLinkAcc[LinkAccounts::indexOf("DISCJUAL")] = "4-1200";
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // The host lets go of the area before m_main destroys it as its child; the other order
        // would leave the host pointing at a dead widget.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ARTest::TearDown();
    }
    // Tipe 'R' is shared with the sales returns; IsARModul '1' is what makes the row an older
    // credit note. The amount is a fixed 100 in IDR at rate 1.
    void addOld(const QString& no, const QDate& date = QDate(2026, 3, 4), bool posted = false)
    {
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, Posted, "
             "IsARModul) values (?, ?, 'R', ?, ?, 'C1', 'IDR', 1, 100, ?, '1')",
             {sPTID, sLOID, no, date, posted ? 1 : 0});
    }
    void openList()
    {
        m_list = ui::WindowHost::instance<frmNCredit>();
        m_list->ShowMe();
        WindowDriver::settle();
    }
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }

    // Becomes null by itself when the window is deleted, so TearDown can test it even after the
    // list has gone.
    QPointer<frmNCredit> m_list;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(NCreditWindow);

// The number is NK-, the day as yyMMdd and a counter. With 001 held in Inv_AR the dialog offers
// 002 although Inv_Penjualan is empty, and 003 once 002 is saved.
TEST_P(NCreditWindow, ANoteEnteredAndChangedFromTheList)
{
    addInvoice({.no = "NK-260310001", .tipe = "R"});  // a receivable note holds the first number of the day
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Credit"));
    key(Qt::Key_Insert);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Nota Credit"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("NK-260310002"));
        EXPECT_EQ(e.text("txtEntri10"), QStringLiteral("1-1300"));
        e.type("txtEntri1", "C1");
        e.focus("txtEntri8");
        e.type("txtEntri7", "IDR");
        // 0.99 is above zero and is still refused as empty, so the check is not a plain comparison
        // with zero.
        e.get<ui::NumericBox>("tdbJumlah")->setValue(0.99);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Jumlah Faktur tidak boleh kosong...!!!"});
        e.get<ui::NumericBox>("tdbJumlah")->setValue(250);
        // The closing date itself already counts as closed.
        e.get<ui::DateBox>("dtpDate")->setDate(dCloseDate);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Tanggal Periode Ini Telah mengalami tutup periode ...!!!"});
        e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 3, 10));
        e.type("txtEntri8", "potongan harga");
        // The answer is queued before the click because the question comes up during it. The two
        // refused saves above end before the question and need none.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // After a save the dialog stays open for the next note, which is why it has to be
        // cancelled.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("NK-260310003"));
        e.click("&Cancel");
    });
    // Order_No and SendTo must be empty texts, as a null would not equal '', while Duedate must be
    // null.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where Tipe='R' and NoFaktur='NK-260310002' and IsARModul='1' and Posted=0 "
                    "and Terms=0 and Duedate is null and JlhFaktur=250 and Order_No='' and SendTo='' and acc_disc='4-1200' "
                    "and Keterangan='potongan harga'"),
              1);
    // The receivable note NK-260310001 is not in this list. The Return key below needs the one
    // row.
    ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
    // Edited: the number is locked; a note posted meanwhile is not rewritten and the operator is told.
    key(Qt::Key_Return);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Nota Credit"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        e.get<ui::NumericBox>("tdbJumlah")->setValue(300);
        // The row is posted behind the open dialog, so the question is still asked and the update
        // then finds nothing it may change.
        exec("update Inv_Penjualan set Posted=1 where NoFaktur='NK-260310002'");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?",
                                                     "Nota Credit NK-260310002 tidak ditemukan atau telah diposting, perubahan tidak disimpan...!!!"}));
        discardTyped(dlg);
    });
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='NK-260310002' and JlhFaktur=250"), 1);
}

// A number typed for a new note that a delivery holds: its journal would share the delivery's key, so the save
// refuses it in the system's words and writes nothing.
TEST_P(NCreditWindow, ATypedNumberInUseIsRefusedInTheSystemsWords)
{
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id) values (?, ?, 'S', 'SJ-5', ?, 'C1', 'IDR')",
         {sPTID, sLOID, QDate(2026, 3, 4)});
    openList();
    key(Qt::Key_Insert);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "SJ-5");
        e.type("txtEntri1", "C1");
        e.focus("txtEntri8");
        e.type("txtEntri7", "IDR");
        e.get<ui::NumericBox>("tdbJumlah")->setValue(250);
        e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 3, 10));
        prompter.answer(true);
        e.click("cmdSave");
        // The number is checked after the question is answered, hence both texts in this order.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "No Faktur SJ-5 sudah ada...!!!"}));
        discardTyped(dlg);
    });
    EXPECT_EQ(count("select count(*) from Inv_Penjualan"), 1);
}

TEST_P(NCreditWindow, DeleteGuards)
{
    addOld("NK-1", QDate(2026, 3, 2));
    addOld("NK-2", QDate(2026, 3, 3), true);
    openList();
    ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 2);
    // The last row is NK-2, the posted note.
    m_list->dataClass()->DataSource(0)->MoveLast();
    key(Qt::Key_Delete);  // posted: refused
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Transaksi ini telah mengalami posting data...!!!")});
    EXPECT_EQ(count("select count(*) from Inv_Penjualan"), 2);
    exec("update Inv_Penjualan set TglFaktur=? where NoFaktur='NK-1'", {dCloseDate});
    // The list shows one month, so Bulan has to follow the note's new date. NK-2 stays in March,
    // which leaves NK-1 as the single row.
    m_list->dataClass()->Bulan = dCloseDate.month();
    m_list->dataClass()->OpenData();
    ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});
    exec("update Inv_Penjualan set TglFaktur=? where NoFaktur='NK-1'", {QDate(2026, 3, 2)});
    m_list->dataClass()->Bulan = 3;
    m_list->dataClass()->OpenData();
    // The reopened list stands on NK-1, its first row. This is the one delete that gets as far as
    // the question.
    prompter.answer(true);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This 'NK-1' AP Invoice ?"});
    EXPECT_EQ(count("select count(*) from Inv_Penjualan"), 1);
}

TEST_P(NCreditWindow, ThePickerHandsBackThePickedNote)
{
    addOld("NK-1", QDate(2026, 3, 2), true);
    addOld("NK-2", QDate(2026, 3, 3), true);
    addOld("NK-3", QDate(2026, 3, 3));  // unposted
    clsNCredit caller;
    // The caller's own object filters the picker and receives the result. It is declared before
    // the picker and so outlives it.
    caller.CUST_ID = "C1";
    auto picker = std::make_unique<frmNCredit>();
    bool picked = false;
    QObject::connect(picker.get(), &frmNCredit::MeClose, picker.get(), [&](bool p) { picked = p; });
    // The second argument places the picker on NK-2; Return takes the current row, so starting on
    // the first row would hand back NK-1.
    picker->ShowLookUp(&caller, QStringLiteral("NK-2"));
    WindowDriver::settle();
    EXPECT_EQ(caller.DataSource(0)->RecordCount(), 2);
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_TRUE(picked);
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("NK-2"));
    EXPECT_DOUBLE_EQ(caller.JUMLAH, 100);
}

}  // namespace
