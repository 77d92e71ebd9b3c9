/*
 * Enters one partner on five tabs. The boxes of the master, other and terms tabs are bound to
 * clsBP properties and go through the save of the base window. Contacts and tax identities are
 * separate areas, each with its own record set, buttons and new-or-edit state, and are saved one
 * row at a time. For an existing partner the area buttons drive them; for a new partner the
 * buttons stay off, and a first contact and tax identity are stored after the partner itself. The
 * account box is filled by a picker that another window registers.
 */
#include "masters/partners/frmBPIn.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The position matters: the index of a button goes to areaButton, which compares it with New,
// Edit, Delete, Save, Cancel, Previous and Next.
const char* const kTips[7] = {"New Data", "Edit Data", "Delete Data", "Save", "Cancel", "Previous", "Next"};

// The area lists hold plain widgets, so the kind of box is found by a cast. A widget that is
// neither a line edit nor a plain-text box is left alone.
void setText(QWidget* box, const QString& text)
{
    if (auto* l = qobject_cast<QLineEdit*>(box))
        l->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(box))
        m->setPlainText(text);
}

// Read-only instead of disabled: the text of a locked box can still be selected and copied.
void lock(QWidget* box, bool locked)
{
    if (auto* l = qobject_cast<QLineEdit*>(box))
        l->setReadOnly(locked);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(box))
        m->setReadOnly(locked);
}

}  // namespace

frmBPIn::frmBPIn()
{
    setObjectName(QStringLiteral("frmBPIn"));
    setCaptions(QStringLiteral("Add Data Bisnis Partner"), QStringLiteral("Edit Data Bisnis Partner"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data ini... ?"));
    setExistsText([this] { return QStringLiteral("Bisnis Partner '") + dataClass()->BP_Id + QLatin1Char('\''); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const char* const tabs[] = {"Master", "Contact", "Lain-Lain", "Tax Information", "Payment Terms"};
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget(SSTab1);
        SSTab1->addTab(pages[i], QLatin1String(tabs[i]));
    }
    form().addWide(SSTab1);
    buildMaster(pages[0]);
    buildContact(pages[1]);
    buildOther(pages[2]);
    buildTax(pages[3]);
    buildTerms(pages[4]);
    addSaveCancel();

    // Connected only after the pages are built. Adding the first tab already changes the current
    // index, and at that moment the boxes that the handler focuses do not exist.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            (isNew() ? txtEntri[0] : txtEntri[1])->setFocus();
        else if (tab == 1)
            txtEntriDtl[0]->setFocus();
    });
    // The account window can come and go while this window is open, so the button follows both
    // signals of the registry.
    connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, [this] { updateAccountPicker(); });
    connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, [this] { updateAccountPicker(); });
}

// --- building -------------------------------------------------------------------------------------------------

void frmBPIn::buildMaster(QWidget* page)
{
    ui::FormBuilder f(page);
    // Makes a box and its binding in one step: load from the property, store into it, clear the
    // box, read the text, and the message for an empty box. Without a message the field is
    // optional. The property is a member pointer that is applied to dataClass() at each call. The
    // inner functions capture the box and the pointer by value, because they run long after this
    // method has returned.
    auto text = [&](int i, const QString& label, const char* column, QString clsBP::*prop, const QString& empty = QString(),
                    bool upper = false) {
        QLineEdit* box = f.text(QStringLiteral("txtEntri%1").arg(i), label, widthOf({"Inv_BP", column}), upper);
        txtEntri[i] = box;
        addBinding({box, [this, box, prop] { box->setText(dataClass()->*prop); },
                    [this, box, prop] { dataClass()->*prop = box->text(); }, [box] { box->clear(); },
                    [box] { return box->text(); }, empty});
        return box;
    };
    // The code is the only box made with the upper-case flag. Together with the name it is one of
    // the two fields that carry a message for empty input.
    setCodeBox(text(0, QStringLiteral("BP Code"), "BP_Id", &clsBP::BP_Id,
                    QStringLiteral("Kode Bisnis Partner tidak boleh kosong...!!!"), true));
    setEditFocus(text(1, QStringLiteral("Nama BP"), "BP_Name", &clsBP::BP_Name,
                      QStringLiteral("Nama Bisnis Partner tidak boleh kosong...!!!")));
    // The address takes several lines: a plain-text box stands in for txtEntri(2), bound like the others.
    auto* address = f.memo(QStringLiteral("txtEntri2"), QStringLiteral("Alamat"), widthOf({"Inv_BP", "Address"}));
    address->setTabChangesFocus(true);
    addBinding({address, [this, address] { address->setPlainText(dataClass()->Address); },
                [this, address] { dataClass()->Address = address->toPlainText(); }, [address] { address->clear(); }});
    text(3, QStringLiteral("Kota"), "City", &clsBP::City);
    text(4, QStringLiteral("Propinsi"), "State", &clsBP::State);
    text(5, QStringLiteral("Kode Pos"), "ZipCode", &clsBP::ZipCode);
    text(6, QStringLiteral("Negara"), "Country", &clsBP::Country);
    // This combo stands where number 7 would be and the address memo where number 2 would be.
    // Neither txtEntri[2] nor txtEntri[7] is set here, so code that walks the array must allow for
    // both gaps.
    cboBisnis = f.combo(QStringLiteral("cboBisnis"), QStringLiteral("Tipe Bisnis"), {}, true);
    // The text is set directly instead of by selecting an entry, so a business type that is not in
    // the list is still shown and stored.
    addBinding({cboBisnis, [this] { cboBisnis->setEditText(dataClass()->Business); },
                [this] { dataClass()->Business = cboBisnis->currentText(); }, [this] { cboBisnis->setEditText(QString()); }});
    text(8, QStringLiteral("Telepon"), "Phone", &clsBP::Phone);
    text(9, QStringLiteral("Fax"), "Fax", &clsBP::FAX);
    text(10, QStringLiteral("Email"), "Email", &clsBP::Email);
    text(11, QStringLiteral("Website"), "WebSite", &clsBP::WEBSITE);
    tdbNum = f.number(QStringLiteral("tdbNum"), QStringLiteral("Termin"), QStringLiteral("#,###,###,##0"));
    tdbNum->setAllowNegative(false);
    // The box delivers a floating-point value, which is cut to an int here; isNotValid limits its
    // size.
    addBinding({tdbNum, [this] { tdbNum->setValue(dataClass()->Terms); },
                [this] { dataClass()->Terms = int(tdbNum->value()); }, [this] { tdbNum->setValue(0); }});
    cboRayon = f.combo(QStringLiteral("cboRayon"), QStringLiteral("Rayon"));
    // This combo is not editable, so an area can be shown only when the list already holds it:
    // loadCombos has to run before a partner's area is loaded. The search ignores case, and an
    // area that is not found selects nothing. Clearing selects the first area, or nothing when the
    // list is empty.
    addBinding({cboRayon, [this] { cboRayon->setCurrentIndex(cboRayon->findText(dataClass()->AreaCode, Qt::MatchFixedString)); },
                [this] { dataClass()->AreaCode = cboRayon->currentText(); },
                [this] { cboRayon->setCurrentIndex(cboRayon->count() > 0 ? 0 : -1); }});
    text(12, QStringLiteral("BP Group "), "BP_Group", &clsBP::BP_Group);
    // The tax category beside the group, in the order the boxes stand: Enter from the name goes to the address.
    cboTax = f.combo(QStringLiteral("cboTax"), QStringLiteral("Tax"), {}, true);
    // Editable like the business type: the entries are the categories already in use, and a new
    // one can be typed.
    addBinding({cboTax, [this] { cboTax->setEditText(dataClass()->BP_Tax); },
                [this] { dataClass()->BP_Tax = cboTax->currentText(); }, [this] { cboTax->setEditText(QString()); }});
    tdbLimit = f.number(QStringLiteral("tdbLimit0"), QStringLiteral("Limit"), QStringLiteral("#,###,###,###,##0.00"));
    tdbLimit->setAllowNegative(false);
    addBinding({tdbLimit, [this] { tdbLimit->setValue(dataClass()->Limit); },
                [this] { dataClass()->Limit = tdbLimit->value(); }, [this] { tdbLimit->setValue(0); }});
    text(13, QStringLiteral("Insurance"), "Insurance", &clsBP::BP_INSURANCE);
    text(14, QStringLiteral("Insurance Rate"), "InsuranceRate", &clsBP::BP_INSURANCERATE);
    chkTrans = f.check(QStringLiteral("chkTrans"), QStringLiteral("Transporter"));
    chkTrans->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    addBinding({chkTrans, [this] { chkTrans->setChecked(dataClass()->IsTrans); },
                [this] { dataClass()->IsTrans = chkTrans->isChecked(); }, [this] { chkTrans->setChecked(false); }});
    optUser = new QRadioButton(QStringLiteral("User"), page);
    optUser->setObjectName(QStringLiteral("optUser"));
    optReseller = new QRadioButton(QStringLiteral("Reseller"), page);
    optReseller->setObjectName(QStringLiteral("optReseller"));
    f.row(QString(), {optUser, optReseller}, QStringLiteral("optType"));
    auto showType = [this](const QString& type) {
        // Neither option for a kind other than "1" or "2": switch exclusivity off to clear both.
        optUser->setAutoExclusive(false);
        optReseller->setAutoExclusive(false);
        optUser->setChecked(type == QLatin1String("1"));
        optReseller->setChecked(type == QLatin1String("2"));
        optUser->setAutoExclusive(true);
        optReseller->setAutoExclusive(true);
    };
    // One binding serves both buttons, because they represent a single property. "1" is User and
    // "2" is Reseller, and a cleared form starts with User.
    addBinding({optUser, [this, showType] { showType(dataClass()->BP_Type); },
                [this] { dataClass()->BP_Type = optUser->isChecked() ? QStringLiteral("1") : QStringLiteral("2"); },
                [showType] { showType(QStringLiteral("1")); }});
}

void frmBPIn::buildContact(QWidget* page)
{
    ui::FormBuilder f(page);
    const char* const labels[14] = {"Nama Depan", "Tengah", "Marga", "Titel ", "Nama Kecil", "Alamat", "Kota",
                                    "Propinsi", "Kode Pos ", "Negara", "Telepon", "HP", "Jabatan", "Email "};
    // Labels, columns, the values in loadContact and the properties in saveContact all run in the
    // same order. Index 12, for example, is "Jabatan", C_Position and D_Jabatan. A change of order
    // has to be made in all four lists.
    const char* const columns[14] = {"First_Name", "Middle_Name", "Last_Name", "Title", "Nick_Name", "Address", "City",
                                     "State", "ZipCode", "Country", "Phone", "Mobile", "C_Position", "Email"};
    for (int i = 0; i < 14; ++i) {
        txtEntriDtl[i] = f.text(QStringLiteral("txtEntriDtl%1").arg(i), QLatin1String(labels[i]), widthOf({"Inv_BP_C", columns[i]}));
        // The list is what setState and openDetails lock and unlock; a box left out of it would
        // stay open for typing while the contact is only being browsed.
        m_contact.boxes << txtEntriDtl[i];
    }
    auto* row = new QHBoxLayout();
    for (int i = 0; i < 7; ++i) {
        Command1[i] = new QPushButton(QLatin1String(kTips[i]), page);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setToolTip(QLatin1String(kTips[i]));
        // Without this, Enter in a box of a dialog could press one of these buttons.
        Command1[i]->setAutoDefault(false);
        row->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { areaButton(true, i); });
    }
    f.layout()->insertLayout(1, row);
    // The area works on the buttons through this member, so setState and reread need no separate
    // code for contacts and tax identities.
    m_contact.buttons = Command1;
}

void frmBPIn::buildOther(QWidget* page)
{
    ui::FormBuilder f(page);
    txtCatatan = f.memo(QStringLiteral("txtCatatan"), QStringLiteral("Catatan"), widthOf({"Inv_BP", "CustNote"}));
    txtCatatan->setTabChangesFocus(true);
    addBinding({txtCatatan, [this] { txtCatatan->setPlainText(dataClass()->CustNote); },
                [this] { dataClass()->CustNote = txtCatatan->toPlainText(); }, [this] { txtCatatan->clear(); }});
    // The list starts with one empty entry, so a rating can be taken back by choosing it.
    cboRate = f.combo(QStringLiteral("cboRate"), QStringLiteral("Rating :"), {QString()}, true);
    addBinding({cboRate, [this] { cboRate->setEditText(dataClass()->BP_Rate); },
                [this] { dataClass()->BP_Rate = cboRate->currentText(); }, [this] { cboRate->setEditText(QString()); }});
}

void frmBPIn::buildTax(QWidget* page)
{
    ui::FormBuilder f(page);
    const char* const labels[7] = {"N P W P", "N I T K U", "Atas Nama", "No Seri Faktur", "Alamat", "Kuasa", "Jabatan"};
    // There are eight columns but only seven labels, hence the test on i below. As in the contact
    // area, the order is shared with loadTax and saveTax.
    const char* const columns[8] = {"FNpwp", "FNPPKP", "FAtasNama", "FSeri", "FAlamat", "FKuasa", "FJabatan", "Path"};
    for (int i = 0; i < 8; ++i) {
        txtTax[i] = f.text(QStringLiteral("txtTax%1").arg(i), i < 7 ? QLatin1String(labels[i]) : QString(),
                           widthOf({"Inv_BP_Tax", columns[i]}));
        m_tax.boxes << txtTax[i];
    }
    // Path has no visible box but stays in the list: loadTax puts the stored path into it and
    // saveTax writes it back, so editing an identity keeps its path.
    txtTax[7]->hide();
    if (QWidget* l = page->findChild<QWidget*>(QStringLiteral("lbltxtTax7")))
        l->hide();
    dtpKukuh = f.date(QStringLiteral("dtpKukuh"), QStringLiteral("Tgl Pengukuhan"));
    dtpKuasa = f.date(QStringLiteral("dtpKuasa"), QStringLiteral("Tgl Kuasa"));
    // This date is for display only; saveTax does not take it over.
    dtUpdate = f.date(QStringLiteral("dtUpdate"), QStringLiteral("Tgl Update"));
    auto* row = new QHBoxLayout();
    for (int i = 0; i < 7; ++i) {
        Command2[i] = new QPushButton(QLatin1String(kTips[i]), page);
        Command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[i]->setAutoDefault(false);
        row->addWidget(Command2[i]);
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { areaButton(false, i); });
    }
    f.layout()->insertLayout(1, row);
    m_tax.buttons = Command2;
}

void frmBPIn::buildTerms(QWidget* page)
{
    ui::FormBuilder f(page);
    // The plain-text counterpart of the text helper in buildMaster. It passes no message for empty
    // input, so these fields are optional.
    auto memo = [&](const QString& name, const QString& label, const char* column, QString clsBP::*prop) {
        QPlainTextEdit* box = f.memo(name, label, widthOf({"Inv_BP", column}));
        box->setTabChangesFocus(true);
        addBinding({box, [this, box, prop] { box->setPlainText(dataClass()->*prop); },
                    [this, box, prop] { dataClass()->*prop = box->toPlainText(); }, [box] { box->clear(); }});
        return box;
    };
    txtJadwal = memo(QStringLiteral("txtJadwal"), QStringLiteral("Jadwal Tukar"), "JadwalTukar", &clsBP::BP_JadwalTukar);
    txtJam = memo(QStringLiteral("txtJam"), QStringLiteral("Jadwal Jam Tukar"), "JadwalJamTukar", &clsBP::BP_JadwalJamTukar);
    txtPortal = memo(QStringLiteral("txtPortal"), QStringLiteral("Portal"), "Portal", &clsBP::BP_Portal);
    auto [account, button] = f.lookup(QStringLiteral("txtAccountNo"), QStringLiteral("Default Account No#"),
                                      widthOf({"Inv_BP", "DefAccountNo"}), QStringLiteral("cmdAccount"));
    // Both widgets go into members because updateAccountPicker and pickAccount need them after
    // this method has returned.
    txtAccountNo = account;
    cmdAccount = button;
    addBinding({txtAccountNo, [this] { txtAccountNo->setText(dataClass()->BP_DefAccountNo); },
                [this] { dataClass()->BP_DefAccountNo = txtAccountNo->text(); }, [this] { txtAccountNo->clear(); }});
    connect(cmdAccount, &QPushButton::clicked, this, [this] { pickAccount(); });
    txtPaymentTerms = memo(QStringLiteral("txtPaymentTerms"), QStringLiteral("Payment Terms"), "BP_PaymentTerms",
                           &clsBP::BP_PaymentTerms);
}

bool frmBPIn::isNotValid()
{
    // 32767 is accepted and 32768 refused. The check runs before those of the base class.
    if (tdbNum->value() > 32767) {
        oSystem->SayAlert(QStringLiteral("Termin tidak boleh lebih dari 32767 hari...!!!"));
        // The tab is changed first, since a box on a hidden page cannot show the focus.
        SSTab1->setCurrentIndex(0);
        tdbNum->setFocus();
        return true;
    }
    return MasterEntryWindow::isNotValid();
}

// --- opening --------------------------------------------------------------------------------------------------

void frmBPIn::loadCombos()
{
    // Each list is emptied before it is filled, so loading again does not double the entries. The
    // loops test isOpen before Eof, and a query that failed simply leaves its list empty.
    cboRayon->clear();
    auto areas = oSystem->OpenRst(*oCnn, QStringLiteral("SELECT area_Id FROM Inv_Area ORDER BY area_Id"));
    for (areas->MoveFirst(); areas->isOpen() && !areas->Eof(); areas->MoveNext())
        cboRayon->addItem(areas->text(QStringLiteral("area_Id")));
    cboTax->clear();
    // The categories come from the partners themselves: grouping gives each one once, and partners
    // without a category add no entry.
    auto taxes = oSystem->OpenRst(*oCnn, QStringLiteral("SELECT bp_tax FROM Inv_BP WHERE bp_tax IS NOT NULL GROUP BY bp_tax"));
    for (taxes->MoveFirst(); taxes->isOpen() && !taxes->Eof(); taxes->MoveNext())
        cboTax->addItem(taxes->text(QStringLiteral("bp_tax")));
    cboBisnis->clear();
    auto kinds = oSystem->OpenRst(*oCnn, QStringLiteral("SELECT Business FROM Inv_BP GROUP BY Business"));
    for (kinds->MoveFirst(); kinds->isOpen() && !kinds->Eof(); kinds->MoveNext())
        cboBisnis->addItem(kinds->text(QStringLiteral("Business")));
    nErrNo = 0;  // a list that cannot be read stays empty
}

void frmBPIn::onLoad()
{
    MasterEntryWindow::onLoad();
    loadCombos();
    // The signals report only later changes. This call covers an account window that was
    // registered before this window existed.
    updateAccountPicker();
}

void frmBPIn::onFirstActivate()
{
    MasterEntryWindow::onFirstActivate();
    // Saving asks for right 0 when a partner is added and for right 1 when one is changed.
    cmdSave->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_BP"), isNew() ? 0 : 1, false));
    openDetails();
    // The focus is set explicitly afterwards, because choosing a tab that is already current sends
    // no signal and the handler for tab changes would not run.
    SSTab1->setCurrentIndex(0);
    (isNew() ? txtEntri[0] : txtEntri[1])->setFocus();
}

// The first name decides whether there is a contact to store and the N P W P whether there is a
// tax identity; blanks alone do not count.
void frmBPIn::clearForNext()
{
    // A first contact and tax identity typed with the new partner are stored with it; their failures are
    // shown and do not hold the window.
    if (!txtEntriDtl[0]->text().trimmed().isEmpty())
        saveContact();
    if (!txtTax[0]->text().trimmed().isEmpty())
        saveTax();
    // The details are saved before this point because openDetails takes BP_Id from the code box
    // again and empties the detail boxes. Done later, nothing would be left to store and the code
    // of the saved partner would be gone.
    MasterEntryWindow::clearForNext();
    openDetails();
}

// Brings both areas in line with the partner in the window. For a new partner they become empty,
// open for typing and without buttons; for an existing one each shows its first row, or an empty
// entry when there is none.
void frmBPIn::openDetails()
{
    clsBP* bp = dataClass();
    if (isNew())
        bp->BP_Id = txtEntri[0]->text().trimmed();
    bp->OpenDataDtl();
    bp->OpenDataTax();
    oSystem->IsError();
    if (isNew()) {
        // Both areas are marked as new, so the saves in clearForNext insert rows instead of
        // updating them.
        m_contact.isNew = m_tax.isNew = true;
        loadContact(false);
        loadTax(false);
        for (int i = 0; i < 7; ++i) {
            Command1[i]->setEnabled(false);
            Command2[i]->setEnabled(false);
        }
        // setState leaves the locks untouched for a new partner, so the boxes are opened here.
        // Otherwise they could still be locked from an existing partner shown before.
        for (QWidget* w : m_contact.boxes + m_tax.boxes)
            lock(w, false);
        return;
    }
    reread(true);
    reread(false);
}

// Switches an area between browsing and editing. While browsing, New, Edit, Delete, Previous and
// Next are on and the boxes are locked; while editing, only Save and Cancel can be used, so the
// operator cannot leave the row with changes half typed.
void frmBPIn::setState(Area& area, bool editing)
{
    // A new partner has no stored row that a contact or tax identity could belong to, so the
    // buttons stay off whatever state is asked for.
    if (isNew()) {
        for (int i = 0; i < 7; ++i)
            area.buttons[i]->setEnabled(false);
        return;
    }
    for (int i : {New, Edit, Delete, Previous, Next})
        area.buttons[i]->setEnabled(!editing);
    // A detail row counts as a change of the partner, so Save also needs the right to edit, even
    // when the row is new.
    area.buttons[Save]->setEnabled(editing && oSystem->AllowAccess(QStringLiteral("INV_BP"), 1, false));
    area.buttons[Cancel]->setEnabled(editing);
    for (QWidget* w : area.boxes)
        lock(w, !editing);
}

// With show the current row is read and displayed. Without it the boxes are only emptied and the
// properties keep their values, so the boxes and not the properties tell what will be saved.
void frmBPIn::loadContact(bool show)
{
    clsBP* bp = dataClass();
    if (show)
        bp->GetDataDtl();
    // The array copies the strings, so it must be filled after GetDataDtl; built earlier, it would
    // show the previous contact.
    const QString values[14] = {bp->D_ND, bp->D_NT, bp->D_Marga, bp->D_Titel, bp->D_Nick, bp->D_Alamat, bp->D_Kota,
                                bp->D_Propinsi, bp->D_KodePos, bp->D_Negara, bp->D_Tel, bp->D_HP, bp->D_Jabatan, bp->D_Email};
    for (int i = 0; i < 14; ++i)
        setText(txtEntriDtl[i], show ? values[i] : QString());
}

void frmBPIn::loadTax(bool show)
{
    clsBP* bp = dataClass();
    if (show)
        bp->GetDataTax();
    // The order is that of the boxes, not of the declarations in clsBP: the serial number (index
    // 3) comes before the address (index 4).
    const QString values[8] = {bp->T_NPWP, bp->T_NPPKP, bp->T_NAMA, bp->T_SERI, bp->T_ALAMAT, bp->T_KUASA, bp->T_JABATAN, bp->T_PATH};
    for (int i = 0; i < 8; ++i)
        setText(txtTax[i], show ? values[i] : QString());
    const QDate today = QDate::currentDate();
    // A missing date cannot be shown as empty, so today takes its place, for a new identity as
    // well as for a stored one without that date.
    dtpKukuh->setDate(show && bp->T_tglKukuh.isValid() ? bp->T_tglKukuh : today);
    dtpKuasa->setDate(show && bp->T_tglKuasa.isValid() ? bp->T_tglKuasa : today);
    dtUpdate->setDate(show && bp->T_tglUpdate.isValid() ? bp->T_tglUpdate : today);
}

// Opens one area again from the database and drops whatever was typed in it. It serves the first
// display, Cancel and the step after a delete.
void frmBPIn::reread(bool contact)
{
    clsBP* bp = dataClass();
    Area& area = contact ? m_contact : m_tax;
    if (contact)
        bp->OpenDataDtl();
    else
        bp->OpenDataTax();
    oSystem->IsError();
    db::Recordset* rs = bp->DataSource(contact ? 1 : 2);
    // With no rows, or a set that did not open, the area goes straight into entering a new row:
    // isNew is true and Save is on. With two contacts, for example, isNew is false, the first one
    // is shown and the boxes are locked.
    area.isNew = !rs->isOpen() || rs->RecordCount() == 0;
    if (!area.isNew)
        rs->MoveFirst();
    contact ? loadContact(!area.isNew) : loadTax(!area.isNew);
    setState(area, area.isNew);
}

// Handles the seven buttons of both areas; the flag chooses the record set, the boxes and the
// methods of clsBP. A branch that returns leaves the focus where it is, and the others end in the
// first box of the area.
void frmBPIn::areaButton(bool contact, int index)
{
    clsBP* bp = dataClass();
    Area& area = contact ? m_contact : m_tax;
    db::Recordset* rs = bp->DataSource(contact ? 1 : 2);
    auto load = [&](bool show) { contact ? loadContact(show) : loadTax(show); };
    QWidget* first = contact ? static_cast<QWidget*>(txtEntriDtl[0]) : txtTax[0];
    switch (index) {
    case New:
        // Only the boxes are emptied. The record set keeps its place, and isNew makes the next
        // save an insert.
        area.isNew = true;
        load(false);
        setState(area, true);
        break;
    case Edit:
        area.isNew = false;
        // The row is read again before editing, so the boxes and the properties belong to the row
        // on which the record set stands.
        load(true);
        setState(area, true);
        break;
    case Delete:
        // Deleting a detail row asks for right 1, the one for editing, since it changes a partner
        // and does not remove it.
        if (!oSystem->AllowAccess(QStringLiteral("INV_BP"), 1, true))
            return;
        // The delete finds its row through the properties, D_Autono for a contact and T_SeqNo for
        // a tax identity, so the current row is read first.
        contact ? bp->GetDataDtl() : bp->GetDataTax();
        if (!oSystem->AskDialog(contact ? QStringLiteral("Delete This Contact Person ?")
                                        : QStringLiteral("Delete This Tax Information ?")))
            return;
        contact ? bp->DeleteDtl() : bp->DeleteTax();
        oSystem->IsError();
        // Shows the first remaining row, or opens an empty entry when the last one is gone.
        reread(contact);
        break;
    case Save:
        contact ? saveContact() : saveTax();
        break;
    case Cancel:
        reread(contact);
        break;
    case Previous:
    case Next:
        // Without a current row there is nothing to step from.
        if (!rs->isOpen() || rs->Eof() || rs->RecordCount() == 0)
            return;
        if (index == Previous) {
            // A step beyond either end goes back to the nearest row, because loading needs a
            // current one. With three contacts, Next on the third reaches Eof, MoveLast returns to
            // the third, and the same contact is shown again.
            rs->MovePrevious();
            if (rs->Bof())
                rs->MoveFirst();
        } else {
            rs->MoveNext();
            if (rs->Eof())
                rs->MoveLast();
        }
        load(true);
        break;
    }
    first->setFocus();
}

// Writes the contact boxes as one row of the current partner. After a failure the boxes, their
// state and isNew stay as they are, so the operator can correct the entry and save again.
bool frmBPIn::saveContact()
{
    clsBP* bp = dataClass();
    // Pointers to the properties, in the order of the boxes, let one loop store all fourteen. The
    // order must be the same as in loadContact.
    QString* props[14] = {&bp->D_ND, &bp->D_NT, &bp->D_Marga, &bp->D_Titel, &bp->D_Nick, &bp->D_Alamat, &bp->D_Kota,
                          &bp->D_Propinsi, &bp->D_KodePos, &bp->D_Negara, &bp->D_Tel, &bp->D_HP, &bp->D_Jabatan, &bp->D_Email};
    for (int i = 0; i < 14; ++i)
        *props[i] = txtEntriDtl[i]->text();
    bp->UpdateDtl(m_contact.isNew);
    if (oSystem->IsError())
        return false;
    // After an insert the area stays in entry mode with empty boxes and isNew still set, so
    // several contacts can be typed one after another. Cancel ends this and shows the stored rows.
    if (m_contact.isNew) {
        loadContact(false);
        setState(m_contact, true);
    } else {
        setState(m_contact, false);
        // The set is opened again because it was read before the update and would still deliver
        // the old values.
        bp->OpenDataDtl();
        oSystem->IsError();
    }
    return true;
}

bool frmBPIn::saveTax()
{
    // The N P W P is the one required field of a tax identity. This check comes before any
    // property is changed.
    if (txtTax[0]->text().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("NPWP tidak boleh kosong...!!!"));
        ui::EntryBehaviour::focusBox(txtTax[0]);
        return false;
    }
    clsBP* bp = dataClass();
    QString* props[8] = {&bp->T_NPWP, &bp->T_NPPKP, &bp->T_NAMA, &bp->T_SERI, &bp->T_ALAMAT, &bp->T_KUASA, &bp->T_JABATAN, &bp->T_PATH};
    for (int i = 0; i < 8; ++i)
        *props[i] = txtTax[i]->text();
    // The two dates are not in the list of text boxes and are taken over separately. They decide
    // which identity is the current one, as the set is ordered by them.
    bp->T_tglKuasa = dtpKuasa->date();
    bp->T_tglKukuh = dtpKukuh->date();
    bp->UpdateTax(m_tax.isNew);
    if (oSystem->IsError())
        return false;
    // As with contacts, an insert leaves an empty entry open for the next identity.
    if (m_tax.isNew) {
        loadTax(false);
        setState(m_tax, true);
    } else {
        setState(m_tax, false);
        // The refresh keeps the current row, so the reload shows the identity just saved and not
        // the first of the list.
        bp->Refresh(2);
        loadTax(true);
    }
    return true;
}

// --- the account picker ---------------------------------------------------------------------------------------

void frmBPIn::updateAccountPicker()
{
    // The button is usable only while some window is registered under "frmGL"; without one,
    // pickAccount would have nothing to open.
    if (cmdAccount)
        cmdAccount->setEnabled(OpenerRegistry::instance().has(QStringLiteral("frmGL")));
}

void frmBPIn::pickAccount()
{
    // The answer arrives through a callback, and this window may have been destroyed by then. The
    // guarded pointer turns null in that case and the answer is dropped.
    QPointer<frmBPIn> self(this);
    OpenerRegistry::instance().open(
        QStringLiteral("frmGL"),
        {{QStringLiteral("lookup"), true}, {QStringLiteral("find"), txtAccountNo->text()}, {QStringLiteral("mode"), QStringLiteral("2")}},
        [self](bool picked, const QVariantMap& values) {
            // Closing the picker without a choice leaves the account number as it was. A choice
            // goes only into the box and reaches the partner when it is saved.
            if (self && picked)
                self->txtAccountNo->setText(values.value(QStringLiteral("ID")).toString());
        });
}

#include "moc_frmBPIn.cpp"
