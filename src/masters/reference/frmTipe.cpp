/*
 * Sets up the product type list; a type that a row of Inv_Stock names in Tipe_Id is refused
 * deletion with the alert given here.
 */
#include "masters/reference/frmTipe.h"

frmTipe::frmTipe()
    : MasterListWindowOf({.caption = QStringLiteral("Master Tipe"),
                          .rightsModule = QStringLiteral("INV_TIPE"),
                          .deleteWord = QStringLiteral("Tipe"),
                          .inUse = {{"Inv_Stock", "Tipe_Id"}},
                          .inUseAlert = QStringLiteral("Kode Tipe ini telah digunakan oleh produk..!!!")})
{
    setObjectName(QStringLiteral("frmTipe"));
}

#include "moc_frmTipe.cpp"
