#include "masters/products/CsvWriter.h"

#include "platform/format/Formatter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString CsvWriter::field(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvWriter::number(double value, const QString& displayFormat)
{
    if (!textformat::Formatter::isNumberFormat(displayFormat))
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    // As the grid shows it (its decimals and rounding), without the grouping, with a point.
    QString format = displayFormat;
    format.remove(QLatin1Char(','));
    return textformat::Formatter::number(value, format, QLocale::c());
}

QString CsvWriter::line(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << field(f);
    return out.join(QLatin1Char(','));
}

bool CsvWriter::write(const QString& path, const QList<QStringList>& rows, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (const QStringList& row : rows)
        file.write((line(row) + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString CsvWriter::pathIn(const QString& folder, const QString& name)
{
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    base.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        base.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString dir = folder.trimmed();
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return QDir(dir).filePath(base + QStringLiteral(".csv"));
}
