#include "core/Clash.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerProbe.h"


namespace clash {

QString text(const QString& document)
{
    return document + QStringLiteral(" sedang diproses di komputer lain; tidak ada yang disimpan, silakan ulangi...!!!");
}

QString lostConnectionText()
{
    return QStringLiteral("Koneksi ke database terputus, tidak ada yang disimpan, silakan ulangi...!!!");
}

namespace {

enum class Kind { Other, Clash, LostConnection, ServerAway };

QString worded(const QString& document, const QString& raw, Kind kind)
{
    switch (kind) {
    case Kind::Clash:
        failure::log(QStringLiteral("clash with another workstation on ") + document + QStringLiteral(": ") + raw, failure::statementOf(raw));
        return text(document);
    case Kind::LostConnection:
        return failure::lostConnectionTold(QStringLiteral("connection to the database lost on ") + document + QStringLiteral(": ") + raw,
                                           failure::statementOf(raw));
    case Kind::ServerAway:
        return failure::serverAwayText()
               + failure::referenceText(failure::log(QStringLiteral("the database cannot be reached on ") + document + QStringLiteral(": ") + raw,
                                                     failure::statementOf(raw)));
    case Kind::Other:
        break;
    }
    // Any other failure of the database in the system's words as well, named by the operator's work under way
    // ("Posting SJ-1", "Un Post SJ-1", "Hapus SJ-1": each names its document), else by the document; a message of
    // the program's own as it is.
    if (failure::holdsDatabaseText(raw))
        return failure::worded(failure::Doing::workOr(document), raw);
    return raw;
}

// A lost connection that could not be opened again (the server does not answer a new connection either) is told
// as the server away: trying again helps only once it is back.
Kind lostKind(const QList<db::NativeError>& errors)
{
    if (!db::Connection::isConnectionLost(errors))
        return Kind::Other;
    for (const db::NativeError& e : errors)
        if (e.number == db::Connection::kConnectionLost)
            return Kind::ServerAway;
    // Whether the server answers a new connection decides it, the first time it is told, inside the work's
    // transaction (a run words its failure before it rolls back) or after it (a read before the work began, a run
    // that rolled back first): a session cut while the server stays up is a lost connection (the next try goes
    // through), a server that stopped is away. A connection of its own asks, so that the connection's session and
    // errors stay as they are.
    if (oCnn && !db::serverAnswers(*oCnn))
        return Kind::ServerAway;
    return Kind::LostConnection;
}

}  // namespace

QString operatorText(const QString& document, const QString& raw, const QList<db::NativeError>& errors)
{
    if (db::Connection::isClash(errors))
        return worded(document, raw, Kind::Clash);
    return worded(document, raw, lostKind(errors));
}

QString operatorText(const QString& document, const QString& raw, bool isClash)
{
    if (isClash)
        return worded(document, raw, Kind::Clash);
    return worded(document, raw, oCnn ? lostKind(oCnn->errors()) : Kind::Other);
}

QString operatorText(const QString& document, const QString& raw)
{
    return oCnn ? operatorText(document, raw, oCnn->errors()) : raw;
}

QString journalText(const QString& document, const QString& raw)
{
    const QList<db::NativeError> errors = oCnn ? oCnn->errors() : QList<db::NativeError>();
    if (db::Connection::isClash(errors) || db::Connection::isConnectionLost(errors) || !failure::holdsDatabaseText(raw))
        return operatorText(document, raw, errors);
    return failure::worded(failure::Doing::workOr(document) + QStringLiteral(": jurnal"), raw);
}

}  // namespace clash
