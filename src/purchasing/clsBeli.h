#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentSave.h"
#include "platform/format/DecimalRound.h"

#include <QDate>

#include <array>

// The goods receipt (Inv_Pembelian 'B' with its lines and charges, IsAPModul '0') for the login company and
// location.
//
// Record sets (DataSource index): 0 the header list (OpenData: the period's receipts of one or all suppliers;
// OpenDataLookUp: every receipt of ORDERNO; both newest number first), 3 the charges of one receipt, any other
// index its lines. FindData reads one receipt through a record set of its own and leaves the list alone.
//
// A receipt is taken from one purchase order: its lines are the order's outstanding quantities at the order's
// net unit price, its charges the order's outstanding charges. Saving never posts; posting a range makes the
// receipts' cost layers (one per product, warehouse, batch and expiry, at the net price in home currency;
// charges, header discount and VAT stay out of the cost) and their purchase journals.
class clsBeli : public DocumentData {
public:
    clsBeli();

    // List filter and mode
    QDate Periode1, Periode2;
    QString ID;                // supplier, '' all
    bool Form_LookUp = false;  // the list shows the receipts of ORDERNO
    QString ORDERNO;
    QString Tipe;
    // Report filters (OpenReportData)
    QDate R_Date1, R_Date2;
    QString R_Supplier, R_Product, R_Currency, R_Gudang, R_Tipe, R_Print, R_Print_By;
    // Posting range (Post)
    QDate Post_Date1, Post_Date2;
    QString Post_Faktur1, Post_Faktur2;

    // Header of the current receipt. PPN is the VAT percent, JlhPPN the VAT amount, DISC the discount percent.
    QString NoFaktur, VENDOR_ID, SENDTO1, Vendor_Name, Uraian, CurrencyId;
    QDate Tanggal, DueDate;
    int Terms = 0;
    double Kurs = 1, DISC = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0;
    bool Posted = false;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return m_charges; }

    void OpenDataDtl(const QString& number);
    void OpenDataCharges(const QString& number);
    void GetData() override;
    // Loads the receipt into the header properties; false (and the properties reset) when there is none.
    bool FindData(const QVariant& number);
    // What a print of the receipt went to paper from (documents::printedState): its header, lines and charges.
    documents::PrintedRows printedRows() const
    {
        return {QStringLiteral("Penerimaan Barang ") + NoFaktur, NoFaktur, QStringLiteral("B"),
                {QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("Inv_Pembelian_Charges")}};
    }
    // Deletes the receipt NoFaktur (log row, header, lines, charges) and recomputes ORDERNO's state, in one
    // transaction; a failure is shown (SayAlert) and nothing changes.
    void DeleteData();

    // The purchase report's rows of the R_ filters into the header record set (clsBeliReport.cpp).
    void OpenReportData();

    // Posts (true) or unposts the receipts of the posting range in one transaction behind the progress
    // window. Unposting passes over billed receipts and refuses the whole run, naming the receipt, when one
    // of its layers has been drawn on or a later line takes it as its batch. The flag is set on exactly the
    // receipts the run processed. Refusals and failures are shown before it returns.
    costing::PostResult Post(bool xPost);
    // Inserts (post) or removes the layers of one receipt inside the caller's transaction. Removing answers
    // false, removing nothing, when a layer has been drawn on or the receipt is a batch source (the product
    // in sFIFOErrStock). A failing statement throws costing::DatabaseError.
    static bool CheckFIFO(bool post, const QString& number);
    // Posts the current receipt when it is not posted, through the posting run over its own number and date (its
    // layers, its journal and the flag in one transaction); false when refused or after a failure, both shown.
    bool UpdatePrint();

    QString rowCode() const override { return NoFaktur; }

    // --- taking an order over --------------------------------------------------------------------------------
    struct OrderLine {
        QString stockId, unit, keterangan;
        double qty = 0;    // still open: ordered less every purchase document's quantity of the product
        double price = 0;  // the order line's net unit price, XRound((Qty x Harga - JlhDisc) / Qty, 2)
        QDate expDate;     // null: none
    };
    struct OrderCharge {
        QString accId, description, unit;
        double qty = 0, harga = 0, amount = 0;  // amount: Harga x open quantity, half to even
    };
    // The order's open lines (in the order's line order) and open charges; false when a query failed (the
    // error in the shared error state).
    static bool OrderOutstanding(const QString& orderNo, QList<OrderLine>* lines, QList<OrderCharge>* charges);
    // What the order still has open of the product once the other purchase documents (every document but
    // `receiptNo`) are counted; they count once per product, however many order lines name it. *ok false when
    // the query failed or the order has no line of the product.
    static double RemainingOrderQty(const QString& receiptNo, const QString& orderNo, const QString& stockId, bool* ok);

    // --- save ------------------------------------------------------------------------------------------------
    struct Line {
        QString stockId, unit, wareHouseId, batchNo, keterangan;
        double qty = 0, harga2 = 0, harga = 0, jlhDisc = 0;
        std::array<double, 4> pct{0, 0, 0, 0};
        QDate expDate;  // null: none
    };
    struct Charge {
        QString accId, description, unit;
        double qty = 0, harga = 0, amount = 0;
    };
    struct Draft {
        QString number;            // a changed receipt's number, or the number typed for a new one
        bool numberTyped = false;  // new receipt: save under `number`; otherwise a number is drawn
        // Not empty when `number` is a preview F5 drew with GenAuto for this prefix: kept while free, drawn
        // again under the numbering lock when another workstation took it (SaveWithPreviewNumber).
        QString previewPrefix;
        QString orderNo, previousOrderNo;  // previous: the order the stored receipt had when loaded
        QDate date, dueDate;
        QString vendorId, currencyId, sendTo, keterangan;
        int terms = 0;
        double rate = 1, jumlah = 0, pctPPN = 0, ppn = 0, pctDisc = 0, jlhDisc = 0;
        QList<Line> lines;    // lines of quantity 0 or less are not stored
        QList<Charge> charges;
        QString refusal;      // set when the quantity check inside the save refused a product
    };
    // Saves the receipt in one transaction: its lines and charges deleted, the header inserted (Posted 0,
    // IsAPModul '0', the link accounts of the moment) or updated while unposted, lines and charges inserted,
    // the open quantity of each product checked again with the order row locked, and the state of the order
    // (and of the previous order when it changed) recomputed. Stale when the receipt was posted since it was
    // loaded; Failed with draft.refusal set when the order no longer has the quantity.
    static DocumentSave::Result SaveReceipt(Draft& draft, bool isNew);

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : index == 3 ? 2 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return QStringLiteral("B"); }

private:
    Sql headerSelect(bool withInvoice) const;
    void clearHeader();

    ui::ColumnLayout m_lines, m_charges;
};

// The arithmetic of a receipt line and of the receipt's totals.
namespace beli {

struct LineValues {
    double disc = 0;      // "Disc": gross less net when the four discounts add up to more than 0, else 0
    double amount = 0;    // "Jumlah": gross less "Disc"
    double netPrice = 0;  // "Harga Net": XRound(net / quantity, 2)
    bool hasNetPrice = false;  // false for quantity 0: the cell keeps what it showed
};
// Four cascaded percents, each discount rounded to 2 decimals of what the earlier ones left.
LineValues lineValues(double qty, double price, const std::array<double, 4>& pct);

struct TotalValues {
    double jumlah = 0, pctDisc = 0, jlhPPN = 0, total = 0;
};
// The header discount amount governs: its percent follows from the amount (kept while the amount is 0).
TotalValues totalValues(double lines, double charges, double jlhDisc, double currentPct, double pctPPN);

// Harga x quantity to 2 decimals, a half to the even neighbour (order charges taken over).
inline double roundHalfEven2(double value) { return textformat::DecimalRound::halfEven(value, 2); }

}  // namespace beli
