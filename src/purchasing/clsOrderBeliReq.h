#pragma once

#include "documents/pattern/DocumentData.h"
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
// clears both unless an order line names the request, in which case it is silently left as it is.
class clsOrderBeliReq : public DocumentData {
public:
    clsOrderBeliReq();

    // List period; the picker keeps to it once its period was chosen (LookUpInPeriod)
    QDate Periode1, Periode2;
    bool LookUpInPeriod = false;
    short Bulan = 0, Tahun = 0;
    // Report filters (clsOrderBeliReqReport.cpp)
    QString R_Right, R_OS, R_Tipe, R_Supplier, R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;
    // Range of Post (no window sets it)
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // Header
    int Order_Finish = 0;
    bool Posted = false;
    QString ORDER_PRODUKSI, ApproveBy, Contact, NoFaktur, VENDOR_ID, SENDTO1, SENDTO2, SENDTO3, Vendor_Name, Uraian,
        Alamat, KOTA, PROPINSI, NEGARA, CurrencyId, Tipe;
    int Panjar = 0, Terms = 0;
    QDate Tanggal, DueDate;
    double JUMLAH = 0, Insurance = 0, Freight = 0, DISC = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;
    // Line
    int D_Nourut = 0;
    QString D_StockId, D_StockName, D_Gudang, D_Keterangan;
    double D_Qty = 0, D_Harga = 0, D_JUMLAH = 0, D_Disc = 0, D_Disc2 = 0, D_Disc3 = 0, D_Disc4 = 0, D_JlhDisc = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return m_accounts; }

    void OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }
    // The lines of the request with QtyDone (ordered by PRNO, orders of any state) and QtySisa.
    void OpenDataDtl(const QString& requestNo);

    void GetData() override;
    void GetDataDtl();
    void UpdateData(bool bNew) { Q_UNUSED(bNew); }
    bool FindData(const QVariant& requestNo);
    bool FindDataDetail(const QVariant& requestNo, const QVariant& stockId);
    // Deletes the request NoFaktur with its lines in one transaction; a failure is shown and nothing changes.
    void DeleteData();
    // Sets Posted 1 over the posting range (no stamp), or 0 for posted open requests no order line names.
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
    // (nothing written). A new request's number is drawn here (draft.number).
    static DocumentSave::Result SaveRequest(Draft& draft, bool isNew);

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : index == 3 ? 2 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("Order_No")}; }

private:
    Sql headerSelect() const;

    ui::ColumnLayout m_lines, m_accounts;
};
