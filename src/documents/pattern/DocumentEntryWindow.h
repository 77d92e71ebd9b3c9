#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/WindowHost.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class PartnerRelation;
class clsStock;
class clsStockFIFO;
class frmStock;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace db {
class Recordset;
}
namespace ui {
class DataClass;
class DateBox;
class FormBuilder;
class LineGrid;
class NumericBox;
class TabStrip;
}  // namespace ui

// The entry window of a document: header boxes above, line grids (ui::LineGrid laid out from the data class's
// line layouts by clsSystem::SetVsGrid) on a tab strip below, totals beside them. A document window derives
// from it and declares its cell rules as a table (CellRule: which columns the operator edits, which are read
// back as numbers and recompute the line); the shared steps are here:
//   - a line is a row whose key cell is not empty; scans (totals, validation, save) pass over the others,
//     wherever they stand (keyedRows);
//   - a cell is edited only when the line above it has a key (row 1: the heading counts), and only in a
//     column its rule lets the operator edit (allowEdit);
//   - a number cell is read by its leading number and written back plain (documents::cellNumber);
//   - Delete on a line asks "Delete This Detail Transaction...?", removes it, recomputes and keeps one empty
//     line; Insert adds an empty line when the last one is filled;
//   - Enter moves the cursor as the window declares it per column (EnterMove), in one table for a key
//     pressed while no cell is edited and one for a key pressed inside a cell's editor;
//   - the save goes through DocumentSave in one transaction; a failure is told in the system's words (the
//     database's text going to the program's log under the reference shown, reportSave) and gives a new
//     document a fresh number; a stale edit (the guard of the header update) is reported with the
//     window's own message and nothing is written.
// The steps of showing and closing are here too, from what the window declares once (Declaration):
//   - the opening loads the document (loadDocument) before the window shows, captions it "Add <title>" or
//     "Edit <title>" and puts the focus in the declared box: a load during which a read failed keeps the window
//     closed, the failure told once ("<title>: data tidak dapat dibaca dari database, jendela tidak dibuka"),
//     so no empty window stands behind the message; once shown, the grids widen for their columns;
//   - Save of a loaded document is enabled from its state, right 1 of the declared module and, where the
//     document counts against the lock date, right 3 of INV_CLOSE before it (enableSave);
//   - every picker the window opens is kept in one registry (keepPicker), and unloading closes those still
//     open and releases the record sets behind the grids' lists (columnList);
//   - the partner block (code box with its picker, name, address, city, state, country) is built and filled
//     for a declared partner kind (addPartnerBlock, findPartner, openPartnerPicker);
//   - the header boxes stand as one table declares them (HeaderBox: kind, name, label, length, flags), and
//     each line grid is set up from one declaration (GridSetup: its kind of grid, whether the operator types
//     into it, its columns' lists), shown from the data class's set with showGrid.
class DocumentEntryWindow : public ui::EntryWindow {
    Q_OBJECT
public:
    // Whether the list a box is filled from (`rows`, as its read left it) was read. One that was not is told once,
    // as "Membaca daftar <what> gagal: data tidak dapat dibaca ..." with its log reference, and the shared error
    // state is cleared: a box never shows a failed read as an empty list in silence.
    static bool listRead(const db::Recordset* rows, const QString& what);
    explicit DocumentEntryWindow(QWidget* parent = nullptr);
    ~DocumentEntryWindow() override;

    // What a document window declares once (in its constructor; a window serving several kinds of document
    // declares again in onLoad, before the first activation).
    struct Declaration {
        QString title;                // the caption after "Add " / "Edit "
        QString module;               // the rights module: Save needs its right 1
        // Where the clerk starts on a new document, as the window opens and after each new one saved: the first box
        // the clerk types (the partner's code where the number is offered; never a box the window fills itself, as
        // a read-only number or the date of today).
        QWidget* focusNew = nullptr;
        QWidget* focusEdit = nullptr; // ... and on a loaded one (none: where the focus falls)
    };
    const Declaration& declaration() const { return m_declaration; }

    enum class PartnerKind { Supplier, Customer };

    // One box of the header as the window declares it. The boxes stand in the order declared, which is also
    // the order Tab moves in; the member pointed at receives the control, whose kind its type gives. Flags:
    enum BoxFlag {
        Upper = 1,        // text typed in capitals
        ReadOnly = 2,
        Disabled = 4,
        Hidden = 8,       // hidden, with its label
        Unlaid = 16,      // not laid out: a control that holds a value the window shows nowhere
        InRow = 32,       // in an unlabelled row with the InRow boxes declared right after it
        NoNegative = 64,  // a number box that refuses a negative value
        Keys = 128,       // its key events come to the window's eventFilter
        Editable = 256,   // a combo box the operator may type into
        Narrow = 512,     // a check or option box as wide as its caption, so a click lands on the caption
    };
    struct HeaderBox {
        std::variant<QLineEdit**, QPlainTextEdit**, ui::DateBox**, ui::NumericBox**, QComboBox**, QCheckBox**,
                     QRadioButton**, QPushButton**>
            box;
        const char* name;
        const char* label = "";         // check boxes, option boxes and buttons: their caption
        int length = 0;                 // text and memo boxes: the most characters (0: no limit)
        int flags = 0;
        const char* format = nullptr;   // number boxes: the display format (none: "#,##0.00")
        const char* rowLabel = nullptr; // the first box of an InRow row: its label's name (none: "lbl" + name)
    };

    // A column of a line grid choosing from a list: the units (an empty list until a product names its
    // unit), the warehouses of the login company and location, or the rows of a query with the fields shown
    // ("Code|Name").
    struct ColumnChoice {
        enum Kind { Units, Warehouses, Query };
        Kind kind;
        int col;
        const char* sql = nullptr;
        const char* fields = nullptr;
        bool blankNotAllowed = true;
    };
    // A line grid's set-up, declared once: the data class's record set it shows (its DataSource index: 1 the
    // lines, 3 the charges, 4 a look-up), whether the operator types lines into it (an entry line below the
    // last), its columns' lists (set after the layout, which clears every column's list), and whether a grid
    // without entry line still takes edits (a look-up whose lines are ticked).
    // The product cells of a line grid: the code (the line's key), the name, the unit and the price that a
    // line losing its product is set to 0 in (-1: the grid has none of that column).
    struct ProductColumns {
        int code = -1, name = -1, unit = -1, price = -1;
    };

    struct GridSetup {
        int source = 1;
        bool input = true;
        QList<ColumnChoice> lists{};
        bool editable = false;
        ProductColumns product{};  // a grid of product lines names its product cells
        int tickCol = -1;        // a look-up whose lines are ticked in this column: its other cells are not edited
    };

    // The pickers this window opened and that are still open (tests read it).
    QList<QWidget*> openPickers() const;
    // The product picker of the lines, once a line has asked for it.
    frmStock* stockPicker() const;

    struct CellRule {
        int col;
        bool editable;
        bool number;  // read back as a number and the line recomputed
    };

    // What Enter does in a line grid, by the column it is pressed in (anyColumn: every column the table does
    // not name). A column without a move keeps the cursor where it is; a move past the last column does
    // nothing. Enter in a grid with moves never reaches the window (and so never its default button).
    struct EnterMove {
        int col;
        int step = 0;            // columns to the right
        bool toNewLine = false;  // to the key column of the last line, after adding an empty line when the
                                 // last one holds a key
    };
    static constexpr int anyColumn = -1;

    // The charges grid of a document (the columns of DocumentData::chargesLayout), declared once: its cell
    // rules, the cells a new charge starts with when its account is first edited (its No. is its row), whether
    // a chosen account writes its name into the description, a further refusal of an edit (a charge taken
    // over from an order), and what runs once a quantity or price typed gave the amount (rounded to cents).
    struct Charges {
        enum Col { No, Account, Description, Unit, Qty, Price, Amount };
        QList<CellRule> rules{};
        QList<std::pair<int, const char*>> start;
        bool nameFromAccount = true;
        std::function<bool(int col)> refuses;
        std::function<void()> changed;
    };

    static QList<int> keyedRows(const ui::LineGrid* grid, int keyCol = 1);
    static bool hasKey(const ui::LineGrid* grid, int row, int keyCol = 1);

    // Whether a box or a line differs from the document as it was loaded or last saved: Cancel, Escape and the
    // close box then ask first (ui::EntryWindow).
    bool hasUnsavedChanges() const override;
    // The line beside the buttons telling the last save ("lblSaved"); empty before the first save.
    QString savedNote() const;

protected:
    void declare(const Declaration& declaration) { m_declaration = declaration; }

    // Save: `button` runs `save` under the work a failure of it names, "Simpan <title> <number>" (the number
    // box "txtEntri0"), whatever step of the save met it (a check's read, a statement of the save).
    void connectSave(QAbstractButton* button, std::function<void()> save);
    QString saveWork() const;

    // A save succeeded: the window saved, and what it shows once the save's step is done (the next new document,
    // or the saved one) counts as unchanged. The window says what it saved beside its buttons ("<title> <number>
    // tersimpan", the number the save gave: numberSaved's, else the number box "txtEntri0"), so that the next
    // new document's number is never taken for the one saved.
    void setSaved(bool saved = true);
    // What the window shows now counts as unchanged.
    void markUnchanged();
    // What these boxes (or line grids) show now counts as unchanged; every other box and line keeps its mark (a
    // save that stores only some boxes, as the tax serial alone).
    void markUnchanged(const QList<const QWidget*>& boxes);

    // Shows the window for a new or the data class's current document, modeless beside its list. A window
    // already showing a document keeps it and only comes to the front (true): a pick then cannot land on
    // another document.
    bool keepShownDocument();
    void showEntry(bool isNew);

    // The window's load of its boxes and grids: a new document cleared, or the data class's current one.
    virtual void loadDocument(bool existing) { Q_UNUSED(existing); }
    // The opening, before the window shows: loadDocument, the caption, the declared focus.
    void onFirstActivate() override;
    // A read the shown document needs failed (its tax record, its tax rate): no window shows a document only in
    // part. While the window opens, the opening keeps it closed and tells the failure once, naming the window
    // ("<title>: data tidak dapat dibaca dari database, jendela tidak dibuka" with the log's reference); a window
    // already showing tells it now, naming the work under way.
    void tellUnread() const;
    // Unload: every registered picker still open is closed, the grids' list record sets released. A window
    // that releases more overrides it and calls this one first.
    void onUnload() override;

    // Registers a picker the window opened (a shared instance or one of its own); returns it.
    template <class W>
    W* keepPicker(W* picker)
    {
        registerPicker(picker);
        return picker;
    }
    void closePickers();

    // The order picker of a window's order box, on the boxes `m_orderBoxes` names (set once by a family of
    // windows): its button opens the window's own order list (`Picker` over `order`, whose `partner` member is
    // set to the partner typed) on the box's number; a pick writes the order's number into the box, moves to
    // the lines and `picked` fills the document from the order. A `picked` that answers false could not take
    // the order (and told why): the box gets back the number it held.
    struct OrderBoxes {
        QPushButton* button = nullptr;
        QLineEdit* partner = nullptr;  // the partner's code
        QLineEdit* order = nullptr;
        QWidget* lines = nullptr;  // the focus after a pick
        // The window brought to the front before the pick is taken: the invoices do so after every picker (the
        // partner's too), as they were written; a returns note leaves it to the picker, which gives the focus
        // back as it closes.
        bool toFront = false;
        // Where set, the refusal of the button while no partner is typed (the focus to the partner's code);
        // otherwise the list opens on every order.
        QString needsPartner{};
    };
    OrderBoxes m_orderBoxes;
    template <class Picker, class Order, class PartnerMember, class Take>
    void declareOrderPicker(ui::WindowPtr<Picker>& picker, std::unique_ptr<Order>& order, PartnerMember partner, Take take)
    {
        std::function<bool()> picked;
        if constexpr (std::is_same_v<std::invoke_result_t<Take>, bool>)
            picked = take;
        else
            picked = [take] {
                take();
                return true;
            };
        onOrderButton([this, &picker, &order, partner, picked](const QString& partnerCode, const QString& number) {
            (*order).*partner = partnerCode;
            if (!picker) {
                picker.reset(keepPicker(new Picker()));
                connect(picker.get(), &Picker::MeClose, this, [this, &order, picked](bool ok) {
                    if (ok)
                        orderPicked(order->NoFaktur, picked);
                });
            }
            picker->ShowLookUp(order.get(), number);
        });
    }
    // The order button clicked: `open` with the partner's code and the order box's number as they stand.
    void onOrderButton(std::function<void(const QString& partner, const QString& number)> open);
    // An order picked: the number into the order box, the focus to the lines, then `picked`; the number the box
    // held comes back when `picked` answers false.
    void orderPicked(const QString& number, const std::function<bool()>& picked);

    // Save (the button "cmdSave") for a loaded document: the state allows a change and the operator holds
    // right 1 of the declared module; with `lockDated` valid, a document dated before the lock date only with
    // right 3 of INV_CLOSE (a lock date that cannot be read is shown and counts as a lock). Documents whose
    // save refuses the lock date itself too (a GL date "on or before" it) say so with `lockDayLocked`, so that
    // Save is never offered for what the save's check then refuses.
    void enableSave(bool stateAllows, const QDate& lockDated = QDate(), bool lockDayLocked = false);
    // The document date against the close date and the lock date (right 3 of INV_CLOSE works on and before
    // the lock date): false, with the refusal shown and the focus on the date, when the period is shut.
    bool periodOpen(QDateEdit* dateBox);
    // A refusal of the validation: the message, then the focus on `focus` (its page of a tab strip brought to
    // the front), so that the box a refusal names, or the box whose key it names, is where the operator goes on
    // typing; true (do not save).
    static bool refuse(const QString& text, QWidget* focus);

    // The list of a grid column (a combo list) from `sql`; its record set is kept until the window unloads.
    // Returns the record set when it opened (nullptr otherwise, the error left standing).
    db::Recordset* setColumnList(ui::LineGrid* grid, int col, const QString& sql, const QVariantList& params,
                                 const QString& fields, bool blankNotAllowed = true);
    db::Recordset* columnList(const ui::LineGrid* grid, int col) const;
    // The usual lists: the unit `unit` (an empty list for ""), the warehouses of the login company and location.
    db::Recordset* setUnitList(ui::LineGrid* grid, int col, const QString& unit, bool blankNotAllowed = true);
    db::Recordset* setWarehouseList(ui::LineGrid* grid, int col, bool blankNotAllowed = true);
    // The text of `field` on the row of the column list whose `keyField` is `key`; none when no row has it.
    std::optional<QString> listText(const ui::LineGrid* grid, int col, const QString& keyField, const QString& key, const QString& field) const;

    // A charge's account chosen: its name from the column's list ("Acc_Code", "Acc_Nama") into the
    // description, a spare line below the last.
    void chargeAccountChosen(ui::LineGrid* grid, int row, int accCol, int descCol);
    // A charge's quantity or price typed: both read as numbers, the amount their product rounded to cents.
    static void chargeAmount(ui::LineGrid* grid, int row, int qtyCol, int priceCol, int amountCol);
    // The sum of a number column over the keyed rows.
    static double keyedSum(const ui::LineGrid* grid, int col, int keyCol = 1);

    // A tab page holding one line grid, whose keys come to this window's eventFilter.
    ui::LineGrid* addGridPage(ui::TabStrip* tabs, const QString& name, const QString& caption, const QString& gridName);
    // The currencies, after a blank entry.
    static void fillCurrencies(QComboBox* box);
    // The salesmen of the login company and location, by code: their names in `names` and their codes in the
    // same order in the hidden `ids`, each list ending in a blank entry; none chosen.
    static void fillSalesmen(QComboBox* names, QComboBox* ids);
    // The salesman of `code` chosen in both boxes; they stay as they were when no salesman has it.
    static void selectSalesman(QComboBox* names, QComboBox* ids, const QString& code);
    // The code of the salesman the names box shows; '' for none.
    static QString salesmanCode(const QComboBox* names, const QComboBox* ids);
    // Shows or hides boxes together with their labels.
    void showWithLabels(bool visible, std::initializer_list<QWidget*> boxes);

    // Declares `grid` the charges grid (see Charges).
    void declareCharges(ui::LineGrid* grid, const Charges& charges);

    // The header boxes of `boxes`, in order, through `f`.
    void addHeaderBoxes(ui::FormBuilder& f, std::initializer_list<HeaderBox> boxes);

    // Declares the set-up of `grid`; showGrid follows it.
    void declareGrid(ui::LineGrid* grid, const GridSetup& setup);
    const GridSetup* gridSetup(const ui::LineGrid* grid) const;
    // The data class's set just opened for `grid`, shown as `layout` lays it out, then the columns' lists
    // opened (a list that does not open leaves its error standing). When the set did not open, the error is
    // shown, the grid stays as it was and the answer is false.
    bool showGrid(ui::DataClass* data, ui::LineGrid* grid, const ui::ColumnLayout& layout);

    // The product picker of the lines, the window's own (the menus' product list is another): opened on
    // `code` into `stock` for the products of `use` ("B" bought; "S" sold, priced for the customer and the
    // salesman); its answer comes to productPicked.
    void openStockPicker(clsStock* stock, const QString& code, const QString& use, const QString& customer = QString(),
                         const QString& salesman = QString());
    virtual void productPicked(bool picked) { Q_UNUSED(picked); }
    // The window's product picker opened for line `row` (through openStockPicker, with its own use and partner).
    virtual void openProductPicker(int row) { Q_UNUSED(row); }

    // A stock layer (batch) the batch picker gave for a line.
    struct PickedBatch {
        QString batchNo, batchFaktur, gudang;
        double qty = 0;    // the most the line may take from the layer
        double harga = 0;  // the layer's unit cost
        QDate expDate;     // null for a layer without expiry date
    };
    // The batch picker (the one FIFO layer list) opened on the layers of `stockId` held at `date`, for line
    // `row`: a layer picked comes to `picked` with that row; nothing picked leaves the line as it was. A picker
    // opened again answers only the last opening.
    void pickBatch(int row, const QString& stockId, const QDate& date, std::function<void(int row, const PickedBatch&)> picked);
    // An expiry date as a line shows it: "yyyy-MM-dd", empty for none (dates before 1991 stand for none).
    static QString expiryText(const QDate& date);

    // The product steps of a grid that declared its ProductColumns. A code typed into line `row`: written
    // back in capitals and looked up in `stock`; known, the line takes its name and unit and the answer is
    // true (the window fills the rest); unknown, the name is emptied, the window's product picker opened on the
    // code, and the answer is false. A code that could not be read: the failure told, the name emptied, the
    // code kept, no picker opened, and the answer is false.
    bool productCodeTyped(ui::LineGrid* grid, int row, clsStock* stock);
    // The product the picker gave into line `row`: code, name, unit.
    void productIntoLine(ui::LineGrid* grid, int row, const clsStock* stock) const;
    // The picker closed without a pick on line `row`: a line whose code is a product keeps it (true);
    // otherwise code, name and unit are emptied and the price is 0 (false). A product that could not be read
    // is told, and the line kept as it is (true).
    bool keepProductOrClear(ui::LineGrid* grid, int row) const;

    // A line the cursor leaves while its key cell is empty, left from any cell but that key cell, is wiped by
    // `wipe` (what was typed into a line without product goes). `withinLine`: a move to another cell of the
    // same line counts as leaving it; otherwise only a move to another line does.
    void wipeLinesLeftEmpty(ui::LineGrid* grid, int keyCol, bool withinLine, std::function<void(int row)> wipe);
    // The cell the cursor counts as coming from for that rule: none (row 0) after the grid was filled anew,
    // or the line the window moved it to.
    void setLineLeft(ui::LineGrid* grid, int row = 0, int col = -1);
    // An empty line inserted below `row` (the lines under it move down one).
    static void insertLineBelow(ui::LineGrid* grid, int row);
    // The row a line taken from another document goes to: an emptied last row, else a new row below the
    // others; its number cell (column 0) numbered.
    static int rowForTakenLine(ui::LineGrid* grid, int keyCol);

    // The page of a document that takes its lines from other documents (a return from receipts or sales): it
    // needs the partner's code in `partnerCode` and a currency; without them the window goes back to the first
    // page and says what is missing (`partnerMissing`, or that the currency is). True when the page may load.
    static bool takePageAllowed(ui::TabStrip* tabs, const QLineEdit* partnerCode, const QComboBox* currency,
                                const QString& partnerMissing);

    // The number of a new document. Offered when it opens (the next of `prefix`): a save that still holds it
    // draws afresh, so two workstations offered the same number both save. Completed by F5 or the window's
    // button from the prefix typed in the box: a preview, kept at the save while free and replaced when another
    // workstation took it meanwhile. Typed: saved as typed.
    void offerNumber(QLineEdit* box, const QString& table, const QString& field, const QString& prefix);
    // The same over a number several tables share (the document's own and an older kind's).
    void offerNumber(QLineEdit* box, const QList<clsSystem::NumberTable>& tables, const QString& prefix);
    void completeNumber(QLineEdit* box, const QString& table, const QString& field);
    struct NumberAtSave {
        QString number;         // empty: the save draws one
        QString previewPrefix;  // set for a completed number: the prefix to draw again from when it was taken
    };
    NumberAtSave numberAtSave(const QString& typed) const;
    const QString& completedNumber() const { return m_completed; }
    const QString& completedPrefix() const { return m_completedPrefix; }
    // After a saved new document whose number was asked as `asked`: tells when the completed number was taken
    // and `saved` given instead ("Nomor X telah dipakai di komputer lain, <what> disimpan dengan nomor
    // Y...!!!"); the completion is forgotten.
    void numberSaved(const NumberAtSave& asked, const QString& saved, const QString& what);

    // The partner rows for `kind`: the code box "txtEntri1" with its picker "cmdVendor", then the name,
    // address, city, state and country boxes ("txtEntri2".."txtEntri6") read-only, or disabled with
    // `disabled`. `boxes` receives them at 1..6; the picker button is returned.
    QPushButton* addPartnerBlock(ui::FormBuilder& f, PartnerKind kind, QLineEdit** boxes, bool disabled = false);
    PartnerRelation* partner();
    template <class T>
    T* partnerAs()
    {
        return static_cast<T*>(partner());
    }
    // Finds the partner of `code` into the data class: found, the boxes show it (the code as the master holds
    // it when `showCode`); not found, name to country are emptied.
    bool findPartner(const QString& code, bool showCode = true);
    // The partner the data class holds into the boxes.
    void showPartner(bool showCode = true);
    void clearPartner();
    // The partner's picker on the code box's text; `picked` gets its answer once.
    void openPartnerPicker(std::function<void(bool)> picked);

    // Whether a cell may be edited: the line above holds a key, and the column's rule allows it.
    static bool allowEdit(const ui::LineGrid* grid, const QList<CellRule>& rules, int row, int col, int keyCol = 1);
    static const CellRule* ruleOf(const QList<CellRule>& rules, int col);
    // Rewrites a number cell as the number it reads.
    static double normaliseNumber(ui::LineGrid* grid, int row, int col);
    // Delete on a keyed line: the question, the removal, recompute; one empty line stays.
    bool deleteLine(ui::LineGrid* grid, int keyCol = 1);
    // Insert: an empty line when the last row holds a key.
    static bool insertLine(ui::LineGrid* grid, int keyCol = 1);

    // Declares the Enter moves of `grid`: `idle` while no cell is edited, `editing` inside a cell's editor.
    // In an editor the edit is finished first (validateEdit, the cell stored, afterEdit) and the cursor moves
    // after; a refused value keeps the editor open and the cursor where it is. The cursor lands on a cell
    // without opening its editor: typing there starts the edit. A window that filters the grid's key events
    // itself passes the ones it does not take on to DocumentEntryWindow::eventFilter.
    void setEnterMoves(ui::LineGrid* grid, const QList<EnterMove>& idle, const QList<EnterMove>& editing, int keyCol = 1);
    // `box` left (its focus lost) runs `step`: a partner's code looked up, an amount's VAT recomputed. A window
    // that filters the box's events itself passes them on to DocumentEntryWindow::eventFilter.
    void whenLeft(QWidget* box, std::function<void()> step);
    // The same for a partner's code box: the step runs only when the clerk typed into the box (a code typed,
    // pasted or typed again) since it last ran or the document was last filled or saved (markUnchanged). A
    // window opened on that box and left with it untouched, or a code passed through with Tab, reads nothing and
    // changes nothing (no salesman or contact chosen anew, no question on closing a window nobody typed into).
    void whenTypedLeft(QLineEdit* box, std::function<void()> step);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Reports the outcome of a save: Saved marks the window saved (true). Failed: the failure told (SayAlert) and
    // the error cleared: a message of the program as it is; a failure of the database in the system's words naming
    // the document of "txtEntri0" (clash::operatorText: a clash, a lost connection, any other with its log
    // reference); a step that failed leaving no text, as this attempt's last failure of the database when there was
    // one since Save was pressed, else as "Proses Dokumen <number> gagal: tidak ada yang disimpan...!!!". A
    // failure of an earlier attempt or of other work is never told again here. Stale: `staleMessage`.
    bool reportSave(DocumentSave::Result result, const QString& staleMessage);

    // Called after a line was removed.
    virtual void linesChanged() {}

    // The outcome of a save, reported (reportSave): saved, a new document is cleared for the next one
    // (prepareNext) and a changed one closes the window; not saved, a new document is offered a fresh number as
    // offerNumber last offered one.
    void saveDone(DocumentSave::Result result, const QString& staleMessage);
    // After a new document was saved: the window cleared for the next one (loadDocument) with the focus where a new
    // document starts (the declared focusNew, as the window opened). A read of that which failed is told as "<title> <number> tersimpan, tetapi <title> baru berikutnya
    // tidak dapat disiapkan: data tidak dapat dibaca..." with its reference (or the lost-connection words).
    void prepareNext();

    // The validation's shared checks, each true (do not save) with its refusal told and the focus in the box it
    // names. The number box empty: "No Faktur tidak boleh kosong...!!!". A new document's number that is a prefix
    // alone (no digit in it: "AP-", "SJ") is refused too, naming the key that completes it where the window has
    // one (setNumberCompletion), else asking for the whole number: a document is never saved and posted under its
    // prefix. The focus goes to the number box either way, where the key named completes the number (a key of
    // the lines there would act on a line instead).
    bool numberMissing(QLineEdit* number) const;
    // The keys that complete a typed prefix into a number in this window ("G atau F5"), named by the refusal
    // of a prefix-only number.
    void setNumberCompletion(const QString& keys) { m_numberKeys = keys; }
    // The number completed from the prefix typed into `box` (completeNumber over `table`.`field`): by F5 in the
    // box while it may be typed into, and by `button` where the window has one ("G"); the refusal of a
    // prefix-only number names those keys.
    void declareNumberCompletion(QLineEdit* box, const QString& table, const QString& field, QAbstractButton* button = nullptr);
    // The header's dates and rate, declared once: the due date follows the document date and the terms (whole
    // days), the rate follows the currency and the date (the currency's rate of that day). A box left null takes
    // no part. Nothing follows while `*loading` (the program fills the boxes). The date's change moves both; the
    // currency's choice moves the rate where `currencyMovesRate`; the terms' change moves the due date where
    // `termsMoveDue` (otherwise the window calls dueFollows when the terms are left or taken over).
    struct DateRules {
        QDateEdit* date = nullptr;
        ui::NumericBox* terms = nullptr;
        QDateEdit* due = nullptr;
        bool termsMoveDue = false;
        QComboBox* currency = nullptr;
        ui::NumericBox* rate = nullptr;
        bool currencyMovesRate = true;
        const bool* loading = nullptr;
    };
    void declareDateRules(const DateRules& rules);
    // The due date from the date and the terms, now.
    void dueFollows();
    // The currency's rate on the date, now.
    void rateFollows();
    // The number box's caption where it is not "No Faktur" ("Doc No" beside a partner's own "No Faktur"), named
    // by the refusal of a prefix-only number.
    void setNumberCaption(const QString& caption) { m_numberCaption = caption; }
    const QString& numberCompletion() const { return m_numberKeys; }
    // True for a number that is a prefix alone: not empty, and no digit in it.
    static bool prefixOnly(const QString& number);
    // The partner's code in `code` not found in the master of the declared partner kind: "Vendor tidak Di
    // temukan...!!!" or "Customer tidak Di temukan...!!!" (the failed look-up of a customer forgotten), the
    // focus on `code`.
    bool partnerMissing(QLineEdit* code) const;
    // No currency chosen: `missing`, the focus on `currency`. With `rate`: a currency other than "IDR" at a rate
    // of 1, "Kurs Mata Uang Asing harus diisi...!!!" on the rate.
    static bool currencyRefused(QComboBox* currency, const QString& missing, ui::NumericBox* rate = nullptr);
    // A rate box at 0 or below (its rate could not be read, told when it was) refused with `text`, whatever the
    // currency: no document is saved without a rate.
    static bool rateUnread(ui::NumericBox* rate, const QString& text = QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"));
    // A line's cell refused: the cell selected, the message told.
    static bool refuseCell(ui::LineGrid* grid, int row, int col, const QString& text);
    // Each charge's quantity above nought ("Qty Charges harus lebih besar dari nol...!!!", the charge's quantity
    // cell selected); the charges added to `counted`.
    static bool chargesRefused(ui::LineGrid* charges, int* counted);
    // The end of a validation: nothing counted, "Detail Transaksi tidak ada...!!!" on `lines`; otherwise the
    // totals computed again (`total`) and the question "Simpan perubahan data ini... ?" asked.
    static bool nothingOrNotConfirmed(int counted, QWidget* lines, const std::function<void()>& total);
    // The product lines of a grid that declared its ProductColumns, declared once as the charges are: the cells
    // the operator edits and the number cells (`rules`, below a keyed line only), a further refusal, what else
    // an allowed edit begins with (a column's list opened), the first cells of a new line when its code is
    // first edited (its No. numbered before), and what follows a code typed (looked up by productCodeTyped,
    // the picker opened on an unknown one), a number cell typed (written back plain first) or any other cell
    // typed. The picker button in `pickCol` (anyColumn: every button of the grid) opens the product picker:
    // with `use` declared the window's own one on the code into `stock()`, otherwise openProductPicker. The
    // line a picker was opened for is pickRow(); the picker's answer on a line still there comes to linePicked.
    struct LineSteps {
        QList<CellRule> rules{};
        std::function<bool(int row, int col)> refuses{};
        std::function<void(int row, int col)> editing{};
        std::function<void(int row)> start{};
        // Whether a new line may not be started now (the document lacks what its lines need, as a sale its
        // order): asked when the code cell of a line without product is about to be edited or its picker
        // opened; a refusal is told by it (the focus in the box it names) and the line is not started.
        std::function<bool()> startRefused{};
        std::function<void(int row, bool found)> codeTyped{};
        std::function<void(int row, int col)> numberTyped{};
        std::function<void(int row, int col)> otherTyped{};
        int pickCol = anyColumn;
        const char* use = nullptr;  // "B" bought, as openStockPicker takes it
        std::function<clsStock*()> stock{};
    };
    void declareLines(ui::LineGrid* grid, const LineSteps& steps);
    int pickRow() const { return m_pickRow; }
    virtual void linePicked(int row, bool picked)
    {
        Q_UNUSED(row);
        Q_UNUSED(picked);
    }

    // Keys a line grid takes, each with what it does: while no cell is edited, or with `inEditor` also while a
    // cell's editor is open; a key taken goes no further (an action that does nothing swallows the key).
    // `says` is what the grid's tool tip tells of the key ("Hapus baris"); a key without an action (swallowed)
    // is not named.
    struct LineKey {
        int key;
        std::function<void()> action;
        QString says{};
        bool inEditor = false;
    };
    void setLineKeys(ui::LineGrid* grid, const QList<LineKey>& keys);

    // A number picked into `box` (an order, a request) and taken into the window by `take`, which reads all it
    // needs (header, lines, charges, names) before it changes anything and tells its own failure. A take that
    // failed leaves the box showing what it showed, so the window never names one document over another's
    // header or lines.
    static bool takeNumber(QLineEdit* box, const QString& number, const std::function<bool()>& take);
    // The grid emptied to one line, then `count` lines filled by `fill(row, index)`, each numbered in column 0
    // first and followed by an empty line.
    static void fillLines(ui::LineGrid* grid, int count, const std::function<void(int row, int index)>& fill);
    // The charges grid filled from charges taken from another document (each with accId, description, unit,
    // qty and harga) with the amount `amount(charge)`.
    template <class C, class Amount>
    static void fillCharges(ui::LineGrid* grid, const QList<C>& charges, Amount amount)
    {
        fillLines(grid, int(charges.size()), [&](int row, int i) {
            const C& c = charges[i];
            putCharge(grid, row, {c.accId, c.description, c.unit}, c.qty, c.harga, amount(c));
        });
    }
    static void putCharge(ui::LineGrid* grid, int row, const QStringList& texts, double qty, double price, double amount);
    // `text` into the cells `cols` of line `row`.
    static void setCells(ui::LineGrid* grid, int row, std::initializer_list<int> cols, const QString& text = QString());
    // Cells of line `fromRow` of `from` into line `toRow` of `to`, as (to column, from column) pairs.
    static void copyCells(const ui::LineGrid* from, int fromRow, ui::LineGrid* to, int toRow,
                          std::initializer_list<std::pair<int, int>> cols);
    // The lines whose tick box in `col` is ticked.
    static QList<int> tickedRows(const ui::LineGrid* grid, int col);
    // `N` number cells of line `row` from column `first` on (the percents of a line).
    template <size_t N>
    static std::array<double, N> lineNumbers(const ui::LineGrid* grid, int row, int first)
    {
        std::array<double, N> v{};
        for (size_t i = 0; i < N; ++i)
            v[i] = cellNumberAt(grid, row, first + int(i));
        return v;
    }
    static double cellNumberAt(const ui::LineGrid* grid, int row, int col);

private:
    void registerPicker(QWidget* picker);
    // The first showing on a screen too low for the window: its header scrolls; a window narrower than its line
    // grids' columns opens wider (up to the screen).
    void fitScreen();
    void widenForLines();
    QStringList entryState() const;

    void tellSaved(const QString& number);
    // A save attempt starts (Save pressed): the failures the process has met so far are left out of what its
    // failure tells, and the shared error state starts clear, so only what this attempt met is told.
    void saveStarts();

    QStringList m_unchanged;
    QPointer<QLabel> m_savedNote;
    QString m_savedNumber;  // the number the save step gave (numberSaved), until the step is done
    bool m_screenFitted = false;
    bool m_widenAtShow = false;  // the document was loaded before the window showed: its grids widen once shown
    bool m_opening = false;      // loadDocument runs as the window opens
    DateRules m_dateRules;
    quint64 m_failuresAtSave = 0;  // db::Connection::failureCount() when the save attempt started

    Declaration m_declaration;
    QList<QPointer<QWidget>> m_pickers;
    ui::WindowPtr<frmStock> m_stockPicker;
    std::unique_ptr<clsStockFIFO> m_batches;  // what the batch picker lists and gives back
    QMetaObject::Connection m_batchPicked;
    std::map<std::pair<const ui::LineGrid*, int>, std::unique_ptr<db::Recordset>> m_lists;
    PartnerKind m_partnerKind = PartnerKind::Supplier;
    std::unique_ptr<PartnerRelation> m_partner;
    QLineEdit** m_partnerBoxes = nullptr;

    struct EnterMoves {
        QList<EnterMove> idle, editing;
        int keyCol = 1;
    };
    static const EnterMove* moveOf(const QList<EnterMove>& moves, int col);
    // Applies the move declared for column `col` of line `row`.
    static void moveOnEnter(ui::LineGrid* grid, const QList<EnterMove>& moves, int row, int col, int keyCol);

    QHash<const QObject*, EnterMoves> m_enterMoves;  // by grid
    QHash<const QObject*, std::function<void()>> m_leftSteps;  // by box (whenLeft)
    QHash<const QObject*, bool> m_leftTyped;                    // by box (whenTypedLeft): typed into since its step ran
    QHash<const ui::LineGrid*, GridSetup> m_gridSetups;
    QHash<const ui::LineGrid*, QPoint> m_lineLeft;  // (column, row) the cursor was last in, by grid
    QString m_offered, m_completed, m_completedPrefix;
    QString m_numberKeys;
    struct NumberCompletion {
        QPointer<QLineEdit> box;
        QString table, field;
    } m_completion;
    QString m_numberCaption = QStringLiteral("No Faktur");
    std::function<void()> m_reoffer;  // the last offerNumber again

    void pickProduct(ui::LineGrid* grid, int row);
    // A line without product that may not be started now (LineSteps::startRefused), the refusal told.
    bool lineStartRefused(const ui::LineGrid* grid, int row);
    void stockPicked(bool picked);
    bool lineKey(QObject* watched, QEvent* event);  // a declared key of a line grid: taken
    ui::LineGrid* m_linesGrid = nullptr;
    LineSteps m_lineSteps;
    int m_pickRow = 0;
    QHash<const QObject*, QList<LineKey>> m_lineKeys;  // by grid
};

// An entry window on its list's data class (DocumentListWindowOf shows it through ShowMe): the data class is
// the list's, held while the window is loaded and let go on unload. `Base`: a window class of a family of
// documents that shares more steps (itself a DocumentEntryWindow).
template <class Data, class Base = DocumentEntryWindow>
class DocumentEntryWindowOf : public Base {
public:
    using Base::Base;

    // Shows a new document, or the data class's current one; a window already showing one keeps it.
    void ShowMe(Data* data, bool isNew)
    {
        if (this->keepShownDocument())
            return;
        m_data = data;
        this->showEntry(isNew);
    }

protected:
    void onUnload() override
    {
        Base::onUnload();
        m_data = nullptr;
    }

    // The header of a document that counts against the lock date by its own date: a stored one read from the
    // data class's current row, Save offered from its posted flag and date, the bound boxes filled and its
    // partner (`partner` of the data class) shown; a new one with the bound boxes and the partner cleared.
    template <class Fields>
    void loadHeader(bool existing, Fields& fields, QString Data::*partner)
    {
        if (existing) {
            m_data->GetData();
            this->enableSave(!m_data->Posted, m_data->Tanggal);
            fields.load(*m_data);
            this->findPartner(m_data->*partner, false);
        } else {
            fields.clear();
            this->clearPartner();
        }
    }

    Data* m_data = nullptr;
};
