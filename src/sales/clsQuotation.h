#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/OrderingData.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>

// The sales quotation (Inv_Quotation with its lines and charges) for the login company and location.
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's quotations of one or all
// customers, newest number first, with the sales order naming each in QuotationNo; OpenDataLookUp: the posted
// open quotations of CUST_ID, ascending; OpenReportData: the report rows), 3 the charges of one quotation, any
// other index its lines with what sales orders took of them. FindData and FindDataDetail read into record
// sets of their own, so a list bound to the header set keeps its rows. CloseData leaves the charges open.
//
// Reading a row: a column the rows lack, or NULL in a number, date or flag, leaves its property alone; the
// texts a quotation always carries (number, customer, ship-to, remarks ...) read NULL as empty.
//
// Posted is set by a posting run or the first real print; a quotation that a sales order names in PRNO (a line or
// a charge) stays posted, unchanged and undeleted while it does. Closed: 0 open, 1 taken in full by sales orders, 2 cancelled by hand (setClosed).
class clsQuotation : public OrderingData {
public:
    clsQuotation();

    static const Tables kTables;

    QString ID;
    int Bulan = 0, Tahun = 0;
    // Report filters; R_OS "1" open quantities, "0" posted quotations of the period, "2" cancelled ones.
    QString R_Sales, R_BP_Group, R_Customer, R_Merek;

    // Header of the current quotation
    QString CustRef, Contact, SalesId, CUST_ID, SHIPVIA, SENDTO3, Cust_Name, Alamat, KOTA, PROPINSI, NEGARA, DiagnosaNo;
    double ONGKIR = 0, Insurance = 0, Freight = 0, Total = 0;
    // One quotation line
    long D_Nourut = 0;
    QString D_Alias;
    double D_Disc5 = 0, D_Disc6 = 0;

    // The line layout (28 columns; prices by right 5 of INV_QUOTATION, fixed at creation) and the charges.
    ui::ColumnLayout ListFieldss() const { return m_charges; }

    // The lines in entry order, each with QtyDone (every sales-order line naming the quotation for the product,
    // whatever the order's state) and QtySisa (Qty less QtyDone).
    void OpenDataDtl(const QString& quotationNo);
    // The report rows of the R_ filters into the header record set: lines, then charges (unless R_Merek),
    // 19 columns in a fixed order.
    void OpenReportData();

    void GetData() override;
    // Does nothing: the entry window writes the quotation itself.
    void UpdateData(bool isNew) { Q_UNUSED(isNew); }
    bool FindData(const QVariant& quotationNo);
    bool FindDataDetail(const QVariant& quotationNo, const QVariant& stockId);
    // Deletes the quotation NoFaktur (header, lines, charges) in one transaction while it is unposted and no
    // sales order names it; a refusal or failure is shown and nothing changes.
    void DeleteData();
    // Posts (true) the unposted quotations of the posting range, or unposts (false) the posted ones that no
    // sales order names in a line or a charge; one transaction, the quotations held while they change. One a
    // sales order came to name meanwhile is passed over and the order named.
    costing::PostResult Post(bool xPost);
    // Posts the quotation NoFaktur after a real print while it is still as printed (`seen`, approvalState read
    // before its rows were): one saved on another workstation since is not posted, Stale and the operator told.
    // A failure is shown.
    ApprovalGuard::Result UpdatePrint(const QString& seen);
    // What a print shows of a quotation: its stamp of last change, customer, date, posted flag and total, from a
    // row of the list's select; approvalState(number) reads it now (null when the read failed).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // Sets Closed of the quotation NoFaktur: 2 from any other state (cancel); from 2 (restore) 1 when sales
    // orders took all of it, else 0. A failure is shown; false then.
    bool setClosed(int current);

    QString rowCode() const override { return NoFaktur; }

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    static Sql headerSelect(const Sql& filter, bool withOrders);
    Sql postSelection(bool xPost) const;
    void readLine(const db::Recordset& rs) override;

};
