/*
 * Builds the entry window of a discount scheme from one code box and six percentage boxes.
 * Bindings carry the values to and from the data class; readCurrent keeps the code of the scheme
 * being edited, and writeData puts it back before an update.
 */
#include "masters/discounts/frmSetDiscIn.h"

#include "platform/ui/NumericBox.h"

frmSetDiscIn::frmSetDiscIn()
{
    setObjectName(QStringLiteral("frmSetDiscIn"));
    setCaptions(QStringLiteral("Tambah Data Setup Disc"), QStringLiteral("Edit Data Setup Disc"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data setup discount ini... ?"));
    txtEntri0 = addText(QStringLiteral("txtEntri0"), QStringLiteral("Kode Discount :"), {"Inv_SetDisc", "Disc_Id"}, true,
                        [this] { return dataClass()->ID(); }, [this](const QString& v) { dataClass()->setID(v); },
                        QStringLiteral("Kode Discount  tidak boleh kosong...!!!"));
    setCodeBox(txtEntri0);
    static const char* const labels[6] = {"Discount 1 (%) :",  "Discount 2 (%) :", "Discount 3 (%)  :",
                                          "Discount 4 (%) :", "Discount 5 (%) :", "Discount 6 (%) :"};
    // Boxes count from 0 and the data class from 1: tdbDisc[0] reads and writes Disc(1),
    // tdbDisc[5] Disc(6). The lambdas copy i, as the loop ends before they run.
    for (int i = 0; i < 6; ++i)
        tdbDisc[i] = addNumber(QStringLiteral("tdbDisc%1").arg(i), QString::fromLatin1(labels[i]),
                               QStringLiteral("#,###,##0.####"), 0, 999999999999999.0,
                               [this, i] { return dataClass()->Disc(i + 1); },
                               [this, i](double v) { dataClass()->setDisc(i + 1, v); });
    setEditFocus(tdbDisc[0]);
    setExistsText([this] { return QStringLiteral("Discount ID '") + txtEntri0->text().trimmed() + QLatin1Char('\''); });
    addSaveCancel();
}

void frmSetDiscIn::readCurrent()
{
    DiscountEntryOf::readCurrent();
    m_key = dataClass()->ID();
}

void frmSetDiscIn::writeData(bool isNew)
{
    // An update must reach the scheme that was read, so its code replaces whatever the code box
    // gave; a new scheme keeps the typed one.
    if (!isNew)
        dataClass()->setID(m_key);
    dataClass()->UpdateData(isNew);
}

#include "moc_frmSetDiscIn.cpp"
