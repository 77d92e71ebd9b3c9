// The product lines of an entry window (a code typed or picked into a line, a pick given up, a line left
// without product wiped, a line inserted below another or taken from another document) and the number of a new
// document.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStockFIFO.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QLineEdit>

bool DocumentEntryWindow::productCodeTyped(ui::LineGrid* grid, int row, clsStock* stock)
{
    const ProductColumns& p = m_gridSetups[grid].product;
    const QString code = grid->textMatrix(row, p.code).trimmed().toUpper();
    grid->setTextMatrix(row, p.code, code);
    if (!code.isEmpty() && stock->FindData(code)) {
        grid->setTextMatrix(row, p.name, stock->STOCKNAME());
        if (p.unit >= 0)
            grid->setTextMatrix(row, p.unit, stock->UNIT());
        return true;
    }
    grid->setTextMatrix(row, p.name, QString());
    // A code that could not be read is told, and no picker opens as if it named no product: the code stays.
    if (!code.isEmpty() && oSystem->IsError())
        return false;
    pickProduct(grid, row);
    return false;
}

void DocumentEntryWindow::productIntoLine(ui::LineGrid* grid, int row, const clsStock* stock) const
{
    const ProductColumns p = m_gridSetups.value(grid).product;
    grid->setTextMatrix(row, p.code, stock->StockId());
    grid->setTextMatrix(row, p.name, stock->STOCKNAME());
    if (p.unit >= 0)
        grid->setTextMatrix(row, p.unit, stock->UNIT());
}

bool DocumentEntryWindow::keepProductOrClear(ui::LineGrid* grid, int row) const
{
    const ProductColumns p = m_gridSetups.value(grid).product;
    // A product that could not be read is told, and the line stays as it is: nothing goes over a failed read.
    if (lookUp(clsStock(), grid->textMatrix(row, p.code).trimmed()) != LookUp::NotFound)
        return true;
    for (int c : {p.code, p.name, p.unit})
        if (c >= 0)
            grid->setTextMatrix(row, c, QString());
    if (p.price >= 0)
        grid->setTextMatrix(row, p.price, QStringLiteral("0"));
    return false;
}

void DocumentEntryWindow::wipeLinesLeftEmpty(ui::LineGrid* grid, int keyCol, bool withinLine, std::function<void(int row)> wipe)
{
    setLineLeft(grid);
    connect(grid, &ui::LineGrid::rowColChange, this, [this, grid, keyCol, withinLine, wipe](int row, int col) {
        const QPoint last = m_lineLeft.value(grid, QPoint(-1, 0));
        if (last.y() >= 1 && last.y() < grid->rows() && last.x() != keyCol && !hasKey(grid, last.y(), keyCol)
            && (last.y() != row || (withinLine && last.x() != col)))
            wipe(last.y());
        m_lineLeft[grid] = QPoint(col, row);
    });
}

void DocumentEntryWindow::setLineLeft(ui::LineGrid* grid, int row, int col) { m_lineLeft[grid] = QPoint(col, row); }

void DocumentEntryWindow::insertLineBelow(ui::LineGrid* grid, int row)
{
    grid->addRow();
    for (int r = grid->rows() - 1; r > row + 1; --r)
        for (int c = 0; c < grid->cols(); ++c)
            grid->setTextMatrix(r, c, grid->textMatrix(r - 1, c));
    for (int c = 0; c < grid->cols(); ++c)
        grid->setTextMatrix(row + 1, c, QString());
}

int DocumentEntryWindow::rowForTakenLine(ui::LineGrid* grid, int keyCol)
{
    if (grid->rows() < 2 || hasKey(grid, grid->rows() - 1, keyCol))
        grid->addRow();
    const int last = grid->rows() - 1;
    grid->setTextMatrix(last, 0, QString::number(last));
    return last;
}

bool DocumentEntryWindow::takePageAllowed(ui::TabStrip* tabs, const QLineEdit* partnerCode, const QComboBox* currency,
                                          const QString& partnerMissing)
{
    QString missing;
    if (partnerCode->text().trimmed().isEmpty())
        missing = partnerMissing;
    else if (currency->currentText().trimmed().isEmpty())
        missing = QStringLiteral("Mata Uang Harus Diisi...!!!");
    else
        return true;
    {
        const QSignalBlocker quiet(tabs);  // back on the lines page, without asking this page again
        tabs->setCurrentIndex(0);
    }
    oSystem->SayAlert(missing);
    return false;
}

void DocumentEntryWindow::offerNumber(QLineEdit* box, const QString& table, const QString& field, const QString& prefix)
{
    m_reoffer = [=, this] { offerNumber(box, table, field, prefix); };
    m_offered = oSystem->GenNo(table, field, prefix);
    box->setText(m_offered);
}

void DocumentEntryWindow::offerNumber(QLineEdit* box, const QList<clsSystem::NumberTable>& tables, const QString& prefix)
{
    m_reoffer = [=, this] { offerNumber(box, tables, prefix); };
    m_offered = oSystem->GenNo(tables, prefix);
    box->setText(m_offered);
}

void DocumentEntryWindow::completeNumber(QLineEdit* box, const QString& table, const QString& field)
{
    m_completedPrefix = box->text();
    m_completed = oSystem->GenAuto(table, field, m_completedPrefix);
    box->setText(m_completed);
}

DocumentEntryWindow::NumberAtSave DocumentEntryWindow::numberAtSave(const QString& typed) const
{
    if (isNew() && typed == m_offered)
        return {};
    if (isNew() && !m_completed.isEmpty() && typed == m_completed)
        return {typed, m_completedPrefix};
    return {typed, QString()};
}

void DocumentEntryWindow::numberSaved(const NumberAtSave& asked, const QString& saved, const QString& what)
{
    if (!asked.previewPrefix.isEmpty() && saved != asked.number)
        oSystem->SayAlert(QStringLiteral("Nomor ") + m_completed + QStringLiteral(" telah dipakai di komputer lain, ") + what
                          + QStringLiteral(" disimpan dengan nomor ") + saved + QStringLiteral("...!!!"));
    m_completed.clear();
    // The number the save gave is the one the window says it saved, whether the save step told it before
    // setSaved or after.
    m_savedNumber = saved;
    if (isSaved() && m_savedNote)
        tellSaved(saved);
}

void DocumentEntryWindow::pickBatch(int row, const QString& stockId, const QDate& date,
                                    std::function<void(int row, const PickedBatch&)> picked)
{
    if (!m_batches)
        m_batches = std::make_unique<clsStockFIFO>();
    m_batches->setStockId(stockId.trimmed());
    m_batches->setFifoDate(date);
    auto* picker = keepPicker(ui::WindowHost::instance<frmStockFIFO>());
    // The picker is one for the whole program: only this opening's answer comes back here.
    disconnect(m_batchPicked);
    m_batchPicked = connect(
        picker, &frmStockFIFO::MeClose, this,
        [this, row, picked = std::move(picked)](bool ok) {
            if (!ok || !m_batches)
                return;
            const clsStockFIFO& b = *m_batches;
            picked(row, {b.BATCHNO(), b.BATCHFAKTUR(), b.GUDANG(), b.QTY(), b.HARGA(), b.EXPDATE()});
        },
        Qt::SingleShotConnection);
    picker->ShowLookUp(m_batches.get());
}

QString DocumentEntryWindow::expiryText(const QDate& date)
{
    return date.isValid() && date.year() > 1990 ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
