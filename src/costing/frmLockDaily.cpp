#include "costing/frmLockDaily.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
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
    // Opened again from the menu while it stands: brought forward with what the operator typed.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Without modality: the operator may use other windows meanwhile. A lock date that cannot be read keeps the
    // window closed (the opening tells the failure), so the close date is never offered as if it were the lock.
    showModeless(false);
}

void frmLockDaily::onLoad()
{
    try {
        m_dtpDate->setDate(costing::GetLockDate());
    } catch (const costing::DatabaseError&) {
        // Counted by the connection: the opening tells it once, with its log reference.
    }
}

void frmLockDaily::cmdSave_Click()
{
    const QDate date = m_dtpDate->date();
    if (date < dCloseDate) {
        oSystem->SayAlert(QStringLiteral(" Lock Date harus lebih besar atau sama dengan close date ")
                          + dCloseDate.toString(QStringLiteral("dd-MM-yyyy")));
        return;
    }
    // A failure names the work: "Simpan Lock Date 05-03-2026 gagal: ...".
    const failure::Doing naming(QStringLiteral("Simpan Lock Date ") + date.toString(QStringLiteral("dd-MM-yyyy")));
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
