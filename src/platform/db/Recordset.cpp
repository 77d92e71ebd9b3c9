#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace db {

// One column of stored values. Only the vector that fits the column's type is used; a null is a flag.
// `known` is false while every stored value is null: the first value then decides the type.
struct Recordset::Column {
    QString name;
    FieldType type = FieldType::Text;
    bool known = true;
    std::vector<double> num;        // Number
    std::vector<qint64> i64;        // Integer, Boolean, Date (julian day), DateTime (ms since epoch)
    std::vector<quint32> start;     // Text: start and length of each value in the pool
    std::vector<quint32> len;
    std::vector<char16_t> pool;
    std::vector<QByteArray> bytes;  // Bytes
    std::vector<uint8_t> null;

    void grow(int rows)
    {
        null.resize(size_t(rows), 1);
        switch (type) {
        case FieldType::Number: num.resize(size_t(rows), 0.0); break;
        case FieldType::Text:
            start.resize(size_t(rows), 0);
            len.resize(size_t(rows), 0);
            break;
        case FieldType::Bytes: bytes.resize(size_t(rows)); break;
        default: i64.resize(size_t(rows), 0); break;
        }
    }
    QStringView textAt(int row) const
    {
        return QStringView(pool.data() + start[size_t(row)], qsizetype(len[size_t(row)]));
    }
};

// A parsed criterion: a comparison, or AND / OR over two criteria.
struct Recordset::Node {
    enum Kind { Cmp, And, Or } kind = Cmp;
    std::unique_ptr<Node> left, right;
    int col = -1;
    QString op;  // = <> < <= > >= like
    QVariant value;
    bool valueIsNull = false;
    QRegularExpression like;
    QString contains;  // set when a like pattern is only %text%
};

namespace {

const QRegularExpression& isoDate()
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})[-/](\\d{2})[-/](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,6}))?)?)?$"));
    return re;
}

// Reads a date or date-time from the text forms the program and the backends use.
bool parseDateText(const QString& t, QDateTime* out, bool* hasTime)
{
    const QString s = t.trimmed();
    auto m = isoDate().match(s);
    if (m.hasMatch()) {
        QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid())
            return false;
        QTime tm(0, 0);
        *hasTime = !m.captured(4).isEmpty();
        if (*hasTime) {
            int ms = 0;
            if (!m.captured(7).isEmpty())
                ms = int(std::lround(QString(QStringLiteral("0.") + m.captured(7)).toDouble() * 1000.0));
            tm = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), std::min(ms, 999));
        }
        *out = QDateTime(d, tm);
        return true;
    }
    for (const char* f : {"dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "dd/MM/yyyy hh:mm:ss", "dd-MM-yyyy hh:mm"}) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) {
            *out = dt;
            *hasTime = QString::fromLatin1(f).contains(QLatin1Char('h'));
            return true;
        }
    }
    return false;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::close()
{
    m_columns.clear();
    m_view.clear();
    m_deleted.clear();
    m_rows = 0;
    m_pos = -1;
    m_open = false;
    m_filterNode.reset();
    emit rowsReset();
}

QString Recordset::fieldName(int col) const
{
    return col >= 0 && col < fieldCount() ? m_columns[size_t(col)]->name : QString();
}

FieldType Recordset::fieldType(int col) const
{
    return col >= 0 && col < fieldCount() ? m_columns[size_t(col)]->type : FieldType::Text;
}

int Recordset::fieldIndex(const QString& name) const
{
    const QString n = name.trimmed();
    for (int i = 0; i < fieldCount(); ++i)
        if (m_columns[size_t(i)]->name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Recordset::reset(Connection* cnn, const QString& sql)
{
    m_columns.clear();
    m_view.clear();
    m_deleted.clear();
    m_rows = 0;
    m_pos = -1;
    m_open = false;
    m_cnn = cnn;
    m_sql = sql;
    m_error.clear();
    m_sort.clear();
    m_filter.clear();
    m_filterNode.reset();
}

int Recordset::addColumn(const QString& name, FieldType type, bool typeKnown)
{
    auto c = std::make_unique<Column>();
    c->name = name;
    c->type = type;
    c->known = typeKnown;
    m_columns.push_back(std::move(c));
    return fieldCount() - 1;
}

int Recordset::storedRows() const { return m_rows; }

void Recordset::appendRow(const QVariantList& values)
{
    const int row = m_rows++;
    for (auto& c : m_columns)
        c->grow(m_rows);
    m_deleted.push_back(0);
    for (int i = 0; i < fieldCount() && i < values.size(); ++i)
        store(row, i, values[i]);
}

void Recordset::finishLoad()
{
    m_open = true;
    rebuildView();
}

void Recordset::setFieldType(const QString& name, FieldType type)
{
    const int col = fieldIndex(name);
    if (col < 0 || m_columns[size_t(col)]->type == type)
        return;
    Column& c = *m_columns[size_t(col)];
    std::vector<QVariant> old;
    old.resize(size_t(m_rows));
    for (int r = 0; r < m_rows; ++r)
        old[size_t(r)] = stored(r, col);
    auto fresh = std::make_unique<Column>();
    fresh->name = c.name;
    fresh->type = type;
    fresh->grow(m_rows);
    m_columns[size_t(col)] = std::move(fresh);
    for (int r = 0; r < m_rows; ++r)
        store(r, col, old[size_t(r)]);
}

QVariant Recordset::stored(int row, int col) const
{
    const Column& c = *m_columns[size_t(col)];
    if (c.null[size_t(row)])
        return QVariant();
    switch (c.type) {
    case FieldType::Text: return c.textAt(row).toString();
    case FieldType::Number: return c.num[size_t(row)];
    case FieldType::Integer: return qlonglong(c.i64[size_t(row)]);
    case FieldType::Boolean: return c.i64[size_t(row)] != 0;
    case FieldType::Date: return QDate::fromJulianDay(c.i64[size_t(row)]);
    case FieldType::DateTime: return QDateTime::fromMSecsSinceEpoch(c.i64[size_t(row)]);
    case FieldType::Bytes: return c.bytes[size_t(row)];
    }
    return QVariant();
}

bool Recordset::storedNull(int row, int col) const { return m_columns[size_t(col)]->null[size_t(row)] != 0; }

// Stores a value, converting it to the column's type. A value that does not fit widens the column
// (integer to number, date to date-time) or, as the last resort, turns the column into text.
void Recordset::store(int row, int col, const QVariant& v)
{
    Column* c = m_columns[size_t(col)].get();
    if (!v.isValid() || v.isNull()) {
        c->null[size_t(row)] = 1;
        return;
    }
    const int tid = v.typeId();
    auto retype = [&](FieldType t) {
        if (!c->known) {
            // Every value so far is null: take the type of this first value.
            const int rows = m_rows;
            auto fresh = std::make_unique<Column>();
            fresh->name = c->name;
            fresh->type = t;
            fresh->grow(rows);
            m_columns[size_t(col)] = std::move(fresh);
        } else {
            setFieldType(c->name, t);
        }
        c = m_columns[size_t(col)].get();
        c->known = true;
    };
    if (!c->known) {
        bool anyValue = false;
        for (int r = 0; r < m_rows && !anyValue; ++r)
            anyValue = r != row && !c->null[size_t(r)];
        if (!anyValue) {
            FieldType t = FieldType::Text;
            if (tid == QMetaType::Bool) t = FieldType::Boolean;
            else if (tid == QMetaType::Int || tid == QMetaType::LongLong || tid == QMetaType::UInt
                     || tid == QMetaType::ULongLong || tid == QMetaType::Short) t = FieldType::Integer;
            else if (tid == QMetaType::Double || tid == QMetaType::Float) t = FieldType::Number;
            else if (tid == QMetaType::QDate) t = FieldType::Date;
            else if (tid == QMetaType::QDateTime) t = FieldType::DateTime;
            else if (tid == QMetaType::QByteArray) t = FieldType::Bytes;
            else if (tid == QMetaType::QString) {
                QDateTime dt;
                bool hasTime = false;
                if (isoDate().match(v.toString().trimmed()).hasMatch() && parseDateText(v.toString(), &dt, &hasTime))
                    t = hasTime ? FieldType::DateTime : FieldType::Date;
            }
            retype(t);
        } else {
            c->known = true;
        }
    }
    switch (c->type) {
    case FieldType::Text: {
        QString s;
        if (tid == QMetaType::QDate) s = v.toDate().toString(Qt::ISODate);
        else if (tid == QMetaType::QDateTime) s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        else if (tid == QMetaType::Double) s = QString::number(v.toDouble(), 'g', 15);
        else s = v.toString();
        c->start[size_t(row)] = quint32(c->pool.size());
        c->len[size_t(row)] = quint32(s.size());
        c->pool.insert(c->pool.end(), reinterpret_cast<const char16_t*>(s.constData()),
                       reinterpret_cast<const char16_t*>(s.constData()) + s.size());
        break;
    }
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Boolean: {
        if (tid == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            const QString low = v.toString().trimmed().toLower();
            if (c->type == FieldType::Boolean && (low == QLatin1String("true") || low == QLatin1String("false"))) {
                c->i64[size_t(row)] = low == QLatin1String("true");
                break;
            }
            if (!ok) {
                retype(FieldType::Text);
                store(row, col, v);
                return;
            }
            if (c->type == FieldType::Number) c->num[size_t(row)] = d;
            else if (d == std::floor(d)) c->i64[size_t(row)] = qint64(d);
            else {
                retype(FieldType::Number);
                c->num[size_t(row)] = d;
            }
            break;
        }
        if (tid == QMetaType::QDate || tid == QMetaType::QDateTime || tid == QMetaType::QByteArray) {
            retype(FieldType::Text);
            store(row, col, v);
            return;
        }
        const double d = v.toDouble();
        if (c->type == FieldType::Number) {
            c->num[size_t(row)] = d;
        } else if ((tid == QMetaType::Double || tid == QMetaType::Float) && d != std::floor(d)) {
            retype(FieldType::Number);
            c->num[size_t(row)] = d;
        } else if (c->type == FieldType::Boolean && tid != QMetaType::Bool && d != 0 && d != 1) {
            retype(FieldType::Integer);
            c->i64[size_t(row)] = qint64(d);
        } else {
            c->i64[size_t(row)] = tid == QMetaType::Bool ? (v.toBool() ? 1 : 0) : qint64(d);
        }
        break;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        bool hasTime = false;
        if (tid == QMetaType::QDate) dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (tid == QMetaType::QDateTime) {
            dt = v.toDateTime();
            hasTime = dt.time() != QTime(0, 0);
        } else if (!parseDateText(v.toString(), &dt, &hasTime)) {
            if (v.toString().trimmed().isEmpty())
                break;  // an empty text in a date column reads as null
            retype(FieldType::Text);
            store(row, col, v);
            return;
        }
        if (c->type == FieldType::Date && hasTime) {
            retype(FieldType::DateTime);
        }
        if (c->type == FieldType::Date) c->i64[size_t(row)] = dt.date().toJulianDay();
        else c->i64[size_t(row)] = dt.toMSecsSinceEpoch();
        break;
    }
    case FieldType::Bytes:
        c->bytes[size_t(row)] = v.toByteArray();
        break;
    }
    c->null[size_t(row)] = 0;
}

void Recordset::rebuildView()
{
    const int keep = m_pos >= 0 && m_pos < int(m_view.size()) ? m_view[size_t(m_pos)] : -1;
    m_view.clear();
    m_view.reserve(size_t(m_rows));
    for (int r = 0; r < m_rows; ++r)
        if (!m_deleted[size_t(r)] && (!m_filterNode || matches(*m_filterNode, r)))
            m_view.push_back(r);
    if (!m_sort.isEmpty()) {
        // Parsed again here: setSort has validated it.
        struct Key { int col; bool desc; };
        std::vector<Key> keys;
        for (const QString& part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QStringList w = part.simplified().split(QLatin1Char(' '));
            keys.push_back({fieldIndex(w[0].remove(QLatin1Char('[')).remove(QLatin1Char(']'))),
                            w.size() > 1 && w[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0});
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const Key& k : keys) {
                int c = compareStored(a, b, k.col);
                if (c != 0)
                    return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_pos = m_view.empty() ? -1 : 0;
    (void)keep;
    emit rowsReset();
    emit currentChanged(m_pos);
}

int Recordset::compareStored(int a, int b, int col) const
{
    const Column& c = *m_columns[size_t(col)];
    const bool na = c.null[size_t(a)], nb = c.null[size_t(b)];
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (c.type) {
    case FieldType::Text: return c.textAt(a).compare(c.textAt(b), Qt::CaseInsensitive);
    case FieldType::Number: return c.num[size_t(a)] < c.num[size_t(b)] ? -1 : (c.num[size_t(a)] > c.num[size_t(b)] ? 1 : 0);
    case FieldType::Bytes: return c.bytes[size_t(a)] < c.bytes[size_t(b)] ? -1 : (c.bytes[size_t(b)] < c.bytes[size_t(a)] ? 1 : 0);
    default: return c.i64[size_t(a)] < c.i64[size_t(b)] ? -1 : (c.i64[size_t(a)] > c.i64[size_t(b)] ? 1 : 0);
    }
}

void Recordset::moveTo(int pos)
{
    if (m_view.empty())
        pos = -1;
    else
        pos = std::clamp(pos, -1, int(m_view.size()));
    if (pos != m_pos) {
        m_pos = pos;
        emit currentChanged(m_pos);
    }
}

void Recordset::MoveFirst() { moveTo(0); }
void Recordset::MoveLast() { moveTo(int(m_view.size()) - 1); }
void Recordset::MoveNext() { moveTo(m_pos + 1); }
void Recordset::MovePrevious() { moveTo(m_pos - 1); }

int Recordset::AbsolutePosition() const
{
    return m_pos >= 0 && m_pos < int(m_view.size()) ? m_pos + 1 : 0;
}

void Recordset::setAbsolutePosition(int position) { moveTo(position - 1); }

Recordset::Bookmark Recordset::bookmark() const
{
    return m_pos >= 0 && m_pos < int(m_view.size()) ? m_view[size_t(m_pos)] : -1;
}

bool Recordset::setBookmark(Bookmark b)
{
    const int vr = viewRowOf(b);
    if (vr < 0)
        return false;
    moveTo(vr);
    return true;
}

int Recordset::viewRowOf(Bookmark b) const
{
    auto it = std::find(m_view.begin(), m_view.end(), b);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

Recordset::Bookmark Recordset::bookmarkAt(int viewRow) const
{
    return viewRow >= 0 && viewRow < int(m_view.size()) ? m_view[size_t(viewRow)] : -1;
}

QVariant Recordset::value(int col) const
{
    if (col < 0 || col >= fieldCount() || m_pos < 0 || m_pos >= int(m_view.size()))
        return QVariant();
    return stored(m_view[size_t(m_pos)], col);
}

QVariant Recordset::value(const QString& name) const { return value(fieldIndex(name)); }

QString Recordset::text(const QString& name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

double Recordset::number(const QString& name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return 0.0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

bool Recordset::isNull(const QString& name) const { return !value(name).isValid(); }

QVariant Recordset::valueAt(int viewRow, int col) const
{
    if (col < 0 || col >= fieldCount() || viewRow < 0 || viewRow >= int(m_view.size()))
        return QVariant();
    return stored(m_view[size_t(viewRow)], col);
}

bool Recordset::isNullAt(int viewRow, int col) const
{
    if (col < 0 || col >= fieldCount() || viewRow < 0 || viewRow >= int(m_view.size()))
        return true;
    return storedNull(m_view[size_t(viewRow)], col);
}

bool Recordset::setSort(const QString& sort)
{
    const QString s = sort.trimmed();
    for (const QString& part : s.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList w = part.simplified().split(QLatin1Char(' '));
        QString name = w[0];
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (fieldIndex(name) < 0 || w.size() > 2
            || (w.size() == 2 && w[1].compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0
                && w[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0)) {
            m_error = QStringLiteral("The sort order names an unknown field: %1").arg(part.trimmed());
            return false;
        }
    }
    const Bookmark keep = bookmark();
    m_sort = s;
    rebuildView();
    if (keep >= 0)
        setBookmark(keep);
    return true;
}

// --- criteria --------------------------------------------------------------------------------------------

namespace {

struct Lexer {
    QString s;
    int i = 0;
    void skip() { while (i < s.size() && s[i].isSpace()) ++i; }
    bool atEnd() { skip(); return i >= s.size(); }
    // Next token; quoted texts come back with their quotes so the caller can tell them apart.
    QString next()
    {
        skip();
        if (i >= s.size())
            return QString();
        const QChar ch = s[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('#')) {
            const QChar q = ch;
            QString out(q);
            ++i;
            while (i < s.size()) {
                if (s[i] == q) {
                    if (q == QLatin1Char('\'') && i + 1 < s.size() && s[i + 1] == q) {
                        out += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    return out + q;
                }
                out += s[i++];
            }
            return QString();  // unterminated
        }
        if (ch == QLatin1Char('[')) {
            const int end = s.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                return QString();
            QString out = s.mid(i + 1, end - i - 1);
            i = end + 1;
            return out;
        }
        if (ch == QLatin1Char('(') || ch == QLatin1Char(')')) {
            ++i;
            return QString(ch);
        }
        if (ch == QLatin1Char('<') || ch == QLatin1Char('>') || ch == QLatin1Char('=')) {
            QString out(ch);
            ++i;
            if (i < s.size() && (s[i] == QLatin1Char('=') || (ch == QLatin1Char('<') && s[i] == QLatin1Char('>'))))
                out += s[i++];
            return out;
        }
        const int b = i;
        while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('<') && s[i] != QLatin1Char('>')
               && s[i] != QLatin1Char('=') && s[i] != QLatin1Char('(') && s[i] != QLatin1Char(')'))
            ++i;
        return s.mid(b, i - b);
    }
    QString peek()
    {
        const int keep = i;
        QString t = next();
        i = keep;
        return t;
    }
};

bool isWord(const QString& t, const char* w) { return t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }

}  // namespace

std::unique_ptr<Recordset::Node> Recordset::parseCriteria(const QString& text, QString* error) const
{
    Lexer lx{text};
    std::function<std::unique_ptr<Node>()> parseOr, parseAnd, parsePrimary;
    parsePrimary = [&]() -> std::unique_ptr<Node> {
        QString t = lx.next();
        if (t == QLatin1String("(")) {
            auto n = parseOr();
            if (!n || lx.next() != QLatin1String(")")) {
                *error = QStringLiteral("Unbalanced brackets in the criteria");
                return nullptr;
            }
            return n;
        }
        auto n = std::make_unique<Node>();
        n->col = fieldIndex(t);
        if (n->col < 0) {
            *error = QStringLiteral("Unknown field in the criteria: %1").arg(t);
            return nullptr;
        }
        QString op = lx.next();
        if (isWord(op, "like"))
            op = QStringLiteral("like");
        else if (isWord(op, "is")) {
            const QString a = lx.next();
            QString b = a;
            if (isWord(a, "not"))
                b = lx.next();
            if (!isWord(b, "null")) {
                *error = QStringLiteral("Bad IS criterion");
                return nullptr;
            }
            n->op = isWord(a, "not") ? QStringLiteral("<>") : QStringLiteral("=");
            n->valueIsNull = true;
            return n;
        }
        static const QStringList ops{"=", "<>", "<", "<=", ">", ">="};
        if (!ops.contains(op) && op != QLatin1String("like")) {
            *error = QStringLiteral("Unknown operator in the criteria: %1").arg(op);
            return nullptr;
        }
        n->op = op;
        QString v = lx.next();
        if (v.isEmpty()) {
            *error = QStringLiteral("Missing value in the criteria");
            return nullptr;
        }
        if (v.startsWith(QLatin1Char('\'')) || v.startsWith(QLatin1Char('#'))) {
            n->value = v.mid(1, v.size() - 2);
        } else if (isWord(v, "null")) {
            n->valueIsNull = true;
        } else if (isWord(v, "true") || isWord(v, "false")) {
            n->value = isWord(v, "true");
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok) {
                *error = QStringLiteral("Bad value in the criteria: %1").arg(v);
                return nullptr;
            }
            n->value = d;
        }
        if (n->op == QLatin1String("like")) {
            const QString p = n->value.toString();
            static const QRegularExpression plain(QStringLiteral("^[%*]([^%*_?]*)[%*]$"));
            auto m = plain.match(p);
            if (m.hasMatch()) {
                n->contains = m.captured(1);
            } else {
                QString rx;
                for (QChar ch : p) {
                    if (ch == QLatin1Char('%') || ch == QLatin1Char('*')) rx += QStringLiteral(".*");
                    else if (ch == QLatin1Char('_') || ch == QLatin1Char('?')) rx += QLatin1Char('.');
                    else rx += QRegularExpression::escape(QString(ch));
                }
                n->like = QRegularExpression(QStringLiteral("^") + rx + QStringLiteral("$"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
            }
        }
        return n;
    };
    parseAnd = [&]() -> std::unique_ptr<Node> {
        auto l = parsePrimary();
        while (l && isWord(lx.peek(), "and")) {
            lx.next();
            auto r = parsePrimary();
            if (!r)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->kind = Node::And;
            n->left = std::move(l);
            n->right = std::move(r);
            l = std::move(n);
        }
        return l;
    };
    parseOr = [&]() -> std::unique_ptr<Node> {
        auto l = parseAnd();
        while (l && isWord(lx.peek(), "or")) {
            lx.next();
            auto r = parseAnd();
            if (!r)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->kind = Node::Or;
            n->left = std::move(l);
            n->right = std::move(r);
            l = std::move(n);
        }
        return l;
    };
    auto root = parseOr();
    if (root && !lx.atEnd()) {
        *error = QStringLiteral("Unexpected text in the criteria: %1").arg(lx.s.mid(lx.i));
        return nullptr;
    }
    return root;
}

bool Recordset::matches(const Node& n, int row) const
{
    if (n.kind == Node::And)
        return matches(*n.left, row) && matches(*n.right, row);
    if (n.kind == Node::Or)
        return matches(*n.left, row) || matches(*n.right, row);
    const Column& c = *m_columns[size_t(n.col)];
    const bool isNullCell = c.null[size_t(row)] != 0;
    if (n.valueIsNull)
        return n.op == QLatin1String("=") ? isNullCell : !isNullCell;
    if (isNullCell)
        return false;
    auto result = [&](int cmp) {
        if (n.op == QLatin1String("=")) return cmp == 0;
        if (n.op == QLatin1String("<>")) return cmp != 0;
        if (n.op == QLatin1String("<")) return cmp < 0;
        if (n.op == QLatin1String("<=")) return cmp <= 0;
        if (n.op == QLatin1String(">")) return cmp > 0;
        return cmp >= 0;
    };
    if (n.op == QLatin1String("like")) {
        const QString cell = c.type == FieldType::Text ? QString() : stored(row, n.col).toString();
        const QStringView view = c.type == FieldType::Text ? c.textAt(row) : QStringView(cell);
        if (n.like.pattern().isEmpty())
            return view.contains(n.contains, Qt::CaseInsensitive);
        return n.like.match(view.toString()).hasMatch();
    }
    switch (c.type) {
    case FieldType::Text: {
        const QString v = n.value.typeId() == QMetaType::Double ? QString::number(n.value.toDouble(), 'g', 15)
                                                                 : n.value.toString();
        return result(c.textAt(row).compare(v, Qt::CaseInsensitive));
    }
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Boolean: {
        double v;
        if (n.value.typeId() == QMetaType::Bool) v = n.value.toBool() ? 1 : 0;
        else {
            bool ok = false;
            v = n.value.toString().trimmed().toDouble(&ok);
            if (n.value.typeId() == QMetaType::Double) { v = n.value.toDouble(); ok = true; }
            if (!ok) {
                const QString low = n.value.toString().trimmed().toLower();
                if (c.type == FieldType::Boolean && (low == QLatin1String("true") || low == QLatin1String("false")))
                    v = low == QLatin1String("true");
                else
                    return false;
            }
        }
        const double cell = c.type == FieldType::Number ? c.num[size_t(row)] : double(c.i64[size_t(row)]);
        if (c.type == FieldType::Boolean)
            return result((cell != 0) == (v != 0) ? 0 : ((cell != 0) ? 1 : -1));
        return result(cell < v ? -1 : (cell > v ? 1 : 0));
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        bool hasTime = false;
        if (!parseDateText(n.value.toString(), &dt, &hasTime))
            return false;
        const qint64 v = c.type == FieldType::Date ? dt.date().toJulianDay() : dt.toMSecsSinceEpoch();
        const qint64 cell = c.i64[size_t(row)];
        return result(cell < v ? -1 : (cell > v ? 1 : 0));
    }
    case FieldType::Bytes:
        return false;
    }
    return false;
}

bool Recordset::setFilter(const QString& criteria)
{
    const QString t = criteria.trimmed();
    if (t.isEmpty()) {
        m_filter.clear();
        m_filterNode.reset();
        rebuildView();
        return true;
    }
    QString err;
    auto node = parseCriteria(t, &err);
    if (!node) {
        m_error = err;
        return false;
    }
    m_filter = t;
    m_filterNode = std::move(node);
    rebuildView();
    return true;
}

bool Recordset::Find(const QString& criterion, int skip, bool forward)
{
    QString err;
    auto node = parseCriteria(criterion, &err);
    if (!node) {
        m_error = err;
        return false;
    }
    int p = m_pos < 0 ? 0 : m_pos;
    p += forward ? skip : -skip;
    for (; p >= 0 && p < int(m_view.size()); p += forward ? 1 : -1) {
        if (matches(*node, m_view[size_t(p)])) {
            moveTo(p);
            return true;
        }
    }
    moveTo(forward ? int(m_view.size()) : -1);
    return false;
}

// --- editing ---------------------------------------------------------------------------------------------

void Recordset::AddNew()
{
    appendRow({});
    m_view.push_back(m_rows - 1);
    m_pos = int(m_view.size()) - 1;
    emit rowInserted(m_pos);
    emit currentChanged(m_pos);
}

bool Recordset::setValue(int col, const QVariant& v)
{
    if (col < 0 || col >= fieldCount() || m_pos < 0 || m_pos >= int(m_view.size()))
        return false;
    store(m_view[size_t(m_pos)], col, v);
    emit rowChanged(m_pos);
    return true;
}

bool Recordset::setValue(const QString& name, const QVariant& v) { return setValue(fieldIndex(name), v); }

void Recordset::Delete()
{
    if (m_pos < 0 || m_pos >= int(m_view.size()))
        return;
    const int removed = m_pos;
    m_deleted[size_t(m_view[size_t(m_pos)])] = 1;
    m_view.erase(m_view.begin() + m_pos);
    emit rowRemoved(removed);
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    emit currentChanged(m_pos);
}

bool Recordset::Requery()
{
    if (!m_cnn) {
        m_error = QStringLiteral("The record set has no connection to query again");
        return false;
    }
    const QString sort = m_sort, filter = m_filter;
    if (!m_cnn->fill(m_sql, *this))
        return false;
    if (!sort.isEmpty())
        setSort(sort);
    if (!filter.isEmpty())
        setFilter(filter);
    MoveFirst();
    return true;
}

}  // namespace db
