#include "receivables/frmLookDPAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "documents/pattern/MonthChoice.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "receivables/clsDPAR.h"
#include "receivables/frmDPAlokasi.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

frmLookDPAR::frmLookDPAR(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmLookDPAR"));
    setWindowTitle(QStringLiteral("Panjar Penjualan"));
    // The open amount is the total less what posted validations settled, as the list shows them.
    setColumnMap({QString(), QString(), QString(), QStringLiteral("Jumlah"), QStringLiteral("Bayar"), QString()});
    cmdAlokasi = new QPushButton(QStringLiteral("&Alokasi"), this);
    cmdAlokasi->setObjectName(QStringLiteral("cmdAlokasi"));
    cmdAlokasi->setAutoDefault(false);
    cmdPeriode = new QPushButton(QStringLiteral("Periode"), this);
    cmdPeriode->setObjectName(QStringLiteral("cmdPeriode"));
    cmdPeriode->setAutoDefault(false);
    // Beside the picker's own buttons, before Save and Cancel.
    if (auto* buttons = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())) {
        buttons->insertWidget(1, cmdAlokasi);
        buttons->insertWidget(2, cmdPeriode);
    }
    grid()->installEventFilter(this);
    connect(cmdAlokasi, &QPushButton::clicked, this, &frmLookDPAR::Alokasi);
    connect(cmdPeriode, &QPushButton::clicked, this, &frmLookDPAR::choosePeriod);
}

frmLookDPAR::~frmLookDPAR() = default;

void frmLookDPAR::load(bool picker, const QString& customerId)
{
    m_picker = picker;
    m_data = std::make_unique<clsDPAR>();
    const QDate server = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    m_data->Bulan = server.month();
    m_data->Tahun = server.year();
    m_data->CUST_ID = customerId;
    fill();
    findChild<QPushButton*>(QStringLiteral("cmdSave"))->setVisible(picker);
    findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->setVisible(picker);
    cmdPeriode->setVisible(!picker);
}

bool frmLookDPAR::ShowMe(bool picker, const QString& customerId)
{
    load(picker, customerId);
    const bool picked = showModal();
    m_data->CloseData();
    return picked;
}

void frmLookDPAR::fill()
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
    grid()->setColumnHidden(0, !m_picker);
    oSystem->Normal();
}

void frmLookDPAR::choosePeriod()
{
    if (m_picker || !m_data || !documents::chooseMonth(m_month, m_data->Bulan, m_data->Tahun))
        return;
    fill();
}

void frmLookDPAR::Alokasi()
{
    const int row = grid()->row();
    if (!m_data || row < 1 || row >= grid()->rows())
        return;
    const QString number = grid()->textMatrix(row, 1);
    db::Recordset* rs = m_data->DataSource(0);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (rs->text(QStringLiteral("NoFaktur")) == number) {
            m_data->GetData();
            frmDPAlokasi allocation(this);
            allocation.ShowMe(m_data.get());
            return;
        }
}

bool frmLookDPAR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        choosePeriod();
        return true;
    }
    return DocumentMultiPicker::eventFilter(watched, event);
}
