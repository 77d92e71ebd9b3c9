#include "masters/reference/frmKategoriIn.h"

frmKategoriIn::frmKategoriIn()
{
    setObjectName(QStringLiteral("frmKategoriIn"));
    setWords(QStringLiteral("Kategori"), QStringLiteral("Kategori Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Kategori Id :"), 50, getter(&clsKategori::ID), setter(&clsKategori::setID));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"), 100, getter(&clsKategori::Description),
                           setter(&clsKategori::setDescription));
    chkSales = addCheck(
        QStringLiteral("chkSales"), QStringLiteral("Sales"), [this] { return dataClass()->Sales() == 1; },
        [this](bool on) { dataClass()->setSales(on ? 1 : 0); });
    addSaveCancel();
}
