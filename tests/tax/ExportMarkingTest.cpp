#include "DbTest.h"

#include "core/Globals.h"
#include "tax/TaxExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinters.h"

// The output-tax runs mark what they wrote only when everything is written: a failure at any statement leaves
// every invoice as it was and no file in the folder; a run that goes through marks exactly its invoices.
class ExportMarking : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Three taxed free invoices in March, one without VAT.
        for (int i = 1; i <= 4; ++i) {
            const QString no = QStringLiteral("INV-%1").arg(i);
            const double ppn = i == 4 ? 0 : 11;
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, JlhFaktur, "
                                                     "PCTPPN, PPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR, IsARModul, Keterangan, ISDO) "
                                                     "values (?, ?, 'S', ?, ?, 'C1', 100, 11, ?, 0, 100, ?, ?, 'Jasa', 0)"),
                                      {sPTID, sLOID, no, QDate(2026, 3, i), ppn, ppn, i == 2 ? QStringLiteral("3") : QStringLiteral("1")}));
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate) values (?, ?, ?, ?, 'S', ?)"),
                                      {sPTID, sLOID, QStringLiteral("T%1").arg(i), QStringLiteral("010.000-26.0000000%1").arg(i), QDate(2026, 3, i)}));
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe) values (?, ?, ?, ?, 'S')"),
                                      {sPTID, sLOID, QStringLiteral("T%1").arg(i), no}));
        }
    }
    tax::ExportOutcome run(tax::ExportKind kind, const QString& folder)
    {
        tax::ExportRequest r;
        r.folder = folder;
        r.from = QDate(2026, 3, 1);
        r.to = QDate(2026, 3, 31);
        r.now = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        return tax::runExport(kind, r);
    }
    QStringList marks() { return tableContents({QStringLiteral("Inv_AR")}); }
    int marked() { return cnn().scalar(QStringLiteral("select count(*) from Inv_AR where ISDO=1")).toInt(); }
};
ERP_DB_TEST_SUITE(ExportMarking);

TEST_P(ExportMarking, AFailureAtAnyStatementMarksNothingAndLeavesNoFile)
{
    for (const tax::ExportKind kind : {tax::ExportKind::OutputTax, tax::ExportKind::OutputTax2025}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_AR set ISDO=0")));
        const QStringList before = marks();
        int n = 1;
        for (;; ++n) {
            QTemporaryDir dir;
            cnn().failStatement(n);
            const tax::ExportOutcome out = run(kind, dir.path());
            cnn().failStatement(0);
            if (out.ok) {
                EXPECT_EQ(out.files.size(), kind == tax::ExportKind::OutputTax ? 1 : 2);
                break;
            }
            EXPECT_TRUE(out.error.contains(QLatin1Char('/'))) << out.error.toStdString();
            ASSERT_EQ(marks(), before) << "failing statement " << n;
            ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "failing statement " << n;
            ASSERT_LT(n, 100);
        }
        // The marks are one statement per invoice after the selections.
        EXPECT_GT(n, 3);
        EXPECT_EQ(marked(), 3);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select ISDO from Inv_AR where NoFaktur='INV-4'")).toInt(), 0);
    }
}

TEST_P(ExportMarking, ARerunWritesTheMarkedInvoicesAgain)
{
    QTemporaryDir first, second;
    const tax::ExportOutcome a = run(tax::ExportKind::OutputTax, first.path());
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.invoices, (QStringList{"INV-1", "INV-2", "INV-3"}));
    const tax::ExportOutcome b = run(tax::ExportKind::OutputTax, second.path());
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.invoices, a.invoices);
    QFile f1(a.files[0]), f2(b.files[0]);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(f1.readAll(), f2.readAll());
    EXPECT_EQ(marked(), 3);
}

TEST_P(ExportMarking, AFolderThatCannotBeWrittenIsReportedAndMarksNothing)
{
    const tax::ExportOutcome out = run(tax::ExportKind::OutputTax, QStringLiteral("/nonexistent-folder/for/sure"));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(QStringLiteral("/nonexistent-folder/for/sure/FK-"))) << out.error.toStdString();
    EXPECT_EQ(marked(), 0);
}
