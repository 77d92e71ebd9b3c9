#include "core/FailureReport.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/WindowOpening.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerProbe.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>

namespace failure {

namespace {

QString g_logFile;
QString g_doing;
bool g_lossNamed = false;

QString defaultLogFile()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/inventory/inventory.log");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/inventory.log");
#endif
}

void rotate(const QString& path)
{
    QFile::remove(path + QLatin1Char('.') + QString::number(kLogKeep));
    for (int i = kLogKeep - 1; i >= 1; --i)
        QFile::rename(path + QLatin1Char('.') + QString::number(i), path + QLatin1Char('.') + QString::number(i + 1));
    QFile::rename(path, path + QStringLiteral(".1"));
}

QString newReference()
{
    return QStringLiteral("E") + QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(0x100000), 5, 16, QLatin1Char('0')).toUpper();
}

bool isRead(const QString& statement)
{
    const QString s = statement.trimmed();
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("with"), Qt::CaseInsensitive);
}

// Where the database's text begins in `message` (-1: nowhere) and the failures whose text it holds.
struct Found {
    int at = -1;
    QList<db::Connection::Failure> failures;
    QString spStatement;  // the statement after "Sp: ", when there is one
};

Found find(const QString& message)
{
    Found f;
    if (message.isEmpty())
        return f;
    const int sp = message.indexOf(QLatin1String("Sp: "));
    if (sp >= 0) {
        f.at = sp;
        f.spStatement = message.mid(sp + 4).trimmed();
    }
    const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        int firstAt = -1;
        for (const db::NativeError& e : it->errors) {
            const QString d = e.description.trimmed();
            if (d.size() < 4)
                continue;
            const int i = message.indexOf(d);
            if (i >= 0 && (firstAt < 0 || i < firstAt))
                firstAt = i;
        }
        if (firstAt < 0)
            continue;
        f.failures << *it;
        if (f.at < 0 || firstAt < f.at)
            f.at = firstAt;
    }
    return f;
}

QString leadOf(const QString& doing)
{
    const QString d = doing.trimmed();
    if (d.isEmpty())
        return QString();
    if (d.contains(QLatin1String("gagal"), Qt::CaseInsensitive) || d.contains(QLatin1String("tidak dapat"), Qt::CaseInsensitive))
        return d + QStringLiteral(": ");
    return d + QStringLiteral(" gagal: ");
}

QString capitalised(const QString& lead, const QString& text)
{
    if (!lead.isEmpty())
        return lead + text;
    QString t = text;
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

// The statements the log names for the failure found: the newest failing one whose text the message holds, and
// the one after "Sp: ".
QString statementsOf(const Found& f)
{
    QStringList statements;
    if (!f.failures.isEmpty() && !f.failures.first().statement.isEmpty())
        statements << f.failures.first().statement;
    if (!f.spStatement.isEmpty() && !statements.contains(f.spStatement))
        statements << f.spStatement;
    return statements.join(QLatin1Char('\n'));
}

// The words for the failure found, logged with the whole of `logged`. The newest failure whose text the message
// holds is the one told; a failure whose text that one quotes (the failure that doomed a transaction) tells
// whether the connection was lost or clashed.
QString compose(const QString& doing, const QString& logged, const Found& f, bool readHint)
{
    bool lost = false, away = false, clashed = false, read = readHint, inTransaction = false;
    if (!f.failures.isEmpty()) {
        const db::Connection::Failure& told = f.failures.first();
        inTransaction = told.inTransaction;
        QString toldText;
        for (const db::NativeError& e : told.errors)
            toldText += e.description + QLatin1Char('\n');
        for (const db::Connection::Failure& x : f.failures) {
            bool quoted = &x == &told;
            for (const db::NativeError& e : x.errors)
                quoted = quoted || (e.description.trimmed().size() >= 4 && toldText.contains(e.description.trimmed()));
            if (!quoted)
                continue;
            if (db::Connection::isConnectionLost(x.errors)) {
                lost = true;
                for (const db::NativeError& e : x.errors)
                    away = away || e.number == db::Connection::kConnectionLost;
            }
            clashed = clashed || db::Connection::isClash(x.errors);
        }
        // (The statement the caller names after "Sp: " counts too: a connection that could not be opened again
        // for a read names no statement of its own.)
        read = read || (!told.inTransaction && (isRead(told.statement) || isRead(f.spStatement)));
    } else {
        read = read || isRead(f.spStatement);
    }
    const QString ref = log(logged, statementsOf(f));
    // A lost session outside a transaction that could not be opened again: the server is away. (A transaction
    // the loss ended was rolled back: told as the lost connection, the next action connects again.) Only a server
    // that does not answer a new connection now is told as away: a session ended while the server stays up (the
    // server's own time-out, an administrator) is a lost connection, and the next action goes through.
    away = away || (lost && !inTransaction && oCnn && !oCnn->isOpen());
    if (away && oCnn && oCnn->transactionDepth() == 0 && oCnn->reconnectIfLost())
        away = false;
    // A session lost inside a transaction that has ended since (rolled back): whether the server answers a new
    // connection decides it now, so that a server that stopped is told as away the first time, not only at the
    // next try. A session cut while the server stays up connects again here and is told as the lost connection.
    if (lost && !away && inTransaction && oCnn && oCnn->transactionDepth() == 0 && !oCnn->reconnectIfLost())
        away = true;
    // Lost outside a transaction with the connection still taken for open (the failure of a read before any work
    // began), or still inside the transaction (a run words its failure before it rolls back): a connection of its
    // own asks the server, the session and its errors left for the next statement.
    if (lost && !away && oCnn && (!inTransaction || oCnn->transactionDepth() > 0) && !db::serverAnswers(*oCnn))
        away = true;
    // The loss in its own words, after the work where the work asks it named.
    const auto ownWords = [&doing](const QString& words) {
        const QString lead = Doing::namesLoss() ? leadOf(doing) : QString();
        if (lead.isEmpty())
            return words;
        QString w = words;
        w[0] = w[0].toLower();
        return lead + w;
    };
    if (away)
        return ownWords(read ? serverAwayReadText() : serverAwayText()) + referenceText(ref);
    if (lost)
        return ownWords(read ? lostConnectionReadText() : clash::lostConnectionText()) + referenceText(ref);
    if (clashed)
        return clash::text(doing.trimmed().isEmpty() ? QStringLiteral("Data ini") : doing.trimmed());
    if (const QString opening = WindowOpening::current(); read && !opening.isEmpty())
        return windowNotOpenedText(opening) + referenceText(ref);
    return (read ? readFailedText(doing) : writeFailedText(doing)) + referenceText(ref);
}

QString trimmedPrefix(QString p)
{
    while (!p.isEmpty() && (p.back().isSpace() || QStringLiteral(":;,-").contains(p.back())))
        p.chop(1);
    return p;
}

}  // namespace

QString logFile() { return g_logFile.isEmpty() ? defaultLogFile() : g_logFile; }

void setLogFile(const QString& path) { g_logFile = path; }

QString log(const QString& text, const QString& statement)
{
    const QString ref = newReference();
    // The entry's first line is the only one that starts at the margin: a value holding a line break stays on it.
    const auto oneLine = [](QString v) { return v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    QString entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + ref
                    + QStringLiteral(" operator=") + oneLine(oSystem ? oSystem->userid : QString()) + QStringLiteral(" company=")
                    + oneLine(sPTID) + QStringLiteral(" location=") + oneLine(sLOID) + QLatin1Char('\n');
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        entry += QStringLiteral("  ") + line + QLatin1Char('\n');
    for (const QString& line : statement.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        entry += QStringLiteral("  statement: ") + line + QLatin1Char('\n');
    const QString path = logFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes = entry.toUtf8();
    if (bytes.size() > kLogLimit) {
        // One entry never outgrows the log: the rest of it is cut (on a character's first byte) and marked so.
        const QByteArray mark = QByteArrayLiteral("\n  [entri dipotong: ") + QByteArray::number(bytes.size())
                                + QByteArrayLiteral(" byte]\n");
        qsizetype at = kLogLimit - mark.size();
        while (at > 0 && (uchar(bytes.at(at)) & 0xC0) == 0x80)
            --at;
        bytes.truncate(at);
        bytes += mark;
    }
    if (QFileInfo(path).size() + bytes.size() > kLogLimit)
        rotate(path);
    QFile f(path);
    if (f.open(QIODevice::Append)) {
        // The log holds the database's words and statements, operators and companies: the owner's alone, as the
        // database files are. A log found readable by others (made so by hand, or by an older program) is
        // tightened before it takes the entry, and says so as the settings file does.
        const auto owners = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const bool wide = (f.permissions() & others) != 0;
        if ((f.permissions() & (owners | others)) != owners)
            f.setPermissions(owners);
        if (wide) {
            const QString told = path + QStringLiteral(" holds a secret and could be read by other accounts: it is now readable by its owner only.");
            qInfo().noquote() << told;
            if (f.size() > 0)
                f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + told + QLatin1Char('\n')).toUtf8());
        }
        f.write(bytes);
    }
    return ref;
}

bool holdsDatabaseText(const QString& message) { return find(message).at >= 0; }

QString statementOf(const QString& message) { return statementsOf(find(message)); }

QString screen(const QString& message)
{
    const Found f = find(message);
    if (f.at < 0)
        return message;
    const QString prefix = trimmedPrefix(message.left(f.at));
    // Only a statement after the program's own words: those words are the message (the statement is logged).
    if (f.failures.isEmpty() && !prefix.isEmpty())
        return prefix + referenceText(log(message, f.spStatement));
    return compose(prefix.isEmpty() ? Doing::current() : prefix, message, f, false);
}

QString worded(const QString& doing, const QString& raw, bool read)
{
    Found f = find(raw);
    return compose(doing, raw, f, read);
}

Doing::Doing(const QString& what, Loss loss) : m_previous(g_doing), m_previousLoss(g_lossNamed)
{
    g_doing = what;
    g_lossNamed = g_lossNamed || loss == Loss::Named;
}

Doing::~Doing()
{
    g_doing = m_previous;
    g_lossNamed = m_previousLoss;
}

QString Doing::current() { return g_doing; }

QString Doing::workOr(const QString& document)
{
    const QString work = g_doing.trimmed();
    if (!work.isEmpty())
        return work;
    return document.isEmpty() ? QStringLiteral("Proses") : QStringLiteral("Proses ") + document;
}

QString Doing::step(const QString& what)
{
    const QString work = g_doing.trimmed();
    if (work.isEmpty() || what.isEmpty())
        return what;
    return work + QStringLiteral(": ") + what.at(0).toLower() + what.mid(1);
}

bool Doing::namesLoss() { return g_lossNamed; }

QString readFailedText(const QString& doing)
{
    return capitalised(leadOf(doing), QStringLiteral("data tidak dapat dibaca dari database, tidak ada yang diubah...!!!"));
}

QString writeFailedText(const QString& doing)
{
    return capitalised(leadOf(doing), QStringLiteral("terjadi kesalahan pada database, tidak ada yang disimpan...!!!"));
}

QString notDoneText(const QString& doing)
{
    return capitalised(leadOf(doing), QStringLiteral("tidak ada yang disimpan...!!!"));
}

QString serverAwayText()
{
    return QStringLiteral("Server database tidak menjawab, tidak ada yang disimpan; silakan ulangi setelah server aktif kembali...!!!");
}

QString windowNotOpenedText(const QString& title)
{
    return capitalised(title.trimmed().isEmpty() ? QString() : title.trimmed() + QStringLiteral(": "),
                       QStringLiteral("data tidak dapat dibaca dari database, jendela tidak dibuka...!!!"));
}

QString windowNotOpened(const QString& title, const QString& raw, const QString& statement)
{
    const Found f = find(raw);
    if (f.failures.isEmpty() || title.trimmed().isEmpty())
        return windowNotOpenedText(title) + referenceText(log(raw, statement));
    const WindowOpening opening(title);
    return compose(QString(), raw, f, true);
}

QString lostConnectionTold(const QString& logged, const QString& statement)
{
    return clash::lostConnectionText() + referenceText(log(logged, statement));
}

QString lostConnectionReadText()
{
    return QStringLiteral("Koneksi ke database terputus, data tidak dapat dibaca; silakan ulangi...!!!");
}

QString serverAwayReadText()
{
    return QStringLiteral("Server database tidak menjawab, data tidak dapat dibaca; silakan ulangi setelah server aktif kembali...!!!");
}

QString referenceText(const QString& reference) { return QStringLiteral(" (rujukan log: ") + reference + QLatin1Char(')'); }

}  // namespace failure
