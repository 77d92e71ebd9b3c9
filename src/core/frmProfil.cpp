#include "core/frmProfil.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/FormBuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frmProfil::frmProfil(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmProfil"));
    setWindowTitle(QStringLiteral("Profil Operator"));
    ui::FormBuilder f(this);
    m_email = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Email"), 100);
    m_hp = f.text(QStringLiteral("txtEntri1"), QStringLiteral("HP"), 20);
    QPushButton* save = f.button(QStringLiteral("cmdSave"), QString(), QStringLiteral("Save"));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    save->setAccessibleName(QStringLiteral("Save"));
    save->setAutoDefault(false);
    QPushButton* cancel = f.button(QStringLiteral("cmdCancel"), QString(), QStringLiteral("Cancel"));
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &frmProfil::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmProfil::ShowMe() { showModal(false); }

void frmProfil::onLoad()
{
    m_hasRow = false;
    m_email->clear();
    m_hp->clear();
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("select * from setopr ")
                                   + QStringLiteral(" where OPR=? order by case when PTID=? and LOID=? then 0 else 1 end, PTID, LOID LIMIT 1"),
                               {oSystem->userid, sPTID, sLOID});
    if (!rs->isOpen()) {
        oSystem->IsError();
        return;
    }
    if (rs->RecordCount() == 0)
        return;
    rs->MoveFirst();
    m_email->setText(rs->text(QStringLiteral("Email")));
    m_hp->setText(rs->text(QStringLiteral("HP")));
    m_hasRow = true;
}

void frmProfil::cmdSave_Click()
{
    if (m_hasRow) {
        // The profile belongs to the operator: every row of the operator carries it.
        oSystem->Execute(*oCnn, QStringLiteral("update setopr set Email=?, HP=? where OPR=?"),
                         {m_email->text(), m_hp->text(), oSystem->userid});
        if (oSystem->IsError())
            return;
        oSystem->userEmail = m_email->text();
        oSystem->userHP = m_hp->text();
        setSaved();
    }
    accept();
}
