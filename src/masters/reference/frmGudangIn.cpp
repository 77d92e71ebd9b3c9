/*
 * Builds the warehouse entry form: code, name, short code and a production tick, each tied to the
 * warehouse data class.
 */
#include "masters/reference/frmGudangIn.h"

frmGudangIn::frmGudangIn()
{
    setObjectName(QStringLiteral("frmGudangIn"));
    setWords(QStringLiteral("Gudang"), QStringLiteral("Gudang"));
    txtEntri0 = addCodeBox(QStringLiteral("Gudang Id :"));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"));
    txtEntri2 = addText(QStringLiteral("txtEntri2"), QStringLiteral("Short Code :"), "ShortCode", &clsGudang::ShortCode,
                        &clsGudang::setShortCode, QStringLiteral("Kode Gudang untuk dicetak di surat jalan tidak boleh kosong...!!!"));
    // Both lambdas ask dataClass() when they run, so the tick follows the record object the window
    // holds at that moment.
    chkProduksi = addCheck(
        QStringLiteral("chkProduksi"), QStringLiteral("Production Warehouse"), [this] { return dataClass()->Produksi(); },
        [this](bool on) { dataClass()->setProduksi(on); });
    addSaveCancel();
}

#include "moc_frmGudangIn.cpp"
