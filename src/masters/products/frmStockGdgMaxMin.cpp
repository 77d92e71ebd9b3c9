/*
 * Edits the minimum and maximum quantity of one product per warehouse, and can write the grid to a
 * CSV file. Showing the window creates a clsStock that fills the grid; Save replaces the product's
 * stored limits with what the grid holds, and Export writes the grid as it stands, saved or not.
 * The clsStock lives from onLoad to onUnload, while the product code stays in m_stockId and goes
 * into the load, the save and the export path.
 */
#include "masters/products/frmStockGdgMaxMin.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "masters/products/CsvWriter.h"
#include "masters/products/clsStock.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/LineGrid.h"

#include <QDir>
#include <QStandardPaths>

namespace {

enum MaxMinCol { ColNo = 0, ColGudang = 1, ColMin = 2, ColMax = 3 };

}  // namespace

frmStockGdgMaxMin::frmStockGdgMaxMin()
{
    setObjectName(QStringLiteral("frmStockGdgMaxMin"));
    setWindowTitle(QStringLiteral("Stock Gudang Max Min"));
    ui::FormBuilder f(this);
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setMinimumSize(420, 260);
    f.addWide(VsGrid);
    txtPath = f.text(QStringLiteral("txtEntri4"), QStringLiteral("Path"));
    Command1 = f.button(QStringLiteral("Command1"), QStringLiteral("Export"));
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // In a QDialog an auto-default button can be pressed by Enter; switching it off keeps Enter in
    // the grid from saving or exporting.
    for (QPushButton* b : {Command1, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ExportData(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The line number and the warehouse are what the list shows; only the limits take typing.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) { *cancel = col == ColNo || col == ColGudang; });
}

// Defined here, where clsStock is a complete type, as deleting it through the unique_ptr requires.
frmStockGdgMaxMin::~frmStockGdgMaxMin() = default;

void frmStockGdgMaxMin::ShowMe(const QString& xStockId)
{
    m_stockId = xStockId;
    showModal(false);
}

void frmStockGdgMaxMin::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    // The export is the operator's file: proposed in their documents folder, never the program's.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    txtPath->setText(QDir::toNativeSeparators(documents.isEmpty() ? QDir::homePath() : documents));
    LoadGrid();
}

void frmStockGdgMaxMin::onFirstActivate()
{
    setWindowTitle(QStringLiteral("Edit Data Max&Min Gudang - ") + m_stockId);
    VsGrid->setFocus();
}

void frmStockGdgMaxMin::LoadGrid()
{
    m_stock->OpenDataStockGdgMaxMin(m_stockId);
    if (oSystem->IsError())
        return;
    ui::Grid::SetVsGrid(m_stock.get(), VsGrid, m_stock->ListFields(), 1, false);
    if (VsGrid->rows() < 2)
        VsGrid->setRows(2);  // a location without warehouses shows one empty line
    VsGrid->setEditable(true);
}

void frmStockGdgMaxMin::SaveData()
{
    if (!oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?")))
        return;
    using Sql = MasterData::Sql;
    WriteTransaction tx(WriteTransaction::Report::Alert);
    // All stored limits of the product go first and the grid's are inserted anew, so no line has
    // to be matched to an old row. Both halves share tx, and each failure returns before commit.
    Sql del(" delete from Inv_Stock_Gdg_MaxMin where PTID = ");
    del.bind(sPTID) << " and LOID = ";
    del.bind(sLOID) << " and StockId = ";
    del.bind(m_stockId);
    if (!tx.run(del.text, del.params))
        return;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString gudang = VsGrid->textMatrix(r, ColGudang).trimmed();
        // A warehouse with 0 and 0 gets no new row, so its old limits are gone after the delete; 0
        // and 50 is stored.
        const double min = VsGrid->valueMatrix(r, ColMin), max = VsGrid->valueMatrix(r, ColMax);
        // The empty line of a location without warehouses names no warehouse: nothing to keep for it.
        if (gudang.isEmpty() || (min <= 0 && max <= 0))
            continue;
        Sql ins(" insert into Inv_Stock_Gdg_MaxMin (PTID, LOID, StockId, Gudang_Id, MinQty, MaxQty) values (");
        ins.bindList({sPTID, sLOID, m_stockId, gudang, min, max}) << ")";
        if (!tx.run(ins.text, ins.params))
            return;
    }
    if (!tx.commit())
        return;
    setSaved();
    accept();
}

void frmStockGdgMaxMin::ExportData()
{
    QList<QStringList> rows;
    // Row 0 with the captions is left out of the export.
    for (int r = 1; r < VsGrid->rows(); ++r) {
        QStringList line;
        for (int c = 0; c < VsGrid->cols(); ++c) {
            const QString cell = VsGrid->textMatrix(r, c);
            // Only filled limit cells are written as numbers in the column's format; an empty one
            // is passed on as the text it is.
            if (c >= ColMin && !cell.trimmed().isEmpty())
                line << CsvWriter::number(VsGrid->valueMatrix(r, c), VsGrid->colFormat(c));
            else
                line << cell;
        }
        rows << line;
    }
    QString error;
    if (!CsvWriter::write(CsvWriter::pathIn(txtPath->text(), m_stockId), rows, &error)) {
        oSystem->SayAlert(error);
        return;
    }
    oSystem->SayAlert(QStringLiteral("Export Done...!!!"));
}

void frmStockGdgMaxMin::onUnload()
{
    // The data is closed while the object still exists; the next onLoad creates a fresh one.
    if (m_stock)
        m_stock->CloseData();
    m_stock.reset();
}

#include "moc_frmStockGdgMaxMin.cpp"
