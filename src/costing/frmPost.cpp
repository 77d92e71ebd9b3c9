/*
 * Asks for a range of dates and document numbers and reports the outcome through MeClose instead
 * of a return value, since the dialog is not modal. ShowMe opens a showing, save() tests the input
 * and marks it confirmed, and done() or a further ShowMe ends it through endShowing(). m_showing
 * guards the single MeClose of each showing, and m_confirmed carries the answer from save() to
 * done(). The caller sets numbers and NoCheckClose before ShowMe, because load() copies the
 * numbers into the boxes.
 */
#include "costing/frmPost.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/PostResult.h"
#include "costing/PostingGate.h"
#include "costing/mdlSysFlow.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/WindowHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QString frmPost::workText(bool post, const QString& first, const QString& last)
{
    return (post ? QStringLiteral("Posting ") : QStringLiteral("Un Post ")) + costing::documentRange(first, last);
}

QString frmPost::invalidRangeText()
{
    return QStringLiteral("Tanggal yang dimasukkan tidak valid...!!!");
}

frmPost::frmPost(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Tanggal"), this), 0, 0);
    dtpDate = new ui::DateBox(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    grid->addWidget(dtpDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("s/d"), this), 0, 2);
    dtpDate2 = new ui::DateBox(this);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    grid->addWidget(dtpDate2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("No Faktur "), this), 1, 0);
    for (int i = 0; i < 2; ++i) {
        txtEntri[i] = new QLineEdit(this);
        txtEntri[i]->setObjectName(QStringLiteral("txtEntri%1").arg(i));
        txtEntri[i]->setMaxLength(20);
    }
    grid->addWidget(txtEntri[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("s/d"), this), 1, 2);
    grid->addWidget(txtEntri[1], 1, 3);

    cmdSave = new QToolButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setText(QStringLiteral("&Save"));
    cmdSave->setToolTip(QStringLiteral("Save Data"));
    cmdCancel = new QToolButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSave, &QToolButton::clicked, this, [this] { save(); });
    // Esc reaches QDialog::reject as well: both end the showing unconfirmed.
    connect(cmdCancel, &QToolButton::clicked, this, [this] { reject(); });
    ui::EntryBehaviour::install(this);
}

frmPost::~frmPost() = default;

void frmPost::ShowMe(bool post)
{
    if (m_showing) {
        // Asked again while open (the other command, or another row of the list): the open request ends
        // unconfirmed and the new one takes its place whole, with its own direction, numbers and close tests.
        // NoCheckClose is the new caller's only when it set it for this request.
        const bool noCheck = m_noCheckAsked && m_noCheckClose;
        // Must come before m_post is changed below, so that MeClose reports the direction of the
        // request being ended.
        endShowing(false);
        m_noCheckClose = noCheck;
    }
    m_noCheckAsked = false;
    m_post = post;
    m_confirmed = false;
    m_showing = true;
    load();
    if (!parentWidget())
        if (QWidget* main = ui::WindowHost::mainWindow())
            setParent(main, windowFlags());
    show();
    raise();
    activateWindow();
    dtpDate->setFocus();
}

void frmPost::load()
{
    dtpDate->setDate(oSystem->FirstOfMonth(0));
    dtpDate2->setDate(oSystem->LastOfMonth());
    txtEntri[0]->setText(m_faktur1);
    txtEntri[1]->setText(m_faktur2);
    setWindowTitle(m_post ? QStringLiteral("Posting...") : QStringLiteral("Un Posting..."));
}

void frmPost::save()
{
    const QDate first = dtpDate->date();
    const QDate last = dtpDate2->date();
    // Tested before the lock date is read, so a refused close date costs no database read.
    if (!m_noCheckClose) {
        const auto close = costing::PostingGate::closeRefusal(first);
        if (!close.allowed()) {
            oSystem->SayAlert(close.refusal());
            dtpDate->setFocus();
            return;
        }
    }
    QDate lock;
    try {
        // A lock date that cannot be read throws and leaves the dialog open, so nothing is
        // confirmed without it. The error state is emptied once told.
        lock = costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        oSystem->SayAlert(failure::worded(workText(m_post, txtEntri[0]->text().trimmed(), txtEntri[1]->text().trimmed())
                                              + QStringLiteral(": pemeriksaan tanggal lock"), e.text(), true));
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    // Equal dates pass, giving a range of one day.
    if (first > last) {
        oSystem->SayAlert(invalidRangeText());
        return;
    }
    if (!m_noCheckClose) {
        const auto locked = costing::PostingGate::lockRefusal(first, lock);
        if (!locked.allowed()) {
            oSystem->SayAlert(locked.refusal());
            return;
        }
    }
    // Set before accept(), which runs done() at once and there hands this flag to endShowing().
    // The dates and numbers below must be stored by then too, since the MeClose handler reads
    // them.
    m_confirmed = true;
    m_date1 = first;
    m_date2 = last;
    m_faktur1 = txtEntri[0]->text().isEmpty() ? QStringLiteral("0") : txtEntri[0]->text();
    m_faktur2 = txtEntri[1]->text().isEmpty() ? QStringLiteral("zzz") : txtEntri[1]->text();
    accept();
}

// Both accept() and reject() end up here, and so do Esc and the title bar's close button. The
// m_showing test keeps a later call from raising MeClose again for a showing already ended.
void frmPost::done(int r)
{
    QDialog::done(r);
    if (m_showing)
        endShowing(m_confirmed);
}

void frmPost::endShowing(bool confirmed)
{
    // Both flags are reset before the signal, so a handler that sets NoCheckClose or calls ShowMe
    // for a next request does not have its values overwritten afterwards.
    m_showing = false;
    m_noCheckClose = false;
    try {
        emit MeClose(confirmed, m_post);
    } catch (...) {
        // what the caller's handler throws is its own affair: the showing has ended either way
    }
}

#include "moc_frmPost.cpp"
