#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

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
// Writes the value under the key through SettingsWriter, creating the section or key when needed. A value or
// key the file cannot hold (see settingsRefusal) is not written; false then, or when the file cannot be
// written, with the reason in the log.
bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value);

// Why a text cannot stand in a settings file as a value: a control character (a line break would start a line
// of its own, which could open a section or set a key of the typist's choosing), or more than the 254
// characters the reader keeps. Empty when it can.
QString settingsRefusal(const QString& value);

// The one way a settings file is written: its lines, changed key by key, then written whole. It never emits a
// value or key that holds a line break or a control character, nor a key that the reader would take for a
// section or a comment. A file that holds a secret (a database password, a key of [SECURITY]) is written
// readable by its owner only, tightening a file that others could read.
class SettingsWriter {
public:
    // The lines of `text` (a new file's template); comments and the order of keys stay as they are.
    explicit SettingsWriter(const QString& text = QString());
    // The lines of the file; an empty writer when it is missing. False (and *error) when it exists but cannot
    // be read: writing would lose what it holds.
    static bool load(const QString& file, SettingsWriter* into, QString* error);

    // Sets the key in its section (matched without regard to case; the first occurrence), adding the section
    // or the key at its end when missing. False, with the reason in *error and nothing changed, for a value or
    // key the file cannot hold.
    bool set(const QString& section, const QString& key, const QString& value, QString* error);
    // The value as the reader would take it ("" when absent).
    QString value(const QString& section, const QString& key) const;
    bool holdsSecret() const;
    QString text() const;

    // Writes the file whole (a failed write leaves the old one as it was). A file holding a secret is written
    // 0600; *tightened tells that an existing one could be read by other accounts before.
    bool save(const QString& file, QString* error, bool* tightened = nullptr) const;

private:
    QStringList m_lines;
};

// The leading number of a text as the settings reader takes it: leading blanks skipped, an optional sign,
// digits and one decimal point; 0 when the text does not begin with a number.
double LeadingNumber(const QString& text);
