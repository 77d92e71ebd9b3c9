#include "receivables/frmARcvIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/partners/PartnerRelation.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/SaveSteps.h"
#include "receivables/ARMath.h"
#include "receivables/ARSave.h"
#include "costing/FlowServices.h"
#include "receivables/clsAR.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum LowerTab { tabDetail, tabOutstanding, tabPanjar };

}  // namespace

frmARcvIn::frmARcvIn(QWidget* parent) : DocumentEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmARcvIn"));
    ui::FormBuilder f(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    QWidget* invoice = SSTab1->addPage(QStringLiteral("tabInvoice"), QStringLiteral("Invoice"));
    QWidget* tax = SSTab1->addPage(QStringLiteral("tabTax"), QStringLiteral("Tax Invoice"));
    QWidget* accounts = SSTab1->addPage(QStringLiteral("tabGL"), QStringLiteral("GL Account"));
    {
        ui::FormBuilder ft(tax);
        txtTaxNo = ft.text(QStringLiteral("txtTaxNo"), QStringLiteral("No Faktur Pajak"), 50);
        dtpTax = ft.date(QStringLiteral("dtpTax"), QStringLiteral("Tanggal Faktur"));
        cboJenisTrans = ft.combo(QStringLiteral("cboJenisTrans"), QStringLiteral("Jenis Transaksi"));
        cboJenisFak = ft.combo(QStringLiteral("cboJenisFak"), QStringLiteral("Jenis Faktur"));
        NumTaxRate = ft.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"));
        txtAuto = ft.text(QStringLiteral("txtAuto"), QStringLiteral("Auto No"), 20);
        txtAuto->setReadOnly(true);
        cboTaxKet = ft.combo(QStringLiteral("cboTaxKet"), QStringLiteral("Keterangan Tambahan"));
        optSTD = new QRadioButton(QStringLiteral("Faktur Pajak Standard"), tax);
        optSTD->setObjectName(QStringLiteral("optSTD"));
        optSDH = new QRadioButton(QStringLiteral("Faktur Pajak Sederhana"), tax);
        optSDH->setObjectName(QStringLiteral("optSDH"));
        ft.row(QString(), {optSTD, optSDH});
        optSTD->setChecked(true);
        chkPPN = ft.check(QStringLiteral("chkPPN"), QStringLiteral("Free PPN"));
        txtTaxNo->installEventFilter(this);
    }

    ui::FormBuilder fi(invoice);
    txtEntri[0] = fi.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    cmdGen = new QPushButton(QStringLiteral("G"), invoice);
    cmdGen->setObjectName(QStringLiteral("cmdGen"));
    fi.row(QString(), {cmdGen});
    dtpDate = fi.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    tdbTerm = fi.number(QStringLiteral("tdbTerm"), QStringLiteral("Termin"), QStringLiteral("#,##0"));
    dtpDueDate = fi.date(QStringLiteral("dtpDueDate"), QStringLiteral("Jatuh Tempo"));
    cboUang = fi.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    tdbKurs = fi.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    cboSales = fi.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
    cboSalesId = new QComboBox(invoice);
    cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
    cboSalesId->hide();
    txtKeterangan = fi.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    dtpGLDate = fi.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
    txtEntri[7] = fi.text(QStringLiteral("txtEntri7"), QStringLiteral("Transfer Rekening :"), 20);
    cmdAccount = new QPushButton(QStringLiteral("---"), invoice);
    cmdAccount->setObjectName(QStringLiteral("cmdAccount4"));
    fi.row(QString(), {cmdAccount});
    txtEntri[14] = fi.text(QStringLiteral("txtEntri14"), QStringLiteral("SPPB"), 50);
    chkPanjar = fi.check(QStringLiteral("chkPanjar"), QStringLiteral("Panjar Penjualan"));
    txtEntri[13] = fi.text(QStringLiteral("txtEntri13"), QString(), 20);
    txtEntri[13]->setReadOnly(true);
    cmdOrder = new QPushButton(QStringLiteral("---"), invoice);
    cmdOrder->setObjectName(QStringLiteral("cmdOrder"));
    fi.row(QString(), {cmdOrder});
    cmdVendor = addPartnerBlock(fi, PartnerKind::Customer, txtEntri);

    ui::FormBuilder fa(accounts);
    txtEntri[9] = fa.text(QStringLiteral("txtEntri9"), QStringLiteral("Acc. Penjualan/Pendapatan"), 20);
    txtEntri[10] = fa.text(QStringLiteral("txtEntri10"), QStringLiteral("Acc. Piutang"), 20);
    txtEntri[11] = fa.text(QStringLiteral("txtEntri11"), QStringLiteral("Acc. Discount"), 20);
    txtEntri[12] = fa.text(QStringLiteral("txtEntri12"), QStringLiteral("Acc. PPN"), 20);
    for (int i = 0; i < 4; ++i) {
        cmdAcc[i] = new QPushButton(QStringLiteral("---"), accounts);
        cmdAcc[i]->setObjectName(QStringLiteral("cmdAcc%1").arg(i));
        fa.row(QString(), {cmdAcc[i]});
        connect(cmdAcc[i], &QPushButton::clicked, this, [this, i] { pickAccount(i); });
    }
    // Only the revenue account is the operator's to change.
    for (int i : {10, 11, 12})
        txtEntri[i]->setEnabled(false);
    for (int i : {1, 2, 3})
        cmdAcc[i]->setEnabled(false);
    f.addWide(SSTab1);

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    vsPanjarDtl = addGridPage(SSTab2, QStringLiteral("tabPanjar"), QStringLiteral("Panjar"), QStringLiteral("vsPanjarDtl"));
    {
        QLayout* page = vsPanjarDtl->parentWidget()->layout();
        cmdPanjar = new QPushButton(QStringLiteral("&Ok"), vsPanjarDtl->parentWidget());
        cmdPanjar->setObjectName(QStringLiteral("cmdPanjar"));
        page->addWidget(cmdPanjar);
        vsPanjar = new ui::LineGrid(vsPanjarDtl->parentWidget());
        vsPanjar->setObjectName(QStringLiteral("vsPanjar"));
        page->addWidget(vsPanjar);
        vsPanjar->installEventFilter(this);
    }
    f.addWide(SSTab2);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    f.row(QString(), {cmdOk});

    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    tdbDisc = f.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = f.number(QStringLiteral("tdbJlhDisc"), QString());
    tdbPPN = f.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = f.number(QStringLiteral("tdbJlhPPN"), QString());
    tdbTotal = f.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    tdbBayar = f.number(QStringLiteral("tdbBayar"), QStringLiteral("Pelunasan"));
    tdbCharges = f.number(QStringLiteral("tdbCharges"), QStringLiteral("Charges :"));
    for (ui::NumericBox* b : {tdbTotal, tdbBayar, tdbCharges, tdbJlhPPN})
        b->setReadOnly(true);
    cmdFPSave = new QPushButton(QStringLiteral("Save Faktur Pajak"), this);
    cmdFPSave->setObjectName(QStringLiteral("cmdFPSave"));
    cmdFPSave->hide();
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    connect(cmdSave, &QPushButton::clicked, this, &frmARcvIn::SaveInvoice);
    connect(cmdFPSave, &QPushButton::clicked, this, &frmARcvIn::saveTaxOnly);
    connect(cboJenisTrans, &QComboBox::currentIndexChanged, this, &frmARcvIn::FillTaxDesc);
    connect(dtpTax, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    });
    declare({QStringLiteral("Nota Piutang"), QStringLiteral("INV_AR"), txtEntri[0], txtEntri[0]});

    txtEntri[0]->installEventFilter(this);
    txtEntri[1]->installEventFilter(this);
    for (QObject* box : {tdbJumlah, tdbDisc, tdbJlhDisc, tdbPPN})
        box->installEventFilter(this);
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, &frmARcvIn::CalcGrandTotal);
    connect(cmdOk, &QPushButton::clicked, this, &frmARcvIn::AddTickedSales);
    connect(cmdPanjar, &QPushButton::clicked, this, &frmARcvIn::AddTickedDownPayments);
    connect(chkPanjar, &QCheckBox::toggled, this, &frmARcvIn::panjarToggled);
    // In the open down payments only the tick, the tax base and the VAT take an edit.
    connect(vsPanjarDtl, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) {
        *cancel = !(col == 0 || col == 3 || col == 4);
    });
    connect(vsPanjarDtl, &ui::LineGrid::afterEdit, this, &frmARcvIn::downPaymentEdited);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdGen, &QPushButton::clicked, this, &frmARcvIn::completeNumber);
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmARcvIn::lowerTabChanged);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool p) { customerPicked(p); }); });
    connect(cmdOrder, &QPushButton::clicked, this, [this] {
        m_order->CUST_ID = txtEntri[1]->text();
        if (!m_orderPicker) {
            m_orderPicker.reset(keepPicker(new frmOrderJual()));
            connect(m_orderPicker.get(), &frmOrderJual::MeClose, this, &frmARcvIn::orderPicked);
        }
        m_orderPicker->ShowLookUp(m_order.get(), txtEntri[13]->text());
    });
    connect(cmdAccount, &QPushButton::clicked, this, &frmARcvIn::pickBankAccount);
    connect(txtEntri[13], &QLineEdit::textChanged, this, &frmARcvIn::orderTextChanged);
    connect(cboSales, &QComboBox::activated, this, [this](int at) {
        cboSalesId->setCurrentIndex(at);
        loadOpenSales();
    });
    connect(cboUang, &QComboBox::currentTextChanged, this, &frmARcvIn::currencyChanged);
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmARcvIn::dateChanged);
    connect(tdbTerm, &ui::NumericBox::valueChanged, this, &frmARcvIn::termsChanged);
}

frmARcvIn::~frmARcvIn() = default;

void frmARcvIn::ShowMe(clsAR* data, bool isNew)
{
    if (keepShownDocument())
        return;
    m_data = data;
    showEntry(isNew);
}

void frmARcvIn::onLoad()
{
    m_loading = true;
    m_order = std::make_unique<clsOrderJual>();
    m_gl = std::make_unique<clsGL>();
    m_bank = std::make_unique<clsGL>();
    m_downPayment = std::make_unique<clsAR>();
    FillLists();
    FillTaxLists();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(tabDetail);
    showWithLabels(oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false), {tdbJumlah, tdbTotal, tdbPPN, tdbJlhPPN});
}

void frmARcvIn::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_orderPicker.reset();
    m_order.reset();
    m_gl.reset();
    m_bank.reset();
    m_downPayment.reset();
    m_data = nullptr;
}

void frmARcvIn::FillLists()
{
    cboSales->clear();
    cboSalesId->clear();
    auto rs = oCnn->query(QStringLiteral("select Sales_Id, SalesName from Inv_Sales where PTID=? and LOID=?"), {sPTID, sLOID});
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        cboSales->addItem(rs->text(QStringLiteral("SalesName")));
        cboSalesId->addItem(rs->text(QStringLiteral("Sales_Id")));
    }
    // The empty entry: no salesman.
    cboSales->addItem(QString());
    cboSalesId->addItem(QString());
    cboSales->setCurrentIndex(-1);
    cboSalesId->setCurrentIndex(-1);
    fillCurrencies(cboUang);
}

void frmARcvIn::SelectSalesman(const QString& id)
{
    const int at = cboSalesId->findText(id);
    if (at < 0)
        return;
    cboSalesId->setCurrentIndex(at);
    cboSales->setCurrentIndex(at);
    loadOpenSales();
}

void frmARcvIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        // The lock date itself is locked, as the save's check has it.
        enableSave(!m_data->Posted && !m_data->PrnInv && !m_data->PrnFP && !m_data->PrnKW, m_data->GLDate, true);
        cmdFPSave->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_AR"), 1, false)
                              || oSystem->AllowAccess(QStringLiteral("INV_AR"), 0, false));
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        txtEntri[13]->setText(m_data->ORDERNO);
        txtEntri[7]->setText(m_data->BankAcc);
        SelectSalesman(m_data->SalesId);
        cboUang->setCurrentText(m_data->CurrencyId);
        txtKeterangan->setPlainText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Pendapatan);
        txtEntri[10]->setText(m_data->Acc_Piutang);
        txtEntri[11]->setText(m_data->Acc_Disc);
        txtEntri[12]->setText(m_data->Acc_PPN);
        txtEntri[14]->setText(m_data->SPPB);
        tdbTerm->setValue(m_data->Terms);
        dtpDueDate->setDate(m_data->DueDate);
        tdbJumlah->setValue(m_data->JUMLAH);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        tdbDisc->setValue(m_data->DISC);
        tdbJlhDisc->setValue(m_data->JlhDisc);
        tdbPPN->setValue(m_data->PPN);
        tdbJlhPPN->setValue(m_data->JlhPPN);
        tdbCharges->setValue(m_data->Charges);
        dtpGLDate->setDate(m_data->GLDate);
        chkPanjar->setChecked(!m_data->ORDERNO.isEmpty());
        LoadTax();
    } else {
        cmdFPSave->setEnabled(false);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 13, 7, 14})
            txtEntri[i]->clear();
        txtKeterangan->clear();
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("PENJUALAN")));
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("PIUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCJUAL")));
        txtEntri[12]->setText(LinkAccounts::account(QStringLiteral("PPNKELUARAN")));
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        dtpDueDate->setDate(oSystem->today());
        dtpGLDate->setDate(oSystem->today());
        for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar, tdbCharges})
            b->setValue(0);
        tdbPPN->setValue(nVAT);
        cmdOrder->setEnabled(false);
        chkPanjar->setChecked(false);
        cboUang->setCurrentText(QStringLiteral("IDR"));
        tdbKurs->setValue(oSystem->GetIDRRate(QStringLiteral("IDR"), oSystem->today()));
        // The tax block starts empty; codes, form and remark keep the last choice.
        txtTaxNo->clear();
        txtAuto->clear();
        dtpTax->setDate(oSystem->today());
        NumTaxRate->setValue(1);
        chkPPN->setChecked(false);
        m_preview.clear();
        m_previewPrefix.clear();
    }
    txtEntri[0]->setReadOnly(!isNew());
    cmdGen->setEnabled(isNew());
    loadLines();
    m_loading = false;
    CalcTotals();
}

void frmARcvIn::loadLines()
{
    const QString number = isNew() ? QString() : txtEntri[0]->text();
    m_data->OpenDataDetail(number);
    oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, false);
    m_data->OpenDataDetail2(number);
    oSystem->SetVsGrid(m_data, vsPanjar, m_data->ListFieldss(), 2, false);
    vsPanjarDtl->setRows(1);
}

void frmARcvIn::completeNumber()
{
    m_previewPrefix = txtEntri[0]->text();
    m_preview = oSystem->GenAuto(QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), m_previewPrefix);
    txtEntri[0]->setText(m_preview);
}

bool frmARcvIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEntri[0] && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (cmdGen->isEnabled())
            completeNumber();
        return true;
    }
    if (watched == txtTaxNo && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        ProposeTaxNo();
        return true;
    }
    if (watched == txtEntri[1] && event->type() == QEvent::FocusOut && !m_loading)
        customerLeft();
    if (event->type() == QEvent::FocusOut && !m_loading
        && (watched == tdbJumlah || watched == tdbDisc || watched == tdbJlhDisc || watched == tdbPPN))
        amountLeft(watched);
    if ((watched == VsGrid || watched == vsPanjar) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // A billed line by its sale number, a deduction by its down-payment number.
        auto* grid = static_cast<ui::LineGrid*>(watched);
        if (deleteLine(grid, grid == VsGrid ? 3 : 2))
            CalcTotals();
        return true;
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

void frmARcvIn::lowerTabChanged(int index)
{
    if (m_loading || !m_data)
        return;
    if (index == tabOutstanding) {
        const char* refusal = txtEntri[1]->text().trimmed().isEmpty() ? "Customer Harus Diisi...!!!"
                              : cboUang->currentText().trimmed().isEmpty() ? "Mata Uang Harus Diisi...!!!"
                                                                            : nullptr;
        if (refusal || chkPanjar->isChecked())
            SSTab2->setCurrentIndex(tabDetail);
        if (refusal) {
            oSystem->SayAlert(QString::fromLatin1(refusal));
            return;
        }
        loadOpenSales();
    } else if (index == tabPanjar) {
        if (chkPanjar->isChecked())
            SSTab2->setCurrentIndex(tabDetail);
        else
            loadOpenDownPayments();
    }
}

// --- header reactions -----------------------------------------------------------------------------------------

void frmARcvIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    txtEntri[7]->setText(customer->BP_DefAccountNo);
    tdbTerm->setValue(customer->Terms);
    SelectSalesman(oSystem->CustSalesman(customer->CUST_ID));
}

void frmARcvIn::ShowCustomer()
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partnerAs<clsCustomer>()->Terms);
        return;
    }
    nErrNo = 0;
    sErrMsg.clear();
    tdbTerm->setValue(0);
}

void frmARcvIn::customerLeft()
{
    ShowCustomer();
    // An id the register does not hold has no salesman: the empty entry.
    const bool known = !txtEntri[2]->text().isEmpty();
    SelectSalesman(known ? oSystem->CustSalesman(partnerAs<clsCustomer>()->CUST_ID) : QString());
}

void frmARcvIn::orderPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    txtEntri[13]->setText(m_order->NoFaktur);
    VsGrid->setFocus();
    TakeOrder();
}

void frmARcvIn::TakeOrder()
{
    const QDate date = dtpDate->date();
    if (m_order->FindData(txtEntri[13]->text().trimmed())) {
        txtEntri[1]->setText(m_order->CUST_ID);
        ShowCustomer();
        tdbTerm->setValue(m_order->Terms);
        cboUang->setCurrentText(m_order->CurrencyId);
        tdbDisc->setValue(m_order->DISC);
        tdbPPN->setValue(clsSystem::VAT(date));
        SelectSalesman(m_order->SalesId);
        tdbJumlah->setValue(m_order->JUMLAH);
        const int places = cboUang->currentText() == QLatin1String("IDR") ? 0 : 2;
        tdbJlhPPN->setValue(clsSystem::XRound(tdbJumlah->value() * tdbPPN->value() / 100, places));
        cboUang->setEnabled(false);
    } else {
        nErrNo = 0;
        sErrMsg.clear();
        txtEntri[1]->clear();
        ShowCustomer();
        tdbTerm->setValue(1);
        tdbKurs->setValue(1);
        tdbJumlah->setValue(0);
        tdbJlhPPN->setValue(0);
        tdbDisc->setValue(0);
        tdbPPN->setValue(clsSystem::VAT(date));
        cboUang->setEnabled(true);
    }
    // The rate of the invoice date, never the order's own.
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), date));
}

void frmARcvIn::orderTextChanged()
{
    const bool free = txtEntri[13]->text().isEmpty();
    txtEntri[1]->setReadOnly(!free);
    cmdVendor->setEnabled(free);
    cboUang->setEnabled(free);
}

void frmARcvIn::currencyChanged()
{
    if (m_loading)
        return;
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    loadOpenSales();
    // Lines and deductions of another currency do not stay.
    clearGrid(VsGrid);
    clearGrid(vsPanjar);
}

void frmARcvIn::dateChanged()
{
    if (m_loading)
        return;
    dtpDueDate->setDate(dtpDate->date().addDays(qRound(tdbTerm->value())));
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    if (SSTab2->currentIndex() == tabOutstanding)
        loadOpenSales();
}

void frmARcvIn::termsChanged()
{
    if (m_loading)
        return;
    dtpDueDate->setDate(dtpDate->date().addDays(qRound(tdbTerm->value())));
}

namespace {

// The modal ledger-account picker over `gl` in look type `kind`, standing on `box`'s account; a pick fills it.
void pickLedgerAccount(QWidget* window, clsGL* gl, QLineEdit* box, const QString& kind)
{
    frmGL picker;
    picker.setParent(window, picker.windowFlags());  // back to the entry window when it closes
    bool picked = false;
    QObject::connect(&picker, &frmGL::MeClose, window, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(gl, box->text(), kind);
    window->activateWindow();
    if (picked)
        box->setText(gl->ID());
}

}  // namespace

void frmARcvIn::pickAccount(int index) { pickLedgerAccount(this, m_gl.get(), txtEntri[index + 9], QStringLiteral("1")); }

void frmARcvIn::pickBankAccount() { pickLedgerAccount(this, m_bank.get(), txtEntri[7], QStringLiteral("2")); }

// The outstanding sales of the customer and currency up to the invoice date, when the tab shows them.
void frmARcvIn::loadOpenSales()
{
    if (m_loading || !m_data || txtEntri[1]->text().trimmed().isEmpty() || cboUang->currentText().trimmed().isEmpty())
        return;
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text(), cboUang->currentText(), QString(), true);
    oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, true);
}

void frmARcvIn::clearGrid(ui::LineGrid* grid) { grid->setRows(1); }

// --- billed sales and totals ----------------------------------------------------------------------------------

namespace {

enum BilledCol { bCek, bCustRef, bOrder, bSale, bDpp, bPpn, bRate };

double arCell(const ui::LineGrid* grid, int row, int col) { return documents::cellNumber(grid->textMatrix(row, col)); }

}  // namespace

void frmARcvIn::SalesmanFromLines()
{
    const QList<int> lines = keyedRows(VsGrid, bSale);
    if (lines.isEmpty())
        return;
    if (m_order->FindData(VsGrid->textMatrix(lines.first(), bOrder).trimmed()))
        SelectSalesman(m_order->SalesId);
    nErrNo = 0;
    sErrMsg.clear();
}

void frmARcvIn::AddTickedSales()
{
    // The ticked sales to the top of the list, in their order, as they are appended below.
    if (vsDetail->rows() > 1) {
        QList<QStringList> ticked, rest;
        for (int r = 1; r < vsDetail->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < vsDetail->cols(); ++c)
                cells << vsDetail->textMatrix(r, c);
            (vsDetail->isChecked(r, bCek) ? ticked : rest) << cells;
        }
        const QList<QStringList> sorted = ticked + rest;
        for (int r = 1; r < vsDetail->rows(); ++r)
            for (int c = 0; c < vsDetail->cols(); ++c)
                vsDetail->setTextMatrix(r, c, sorted[r - 1][c]);
    }
    QStringList billed;
    for (int r : keyedRows(VsGrid, bSale))
        billed << VsGrid->textMatrix(r, bSale).trimmed();
    for (int r = 1; r < vsDetail->rows(); ++r) {
        const QString sale = vsDetail->textMatrix(r, bSale).trimmed();
        if (!vsDetail->isChecked(r, bCek) || sale.isEmpty())
            continue;
        // A sale is billed once: not twice in this invoice, nor by another invoice saved meanwhile.
        const auto other = oCnn->query(QStringLiteral("select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and Tipe='S'"
                                                      " and GRNNO=? and NoFaktur<>?"),
                                       {sPTID, sLOID, sale, isNew() ? QStringLiteral("") : txtEntri[0]->text()});
        if (billed.contains(sale, Qt::CaseInsensitive) || (other->isOpen() && !other->Eof())) {
            oSystem->SayAlert(QStringLiteral("Surat Jalan ") + sale + QStringLiteral(" sudah ditagih...!!!"));
            continue;
        }
        // The spare empty row at the end, when there is one, takes the sale.
        int to = VsGrid->rows() - 1;
        if (to < 1 || hasKey(VsGrid, to, bSale)) {
            VsGrid->addRow();
            to = VsGrid->rows() - 1;
        }
        for (int c = bCustRef; c <= bRate; ++c)
            VsGrid->setTextMatrix(to, c, vsDetail->textMatrix(r, c));
        billed << sale;
    }
    SSTab2->setCurrentIndex(tabDetail);
    SalesmanFromLines();
    CalcTotals();
}

void frmARcvIn::CalcTotals()
{
    receivables::TotalsInput in;
    for (int r : keyedRows(VsGrid, bSale))
        in.lines << receivables::BilledLine{arCell(VsGrid, r, bDpp), arCell(VsGrid, r, bPpn), arCell(VsGrid, r, bRate)};
    const QList<int> deductions = keyedRows(vsPanjar, 2);
    for (int r : deductions)
        in.deductions << receivables::Deduction{arCell(vsPanjar, r, 3), arCell(vsPanjar, r, 4)};
    in.currency = cboUang->currentText();
    in.invoiceDate = dtpDate->date();
    in.amount = tdbJumlah->value();
    in.ppnPercent = tdbPPN->value();
    in.ppnAmount = tdbJlhPPN->value();
    in.taxRate = NumTaxRate->value();
    const receivables::Totals t = receivables::calcTotals(in);
    for (int i = 0; i < deductions.size(); ++i) {
        vsPanjar->setTextMatrix(deductions[i], 3, documents::cellText(t.deductions[i].dpp));
        vsPanjar->setTextMatrix(deductions[i], 4, documents::cellText(t.deductions[i].ppn));
    }
    const bool hasLines = !in.lines.isEmpty();
    if (hasLines) {
        cboUang->setEnabled(false);
        cmdVendor->setEnabled(false);
        txtEntri[1]->setReadOnly(true);
        tdbJumlah->setEnabled(false);
        tdbJumlah->setValue(t.amount);
        tdbPPN->setValue(t.ppnPercent);
        tdbJlhPPN->setValue(t.ppnAmount);
    } else {
        orderTextChanged();
        for (ui::NumericBox* b : {tdbJumlah, tdbPPN, tdbJlhPPN})
            b->setEnabled(true);
    }
    CalcGrandTotal();
    nTotalPPNIDR = t.totalPpnIdr;
    vDPAR = t.dpAr;
    nTotalDPPIDR = t.totalDppIdr;
    dtpDate->setEnabled(!hasLines);
}

void frmARcvIn::CalcGrandTotal() { tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value()); }

void frmARcvIn::vatStep()
{
    tdbJlhPPN->setValue(receivables::vatAmount(tdbJumlah->value() - tdbJlhDisc->value(), tdbPPN->value(), cboUang->currentText()));
}

void frmARcvIn::amountLeft(QObject* box)
{
    if (box == tdbJumlah || box == tdbDisc) {
        tdbJlhDisc->setValue(tdbJumlah->value() * tdbDisc->value() / 100);
    } else if (box == tdbJlhDisc && tdbJumlah->value() != 0) {
        // Without an amount the percent stays as it is.
        tdbDisc->setValue(tdbJlhDisc->value() / tdbJumlah->value() * 100);
    }
    vatStep();
    CalcGrandTotal();
}

// --- down-payment deductions ----------------------------------------------------------------------------------

void frmARcvIn::panjarToggled()
{
    if (m_loading)
        return;
    clearGrid(VsGrid);
    const bool panjar = chkPanjar->isChecked();
    cmdOrder->setEnabled(panjar);
    if (!panjar)
        txtEntri[13]->clear();
    txtEntri[9]->setText(LinkAccounts::account(panjar ? QStringLiteral("DPJUAL") : QStringLiteral("PENJUALAN")));
}

void frmARcvIn::loadOpenDownPayments()
{
    if (!m_data)
        return;
    m_data->OpenDataDetail2(QString(), txtEntri[1]->text(), cboUang->currentText(), true);
    if (!oSystem->IsError())
        oSystem->SetVsGrid(m_data, vsPanjarDtl, m_data->ListFieldss(), 2, true);
}

void frmARcvIn::downPaymentEdited(int row, int col)
{
    if (col != 3 || arCell(vsPanjarDtl, row, 4) <= 0)
        return;
    // The VAT follows the down-payment invoice's own percent.
    double percent = 0;
    if (m_downPayment->FindData(vsPanjarDtl->textMatrix(row, 2).trimmed()))
        percent = m_downPayment->PPN;
    nErrNo = 0;
    sErrMsg.clear();
    vsPanjarDtl->setTextMatrix(row, 4, documents::cellText(clsSystem::XRound(arCell(vsPanjarDtl, row, 3) * percent / 100, 2)));
}

void frmARcvIn::AddTickedDownPayments()
{
    QStringList taken;
    for (int r : keyedRows(vsPanjar, 2))
        taken << vsPanjar->textMatrix(r, 2).trimmed();
    const QString self = isNew() ? QStringLiteral("") : txtEntri[0]->text();
    for (int r = 1; r < vsPanjarDtl->rows(); ++r) {
        const QString dp = vsPanjarDtl->textMatrix(r, 2).trimmed();
        if (!vsPanjarDtl->isChecked(r, 0) || dp.isEmpty())
            continue;
        if (taken.contains(dp, Qt::CaseInsensitive)) {
            oSystem->SayAlert(QStringLiteral("Panjar ") + dp + QStringLiteral(" sudah dipotong di nota ini...!!!"));
            continue;
        }
        // What other invoices have not yet deducted of it, as the database holds it now.
        const auto left = oCnn->query(
            QStringLiteral("select a.JlhFaktur - isnull(b.DPP,0) as DPP, a.PPN - isnull(b.PPN,0) as PPN from Inv_AR a"
                           " left join (select DPNO, sum(isnull(DPP,0)) as DPP, sum(isnull(PPN,0)) as PPN from Inv_AR_DP"
                           " where PTID=? and LOID=? and DPNO=? and DPTipe='S' and not (Tipe='S' and NoFaktur=?) group by DPNO) b"
                           " on (a.NoFaktur=b.DPNO) where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S'"),
            {sPTID, sLOID, dp, self, sPTID, sLOID, dp});
        const double dpp = arCell(vsPanjarDtl, r, 3), ppn = arCell(vsPanjarDtl, r, 4);
        if (!left->isOpen() || left->Eof() || clsSystem::XRound(dpp - left->number(QStringLiteral("DPP")), 2) > 0
            || clsSystem::XRound(ppn - left->number(QStringLiteral("PPN")), 2) > 0) {
            nErrNo = 0;
            sErrMsg.clear();
            oSystem->SayAlert(QStringLiteral("Potongan panjar ") + dp + QStringLiteral(" melebihi sisa panjar...!!!"));
            continue;
        }
        int to = vsPanjar->rows() - 1;
        if (to < 1 || hasKey(vsPanjar, to, 2)) {
            vsPanjar->addRow();
            to = vsPanjar->rows() - 1;
        }
        for (int c = 1; c <= 6; ++c)
            vsPanjar->setTextMatrix(to, c, vsPanjarDtl->textMatrix(r, c));
        taken << dp;
    }
    SSTab2->setCurrentIndex(tabDetail);
    CalcTotals();
}

// --- the tax block --------------------------------------------------------------------------------------------

void frmARcvIn::FillTaxLists()
{
    const bool was = m_loading;
    m_loading = true;
    cboJenisTrans->clear();
    cboJenisFak->clear();
    cboJenisTrans->addItem(QString());
    cboJenisFak->addItem(QString());
    auto rs = oCnn->query(QStringLiteral("select Kode, Ket from Setpilih where Kode in ('92','93') order by Kode, No"));
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        (rs->text(QStringLiteral("Kode")).trimmed() == QLatin1String("93") ? cboJenisTrans : cboJenisFak)
            ->addItem(rs->text(QStringLiteral("Ket")));
    nErrNo = 0;
    sErrMsg.clear();
    m_loading = was;
    FillTaxDesc();
    cboTaxKet->setCurrentIndex(0);
}

void frmARcvIn::FillTaxDesc()
{
    cboTaxKet->clear();
    cboTaxKet->addItem(QStringLiteral("0. <<>>"));
    cboTaxKet->addItems(receivables::facilityRemarks(cboJenisTrans->currentText()));
    cboTaxKet->setCurrentIndex(-1);
}

namespace {

// The code of a pick-list entry: the trimmed text before its first "-".
QString arTaxCode(const QComboBox* box) { return box->currentText().section(QLatin1Char('-'), 0, 0).trimmed(); }

// Selects the first entry of `box` that begins with `code` (the empty first entry for an empty code).
void arSelectByCode(QComboBox* box, const QString& code)
{
    if (code.isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(code)) {
            box->setCurrentIndex(i);
            return;
        }
    box->setCurrentIndex(box->count() - 1);
}

}  // namespace

void frmARcvIn::LoadTax()
{
    auto rs = oCnn->query(QStringLiteral("select t.Autono, t.TaxNo, t.TaxDate, t.TaxRate, t.FreePPN, t.TaxJenis, t.TaxTipe, t.TaxForm, "
                                         "t.ID_TaxDesc from Inv_Tax t where t.PTID=? and t.LOID=? and t.Type='S' and t.Autono in "
                                         "(select d.Autono from Inv_Tax_Detail d where d.PTID=? and d.LOID=? and d.DocNo=? "
                                         "and d.DocTipe='S') order by t.Autono"),
                          {sPTID, sLOID, sPTID, sLOID, txtEntri[0]->text()});
    if (!rs->isOpen() || rs->Eof()) {
        nErrNo = 0;
        sErrMsg.clear();
        txtTaxNo->clear();
        txtAuto->clear();
        dtpTax->setDate(oSystem->today());
        cboTaxKet->setCurrentIndex(0);
        return;
    }
    txtTaxNo->setText(rs->text(QStringLiteral("TaxNo")));
    dtpTax->setDate(rs->value(QStringLiteral("TaxDate")).toDate());
    NumTaxRate->setValue(rs->number(QStringLiteral("TaxRate")));
    txtAuto->setText(rs->text(QStringLiteral("Autono")));
    chkPPN->setChecked(rs->number(QStringLiteral("FreePPN")) != 0);
    arSelectByCode(cboJenisTrans, rs->text(QStringLiteral("TaxJenis")).trimmed());
    FillTaxDesc();
    arSelectByCode(cboJenisFak, rs->text(QStringLiteral("TaxTipe")).trimmed());
    (rs->text(QStringLiteral("TaxForm")) == QLatin1String("STD") ? optSTD : optSDH)->setChecked(true);
    cboTaxKet->setCurrentIndex(qBound(0, int(rs->number(QStringLiteral("ID_TaxDesc"))), cboTaxKet->count() - 1));
}

bool frmARcvIn::IsTaxNoUsed()
{
    nErrNo = 0;
    sErrMsg.clear();
    return savesteps::count(QStringLiteral("select count(*) from Inv_Tax where PTID=? and LOID=? and Type='S' and TaxNo=? and Autono<>?"),
                            {sPTID, sLOID, MasterData::value(txtTaxNo->text()), txtAuto->text()})
           != 0;
}

QString frmARcvIn::taxNoRefusal()
{
    if (!IsTaxNoUsed())
        return QString();
    if (nErrNo == 0)
        return QStringLiteral("No Faktur pajak telah pernah dimasukkan...!!!");
    const QString failure = sErrMsg;
    nErrNo = 0;
    sErrMsg.clear();
    return failure;
}

void frmARcvIn::ProposeTaxNo()
{
    const QString yy = QString::number(dtpTax->date().year()).right(2);
    const QString p = sTaxNo + QLatin1Char('-') + yy;
    const QVariant highest = oCnn->scalar(QStringLiteral("select max(substr(TaxNo, 5)) from Inv_Tax where PTID=? and LOID=? and Type='S' "
                                                         "and substr(TaxNo, 5) like ")
                                              + db::Dialect::likePrefix(p),
                                          {sPTID, sLOID});
    nErrNo = 0;
    sErrMsg.clear();
    txtTaxNo->setText(receivables::nextTaxSerial(sTaxNo, yy, highest.isNull() ? QString() : highest.toString()));
}

void frmARcvIn::saveTaxOnly()
{
    // As every save stores a text (MasterData::value): without outer blanks or a half of a surrogate pair.
    const QString serial = MasterData::value(txtTaxNo->text()).toString();
    if (!serial.isEmpty()) {
        const QString why = taxNoRefusal();
        if (!why.isEmpty()) {
            refuse(why, txtTaxNo);
            return;
        }
    }
    const QString autono = txtAuto->text();
    {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        bool ok = true;
        if (!serial.isEmpty()) {
            // Under the tax records' numbering lock, so no other save stores the same serial meanwhile.
            ok = !oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("SX")).isEmpty();
            const QString why = ok ? taxNoRefusal() : QString();
            if (!why.isEmpty()) {
                wt.fail(-1, why);
                ok = false;
            }
        }
        // A changed serial or date counts as not yet uploaded to E-Faktur.
        ok = ok
             && wt.run(QStringLiteral("update Inv_AR set ISDO=0 where PTID=? and LOID=? and Tipe='S' and NoFaktur=? and exists (select 1 "
                                      "from Inv_Tax t where t.PTID=Inv_AR.PTID and t.LOID=Inv_AR.LOID and t.Autono=? and t.Type='S' "
                                      "and (coalesce(t.TaxNo,'')<>? or t.TaxDate is null or t.TaxDate<>?))"),
                       {sPTID, sLOID, txtEntri[0]->text(), autono, serial, dtpTax->date()})
             && wt.run(QStringLiteral("update Inv_Tax set TaxNo=?, TaxDate=?, ModifiedBy=?, ModifiedAt=getdate() where PTID=? and LOID=? "
                                      "and Autono=? and Type='S'"),
                       {serial, dtpTax->date(), oSystem->userid, sPTID, sLOID, autono});
        if (!ok || !wt.commit()) {
            oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
            nErrNo = 0;
            sErrMsg.clear();
            return;
        }
    }
    // The serial and its date are stored: the window closes without asking about them (it still asks about
    // anything else typed, which this save does not store).
    markUnchanged({txtTaxNo, dtpTax});
    reject();
}

double frmARcvIn::taxRate() const { return NumTaxRate->value(); }

// --- validation and save --------------------------------------------------------------------------------------

bool frmARcvIn::IsInvalid()
{
    if (cboTaxKet->currentText().isEmpty())
        cboTaxKet->setCurrentIndex(0);
    if (isNew()) {
        const QDate date = dtpDate->date();
        dtpGLDate->setDate(dCloseDate.isValid() && date <= dCloseDate ? dCloseDate.addDays(1) : date);
    }
    QDate lock;
    try {
        lock = costing::GetLockDate();
    } catch (const std::exception& e) {
        return refuse(QString::fromUtf8(e.what()), nullptr);
    }
    if (!oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 3, false) && dtpGLDate->date() <= lock)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"), dtpDate);
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    if (!txtTaxNo->text().trimmed().isEmpty()) {
        const QString why = taxNoRefusal();
        if (!why.isEmpty())
            return refuse(why, txtTaxNo);
    }
    const QString currency = cboUang->currentText();
    if (currency.trimmed().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), nullptr);
    if (currency != QLatin1String("IDR")) {
        if (tdbKurs->value() == 1)
            return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), tdbKurs);
        if (NumTaxRate->value() == 1 && tdbJlhPPN->value() > 0)
            return refuse(QStringLiteral("Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"), NumTaxRate);
    }
    {
        clsCustomer customer;
        const bool found = customer.FindData(txtEntri[1]->text().trimmed());
        nErrNo = 0;
        sErrMsg.clear();
        if (!found)
            return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPJUAL")));
    if (txtEntri[9]->text().trimmed().isEmpty() || txtEntri[12]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("kode Perkiraan GL tidak boleh kosong...!!!"), nullptr);
    SalesmanFromLines();
    const bool hasDeductions = !keyedRows(vsPanjar, 2).isEmpty();
    const bool hasLines = !keyedRows(VsGrid, bSale).isEmpty();
    if (!hasDeductions && tdbTotal->value() <= 0)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
    // A down-payment invoice cannot deduct down payments: its posting would refuse it.
    if (!hasLines && chkPanjar->isChecked() && hasDeductions)
        return refuse(QStringLiteral("Faktur panjar %1 tidak dapat memotong panjar").arg(txtEntri[0]->text().trimmed()), nullptr);
    if (currency == QLatin1String("IDR") && tdbJlhPPN->value() > 0) {
        tdbJlhPPN->setValue(clsSystem::XRound(tdbJlhPPN->value(), 0));
        tdbKurs->setValue(1);
        NumTaxRate->setValue(1);
    }
    if (!hasLines) {
        vDPAR = 0;
        sCustRefNo = receivables::orderRefNo(txtEntri[13]->text());
        const receivables::UnbilledHome h =
            receivables::unbilledHome(tdbJumlah->value(), tdbJlhDisc->value(), tdbPPN->value(), tdbJlhPPN->value(), tdbKurs->value(),
                                      NumTaxRate->value(), currency);
        nTotalDPPIDR = h.totalDppIdr;
        nTotalPPNIDR = h.totalPpnIdr;
        tdbJlhPPN->setValue(h.ppnAmount);
    } else {
        sCustRefNo = VsGrid->textMatrix(keyedRows(VsGrid, bSale).first(), bCustRef);
        CalcTotals();
    }
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmARcvIn::SaveInvoice()
{
    if (IsInvalid())
        return;
    receivables::InvoiceDraft d;
    d.number = txtEntri[0]->text().trimmed();
    if (isNew() && !m_preview.isEmpty() && d.number == m_preview)
        d.previewPrefix = m_previewPrefix;
    d.orderNo = txtEntri[13]->text().trimmed();
    d.customerId = txtEntri[1]->text().trimmed();
    d.currency = cboUang->currentText();
    if (!cboSales->currentText().isEmpty() && cboSales->currentIndex() >= 0) {
        cboSalesId->setCurrentIndex(cboSales->currentIndex());
        d.salesId = cboSalesId->currentText();
    }
    d.bankAccount = txtEntri[7]->text().trimmed();
    d.remark = txtKeterangan->toPlainText();
    d.sppb = txtEntri[14]->text();
    d.custRefNo = sCustRefNo;
    d.accRevenue = txtEntri[9]->text().trimmed();
    d.accReceivable = txtEntri[10]->text().trimmed();
    d.accDiscount = txtEntri[11]->text().trimmed();
    d.accVat = txtEntri[12]->text().trimmed();
    d.date = dtpDate->date();
    d.glDate = dtpGLDate->date();
    d.dueDate = dtpDueDate->date();
    d.terms = qRound(tdbTerm->value());
    d.rate = tdbKurs->value();
    d.taxRate = NumTaxRate->value();
    d.amount = tdbJumlah->value();
    d.vatPercent = tdbPPN->value();
    d.discountPercent = tdbDisc->value();
    d.discount = tdbJlhDisc->value();
    d.vat = tdbJlhPPN->value();
    d.taxJenis = arTaxCode(cboJenisTrans);
    d.taxTipe = arTaxCode(cboJenisFak);
    if (d.taxJenis == QLatin1String("07") || d.taxJenis == QLatin1String("08"))
        chkPPN->setChecked(true);
    d.freeVat = chkPPN->isChecked();
    const QList<int> lines = keyedRows(VsGrid, bSale);
    d.kind = !lines.isEmpty() ? QStringLiteral("1") : chkPanjar->isChecked() ? QStringLiteral("3") : QStringLiteral("2");
    d.taxForm = optSTD->isChecked() ? QStringLiteral("STD") : QStringLiteral("SDH");
    d.taxAutono = txtAuto->text();
    d.taxNo = txtTaxNo->text().trimmed();
    d.taxDate = dtpTax->date();
    d.taxDesc = qMax(0, cboTaxKet->currentIndex());
    d.dpAr = vDPAR;
    d.totalDppIdr = nTotalDPPIDR;
    d.totalPpnIdr = nTotalPPNIDR;
    const receivables::OrderContact contact =
        receivables::orderContact(lines.isEmpty() ? txtEntri[13]->text().trimmed() : VsGrid->textMatrix(lines.first(), bOrder).trimmed());
    d.contact = contact.contact;
    d.purchaser = contact.purchaser;
    d.purchaserEmail = contact.email;
    for (int r : lines)
        d.lines << receivables::InvoiceDraft::Line{VsGrid->textMatrix(r, bSale).trimmed(), arCell(VsGrid, r, bDpp),
                                                   arCell(VsGrid, r, bPpn), arCell(VsGrid, r, bRate)};
    for (int r : keyedRows(vsPanjar, 2)) {
        receivables::InvoiceDraft::DownPayment dp;
        dp.dpNo = vsPanjar->textMatrix(r, 2).trimmed();
        dp.dpp = arCell(vsPanjar, r, 3);
        dp.ppn = arCell(vsPanjar, r, 4);
        dp.rate = arCell(vsPanjar, r, 5);
        dp.taxRate = arCell(vsPanjar, r, 6);
        // A down-payment invoice that no longer exists is passed over.
        const bool found = m_downPayment->FindData(dp.dpNo);
        nErrNo = 0;
        sErrMsg.clear();
        if (!found)
            continue;
        const receivables::DeductionHome h = receivables::deductionHome(
            dp.dpp, dp.ppn, dp.rate, dp.taxRate,
            {m_downPayment->JUMLAH, m_downPayment->Total_DPP, m_downPayment->JlhPPN, m_downPayment->Total_PPN});
        dp.totalIdrDpp = h.dpp;
        dp.totalIdrPpn = h.ppn;
        d.downPayments << dp;
    }
    const QString typed = d.number;
    if (!reportSave(d.save(isNew()), QStringLiteral("Nota ini telah di posting atau dicetak, perubahan tidak disimpan...!!!"))) {
        return;
    }
    txtAuto->setText(d.taxAutono);
    if (!isNew()) {
        accept();
        return;
    }
    if (d.number != typed)
        oSystem->SayAlert(QStringLiteral("Nomor ") + typed + QStringLiteral(" telah dipakai di komputer lain, Nota Piutang disimpan dengan nomor ")
                          + d.number);
    loadDocument(false);
    txtEntri[0]->setFocus();
}
