/*
 * Runs the purchase report of clsBeli against seeded documents and checks the rows, their signs
 * and their printed form. SetUp stores the month anew for each test; a test sets the R_ filters on
 * a clsBeli, and rows() fixes the period to March 2026, opens the report data and flattens it to
 * strings. The record set stays reachable through DataSource(0) afterwards, so a test reads
 * further columns or hands it to the templates only once rows() has filled it.
 */
#include "BeliFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "JobRender.h"
#include "platform/report/Report.h"

// The purchase report rows over a small month: receipt PB1 (two lines in two warehouses, one charge, VAT 11),
// return RB1 (one line), an unposted receipt, and a receipt of another month.
class BeliReport : public BeliTest {
protected:
    void SetUp() override
    {
        BeliTest::SetUp();
        // PB1 and RB1 lie on the first and the last day of the period, so their rows show that
        // both ends are included.
        doc("B", "PB1", QDate(2026, 3, 1), 1);
        line("B", "PB1", "A", "G1", 2, 100);
        line("B", "PB1", "B", "G2", 1, 50);
        // A charge has an account instead of a product and a warehouse; in the report rows 6100
        // stands in the column where a line shows its product.
        exec("insert into Inv_Pembelian_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Description, Qty, Harga, Amount) "
             "values (?, ?, 'B', 'PB1', '6100', 'Kirim', 1, 30, 30)",
             {sPTID, sLOID});
        doc("R", "RB1", QDate(2026, 3, 31), 1);
        line("R", "RB1", "A", "G1", 1, 100);
        doc("B", "PB2", QDate(2026, 3, 5), 0);  // unposted
        line("B", "PB2", "A", "G1", 9, 9);
        doc("B", "PB3", QDate(2026, 4, 1), 1);  // after the period
        line("B", "PB3", "A", "G1", 9, 9);
    }
    // Each header gets a discount of 5 and a PPN of 11. The discount enters none of the expected
    // amounts: PB1's first line stays 2 x 100 = 200.
    void doc(const char* tipe, const char* no, const QDate& d, int posted)
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhDisc, PPN, "
             "Posted, IsAPModul) values (?, ?, ?, ?, ?, 'SUP1', 'IDR', 1, 5, 11, ?, '0')",
             {sPTID, sLOID, QString::fromLatin1(tipe), QString::fromLatin1(no), d, posted});
    }
    // No amount is passed, so the expected ones follow from Qty times Harga.
    void line(const char* tipe, const char* no, const char* stock, const char* wh, double qty, double price)
    {
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, Harga) values (?, ?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, QString::fromLatin1(tipe), QString::fromLatin1(no), QString::fromLatin1(stock),
              QString::fromLatin1(wh), qty, price});
    }
    // The rows as "no/col6/amount/ppn" in the record set's order.
    QStringList rows(clsBeli& b)
    {
        // The period is overwritten on each call; the other filters must be set before it.
        b.R_Date1 = QDate(2026, 3, 1);
        b.R_Date2 = QDate(2026, 3, 31);
        b.OpenReportData();
        db::Recordset* rs = b.DataSource(0);
        // A failed open is recorded with the system's error text without ending the helper. The
        // loop's own isOpen() test then leaves the list empty.
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        // Fields are read by position, counted from 0, so a column added to the query before one
        // of these shifts what is compared.
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(rs->value(1).toString(), rs->value(5).toString())
                       .arg(rs->value(9).toDouble())
                       .arg(rs->value(11).toDouble());
        return out;
    }
};
ERP_DB_TEST_SUITE(BeliReport);

TEST_P(BeliReport, FiltersSignsAndChargesFollowTheChosenReport)
{
    struct Case {
        const char* name;
        QString tipe, print, product, gudang;
        QStringList expected;
    };
    // The order within each list counts: a document's lines come before its charges. PB2 and PB3
    // hold 9 x 9, so an amount of 81 would mean that the posted or the period filter let them
    // through.
    const Case cases[] = {
        {"purchases and returns: return lines negated, charges never", "", "3", "", "",
         {"PB1/A/200/11", "PB1/B/50/11", "PB1/6100/30/11", "RB1/A/-100/-11"}},
        {"returns alone keep their sign", "R", "2", "", "", {"RB1/A/100/11"}},
        {"charges alone: VAT 0", "B", "4", "", "", {"PB1/6100/30/0"}},
        {"a product leaves every charge out", "B", "1", "B", "", {"PB1/B/50/11"}},
        {"a warehouse limits the lines, not the charges", "B", "1", "", "G2", {"PB1/B/50/11", "PB1/6100/30/11"}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps the filters of one case out of the next.
        clsBeli b;
        b.R_Tipe = c.tipe;
        b.R_Print = c.print;
        b.R_Product = c.product;
        b.R_Gudang = c.gudang;
        EXPECT_EQ(rows(b), c.expected) << c.name;
    }
    clsBeli charges;
    charges.R_Tipe = QStringLiteral("B");
    charges.R_Print = QStringLiteral("4");
    // Called only to open the data. The charges-only form must still keep the account at position
    // 5, where rows() reads it.
    rows(charges);
    EXPECT_EQ(charges.DataSource(0)->fieldName(5).toLower(), QStringLiteral("accid"));
    EXPECT_EQ(charges.DataSource(0)->fieldCount(), 25);
}

TEST_P(BeliReport, ABillingInvoiceRepeatsTheRowsAndMoneyNeedsThePostRight)
{
    // Two invoices bill the same return, so its single line comes back twice. They differ in PPN:
    // AP1 reports its rate of 15000, while AP2, with PPN 0, reports 0 instead of its 16000.
    exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, PPN, TaxRate) values (?, ?, 'A', 'AP1', 11, 15000)", {sPTID, sLOID});
    exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, PPN, TaxRate) values (?, ?, 'A', 'AP2', 0, 16000)", {sPTID, sLOID});
    for (const char* ap : {"AP1", "AP2"})
        exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, ?, 'A', 'RB1', 'R')",
             {sPTID, sLOID, QString::fromLatin1(ap)});
    clsBeli b;
    b.R_Tipe = QStringLiteral("R");
    b.R_Print = QStringLiteral("2");
    EXPECT_EQ(rows(b), (QStringList{"RB1/A/100/11", "RB1/A/100/11"}));
    db::Recordset* rs = b.DataSource(0);
    QStringList taxRates;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        taxRates << rs->value(20).toString() + QLatin1Char('@') + QString::number(rs->value(19).toDouble());
    // The two rows belong to the same line, so the test does not rely on which invoice comes
    // first.
    taxRates.sort();
    EXPECT_EQ(taxRates, (QStringList{"AP1@15000", "AP2@0"}));

    // Without the post right on INV_AP the rows still come, but with amount and VAT at 0. The
    // group is switched last, because the checks above need the real amounts.
    exec("delete from setotorisasi where OTORTIPE='LIMITED'");
    exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) values ('LIMITED', 'INV_AP', 1, 1, 1, 1, 1, 0)");
    sUserGroup = QStringLiteral("LIMITED");
    clsBeli noRight;
    noRight.R_Tipe = QStringLiteral("B");
    noRight.R_Print = QStringLiteral("1");
    EXPECT_EQ(rows(noRight), (QStringList{"PB1/A/0/0", "PB1/B/0/0", "PB1/6100/0/0"}));
}

// The rows print on both purchase-list templates, sorted as the window sorts them: each document under its own
// number (not the payable invoice that bills it, which the rows also carry), with its supplier, lines and
// charge, the return negated, and the sums of the groups and of the list.
TEST_P(BeliReport, TheRowsPrintOnThePurchaseListTemplates)
{
    // PB1 is billed once, so the rows stay at four; AP9 is there to be found if a template prints
    // the invoice's number.
    exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, PPN, TaxRate) values (?, ?, 'A', 'AP9', 11, 1)", {sPTID, sLOID});
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AP9', 'A', 'PB1', 'B')",
         {sPTID, sLOID});
    struct Case {
        const char* templateName;
        const char* sort;
        QStringList shown;
    };
    // The sums follow from the seeded rows: PB1 has 2 + 1 + 1 = 4 pieces and 200 + 50 + 30 = 280.
    // The return adds its quantity but takes off its amount, giving 5 and 280 - 100 = 180 for the
    // list.
    const Case cases[] = {
        {"Pembelian_Tgl", "TglFaktur, NoFaktur, seqno",
         {"Tanggal 01-03-2026", "PB1 Pemasok Satu", "Produk A G1 2 IDR 200.00", "Kirim 1 IDR 30.00", "Jumlah PB1: 3 baris 4 280.00",
          "RB1 31-03-2026 Pemasok Satu A Produk A G1 1 IDR -100.00", "Total: 4 baris 5 180.00"}},
        {"Pembelian_Supp", "Vendor_Id, NoFaktur, seqno",
         {"Pemasok Satu [SUP1]", "PB1 01-03-2026", "Produk B G2 1 IDR 50.00", "Jumlah PB1: 3 baris 4 280.00",
          "RB1 31-03-2026 Pemasok Satu A Produk A G1 1 IDR -100.00", "Total: 4 baris 5 180.00"}},
    };
    clsBeli b;
    b.R_Print = QStringLiteral("3");
    ASSERT_EQ(rows(b).size(), 4);
    db::Recordset* rs = b.DataSource(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        // Both templates print the same record set, so it is sorted again before each one to bring
        // the rows of a group together.
        rs->setSort(QLatin1String(c.sort));
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(c.templateName)
                                            + QStringLiteral(".rpt"));
        ASSERT_TRUE(r);
        r->setParameter(QStringLiteral("PT"), QStringLiteral("PT Contoh Dagang"));
        r->setDataSource(rs);
        const QString text = testsupport::pagesText(reporttest::renderPages(*r));
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("AP9"))) << text.toStdString();
    }
}
