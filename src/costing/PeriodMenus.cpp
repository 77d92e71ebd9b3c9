/*
 * Binds four menu or window names to flows that question the operator and pass the work to the
 * costing code or to a window. The month-end close runs in two halves: closePeriod shows a
 * modeless dialog and returns, and the dialog's MeClose signal later carries the month into
 * closeChosenPeriod. The global dCloseDate both proposes the month and sets the limit it is tested
 * against. The main window's status is refreshed only after a close or reopen that succeeded.
 */
#include "costing/PeriodMenus.h"

#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmMain.h"
#include "core/frmPeriode.h"
#include "costing/CostReplay.h"
#include "costing/frmBukaPeriode.h"
#include "costing/frmLockDaily.h"
#include "costing/mdlClosePeriode.h"
#include "platform/ui/WindowHost.h"

#include <QPointer>

namespace {

void refreshStatus()
{
    if (auto* main = qobject_cast<frmMain*>(ui::WindowHost::mainWindow()))
        main->RefreshStatus();
}

QString periodText(int year, int month)
{
    // Zero padding makes text order equal date order: March 2024 gives "202403", below "202412",
    // whereas an unpadded "20243" would sort above it.
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// The close, once the month-and-year dialog has returned a month.
void closeChosenPeriod(int month, int year)
{
    const QString chosen = periodText(year, month);
    // The chosen month must lie after the last closed one: with dCloseDate in March 2024, "202403"
    // is refused and "202404" goes on.
    if (periodText(dCloseDate.year(), dCloseDate.month()) >= chosen) {
        oSystem->SayAlert(QStringLiteral("Periode yang dimasukkan itu salah...!!!"));
        return;
    }
    const QString cr2 = QStringLiteral("\n\n");
    if (!oSystem->AskDialog(QStringLiteral("Untuk Menutup Periode ") + clsSystem::MonthName(month) + QStringLiteral(" ")
                            + QString::number(year) + QStringLiteral(" ini ") + cr2
                            + QStringLiteral("Diharapkan semua user tidak melakukan aktifitas pada semua program ") + cr2
                            + QStringLiteral("untuk menghindari terjadinya kesalahan perhitungan nilai yang akan ditutup...?")))
        return;
    if (!costing::CheckPosted(chosen))
        return;
    // The close replays the new running month in its own transaction.
    if (!costing::TutupPeriode(chosen))
        return;
    oSystem->SayAlert(QStringLiteral("Tutup Periode Berhasil....!!!"));
    refreshStatus();
}

}  // namespace

namespace periodflow {

void recalcFifo()
{
    oSystem->SayAlert(QStringLiteral("Sewaktu melakukan proses rekalkulasi Saldo FIFO, mohon semua user keluar dari program...!!!"));
    if (!oSystem->AskDialog(QStringLiteral("Rekalkulasi kembali saldo stock FIFO anda...?")))
        return;
    costing::RecalcFIFO(QString(), true);
}

void closePeriod()
{
    frmPeriode* dialog = ui::WindowHost::instance<frmPeriode>();
    // A dialog already on screen is only brought forward, so the month and year being entered are
    // not reset.
    if (dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // The month after the last close.
    const QDate next = dCloseDate.addMonths(1);
    // addMonths rolls the year over and shortens the day where needed: 31-12-2024 proposes month 1
    // of 2025, and 31 January proposes February.
    dialog->Bulan = next.month();
    dialog->Tahun = next.year();
    // Handlers of an earlier opening must go first, or one MeClose would start the close more than
    // once.
    QObject::disconnect(dialog, &frmPeriode::MeClose, nullptr, nullptr);
    QPointer<frmPeriode> guard(dialog);
    QObject::connect(dialog, &frmPeriode::MeClose, dialog, [guard](bool picked) {
        if (!picked || !guard)
            return;
        // Month and year are read when the dialog answers, so the operator's changes count.
        closeChosenPeriod(guard->Bulan, guard->Tahun);
    });
    dialog->ShowModeless();
}

void reopenPeriod()
{
    frmBukaPeriode* window = ui::WindowHost::instance<frmBukaPeriode>();
    if (window->isOpen()) {
        window->bringToFront();
        return;
    }
    QObject::disconnect(window, &frmBukaPeriode::MeClose, nullptr, nullptr);
    QObject::connect(window, &frmBukaPeriode::MeClose, window, [](bool reopened) {
        // The reopen replayed the months it opened in its own transaction.
        if (reopened)
            refreshStatus();
    });
    window->ShowMe();
}

void dailyLock()
{
    ui::WindowHost::instance<frmLockDaily>()->ShowMe();
}

}  // namespace periodflow

void registerPeriodControl()
{
    MenuRegistry::instance().add(QStringLiteral("mnuRecalFIFO"), periodflow::recalcFifo);
    MenuRegistry::instance().add(QStringLiteral("mnuTutupPeriode"), periodflow::closePeriod);
    MenuRegistry::instance().add(QStringLiteral("mnuBukaPeriode"), periodflow::reopenPeriod);
    // dailyLock takes no arguments, so the lambda drops the two an opener receives.
    OpenerRegistry::instance().add(QStringLiteral("frmLockDaily"),
                                   [](const QVariantMap&, const OpenerRegistry::CloseHandler&) { periodflow::dailyLock(); });
}
