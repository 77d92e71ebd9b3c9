#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/OrderingData.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>

// The purchase order (Inv_Order_Pembelian with its lines and charges) for the login company and location.
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's orders of one or all suppliers,
// newest first; OpenDataLookUp: the approved open orders of VENDOR_ID for the picker), 3 the charges of one
// order, 4 the outstanding purchase-request lines, any other index the lines of one order. Look-ups
// (FindData, FindDataDetail, GetTotalPanjar) read into record sets of their own, so a list bound to the
// header set keeps its rows.
//
// Amounts: a line's amount is XRound(Qty x Harga, 2) - JlhDisc. The list's Jumlah is the grand total (lines
// and charges less the header discount, plus VAT on that base). GetData's JUMLAH is lines plus charges and
// its JlhPPN is the VAT on that amount before the header discount, as payable invoices and debit notes take
// it.
//
// Posting and approval are one state: Posted 1 with Approve_By and Approve_Date. Approving recomputes the
// requests the order's lines name and withdrawing reopens them, through the shared state recompute
// (DocumentServices), which keeps a request cancelled by hand.
class clsOrderBeli : public OrderingData {
public:
    clsOrderBeli();

    QString ID;
    // Report filters
    QString R_Kirim, R_Data_Print, R_Merek, R_Supplier;

    // Header
    QString ORDER_PRODUKSI, ApproveBy, Contact, Notes, VENDOR_ID, Vendor_Name, SuppRefNo, PaymentTerms;
    double PanjarDPP = 0, PanjarPPN = 0;
    // Line
    QDate D_ExpDate;

    ui::ColumnLayout ListFieldss() const { return m_charges; }
    ui::ColumnLayout ListFieldsss() const { return m_requests; }

    void OpenDataDtl(const QString& orderNo);
    void OpenDataOSReq();

    void GetData() override;
    // The down payments booked on the order (PanjarDPP, PanjarPPN); false when they could not be read, the
    // failure left set and the sums unchanged.
    bool GetTotalPanjar(const QString& xOrder);
    bool FindData(const QVariant& orderNo);
    bool FindDataDetail(const QVariant& orderNo, const QVariant& stockId);
    // Deletes the order NoFaktur with its lines and charges and recomputes the request ORDER_PRODUKSI, in one
    // transaction; a failure is shown (SayAlert) and nothing changes.
    void DeleteData();

    // Approves (true) or withdraws the orders of the posting range; false after a failure or a refusal (an order
    // over a request no longer approved; shown, rolled back).
    // *unchanged counts the selected orders that a receipt or payable document kept from being withdrawn.
    bool Post(bool xPost, int* kept = nullptr);
    // The current list row: already-approved refusal, the approval right, the question, ApproveSeen with the
    // row as the approver saw it, Refresh.
    void ApproveTrans(bool xApprove);
    // What an approver sees of an order: its stamp of last change, supplier, date, total, lines' quantity and
    // approval, as one text from a row of the list's select. The second form reads the order's row now (a null
    // text when the read failed).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& orderNo) const;
    // Approves (true) or withdraws the one order NoFaktur (dated Tanggal) as the approver saw it: under the
    // order's lock its state is read again, and when it differs from `seen` (another workstation changed,
    // approved or withdrew it since) nothing is written and the answer is Stale, the operator told
    // (ApprovalGuard). A withdrawal the order's receipts or payables keep from applying is told too.
    ApprovalGuard::Result ApproveSeen(bool xApprove, const QString& seen);
    void SaveNotes();
    void UpdatePrint();

    // The report rows of the R_ filters into the header record set (clsOrderBeliReport.cpp).
    void OpenReportData();

    // One order as the entry window hands it to the save: header values, and the keyed lines and charges in
    // grid order (rows without a product or account left out).
    struct Line {
        QString stockId, unit, prNo, keterangan;
        double qty = 0, harga = 0, jlhDisc = 0;
        double pct[4] = {0, 0, 0, 0};
        QDate expDate, dueDate;  // null: none
    };
    struct Charge {
        QString accId, description, unit;
        double qty = 0, harga = 0, amount = 0;
    };
    struct Draft {
        QString number;  // empty for a new order: drawn at the save
        QDate date, deadline;
        QString vendorId, currencyId, sendTo, terms, keterangan, prNo, contact, refNo, paymentTerms;
        double rate = 1, pctPPN = 0, pctDisc = 0, jlhDisc = 0;
        QList<Line> lines;
        QList<Charge> charges;
    };
    // Saves the order in one transaction: its lines and charges deleted, the header inserted (Posted 0,
    // Closed 0) or updated while not approved, the lines and charges inserted, the requests it draws on ("P.R
    // No." and the lines') held and found approved, else refused naming the request. Stale when the order was
    // approved since it was loaded (nothing written). A new order's number is drawn here (draft.number).
    static DocumentSave::Result SaveOrder(Draft& draft, bool isNew);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    // The line's common columns and its expiry.
    void readLine(const db::Recordset& rs) override;

private:
    Sql headerSelect(bool lookUpTotals) const;
    // The posting range on the orders aliased a.
    Sql postRange() const;
    Sql postSelection(bool xPost, const QString& what) const;

    ui::ColumnLayout m_requests;
    // Whether the last header read summed its down payments, and whether it was FindData's.
    bool m_downPaymentsRead = true;
    bool m_finding = false;
};
