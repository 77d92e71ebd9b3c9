#include "masters/reference/frmGudangIn.h"

frmGudangIn::frmGudangIn()
{
    setObjectName(QStringLiteral("frmGudangIn"));
    setWords(QStringLiteral("Gudang"), QStringLiteral("Gudang"));
    txtEntri0 = addCodeBox(QStringLiteral("Gudang Id :"), 20, getter(&clsGudang::ID), setter(&clsGudang::setID));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"), 100, getter(&clsGudang::Description), setter(&clsGudang::setDescription));
    txtEntri2 = addText(QStringLiteral("txtEntri2"), QStringLiteral("Short Code :"), 10, false, getter(&clsGudang::ShortCode),
                        setter(&clsGudang::setShortCode),
                        QStringLiteral("Kode Gudang untuk dicetak di surat jalan tidak boleh kosong...!!!"));
    chkProduksi = addCheck(
        QStringLiteral("chkProduksi"), QStringLiteral("Production Warehouse"), [this] { return dataClass()->Produksi(); },
        [this](bool on) { dataClass()->setProduksi(on); });
    addSaveCancel();
}
