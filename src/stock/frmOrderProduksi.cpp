/*
 * Lets the operator pick a production record by moving through an upper list whose current row
 * decides the lines shown below. ShowLookUp stores the caller's data class and seek value before
 * showList, because onLoad, afterBind and caption work from them. Every row change goes through
 * showLines, which loads that row into the same shared object; the pick is handed back in it too.
 * closeData drops the pointer, so showLines and pickRecord test it first.
 */
#include "stock/frmOrderProduksi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RecordsetModel.h"
#include "stock/clsOrderProduksi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QTableView>

namespace {

MasterList::Options pickerOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Nota Order Produksi");
    o.toolbar = false;
    o.search = MasterList::Search::Seek;
    o.enter = MasterList::GridAction::Pick;
    o.doubleClick = MasterList::GridAction::Pick;
    return o;
}

bool isResult(const clsOrderProduksi* d) { return d && d->Tipe == QLatin1String("G"); }

}  // namespace

frmOrderProduksi::frmOrderProduksi() : MasterListDialog(pickerOptions())
{
    setObjectName(QStringLiteral("frmOrderProduksi"));
    tdbGrids = new QTableView(this);
    tdbGrids->setObjectName(QStringLiteral("tdbGrids"));
    tdbGrids->setMinimumHeight(120);
    QWidget::layout()->addWidget(tdbGrids);
    // A picker only: the list's add and delete keys do nothing.
    tdbGrid->installEventFilter(this);
}

frmOrderProduksi::~frmOrderProduksi() = default;

MasterData* frmOrderProduksi::data() const { return m_data; }

QString frmOrderProduksi::caption() const
{
    return isResult(m_data) ? QStringLiteral("Nota Hasil Produksi") : QStringLiteral("Nota Order Produksi");
}

void frmOrderProduksi::ShowLookUp(clsOrderProduksi* data, const QVariant& seek)
{
    m_data = data;
    m_seek = seek;
    showList();
}

void frmOrderProduksi::onLoad()
{
    m_valueRight = oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false);
    ui::Grid::InitGrid(tdbGrids);
    MasterListDialog::onLoad();
    seekTo(m_seek);
    // Called directly as well, because a seek that ends on the row already current changes no row
    // and so raises no signal.
    showLines();
}

void frmOrderProduksi::afterBind()
{
    auto* model = qobject_cast<ui::RecordsetModel*>(tdbGrid->model());
    if (!model)
        return;
    // A result shows its number and batch under their own captions; the sort box keeps the layout's.
    if (isResult(m_data)) {
        QVector<ui::RecordsetModel::Column> cols = model->columns();
        // Index 3 is written below, so a layout of fewer than four columns keeps both its
        // captions.
        if (cols.size() > 3) {
            cols[0].caption = QStringLiteral("Nota");
            cols[3].caption = QStringLiteral("Batch No");
            model->setColumns(cols);
        }
    }
    // The lines follow the row under the cursor.
    connect(model, &ui::RecordsetModel::currentRowChanged, this, &frmOrderProduksi::showLines, Qt::UniqueConnection);
}

void frmOrderProduksi::showLines()
{
    if (!m_data)
        return;
    // GetData comes first: NoFaktur must be that of the row under the cursor when the lines are
    // opened by it.
    m_data->GetData();
    m_data->OpenDataDtl(m_data->NoFaktur);
    if (oSystem->IsError())
        return;
    ui::Grid::SetGrid(m_data, tdbGrids, m_data->ListFields(), 1);
    const bool order = m_data->Tipe == QLatin1String("R");
    // Tipe "R" hides columns 3 and 4; "G" without the right hides only 3, and with it shows both.
    tdbGrids->setColumnHidden(3, order || !m_valueRight);
    tdbGrids->setColumnHidden(4, order);
}

void frmOrderProduksi::pickRecord()
{
    if (!m_data)
        return;
    // Reads the current row again so that the caller finds the picked record in its object after
    // accept.
    m_data->GetData();
    setSaved(true);
    accept();
}

void frmOrderProduksi::closeData()
{
    if (m_data)
        m_data->CloseData();
    tdbGrids->setModel(nullptr);
    m_data = nullptr;
}

bool frmOrderProduksi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tdbGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete)
            return true;
    }
    return MasterListDialog::eventFilter(watched, event);
}

#include "moc_frmOrderProduksi.cpp"
