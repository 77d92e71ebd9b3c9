/*
 * Asks for a date range and a partner id in a child window. onLoad fills the boxes from Date1,
 * Date2 and ID, and Save writes them back before it calls pick(), so the opener finds the new
 * values in the same fields. Cancel closes the window without touching them. The partner button
 * follows the opener registry, whose signals run updatePicker again after a registration or a
 * removal.
 */
#include "core/frmPeriodTrans.h"

#include "core/OpenerRegistry.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/WindowHost.h"

#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

frmPeriodTrans::frmPeriodTrans(QWidget* parent) : ui::ChildWindow(parent)
{
    setObjectName(QStringLiteral("frmPeriodTrans"));
    setWindowTitle(QStringLiteral("Transaction Period"));
    ui::FormBuilder f(this);
    m_dtp[0] = f.date(QStringLiteral("dtpDate0"), QStringLiteral("Date From : "));
    m_dtp[1] = f.date(QStringLiteral("dtpDate1"), QStringLiteral("Date To :"));
    auto [box, button] = f.lookup(QStringLiteral("txtEntri0"), QStringLiteral("Business Party ID :"), 20,
                                  QStringLiteral("cmdVendor"), QStringLiteral("---"), false);
    m_txtEntri = box;
    m_cmdVendor = button;
    auto [save, cancel] = f.saveCancel();
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    f.layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::EntryBehaviour::install(this);

    connect(save, &QPushButton::clicked, this, &frmPeriodTrans::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_cmdVendor, &QPushButton::clicked, this, &frmPeriodTrans::cmdVendor_Click);
    connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, &frmPeriodTrans::updatePicker);
    connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, &frmPeriodTrans::updatePicker);
    // The signals tell of later changes; this call sets the button for what is registered already.
    updatePicker();
}

void frmPeriodTrans::updatePicker() { m_cmdVendor->setEnabled(OpenerRegistry::instance().has(QStringLiteral("frmBP"))); }

void frmPeriodTrans::ShowMe(const QString& xTitle)
{
    setWindowTitle(QStringLiteral("Periode Transaksi ") + xTitle);
    ui::ChildWindow::ShowMe();
    // The frame is changed after the base class has shown the window; without a sub-window that
    // step is left out.
    if (QMdiSubWindow* sub = subWindow()) {
        sub->setWindowTitle(windowTitle());
        // A fixed frame without minimise and maximise buttons, a quarter of the main window in from its
        // top left corner.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // Changing the window flags hides a widget in Qt, so it has to be shown again.
        sub->show();
        // A main window of 1200 by 800 puts the corner at 300, 200.
        if (QWidget* main = ui::WindowHost::mainWindow())
            sub->move(main->width() / 4, main->height() / 4);
    }
    setFocus();
}

void frmPeriodTrans::onLoad()
{
    // A date the opener left invalid starts as today by this machine's clock, not the server's.
    m_dtp[0]->setDate(Date1.isValid() ? Date1 : QDate::currentDate());
    m_dtp[1]->setDate(Date2.isValid() ? Date2 : QDate::currentDate());
    m_txtEntri->setText(ID);
    updatePicker();
}

void frmPeriodTrans::cmdVendor_Click()
{
    // The picked partner's id comes back into the box; the dialog may be closed before the pick arrives.
    QPointer<frmPeriodTrans> self(this);
    OpenerRegistry::instance().open(QStringLiteral("frmBP"),
                                    {{QStringLiteral("lookup"), true}, {QStringLiteral("find"), m_txtEntri->text()}},
                                    [self](bool picked, const QVariantMap& values) {
                                        // self is null once the dialog is destroyed, and isOpen()
                                        // covers one that was closed but still exists; in both
                                        // cases, and when nothing was picked, the box is left
                                        // alone.
                                        if (self && self->isOpen() && picked)
                                            self->m_txtEntri->setText(values.value(QStringLiteral("BP_Id")).toString());
                                    });
}

void frmPeriodTrans::cmdSave_Click()
{
    // Nothing is tested: the range may run backwards and the id need not exist.
    Date1 = m_dtp[0]->date();
    Date2 = m_dtp[1]->date();
    ID = m_txtEntri->text();
    pick();
}

#include "moc_frmPeriodTrans.cpp"
