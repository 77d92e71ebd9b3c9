/*
 * Builds the entry window from a Setup, fills it for a new or a loaded note, and checks and saves
 * what was entered. loadDocument() fills the boxes from loadCurrent() or, for a new note, from
 * offerNumber() and the link accounts; a partner typed or picked later passes through
 * partnerShown(), which brings its currency and salesman. SaveData() runs ValidData() first, then
 * gives DocumentSave one set of fields for an insert and one for an update. m_drawnNumber ties
 * offering to saving: it tells whether the number box still holds the offered number. onLoad()
 * must have run before an account button is used, since it creates the account data the picker
 * works on.
 */
#include "documents/pattern/OneAmountNoteEntryWindow.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "ledger/JournalNumbers.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

// The boxes are addressed by index throughout: 0 is the number, 1 the partner code, 7 the
// currency, 8 the remark and 9 to 12 the four accounts. Renumbering one means changing the loops
// in loadDocument() and the fields in SaveData() as well.
OneAmountNoteEntryWindow::OneAmountNoteEntryWindow(const Setup& setup, QWidget* parent)
    : DocumentEntryWindow(parent), m_setup(setup)
{
    ui::FormBuilder f(this);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    if (setup.numberAlwaysLocked)
        txtEntri[0]->setReadOnly(true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    // Gets the whole array and places the partner's boxes in it; box 1 must exist from here on, as
    // the event filter below is installed on it.
    cmdVendor = addPartnerBlock(f, setup.partner, txtEntri);
    txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QStringLiteral("Mata Uang"), setup.currencyLength, true);
    txtEntri[7]->setEnabled(!setup.codesLocked);
    tdbKurs = setup.rateFormat ? f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"), QString::fromLatin1(setup.rateFormat))
                               : f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    txtEntri[8] = f.text(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    if (setup.salesman) {
        cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
        // Holds the salesmen's codes, hidden, in step with the names in cboSales: the same index
        // in both means the same salesman.
        cboSalesId = new QComboBox(this);
        cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
        cboSalesId->hide();
    }
    for (int i = 0; i < 4; ++i) {
        // Account i sits in box 9 + i, so i = 2 makes txtEntri11 with the button cmdAcc2.
        auto [box, button] = f.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(setup.accountCaptions[i]),
                                      setup.accountLength, QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        // Just the typing is locked; the button beside the box stays usable, so an account can
        // still be picked.
        box->setEnabled(!setup.codesLocked);
        cmdAcc[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (!m_glPicker)
                m_glPicker.reset(keepPicker(new frmGL()));
            // One picker serves all four buttons, so the connection lasts for a single showing.
            // Left in place, a click on the first button and then on the second would write the
            // second choice into both boxes. This relies on ShowLookUp() returning after the
            // picker has closed.
            const QMetaObject::Connection c = connect(m_glPicker.get(), &frmGL::MeClose, this, [this, i](bool picked) {
                if (picked)
                    txtEntri[9 + i]->setText(m_gl->ID());
            });
            m_gl->setLookType(QStringLiteral("1"));
            m_glPicker->ShowLookUp(m_gl.get(), txtEntri[9 + i]->text(), QStringLiteral("1"));
            disconnect(c);
        });
    }
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QString::fromLatin1(setup.title), QString::fromLatin1(setup.module), txtEntri[1], txtEntri[0]});
    txtEntri[1]->installEventFilter(this);
    connectSave(cmdSave, [this] { SaveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        // A picker closed without a choice leaves partner, currency and salesman as they were.
        openPartnerPicker([this](bool picked) {
            if (picked) {
                showPartner();
                partnerShown(true);
            }
        });
    });
}

// Defined here, where clsGL is a complete type; the header merely declares it, and the unique_ptr
// needs the full type to delete it.
OneAmountNoteEntryWindow::~OneAmountNoteEntryWindow() = default;

void OneAmountNoteEntryWindow::onLoad()
{
    m_gl = std::make_unique<clsGL>();
    if (cboSales)
        fillSalesmen(cboSales, cboSalesId);
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    if (m_setup.amountViewModule)
        showWithLabels(oSystem->AllowAccess(QString::fromLatin1(m_setup.amountViewModule), 3, false), {tdbJumlah});
}

void OneAmountNoteEntryWindow::offerNumber()
{
    // Remembered as well as shown, so that SaveData() can tell an untouched offer from a number
    // typed by the operator.
    m_drawnNumber = oSystem->GenNo(m_setup.series(), QString::fromLatin1(m_setup.prefix));
    nErrNo = 0;
    txtEntri[0]->setText(m_drawnNumber);
}

void OneAmountNoteEntryWindow::loadDocument(bool existing)
{
    if (existing) {
        const Loaded l = loadCurrent();
        txtEntri[0]->setText(l.number);
        txtEntri[1]->setText(l.partner);
        findPartner(l.partner, false);
        nErrNo = 0;
        if (cboSales)
            selectSalesman(cboSales, cboSalesId, l.salesman);
        // The note's own currency, not the partner's.
        txtEntri[7]->setText(l.currency);
        txtEntri[8]->setText(l.remark);
        for (int i = 0; i < 4; ++i)
            txtEntri[9 + i]->setText(l.accounts[i]);
        tdbJumlah->setValue(l.amount);
        tdbKurs->setValue(l.rate);
        dtpDate->setDate(l.date);
        // Save needs all three: a note of the window's own kind, not yet posted, and right 1 on
        // the module. A posted note of the own kind therefore keeps its boxes open but cannot be
        // saved.
        cmdSave->setEnabled(l.ours && !l.posted && oSystem->AllowAccess(QString::fromLatin1(m_setup.module), 1, false));
        // A row of another kind is only looked at.
        for (QWidget* w : {static_cast<QWidget*>(tdbKurs), static_cast<QWidget*>(txtEntri[8]), static_cast<QWidget*>(txtEntri[1]),
                           static_cast<QWidget*>(tdbJumlah), static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(cmdVendor)})
            w->setEnabled(l.ours);
        if (cboSales)
            cboSales->setEnabled(l.ours);
        m_drawnNumber.clear();
    } else {
        offerNumber();
        // Clears the first account (box 9) too; boxes 10 and 11 are left out because they are
        // filled from the link accounts below, and box 12 is emptied on its own.
        for (int i = 1; i <= 9; ++i)
            txtEntri[i]->clear();
        txtEntri[12]->clear();
        clearPartner();
        txtEntri[10]->setText(LinkAccounts::account(QString::fromLatin1(m_setup.linkAccounts[0])));
        txtEntri[11]->setText(LinkAccounts::account(QString::fromLatin1(m_setup.linkAccounts[1])));
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        tdbJumlah->setValue(0);
    }
    // The number of a note being changed is its key: locked.
    txtEntri[0]->setReadOnly(existing || m_setup.numberAlwaysLocked);
}

// Reads partner(), so the lookup or the picker must have set it before. A partner not found
// empties the currency rather than leaving that of the previous one.
void OneAmountNoteEntryWindow::partnerShown(bool found)
{
    txtEntri[7]->setText(found ? partner()->CurrencyId : QString());
    if (cboSales)
        selectSalesman(cboSales, cboSalesId, oSystem->CustSalesman(partner()->code()));
}

QString OneAmountNoteEntryWindow::chosenSalesman() const
{
    // The salesman's code at the position the names box shows, none while it shows no text.
    if (!cboSales || cboSales->currentText().isEmpty() || cboSales->currentIndex() < 0)
        return QString();
    // Read by position, which holds as long as both boxes are filled together.
    return cboSalesId->itemText(cboSales->currentIndex());
}

bool OneAmountNoteEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Looks the typed code up when the focus leaves the box, but not while the window is hidden or
    // the box disabled. The event is passed on in either case, so the line edit still handles its
    // own loss of focus.
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && isVisible() && txtEntri[1]->isEnabled()) {
        nErrNo = 0;
        const bool found = findPartner(txtEntri[1]->text());
        // A partner that could not be read is told as that failure; the note's currency and salesman stay as
        // they were rather than cleared as for a partner that is not there.
        if (!found && oSystem->IsError())
            return DocumentEntryWindow::eventFilter(watched, event);
        partnerShown(found);
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// The question comes last, so the operator is asked to confirm only what has passed the other
// checks.
bool OneAmountNoteEntryWindow::ValidData()
{
    // The close date itself counts as closed: with the 31st as close date, a note of the 31st is
    // refused and one of the 1st after it goes through.
    if (dtpDate->date() <= dCloseDate)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), dtpDate);
    if (numberMissing(txtEntri[0]))
        return true;
    if (partnerMissing(txtEntri[1])) {
        nErrNo = 0;
        return true;
    }
    // Anything below 1 is refused, so 0.50 is turned down as if it were empty.
    if (tdbJumlah->value() < 1)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah);
    // Negated because true means "do not save": a yes to the question returns false and lets
    // SaveData() go on.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

// Used for the remark and the accounts only; the partner code and the currency are trimmed in
// SaveData() whatever the setup says.
QString OneAmountNoteEntryWindow::text(int box) const
{
    return m_setup.trimsTexts ? txtEntri[box]->text().trimmed() : txtEntri[box]->text();
}

void OneAmountNoteEntryWindow::SaveData()
{
    if (ValidData())
        return;
    using F = DocumentSave::Field;
    const QString goods = QString::fromLatin1(m_setup.goodsTable);
    const QString flag = QString::fromLatin1(m_setup.moduleFlag);
    DocumentSave save(goods, QStringLiteral("NoFaktur"), QString::fromLatin1(m_setup.prefix));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));
    save.setNumberTables(m_setup.series());
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    // These fields are written by an insert and an update alike; what a new note alone gets is
    // kept apart in `insert`.
    DocumentSave::Row both{F(QStringLiteral("TglFaktur"), dtpDate->date()),
                           F(QString::fromLatin1(m_setup.partnerColumn), txtEntri[1]->text().trimmed()),
                           F(QStringLiteral("Currency_Id"), txtEntri[7]->text().trimmed()),
                           F(QStringLiteral("Rate"), tdbKurs->value()),
                           F(QStringLiteral("JlhFaktur"), tdbJumlah->value()),
                           F(QStringLiteral("Keterangan"), text(8)),
                           F(QString::fromLatin1(m_setup.accountColumns[0]), text(9)),
                           F(QString::fromLatin1(m_setup.accountColumns[1]), text(10)),
                           F(QStringLiteral("acc_disc"), text(11)),
                           F(QStringLiteral("acc_ppn"), text(12)),
                           F(QStringLiteral("Operator"), oSystem->userid),
                           F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    // Kept out of the update, so an edit leaves Terms, the due date, the posted mark and the
    // module flag as stored. The empty QVariant stores the due date as null.
    DocumentSave::Row insert{F(QStringLiteral("Terms"), 0), F(QStringLiteral("Duedate"), QVariant()), F(QStringLiteral("Posted"), 0),
                             F(flag, QStringLiteral("1"))};
    const DocumentSave::Row order{F(QStringLiteral("Order_No"), QStringLiteral("")), F(QStringLiteral("SendTo"), QStringLiteral(""))};
    const DocumentSave::Row percents{F(QStringLiteral("PCTPPN"), 0), F(QStringLiteral("PCTDISC"), 0), F(QStringLiteral("JLHDISC"), 0)};
    // One group goes to both kinds of save, the other to the insert alone. With editClearsOrder an
    // edit empties Order_No and SendTo and leaves the percents as stored; without it the reverse.
    // A new note gets both groups either way.
    both << (m_setup.editClearsOrder ? order : percents);
    insert << (m_setup.editClearsOrder ? percents : order);
    if (cboSales)
        both << F(QStringLiteral("Sales_Id"), chosenSalesman());
    // Has to come after the last addition to `both`, the salesman included; a field added to it
    // later would be missing from new notes.
    insert << both;
    save.setHeaderInsert(insert);
    // Only an unposted note of the window's own kind and this number is rewritten; none found saves nothing.
    save.setHeaderUpdate(both, flag + QStringLiteral("='1' and Posted=0"));
    QString number = txtEntri[0]->text().trimmed();
    if (isNew() && number == m_drawnNumber)
        number.clear();  // the number offered on opening is drawn again at the save
    const DocumentSave::Result r = save.save(number, isNew());
    // The message takes the number from the box, since `number` may have been emptied above.
    if (reportSave(r, QString::fromLatin1(m_setup.title) + QLatin1Char(' ') + txtEntri[0]->text().trimmed()
                          + QStringLiteral(" tidak ditemukan atau telah diposting, perubahan tidak disimpan...!!!"))) {
        if (isNew()) {
            // The note stands saved: a failed read of the next one's number is told as such.
            prepareNext();
        } else {
            accept();
        }
    } else if (isNew() && m_setup.freshNumberAfterFailure) {
        // Replaces the number alone; the other entries stay for another try. Without this setting
        // the old offer stays in the box, still equals m_drawnNumber, and is drawn again at the
        // next save.
        offerNumber();
    }
}

#include "moc_OneAmountNoteEntryWindow.cpp"
