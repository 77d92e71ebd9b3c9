/*
 * Fills a grid with candidate products and turns the ticked ones into members of a set. Showing
 * the window loads the grid through the data class handed to ShowMe; Save first reorders the grid
 * and asks, then collects rows from the top until the first unticked one. That collecting loop is
 * correct only after the reordering, so SaveMembers must go through ConfirmSave. The grid is the
 * only store of the ticks and quantities until AddMembers runs.
 */
#include "masters/products/frmGroupStockIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/products/clsGroupStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/ValueFormat.h"

#include <QProgressBar>

#include <algorithm>

namespace {

enum Col { ColTick = 0, ColQty = 1, ColId = 2, ColName = 3 };

}  // namespace

frmGroupStockIn::frmGroupStockIn()
{
    setObjectName(QStringLiteral("frmGroupStockIn"));
    setWindowTitle(QStringLiteral("Add Stock Member Data"));
    ui::FormBuilder f(this);
    VSGrid = new ui::LineGrid(this);
    VSGrid->setObjectName(QStringLiteral("VSGrid"));
    VSGrid->setMinimumSize(620, 360);
    f.addWide(VSGrid);
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    f.addWide(PBar, 0);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveMembers(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The tick can always change; the quantity only in a ticked row; code and name never.
    connect(VSGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        *cancel = !(col == ColTick || (col == ColQty && VSGrid->isChecked(row, ColTick)));
    });
}

void frmGroupStockIn::ShowMe(clsGroupStock* data, bool isNew)
{
    m_data = data;
    showModal(isNew);
}

void frmGroupStockIn::onLoad()
{
    setWindowTitle(QStringLiteral("Add Stock Member Data"));
    PBar->setRange(0, 1);
    PBar->setValue(0);
    LoadGrid();
}

void frmGroupStockIn::LoadGrid()
{
    // Editing stays off until the candidates are in; a failed read returns early and leaves a
    // locked grid with just the caption row.
    VSGrid->setEditable(false);
    VSGrid->clearCells();
    VSGrid->setRows(1);
    VSGrid->setCols(4);
    const struct {
        const char* caption;
        int width;
        Qt::Alignment align;
        const char* format;
    } cols[] = {{"X", 280, Qt::AlignCenter, ""},
                {"Qty", 1000, Qt::AlignRight | Qt::AlignVCenter, "#,##0.##"},
                {"ID", 2500, Qt::AlignLeft | Qt::AlignVCenter, ""},
                {"Nama Barang", 5000, Qt::AlignLeft | Qt::AlignVCenter, ""}};
    for (int c = 0; c < 4; ++c) {
        VSGrid->setTextMatrix(0, c, QString::fromLatin1(cols[c].caption));
        VSGrid->setColWidth(c, cols[c].width);
        VSGrid->setColAlignment(c, cols[c].align);
        VSGrid->setColFormat(c, QString::fromLatin1(cols[c].format));
        VSGrid->setColKind(c, c == ColTick ? ui::LineGrid::Kind::Check : ui::LineGrid::Kind::Plain);
    }
    const auto rs = m_data->OpenCandidates();
    if (oSystem->IsError() || !rs || !rs->isOpen())
        return;
    // Row 0 holds the captions, so record r lands in grid row r + 1: three candidates need four
    // rows.
    VSGrid->setRows(rs->RecordCount() + 1);
    for (int r = 0; r < rs->RecordCount(); ++r) {
        VSGrid->setChecked(r + 1, ColTick, false);
        VSGrid->setTextMatrix(r + 1, ColQty, QStringLiteral("0"));
        VSGrid->setTextMatrix(r + 1, ColId, rs->valueAt(r, 0).toString());
        VSGrid->setTextMatrix(r + 1, ColName, rs->valueAt(r, 1).toString());
    }
    VSGrid->setEditable(true);
}

bool frmGroupStockIn::ConfirmSave()
{
    // Ends a quantity edit, then brings the ticked rows to the top (each group keeps its order).
    VSGrid->select(1, ColTick);
    QList<QStringList> rows;
    // All rows are copied out as text first, since writing back in place would overwrite rows not
    // yet read.
    for (int r = 1; r < VSGrid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < VSGrid->cols(); ++c)
            cells << VSGrid->textMatrix(r, c);
        rows << cells;
    }
    // Rows A, B, C, D with B and D ticked come out as B, D, A, C. The tick is judged by its cell
    // text, where True, 1 and -1 all count as ticked.
    std::stable_partition(rows.begin(), rows.end(), [](const QStringList& cells) {
        const QString t = cells[ColTick].trimmed();
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1");
    });
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            VSGrid->setTextMatrix(r + 1, c, rows[r][c]);
    VSGrid->select(1, ColTick);
    return oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmGroupStockIn::SaveMembers()
{
    if (!ConfirmSave())
        return;
    const int lines = VSGrid->rows() - 1;
    // A QProgressBar with range 0 to 0 shows a busy animation, so an empty grid gets a maximum of
    // 1.
    PBar->setRange(0, std::max(lines, 1));
    QList<QPair<QString, double>> members;
    for (int r = 1; r <= lines; ++r) {
        PBar->setValue(r);
        // ConfirmSave has put the ticked rows first, so the first unticked row ends them.
        if (!VSGrid->isChecked(r, ColTick))
            break;
        // A ticked row left at quantity 0 is passed over without a message.
        const double qty = VSGrid->valueMatrix(r, ColQty);
        if (qty > 0)
            members << qMakePair(VSGrid->textMatrix(r, ColId), qty);
    }
    if (!members.isEmpty()) {
        QString failed;
        if (!m_data->AddMembers(members, &failed)) {
            if (!oSystem->IsExists(QStringLiteral("Stock Member '") + failed + QLatin1Char('\'')))
                oSystem->IsError();
            PBar->setValue(0);
            return;
        }
    }
    setSaved();
    accept();
}

// Only the pointer is dropped; the object is not deleted here.
void frmGroupStockIn::onUnload() { m_data = nullptr; }

#include "moc_frmGroupStockIn.cpp"
