// The debit-note list and its entry window, driven offscreen in a main window's MDI area: a note over two
// returns saved through the window, the checks of a save in order, both prints rendered, the picker mode and
// the drill-down.
#include "APFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "NoteSaveChecks.h"
#include "OrderTakeOverChecks.h"
#include "PrintStartCases.h"
#include "PastedTexts.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/FailureReport.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "costing/frmPost.h"
#include "payables/DBSave.h"
#include "payables/PayablesMenus.h"
#include "payables/clsDB.h"
#include "payables/frmDB.h"
#include "payables/frmDBIn.h"
#include "payables/frmNDebet.h"
#include "purchasing/frmOrderBeli.h"
#include "masters/partners/frmSupplier.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <tuple>

using testsupport::WindowDriver;
using C = frmDBIn;

namespace {

// Drives the debit-note windows as a user would and checks the result in the boxes, in the
// messages and in the tables. The fixture sets up accounts, currencies, returns and an MDI main
// window; a test then opens the list through its menu, gets the entry window by a key on the list
// and works it through a WindowDriver by the names of its boxes. Questions are answered through
// the prompter, whose answer has to be given before the click or key that asks. Tests that save
// then read the stored rows or the reopened note, since the window itself moves on to the next
// note after saving a new one.
class DBWindow : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        // Widgets need a QApplication; with a plain QCoreApplication, or none, the cast gives null
        // and the test is skipped. The skip leaves SetUp here, before the main window exists.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        // The linked accounts from which the entry window fills its account boxes. The tests
        // expect 5-1100 in the return account box and 1-1600 in its place once the note is a down
        // payment, so the two must differ.
        for (const auto& [key, acc] : {std::pair{"RETURBELI", "5-1100"}, std::pair{"DPBELI", "1-1600"}, std::pair{"HUTANG", "2-1000"},
                                       std::pair{"DISCBELI", "5-1200"}, std::pair{"PPNMASUKAN", "1-1500"}})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
        // Adds a currency only where it is missing, so rows already in the database are not
        // inserted twice.
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        // Three posted returns of V1 up to the note date, one after it, one of V2.
        for (const char* no : {"R-1", "R-2", "R-3"})
            addReceipt(QString::fromLatin1(no), QDate(2026, 3, 2), true, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("R"));
        // One day after the drafts' 10 March, so it must be missing from the offer for its date
        // alone; R-V2 below must be missing for its supplier alone.
        addReceipt(QStringLiteral("R-9"), QDate(2026, 3, 11), true, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("R"));
        addReceipt(QStringLiteral("R-V2"), QDate(2026, 3, 2), true, 1000, 1, QStringLiteral("V2"), QStringLiteral("IDR"), QStringLiteral("R"));
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // The host has to know the MDI area before a test opens the list, as the windows are shown
        // inside it.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerPayablesWindows();
    }
    // Runs after a skipped SetUp too, so it has to cope with a list and a main window that were
    // never made.
    void TearDown() override
    {
        // The printer, like the opener removed next, may be a lambda holding references to locals
        // of the finished test, so neither may outlive it.
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // The host lets go of the area before the main window, which owns it, is destroyed; the
        // list is closed and pending events are handled before that.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        APTest::TearDown();
    }
    // Opens the list through its menu entry, so the registration is tested on the way, and keeps
    // the pointer in m_list for the helpers that send keys to it.
    frmDB* openList()
    {
        EXPECT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuNotaDebet")));
        WindowDriver::settle();
        m_list = ui::WindowHost::instance<frmDB>();
        return m_list;
    }
    void key(int k)
    {
        // The key is sent to the grid as a user would press it there; the focus is set first
        // because another window may have held it.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Insert on the list: the entry window of a new note, beside the list.
    frmDBIn* newNote()
    {
        // A list already open is used again, so a test can call this several times, or open the
        // list itself first.
        if (!m_list)
            openList();
        key(Qt::Key_Insert);
        frmDBIn* w = m_list->entryWindow();
        // A null window fails this check but not the next one, which it passes; callers still have
        // to stop on null before using the result.
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(w && w->isModal());
        return w;
    }
    // A note of supplier V1 over return R-1, with its tax number: ready to save.
    static void typeNoteOverR1(frmDBIn* w, WindowDriver& e)
    {
        e.type("txtEntri1", "V1");
        // Leaving the supplier box is what makes the window look the supplier up, so typing the
        // code is not enough on its own. Other tests rely on the same move to txtEntri8.
        e.focus("txtEntri8");
        outstanding(w);
        tick(w->vsDetail, QStringLiteral("R-1"));
        e.click("cmdOk");
        e.type("txtTaxNo", "010.900-26.00000001");
    }
    // Turns to the tab that offers the open returns. The window may turn back to tab 0 with a
    // message, so a caller should not assume that the offer is showing.
    static void outstanding(frmDBIn* w)
    {
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        WindowDriver::settle();
    }
    // Ticks the row of the given return; rows start at 1 because row 0 is the heading. A number
    // not on offer ticks nothing and reports nothing, so it shows only in what the caller checks
    // afterwards.
    static void tick(ui::LineGrid* grid, const QString& number)
    {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, C::cGrn) == number)
                grid->setChecked(r, C::cCek, true);
    }
    // The texts of one column without the heading row, in the order shown.
    QStringList gridColumn(ui::LineGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, col);
        return out;
    }
    // Becomes null by itself when the list is deleted, which newNote and TearDown depend on when
    // they test it.
    QPointer<frmDB> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    // Not owned here: the area is a child of m_main and goes with it.
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(DBWindow);

// Follows one note from an empty window to its stored rows and back into the window: returns
// offered, two taken, one swapped for another, saved, and opened again once posted.
TEST_P(DBWindow, ANoteOverTwoReturnsIsSavedAndTheWindowStartsTheNext)
{
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Debet"));
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Nota Debet"));
    // The number is already proposed in an empty window; the next one, 002, appears once this note
    // is saved.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ND-260310001"));
    EXPECT_EQ(e.get<QComboBox>("cboUang")->currentText(), QStringLiteral("IDR"));
    for (const auto& [box, acc] : {std::pair{"txtEntri9", "5-1100"}, std::pair{"txtEntri10", "2-1000"}, std::pair{"txtEntri11", "5-1200"},
                                   std::pair{"txtEntri12", "1-1500"}})
        EXPECT_EQ(e.text(box), QString::fromLatin1(acc));
    EXPECT_FALSE(e.visible("chkPanjar"));
    // The offer wants a supplier first.
    outstanding(w);
    // Without a supplier the window cannot tell whose returns to offer, so it says so and goes
    // back to the first tab.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Supplier Harus Diisi...!!!"});
    EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab2")->currentIndex(), 0);
    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
    outstanding(w);
    EXPECT_EQ(gridColumn(w->vsDetail, C::cGrn), (QStringList{"R-1", "R-2", "R-3"})) << "posted, of V1, dated up to the note";
    tick(w->vsDetail, QStringLiteral("R-1"));
    tick(w->vsDetail, QStringLiteral("R-3"));
    e.click("cmdOk");
    EXPECT_EQ(gridColumn(w->VsGrid, C::cGrn), (QStringList{"R-1", "R-3"}));
    EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab2")->currentIndex(), 0);
    // Taken twice: refused.
    outstanding(w);
    tick(w->vsDetail, QStringLiteral("R-1"));
    e.click("cmdOk");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Retur R-1 sudah ada di detail...!!!"});
    // Two lines and the heading: the repeated R-1 was not added a second time.
    EXPECT_EQ(w->VsGrid->rows(), 3);
    // Two returns of 1000 make the base 2000, 11 % of that is 220, and the total is 2220.
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 2000);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 220);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 2220);
    // Once the note has lines, the boxes they depend on are fixed: supplier, date, currency and
    // the amount summed from them.
    for (const char* locked : {"cboUang", "tdbJumlah", "cmdVendor", "dtpDate"})
        EXPECT_FALSE(e.enabled(locked)) << locked;
    // Deleting a line asks, then the figures follow.
    w->VsGrid->setFocus();
    // Row 2 is R-3. After its removal and the taking of R-2 the note stands over R-1 and R-2,
    // which is what the queries below look for.
    w->VsGrid->select(2, C::cGrn);
    prompter.answer(true);
    e.key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1000);
    outstanding(w);
    tick(w->vsDetail, QStringLiteral("R-2"));
    e.click("cmdOk");
    // VAT needs the tax number.
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur Pajak Tidak boleh kosong...!!!"});
    // The refusal also turns to the tab that holds the missing box.
    EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab1")->currentIndex(), 1);
    e.type("txtTaxNo", "010.900-26.00000001");
    // A quote, a backslash and a comma in one remark; the query further down compares the stored
    // text with it as typed.
    e.type("txtEntri8", "retur 'Maret' \\ 10,000");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // The window starts the next note.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ND-260310002"));
    // Only the heading row is left, and the boxes locked by the lines are open again.
    EXPECT_EQ(w->VsGrid->rows(), 1);
    EXPECT_TRUE(e.enabled("cboUang"));
    EXPECT_EQ(e.text("txtEntri1"), QString());
    e.click("&Cancel");
    WindowDriver::settle();

    const QString no = QStringLiteral("ND-260310001");
    // All conditions stand in one count, so a single wrong column gives 0 instead of 1. The
    // home-currency figures equal the note's own because an IDR note has rate 1.
    EXPECT_EQ(count("select count(*) from Inv_AP where Tipe='R' and NoFaktur=? and IsAPModul='1' and JlhFaktur=2000 and PPN=220 "
                    "and PCTPPN=11 and Vendor_Id='V1' and acc_biaya='5-1100' and TotalDPP_IDR=2000 and GRNDPP_IDR=2000 "
                    "and TotalPPN_IDR=220 and GLDate=? and Posted=0 and Keterangan=?",
                    {no, QDate(2026, 3, 10), QStringLiteral("retur 'Maret' \\ 10,000")}),
              1);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where Tipe='R' and GRNTipe='R' and NoFaktur=? and GRNNO in ('R-1','R-2')", {no}), 2);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='R' and TaxNo='010.900-26.00000001' and TaxForm='STD' and Autono like 'RX-%'"), 1);
    // A note over returns gets one tax line for each of them, while its tax record, counted above,
    // is a single row.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R' and GRNTipe='R'", {no}), 2);
    // The list shows the note saved.
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, 0).data().toString(), no);

    // Opened again: its lines, its tax record; a posted note opens for reading only.
    exec("update Inv_AP set Posted=1 where NoFaktur=?", {no});
    // The row was posted by SQL, past the window, so the list has to read it again before the note
    // is opened.
    WindowDriver(m_list).click("Refresh");
    key(Qt::Key_Return);
    frmDBIn* edit = m_list->entryWindow();
    ASSERT_TRUE(edit && edit->isVisible());
    WindowDriver d(edit);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Nota Debet"));
    EXPECT_EQ(gridColumn(edit->VsGrid, C::cGrn), (QStringList{"R-1", "R-2"}));
    EXPECT_EQ(d.text("txtTaxNo"), QStringLiteral("010.900-26.00000001"));
    EXPECT_TRUE(d.text("txtAuto").startsWith(QStringLiteral("RX-")));
    // A posted note can still be read in full, but its number cannot be changed and the save is
    // off.
    EXPECT_TRUE(d.get<QLineEdit>("txtEntri0")->isReadOnly());
    EXPECT_FALSE(d.enabled("cmdSave"));
    d.click("&Cancel");
}

// A tax number keeps no half of a surrogate pair, pasted (the box drops it) or held by the box (the save drops
// it); an emoji, a quote and a backslash are stored as they are. One note per case, over a return of its own.
// Delete asks and removes a return line; Insert adds none. The lines take no edit in the window: an editor is
// opened on them all the same, where neither key does anything.
TEST_P(DBWindow, DeleteAndInsertOnTheLines)
{
    using namespace testsupport;
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    runLineKeyCasesOpeningEditors(prompter, w->VsGrid, C::cGrn, C::cDPP, lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::DoesNothing));
    // Nothing was typed that has to be kept, and Cancel closes the window.
    WindowDriver(w).click("cmdCancel");
    EXPECT_FALSE(w->isVisible());
}

TEST_P(DBWindow, ATaxNumberIsStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    // With R-1 to R-3 from SetUp this makes eight returns. Each text is run twice, pasted and
    // held, and uses up a return each time, so a text added to the shared table may need two more
    // returns here.
    for (int r = 4; r <= 8; ++r)
        addReceipt(QStringLiteral("R-%1").arg(r), QDate(2026, 3, 2), true, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"),
                   QStringLiteral("R"));
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    int n = 0;
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            const QString ret = QStringLiteral("R-%1").arg(++n);
            e.type("txtEntri1", "V1");
            e.focus("txtEntri8");
            outstanding(w);
            tick(w->vsDetail, ret);
            e.click("cmdOk");
            // tick is silent about a missing return, so this is where running out of them would
            // show.
            ASSERT_EQ(w->VsGrid->rows(), 2);
            // A pasted text is already trimmed when it reaches the box, so the box shows what will
            // be stored. A text put into the box directly still shows whole, and the save has to
            // do the trimming.
            EXPECT_EQ(testsupport::enter(e, QStringLiteral("txtTaxNo"), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted);
            prompter.answer(true);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
            // The window has gone on to the next note by now, so the tax record is found by way of
            // the return that this case covered.
            EXPECT_EQ(scalar("select t.TaxNo from Inv_Tax t where t.Type='R' and exists (select 1 from Inv_Tax_Detail d where "
                             "d.PTID=t.PTID and d.LOID=t.LOID and d.Autono=t.Autono and d.GRNNO=?)",
                             {ret})
                          .toString(),
                      c.stored);
        }
    }
    e.click("&Cancel");
    WindowDriver::settle();
}

// The save through the window, new and changed, as its statements fail in turn: each failure told, nothing of
// the note, its lines or its tax record written, until it goes through; a note posted meanwhile is refused.
TEST_P(DBWindow, ASaveIsWholeOrNothingNewAndChanged)
{
    // The tables compared after every failed try, the same four that DBSaveTest watches.
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QString no = QStringLiteral("ND-260310001");
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    typeNoteOverR1(w, e);
    // The lambda tells when the save has gone through. A new note's window stays open and starts
    // the next note, so the answer has to come from the table; for the edit below the closing of
    // the window is the sign.
    EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, e, tables,
                                                [&] { return count("select count(*) from Inv_AP where NoFaktur=?", {no}) == 1; }),
              3);
    e.click("&Cancel");
    WindowDriver::settle();
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur=? and GRNNO='R-1'", {no}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R'", {no}), 1);

    // The plain change runs first, because the second pass posts the note and a posted note can no
    // longer be changed.
    for (const bool postedMeanwhile : {false, true}) {
        SCOPED_TRACE(postedMeanwhile ? "posted meanwhile" : "changed");
        WindowDriver(m_list).click("Refresh");
        key(Qt::Key_Return);
        frmDBIn* edit = m_list->entryWindow();
        ASSERT_TRUE(edit && edit->isVisible());
        WindowDriver d(edit);
        ASSERT_EQ(d.text("txtEntri0"), no);
        // Different texts in the two passes, so that the second one is a real change against what
        // the first has stored.
        d.type("txtEntri8", postedMeanwhile ? "diubah lagi" : "diubah");
        if (postedMeanwhile) {
            testsupport::savePostedMeanwhileRefused(cnn(), prompter, d, edit, "Inv_AP", no, tables,
                                                    "Nota Debet ini telah diposting, perubahan tidak disimpan...!!!");
            // The refused window still holds its typed text and has to be got rid of without
            // saving.
            discardTyped(edit);
            continue;
        }
        EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, d, tables, [&] { return !edit->isVisible(); }), 3);
        EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur=? and Keterangan='diubah' and Posted=0", {no}), 1);
        EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur=? and GRNNO='R-1'", {no}), 1);
    }
}

// A stored note opened while one read after another fails: it is never shown ready to save at a tax rate other
// than its own (a rate not read is not rate 1); with its rate not read the window stays closed, and the failure
// is told naming it.
TEST_P(DBWindow, AStoredNoteIsNotShownAtATaxRateNotRead)
{
    const QString no = QStringLiteral("ND-260310001");
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    typeNoteOverR1(w, e);
    prompter.answer(true);
    e.click("cmdSave");
    // Drops the messages of the preparation; they are not what this test is about.
    prompter.clear();
    e.click("&Cancel");
    WindowDriver::settle();
    // The note's own rate, without a tax record to say it again.
    exec("update Inv_AP set TaxRate=15100 where NoFaktur=?", {no});
    // The window could also take the rate from the tax record, which would hide a failed read of
    // the header's rate.
    exec("delete from Inv_Tax_Detail where DocNo=?", {no});

    // Records that the read of the rate really was among the failed ones; without it the test
    // could pass having never tried that case.
    bool rateReadFailed = false;
    for (int n = 1; n < 60; ++n) {
        // Refreshed before the failure is set, so that counting starts with the statements of the
        // opening and not with those of the list.
        WindowDriver(m_list).click("Refresh");
        prompter.clear();
        const quint64 failures = db::Connection::failureCount();
        cnn().failStatement(n);
        key(Qt::Key_Return);
        cnn().failStatement(0);
        // An unchanged failure count means that the opening ran fewer than n statements, so n has
        // passed the last of them.
        if (db::Connection::failureCount() == failures)
            break;  // every read of the opening has failed once
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        // The failed read is known by its text. If the statement in the window is worded
        // differently, this finds nothing and the check of rateReadFailed after the loop fails.
        const bool rateRead = !recent.isEmpty() && recent.last().statement.contains(QLatin1String("select TaxRate from Inv_AP"));
        const QStringList told = prompter.takeTexts();
        frmDBIn* edit = m_list->entryWindow();
        if (rateRead) {
            rateReadFailed = true;
            // The entry window object exists although it was never shown; its title is needed for
            // the message expected below.
            ASSERT_TRUE(edit);
            EXPECT_FALSE(edit->isVisible());
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << told.first().toStdString();
            EXPECT_TRUE(told.first().startsWith(failure::windowNotOpenedText(edit->windowTitle()))) << told.first().toStdString();
        }
        // A failed read may keep the window closed, and that is accepted; what may not happen is
        // checked on the windows that do open.
        if (!edit || !edit->isVisible())
            continue;
        WindowDriver d(edit);
        // A window may open after some other read failed, and its save may even be off. With the
        // save on, it has to show 15100 and not the 1 of an empty box.
        if (d.enabled("cmdSave")) {
            EXPECT_DOUBLE_EQ(d.get<ui::NumericBox>("NumTaxRate")->value(), 15100) << n;
        }
        // Closing may ask a question, so a yes is laid ready; the clear below removes it if
        // nothing was asked.
        prompter.answer(true);
        d.click("cmdCancel");
        WindowDriver::settle();
        prompter.clear();
    }
    EXPECT_TRUE(rateReadFailed);
    // Read whole, the note shows its rate and may be saved.
    WindowDriver(m_list).click("Refresh");
    key(Qt::Key_Return);
    frmDBIn* edit = m_list->entryWindow();
    ASSERT_TRUE(edit && edit->isVisible());
    WindowDriver d(edit);
    EXPECT_TRUE(prompter.empty());
    EXPECT_TRUE(d.enabled("cmdSave"));
    // The counter-check: with no read failing the note opens without a message at its own rate, so
    // the refusals above came from the failures.
    EXPECT_DOUBLE_EQ(d.get<ui::NumericBox>("NumTaxRate")->value(), 15100);
    d.click("cmdCancel");
}

TEST_P(DBWindow, TheChecksOfASaveRunInOrder)
{
    // Gives the transaction-type box the entry that is chosen near the end of the test.
    exec("insert into Setpilih (Kode, no, Ket) values ('93', 901, '01 - Kepada Pihak yang Bukan Pemungut PPN')");
    rights({{"INV_ND", "111111"}});  // not the supervisor's right on INV_CLOSE
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    auto date = [&] { return e.get<ui::DateBox>("dtpDate"); };
    // The steps build on one another in the same window: arrange repairs what the step before was
    // refused for and leaves the next fault in place. A step moved or left out changes what the
    // following ones find.
    struct Step {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const Step steps[] = {
        {"a new note in a closed period is dated past it, and that day is locked",
         [&] {
             // The lock is on 1 February, the day after the close date. The new note is given the
             // closed date, is moved past it and so lands on the locked day.
             exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 1)});
             date()->setDate(dCloseDate);
         },
         "Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"},
        {"no number",
         [&] {
             // Lifts the lock and returns to an open day, so the emptied number is the first thing
             // left to refuse.
             exec("delete from inv_Lock");
             date()->setDate(QDate(2026, 3, 10));
             e.get<QLineEdit>("txtEntri0")->clear();
         },
         "No Faktur tidak boleh kosong...!!!"},
        {"an unknown supplier",
         [&] {
             // The typed number stays for the rest of the test and is the one under which the note
             // is finally stored.
             e.type("txtEntri0", "ND-OWN-1");
             e.type("txtEntri1", "NOBODY");
             e.focus("txtEntri8");
         },
         "Vendor tidak Di temukan...!!!"},
        {"a foreign currency at rate 1",
         [&] {
             e.type("txtEntri1", "V1");
             e.focus("txtEntri8");
             e.choose("cboUang", "USD");
         },
         "Kurs Mata Uang Asing harus diisi...!!!"},
        {"... and at tax rate 1", [&] { e.get<ui::NumericBox>("tdbKurs")->setValue(15000); }, "Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"},
        {"no amount",
         [&] {
             // With both rates filled in, the missing amount is the next obstacle.
             e.get<ui::NumericBox>("NumTaxRate")->setValue(15100);
         },
         "Jumlah Faktur tidak boleh kosong...!!!"},
        {"VAT without a tax number",
         [&] {
             // 11 % of 1000 gives the VAT of 110 checked below, and VAT is what makes the tax
             // number compulsory. Moving the focus away lets the last typed box take effect.
             e.type("tdbPPN", "11");
             e.type("tdbJumlah", "1000");
             e.focus("txtEntri8");
         },
         "No Faktur Pajak Tidak boleh kosong...!!!"},
        {"a free note on the purchase-return account",
         [&] { e.type("txtTaxNo", "010.900-26.00000002"); },
         "Kode Perkiraan GL tidak boleh kosong...!!!"},
    };
    for (const Step& s : steps) {
        s.arrange();
        e.click("cmdSave");
        // Comparing the whole list shows that the save stops at its first fault and tells that one
        // alone.
        EXPECT_EQ(prompter.takeTexts(), QStringList{s.message}) << s.name;
    }
    EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab1")->currentIndex(), 2);
    // The account 5-1100 came with the new window as its default. It is for notes over returns, so
    // a free note must be given another one by hand.
    EXPECT_EQ(e.text("txtEntri9"), QString()) << "the purchase-return account is emptied";
    EXPECT_EQ(e.get<ui::DateBox>("dtpGLDate")->date(), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 110);
    // No to the question saves nothing; Yes saves the free note under the number typed.
    e.type("txtEntri9", "5-1000");
    e.choose("cboJenisTrans", "01 - Kepada Pihak yang Bukan Pemungut PPN");
    // Taken before the answer No, to prove that declining the question leaves header and tax
    // record unwritten.
    const QStringList before = tableContents({QStringLiteral("Inv_AP"), QStringLiteral("Inv_Tax")});
    prompter.answer(false);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(tableContents({QStringLiteral("Inv_AP"), QStringLiteral("Inv_Tax")}), before);
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // The two rates are kept apart: the base is 1000 * 15000 = 15000000 and the VAT 110 * 15100 =
    // 1661000. A mix-up of the rates would give 0 rows here.
    EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur='ND-OWN-1' and IsAPModul='2' and Currency_Id='USD' and Rate=15000 "
                    "and TaxRate=15100 and TotalDPP_IDR=15000000 and TotalPPN_IDR=1661000 and acc_biaya='5-1000'"),
              1);
    // Only the leading code of the chosen entry is stored, 01 out of its whole text.
    EXPECT_EQ(count("select count(*) from Inv_Tax where TaxJenis='01' and TaxRate=15100"), 1);
    // A free note's tax line has an empty return number and carries the note's own amounts in its
    // currency.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='ND-OWN-1' and GRNNO='' and DPP=1000 and PPN=110 and Rate=15000"), 1);
    e.click("&Cancel");
}

// Saves one note over a return, triggers both prints and compares the parameters handed to the
// printer as well as the text on the rendered pages.
TEST_P(DBWindow, BothPrintsRenderTheirParameters)
{
    rights({{"INV_ND", "111111"}});
    exec("update Inv_Supplier set Address='Jl. Gudang 5', City='Bekasi' where Vendor_Id='V1'");
    exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat, FSeri, FTglKukuh) "
         "values ('V1', '01.234.567', '77', 'PT Pemasok Pajak', 'Jl. Pajak 1', '010.900', ?)",
         {QDate(2020, 5, 4)});
    // The goods of R-1 came from GRN-1, whose input-tax invoice the tax return note names.
    exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, BatchNo, "
         "BatchFaktur, Keterangan) values (?, ?, 'R', 'R-1', 'P1', 'PCS', 'W1', 10, 100, 100, 'B1', 'GRN-1', '')",
         {sPTID, sLOID});
    // The tax return note finds this record in steps: the lines of R-1 name GRN-1 as their source,
    // the tax line below ties GRN-1 to TX-1, and TX-1 holds the tax number and date to be printed.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate) values (?, ?, 'TX-1', '010.900-26.00000077', 'B', ?, 1)",
         {sPTID, sLOID, QDate(2026, 2, 20)});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-1', 'GRN-1', 'B', 'AP-1', 'B')",
         {sPTID, sLOID});
    payables::DebitDraft d;
    d.kind = QStringLiteral("1");
    d.date = d.glDate = QDate(2026, 3, 10);
    d.dueDate = QDate(2026, 4, 9);
    d.vendorId = QStringLiteral("V1");
    d.currency = QStringLiteral("IDR");
    d.accReturn = QStringLiteral("5-1100");
    d.accVat = QStringLiteral("1-1500");
    d.remark = QStringLiteral("barang rusak");
    // The VAT is 11 % of 1234.56, 135.8016, rounded to 135.80; with the base it makes the 1,370.36
    // expected on the print.
    d.lines = {{QStringLiteral("PO-1"), QStringLiteral("R-1"), 1234.56, 135.8, 1}};
    d.figures = payables::recalcDebitNote(d.lines, d.date, {}, 1);
    d.tax.taxNo = QStringLiteral("010.900-26.00000099");
    d.tax.taxDate = QDate(2026, 3, 9);
    ASSERT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    QList<documents::PrintJob> jobs;
    QStringList texts;
    // Takes the place of the real printer. The job is rendered inside the call, while its
    // recordset is at hand, and the lists are filled in the order of the prints.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    // The order matters: the debit note becomes jobs[0] and the tax return note jobs[1].
    for (const char* name : {"tlbInvoice", "tlbFakturPajak"})
        m_list->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    WindowDriver::settle();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("NotaDebet"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Nota Hutang"));
    // The address is the supplier's street and city joined by a blank, and the amount is the total
    // with VAT, not the base.
    const QList<QPair<QString, QString>> nota = {{"PT", sReportCompany},
                                                 {"Tanggal", "10-Mar-2026"},
                                                 {"Customer", "PT Pemasok"},
                                                 {"Alamat", "Jl. Gudang 5 Bekasi"},
                                                 {"JthTempo", "09-Apr-2026"},
                                                 {"Jumlah", "IDR 1,370.36"},
                                                 {"Keterangan", "barang rusak"}};
    for (const auto& [name, value] : nota)
        EXPECT_EQ(jobs[0].parameter(name), value) << name.toStdString();
    EXPECT_TRUE(jobs[0].parameter("Terbilang").contains(QStringLiteral("Seribu Tiga Ratus Tujuh Puluh"), Qt::CaseInsensitive))
        << jobs[0].parameter("Terbilang").toStdString();
    for (const char* shown : {"ND-260310001", "PT Pemasok", "IDR 1,370.36"})
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[0].toStdString();

    EXPECT_EQ(jobs[1].templateName, QStringLiteral("ReturSTD"));
    EXPECT_EQ(jobs[1].caption, QStringLiteral("Laporan Faktur Pajak Retur Pembelian"));
    // Two tax numbers must not be confused: NORETUR is the one given to this note, NOPAJAK that of
    // the purchase invoice the goods came in on. Name and address are those of the tax identity,
    // which differ on purpose from the supplier's own.
    const QList<QPair<QString, QString>> retur = {{"NORETUR", "010.900-26.00000099"},
                                                  {"NOPAJAK", "010.900-26.00000077"},
                                                  {"NAMAPKP", "PT Pemasok Pajak"},
                                                  {"ALAMATPKP", "Jl. Pajak 1"},
                                                  {"NPWPPKP", "01.234.567   NPPKP : 77"},
                                                  {"TGLPKP", "04-05-2020"},
                                                  {"NAMAPBKP", sPTName},
                                                  {"TGLPAJAK", "20-02-2026"},
                                                  {"PEMBELI", sPTName},
                                                  {"PPN", "135.8"},
                                                  {"RATE", "1"}};
    for (const auto& [name, value] : retur)
        EXPECT_EQ(jobs[1].parameter(name), value) << name.toStdString();
    // The tax date of 9 March and not the note's 10 March; the two were set apart so that a mix-up
    // shows.
    EXPECT_EQ(jobs[1].parameter("TANGGAL"), clsSystem::CalenderInd(QDate(2026, 3, 9)));
    for (const char* shown : {"010.900-26.00000099", "010.900-26.00000077", "PT Pemasok Pajak", "Jl. Pajak 1"})
        EXPECT_TRUE(texts[1].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[1].toStdString();

    // A supplier without a tax identity gets the debit note but not the tax return note.
    exec("delete from Inv_BP_Tax");
    m_list->findChild<QAction*>(QStringLiteral("tlbFakturPajak"))->trigger();
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data Pajak Supplier tidak ditemukan...!!!"});
    // Still two jobs, so the refused print did not reach the printer.
    EXPECT_EQ(jobs.size(), 2);
}

// Every print of the debit notes, current and older, starts alike: nothing on an empty list, the right's refusal
// without right 4 of INV_ND, "Data Supplier tidak temukan...!!!" for a supplier no longer there and, for the tax
// return note, "Data Pajak Supplier tidak ditemukan...!!!" for a supplier without a tax identity; nothing is
// printed then. A tax identity that could not be read is told the same way, with the error state cleared.
TEST_P(DBWindow, EachPrintStartsFromARowItsRightTheSupplierAndForTheTaxNoteItsTaxIdentity)
{
    auto side = testsupport::PrintStartSide::suppliers(QStringLiteral("V1"));
    // Right 4 is counted from 0, so it is the fifth flag that is turned off, while the rights
    // around it stay on.
    side.rights = [&](bool print) { rights({{"INV_ND", print ? "111111" : "111101"}}); };
    side.documentTables = {"Inv_AP", "Inv_Pembelian"};
    // One note for each list: ND-1 in the current table, ND-2 among the older purchases, since the
    // print of older notes starts from a different window.
    side.addDocuments = [&] {
        addInvoice({.no = "ND-1", .gl = QDate(2026, 3, 10), .tipe = "R"});
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, Posted, "
             "IsAPModul, acc_biaya, acc_hutang, Keterangan) values (?, ?, 'R', 'ND-2', ?, 'V1', 'IDR', 1, 100, 0, '1', '5-1100', "
             "'2-1000', 'retur')",
             {sPTID, sLOID, QDate(2026, 3, 4)});
    };
    const auto list = [&] { return openList(); };
    const auto older = testsupport::shownList<frmNDebet>;
    // Each entry gives the window to open, its print action and whether the print needs the
    // supplier's tax identity, which holds for the tax return note alone.
    side.prints = {{"debit note", list, "tlbInvoice", false}, {"tax return note", list, "tlbFakturPajak", true}, {"older note", older, "Print", false}};
    testsupport::runPrintStartCases(cnn(), prompter, side);
}

TEST_P(DBWindow, ThePickerTakesAnOpenNoteAndF6ShowsItsValidations)
{
    addInvoice({.no = "ND-1", .gl = QDate(2026, 3, 10), .posted = true, .tipe = "R"});
    addInvoice({.no = "ND-2", .gl = QDate(2026, 3, 10), .posted = true, .tipe = "R"});
    addInvoice({.no = "ND-3", .gl = QDate(2026, 3, 10), .posted = false, .tipe = "R"});
    QVariantMap opened;
    // Stands in for the validation window and just keeps what it is opened with, so that the
    // arguments can be checked.
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 3);
    m_list->tdbGrid->setCurrentIndex(m_list->tdbGrid->model()->index(0, 0));
    const QString current = m_list->tdbGrid->model()->index(0, 0).data().toString();
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value(QStringLiteral("mode")).toString(), QStringLiteral("AP"));
    EXPECT_EQ(opened.value(QStringLiteral("code")).toString(), current);

    // As picker: the caller's open notes, positioned on the number sought; Enter takes it.
    clsDB caller;
    // The picker takes its filter from the caller, supplier and currency, and puts the chosen
    // number back into it. The caller is passed as a bare pointer and so has to live until the
    // picker is done.
    caller.VENDOR_ID = QStringLiteral("V1");
    caller.CurrencyId = QStringLiteral("IDR");
    bool picked = false;
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmDB"),
                                                {{QStringLiteral("data"), QVariant::fromValue<void*>(&caller)},
                                                 {QStringLiteral("find"), QStringLiteral("ND-2")}},
                                                [&](bool p, const QVariantMap&) { picked = p; }));
    WindowDriver::settle();
    frmDB* picker = nullptr;
    // The picker is a second list beside the one already open, so it is looked for among all
    // widgets, leaving out m_list and whatever is hidden.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<frmDB*>(w); p && p != m_list && p->isVisible())
            picker = p;
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->tdbGrid->model()->rowCount(), 2) << "posted notes only";
    picker->tdbGrid->setFocus();
    // Enter takes the current row without any movement first, so getting ND-2 proves that the
    // picker placed itself on the number sought.
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_TRUE(picked);
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("ND-2"));
}

// Brings in the same supplier in two ways. Both fill the name, but only the choice from the
// supplier list puts the tax serial into the tax number.
TEST_P(DBWindow, APickedSupplierBringsItsTaxSerialATypedOneDoesNot)
{
    exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FSeri, FTglKukuh) values ('V1', '01.234', '010.900-26.0000', ?)", {QDate(2020, 5, 4)});
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
    EXPECT_EQ(e.text("txtTaxNo"), QString()) << "typed: the tax number stays";
    e.click("cmdVendor");
    WindowDriver::settle();
    frmSupplier* picker = ui::WindowHost::instance<frmSupplier>();
    ASSERT_TRUE(picker->isVisible());
    // The supplier list is opened from the window's button, and Enter there hands its row back.
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("V1"));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 30);
    EXPECT_EQ(e.text("txtTaxNo"), QStringLiteral("010.900-26.0000"));
}

// Posts a free note through the dialog opened from the list, takes the posting back, and then
// tries again without the right.
TEST_P(DBWindow, PostingRunsOverTheDialogsRangeAndJournalsTheNotes)
{
    addInvoice({.no = "ND-1", .gl = QDate(2026, 3, 10), .dpp = 1000, .ppn = 110, .tipe = "R"});
    // Made a free note with an account of its own, so that the posting has something to book
    // without any return lines.
    exec("update Inv_AP set IsAPModul='2', acc_biaya='5-1100' where NoFaktur='ND-1'");
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    WindowDriver(m_list).click("Posting");
    frmPost* dlg = m_list->postDialog();
    ASSERT_TRUE(dlg->isShowing());
    // With a single note in the list both ends of the range are that note.
    EXPECT_EQ(dlg->Faktur1(), QStringLiteral("ND-1"));
    EXPECT_EQ(dlg->Faktur2(), QStringLiteral("ND-1"));
    WindowDriver(dlg).click("cmdSave");
    WindowDriver::settle();
    // count here reads the flag itself, not a number of rows: 1 is posted and 0 is not.
    EXPECT_EQ(count("select Posted from Inv_AP where NoFaktur='ND-1'"), 1);
    EXPECT_EQ(journalNumbers(), QStringList{"ND-1"});
    m_list->dataClass()->GetData();
    EXPECT_TRUE(m_list->dataClass()->Posted) << "the list read again";
    // Un Post takes it back; without the post right nothing opens.
    WindowDriver(m_list).click("Un Post");
    // The same dialog serves both directions; the button on the list decides which one its save
    // runs.
    WindowDriver(dlg).click("cmdSave");
    WindowDriver::settle();
    EXPECT_EQ(count("select Posted from Inv_AP where NoFaktur='ND-1'"), 0);
    EXPECT_EQ(journalNumbers(), QStringList());
    // The sixth flag is the right to post; all others stay on, so the refusal comes from this one.
    rights({{"INV_ND", "111110"}});
    WindowDriver(m_list).click("Posting");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
    EXPECT_FALSE(dlg->isShowing());
}

// Each case meets a different obstacle to deleting, from the closed period to the user's answer.
// The closed period refuses even with all rights on INV_CLOSE, while the lock period gives way to
// them and goes on to the question.
TEST_P(DBWindow, DeleteChecksRunInOrder)
{
    struct Case {
        const char* name;
        QDate gl;
        bool posted;
        const char* closeRight;  // flags of INV_CLOSE
        int answer;              // -1 none asked, 0 No, 1 Yes
        QStringList messages;
        bool deleted;
    } const cases[] = {
        {"on the close date", QDate(2026, 1, 31), false, "111111", -1, {"Transaksi Periode ini Telah ditutup...!!!"}, false},
        {"posted: refused", QDate(2026, 3, 10), true, "111111", -1, {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"inside the lock period without the supervisor's right", QDate(2026, 2, 10), false, "000000", -1,
         {"Data telah dilock oleh supervisor...!!!"}, false},
        {"inside the lock period with it, answered No", QDate(2026, 2, 10), false, "111111", 0, {"Delete This 'ND-1' AP Invoice ?"}, false},
        {"open, answered Yes", QDate(2026, 3, 10), false, "000000", 1, {"Delete This 'ND-1' AP Invoice ?"}, true},
    };
    // Locks up to 15 February: the note of 10 February falls inside, those of March outside.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 15)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts in its own ND-1 again, so what is left of the one before must go, the tax
        // line included.
        exec("delete from Inv_AP");
        exec("delete from Inv_Tax_Detail");
        addInvoice({.no = "ND-1", .gl = c.gl, .posted = c.posted, .tipe = "R"});
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'RX-1', '', '', 'ND-1', 'R')",
             {sPTID, sLOID});
        rights({{"INV_ND", "111111"}, {"INV_CLOSE", c.closeRight}});
        // A list still open would keep the day it was opened with and might not show the note of
        // this case.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        sys().setToday(c.gl);  // the list opens on the day's ledger date
        openList();
        ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
        // An answer is laid ready only where a question is expected; one left unused would answer
        // the question of a later case.
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur='ND-1'"), c.deleted ? 0 : 1);
        EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='ND-1'"), c.deleted ? 0 : 1) << "its own tax lines go with it";
    }
}


// The down-payment box and its order are held but not shown; ticked, the order picker fills the note from a
// posted order of the supplier and the note is saved as a down payment on its own account.
TEST_P(DBWindow, TheHiddenDownPaymentBoxTakesItsOrderFromThePicker)
{
    exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Terms, PCTPPN, PCTDISC, "
         "JLHDISC, Posted, Closed, Keterangan, Approve_By) values (?, ?, 'PO-7', ?, 'V1', 'IDR', 1, 45, 11, 0, 0, 1, 0, '', 'BOSS')",
         {sPTID, sLOID, QDate(2026, 3, 1)});
    // Ten pieces at 100 give the 1000 that the picked order has to bring into the amount box.
    exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, PctDisc3, "
         "PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, 'PO-7', 'P1', 'PCS', 10, 100, 0, 0, 0, 0, 0, '', '')",
         {sPTID, sLOID});
    frmDBIn* w = newNote();
    ASSERT_TRUE(w);
    WindowDriver e(w);
    EXPECT_FALSE(e.enabled("cmdOrder"));
    EXPECT_TRUE(e.get<QLineEdit>("txtEntri13")->isReadOnly());
    // Clicked on the widget itself, since the box is hidden and cannot be reached with the mouse;
    // Qt's click() works on a hidden button as long as it is enabled.
    e.get<QCheckBox>("chkPanjar")->click();
    EXPECT_TRUE(e.enabled("cmdOrder"));
    EXPECT_FALSE(e.get<QLineEdit>("txtEntri13")->isReadOnly());
    EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("1-1600")) << "the down payment's account";
    e.get<QPushButton>("cmdOrder")->click();
    WindowDriver::settle();
    // The picker is asked of the entry window, which opened it and takes over the chosen order
    // when it closes.
    frmOrderBeli* picker = w->orderPicker();
    ASSERT_TRUE(picker && picker->isVisible());
    ASSERT_EQ(picker->tdbGrid->model()->rowCount(), 1);
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_EQ(e.text("txtEntri13"), QStringLiteral("PO-7"));
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("V1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 45);
    // From the order's 1000 and its 11 % follow VAT 110 and total 1110, without anything being
    // typed.
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1000);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 110);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 1110);
    EXPECT_FALSE(e.enabled("cboUang")) << "the order's currency";
    // A down payment covers no returns: the offer goes back to the lines.
    outstanding(w);
    EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab2")->currentIndex(), 0);
    e.type("txtTaxNo", "010.900-26.00000005");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // Kind 3 goes with the order number and the down-payment account; the terms of 45 days are the
    // order's.
    EXPECT_EQ(count("select count(*) from Inv_AP where Tipe='R' and NoFaktur='ND-260310001' and IsAPModul='3' and Order_No='PO-7' "
                    "and Vendor_Id='V1' and acc_biaya='1-1600' and JlhFaktur=1000 and PPN=110 and Terms=45"),
              1);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur='ND-260310001'"), 0);
    // The next note starts without the down payment.
    EXPECT_FALSE(e.get<QCheckBox>("chkPanjar")->isChecked());
    // The return account is back as the default, so the down-payment account is not carried into
    // the next note.
    EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("5-1100"));
    e.click("&Cancel");
}

// The hidden order box's take-over through the same step the picker's close runs: the order's number typed and
// picked from the order list that opens on it. An order brings supplier, terms (and with them the due date),
// currency (then fixed), VAT and amounts and leaves the rate as it was; an order gone before the pick (deleted at
// another workstation) clears them, with the VAT, and puts the rate back to 1. Every case starts from boxes that
// differ from what the take-over leaves.
TEST_P(DBWindow, TheOrderBoxTakesOverItsOrderOrClearsWithoutOne)
{
    rights({{"INV_ND", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
    // A stored USD rate of 15000 is at hand, yet the first case expects the typed 2 to remain:
    // taking over an order must not look up a rate.
    exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000)", {QDate(2026, 3, 1)});
    struct Case {
        const char* name;
        bool orderGone;  // deleted after the list showed it
        QString currencyBefore;
        double rateBefore;                   // typed
        testsupport::TakenOrderBoxes boxes;  // the order typed, then picked, and the boxes after it
    };
    // PO-8 has 10 pieces at 100, so 1000, 12 % VAT of 120 and total 1120. PO-7 has 20, so 2000, 10
    // % VAT of 200 and total 2200. The typed rate stays in both; for the order that has gone,
    // supplier and amounts are emptied and the rate is 1 instead of the typed 14000.
    const Case cases[] = {
        {"an order in a foreign currency", false, "IDR", 2, {"PO-8", "V1", "PT Pemasok", "USD", true, 45, 12, 1000, 120, 2, 1120}},
        {"an order in the home currency", false, "USD", 14000, {"PO-7", "V1", "PT Pemasok", "IDR", true, 15, 10, 2000, 200, 14000, 2200}},
        {"an order gone before the pick", true, "USD", 14000, {"PO-8", "", "", "USD", false, 1, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders are written anew for each case, as the last one deletes an order and the
        // cases must not depend on their sequence.
        exec("delete from Inv_Order_Pembelian_Detail");
        exec("delete from Inv_Order_Pembelian");
        for (const auto& [no, cur, terms, ppn, qty] : {std::tuple{"PO-7", "IDR", 15, 10, 20}, std::tuple{"PO-8", "USD", 45, 12, 10}}) {
            exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Terms, PCTPPN, PCTDISC, "
                 "JLHDISC, Posted, Closed, Keterangan, Approve_By) values (?, ?, ?, ?, 'V1', ?, 1, ?, ?, 0, 0, 1, 0, '', 'BOSS')",
                 {sPTID, sLOID, QString::fromLatin1(no), QDate(2026, 3, 1), QString::fromLatin1(cur), terms, ppn});
            exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, PctDisc3, "
                 "PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, ?, 'P1', 'PCS', ?, 100, 0, 0, 0, 0, 0, '', '')",
                 {sPTID, sLOID, QString::fromLatin1(no), qty});
        }
        frmDBIn* w = newNote();
        ASSERT_TRUE(w);
        WindowDriver e(w);
        e.type("txtEntri1", "V1");
        e.focus("txtEntri8");
        // Makes sure that the box starts at 30, unlike the 45, 15 or 1 expected after the pick.
        ASSERT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 30) << "the supplier's terms";
        testsupport::fillBeforeTakeOver(e, c.currencyBefore, c.rateBefore, 500, 11);
        // 11 % of the 500 filled in, which none of the cases leaves behind, so every amount must
        // really change.
        ASSERT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 55);
        // A fatal failure inside the helper would end only the helper; the macro ends the test as
        // well, so the boxes are not compared after a pick that did not happen.
        ASSERT_NO_FATAL_FAILURE(testsupport::pickTypedOrder(w, e, c.boxes.order, 2, cnn(), c.orderGone ? "Inv_Order_Pembelian" : ""));
        EXPECT_EQ(prompter.takeTexts(), QStringList{});
        testsupport::expectTakenOrderBoxes(e, c.boxes, QDate(2026, 3, 10));
        // Throws the entries away, so the next case starts from a new note and not from these
        // boxes.
        discardTyped(w);
    }
    // The take-over works on the boxes alone; none of the cases may have stored a note.
    EXPECT_EQ(count("select count(*) from Inv_AP"), 0);
}

}  // namespace
