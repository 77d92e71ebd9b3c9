#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentSave.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDate>
#include <QList>

class WriteTransaction;

// The sales (delivery notes): rows of Inv_Penjualan with Tipe 'S' and IsARModul '0' of the login company and
// location, their lines (Inv_Penjualan_Detail), charges (Inv_Penjualan_Charges) and part rows
// (Inv_Penjualan_Detail_Part: what leaves stock for each line, with its issue cost).
//
// Record sets (DataSource index): 0 the list (OpenData; FindData reads into it and closes it again; the report
// rows of OpenReportData), 2 a spare set no member opens, 3 the charges of one sale, any other index the lines
// of one sale.
//
// Life of a sale as far as this class goes:
//   saved (Posted 0) -> posted (Post, or a print that posts it: the first printed delivery note, the invoice
//   print, the delivery-note mark, each through the same posting run over the sale alone; the part rows issued
//   from the cost layers when JlhFaktur > 0, FIFO_Issued 1, journals written) -> cancelled (CancelFaktur:
//   re-stock layers "<no>C" at the lines' HPP, reversal journal "<no>C" of the journal the posting wrote) ->
//   back to posted (RollBackCancel, refused once a re-stock layer was drawn on). Unposting returns a posted sale
//   that is neither cancelled, approved nor billed to Posted 0 and gives back its part rows only when
//   FIFO_Issued says they were issued: a sale flagged posted without an issue (zero amount, or flagged alone by
//   an older version's invoice print) never gives back what it did not take, nor reverses a journal it has not.
//
// Every statement names PTID/LOID of the login, Tipe 'S' and binds every value.
class clsJual : public DocumentData {
public:
    clsJual();

    // --- list filter --------------------------------------------------------------------------------------
    QDate Periode1, Periode2;
    QString ID;  // customer, empty for all
    QString OrderFilter;  // when not empty, OpenData lists every sale of this sales order instead, whatever its date
    short Bulan = 0, Tahun = 0;

    // --- report filters (OpenReportData) --------------------------------------------------------------------
    QString R_Gudang, R_Print_Address, R_Area, R_Sales, R_Teknisi, R_Merek, R_Tipe, R_BOP, R_CustType, R_Customer,
        R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;

    // --- posting range (Post) ---------------------------------------------------------------------------
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // --- the current sale (GetData) ---------------------------------------------------------------------
    QString NoFaktur, FAKTUR_KET, CUST_ID, SENDTO1, SENDTO2, SENDTO3, SalesId, SalesId2, Cust_Name, Uraian, Alamat, KOTA,
        PROPINSI, NEGARA, CurrencyId, Tipe, VIA, ApproveBy, FCApproveBy, ARNo, ORDERNO, DiscId;
    QDate Tanggal, DueDate;
    short Terms = 0;
    double JUMLAH = 0, Insurance = 0, Freight = 0, DISC = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;
    bool IsPrint = false, IsTitipDO = false, IsCancel = false, Posted = false;
    // Line values kept for callers; no member fills them.
    int D_Nourut = 0;
    QString D_StockId, D_StockName, D_Gudang, D_Keterangan;
    double D_Qty = 0, D_Harga = 0, D_JUMLAH = 0, D_Disc = 0;

    // Line and charges layouts; prices and amounts hidden (kind "2") for an operator without the post right
    // of "INV_AR" when the instance was made.
    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return m_charges; }

    // --- reading ------------------------------------------------------------------------------------------
    // OpenData: the sales of Periode1..Periode2 of customer ID (all when empty), newest number first; with
    // OrderFilter, the sales of that order instead. OpenDataLookUp: every sale of customer ID (all when empty),
    // whatever its date, newest number first.
    // Lines of one sale with netto (Amount / Qty), StockName and Harga_HPP (HPP / Qty), by Seq_No.
    void OpenDataDtl(const QString& number);
    void OpenDataCharges(const QString& number);
    // Closes the four record sets.
    void CloseData() override;
    void GetData() override;
    // Loads one sale into the properties (true) or clears the header properties (false); the list is closed
    // afterwards either way.
    bool FindData(const QVariant& number);
    QString rowCode() const override { return NoFaktur; }

    // --- posting ------------------------------------------------------------------------------------------
    // Posts (true) or unposts (false) the sales of the posting range in one transaction. Posting issues the
    // part rows of every unposted sale with JlhFaktur > 0 (FIFOOut, HPP stored on the row), writes GenGLJual
    // and, at a production location, GenGLHPPJual, and flags each selected sale posted (a zero-amount sale
    // without issue or journal). A short batch rolls the whole range back: Refused, the alert naming the sale
    // ("Stock Batch untuk Faktur <no> tidak mencukupi...!!!"). Unposting takes the posted sales that are not
    // cancelled, approved or billed: removes their journals (removeJournal), gives back the issued ones and
    // sets Posted 0, IsPrint 0, FC_Approve ''. Completed lists the sales flagged; a database failure is alerted
    // and answers Failed.
    costing::PostResult Post(bool xPost);
    // Issues (true) or gives back (false) the part rows of one sale inside the caller's transaction, storing
    // each row's cost in HPP (0 on give-back) and FIFO_Issued; false when a row was short (its product in
    // sFIFOErrStock, joined by ","). Throws costing::DatabaseError on a failed statement.
    static bool UpdateFIFO(bool issue, const QString& number);
    // Whether the part rows of the sale could be issued now: the issue is tried and rolled back. False with
    // sFIFOErrStock naming the short products, or after an error (alerted).
    static bool ValidFaktur(const QString& number);

    // --- print marks, cancellation, deletion (act on the sale GetData loaded) ------------------------------
    // Invoice (true) and delivery-note mark (false) of an unposted sale post it as Post does, over its own
    // number and date, through the posting gate of "INV_JUAL" (costing::PostingGate), in one transaction with
    // the flag: its part rows issued, its journals written, Posted 1 and, for the delivery-note mark, IsPrint 1.
    // A posted sale: the invoice print changes nothing, the delivery-note mark sets IsPrint 1 (found posted
    // under its hold). False when the gate refuses, on a shortage (sFIFOErrStock naming the products) or after
    // an error, each told, nothing written. The invoice print (sales::PrintFaktur) is its one caller in a window.
    bool UpdatePrint(bool xPrintFaktur);
    // What a print of the sale went to paper from (documents::printedState): its header, lines, charges and the
    // part rows its posting issues.
    documents::PrintedRows printedRows() const
    {
        return {QStringLiteral("Surat Jalan ") + NoFaktur, NoFaktur, QStringLiteral("S"),
                {QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail"), QStringLiteral("Inv_Penjualan_Charges"),
                 QStringLiteral("Inv_Penjualan_Detail_Part")}};
    }
    // Undoes the delivery-note mark (no window calls it): gives back what the posting booked, the part rows
    // (only when they were issued) and the journals, and flags the sale unprinted and unposted. False after an
    // error (alerted).
    bool CancelPrint();
    // Cancels the posted sale: IsCancel 1, CancelDate the server's date, re-stock layers of what its posting
    // issued, and the reversal journal of the journal its posting wrote (none where no journal stands). False,
    // with nothing written, after an error or when the reversal journal fails (both alerted).
    bool CancelFaktur();
    // Undoes the cancellation; refused ("Telah terjadi pengeluaran barang utk batch cancel ini ...!!!") once a
    // re-stock layer was drawn on.
    bool RollBackCancel();
    // Re-stock layers of a cancelled sale: inserts them (true) from its part rows at the cost its issue wrote on
    // them, nothing for a sale that holds no issue; or removes them (false; refused with false when goods were
    // issued from them). Inside the caller's transaction; throws costing::DatabaseError.
    static bool CheckFIFO(bool restock, const QString& number);
    // Deletes the sale with its lines, charges and part rows after copying its header into Inv_Penjualan_Log,
    // and recomputes the state of its sales order. False after an error (alerted, nothing changed).
    bool DeleteData();
    // Writes the carrier text of the current sale (a single statement); false after an error (alerted).
    bool SaveVia(const QString& via);

    // --- approvals (act on the sale NoFaktur) -------------------------------------------------------------
    // What an approver sees of a sale: its stamp of last change, date, customer, posting, cancellation, the two
    // approvals and its amounts, as one text from a row of the list's select. The second form reads the sale's
    // row now (a null text when the read failed).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // The approval (Approve_By, UnApprove_By emptied), its withdrawal (UnApprove_By, Approve_By emptied) and the
    // finance confirmation (FC_Approve), stamped with the operator on the sale as the approver saw it (`seen`):
    // Stale, nothing written and the operator told, when another workstation changed it since (ApprovalGuard).
    enum class Stamp { Approve, UnApprove, Finance };
    ApprovalGuard::Result StampSeen(Stamp stamp, const QString& seen);

    // --- report rows --------------------------------------------------------------------------------------
    // The sales report rows of the R_ filters into the list record set (clsJualReport.cpp).
    void OpenReportData();

    // --- part rows of a sale's save ----------------------------------------------------------------------
    // One line of a sale as its part row takes it: the line's own product and batch (a product made of set
    // members still gives one row: the line's product).
    struct PartLine {
        QString stockId, batchFaktur, batchNo, wareHouseId, keterangan;
        QString fakturJual;  // a sales return's part row: the sale the goods come back from
        QDate expDate;  // null: none
        double qty = 0;
    };
    // Adds the part rows of the sale's lines to its save: the part-row table is emptied and refilled with the
    // lines, in the save's transaction (a new sale's number is the one the save draws). `keyedByKind`: the save
    // names the kind itself (DocumentSave::setKind), so the rows leave it out.
    static void addPartRows(DocumentSave& save, const QList<PartLine>& lines, bool keyedByKind = false);
    // The same inside a save of the caller's own: the part rows of `number` deleted and one inserted per line.
    // `kind` is the document's Tipe ("R": a sales return's part rows, each naming its sale in FakturJual).
    static bool writePartRows(WriteTransaction& wt, const QString& number, const QList<PartLine>& lines,
                              const QString& kind = QStringLiteral("S"));

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : index == 2 ? 2 : index == 3 ? 3 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return QStringLiteral("S"); }

private:
    // The posting run over the posting range; `markPrinted`: the sales posted are flagged printed too (the
    // delivery-note mark). A failure names `named` (empty: the range).
    costing::PostResult post(bool markPrinted, const QString& named);
    costing::PostResult unpost();
    Sql rangeCondition(const QString& alias) const;

    ui::ColumnLayout m_lines, m_charges;
};

// Registers UpdateFIFO as the cost replay's letter S and the re-stock of CheckFIFO as letter D.
void registerSalesCostMembers();
