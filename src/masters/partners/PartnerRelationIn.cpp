/*
 * Builds and runs the entry window for one supplier or customer, with the row's own data on the
 * first tab and the partner's contact persons on the second. The inputs of the first tab are tied
 * to properties of dataClass() by bindings, through which the base window can show, take, clear
 * and read them. The contact tab works by hand: loadContact fills its boxes, saveContact reads
 * them and setContactMode locks or opens them, with m_newContact deciding between insert and
 * update. Saving the window also saves the contact, through afterWrite.
 */
#include "masters/partners/PartnerRelationIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// In the order of the button indexes that contactButton and setContactMode use; the text serves as
// both caption and tooltip.
const char* const kRelationTips[7] = {"New Data", "Edit Data", "Delete Data", "Save", "Cancel", "Previous", "Next"};

QString textOf(const QWidget* box)
{
    if (auto* l = qobject_cast<const QLineEdit*>(box))
        return l->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(box))
        return m->toPlainText();
    return QString();
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* l = qobject_cast<QLineEdit*>(box))
        l->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(box))
        m->setPlainText(text);
}

void lockBox(QWidget* box, bool locked)
{
    if (auto* l = qobject_cast<QLineEdit*>(box))
        l->setReadOnly(locked);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(box))
        m->setReadOnly(locked);
}

}  // namespace

PartnerRelationIn::PartnerRelationIn(const QString& kind, const QString& word, const QString& codeLabel,
                                     const QString& nameLabel)
    : m_kind(kind), m_word(word)
{
    setWindowTitle(QStringLiteral("Add/Edit Data"));
    setCaptions(QStringLiteral("Add Data ") + word, QStringLiteral("Edit Data ") + word);
    setSaveQuestion(QStringLiteral("Simpan perubahan data ini... ?"));
    // Evaluated when the message is needed, so it shows the code held then: the word Supplier and
    // code S01 give Supplier Id 'S01'.
    setExistsText([this, word] { return word + QStringLiteral(" Id '") + dataClass()->code() + QLatin1Char('\''); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* master = new QWidget(SSTab1);
    auto* contact = new QWidget(SSTab1);
    SSTab1->addTab(master, QStringLiteral("Master"));
    SSTab1->addTab(contact, QStringLiteral("Hub. Dgn"));
    form().addWide(SSTab1);
    buildMaster(master, codeLabel, nameLabel);
    buildContact(contact);
    addSaveCancel();

    // Connected after both pages are added and filled: adding the first page already emits
    // currentChanged, at a time when there are no boxes to focus.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            txtEntri[isNew() ? 0 : 1]->setFocus();
        else if (tab == 1)
            focusFirst();
    });
}

// --- building -------------------------------------------------------------------------------------------------

void PartnerRelationIn::buildMaster(QWidget* page, const QString& codeLabel, const QString& nameLabel)
{
    ui::FormBuilder f(page);
    const QByteArray table = PartnerLinks::table(m_kind).toLatin1();
    const QByteArray codeColumn = PartnerLinks::codeColumn(m_kind).toLatin1();
    const QByteArray nameColumn = m_kind == QLatin1String("S") ? QByteArray("Vendor_Name") : QByteArray("Cust_Name");

    // The functions given to a binding run after this method has returned, so they capture by
    // value; the helper text below may capture by reference because it is used only here.
    auto bind = [this](QWidget* box, std::function<QString()> get, std::function<void(const QString&)> set,
                       const QString& empty = QString()) {
        addBinding({box, [box, get] { setBoxText(box, get()); }, [box, set] { set(textOf(box)); },
                    [box] { setBoxText(box, QString()); }, [box] { return textOf(box); }, empty});
    };
    // One call makes a box, its width and its binding: the call for index 3 creates txtEntri3, as
    // wide as the table's City column, and ties it to City of the object dataClass() returns when
    // the binding runs.
    auto text = [&](int i, const QString& label, const char* column, QString PartnerRelation::*prop) {
        QLineEdit* box = f.text(QStringLiteral("txtEntri%1").arg(i), label, widthOf({table.constData(), column}));
        txtEntri[i] = box;
        bind(box, [this, prop] { return dataClass()->*prop; }, [this, prop](const QString& v) { dataClass()->*prop = v; });
    };

    // Code and name go through accessors because each subclass keeps them in fields of its own,
    // out of reach of a PartnerRelation member pointer.
    QLineEdit* code = f.text(QStringLiteral("txtEntri0"), codeLabel, widthOf({table.constData(), codeColumn.constData()}), true);
    txtEntri[0] = code;
    bind(code, [this] { return dataClass()->code(); }, [this](const QString& v) { dataClass()->setCode(v); },
         QStringLiteral("Kode ") + m_word + QStringLiteral(" tidak boleh kosong...!!!"));
    setCodeBox(code);
    QLineEdit* name = f.text(QStringLiteral("txtEntri1"), nameLabel, widthOf({table.constData(), nameColumn.constData()}));
    txtEntri[1] = name;
    bind(name, [this] { return dataClass()->name(); }, [this](const QString& v) { dataClass()->setName(v); },
         QStringLiteral("Nama ") + m_word + QStringLiteral(" tidak boleh kosong...!!!"));
    setEditFocus(name);
    QPlainTextEdit* address = f.memo(QStringLiteral("txtEntri2"), QStringLiteral("Alamat"), widthOf({table.constData(), "Address"}));
    // A QPlainTextEdit would otherwise take the Tab key as text and hold the focus.
    address->setTabChangesFocus(true);
    txtEntri[2] = address;
    bind(address, [this] { return dataClass()->Address; }, [this](const QString& v) { dataClass()->Address = v; });
    text(3, QStringLiteral("Kota"), "City", &PartnerRelation::City);
    text(4, QStringLiteral("Propinsi"), "State", &PartnerRelation::State);
    text(5, QStringLiteral("Kode Pos"), "ZipCode", &PartnerRelation::ZipCode);
    text(6, QStringLiteral("Negara"), "Country", &PartnerRelation::Country);
    text(7, QStringLiteral("Tipe Bisnis"), "Business", &PartnerRelation::Business);
    text(8, QStringLiteral("Telepon"), "Phone", &PartnerRelation::Phone);
    text(9, QStringLiteral("Fax"), "Fax", &PartnerRelation::FAX);
    text(10, QStringLiteral("Email"), "Email", &PartnerRelation::Email);
    text(11, QStringLiteral("Website"), "WebSite", &PartnerRelation::WEBSITE);

    // The area stands before the currency so that its alert comes first; it is a customer's only.
    if (m_kind == QLatin1String("C")) {
        // Made for kind C only, and fillLists tests the pointer. The casts below need dataClass()
        // to be a clsCustomer whenever the kind is C.
        cboRayon = f.combo(QStringLiteral("cboRayon"), QStringLiteral("Rayon"));
        addBinding({cboRayon,
                    [this] { cboRayon->setCurrentIndex(cboRayon->findText(static_cast<clsCustomer*>(dataClass())->AreaCode)); },
                    [this] { static_cast<clsCustomer*>(dataClass())->AreaCode = cboRayon->currentText(); },
                    [this] { cboRayon->setCurrentIndex(cboRayon->count() > 0 ? 0 : -1); },
                    [this] { return cboRayon->currentText(); }, QStringLiteral("Rayon customer tidak boleh kosong...!!!")});
    }
    tdbNum = f.number(QStringLiteral("tdbNum"), QStringLiteral("Termin"), QStringLiteral("#,###,###,##0"));
    tdbNum->setAllowNegative(false);
    // A new entry starts with 30. Negative numbers are kept out by the box, the upper bound is
    // tested in isNotValid.
    addBinding({tdbNum, [this] { tdbNum->setValue(dataClass()->Terms); },
                [this] { dataClass()->Terms = int(tdbNum->value()); }, [this] { tdbNum->setValue(30); }});
    cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("M.Uang"));
    addList(cboUang, &PartnerRelation::CurrencyId, QStringLiteral("Mata Uang tidak boleh kosong...!!!"));
}

void PartnerRelationIn::addList(QComboBox* combo, QString PartnerRelation::*prop, const QString& emptyMessage, bool lastForNew)
{
    // findText matches exactly, case included; a value missing from the list gives -1 and no
    // selection. For a new entry a list of four selects index 3 with lastForNew and index 0
    // without; an empty list gives -1 either way.
    addBinding({combo, [this, combo, prop] { combo->setCurrentIndex(combo->findText(dataClass()->*prop)); },
                [this, combo, prop] { dataClass()->*prop = combo->currentText(); },
                [combo, lastForNew] { combo->setCurrentIndex(lastForNew ? combo->count() - 1 : (combo->count() > 0 ? 0 : -1)); },
                [combo] { return combo->currentText(); }, emptyMessage});
}

void PartnerRelationIn::buildContact(QWidget* page)
{
    ui::FormBuilder f(page);
    // The index ties label, column and box together, and loadContact and saveContact list the
    // properties in this same order, so an entry added or moved here has to change there as well.
    // Index 5, the address, gets the multi-line box.
    const char* const labels[13] = {"Nama Depan", "Tengah", "Marga", "Titel ", "Nama Kecil", "Alamat", "Kota",
                                    "Propinsi", "Kode Pos ", "Negara", "Telepon", "HP", "Jabatan"};
    const char* const columns[13] = {"First_Name", "Middle_Name", "Last_Name", "Title", "Nick_Name", "Address", "City",
                                     "State", "ZipCode", "Country", "Phone", "Mobile", "C_Position"};
    for (int i = 0; i < 13; ++i) {
        const QString name = QStringLiteral("txtEntriDtl%1").arg(i);
        const int width = widthOf({"Inv_BP_C", columns[i]});
        if (i == 5) {
            QPlainTextEdit* memo = f.memo(name, QLatin1String(labels[i]), width);
            memo->setTabChangesFocus(true);
            txtEntriDtl[i] = memo;
        } else {
            txtEntriDtl[i] = f.text(name, QLatin1String(labels[i]), width);
        }
    }
    auto* row = new QHBoxLayout();
    for (int i = 0; i < 7; ++i) {
        Command1[i] = new QPushButton(QLatin1String(kRelationTips[i]), page);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setToolTip(QLatin1String(kRelationTips[i]));
        // In a dialog, Enter in a text box would otherwise press an auto-default button.
        Command1[i]->setAutoDefault(false);
        row->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { contactButton(i); });
    }
    f.layout()->insertLayout(1, row);
}

void PartnerRelationIn::fill(QComboBox* combo, const QString& sql, const QVariantList& params)
{
    combo->clear();
    auto rs = oSystem->OpenRst(*oCnn, sql, params);
    // isOpen() is tested on every pass, so a failed query ends the loop before a row is read.
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        combo->addItem(rs->value(0).toString());
    nErrNo = 0;  // a list that cannot be read stays empty
}

void PartnerRelationIn::fillLists()
{
    fill(cboUang, QStringLiteral("SELECT Currency_Id FROM Inv_Currency ORDER BY Currency_Id"));
    if (cboRayon)
        fill(cboRayon, QStringLiteral("SELECT Area_Id FROM Inv_Area ORDER BY Area_Id"));
}

// --- opening --------------------------------------------------------------------------------------------------

void PartnerRelationIn::lockKey()
{
    MasterEntryWindow::lockKey();
    // The currency can be chosen for a new row only; for an existing one it is locked along with
    // the key.
    cboUang->setEnabled(isNew());
}

void PartnerRelationIn::onLoad()
{
    MasterEntryWindow::onLoad();
    // The combo bindings select by findText, so the lists must be filled before a record's values
    // are shown.
    fillLists();
}

void PartnerRelationIn::onFirstActivate()
{
    MasterEntryWindow::onFirstActivate();
    openContacts();
    SSTab1->setCurrentIndex(0);
    // Selecting a page that is already current emits no signal, so the focus is given here: the
    // code box for a new row, the name box for an existing one.
    txtEntri[isNew() ? 0 : 1]->setFocus();
}

void PartnerRelationIn::clearForNext()
{
    MasterEntryWindow::clearForNext();
    openContacts();
}

void PartnerRelationIn::openContacts()
{
    if (isNew()) {
        m_newContact = true;
        loadContact(false);
        setContactMode(true);
        return;
    }
    reloadContacts();
}

void PartnerRelationIn::reloadContacts()
{
    PartnerRelation* data = dataClass();
    data->OpenDataDtl();
    oSystem->IsError();
    db::Recordset* rs = data->DataSource(1);
    // No rows and a set that did not open are treated alike: the panel goes into edit mode with
    // m_newContact set, so Save inserts.
    m_newContact = !rs->isOpen() || rs->RecordCount() == 0;
    if (!m_newContact)
        rs->MoveFirst();
    loadContact(!m_newContact);
    setContactMode(m_newContact);
}

// With show, the record set must stand on a row, as GetDataDtl reads the current one. Without it
// the boxes are blanked, but the properties behind them keep their old values until saveContact
// overwrites them.
void PartnerRelationIn::loadContact(bool show)
{
    PartnerRelation* d = dataClass();
    if (show) {
        d->GetDataDtl();
    } else {
        // A new contact: nothing of the one shown before goes with it (the email has no box here).
        d->D_No = 0;
        d->D_Email.clear();
    }
    const QString values[13] = {d->D_ND, d->D_NT, d->D_Marga, d->D_Titel, d->D_Nick, d->D_Alamat, d->D_Kota,
                                d->D_Propinsi, d->D_KodePos, d->D_Negara, d->D_Tel, d->D_HP, d->D_Jabatan};
    for (int i = 0; i < 13; ++i)
        setBoxText(txtEntriDtl[i], show ? values[i] : QString());
}

// Browsing and editing exclude each other: while editing, New, Edit, Delete, Previous and Next are
// off, so moving to another contact cannot discard typed text. For a new row the buttons are all
// off and the boxes stay as they are.
void PartnerRelationIn::setContactMode(bool edit)
{
    if (isNew()) {
        for (QPushButton* b : Command1)
            b->setEnabled(false);
        return;
    }
    for (int i : {New, Edit, Delete, Previous, Next})
        Command1[i]->setEnabled(!edit);
    Command1[Save]->setEnabled(edit);
    Command1[Cancel]->setEnabled(edit);
    for (QWidget* w : txtEntriDtl)
        lockBox(w, !edit);
}

void PartnerRelationIn::focusFirst() { txtEntriDtl[0]->setFocus(); }

void PartnerRelationIn::contactButton(int index)
{
    PartnerRelation* data = dataClass();
    db::Recordset* rs = data->DataSource(1);
    switch (index) {
    case New:
        m_newContact = true;
        loadContact(false);
        setContactMode(true);
        break;
    case Edit:
        m_newContact = false;
        loadContact(true);
        setContactMode(true);
        break;
    case Delete:
        data->GetDataDtl();
        if (!oSystem->AskDialog(QStringLiteral("Delete This Contact Person ?")))
            return;
        data->DeleteDtl();
        if (oSystem->IsError())
            break;
        reloadContacts();
        break;
    case Save:
        saveContact();
        break;
    case Cancel:
        // Rereading discards the typed text and returns to the first contact, or to a blank one in
        // edit mode when there is none.
        reloadContacts();
        break;
    case Previous:
    case Next:
        if (!rs->isOpen() || rs->RecordCount() == 0 || rs->Eof())
            return;
        // Stepping past either end is taken back: with three contacts, Next on the third reaches
        // Eof and MoveLast returns to the third.
        if (index == Previous) {
            rs->MovePrevious();
            if (rs->Bof())
                rs->MoveFirst();
        } else {
            rs->MoveNext();
            if (rs->Eof())
                rs->MoveLast();
        }
        loadContact(true);
        break;
    }
    focusFirst();
}

bool PartnerRelationIn::saveContact()
{
    PartnerRelation* d = dataClass();
    QString* props[13] = {&d->D_ND, &d->D_NT, &d->D_Marga, &d->D_Titel, &d->D_Nick, &d->D_Alamat, &d->D_Kota,
                          &d->D_Propinsi, &d->D_KodePos, &d->D_Negara, &d->D_Tel, &d->D_HP, &d->D_Jabatan};
    // UpdateDtl writes from the properties, so the boxes go there first. The email has no box; for
    // an existing contact it goes back as GetDataDtl loaded it.
    for (int i = 0; i < 13; ++i)
        *props[i] = textOf(txtEntriDtl[i]);
    d->UpdateDtl(m_newContact);
    if (oSystem->IsError())
        return false;
    // After an insert the panel is blank and ready for another contact; after an update it is
    // locked and the record set is read again, so browsing finds the new values.
    if (m_newContact) {
        loadContact(false);
        codeBox()->setFocus();
    } else {
        setContactMode(false);
        d->OpenDataDtl();
        oSystem->IsError();
        db::Recordset* rs = d->DataSource(1);
        if (rs->isOpen() && rs->RecordCount() > 0)
            rs->MoveFirst();
    }
    return true;
}

// --- saving ---------------------------------------------------------------------------------------------------

bool PartnerRelationIn::isNotValid()
{
    // 32767 passes, 32768 is refused. The page is changed before the focus is set, because the
    // currentChanged handler moves the focus to the code or name box.
    if (tdbNum->value() > 32767) {
        oSystem->SayAlert(QStringLiteral("Termin tidak boleh lebih dari 32767 hari...!!!"));
        SSTab1->setCurrentIndex(0);
        tdbNum->setFocus();
        return true;
    }
    return MasterEntryWindow::isNotValid();
}

// UpdateDtl runs a statement of its own, outside the transaction in UpdateData, so a contact that
// fails does not undo the row.
void PartnerRelationIn::afterWrite()
{
    // The panel's contact goes with the row; its failure is shown and does not hold the save.
    saveContact();
}

#include "moc_PartnerRelationIn.cpp"
