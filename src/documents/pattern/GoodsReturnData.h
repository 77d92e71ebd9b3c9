#pragma once

#include "costing/CostReplayRegistry.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentSave.h"

#include <QDate>

class clsReport;

#include <initializer_list>

// The goods return of either side (the purchase return clsReturBeli, the sales return clsReturJual): rows of kind
// 'R' under the module flag '0' in the goods table of the side, with their lines, for the login company and
// location. What the two share lives here: the filters and header properties, the list (the period's returns of
// one or all partners, newest number first, with the total with VAT, unrounded, and the partner's name), the
// pick list of the lines a return may take (lines of posted source documents of one partner and currency, dated
// at most 700 days before the server's clock, whose quantity exceeds what every return, posted or not, has taken
// of that product from that source), the header read and the not-found state, the save's frame and the posting
// run's selection. Each side declares its `Side` and keeps its own rules: its lines, its cost layers, its posting.
//
// Record sets (DataSource index): 0 the list, any other index the lines (slot 1).
class GoodsReturnData : public DocumentData {
public:
    struct Side {
        const char* table;           // the goods table ("Inv_Pembelian")
        const char* lineTable;       // its lines ("Inv_Pembelian_Detail")
        const char* moduleFlag;      // "IsAPModul": '0' marks the returns
        const char* partnerColumn;   // "Vendor_Id"
        const char* partnerTable;    // the partner register ("Inv_Supplier")
        const char* partnerCaption;  // the list's partner column ("Vendor") and its field ("Vendor_Name")
        const char* partnerName;
        const char* listColumns;   // further columns of the list and the find, after the partner's name ("" or ", ...")
        const char* sourceKind;    // the kind of the source documents a return takes lines of ("B")
        const char* sourceColumn;  // the line column naming the source document ("BatchFaktur")
        const char* prefix;        // the number series ("RB")
        const char* validationView;  // the validations whose documents stay posted ("v_Validasi_Hutang")
        // The link accounts a new return takes: column and link key, four of them.
        const char* accounts[4][2];
        const char* priceModule;  // the module whose right 5 shows the lines' prices and amounts ("INV_AP")
        const char* caption;      // how the operator is told a return of the side ("Retur Pembelian")
        const char* partTable;    // the part rows its posting issues from or returns to ("" none)
    };

    // List filter
    QDate Periode1, Periode2;
    QString ID;
    int Bulan = 0, Tahun = 0;
    // Report filters (kept for the report menu; nothing here reads them)
    QString R_Tipe, R_Supplier, R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;
    // Posting range: both bounds included; numbers compared as text
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // Header of the current return (GetData, FindData)
    bool Posted = false;
    QString ORDERNO, NoFaktur, SENDTO1, SENDTO2, SENDTO3, Uraian, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId, Tipe;
    QDate Tanggal, DueDate;
    int Terms = 0;
    // PPN is the VAT percent (PCTPPN), JlhPPN the VAT amount, DISC the discount percent (PCTDISC), Kurs the rate.
    double JUMLAH = 0, Insurance = 0, Freight = 0, DISC = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;
    // Line values; kept for callers, nothing reads them here
    int D_Nourut = 0;
    QString D_StockId, D_StockName, D_Gudang, D_Keterangan;
    double D_Qty = 0, D_Harga = 0, D_JUMLAH = 0, D_Disc = 0;

    // The line layout of the mode of the last OpenDataDtl.
    ui::ColumnLayout ListFields() const { return m_lines; }
    bool pickMode() const { return m_pick; }
    void GetDataDtl() {}

    QString rowCode() const override { return NoFaktur; }
    // What a print of the return went to paper from (documents::printedState): its header, lines and part rows.
    documents::PrintedRows printedRows() const;

    // Writes a return line's cost (HPP) on the line `seqNo` of `lineTable` (Seq_No is unique over each line
    // table): into the running posting's layer cache when one is active, else straight to the table. A failure
    // throws costing::DatabaseError.
    static void writeLineCost(const QString& lineTable, qint64 seqNo, double cost);
    // Registers a side's return services: its cost-replay member under `letter` (one return, and the month form)
    // and the print rows of template `printName` (the report's rows of one return, opened by `open`).
    static void registerServices(const QString& letter, const CostReplayRegistry::Member& cost, const CostReplayRegistry::MonthForm& month,
                                 const QString& printName, void (clsReport::*open)());

protected:
    explicit GoodsReturnData(const Side& side);

    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    Sql selectSql() const override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return QStringLiteral("R"); }

    // The returns with their total, the partner's name (NULL without a partner row) and the side's list columns,
    // "where" the login scope, the kind and the flag.
    Sql headerSelect() const;
    // The list's columns: number, date, partner, currency, rate, amount, posted, remark, the approver when
    // `approver`, operator, last change.
    void setListLayout(bool approver);
    // Pick mode: the lines a return of `partner` in `currency` may take, each with `columns` (after "0 as Cek,").
    void openPickLines(const char* columns, const QString& partner, const QString& currency);
    // The kind of the lines' price and amount columns: shown ("") to an operator with right 5 of the side's price
    // module, hidden ("2") otherwise; asked at every build of the layout.
    const char* priceKind() const;
    // The line grid's first column: the tick in pick mode, the row number otherwise.
    LineColumn pickColumn() const;
    // The line grid's product columns both sides show, from the product's code to the price (`price` the price's
    // kind: "" shown, "2" hidden).
    static ui::ColumnLayout productColumns(const char* price);
    // Reads the header columns both sides carry; each on its own, a NULL leaves its property.
    void readCommon(const db::Recordset& rs);
    // Loads return `number` into the properties (true when it exists); the list record set is closed after. Not
    // found: the shared texts and `sideTexts` emptied, Terms, PPN, DISC and JlhDisc 0, the dates today, Kurs 1.
    bool findReturn(const QVariant& number, std::initializer_list<QString*> sideTexts);

    // The save of a return of this side: the lines deleted, the header inserted or updated, the lines inserted;
    // `common` is what an insert and an update write besides the shared columns, `insertOnly` what only an insert
    // writes besides Order_No, Posted, the flag and the link accounts.
    static DocumentSave saver(const Side& side);
    static DocumentSave::Row headerRow(const Side& side, const QDate& date, const QString& partner, const QString& currency,
                                       double rate, double amount, double pctPPN, const QString& keterangan,
                                       const DocumentSave::Row& more);
    static DocumentSave::Row insertRow(const Side& side, const DocumentSave::Row& common, const DocumentSave::Row& more);
    // Saves with `save` under the draft's number: a new return's number is drawn (or its preview of `previewPrefix`
    // kept); on success `number` holds the number saved.
    static DocumentSave::Result saveUnder(DocumentSave& save, QString& number, const QString& previewPrefix, bool isNew);

    // The posting run's selection over the posting range: the unposted returns (post, with `postCondition`), or the
    // posted ones no validation names (unpost, with `unpostCondition`), by number; and its parameters.
    QString postSelection(bool xPost, const char* postCondition, const char* unpostCondition) const;
    QVariantList postParams(bool xPost) const;
    // The flag update over exactly the processed returns, up to its "... NoFaktur in", and its leading parameters.
    QString flagUpdate() const;
    QVariantList flagParams(bool xPost) const;

    ui::ColumnLayout m_lines;
    bool m_pick = false;

private:
    Side m_side;
};
