#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/NoteTaxRecord.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The save of a returns note (the receivable credit note, the payable debit note): one transaction that
// writes the note's header in the ledger table of its side, its covered returns as lines, holds each return
// it covers and checks it again, and replaces the note's own tax record (notetax::replaceOwn).
namespace returnnote {

// What tells one note's save from the other's, declared once by each note.
struct NoteTables {
    const char* table;      // the header table ("Inv_AP"), of kind Tipe 'R'
    const char* lineTable;  // its lines ("Inv_AP_Detail")
    const char* prefix;     // the number series' prefix ("ND")
    // The returns the lines name: the goods table, the flag that marks a return kept in the ledger table
    // itself, and the partner column; a line's return must be posted, of the note's partner and currency.
    const char* goodsTable;
    const char* moduleFlag;
    const char* partnerColumn;
    const char* noteWord;  // in "Retur X sudah dipakai <noteWord> Y...!!!"
    // The note's number series (its own table and the older one) and the note holding a return already
    // (empty: none; std::nullopt: the read failed, its error left in the shared state).
    std::function<QList<clsSystem::NumberTable>()> series;
    std::function<std::optional<QString>(const QString& grnNo, const QString& exceptNote)> coveredBy;
    // The validation lines of the side: a stored note is no longer changed while one of them names it.
    const char* validationLines = nullptr;
};

// One note as its save writes it.
struct NoteToSave {
    QString number;         // empty for a new note: drawn at the save; on success the number saved
    QString previewPrefix;  // a new note's number completed from this prefix: a preview kept while free
    DocumentSave::Row header;       // the header columns an insert and an update write
    DocumentSave::Row insertOnly;   // ... and those only an insert writes (Posted=0 is added)
    notetax::Note note;             // its partner, currency, ledger date, amounts, rate and covered returns
    notetax::Own tax;               // the window's tax fields; on success the autono written (empty without VAT)
};

// Saves `n` in one transaction: the header (a changed note only while unposted: Stale otherwise), one line per
// covered return (GRNNO, GRNTipe 'R', DPP, PPN, Rate), every return held and refused when it is not a posted
// return of the partner and currency or another note covers it (a failed read of that ends the save as failed),
// then the tax record.
DocumentSave::Result saveNote(const NoteTables& tables, NoteToSave& n, bool isNew);

}  // namespace returnnote
