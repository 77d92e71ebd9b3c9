// The receivable invoice list and its entry window, driven offscreen in a main window's MDI area.
#include "ARFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "NoteSaveChecks.h"
#include "OrderTakeOverChecks.h"
#include "PastedTexts.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmPeriodTrans.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "receivables/ReceivablesMenus.h"
#include "masters/partners/frmSupplier.h"
#include "receivables/frmAR.h"
#include "sales/frmOrderJual.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <tuple>

using testsupport::WindowDriver;

namespace {

// The rows of a grid that hold a sale number.
struct DocumentEntryWindowProbe : DocumentEntryWindow {
    // Column 3 is the sale number of VsGrid. The deduction tests use the same probe on vsPanjar,
    // where the number stands in column 2 and column 3 holds the tax base, so there it finds the
    // rows by their amount.
    static QList<int> keyed(const ui::LineGrid* grid) { return keyedRows(grid, 3); }
};

// Gives each test its own main window and MDI area, so the list and its entry window open as they
// do inside the program. The helpers drive the list by keys and read its state back from the grid
// and from the data class.
class ARListWindow : public ARTest {
protected:
    // The base set-up comes first because the currency check below needs the open database. The
    // MDI area is handed to WindowHost before a test asks it for a window.
    void SetUp() override
    {
        ARTest::SetUp();
        // Inserts the home currency only when it is missing, so a database that holds it already
        // does not get it twice.
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // One test registers an opener whose lambda refers to a local list. The registry outlives
        // the test, so an entry left there would be called with a dangling reference by a later
        // one.
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        // m_list is a QPointer and becomes null once the window is destroyed, so this check also
        // covers a list that deleted itself on closing.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // A modal action still waiting means that the dialog it was queued for did not open.
        // Without this check such a test could pass with its steps unrun.
        EXPECT_FALSE(testsupport::modalActionsPending());
        // WindowHost must let go of the area before the main window, which owns it, is destroyed.
        // The database goes last because closing windows may still use it.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ARTest::TearDown();
    }

    // Without dates the list keeps the period it opens with, which the menu test shows to be
    // today's, 10 March 2026. With dates it goes through the period dialog, so the choice takes
    // the operator's path.
    frmAR* openList(const QDate& from = QDate(), const QDate& to = QDate())
    {
        m_list = ui::WindowHost::instance<frmAR>();
        m_list->ShowMe();
        WindowDriver::settle();
        if (from.isValid())
            choosePeriod(from, to);
        return m_list;
    }
    // F3 and the period dialog's Save.
    void choosePeriod(const QDate& from, const QDate& to)
    {
        // Drives the dialog instead of setting the dates on the data class, so the key, the dialog
        // and the reload are covered by each test that picks a period. A failed ASSERT here leaves
        // this helper only; the calling test goes on.
        key(Qt::Key_F3);
        frmPeriodTrans* period = m_list->periodDialog();
        ASSERT_TRUE(period->isVisible());
        EXPECT_EQ(period->windowTitle(), QStringLiteral("Periode Transaksi Nota Piutang"));
        WindowDriver p(period);
        p.get<QDateEdit>("dtpDate0")->setDate(from);
        p.get<QDateEdit>("dtpDate1")->setDate(to);
        p.click("cmdSave");
        WindowDriver::settle();
    }
    void key(int k)
    {
        // The key is sent to the grid, so the grid must have the focus first. Settling afterwards
        // lets queued work finish before the test reads the result.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    int rows() const { return m_list->tdbGrid->model()->rowCount(); }
    // Reads the position of the data class's recordset and not the grid's selection. A test that
    // moves with the arrow keys and then checks this value also proves that the two stay together.
    QString current() const { return m_list->dataClass()->DataSource(0)->text(QStringLiteral("NoFaktur")); }
    // Finds a column by its visible caption, so the tests do not break when columns are reordered.
    // The match is exact in letter case, and an unknown caption gives -1.
    int columnOf(const char* caption) const
    {
        auto* model = m_list->tdbGrid->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption))
                return c;
        return -1;
    }

    QPointer<frmAR> m_list;

private:
    // Owns the MDI area through Qt's parent relation, which is why m_area is a plain pointer and
    // must not be deleted on its own.
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ARListWindow);

TEST_P(ARListWindow, TheMenuOpensTodaysInvoicesNewestFirstAndTheAmountsOnlyWithTheViewRight)
{
    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 10)});
    addInvoice({.no = "A-2", .gl = QDate(2026, 3, 10)});
    addInvoice({.no = "A-3", .gl = QDate(2026, 3, 9)});
    addInvoice({.no = "A-4", .gl = QDate(2026, 3, 10), .tipe = "R"});  // a credit note is not listed
    // The menu entry can be run only after the windows are registered, so this call must stay
    // ahead of run().
    registerReceivablesWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuNotaPiutang")));
    WindowDriver::settle();
    m_list = ui::WindowHost::instance<frmAR>();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Piutang"));
    EXPECT_EQ(rows(), 2);
    // The list runs from the highest number down and opens on its first row, so A-2 is current
    // although A-1 was stored first.
    EXPECT_EQ(current(), QStringLiteral("A-2"));
    EXPECT_EQ(m_list->cboSort->itemText(0), QStringLiteral("No Faktur"));
    for (const char* c : {"Grand Total", "Bayar", "Lunas(%)"})
        EXPECT_FALSE(m_list->tdbGrid->isColumnHidden(columnOf(c))) << c;
    m_list->closeWindow();

    // Without the view right the three columns stay hidden, also after a period change.
    rights({{"INV_AR", "111111"}, {"INV_JUAL_FAKTUR", "111011"}});
    // The wider period takes in A-3 of 9 March as well, three rows in place of two. Reloading for
    // a new period is the moment at which hidden columns could come back.
    openList(QDate(2026, 3, 1), QDate(2026, 3, 10));
    EXPECT_EQ(rows(), 3);
    // "Total" is the control: it must stay visible while the other three are hidden. The right
    // that decides is the fourth flag, view, of INV_JUAL_FAKTUR, since INV_AR has all its rights
    // here.
    for (const char* c : {"Grand Total", "Bayar", "Lunas(%)", "Total"}) {
        const bool hidden = QByteArray(c) != "Total";
        EXPECT_EQ(m_list->tdbGrid->isColumnHidden(columnOf(c)), hidden) << c;
    }
}

// The table fixes the order of the refusals: the delete right, the close date, the posted state,
// the lock date and last the question. A case stops at the first check it fails, so exactly one
// text is expected each time.
TEST_P(ARListWindow, DeleteChecksRunInOrder)
{
    struct Case {
        const char* name;
        const char* deleteRight;  // flags of INV_AR
        const char* closeRight;   // flags of INV_CLOSE
        QDate gl;
        bool posted;
        // Three states, because "not asked" differs from "answered No". Only the cases that reach
        // the question queue an answer.
        int answer;  // -1 none asked, 0 No, 1 Yes
        QStringList messages;
        bool deleted;
    };
    // Later than the fixture's close date of 31 January. The days between the two are locked but
    // not closed, which is needed to reach the lock check without being stopped by the close
    // check.
    const QDate lock(2026, 2, 28);
    const QStringList question{"Delete This 'A-1' AP Invoice ?"};
    // The second case is posted as well as dated on the close date, and the close message wins, so
    // that check runs first. Both date limits include their own day. The fourth flag of INV_CLOSE
    // lets a user pass the lock date, but it does not help against the close date or the posted
    // state.
    const Case cases[] = {
        {"no delete right", "110100", "000100", QDate(2026, 3, 5), false, -1,
         {"Maaf, anda tidak berhak untuk menghapus data ini...!!!"}, false},
        {"on the close date, even posted", "111111", "000100", QDate(2026, 1, 31), true, -1,
         {"Transaksi Periode ini Telah ditutup...!!!"}, false},
        {"posted after the close date", "111111", "000100", QDate(2026, 3, 5), true, -1, {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"on the lock date without the supervisor's right", "111111", "000000", lock, false, -1,
         {"Data telah dilock oleh supervisor...!!!"}, false},
        {"on the lock date with the supervisor's right, No", "111111", "000100", lock, false, 0, question, false},
        {"after the lock date, Yes", "111111", "000000", QDate(2026, 3, 5), false, 1, question, true},
    };
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, lock});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one fresh invoice, so a deletion or a posted state from the case
        // before cannot affect it.
        exec("delete from Inv_AR");
        // The invoice date is after the lock and close dates: the checks go by the GL date.
        addInvoice({.no = "A-1", .gl = c.gl, .posted = c.posted, .date = QDate(2026, 3, 9)});
        // The rights are set before the list is opened, so the window is built and its keys are
        // checked under the rights of this case.
        rights({{"INV_AR", c.deleteRight}, {"INV_CLOSE", c.closeRight}});
        openList(QDate(2026, 1, 1), QDate(2026, 12, 31));
        ASSERT_EQ(rows(), 1);
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        // Table and grid are checked separately: a row deleted but still listed, or one gone from
        // the list but still stored, would each fail one of the two lines.
        EXPECT_EQ(count("select count(*) from Inv_AR"), c.deleted ? 0 : 1);
        EXPECT_EQ(rows(), c.deleted ? 0 : 1);
        m_list->closeWindow();
    }
    // An empty list does nothing at all.
    openList();
    key(Qt::Key_Delete);
    EXPECT_TRUE(prompter.empty());
}

// The notes dialog proposes a date: the stored receive date if there is one, else the invoice
// date. Saving writes that date along with the notes, so the second opening has a stored date to
// show.
TEST_P(ARListWindow, NotesTakeTheInvoiceDateUntilAReceiveDateIsStored)
{
    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 10), .date = QDate(2026, 3, 8)});
    openList();
    QDate shown;
    // Holds quotes, a backslash and 300 further characters, so it tests both the passing of the
    // text as a value and a text that may be longer than the column.
    const QString text = QStringLiteral("dikirim ulang 'besok' \\ ") + QString(300, QLatin1Char('x'));
    // Must be queued before the key is sent. F7 opens a modal dialog and returns only when it is
    // closed, so steps written after the key would run too late.
    testsupport::onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        shown = d.get<ui::DateBox>("dtpDate")->date();
        d.get<QPlainTextEdit>("txtNotes")->setPlainText(text);
        d.get<QLineEdit>("txtEntri0")->setText(QStringLiteral("Budi's"));
        d.click("cmdSave");
    });
    key(Qt::Key_F7);
    // 8 March is the invoice date; the ledger date is 10 March. The two differ so that a dialog
    // reading the wrong one is noticed.
    EXPECT_EQ(shown, QDate(2026, 3, 8));
    auto rs = cnn().query(QStringLiteral("select Notes, CustRecDate, NotesPIC, NotesUpdate from Inv_AR where NoFaktur='A-1'"));
    ASSERT_FALSE(rs->Eof());
    // The stored text may be cut to the column's length, so it is compared with the beginning of
    // what was typed. An empty text would pass this comparison too, which is why the next line
    // rules it out.
    EXPECT_EQ(rs->text("Notes"), text.left(rs->text("Notes").size()));
    EXPECT_FALSE(rs->text("Notes").isEmpty());
    EXPECT_EQ(db::dateOf(rs->value("CustRecDate")), QDate(2026, 3, 8));
    EXPECT_EQ(rs->text("NotesPIC"), QStringLiteral("Budi's"));
    EXPECT_FALSE(rs->value("NotesUpdate").isNull());
    // The stored receive date comes back; a cancelled dialog writes nothing.
    exec("update Inv_AR set CustRecDate=? where NoFaktur='A-1'", {QDate(2026, 3, 9)});
    // The receive date was changed behind the list's back. Without a refresh the dialog could
    // still work from the row read earlier.
    WindowDriver(m_list).click("Refresh");
    // Taken after the update and the refresh, so any difference found at the end can come from the
    // cancelled dialog alone.
    const QStringList before = testsupport::tableContents(cnn(), {"Inv_AR"});
    testsupport::onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        shown = d.get<ui::DateBox>("dtpDate")->date();
        d.get<QPlainTextEdit>("txtNotes")->setPlainText(QStringLiteral("batal"));
        d.click("cmdCancel");
    });
    key(Qt::Key_F7);
    EXPECT_EQ(shown, QDate(2026, 3, 9));
    EXPECT_EQ(testsupport::tableContents(cnn(), {"Inv_AR"}), before);
}

// F5 and F6 open windows that another part of the program registers, so they are disabled until an
// opener exists. Even when enabled, the row keys need a current row to work on.
TEST_P(ARListWindow, RowKeysWaitForARowAndTheirWindowsAndF10ClearsTheUploadMarkAfterTheQuestion)
{
    openList();
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    QList<QVariantMap> opened;
    // Stands in for the real window and records what it is called with. The list must pass a mode
    // and the invoice number. TearDown removes this entry, because the lambda refers to the local
    // list.
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened << args; });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F5));
    // Nothing listed: the row keys do nothing.
    for (int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10, Qt::Key_Return})
        key(k);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(prompter.empty());

    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 10)});
    addInvoice({.no = "A-2", .gl = QDate(2026, 3, 10)});
    // Both invoices carry the mark so that the check after F10 can show that one was cleared and
    // the other left.
    exec("update Inv_AR set ISDO=1");
    WindowDriver(m_list).click("Refresh");
    // Both keys open the same window and differ in the mode they pass: F5 gives "PJAR" and F6
    // gives "AR". The code is A-2, the row the refreshed list stands on.
    key(Qt::Key_F5);
    key(Qt::Key_F6);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].value("mode").toString(), QStringLiteral("PJAR"));
    EXPECT_EQ(opened[1].value("mode").toString(), QStringLiteral("AR"));
    EXPECT_EQ(opened[1].value("code").toString(), QStringLiteral("A-2"));

    // Answered No first: both marks must survive the question. The second press is answered Yes
    // and clears the mark of the current invoice, not of the whole list.
    prompter.answer(false);
    key(Qt::Key_F10);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Cancel Upload E-Faktur for this Invoice : A-2"});
    EXPECT_EQ(count("select count(*) from Inv_AR where ISDO=1"), 2);
    prompter.answer(true);
    key(Qt::Key_F10);
    prompter.takeTexts();
    EXPECT_EQ(count("select count(*) from Inv_AR where ISDO=1 and NoFaktur='A-1'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR where ISDO=0 and NoFaktur='A-2'"), 1);
}

// As a picker the list is filtered by the object that calls it and not by a period. F-3 drops out
// by its customer and F-4 because it is not posted, which leaves F-1 and F-2.
TEST_P(ARListWindow, ThePickerListsTheCallersModeAndReadsThePickedRowIntoTheCaller)
{
    addInvoice({.no = "F-1", .posted = true});
    addInvoice({.no = "F-2", .posted = true});
    // Settles 400 + 40 of F-2's 1110. The invoice is only partly paid and stays in the list, and
    // the 440 must reach the caller with the picked row.
    addValidation("VP-2", "F-2", 400, 40);
    addInvoice({.no = "F-3", .posted = true, .cust = "C2"});
    addInvoice({.no = "F-4"});
    m_list = ui::WindowHost::instance<frmAR>();
    clsAR caller;
    caller.LookTipe = QStringLiteral("AR");
    caller.CUST_ID = QStringLiteral("C1");
    caller.CurrencyId = QStringLiteral("IDR");
    QList<bool> closes;
    // Records the signal that tells the caller how the picker ended; true means that a row was
    // taken. The lambda refers to a local list, so the connection is cut below while the window
    // still exists.
    const QMetaObject::Connection watch = QObject::connect(m_list, &frmAR::MeClose, m_list, [&](bool p) { closes << p; });
    // The second argument is the number to stand on. F-2 would also be first in a list that runs
    // downwards, so the check of current() confirms the position but does not tell the two reasons
    // apart.
    m_list->ShowLookUp(&caller, QStringLiteral("F-2"));
    WindowDriver::settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("F-2"));
    // The period key is off in picker mode, since the caller's filter decides what is listed.
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F3));
    key(Qt::Key_Return);
    QObject::disconnect(watch);
    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("F-2"));
    EXPECT_DOUBLE_EQ(caller.Bayar, 440);
}

// Posting goes by the ledger date, so the dialog must open on 10 March and not on the invoice date
// of 2 March. Both ends of the number range are set to the current invoice.
TEST_P(ARListWindow, PostingOpensTheDialogOnTheInvoicesNumberAndGLDateWithThePostRight)
{
    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 10), .date = QDate(2026, 3, 2)});
    openList();
    WindowDriver(m_list).click("Posting");
    frmPost* dlg = m_list->postDialog();
    ASSERT_TRUE(dlg->isShowing());
    EXPECT_EQ(dlg->Faktur1(), QStringLiteral("A-1"));
    EXPECT_EQ(dlg->Faktur2(), QStringLiteral("A-1"));
    EXPECT_EQ(dlg->Date1(), QDate(2026, 3, 10));
    dlg->reject();
    WindowDriver::settle();
    EXPECT_TRUE(prompter.empty());

    // The sixth flag, post, is off. The list is not reopened after the change, so the right is
    // looked up when the button is clicked. Undoing a posting is refused by the same right and
    // with the same message.
    rights({{"INV_AR", "111110"}});
    WindowDriver(m_list).click("Un Post");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
    EXPECT_FALSE(dlg->isShowing());
}

// --- the entry window ---------------------------------------------------------------------------------------

TEST_P(ARListWindow, ANewInvoiceStartsTodayInRupiahWithTheLinkAccounts)
{
    // The entry window proposes the link account as revenue account, so it has to be set before
    // the window is opened. The same holds for the VAT percent on the next line.
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PENJUALAN"))] = QStringLiteral("4-1000");
    nVAT = 11;
    openList();
    key(Qt::Key_Insert);
    inEntry(m_list, [this](QWidget* dlg) {
        WindowDriver d(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Nota Piutang"));
        auto* number = d.get<QLineEdit>("txtEntri0");
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_FALSE(number->isReadOnly());
        EXPECT_TRUE(d.get<QPushButton>("cmdGen")->isEnabled());
        EXPECT_EQ(d.get<ui::DateBox>("dtpDate")->date(), QDate(2026, 3, 10));
        EXPECT_EQ(d.get<ui::DateBox>("dtpGLDate")->date(), QDate(2026, 3, 10));
        EXPECT_EQ(d.get<QComboBox>("cboUang")->currentText(), QStringLiteral("IDR"));
        EXPECT_DOUBLE_EQ(d.get<ui::NumericBox>("tdbKurs")->value(), 1);
        EXPECT_DOUBLE_EQ(d.get<ui::NumericBox>("tdbPPN")->value(), 11);
        EXPECT_EQ(d.get<QLineEdit>("txtEntri9")->text(), QStringLiteral("4-1000"));
        // The order picker belongs to down-payment invoices and that box is not ticked on a new
        // one. The serial-only save is disabled as well, as there is no stored invoice yet.
        EXPECT_FALSE(d.get<QPushButton>("cmdOrder")->isEnabled());
        EXPECT_FALSE(d.get<QPushButton>("cmdFPSave")->isEnabled());
        // "G" completes the typed prefix with the next free number.
        number->setText(QStringLiteral("NP-"));
        // No invoice with this prefix exists, so the numbering starts at 001 and keeps the typed
        // "NP-" in front.
        d.click("cmdGen");
        EXPECT_EQ(number->text(), QStringLiteral("NP-001"));
        discardTyped(dlg);  // the number typed and completed is not saved
    });
}

// A stored invoice opens whatever its state, but the save button depends on several conditions.
// Each case differs from the open one in a single respect, except the supervisor case, which adds
// the right that lifts the lock.
TEST_P(ARListWindow, AStoredInvoiceShowsAsItIsAndSavesOnlyInAnOpenState)
{
    struct Case {
        const char* name;
        bool posted;
        // Holds the name of the column to set, so the same table covers the invoice, the tax
        // invoice and the receipt print.
        const char* mark;  // a print mark set, or ""
        QDate gl;
        const char* arRight;
        const char* closeRight;
        bool saveEnabled;
    };
    const QDate lock(2026, 2, 28);
    // The lock date itself counts as locked, as in the delete checks. "101111" turns off the
    // second flag, edit, while the window can still be opened to look at the invoice.
    const Case cases[] = {
        {"open", false, "", QDate(2026, 3, 5), "111111", "000000", true},
        {"posted", true, "", QDate(2026, 3, 5), "111111", "000000", false},
        {"invoice printed", false, "PrnInv", QDate(2026, 3, 5), "111111", "000000", false},
        {"tax invoice printed", false, "PrnFP", QDate(2026, 3, 5), "111111", "000000", false},
        {"receipt printed", false, "PrnKW", QDate(2026, 3, 5), "111111", "000000", false},
        {"before the lock date", false, "", QDate(2026, 2, 27), "111111", "000000", false},
        {"before the lock date, supervisor", false, "", QDate(2026, 2, 27), "111111", "000100", true},
        {"on the lock date", false, "", lock, "111111", "000000", false},
        {"no edit right", false, "", QDate(2026, 3, 5), "101111", "000000", false},
    };
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, lock});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_AR");
        // The invoice date is before the lock date in each case, and the first case can be saved
        // all the same. The lock check therefore goes by the ledger date.
        addInvoice({.no = "A-1", .gl = c.gl, .posted = c.posted, .date = QDate(2026, 2, 20), .sales = "S1"});
        // A column name cannot be passed as a bound parameter, so it is put into the text. It
        // comes from the fixed table above and is not input.
        if (*c.mark)
            exec(QStringLiteral("update Inv_AR set %1=1").arg(QLatin1String(c.mark)));
        rights({{"INV_AR", c.arRight}, {"INV_CLOSE", c.closeRight}, {"INV_JUAL_FAKTUR", "111111"}});
        openList(QDate(2026, 1, 1), QDate(2026, 12, 31));
        // A failed ASSERT inside inEntry returns from that helper alone and the test would go on.
        // The flag proves that the steps were really run for this case.
        bool shown = false;
        key(Qt::Key_Return);
        inEntry(m_list, [&](QWidget* dlg) {
            WindowDriver d(dlg);
            shown = true;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Nota Piutang"));
            EXPECT_EQ(d.get<QLineEdit>("txtEntri0")->text(), QStringLiteral("A-1"));
            EXPECT_TRUE(d.get<QLineEdit>("txtEntri0")->isReadOnly());
            EXPECT_FALSE(d.get<QPushButton>("cmdGen")->isEnabled());
            EXPECT_EQ(d.get<QLineEdit>("txtEntri1")->text(), QStringLiteral("C1"));
            EXPECT_EQ(d.get<QLineEdit>("txtEntri2")->text(), QStringLiteral("PT Satu"));
            EXPECT_EQ(d.get<ui::DateBox>("dtpGLDate")->date(), c.gl);
            EXPECT_EQ(d.get<ui::DateBox>("dtpDate")->date(), QDate(2026, 2, 20));
            EXPECT_DOUBLE_EQ(d.get<ui::NumericBox>("tdbJumlah")->value(), 1000);
            EXPECT_EQ(d.get<QPushButton>("cmdSave")->isEnabled(), c.saveEnabled);
            // Nothing was typed, so Cancel must close without the question about unsaved changes.
            // A question here would be left over in the prompter.
            d.click("cmdCancel");
        });
        EXPECT_TRUE(shown);
        m_list->closeWindow();
    }
}

// The outstanding sales are read for one customer and one currency, so the tab cannot be filled
// without them. The tab change is turned back to the first tab and the missing field is named, the
// customer before the currency.
TEST_P(ARListWindow, TheOutstandingTabWantsACustomerAndACurrencyFirst)
{
    addSale("SJ-1", QDate(2026, 3, 1), true);
    addSale("SJ-2", QDate(2026, 3, 2), false);
    openList();
    key(Qt::Key_Insert);
    inEntry(m_list, [this](QWidget* dlg) {
        WindowDriver d(dlg);
        auto* tabs = d.get<QTabWidget>("SSTab2");
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Customer Harus Diisi...!!!"});
        d.get<QLineEdit>("txtEntri1")->setText(QStringLiteral("C1"));
        // The first entry of the currency list is the empty one. It takes away the IDR that a new
        // invoice starts with, so that the second message can be reached.
        d.get<QComboBox>("cboUang")->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Mata Uang Harus Diisi...!!!"});
        d.get<QComboBox>("cboUang")->setCurrentText(QStringLiteral("IDR"));
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 1);
        auto* open = d.get<ui::LineGrid>("vsDetail");
        // Row 0 is the grid's heading, so the search starts at 1. Rows without a number are blank
        // filler and are skipped.
        QStringList listed;  // the posted sale only
        for (int r = 1; r < open->rows(); ++r)
            if (!open->textMatrix(r, 3).isEmpty())
                listed << open->textMatrix(r, 3);
        EXPECT_EQ(listed, QStringList{"SJ-1"});
        discardTyped(dlg);
    });
}

}  // namespace

namespace {

// The header reactions of a new invoice, on the window opened from the list.
class ARHeader : public ARListWindow {
protected:
    // Two USD rates with different start dates let the tests see which one a date picks. Salesman
    // S2 is assigned to C1 while C2 has none, so both outcomes of the customer lookup can be
    // checked.
    void SetUp() override
    {
        ARListWindow::SetUp();
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000)", {QDate(2026, 3, 1)});
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 16000)", {QDate(2026, 3, 12)});
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Andi')", {sPTID, sLOID});
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S2', 'Budi')", {sPTID, sLOID});
        exec("insert into Inv_Sales_customer (PTID, LOID, Sales_Id, Cust_Id) values (?, ?, 'S2', 'C1')", {sPTID, sLOID});
    }
    // Runs `steps` in a new invoice's window, then cancels it; `typedLeft`: the steps leave typed changes
    // unsaved, so that Cancel asks first (answered Yes).
    void onNewInvoice(const std::function<void(WindowDriver&, frmARcvIn*)>& steps, bool typedLeft = false)
    {
        // Starts from the list and the Insert key, so each header test also passes through the way
        // the window is opened in use.
        openList();
        bool ran = false;
        key(Qt::Key_Insert);
        inEntry(m_list, [&](QWidget* dlg) {
            WindowDriver d(dlg);
            // The cast is unchecked. It holds because the window that the invoice list shows on
            // Insert is frmARcvIn.
            steps(d, static_cast<frmARcvIn*>(dlg));
            ran = true;
            if (typedLeft)
                discardTyped(dlg);
            else
                d.click("cmdCancel");
        });
        EXPECT_TRUE(ran);
    }
    // Types `id` into the customer box and leaves it.
    static void typeCustomer(frmARcvIn* w, const QString& id)
    {
        // Widgets get focus events only in an active window, so it is activated first. Setting the
        // text alone does not count as leaving the box; moving the focus to the terms does, and
        // that starts the customer lookup.
        w->activateWindow();
        w->txtEntri[1]->setFocus();
        WindowDriver::settle();
        w->txtEntri[1]->setText(id);
        w->tdbTerm->setFocus();
        WindowDriver::settle();
    }
};
ERP_DB_TEST_SUITE(ARHeader);

// Leaving the customer box replaces the typed id by the register's spelling and fills in name,
// terms, due date and salesman. An id that is not registered stays as typed, with an empty name
// and terms of 0.
TEST_P(ARHeader, ATypedCustomerShowsAsTheRegisterHoldsItWithItsTermsAndSalesman)
{
    struct Case {
        const char* typed;
        const char* shownId;
        const char* name;
        int terms;
        const char* salesman;  // the salesman list's id
    };
    const Case cases[] = {
        {"c1", "C1", "PT Satu", 30, "S2"},   // other letter case; the customer's assigned salesman
        {"C2", "C2", "CV Dua", 30, ""},      // no salesman assigned: the empty entry
        {"C9", "C9", "", 0, ""},             // not in the register
    };
    onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Chosen before each case so that a salesman left over is visible: C1 must turn it
            // into S2, and the other two must empty it.
            w->SelectSalesman(QStringLiteral("S1"));
            typeCustomer(w, QString::fromLatin1(c.typed));
            EXPECT_EQ(w->txtEntri[1]->text(), QLatin1String(c.shownId));
            EXPECT_EQ(w->txtEntri[2]->text(), QLatin1String(c.name));
            EXPECT_DOUBLE_EQ(w->tdbTerm->value(), c.terms);
            // The due date follows the terms even when they fall to 0, where it equals the invoice
            // date of 10 March.
            EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 3, 10).addDays(c.terms));
            EXPECT_EQ(w->cboSalesId->currentText(), QLatin1String(c.salesman));
            // Names and ids are kept in two lists that run in parallel. If their positions came
            // apart, the window would show one salesman and store another.
            EXPECT_EQ(w->cboSales->currentIndex(), w->cboSalesId->currentIndex());
            // Typing never takes the customer's transfer account.
            EXPECT_TRUE(w->txtEntri[7]->text().isEmpty());
        }
    }, true);
}

// A customer that cannot be read is told as that failure, not taken for one without terms: the terms and the due
// date stay as they were.
TEST_P(ARHeader, ACustomerThatCannotBeReadLeavesTheTerms)
{
    onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
        typeCustomer(w, QStringLiteral("C1"));
        // Gives the window known terms before the failing read. The prompts are then emptied so
        // that the text checked later can only come from that read.
        ASSERT_DOUBLE_EQ(w->tdbTerm->value(), 30);
        prompter.takeTexts();
        const quint64 failuresBefore = db::Connection::failureCount();
        // Renaming the table makes the real query fail, without a simulated error. It is renamed
        // back before the checks, so that the window and the tear-down find the table again.
        exec("alter table Inv_Customer rename to Inv_Customer_Away");
        typeCustomer(w, QStringLiteral("C2"));
        exec("alter table Inv_Customer_Away rename to Inv_Customer");
        testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Customer"), prompter.takeTexts());
        // C2's own terms are 30 too, so this does not show whether C2 was read. It separates a
        // failed read from an unknown customer, for whom the terms would become 0 and the due date
        // today.
        EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 30);
        EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 3, 10).addDays(30));
    }, true);
}

// Picking from the customer list does what typing does and adds the transfer account, which typing
// leaves empty. The account is stored on C1 first, since the fixture creates customers without
// one.
TEST_P(ARHeader, APickedCustomerBringsItsTransferAccountAndSalesman)
{
    exec("update Inv_Customer set DefAccountNo='1-1100' where Cust_Id='C1'");
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        d.type("txtEntri1", QStringLiteral("C1"));
        d.click("cmdVendor");
        frmCustomer* picker = ui::WindowHost::instance<frmCustomer>();
        ASSERT_TRUE(picker->isOpen());
        // The typed C1 narrows or positions the picker so that its first row is that customer. The
        // click chooses the row and the double click takes it.
        const QRect r = picker->tdbGrid->visualRect(picker->tdbGrid->model()->index(0, 0));
        QTest::mouseClick(picker->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(picker->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
        // The picker must have closed itself on the choice. The values checked next are those it
        // handed back to the entry window.
        EXPECT_FALSE(picker->isOpen());
        EXPECT_EQ(w->txtEntri[1]->text(), QStringLiteral("C1"));
        EXPECT_EQ(w->txtEntri[2]->text(), QStringLiteral("PT Satu"));
        EXPECT_EQ(w->txtEntri[7]->text(), QStringLiteral("1-1100"));
        EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 30);
        EXPECT_EQ(w->cboSalesId->currentText(), QStringLiteral("S2"));
    }, true);
}

TEST_P(ARHeader, DatesTermsAndCurrencyMoveTheDueDateAndTheRateAndEmptyTheGrids)
{
    onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
        w->dtpDate->setDate(QDate(2024, 1, 31));
        w->tdbTerm->setValue(30);
        // 31 January 2024 plus 30 days is 1 March, because that February has 29 days. The terms
        // are counted in days and not as a month.
        EXPECT_EQ(w->dtpDueDate->date(), QDate(2024, 3, 1));
        const QDate gl = w->dtpGLDate->date();
        const double vat = w->tdbPPN->value();
        w->cboUang->setCurrentText(QStringLiteral("USD"));
        EXPECT_DOUBLE_EQ(w->tdbKurs->value(), 1);  // no rate on or before 2024-01-31
        w->dtpDate->setDate(QDate(2026, 3, 11));
        // The rate used is the latest one on or before the invoice date: 11 March still takes the
        // 15000 of 1 March, and 12 March takes the 16000 that starts that day. Where there is
        // none, as in January 2024, the rate is 1.
        EXPECT_DOUBLE_EQ(w->tdbKurs->value(), 15000);
        EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 4, 10));
        w->dtpDate->setDate(QDate(2026, 3, 12));
        EXPECT_DOUBLE_EQ(w->tdbKurs->value(), 16000);
        // The ledger date and the VAT percent were read before the changes. Moving the invoice
        // date or the currency must leave them alone.
        EXPECT_EQ(w->dtpGLDate->date(), gl);
        EXPECT_DOUBLE_EQ(w->tdbPPN->value(), vat);
        // Another currency empties the billed lines and the deductions.
        w->VsGrid->setRows(3);
        // One billed line and one deduction are put in by hand. They belong to the old currency,
        // so the change has to drop them; one remaining row is the heading.
        w->VsGrid->setTextMatrix(1, 3, QStringLiteral("SJ-1"));
        w->vsPanjar->setRows(2);
        w->cboUang->setCurrentText(QStringLiteral("IDR"));
        EXPECT_EQ(w->VsGrid->rows(), 1);
        EXPECT_EQ(w->vsPanjar->rows(), 1);
        EXPECT_DOUBLE_EQ(w->tdbKurs->value(), 1);
    }, true);
}

// Taking over an order copies its customer, terms, salesman, discount and amount, and then locks
// customer and currency so that the invoice cannot drift away from the order. The exchange rate is
// the exception and comes from the rate table.
TEST_P(ARHeader, ATakenSalesOrderFillsTheHeaderAndLocksTheCustomerAndCurrency)
{
    struct Case {
        const char* currency;
        double vat;  // the VAT amount on an order of 1,234.57
    };
    // 11 % of 1,234.57 is 135.8027. Rupiah are rounded to whole units, giving 136, and dollars to
    // cents, giving 135.80.
    const Case cases[] = {{"IDR", 136}, {"USD", 135.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // The order is written anew for each currency under the same number, so the rows of the
        // previous pass must go first.
        exec("delete from Inv_Order_Penjualan");
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, Currency_Id, Rate, "
             "PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Keterangan, CustRefNo, Terms, Sales_Id) "
             "values (?, ?, 'SO-1', ?, ?, 'C1', ?, 9999, 11, 2.5, 0, 1, 0, 'BOSS', 'ADMIN', '', '', 45, 'S1')",
             {sPTID, sLOID, QDate(2026, 3, 1), QDate(2026, 3, 8), QString::fromLatin1(c.currency)});
        exec("delete from Inv_Order_Penjualan_Detail");
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, JlhDisc, Amount, PRNO, "
             "Keterangan) values (?, ?, 'SO-1', 'A', 'PCS', 1, 1234.57, 0, 1234.57, '', '')",
             {sPTID, sLOID});
        onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
            // Setting the text does not read the order; TakeOrder does, working from the number in
            // this box.
            w->txtEntri[13]->setText(QStringLiteral("SO-1"));
            w->TakeOrder();
            EXPECT_EQ(w->txtEntri[1]->text(), QStringLiteral("C1"));
            EXPECT_TRUE(w->txtEntri[1]->isReadOnly());
            EXPECT_FALSE(w->cmdVendor->isEnabled());
            EXPECT_FALSE(w->cboUang->isEnabled());
            EXPECT_EQ(w->txtEntri[2]->text(), QStringLiteral("PT Satu"));
            EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 45);  // the order's terms, not the customer's
            EXPECT_EQ(w->cboSalesId->currentText(), QStringLiteral("S1"));
            EXPECT_DOUBLE_EQ(w->tdbDisc->value(), 2.5);
            EXPECT_NEAR(w->tdbJumlah->value(), 1234.57, 1e-9);
            EXPECT_NEAR(w->tdbJlhPPN->value(), c.vat, 1e-9);
            // The rate table's rate of the invoice date, never the order's.
            EXPECT_DOUBLE_EQ(w->tdbKurs->value(), QByteArray(c.currency) == "USD" ? 15000 : 1);
            // An order number that no order holds empties the customer and frees the currency.
            w->txtEntri[13]->setText(QStringLiteral("SO-9"));
            // The failed lookup must not leave the first order's data behind: customer, name and
            // amount are emptied, the terms go to 1 and the currency can be chosen again.
            w->TakeOrder();
            EXPECT_TRUE(w->txtEntri[1]->text().isEmpty());
            EXPECT_TRUE(w->txtEntri[2]->text().isEmpty());
            EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 1);
            EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 0);
            EXPECT_TRUE(w->cboUang->isEnabled());
            // Emptying the order box is enough to unlock the customer, without another call of
            // TakeOrder.
            w->txtEntri[13]->clear();
            EXPECT_FALSE(w->txtEntri[1]->isReadOnly());
            EXPECT_TRUE(w->cmdVendor->isEnabled());
        }, true);
    }
}

}  // namespace

namespace {

class ARBilling : public ARHeader {};
ERP_DB_TEST_SUITE(ARBilling);

// Follows a bill through its life: sales are ticked, taken in, refused a second time, discounted
// and deleted again. After each step the totals must agree with the lines that are left.
TEST_P(ARBilling, TickedSalesAreBilledOnceAndTheTotalsFollowTheLines)
{
    addSale("SJ-1", QDate(2026, 3, 1), true, "C1", "IDR", false, "S", "0", 1000000);
    addSale("SJ-2", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "0", 234567);
    addSale("SJ-3", QDate(2026, 3, 3), true);
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        typeCustomer(w, QStringLiteral("C1"));
        w->SSTab2->setCurrentIndex(1);
        ui::LineGrid* open = w->vsDetail;
        // Finds a row by its sale number, so the test does not depend on the order of the
        // outstanding list. It gives -1 when the sale is not there.
        auto rowOf = [open](const char* sale) {
            for (int r = 1; r < open->rows(); ++r)
                if (open->textMatrix(r, 3) == QLatin1String(sale))
                    return r;
            return -1;
        };
        ASSERT_GT(rowOf("SJ-1"), 0);
        // "-1" is the grid's value for a ticked box and "0" for an empty one, so this does what a
        // click on the first column would do.
        open->setTextMatrix(rowOf("SJ-1"), 0, QStringLiteral("-1"));
        open->setTextMatrix(rowOf("SJ-2"), 0, QStringLiteral("-1"));
        // Another workstation bills SJ-3 meanwhile.
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'X-1', 'S', 'SJ-3', 'S')",
             {sPTID, sLOID});
        open->setTextMatrix(rowOf("SJ-3"), 0, QStringLiteral("-1"));
        d.click("cmdOk");
        // The list was read before the other bill was stored, so SJ-3 could still be ticked.
        // Taking in the sales checks the database again for each one, refuses this one and still
        // bills the other two.
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Surat Jalan SJ-3 sudah ditagih...!!!"});
        EXPECT_EQ(w->SSTab2->currentIndex(), 0);
        QStringList billed;
        for (int r : DocumentEntryWindowProbe::keyed(w->VsGrid))
            billed << w->VsGrid->textMatrix(r, 3);
        EXPECT_EQ(billed, (QStringList{"SJ-1", "SJ-2"}));
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 1234567);
        EXPECT_DOUBLE_EQ(w->tdbPPN->value(), 11);
        // 11 % of 1,234,567 is 135,802.37, rounded to whole rupiah. With the amount it makes the
        // total of 1,370,369, and at a rate of 1 the two home currency totals are the same
        // figures.
        EXPECT_DOUBLE_EQ(w->tdbJlhPPN->value(), 135802);
        EXPECT_DOUBLE_EQ(w->tdbTotal->value(), 1370369);
        EXPECT_DOUBLE_EQ(w->nTotalDPPIDR, 1234567);
        EXPECT_DOUBLE_EQ(w->nTotalPPNIDR, 135802);
        // Date, currency and amount are locked while lines exist. The lines were chosen for that
        // date and currency and the amount is their sum, so changing one by hand would contradict
        // them.
        EXPECT_FALSE(w->cboUang->isEnabled());
        EXPECT_FALSE(w->tdbJumlah->isEnabled());
        EXPECT_FALSE(w->dtpDate->isEnabled());
        // The same sale ticked again is refused: it stands in the grid already.
        d.click("cmdOk");
        // The ticks stay after the first take-in, so the second click tries all three sales again.
        // Two stand in this grid, the third on the other invoice, and the message is the same for
        // both reasons.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Surat Jalan SJ-1 sudah ditagih...!!!", "Surat Jalan SJ-2 sudah ditagih...!!!",
                                                     "Surat Jalan SJ-3 sudah ditagih...!!!"}));
        EXPECT_EQ(DocumentEntryWindowProbe::keyed(w->VsGrid).size(), 2);
        // A discount moves the VAT while editing.
        w->tdbDisc->setFocus();
        // The box has the focus first, because the totals react to a discount that is being
        // edited. 10 % is 123,456.70, which leaves 1,111,110.30, and 11 % of that is 122,222 after
        // rounding.
        w->tdbDisc->setValue(10);
        w->tdbTerm->setFocus();
        WindowDriver::settle();
        EXPECT_NEAR(w->tdbJlhDisc->value(), 123456.7, 1e-6);
        EXPECT_DOUBLE_EQ(w->tdbJlhPPN->value(), 122222);
        // The totals worked out again (as the checks before the save do) keep the VAT on the discounted amount,
        // and the home tax base net of the discount.
        w->CalcTotals();
        EXPECT_NEAR(w->tdbJlhDisc->value(), 123456.7, 1e-6);
        EXPECT_DOUBLE_EQ(w->tdbJlhPPN->value(), 122222);
        EXPECT_NEAR(w->nTotalDPPIDR, 1111110.3, 1e-6);
        EXPECT_DOUBLE_EQ(w->nTotalPPNIDR, 122222);
        // Deleting both lines (the first first): the amount stays as computed, editable; date and currency open.
        for (int i = 0; i < 2; ++i) {
            // Row 1 is used in both passes: once the first line is deleted the second moves up
            // into its place.
            w->VsGrid->select(1, 3);
            prompter.answer(true);
            w->VsGrid->setFocus();
            QTest::keyClick(w->VsGrid, Qt::Key_Delete);
            WindowDriver::settle();
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        }
        EXPECT_TRUE(DocumentEntryWindowProbe::keyed(w->VsGrid).isEmpty());
        EXPECT_TRUE(w->tdbJumlah->isEnabled());
        EXPECT_TRUE(w->cboUang->isEnabled());
        EXPECT_TRUE(w->dtpDate->isEnabled());
        // After the first deletion SJ-2 alone makes the amount 234,567. Deleting the last line
        // does not compute a new sum, so this figure stays as a value the operator may change.
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 234567);  // as the last line left it
    }, true);
}

}  // namespace

namespace {

class ARDeductions : public ARHeader {};
ERP_DB_TEST_SUITE(ARDeductions);

// Delete on a billed line (keyed by the sale number) or a deduction (by the down-payment number) asks and removes
// it, inside a cell's editor too, and the totals follow each removal; Insert adds no line.
TEST_P(ARDeductions, DeleteAndInsertOnTheBilledLinesAndTheDeductions)
{
    // The shared cases are told where the key of each grid stands: the sale number in column 3 of
    // the billed lines, the down-payment number in column 2 of the deductions.
    testsupport::runInvoiceLineKeyCases<frmARcvIn, clsAR>(prompter, 3, 2);
}

// A deduction may take part of a down payment, but no more than other invoices left of it, and
// each down payment can stand on an invoice once. Deductions lower the amount to bill; deleting
// one raises it again.
TEST_P(ARDeductions, OpenDownPaymentsAreDeductedAtMostToWhatIsLeftAndOnce)
{
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PENJUALAN"))] = QStringLiteral("4-1000");
    addInvoice({.no = "DP-1", .dpp = 1000000, .ppn = 110000, .posted = true, .kind = "3"});
    addInvoice({.no = "DP-2", .dpp = 5000, .ppn = 0, .posted = true, .kind = "3"});
    addInvoice({.no = "X-1", .posted = true});
    // X-1 has already used 400,000 + 44,000 of DP-1. The open list must therefore offer 600,000 +
    // 66,000 and not the full 1,000,000 + 110,000.
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'X-1', 'S', 'DP-1', 'S', 400000, 44000)",
         {sPTID, sLOID});
    addSale("SJ-1", QDate(2026, 3, 1), true, "C1", "IDR", false, "S", "0", 1000000);
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        typeCustomer(w, QStringLiteral("C1"));
        w->SSTab2->setCurrentIndex(1);
        w->vsDetail->setTextMatrix(1, 0, QStringLiteral("-1"));
        d.click("cmdOk");
        w->SSTab2->setCurrentIndex(2);
        ui::LineGrid* open = w->vsPanjarDtl;
        ASSERT_EQ(open->textMatrix(1, 2), QStringLiteral("DP-1"));
        EXPECT_EQ(documents::cellNumber(open->textMatrix(1, 3)), 600000);
        EXPECT_EQ(documents::cellNumber(open->textMatrix(1, 4)), 66000);
        // Only the tick, the tax base and the VAT take an edit.
        for (int col = 0; col < 7; ++col) {
            bool cancel = false;
            // The grid asks its owner before an edit, and a handler refuses by setting the flag.
            // Sending the signal directly tests that decision for each column without opening an
            // editor.
            emit open->beforeEdit(1, col, &cancel);
            EXPECT_EQ(cancel, !(col == 0 || col == 3 || col == 4)) << col;
        }
        // A new tax base takes the down payment's own VAT percent; a row without VAT keeps none.
        open->setTextMatrix(1, 3, QStringLiteral("250000"));
        emit open->afterEdit(1, 3);
        EXPECT_EQ(documents::cellNumber(open->textMatrix(1, 4)), 27500);
        open->setTextMatrix(2, 3, QStringLiteral("4000"));
        emit open->afterEdit(2, 3);
        EXPECT_EQ(documents::cellNumber(open->textMatrix(2, 4)), 0);
        open->setTextMatrix(1, 0, QStringLiteral("-1"));
        d.click("cmdPanjar");
        EXPECT_TRUE(prompter.empty());
        EXPECT_EQ(w->SSTab2->currentIndex(), 0);
        // The billed sale of 1,000,000 less the deduction of 250,000. vDPAR keeps the deducted sum
        // apart, so the amount can be worked out again when a deduction changes.
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 750000);
        EXPECT_DOUBLE_EQ(w->vDPAR, 250000);
        // Once on an invoice; never above what is left.
        d.click("cmdPanjar");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Panjar DP-1 sudah dipotong di nota ini...!!!"});
        // The tick of DP-1 is taken off first; otherwise the message about the repeated deduction
        // would come again and hide the one tested here.
        open->setTextMatrix(1, 0, QStringLiteral("0"));
        open->setTextMatrix(2, 0, QStringLiteral("-1"));
        // One cent above the 5,000 that DP-2 has left, so the limit is tested right at its edge.
        open->setTextMatrix(2, 3, QStringLiteral("5000.01"));
        d.click("cmdPanjar");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Potongan panjar DP-2 melebihi sisa panjar...!!!"});
        EXPECT_EQ(DocumentEntryWindowProbe::keyed(w->vsPanjar).size(), 1);
        // Delete goes by the down-payment number (this one has no order number).
        w->vsPanjar->select(1, 2);
        prompter.answer(true);
        w->vsPanjar->setFocus();
        QTest::keyClick(w->vsPanjar, Qt::Key_Delete);
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        // Back to the full billed amount, since the 250,000 is no longer deducted.
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 1000000);
        // The down-payment box empties the billed lines and turns the revenue account and the order picker.
        EXPECT_EQ(w->txtEntri[9]->text(), QStringLiteral("4-1000"));
        // A down-payment invoice bills no sales, so the lines go. Its revenue account becomes the
        // DPJUAL link account, 2-1300, in place of the PENJUALAN account, and the order picker
        // opens up.
        w->chkPanjar->setChecked(true);
        EXPECT_TRUE(DocumentEntryWindowProbe::keyed(w->VsGrid).isEmpty());
        EXPECT_EQ(w->txtEntri[9]->text(), QStringLiteral("2-1300"));
        EXPECT_TRUE(w->cmdOrder->isEnabled());
        // Such an invoice cannot deduct another down payment, so the tab with the open ones turns
        // back to the first tab.
        w->SSTab2->setCurrentIndex(2);
        EXPECT_EQ(w->SSTab2->currentIndex(), 0);
        w->chkPanjar->setChecked(false);
        EXPECT_EQ(w->txtEntri[9]->text(), QStringLiteral("4-1000"));
        EXPECT_FALSE(w->cmdOrder->isEnabled());
    }, true);
}

// Each read behind a take-in step failing: the failure is told in the system's words, nothing is taken and the
// VAT of an edited deduction stays as it was, never a sale taken as unbilled nor a VAT of nought.
TEST_P(ARDeductions, AFailedReadOfATakeInStepIsToldAndTakesNothing)
{
    addInvoice({.no = "DP-1", .dpp = 1000000, .ppn = 110000, .posted = true, .kind = "3"});
    addSale("SJ-1", QDate(2026, 3, 1), true, "C1", "IDR", false, "S", "0", 1000000);
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        typeCustomer(w, QStringLiteral("C1"));
        // Takes the texts out of the prompter, so that each failing step is checked for exactly
        // one message of its own and nothing carries over to the next.
        auto toldOnce = [&](const char* step) {
            const QStringList told = prompter.takeTexts();
            ASSERT_EQ(told.size(), 1) << step;
            EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << step << ": " << told.first().toStdString();
        };
        // The check that no other invoice bills the sale.
        w->SSTab2->setCurrentIndex(1);
        w->vsDetail->setTextMatrix(1, 0, QStringLiteral("-1"));
        // Makes the next statement fail, and the call with 0 after the click switches this off
        // again. The statement hit here is the lookup whether another invoice bills the sale. If
        // it counted as "no", a sale could be billed twice.
        cnn().failStatement(1);
        d.click("cmdOk");
        cnn().failStatement(0);
        toldOnce("sale");
        EXPECT_TRUE(DocumentEntryWindowProbe::keyed(w->VsGrid).isEmpty());
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 0);

        w->SSTab2->setCurrentIndex(2);
        ui::LineGrid* open = w->vsPanjarDtl;
        ASSERT_EQ(open->textMatrix(1, 2), QStringLiteral("DP-1"));
        // The down payment's own VAT percent, for a new tax base.
        open->setTextMatrix(1, 3, QStringLiteral("250000"));
        cnn().failStatement(1);
        emit open->afterEdit(1, 3);
        cnn().failStatement(0);
        toldOnce("percent");
        // The VAT keeps the 110,000 it had. Neither 27,500, which needs the percent that could not
        // be read, nor 0 may be put in its place.
        EXPECT_EQ(documents::cellNumber(open->textMatrix(1, 4)), 110000);
        // What other invoices left of it.
        open->setTextMatrix(1, 0, QStringLiteral("-1"));
        cnn().failStatement(1);
        d.click("cmdPanjar");
        cnn().failStatement(0);
        toldOnce("left");
        EXPECT_TRUE(DocumentEntryWindowProbe::keyed(w->vsPanjar).isEmpty());

        // Read again, each step does its work.
        emit open->afterEdit(1, 3);
        EXPECT_EQ(documents::cellNumber(open->textMatrix(1, 4)), 27500);
        d.click("cmdPanjar");
        w->SSTab2->setCurrentIndex(1);
        w->vsDetail->setTextMatrix(1, 0, QStringLiteral("-1"));
        d.click("cmdOk");
        EXPECT_TRUE(prompter.empty()) << prompter.takeTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(DocumentEntryWindowProbe::keyed(w->VsGrid).size(), 1);
        EXPECT_EQ(DocumentEntryWindowProbe::keyed(w->vsPanjar).size(), 1);
    }, true);
}

}  // namespace

namespace {

// Sets up what a save needs: the three link accounts for revenue, output VAT and down payments,
// and the VAT percent. They are set after the base set-up and before a test opens the entry
// window, which reads them.
class ARSaveWindow : public ARHeader {
protected:
    void SetUp() override
    {
        ARHeader::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PENJUALAN"))] = QStringLiteral("4-1000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PPNKELUARAN"))] = QStringLiteral("2-1200");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
        nVAT = 11;
    }
    // A new invoice the checks pass: number, customer C1 and a typed amount with its VAT.
    static void fillValid(frmARcvIn* w)
    {
        // Fills the least that passes all checks. Amount and VAT are typed without a sale line,
        // and CalcGrandTotal then brings the total in step with values that were set from code.
        w->txtEntri[0]->setText(QStringLiteral("NP-1"));
        typeCustomer(w, QStringLiteral("C1"));
        w->tdbJumlah->setValue(1000);
        w->tdbJlhPPN->setValue(110);
        w->CalcGrandTotal();
    }
};
ERP_DB_TEST_SUITE(ARSaveWindow);

// Each case starts from a valid invoice and spoils it. Several also spoil something that a later
// check would refuse, so the message shows which check runs first.
TEST_P(ARSaveWindow, TheChecksRefuseInTheirOrderAndWriteNothing)
{
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'SX-0001', '010.900-26.00000001', 'S')", {sPTID, sLOID});
    addInvoice({.no = "DP-1", .posted = true, .kind = "3"});
    struct Case {
        const char* name;
        std::function<void(frmARcvIn*)> change;
        QString message;
    };
    const Case cases[] = {
        {"GL date in a locked period",
         [this](frmARcvIn* w) {
             // The lock is stored and the supervisor's right taken away inside the open window, so
             // the save must read both afresh. The emptied number would be refused next, which
             // proves that the date is checked before it.
             exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 28)});
             rights({{"INV_AR", "111111"}, {"INV_CLOSE", "111011"}});  // all but right 3 of INV_CLOSE
             w->dtpDate->setDate(QDate(2026, 2, 10));
             w->txtEntri[0]->clear();
         },
         "Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"},
        {"no number", [](frmARcvIn* w) { w->txtEntri[0]->setText(QStringLiteral("  ")); }, "No Faktur tidak boleh kosong...!!!"},
        {"a serial in use",
         [](frmARcvIn* w) {
             // The serial belongs to the record SX-0001 stored above. The empty currency would be
             // a fault of its own, yet the serial is reported first.
             w->txtTaxNo->setText(QStringLiteral("010.900-26.00000001"));
             w->cboUang->setCurrentText(QString());
         },
         "No Faktur pajak telah pernah dimasukkan...!!!"},
        {"foreign at rate 1",
         [](frmARcvIn* w) {
             // Choosing USD brings the rate of 15000 from the table, so the rate is set back to 1
             // afterwards. In the other order the table's rate would overwrite it.
             w->cboUang->setCurrentText(QStringLiteral("USD"));
             w->tdbKurs->setValue(1);
             w->txtEntri[1]->setText(QStringLiteral("NOPE"));
         },
         "Kurs Mata Uang Asing harus diisi...!!!"},
        {"foreign with VAT at tax rate 1",
         [](frmARcvIn* w) {
             w->cboUang->setCurrentText(QStringLiteral("USD"));
             // A proper exchange rate passes the check before this one. The tax rate is separate
             // and is demanded here because the invoice carries VAT.
             w->tdbKurs->setValue(15000);
             w->NumTaxRate->setValue(1);
             w->tdbJlhPPN->setValue(10);
         },
         "Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"},
        {"unknown customer",
         [](frmARcvIn* w) {
             w->txtEntri[1]->setText(QStringLiteral("NOPE"));
             w->txtEntri[9]->clear();
         },
         "Customer tidak Di temukan...!!!"},
        {"no revenue account", [](frmARcvIn* w) { w->txtEntri[9]->clear(); }, "kode Perkiraan GL tidak boleh kosong...!!!"},
        {"no VAT account", [](frmARcvIn* w) { w->txtEntri[12]->clear(); }, "kode Perkiraan GL tidak boleh kosong...!!!"},
        {"nothing to bill",
         [](frmARcvIn* w) {
             w->tdbJumlah->setValue(0);
             w->tdbJlhPPN->setValue(0);
             w->CalcGrandTotal();
         },
         "Jumlah Faktur tidak boleh kosong...!!!"},
        {"a down-payment invoice deducting",
         [](frmARcvIn* w) {
             // The deductions tab is closed to a down-payment invoice, so the line is written into
             // the grid directly. The save must still refuse it, independently of what the tabs
             // allow.
             w->chkPanjar->setChecked(true);
             if (w->vsPanjar->rows() < 2)
                 w->vsPanjar->addRow();
             w->vsPanjar->setTextMatrix(1, 2, QStringLiteral("DP-1"));
         },
         "Faktur panjar NP-1 tidak dapat memotong panjar"},
        {"all passes: the question, answered No", [](frmARcvIn*) {}, "Simpan perubahan data ini... ?"},
    };
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Tax", "Inv_Tax_Detail"};
    // The first case switches the user group through rights(). It is put back after each case,
    // otherwise the later ones would run with reduced rights.
    const QString group = sUserGroup;
    for (const Case& c : cases) {
        const QStringList before = tableContents(tables);
        onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
            fillValid(w);
            c.change(w);
            // Only the last case gets as far as the question. An answer queued for the others
            // would stay behind and be taken by the question on closing.
            if (c.message.endsWith(QLatin1Char('?')))
                prompter.answer(false);  // the save's question
            d.click("cmdSave");
            // value(0) gives an empty text when nothing was said, so a missing message fails the
            // comparison instead of reading past the end of the list.
            const QStringList texts = prompter.takeTexts();
            EXPECT_EQ(texts.value(0), c.message) << c.name;
        }, true);
        prompter.takeTexts();
        EXPECT_EQ(tableContents(tables), before) << c.name;
        // Removes the lock of the first case. Left in place it would stay in force for the cases
        // after it.
        exec("delete from inv_Lock");
        sUserGroup = group;
    }
}

TEST_P(ARSaveWindow, ABillOfTwoSalesSavedThroughTheWindowStandsInTheList)
{
    addSale("SJ-1", QDate(2026, 3, 1), true, "C1", "IDR", false, "S", "0", 1000000);
    addSale("SJ-2", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "0", 234567);
    // Today, 10 March, then lies in a closed period. The ledger date of a new invoice moves to the
    // first open day, 1 April, while the invoice date stays.
    dCloseDate = QDate(2026, 3, 31);  // dated in a closed period: the GL date moves past it
    // The period has to reach into April, because the list goes by the ledger date and the saved
    // invoice will carry 1 April.
    openList(QDate(2026, 3, 1), QDate(2026, 4, 30));
    bool ran = false;
    key(Qt::Key_Insert);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver d(dlg);
        auto* w = static_cast<frmARcvIn*>(dlg);
        w->txtEntri[0]->setText(QStringLiteral("NP-"));
        d.click("cmdGen");
        EXPECT_EQ(w->txtEntri[0]->text(), QStringLiteral("NP-001"));
        typeCustomer(w, QStringLiteral("C1"));
        w->SSTab2->setCurrentIndex(1);
        for (int r = 1; r < w->vsDetail->rows(); ++r)
            if (!w->vsDetail->textMatrix(r, 3).isEmpty())
                w->vsDetail->setTextMatrix(r, 0, QStringLiteral("-1"));
        d.click("cmdOk");
        w->txtTaxNo->setText(QStringLiteral("010.900-26.00000007"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // Ready for the next invoice.
        EXPECT_TRUE(w->txtEntri[0]->text().isEmpty());
        EXPECT_TRUE(DocumentEntryWindowProbe::keyed(w->VsGrid).isEmpty());
        EXPECT_TRUE(w->txtAuto->text().isEmpty());
        ran = true;
        d.click("cmdCancel");
    });
    ASSERT_TRUE(ran);
    WindowDriver::settle();
    EXPECT_EQ(numbers(m_list->dataClass()->DataSource(0)), QStringList{"NP-001"});
    EXPECT_EQ(scalar("select GLDate from Inv_AR where NoFaktur='NP-001'").toDate(), QDate(2026, 4, 1));
    // "1" marks an invoice that bills sales. The down-payment test expects "3" here, and an
    // invoice with a typed amount "2".
    EXPECT_EQ(scalar("select IsARModul from Inv_AR where NoFaktur='NP-001'").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(scalar("select PPN from Inv_AR where NoFaktur='NP-001'").toDouble(), 135802);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='NP-001' and Tipe='S'"), 2);
    // Two sales were billed, but the lines that name the invoice must all belong to one tax
    // record.
    EXPECT_EQ(count("select count(distinct Autono) from Inv_Tax_Detail where DocNo='NP-001' and DocTipe='S'"), 1);
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Type='S'").toString(), QStringLiteral("010.900-26.00000007"));
}


// A down-payment invoice whose sales order is picked through the order button: the order list opens as the
// window's picker with the open order, Enter takes it over (customer, terms, salesman, amount and VAT, the
// currency fixed) and the invoice is saved on it.
TEST_P(ARSaveWindow, ADownPaymentInvoiceTakesTheSalesOrderPickedAndIsSavedOnIt)
{
    addOpenSalesOrder();
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        w->txtEntri[0]->setText(QStringLiteral("NP-7"));
        // The order button is closed until the down-payment box is ticked, so the test checks both
        // states around the click.
        EXPECT_FALSE(d.enabled("cmdOrder"));
        d.get<QCheckBox>("chkPanjar")->click();
        ASSERT_TRUE(d.enabled("cmdOrder"));
        testsupport::pickThroughOrderButton<frmOrderJual>(d, 1);
        // An ASSERT that fails inside the helper ends the helper only. Without this line the test
        // would go on checking a window into which no order was picked.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(w->txtEntri[13]->text(), QStringLiteral("SO-7"));
        EXPECT_EQ(w->txtEntri[1]->text(), QStringLiteral("C1"));
        EXPECT_EQ(w->txtEntri[2]->text(), QStringLiteral("PT Satu"));
        EXPECT_TRUE(w->txtEntri[1]->isReadOnly());
        EXPECT_FALSE(w->cmdVendor->isEnabled());
        EXPECT_FALSE(w->cboUang->isEnabled()) << "the order's currency";
        EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 45);
        EXPECT_EQ(w->cboSalesId->currentText(), QStringLiteral("S1"));
        // One line of 10 at 100, and 11 % of it as VAT. The terms of 45 are the order's; the
        // customer's own would be 30.
        EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 1000);
        EXPECT_DOUBLE_EQ(w->tdbJlhPPN->value(), 110);
        EXPECT_DOUBLE_EQ(w->tdbTotal->value(), 1110);
        w->txtTaxNo->setText(QStringLiteral("010.900-26.00000005"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_TRUE(w->txtEntri[0]->text().isEmpty()) << "saved; the window starts the next";
    });
    // One count over all columns proves that the single stored row holds the whole takeover,
    // including the down-payment kind "3" and the DPJUAL account 2-1300.
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NP-7' and Tipe='S' and IsARModul='3' and Order_No='SO-7' and CUST_ID='C1' "
                    "and Sales_Id='S1' and acc_pendapatan='2-1300' and JlhFaktur=1000 and PPN=110 and Terms=45"),
              1);
}

// The sales order picked whose read then fails (the database's failure, the session cut) is told in the system's
// words with the log's reference, not taken without a word for an order that is gone: what was typed stays.
TEST_P(ARSaveWindow, ASalesOrderPickedThatCannotBeReadIsTold)
{
    addOpenSalesOrder();
    using Fault = db::Connection::Fault;
    // The same steps run with a failed statement and with a lost connection, as both must be told
    // and both must leave the typed values.
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
            d.get<QCheckBox>("chkPanjar")->click();
            d.type("txtEntri1", "C1");
            d.focus("txtEntri7");
            // Each value differs from what the order holds, 45, 1, 1000 and 110. If part of the
            // order were taken over or the header were emptied, the checks below would see it.
            w->tdbTerm->setValue(20);
            w->tdbKurs->setValue(2);
            w->tdbJumlah->setValue(500);
            w->tdbJlhPPN->setValue(55);
            prompter.takeTexts();
            const quint64 before = db::Connection::failureCount();
            // The failure is armed by the callback that the helper runs during the pick, so it
            // hits the reading of the chosen order and not the opening of the order list.
            testsupport::pickThroughOrderButton<frmOrderJual>(d, 1, [&] { cnn().failStatement(1, fault); });
            cnn().failStatement(0);
            ASSERT_FALSE(HasFatalFailure());
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Order_Penjualan"), prompter.takeTexts());
            EXPECT_EQ(w->txtEntri[1]->text(), QStringLiteral("C1"));
            EXPECT_EQ(w->txtEntri[2]->text(), QStringLiteral("PT Satu"));
            EXPECT_DOUBLE_EQ(w->tdbTerm->value(), 20);
            EXPECT_DOUBLE_EQ(w->tdbKurs->value(), 2);
            EXPECT_DOUBLE_EQ(w->tdbJumlah->value(), 500);
            EXPECT_DOUBLE_EQ(w->tdbJlhPPN->value(), 55);
        }, true);
    }
}

}  // namespace

namespace {

// Prepares the choices behind the tax fields and a tax rate for USD. The rate of 15500 differs
// from the exchange rate of 15000 for the same day, so a mix-up of the two tables is noticed.
class ARTaxBlock : public ARSaveWindow {
protected:
    void SetUp() override
    {
        ARSaveWindow::SetUp();
        // Becomes the middle part of the proposed tax numbers, as in "010.900-26.00000042".
        sTaxNo = QStringLiteral("900");
        // The delivered choices are replaced by a known few, because the tests count the entries
        // and choose them by position.
        exec("delete from Setpilih where Kode in ('92', '93')");
        for (const auto& row : QList<QVariantList>{{"93", 1, "01 - Kepada Pihak yang Bukan Pemungut PPN"},
                                                   {"93", 7, "07 - Penyerahan Lainnya"},
                                                   {"93", 8, "08 - Penyerahan yang PPN-nya Dibebaskan"},
                                                   {"92", 1, "0 - Normal"},
                                                   {"92", 2, "1 - Penggantian"}})
            exec("insert into Setpilih (Kode, no, Ket) values (?, ?, ?)", row);
        exec("insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate) values ('USD', '1', ?, 15500)",
             {QDate(2026, 3, 1)});
    }
    // Opens the stored invoice `no` from the list and runs `steps` in its window.
    void onStoredInvoice(const QString& no, const std::function<void(WindowDriver&, frmARcvIn*)>& steps)
    {
        openList(QDate(2026, 1, 1), QDate(2026, 12, 31));
        // Walks down from the first row until the invoice is current. The number of rows limits
        // the loop, so a missing invoice ends in the failed check below and not in an endless
        // loop.
        for (int r = 0; r < rows() && current() != no; ++r)
            key(Qt::Key_Down);
        ASSERT_EQ(current(), no);
        bool ran = false;
        key(Qt::Key_Return);
        inEntry(m_list, [&](QWidget* dlg) {
            WindowDriver d(dlg);
            steps(d, static_cast<frmARcvIn*>(dlg));
            ran = true;
            // Some steps end with a save that closes the window by itself. Cancel is clicked only
            // if it is still there.
            if (dlg->isVisible())
                d.click("cmdCancel");
        });
        EXPECT_TRUE(ran);
        m_list->closeWindow();
    }
};
ERP_DB_TEST_SUITE(ARTaxBlock);

TEST_P(ARTaxBlock, CodesRemarksSerialProposalAndTaxRateOfANewInvoice)
{
    // The three records test the limits of the numbering: 41 was stored under another transaction
    // code and still counts, 99 belongs to another year, and 500 is of Type 'B' and must be
    // ignored.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'SX-0001', '070.900-26.00000041', 'S')", {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'SX-0002', '010.900-25.00000099', 'S')", {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'TX-0001', '010.900-26.00000500', 'B')", {sPTID, sLOID});
    onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
        // Three stored codes and two kinds, each list with an empty entry in front. A chosen
        // position is therefore one higher than the place of the row among the stored ones.
        EXPECT_EQ(w->cboJenisTrans->count(), 4);
        EXPECT_EQ(w->cboJenisTrans->itemText(0), QString());
        EXPECT_EQ(w->cboJenisFak->count(), 3);
        EXPECT_TRUE(w->optSTD->isChecked());
        EXPECT_EQ(w->dtpTax->date(), QDate(2026, 3, 10));
        // Pairs of list position and number of remarks, for the codes 07, 08 and 01. The remark
        // list is filled anew on each change, and a remark of the former code must not stay
        // chosen.
        for (const auto& [index, remarks] : QList<QPair<int, int>>{{2, 28}, {3, 11}, {1, 1}}) {
            w->cboJenisTrans->setCurrentIndex(index);
            EXPECT_EQ(w->cboTaxKet->count(), remarks) << index;
            EXPECT_EQ(w->cboTaxKet->currentIndex(), -1) << "a new code leaves no remark chosen";
        }
        // F5: the next running number of the prefix and the tax date's year, whatever code began it.
        auto f5 = [w] {
            w->txtTaxNo->setFocus();
            QTest::keyClick(w->txtTaxNo, Qt::Key_F5);
            return w->txtTaxNo->text();
        };
        // 41 is the highest number of 2026, so 42 follows although that one began with 070. For
        // 2025 the 99 leads to 100 with the width of eight digits kept, and 2024 has none and
        // starts at 1.
        EXPECT_EQ(f5(), QStringLiteral("010.900-26.00000042"));
        w->dtpTax->setDate(QDate(2025, 12, 31));
        EXPECT_EQ(f5(), QStringLiteral("010.900-25.00000100"));
        w->dtpTax->setDate(QDate(2024, 6, 1));
        EXPECT_EQ(f5(), QStringLiteral("010.900-24.00000001"));
        // The tax rate follows the tax date and the currency.
        w->cboUang->setCurrentText(QStringLiteral("USD"));
        // The tax date still stands in June 2024, before the first stored tax rate, so the rate is
        // 1. Moving the date to 2 March 2026 finds the 15500 that began the day before.
        EXPECT_DOUBLE_EQ(w->NumTaxRate->value(), 1);
        w->dtpTax->setDate(QDate(2026, 3, 2));
        EXPECT_DOUBLE_EQ(w->NumTaxRate->value(), 15500);
    }, true);
}

// F5 with a prefix holding a quote, a backslash and the wildcards of a pattern: the highest number of that very
// prefix is continued, not one a wildcard would match. A read that failed proposes nothing and is told in the
// system's words with the log reference.
TEST_P(ARTaxBlock, TheSerialProposalTakesThePrefixAsTypedAndTellsAFailedRead)
{
    // In the C++ text the doubled backslash is one character, so the prefix is a 9, a quote, a
    // backslash, a percent sign and an underscore.
    sTaxNo = QStringLiteral("9'\\%_");
    const struct {
        const char* autono;
        const char* taxNo;
    } stored[] = {
        {"SX-0001", "010.9'\\%_-26.00000007"},  // the prefix itself: continued
        {"SX-0002", "010.9'\\xy-26.00000050"},  // matched if '%' and '_' were wildcards
        {"SX-0003", "010.9'\\%a-26.00000060"},  // matched if '_' were one
        {"SX-0004", "010.9'%_-26.00000070"},      // matched if the backslash were taken as an escape
        {"SX-0005", "010.9'\\%_-25.00000090"},  // another year
    };
    // Each stored row would win by its higher number if one special character were misread: 50, 60
    // and 70 all lie above the 7 that is really to be continued.
    for (const auto& row : stored)
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, ?, ?, 'S')",
             {sPTID, sLOID, QString::fromLatin1(row.autono), QString::fromLatin1(row.taxNo)});
    onNewInvoice([&](WindowDriver&, frmARcvIn* w) {
        auto f5 = [w] {
            w->txtTaxNo->setFocus();
            QTest::keyClick(w->txtTaxNo, Qt::Key_F5);
            return w->txtTaxNo->text();
        };
        EXPECT_EQ(f5(), QStringLiteral("010.9'\\%_-26.00000008"));
        EXPECT_TRUE(prompter.takeTexts().isEmpty());

        // The box gets a number of its own first, so that an emptied box and a wrong proposal can
        // both be told from a box left alone.
        w->txtTaxNo->setText(QStringLiteral("010.9'\\%_-26.00000123"));
        cnn().failStatement(1);
        EXPECT_EQ(f5(), QStringLiteral("010.9'\\%_-26.00000123")) << "nothing proposed over what the box held";
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|'));
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Membaca nomor faktur pajak terakhir gagal"))) << told[0];
        EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
        EXPECT_TRUE(testsupport::loggedUnder(told[0]).contains(QLatin1String("Inv_Tax"))) << testsupport::loggedUnder(told[0]);
        // The failure was told to the operator, so the global error state must be clean. Left set,
        // it could be taken for the failure of a later step.
        EXPECT_EQ(nErrNo, 0);
        EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg;
    }, true);
}

TEST_P(ARTaxBlock, CodeSevenSavesFreeVatAndTheRemarkAndReopensAsSaved)
{
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        fillValid(w);
        // Position 2 is code 07, because the list begins with an empty entry. The position of the
        // kind works the same way and gives "1 - Penggantian".
        w->cboJenisTrans->setCurrentIndex(2);
        w->cboJenisFak->setCurrentIndex(2);
        w->cboTaxKet->setCurrentIndex(5);
        w->optSDH->setChecked(true);
        w->txtTaxNo->setText(QStringLiteral("070.900-26.00000001"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    // The test does not tick the free-VAT box; the mark comes from the transaction code 07. It is
    // expected on the invoice and on its tax record alike.
    EXPECT_EQ(scalar("select FreePPN from Inv_AR where NoFaktur='NP-1'").toInt(), 1);
    auto rs = cnn().query(QStringLiteral("select TaxJenis, TaxTipe, TaxForm, FreePPN, ID_TaxDesc, TaxNo from Inv_Tax where Type='S'"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->text(QStringLiteral("TaxJenis")), QStringLiteral("07"));
    EXPECT_EQ(rs->text(QStringLiteral("TaxTipe")), QStringLiteral("1"));
    EXPECT_EQ(rs->text(QStringLiteral("TaxForm")), QStringLiteral("SDH"));
    EXPECT_EQ(rs->number(QStringLiteral("FreePPN")), 1);
    EXPECT_EQ(rs->number(QStringLiteral("ID_TaxDesc")), 5);
    // Reopening turns the stored short values back into list entries: "07" finds its full text
    // again and remark 5 its line. The remark can be found only after the code has filled its
    // list.
    onStoredInvoice(QStringLiteral("NP-1"), [&](WindowDriver&, frmARcvIn* w) {
        EXPECT_EQ(w->cboJenisTrans->currentText(), QStringLiteral("07 - Penyerahan Lainnya"));
        EXPECT_EQ(w->cboJenisFak->currentText(), QStringLiteral("1 - Penggantian"));
        EXPECT_EQ(w->cboTaxKet->currentText(), QStringLiteral("5 - (Tidak ada Cap)"));
        EXPECT_TRUE(w->optSDH->isChecked());
        EXPECT_TRUE(w->chkPPN->isChecked());
        EXPECT_EQ(w->txtTaxNo->text(), QStringLiteral("070.900-26.00000001"));
        EXPECT_TRUE(w->txtAuto->text().startsWith(QStringLiteral("SX")));
    });
}

// A tax number keeps no half of a surrogate pair, pasted (the box drops it) or held by the box (the save drops
// it), through the invoice's save and through the serial-only save of a posted invoice alike; an emoji, a quote
// and a backslash are stored as they are.
TEST_P(ARTaxBlock, ATaxNumberIsStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    // Posted, so that its window offers the serial-only save. The loop below uses it as the second
    // of the two ways in which a tax number can be stored.
    addInvoice({.no = "A-1", .posted = true});
    addTaxRecord(QStringLiteral("SX-0001"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000099"));
    // Gives each new invoice a number of its own, NP-1, NP-2 and so on, because the earlier ones
    // stay in the table.
    int n = 0;
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            // Each case stores its own number: one left by the case before would be refused as in use.
            exec("update Inv_Tax set TaxNo=''");
            const QString no = QStringLiteral("NP-%1").arg(++n);
            onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
                fillValid(w);
                w->txtEntri[0]->setText(no);
                // A paste is cleaned when it enters the box. A text put into the box directly
                // still shows the half character here, and the stored value checked below proves
                // that the save removes it.
                EXPECT_EQ(testsupport::enter(d, QStringLiteral("txtTaxNo"), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted);
                prompter.answer(true);
                d.click("cmdSave");
                EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
            });
            EXPECT_EQ(scalar("select t.TaxNo from Inv_Tax t where t.Type='S' and exists (select 1 from Inv_Tax_Detail d where "
                             "d.Autono=t.Autono and d.DocNo=? and d.DocTipe='S')",
                             {no})
                          .toString(),
                      c.stored);
            // Cleared a second time because the invoice just saved holds the very number that A-1
            // is about to get, and a serial in use is refused.
            exec("update Inv_Tax set TaxNo=''");
            onStoredInvoice(QStringLiteral("A-1"), [&](WindowDriver& d, frmARcvIn* w) {
                testsupport::enter(d, QStringLiteral("txtTaxNo"), c.pasted, entry);
                d.click("cmdFPSave");
                EXPECT_TRUE(prompter.empty());
                EXPECT_FALSE(w->isVisible());
            });
            EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0001'").toString(), c.stored);
        }
    }
}

// A posted invoice can no longer be saved as a whole, but its tax number may arrive later. This
// save writes serial and tax date to the tax record and takes the upload mark off the invoice.
TEST_P(ARTaxBlock, TheSerialOnlySaveStoresSerialAndDateOfAPostedInvoiceAndClearsTheUploadMark)
{
    addInvoice({.no = "A-1", .posted = true});
    addTaxRecord(QStringLiteral("SX-0001"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000001"));
    addTaxRecord(QStringLiteral("SX-0002"), QString(), QStringLiteral("010.900-26.00000002"));
    exec("update Inv_AR set ISDO=1");
    const QStringList tables{"Inv_AR", "Inv_Tax"};
    // Its own serial unchanged passes; another record's serial is refused, nothing written.
    onStoredInvoice(QStringLiteral("A-1"), [&](WindowDriver& d, frmARcvIn* w) {
        EXPECT_FALSE(w->cmdSave->isEnabled());
        ASSERT_TRUE(w->cmdFPSave->isEnabled());
        // Compared after the refused attempt, to show that neither the serial nor the upload mark
        // was touched.
        const QStringList before = tableContents(tables);
        w->txtTaxNo->setText(QStringLiteral("010.900-26.00000002"));
        d.click("cmdFPSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur pajak telah pernah dimasukkan...!!!"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(tableContents(tables), before);
        // The spaces around the number are part of the test: the value stored is expected without
        // them.
        w->txtTaxNo->setText(QStringLiteral(" 010.900-26.00000003 "));
        w->dtpTax->setDate(QDate(2026, 3, 7));
        d.click("cmdFPSave");
        EXPECT_TRUE(prompter.empty());
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0001'").toString(), QStringLiteral("010.900-26.00000003"));
    EXPECT_EQ(scalar("select TaxDate from Inv_Tax where Autono='SX-0001'").toDate(), QDate(2026, 3, 7));
    EXPECT_EQ(scalar("select ISDO from Inv_AR where NoFaktur='A-1'").toInt(), 0);
}

// Of an invoice still open, the serial is stored alone: the remark typed beside it is not, so the close asks; No
// keeps the window with the remark.
TEST_P(ARTaxBlock, TheSerialOnlySaveAsksForWhatElseWasTyped)
{
    addInvoice({.no = "A-2"});
    addTaxRecord(QStringLiteral("SX-0003"), QStringLiteral("A-2"), QStringLiteral("010.900-26.00000004"));
    onStoredInvoice(QStringLiteral("A-2"), [&](WindowDriver& d, frmARcvIn* w) {
        ASSERT_TRUE(w->cmdFPSave->isEnabled());
        w->txtKeterangan->setPlainText(QStringLiteral("belum disimpan"));
        w->txtTaxNo->setText(QStringLiteral("010.900-26.00000005"));
        // No keeps the window open. By then the serial is already stored, as the check after the
        // block shows, so the question concerns only the remark.
        prompter.answer(false);
        d.click("cmdFPSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtKeterangan->toPlainText(), QStringLiteral("belum disimpan"));
        // The remark is still unsaved after the refused close, so the window asks once more on
        // Cancel and this time gets Yes.
        discardTyped(w);
    });
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0003'").toString(), QStringLiteral("010.900-26.00000005"));
    // "Faktur" is the remark that the fixture writes with each invoice, so the typed text did not
    // reach the table.
    EXPECT_EQ(scalar("select Keterangan from Inv_AR where NoFaktur='A-2'").toString(), QStringLiteral("Faktur"));
}

}  // namespace

namespace {

class ARSaveEdit : public ARTaxBlock {};
ERP_DB_TEST_SUITE(ARSaveEdit);

TEST_P(ARSaveEdit, AnEditedInvoiceKeepsItsGLDateLosesItsUploadMarkAndATypedNumberInUseIsRefused)
{
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        fillValid(w);
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // The same number typed again: the database refuses it, nothing is written, the window stays.
        const QStringList before = tableContents({"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"});
        // The window has emptied itself after the first save, so the same valid invoice can be
        // typed again under the number just used.
        fillValid(w);
        prompter.answer(true);
        d.click("cmdSave");
        const QStringList texts = prompter.takeTexts();
        // The first text is the question and the second the refusal. Its wording is not fixed
        // here; it must merely not be empty.
        ASSERT_EQ(texts.size(), 2);
        EXPECT_FALSE(texts.at(1).isEmpty());
        EXPECT_EQ(tableContents({"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"}), before);
        EXPECT_EQ(w->txtEntri[0]->text(), QStringLiteral("NP-1"));
    }, true);
    ASSERT_EQ(count("select count(*) from Inv_Tax where Type='S'"), 1);
    const QString autono = scalar("select Autono from Inv_Tax where Type='S'").toString();
    // The ledger date is moved away from the invoice date of 10 March. Otherwise a save that
    // worked it out anew could not be told from one that kept it.
    exec("update Inv_AR set ISDO=1, GLDate=? where NoFaktur='NP-1'", {QDate(2026, 3, 12)});
    dCloseDate = QDate(2026, 3, 10);  // the invoice date is now in a closed period: an edit keeps its GL date
    onStoredInvoice(QStringLiteral("NP-1"), [&](WindowDriver& d, frmARcvIn* w) {
        EXPECT_EQ(w->txtAuto->text(), autono);
        // Without VAT the invoice needs no tax record. The edit must therefore delete the record
        // and its line, which the two counts at the end confirm.
        w->tdbJlhPPN->setValue(0);
        w->txtKeterangan->setPlainText(QStringLiteral("tanpa PPN"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(scalar("select ISDO from Inv_AR where NoFaktur='NP-1'").toInt(), 0);
    EXPECT_EQ(scalar("select GLDate from Inv_AR where NoFaktur='NP-1'").toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(scalar("select Keterangan from Inv_AR where NoFaktur='NP-1'").toString(), QStringLiteral("tanpa PPN"));
    EXPECT_EQ(scalar("select IsARModul from Inv_AR where NoFaktur='NP-1'").toString(), QStringLiteral("2"));
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail"), 0);
}

}  // namespace

namespace {

// The save through the window, new and changed, as its statements fail in turn: each failure told, nothing of
// the invoice, its lines or its tax record written, until it goes through; one posted meanwhile is refused.
TEST_P(ARSaveEdit, ASaveIsWholeOrNothingNewAndChanged)
{
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Tax", "Inv_Tax_Detail"};
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        fillValid(w);
        w->txtTaxNo->setText(QStringLiteral("010.900-26.00000001"));
        // The helper repeats the save with a different statement failing each time until the
        // condition holds. Its result must exceed 3, so that the test cannot pass after trying
        // next to nothing.
        EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, d, tables,
                                                    [&] { return count("select count(*) from Inv_AR where NoFaktur='NP-1'") == 1; }),
                  3);
    });
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='S' and TaxNo='010.900-26.00000001'"), 1);

    // The order matters: the first pass stores "diubah". The second then types "diubah lagi" and
    // is refused, and the remark read at the end tells which of the two was written.
    for (const bool postedMeanwhile : {false, true}) {
        SCOPED_TRACE(postedMeanwhile ? "posted meanwhile" : "changed");
        onStoredInvoice(QStringLiteral("NP-1"), [&](WindowDriver& d, frmARcvIn* w) {
            w->txtKeterangan->setPlainText(postedMeanwhile ? QStringLiteral("diubah lagi") : QStringLiteral("diubah"));
            if (postedMeanwhile) {
                testsupport::savePostedMeanwhileRefused(cnn(), prompter, d, w, "Inv_AR", "NP-1", tables,
                                                        "Nota ini telah di posting atau dicetak, perubahan tidak disimpan...!!!");
                discardTyped(w);
                return;
            }
            // Saving a stored invoice closes its window, so the closed window is the sign of
            // success here. For the new invoice above it was the row in the table.
            EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, d, tables, [&] { return !w->isVisible(); }), 3);
        });
    }
    EXPECT_EQ(scalar("select Keterangan from Inv_AR where NoFaktur='NP-1'").toString(), QStringLiteral("diubah"));
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='S' and TaxNo='010.900-26.00000001'"), 1);
}

// A read of the save that fails is not "nothing there": the sales order's reference (read by the checks, before
// the question), its contact and a deducted down payment (read after the question) each stop the save, told in
// the system's words rather than the database's, and nothing is written.
TEST_P(ARSaveEdit, AFailedReadOfTheOrderOrOfADeductionStopsTheSave)
{
    addOpenSalesOrder();
    addInvoice({.no = "DP-1", .posted = true, .kind = "3"});
    // Writes the order number without taking the order over, so customer and amount stay those of
    // fillValid and the save itself is the one to read the order.
    const auto onOrder = [](frmARcvIn* w) {
        w->chkPanjar->setChecked(true);
        w->txtEntri[13]->setText(QStringLiteral("SO-7"));
    };
    const auto deducting = [](frmARcvIn* w) {
        if (w->vsPanjar->rows() < 2)
            w->vsPanjar->addRow();
        // Fills columns 2 to 6 of the first deduction line, beginning with the down-payment
        // number, its tax base and its VAT.
        const QStringList cells{"DP-1", "100", "11", "1", "1"};
        for (int c = 0; c < cells.size(); ++c)
            w->vsPanjar->setTextMatrix(1, 2 + c, cells[c]);
    };
    const QString orderUnread = QStringLiteral("Simpan Nota Piutang NP-1: Sales Order SO-7 tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!");
    struct Case {
        const char* name;
        std::function<void(frmARcvIn*)> change;
        int afterQuestion;  // the failing statement counted from the question answered Yes; 0: one before the question
        QString message;
    };
    // The position of the failing statement selects the read: 0 is one made by the checks, before
    // the question; 1 and 2 count the statements after the Yes. A statement added to the start of
    // the save would shift these numbers.
    const Case cases[] = {
        {"the order's reference", onOrder, 0, orderUnread},
        {"the order's contact", onOrder, 1, orderUnread},
        {"a deduction's down payment", deducting, 2,
         QStringLiteral("Simpan Nota Piutang NP-1: Panjar DP-1 tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!")},
    };
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Tax", "Inv_Tax_Detail", "Inv_Order_Penjualan"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = tableContents(tables);
        // The helper decides when the failure is armed and passes in the save to call. The steps
        // therefore only prepare the window, run that save and see that the window is still open.
        const QStringList told = testsupport::toldAsAReadFails(cnn(), prompter, c.afterQuestion, c.message, [&](const auto& save) {
            onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
                fillValid(w);
                c.change(w);
                save(d);
                EXPECT_TRUE(w->isVisible());
            }, true);
        });
        // A read that fails during the checks stops before the question, so the failure is the
        // only text. Later ones come after the question has been answered.
        const QStringList expected = c.afterQuestion > 0 ? QStringList{"Simpan perubahan data ini... ?", c.message} : QStringList{c.message};
        EXPECT_EQ(told, expected);
        EXPECT_EQ(tableContents(tables), before);
    }
}

TEST_P(ARSaveEdit, ANumberProposedByGAndTakenMeanwhileIsDrawnAgain)
{
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        fillValid(w);
        w->txtEntri[0]->setText(QStringLiteral("NP-"));
        d.click("cmdGen");
        ASSERT_EQ(w->txtEntri[0]->text(), QStringLiteral("NP-001"));
        // Takes the number between its proposal and the save. As it was proposed and not typed,
        // the save may draw the next one; a typed number in use is refused instead.
        addInvoice({.no = "NP-001"});  // another workstation saves it first
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(),
                  (QStringList{"Simpan perubahan data ini... ?",
                               "Nomor NP-001 telah dipakai di komputer lain, Nota Piutang disimpan dengan nomor NP-002"}));
    });
    EXPECT_EQ(scalar("select CUST_ID from Inv_AR where NoFaktur='NP-002' and Tipe='S'").toString(), QStringLiteral("C1"));
    // The tax record's line must name the invoice by its final number. A line left with NP-001
    // would tie this tax record to the other workstation's invoice.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='NP-002'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='NP-001'"), 0);
}

}  // namespace

namespace {

TEST_P(ARBilling, TheTickedSalesMoveToTheTopOfTheOutstandingListInTheirOrder)
{
    for (const char* sale : {"SJ-1", "SJ-2", "SJ-3", "SJ-4"})
        addSale(QLatin1String(sale), QDate(2026, 3, 1), true);
    onNewInvoice([&](WindowDriver& d, frmARcvIn* w) {
        typeCustomer(w, QStringLiteral("C1"));
        w->SSTab2->setCurrentIndex(1);
        ui::LineGrid* open = w->vsDetail;
        auto sales = [open] {
            QStringList out;
            for (int r = 1; r < open->rows(); ++r)
                out << open->textMatrix(r, 3) + (open->isChecked(r, 0) ? QStringLiteral("*") : QString());
            return out;
        };
        // The last, empty entry is the blank row at the end of the grid. It must stay at the end
        // when the rows are moved.
        ASSERT_EQ(sales(), (QStringList{"SJ-1", "SJ-2", "SJ-3", "SJ-4", ""}));
        // Row 4 is ticked before row 2 on purpose. The result follows the order of the list and
        // not the order of ticking, in the outstanding list as well as in the bill.
        open->setTextMatrix(4, 0, QStringLiteral("-1"));
        open->setTextMatrix(2, 0, QStringLiteral("-1"));
        d.click("cmdOk");
        EXPECT_EQ(sales(), (QStringList{"SJ-2*", "SJ-4*", "SJ-1", "SJ-3", ""}));
        QStringList billed;
        for (int r : DocumentEntryWindowProbe::keyed(w->VsGrid))
            billed << w->VsGrid->textMatrix(r, 3);
        EXPECT_EQ(billed, (QStringList{"SJ-2", "SJ-4"}));
    }, true);
}

// The "Print" menu of the list on a recording printer.
class ARListPrints : public ARSaveWindow {
protected:
    void SetUp() override
    {
        ARSaveWindow::SetUp();
        // Replaces the printer by a recorder: the job is kept and its pages are turned into text
        // that a test can search. The text is that of the latest job, while the jobs add up until
        // a test clears them.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            text = testsupport::pagesText(testsupport::renderJob(job, rows));
        });
        // Answers for the operator whether the paper was really printed. A preview does not count
        // as printed, and operatorPrints stays false unless a test sets it, so an invoice is not
        // marked by accident.
        documents::DocumentServices::setPrintedAnswer([this](const documents::PrintJob& job) { return !job.previewOnly && operatorPrints; });
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) values ('C1', '09.876', 'PT Satu', 'Jl. Satu', ?)",
             {QDate(2020, 1, 1)});
    }
    void TearDown() override
    {
        // Both functions refer to this fixture, which is about to be destroyed, so the services
        // must forget them before the base tear-down.
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        ARSaveWindow::TearDown();
    }

    QList<documents::PrintJob> jobs;
    QString text;
    bool operatorPrints = false;
};
ERP_DB_TEST_SUITE(ARListPrints);

// Keys are recognised without regard to letter case, and an unknown one falls back to the tax
// invoice. Neither the receipts nor the two special invoices print for A-1, each refusal with its
// reason.
TEST_P(ARListPrints, SixEntriesAndAnyOtherKeyPrintsTheTaxInvoice)
{
    addInvoice({.no = "A-1"});
    openList(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList captions;
    for (QAction* a : m_list->printMenu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Invoice", "Faktur Pajak", "Kwitansi", "Kwitansi II", "Invoice II", "Invoice III"}));

    struct Case {
        const char* key;
        QList<bool> answers;
        const char* printed;  // the template, or "" none
        const char* message;  // the operator's message after the question, or ""
    };
    // The invoice is answered with No, full page, and uses the template for it. The operator does
    // not confirm the print, so A-1 stays unmarked and the receipts, which need a printed invoice,
    // are refused in the cases after it.
    const Case cases[] = {
        {"tlbINVOICE", {false}, "Faktur2_2025", ""},
        {"tlbinvoice2", {}, "", "Hanya untuk print invoice kawasan berikat...!!!"},
        {"TLBINVOICE3", {}, "", "Hanya untuk print invoice kawasan berikat...!!!"},
        {"tlbKwitansi", {}, "", "Anda harus melakukan print invoice terlebih dulu sebelum print Kwitansi...!!!"},
        {"tlbkwitansi2", {}, "", "Anda harus melakukan print invoice terlebih dulu sebelum print Kwitansi...!!!"},
        {"tlbFakturPajak", {}, "FakturPSTR", ""},
        {"tlbSomethingElse", {}, "FakturPSTR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        jobs.clear();
        for (bool a : c.answers)
            prompter.answer(a);
        m_list->PrintChosen(QLatin1String(c.key));
        QStringList messages = prompter.takeTexts();
        // Where an answer was queued, the first text is the question about the page size. It is
        // dropped so that only the message under test is compared.
        if (!c.answers.isEmpty())
            messages.removeFirst();
        EXPECT_EQ(messages, *c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
        ASSERT_EQ(jobs.size(), *c.printed ? 1 : 0);
        if (*c.printed) {
            EXPECT_EQ(jobs[0].templateName, QLatin1String(c.printed));
        }
    }
    // The menu's own entry reaches the same print.
    jobs.clear();
    // Position 1 is "Faktur Pajak" in the captions checked above. Triggering the action covers the
    // link from the menu to PrintChosen, which the table bypasses.
    m_list->printMenu()->actions().at(1)->trigger();
    WindowDriver::settle();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("FakturPSTR"));
}

TEST_P(ARListPrints, ASavedInvoicePrintsItsVatAmountAndIsPostedByItsFirstPrint)
{
    addSale("SJ-1", QDate(2024, 12, 2), true, "C1", "IDR", false, "S", "0", 1000000);
    addSale("SJ-2", QDate(2024, 12, 3), true, "C1", "IDR", false, "S", "0", 234567);
    // The goods the sales delivered, which the invoice lists.
    exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 0, 0)");
    // The unit price is worked out from the amount, 250,000 for four pieces and 234,567 for one,
    // so the goods lines add up to what the sales bill.
    for (const auto& [sale, qty, amount] : {std::tuple{"SJ-1", 4, 1000000.0}, std::tuple{"SJ-2", 1, 234567.0}})
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount, "
             "StockAlias, HPP, BatchNo, BatchFaktur) values (?, ?, ?, 'S', 'P1', 'PCS', 'W1', ?, ?, ?, '', 0, 'B1', 'PB-1')",
             {sPTID, sLOID, QLatin1String(sale), qty, amount / qty, amount});
    // The list goes by the ledger date, while the invoice is dated in 2024, a closed period. The
    // ledger date moves past the close date of 31 January 2026, so the period has to extend into
    // 2026 to show the invoice.
    openList(QDate(2024, 12, 1), QDate(2026, 3, 31));
    bool ran = false;
    key(Qt::Key_Insert);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver d(dlg);
        auto* w = static_cast<frmARcvIn*>(dlg);
        w->txtEntri[0]->setText(QStringLiteral("NP-1"));
        // Set before the customer and the tab, because the outstanding sales are read for the date
        // of the invoice and the date is locked once lines are taken in.
        w->dtpDate->setDate(QDate(2024, 12, 20));
        typeCustomer(w, QStringLiteral("C1"));
        w->SSTab2->setCurrentIndex(1);
        for (int r = 1; r < w->vsDetail->rows(); ++r)
            if (!w->vsDetail->textMatrix(r, 3).isEmpty())
                w->vsDetail->setTextMatrix(r, 0, QStringLiteral("-1"));
        d.click("cmdOk");
        w->txtTaxNo->setText(QStringLiteral("010.900-24.00000007"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        ran = true;
        d.click("cmdCancel");
    });
    ASSERT_TRUE(ran);
    ASSERT_EQ(current(), QStringLiteral("NP-1"));

    // From here on a print counts as done. This is what makes the first print mark and post the
    // invoice, in contrast to the menu test.
    operatorPrints = true;
    prompter.answer(true);  // half page
    m_list->PrintChosen(QStringLiteral("tlbInvoice"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"});
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Faktur"));
    // The VAT amount of the invoice, not a percent.
    EXPECT_TRUE(text.contains(QStringLiteral("PPN 135,802.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('%'))) << text.toStdString();
    for (const char* f : {"No. NP-1", "Kepada: PT Satu", "Produk Satu", "Surat Jalan SJ-1,SJ-2", "Jumlah 1,234,567.00", "Jumlah tagihan 1,370,369.00",
                          "Satu Juta Tiga Ratus Tujuh puluh Ribu"})
        EXPECT_TRUE(text.contains(QLatin1String(f), Qt::CaseInsensitive)) << f << "\n" << text.toStdString();
    // Printed for real: marked and posted on its GL date, and the list shows it.
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NP-1' and PrnInv=1 and Posted=1"), 1);
    // Posting must also have written the journal under the invoice's number, and the list must
    // show the new state without a refresh by the test.
    EXPECT_EQ(journalNumbers(), QStringList{"NP-1"});
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->value(QStringLiteral("Posted")).toInt(), 1);
}

}  // namespace
