#include "core/Clash.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"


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

enum class Kind { Other, Clash, LostConnection };

QString worded(const QString& document, const QString& raw, Kind kind)
{
    switch (kind) {
    case Kind::Clash:
        failure::log(QStringLiteral("clash with another workstation on ") + document + QStringLiteral(": ") + raw, failure::statementOf(raw));
        return text(document);
    case Kind::LostConnection:
        return failure::lostConnectionTold(QStringLiteral("connection to the database lost on ") + document + QStringLiteral(": ") + raw,
                                           failure::statementOf(raw));
    case Kind::Other:
        break;
    }
    // Any other failure of the database in the system's words as well; a message of the program's own as it is.
    if (failure::holdsDatabaseText(raw))
        return failure::worded(QStringLiteral("Proses ") + document, raw);
    return raw;
}

bool programConnectionLost() { return oCnn && db::Connection::isConnectionLost(oCnn->errors()); }

}  // namespace

QString operatorText(const QString& document, const QString& raw, const QList<db::NativeError>& errors)
{
    if (db::Connection::isClash(errors))
        return worded(document, raw, Kind::Clash);
    return worded(document, raw, db::Connection::isConnectionLost(errors) ? Kind::LostConnection : Kind::Other);
}

QString operatorText(const QString& document, const QString& raw, bool isClash)
{
    if (isClash)
        return worded(document, raw, Kind::Clash);
    return worded(document, raw, programConnectionLost() ? Kind::LostConnection : Kind::Other);
}

QString operatorText(const QString& document, const QString& raw)
{
    return oCnn ? operatorText(document, raw, oCnn->errors()) : raw;
}

}  // namespace clash
