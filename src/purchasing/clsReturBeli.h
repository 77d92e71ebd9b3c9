#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/GoodsReturnData.h"

#include <QDate>

// The purchase return: Inv_Pembelian rows of kind 'R' with their Inv_Pembelian_Detail lines, for the login
// company and location. Every line names the receipt its goods go back to (BatchFaktur) and the receipt's
// batch (product, warehouse, batch number); a return has no charges.
//
// Record sets (DataSource index): 0 the list of returns (OpenData: the period's returns of one or all
// suppliers, newest number first), any other index the lines of OpenDataDtl. OpenDataDtl has two modes:
//   return mode  the lines of one return, in Seq_No order, with the return's own rate;
//   pick mode    the receipt lines a return may take: lines of posted receipts of one supplier and currency,
//                dated at most 700 days before the server's clock, whose quantity exceeds what every return
//                (posted or not, the one being edited included) has taken of that product from that
//                receipt. Each line comes with its whole received quantity and an unticked "Cek".
// The line layout (ListFields) follows the mode of the last OpenDataDtl: the first column is the tick box in
// pick mode and the running number in return mode, the second the receipt number or the source receipt.
// Prices and amounts are hidden for operators without right 5 of INV_AP.
//
// Every row this class writes or reads carries IsAPModul '0': the list, FindData, DeleteData and the posting
// runs leave rows of any other value alone.
//
// Posting (Post true) takes each line's quantity out of the layers of its source receipt's batch (FIFOOut,
// at the return's date) and stores the cost in home currency on the line (HPP), then writes the return's
// journal. A line the layers cannot cover refuses the whole run: nothing of it stays, and the operator is
// told which return was short. Unposting gives the quantities back (FIFOCancelOut), sets HPP to 0 and
// removes the journal; a return named by a supplier-payment validation (v_Validasi_Hutang) stays posted and
// is passed over without a word. Both runs are one transaction and set the posted flag on exactly the returns
// they processed.
class clsReturBeli : public GoodsReturnData {
public:
    clsReturBeli();

    QString VENDOR_ID, Vendor_Name;

    // Return mode (pick false): the lines of return `number`. Pick mode: the returnable receipt lines of the
    // supplier and currency.
    void OpenDataDtl(const QString& number, bool pick, const QString& supplier, const QString& currency);
    void GetData() override;
    // Loads return `number` into the properties (true when it exists); the list record set is closed after.
    bool FindData(const QVariant& number);
    // Deletes the return NoFaktur (header and lines, IsAPModul '0' only) in one transaction; a failure is
    // shown (SayAlert) and nothing changes.
    void DeleteData();

    // Posts (true) or unposts the returns of the posting range in one transaction (see above).
    costing::PostResult Post(bool xPost);
    // Takes the lines of return `number` out of the layers (true) or gives them back (false), writing each
    // line's HPP (the cost, or 0). Runs inside the caller's transaction and opens none; true when every line
    // was covered (always when giving back); the short products are in sFIFOErrStock. A database failure
    // throws costing::DatabaseError.
    bool UpdateFIFO(bool xOut, const QString& number) { return costLines(xOut, number); }
    static bool costLines(bool xOut, const QString& number);
    // Posts the current return alone when it is not posted (its own transaction).
    void UpdatePrint();
    // From how many returns a run holds the layers in memory (costing::LayerCache); the result is the same.
    static void setInMemoryFrom(int returns) { s_inMemoryFrom = returns; }

    // The VAT figures and rate of the receipt a return goes back to: found false when no receipt of that
    // number exists at the login company and location.
    struct SourceTerms {
        bool found = false;
        double rate = 1, pctPPN = 0, ppn = 0;
    };
    // The receipt's terms; not found, with the failure in the shared error state, when it could not be read.
    static SourceTerms sourceReceipt(const QString& receiptNo);

    // One return as the entry window hands it to the save: header values and the lines in grid order.
    struct Line {
        QString batchFaktur, stockId, unit, wareHouseId, batchNo, keterangan;
        double qty = 0, harga = 0;
        QDate expDate;  // null: none
    };
    struct Draft {
        QString number;  // empty for a new return: drawn at the save
        QString previewPrefix;  // not empty: `number` is a preview F5 drew for this prefix (DocumentSave)
        QDate date;
        QString vendorId, currencyId, keterangan;
        double rate = 1, amount = 0, pctPPN = 0, ppn = 0;
        QList<Line> lines;
    };
    // Saves the return in one transaction: its lines deleted, the header inserted (Posted 0, the link accounts
    // of RETURBELI, HUTANG, DISCBELI and PPNMASUKAN) or updated while it is an unposted return, the lines
    // inserted. Stale when the return was posted since it was loaded (nothing written).
    static DocumentSave::Result SaveReturn(Draft& draft, bool isNew);

protected:
    void InitListField() override { setListLayout(false); }
    void InitListFields();

private:
    static int s_inMemoryFrom;
};

namespace purchasing {
// Registers the return's member with the cost replay (letter R) and its print rows ("ReturBeli").
void registerReturnServices();
}  // namespace purchasing
