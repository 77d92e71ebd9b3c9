#pragma once

#include <QRegularExpression>
#include <QString>

namespace testsupport {

// True when `shown` tells a database failure as the operator reads it: the system's words with a reference to
// the program's log, and none of the database's text (the fault hook's failing statement, a "Sp: " line).
inline bool isWordedFailure(const QString& shown)
{
    return shown.contains(QRegularExpression(QStringLiteral("\\(rujukan log: E[0-9A-F]{5}\\)$")))
           && !shown.contains(QLatin1String("injected_failure"), Qt::CaseInsensitive) && !shown.contains(QLatin1String("Sp:"));
}

}  // namespace testsupport
