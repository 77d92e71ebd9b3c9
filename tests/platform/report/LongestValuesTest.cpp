// Every shipped layout printed with the longest values its fields and parameters take: no text is drawn over
// another (the page reader's overprint check on the PDF's word boxes). The values come from the template itself
// and the schema: a field printed with a number format or summed is an amount, one with a date format a date, any
// other a text as wide as the schema's widest column of that name; a parameter printed as an amount is one.
#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace reporttest;

namespace {

// The widest text column of each name in the schema (lower case), MEMO columns as -1.
const QHash<QString, int>& schemaWidths()
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+(VARCHAR\\((\\d+)\\)|MEMO)"),
                                               QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        for (const QFileInfo& f : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/" ERP_SCHEMA_DIR)).entryInfoList({QStringLiteral("*.sql")})) {
            QFile file(f.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString sql = QString::fromUtf8(file.readAll());
            for (auto it = column.globalMatch(sql); it.hasNext();) {
                const auto m = it.next();
                const QString name = m.captured(1).toLower();
                const int width = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
                if (width < 0 || w.value(name, 0) >= 0)
                    w[name] = width < 0 ? -1 : std::max(width, w.value(name, 0));
            }
        }
        return w;
    }();
    return widths;
}

enum class Kind { Text, Number, Date };

// What a template does with each field slot of a section: summed or formatted as a number, formatted as a date.
std::vector<Kind> slotKinds(const report::Section& s)
{
    std::vector<Kind> kinds(size_t(s.fieldNames.size()), Kind::Text);
    const auto look = [&](const report::TextExpr& e) {
        for (const report::TextPart& p : e.parts) {
            if (p.slot < 0 || size_t(p.slot) >= kinds.size())
                continue;
            const bool numeric = p.kind == report::TextPart::Kind::Aggregate
                                 || p.format.contains(QLatin1Char('0')) || p.format.contains(QLatin1Char('#'));
            if (numeric)
                kinds[size_t(p.slot)] = Kind::Number;
            else if (p.format.contains(QLatin1String("yy")) || p.format.contains(QLatin1String("dd")))
                kinds[size_t(p.slot)] = Kind::Date;
        }
    };
    for (const report::Band& b : s.bands)
        for (const report::Element& e : b.elements)
            look(e.text);
    return kinds;
}

// A text of `width` letters: a code in capitals and digits up to 25, words beyond.
QString longText(int width)
{
    static const QString code = QStringLiteral("KMWB-0123456789-ABCDEFGHJKLMNPQRSTUVWXYZ");
    static const QString words = QStringLiteral("Pompa Air Celup Otomatis Stainless Kapasitas Besar Untuk Gedung Bertingkat ");
    if (width <= 25)
        return code.left(width);
    QString t;
    while (t.size() < width)
        t += words;
    return t.left(width).trimmed();
}

QVariant longestValue(const QString& name, Kind kind)
{
    const QString n = name.toLower();
    switch (kind) {
    case Kind::Number:
        if (n.contains(QLatin1String("qty")))
            return 99999.75;
        if (n.contains(QLatin1String("pct")) || n.contains(QLatin1String("persen")))
            return 99.99;
        return 999999999.99;
    case Kind::Date:
        return QDate(2026, 9, 28);
    case Kind::Text:
        break;
    }
    const int width = schemaWidths().value(n, 30);
    if (width < 0) {
        // A remark or an address: three lines as typed.
        return longText(60) + QLatin1Char('\n') + longText(60) + QLatin1Char('\n') + longText(40);
    }
    return longText(std::min(width, 250));
}

// Three rows of the longest values for the fields a section reads ("#n" at its column).
std::unique_ptr<db::Recordset> longestRows(const report::Section& s)
{
    const std::vector<Kind> kinds = slotKinds(s);
    int positions = 0;
    for (int col : s.fieldColumns)
        positions = std::max(positions, col + 1);
    std::vector<std::pair<QString, Kind>> columns(size_t(positions), {QString(), Kind::Text});
    std::vector<bool> taken(size_t(positions), false);
    for (size_t i = 0; i < size_t(s.fieldNames.size()); ++i)
        if (s.fieldColumns[i] >= 0) {
            columns[size_t(s.fieldColumns[i])].second = kinds[i];
            taken[size_t(s.fieldColumns[i])] = true;
        }
    // Named fields take the columns no "#n" reads, then follow.
    size_t free = 0;
    for (size_t i = 0; i < size_t(s.fieldNames.size()); ++i) {
        if (s.fieldColumns[i] >= 0)
            continue;
        while (free < taken.size() && taken[free])
            ++free;
        if (free == columns.size()) {
            columns.push_back({});
            taken.push_back(false);
        }
        columns[free] = {s.fieldNames[int(i)], kinds[i]};
        taken[free] = true;
    }
    Columns cols;
    QVariantList row;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString name = columns[i].first.isEmpty() ? QStringLiteral("Kolom%1").arg(i + 1) : columns[i].first;
        const Kind kind = columns[i].second;
        cols.emplace_back(name, kind == Kind::Number ? db::FieldType::Number : kind == Kind::Date ? db::FieldType::Date : db::FieldType::Text);
        row << longestValue(name, kind);
    }
    return makeRecordset(cols, {row, row, row});
}

// Each parameter's longest value: an amount where a text prints it as one, the words of an amount, an address of
// three lines, a remark, the default of a switch ("1", "0"), else a name.
QString longestParameter(const report::ReportTemplate& t, const report::Parameter& p)
{
    bool amount = false;
    const auto look = [&](const report::TextExpr& e) {
        for (const report::TextPart& part : e.parts)
            if (part.kind == report::TextPart::Kind::Param && part.text.compare(p.name, Qt::CaseInsensitive) == 0
                && (part.format.contains(QLatin1Char('0')) || part.format.contains(QLatin1Char('#'))))
                amount = true;
    };
    const auto sections = [&](const report::Section& s) {
        for (const report::Band& b : s.bands)
            for (const report::Element& e : b.elements)
                look(e.text);
    };
    sections(t.main);
    for (const report::Section& s : t.subreports)
        sections(s);
    const QString n = p.name.toLower();
    if (amount)
        return QStringLiteral("9999999999.99");
    bool numericDefault = false;
    p.defaultValue.toDouble(&numericDefault);
    if (numericDefault)
        return n.contains(QLatin1String("ppn")) ? QStringLiteral("12") : p.defaultValue;
    if (n.contains(QLatin1String("terbilang")))
        return QStringLiteral("Sembilan Milyar Sembilan Ratus Sembilan puluh Sembilan Juta Sembilan Ratus Sembilan puluh Sembilan "
                              "Ribu Sembilan Ratus Sembilan puluh Sembilan Rupiah Sembilan puluh Sembilan Sen");
    if (n.contains(QLatin1String("alamat")) || n.contains(QLatin1String("address")))
        return longText(60) + QLatin1Char('\n') + longText(60) + QLatin1Char('\n') + longText(40);
    if (n.contains(QLatin1String("keterangan")) || n.contains(QLatin1String("remark")) || n.contains(QLatin1String("rekening")))
        return longText(60) + QLatin1Char('\n') + longText(60);
    return longText(n == QLatin1String("pt") || n.contains(QLatin1String("nama")) ? 100 : 30);
}

// The overprints of a report laid out on `pdf`.
QStringList printedOverprints(const report::Report& r)
{
    QString error;
    auto doc = report::ReportDocument::build(r, &error);
    if (!doc) {
        ADD_FAILURE() << r.name().toStdString() << ": layout failed: " << error.toStdString();
        return {};
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    if (!doc->writePdf(pdf, &error)) {
        ADD_FAILURE() << r.name().toStdString() << ": PDF failed: " << error.toStdString();
        return {};
    }
    return overprints(pdf);
}

std::unique_ptr<report::Report> withLongestValues(std::unique_ptr<report::Report> r,
                                                  std::vector<std::unique_ptr<db::Recordset>>& rows)
{
    const report::ReportTemplate& t = r->reportTemplate();
    rows.push_back(longestRows(t.main));
    r->setDataSource(rows.back().get());
    for (const report::Section& s : t.subreports) {
        rows.push_back(longestRows(s));
        r->setSubreportDataSource(s.name, rows.back().get());
    }
    for (const report::Parameter& p : t.parameters)
        r->setParameter(p.name, longestParameter(t, p));
    return r;
}

}  // namespace

TEST(EveryLayout, PrintsItsLongestValuesWithoutTextOverText)
{
    const QFileInfoList templates = QDir(reportsDir()).entryInfoList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_GT(templates.size(), 100);
    int faulty = 0;
    for (const QFileInfo& f : templates) {
        SCOPED_TRACE(f.fileName().toStdString());
        std::vector<std::unique_ptr<db::Recordset>> rows;
        auto r = reportFromFile(f.absoluteFilePath());
        ASSERT_TRUE(r);
        r = withLongestValues(std::move(r), rows);
        const QStringList faults = printedOverprints(*r);
        if (!faults.isEmpty())
            ++faulty;
        EXPECT_EQ(faults, QStringList{}) << f.fileName().toStdString() << "\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(faulty, 0);
}

// The reader finds the discount text of the 2025 invoice drawn over the price on the page printed when its
// column was too narrow for it (data/Faktur_2025_narrow_disc.pdf: a 12 mm column at 6.5 pt, the price
// 2,750,001.00 beside it), and nothing drawn over anything on the shipped layout with that line.
TEST(EveryLayout, TheOverprintCheckFindsTheDiscountOverThePrice)
{
    const QStringList old =
        overprints(QCoreApplication::applicationDirPath() + QStringLiteral("/" ERP_TEST_DATA_DIR "/Faktur_2025_narrow_disc.pdf"));
    EXPECT_EQ(old, QStringList{QStringLiteral("\"7.5%+2.5%\" is drawn over \"2,750,001.00\" on page 1")});

    auto layout = reportFromFile(reportsDir() + QStringLiteral("/Faktur_2025.rpt"));
    ASSERT_TRUE(layout);
    Columns columns = {{"NoFaktur", db::FieldType::Text}, {"TglFaktur", db::FieldType::Date}, {"cust_name", db::FieldType::Text},
                       {"Address", db::FieldType::Text},  {"City", db::FieldType::Text},      {"SalesName", db::FieldType::Text},
                       {"StockId", db::FieldType::Text},  {"StockName", db::FieldType::Text}, {"Qty", db::FieldType::Number},
                       {"Unit", db::FieldType::Text},     {"Harga", db::FieldType::Number},   {"Amount", db::FieldType::Number},
                       {"Currency_Id", db::FieldType::Text}};
    QVariantList row = {"FK-0001", QDate(2026, 3, 10), "PT Pelanggan Setia", "Jl. Sudirman 2", "Jakarta", "Budi", "P1",
                        "Pompa Air", 1.0, "PCS", 2750001.0, 2475000.9, "IDR"};
    while (columns.size() < 21) {
        columns.push_back({QStringLiteral("X%1").arg(columns.size() + 1), db::FieldType::Text});
        row << QString();
    }
    row[20] = QStringLiteral("7.5%+2.5%");
    auto rs = makeRecordset(columns, {row});
    layout->setDataSource(rs.get());
    EXPECT_EQ(printedOverprints(*layout), QStringList{});
}
