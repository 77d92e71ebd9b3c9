// The partner windows driven offscreen: the register's list and picker, the picker asked for by name from the
// date-range dialog, the partner entry's contact and tax areas, its account picker, the link tick list, and
// the supplier and customer lists and pickers.
#include "WindowFixture.h"

#include "PastedTexts.h"
#include "core/OpenerRegistry.h"
#include "core/frmPeriodTrans.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/PartnerMenus.h"
#include "masters/partners/frmBP.h"
#include "masters/partners/frmSupplier.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/LineGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Tests put rows in by SQL, open a window, drive it by object name through WindowDriver, then read
// the grid or the tables. Two orders matter throughout: an onNextModal handler is installed before
// the call that opens the dialog, because that call returns after the dialog has closed, and an
// answer is queued with prompter.answer before the key or click that raises the question.
class PartnerWindow : public MasterWindowsTest {
protected:
    void TearDown() override
    {
        // The registry is one instance for the whole process, so an opener left behind would reach
        // the next test. The date-range test expects its button disabled before registration, and
        // the frmGL opener holds a reference to a local of the test that added it.
        for (const char* name : {"frmBP", "frmGL"})
            OpenerRegistry::instance().remove(QLatin1String(name));
        // Pickers opened through the registry live in the window host, not on a test's stack, so
        // they are dropped here, before the base fixture is torn down.
        ui::WindowHost::clear();
        MasterWindowsTest::TearDown();
    }
    // Inserts the partner row alone, with no link as customer or supplier; a test that needs one
    // calls link() as well. Terms are in days.
    void addPartner(const QString& id, const QString& name, int terms = 0)
    {
        // Limit is an SQL keyword, hence the quotes around the column name. The type '1' differs
        // from the '2' that the new-partner test expects for a reseller.
        exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type) values (?, ?, ?, 0, '1')"),
             {id, name, terms});
    }
    // Links a partner as customer ("C") or supplier ("S") for the company that sPTID names at the
    // time of the call. A failed ASSERT leaves this helper, not the calling test.
    void link(const QString& id, const QString& type)
    {
        ASSERT_TRUE(PartnerLinks::Link({id}, type));
    }
    // Takes the LineGrid's own row number, where row 0 is the heading, while the column counts
    // from 0.
    static void clickCell(ui::LineGrid* grid, int row, int col)
    {
        // The model has no heading row, so grid row 3 is model row 2. The rectangle is in viewport
        // coordinates, which is why the click goes to the viewport and not to the grid.
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
    }
    static QStringList sortEntries(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

// The register read again while it is shown (after a save, an edit, Refresh) keeps a name whole that it showed
// whole when it opened: the name column gives room to the widened values (the tax number, the time of change)
// only as far as the names on screen leave it.
TEST_P(PartnerWindow, ANameShownWholeStaysWholeWhenTheListIsReadAgain)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Sumber Elektronik"));
    addPartner(QStringLiteral("P2"), QStringLiteral("CV Maju"));
    // The long tax number makes its column compete with the name column for room when the widths
    // are fitted.
    exec(QStringLiteral("insert into Inv_BP_Tax (BP_Id, FTglKukuh, FTglKuasa, FNpwp) values ('P1', ?, ?, '01.111.111.1-111.000')"),
         {QDate(2024, 1, 1), QDate(2024, 1, 1)});
    frmBP list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    QTableView* grid = list.tdbGrid;
    ASSERT_EQ(column(grid, 1).value(0), QStringLiteral("PT Sumber Elektronik"));
    // The width the name needs is measured once here and serves as the yardstick both before and
    // after the refresh.
    const int name = ui::ColumnFit::cellWidth(grid, QStringLiteral("PT Sumber Elektronik"));
    // A precondition: if the name were already cut at opening, the check after the refresh would
    // prove nothing about reading again.
    ASSERT_GE(grid->columnWidth(1), name) << "whole when opened";
    // Narrower than its columns, as an MDI child beside others is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(list.parentWidget()))
        sub->resize(700, 400);
    else
        list.resize(700, 400);
    d.settle();
    // Makes sure the columns no longer fit into the window. With room to spare the refresh would
    // have nothing to share out and the test would pass without testing.
    ASSERT_LT(grid->viewport()->width(), grid->horizontalHeader()->length());
    d.click("Refresh");
    d.settle();
    EXPECT_GE(grid->columnWidth(1), name) << "the name cut after the list was read again";
    // The value columns widened still show their values whole.
    EXPECT_GE(grid->columnWidth(4), ui::ColumnFit::cellWidth(grid, QStringLiteral("01.111.111.1-111.000")));
    list.closeWindow();
}

TEST_P(PartnerWindow, RegisterListsEveryPartnerAndThePickerStartsEmptyAndSearchesByName)
{
    // Inserted out of order on purpose, so that A1, B2, C3 in the list shows sorting by ID and not
    // the order of insertion.
    addPartner(QStringLiteral("B2"), QStringLiteral("Toko abc Dua"));
    addPartner(QStringLiteral("A1"), QStringLiteral("PT ABC Satu"));
    addPartner(QStringLiteral("C3"), QStringLiteral("CV Lain"));

    // "Tax": the category typed for the partner, else its current tax number (the latest confirmed identity).
    exec(QStringLiteral("update Inv_BP set BP_Tax = 'PKP' where BP_Id = 'B2'"));
    // A1 gets two identities, the second one later, and B2 gets one beside its typed category, so
    // both the choice of the latest and the precedence of the typed value are put to the test.
    exec(QStringLiteral("insert into Inv_BP_Tax (BP_Id, FTglKukuh, FTglKuasa, FNpwp) values ('A1', ?, ?, '01.111.111.1-111.000'),"
                        " ('A1', ?, ?, '02.222.222.2-222.000'), ('B2', ?, ?, '03.333.333.3-333.000')"),
         {QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2025, 6, 1), QDate(2025, 6, 1), QDate(2025, 1, 1), QDate(2025, 1, 1)});

    frmBP list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Bisnis Partner"));
    EXPECT_EQ(column(list.tdbGrid, 0), (QStringList{"A1", "B2", "C3"}));
    // A1 shows the number of 2025-06-01 and not that of 2024-01-01; B2 shows its typed PKP
    // although it has a number; C3 has neither and stays blank.
    EXPECT_EQ(column(list.tdbGrid, 4), (QStringList{"02.222.222.2-222.000", "PKP", ""}));
    EXPECT_EQ(list.cboSort->currentText(), QStringLiteral("ID"));
    EXPECT_EQ(sortEntries(list.cboSort).size(), 17);
    // The blank at the end belongs to the caption: the exact comparison of the picker's current
    // text below includes it too.
    d.choose("cboSort", "Nama ");
    d.type("txtCari", "lain");  // the browser filters its rows on the chosen column
    d.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("C3")});
    // In the register an empty search brings all three rows back; in the picker below the same key
    // on an empty box gives a message instead.
    d.type("txtCari", "");
    d.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(column(list.tdbGrid, 0).size(), 3);
    list.closeWindow();

    clsBP caller;
    frmBP picker;
    // The spy outlives both openings of the picker and collects their signals in order: index 0 is
    // the pick, index 1 the close without one.
    QSignalSpy closed(&picker, &frmBP::MeClose);
    // The key C3 does not fill the list here, unlike in the customer picker, which opens on the
    // rows of the caller's code.
    picker.ShowLookUp(&caller, QStringLiteral("C3"));
    WindowDriver p(&picker);
    p.settle();
    EXPECT_EQ(picker.tdbGrid->model()->rowCount(), 0);
    EXPECT_EQ(picker.cboSort->currentText(), QStringLiteral("Nama "));
    p.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tolong masukkan data yang ingin di filter...!!!")});
    EXPECT_EQ(picker.tdbGrid->model()->rowCount(), 0);
    p.key("tdbGrid", Qt::Key_Return);  // nothing to pick: the picker stays
    EXPECT_TRUE(picker.isOpen());
    p.type("txtCari", "abc");
    p.key("txtCari", Qt::Key_Return);
    // The match ignores case and looks inside the name: "abc" finds both "PT ABC Satu" and "Toko
    // abc Dua", but not "CV Lain".
    EXPECT_EQ(column(picker.tdbGrid, 0), (QStringList{"A1", "B2"}));
    // clickRow counts from 0, so this is the second row, B2. Picking a row other than the first
    // shows that the selected one is returned.
    clickRow(picker.tdbGrid, 1);
    p.key("tdbGrid", Qt::Key_Return);
    // An ASSERT, because the next line reads the first signal and has nothing to read if none
    // came.
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    EXPECT_EQ(caller.BP_Id, QStringLiteral("B2"));
    EXPECT_EQ(caller.BP_Name, QStringLiteral("Toko abc Dua"));

    // The next opening starts empty again; closing it without a pick reports false.
    picker.ShowLookUp(&caller, QString());
    p.settle();
    EXPECT_EQ(picker.tdbGrid->model()->rowCount(), 0);
    picker.closeWindow();
    ASSERT_EQ(closed.size(), 2);
    EXPECT_FALSE(closed.at(1).at(0).toBool());
}

TEST_P(PartnerWindow, ASearchTextIsCutToTheWidthOfTheSearchedColumn)
{
    // 20,000 wide characters (the box takes 32,767): cut to the name's 100, to 4,000 for the address, a long
    // text; a LIKE pattern of them all is "too complex" for SQLite.
    const QChar wide(0x4E2D);
    // Exactly as long as the name column is wide, so the search text cut to 100 characters still
    // matches the whole name.
    addPartner(QStringLiteral("W1"), QString(100, wide));
    addPartner(QStringLiteral("A1"), QStringLiteral("PT ABC Satu"));
    exec(QStringLiteral("update Inv_BP set Address = ? where BP_Id = 'A1'"), {QString(4000, wide)});
    clsBP caller;
    frmBP picker;
    picker.ShowLookUp(&caller, QString());
    WindowDriver p(&picker);
    p.settle();
    // Each column is searched with the same overlong text, and each has one partner that fills it
    // to its full width, so a cut to the wrong length shows up as a missing row.
    const struct {
        const char* caption;
        const char* found;
    } cases[] = {{"Nama ", "W1"}, {"Address", "A1"}};
    for (const auto& c : cases) {
        p.choose("cboSort", c.caption);
        // Set in one go instead of typed. Each of these characters takes three bytes in UTF-8, so
        // uncut the pattern would be 60,000 bytes, above SQLite's default limit of 50,000; cut to
        // 4,000 characters it is 12,000.
        picker.txtCari->setText(QString(20000, wide));
        p.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(column(picker.tdbGrid, 0), QStringList{QString::fromLatin1(c.found)}) << c.caption;
    }
    // A cut never leaves half of a character outside the basic plane.
    p.choose("cboSort", "Nama ");
    const QString emoji = QStringLiteral("\U0001F600");
    // The emoji takes two UTF-16 units, so the text has 1 + 60 * 2 = 121. A plain cut at 100 would
    // keep the first half of the 50th emoji; the result therefore stops after 49, at 1 + 49 * 2 =
    // 99 units.
    EXPECT_EQ(picker.searchText(QStringLiteral("a") + emoji.repeated(60)), QStringLiteral("a") + emoji.repeated(49));
    picker.closeWindow();
}

TEST_P(PartnerWindow, DeleteIsRefusedForAPartnerInAnyCompanysDocuments)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("Dipakai"));
    addPartner(QStringLiteral("P2"), QStringLiteral("Bebas"));
    // The order belongs to company OTH, not to the one the list is opened for, so a check limited
    // to the current company would miss it and let the partner go.
    exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Customer_Id) values ('OTH', 'X', 'SO1', 'P1')"));
    // A mere link as customer, unlike a document, does not stand in the way of deleting the
    // partner.
    link(QStringLiteral("P2"), QStringLiteral("C"));
    frmBP list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    clickRow(list.tdbGrid, 0);
    d.key("tdbGrid", Qt::Key_Delete);
    // The refusal is the one message shown: no question comes first, so no answer is queued for
    // this key.
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")});
    clickRow(list.tdbGrid, 1);
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This 'P2' Bisnis Partner ?")});
    EXPECT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("P1")});
    // Deleting the partner does not cascade to Inv_Vendor; a change that cleans up the links would
    // alter this outcome.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Vendor where BP_Id='P2'")), 1);  // its link stays
    list.closeWindow();
}

TEST_P(PartnerWindow, TheDateRangeDialogPicksAPartnerThroughTheRegistry)
{
    addPartner(QStringLiteral("A1"), QStringLiteral("PT Satu"));
    frmPeriodTrans dlg;
    dlg.ShowMe(QStringLiteral("Nota"));
    WindowDriver d(&dlg);
    // The button depends on an opener being registered under the partner picker's name. It follows
    // the registration even while the dialog is open, as the check after registering shows.
    EXPECT_FALSE(d.enabled(QStringLiteral("cmdVendor")));
    registerPartnerMasters();
    ASSERT_TRUE(d.enabled(QStringLiteral("cmdVendor")));
    d.click(QStringLiteral("cmdVendor"));
    // The click returns with the picker still open, so it is not modal and is fetched from the
    // window host under the key "lookup", where the opener put it.
    auto* picker = ui::WindowHost::instance<frmBP>(QStringLiteral("lookup"));
    ASSERT_TRUE(picker->isOpen());
    WindowDriver p(picker);
    p.settle();
    p.type("txtCari", "satu");
    p.key("txtCari", Qt::Key_Return);
    clickRow(picker->tdbGrid, 0);
    p.key("tdbGrid", Qt::Key_Return);
    EXPECT_FALSE(picker->isOpen());
    // The picked code travels from the picker through the registry's close handler back into the
    // dialog's own box.
    EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("A1"));
    dlg.closeWindow();
}

TEST_P(PartnerWindow, EntryContactAndTaxAreasMoveBetweenBrowsingAndEditing)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    clsBP bp;
    ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
    frmBPIn entry;
    // The handler runs while ShowMe further down is blocked in the dialog. It has to end by
    // closing the dialog, here with cmdCancel, or ShowMe would not return.
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Bisnis Partner"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        e.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        // No contacts: a new contact is being typed; only Save and Cancel work.
        const char* buttons[7] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5", "Command1_6"};
        // Gives one digit per button in index order, 1 for enabled: "0001100" means just
        // Command1_3 (Save) and Command1_4 (Cancel), and "1110011" is the reverse, the browsing
        // state.
        auto enabledButtons = [&](const char* const* names) {
            QString out;
            for (int i = 0; i < 7; ++i)
                out += e.enabled(QLatin1String(names[i])) ? QLatin1Char('1') : QLatin1Char('0');
            return out;
        };
        EXPECT_EQ(enabledButtons(buttons), QStringLiteral("0001100"));
        e.type("txtEntriDtl0", "Ani");
        e.click("Command1_3");  // saved; ready for the next contact
        EXPECT_EQ(e.text("txtEntriDtl0"), QString());
        EXPECT_EQ(enabledButtons(buttons), QStringLiteral("0001100"));
        e.type("txtEntriDtl0", "Budi");
        e.click("Command1_3");
        e.click("Command1_4");  // Cancel: the stored contacts, first one shown, browsing
        // Both contacts were stored by their own Save, so Cancel drops just the empty one being
        // typed and goes back to the first, Ani.
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Ani"));
        EXPECT_EQ(enabledButtons(buttons), QStringLiteral("1110011"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntriDtl0")->isReadOnly());
        e.click("Command1_6");
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Budi"));
        e.click("Command1_6");  // stays on the last
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Budi"));
        e.click("Command1_1");  // Edit
        e.type("txtEntriDtl0", "Budiman");
        e.click("Command1_3");
        EXPECT_EQ(enabledButtons(buttons), QStringLiteral("1110011"));
        prompter.answer(true);
        // Saving the edit returned to the first contact, so this deletes Ani and leaves Budiman,
        // the one row looked for after the dialog has closed.
        e.click("Command1_2");  // delete the current (first) contact
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Contact Person ?")});

        // The tax area: an identity without NPWP is refused.
        e.get<QTabWidget>("SSTab1")->setCurrentIndex(3);
        e.click("Command2_3");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("NPWP tidak boleh kosong...!!!")});
        e.type("txtTax0", "01.234.567.8-901.000");
        e.click("Command2_3");
        // After Save the area waits for another identity, as the contact area does; Cancel returns
        // to browsing and shows the stored one.
        e.click("Command2_4");
        EXPECT_EQ(e.text("txtTax0"), QStringLiteral("01.234.567.8-901.000"));
        EXPECT_TRUE(e.enabled("Command2_0"));
        prompter.answer(true);  // what was typed is given up
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    });
    entry.ShowMe(&bp, false);
    // The contact and tax areas write to the database with their own Save buttons, so their rows
    // remain although the dialog itself was cancelled.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_C where BP_Id='P1'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select First_Name from Inv_BP_C where BP_Id='P1'")).toString(), QStringLiteral("Budiman"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Tax where BP_Id='P1'")), 1);
}

// The tax numbers of the tax area (NPWP, NITKU, the tax-invoice serial) keep no half of a surrogate pair, pasted
// (the box drops it) or held by the box (the save drops it); an emoji, a quote and a backslash are stored as
// they are.
TEST_P(PartnerWindow, TaxNumbersAreStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    // Pasted goes through the box's own filter, while Held puts the text into the box past that
    // filter, so that the save has to do the cleaning.
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            // Each round starts without tax rows, so the single record read back below is the one
            // this round saved.
            exec(QStringLiteral("delete from Inv_BP_Tax"));
            clsBP bp;
            ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
            frmBPIn entryWindow;
            onNextModal([&](QWidget* dlg) {
                WindowDriver e(dlg);
                e.show();
                e.get<QTabWidget>("SSTab1")->setCurrentIndex(3);
                // When pasted, the box must already show the cleaned text; when held, it still
                // shows the raw text, and the cleaning is seen in the stored row alone.
                for (const char* box : {"txtTax0", "txtTax1", "txtTax3"})
                    EXPECT_EQ(testsupport::enter(e, QString::fromLatin1(box), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted)
                        << box;
                e.click("Command2_3");
                EXPECT_TRUE(prompter.empty());
                e.click("cmdCancel");
            });
            entryWindow.ShowMe(&bp, false);
            auto rs = cnn().query(QStringLiteral("select FNpwp, FNPPKP, FSeri from Inv_BP_Tax where BP_Id='P1'"));
            ASSERT_TRUE(rs && rs->isOpen());
            ASSERT_EQ(rs->RecordCount(), 1);
            rs->MoveFirst();
            for (const char* column : {"FNpwp", "FNPPKP", "FSeri"})
                EXPECT_EQ(rs->text(QString::fromLatin1(column)), c.stored) << column;
        }
    }
}

// Enter from the code goes to the name and from the name to the address: what is typed lands in the box it is
// meant for, none in the tax category, which has a label of its own.
TEST_P(PartnerWindow, EnterFromTheCodeGoesToTheNameAndOnToTheAddress)
{
    clsBP bp;
    frmBPIn entry;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "p9");
        // Without a box name the key goes to whatever has the focus, and so does typeHere. A wrong
        // step in the Enter order would therefore put the text into another box, as it would for a
        // user.
        e.key(Qt::Key_Return);
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        e.typeHere("PT Sembilan");
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("PT Sembilan"));
        e.key(Qt::Key_Return);
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri2"));
        e.typeHere("Jl. Merdeka 9");
        EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri2")->toPlainText(), QStringLiteral("Jl. Merdeka 9"));
        EXPECT_EQ(e.text("cboTax"), QString());
        EXPECT_EQ(e.get<QLabel>("lblcboTax")->text(), QStringLiteral("Tax"));
        prompter.answer(true);  // what was typed is given up
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    });
    // The second argument opens the window for a new partner; with false, as in other tests here,
    // it edits the partner that bp has loaded.
    entry.ShowMe(&bp, true);
}

TEST_P(PartnerWindow, NewPartnerWithFirstContactAndTaxOrADuplicateCode)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    clsBP bp;
    frmBPIn entry;
    QSignalSpy closed(&entry, &frmBPIn::MeClose);
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Bisnis Partner"));
        EXPECT_FALSE(e.enabled("Command1_0"));
        EXPECT_TRUE(e.checked("optUser"));
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Bisnis Partner tidak boleh kosong...!!!")});
        // Typed in lower case, yet the message names 'P1': the code is put into upper case before
        // it is compared, so p1 collides with the existing partner.
        e.type("txtEntri0", "p1");
        e.type("txtEntri1", "Kedua");
        e.type("txtEntriDtl0", "Tidak");
        prompter.answer(true);
        e.click("cmdSave");
        // The order shows that the duplicate is found after the user has confirmed the save, not
        // while the code is being typed.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "Bisnis Partner 'P1' already exists...!!!"}));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        e.type("txtEntri0", "p2");
        // One more than a signed 16-bit column can hold. The limit is checked before the
        // confirmation, which is why this message comes alone.
        e.type("tdbNum", "32768");  // terms are days up to 32767
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Termin tidak boleh lebih dari 32767 hari...!!!")});
        e.type("tdbNum", "32767");
        e.type("txtTax0", "09.999");
        e.click("optReseller");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
        // A successful save keeps the window open with emptied boxes and the type back on optUser,
        // so several partners can be entered in a row.
        EXPECT_EQ(e.text("txtEntri0"), QString());  // ready for the next partner
        EXPECT_TRUE(e.checked("optUser"));
        e.click("cmdCancel");
    });
    entry.ShowMe(&bp, true);
    ASSERT_EQ(closed.size(), 1);
    // Closing with Cancel still reports true, because a partner was saved while the window was
    // open.
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP where BP_Id='P2' and BP_Type='2' and Terms=32767")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_C where BP_Id='P2' and First_Name='Tidak'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_Tax where BP_Id='P2' and FNpwp='09.999'")), 1);
    // The contact typed during the refused attempt was stored with P2 alone; the failed save left
    // neither a contact nor a changed name on P1.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_C where BP_Id='P1'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select BP_Name from Inv_BP where BP_Id='P1'")).toString(), QStringLiteral("PT Satu"));
}

TEST_P(PartnerWindow, TheAccountPickerWorksOnceAnAccountListIsRegistered)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    clsBP bp;
    ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
    frmBPIn entry;
    QVariantMap asked;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_FALSE(e.enabled("cmdAccount"));
        OpenerRegistry::instance().add(QStringLiteral("frmGL"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
            asked = args;
            done(true, {{QStringLiteral("ID"), QStringLiteral("1110.02")}});
        });
        ASSERT_TRUE(e.enabled("cmdAccount"));
        // What is already in the box goes to the account list as "find", so the list can open near
        // it; the pick then replaces it.
        e.type("txtAccountNo", "111");
        e.click("cmdAccount");
        EXPECT_EQ(e.text("txtAccountNo"), QStringLiteral("1110.02"));
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
    });
    entry.ShowMe(&bp, false);
    EXPECT_EQ(asked.value(QStringLiteral("mode")).toString(), QStringLiteral("2"));
    EXPECT_EQ(asked.value(QStringLiteral("find")).toString(), QStringLiteral("111"));
    EXPECT_EQ(scalar(QStringLiteral("select DefAccountNo from Inv_BP where BP_Id='P1'")).toString(), QStringLiteral("1110.02"));
}

TEST_P(PartnerWindow, CustomerListLinksTickedPartnersAndItsPickerOpensOnTheCallersCode)
{
    for (const char* id : {"A", "B", "C"})
        addPartner(QLatin1String(id), QStringLiteral("Toko ") + QLatin1String(id), 30);
    link(QStringLiteral("A"), QStringLiteral("S"));  // a supplier is still offered as customer
    frmCustomer list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    // Three partners exist, but none is linked as customer yet, and A's link as supplier does not
    // count here.
    EXPECT_EQ(list.tdbGrid->model()->rowCount(), 0);
    onNextModal([&](QWidget* dlg) {
        WindowDriver t(dlg);
        t.show();
        auto* vs = t.get<ui::LineGrid>("VsGrid");
        // The heading row plus the three partners, A included despite its supplier link.
        ASSERT_EQ(vs->rows(), 4);
        EXPECT_EQ(vs->textMatrix(0, 2), QStringLiteral("Nama "));
        // Grid row 3 is C, below the heading, A and B, and column 0 holds the tick. The next click
        // hits the code of B and must not tick it.
        clickCell(vs, 3, 0);
        clickCell(vs, 2, 1);  // the code is not editable
        EXPECT_FALSE(vs->isChecked(2, 0));
        prompter.answer(true);
        t.click("cmdSave");
    });
    d.click("New");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("C")});
    // The new link takes its 30 days from the partner's own terms and starts active with price
    // type 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Vendor where BP_Id='C' and BP_Type='C' and Terms=30 and "
                                   "PriceType=0 and IsActive=1")), 1);

    // Delete ends only this link.
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This 'C' Customer ?")});
    EXPECT_EQ(list.tdbGrid->model()->rowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Customer")), 0);
    // A's link as supplier survives, and C remains a partner, as it can be linked again below.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where Vendor_Id='A'")), 1);
    list.closeWindow();

    link(QStringLiteral("B"), QStringLiteral("C"));
    link(QStringLiteral("C"), QStringLiteral("C"));
    // Two salesmen share customer B, which makes the picker list it twice; C has none and must
    // still appear, so a missing assignment may not drop a customer.
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S1','B'), "
                        "('GEN','K','S2','B')"));
    clsCustomer caller;
    frmCustomer picker;
    picker.ShowLookUp(&caller, QStringLiteral("B"));
    WindowDriver p(&picker);
    p.settle();
    EXPECT_EQ(column(picker.tdbGrid, 0), (QStringList{"B", "B"}));  // once per salesman
    EXPECT_EQ(picker.cboSort->currentText(), QStringLiteral("Nama Customer"));
    // Called again without closing first: the rows for B must give way to those for C instead of
    // adding to them.
    picker.ShowLookUp(&caller, QStringLiteral("C"));  // the open picker lists anew for the new key
    EXPECT_EQ(column(picker.tdbGrid, 0), QStringList{QStringLiteral("C")});
    // The customer code exists on both sides of that match, so a filter on it has to say which
    // table it means or the query is ambiguous.
    p.choose("cboSort", "Customer Id");  // a column the salesman assignments share
    p.type("txtCari", "C");
    p.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(column(picker.tdbGrid, 0), QStringList{QStringLiteral("C")});
    clickRow(picker.tdbGrid, 0);
    p.key("tdbGrid", Qt::Key_Return);
    EXPECT_EQ(caller.CUST_ID, QStringLiteral("C"));
    EXPECT_EQ(caller.Terms, 30);
}

TEST_P(PartnerWindow, SupplierDetailEditsTheSharedPartner)
{
    addPartner(QStringLiteral("S1"), QStringLiteral("Pemasok"));
    link(QStringLiteral("S1"), QStringLiteral("S"));
    // The company is a global, so it is switched just for the second link and set back before the
    // list opens. S1 is now a supplier of both companies.
    sPTID = QStringLiteral("OTH");
    link(QStringLiteral("S1"), QStringLiteral("S"));
    sPTID = QStringLiteral("GEN");
    frmSupplier list;
    list.ShowMe();
    WindowDriver d(&list);
    d.settle();
    // One row although S1 has two links: the list shows the current company's suppliers.
    ASSERT_EQ(column(list.tdbGrid, 0), QStringList{QStringLiteral("S1")});
    clickRow(list.tdbGrid, 0);
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("Pemasok"));
        e.type("txtEntri1", "Pemasok Baru");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
    });
    d.key("tdbGrid", Qt::Key_Return);
    // The name is kept with the partner and not with the link, so one edit under GEN shows in both
    // companies' supplier rows, hence 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where Vendor_Name='Pemasok Baru'")), 2);
    list.closeWindow();
}

}  // namespace

// The cases above are parameterised tests, which googletest runs just for an instantiated suite,
// so the fixture has to be named here for them to run.
ERP_DB_TEST_SUITE(PartnerWindow);
