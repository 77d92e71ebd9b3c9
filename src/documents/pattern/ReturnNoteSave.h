#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/NoteTaxRecord.h"

#include <QDate>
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
    // itself, and the partner column (named so in the note's table too); a line's return must be posted, of
    // the note's partner and currency.
    const char* goodsTable;
    const char* moduleFlag;
    const char* partnerColumn;
    const char* noteWord;  // in "Retur X sudah dipakai <noteWord> Y...!!!"
    // The note's number series (its own table and the older one: series()) and the note holding a return
    // already (coveringNote(); empty: none; std::nullopt: the read failed, its error left in the shared state).
    std::function<QList<clsSystem::NumberTable>()> series;
    std::function<std::optional<QString>(const QString& grnNo, const QString& exceptNote)> coveredBy;
    // Its kind among the drawn sources ("debitNote"): a stored note is no longer changed while a validation
    // settles it (drawn::pairs).
    const char* heldAs = nullptr;
    const char* taxPrefix = nullptr;  // the prefix of the autono its own tax record is drawn under ("RX"; saveDraft)
};

// A note's number series: its own table and the goods table, where the older notes are kept, both of kind 'R',
// so neither ever takes a number the other holds.
QList<clsSystem::NumberTable> series(const char* table, const char* goodsTable);
// The note (not `exceptNote`) whose line of `lineTable` names the return `grnNo`, of the lines `coveringLines`
// tells (" and Tipe='R'" those of the notes alone, "" those of any document of the table); empty when none does;
// std::nullopt when the read failed (the error in the shared state).
std::optional<QString> coveringNote(const char* lineTable, const char* coveringLines, const QString& grnNo, const QString& exceptNote);

// What the draft of either note holds alike, as its window fills it: `Figures` its amounts (jumlah, pctPPN,
// jlhPPN, homeDpp, homePpn), `Line` a covered return (grnNo, dpp, ppn, rate). A side adds its partner and accounts.
template <class Figures, class Line>
struct Draft {
    QString number;  // empty for a new note: drawn at the save
    QString kind;    // "1" lines, "2" free, "3" down payment
    QDate date, glDate, dueDate;
    QString currency, orderNo, remark, accDiscount, accVat;
    double rate = 1, taxRate = 1;
    int terms = 0;
    double pctDisc = 0;
    Figures figures;
    QList<Line> lines;
    notetax::Own tax;  // taxRate is the draft's
};

// A note's figures from its covered returns: the tax base is their sum; when any carries VAT the percent is
// that of `noteDate` (else it stays); the home-currency base is the sum of each one's base at its own rate, each
// rounded to cents. What follows from them (VAT, total, home-currency VAT) is each note's own.
template <class Figures, class Line>
void sumLines(Figures& f, const QList<Line>& lines, const QDate& noteDate)
{
    double dpp = 0, ppn = 0, home = 0;
    for (const Line& l : lines) {
        dpp += l.dpp;
        ppn += l.ppn;
        home += clsSystem::XRound(l.dpp * l.rate, 2);
    }
    f.jumlah = dpp;
    if (ppn > 0)
        f.pctPPN = clsSystem::VAT(noteDate);
    f.homeDpp = home;
}

// A note's figures by the steps both notes take: with covered returns their sums (sumLines), then `summed` (the
// side's VAT of the summed base and what follows from it); without, the typed figures, the home-currency base the
// typed base at `rate` rounded to cents. Last the home-currency VAT, as `homeVat` gives it. The side's rounding
// stays the side's: only `summed` and `homeVat` know it.
template <class Figures, class Line>
Figures noteFigures(const QList<Line>& lines, const QDate& noteDate, const Figures& typed, double rate,
                    const std::function<void(Figures&)>& summed, const std::function<double(const Figures&)>& homeVat)
{
    Figures f = typed;
    if (lines.isEmpty()) {
        f.homeDpp = clsSystem::XRound(f.jumlah * rate, 2);
    } else {
        sumLines(f, lines, noteDate);
        summed(f);
    }
    f.homePpn = homeVat(f);
    return f;
}

// One note as its save writes it.
struct NoteToSave {
    QString number;         // empty for a new note: drawn at the save; on success the number saved
    QString previewPrefix;  // a new note's number completed from this prefix: a preview kept while free
    DocumentSave::Row header;       // the header columns an insert and an update write
    DocumentSave::Row insertOnly;   // ... and those only an insert writes (Posted=0 is added)
    notetax::Note note;             // its partner, currency, ledger date, amounts, rate and covered returns
    notetax::Own tax;               // the window's tax fields; on success the autono written (empty without VAT)
    // Inside the final step, the covered returns held, before the tax record is written: a side whose figures
    // stand on rows besides the returns reads them here under its own hold and writes the figures again
    // (`note` and `tax` follow them). False after a failure (in the shared error state).
    std::function<bool(const QString& number, NoteToSave& n)> refigure = {};
};

// Saves `n` in one transaction: the header (a changed note only while unposted: Stale otherwise), one line per
// covered return (GRNNO, GRNTipe 'R', DPP, PPN, Rate), every return held and refused when it is not a posted
// return of the partner and currency or another note covers it (a failed read of that ends the save as failed),
// then the tax record.
DocumentSave::Result saveNote(const NoteTables& tables, NoteToSave& n, bool isNew);

// Saves a note's draft `d` (saveNote): the header columns every returns note writes alike, with `vat` and
// `discount` as the note's PPN and JLHDISC, `partner` under the tables' partner column and `own` the side's
// columns after them (`insertOnly` those only an
// insert writes); its covered returns, its partner and its amounts as its tax record reads them; its own tax
// fields at the draft's tax rate. On success d.number and d.tax.autono hold what was saved.
// `previewPrefix`: a new note's number is a preview that F5 completed for that prefix, kept while free.
// `refigure`: NoteToSave::refigure.
template <class Draft>
DocumentSave::Result saveDraft(const NoteTables& tables, Draft& d, const QString& partner, double vat, double discount,
                               const DocumentSave::Row& own, const DocumentSave::Row& insertOnly, const QString& previewPrefix,
                               bool isNew, const std::function<bool(const QString& number, NoteToSave& n)>& refigure = {})
{
    using F = DocumentSave::Field;
    NoteToSave n;
    n.number = d.number;
    n.previewPrefix = previewPrefix;
    n.header = {F(QStringLiteral("TglFaktur"), d.date), F(QStringLiteral("GLDate"), d.glDate), F(QStringLiteral("Duedate"), d.dueDate),
                F(QStringLiteral("Order_No"), d.orderNo), F(QStringLiteral("Currency_Id"), d.currency), F(QStringLiteral("Rate"), d.rate),
                F(QStringLiteral("TaxRate"), d.taxRate), F(QStringLiteral("Terms"), d.terms),
                F(QStringLiteral("JlhFaktur"), d.figures.jumlah), F(QStringLiteral("PCTPPN"), d.figures.pctPPN),
                F(QStringLiteral("PPN"), vat), F(QStringLiteral("PCTDISC"), d.pctDisc), F(QStringLiteral("JLHDISC"), discount),
                F(QStringLiteral("TotalDPP_IDR"), d.figures.homeDpp), F(QStringLiteral("TotalPPN_IDR"), d.figures.homePpn),
                F(QStringLiteral("Keterangan"), d.remark), F(QLatin1String(tables.moduleFlag), d.kind),
                F(QStringLiteral("acc_disc"), d.accDiscount), F(QStringLiteral("acc_ppn"), d.accVat),
                F(QStringLiteral("Operator"), oSystem->userid), F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    n.header << F(QLatin1String(tables.partnerColumn), partner) << own;
    n.insertOnly = insertOnly;
    n.note = {tables.taxPrefix, partner, d.currency, d.glDate, d.figures.jumlah, d.figures.jlhPPN, d.rate, {}};
    for (const auto& l : d.lines)
        n.note.lines << notetax::Line{l.grnNo, l.dpp, l.ppn, l.rate};
    n.tax = d.tax;
    n.tax.taxRate = d.taxRate;
    n.refigure = refigure;
    const DocumentSave::Result r = saveNote(tables, n, isNew);
    if (r == DocumentSave::Result::Saved) {
        d.number = n.number;
        d.tax.autono = n.tax.autono;
    }
    return r;
}

}  // namespace returnnote
