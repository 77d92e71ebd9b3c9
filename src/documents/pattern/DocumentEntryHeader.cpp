// The entry window's header boxes from one table, its line grids from one set-up each, the charges grid, and
// the lines' product picker.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "masters/products/frmStock.h"
#include "platform/ui/DataClass.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

// A control laid out on a row of its own under its label, through the builder.
QWidget* builtBox(ui::FormBuilder& f, const DocumentEntryWindow::HeaderBox& b)
{
    const QString name = QString::fromLatin1(b.name);
    const QString label = QString::fromUtf8(b.label);
    const bool upper = b.flags & DocumentEntryWindow::Upper;
    // The pointer type held in b.box picks the branch: a QLineEdit** makes W a QLineEdit, so the
    // text box is built. Storing through target also fills the caller's own pointer, so the table
    // entry creates the control and hands it over in one step.
    return std::visit(
        [&](auto** target) -> QWidget* {
            using W = std::remove_pointer_t<std::remove_pointer_t<decltype(target)>>;
            if constexpr (std::is_same_v<W, QLineEdit>)
                *target = f.text(name, label, b.length, upper);
            else if constexpr (std::is_same_v<W, QPlainTextEdit>)
                *target = f.memo(name, label, b.length);
            else if constexpr (std::is_same_v<W, ui::DateBox>)
                *target = f.date(name, label);
            else if constexpr (std::is_same_v<W, ui::NumericBox>)
                *target = b.format ? f.number(name, label, QString::fromLatin1(b.format)) : f.number(name, label);
            else if constexpr (std::is_same_v<W, QComboBox>)
                *target = f.combo(name, label, {}, b.flags & DocumentEntryWindow::Editable);
            else if constexpr (std::is_same_v<W, QCheckBox>)
                *target = f.check(name, label);
            else {  // an option box or a button alone on an unlabelled row
                *target = new W(label, f.window());
                (*target)->setObjectName(name);
                // The row gets no label because the control already carries its text itself.
                f.row(QString(), {*target});
            }
            return *target;
        },
        b.box);
}

// A control made alone (not yet laid out, or never), named.
QWidget* bareBox(QWidget* window, const DocumentEntryWindow::HeaderBox& b)
{
    const QString label = QString::fromUtf8(b.label);
    QWidget* w = std::visit(
        [&](auto** target) -> QWidget* {
            using W = std::remove_pointer_t<std::remove_pointer_t<decltype(target)>>;
            // These three take their text in the constructor. The other kinds have no caption of
            // their own, so b.label goes unused for them here.
            if constexpr (std::is_same_v<W, QCheckBox> || std::is_same_v<W, QRadioButton> || std::is_same_v<W, QPushButton>)
                *target = new W(label, window);
            else if constexpr (std::is_same_v<W, ui::NumericBox>)
                *target = b.format ? new W(window, QString::fromLatin1(b.format)) : new W(window);
            else
                *target = new W(window);
            return *target;
        },
        b.box);
    w->setObjectName(QString::fromLatin1(b.name));
    // Length and upper case apply to plain text boxes only; a numeric box is kept out even when it
    // is a line edit underneath. A length of 0 leaves Qt's own limit in place.
    if (auto* text = qobject_cast<QLineEdit*>(w); text && !qobject_cast<ui::NumericBox*>(w)) {
        if (b.length > 0)
            text->setMaxLength(b.length);
        if (b.flags & DocumentEntryWindow::Upper)
            ui::EntryBehaviour::setUpperCase(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setEditable(b.flags & DocumentEntryWindow::Editable);
    }
    return w;
}

}  // namespace

// Walks the table in order and turns each entry into a control. InRow boxes are collected until a
// box with a row of its own, or the end of the table, flushes them: InRow, InRow, plain gives one
// row of two, then one row of one. An Unlaid box in between does not end the row. The flags are
// applied after creation, so they work alike for both ways of making a box.
void DocumentEntryWindow::addHeaderBoxes(ui::FormBuilder& f, std::initializer_list<HeaderBox> boxes)
{
    std::vector<QWidget*> row;
    const char* rowLabel = nullptr;
    const auto flushRow = [&] {
        if (row.empty())
            return;
        // FormBuilder::row takes a fixed list; a header row holds one to three controls.
        const QString name = rowLabel ? QString::fromLatin1(rowLabel) : QString();
        if (row.size() == 1)
            f.row(QString(), {row[0]}, name);
        else if (row.size() == 2)
            f.row(QString(), {row[0], row[1]}, name);
        else
            f.row(QString(), {row[0], row[1], row[2]}, name);
        row.clear();
        rowLabel = nullptr;
    };
    for (const HeaderBox& b : boxes) {
        // A shared row takes three boxes at most, since the flush lays out no more. Two groups of
        // InRow boxes need a box with its own row between them, or they count as one group.
        Q_ASSERT(!(b.flags & InRow) || row.size() < 3);
        QWidget* w = nullptr;
        if (b.flags & (Unlaid | InRow)) {
            w = bareBox(this, b);
            // A box laid out nowhere stays hidden: shown, it would stand over the header at the window's corner.
            if (b.flags & Unlaid)
                w->hide();
            if (b.flags & InRow) {
                if (row.empty())
                    rowLabel = b.rowLabel;
                row.push_back(w);
            }
        } else {
            // Boxes collected so far must go into the layout before this one, or the screen order
            // would differ from the table order.
            flushRow();
            w = builtBox(f, b);
        }
        if (auto* number = qobject_cast<ui::NumericBox*>(w); number && (b.flags & NoNegative))
            number->setAllowNegative(false);
        // Only line edits and memos react to this flag; for other controls it changes nothing, and
        // Disabled is the flag that reaches them all.
        if (b.flags & ReadOnly) {
            if (auto* text = qobject_cast<QLineEdit*>(w))
                text->setReadOnly(true);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setReadOnly(true);
        }
        if (b.flags & Disabled)
            w->setEnabled(false);
        // The window itself becomes the filter, so the key presses of this box pass through its
        // eventFilter first.
        if (b.flags & Keys)
            w->installEventFilter(this);
        if (b.flags & Narrow)
            w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // A box built on its own row has a label beside it that must vanish too. A bare box has
        // none at this point, so hiding the control is enough, and an explicitly hidden one stays
        // hidden when its row is laid out later.
        if (b.flags & Hidden) {
            if (b.flags & (Unlaid | InRow))
                w->hide();
            else
                showWithLabels(false, {w});
        }
    }
    // A table that ends with InRow boxes has no later box to flush them.
    flushRow();
}

void DocumentEntryWindow::declareGrid(ui::LineGrid* grid, const GridSetup& setup)
{
    // The setup is stored as a copy under the grid's pointer. Declaring the same grid again
    // replaces the setup but adds a second tick handler beside the first, so declare each grid
    // once.
    m_gridSetups.insert(grid, setup);
    // A negative tickCol means no tick column. With tickCol 3, an edit starting in column 2 is
    // cancelled and one in column 3 goes on.
    if (setup.tickCol >= 0)
        connect(grid, &ui::LineGrid::beforeEdit, this, [tick = setup.tickCol](int, int col, bool* cancel) {
            if (col != tick)
                *cancel = true;
        });
}

// Returns null for a grid that was not declared. The pointer leads into m_gridSetups itself, so
// don't keep it across a later declareGrid.
const DocumentEntryWindow::GridSetup* DocumentEntryWindow::gridSetup(const ui::LineGrid* grid) const
{
    const auto it = m_gridSetups.constFind(grid);
    return it == m_gridSetups.constEnd() ? nullptr : &*it;
}

bool DocumentEntryWindow::showGrid(ui::DataClass* data, ui::LineGrid* grid, const ui::ColumnLayout& layout)
{
    // After a failed read the grid is left as it was, and the caller learns from false that
    // nothing was shown.
    if (oSystem->IsError())
        return false;
    const GridSetup* setup = gridSetup(grid);
    // declareGrid must have run for this grid first, as the setup is used below without a further
    // check.
    Q_ASSERT(setup);
    oSystem->SetVsGrid(data, grid, layout, setup->source, setup->input);
    // Editing is only switched on here; a setup without the flag leaves the grid's present state
    // alone.
    if (setup->editable)
        grid->setEditable(true);
    for (const ColumnChoice& c : setup->lists) {
        switch (c.kind) {
        case ColumnChoice::Units:
            setUnitList(grid, c.col, QString(), c.blankNotAllowed);
            break;
        case ColumnChoice::Warehouses:
            setWarehouseList(grid, c.col, c.blankNotAllowed);
            break;
        case ColumnChoice::Query:
            setColumnList(grid, c.col, QString::fromLatin1(c.sql), {}, QString::fromLatin1(c.fields), c.blankNotAllowed);
            break;
        }
    }
    return true;
}

// Null until openStockPicker has run once.
frmStock* DocumentEntryWindow::stockPicker() const { return m_stockPicker.get(); }

void DocumentEntryWindow::openStockPicker(clsStock* stock, const QString& code, const QString& use, const QString& customer,
                                          const QString& salesman)
{
    // The picker is made at the first opening and reused. Connecting inside this block keeps it to
    // one connection; done at each opening, a single pick would call stockPicked several times.
    if (!m_stockPicker) {
        m_stockPicker.reset(keepPicker(new frmStock()));
        connect(m_stockPicker.get(), &frmStock::MeClose, this, [this](bool picked) { stockPicked(picked); });
    }
    m_stockPicker->ShowLookUp(stock, code, use, customer, salesman);
}

void DocumentEntryWindow::declareCharges(ui::LineGrid* grid, const Charges& charges)
{
    // Both handlers capture charges by value, so the caller's struct may go out of scope after
    // this call.
    connect(grid, &ui::LineGrid::beforeEdit, this, [grid, charges](int row, int col, bool* cancel) {
        // The optional refuses callback can only forbid more: it is asked after allowEdit has
        // agreed.
        if (!allowEdit(grid, charges.rules, row, col) || (charges.refuses && charges.refuses(col))) {
            *cancel = true;
            return;
        }
        // A row without key is numbered and given its start values when its account is about to be
        // edited, so row 4 gets "4". A row that has a key keeps what it holds, and a cancelled
        // edit never gets this far.
        if (col == Charges::Account && !hasKey(grid, row)) {
            grid->setTextMatrix(row, Charges::No, QString::number(row));
            for (const auto& [c, text] : charges.start)
                grid->setTextMatrix(row, c, QString::fromLatin1(text));
        }
    });
    connect(grid, &ui::LineGrid::afterEdit, this, [this, grid, charges](int row, int col) {
        if (col == Charges::Account) {
            if (charges.nameFromAccount)
                chargeAccountChosen(grid, row, Charges::Account, Charges::Description);
        } else if (col == Charges::Qty || col == Charges::Price) {
            // The amount is worked out before changed runs, so that whatever the callback reads
            // from the grid is already up to date.
            chargeAmount(grid, row, Charges::Qty, Charges::Price, Charges::Amount);
            if (charges.changed)
                charges.changed();
        }
    });
}

// --- the header's dates and rate ----------------------------------------------------------------------------

void DocumentEntryWindow::declareDateRules(const DateRules& rules)
{
    // dueFollows and rateFollows read this copy, not the parameter, so it is set before any signal
    // is connected. Each pointer in it may be null; the rule that needs it is then skipped.
    m_dateRules = rules;
    if (rules.date)
        connect(rules.date, &QDateEdit::dateChanged, this, [this] {
            dueFollows();
            rateFollows();
        });
    // This flag governs the currency's own signal only. A new date fetches the rate again either
    // way.
    if (rules.currency && rules.currencyMovesRate)
        connect(rules.currency, &QComboBox::currentTextChanged, this, &DocumentEntryWindow::rateFollows);
    if (rules.terms && rules.termsMoveDue)
        connect(rules.terms, &ui::NumericBox::valueChanged, this, &DocumentEntryWindow::dueFollows);
}

// The due date is the date plus the terms in days, rounded to whole days: 15 January with terms of
// 30 gives 14 February. While the loading flag is set nothing moves, so filling the boxes does not
// overwrite a loaded due date.
void DocumentEntryWindow::dueFollows()
{
    const DateRules& r = m_dateRules;
    if (r.date && r.terms && r.due && !(r.loading && *r.loading))
        r.due->setDate(r.date->date().addDays(qRound64(r.terms->value())));
}

// Replaces whatever rate is in the box with the one for the chosen currency on the document's
// date, under the same loading guard as the due date.
void DocumentEntryWindow::rateFollows()
{
    const DateRules& r = m_dateRules;
    if (r.date && r.currency && r.rate && !(r.loading && *r.loading))
        r.rate->setValue(oSystem->GetIDRRate(r.currency->currentText(), r.date->date()));
}
