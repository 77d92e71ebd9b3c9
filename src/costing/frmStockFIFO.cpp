/*
 * Drives one grid over a clsStockFIFO that is either the window's own (browser) or borrowed from a
 * caller (picker); m_data points at the one in use and is null while the window is closed. ShowMe
 * and ShowLookUp set m_data first, then the base class opens the window and onLoad runs the
 * matching query and fills the grid. Keys reach the actions through eventFilter. The rebuilds are
 * started by name through OpenerRegistry, so this code does not depend on the windows that do
 * them.
 */
#include "costing/frmStockFIFO.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStkFIFODtl.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kRecalOne = QStringLiteral("RecalcStockFifo");
const QString kRecalAll = QStringLiteral("RecalcAllStockFifo");
// Position of the unit cost in the data class's ListField, counted from 0. It has to follow any
// change in the column order there, or onLoad hides the wrong column.
constexpr int kHargaColumn = 4;

}  // namespace

frmStockFIFO::frmStockFIFO(QWidget* parent) : ui::ChildWindow(parent)
{
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Search :"), this);
    label->setObjectName(QStringLiteral("Label1_0"));
    cboSort = new QComboBox(this);
    cboSort->setObjectName(QStringLiteral("cboSort"));
    txtCari = new QLineEdit(this);
    txtCari->setObjectName(QStringLiteral("txtCari"));
    label->setBuddy(txtCari);
    cmdRecal = new QPushButton(QStringLiteral("&Recal FIFO"), this);
    cmdRecal->setObjectName(QStringLiteral("cmdRecal"));
    top->addWidget(label);
    top->addWidget(cboSort);
    top->addWidget(txtCari, 1);
    top->addWidget(cmdRecal);
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tdbGrid, 1);
    resize(793, 517);  // 11895 x 7755 twips

    ui::Grid::InitGrid(tdbGrid);
    tdbGrid->installEventFilter(this);
    txtCari->installEventFilter(this);
    // QComboBox::activated fires on a user's choice only, so filling the list in onLoad does not
    // sort the grid. Choosing the same caption again does fire it.
    connect(cboSort, &QComboBox::activated, this, [this](int i) { sortBy(cboSort->itemText(i)); });
    connect(tdbGrid, &QTableView::doubleClicked, this, [this] {
        if (isLookUp())
            pickRecord();
    });
    connect(cmdRecal, &QPushButton::clicked, this, [this] { recalProduct(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { closeWindow(); });

    OpenerRegistry& registry = OpenerRegistry::instance();
    // The rebuild may be registered or removed while this window exists, so the button follows the
    // registry; the direct call after this sets its first state.
    connect(&registry, &OpenerRegistry::changed, this, [this] { updateRecal(); });
    updateRecal();
}

frmStockFIFO::~frmStockFIFO() = default;

void frmStockFIFO::ShowMe(const QString& xStock, const QString& xStockName)
{
    // Open on another product (or as a picker): it opens anew on this one.
    if (isOpen() && (isLookUp() || !m_data || m_data->StockId() != xStock))
        closeWindow();
    if (!m_own)
        m_own = std::make_unique<clsStockFIFO>();
    // closeWindow above leads to onUnload, which clears m_data, so it is set again here. A window
    // still open on the same product keeps its data class.
    if (!isOpen())
        m_data = m_own.get();
    m_data->setStockId(xStock);
    m_stockName = xStockName;
    ChildWindow::ShowMe();
}

void frmStockFIFO::ShowLookUp(clsStockFIFO* xData)
{
    // Open as a browser or for another line: it opens anew on this caller's data class.
    if (isOpen())
        closeWindow();
    // Borrowed, not owned: the caller's object has to outlive the open picker, since the grid, the
    // pick and onUnload work on it.
    m_data = xData;
    showLookUp(QVariant());
}

void frmStockFIFO::onLoad()
{
    setWindowTitle(QStringLiteral("Product - ") + (isLookUp() ? m_data->StockId() : m_stockName));
    // Detached before the query, so that the early return after a failure leaves an empty grid
    // instead of the previous rows.
    tdbGrid->setModel(nullptr);
    cboSort->clear();
    if (isLookUp())
        m_data->OpenDataLookUp();
    else
        m_data->OpenData();
    if (oSystem->IsError()) {
        // nothing is listed; a picker has nothing to pick and closes unpicked once it is shown
        if (isLookUp())
            QTimer::singleShot(0, this, [this] {
                // The window may have been closed between the queuing and this call, so its state
                // is asked again.
                if (isOpen())
                    closeWindow();
            });
        return;
    }
    const ui::ColumnLayout layout = m_data->ListField();
    ui::Grid::SetGrid(m_data, tdbGrid, layout, 0);
    for (const ui::GridColumn& c : layout)
        if (!c.caption.isEmpty())
            cboSort->addItem(c.caption);
    cboSort->setCurrentIndex(0);
    m_data->FirstRec();
    const bool showCost = oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false);
    // Set on each load, in both directions, because the same grid serves later openings and the
    // operator's right is asked anew each time.
    tdbGrid->setColumnHidden(kHargaColumn, !showCost);
    tdbGrid->horizontalHeader()->setSectionResizeMode(kHargaColumn, showCost ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void frmStockFIFO::onFirstActivate()
{
    tdbGrid->setFocus();
}

void frmStockFIFO::onUnload()
{
    // Closes the data of either role, but the browser's own object stays in m_own for the next
    // ShowMe.
    if (m_data)
        m_data->CloseData();
    m_data = nullptr;
}

void frmStockFIFO::onOtherChildActivated()
{
    // The caller's window (or any other) came to the front: the picker gives up without a pick. Queued, so
    // that the MDI area finishes its activation before this window's frame goes.
    if (isLookUp())
        QTimer::singleShot(0, this, [this] {
            if (isOpen() && isLookUp())
                closeWindow();
        });
}

// Returning true swallows the key, so the grid or the search box does not handle it as well. Enter
// in the grid is swallowed in the browser role too, where it does nothing.
bool frmStockFIFO::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtCari && enter) {
            search();
            return true;
        }
        if (watched == tdbGrid) {
            if (enter) {
                if (isLookUp())
                    pickRecord();
                return true;
            }
            if (key->key() == Qt::Key_F5) {
                showUsage();
                return true;
            }
            if (key->key() == Qt::Key_F12) {
                recalAll();
                return true;
            }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmStockFIFO::sortBy(const QString& caption)
{
    // Without a current row, as in an empty list, there is nothing to sort.
    if (!m_data || !m_data->onRow() || isLoading())
        return;
    ui::Grid::SortData(m_data, m_data->ListField(), caption, oSystem->prompter());
    tdbGrid->setFocus();
}

void frmStockFIFO::search()
{
    if (m_data && m_data->DataSource(0)->isOpen())
        ui::Grid::dbSeek(m_data, m_data->ListField(), cboSort->currentText(), txtCari->text());
    tdbGrid->setFocus();
    tdbGrid->viewport()->update();
    txtCari->clear();
}

void frmStockFIFO::pickRecord()
{
    if (!m_data || !m_data->onRow())
        return;
    // Copies the current row into the data class before the window closes; the caller reads its
    // pick from there, and onUnload closes the data.
    m_data->GetData();
    pick();
}

void frmStockFIFO::showUsage()
{
    if (!m_data || !m_data->onRow())
        return;
    // Lives on the stack: ShowMe returns once the modal window is closed. It reads the current row
    // into the shared data class on its way.
    frmStkFIFODtl dtl(this);
    dtl.ShowMe(m_data);
}

void frmStockFIFO::updateRecal()
{
    cmdRecal->setEnabled(OpenerRegistry::instance().has(kRecalOne));
}

void frmStockFIFO::recalProduct()
{
    if (!m_data || !OpenerRegistry::instance().has(kRecalOne))
        return;
    // The callback can run after this window has been closed or destroyed. The guarded pointer
    // turns null on destruction, and the isOpen check covers a window that is merely closed.
    QPointer<frmStockFIFO> self(this);
    // A failure of the rebuild names it: "Rekalkulasi FIFO P1 gagal: ...".
    const failure::Doing naming(QStringLiteral("Rekalkulasi FIFO ") + m_data->StockId());
    OpenerRegistry::instance().open(kRecalOne, {{QStringLiteral("code"), m_data->StockId()}},
                                    [self](bool ok, const QVariantMap&) {
                                        if (self && ok && self->isOpen())
                                            self->RefreshList();
                                    });
}

void frmStockFIFO::recalAll()
{
    if (!OpenerRegistry::instance().has(kRecalAll))
        return;
    if (!oSystem->AskDialog(QStringLiteral("Recall All Stock ?")))
        return;
    // the list is not re-read: it shows the layers as they were until it is refreshed or reopened
    const failure::Doing naming(QStringLiteral("Rekalkulasi semua stok FIFO"));
    OpenerRegistry::instance().open(kRecalAll, {}, {});
}

void frmStockFIFO::RefreshList()
{
    if (!m_data)
        return;
    // The rebuild stands; a list that cannot be read again says so rather than showing the layers from before.
    if (!m_data->Refresh()) {
        // The database's text and the statement go to the log; the operator sees the message with
        // the log's reference.
        const QString ref = failure::log(oCnn->errorText(), sSQL);
        oSystem->SayAlert(QStringLiteral("Stok FIFO telah dihitung ulang, tetapi daftar tidak dapat dibaca ulang dari database...!!!")
                          + failure::referenceText(ref));
    }
    tdbGrid->viewport()->update();
}

#include "moc_frmStockFIFO.cpp"
