/*
 * Sets up the unit list and adds a toolbar button that opens the conversions of the current unit.
 * The conversion dialog is given this window's own data class, so both work on one object.
 */
#include "masters/reference/frmUOM.h"

#include "platform/ui/ToolBar.h"

frmUOM::frmUOM()
    : MasterListWindowOf({.caption = QStringLiteral("Master Satuan Barang"),
                          .rightsModule = QStringLiteral("INV_UOM"),
                          .enter = GridAction::Nothing,
                          .deleteWord = QStringLiteral("Satuan Barang"),
                          .inUse = {{"Inv_Stock", "Unit"}},
                          .inUseAlert = QStringLiteral("Kode Satuan ini telah digunakan oleh produk..!!!")})
{
    setObjectName(QStringLiteral("frmUOM"));
    // The first word is the key that onToolbarButton compares; change both together.
    tlbMenu->addButton(QStringLiteral("Konversi"), QStringLiteral("Konversi"));
}

void frmUOM::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Konversi"))
        ShowConversion();
}

void frmUOM::ShowConversion()
{
    if (!dataClass() || dataClass()->Eof())
        return;
    // Loads the current row so that the dialog finds the right unit ID in the shared object.
    dataClass()->GetData();
    if (!m_conversions)
        m_conversions.reset(new frmUOMDtl());
    m_conversions->ShowMe(dataClass());
}

#include "moc_frmUOM.cpp"
