// The payable validation windows driven offscreen: an invoice against a debit note entered through the pickers
// and saved posted with its journal, the foreign-exchange invoices, which loaded validations may be saved and
// approved, the list's delete guards, approval, the access code before posting, the print and the drill-down.
#include "APFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "WindowDriver.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/PostingCode.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/PayAPSave.h"
#include "payables/PayablesMenus.h"
#include "payables/clsPayAP.h"
#include "payables/frmPayAP.h"
#include "payables/frmPayAPIn.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <optional>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using VA = frmPayAPIn;

namespace {

// The one key behind both sides of the posting check: SetUp hands it to PostingCode as the key
// source, and the posting test derives its expected codes from it. Two different keys would make
// the right code look wrong.
const QString kPostingKey = QStringLiteral("kunci validasi hutang");

// Fixture for all the window tests. It puts two known documents of V1 and the link accounts into
// the database, then builds a main window with an MDI area for the list window. Tests queue their
// answers in the prompter before an action and read back afterwards what was asked, so a message
// nobody expected shows up as a difference.
class PayAPWindow : public APTest {
protected:
    void SetUp() override
    {
        // The base comes first: the queries and inserts below need what it sets up.
        APTest::SetUp();
        // A skip ends SetUp here, but GoogleTest still runs TearDown, so TearDown has to cope with
        // a main window, area and list that were not created.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        // The account codes the journal checks look for: 2-1000 is the payable side and 7-1200 the
        // other costs.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("2-1000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("BIAYALAIN"))] = QStringLiteral("7-1200");
        // Inserted only where missing, so a currency that is already there does not lead to a
        // second row.
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        // V1 in IDR: the invoice AP-1 (1,000 + 110, the supplier's number "INV-S") and the debit note ND-1
        // (500 + 55, booked at rate 2: 1,000 + 110 at home).
        addInvoice({.no = "AP-1", .posted = true});
        addInvoice({.no = "ND-1", .dpp = 500, .ppn = 55, .posted = true, .tipe = "R", .rate = 2});
        // Without a key source there is no day's code to compare with; TearDown takes it away
        // again so that it does not reach other tests.
        PostingCode::setKeySource([] { return kPostingKey; });
        frmPayAP::registerPrints();
        m_main = std::make_unique<QMainWindow>();
        // The area is a child of the main window, which deletes it. WindowHost gets the area
        // before any test opens the list.
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        PostingCode::setKeySource({});
        // The print test's callback captures its local lists by reference, so it must not outlive
        // that test. The same holds for the opener removed next, which captures a local map and
        // counter.
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        // The list may be closed already, as the delete test does itself, or be null where a test
        // opens none.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // An action left waiting means that a picker a test prepared for did not open. The check
        // needs a QApplication, which a skipped run lacks.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            EXPECT_FALSE(testsupport::modalActionsPending());
        }
        // The host lets go of the area before the main window destroys it, so it is not left with
        // a dangling pointer.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        APTest::TearDown();
    }

    // Ticks the rows of the next picker whose cells hold one of `numbers`, then saves it.
    void pick(const QStringList& numbers)
    {
        // Only registers the action, so pick has to be called before the click that opens the
        // picker. An ASSERT that fails in here leaves this lambda, not the test.
        onNextModal([this, numbers](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            auto* grid = dlg->findChild<ui::LineGrid*>();
            ASSERT_TRUE(grid);
            // Row 0 is the heading. The number is looked for in each column, so the helper does
            // not depend on where a picker shows it; the tick goes into column 0.
            for (int r = 1; r < grid->rows(); ++r)
                for (int c = 0; c < grid->cols(); ++c)
                    if (numbers.contains(grid->textMatrix(r, c)))
                        grid->setChecked(r, 0, true);
            // The answer is queued before the click, because the question comes up while the click
            // is being handled. Taking the texts here empties the list, so the test's next check
            // sees its own messages alone.
            prompter.answer(true);
            d.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        });
    }
    // Gives each line below the heading as seven cells joined by bars: number, type, invoice, the
    // two amounts, remark and home amount. An invoice line reads "1|B|AP-1|1000|110|INV-S|" and
    // the blank entry line at the end "||||||".
    static QStringList lineTexts(const frmPayAPIn& w)
    {
        QStringList out;
        for (int r = 1; r < w.VsGrid->rows(); ++r) {
            QStringList cells;
            for (int c : {VA::cNo, VA::cTipe, VA::cFaktur, VA::cDPP, VA::cPPN, VA::cKet, VA::cHomeDpp})
                cells << w.VsGrid->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // A validation of V1 in IDR dated `date` with one line of AP-1; approved by `approver` when not empty.
    void header(const QString& payNo, const QDate& date, bool posted, const QString& approver, double amount = 100,
                const QString& vendor = QStringLiteral("V1"))
    {
        // Written straight into the tables, past the save and its checks, so a test can have
        // states such as approved or dated in a locked period. No journal is made. An empty
        // approver is stored as null.
        exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Posted, Keterangan, "
             "Operator, Approve_By) values (?, ?, ?, ?, ?, 'IDR', 1, ?, 'bayar', 'SAVER', ?)",
             {sPTID, sLOID, payNo, date, vendor, posted ? 1 : 0, approver.isEmpty() ? QVariant() : QVariant(approver)});
        // The line is one of AP-1 whatever the vendor. At rate 1 the home amount equals the
        // amount, and with no tax the net is simply `amount`; passing 0 gives a validation with a
        // net of zero.
        exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Keterangan, Amount, PPN, TotalDPP_IDR, "
             "TotalPPN_IDR) values (?, ?, ?, 'AP-1', 'B', '', ?, 0, ?, 0)",
             {sPTID, sLOID, payNo, amount, amount});
    }
    // A cash note of the finance side paying `amount` under voucher `payNo`.
    void addCashNote(const QString& nota, const QString& payNo, double amount)
    {
        exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'K')", {sPTID, sLOID, nota, QDate(2026, 3, 10)});
        // The Voucher column ties the note to the validation, and this is what makes it count as
        // paid.
        exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, 1, ?, ?, 0)",
             {sPTID, sLOID, nota, payNo, amount});
    }
    // "posted|approver", or "gone".
    QString state(const QString& payNo)
    {
        // Read from the database and not from a window, so it shows what was really stored. A null
        // approver reads as empty: unposted and not approved is "0|", posted and approved by BOSS
        // is "1|BOSS".
        auto rs = cnn().query(QStringLiteral("select Posted, Approve_By from Inv_Validasi_Hutang where PayNo=?"), {payNo});
        if (rs->Eof())
            return QStringLiteral("gone");
        return QStringLiteral("%1|%2").arg(rs->number(QStringLiteral("Posted")), 0, 'f', 0).arg(rs->text(QStringLiteral("Approve_By")));
    }
    // Moves the data class's list to the row of `payNo`.
    static void onRow(clsPayAP* data, const QString& payNo)
    {
        // Moves the cursor that the windows share with the data class: an entry window opened next
        // loads this row, and the list's buttons act on it. The ASSERT ends only this helper, so a
        // caller goes on after a number that was not found.
        db::Recordset* rs = data->DataSource(0);
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("PayNo")) != payNo;)
            rs->MoveNext();
        ASSERT_FALSE(rs->Eof()) << payNo.toStdString();
    }
    frmPayAP* openList(const QDate& from = QDate(2026, 3, 1))
    {
        // The period is set after the window is shown and settled, and OpenData then reads with
        // it. By default it covers March 2026, which includes the working day of the tests; an
        // earlier start is passed for older rows.
        m_list = ui::WindowHost::instance<frmPayAP>();
        m_list->ShowMe();
        WindowDriver::settle();
        m_list->dataClass()->Periode1 = from;
        m_list->dataClass()->Periode2 = QDate(2026, 3, 31);
        m_list->dataClass()->OpenData();
        return m_list;
    }
    void key(int k)
    {
        // The key goes to the grid, so the grid needs the focus first. Settling lets a window
        // opened or closed by the key finish before the test looks at it.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }

    // A QPointer turns null by itself once the window is deleted, which is what lets TearDown test
    // it.
    QPointer<frmPayAP> m_list;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(PayAPWindow);

TEST_P(PayAPWindow, AnInvoiceAgainstADebitNoteIsSavedPostedWithTheJournalOfTheDifference)
{
    clsPayAP data;
    frmPayAPIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Data Validasi Hutang"));
    // The number is built from the day and a counter: 10 March 2026 gives 260310, followed by 001
    // for the day's first validation.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("VH-260310001"));
    EXPECT_FALSE(e.visible("tdbKurs"));
    EXPECT_FALSE(e.enabled("cmdApprove"));
    EXPECT_TRUE(e.enabled("cboUang"));

    // An invoice wants the supplier first, even without a currency.
    e.get<QComboBox>("cboUang")->setCurrentIndex(0);
    e.click("cmdInvoice");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Supplier Harus Diisi...!!!"});
    // The lookup runs when the field loses the focus. It turns the typed "v1" into the stored code
    // and fills in the name, so the focus has to move before the checks.
    e.type("txtEntri1", "v1");
    e.focus("txtEntri8");
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("V1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
    e.click("cmdInvoice");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Mata Uang Validasi Harus Diisi...!!!"});
    e.get<QComboBox>("cboUang")->setCurrentText(QStringLiteral("IDR"));

    // The action is registered first, then the button opens the picker it acts on.
    pick({"AP-1"});
    e.click("cmdInvoice");
    pick({"ND-1"});
    e.click("cmdCredit");
    // The debit note enters with its signs turned, 500 + 55 becoming -500 and -55, so the total is
    // 1,110 - 555 = 555. The last entry is the blank line kept for typing.
    ASSERT_EQ(lineTexts(w), (QStringList{"1|B|AP-1|1000|110|INV-S|", "2|R|ND-1|-500|-55||", "||||||"}));
    e.show();
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 555);
    // With lines present the currency is fixed, since their amounts are in it.
    EXPECT_FALSE(e.enabled("cboUang"));

    // The invoice cut down to the note; a positive amount typed into the note's line turns negative.
    e.typeInCell(w.VsGrid, 1, VA::cDPP, "500");
    e.typeInCell(w.VsGrid, 1, VA::cPPN, "55");
    e.typeInCell(w.VsGrid, 2, VA::cDPP, "500");
    EXPECT_EQ(w.VsGrid->textMatrix(2, VA::cDPP), QStringLiteral("-500"));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 0);

    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(state("VH-260310001"), QStringLiteral("1|"));
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail where PayNo='VH-260310001' and Tipe='B' and InvoiceNo='AP-1' "
                    "and Keterangan='INV-S' and Amount=500 and PPN=55 and TotalDPP_IDR=500 and TotalPPN_IDR=55"),
              1);
    // The home amounts follow the note's own rate of 2: -500 becomes -1,000 and -55 becomes -110,
    // while the invoice at rate 1 keeps 500 and 55. Hence a difference at home although the net is
    // 0.
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail where PayNo='VH-260310001' and Tipe='R' and InvoiceNo='ND-1' "
                    "and Amount=-500 and PPN=-55 and TotalDPP_IDR=-1000 and TotalPPN_IDR=-110"),
              1);
    // 555 at home against 1,110: the other costs debited, the payable credited.
    auto j = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA='VH-260310001' order by GLDEBET desc"));
    ASSERT_EQ(j->RecordCount(), 2);
    EXPECT_EQ(j->text(QStringLiteral("GLNOACC")), QStringLiteral("7-1200"));
    EXPECT_DOUBLE_EQ(j->number(QStringLiteral("GLDEBET")), 555);
    j->MoveNext();
    EXPECT_EQ(j->text(QStringLiteral("GLNOACC")), QStringLiteral("2-1000"));
    EXPECT_DOUBLE_EQ(j->number(QStringLiteral("GLKREDIT")), 555);
    // The window is ready for the next validation.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("VH-260310002"));
    EXPECT_EQ(e.text("txtEntri1"), QString());
    EXPECT_EQ(w.VsGrid->rows(), 1);
    EXPECT_TRUE(e.enabled("cboUang"));

    // What is left open of AP-1 is refused beyond it; nothing is written.
    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    // Fills the shared pick list directly instead of going through the picker, which allows an
    // amount the test chooses. Of the 1,000 on AP-1, 500 was validated above, so 500.01 is one
    // cent too much.
    PickedDocs = {PickedDoc{"AP-1", "INV-S", 500.01, 0, 0}};
    w.AddPicked("B");
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{" Sisa AP : 'AP-1'  adalah 500.00...!!!"});
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang"), 1);
    discardTyped(&w);
}

// Delete asks and removes a line while no cell is edited; Insert adds none.
TEST_P(PayAPWindow, DeleteAndInsertOnTheLines)
{
    // The cases themselves are shared with other validation windows. This call supplies the
    // window, its data class, the invoice line type and the way to drop what was typed.
    testsupport::runValidationLineKeyCases<frmPayAPIn, clsPayAP>(prompter, QStringLiteral("B"), [this](QWidget* w) { discardTyped(w); });
}

TEST_P(PayAPWindow, TheForeignExchangeButtonReplacesTheLinesWithTheDifferenceInvoices)
{
    // Two USD invoices of V1 that carry only a home-currency difference (150, and 250 less an adjustment of 10),
    // one of V2.
    addInvoice({.no = "FX-1", .dpp = 0, .ppn = 0, .posted = true, .cur = "USD", .grnDppIdr = 150.0});
    addInvoice({.no = "FX-2", .dpp = 0, .ppn = 0, .posted = true, .cur = "USD", .invAdj = 10.0, .grnDppIdr = 250.0});
    addInvoice({.no = "FX-9", .dpp = 0, .ppn = 0, .posted = true, .vendor = "V2", .cur = "USD", .grnDppIdr = 90.0});
    clsPayAP data;
    frmPayAPIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    // An ordinary line is put in first, so that it can be seen whether the button leaves the lines
    // or replaces them.
    PickedDocs = {PickedDoc{"AP-1", "INV-S", 10, 1, 0}};
    w.AddPicked("B");
    const QStringList picked = lineTexts(w);

    // In the home currency the button has nothing to do.
    e.click("cdmInvFX");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Tombol ini hanya dipergunakan untuk mata uang asing...!!!"});
    EXPECT_EQ(lineTexts(w), picked);
    // No such invoice of V2 up to the day before FX-9: the lines stay.
    e.type("txtEntri1", "V2");
    e.focus("txtEntri8");
    e.get<QComboBox>("cboUang")->setCurrentText(QStringLiteral("USD"));
    PickedDocs = {PickedDoc{"AP-1", "INV-S", 10, 1, 0}};
    w.AddPicked("B");
    // The validation date bounds the invoices offered, so with an earlier date FX-9 does not count
    // yet and the button finds nothing.
    e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 3, 4));
    e.click("cdmInvFX");
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(lineTexts(w).first(), picked.first());

    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    e.get<ui::DateBox>("dtpDate")->setDate(QDate(2026, 3, 10));
    PickedDocs = {PickedDoc{"AP-1", "INV-S", 10, 1, 0}};
    w.AddPicked("B");
    e.click("cdmInvFX");
    EXPECT_TRUE(prompter.empty());
    // The line of AP-1 is gone: the button replaces and does not append. The amounts in USD are 0
    // and the difference stands in the home column alone, 150 and 250 - 10 = 240, so the total
    // stays 0 as well.
    EXPECT_EQ(lineTexts(w), (QStringList{"1|B|FX-1|0|0|Nota|150", "2|B|FX-2|0|0|Nota|240", "||||||"}));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 0);

    // Saved posted, with the journal of the difference: the payable debited.
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(state("VH-260310001"), QStringLiteral("1|"));
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang where PayNo='VH-260310001' and Currency_Id='USD'"), 1);
    auto j = cnn().query(QStringLiteral("select GLNOACC, GLDEBET from v_GLJURNAL where GLNOTA='VH-260310001' and GLDEBET<>0"));
    ASSERT_EQ(j->RecordCount(), 1);
    EXPECT_EQ(j->text(QStringLiteral("GLNOACC")), QStringLiteral("2-1000"));
    // Both differences in one debit: 150 + 240 = 390.
    EXPECT_DOUBLE_EQ(j->number(QStringLiteral("GLDEBET")), 390);
    // Validated once, they are offered no more.
    e.type("txtEntri1", "V1");
    e.focus("txtEntri8");
    e.get<QComboBox>("cboUang")->setCurrentText(QStringLiteral("USD"));
    e.click("cdmInvFX");
    // Two rows are the heading and one blank line, so neither FX-1 nor FX-2 was offered again.
    EXPECT_EQ(w.VsGrid->rows(), 2);
    EXPECT_EQ(w.VsGrid->textMatrix(1, VA::cFaktur), QString());
    discardTyped(&w);
}

// One loaded validation for each state that decides about saving. Posted, approved and locked ones
// are refused; a posted one may still be saved when its net is 0, as VH-ZERO shows.
TEST_P(PayAPWindow, ALoadedValidationIsSavedOnlyWhileItsStateAllows)
{
    header("VH-OPEN", QDate(2026, 3, 10), false, "");
    header("VH-ZERO", QDate(2026, 3, 10), true, "", 0);
    header("VH-POSTED", QDate(2026, 3, 10), true, "");
    header("VH-APPR", QDate(2026, 3, 10), false, "BOSS");
    header("VH-LOCKED", QDate(2026, 2, 20), false, "");
    // Locks everything up to 28 February, which catches VH-LOCKED of the 20th and leaves the March
    // ones open.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 28)});
    // INV_CLOSE is missing from this list on purpose of the VH-LOCKED case: holding it would open
    // the locked period, as the last part of the test shows.
    rights({{"INV_VALIDASI_AP", "111111"}});
    const struct {
        const char* number;
        bool saveEnabled;
    } cases[] = {{"VH-OPEN", true}, {"VH-ZERO", true}, {"VH-POSTED", false}, {"VH-APPR", false}, {"VH-LOCKED", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        clsPayAP data;
        // Starts in February so that the locked validation is among the rows read.
        data.Periode1 = QDate(2026, 2, 1);
        data.Periode2 = QDate(2026, 3, 31);
        data.OpenData();
        // Has to come before ShowMe, which loads the validation the cursor stands on.
        onRow(&data, QString::fromLatin1(c.number));
        frmPayAPIn w;
        w.ShowMe(&data, false);
        WindowDriver e(&w);
        e.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Data Validasi Hutang"));
        EXPECT_EQ(e.text("txtEntri0"), QString::fromLatin1(c.number));
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
        EXPECT_EQ(e.enabled("cmdSave"), c.saveEnabled);
        // Approve stays available in all five states, including those where saving is not.
        EXPECT_TRUE(e.enabled("cmdApprove"));
        EXPECT_EQ(w.VsGrid->textMatrix(1, VA::cFaktur), QStringLiteral("AP-1"));
        w.reject();
        WindowDriver::settle();
    }
    // The right of INV_CLOSE opens the locked one.
    rights({{"INV_VALIDASI_AP", "111111"}, {"INV_CLOSE", "111111"}});
    clsPayAP data;
    data.Periode1 = QDate(2026, 2, 1);
    data.Periode2 = QDate(2026, 3, 31);
    data.OpenData();
    onRow(&data, QStringLiteral("VH-LOCKED"));
    frmPayAPIn w;
    w.ShowMe(&data, false);
    WindowDriver e(&w);
    e.show();
    EXPECT_TRUE(e.enabled("cmdSave"));
    w.reject();
}

TEST_P(PayAPWindow, ApproveInTheEntryWindowApprovesTheShownValidationOnlyWhenNothingIsUnsaved)
{
    header("VH-1", QDate(2026, 3, 10), false, "");
    header("VH-2", QDate(2026, 3, 10), false, "");
    // The name that ends up in Approve_By when the approval goes through.
    sys().userid = QStringLiteral("MGR");
    // `answer` is empty where no question is expected, so nothing is queued that a later question
    // could take. `closes` tells whether the window shuts itself, and `after` is the state of
    // VH-1.
    struct Case {
        const char* name;
        const char* approvalRights;
        bool editRemark;
        std::optional<bool> answer;
        QStringList messages;
        bool closes;
        // The cases share one validation and run in order. The first three leave it at "0|", so
        // the approval that changes it comes last.
        const char* after;
    } const cases[] = {
        {"an unsaved remark", "111111", true, {}, {"Simpan dulu perubahan data ini sebelum di-approve...!!!"}, false, "0|"},
        {"without the right", "011111", false, {}, {"Anda tidak berhak menyetujui validasi hutang ini...!!!"}, true, "0|"},
        {"No", "111111", false, false, {"Apakah anda yakin untuk menyetujui transaksi ini...?"}, true, "0|"},
        {"Yes", "111111", false, true, {"Apakah anda yakin untuk menyetujui transaksi ini...?"}, true, "0|MGR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_VALIDASI_AP", "111111"}, {"INV_VALIDASI_AP_APPR", QString::fromLatin1(c.approvalRights)}});
        clsPayAP data;
        // A single day is enough, since both validations are dated on it.
        data.Periode1 = data.Periode2 = QDate(2026, 3, 10);
        data.OpenData();
        onRow(&data, QStringLiteral("VH-1"));
        frmPayAPIn w;
        w.ShowMe(&data, false);
        WindowDriver e(&w);
        e.show();
        if (c.editRemark)
            e.type("txtEntri8", "lain");
        // The list moved on meanwhile: the window still approves the validation it shows.
        onRow(&data, QStringLiteral("VH-2"));
        if (c.answer)
            prompter.answer(*c.answer);
        e.click("cmdApprove");
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        // Only the unsaved remark keeps the window open, so that it can still be saved; a missing
        // right, No and Yes all close it.
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(c.after));
        // VH-2 is the list's current row by now, so an approval that followed the list would show
        // here.
        EXPECT_EQ(state("VH-2"), QStringLiteral("0|"));
        // A window with typed text has to be discarded, while an untouched one can simply be
        // rejected.
        if (c.editRemark)
            discardTyped(&w);  // the remark typed is not saved
        else
            w.reject();
        WindowDriver::settle();
    }
}

TEST_P(PayAPWindow, TheListApprovesAndWithdrawsWithTheApprovalRights)
{
    header("VH-1", QDate(2026, 3, 10), false, "");
    sys().userid = QStringLiteral("MGR");
    // Each case starts from the state the one before left: refused, approved, withdrawal refused,
    // withdrawn. The order of the rows therefore matters. The first flag of the rights allows
    // approving and the second withdrawing; "100000" and "010000" show that each suffices for its
    // own button.
    struct Case {
        const char* name;
        const char* button;
        const char* rights;
        std::optional<bool> answer;
        QStringList messages;
        const char* after;
    } const cases[] = {
        {"approve without right 0", "Approve", "011111", {}, {"Anda tidak berhak menyetujui validasi hutang ini...!!!"}, "0|"},
        {"approved", "Approve", "100000", true, {"Apakah anda yakin untuk menyetujui transaksi ini...?"}, "0|MGR"},
        {"withdraw without right 1", "Un Approv", "101111", {}, {"Anda tidak berhak membatalkan approve validasi hutang ini...!!!"}, "0|MGR"},
        {"withdrawn", "Un Approv", "010000", true, {"Apakah anda yakin untuk menbatalin approve transaksi ini...?"}, "0|"},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_VALIDASI_AP", "111111"}, {"INV_VALIDASI_AP_APPR", QString::fromLatin1(c.rights)}});
        if (c.answer)
            prompter.answer(*c.answer);
        WindowDriver(m_list).click(QString::fromLatin1(c.button));
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(c.after));
    }
}

TEST_P(PayAPWindow, PostingAsksTheDaysCodeAndActsOnTheCurrentValidationAlone)
{
    // VH-1 is ready to be posted, VH-2 is an equal bystander that must not change, VH-3 lacks the
    // approval, and VH-4 is posted and paid by the cash note.
    header("VH-1", QDate(2026, 3, 10), false, "BOSS");
    header("VH-2", QDate(2026, 3, 10), false, "BOSS");
    header("VH-3", QDate(2026, 3, 10), false, "");
    header("VH-4", QDate(2026, 3, 10), true, "BOSS");
    addCashNote("KK-1", "VH-4", 100);
    openList();
    // The code depends on the key and the day, so the one made for 9 March fails on the 10th
    // although the key is the same.
    const QString code = PostingCode::forDay(kPostingKey, QDate(2026, 3, 10));
    struct Case {
        const char* name;
        const char* row;
        const char* button;
        QString entry;
        QStringList messages;  // after the code's question
        QStringList states;    // VH-1 .. VH-4 after
    };
    // The cases build on each other: VH-1 is posted by the fourth, refused as posted by the fifth
    // and unposted by the last. Refusals over the validation's state come with the right code, as
    // the code is asked for first. A null entry stands for cancelling and brings no message.
    const Case cases[] = {
        {"cancelled", "VH-1", "Posting", QString(), {}, {"0|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"a wrong code", "VH-1", "Posting", QStringLiteral("AAAAAAAA"), {"Pass salah, proses dibatalkan...!!!"}, {"0|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"yesterday's code", "VH-1", "Posting", PostingCode::forDay(kPostingKey, QDate(2026, 3, 9)), {"Pass salah, proses dibatalkan...!!!"}, {"0|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"the day's code", "VH-1", "Posting", code, {}, {"1|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"posted already", "VH-1", "Posting", code, {"Validasi VH-1 sudah diposting...!!!"}, {"1|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"not approved", "VH-3", "Posting", code, {"Validasi VH-3 belum di-approve, tidak dapat diposting...!!!"},
         {"1|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"paid by a cash note", "VH-4", "Un Post", code, {"Validasi VH-4 telah dibayar, tidak dapat di-unposting...!!!"},
         {"1|BOSS", "0|BOSS", "0|", "1|BOSS"}},
        {"unposted", "VH-1", "Un Post", code, {}, {"0|BOSS", "0|BOSS", "0|", "1|BOSS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onRow(m_list->dataClass(), QString::fromLatin1(c.row));
        prompter.answerText(c.entry);
        WindowDriver(m_list).click(QString::fromLatin1(c.button));
        // The first entry is the question for the code, with the window title before the bar;
        // whatever follows is a message about the outcome. The ASSERT guards the access to entry
        // 0.
        const auto asked = prompter.take();
        ASSERT_GE(asked.size(), 1);
        // The button's first letter picks the title: "Posting" begins with P, "Un Post" does not.
        EXPECT_EQ(asked[0].text, QString::fromLatin1(*c.button == 'P' ? "Posting" : "Un Posting") + "|Pass : ");
        QStringList said;
        for (int i = 1; i < asked.size(); ++i)
            said << asked[i].text;
        EXPECT_EQ(said, c.messages);
        QStringList states;
        // All four are read after each case, so a posting that touched a row other than the
        // current one is noticed.
        for (const char* no : {"VH-1", "VH-2", "VH-3", "VH-4"})
            states << state(QString::fromLatin1(no));
        EXPECT_EQ(states, c.states);
        // The code dialog must be gone after each outcome, cancelling and a wrong code included.
        EXPECT_EQ(m_list->postDialog(), nullptr);
    }
    // Without the post right nothing is asked.
    rights({{"INV_VALIDASI_AP", "111110"}});
    WindowDriver(m_list).click("Posting");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
}

TEST_P(PayAPWindow, DeleteGuardsAndADeleteTakesTheJournalAlong)
{
    // The two flags and the date set up the obstacle. Where a guard refuses, no question follows
    // and `answer` stays empty; only the last two cases get as far as the question.
    struct Case {
        const char* name;
        QDate date;
        bool posted, paid;
        QStringList messages;
        std::optional<bool> answer;
        bool deleted;
    };
    const Case cases[] = {
        {"dated on the close date", QDate(2026, 1, 31), false, false, {"Transaksi Periode ini Telah ditutup...!!!"}, {}, false},
        {"posted", QDate(2026, 3, 10), true, false, {"Transaksi ini telah mengalami posting data...!!!"}, {}, false},
        {"paid by a cash note", QDate(2026, 3, 10), false, true, {"Data telah diambil di ZAF, data tidak data dirubah lagi...!!!"}, {}, false},
        {"No", QDate(2026, 3, 10), false, false, {"Delete This 'VH-260310001' PaymentNo ?"}, false, false},
        {"Yes", QDate(2026, 3, 10), false, false, {"Delete This 'VH-260310001' PaymentNo ?"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines go before their headers. With everything cleared, each pass gets the number
        // VH-260310001 again, which the expected questions rely on.
        for (const char* t : {"Inv_Validasi_Hutang_Detail", "Inv_Validasi_Hutang", "Fin_CashNoteLine", "Fin_CashNote", "v_GLJURNAL", "v_GLNOTA"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
        // Saved posted at a net of 0 with its journal, then unposted: the journal stays until the delete.
        payables::PayableValidation v{QString(), QDate(2026, 3, 10), QStringLiteral("V1"), QStringLiteral("IDR"), QString(), 1,
                                      {{"B", "AP-1", "", 500, 55}, {"R", "ND-1", "", -500, -55}}};
        ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        // No condition is needed, as this is the only validation. The date and the posted flag are
        // changed after the save, so the save's own rules do not get in the way.
        exec("update Inv_Validasi_Hutang set Posted=?, PayDate=?", {c.posted ? 1 : 0, c.date});
        if (c.paid)
            addCashNote("KK-1", v.number, 555);
        // From 1 January, so that the validation moved to 31 January is listed too.
        openList(QDate(2026, 1, 1));
        ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
        if (c.answer)
            prompter.answer(*c.answer);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(state(v.number) == QLatin1String("gone"), c.deleted);
        // Either all of it goes or nothing: two lines, one journal header and two journal entries
        // stay after a refusal or a No, and none after a Yes.
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail"), c.deleted ? 0 : 2);
        EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {v.number}), c.deleted ? 0 : 1);
        EXPECT_EQ(count("select count(*) from v_GLJURNAL where GLNOTA=?", {v.number}), c.deleted ? 0 : 2);
        // Closed within the pass, so the next one opens the list anew on its own data.
        m_list->closeWindow();
        WindowDriver::settle();
    }
}

TEST_P(PayAPWindow, ThePrintShowsTheCompanyTheOperatorAndTheLines)
{
    payables::PayableValidation v{QString(), QDate(2026, 3, 10), QStringLiteral("V1"), QStringLiteral("IDR"), QString(), 1,
                                  {{"B", "AP-1", "lunas sebagian", 400, 44}}};
    ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Company and user are set after the save, so the print must take them at the moment of
    // printing.
    sReportCompany = QStringLiteral("PT Contoh Dagang");
    sys().userid = QStringLiteral("KASIR2");
    QStringList texts;
    QList<documents::PrintJob> jobs;
    // Stands in for the printer: keeps the job and renders it at once while the rows are at hand,
    // so the finished page can be searched for text.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    // Without the print right nothing is printed.
    rights({{"INV_VALIDASI_AP", "111101"}});
    openList();
    WindowDriver(m_list).click("Print");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk mencetak data ini...!!!"});
    EXPECT_TRUE(jobs.isEmpty());

    rights({{"INV_VALIDASI_AP", "111111"}});
    WindowDriver(m_list).click("Print");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Validasi_AP"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Nota Validasi Hutang"));
    EXPECT_EQ(jobs[0].number, v.number);
    EXPECT_EQ(jobs[0].parameter(QStringLiteral("PT")), QStringLiteral("PT Contoh Dagang"));
    EXPECT_EQ(jobs[0].parameter(QStringLiteral("DiBuat")), QStringLiteral("KASIR2"));
    // 444.00 is the one amount looked for: 400 + 44 of the single line.
    for (const QString& shown : {QStringLiteral("PT Contoh Dagang"), QStringLiteral("KASIR2"), v.number, QStringLiteral("AP-1"),
                                 QStringLiteral("PT Pemasok"), QStringLiteral("444.00")})
        EXPECT_TRUE(texts[0].contains(shown)) << shown.toStdString() << "\n" << texts[0].toStdString();
    // The net of 444 is not 0, so the save left the validation unposted, and printing does not
    // change that.
    EXPECT_EQ(state(v.number), QStringLiteral("0|"));
}

TEST_P(PayAPWindow, EditFromTheListOpensBesideItAndASaveClosesTheWindowAndReadsTheListAgain)
{
    // Two lines of the same invoice, told apart by their remarks, 544 in all.
    payables::PayableValidation v{QString(), QDate(2026, 3, 10), QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("awal"), 1,
                                  {{"B", "AP-1", "satu", 400, 44}, {"B", "AP-1", "dua", 100, 0}}};
    ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    openList();
    key(Qt::Key_Return);
    frmPayAPIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    // Not modal, so the list remains usable beside the entry window.
    EXPECT_FALSE(w->isModal());
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Validasi Hutang"));
    EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("awal"));
    ASSERT_EQ(w->VsGrid->rows(), 3);
    EXPECT_EQ(w->VsGrid->textMatrix(1, VA::cKet), QStringLiteral("satu"));
    EXPECT_EQ(w->VsGrid->textMatrix(2, VA::cKet), QStringLiteral("dua"));
    // The second line goes; the remark changes.
    w->VsGrid->setFocus();
    // The Delete key acts on the selected line, here the one with "dua".
    w->VsGrid->select(2, VA::cFaktur);
    prompter.answer(true);
    e.key(Qt::Key_Delete);
    e.type("txtEntri8", "akhir");
    prompter.answer(true);
    e.click("cmdSave");
    // Nothing was taken in between, so both questions appear here in the order they were asked.
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Delete This Detail Transaction...?", "Simpan perubahan data ini... ?"}));
    WindowDriver::settle();
    // Saving an edited validation closes the window, whereas a new one leaves it open and empty
    // for the next. It is only hidden here, so it can still be asked.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail where PayNo=?", {v.number}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang where PayNo=? and Keterangan='akhir'", {v.number}), 1);
    // The list shows the new net.
    db::Recordset* rs = m_list->dataClass()->DataSource(0);
    rs->MoveFirst();
    // 544 less the deleted 100. The value comes from the list's own rows, so the list must have
    // been read again.
    EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("Jumlah")), 444);
}

TEST_P(PayAPWindow, TheMenuListsTodaysValidationsAndF6ShowsTheCashNotesOfTheCurrentOne)
{
    // One validation of the day before and one of another supplier: the first must be left out of
    // the list, the second must not.
    header("VH-0", QDate(2026, 3, 9), false, "");
    header("VH-1", QDate(2026, 3, 10), false, "");
    header("VH-2", QDate(2026, 3, 10), false, "", 100, "V2");
    // The menu entry has to be registered before it can be run by name.
    registerPayablesWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuBayarHutang")));
    WindowDriver::settle();
    m_list = ui::WindowHost::instance<frmPayAP>();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Validasi Hutang"));
    // Today's, of every supplier, newest number first.
    QStringList listed;
    db::Recordset* rs = m_list->dataClass()->DataSource(0);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        listed << rs->text(QStringLiteral("PayNo"));
    EXPECT_EQ(listed, (QStringList{"VH-2", "VH-1"}));
    // The loop ended behind the last row; F6 takes the current one, so the cursor goes back to
    // VH-2.
    rs->MoveFirst();

    // The key is enabled only once an opener is registered under the name, and it is looked up
    // anew each time.
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    QVariantMap opened;
    int opens = 0;
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        opened = args;
        ++opens;
    });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    key(Qt::Key_F6);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(opened.value(QStringLiteral("mode")).toString(), QStringLiteral("V_AP"));
    EXPECT_EQ(opened.value(QStringLiteral("code")).toString(), QStringLiteral("VH-2"));
    // An empty list: nothing.
    m_list->dataClass()->Periode1 = m_list->dataClass()->Periode2 = QDate(2025, 1, 1);
    m_list->dataClass()->OpenData();
    key(Qt::Key_F6);
    EXPECT_EQ(opens, 1);
}

}  // namespace
