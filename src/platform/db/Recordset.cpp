#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace db {

namespace {

// Allocator of the column arrays. A list of 200,000 rows fills some twenty arrays of megabytes each, and
// on Linux faulting their memory in page by page (4 KB each) costs more than filling it; an array of 2 MB
// or more is therefore mapped on its own, aligned to 2 MB, and marked for transparent huge pages, which
// the kernel then faults in 2 MB at a time. What is never touched of such a mapping takes no memory.
template <typename T>
struct ColumnAllocator {
    using value_type = T;
    ColumnAllocator() = default;
    template <typename U>
    ColumnAllocator(const ColumnAllocator<U>&) noexcept {}
    template <typename U>
    bool operator==(const ColumnAllocator<U>&) const noexcept { return true; }

    static constexpr size_t kHuge = size_t(2) << 20;
    static size_t mappedSize(size_t n) { return (n * sizeof(T) + kHuge - 1) / kHuge * kHuge; }

    T* allocate(size_t n)
    {
#ifdef __linux__
        if (n * sizeof(T) >= kHuge) {
            const size_t size = mappedSize(n);
            void* raw = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw == MAP_FAILED)
                throw std::bad_alloc();
            const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
            const uintptr_t aligned = (begin + kHuge - 1) / kHuge * kHuge;
            if (aligned > begin)
                munmap(raw, aligned - begin);
            if (const size_t tail = begin + size + kHuge - (aligned + size))
                munmap(reinterpret_cast<void*>(aligned + size), tail);
            madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
            return reinterpret_cast<T*>(aligned);
        }
#endif
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    // A value made without an initial value is left as it is: resize() then makes room that the caller fills,
    // without writing it twice. Every other construction is the usual one.
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    void deallocate(T* p, size_t n) noexcept
    {
#ifdef __linux__
        if (n * sizeof(T) >= kHuge) {
            munmap(p, mappedSize(n));
            return;
        }
#endif
        ::operator delete(p);
    }
};

template <typename T>
using ColumnArray = std::vector<T, ColumnAllocator<T>>;

// Makes room for `extra` more values. A column grows fourfold, not twofold: capacity that is reserved but
// never written takes no memory pages, while every reallocation writes, and faults in, a whole copy.
template <typename T>
[[gnu::noinline]] void growFor(ColumnArray<T>& v, size_t need)
{
    v.reserve(std::max(need, std::max<size_t>(v.capacity() * 4, 16)));
}

// The check runs for every value a fetch stores, the growing seldom: only the check is inline.
template <typename T>
inline void roomFor(ColumnArray<T>& v, size_t extra)
{
    const size_t need = v.size() + extra;
    if (need > v.capacity()) [[unlikely]]
        growFor(v, need);
}

// Widens a text's bytes to UTF-16 at `out` while they are plain ASCII; false at the first byte that is not
// (what was written is then to be dropped). Sixteen bytes a step where the processor has SSE2.
bool widenAscii(const unsigned char* in, size_t size, char16_t* out)
{
    size_t k = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= size; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        if (_mm_movemask_epi8(bytes) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; k < size; ++k) {
        if (in[k] >= 0x80)
            return false;
        out[k] = in[k];
    }
    return true;
}

}  // namespace

// One column of stored values. Only the vector that fits the column's type is used; a null is a flag.
// `known` is false while every stored value is null: the first value then decides the type.
struct Recordset::Column {
    QString name;
    FieldType type = FieldType::Text;
    bool known = true;
    ColumnArray<double> num;        // Number
    ColumnArray<qint64> i64;        // Integer, Boolean, Date (julian day), DateTime (ms since epoch)
    ColumnArray<quint32> start;     // Text: start and length of each value in the pool
    ColumnArray<quint32> len;
    ColumnArray<char16_t> pool;
    std::vector<QByteArray> bytes;  // Bytes
    ColumnArray<uint8_t> null;
    // DateTime: the start of each local day met so far (ms since epoch), or kIrregularDay.
    std::unordered_map<qint64, qint64> dayStarts;
    // PostgreSQL timestamps: whether the driver makes of "yyyy-MM-dd hh:mm:ss" the local date and time the text
    // says (1), something else (-1), or not yet seen (0).
    int8_t pgLocalStamps = 0;

    void grow(int rows)
    {
        if (size_t(rows) == null.size() + 1) {
            addRow();
            return;
        }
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
    // One more row, null: the common case of grow while a query's rows are fetched.
    void addRow()
    {
        roomFor(null, 1);
        null.push_back(1);
        switch (type) {
        case FieldType::Number:
            roomFor(num, 1);
            num.push_back(0.0);
            break;
        case FieldType::Text:
            roomFor(start, 1);
            roomFor(len, 1);
            start.push_back(0);
            len.push_back(0);
            break;
        case FieldType::Bytes: bytes.emplace_back(); break;
        default:
            roomFor(i64, 1);
            i64.push_back(0);
            break;
        }
    }
    void appendText(const char16_t* text, size_t size)
    {
        roomFor(pool, size);
        pool.insert(pool.end(), text, text + size);
    }
    // One more row holding a value, for the readers of a statement's rows: each array written once, where
    // addRow and a store after it would write it twice. The column must be of the value's type.
    void pushPresent()
    {
        roomFor(null, 1);
        null.push_back(0);
    }
    void pushNumber(double d)
    {
        pushPresent();
        roomFor(num, 1);
        num.push_back(d);
    }
    void pushInteger(qint64 v)
    {
        pushPresent();
        roomFor(i64, 1);
        i64.push_back(v);
    }
    // Text of UTF-8 bytes: widened here while they are plain ASCII (nearly every text); false, and nothing
    // stored, at the first byte that is not.
    bool pushAscii(const unsigned char* text, size_t size)
    {
        const size_t at = pool.size();
        roomFor(pool, size);
        pool.resize(at + size);
        if (!widenAscii(text, size, pool.data() + at)) {
            pool.resize(at);
            return false;
        }
        pushPresent();
        roomFor(start, 1);
        roomFor(len, 1);
        start.push_back(quint32(at));
        len.push_back(quint32(size));
        return true;
    }
    // Text: UTF-16.
    template <typename Unit>
    void pushText(const Unit* text, size_t size)
    {
        pushPresent();
        roomFor(start, 1);
        roomFor(len, 1);
        start.push_back(quint32(pool.size()));
        len.push_back(quint32(size));
        roomFor(pool, size);
        pool.insert(pool.end(), text, text + size);
    }
    QStringView textAt(int row) const
    {
        return QStringView(pool.data() + start[size_t(row)], qsizetype(len[size_t(row)]));
    }
    bool localEpoch(const QDate& date, const QTime& time, qint64* ms);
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
    // The value read as a date, once for all rows: julian day and ms since epoch (local time).
    bool isDate = false;
    qint64 dateDay = 0;
    qint64 dateMs = 0;
};

namespace {

const QRegularExpression& isoDate()
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})[-/](\\d{2})[-/](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,6}))?)?)?$"));
    return re;
}

struct IsoFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    bool hasTime = false;
};

// Matches the ISO form "yyyy-MM-dd[ hh:mm[:ss[.ffffff]]]" (separators - or /, T or space) and reads its
// fields. Plain ASCII texts are read by hand (this runs for every date of a fetched result); anything else
// goes to the regular expression, whose \d also takes other scripts' digits.
bool matchIso(const QString& s, IsoFields* f)
{
    const qsizetype n = s.size();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = p[i] < 0x80;
    if (ascii && (n == 10 || n == 16 || n == 19)) {
        auto digit = [p](int i) { return p[i] >= u'0' && p[i] <= u'9'; };
        auto number = [p](int i, int width) {
            int v = 0;
            for (int j = 0; j < width; ++j)
                v = v * 10 + (p[i + j] - u'0');
            return v;
        };
        auto dateSep = [p](int i) { return p[i] == u'-' || p[i] == u'/'; };
        if (!(digit(0) && digit(1) && digit(2) && digit(3) && dateSep(4) && digit(5) && digit(6) && dateSep(7)
              && digit(8) && digit(9)))
            return false;
        f->year = number(0, 4);
        f->month = number(5, 2);
        f->day = number(8, 2);
        if (n >= 16) {
            if (!((p[10] == u' ' || p[10] == u'T') && digit(11) && digit(12) && p[13] == u':' && digit(14) && digit(15)))
                return false;
            f->hasTime = true;
            f->hour = number(11, 2);
            f->minute = number(14, 2);
        }
        if (n == 19) {
            if (!(p[16] == u':' && digit(17) && digit(18)))
                return false;
            f->second = number(17, 2);
        }
        return true;
    }
    if (ascii && (n < 21 || n > 26))
        return false;  // no ASCII text of another length has the form
    auto m = isoDate().match(s);
    if (!m.hasMatch())
        return false;
    f->year = m.captured(1).toInt();
    f->month = m.captured(2).toInt();
    f->day = m.captured(3).toInt();
    f->hasTime = !m.captured(4).isEmpty();
    if (f->hasTime) {
        if (!m.captured(7).isEmpty())
            f->msec = int(std::lround(QString(QStringLiteral("0.") + m.captured(7)).toDouble() * 1000.0));
        f->hour = m.captured(4).toInt();
        f->minute = m.captured(5).toInt();
        f->second = m.captured(6).toInt();
    }
    return true;
}

// A date, or date and time, read from text as local time. `local` is set when QDateTime read the text
// itself (the forms other than ISO); the date and time are then its own.
struct DateText {
    QDate date;
    QTime time;  // midnight when the text has none
    bool hasTime = false;
    std::optional<QDateTime> local;

    qint64 julianDay() const { return local ? local->date().toJulianDay() : date.toJulianDay(); }
    qint64 epochMs() const { return (local ? *local : QDateTime(date, time)).toMSecsSinceEpoch(); }
};

// Reads a date or date-time from the text forms the program and the backends use.
bool parseDateText(const QString& t, DateText* out)
{
    const QString s = t.trimmed();
    IsoFields f;
    if (matchIso(s, &f)) {
        QDate d(f.year, f.month, f.day);
        if (!d.isValid())
            return false;
        QTime tm(0, 0);
        if (f.hasTime)
            tm = QTime(f.hour, f.minute, f.second, std::min(f.msec, 999));
        out->date = d;
        out->time = tm.isValid() ? tm : QTime(0, 0);  // as QDateTime takes an invalid time of a valid date
        out->hasTime = f.hasTime;
        out->local.reset();
        return true;
    }
    for (const char* f : {"dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "dd/MM/yyyy hh:mm:ss", "dd-MM-yyyy hh:mm"}) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) {
            out->local = dt;
            out->date = dt.date();
            out->time = dt.time();
            out->hasTime = QString::fromLatin1(f).contains(QLatin1Char('h'));
            return true;
        }
    }
    return false;
}

// Compares two texts exactly as QStringView::compare(..., Qt::CaseInsensitive) does: code unit by code
// unit on the case-folded values, where a low surrogate after a high one stands for the folded code point
// of the pair, and a text that is the start of the other sorts first. ASCII, nearly every character of
// the program's data, is folded here without the Unicode tables.
int compareTextNoCase(QStringView a, QStringView b)
{
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    const qsizetype n = std::min(a.size(), b.size());
    if (p != q) {
        char32_t pLast = 0, qLast = 0;
        auto fold = [](char16_t ch, char32_t& last) {
            char32_t ucs4 = ch;
            if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last))
                ucs4 = QChar::surrogateToUcs4(char16_t(last), ch);
            last = ch;
            return QChar::toCaseFolded(ucs4);
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = p[i], y = q[i];
            if ((x | y) < 0x80) {
                if (x != y) {
                    const int fx = x >= u'A' && x <= u'Z' ? x + 32 : x;
                    const int fy = y >= u'A' && y <= u'Z' ? y + 32 : y;
                    if (fx != fy)
                        return fx - fy;
                }
                pLast = x;
                qLast = y;
                continue;
            }
            const int diff = int(fold(x, pLast)) - int(fold(y, qLast));
            if (diff != 0)
                return diff;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr qint64 kIrregularDay = std::numeric_limits<qint64>::min();

// The start of a local day in ms since the epoch when the day is a plain one: starting at midnight, with
// one offset from UTC all through it (looked at every six hours: the changes of a zone's offset lie months
// apart) and so 24 hours long; else kIrregularDay. One conversion by QDateTime, the rest by localtime_r,
// which does not look at the zone file again.
qint64 regularDayStart(const QDate& date)
{
    const QDateTime start(date, QTime(0, 0));
    if (start.time() != QTime(0, 0))
        return kIrregularDay;
    const qint64 a = start.toMSecsSinceEpoch();
    if (a % 1000 != 0)
        return kIrregularDay;
    long offset = 0;
    for (int h = 0; h <= 24; h += 6) {
        const time_t t = time_t(a / 1000 + h * 3600);
        struct tm parts {};
        if (!localtime_r(&t, &parts))
            return kIrregularDay;
        if (h == 0)
            offset = parts.tm_gmtoff;
        else if (parts.tm_gmtoff != offset)
            return kIrregularDay;
        if (h == 24 && (parts.tm_hour != 0 || parts.tm_min != 0 || parts.tm_sec != 0
                        || QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday) != date.addDays(1)))
            return kIrregularDay;
    }
    if (a != QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - qint64(offset) * 1000)
        return kIrregularDay;
    return a;
}

}  // namespace

// The ms since the epoch of a local date and time of day, as QDateTime(date, time).toMSecsSinceEpoch()
// gives them. That conversion asks the C library for the time zone every time (glibc then looks at the
// zone file again), which would cost more than all the rest of a fetch; so each local day is converted once
// and a time of day adds to its start. Days on which the offset from UTC changes, and years outside
// 1971-2037, are left to QDateTime: false.
bool Recordset::Column::localEpoch(const QDate& date, const QTime& time, qint64* ms)
{
    if (!date.isValid() || !time.isValid() || date.year() < 1971 || date.year() > 2037)
        return false;
    const qint64 day = date.toJulianDay();
    auto it = dayStarts.find(day);
    if (it == dayStarts.end())
        it = dayStarts.emplace(day, regularDayStart(date)).first;
    if (it->second == kIrregularDay)
        return false;
    *ms = it->second + time.msecsSinceStartOfDay();
    return true;
}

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

void Recordset::reset(Connection* cnn, const QString& sql, const QVariantList& params)
{
    m_columns.clear();
    m_view.clear();
    m_deleted.clear();
    m_rows = 0;
    m_pos = -1;
    m_open = false;
    m_cnn = cnn;
    m_sql = sql;
    m_params = params;
    m_error.clear();
    m_sort.clear();
    m_filter.clear();
    m_filterNode.reset();
    m_refill = nullptr;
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

int Recordset::appendColumn(const QString& name, FieldType type, bool typeKnown,
                            const std::function<QVariant(int row)>& value)
{
    if (!m_open || !m_sort.isEmpty() || m_filterNode || int(m_view.size()) != m_rows)
        return -1;
    for (int r = 0; r < m_rows; ++r)
        if (m_deleted[size_t(r)] || m_view[size_t(r)] != r)
            return -1;
    const int col = addColumn(name, type, typeKnown);
    m_columns[size_t(col)]->grow(m_rows);
    for (int r = 0; r < m_rows; ++r) {
        const QVariant v = value(r);
        if (v.isValid() && !v.isNull())
            store(r, col, v);
    }
    return col;
}

QStringView Recordset::textAt(int viewRow, int col) const
{
    if (col < 0 || col >= fieldCount() || viewRow < 0 || viewRow >= int(m_view.size()))
        return {};
    const Column& c = *m_columns[size_t(col)];
    const int row = m_view[size_t(viewRow)];
    if (c.type != FieldType::Text || c.null[size_t(row)])
        return {};
    return c.textAt(row);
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

// The Qt driver makes of a SQLite value: NULL a null text, INTEGER a qlonglong, FLOAT a double (at the
// low-precision-double policy Connection sets), TEXT a QString of the UTF-16 text, BLOB a QByteArray. The
// pairs of value and column type a fetch meets nearly always are stored here directly, exactly as store()
// stores such a value; every other pair goes through store() with the value the driver would have made.
namespace {
bool pgDate(const char* p, int len, QDate* date);
bool pgStamp(const char* p, int len, QDate* date, QTime* time);
}  // namespace

void Recordset::appendSqliteRow(sqlite3_stmt* stmt)
{
    const int row = m_rows++;
    m_deleted.push_back(0);
    // Each column gets its row here: pushed with its value, or added null (addRow) before store() fills it.
    // Each value is read through the statement's own value of the column: one call that takes the
    // connection's mutex a value instead of one for its type, its text and its length each (the connection
    // is this thread's alone, as every Qt connection is).
    for (int i = 0; i < fieldCount(); ++i) {
        Column* c = m_columns[size_t(i)].get();
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            c->addRow();
            break;
        case SQLITE_TEXT: {
            if (c->known && (c->type == FieldType::Date || c->type == FieldType::DateTime)) {
                // A date ("yyyy-MM-dd") or a date and time ("yyyy-MM-dd hh:mm:ss"), as the program writes
                // them, read here as store() reads their text; every other text goes through store() below.
                const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const int bytes = sqlite3_value_bytes(value);
                QDate date;
                QTime time(0, 0);
                const bool plain = utf8 && (bytes == 10 ? pgDate(utf8, bytes, &date) : pgStamp(utf8, bytes, &date, &time));
                if (plain && c->type == FieldType::Date && bytes == 10) {
                    c->pushInteger(date.toJulianDay());
                    break;
                }
                qint64 ms = 0;
                if (plain && c->type == FieldType::DateTime) {
                    c->pushInteger(c->localEpoch(date, time, &ms) ? ms : QDateTime(date, time).toMSecsSinceEpoch());
                    break;
                }
            }
            if (c->known && c->type == FieldType::Text) {
                // Plain ASCII (nearly every text) is widened here from the database's own UTF-8; any other
                // text is converted by SQLite, as for the driver.
                const auto* utf8 = sqlite3_value_text(value);
                const size_t bytes = size_t(sqlite3_value_bytes(value));
                if (!utf8 || !c->pushAscii(utf8, bytes)) {
                    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
                    const size_t size = size_t(sqlite3_value_bytes16(value)) / sizeof(char16_t);
                    c->pushText(text, text ? size : 0);
                }
            } else {
                c->addRow();
                const auto* utf8 = sqlite3_value_text(value);
                const qsizetype bytes = sqlite3_value_bytes(value);
                bool ascii = utf8 != nullptr;
                for (qsizetype k = 0; k < bytes && ascii; ++k)
                    ascii = utf8[k] < 0x80;
                if (ascii) {
                    store(row, i, QString::fromLatin1(reinterpret_cast<const char*>(utf8), bytes));
                } else {
                    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
                    const qsizetype size = qsizetype(sqlite3_value_bytes16(value)) / qsizetype(sizeof(char16_t));
                    store(row, i, QString(reinterpret_cast<const QChar*>(text), size));
                }
            }
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(value);
            if (c->known && c->type == FieldType::Number) {
                c->pushNumber(d);
            } else {
                c->addRow();
                store(row, i, d);
            }
            break;
        }
        case SQLITE_INTEGER: {
            const qlonglong v = sqlite3_value_int64(value);
            const double d = double(v);  // store() reads every number through toDouble()
            if (c->known && c->type == FieldType::Number) {
                c->pushNumber(d);
            } else if (c->known && (c->type == FieldType::Integer || (c->type == FieldType::Boolean && (d == 0 || d == 1)))) {
                c->pushInteger(qint64(d));
            } else {
                c->addRow();
                store(row, i, v);
            }
            break;
        }
        default:
            c->addRow();
            store(row, i, QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
            break;
        }
    }
}

namespace {

// PostgreSQL type oids whose values the Qt driver makes something other than a text of.
enum PgOid : Oid {
    kPgBool = 16, kPgBytea = 17, kPgInt8 = 20, kPgInt2 = 21, kPgInt4 = 23, kPgRegproc = 24, kPgOid = 26,
    kPgXid = 28, kPgCid = 29, kPgFloat4 = 700, kPgFloat8 = 701, kPgAbstime = 702, kPgReltime = 703,
    kPgDate = 1082, kPgTime = 1083, kPgTimestamp = 1114, kPgTimestampTz = 1184, kPgTimeTz = 1266, kPgNumeric = 1700
};

bool pgTextType(Oid t)
{
    switch (t) {
    case kPgBool: case kPgBytea: case kPgInt8: case kPgInt2: case kPgInt4: case kPgRegproc: case kPgOid:
    case kPgXid: case kPgCid: case kPgFloat4: case kPgFloat8: case kPgAbstime: case kPgReltime: case kPgDate:
    case kPgTime: case kPgTimestamp: case kPgTimestampTz: case kPgTimeTz: case kPgNumeric:
        return false;
    default:
        return true;
    }
}

bool asciiDigits(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

int digitsValue(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// "yyyy-MM-dd", as the server writes a date of years 1000-9999; false for any other form.
bool pgDate(const char* p, int len, QDate* date)
{
    if (len < 10 || !asciiDigits(p, 4) || p[4] != '-' || !asciiDigits(p + 5, 2) || p[7] != '-' || !asciiDigits(p + 8, 2)
        || p[0] == '0')
        return false;
    *date = QDate(digitsValue(p, 4), digitsValue(p + 5, 2), digitsValue(p + 8, 2));
    return date->isValid();
}

// "yyyy-MM-dd hh:mm:ss", a timestamp without fractions or zone; false for any other form.
bool pgStamp(const char* p, int len, QDate* date, QTime* time)
{
    if (len != 19 || !pgDate(p, 10, date) || p[10] != ' ' || !asciiDigits(p + 11, 2) || p[13] != ':'
        || !asciiDigits(p + 14, 2) || p[16] != ':' || !asciiDigits(p + 17, 2))
        return false;
    *time = QTime(digitsValue(p + 11, 2), digitsValue(p + 14, 2), digitsValue(p + 17, 2));
    return time->isValid();
}

// A finite number written as the server writes numerics and floats ("-12.5", "1e+300"); the whole text read.
bool pgNumber(const char* p, int len, double* d)
{
    const auto r = std::from_chars(p, p + len, *d);
    return r.ec == std::errc() && r.ptr == p + len && std::isfinite(*d);
}

bool pgInteger(const char* p, int len, qint64* v)
{
    const auto r = std::from_chars(p, p + len, *v);
    return r.ec == std::errc() && r.ptr == p + len;
}

}  // namespace

// What the Qt driver makes of a PostgreSQL value, stored as store() stores it: a text type a QString of the
// UTF-8 text, an integer a qlonglong or int, a numeric or float a double (the low-precision-double policy), a
// date a QDate, a timestamp a local QDateTime. The forms met nearly always are read here; anything else (a
// NaN, a timestamp with fractions or a zone, a year outside 1000-9999, a column that has widened) goes through
// store() with the driver's own value of it.
void Recordset::appendPgRow(const pg_result* result, QSqlQuery& query)
{
    const int row = m_rows++;
    m_deleted.push_back(0);
    // Each column gets its row here: pushed with its value, or added null (addRow) before store() fills it.
    for (int i = 0; i < fieldCount(); ++i) {
        Column* c = m_columns[size_t(i)].get();
        if (PQgetisnull(result, 0, i)) {
            c->addRow();
            continue;
        }
        const char* val = PQgetvalue(result, 0, i);
        const int len = PQgetlength(result, 0, i);
        const Oid type = PQftype(result, i);
        bool done = false;
        if (c->known) {
            switch (c->type) {
            case FieldType::Text:
                if (pgTextType(type)) {
                    if (!c->pushAscii(reinterpret_cast<const unsigned char*>(val), size_t(len))) {
                        const QString s = QString::fromUtf8(val, len);
                        c->pushText(reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size()));
                    }
                    done = true;
                }
                break;
            case FieldType::Number:
                if (type == kPgNumeric || type == kPgFloat8 || type == kPgFloat4) {
                    double d = 0;
                    if (pgNumber(val, len, &d)) {
                        c->pushNumber(d);
                        done = true;
                    }
                }
                break;
            case FieldType::Integer:
            case FieldType::Boolean:
                if (type == kPgInt2 || type == kPgInt4 || type == kPgInt8) {
                    // store() reads every number through a double, as here.
                    qint64 v = 0;
                    if (pgInteger(val, len, &v)) {
                        const double d = double(v);
                        if (c->type == FieldType::Integer || d == 0 || d == 1) {
                            c->pushInteger(qint64(d));
                            done = true;
                        }
                    }
                } else if (type == kPgBool && c->type == FieldType::Boolean) {
                    c->pushInteger(val[0] == 't' ? 1 : 0);
                    done = true;
                }
                break;
            case FieldType::Date: {
                QDate date;
                if (type == kPgDate && len == 10 && pgDate(val, len, &date)) {
                    c->pushInteger(date.toJulianDay());
                    done = true;
                }
                break;
            }
            case FieldType::DateTime: {
                QDate date;
                QTime time;
                if ((type == kPgTimestamp || type == kPgTimestampTz) && pgStamp(val, len, &date, &time)) {
                    if (c->pgLocalStamps == 0) {
                        // The first such value: the driver's own reading of it tells whether it reads these as
                        // the local date and time they spell; if not, every value goes the driver's way.
                        const QVariant v = query.value(i);
                        const QDateTime dt = v.toDateTime();
                        c->pgLocalStamps = v.typeId() == QMetaType::QDateTime && dt.timeSpec() == Qt::LocalTime
                                                   && dt.date() == date && dt.time() == time
                                               ? 1
                                               : -1;
                    }
                    if (c->pgLocalStamps > 0) {
                        qint64 ms = 0;
                        c->pushInteger(c->localEpoch(date, time, &ms) ? ms : QDateTime(date, time).toMSecsSinceEpoch());
                        done = true;
                    }
                }
                break;
            }
            default: break;
            }
        }
        if (!done) {
            c->addRow();
            store(row, i, query.value(i));
        }
    }
}

void Recordset::finishLoad()
{
    m_open = true;
    rebuildView();
}

void Recordset::setFieldType(const QString& name, FieldType type) { retypeColumn(fieldIndex(name), type); }

// Converts every stored value of one column to a new type. By index: a query may name two columns alike.
void Recordset::retypeColumn(int col, FieldType type)
{
    if (col < 0 || col >= fieldCount() || m_columns[size_t(col)]->type == type)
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
            retypeColumn(col, t);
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
                DateText dt;
                IsoFields iso;
                if (matchIso(v.toString().trimmed(), &iso) && parseDateText(v.toString(), &dt))
                    t = dt.hasTime ? FieldType::DateTime : FieldType::Date;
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
        else if (tid == QMetaType::Double) s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        else s = v.toString();
        c->start[size_t(row)] = quint32(c->pool.size());
        c->len[size_t(row)] = quint32(s.size());
        c->appendText(reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size()));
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
        if (tid == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            if (c->type == FieldType::Date && dt.time() != QTime(0, 0))
                retype(FieldType::DateTime);
            qint64 ms = 0;
            if (c->type == FieldType::Date) c->i64[size_t(row)] = dt.date().toJulianDay();
            else if (dt.timeSpec() == Qt::LocalTime && c->localEpoch(dt.date(), dt.time(), &ms)) c->i64[size_t(row)] = ms;
            else c->i64[size_t(row)] = dt.toMSecsSinceEpoch();
            break;
        }
        DateText dt;
        if (tid == QMetaType::QDate) {
            dt.date = v.toDate();
            dt.time = QTime(0, 0);
        } else if (!parseDateText(v.toString(), &dt)) {
            if (v.toString().trimmed().isEmpty()) {
                c->null[size_t(row)] = 1;  // an empty text in a date column reads as null
                return;
            }
            retype(FieldType::Text);
            store(row, col, v);
            return;
        }
        if (c->type == FieldType::Date && dt.hasTime) {
            retype(FieldType::DateTime);
        }
        qint64 ms = 0;
        if (c->type == FieldType::Date) c->i64[size_t(row)] = dt.julianDay();
        else if (!dt.local && c->localEpoch(dt.date, dt.time, &ms)) c->i64[size_t(row)] = ms;
        else c->i64[size_t(row)] = dt.epochMs();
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
        // Text keys go straight to their column (the common case, and the costly one: a sort makes some
        // n log n comparisons); the other types through compareStored.
        std::vector<const Column*> textKeys;
        for (const Key& k : keys)
            textKeys.push_back(m_columns[size_t(k.col)]->type == FieldType::Text ? m_columns[size_t(k.col)].get() : nullptr);
        auto compareFrom = [&](size_t first, int a, int b) {
            for (size_t i = first; i < keys.size(); ++i) {
                int c;
                if (const Column* t = textKeys[i]) {
                    const bool na = t->null[size_t(a)], nb = t->null[size_t(b)];
                    c = na || nb ? (na == nb ? 0 : (na ? -1 : 1)) : compareTextNoCase(t->textAt(a), t->textAt(b));
                } else {
                    c = compareStored(a, b, keys[i].col);
                }
                if (c != 0)
                    return keys[i].desc ? c > 0 : c < 0;
            }
            return false;
        };
        const Column* t = textKeys[0];
        const bool desc = t ? keys[0].desc : false;
        // The first key's order decided, the later keys decide between rows equal in it.
        auto decide = [&](int c, int a, int b) {
            if (c != 0)
                return desc ? c > 0 : c < 0;
            return keys.size() > 1 && compareFrom(1, a, b);
        };
        // The first key's texts folded once, each row's text to the values compareTextNoCase compares at each
        // of its places (a place's value depends on the text's own units alone), so that a comparison compares
        // plain numbers: the first four places packed into one, the rest only between rows equal in those. A
        // text with a letter outside the 16 bits (a pair of surrogates) is compared as before.
        struct Folded {
            quint64 head;  // places 0-3, the first the highest; 0 past the text's end
            quint32 start;
            quint32 len;
            int key;  // the row; complemented for a null
        };
        std::vector<Folded> folded;
        std::vector<char16_t> pool;
        if (t) {
            folded.reserve(m_view.size());
            size_t units = 0;
            for (int r : m_view)
                units += t->null[size_t(r)] ? 0 : t->len[size_t(r)];
            pool.reserve(units);
            for (int r : m_view) {
                if (t->null[size_t(r)]) {
                    folded.push_back({0, 0, 0, ~r});
                    continue;
                }
                const QStringView text = t->textAt(r);
                const char16_t* u = text.utf16();
                const size_t at = pool.size(), n = size_t(text.size());
                pool.resize(at + n);
                char16_t* out = pool.data() + at;
                bool narrow = true;
                for (size_t i = 0; i < n; ++i) {
                    const char16_t x = u[i];
                    if (x < 0x80) {
                        out[i] = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
                        continue;
                    }
                    char32_t ucs4 = x;
                    if (i > 0 && QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(u[i - 1]))
                        ucs4 = QChar::surrogateToUcs4(u[i - 1], x);
                    const char32_t f = QChar::toCaseFolded(ucs4);
                    if (f > 0xffff) {
                        narrow = false;
                        break;
                    }
                    out[i] = char16_t(f);
                }
                if (!narrow) {
                    folded.clear();
                    break;
                }
                quint64 head = 0;
                for (size_t i = 0; i < 4; ++i)
                    head = head << 16 | (i < n ? out[i] : 0);
                folded.push_back({head, quint32(at), quint32(n), r});
            }
        }
        if (t && folded.size() == m_view.size()) {
            const char16_t* text = pool.data();
            std::stable_sort(folded.begin(), folded.end(), [&](const Folded& a, const Folded& b) {
                const bool na = a.key < 0, nb = b.key < 0;
                int c;
                if (na || nb) {
                    c = na == nb ? 0 : (na ? -1 : 1);
                } else if (a.head != b.head) {
                    c = a.head < b.head ? -1 : 1;
                } else {
                    c = 0;
                    const quint32 n = std::min(a.len, b.len);
                    for (quint32 i = 4; i < n && c == 0; ++i)
                        c = int(text[a.start + i]) - int(text[b.start + i]);
                    if (c == 0)
                        c = a.len == b.len ? 0 : (a.len < b.len ? -1 : 1);
                }
                return decide(c, na ? ~a.key : a.key, nb ? ~b.key : b.key);
            });
            for (size_t i = 0; i < folded.size(); ++i)
                m_view[i] = folded[i].key < 0 ? ~folded[i].key : folded[i].key;
        } else if (t) {
            // The first key's texts are looked up once, not at every comparison: each entry carries where its
            // text is; a null is the row id complemented.
            struct Entry {
                const char16_t* text;
                quint32 len;
                int key;
            };
            std::vector<Entry> entries;
            entries.reserve(m_view.size());
            for (int r : m_view) {
                if (t->null[size_t(r)])
                    entries.push_back({nullptr, 0, ~r});
                else
                    entries.push_back({t->pool.data() + t->start[size_t(r)], t->len[size_t(r)], r});
            }
            std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
                const bool na = a.key < 0, nb = b.key < 0;
                const int c = na || nb ? (na == nb ? 0 : (na ? -1 : 1))
                                       : compareTextNoCase(QStringView(a.text, qsizetype(a.len)), QStringView(b.text, qsizetype(b.len)));
                return decide(c, na ? ~a.key : a.key, nb ? ~b.key : b.key);
            });
            for (size_t i = 0; i < entries.size(); ++i)
                m_view[i] = entries[i].key < 0 ? ~entries[i].key : entries[i].key;
        } else {
            std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) { return compareFrom(0, a, b); });
        }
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
    case FieldType::Text: return compareTextNoCase(c.textAt(a), c.textAt(b));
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
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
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
        DateText date;
        if (parseDateText(n->value.toString(), &date)) {
            n->isDate = true;
            n->dateDay = date.julianDay();
            n->dateMs = date.epochMs();
        }
        if (n->op == QLatin1String("like")) {
            // like 'pattern' ESCAPE 'c': the character after c stands for itself (as in SQL), so a text
            // searched for literally can hold % _ * ?.
            QChar esc;
            if (isWord(lx.peek(), "escape")) {
                lx.next();
                const QString e = lx.next();
                if (e.size() != 3 || !e.startsWith(QLatin1Char('\'')) || !e.endsWith(QLatin1Char('\''))) {
                    *error = QStringLiteral("Bad ESCAPE in the criteria");
                    return nullptr;
                }
                esc = e[1];
            }
            const QString p = n->value.toString();
            static const QRegularExpression plain(QStringLiteral("^[%*]([^%*_?]*)[%*]$"));
            auto m = plain.match(p);
            if (m.hasMatch() && (esc.isNull() || !m.captured(1).contains(esc))) {
                n->contains = m.captured(1);
            } else {
                QString rx;
                for (int i = 0; i < p.size(); ++i) {
                    const QChar ch = p[i];
                    if (!esc.isNull() && ch == esc && i + 1 < p.size()) {
                        rx += QRegularExpression::escape(QString(p[++i]));
                        continue;
                    }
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
        const QString v = n.value.typeId() == QMetaType::Double ? QString::number(n.value.toDouble(), 'g', QLocale::FloatingPointShortest)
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
        if (!n.isDate)
            return false;
        const qint64 v = c.type == FieldType::Date ? n.dateDay : n.dateMs;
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
    // From before the first row a forward search starts at the first row; from after the last row a
    // backward search starts at the last one.
    int p = forward ? m_pos + skip : m_pos - skip;
    if (forward && p < 0)
        p = 0;
    if (!forward && p >= int(m_view.size()))
        p = int(m_view.size()) - 1;
    for (; p >= 0 && p < int(m_view.size()); p += forward ? 1 : -1) {
        if (matches(*node, m_view[size_t(p)])) {
            moveTo(p);
            return true;
        }
    }
    moveTo(forward ? int(m_view.size()) : -1);
    return false;
}

bool Recordset::FindSmallest(const QString& criterion, int col)
{
    QString err;
    auto node = col >= 0 && col < fieldCount() ? parseCriteria(criterion, &err) : nullptr;
    if (!node) {
        m_error = col >= 0 && col < fieldCount() ? err : QStringLiteral("No field number %1").arg(col);
        moveTo(int(m_view.size()));
        return false;
    }
    int best = -1;
    for (int p = 0; p < int(m_view.size()); ++p) {
        const int row = m_view[size_t(p)];
        if (matches(*node, row) && (best < 0 || compareStored(row, m_view[size_t(best)], col) < 0))
            best = p;
    }
    moveTo(best < 0 ? int(m_view.size()) : best);
    return best >= 0;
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
    if (!m_cnn && !m_refill) {
        m_error = QStringLiteral("The record set has no connection to query again");
        return false;
    }
    const QString sort = m_sort, filter = m_filter;
    const QString sql = m_sql;
    const QVariantList params = m_params;
    if (const std::function<bool(Recordset&)> refill = m_refill) {
        if (!refill(*this)) {
            if (m_error.isEmpty())
                m_error = m_cnn ? m_cnn->errorText() : QString();
            return false;
        }
    } else if (!m_cnn->fill(sql, *this, params)) {
        m_error = m_cnn->errorText();
        return false;
    }
    if (!sort.isEmpty())
        setSort(sort);
    if (!filter.isEmpty())
        setFilter(filter);
    MoveFirst();
    return true;
}

QDate dateOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

}  // namespace db

#include "moc_Recordset.cpp"
