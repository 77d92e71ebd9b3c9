#pragma once

#include "documents/pattern/OrderingData.h"

#include <QDate>

// The sales order (Inv_Order_Penjualan with its lines, charges and batch allocations) for the login company
// and location.
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's orders of one or all customers,
// newest first; OpenDataLookUp: the approved open orders of CUST_ID for the pickers of deliveries, invoices
// and credit notes; OpenReportData: the report rows), 3 the charges of one order or the allocation rows of
// one product (OpenDataAllocationDtl), 4 the open quotation lines and charges of a customer (OpenDataOSReq),
// any other index the lines of one order. FindData and FindDataDetail read into record sets of their own, so
// a list bound to the header set keeps its rows.
//
// Amounts: the list's Jumlah is the grand total (stored line amounts and charges less the header discount,
// plus VAT on that base rounded to 2 decimals). GetData's JUMLAH is lines plus charges, and its JlhPPN the VAT
// on that amount before the header discount, as invoices take it.
//
// Reading a row: a NULL column loads the property's empty value (empty text, 0, false, or the zero date
// 30-12-1899, which the proforma takes as "no date yet"); a column the rows lack leaves the property alone.
//
// Approval is Posted 1 with Approve_By and Approve_Date; it and its withdrawal recompute the quotations the
// order's lines and charges name, in the same transaction. Withdrawal skips an order that a sale document or
// a receivable row names.
class clsOrderJual : public OrderingData {
public:
    clsOrderJual();

    static const Tables kTables;

    // The empty date of a row read with a NULL date.
    static QDate zeroDate() { return QDate(1899, 12, 30); }

    QString ID;
    int Bulan = 0, Tahun = 0;
    // Report filters
    QString R_Kirim, R_Data_Print, R_BP_Group, R_Merek, R_Sales, R_Customer;

    // Header of the current order
    QString ApproveBy, Notes, TaxType, PINo, ViaStatus, PIC, AccountNo, Garansi, CustRef, ShowNetto, Fowarder, InsuranceComp,
        BP_C_Nama, BP_C_Email, SalesId, SalesId2, CUST_ID, SENDTO2, SENDTO3, Cust_Name, Alamat, KOTA, PROPINSI, NEGARA;
    int BP_C_ID = 0;
    QDate PIDate;
    double ONGKIR = 0, Insurance = 0, Freight = 0, Total = 0;
    // One order line
    long D_Nourut = 0;
    QString D_Alias;
    double D_Disc5 = 0, D_Disc6 = 0;

    ui::ColumnLayout ListFieldss() const { return m_charges; }
    ui::ColumnLayout ListFieldsss() const { return m_quotations; }
    ui::ColumnLayout ListAlloc() const { return m_alloc; }
    ui::ColumnLayout ListAllocDetail() const { return m_allocDetail; }

    // The order's lines with the quantity delivered of their product (every sale document naming the order,
    // whatever its kind or state) and what remains.
    void OpenDataDtl(const QString& orderNo);
    // The lines and charges of the customer's approved open quotations not yet ordered in full (every order
    // line or charge naming the quotation counts, whatever the order's state), lines first.
    void OpenDataOSReq(const QString& xCust);
    // The batches allocated to one product of one order, into the charge slot (index 3).
    void OpenDataAllocationDtl(const QString& orderNo, const QString& stockId);
    // The report rows of the R_ filters into the header record set (clsOrderJualReport.cpp).
    void OpenReportData();

    void GetData() override;
    bool FindData(const QVariant& orderNo);
    bool FindDataDetail(const QVariant& orderNo, const QVariant& stockId);
    // Deletes the order NoFaktur with its lines, charges and allocations in one transaction; a failure is
    // shown (SayAlert) and nothing changes.
    void DeleteData();
    // Stores Notes on the order NoFaktur (one statement); a failure is shown.
    void SaveNotes();

    // Approves (true) or withdraws (false) the orders of the approval range in one transaction; false after a
    // failure or a refusal (an order over a quotation no longer posted; shown, everything rolled back).
    bool Post(bool xPost);
    // The current list row: already-approved refusal, the approval right, the question, ApproveSeen with the
    // row as the approver saw it, Refresh.
    void ApproveTrans(bool xApprove);

    // What an approver sees of an order: its stamp of last change, customer, date and total, as one text from a
    // row of the list's select (headerSelect). approvalState reads the order NoFaktur's row now.
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& orderNo);
    enum class Approval { Done, Stale, Failed };
    // Approves (true) or withdraws the one order NoFaktur (dated Tanggal) as the approver saw it: under the
    // order's lock its state is read again, and when it differs from `seen` (another workstation saved a change
    // since) nothing is written and the answer is Stale, the operator told. Failed after a failure (shown).
    Approval ApproveSeen(bool xApprove, const QString& seen);
    // Marks the order NoFaktur approved without a stamp and without recomputing quotations.
    void UpdatePrint();
    // Stores PINo, AccountNo and PIDate on the order NoFaktur; false after a failure (in the shared error
    // state, for the caller's IsError).
    bool UpdateProformasInvoice();

    // The quotations named by the order's lines and charges: recomputed (post) or reopened (withdraw), a hand
    // cancel kept. Inside the caller's transaction; false with the failure in the shared error state.
    static bool RecomputeQuotations(const QString& orderNo, bool post);
    // The order's open / complete state recomputed from its deliveries (a hand cancel kept).
    static bool RecomputeState(const QString& orderNo);
    // Whether everything of the order has been delivered; *ok false when it could not be read.
    static bool IsComplete(const QString& orderNo, bool* ok = nullptr);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    // The header columns with their totals; `filter` restricts the orders and is applied inside the
    // grouped sums too, so that a short list does not add up every order of the company.
    static Sql headerSelect(const Sql& filter);
    Sql postSelection(bool xPost, const QString& what) const;
    // The outstanding mode of OpenReportData (money multiplied by `price`).
    void openOutstanding(const QString& price);
    void readHeader(const db::Recordset& rs);
    void readLine(const db::Recordset& rs) override;

    ui::ColumnLayout m_quotations, m_alloc, m_allocDetail;
};
