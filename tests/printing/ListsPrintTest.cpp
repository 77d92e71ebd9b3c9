// Print data of the report lists: down payments, charges, the due statement, documents not yet invoiced,
// issued notes with the stamp-duty list, the tax-period list and the margin lists.
#include "ListFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

#include <functional>
#include <tuple>

using namespace printtest;

namespace {

class ListsPrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("C2"), QStringLiteral("CV Lain"));
        addPartner(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("CV Lain"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        insert(QStringLiteral("Inv_Merek"), {{"Merek_Id", QStringLiteral("MRK")}, {"Merek_Desc", QStringLiteral("Merek Satu")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi Santoso")}});
        m_bands = aMaterai;
    }
    void TearDown() override
    {
        aMaterai = m_bands;
        DbTest::TearDown();
    }
    const db::Recordset& rs() { return *rpt.DataSource(0); }
    clsReport rpt;
    QVector<MateraiBand> m_bands;
};

TEST_P(ListsPrint, ColumnsOfEveryMember)
{
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), QDate(2026, 3, 5));
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), 1, QStringLiteral("P1"), 100, 60);
    rpt.setR_Date1(QDate(2026, 3, 1));
    rpt.setR_Date2(QDate(2026, 3, 31));
    rpt.setR_Amount1(QStringLiteral("-999999999999"));
    rpt.setR_Amount2(QStringLiteral("999999999999"));
    rpt.setR_Vendor(QStringLiteral("C1"));
    aMaterai = {MateraiBand{}, MateraiBand{QStringLiteral("3000"), 250000, 1000000}};
    const QStringList panjarBeli{"NoFaktur", "TglFaktur", "vendor_id", "BP_Name", "Currency_id", "", "Keterangan", "", "", ""};
    const QStringList panjarJual{"NoFaktur", "TglFaktur", "cust_id", "BP_Name", "Currency_id", "", "Keterangan", "sales_id",
                                 "salesname", ""};
    const QStringList jual{"TglFaktur", "NoFaktur", "Tipe", "cust_name", "Terms", "StockId", "StockName", "WareHouseId",
                           "Qty", "Harga", "amount", "jlhDisc", "JlhDisc", "PPN", "Freight", "Insurance", "salesname",
                           "sales_id", "cust_id", "AreaCode", "Unit", "Merek_id", "merek_desc", "Kategori_id",
                           "Kategori_Desc", "TIpe_ID", "Rate", "TaxRate", "InvNo", "Currency_Id", "seq"};
    const QStringList beli{"TglFaktur", "NoFaktur", "Tipe", "BP_name", "Terms", "StockId", "StockName", "WareHouseId",
                           "Qty", "Amount", "JlhDisc", "PCTPPN", "Freight", "Insurance", "Vendor_Id", "Rec", "SalesId",
                           "SalesName", "Rate", "TaxRate", "Nofaktur", "Currency_Id", "seq"};
    const QStringList plain{"NoFaktur", "GLDate", "BP_name", "Terms", "DueDate", "Currency_Id", "Rate", "taxrate",
                            "JlhFaktur", "PPN"};
    const QStringList extAP = plain + QStringList{"", "", "TaxNo", "OrderNo", "Invoiceno", "terms", "BP_Group", "sales_id",
                                                  "Notes", "Bayar", "tglBayar", "FreeVAT", "PIV", "Email"};
    const QStringList extAR = plain + QStringList{"", "", "TaxNo", "OrderNo", "Invoiceno", "terms", "BP_Group", "sales_id",
                                                  "", "Bayar", "tglBayar", "FreeVAT", "PIC", "Email"};
    const QStringList espt{"nofaktur", "tglfaktur", "taxno", "taxdate", "taxjenis", "taxtipe", "", "", "", "", "BP_Name", ""};
    const QStringList hppNo{"nofaktur", "tglfaktur", "cust_id", "bp_name", "amount", "hpp", "salesname"};
    struct Case {
        const char* name;
        std::function<void(clsReport&)> open;
        QStringList columns;
    };
    const Case cases[] = {
        {"OpenPanjarBeli", [](clsReport& r) { r.setR_Tipe("P"); r.OpenPanjarBeli(); }, panjarBeli},
        {"OpenPanjarJual", [](clsReport& r) { r.setR_Tipe("O"); r.OpenPanjarJual(); }, panjarJual},
        {"OpenCharges", [](clsReport& r) { r.OpenCharges(); },
         {"NoFaktur", "TglFaktur", "cust_id", "", "Currency_id", "AccId", "Description", "Amount"}},
        {"OpenARDueData", [](clsReport& r) { r.OpenARDueData(); },
         {"NoFaktur", "TglFaktur", "cust_id", "cust_name", "currency_id", "duedate", "today", "Total_Faktur", "amount",
          "SalesName"}},
        {"OpenJualNoInvoice", [](clsReport& r) { r.setR_Tipe("S"); r.OpenJualNoInvoice(); }, jual},
        {"OpenBeliNoInvoice", [](clsReport& r) { r.setR_Tipe("B"); r.OpenBeliNoInvoice(); }, beli},
        {"PrintNotaHtg plain", [](clsReport& r) { r.setR_Tipe("B"); r.setR_Layout("1"); r.PrintNotaHtg("1"); },
         plain + QStringList{"", ""}},
        {"PrintNotaHtg stamps", [](clsReport& r) { r.setR_Tipe("MT"); r.setR_Layout("1"); r.PrintNotaHtg("2"); },
         plain + QStringList{"Operator", ""}},
        {"PrintNotaHtg extended payable", [](clsReport& r) { r.setR_Tipe("B"); r.setR_Layout("2"); r.PrintNotaHtg("1"); }, extAP},
        {"PrintNotaHtg extended receivable", [](clsReport& r) { r.setR_Tipe("S"); r.setR_Layout("2"); r.PrintNotaHtg("2"); },
         extAR},
        {"ESPT input", [](clsReport& r) { r.ESPT("1", "1"); }, espt},
        {"ESPT output", [](clsReport& r) { r.ESPT("2", "2"); }, espt},
        {"OpenHPP", [](clsReport& r) { r.OpenHPP(); }, {"stockid", "stockname", "HPP", "amount", "tglfaktur"}},
        {"OpenMEREK", [](clsReport& r) { r.OpenMEREK(); }, {"merek_id", "merek_desc", "HPP", "amount", "tglfaktur"}},
        {"OpenHPPNo", [](clsReport& r) { r.OpenHPPNo(false); }, hppNo},
        {"OpenHPPNo detail", [](clsReport& r) { r.OpenHPPNo(true); }, hppNo + QStringList{"StockId", "stockname"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(rpt);
        ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
        expectColumns(rs(), c.columns);
    }
}

// A supplier down payment of 1,000 + 110 VAT, deducted 500 + 55 by a posted invoice before the cut-off and by the
// rest after it; a customer down payment used up before the cut-off; an unposted deduction never counts.
TEST_P(ListsPrint, DownPaymentsOpenAtACutOff)
{
    const QDate dp(2026, 2, 10), cut(2026, 3, 15);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("DP1"), dp, 1000, 110, QStringLiteral("3"));
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), cut.addDays(-1), 5000, 500);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB2"), cut.addDays(1), 5000, 500);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB3"), cut.addDays(-2), 5000, 500,
                 QStringLiteral("0"), 0);
    for (const auto& [inv, dpp, ppn] : {std::tuple{"HB1", 500.0, 55.0}, {"HB2", 500.0, 55.0}, {"HB3", 100.0, 10.0}})
        insert(QStringLiteral("Inv_AP_DP"), {{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", QString(inv)},
                                              {"Tipe", QStringLiteral("B")}, {"DPNO", QStringLiteral("DP1")},
                                              {"DPTipe", QStringLiteral("B")}, {"DPP", dpp}, {"PPN", ppn}});
    // An older payable invoice that is no down payment never shows.
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("XX1"), dp, 700, 0);

    struct Case {
        const char* tipe;
        QDate d1, d2;
        QStringList rows;  // number, amount, deducted
    };
    const Case cases[] = {
        {"O", cut, QDate(2020, 1, 1), {"DP1", "1110.00", "555.00"}},                // R_Date2 is not read
        {"O", cut.addDays(1), {}, {}},                                              // used up by then
        {"O", QDate(2026, 2, 9), {}, {}},                                           // not yet issued
        {"P", QDate(2026, 2, 1), QDate(2026, 2, 28), {"DP1", "1110.00", "0.00"}},   // deductions up to R_Date2
        {"P", QDate(2026, 2, 1), cut.addDays(5), {"DP1", "1110.00", "1110.00"}},    // listed even when used up
        {"P", QDate(2026, 2, 11), cut, {}},                                         // issued before the period
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipe) + " " + c.d1.toString(Qt::ISODate).toStdString());
        rpt.setR_Tipe(QLatin1String(c.tipe));
        rpt.setR_Date1(c.d1);
        rpt.setR_Date2(c.d2);
        rpt.OpenPanjarBeli();
        ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
        QStringList got;
        for (int r = 0; r < rs().RecordCount(); ++r)
            got << columnTexts(rs(), 0)[r] << columnTexts(rs(), 5)[r] << columnTexts(rs(), 9)[r];
        EXPECT_EQ(got, c.rows);
    }
    // The supplier filter: another supplier's list is empty; the purchase side leaves the salesman columns empty.
    rpt.setR_Tipe(QStringLiteral("O"));
    rpt.setR_Date1(cut);
    rpt.setR_Vendor(QStringLiteral("V2"));
    rpt.OpenPanjarBeli();
    EXPECT_EQ(rs().RecordCount(), 0);
    rpt.setR_Vendor(QString());
    rpt.setR_Sales(QStringLiteral("NOBODY"));
    rpt.OpenPanjarBeli();
    EXPECT_EQ(columnTexts(rs(), 7), QStringList{""});
    EXPECT_EQ(columnTexts(rs(), 8), QStringList{""});
}

TEST_P(ListsPrint, CustomerDownPaymentsBySalesman)
{
    const QDate d(2026, 3, 1);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("UM1"), d, 2000, 200, QStringLiteral("3"));
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("UM2"), d, 300, 0, QStringLiteral("3"),
                 1, QStringLiteral("C2"));
    exec(QStringLiteral("UPDATE Inv_AR SET Sales_Id = 'S1' WHERE NoFaktur = 'UM1'"));
    rpt.setR_Tipe(QStringLiteral("O"));
    rpt.setR_Date1(d);
    rpt.OpenPanjarJual();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"UM1", "UM2"}));
    EXPECT_EQ(columnTexts(rs(), 8), QStringList({"Budi Santoso", "<null>"}));
    rpt.setR_Sales(QStringLiteral("S1"));
    rpt.OpenPanjarJual();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"UM1"});
    rpt.setR_Sales(QString());
    rpt.setR_Vendor(QStringLiteral("C2"));
    rpt.OpenPanjarJual();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"UM2"});
}

TEST_P(ListsPrint, ChargesOfDeliveriesInThePeriod)
{
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), QDate(2026, 3, 1), 0);  // unposted counts
    addSale(QStringLiteral("S"), QStringLiteral("FJ2"), QDate(2026, 3, 31), 1, nullDate(), QStringLiteral("C2"));
    addSale(QStringLiteral("S"), QStringLiteral("FJ3"), QDate(2026, 4, 1));
    addSale(QStringLiteral("R"), QStringLiteral("RJ1"), QDate(2026, 3, 10));
    for (const char* no : {"FJ1", "FJ2", "FJ3"})
        addSaleCharge(QStringLiteral("S"), QLatin1String(no), nextSeq(), 250);
    addSaleCharge(QStringLiteral("R"), QStringLiteral("RJ1"), nextSeq(), 99);
    rpt.setR_Date1(QDate(2026, 3, 1));
    rpt.setR_Date2(QDate(2026, 3, 31));
    rpt.OpenCharges();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"FJ1", "FJ2"}));
    EXPECT_EQ(columnTexts(rs(), 3).value(0), "PT Pelanggan Setia ( Jl. Sudirman 2 Jakarta )");
    EXPECT_EQ(columnTexts(rs(), "Amount"), QStringList({"250.00", "250.00"}));
    rpt.setR_Vendor(QStringLiteral("C2"));
    rpt.OpenCharges();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"FJ2"});
}

TEST_P(ListsPrint, DueStatementCountsReceiptsUpToTheDate)
{
    const QDate due(2026, 3, 31);
    // Invoices: FK1 1,100 due on the date, part paid before and after; FK2 due the day after; FK3 free of VAT,
    // fully paid without its VAT; FK4 another customer.
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), due.addDays(-30), 1000, 100);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK2"), due.addDays(-29), 500, 0);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK3"), due.addDays(-30), 800, 80);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK4"), due.addDays(-30), 800, 0,
                 QStringLiteral("0"), 1, QStringLiteral("C2"));
    exec(QStringLiteral("UPDATE Inv_AR SET FreePPN = 1 WHERE NoFaktur = 'FK3'"));
    const auto pay = [](const QString& no, const QDate& d, const QString& inv, double amount) {
        insert(QStringLiteral("Inv_Validasi_Piutang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"PayDate", d},
                                                        {"Cust_Id", QStringLiteral("C1")}, {"Posted", 1}});
        insert(QStringLiteral("Inv_Validasi_Piutang_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no},
                                                               {"Tipe", QStringLiteral("S")}, {"InvoiceNo", inv},
                                                               {"Amount", amount}, {"PPN", 0.0}});
    };
    pay(QStringLiteral("VP1"), due.addDays(-1), QStringLiteral("FK1"), 300);
    pay(QStringLiteral("VP2"), due.addDays(1), QStringLiteral("FK1"), 800);
    pay(QStringLiteral("VP3"), due, QStringLiteral("FK3"), 800);
    rpt.setR_Date1(due);
    rpt.OpenARDueData();  // no customer: nothing
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(rs().RecordCount(), 0);
    rpt.setR_Vendor(QStringLiteral("C1"));
    rpt.OpenARDueData();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"FK1"});
    EXPECT_EQ(columnTexts(rs(), "Total_Faktur"), QStringList{"1100.00"});
    EXPECT_EQ(columnTexts(rs(), "amount"), QStringList{"300.00"});
    EXPECT_EQ(columnTexts(rs(), "SalesName"), QStringList{"PO-FK1"});
    // On the next day FK2 is due too, and the second receipt settles FK1.
    rpt.setR_Date1(due.addDays(1));
    rpt.OpenARDueData();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"FK2"});
}

// Posted deliveries up to the cut-off that no invoice with a GL date up to the cut-off covers.
TEST_P(ListsPrint, DeliveriesNotYetInvoiced)
{
    const QDate cut(2026, 3, 31);
    struct Case {
        const char* no;
        int posted;
        QVariant cancel;
        int invoiceOffset;  // GL date of the covering invoice from the cut-off; 99 none
        QString invoiceCurrency;
        bool listed;
    };
    const Case cases[] = {
        {"D01", 1, nullDate(), 99, "IDR", true},
        {"D02", 1, nullDate(), 1, "IDR", true},    // invoiced after the cut-off
        {"D03", 1, nullDate(), 0, "IDR", false},   // invoiced on the cut-off
        {"D04", 0, nullDate(), 99, "IDR", false},  // unposted
        {"D05", 1, QDate(2026, 4, 1), 99, "IDR", true},
        {"D06", 1, cut, 99, "IDR", false},         // cancelled on the cut-off
        {"D07", 1, nullDate(), -5, "USD", true},   // the invoice is of another currency than the one chosen
    };
    int n = 0;
    for (const Case& c : cases) {
        addSale(QStringLiteral("S"), QLatin1String(c.no), cut.addDays(-10), c.posted, c.cancel);
        addSaleLine(QStringLiteral("S"), QLatin1String(c.no), nextSeq(), QStringLiteral("P1"), 100);
        if (c.invoiceOffset != 99) {
            const QString inv = QStringLiteral("FK%1").arg(++n);
            addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), inv, cut.addDays(c.invoiceOffset), 100, 0,
                         QStringLiteral("0"), 1, QString(), c.invoiceCurrency);
            addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), inv, QLatin1String(c.no), QStringLiteral("S"));
        }
    }
    addSale(QStringLiteral("S"), QStringLiteral("D08"), cut.addDays(1));  // dated after the cut-off
    addSaleLine(QStringLiteral("S"), QStringLiteral("D08"), nextSeq(), QStringLiteral("P1"), 100);
    rpt.setR_Tipe(QStringLiteral("S"));
    rpt.setR_Date1(cut);
    rpt.setR_Currency(QStringLiteral("IDR"));
    rpt.OpenJualNoInvoice();
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    QStringList expected;
    for (const Case& c : cases)
        if (c.listed)
            expected << QLatin1String(c.no);
    EXPECT_EQ(columnTexts(rs(), 1), expected);
    EXPECT_EQ(columnTexts(rs(), "amount").value(0), "99.00");  // less the line's global discount

    // Without a currency criterion any invoice covers its delivery.
    rpt.setR_Currency(QString());
    rpt.OpenJualNoInvoice();
    EXPECT_FALSE(columnTexts(rs(), 1).contains("D07"));
}

// Asked for a customer or a currency, only the invoices of those cover a delivery. Deliveries billed by several
// invoices (another customer's before their own, their own in another currency before one in theirs, one whose
// customer is written in other letters): for every criterion and cut-off the list shows the deliveries, lines and
// charges of those the old statement found, which tested every delivery against the invoice lines.
TEST_P(ListsPrint, NotInvoicedForACustomerOrCurrencyCountsOnlyTheirInvoices)
{
    struct Bill {
        const char* customer;
        const char* currency;
        QDate gl;
    };
    struct Delivery {
        const char* no;
        const char* customer;
        const char* currency;
        QList<Bill> bills;
    };
    const Delivery deliveries[] = {
        {"D1", "C1", "IDR", {{"C2", "IDR", QDate(2026, 3, 10)}, {"C1", "IDR", QDate(2026, 3, 20)}}},
        {"D2", "C1", "IDR", {{"C1", "USD", QDate(2026, 3, 5)}, {"C1", "IDR", QDate(2026, 4, 5)}}},
        {"D3", "C1", "USD", {{"C1", "USD", QDate(2026, 3, 12)}}},
        {"D4", "C2", "IDR", {{"C1", "IDR", QDate(2026, 3, 8)}}},
        {"D5", "C1", "IDR", {}},
        {"D6", "c1", "IDR", {{"C1", "IDR", QDate(2026, 3, 9)}}},
    };
    int n = 0;
    for (const Delivery& d : deliveries) {
        const QString no = QLatin1String(d.no);
        addSale(QStringLiteral("S"), no, QDate(2026, 3, 1), 1, nullDate(), QLatin1String(d.customer), QStringLiteral("S1"), 1,
                QLatin1String(d.currency));
        addSaleLine(QStringLiteral("S"), no, nextSeq(), QStringLiteral("P1"), 100);
        addSaleCharge(QStringLiteral("S"), no, nextSeq(), 7);
        for (const Bill& b : d.bills) {
            const QString inv = QStringLiteral("FK%1").arg(++n);
            addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), inv, b.gl, 100, 0, QStringLiteral("0"), 1, QLatin1String(b.customer),
                         QLatin1String(b.currency));
            addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), inv, no, QStringLiteral("S"));
        }
    }
    // The old statement's documents: every posted delivery of the criteria up to the cut-off, not cancelled by
    // it, that no invoice line of an invoice of the criteria with a GL date up to the cut-off names.
    const auto old = [&](const QDate& cut, const QString& customer, const QString& currency) {
        QString sql = QStringLiteral("SELECT A.NoFaktur FROM Inv_Penjualan A WHERE A.Posted = 1 AND A.Tipe = 'S' AND A.PTID = ? "
                                     "AND A.LOID = ? AND A.TglFaktur <= ? AND (A.CancelDate IS NULL OR A.CancelDate > ?) ");
        QVariantList params{sPTID, sLOID, cut, cut};
        QString invoices;
        QVariantList invoiceParams{cut};
        if (!customer.isEmpty()) {
            sql += QStringLiteral("AND A.Cust_Id = ? ");
            params << customer;
            invoices += QStringLiteral("AND F.Cust_Id = ? ");
            invoiceParams << customer;
        }
        if (!currency.isEmpty()) {
            sql += QStringLiteral("AND A.Currency_Id = ? ");
            params << currency;
            invoices += QStringLiteral("AND F.Currency_Id = ? ");
            invoiceParams << currency;
        }
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM Inv_AR_Detail E INNER JOIN Inv_AR F ON F.PTID = E.PTID AND F.LOID = E.LOID "
                              "AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe WHERE E.PTID = A.PTID AND E.LOID = A.LOID "
                              "AND E.GRNNO = A.NoFaktur AND E.GRNTipe = A.Tipe AND F.GLDate <= ? ")
               + invoices + QStringLiteral(") ORDER BY A.NoFaktur");
        QStringList out;
        auto found = cnn().query(sql, params + invoiceParams);
        for (found->MoveFirst(); found->isOpen() && !found->Eof(); found->MoveNext()) {
            // each delivery listed with its goods line and its charge
            out << found->value(0).toString() << found->value(0).toString();
        }
        return out;
    };
    const struct {
        const char* customer;
        const char* currency;
    } criteria[] = {{"C1", ""}, {"C2", ""}, {"c1", ""}, {"", "IDR"}, {"", "usd"}, {"C1", "IDR"}, {"C1", "USD"}, {"C2", "IDR"}};
    rpt.setR_Tipe(QStringLiteral("S"));
    int listedSomewhere = 0;
    for (const auto& c : criteria)
        for (const QDate& cut : {QDate(2026, 3, 4), QDate(2026, 3, 5), QDate(2026, 3, 9), QDate(2026, 3, 10), QDate(2026, 3, 12),
                                 QDate(2026, 3, 20), QDate(2026, 4, 5)}) {
            rpt.setR_Vendor(QLatin1String(c.customer));
            rpt.setR_Currency(QLatin1String(c.currency));
            rpt.setR_Date1(cut);
            rpt.OpenJualNoInvoice();
            ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
            QStringList listed = columnTexts(rs(), 1);
            listed.sort();
            EXPECT_EQ(listed, old(cut, QLatin1String(c.customer), QLatin1String(c.currency)))
                << c.customer << "/" << c.currency << " at " << cut.toString(Qt::ISODate).toStdString();
            listedSomewhere += int(listed.size());
        }
    EXPECT_GT(listedSomewhere, 0);
    // The cases the table is there for: a delivery covered by another customer's invoice first and its own later,
    // by its own customer's invoice in another currency, by an invoice naming its customer in other letters.
    rpt.setR_Vendor(QStringLiteral("C1"));
    rpt.setR_Currency(QString());
    rpt.setR_Date1(QDate(2026, 3, 12));
    rpt.OpenJualNoInvoice();
    QStringList listed = columnTexts(rs(), 1);
    listed.removeDuplicates();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"D1", "D5"}));
    rpt.setR_Currency(QStringLiteral("IDR"));
    rpt.OpenJualNoInvoice();
    listed = columnTexts(rs(), 1);
    listed.removeDuplicates();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"D1", "D2", "D5"}));
}

TEST_P(ListsPrint, NotInvoicedLinesAndChargesAreNumberedBySeq)
{
    const QDate d(2026, 3, 5);
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), d);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), 2, QStringLiteral("P2"), 20);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), 1, QStringLiteral("GONE"), 10);  // product removed
    addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ1"), 1, 7);
    rpt.setR_Tipe(QStringLiteral("S"));
    rpt.setR_Date1(d);
    rpt.OpenJualNoInvoice();
    EXPECT_EQ(columnTexts(rs(), "seq"), QStringList({"2", "3", "3"}));
    EXPECT_EQ(columnTexts(rs(), "StockId").value(0), "<null>");  // the product no longer exists
    EXPECT_EQ(columnTexts(rs(), "NoFaktur"), QStringList({"FJ1", "FJ1", "FJ1"}));
    QStringList units = columnTexts(rs(), "Unit");
    units.sort();
    EXPECT_EQ(units, QStringList({"Charges", "PCS", "PCS"}));
    EXPECT_TRUE(columnTexts(rs(), "StockId").contains("6100"));

    // The purchase side numbers as text: "11", "12", "21", and "110" sorts before "12".
    addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB1"));
    for (int seq : {1, 2, 10})
        addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB1"), seq, QStringLiteral("P1"), 2, 50);
    addPurchaseCharge(QStringLiteral("B"), QStringLiteral("PB1"), 1, 500);
    exec(QStringLiteral("UPDATE Inv_Pembelian SET Posted = 1"));
    rpt.setR_Tipe(QStringLiteral("B"));
    rpt.setR_Date1(QDate(2026, 3, 31));
    rpt.OpenBeliNoInvoice();
    EXPECT_EQ(columnTexts(rs(), "seq"), QStringList({"11", "110", "12", "21"}));
    EXPECT_EQ(columnTexts(rs(), "Amount"), QStringList({"100.00", "100.00", "100.00", "500.00"}));
    // A payable invoice or note of any currency covers the receipt.
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), QDate(2026, 3, 20), 800, 0,
                 QStringLiteral("0"), 1, QString(), QStringLiteral("USD"));
    addDocLine(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), QStringLiteral("PB1"), QStringLiteral("B"));
    rpt.setR_Currency(QStringLiteral("IDR"));
    rpt.OpenBeliNoInvoice();
    EXPECT_EQ(rs().RecordCount(), 0);
}

TEST_P(ListsPrint, StampDutyBands)
{
    aMaterai = {MateraiBand{}, MateraiBand{QStringLiteral("3000"), 250000, 1000000},
                MateraiBand{QStringLiteral("6000"), 1000000, 999999999999999.0}};
    const QDate d(2026, 3, 10);
    struct Case {
        const char* no;
        double total;
        const char* stamp;  // nullptr: not listed
    };
    const Case cases[] = {
        {"F1", 250000, nullptr}, {"F2", 250000.01, "3000"}, {"F3", 1000000, "3000"},
        {"F4", 1000000.01, "6000"}, {"F5", 100, nullptr},
    };
    for (const Case& c : cases)
        addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QLatin1String(c.no), d, c.total - 1000, 1000);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("F6"), d, 500000, 0, QStringLiteral("3"));
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("R"), QStringLiteral("NK1"), d, 500000, 0);  // credit note
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("F7"), d, 500000, 0, QStringLiteral("0"), 0);
    rpt.setR_Tipe(QStringLiteral("MT"));
    rpt.setR_Layout(QStringLiteral("1"));
    rpt.setR_Date1(d);
    rpt.setR_Date2(d);
    rpt.PrintNotaHtg(QStringLiteral("2"));
    ASSERT_TRUE(rs().isOpen());
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"F2", "F3", "F4", "F6"}));
    EXPECT_EQ(columnTexts(rs(), 11), QStringList({"3000.00", "3000.00", "6000.00", "3000.00"}));
    EXPECT_EQ(columnTexts(rs(), 10).value(0), "OPR");

    // Without a band, or with a band that is no number, the list is refused with a message.
    for (const QVector<MateraiBand>& bands :
         {QVector<MateraiBand>{MateraiBand{}}, QVector<MateraiBand>{MateraiBand{}, MateraiBand{"3000'", 0, 10}},
          QVector<MateraiBand>{MateraiBand{}, MateraiBand{"3000", 10, 5}}}) {
        aMaterai = bands;
        clsReport fresh;
        fresh.setR_Tipe(QStringLiteral("MT"));
        fresh.setR_Date1(d);
        fresh.setR_Date2(d);
        fresh.PrintNotaHtg(QStringLiteral("2"));
        EXPECT_FALSE(fresh.DataSource(0)->isOpen());
        EXPECT_EQ(prompter.take().size(), 1);
    }
}

TEST_P(ListsPrint, IssuedNotesByKindAndLayout)
{
    const QDate d(2026, 3, 10);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), d, 1000, 100);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("UM1"), d, 500, 0, QStringLiteral("3"));
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("R"), QStringLiteral("ND1"), d, 200, 0);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB2"), d.addDays(40), 1000, 0);
    struct Case {
        const char* tipe;
        QStringList rows;
    };
    const Case cases[] = {{"B", {"HB1", "UM1"}}, {"PB", {"UM1"}}, {"R", {"ND1"}}, {"", {"HB1", "ND1", "UM1"}}};
    rpt.setR_Layout(QStringLiteral("1"));
    rpt.setR_Date1(d);
    rpt.setR_Date2(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipe);
        rpt.setR_Tipe(QLatin1String(c.tipe));
        rpt.PrintNotaHtg(QStringLiteral("1"));
        EXPECT_EQ(columnTexts(rs(), 0), c.rows);
    }

    // Extended: a payable invoice over receipts of two purchase orders gives two rows with the same amounts.
    for (const char* no : {"PB1", "PB2"})
        addPurchaseDoc(QStringLiteral("B"), QLatin1String(no));
    exec(QStringLiteral("UPDATE Inv_Pembelian SET Order_No = 'OP-' || NoFaktur"));
    addDocLine(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), QStringLiteral("PB1"), QStringLiteral("B"));
    addDocLine(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), QStringLiteral("PB2"), QStringLiteral("B"));
    rpt.setR_Tipe(QStringLiteral("B"));
    rpt.setR_Layout(QStringLiteral("2"));
    rpt.setR_Vendor(QStringLiteral("V1"));
    rpt.PrintNotaHtg(QStringLiteral("1"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"HB1", "HB1", "UM1"}));
    EXPECT_EQ(columnTexts(rs(), "OrderNo"), QStringList({"OP-PB1", "OP-PB2", "<null>"}));
    EXPECT_EQ(columnTexts(rs(), "JlhFaktur"), QStringList({"1000.00", "1000.00", "500.00"}));
    EXPECT_EQ(columnTexts(rs(), "Invoiceno").value(0), "INV-HB1");
    EXPECT_EQ(columnTexts(rs(), "tglBayar").value(0), "<null>");

    // Receivable extended: column 1 is the lowest delivery covered, Invoiceno the invoice; no receipts: null.
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), d, 1000, 100);
    addSale(QStringLiteral("S"), QStringLiteral("SJ2"), d);
    addSale(QStringLiteral("S"), QStringLiteral("SJ1"), d);
    addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), QStringLiteral("SJ2"), QStringLiteral("S"));
    addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), QStringLiteral("SJ1"), QStringLiteral("S"));
    rpt.setR_Vendor(QString());
    rpt.setR_Tipe(QStringLiteral("S"));
    rpt.PrintNotaHtg(QStringLiteral("2"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"SJ1"});
    EXPECT_EQ(columnTexts(rs(), "Invoiceno"), QStringList{"FK1"});
    EXPECT_EQ(columnTexts(rs(), "sales_id"), QStringList{"S1"});
    EXPECT_EQ(columnTexts(rs(), "Bayar"), QStringList{"<null>"});

    // What validations settled of the invoice, whenever they are dated; another invoice's validation, of an
    // invoice outside the list's dates, adds nothing.
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK9"), d.addDays(-40), 700, 0);
    int pays = 0;
    for (const auto& [invoice, paid, amount] : {std::tuple{"FK1", d, 300.0}, std::tuple{"FK1", d.addDays(400), 800.0},
                                                std::tuple{"FK9", d, 700.0}}) {
        const QString no = QStringLiteral("VP%1").arg(++pays);
        insert(QStringLiteral("Inv_Validasi_Piutang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"PayDate", paid},
                                                        {"Cust_Id", QStringLiteral("C1")}, {"Posted", 1}});
        insert(QStringLiteral("Inv_Validasi_Piutang_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"Tipe", QStringLiteral("S")},
                                                               {"InvoiceNo", QLatin1String(invoice)}, {"Amount", amount}, {"PPN", 0.0}});
    }
    rpt.PrintNotaHtg(QStringLiteral("2"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(columnTexts(rs(), "Invoiceno"), QStringList{"FK1"});
    EXPECT_EQ(columnTexts(rs(), "Bayar"), QStringList{"1100.00"});
    EXPECT_EQ(columnTexts(rs(), "tglBayar"), QStringList{d.addDays(400).toString(Qt::ISODate)});
}

TEST_P(ListsPrint, TaxListSignsAndPeriods)
{
    insert(QStringLiteral("Inv_BP_Tax"), {{"BP_Id", QStringLiteral("C1")}, {"FNpwp", QStringLiteral("01.234.567.8-901.000")}});
    const auto taxed = [](const QString& tipe, const QString& no, const QDate& docDate, const QDate& taxDate) {
        addLedgerDoc(QStringLiteral("Inv_AR"), tipe, no, docDate, 1000, 100, QStringLiteral("0"), 0, QString(),
                     QStringLiteral("IDR"), docDate);
        exec(QStringLiteral("UPDATE Inv_AR SET TaxRate = 1.5 WHERE NoFaktur = ?"), {no});
        insert(QStringLiteral("Inv_Tax"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T-") + no},
                                           {"TaxNo", QStringLiteral("010.") + no}, {"TaxDate", taxDate},
                                           {"TaxJenis", QStringLiteral("01")}, {"TaxTipe", QStringLiteral("0")}});
        insert(QStringLiteral("Inv_Tax_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T-") + no},
                                                  {"DocNo", no}, {"DocTipe", tipe}});
    };
    const QDate march(2026, 3, 15);
    taxed(QStringLiteral("S"), QStringLiteral("A1"), QDate(2026, 3, 2), march);   // same month and year
    taxed(QStringLiteral("R"), QStringLiteral("A2"), QDate(2026, 3, 3), march);   // a credit note
    taxed(QStringLiteral("S"), QStringLiteral("A3"), QDate(2026, 2, 27), march);  // the month before
    taxed(QStringLiteral("S"), QStringLiteral("A4"), QDate(2025, 3, 20), march);  // March of the year before
    taxed(QStringLiteral("S"), QStringLiteral("A5"), QDate(2026, 4, 1), QDate(2026, 4, 2));
    taxed(QStringLiteral("S"), QStringLiteral("A6"), QDate(2026, 3, 4), march);  // less a discount of 100
    exec(QStringLiteral("UPDATE Inv_AR SET JLHDISC = 100 WHERE NoFaktur = 'A6'"));
    rpt.setR_Date1(QDate(2026, 3, 1));
    rpt.ESPT(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"A1", "A2", "A6"}));
    EXPECT_EQ(columnTexts(rs(), 6), QStringList({"1000.00", "-1000.00", "1000.00"}));
    EXPECT_EQ(columnTexts(rs(), 7), QStringList({"100.00", "-100.00", "100.00"}));
    // The tax base at the tax rate, net of the discount as the tax invoice states it.
    EXPECT_EQ(columnTexts(rs(), 8), QStringList({"1500.00", "-1500.00", "1350.00"}));
    EXPECT_EQ(columnTexts(rs(), 9), QStringList({"100.00", "-100.00", "100.00"}));
    EXPECT_EQ(columnTexts(rs(), 11).value(0), "012345678901000");
    rpt.ESPT(QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_EQ(columnTexts(rs(), 0), QStringList({"A3", "A4"}));
    // Input tax reads the payable side: nothing here.
    rpt.ESPT(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(rs().RecordCount(), 0);
}

TEST_P(ListsPrint, MarginRoundingAndRange)
{
    const QDate d(2026, 3, 5);
    // Two lines of 0.125 IDR each at rate 1: rounded once the product sums to 0.25; per line 0.13 + 0.13.
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), d);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 0.125, 0.125);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 0.125, 0.125);
    // Sold below cost, by no salesman: P1 at a profit of 40, P2 at a loss of 50.
    addSale(QStringLiteral("S"), QStringLiteral("FJ2"), d.addDays(1), 0, nullDate(), QStringLiteral("C2"), QString());
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ2"), nextSeq(), QStringLiteral("P1"), 100, 60);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ2"), nextSeq(), QStringLiteral("P2"), 50, 100);
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ2"), nextSeq(), QStringLiteral("GONE"), 1000, 0);  // product missing
    addSale(QStringLiteral("R"), QStringLiteral("RJ1"), d);  // returns never count
    addSaleLine(QStringLiteral("R"), QStringLiteral("RJ1"), nextSeq(), QStringLiteral("P1"), 5000, 0);
    rpt.setR_Date1(d);
    rpt.setR_Date2(d.addDays(1));

    rpt.OpenHPP();
    EXPECT_EQ(columnTexts(rs(), "amount"), QStringList({"0.25", "100.00", "50.00"}));
    EXPECT_EQ(columnTexts(rs(), "stockid"), QStringList({"P1", "P1", "P2"}));
    rpt.OpenMEREK();
    EXPECT_EQ(columnTexts(rs(), "merek_desc"), QStringList({"Merek Satu", "Merek Satu", "Merek Satu"}));

    struct Case {
        const char* low;
        const char* high;
        bool detail;
        QStringList rows;  // number (and product) with the amount
    };
    const Case cases[] = {
        {"-999999999999", "999999999999", false, {"FJ1", "0.26", "FJ2", "150.00"}},
        {"0", "999999999999", false, {"FJ1", "0.26"}},                       // FJ2 sold below cost overall
        {"-999999999999", "999999999999", true, {"FJ1P1", "0.26", "FJ2P1", "100.00", "FJ2P2", "50.00"}},
        {"0", "999999999999", true, {"FJ1P1", "0.26", "FJ2P1", "100.00"}},  // the window per product
        {"-50", "-50", true, {"FJ2P2", "50.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.low) + (c.detail ? " detail" : ""));
        rpt.setR_Amount1(QLatin1String(c.low));
        rpt.setR_Amount2(QLatin1String(c.high));
        rpt.OpenHPPNo(c.detail);
        ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
        QStringList got;
        for (int r = 0; r < rs().RecordCount(); ++r)
            got << columnTexts(rs(), 0)[r] + (c.detail ? columnTexts(rs(), 7)[r] : QString()) << columnTexts(rs(), 4)[r];
        EXPECT_EQ(got, c.rows);
    }
    rpt.setR_Amount1(QStringLiteral("-999999999999"));
    rpt.setR_Amount2(QStringLiteral("999999999999"));
    rpt.OpenHPPNo(false);
    EXPECT_EQ(columnTexts(rs(), "salesname"), QStringList({"Budi Santoso", ""}));
    rpt.setR_Sales(QStringLiteral("S1"));
    rpt.OpenHPPNo(false);
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"FJ1"});
    rpt.setR_Sales(QString());
    rpt.setR_Stock(QStringLiteral("C2"));
    rpt.OpenHPPNo(false);
    EXPECT_EQ(columnTexts(rs(), 0), QStringList{"FJ2"});
}

// A failing statement: the issued-notes list shows the database's message at once and clears the error; the
// other lists leave the error pending without a message.
TEST_P(ListsPrint, FailingStatement)
{
    rpt.setR_Tipe(QStringLiteral("S"));
    rpt.setR_Date1(QDate(2026, 3, 1));
    rpt.setR_Date2(QDate(2026, 3, 31));
    cnn().failStatement(1);
    rpt.PrintNotaHtg(QStringLiteral("2"));
    EXPECT_FALSE(rs().isOpen());
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(nErrNo, 0);

    cnn().failStatement(1);
    rpt.OpenJualNoInvoice();
    EXPECT_FALSE(rs().isOpen());
    EXPECT_NE(nErrNo, 0);
    nErrNo = 0;
}

// Criteria an operator typed or picked reach every list as values: quotes, backslashes, a cut emoji and
// 10,000 characters find nothing and break nothing.
TEST_P(ListsPrint, AwkwardCriteriaReachTheStatementAsValues)
{
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), QDate(2026, 3, 5));
    addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 100, 60);
    addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), 10);
    const std::function<void(clsReport&)> members[] = {
        [](clsReport& r) { r.setR_Tipe("P"); r.OpenPanjarBeli(); }, [](clsReport& r) { r.setR_Tipe("O"); r.OpenPanjarJual(); },
        [](clsReport& r) { r.OpenCharges(); }, [](clsReport& r) { r.OpenARDueData(); },
        [](clsReport& r) { r.setR_Tipe("S"); r.OpenJualNoInvoice(); }, [](clsReport& r) { r.setR_Tipe("B"); r.OpenBeliNoInvoice(); },
        [](clsReport& r) { r.setR_Tipe("S"); r.setR_Layout("2"); r.PrintNotaHtg("2"); },
        [](clsReport& r) { r.OpenHPP(); }, [](clsReport& r) { r.OpenMEREK(); }, [](clsReport& r) { r.OpenHPPNo(true); },
    };
    const QString emoji = QStringLiteral("\U0001F600").left(1);  // half of a surrogate pair, as a box cuts it
    for (const QString& v : {QStringLiteral("C1' OR '1'='1"), QStringLiteral("C\\1"), QString(10000, QLatin1Char('x')), emoji}) {
        clsReport r;
        r.setR_Date1(QDate(2026, 3, 1));
        r.setR_Date2(QDate(2026, 3, 31));
        r.setR_Amount1(QStringLiteral("-999999999999"));
        r.setR_Amount2(QStringLiteral("999999999999"));
        r.setR_Vendor(v);
        r.setR_Sales(v);
        r.setR_Stock(v);
        r.setR_Currency(v);
        for (const auto& open : members) {
            open(r);
            ASSERT_TRUE(r.DataSource(0)->isOpen()) << sErrMsg.toStdString();
            EXPECT_EQ(r.DataSource(0)->RecordCount(), 0);
        }
    }
}

// The extended receivable list states of each invoice what validations settled of it as the sums of the
// validation view (v_Validasi_Piutang_Kas_Bank, whose first-note rule is v_kasnota_rekap's) state it, and its
// rows are those of the list's statement over that view: validations posted, unposted and carried by a cash or
// bank note, unposted without one, invoices settled in part, numbers typed in the other letter case (invoice
// lines, tax rows, validation lines, vouchers), several notes on one voucher on different dates (the first
// counts) and on the same date (the line counted once), notes on both sides of the list's last day, a line of
// another kind, a negative line, and invoices outside the list.
TEST_P(ListsPrint, IssuedNotesExtendedStateWhatTheValidationViewSettled)
{
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const auto day = [](int month, int d) { return QDate(2026, month, d); };
    for (const auto& [no, gl] : {std::pair{"FK01", day(3, 2)}, {"FK02", day(3, 3)}, {"FK03", day(3, 4)}, {"FK04", day(3, 5)},
                                 {"FK05", day(3, 6)}, {"FK06", day(3, 7)}, {"FK07", day(3, 8)}, {"FK08", day(3, 9)},
                                 {"FK09", day(3, 10)}, {"FK10", day(3, 11)}, {"FK11", day(4, 2)}})
        addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QLatin1String(no), gl, 1000, 100);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK12"), day(3, 12), 1000, 100, QStringLiteral("0"), 0);
    // FK01 bills two deliveries of two salesmen under two tax invoices; FK02's line, delivery number and tax
    // row are typed in the other letter case.
    addSale(QStringLiteral("S"), QStringLiteral("SJ1"), day(3, 1));
    addSale(QStringLiteral("S"), QStringLiteral("SJ2"), day(3, 1), 1, nullDate(), QStringLiteral("C1"), QStringLiteral("S2"));
    addSale(QStringLiteral("S"), QStringLiteral("SJ3"), day(3, 1));
    addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK01"), QStringLiteral("SJ1"), QStringLiteral("S"));
    addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK01"), QStringLiteral("SJ2"), QStringLiteral("S"));
    addDocLine(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("fk02"), QStringLiteral("sj3"), QStringLiteral("S"));
    for (const auto& [autono, taxNo, docNo] : {std::tuple{"T1", "010.001", "FK01"}, {"T2", "010.002", "FK01"}, {"T3", "010.003", "fk02"}}) {
        insert(QStringLiteral("Inv_Tax"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QLatin1String(autono)},
                                           {"TaxNo", QLatin1String(taxNo)}, {"TaxDate", from}, {"TaxJenis", QStringLiteral("01")},
                                           {"TaxTipe", QStringLiteral("0")}});
        insert(QStringLiteral("Inv_Tax_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QString::fromLatin1(autono).toLower()},
                                                  {"DocNo", QLatin1String(docNo)}, {"DocTipe", QStringLiteral("S")}});
    }

    // Validations: number, date, posted; their lines: validation, invoice, kind, amount, VAT.
    for (const auto& [no, paid, posted] : {std::tuple{"VP01", day(3, 5), 1}, {"VP02", day(3, 6), 0}, {"VP03", day(3, 6), 0},
                                           {"VP04", day(3, 6), 1}, {"VP05", day(3, 20), 1}, {"VP06", day(3, 7), 1},
                                           {"VP07", day(3, 7), 0}, {"VP08", day(3, 8), 0}, {"VP09", day(2, 20), 1},
                                           {"VP10", day(3, 9), 0}, {"VP11", day(3, 9), 0}, {"VP12", day(3, 9), 1}})
        insert(QStringLiteral("Inv_Validasi_Piutang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QLatin1String(no)},
                                                        {"PayDate", paid}, {"Cust_Id", QStringLiteral("C1")}, {"Posted", posted}});
    for (const auto& [pay, invoice, tipe, amount, ppn] :
         {std::tuple{"VP01", "FK01", "S", 1000.0, 100.0},  // posted: its own date
          {"VP01", "FK01", "R", 50.0, 0.0},                // a line of another kind of the same number
          {"VP01", "FK11", "S", 1000.0, 100.0},            // an invoice after the list's days
          {"VP01", "FK12", "S", 1000.0, 100.0},            // an unposted invoice
          {"VP02", "FK02", "S", 1000.0, 100.0},            // unposted, carried by a note
          {"VP03", "FK03", "S", 1000.0, 100.0},            // unposted, no note: nothing settled
          {"VP03", "FK04", "S", 400.0, 0.0},
          {"VP04", "FK04", "S", 300.0, 0.0},               // FK04 settled in part, twice
          {"vp05", "FK04", "S", 200.0, 20.0},
          {"VP06", "fk05", "S", 500.0, 0.0},               // the invoice typed in the other case
          {"VP07", "FK05", "S", 600.0, 0.0},               // the voucher typed in the other case on its note
          {"VP08", "FK06", "S", 1100.0, 0.0},              // three notes: the earliest date counts
          {"VP09", "FK07", "S", 1100.0, 0.0},              // posted, and carried by a note after the last day
          {"VP10", "FK08", "S", 700.0, 0.0},               // two notes on the same first date
          {"VP11", "FK09", "S", 800.0, 0.0},               // its voucher in both cases on two notes
          {"VP12", "FK10", "S", -250.0, 0.0}})             // a negative line counts as positive
        insert(QStringLiteral("Inv_Validasi_Piutang_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QLatin1String(pay)}, {"Tipe", QLatin1String(tipe)},
                {"InvoiceNo", QLatin1String(invoice)}, {"Amount", amount}, {"PPN", ppn}});
    // Cash and bank notes: number, date, and the voucher of its line ('' settles none).
    int seq = 0;
    for (const auto& [nota, tgl, voucher] :
         {std::tuple{"KN02", day(3, 9), "VP02"}, {"KN07", day(3, 8), "vp07"}, {"KN08A", day(3, 25), "VP08"},
          {"KN08B", day(3, 12), "VP08"}, {"KN08C", day(4, 10), "VP08"}, {"KN09", day(4, 2), "VP09"},
          {"KN10A", day(3, 15), "VP10"}, {"KN10B", day(3, 15), "VP10"}, {"KN10C", day(3, 28), "VP10"},
          {"KN11A", day(3, 22), "VP11"}, {"KN11B", day(3, 14), "vp11"}, {"KN13", day(3, 1), ""}}) {
        insert(QStringLiteral("Fin_CashNote"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Nota", QLatin1String(nota)}, {"TGL", tgl},
                                                {"NoteType", QStringLiteral("B")}, {"KasId", QStringLiteral("BCA")}});
        insert(QStringLiteral("Fin_CashNoteLine"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Nota", QLatin1String(nota)}, {"SeqNo", ++seq},
                                                    {"Voucher", QLatin1String(voucher)}, {"Debet", 100.0}, {"Kredit", 0.0}});
    }

    // The list's statement over the validation view, as it read before it summed each invoice's own lines.
    const QString viewed = QStringLiteral(
        "SELECT min(AD.GRNNO), A.GLDate, C.BP_Name, A.Terms, A.DueDate, A.Currency_Id, A.Rate, "
        "CASE A.PPN WHEN 0 THEN 0 ELSE A.TaxRate END, A.JlhFaktur, A.PPN, '', 0, TX.TaxNo, A.CustRefNo, A.NoFaktur, "
        "C.Terms, C.BP_Group, PB.Sales_Id, max(CAST(A.Notes AS TEXT)), max(CC.Total), max(CC.TglBayar), "
        "max(CAST(A.FreePPN AS INT)), max(CAST(A.Purchaser AS TEXT)), max(CAST(A.PurchaserEmail AS TEXT)) "
        "FROM Inv_AR A INNER JOIN Inv_BP C ON C.BP_Id = A.Cust_Id "
        "LEFT JOIN Inv_AR_Detail AD ON AD.PTID = A.PTID AND AD.LOID = A.LOID AND AD.NoFaktur = A.NoFaktur AND AD.Tipe = A.Tipe "
        "LEFT JOIN Inv_Penjualan PB ON PB.PTID = AD.PTID AND PB.LOID = AD.LOID AND PB.NoFaktur = AD.GRNNO AND PB.Tipe = AD.GRNTipe "
        "LEFT JOIN Inv_Tax_Detail TD ON TD.PTID = A.PTID AND TD.LOID = A.LOID AND TD.DocNo = A.NoFaktur AND TD.DocTipe = A.Tipe "
        "LEFT JOIN Inv_Tax TX ON TX.PTID = TD.PTID AND TX.LOID = TD.LOID AND TX.Autono = TD.Autono "
        "LEFT JOIN (SELECT PTID, LOID, InvoiceNo, Tipe, sum(Total) AS Total, max(Tgl) AS TglBayar "
        "FROM v_Validasi_Piutang_Kas_Bank WHERE PTID = ? AND LOID = ? "
        "AND InvoiceNo IN (SELECT X.NoFaktur FROM Inv_AR X WHERE X.PTID = ? AND X.LOID = ? AND X.GLDate >= ? AND X.GLDate <= ?) "
        "GROUP BY PTID, LOID, InvoiceNo, Tipe) CC ON CC.PTID = A.PTID AND CC.LOID = A.LOID "
        "AND CC.InvoiceNo = A.NoFaktur AND CC.Tipe = A.Tipe "
        "WHERE A.Posted = 1 AND A.PTID = ? AND A.LOID = ? AND A.GLDate >= ? AND A.GLDate <= ? AND A.Tipe = 'S' "
        "GROUP BY A.NoFaktur, A.GLDate, C.BP_Name, A.Terms, A.DueDate, A.Currency_Id, A.Rate, A.TaxRate, A.JlhFaktur, A.PPN, "
        "A.Operator, A.TotalDPP_IDR, A.TotalPPN_IDR, TX.TaxNo, A.CustRefNo, C.Terms, C.BP_Group, PB.Sales_Id "
        "ORDER BY A.NoFaktur, 13, 14, 18");
    const auto rows = [](const db::Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs.fieldCount(); ++c)
                row << columnTexts(rs, c).value(r);
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    rpt.setR_Tipe(QStringLiteral("S"));
    rpt.setR_Layout(QStringLiteral("2"));
    rpt.setR_Date1(from);
    rpt.setR_Date2(to);
    rpt.PrintNotaHtg(QStringLiteral("2"));
    ASSERT_TRUE(rs().isOpen()) << sErrMsg.toStdString();
    const auto expected = cnn().query(viewed, {sPTID, sLOID, sPTID, sLOID, from, to, sPTID, sLOID, from, to});
    ASSERT_TRUE(expected && expected->isOpen()) << cnn().errorText().toStdString();
    EXPECT_EQ(rows(rs()), rows(*expected));

    // What each row states: invoice, delivery, tax invoice, salesman, settled, settled on.
    struct Case {
        const char* invoice;
        const char* delivery;
        const char* taxNo;
        const char* sales;
        const char* paid;
        const char* paidOn;
    };
    const Case cases[] = {
        {"FK01", "SJ1", "010.001", "S1", "1100.00", "2026-03-05"},    // posted, no note: the validation's date
        {"FK01", "SJ2", "010.001", "S2", "1100.00", "2026-03-05"},
        {"FK01", "SJ1", "010.002", "S1", "1100.00", "2026-03-05"},
        {"FK01", "SJ2", "010.002", "S2", "1100.00", "2026-03-05"},
        {"FK02", "sj3", "010.003", "S1", "1100.00", "2026-03-09"},    // unposted, carried by a note: its date
        {"FK03", "<null>", "<null>", "<null>", "<null>", "<null>"},  // unposted without a note
        {"FK04", "<null>", "<null>", "<null>", "520.00", "2026-03-20"},  // in part, twice
        {"FK05", "<null>", "<null>", "<null>", "1100.00", "2026-03-08"},  // other letter case
        {"FK06", "<null>", "<null>", "<null>", "1100.00", "2026-03-12"},  // the first of three notes
        {"FK07", "<null>", "<null>", "<null>", "1100.00", "2026-04-02"},  // a note after the last day
        {"FK08", "<null>", "<null>", "<null>", "700.00", "2026-03-15"},   // two notes of the first date, once
        {"FK09", "<null>", "<null>", "<null>", "800.00", "2026-03-14"},   // the voucher in both cases
        {"FK10", "<null>", "<null>", "<null>", "250.00", "2026-03-09"},   // a negative line
    };
    QStringList stated, meant;
    for (int r = 0; r < rs().RecordCount(); ++r)
        stated << QStringList{columnTexts(rs(), "Invoiceno").value(r), columnTexts(rs(), 0).value(r), columnTexts(rs(), "TaxNo").value(r),
                              columnTexts(rs(), "sales_id").value(r), columnTexts(rs(), "Bayar").value(r),
                              columnTexts(rs(), "tglBayar").value(r)}
                      .join(QLatin1Char('|'));
    for (const Case& c : cases)
        meant << QStringList{c.invoice, c.delivery, c.taxNo, c.sales, c.paid, c.paidOn}.join(QLatin1Char('|'));
    EXPECT_EQ(stated, meant);
}

}  // namespace

ERP_DB_TEST_SUITE(ListsPrint);
