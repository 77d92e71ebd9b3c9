/*
 * Builds the entry window of a general discount, a rule keyed by category, brand and type with two
 * percentages. Each code has a picker and a master object (m_kat, m_merek, m_tipe); the same
 * object serves the picker, the name shown by readCurrent and the check in isNotValid. m_seqNo
 * carries the rule's number from readCurrent to writeData.
 */
#include "masters/discounts/frmStockDiscIn.h"

#include "core/clsSystem.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmTipe.h"

frmStockDiscIn::frmStockDiscIn()
{
    setObjectName(QStringLiteral("frmStockDiscIn"));
    setCaptions(QStringLiteral("Tambah Data"), QStringLiteral("Edit Data"));
    kategori = addLookup(QStringLiteral("txtEntri0"), QStringLiteral("Kategori Id :"), {"Inv_Stock_Disc", "Kategori_Id"},
                         QStringLiteral("cmdKategori"), QStringLiteral("lblNama0"), [this] { return dataClass()->ID(); },
                         [this](const QString& v) { dataClass()->setID(v); });
    merek = addLookup(QStringLiteral("txtEntri1"), QStringLiteral("Merek ID :"), {"Inv_Stock_Disc", "Merek_Id"},
                      QStringLiteral("cmdMerek"), QStringLiteral("lblNama1"), [this] { return dataClass()->Merek_ID(); },
                      [this](const QString& v) { dataClass()->setMerek_ID(v); });
    tipe = addLookup(QStringLiteral("txtEntri2"), QStringLiteral("Tipe Id :"), {"Inv_Stock_Disc", "Tipe_Id"},
                     QStringLiteral("cmdTipe"), QStringLiteral("lblNama2"), [this] { return dataClass()->Tipe_ID(); },
                     [this](const QString& v) { dataClass()->setTipe_ID(v); });
    tdbDisc[0] = addNumber(QStringLiteral("tdbDisc0"), QStringLiteral("Disc User : "), QStringLiteral("#,###,##0.####"), 0,
                           999999999999999.0, [this] { return dataClass()->Disc_User(); },
                           [this](double v) { dataClass()->setDisc_User(v); });
    tdbDisc[1] = addNumber(QStringLiteral("tdbDisc1"), QStringLiteral("Disc Reseller: "), QStringLiteral("#,###,##0.####"), 0,
                           999999999999999.0, [this] { return dataClass()->Disc_Reseller(); },
                           [this](double v) { dataClass()->setDisc_Reseller(v); });
    setCodeBox(kategori.box);
    setEditFocus(kategori.box);
    // Reads the boxes, so the message names the codes as typed. An empty one leaves its place
    // empty: category A, no brand and type T1 give 'A--T1'.
    setExistsText([this] {
        return QStringLiteral("General Discount '") + kategori.box->text().trimmed() + QLatin1Char('-')
               + merek.box->text().trimmed() + QLatin1Char('-') + tipe.box->text().trimmed() + QLatin1Char('\'');
    });
    addSaveCancel();

    m_katPicker.reset(new frmKategori());
    m_merekPicker.reset(new frmMerek());
    m_tipePicker.reset(new frmTipe());
    // The pickers must exist before they are wired; each is tied to its master object and to the
    // code box, button and name label of its lookup.
    wirePicker(m_katPicker.get(), &m_kat, kategori);
    wirePicker(m_merekPicker.get(), &m_merek, merek);
    wirePicker(m_tipePicker.get(), &m_tipe, tipe);
}

frmStockDiscIn::~frmStockDiscIn() = default;

void frmStockDiscIn::readCurrent()
{
    DiscountEntryOf::readCurrent();
    m_seqNo = dataClass()->Seq_No();
    // FindData loads the master's record, so Description is read only after a hit. On a miss the
    // label is emptied, or it would still show the name of the rule read before.
    kategori.name->setText(m_kat.FindData(dataClass()->ID()) ? m_kat.Description() : QString());
    merek.name->setText(m_merek.FindData(dataClass()->Merek_ID()) ? m_merek.Description() : QString());
    tipe.name->setText(m_tipe.FindData(dataClass()->Tipe_ID()) ? m_tipe.Description() : QString());
}

bool frmStockDiscIn::isNotValid()
{
    // An empty code skips its lookup, since a rule may leave it open. The checks run in the order
    // category, brand, type and stop at the first refusal, so one message appears at a time, with
    // its own box passed along.
    if (!kategori.box->text().isEmpty()
        && codeRefused(m_kat.FindData(kategori.box->text().trimmed()), QStringLiteral("Kategori stock tidak ditemukan...!!!"), kategori.box))
        return true;
    if (!merek.box->text().isEmpty()
        && codeRefused(m_merek.FindData(merek.box->text().trimmed()), QStringLiteral("Merek stock tidak ditemukan...!!!"), merek.box))
        return true;
    if (!tipe.box->text().isEmpty()
        && codeRefused(m_tipe.FindData(tipe.box->text().trimmed()), QStringLiteral("Tipe stock tidak ditemukan...!!!"), tipe.box))
        return true;
    // Reached only when no code was refused; answering no returns true and so stops the save.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmStockDiscIn::writeData(bool isNew)
{
    // No box shows the rule's number, so it is set from the value readCurrent kept. All three
    // codes can be changed while editing, which leaves this number to tell which rule is meant.
    dataClass()->setSeq_No(m_seqNo);
    dataClass()->UpdateData(isNew);
}

void frmStockDiscIn::onUnload()
{
    // Pickers still open are closed before the base class unloads, because they work on master
    // objects that belong to this window.
    for (ui::ChildWindow* picker :
         std::initializer_list<ui::ChildWindow*>{m_katPicker.get(), m_merekPicker.get(), m_tipePicker.get()})
        if (picker && picker->isOpen())
            picker->closeWindow();
    DiscountEntryOf::onUnload();
}

#include "moc_frmStockDiscIn.cpp"
