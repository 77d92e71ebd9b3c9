#include "core/SettingsFile.h"

#include <QFile>
#include <QStringList>

namespace {

QString slot(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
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
