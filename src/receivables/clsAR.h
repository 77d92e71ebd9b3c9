#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/LedgerDocument.h"

#include <QDate>

// The receivable invoice (Inv_AR rows of Tipe 'S', read through v_AR, with the billed sales in Inv_AR_Detail and
// the deducted down-payment invoices in Inv_AR_DP) for the login company and location. Credit notes share the
// three tables under Tipe 'R'; nothing here reads or writes them, except the ageing rows, which list both.
//
// Record sets (DataSource index): 0 the main set - the list of a GL-date period (OpenData), the picker lists
// (OpenDataLookUp), both declared header modes, or the ageing rows (OpenReportData), whichever ran last; 2 the down-payment set
// (OpenDataDetail2); any other index the line set (OpenDataDetail). FindData reads into a record set of its own,
// so a list bound to the main set keeps its rows. CloseData closes the main and the line set; the down-payment
// set stays open until the instance goes.
//
// Layouts: ListField (26 columns) is fixed; ListFields and ListFieldss are rebuilt by every OpenDataDetail and
// OpenDataDetail2 from that call's lookup flag (picker mode: a tick column on Cek and the picker's InvoiceNo),
// so each always matches the query last run into its set.
//
// Reading a row (GetData): each column on its own; a column that is NULL or that the row lacks leaves its
// property as it was, except Order_No, Notes, CustRefNo and SPPB (NULL reads as an empty text) and CustRecDate
// (NULL reads as the zero date 30-12-1899, "no date").
//
// Settled shares ("Lunas") are texts "nn.nn %" with two decimals on both backends; an invoice whose total is 0
// reads "100.00 %".
class clsAR : public LedgerDocument {
public:
    // The receivable side: its validations, and the revenue account a document's list names.
    static const Side& receivables();

    clsAR();
    ~clsAR() override;

    static QDate zeroDate() { return QDate(1899, 12, 30); }

    // List filter: GL dates and customer (empty: every customer).
    QDate Periode1, Periode2;
    QString ID;
    // Picker mode of OpenDataLookUp: "TTC", "AR", "TT" or "DP".
    QString LookTipe;
    // Ageing filters (OpenReportData; an empty customer bound leaves that side open). R_Date1 is also the latest
    // sale date of the billed-sales picker.
    QString R_Print_Address, R_Term, R_Termin, R_Termin2, R_Tipe, R_Sales, R_Check, R_Customer, R_Customer2, R_Currency;
    bool R_IsTerm = false;
    QDate R_Date1, R_Date2, R_PayDate;
    // How the ageing reads what was settled of its documents: the validations of the listed documents' number band
    // (PostgreSQL's form), or every validation line of the location hashed against the listed documents (SQLite's);
    // ForBackend takes the backend's own. Both give the same rows.
    enum class SettledRead { ForBackend, AllLines, NumberBand };
    SettledRead R_SettledRead = SettledRead::ForBackend;
    // Posting range: GL dates and invoice numbers (compared as text).
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // The invoice held.
    QString Tax_Desc, Acc_Pendapatan, Acc_Piutang, Acc_Disc, Acc_PPN, BankAcc, ORDERNO, NoFaktur, SalesId, CUST_ID,
        Uraian, IsARModul, CurrencyId, Tipe, Notes, NotesPIC, CustRefNo, SPPB, NotesUpdate;
    bool PrnInv = false, PrnFP = false, PrnKW = false, Posted = false, FreePPN = false;
    QDate Tanggal, GLDate, DueDate, NotesDate;
    int Terms = 0;
    double JUMLAH = 0, Total_DPP = 0, Total_PPN = 0, Bayar = 0, DISC = 0, Charges = 0, Kurs = 0, TaxRate = 0,
           JlhDisc = 0, PPN = 0, JlhPPN = 0, BayarDPP = 0, BayarPPN = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return m_downPayments; }

    // The sales the invoice xFaktur bills, or (xLookup) the posted, uncancelled sales of customer xSupplier in
    // currency xCurrency dated up to R_Date1 that no receivable invoice line names, each unticked.
    void OpenDataDetail(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                        const QString& xSales = QString(), bool xLookup = false);
    // The down payments the invoice xFaktur deducts, or (xLookup) the posted down-payment invoices of customer
    // xSupplier in currency xCurrency with an amount still open, each unticked with what is open.
    void OpenDataDetail2(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                         bool xLookup = false);
    // The picker list of LookTipe over CUST_ID, CurrencyId and Tanggal (see clsAR.cpp); another LookTipe opens
    // an empty list with the list's columns. The list itself is DocumentData::OpenData (GL-date period, ID).
    void OpenDataLookUp();
    // The invoice `number` with what validations other than `payNo` have settled of it (Bayar, BayarDPP,
    // BayarPPN; unposted validations count). True when found (the row then read by GetData); otherwise every
    // header property is reset: texts empty, amounts 0, Kurs and TaxRate 1, dates today, flags false.
    bool FindData(const QString& number, const QString& payNo = QString());
    // The ageing rows of the R_ filters into the main set (ARAgeing.cpp).
    void OpenReportData();
    void GetData() override;

    // Posts (true) or unposts the invoices of the posting range (ARPosting.cpp). Posting writes the journal of
    // every unposted invoice of the range (GenGLAR) and flags exactly those; unposting removes the journals and
    // clears Posted and the three print marks of every posted invoice of the range that nothing uses: no
    // validation line names it, no other invoice deducts it as a down payment and no down-payment allocation
    // names it. One transaction; a failure is shown and leaves everything as it was.
    costing::PostResult Post(bool xPost);

    // Deletes the invoice NoFaktur: an audit row "DELETE AR" in Inv_Penjualan_Log, the invoice with its billed
    // sales and deductions, and its own tax record (the lines naming it and the headers they leave empty), in
    // one transaction (ARDelete.cpp). A failure is shown (SayAlert), nothing changes, and the answer is false.
    bool DeleteData();

    // The follow-up notes of invoice NoFaktur: Notes, the receive date NotesDate into CustRecDate, NotesPIC, and
    // NotesUpdate the server's time; one statement (ARListActions.cpp). A failure is shown; false then.
    bool SaveNotes();
    // Clears the E-Faktur upload mark (ISDO) of invoice NoFaktur; one statement. A failure is shown; false then.
    bool CancelUpload();
    // Sets one print mark of invoice NoFaktur: xType "1" PrnInv, "2" PrnFP, any other PrnKW; one statement. A
    // failure is shown; false then.
    bool UpdatePrint(const QString& xType);
    // What the list row shows of an invoice, as one text (the figures a print takes from it): its stamp of last
    // change, dates, customer, currency, flags and amounts. The second form reads the invoice's row of v_AR now
    // (a null text when the read failed, an empty one when it is not there).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // What a print of the invoice went to paper from (documents::printedState): its header, the deliveries it
    // bills and the down payments it takes.
    documents::PrintedRows printedRows() const
    {
        return {QStringLiteral("Faktur ") + NoFaktur, NoFaktur, QStringLiteral("S"),
                {QStringLiteral("Inv_AR"), QStringLiteral("Inv_AR_Detail"), QStringLiteral("Inv_AR_DP")}};
    }
    // The facility remark code (ID_TaxDesc) of the output-tax record covering invoice xFaktur into Tax_Desc,
    // "0" when it has none. A failure is told (naming the invoice) and answers false: nothing is to be printed on it.
    bool GetTaxData(const QString& xFaktur);

    QString rowCode() const override { return NoFaktur; }

    // A line break (CR LF) as an SQL text expression on the connection's backend.
    static QString lineBreak();

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }

private:
    static ui::ColumnLayout lineLayout(bool lookup);
    static ui::ColumnLayout downPaymentLayout(bool lookup);
    void readRow(const db::Recordset& rs);
    void clearHeader();
    Sql rangeCondition(const QString& a) const;
    // The selection of a posting (true) or unposting run: what the shared posting-run step of the document
    // lists holds under the costing lock. Built by selectSql in the two run modes, which are not declared, so
    // the header set never opens them.
    static const QString PostRunMode, UnpostRunMode;
    Sql runSelection(bool xPost) const;

    ui::ColumnLayout m_lines, m_downPayments;
};
