#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <algorithm>

namespace reporttest {

std::unique_ptr<db::Recordset> makeRecordset(const Columns& columns, const std::vector<QVariantList>& rows)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->reset(nullptr, QString());
    for (const auto& c : columns)
        rs->addColumn(c.first, c.second);
    for (const QVariantList& r : rows)
        rs->appendRow(r);
    rs->finishLoad();
    return rs;
}

QString reportsDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/" ERP_REPORTS_DIR); }

std::unique_ptr<report::Report> reportFromText(const QString& text, const QString& name)
{
    QString error;
    auto tpl = report::ReportTemplate::parse(text, &error);
    EXPECT_TRUE(tpl) << error.toStdString();
    if (!tpl)
        return nullptr;
    return std::make_unique<report::Report>(tpl, name + QStringLiteral(".rpt"));
}

std::unique_ptr<report::Report> reportFromFile(const QString& path)
{
    QString error;
    auto tpl = report::ReportTemplate::load(path, &error);
    EXPECT_TRUE(tpl) << error.toStdString();
    if (!tpl)
        return nullptr;
    return std::make_unique<report::Report>(tpl, path);
}

QStringList pdfPages(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfPath.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool isShipped(const report::Report& report)
{
    return QFileInfo(report.path()).absolutePath() == QDir(reportsDir()).absolutePath();
}

QStringList renderPages(const report::Report& report)
{
    QString error;
    auto doc = report::ReportDocument::build(report, &error);
    if (!doc) {
        ADD_FAILURE() << "layout failed: " << error.toStdString();
        return {};
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    if (!doc->writePdf(path, &error)) {
        ADD_FAILURE() << "PDF failed: " << error.toStdString();
        return {};
    }
    const QStringList pages = pdfPages(path);
    EXPECT_EQ(pages.size(), doc->pageCount());
    // A shipped template is read as its reader would, whichever test prints it: every amount formatted, no
    // date of year 0, every name and number its rows hold or the print passes on the page, every total the sum
    // of the figures above it.
    if (isShipped(report)) {
        // No text is drawn over another.
        for (const QString& fault : overprints(path))
            ADD_FAILURE() << report.name().toStdString() << ": " << fault.toStdString();
        const QStringList ownTexts = dataTexts(report);
        for (const QString& page : pages)
            for (const QString& fault : unreadable(lines(page).join(QLatin1Char('\n')), ownTexts))
                ADD_FAILURE() << report.name().toStdString() << ": " << fault.toStdString() << "\n" << page.toStdString();
        // Every page after the first names the document; a total after a page break is read against the
        // figures of every page above it (the pages' lines as one text).
        for (const QString& fault : unnamedPages(report, pages) + emptyLabels(report))
            ADD_FAILURE() << report.name().toStdString() << ": " << fault.toStdString();
        const QString all = pages.join(QLatin1Char('\n'));
        // The totals are read on the lines as laid out: a wide gap parts a figure's label from a text beside it.
        QStringList allLines;
        for (const QString& page : pages)
            for (const QString& l : page.split(QLatin1Char('\n')))
                if (!l.trimmed().isEmpty())
                    allLines << l;
        for (const QString& fault : missingFields(report, all) + missingParameters(report, all) + runTogether(report, all)
                                        + wrongTotals(allLines.join(QLatin1Char('\n'))))
            ADD_FAILURE() << report.name().toStdString() << ": " << fault.toStdString() << "\n" << all.toStdString();
    }
    return pages;
}

QStringList lines(const QString& pageText)
{
    QStringList out;
    for (const QString& l : pageText.split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

std::vector<Word> pdfWords(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed";
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText()});
    }
    return words;
}

QStringList overprints(const std::vector<Word>& words)
{
    QStringList faults;
    // Sorted by page and left edge, each word is compared with those that start before it ends.
    std::vector<const Word*> order;
    for (const Word& w : words)
        order.push_back(&w);
    std::sort(order.begin(), order.end(), [](const Word* a, const Word* b) {
        return a->page != b->page ? a->page < b->page : a->xMin < b->xMin;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Word& a = *order[i];
        for (size_t j = i + 1; j < order.size() && order[j]->page == a.page && order[j]->xMin < a.xMax; ++j) {
            const Word& b = *order[j];
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            // A sliver is the letters' boxes touching (a line's box takes in its accents and descenders), not
            // one text printed over another: a point across, a quarter of the lower text's height down.
            const double height = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
            if (across > 1.0 && down > 0.25 * height)
                faults << QStringLiteral("\"%1\" is drawn over \"%2\" on page %3").arg(b.text, a.text).arg(a.page + 1);
        }
    }
    return faults;
}

QStringList overprints(const QString& pdfPath) { return overprints(pdfWords(pdfPath)); }

namespace {

// A column or parameter that holds a name or a number the reader looks for: the partner's, salesman's,
// product's or company's name (also as the tax invoice names seller and buyer, the signer and the partner of a
// note), the document, order, invoice, payment, service, delivery, return or tax number and tax identity.
bool isNameOrNumber(const QString& name)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\w*name|nama\\w*|pt|staff|customer|supplier|penjual|pembeli|nofaktur|order_?no|payno|invoiceno|"
                       "serviceno|pino|pono|sjno|taxno|nopajak|noretur|nokmk|tagihanno|\\w*npwp\\w*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

QString withoutBlanks(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s;
}

}  // namespace

QStringList dataTexts(const report::Report& report)
{
    QStringList texts;
    if (const db::Recordset* rows = report.dataSource(); rows && rows->isOpen())
        for (int col = 0; col < rows->fieldCount(); ++col)
            if (rows->fieldType(col) == db::FieldType::Text)
                for (int r = 0; r < std::min(rows->RecordCount(), 200); ++r)
                    texts << rows->valueAt(r, col).toString();
    for (const report::Parameter& p : report.reportTemplate().parameters)
        texts << report.parameter(p.name);
    return texts;
}

namespace {

// A field that holds the document's own number: a label before it is never printed alone.
bool isDocumentNumber(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(nofaktur|order_?no|pino|pono|sjno|invoiceno|noretur|payno|serviceno)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

// A field that names the document or its partner: what a reader looks for on every page of it.
bool isDocumentOrPartner(const QString& name)
{
    static const QRegularExpression re(
        QStringLiteral("^(nofaktur|order_?no|pino|pono|sjno|invoiceno|noretur|payno|serviceno|cust_?name|customer|supplier|"
                       "vendor_?name|bp_name)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

}  // namespace

QStringList unnamedPages(const report::Report& report, const QStringList& pages)
{
    QStringList faults;
    const db::Recordset* rows = report.dataSource();
    if (pages.size() < 2 || !rows || !rows->isOpen() || rows->RecordCount() == 0)
        return faults;
    const report::Section& main = report.reportTemplate().main;
    QStringList values;
    for (const report::Band& band : main.bands) {
        if (band.kind != report::BandKind::ReportHeader || !band.visible.isAlways())
            continue;
        for (const report::Element& e : band.elements) {
            if (e.kind != report::Element::Kind::Text || !e.visible.isAlways())
                continue;
            for (const report::TextPart& part : e.text.parts) {
                if (part.kind != report::TextPart::Kind::Field || !part.format.isEmpty() || part.slot < 0)
                    continue;
                const QString name = main.fieldNames.value(part.slot);
                const int col = rows->fieldIndex(name);
                if (col < 0 || !isDocumentOrPartner(name))
                    continue;
                const QString value = rows->valueAt(0, col).toString().simplified();
                if (!value.isEmpty() && !values.contains(value))
                    values << value;
            }
        }
    }
    for (int i = 1; i < pages.size(); ++i)
        for (const QString& value : std::as_const(values))
            if (!withoutBlanks(pages[i]).contains(withoutBlanks(value), Qt::CaseInsensitive))
                faults << QStringLiteral("page %1 of %2 does not name \"%3\"").arg(i + 1).arg(pages.size()).arg(value);
    return faults;
}

QStringList emptyLabels(const report::Report& report)
{
    QStringList faults;
    const db::Recordset* rows = report.dataSource();
    const bool hasRows = rows && rows->isOpen() && rows->RecordCount() > 0;
    const report::Section& main = report.reportTemplate().main;
    for (const report::Band& band : main.bands) {
        const bool header = band.kind == report::BandKind::ReportHeader || band.kind == report::BandKind::PageHeader;
        if ((!header && band.kind != report::BandKind::ReportFooter) || !band.visible.isAlways())
            continue;
        for (const report::Element& e : band.elements) {
            if (e.kind != report::Element::Kind::Text || !e.visible.isAlways())
                continue;
            QString label;
            bool named = false, empty = true;
            for (const report::TextPart& part : e.text.parts) {
                if (part.kind == report::TextPart::Kind::Literal) {
                    label += part.text;
                    continue;
                }
                QString value;
                if (part.kind == report::TextPart::Kind::Field && part.format.isEmpty() && part.slot >= 0 && hasRows
                    && isDocumentNumber(main.fieldNames.value(part.slot))) {
                    const int col = rows->fieldIndex(main.fieldNames.value(part.slot));
                    if (col < 0)
                        continue;
                    value = rows->valueAt(header ? 0 : rows->RecordCount() - 1, col).toString();
                } else {
                    named = false;
                    empty = false;
                    break;
                }
                named = true;
                empty = empty && value.trimmed().isEmpty();
            }
            // A label of words (not a frame of blanks or brackets) that nothing follows.
            if (named && empty && label.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                faults << QStringLiteral("\"%1\" is printed with nothing after it").arg(label.simplified());
            // A field of the rows in brackets that comes out empty: "Jumlah ({Currency_Id})".
            const auto& parts = e.text.parts;
            for (size_t i = 1; i + 1 < parts.size(); ++i) {
                const report::TextPart& part = parts[i];
                if (parts[i - 1].kind != report::TextPart::Kind::Literal || parts[i + 1].kind != report::TextPart::Kind::Literal
                    || !parts[i - 1].text.trimmed().endsWith(QLatin1Char('(')) || !parts[i + 1].text.trimmed().startsWith(QLatin1Char(')')))
                    continue;
                QString value;
                if (part.kind == report::TextPart::Kind::Field && part.slot >= 0 && hasRows) {
                    const int col = rows->fieldIndex(main.fieldNames.value(part.slot));
                    if (col < 0)
                        continue;
                    value = rows->valueAt(header ? 0 : rows->RecordCount() - 1, col).toString();
                } else {
                    continue;
                }
                if (value.trimmed().isEmpty())
                    faults << QStringLiteral("an empty value printed in its brackets: \"%1\"")
                                  .arg((parts[i - 1].text + QLatin1Char('{') + main.fieldNames.value(part.slot) + QLatin1Char('}')
                                        + parts[i + 1].text)
                                           .simplified());
            }
        }
    }
    return faults;
}

QStringList missingFields(const report::Report& report, const QString& printedText)
{
    QStringList faults;
    const db::Recordset* rows = report.dataSource();
    if (!rows || !rows->isOpen() || rows->RecordCount() == 0)
        return faults;
    // Blanks do not count: a long name may wrap or pdftotext may space it out.
    const QString printed = withoutBlanks(printedText);
    const report::Section& main = report.reportTemplate().main;
    const int last = rows->RecordCount() - 1;
    QSet<QString> reported;
    for (const report::Band& band : main.bands) {
        if (!band.visible.isAlways() || band.kind == report::BandKind::PageFooter)
            continue;
        int from = 0, to = 0;  // the rows whose values the band shows
        switch (band.kind) {
        case report::BandKind::Detail:
            to = std::min(last, 49);
            break;
        case report::BandKind::GroupFooter:
        case report::BandKind::ReportFooter:
            from = to = last;
            break;
        default:
            break;
        }
        for (const report::Element& e : band.elements) {
            if (e.kind != report::Element::Kind::Text || !e.visible.isAlways())
                continue;
            for (const report::TextPart& part : e.text.parts) {
                if (part.kind != report::TextPart::Kind::Field || part.slot < 0)
                    continue;
                // A date the rows hold, printed in a numeric format: its text must be on the page.
                if (const int col = rows->fieldIndex(main.fieldNames.value(part.slot));
                    col >= 0 && (rows->fieldType(col) == db::FieldType::Date || rows->fieldType(col) == db::FieldType::DateTime)
                    && part.format.contains(QLatin1String("yy")) && !part.format.contains(QLatin1String("MMM"))) {
                    for (int r = from; r <= to; ++r) {
                        const QDate date = rows->valueAt(r, col).toDate();
                        if (!date.isValid() || date.year() < 1900)
                            continue;
                        const QString text = date.toString(part.format);
                        const QString fault = QStringLiteral("{%1} holds %2 but the page does not show it")
                                                  .arg(main.fieldNames.value(part.slot), text);
                        if (!printed.contains(withoutBlanks(text)) && !reported.contains(fault)) {
                            reported.insert(fault);
                            faults << fault;
                        }
                    }
                    continue;
                }
                if (!part.format.isEmpty())
                    continue;
                const QString name = main.fieldNames.value(part.slot);
                const int col = rows->fieldIndex(name);
                if (col < 0 || !isNameOrNumber(name) || rows->fieldType(col) != db::FieldType::Text)
                    continue;
                for (int r = from; r <= to; ++r) {
                    const QString value = withoutBlanks(rows->valueAt(r, col).toString());
                    if (value.isEmpty() || printed.contains(value, Qt::CaseInsensitive))
                        continue;
                    const QString fault = QStringLiteral("{%1} holds \"%2\" but the page does not show it")
                                              .arg(name, rows->valueAt(r, col).toString());
                    if (!reported.contains(fault)) {
                        reported.insert(fault);
                        faults << fault;
                    }
                }
            }
        }
    }
    return faults;
}

QStringList runTogether(const report::Report& report, const QString& printedText)
{
    QStringList faults;
    const db::Recordset* rows = report.dataSource();
    if (!rows || !rows->isOpen() || rows->RecordCount() == 0)
        return faults;
    const report::Section& main = report.reportTemplate().main;
    QSet<int> columns;  // the text columns a detail text prints plainly
    for (const report::Band& band : main.bands) {
        if (band.kind != report::BandKind::Detail || !band.visible.isAlways())
            continue;
        for (const report::Element& e : band.elements) {
            if (e.kind != report::Element::Kind::Text || !e.visible.isAlways())
                continue;
            for (const report::TextPart& part : e.text.parts)
                if (part.kind == report::TextPart::Kind::Field && part.format.isEmpty() && part.slot >= 0) {
                    const int col = rows->fieldIndex(main.fieldNames.value(part.slot));
                    if (col >= 0 && rows->fieldType(col) == db::FieldType::Text)
                        columns << col;
                }
        }
    }
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber(); };
    QSet<QString> reported;
    for (int col : std::as_const(columns))
        for (int r = 0; r < std::min(rows->RecordCount(), 50); ++r) {
            const QString value = rows->valueAt(r, col).toString().simplified();
            // A value of one line with a letter in it (a code, a unit, a name), found on the page but nowhere on
            // its own: what stands beside it touches it.
            if (value.size() < 2 || value.contains(QLatin1Char('\n')) || !value.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                continue;
            bool found = false, alone = false;
            for (int at = printedText.indexOf(value); at >= 0 && !alone; at = printedText.indexOf(value, at + 1)) {
                found = true;
                const int end = at + int(value.size());
                alone = (at == 0 || !isWordChar(printedText[at - 1])) && (end >= printedText.size() || !isWordChar(printedText[end]));
            }
            const QString fault = QStringLiteral("\"%1\" is printed against what stands beside it").arg(value);
            if (found && !alone && !reported.contains(fault)) {
                reported.insert(fault);
                faults << fault;
            }
        }
    return faults;
}

QStringList missingParameters(const report::Report& report, const QString& printedText)
{
    QStringList faults;
    const db::Recordset* rows = report.dataSource();
    const bool hasRows = rows && rows->isOpen() && rows->RecordCount() > 0;
    const QString printed = withoutBlanks(printedText);
    QSet<QString> reported;
    for (const report::Band& band : report.reportTemplate().main.bands) {
        // Detail and group bands print only with rows.
        const bool perRow = band.kind == report::BandKind::Detail || band.kind == report::BandKind::GroupHeader
                            || band.kind == report::BandKind::GroupFooter;
        if (!band.visible.isAlways() || (perRow && !hasRows))
            continue;
        for (const report::Element& e : band.elements) {
            if (e.kind != report::Element::Kind::Text || !e.visible.isAlways())
                continue;
            for (const report::TextPart& part : e.text.parts) {
                if (part.kind != report::TextPart::Kind::Param || !part.format.isEmpty() || !isNameOrNumber(part.text))
                    continue;
                // A value of several lines (the company's name with its address) is looked for line by line: the
                // text read back may put what stands beside it between its lines.
                const QString value = report.parameter(part.text);
                bool shown = true;
                for (const QString& line : value.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
                    const QString bare = withoutBlanks(line);
                    if (!bare.isEmpty() && !printed.contains(bare, Qt::CaseInsensitive))
                        shown = false;
                }
                if (shown || reported.contains(part.text.toUpper()))
                    continue;
                reported.insert(part.text.toUpper());
                faults << QStringLiteral("{?%1} is \"%2\" but the page does not show it").arg(part.text, value);
            }
        }
    }
    return faults;
}

QStringList wrongTotals(const QString& pageText)
{
    static const QRegularExpression amount(QStringLiteral("(?<![\\w.,/%])(-|\\()?(\\d{1,3}(?:,\\d{3})*\\.\\d{2})\\)?(?![\\w.,/%])"));
    static const QRegularExpression totalLabel(
        QStringLiteral("(?:^|[^\\w])(?:(?:sub\\s*total|grand\\s*total|total|jumlah)(?:\\s+(?:tagihan|faktur|bayar|harga\\s+jual|"
                       "setelah\\s+uang\\s+muka))?|dasar\\s+pengenaan\\s+pajak|harga\\s+jual\\s*/\\s*penggantian[^\\d]*)\\s*(?:\\([A-Z]{0,3}\\))?\\s*:?\\s*(?:Rp\\.?|IDR|USD)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deduction(QStringLiteral("\\b(?:potongan|diskon|discount|disc|uang\\s+muka|panjar|retur|dikurangi)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression billedPart(QStringLiteral("^\\s*uang\\s+muka\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deductedPart(QStringLiteral("\\b(?:dikurangi|potongan|setelah)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notCollected(QStringLiteral("\\btidak\\s+dipungut\\b|\\bdibebaskan\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rateLine(QStringLiteral("\\b(?:kurs|rate)\\b"), QRegularExpression::CaseInsensitiveOption);
    // The VAT worked out of the tax base ("PPN = 11% x Dasar Pengenaan Pajak") is a figure, not the base.
    static const QRegularExpression vatLine(QStringLiteral("\\b(?:ppn|ppnbm|x)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qtyLabel(QStringLiteral("\\b(?:qty|quantity|kuantitas)\\b"), QRegularExpression::CaseInsensitiveOption);
    // Amounts in cents, so that sums compare exactly.
    const auto cents = [](const QRegularExpressionMatch& m) {
        const qint64 v = qRound64(QString(m.captured(2)).remove(QLatin1Char(',')).toDouble() * 100);
        return m.captured(1).isEmpty() ? v : -v;
    };
    const auto shown = [](qint64 c) { return QString::number(double(c) / 100, 'f', 2); };
    static const QRegularExpression wideGap(QStringLiteral("\\s{3,}"));
    static const QRegularExpression vatWord(QStringLiteral("\\b(?:ppn|ppnbm|vat)\\b"), QRegularExpression::CaseInsensitiveOption);
    // The words that label a figure: those of its own column (after the last wide gap of the line as laid out)
    // and, where that column names the VAT, from that name on. A text that the layout puts on the same line
    // (a remark "Retur barang rusak" left of "PPN 11 %") is no label of the figure.
    const auto ownLabel = [](const QString& raw) {
        QRegularExpressionMatch figure;
        for (auto it = amount.globalMatch(raw); it.hasNext();)
            figure = it.next();
        QString before = raw.left(figure.hasMatch() ? figure.capturedStart(0) : raw.size());
        while (!before.isEmpty() && before.back().isSpace())
            before.chop(1);
        // Its own column, with the columns before it up to the first that holds a word ("Potongan   (5 %)").
        const QStringList columns = before.split(wideGap);
        QString own;
        for (int i = int(columns.size()) - 1; i >= 0; --i) {
            own = (columns[i] + QLatin1Char(' ') + own).simplified();
            if (columns[i].contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                break;
        }
        int at = -1;
        for (auto it = vatWord.globalMatch(own); it.hasNext();)
            at = int(it.next().capturedStart(0));
        return at > 0 ? own.mid(at) : own;
    };
    QStringList faults;
    qint64 sinceTotal = 0, allFigures = 0, lastTotal = 0;
    bool figures = false, hadTotal = false, anyFigure = false;
    for (const QString& raw : pageText.split(QLatin1Char('\n'))) {
        const QString line = raw.simplified();
        QRegularExpressionMatch last;
        int count = 0;
        for (auto it = amount.globalMatch(line); it.hasNext(); ++count)
            last = it.next();
        if (!count || last.capturedEnd(0) != line.size())
            continue;
        const QString label = line.left(last.capturedStart(0));
        qint64 value = cents(last);
        // An exchange rate starts the figures over in the other currency.
        if (rateLine.match(label).hasMatch()) {
            sinceTotal = allFigures = lastTotal = 0;
            figures = hadTotal = false;
            continue;
        }
        // The tax invoice's sum of the lines is marked "*)" (strike what does not apply).
        const bool total = totalLabel.match(label).hasMatch() || label.trimmed().endsWith(QLatin1String("*)"));
        if (count == 1 && total && !vatLine.match(label).hasMatch()) {
            // A page without a single amount above 0 (no goods, only deductions) states its totals: there is
            // nothing to add up.
            if (anyFigure && (figures || hadTotal)) {
                const qint64 sums[] = {sinceTotal, lastTotal + sinceTotal, allFigures};
                if (std::find(std::begin(sums), std::end(sums), value) == std::end(sums))
                    faults << QStringLiteral("\"%1\" is not the sum of the figures above it (%2, or with the total above %3)")
                                  .arg(line, shown(sinceTotal), shown(lastTotal + sinceTotal));
            }
            hadTotal = true;
            lastTotal = value;
            sinceTotal = 0;
            figures = false;
            continue;
        }
        // A quantity is no figure of the amounts, nor is a VAT that is not collected.
        if (qtyLabel.match(label).hasMatch() || notCollected.match(label).hasMatch())
            continue;
        // A goods line (its running number first) is no deduction, whatever its name says; nor is the down
        // payment a down-payment invoice bills of the order's total printed just above it ("Uang muka order ..."
        // as the first figure after that total, not "dikurangi"/"potongan").
        const bool billedDownPayment = value > 0 && hadTotal && !figures && billedPart.match(label).hasMatch()
                                       && !deductedPart.match(label).hasMatch();
        if (value > 0 && (label.isEmpty() || !label.front().isDigit()) && deduction.match(ownLabel(raw)).hasMatch() && !billedDownPayment)
            value = -value;
        sinceTotal += value;
        allFigures += value;
        figures = true;
        anyFigure = anyFigure || value > 0;
    }
    return faults;
}

QStringList unreadable(const QString& pageText, const QStringList& dataTexts)
{
    QStringList faults;
    // The digit runs of the data's own words (a postal code in an address, a house number): printed as the data
    // holds them, not amounts. Only texts with a letter count, so that an amount passed as plain number text is
    // still read as one.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    QSet<QString> ownDigits;
    for (const QString& t : dataTexts)
        if (t.contains(letter))
            for (auto it = digits.globalMatch(t); it.hasNext();)
                ownDigits.insert(it.next().captured(0));
    // A run of digits that stands alone: not inside a code, serial, phone or billing number (joined to letters,
    // dots, hyphens or slashes), nor a grouped amount ("18,500,000.00"), nor a tax number of 15 digits or more
    // as the tax office's files write it.
    static const QRegularExpression raw(QStringLiteral("(?<![\\w.,/\\-])\\d{5,14}(?:\\.\\d+)?(?![\\w.,/\\-])"));
    for (auto it = raw.globalMatch(pageText); it.hasNext();) {
        const QString run = it.next().captured(0);
        if (!ownDigits.contains(run))
            faults << QStringLiteral("an amount without its format: ") + run;
    }
    // Two figures printed against each other: an amount with its two decimals run into the next figure
    // ("1,125,000.0010.00%"), or a percent run into the amount after it ("10.00%1,125,000.00").
    static const QRegularExpression amountIntoFigure(
        QStringLiteral("(?<![\\w.,/\\-])\\d{1,3}(?:,\\d{3})+\\.\\d{2}\\d+(?:\\.\\d{1,2})?%?(?![\\w.,\\-])"));
    for (auto it = amountIntoFigure.globalMatch(pageText); it.hasNext();)
        faults << QStringLiteral("two figures run together: ") + it.next().captured(0);
    static const QRegularExpression percentIntoFigure(QStringLiteral("\\d%\\d[\\d,.]*"));
    for (auto it = percentIntoFigure.globalMatch(pageText); it.hasNext();)
        faults << QStringLiteral("two figures run together: ") + it.next().captured(0);
    // A VAT line that states its rate but no amount ("PPN 11 %").
    static const QRegularExpression rateWithoutAmount(
        QStringLiteral("^(?:PPN|VAT)\\s*\\(?\\s*\\d+(?:[.,]\\d+)?\\s*%\\s*\\)?\\s*:?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    for (auto it = rateWithoutAmount.globalMatch(pageText); it.hasNext();)
        faults << QStringLiteral("a VAT rate without its amount: ") + it.next().captured(0).trimmed();
    static const QRegularExpression zeroDate(QStringLiteral("(?<![\\w.,])00\\s+0(?![\\w.,%])"));
    if (zeroDate.match(pageText).hasMatch())
        faults << QStringLiteral("a date never set printed as \"00 0\"");
    // Brackets around nothing: a remark or name that was empty, printed in its frame.
    static const QRegularExpression emptyFrame(QStringLiteral("\\[\\s*\\]"));
    for (auto it = emptyFrame.globalMatch(pageText); it.hasNext();)
        faults << QStringLiteral("an empty value printed in its brackets: ") + it.next().captured(0);
    // A quantity run into its unit ("4PCS"): two columns printed against each other.
    static const QRegularExpression numberIntoUnit(QStringLiteral("(?<![\\w.,/\\-])\\d[\\d,]*(?:\\.\\d+)?[A-Z]{2,}\\b"));
    for (auto it = numberIntoUnit.globalMatch(pageText); it.hasNext();)
        faults << QStringLiteral("a number run into the word beside it: ") + it.next().captured(0);
    return faults;
}

}  // namespace reporttest
