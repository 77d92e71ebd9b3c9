// The payable ageing rows on both backends: the three modes, the cut-off of payments, VAT-free invoices and
// debit notes, and what is never listed.
#include "APFixture.h"

namespace {

class APAgeing : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        // Paid in full by a validation posted on the cut-off day.
        addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 2), .posted = true});
        addValidation("VH-1", "AP-1", 1000, 110, "B", QDate(2026, 3, 31));
        // VAT not owed: 1,000 paid settles it.
        addInvoice({.no = "AP-2", .gl = QDate(2026, 3, 3), .posted = true, .freePpn = true});
        addValidation("VH-2", "AP-2", 1000, 0, "B", QDate(2026, 3, 20));
        // Paid a day after the cut-off: open at it.
        addInvoice({.no = "AP-3", .gl = QDate(2026, 3, 4), .posted = true});
        addValidation("VH-3", "AP-3", 1000, 110, "B", QDate(2026, 4, 1));
        // A debit note without payments, and an open invoice of an earlier year.
        addInvoice({.no = "DN-1", .gl = QDate(2026, 3, 5), .dpp = 500, .ppn = 0, .posted = true, .tipe = "R"});
        addInvoice({.no = "AP-0", .gl = QDate(2024, 7, 1), .posted = true});
        // Never listed: unposted, another currency, a supplier without partner row, unposted validation only.
        addInvoice({.no = "AP-8", .gl = QDate(2026, 3, 6)});
        addInvoice({.no = "AP-9", .gl = QDate(2026, 3, 6), .posted = true, .cur = "USD"});
        exec("insert into Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name) values (?, ?, 'V9', 'Tanpa Mitra')", {sPTID, sLOID});
        addInvoice({.no = "AP-7", .gl = QDate(2026, 3, 6), .posted = true, .vendor = "V9"});
    }
    // "number:amount:paid" of each row, in order.
    QStringList rows(const QString& mode)
    {
        clsAP ap;
        ap.R_Tipe = mode;
        ap.R_Date1 = mode == QLatin1String("2") ? QDate(2026, 3, 31) : QDate(2026, 3, 1);
        ap.R_Date2 = QDate(2026, 3, 31);
        ap.R_Supplier = QStringLiteral("0");
        ap.R_Supplier2 = QStringLiteral("zzzzzzzzzz");
        ap.R_Currency = QStringLiteral("IDR");
        ap.OpenReportData();
        db::Recordset* rs = ap.DataSource(0);
        EXPECT_TRUE(rs->isOpen());
        QStringList out;
        if (!rs->isOpen())
            return out;
        EXPECT_EQ(rs->fieldCount(), 11);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->value(0).toString()).arg(rs->value(7).toDouble()).arg(rs->value(8).toDouble());
        return out;
    }
};
ERP_DB_TEST_SUITE(APAgeing);

TEST_P(APAgeing, TheThreeModesTakeTheirDocumentsWithWhatWasPaidByTheCutOff)
{
    struct Case {
        const char* mode;
        QStringList expected;
    } const cases[] = {
        {"1", {"AP-1:1110:1110", "AP-2:1000:1000"}},
        {"2", {"AP-0:1110:0", "AP-3:1110:0", "DN-1:-500:0"}},
        {"3", {"AP-1:1110:1110", "AP-2:1000:1000", "AP-3:1110:0", "DN-1:-500:0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(QString::fromLatin1(c.mode)), c.expected) << "mode " << c.mode;
}

TEST_P(APAgeing, TheColumnsKeepTheirOrder)
{
    clsAP ap;
    ap.R_Tipe = QStringLiteral("3");
    ap.R_Date1 = QDate(2026, 3, 1);
    ap.R_Date2 = QDate(2026, 3, 31);
    ap.R_Supplier = QStringLiteral("V1");
    ap.R_Supplier2 = QStringLiteral("V1");
    ap.R_Currency = QStringLiteral("IDR");
    ap.OpenReportData();
    db::Recordset* rs = ap.DataSource(0);
    ASSERT_EQ(rs->fieldCount(), 11);
    const char* names[] = {"NoFaktur", "TglFaktur", "vendor_id", "vendor_name", "currency_id", "duedate", "today"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rs->fieldName(i).toLower(), QString::fromLatin1(names[i]).toLower()) << i;
    EXPECT_EQ(rs->fieldName(8).toLower(), QStringLiteral("amount"));
    EXPECT_EQ(rs->fieldName(10).toLower(), QStringLiteral("invoiceno"));
    rs->MoveFirst();
    EXPECT_EQ(rs->value(1).toDate(), QDate(2026, 3, 2)) << "the ledger date";
    EXPECT_EQ(rs->value(3).toString(), QStringLiteral("PT Pemasok"));
    EXPECT_EQ(rs->value(9).toString(), QString());
    EXPECT_EQ(rs->value(10).toString(), QStringLiteral("INV-S"));
}

}  // namespace

// An empty supplier bound leaves that side of the range open: a code sorting after "zzzzzzzzzz" is listed; a
// bound given still limits its side.
TEST_P(APAgeing, AnEmptySupplierBoundLeavesItsSideOpen)
{
    addSupplier(QStringLiteral("zzzzzzzzzzz9"), QStringLiteral("Pemasok Terakhir"));
    addInvoice({.no = "AP-Z", .gl = QDate(2026, 3, 7), .posted = true, .vendor = "zzzzzzzzzzz9"});
    struct Case {
        const char *from, *to;
        bool listed;
    } const cases[] = {{"", "", true}, {"0", "zzzzzzzzzz", false}, {"", "V1", false}, {"zzzzzzzzzzz", "", true}};
    for (const Case& c : cases) {
        clsAP ap;
        ap.R_Tipe = QStringLiteral("3");
        ap.R_Date1 = QDate(2026, 3, 1);
        ap.R_Date2 = QDate(2026, 3, 31);
        ap.R_Supplier = QLatin1String(c.from);
        ap.R_Supplier2 = QLatin1String(c.to);
        ap.R_Currency = QStringLiteral("IDR");
        ap.OpenReportData();
        db::Recordset* rs = ap.DataSource(0);
        ASSERT_TRUE(rs->isOpen());
        bool found = false;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            found = found || rs->value(0).toString() == QLatin1String("AP-Z");
        EXPECT_EQ(found, c.listed) << "'" << c.from << "'..'" << c.to << "'";
    }
}
