#include "platform/db/SqliteFunctions.h"

#include "platform/db/Dialect.h"
#include "platform/format/DecimalRound.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <deque>

namespace db {
namespace {

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Reads an ISO date or date-time text ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "yyyy/MM/dd"). The value is a wall
// clock without a zone, as PostgreSQL's timestamp is: it is kept in UTC, which has no daylight-saving gaps and
// spares the system's zone rules a look-up on every row (a report calls these functions once or twice a row).
bool readDate(sqlite3_value* v, QDateTime* out, bool* hasTime)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    QString s = argText(v).trimmed();
    s.replace(QLatin1Char('/'), QLatin1Char('-'));
    s.replace(QLatin1Char('T'), QLatin1Char(' '));
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        *out = QDateTime(d, QTime(0, 0), Qt::UTC);
        *hasTime = false;
        return d.isValid();
    }
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot > 0)
        s.truncate(dot);
    QTime time;
    const QDate d = s.size() > 11 && s.at(10) == QLatin1Char(' ') ? QDate::fromString(s.left(10), Qt::ISODate) : QDate();
    if (d.isValid()) {
        time = QTime::fromString(s.mid(11), QStringLiteral("hh:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(s.mid(11), QStringLiteral("hh:mm"));
    }
    const QDateTime dt = d.isValid() && time.isValid() ? QDateTime(d, time, Qt::UTC) : QDateTime();
    *out = dt;
    *hasTime = true;
    return dt.isValid();
}

QString writeDate(const QDateTime& dt, bool hasTime)
{
    return hasTime ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : dt.date().toString(Qt::ISODate);
}

void fnIsnull(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_result_value(ctx, sqlite3_value_type(a[0]) == SQLITE_NULL ? a[1] : a[0]);
}

// The local date and time to the second. A statement may ask once per row (the ageing rows' "today" over a
// hundred thousand invoices): the local time is worked out again only when the second has changed, as reading
// it looks at the zone file each time.
void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QByteArray text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        second = now;
    }
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    QDateTime dt;
    bool t = false;
    if (!readDate(a[0], &dt, &t)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = dt.date();
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnTodate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    QDateTime dt;
    bool t = false;
    if (!readDate(a[0], &dt, &t)) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, dt.date().toString(Qt::ISODate));
}

void fnDateadd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    QDateTime dt;
    bool t = false;
    if (sqlite3_value_type(a[1]) == SQLITE_NULL || !readDate(a[2], &dt, &t)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The parts the PostgreSQL function knows; any other part gives null there, and so here.
    const QString part = argText(a[0]).toLower();
    const int n = sqlite3_value_int(a[1]);
    if (part == QLatin1String("day") || part == QLatin1String("dd")) dt = dt.addDays(n);
    else if (part == QLatin1String("month") || part == QLatin1String("mm")) dt = dt.addMonths(n);
    else if (part == QLatin1String("year") || part == QLatin1String("yy")) dt = dt.addYears(n);
    else if (part == QLatin1String("hour")) { dt = dt.addSecs(3600LL * n); t = true; }
    else if (part == QLatin1String("minute")) { dt = dt.addSecs(60LL * n); t = true; }
    else if (part == QLatin1String("second")) { dt = dt.addSecs(n); t = true; }
    else {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, writeDate(dt, t));
}

void fnDatediff(sqlite3_context* ctx, int, sqlite3_value** a)
{
    QDateTime x, y;
    bool t1 = false, t2 = false;
    if (!readDate(a[1], &x, &t1) || !readDate(a[2], &y, &t2)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = argText(a[0]).toLower();
    qint64 r;
    if (part == QLatin1String("day") || part == QLatin1String("dd")) r = x.date().daysTo(y.date());
    else if (part == QLatin1String("month") || part == QLatin1String("mm"))
        r = (y.date().year() - x.date().year()) * 12 + y.date().month() - x.date().month();
    else if (part == QLatin1String("year") || part == QLatin1String("yy"))
        r = y.date().year() - x.date().year();
    else {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(a[0]).left(std::max(0, sqlite3_value_int(a[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(a[0]);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    sqlite3_result_int(ctx, int(s.size()));
}

// A hash of its values in 32 bits (FNV-1a over each value's kind and bytes, folded), never negative: summed over
// a million rows it stays a whole number. Any number of values; a NULL counts as a kind of its own. PostgreSQL has
// its own (md5 of a text); each backend compares only its own sums.
void fnRowhash(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    quint64 h = 1469598103934665603ULL;
    const auto mix = [&h](const unsigned char* p, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    };
    for (int k = 0; k < n; ++k) {
        const unsigned char kind = static_cast<unsigned char>(sqlite3_value_type(a[k]));
        mix(&kind, 1);
        switch (kind) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(a[k]);
            mix(reinterpret_cast<const unsigned char*>(&v), sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(a[k]);
            mix(reinterpret_cast<const unsigned char*>(&v), sizeof v);
            break;
        }
        case SQLITE_NULL:
            break;
        default: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(a[k]));
            const int bytes = sqlite3_value_bytes(a[k]);
            mix(reinterpret_cast<const unsigned char*>(&bytes), sizeof bytes);
            if (p)
                mix(p, bytes);
        }
        }
    }
    sqlite3_result_int64(ctx, sqlite3_int64((h ^ (h >> 32)) & 0xffffffffULL));
}

// A day as dd/mm/yyyy (the day part of a date or a date and time); NULL for NULL or a text that is no date.
void fnDmy(sqlite3_context* ctx, int, sqlite3_value** a)
{
    QDateTime dt;
    bool t = false;
    if (!readDate(a[0], &dt, &t)) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, dt.date().toString(QStringLiteral("dd/MM/yyyy")));
}

// xround(x, places): the program's half-up rounding of money (clsSystem::XRound), on the decimal value.
void fnXround(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, textformat::DecimalRound::halfUp(sqlite3_value_double(a[0]), sqlite3_value_int(a[1])));
}

// round(x) and round(x, places) as the database's decimal rounding (Dialect::decimalRound), in place of SQLite's
// own, which rounds the binary double (round(15 * 0.015, 2) would give 0.22 where PostgreSQL gives 0.23). A
// negative number of places rounds to tens, hundreds, ..., as PostgreSQL's does.
void fnRound(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || (n == 2 && sqlite3_value_type(a[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int places = n == 2 ? sqlite3_value_int(a[1]) : 0;
    sqlite3_result_double(ctx, Dialect::decimalRound(sqlite3_value_double(a[0]), places));
}

struct ExtraFunction {
    QByteArray name;
    int args = 0;
    SqliteScalar fn;
};

// A deque: SQLite keeps the address of each entry, which push_back never moves.
std::deque<ExtraFunction>& extraFunctions()
{
    static std::deque<ExtraFunction> fns;
    return fns;
}

std::mutex& extraFunctionsMutex()
{
    static std::mutex m;
    return m;
}

QVariant argValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return argText(v);
    }
}

void fnExtra(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    const auto* f = static_cast<const ExtraFunction*>(sqlite3_user_data(ctx));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << argValue(a[i]);
    const QVariant r = f->fn(args);
    if (!r.isValid() || r.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (r.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, r.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(ctx, r.toDouble());
        return;
    default:
        resultText(ctx, r.toString());
    }
}

}  // namespace

void registerSqliteFunction(const QString& name, int argCount, SqliteScalar fn)
{
    std::lock_guard lock(extraFunctionsMutex());
    auto& fns = extraFunctions();
    const QByteArray key = name.toUtf8();
    for (ExtraFunction& f : fns)
        if (f.args == argCount && QString::fromUtf8(f.name).compare(name, Qt::CaseInsensitive) == 0) {
            f.fn = std::move(fn);
            return;
        }
    fns.push_back(ExtraFunction{key, argCount, std::move(fn)});
}

bool installSqliteFunctions(sqlite3* h)
{
    struct Fn { const char* name; int args; void (*f)(sqlite3_context*, int, sqlite3_value**); bool deterministic; };
    const Fn fns[] = {
        {"isnull", 2, fnIsnull, true},      {"getdate", 0, fnGetdate, false},
        {"year", 1, fnDatePart<0>, true},   {"month", 1, fnDatePart<1>, true},
        {"day", 1, fnDatePart<2>, true},    {"todate", 1, fnTodate, true},
        {"dateadd", 3, fnDateadd, true},    {"datediff", 3, fnDatediff, true},
        {"left", 2, fnLeft, true},          {"right", 2, fnRight, true},
        {"erp_left", 2, fnLeft, true},      {"erp_right", 2, fnRight, true},
        {"len", 1, fnLen, true},            {"xround", 2, fnXround, true},
        {"dmy", 1, fnDmy, true},           {"rowhash", -1, fnRowhash, true},
        {"round", 1, fnRound, true},        {"round", 2, fnRound, true},
    };
    for (const Fn& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(h, f.name, f.args, flags, nullptr, f.f, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    std::lock_guard lock(extraFunctionsMutex());
    for (const ExtraFunction& f : extraFunctions()) {
        if (sqlite3_create_function_v2(h, f.name.constData(), f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       const_cast<ExtraFunction*>(&f), fnExtra, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace db
