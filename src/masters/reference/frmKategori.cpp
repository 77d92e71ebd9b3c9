/*
 * Sets up the category list; a category that a row of Inv_Stock names in Kategori_Id is refused
 * deletion with the alert given here.
 */
#include "masters/reference/frmKategori.h"

frmKategori::frmKategori()
    : MasterListWindowOf({.caption = QStringLiteral("Master Kategori"),
                          .rightsModule = QStringLiteral("INV_KATEGORI"),
                          .deleteWord = QStringLiteral("Kategori"),
                          .inUse = {{"Inv_Stock", "Kategori_Id"}},
                          .inUseAlert = QStringLiteral("Kode Kategori ini telah terdapat stock..!!!")})
{
    setObjectName(QStringLiteral("frmKategori"));
}

#include "moc_frmKategori.cpp"
