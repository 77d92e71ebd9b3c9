#pragma once

#include <functional>

#include "payables/PayableDocument.h"

// The supplier invoice (Inv_AP rows of Tipe 'B', read through v_AP, with the billed goods receipts in
// Inv_AP_Detail and the deducted down-payment invoices in Inv_AP_DP) for the login company and location. Debit
// notes share the three tables under Tipe 'R'; only the ageing rows read them here.
//
// Record sets (DataSource index): 0 the main set - the list of a GL-date period (OpenData), the open invoices
// of a supplier and currency (OpenDataLookUp), the ageing rows (OpenReportData) or the exchange-difference
// invoices (GetInvoiceFX), whichever ran last; 2 the down-payment set (OpenDataDetail2); any other index the
// receipt-line set (OpenDataDetail). FindData reads into a record set of its own, so a list bound to the main
// set keeps its rows. CloseData closes the main and the receipt-line set; the down-payment set stays open.
//
// Layouts: ListField (25 columns) is fixed; ListFields and ListFieldss are rebuilt by every OpenDataDetail
// and OpenDataDetail2 from that call's lookup flag (picker mode: a tick column on Cek and the offered
// document's InvoiceNo), so each always matches the query last run into its set.
//
// Reading a row (GetData): each column on its own; a column that is NULL or that the row lacks leaves its
// property as it was, except PIB (NULL reads as an empty text) and Total_ADJ (INVADJ x Rate rounded to 2
// decimals, 0 when INVADJ is NULL).
//
// Settled shares ("Lunas") are texts "nn.nn %" with two decimals on both backends; an invoice whose total is 0
// reads "100.00 %".
class clsAP : public PayableDocument {
public:
    clsAP();
    ~clsAP() override;

    // The ageing filters (OpenReportData) are the report filters of every payable document: R_Tipe "1" settled,
    // "2" open at the cut-off R_Date1, else all; the supplier range and the currency. R_Date1 is also the latest
    // receipt date of the receipt picker.
    //
    // The invoice's own columns besides those of every payable document.
    QString PIB;
    bool FreePPN = false;
    double Total_ADJ = 0, TOTALGRN_DPP = 0, TaxRate = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return m_downPayments; }

    // The receipts the invoice xFaktur bills, or (xLookup) the posted receipts of supplier xSupplier in
    // currency xCurrency dated up to R_Date1 that no payable line names, each unticked.
    void OpenDataDetail(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                        bool xLookup = false);
    // The down payments the invoice xFaktur deducts, or (xLookup) the posted down-payment invoices of supplier
    // xSupplier in currency xCurrency with an amount still open, each unticked with what is open.
    void OpenDataDetail2(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                         bool xLookup = false);
    // The posted invoices of VENDOR_ID in CurrencyId that validations have not settled in full, by number.
    void OpenDataLookUp();
    // The invoice `number` with what validations other than `payNo` have settled of it (Bayar, BayarDPP,
    // BayarPPN; unposted validations count). True when found (the row then read by GetData); otherwise every
    // header property is reset: texts empty, amounts 0, Kurs 1, dates today, flags false.
    bool FindData(const QString& number, const QString& payNo = QString());
    // The ageing rows of the R_ filters into the main set (APAgeing.cpp): eleven columns in a fixed order.
    void OpenReportData();
    // The supplier's exchange-difference invoices up to GL date `lastGlDate` that no validation line names:
    // amount and VAT 0, their receipts' home-currency base different from the adjustment at their rate.
    void GetInvoiceFX(const QString& bpId, const QString& currencyId, const QDate& lastGlDate);
    void GetData() override;

    // Posts (true) or unposts the invoices of the posting range (APPosting.cpp). Posting writes the journal of
    // every unposted invoice of the range (GenGLAP) and flags exactly those; unposting removes the journals and
    // clears Posted of every posted invoice of the range that no validation line names. One transaction; a
    // failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);

    // Deletes the unposted invoice NoFaktur: an audit row "DELETE AP " + the supplier's invoice number in
    // Inv_Penjualan_Log, the invoice with its receipt lines and deductions, and its own tax record, in one
    // transaction (APDelete.cpp). A failure is shown (SayAlert), nothing changes, and the answer is false.
    bool DeleteData();

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    static ui::ColumnLayout lineLayout(bool lookup);
    static ui::ColumnLayout downPaymentLayout(bool lookup);
    void readRow(const db::Recordset& rs);
    Sql ageingSql() const;
    // The ageing on PostgreSQL (each document of `documents`' alias, amount as counted, paid up to `cutOff`), open at
    // the cut-off when `open`, else of the period.
    Sql ageingByLookUps(bool open, const QDate& cutOff, const QString& amount, const std::function<Sql(const QString&)>& documents) const;
    Sql fxSql() const;

    QString m_fxSupplier, m_fxCurrency;
    QDate m_fxLast;
    ui::ColumnLayout m_lines, m_downPayments;
};
