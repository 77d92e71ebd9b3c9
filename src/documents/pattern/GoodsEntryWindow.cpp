/*
 * Builds the tab pages that goods windows share and does their small common jobs on boxes the
 * derived window has made. addLinePages must run first, since it creates the tab strip that
 * addTakePage adds to. A take-over reads its product names through productNames before it touches
 * the grid.
 */
#include "documents/pattern/GoodsEntryWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>

GoodsEntryWindow::GoodsEntryWindow(QWidget* parent) : DocumentEntryWindow(parent) {}

// Defined here, where clsStock.h is included: deleting m_stock needs the complete type.
GoodsEntryWindow::~GoodsEntryWindow() = default;

void GoodsEntryWindow::addLinePages(bool charges)
{
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    VsGrid = addGridPage(SSTab1, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    if (charges)
        vsCharges = addGridPage(SSTab1, QStringLiteral("tabCharges"), QStringLiteral("Charges"), QStringLiteral("vsCharges"));
}

ui::LineGrid* GoodsEntryWindow::addTakePage(const QString& name, const QString& caption, const QString& gridName,
                                            const QString& okCaption)
{
    ui::LineGrid* grid = addGridPage(SSTab1, name, caption, gridName);
    // The button joins the layout of the grid's page, below the grid; a further call would point
    // cmdOk at its own button.
    cmdOk = new QPushButton(okCaption, grid->parentWidget());
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    grid->parentWidget()->layout()->addWidget(cmdOk);
    return grid;
}

void GoodsEntryWindow::showAmounts(const QString& module)
{
    showWithLabels(oSystem->AllowAccess(module, 5, false), {tdbJumlah, tdbPPN, tdbJlhPPN, tdbTotal});
}

void GoodsEntryWindow::chooseSalesman(const QString& code)
{
    for (int i = 0; i < cboSales->count(); ++i)
        if (cboSales->itemData(i).toString() == code) {
            cboSales->setCurrentIndex(i);
            return;
        }
}

#include "moc_GoodsEntryWindow.cpp"

bool GoodsEntryWindow::productNames(const QStringList& codes, QStringList* names)
{
    for (const QString& code : codes) {
        // Names are appended, so after a false `names` still holds those read before the failure.
        const LookUp product = lookUp(*m_stock, code);
        if (product == LookUp::NotRead)
            return false;
        *names << (product == LookUp::Found ? m_stock->STOCKNAME() : QString());
    }
    return true;
}
