#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>
#include <QStringList>

// Stock transfers: the documents of kind "M" in Inv_Adjust / Inv_Adjust_Detail ("MT-yyMMdd999") of the login
// company and location, moving goods from a source warehouse (WareHouseId) to a destination (WareHouseId2).
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's transfers, newest number first,
// with "Total", the sum of the lines' Jumlah, NULL for a transfer without lines; OpenReportData: one row per
// line of the posted transfers for the report window), any other index the lines of one transfer
// (OpenDataDtl, in Seq_No order, with "stockname" and "JualCur" of the product; a line whose product is gone
// still reads, with both empty). FindData reads into a record set of its own, so a list bound to the header
// set keeps its rows.
//
// The line layout (ListFields, twenty columns numbered as the entry window's grid) is rebuilt by every
// OpenDataDtl: in voucher mode (IsInsurance) it shows the voucher columns and hides the product code, batch,
// expiry, batch document, remark and both cost columns; otherwise the cost columns "Harga" and "Jumlah" show
// only to an operator with right 5 of INV_STOCK, asked at each build.
//
// A transfer is saved unposted, posted (its lines issued from their batches in the source warehouse and laid
// into the destination as layers of the transfer: clsMutasiPosting.cpp), approved once posted (frozen: left out
// of posting and unposting) and printed. It writes no journal. The entry window writes the rows; this class
// deletes a transfer, approves it and posts it.
class clsMutasi : public DocumentData {
public:
    clsMutasi();

    // Column numbers of the line layout, as the entry window's grid numbers them.
    enum LineColumn {
        ColNo = 0, ColProduk = 1, ColPick = 2, ColNama = 3, ColBatch = 4, ColUnit = 5, ColGudang = 6, ColQty = 7,
        ColGudang2 = 8, ColHarga = 9, ColJumlah = 10, ColExpDate = 11, ColBatchFaktur = 12, ColKeterangan = 13,
        ColCur = 14, ColHarga2 = 15, ColPctDisc = 16, ColJlhDisc = 17, ColJumlah2 = 18, ColSeqNo = 19, LineColumns = 20
    };

    // List period.
    QDate Periode1, Periode2;
    // Voucher mode; the line layout follows it at the next OpenDataDtl.
    bool IsInsurance = false;
    // Report filters: dates (inclusive), a product and a source warehouse (empty or blank: every one), every
    // operator (R_CheckALL) or those in R_User; R_Print_By is only kept for the report window.
    QDate R_Date1, R_Date2;
    QString R_Product, R_Gudang, R_Print_By;
    QStringList R_User;
    bool R_CheckALL = true;
    // Posting range: transfer dates and numbers, both ends included.
    QDate Post_Date1, Post_Date2;
    QString Post_Faktur1, Post_Faktur2;

    // Header of the current transfer.
    QString NoFaktur;
    QDate Tanggal;
    QString Uraian;
    bool Posted = false;
    QString Approve;
    QString ORDERNO;
    QString CurrencyId;
    QString VENDOR_ID;
    QString Tipe = QStringLiteral("M");

    // The line layout as last built.
    ui::ColumnLayout ListFields() const { return m_lines; }

    void OpenReportData();
    // Rebuilds the line layout, then opens the lines of the transfer.
    void OpenDataDtl(const QString& number);

    // NoFaktur, VENDOR_ID, Uraian, Tanggal, Posted, Approve, ORDERNO and CurrencyId from the current header row;
    // a NULL partner, approver, reference or currency reads as the empty text; anything unreadable leaves its
    // property as it was.
    void GetData() override;
    void GetDataDtl() {}
    void UpdateData(bool) {}
    // Loads the transfer into the properties; false (NoFaktur, CurrencyId and ORDERNO emptied, Tanggal today)
    // when there is none.
    bool FindData(const QVariant& number);

    // Deletes the transfer NoFaktur with its lines in one transaction, only while it is neither posted nor
    // approved; otherwise nothing changes and the operator is told. A failure is shown (SayAlert) and nothing
    // changes. True when it was deleted.
    bool DeleteData();

    // What the list showed of a transfer: its stamp of last change, date, the amount and quantity of its lines,
    // posted flag and approver, from a row of the list or read now for NoFaktur (a null text when the read
    // failed, an empty one when it is gone).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // Stamps the approver (empty: withdraws the approval) on NoFaktur while it is as the window saw it (`seen`):
    // Stale, nothing written and the operator told, when another workstation changed, posted, unposted,
    // approved or withdrew it since.
    ApprovalGuard::Result ApproveSeen(const QString& approver, const QString& seen);

    QString rowCode() const override { return NoFaktur; }
    QString documentName() const { return QStringLiteral("Mutasi ") + NoFaktur; }
    // What a print of the transfer went to paper from (documents::printedState): its header and lines.
    documents::PrintedRows printedRows() const
    {
        return {documentName(), NoFaktur, QStringLiteral("M"), {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")}};
    }

    // --- posting (clsMutasiPosting.cpp) ------------------------------------------------------------------------
    // Posts (true) or unposts the unapproved transfers of the posting range, in one transaction with the progress
    // window; what went wrong has been shown when it returns. Only the transfers costed change their flag.
    costing::PostResult Post(bool xPost);
    // A posting run of at least this many transfers (50 at start-up) costs against the layers held in memory
    // (costing::LayerCache) and writes them in bulk; shorter runs and unposting go statement by statement.
    static void setLayerCacheFrom(int transfers);
    // Issues every line of the transfer from its batch in the source warehouse and writes its cost (post), or
    // gives the lines back (unpost); with xFIFO, also lays the positive lines into the destination as layers
    // of the transfer (post) or removes them (unpost: refused, with the product in sFIFOErrStock, when one of
    // them has been drawn on or a later line names the transfer as its batch document). False with the products
    // in sFIFOErrStock when a line is short or the unposting is refused. Inside the caller's transaction: it shows
    // nothing and throws costing::DatabaseError when a statement fails.
    static bool UpdateFIFO(bool xPost, const QString& xNoFaktur, bool xFIFO);

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return QStringLiteral("M"); }

private:
    void InitListFields();
    ui::ColumnLayout m_lines;
};

// Registers the transfer's cost member (letter M) and its month form with the monthly cost replay.
void registerMutasiCostMembers();
