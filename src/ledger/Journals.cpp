#include "ledger/Journals.h"

#include "core/Globals.h"
#include "ledger/LedgerSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <utility>

namespace ledger {

namespace {

// The longest journal number v_GLNOTA.GLNOTA holds.
constexpr int kJournalNumberWidth = 30;

void removeOne(const QString& number)
{
    // header and lines by their folded number
    for (const char* table : {"v_GLNOTA", "v_GLJURNAL"}) {
        LedgerSql d(QStringLiteral("DELETE FROM %1 WHERE").arg(QLatin1String(table)));
        d.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << "=";
        d.bindNumber(number);
        d.run();
    }
}

// Whether a header or a line of that number exists at the login location; `module` (when given) is the module
// id the header must carry.
bool journalExists(const QString& number, const QString& module = QString())
{
    LedgerSql q(QStringLiteral("SELECT 1 FROM v_GLNOTA WHERE"));
    q.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << "=";
    q.bindNumber(number);
    if (!module.isEmpty()) {
        q << " and GLTRANS=";
        q.bind(module);
        return q.rows()->RecordCount() > 0;
    }
    q << " UNION ALL SELECT 1 FROM v_GLJURNAL WHERE";
    q.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << "=";
    q.bindNumber(number);
    return q.rows()->RecordCount() > 0;
}

void renameOne(const QString& from, const QString& to)
{
    for (const char* table : {"v_GLNOTA", "v_GLJURNAL"}) {
        LedgerSql u(QStringLiteral("UPDATE %1 SET GLNOTA=").arg(QLatin1String(table)));
        u.bind(to);
        u << " WHERE";
        // headers and lines by their folded number
        u.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << "=";
        u.bindNumber(from);
        u.run();
    }
}

}  // namespace

void removeJournal(const QString& number, bool withCogs)
{
    LedgerSql::requireTransaction("removeJournal");
    removeOne(number);
    if (withCogs)
        removeOne(number + QStringLiteral(".COGS"));
}

void removeJournals(const QStringList& numbers, bool withCogs)
{
    LedgerSql::requireTransaction("removeJournals");
    QStringList all;
    for (const QString& n : numbers) {
        all << n;
        if (withCogs)
            all << n + QStringLiteral(".COGS");
    }
    if (all.isEmpty())
        return;
    // On PostgreSQL the numbers go as one array parameter, matched in the index by the folded number: each table
    // in one statement however many journals go (a part of a regeneration or of an unposting run).
    if (oCnn->backend() == db::Backend::PostgreSQL) {
        db::ArrayParameter array(*oCnn);
        for (const QString& n : all)
            array.append(n);
        for (const char* table : {"v_GLNOTA", "v_GLJURNAL"}) {
            LedgerSql d(QStringLiteral("DELETE FROM %1 WHERE").arg(QLatin1String(table)));
            d.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << " = ANY(ARRAY(SELECT "
                               << foldedNumber(QStringLiteral("n")) << " FROM unnest(cast(";
            d.bind(array.text()) << " as citext[])) n))";
            d.run();
        }
        return;
    }
    constexpr int kPerStatement = 200;
    for (qsizetype from = 0; from < all.size(); from += kPerStatement) {
        const QStringList part = all.mid(from, kPerStatement);
        for (const char* table : {"v_GLNOTA", "v_GLJURNAL"}) {
            LedgerSql d(QStringLiteral("DELETE FROM %1 WHERE").arg(QLatin1String(table)));
            d.scope(QString()) << " and GLNOTA in (";
            d.bindList(part) << ")";
            d.run();
        }
    }
}

void renameJournal(const QString& oldNumber, const QString& newNumber)
{
    LedgerSql::requireTransaction("renameJournal");
    if (newNumber.trimmed().isEmpty())
        LedgerSql::refuse(QStringLiteral("Nomor jurnal yang baru mesti diisikan"));
    if (newNumber == oldNumber)
        LedgerSql::refuse(QStringLiteral("Nomor jurnal yang baru sama dengan yang lama: %1").arg(oldNumber));
    QList<std::pair<QString, QString>> moves;
    moves.append({oldNumber, newNumber});
    const QString cogs = QStringLiteral(".COGS");
    if (journalExists(oldNumber + cogs))
        moves.append({oldNumber + cogs, newNumber + cogs});
    if (journalExists(oldNumber + QLatin1Char('C'), QStringLiteral("INV_JUAL_C")))
        moves.append({oldNumber + QLatin1Char('C'), newNumber + QLatin1Char('C')});
    // Every refusal before the first change, so a refused rename leaves nothing to undo.
    for (const auto& [from, to] : moves) {
        if (to.size() > kJournalNumberWidth)
            LedgerSql::refuse(QStringLiteral("Nomor jurnal %1 terlalu panjang").arg(to));
        if (journalExists(to))
            LedgerSql::refuse(QStringLiteral("Jurnal %1 sudah ada").arg(to));
    }
    for (const auto& [from, to] : moves)
        renameOne(from, to);
}

}  // namespace ledger
