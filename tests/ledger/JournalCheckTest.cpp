// The month's journal check: the heading lines of each run, findings only where amounts differ (by as little
// as 0.01), debit and credit on the account added, the journal of the document's own location only, and a
// failing statement that stops the run.
#include "DbTest.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "ledger/JournalCheck.h"
#include "platform/db/Connection.h"

namespace {

const QStringList kReceivableHeadings{
    QStringLiteral("Check Penjualan : Begin "), QStringLiteral("Check Penjualan : Done "),
    QStringLiteral("Check AR : Check AR PPN "), QStringLiteral("Check AR : Check AR DPP&PPN  "),
    QStringLiteral("Check AR : Check AR DP "),  QStringLiteral("Check Jurnal : Balance "),
    QStringLiteral("Check AR : Done ")};
const QStringList kPayableHeadings{
    QStringLiteral("Check Pembelian : Begin "), QStringLiteral("Check Pembelian : Done "), QString(),
    QStringLiteral("Check AP : Begin "), QStringLiteral("Check AP : Check AP Detail Rate "),
    QStringLiteral("Check AP : Check AP DP Rate "), QStringLiteral("Check AP : Check AP & AP Detail "),
    QStringLiteral("Check AP : Check AP PPN & ADJ "), QStringLiteral("Check AP : Check AP DPP&PPN  "),
    QStringLiteral("Check AP : Check AP DP "), QStringLiteral("Check AP : Done "), QString(),
    QStringLiteral("Check Validasi Hutang : Begin "),
    QStringLiteral("Check Validasi Hutang : Checking Validasi NOL untuk USD "),
    QStringLiteral("Check Validasi Hutang : Checking Nilai DPP IDR "),
    QStringLiteral("Check Validasi Hutang : Checking Nilai PPN IDR "), QStringLiteral("Check Jurnal : Balance "),
    QStringLiteral("Check Validasi Hutang : Done ")};

class JournalCheck : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LinkAccounts::clear();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PIUTANG"))] = QStringLiteral("1200");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("2100");
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        LinkAccounts::clear();
        DbTest::TearDown();
    }
    void rows(std::initializer_list<const char*> sqls)
    {
        for (const char* sql : sqls)
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }
    QStringList run(bool payable, int month = 3, int year = 2024, ledger::JournalCheckResult* result = nullptr)
    {
        QStringList lines;
        ledger::JournalCheckSink sink;
        sink.addLine = [&](const QString& l) { lines << l; };
        const ledger::JournalCheckResult r = ledger::runJournalCheck(payable, month, year, sink);
        if (result)
            *result = r;
        else
            EXPECT_TRUE(r.ok) << r.error.toStdString() << "\n" << r.failedSql.toStdString();
        return lines;
    }
    // The finding lines only.
    static QStringList findings(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("Error")))
                out << l;
        // No check orders its rows; the lines of one check stay together.
        out.sort();
        return out;
    }
};

TEST_P(JournalCheck, AMonthWithoutDifferencesListsTheHeadingsOnly)
{
    // A document of the month with its journal equal and balanced, and differences (and a journal that does not
    // balance) in another month or at another location.
    rows({"INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Rate, JlhFaktur) VALUES"
          " ('GEN', 'K', 'S', 'S1', '2024-03-05', 1, 100), ('GEN', 'K', 'S', 'S9', '2024-04-05', 1, 100),"
          " ('GEN', 'L2', 'S', 'S1', '2024-03-05', 1, 70)",
          "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLTRANS) VALUES ('GEN', 'K', 'S1', '2024-03-05', 'INV_JUAL'),"
          " ('GEN', 'K', 'S9', '2024-04-05', 'INV_JUAL')",
          "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT) VALUES ('GEN', 'K', 'S1', '1200', 100, 0),"
          " ('GEN', 'K', 'S1', '4100', 0, 100), ('GEN', 'K', 'S9', '1200', 1, 0)"});
    struct Case {
        bool payable;
        int month, year;
        const QStringList* lines;
    };
    for (const Case& c : {Case{false, 3, 2024, &kReceivableHeadings}, Case{true, 3, 2024, &kPayableHeadings},
                          Case{false, 0, 2024, &kReceivableHeadings}, Case{false, 4, 0, &kReceivableHeadings}})
        EXPECT_EQ(run(c.payable, c.month, c.year).join(QLatin1Char('\n')).toStdString(),
                  c.lines->join(QLatin1Char('\n')).toStdString());
}

TEST_P(JournalCheck, ListsEachDifferenceOnceItsAmountsDiffer)
{
    rows({
        // sales: S1 debit 90 + credit 10 = 100 on the account (equal); S2 short by 0.01; L2's S2 line not counted;
        // S3 without any journal line on the account; a return R1 of the month differs too
        "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Rate, JlhFaktur) VALUES"
        " ('GEN', 'K', 'S', 'S1', '2024-03-05', 1, 100), ('GEN', 'K', 'S', 'S2', '2024-03-06', 2, 25),"
        " ('GEN', 'K', 'S', 'S3', '2024-03-07', 1, 10), ('GEN', 'K', 'R', 'R1', '2024-03-08', 1, 40)",
        "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLTRANS) VALUES ('GEN', 'K', 'S1', '2024-03-05', 'INV_JUAL'),"
        " ('GEN', 'K', 'S2', '2024-03-06', 'INV_JUAL'), ('GEN', 'L2', 'S2', '2024-03-06', 'INV_JUAL'),"
        " ('GEN', 'K', 'S3', '2024-03-07', 'INV_JUAL'), ('GEN', 'K', 'R1', '2024-03-08', 'INV_RETUR_JUAL'),"
        " ('GEN', 'K', 'AR1', '2024-03-09', 'INV_AR'), ('GEN', 'K', 'B1', '2024-03-09', 'INV_BELI'),"
        " ('GEN', 'K', 'B2', '2024-03-09', 'INV_RETUR_BELI')",
        "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT) VALUES"
        " ('GEN', 'K', 'S1', '1200', 90, 0), ('GEN', 'K', 'S1', '1200', 0, 10), ('GEN', 'K', 'S1', '4100', 0, 80),"
        " ('GEN', 'K', 'S2', '1200', 49.99, 0), ('GEN', 'L2', 'S2', '1200', 0.01, 0), ('GEN', 'K', 'S3', '4100', 0, 10),"
        " ('GEN', 'K', 'R1', '1200', 0, 39),"
        " ('GEN', 'K', 'AR1', '1200', 11, 0), ('GEN', 'K', 'AR1', '1200', 10, 0), ('GEN', 'K', 'AR1', '1200', 0, 5),"
        " ('GEN', 'K', 'B1', '2100', 0, 200), ('GEN', 'K', 'B2', '2100', 1, 0)",
        // a receivable invoice over goods: VAT 10 against each debit line (11 differs, 10 does not); its
        // down-payment deduction 6 against the credit line 5
        "INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, GLDate, IsARModul, TotalDPP_IDR, TotalPPN_IDR, DP_AR) VALUES"
        " ('GEN', 'K', 'S', 'AR1', '2024-03-09', '1', 100, 10, 6)",
        // a goods receipt equal to its journal, a purchase return that is never examined
        "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Rate, JlhFaktur) VALUES"
        " ('GEN', 'K', 'B', 'B1', '2024-03-09', 1, 200), ('GEN', 'K', 'R', 'B2', '2024-03-09', 1, 50)",
        // a validation with home-currency amounts and none in its own currency; a line paying an invoice of
        // amount 0, whose share cannot be computed
        "INSERT INTO Inv_AP (PTID, LOID, Tipe, NoFaktur, GLDate, JlhFaktur, PPN, Rate, GRNDPP_IDR, TotalPPN_IDR) VALUES"
        " ('GEN', 'K', 'B', 'AP0', '2024-01-09', 0, 0, 1, 0, 0)",
        "INSERT INTO Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate) VALUES ('GEN', 'K', 'VH1', '2024-03-20'),"
        " ('GEN', 'K', 'VH2', '2024-03-21')",
        "INSERT INTO Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN, TotalDPP_IDR, TotalPPN_IDR)"
        " VALUES ('GEN', 'K', 'VH1', 'X', 'B', 0, 0, 100, 0), ('GEN', 'K', 'VH2', 'AP0', 'B', 5, 1, 5, 1)",
    });
    auto amount = [](double v) { return clsSystem::Data2Str(v); };
    EXPECT_EQ(findings(run(false)).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Error AR DP : AR1 | ") + amount(6) + QStringLiteral(" | ") + amount(5),
                           QStringLiteral("Error AR PPN : AR1 | ") + amount(10) + QStringLiteral(" | ") + amount(11),
                           // every journal of the run's modules whose lines do not balance, S1's does
                           QStringLiteral("Error Jurnal Tidak Balance : AR1 | ") + amount(21) + QStringLiteral(" | ") + amount(5),
                           QStringLiteral("Error Jurnal Tidak Balance : R1 | ") + amount(0) + QStringLiteral(" | ") + amount(39),
                           QStringLiteral("Error Jurnal Tidak Balance : S2 | ") + amount(49.99) + QStringLiteral(" | ") + amount(0),
                           QStringLiteral("Error Jurnal Tidak Balance : S3 | ") + amount(0) + QStringLiteral(" | ") + amount(10),
                           QStringLiteral("Error Penjualan : R1 | ") + amount(40) + QStringLiteral(" | ") + amount(39),
                           QStringLiteral("Error Penjualan : S2 | ") + amount(50) + QStringLiteral(" | ") + amount(49.99)})
                  .join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(findings(run(true)).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Error Jurnal Tidak Balance : B1 | ") + amount(0) + QStringLiteral(" | ") + amount(200),
                           QStringLiteral("Error Jurnal Tidak Balance : B2 | ") + amount(1) + QStringLiteral(" | ") + amount(0),
                           QStringLiteral("Error Validasi Hutang NOL : VH1 | ") + amount(0) + QStringLiteral(" | ") + amount(100)})
                  .join(QLatin1Char('\n')).toStdString());
}

TEST_P(JournalCheck, AFailingStatementStopsTheRunAndNamesIt)
{
    struct Case {
        bool payable;
        int failAt;       // the statement that fails
        int linesBefore;  // heading lines written up to and including the failing check's
    };
    for (const Case& c : {Case{false, 1, 1}, Case{false, 3, 4}, Case{true, 2, 5}, Case{true, 10, 16}}) {
        SCOPED_TRACE(c.failAt);
        cnn().failStatement(c.failAt);
        ledger::JournalCheckResult r;
        const QStringList lines = run(c.payable, 3, 2024, &r);
        cnn().failStatement(0);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.failedSql, sSQL);
        EXPECT_TRUE(r.failedSql.startsWith(QLatin1String("SELECT"))) << r.failedSql.toStdString();
        const QStringList& all = c.payable ? kPayableHeadings : kReceivableHeadings;
        EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), all.mid(0, c.linesBefore).join(QLatin1Char('\n')).toStdString());
    }
}

ERP_DB_TEST_SUITE(JournalCheck);

}  // namespace
