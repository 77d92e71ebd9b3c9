/*
 * Modal dialog that spreads one down payment over invoices and shows how much of it remains.
 * ShowMe lends it a clsDPAR record, load fills the boxes and the grid, and exec then runs until
 * the user closes it. Adding, changing and deleting all go through that record and then reread the
 * rows, so the grid follows the stored data instead of being edited itself. The record pointer is
 * set only for the duration of ShowMe, and the handlers use it without checking.
 */
#include "receivables/frmDPAlokasi.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/db/Connection.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/clsDPAR.h"
#include "receivables/frmLookInv.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Grid columns by position; they must stay in step with the field order that showRows hands to
// SetVsGrid.
enum AllocationCol { aNoFaktur, aTanggal, aJumlah, aSeqNo };

}  // namespace

frmDPAlokasi::frmDPAlokasi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDPAlokasi"));
    setModal(true);
    ui::FormBuilder f(this);
    VSGrid = new ui::LineGrid(this);
    VSGrid->setObjectName(QStringLiteral("VSGrid"));
    VSGrid->installEventFilter(this);
    f.addWide(VSGrid);
    tdbLimit = f.number(QStringLiteral("tdbLimit0"), QStringLiteral("DP :"));
    tdbBayar = f.number(QStringLiteral("tdbBayar0"), QStringLiteral("Cross :"));
    tdbTotal = f.number(QStringLiteral("tdbTotal0"), QStringLiteral("Total :"));
    tdbsisa = f.number(QStringLiteral("tdbsisa0"), QStringLiteral("Sisa DO :"));
    for (ui::NumericBox* b : {tdbLimit, tdbBayar, tdbTotal, tdbsisa}) {
        b->setReadOnly(true);
        b->setAllowNegative(true);
    }
    cmdAdd = f.button(QStringLiteral("cmdAdd"), QStringLiteral("&Tambah"));
    cmdDelete = f.button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    // Qt makes buttons in a dialog auto-default, so Enter could click one; here Enter is kept for
    // changing an amount.
    for (QPushButton* b : {cmdAdd, cmdDelete})
        b->setAutoDefault(false);
    resize(700, 420);
    connect(cmdAdd, &QPushButton::clicked, this, &frmDPAlokasi::AddInvoices);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDPAlokasi::DeleteRow);
}

frmDPAlokasi::~frmDPAlokasi() = default;

// Created on first use and then reused until ShowMe ends.
frmLookInv* frmDPAlokasi::invoicePicker()
{
    if (!m_picker)
        m_picker = std::make_unique<frmLookInv>(this);
    return m_picker.get();
}

bool frmDPAlokasi::load(clsDPAR* data)
{
    m_data = data;
    tdbLimit->setValue(m_data->JUMLAH);
    tdbBayar->setValue(m_data->Bayar);
    // Set before the read because the failure message quotes the window title.
    setWindowTitle(QStringLiteral("DP Maintanance Not Realize ( ") + m_data->NoFaktur + QStringLiteral(" - ") + m_data->Cust_Name
                   + QStringLiteral(" ) "));
    // The count is compared before and after, so failures from earlier work do not stop this
    // window from opening.
    const quint64 failures = db::Connection::failureCount();
    m_data->OpenDataDetail();
    if (db::Connection::failureCount() != failures) {
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayAlert(failure::windowNotOpened(windowTitle(), oCnn->errorText(), sSQL));
        return false;
    }
    showRows(true);
    return true;
}

// The caller keeps ownership of the record, which must outlive this blocking call. The cleanup
// also runs when load fails.
void frmDPAlokasi::ShowMe(clsDPAR* data)
{
    if (load(data))
        exec();
    m_picker.reset();
    m_data = nullptr;
}

void frmDPAlokasi::RefreshData()
{
    m_data->OpenDataDetail();
    showRows(!oSystem->IsError());
}

// After a failed read the old rows stay and the totals are worked out from them.
void frmDPAlokasi::showRows(bool read)
{
    if (read)
        oSystem->SetVsGrid(m_data, VSGrid, m_data->ListFields(), 1, false);
    double total = 0;
    // Row 0 is the heading. With a down payment of 1000 and rows of 300 and 450, the total is 750
    // and the rest 250; rows above 1000 make the rest negative.
    for (int r = 1; r < VSGrid->rows(); ++r)
        total += documents::cellNumber(VSGrid->textMatrix(r, aJumlah));
    tdbTotal->setValue(total);
    tdbsisa->setValue(tdbLimit->value() - total);
}

// An invalid QVariant means that no stored row is selected, and the callers then do nothing.
QVariant frmDPAlokasi::currentSeqNo() const
{
    const int row = VSGrid->row();
    if (row < 1 || row >= VSGrid->rows() || VSGrid->textMatrix(row, aSeqNo).trimmed().isEmpty())
        return QVariant();
    return VSGrid->textMatrix(row, aSeqNo).trimmed().toLongLong();
}

void frmDPAlokasi::AddInvoices()
{
    if (!invoicePicker()->ShowMe(QStringLiteral("DP"), m_data->CUST_ID, m_data->Tanggal, QString())) {
        RefreshData();
        return;
    }
    // Each picked invoice with what is open of it; a failure is shown and ends the adding, the rows added
    // before it stay.
    for (const PickedDoc& doc : PickedDocs)
        if (!doc.NoFaktur.isEmpty() && !m_data->AddAllocation(doc.NoFaktur, doc.Open)) {
            oSystem->IsError();
            break;
        }
    RefreshData();
}

void frmDPAlokasi::ChangeAmount()
{
    const QVariant seqNo = currentSeqNo();
    if (!seqNo.isValid())
        return;
    const QString answer = oSystem->InputBox(QStringLiteral("Jumlah"), QStringLiteral("Faktur"), VSGrid->textMatrix(VSGrid->row(), aJumlah));
    const double amount = documents::cellNumber(answer);
    // Zero or less changes nothing; removing a row is left to DeleteRow.
    if (amount <= 0)
        return;
    if (!m_data->UpdateAllocation(seqNo, amount))
        oSystem->IsError();
    RefreshData();
}

void frmDPAlokasi::DeleteRow()
{
    const QVariant seqNo = currentSeqNo();
    if (!seqNo.isValid())
        return;
    if (!m_data->DeleteAllocation(seqNo))
        oSystem->IsError();
    RefreshData();
}

bool frmDPAlokasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VSGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChangeAmount();
            // Consumes the key so that neither the grid nor the dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_frmDPAlokasi.cpp"
