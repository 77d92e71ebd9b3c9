/*
 * Shows the discounts and special promotions of one product in the two grids of a modal dialog.
 * ShowMe makes a data object for each grid, hands them the product's keys, loads both lists, waits
 * in exec() and then releases everything through unload. The sort and search boxes act on m_disc,
 * the upper list, alone; it exists only while ShowMe runs, so both handlers test it first.
 */
#include "masters/discounts/frmDiscView.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WindowHost.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

frmDiscView::frmDiscView(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDiscView"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    cboSort = new QComboBox(this);
    cboSort->setObjectName(QStringLiteral("cboSort"));
    auto* search = new QLabel(QStringLiteral("&Search :"), this);
    txtCari = new QLineEdit(this);
    txtCari->setObjectName(QStringLiteral("txtCari"));
    search->setBuddy(txtCari);
    top->addWidget(cboSort);
    top->addWidget(search);
    top->addWidget(txtCari, 1);
    layout->addLayout(top);
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    layout->addWidget(tdbGrid, 1);
    auto* promo = new QLabel(QStringLiteral("SPECIAL PROMO"), this);
    layout->addWidget(promo);
    tdbPromo = new QTableView(this);
    tdbPromo->setObjectName(QStringLiteral("tdbPromo"));
    layout->addWidget(tdbPromo, 1);
    resize(900, 560);

    // Refilling cboSort in load emits this signal too, since clear() and the first addItem()
    // change the current text; m_loading keeps those changes from sorting.
    connect(cboSort, &QComboBox::currentTextChanged, this, [this](const QString& caption) {
        if (m_loading || !m_disc || m_disc->Eof())
            return;
        ui::Grid::SortData(m_disc.get(), m_disc->ListField(), caption, oSystem->prompter());
        tdbGrid->setFocus();
    });
    txtCari->installEventFilter(this);
}

frmDiscView::~frmDiscView() = default;

bool frmDiscView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs on Enter, main or keypad, and searches the column chosen in cboSort.
    // Returning true ends the key press here, before the line edit or QDialog's own Enter handling
    // gets it.
    if (watched == txtCari && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_disc) {
            ui::Grid::dbFilterData(m_disc.get(), m_disc->ListField(), cboSort->currentText(), txtCari->text());
            tdbGrid->setFocus();
            tdbGrid->viewport()->update();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// `stock` is kept as a bare pointer until unload, so it must outlive the call. Both data objects
// are made before load, because unload uses them without a test even after load has failed.
void frmDiscView::ShowMe(clsStock* stock)
{
    m_stock = stock;
    m_disc = std::make_unique<clsStockDisc>();
    m_promo = std::make_unique<clsPromo>();
    if (stock) {
        m_disc->setKategori_Id(stock->GROUPID());
        m_disc->setMerek_ID(stock->BrandId());
        m_disc->setTipe_ID(stock->TipeId());
        m_promo->setID(stock->StockId());
    }
    // setParent without flags would embed the dialog in the main window as a plain widget; passing
    // them with Qt::Dialog keeps it a window.
    if (!parentWidget())
        if (QWidget* owner = ui::WindowHost::mainWindow())
            setParent(owner, windowFlags() | Qt::Dialog);
    if (load())
        exec();
    unload();
}

bool frmDiscView::load()
{
    m_loading = true;
    if (m_stock)
        setWindowTitle(QStringLiteral("Stock ") + m_stock->StockId() + QLatin1Char('-') + m_stock->STOCKNAME());
    ui::Grid::InitGrid(tdbGrid);
    ui::Grid::InitGrid(tdbPromo);
    // A list that cannot be read is not shown as if the product had no discounts: the window stays closed and
    // says so, the database's text kept in the log.
    const quint64 failures = db::Connection::failureCount();
    // Compares the failure counter with its value at the start of the reads: 3 then and 4 now
    // means one has failed. m_loading is reset here because the early return skips the end of
    // load.
    const auto failed = [&] {
        if (db::Connection::failureCount() == failures)
            return false;
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayAlert(failure::windowNotOpened(windowTitle(), oCnn->errorText(), sSQL));
        m_loading = false;
        return true;
    };
    m_disc->OpenData();
    if (failed())
        return false;
    ui::Grid::SetGrid(m_disc.get(), tdbGrid, m_disc->ListField(), 0);
    m_promo->OpenDataLookUp();
    if (failed())
        return false;
    {
        const ui::ColumnLayout promoLayout = m_promo->ListField();
        ui::Grid::SetGrid(m_promo.get(), tdbPromo, promoLayout, 0);
        // Every row is of the same product.
        for (const char* caption : {"Stock Id", "Stock Name"}) {
            const int col = ui::Grid::findColumn(promoLayout, QString::fromLatin1(caption));
            if (col >= 0)
                tdbPromo->setColumnHidden(col, true);
        }
    }
    cboSort->clear();
    for (const ui::GridColumn& c : m_disc->ListField())
        if (!c.caption.isEmpty())
            cboSort->addItem(c.caption);
    cboSort->setCurrentIndex(0);
    txtCari->clear();
    m_loading = false;
    return true;
}

// The grids drop their models before the data objects behind them are closed and freed, so no view
// is left drawing from a closed list.
void frmDiscView::unload()
{
    tdbGrid->setModel(nullptr);
    tdbPromo->setModel(nullptr);
    m_stock = nullptr;
    m_promo->CloseData();
    m_promo.reset();
    m_disc->CloseData();
    m_disc.reset();
}

#include "moc_frmDiscView.cpp"
