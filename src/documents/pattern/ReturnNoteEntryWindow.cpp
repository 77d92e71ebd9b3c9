/*
 * Builds the entry window for a returns note from a Setup record and runs the steps both kinds of
 * note share. The constructor creates the boxes and wires their signals; onLoad fills the choice
 * lists, and loadDocument then shows a stored note or a cleared new one through the derived
 * class's virtual steps. Returns on offer are listed in vsDetail, and the ticked ones are copied
 * into VsGrid, whose row count decides which header boxes stay open. m_loading mutes most handlers
 * while code fills boxes. A save ends in afterSave, which prepares the next note, closes the
 * window or leaves it open.
 */
#include "documents/pattern/ReturnNoteEntryWindow.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_setup is initialised before the body runs because addBox reads it. The copy takes over the
// text pointers of Setup, not the characters, so those strings must outlive the window.
ReturnNoteEntryWindow::ReturnNoteEntryWindow(const Setup& setup, QWidget* parent) : DocumentEntryWindow(parent), m_setup(setup)
{
    auto* top = new QVBoxLayout(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // The note's own fields, as the note orders them.
    QWidget* invoice = SSTab1->addPage(QLatin1String(setup.invoicePage), QLatin1String(setup.invoiceCaption));
    ui::FormBuilder f(invoice);
    // A box left out of setup.boxes keeps its null pointer. Generate, Salesman and SupplierInvoice
    // may be left out; the date, term, due date, currency, rate, GL date, remark, down payment,
    // order, number and partner are used further down without a null test, so a note's list has to
    // hold them.
    for (Box b : setup.boxes)
        addBox(f, invoice, b);

    m_tax = returnnote::TaxPage::add(SSTab1, QLatin1String(setup.taxPage), QLatin1String(setup.taxCaption));

    QWidget* accounts = SSTab1->addPage(QLatin1String(setup.accountsPage), QStringLiteral("GL Account"));
    ui::FormBuilder a(accounts);
    // The accounts take entries 9 to 12 of txtEntri, so index i of cmdAcc, accountCaptions and
    // linkAccounts belongs to txtEntri[9 + i]: button 0 fills txtEntri[9], button 3 fills
    // txtEntri[12].
    for (int i = 0; i < 4; ++i) {
        auto [box, button] = a.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(setup.accountCaptions[i]),
                                      setup.accountLength, QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        cmdAcc[i] = button;
        // The index is captured by value, since the loop variable is gone when the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, i] { openAccountPicker(i); });
    }

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    cmdOk = new QPushButton(QStringLiteral("Ok"), vsDetail->parentWidget());
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    vsDetail->parentWidget()->layout()->addWidget(cmdOk);
    top->addWidget(SSTab2, 1);
    // Both grids from the covered-returns set, filled read only; on offer the tick is then the operator's.
    declareGrid(VsGrid, {1, false, {}, false});
    declareGrid(vsDetail, {1, false, {}, true});

    // The amounts below the tabs.
    auto* totalsHost = new QWidget(this);
    totalsHost->setObjectName(QStringLiteral("totals"));
    totalsHost->setProperty(ui::FormBuilder::kHeightShare, 15);  // side by side: the header and lines keep the height
    ui::FormBuilder s(totalsHost);
    tdbJumlah = s.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    tdbDisc = s.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = new ui::NumericBox(totalsHost);
    tdbJlhDisc->setObjectName(QStringLiteral("tdbJlhDisc"));
    s.row(QStringLiteral("Jumlah Discount"), {tdbJlhDisc}, QStringLiteral("lblJlhDisc"));
    tdbPPN = s.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = new ui::NumericBox(totalsHost);
    tdbJlhPPN->setObjectName(QStringLiteral("tdbJlhPPN"));
    s.row(QStringLiteral("Jumlah PPN"), {tdbJlhPPN}, QStringLiteral("lblJlhPPN"));
    tdbTotal = s.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    tdbTotal->setReadOnly(true);
    // Without charges tdbCharges stays null, which is why clearForNew tests each amount box before
    // setting it.
    if (setup.charges) {
        tdbCharges = s.number(QStringLiteral("tdbCharges"), QStringLiteral("Charges :"));
        tdbCharges->setReadOnly(true);
    }
    tdbBayar = s.number(QStringLiteral("tdbBayar"), QLatin1String(setup.paidCaption));
    tdbBayar->setReadOnly(true);
    auto [save, cancel] = s.saveCancel();
    cmdSave = save;
    connectSave(cmdSave, [this] { SaveData(); });
    top->addWidget(totalsHost);

    declare({QLatin1String(setup.title), QLatin1String(setup.module), txtEntri[1], txtEntri[0]});

    // These boxes report losing the focus to eventFilter, which works out the amounts. It passes
    // over the partner box, whose leaving is handled by whenTypedLeft below.
    for (QWidget* w : {static_cast<QWidget*>(txtEntri[0]), static_cast<QWidget*>(txtEntri[1]), static_cast<QWidget*>(tdbDisc),
                       static_cast<QWidget*>(tdbJlhDisc), static_cast<QWidget*>(tdbJumlah), static_cast<QWidget*>(tdbPPN)})
        w->installEventFilter(this);

    // Left with a partner's code typed: its terms (and the customer's salesman) are read.
    whenTypedLeft(txtEntri[1], [this] {
        // A read-only code box means the partner comes from the lines, so leaving it must not read
        // the partner's terms again.
        if (!m_loading && isVisible() && !txtEntri[1]->isReadOnly())
            partnerLeft();
    });

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked)
                partnerPicked();
        });
    });
    declareNumberCompletion(txtEntri[0], QLatin1String(m_setup.numberTable), QStringLiteral("NoFaktur"), cmdGen);
    setNumberCaption(QString::fromLatin1(m_setup.numberCaption).trimmed());
    // A salesman chosen by the operator reloads the offer. The activated signal does not fire when
    // code selects an entry.
    if (cboSales)
        connect(cboSales, &QComboBox::activated, this, [this] { LoadOpenReturns(); });
    connect(cmdOk, &QPushButton::clicked, this, &ReturnNoteEntryWindow::CopyTicked);
    // Using activated matters here: showLoaded, clearForNew and takeOverOrder set the currency
    // with setCurrentText, which does not emit it. A signal that fires on every change would let
    // those calls run currencyChosen and empty the lines.
    connect(cboUang, &QComboBox::activated, this, &ReturnNoteEntryWindow::currencyChosen);
    // The rate follows the date only where the note's rates follow dates; the currency's choice moves it in
    // currencyChosen, with the tax rate and the offer.
    declareDateRules({dtpDate, tdbTerm, dtpDueDate, true, cboUang, setup.ratesFollowDates ? tdbKurs : nullptr, false, &m_loading});
    // Qt calls slots in the order they were connected, so this connection has to stay below
    // declareDateRules for dateChosen to run after the date rules.
    connect(dtpDate, &QDateEdit::dateChanged, this, &ReturnNoteEntryWindow::dateChosen);
    if (setup.ratesFollowDates)
        connect(m_tax.dtpTax, &QDateEdit::dateChanged, this, [this] {
            if (!m_loading)
                m_tax.NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), m_tax.dtpTax->date()));
        });
    // This fires for values set by code as well as typed ones, so the total follows the VAT amount
    // wherever it comes from, except during loading.
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            showTotal();
    });
    connect(SSTab2, &QTabWidget::currentChanged, this, &ReturnNoteEntryWindow::tabChosen);
    // The clicked signal is raised by the operator, not by setChecked. Filling the tick from a
    // loaded note therefore does not run panjarClicked and its emptying of the lines.
    connect(chkPanjar, &QCheckBox::clicked, this, &ReturnNoteEntryWindow::panjarClicked);
    m_orderBoxes = {cmdOrder, txtEntri[1], txtEntri[13], VsGrid, false};
    // The lines are read only; on offer only the tick changes.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int, bool* cancelEdit) { *cancelEdit = true; });
    // Delete asks and removes a line; Insert adds none, lines come from the returns on offer only.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, m_setup.keyCol); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
    connect(vsDetail, &ui::LineGrid::beforeEdit, this, [this](int, int col, bool* cancelEdit) {
        if (col != m_setup.tickCol)
            *cancelEdit = true;
    });
}

// Defined here, where clsGL.h is included, because the header merely forward declares clsGL and
// unique_ptr needs the complete type to delete it.
ReturnNoteEntryWindow::~ReturnNoteEntryWindow() = default;

// Creates one declared box and stores it in its member. Position on the page follows from the
// order of the calls, so the sequence in setup.boxes is the layout.
void ReturnNoteEntryWindow::addBox(ui::FormBuilder& f, QWidget* page, Box box)
{
    switch (box) {
    case Box::Number:
        txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QLatin1String(m_setup.numberCaption), 20, true);
        break;
    case Box::Generate:
        cmdGen = new QPushButton(QStringLiteral("G"), page);
        cmdGen->setObjectName(QStringLiteral("cmdGen"));
        f.row(QString(), {cmdGen});
        break;
    case Box::Partner:
        cmdVendor = addPartnerBlock(f, m_setup.partner, txtEntri, m_setup.partnerDisabled);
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
        tdbKurs = m_setup.rateFormat ? f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"), QLatin1String(m_setup.rateFormat))
                                     : f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
        break;
    case Box::GLDate:
        dtpGLDate = f.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
        break;
    case Box::Salesman:
        cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
        // The codes combo gets no form row and is hidden; it runs beside cboSales and is handed
        // over with it whenever salesmen are filled or selected.
        cboSalesId = new QComboBox(page);
        cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
        cboSalesId->hide();
        break;
    case Box::Remark:
        // Several lines: Enter stays in it.
        txtRemark = f.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
        break;
    case Box::SupplierInvoice:
        txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QStringLiteral("No Faktur"), 20);
        break;
    case Box::DownPayment:
        chkPanjar = f.check(QStringLiteral("chkPanjar"), QStringLiteral("Panjar Pembelian "));
        break;
    case Box::Order: {
        auto [order, orderButton] = f.lookup(QStringLiteral("txtEntri13"), QLatin1String(m_setup.orderCaption), 20, QStringLiteral("cmdOrder"));
        txtEntri[13] = order;
        cmdOrder = orderButton;
        break;
    }
    }
}

// --- load ---------------------------------------------------------------------------------------------------

void ReturnNoteEntryWindow::onLoad()
{
    // openAccountPicker dereferences m_gl without a test, so it must exist before an account
    // button can be used.
    m_gl = std::make_unique<clsGL>();
    m_loading = true;
    if (cboSales)
        fillSalesmen(cboSales, cboSalesId);
    fillCurrencies(cboUang);
    m_tax.fillKinds();
    // The rate can be typed only with the INV_CURRENCY right; without it the box still takes the
    // values set by code.
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    m_loading = false;
}

// The boxes are filled with m_loading raised, so their handlers stay quiet. The flag is lowered
// before the covered returns are read, and lockForLines comes after that read because it counts
// the grid's rows. The amounts are worked out last, from the final lines.
void ReturnNoteEntryWindow::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        showNote();
    } else {
        clearForNew();
        startNote();
    }
    // The order is the down payment's.
    cmdOrder->setEnabled(chkPanjar->isChecked());
    txtEntri[13]->setReadOnly(!chkPanjar->isChecked());
    txtEntri[0]->setReadOnly(existing);
    if (cmdGen)
        cmdGen->setEnabled(!existing);
    m_loading = false;
    // A new note's offered number names no lines; the grid starts empty all the same.
    showReturns(VsGrid, false);
    lockForLines();
    recalc();
}

// Resets the shared boxes for a new note. It runs before startNote, so a note's own defaults set
// there win over the ones given here.
void ReturnNoteEntryWindow::clearForNew()
{
    offerNumber(txtEntri[0], m_setup.series(), QLatin1String(m_setup.prefix));
    nErrNo = 0;
    txtEntri[1]->clear();
    txtEntri[13]->clear();
    clearPartner();
    txtRemark->clear();
    tdbKurs->setValue(1);
    dtpDate->setDate(oSystem->today());
    dtpDueDate->setDate(oSystem->today());
    dtpGLDate->setDate(oSystem->today());
    for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar, tdbPPN, tdbCharges})
        if (b)
            b->setValue(0);
    // This has to come before the accounts are set, because the first account depends on the tick.
    // With keepsDownPayment and the tick still on, txtEntri[9] gets downPaymentAccount; otherwise
    // it gets linkAccounts[0].
    if (!m_setup.keepsDownPayment)
        chkPanjar->setChecked(false);
    txtEntri[9]->setText(LinkAccounts::account(QLatin1String(chkPanjar->isChecked() ? m_setup.downPaymentAccount : m_setup.linkAccounts[0])));
    for (int i = 1; i < 4; ++i)
        txtEntri[9 + i]->setText(LinkAccounts::account(QLatin1String(m_setup.linkAccounts[i])));
    m_tax.clear();
    cboUang->setCurrentText(QStringLiteral("IDR"));
}

// Meant to run with m_loading raised, as loadDocument does around showNote. Otherwise setting the
// VAT amount would run showTotal while later boxes still hold old values.
void ReturnNoteEntryWindow::showLoaded(const Loaded& l)
{
    txtEntri[0]->setText(l.number);
    cboUang->setCurrentText(l.currency);
    txtRemark->setPlainText(l.remark);
    txtEntri[11]->setText(l.accDiscount);
    txtEntri[12]->setText(l.accVat);
    tdbTerm->setValue(l.terms);
    dtpDueDate->setDate(l.dueDate);
    tdbJumlah->setValue(l.amount);
    tdbKurs->setValue(l.rate);
    dtpDate->setDate(l.date);
    tdbDisc->setValue(l.pctDisc);
    tdbJlhDisc->setValue(l.discount);
    tdbPPN->setValue(l.pctVat);
    tdbJlhPPN->setValue(l.vat);
    dtpGLDate->setDate(l.glDate);
    txtEntri[13]->setText(l.order);
    // The tick is derived from the order number, not read from the note: any order number opens it
    // as a down payment, an empty one opens it unticked.
    chkPanjar->setChecked(!l.order.isEmpty());
    enableSave(!l.posted, l.glDate, true);  // the lock date itself is locked, as the save's check has it
}

void ReturnNoteEntryWindow::showPartnerTerms()
{
    // The shared error state is cleared before the lookup, so an earlier failure is not taken for
    // a failure of this read.
    nErrNo = 0;
    sErrMsg.clear();
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partner()->Terms);
        return;
    }
    if (oSystem->IsError())  // a read that failed is told, not taken for a partner without terms
        return;
    tdbTerm->setValue(0);
}

bool ReturnNoteEntryWindow::dateOrNumberRefused()
{
    // The number is checked only once the ledger date has passed, so one save attempt tells one
    // refusal.
    return returnnote::ledgerDateRefused(dtpDate, dtpGLDate, isNew()) || numberMissing(txtEntri[0]);
}

bool ReturnNoteEntryWindow::currencyRefused()
{
    // An empty currency is refused first, because the rate check that follows takes the currency
    // as its input.
    if (cboUang->currentText().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), cboUang);
    return returnnote::ratesRefused(cboUang->currentText(), tdbKurs, m_tax.NumTaxRate);
}

bool ReturnNoteEntryWindow::partnerUnknown(const QString& text)
{
    // Answers true in two cases: the partner does not exist, told with the caller's text, or it
    // could not be read, where that text would be wrong and is not shown.
    nErrNo = 0;
    if (findPartner(txtEntri[1]->text().trimmed(), false))
        return false;
    if (oSystem->IsError())  // the partner could not be read: told as such
        return true;
    return refuse(text, txtEntri[1]);
}

bool ReturnNoteEntryWindow::totalRefused()
{
    // A negative total is refused like a total of 0. While the note has lines lockForLines keeps
    // tdbJumlah disabled, so no box is passed along with the message then.
    if (tdbTotal->value() > 0)
        return false;
    return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
}

bool ReturnNoteEntryWindow::taxNoRefused()
{
    // The serial is demanded only when there is VAT: with a VAT amount of 0 an empty serial
    // passes.
    if (tdbJlhPPN->value() <= 0 || !m_tax.txtTaxNo->text().isEmpty())
        return false;
    // The tax page is brought to the front first, since the box named in the refusal lies on it.
    SSTab1->setCurrentIndex(1);
    return refuse(QStringLiteral("No Faktur Pajak Tidak boleh kosong...!!!"), m_tax.txtTaxNo);
}

void ReturnNoteEntryWindow::lockForLines()
{
    // Row 0 is the heading, so one row means no lines and the boxes are free; three rows mean two
    // lines and the boxes are locked. Call this after each change to the number of rows.
    const bool free = VsGrid->rows() < 2;
    for (QWidget* w : {static_cast<QWidget*>(cmdVendor), static_cast<QWidget*>(cboUang), static_cast<QWidget*>(tdbJumlah),
                       static_cast<QWidget*>(dtpDate)})
        w->setEnabled(free);
    if (m_setup.vatFromLines) {
        tdbPPN->setEnabled(free);
        tdbJlhPPN->setEnabled(free);
    }
    // The partner code is made read only instead of disabled, and the handler for leaving the box
    // tests exactly that state.
    txtEntri[1]->setReadOnly(!free);
}

void ReturnNoteEntryWindow::takeOverOrder(const std::optional<OrderTaken>& order)
{
    const Setup::OrderTakeOver& own = m_setup.orderTakeOver;
    if (order) {
        txtEntri[1]->setText(order->partner);
        showPartnerTerms();
        // Must follow showPartnerTerms, which writes the partner's own terms: a partner with 30
        // days and an order with 14 ends at 14.
        tdbTerm->setValue(order->terms);
        cboUang->setCurrentText(order->currency);
        if (own.discountAndSalesman)
            tdbDisc->setValue(order->pctDisc);
        tdbPPN->setValue(order->pctVat);
        if (own.discountAndSalesman)
            selectSalesman(cboSales, cboSalesId, order->salesman);
        tdbJumlah->setValue(order->amount);
        tdbJlhPPN->setValue(order->vat);
        cboUang->setEnabled(false);
    } else {
        // Tested before showPartnerTerms is called, because that call clears the error state and
        // the failed read would then pass for an order that does not exist.
        if (oSystem->IsError())  // a read that failed is told and changes nothing: not taken for no order
            return;
        txtEntri[1]->clear();
        showPartnerTerms();
        // Overwrites the terms showPartnerTerms has just set for the emptied partner code.
        tdbTerm->setValue(1);
        if (!own.rateAtNoteDate)
            tdbKurs->setValue(1);
        tdbJumlah->setValue(0);
        tdbJlhPPN->setValue(0);
        if (own.discountAndSalesman)
            tdbDisc->setValue(0);
        tdbPPN->setValue(own.companyVatWithout ? nVAT : 0);
        cboUang->setEnabled(true);
    }
    // Read after the currency box has its final value, so the rate belongs to the currency now
    // shown. It replaces the rate in both branches.
    if (own.rateAtNoteDate)
        tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    showTotal();
}

// Bundles the box pointers, not their values, so what Amounts works out is read from and written
// to the boxes on screen. The order of the list must match the members of Amounts.
returnnote::Amounts ReturnNoteEntryWindow::amounts() const { return {tdbJumlah, tdbDisc, tdbJlhDisc, tdbPPN, tdbJlhPPN, tdbTotal}; }

// --- the returns on offer -------------------------------------------------------------------------------------------

void ReturnNoteEntryWindow::tabChosen(int tab)
{
    // Page 1 is "Outstanding", the second page added. Changes of page made by code arrive here
    // too, and the m_loading test stops them while the checks below run.
    if (tab != 1 || m_loading)
        return;
    m_loading = true;
    const bool allowed = takePageAllowed(SSTab2, txtEntri[1], cboUang, QLatin1String(m_setup.partnerMissing));
    if (allowed && chkPanjar->isChecked())
        SSTab2->setCurrentIndex(0);  // a down-payment note covers no returns
    m_loading = false;
    if (allowed)
        LoadOpenReturns();
}

void ReturnNoteEntryWindow::LoadOpenReturns()
{
    // Ticks are cleared after every successful load, from row 1 on because row 0 is the heading.
    // When the set did not open the grid is left alone.
    if (showReturns(vsDetail, true))
        for (int r = 1; r < vsDetail->rows(); ++r)
            vsDetail->setChecked(r, m_setup.tickCol, false);
}

void ReturnNoteEntryWindow::CopyTicked()
{
    // An edited note passes its own number as the exception, so a return whose line was just
    // deleted can be ticked again although the stored note still holds it. A new note has no
    // stored lines to except and passes an empty string.
    const QString own = isNew() ? QString() : txtEntri[0]->text();
    returnnote::copyTicked(vsDetail, VsGrid, m_setup.tickCol, m_setup.keyCol, m_setup.firstCol, m_setup.lastCol,
                           [&](const QString& grn) { return m_setup.coveredBy(grn, own); }, QLatin1String(m_setup.noteWord));
    SSTab2->setCurrentIndex(0);
    recalc();
}

// After the due date and the rate (declareDateRules).
void ReturnNoteEntryWindow::dateChosen()
{
    if (m_loading)
        return;
    // While the offer is hidden nothing needs reloading, as opening its page loads it with the
    // date then shown.
    if (SSTab2->currentIndex() == 1)
        LoadOpenReturns();  // the offer is bounded by the note date
}

void ReturnNoteEntryWindow::currencyChosen()
{
    // The two rates use different dates: the note date for the rate, the tax invoice's date for
    // the tax rate.
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    m_tax.NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), m_tax.dtpTax->date()));
    LoadOpenReturns();
    // One row leaves just the heading. The lines are dropped because they belong to the former
    // currency, and lockForLines must follow to free the boxes again.
    VsGrid->setRows(1);
    lockForLines();
}

void ReturnNoteEntryWindow::panjarClicked()
{
    if (m_loading || !isShowing())
        return;
    // The lines go whether the box is ticked or unticked, so lines never carry over from one kind
    // of note to the other.
    VsGrid->setRows(1);
    const bool dp = chkPanjar->isChecked();
    cmdOrder->setEnabled(dp);
    txtEntri[13]->setReadOnly(!dp);
    // The order number must go with the tick: showLoaded ticks the box for any note that has one,
    // so a number left behind would reopen the note as a down payment.
    if (!dp)
        txtEntri[13]->clear();
    txtEntri[9]->setText(LinkAccounts::account(QLatin1String(dp ? m_setup.downPaymentAccount : m_setup.linkAccounts[0])));
    lockForLines();
}

void ReturnNoteEntryWindow::openAccountPicker(int index)
{
    // The picker is created on first use and kept for all four accounts.
    if (!m_glPicker)
        m_glPicker.reset(keepPicker(new frmGL()));
    // The connection lasts for this one lookup and carries its index: for index 2 a pick goes to
    // txtEntri[11]. Without the disconnect below, a later pick for index 0 would also overwrite
    // txtEntri[11]. This relies on ShowLookUp returning after the picker has closed.
    const QMetaObject::Connection c = connect(m_glPicker.get(), &frmGL::MeClose, this, [this, index](bool picked) {
        if (picked)
            txtEntri[9 + index]->setText(m_gl->ID());
    });
    m_gl->setLookType(QStringLiteral("1"));
    m_glPicker->ShowLookUp(m_gl.get(), txtEntri[9 + index]->text(), QStringLiteral("1"));
    disconnect(c);
}

// --- keys and boxes ---------------------------------------------------------------------------------------------------

bool ReturnNoteEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Amounts are worked out when a box is left, not at each keystroke. The event is still passed
    // to the base class, so the box handles its loss of focus normally.
    if (event->type() == QEvent::FocusOut && !m_loading && watched != txtEntri[1])
        amounts().left(watched);
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- save -------------------------------------------------------------------------------------------------------------

DocumentEntryWindow::NumberAtSave ReturnNoteEntryWindow::numberForSave() const { return numberAtSave(txtEntri[0]->text().trimmed()); }

// Takes both the number asked for and the one saved, since the number is drawn at the save and may
// differ from the one offered. The number is dealt with before the outcome is reported and before
// prepareNext changes the boxes.
void ReturnNoteEntryWindow::afterSave(DocumentSave::Result r, const NumberAtSave& asked, const QString& saved)
{
    if (r == DocumentSave::Result::Saved)
        numberSaved(asked, saved, QLatin1String(m_setup.numberWord));
    if (!reportSave(r, QLatin1String(m_setup.staleMessage))) {
        // After a failed save the window stays open with what was typed. Where the note declares
        // it, a new note gets a fresh number in its box; an edited note keeps its own.
        if (isNew() && m_setup.freshNumberAfterFailure) {
            offerNumber(txtEntri[0], m_setup.series(), QLatin1String(m_setup.prefix));
            nErrNo = 0;
        }
        return;
    }
    if (isNew()) {
        prepareNext();
    } else {
        accept();
    }
}

#include "moc_ReturnNoteEntryWindow.cpp"
