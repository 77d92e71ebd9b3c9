#include "payables/frmAPIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "documents/pattern/DocumentMath.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/partners/PartnerRelation.h"
#include "payables/APMath.h"
#include "payables/APSave.h"
#include "payables/clsAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ValueFormat.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

enum ApLowerTab { apTabDetail, apTabOutstanding, apTabPanjar };
// Columns of the receipt grids and of the down-payment grids.
enum ApCol { apCek, apOrder, apNumber, apDpp, apPpn, apRate, apTaxRate };

// The code of a pick-list entry: the trimmed text before its first "-".
QString apTaxCode(const QComboBox* box) { return box->currentText().section(QLatin1Char('-'), 0, 0).trimmed(); }

// Selects the first entry of `box` that begins with `code` (the empty first entry for an empty code). A stored
// code that no entry begins with is kept: it is added as an entry of its own and selected, so a save writes
// it back unchanged.
void apSelectByCode(QComboBox* box, const QString& code)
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
    box->addItem(code);
    box->setCurrentIndex(box->count() - 1);
}

}  // namespace

frmAPIn::frmAPIn(QWidget* parent) : DocumentEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmAPIn"));
    ui::FormBuilder f(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    QWidget* invoice = SSTab1->addPage(QStringLiteral("tabInvoice"), QStringLiteral("AP Invoice"));
    QWidget* tax = SSTab1->addPage(QStringLiteral("tabTax"), QStringLiteral("Faktur Pajak ( Tax )"));
    QWidget* accounts = SSTab1->addPage(QStringLiteral("tabGL"), QStringLiteral("GL Account"));
    {
        ui::FormBuilder ft(tax);
        txtTaxNo = ft.text(QStringLiteral("txtTaxNo"), QStringLiteral("No Faktur Pajak"), 50);
        dtpTax = ft.date(QStringLiteral("dtpTax"), QStringLiteral("Tanggal Faktur"));
        cmdFPSave = new QPushButton(QStringLiteral("FP"), tax);
        cmdFPSave->setObjectName(QStringLiteral("cmdFPSave"));
        ft.row(QString(), {cmdFPSave});
        NumTaxRate = ft.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"), QStringLiteral("#,##0.####"));
        txtKMKNo = ft.text(QStringLiteral("txtKMKNo"), QStringLiteral("No KMK"));
        tglKMK = ft.text(QStringLiteral("tglKMK"), QStringLiteral("Tgl KMK"));
        txtKMKNo->setReadOnly(true);
        tglKMK->setReadOnly(true);
        cboJenisTrans = ft.combo(QStringLiteral("cboJenisTrans"), QStringLiteral("Jenis Transaksi"));
        cboJenisFak = ft.combo(QStringLiteral("cboJenisFak"), QStringLiteral("Jenis Faktur"));
        txtAuto = ft.text(QStringLiteral("txtAuto"), QStringLiteral("Auto No"), 20);
        txtAuto->setReadOnly(true);
        optSTD = new QRadioButton(QStringLiteral("Faktur Pajak Standard"), tax);
        optSTD->setObjectName(QStringLiteral("optSTD"));
        optSDH = new QRadioButton(QStringLiteral("Faktur Pajak Sederhana"), tax);
        optSDH->setObjectName(QStringLiteral("optSDH"));
        ft.row(QString(), {optSTD, optSDH});
        optSTD->setChecked(true);
        chkFree = ft.check(QStringLiteral("chkFree"), QStringLiteral("FreePPN"));
    }

    ui::FormBuilder fi(invoice);
    txtEntri[0] = fi.text(QStringLiteral("txtEntri0"), QStringLiteral("Doc No"), 20, true);
    cmdVendor = addPartnerBlock(fi, PartnerKind::Supplier, txtEntri);
    dtpDate = fi.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    tdbTerm = fi.number(QStringLiteral("tdbTerm"), QStringLiteral("Termin"), QStringLiteral("#,##0"));
    dtpDueDate = fi.date(QStringLiteral("dtpDueDate"), QStringLiteral("Jatuh Tempo"));
    cboUang = fi.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    tdbKurs = fi.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    dtpGLDate = fi.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
    txtEntri[7] = fi.text(QStringLiteral("txtEntri7"), QStringLiteral("No Faktur"), 20);
    txtKeterangan = fi.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    chkPanjar = fi.check(QStringLiteral("chkPanjar"), QStringLiteral("Panjar Pembelian "));
    txtEntri[13] = fi.text(QStringLiteral("txtEntri13"), QStringLiteral("Order No"), 20);
    txtEntri[13]->setReadOnly(true);
    cmdOrder = new QPushButton(QStringLiteral("---"), invoice);
    cmdOrder->setObjectName(QStringLiteral("cmdOrder"));
    fi.row(QString(), {cmdOrder});
    txtEntri[14] = fi.text(QStringLiteral("txtEntri14"), QStringLiteral("PIB No."), 50);

    ui::FormBuilder fa(accounts);
    const char* accountCaptions[4] = {"Acc. Pembelian/Biaya", "Acc. Hutang", "Acc. Discount", "Acc. PPN"};
    for (int i = 0; i < 4; ++i) {
        txtEntri[9 + i] = fa.text(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(accountCaptions[i]), 20);
        txtEntri[9 + i]->setReadOnly(true);
        cmdAcc[i] = new QPushButton(QStringLiteral("---"), accounts);
        cmdAcc[i]->setObjectName(QStringLiteral("cmdAcc%1").arg(i));
        fa.row(QString(), {cmdAcc[i]});
        connect(cmdAcc[i], &QPushButton::clicked, this, [this, i] { pickAccount(i); });
        cmdAcc[i]->setEnabled(i == 0);
    }
    f.addWide(SSTab1);

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    vsPanjarDtl = addGridPage(SSTab2, QStringLiteral("tabPanjar"), QStringLiteral("Panjar"), QStringLiteral("vsPanjarDtl"));
    vsPanjarDtl->setToolTip(QStringLiteral("Outstanding DP"));
    {
        QLayout* page = vsDetail->parentWidget()->layout();
        cmdOk = new QPushButton(QStringLiteral("&Ok"), vsDetail->parentWidget());
        cmdOk->setObjectName(QStringLiteral("cmdOk"));
        page->addWidget(cmdOk);
    }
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
    VsGrid->installEventFilter(this);
    f.addWide(SSTab2);
    tdbGRN[0] = f.number(QStringLiteral("tdbGRN0"), QStringLiteral("Penerimaan DPP"));
    tdbGRN[1] = f.number(QStringLiteral("tdbGRN1"), QStringLiteral("PPN"));

    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Total"));
    tdbDisc = f.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = f.number(QStringLiteral("tdbJlhDisc"), QString());
    tdbPPN = f.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = f.number(QStringLiteral("tdbJlhPPN"), QString());
    tdbTotal = f.number(QStringLiteral("tdbTotal"), QStringLiteral("G.Total"));
    tdbBayar = f.number(QStringLiteral("tdbBayar"), QStringLiteral("Bayar"));
    SDPP_IDR[0] = f.number(QStringLiteral("SDPP_IDR0"), QStringLiteral("Nilai Faktur Pajak DPP"));
    SDPP_IDR[1] = f.number(QStringLiteral("SDPP_IDR1"), QStringLiteral("PPN"));
    SDPP_IDR[2] = f.number(QStringLiteral("SDPP_IDR2"), QStringLiteral("G.Total"));
    for (ui::NumericBox* b : {tdbTotal, tdbBayar, tdbGRN[0], tdbGRN[1], SDPP_IDR[2]})
        b->setReadOnly(true);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Nota Hutang"), QStringLiteral("INV_AP"), txtEntri[0], txtEntri[0]});

    connect(cmdSave, &QPushButton::clicked, this, &frmAPIn::SaveInvoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFPSave, &QPushButton::clicked, this, &frmAPIn::cmdFPSaveClick);
    connect(cmdOk, &QPushButton::clicked, this, &frmAPIn::TakeReceipts);
    connect(cmdPanjar, &QPushButton::clicked, this, &frmAPIn::TakeDownPayments);
    connect(chkPanjar, &QCheckBox::toggled, this, &frmAPIn::panjarToggled);
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmAPIn::lowerTabChanged);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool p) { supplierPicked(p); }); });
    connect(cmdOrder, &QPushButton::clicked, this, [this] {
        m_order->VENDOR_ID = txtEntri[1]->text();
        if (!m_orderPicker) {
            m_orderPicker.reset(keepPicker(new frmOrderBeli()));
            connect(m_orderPicker.get(), &frmOrderBeli::MeClose, this, &frmAPIn::orderPicked);
        }
        m_orderPicker->ShowLookUp(m_order.get(), txtEntri[13]->text());
    });
    connect(txtEntri[13], &QLineEdit::textChanged, this, &frmAPIn::orderTextChanged);
    connect(cboUang, &QComboBox::activated, this, &frmAPIn::currencyChanged);
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmAPIn::dateChanged);
    connect(tdbTerm, &ui::NumericBox::valueChanged, this, &frmAPIn::termsChanged);
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            RecalcTotal();
    });
    connect(tdbPPN, &ui::NumericBox::valueChanged, this, &frmAPIn::showHomeBoxes);
    for (int i : {0, 1})
        connect(SDPP_IDR[i], &ui::NumericBox::valueChanged, this, [this] { SDPP_IDR[2]->setValue(SDPP_IDR[0]->value() + SDPP_IDR[1]->value()); });
    connect(dtpTax, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    });
    for (QObject* o : {static_cast<QObject*>(txtEntri[0]), static_cast<QObject*>(txtEntri[1]), static_cast<QObject*>(dtpTax),
                       static_cast<QObject*>(tdbJumlah), static_cast<QObject*>(tdbDisc), static_cast<QObject*>(tdbJlhDisc),
                       static_cast<QObject*>(tdbPPN)})
        o->installEventFilter(this);
}

frmAPIn::~frmAPIn() = default;

void frmAPIn::ShowMe(clsAP* data, bool isNew)
{
    if (keepShownDocument())
        return;
    m_data = data;
    showEntry(isNew);
}

void frmAPIn::onLoad()
{
    m_loading = true;
    m_order = std::make_unique<clsOrderBeli>();
    m_gl = std::make_unique<clsGL>();
    FillLists();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(apTabDetail);
    setWindowTitle(isNew() ? QStringLiteral("Add Nota Hutang") : QStringLiteral("Edit Nota Hutang"));
}

void frmAPIn::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_orderPicker.reset();
    m_order.reset();
    m_gl.reset();
    m_data = nullptr;
}

void frmAPIn::FillLists()
{
    fillCurrencies(cboUang);
    cboJenisTrans->clear();
    cboJenisFak->clear();
    cboJenisTrans->addItem(QString());
    cboJenisFak->addItem(QString());
    auto rs = oCnn->query(QStringLiteral("select Kode, Ket from Setpilih where Kode in ('92','93') order by Kode"));
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        (rs->text(QStringLiteral("Kode")).trimmed() == QLatin1String("93") ? cboJenisTrans : cboJenisFak)->addItem(rs->text(QStringLiteral("Ket")));
    nErrNo = 0;
    sErrMsg.clear();
}

void frmAPIn::loadDocument(bool existing)
{
    m_loading = true;
    setWindowTitle(existing ? QStringLiteral("Edit Nota Hutang") : QStringLiteral("Add Nota Hutang"));
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted, m_data->GLDate);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->VENDOR_ID);
        findPartner(m_data->VENDOR_ID, false);
        txtEntri[7]->setText(m_data->InvoiceNo);
        txtKeterangan->setPlainText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Biaya);
        txtEntri[10]->setText(m_data->Acc_Hutang);
        txtEntri[11]->setText(m_data->Acc_Disc);
        txtEntri[12]->setText(m_data->Acc_PPN);
        cboUang->setCurrentText(m_data->CurrencyId);
        tdbTerm->setValue(m_data->Terms);
        dtpDueDate->setDate(m_data->DueDate);
        tdbJumlah->setValue(m_data->JUMLAH);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        tdbDisc->setValue(m_data->DISC);
        tdbJlhDisc->setValue(m_data->JlhDisc);
        tdbPPN->setValue(m_data->PPN);
        tdbJlhPPN->setValue(m_data->JlhPPN);
        tdbBayar->setValue(m_data->Bayar);
        dtpGLDate->setDate(m_data->GLDate);
        txtEntri[13]->setText(m_data->ORDERNO);
        txtEntri[14]->setText(m_data->PIB);
        chkPanjar->setChecked(m_data->IsAPModul == QLatin1String("3") || !m_data->ORDERNO.isEmpty());
        chkFree->setChecked(m_data->FreePPN);
        NumTaxRate->setValue(m_data->TaxRate);
        LoadTax();
        tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value());
        // The stored home-currency values, not values worked out again.
        SDPP_IDR[0]->setValue(m_data->Total_DPP);
        SDPP_IDR[1]->setValue(m_data->Total_PPN);
    } else {
        for (int i : {0, 1, 2, 3, 13, 7, 4, 5, 6, 14})
            txtEntri[i]->clear();
        txtKeterangan->clear();
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        dtpDueDate->setDate(oSystem->today());
        for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar, tdbTotal, tdbPPN})
            b->setValue(0);
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("PEMBELIAN")));
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("HUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCBELI")));
        txtEntri[12]->setText(LinkAccounts::account(QStringLiteral("PPNMASUKAN")));
        NumTaxRate->setValue(1);
        txtTaxNo->clear();
        txtAuto->clear();
        cboUang->setCurrentText(QStringLiteral("IDR"));
        dtpGLDate->setDate(dtpDate->date());
        dtpTax->setDate(oSystem->today());
        chkPanjar->setChecked(false);
        optSTD->setChecked(true);
        chkFree->setChecked(false);
        for (ui::NumericBox* b : SDPP_IDR)
            b->setValue(0);
        SSTab1->setCurrentIndex(0);
        m_preview.clear();
        m_previewPrefix.clear();
    }
    cmdOrder->setEnabled(chkPanjar->isChecked());
    txtEntri[0]->setReadOnly(!isNew());
    // What an earlier invoice's receipt lines locked is free again; this invoice's lines lock it anew.
    tdbJumlah->setEnabled(true);
    dtpDate->setEnabled(true);
    orderTextChanged();
    loadLines();
    showHomeBoxes();
    m_loading = false;
}

void frmAPIn::loadLines()
{
    const QString number = isNew() ? QString() : txtEntri[0]->text();
    m_data->OpenDataDetail(number);
    oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, false);
    const bool hasLines = !keyedRows(VsGrid, apNumber).isEmpty();
    if (hasLines) {
        cmdVendor->setEnabled(false);
        cboUang->setEnabled(false);
        txtEntri[1]->setReadOnly(true);
        tdbJumlah->setEnabled(false);
        dtpDate->setEnabled(false);
    }
    sumReceipts();
    m_data->OpenDataDetail2(number);
    oSystem->SetVsGrid(m_data, vsPanjar, m_data->ListFieldss(), 2, false);
    vsDetail->setRows(1);
    vsPanjarDtl->setRows(1);
}

void frmAPIn::sumReceipts()
{
    double dpp = 0, ppn = 0;
    for (int r : keyedRows(VsGrid, apNumber)) {
        dpp += documents::cellNumber(VsGrid->textMatrix(r, apDpp));
        ppn += documents::cellNumber(VsGrid->textMatrix(r, apPpn));
    }
    tdbGRN[0]->setValue(dpp);
    tdbGRN[1]->setValue(ppn);
}

void frmAPIn::showHomeBoxes() { showWithLabels(tdbPPN->value() > 0, {SDPP_IDR[0], SDPP_IDR[1], SDPP_IDR[2]}); }

void frmAPIn::completeNumber()
{
    m_previewPrefix = txtEntri[0]->text();
    m_preview = oSystem->GenAuto(QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"), m_previewPrefix);
    txtEntri[0]->setText(m_preview);
}

bool frmAPIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEntri[0] && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (isNew())
            completeNumber();
        return true;
    }
    if (watched == txtEntri[1] && event->type() == QEvent::FocusOut && !m_loading)
        LoadSupplier();
    if (watched == dtpTax && event->type() == QEvent::FocusOut && !m_loading)
        LoadTaxRate(cboUang->currentText(), dtpTax->date());
    if (event->type() == QEvent::FocusOut && !m_loading
        && (watched == tdbJumlah || watched == tdbDisc || watched == tdbJlhDisc || watched == tdbPPN))
        amountLeft(watched);
    if ((watched == VsGrid || watched == vsPanjar) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        auto* grid = static_cast<ui::LineGrid*>(watched);
        if (deleteLine(grid, apNumber)) {
            RecalcFromLines();
            if (grid == VsGrid && keyedRows(VsGrid, apNumber).isEmpty()) {
                cboUang->setEnabled(true);
                tdbJumlah->setEnabled(true);
            }
        }
        return true;
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- header reactions -----------------------------------------------------------------------------------------

void frmAPIn::supplierPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    showPartner();
    tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
}

void frmAPIn::LoadSupplier()
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
        return;
    }
    nErrNo = 0;
    sErrMsg.clear();
    tdbTerm->setValue(0);
}

void frmAPIn::orderPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    txtEntri[13]->setText(m_order->NoFaktur);
    VsGrid->setFocus();
    LoadOrder();
}

void frmAPIn::LoadOrder()
{
    if (!m_order->FindData(txtEntri[13]->text().trimmed())) {
        nErrNo = 0;
        sErrMsg.clear();
        txtEntri[1]->clear();
        LoadSupplier();
        tdbTerm->setValue(1);
        tdbKurs->setValue(1);
        tdbJumlah->setValue(0);
        tdbJlhPPN->setValue(0);
        tdbPPN->setValue(0);
        cboUang->setEnabled(true);
        return;
    }
    txtEntri[1]->setText(m_order->VENDOR_ID);
    LoadSupplier();
    tdbTerm->setValue(m_order->Terms);
    cboUang->setCurrentText(m_order->CurrencyId);
    tdbPPN->setValue(clsSystem::VAT(dtpDate->date()));
    // What the order still has open; an edited invoice of this order is inside the order's sums already.
    double amount = m_order->JUMLAH - m_order->PanjarDPP, vat = m_order->JlhPPN - m_order->PanjarPPN;
    if (!isNew() && txtEntri[13]->text().trimmed() == m_data->ORDERNO) {
        amount += m_data->JUMLAH;
        vat += m_data->JlhPPN;
    }
    tdbJumlah->setValue(amount);
    tdbJlhPPN->setValue(vat);
    cboUang->setEnabled(false);
    RecalcTotal();
}

void frmAPIn::orderTextChanged()
{
    const bool free = txtEntri[13]->text().isEmpty();
    txtEntri[1]->setReadOnly(!free);
    cmdVendor->setEnabled(free);
    cboUang->setEnabled(free);
}

void frmAPIn::currencyChanged()
{
    if (m_loading)
        return;
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    ListOpenReceipts();
    // Receipts of another currency do not stay; the deductions do.
    VsGrid->setRows(1);
    RecalcTotal();
}

void frmAPIn::dateChanged()
{
    if (m_loading)
        return;
    dtpDueDate->setDate(dtpDate->date().addDays(qRound(tdbTerm->value())));
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    if (SSTab2->currentIndex() == apTabOutstanding)
        ListOpenReceipts();
}

void frmAPIn::termsChanged()
{
    if (!m_loading)
        dtpDueDate->setDate(dtpDate->date().addDays(qRound(tdbTerm->value())));
}

void frmAPIn::panjarToggled()
{
    if (m_loading)
        return;
    VsGrid->setRows(1);
    vsPanjar->setRows(1);
    const bool panjar = chkPanjar->isChecked();
    cmdOrder->setEnabled(panjar);
    if (!panjar)
        txtEntri[13]->clear();
    txtEntri[9]->setText(LinkAccounts::account(panjar ? QStringLiteral("DPBELI") : QStringLiteral("PEMBELIAN")));
}

void frmAPIn::lowerTabChanged(int index)
{
    if (m_loading || !m_data)
        return;
    if (index == apTabOutstanding) {
        const char* refusal = txtEntri[1]->text().trimmed().isEmpty()      ? "Supplier Harus Diisi...!!!"
                              : cboUang->currentText().trimmed().isEmpty() ? "Mata Uang Harus Diisi...!!!"
                                                                            : nullptr;
        if (refusal || chkPanjar->isChecked())
            SSTab2->setCurrentIndex(apTabDetail);
        if (refusal) {
            oSystem->SayAlert(QString::fromLatin1(refusal));
            return;
        }
        if (!chkPanjar->isChecked())
            ListOpenReceipts();
    } else if (index == apTabPanjar) {
        if (chkPanjar->isChecked())
            SSTab2->setCurrentIndex(apTabDetail);
        else
            ListOpenDP();
    }
}

void frmAPIn::pickAccount(int index)
{
    frmGL picker;
    picker.setParent(this, picker.windowFlags());
    bool picked = false;
    connect(&picker, &frmGL::MeClose, this, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(m_gl.get(), txtEntri[9 + index]->text(), QStringLiteral("1"));
    activateWindow();
    if (picked)
        txtEntri[9 + index]->setText(m_gl->ID());
}

void frmAPIn::ListOpenReceipts()
{
    if (m_loading || !m_data || txtEntri[1]->text().trimmed().isEmpty() || cboUang->currentText().trimmed().isEmpty())
        return;
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text(), cboUang->currentText(), true);
    if (!oSystem->IsError())
        oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, true);
}

void frmAPIn::ListOpenDP()
{
    if (!m_data)
        return;
    m_data->OpenDataDetail2(QString(), txtEntri[1]->text(), cboUang->currentText(), true);
    if (!oSystem->IsError())
        oSystem->SetVsGrid(m_data, vsPanjarDtl, m_data->ListFieldss(), 2, true);
}

// --- lines and amounts ----------------------------------------------------------------------------------------

bool frmAPIn::gridNumber(const ui::LineGrid* grid, int row, int col, double* out) const
{
    const QString text = grid->textMatrix(row, col).trimmed();
    if (text.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    *out = text.toDouble(&ok);
    if (!ok) {
        *out = 0;
        oSystem->SayAlert(QStringLiteral("Nilai '") + text + QStringLiteral("' bukan angka...!!!"));
    }
    return ok;
}

void frmAPIn::TakeReceipts()
{
    QStringList billed;
    for (int r : keyedRows(VsGrid, apNumber))
        billed << VsGrid->textMatrix(r, apNumber).trimmed();
    for (int r = 1; r < vsDetail->rows(); ++r) {
        const QString receipt = vsDetail->textMatrix(r, apNumber).trimmed();
        if (!vsDetail->isChecked(r, apCek) || receipt.isEmpty())
            continue;
        // A receipt is billed once: refused when this invoice already bills it.
        if (billed.contains(receipt, Qt::CaseInsensitive)) {
            oSystem->SayAlert(QStringLiteral("Penerimaan ") + receipt + QStringLiteral(" sudah ditagih...!!!"));
            continue;
        }
        int to = VsGrid->rows() - 1;
        if (to < 1 || hasKey(VsGrid, to, apNumber)) {
            VsGrid->addRow();
            to = VsGrid->rows() - 1;
        }
        for (int c = apOrder; c <= apRate; ++c)
            VsGrid->setTextMatrix(to, c, vsDetail->textMatrix(r, c));
        billed << receipt;
    }
    SSTab2->setCurrentIndex(apTabDetail);
    if (!RecalcFromLines())
        return;
    SDPP_IDR[0]->setValue(clsSystem::XRound(tdbJumlah->value() * NumTaxRate->value(), 2));
    SDPP_IDR[1]->setValue(PpnIDR);
}

void frmAPIn::TakeDownPayments()
{
    QStringList taken;
    for (int r : keyedRows(vsPanjar, apNumber))
        taken << vsPanjar->textMatrix(r, apNumber).trimmed();
    for (int r = 1; r < vsPanjarDtl->rows(); ++r) {
        const QString dp = vsPanjarDtl->textMatrix(r, apNumber).trimmed();
        if (!vsPanjarDtl->isChecked(r, apCek) || dp.isEmpty())
            continue;
        if (taken.contains(dp, Qt::CaseInsensitive)) {
            oSystem->SayAlert(QStringLiteral("Panjar ") + dp + QStringLiteral(" sudah dipotong di nota ini...!!!"));
            continue;
        }
        int to = vsPanjar->rows() - 1;
        if (to < 1 || hasKey(vsPanjar, to, apNumber)) {
            vsPanjar->addRow();
            to = vsPanjar->rows() - 1;
        }
        for (int c = apOrder; c <= apTaxRate; ++c)
            vsPanjar->setTextMatrix(to, c, vsPanjarDtl->textMatrix(r, c));
        taken << dp;
    }
    SSTab2->setCurrentIndex(apTabDetail);
    if (!RecalcFromLines())
        return;
    SDPP_IDR[0]->setValue(clsSystem::XRound(tdbJumlah->value() * NumTaxRate->value(), 2));
    SDPP_IDR[1]->setValue(PpnIDR);
}

void frmAPIn::RecalcTotal()
{
    if (keyedRows(VsGrid, apNumber).isEmpty()) {
        SDPP_IDR[0]->setValue(tdbJumlah->value() * NumTaxRate->value());
        SDPP_IDR[1]->setValue(tdbJlhPPN->value() * NumTaxRate->value());
    }
    tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value());
}

bool frmAPIn::RecalcFromLines()
{
    QList<payables::ReceiptLine> receipts;
    QList<payables::DownPaymentLine> deductions;
    for (int r : keyedRows(VsGrid, apNumber)) {
        payables::ReceiptLine l;
        if (!gridNumber(VsGrid, r, apDpp, &l.dpp) || !gridNumber(VsGrid, r, apPpn, &l.ppn) || !gridNumber(VsGrid, r, apRate, &l.rate))
            return false;
        receipts << l;
    }
    for (int r : keyedRows(vsPanjar, apNumber)) {
        payables::DownPaymentLine l;
        if (!gridNumber(vsPanjar, r, apDpp, &l.dpp) || !gridNumber(vsPanjar, r, apPpn, &l.ppn) || !gridNumber(vsPanjar, r, apRate, &l.rate)
            || !gridNumber(vsPanjar, r, apTaxRate, &l.taxRate))
            return false;
        deductions << l;
    }
    const payables::LineAmounts a = payables::fromLines(receipts, deductions, tdbPPN->value(), clsSystem::VAT(dtpDate->date()),
                                                        tdbJlhDisc->value(), NumTaxRate->value());
    const bool was = m_loading;
    m_loading = true;  // the boxes below are set, not typed
    GrnDppIDR = a.grnDppIdr;
    tdbGRN[0]->setValue(a.receiptsDpp);
    tdbGRN[1]->setValue(a.receiptsPpn);
    tdbJumlah->setValue(a.amount);
    tdbPPN->setValue(a.vatPercent);
    tdbJlhPPN->setValue(a.vat);
    tdbTotal->setValue(a.total);
    PpnIDR = a.ppnIdr;
    m_loading = was;
    const bool hasLines = !receipts.isEmpty();
    dtpDate->setEnabled(!hasLines);
    if (hasLines) {
        cmdVendor->setEnabled(false);
        cboUang->setEnabled(false);
        txtEntri[1]->setReadOnly(true);
        tdbJumlah->setEnabled(false);
    }
    return true;
}

bool frmAPIn::CalcGrnDppIDR()
{
    QList<payables::ReceiptLine> receipts;
    QList<payables::DownPaymentLine> deductions;
    for (int r : keyedRows(VsGrid, apNumber)) {
        payables::ReceiptLine l;
        if (!gridNumber(VsGrid, r, apDpp, &l.dpp) || !gridNumber(VsGrid, r, apRate, &l.rate))
            return false;
        receipts << l;
    }
    for (int r : keyedRows(vsPanjar, apNumber)) {
        payables::DownPaymentLine l;
        if (!gridNumber(vsPanjar, r, apDpp, &l.dpp) || !gridNumber(vsPanjar, r, apRate, &l.rate))
            return false;
        // The deducted base as it is booked: to the cent.
        l.dpp = clsSystem::XRound(l.dpp, 2);
        vsPanjar->setTextMatrix(r, apDpp, documents::cellText(l.dpp));
        deductions << l;
    }
    const payables::HomeSplit s = payables::homeSplit(receipts, deductions);
    GrnDppIDR = s.grnDppIdr;
    DpApIDR = s.dpApIdr;
    return true;
}

void frmAPIn::vatStep() { tdbJlhPPN->setValue((tdbJumlah->value() - tdbJlhDisc->value()) * tdbPPN->value() / 100); }

void frmAPIn::amountLeft(QObject* box)
{
    if (box == tdbJumlah || box == tdbDisc) {
        tdbJlhDisc->setValue(tdbJumlah->value() * tdbDisc->value() / 100);
    } else if (box == tdbJlhDisc && tdbJumlah->value() != 0) {
        tdbDisc->setValue(tdbJlhDisc->value() / tdbJumlah->value() * 100);
    }
    vatStep();
    RecalcTotal();
}

// --- the tax block --------------------------------------------------------------------------------------------

void frmAPIn::LoadTax()
{
    auto rs = oCnn->query(QStringLiteral("select a.* from Inv_Tax a where a.PTID=? and a.LOID=? and a.Autono in (select b.Autono "
                                         "from Inv_Tax_Detail b where b.PTID=? and b.LOID=? and b.DocNo=? and b.DocTipe='B') "
                                         "order by a.Autono"),
                          {sPTID, sLOID, sPTID, sLOID, txtEntri[0]->text()});
    if (!rs->isOpen() || rs->Eof()) {
        nErrNo = 0;
        sErrMsg.clear();
        txtTaxNo->clear();
        txtAuto->clear();
        return;
    }
    txtTaxNo->setText(rs->text(QStringLiteral("TaxNo")));
    dtpTax->setDate(rs->value(QStringLiteral("TaxDate")).toDate());
    NumTaxRate->setValue(rs->number(QStringLiteral("TaxRate")));
    apSelectByCode(cboJenisTrans, rs->text(QStringLiteral("TaxJenis")).trimmed());
    apSelectByCode(cboJenisFak, rs->text(QStringLiteral("TaxTipe")).trimmed());
    txtAuto->setText(rs->text(QStringLiteral("Autono")));
    (rs->text(QStringLiteral("TaxForm")) == QLatin1String("STD") ? optSTD : optSDH)->setChecked(true);
    LoadTaxRate(cboUang->currentText(), dtpTax->date());
}

void frmAPIn::LoadTaxRate(const QString& currency, const QDate& date)
{
    auto rs = oCnn->query(QStringLiteral("select NoKMK, TglKMK from Inv_Tax_Rate where Currency_Id=? and CurDate<=? order by CurDate desc"),
                          {currency, date});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        oSystem->IsError();
        return;
    }
    if (rs->Eof())
        return;
    txtKMKNo->setText(rs->text(QStringLiteral("NoKMK")));
    const QDate d = rs->value(QStringLiteral("TglKMK")).toDate();
    tglKMK->setText(d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : QString());
}

void frmAPIn::cmdFPSaveClick()
{
    if (!payables::saveTaxNumber(txtAuto->text(), txtTaxNo->text().trimmed(), dtpTax->date())) {
        oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    // The serial and its date are stored: the window closes without asking about them (it still asks about
    // anything else typed, which this save does not store).
    markUnchanged({txtTaxNo, dtpTax});
    reject();
}

// --- validation and save --------------------------------------------------------------------------------------

bool frmAPIn::ValidateInvoice()
{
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
    if (dtpGLDate->date() <= lock && !oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 3, false))
        return refuse(QStringLiteral("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"), dtpDate);
    const QString currency = cboUang->currentText();
    const double vat = tdbJlhPPN->value();
    if (vat > 0 && currency == QLatin1String("IDR")) {
        if (SDPP_IDR[1]->value() != vat)
            return refuse(QStringLiteral("PPN Nilai Invoice tidak sama dengan nilai PPN faktur pajak...!!!"), nullptr);
        if (dtpDate->date().year() < 2025 && SDPP_IDR[0]->value() != tdbJumlah->value())
            return refuse(QStringLiteral("DPP Nilai Invoice tidak sama dengan nilai DPP faktur pajak...!!!"), nullptr);
    }
    if (vat == 0)
        SDPP_IDR[1]->setValue(0);
    if (tdbJumlah->value() == 0)
        SDPP_IDR[0]->setValue(0);
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    {
        clsSupplier supplier;
        const bool found = supplier.FindData(txtEntri[1]->text().trimmed());
        nErrNo = 0;
        sErrMsg.clear();
        if (!found)
            return refuse(QStringLiteral("Vendor tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (currency.trimmed().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), nullptr);
    if (currency != QLatin1String("IDR")) {
        if (tdbKurs->value() == 1)
            return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), tdbKurs);
        if (NumTaxRate->value() == 1 && vat > 0)
            return refuse(QStringLiteral("Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"), NumTaxRate);
    }
    const QList<int> deductionRows = keyedRows(vsPanjar, apNumber);
    if (deductionRows.isEmpty() && tdbTotal->value() <= 0)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
    if (chkPanjar->isChecked()) {
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPBELI")));
        clsOrderBeli order;
        if (order.FindData(txtEntri[13]->text().trimmed())) {
            double open = order.JlhPPN + order.JUMLAH - (order.PanjarPPN + order.PanjarDPP);
            if (!isNew() && txtEntri[13]->text().trimmed() == m_data->ORDERNO)
                open += m_data->JUMLAH + m_data->JlhPPN;
            if (tdbJumlah->value() + vat > open)
                return refuse(QStringLiteral("Nilai Sisa Total Panjar Hanya ") + ui::ValueFormat::number(open, QStringLiteral("#,##0.00")),
                              nullptr);
        }
        nErrNo = 0;
        sErrMsg.clear();
    }
    auto showTax = [this] {
        SSTab1->setCurrentIndex(1);
        txtTaxNo->setFocus();
        return true;
    };
    const QString taxNo = txtTaxNo->text().trimmed();
    if (optSTD->isChecked() && vat > 0) {
        if (txtTaxNo->text().isEmpty()) {
            oSystem->SayAlert(QStringLiteral("No Faktur Pajak Tidak boleh kosong...!!!"));
            return showTax();
        }
        static const QRegularExpression pattern(QStringLiteral("^\\d{3}\\.\\d{3}-\\d{2}\\.\\d{8}$"));
        if (!pattern.match(taxNo).hasMatch()
            && !oSystem->AskDialog(QStringLiteral("Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?")))
            return showTax();
    }
    if (vat > 0 && taxNo.size() != 19
        && !oSystem->AskDialog(QStringLiteral("No Faktur Pajak Yang dimasukkan tidak cocok, Lanjutkan Penyimpanan?")))
        return showTax();
    if (txtEntri[7]->text().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Supplier Invoice No Harus diisi...!!!"));
        return true;
    }
    DpDppTotal = 0;
    for (int r : deductionRows) {
        double v = 0;
        if (!gridNumber(vsPanjar, r, apDpp, &v))
            return true;
        DpDppTotal += v;
    }
    const QList<int> receiptRows = keyedRows(VsGrid, apNumber);
    if (receiptRows.isEmpty()) {
        DpApIDR = 0;
        GrnDppIDR = clsSystem::XRound(tdbJumlah->value() * tdbKurs->value(), 2);
        PpnIDR = SDPP_IDR[1]->value();
        // An invoice without receipts is never booked on the purchase link account.
        if (txtEntri[9]->text() == LinkAccounts::account(QStringLiteral("PEMBELIAN")))
            txtEntri[9]->clear();
    } else {
        if (!CalcGrnDppIDR())
            return true;
        // The deducted base as CalcGrnDppIDR left it, to the cent.
        DpDppTotal = 0;
        for (int r : deductionRows)
            DpDppTotal += documents::cellNumber(vsPanjar->textMatrix(r, apDpp));
        const double difference = std::abs(tdbKurs->value() * (tdbGRN[0]->value() - DpDppTotal - tdbJumlah->value()));
        if (difference > 100000)
            // Plain decimal text behind a blank, no grouping.
            return refuse(QStringLiteral("Nilai DPP yang di input bermasalah, selisih (  ") + QString::number(difference, 'g', 15)
                              + QStringLiteral(" ) ...!!!"),
                          nullptr);
        const QVariant pct = oCnn->scalar(QStringLiteral("select PctPPN from Inv_Pembelian where PTID=? and LOID=? and NoFaktur=? and Tipe='B'"),
                                          {sPTID, sLOID, VsGrid->textMatrix(receiptRows.first(), apNumber).trimmed()});
        nErrNo = 0;
        sErrMsg.clear();
        if (pct.toDouble() != tdbPPN->value()
            && !oSystem->AskDialog(QStringLiteral("jumlah persen PPN yang dimasukkan tidak sesuai dengan PO , Lanjutkan... ?")))
            return true;
    }
    if (txtEntri[9]->text().trimmed().isEmpty() || txtEntri[12]->text().trimmed().isEmpty()) {
        SSTab1->setCurrentIndex(2);
        oSystem->SayAlert(QStringLiteral("Kode Perkiraan GL tidak boleh kosong...!!!"));
        return true;
    }
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmAPIn::SaveInvoice()
{
    if (ValidateInvoice())
        return;
    payables::PayableDraft d;
    d.number = txtEntri[0]->text().trimmed();
    if (isNew() && !m_preview.isEmpty() && d.number == m_preview)
        d.previewPrefix = m_previewPrefix;
    d.supplierId = txtEntri[1]->text().trimmed();
    d.supplierInvoice = txtEntri[7]->text().trimmed();
    d.remark = txtKeterangan->toPlainText();
    d.accCost = txtEntri[9]->text().trimmed();
    d.accPayable = txtEntri[10]->text().trimmed();
    d.accDiscount = txtEntri[11]->text().trimmed();
    d.accVat = txtEntri[12]->text().trimmed();
    d.orderNo = txtEntri[13]->text().trimmed();
    d.pib = txtEntri[14]->text().trimmed();
    d.date = dtpDate->date();
    d.glDate = dtpGLDate->date();
    d.dueDate = dtpDueDate->date();
    d.taxDate = dtpTax->date();
    d.currency = cboUang->currentText();
    d.rate = tdbKurs->value();
    d.taxRate = NumTaxRate->value();
    d.terms = qRound(tdbTerm->value());
    d.amount = tdbJumlah->value();
    d.vatPercent = tdbPPN->value();
    d.vat = tdbJlhPPN->value();
    d.discountPercent = tdbDisc->value();
    d.discount = tdbJlhDisc->value();
    d.totalDppIdr = SDPP_IDR[0]->value();
    d.totalPpnIdr = SDPP_IDR[1]->value();
    d.grnDppIdr = GrnDppIDR;
    d.dpApIdr = DpApIDR;
    d.downPaymentInvoice = chkPanjar->isChecked();
    d.freeVat = chkFree->isChecked();
    d.taxAutono = txtAuto->text();
    d.taxNo = txtTaxNo->text().trimmed();
    d.taxJenis = apTaxCode(cboJenisTrans);
    d.taxTipe = apTaxCode(cboJenisFak);
    d.taxForm = optSTD->isChecked() ? QStringLiteral("STD") : QStringLiteral("SDH");
    for (int r : keyedRows(VsGrid, apNumber)) {
        payables::PayableDraft::Receipt l;
        l.grn = VsGrid->textMatrix(r, apNumber).trimmed();
        if (!gridNumber(VsGrid, r, apDpp, &l.dpp) || !gridNumber(VsGrid, r, apPpn, &l.ppn) || !gridNumber(VsGrid, r, apRate, &l.rate))
            return;
        d.receipts << l;
    }
    for (int r : keyedRows(vsPanjar, apNumber)) {
        payables::PayableDraft::Deduction l;
        l.dpNo = vsPanjar->textMatrix(r, apNumber).trimmed();
        if (!gridNumber(vsPanjar, r, apDpp, &l.dpp) || !gridNumber(vsPanjar, r, apPpn, &l.ppn) || !gridNumber(vsPanjar, r, apRate, &l.rate)
            || !gridNumber(vsPanjar, r, apTaxRate, &l.taxRate))
            return;
        d.deductions << l;
    }
    const QString typed = d.number;
    if (!reportSave(d.save(isNew()), payables::postedMeanwhileText()))
        return;
    txtAuto->setText(d.taxAutono);
    if (!isNew()) {
        accept();
        return;
    }
    if (d.number != typed)
        oSystem->SayAlert(QStringLiteral("Nomor ") + typed + QStringLiteral(" telah dipakai di komputer lain, Nota Hutang disimpan dengan nomor ")
                          + d.number);
    loadDocument(false);
    txtEntri[0]->setFocus();
}
