#include "receivables/frmARcvIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "receivables/clsAR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
    Q_UNUSED(tax);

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
    for (int i : {10, 11, 12})
        txtEntri[i]->setEnabled(false);
    f.addWide(SSTab1);

    SSTab2 = new ui::TabStrip(this, QStringLiteral("SSTab2"));
    VsGrid = addGridPage(SSTab2, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsDetail = addGridPage(SSTab2, QStringLiteral("tabOutstanding"), QStringLiteral("Outstanding"), QStringLiteral("vsDetail"));
    vsPanjarDtl = addGridPage(SSTab2, QStringLiteral("tabPanjar"), QStringLiteral("Panjar"), QStringLiteral("vsPanjarDtl"));
    f.addWide(SSTab2);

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
    declare({QStringLiteral("Nota Piutang"), QStringLiteral("INV_AR"), txtEntri[0], txtEntri[0], true});

    txtEntri[0]->installEventFilter(this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdGen, &QPushButton::clicked, this, &frmARcvIn::completeNumber);
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmARcvIn::lowerTabChanged);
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
    FillLists();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(tabDetail);
    showWithLabels(oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false), {tdbJumlah, tdbTotal, tdbPPN, tdbJlhPPN});
}

void frmARcvIn::onUnload()
{
    DocumentEntryWindow::onUnload();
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
}

void frmARcvIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted && !m_data->PrnInv && !m_data->PrnFP && !m_data->PrnKW, m_data->GLDate);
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
    }
    txtEntri[0]->setReadOnly(!isNew());
    cmdGen->setEnabled(isNew());
    loadLines();
    m_loading = false;
}

void frmARcvIn::loadLines()
{
    const QString number = isNew() ? QString() : txtEntri[0]->text();
    m_data->OpenDataDetail(number);
    oSystem->SetVsGrid(m_data, VsGrid, m_data->ListFields(), 1, true);
    m_data->OpenDataDetail2(number);
    oSystem->SetVsGrid(m_data, vsPanjarDtl, m_data->ListFieldss(), 2, true);
}

void frmARcvIn::completeNumber()
{
    txtEntri[0]->setText(oSystem->GenAuto(QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), txtEntri[0]->text()));
}

bool frmARcvIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEntri[0] && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (cmdGen->isEnabled())
            completeNumber();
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
        m_data->R_Date1 = dtpDate->date();
        m_data->OpenDataDetail(QString(), txtEntri[1]->text(), cboUang->currentText(), QString(), true);
        oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, true);
    } else if (index == tabPanjar && chkPanjar->isChecked()) {
        SSTab2->setCurrentIndex(tabDetail);
    }
}
