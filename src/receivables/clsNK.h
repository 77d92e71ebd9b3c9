#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/LedgerDocument.h"
#include "documents/pattern/DocumentPosting.h"

#include <QDate>

// The receivable credit note: an Inv_AR row of Tipe 'R' (read through v_Credit_Note, which also returns the
// older notes kept among the sales), its covered sales returns in Inv_AR_Detail and its own tax record in
// Inv_Tax / Inv_Tax_Detail (DocTipe 'R'). IsARModul tells the kind: "1" over posted sales returns, "2" free,
// "3" down payment. The entry window writes the note; this class lists, finds, posts and deletes.
//
// Record sets (DataSource index): 0 the main set - the list of a GL-date period (OpenData), the open posted
// notes of one customer and currency (OpenDataLookUp) or the receivable ageing rows (OpenReportData); any
// other index the line set (OpenDataDetail). FindData and FindTaxNo read into record sets of their own, so a
// list bound to the main set keeps its rows.
//
// Settled amounts (Bayar, BayarDPP, BayarPPN) are the positive sums of the validation lines that name a note;
// "Lunas" is the settled share as "nn.nn %" on both backends ("100.00 %" for a note whose total is 0).
//
// Home-currency amounts: an older note carries none of its own (NULL in the view); it reads
// Total_DPP = XRound(JUMLAH x Kurs, 2) and Total_PPN = 0, as the balances count it.
class clsNK : public LedgerDocument {
public:
    clsNK();
    ~clsNK() override;

    // List filter: GL dates and customer (empty: every customer). Bulan and Tahun are kept for callers only.
    QDate Periode1, Periode2;
    QString ID;
    int Bulan = 0, Tahun = 0;
    // Tax-invoice numbers of a note (FindTaxNo): its own, and that of the sale its returned goods came from.
    QString PajakJualNo, PajakNo;
    QDate PajakJualTgl, PajakTgl;
    double PajakKurs = 1;
    // Report filters (OpenReportData); R_Date1 is also the latest return date of the returns on offer.
    QString R_Print_Address, R_ALL, R_Tipe, R_Sales, R_Check, R_Customer, R_Customer2, R_Product, R_Currency, R_Print,
        R_Print_By;
    int R_Day1 = 0, R_Day2 = 0;
    QDate R_Date1, R_Date2;
    // Posting range: GL dates and note numbers (compared as text).
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // The note held.
    QString Acc_Pendapatan, Acc_Piutang, Acc_Disc, Acc_PPN, LookTipe, ORDERNO, NoFaktur, SalesId, CUST_ID, SENDTO1,
        SENDTO2, SENDTO3, Cust_Name, Uraian, IsARModul, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId, Tipe;
    bool Posted = false;
    QDate Tanggal, GLDate, DueDate;
    int Terms = 0;
    double JUMLAH = 0, Insurance = 0, Total_DPP = 0, Total_PPN = 0, Bayar = 0, DISC = 0, Charges = 0, Kurs = 1,
           TaxRate = 1, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0, BayarDPP = 0, BayarPPN = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }

    void OpenData() override;
    // The open posted notes of CUST_ID in CurrencyId: settled total below the note's total.
    void OpenDataLookUp();
    // The returns the note xFaktur covers, or (xLookup) the posted sales returns (IsARModul '0') of customer
    // xSupplier, currency xCurrency and salesman xSales dated up to R_Date1 that no note's line names yet,
    // each unticked. The line layout follows the mode.
    void OpenDataDetail(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                        const QString& xSales = QString(), bool xLookup = false);
    void GetData() override;
    // The note `number` with what validations other than `payNo` have settled of it. Every property of the
    // note is read afresh (a NULL column reads empty / 0, never the previous note's value). Not found: false,
    // texts empty, Terms 0, Tanggal and DueDate today, Kurs and TaxRate 1, the other amounts 0, while JUMLAH,
    // JlhPPN, Charges, Posted and GLDate keep their values.
    bool FindData(const QString& number, const QString& payNo = QString());
    // The note's own tax invoice (PajakNo, PajakTgl, PajakKurs) and that of the sale its first returned line
    // came from (PajakJualNo, PajakJualTgl); true when the note has a tax invoice.
    bool FindTaxNo(const QString& number);
    // Deletes the unposted note NoFaktur with its lines, its tax lines and every tax header of the company and
    // location left without lines, in one transaction. A failure is shown (SayAlert); nothing changes then.
    bool DeleteData();
    // Posts (true) or unposts the notes of the posting range (NKPosting.cpp). Posting writes the journal of
    // every unposted note of the range whose tax base is above 0 and flags every unposted note of the range;
    // unposting removes the journals of the posted notes that no validation line names and clears exactly
    // their flags. One transaction; a failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);
    // Posted receivable invoices of R_Currency and the customer range with what was settled up to the
    // settlement date (NKPosting.cpp).
    void OpenReportData();

    QString rowCode() const override { return NoFaktur; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }

private:
    static ui::ColumnLayout lineLayout(bool lookup);
    void readRow(const db::Recordset& rs);
    void clearNote();
    Sql postRange(const QString& a) const;

    ui::ColumnLayout m_lines;
};
