// The quantity total at the foot of the goods documents: quantities add up only in one unit, so a document of
// pieces and metres prints no total, and one of a single unit prints the total with its unit.
#include "ReportTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

#include "QStringPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

// The columns a template reads: every field named in a text or a sum, and as many more as its highest
// column number, each typed by its name.
std::unique_ptr<db::Recordset> rowsFor(const QString& templateText, const QStringList& units)
{
    using T = db::FieldType;
    QStringList names;
    // Matches a field with or without a format part, such as {Qty} or {Qty|...}, and captures the
    // bare name.
    static const QRegularExpression field(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)[|}]"));
    // Picks up fields that occur only as the argument of a function, as in @sum(Qty); the function
    // name must be in lower case.
    static const QRegularExpression inSum(QStringLiteral("@[a-z]+\\(([A-Za-z_][A-Za-z0-9_]*)\\)"));
    static const QRegularExpression numbered(QStringLiteral("\\{#([0-9]+)"));
    for (const auto* re : {&field, &inSum})
        for (auto it = re->globalMatch(templateText); it.hasNext();) {
            const QString name = it.next().captured(1);
            // Spellings that differ only in case share one column, and the first one found gives
            // the name.
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    int columns = int(names.size());
    // The highest number is used as a column count. With 20 names and a highest reference of
    // {#31}, the loop below adds Kolom21 to Kolom31.
    for (auto it = numbered.globalMatch(templateText); it.hasNext();)
        columns = std::max(columns, it.next().captured(1).toInt());
    while (names.size() < columns)
        names << QStringLiteral("Kolom%1").arg(names.size() + 1);

    // The type follows from the name alone, in any case: four known names are numbers, a name
    // starting with tgl or ending in date is a date, and everything else is text, the filler
    // columns included.
    const auto typeOf = [](const QString& n) {
        const QString l = n.toLower();
        if (l == QLatin1String("qty") || l == QLatin1String("qty_ter") || l == QLatin1String("harga") || l == QLatin1String("amount"))
            return T::Number;
        if (l.startsWith(QLatin1String("tgl")) || l.endsWith(QLatin1String("date")))
            return T::Date;
        return T::Text;
    };
    auto rs = std::make_unique<db::Recordset>();
    for (const QString& n : names)
        rs->addColumn(n, typeOf(n));
    // These lists and the two arrays below hold two entries each, so a case may name at most two
    // units.
    const QStringList codes = {QStringLiteral("P1"), QStringLiteral("K2")};
    const QStringList products = {QStringLiteral("Pompa Air"), QStringLiteral("Kabel Listrik")};
    const double qty[] = {5, 50};
    const double price[] = {250000, 12000};
    for (int line = 0; line < units.size(); ++line) {
        QVariantList values;
        for (const QString& n : names) {
            const QString l = n.toLower();
            switch (typeOf(n)) {
            case T::Number:
                // The amount is worked out to fit the line: 5 * 250000 = 1250000 for the first and
                // 50 * 12000 = 600000 for the second.
                values << (l == QLatin1String("harga") ? price[line] : l == QLatin1String("amount") ? qty[line] * price[line] : qty[line]);
                break;
            case T::Date:
                values << QDate(2026, 3, 10);
                break;
            default:
                values << (l == QLatin1String("unit")        ? units[line]
                           : l == QLatin1String("stockid")   ? codes[line]
                           : l == QLatin1String("stockname") ? products[line]
                                                             : QStringLiteral("Isi %1").arg(n));
            }
        }
        rs->appendRow(values);
    }
    rs->finishLoad();
    return rs;
}

// Each template is rendered once per case with rows built from its own text, so a template may
// gain columns without a change here. The rendered text is then searched for the total.
TEST(QuantityTotal, OnlyLinesOfOneUnitAreAddedUpAndTheTotalNamesTheUnit)
{
    const char* const templates[] = {"OrderJual", "OrderJual2", "Surat_Jalan", "Surat_Jalan2", "CabutDO",
                                     "Mutasi",    "Mutasi_Full", "OrderBeliReq"};
    struct Case {
        QStringList units;
        const char* total;  // nullptr: no total printed
    } const cases[] = {
        {{QStringLiteral("PCS"), QStringLiteral("PCS")}, "Total Qty 55 PCS"},
        {{QStringLiteral("PCS"), QStringLiteral("MTR")}, nullptr},
        {{QStringLiteral("MTR")}, "Total Qty 5 MTR"},
    };
    for (const char* name : templates) {
        const QString path = reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".rpt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.units.join(QLatin1Char(',')).toStdString());
            // Declared before the report, which receives only a bare pointer to it, so that the
            // rows are destroyed after the report.
            auto rs = rowsFor(text, c.units);
            auto r = reporttest::reportFromFile(path);
            ASSERT_TRUE(r);
            r->setDataSource(rs.get());
            // Lines of all pages are joined, so the total is found on whichever page it lands, and
            // its absence is proved for the whole document.
            QStringList all;
            for (const QString& page : reporttest::renderPages(*r))
                all += reporttest::lines(page);
            const QString page = all.join(QLatin1Char('\n'));
            if (c.total)
                EXPECT_TRUE(page.contains(QLatin1String(c.total))) << page.toStdString();
            else
                EXPECT_FALSE(page.contains(QStringLiteral("Total Qty"))) << page.toStdString();
        }
    }
}

}  // namespace
