#include "core/SettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

QString slot(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
}


QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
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
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1);
            inSection = true;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0 || t.startsWith(QLatin1Char(';')))
            continue;
        QString v = line.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        v.truncate(254);
        const QString k = slot(section, line.left(eq));
        if (!m_values.contains(k))
            m_values.insert(k, v);
    }
}

QString SettingsFile::value(const QString& section, const QString& key, const QString& def) const
{
    const QString v = m_values.value(slot(section, key));
    return v.isEmpty() ? def : v;
}

QString ReadINI(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return SettingsFile(file).value(section, key, def);
}

void WriteINI(const QString& file, const QString& section, const QString& key, const QString& value)
{
    QString v = value;
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    QStringList lines = readLines(file);
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    QString current;
    int sectionAt = -1, insertAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i], &current)) {
            if (sectionAt >= 0 && insertAt < 0)
                insertAt = i;
            if (current.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
            continue;
        }
        if (sectionAt < 0 || insertAt >= 0)
            continue;
        const int eq = lines[i].indexOf(QLatin1Char('='));
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = lines[i].left(eq).trimmed() + QLatin1Char('=') + v;
            sectionAt = -2;  // written
            break;
        }
    }
    if (sectionAt == -1) {
        lines << QStringLiteral("[%1]").arg(section) << key + QLatin1Char('=') + v;
    } else if (sectionAt >= 0) {
        if (insertAt < 0)
            insertAt = int(lines.size());
        while (insertAt > sectionAt + 1 && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, key + QLatin1Char('=') + v);
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    f.commit();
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
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}
