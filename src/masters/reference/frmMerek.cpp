/*
 * Sets up the brand list; a brand that a row of Inv_Stock names in Merek_Id is refused deletion
 * with the alert given here.
 */
#include "masters/reference/frmMerek.h"

frmMerek::frmMerek()
    : MasterListWindowOf({.caption = QStringLiteral("Master Merek"),
                          .rightsModule = QStringLiteral("INV_MEREK"),
                          .deleteWord = QStringLiteral("Merek"),
                          .inUse = {{"Inv_Stock", "Merek_Id"}},
                          .inUseAlert = QStringLiteral("Kode Merek ini telah digunakan oleh produk..!!!")})
{
    setObjectName(QStringLiteral("frmMerek"));
}

#include "moc_frmMerek.cpp"
