#pragma once

#include "payables/PayableDocument.h"

// The debit note to a supplier (Inv_AP rows of Tipe 'R', read through v_Debit_Note, with the purchase returns it
// covers in Inv_AP_Detail and, when it carries VAT, its own tax record Inv_Tax 'R') for the login company and
// location. The note's kind IsAPModul is "1" over purchase returns, "2" free, "3" on a purchase down payment.
//
// Record sets (DataSource index): 0 the list of a GL-date period (OpenData), the open notes of a supplier and
// currency (OpenDataLookUp) or the report rows (OpenReportData), whichever ran last; any other index the
// covered returns (OpenDataDetail). FindData and FindTaxNo read into record sets of their own, so a list bound
// to the main set keeps its rows.
//
// Layouts: ListField (19 columns, fixed; the open-note picker reads the number, tax base and VAT from columns
// 0, 9 and 10); ListFields (6 columns) is rebuilt by every OpenDataDetail from its picking flag (picking: a tick
// column on Cek and the offered return's InvoiceNo; otherwise the covered GRNNo).
//
// The class writes no note: the entry window saves it (DBSave). Settled shares ("Lunas") read "nn.nn %", a
// note of total 0 "100.00 %".
class clsDB : public PayableDocument {
public:
    clsDB();
    ~clsDB() override;

    // The note's own tax record (FindTaxNo), and the input-tax invoice of the purchase its returned goods came
    // from.
    QString PajakNo, PajakJualNo;
    QDate PajakTgl, PajakJualTgl;
    double PajakKurs = 1;
    // The picking flag of the covered-returns set, as the last OpenDataDetail left it.
    bool LookUp = false;

    ui::ColumnLayout ListFields() const { return m_lines; }

    // The purchase returns the note xFaktur covers (xLookup false), or (xLookup) the posted returns of supplier
    // xSupplier in currency xCurrency dated up to R_Date1 that no payable line names, each unticked, with
    // their VAT at their own percent rounded to 2 decimals.
    void OpenDataDetail(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                        bool xLookup = false);
    // The posted notes of VENDOR_ID in CurrencyId that validations have not settled in full, by number.
    void OpenDataLookUp();
    // The note `number` with what validations other than `payNo` have settled of it (absolute amounts,
    // unposted validations count). True when found (read as GetData reads); otherwise false with the texts
    // emptied, Terms 0, dates today, Kurs 1, PPN, DISC, JlhDisc, Bayar, BayarDPP, BayarPPN 0, and JUMLAH,
    // JlhPPN, Posted, Total_DPP and Total_PPN as they were.
    bool FindData(const QString& number, const QString& payNo = QString());
    // The note's own tax record into PajakNo, PajakTgl, PajakKurs (none: empty, today, 1; the answer false),
    // then the input-tax invoice of the goods receipt the first covered return's goods came from into
    // PajakJualNo and PajakJualTgl (none: empty, today).
    bool FindTaxNo(const QString& number);
    // The posted payable invoices of R_Currency and the supplier range R_Supplier..R_Supplier2 with what cash and
    // bank settled of them up to the cut-off (R_Date1 when R_Tipe is "2", else R_Date2): R_Tipe "1" the settled
    // ones, "2" those open at R_Date1 (dated up to it), else all of R_Date1..R_Date2. Columns NoFaktur,
    // TglFaktur, Vendor_Id, Vendor_Name, Currency_Id, DueDate, today, Total_Faktur, amount; by number.
    void OpenReportData();
    void GetData() override;
    // Deletes the unposted note NoFaktur with its covered returns and its own tax record, in one transaction
    // (APDelete.cpp). A failure is shown (SayAlert), nothing changes, and the answer is false.
    bool DeleteData();
    // Posts (true) or unposts the notes of the posting range: posting journals every unposted note whose amount
    // is above 0 (GenGLDB) and flags exactly those; unposting removes the journals of the posted notes that no
    // validation line names and clears exactly their flags. One transaction; a failure is shown and leaves
    // everything as it was.
    costing::PostResult Post(bool xPost);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    static ui::ColumnLayout lineLayout(bool lookup);
    static const QString ReportMode;
    ui::ColumnLayout m_lines;
};
