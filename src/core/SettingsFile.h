#pragma once

#include <QHash>
#include <QString>

// A profile settings file ("[SECTION]" lines, then "KEY=value" lines) read once into memory, so that reading
// many keys (one per stamp-duty band, up to 32,767) does not read the file once per key. Sections and keys
// are matched without regard to case; the first occurrence of a key in its section counts; blanks around a
// value and one pair of enclosing quotes are dropped, and a value keeps at most 254 characters. A missing or
// unreadable file reads as an empty one.
class SettingsFile {
public:
    explicit SettingsFile(const QString& file);

    // The value of the key, or `def` when the key is absent or its value empty.
    QString value(const QString& section, const QString& key, const QString& def) const;

private:
    QHash<QString, QString> m_values;  // "section\nkey" (case-folded) -> value as read
};
