#pragma once

#include "masters/pattern/MasterData.h"

#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class WriteTransaction;

// The data class of a document: the header list of MasterData (record set 0, bound to the list grid, with its
// navigation, Refresh and field readers) and further record sets in numbered slots (lines, charges, proposals
// of other documents). A concrete class maps the index a window passes to DataSource onto its slots
// (slotOf), declares its line layouts next to its list layout, and gives each look-up a record set of its own
// so that a list bound to the header set keeps its rows.
//
// The header set is opened in a mode: the list (OpenData) or a look-up (OpenDataLookUp, "LookUp" unless the
// class declares modes of its own). The class declares its modes with their sorts (declareModes) and builds
// the mode's query in selectSql, reading headerMode(); a mode it did not declare opens an empty set with the
// list's columns. The slots of one document (lines, charges) open from a declared query by number
// (SlotQuery); a document found by number is read through GetData without disturbing the list (findHeader).
class DocumentData : public MasterData {
public:
    // One column of a line layout: as Column, and the kind of the line grid ("1" picker button, "2" hidden,
    // "3" tick box, "" plain).
    struct LineColumn {
        const char* caption;
        const char* field;
        int width;
        int align;
        const char* format;
        const char* kind;
    };

    // One mode of the header set and the sort the opened set takes ("" the query's own order).
    struct HeaderMode {
        QString mode;
        QString sort;
    };
    // The rows of one document in a slot: `select` is the statement up to its where, with the slot's table
    // aliased "a"; the rows are those of the login company and location whose `numberField` holds the
    // number, of the document's kind when `byKind` (a table several kinds share, documentKind()), in `order`.
    struct SlotQuery {
        int slot;
        const char* select;
        const char* numberField;
        bool byKind;
        const char* order;
    };

    // `slotCount` further record sets besides the header list (slot 0).
    explicit DocumentData(int slotCount, LayoutTime when = LayoutTime::AtCreation);
    ~DocumentData() override;

    db::Recordset* DataSource(int index = 0) override;
    // The header list, in the list mode with its declared sort.
    void OpenData() override;
    // The header set in a look-up mode with its declared sort; a mode the class did not declare opens an
    // empty set.
    void OpenDataLookUp(const QString& mode = LookUpMode);
    // The header list and the first line slot; further slots stay as they are.
    void CloseData() override;

    static const QString ListMode;    // ""
    static const QString LookUpMode;  // "LookUp"

    // The date checks a list makes before a delete (DocumentListWindow::refuseDelete), made again under the
    // document's hold: the list compared the row it read, and another workstation may since have changed the
    // document's date, closed its month or moved the lock date. `dateSelect` reads the date the list compares
    // (its rowDate; the first column of the first row, bound to the delete's key); the close date is read from
    // the database (costing::PostingGate::recheck, dCloseDate brought up to date), under the costing lock taken
    // before the hold, so a close running elsewhere is waited for. Each check the list makes, in its order (a
    // declaration left empty, {}, checks nothing):
    struct DateChecks {
        QString dateSelect;      // empty: the list's delete compares no date
        bool closeDate;          // on or before the close date: closedText()
        bool lockDate;           // on or before the lock date without right 3 of INV_CLOSE: lockedText()
        bool any() const { return !dateSelect.isEmpty() && (closeDate || lockDate); }
    };
    // "Transaksi Periode ini Telah ditutup...!!!" and "Data telah dilock oleh supervisor...!!!"
    static QString closedText();
    static QString lockedText();

protected:
    // The modes this class opens (by default the list and "LookUp", neither sorted).
    void declareModes(std::initializer_list<HeaderMode> modes) { m_modes = modes; }
    // The mode whose query selectSql builds.
    const QString& headerMode() const { return m_mode; }
    bool isLookUp() const { return m_mode == LookUpMode; }
    // The query selectSql builds for `mode`, without opening it (a posting run's selection of the documents).
    Sql selectSqlOf(const QString& mode) const;
    // Opens the header set in `mode` (declared or not, see above); false when the query failed (captured).
    bool openHeader(const QString& mode);

    // Opens the declared rows of the document `number` into the query's slot.
    bool openSlot(const SlotQuery& q, const QString& number);
    // The Tipe of the document's rows in tables several kinds share; empty when its tables are its own.
    virtual QString documentKind() const { return QString(); }

    // Where findHeader reads: a record set of its own, the header list keeping its rows; or the header set
    // itself, left closed afterwards.
    enum class FindInto { OwnSet, HeaderSetClosed };
    // Reads the first row of `query` into the properties through GetData; false when there is none or the
    // query failed, the properties then untouched (the class clears what it must).
    bool findHeader(const Sql& query, FindInto into = FindInto::OwnSet);

    // The slot behind a DataSource index: 0 is the header list.
    virtual int slotOf(int index) const { return index; }
    db::Recordset& slot(int s);
    // Opens the query into the slot's record set (the same object, so a grid bound to it follows).
    bool openSlot(int s, const Sql& query);

    static ui::ColumnLayout makeLineLayout(std::initializer_list<LineColumn> columns);
    // A goods document's line layout: the cells every one shows first (the row number, the product's code, its
    // picker button and its name), then `more`.
    static ui::ColumnLayout productLineLayout(std::initializer_list<LineColumn> more);
    // The kind of a layout's money columns: shown ("") to an operator with right 5 of `module`, hidden ("2")
    // otherwise. Rights that cannot be read hide them too, the failure told ("Pemeriksaan hak akses gagal: ...").
    static const char* moneyKind(const QString& module);
    // A goods line's cascaded discounts: the percents "%Disc", "%Disc 2" .. "%Disc <count>" (pctDisc, pctDisc2
    // ..), the first `shown` of them of the kind `price` and the rest hidden, then the discount amount "Disc"
    // (JlhDisc, `amountWidth` wide) of the kind `price`.
    static ui::ColumnLayout discountColumns(int count, int shown, const char* price, int amountWidth = 1000);
    // The charges grid of a document with charges: No., account, description, unit, quantity, price and amount
    // (price and amount of the kind `money`, "2" hiding them from an operator without the price right), then
    // the document's own columns.
    static ui::ColumnLayout chargesLayout(const char* money, int descriptionWidth = 3500,
                                          std::initializer_list<LineColumn> more = {});
    // " <alias>PTID=? and <alias>LOID=? and <alias><numberField>=?" for the login company and location.
    static Sql documentCondition(const QString& alias, const QString& numberField, const QString& number);
    // A report's optional filter, "(?='' or <column>=?)": every row when `value` is blank, else those whose
    // column holds it. Without a column, "(?='')": a part of the report that has no such column is left out
    // whenever the filter is set.
    static Sql blankOr(const QVariant& value, const char* column = nullptr);
    // "<column>>=? and <column><=?": from `from` to `to`, both included.
    static Sql within(const char* column, const QVariant& from, const QVariant& to);
    // Reads a date field (a null or unreadable value leaves the property).
    static void readDate(const db::Recordset& rs, const char* field, QDate& prop);

    // One column of a row and the property it fills.
    struct RowField {
        const char* field;
        std::variant<QString*, int*, double*, bool*, QDate*> into;
    };
    // What a NULL column does to its property: leaves it as it is (as readText and its kin), or empties it
    // (empty text, 0, false, `emptyDate`). A column the row lacks, or no current row, always leaves it.
    enum class OnNull { Keep, Empty };
    // Reads the columns of the current row of `rs` into their properties, each on its own.
    static void readFields(const db::Recordset& rs, std::initializer_list<RowField> fields, OnNull onNull = OnNull::Keep,
                           const QDate& emptyDate = QDate());
    // The columns an invoice-like header row of the sales, purchase, receivable and payable tables carries under
    // the same names, read as readFields does into the members of the same names of the data class `d`: number,
    // send-to, remark, currency, terms, dates, rate, VAT and discount percents, discount, posted flag, order,
    // the discount and VAT accounts, what validations settled (Bayar), and the partner's side: customer with
    // name, salesman, module flag, revenue and receivable accounts; or supplier with name, module flag, cost
    // and payable accounts. The amount and whatever else a document carries, the class reads itself.
    template <class D>
    static void readNoteHeader(const db::Recordset& rs, D& d)
    {
        readFields(rs, {{"NoFaktur", &d.NoFaktur}, {"SendTo", &d.SENDTO1}, {"Keterangan", &d.Uraian},
                        {"Currency_id", &d.CurrencyId}, {"Terms", &d.Terms}, {"TglFaktur", &d.Tanggal},
                        {"DueDate", &d.DueDate}, {"Rate", &d.Kurs}, {"PCTPPN", &d.PPN}, {"PCTDISC", &d.DISC},
                        {"JlhDisc", &d.JlhDisc}, {"Posted", &d.Posted}, {"Order_No", &d.ORDERNO},
                        {"Acc_disc", &d.Acc_Disc}, {"Acc_ppn", &d.Acc_PPN}, {"Bayar", &d.Bayar}});
        if constexpr (requires { d.CUST_ID; })
            readFields(rs, {{"Cust_Id", &d.CUST_ID}, {"Cust_Name", &d.Cust_Name}, {"Sales_Id", &d.SalesId},
                            {"IsARModul", &d.IsARModul}, {"Acc_Pendapatan", &d.Acc_Pendapatan},
                            {"Acc_Piutang", &d.Acc_Piutang}});
        else
            readFields(rs, {{"Vendor_Id", &d.VENDOR_ID}, {"Vendor_Name", &d.Vendor_Name}, {"IsAPModul", &d.IsAPModul},
                            {"Acc_Biaya", &d.Acc_Biaya}, {"Acc_Hutang", &d.Acc_Hutang}});
    }
    // Empties each property (a text, a number, a flag): what a document that was not found leaves.
    template <class... T>
    static void clearAll(T&... props)
    {
        ((props = T{}), ...);
    }
    // What a document with a dated, rated header (Tanggal, DueDate, Kurs) leaves when it was not found: `props`
    // emptied, both dates `today`, the rate 1.
    template <class D, class... T>
    static void clearNotFound(D& d, const QDate& today, T&... props)
    {
        clearAll(props...);
        d.Tanggal = d.DueDate = today;
        d.Kurs = 1;
    }

    // Marks the document `number` of `table` (keyed by `numberField` in the login company and location, and of
    // the kind `kind` in Tipe when given) posted, as a real print does; a failure is shown naming `document`, and
    // the answer is false. The flag alone: only for documents whose posting writes no cost layer and no journal
    // (ordering documents); a document that moves stock or writes a journal is posted through its posting run.
    static bool markPosted(const QString& document, const QString& table, const QString& numberField, const QString& number,
                           const QString& kind = QString());

    // Deletes a document (named `document` in what the operator is told) in one transaction: the row of `hold`
    // (a select of the document's row with its Posted column, bound to `key`) is held first, as a posting holds
    // it, and nothing is deleted unless it is there unposted and `check` (when given, run under the hold) says
    // Delete; then each statement of `deletes` runs, bound to `key` unless it brings its own values, then `after`
    // (when given; false is a failure). A document gone or posted meanwhile is kept and the operator told
    // (ApprovalGuard::staleText); a Keep of `check` has told why itself. A failure rolls everything back and is
    // shown (SayAlert, "Error" when the connection says nothing); the answer is false after a refusal or a
    // failure. With `dates` declared, the costing lock is taken before the hold and the list's date checks are
    // made again under it (datesAllowDelete) before `check`.
    struct Statement {
        QString sql;
        std::optional<QVariantList> params;
    };
    enum class Verdict { Delete, Keep, Failed };
    static bool deleteUnposted(const QString& document, const QString& hold, const QVariantList& key, const QList<Statement>& deletes,
                               const std::function<Verdict()>& check = {}, const std::function<bool()>& after = {},
                               const DateChecks& dates = {});
    // The range of a posting or approval run: the login company and location, `dateField` from `from` to `to`
    // and `numberField` from `first` to `last`, every column under `alias` (with its dot, or empty), bound.
    static Sql rangeCondition(const QString& alias, const QString& dateField, const QDate& from, const QDate& to,
                              const QString& numberField, const QString& first, const QString& last);
    // The range of a posting run in a table several kinds of document share: the login company and location,
    // `dateField` from `from` to `to`, the number from `first` to `last` and the kind `kind` (a letter the
    // program gives), every column under `alias` (with its dot, or empty). The posting dialog's range.
    static Sql postingRangeCondition(const QString& alias, const QString& dateField, const QDate& from, const QDate& to,
                                     const QString& first, const QString& last, const QString& kind);
    // Deletes a document while it is as listed, in one transaction named `document`: the row of `hold` (a select
    // of the document's row while it may go, bound to `key`) held first, one gone or changed meanwhile told
    // (WriteTransaction::holdUnchanged) and kept; then `before` (when given), the statements of `deletes` in order
    // (bound to `key` unless they bring their own values) and `after` (when given). A step answering false
    // fails with the shared error state (DocumentApproval::stepFailed). With `dates` declared, the list's date
    // checks are made again under the hold (holdForDelete). A failure is shown, nothing changed. True when the
    // document is gone.
    static bool deleteHeld(const QString& document, const QString& hold, const QVariantList& key,
                           const QList<Statement>& deletes, const std::function<bool()>& before = {},
                           const std::function<bool()>& after = {}, const DateChecks& dates = {});
    // The hold of a delete that writes through its own WriteTransaction: the costing lock first when `dates`
    // are declared, the row of `hold` held (WriteTransaction::holdUnchanged: one gone or changed meanwhile
    // told), then the date checks on the document as stored (a refusal told with the list's message). False
    // when the delete is given up (rolled back with `wt`) or failed (through `wt`).
    static bool holdForDelete(WriteTransaction& wt, const QString& hold, const QVariantList& key, const DateChecks& dates);
    // The date checks alone, inside the caller's transaction with the document held (and the costing lock taken
    // before it): Delete, Keep with the list's message told, or Failed (the connection's error; sErrMsg too).
    static Verdict datesAllowDelete(const DateChecks& dates, const QVariantList& key);
    // Writes `fields` (column and value, a null text bound as '') on the document `number` of `table` (by
    // `numberField` at the login company and location, and of the kind `kind` in Tipe when given) in one
    // statement: the list's notes and marks. A failure is shown; false then.
    static bool writeFields(const QString& table, const QString& numberField, const QString& number, const QString& kind,
                            std::initializer_list<std::pair<const char*, QVariant>> fields);

private:
    std::vector<std::unique_ptr<db::Recordset>> m_slots;  // index 0 unused: the header is MasterData's
    QList<HeaderMode> m_modes{{ListMode, QString()}, {LookUpMode, QString()}};
    mutable QString m_mode;  // selectSqlOf builds another mode's query and restores it
    LayoutTime m_when;
};
