#pragma once

#include <QHash>
#include <QString>

// A profile settings file ("[SECTION]" lines, then "KEY=value" lines) read once into memory, so that reading
// many keys (one per stamp-duty band, up to 32,767) does not read the file once per key. Sections and keys
// are matched without regard to case; the first occurrence of a key in its section counts; blanks around a
// value and one pair of enclosing quotes are dropped, and a value keeps at most 254 characters. A missing or
// unreadable file reads as an empty one. Below the class: the routines the whole program reads and writes single
// keys with, and the number reading the settings take; they use nothing of the service object.
class SettingsFile {
public:
    explicit SettingsFile(const QString& file);

    // The value of the key, or `def` when the key is absent or its value empty.
    QString value(const QString& section, const QString& key, const QString& def) const;

private:
    QHash<QString, QString> m_values;  // "section\nkey" (case-folded) -> value as read
};

// Value of `key` in `section` of the profile file (sections and keys matched without regard to case; blanks
// around the value and one pair of enclosing quotes dropped; at most 254 characters), or `def` when the file,
// the key or its value is missing or empty.
QString ReadINI(const QString& file, const QString& section, const QString& key, const QString& def);
// Writes the value (with every CR and LF taken out) under the key, creating the section or key when needed.
// A failure is ignored.
void WriteINI(const QString& file, const QString& section, const QString& key, const QString& value);

// The leading number of a text as the settings reader takes it: leading blanks skipped, an optional sign,
// digits and one decimal point; 0 when the text does not begin with a number.
double LeadingNumber(const QString& text);
