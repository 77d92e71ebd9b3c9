#pragma once

#include "documents/pattern/LedgerDocumentList.h"
#include "payables/clsDB.h"
#include "payables/NotePrint.h"
#include "payables/frmDBIn.h"
#include "printing/clsReport.h"

// The debit-note list ("Nota Debet", menu mnuNotaDebet, rights of INV_ND): the notes of a ledger-date period of
// all or one supplier, newest number first, today's at opening (F3 chooses another period and supplier). As
// picker (ShowLookUp on the caller's clsDB with its VENDOR_ID and CurrencyId set) the posted notes still open,
// positioned on the number sought; Enter or a double click picks, the row read into the caller's class.
//
// New (add right) and Edit open the entry window beside the list; Delete: a ledger date on or before the close
// date is refused ("Transaksi Periode ini Telah ditutup...!!!"), a posted note refused with "Transaksi ini telah mengalami posting data...!!!", then the
// delete right, a ledger date on or before the lock date without right 3 of INV_CLOSE refused, then "Delete
// This '<number>' AP Invoice ?". Posting and Un Post run over the range the posting dialog confirms
// (clsDB::Post, right 5). Print (right 4): "Nota Debet" ("NotaDebet", the amount in words) and "Faktur Pajak"
// (the tax return note "ReturSTD", which needs the supplier's tax identity). F6 shows the validations that
// settle the note ("frmShowValidasi", once registered).
class frmDB : public LedgerDocumentListOf<clsDB, frmDBIn> {
    Q_OBJECT
public:
    frmDB();
    ~frmDB() override;

    void PrintNotaDebet();
    void PrintTaxReturn();
    // The "NotaDebet" print of a debit note under `caption` (supplierNoteJob), its rows read from the note's
    // `table`: the payable table for the current notes, the purchase table for the older ones (frmNDebet).
    static void printDebitNote(const QString& caption, const payables::SupplierNote& note, clsReport::NoteTable table);

protected:
    QList<ListKey> listKeys() override;
    PrintPreamble printPreamble() const override;
};
