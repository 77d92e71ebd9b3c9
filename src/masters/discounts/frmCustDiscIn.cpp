/*
 * Edits one customer discount through four code boxes, each with a picker window and a lookup
 * object. The constructor ties the boxes to the data object and to their pickers. Loading keeps
 * the customer and the row number in the window, the checks look up the codes, and writeData puts
 * the kept values back into the data object before it saves. Unloading closes the pickers that are
 * still open.
 */
#include "masters/discounts/frmCustDiscIn.h"

#include "core/clsSystem.h"
#include "masters/discounts/frmSetDisc.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmTipe.h"

frmCustDiscIn::frmCustDiscIn()
{
    setObjectName(QStringLiteral("frmCustDiscIn"));
    setCaptions(QStringLiteral("Tambah Data"), QStringLiteral("Edit Data"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data ini... ?"));
    // The two lambdas read and store the code through dataClass() when they run, not when they are
    // created, so no data object is needed while the window is being built.
    kategori = addLookup(QStringLiteral("txtEntri0"), QStringLiteral("Kategori Id :"), {"Inv_Customer_Disc", "Kategori_Id"},
                         QStringLiteral("cmdKategori"), QStringLiteral("lblNama0"), [this] { return dataClass()->ID(); },
                         [this](const QString& v) { dataClass()->setID(v); });
    merek = addLookup(QStringLiteral("txtEntri1"), QStringLiteral("Merek ID :"), {"Inv_Customer_Disc", "Merek_Id"},
                      QStringLiteral("cmdMerek"), QStringLiteral("lblNama1"), [this] { return dataClass()->Merek_ID(); },
                      [this](const QString& v) { dataClass()->setMerek_ID(v); });
    tipe = addLookup(QStringLiteral("txtEntri2"), QStringLiteral("Tipe Id :"), {"Inv_Customer_Disc", "Tipe_Id"},
                     QStringLiteral("cmdTipe"), QStringLiteral("lblNama2"), [this] { return dataClass()->Tipe_ID(); },
                     [this](const QString& v) { dataClass()->setTipe_ID(v); });
    // The empty string stands where the other three lookups name their label: a scheme has no name
    // to show, so readCurrent sets none for it.
    disc = addLookup(QStringLiteral("txtEntri3"), QStringLiteral("Kode Disc :"), {"Inv_Customer_Disc", "Disc_Id"},
                     QStringLiteral("cmdDisc"), QString(), [this] { return dataClass()->Disc_ID(); },
                     [this](const QString& v) { dataClass()->setDisc_ID(v); });
    setCodeBox(kategori.box);
    setEditFocus(kategori.box);
    setExistsText([this] { return QStringLiteral("Discount Customer '") + kategori.box->text().trimmed() + QLatin1Char('\''); });
    addSaveCancel();

    m_katPicker.reset(new frmKategori());
    m_merekPicker.reset(new frmMerek());
    m_tipePicker.reset(new frmTipe());
    m_discPicker.reset(new frmSetDisc());
    // Wired last, because each call needs both the finished box and the existing picker. The
    // picker shares its lookup object with readCurrent and isNotValid, so what that object holds
    // is whatever was looked up last.
    wirePicker(m_katPicker.get(), &m_kat, kategori);
    wirePicker(m_merekPicker.get(), &m_merek, merek);
    wirePicker(m_tipePicker.get(), &m_tipe, tipe);
    wirePicker(m_discPicker.get(), &m_scheme, disc);
}

frmCustDiscIn::~frmCustDiscIn() = default;

void frmCustDiscIn::onLoad()
{
    DiscountEntryOf::onLoad();
    // Copied from the data object at load so that writeData does not depend on what that object
    // holds by the time of the save. The row number stays 0 until readCurrent takes it from an
    // existing row.
    m_custId = dataClass()->CUST_ID();
    m_seqNo = 0;
}

void frmCustDiscIn::readCurrent()
{
    DiscountEntryOf::readCurrent();
    m_seqNo = dataClass()->Seq_No();
    // FindData has to run before Description, as it loads the record the name comes from. A code
    // that is empty or no longer exists shows an empty name.
    kategori.name->setText(m_kat.FindData(dataClass()->ID()) ? m_kat.Description() : QString());
    merek.name->setText(m_merek.FindData(dataClass()->Merek_ID()) ? m_merek.Description() : QString());
    tipe.name->setText(m_tipe.FindData(dataClass()->Tipe_ID()) ? m_tipe.Description() : QString());
}

bool frmCustDiscIn::isNotValid()
{
    // A box of blanks is looked up as the empty code, which no master holds.
    if (!kategori.box->text().isEmpty()
        && codeRefused(m_kat.FindData(kategori.box->text().trimmed()), QStringLiteral("Kategori stock tidak ditemukan...!!!"), kategori.box))
        return true;
    // Only a box with no text at all skips the lookup and stands for any brand. The first refused
    // code ends the checks, so the later boxes are not looked at until it is corrected.
    if (!merek.box->text().isEmpty()
        && codeRefused(m_merek.FindData(merek.box->text().trimmed()), QStringLiteral("Merek stock tidak ditemukan...!!!"), merek.box))
        return true;
    if (!tipe.box->text().isEmpty()
        && codeRefused(m_tipe.FindData(tipe.box->text().trimmed()), QStringLiteral("Tipe stock tidak ditemukan...!!!"), tipe.box))
        return true;
    // Unlike the three codes above, an empty scheme is looked up too and is not excused. A
    // discount without an existing scheme has no percentages, and the inner join in clsStockDisc
    // would leave it out.
    if (codeRefused(m_scheme.FindData(disc.box->text().trimmed()), QStringLiteral("Kode Discount tidak ditemukan...!!!"), disc.box))
        return true;
    // Asked last, so the user confirms only codes that passed. A refusal returns true and holds
    // back the save just as a bad code does.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmCustDiscIn::writeData(bool isNew)
{
    // Both values must be set before UpdateData, which takes the row to write from the data
    // object.
    dataClass()->setCUST_ID(m_custId);
    dataClass()->setSeq_No(m_seqNo);
    dataClass()->UpdateData(isNew);
}

void frmCustDiscIn::onUnload()
{
    // The list type is spelled out because the four pickers are of different classes and are
    // handled here through their common base.
    for (ui::ChildWindow* picker : std::initializer_list<ui::ChildWindow*>{m_katPicker.get(), m_merekPicker.get(),
                                                                           m_tipePicker.get(), m_discPicker.get()})
        if (picker && picker->isOpen())
            picker->closeWindow();
    DiscountEntryOf::onUnload();
}

#include "moc_frmCustDiscIn.cpp"
