#include "receivables/frmShowValidasi.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"
#include "receivables/clsShowValidasi.h"
#include "receivables/frmShowLunas.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QVBoxLayout>

frmShowValidasi::frmShowValidasi(QWidget* parent) : ui::ChildWindow(parent)
{
    setObjectName(QStringLiteral("frmShowValidasi"));
    setWindowTitle(QStringLiteral("Validasi"));
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tdbGrid, 1);
    resize(672, 250);  // 10080 x 3750 twips
    ui::Grid::InitGrid(tdbGrid);
    tdbGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(tdbGrid, &QTableView::doubleClicked, this, &frmShowValidasi::DoubleClick);
}

frmShowValidasi::~frmShowValidasi() = default;

frmOrderBeliIn* frmShowValidasi::orderWindow() const { return m_order.get(); }

void frmShowValidasi::ShowMe(const QString& xType, const QString& xFaktur)
{
    m_mode = xType;
    m_faktur = xFaktur;
    if (!isOpen())
        loadRows();
    ui::ChildWindow::ShowMe();
}

void frmShowValidasi::loadRows()
{
    if (!m_data)
        m_data = std::make_unique<clsShowValidasi>();
    if (!m_orders)
        m_orders = std::make_unique<clsOrderBeli>();
    setWindowTitle(m_mode == QLatin1String("V_STOCK") ? QStringLiteral("Show Stock without Images") : QStringLiteral("Validasi"));
    m_data->Mode = m_mode;
    m_data->Faktur = m_faktur;
    m_data->OpenData();
    // A query that failed leaves the grid empty; the error stays for the next caller that asks.
    ui::Grid::SetGrid(m_data.get(), tdbGrid, m_data->ListField(), 0);
}

QString frmShowValidasi::currentCode() const
{
    const db::Recordset* rs = m_data ? m_data->DataSource(0) : nullptr;
    if (!rs || !rs->isOpen() || rs->Eof() || rs->RecordCount() == 0)
        return QString();
    const QModelIndex i = tdbGrid->currentIndex();
    const int row = i.isValid() ? i.row() : 0;
    return rs->valueAt(row, 0).toString();
}

void frmShowValidasi::DoubleClick()
{
    if (m_mode != QLatin1String("PR")) {
        QApplication::clipboard()->setText(currentCode());
        pick();
        return;
    }
    const QString order = currentCode();
    if (order.isEmpty())
        return;
    // A shown order keeps its document and what was typed into it, as every entry window does: a further
    // double click only brings it forward.
    if (m_order && m_order->isShowing()) {
        m_order->ShowMe(m_orders.get(), false);
        return;
    }
    // An order that could not be read is told, not passed over without a word.
    if (lookUp(*m_orders, order) != LookUp::Found)
        return;
    if (!m_order)
        m_order.reset(new frmOrderBeliIn());
    m_order->ShowMe(m_orders.get(), false);
}

void frmShowValidasi::onUnload()
{
    if (m_data)
        m_data->CloseData();
}

void frmShowValidasi::registerOpeners()
{
    // "frmShowValidasi": arguments "mode" and "code". The product list's own instance (mode "V_STOCK") answers
    // its close handler with the picked product ("StockId", also as "code").
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        const QString mode = args.value(QStringLiteral("mode")).toString();
        frmShowValidasi* w = nullptr;
        if (mode == QLatin1String("V_STOCK")) {
            w = new frmShowValidasi();
            w->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            w = ui::WindowHost::instance<frmShowValidasi>();
        }
        if (onClose)
            QObject::connect(
                w, &frmShowValidasi::MeClose, w,
                [onClose](bool picked) {
                    const QString code = picked ? QApplication::clipboard()->text() : QString();
                    onClose(picked, {{QStringLiteral("StockId"), code}, {QStringLiteral("code"), code}});
                },
                Qt::SingleShotConnection);
        w->ShowMe(mode, args.value(QStringLiteral("code")).toString());
    });
    // "frmShowLunas": arguments "mode" ("AR", "AP", "JUAL", "BELI") and "code" (the partner); modal.
    OpenerRegistry::instance().add(QStringLiteral("frmShowLunas"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmShowLunas w;
        w.ShowMe(args.value(QStringLiteral("mode")).toString(), args.value(QStringLiteral("code")).toString());
        if (onClose)
            onClose(false, {});
    });
}

#include "moc_frmShowValidasi.cpp"
