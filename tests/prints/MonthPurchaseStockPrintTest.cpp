// A month of the buying, stock, hand-over and service documents, each saved through the save its entry window
// uses and printed on every template its windows call, with the parameters the window sets: each page names the
// partner, the number and the date, keeps a product's code apart from its name and a quantity apart from its
// unit, prints every amount formatted, and each total it prints is the sum of the figures printed above it.
// Every shipped template is read as its reader would besides (reporttest::renderPages: raw amounts, unset dates,
// empty brackets, values run together, names, numbers and dates its rows hold but the page misses).
#include "DbTest.h"
#include "JobRender.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/ARSave.h"
#include "receivables/clsAR_Edar.h"
#include "receivables/clsTT_Cust.h"
#include "service/ServiceListSetup.h"
#include "service/ServiceMenus.h"
#include "service/clsHS.h"
#include "service/clsSPKS.h"
#include "service/clsService.h"
#include "service/clsServiceTT.h"
#include "stock/AdjustEntryData.h"
#include "stock/AdjustMenus.h"
#include "stock/MutasiEntryData.h"
#include "stock/MutasiMenus.h"
#include "stock/clsMutasi.h"

#include <QRegularExpression>

#include <functional>
#include <type_traits>

#include "QStringPrinters.h"

namespace monthpurchaseprints {
namespace {

// Every document of the month carries this date, and several expected texts hang on it: a due date
// 30 days on prints as 09-04-2026, and the quotation's number QTS-260310001 holds it as 260310.
// Moving the day means changing those strings too.
const QDate kDay(2026, 3, 10);
// The same day in the dd-MM-yyyy form the pages print. It is typed, not derived from kDay, so the
// two must be changed together.
const QString kDate = QStringLiteral("10-03-2026");

using P = QList<QPair<QString, QString>>;

// What a total line must add up to: the figure printed on the first line holding `total` (empty: a "Total" that
// is not a "Sub Total", followed by its figure) equals the sum of the figures of the first lines above it holding
// each of `parts`, a part starting with '-' taken off. A line's figure is the last formatted amount (or, with
// `quantities`, the last number) printed on it.
struct Footing {
    // Empty asks for the grand total. Any other text is matched as a plain substring, so it must
    // not also occur on an earlier line of the page.
    QString total;
    // Each part is looked up only above the total line. The minus sign is a mark for the check and
    // not part of the text searched, so "-Diskon" finds the line holding "Diskon" and subtracts
    // its figure.
    QStringList parts;
    bool quantities = false;
};

struct MonthPrint {
    // Where `print` is set, this serves only as the trace label of a failure; the template then
    // comes from the list setup that `print` names.
    const char* templateName;
    std::function<QString()> save;  // saves the month's document as its entry window does; its number
    // May be null, but only where `print` is set: the test calls it without a check in the other
    // branch.
    std::function<P(const QString& number)> params;
    QStringList shown;  // besides the number and the date
    QList<Footing> footings = {};
    // Matched as substrings of the whole page, so "Total" also rules out "Sub Total" and "Total
    // Qty".
    QStringList hidden = {};  // what the page must not print
    // The rows of a print that opens its own (printRows); none: the rows the template registered.
    void (clsReport::*open)() = nullptr;
    // A print its window hands to the service prints (service::printDocument) with the window's own parameters.
    std::function<bool(const QString& number)> print = nullptr;
    // When false, only the check for the saved number is dropped; the date is still looked for.
    bool showsNumber = true;  // false: the print carries a number of its own (among `shown`)
};

// The page's lines.
QStringList pageLines(const QString& text) { return text.split(QLatin1Char('\n')); }

// The figures of a line: its formatted amounts ("1,250,000.00"), or with `quantities` every number.
QList<double> figures(const QString& line, bool quantities)
{
    // The lookbehind keeps a match from starting inside a longer number, and exactly two decimals
    // are required. So "1,250,000.00" is one figure, while a raw "1250000.00" and a tax number
    // such as 010.000-26.00000301 give none.
    static const QRegularExpression amount(QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:,\\d{3})*\\.\\d{2}(?![\\d])"));
    // Digits joined to a letter, or following a hyphen, are not numbers here: "P1" and "B-7" give
    // nothing, and "6 PCS" gives 6. A date does yield its day, so 10-03-2026 counts as 10.
    static const QRegularExpression number(QStringLiteral("(?<![\\w.,-])-?\\d{1,3}(?:,\\d{3})*(?:\\.\\d+)?(?![\\w,])"));
    QList<double> out;
    auto it = (quantities ? number : amount).globalMatch(line);
    while (it.hasNext())
        out << it.next().captured(0).remove(QLatin1Char(',')).toDouble();
    return out;
}

// Checks one footing on the page text; the failure names what was summed.
void checkFooting(const QString& text, const Footing& f)
{
    const QStringList lines = pageLines(text);
    // "Total 7,992,000.00" matches. "Sub Total 7,500,000.00" is stopped by the lookbehind, and
    // "Total Qty 6" by the need for a digit, or a minus and a digit, straight after the word.
    static const QRegularExpression grandTotal(QStringLiteral("(?<!Sub )Total -?\\d"));
    const auto isTotal = [&f](const QString& line) { return f.total.isEmpty() ? line.contains(grandTotal) : line.contains(f.total); };
    qsizetype totalAt = 0;
    // Stops at the first match. The index found then also bounds the search for the parts, which
    // keeps a figure printed below the total out of the sum.
    while (totalAt < lines.size() && !isTotal(lines[totalAt]))
        ++totalAt;
    // An ASSERT leaves only this function, so the test goes on to the next footing and the next
    // case after a failure here.
    ASSERT_LT(totalAt, lines.size()) << "no total line \"" << f.total.toStdString() << "\" in\n" << text.toStdString();
    const QList<double> total = figures(lines[totalAt], f.quantities);
    ASSERT_FALSE(total.isEmpty()) << "no figure on \"" << lines[totalAt].toStdString() << "\"";
    // For the goods receipt this runs 7,500,000 (Sub Total) - 300,000 (Diskon) + 792,000 (PPN 11
    // %) = 7,992,000, compared with the figure on the Total line.
    double sum = 0;
    QStringList summed;
    for (QString part : f.parts) {
        const bool minus = part.startsWith(QLatin1Char('-'));
        if (minus)
            part.remove(0, 1);
        // -1 stands for not found; the loop condition ends the search at the first line holding
        // the part, so a text repeated further down is counted once.
        qsizetype at = -1;
        for (qsizetype i = 0; i < totalAt && at < 0; ++i)
            if (lines[i].contains(part))
                at = i;
        ASSERT_GE(at, 0) << "no line \"" << part.toStdString() << "\" above \"" << lines[totalAt].toStdString() << "\" in\n"
                         << text.toStdString();
        // A line may hold several figures, such as a price and then an amount. The last one is
        // taken, so 5 pumps at 1,200,000.00 enter the sum as 6,000,000.00.
        const QList<double> fig = figures(lines[at], f.quantities);
        ASSERT_FALSE(fig.isEmpty()) << "no figure on \"" << lines[at].toStdString() << "\"";
        sum += minus ? -fig.last() : fig.last();
        summed << lines[at];
    }
    // Half of the smallest printed unit: it absorbs the rounding of doubles but still fails a
    // total that is off by 0.01.
    EXPECT_NEAR(total.last(), sum, 0.005) << "\"" << lines[totalAt].toStdString() << "\" is not the sum of\n"
                                          << summed.join(QLatin1Char('\n')).toStdString();
}

// Gives each test the master rows the month's documents refer to, and puts a printer in place that
// turns a print job into page text. A save function writes a document, a print leaves its text in
// m_text, and the checks read that text.
class MonthPurchaseStockPrints : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        // The order here is the order TearDown reads back by index, so a value added in one place
        // must be added at the same position in the other.
        m_location = {sLoAlamat, sLoTelp, sLoFax, sLoEmail, sLoKotaAlias};
        // These five values reappear in the expected texts: kAddress is built from the address,
        // telephone, fax and e-mail, and the customer receipt's parameters repeat the address,
        // telephone and city. Change them together.
        sLoAlamat = QStringLiteral("Jl. Gudang 1");
        sLoTelp = QStringLiteral("021-5550001");
        sLoFax = QStringLiteral("021-5550002");
        sLoEmail = QStringLiteral("info@contoh.id");
        sLoKotaAlias = QStringLiteral("Jakarta");
        // The link accounts are global, so whatever an earlier test left is cleared before the two
        // used here are set. Both codes must also exist in Fin_Account, which the insert below
        // provides; 5100 is the account the adjustments are saved with as well.
        LinkAccounts::clear();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ADJUST"))] = QStringLiteral("5100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1150");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('5100', 'Selisih Stock', 1), ('1150', 'Persediaan', 1)");
        exec("insert into Inv_UOM (UOM_Id, UOM_Desc) values ('PCS', 'Pieces'), ('MTR', 'Meter')");
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'G1', 'Gudang Pusat'), (?, ?, 'G2', 'Gudang Cabang')",
             {sPTID, sLOID, sPTID, sLOID});
        // Two products with different units are needed on purpose: pieces and metres cannot be
        // added up, and the transfer cases check that no quantity total is printed for such a mix.
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Pompa Air', 'PCS', 0, 0), "
             "('K2', 'Kabel Listrik', 'MTR', 0, 0)");
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City) values ('C1', 'PT Pelanggan Setia', 'Jl. Sudirman 2', 'Jakarta')");
        // The row in Inv_BP alone does not say what the partner is; the link does, "C" for C1 as
        // customer and "S" for S1 as supplier.
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City) values ('S1', 'PT Pemasok Jaya', 'Jl. Industri 5', 'Bekasi')");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("S1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values (?, ?, 'SL1', 'Rudi Hartono', 1)", {sPTID, sLOID});
        // The registrations must precede the first print: a case that has neither `open` nor
        // `print` hands over no rows and relies on what is registered for its template.
        registerAdjustWindows();
        registerMutasiWindows();
        purchasing::registerPurchasingServices();
        purchasing::registerBeliWindows();
        purchasing::registerReturnServices();
        registerServiceWindows();
        // Replaces the real output: the job is rendered with its rows and the page text kept. When
        // the rows are missing or empty the ASSERT leaves the lambda before m_text is set, and the
        // test then also fails with "nothing printed".
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            ASSERT_TRUE(rows && rows->isOpen() && rows->RecordCount() > 0) << job.templateName.toStdString();
            m_text = testsupport::pagesText(testsupport::renderJob(job, rows));
            documents::DocumentServices::setPrinted(true);
        });
        // Answers yes for every job without asking anyone, so a print can run to its end
        // unattended.
        documents::DocumentServices::setPrintedAnswer([](const documents::PrintJob&) { return true; });
    }
    void TearDown() override
    {
        // The printer lambda holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed; a later print would otherwise write into a dead object.
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        LinkAccounts::clear();
        sReportCompany.clear();
        // value() returns an empty string for a missing index, so this stays valid even when SetUp
        // stopped before the list was filled.
        sLoAlamat = m_location.value(0);
        sLoTelp = m_location.value(1);
        sLoFax = m_location.value(2);
        sLoEmail = m_location.value(3);
        sLoKotaAlias = m_location.value(4);
        DbTest::TearDown();
    }
    void exec(const char* sql, const QVariantList& params = {})
    {
        // The ASSERT ends only this helper; the caller carries on with its next statement, and the
        // failure is reported with the SQL and the connection's error text.
        ASSERT_TRUE(cnn().execute(QLatin1String(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }

    // Holds the text of the latest print only. The test clears it before each case, so that a
    // print which produces nothing cannot pass on the page of the case before.
    QString m_text;
    QStringList m_location;  // the login location's address, telephone, fax, e-mail and city before the test
};

// The month's purchase request: 5 pumps at 1,200,000 and 100 m of cable at 15,000.
QString purchaseRequest()
{
    // The two lines come to 5 x 1,200,000 + 100 x 15,000 = 7,500,000, the total the priced form of
    // the request has to print.
    clsOrderBeliReq::Line pump;
    pump.stockId = QStringLiteral("P1");
    pump.unit = QStringLiteral("PCS");
    pump.qty = 5;
    pump.harga = 1200000;
    pump.dueDate = kDay.addDays(7);
    clsOrderBeliReq::Line cable;
    cable.stockId = QStringLiteral("K2");
    cable.unit = QStringLiteral("MTR");
    cable.qty = 100;
    cable.harga = 15000;
    clsOrderBeliReq::Draft d;
    d.date = kDay;
    d.keterangan = QStringLiteral("stok gudang habis");
    d.lines = {pump, cable};
    // The function returns a value, so GoogleTest's ASSERT macros cannot be used in it. A refused
    // save is recorded as a failure and the number is returned all the same; the test stops if
    // that number is empty. The other save functions work the same way.
    EXPECT_EQ(clsOrderBeliReq::SaveRequest(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// The month's purchase order to supplier S1: the request's lines, 300,000 off, VAT 11 % on the rest.
QString purchaseOrder()
{
    clsOrderBeli::Line pump;
    pump.stockId = QStringLiteral("P1");
    pump.unit = QStringLiteral("PCS");
    pump.qty = 5;
    pump.harga = 1200000;
    clsOrderBeli::Line cable;
    cable.stockId = QStringLiteral("K2");
    cable.unit = QStringLiteral("MTR");
    cable.qty = 100;
    cable.harga = 15000;
    clsOrderBeli::Draft d;
    // The deadline is the order's own date, and the print parameters repeat it as tglKirim
    // 10-03-2026.
    d.date = d.deadline = kDay;
    d.vendorId = QStringLiteral("S1");
    d.currencyId = QStringLiteral("IDR");
    // The draft carries the percentage but no VAT amount. The 792,000 and the 7,992,000 on the
    // page come from the figures typed in the print parameters, so a change to the lines or the
    // discount must be carried over there.
    d.pctPPN = 11;
    d.jlhDisc = 300000;
    d.keterangan = QStringLiteral("kirim ke gudang pusat");
    d.lines = {pump, cable};
    EXPECT_EQ(clsOrderBeli::SaveOrder(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// The goods receipt of supplier S1 into G1: 7,500,000 of goods, 300,000 off, 792,000 VAT, 7,992,000 due.
QString goodsReceipt()
{
    clsBeli::Line pump;
    pump.stockId = QStringLiteral("P1");
    pump.unit = QStringLiteral("PCS");
    pump.wareHouseId = QStringLiteral("G1");
    pump.batchNo = QStringLiteral("B-1");
    pump.qty = 5;
    pump.harga2 = pump.harga = 1200000;
    clsBeli::Line cable;
    cable.stockId = QStringLiteral("K2");
    cable.unit = QStringLiteral("MTR");
    cable.wareHouseId = QStringLiteral("G1");
    cable.batchNo = QStringLiteral("B-2");
    cable.qty = 100;
    cable.harga2 = cable.harga = 15000;
    clsBeli::Draft d;
    d.date = kDay;
    // Kept in step with the 30 days in `terms`; both receipt templates are expected to show it as
    // "Jatuh tempo 09-04-2026".
    d.dueDate = kDay.addDays(30);
    d.terms = 30;
    d.vendorId = QStringLiteral("S1");
    d.currencyId = QStringLiteral("IDR");
    d.keterangan = QStringLiteral("faktur 88/III");
    // The draft states its totals beside its lines, so they have to agree by hand: 6,000,000 +
    // 1,500,000 = 7,500,000; 4 % of that is the 300,000 discount; 11 % of the remaining 7,200,000
    // is 792,000.
    d.jumlah = 7500000;
    d.jlhDisc = 300000;
    d.pctDisc = 4;
    d.pctPPN = 11;
    d.ppn = 792000;
    d.lines = {pump, cable};
    EXPECT_EQ(clsBeli::SaveReceipt(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString() << d.refusal.toStdString();
    return d.number;
}

// A return to supplier S1 of one pump and 10 m of cable of the receipt: 1,350,000 and 148,500 VAT.
QString purchaseReturn()
{
    // The receipt printed from its list is posted: its layers are what the return takes back.
    const QString receipt = goodsReceipt();
    // Each return saves and posts a receipt of its own, so the two return cases do not draw on the
    // same goods.
    clsBeli posted;
    // The record must be loaded before it can be posted, and the && keeps UpdatePrint from running
    // on a receipt that was not found.
    EXPECT_TRUE(posted.FindData(receipt) && posted.UpdatePrint()) << sErrMsg.toStdString();
    clsReturBeli::Line pump;
    // Ties the line to the receipt it takes goods back from. Product, warehouse and batch number
    // are also those of the receipt's line: P1 in G1, batch B-1.
    pump.batchFaktur = receipt;
    pump.stockId = QStringLiteral("P1");
    pump.unit = QStringLiteral("PCS");
    pump.wareHouseId = QStringLiteral("G1");
    pump.batchNo = QStringLiteral("B-1");
    pump.qty = 1;
    pump.harga = 1200000;
    // Copied after the pump is filled, so the receipt number and the warehouse carry over. Only
    // the fields that differ are set below; moving the copy up would lose the shared ones.
    clsReturBeli::Line cable = pump;
    cable.stockId = QStringLiteral("K2");
    cable.unit = QStringLiteral("MTR");
    cable.batchNo = QStringLiteral("B-2");
    cable.qty = 10;
    cable.harga = 15000;
    clsReturBeli::Draft d;
    d.date = kDay;
    d.vendorId = QStringLiteral("S1");
    d.currencyId = QStringLiteral("IDR");
    d.keterangan = QStringLiteral("rusak");
    // 1 x 1,200,000 + 10 x 15,000 = 1,350,000, and 11 % of it is 148,500. The page's total is then
    // 1,498,500, which is why the words expected begin "Satu Juta Empat Ratus Sembilan puluh
    // Delapan Ribu".
    d.amount = 1350000;
    d.pctPPN = 11;
    d.ppn = 148500;
    d.lines = {pump, cable};
    EXPECT_EQ(clsReturBeli::SaveReturn(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A stock document of `kind` into G1: 3 pumps at 1,250,000 and 20 m of cable at 15,000.
QString adjustment(const QString& kind)
{
    adjust::Line pump;
    pump[adjust::cProduk] = QStringLiteral("P1");
    pump.setNumber(adjust::cQty, 3);
    pump.setNumber(adjust::cHarga, 1250000);
    // The line amount is given, not worked out here: 3 x 1,250,000. With the cable's 20 x 15,000 =
    // 300,000 the page must total 4,050,000.
    pump.setNumber(adjust::cJumlah, 3750000);
    pump[adjust::cGudang] = QStringLiteral("G1");
    pump[adjust::cUnit] = QStringLiteral("PCS");
    // The copy brings the warehouse G1 along; product, quantity, price, amount and unit are
    // replaced below.
    adjust::Line cable = pump;
    cable[adjust::cProduk] = QStringLiteral("K2");
    cable.setNumber(adjust::cQty, 20);
    cable.setNumber(adjust::cHarga, 15000);
    cable.setNumber(adjust::cJumlah, 300000);
    cable[adjust::cUnit] = QStringLiteral("MTR");
    adjust::Draft d;
    // The test uses "A" for the Adjust template, and "R" and "G" for Garansi, where the Title
    // parameter tells the two prints apart.
    d.kind = kind;
    d.date = kDay;
    d.notes = QStringLiteral("stock opname");
    d.account = QStringLiteral("5100");
    d.lines = {pump, cable};
    EXPECT_EQ(adjust::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A transfer from G1 to G2 of 6 pumps (voucher price 1,500,000) and, `withCable`, 50 m of cable (voucher price
// 20,000).
QString transfer(bool voucher, bool withCable = true)
{
    // The cells of a transfer line are text, numbers included, so quantities and prices are
    // written as plain digits without group commas.
    mutasi::Line pump;
    pump[clsMutasi::ColProduk] = QStringLiteral("P1");
    pump[clsMutasi::ColQty] = QStringLiteral("6");
    pump[clsMutasi::ColGudang] = QStringLiteral("G1");
    pump[clsMutasi::ColGudang2] = QStringLiteral("G2");
    pump[clsMutasi::ColBatch] = QStringLiteral("B-7");
    pump[clsMutasi::ColUnit] = QStringLiteral("PCS");
    pump[clsMutasi::ColHarga2] = QStringLiteral("1500000");
    // 6 x 1,500,000. With the cable's 50 x 20,000 = 1,000,000 the voucher comes to 10,000,000, the
    // "Sepuluh Juta Rupiah" its case passes as TERBILANG.
    pump[clsMutasi::ColJumlah2] = QStringLiteral("9000000");
    mutasi::Line cable = pump;
    cable[clsMutasi::ColProduk] = QStringLiteral("K2");
    cable[clsMutasi::ColQty] = QStringLiteral("50");
    cable[clsMutasi::ColUnit] = QStringLiteral("MTR");
    cable[clsMutasi::ColHarga2] = QStringLiteral("20000");
    cable[clsMutasi::ColJumlah2] = QStringLiteral("1000000");
    mutasi::Draft d;
    d.date = kDay;
    d.remark = QStringLiteral("antar gudang");
    d.currency = QStringLiteral("IDR");
    d.lines = {pump};
    // Without the cable the transfer has a single unit, the case in which the page is expected to
    // print "Total Qty 6 PCS".
    if (withCable)
        d.lines << cable;
    EXPECT_EQ(mutasi::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The voucher's customer and prices are a second save on a transfer that already exists, so it
    // needs the number the first save has put into the draft.
    if (voucher) {
        EXPECT_TRUE(mutasi::saveInsurancePrices(d.number, QStringLiteral("C1"), QStringLiteral("IDR"), d.lines)) << sErrMsg.toStdString();
    }
    return d.number;
}

// Two receivable invoices of customer C1 (11,100,000 and 5,550,000 with VAT), numbers typed.
void invoices()
{
    // The invoice numbers are fixed, and four cases of the same test need these invoices. The
    // first call saves both; later calls find NP-0301 and leave, where saving again would repeat
    // the numbers.
    if (oCnn->scalar(QStringLiteral("select count(*) from Inv_AR where NoFaktur='NP-0301'")).toInt() > 0)
        return;
    // The second value is the amount before VAT: 10,000,000 with 1,100,000 VAT gives 11,100,000,
    // and 5,000,000 with 550,000 gives 5,550,000. The receipts list these sums.
    for (const auto& [no, dpp] : {std::pair{"NP-0301", 10000000.0}, std::pair{"NP-0302", 5000000.0}}) {
        receivables::InvoiceDraft ar;
        ar.number = QLatin1String(no);
        ar.customerId = QStringLiteral("C1");
        ar.salesId = QStringLiteral("SL1");
        ar.currency = QStringLiteral("IDR");
        ar.kind = QStringLiteral("1");
        ar.date = ar.glDate = ar.taxDate = kDay;
        ar.dueDate = kDay.addDays(30);
        ar.terms = 30;
        ar.amount = dpp;
        ar.vatPercent = 11;
        ar.vat = dpp * 0.11;
        ar.custRefNo = QStringLiteral("PO-778");
        // The last four characters of the invoice number complete the tax number, so NP-0301 gets
        // 010.000-26.00000301, the text expected on the customer receipt.
        ar.taxNo = QStringLiteral("010.000-26.0000") + QLatin1String(no).right(4);
        EXPECT_EQ(ar.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    }
}

// The customer's receipt of both invoices.
QString customerReceipt()
{
    invoices();
    clsTT_Cust::Draft d;
    d.date = kDay;
    d.custId = QStringLiteral("C1");
    d.address = QStringLiteral("Jl. Sudirman 2\r\nJakarta");
    d.contact = QStringLiteral("Ibu Sari");
    d.phone = QStringLiteral("021-5550001");
    d.note = QStringLiteral("diterima bagian keuangan");
    // The amounts are typed again, not read from the invoices, so they must follow any change
    // there. Together they make the 16,650,000 the page has to total.
    d.lines = {{QStringLiteral("NP-0301"), QStringLiteral("asli"), 11100000}, {QStringLiteral("NP-0302"), QStringLiteral("asli"), 5550000}};
    EXPECT_EQ(clsTT_Cust::Save(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The print takes each invoice's delivery notes and tax serial first, as the window does.
    clsTT_Cust t;
    // A fresh record given just the number is enough for this step, but it has to run after the
    // save, when the receipt's lines exist.
    t.NoFaktur = d.number;
    EXPECT_TRUE(t.GenKeterangan()) << sErrMsg.toStdString();
    return d.number;
}

// The salesman's hand-over of both invoices for collection.
QString salesmanReceipt()
{
    invoices();
    clsAR_Edar::Draft d;
    d.date = kDay;
    d.salesId = QStringLiteral("SL1");
    d.note = QStringLiteral("tagihan minggu 2");
    // The same two invoices and sums as on the customer's receipt, so one footing serves the
    // templates of both documents.
    d.lines = {{QStringLiteral("NP-0301"), QStringLiteral("F"), QStringLiteral("asli"), 11100000},
               {QStringLiteral("NP-0302"), QStringLiteral("F"), QStringLiteral("asli"), 5550000}};
    EXPECT_EQ(clsAR_Edar::Save(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// The service intake: customer C1 brings one pump that does not run.
QString serviceIntake()
{
    clsServiceTT t;
    // There is no draft here: the record's own fields are filled, saved by UpdateData, and the
    // number is read back from the same record.
    t.Tanggal = t.EstDate = kDay;
    t.TEKNISI = QStringLiteral("Tono");
    t.BpId = QStringLiteral("C1");
    t.BPContact = QStringLiteral("Budi");
    t.TerimaDari = QStringLiteral("Ani");
    t.STOCKNAME = QStringLiteral("Pompa Air Sumur");
    t.QTY = 1;
    t.Problem = QStringLiteral("Mati total");
    t.Accessories = QStringLiteral("kabel");
    EXPECT_EQ(t.UpdateData(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return t.ServiceNo;
}

// A diagnosis ("D"), work order ("S") or result ("H") of the intake as its entry window writes it: 2 pumps at
// 250,000 and one service charge of 150,000.
QString serviceDocument(const ServiceKind& k, const QString& kind, const QString& earlier, bool prices)
{
    // One function serves three kinds of document because ServiceKind supplies the header table,
    // the line table and the number prefix; `kind` is stored in Tipe and decides which extra
    // columns are written.
    DocumentSave s(QString::fromLatin1(k.table), QStringLiteral("NoFaktur"), QString::fromLatin1(k.prefix));
    s.setKind(QStringLiteral("Tipe"), kind);
    s.addLineTable(QString::fromLatin1(k.lineTable), QStringLiteral("NoFaktur"));
    // ServiceNo holds the number of the document before this one in the chain, the intake for a
    // diagnosis and the diagnosis for a work order. Posted starts at 0, as the document's own
    // print is what posts it.
    DocumentSave::Row header{{QStringLiteral("TglFaktur"), kDay},          {QStringLiteral("ServiceNo"), earlier},
                             {QStringLiteral("Teknisi"), QStringLiteral("Tono")}, {QStringLiteral("EstDate"), kDay},
                             {QStringLiteral("Keterangan"), QStringLiteral("ganti impeller")},
                             {QStringLiteral("Operator"), QStringLiteral("ADMIN")}, {QStringLiteral("Posted"), 0}};
    // Only a diagnosis has these columns filled. Payment and Franco are the "Tunai" and "Jakarta"
    // looked for on the quotation. QuotationNo is saved blank, so the number expected on that page
    // is not one given by this save.
    if (kind == QLatin1String("D"))
        header << DocumentSave::Field(QStringLiteral("DeliverDate"), kDay.addDays(3))
               << DocumentSave::Field(QStringLiteral("Ket"), QStringLiteral("Garansi 3 bulan"))
               << DocumentSave::Field(QStringLiteral("Payment"), QStringLiteral("Tunai"))
               << DocumentSave::Field(QStringLiteral("Franco"), QStringLiteral("Jakarta"))
               << DocumentSave::Field(QStringLiteral("QuotationNo"), QStringLiteral(""));
    // Written for the diagnosis and the result, but left out for the work order.
    if (kind != QLatin1String("S"))
        header << DocumentSave::Field(QStringLiteral("Approve_By"), QStringLiteral(""));
    s.setHeaderInsert(header);
    // The condition limits an update to a header not yet posted; a null Posted counts as not
    // posted.
    s.setHeaderUpdate(header, QStringLiteral("coalesce(Posted,0)=0"));
    // 2 x 250,000 + 1 x 150,000 = 650,000, the total of the quotation. The charge has no unit, so
    // its line is expected to read "999 BIAYA SERVICE 1" with nothing required after the quantity.
    const struct {
        const char *tipe, *code, *name, *unit;
        double qty, price;
    } lines[] = {{"Stock", "P1", "Pompa Air", "PCS", 2, 250000}, {"Charges", "999", "BIAYA SERVICE", "", 1, 150000}};
    int seq = 0;
    for (const auto& l : lines) {
        // The number is raised before it is stored, so the lines are numbered from 1 in the order
        // of the array.
        DocumentSave::Row line{{QStringLiteral("SeqNo"), ++seq},
                               {QStringLiteral("DetailTipe"), QLatin1String(l.tipe)},
                               {QStringLiteral("StockId"), QLatin1String(l.code)},
                               {QStringLiteral("Unit"), QLatin1String(l.unit)},
                               {QStringLiteral("Qty"), l.qty},
                               {QStringLiteral("StockName"), QLatin1String(l.name)},
                               {QStringLiteral("Keterangan"), QStringLiteral("")}};
        // Work order and result pass false, and their rows then leave out the Harga and Ongkir
        // columns altogether.
        if (prices)
            line << DocumentSave::Field(QStringLiteral("Harga"), l.price) << DocumentSave::Field(QStringLiteral("Ongkir"), 0);
        s.addLine(QString::fromLatin1(k.lineTable), line);
    }
    QString number;
    EXPECT_EQ(s.save(number, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return number;
}

// The earlier document of the chain posted, as its posting run marks it: a later one is posted (by its print)
// only over a posted one.
QString posted(const ServiceKind& k, const QString& number)
{
    // Sets the flag directly instead of printing the document. Table and column names cannot be
    // bound as parameters and are put into the text; the number is bound. It is returned so that
    // the calls can be nested.
    EXPECT_TRUE(oCnn->execute(QStringLiteral("update %1 set Posted=1 where %2=?").arg(QLatin1String(k.table), QLatin1String(k.numberField)),
                              {number}))
        << oCnn->errorText().toStdString();
    return number;
}

QString diagnosis()
{
    // The nesting gives the order: the intake is saved, then marked posted, and only then is the
    // diagnosis saved over it.
    return serviceDocument(ServiceKind::diagnosis(), QStringLiteral("D"), posted(ServiceKind::intake(), serviceIntake()), true);
}
QString workOrder()
{
    return serviceDocument(ServiceKind::workOrder(), QStringLiteral("S"), posted(ServiceKind::diagnosis(), diagnosis()), false);
}
QString serviceResult()
{
    // Runs the whole chain anew, so one result means four saved documents: intake, diagnosis, work
    // order and result. The first three are posted; the result is left for its print.
    return serviceDocument(ServiceKind::result(), QStringLiteral("H"), posted(ServiceKind::workOrder(), workOrder()), false);
}

// The service print `index` of the list `setup` on document `number`, as its list window prints it.
template <class Record>
bool servicePrint(const ServiceListSetup& setup, int index, const QString& number)
{
    Record r;
    bool found = false;
    // The intake is found by its number alone, the other records by number and kind, the kind
    // being the Tipe a new record starts with. The choice must be made at compile time, since both
    // calls would otherwise have to compile for every record type.
    if constexpr (std::is_same_v<Record, clsServiceTT>)
        found = r.FindData(number);
    else
        found = r.FindData(number, r.Tipe, QString());
    if (!found)
        return false;
    // The index picks an entry of the list's own prints; in the diagnosis list 0 is used for the
    // diagnosis and 1 for the quotation.
    return service::printDocument(r, setup.prints.at(index));
}

// The parameters of the receipt's and the return's prints as their windows set them from the document found.
template <class Doc>
P goodsParams(const QString& number)
{
    // The window prints the list's current row: the month listed, the document's row made current.
    Doc d;
    // A period of one day is enough, because each document of the test is dated kDay. It has to be
    // set before OpenData, which lists that period.
    d.Periode1 = d.Periode2 = kDay;
    d.OpenData();
    db::Recordset* list = d.DataSource(0);
    EXPECT_TRUE(list && list->isOpen()) << sErrMsg.toStdString();
    // The EXPECT above records the failure but does not leave the function, so this return keeps a
    // null or closed list from being used.
    if (!list || !list->isOpen())
        return {};
    // Eof is tested first, so no text is read past the last row. The loop ends either on the
    // document's row or at the end, which is checked next.
    for (list->MoveFirst(); !list->Eof() && list->text(QStringLiteral("NoFaktur")) != number;)
        list->MoveNext();
    EXPECT_FALSE(list->Eof()) << number.toStdString() << " is not listed";
    if (list->Eof())
        return {};
    // Takes the document's fields from the row the list now stands on, so it must come after the
    // search; run earlier it would fill them from another row.
    d.GetData();
    // This is the sum due and not the goods value: for the receipt saved with 7,500,000 of goods
    // the words expected on the page are those of 7,992,000.
    const double amount = list->number(QStringLiteral("Jumlah"));
    // A currency without a word of its own falls back to an empty string, so the amount is still
    // written out, only without the currency behind it.
    P p = documents::goodsPrintOpening(mdlTerbilang::Terbilang(amount, documents::currencyWord(d.CurrencyId).value_or(QString()), QString()), d.PPN);
    p += {{QStringLiteral("Keterangan"), d.Uraian}};
    // Order number and due date are added for the receipt only. The compile-time test lets the
    // return use this template without needing those members.
    if constexpr (std::is_same_v<Doc, clsBeli>)
        p += {{QStringLiteral("PONO"), d.ORDERNO}, {QStringLiteral("JthTempo"), d.DueDate.toString(QStringLiteral("dd-MM-yyyy"))}};
    return p + documents::goodsPrintFooter(d.JlhDisc, d.JlhPPN, amount);
}

// Must match the location values of SetUp character for character, since it goes to the page as a
// parameter.
const QString kAddress = QStringLiteral("Jl. Gudang 1\r\nTEL.021-5550001 ( HUNTING ), FAX. 021-5550002\r\nEmail. info@contoh.id");

// All cases run in one test on one database, one after the other, so documents pile up as it goes.
// Most cases save a document of their own; only the two invoices are shared.
TEST_P(MonthPurchaseStockPrints, EveryPrintOfTheMonthReadsBackClean)
{
    const P stockParams = {{"PPN", "0"}, {"DIBUAT", "ADMIN"}, {"PT", "PT Contoh Dagang"}, {"Keterangan", "stock opname"}, {"Setuju", ""}};
    const P transferParams = {{"PPN", "0"}, {"DIBUAT", "ADMIN"}, {"PT", "PT Contoh Dagang"}, {"Keterangan", "antar gudang"}};
    // Type "1" is the form with prices and "0" the one without: for "0" the case expects that
    // 1,200,000.00 does not appear.
    const auto requestParams = [](const QString& type) {
        return [type](const QString&) {
            return P{{"PPN", "0"},        {"DIBUAT", "ADMIN"},  {"PT", "PT Contoh Dagang"}, {"Keterangan", "stok gudang habis"},
                     {"ALAMAT", kAddress}, {"Contact", ""}, {"Type", type}};
        };
    };
    // 7,500,000 less 300,000, with 11 % VAT on the 7,200,000: 7,992,000.
    const auto orderParams = [](const QString& type) {
        // For Type "0" the amount in words is passed empty, but the footer amounts still go along;
        // it is the template that has to leave them out, and the case checks that "Total" is
        // absent.
        return [type](const QString&) {
            const QString words = mdlTerbilang::Terbilang(7992000, QStringLiteral("Rupiah"), QString());
            P p = documents::goodsPrintOpening(type == QLatin1String("0") ? QString() : words, 11);
            p += {{"Keterangan", "kirim ke gudang pusat"}, {"Note", ""}, {"ALAMAT", kAddress}, {"Contact", ""}, {"Type", type},
                  {"tglKirim", "10-03-2026"}, {"paymentterms", ""}};
            return p + documents::goodsPrintFooter(300000, 792000, 7992000);
        };
    };
    const auto receiptParams = [](const QString& number) { return goodsParams<clsBeli>(number); };
    const auto returnParams = [](const QString& type) {
        // The type is appended to the parameters read from the saved return, so both forms of the
        // print get the same figures.
        return [type](const QString& number) { return goodsParams<clsReturBeli>(number) + P{{"Type", type}}; };
    };
    const auto ttParams = [](const QString&) {
        return P{{"PT", "PT Contoh Dagang"}, {"Alamat", "Jl. Gudang 1\r\nTelp : 021-5550001"}, {"Keterangan", ""}, {"Kota", "Jakarta"},
                 {"Operator", "ADMIN"}};
    };
    const auto edarParams = [](const QString&) { return P{{"DIBUAT", "ADMIN"}, {"PT", "PT Contoh Dagang"}}; };
    // Wraps a constant list in the function type the case table wants. The list is captured by
    // value, as the argument is gone by the time the function is called.
    const auto fixed = [](const P& p) { return [p](const QString&) { return p; }; };
    // The lines as their reader finds them: code and name apart, quantity and unit apart.
    const QStringList lines = {"P1 Pompa Air", "K2 Kabel Listrik"};
    const QStringList units = {"5 PCS", "100 MTR"};
    const Footing goods{"", lines};
    // Checks the page's own arithmetic: the goods' sub total, less the discount, plus VAT. The sub
    // total itself is checked against the product lines by a separate footing.
    const Footing due{"", {"Sub Total", "-Diskon", "PPN 11 %"}};
    // A return has no discount, so 1,350,000 + 148,500 must give the printed 1,498,500.
    const Footing returned{"", {"Sub Total", "PPN 11 %"}};
    const Footing invoicesHanded{"", {"NP-0301", "NP-0302"}};
    // Pumps and metres of cable make no quantity total.
    const QStringList noMixedTotal = {"Total Qty"};

    // The entries are filled by position, so a field that is not needed but comes before one that
    // is has to be written as {} or nullptr, and a new field of MonthPrint belongs at the end.
    const MonthPrint cases[] = {
        {"OrderBeliReq", purchaseRequest, requestParams("1"), lines + units + QStringList{"PT Contoh Dagang", "Jl. Gudang 1"},
         {goods}, noMixedTotal},
        {"OrderBeliReq", purchaseRequest, requestParams("0"), lines + units, {}, noMixedTotal + QStringList{"1,200,000.00"}},
        {"OrderBeli", purchaseOrder, orderParams("1"),
         lines + units + QStringList{"PT Pemasok Jaya", "Jl. Industri 5", "1,200,000.00", "Tujuh Juta Sembilan Ratus Sembilan puluh Dua Ribu"},
         {{"Sub Total", lines}, due}},
        {"OrderBeli", purchaseOrder, orderParams("0"), lines + units + QStringList{"PT Pemasok Jaya"}, {}, {"1,200,000.00", "Total"}},
        {"Beli", goodsReceipt, receiptParams,
         lines + units + QStringList{"PT Pemasok Jaya", "Jatuh tempo 09-04-2026", "Tujuh Juta Sembilan Ratus Sembilan puluh Dua Ribu"},
         {{"Sub Total", lines}, due}},
        {"BeliFull", goodsReceipt, receiptParams,
         lines + units + QStringList{"PT Pemasok Jaya", "Jatuh tempo 09-04-2026", "Tujuh Juta Sembilan Ratus Sembilan puluh Dua Ribu"},
         {{"Sub Total", lines}, due}},
        {"ReturBeli", purchaseReturn, returnParams("1"),
         lines + QStringList{"1 PCS", "10 MTR", "PT Pemasok Jaya", "Satu Juta Empat Ratus Sembilan puluh Delapan Ribu"},
         {{"Sub Total", lines}, returned}},
        {"ReturBeli", purchaseReturn, returnParams("0"), lines + QStringList{"1 PCS", "10 MTR", "PT Pemasok Jaya"}, {},
         {"1,200,000.00", "Total", "Terbilang", "Juta"}},
        {"Adjust", [] { return adjustment(QStringLiteral("A")); }, fixed(stockParams),
         lines + QStringList{"3 PCS", "20 MTR", "Gudang Pusat", "stock opname"}, {goods}},
        {"Garansi", [] { return adjustment(QStringLiteral("R")); },
         fixed(stockParams + P{{"Title", "PEMAKAIAN PRODUKSI"}, {"Customer", "PT Pelanggan Setia\r\nJl. Sudirman 2\r\nJakarta"}}),
         lines + QStringList{"3 PCS", "20 MTR", "PEMAKAIAN PRODUKSI", "PT Pelanggan Setia"}, {goods}},
        {"Garansi", [] { return adjustment(QStringLiteral("G")); },
         fixed(stockParams + P{{"Title", "HASIL PRODUKSI"}, {"Customer", "PT Pelanggan Setia\r\nJl. Sudirman 2\r\nJakarta"}}),
         lines + QStringList{"3 PCS", "20 MTR", "HASIL PRODUKSI"}, {goods}},
        {"Mutasi", [] { return transfer(false); }, fixed(transferParams), lines + QStringList{"Gudang Cabang", "6 PCS", "50 MTR"}, {},
         noMixedTotal},
        {"Mutasi_Full", [] { return transfer(false); }, fixed(transferParams), lines + QStringList{"Gudang Cabang", "6 PCS", "50 MTR"},
         {}, noMixedTotal},
        // One unit: the quantities add up, the unit beside their total.
        {"Mutasi", [] { return transfer(false, false); }, fixed(transferParams), {"P1 Pompa Air", "Total Qty 6 PCS"},
         {{"Total Qty", {"P1 Pompa Air"}, true}}, {"Kabel"}},
        {"Mutasi_Full", [] { return transfer(false, false); }, fixed(transferParams), {"P1 Pompa Air", "Total Qty 6 PCS"},
         {{"Total Qty", {"P1 Pompa Air"}, true}}, {"Kabel"}},
        {"MutasiInsurance", [] { return transfer(true); }, fixed(transferParams + P{{"TERBILANG", "Sepuluh Juta Rupiah"}}),
         lines + QStringList{"PT Pelanggan Setia", "6 PCS", "50 MTR", "Sepuluh Juta Rupiah"}, {{"Nilai Pertanggungan", lines}}},
        {"TTCust", customerReceipt, ttParams,
         {"PT Pelanggan Setia", "NP-0301", "010.000-26.00000301", "NP-0302", "PO-778", "Ibu Sari", "021-5550001"}, {invoicesHanded}, {},
         &clsReport::OpenTTCust},
        {"TTCust_Full", customerReceipt, ttParams,
         {"PT Pelanggan Setia", "NP-0301", "010.000-26.00000301", "NP-0302", "PO-778", "Ibu Sari", "021-5550001"}, {invoicesHanded}, {},
         &clsReport::OpenTTCust},
        {"Tanda_Terima", salesmanReceipt, edarParams, {"Rudi Hartono", "PT Pelanggan Setia", "NP-0301", "NP-0302"}, {invoicesHanded},
         {}, &clsReport::OpenTandaTerima},
        {"Tanda_Terima2", salesmanReceipt, edarParams, {"Rudi Hartono", "PT Pelanggan Setia", "NP-0301", "NP-0302"}, {invoicesHanded},
         {}, &clsReport::OpenTandaTerima},
        {"Svc_TandaTerima", serviceIntake, nullptr, {"PT Pelanggan Setia", "Pompa Air Sumur", "Mati total", "Tono", "Jl. Gudang 1"}, {},
         {}, nullptr, [](const QString& no) { return servicePrint<clsServiceTT>(ServiceListSetup::intake(), 0, no); }},
        {"Svc_Diagnosa", diagnosis, nullptr, {"PT Pelanggan Setia", "P1 Pompa Air 2 PCS", "999 BIAYA SERVICE 1", "Pompa Air Sumur"}, {},
         {"250,000.00"}, nullptr, [](const QString& no) { return servicePrint<clsService>(ServiceListSetup::diagnosis(), 0, no); }},
        // The quotation is numbered apart; it names the intake.
        {"Svc_Quotation", diagnosis, nullptr,
         {"QTS-260310001", "PT Pelanggan Setia", "P1 Pompa Air 2 PCS", "250,000.00", "500,000.00", "999 BIAYA SERVICE 1", "Tunai", "Jakarta"},
         {{"", {"P1 Pompa Air", "999 BIAYA SERVICE"}}}, {}, nullptr,
         [](const QString& no) { return servicePrint<clsService>(ServiceListSetup::diagnosis(), 1, no); }, false},
        {"Svc_SPKS", workOrder, nullptr, {"PT Pelanggan Setia", "P1 Pompa Air 2 PCS", "999 BIAYA SERVICE 1"}, {}, {"250,000.00"},
         nullptr, [](const QString& no) { return servicePrint<clsSPKS>(ServiceListSetup::workOrder(), 0, no); }},
        {"Svc_HS", serviceResult, nullptr, {"PT Pelanggan Setia", "P1 Pompa Air 2 PCS", "999 BIAYA SERVICE 1"}, {}, {"250,000.00"},
         nullptr, [](const QString& no) { return servicePrint<clsHS>(ServiceListSetup::result(), 0, no); }},
    };
    for (const MonthPrint& c : cases) {
        SCOPED_TRACE(c.templateName);
        m_text.clear();
        // Saving comes first because the number it returns feeds the parameters, the rows and the
        // text looked for.
        const QString number = c.save();
        ASSERT_FALSE(number.isEmpty());
        if (c.print) {
            ASSERT_TRUE(c.print(number)) << sErrMsg.toStdString();
        } else {
            documents::PrintJob job;
            job.templateName = QLatin1String(c.templateName);
            job.number = number;
            job.parameters = c.params(number);
            if (c.open) {
                // The recordset handed to the printer belongs to this object, so it must stay
                // alive until printRows has returned. The number is set before the opening method
                // is called, which has no argument of its own.
                clsReport rows;
                rows.setFaktur(number);
                (rows.*c.open)();
                ASSERT_TRUE(rows.DataSource(0)->isOpen()) << sErrMsg.toStdString();
                documents::DocumentServices::printRows(job, rows.DataSource(0));
            } else {
                // Here the job carries no rows; they are found through its template name and
                // number.
                ASSERT_TRUE(documents::DocumentServices::print(job)) << sErrMsg.toStdString();
            }
        }
        ASSERT_FALSE(m_text.isEmpty()) << "nothing printed";
        // Each text is checked by its own EXPECT, so one run reports everything missing from a
        // page and still goes on to the hidden texts and the footings.
        for (const QString& s : (c.showsNumber ? QStringList{number} : QStringList{}) + QStringList{kDate} + c.shown)
            EXPECT_TRUE(m_text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << m_text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(m_text.contains(s)) << "unexpected \"" << s.toStdString() << "\" in\n" << m_text.toStdString();
        for (const Footing& f : c.footings)
            checkFooting(m_text, f);
    }
}

}  // namespace
}  // namespace monthpurchaseprints

using monthpurchaseprints::MonthPurchaseStockPrints;
// A TEST_P suite runs only once it is instantiated. The macro is given the bare class name, which
// the using declaration above makes visible outside the namespace.
ERP_DB_TEST_SUITE(MonthPurchaseStockPrints);
