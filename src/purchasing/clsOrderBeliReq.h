#pragma once

#include "documents/pattern/OrderingData.h"
#include "documents/pattern/DocumentSave.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>

// The purchase request (Inv_Order_Request with its lines) for the login company and location.
//
// Record sets (DataSource index): 0 the header set (OpenData: the period's requests, newest first;
// OpenDataLookUp: the approved open requests for the order entry's "P.R No." picker; OpenReportData: the
// report rows), 3 a spare set that nothing opens, any other index the lines of one request with the quantity
// already ordered against each (order lines naming the request in PRNO, orders of any state). FindData and
// FindDataDetail read into record sets of their own, so a list bound to the header set keeps its rows.
//
// A request has no supplier, currency or amounts of its own: the members of those names exist because the
// order entry reads them when it takes a request over; only FindData's not-found branch ever sets them.
//
// Approval (ApproveTrans) stamps Approve_By / Approve_Date and sets Posted 1 in one statement; a withdrawal
// clears both unless an order draws on the request (its "P.R No." or a line), which is refused naming the order.
// Nor is a request an order draws on saved again or deleted.
class clsOrderBeliReq : public OrderingData {
public:
    clsOrderBeliReq();

    // The picker keeps to the list period once its period was chosen (LookUpInPeriod)
    bool LookUpInPeriod = false;
    short Bulan = 0, Tahun = 0;
    // Report filters (clsOrderBeliReqReport.cpp)
    QString R_Supplier;

    // Header
    QString ORDER_PRODUKSI, ApproveBy, Contact, VENDOR_ID, SENDTO2, SENDTO3, Vendor_Name, Alamat, KOTA, PROPINSI, NEGARA;
    int Panjar = 0;
    double Insurance = 0, Freight = 0, Total = 0;
    // Line
    int D_Nourut = 0;

    ui::ColumnLayout ListFieldss() const { return m_accounts; }

    void OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }
    // The lines of the request with QtyDone (ordered by PRNO, orders of any state) and QtySisa.
    void OpenDataDtl(const QString& requestNo);

    void GetData() override;
    void UpdateData(bool bNew) { Q_UNUSED(bNew); }
    bool FindData(const QVariant& requestNo);
    bool FindDataDetail(const QVariant& requestNo, const QVariant& stockId);
    // Deletes the request NoFaktur with its lines in one transaction while it is not approved and no order draws
    // on it; a refusal or failure is shown and nothing changes.
    void DeleteData();
    // Sets Posted 1 over the posting range (no stamp), or 0 for posted open requests no order draws on.
    bool Post(bool xPost);
    void UpdatePrint();
    // The current list row approved (true) or withdrawn (false): the already-approved refusal, the right of
    // INV_PR_APPR, the question, ApproveSeen with the row as the approver saw it; the list read again unless it
    // failed (shown).
    void ApproveTrans(bool xApprove);
    // What an approver sees of a request: its stamp of last change, date, posted flag, approver and the quantity
    // of its lines, from a row of the list's select; approvalState(number) reads it now.
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& requestNo) const;
    // Approves (true) or withdraws request NoFaktur as its approver saw it (`seen`): under the request's hold its
    // state is read again; one changed on another workstation since answers Stale, nothing written (told).
    ApprovalGuard::Result ApproveSeen(bool xApprove, const QString& seen);

    // The report rows of the R_ filters into the header set (clsOrderBeliReqReport.cpp).
    void OpenReportData();

    QString rowCode() const override { return NoFaktur; }

    // One request as the entry window hands it to the save: header values and the keyed lines in grid order.
    struct Line {
        QString stockId, unit, keterangan;
        double qty = 0, harga = 0, jlhDisc = 0;
        double pct[4] = {0, 0, 0, 0};
        QDate dueDate;  // null: none
    };
    struct Draft {
        QString number;  // empty for a new request: drawn at the save
        QDate date;
        QString keterangan, salesOrder;
        QList<Line> lines;
    };
    // Saves the request in one transaction: its lines deleted, the header inserted (Closed 0, Posted 0) or
    // updated while not approved, the lines inserted. Stale when the request was approved since it was loaded
    // (nothing written); refused, naming the order, while an order draws on it. A new request's number is drawn
    // here (draft.number).
    static DocumentSave::Result SaveRequest(Draft& draft, bool isNew);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    Sql headerSelect() const;

    ui::ColumnLayout m_accounts;
};
