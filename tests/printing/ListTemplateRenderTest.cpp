// The templates of the service documents and of the report lists, each printed from the record set of every
// member that feeds it, with the parameters its window sets: the PDF shows the rows, the parameters and the
// group and grand sums. A long list runs over several pages with its group sums.
#include "ListFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "platform/report/Report.h"
#include "printing/clsReport.h"

#include <QFile>

#include <functional>
#include <map>

using namespace printtest;

namespace {

// The fixed day from which the documents and criteria of these tests are dated, so results do not
// depend on the day of the run.
const QDate kDay(2026, 3, 10);

// One print to check: a template paired with one member that can fill it. A template fed by
// several members has one entry for each, and `feed` serves only to name the entry in a failure
// message.
struct Feed {
    const char* templateName;
    const char* feed;                        // the member that fills the record set
    std::function<void(clsReport&)> open;    // sets the criteria and opens the member
    // Left empty, the rows keep the order the member gave them.
    QString sort;                            // the order the window gives the rows before printing
    QStringList shown;                       // texts found on the pages
};

// Writes one small set of documents that gives each feed at least one row, and prints templates
// from it through render. The expected sums in the tests are worked out from these amounts, so a
// document added here can change several of them.
class ListTemplateRender : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("C2"), QStringLiteral("CV Lain Lagi"));
        addPartner(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        insert(QStringLiteral("Inv_Merek"), {{"Merek_Id", QStringLiteral("MRK")}, {"Merek_Desc", QStringLiteral("Merek Satu")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi Santoso")}});
        // The stamp-duty bands are a global that outlives the test, so they are kept for TearDown
        // to put back.
        m_bands = aMaterai;
        // Element 0 is an empty placeholder; the bands proper start at 1. FK1 below totals 330,000
        // and falls into the first band, hence the stamp of 3,000 on the Materai list.
        aMaterai = {MateraiBand{}, MateraiBand{QStringLiteral("3000"), 250000, 1000000},
                    MateraiBand{QStringLiteral("6000"), 1000000, 999999999999999.0}};
        // A service job: intake SV1, diagnosis HD1, work order SK1, result HS1, two lines each.
        addIntake(QStringLiteral("SV1"), kDay);
        // Each document names the one before it, and the prints show that number as "Ref. SV1",
        // "Ref. HD1" and "Ref. SK1".
        addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), kDay, 2);
        addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), kDay, 2);
        addResult(QStringLiteral("HS1"), QStringLiteral("SK1"), kDay, 2);
        // Down payments, a delivery with a charge and no invoice, a receipt with no invoice.
        addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("UMB1"), kDay, 1000, 110, QStringLiteral("3"));
        // Module "3" marks a down payment. With its VAT this one totals 2,220.00, and the
        // supplier's above 1,110.00.
        addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("UMJ1"), kDay, 2000, 220, QStringLiteral("3"));
        // Without a WHERE clause this reaches only the receivables written so far, that is UMJ1.
        // FK1 is added further down and gets no salesman, so moving this line changes the data.
        exec(QStringLiteral("UPDATE Inv_AR SET Sales_Id = 'S1'"));
        addSale(QStringLiteral("S"), QStringLiteral("FJ1"), kDay);
        // Printed less the global discount of 1, this line shows 1,499.00; with the charge of 250
        // the delivery comes to 1,749.00.
        addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 1500, 1200);
        addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), 250);
        addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB1"));
        // Four pieces at 125 give the 500.00 expected on both purchase lists.
        addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB1"), 1, QStringLiteral("P2"), 4, 125);
        // The purchase document is posted and dated here because addPurchaseDoc is given neither;
        // its list is opened with kDay as the cut-off.
        exec(QStringLiteral("UPDATE Inv_Pembelian SET Posted = 1, TglFaktur = ?"), {kDay});
        // An invoice due with its tax invoice; a payable invoice.
        addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay.addDays(-40), 300000, 30000);
        // Together with UMB1 this makes the payable voucher totals: 5,000 + 1,000 = 6,000.00 and
        // VAT 500 + 110 = 610.00.
        addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), kDay, 5000, 500);
        // The tax date equals FK1's document date, 29 January 2026, so the tax list opened for
        // that month finds the pair under its same-month choice.
        insert(QStringLiteral("Inv_Tax"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T1")},
                                           {"TaxNo", QStringLiteral("010.000-26.00000001")}, {"TaxDate", kDay.addDays(-40)},
                                           {"TaxJenis", QStringLiteral("01")}, {"TaxTipe", QStringLiteral("0")}});
        // Autono ties this line to the tax invoice; DocNo and DocTipe tie it to FK1.
        insert(QStringLiteral("Inv_Tax_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T1")},
                                                  {"DocNo", QStringLiteral("FK1")}, {"DocTipe", QStringLiteral("S")}});
        // The tax list is expected to print this number with its punctuation removed, as
        // 012345678901000.
        insert(QStringLiteral("Inv_BP_Tax"), {{"BP_Id", QStringLiteral("C1")}, {"FNpwp", QStringLiteral("01.234.567.8-901.000")}});
    }
    void TearDown() override
    {
        aMaterai = m_bands;
        DbTest::TearDown();
    }

    // Prints the template from the member's record set and returns the text of every page.
    QStringList render(const Feed& f, const std::map<QString, QString>& params)
    {
        // The record set is reached by pointer through this object, so it has to stay alive until
        // the pages are rendered.
        clsReport rpt;
        f.open(rpt);
        db::Recordset* rs = rpt.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        // A fatal ASSERT cannot be used in a function that returns a value, so failures are
        // recorded with EXPECT and the function leaves with an empty list.
        if (!rs->isOpen())
            return {};
        // A template could print its titles without any row, so an empty record set is made a
        // failure of its own.
        EXPECT_GT(rs->RecordCount(), 0);
        // The sort comes before the report reads the rows: a group closes when its key changes, so
        // rows of one customer must stand together.
        if (!f.sort.isEmpty()) {
            EXPECT_TRUE(rs->setSort(f.sort)) << f.sort.toStdString();
        }
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(f.templateName) +
                                            QStringLiteral(".rpt"));
        EXPECT_TRUE(r);
        if (!r)
            return {};
        // A parameter the template does not know is a failure, so callers must pass a map that
        // fits the template.
        for (const auto& [name, value] : params)
            EXPECT_TRUE(r->setParameter(name, value)) << "no parameter " << name.toStdString();
        r->setDataSource(rs);
        QStringList pages;
        // Each page is checked for unreadable text as it is added, so a failure prints the page
        // concerned.
        for (const QString& page : reporttest::renderPages(*r)) {
            pages << reporttest::lines(page).join(QLatin1Char('\n'));
            EXPECT_EQ(reporttest::unreadable(pages.last()), QStringList{}) << pages.last().toStdString();
        }
        return pages;
    }
    QVector<MateraiBand> m_bands;
};

// Wraps an opener so that the dates are set before the member reads them. The range runs from 9
// January to 11 March 2026 and so takes in FK1 of 29 January. The opener is captured by value
// because the returned function outlives this call.
std::function<void(clsReport&)> period(std::function<void(clsReport&)> open)
{
    return [open](clsReport& r) {
        r.setR_Date1(kDay.addDays(-60));
        r.setR_Date2(kDay.addDays(1));
        open(r);
    };
}

TEST_P(ListTemplateRender, EveryTemplateWithEveryFeed)
{
    // Kind "P" lists the down payments issued within the period, including any already used up;
    // `beli` chooses the supplier or the customer side.
    const auto panjar = [](bool beli) {
        return [beli](clsReport& r) {
            r.setR_Tipe(QStringLiteral("P"));
            beli ? r.OpenPanjarBeli() : r.OpenPanjarJual();
        };
    };
    // Side "1" is payable and "2" receivable; layout "2" is the extended list, and kind "MT" the
    // stamp-duty list.
    const auto nota = [](const char* side, const char* tipe, const char* layout) {
        return [=](clsReport& r) {
            r.setR_Tipe(QLatin1String(tipe));
            r.setR_Layout(QLatin1String(layout));
            r.PrintNotaHtg(QLatin1String(side));
        };
    };
    // Here the first date is the cut-off and no second date is set, so these two are not wrapped
    // in period. PB1 and FJ1 are dated on the cut-off itself, which still counts.
    const auto beli = [](clsReport& r) { r.setR_Tipe(QStringLiteral("B")); r.setR_Date1(kDay); r.OpenBeliNoInvoice(); };
    const auto jual = [](clsReport& r) { r.setR_Tipe(QStringLiteral("S")); r.setR_Date1(kDay); r.OpenJualNoInvoice(); };
    // The bounds are wide enough to let each margin through. The limits printed on the page come
    // from the LIMIT parameters further down, not from these values.
    const auto hppNo = [](bool detail) {
        return [detail](clsReport& r) {
            r.setR_Amount1(QStringLiteral("-999999999999"));
            r.setR_Amount2(QStringLiteral("999999999999"));
            r.OpenHPPNo(detail);
        };
    };
    const QStringList job{"PT Pelanggan Setia", "Printer LX-300", "Andi"};
    // The expected texts follow from the documents of SetUp. The due statement shows FK1 with VAT,
    // 300,000 + 30,000 = 330,000.00, and the receivable voucher list sums FK1 and UMJ1 to
    // 302,000.00. Templates that group their rows are given a sort that begins with the group's
    // key.
    const Feed feeds[] = {
        {"Svc_TandaTerima", "OpenTTService", [](clsReport& r) { r.setFaktur("SV1"); r.OpenTTService(); }, {},
         {"SV1", "PT Pelanggan Setia", "Bu Sari", "Printer LX-300", "Kertas macet", "Kabel", "Kurir"}},
        {"Svc_Diagnosa", "OpenHasilDiagnosa", [](clsReport& r) { r.setFaktur("HD1"); r.OpenHasilDiagnosa(); }, {},
         {"HD1", "PT Pelanggan Setia", "Printer LX-300", "Spare 1 of HD1", "Spare 2 of HD1", "line 2", "Ref. SV1", "ket HD1"}},
        {"Svc_Quotation", "OpenHDQuotation", [](clsReport& r) { r.setFaktur("HD1"); r.OpenHDQuotation(); }, {},
         {"QTS-HD1", "sari@contoh.co.id", "Spare 2 of HD1", "2,050.00", "Tunai", "Jakarta", "penawaran"}},
        {"Svc_SPKS", "OpenSPKS", [](clsReport& r) { r.setFaktur("SK1"); r.OpenSPKS(); }, {},
         {"SK1", "Spare 1 of SK1", "Ref. HD1", "Budi S"}},
        {"Svc_HS", "OpenHS", [](clsReport& r) { r.setFaktur("HS1"); r.OpenHS(); }, {}, {"HS1", "Spare 2 of HS1", "Ref. SK1"}},
        {"SvcTT", "OpenSVCTandaTerima", period([](clsReport& r) { r.OpenSVCTandaTerima("0"); }), {},
         {"SV1", "PT Pelanggan Setia", "Kertas macet", "Total: 1 baris"}},
        {"SvcHD", "OpenSVCHasilDiagnosa", period([](clsReport& r) { r.OpenSVCHasilDiagnosa("0"); }), {},
         {"HD1", "Spare 2 of HD1", "SK1", "ket HD1", "Total: 2 baris"}},
        {"SvcSPKS", "OpenSVCSPKS", period([](clsReport& r) { r.OpenSVCSPKS("0"); }), {}, {"SK1", "Spare 1 of SK1", "HS1"}},
        {"SvcHS", "OpenSVCHS", period([](clsReport& r) { r.OpenSVCHS("0"); }), {}, {"HS1", "Spare 1 of HS1", "line 2"}},
        {"PanjarTgl", "OpenPanjarBeli", period(panjar(true)), {}, {"UMB1", "CV Sumber Baut", "1,110.00"}},
        {"PanjarTgl", "OpenPanjarJual", period(panjar(false)), {}, {"UMJ1", "Budi Santoso", "2,220.00"}},
        {"PanjarNo", "OpenPanjarJual", period(panjar(false)), "NoFaktur", {"UMJ1", "2,220.00"}},
        {"Panjarsales", "OpenPanjarJual", period(panjar(false)), "salesname", {"Salesman: Budi Santoso S1", "2,220.00"}},
        {"PanjarCus", "OpenPanjarBeli", period(panjar(true)), "BP_Name", {"CV Sumber Baut [V1]", "1,110.00"}},
        {"ChargesTgl", "OpenCharges", period([](clsReport& r) { r.OpenCharges(); }), "TglFaktur",
         {"FJ1", "Ongkos kirim", "250.00", "PT Pelanggan Setia ( Jl. Sudirman 2 Jakarta )"}},
        {"ChargesNo", "OpenCharges", period([](clsReport& r) { r.OpenCharges(); }), {}, {"No. FJ1", "250.00"}},
        {"ChargesCus", "OpenCharges", period([](clsReport& r) { r.OpenCharges(); }), "cust_id",
         {"PT Pelanggan Setia ( Jl. Sudirman 2 Jakarta ) [C1]", "250.00"}},
        {"CustARDue", "OpenARDueData", [](clsReport& r) { r.setR_Vendor("C1"); r.setR_Date1(kDay); r.OpenARDueData(); }, {},
         {"Kepada: PT Pelanggan Setia [C1]", "FK1", "330,000.00", "PO-FK1"}},
        {"Pembelian_Tgl", "OpenBeliNoInvoice", beli, "TglFaktur, NoFaktur, seq", {"PB1", "CV Sumber Baut", "Mur M10", "500.00"}},
        {"Pembelian_Supp", "OpenBeliNoInvoice", beli, "Vendor_Id, NoFaktur, seq", {"CV Sumber Baut [V1]", "Mur M10", "500.00"}},
        {"Penjualan_Tgl", "OpenJualNoInvoice", jual, "TglFaktur, NoFaktur, seq",
         {"FJ1", "Baut M10", "1,499.00", "Ongkos kirim", "1,749.00", "Sales: Budi Santoso"}},
        {"Penjualan_Cus", "OpenJualNoInvoice", jual, "cust_id, NoFaktur, seq", {"PT Pelanggan Setia [C1]", "1,749.00"}},
        {"VoucherList", "PrintNotaHtg payable", period(nota("1", "B", "1")), "Currency_Id, NoFaktur", {"HB1", "UMB1", "6,000.00", "610.00"}},
        {"VoucherList", "PrintNotaHtg receivable", period(nota("2", "S", "1")), "Currency_Id, NoFaktur", {"FK1", "UMJ1", "302,000.00"}},
        {"VoucherList2", "PrintNotaHtg payable extended", period(nota("1", "B", "2")), "Currency_Id, NoFaktur", {"HB1", "INV-HB1"}},
        {"VoucherList3", "PrintNotaHtg receivable extended", period(nota("2", "S", "2")), "Currency_Id, Invoiceno",
         {"FK1", "PO-FK1", "010.000-26.00000001"}},
        {"Materai", "PrintNotaHtg stamp duty", period(nota("2", "MT", "1")), {}, {"FK1", "OPR", "3,000"}},
        {"ESPT", "ESPT output", [](clsReport& r) { r.setR_Date1(kDay.addDays(-40)); r.ESPT("2", "1"); }, {},
         {"010.000-26.00000001", "FK1", "012345678901000", "300,000.00", "30,000.00"}},
        {"HPP", "OpenHPP", period([](clsReport& r) { r.OpenHPP(); }), "stockid", {"P1 Baut M10", "1,500.00", "1,200.00"}},
        {"HPP", "OpenMEREK", period([](clsReport& r) { r.OpenMEREK(); }), "merek_id", {"MRK Merek Satu", "1,500.00"}},
        {"HPPNo", "OpenHPPNo", period(hppNo(false)), "cust_id, tglfaktur",
         {"PT Pelanggan Setia [C1]", "FJ1", "1,200.00", "Margin per faktur -250.50 s/d 999,999,999,999.00"}},
        {"HPPNo_Det", "OpenHPPNo detail", period(hppNo(true)), "cust_id, nofaktur", {"FJ1", "Baut M10", "1,500.00"}},
    };
    const std::map<QString, QString> params{{"PT", "PT Contoh Dagang"}, {"TITLE2", "Periode Maret 2026"}};
    QSet<QString> covered;
    for (const Feed& f : feeds) {
        SCOPED_TRACE(std::string(f.templateName) + " from " + f.feed);
        // A copy, because some templates below need a different set of parameters.
        auto p = params;
        // The underscore matters: "Svc_" matches the service documents, which take no period
        // title, but not the service lists such as SvcTT.
        if (QLatin1String(f.templateName).startsWith(QLatin1String("Svc_")))
            p = {{"PT", "PT Contoh Dagang"}};
        // The sales cost lists take the report window's title lines and margin bounds.
        if (QLatin1String(f.templateName).startsWith(QLatin1String("HPP")))
            p = {{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", "Periode Maret 2026"}, {"LIMIT1", "-250.5"}, {"LIMIT2", "999999999999"}};
        // The statement names its customer from the window's parameter, also when nothing is due.
        if (QLatin1String(f.templateName) == QLatin1String("CustARDue"))
            p["CUSTOMER"] = "PT Pelanggan Setia [C1]";
        const QString text = render(f, p).join(QLatin1Char('\n'));
        // The company name is expected on each template, whichever parameter carries it.
        for (const QString& s : f.shown + QStringList{"PT Contoh Dagang"})
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        if (!QLatin1String(f.templateName).startsWith(QLatin1String("Svc_"))) {
            EXPECT_TRUE(text.contains(QStringLiteral("Periode Maret 2026"))) << text.toStdString();
        }
        covered << QLatin1String(f.templateName);
    }
    // Every template the printing windows open exists and is printed above.
    const char* const names[] = {"Svc_TandaTerima", "Svc_Diagnosa", "Svc_Quotation", "Svc_SPKS", "Svc_HS", "SvcTT",
                                 "SvcHD", "SvcSPKS", "SvcHS", "PanjarTgl", "PanjarNo", "Panjarsales", "PanjarCus",
                                 "ChargesTgl", "ChargesNo", "ChargesCus", "CustARDue", "Pembelian_Tgl", "Pembelian_Supp",
                                 "Penjualan_Tgl", "Penjualan_Cus", "VoucherList", "VoucherList2", "VoucherList3",
                                 "Materai", "ESPT", "HPP", "HPPNo", "HPPNo_Det"};
    // Checks the list of names against both the template files and the table above, so a template
    // that lost its file or its feed is reported. A new template has to be added to the names as
    // well as to the feeds.
    for (const char* n : names) {
        EXPECT_TRUE(QFile::exists(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".rpt"))) << n;
        EXPECT_TRUE(covered.contains(QLatin1String(n))) << n;
    }
}

// Sixty charges over three customers run over several pages: each customer's group closes with its own sum and
// the report with the grand total.
TEST_P(ListTemplateRender, LongListRunsOverPagesWithGroupSums)
{
    for (int i = 1; i <= 60; ++i) {
        // Padding to three digits (FX001 to FX060) makes the text sort by NoFaktur agree with the
        // order of the numbers.
        const QString no = QStringLiteral("FX%1").arg(i, 3, 10, QLatin1Char('0'));
        // The remainder spreads the charges evenly: i = 1 goes to C2, 2 to C3, 3 to C1, and so on,
        // 20 for each customer.
        const QString cust = QStringLiteral("C%1").arg(i % 3 + 1);
        // The first three rounds meet each customer once, so C2 and C3 are registered there,
        // before their first delivery; C1 already exists from SetUp.
        if (i <= 3 && cust != QLatin1String("C1"))
            addCustomer(cust, QStringLiteral("Pelanggan %1").arg(cust));
        addSale(QStringLiteral("S"), no, kDay, 1, nullDate(), cust);
        addSaleCharge(QStringLiteral("S"), no, nextSeq(), 100 * i);
    }
    // No texts are listed because render does not read them; the checks follow below. Sorting by
    // customer first keeps each group in one piece across the page breaks.
    const Feed f{"ChargesCus", "OpenCharges", period([](clsReport& r) { r.OpenCharges(); }), "cust_id, NoFaktur", {}};
    const QStringList pages = render(f, {{"PT", "PT Contoh Dagang"}});
    // Fatal, because the second page is read by index further down.
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join(QLatin1Char('\n'));
    // C1 holds i = 3, 6, ..., 60 (sum 100 * 630 = 63,000) and FJ1's 250; C2 i = 1, 4, ..., 58; C3 i = 2, ..., 59.
    EXPECT_TRUE(all.contains(QStringLiteral("Jumlah C1: 21 baris"))) << all.toStdString();
    // C1's 63,000 plus the 250 charge of FJ1, which SetUp wrote for the same customer and which
    // also makes its count 21.
    EXPECT_TRUE(all.contains(QStringLiteral("63,250.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Jumlah C2: 20 baris")));
    // C2 holds 1 + 4 + ... + 58 = 590, times 100.
    EXPECT_TRUE(all.contains(QStringLiteral("59,000.00")));
    // C3 holds 2 + 5 + ... + 59 = 610, times 100.
    EXPECT_TRUE(all.contains(QStringLiteral("61,000.00")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Total: 61 baris")));
    // 63,250 + 59,000 + 61,000, over the 60 charges added here and FJ1's. Both totals must stand
    // on the last page.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("183,250.00")));
    // Where the page break falls is left open: the second page must show either the continuation
    // mark or the closing sum of a group.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("(lanjutan)")) || pages[1].contains(QStringLiteral("Jumlah C")));
    // The first page already states the final number of pages, so the count must be known before
    // that page is finished.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Halaman 1 dari %1").arg(pages.size())));
}

}  // namespace

ERP_DB_TEST_SUITE(ListTemplateRender);
