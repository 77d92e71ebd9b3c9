/*
 * Lets an operator edit the e-mail and phone number held in one setopr row. Loading picks that row
 * and keeps its key; saving writes back by that key and then refreshes the copies in oSystem. The
 * two steps share m_hasRow, which gates the update.
 */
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
    // Keeps Enter in a text field from pressing this button, as Qt dialogs do with auto-default
    // buttons.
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
    // Reset before the read, so an early return below cannot leave a save using an earlier row's
    // key.
    m_hasRow = false;
    m_email->clear();
    m_hp->clear();
    // The row of the current PTID and LOID sorts first (0), otherwise the lowest key wins: with
    // rows A/1 and A/2 and current A/2, A/2 is read.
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
    m_ptid = rs->text(QStringLiteral("PTID"));
    m_loid = rs->text(QStringLiteral("LOID"));
    m_opr = rs->text(QStringLiteral("OPR"));
    m_hasRow = true;
}

void frmProfil::cmdSave_Click()
{
    if (m_hasRow) {
        // Only the row that was read; the operator's rows of other companies and locations keep theirs.
        oSystem->Execute(*oCnn, QStringLiteral("update setopr set Email=?, HP=? where PTID=? and LOID=? and OPR=?"),
                         {m_email->text(), m_hp->text(), m_ptid, m_loid, m_opr});
        // On an error the window stays open with the typed text, and the session values stay
        // unchanged.
        if (oSystem->IsError())
            return;
        oSystem->userEmail = m_email->text();
        oSystem->userHP = m_hp->text();
        setSaved();
    }
    accept();
}

#include "moc_frmProfil.cpp"
