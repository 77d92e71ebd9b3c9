#include "core/frmChangePass.h"

#include "core/Globals.h"
#include "core/PasswordHash.h"
#include "core/StoredPassword.h"
#include "core/clsSystem.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChangePass::frmChangePass(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmChangePass"));
    setWindowTitle(QStringLiteral("Change Password"));

    // The three boxes stand in one frame, the buttons below it.
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    ui::FormBuilder f(frame);
    const char* const labels[3] = {"Password Lama :", "Password Baru :", "Confirm Password :"};
    for (int i = 0; i < 3; ++i) {
        m_txt[i] = f.text(QStringLiteral("txtEntri%1").arg(i), QString::fromLatin1(labels[i]), 20);
        m_txt[i]->setEchoMode(QLineEdit::Password);
        // Each typed character shows as "*", whatever the style's own mask character is.
        m_txt[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        QPalette p = m_txt[i]->palette();
        p.setColor(QPalette::Text, Qt::blue);
        m_txt[i]->setPalette(p);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setToolTip(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setToolTip(QStringLiteral("Cancel"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &frmChangePass::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmChangePass::ShowMe() { showModal(false); }

void frmChangePass::onLoad()
{
    // This dialog's boxes take light green when they have the focus, whatever the settings say (the
    // entry behaviour is installed with the settings' colour when the dialog is shown).
    ui::EntryBehaviour::install(this, QStringLiteral("&HC0FFC0"));
    // The row of the current login comes first; the password is the same on every row of the operator
    // unless it was set apart outside the program.
    m_read = false;
    m_kunci.clear();
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("select * from v_operator ")
                                   + QStringLiteral(" Where OPR=? order by case when PTID=? and LOID=? then 0 else 1 end, PTID, LOID LIMIT 1"),
                               {oSystem->userid, sPTID, sLOID});
    if (!rs->isOpen()) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
    } else if (rs->RecordCount() == 0) {
        oSystem->SayAlert(QStringLiteral("Operator anda tidak ditemukan...!!!"));
    } else {
        rs->MoveFirst();
        m_kunci = rs->text(QStringLiteral("KUNCI"));
        m_read = true;
    }
    for (QLineEdit* t : m_txt)
        t->clear();
    m_txt[0]->setFocus();
}

void frmChangePass::cmdSave_Click()
{
    // Passwords are taken as typed, blanks included, as the login takes them; letter case does not count.
    // Without the operator's row nothing can be compared: the change is refused.
    const StoredPassword::Check check =
        m_read ? StoredPassword::check(m_kunci, m_txt[0]->text()) : StoredPassword::Check::Differs;
    if (check != StoredPassword::Check::Matches) {
        oSystem->SayAlert(check == StoredPassword::Check::CipherKeyMissing
                              ? StoredPassword::cipherKeyMissingMessage()
                              : QStringLiteral("Password Lama Anda Salah") + QStringLiteral("\r\r") + QStringLiteral("Tolong Ulangi Lagi...!!!"));
        m_txt[0]->setFocus();
        return;
    }
    const QString newPass = m_txt[1]->text().toUpper();
    if (m_txt[2]->text().toUpper() != newPass) {
        oSystem->SayAlert(QStringLiteral("Password Baru Anda Tidak Sesuai") + QStringLiteral("\r\r") + QStringLiteral("Tolong Ulangi Lagi...!!!"));
        m_txt[1]->setFocus();
        return;
    }
    if (const QString breach = PasswordHash::ruleBreach(m_txt[1]->text()); !breach.isEmpty()) {
        oSystem->SayAlert(breach);
        m_txt[1]->setFocus();
        return;
    }
    // Every row of the operator, whatever its company and location, takes the new password.
    if (!oCnn->execute(QStringLiteral("update setopr set Kunci=? where OPR=?"), {PasswordHash::hash(newPass), oSystem->userid})) {
        oSystem->SayAlert(oCnn->errorText());
        reject();
        return;
    }
    oSystem->SayAlert(QStringLiteral("Password Anda Telah Berubah") + QStringLiteral("\r\r")
                      + QStringLiteral("Gunakanlah Password Baru Ini Saat Anda Login Berikutnya"));
    setSaved();
    accept();
}

#include "moc_frmChangePass.cpp"
