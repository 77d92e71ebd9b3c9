#pragma once

#include "WindowDriver.h"

#include <QChar>
#include <QLineEdit>
#include <QList>
#include <QString>

namespace testsupport {

// What an operator pastes into a box (the keyboard types none of it) and what a save must store of it: half of a
// surrogate pair without its other half is dropped, a whole pair (an emoji) kept, a quote and a backslash stored
// as they are. Each text is a distinct tax-invoice number ("010.900-26.000000nn"), so that a save that refuses a
// number in use takes every case.
struct PastedText {
    const char* name;
    QString pasted;
    QString stored;
};

inline QList<PastedText> pastedTaxNumbers()
{
    const QString stem = QStringLiteral("010.900-26.000000");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    return {{"a lone high half", stem + QChar(0xD83D) + QStringLiteral("01"), stem + QStringLiteral("01")},
            {"a lone low half", QString(QChar(0xDE00)) + stem + QStringLiteral("02"), stem + QStringLiteral("02")},
            {"an emoji", stem + QStringLiteral("03") + emoji, stem + QStringLiteral("03") + emoji},
            {"a quote and a backslash", stem + QStringLiteral("'\\4"), stem + QStringLiteral("'\\4")}};
}

// The two ways a text reaches a box: pasted by the operator (the box drops a lone half at once), or put there by
// the program (a value shown or proposed, a box made outside the entry behaviour), which only the save mends.
enum class Entry { Pasted, Held };
inline const char* entryName(Entry e) { return e == Entry::Pasted ? "pasted" : "held"; }

// Puts `text` into the line box `name` of the driven window the way `entry` says; what the box then shows.
inline QString enter(WindowDriver& d, const QString& name, const QString& text, Entry entry)
{
    if (entry == Entry::Pasted) {
        d.paste(name, text);
    } else if (auto* box = d.get<QLineEdit>(name)) {
        box->setText(text);
    }
    auto* box = d.get<QLineEdit>(name);
    return box ? box->text() : QString();
}

}  // namespace testsupport
