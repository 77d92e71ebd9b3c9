/*
 * Entry window for one customer receipt: it loads or starts a document, keeps the customer, its
 * contacts and the invoice lines in step, and saves them as one draft. The picker and the focus
 * leaving the customer box both end in customerChanged, which compares the code with
 * m_lastCustomer to decide whether the lines still apply. m_loading keeps the focus handler quiet
 * while loadDocument fills the boxes. On saving, CheckData runs first, and its true means that
 * nothing is written.
 */
#include "receivables/frmTT_CustIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/PartnerContacts.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/clsAR.h"
#include "receivables/clsTT_Cust.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The longest note a line keeps (its column's width).
constexpr int kCustReceiptNote = 200;

}  // namespace

frmTT_CustIn::frmTT_CustIn(QWidget* parent) : DocumentEntryWindowOf<clsTT_Cust, HandOverEntry>(parent)
{
    setObjectName(QStringLiteral("frmTT_CustIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Bukti", 20, Upper | ReadOnly}, {&dtpDate, "dtpDate", "Tanggal"}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri, true);
    // Lets eventFilter notice when the focus leaves the customer code.
    txtEntri[1]->installEventFilter(this);
    addHeaderBoxes(f, {{&txtEntri[7], "txtEntri7", "Keterangan", 200},
                       {&cboPerson, "cboPerson", "Contact Person", 0, Editable},
                       {&cboPersonId, "cboPersonId", "", 0, Hidden},
                       {&Text1, "Text1", "Alamat", 250},
                       {&Text2, "Text2", "Telp :", 50}});
    // lineEdit() is null for a combo box that is not editable, so this relies on the Editable flag
    // above.
    cboPerson->lineEdit()->setMaxLength(100);
    addLines(f, cKet, {cKet});
    declare({QStringLiteral("Data"), QStringLiteral("INV_CUST_TT"), txtEntri[1], txtEntri[7]});
    declareNumbering(txtEntri[0], QStringLiteral("Inv_TT_Cust"), QStringLiteral("TTC"));
    // Passing true rebuilds the contacts even if the same customer is picked again; the lines are
    // emptied only when the code differs.
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (!picked)
                return;
            showPartner();
            customerChanged(true);
        });
    });
    // activated fires only for a choice made by the user, so setCurrentIndex in loadDocument does
    // not replace the stored address and telephone.
    connect(cboPerson, &QComboBox::activated, this, &frmTT_CustIn::contactChosen);
    // An edited note of 230 characters is cut to its first 200 at once, so the user sees what will
    // be kept. saveData applies the same limit again to each line it collects.
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col == cKet && VsGrid->textMatrix(row, cKet).size() > kCustReceiptNote)
            VsGrid->setTextMatrix(row, cKet, VsGrid->textMatrix(row, cKet).left(kCustReceiptNote));
    });
}

frmTT_CustIn::~frmTT_CustIn() = default;

void frmTT_CustIn::loadDocument(bool existing)
{
    // A message box shown during loading can take the focus from the customer box; without this
    // flag that would run customerChanged on a half-filled window.
    m_loading = true;
    if (existing) {
        m_data->GetData();
        // A posted receipt can still be opened and read, but not saved.
        enableSave(!m_data->Posted);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        // A customer that could not be read is told, and its contacts are not read for another's.
        const LookUp customer = lookUpWith([&] { return findPartner(m_data->CUST_ID, false); });
        txtEntri[7]->setText(m_data->Uraian);
        if (customer == LookUp::NotRead)
            clearContacts();
        else
            documents::fillContacts(*partner(), cboPerson, cboPersonId);
        // An empty or unlisted person gives -1, which leaves both combo boxes without a choice.
        const int at = m_data->Person.isEmpty() ? -1 : cboPerson->findText(m_data->Person);
        cboPerson->setCurrentIndex(at);
        cboPersonId->setCurrentIndex(at);
        // Must follow setCurrentIndex, which replaces the edit text. This way a person no longer
        // among the contacts still appears under the stored name.
        cboPerson->setEditText(m_data->Person);
        // Address and telephone come from the receipt itself, not from the contact's present
        // record.
        Text1->setPlainText(m_data->PersonAlamat);
        Text2->setText(m_data->PersonTel);
        dtpDate->setDate(m_data->Tanggal);
        // Remembered so that leaving the box with the code unchanged does not empty the lines just
        // loaded.
        m_lastCustomer = m_data->CUST_ID.trimmed();
    } else {
        offerReceiptNumber();
        // Starts at 1 because box 0 holds the receipt number.
        for (int i = 1; i <= 7; ++i)
            txtEntri[i]->clear();
        cboPerson->clear();
        cboPersonId->clear();
        Text1->clear();
        Text2->clear();
        dtpDate->setDate(oSystem->today());
    }
    m_loading = false;
    // The number is taken from box 0, so the lines can be loaded only after that box has been
    // filled.
    loadLines(m_data, m_data->ListFields(), txtEntri[0]->text());
}

void frmTT_CustIn::preparePicker(clsAR& ar) const { ar.CUST_ID = txtEntri[1]->text().trimmed(); }

bool frmTT_CustIn::invoiceTaken(const clsAR& ar) const
{
    // Only the customer's own invoices are handed over on its receipt.
    return ar.CUST_ID.compare(txtEntri[1]->text().trimmed(), Qt::CaseInsensitive) == 0;
}

void frmTT_CustIn::fillLine(int row, const clsAR& ar)
{
    // Amount less discount, plus VAT unless the invoice is marked FreePPN: 1,000,000 less 100,000
    // plus 99,000 gives 999,000, or 900,000 with FreePPN.
    VsGrid->setTextMatrix(row, cJumlah, documents::cellText(ar.JUMLAH - ar.JlhDisc + (ar.FreePPN ? 0 : ar.JlhPPN)));
    VsGrid->setTextMatrix(row, cKet, ar.CustRefNo);
}

void frmTT_CustIn::clearContacts()
{
    // As an empty contact list: only the blank entry, none chosen.
    for (QComboBox* box : {cboPerson, cboPersonId}) {
        box->clear();
        box->addItem(QString());
        box->setCurrentIndex(-1);
    }
}

// With the code unchanged the lines stay, and the contacts are rebuilt only if the caller asks. A
// different code empties the lines and rebuilds the contacts whatever the caller passed.
void frmTT_CustIn::customerChanged(bool rebuildContacts, LookUp customer)
{
    const QString code = txtEntri[1]->text().trimmed();
    if (code != m_lastCustomer) {
        // The lines belong to the customer: another one starts with none, and with its own contacts.
        m_lastCustomer = code;
        emptyLines();
        rebuildContacts = true;
    }
    if (!rebuildContacts)
        return;
    // A customer that could not be read (told) offers no contacts, never those of the one before.
    if (customer == LookUp::NotRead)
        clearContacts();
    else
        documents::fillContacts(*partner(), cboPerson, cboPersonId);
}

void frmTT_CustIn::contactChosen(int index)
{
    // Both combo boxes list the contacts in the same order, so the same index in the hidden one
    // yields the id that FindContact needs.
    cboPersonId->setCurrentIndex(index);
    PartnerRelation* customer = partner();
    // A contact that could not be read is told; the address and telephone stay as they are.
    if (lookUpWith([&] { return customer->FindContact(cboPersonId->currentText()); }) != LookUp::Found)
        return;
    Text1->setPlainText(customer->D_Alamat);
    if (!customer->D_Tel.isEmpty())
        Text2->setText(customer->D_Tel);
    if (!customer->D_HP.isEmpty() && !Text2->text().isEmpty())
        Text2->setText(Text2->text() + QStringLiteral("/HP:") + customer->D_HP);
}

bool frmTT_CustIn::CheckData()
{
    if (dateOrNumberRefused(dtpDate))
        return true;
    // Cleared before the look-up so that an earlier error is not taken for a failure to read this
    // customer.
    nErrNo = 0;
    // A false result has two causes. Only a customer that really does not exist gets the refusal
    // message here; a failed read just stops the save.
    if (!findPartner(txtEntri[1]->text().trimmed(), false)) {
        if (oSystem->IsError())  // the customer could not be read: told as such
            return true;
        return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    return linesRefusedOrDeclined();
}

void frmTT_CustIn::saveData()
{
    if (CheckData())
        return;
    clsTT_Cust::Draft d;
    // The number is settled only now, so the one saved may differ from the one offered when the
    // window opened.
    d.number = numberAtSave(txtEntri[0]->text().trimmed()).number;
    d.date = dtpDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.note = txtEntri[7]->text();
    d.address = Text1->toPlainText();
    d.contact = cboPerson->currentText();
    d.contactId = documents::contactNumber(cboPerson, cboPersonId);
    d.phone = Text2->text();
    // cellNumber turns the amount text that fillLine wrote with cellText back into a number.
    for (int r : lineRows())
        d.lines << clsTT_Cust::Line{VsGrid->textMatrix(r, cFaktur).trimmed(), VsGrid->textMatrix(r, cKet).left(kCustReceiptNote),
                                    documents::cellNumber(VsGrid->textMatrix(r, cJumlah))};
    saved(clsTT_Cust::Save(d, isNew()));
}

bool frmTT_CustIn::eventFilter(QObject* watched, QEvent* event)
{
    // A focus loss while the window is loading or not visible is no change of customer and is
    // ignored.
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && !m_loading && isVisible()) {
        // The look-up is an argument, so it finishes before customerChanged starts, and the
        // contacts are filled from the partner just read.
        customerChanged(false, lookUpWith([&] { return findPartner(txtEntri[1]->text(), true); }));
    }
    // The event is passed on, so the box still does its own focus handling.
    return DocumentEntryWindowOf<clsTT_Cust, HandOverEntry>::eventFilter(watched, event);
}

#include "moc_frmTT_CustIn.cpp"
