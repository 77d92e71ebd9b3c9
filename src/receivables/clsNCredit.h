#pragma once

#include "documents/pattern/OneAmountNote.h"

// The older receivable credit note: one header row of the sales table (Inv_Penjualan, Tipe 'R', IsARModul
// '1') carrying one amount, without lines or tax record; read through v_Credit_Note. The list is a month of
// note dates in number order; the picker list the posted notes of one customer, any currency, whose total
// exceeds the settled tax base. Settled means the validation lines' tax base (Amount), by absolute value.
//
// GetData reads each column on its own (a NULL or missing one leaves its member) and works JlhPPN out as
// (JUMLAH - JlhDisc) x PPN / 100 without rounding. FindData reads into a record set of its own.
class clsNCredit : public OneAmountNote {
public:
    clsNCredit();
    ~clsNCredit() override;

    QString Acc_Pendapatan, Acc_Piutang, SalesId, CUST_ID, Cust_Name, IsARModul;

    void GetData() override;
    // The note `number` with what validations other than `payNo` have settled of it; not found: false and
    // the texts emptied, Terms 0, dates today, Kurs 1, PPN, DISC, JlhDisc and Bayar 0 (JUMLAH, JlhPPN and
    // Posted keep their values).
    bool FindData(const QString& number, const QString& payNo = QString());
    // Posts (true) or unposts the older notes of the note-date and number range: posting journals every
    // unposted one whose amount is above 0 (GenGLNCredit) and flags every unposted one; unposting removes the
    // journals of the posted, unprinted ones that no validation names and clears exactly their flags. One
    // transaction; a failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);

protected:
    QString partner() const override { return CUST_ID; }
};
