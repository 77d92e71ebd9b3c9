#include "payables/frmLookDPAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "payables/clsDPAP.h"
#include "platform/ui/LineGrid.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

frmLookDPAP::frmLookDPAP(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmLookDPAP"));
    setWindowTitle(QStringLiteral("Panjar Pembelian"));
    resize(824, 574);
    setColumnMap({QString(), QString(), QString(), QStringLiteral("Jumlah"), QStringLiteral("Bayar"), QString()});
    grid()->installEventFilter(this);
}

frmLookDPAP::~frmLookDPAP() = default;

void frmLookDPAP::load(bool picker, const QString& supplierId)
{
    m_picker = picker;
    m_data = std::make_unique<clsDPAP>();
    m_data->VENDOR_ID = supplierId;
    const QDate today = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    m_data->Bulan = today.month();
    m_data->Tahun = today.year();
    // Save and its progress only pick.
    if (auto* save = findChild<QPushButton*>(QStringLiteral("cmdSave")))
        save->setVisible(picker);
    if (auto* bar = findChild<QProgressBar*>(QStringLiteral("ProgressBar1")))
        bar->setVisible(picker);
    fill();
}

void frmLookDPAP::fill()
{
    oSystem->Busy();
    if (m_picker)
        m_data->OpenDataLookUp();
    else
        m_data->OpenData();
    // A list that fails to open shows empty; the window says nothing.
    nErrNo = 0;
    sErrMsg.clear();
    DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
    if (!m_picker) {
        // Read only: no tick column, no cell takes an edit.
        grid()->setColKind(0, ui::LineGrid::Kind::Hidden);
        grid()->setEditable(false);
    }
    oSystem->Normal();
}

bool frmLookDPAP::ShowMe(bool picker, const QString& supplierId)
{
    load(picker, supplierId);
    const bool picked = showModal();
    m_data->CloseData();
    m_data.reset();
    return picked;
}

void frmLookDPAP::chooseMonth()
{
    if (m_picker || !m_data)
        return;
    frmPeriode dialog;
    dialog.Bulan = m_data->Bulan;
    dialog.Tahun = m_data->Tahun;
    bool confirmed = false;
    connect(&dialog, &frmPeriode::MeClose, this, [&confirmed](bool ok) { confirmed = ok; });
    dialog.ShowMe();
    if (!confirmed)
        return;
    m_data->Bulan = dialog.Bulan;
    m_data->Tahun = dialog.Tahun;
    fill();
}

bool frmLookDPAP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        chooseMonth();
        return true;
    }
    return DocumentMultiPicker::eventFilter(watched, event);
}
