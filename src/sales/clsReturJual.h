#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/GoodsReturnData.h"
#include "masters/pattern/ApprovalGuard.h"

#include "sales/JualMath.h"

#include <QDate>
#include <QHash>

#include <optional>

// The sales return: Inv_Penjualan rows of kind 'R' with IsARModul '0' and their Inv_Penjualan_Detail lines, for
// the login company and location. Every line returns one sale line: FakturJual names the sale, Faktur_SeqNo the
// sale line (Seq_No is unique over the whole line table, so the sale line is found by it alone). Rows of kind
// 'R' with IsARModul '1' are older receivable credit notes: nothing here reads or writes them.
//
// Counter invariant: a sale line's QtyReturn (NULL read as 0) equals the sum of Qty over the return lines whose
// Faktur_SeqNo is its Seq_No. The save backs the stored lines out and counts the new ones in inside its one
// transaction, the delete backs them out; a save that would take more than a sale line still holds (sold less
// every other return) is refused whole, with the sale lines held while it looks.
//
// Record sets (DataSource index): 0 the list (OpenData: the period's returns of one or all customers, newest
// number first, with the customer's name, or none when the customer row is missing), any other index the lines
// of OpenDataDtl, which has two modes:
//   return mode  the lines of one return, in Seq_No order;
//   pick mode    the customer's returnable sale lines: lines of posted sales of the customer and currency
//                dated at most 700 days before the server's clock, whose quantity exceeds what every return
//                (posted or not, the one being edited included) has taken of that product from that sale;
//                newest sale first. Each comes with an unticked "Cek".
// The line layout (ListFields) follows the mode of the last OpenDataDtl (columns 0 to 2); prices and amounts
// (columns 9 to 12) are hidden for operators without right 5 of INV_AR, asked at every build.
//
// Posting (Post true) takes approved, unposted returns of the range. Each return's part rows (Tipe 'R' in
// Inv_Penjualan_Detail_Part, one per line, naming the sold batch and the sale) are costed at the average unit
// cost at which that sale issued the same product and batch: part HPP = round(qty x unit cost, 2), 0 when the
// sale has no such part row. The part rows become the return's layers (kind "R", LayerRule::FromCost, so
// Sum of layer Total = Sum of part HPP); each return line's HPP becomes the sum of its part rows' HPP (part
// rows are matched to the lines by product and sale, shared by quantity among lines of the same pair); then the
// return's journal and, at a production location, its cost journal (".COGS"). Unposting refuses the whole run
// when a layer of a return has been drawn on or its number stands as a batch document (IsBatchUsed), naming the
// return; it passes over, still posted, a return that a receivable validation or a credit note names. Both
// runs are one transaction under the costing lock and flag exactly the returns they processed.
class clsReturJual : public GoodsReturnData {
public:
    clsReturJual();

    QString CUST_ID, Cust_Name, SalesId, ApproveBy;

    // Return mode (xLookup false): the lines of return xNota. Pick mode: the returnable sale lines of the
    // customer and currency. xSales takes part in neither.
    void OpenDataDtl(const QString& xNota, bool xLookup, const QString& xCustId = QString(), const QString& xCur = QString(),
                     const QString& xSales = QString());
    void GetData() override;
    // Loads return `number` into the properties (true when it exists); the list record set is closed after.
    bool FindData(const QVariant& number);
    // Deletes the return NoFaktur in one transaction while it is an unposted sales return, held as a posting
    // holds it: its QtyReturn backed out of the sale lines, its header, lines and part rows removed. One posted
    // or gone since it was listed stays, the operator told; a failure is shown and nothing changes. The
    // caller's guards (posted, close date) come first.
    void DeleteData();

    // Posts (true) or unposts the returns of the posting range (see above).
    costing::PostResult Post(bool xPost);
    // The cost layers of one return, inside the caller's transaction (opens none, shows nothing). True: costs
    // the part rows, inserts the layers, rolls the cost up onto the lines; always true. False: removes the
    // layers and answers true, or answers false (sFIFOErrStock the product) and changes nothing when a layer
    // was drawn on or the return stands as a batch document. A database failure throws costing::DatabaseError.
    static bool CheckFIFOALL(bool xPost, const QString& xNoFaktur);
    // From how many returns a posting run holds the layers in memory (costing::LayerCache); the result is the same.
    static void setInMemoryFrom(int returns) { s_inMemoryFrom = returns; }

    // What an approver sees of a return: its stamp of last change, customer, date, amount, quantity, posted
    // flag and approver, as one text from a row of the list's select. approvalState(number) reads it now (null
    // when the read failed, empty when the return is gone).
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // Stamps the approval on return NoFaktur as the approver saw it (`seen`, approvalState of the row shown):
    // under the return's hold its state is read again, and one saved, posted or approved on another workstation
    // since answers Stale with nothing written (the operator told). Failed after a failure (shown).
    ApprovalGuard::Result ApproveSeen(const QString& seen);

    // One return as the entry window hands it to the save: header values and the lines in grid order.
    struct Line {
        QString fakturJual, stockId, unit, wareHouseId, batchFaktur, batchNo, stockAlias, keterangan;
        qint64 fakturSeqNo = 0;
        double qty = 0, harga = 0, amount = 0, pctDisc = 0, jlhDisc = 0;
        QDate expDate;  // null: none
    };
    struct Draft {
        QString number;         // empty for a new return: drawn at the save
        QString previewPrefix;  // not empty: `number` is a preview F5 drew for this prefix (DocumentSave)
        QDate date;
        QString custId, currencyId, salesId, keterangan;
        QString approvedBy;     // the approver the window loaded (empty: unapproved); a save keeps to it
        double rate = 1, amount = 0, pctPPN = 0;
        QList<Line> lines;
    };
    // Saves the return in one transaction (see the counter invariant above): the header inserted (Posted 0,
    // IsARModul '0', the link accounts of RETURJUAL, PIUTANG, DISCJUAL and PPNKELUARAN) or updated while it is
    // an unposted return; the lines rewritten, each priced under the hold of its sale line at what its units
    // were billed (sales::returnedAt of billedSaleLines: the line's price, discount and amount as the draft
    // has them are not taken), the header's amount their sum (draft.amount and each line's figures are set to
    // what was saved); one part row per line with the sold batch of its sale line and
    // the sale in FakturJual. Stale when the return was posted, or approved while it was loaded unapproved, since
    // it was loaded (nothing written). Failed,
    // with "Qty Retur Kelebihan...!!!" in the shared error state, when a line takes more than its sale line
    // still holds or names no sale line of this company and location; with "Faktur penjualan X bukan milik
    // customer ini ...!!!" when a line's sale X is another customer's. A number in use is refused
    // (DocumentSave), among the documents whose journals share its key too.
    static DocumentSave::Result SaveReturn(Draft& draft, bool isNew);
    static const QString kOverReturn;

    // What the sale lines `seqNos` were billed for (sales::BilledSaleLine by Seq_No): the line's amount less its
    // Global_Disc, less its share of the discount typed on each invoice billing its delivery (that discount by
    // the line's share of the invoice's tax base). std::nullopt when the read failed (the error in the shared
    // state); a sale line not found is left out.
    // With each line what the returns other than `exceptReturn` took of it (takenByOtherReturns).
    static std::optional<QHash<qint64, sales::BilledSaleLine>> billedSaleLines(const QList<qint64>& seqNos,
                                                                                const QString& exceptReturn = QString());
    // The units and the amount the lines of returns other than `exceptReturn` took of each sale line `seqNos`
    // (by Seq_No; a line no return took is left out). std::nullopt when the read failed (the error in the shared
    // state).
    static std::optional<QHash<qint64, QPair<double, double>>> takenByOtherReturns(const QList<qint64>& seqNos,
                                                                                  const QString& exceptReturn);
    // The billed amount of the sale line aliased `d` in a statement, as billedSaleLines reads it.
    static QString billedAmountSql(const QString& d);

    // The customer of sale `saleNo` (kind 'S') at the login company and location; empty when there is none.
    static QString saleCustomer(const QString& saleNo);

protected:
    void InitListField() override { setListLayout(true); }
    void InitListFields();

private:
    static int s_inMemoryFrom;
};

namespace sales {
// Registers the return's member with the cost replay (letter C, with its month form) and its print rows
// ("ReturJual").
void registerReturnServices();
}  // namespace sales
