// Criteria -> request of each report window, without a database: the template, the R_ filters, the query, the
// parameters (the exact TITLE2) and the viewer's caption. The window's own data source must take every filter
// and run the query named.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "reports/frmRepARDue.h"
#include "reports/frmRepBeli.h"
#include "reports/frmRepJual.h"
#include "reports/frmRepKasGIro.h"
#include "reports/frmRepNota.h"
#include "reports/frmRepSaldo.h"
#include "reports/frmRepUmur.h"
#include "reports/frmRepPajak.h"
#include "reports/frmRepPanjar.h"
#include "reports/frmRepVal.h"
#include "reports/frmRepVendor.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"

#include "QStringPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <set>

using reports::ReportRequest;
using reports::ReportWindow;

namespace {

// Builds report windows, applies one row of choices to each and compares the resulting request
// with literal expected texts. read() does the work shared by the tests: it fills dates, buttons,
// boxes and lists through their object names, takes fullRequest() and checks that the window's own
// data source accepts the filters and the query. The fixture replaces the global company name and
// system object and clears the rights afterwards; two tests that change further globals restore
// those themselves. Because parameters are compared as whole vectors, their order and number are
// part of each expectation.
const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

// The operator's rights for one row: the modules and right numbers held.
using Held = std::set<std::pair<QString, int>>;

// Applied by read() in the order clicks, text, lists. Names are Qt object names, so renaming a
// widget breaks the rows that use it. The maps run in key order, so a row can't depend on the
// order in which its boxes are filled.
struct Criteria {
    QStringList clicks;                   // buttons clicked in order (object names)
    std::map<QString, QString> typed;     // box -> text
    std::map<QString, QString> combos;    // combo -> entry (added to the empty list first)
};

// Keeps the replaced globals for one test. The helpers are static and work on the window passed
// in, so a test can build as many windows as it has rows.
class ReportRequests : public testing::Test {
protected:
    void SetUp() override
    {
        m_ptName = sPTName;
        sPTName = QStringLiteral("PT Contoh Dagang");
        // The service object without a connection: the windows read the workstation's date from it.
        m_saved = oSystem;
        // The windows see this member through the global pointer, so it has to stay alive as long
        // as they do. Today becomes 15 May, between the two period dates, which lets a title or
        // filter show which of the three it used.
        oSystem = &m_sys;
        m_sys.setToday(QDate(2024, 5, 15));
    }
    // The pointer must leave m_sys before the fixture is destroyed, and the rights are cleared so
    // that the next test starts without them.
    void TearDown() override
    {
        sPTName = m_ptName;
        oSystem = m_saved;
        ReportWindow::setRights({});
    }
    // Grants only the exact pairs given. {"INV_AR", 5} doesn't stand in for {"INV_AR", 2}, a
    // difference the tax and issued-notes tests rely on.
    static void hold(const Held& held)
    {
        // Captured by copy, so the rights outlive the row or temporary they were built from.
        ReportWindow::setRights([held](const QString& m, int r) { return held.count({m, r}) > 0; });
    }
    // Sets the criteria on a window that was never shown (its first choices as built) and reads the request.
    static ReportRequest read(ReportWindow& w, const Criteria& c)
    {
        // (A window without a period has no date boxes.)
        if (auto* d = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0")))
            d->setDate(kMay1);
        // Looked up apart from the first box, so a window with a single date also works.
        if (auto* d = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1")))
            d->setDate(kMay31);
        // Clicks follow the dates, so an option may overwrite them. The down-payment rows depend
        // on this: "OutStanding" replaces 1 May with today, and the expected date is 15 May.
        for (const QString& name : c.clicks) {
            auto* b = w.findChild<QAbstractButton*>(name);
            // Qt ignores click() on a disabled button; without the check a row would quietly test
            // the default choice.
            EXPECT_TRUE(b && b->isEnabled()) << name.toStdString();
            if (b)
                b->click();
        }
        // The text goes in after the clicks, since leaving a grouping can empty its box.
        for (const auto& [name, text] : c.typed)
            w.findChild<QLineEdit*>(name)->setText(text);
        for (const auto& [name, entry] : c.combos) {
            auto* box = w.findChild<QComboBox*>(name);
            // The blank takes index 0 and the entry index 1. This only works on a list that is
            // still empty: with entries already loaded, index 1 would select one of those instead.
            box->addItem(QString());
            box->addItem(entry);
            box->setCurrentIndex(1);
            // A person list's hidden code twin gets the code in the same place.
            if (auto* codes = qobject_cast<QComboBox*>(box->property("codes").value<QObject*>())) {
                // The same blank keeps the two lists in step: "Budi" at index 1 of the names meets
                // "ID-Budi" at index 1 of the codes.
                codes->addItem(QString());
                codes->addItem(QStringLiteral("ID-") + entry);
            }
        }
        // Read once, after all the choices are in. A refused request without a query is returned
        // as it stands, as there is nothing to put to the source; a refused one that still names a
        // query goes through the check below.
        const ReportRequest r = w.fullRequest();
        // The window's data class takes every filter and runs the query (a refused print asks for none).
        if (!r.refusal.isEmpty() && r.query.isEmpty())
            return r;
        // The source is the window's own, so a filter name that only the window knows fails here,
        // without a database.
        auto src = w.source();
        for (auto it = r.filters.constBegin(); it != r.filters.constEnd(); ++it)
            EXPECT_TRUE(src->takesFilter(it.key())) << it.key().toStdString();
        EXPECT_TRUE(src->runsQuery(r.query)) << r.query.toStdString();
        return r;
    }

    QString m_ptName;
    clsSystem m_sys;
    // Borrowed pointer, kept only to be put back.
    clsSystem* m_saved = nullptr;
};

// Gives an empty string for a filter that isn't set, so an expected "" can't tell an empty filter
// from a missing one; tests that need to know ask contains().
QString text(const ReportRequest& r, const char* filter) { return r.filters.value(QLatin1String(filter)).toString(); }

// Keeps the order given, and the caller writes TITLE1 itself. The texts are copied into QString,
// so a pointer from qPrintable() only has to live until the call ends.
std::vector<std::pair<QString, QString>> params(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [n, v] : list)
        out.emplace_back(QString::fromUtf8(n), QString::fromUtf8(v));
    return out;
}

// One row of the sales report: the choices and rights going in, then the texts expected in the
// request.
struct JualRow {
    const char* what;
    Criteria criteria;
    Held held;
    const char* templ;
    // Put together from the kind, the period, the invoiced state in round brackets and the
    // grouping in square ones. The customer type adds a further bracket only when it is 1 or 2: "[
    // User ]" or "[ Reseller ]".
    const char* title2;
    // Expected filter texts. The printBy number isn't simply the option's index plus one: optBy3
    // gives 4, but optBy4 (area) gives 6 and optBy5 (brand) gives 5.
    const char* print, *tipe, *printBy, *bop, *custType;
    // The TIPE parameter can differ from the R_Tipe filter: for sales and returns together the
    // filter is empty, which leaves both in, while the parameter says "A".
    const char* tipeParam, *hide;
};

// The summary layout, optFormat3, changes the template within a grouping, as with Penjualan_RkpCus
// or Penjualan_RkpArea, but leaves the filters and the title as they are. Charges count as kind 4
// in R_Print and keep "S" as their type.
TEST_F(ReportRequests, SalesReport)
{
    // Right 4 of INV_GEN_GL gives HIDE "0"; the last row holds nothing and expects "1".
    const Held all{{"INV_GEN_GL", 4}};
    const JualRow rows[] = {
        {"the example title", {{"optCustType1"}, {}, {}}, all, "Penjualan_Tgl",
         "Laporan Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Tanggal ][ User ]", "1", "S", "1", "A", "1", "S", "0"},
        {"returns, summary by salesman, invoiced", {{"optJenis1", "optBy1", "optFormat3", "optBOPYa"}, {}, {}}, all,
         "Penjualan_RkpSales", "Laporan Retur Penjualan Dari 01/05/2024 s/d 31/05/2024 ( DIFAKTURKAN ) -[ Salesman ]", "2", "R",
         "2", "Y", "0", "R", "0"},
        {"both kinds by technician, not invoiced, resellers", {{"optJenis2", "optBy6", "optBOPTidak", "optCustType2"}, {}, {}},
         all, "Penjualan_Teknisi",
         "Laporan Penjualan & Retur Penjualan Dari 01/05/2024 s/d 31/05/2024 ( BELUM ADA FAKTUR ) -[ Teknisi ][ Reseller ]", "3",
         "", "7", "T", "2", "A", "0"},
        {"charges follow grouping and layout", {{"optJenis3", "optBy2", "optFormat3"}, {}, {}}, all, "Penjualan_RkpCus",
         "Laporan Charges Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Customer ]", "4", "S", "3", "A", "0", "S", "0"},
        {"product", {{"optBy3"}, {}, {}}, all, "Penjualan_Prod",
         "Laporan Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Product ]", "1", "S", "4", "A", "0", "S", "0"},
        {"area summary", {{"optBy4", "optFormat3"}, {}, {}}, all, "Penjualan_RkpArea",
         "Laporan Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Area ]", "1", "S", "6", "A", "0", "S", "0"},
        {"brand", {{"optBy5"}, {}, {}}, all, "Penjualan_Merek",
         "Laporan Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Merek ]", "1", "S", "5", "A", "0", "S", "0"},
        {"without the ledger right: HIDE 1", {{}, {}, {}}, {}, "Penjualan_Tgl",
         "Laporan Penjualan Dari 01/05/2024 s/d 31/05/2024 ( ALL ) -[ Tanggal ]", "1", "S", "1", "A", "0", "S", "1"},
    };
    for (const JualRow& row : rows) {
        SCOPED_TRACE(row.what);
        hold(row.held);
        frmRepJual w;
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportData"));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Penjualan & Retur Penjualan"));
        // No row picks a currency, so TITLE3 ends after the colon and its blank.
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", row.title2}, {"TITLE3", "Currency : "},
                                        {"TIPE", row.tipeParam}, {"HIDE", row.hide}}));
        EXPECT_EQ(text(r, "R_Print"), QLatin1String(row.print));
        EXPECT_EQ(text(r, "R_Tipe"), QLatin1String(row.tipe));
        EXPECT_EQ(text(r, "R_Print_By"), QLatin1String(row.printBy));
        EXPECT_EQ(text(r, "R_BOP"), QLatin1String(row.bop));
        EXPECT_EQ(text(r, "R_CustType"), QLatin1String(row.custType));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
    }
}

// The boxes and lists reach the filters as typed or chosen (persons as the code twin of the chosen name).
TEST_F(ReportRequests, SalesReportBoxesAndLists)
{
    hold({});
    frmRepJual w;
    const ReportRequest r =
        read(w, {{"optBy5", "chkPrintAddress"},
                 {{"txtEntri1", "C'01\\"}, {"txtEntri2", "MRK"}},
                 {{"cboCur", "USD"}, {"cboSalesName", "Budi"}, {"cboTeknisi", "Andi"}, {"cboArea", "JKT"}, {"cboGudang", "G1"}}});
    EXPECT_EQ(text(r, "R_Customer"), QStringLiteral("C'01\\"));
    EXPECT_EQ(text(r, "R_Merek"), QStringLiteral("MRK"));
    // The product box was left alone, so its filter has to stay empty beside the filled brand.
    EXPECT_EQ(text(r, "R_Product"), QString());
    EXPECT_EQ(text(r, "R_Currency"), QStringLiteral("USD"));
    // Persons are chosen by name but filtered by code, hence the "ID-" that read() puts in the
    // code list. Area and warehouse below have no such prefix: their entry is itself the value.
    EXPECT_EQ(text(r, "R_Sales"), QStringLiteral("ID-Budi"));
    EXPECT_EQ(text(r, "R_Teknisi"), QStringLiteral("ID-Andi"));
    EXPECT_EQ(text(r, "R_Area"), QStringLiteral("JKT"));
    EXPECT_EQ(text(r, "R_Gudang"), QStringLiteral("G1"));
    EXPECT_EQ(text(r, "R_Print_Address"), QStringLiteral("1"));
    EXPECT_EQ(r.parameter(QStringLiteral("TITLE3")), QStringLiteral("Currency : USD"));
}

// Charges choose the date grouping and shut out product, area and brand; another kind lets them in again.
// Leaving the product or brand grouping empties its box.
TEST_F(ReportRequests, SalesReportChoices)
{
    // Follows one window from the product grouping into charges and out again; the order of the
    // clicks is the test, so the steps can't be rearranged.
    hold({});
    frmRepJual w;
    auto button = [&](const char* n) { return w.findChild<QAbstractButton*>(QLatin1String(n)); };
    button("optBy3")->click();
    // Gives the product box something to lose when charges shut the product grouping.
    w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->setText(QStringLiteral("P1"));
    button("optJenis3")->click();
    EXPECT_TRUE(button("optBy0")->isChecked());
    for (const char* n : {"optBy3", "optBy4", "optBy5"})
        EXPECT_FALSE(button(n)->isEnabled()) << n;
    // Emptied as well as disabled: text left in a closed box would be out of the operator's reach.
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->text().isEmpty());
    EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->isEnabled());
    // Leaving charges opens the three groupings again but doesn't bring back the earlier choice.
    button("optJenis0")->click();
    for (const char* n : {"optBy3", "optBy4", "optBy5"})
        EXPECT_TRUE(button(n)->isEnabled()) << n;
    // The brand grouping opens its own box, txtEntri2, and the product box has to remain closed.
    button("optBy5")->click();
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("txtEntri2"))->isEnabled());
    EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->isEnabled());
}

// A row of the purchase window, whose mode selects one of three reports: "1" for receipts and
// returns of a period, "2" for purchases not yet invoiced, "3" for sales not yet invoiced.
struct BeliRow {
    const char* what;
    const char* mode;
    Criteria criteria;
    Held held;
    const char* templ;
    const char* query;
    const char* caption;
    // Compared in this order and as a whole, so a row for mode "2" or "3" also proves that ISHARGA
    // isn't passed there.
    std::vector<std::pair<const char*, const char*>> parameters;  // after TITLE1
    // Only the filters named are compared. In mode "1" the supplier is expected in R_Supplier; in
    // modes "2" and "3" the supplier or customer is expected in R_Vendor, though both come from
    // txtEntri1.
    std::vector<std::pair<const char*, const char*>> filters;     // texts, beside the dates
};

// The not-invoiced reports run up to the first date: read() sets it to 1 May, so their titles end
// in "s/d 01/05/2024". They also ignore the summary layout, as the row with optRekap still expects
// Pembelian_Tgl.
TEST_F(ReportRequests, PurchaseAndNotInvoicedReports)
{
    // Right 5 of INV_AP turns ISHARGA from "N" to "Y"; it affects the prices shown and refuses
    // nothing.
    const Held price{{"INV_AP", 5}};
    const char* period = "Laporan Daftar Pemebelian & Retur Pembelian";
    const char* beliNo = "Laporan Daftar Pembelian & Retur Pembelian Belum ada Faktur";
    const char* jualNo = "Laporan Daftar Penjualan & Retur Penjualan Belum ada Faktur";
    const BeliRow rows[] = {
        {"receipts by date", "1", {{}, {}, {}}, price, "Pembelian_Tgl", "OpenReportData", period,
         {{"TITLE2", "Laporan Pembelian Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "B"}, {"ISHARGA", "Y"}},
         {{"R_Print", "1"}, {"R_Tipe", "B"}, {"R_Supplier", ""}, {"R_Product", ""}, {"R_Gudang", ""}}},
        {"returns, summary by supplier, no price right", "1", {{"optJenis1", "optBy2", "optRekap"}, {{"txtEntri1", "V1"}}, {}},
         {}, "Pembelian_RkpSupp", "OpenReportData", period,
         {{"TITLE2", "Laporan Retur Pembelian Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "R"}, {"ISHARGA", "N"}},
         {{"R_Print", "2"}, {"R_Tipe", "R"}, {"R_Supplier", "V1"}}},
        {"product grouping prints one template in either layout", "1",
         {{"optJenis2", "optBy3", "optRekap"}, {{"txtEntri0", "P1"}}, {{"cboCur", "USD"}, {"cboGudang", "G1"}}}, price,
         "Pembelian_Stock", "OpenReportData", period,
         {{"TITLE2", "Laporan Pembelian & Retur Pembelian Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : USD"},
          {"TIPE", "A"}, {"ISHARGA", "Y"}},
         {{"R_Print", "3"}, {"R_Tipe", ""}, {"R_Product", "P1"}, {"R_Currency", "USD"}, {"R_Gudang", "G1"}}},
        {"charges, summary per operator and warehouse for any grouping", "1", {{"optJenis3", "optBy2", "optRkpUser"}, {}, {}},
         price, "Pembelian_RkpUserGdg", "OpenReportData", period,
         {{"TITLE2", "Laporan Charges Pembelian Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "B"}, {"ISHARGA", "Y"}},
         {{"R_Print", "4"}, {"R_Tipe", "B"}}},
        {"receipts not invoiced", "2", {{"optRekap"}, {}, {}}, price, "Pembelian_Tgl", "OpenBeliNoInvoice", beliNo,
         {{"TITLE2", "Laporan Pembelian belum ada faktur s/d 01/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "B"}},
         {{"R_Tipe", "B"}, {"R_Vendor", ""}}},
        {"purchase returns not invoiced, by supplier", "2", {{"optJenis1", "optBy2"}, {{"txtEntri1", "V1"}}, {{"cboCur", "IDR"}}},
         price, "Pembelian_Supp", "OpenBeliNoInvoice", beliNo,
         {{"TITLE2", "Laporan Retur Pembelian belum ada faktur s/d 01/05/2024"}, {"TITLE3", "Currency : IDR"}, {"TIPE", "R"}},
         {{"R_Tipe", "R"}, {"R_Vendor", "V1"}, {"R_Currency", "IDR"}}},
        {"sales not invoiced", "3", {{}, {}, {}}, {}, "Penjualan_Tgl", "OpenJualNoInvoice", jualNo,
         {{"TITLE2", "Laporan Penjualan belum ada faktur s/d 01/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "S"}},
         {{"R_Tipe", "S"}}},
        {"sales returns not invoiced, by customer", "3", {{"optJenis1", "optBy2"}, {{"txtEntri1", "C1"}}, {}}, {},
         "Penjualan_Cus", "OpenJualNoInvoice", jualNo,
         {{"TITLE2", "Laporan Retur Penjualan belum ada faktur s/d 01/05/2024"}, {"TITLE3", "Currency : "}, {"TIPE", "R"}},
         {{"R_Tipe", "R"}, {"R_Vendor", "C1"}}},
    };
    for (const BeliRow& row : rows) {
        SCOPED_TRACE(row.what);
        hold(row.held);
        // The mode is the opener's: a window is shown with it; here it is stored the same way without showing.
        frmRepBeli w;
        w.setMode(QLatin1String(row.mode));
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QLatin1String(row.query));
        EXPECT_EQ(r.caption, QLatin1String(row.caption));
        // Starts with the TITLE1 that SetUp() made known, then adds the row's own parameters in
        // order.
        std::vector<std::pair<QString, QString>> expected{{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")}};
        for (const auto& [n, v] : row.parameters)
            expected.emplace_back(QLatin1String(n), QString::fromUtf8(v));
        EXPECT_EQ(r.parameters, expected);
        for (const auto& [n, v] : row.filters)
            EXPECT_EQ(text(r, n), QLatin1String(v)) << n;
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        // The second date belongs to the period report alone. In the other modes the filter has to
        // be missing from the request, even though read() sets the second box wherever it finds
        // one.
        EXPECT_EQ(r.filters.contains(QStringLiteral("R_Date2")), QLatin1String(row.mode) == QLatin1String("1"));
    }
}

// Shared by the payable and receivable windows; the flag decides which of them the loop builds.
struct AgingRow {
    const char* what;
    bool receivable;
    Criteria criteria;
    const char* templ;
    std::vector<std::pair<const char*, const char*>> parameters;  // after TITLE1
    // QVariant instead of text, because the type of the expected value decides how it is compared
    // in the loop.
    std::vector<std::pair<const char*, QVariant>> filters;
};

// The settled state goes into R_Tipe: 1 settled, 2 open, 3 both. On the receivable side R_Check
// numbers four date bases from 1 to 4, while the CHECK parameter is "1" for the GL date and "2"
// for the other three. Without chkDate0 the start becomes 1 January 2000 and the title only says
// "s/d 31/05/2024", although the first date box holds 1 May.
TEST_F(ReportRequests, AgingReports)
{
    hold({});
    // A variant holding an empty string, so it is compared as text; a filter that is empty and one
    // that isn't set both match it.
    const QVariant none = QString();
    const AgingRow rows[] = {
        {"payable, all, open bounds", false, {{"optAll"}, {}, {{"cboCur", "IDR"}}}, "UmurHtg",
         {{"TITLE2", "Laporan Umur Hutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : IDR"}},
         {{"R_Tipe", "3"}, {"R_Supplier", none}, {"R_Supplier2", none}, {"R_Currency", "IDR"}, {"R_Date2", kMay31}}},
        {"payable, open at the cut-off: the hidden second date still goes", false,
         {{"optTdkLunas"}, {{"txtEntri0", "V1"}, {"txtEntri1", "V9"}}, {{"cboCur", "USD"}}}, "UmurHtg",
         {{"TITLE2", "Laporan Umur Hutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : USD"}},
         {{"R_Tipe", "2"}, {"R_Supplier", "V1"}, {"R_Supplier2", "V9"}, {"R_Date1", kMay1}, {"R_Date2", kMay31}}},
        {"payable, settled", false, {{"optLunas"}, {}, {}}, "UmurHtg",
         {{"TITLE2", "Laporan Umur Hutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}}, {{"R_Tipe", "1"}}},
        {"receivable by GL date", true, {{"chkDate0", "optAll"}, {}, {}}, "UmurPtg",
         {{"TITLE2", "Laporan Umur Piutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"CHECK", "1"}},
         {{"R_Tipe", "3"}, {"R_Check", "1"}, {"R_Date1", kMay1}, {"R_IsTerm", false}, {"R_Print_Address", "0"}}},
        {"receivable from the start, by salesman, due dates, open aged 0 to 30", true,
         {{"optTdkLunas", "optSales", "optDueDate", "chkPrintAddress"}, {{"txtTermin", "0"}, {"txtTermin2", "30"}},
          {{"cboSalesName", "Budi"}}},
         "UmurPtg_Sales",
         {{"TITLE2", "Laporan Umur Piutang s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"CHECK", "2"}},
         {{"R_Tipe", "2"}, {"R_Check", "2"}, {"R_Date1", QDate(2000, 1, 1)}, {"R_Sales", "ID-Budi"}, {"R_Termin", "0"},
          {"R_Termin2", "30"}, {"R_Print_Address", "1"}}},
        {"receivable, received dates, one payment term", true,
         {{"chkDate0", "optCustDate", "Check1"}, {{"txtTerm", "30"}, {"txtEntri0", "C1"}}, {}}, "UmurPtg",
         {{"TITLE2", "Laporan Umur Piutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"CHECK", "2"}},
         {{"R_Check", "3"}, {"R_IsTerm", true}, {"R_Term", "30"}, {"R_Customer", "C1"}, {"R_Customer2", none}}},
        {"receivable, received date plus terms", true, {{"chkDate0", "optCustDueDate"}, {}, {}}, "UmurPtg",
         {{"TITLE2", "Laporan Umur Piutang Dari 01/05/2024 s/d 31/05/2024"}, {"TITLE3", "Currency : "}, {"CHECK", "2"}},
         {{"R_Check", "4"}}},
    };
    for (const AgingRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Held through the base class, so both windows take the same path through read() and the
        // checks below.
        std::unique_ptr<ReportWindow> w;
        if (row.receivable)
            w = std::make_unique<frmRepUmurPtg>();
        else
            w = std::make_unique<frmRepUmurHtg>();
        const ReportRequest r = read(*w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.caption, row.receivable ? QStringLiteral("Laporan Daftar Umur Piutang") : QStringLiteral("Laporan Daftar Umur Hutang"));
        std::vector<std::pair<QString, QString>> expected{{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")}};
        for (const auto& [n, v] : row.parameters)
            expected.emplace_back(QLatin1String(n), QString::fromUtf8(v));
        EXPECT_EQ(r.parameters, expected);
        for (const auto& [n, v] : row.filters) {
            // Dates and flags are compared as variants, so the filter must hold a real date or
            // bool, not a text that looks like one. It also means that an expected false isn't met
            // by a missing filter, which is an invalid variant.
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::Bool)
                EXPECT_EQ(r.filters.value(QLatin1String(n)), v) << n;
            else
                EXPECT_EQ(text(r, n), v.toString()) << n;
        }
    }
}

// Summary and card differ in template, query and title, and R_Tipe says "1" or "2" to match. An
// empty bound goes into the request as empty text and isn't replaced by a first or last code.
TEST_F(ReportRequests, PartnerBalanceReports)
{
    hold({});
    const struct {
        const char* what;
        // Picks the window class. The range then arrives in R_Customer and R_Customer2 or in
        // R_Supplier and R_Supplier2, though both windows use the boxes txtEntri0 and txtEntri1.
        bool customer;
        Criteria criteria;
        // Compared with regard to case, so the capital letters in these names count.
        const char* templ;
        const char* query;
        const char* title2;
        std::vector<std::pair<const char*, const char*>> filters;
    } rows[] = {
        {"supplier summary, all currencies, open bounds", false, {{}, {}, {}}, "saldoSupRkp", "OpenReportRekap",
         "Laporan Rekap Saldo Supplier Dari 01/05/2024 s/d 31/05/2024",
         {{"R_Tipe", "1"}, {"R_Supplier", ""}, {"R_Supplier2", ""}, {"R_Currency", ""}}},
        {"supplier card of a range", false, {{"optDetail"}, {{"txtEntri0", "V1"}, {"txtEntri1", "V5"}}, {{"cboCur", "USD"}}},
         "saldoSupDtl", "OpenReportDetail", "Laporan Perincian Saldo Supplier Dari 01/05/2024 s/d 31/05/2024",
         {{"R_Tipe", "2"}, {"R_Supplier", "V1"}, {"R_Supplier2", "V5"}, {"R_Currency", "USD"}}},
        {"customer summary", true, {{}, {}, {}}, "saldoSupRkp", "OpenReportRekap",
         "Laporan Rekap Saldo Customer Dari 01/05/2024 s/d 31/05/2024",
         {{"R_Tipe", "1"}, {"R_Customer", ""}, {"R_Customer2", ""}, {"R_Print_Address", "0"}}},
        {"customer card with addresses", true, {{"optDetail", "chkPrintAddress"}, {{"txtEntri1", "C9"}}, {}}, "SaldoSupDtl",
         "OpenReportDetail", "Laporan Perincian Saldo Customer Dari 01/05/2024 s/d 31/05/2024",
         {{"R_Tipe", "2"}, {"R_Customer2", "C9"}, {"R_Print_Address", "1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<ReportWindow> w;
        if (row.customer)
            w = std::make_unique<frmRepCustomer>();
        else
            w = std::make_unique<frmRepSupplier>();
        const ReportRequest r = read(*w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QLatin1String(row.query));
        EXPECT_EQ(r.caption, row.customer ? QStringLiteral("Laporan Daftar Saldo Customer") : QStringLiteral("Laporan Daftar Saldo Supplier"));
        // Taken from the request to choose the expected TITLE3. Only "no currency" and USD are
        // provided for: a row with another currency needs the parameter check below changed too.
        const QString cur = text(r, "R_Currency");
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", row.title2},
                                        {"TITLE3", cur.isEmpty() ? "Currency : " : "Currency : USD"}}));
        for (const auto& [n, v] : row.filters)
            EXPECT_EQ(text(r, n), QLatin1String(v)) << n;
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
    }
}

// Both modes use one window class and one query; the mode changes the template, the caption and
// which filters are expected. The list has no period in its title, so no dates are compared.
TEST_F(ReportRequests, PartnerListReport)
{
    hold({});
    const struct {
        const char* what;
        const char* mode;
        Criteria criteria;
        const char* templ;
        // Exact to the last blank: without a salesman the customer title still ends in one, and
        // with S1 chosen "Salesman : S1" follows it.
        const char* title2;
        std::vector<std::pair<const char*, const char*>> filters;
    } rows[] = {
        {"suppliers, open bounds", "S", {{}, {}, {}}, "Supplier", "Laporan Daftar Supplier", {{"R_Supplier", ""}, {"R_Supplier2", ""}}},
        {"suppliers of a range", "S", {{}, {{"txtEntri0", "V1"}, {"txtEntri1", "V3"}}, {}}, "Supplier", "Laporan Daftar Supplier",
         {{"R_Supplier", "V1"}, {"R_Supplier2", "V3"}}},
        {"customers of an area; a salesman names the title only", "C", {{}, {}, {{"cboArea", "JKT"}, {"cboSales", "S1"}}}, "Customer",
         "Laporan Daftar Customer Salesman : S1", {{"R_Print_Sales", ""}, {"R_Area", "JKT"}, {"R_Sales", "S1"}, {"R_Customer", ""}}},
        {"customers by salesman", "C", {{"chkSales"}, {{"txtEntri1", "C5"}}, {}}, "Customer_Sales", "Laporan Daftar Customer ",
         {{"R_Print_Sales", "1"}, {"R_Sales", ""}, {"R_Customer2", "C5"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepVendor w;
        // Set before read(), as the mode decides which filters the request holds.
        w.setMode(QLatin1String(row.mode));
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QStringLiteral("OpenDataReport"));
        EXPECT_EQ(r.caption, QLatin1String(row.mode) == QLatin1String("S") ? QStringLiteral("Laporan Daftar Supplier")
                                                                            : QStringLiteral("Laporan Daftar Customer"));
        // Two parameters and no more: there is no currency line here as in the balance reports.
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", row.title2}}));
        for (const auto& [n, v] : row.filters)
            EXPECT_EQ(text(r, n), QLatin1String(v)) << n;
    }
}

// Input tax is guarded by right 5 of INV_AP and output tax by right 2 of INV_AR. The request is
// completed even when refused, so the refused rows check template, title and filters too.
TEST_F(ReportRequests, TaxListReport)
{
    // Holds right 5 on both modules, which is not enough for output tax.
    const Held post{{"INV_AP", 5}, {"INV_AR", 5}};
    // Has the right number for each side, so neither input nor output tax is refused.
    const Held both{{"INV_AP", 5}, {"INV_AR", 2}};
    const char* refused = "Maaf, anda tidak punya hak untuk melihat laporan ini...!!!";
    const struct {
        const char* what;
        Criteria criteria;
        Held held;
        // Expected "Pajak" filter: "1" for input tax, "2" once Option2 is clicked. The next field
        // does the same for "Periode", where optTidakSama gives "2".
        const char* side;
        const char* periode;
        const char* refusal;
    } rows[] = {
        {"input tax of the month", {{}, {}, {}}, both, "1", "1", ""},
        {"output tax dated in another month", {{"Option2", "optTidakSama"}, {}, {}}, both, "2", "2", ""},
        {"output tax needs the delete right of receivables, not the post right", {{"Option2"}, {}, {}}, post, "2", "1", refused},
        {"input tax needs the post right of payables", {{}, {}, {}}, {{"INV_AR", 2}}, "1", "1", refused},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hold(row.held);
        frmRepPajak w;
        const ReportRequest r = read(w, row.criteria);
        // The empty text is compared as well, so a row that should print fails if a refusal
        // appears.
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(r.templateName, QStringLiteral("ESPT"));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar E-SPT"));
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", "Laporan E-SPT Periode 05 2024"}}));
        EXPECT_EQ(text(r, "Pajak"), QLatin1String(row.side));
        EXPECT_EQ(text(r, "Periode"), QLatin1String(row.periode));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
    }
}

// The validation twins: the template by date basis, the partner range (empty boxes leave it open), the
// receivable side's address choice, the exact title and the viewer's caption.
TEST_F(ReportRequests, ValidationReports)
{
    // No right is held and no refusal is expected in the rows, so the table can stay with dates,
    // ranges and titles.
    hold({});
    const struct {
        const char* what;
        // Selects the payable or the receivable window; the expected texts below branch on the
        // same flag.
        bool payable;
        Criteria criteria;
        const char* templ;
        std::vector<std::pair<const char*, const char*>> filters;
    } rows[] = {
        {"receivable by invoice date, open bounds", false, {{}, {}, {{"cboCur", "IDR"}}}, "AR_Validasi_TglFak",
         {{"R_Tipe", "1"}, {"R_Print_Address", "0"}, {"R_Customer", ""}, {"R_Customer2", ""}, {"R_Currency", "IDR"}}},
        {"receivable by validation date, a range, with addresses", false,
         {{"optTglVal", "chkPrintAddress"}, {{"txtEntri0", "C1"}, {"txtEntri1", "C5"}}, {}}, "AR_Validasi_TglVal",
         {{"R_Tipe", "2"}, {"R_Print_Address", "1"}, {"R_Customer", "C1"}, {"R_Customer2", "C5"}}},
        {"payable by invoice date, open bounds", true, {{}, {}, {{"cboCur", "USD"}}}, "AP_Validasi_TglFak",
         {{"R_Tipe", "1"}, {"R_Supplier", ""}, {"R_Supplier2", ""}, {"R_Currency", "USD"}}},
        {"payable by validation date, one bound", true, {{"optTglVal"}, {{"txtEntri1", "V'9"}}, {}}, "AP_Validasi_TglVal",
         {{"R_Tipe", "2"}, {"R_Supplier", ""}, {"R_Supplier2", "V'9"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<ReportWindow> w;
        if (row.payable)
            w = std::make_unique<frmRepValAP>();
        else
            w = std::make_unique<frmRepValAR>();
        const ReportRequest r = read(*w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.caption, row.payable ? QStringLiteral("Laporan Daftar Validasi Hutang") : QStringLiteral("Laporan Daftar Validasi Piutang"));
        // The window's title and the viewer's caption are separate texts: only the caption has
        // "Daftar" in it.
        EXPECT_EQ(w->windowTitle(), row.payable ? QStringLiteral("Laporan Validasi Hutang") : QStringLiteral("Laporan Validasi Piutang"));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportData"));
        // Takes the first list entry as the currency, which holds while rows use no list but
        // cboCur. The map is sorted by name, so a row with a second list could put another value
        // here.
        const QString currency = row.criteria.combos.empty() ? QString() : row.criteria.combos.begin()->second;
        // The qPrintable() text lives until the end of this statement, and params() has copied it
        // into QString by then.
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"},
                                        {"TITLE2", row.payable ? "Laporan Validasi Hutang Dari 01/05/2024 s/d 31/05/2024"
                                                               : "Laporan Validasi Piutang Dari 01/05/2024 s/d 31/05/2024"},
                                        {"TITLE3", qPrintable(QStringLiteral("Currency : ") + currency)}}));
        for (const auto& [n, v] : row.filters)
            EXPECT_EQ(text(r, n), QString::fromUtf8(v)) << n;
        // The filter has to be absent on the payable side, since an empty text would pass the loop
        // above unnoticed.
        EXPECT_EQ(r.filters.contains(QStringLiteral("R_Print_Address")), !row.payable);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
        // The payable window doesn't just hide the address box: it must not have one at all.
        EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkPrintAddress")) != nullptr, !row.payable);
    }
}

// The down-payment list: kind, grouping and period or cut-off to template, query, filters and the exact title
// (no blank after "Dari" and "s/d"). Choosing "OutStanding" puts the cut-off on today.
TEST_F(ReportRequests, DownPaymentReport)
{
    // Each window starts with purchases of a period grouped by date, so rows list only the clicks
    // that lead away from that.
    hold({});
    const struct {
        const char* what;
        Criteria criteria;
        // R_Tipe is "P" for a period and "O" for what is still open; purchases or sales show in
        // the query name instead. The sort stays empty for the date grouping and for purchases by
        // salesman, while sales by salesman are sorted.
        const char* templ, *query, *tipe, *vendor, *sales, *title2, *sort;
        // Expected R_Date1. In the last row read() sets 1 May, "OutStanding" moves the box to
        // today, 15 May, and going back to the period leaves it there, so both title and filter
        // start on 15 May.
        QDate date1;
    } rows[] = {
        {"purchases of the period by date", {{}, {{"txtEntri1", "V1"}}, {}}, "PanjarTgl", "OpenPanjarBeli", "P", "V1", "",
         "Laporan Panjar Pembelian Dari01/05/2024 s/d 31/05/2024", "", kMay1},
        {"sales open today by salesman", {{"optJual0", "optBy3", "optOS"}, {}, {{"cboSales", "Budi"}}}, "Panjarsales",
         "OpenPanjarJual", "O", "", "ID-Budi", "Laporan Panjar Penjualan s/d15/05/2024", "salesname, TglFaktur, NoFaktur",
         QDate(2024, 5, 15)},
        {"purchases by partner; a salesman still reaches the filter", {{"optBy1"}, {}, {{"cboSales", "Budi"}}}, "PanjarCus",
         "OpenPanjarBeli", "P", "", "ID-Budi", "Laporan Panjar Pembelian Dari01/05/2024 s/d 31/05/2024",
         "BP_Name, TglFaktur, NoFaktur", kMay1},
        {"purchases by salesman: nothing to sort", {{"optBy3"}, {}, {}}, "Panjarsales", "OpenPanjarBeli", "P", "", "",
         "Laporan Panjar Pembelian Dari01/05/2024 s/d 31/05/2024", "", kMay1},
        {"sales by number, back to the period", {{"optJual0", "optBy2", "optOS", "optPeriode"}, {}, {}}, "PanjarNo",
         "OpenPanjarJual", "P", "", "", "Laporan Panjar Penjualan Dari15/05/2024 s/d 31/05/2024", "NoFaktur",
         QDate(2024, 5, 15)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepPanjar w;
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QLatin1String(row.query));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Panjar"));
        // An empty sort is a real expectation here: it says the window asks for no order of its
        // own.
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", row.title2}}));
        EXPECT_EQ(text(r, "R_Tipe"), QLatin1String(row.tipe));
        EXPECT_EQ(text(r, "R_Vendor"), QLatin1String(row.vendor));
        EXPECT_EQ(text(r, "R_Sales"), QLatin1String(row.sales));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), row.date1);
        // The second date goes along as 31 May even for the open list, where its box is disabled
        // and the title leaves it out.
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
        // The second date is open exactly when the open list isn't chosen, also after switching
        // there and back.
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("dtpDate1"))->isEnabled(),
                  !w.findChild<QAbstractButton*>(QStringLiteral("optOS"))->isChecked());
    }
}

// The issued-notes list: each kind's template by layout, its query side and kind, the layout passed only for
// the payable and receivable invoices, the title; printing needs the kind's own right (the receivable side's
// delete right), refused with the window's message otherwise; the stamp list needs a stamp-duty band.
TEST_F(ReportRequests, IssuedNotesReport)
{
    // The stamp-duty bands are global and not covered by the fixture, so they are saved here and
    // put back on the last line of the test.
    const QVector<MateraiBand> bands = aMaterai;
    // An empty band comes first and the filled one after it. The end of the test shows that the
    // empty one alone doesn't count as a setting.
    aMaterai = {MateraiBand{}, MateraiBand{QStringLiteral("3000"), 250000, 1000000}};
    // One right for each group of notes: payable and receivable invoices, debit notes and credit
    // notes each have their own module. On INV_AR the number is 2, not 5.
    const Held all{{"INV_AP", 5}, {"INV_ND", 5}, {"INV_AR", 2}, {"INV_NC", 5}};
    const char* const refused = "Maaf, Anda tidak berhak untuk mencetak laporan ini...!!!";
    const struct {
        const char* what;
        QStringList clicks;
        Held held;
        // Kind and side only make sense together: "R" with side "1" is a debit note, "R" with side
        // "2" a credit note. The layout is "2" just for the two invoice kinds; the others give "1"
        // even with optlayout2 clicked.
        const char* templ, *tipe, *side, *layout, *subject, *refusal;
    } rows[] = {
        {"payable invoices, layout 1", {"optHutang"}, all, "VoucherList", "B", "1", "1", "Laporan Nota Hutang Dari ", ""},
        {"payable invoices, layout 2", {"optHutang", "optlayout2"}, all, "VoucherList2", "B", "1", "2", "Laporan Nota Hutang Dari ", ""},
        {"debit notes ignore layout 2", {"optDebet", "optlayout2"}, all, "VoucherList", "R", "1", "1", "Laporan Nota Debet Dari ", ""},
        {"receivable invoices, layout 2", {"optPiutang", "optlayout2"}, all, "VoucherList3", "S", "2", "2",
         "Laporan Nota Piutang Dari ", ""},
        {"credit notes: kind R on the receivable side", {"optKredit"}, all, "VoucherList", "R", "2", "1", "Laporan Nota Kredit Dari ", ""},
        {"purchase down payments", {"optDPBeli", "optlayout2"}, all, "VoucherList", "PB", "1", "1",
         "Laporan Nota Panjar Pembelian Dari ", ""},
        {"sales down payments", {"optDPJual"}, all, "VoucherList", "PS", "2", "1", "Laporan Nota Panjar Penjualan Dari ", ""},
        {"stamp duty", {"optMaterai", "optlayout2"}, all, "Materai", "MT", "2", "1", "Laporan Penggunaan Materai Dari ", ""},
        {"receivables need the delete right, not the post right", {"optPiutang"}, {{"INV_AR", 5}}, "", "", "", "", "", refused},
        {"receivables with the delete right alone", {"optPiutang"}, {{"INV_AR", 2}}, "VoucherList", "S", "2", "1",
         "Laporan Nota Piutang Dari ", ""},
        {"debit notes need their own post right", {"optDebet"}, {{"INV_AP", 5}}, "", "", "", "", "", refused},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hold(row.held);
        frmRepNota w;
        // Partner and currency are the same in each row, so the criteria are put together here
        // from the clicks alone.
        const ReportRequest r = read(w, {row.clicks, {{"txtEntri1", "BP1"}}, {{"cboCur", "USD"}}});
        // Comes before the early exit, so refused and printable rows are both checked. A refused
        // row leaves its other fields empty because they are never compared.
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        if (!r.refusal.isEmpty())
            continue;
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Penerbitan Nota"));
        EXPECT_EQ(r.query, QStringLiteral("PrintNotaHtg"));
        // The subject ends in a blank, so joining gives "Laporan Nota Hutang Dari 01/05/2024 s/d
        // 31/05/2024".
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"},
                                        {"TITLE2", qPrintable(QLatin1String(row.subject) + QStringLiteral("01/05/2024 s/d 31/05/2024"))}}));
        EXPECT_EQ(text(r, "R_Tipe"), QLatin1String(row.tipe));
        EXPECT_EQ(text(r, "Side"), QLatin1String(row.side));
        EXPECT_EQ(text(r, "R_Layout"), QLatin1String(row.layout));
        EXPECT_EQ(text(r, "R_Vendor"), QStringLiteral("BP1"));
        EXPECT_EQ(text(r, "R_Currency"), QStringLiteral("USD"));
    }
    // No stamp-duty band in the settings: the stamp list is refused before anything opens.
    hold(all);
    // Rights are complete here, so the missing band is the only reason left for a refusal.
    aMaterai = {MateraiBand{}};
    frmRepNota w;
    EXPECT_EQ(read(w, {{"optMaterai"}, {}, {}}).refusal, QStringLiteral("Batas materai belum diatur pada Setting.Ini...!!!"));
    // Reached because the checks above are EXPECTs. An ASSERT that failed earlier would leave the
    // test before this line and hand the changed bands to the tests that follow.
    aMaterai = bands;
}

// The statement: the billing number, the customer's profile from a contact entry, and the template by the two
// tick boxes, always a bare name in the report folder.
TEST_F(ReportRequests, CustomerStatement)
{
    // The time is written as year, month, day, hour, minute and second with two digits each: 31
    // January 2024, 14:30:05 gives 240131143005.
    const QDateTime at(QDate(2024, 1, 31), QTime(14, 30, 5));
    EXPECT_EQ(frmRepARDue::billingNumber(QStringLiteral("QL"), QStringLiteral("C001"), at), QStringLiteral("QL/AR/C001/240131143005"));
    // Blanks are taken out everywhere, not just at the ends: "A B" becomes "AB" and " C 001 "
    // becomes "C001".
    EXPECT_EQ(frmRepARDue::billingNumber(QStringLiteral("A B"), QStringLiteral(" C 001 "), at), QStringLiteral("AB/AR/C001/240131143005"));
    // Single digits are padded, so 2 January, 03:04:05 gives 240102030405 and the number keeps its
    // length.
    EXPECT_EQ(frmRepARDue::billingNumber(QStringLiteral("ABC"), QStringLiteral("C001"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("ABC/AR/C001/240102030405"));

    clsCustomer c;
    c.Cust_Name = QStringLiteral("PT Pelanggan");
    c.Address = QStringLiteral("Jl. Merdeka 1");
    c.City = QStringLiteral("Bandung");
    c.Phone = QStringLiteral("022-1");
    c.FAX = QStringLiteral("022-2");
    // The middle part shared by the three profiles. It opens with a line break, so with an empty
    // contact the profile starts on a blank line.
    const QString rest = QStringLiteral("\r\nPT Pelanggan\r\nJl. Merdeka 1 Bandung\r\n");
    // A contact in three parts joined by "||" is split without trimming, which explains the double
    // blanks: name, then position in brackets, and its phone 0812 replaces the customer's 022-1.
    // With two parts the entry isn't split at all; it stands as written and the customer's phone
    // is used.
    const struct {
        const char* contact;
        QString profile;
    } profiles[] = {
        {"", rest + QStringLiteral("Telp : 022-1\r\nFax : 022-2")},
        {"Budi  Santoso || Manager || 0812", QStringLiteral("Budi  Santoso  (  Manager  ) ") + rest + QStringLiteral("Telp :  0812\r\nFax : 022-2")},
        {"Pak Budi || Kasir", QStringLiteral("Pak Budi || Kasir") + rest + QStringLiteral("Telp : 022-1\r\nFax : 022-2")},
    };
    for (const auto& p : profiles)
        EXPECT_EQ(frmRepARDue::customerProfile(QLatin1String(p.contact), c), p.profile) << p.contact;

    // Saved because the loop sets a new company code for each row.
    const QString ptid = sPTID;
    // With no box ticked the template is plain "CustARDue". Otherwise the company code leads and
    // Check2 decides the ending, with or without Check1: "2" if ticked, else "1". A code
    // containing a slash or backslash would point out of the report folder, so the print is
    // refused.
    const struct {
        const char* company;
        QStringList clicks;  // from the window as built: nothing ticked
        const char* templ;
        bool refused;
    } templates[] = {
        {"GEN", {}, "CustARDue", false},
        {"GEN", {"Check1"}, "GENCustARDue1", false},
        {"GEN", {"Check1", "Check2"}, "GENCustARDue2", false},
        {"ABC", {"Check2"}, "ABCCustARDue2", false},
        {"../x", {"Check1"}, "../xCustARDue1", true},
        {"A\\B", {"Check2"}, "A\\BCustARDue2", true},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.templ);
        // Has to be set before the window is built and clicked, as the template name starts with
        // it.
        sPTID = QLatin1String(t.company);
        frmRepARDue w;
        const ReportRequest r = read(w, {t.clicks, {{"txtEntri0", "BILL-1"}}, {}});
        // The name shows in txtReport even when the print is refused, so this comes before the
        // early exit.
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtReport"))->text(), QLatin1String(t.templ));
        EXPECT_EQ(!r.refusal.isEmpty(), t.refused);
        if (t.refused)
            continue;
        EXPECT_EQ(r.templateName, QLatin1String(t.templ));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Piutang Jatuh Tempo"));
        EXPECT_EQ(r.query, QStringLiteral("OpenARDueData"));
        EXPECT_EQ(r.parameter(QStringLiteral("TAGIHANNO")), QStringLiteral("BILL-1"));
        // The statement passes the company under PT and has no TITLE1; asking for a parameter that
        // isn't there gives an empty text.
        EXPECT_EQ(r.parameter(QStringLiteral("TITLE1")), QString());
        // Only names and their order are compared. The values, apart from the billing number,
        // aren't part of this check.
        QStringList names;
        for (const auto& [n, v] : r.parameters)
            names << n;
        EXPECT_EQ(names, (QStringList{"PT", "ALAMAT", "TAGIHANNO", "CUSTOMER", "CUSTPROFIL", "REKENING", "OPERATOR", "FOOTER"}));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
    }
    // Put back by hand, as the fixture doesn't know this global. The checks above should stay
    // EXPECTs so that this line is reached.
    sPTID = ptid;
}

// The cash and cheque report: the template by the choice, queried before the template opens, the customer range
// open at an empty box, the salesman code as typed, the exact title and the GIRO total from the query.
TEST_F(ReportRequests, CashAndChequeReport)
{
    // Both rows use the same period and differ in grouping, range, salesman and addresses. As in
    // the balance reports, an empty range box stays an empty filter.
    hold({});
    const struct {
        const char* what;
        Criteria criteria;
        // The sort belongs to the salesman grouping; with optNo it is empty. The remaining four
        // are filter texts.
        const char* templ, *sort, *from, *to, *sales, *address;
    } rows[] = {
        {"by salesman, every customer", {{}, {}, {}}, "ValKasGiro", "sales_id, PayDate, PayNo", "", "", "", "0"},
        {"by validation, a range, one salesman, addresses", {{"optNo", "chkPrintAddress"}, {{"txtEntri0", "C1"}, {"txtEntri1", "C9"}}, {{"cboSales", "S1"}}},
         "ValKasGiro_No", "", "C1", "C9", "S1", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepKasGIro w;
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        // Unlike the other requests checked here, this one must carry the flag that puts the query
        // ahead of the template.
        EXPECT_TRUE(r.queryFirst);
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Pelunasan Kas Tunai & Giro"));
        // Two parameters only: the total that comes from the query can't be known yet when the
        // request is built.
        EXPECT_EQ(r.parameters, params({{"TITLE1", "PT Contoh Dagang"},
                                        {"TITLE2", "Laporan Pelunasan Kas & Giro Dari Validasi Tanggal 01/05/2024 s/d 31/05/2024"}}));
        EXPECT_EQ(text(r, "R_Customer"), QLatin1String(row.from));
        EXPECT_EQ(text(r, "R_Customer2"), QLatin1String(row.to));
        // The salesman arrives as "S1", without the "ID-" of a person list, because this list has
        // no hidden code twin.
        EXPECT_EQ(text(r, "R_Sales"), QLatin1String(row.sales));
        EXPECT_EQ(text(r, "R_Print_Address"), QLatin1String(row.address));
        // This report isn't split by currency, so the filter must be missing altogether.
        EXPECT_FALSE(r.filters.contains(QStringLiteral("R_Currency")));
    }
}

}  // namespace
