#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QComboBox;

// The tax records of a returns note (the receivable credit note and the payable debit note): the note's own
// (the Inv_Tax header of Type 'R' whose lines name the note, DocTipe 'R'), read for its window and replaced by
// its save, and, for its print, the tax invoice of the goods document its returned goods came from (the first
// tax line's returned document, then that document's lines' source column, then the tax header with a line
// naming that source).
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

// A note's FindTaxNo: its own record into d.PajakNo, d.PajakTgl, d.PajakKurs, then the tax invoice of the goods
// document its returned goods came from (`sourceKind`) into d.PajakJualNo, d.PajakJualTgl; true when the note has
// a record of its own.
template <class D>
bool readTaxNumbers(D& d, const QString& number, const char* documents, const char* lines, const char* sourceColumn,
                    const char* sourceKind)
{
    Record own;
    QString source;
    const bool found = ownRecord(number, documents, lines, sourceColumn, own, source);
    d.PajakNo = own.taxNo;
    d.PajakTgl = own.taxDate;
    d.PajakKurs = own.rate;
    const Record sourceTax = sourceRecord(source, sourceKind);
    d.PajakJualNo = sourceTax.taxNo;
    d.PajakJualTgl = sourceTax.taxDate;
    return found;
}

// The note's own tax record as its window shows and its save writes it.
struct Own {
    QString autono;  // empty: none yet; the save draws one when the note carries VAT
    QString taxNo, taxJenis, taxTipe, taxForm = QStringLiteral("STD");
    QDate taxDate;
    double taxRate = 1;
};

// Reads the note's own record (its first header by Autono). False when the note has none (then `own` is left
// as it was) or the read failed (the error is in the connection).
bool readOwn(const QString& number, Own& own, bool* failed = nullptr);

// A covered document of the note as its tax lines name it.
struct Line {
    QString grnNo;
    double dpp = 0, ppn = 0, rate = 0;
};
// What the save writes besides the window's tax fields.
struct Note {
    const char* autonoPrefix;  // "NX" credit notes, "RX" debit notes
    QString partner, currency;
    QDate glDate;
    double amount = 0, vat = 0, rate = 1;  // the note's tax base, VAT and rate: the one line of a note without lines
    QList<Line> lines;
};
// Inside the caller's transaction: the note's tax lines and the headers they leave without lines go; when the
// note carries VAT (`note.vat` above 0) the header is written again under the note's autono (or a number drawn
// under the numbering lock) with one line per covered document, or one for the whole note without lines.
// `own.autono` holds what was written (empty without VAT). False after a failure (in the shared error state).
bool replaceOwn(const QString& number, Own& own, const Note& note);

// The stored code of a kind list entry: the text before its first "-", trimmed.
QString codeOf(const QString& entry);
// Selects the first entry that begins with `code`. When none does: the last entry, or with `keepUnknown` an
// entry of the code itself, added, so a save stores the code unchanged.
void selectByCode(QComboBox* box, const QString& code, bool keepUnknown = false);

}  // namespace notetax
