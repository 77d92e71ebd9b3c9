/*
 * Builds the category entry form from a code box, a name box and the sales tick.
 */
#include "masters/reference/frmKategoriIn.h"

frmKategoriIn::frmKategoriIn()
{
    setObjectName(QStringLiteral("frmKategoriIn"));
    setWords(QStringLiteral("Kategori"), QStringLiteral("Kategori Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Kategori Id :"));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"));
    // Sales is a number in the data class: exactly 1 shows as ticked, and the tick writes back 1
    // or 0.
    chkSales = addCheck(
        QStringLiteral("chkSales"), QStringLiteral("Sales"), [this] { return dataClass()->Sales() == 1; },
        [this](bool on) { dataClass()->setSales(on ? 1 : 0); });
    addSaveCancel();
}

#include "moc_frmKategoriIn.cpp"
