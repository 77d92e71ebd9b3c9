#include "masters/pattern/ColumnWidth.h"

#include "platform/db/Connection.h"
#include "schema/SchemaLoader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

namespace {

std::optional<int> varcharWidth(const QString& type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:N?VAR)?CHAR(?:ACTER)?(?:\\s+VARYING)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(type);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// The catalog's width, or nothing when the catalog has none to give. Asked on the driver directly: a look at
// the catalog is no statement of the program (no error state, no fault hook, no savepoint).
std::optional<int> catalogWidth(db::Connection& cnn, const QString& table, const QString& column)
{
    QSqlQuery q(cnn.database());
    const bool sqlite = cnn.backend() == db::Backend::SQLite;
    q.prepare(sqlite ? QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE lower(name) = lower(?)")
                     : QStringLiteral("SELECT character_maximum_length, udt_name FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                      "AND column_name = lower(?)"));
    q.addBindValue(table);
    q.addBindValue(column);
    if (!q.exec() || !q.next())
        return std::nullopt;
    if (sqlite)
        return varcharWidth(q.value(0).toString());
    if (!q.value(0).isNull())
        return q.value(0).toInt();
    if (q.value(1).toString().compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;  // citext: the width is the schema's
}

}  // namespace

int declaredTextWidth(const QString& table, const QString& column)
{
    const QString def = schema::tableDefinition(table);
    const QRegularExpression re(QStringLiteral("(?:^|[(,\\s])%1\\s+(VARCHAR\\s*\\(\\s*\\d+\\s*\\)|MEMO\\b)")
                                    .arg(QRegularExpression::escape(column)),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(def);
    if (!m.hasMatch())
        return 0;
    return varcharWidth(m.captured(1)).value_or(0);
}

int searchedColumnWidth(const QString& fieldOrExpression)
{
    // column name (lower case) -> its widest declaration, -1 once any table declares it a long text
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> out;
        const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+\\w+\\s*\\((.*)\\)\\s*;"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
                                            | QRegularExpression::InvertedGreedinessOption);
        const QRegularExpression column(QStringLiteral("(?:^|[(,])\\s*(\\w+)\\s+(?:VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)|(MEMO)\\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
        for (const QString& area : schema::areaOrder()) {
            QString text = schema::resourceText(area + QStringLiteral(".sql"));
            text.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
            for (auto t = create.globalMatch(text); t.hasNext();) {
                const QString body = t.next().captured(1);
                for (auto c = column.globalMatch(body); c.hasNext();) {
                    const auto m = c.next();
                    const QString name = m.captured(1).toLower();
                    const int width = m.captured(3).isEmpty() ? m.captured(2).toInt() : -1;
                    const int known = out.value(name, 0);
                    out.insert(name, known < 0 || width < 0 ? -1 : std::max(known, width));
                }
            }
        }
        return out;
    }();
    static const QRegularExpression named(QStringLiteral("^\\s*(?:[\\w\"]+\\.)?\"?(\\w+)\"?\\s*$"));
    const auto m = named.match(fieldOrExpression);
    if (!m.hasMatch())
        return 0;
    return std::max(0, widths.value(m.captured(1).toLower(), 0));
}

int textColumnWidth(db::Connection* cnn, const QString& table, const QString& column)
{
    static QHash<QString, int> known;
    const bool ask = cnn && cnn->isOpen();
    const QString where = ask ? cnn->dialect().name() + QLatin1Char('|') + cnn->settings().server + QLatin1Char('|')
                                    + cnn->settings().database
                              : QStringLiteral("schema");
    const QString key = (where + QLatin1Char('|') + table + QLatin1Char('.') + column).toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    std::optional<int> width;
    if (ask)
        width = catalogWidth(*cnn, table, column);
    const int n = width.value_or(declaredTextWidth(table, column));
    known.insert(key, n);
    return n;
}
