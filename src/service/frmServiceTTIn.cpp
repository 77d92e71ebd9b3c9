/*
 * Builds and drives the entry form of an intake receipt. The constructor lays out the boxes and
 * wires the signals; loadDocument then fills them from m_data or hands a new receipt to clearForm.
 * Customer code, contact list and m_contactIds hang together: a change of the code reloads the
 * contacts, and a chosen contact brings its e-mail through the id at the same index. Saving runs
 * ValidateTandaTerima first, copies the boxes into m_data and then either closes the window or
 * clears it for the next receipt.
 */
#include "service/frmServiceTTIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"
#include "service/clsServiceTT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kIntakeModule = QStringLiteral("SVC_TANDA_TERIMA");
}

frmServiceTTIn::frmServiceTTIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmServiceTTIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "Service No :", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal :"},
                       {&dtpBeli, "dtpBeli", "Tanggal Pembelian :"},
                       {&chkBeli, "chkBeli", "Ada", 0, InRow | Narrow}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    // The receipt keeps the customer's code and shows its name; the address rows are not its business.
    showWithLabels(false, {txtEntri[3], txtEntri[4], txtEntri[5], txtEntri[6]});
    addHeaderBoxes(f, {{&cboContact, "cboContact", "Contact :", 0, Editable},
                       {&txtEmail, "txtEmail", "Email :", 100},
                       {&txtCustRef, "txtCustRef", "Customer Ref No :", 50},
                       {&txtTerimaDari, "txtTerimaDari", "Terima Dari :", 100},
                       {&dtpEst, "dtpEst", "Estimasi Waktu Pemeriksaan :"},
                       {&txtNamaBarang, "txtNamaBarang", "Nama Barang :", 250},
                       {&tdbQty, "tdbQty", "Qty :", 0, NoNegative, "#,###,###,###,##0.00"},
                       {&txtMasalah, "txtMasalah", "Masalah :", 4000},
                       {&txtAccessories, "txtAccessories", "Accessories :", 250},
                       {&txtKeterangan, "txtKeterangan", "Keterangan :", 4000},
                       {&txtTeknisi, "txtTeknisi", "Teknisi :", 50}});
    if (cboContact->lineEdit())
        cboContact->lineEdit()->setMaxLength(100);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Tanda Terima"), kIntakeModule, txtEntri[1], txtCustRef});

    // The purchase date can be entered only while the box is ticked. toggled fires on a change of
    // the tick alone, so loadDocument also sets the enabled state itself.
    connect(chkBeli, &QCheckBox::toggled, dtpBeli, &QWidget::setEnabled);
    connectSave(cmdSave, [this] { SaveTandaTerima(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked)
                showPartner();
        });
    });
    // textChanged also fires when the program sets the text, so loadDocument and clearForm refresh
    // the contact list through this connection without calling LoadContacts.
    connect(txtEntri[1], &QLineEdit::textChanged, this, &frmServiceTTIn::LoadContacts);
    // A typed code shows its customer's name when the box is left (the picker is the other way in).
    connect(txtEntri[1], &QLineEdit::editingFinished, this, [this] {
        if (findPartner(txtEntri[1]->text(), false))
            return;
        txtEntri[2]->clear();
        // A customer that could not be read is told, not shown as if there were none.
        if (nErrNo != 0)
            oSystem->TellReadFailure();
    });
    // activated comes only from a choice by the user, so putting the stored contact into the box
    // in loadDocument does not overwrite the stored e-mail.
    connect(cboContact, &QComboBox::activated, this, &frmServiceTTIn::contactChosen);
}

frmServiceTTIn::~frmServiceTTIn() = default;

// Order matters here: setting the customer code rebuilds the contact list and empties the contact
// box, so the stored contact is put in after it.
void frmServiceTTIn::loadDocument(bool existing)
{
    if (!existing) {
        clearForm();
        return;
    }
    m_data->GetData();
    enableSave(!m_data->Posted);
    txtEntri[0]->setText(m_data->ServiceNo);
    txtEntri[1]->setText(m_data->BpId);
    if (!findPartner(m_data->BpId, false))
        txtEntri[2]->clear();
    nErrNo = 0;
    txtCustRef->setText(m_data->CustRefNo);
    txtTerimaDari->setText(m_data->TerimaDari);
    txtNamaBarang->setText(m_data->STOCKNAME);
    txtMasalah->setPlainText(m_data->Problem);
    txtAccessories->setText(m_data->Accessories);
    txtKeterangan->setText(m_data->Description);
    txtTeknisi->setText(m_data->TEKNISI);
    dtpDate->setDate(m_data->Tanggal);
    dtpEst->setDate(m_data->EstDate);
    // Only the stored 1990-01-01 stands for "no purchase date".
    const bool bought = m_data->TglBeli.isValid() && m_data->TglBeli != clsServiceTT::noPurchaseDate();
    chkBeli->setChecked(bought);
    // Set directly because setChecked sends no toggled signal when the tick is already as wanted:
    // an unticked box staying unticked would leave the date enabled.
    dtpBeli->setEnabled(bought);
    dtpBeli->setDate(bought ? m_data->TglBeli : oSystem->today());
    tdbQty->setValue(m_data->QTY);
    cboContact->setCurrentText(m_data->BPContact);
    txtEmail->setText(m_data->Email);
}

void frmServiceTTIn::clearForm()
{
    // A preview: the save draws the number again.
    txtEntri[0]->setText(oSystem->GenNo(QStringLiteral("Svc_TandaTerima"), QStringLiteral("ServiceNo"), QStringLiteral("SV")));
    nErrNo = 0;
    // Emptying the customer code also empties the contact list through LoadContacts; the contact
    // text is cleared separately below, as it may be a typed name with no customer.
    for (QLineEdit* e : {txtEntri[1], txtEntri[2], txtCustRef, txtTerimaDari, txtNamaBarang, txtAccessories, txtKeterangan,
                         txtTeknisi, txtEmail})
        e->clear();
    txtMasalah->clear();
    cboContact->setCurrentText(QString());
    const QDate today = oSystem->today();
    dtpDate->setDate(today);
    dtpBeli->setDate(today);
    dtpEst->setDate(today);
    chkBeli->setChecked(true);
    tdbQty->setValue(0);
}

// Opens the customer's detail rows, adds one entry per row and closes them again. An empty code
// just leaves the list empty and m_contactsUnread as it was.
void frmServiceTTIn::LoadContacts(const QString& custId)
{
    cboContact->clear();
    m_contactIds.clear();
    if (!custId.trimmed().isEmpty()) {
        clsCustomer c;
        c.setCode(custId.trimmed());
        c.OpenDataDtl();
        db::Recordset* rs = c.DataSource(1);
        const bool read = rs && rs->isOpen();
        if (read)
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                c.GetDataDtl();
                cboContact->addItem(QStringList{c.D_ND, c.D_NT, c.D_Marga}.join(QLatin1Char(' ')).simplified());
                // Must grow in step with the list, as contactChosen uses the list index to find
                // the id.
                m_contactIds << QVariant(c.D_No);
            }
        c.CloseData();
        // A list that could not be read is told, not offered empty as if the customer had no contacts; once
        // while the reads keep failing, since the list follows every key typed into the code.
        if (!read && !m_contactsUnread)
            oSystem->TellReadFailure();
        // With the database away, typing "C", "C0", "C01" tells once; a read that succeeds arms
        // the message again.
        m_contactsUnread = !read;
        nErrNo = 0;
        sErrMsg.clear();
    }
    // Qt makes the first entry added to an empty list current; without this the first contact
    // would look chosen.
    cboContact->setCurrentIndex(-1);
}

// The upper bound is needed because the box is editable and may hold entries beyond the listed
// contacts, for which there is no id.
void frmServiceTTIn::contactChosen(int index)
{
    // A listed contact brings its e-mail; a typed name changes nothing else.
    if (index < 0 || index >= m_contactIds.size() || cboContact->currentText().isEmpty())
        return;
    clsCustomer c;
    // A contact that could not be read is told; the e-mail stays.
    if (lookUpWith([&] { return c.FindContact(m_contactIds.at(index)); }) == LookUp::Found)
        txtEmail->setText(c.D_Email);
}

// Checks customer, item name, technician and problem in that order and stops at the first that
// fails. The question comes last, so the operator is asked only about a receipt that passed; a
// "no" also answers true.
bool frmServiceTTIn::ValidateTandaTerima()
{
    const QString code = txtEntri[1]->text().trimmed();
    const LookUp customer = code.isEmpty() ? LookUp::NotFound : lookUp(clsCustomer(), code);
    // A failed read stops the save without claiming that the customer does not exist.
    if (customer == LookUp::NotRead)
        return true;
    if (customer == LookUp::NotFound)
        return refuse(QStringLiteral("Customer tidak ditemukan...!!!"), txtEntri[1]);
    if (txtNamaBarang->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Nama stock tidak boleh kosong...!!!"), txtNamaBarang);
    if (txtTeknisi->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Nama Teknisi tidak boleh kosong...!!!"), txtTeknisi);
    if (txtMasalah->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("Masalah tidak boleh kosong...!!!"), txtMasalah);
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data tanda terima ini... ?"));
}

void frmServiceTTIn::SaveTandaTerima()
{
    if (ValidateTandaTerima())
        return;
    clsServiceTT& d = *m_data;
    d.ServiceNo = txtEntri[0]->text().trimmed();
    d.BpId = txtEntri[1]->text().trimmed();
    d.CustRefNo = txtCustRef->text();
    d.TerimaDari = txtTerimaDari->text();
    d.Problem = txtMasalah->toPlainText();
    d.Accessories = txtAccessories->text();
    d.BPContact = cboContact->currentText();
    d.Description = txtKeterangan->text();
    d.STOCKNAME = txtNamaBarang->text();
    d.TEKNISI = txtTeknisi->text();
    d.Email = txtEmail->text();
    d.Tanggal = dtpDate->date();
    d.EstDate = dtpEst->date();
    // An unticked box is stored as the fixed date that loadDocument reads back as no purchase
    // date.
    d.TglBeli = chkBeli->isChecked() ? dtpBeli->date() : clsServiceTT::noPurchaseDate();
    d.QTY = tdbQty->value();
    if (!reportSave(d.UpdateData(isNew()),
                    QStringLiteral("Tanda Terima ") + d.ServiceNo
                        + QStringLiteral(" telah diposting, perubahan tidak disimpan...!!!"))) {
        txtCustRef->setFocus();
        return;
    }
    if (!isNew()) {
        accept();
        return;
    }
    clearForm();
    txtCustRef->setFocus();
}

#include "moc_frmServiceTTIn.cpp"
