/*
 * Asks for a new document number and hands the swap to tax::swapNumber. The opener must fill the
 * R_ fields before ShowMe, since onLoad copies R_NoFaktur into the read-only box and cmdSave_Click
 * takes the old number from there. Only a successful swap marks the window as saved and closes it.
 */
#include "tax/frmCHFaktur.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/FormBuilder.h"
#include "tax/NumberSwap.h"

#include <QLineEdit>
#include <QPushButton>

frmCHFaktur::frmCHFaktur(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmCHFaktur"));
    setWindowTitle(QStringLiteral("Swap Transaction Number"));
    ui::FormBuilder f(this);
    m_txt[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Old No Faktur"), tax::kSwapNumberWidth);
    m_txt[0]->setReadOnly(true);
    // Keeps Tab and mouse clicks from giving this box the focus, so typing goes to the new number.
    m_txt[0]->setFocusPolicy(Qt::NoFocus);
    m_txt[1] = f.text(QStringLiteral("txtEntri1"), QStringLiteral("New No Faktur"), tax::kSwapNumberWidth);
    auto [save, cancel] = f.saveCancel();
    connect(save, &QPushButton::clicked, this, &frmCHFaktur::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCHFaktur::ShowMe() { showModal(false); }

void frmCHFaktur::onLoad()
{
    m_txt[0]->setText(R_NoFaktur);
    m_txt[1]->clear();
    m_txt[1]->setFocus();
}

void frmCHFaktur::cmdSave_Click()
{
    const QString oldNumber = m_txt[0]->text();
    const QString newNumber = m_txt[1]->text();
    // Trimmed for this test only; swapNumber receives the text as typed.
    if (newNumber.trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("No Faktur yang baru mesti diisikan...!!!"));
        m_txt[1]->setFocus();
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Ubah No Faktur ") + oldNumber + QStringLiteral(" menjadi ") + newNumber
                            + QStringLiteral(" ini ...?")))
        return;
    // Upper-cased first, so "ob" counts as "OB". With a code outside these four nothing is
    // swapped.
    const QString table = R_Table.toUpper();
    if (table != QLatin1String("OB") && table != QLatin1String("OJ") && table != QLatin1String("B") && table != QLatin1String("J"))
        return;
    const tax::SwapResult result = tax::swapNumber(table, R_Tipe, oldNumber, newNumber);
    if (!result.ok) {
        oSystem->SayAlert(result.error);
        m_txt[1]->setFocus();
        return;
    }
    setSaved();
    accept();
}

#include "moc_frmCHFaktur.cpp"
