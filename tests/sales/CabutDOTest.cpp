/*
 * Checks that the quantity released on each held line stays in step with the release notes drawn
 * on it, first through the data classes and then through the windows. The fixture posts two sales
 * and writes three held lines; notes saved by clsCabutDO add to QtyDeliver in Inv_Titip_DO, and
 * editing or deleting a note gives its quantities back. The window tests reuse those rows and go
 * from the list to the entry window, the held goods picker, the save, the print and the delete.
 * Errors travel in the globals nErrNo and sErrMsg, so the tests clear nErrNo after a save before
 * going on.
 */
#include "ReturJualFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "WindowDriver.h"
#include "core/MenuRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "sales/ReturJualMenus.h"
#include "sales/clsCabutDO.h"
#include "sales/clsTitipDO.h"
#include "sales/frmCabutDO.h"
#include "sales/frmCabutDOIn.h"
#include "sales/frmTitipDO.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>

#include <cmath>

using testsupport::onNextModal;
using testsupport::WindowDriver;

// Held goods and release notes. Nothing in the program creates held lines: the tests write them as fixture
// rows, as the database side would.
class CabutDO : public ReturJualTest {
protected:
    void SetUp() override
    {
        ReturJualTest::SetUp();
        sales::registerReleaseNoteServices();
        Sale s1 = simple("S-1", 10, QDate(2026, 3, 2));
        addPostedSale(s1);
        Sale s2 = simple("S-2", 5, QDate(2026, 3, 5));
        // The second sale goes to another customer, so the filters by customer have a line to
        // leave out.
        s2.cust = QStringLiteral("C2");
        addPostedSale(s2);
        held("S-1", "P1", 10);
        held("S-1", "P2", 4, QVariant());  // QtyDeliver NULL
        held("S-2", "P1", 5);
    }
    // Unit, warehouse and Tipe are the same for every held line, and releaseLine repeats the unit
    // and warehouse. An empty QVariant for delivered writes NULL rather than 0.
    void held(const char* sale, const char* stock, double qty, const QVariant& delivered = 0)
    {
        exec("insert into Inv_Titip_DO (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, QtyDeliver) "
             "values (?, ?, ?, 'S', ?, 'PCS', 'W1', ?, ?)",
             {sPTID, sLOID, QString::fromLatin1(sale), QString::fromLatin1(stock), qty, delivered});
    }
    qint64 heldSeq(const char* sale, const char* stock)
    {
        // Seq_No is not among the inserted columns, so it has to be read back. The fixture holds
        // each pair of sale and stock once, which makes the answer unambiguous.
        return scalar("select Seq_No from Inv_Titip_DO where NoFaktur=? and StockId=?",
                      {QString::fromLatin1(sale), QString::fromLatin1(stock)})
            .toLongLong();
    }
    double delivered(qint64 seq) { return scalar("select isnull(QtyDeliver, 0) from Inv_Titip_DO where Seq_No=?", {seq}).toDouble(); }
    static clsCabutDO::Line releaseLine(const char* sale, qint64 seq, double qty, const char* stock = "P1")
    {
        // The stock defaults to P1, so a line on the P2 held line must name its stock as well as
        // its Seq_No.
        clsCabutDO::Line l;
        l.noFaktur = QLatin1String(sale);
        l.invSeqNo = seq;
        l.stockId = QLatin1String(stock);
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = QStringLiteral("W1");
        l.qty = qty;
        return l;
    }
    static clsCabutDO::Draft note(const QList<clsCabutDO::Line>& lines, const QString& number = QString())
    {
        // An empty number stands for a new note, and SaveNote puts the drawn number into the
        // draft. The quotes in the remark must survive the save; the list test reads them back.
        clsCabutDO::Draft d;
        d.number = number;
        d.date = QDate(2026, 3, 12);
        d.custId = QStringLiteral("C1");
        d.keterangan = QStringLiteral("ambil 'sebagian'");
        d.lines = lines;
        return d;
    }
    QString saveNote(clsCabutDO::Draft d, bool isNew = true)
    {
        // The draft is a copy, so the caller learns the number only from the return value. nErrNo
        // is cleared even after a failed save, so that one failure does not spread into the next
        // step.
        EXPECT_TRUE(clsCabutDO::SaveNote(d, isNew)) << sErrMsg.toStdString();
        nErrNo = 0;
        return d.number;
    }
    // Every held line whose QtyDeliver is not the sum of the release lines naming it.
    QStringList deliverBreaks()
    {
        QStringList out;
        // A held line without release lines sums to NULL, which isnull turns into 0, and a NULL
        // QtyDeliver reads 0 too, so an untouched line counts as in step. The comparison allows
        // 1e-9 because the quantities are doubles.
        auto rs = cnn().query(QStringLiteral("select t.Seq_No, isnull(t.QtyDeliver, 0) as q, (select isnull(sum(c.Qty), 0) "
                                             "from Inv_Cabut_DO c where c.Inv_SeqNo=t.Seq_No) as s from Inv_Titip_DO t"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (std::abs(rs->number(QStringLiteral("q")) - rs->number(QStringLiteral("s"))) > 1e-9)
                out << rs->text(QStringLiteral("Seq_No"));
        return out;
    }
};
ERP_DB_TEST_SUITE(CabutDO);

TEST_P(CabutDO, TheHeldLinesOfACustomerAndTheReportRowsFollowTheirFilters)
{
    // One line is now released in full, 10 of 10. The customer's list must still show it, while
    // the report with R_Print "2" must drop it.
    exec("update Inv_Titip_DO set QtyDeliver=10 where NoFaktur='S-1' and StockId='P1'");
    clsTitipDO t;
    t.CUST_ID = QStringLiteral("C1");
    t.OpenData();
    ASSERT_FALSE(sys().IsError());
    auto* rs = t.DataSource(0);
    QStringList got;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        got << rs->text(QStringLiteral("StockId")) + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("QtyReturn")));
    EXPECT_EQ(got, (QStringList{"P1:10", "P2:0"})) << "a line released in full is still listed; NULL reads 0";
    struct Case {
        const char* print;
        const char* by;
        QDate from, to;
        const char* c1;
        const char* c2;
        QStringList rows;  // NoFaktur:StockId
    };
    // Print "1" keeps sales within the dates: starting on 3 March drops S-1 of 2 March. Print "2"
    // ignores the dates (2020 still gives rows) and keeps lines with something left to release.
    // Another value applies no dates, so null ones do no harm. R_Print_By sets the order, "1" by
    // invoice and "2" by stock. The customers form a range, "0" to "zzz" spanning both.
    const Case cases[] = {
        {"1", "1", QDate(2026, 3, 1), QDate(2026, 3, 31), "0", "zzz", {"S-1:P1", "S-1:P2", "S-2:P1"}},
        {"1", "2", QDate(2026, 3, 1), QDate(2026, 3, 31), "0", "zzz", {"S-1:P1", "S-2:P1", "S-1:P2"}},
        {"1", "1", QDate(2026, 3, 3), QDate(2026, 3, 31), "0", "zzz", {"S-2:P1"}},
        {"2", "1", QDate(2020, 1, 1), QDate(2020, 1, 1), "0", "zzz", {"S-1:P2", "S-2:P1"}},
        {"x", "1", QDate(), QDate(), "C2", "zzz", {"S-2:P1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.print) + c.by + c.c1);
        t.R_Print = QLatin1String(c.print);
        t.R_Print_By = QLatin1String(c.by);
        t.R_Date1 = c.from;
        t.R_Date2 = c.to;
        t.R_Customer = QLatin1String(c.c1);
        t.R_Customer2 = QLatin1String(c.c2);
        // Neither field may filter: this text matches no row, so a report that used it would come
        // back empty.
        t.R_Tipe = t.R_Product = QStringLiteral("changes nothing");
        t.OpenReportData();
        ASSERT_FALSE(sys().IsError());
        QStringList rows;
        for (rs = t.DataSource(0), rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << rs->text(QStringLiteral("NoFaktur")) + QLatin1Char(':') + rs->text(QStringLiteral("StockId"));
        EXPECT_EQ(rows, c.rows);
    }
}

// QtyDeliver of every held line equals the sum of the release lines naming it, after every step.
TEST_P(CabutDO, TheReleasedQuantityOfEveryHeldLineFollowsTheReleaseLinesNamingIt)
{
    // Read once for all scenarios. The numbers stay valid because the reset between scenarios
    // updates the held lines and never recreates them.
    const qint64 a = heldSeq("S-1", "P1"), b = heldSeq("S-1", "P2");
    // The figures a and b are the QtyDeliver expected on the P1 and P2 held lines of S-1 once the
    // scenario has run.
    struct Scenario {
        const char* name;
        std::function<void()> run;
        double a, b;
    };
    const Scenario scenarios[] = {
        {"new note", [&] { saveNote(note({releaseLine("S-1", a, 2), releaseLine("S-1", b, 1, "P2")})); }, 2, 1},
        {"unchanged re-save", [&] {
             // Saving the same lines again must take the old ones back first; adding alone would
             // leave 4 and 2 instead of 2 and 1.
             const QString no = saveNote(note({releaseLine("S-1", a, 2), releaseLine("S-1", b, 1, "P2")}));
             saveNote(note({releaseLine("S-1", a, 2), releaseLine("S-1", b, 1, "P2")}, no), false);
         }, 2, 1},
        {"lines replaced", [&] {
             // The edit names another held line, so the 3 taken from P1 must go back although no
             // new line mentions P1.
             const QString no = saveNote(note({releaseLine("S-1", a, 3)}));
             saveNote(note({releaseLine("S-1", b, 1, "P2")}, no), false);
         }, 0, 1},
        {"two lines on one held line, deleted", [&] {
             // Two lines of one note add up on the same held line, 2 + 3 = 5, and the delete must
             // give back both.
             const QString no = saveNote(note({releaseLine("S-1", a, 2), releaseLine("S-1", a, 3), releaseLine("S-1", b, 1, "P2")}));
             EXPECT_DOUBLE_EQ(delivered(a), 5);
             clsCabutDO c;
             c.NoFaktur = no;
             c.DeleteData();
         }, 0, 0},
        {"over-release refused, also across notes", [&] {
             // The limit counts what other notes have taken: 8 + 2.5 = 10.5 exceeds the 10 held
             // and is refused, while 8 + 2 = 10 is just allowed. The refused attempt must add
             // nothing, or the last save would not fit.
             saveNote(note({releaseLine("S-1", a, 8)}));
             auto over = note({releaseLine("S-1", a, 2.5)});
             EXPECT_FALSE(clsCabutDO::SaveNote(over, true));
             EXPECT_EQ(sErrMsg, clsCabutDO::kOverRelease);
             nErrNo = 0;
             saveNote(note({releaseLine("S-1", a, 2)}));
         }, 10, 0},
        {"a line naming no held line", [&] {
             // No held line has this Seq_No, so the save is refused instead of storing a release
             // that no QtyDeliver reflects.
             auto d = note({releaseLine("S-1", 999999, 1)});
             EXPECT_FALSE(clsCabutDO::SaveNote(d, true));
             nErrNo = 0;
         }, 0, 0},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Notes and released quantities are reset together, since clearing only one of them would
        // break the equality before the scenario starts.
        exec("delete from Inv_Cabut_DO");
        exec("update Inv_Titip_DO set QtyDeliver=0");
        s.run();
        EXPECT_EQ(deliverBreaks(), QStringList());
        EXPECT_DOUBLE_EQ(delivered(a), s.a);
        EXPECT_DOUBLE_EQ(delivered(b), s.b);
    }
    // Numbers are drawn per day; the list shows one row per note of the month, and GetData reads it.
    exec("delete from Inv_Cabut_DO");
    exec("update Inv_Titip_DO set QtyDeliver=0");
    const QString first = saveNote(note({releaseLine("S-1", a, 1), releaseLine("S-1", b, 1, "P2")}));
    // The count is back at 001 although the scenarios drew numbers before, so it follows the notes
    // still stored. The date part is not the note's own date, which is 12 March.
    EXPECT_EQ(first, QStringLiteral("DO-260310001"));
    EXPECT_EQ(saveNote(note({releaseLine("S-1", a, 1)})), QStringLiteral("DO-260310002"));
    clsCabutDO c;
    c.Bulan = 3;
    c.Tahun = 2026;
    c.OpenData();
    ASSERT_FALSE(sys().IsError());
    ASSERT_EQ(c.DataSource(0)->RecordCount(), 2);
    // GetData copies the current row into the fields, so the list has to be placed on a row first.
    c.DataSource(0)->MoveFirst();
    c.GetData();
    EXPECT_EQ(c.NoFaktur, first);
    EXPECT_EQ(c.CUST_ID, QStringLiteral("C1"));
    EXPECT_EQ(c.Uraian, QStringLiteral("ambil 'sebagian'"));
    EXPECT_EQ(c.Tanggal, QDate(2026, 3, 12));
    c.Bulan = 4;
    c.OpenData();
    EXPECT_TRUE(c.Eof());
}

TEST_P(CabutDO, AFailureAtAnyStatementOfTheSaveOrDeleteLeavesNothingHalfWritten)
{
    const qint64 a = heldSeq("S-1", "P1"), b = heldSeq("S-1", "P2");
    // The stored note gives the edit pass something to undo: it holds 1 of P1, and the edit asks
    // for 2 of P1 and 1 of P2. P2 still has a NULL QtyDeliver here, so the release must also count
    // up from NULL.
    const QString stored = saveNote(note({releaseLine("S-1", a, 1)}));
    const QStringList tables{"Inv_Cabut_DO", "Inv_Titip_DO"};
    for (bool isNew : {false, true}) {
        // Taken anew for each pass, because the edit pass ends with a save that goes through and
        // changes both tables.
        const QStringList before = tableContents(tables);
        bool saved = false;
        // Statement n fails, one further on each round, until n lies beyond the last statement and
        // the save succeeds. The bound of 40 ends the loop if that never happens, and the check on
        // saved after it then fails.
        for (int n = 1; n < 40 && !saved; ++n) {
            // A fresh draft for each attempt, since SaveNote may already have written a number
            // into the one that failed.
            auto d = note({releaseLine("S-1", a, 2), releaseLine("S-1", b, 1, "P2")}, isNew ? QString() : stored);
            cnn().failStatement(n);
            const bool ok = clsCabutDO::SaveNote(d, isNew);
            // Disarmed at once, or the statements that compare the tables could be the ones to
            // fail.
            cnn().failStatement(0);
            nErrNo = 0;
            if (ok) {
                // Success only after n = 4 means at least four different statements were made to
                // fail.
                ASSERT_GT(n, 4);
                // The new note gets 002, right after the stored 001, so the failed attempts used
                // up no number.
                EXPECT_EQ(d.number, isNew ? QStringLiteral("DO-260310002") : stored) << "a stored note keeps its number";
                saved = true;
                break;
            }
            ASSERT_EQ(tableContents(tables), before) << (isNew ? "new" : "edit") << " note, statement " << n;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(deliverBreaks(), QStringList());
    }
    const QStringList all = tableContents(tables);
    clsCabutDO c;
    for (int n = 1; n <= 2; ++n) {
        c.NoFaktur = stored;
        // DeleteData returns nothing to check here. A failure shows as exactly one message,
        // unchanged tables and an error state that is already clear again.
        cnn().failStatement(n);
        c.DeleteData();
        cnn().failStatement(0);
        EXPECT_EQ(prompter.take().size(), 1) << "the failure is shown";
        EXPECT_EQ(tableContents(tables), all) << "statement " << n;
        EXPECT_FALSE(sys().IsError());
    }
    // NoFaktur still holds the number set in the last round; with no failure armed, the same
    // delete now goes through.
    c.DeleteData();
    // The column name is quoted because DO is an SQL keyword.
    EXPECT_EQ(count("select count(*) from Inv_Cabut_DO where \"do\"=?", {stored}), 0);
    EXPECT_EQ(deliverBreaks(), QStringList());
    EXPECT_EQ(count("select count(*) from Inv_FIFO"), 0) << "a release note moves no stock";
}

// --- windows -------------------------------------------------------------------------------------------------------

class CabutDOWindow : public CabutDO {
protected:
    void SetUp() override
    {
        CabutDO::SetUp();
        sReportPath = reporttest::reportsDir() + QLatin1Char('/');
        dServerDate = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // Menu openers place their windows in this area, so it must be known to the host before
        // openList runs.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // The printer set by a test captures that test's locals by reference, and they are gone by
        // now, so it is removed before anything else runs.
        documents::DocumentServices::setPrinter(nullptr);
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // A modal action still waiting means its dialog never opened and the checks inside it
        // never ran.
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The host lets go of the area before the main window, which owns it, is destroyed.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        CabutDO::TearDown();
    }
    frmCabutDO* openList()
    {
        // The windows must be registered before the menu item can open one. The instance is
        // fetched after settling, and the QPointer turns null by itself if the window is
        // destroyed.
        registerSalesReturnWindows();
        EXPECT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuCabutDO")));
        WindowDriver::settle();
        m_list = ui::WindowHost::instance<frmCabutDO>();
        return m_list;
    }
    QPointer<frmCabutDO> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(CabutDOWindow);

TEST_P(CabutDOWindow, AReleaseNoteThroughTheHeldGoodsPickerIsSavedAndPrinted)
{
    openList();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Cabut DO"));
    m_list->tlbMenu->button(QStringLiteral("New"))->trigger();
    WindowDriver::settle();
    frmCabutDOIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Cabut DO"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("DO-260310001"));
    EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
    e.type("txtEntri1", "C1");
    // Moving the focus away from the customer code is what looks up the name.
    e.focus("txtEntri7");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
    const qint64 a = heldSeq("S-1", "P1");
    // Written straight to the held line, with no release note behind it: 7 of 10 are gone, so 3
    // can still be released.
    exec("update Inv_Titip_DO set QtyDeliver=7 where Seq_No=?", {a});
    // Queued before the click on cmdLookUp, because that click opens the dialog modally and does
    // not return until it is closed.
    onNextModal([&](QWidget* dlg) {
        auto* p = static_cast<frmTitipDO*>(dlg);
        WindowDriver d(dlg);
        d.settle();
        ui::LineGrid* g = p->grid();
        // Row 0 is the header, so 3 rows are the P1 and P2 lines of S-1; the line of S-2 belongs
        // to C2.
        ASSERT_EQ(g->rows(), 3) << "only the customer's held lines";
        for (int r = 1; r < g->rows(); ++r)
            g->setChecked(r, frmTitipDO::cX, true);
        // 7 + 3.5 = 10.5 exceeds the 10 held, so the cell falls back to 0. The 3 typed next fills
        // the line exactly. The P2 row stays ticked without a quantity and must not reach the
        // note.
        d.typeInCell(g, 1, frmTitipDO::cQtyDeliver, "3.5");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Qty yang mau dicabut Kelebihan...!!!"});
        EXPECT_EQ(g->textMatrix(1, frmTitipDO::cQtyDeliver), QStringLiteral("0"));
        d.typeInCell(g, 1, frmTitipDO::cQtyDeliver, "3");
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    e.click("cmdLookUp");
    ASSERT_EQ(w->VsGrid->rows(), 2) << "the line without a quantity leaves no row";
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmCabutDOIn::cQty), QStringLiteral("3"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmCabutDOIn::cSeq), QString::number(a));
    e.get<QPlainTextEdit>("txtEntri7")->setPlainText(QStringLiteral("diambil sopir"));
    // An empty warehouse stops the save before the confirming question, so the refusal is the only
    // text shown.
    w->VsGrid->setTextMatrix(1, frmCabutDOIn::cGudang, QString());
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Gudang tidak boleh kosong...!!!"});
    w->VsGrid->setTextMatrix(1, frmCabutDOIn::cGudang, QStringLiteral("W1"));
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("DO-260310002")) << "ready for the next note";
    // 7 + 3 = 10: the save adds to the stored quantity. Recomputing it from the release lines
    // would give 3.
    EXPECT_DOUBLE_EQ(delivered(a), 10);
    EXPECT_EQ(count("select count(*) from Inv_Cabut_DO where \"do\"='DO-260310001' and Cust_Id='C1' and Qty=3 "
                    "and Keterangan='diambil sopir' and NoFaktur='S-1' and Tipe='S' and Inv_SeqNo=?", {a}), 1);
    e.click("&Cancel");
    WindowDriver::settle();
    // The list shows the note; its print carries the company and the remark.
    ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
    QString text;
    QList<documents::PrintJob> jobs;
    // The job is rendered inside the callback, while its rows are at hand, and only the text is
    // kept for the checks.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    m_list->tlbMenu->button(QStringLiteral("Print"))->trigger();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("CabutDO"));
    for (const QString& f : {QStringLiteral("DO-260310001"), QStringLiteral("diambil sopir"), QStringLiteral("Produk P1"), sReportCompany})
        EXPECT_TRUE(text.contains(f)) << "missing \"" << f.toStdString() << "\" in\n" << text.toStdString();
    // Deleting the note gives the quantity back; one dated on the close date is refused.
    dCloseDate = QDate(2026, 3, 12);
    // The note is dated 12 March, the same as the close date, so the close date itself counts as
    // closed. Moving it back to 31 January opens the period again.
    m_list->tlbMenu->button(QStringLiteral("Delete"))->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});
    dCloseDate = QDate(2026, 1, 31);
    prompter.answer(true);
    m_list->tlbMenu->button(QStringLiteral("Delete"))->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This 'DO-260310001' Invoice ?"});
    // 10 - 3 = 7: the delete takes off only the note's own quantity and leaves the 7 written by
    // hand.
    EXPECT_DOUBLE_EQ(delivered(a), 7);
}

// Delete asks and removes a line; Insert adds none.
TEST_P(CabutDOWindow, DeleteAndInsertOnTheLines)
{
    openList();
    m_list->tlbMenu->button(QStringLiteral("New"))->trigger();
    WindowDriver::settle();
    frmCabutDOIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    // The shared cases run on the product and warehouse columns, with the expected effect of each
    // key passed in.
    testsupport::runLineKeyCases(prompter, w->VsGrid, frmCabutDOIn::cProduk, frmCabutDOIn::cGudang,
                                 testsupport::lineKeyCases(testsupport::DeleteKey::AsksAndRemoves, testsupport::InsertKey::DoesNothing));
    // Only the entry window is closed here; the list is still open and TearDown closes it.
    w->close();
}
