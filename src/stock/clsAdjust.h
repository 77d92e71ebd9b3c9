#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>

// The stock documents kept in Inv_Adjust / Inv_Adjust_Detail for the login company and location, one kind per
// instance (Tipe): "A" stock adjustment (prefix "AD"), "R" production use ("PP", NoOrder = the production
// order), "G" production output ("HP", NoOrder = the production result). Transfers ("M") share the tables
// and are read by their own class.
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's documents of the kind, newest
// number first, with their line total "Total" and the customer's name "cust_name"; OpenReportData: posted
// adjustment lines for the report window), any other index the lines of one document (OpenDataDtl, in Seq_No
// order, with "stockname"). FindData reads into a record set of its own, so a list bound to the header set
// keeps its rows. The instance's Tipe must be set before every query but the report query.
//
// The line layout hides "Harga" and "Jumlah" from an operator without right 5 of INV_STOCK, asked once when
// the instance is created. The entry window writes documents itself; this class deletes them (DeleteData)
// and posts them (Post, CheckFIFO, UpdateFIFO: clsAdjustPosting.cpp).
//
// A document is entered (no approver), approved (Approve_By set; no longer edited), then posted (Posted 1;
// neither edited nor deleted). Posting takes only approved documents.
class clsAdjust : public DocumentData {
public:
    clsAdjust();

    // The three kinds of this class: caption, number prefix and rights module; empty for another letter.
    static QString captionOf(const QString& tipe);
    static QString prefixOf(const QString& tipe);
    static QString moduleOf(const QString& tipe);

    // List period
    QDate Periode1, Periode2;
    int Bulan = 0, Tahun = 0;
    // Report filters: dates, product and warehouse (empty or blank: every one); the others are kept only.
    QString R_Tipe;
    QDate R_Date1, R_Date2;
    QString R_Product, R_Gudang, R_Currency, R_Print, R_Print_By;
    // Posting range: document dates and numbers, both ends included.
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // Header
    bool Posted = false;
    QString ORDERNO, CustId, AccAdjust, NoFaktur;
    QDate Tanggal, DueDate;
    QString VENDOR_ID, SENDTO1, SENDTO2, SENDTO3, Vendor_Name, Uraian, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId;
    int Terms = 0;
    QString Tipe;
    QString Approve;
    double JUMLAH = 0, Insurance = 0, Freight = 0, DISC = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;
    // Line values the other document classes carry; kept only.
    int D_Nourut = 0;
    QString D_StockId, D_StockName, D_Gudang, D_Keterangan;
    double D_Qty = 0, D_Harga = 0, D_JUMLAH = 0, D_Disc = 0;

    // The line layout (thirteen columns; the entry window's grid).
    ui::ColumnLayout ListFields() const { return m_lines; }

    void OpenReportData();
    void OpenDataDtl(const QString& number);

    // NoFaktur, Uraian, CustId, Approve, Tanggal, Posted, ORDERNO and AccAdjust from the current header row;
    // CustId and Approve read a NULL as the empty text, the others keep their value.
    void GetData() override;
    void GetDataDtl() {}
    void UpdateData(bool) {}
    // Deletes the document NoFaktur of the instance's kind with its lines in one transaction, releasing the
    // production order (kind "R") or production result (kind "G") it names first. A failure is shown
    // (SayAlert) and nothing changes.
    void DeleteData();
    // What an approver sees of a document: its stamp of last change, date, line total and quantity, posting,
    // approver and account, as one text from a row of the list's select. The second form reads the document
    // NoFaktur of the instance's kind now (a null text when the read failed).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // Stamps the approver (empty: withdraws the approval) and, when given, the adjustment account on the
    // document NoFaktur of the instance's kind as the approver saw it (`seen`): Stale, nothing written and the
    // operator told, when another workstation changed, approved or posted it since (ApprovalGuard).
    ApprovalGuard::Result ApproveSeen(const QString& approver, const QString* account, const QString& seen);
    // Loads the document of the instance's kind into the properties; false (NoFaktur, Uraian and AccAdjust
    // emptied, Tanggal today) when there is none.
    bool FindData(const QVariant& number);

    QString rowCode() const override { return NoFaktur; }
    // How the operator's messages name the document NoFaktur: its kind's caption and number.
    QString documentName() const { return captionOf(Tipe) + QLatin1Char(' ') + NoFaktur; }
    // What a print of the document went to paper from (documents::printedState): its header and lines.
    documents::PrintedRows printedRows() const
    {
        return {documentName(), NoFaktur, Tipe, {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")}};
    }

    // --- posting (clsAdjustPosting.cpp) ----------------------------------------------------------------------
    // Posts (true) or unposts the approved documents of the kind in the posting range, in one transaction with
    // the progress window. What went wrong has been shown when it returns.
    costing::PostResult Post(bool xPost);
    // A posting run of at least this many documents (50 at start-up) costs against the layers held in memory
    // (costing::LayerCache) and writes them in bulk; shorter runs and unposting go statement by statement.
    // Both ways give the same layers and line costs; the tests run both.
    static void setLayerCacheFrom(int documents);
    // The document's incoming lines as cost layers (post) or their layers taken out again (unpost: false with
    // sFIFOErrStock when a layer was consumed or the document is a later line's batch).
    bool CheckFIFO(bool xPost, const QString& number) { return checkFIFO(Tipe, xPost, number); }
    // The document's outgoing lines issued from their batches and costed (post: false with the short
    // products in sFIFOErrStock), or given back with their cost set to 0 (unpost).
    bool UpdateFIFO(bool xPost, const QString& number) { return updateFIFO(Tipe, xPost, number); }
    // The same for a kind given, as the monthly cost replay calls them. Inside the caller's transaction; they
    // show nothing and throw costing::DatabaseError when a statement fails.
    static bool checkFIFO(const QString& tipe, bool xPost, const QString& number);
    static bool updateFIFO(const QString& tipe, bool xPost, const QString& number);

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return Tipe; }

private:
    ui::ColumnLayout m_lines;
};
