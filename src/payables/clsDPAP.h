#pragma once

#include "payables/PayableDocument.h"

// The purchase down payments (rows of Tipe 'P') with what posted payable validations have used of them. The
// month list reads them from the payable table (Inv_AP), the picker list and FindData from the purchase table
// (Inv_Pembelian); both through an inner join to the supplier register, so a row whose supplier is not linked
// to the company and location is in neither. Nothing in the system writes such rows.
//
// List columns: Total_Faktur = (JlhFaktur − JlhDisc) × (1 + PctPPN / 100); Bayar = Σ |Amount| of the lines of
// posted validations naming the down payment (0 without); Lunas "nn.nn_%" ("100.00_%" for a total of 0).
class clsDPAP : public PayableDocument {
public:
    clsDPAP();
    ~clsDPAP() override;

    // The down payments dated in month Bulan of year Tahun, by number.
    void OpenData() override;
    // The down payments of VENDOR_ID (exactly; any date, currency and state) with an open amount above 0.
    void OpenDataLookUp();
    // The down payment `number` of the purchase table with what validations other than `payNo` have used of it
    // (posted or not). Not found: false, the texts emptied, Terms 0, dates today, Kurs 1, PPN, DISC, JlhDisc
    // and Bayar 0 (JUMLAH, JlhPPN and Posted as they were).
    bool FindData(const QString& number, const QString& payNo = QString());
    // Reads the current row; JlhPPN = (JUMLAH − JlhDisc) × PPN / 100, not rounded.
    void GetData() override;
    // Posts (true) or unposts the older goods receipts (Inv_Pembelian 'B', IsAPModul '1') of the receipt-date and
    // number range: posting journals every unposted one above 0 (GenGLBeli, kind "2") and flags exactly those;
    // unposting removes the journals of the posted ones no validation names and clears exactly their flags. One
    // transaction; a failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    void readRow(const db::Recordset& rs);
    Sql downPayments(const char* table, bool postedOnly, const QString& payNo) const;
};
