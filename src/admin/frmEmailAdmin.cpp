#include "admin/frmEmailAdmin.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"

#include <QSignalBlocker>

#include <tuple>

namespace {

const char* const kEmailFields[] = {"TOName", "TOEmail", "CCName", "CCEmail"};

}  // namespace

frmEmailAdmin::frmEmailAdmin(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmEmailAdmin"));
    setWindowTitle(QStringLiteral("Setup Admin Email"));
    ui::FormBuilder f(this);
    cboModule = f.combo(QStringLiteral("cboModule"), QStringLiteral("Module:"), {QStringLiteral("TT"), QStringLiteral("PO")});
    const char* const labels[] = {"TO Name :", "TO Email :", "CC Name :", "CC Email :"};
    for (int i = 0; i < 4; ++i)
        txtEntri[i] = f.text(QStringLiteral("txtEntri%1").arg(i), QString::fromLatin1(labels[i]), 100);
    txtDescription = f.memo(QStringLiteral("txtEntri4"), QStringLiteral("Description :"), 250);
    std::tie(cmdSave, cmdCancel) = f.saveCancel();
    connect(cboModule, &QComboBox::currentTextChanged, this, &frmEmailAdmin::readRow);
    connect(cmdSave, &QPushButton::clicked, this, &frmEmailAdmin::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmEmailAdmin::ShowMe() { showModal(false); }

void frmEmailAdmin::onLoad()
{
    {
        const QSignalBlocker quiet(cboModule);
        cboModule->setCurrentIndex(0);
    }
    readRow();
}

void frmEmailAdmin::readRow()
{
    for (QLineEdit* box : txtEntri)
        box->clear();
    txtDescription->clear();
    m_new = true;
    // A failure is told naming the read (the database's text goes to the log).
    const failure::Doing naming(QStringLiteral("Membaca Setup Admin Email ") + cboModule->currentText());
    // Until the code's row is read, the empty boxes must not pass for a row without texts: Save waits.
    cmdSave->setEnabled(false);
    sSQL = QStringLiteral("SELECT TOName, TOEmail, CCName, CCEmail, Description FROM Inv_Setup_Admin_Email "
                          "WHERE PTID = ? AND LOID = ? AND Menu = ? LIMIT 1");
    auto rs = oSystem->OpenRst(*oCnn, sSQL, {sPTID, sLOID, cboModule->currentText()});
    if (oSystem->IsError() || !rs->isOpen())
        return;
    cmdSave->setEnabled(true);
    if (rs->Eof())
        return;
    m_new = false;
    for (int i = 0; i < 4; ++i)
        txtEntri[i]->setText(rs->text(QString::fromLatin1(kEmailFields[i])));
    txtDescription->setPlainText(rs->text(QStringLiteral("Description")));
}

void frmEmailAdmin::save()
{
    // One statement: the row of company, location and code is added or its five texts replaced, also when
    // another workstation added it since the window read it.
    const failure::Doing naming(QStringLiteral("Menyimpan Setup Admin Email ") + cboModule->currentText());
    QVariantList values{sPTID, sLOID, cboModule->currentText()};
    for (QLineEdit* box : txtEntri)
        values << db::Dialect::validText(box->text());
    values << db::Dialect::validText(txtDescription->toPlainText());
    oSystem->Execute(*oCnn,
                     QStringLiteral("INSERT INTO Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, TOEmail, CCName, CCEmail, Description) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (PTID, LOID, Menu) DO UPDATE SET "
                                    "TOName = excluded.TOName, TOEmail = excluded.TOEmail, CCName = excluded.CCName, "
                                    "CCEmail = excluded.CCEmail, Description = excluded.Description"),
                     values);
    if (oSystem->IsError())
        return;
    m_new = false;
    setSaved();
    accept();
}

#include "moc_frmEmailAdmin.cpp"
