#include "receivables/frmNKIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/ReturnNotePage.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "receivables/clsNK.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using documents::cellNumber;

frmNKIn::frmNKIn(QWidget* parent) : DocumentEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmNKIn"));
    auto* top = new QVBoxLayout(this);
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // "Invoice": the note's own fields.
    QWidget* invoice = SSTab1->addPage(QStringLiteral("tabInvoice"), QStringLiteral("Invoice"));
    ui::FormBuilder f(invoice);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    cmdGen = new QPushButton(QStringLiteral("G"), invoice);
    cmdGen->setObjectName(QStringLiteral("cmdGen"));
    f.row(QString(), {cmdGen});
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    tdbTerm = f.number(QStringLiteral("tdbTerm"), QStringLiteral("Termin"), QStringLiteral("#,##0"));
    dtpDueDate = f.date(QStringLiteral("dtpDueDate"), QStringLiteral("Jatuh Tempo"));
    cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    dtpGLDate = f.date(QStringLiteral("dtpGLDate"), QStringLiteral("GL Date"));
    cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
    cboSalesId = new QComboBox(invoice);
    cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
    cboSalesId->hide();
    // The remark is several lines: Enter stays in it.
    txtRemark = f.memo(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    chkPanjar = f.check(QStringLiteral("chkPanjar"), QStringLiteral("Panjar Pembelian "));
    auto [order, orderButton] = f.lookup(QStringLiteral("txtEntri13"), QStringLiteral("Sales Order"), 20, QStringLiteral("cmdOrder"));
    txtEntri[13] = order;
    cmdOrder = orderButton;

    m_tax = returnnote::TaxPage::add(SSTab1, QStringLiteral("tabTax"), QStringLiteral("Tax Invoice"));

    // "GL Account".
    QWidget* accounts = SSTab1->addPage(QStringLiteral("tabAccount"), QStringLiteral("GL Account"));
    ui::FormBuilder a(accounts);
    const char* const captions[] = {"Acc. Retur Penjualan/Biaya", "Acc. Piutang", "Acc. Discount", "Acc. PPN"};
    for (int i = 0; i < 4; ++i) {
        auto [box, button] = a.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(captions[i]), 30,
                                      QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        cmdAcc[i] = button;
    }

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    cmdOk = new QPushButton(QStringLiteral("Ok"), vsDetail->parentWidget());
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    vsDetail->parentWidget()->layout()->addWidget(cmdOk);
    top->addWidget(SSTab2, 1);

    // The totals below the tabs.
    auto* totalsHost = new QWidget(this);
    ui::FormBuilder s(totalsHost);
    tdbJumlah = s.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    tdbDisc = s.number(QStringLiteral("tdbDisc"), QStringLiteral("Discount"));
    tdbJlhDisc = new ui::NumericBox(totalsHost);
    tdbJlhDisc->setObjectName(QStringLiteral("tdbJlhDisc"));
    s.row(QString(), {tdbJlhDisc}, QStringLiteral("lblJlhDisc"));
    tdbPPN = s.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = new ui::NumericBox(totalsHost);
    tdbJlhPPN->setObjectName(QStringLiteral("tdbJlhPPN"));
    s.row(QString(), {tdbJlhPPN}, QStringLiteral("lblJlhPPN"));
    tdbTotal = s.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    tdbCharges = s.number(QStringLiteral("tdbCharges"), QStringLiteral("Charges :"));
    tdbBayar = s.number(QStringLiteral("tdbBayar"), QStringLiteral("Bayar"));
    for (ui::NumericBox* b : {tdbTotal, tdbCharges, tdbBayar})
        b->setReadOnly(true);
    auto [save, cancel] = s.saveCancel();
    cmdSave = save;
    top->addWidget(totalsHost);

    declare({QStringLiteral("Nota Kredit"), QStringLiteral("INV_NC"), txtEntri[0], txtEntri[0]});

    for (QWidget* w : {static_cast<QWidget*>(txtEntri[0]), static_cast<QWidget*>(txtEntri[1]),
                       static_cast<QWidget*>(tdbDisc), static_cast<QWidget*>(tdbJlhDisc), static_cast<QWidget*>(tdbJumlah),
                       static_cast<QWidget*>(tdbPPN)})
        w->installEventFilter(this);

    connect(cmdSave, &QPushButton::clicked, this, &frmNKIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdGen, &QPushButton::clicked, this, [this] {
        m_f5Prefix = txtEntri[0]->text();
        m_f5Number = oSystem->GenAuto(QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), m_f5Prefix);
        txtEntri[0]->setText(m_f5Number);
    });
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked)
                applyCustomer();
        });
    });
    connect(cmdOrder, &QPushButton::clicked, this, [this] {
        m_order->CUST_ID = txtEntri[1]->text();
        if (!m_orderPicker) {
            m_orderPicker.reset(keepPicker(new frmOrderJual()));
            connect(m_orderPicker.get(), &frmOrderJual::MeClose, this, [this](bool picked) {
                if (!picked)
                    return;
                txtEntri[13]->setText(m_order->NoFaktur);
                VsGrid->setFocus();
                FillFromOrder();
            });
        }
        m_orderPicker->ShowLookUp(m_order.get(), txtEntri[13]->text());
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdAcc[i], &QPushButton::clicked, this, [this, i] { openAccountPicker(i); });
    connect(cmdOk, &QPushButton::clicked, this, &frmNKIn::CopyTicked);
    connect(cboUang, &QComboBox::activated, this, &frmNKIn::currencyChosen);
    connect(cboSales, &QComboBox::activated, this, [this] { LoadOpenReturns(); });
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        if (m_loading)
            return;
        dtpDueDate->setDate(dtpDate->date().addDays(int(tdbTerm->value())));
        if (SSTab2->currentIndex() == 1)
            LoadOpenReturns();
    });
    connect(tdbTerm, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            dtpDueDate->setDate(dtpDate->date().addDays(int(tdbTerm->value())));
    });
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            ShowTotal();
    });
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmNKIn::tabChosen);
    connect(chkPanjar, &QCheckBox::clicked, this, &frmNKIn::panjarClicked);
    // The lines are read only; on offer only the tick changes.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int, bool* cancelEdit) { *cancelEdit = true; });
    connect(vsDetail, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancelEdit) {
        if (col != cCek)
            *cancelEdit = true;
    });
}

frmNKIn::~frmNKIn() = default;

void frmNKIn::ShowMe(clsNK* data, bool isNew)
{
    if (keepShownDocument())
        return;
    m_data = data;
    showEntry(isNew);
}

// --- load ---------------------------------------------------------------------------------------------------

void frmNKIn::onLoad()
{
    m_order = std::make_unique<clsOrderJual>();
    m_gl = std::make_unique<clsGL>();
    m_loading = true;
    cboSales->clear();
    cboSalesId->clear();
    auto rs = oCnn->query(QStringLiteral("select Sales_Id, SalesName from Inv_Sales where PTID=? and LOID=? order by Sales_Id"),
                          {sPTID, sLOID});
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        cboSales->addItem(rs->text(QStringLiteral("SalesName")));
        cboSalesId->addItem(rs->text(QStringLiteral("Sales_Id")));
    }
    cboSales->addItem(QString());
    cboSalesId->addItem(QString());
    cboSales->setCurrentIndex(cboSales->count() - 1);
    cboSalesId->setCurrentIndex(cboSalesId->count() - 1);
    fillCurrencies(cboUang);
    m_tax.fillKinds();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    cmdAcc[0]->setEnabled(true);
    txtEntri[9]->setEnabled(true);
    cmdAcc[2]->setEnabled(false);
    cmdAcc[3]->setEnabled(false);
    m_loading = false;
}

void frmNKIn::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_data = nullptr;
}

void frmNKIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        txtEntri[0]->setText(m_data->NoFaktur);
        InitDataPajak();
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        txtEntri[13]->setText(m_data->ORDERNO);
        SelectSalesman(m_data->SalesId);
        cboUang->setCurrentText(m_data->CurrencyId);
        txtRemark->setPlainText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Pendapatan);
        txtEntri[10]->setText(m_data->Acc_Piutang);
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
        tdbCharges->setValue(m_data->Charges);
        tdbBayar->setValue(0);
        dtpGLDate->setDate(m_data->GLDate);
        if (!txtEntri[13]->text().isEmpty())
            chkPanjar->setChecked(true);
        cmdOrder->setEnabled(chkPanjar->isChecked());
        txtEntri[13]->setReadOnly(!chkPanjar->isChecked());
        // Posted, no edit right, or before the lock date without the right of INV_CLOSE: shown only.
        enableSave(!m_data->Posted, m_data->GLDate, true);  // the lock date itself is locked, as the save's check has it
        m_drawnNumber.clear();
    } else {
        m_drawnNumber = oSystem->GenNo(receivables::creditNoteSeries(), QStringLiteral("NK"));
        nErrNo = 0;
        txtEntri[0]->setText(m_drawnNumber);
        m_f5Number.clear();
        for (int i : {1, 2, 3, 4, 5, 6, 13})
            txtEntri[i]->clear();
        txtRemark->clear();
        clearPartner();
        txtEntri[9]->setText(LinkAccounts::account(chkPanjar->isChecked() ? QStringLiteral("DPJUAL") : QStringLiteral("RETURJUAL")));
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("PIUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCJUAL")));
        txtEntri[12]->setText(LinkAccounts::account(QStringLiteral("PPNKELUARAN")));
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        dtpDueDate->setDate(oSystem->today());
        for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar, tdbCharges})
            b->setValue(0);
        m_tax.clear();
        dtpGLDate->setDate(oSystem->today());
        tdbPPN->setValue(nVAT);
        cmdOrder->setEnabled(chkPanjar->isChecked());
        txtEntri[13]->setReadOnly(!chkPanjar->isChecked());
        cboUang->setCurrentText(QStringLiteral("IDR"));
    }
    txtEntri[0]->setReadOnly(existing);
    cmdGen->setEnabled(!existing);
    m_loading = false;
    LoadLines();
    CalcTotal();
    ShowTotal();
}

void frmNKIn::InitDataPajak() { m_tax.show(txtEntri[0]->text(), false); }

void frmNKIn::LoadLines()
{
    m_data->OpenDataDetail(txtEntri[0]->text());
    if (!oSystem->IsError()) {
        oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, false);
        if (isNew() && m_drawnNumber == txtEntri[0]->text())
            VsGrid->setRows(1);  // a new note starts without lines
    }
    lockForLines();
}

void frmNKIn::linesChanged()
{
    CalcTotal();
    lockForLines();
}

// While the note has lines its customer, currency, date, amount and VAT come from them.
void frmNKIn::lockForLines()
{
    const bool free = VsGrid->rows() < 2;
    for (QWidget* w : {static_cast<QWidget*>(cmdVendor), static_cast<QWidget*>(cboUang), static_cast<QWidget*>(tdbJumlah),
                       static_cast<QWidget*>(tdbPPN), static_cast<QWidget*>(tdbJlhPPN), static_cast<QWidget*>(dtpDate)})
        w->setEnabled(free);
    txtEntri[1]->setReadOnly(!free);
}

QList<receivables::NoteLine> frmNKIn::lines() const
{
    QList<receivables::NoteLine> out;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (VsGrid->textMatrix(r, cGrn).isEmpty())
            break;
        out << receivables::NoteLine{VsGrid->textMatrix(r, cCustRef), VsGrid->textMatrix(r, cPO), VsGrid->textMatrix(r, cGrn),
                                     cellNumber(VsGrid->textMatrix(r, cDPP)), cellNumber(VsGrid->textMatrix(r, cPPN)),
                                     cellNumber(VsGrid->textMatrix(r, cRate))};
    }
    return out;
}

void frmNKIn::CalcTotal()
{
    const QList<receivables::NoteLine> l = lines();
    const receivables::NoteFigures typed{tdbJumlah->value(), tdbPPN->value(), tdbJlhPPN->value(), 0, 0};
    m_home = receivables::noteFigures(l, cboUang->currentText(), dtpDate->date(), typed, tdbKurs->value(), m_tax.NumTaxRate->value());
    const bool was = m_loading;
    m_loading = true;
    if (!l.isEmpty()) {
        tdbJumlah->setValue(m_home.jumlah);
        tdbPPN->setValue(m_home.pctPPN);
        tdbJlhPPN->setValue(m_home.jlhPPN);
    }
    m_loading = was;
    lockForLines();
    ShowTotal();
}

void frmNKIn::ShowTotal() { amounts().showTotal(); }

returnnote::Amounts frmNKIn::amounts() const { return {tdbJumlah, tdbDisc, tdbJlhDisc, tdbPPN, tdbJlhPPN, tdbTotal}; }

// --- the returns on offer -------------------------------------------------------------------------------------------

void frmNKIn::tabChosen(int tab)
{
    if (tab != 1 || m_loading)
        return;
    auto back = [this] {
        m_loading = true;
        SSTab2->setCurrentIndex(0);
        m_loading = false;
    };
    if (txtEntri[1]->text().isEmpty()) {
        back();
        oSystem->SayAlert(QStringLiteral("Customer Harus Diisi...!!!"));
        return;
    }
    if (cboUang->currentText().isEmpty()) {
        back();
        oSystem->SayAlert(QStringLiteral("Mata Uang Harus Diisi...!!!"));
        return;
    }
    if (chkPanjar->isChecked())
        back();
    LoadOpenReturns();
}

void frmNKIn::LoadOpenReturns()
{
    if (cboSales->currentIndex() >= 0)
        cboSalesId->setCurrentIndex(cboSales->currentIndex());
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text().trimmed(), cboUang->currentText(), cboSalesId->currentText(), true);
    if (!oSystem->IsError()) {
        oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, false);
        for (int r = 1; r < vsDetail->rows(); ++r)
            vsDetail->setChecked(r, cCek, false);
    }
    vsDetail->setEditable(true);
}

void frmNKIn::CopyTicked()
{
    const QString own = isNew() ? QString() : txtEntri[0]->text();
    returnnote::copyTicked(vsDetail, VsGrid, cCek, cGrn, cCustRef, cRate,
                           [&](const QString& grn) { return receivables::returnCreditedBy(grn, own); }, QStringLiteral("Nota Kredit"));
    SSTab2->setCurrentIndex(0);
    CalcTotal();
}

void frmNKIn::currencyChosen()
{
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    m_tax.NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), m_tax.dtpTax->date()));
    LoadOpenReturns();
    VsGrid->setRows(1);
    lockForLines();
}

void frmNKIn::panjarClicked()
{
    VsGrid->setRows(1);
    const bool dp = chkPanjar->isChecked();
    cmdOrder->setEnabled(dp);
    txtEntri[13]->setReadOnly(!dp);
    if (!dp)
        txtEntri[13]->clear();
    txtEntri[9]->setText(LinkAccounts::account(dp ? QStringLiteral("DPJUAL") : QStringLiteral("RETURJUAL")));
    lockForLines();
}

// --- customer, order, accounts ----------------------------------------------------------------------------------------

void frmNKIn::applyCustomer()
{
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    tdbTerm->setValue(customer->Terms);
    SelectSalesman(oSystem->CustSalesman(customer->CUST_ID));
}

void frmNKIn::FillCustomer(bool selectSalesman)
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partnerAs<clsCustomer>()->Terms);
        if (selectSalesman)
            SelectSalesman(oSystem->CustSalesman(partnerAs<clsCustomer>()->CUST_ID));
        return;
    }
    nErrNo = 0;
    tdbTerm->setValue(0);
}

void frmNKIn::SelectSalesman(const QString& code)
{
    for (int i = 0; i < cboSalesId->count(); ++i)
        if (cboSalesId->itemText(i) == code) {
            cboSalesId->setCurrentIndex(i);
            cboSales->setCurrentIndex(i);
            return;
        }
}

void frmNKIn::FillFromOrder()
{
    if (m_order->FindData(txtEntri[13]->text())) {
        txtEntri[1]->setText(m_order->CUST_ID);
        FillCustomer(false);
        tdbTerm->setValue(m_order->Terms);
        cboUang->setCurrentText(m_order->CurrencyId);
        tdbDisc->setValue(m_order->DISC);
        tdbPPN->setValue(m_order->PPN);
        SelectSalesman(m_order->SalesId);
        tdbJumlah->setValue(m_order->JUMLAH);
        tdbJlhPPN->setValue(m_order->JlhPPN);
        cboUang->setEnabled(false);
    } else {
        nErrNo = 0;
        txtEntri[1]->clear();
        FillCustomer(false);
        tdbTerm->setValue(1);
        tdbJumlah->setValue(0);
        tdbJlhPPN->setValue(0);
        tdbDisc->setValue(0);
        tdbPPN->setValue(nVAT);
        cboUang->setEnabled(true);
    }
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    ShowTotal();
}

void frmNKIn::openAccountPicker(int index)
{
    if (!m_glPicker) {
        m_glPicker.reset(keepPicker(new frmGL()));
    }
    const QMetaObject::Connection c = connect(m_glPicker.get(), &frmGL::MeClose, this, [this, index](bool picked) {
        if (picked)
            txtEntri[9 + index]->setText(m_gl->ID());
    });
    m_gl->setLookType(QStringLiteral("1"));
    m_glPicker->ShowLookUp(m_gl.get(), txtEntri[9 + index]->text(), QStringLiteral("1"));
    disconnect(c);
}

// --- keys and boxes ---------------------------------------------------------------------------------------------------

bool frmNKIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_loading) {
        if (watched == txtEntri[1] && isVisible() && !txtEntri[1]->isReadOnly()) {
            FillCustomer(false);
            SelectSalesman(oSystem->CustSalesman(partnerAs<clsCustomer>()->CUST_ID));
        } else {
            amounts().left(watched);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtEntri[0] && key == Qt::Key_F5 && !txtEntri[0]->isReadOnly()) {
            cmdGen->click();
            return true;
        }
        if (watched == VsGrid && !VsGrid->isEditing() && key == Qt::Key_Delete) {
            deleteLine(VsGrid, cGrn);
            return true;
        }
        if (watched == VsGrid && !VsGrid->isEditing() && key == Qt::Key_Insert)
            return true;  // lines come from the returns on offer only
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- validation and save ----------------------------------------------------------------------------------------------

bool frmNKIn::CheckData()
{
    if (returnnote::ledgerDateRefused(dtpDate, dtpGLDate, isNew()))
        return true;
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    if (cboUang->currentText().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), nullptr);
    if (returnnote::ratesRefused(cboUang->currentText(), tdbKurs, m_tax.NumTaxRate))
        return true;
    if (!findPartner(txtEntri[1]->text().trimmed(), false)) {
        nErrNo = 0;
        return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPJUAL")));
    if (txtEntri[9]->text().isEmpty() || txtEntri[12]->text().isEmpty())
        return refuse(QStringLiteral("kode Perkiraan GL tidak boleh kosong...!!!"), nullptr);
    if (tdbTotal->value() <= 0)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
    if (tdbJlhPPN->value() > 0 && m_tax.txtTaxNo->text().isEmpty()) {
        SSTab1->setCurrentIndex(1);
        return refuse(QStringLiteral("No Faktur Pajak Tidak boleh kosong...!!!"), m_tax.txtTaxNo);
    }
    // The home-currency figures as they will be saved.
    CalcTotal();
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmNKIn::SaveData()
{
    if (CheckData())
        return;
    receivables::NoteDraft d;
    d.number = txtEntri[0]->text().trimmed();
    bool preview = false;
    // The number offered on opening is drawn afresh at the save; one F5 completed is kept while free.
    if (isNew() && d.number == m_drawnNumber)
        d.number.clear();
    else if (isNew() && !m_f5Number.isEmpty() && d.number == m_f5Number)
        preview = true;
    const QList<receivables::NoteLine> l = lines();
    d.kind = !l.isEmpty() ? QStringLiteral("1") : chkPanjar->isChecked() ? QStringLiteral("3") : QStringLiteral("2");
    d.date = dtpDate->date();
    d.glDate = dtpGLDate->date();
    d.dueDate = dtpDueDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.currency = cboUang->currentText();
    d.salesId = cboSales->currentText().isEmpty() ? QString() : cboSalesId->itemText(cboSales->currentIndex());
    d.orderNo = txtEntri[13]->text();
    d.remark = txtRemark->toPlainText();
    d.accRevenue = txtEntri[9]->text();
    d.accReceivable = txtEntri[10]->text();
    d.accDiscount = txtEntri[11]->text();
    d.accVat = txtEntri[12]->text();
    d.rate = tdbKurs->value();
    d.taxRate = m_tax.NumTaxRate->value();
    d.terms = int(tdbTerm->value());
    d.pctDisc = tdbDisc->value();
    d.jlhDisc = tdbJlhDisc->value();
    d.figures = m_home;
    d.figures.jumlah = tdbJumlah->value();
    d.figures.pctPPN = tdbPPN->value();
    d.figures.jlhPPN = tdbJlhPPN->value();
    d.lines = l;
    d.tax = m_tax.own();
    const QString shown = d.number;
    const DocumentSave::Result r = receivables::saveCreditNote(d, isNew(), preview ? m_f5Prefix : QString());
    if (r == DocumentSave::Result::Saved && preview && d.number != shown)
        oSystem->SayAlert(QStringLiteral("Nomor ") + shown + QStringLiteral(" telah dipakai di komputer lain, nota kredit disimpan dengan nomor ")
                          + d.number + QStringLiteral("...!!!"));
    if (reportSave(r, QStringLiteral("Nota Kredit ini telah diposting, perubahan tidak disimpan...!!!"))) {
        if (isNew()) {
            loadDocument(false);
            txtEntri[0]->setFocus();
        } else {
            accept();
        }
    } else if (isNew()) {
        m_drawnNumber = oSystem->GenNo(receivables::creditNoteSeries(), QStringLiteral("NK"));
        nErrNo = 0;
        txtEntri[0]->setText(m_drawnNumber);
    }
}
