#include "stock/frmApproveACC.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/FormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kLedgerAccounts = QStringLiteral("1");
}

frmApproveACC::frmApproveACC(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmApproveACC"));
    setWindowTitle(QStringLiteral("COA"));
    ui::FormBuilder f(this);
    auto [box, button] = f.lookup(QStringLiteral("txtEntri0"), QStringLiteral("Acc. Adjustment"), 20, QStringLiteral("cmdAcc0"),
                                  QStringLiteral("---"), false);
    txtEntri0 = box;
    cmdAcc0 = button;
    if (QLabel* caption = findChild<QLabel*>(QStringLiteral("lbltxtEntri0")))
        caption->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    f.row(QString(), {Label2});
    cmdSave = f.button(QStringLiteral("cmdSave"), QStringLiteral("&OK"));
    cmdCancel = f.button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdSave->setDefault(true);

    connect(cmdAcc0, &QPushButton::clicked, this, &frmApproveACC::pickAccount);
    connect(cmdSave, &QPushButton::clicked, this, &frmApproveACC::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &frmApproveACC::cancel);
    // The close box (and Escape) answer false with the account the dialog was given.
    connect(this, &ui::EntryWindow::MeClose, this, [this](bool) { emit MeClose(m_picked, m_account); });
    // The preset account's name is read as part of the opening: a failed read keeps the dialog closed instead
    // of showing the account without its name.
    setFillsBeforeShowing();
}

frmApproveACC::~frmApproveACC() = default;

void frmApproveACC::ShowLookUp(const QString& account)
{
    m_account = account;
    m_picked = false;
    txtEntri0->setText(account);
    Label2->clear();
    showModal(false);
}

void frmApproveACC::onLoad()
{
    m_gl = std::make_unique<clsGL>();
    m_gl->setLookType(kLedgerAccounts);
}

void frmApproveACC::onFirstActivate()
{
    // An empty or unknown preset shows no name; one that could not be read is told as the failure it is.
    if (!m_account.trimmed().isEmpty()) {
        if (lookUp(*m_gl, m_account) == LookUp::Found)
            Label2->setText(m_gl->Description());
    }
    txtEntri0->setFocus();
}

void frmApproveACC::onUnload()
{
    if (m_gl)
        m_gl->CloseData();
    m_gl.reset();
}

void frmApproveACC::pickAccount()
{
    frmGL picker;
    bool picked = false;
    connect(&picker, &frmGL::MeClose, this, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(m_gl.get(), txtEntri0->text(), kLedgerAccounts);
    if (!picked)
        return;
    txtEntri0->setText(m_gl->ID());
    Label2->setText(m_gl->Description());
}

void frmApproveACC::confirm()
{
    const QString account = txtEntri0->text().trimmed();
    if (account.isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Acc Adjustment tidak boleh kosong...!!!"));
        txtEntri0->setFocus();
        return;
    }
    clsGL probe;
    probe.setLookType(kLedgerAccounts);
    if (const LookUp found = lookUp(probe, account); found != LookUp::Found) {
        // An account that could not be read is not called missing: the failure is told and the dialog stays.
        if (found == LookUp::NotRead) {
            txtEntri0->setFocus();
            return;
        }
        oSystem->SayAlert(QStringLiteral("Acc Adjustment tidak ditemukan...!!!"));
        txtEntri0->setFocus();
        return;
    }
    m_account = probe.ID();
    m_picked = true;
    accept();
}

void frmApproveACC::cancel()
{
    m_account.clear();
    m_picked = false;
    reject();
}

#include "moc_frmApproveACC.cpp"
