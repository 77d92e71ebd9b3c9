#pragma once

#include "core/FailureReport.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testsupport {

// True when `shown` tells a database failure as the operator reads it: the system's words with a reference to
// the program's log, and none of the database's text (the fault hook's failing statement, a "Sp: " line).
inline bool isWordedFailure(const QString& shown)
{
    return shown.contains(QRegularExpression(QStringLiteral("\\(rujukan log: E[0-9A-F]{5}\\)$")))
           && !shown.contains(QLatin1String("injected_failure"), Qt::CaseInsensitive) && !shown.contains(QLatin1String("Sp:"));
}

// The references to the program's log shown in `text` ("(rujukan log: E1A2B3)"), in their order.
inline QStringList logReferences(const QString& text)
{
    QStringList out;
    static const QRegularExpression re(QStringLiteral("\\(rujukan log: (E[0-9A-F]{5})\\)"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The lines of the log's entry written under `reference` (empty: none).
inline QString logEntry(const QString& reference)
{
    QFile f(failure::logFile());
    if (reference.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    QString entry;
    bool in = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char(' ')))
            in = line.section(QLatin1Char(' '), 2, 2) == reference;
        if (in)
            entry += line + QLatin1Char('\n');
    }
    return entry;
}

// The entry of the program's log written under the reference `shown` ends with (empty: none, or no reference).
inline QString loggedUnder(const QString& shown)
{
    const QStringList refs = logReferences(shown);
    return refs.isEmpty() ? QString() : logEntry(refs.last());
}

}  // namespace testsupport
