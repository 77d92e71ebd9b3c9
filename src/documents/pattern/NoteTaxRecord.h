#pragma once

#include <QDate>
#include <QString>

// The tax records a returns note prints: its own (the Inv_Tax header whose line names the note, DocTipe 'R'),
// and the tax invoice of the goods document its returned goods came from (the first tax line's returned
// document, then that document's lines' source column, then the tax header with a line naming that source).
namespace notetax {

struct Record {
    QString taxNo;
    QDate taxDate;
    double rate = 1;
};

// The note's own record into `own` (none: empty, today, 1; the answer false) and the source document its first
// covered document's lines name (`documents`/`lines` tables, `sourceColumn` of the lines; empty when none).
bool ownRecord(const QString& number, const char* documents, const char* lines, const char* sourceColumn, Record& own, QString& source);
// The tax header with a line naming `source` of kind `sourceKind` (none: empty, today).
Record sourceRecord(const QString& source, const char* sourceKind);

}  // namespace notetax
