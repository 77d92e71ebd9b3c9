#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/OneAmountNote.h"

// The older debit note to a supplier: one header row of the purchase table (Inv_Pembelian, Tipe 'R', IsAPModul
// '1') carrying one amount, without lines, charges, cost layers or tax record. Purchase returns share the table
// and the kind under IsAPModul '0'; nothing here reads or writes them. The notes are read from the table itself
// with their supplier's name (the debit-note view holds only the current notes of Inv_AP).
//
// The list is a month of note dates in number order; the picker list the posted notes of one supplier, any
// currency, whose total exceeds the settled tax base (validation lines' Amount, by absolute value).
//
// GetData reads each column on its own (a NULL or missing one leaves its member) and works JlhPPN out as
// (JUMLAH - JlhDisc) x PPN / 100 without rounding. FindData reads into a record set of its own.
//
// The report rows of the original design came from a database procedure that this system does not define;
// the class has no report query.
class clsNDebet : public OneAmountNote {
public:
    clsNDebet();
    ~clsNDebet() override;

    // The number series of debit notes: "ND" numbers are drawn free in the current notes (Inv_AP 'R') and in
    // the older ones (Inv_Pembelian 'R') together, so neither repeats the other's.
    static QList<clsSystem::NumberTable> numberSeries();

    QString Acc_Biaya, Acc_Hutang, VENDOR_ID, Vendor_Name, IsAPModul;

    void GetData() override;
    // The note `number` with what validations other than `payNo` have settled of it; not found: false and
    // the texts emptied, Terms 0, dates today, Kurs 1, PPN, DISC, JlhDisc and Bayar 0.
    bool FindData(const QString& number, const QString& payNo = QString());
    // Posts (true) or unposts the older notes of the note-date and number range: posting journals every
    // unposted one whose amount is above 0 (GenGLReturBeli kind "2") and flags every unposted one; unposting
    // removes the journals of the posted ones that no validation names and clears exactly their flags. One
    // transaction; a failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);

protected:
    QString partner() const override { return VENDOR_ID; }
};
