#include "payables/frmDBIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/ReturnNotePage.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "payables/clsDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "purchasing/clsOrderBeli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using documents::cellNumber;

frmDBIn::frmDBIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmDBIn"));
    auto* top = new QVBoxLayout(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // "AP Invoice": the note's own fields.
    QWidget* invoice = SSTab1->addPage(QStringLiteral("Frame3"), QStringLiteral("AP Invoice"));
    ui::FormBuilder f(invoice);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Doc No"), 20, true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    f.row(QStringLiteral("Dari Supplier"), {});
    cmdVendor = addPartnerBlock(f, PartnerKind::Supplier, txtEntri, true);
    cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"), QStringLiteral("#,###,##0.####"));
    tdbTerm = f.number(QStringLiteral("tdbTerm"), QStringLiteral("Termin"), QStringLiteral("#,##0"));
    dtpDueDate = f.date(QStringLiteral("dtpDueDate"), QStringLiteral("Jatuh Tempo"));
    dtpGLDate = f.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
    // The remark is several lines: Enter stays in it.
    txtRemark = f.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QStringLiteral("No Faktur"), 20);
    auto [order, orderButton] = f.lookup(QStringLiteral("txtEntri13"), QStringLiteral("Order No"), 20, QStringLiteral("cmdOrder"));
    txtEntri[13] = order;
    cmdOrder = orderButton;
    chkPanjar = f.check(QStringLiteral("chkPanjar"), QStringLiteral("Panjar Pembelian "));

    m_tax = returnnote::TaxPage::add(SSTab1, QStringLiteral("Frame4"), QStringLiteral("Faktur Pajak ( Tax )"));

    // "GL Account": only the return account is the operator's to choose.
    QWidget* accounts = SSTab1->addPage(QStringLiteral("Frame2"), QStringLiteral("GL Account"));
    ui::FormBuilder a(accounts);
    const char* const captions[] = {"Acc. Retur Pembelian/Pendapatan", "Acc. Hutang", "Acc. Discount", "Acc. PPN"};
    for (int i = 0; i < 4; ++i) {
        auto [box, button] = a.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(captions[i]), 20,
                                      QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        cmdAcc[i] = button;
        box->setEnabled(i == 0);
        button->setEnabled(i == 0);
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
    ui::FormBuilder s(totalsHost);
    tdbJumlah = s.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    tdbDisc = s.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = s.number(QStringLiteral("tdbJlhDisc"), QString());
    tdbPPN = s.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = new ui::NumericBox(totalsHost);
    tdbJlhPPN->setObjectName(QStringLiteral("tdbJlhPPN"));
    s.row(QString(), {tdbJlhPPN}, QStringLiteral("lblJlhPPN"));
    tdbTotal = s.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    tdbTotal->setReadOnly(true);
    tdbBayar = s.number(QStringLiteral("tdbBayar"), QStringLiteral("Pelunasan"));
    tdbBayar->setReadOnly(true);
    auto [save, cancel] = s.saveCancel();
    cmdSave = save;
    top->addWidget(totalsHost);
    // Held with the note, never shown.
    showWithLabels(false, {txtEntri[7], txtEntri[13], cmdOrder, chkPanjar, tdbDisc, tdbJlhDisc, tdbBayar});

    declare({QStringLiteral("Nota Debet"), QStringLiteral("INV_ND"), txtEntri[0], txtEntri[0]});

    for (QWidget* w : {static_cast<QWidget*>(txtEntri[0]), static_cast<QWidget*>(txtEntri[1]), static_cast<QWidget*>(tdbDisc),
                       static_cast<QWidget*>(tdbJlhDisc), static_cast<QWidget*>(tdbJumlah), static_cast<QWidget*>(tdbPPN)})
        w->installEventFilter(this);

    connect(cmdSave, &QPushButton::clicked, this, &frmDBIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked)
                supplierPicked();
        });
    });
    connect(cmdOrder, &QPushButton::clicked, this, [this] {
        m_order->VENDOR_ID = txtEntri[1]->text();
        if (!m_orderPicker) {
            m_orderPicker.reset(keepPicker(new frmOrderBeli()));
            connect(m_orderPicker.get(), &frmOrderBeli::MeClose, this, [this](bool picked) {
                if (!picked)
                    return;
                txtEntri[13]->setText(m_order->NoFaktur);
                VsGrid->setFocus();
                FillFromOrder();
            });
        }
        m_orderPicker->ShowLookUp(m_order.get(), txtEntri[13]->text());
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmDBIn::CopyTicked);
    connect(cboUang, &QComboBox::activated, this, &frmDBIn::currencyChosen);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        if (m_loading)
            return;
        dtpDueDate->setDate(dtpDate->date().addDays(int(tdbTerm->value())));
        tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
        if (SSTab2->currentIndex() == 1)
            LoadOpenReturns();  // the offer is bounded by the note date
    });
    connect(m_tax.dtpTax, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            m_tax.NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), m_tax.dtpTax->date()));
    });
    connect(tdbTerm, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            dtpDueDate->setDate(dtpDate->date().addDays(int(tdbTerm->value())));
    });
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            UpdateTotal();
    });
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmDBIn::tabChosen);
    connect(chkPanjar, &QCheckBox::clicked, this, &frmDBIn::panjarClicked);
    // The lines are read only; on offer only the tick changes.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int, bool* cancelEdit) { *cancelEdit = true; });
    connect(vsDetail, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancelEdit) {
        if (col != cCek)
            *cancelEdit = true;
    });
}

frmDBIn::~frmDBIn() = default;

// --- load ---------------------------------------------------------------------------------------------------

void frmDBIn::onLoad()
{
    m_order = std::make_unique<clsOrderBeli>();
    m_gl = std::make_unique<clsGL>();
    m_loading = true;
    fillCurrencies(cboUang);
    m_tax.fillKinds();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    m_loading = false;
}

void frmDBIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->VENDOR_ID);
        findPartner(m_data->VENDOR_ID, false);
        nErrNo = 0;
        cboUang->setCurrentText(m_data->CurrencyId);
        txtEntri[7]->setText(m_data->InvoiceNo);
        txtRemark->setPlainText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Biaya);
        txtEntri[10]->setText(m_data->Acc_Hutang);
        txtEntri[11]->setText(m_data->Acc_Disc);
        txtEntri[12]->setText(m_data->Acc_PPN);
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
        chkPanjar->setChecked(!m_data->ORDERNO.isEmpty());
        // The tax rate the note was saved with; its tax record, when it has one, says the same.
        const QVariant taxRate = oCnn->scalar(QStringLiteral("select TaxRate from Inv_AP where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                                              {sPTID, sLOID, m_data->NoFaktur});
        m_tax.NumTaxRate->setValue(taxRate.isNull() ? 1 : taxRate.toDouble());
        LoadTaxRecord();
        // Posted, no edit right, or on or before the lock date without right 3 of INV_CLOSE: shown only.
        enableSave(!m_data->Posted, m_data->GLDate, true);
    } else {
        offerNumber(txtEntri[0], payables::debitNoteSeries(), QStringLiteral("ND"));
        for (int i : {1, 7, 13})
            txtEntri[i]->clear();
        clearPartner();
        txtRemark->clear();
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        dtpDueDate->setDate(oSystem->today());
        for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar, tdbPPN})
            b->setValue(0);
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("RETURBELI")));
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("HUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCBELI")));
        txtEntri[12]->setText(LinkAccounts::account(QStringLiteral("PPNMASUKAN")));
        m_tax.clear();
        cboUang->setCurrentText(QStringLiteral("IDR"));
        dtpGLDate->setDate(dtpDate->date());
        chkPanjar->setChecked(false);
    }
    cmdOrder->setEnabled(chkPanjar->isChecked());
    txtEntri[13]->setReadOnly(!chkPanjar->isChecked());
    txtEntri[0]->setReadOnly(existing);
    m_loading = false;
    LoadNoteLines();
    RecalcTotals();
}

// A stored kind that no entry of the list begins is kept as it is, and saved so.
void frmDBIn::LoadTaxRecord() { m_tax.show(txtEntri[0]->text(), true); }

void frmDBIn::LoadNoteLines()
{
    // A new note's offered number names no lines; the grid starts empty all the same.
    m_data->OpenDataDetail(isNew() ? QString() : txtEntri[0]->text());
    showGrid(m_data, VsGrid, m_data->ListFields());
    lockForLines();
}

// While the note has lines its supplier, currency, amount and date come from them.
void frmDBIn::lockForLines()
{
    const bool free = VsGrid->rows() < 2;
    for (QWidget* w : {static_cast<QWidget*>(cmdVendor), static_cast<QWidget*>(cboUang), static_cast<QWidget*>(tdbJumlah),
                       static_cast<QWidget*>(dtpDate)})
        w->setEnabled(free);
    txtEntri[1]->setReadOnly(!free);
}

QList<payables::DebitLine> frmDBIn::lines() const
{
    QList<payables::DebitLine> out;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (VsGrid->textMatrix(r, cGrn).isEmpty())
            break;
        out << payables::DebitLine{VsGrid->textMatrix(r, cPO), VsGrid->textMatrix(r, cGrn), cellNumber(VsGrid->textMatrix(r, cDPP)),
                                   cellNumber(VsGrid->textMatrix(r, cPPN)), cellNumber(VsGrid->textMatrix(r, cRate))};
    }
    return out;
}

payables::DebitFigures frmDBIn::typed() const
{
    payables::DebitFigures f;
    f.jumlah = tdbJumlah->value();
    f.pctPPN = tdbPPN->value();
    f.jlhPPN = tdbJlhPPN->value();
    f.jlhDisc = tdbJlhDisc->value();
    return f;
}

void frmDBIn::RecalcTotals()
{
    m_figures = payables::recalcDebitNote(lines(), dtpDate->date(), typed(), m_tax.NumTaxRate->value());
    const bool was = m_loading;
    m_loading = true;
    tdbJumlah->setValue(m_figures.jumlah);
    tdbPPN->setValue(m_figures.pctPPN);
    tdbJlhPPN->setValue(m_figures.jlhPPN);
    tdbTotal->setValue(m_figures.total);
    m_loading = was;
    lockForLines();
}

void frmDBIn::UpdateTotal() { amounts().showTotal(); }

returnnote::Amounts frmDBIn::amounts() const { return {tdbJumlah, tdbDisc, tdbJlhDisc, tdbPPN, tdbJlhPPN, tdbTotal}; }

// --- the returns on offer -------------------------------------------------------------------------------------------

void frmDBIn::tabChosen(int tab)
{
    if (tab != 1 || m_loading)
        return;
    m_loading = true;
    const bool allowed = takePageAllowed(SSTab2, txtEntri[1], cboUang, QStringLiteral("Supplier Harus Diisi...!!!"));
    if (allowed && chkPanjar->isChecked())
        SSTab2->setCurrentIndex(0);  // a down-payment note covers no returns
    m_loading = false;
    if (allowed)
        LoadOpenReturns();
}

void frmDBIn::LoadOpenReturns()
{
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text().trimmed(), cboUang->currentText(), true);
    if (showGrid(m_data, vsDetail, m_data->ListFields()))
        for (int r = 1; r < vsDetail->rows(); ++r)
            vsDetail->setChecked(r, cCek, false);
}

void frmDBIn::CopyTicked()
{
    const QString own = isNew() ? QString() : txtEntri[0]->text();
    returnnote::copyTicked(vsDetail, VsGrid, cCek, cGrn, cPO, cRate, [&](const QString& grn) { return payables::returnCoveredBy(grn, own); },
                           QStringLiteral("Nota Debet"));
    SSTab2->setCurrentIndex(0);
    RecalcTotals();
}

void frmDBIn::currencyChosen()
{
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    m_tax.NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), m_tax.dtpTax->date()));
    LoadOpenReturns();
    VsGrid->setRows(1);
    lockForLines();
}

void frmDBIn::panjarClicked()
{
    if (m_loading || !isShowing())
        return;
    VsGrid->setRows(1);
    const bool dp = chkPanjar->isChecked();
    cmdOrder->setEnabled(dp);
    txtEntri[13]->setReadOnly(!dp);
    if (!dp)
        txtEntri[13]->clear();
    txtEntri[9]->setText(LinkAccounts::account(dp ? QStringLiteral("DPBELI") : QStringLiteral("RETURBELI")));
    lockForLines();
}

// --- supplier, order, accounts ----------------------------------------------------------------------------------------

void frmDBIn::supplierPicked()
{
    showPartner();
    tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
    // A picked supplier brings the serial of its tax identity as the tax number; a typed one does not.
    clsBP bp;
    if (bp.FindDataTax(txtEntri[1]->text()))
        m_tax.txtTaxNo->setText(bp.T_SERI);
    nErrNo = 0;
}

void frmDBIn::FillSupplier()
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
        return;
    }
    nErrNo = 0;
    tdbTerm->setValue(0);
}

void frmDBIn::FillFromOrder()
{
    if (m_order->FindData(txtEntri[13]->text())) {
        txtEntri[1]->setText(m_order->VENDOR_ID);
        FillSupplier();
        tdbTerm->setValue(m_order->Terms);
        cboUang->setCurrentText(m_order->CurrencyId);
        tdbPPN->setValue(m_order->PPN);
        tdbJumlah->setValue(m_order->JUMLAH);
        tdbJlhPPN->setValue(m_order->JlhPPN);
        cboUang->setEnabled(false);
    } else {
        nErrNo = 0;
        txtEntri[1]->clear();
        FillSupplier();
        tdbTerm->setValue(1);
        tdbKurs->setValue(1);
        for (ui::NumericBox* b : {tdbJumlah, tdbJlhPPN, tdbPPN})
            b->setValue(0);
        cboUang->setEnabled(true);
    }
    UpdateTotal();
}

void frmDBIn::openAccountPicker(int index)
{
    if (!m_glPicker)
        m_glPicker.reset(keepPicker(new frmGL()));
    const QMetaObject::Connection c = connect(m_glPicker.get(), &frmGL::MeClose, this, [this, index](bool picked) {
        if (picked)
            txtEntri[9 + index]->setText(m_gl->ID());
    });
    m_gl->setLookType(QStringLiteral("1"));
    m_glPicker->ShowLookUp(m_gl.get(), txtEntri[9 + index]->text(), QStringLiteral("1"));
    disconnect(c);
}

// --- keys and boxes ---------------------------------------------------------------------------------------------------

bool frmDBIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_loading) {
        if (watched == txtEntri[1] && isVisible() && !txtEntri[1]->isReadOnly()) {
            FillSupplier();
        } else {
            amounts().left(watched);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtEntri[0] && key == Qt::Key_F5 && !txtEntri[0]->isReadOnly()) {
            completeNumber(txtEntri[0], QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"));
            return true;
        }
        if (watched == VsGrid && !VsGrid->isEditing() && key == Qt::Key_Delete) {
            deleteLine(VsGrid, cGrn);
            return true;
        }
        if (watched == VsGrid && !VsGrid->isEditing() && key == Qt::Key_Insert)
            return true;  // lines come from the returns on offer only
    }
    return DocumentEntryWindowOf::eventFilter(watched, event);
}

// --- validation and save ----------------------------------------------------------------------------------------------

bool frmDBIn::ValidData()
{
    if (returnnote::ledgerDateRefused(dtpDate, dtpGLDate, isNew()))
        return true;
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    if (!findPartner(txtEntri[1]->text().trimmed(), false)) {
        nErrNo = 0;
        return refuse(QStringLiteral("Vendor tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (cboUang->currentText().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), nullptr);
    if (returnnote::ratesRefused(cboUang->currentText(), tdbKurs, m_tax.NumTaxRate))
        return true;
    if (tdbTotal->value() <= 0)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPBELI")));
    if (tdbJlhPPN->value() > 0 && m_tax.txtTaxNo->text().isEmpty()) {
        SSTab1->setCurrentIndex(1);
        return refuse(QStringLiteral("No Faktur Pajak Tidak boleh kosong...!!!"), m_tax.txtTaxNo);
    }
    // The home-currency figures as they will be saved; a note with lines takes its amounts from them again.
    const QList<payables::DebitLine> l = lines();
    if (!l.isEmpty())
        RecalcTotals();
    m_figures = payables::savedDebitNote(l, dtpDate->date(), typed(), tdbKurs->value(), m_tax.NumTaxRate->value());
    // A note that covers no returns is not booked to the purchase returns.
    if (l.isEmpty() && !txtEntri[9]->text().isEmpty() && txtEntri[9]->text() == LinkAccounts::account(QStringLiteral("RETURBELI")))
        txtEntri[9]->clear();
    if (txtEntri[9]->text().isEmpty() || txtEntri[12]->text().isEmpty()) {
        SSTab1->setCurrentIndex(2);
        return refuse(QStringLiteral("Kode Perkiraan GL tidak boleh kosong...!!!"), nullptr);
    }
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmDBIn::SaveData()
{
    if (ValidData())
        return;
    const NumberAtSave number = numberAtSave(txtEntri[0]->text().trimmed());
    payables::DebitDraft d;
    d.number = number.number;
    d.lines = lines();
    d.kind = !d.lines.isEmpty() ? QStringLiteral("1") : chkPanjar->isChecked() ? QStringLiteral("3") : QStringLiteral("2");
    d.date = dtpDate->date();
    d.glDate = dtpGLDate->date();
    d.dueDate = dtpDueDate->date();
    d.vendorId = txtEntri[1]->text().trimmed();
    d.currency = cboUang->currentText();
    d.orderNo = txtEntri[13]->text();
    d.remark = txtRemark->toPlainText();
    d.supplierInvoice = txtEntri[7]->text();
    d.accReturn = txtEntri[9]->text();
    d.accPayable = txtEntri[10]->text();
    d.accDiscount = txtEntri[11]->text();
    d.accVat = txtEntri[12]->text();
    d.rate = tdbKurs->value();
    d.taxRate = m_tax.NumTaxRate->value();
    d.terms = int(tdbTerm->value());
    d.pctDisc = tdbDisc->value();
    d.figures = m_figures;
    d.tax = m_tax.own();
    const DocumentSave::Result r = payables::saveDebitNote(d, isNew(), number.previewPrefix);
    if (r == DocumentSave::Result::Saved)
        numberSaved(number, d.number, QStringLiteral("nota debet"));
    if (!reportSave(r, QStringLiteral("Nota Debet ini telah diposting, perubahan tidak disimpan...!!!")))
        return;
    if (isNew()) {
        loadDocument(false);
        txtEntri[0]->setFocus();
    } else {
        accept();
    }
}
