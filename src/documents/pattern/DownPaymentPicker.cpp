/*
 * Shows one side's down payments modally, reaching its data class only through the virtual hooks.
 * load() sets the mode and creates the data class before fill() opens and shows its rows; choosing
 * a month runs fill() again on that same data class.
 */
#include "documents/pattern/DownPaymentPicker.h"

#include "core/frmPeriode.h"
#include "documents/pattern/MonthChoice.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

DownPaymentPicker::DownPaymentPicker(QWidget* parent) : DocumentMultiPicker(parent)
{
    setColumnMap({QString(), QString(), QString(), QStringLiteral("Jumlah"), QStringLiteral("Bayar"), QString()});
    grid()->installEventFilter(this);
}

DownPaymentPicker::~DownPaymentPicker() = default;

void DownPaymentPicker::load(bool picker, const QString& partner)
{
    m_picker = picker;
    create(partner, dServerDate.isValid() ? dServerDate.date() : oSystem->today());
    // Save and its progress only pick.
    if (auto* save = findChild<QPushButton*>(QStringLiteral("cmdSave")))
        save->setVisible(picker);
    if (auto* bar = findChild<QProgressBar*>(QStringLiteral("ProgressBar1")))
        bar->setVisible(picker);
    fill();
    modeShown(picker);
}

void DownPaymentPicker::fill()
{
    oSystem->Busy();
    beginRead();
    open(m_picker);
    DocumentMultiPicker::load(rows(), listLayout());
    if (!m_picker) {
        grid()->setColKind(0, ui::LineGrid::Kind::Hidden);
        grid()->setEditable(false);
    }
    oSystem->Normal();
}

bool DownPaymentPicker::ShowMe(bool picker, const QString& partner)
{
    load(picker, partner);
    const bool picked = showModal();
    // The side's hook that closes its data, not the window's own close, so it runs only once the
    // modal answer is taken.
    close();
    return picked;
}

void DownPaymentPicker::chooseMonth()
{
    // created() is tested before month() and year(), which return references into the data class
    // and would dereference a null pointer without one.
    if (m_picker || !created() || !documents::chooseMonth(m_month, month(), year()))
        return;
    fill();
}

bool DownPaymentPicker::eventFilter(QObject* watched, QEvent* event)
{
    // F3 is consumed in picker mode too, where chooseMonth() returns at once.
    if (watched == grid() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        chooseMonth();
        return true;
    }
    return DocumentMultiPicker::eventFilter(watched, event);
}

#include "moc_DownPaymentPicker.cpp"
