#include "core/Clash.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <QDebug>

namespace clash {

QString text(const QString& document)
{
    return document + QStringLiteral(" sedang diproses di komputer lain; tidak ada yang disimpan, silakan ulangi...!!!");
}

QString operatorText(const QString& document, const QString& raw, bool isClash)
{
    if (!isClash)
        return raw;
    qWarning().noquote() << "clash with another workstation on" << document << ":" << raw;
    return text(document);
}

QString operatorText(const QString& document, const QString& raw)
{
    return operatorText(document, raw, oCnn && db::Connection::isClash(oCnn->errors()));
}

}  // namespace clash
