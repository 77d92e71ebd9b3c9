/*
 * Replaces one period of validations or journals in the finance target with the rows now held in
 * the working database. transferToFinance has the name vetted, looks for clashing numbers when it
 * copies journals, attaches the target file on SQLite, and then runs the statements built for the
 * kind in one transaction. Company and location come from the globals sPTID and sLOID, and the
 * work goes through the shared connection oCnn. The name becomes part of the SQL text, so
 * financeTargetRefusal has to accept it before any statement is built.
 */
#include "ledger/FinanceTransfer.h"

#include "core/Globals.h"
#include "ledger/LedgerSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantList>

namespace ledger {

namespace {

// Accepts ASCII letters, digits and underscores with no leading digit: "fin_2024" passes, while
// "2024fin", "a.b" and an empty text do not. The caller trims first, because $ would also match
// before a final newline.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Embedded quotes are not doubled, so this relies on isIdentifier having refused them. On
// PostgreSQL the quotes also make the name case-sensitive.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The database file of a target on SQLite.
QString sqliteFile(const QString& name)
{
    // The suffix is what follows the last dot: with a working file erp.db, the target "finance"
    // becomes finance.db in the same folder.
    const QFileInfo working(oCnn->settings().database);
    const QString suffix = working.suffix();
    return working.absoluteDir().filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
}

// The module ids as plain literals, for conditions that compare GLTRANS unfolded; headersOfModules
// is the folded counterpart.
QString moduleList()
{
    QStringList quotedIds;
    for (const QString& m : transferredModules())
        quotedIds << QLatin1Char('\'') + m + QLatin1Char('\'');
    return QStringLiteral(" IN (") + quotedIds.join(QLatin1Char(',')) + QLatin1Char(')');
}

// "<header alias>PTID=? AND <module id> IN (...)" as the headers' index by module keeps the company and module
// id (ledger::foldedCode); the company is the statement's parameter.
QString headersOfModules(const QString& alias)
{
    QStringList foldedIds;
    for (const QString& m : transferredModules())
        foldedIds << foldedCode(QLatin1Char('\'') + m + QLatin1Char('\''));
    // The one ? here stands wherever the caller places this text, so the company's position in the
    // parameter list must follow: last in the journal copies, first in sharedJournalNumbers.
    return foldedCode(alias + QStringLiteral("PTID")) + QLatin1Char('=') + foldedCode(QStringLiteral("?")) + QStringLiteral(" AND ")
           + foldedCode(alias + QStringLiteral("GLTRANS")) + QStringLiteral(" IN (") + foldedIds.join(QLatin1Char(','))
           + QLatin1Char(')');
}

// A statement's text with its values in the order of its ? marks.
struct Statement {
    QString sql;
    QVariantList params;
};

// The four statements of a kind: remove the target's copy of the period, then copy the current rows.
QList<Statement> statements(TransferKind kind, const QString& d, const QDate& from, const QDate& to)
{
    // The validation statements keep their ? marks in this order: both dates, company, location.
    const QVariantList period{from, to, sPTID, sLOID};
    if (kind == TransferKind::Journals) {
        const QString modules = moduleList();
        // There is no location here: the copied GLNota rows carry none, so a run replaces the
        // journals of the whole company.
        const QVariantList journals{from, to, sPTID};
        // Headers go first and the lines are then recognised as the ones whose header is gone. The
        // copies follow in the order header, lines, and the copied headers arrive with Post set to
        // 1.
        return {
            {QStringLiteral("DELETE FROM %1.GLNota WHERE GLTGL>=? AND GLTGL<=? AND PTID=? AND GLTRANS%2").arg(d, modules),
             journals},
            // Lines left without a header, of the login company only.
            {QStringLiteral("DELETE FROM %1.GLJurnal WHERE PTID=? AND NOT EXISTS (SELECT 1 FROM %1.GLNota b"
                            " WHERE b.PTID=GLJurnal.PTID AND b.GLNOTA=GLJurnal.GLNOTA)")
                 .arg(d),
             {sPTID}},
            {QStringLiteral("INSERT INTO %1.GLNota (PTID, GLNOTA, GLTGL, GLKET, GLTRANS, Post, OprBuat, TglBuat, OprGanti,"
                            " TglGanti, GLUser, GLTglUpd) SELECT PTID, GLNOTA, GLTGL, GLKET, GLTRANS, 1, GLUSER, GLTGLUPD,"
                            " GLUSER, GLTGLUPD, GLUSER, GLTGLUPD FROM v_GLNOTA WHERE GLTGL>=? AND GLTGL<=? AND %2")
                 .arg(d, headersOfModules(QString())),
             journals},
            {QStringLiteral("INSERT INTO %1.GLJurnal (PTID, ComId, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                            " SELECT a.PTID, a.LOID, a.GLNOTA, a.GLNOACC, a.GLDEBET, a.GLKREDIT, a.GLKET FROM v_GLJURNAL a"
                            " INNER JOIN v_GLNOTA b ON (a.PTID=b.PTID AND a.LOID=b.LOID AND %3)"
                            " WHERE b.GLTGL>=? AND b.GLTGL<=? AND %2 ORDER BY a.SeqNo")
                 .arg(d, headersOfModules(QStringLiteral("b.")), sameNumber(QStringLiteral("a.GLNOTA"), QStringLiteral("b.GLNOTA"))),
             journals},
        };
    }
    const bool payable = kind == TransferKind::PayableValidations;
    const QString head = payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang");
    const QString lines = head + QStringLiteral("_Detail");
    const QString partner = payable ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id");
    // The same list names the INSERT columns and, once prefixed, the selected ones, so the
    // positions of both agree.
    const QString lineColumns = payable ? QStringLiteral("InvoiceNo, Tipe, Amount, PPN, Keterangan, Rate, Tax_Rate, Seqno,"
                                                         " TotalDPP_IDR, TotalPPN_IDR, PayType")
                                        : QStringLiteral("InvoiceNo, Tipe, Amount, PPN, Rate, Tax_Rate, Keterangan,"
                                                         " TotalDPP_IDR, TotalPPN_IDR, Seqno");
    // Header and line tables share names such as Rate and Keterangan, so each selected column
    // needs the line's alias. Whole-word matching keeps "Rate" from touching "Tax_Rate", as the
    // underscore counts as a word character: "Rate, Tax_Rate" becomes "a.Rate, a.Tax_Rate". A
    // column added to lineColumns belongs in this loop too.
    QString lineSelect = lineColumns;
    for (const char* col : {"Keterangan", "Rate", "Tax_Rate", "Seqno", "InvoiceNo", "Tipe", "Amount", "PPN",
                            "TotalDPP_IDR", "TotalPPN_IDR", "PayType"})
        lineSelect.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(col))),
                           QStringLiteral("a.") + QLatin1String(col));
    // Unlike the journals, the lines are deleted before their headers, because a line's period is
    // known only through its header's PayDate. With the headers gone first, EXISTS would match
    // nothing and the old lines would stay. Copied headers arrive with Posted set to 0.
    return {
        {QStringLiteral("DELETE FROM %1.%2 WHERE EXISTS (SELECT 1 FROM %1.%3 b WHERE b.PTID=%2.PTID AND b.LOID=%2.LOID"
                        " AND b.PayNo=%2.PayNo AND b.PayDate>=? AND b.PayDate<=?) AND PTID=? AND LOID=?")
             .arg(d, lines, head),
         period},
        {QStringLiteral("DELETE FROM %1.%2 WHERE PayDate>=? AND PayDate<=? AND PTID=? AND LOID=?").arg(d, head), period},
        {QStringLiteral("INSERT INTO %1.%2 (PTID, LOID, PayNo, PayDate, %3, Currency_Id, Rate, Keterangan, Posted, Operator,"
                        " Last_Mod_Date) SELECT PTID, LOID, PayNo, PayDate, %3, Currency_Id, Rate, Keterangan, 0, Operator,"
                        " Last_Mod_Date FROM %2 WHERE PayDate>=? AND PayDate<=? AND PTID=? AND LOID=?")
             .arg(d, head, partner),
         period},
        {QStringLiteral("INSERT INTO %1.%2 (PTID, LOID, PayNo, %4) SELECT a.PTID, a.LOID, a.PayNo, %5 FROM %2 a"
                        " INNER JOIN %3 b ON (a.PTID=b.PTID AND a.LOID=b.LOID AND a.PayNo=b.PayNo)"
                        " WHERE b.PayDate>=? AND b.PayDate<=? AND a.PTID=? AND a.LOID=? ORDER BY a.SeqNo")
             .arg(d, lines, head, lineColumns, lineSelect),
         period},
    };
}

// Attaches the SQLite target for the run under a rollback journal, and puts WAL back when the run ends.
class SqliteTarget {
public:
    explicit SqliteTarget(const QString& name) : m_name(name) {}
    ~SqliteTarget()
    {
        // Each is tried twice: a statement that fails once must not leave the target attached or the
        // working file without its WAL.
        const QString detach = QStringLiteral("DETACH DATABASE ") + quoted(m_name);
        // SQLite refuses to detach inside a transaction, so this object must be destroyed after
        // the transaction has ended.
        if (m_attached && !oCnn->execute(detach))
            oCnn->execute(detach);
        const QString wal = QStringLiteral("PRAGMA journal_mode=WAL");
        if (m_switched && oCnn->scalar(wal).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            oCnn->scalar(wal);
    }
    // Must run outside a transaction, where SQLite can leave WAL. After a false return the error
    // text is filled and the destructor undoes the steps already taken.
    bool open(QString* error)
    {
        // SQLite leaves WAL only when no other connection has the file open; otherwise the mode
        // stays as it was.
        const QVariant mode = oCnn->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // Set before the answer is examined, so the destructor asks for WAL even when this switch
        // failed.
        m_switched = true;
        if (mode.toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
            *error = oCnn->errorText().trimmed();
            if (error->isEmpty())
                *error = QStringLiteral("Database sedang dipakai, jurnal rollback tidak dapat dipasang");
            return false;
        }
        // The path is bound as a value, so its characters need no escaping; the alias is an
        // identifier and goes through quoted.
        if (!oCnn->execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(m_name), {sqliteFile(m_name)})) {
            *error = oCnn->errorText();
            return false;
        }
        m_attached = true;
        // The journal mode belongs to each file, and a file in WAL keeps it between openings, so
        // the target needs its own switch.
        if (!oCnn->execute(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(quoted(m_name)))) {
            *error = oCnn->errorText();
            return false;
        }
        return true;
    }

private:
    QString m_name;
    bool m_attached = false;
    bool m_switched = false;
};

}  // namespace

// One list drives the delete, the copy and the clash check. An id taken out of it is no longer
// deleted from the target either, so its earlier copies stay there.
const QStringList& transferredModules()
{
    static const QStringList modules{
        QStringLiteral("INV_NC"),         QStringLiteral("INV_DB"),   QStringLiteral("INV_JP"),
        QStringLiteral("INV_RETUR_JUAL"), QStringLiteral("INV_AP"),   QStringLiteral("INV_JUAL"),
        QStringLiteral("INV_BELI"),       QStringLiteral("INV_AR"),   QStringLiteral("INV_RETUR_BELI"),
        QStringLiteral("INV_JUAL_C")};
    return modules;
}

QString financeTargetRefusal(const QString& rawName)
{
    const QString name = rawName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Database tujuan belum diisi...!!!");
    if (!isIdentifier(name))
        return QStringLiteral("Nama database tujuan '%1' tidak valid...!!!").arg(name);
    if (oCnn->backend() == db::Backend::PostgreSQL) {
        // The schema name is matched in its exact case, as the quoted identifier will be later.
        auto rs = oCnn->query(QStringLiteral("SELECT current_database(), current_schema(),"
                                             " (SELECT count(*) FROM information_schema.schemata WHERE schema_name=?)"),
                              {name});
        // A select without FROM yields one row, so no row means that the read failed.
        if (!rs->isOpen() || rs->Eof())
            return QStringLiteral("Database tujuan tidak dapat diperiksa: ") + oCnn->errorText();
        const QString db = rs->value(0).toString();
        const QString schema = rs->value(1).toString();
        if (name.compare(db, Qt::CaseInsensitive) == 0 || name.compare(schema, Qt::CaseInsensitive) == 0 ||
            name.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive) ||
            name.compare(QLatin1String("information_schema"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Database tujuan tidak boleh database kerja...!!!");
        if (rs->value(2).toInt() == 0)
            return QStringLiteral("Database tujuan '%1' tidak ditemukan...!!!").arg(name);
        return QString();
    }
    const QFileInfo target(sqliteFile(name));
    const QFileInfo working(oCnn->settings().database);
    // "main" and "temp" are names SQLite reserves for its own databases. Canonical paths resolve
    // links, so a link to the working file is recognised; they are empty for a missing file, hence
    // the exists test first.
    if (name.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0 ||
        (target.exists() && target.canonicalFilePath() == working.canonicalFilePath()))
        return QStringLiteral("Database tujuan tidak boleh database kerja...!!!");
    // Attaching a missing file would normally create an empty one, so its existence is settled
    // here.
    if (!target.isFile())
        return QStringLiteral("Database tujuan '%1' tidak ditemukan...!!!").arg(name);
    return QString();
}

// Only the listed journal is bound to the dates, not its counterpart: a number used here in March
// and by another location in January is reported for March.
QStringList sharedJournalNumbers(const QDate& from, const QDate& to, bool* ok)
{
    // Stays false until the query has opened, so a failed read is not taken for "no clashes".
    if (ok)
        *ok = false;
    const QString modules = moduleList();
    auto rs = oCnn->query(QStringLiteral("SELECT DISTINCT a.GLNOTA FROM v_GLNOTA a WHERE %3 AND a.GLTGL>=?"
                                         " AND a.GLTGL<=? AND EXISTS (SELECT 1 FROM v_GLNOTA b"
                                         " WHERE b.PTID=a.PTID AND %2 AND b.LOID<>a.LOID"
                                         " AND b.GLTRANS%1) ORDER BY a.GLNOTA")
                              .arg(modules, sameNumber(QStringLiteral("b.GLNOTA"), QStringLiteral("a.GLNOTA")),
                                   headersOfModules(QStringLiteral("a."))),
                          {sPTID, from, to});
    QStringList numbers;
    if (!rs->isOpen())
        return numbers;
    if (ok)
        *ok = true;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        numbers << rs->value(0).toString();
    return numbers;
}

// Three outcomes: ok; refused with the reason; or neither, when the database failed and message
// holds its text.
TransferResult transferToFinance(TransferKind kind, const QString& rawName, const QDate& from, const QDate& to)
{
    TransferResult result;
    const QString name = rawName.trimmed();
    result.message = financeTargetRefusal(name);
    if (!result.message.isEmpty()) {
        result.refused = true;
        return result;
    }
    // Validations are copied with their location, so only journals can clash between locations.
    if (kind == TransferKind::Journals) {
        bool read = false;
        const QStringList shared = sharedJournalNumbers(from, to, &read);
        if (!read) {
            result.message = oCnn->errorText();
            return result;
        }
        if (!shared.isEmpty()) {
            result.refused = true;
            result.message = QStringLiteral("Nomor jurnal berikut dipakai lebih dari satu lokasi, transfer dibatalkan: ") +
                             shared.join(QStringLiteral(", "));
            return result;
        }
    }

    // Declared outside the block below so that the transaction guard is gone before the target is
    // detached.
    std::unique_ptr<SqliteTarget> attached;
    if (oCnn->backend() == db::Backend::SQLite) {
        attached = std::make_unique<SqliteTarget>(name);
        if (!attached->open(&result.message))
            return result;
    }
    {
        db::TransactionGuard tx(*oCnn);
        // The quoted name is a schema on PostgreSQL and the attached alias on SQLite, so the same
        // statements serve both.
        for (const Statement& s : statements(kind, quoted(name), from, to)) {
            sSQL = s.sql;
            if (!tx.run(s.sql, s.params)) {
                result.message = oCnn->errorText();
                return result;
            }
        }
        if (!tx.commit()) {
            result.message = oCnn->errorText();
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace ledger
