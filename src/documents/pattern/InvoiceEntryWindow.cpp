/*
 * Builds the invoice entry window from a Setup and connects its boxes to the steps. The Setup
 * decides which boxes exist, in which order and under which captions, so one class serves several
 * kinds of invoice. The constructor creates the pages and grids first and connects them
 * afterwards, since the connections need the box pointers. onLoad then fills the lists and sets
 * m_loading, onUnload releases what onLoad created, and eventFilter turns leaving a box into a
 * recalculation. At the save headerInto copies the boxes into the draft.
 */
#include "documents/pattern/InvoiceEntryWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/clsGL.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The share of the screen's height (percent) the amounts under the lines take before they stand side by side.
constexpr int kTotalsHeightShare = 15;

}  // namespace

// The window's layout and what its boxes are wired to; the steps themselves are in InvoiceEntrySteps.cpp and
// InvoiceEntryTax.cpp.
InvoiceEntryWindow::InvoiceEntryWindow(const Setup& setup, QWidget* parent) : DocumentEntryWindow(parent), m_setup(setup)
{
    ui::FormBuilder f(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    QWidget* invoice = SSTab1->addPage(QStringLiteral("tabInvoice"), QLatin1String(setup.invoiceCaption));
    QWidget* tax = SSTab1->addPage(QStringLiteral("tabTax"), QLatin1String(setup.taxCaption));
    QWidget* accounts = SSTab1->addPage(QStringLiteral("tabGL"), QStringLiteral("GL Account"));
    ui::FormBuilder fi(invoice);
    // The order in the Setup is the order on the page. The Setup has to list the boxes that are
    // used below without a test, such as the number, the partner, the tax number and the tax date.
    for (Box b : setup.boxes)
        addBox(fi, invoice, b);
    ui::FormBuilder ft(tax);
    for (TaxBox b : setup.taxBoxes)
        addTaxBox(ft, tax, b);
    // Creates text boxes 9 to 12, which clearForNew and headerInto rely on whatever the Setup
    // lists.
    addAccounts(accounts);
    f.addWide(SSTab1);

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    vsPanjarDtl = addGridPage(SSTab2, QStringLiteral("tabPanjar"), QStringLiteral("Panjar"), QStringLiteral("vsPanjarDtl"));
    vsPanjarDtl->setToolTip(QStringLiteral("Outstanding DP"));
    // The button for the ticked documents sits on the offer's page or, if cmdOk is still null
    // after this, below the lower tabs. Either way it is the same member with the same connection.
    if (setup.okOnOfferPage) {
        cmdOk = new QPushButton(QStringLiteral("&Ok"), vsDetail->parentWidget());
        vsDetail->parentWidget()->layout()->addWidget(cmdOk);
    }
    {
        // The page holds two grids: the open down payments above the button, and the deductions
        // taken into this invoice below it.
        QLayout* page = vsPanjarDtl->parentWidget()->layout();
        cmdPanjar = new QPushButton(QStringLiteral("&Ok"), vsPanjarDtl->parentWidget());
        cmdPanjar->setObjectName(QStringLiteral("cmdPanjar"));
        page->addWidget(cmdPanjar);
        vsPanjar = new ui::LineGrid(vsPanjarDtl->parentWidget());
        vsPanjar->setObjectName(QStringLiteral("vsPanjar"));
        page->addWidget(vsPanjar);
    }
    f.addWide(SSTab2);
    if (!cmdOk) {
        cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
        f.row(QString(), {cmdOk});
    }
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // The amounts under the lines, side by side: the header and the lines keep the height.
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("totals"));
    totals->setProperty(ui::FormBuilder::kHeightShare, kTotalsHeightShare);
    ui::FormBuilder fs(totals);
    fs.layout()->setContentsMargins(0, 0, 0, 0);
    // Has to run before the event filters are installed, because it creates the amount boxes they
    // watch.
    addAmounts(fs);
    f.addWide(totals, 0);
    if (!cmdFPSave) {
        // The serial's own save of an invoice whose tax page has no button for it: not shown.
        cmdFPSave = new QPushButton(QStringLiteral("Save Faktur Pajak"), this);
        cmdFPSave->setObjectName(QStringLiteral("cmdFPSave"));
        cmdFPSave->hide();
    }
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QLatin1String(setup.title), QLatin1String(setup.module), txtEntri[0], txtEntri[0]});

    // The filter of this class acts on the first six; events of txtTaxNo and dtpTax go on to
    // DocumentEntryWindow.
    for (QObject* o : std::initializer_list<QObject*>{txtEntri[0], txtEntri[1], tdbJumlah, tdbDisc, tdbJlhDisc, tdbPPN, txtTaxNo, dtpTax})
        o->installEventFilter(this);
    // Delete asks and removes a billed line or a deduction, also inside a cell's editor; the window's own step
    // follows a removal.
    const auto deleteKey = [this](ui::LineGrid* grid, int keyCol) {
        return LineKey{Qt::Key_Delete, [this, grid, keyCol] {
                           if (deleteLine(grid, keyCol))
                               lineRemoved(grid);
                       }, QStringLiteral("Hapus baris"), true};
    };
    // Each grid has its own key column, which deleteLine is given to work with; lineRemoved
    // follows only when a line has really gone.
    setLineKeys(VsGrid, {deleteKey(VsGrid, setup.billedKey)});
    setLineKeys(vsPanjar, {deleteKey(vsPanjar, setup.deductionKey)});
    connectSave(cmdSave, [this] { SaveInvoice(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // When the tax record could not be read, the page does not show what is stored, so the serial
    // is not saved from it.
    connect(cmdFPSave, &QPushButton::clicked, this, [this] {
        if (!taxUnread())
            saveTaxAlone();
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { takeTicked(); });
    connect(cmdPanjar, &QPushButton::clicked, this, [this] { takeTickedDownPayments(); });
    // Ticks set from code arrive here too, clearForNew's among them; panjarToggled ignores them
    // only while m_loading is set.
    connect(chkPanjar, &QCheckBox::toggled, this, &InvoiceEntryWindow::panjarToggled);
    connect(SSTab2, &QTabWidget::currentChanged, this, &InvoiceEntryWindow::lowerTabChanged);
    // A picker closed without a choice leaves the partner and everything that depends on it as it
    // was.
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (!picked)
                return;
            activateWindow();
            partnerPicked();
        });
    });
    // Without the button the number is still completed with F5, through eventFilter.
    if (cmdGen)
        connect(cmdGen, &QPushButton::clicked, this, &InvoiceEntryWindow::completeInvoiceNumber);
    setNumberCompletion(cmdGen ? QStringLiteral("G atau F5") : QStringLiteral("F5"));
    setNumberCaption(QString::fromLatin1(setup.numberCaption).trimmed());
    // textChanged, unlike textEdited, also reports texts set from code. The order box is
    // read-only, so its number arrives that way.
    connect(txtEntri[13], &QLineEdit::textChanged, this, &InvoiceEntryWindow::orderTextChanged);
    m_orderBoxes = {cmdOrder, txtEntri[1], txtEntri[13], VsGrid, true};
    // currentTextChanged fires for changes from code too, activated only for a choice by the
    // operator. With the second, setting IDR in clearForNew does not run currencyChanged.
    if (setup.currencyOnEveryChange)
        connect(cboUang, &QComboBox::currentTextChanged, this, &InvoiceEntryWindow::currencyChanged);
    else
        connect(cboUang, &QComboBox::activated, this, &InvoiceEntryWindow::currencyChanged);
    // The currency's change moves the rate in currencyChanged, with the tax rate and the offer.
    declareDateRules({dtpDate, tdbTerm, dtpDueDate, true, cboUang, tdbKurs, false, &m_loading});
    // Qt runs slots in the order they were connected, so this line has to stay below
    // declareDateRules: the offer is then read with the new due date and rate in place.
    connect(dtpDate, &QDateEdit::dateChanged, this, &InvoiceEntryWindow::dateChanged);
    // The tax rate goes by the date of the tax invoice, not by the invoice date, and is left alone
    // while a record is loaded.
    connect(dtpTax, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    });
}

// Defined here, where clsGL is a complete type, as deleting the object held by m_gl requires.
InvoiceEntryWindow::~InvoiceEntryWindow() = default;

// Creates one header box and stores it in the member the other methods use. A box the Setup leaves
// out gets no pointer here, so code that uses an optional one has to test it first, as the
// constructor does with cmdGen.
void InvoiceEntryWindow::addBox(ui::FormBuilder& f, QWidget* page, Box box)
{
    // Takes the address of the member, so that one helper can create the button, name it, give it
    // a row and store it.
    auto button = [&](QPushButton** to, const char* caption, const char* name) {
        *to = new QPushButton(QLatin1String(caption), page);
        (*to)->setObjectName(QLatin1String(name));
        f.row(QString(), {*to});
    };
    switch (box) {
    case Box::Number:
        txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QLatin1String(m_setup.numberCaption), 20, true);
        break;
    case Box::Generate:
        button(&cmdGen, "G", "cmdGen");
        break;
    case Box::Partner:
        // No other case creates text boxes 1 to 6; the array is handed over for the partner's
        // block. Box 1 is the partner code that the checks and the offer read.
        cmdVendor = addPartnerBlock(f, m_setup.partner, txtEntri);
        break;
    case Box::Date:
        dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
        break;
    case Box::Term:
        tdbTerm = f.number(QStringLiteral("tdbTerm"), QStringLiteral("Termin"), QStringLiteral("#,##0"));
        break;
    case Box::DueDate:
        dtpDueDate = f.date(QStringLiteral("dtpDueDate"), QStringLiteral("Jatuh Tempo"));
        break;
    case Box::Currency:
        cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
        break;
    case Box::Rate:
        tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
        break;
    case Box::Salesman:
        cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
        cboSalesId = new QComboBox(page);
        cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
        // This second list is hidden and gets no row in the form.
        cboSalesId->hide();
        break;
    case Box::Remark:
        // The remark carries the object name of text box 8 but is a memo of its own, so index 8 of
        // txtEntri is not filled here.
        txtKeterangan = f.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
        break;
    case Box::GLDate:
        dtpGLDate = f.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
        break;
    case Box::Text7:
        // clearForNew empties boxes 7, 13 and 14 without a test, so they must exist before a new
        // invoice is started.
        txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QLatin1String(m_setup.text7Caption), 20);
        break;
    case Box::TransferAccount:
        button(&cmdAccount, "---", "cmdAccount4");
        break;
    case Box::Text14:
        txtEntri[14] = f.text(QStringLiteral("txtEntri14"), QLatin1String(m_setup.text14Caption), 50);
        break;
    case Box::DownPayment:
        chkPanjar = f.check(QStringLiteral("chkPanjar"), QLatin1String(m_setup.downPaymentCaption));
        break;
    case Box::Order:
        txtEntri[13] = f.text(QStringLiteral("txtEntri13"), QLatin1String(m_setup.orderCaption), 20);
        // The operator cannot type an order. It comes from code, and panjarToggled enables the
        // button beside it only for a down-payment invoice.
        txtEntri[13]->setReadOnly(true);
        button(&cmdOrder, "---", "cmdOrder");
        break;
    }
}

// The counterpart of addBox for the tax page. The tax number, date, rate, Autono, form and
// VAT-free boxes are used by headerInto without a test.
void InvoiceEntryWindow::addTaxBox(ui::FormBuilder& f, QWidget* page, TaxBox box)
{
    switch (box) {
    case TaxBox::Number:
        txtTaxNo = f.text(QStringLiteral("txtTaxNo"), QStringLiteral("No Faktur Pajak"), 50);
        break;
    case TaxBox::Date:
        dtpTax = f.date(QStringLiteral("dtpTax"), QStringLiteral("Tanggal Faktur"));
        break;
    case TaxBox::SaveAlone:
        // When this case runs, the constructor finds cmdFPSave set and creates no hidden button in
        // its place.
        cmdFPSave = new QPushButton(QStringLiteral("FP"), page);
        cmdFPSave->setObjectName(QStringLiteral("cmdFPSave"));
        f.row(QString(), {cmdFPSave});
        break;
    case TaxBox::Kinds:
        // Both lists stay empty until onLoad calls fillTaxKinds.
        cboJenisTrans = f.combo(QStringLiteral("cboJenisTrans"), QStringLiteral("Jenis Transaksi"));
        cboJenisFak = f.combo(QStringLiteral("cboJenisFak"), QStringLiteral("Jenis Faktur"));
        break;
    case TaxBox::Rate:
        // A null format means the number box keeps the form builder's default one.
        NumTaxRate = m_setup.taxRateFormat
                         ? f.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"), QLatin1String(m_setup.taxRateFormat))
                         : f.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"));
        break;
    case TaxBox::Decree:
        txtKMKNo = f.text(QStringLiteral("txtKMKNo"), QStringLiteral("No KMK"));
        tglKMK = f.text(QStringLiteral("tglKMK"), QStringLiteral("Tgl KMK"));
        txtKMKNo->setReadOnly(true);
        tglKMK->setReadOnly(true);
        break;
    case TaxBox::Autono:
        txtAuto = f.text(QStringLiteral("txtAuto"), QStringLiteral("Auto No"), 20);
        // Shown but not typed: the value comes from a stored record or a finished save, and
        // headerInto hands it back to the draft as taxAutono.
        txtAuto->setReadOnly(true);
        break;
    case TaxBox::Remark:
        cboTaxKet = f.combo(QStringLiteral("cboTaxKet"), QStringLiteral("Keterangan Tambahan"));
        break;
    case TaxBox::Form:
        // Both buttons have the same parent, so Qt lets only one be ticked. STD is ticked at the
        // start, so a form is chosen from the beginning.
        optSTD = new QRadioButton(QStringLiteral("Faktur Pajak Standard"), page);
        optSTD->setObjectName(QStringLiteral("optSTD"));
        optSDH = new QRadioButton(QStringLiteral("Faktur Pajak Sederhana"), page);
        optSDH->setObjectName(QStringLiteral("optSDH"));
        f.row(QString(), {optSTD, optSDH});
        optSTD->setChecked(true);
        break;
    case TaxBox::FreeVat:
        // The object name comes from the Setup as well as the caption, so a lookup by name has to
        // use the Setup's value.
        chkPPN = f.check(QLatin1String(m_setup.freeVatName), QLatin1String(m_setup.freeVatCaption));
        break;
    }
}

void InvoiceEntryWindow::addAccounts(QWidget* page)
{
    ui::FormBuilder fa(page);
    for (int i = 0; i < 4; ++i) {
        // A reference to the array slot, so that the new box lands in txtEntri. The slots run
        // parallel to the Setup's captions: i = 3 gives txtEntri12 with the button cmdAcc3.
        QLineEdit*& box = txtEntri[9 + i];
        box = fa.text(QStringLiteral("txtEntri%1").arg(9 + i), QLatin1String(m_setup.accountCaptions[i]), 20);
        cmdAcc[i] = new QPushButton(QStringLiteral("---"), page);
        cmdAcc[i]->setObjectName(QStringLiteral("cmdAcc%1").arg(i));
        fa.row(QString(), {cmdAcc[i]});
        // m_gl is read at the click and not here, because the object exists only between onLoad
        // and onUnload.
        connect(cmdAcc[i], &QPushButton::clicked, this, [this, i] { pickLedgerAccount(m_gl.get(), txtEntri[9 + i], QStringLiteral("1")); });
        // Only the first account is the operator's to pick.
        cmdAcc[i]->setEnabled(i == 0);
        // Without accountsDisabled all four boxes are read-only, and the first changes only
        // through its button. With it the first can be typed in and the other three are disabled.
        if (!m_setup.accountsDisabled)
            box->setReadOnly(true);
        else if (i > 0)
            box->setEnabled(false);
    }
}

void InvoiceEntryWindow::addAmounts(ui::FormBuilder& f)
{
    // The same flag adds boxes at both ends: the receipts before the amounts and the tax invoice
    // values after them. Without it these members are not created.
    if (m_setup.receiptAmounts) {
        tdbGRN[0] = f.number(QStringLiteral("tdbGRN0"), QStringLiteral("Penerimaan DPP"));
        tdbGRN[1] = f.number(QStringLiteral("tdbGRN1"), QStringLiteral("Penerimaan PPN"));
    }
    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QLatin1String(m_setup.amountCaption));
    tdbDisc = f.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = f.number(QStringLiteral("tdbJlhDisc"), QStringLiteral("Jumlah Discount"));
    tdbPPN = f.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = f.number(QStringLiteral("tdbJlhPPN"), QStringLiteral("Jumlah PPN"));
    tdbTotal = f.number(QStringLiteral("tdbTotal"), QLatin1String(m_setup.totalCaption));
    tdbBayar = f.number(QStringLiteral("tdbBayar"), QLatin1String(m_setup.paidCaption));
    // Total and paid are results and cannot be typed. The VAT amount can be typed only where the
    // Setup says vatTyped.
    tdbTotal->setReadOnly(true);
    tdbBayar->setReadOnly(true);
    tdbJlhPPN->setReadOnly(!m_setup.vatTyped);
    // tdbCharges exists only with this flag, so code shared by the windows has to test for it.
    if (m_setup.charges) {
        tdbCharges = f.number(QStringLiteral("tdbCharges"), QStringLiteral("Charges :"));
        tdbCharges->setReadOnly(true);
    }
    if (m_setup.receiptAmounts) {
        SDPP_IDR[0] = f.number(QStringLiteral("SDPP_IDR0"), QStringLiteral("Nilai Faktur Pajak DPP"));
        SDPP_IDR[1] = f.number(QStringLiteral("SDPP_IDR1"), QStringLiteral("Nilai Faktur Pajak PPN"));
        SDPP_IDR[2] = f.number(QStringLiteral("SDPP_IDR2"), QStringLiteral("G.Total Faktur Pajak"));  // not the invoice's own "G.Total"
        // The first two tax invoice values stay open for typing; only their total is read-only.
        for (ui::NumericBox* b : {tdbGRN[0], tdbGRN[1], SDPP_IDR[2]})
            b->setReadOnly(true);
    }
}

// --- load and unload --------------------------------------------------------------------------------------

void InvoiceEntryWindow::onLoad()
{
    // Set before the lists are filled, since filling the currency list can run currencyChanged. It
    // is still set when this method returns, so the reactions stay silent until a later step
    // clears it.
    m_loading = true;
    m_shown = true;
    m_gl = std::make_unique<clsGL>();
    fillCurrencies(cboUang);
    fillTaxKinds();
    // Without the right to change the currency rate the box is disabled, yet code can still set
    // its value.
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    // Each opening starts on the first page above and on the lines below; under m_loading this
    // page change reads nothing.
    SSTab2->setCurrentIndex(tabDetail);
}

void InvoiceEntryWindow::onUnload()
{
    // The base class finishes while m_gl still exists. With m_shown false afterwards, a late page
    // change or loadOffer reads nothing.
    DocumentEntryWindow::onUnload();
    m_gl.reset();
    m_shown = false;
}

bool InvoiceEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyPress = event->type() == QEvent::KeyPress;
    // Other events give 0, which matches no key tested below.
    const int key = keyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    // F5 is consumed for a stored invoice too, but its number is not replaced.
    if (watched == txtEntri[0] && key == Qt::Key_F5) {
        if (isNew())
            completeInvoiceNumber();
        return true;
    }
    // The amounts are worked out when a box is left and not at each keystroke, so a half-typed
    // percent does not change the discount. The event still goes on to the base class, which the
    // box needs to lose the focus normally.
    if (event->type() == QEvent::FocusOut && !m_loading) {
        if (watched == txtEntri[1])
            partnerLeft();
        if (watched == tdbJumlah || watched == tdbDisc || watched == tdbJlhDisc || watched == tdbPPN)
            amountLeft(watched);
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

void InvoiceEntryWindow::headerInto(invoicesave::Draft& d) const
{
    // Only what the invoices have in common is copied: the partner and the accounts in boxes 9 and
    // 10 are not written here, so d keeps what it had for them.
    d.number = txtEntri[0]->text().trimmed();
    // The trimmed number is compared with the preview, so the prefix goes along only if the
    // generated number was left unchanged.
    d.previewPrefix = previewPrefixFor(d.number);
    d.orderNo = txtEntri[13]->text().trimmed();
    d.currency = cboUang->currentText();
    d.remark = txtKeterangan->toPlainText();
    d.accDiscount = txtEntri[11]->text().trimmed();
    d.accVat = txtEntri[12]->text().trimmed();
    d.date = dtpDate->date();
    d.glDate = dtpGLDate->date();
    d.dueDate = dtpDueDate->date();
    // The draft takes whole days: 29.6 becomes 30.
    d.terms = qRound(tdbTerm->value());
    d.rate = tdbKurs->value();
    d.taxRate = NumTaxRate->value();
    d.amount = tdbJumlah->value();
    d.vatPercent = tdbPPN->value();
    d.discountPercent = tdbDisc->value();
    d.discount = tdbJlhDisc->value();
    d.vat = tdbJlhPPN->value();
    d.freeVat = chkPPN->isChecked();
    // The number of the tax record shown goes along unchanged; it is empty when clearForNew has
    // run and nothing has filled it since.
    d.taxAutono = txtAuto->text();
    d.taxNo = txtTaxNo->text().trimmed();
    d.taxDate = dtpTax->date();
    d.taxJenis = taxCode(cboJenisTrans);
    d.taxTipe = taxCode(cboJenisFak);
    // One of two values is stored, the same pair that showTaxRecord turns back into the buttons.
    d.taxForm = optSTD->isChecked() ? QStringLiteral("STD") : QStringLiteral("SDH");
}

#include "moc_InvoiceEntryWindow.cpp"
