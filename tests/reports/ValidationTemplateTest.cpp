// The four validation templates laid out from a record set of the columns their queries give (the payable
// window waits for its query, so the rows are built here): title lines, groups, rows and sums on the page.
#include "ReportTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

#include "QStringPrinters.h"

#include <gtest/gtest.h>

namespace {

// Two validations of invoice F1 and one of F2, as both sides' report rows.
std::unique_ptr<db::Recordset> validationRows(bool payable)
{
    using T = db::FieldType;
    auto rs = std::make_unique<db::Recordset>();
    // The payable flag changes only the names of the first two columns; the other nine are shared,
    // so the values appended below fit both sides by position.
    const QList<std::pair<const char*, T>> cols = {
        {payable ? "vendor_id" : "cust_id", T::Text}, {payable ? "vendor_name" : "cust_name", T::Text}, {"NoFaktur", T::Text},
        {"TglFaktur", T::Date}, {"duedate", T::Date}, {"total_faktur", T::Number}, {"Payno", T::Text}, {"PayDate", T::Date},
        {"amount", T::Number}, {"Nota", T::Text}, {"TGL", T::Date}};
    for (const auto& [name, type] : cols)
        rs->addColumn(QLatin1String(name), type);
    const QDate d(2026, 3, 2);
    // total_faktur repeats on each validation of an invoice while amount is split: F1's 1,110.00
    // comes as 600 and 510. Grouped by invoice the amounts give 1,110.00 and 220.00; grouped by
    // validation V1 has 600.00 and V2 has 510 + 220 = 730.00. Both ways end at 1,330.00, where a
    // sum over total_faktur would give 2,440.00.
    rs->appendRow({"P1", "Mitra Satu", "F1", d, d.addDays(30), 1110.0, "V1", d.addDays(3), 600.0, "KT-1", d.addDays(4)});
    // V2 covers this row and the next, so its group crosses two customers. Nota and TGL are null
    // on both, so the templates also meet rows without a note.
    rs->appendRow({"P1", "Mitra Satu", "F1", d, d.addDays(30), 1110.0, "V2", d.addDays(5), 510.0, QVariant(), QVariant()});
    rs->appendRow({"P2", "Mitra Dua", "F2", d, d.addDays(30), 220.0, "V2", d.addDays(5), 220.0, QVariant(), QVariant()});
    rs->finishLoad();
    return rs;
}

TEST(ValidationTemplates, ShowTitlesGroupsAndSums)
{
    struct Row {
        const char* templ;
        bool payable;
        QStringList shown;
    } const rows[] = {
        {"AP_Validasi_TglFak", true, {"Mitra Satu [P1]", "nilai 1,110.00", "Jumlah F1: 2 baris", "1,110.00", "KT-1 06-03-2026"}},
        {"AR_Validasi_TglFak", false, {"Mitra Dua [P2]", "Jumlah F2: 1 baris", "220.00", "Total: 3 baris", "1,330.00"}},
        {"AP_Validasi_TglVal", true, {"Validasi V1 05-03-2026", "Jumlah V2: 2 baris", "730.00"}},
        {"AR_Validasi_TglVal", false, {"Validasi V2 07-03-2026", "Jumlah V1: 1 baris", "600.00", "1,330.00"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templ);
        // Built before the report and owned here: the report gets a bare pointer, and locals are
        // destroyed in reverse order, so the rows outlive it.
        auto rs = validationRows(row.payable);
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(row.templ) + QStringLiteral(".rpt"));
        ASSERT_TRUE(r);
        for (const auto& [n, v] : {std::pair{"TITLE1", "PT Contoh Dagang"}, {"TITLE2", "Laporan Validasi Dari 01/03/2026 s/d 31/03/2026"},
                                   {"TITLE3", "Currency : IDR"}})
            EXPECT_TRUE(r->setParameter(QLatin1String(n), QLatin1String(v))) << n;
        r->setDataSource(rs.get());
        QStringList pages;
        // Matching goes by lines, as an expected text such as "KT-1 06-03-2026" joins two columns,
        // Nota and TGL (2 March plus 4 days).
        for (const QString& page : reporttest::renderPages(*r))
            pages << reporttest::lines(page).join(QLatin1Char('\n'));
        const QString text = pages.join(QLatin1Char('\n'));
        for (const QString& s : row.shown + QStringList{"PT Contoh Dagang", "Laporan Validasi Dari 01/03/2026 s/d 31/03/2026", "Currency : IDR"})
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
    }
}

}  // namespace
