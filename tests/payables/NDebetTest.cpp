// The older debit note on both backends: its lists, posting beside purchase returns, deletion, the "ND"
// numbers shared with the current notes, and its entry and list windows driven offscreen.
#include "APFixture.h"
#include "FailedReadTold.h"

#include "JobRender.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "ledger/JournalRegeneration.h"
#include "masters/pattern/ApprovalGuard.h"
#include "payables/PayablesMenus.h"
#include "payables/clsNDebet.h"
#include "payables/frmNDebet.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "core/OpenerRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

namespace {

// The data tests seed Inv_Pembelian with plain SQL, run clsNDebet over the rows and read the
// tables back with SQL, so the class under test does not prepare its own input. Purchase returns
// sit in the same table with the same Tipe 'R' and differ in IsAPModul, which is why the scenarios
// mix both kinds. NDebetWindow builds on this fixture and drives the list and entry windows
// through key presses and clicks. Questions and messages go through the prompter: an answer is
// queued before the action that asks, and the texts are taken after it, so one step's texts do not
// run into the next.
class NDebet : public APTest {
protected:
    // An older debit note (IsAPModul '1') or, with `modul` '0', a purchase return of the table.
    void addNote(const QString& no, const QDate& date, double amount, bool posted = false, const QString& modul = QStringLiteral("1"),
                 const QString& cur = QStringLiteral("IDR"))
    {
        // Apart from IsAPModul a note and a return are built alike here: supplier V1, rate 1 and
        // the same two accounts. A query that forgets IsAPModul therefore picks up the return and
        // fails the test.
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, Posted, "
             "IsAPModul, acc_biaya, acc_hutang, Keterangan) values (?, ?, 'R', ?, ?, 'V1', ?, 1, ?, ?, ?, '5-1100', '2-1000', 'retur')",
             {sPTID, sLOID, no, date, cur, amount, posted ? 1 : 0, modul});
    }
    // Runs a posting (true) or unposting (false) over March 2026. The number range from "0" to
    // "zzz" takes in both the ND- and the RB- numbers, so a return left alone was passed over for
    // its kind and not for its range.
    costing::PostResult post(bool xPost)
    {
        clsNDebet n;
        n.Post_Date1 = QDate(2026, 3, 1);
        n.Post_Date2 = QDate(2026, 3, 31);
        n.Post_Faktur1 = QStringLiteral("0");
        n.Post_Faktur2 = QStringLiteral("zzz");
        return n.Post(xPost);
    }
    // Reads the whole table without a filter on kind, so that a purchase return posted by mistake
    // would show up in the list.
    QStringList postedNotes()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur from Inv_Pembelian where Posted=1 order by NoFaktur"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(NDebet);

TEST_P(NDebet, TheListsTakeOnlyOlderNotesWithTheirSupplierAndSettledShare)
{
    addNote("ND-1", QDate(2026, 3, 2), 1000, true);
    addNote("ND-2", QDate(2026, 3, 31), 0);
    addNote("ND-3", QDate(2026, 4, 1), 500, true);  // another month, still open
    addNote("RB-1", QDate(2026, 3, 3), 700, true, "0");  // a purchase return
    addNote("ND-4", QDate(2026, 2, 10), 300, true);      // settled in full
    addValidation("VH-1", "ND-1", -250, 0, "R");
    addValidation("VH-2", "ND-4", 300, 0, "R");
    clsNDebet n;
    // March takes ND-1 and, on the last day of the month, ND-2. ND-3 and ND-4 fall outside it,
    // while RB-1 has a March date and is left out for its kind.
    n.Bulan = 3;
    n.Tahun = 2026;
    n.OpenData();
    ASSERT_EQ(numbers(n.DataSource(0)), (QStringList{"ND-1", "ND-2"}));
    n.FirstRec();
    n.GetData();
    EXPECT_EQ(n.Vendor_Name, QStringLiteral("PT Pemasok"));
    EXPECT_DOUBLE_EQ(n.Bayar, 250) << "settled by absolute value";
    EXPECT_EQ(n.DataSource(0)->text(QStringLiteral("Lunas")), QStringLiteral("25.00 %"));
    // ND-2 has an amount of 0, so there is no share to divide out; it reads as fully settled.
    n.NextRec();
    EXPECT_EQ(n.DataSource(0)->text(QStringLiteral("Lunas")), QStringLiteral("100.00 %"));
    n.VENDOR_ID = QStringLiteral("V1");
    // The look-up goes by supplier and not by month: ND-1 still has 750 of 1000 open and the April
    // note all of its 500. ND-4 drops out with 300 of 300 settled, and ND-2 is neither posted nor
    // has an amount.
    n.OpenDataLookUp();
    EXPECT_EQ(numbers(n.DataSource(0)), (QStringList{"ND-1", "ND-3"}));
    // Another validation's lines count; the named one's do not; a purchase return is never found.
    ASSERT_TRUE(n.FindData(QStringLiteral("ND-1"), QStringLiteral("VH-1")));
    // VH-1 is the validation named in the call, so the 250 it settles, counted in the list above,
    // is left out here and the full 1000 stays available to it.
    EXPECT_DOUBLE_EQ(n.Bayar, 0);
    EXPECT_DOUBLE_EQ(n.JUMLAH, 1000);
    // Puts a value in the field that differs from the default, so the check below proves that a
    // failed find resets the rate to 1 instead of leaving what was there.
    n.Kurs = 7;
    EXPECT_FALSE(n.FindData(QStringLiteral("RB-1")));
    EXPECT_EQ(n.NoFaktur, QString());
    EXPECT_DOUBLE_EQ(n.Kurs, 1);
    EXPECT_EQ(n.Tanggal, QDate(2026, 3, 10));
}

TEST_P(NDebet, PostingUnpostingAndDeletingLeavePurchaseReturnsAlone)
{
    addNote("ND-1", QDate(2026, 3, 2), 1000);
    addNote("ND-2", QDate(2026, 3, 5), 0);      // flagged without a journal
    addNote("ND-3", QDate(2026, 3, 6), 400);    // a validation will name it
    addNote("RB-1", QDate(2026, 3, 3), 700, false, "0");
    const costing::PostResult r = post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(postedNotes(), (QStringList{"ND-1", "ND-2", "ND-3"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"ND-1", "ND-3"}));
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_ND'"), 2);
    // The note debits the payable account taken from its own acc_hutang, which lowers what is owed
    // to the supplier by the full 1000.
    EXPECT_DOUBLE_EQ(scalar("select GLDEBET from v_GLJURNAL where GLNOTA='ND-1' and GLNOACC='2-1000'").toDouble(), 1000);

    // A regeneration of purchase returns rebuilds returns only: the notes' journals stay as they are.
    exec("update Inv_Pembelian set Posted=1 where NoFaktur='RB-1'");
    const QStringList notes = testsupport::tableContents(cnn(), {QStringLiteral("v_GLNOTA")});
    // Looks the kind up by its option name, so the test does not depend on the order of the list.
    // The option has to be in it, as the loop ends on a match.
    int kind = 0;
    while (ledger::regenerationKinds().at(kind).option != QLatin1String("optReturBeli"))
        ++kind;
    ASSERT_TRUE(ledger::regenerate(kind, QDate(2026, 3, 1), QDate(2026, 3, 31)).ok);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_ND'"), 2);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA='RB-1' and GLTRANS='INV_RETUR_BELI'"), 1);
    // Undoes the return's posting and takes out its rebuilt journal, so that the checks on posted
    // notes and journal numbers below see the older notes alone.
    exec("update Inv_Pembelian set Posted=0 where NoFaktur='RB-1'");
    exec("delete from v_GLNOTA where GLNOTA='RB-1'");
    exec("delete from v_GLJURNAL where GLNOTA='RB-1'");

    // With a validation naming it, ND-3 must stay posted and keep its journal. The unposting run
    // still completes and takes back ND-1 and ND-2.
    addValidation("VH-1", "ND-3", 100, 0, "R");
    ASSERT_TRUE(post(false).isCompleted());
    EXPECT_EQ(postedNotes(), QStringList{"ND-3"});
    EXPECT_EQ(journalNumbers(), QStringList{"ND-3"});

    clsNDebet n;
    for (const char* no : {"RB-1", "ND-3"}) {  // a purchase return; a posted note
        n.NoFaktur = QString::fromLatin1(no);
        EXPECT_FALSE(n.DeleteData()) << no;
        EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Nota Debet ") + QLatin1String(no))})
            << "kept, and told why";
    }
    // ND-1 was unposted above and no validation names it, so it may go: of the four rows three
    // remain, the return among them.
    n.NoFaktur = QStringLiteral("ND-1");
    EXPECT_TRUE(n.DeleteData());
    EXPECT_EQ(count("select count(*) from Inv_Pembelian"), 3);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur='RB-1' and IsAPModul='0'"), 1);
}

// The windows: a main window with its MDI area, the list opened by its registered name.
class NDebetWindow : public NDebet {
protected:
    void SetUp() override
    {
        NDebet::SetUp();
        // Widgets need a QApplication; under a plain core application the window tests are
        // skipped. TearDown still runs after a skip, with no list and no main window set up.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        // These two linked accounts are what the entry window is expected to offer for a new note,
        // in txtEntri10 and txtEntri11.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("2-1000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DISCBELI"))] = QStringLiteral("5-1200");
        // The supplier trades in USD while addNote writes IDR by default, so a test can tell
        // whether a window took the currency from the note or from the supplier.
        exec("update Inv_Supplier set Currency='USD' where Vendor_Id='V1'");
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    // The order matters. The print hook goes first because it refers to local variables of the
    // test that set it. The list is closed while its MDI area still exists, and the host lets go
    // of the area before the main window, which owns it, is destroyed.
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        NDebet::TearDown();
    }
    frmNDebet* openList()
    {
        registerPayablesWindows();
        // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmNDebet")));
        WindowDriver::settle();
        m_list = ui::WindowHost::instance<frmNDebet>();
        return m_list;
    }
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Presses `k` on the list and runs `steps` in the entry window it opened beside the list; the window is
    // closed afterwards when the steps left it open.
    void inEntry(int k, const std::function<void(QWidget*)>& steps)
    {
        key(k);
        frmNDebetIn* w = m_list->entryWindow();
        // A fatal failure here leaves this helper and not the test that called it. In the same way
        // one inside `steps` ends just the steps, and the window is still closed below.
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_FALSE(w->isModal());
        steps(w);
        if (w->isVisible())
            WindowDriver(w).click("&Cancel");
        WindowDriver::settle();
    }
    // Becomes null by itself when the list window is destroyed, so TearDown can check it before
    // closing.
    QPointer<frmNDebet> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(NDebetWindow);

TEST_P(NDebetWindow, ANewNoteTakesTheNextNumberOfTheSeriesAndTheChecksRunInOrder)
{
    // A current debit note of the day already holds the first number.
    addInvoice({.no = "ND-260310001", .tipe = "R"});
    openList();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Debet"));
    inEntry(Qt::Key_Insert, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Nota Debet"));
        // The number is "ND-", the date as yyMMdd and a running count of three digits: 260310 is
        // 10 March 2026, and with 001 taken by the current note the next is 002.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ND-260310002"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(e.text("txtEntri10"), QStringLiteral("2-1000"));
        EXPECT_EQ(e.text("txtEntri11"), QStringLiteral("5-1200"));
        // Each step mends what the step before it broke and leaves one field wrong, so exactly one
        // message is due. The order of the steps is the order in which the save runs its checks.
        struct Step {
            std::function<void()> arrange;
            const char* message;
        } const steps[] = {
            {[&] { e.get<ui::DateBox>("dtpDate")->setDate(dCloseDate); }, "Tanggal Periode Ini Telah mengalami tutup periode ...!!!"},
            {[&] {
                 e.get<ui::DateBox>("dtpDate")->setDate(dCloseDate.addDays(1));
                 e.type("txtEntri1", "NOBODY");
                 // Moving the focus on makes the window look up the supplier code, as it would for
                 // an operator leaving the field.
                 e.focus("txtEntri8");
             },
             "Vendor tidak Di temukan...!!!"},
            {[&] {
                 e.type("txtEntri1", "V1");
                 e.focus("txtEntri8");
                 // An amount just under 1 already counts as empty, so the limit is not simply
                 // zero.
                 e.get<ui::NumericBox>("tdbJumlah")->setValue(0.99);
             },
             "Jumlah Faktur tidak boleh kosong...!!!"},
        };
        for (const Step& s : steps) {
            s.arrange();
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{s.message});
        }
        EXPECT_EQ(e.text("txtEntri7"), QStringLiteral("USD")) << "the supplier's currency";
        e.get<ui::NumericBox>("tdbJumlah")->setValue(1000);
        e.get<ui::NumericBox>("tdbKurs")->setValue(15000);
        // The quotes in the remark must reach the table unchanged; the query at the end compares
        // the stored text with them included.
        e.type("txtEntri8", "kurang kirim 'Maret'");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ND-260310003")) << "the window starts the next note";
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 0);
        e.click("&Cancel");
    });
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur='ND-260310002' and Tipe='R' and IsAPModul='1' and Posted=0 "
                    "and JlhFaktur=1000 and Rate=15000 and Currency_Id='USD' and Keterangan=? and acc_hutang='2-1000' and Order_No=''",
                    {QStringLiteral("kurang kirim 'Maret'")}),
          1);
}

// A supplier that cannot be read as its code is left is told as that failure, and the note keeps the currency
// it had: a save afterwards stores it, not the empty currency of a supplier that is not there.
TEST_P(NDebetWindow, ASupplierThatCannotBeReadLeavesTheCurrency)
{
    openList();
    inEntry(Qt::Key_Insert, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.type("txtEntri1", "V1");
        e.focus("txtEntri8");
        ASSERT_EQ(e.text("txtEntri7"), QStringLiteral("USD"));
        const quint64 failuresBefore = db::Connection::failureCount();
        // With the table renamed the read itself fails, which differs from a read that finds no
        // supplier. The name is put back before the checks, as the save further down has to work
        // again.
        exec("alter table Inv_Supplier rename to Inv_Supplier_Away");
        // Entering the supplier field and leaving it again repeats the look-up, this time against
        // the missing table.
        e.focus("txtEntri1");
        e.focus("txtEntri8");
        exec("alter table Inv_Supplier_Away rename to Inv_Supplier");
        testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Supplier"), prompter.takeTexts());
        EXPECT_EQ(e.text("txtEntri7"), QStringLiteral("USD"));
        e.get<ui::NumericBox>("tdbJumlah")->setValue(1000);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where Tipe='R' and IsAPModul='1' and Vendor_Id='V1' and Currency_Id='USD'"), 1);
}

TEST_P(NDebetWindow, AnEditOfANotePostedMeanwhileSavesNothingAndPrintsInItsOwnCurrency)
{
    addNote("ND-1", QDate(2026, 3, 10), 1000, false, "1", "IDR");
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    inEntry(Qt::Key_Return, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Nota Debet"));
        EXPECT_TRUE(e.enabled("cmdSave"));
        EXPECT_EQ(e.text("txtEntri7"), QStringLiteral("IDR")) << "the note's currency, not the supplier's";
        // Posts the note behind the open window, after it was read as unposted, so the save has to
        // notice the change from the table and not from its own fields.
        exec("update Inv_Pembelian set Posted=1 where NoFaktur='ND-1'");
        e.get<ui::NumericBox>("tdbJumlah")->setValue(2000);
        prompter.answer(true);
        e.click("cmdSave");
        const QStringList texts = prompter.takeTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[1], QStringLiteral("Nota Debet ND-1 tidak ditemukan atau telah diposting, perubahan tidak disimpan...!!!"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ND-1")) << "the number stays";
        discardTyped(dlg);  // the amount typed was not saved
    });
    EXPECT_DOUBLE_EQ(scalar("select JlhFaktur from Inv_Pembelian where NoFaktur='ND-1'").toDouble(), 1000);

    QList<documents::PrintJob> jobs;
    QStringList texts;
    // The rows arrive as a bare pointer for the call, so the job is rendered to text right here
    // and the checks work on the copies.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    m_list->tlbMenu->button(QStringLiteral("Print"))->trigger();
    WindowDriver::settle();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("NotaDebet"));
    EXPECT_EQ(jobs[0].parameter("Jumlah"), QStringLiteral("IDR 1,000.00")) << "the note's currency, the supplier's is USD";
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("ND-1"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("PT Pemasok"))) << texts[0].toStdString();
}

}  // namespace
