#include "masters/reference/frmTipeIn.h"

frmTipeIn::frmTipeIn()
{
    setObjectName(QStringLiteral("frmTipeIn"));
    setWords(QStringLiteral("Tipe"), QStringLiteral("Tipe Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Tipe Id :"), 50, getter(&clsTipe::ID), setter(&clsTipe::setID));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"), 100, getter(&clsTipe::Description), setter(&clsTipe::setDescription));
    addSaveCancel();
}
