/*
 * Flattens database rows to texts of the form "value|value", so that two states of the journal
 * tables can be compared as string lists. The public readers build a query and hand it to read(),
 * which runs it on oCnn and turns each value to text with cell(). The company and location come
 * from the globals sPTID and sLOID at the moment of the call.
 */
#include "JournalRows.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace testsupport {

namespace {

QString cell(const db::Recordset& rs, int col)
{
    const QVariant v = rs.value(col);
    if (v.isNull())
        return QStringLiteral("-");
    // The time of day is dropped, so rows that differ in nothing else compare equal.
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that looks like a number, say "1100", stays as written, while a numeric 5 becomes
    // "5.0000".
    if (ok && v.metaType().id() != QMetaType::QString)
        return QString::number(d, 'f', 4);
    const QString s = v.toString();
    // SQLite keeps a day as text; a day with a time of midnight reads as the day
    return s.endsWith(QLatin1String(" 00:00:00")) ? s.left(10) : s;
}

QStringList read(const QString& sql, const QVariantList& params, bool sorted)
{
    QStringList out;
    auto rs = oCnn->query(sql, params);
    if (!rs->isOpen())
        return {QStringLiteral("unreadable: ") + oCnn->errorText()};
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList r;
        for (int c = 0; c < rs->fieldCount(); ++c)
            r << cell(*rs, c);
        out << r.join(QLatin1Char('|'));
    }
    if (sorted)
        out.sort();
    return out;
}

}  // namespace

QString JournalRows::describe() const
{
    return QStringLiteral("headers:\n  ") + headers.join(QStringLiteral("\n  ")) + QStringLiteral("\nlines:\n  ")
           + lines.join(QStringLiteral("\n  "));
}

JournalRows journalRows(const QString& number)
{
    QString cond = QStringLiteral(" WHERE PTID=? and LOID=?");
    QVariantList params{sPTID, sLOID};
    // A null number means all journals; an empty one that is not null still filters.
    if (!number.isNull()) {
        cond += QStringLiteral(" and GLNOTA=?");
        params << number;
    }
    JournalRows r;
    r.headers = read(QStringLiteral("SELECT GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS FROM v_GLNOTA") + cond, params, true);
    // Lines keep the order of the query, so a changed writing order shows up as a difference.
    r.lines = read(QStringLiteral("SELECT GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET FROM v_GLJURNAL") + cond
                       + QStringLiteral(" ORDER BY GLNOTA, SeqNo"),
                   params, false);
    return r;
}

QStringList tableRows(const QString& sql, const QVariantList& params, bool sorted) { return read(sql, params, sorted); }

JournalRows companyJournalRows()
{
    JournalRows r;
    r.headers = read(QStringLiteral("SELECT LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS FROM v_GLNOTA WHERE PTID=?"), {sPTID}, true);
    r.lines = read(QStringLiteral("SELECT LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET FROM v_GLJURNAL WHERE PTID=?"
                                  " ORDER BY LOID, GLNOTA, SeqNo"),
                   {sPTID}, false);
    return r;
}

}  // namespace testsupport
