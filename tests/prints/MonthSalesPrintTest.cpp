// A month of the sales, receivable and payable-note documents, each saved through the save its entry window
// uses and printed as its list window prints it (the same print call, the same parameters): the quotation, the
// sales order with its proforma, the delivery note, the receivable invoice in both layouts of both years, its
// receipts and tax invoices (in rupiah and in dollars), the bonded-zone and down-payment invoices, the sales
// return, the credit and debit notes with their tax returns, the one-amount notes, both validations and both
// hand-over receipts. Every page is read as its reader would (reporttest::renderPages: amounts formatted, no
// unset date, no empty brackets, no values run together, every name, number and date the rows hold on the
// page, every total the sum of the figures above it) and shows its partner, number, date and amounts.
#include "DbTest.h"
#include "JobRender.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "payables/PayAPSave.h"
#include "payables/PayablesMenus.h"
#include "payables/clsAP.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "payables/frmNDebet.h"
#include "payables/frmPayAP.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "receivables/ARPrints.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "receivables/PayARSave.h"
#include "receivables/ReceivablesMenus.h"
#include "receivables/clsAR.h"
#include "receivables/clsAR_Edar.h"
#include "receivables/clsTT_Cust.h"
#include "receivables/frmAR_Edar.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNK.h"
#include "receivables/frmPayAR.h"
#include "receivables/frmTT_Cust.h"
#include "sales/JualPrints.h"
#include "sales/JualSave.h"
#include "sales/clsJual.h"
#include "stock/AdjustEntryData.h"
#include "stock/clsAdjust.h"
#include "sales/OrderJualDraft.h"
#include "sales/OrderJualMenus.h"
#include "sales/QuotationDraft.h"
#include "sales/QuotationMenus.h"
#include "sales/ReturJualMenus.h"
#include "sales/clsReturJual.h"
#include "sales/frmReturJual.h"

#include "QStringPrinters.h"

#include <QAction>
#include <QMainWindow>
#include <QRegularExpression>
#include <QMdiArea>

#include <functional>

// A namespace of its own: the test programs are built as one unit with the other print tests.
namespace month_sales_prints {

using testsupport::WindowDriver;

// The working day of the test: SetUp makes it today's date and the drafts below are dated on it,
// except the stock adjustment, which is five days earlier, and the invoice on kOld. Pages show it
// as 10-03-2026, or as 10 Maret 2026 on receipts and tax invoices, so changing it means changing
// the expected texts too.
const QDate kDay(2026, 3, 10);
// A date before 2025, because the invoice layout follows the year: INV-0002, dated here, is
// expected on Faktur and Faktur2, while the invoices of kDay are expected on Faktur_2025 and
// Faktur2_2025.
const QDate kOld(2024, 12, 20);
using P = QList<QPair<QString, QString>>;

// Fixture that replaces the real printer with a recorder. SetUp fills the globals, accounts and
// partners the saves and prints read, then routes each print through a callback that keeps the
// job, its row count and the rendered text. The test runs one print at a time and compares these
// three lists with what it expects.
class MonthSalesPrints : public testsupport::DbTest {
protected:
    // The order matters: the base fixture comes first because the inserts need its database, the
    // accounts and partners stand before any document is saved, and the recorder and the main
    // window are in place before a list window is opened.
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
        // Both limits lie before kOld, the earliest document date used here, so no document of the
        // test falls into a closed or locked period. An older document would need these moved back
        // as well.
        dCloseDate = dLockDate = QDate(2024, 11, 30);
        // The company's identity is held in globals that the prints read, not in rows. Several
        // values come back in the expected texts: the company name on the tax returns and
        // validations, and the signer's name and position on the receipts.
        sPTName = QStringLiteral("PT Contoh Dagang");
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        sLoAlamat = QStringLiteral("Jl. Niaga 1\r\nJakarta");
        sLoNPWP = QStringLiteral("01.234.567.8-901.000");
        sLoNPPKP = QStringLiteral("01.234.567.8-901.001");
        dLoTglPKP = QDate(2010, 5, 4);
        sLoTelp = QStringLiteral("021-5550001");
        sLoKotaAlias = QStringLiteral("Jakarta");
        sPegNama = QStringLiteral("Andi Wijaya");
        sPegJab = QStringLiteral("Direktur");
        // The linked accounts are global and outlive a test, so they are emptied before being
        // filled here and emptied again in TearDown.
        LinkAccounts::clear();
        // Each key is looked up and set only when indexOf finds it, since a negative index must
        // not reach aLinkAcc. The drafts below read these numbers back through
        // LinkAccounts::account, so PIUTANG gives 1130 on the receivable side and HUTANG gives
        // 2110 on the payable side.
        for (const auto& [key, acc] : {std::pair{"PENJUALAN", "4100"}, std::pair{"PIUTANG", "1130"}, std::pair{"DISCJUAL", "4200"},
                                       std::pair{"PPNKELUARAN", "2120"}, std::pair{"DPJUAL", "2130"}, std::pair{"RETURJUAL", "4300"},
                                       std::pair{"HUTANG", "2110"}, std::pair{"PPNMASUKAN", "1140"}, std::pair{"RETURBELI", "5200"},
                                       std::pair{"DISCBELI", "5300"}, std::pair{"PERSEDIAAN", "1150"}, std::pair{"SELISIHKURS", "7100"},
                                       std::pair{"HPP", "5100"}})
            if (const int i = LinkAccounts::indexOf(QString::fromLatin1(key)); i >= 0)
                aLinkAcc[i] = QString::fromLatin1(acc);
        // The thirteen accounts linked above must exist as rows too, along with 6100, which has no
        // link key and is named directly as the cost account of the payable invoice.
        for (const char* acc : {"4100", "1130", "4200", "2120", "2130", "4300", "2110", "1140", "5200", "5300", "1150", "7100", "5100", "6100"})
            exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values (?, ?, 1)",
                 {QString::fromLatin1(acc), QStringLiteral("Akun ") + QString::fromLatin1(acc)});
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah'), ('USD', 'Dollar')");
        exec("insert into Inv_UOM (UOM_Id, UOM_Desc) values ('PCS', 'Pieces')");
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'G1', 'Gudang Pusat')", {sPTID, sLOID});
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Pompa Air', 'PCS', 0, 0)");
        // C1 is the customer of the sales and receivable documents. The partner row alone does not
        // make it a customer: the link of kind C below does that, as the link of kind S does for
        // the supplier S1.
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City, Terms) values ('C1', 'PT Pelanggan Setia', 'Jl. Sudirman 2', 'Bandung', 30)");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        // The tax name differs from the partner's name by its last word, Pajak. The tax invoice
        // cases look for the longer name, so they fail if a page takes the name from Inv_BP in
        // place of Inv_BP_Tax.
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat, FTglKukuh) values "
             "('C1', '02.345.678.9-012.000', '02.345.678.9-012.001', 'PT Pelanggan Setia Pajak', 'Jl. Pajak 9 Bandung', ?)",
             {QDate(2015, 1, 1)});
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City, Terms) values ('S1', 'PT Pemasok Jaya', 'Jl. Industri 5', 'Bekasi', 30)");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("S1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        // For S1 the tax name equals the partner name, so the tax return of the debit note cannot
        // tell which of the two tables its name came from.
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat, FTglKukuh) values "
             "('S1', '03.456.789.0-123.000', '03.456.789.0-123.001', 'PT Pemasok Jaya', 'Jl. Industri 5 Bekasi', ?)",
             {QDate(2015, 1, 1)});
        // Adjustments are linked to 5100, the same account stockIn writes into its draft.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ADJUST"))] = QStringLiteral("5100");
        registerOrderJualWindows();
        registerQuotationWindows();
        registerSalesReturnWindows();
        registerReceivablesWindows();
        registerPayablesWindows();
        // Stands in for the printer. Each call appends once to m_rowCounts, m_jobs and m_texts, so
        // the same index in all three belongs to the same print. The text is rendered inside the
        // call, while the caller's recordset is still open; the recordsets of printRows and
        // statement are gone once those lambdas return.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            // -1 marks a print that came without a recordset or with a closed one, which keeps it
            // apart from an open recordset holding no rows.
            m_rowCounts << (rows && rows->isOpen() ? rows->RecordCount() : -1);
            m_jobs << job;
            m_texts << testsupport::pagesText(testsupport::renderJob(job, rows));
        });
        // Nothing goes to a printer: every print is a preview, so no print mark or posting follows from it.
        documents::DocumentServices::setPrintedAnswer([](const documents::PrintJob&) { return false; });
        // The list windows need an MDI area to open in. The area is a child of the main window,
        // which therefore owns and deletes it; WindowHost merely gets the pointer, and TearDown
        // has to take it back before the main window goes.
        m_main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        m_main->resize(1280, 800);
        ui::WindowHost::setMdiArea(area);
        WindowDriver(m_main.get()).show();
    }
    // Undoes SetUp in an order that leaves no dangling pointer: callbacks first, then the list
    // windows, then the host's pointer to the MDI area, and the main window that owns this area
    // last.
    void TearDown() override
    {
        // The recorder captures this fixture, so it must be removed before the fixture dies; a
        // later print would otherwise write into destroyed lists.
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        // A window printed from more than once is in the list more than once, and one may already
        // be deleted. QPointer turns null when its widget is destroyed, so the test for null skips
        // those.
        for (QWidget* w : m_opened)
            if (w)
                w->close();
        // Pending events of the closing windows are handled while the MDI area and the main window
        // still exist.
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        LinkAccounts::clear();
        DbTest::TearDown();
    }
    // Runs one statement with bound values and reports the SQL with the database's error text. A
    // fatal assertion leaves just the function it stands in, so a failed insert marks the test as
    // failed but the caller goes on to its next line.
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QLatin1String(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }

    // The list window W shown, standing on its only row; then the print action `action` triggered.
    template <class W>
    void printFromList(const char* action)
    {
        // The window comes from WindowHost by its class, the way the program gets it, and ShowMe
        // is called on each print, so a document saved since the last print of the same window can
        // be listed.
        W* list = ui::WindowHost::instance<W>();
        list->ShowMe();
        WindowDriver::settle();
        // Noted before the action is looked up, so that TearDown also closes the window when the
        // assertion below ends this function early.
        m_opened << list;
        // Actions are found by object name, so renaming one in a window breaks the cases that pass
        // the old name. A missing action stops here, before a null pointer is triggered.
        QAction* a = list->template findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        a->trigger();
        WindowDriver::settle();
    }

    // The jobs as the printing code passed them on; the test compares the template name of the
    // first with the case's.
    QList<documents::PrintJob> m_jobs;
    // Rows per print, or -1 without an open recordset.
    QList<int> m_rowCounts;
    // The text of all pages of a print in one string, in which the expected names, dates and
    // amounts are searched.
    QStringList m_texts;
    // Owns the MDI area and, through it, the windows placed there.
    std::unique_ptr<QMainWindow> m_main;
    // The list windows opened by printFromList, to be closed in TearDown. They are not owned here.
    QList<QPointer<QWidget>> m_opened;
};

// --- the month's documents, each saved as its entry window saves it --------------------------------------

QString quotation()
{
    // The line amount is given, not worked out by the draft: 4 x 2,500,000 = 10,000,000. Both the
    // price and the amount are expected on the quotation, so the three values have to change
    // together.
    QuotationDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 4;
    l.harga = 2500000;
    l.amount = 10000000;
    QuotationDraft d;
    d.date = kDay;
    d.customerId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.pctPPN = 11;
    d.keterangan = QStringLiteral("harga franco Jakarta");
    d.lines = {l};
    // The draft goes in without a number and the one it carries after the save is returned; the
    // caller prints by it. A failed save is recorded as a failure but does not stop this function.
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// 4 pumps at 2,500,000, VAT 11 %; its proforma number and date as the proforma window stores them.
QString salesOrder()
{
    OrderJualDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 4;
    l.harga = 2500000;
    l.amount = 10000000;
    OrderJualDraft d;
    // The due date equals the order date and no terms are set, which agrees with the text ANTAR[
    // Terms : 0 ] that the test passes as the VIA parameter.
    d.date = d.dueDate = kDay;
    d.customerId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.viaStatus = QStringLiteral("ANTAR");
    d.pctPPN = 11;
    d.custRefNo = QStringLiteral("PO-778");
    d.lines = {l};
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The draft has no part in these two columns here, so they are written straight to the order
    // after the save, found by its new number. Without them the proforma pages could not show
    // PI-0001.
    EXPECT_TRUE(oCnn->execute(QStringLiteral("update Inv_Order_Penjualan set PINo='PI-0001', PIDate=? where Order_No=?"), {kDay, d.number}));
    return d.number;
}

// A posting run over one document of the year, as the posting dialog runs it.
template <class Documents>
void post(const QString& number, const QString& kind = QString())
{
    // Works for any document class that postRange accepts. Whether the class has a member Tipe is
    // settled at compile time, so a class without one still compiles and ignores the kind. An
    // empty kind leaves Tipe as the class sets it, as in the calls for clsJual and clsAP.
    Documents d;
    if constexpr (requires { d.Tipe; })
        if (!kind.isEmpty())
            d.Tipe = kind;
    // The same number is given as the first and the last of the range, which narrows the run to
    // one document. The dates run from the start of 2024 to the end of 2026 so that both kOld and
    // kDay are covered; a document dated outside them would not be reached.
    const costing::PostResult r = documents::postRange(d, true, {QDate(2024, 1, 1), QDate(2026, 12, 31), number, number});
    EXPECT_EQ(r.kind(), costing::PostResult::Kind::Completed) << number.toStdString() << " " << sErrMsg.toStdString();
}

// 5 pumps at 1,250,000 brought into G1 as batch B-1 by a posted adjustment; its number.
QString stockIn()
{
    // Fields are reached by column index, with setNumber for the figures. The amount is entered as
    // a value of its own: 5 x 1,250,000 = 6,250,000.
    adjust::Line l;
    l[adjust::cProduk] = QStringLiteral("P1");
    l.setNumber(adjust::cQty, 5);
    l.setNumber(adjust::cHarga, 1250000);
    l.setNumber(adjust::cJumlah, 6250000);
    l[adjust::cGudang] = QStringLiteral("G1");
    l[adjust::cUnit] = QStringLiteral("PCS");
    l[adjust::cBatchNo] = QStringLiteral("B-1");
    adjust::Draft d;
    // The kind A must be the same in the draft, in the approval and in the posting run, because
    // each of them works on its own object and picks the document by kind and number.
    d.kind = QStringLiteral("A");
    // Five days before kDay, so the stock is in the warehouse before the delivery takes from it.
    d.date = kDay.addDays(-5);
    d.notes = QStringLiteral("stok awal");
    d.account = QStringLiteral("5100");
    d.lines = {l};
    EXPECT_EQ(adjust::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Approved as the list's Approve stamps it, then posted.
    clsAdjust approval;
    // Approval goes through a separate clsAdjust that is told the kind and number of the saved
    // draft. The state handed over as the one seen is taken in the same call, so it is the current
    // one and the approval is expected to go through.
    approval.Tipe = d.kind;
    approval.NoFaktur = d.number;
    EXPECT_EQ(approval.ApproveSeen(QStringLiteral("ADMIN"), nullptr, approval.approvalState(d.number)), ApprovalGuard::Result::Done)
        << sErrMsg.toStdString();
    post<clsAdjust>(d.number, QStringLiteral("A"));
    return d.number;
}

// The delivery SJ-0001, posted: 2 pumps at 2,500,000 to C1 out of the stock brought in.
QString delivery()
{
    // The stock has to be brought in and posted first, and the number of that adjustment is kept:
    // the line names it as batchFaktur next to batch B-1, which ties the delivery to that stock.
    // Taking 2 of the 5 pumps leaves 3.
    const QString layer = stockIn();
    sales::JualDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.warehouseId = QStringLiteral("G1");
    l.qty = 2;
    l.harga = 2500000;
    l.amount = 5000000;
    l.batchNo = QStringLiteral("B-1");
    l.batchFaktur = layer;
    sales::JualDraft d;
    // A fixed number, because SJ-0001 is written out in other places: the invoice that bills it,
    // the sales return and the expected texts. Calling this function twice in one test would use
    // the number twice.
    d.number = QStringLiteral("SJ-0001");
    d.custId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.sendTo = QStringLiteral("Proyek Cikarang");
    d.date = d.dueDate = kDay;
    // The document total is set apart from the line and must agree with it: 2 x 2,500,000 =
    // 5,000,000, without VAT.
    d.jlhFaktur = 5000000;
    d.lines = {l};
    EXPECT_EQ(sales::saveJual(d, true), sales::JualSaveResult::Saved) << sErrMsg.toStdString();
    post<clsJual>(d.number);
    return d.number;
}

// A receivable invoice of C1 as the invoice window saves it: over the delivery `billed` (kind "1") or free of
// goods (kind "2", a down payment "3"), its amount, VAT at 11 % and tax serial.
struct Invoice {
    // Also the number the print cases look the invoice up by, so it must be unique in the table
    // below.
    const char* number;
    // Used as document, ledger and tax date alike; its year decides which layout is expected.
    QDate date;
    const char* kind;
    const char* currency;
    // The amount is in the invoice's own currency and without VAT; the rate turns it into rupiah
    // and is 1 for IDR.
    double amount, rate;
    // True for the bonded-zone invoice, whose VAT is not collected.
    bool freeVat;
    // Null when no delivery is billed. As the member after it has to be given as well, each row of
    // the table writes the nullptr out.
    const char* billed{};
    const char* taxNo;
};

// Turns one row of the invoice table into a draft and saves it. The derived values, namely due
// date, VAT and rupiah totals, are worked out here so that a row holds no more than the facts in
// which the invoices differ.
QString saveInvoice(const Invoice& i)
{
    receivables::InvoiceDraft d;
    d.number = QLatin1String(i.number);
    d.customerId = QStringLiteral("C1");
    d.currency = QLatin1String(i.currency);
    d.kind = QLatin1String(i.kind);
    d.date = d.glDate = d.taxDate = i.date;
    d.dueDate = i.date.addDays(30);
    d.terms = 30;
    d.rate = d.taxRate = i.rate;
    d.amount = i.amount;
    d.vatPercent = 11;
    // VAT is in the invoice's currency: 1,250 dollars give 137.50, and the page is expected to
    // show 1,387.50 in all. It is filled in for the bonded-zone invoice too, 880,000 on 8,000,000;
    // there freeVat alone tells the difference.
    d.vat = i.amount * 0.11;
    d.freeVat = i.freeVat;
    d.remark = QStringLiteral("Pompa air proyek Cikarang");
    // The rupiah totals follow from the rate: for INV-0003 they are 1,250 x 16,000 = 20,000,000
    // and 137.50 x 16,000 = 2,200,000. At rate 1 they equal the amount and the VAT.
    d.totalDppIdr = i.amount * i.rate;
    d.totalPpnIdr = d.vat * i.rate;
    // The accounts are copied from the links set in SetUp, so a key that is not linked there would
    // leave the draft with no usable account.
    d.accRevenue = LinkAccounts::account(QStringLiteral("PENJUALAN"));
    d.accReceivable = LinkAccounts::account(QStringLiteral("PIUTANG"));
    d.accDiscount = LinkAccounts::account(QStringLiteral("DISCJUAL"));
    d.accVat = LinkAccounts::account(QStringLiteral("PPNKELUARAN"));
    d.taxNo = QLatin1String(i.taxNo);
    // An invoice over a delivery gets one line with the delivery's number and the invoice's full
    // amount, VAT and rate: SJ-0001, 5,000,000, 550,000 and 1 for INV-0001. The others are saved
    // without lines.
    if (i.billed)
        d.lines = {{QLatin1String(i.billed), i.amount, d.vat, i.rate}};
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << i.number << " " << sErrMsg.toStdString();
    return d.number;
}

// The sales return of one pump of the delivery, as the return window saves it.
QString salesReturn()
{
    // Needs the saved delivery SJ-0001, since the returned line points back to the delivered one
    // by document number and sequence number.
    clsReturJual::Line l;
    l.fakturJual = QStringLiteral("SJ-0001");
    // The sequence number is given out when the delivery is saved, so it is read back. The
    // delivery has a single line, which makes the smallest number the right one; with no delivery
    // the query yields null and this becomes 0.
    l.fakturSeqNo = oCnn->scalar(QStringLiteral("select min(Seq_No) from Inv_Penjualan_Detail where NoFaktur='SJ-0001' and Tipe='S'")).toLongLong();
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.wareHouseId = QStringLiteral("G1");
    l.qty = 1;
    l.harga = 2500000;
    l.amount = 2500000;
    clsReturJual::Draft d;
    d.date = kDay;
    d.custId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.keterangan = QStringLiteral("pompa rusak");
    // One of the two pumps: 2,500,000. The draft carries just the VAT percent, and the printed
    // return is expected to show 275,000.00 of VAT and 2,775,000.00 in total.
    d.amount = 2500000;
    d.pctPPN = 11;
    d.lines = {l};
    EXPECT_EQ(clsReturJual::SaveReturn(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A credit note of C1 free of returns: 1,000,000 with 110,000 VAT and its own tax serial.
QString creditNote()
{
    // The kind is 2 and no return is named. No number is set either: the save provides it, which
    // is why the cases look for the prefix NK- and not for a whole number.
    receivables::NoteDraft d;
    d.kind = QStringLiteral("2");
    d.date = d.glDate = d.dueDate = kDay;
    d.custId = QStringLiteral("C1");
    d.currency = QStringLiteral("IDR");
    d.remark = QStringLiteral("potongan harga Maret");
    d.accRevenue = LinkAccounts::account(QStringLiteral("RETURJUAL"));
    d.accReceivable = LinkAccounts::account(QStringLiteral("PIUTANG"));
    d.accVat = LinkAccounts::account(QStringLiteral("PPNKELUARAN"));
    // Filled by position: the amount, the VAT percent and the VAT, then amount and VAT once more.
    // In rupiah the two pairs are equal. The printed total is 1,110,000.00.
    d.figures = {1000000, 11, 110000, 1000000, 110000};
    // The serial is what the tax return of the credit note must show, so it differs from those of
    // the invoices.
    d.tax.taxNo = QStringLiteral("010.000-26.00000011");
    d.tax.taxDate = kDay;
    EXPECT_EQ(receivables::saveCreditNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A debit note to S1 free of returns: 400,000 with 44,000 VAT and its tax serial.
QString debitNote()
{
    // The payable counterpart of creditNote, with the supplier's own invoice number added and the
    // accounts for purchase returns, payables and input VAT.
    payables::DebitDraft d;
    d.kind = QStringLiteral("2");
    d.date = d.glDate = d.dueDate = kDay;
    d.vendorId = QStringLiteral("S1");
    d.supplierInvoice = QStringLiteral("INV-S-55");
    d.currency = QStringLiteral("IDR");
    d.remark = QStringLiteral("klaim kualitas");
    d.accReturn = LinkAccounts::account(QStringLiteral("RETURBELI"));
    d.accPayable = LinkAccounts::account(QStringLiteral("HUTANG"));
    d.accVat = LinkAccounts::account(QStringLiteral("PPNMASUKAN"));
    // Filled by position and longer than the figures of the credit note: here the total, 400,000 +
    // 44,000 = 444,000, stands among them and is what the debit note prints. The values at the end
    // repeat the amount and the VAT.
    d.figures = {400000, 11, 44000, 0, 444000, 400000, 44000};
    d.tax.taxNo = QStringLiteral("010.000-26.00000021");
    d.tax.taxDate = kDay;
    EXPECT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A payable invoice of S1 for a cost, 2,000,000 with 220,000 VAT.
QString payableInvoice()
{
    // Saved under the fixed number NH-0001, because the validation of payables later posts and
    // settles it by that number. The page shows 2,000,000 + 220,000 = 2,220,000.00.
    payables::PayableDraft d;
    d.number = QStringLiteral("NH-0001");
    d.supplierId = QStringLiteral("S1");
    d.supplierInvoice = QStringLiteral("INV-S-56");
    d.currency = QStringLiteral("IDR");
    d.date = d.glDate = d.taxDate = kDay;
    d.dueDate = kDay.addDays(30);
    d.terms = 30;
    // Written out because the cost account has no link key; SetUp inserts 6100 for this invoice.
    d.accCost = QStringLiteral("6100");
    d.accPayable = LinkAccounts::account(QStringLiteral("HUTANG"));
    d.accVat = LinkAccounts::account(QStringLiteral("PPNMASUKAN"));
    d.amount = 2000000;
    d.vatPercent = 11;
    d.vat = 220000;
    d.totalDppIdr = 2000000;
    d.totalPpnIdr = 220000;
    d.taxNo = QStringLiteral("010.900-26.00000031");
    d.remark = QStringLiteral("jasa angkut Maret");
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// The invoice list of every date standing on invoice `no`, as the list window holds it.
std::unique_ptr<clsAR> listedInvoice(const QString& no)
{
    // The period is wide enough for kOld and kDay together. Find moves the list to the wanted row,
    // and the print functions work from that current row. When the number is not found the failure
    // is recorded and the list is still returned, so the caller never gets a null pointer.
    auto ar = std::make_unique<clsAR>();
    ar->Tipe = QStringLiteral("S");
    ar->Periode1 = QDate(2020, 1, 1);
    ar->Periode2 = QDate(2030, 12, 31);
    ar->OpenData();
    EXPECT_TRUE(ar->DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QLatin1Char('\'')));
    return ar;
}

// One test walks through all the prints because the documents build on each other in one database:
// the delivery is billed and returned, the invoices are receipted, handed over and settled.
// Splitting it would mean saving those documents again for each part.
TEST_P(MonthSalesPrints, EveryPrintOfTheMonthReadsBack)
{
    // One print with what is expected of it. The print is a function and not a result, so its
    // saves happen when its turn comes in the loop, not while the table is being built.
    struct Case {
        const char* what;
        const char* templateName;
        std::function<void()> print;  // saves what it needs and prints as the window does
        QStringList shown;            // the partner, number, date and amounts as the page shows them
        bool withoutRows = false;     // a print of parameters alone (a note's receipt lists no goods)
    };
    // TERBILANG is the order's total in words: 10,000,000 + 1,100,000 VAT = 11,100,000. It is
    // typed in here, so it has to be changed by hand along with the order's amount.
    const P orderParams = {{"PPN", "11"}, {"TERBILANG", "Sebelas Juta Seratus Ribu Rupiah"}, {"ONGKIR", "0.00"}, {"PO", "PO-778"},
                           {"PT", "PT Contoh Dagang"}, {"TGLKIRIM", "10-03-2026"}, {"VIA", "ANTAR[ Terms : 0 ]"}, {"DIBUAT", "ADMIN"}};
    // The figures the priced order's print passes under its lines: 10,000,000 with VAT at 11 %.
    const P pricedOrderParams = orderParams + P{{"SUBTOTAL", "10,000,000.00"}, {"DISKON", "0.00"}, {"JLHPPN", "1,100,000.00"},
                                                {"TOTAL", "11,100,000.00"}};
    // Shared by the cases through capture by reference. orderNo stays empty until a case first
    // needs the sales order; later cases find it filled and print the same order.
    QString quotationNo, orderNo;
    // For prints whose rows come from clsReport: the document number is set first, then the open
    // function passed in chooses the query, then job and rows go to the printer together. If the
    // query fails the assertion leaves this lambda without printing, and the loop then reports the
    // missing job.
    const auto printRows = [](const char* name, const QString& number, const P& params, const std::function<void(clsReport&)>& open) {
        clsReport rows;
        rows.setFaktur(number);
        open(rows);
        ASSERT_TRUE(rows.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        documents::PrintJob job;
        job.templateName = QLatin1String(name);
        job.number = number;
        job.parameters = params;
        documents::DocumentServices::printRows(job, rows.DataSource(0));
    };
    // The statement of C1 as the report window prints it: what is due on the last day of April.
    const auto statement = [](const QString& name) {
        // Needs a posted invoice. INV-0002 of 20 December 2024 with 30 days falls due on 19
        // January 2025, well before the date set here.
        clsReport rows;
        rows.setR_Vendor(QStringLiteral("C1"));
        rows.setR_Date1(QDate(2026, 4, 30));
        rows.OpenARDueData();
        ASSERT_TRUE(rows.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        documents::PrintJob job;
        job.templateName = name;
        // The heading, customer and footer texts do not come from the rows; they are passed as
        // parameters. The name of the template is the argument, which lets three layouts share the
        // same query.
        job.parameters = {{"PT", sReportCompany},
                          {"ALAMAT", sLoAlamat + QStringLiteral("\r\nTEL.") + sLoTelp},
                          {"TAGIHANNO", "TG-0001"},
                          {"CUSTOMER", "PT Pelanggan Setia [C1]"},
                          {"CUSTPROFIL", "Up. Bu Rina"},
                          {"REKENING", "Transfer ke BCA 123-456"},
                          {"OPERATOR", oSystem->userid},
                          {"FOOTER", "Terima kasih"}};
        documents::DocumentServices::printRows(job, rows.DataSource(0));
    };
    const auto printOrder = [&](const char* name, const P& params) {
        // Saves the order on first use, so the cases with an order do not depend on which of them
        // runs first.
        if (orderNo.isEmpty())
            orderNo = salesOrder();
        documents::PrintJob job;
        job.templateName = QLatin1String(name);
        job.number = orderNo;
        job.parameters = params;
        // No recordset is passed here, unlike in printRows. The loop still demands a row count
        // above zero, so the print service must have opened the order's rows itself.
        ASSERT_TRUE(documents::DocumentServices::print(job)) << sErrMsg.toStdString();
    };
    // Makes a function for the case table. It opens a new list each time it runs, so it sees the
    // invoices saved and marked by then. The number and the print step are captured by value
    // because the returned function is used after this lambda has ended.
    const auto invoicePrint = [this](const char* no, const std::function<void(clsAR&)>& print) {
        return [this, no, print] {
            auto ar = listedInvoice(QLatin1String(no));
            print(*ar);
        };
    };
    // The answer is lined up before the print, since PrintFaktur asks for the layout while it
    // runs: yes means half page, no means full page. An empty mode gives the ordinary invoice, 2
    // and 3 the two bonded-zone layouts.
    const auto halfOrFull = [this](bool half, const char* mode) {
        return [this, half, mode](clsAR& ar) {
            prompter.answer(half);
            receivables::PrintFaktur(ar, QLatin1String(mode));
        };
    };
    // The receipt follows the invoice's real print, which marks the invoice printed.
    const auto receipt = [](int layout) {
        // GetData loads the current row before the mark is written. The list in hand was opened
        // before that mark, so the invoice is listed again and the receipt is printed from the new
        // list. Layout 1 is expected on Kwitansi and layout 2 on Kwitansi2.
        return [layout](clsAR& ar) {
            ar.GetData();
            ASSERT_TRUE(ar.UpdatePrint(QStringLiteral("1"))) << sErrMsg.toStdString();
            auto again = listedInvoice(ar.NoFaktur);
            receivables::PrintKwitansi(*again, layout);
        };
    };

    // The month's invoices: over the delivery (5,000,000 + 550,000), one of the year before the 2025 layout, one in
    // dollars, one in a bonded zone (VAT not collected) and a down payment without a sales order.
    const Invoice invoices[] = {
        {"INV-0001", kDay, "1", "IDR", 5000000, 1, false, "SJ-0001", "010.000-26.00000001"},
        {"INV-0002", kOld, "2", "IDR", 3000000, 1, false, nullptr, "010.000-24.00000077"},
        {"INV-0003", kDay, "2", "USD", 1250, 16000, false, nullptr, "010.000-26.00000002"},
        {"INV-0004", kDay, "2", "IDR", 8000000, 1, true, nullptr, "070.000-26.00000003"},
        {"INV-0005", kDay, "3", "IDR", 2000000, 1, false, nullptr, "010.000-26.00000004"},
        {"INV-0006", kDay, "3", "USD", 500, 16000, false, nullptr, "010.000-26.00000005"},
    };

    // The order of the rows is part of the test. A document is saved by the first case that prints
    // it and reused by later ones, so a new case belongs after the case that saves what it needs,
    // and moving or removing a saving case breaks those that follow.
    const Case cases[] = {
        {"quotation", "Quotation",
         [&] {
             quotationNo = quotation();
             printRows("Quotation", quotationNo,
                       {{"PT", "PT Contoh Dagang"}, {"PPN", "11"}, {"Keterangan", "harga franco Jakarta"}, {"DiBuat", "ADMIN"}},
                       [](clsReport& r) { r.OpenQuotation(true); });
         },
         {"PT Pelanggan Setia", "10-03-2026", "2,500,000.00", "10,000,000.00"}},
        {"sales order", "OrderJual", [&] { printOrder("OrderJual", orderParams); }, {"PT Pelanggan Setia", "10-03-2026", "Total Qty 4"}},
        {"sales order, second layout", "OrderJual2", [&] { printOrder("OrderJual2", orderParams); }, {"PT Pelanggan Setia", "10-03-2026"}},
        {"sales order with prices", "OrderJualHarga", [&] { printOrder("OrderJualHarga", pricedOrderParams); },
         {"PT Pelanggan Setia", "10-03-2026", "2,500,000.00", "10,000,000.00"}},
        {"sales order with prices, second layout", "OrderJualHarga2", [&] { printOrder("OrderJualHarga2", pricedOrderParams); },
         {"PT Pelanggan Setia", "10-03-2026", "2,500,000.00", "10,000,000.00"}},
        {"proforma, half page", "Proforma",
         [&] {
             // The figures are passed as plain digits, 1100000 and 11100000, whereas the priced
             // order gets them already formatted. The same goes for the full-page layout.
             printOrder("Proforma", {{"PPN", "11"}, {"TERBILANG", "Sebelas Juta Seratus Ribu Rupiah"}, {"ALAMAT", "Jl. Sudirman 2"},
                                     {"DISKON", "0"}, {"JLHPPN", "1100000"}, {"TOTAL", "11100000"}, {"DIBUAT", "ADMIN"},
                                     {"PO", "PO-778"}, {"PT", "PT Contoh Dagang"}});
         },
         {"PI-0001", "PT Pelanggan Setia", "10,000,000.00"}},
        {"proforma, full page", "ProformaFull",
         [&] {
             printOrder("ProformaFull", {{"PPN", "11"}, {"TERBILANG", "Sebelas Juta Seratus Ribu Rupiah"}, {"ALAMAT", "Jl. Sudirman 2"},
                                     {"DISKON", "0"}, {"JLHPPN", "1100000"}, {"TOTAL", "11100000"}, {"DIBUAT", "ADMIN"},
                                         {"PO", "PO-778"}, {"PT", "PT Contoh Dagang"}});
         },
         {"PI-0001", "10-03-2026", "10,000,000.00"}},
        {"delivery note, half page", "Surat_Jalan",
         [&] {
             // Saves and posts the delivery along with the stock behind it. The full-page case,
             // the delivery's invoice, INV-0001 and the sales return rely on it.
             delivery();
             printRows("Surat_Jalan", QStringLiteral("SJ-0001"), {{"Keterangan", " hati-hati"}, {"PT", " "}, {"PO", "PO-778"}, {"CETAK", "0"}},
                       [](clsReport& r) { r.OpenSuratJalan(QStringLiteral("0"), false); });
         },
         {"SJ-0001", "PT Pelanggan Setia", "10-03-2026", "Proyek Cikarang", "Pompa Air G1 B-1"}},
        {"delivery note, full page", "Surat_Jalan2",
         [&] {
             // Prints the same delivery with the same parameters and query as the half page; only
             // the template differs.
             printRows("Surat_Jalan2", QStringLiteral("SJ-0001"), {{"Keterangan", " hati-hati"}, {"PT", " "}, {"PO", "PO-778"}, {"CETAK", "0"}},
                       [](clsReport& r) { r.OpenSuratJalan(QStringLiteral("0"), false); });
         },
         {"SJ-0001", "PT Pelanggan Setia", "10-03-2026", "Proyek Cikarang", "Pompa Air G1 B-1"}},
        {"invoice of the delivery", "Faktur",
         [&] {
             // This invoice is printed from the delivery itself, through the sales side and not
             // the receivables, so it shows SJ-0001 and 5,000,000.00 without VAT. It shares the
             // template name Faktur with the 2024 half-page invoice.
             clsJual sale;
             sale.Periode1 = sale.Periode2 = kDay;
             sale.OpenData();
             ASSERT_TRUE(sale.DataSource(0)->Find(QStringLiteral("NoFaktur = 'SJ-0001'")));
             sales::PrintFaktur(sale);
         },
         {"SJ-0001", "PT Pelanggan Setia", "10-03-2026", "Pompa Air", "5,000,000.00", "Lima Juta Rupiah", "ADMIN"}},
        {"invoice, 2025 layout, half page", "Faktur_2025",
         [&] {
             // All six invoices of the table are saved here, in the first case that needs one.
             // This must come after the delivery, because INV-0001 bills SJ-0001.
             for (const Invoice& i : invoices)
                 saveInvoice(i);
             invoicePrint("INV-0001", halfOrFull(true, ""))();
         },
         {"INV-0001", "PT Pelanggan Setia", "10-03-2026", "Pompa Air", "5,000,000.00", "550,000.00", "5,550,000.00"}},
        {"invoice, 2025 layout, full page", "Faktur2_2025", invoicePrint("INV-0001", halfOrFull(false, "")),
         {"INV-0001", "PT Pelanggan Setia", "10-03-2026", "Pompa Air", "5,000,000.00", "550,000.00", "5,550,000.00"}},
        {"invoice of 2024, half page", "Faktur", invoicePrint("INV-0002", halfOrFull(true, "")),
         {"INV-0002", "PT Pelanggan Setia", "20-12-2024", "3,000,000.00", "330,000.00", "3,330,000.00"}},
        {"invoice of 2024, full page", "Faktur2", invoicePrint("INV-0002", halfOrFull(false, "")),
         {"INV-0002", "PT Pelanggan Setia", "20-12-2024", "3,000,000.00", "330,000.00", "3,330,000.00"}},
        {"invoice in dollars", "Faktur2_2025", invoicePrint("INV-0003", halfOrFull(false, "")),
         {"INV-0003", "PT Pelanggan Setia", "10-03-2026", "1,250.00", "137.50", "1,387.50"}},
        {"bonded-zone invoice II, half page", "FakturHF1", invoicePrint("INV-0004", halfOrFull(true, "2")),
         {"INV-0004", "PT Pelanggan Setia", "10-03-2026", "8,000,000.00"}},
        {"bonded-zone invoice II, full page", "FakturF1", invoicePrint("INV-0004", halfOrFull(false, "2")),
         {"INV-0004", "PT Pelanggan Setia", "10-03-2026", "8,000,000.00"}},
        {"bonded-zone invoice III, half page", "FakturHF2", invoicePrint("INV-0004", halfOrFull(true, "3")),
         {"INV-0004", "PT Pelanggan Setia", "10-03-2026", "8,000,000.00"}},
        {"bonded-zone invoice III, full page", "FakturF2", invoicePrint("INV-0004", halfOrFull(false, "3")),
         {"INV-0004", "PT Pelanggan Setia", "10-03-2026", "8,000,000.00"}},
        {"down-payment invoice", "Faktur_2025", invoicePrint("INV-0005", halfOrFull(true, "")),
         {"INV-0005", "PT Pelanggan Setia", "10-03-2026", "2,000,000.00", "220,000.00", "2,220,000.00"}},
        {"down-payment invoice over a sales order", "Faktur_2025",
         [&] {
             // The order normally exists by now from the earlier cases; the check keeps this case
             // working if they are taken out.
             if (orderNo.isEmpty())
                 orderNo = salesOrder();
             receivables::InvoiceDraft d;
             // Built here and not in the invoice table, because it needs the order's number, which
             // is known only once the order has been saved.
             d.number = QStringLiteral("INV-0007");
             d.customerId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.kind = QStringLiteral("3");
             d.orderNo = orderNo;
             d.date = d.glDate = d.taxDate = kDay;
             d.dueDate = kDay.addDays(30);
             d.rate = d.taxRate = 1;
             d.amount = d.totalDppIdr = 3000000;
             d.vatPercent = 11;
             d.vat = d.totalPpnIdr = 330000;
             d.remark = QStringLiteral("Uang muka pesanan");
             d.accRevenue = LinkAccounts::account(QStringLiteral("PENJUALAN"));
             d.accReceivable = LinkAccounts::account(QStringLiteral("PIUTANG"));
             d.accVat = LinkAccounts::account(QStringLiteral("PPNKELUARAN"));
             d.taxNo = QStringLiteral("010.000-26.00000006");
             ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
             invoicePrint("INV-0007", halfOrFull(true, ""))();
         },
         {"INV-0007", "PT Pelanggan Setia", "10-03-2026", "3,000,000.00", "330,000.00", "3,330,000.00"}},
        {"receipt", "Kwitansi", invoicePrint("INV-0001", receipt(1)),
         {"INV-0001", "PT Pelanggan Setia", "10 Maret 2026", "5,550,000.00", "( Andi Wijaya )", "Direktur"}},
        {"receipt, second layout", "Kwitansi2", invoicePrint("INV-0001", receipt(2)),
         {"INV-0001", "PT Pelanggan Setia", "10 Maret 2026", "5,000,000.00", "550,000.00", "5,550,000.00", "( Andi Wijaya )"}},
        {"tax invoice", "FakturPSTR", invoicePrint("INV-0001", [](clsAR& ar) { receivables::PrintFakturPajak(ar); }),
         {"010.000-26.00000001", "PT Pelanggan Setia Pajak", "02.345.678.9-012.000", "10 Maret 2026", "5,000,000.00", "550,000.00"}},
        {"tax invoice in dollars", "FakturPSTR_USD", invoicePrint("INV-0003", [](clsAR& ar) { receivables::PrintFakturPajak(ar); }),
         {"010.000-26.00000002", "PT Pelanggan Setia Pajak", "10 Maret 2026", "1,250.00", "137.50"}},
        {"tax invoice of the down payment", "FakturPSTR_P", invoicePrint("INV-0005", [](clsAR& ar) { receivables::PrintFakturPajak(ar); }),
         {"010.000-26.00000004", "PT Pelanggan Setia Pajak", "10 Maret 2026", "2,000,000.00", "220,000.00"}},
        {"tax invoice of a down payment in dollars", "FakturPSTR_USD_P",
         invoicePrint("INV-0006", [](clsAR& ar) { receivables::PrintFakturPajak(ar); }),
         {"010.000-26.00000005", "PT Pelanggan Setia Pajak", "10 Maret 2026", "500.00", "55.00"}},
        {"sales return", "ReturJual",
         [&] {
             // The return is saved once and printed twice from its list, here by the action
             // without prices and in the next case by the one with them.
             salesReturn();
             printFromList<frmReturJual>("tlbTanpa");
         },
         {"PT Pelanggan Setia", "10-03-2026", "SJ-0001", "Pompa Air", "B-1"}},
        {"sales return with prices", "ReturJual", [&] { printFromList<frmReturJual>("tlbHarga"); },
         {"PT Pelanggan Setia", "10-03-2026", "SJ-0001", "Pompa Air", "2,500,000.00", "275,000.00", "2,775,000.00",
          "Dua Juta Tujuh Ratus Tujuh puluh Lima Ribu Rupiah"}},
        {"credit note", "NotaCredit",
         [&] {
             // Saved for three prints: the note itself, its tax return and its receipt.
             creditNote();
             printFromList<frmNK>("tlbInvoice");
         },
         {"NK-", "10-03-2026", "PT Pelanggan Setia", "1,110,000.00", "potongan harga Maret", "ADMIN"}},
        {"tax return of the credit note", "ReturSTD", [&] { printFromList<frmNK>("tlbFakturPajak"); },
         {"010.000-26.00000011", "PT Pelanggan Setia Pajak", "PT Contoh Dagang", "110,000.00"}},
        {"receipt of the credit note", "Kwitansi", [&] { printFromList<frmNK>("tlbkwitansi"); },
         {"NK-", "PT Pelanggan Setia", "10 Maret 2026", "1,110,000.00", "( Andi Wijaya )"}, true},
        {"older credit note of one amount", "NotaCredit",
         [&] {
             // Written by SQL and not through a draft: this kind of note has one amount and no
             // VAT, so 750,000 is also the total shown. It is unposted and flagged with IsARModul.
             exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, Posted, "
                  "IsARModul, Keterangan) values (?, ?, 'R', 'NC-0001', ?, 'C1', 'IDR', 1, 750000, 0, '1', 'potongan lama')",
                  {sPTID, sLOID, kDay});
             printFromList<frmNCredit>("Print");
         },
         {"NC-0001", "10-03-2026", "PT Pelanggan Setia", "750,000.00", "potongan lama"}},
        {"debit note", "NotaDebet",
         [&] {
             // Saved for two prints, the note and its tax return. Its number comes from the save,
             // so the page is searched for the prefix ND-.
             debitNote();
             printFromList<frmDB>("tlbInvoice");
         },
         {"ND-", "10-03-2026", "PT Pemasok Jaya", "444,000.00", "klaim kualitas", "ADMIN"}},
        {"tax return of the debit note", "ReturSTD", [&] { printFromList<frmDB>("tlbFakturPajak"); },
         {"010.000-26.00000021", "PT Pemasok Jaya", "PT Contoh Dagang", "44,000.00"}},
        {"older debit note of one amount", "NotaDebet",
         [&] {
             // The payable twin of the older credit note, also written by SQL; here the cost and
             // payable accounts stand in the row itself.
             exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, Posted, "
                  "IsAPModul, acc_biaya, acc_hutang, Keterangan) values (?, ?, 'R', 'ND-0001', ?, 'S1', 'IDR', 1, 300000, 0, '1', "
                  "'5200', '2110', 'klaim lama')",
                  {sPTID, sLOID, kDay});
             printFromList<frmNDebet>("Print");
         },
         {"ND-0001", "10-03-2026", "PT Pemasok Jaya", "300,000.00", "klaim lama", "ADMIN"}},
        {"payable invoice", "NotaHutang",
         [&] {
             // The validation of payables further down posts and settles this invoice, so this
             // case has to stay ahead of it.
             payableInvoice();
             printFromList<frmAP>("tlbPrint");
         },
         {"NH-0001", "10-03-2026", "PT Pemasok Jaya", "2,220,000.00", "jasa angkut Maret", "ADMIN"}},
        {"statement of what is due", "CustARDue",
         [&] {
             // Posted as kind S before the statement is drawn up. The two other statement layouts
             // and the validation of receivables use the same posted invoice.
             post<clsAR>(QStringLiteral("INV-0002"), QStringLiteral("S"));
             // The plain template name; the next two cases put sPTID in front of theirs and expect
             // names that begin with GEN.
             statement(QStringLiteral("CustARDue"));
         },
         {"INV-0002", "PT Pelanggan Setia", "20-12-2024", "3,330,000.00", "TG-0001"}},
        {"statement stamped by the company", "GENCustARDue1", [&] { statement(sPTID + QStringLiteral("CustARDue1")); },
         {"INV-0002", "PT Pelanggan Setia", "20-12-2024", "3,330,000.00", "TG-0001"}},
        {"statement with the company's account", "GENCustARDue2", [&] { statement(sPTID + QStringLiteral("CustARDue2")); },
         {"INV-0002", "PT Pelanggan Setia", "20-12-2024", "3,330,000.00", "TG-0001", "BCA 123-456"}},
        {"validation of payables", "Validasi_AP",
         [&] {
             // The invoice is posted before the validation that settles it is saved.
             post<clsAP>(QStringLiteral("NH-0001"));
             payables::PayableValidation v;
             v.date = kDay;
             v.supplierId = QStringLiteral("S1");
             v.currency = QStringLiteral("IDR");
             v.remark = QStringLiteral("giro BCA");
             // Settles NH-0001 in full: the amount 2,000,000 and the VAT 220,000, each given
             // twice, which print as 2,220,000.00. The values are positional, so their order must
             // follow the line type.
             v.lines = {{QStringLiteral("B"), QStringLiteral("NH-0001"), QString(), 2000000, 220000, 2000000, 220000}};
             ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
             printFromList<frmPayAP>("Print");
         },
         {"PT Pemasok Jaya", "NH-0001", "220,000.00", "2,220,000.00", "giro BCA", "PT Contoh Dagang", "ADMIN"}},
        {"validation of receivables", "Validasi",
         [&] {
             receivables::ValidationDraft v;
             v.date = kDay;
             v.custId = QStringLiteral("C1");
             v.currency = QStringLiteral("IDR");
             v.remark = QStringLiteral("transfer BCA");
             // Settles the whole of INV-0002, 3,000,000 and 330,000 of VAT. The statements show
             // this invoice as due, so they have to run before this case.
             v.lines = {{QStringLiteral("S"), QStringLiteral("INV-0002"), QString(), 3000000, 330000, 3000000, 330000}};
             ASSERT_EQ(receivables::saveValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
             printFromList<frmPayAR>("Print");
         },
         {"PT Pelanggan Setia", "INV-0002", "20-12-2024", "330,000.00", "3,330,000.00", "transfer BCA", "PT Contoh Dagang"}},
        {"hand-over receipt of the salesman", "Tanda_Terima",
         [&] {
             clsAR_Edar::Draft d;
             d.date = kDay;
             d.note = QStringLiteral("tagihan Maret");
             // The amount handed over is the invoice with VAT, 5,000,000 + 550,000 = 5,550,000. It
             // is stated in the draft, as it is for the customer's receipt below.
             d.lines = {{QStringLiteral("INV-0001"), QStringLiteral("S"), QStringLiteral("asli"), 5550000}};
             ASSERT_EQ(clsAR_Edar::Save(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
             printFromList<frmAR_Edar>("tlb1");
         },
         {"INV-0001", "PT Pelanggan Setia", "5,550,000.00"}},
        {"hand-over receipt of the salesman, second layout", "Tanda_Terima2", [&] { printFromList<frmAR_Edar>("tlb2"); },
         {"INV-0001", "PT Pelanggan Setia", "5,550,000.00"}},
        {"hand-over receipt of the customer, half page", "TTCust",
         [&] {
             clsTT_Cust::Draft d;
             d.date = kDay;
             d.custId = QStringLiteral("C1");
             d.note = QStringLiteral("diterima bagian keuangan");
             d.address = QStringLiteral("Jl. Sudirman 2");
             d.contact = QStringLiteral("Bu Rina");
             d.phone = QStringLiteral("022-7654321");
             d.lines = {{QStringLiteral("INV-0001"), QStringLiteral("asli"), 5550000}};
             ASSERT_EQ(clsTT_Cust::Save(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
             // The list's print action asks for the layout too, so the answer has to be waiting
             // before the action is triggered.
             prompter.answer(true);
             printFromList<frmTT_Cust>("tlbPrint");
         },
         {"INV-0001", "PT Pelanggan Setia", "5,550,000.00"}},
        {"hand-over receipt of the customer, full page", "TTCust_Full",
         [&] {
             // The receipt saved by the case before is printed again; the answer no leads to the
             // full-page template.
             prompter.answer(false);
             printFromList<frmTT_Cust>("tlbPrint");
         },
         {"INV-0001", "PT Pelanggan Setia", "5,550,000.00"}},
    };
    for (const Case& c : cases) {
        // Puts the name of the case into each failure message; otherwise a failure would point at
        // a line shared by all cases.
        SCOPED_TRACE(c.what);
        // Emptied for each case so that index 0 below is this case's print and not an earlier one.
        m_jobs.clear();
        m_rowCounts.clear();
        m_texts.clear();
        c.print();
        // Nothing is told but the invoice's question of its layout.
        QStringList told = prompter.takeTexts();
        // The layout question is expected and taken out by its exact wording. What is left, such
        // as an error message shown by a save or a window, makes the comparison with an empty list
        // fail.
        told.removeAll(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
        EXPECT_EQ(told, QStringList{});
        // Catches a print that asks for something the case did not line up an answer for.
        EXPECT_EQ(prompter.unansweredQuestions(), 0);
        // Exactly one print per case. This is a fatal assertion in the test body, so it ends the
        // whole test: the lines below read index 0, and later cases may need what this one should
        // have saved.
        ASSERT_EQ(m_jobs.size(), 1) << sErrMsg.toStdString();
        EXPECT_EQ(m_jobs[0].templateName, QLatin1String(c.templateName));
        // Skipped for the credit note's receipt, which prints from parameters alone. For the
        // others both 0 and -1 count as a failure.
        if (!c.withoutRows) {
            EXPECT_GT(m_rowCounts[0], 0);
        }
        ASSERT_FALSE(m_texts[0].isEmpty());
        // A plain search in the whole text, so a value is found wherever it stands on the page. A
        // missing one is reported with the full text, and the remaining values are still checked.
        for (const QString& s : c.shown)
            EXPECT_TRUE(m_texts[0].contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << m_texts[0].toStdString();
        // Nothing printed for what is not there: no label left with nothing after it (a salesman, a tax
        // invoice's number), no quantity of a row that has none.
        static const QRegularExpression nothing[] = {
            QRegularExpression(QStringLiteral("Sales\\s*:\\s*(\\n|$)")),
            QRegularExpression(QStringLiteral("Nomor\\s*:\\s+Tanggal")), QRegularExpression(QStringLiteral("(^|\\n)\\s*Qty\\s+0(\\s|$)"))};
        // The patterns are anchored to catch the empty case alone: a line starting with Qty 0 is
        // refused, while Total Qty 4 or a quantity such as 0.5 passes.
        for (const QRegularExpression& e : nothing)
            EXPECT_FALSE(e.match(m_texts[0]).hasMatch()) << e.pattern().toStdString() << " in\n" << m_texts[0].toStdString();
    }

    // Without a signer set for the location the invoices and the tax invoice print no brackets around nobody.
    sPegNama.clear();
    // Runs after the cases because it prints INV-0001, which they have saved. The three prints are
    // the half page, the full page and the tax invoice. SetUp sets the signer's name anew for each
    // test, so clearing it does not carry over.
    for (const auto& print : {invoicePrint("INV-0001", halfOrFull(true, "")), invoicePrint("INV-0001", halfOrFull(false, "")),
                              invoicePrint("INV-0001", [](clsAR& ar) { receivables::PrintFakturPajak(ar); })}) {
        m_jobs.clear();
        m_texts.clear();
        print();
        // The layout question is not under test here, so its text is taken and dropped.
        prompter.takeTexts();
        ASSERT_EQ(m_texts.size(), 1);
        // Matches brackets with nothing but white space between them, such as ( ); a signer's name
        // between them would not match.
        EXPECT_FALSE(m_texts[0].contains(QRegularExpression(QStringLiteral("\\(\\s*\\)")))) << m_texts[0].toStdString();
    }
}

// The body of a TEST_P runs for the parameters its suite is instantiated with, so the fixture has
// to be named here for the test to run at all.
ERP_DB_TEST_SUITE(MonthSalesPrints);

}  // namespace month_sales_prints
