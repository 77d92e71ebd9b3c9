/*
 * Reads and rewrites settings files made of sections and key=value lines. The reading class parses
 * a file once into a hash and answers lookups from it, while the writing class keeps the raw
 * lines, so that comments and order survive a change. A write goes through load, set and save, in
 * that order, and stops at the first step that fails. Both sides share one notion of a value: the
 * writer adds quotes exactly where the reader would otherwise trim or unquote the text.
 */
#include "core/SettingsFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// Builds the hash key that storing and looking up must share. The line break between the names
// cannot occur in a name read from the file, which is split at line breaks, so two different pairs
// do not fall together.
QString slot(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
}


bool isSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
        *name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        return true;
    }
    return false;
}

}  // namespace

SettingsFile::SettingsFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    QString section;
    bool inSection = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        // Tested before the "=" so that a header such as "[A=B]" opens a section and is not read
        // as a key.
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1);
            inSection = true;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines ahead of the first header belong to no section and are skipped, as are comments
        // and lines without "=".
        if (!inSection || eq < 0 || t.startsWith(QLatin1Char(';')))
            continue;
        QString v = line.mid(eq + 1).trimmed();
        // The size test keeps a value that is a single quote character from being matched with
        // itself as a pair.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        v.truncate(254);
        const QString k = slot(section, line.left(eq));
        // A first occurrence with an empty value also holds its place: a later duplicate does not
        // fill it, and the lookup then gives the default.
        if (!m_values.contains(k))
            m_values.insert(k, v);
    }
}

QString SettingsFile::value(const QString& section, const QString& key, const QString& def) const
{
    const QString v = m_values.value(slot(section, key));
    return v.isEmpty() ? def : v;
}

// Parses the whole file on each call; a caller that needs many keys should keep one SettingsFile
// instead.
QString ReadINI(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return SettingsFile(file).value(section, key, def);
}

namespace {

bool holdsControlCharacter(const QString& text)
{
    // The line and paragraph separators (U+2028, U+2029) have Unicode categories of their own, so
    // the control category alone would let them through. A tab counts as a control character.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Why a section or key name cannot stand in the file; empty when it can.
QString settingsNameRefusal(const QString& what, const QString& name, bool section)
{
    if (name.trimmed().isEmpty() || name.trimmed() != name)
        return QStringLiteral("The %1 \"%2\" is empty or has blanks around it.").arg(what, name);
    if (holdsControlCharacter(name))
        return QStringLiteral("The %1 holds a line break or another control character.").arg(what);
    // A section name would end at its first "]" when read back, and a key at its first "=". A key
    // beginning with "[" or ";" could be taken for a header or a comment.
    if (section ? name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('['))
                : name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';')))
        return QStringLiteral("The %1 \"%2\" holds a character the settings file cannot have there.").arg(what, name);
    return QString();
}

// The value as it stands after "=": a value the reader would trim or unquote is put between quotes, of which
// the reader takes one pair off again.
QString encodedSettingsValue(const QString& value)
{
    // A value already in quotes gets a second pair: 'abc' with its own quotes is written as
    // "'abc'", and the reader takes off the outer pair and returns the inner one intact.
    const bool quoted = value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                        && value.back() == value.front();
    if (!value.isEmpty() && (value.trimmed() != value || quoted))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

}  // namespace

QString settingsRefusal(const QString& value)
{
    if (holdsControlCharacter(value))
        return QStringLiteral("The value holds a line break or another control character.");
    if (encodedSettingsValue(value).size() > 254)
        return QStringLiteral("The value is longer than the 254 characters a setting keeps.");
    return QString();
}

SettingsWriter::SettingsWriter(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    if (!t.isEmpty())
        m_lines = t.split(QLatin1Char('\n'));
    // Trailing blank lines go, so that a section added later follows the last real line directly.
    while (!m_lines.isEmpty() && m_lines.back().trimmed().isEmpty())
        m_lines.removeLast();
}

bool SettingsWriter::load(const QString& file, SettingsWriter* into, QString* error)
{
    QFile f(file);
    if (!f.exists()) {
        *into = SettingsWriter();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *into = SettingsWriter(QString::fromUtf8(f.readAll()));
    return true;
}

bool SettingsWriter::set(const QString& section, const QString& key, const QString& value, QString* error)
{
    QString why = settingsNameRefusal(QStringLiteral("section"), section, true);
    if (why.isEmpty())
        why = settingsNameRefusal(QStringLiteral("key"), key, false);
    if (why.isEmpty())
        why = settingsRefusal(value);
    // The refused name may itself hold the line break, so breaks are taken out to keep the message
    // on one line.
    if (!why.isEmpty()) {
        *error = QStringLiteral("[%1] %2: %3").arg(section, key, why).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        return false;
    }
    const QString line = key + QLatin1Char('=') + encodedSettingsValue(value);
    QString current;
    int sectionAt = -1, insertAt = -1;
    // Finds the first section of that name and, at the next header of any name, the place where it
    // ends. Keys are compared only between the two. If the section is repeated further down, a key
    // found only there is left alone; the new line goes into the first section and so comes first
    // for the reader.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isSection(m_lines[i], &current)) {
            if (sectionAt >= 0 && insertAt < 0)
                insertAt = i;
            if (sectionAt < 0 && current.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
            continue;
        }
        if (sectionAt < 0 || insertAt >= 0 || m_lines[i].trimmed().startsWith(QLatin1Char(';')))
            continue;
        const int eq = m_lines[i].indexOf(QLatin1Char('='));
        if (eq > 0 && m_lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps the spelling it has in the file; blanks around it are dropped.
            m_lines[i] = m_lines[i].left(eq).trimmed() + QLatin1Char('=') + encodedSettingsValue(value);
            return true;
        }
    }
    if (sectionAt < 0) {
        m_lines << QStringLiteral("[%1]").arg(section) << line;
        return true;
    }
    if (insertAt < 0)
        insertAt = int(m_lines.size());
    // Steps back over the blank lines that close the section. With "[A]", "x=1", "", "[B]" the end
    // is found at index 3 and moves to 2, so the new key stands right under "x=1" and the blank
    // line still parts the sections.
    while (insertAt > sectionAt + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
    return true;
}

// Follows the same rules as the reading class, but on the lines in memory, so it also sees changes
// not yet saved. The first match ends the search even when its value is empty.
QString SettingsWriter::value(const QString& section, const QString& key) const
{
    QString current;
    bool in = false;
    for (const QString& l : m_lines) {
        if (isSection(l, &current)) {
            in = current.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = l.indexOf(QLatin1Char('='));
        if (!in || eq < 0 || l.trimmed().startsWith(QLatin1Char(';')) || l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString v = l.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v.left(254);
    }
    return QStringLiteral("");
}

bool SettingsWriter::holdsSecret() const
{
    QString current;
    bool security = false, system = false;
    for (const QString& l : m_lines) {
        if (isSection(l, &current)) {
            security = current.compare(QLatin1String("SECURITY"), Qt::CaseInsensitive) == 0;
            system = current.compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq <= 0 || l.trimmed().startsWith(QLatin1Char(';')) || l.mid(eq + 1).trimmed().isEmpty())
            continue;
        // In [SECURITY] any key with a value counts as a secret; in [SYSTEM] just PASSWORD does.
        if (security || (system && l.left(eq).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

// Lines are joined with CR LF whatever endings the text came with, since the constructor removed
// the carriage returns.
QString SettingsWriter::text() const { return m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

bool SettingsWriter::save(const QString& file, QString* error, bool* tightened) const
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const bool secret = holdsSecret();
    // The old permissions have to be looked at before the commit below puts the new file in the
    // old one's place.
    const QFileInfo before(file);
    if (tightened)
        *tightened = secret && before.exists() && (before.permissions() & others);
    QDir().mkpath(before.absolutePath());
    QSaveFile f(file);
    // The new file takes its mode before it holds a byte, so the secret is never readable by others, not
    // even for a moment.
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok && secret)
        ok = f.setPermissions(ownerOnly);
    // QSaveFile writes to a temporary file, and the target is replaced at commit. The chain stops
    // at the first failure, so a file whose permissions could not be set is not committed.
    ok = ok && f.write(text().toUtf8()) >= 0 && f.commit();
    if (!ok) {
        *error = f.errorString();
        return false;
    }
    return true;
}

bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value)
{
    SettingsWriter w;
    QString error;
    bool tightened = false;
    // The order matters: a file that exists but cannot be read ends the chain at load, before save
    // could replace it with nearly empty contents. The warning names the key but not the value,
    // which may be a secret.
    if (!SettingsWriter::load(file, &w, &error) || !w.set(section, key, value, &error) || !w.save(file, &error, &tightened)) {
        qWarning().noquote() << "Setting" << key << "not written into" << file << ":" << error;
        return false;
    }
    if (tightened)
        qInfo().noquote() << file << "holds a secret and could be read by other accounts: it is now readable by its owner only.";
    return true;
}

double LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool point = false, digits = false;
    while (i < text.size() && (text[i].isDigit() || (!point && text[i] == QLatin1Char('.')))) {
        if (text[i] == QLatin1Char('.'))
            point = true;
        else
            digits = true;
        ++i;
    }
    // A sign or a point without a digit, as in "-" or ".", is no number.
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}
