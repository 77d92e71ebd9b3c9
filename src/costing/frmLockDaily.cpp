#include "costing/frmLockDaily.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"

#include <QPushButton>

frmLockDaily::frmLockDaily(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmLockDaily"));
    setWindowTitle(QStringLiteral("Daily Lock"));
    ui::FormBuilder f(this);
    m_dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
    QPushButton* save = f.button(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* cancel = f.button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &frmLockDaily::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLockDaily::ShowMe()
{
    // Without modality: the operator may use other windows meanwhile.
    setSaved(false);
    ui::EntryBehaviour::install(this);
    onLoad();
    setModal(false);
    show();
    raise();
    activateWindow();
}

void frmLockDaily::onLoad()
{
    QDate shown = dCloseDate;
    try {
        shown = costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        oSystem->SayAlert(e.text());
    }
    m_dtpDate->setDate(shown);
}

void frmLockDaily::cmdSave_Click()
{
    const QDate date = m_dtpDate->date();
    if (date < dCloseDate) {
        oSystem->SayAlert(QStringLiteral(" Lock Date harus lebih besar atau sama dengan close date ")
                          + dCloseDate.toString(QStringLiteral("dd-MM-yyyy")));
        return;
    }
    db::Recordset rs;
    bool ok = oCnn->fill(QStringLiteral("SELECT LockDate FROM inv_Lock WHERE PTID = ? AND LOID = ? LIMIT 1"), rs, {sPTID, sLOID});
    if (ok) {
        if (rs.RecordCount() == 0)
            ok = oCnn->execute(QStringLiteral("INSERT INTO inv_Lock (PTID, LOID, LockDate) VALUES (?, ?, ?)"), {sPTID, sLOID, date});
        else
            ok = oCnn->execute(QStringLiteral("UPDATE inv_Lock SET LockDate = ? WHERE PTID = ? AND LOID = ?"), {date, sPTID, sLOID});
    }
    if (ok) {
        dLockDate = date;
        setSaved();
    } else {
        oSystem->SetError(*oCnn);
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
    }
    accept();
}

#include "moc_frmLockDaily.cpp"
