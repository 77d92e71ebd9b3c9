// Print data of notes, hand-over receipts and validations.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

#include <functional>

using namespace printtest;

namespace {

// Stores the head of one invoice or note, with the fixed date 2026-04-01 that the note look-ups
// are checked against later. The table name picks the partner column: Inv_AR and Inv_Penjualan
// fill Cust_Id, and any other name falls through to Vendor_Id.
void addInvoice(const QString& table, const QString& tipe, const QString& no, const QString& partner = QStringLiteral("C1"),
                const QString& flag = QString())
{
    const bool receivable = table == QLatin1String("Inv_AR") || table == QLatin1String("Inv_Penjualan");
    Row row{{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"TglFaktur", QDate(2026, 4, 1)},
            {receivable ? "Cust_Id" : "Vendor_Id", partner}};
    // The reference is built from the number, so I1 gets PO-I1, which the customer receipt test
    // expects back. Inv_Penjualan rows go without one.
    if (table == QLatin1String("Inv_AR"))
        row.push_back({"CustRefNo", QStringLiteral("PO-") + no});
    // An empty flag leaves the column out of the INSERT, so the table's own default applies. Pass
    // "0" to store a value.
    if (!flag.isEmpty())
        row.push_back({receivable ? "IsARModul" : "IsAPModul", flag});
    insert(table, row);
}

// GoogleTest builds a new fixture object for each test, so rpt starts fresh every time. C1 and S1
// are the known partner and salesman; tests use ids such as S9, NOBODY, C9 and GONE to reach
// look-ups that find no master row.
class NotesPrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        // Must stay first: the inserts below already need a working oCnn and the location ids.
        DbTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        // C1 also serves as Vendor_Id in the payable tests, although it has no Inv_Supplier row.
        insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("C1")}, {"BP_Name", QStringLiteral("PT Pelanggan Setia")},
                                          {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi")}});
    }
    // The number has to be set before the opener runs, because the openers take no number
    // themselves. The reference is to whatever rpt holds as data source 0, so read one result
    // before running the next.
    db::Recordset& run(const std::function<void()>& open, const QString& no)
    {
        rpt.setFaktur(no);
        open();
        return *rpt.DataSource(0);
    }
    // Amounts are 100 times the position, so the amount shows which line a printed row came from:
    // the third invoice carries 300 even when the second is not printed. The invoices themselves
    // are not created here; a test adds the ones it wants found.
    void addHandOver(const QString& no, const QString& sales, const QStringList& invoices)
    {
        insert(QStringLiteral("Inv_Piutang_Edar"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no},
                                                    {"PayDate", QDate(2026, 4, 2)}, {"Sales_Id", sales}});
        int seq = 0;
        // Line numbers are drawn by the table, in insertion order.
        for (const QString& inv : invoices) {
            ++seq;
            insert(QStringLiteral("Inv_Piutang_Edar_Detail"),
                   {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"InvoiceNo", inv},
                    {"Tipe", QStringLiteral("S")}, {"Type", QStringLiteral("Tagih")}, {"Amount", 100.0 * seq}});
        }
    }
    // Address, contact and phone are stored on the receipt head, and SJNo and TaxNo on its lines,
    // both derived from the invoice number. For I4 the line holds SJ-I4 and 010.I4.
    void addCustomerReceipt(const QString& no, const QString& cust, const QStringList& invoices)
    {
        insert(QStringLiteral("Inv_TT_Cust"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"PayDate", QDate(2026, 4, 3)},
                                               {"Cust_Id", cust}, {"Alamat", QStringLiteral("Jl. Sudirman 2")},
                                               {"Contact", QStringLiteral("Pak Ali")}, {"Telp", QStringLiteral("021-9")}});
        int seq = 0;
        for (const QString& inv : invoices) {
            ++seq;
            insert(QStringLiteral("Inv_TT_Cust_Detail"),
                   {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"InvoiceNo", inv},
                    {"Tipe", QStringLiteral("S")}, {"Amount", 10.0 * seq}, {"SJNo", QStringLiteral("SJ-") + inv},
                    {"TaxNo", QStringLiteral("010.") + inv}});
        }
    }
    // Fills either pair of validation tables; the detail table is the head name plus _Detail, so
    // both sides must keep that naming. The partner goes to Vendor_Id or Cust_Id to match.
    void addValidation(bool payable, const QString& no, const QString& partner, const QStringList& invoices)
    {
        const QString head = payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang");
        insert(head, {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"PayDate", QDate(2026, 4, 4)},
                      {payable ? "Vendor_Id" : "Cust_Id", partner}, {"Currency_Id", QStringLiteral("IDR")}});
        int seq = 0;
        for (const QString& inv : invoices) {
            ++seq;
            // The first line gets a null PPN that still has the type double, later lines get 110.
            // This gives a single document both cases of the sum checked in ValidationRows.
            insert(head + QStringLiteral("_Detail"),
                   {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", no}, {"InvoiceNo", inv},
                    {"Tipe", payable ? QStringLiteral("B") : QStringLiteral("S")}, {"Keterangan", QStringLiteral("lunas")},
                    {"Amount", -1000.0 * seq}, {"PPN", seq == 1 ? QVariant(QMetaType::fromType<double>()) : QVariant(110.0)},
                    {"TotalPPN_IDR", 110.0}});
        }
    }
    clsReport rpt;
};

// Opens each print source once on a document of its own, D1 to D7, and checks the column names,
// their order and their spelling. One row is expected each time, so the names are compared on a
// look-up that really found its document.
TEST_P(NotesPrint, ColumnsOfEveryMember)
{
    addInvoice(QStringLiteral("Inv_AR"), QStringLiteral("R"), QStringLiteral("D1"));
    addInvoice(QStringLiteral("Inv_AP"), QStringLiteral("R"), QStringLiteral("D2"), QStringLiteral("C1"));
    addInvoice(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("D3"), QStringLiteral("C1"));
    addInvoice(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("INV1"));
    addHandOver(QStringLiteral("D4"), QStringLiteral("S1"), {QStringLiteral("INV1")});
    addCustomerReceipt(QStringLiteral("D5"), QStringLiteral("C1"), {QStringLiteral("INV1")});
    addValidation(false, QStringLiteral("D6"), QStringLiteral("C1"), {QStringLiteral("INV1")});
    // D3 does double duty: it is the payable invoice opened by OpenNHutang and the invoice this
    // validation refers to.
    addValidation(true, QStringLiteral("D7"), QStringLiteral("C1"), {QStringLiteral("D3")});
    const QStringList note = {"NoFaktur", "TglFaktur"};
    // The empty name marks a column that is expected to be unnamed; expectColumns treats it
    // separately. It is the amount column that ValidationRows reads by its index 5.
    const QStringList validation = {"PayNo", "PayDate", "BP_name", "InvoiceNo", "Keterangan", "", "TglFaktur", "Address",
                                    "city", "Currency_Id", "TotalPPN_IDR"};
    struct Case {
        const char* member;
        const char* number;
        std::function<void()> open;
        QStringList columns;
    };
    const Case cases[] = {
        {"OpenNCredit", "D1", [this] { rpt.OpenNCredit(); }, note},
        {"OpenNDebit", "D2", [this] { rpt.OpenNDebit(); }, note},
        {"OpenNHutang", "D3", [this] { rpt.OpenNHutang(); }, note},
        {"OpenTandaTerima", "D4", [this] { rpt.OpenTandaTerima(); },
         {"PayNo", "PayDate", "SalesName", "InvoiceNo", "TglFaktur", "cust_name", "AreaCode", "Amount", "type"}},
        {"OpenTTCust", "D5", [this] { rpt.OpenTTCust(); },
         {"PayNo", "PayDate", "", "InvoiceNo", "TglFaktur", "Cust_Id", "cust_name", "AreaCode", "Amount", "Alamat",
          "Keterangan", "terblgFak", "terbilang", "Countno", "city", "Contact", "Telp", "SJNo", "CustRefNo", "TaxNo"}},
        {"OpenValidasi", "D6", [this] { rpt.OpenValidasi(); }, validation},
        {"OpenValidasi_AP", "D7", [this] { rpt.OpenValidasi_AP(); }, validation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        db::Recordset& rs = run(c.open, QLatin1String(c.number));
        // A failed query stops the whole test here, before a recordset that is not open is read.
        ASSERT_TRUE(rs.isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(rs.RecordCount(), 1);
        expectColumns(rs, c.columns);
    }
}

// Each look-up reads its own table under its own kind; the older notes are read from the documents tables.
TEST_P(NotesPrint, NoteLookUpsReadTheirOwnTableAndKind)
{
    // Hides the Row of the print fixture inside this test. addInvoice is defined outside and still
    // builds the other one.
    struct Row {
        const char* table;
        const char* tipe;
        const char* flag;
    };
    struct Case {
        const char* what;
        Row stored;
        std::function<void(clsReport&)> open;
        int rows;
    };
    using NT = clsReport::NoteTable;
    // Cases come in contrasts: the same stored document is looked up in the ledger and in the
    // documents tables, or the kind or flag is changed. The older credit note gives 0 rows by
    // default and 1 with NT::Documents.
    const Case cases[] = {
        {"credit note", {"Inv_AR", "R", ""}, [](clsReport& r) { r.OpenNCredit(); }, 1},
        {"invoice is no credit note", {"Inv_AR", "S", ""}, [](clsReport& r) { r.OpenNCredit(); }, 0},
        {"older credit note not in the ledger", {"Inv_Penjualan", "R", "1"}, [](clsReport& r) { r.OpenNCredit(); }, 0},
        {"older credit note", {"Inv_Penjualan", "R", "1"}, [](clsReport& r) { r.OpenNCredit(NT::Documents); }, 1},
        {"sales return is no note", {"Inv_Penjualan", "R", "0"}, [](clsReport& r) { r.OpenNCredit(NT::Documents); }, 0},
        {"debit note", {"Inv_AP", "R", ""}, [](clsReport& r) { r.OpenNDebit(); }, 1},
        {"older debit note", {"Inv_Pembelian", "R", "1"}, [](clsReport& r) { r.OpenNDebit(NT::Documents); }, 1},
        {"purchase return is no note", {"Inv_Pembelian", "R", "0"}, [](clsReport& r) { r.OpenNDebit(NT::Documents); }, 0},
        {"payable invoice", {"Inv_AP", "B", ""}, [](clsReport& r) { r.OpenNHutang(); }, 1},
        {"debit note is no invoice", {"Inv_AP", "R", ""}, [](clsReport& r) { r.OpenNHutang(); }, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows pile up while the loop runs, so each case needs its own number, N-1 to N-10. With a
        // shared number, the third case would find the credit note of the first and no longer
        // return 0 rows.
        const QString no = QStringLiteral("N-%1").arg(++n);
        addInvoice(QLatin1String(c.stored.table), QLatin1String(c.stored.tipe), no, QStringLiteral("C1"),
                   QLatin1String(c.stored.flag));
        // A new report per case keeps a recordset of an earlier case from passing as this one's
        // result.
        clsReport r;
        r.setFaktur(no);
        c.open(r);
        // Open with 0 rows is a valid outcome here, a failed query is not. The count alone would
        // not tell them apart clearly.
        ASSERT_TRUE(r.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(r.DataSource(0)->RecordCount(), c.rows);
        if (c.rows) {
            EXPECT_EQ(columnTexts(*r.DataSource(0), "TglFaktur"), QStringList{"2026-04-01"});
        }
    }
}

// Shows what drops a line and what merely blanks a column: a missing receivable invoice removes
// the line, while an unknown customer or salesman leaves null.
TEST_P(NotesPrint, HandOverReceiptReadsTheReceivableInvoices)
{
    addInvoice(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("INV1"));
    addInvoice(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("INV3"), QStringLiteral("NOBODY"));
    // INV2 is a delivery only: not a receivable invoice, so it is left out.
    addInvoice(QStringLiteral("Inv_Penjualan"), QStringLiteral("S"), QStringLiteral("INV2"));
    // The missing invoice sits in the middle, so the amounts 100.00 and 300.00 prove that each
    // kept row has its own line's amount.
    addHandOver(QStringLiteral("TT-1"), QStringLiteral("S9"), {QStringLiteral("INV1"), QStringLiteral("INV2"), QStringLiteral("INV3")});
    db::Recordset& rs = run([this] { rpt.OpenTandaTerima(); }, QStringLiteral("TT-1"));
    EXPECT_EQ(columnTexts(rs, "InvoiceNo"), (QStringList{"INV1", "INV3"}));
    EXPECT_EQ(columnTexts(rs, "cust_name"), (QStringList{"PT Pelanggan Setia", "<null>"}));
    EXPECT_EQ(columnTexts(rs, "SalesName"), (QStringList{"<null>", "<null>"}));
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"100.00", "300.00"}));
}

// I3 is on the receipt but has no invoice, so three rows print while the count stays at the four
// receipt lines. "Empat" is Indonesian for four, so the words must follow Countno and not the
// printed rows.
TEST_P(NotesPrint, CustomerReceiptCountsEveryRow)
{
    for (const char* inv : {"I1", "I2", "I4"})
        addInvoice(QStringLiteral("Inv_AR"), QStringLiteral("S"), QLatin1String(inv));
    addCustomerReceipt(QStringLiteral("TC-1"), QStringLiteral("C1"),
                       {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I4")});
    db::Recordset& rs = run([this] { rpt.OpenTTCust(); }, QStringLiteral("TC-1"));
    EXPECT_EQ(columnTexts(rs, "InvoiceNo"), (QStringList{"I1", "I2", "I4"}));
    EXPECT_EQ(columnTexts(rs, "Countno"), (QStringList{"4", "4", "4"}));
    EXPECT_EQ(columnTexts(rs, "terblgFak"), (QStringList{"Empat", "Empat", "Empat"}));
    // CustRefNo comes from the invoice, whereas SJNo below was stored on the receipt line.
    EXPECT_EQ(columnTexts(rs, "CustRefNo").first(), QStringLiteral("PO-I1"));
    EXPECT_EQ(columnTexts(rs, "SJNo").last(), QStringLiteral("SJ-I4"));
    // A receipt whose customer is not a customer of the location prints nothing.
    addCustomerReceipt(QStringLiteral("TC-2"), QStringLiteral("C9"), {QStringLiteral("I1")});
    // I1 does have a receivable invoice, so the unknown customer C9 is what empties the result.
    // The hand-over receipt differs: it keeps such a row with a null name.
    EXPECT_EQ(run([this] { rpt.OpenTTCust(); }, QStringLiteral("TC-2")).RecordCount(), 0);
}

// Runs the same expectations on the receivable and payable sides. V2 has no invoice in either
// table and must not print.
TEST_P(NotesPrint, ValidationRows)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable);
        const QString doc = payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR");
        const QString tipe = payable ? QStringLiteral("B") : QStringLiteral("S");
        addInvoice(doc, tipe, QStringLiteral("V1"));
        addInvoice(doc, tipe, QStringLiteral("V3"));
        const QString no = payable ? QStringLiteral("VH-1") : QStringLiteral("VP-1");
        addValidation(payable, no, QStringLiteral("C1"), {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")});
        // Held in a variable because it is run twice, for the known and for the missing partner.
        const std::function<void()> open = [this, payable] { payable ? rpt.OpenValidasi_AP() : rpt.OpenValidasi(); };
        db::Recordset& rs = run(open, no);
        EXPECT_EQ(columnTexts(rs, "InvoiceNo"), (QStringList{"V1", "V3"}));
        // Read by index because the column has no name. V1 gives -1000 + 0 and V3, the third line,
        // gives -3000 + 110 = -2890. Without the zero for a null PPN, the first sum would be null
        // in SQL.
        EXPECT_EQ(columnTexts(rs, 5), (QStringList{"-1000.00", "-2890.00"}));  // an empty VAT counts 0
        EXPECT_EQ(columnTexts(rs, "BP_name").first(), QStringLiteral("PT Pelanggan Setia"));
        // A partner missing from the register still prints its rows.
        const QString other = payable ? QStringLiteral("VH-2") : QStringLiteral("VP-2");
        addValidation(payable, other, QStringLiteral("GONE"), {QStringLiteral("V1")});
        db::Recordset& lost = run(open, other);
        EXPECT_EQ(columnTexts(lost, "BP_name"), QStringList{"<null>"});
        EXPECT_EQ(columnTexts(lost, "city"), QStringList{"<null>"});
    }
}

}  // namespace

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the tests above depend on this
// line.
ERP_DB_TEST_SUITE(NotesPrint);
