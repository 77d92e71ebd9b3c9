#include "core/mdlMain.h"

#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

namespace {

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

QString RandomNo()
{
    // A single-precision number, as the tag always was; a draw just below 1000 would round up to 1000.
    float r;
    do
        r = float(QRandomGenerator::global()->bounded(1000.0));
    while (r >= 1000.0f);
    QString t = QString::number(r, 'g', 7);
    while (t.size() < 4)
        t.prepend(QLatin1Char('0'));
    return t;
}

QString BankAccountText(const QString& kasId, const QString& mode)
{
    sSQL = QStringLiteral("select * from v_acc_bankaccount  where ptid=") + oSystem->Data2Str(sPTID)
           + QStringLiteral(" and comid=") + oSystem->Data2Str(sLOID) + QStringLiteral(" and kasid=")
           + oSystem->Data2Str(kasId) + QStringLiteral(" limit 1");
    auto rs = oSystem->OpenRst(*oCnn);
    if (!rs->isOpen() || rs->RecordCount() == 0)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    if (mode == QLatin1String("0"))
        out = QStringLiteral("Mohon Pembayaran ditujukan ke rekening : ") + crlf;
    out += rs->text(QStringLiteral("AccName")) + crlf + QStringLiteral("A/C ") + rs->text(QStringLiteral("AccId"))
           + QStringLiteral(" ( ") + rs->text(QStringLiteral("MataUang")) + QStringLiteral(" )") + crlf
           + rs->text(QStringLiteral("BankName")) + crlf + rs->text(QStringLiteral("Kota"));
    return out;
}

QString Replicate(const QString& text, int count) { return count > 0 ? text.repeated(count) : QString(); }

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
