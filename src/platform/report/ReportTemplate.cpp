/*
 * Reads the text of a report template and turns it into a ReportTemplate of page settings,
 * parameters, groups, bands and elements. Each line is split into a Statement, which the Parser
 * applies to the section being read: the report itself or one subreport. Texts and conditions
 * inside a line are broken into literal parts and placeholders, and field references become slot
 * numbers of their section. References that may point forward, to parameters and subreports, are
 * collected and resolved after the last line. An error is thrown as ParseError and caught in one
 * place, which returns null and a message.
 */
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QSet>

#include <cmath>

namespace report {

// Finds the trimmed reference without regard to case and appends it on a miss, so "Kota" and "
// KOTA " share one slot. Both lists grow together here, which keeps fieldColumns[i] belonging to
// fieldNames[i] and leaves slots already handed out unchanged.
int Section::slotOf(const QString& nameOrPosition)
{
    const QString key = nameOrPosition.trimmed();
    for (int i = 0; i < fieldNames.size(); ++i)
        if (fieldNames[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    fieldNames << key;
    int column = -1;
    // "#3" becomes the zero-based column 2, while a field given by name keeps -1. "#0" would give
    // -1 as well, so the group, placeholder and aggregate code refuse positions below 1 before
    // coming here.
    if (key.startsWith(QLatin1Char('#')))
        column = key.mid(1).toInt() - 1;
    fieldColumns.push_back(column);
    return int(fieldNames.size()) - 1;
}

// paperSize is kept upright and the turn is applied here, so 210 x 297 in landscape comes out as
// 297 x 210. Storing an already turned size together with Landscape would turn it twice.
QSizeF ReportTemplate::pageSize() const
{
    return orientation == QPageLayout::Landscape ? paperSize.transposed() : paperSize;
}

// The pointer refers to an entry of the parameter list, so it should not be kept while more
// parameters are added. Null means the name is not declared.
const Parameter* ReportTemplate::parameter(const QString& name) const
{
    for (const Parameter& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Gives an index rather than a pointer, which stays valid while further subreports are appended
// during reading.
int ReportTemplate::subreportIndex(const QString& name) const
{
    for (size_t i = 0; i < subreports.size(); ++i)
        if (subreports[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace {

// Thrown by the tokenizer, the value converters and the Parser methods. It carries no line number;
// Parser::run puts that in front when it catches the error.
struct ParseError {
    QString text;
};

// One statement of the file: its keyword, its bare words and quoted strings, and its key=value attributes.
struct Statement {
    QString keyword;
    QStringList positional;
    // Runs parallel to positional. It tells the bare word bold from the quoted text "bold", which
    // are equal once the quotes are gone.
    QList<bool> positionalQuoted;
    QHash<QString, QString> attrs;  // keys in lower case
    // Keys fetched through take(). Whatever is in attrs but not in here after a statement was
    // handled is an attribute that the statement does not know.
    QSet<QString> used;

    // Testing a key does not count as using it, so a handler that only calls has() would still
    // have the attribute refused by checkUnused.
    bool has(const QString& key) const { return attrs.contains(key); }
    QString take(const QString& key, const QString& fallback = QString())
    {
        // Marked even when the key is absent and the fallback is returned, which does no harm
        // because checkUnused walks attrs, not used.
        used.insert(key);
        return attrs.value(key, fallback);
    }
};

// Walks the line once, cutting a token at each blank. The line text x=5 "Say ""hi""" bold gives
// the keyword text, the attribute x with 5, and the positionals Say "hi" (quoted) and bold (bare).
// A blank line or a pure comment yields an empty keyword, which Parser::run skips.
Statement tokenize(const QString& line)
{
    Statement st;
    int i = 0;
    const int n = int(line.size());
    // Moves pos past the closing quote, so the caller's loop goes on with the character behind it.
    // Reaching the end of the line first is an error, since a quoted text cannot span lines.
    auto readQuoted = [&](int& pos) {
        // pos is at the opening quote; a doubled quote stands for one quote
        QString out;
        ++pos;
        while (pos < n) {
            if (line[pos] == QLatin1Char('"')) {
                if (pos + 1 < n && line[pos + 1] == QLatin1Char('"')) {
                    out += QLatin1Char('"');
                    pos += 2;
                    continue;
                }
                ++pos;
                return out;
            }
            out += line[pos++];
        }
        throw ParseError{QStringLiteral("a quoted text is not closed")};
    };
    bool first = true;
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        // This test sees only the start of a token. The "#" in color=#ff0000 or field=#2 is
        // consumed with its value below and does not start a comment.
        if (line[i] == QLatin1Char('#'))
            break;  // comment to the end of the line
        if (line[i] == QLatin1Char('"')) {
            const QString s = readQuoted(i);
            if (first)
                throw ParseError{QStringLiteral("a line must start with a keyword")};
            st.positional << s;
            st.positionalQuoted << true;
            continue;
        }
        int start = i;
        // A word ends at a blank or at "=". What stopped the scan decides the meaning: with "="
        // the word is an attribute key, otherwise it is the keyword or a positional.
        while (i < n && !line[i].isSpace() && line[i] != QLatin1Char('='))
            ++i;
        const QString word = line.mid(start, i - start);
        if (i < n && line[i] == QLatin1Char('=')) {
            ++i;
            QString value;
            if (i < n && line[i] == QLatin1Char('"')) {
                value = readQuoted(i);
            } else {
                start = i;
                // An unquoted value runs to the next blank and may contain further "=" signs,
                // which links need: link=NO=NO_NOTA gives the key link with the value NO=NO_NOTA.
                // A value with blanks in it has to be quoted.
                while (i < n && !line[i].isSpace())
                    ++i;
                value = line.mid(start, i - start);
            }
            if (first)
                throw ParseError{QStringLiteral("a line must start with a keyword")};
            // Keys are folded to lower case, so X=1 x=2 counts as the same key given twice. The
            // value keeps its case.
            const QString key = word.toLower();
            if (st.attrs.contains(key))
                throw ParseError{QStringLiteral("\"%1\" is given twice").arg(word)};
            st.attrs.insert(key, value);
        } else if (first) {
            st.keyword = word.toLower();
        } else {
            st.positional << word;
            st.positionalQuoted << false;
        }
        first = false;
    }
    return st;
}

double toMm(const QString& text, const QString& what)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ParseError{QStringLiteral("%1 \"%2\" is not a number").arg(what, text)};
    return v;
}

// Converts points (1/72 inch) to millimetres and then to layout units: 9 points are 3.175 mm,
// multiplied by kUnitsPerMm and rounded. The lower bound of 1 is there because QFont does not
// accept a pixel size of 0.
int fontUnits(double points) { return qMax(1, int(std::lround(points * 25.4 / 72.0 * kUnitsPerMm))); }

// Accepts what QColor understands, such as "#ff0000" or "red". Qt reports a bad colour as an
// invalid object, which is turned into an error here so that it cannot reach an element.
QColor toColor(const QString& text)
{
    const QColor c = QColor::fromString(text);
    if (!c.isValid())
        throw ParseError{QStringLiteral("\"%1\" is not a colour").arg(text)};
    return c;
}

// An empty value is an error and not a silent no, so repeat= without a word is refused.
bool toYesNo(const QString& text, const QString& what)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    throw ParseError{QStringLiteral("%1 must be yes or no, not \"%2\"").arg(what, text)};
}

// Holds the reading position (section, band, line) that the statement handlers share, and fills
// one ReportTemplate. The members are not reset at the start of run(), so one Parser object serves
// one text.
class Parser {
public:
    std::shared_ptr<ReportTemplate> run(const QString& text, QString* error);

private:
    void statement(Statement& st);
    void pageStatement(Statement& st);
    void fontStatement(Statement& st, QFont& font, bool flagsAllowed);
    void groupStatement(Statement& st);
    void bandStatement(Statement& st);
    void elementStatement(Statement& st);
    void finish();

    TextExpr parseText(const QString& text);
    TextPart parsePlaceholder(const QString& inner);
    Condition parseCondition(const QString& text);
    Condition::Comparison parseComparison(const QString& text);
    TextExpr parseOperand(const QString& text);
    void checkUnused(const Statement& st);

    // Refers into the subreports list while a subreport is read. Adding a subreport may move the
    // entries, so the handlers fetch the section afresh for each statement instead of keeping the
    // reference.
    Section& section() { return m_sub < 0 ? m_t->main : m_t->subreports[size_t(m_sub)]; }

    std::shared_ptr<ReportTemplate> m_t;
    int m_sub = -1;     // subreport being read, -1 for the report itself
    int m_band = -1;    // band receiving elements in the current section
    int m_line = 0;
    bool m_inBody = false;  // a band or group has been read (page, font and params come first)
    // A {?name} may be read before its param line, so the name waits here with its line number
    // until finish() can look it up.
    struct PendingParam {
        QString name;
        int line;
    };
    // The place of a subreport element, kept as indexes because the lists holding it still grow
    // while reading goes on. A section of -1 means the main report, as with m_sub.
    struct PendingSubreport {
        int section, band, element;
        QString links;
        int line;
    };
    std::vector<PendingParam> m_params;
    std::vector<PendingSubreport> m_subs;
};

// Handles the lines in file order and stops at the first error, so a message names one fault at a
// time. On failure the half-filled template is not returned; on success error is left untouched.
std::shared_ptr<ReportTemplate> Parser::run(const QString& text, QString* error)
{
    m_t = std::make_shared<ReportTemplate>();
    m_t->defaultFont.setFamily(QStringLiteral("DejaVu Sans"));
    m_t->defaultFont.setStyleHint(QFont::SansSerif);
    m_t->defaultFont.setHintingPreference(QFont::PreferNoHinting);
    m_t->defaultFont.setPixelSize(fontUnits(9));
    const QStringList lines = text.split(QLatin1Char('\n'));
    try {
        for (m_line = 1; m_line <= lines.size(); ++m_line) {
            QString line = lines[m_line - 1];
            // Lines are split at the line feed, so files with CR LF endings still carry the
            // carriage return, which would otherwise end up in the error of an unclosed quote or
            // behind the last value.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            Statement st = tokenize(line);
            if (st.keyword.isEmpty())
                continue;
            statement(st);
            // Has to follow statement(), because the handlers mark attributes as used while they
            // read them.
            checkUnused(st);
        }
        // From here on an error belongs to no single line, so the message gets no "line N:"
        // prefix. finish() sets m_line again when it checks an entry that has a line.
        m_line = 0;
        if (m_sub >= 0)
            throw ParseError{QStringLiteral("subreport \"%1\" has no \"end subreport\"").arg(section().name)};
        finish();
    } catch (const ParseError& e) {
        if (error)
            *error = m_line > 0 ? QStringLiteral("line %1: %2").arg(m_line).arg(e.text) : e.text;
        return nullptr;
    }
    return m_t;
}

// Turns a misspelt attribute such as heigth=10 into an error instead of ignoring it. If several
// are unknown, which one is named is not fixed, since a QHash has no defined order.
void Parser::checkUnused(const Statement& st)
{
    for (auto it = st.attrs.cbegin(); it != st.attrs.cend(); ++it)
        if (!st.used.contains(it.key()))
            throw ParseError{QStringLiteral("\"%1\" is not known to \"%2\"").arg(it.key(), st.keyword)};
}

// Picks the handler by keyword and enforces where a statement may stand. The position rules rest
// on m_sub and m_inBody, which the group, band and begin statements set; m_inBody is never cleared
// again.
void Parser::statement(Statement& st)
{
    const QString& k = st.keyword;
    if (k == QLatin1String("report")) {
        if (m_inBody || m_sub >= 0)
            throw ParseError{QStringLiteral("\"report\" belongs before the groups and bands")};
        m_t->title = st.take(QStringLiteral("title"));
        if (!st.positional.isEmpty())
            throw ParseError{QStringLiteral("\"report\" takes only title=")};
    } else if (k == QLatin1String("page")) {
        if (m_inBody || m_sub >= 0)
            throw ParseError{QStringLiteral("\"page\" belongs before the groups and bands")};
        pageStatement(st);
    } else if (k == QLatin1String("font")) {
        // Text elements copy the default font at the moment they are read. A font line after the
        // first band would therefore reach some texts and miss others.
        if (m_inBody || m_sub >= 0)
            throw ParseError{QStringLiteral("\"font\" belongs before the groups and bands")};
        fontStatement(st, m_t->defaultFont, true);
    } else if (k == QLatin1String("param")) {
        if (m_sub >= 0)
            throw ParseError{QStringLiteral("parameters belong to the report, not to a subreport")};
        if (st.positional.isEmpty() || st.positionalQuoted.first())
            throw ParseError{QStringLiteral("\"param\" needs a name")};
        Parameter p;
        p.name = st.positional.first();
        if (st.positional.size() > 2 || (st.positional.size() == 2 && !st.positionalQuoted[1]))
            throw ParseError{QStringLiteral("\"param\" takes a name and one quoted default")};
        // With a quoted default present, default= is not taken, so a line giving both is refused
        // by checkUnused as having an unknown attribute.
        p.defaultValue = st.positional.size() == 2 ? st.positional[1] : st.take(QStringLiteral("default"));
        if (m_t->parameter(p.name))
            throw ParseError{QStringLiteral("parameter \"%1\" is declared twice").arg(p.name)};
        m_t->parameters.push_back(p);
    } else if (k == QLatin1String("group")) {
        groupStatement(st);
    } else if (k == QLatin1String("band")) {
        bandStatement(st);
    } else if (k == QLatin1String("begin")) {
        if (st.positional.size() != 2 || st.positional[0].toLower() != QLatin1String("subreport"))
            throw ParseError{QStringLiteral("write \"begin subreport NAME\"")};
        if (m_sub >= 0)
            throw ParseError{QStringLiteral("a subreport cannot hold another subreport")};
        if (m_t->subreportIndex(st.positional[1]) >= 0)
            throw ParseError{QStringLiteral("subreport \"%1\" is defined twice").arg(st.positional[1])};
        // The new section becomes the target of the group, band and element lines up to "end
        // subreport". m_band is cleared because its index counted the bands of the main report,
        // and an element must not land in a band of the same number here.
        Section s;
        s.name = st.positional[1];
        m_t->subreports.push_back(s);
        m_sub = int(m_t->subreports.size()) - 1;
        m_band = -1;
        m_inBody = true;
    } else if (k == QLatin1String("end")) {
        if (st.positional.size() != 1 || st.positional[0].toLower() != QLatin1String("subreport") || m_sub < 0)
            throw ParseError{QStringLiteral("\"end subreport\" without \"begin subreport\"")};
        m_sub = -1;
        m_band = -1;  // elements after the subreport belong to no band until the next "band" line
    } else if (k == QLatin1String("text") || k == QLatin1String("line") || k == QLatin1String("box")
               || k == QLatin1String("subreport")) {
        elementStatement(st);
    } else {
        throw ParseError{QStringLiteral("unknown keyword \"%1\"").arg(st.keyword)};
    }
}

// Settings that are absent keep their present value, so a second page line changes only what it
// names. The checks on the margins come last because they need the final size and orientation.
void Parser::pageStatement(Statement& st)
{
    // Set when the size is given as WIDTHxHEIGHT, whose orientation follows from the numbers. It
    // lets the orientation block below detect a contradiction.
    bool custom = false;
    QPageLayout::Orientation customOrientation = QPageLayout::Portrait;
    if (st.has(QStringLiteral("size"))) {
        const QString size = st.take(QStringLiteral("size")).trimmed();
        m_t->pageName = size;
        static const struct {
            const char* name;
            QPageSize::PageSizeId id;
        } named[] = {{"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5},
                     {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
                     {"Executive", QPageSize::Executive}};
        bool found = false;
        for (const auto& n : named)
            if (size.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
                m_t->paperSize = QPageSize(n.id).size(QPageSize::Millimeter);
                found = true;
            }
        if (!found && size.compare(QLatin1String("F4"), Qt::CaseInsensitive) == 0) {
            m_t->paperSize = QSizeF(215, 330);  // the folio sheet in use locally
            found = true;
        }
        if (!found) {
            // Reached only after the named sizes have failed, so "Executive", which contains an
            // "x" itself, is not cut apart. "210x297" splits into two numbers; a word without "x"
            // gives one part and the error.
            const QStringList wh = size.toLower().split(QLatin1Char('x'));
            if (wh.size() != 2)
                throw ParseError{QStringLiteral("page size \"%1\" is neither a known name nor WIDTHxHEIGHT").arg(size)};
            m_t->paperSize = QSizeF(toMm(wh[0], QStringLiteral("page width")), toMm(wh[1], QStringLiteral("page height")));
            if (m_t->paperSize.width() < 20 || m_t->paperSize.height() < 20)
                throw ParseError{QStringLiteral("page size \"%1\" is too small").arg(size)};
            // WIDTHxHEIGHT is the page as printed: the paper is kept upright and the orientation turns it.
            customOrientation = m_t->paperSize.width() > m_t->paperSize.height() ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait;
            // For size=297x210 the width is the larger side, so the paper is stored as 210 x 297
            // with Landscape, and pageSize() gives back 297 x 210. A square page counts as
            // portrait.
            if (customOrientation == QPageLayout::Landscape)
                m_t->paperSize.transpose();
            m_t->orientation = customOrientation;
            custom = true;
        }
    }
    if (st.has(QStringLiteral("orientation"))) {
        const QString o = st.take(QStringLiteral("orientation")).toLower();
        QPageLayout::Orientation orientation;
        if (o == QLatin1String("portrait"))
            orientation = QPageLayout::Portrait;
        else if (o == QLatin1String("landscape"))
            orientation = QPageLayout::Landscape;
        else
            throw ParseError{QStringLiteral("orientation must be portrait or landscape")};
        // Naming the orientation is allowed when it agrees with the size: 297x210 with landscape
        // passes, with portrait it is refused. For a named size either word is accepted.
        if (custom && orientation != customOrientation)
            throw ParseError{QStringLiteral("a page of WIDTHxHEIGHT takes its orientation from its size")};
        m_t->orientation = orientation;
    }
    if (st.has(QStringLiteral("margins"))) {
        // One number applies to all four sides. Four numbers are taken in the order QMarginsF
        // expects: left, top, right, bottom.
        const QStringList m = st.take(QStringLiteral("margins")).split(QLatin1Char(','));
        if (m.size() == 1) {
            const double v = toMm(m[0], QStringLiteral("margin"));
            m_t->margins = QMarginsF(v, v, v, v);
        } else if (m.size() == 4) {
            m_t->margins = QMarginsF(toMm(m[0], QStringLiteral("margin")), toMm(m[1], QStringLiteral("margin")),
                                     toMm(m[2], QStringLiteral("margin")), toMm(m[3], QStringLiteral("margin")));
        } else {
            throw ParseError{QStringLiteral("margins are one number or four: left,top,right,bottom")};
        }
    }
    // Checked on the turned page and also when margins= is absent, since a new size may be too
    // small for the margins already set. A sum equal to the side is refused: 20x20 with margins=10
    // leaves 20 - 10 - 10 = 0.
    const QSizeF s = m_t->pageSize();
    if (m_t->margins.left() < 0 || m_t->margins.top() < 0 || m_t->margins.right() < 0 || m_t->margins.bottom() < 0
        || m_t->margins.left() + m_t->margins.right() >= s.width()
        || m_t->margins.top() + m_t->margins.bottom() >= s.height())
        throw ParseError{QStringLiteral("the margins leave no room on the page")};
    if (!st.positional.isEmpty())
        throw ParseError{QStringLiteral("\"page\" takes size=, orientation= and margins=")};
}

// Serves both the font line and the text element, changing only what is given in the font passed
// in. With flagsAllowed false the bare words are not looked at, because a text element reads its
// own words, which include "grow".
void Parser::fontStatement(Statement& st, QFont& font, bool flagsAllowed)
{
    if (st.has(QStringLiteral("family")))
        font.setFamily(st.take(QStringLiteral("family")));
    if (st.has(QStringLiteral("size"))) {
        const double pt = toMm(st.take(QStringLiteral("size")), QStringLiteral("font size"));
        if (pt <= 0 || pt > 200)
            throw ParseError{QStringLiteral("font size %1 is out of range").arg(pt)};
        font.setPixelSize(fontUnits(pt));
    }
    if (!flagsAllowed)
        return;
    for (int i = 0; i < st.positional.size(); ++i) {
        if (st.positionalQuoted[i])
            throw ParseError{QStringLiteral("\"font\" takes family=, size= and the words bold, italic, underline")};
        const QString w = st.positional[i].toLower();
        if (w == QLatin1String("bold"))
            font.setBold(true);
        else if (w == QLatin1String("italic"))
            font.setItalic(true);
        else if (w == QLatin1String("underline"))
            font.setUnderline(true);
        else
            throw ParseError{QStringLiteral("unknown word \"%1\"").arg(st.positional[i])};
    }
}

// Groups must be known before the bands that use them, because bandStatement and the aggregate
// scopes look the name up at once. Only report and page headers may stand earlier.
void Parser::groupStatement(Statement& st)
{
    Section& s = section();
    for (const Band& b : s.bands)
        if (b.kind != BandKind::ReportHeader && b.kind != BandKind::PageHeader)
            throw ParseError{QStringLiteral("groups are declared before the group and detail bands")};
    if (st.positional.size() != 1 || st.positionalQuoted.first())
        throw ParseError{QStringLiteral("write \"group NAME field=FIELD\"")};
    Group g;
    g.name = st.positional.first();
    for (const Group& other : s.groups)
        if (other.name.compare(g.name, Qt::CaseInsensitive) == 0)
            throw ParseError{QStringLiteral("group \"%1\" is declared twice").arg(g.name)};
    // "report" and "page" are scope words of the aggregates, as in {@sum(JUMLAH, page)}.
    // parsePlaceholder tests them before the group names, so a group called "page" could not be
    // reached.
    if (g.name.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0
        || g.name.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0)
        throw ParseError{QStringLiteral("\"%1\" cannot name a group").arg(g.name)};
    const QString field = st.take(QStringLiteral("field")).trimmed();
    if (field.isEmpty())
        throw ParseError{QStringLiteral("group \"%1\" needs field=").arg(g.name)};
    // toInt() gives 0 for text that is no number, so "#0", "#-1" and "#abc" all fail this one
    // test.
    if (field.startsWith(QLatin1Char('#')) && field.mid(1).toInt() < 1)
        throw ParseError{QStringLiteral("\"%1\" is no column position").arg(field)};
    g.slot = s.slotOf(field);
    if (st.has(QStringLiteral("repeat")))
        g.repeatHeader = toYesNo(st.take(QStringLiteral("repeat")), QStringLiteral("repeat"));
    if (st.has(QStringLiteral("newpage")))
        g.newPage = toYesNo(st.take(QStringLiteral("newpage")), QStringLiteral("newpage"));
    s.groups.push_back(g);
    m_inBody = true;
}

// Adds a band to the current section and makes it the target of the element lines that follow,
// until the next band line or a change of section.
void Parser::bandStatement(Statement& st)
{
    if (st.positional.size() != 1 || st.positionalQuoted.first())
        throw ParseError{QStringLiteral("write \"band KIND height=H\"")};
    static const struct {
        const char* name;
        BandKind kind;
    } kinds[] = {{"reportheader", BandKind::ReportHeader}, {"pageheader", BandKind::PageHeader},
                 {"groupheader", BandKind::GroupHeader},   {"detail", BandKind::Detail},
                 {"groupfooter", BandKind::GroupFooter},   {"pagefooter", BandKind::PageFooter},
                 {"reportfooter", BandKind::ReportFooter}};
    Band b;
    b.line = m_line;
    bool found = false;
    for (const auto& k : kinds)
        if (st.positional.first().compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            b.kind = k.kind;
            found = true;
        }
    if (!found)
        throw ParseError{QStringLiteral("unknown band \"%1\"").arg(st.positional.first())};
    // Page headers and footers belong to the printed page, which the main report owns, so the
    // check depends on m_sub alone.
    if (m_sub >= 0 && (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter))
        throw ParseError{QStringLiteral("a subreport has no page header or footer")};
    Section& s = section();
    if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
        // The name is resolved to an index into the section's groups. A subreport sees its own
        // groups here, not those of the main report.
        const QString name = st.take(QStringLiteral("group"));
        for (size_t i = 0; i < s.groups.size(); ++i)
            if (s.groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
                b.group = int(i);
        if (b.group < 0)
            throw ParseError{name.isEmpty() ? QStringLiteral("a group band needs group=")
                                            : QStringLiteral("unknown group \"%1\"").arg(name)};
    }
    // A band without height= gets 0, which is allowed; a negative height is not.
    b.height = toMm(st.take(QStringLiteral("height"), QStringLiteral("0")), QStringLiteral("height"));
    if (b.height < 0)
        throw ParseError{QStringLiteral("a band height cannot be negative")};
    m_band = int(s.bands.size());  // the band's own condition may use group scopes of its own band
    s.bands.push_back(b);
    // Parsed after the band is stored, and the result goes straight into the stored copy.
    // Assigning to the local b at this point would be lost.
    if (st.has(QStringLiteral("if")))
        s.bands.back().visible = parseCondition(st.take(QStringLiteral("if")));
    m_inBody = true;
}

// Builds one element and appends it to the band in m_band. The element is stored as the last step,
// so an error on the way leaves the band as it was.
void Parser::elementStatement(Statement& st)
{
    if (m_band < 0)
        throw ParseError{QStringLiteral("\"%1\" comes after a \"band\" line").arg(st.keyword)};
    Section& s = section();
    Element e;
    // Fetches a coordinate that must be present. The has() test is needed because take() alone
    // would hand an empty text to toMm, whose message would not say which element lacks the
    // attribute.
    auto coord = [&](const char* key) {
        const QString k = QLatin1String(key);
        if (!st.has(k))
            throw ParseError{QStringLiteral("\"%1\" needs %2=").arg(st.keyword, k)};
        return toMm(st.take(k), k);
    };
    // Separates content from options: in text ... "bold" bold the first is printed and the second
    // sets the font.
    QStringList words;
    QStringList quoted;
    for (int i = 0; i < st.positional.size(); ++i)
        (st.positionalQuoted[i] ? quoted : words) << st.positional[i];

    if (st.keyword == QLatin1String("text")) {
        e.kind = Element::Kind::Text;
        e.x = coord("x");
        e.y = coord("y");
        e.w = coord("w");
        e.h = coord("h");
        if (e.w <= 0 || e.h <= 0)
            throw ParseError{QStringLiteral("a text needs a width and a height above 0")};
        QString content;
        // The content comes from text= or from one quoted text, not from both. With neither, the
        // content stays empty and the element has no parts.
        if (st.has(QStringLiteral("text"))) {
            if (!quoted.isEmpty())
                throw ParseError{QStringLiteral("the text is given twice")};
            content = st.take(QStringLiteral("text"));
        } else if (quoted.size() == 1) {
            content = quoted.first();
        } else if (quoted.size() > 1) {
            throw ParseError{QStringLiteral("a text takes one quoted text")};
        }
        e.text = parseText(content);
        e.font = m_t->defaultFont;
        // fontStatement works on a copy that has the attributes but no positionals. The keys it
        // used must be carried back, or checkUnused would refuse family= and size= on a text.
        Statement fontPart;
        fontPart.attrs = st.attrs;
        fontStatement(fontPart, e.font, false);
        st.used.unite(fontPart.used);
        int h = Qt::AlignLeft;
        const QString align = st.take(QStringLiteral("align"), QStringLiteral("left")).toLower();
        if (align == QLatin1String("center") || align == QLatin1String("centre"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (align == QLatin1String("justify"))
            h = Qt::AlignJustify;
        else if (align != QLatin1String("left"))
            throw ParseError{QStringLiteral("align must be left, center, right or justify")};
        for (const QString& w : words) {
            const QString lw = w.toLower();
            if (lw == QLatin1String("bold"))
                e.font.setBold(true);
            else if (lw == QLatin1String("italic"))
                e.font.setItalic(true);
            else if (lw == QLatin1String("underline"))
                e.font.setUnderline(true);
            else if (lw == QLatin1String("grow"))
                e.grow = true;
            else
                throw ParseError{QStringLiteral("unknown word \"%1\"").arg(w)};
        }
        // The default depends on "grow", so the words have to be read first: a growing text starts
        // at the top, a fixed one is centred in its height. valign= overrides either.
        int v = e.grow ? Qt::AlignTop : Qt::AlignVCenter;
        if (st.has(QStringLiteral("valign"))) {
            const QString va = st.take(QStringLiteral("valign")).toLower();
            if (va == QLatin1String("top"))
                v = Qt::AlignTop;
            else if (va == QLatin1String("middle"))
                v = Qt::AlignVCenter;
            else if (va == QLatin1String("bottom"))
                v = Qt::AlignBottom;
            else
                throw ParseError{QStringLiteral("valign must be top, middle or bottom")};
        }
        e.alignment = h | v;
        if (st.has(QStringLiteral("color")))
            e.color = toColor(st.take(QStringLiteral("color")));
    } else if (st.keyword == QLatin1String("line") || st.keyword == QLatin1String("box")) {
        if (!quoted.isEmpty() || !words.isEmpty())
            throw ParseError{QStringLiteral("\"%1\" takes only attributes").arg(st.keyword)};
        if (st.keyword == QLatin1String("line")) {
            e.kind = Element::Kind::Line;
            e.x = coord("x1");
            e.y = coord("y1");
            // A line is stored as a start point and an extent: x1=10 x2=50 gives w 40, and x1=50
            // x2=10 gives -40. Zero and negative values are valid for a line, unlike for a box.
            e.w = coord("x2") - e.x;
            e.h = coord("y2") - e.y;
        } else {
            e.kind = Element::Kind::Box;
            e.x = coord("x");
            e.y = coord("y");
            e.w = coord("w");
            e.h = coord("h");
            if (e.w <= 0 || e.h <= 0)
                throw ParseError{QStringLiteral("a box needs a width and a height above 0")};
            if (st.has(QStringLiteral("fill")))
                e.fill = toColor(st.take(QStringLiteral("fill")));
        }
        if (st.has(QStringLiteral("width"))) {
            // width= is the thickness of the pen and applies to lines and boxes; the width of a
            // box itself is w=. Zero is accepted.
            e.penWidth = toMm(st.take(QStringLiteral("width")), QStringLiteral("width"));
            if (e.penWidth < 0)
                throw ParseError{QStringLiteral("a line width cannot be negative")};
        }
        if (st.has(QStringLiteral("color")))
            e.color = toColor(st.take(QStringLiteral("color")));
        if (st.has(QStringLiteral("style"))) {
            const QString style = st.take(QStringLiteral("style")).toLower();
            if (style == QLatin1String("solid"))
                e.penStyle = Qt::SolidLine;
            else if (style == QLatin1String("dash"))
                e.penStyle = Qt::DashLine;
            else if (style == QLatin1String("dot"))
                e.penStyle = Qt::DotLine;
            else
                throw ParseError{QStringLiteral("style must be solid, dash or dot")};
        }
    } else {  // subreport
        if (m_sub >= 0)
            throw ParseError{QStringLiteral("a subreport cannot hold another subreport")};
        if (words.isEmpty() || !quoted.isEmpty())
            throw ParseError{QStringLiteral("write \"subreport NAME x=X link=SUBFIELD=FIELD\"")};
        e.kind = Element::Kind::Subreport;
        // The name is stored unchecked, because the "begin subreport" block may come later in the
        // file. finish() checks it.
        e.subreport = words.first();
        for (const QString& w : words.mid(1)) {
            if (w.compare(QLatin1String("always"), Qt::CaseInsensitive) != 0)
                throw ParseError{QStringLiteral("unknown word \"%1\"").arg(w)};
            e.printEmpty = true;
        }
        e.x = st.has(QStringLiteral("x")) ? coord("x") : 0;
        // The element is not yet in the list, so the current size of the list is the index it will
        // get at the end of this method. Nothing between here and that append may add another
        // element to the band.
        m_subs.push_back({m_sub, m_band, int(s.bands[size_t(m_band)].elements.size()),
                          st.take(QStringLiteral("link")), m_line});
    }
    if (st.has(QStringLiteral("if")))
        e.visible = parseCondition(st.take(QStringLiteral("if")));
    s.bands[size_t(m_band)].elements.push_back(e);
}

// Splits a text into literal and placeholder parts in reading order: "Hal {@page} / {@pages}"
// becomes "Hal ", the page, " / " and the page count. "{{" and "}}" stand for one brace, and a
// lone "}" outside a placeholder is kept as it is. An empty text gives no parts.
TextExpr Parser::parseText(const QString& text)
{
    TextExpr expr;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            TextPart p;
            p.text = literal;
            expr.parts.push_back(p);
            literal.clear();
        }
    };
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('{')) {
                literal += c;
                ++i;
                continue;
            }
            // The first "}" closes the placeholder, so neither a field name nor a format can
            // contain one.
            const int close = int(text.indexOf(QLatin1Char('}'), i + 1));
            if (close < 0)
                throw ParseError{QStringLiteral("\"{\" without \"}\" in \"%1\"").arg(text)};
            // The literal collected so far must be stored before the placeholder, or the two would
            // change places.
            flush();
            expr.parts.push_back(parsePlaceholder(text.mid(i + 1, close - i - 1)));
            i = close;
        } else if (c == QLatin1Char('}') && i + 1 < n && text[i + 1] == QLatin1Char('}')) {
            literal += c;
            ++i;
        } else {
            literal += c;
        }
    }
    flush();
    return expr;
}

// Tells the kinds apart by the first character: "?" is a parameter, "#" a column position, "@" a
// built-in value or an aggregate, and anything else a field name. Field names are not checked
// against data here; an unfamiliar name just gets a new slot.
TextPart Parser::parsePlaceholder(const QString& inner)
{
    TextPart p;
    QString placeholder = inner;
    const int bar = int(inner.indexOf(QLatin1Char('|')));
    // The first "|" separates the format, so {TOTAL | abc} gives TOTAL with the format "abc".
    // Later bars belong to the format.
    if (bar >= 0) {
        placeholder = inner.left(bar);
        p.format = inner.mid(bar + 1).trimmed();
    }
    placeholder = placeholder.trimmed();
    if (placeholder.isEmpty())
        throw ParseError{QStringLiteral("empty placeholder \"{%1}\"").arg(inner)};
    Section& s = section();
    if (placeholder.startsWith(QLatin1Char('?'))) {
        p.kind = TextPart::Kind::Param;
        p.text = placeholder.mid(1).trimmed();
        if (p.text.isEmpty())
            throw ParseError{QStringLiteral("\"{?}\" names no parameter")};
        m_params.push_back({p.text, m_line});
        return p;
    }
    if (placeholder.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int pos = placeholder.mid(1).toInt(&ok);
        if (!ok || pos < 1)
            throw ParseError{QStringLiteral("\"{%1}\" is no column position").arg(placeholder)};
        p.kind = TextPart::Kind::Field;
        p.slot = s.slotOf(placeholder);
        return p;
    }
    if (!placeholder.startsWith(QLatin1Char('@'))) {
        p.kind = TextPart::Kind::Field;
        p.slot = s.slotOf(placeholder);
        return p;
    }
    QString body = placeholder.mid(1).trimmed();
    QString fn = body;
    QStringList args;
    bool hasArgs = false;
    const int open = int(body.indexOf(QLatin1Char('(')));
    if (open >= 0) {
        if (!body.endsWith(QLatin1Char(')')))
            throw ParseError{QStringLiteral("\"{%1}\" lacks its closing parenthesis").arg(placeholder)};
        fn = body.left(open).trimmed();
        // For "sum(JUMLAH, KOTA)" the parenthesis opens at 3 and the length is 17, so 17 - 3 - 2 =
        // 12 characters are taken from position 4: "JUMLAH, KOTA".
        const QString inside = body.mid(open + 1, body.size() - open - 2).trimmed();
        hasArgs = true;
        if (!inside.isEmpty())
            for (const QString& a : inside.split(QLatin1Char(',')))
                args << a.trimmed();
    }
    fn = fn.toLower();
    static const struct {
        const char* name;
        TextPart::Kind kind;
    } specials[] = {{"page", TextPart::Kind::Page},
                    {"pages", TextPart::Kind::Pages},
                    {"date", TextPart::Kind::PrintDate},
                    {"time", TextPart::Kind::PrintTime},
                    {"repeated", TextPart::Kind::Repeated}};
    for (const auto& sp : specials)
        if (fn == QLatin1String(sp.name)) {
            // hasArgs is also true for empty parentheses, so "@page()" is refused while "@count()"
            // further down is accepted.
            if (hasArgs)
                throw ParseError{QStringLiteral("\"@%1\" takes no arguments").arg(fn)};
            p.kind = sp.kind;
            return p;
        }
    static const struct {
        const char* name;
        TextPart::Function fn;
        // True for the functions that can count rows without looking at a field. Their slot is
        // then left at its default.
        bool fieldOptional;
    } functions[] = {{"sum", TextPart::Function::Sum, false},        {"count", TextPart::Function::Count, true},
                     {"avg", TextPart::Function::Avg, false},        {"min", TextPart::Function::Min, false},
                     {"max", TextPart::Function::Max, false},        {"runsum", TextPart::Function::RunSum, false},
                     {"runcount", TextPart::Function::RunCount, true}};
    for (const auto& f : functions) {
        if (fn != QLatin1String(f.name))
            continue;
        p.kind = TextPart::Kind::Aggregate;
        p.function = f.fn;
        if (args.size() > 2)
            throw ParseError{QStringLiteral("\"@%1\" takes a field and a scope").arg(fn)};
        // value() returns an empty text when the argument is missing, so "@count", "@count()" and
        // "@count(*)" take the same path. "@sum(*)" is refused because a sum needs a field.
        const QString field = args.value(0);
        if (field.isEmpty() || field == QLatin1String("*")) {
            if (!f.fieldOptional)
                throw ParseError{QStringLiteral("\"@%1\" needs a field").arg(fn)};
        } else {
            if (field.startsWith(QLatin1Char('#')) && field.mid(1).toInt() < 1)
                throw ParseError{QStringLiteral("\"%1\" is no column position").arg(field)};
            p.slot = s.slotOf(field);
        }
        const QString scope = args.value(1);
        if (scope.isEmpty()) {
            // An omitted scope is recorded as such and not resolved here.
            p.scope = TextPart::Scope::Default;
        } else if (scope.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0) {
            p.scope = TextPart::Scope::Report;
        } else if (scope.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
            if (m_sub >= 0)
                throw ParseError{QStringLiteral("a subreport has no page scope")};
            p.scope = TextPart::Scope::Page;
        } else {
            // The name must belong to a group of the current section that has already been
            // declared. If none matches, p.group stays negative, which is what the test below
            // relies on.
            p.scope = TextPart::Scope::Group;
            for (size_t g = 0; g < s.groups.size(); ++g)
                if (s.groups[g].name.compare(scope, Qt::CaseInsensitive) == 0)
                    p.group = int(g);
            if (p.group < 0)
                throw ParseError{QStringLiteral("unknown group \"%1\"").arg(scope)};
        }
        return p;
    }
    throw ParseError{QStringLiteral("unknown \"@%1\"").arg(fn)};
}

// Builds an "or" of "and" groups, so "and" binds tighter: {A} = 1 and {B} = 2 or {C} = 3 gives the
// groups [A = 1, B = 2] and [C = 3]. Parentheses have no grouping meaning.
Condition Parser::parseCondition(const QString& text)
{
    // Split on the words "and" / "or" standing between blanks outside braces and quotes.
    Condition c;
    std::vector<Condition::Comparison> current;
    int depth = 0;
    QChar quote;
    int segStart = 0;
    const int n = int(text.size());
    // Parses the text from segStart up to end as one comparison and adds it to the open "and"
    // group. An empty part is an error, which also covers an empty condition.
    auto closeSegment = [&](int end) {
        const QString seg = text.mid(segStart, end - segStart).trimmed();
        if (seg.isEmpty())
            throw ParseError{QStringLiteral("condition \"%1\" has an empty part").arg(text)};
        current.push_back(parseComparison(seg));
    };
    for (int i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (!quote.isNull()) {
            // Inside quotes only the same quote character ends the text, so 'A and "B"' stays
            // whole, along with the word "and" in it.
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('{')) {
            ++depth;
        } else if (ch == QLatin1Char('}')) {
            depth = qMax(0, depth - 1);
        } else if (depth == 0 && ch.isSpace()) {
            for (const char* word : {"and", "or"}) {
                const int len = int(qstrlen(word));
                // The word counts only with a blank on both sides: the blank before it is ch, the
                // one behind it is tested here. A word such as "order" is therefore not taken for
                // "or".
                if (i + 1 + len < n && text.mid(i + 1, len).compare(QLatin1String(word), Qt::CaseInsensitive) == 0
                    && text[i + 1 + len].isSpace()) {
                    closeSegment(i);
                    if (len == 2) {  // "or" closes the group of "and"s
                        c.anyOf.push_back(current);
                        current.clear();
                    }
                    // Leaves i on the last letter of the word, so the loop next sees the blank
                    // behind it. That blank can introduce another word, which is how "{A} and or
                    // {B}" ends in the error for an empty part.
                    i += len;
                    segStart = i + 1;
                    break;
                }
            }
        }
    }
    if (!quote.isNull())
        throw ParseError{QStringLiteral("condition \"%1\" has an unclosed quote").arg(text)};
    // The last comparison has no word behind it, so it and its group are closed here.
    closeSegment(n);
    c.anyOf.push_back(current);
    return c;
}

// Splits at the first operator outside quotes and braces. In "{JUMLAH} >= 1000" it is found at
// position 9 with length 2, leaving "{JUMLAH}" and "1000" once trimmed. A later operator stays in
// the text of the right side.
Condition::Comparison Parser::parseComparison(const QString& text)
{
    Condition::Comparison cmp;
    int depth = 0;
    QChar quote;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            continue;
        }
        if (ch == QLatin1Char('{'))
            ++depth;
        else if (ch == QLatin1Char('}'))
            depth = qMax(0, depth - 1);
        if (depth > 0 || (ch != QLatin1Char('=') && ch != QLatin1Char('<') && ch != QLatin1Char('>')))
            continue;
        // The two-character operators must be tried first; otherwise "<=" would be read as "<"
        // with a right side starting with "=".
        const QString two = text.mid(i, 2);
        int len = 1;
        if (two == QLatin1String("<>")) {
            cmp.op = Condition::Op::Ne;
            len = 2;
        } else if (two == QLatin1String("<=")) {
            cmp.op = Condition::Op::Le;
            len = 2;
        } else if (two == QLatin1String(">=")) {
            cmp.op = Condition::Op::Ge;
            len = 2;
        } else if (ch == QLatin1Char('=')) {
            cmp.op = Condition::Op::Eq;
        } else if (ch == QLatin1Char('<')) {
            cmp.op = Condition::Op::Lt;
        } else {
            cmp.op = Condition::Op::Gt;
        }
        cmp.left = parseOperand(text.left(i));
        cmp.right = parseOperand(text.mid(i + len));
        return cmp;
    }
    // Without an operator the whole text becomes the left side, and op and right keep their
    // defaults.
    cmp.left = parseOperand(text);
    return cmp;
}

// A text enclosed in equal quotes is taken literally, so '{A}' is three characters and not a
// field. '' gives an expression without parts, the same as parseText makes of an empty text.
// Unquoted text may mix literals and placeholders.
TextExpr Parser::parseOperand(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() >= 2 && (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) && t.back() == t.front()) {
        TextExpr e;
        TextPart p;
        p.text = t.mid(1, t.size() - 2);
        if (!p.text.isEmpty())
            e.parts.push_back(p);
        return e;
    }
    return parseText(t);
}

// Resolves what had to wait for the whole file: parameters used in placeholders, then subreport
// elements and their links.
void Parser::finish()
{
    for (const PendingParam& p : m_params)
        if (!m_t->parameter(p.name)) {
            // Points the error message at the line that used the parameter, since run() takes the
            // line number from m_line.
            m_line = p.line;
            throw ParseError{QStringLiteral("parameter \"%1\" is not declared with \"param\"").arg(p.name)};
        }
    for (const PendingSubreport& ps : m_subs) {
        m_line = ps.line;
        Section& owner = ps.section < 0 ? m_t->main : m_t->subreports[size_t(ps.section)];
        Element& e = owner.bands[size_t(ps.band)].elements[size_t(ps.element)];
        const int idx = m_t->subreportIndex(e.subreport);
        if (idx < 0)
            throw ParseError{QStringLiteral("subreport \"%1\" is not defined").arg(e.subreport)};
        Section& sub = m_t->subreports[size_t(idx)];
        // Several links are separated by commas, and a stray comma at the end is ignored.
        // "NO=NO_NOTA" ties the field NO of the subreport to NO_NOTA of the section holding the
        // element.
        for (const QString& pair : ps.links.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList sides = pair.split(QLatin1Char('='));
            if (sides.size() != 2 || sides[0].trimmed().isEmpty() || sides[1].trimmed().isEmpty())
                throw ParseError{QStringLiteral("link \"%1\" is not SUBFIELD=FIELD").arg(pair.trimmed())};
            // slotOf adds a field that no text mentions, so a field used only for linking gets a
            // slot too. It changes just the field lists, so the reference e stays valid.
            e.links.emplace_back(sub.slotOf(sides[0]), owner.slotOf(sides[1]));
        }
    }
}

}  // namespace

// Uses a fresh Parser for each text. The result is handed out as const, so reports sharing a
// template cannot change it through this pointer.
std::shared_ptr<const ReportTemplate> ReportTemplate::parse(const QString& text, QString* error)
{
    Parser parser;
    return parser.run(text, error);
}

std::shared_ptr<const ReportTemplate> ReportTemplate::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return nullptr;
    }
    const QString text = QString::fromUtf8(f.readAll());
    // The parser's message goes into a separate text first, so that the path can be put in front
    // of it.
    QString e;
    auto t = parse(text, &e);
    if (!t && error)
        *error = QStringLiteral("%1: %2").arg(path, e);
    return t;
}

}  // namespace report
