#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as the exports of this program write it: one line per row, fields separated by ",",
// numbers with "." as the decimal sign and no grouping, a field put in double quotes (its quotes doubled)
// when it holds a comma, a quote or a line break. Lines end with CR LF, as spreadsheet programs expect.
class CsvWriter {
public:
    // One field as it is written.
    static QString field(const QString& text);
    // A number as a grid column with that display format shows it ("#,##0.##": 5.1 -> "5.1", 2.675 -> "2.68"),
    // without grouping; without a number format, the shortest text that reads back as the same number.
    static QString number(double value, const QString& displayFormat = QString());
    static QString line(const QStringList& fields);

    // Writes the rows to the file (replacing it); false with the reason in *error when it cannot.
    static bool write(const QString& path, const QList<QStringList>& rows, QString* error);

    // The file `name` + ".csv" inside `folder`: path separators in the name are replaced, so the file can
    // only land in the folder itself; a folder typed with or without a closing separator gives the same path.
    static QString pathIn(const QString& folder, const QString& name);
};
