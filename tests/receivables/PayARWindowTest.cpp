// The receivable validation windows driven offscreen: an entry of one invoice against one credit note through
// the pickers, the line rules, the list's delete guards, print, and the access code before posting.
#include "PayARFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "WindowDriver.h"
#include "core/PostingCode.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"
#include "receivables/frmPayAR.h"
#include "receivables/frmPayARIn.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using PA = frmPayARIn;

namespace {

// Drives the entry window frmPayARIn and the list frmPayAR with typed text, clicks and keys, and
// checks the grid, the messages and the database rows. Entry windows are built directly on a
// clsPayAR, while the list opens through WindowHost in an MDI area that the fixture provides.
// Prompts and modal pickers appear during a click, so their answers must be prepared before it;
// takeTexts then returns what was asked. This constant replaces the posting key, which lets the
// tests compute the day's code themselves.
const QString kTestKey = QStringLiteral("kunci validasi uji");

class PayARWindow : public PayARTest {
protected:
    void SetUp() override
    {
        PayARTest::SetUp();
        // Widgets need a QApplication; under a plain QCoreApplication the test is skipped before
        // any window is made.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        // The source stays in force for the whole program, so TearDown has to remove it again.
        PostingCode::setKeySource([] { return kTestKey; });
        frmPayAR::registerPrints();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // WindowHost must know the area before a test opens the list, which openList requests
        // through it.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    // GoogleTest also calls this after a SetUp that skipped, so m_list and m_main can both be null
    // here.
    void TearDown() override
    {
        PostingCode::setKeySource({});
        // The print test installs a callback that refers to its own local variables. They are gone
        // by now, so the callback must not stay installed.
        documents::DocumentServices::setPrinter(nullptr);
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // The area is a child of m_main and is destroyed with it on the next line, so the host
        // must let go of the pointer first.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        PayARTest::TearDown();
    }
    // Ticks the rows of the picker's grid whose number is one of `numbers`, then saves.
    void pick(const QStringList& numbers)
    {
        // Only registers the action; it runs once the following click has opened the dialog, so
        // pick must come before that click. By then pick has returned, which is why the numbers
        // are captured by value.
        onNextModal([this, numbers](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            auto* grid = dlg->findChild<ui::LineGrid*>();
            ASSERT_TRUE(grid);
            // Row 0 holds the headings. Every column is searched, so the helper works for the
            // invoice and the credit note picker without knowing where the number stands; the tick
            // goes into column 0.
            for (int r = 1; r < grid->rows(); ++r)
                for (int c = 0; c < grid->cols(); ++c)
                    if (numbers.contains(grid->textMatrix(r, c)))
                        grid->setChecked(r, 0, true);
            // The question comes up inside the click on Save, so its answer has to be waiting
            // already.
            prompter.answer(true);
            d.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        });
    }
    // One text per row below the headings: line number, kind, document, tax base and VAT. The
    // empty entry row under the lines therefore reads "||||", and tests that list the whole grid
    // must expect it.
    QStringList lineTexts(const frmPayARIn& w)
    {
        QStringList out;
        for (int r = 1; r < w.VsGrid->rows(); ++r)
            out << QStringList{w.VsGrid->textMatrix(r, PA::cNo), w.VsGrid->textMatrix(r, PA::cTipe), w.VsGrid->textMatrix(r, PA::cFaktur),
                               w.VsGrid->textMatrix(r, PA::cDPP), w.VsGrid->textMatrix(r, PA::cPPN)}
                       .join('|');
        return out;
    }
    // ShowMe comes first, and then the period is replaced and the data read again, so the list
    // covers the test's dates whatever period the window started with. The window is kept in
    // m_list for key() and TearDown.
    frmPayAR* openList(const QDate& from = QDate(2026, 3, 1))
    {
        m_list = ui::WindowHost::instance<frmPayAR>();
        m_list->ShowMe();
        WindowDriver::settle();
        m_list->dataClass()->Periode1 = from;
        m_list->dataClass()->Periode2 = QDate(2026, 3, 31);
        m_list->dataClass()->OpenData();
        return m_list;
    }
    void key(int k)
    {
        // The key goes to the grid, so the grid needs the focus for the list to treat Delete as
        // meant for the current row.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }

    // A QPointer turns null when the window is destroyed, so TearDown can test it after a test has
    // closed the list.
    QPointer<frmPayAR> m_list;
    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main as its central widget; never deleted through this pointer.
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(PayARWindow);

// Runs one entry from the empty window to the stored rows: the customer, both pickers, the
// correction of the amounts to a net of 0, then the save.
TEST_P(PayARWindow, AnInvoiceAgainstACreditNoteIsSavedPosted)
{
    addDocuments();
    clsPayAR data;
    frmPayARIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Data Validasi Piutang"));
    // The number is shown before anything is saved: 260310 for the date and 001 because no
    // validation of that day exists yet.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("VP-260310001"));
    EXPECT_FALSE(e.visible("tdbKurs"));
    EXPECT_TRUE(e.enabled("cdmDP"));

    // An invoice wants the customer first.
    e.click("cmdInvoice");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Customer Harus Diisi...!!!"});
    e.type("txtEntri1", "c1");
    // Leaving the customer field starts the lookup, which turns "c1" into the stored code C1 and
    // fills in the name.
    e.focus("txtEntri8");
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Satu"));

    pick({"INV1"});
    e.click("cmdInvoice");
    pick({"NK1"});
    e.click("cmdCredit");
    // The credit note was picked with 500 + 55 but enters its line as negative, so the total is
    // 1110 - 555 = 555.
    ASSERT_EQ(lineTexts(w), (QStringList{"1|S|INV1|1000|110", "2|R|NK1|-500|-55", "||||"}));
    e.show();
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 555);
    // With lines present the currency is fixed; it opens again below, once the save has emptied
    // the grid.
    EXPECT_FALSE(e.enabled("cboUang"));

    // Cut the invoice down to the note: a positive amount typed into the note's line turns negative.
    e.typeInCell(w.VsGrid, 1, PA::cDPP, "500");
    e.typeInCell(w.VsGrid, 1, PA::cPPN, "55");
    // Typed without a sign on a line of kind R. The window makes it -55, so the total is 500 + 55
    // - 500 - 55 = 0; kept as +55 it would be 110.
    e.typeInCell(w.VsGrid, 2, PA::cPPN, "55");
    EXPECT_EQ(w.VsGrid->textMatrix(2, PA::cPPN), QStringLiteral("-55"));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 0);
    // Neither the line number nor the document number is typed into.
    // Which cells open: never the line or document number; the kind of a line, and of the row below the
    // last line; nothing further down.
    const struct {
        int row, col;
        bool opens;
    } cells[] = {{1, PA::cNo, false}, {1, PA::cFaktur, false}, {1, PA::cTipe, true}, {1, PA::cKet, true},
                 {3, PA::cTipe, true}, {3, PA::cDPP, false}, {4, PA::cTipe, false}};
    // Rows 1 and 2 are lines and row 3 is the entry row. The added row 4 gives the loop a row
    // further down, and it is removed again before the save.
    w.VsGrid->addRow();
    for (const auto& c : cells) {
        bool refused = false;
        // Emitting the signal asks the window's rule directly, without opening an editor. The
        // handler answers through the pointer, and a flag left false means the cell may be edited.
        emit w.VsGrid->beforeEdit(c.row, c.col, &refused);
        EXPECT_EQ(!refused, c.opens) << c.row << "," << c.col;
    }
    w.VsGrid->removeRow(4);

    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // Posted is 1 although nobody posted the validation, because the lines net to 0.
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo='VP-260310001' and Posted=1 and Cust_Id='C1'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail where PayNo='VP-260310001' and InvoiceNo='INV1' "
                    "and Amount=500 and PPN=55 and TotalDPP_IDR=500 and TotalPPN_IDR=55"),
              1);
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail where PayNo='VP-260310001' and InvoiceNo='NK1' "
                    "and Amount=-500 and PPN=-55 and TotalDPP_IDR=-500"),
              1);
    // The window is ready for the next validation.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("VP-260310002"));
    EXPECT_EQ(e.text("txtEntri1"), QString());
    // Only the heading row is left: without a customer there is not even an entry row.
    EXPECT_EQ(w.VsGrid->rows(), 1);
    EXPECT_TRUE(e.enabled("cboUang"));
    w.reject();
}

// Each refused save leaves the entry as it is, so one window goes through the refusals in turn. A
// single message is expected each time, even when more than one rule is broken.
TEST_P(PayARWindow, TheChecksRefuseInOrderAndAChangedCustomerEmptiesTheLines)
{
    addDocuments();
    clsPayAR data;
    frmPayARIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    e.type("txtEntri1", "C1");
    e.focus("txtEntri8");
    pick({"INV2"});
    e.click("cmdInvoice");
    // The picked line carries the full 1000 + 110 although VX has settled 400 + 44, so the excess
    // only shows when saving.
    ASSERT_EQ(lineTexts(w).first(), QStringLiteral("1|S|INV2|1000|110"));
    e.show();
    // Picked whole, settled in part elsewhere: refused with what is open.
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{" Sisa DPP AR : 'INV2'  adalah 600.00...!!!"});
    // A date in the closed period comes first.
    e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 1, 31));
    // The line on INV2 still exceeds its rest here, but only the closed period is reported, which
    // proves that the date is tested before the documents.
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Tanggal Periode Ini Telah mengalami tutup periode ...!!!"});
    e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 3, 10));
    // Leaving the customer unchanged keeps the lines; another customer empties them.
    e.focus("txtEntri1");
    e.focus("txtEntri8");
    // Three rows are the headings, the INV2 line and the entry row.
    EXPECT_EQ(w.VsGrid->rows(), 3);
    e.type("txtEntri1", "C2");
    e.focus("txtEntri8");
    EXPECT_EQ(lineTexts(w), QStringList{"||||"});
    e.type("txtEntri1", "NOBODY");
    e.focus("txtEntri8");
    EXPECT_EQ(e.text("txtEntri2"), QString());
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Customer tidak Di temukan...!!!"});
    // The pattern covers the numbers the window gives out and leaves out the fixture's VX.
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo like 'VP-%'"), 0);
    discardTyped(&w);
}

TEST_P(PayARWindow, DeletingALineKeepsTheOthersNumbers)
{
    addDocuments();
    clsPayAR data;
    frmPayARIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    // The pickers hand over their choice in the shared PickedDocs. Filling it directly and calling
    // AddPicked tests the line handling without a dialog; AddPicked must empty the list, or the
    // next pick would bring these documents again.
    PickedDocs = {PickedDoc{"INV1", QString(), 1000, 110, 0}, PickedDoc{"INV3", QString(), 1000, 0, 0}, PickedDoc{"INV6", QString(), 0.3, 0, 0}};
    w.AddPicked("S");
    EXPECT_TRUE(PickedDocs.isEmpty());
    ASSERT_EQ(lineTexts(w), (QStringList{"1|S|INV1|1000|110", "2|S|INV3|1000|0", "3|S|INV6|0.3|0", "||||"}));
    w.VsGrid->setFocus();
    // The empty row below the lines: Delete does nothing, nothing is asked.
    w.VsGrid->select(4, PA::cFaktur);
    e.key(Qt::Key_Delete);
    EXPECT_TRUE(prompter.empty());
    w.VsGrid->select(2, PA::cFaktur);
    prompter.answer(true);
    e.key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
    // The numbers 1 and 3 remain: the gap is kept and the last line is not renumbered.
    EXPECT_EQ(lineTexts(w), (QStringList{"1|S|INV1|1000|110", "3|S|INV6|0.3|0", "||||"}));
    // 1110 + 0.3, after the 1000 of INV3 has gone.
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 1110.3);
    discardTyped(&w);
}

// Delete asks and removes a line while no cell is edited; Insert adds none.
TEST_P(PayARWindow, DeleteAndInsertOnTheLines)
{
    // The key cases are a template over the window and its data class. This test supplies the two
    // types, the line kind S and the way to discard what was typed.
    testsupport::runValidationLineKeyCases<frmPayARIn, clsPayAR>(prompter, QStringLiteral("S"), [this](QWidget* w) { discardTyped(w); });
}

TEST_P(PayARWindow, AnEditedValidationOpensAsItsStateAllows)
{
    addDocuments();
    receivables::ValidationDraft open = draft({{"S", "INV1", "", 100, 0}});
    ASSERT_EQ(receivables::saveValidation(open, true), DocumentSave::Result::Saved);
    // 100 - 100 = 0, so this validation is posted by its own save and yet must remain editable,
    // unlike the one posted below with a net of 0.3.
    receivables::ValidationDraft zero = draft({{"S", "INV1", "", 100, 0}, {"R", "NK1", "", -100, 0}});
    ASSERT_EQ(receivables::saveValidation(zero, true), DocumentSave::Result::Saved);
    receivables::ValidationDraft posted = draft({{"S", "INV6", "", 0.3, 0}});
    ASSERT_EQ(receivables::saveValidation(posted, true), DocumentSave::Result::Saved);
    exec("update Inv_Validasi_Piutang set Posted=1 where PayNo=?", {posted.number});
    const struct {
        QString number;
        bool saveEnabled;
    } cases[] = {{open.number, true}, {zero.number, true}, {posted.number, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        clsPayAR data;
        // The period of one day holds the three validations saved here and leaves out the
        // fixture's VX, which is dated earlier.
        data.Periode1 = data.Periode2 = QDate(2026, 3, 10);
        data.OpenData();
        // The edit window opens the current row of the data class, so the wanted number has to be
        // current before ShowMe. If it were not found, the check of txtEntri0 below would fail.
        while (!data.Eof() && data.DataSource(0)->text("PayNo") != c.number)
            data.NextRec();
        frmPayARIn w;
        w.ShowMe(&data, false);
        WindowDriver e(&w);
        e.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Data Validasi Piutang"));
        EXPECT_EQ(e.text("txtEntri0"), c.number);
        EXPECT_EQ(e.enabled("cmdSave"), c.saveEnabled);
        EXPECT_EQ(w.VsGrid->textMatrix(1, PA::cFaktur), c.number == posted.number ? QStringLiteral("INV6") : QStringLiteral("INV1"));
        w.reject();
        WindowDriver::settle();
    }
}

TEST_P(PayARWindow, DeleteGuards)
{
    // The flags and the lock date describe the state to build, the messages what the Delete key
    // must bring up. An empty lockedTo means no lock row is written.
    struct Case {
        const char* name;
        QDate date;
        bool posted, takenOver;
        const char* lockedTo;
        QStringList messages;
        bool answer, deleted;
    };
    // The dates mark the edge of the closed period: 31 January, the close date itself, is refused,
    // while 1 February is the first day that can be deleted.
    const Case cases[] = {
        {"dated on the close date", QDate(2026, 1, 31), false, false, "", {"Transaksi Periode ini Telah ditutup...!!!"}, false, false},
        {"posted", QDate(2026, 3, 10), true, false, "", {"Transaksi ini telah mengalami posting data...!!!"}, false, false},
        {"locked", QDate(2026, 3, 10), false, false, "2026-03-10", {"Data telah dilock oleh supervisor...!!!"}, false, false},
        {"taken over", QDate(2026, 3, 10), false, true, "", {"Data telah diambil di ZAF, data tidak data dirubah lagi...!!!"}, false, false},
        {"No to the question", QDate(2026, 3, 10), false, false, "", {"Delete This 'V-1' PaymentNo ?"}, false, false},
        {"Yes", QDate(2026, 2, 1), false, false, "", {"Delete This 'V-1' PaymentNo ?"}, true, true},
    };
    rights({{"INV_VALIDASI_AR", "111111"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that V-1 is the single row of the list and Delete
        // can only hit it. This also allows the update of PayDate below to do without a condition.
        exec("delete from Inv_Validasi_Piutang_Detail");
        exec("delete from Inv_Validasi_Piutang");
        exec("delete from Fin_CashNoteLine");
        exec("delete from Fin_CashNote");
        exec("delete from inv_Lock");
        // A date in the last argument makes the row a posted one, an empty date leaves it open.
        addValidation("V-1", "INV1", 10, 1, c.posted ? c.date : QDate());
        exec("update Inv_Validasi_Piutang set PayDate=?", {c.date});
        if (c.takenOver)
            addCashNote("KM-1", c.date, "V-1", 11);
        if (*c.lockedTo)
            exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate::fromString(c.lockedTo, Qt::ISODate)});
        // Starts in January, because the cases dated 31 January and 1 February would not be listed
        // with the default start of 1 March.
        openList(QDate(2026, 1, 1));
        ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
        // An answer is prepared only where the question is reached; the guarded cases stop at a
        // message before it.
        if (c.answer || c.messages.value(0).startsWith("Delete"))
            prompter.answer(c.answer);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang"), c.deleted ? 0 : 1);
        // The lines must share the fate of the header: both go after Yes, both stay after a
        // refusal or No.
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail"), c.deleted ? 0 : 1);
        m_list->closeWindow();
        WindowDriver::settle();
    }
}

TEST_P(PayARWindow, PostingAsksTheDaysCodeBeforeTheDialog)
{
    addValidation("V-1", "INV1", 10, 1);
    exec("update Inv_Validasi_Piutang set PayDate='2026-03-10'");
    openList();
    // Valid for 10 March 2026, the working day of these tests; the code of 9 March serves as the
    // expired one.
    const QString code = PostingCode::forDay(kTestKey, QDate(2026, 3, 10));
    struct Case {
        const char* name;
        const char* button;
        QString entry;
        bool dialog;
        bool toldWrong;  // "Pass salah, proses dibatalkan...!!!" after the question
    };
    const Case cases[] = {
        {"cancelled", "Posting", QString(), false, false},
        {"wrong", "Posting", QStringLiteral("AAAAAAAA"), false, true},
        {"yesterday's", "Posting", PostingCode::forDay(kTestKey, QDate(2026, 3, 9)), false, true},
        {"the day's", "Posting", code, true, false},
        {"the day's for unposting", "Un Post", code, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.answerText(c.entry);
        WindowDriver(m_list).click(QString::fromLatin1(c.button));
        const auto asked = prompter.take();
        // Cancelling ends silently after the input, so a second entry appears only for a wrong
        // code.
        ASSERT_EQ(asked.size(), c.toldWrong ? 2 : 1);
        if (c.toldWrong) {
            EXPECT_EQ(asked[1].text, QStringLiteral("Pass salah, proses dibatalkan...!!!"));
        }
        EXPECT_EQ(asked[0].kind, QStringLiteral("Input masked"));
        // The first letter tells the buttons apart: "Posting" asks under that title, "Un Post"
        // under "Un Posting".
        EXPECT_EQ(asked[0].text, QString::fromLatin1(*c.button == 'P' ? "Posting" : "Un Posting") + "|Pass : ");
        EXPECT_FALSE(asked[0].text.contains(kTestKey));
        frmPost* dlg = m_list->postDialog();
        // The dialog pointer is null as long as none was made, so it is tested before isShowing.
        EXPECT_EQ(dlg && dlg->isShowing(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(dlg->Faktur1(), QStringLiteral("V-1"));
            // Closed again, so that the next case does not find the dialog of this one still
            // showing.
            dlg->reject();
            WindowDriver::settle();
        }
    }
    // Without the post right nothing is asked.
    rights({{"INV_VALIDASI_AR", "111110"}});
    WindowDriver(m_list).click("Posting");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
}

TEST_P(PayARWindow, ThePrintShowsTheValidationsLines)
{
    addDocuments();
    receivables::ValidationDraft d = draft({{"S", "INV1", "lunas sebagian", 400, 44}, {"R", "NK1", "", -100, -11}});
    ASSERT_EQ(receivables::saveValidation(d, true), DocumentSave::Result::Saved);
    // With VX removed, the validation just saved is the only row of the list and so the one that
    // Print takes.
    exec("delete from Inv_Validasi_Piutang_Detail where PayNo='VX'");
    exec("delete from Inv_Validasi_Piutang where PayNo='VX'");
    QStringList texts;
    QList<documents::PrintJob> jobs;
    // Takes the place of the real printer and keeps the job. The rows are rendered to text inside
    // the callback, so nothing depends on the record set after the call returns.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    openList();
    WindowDriver(m_list).click("Print");
    // Must stop the test on failure, since jobs[0] and texts[0] are read next.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Validasi"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Nota Validasi"));
    // The company, the operator who made it and the validation's remark, as the payable validation prints them.
    const QList<QPair<QString, QString>> params = {
        {"PT", sReportCompany}, {"DIBUAT", oSystem->userid}, {"Keterangan", d.remark}};
    // Comparing the lists also fixes the order of the parameters, not just their names and values.
    EXPECT_EQ(jobs[0].parameters, params);
    for (const char* shown : {"VP-260310001", "INV1", "NK1", "lunas sebagian"})
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[0].toStdString();
}

}  // namespace
