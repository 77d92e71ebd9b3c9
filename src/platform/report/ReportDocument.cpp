/*
 * Lays a report out into pages of placed bands and paints them on a painter, a PDF file or a
 * printer. build() binds fields to columns, makes run 0 from the report's own rows and starts
 * layout(); flow() then places the bands of a run, and each subreport met on the way flows as a
 * run of its own. A placed band keeps its row position and place, not its texts. These are worked
 * out again while painting, when page totals and the page count are known, so the record sets must
 * stay open and unchanged until then.
 */
#include "platform/report/ReportDocument.h"

#include "platform/db/Recordset.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {

// The slack in height comparisons: without it, rounding in the summed heights could push a band
// that fits exactly to the next page.
constexpr double kEpsilon = 0.5;  // in layout units (1/100 mm)

// The bands of one section sorted by kind (each list in file order).
struct SectionBands {
    std::vector<const Band*> reportHeaders, pageHeaders, details, pageFooters, reportFooters;
    std::vector<std::vector<const Band*>> groupHeaders, groupFooters;

    // The lists point into the section's own bands, so the template must outlive them; Impl::tpl
    // keeps it alive.
    explicit SectionBands(const Section& s)
    {
        // Each level gets a list, even an empty one, so that flow() can index by level without a
        // check.
        groupHeaders.resize(s.groups.size());
        groupFooters.resize(s.groups.size());
        for (const Band& b : s.bands) {
            switch (b.kind) {
            case BandKind::ReportHeader: reportHeaders.push_back(&b); break;
            case BandKind::PageHeader: pageHeaders.push_back(&b); break;
            case BandKind::GroupHeader: groupHeaders[size_t(b.group)].push_back(&b); break;
            case BandKind::Detail: details.push_back(&b); break;
            case BandKind::GroupFooter: groupFooters[size_t(b.group)].push_back(&b); break;
            case BandKind::PageFooter: pageFooters.push_back(&b); break;
            case BandKind::ReportFooter: reportFooters.push_back(&b); break;
            }
        }
    }
};

// A value reduced to the text that decides equality of group keys and subreport links: codes compare
// without regard to case and surrounding blanks, as the database compares them.
QString keyText(const QVariant& v) { return DisplayFormat::raw(v).trimmed().toCaseFolded(); }

// One pass of a section over a set of rows: the report's own rows, or the rows of a subreport that belong
// to one row of the report.
struct DataRun {
    const Section* section = nullptr;
    const SectionBands* bands = nullptr;
    const db::Recordset* rs = nullptr;
    const std::vector<int>* columns = nullptr;  // per field slot
    // A position is an index into this list, not a row of rs: with rows 4, 7, 9, position 1 reads
    // row 7. Groups, sums and placed bands all count in positions.
    std::vector<int> rows;                       // view rows of rs
    // The start is included, the end is not: keys A, A, B give the starts 0, 0, 2 and the ends 2,
    // 2, 3.
    std::vector<std::vector<int>> groupStart, groupEnd;  // per level, per position: the group's range
    // Filled on first use from const methods, and never refreshed: rows must not change once a
    // total has been asked for.
    mutable std::unordered_map<int, std::vector<double>> sums;   // per slot: prefix sums
    mutable std::unordered_map<int, std::vector<int>> counts;    // per slot: prefix counts of non-nulls

    int size() const { return int(rows.size()); }

    QVariant value(int slot, int pos) const
    {
        // Bands without a row have position -1 and get a null value, which shows as empty text.
        if (!rs || pos < 0 || pos >= size() || slot < 0)
            return QVariant();
        return rs->valueAt(rows[size_t(pos)], (*columns)[size_t(slot)]);
    }
    db::FieldType type(int slot) const
    {
        return rs && slot >= 0 ? rs->fieldType((*columns)[size_t(slot)]) : db::FieldType::Text;
    }

    // Finds the groups in one pass over the rows, which must be filled first and already lie in
    // group order: equal keys apart from each other make separate groups. An end is known only
    // when the next group starts, so it is written back to all rows of the group at that moment.
    void computeGroups()
    {
        const size_t levels = section->groups.size();
        groupStart.assign(levels, std::vector<int>(rows.size()));
        groupEnd.assign(levels, std::vector<int>(rows.size()));
        std::vector<int> startOf(levels, 0);
        std::vector<QString> previous(levels);
        for (int i = 0; i < size(); ++i) {
            bool changed = i == 0;
            for (size_t l = 0; l < levels; ++l) {
                const QString key = keyText(value(section->groups[l].slot, i));
                if (changed || key != previous[l]) {
                    changed = true;  // an outer group change closes every inner group too
                    if (i > 0)
                        for (int j = startOf[l]; j < i; ++j)
                            groupEnd[l][size_t(j)] = i;
                    startOf[l] = i;
                }
                previous[l] = key;
                groupStart[l][size_t(i)] = startOf[l];
            }
        }
        // The last group of each level has no successor to close it, so it ends with the rows.
        for (size_t l = 0; l < levels; ++l)
            for (int j = startOf[l]; j < size(); ++j)
                groupEnd[l][size_t(j)] = size();
    }

    const std::vector<double>& prefixSums(int slot) const
    {
        auto it = sums.find(slot);
        if (it != sums.end())
            return it->second;
        // Entry i holds the total of the first i rows, so any range b to e is s[e] - s[b] without
        // another scan. The values 10, null, 5 give the sums 0, 10, 10, 15 and the counts 0, 1, 1,
        // 2.
        std::vector<double> s(rows.size() + 1, 0.0);
        std::vector<int> c(rows.size() + 1, 0);
        for (int i = 0; i < size(); ++i) {
            const QVariant v = value(slot, i);
            const bool present = v.isValid() && !v.isNull();
            s[size_t(i) + 1] = s[size_t(i)] + (present ? v.toDouble() : 0.0);
            c[size_t(i) + 1] = c[size_t(i)] + (present ? 1 : 0);
        }
        counts.emplace(slot, std::move(c));
        return sums.emplace(slot, std::move(s)).first->second;
    }
    const std::vector<int>& prefixCounts(int slot) const
    {
        // Called for its side effect: it fills the counts of the slot together with the sums.
        prefixSums(slot);
        return counts.find(slot)->second;
    }
};

// What painting needs to evaluate and draw a band again: which rows it speaks for and where it
// stands. For page bands, pos and runEnd are provisional until closePage() sets them.
struct Placed {
    const Band* band = nullptr;
    int run = 0;
    int pos = -1;     // row position in the run giving field values
    int runEnd = 0;   // rows counted by running totals: positions before runEnd
    double x = 0;     // offset of the band from the left margin (subreports), layout units
    double y = 0;     // top of the band on the page, layout units
    double h = 0;
    bool repeated = false;
    bool pageBand = false;
    bool pageHeader = false;
};

struct Page {
    std::vector<Placed> items;
    // The range of rows a page total covers; -1 means no detail row of the report itself was
    // placed here, and the total is empty.
    int firstDetail = -1, lastDetail = -1;  // positions of the report's own detail rows on this page
    int firstPos = -1, lastPos = -1;        // positions of the report's own bands on this page
    int runBefore = 0, runAfter = 0;        // report rows printed before this page / up to its end
    bool headerPlaced = false;
};

// A group whose header has been placed and whose footers are not yet done. pos is the group's
// first row, from which a repeated header takes its values.
struct OpenGroup {
    int run;
    int level;
    int pos;
    double x;
};

// The position from which a text or condition is evaluated. It is filled by brace lists in this
// field order, so a reordering must be carried through to all of those.
struct Ctx {
    const DataRun* run;
    const Band* band;
    int pos;
    int runEnd;
    int page;  // 0-based
    bool repeated;
};

}  // namespace

struct ReportDocument::Impl {
    std::shared_ptr<const ReportTemplate> tpl;
    QString name;
    QHash<QString, QString> params;  // upper-cased name -> value
    QLocale locale;
    QDateTime printTime;
    const db::Recordset* mainData = nullptr;
    std::vector<const db::Recordset*> subData;

    std::vector<std::unique_ptr<SectionBands>> sectionBands;  // [0] main, [1 + i] subreport i
    std::vector<int> mainColumns;
    std::vector<std::vector<int>> subColumns;
    std::vector<std::unique_ptr<DataRun>> runs;
    // For each subreport element, the rows of its data by link key; built when the element is
    // first placed.
    std::unordered_map<const Element*, QHash<QString, std::vector<int>>> linkIndex;
    std::vector<Page> pages;

    // layout state
    double y = 0;
    double bodyBottom = 0;
    // Whether a band of the body stands on the current page. Page breaks ask for it, so a band
    // taller than a page is placed on a fresh page instead of opening one page after another.
    bool pageHasBody = false;
    int mainRunEnd = 0;
    int mainLastPos = -1;
    // Works as a stack: flow() pushes outer levels before inner ones and pops them in reverse, and
    // a subreport's groups lie on top of those of the band that holds it.
    std::vector<OpenGroup> open;

    double pageWidth() const { return tpl->pageSize().width() * kUnitsPerMm; }
    double pageHeight() const { return tpl->pageSize().height() * kUnitsPerMm; }
    double top() const { return tpl->margins.top() * kUnitsPerMm; }
    double left() const { return tpl->margins.left() * kUnitsPerMm; }

    bool resolve(const Section& s, const db::Recordset* rs, std::vector<int>& cols, QString* error) const;
    std::unique_ptr<DataRun> makeRun(const Section& s, const SectionBands* b, const db::Recordset* rs,
                                     const std::vector<int>* cols) const;

    QString text(const TextExpr& e, const Ctx& c, bool raw) const;
    QString partText(const TextPart& p, const Ctx& c, bool raw) const;
    QVariant aggregate(const TextPart& p, const Ctx& c, db::FieldType* type) const;
    bool visible(const Condition& cond, const Ctx& c) const;
    double measure(const Band& b, const Ctx& c) const;
    // How a band's texts are laid out with the values of `c`: each element's font (made smaller where a value
    // is wider than its box), the height a growing text takes and how far each element moves down below the
    // growing texts above it.
    struct Fitted {
        QString text;
        QFont font;
        double height = 0;  // a growing text's height, at least its box's
        double shift = 0;   // moved down by the growing texts above it
        bool shown = false;
    };
    std::vector<Fitted> fit(const Band& b, const Ctx& c) const;
    // The metrics of each element's own font, measured once.
    mutable std::unordered_map<const Element*, QFontMetricsF> metrics;
    const QFontMetricsF& metricsOf(const Element& e) const
    {
        auto it = metrics.find(&e);
        if (it == metrics.end())
            it = metrics.emplace(&e, QFontMetricsF(e.font)).first;
        return it->second;
    }
    Ctx ctxOf(const Placed& p, int page) const;

    void layout();
    void flow(int run, double x);
    void placeBand(const Band* b, int run, int pos, int runEnd, double x);
    void newPage();
    void closePage();
    void placePageHeaders();
    double pageFooterHeight() const;
    double pageHeaderHeight() const;  // every page header band, shown or not
    int subreportRun(const Element& e, const Ctx& c);

    void paint(QPainter& p, int page) const;
};

bool ReportDocument::Impl::resolve(const Section& s, const db::Recordset* rs, std::vector<int>& cols,
                                   QString* error) const
{
    cols.assign(size_t(s.fieldNames.size()), -1);
    // Without data the columns stay -1. That does no harm, since DataRun looks at rs before it
    // uses a column.
    if (!rs)
        return true;
    for (int i = 0; i < s.fieldNames.size(); ++i) {
        const int byPosition = s.fieldColumns[size_t(i)];
        // A field bound by position must lie within the record set; the others are looked up by
        // name.
        const int col = byPosition >= 0 ? (byPosition < rs->fieldCount() ? byPosition : -1)
                                        : rs->fieldIndex(s.fieldNames[i]);
        if (col < 0) {
            if (error) {
                const QString where = s.name.isEmpty() ? QStringLiteral("report \"%1\"").arg(name)
                                                       : QStringLiteral("subreport \"%1\" of report \"%2\"").arg(s.name, name);
                *error = QStringLiteral("The %1 reads the field \"%2\", which its data does not have.")
                             .arg(where, s.fieldNames[i]);
            }
            return false;
        }
        cols[size_t(i)] = col;
    }
    return true;
}

std::unique_ptr<DataRun> ReportDocument::Impl::makeRun(const Section& s, const SectionBands* b,
                                                       const db::Recordset* rs, const std::vector<int>* cols) const
{
    // The run starts without rows: the caller fills them and then calls computeGroups(), before
    // anything is placed from it.
    auto r = std::make_unique<DataRun>();
    r->section = &s;
    r->bands = b;
    r->rs = rs;
    r->columns = cols;
    return r;
}

// ---- texts and conditions ----

QVariant ReportDocument::Impl::aggregate(const TextPart& p, const Ctx& c, db::FieldType* type) const
{
    // The scope gives a half-open range of positions, b to e; a running function cuts the range at
    // the band's runEnd, and the function is then applied to what is left. Sums, counts and
    // averages come from prefix arrays, Min and Max from a scan.
    const DataRun& r = *c.run;
    TextPart::Scope scope = p.scope;
    int level = p.group;
    if (scope == TextPart::Scope::Default) {
        switch (c.band->kind) {
        case BandKind::GroupHeader:
        case BandKind::GroupFooter:
            scope = TextPart::Scope::Group;
            level = c.band->group;
            break;
        case BandKind::PageHeader:
        case BandKind::PageFooter: {
            // A page band's running total runs over the report (carried forward); its plain total is the page's.
            const bool running = p.function == TextPart::Function::RunSum || p.function == TextPart::Function::RunCount;
            scope = running ? TextPart::Scope::Report : TextPart::Scope::Page;
            break;
        }
        default: scope = TextPart::Scope::Report; break;
        }
    }
    int b = 0, e = r.size();
    if (scope == TextPart::Scope::Group) {
        // A band that stands on no row belongs to no group, so its group total covers nothing.
        if (c.pos < 0 || c.pos >= r.size()) {
            b = e = 0;
        } else {
            b = r.groupStart[size_t(level)][size_t(c.pos)];
            e = r.groupEnd[size_t(level)][size_t(c.pos)];
        }
    } else if (scope == TextPart::Scope::Page) {
        // The range is complete only when the whole page is laid out; painting therefore gets the
        // final total.
        const Page& pg = pages[size_t(c.page)];
        b = pg.firstDetail < 0 ? 0 : pg.firstDetail;
        e = pg.firstDetail < 0 ? 0 : pg.lastDetail + 1;
    }
    // In a group over positions 3 to 7, the detail band at position 4 has runEnd 5 and sums
    // positions 3 and 4.
    if (p.function == TextPart::Function::RunSum || p.function == TextPart::Function::RunCount)
        e = qMin(e, c.runEnd);
    if (e < b)
        e = b;

    *type = db::FieldType::Number;
    switch (p.function) {
    case TextPart::Function::Count:
    case TextPart::Function::RunCount:
        *type = db::FieldType::Integer;
        // Without a field the rows are counted; with one, only the rows where it is not null.
        if (p.slot < 0)
            return qlonglong(e - b);
        return qlonglong(r.prefixCounts(p.slot)[size_t(e)] - r.prefixCounts(p.slot)[size_t(b)]);
    case TextPart::Function::Sum:
    case TextPart::Function::RunSum: {
        // Whole-number fields are summed as doubles and rounded back, so that the total shows
        // without decimals, like its rows.
        if (r.type(p.slot) == db::FieldType::Integer)
            *type = db::FieldType::Integer;
        const double s = r.prefixSums(p.slot)[size_t(e)] - r.prefixSums(p.slot)[size_t(b)];
        return *type == db::FieldType::Integer ? QVariant(qlonglong(std::llround(s))) : QVariant(s);
    }
    case TextPart::Function::Avg: {
        const int n = r.prefixCounts(p.slot)[size_t(e)] - r.prefixCounts(p.slot)[size_t(b)];
        const double s = r.prefixSums(p.slot)[size_t(e)] - r.prefixSums(p.slot)[size_t(b)];
        // Nulls count neither in the sum nor in the divisor: 10, null, 20 average to 15. A range
        // without values gives 0.
        return n > 0 ? s / n : 0.0;
    }
    case TextPart::Function::Min:
    case TextPart::Function::Max: {
        *type = r.type(p.slot);
        QVariant best;
        const bool wantMax = p.function == TextPart::Function::Max;
        for (int i = b; i < e; ++i) {
            const QVariant v = r.value(p.slot, i);
            if (!v.isValid() || v.isNull())
                continue;
            if (!best.isValid()) {
                best = v;
                continue;
            }
            // Values that cannot be ordered against each other leave the best one found so far in
            // place.
            const QPartialOrdering order = QVariant::compare(v, best);
            if ((wantMax && order == QPartialOrdering::Greater) || (!wantMax && order == QPartialOrdering::Less))
                best = v;
        }
        return best;
    }
    }
    return QVariant();
}

// With raw set, the text is meant for comparison in a condition and field formats are ignored;
// otherwise it is the text as printed.
QString ReportDocument::Impl::partText(const TextPart& p, const Ctx& c, bool raw) const
{
    switch (p.kind) {
    case TextPart::Kind::Literal: return p.text;
    case TextPart::Kind::Field: {
        const QVariant v = c.run->value(p.slot, c.pos);
        return raw ? DisplayFormat::raw(v) : DisplayFormat::format(v, c.run->type(p.slot), p.format, locale);
    }
    case TextPart::Kind::Param: {
        // A parameter is text; with a format, a text that reads as a number or an ISO date is shown formatted.
        const QString v = params.value(p.text.toUpper());
        return raw || p.format.isEmpty() ? v : DisplayFormat::format(QVariant(v), db::FieldType::Text, p.format, locale);
    }
    case TextPart::Kind::Page: return QString::number(c.page + 1);
    // While the layout runs, the list holds only the pages so far, so a text may be measured with
    // a smaller count than the one painted.
    case TextPart::Kind::Pages: return QString::number(qMax<size_t>(pages.size(), size_t(c.page) + 1));
    case TextPart::Kind::PrintDate:
        return locale.toString(printTime.date(), p.format.isEmpty() ? QStringLiteral("dd-MM-yyyy") : p.format);
    case TextPart::Kind::PrintTime:
        return locale.toString(printTime.time(), p.format.isEmpty() ? QStringLiteral("HH:mm") : p.format);
    // As a condition on its own, "1" holds and an empty text does not, so a band or element can
    // depend on being repeated.
    case TextPart::Kind::Repeated: return c.repeated ? QStringLiteral("1") : QString();
    case TextPart::Kind::Aggregate: {
        db::FieldType type;
        const QVariant v = aggregate(p, c, &type);
        return raw ? DisplayFormat::raw(v) : DisplayFormat::format(v, type, p.format, locale);
    }
    }
    return QString();
}

// A text as it is laid out: every line break the data carries (CR LF, a lone CR or LF) starts a new line.
static QString withLineBreaks(QString t)
{
    if (t.contains(QLatin1Char('\r'))) {
        // The pairs go first: replacing the lone CR before them would turn each CR LF into two
        // line breaks.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return t;
}

QString ReportDocument::Impl::text(const TextExpr& e, const Ctx& c, bool raw) const
{
    if (e.parts.size() == 1)
        return partText(e.parts.front(), c, raw);
    QString out;
    for (const TextPart& p : e.parts)
        out += partText(p, c, raw);
    return out;
}

bool ReportDocument::Impl::visible(const Condition& cond, const Ctx& c) const
{
    if (cond.isAlways())
        return true;
    // The condition holds when one alternative holds, and an alternative holds when all its
    // comparisons do.
    for (const auto& all : cond.anyOf) {
        bool ok = true;
        for (const Condition::Comparison& cmp : all) {
            const QString l = text(cmp.left, c, true);
            if (cmp.op == Condition::Op::None) {
                // An operand alone is true unless it is blank or the text "0"; a raw "0.00" from a
                // text field therefore counts as true.
                ok = !l.trimmed().isEmpty() && l.trimmed() != QLatin1String("0");
            } else {
                const QString r = text(cmp.right, c, true);
                bool ln = false, rn = false;
                const double ld = l.trimmed().toDouble(&ln);
                const double rd = r.trimmed().toDouble(&rn);
                int order;
                // Compared as numbers only when both sides read as one: 10 is then above 9, while
                // as texts "10" comes before "9".
                if (ln && rn)
                    order = ld < rd ? -1 : (ld > rd ? 1 : 0);
                else
                    order = l.trimmed().compare(r.trimmed(), Qt::CaseInsensitive);
                switch (cmp.op) {
                case Condition::Op::Eq: ok = order == 0; break;
                case Condition::Op::Ne: ok = order != 0; break;
                case Condition::Op::Lt: ok = order < 0; break;
                case Condition::Op::Le: ok = order <= 0; break;
                case Condition::Op::Gt: ok = order > 0; break;
                case Condition::Op::Ge: ok = order >= 0; break;
                case Condition::Op::None: break;
                }
            }
            if (!ok)
                break;
        }
        if (ok)
            return true;
    }
    return false;
}

// A text never runs out of its box across: a value wider than its box (a single line of a box that does not grow,
// or a word of a growing one) is drawn in a font made smaller until it fits, and a value of several lines in a box
// that does not grow is made smaller until its lines fit the box's height. Down the page, a growing text moves
// the elements below it that share some of its width as far as its lines reach into them, so that nothing is
// drawn over the lines it took; a band is as tall as what it then holds.
std::vector<ReportDocument::Impl::Fitted> ReportDocument::Impl::fit(const Band& b, const Ctx& c) const
{
    // One entry per element in the band's own order; measure() and paint() index both lists
    // together. Both call this method, so height and drawing follow the same rules.
    std::vector<Fitted> out(b.elements.size());
    // Rounds down to whole pixels, at least one, so the font is not larger than asked for. Fonts
    // must be set by pixel size, since QFont::pixelSize() gives -1 for one set in points.
    const auto scaled = [](const QFont& f, double factor) {
        QFont g = f;
        g.setPixelSize(qMax(1, int(std::floor(f.pixelSize() * factor))));
        return g;
    };
    for (size_t i = 0; i < b.elements.size(); ++i) {
        const Element& e = b.elements[i];
        Fitted& f = out[i];
        // A subreport has nothing to draw in the band itself; placeBand() lays out its bands
        // below. Elements not shown push nothing down.
        f.shown = e.kind != Element::Kind::Subreport && visible(e.visible, c);
        f.height = e.h * kUnitsPerMm;
        if (!f.shown || e.kind != Element::Kind::Text)
            continue;
        f.text = withLineBreaks(text(e.text, c, false));
        f.font = e.font;
        if (f.text.isEmpty())
            continue;
        const double width = e.w * kUnitsPerMm;
        if (width <= 0)
            continue;
        if (e.grow) {
            // The widest word must fit the width; the lines wrap between words.
            double widest = 0;
            {
                const QFontMetricsF fm(f.font);
                for (const QString& word : f.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    widest = qMax(widest, fm.horizontalAdvance(word));
            }
            // Text width does not shrink exactly in step with the font size, so the result is
            // measured again, up to 8 times. A 40 pixel font whose widest word takes 500 units in
            // a box of 400 is tried next at 32 pixels.
            for (int tries = 0; widest > width && tries < 8; ++tries) {
                f.font = scaled(f.font, width / widest);
                const QFontMetricsF fm(f.font);
                widest = 0;
                for (const QString& word : f.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    widest = qMax(widest, fm.horizontalAdvance(word));
            }
            const QFontMetricsF fm(f.font);
            // The rectangle is practically endless downwards, so the result has the full height of
            // the wrapped lines.
            const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e9), (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap,
                                             f.text);
            f.height = qMax(e.h * kUnitsPerMm, r.height());
            continue;
        }
        const bool lines = f.text.contains(QLatin1Char('\n'));
        // Most values fit their box at the element's own font.
        if (!lines && metricsOf(e).horizontalAdvance(f.text) <= width)
            continue;
        for (int tries = 0; tries < 8; ++tries) {
            const QFontMetricsF fm(f.font);
            const QRectF r = fm.boundingRect(QRectF(0, 0, 1e9, 1e9), Qt::AlignLeft | Qt::AlignTop, f.text);
            double factor = r.width() > width ? width / r.width() : 1;
            // A box lower than one line of its font counts as one line high; otherwise several
            // lines would be shrunk towards a height that even a single one exceeds.
            if (lines && r.height() > qMax(e.h * kUnitsPerMm, fm.lineSpacing()))
                factor = qMin(factor, qMax(e.h * kUnitsPerMm, fm.lineSpacing()) / r.height());
            if (factor >= 1)
                break;
            f.font = scaled(f.font, factor);
        }
    }
    // The elements in rows down the band (those that start at one height): a row below a growing text or a moved
    // element, one of whose elements shares some of its width, moves down as far as that text or element now
    // reaches into it (the room the template left between them taken first), so that the row stays one row and
    // nothing below what moved is drawn over.
    std::vector<size_t> order(b.elements.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Lines may run upwards with a negative height, so the top is the smaller of the two ends.
    const auto top = [&](size_t i) { return qMin(b.elements[i].y, b.elements[i].y + b.elements[i].h); };
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return top(l) < top(r); });
    const auto span = [](const Element& e) {
        return std::pair<double, double>{qMin(e.x, e.x + e.w), qMax(e.x, e.x + e.w)};
    };
    for (size_t first = 0; first < order.size();) {
        size_t end = first;
        while (end < order.size() && (top(order[end]) - top(order[first])) * kUnitsPerMm < kEpsilon)
            ++end;
        double rowShift = 0;
        for (size_t k = first; k < end; ++k) {
            const Element& e = b.elements[order[k]];
            const auto [left, right] = span(e);
            // Only the rows above are looked at. Their shifts are already final, so a push passes
            // on down the band from row to row.
            for (size_t j = 0; j < first; ++j) {
                const Element& g = b.elements[order[j]];
                const Fitted& gf = out[order[j]];
                if (!gf.shown)
                    continue;
                // Where the element above now ends, against where this one starts: the room between them is
                // taken first.
                const double bottom = top(order[j]) * kUnitsPerMm + gf.shift
                                      + (g.kind == Element::Kind::Text && g.grow ? gf.height : std::abs(g.h) * kUnitsPerMm);
                const auto [gl, gr] = span(g);
                // Elements that only touch at an edge do not share any width.
                if (gl >= right || left >= gr)
                    continue;
                // One that starts inside the box of the element above keeps its place against it.
                const bool below = top(order[k]) * kUnitsPerMm + kEpsilon >= qMax(g.y, g.y + g.h) * kUnitsPerMm;
                // A text at 10 mm, 5 mm high, that grows to 12 mm now ends at 2200 units. An
                // element below it at 16 mm starts at 1600 and is pushed by 600; the 1 mm that was
                // free between them is used up first.
                const double push = below ? bottom - top(order[k]) * kUnitsPerMm : gf.shift;
                if (push <= kEpsilon)
                    continue;
                // The largest push counts for the whole row, so elements side by side stay in
                // line.
                rowShift = qMax(rowShift, push);
            }
        }
        for (size_t k = first; k < end; ++k)
            out[order[k]].shift = rowShift;
        first = end;
    }
    return out;
}

double ReportDocument::Impl::measure(const Band& b, const Ctx& c) const
{
    double h = b.height * kUnitsPerMm;
    // Only a growing text makes a band taller (itself, or the rows it moves down).
    if (std::none_of(b.elements.begin(), b.elements.end(), [](const Element& e) { return e.kind == Element::Kind::Text && e.grow; }))
        return h;
    const std::vector<Fitted> fitted = fit(b, c);
    for (size_t i = 0; i < b.elements.size(); ++i) {
        const Element& e = b.elements[i];
        const Fitted& f = fitted[i];
        if (!f.shown || (e.kind == Element::Kind::Text && f.text.isEmpty()))
            continue;
        // A moved element keeps the room below it that the band gave it.
        const double below = qMax(0.0, b.height - qMax(e.y, e.y + e.h)) * kUnitsPerMm;
        // In a 20 mm band, an element from 16 to 19 mm that is moved by 600 units now ends at
        // 2500. With the 100 units the band left below it, the band becomes 2600 high.
        const double bottom = qMin(e.y, e.y + e.h) * kUnitsPerMm + f.shift + (e.grow ? f.height : std::abs(e.h) * kUnitsPerMm);
        if (f.shift > 0 || (e.kind == Element::Kind::Text && e.grow))
            h = qMax(h, bottom + (f.shift > 0 ? below : 0));
    }
    return h;
}

// ---- layout ----

double ReportDocument::Impl::pageHeaderHeight() const
{
    double h = 0;
    for (const Band* b : sectionBands[0]->pageHeaders)
        h += b->height * kUnitsPerMm;
    return h;
}

double ReportDocument::Impl::pageFooterHeight() const
{
    double h = 0;
    // Footer conditions are judged once, as on the first page and without a row, because layout()
    // needs the height before any band is placed. The first run and the first page must exist by
    // then, since a condition may read a total.
    const Ctx c{runs[0].get(), nullptr, -1, 0, 0, false};
    for (const Band* b : sectionBands[0]->pageFooters) {
        Ctx bc = c;
        bc.band = b;
        if (visible(b->visible, bc))
            h += b->height * kUnitsPerMm;
    }
    return h;
}

void ReportDocument::Impl::placePageHeaders()
{
    Page& page = pages.back();
    for (const Band* b : sectionBands[0]->pageHeaders) {
        const Ctx c{runs[0].get(), b, -1, 0, int(pages.size()) - 1, false};
        if (!visible(b->visible, c))
            continue;
        Placed p;
        p.band = b;
        p.y = y;
        // Page bands take the template's height and are not measured, so a growing text in them
        // makes no extra room.
        p.h = b->height * kUnitsPerMm;
        p.pageBand = true;
        p.pageHeader = true;
        page.items.push_back(p);
        y += p.h;
    }
    page.headerPlaced = true;
}

void ReportDocument::Impl::closePage()
{
    if (pages.empty())
        return;
    Page& page = pages.back();
    page.runAfter = mainRunEnd;
    // The footers are stacked so that they end at the bottom margin, however little the body
    // fills.
    double fy = pageHeight() - tpl->margins.bottom() * kUnitsPerMm - pageFooterHeight();
    for (const Band* b : sectionBands[0]->pageFooters) {
        const Ctx c{runs[0].get(), b, -1, 0, int(pages.size()) - 1, false};
        if (!visible(b->visible, c))
            continue;
        Placed p;
        p.band = b;
        p.y = fy;
        p.h = b->height * kUnitsPerMm;
        p.pageBand = true;
        page.items.push_back(p);
        fy += p.h;
    }
    // A page header shows the values of the page's first row and a page footer those of its last.
    // A page without bands of the report's own, filled by a long subreport for instance, uses the
    // last row placed before.
    const int headerPos = page.firstPos >= 0 ? page.firstPos : mainLastPos;
    const int footerPos = page.lastPos >= 0 ? page.lastPos : mainLastPos;
    for (Placed& p : page.items) {
        if (!p.pageBand)
            continue;
        p.pos = p.pageHeader ? headerPos : footerPos;
        // The header carries the running total forward and the footer brings it up to date: if
        // page 2 holds positions 10 to 19, its header counts 10 rows and its footer 20.
        p.runEnd = p.pageHeader ? page.runBefore : page.runAfter;
    }
}

void ReportDocument::Impl::newPage()
{
    // The old page must be closed before the new one is added, because closePage() works on the
    // last page in the list.
    closePage();
    pages.emplace_back();
    pages.back().runBefore = mainRunEnd;
    y = top();
    placePageHeaders();
    // Headers repeated below do not count as body either. A band that does not fit under them is
    // placed all the same, as the next page would offer no more room.
    pageHasBody = false;
    // Groups still open go on under their headers again.
    for (const OpenGroup& o : open) {
        const DataRun& r = *runs[size_t(o.run)];
        if (!r.section->groups[size_t(o.level)].repeatHeader)
            continue;
        for (const Band* b : r.bands->groupHeaders[size_t(o.level)]) {
            // Evaluated at the group's first row with the running totals as they stood before it,
            // so the repeated header shows the same values as the first one.
            const Ctx c{&r, b, o.pos, o.pos, int(pages.size()) - 1, true};
            if (!visible(b->visible, c))
                continue;
            Placed p;
            p.band = b;
            p.run = o.run;
            p.pos = o.pos;
            p.runEnd = o.pos;
            p.x = o.x;
            p.y = y;
            p.h = measure(*b, c);
            p.repeated = true;
            pages.back().items.push_back(p);
            y += p.h;
        }
    }
}

void ReportDocument::Impl::placeBand(const Band* b, int run, int pos, int runEnd, double x)
{
    const Ctx c{runs[size_t(run)].get(), b, pos, runEnd, int(pages.size()) - 1, false};
    if (!visible(b->visible, c))
        return;
    const double h = measure(*b, c);
    // Whether the band fits is decided with its measured height; a band is never split between
    // pages.
    if (y + h > bodyBottom + kEpsilon && pageHasBody)
        newPage();
    // Taken only now, because newPage() adds to the list and may move the pages in memory.
    Page& page = pages.back();
    Placed p;
    p.band = b;
    p.run = run;
    p.pos = pos;
    p.runEnd = runEnd;
    p.x = x;
    p.y = y;
    p.h = h;
    page.items.push_back(p);
    y += h;
    pageHasBody = true;
    // Only run 0 moves these marks. The positions of a subreport count in its own rows and would
    // mix up the page totals and the carried total.
    if (run == 0) {
        if (page.firstPos < 0)
            page.firstPos = pos;
        page.lastPos = pos;
        if (pos >= 0)
            mainLastPos = pos;
        if (b->kind == BandKind::Detail) {
            if (page.firstDetail < 0)
                page.firstDetail = pos;
            page.lastDetail = pos;
            mainRunEnd = qMax(mainRunEnd, runEnd);
        }
    }
    for (const Element& e : b->elements) {
        if (e.kind != Element::Kind::Subreport)
            continue;
        // Built again for each element: the band or an earlier subreport may have gone on to a new
        // page since.
        const Ctx ec{runs[size_t(run)].get(), b, pos, runEnd, int(pages.size()) - 1, false};
        if (!visible(e.visible, ec))
            continue;
        const int sub = subreportRun(e, ec);
        // The subreport starts below the whole band, where y now stands, and keeps only the
        // element's distance from the left. Several in one band follow each other downwards.
        if (runs[size_t(sub)]->size() > 0 || e.printEmpty)
            flow(sub, x + e.x * kUnitsPerMm);
    }
}

int ReportDocument::Impl::subreportRun(const Element& e, const Ctx& c)
{
    const int idx = tpl->subreportIndex(e.subreport);
    const Section& s = tpl->subreports[size_t(idx)];
    const db::Recordset* rs = subData[size_t(idx)];
    auto run = makeRun(s, sectionBands[size_t(idx) + 1].get(), rs, &subColumns[size_t(idx)]);
    if (rs) {
        // A subreport without links shows all rows of its data each time.
        if (e.links.empty()) {
            run->rows.resize(size_t(rs->RecordCount()));
            for (int i = 0; i < rs->RecordCount(); ++i)
                run->rows[size_t(i)] = i;
        } else {
            auto it = linkIndex.find(&e);
            if (it == linkIndex.end()) {
                // Indexed once per element, so that each parent row costs one lookup instead of a
                // scan of the subreport's data.
                QHash<QString, std::vector<int>> index;
                for (int i = 0; i < rs->RecordCount(); ++i) {
                    QString key;
                    for (const auto& link : e.links)
                        key += keyText(rs->valueAt(i, subColumns[size_t(idx)][size_t(link.first)])) + QChar(0x1f);
                    index[key].push_back(i);
                }
                it = linkIndex.emplace(&e, std::move(index)).first;
            }
            QString key;
            for (const auto& link : e.links)
                key += keyText(c.run->value(link.second, c.pos)) + QChar(0x1f);
            // A parent row without a match gets an empty list, and the caller then decides by
            // printEmpty.
            run->rows = it->second.value(key);
        }
    }
    run->computeGroups();
    // Placed bands refer to runs by index, so a run stays to the end, even an empty one. The list
    // holds pointers, so references to a run remain valid in flow() while nested subreports add
    // more.
    runs.push_back(std::move(run));
    return int(runs.size()) - 1;
}

void ReportDocument::Impl::flow(int runIndex, double x)
{
    const DataRun& r = *runs[size_t(runIndex)];
    const SectionBands& sb = *r.bands;
    const int n = r.size();
    const int levels = int(r.section->groups.size());

    for (const Band* b : sb.reportHeaders)
        placeBand(b, runIndex, n > 0 ? 0 : -1, 0, x);
    // On the first page the report headers come above the page headers. If they ran on to another
    // page, newPage() has already placed the page headers there.
    if (runIndex == 0 && !pages.back().headerPlaced)
        placePageHeaders();

    for (int i = 0; i < n; ++i) {
        int first = levels;
        // The outermost level that starts at this row; computeGroups() makes the levels inside it
        // start here too.
        for (int l = 0; l < levels; ++l)
            if (r.groupStart[size_t(l)][size_t(i)] == i) {
                first = l;
                break;
            }
        if (first < levels) {
            // One new page is enough, however many levels ask for it, and none is taken for the
            // first row or on a page still without body.
            for (int l = first; l < levels; ++l)
                if (r.section->groups[size_t(l)].newPage && i > 0 && pageHasBody) {
                    newPage();
                    break;
                }
            // A group header never stands alone at the foot of a page: it goes with the first row.
            double need = 0;
            for (int l = first; l < levels; ++l)
                for (const Band* b : sb.groupHeaders[size_t(l)]) {
                    const Ctx c{&r, b, i, i, int(pages.size()) - 1, false};
                    if (visible(b->visible, c))
                        need += measure(*b, c);
                }
            for (const Band* b : sb.details) {
                const Ctx c{&r, b, i, i + 1, int(pages.size()) - 1, false};
                if (visible(b->visible, c))
                    need += measure(*b, c);
            }
            // The break comes before the groups are opened, so the new page does not start with
            // repeated headers of groups that are only about to begin.
            if (y + need > bodyBottom + kEpsilon && pageHasBody)
                newPage();
            for (int l = first; l < levels; ++l) {
                for (const Band* b : sb.groupHeaders[size_t(l)])
                    placeBand(b, runIndex, i, i, x);
                // Opened after its header bands are placed; a page break between them would
                // otherwise print the header as repeated as well.
                open.push_back({runIndex, l, i, x});
            }
        }
        for (const Band* b : sb.details)
            placeBand(b, runIndex, i, i + 1, x);
        // Inner groups close before outer ones, the reverse of how they were opened, so pop_back()
        // removes the right entry. The group is still open while its footers are placed: a footer
        // that goes to a new page gets the group's header above it again.
        for (int l = levels - 1; l >= 0; --l) {
            if (r.groupEnd[size_t(l)][size_t(i)] != i + 1)
                continue;
            for (const Band* b : sb.groupFooters[size_t(l)])
                placeBand(b, runIndex, i, i + 1, x);
            open.pop_back();
        }
    }
    // The report footers (a document's figures, its amount in words and its signer) go to the next page
    // together when they do not all fit below the last row, unless they are taller than a page.
    double footers = 0;
    for (const Band* b : sb.reportFooters) {
        const Ctx c{&r, b, n > 0 ? n - 1 : -1, n, int(pages.size()) - 1, false};
        if (visible(b->visible, c))
            footers += measure(*b, c);
    }
    // Footers taller than the room a page offers would not fit after a break either, so they start
    // here and break band by band.
    if (y + footers > bodyBottom + kEpsilon && pageHasBody && footers <= bodyBottom - top() - pageHeaderHeight())
        newPage();
    for (const Band* b : sb.reportFooters)
        placeBand(b, runIndex, n > 0 ? n - 1 : -1, n, x);
}

void ReportDocument::Impl::layout()
{
    pages.clear();
    pages.emplace_back();
    y = top();
    // Needs the page added above, as the footer conditions may read totals of the first page.
    bodyBottom = pageHeight() - tpl->margins.bottom() * kUnitsPerMm - pageFooterHeight();
    pageHasBody = false;
    flow(0, 0);
    // newPage() closes only the page before it, so the last one is closed here.
    closePage();
}

// ---- painting ----

Ctx ReportDocument::Impl::ctxOf(const Placed& p, int page) const
{
    return Ctx{runs[size_t(p.run)].get(), p.band, p.pos, p.runEnd, page, p.repeated};
}

void ReportDocument::Impl::paint(QPainter& painter, int page) const
{
    const Page& pg = pages[size_t(page)];
    for (const Placed& item : pg.items) {
        const Ctx c = ctxOf(item, page);
        const double ox = left() + item.x;
        const double oy = item.y;
        // Fitted again with the final page data, so page counts and page totals appear with their
        // real values.
        const std::vector<Fitted> fitted = fit(*item.band, c);
        for (size_t i = 0; i < item.band->elements.size(); ++i) {
            const Element& e = item.band->elements[i];
            const Fitted& f = fitted[i];
            if (!f.shown)
                continue;
            const QRectF box(ox + e.x * kUnitsPerMm, oy + e.y * kUnitsPerMm + f.shift, e.w * kUnitsPerMm, e.h * kUnitsPerMm);
            switch (e.kind) {
            case Element::Kind::Text: {
                const QString& t = f.text;
                if (t.isEmpty())
                    break;
                QRectF r = box;
                int flags = e.alignment | Qt::TextDontClip;
                if (e.grow) {
                    // The text may use the band's height from its own top to the bottom, which
                    // measure() made large enough for its lines.
                    r.setHeight(qMax(r.height(), item.h - e.y * kUnitsPerMm - f.shift));
                    flags |= Qt::TextWordWrap;
                }
                painter.setFont(f.font);
                painter.setPen(e.color);
                painter.drawText(r, flags, t);
                break;
            }
            case Element::Kind::Line: {
                QPen pen(e.color, e.penWidth * kUnitsPerMm, e.penStyle, Qt::FlatCap);
                painter.setPen(pen);
                // Width and height are used as signed distances, so a line can run upwards or to
                // the left.
                painter.drawLine(QPointF(box.left(), box.top()), QPointF(box.left() + box.width(), box.top() + box.height()));
                break;
            }
            case Element::Kind::Box: {
                if (e.penWidth > 0)
                    painter.setPen(QPen(e.color, e.penWidth * kUnitsPerMm, e.penStyle, Qt::SquareCap, Qt::MiterJoin));
                else
                    painter.setPen(Qt::NoPen);
                painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                painter.setBrush(Qt::NoBrush);
                break;
            }
            // Its bands are on the page as items of their own.
            case Element::Kind::Subreport: break;
            }
        }
    }
}

// ---- public ----

ReportDocument::ReportDocument() : d(std::make_unique<Impl>()) {}
// Defined here because std::unique_ptr needs the complete Impl to delete it.
ReportDocument::~ReportDocument() = default;

std::unique_ptr<ReportDocument> ReportDocument::build(const Report& report, QString* error)
{
    std::unique_ptr<ReportDocument> doc(new ReportDocument());
    Impl& d = *doc->d;
    const ReportTemplate& t = report.reportTemplate();
    d.tpl = report.sharedTemplate();
    d.name = report.name();
    // Values are copied with the template's defaults filled in, so later changes to the report's
    // parameters do not reach this document.
    for (const Parameter& p : t.parameters)
        d.params.insert(p.name.toUpper(), report.parameter(p.name));
    d.locale = report.locale();
    d.printTime = report.printTime();
    d.mainData = report.dataSource();
    // The report's own section must come first: subreport i is looked up at i + 1.
    d.sectionBands.push_back(std::make_unique<SectionBands>(t.main));
    for (const Section& s : t.subreports)
        d.sectionBands.push_back(std::make_unique<SectionBands>(s));
    if (!d.resolve(t.main, d.mainData, d.mainColumns, error))
        return nullptr;
    // Sized once and not changed afterwards, because each run keeps a pointer to its column list
    // in here.
    d.subColumns.resize(t.subreports.size());
    for (size_t i = 0; i < t.subreports.size(); ++i) {
        d.subData.push_back(report.subreportDataSource(int(i)));
        if (!d.resolve(t.subreports[i], d.subData.back(), d.subColumns[i], error))
            return nullptr;
    }
    auto main = d.makeRun(t.main, d.sectionBands[0].get(), d.mainData, &d.mainColumns);
    // A report without data keeps an empty run, and its headers and footers are still laid out.
    if (d.mainData) {
        main->rows.resize(size_t(d.mainData->RecordCount()));
        for (int i = 0; i < d.mainData->RecordCount(); ++i)
            main->rows[size_t(i)] = i;
    }
    main->computeGroups();
    // Must be the first run: layout(), the page bands and the page marks all take index 0 for the
    // report itself.
    d.runs.push_back(std::move(main));
    d.layout();
    return doc;
}

int ReportDocument::pageCount() const { return int(d->pages.size()); }

QSizeF ReportDocument::pageSizeMm() const { return d->tpl->pageSize(); }

QPageLayout ReportDocument::pageLayout() const
{
    const QPageSize size(d->tpl->paperSize, QPageSize::Millimeter, d->tpl->pageName);
    // The margins are zero because the layout already keeps the template's margins inside the full
    // page.
    return QPageLayout(size, d->tpl->orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString ReportDocument::title() const { return d->tpl->title.isEmpty() ? d->name : d->tpl->title; }

void ReportDocument::paintPage(QPainter& painter, int page, double pixelsPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // From here the painter works in layout units. At 600 dots per inch there are about 23.6
    // pixels to the millimetre, so one unit of 1/100 mm is about 0.24 pixels.
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    d->paint(painter, page);
    painter.restore();
}

bool ReportDocument::writePdf(const QString& path, QString* error) const
{
    {
        // Tried with a plain file first, as this gives the system's reason when the path cannot be
        // written. An existing file is emptied by it; the block closes the probe before the writer
        // opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(path, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(pageLayout());
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("report runtime"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("%1: cannot write the PDF file").arg(path);
        return false;
    }
    const double ppm = writer.resolution() / 25.4;
    for (int i = 0; i < pageCount(); ++i) {
        // Started before each page except the first, so the file does not end with a blank page.
        if (i > 0)
            writer.newPage();
        paintPage(painter, i, ppm);
    }
    return painter.end();
}

bool ReportDocument::print(QPrinter& printer, int currentPage, QString* error) const
{
    // Page numbers count from 1 here, as the printer gives them, while currentPage and paintPage()
    // count from 0.
    int from = 1, to = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = printer.toPage() > 0 ? qMin(pageCount(), printer.toPage()) : pageCount();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = qBound(1, currentPage + 1, pageCount());
    }
    // Happens when the range starts past the end: pages 5 to 7 of a report of 3 give from 5 and to
    // 3.
    if (from > to) {
        if (error)
            *error = QStringLiteral("The report has no page in the range %1 to %2.").arg(printer.fromPage()).arg(printer.toPage());
        return false;
    }
    // Puts the origin at the paper's edge instead of the printable area; the template's margins
    // would otherwise be added to the printer's.
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(title());
    // A printer that makes copies itself gets the pages once; for others, the whole range is sent
    // again for each copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Cannot print to %1.").arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                                              : printer.printerName());
        return false;
    }
    const double ppm = printer.resolution() / 25.4;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (int i = from; i <= to; ++i) {
            // The flag spans the copies, so a new sheet is also started between the last page of
            // one copy and the first of the next.
            if (!first && !printer.newPage()) {
                painter.end();
                if (error)
                    *error = QStringLiteral("Printing stopped at page %1.").arg(i);
                return false;
            }
            first = false;
            paintPage(painter, i - 1, ppm);
        }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Printing did not finish.");
        return false;
    }
    return true;
}

}  // namespace report
