/*
 * Shows a record set as a tick list in a modal dialog and hands the ticked rows to the caller
 * through the shared lists PickedDocs or PickedLines. The order is beginRead, the read itself,
 * load, then showModal; setLineMap has to come before load, which hides columns by the mode it
 * sets. Saving moves the ticked rows to the top and reads down to the first unticked one, finding
 * most cells by their column caption. Accepting and rejecting both end in done, which announces
 * the outcome kept in m_picked.
 */
#include "documents/pattern/DocumentMultiPicker.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/ValueFormat.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTickCol = 0;
// The number is read by position, not by caption, so a document list's layout must have it as its
// first entry.
constexpr int kNumberCol = 1;

Qt::Alignment pickerAlignment(int a)
{
    if (a == 0)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (a == 1)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

// A flag cell as the list shows it: "1", "-1", "True" (any case) are set.
bool pickerFlag(const QString& text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

DocumentMultiPicker::DocumentMultiPicker(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_grid = new ui::LineGrid(this);
    m_grid->setObjectName(QStringLiteral("VsGrid"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 would make Qt show a moving busy indicator instead of an empty bar.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // while the operator works in the grid.
    cmdSave->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bar, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 480);
    // The ticks are the picker's work: the grid has the keyboard from the first key on.
    m_grid->setFocus();

    connect(cmdSave, &QPushButton::clicked, this, &DocumentMultiPicker::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the tick, and the number of a ticked row, take an edit.
    connect(m_grid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        if (col == kTickCol)
            return;
        *cancel = !(col == editableColumn() && m_grid->isChecked(row, kTickCol));
    });
}

DocumentMultiPicker::~DocumentMultiPicker() = default;

void DocumentMultiPicker::beginRead()
{
    // The count is only a mark to compare with: load takes any difference as a failed read,
    // whatever statement caused it.
    m_failuresBefore = db::Connection::failureCount();
    m_reading = true;
}

void DocumentMultiPicker::load(const db::Recordset& rs, const ui::ColumnLayout& layout)
{
    m_unread = false;
    // Without a beginRead before it, load makes no such check, so older failures are not blamed on
    // this list.
    if (m_reading && db::Connection::failureCount() != m_failuresBefore) {
        // The failure's own text goes to the log; the operator reads the picker's words with its reference, or a
        // lost session in its own words.
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        QString text;
        // The last statement set in sSQL stands in when no recent failure is on record.
        QString statement = sSQL;
        if (!recent.isEmpty()) {
            for (const db::NativeError& e : recent.last().errors)
                text += e.description + QLatin1Char('\n');
            statement = recent.last().statement;
        }
        // The failure is dealt with here, so it must not stay behind in the shared error state.
        nErrNo = 0;
        sErrMsg.clear();
        if (isVisible()) {
            oSystem->SayAlert(text.trimmed().isEmpty()
                                  ? failure::readFailedText(windowTitle().trimmed()) + failure::referenceText(failure::log(text, statement))
                                  : failure::worded(windowTitle().trimmed(), text, true));
        } else {
            // The picker is not on screen yet, so the failure is kept for showModal to tell in
            // place of opening.
            m_unread = true;
            m_unreadText = text;
            m_unreadStatement = statement;
        }
    }
    // Filling goes on after a failed read too; a record set that is not open simply leaves the
    // heading row alone.
    m_reading = false;
    m_layout = layout;
    m_grid->setEditable(false);
    m_grid->setRows(1);
    m_grid->setCols(layout.size() + 1);
    m_grid->setTextMatrix(0, kTickCol, QStringLiteral("X"));
    m_grid->setColWidth(kTickCol, 280);
    m_grid->setColKind(kTickCol, ui::LineGrid::Kind::Check);
    m_grid->setColAlignment(kTickCol, Qt::AlignCenter);
    // Field positions are looked up once per column. A column whose field is not in the record set
    // keeps -1 and its cells are left unfilled.
    QVector<int> fields(layout.size(), -1);
    for (int c = 0; c < layout.size(); ++c) {
        const ui::GridColumn& col = layout[c];
        m_grid->setTextMatrix(0, c + 1, col.caption);
        m_grid->setColWidth(c + 1, col.width);
        m_grid->setColAlignment(c + 1, pickerAlignment(col.alignment));
        // A hidden column is still filled below, so the line map can read values from it that the
        // operator does not see.
        m_grid->setColKind(c + 1, m_lineMode && col.kind == QLatin1String("2") ? ui::LineGrid::Kind::Hidden
                                                                                : ui::LineGrid::Kind::Plain);
        fields[c] = rs.isOpen() ? rs.fieldIndex(col.field) : -1;
    }
    const int n = rs.isOpen() ? rs.RecordCount() : 0;
    m_grid->setRows(n + 1);
    for (int r = 0; r < n; ++r) {
        m_grid->setTextMatrix(r + 1, kTickCol, QStringLiteral("False"));
        for (int c = 0; c < layout.size(); ++c) {
            if (fields[c] < 0)
                continue;
            const QVariant v = rs.valueAt(r, fields[c]);
            QString text;
            if (!layout[c].format.isEmpty())
                text = v.isNull() ? QString() : ui::ValueFormat::format(v, layout[c].format);
            else
                text = ui::ValueFormat::plain(v);
            m_grid->setTextMatrix(r + 1, c + 1, text);
        }
    }
    m_grid->setEditable(true);
    if (n > 0)
        m_grid->select(1, kTickCol);
}

bool DocumentMultiPicker::showModal()
{
    // Both flags start afresh so that the same picker can be shown again; a leftover m_closed
    // would keep done from raising MeClose.
    m_picked = false;
    m_closed = false;
    if (m_unread) {
        // Told once: the next call opens the dialog. MeClose is not raised on this path, as the
        // dialog never ran.
        m_unread = false;
        oSystem->SayAlert(failure::windowNotOpened(windowTitle(), m_unreadText, m_unreadStatement));
        return false;
    }
    QDialog::exec();
    // The dialog's own result would not do, since a Save that takes nothing also accepts.
    return m_picked;
}

int DocumentMultiPicker::columnOf(const QString& caption) const
{
    // A part the map leaves empty must not match a column that has an empty caption.
    if (caption.isEmpty())
        return -1;
    for (int c = 0; c < m_layout.size(); ++c)
        if (m_layout[c].caption.compare(caption, Qt::CaseInsensitive) == 0)
            return c + 1;
    return -1;
}

double DocumentMultiPicker::cellNumber(int row, const QString& caption) const
{
    const int c = columnOf(caption);
    return c < 0 ? 0 : m_grid->valueMatrix(row, c);
}

void DocumentMultiPicker::sortTickedFirst()
{
    // A value still being typed has to reach its cell before the texts are copied, or it would be
    // missing from the moved row.
    m_grid->finishEdit();
    const int rows = m_grid->rows(), cols = m_grid->cols();
    // All rows are copied out before any is written back, because writing overwrites rows not yet
    // placed. The tick moves along as the text of column 0. With B and D ticked, A B C D becomes B
    // D A C.
    QVector<QStringList> ticked, others;
    for (int r = 1; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << m_grid->textMatrix(r, c);
        (m_grid->isChecked(r, kTickCol) ? ticked : others) << cells;
    }
    int r = 1;
    for (const auto* part : {&ticked, &others})
        for (const QStringList& cells : *part) {
            for (int c = 0; c < cols; ++c)
                m_grid->setTextMatrix(r, c, cells[c]);
            ++r;
        }
}

int DocumentMultiPicker::editableColumn() const { return m_lineMode ? columnOf(m_lineMap.qty) : kNumberCol; }

void DocumentMultiPicker::saveLines()
{
    const int rows = m_grid->rows();
    m_bar->setRange(0, std::max(1, rows - 1));
    m_bar->setValue(0);
    auto text = [this](int r, const QString& caption) {
        const int c = columnOf(caption);
        return c < 0 ? QString() : m_grid->textMatrix(r, c).trimmed();
    };
    // Element 0 is carried over, or made blank if there is none, so ticked row 1 lands at index 1.
    // Later elements of an earlier pick are dropped, not added to.
    QVector<PickedLine> picked = PickedLines.isEmpty() ? QVector<PickedLine>(1) : PickedLines.mid(0, 1);
    for (int r = 1; r < rows && m_grid->isChecked(r, kTickCol); ++r) {
        PickedLine l;
        const double qty = cellNumber(r, m_lineMap.qty);
        // A ticked row without a quantity above 0 still adds a blank element, which keeps index
        // and grid row in step.
        if (qty > 0) {
            l.StockId = text(r, m_lineMap.stockId);
            l.StockName = text(r, m_lineMap.stockName);
            l.Unit = text(r, m_lineMap.unit);
            l.WareHouseId = text(r, m_lineMap.wareHouseId);
            l.Qty = qty;
            if (!m_lineMap.harga.isEmpty()) {
                l.Harga = cellNumber(r, m_lineMap.harga);
                // Quantity 3 at 1250.50 gives 3751.50. Without a mapped price column both price
                // and amount keep their defaults.
                l.Amount = clsSystem::XRound(qty * l.Harga, 2);
            }
            l.NoFaktur = text(r, m_lineMap.noFaktur);
            l.SeqNo = qint32(cellNumber(r, m_lineMap.seqNo));
        }
        picked << l;
        m_bar->setValue(r);
    }
    // Element 0 is there in any case, so only a size above 1 means that a row was taken.
    if (picked.size() > 1) {
        PickedLines = picked;
        m_picked = true;
    }
    accept();
}

void DocumentMultiPicker::save()
{
    // The sort comes before everything else because both save loops stop at the first unticked
    // row; a ticked row below it would be lost.
    sortTickedFirst();
    if (!oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?")))
        return;
    if (m_lineMode)
        return saveLines();
    const int rows = m_grid->rows();
    // The upper end is at least 1, so an empty list does not turn the bar into a busy indicator.
    m_bar->setRange(0, std::max(1, rows - 1));
    m_bar->setValue(0);
    QVector<PickedDoc> taken;
    const int free = columnOf(m_map.freePpn), supplier = columnOf(m_map.supplierInvoice);
    for (int r = 1; r < rows && m_grid->isChecked(r, kTickCol); ++r) {
        PickedDoc d;
        d.NoFaktur = m_grid->textMatrix(r, kNumberCol).trimmed();
        d.DPP = cellNumber(r, m_map.dpp);
        // With no flag column mapped, free is -1 and the VAT is read from its own column.
        d.PPN = free >= 0 && pickerFlag(m_grid->textMatrix(r, free)) ? 0 : cellNumber(r, m_map.ppn);
        // Total 1000 with 400 paid leaves 600 open. An unmapped paid column counts as 0, so the
        // whole total is open.
        d.Open = cellNumber(r, m_map.total) - cellNumber(r, m_map.paid);
        if (supplier >= 0)
            d.SupplierInvoice = m_grid->textMatrix(r, supplier);
        taken << d;
        m_bar->setValue(r);
    }
    // The shared list is replaced only when something was taken, so an empty Save keeps the
    // earlier pick.
    if (!taken.isEmpty()) {
        PickedDocs = taken;
        m_picked = true;
    }
    accept();
}

void DocumentMultiPicker::done(int r)
{
    if (!m_closed) {
        // Set before the base call, so that a second done during closing goes straight to QDialog
        // and MeClose is not raised twice. The save methods set m_picked before they accept, so
        // the signal carries the final answer.
        m_closed = true;
        QDialog::done(r);
        emit MeClose(m_picked);
        return;
    }
    QDialog::done(r);
}

#include "moc_DocumentMultiPicker.cpp"
