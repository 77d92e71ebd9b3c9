#pragma once

#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentSave.h"

#include <QDate>

#include <functional>
#include <memory>

// The ordering documents of both sides (the purchase request clsOrderBeliReq, the purchase order clsOrderBeli, the
// quotation clsQuotation, the sales order clsOrderJual): a header keyed by Order_No with its lines and, but for the
// request, its charges, for the login company and location. What they share lives here: the filters and the
// header and line properties every one of them carries, the list and look-up modes, the slots, the lines with the
// quantity the next documents took of each product (QtyDone) and what remains (QtySisa), the charges, the delete
// while unapproved, the printed mark and the approval of the current list row. Each document declares its
// `Tables` and keeps its own rules: its totals, its look-ups, its approval and posting.
//
// Record sets (DataSource index): 0 the header list, 3 the charges (slot 2), 4 a further list in a third slot when
// the document has one, any other index the lines (slot 1).
class OrderingData : public DocumentData {
public:
    struct Tables {
        const char* header;    // "Inv_Order_Pembelian"
        const char* lines;     // its lines
        const char* charges;   // its charges; nullptr for none
        const char* name;      // names one in what the operator is told ("Order Pembelian ")
        const char* approval;  // in the approval's messages: "transaksi <approval> ini"
        // Its kind among the drawn sources ("purchaseOrder"): not saved again or deleted while a document takes
        // its lines (drawn::pairs); nullptr: nothing draws on it there.
        const char* heldAs = nullptr;
    };
    // The documents that take the lines: their header and lines, how the two join, and the column (on alias `by`,
    // "h" the header or "d" the lines) that names the ordering document.
    struct Takers {
        const char* header;
        const char* lines;
        const char* join;
        const char* by;
        const char* key;
    };

    // List period and report filters
    QDate Periode1, Periode2;
    QString R_Right, R_OS, R_Tipe, R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;
    // Posting (approval) range
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // Header
    int Order_Finish = 0;
    bool Posted = false;
    QString NoFaktur, SENDTO1, Uraian, CurrencyId, Tipe;
    QDate Tanggal, DueDate;
    int Terms = 0;
    double JUMLAH = 0, DISC = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0;
    // Line
    QString D_StockId, D_StockName, D_Gudang, D_Keterangan;
    double D_Qty = 0, D_Harga = 0, D_JUMLAH = 0, D_Disc = 0, D_Disc2 = 0, D_Disc3 = 0, D_Disc4 = 0, D_JlhDisc = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    // The save of an ordering document of `tables` whose new numbers run in `prefix`: its lines and charges deleted
    // and inserted again, the header inserted (open and unapproved: Posted 0, Closed 0) or updated while
    // `updateGuard` holds; `common`, what both write, is followed by the operator and the time of the change. One a
    // document draws on (Tables::heldAs) is refused naming that document.
    static DocumentSave saver(const Tables& tables, const QString& prefix, DocumentSave::Row common, const QString& updateGuard);
    // The current line of the lines (slot 1) into the line properties (readLine).
    void GetDataDtl() { readLine(slot(1)); }
    // The charges of document `number` in entry order (slot 2).
    void OpenDataCharges(const QString& number);

    QString rowCode() const override { return NoFaktur; }

protected:
    // `slotCount` further record sets (2 or 3); the list newest number first, the look-up in the query's order.
    OrderingData(int slotCount, const Tables& tables);

    int slotOf(int index) const override { return index == 0 ? 0 : index == 3 ? 2 : index == 4 && m_slotCount > 2 ? 3 : 1; }
    QStringList keyFields() const override { return {QStringLiteral("Order_No")}; }

    // The lines of document `number` (slot 1) in entry order: a.* and `columns`, the product's name (`stockJoin`
    // "LEFT" or "INNER"), QtyDone from every line of `takers` naming the document for the product, whatever the
    // taking document's state, and QtySisa.
    void openLinesDone(const char* columns, const char* stockJoin, const Takers& takers, const QString& number);
    // The line of document `number` for product `stockId` (the first in entry order): c.* and `columns` from the
    // lines joined to their header, `join` after that (the product's name), read into a record set of its own.
    std::unique_ptr<db::Recordset> findLine(const char* columns, const char* join, const QString& number, const QString& stockId) const;
    // Reads the line columns every ordering document carries, each on its own (a NULL leaves its property).
    void readLineCommon(const db::Recordset& rs);
    // Reads a line row into the line properties: those every ordering document carries and the document's own.
    virtual void readLine(const db::Recordset& rs) { readLineCommon(rs); }
    // The line of document `number` for product `stockId` (findLine with `columns` and `join`) into the line
    // properties, NoFaktur and D_StockId taking the arguments: read with readLine, then `found`; none (or the
    // query failed): the line cleared (clearLine, then `notFound`) and false.
    bool findLineInto(const QVariant& number, const QVariant& stockId, const char* columns, const char* join,
                      const std::function<void()>& found = {}, const std::function<void()>& notFound = {});
    // What a line not found leaves: its texts empty, its figures 0.
    void clearLine();
    // Deletes NoFaktur with its lines, its charges and `more` tables, in one transaction, while it is unapproved
    // (unposted): one approved on another workstation since it was listed stays (DocumentData::deleteHeld).
    void deleteUnapproved(std::initializer_list<const char*> more = {}, const std::function<bool()>& before = {},
                          const std::function<bool()>& after = {});
    // Marks NoFaktur posted, as a real print does: the flag alone, which is all an ordering document's posting or
    // approval books (no cost layer, no journal).
    void markPrinted();
    // What the report filters R_OS name: "0" the documents of the period, "2" the cancelled ones of the period,
    // anything else the outstanding ones; `price` "1" for an operator with right 5 of `module` (money shown),
    // "0" otherwise (the report's money multiplied by it); `module` empty: "1".
    struct ReportMode {
        bool period = false, cancelled = false;
        QString price;
    };
    ReportMode reportMode(const QString& module = QString()) const;
    // A report's brand filter on the products aliased D: " AND D.Merek_Id=?" when `brand` is given, else nothing.
    static Sql brandFilter(const QString& brand);
    // The approval rule of the current row: the rights of `module` (0 approves, 1 withdraws) and the document's
    // words.
    DocumentApproval approvalRule(const char* module) const;

    ui::ColumnLayout m_lines, m_charges;

private:
    Tables m_tables;
    int m_slotCount;
};
