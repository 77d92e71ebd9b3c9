#include "sales/frmJualIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/OrderFulfilment.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStockFIFO.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "masters/reference/clsSales.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "sales/JualMath.h"
#include "sales/JualSave.h"
#include "sales/JualTakeOver.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJual.h"

#include <QCheckBox>
#include <QDebug>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::cellDate;
using documents::cellNumber;
using documents::cellText;

namespace {

// Cells the operator may edit at all; the rules that depend on the sale follow in lineBeforeEdit.
const QList<DocumentEntryWindow::CellRule>& lineRules()
{
    using C = frmJualIn;
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false}, {C::cPick, true, false},  {C::cBatch, true, false}, {C::cQty, true, true},
        {C::cHarga, true, true},   {C::cDisc1, true, true},  {C::cDisc2, true, true},  {C::cDisc3, true, true},
        {C::cDisc4, true, true},   {C::cDisc5, true, true},  {C::cDisc6, true, true},  {C::cJlhDisc, true, false},
        {C::cNetto, true, false},  {C::cAlias, true, false}, {C::cGudKet, true, false}, {C::cKet, true, false}};
    return rules;
}

constexpr int kDiscCols[6] = {frmJualIn::cDisc1, frmJualIn::cDisc2, frmJualIn::cDisc3,
                              frmJualIn::cDisc4, frmJualIn::cDisc5, frmJualIn::cDisc6};

// A cell read strictly: the whole text a number, else `fallback`.
double strict(const QString& text, double fallback = 0)
{
    double v = 0;
    return sales::strictNumber(text, &v) ? v : fallback;
}

}  // namespace

frmJualIn::frmJualIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmJualIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Faktur", 20, Upper | Keys},
                       {&cmdGen, "cmdGen", "G", 0, InRow},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&tdbTerm, "tdbTerm", "Termin", 0, Keys, "#,##0"},
                       {&txtEntri[8], "txtEntri8", "No Order", 20, Upper | ReadOnly},
                       {&cmdOrder, "cmdOrder", "---", 0, InRow},
                       {&cmdReset, "cmdReset", "R", 0, InRow},
                       {&cboSales, "cboSales", "Salesman"},
                       {&cboSalesId, "cboSalesId", "", 0, Unlaid | Hidden},
                       {&txtEntri[13], "txtEntri13", "Teknisi", 100, ReadOnly},
                       {&txtEntri[12], "txtEntri12", "", 20, Unlaid | Hidden}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    txtEntri[1]->installEventFilter(this);
    addHeaderBoxes(f, {{&txtSendTo, "txtEntri7", "Kirim Ke", 200},
                       {&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs"},
                       {&dtpDueDate, "dtpDueDate", "Jth Tempo"},
                       {&txtEntri[11], "txtEntri11", "Keterangan Surat Jalan", 200},
                       {&txtEntri[10], "txtEntri10", "VIA", 20},
                       {&txtEntri[9], "txtEntri9", "", 200, Unlaid | Hidden},
                       {&cboDisc, "cboDisc", "", 0, Unlaid | Hidden},
                       {&chkCetakGudang, "chkCetakGudang", "Jangan Cetak Gudang"},
                       {&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbDisc, "tdbDisc", "", 0, Unlaid | Hidden},
                       {&tdbJlhDisc, "tdbJlhDisc", "", 0, Unlaid | Hidden},
                       {&tdbPPN, "tdbPPN", "PPN", 0, Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "", 0, InRow | ReadOnly, nullptr, "lblJlhPPN"},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly},
                       {&cmdRecal, "cmdRecal", "R", 0, Unlaid | Hidden}});

    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    VsGrid = addGridPage(SSTab1, QStringLiteral("tabDetail"), QStringLiteral("Detail"), QStringLiteral("VsGrid"));
    vsCharges = addGridPage(SSTab1, QStringLiteral("tabCharges"), QStringLiteral("Charges"), QStringLiteral("vsCharges"));
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {{ColumnChoice::Units, cUnit}, {ColumnChoice::Warehouses, cGudang}}});
    declareGrid(vsCharges, {3, true, {{ColumnChoice::Units, gUnit},
                                      {ColumnChoice::Query, gAcc, "select GLNOACC as Acc_Code, GLNAMAACC as Acc_Nama from v_GLACC "
                                       "where substr(GLTIPEACC, 1, 1)='R' and GLJNSACC=1 order by GLNOACC", "Acc_Code|Acc_Nama"}}});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Penjualan"), QStringLiteral("INV_JUAL"), txtEntri[0], txtSendTo});

    connect(cmdSave, &QPushButton::clicked, this, &frmJualIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdGen, &QPushButton::clicked, this, [this] {
        m_previewPrefix = txtEntri[0]->text();
        m_preview = oSystem->GenAuto(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), m_previewPrefix);
        txtEntri[0]->setText(m_preview);
    });
    connect(cmdRecal, &QPushButton::clicked, this, &frmJualIn::RecalcLines);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        if (bGenViewStockSales && firstLineHasProduct()) {
            oSystem->SayAlert(QStringLiteral("Telah terdapat detail transaksi, tidak bisa dirubah lagi...!!!"));
            return;
        }
        openPartnerPicker([this](bool picked) { customerPicked(picked); });
    });
    connect(cmdOrder, &QPushButton::clicked, this, [this] {
        if (txtEntri[1]->text().trimmed().isEmpty()) {
            oSystem->SayAlert(QStringLiteral("Mohon diisikan dulu informasi customernya...!!!"));
            return;
        }
        m_order->CUST_ID = txtEntri[1]->text();
        if (!m_orderPicker) {
            m_orderPicker.reset(keepPicker(new frmOrderJual()));
            connect(m_orderPicker.get(), &frmOrderJual::MeClose, this, &frmJualIn::orderPicked);
        }
        m_orderPicker->ShowLookUp(m_order.get(), txtEntri[8]->text());
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        txtEntri[8]->clear();
        cboUang->setEnabled(true);
    });
    connect(txtEntri[8], &QLineEdit::textChanged, this, &frmJualIn::orderTextChanged);
    connect(cboSales, &QComboBox::activated, this, &frmJualIn::salesmanChosen);
    connect(cboUang, &QComboBox::currentTextChanged, this, [this] { refreshRate(); });
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmJualIn::dateChanged);

    connect(VsGrid, &ui::LineGrid::beforeEdit, this, &frmJualIn::lineBeforeEdit);
    connect(VsGrid, &ui::LineGrid::afterEdit, this, &frmJualIn::lineAfterEdit);
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        if (col == cPick)
            openProductPicker(row);
        else if (col == cBatch)
            openBatchPicker(row);
    });
    connect(VsGrid, &ui::LineGrid::rowColChange, this, [this](int row, int col) {
        // Leaving a cell of a line without product, other than its product cell, blanks the line.
        if (m_lastRow >= 1 && m_lastRow < VsGrid->rows() && m_lastCol != cProduk && !hasKey(VsGrid, m_lastRow)
            && (m_lastRow != row || m_lastCol != col))
            blankLine(m_lastRow);
        m_lastRow = row;
        m_lastCol = col;
    });
    // A sale with an order takes its charges' quantities only.
    declareCharges(vsCharges, {{{gAcc, true, false}, {gDesc, true, false}, {gQty, true, true}, {gHarga, true, true}, {gJumlah, true, false}},
                               {{gDesc, ""}, {gQty, "0"}, {gHarga, "0"}, {gJumlah, "0"}}, true,
                               [this](int col) { return hasOrder() && col != gQty; }, [this] { CalcTotal(); }});

    // Enter with no cell edited: from the name to the batch, from the amount to the batch document. In an
    // editor: on to the next cell, past the picker button from the product; from the remark to the product
    // of the last line, a new one when the last holds a product.
    setEnterMoves(VsGrid, {{cNama, cBatch - cNama}, {cJumlah, cBatchFaktur - cJumlah}},
                  {{cKet, 0, true}, {cProduk, 2}, {anyColumn, 1}});
    setEnterMoves(vsCharges, {{gDesc, 1}}, {{gJumlah, 0, true}, {anyColumn, 1}});
}

frmJualIn::~frmJualIn() = default;

// --- load ---------------------------------------------------------------------------------------------------

void frmJualIn::onLoad()
{
    m_order = std::make_unique<clsOrderJual>();
    m_sales = std::make_unique<clsSales>();
    m_stock = std::make_unique<clsStock>();
    m_fifo = std::make_unique<clsStockFIFO>();
    m_loading = true;
    m_filled = 0;
    m_lastRow = 0;
    m_lastCol = -1;
    FillLists();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    showWithLabels(oSystem->AllowAccess(QStringLiteral("INV_AR"), 5, false), {tdbJumlah, tdbPPN, tdbJlhPPN, tdbTotal});
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmJualIn::FillLists()
{
    cboSales->clear();
    cboSalesId->clear();
    auto rs = oCnn->query(QStringLiteral("select Sales_Id, SalesName from Inv_Sales where PTID=? and LOID=?"), {sPTID, sLOID});
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        cboSales->addItem(rs->text(QStringLiteral("SalesName")));
        cboSalesId->addItem(rs->text(QStringLiteral("Sales_Id")));
    }
    cboSales->addItem(QString());
    cboSalesId->addItem(QString());
    cboSales->setCurrentIndex(-1);
    cboSalesId->setCurrentIndex(-1);
    m_salesIndex = -1;

    cboDisc->clear();
    auto disc = oCnn->query(QStringLiteral("select Disc_Id from Inv_SetDisc where PTID=? and LOID=? order by Disc_Id"),
                            {sPTID, sLOID});
    for (disc->MoveFirst(); disc->isOpen() && !disc->Eof(); disc->MoveNext())
        cboDisc->addItem(disc->text(QStringLiteral("Disc_Id")));
    cboDisc->addItem(QString());

    fillCurrencies(cboUang);
}

void frmJualIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted, m_data->Tanggal);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[8]->setText(m_data->ORDERNO);
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        txtSendTo->setPlainText(m_data->SENDTO1);
        cboUang->setCurrentText(m_data->CurrencyId);
        txtEntri[11]->setText(m_data->Uraian);
        txtEntri[12]->setText(m_data->SalesId2);
        txtEntri[13]->setText(m_sales->FindData(m_data->SalesId2) ? m_sales->Sales_Name() : QString());
        SelectSalesman(m_data->SalesId);
        txtEntri[9]->setText(m_data->FAKTUR_KET);
        txtEntri[10]->setText(m_data->VIA);
        // The stored rate and due date, not ones the date rule would give.
        tdbTerm->setValue(m_data->Terms);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        dtpDueDate->setDate(m_data->DueDate);
        tdbDisc->setValue(m_data->DISC);
        tdbPPN->setValue(m_data->PPN);
        tdbJlhDisc->setValue(m_data->JlhDisc);
        cboDisc->setCurrentText(m_data->DiscId);
        chkCetakGudang->setChecked(m_data->IsTitipDO);
    } else {
        for (int i : {0, 8, 1, 2, 3, 4, 5, 6, 11, 9, 10, 12, 13})
            txtEntri[i]->clear();
        txtSendTo->clear();
        tdbPPN->setValue(nVAT);
        tdbTerm->setValue(0);
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        dtpDueDate->setDate(oSystem->today());
        tdbDisc->setValue(0);
        tdbJlhDisc->setValue(0);
        cboDisc->setCurrentIndex(cboDisc->count() - 1);
        cboUang->setCurrentText(QStringLiteral("IDR"));
        chkCetakGudang->setChecked(true);
    }
    txtEntri[0]->setReadOnly(!isNew());
    cmdGen->setEnabled(isNew());
    orderTextChanged();
    m_loading = false;
    FillGrids();
}

void frmJualIn::FillGrids()
{
    const QString no = txtEntri[0]->text().trimmed();
    m_data->OpenDataDtl(no);
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    m_data->OpenDataCharges(no);
    showGrid(m_data, vsCharges, m_data->ListFieldss());
    // Expiry dates before 1991 stand for none.
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QDate d = cellDate(VsGrid->textMatrix(r, cExpDate));
        VsGrid->setTextMatrix(r, cExpDate, d.isValid() && d.year() > 1990 ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    }
    m_lastRow = 0;
    m_lastCol = -1;
    CalcTotal();
}

// --- header rules -------------------------------------------------------------------------------------------

bool frmJualIn::firstLineHasProduct() const
{
    return VsGrid->rows() > 1 && !VsGrid->textMatrix(1, cProduk).trimmed().isEmpty();
}

bool frmJualIn::hasOrder() const { return !txtEntri[8]->text().trimmed().isEmpty(); }

bool frmJualIn::printedEdit() const { return !isNew() && m_data && m_data->IsPrint; }

void frmJualIn::SelectSalesman(const QString& id)
{
    for (int i = 0; i < cboSalesId->count(); ++i)
        if (cboSalesId->itemText(i) == id) {
            cboSalesId->setCurrentIndex(i);
            cboSales->setCurrentIndex(i);
            m_salesIndex = i;
            return;
        }
}

void frmJualIn::salesmanChosen(int index)
{
    if (bGenViewStockSales && firstLineHasProduct()) {
        oSystem->SayAlert(QStringLiteral("Telah terdapat detail transaksi, tidak bisa dirubah lagi...!!!"));
        cboSales->setCurrentIndex(cboSalesId->currentIndex());
        return;
    }
    cboSalesId->setCurrentIndex(index);
    m_salesIndex = index;
}

void frmJualIn::applyCashRule() { txtEntri[11]->setText(sales::cashRemark(int(tdbTerm->value()), txtEntri[11]->text())); }

// The found or picked customer into the boxes.
void frmJualIn::applyCustomer(bool takeSalesman)
{
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    tdbTerm->setValue(customer->Terms);
    termsLeft();
    if (customer->DiscId.trimmed().isEmpty())
        cboDisc->setCurrentIndex(cboDisc->count() - 1);
    else
        cboDisc->setCurrentText(customer->DiscId);
    if (takeSalesman)
        SelectSalesman(oSystem->CustSalesman(customer->CUST_ID));
    applyCashRule();
}

void frmJualIn::FillCustomer(bool takeSalesman)
{
    if (findPartner(txtEntri[1]->text())) {
        applyCustomer(takeSalesman);
        return;
    }
    nErrNo = 0;
    tdbTerm->setValue(0);
    termsLeft();
    cboDisc->setCurrentIndex(cboDisc->count() - 1);
}

void frmJualIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    applyCustomer(true);
    txtSendTo->setFocus();
}

void frmJualIn::orderTextChanged()
{
    const bool free = !hasOrder();
    for (QWidget* w : {static_cast<QWidget*>(txtEntri[1]), static_cast<QWidget*>(cmdVendor),
                       static_cast<QWidget*>(cboSales), static_cast<QWidget*>(cboUang)})
        w->setEnabled(free);
}

void frmJualIn::orderPicked(bool picked)
{
    if (!picked)
        return;
    activateWindow();
    txtEntri[8]->setText(m_order->NoFaktur);
    VsGrid->setFocus();
    FillFromOrder();
}

void frmJualIn::FillFromOrder()
{
    if (m_order->FindData(txtEntri[8]->text().trimmed())) {
        txtEntri[1]->setText(m_order->CUST_ID);
        FillCustomer(false);
        tdbTerm->setValue(m_order->Terms);
        termsLeft();
        cboUang->setCurrentText(m_order->CurrencyId);
        txtSendTo->setPlainText(m_order->PIC + QStringLiteral("\r\n") + m_order->SENDTO1);
        tdbDisc->setValue(m_order->DISC);
        if (m_order->PPN != 0)
            tdbPPN->setValue(nVAT);
        SelectSalesman(m_order->SalesId);
        txtEntri[12]->setText(m_order->SalesId2);
        txtEntri[13]->setText(m_sales->FindData(m_order->SalesId2) ? m_sales->Sales_Name() : QString());
        cboUang->setEnabled(false);
        LoadOrderLines();
        LoadOrderCharges();
    } else {
        nErrNo = 0;
        txtEntri[1]->clear();
        FillCustomer(false);
        tdbTerm->setValue(1);
        termsLeft();
        txtSendTo->clear();
        tdbDisc->setValue(0);
        tdbPPN->setValue(0);
        cboUang->setEnabled(true);
        txtEntri[12]->clear();
        txtEntri[13]->clear();
    }
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
}

void frmJualIn::LoadOrderLines()
{
    QList<sales::OpenOrderLine> lines;
    if (!sales::openOrderLines(txtEntri[8]->text().trimmed(), &lines)) {
        oSystem->IsError();
        return;  // the grid stays as it was
    }
    const bool net = m_order->ShowNetto == QLatin1String("1");
    VsGrid->setRows(2);
    VsGrid->clearCells();
    int r = 1;
    for (const sales::OpenOrderLine& l : lines) {
        VsGrid->setTextMatrix(r, cNo, QString::number(r));
        VsGrid->setTextMatrix(r, cProduk, l.stockId);
        VsGrid->setTextMatrix(r, cNama, m_stock->FindData(l.stockId) ? m_stock->STOCKNAME() : QString());
        VsGrid->setTextMatrix(r, cUnit, l.unit);
        VsGrid->setTextMatrix(r, cQty, cellText(l.qty));
        const sales::LinePrice p = sales::orderLinePrice(l.harga, l.pct, net);
        VsGrid->setTextMatrix(r, cHarga, cellText(p.harga));
        for (int k = 0; k < 6; ++k)
            VsGrid->setTextMatrix(r, kDiscCols[k], cellText(p.pct[k]));
        VsGrid->setTextMatrix(r, cAlias, l.alias);
        VsGrid->setTextMatrix(r, cGudKet, l.gudKet);
        VsGrid->setTextMatrix(r, cKet, l.keterangan);
        CalcLine(r);
        VsGrid->addRow();
        ++r;
    }
    m_lastRow = 0;
    m_lastCol = -1;
    CalcTotal();
}

void frmJualIn::LoadOrderCharges()
{
    QList<sales::OpenOrderCharge> charges;
    if (!sales::openOrderCharges(txtEntri[8]->text().trimmed(), &charges)) {
        oSystem->IsError();
        return;
    }
    vsCharges->setRows(2);
    vsCharges->clearCells();
    int r = 1;
    for (const sales::OpenOrderCharge& c : charges) {
        vsCharges->setTextMatrix(r, gNo, QString::number(r));
        vsCharges->setTextMatrix(r, gAcc, c.accId);
        vsCharges->setTextMatrix(r, gDesc, c.description);
        vsCharges->setTextMatrix(r, gUnit, c.unit);
        vsCharges->setTextMatrix(r, gQty, cellText(c.qty));
        vsCharges->setTextMatrix(r, gHarga, cellText(c.harga));
        vsCharges->setTextMatrix(r, gJumlah, cellText(c.harga * c.qty));
        vsCharges->addRow();
        ++r;
    }
    CalcTotal();
}

void frmJualIn::refreshRate()
{
    if (m_loading)
        return;
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
}

void frmJualIn::dateChanged()
{
    if (m_loading)
        return;
    termsLeft();
    refreshRate();
}

void frmJualIn::termsLeft()
{
    if (m_loading)
        return;
    dtpDueDate->setDate(dtpDate->date().addDays(qint64(tdbTerm->value())));
}

void frmJualIn::vatLeft()
{
    const double base = tdbJumlah->value() - tdbJlhDisc->value();
    tdbJlhPPN->setValue(base * tdbPPN->value() / 100);
    tdbTotal->setValue(base + tdbJlhPPN->value());
}

// --- line grid ------------------------------------------------------------------------------------------------

void frmJualIn::startLine(int row)
{
    VsGrid->setTextMatrix(row, cNo, QString::number(row));
    for (int c : {cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc, cJumlah, cHargaHPP})
        VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cAlias, QString());
    VsGrid->setTextMatrix(row, cKet, QString());
}

void frmJualIn::blankLine(int row)
{
    for (int c : {cNo, cNama, cUnit, cKet, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc})
        VsGrid->setTextMatrix(row, c, QString());
    for (int c : {cQty, cHarga, cJumlah})
        VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
}

void frmJualIn::lineBeforeEdit(int row, int col, bool* cancel)
{
    // The rules in order; the first that refuses wins.
    bool refuse = !allowEdit(VsGrid, lineRules(), row, col);
    if (!refuse && col == cHarga && !oSystem->AllowAccess(QStringLiteral("INV_SJ_REPRINT"), 4, false))
        refuse = true;
    if (!refuse && ((col >= cDisc1 && col <= cDisc6) || col == cJlhDisc)
        && (hasOrder() || !oSystem->AllowAccess(QStringLiteral("INV_DISC"), 0, false)))
        refuse = true;
    if (!refuse && (col == cHarga || col == cNetto) && hasOrder())
        refuse = true;
    if (!refuse && (col == cProduk || col == cQty) && printedEdit())
        refuse = true;
    if (refuse) {
        *cancel = true;
        return;
    }
    if (col == cProduk && !hasKey(VsGrid, row))
        startLine(row);
}

void frmJualIn::lineAfterEdit(int row, int col)
{
    if (col == cProduk) {
        const QString code = VsGrid->textMatrix(row, cProduk).trimmed().toUpper();
        VsGrid->setTextMatrix(row, cProduk, code);
        m_pickRow = row;
        if (m_stock->FindData(code)) {
            VsGrid->setTextMatrix(row, cNama, m_stock->STOCKNAME());
            VsGrid->setTextMatrix(row, cUnit, m_stock->UNIT());
            VsGrid->setTextMatrix(row, cHarga, cellText(m_stock->HBeli()));
            LookupCustomerDisc(row);
            // On a sale with an order the order line's price and discounts, as a pick gives them.
            if (hasOrder() && m_order->FindDataDetail(txtEntri[8]->text().trimmed(), code))
                applyOrderLine(row);
            VsGrid->ensureEntryRow();
        } else {
            nErrNo = 0;
            VsGrid->setTextMatrix(row, cNama, QString());
            openProductPicker(row);
        }
        return;
    }
    const CellRule* rule = ruleOf(lineRules(), col);
    if (rule && rule->number) {
        normaliseNumber(VsGrid, row, col);
        CalcLine(row);
        CheckLineCost(row);
    } else if (col == cJlhDisc) {
        CalcLine(row);
        if (strict(VsGrid->textMatrix(row, cJumlah)) < strict(VsGrid->textMatrix(row, cHPP)))
            warnBelowCost(row);
    }
}

void frmJualIn::applyOrderLine(int row)
{
    const std::array<double, 6> pct{m_order->D_Disc, m_order->D_Disc2, m_order->D_Disc3,
                                    m_order->D_Disc4, m_order->D_Disc5, m_order->D_Disc6};
    const sales::LinePrice p = sales::orderLinePrice(m_order->D_Harga, pct, m_order->ShowNetto == QLatin1String("1"));
    VsGrid->setTextMatrix(row, cHarga, cellText(p.harga));
    for (int k = 0; k < 6; ++k)
        VsGrid->setTextMatrix(row, kDiscCols[k], cellText(p.pct[k]));
    VsGrid->setTextMatrix(row, cAlias, m_order->D_Alias);
}

void frmJualIn::LookupCustomerDisc(int row)
{
    const auto pct = sales::customerPercents(txtEntri[1]->text().trimmed(), VsGrid->textMatrix(row, cProduk).trimmed());
    nErrNo = 0;
    for (int k = 0; k < 6; ++k)
        VsGrid->setTextMatrix(row, kDiscCols[k], cellText(pct[k]));
}

void frmJualIn::CalcLine(int row)
{
    sales::Percents pct;
    for (int k = 0; k < 6; ++k)
        pct[k] = cellNumber(VsGrid->textMatrix(row, kDiscCols[k]));
    const sales::JualLine l = sales::calcJualLine(cellNumber(VsGrid->textMatrix(row, cQty)),
                                                  cellNumber(VsGrid->textMatrix(row, cHarga)), pct);
    VsGrid->setTextMatrix(row, cJlhDisc, cellText(l.jlhDisc));
    VsGrid->setTextMatrix(row, cJumlah, cellText(l.amount));
    if (l.hasNetto)
        VsGrid->setTextMatrix(row, cNetto, cellText(l.netto));
    CalcTotal();
}

void frmJualIn::CalcTotal()
{
    QList<double> lines, charges;
    m_filled = 0;
    for (int r : keyedRows(VsGrid, cProduk)) {
        lines << strict(VsGrid->textMatrix(r, cJumlah));
        ++m_filled;
    }
    for (int r : keyedRows(vsCharges, gAcc))
        charges << strict(vsCharges->textMatrix(r, gJumlah));
    const sales::JualTotals t = sales::calcJualTotal(lines, charges, tdbJlhDisc->value(), tdbPPN->value(), tdbDisc->value());
    tdbJumlah->setValue(t.sum);
    tdbDisc->setValue(t.discountPercent);
    tdbJlhPPN->setValue(t.vat);
    tdbTotal->setValue(t.total);
}

void frmJualIn::RecalcLines()
{
    for (int r : keyedRows(VsGrid, cProduk)) {
        LookupCustomerDisc(r);
        CalcLine(r);
    }
}

void frmJualIn::warnBelowCost(int row)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    VsGrid->textMatrix(row, cNama) + QStringLiteral(" Harga Jual Lebih kecil dari HPP...!!!"), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("msgBelowCost"));
    box.exec();
}

void frmJualIn::CheckLineCost(int row)
{
    double unit = 0;
    if (!sales::strictNumber(VsGrid->textMatrix(row, cHargaHPP), &unit))
        return;  // no batch picked yet: no cost
    const QString q = VsGrid->textMatrix(row, cQty);
    const double cost = (q.trimmed().isEmpty() ? 0 : strict(q)) * unit;
    VsGrid->setTextMatrix(row, cHPP, cellText(cost));
    if (strict(VsGrid->textMatrix(row, cJumlah)) * tdbKurs->value() < cost)
        warnBelowCost(row);
}

void frmJualIn::openProductPicker(int row)
{
    m_pickRow = row;
    if (printedEdit())
        return;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cProduk), QStringLiteral("S"), txtEntri[1]->text(),
                    cboSalesId->currentText());
}

void frmJualIn::productPicked(bool picked)
{
    const int r = m_pickRow;
    if (r < 1 || r >= VsGrid->rows())
        return;
    if (picked) {
        VsGrid->setTextMatrix(r, cProduk, m_stock->StockId());
        VsGrid->setTextMatrix(r, cNama, m_stock->STOCKNAME());
        VsGrid->setTextMatrix(r, cUnit, m_stock->UNIT());
        VsGrid->setTextMatrix(r, cHarga, cellText(costing::PriceOfLevel(*m_stock, partnerAs<clsCustomer>()->PriceType)));
        if (hasOrder()) {
            if (m_order->FindDataDetail(txtEntri[8]->text().trimmed(), m_stock->StockId())) {
                VsGrid->setTextMatrix(r, cQty, QStringLiteral("0"));
                applyOrderLine(r);
            } else {
                nErrNo = 0;
                for (int c : {cProduk, cNama, cUnit})
                    VsGrid->setTextMatrix(r, c, QString());
            }
        }
        CalcLine(r);
        VsGrid->ensureEntryRow();
        return;
    }
    const int current = VsGrid->row() >= 1 ? VsGrid->row() : r;
    clsStock probe;
    if (probe.FindData(VsGrid->textMatrix(current, cProduk).trimmed())) {
        CalcLine(r);
        return;
    }
    nErrNo = 0;
    for (int c : {cProduk, cNama, cUnit})
        VsGrid->setTextMatrix(r, c, QString());
    VsGrid->setTextMatrix(r, cHarga, QStringLiteral("0"));
    CalcLine(r);
}

void frmJualIn::openBatchPicker(int row)
{
    if (row < 1 || row >= VsGrid->rows())
        return;
    m_pickRow = row;
    m_fifo->setStockId(VsGrid->textMatrix(row, cProduk).trimmed());
    m_fifo->setFifoDate(dtpDate->date());
    if (!m_fifoPicker) {
        m_fifoPicker.reset(keepPicker(new frmStockFIFO()));
        connect(m_fifoPicker.get(), &frmStockFIFO::MeClose, this, &frmJualIn::batchPicked);
    }
    m_fifoPicker->ShowLookUp(m_fifo.get());
}

void frmJualIn::batchPicked(bool picked)
{
    const int r = m_pickRow;
    if (!picked || r < 1 || r >= VsGrid->rows())
        return;
    // Back from the picker: the operator goes on in this window's grid.
    activateWindow();
    VsGrid->setFocus();
    VsGrid->setTextMatrix(r, cBatch, m_fifo->BATCHNO());
    VsGrid->setTextMatrix(r, cBatchFaktur, m_fifo->BATCHFAKTUR());
    VsGrid->setTextMatrix(r, cGudang, m_fifo->GUDANG());
    const QDate exp = m_fifo->EXPDATE();
    VsGrid->setTextMatrix(r, cExpDate, !m_fifo->BATCHNO().isEmpty() && exp.isValid() && exp.year() > 1990
                                           ? exp.toString(QStringLiteral("yyyy-MM-dd"))
                                           : QString());
    const double qty = cellNumber(VsGrid->textMatrix(r, cQty));
    const double held = m_fifo->QTY();
    if (qty > held) {
        // The rest of the line goes to a new line below, without a batch yet.
        insertLineBelow(r);
        for (int c : {cNo, cProduk, cNama, cUnit, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc, cAlias, cKet})
            VsGrid->setTextMatrix(r + 1, c, VsGrid->textMatrix(r, c));
        VsGrid->setTextMatrix(r + 1, cQty, cellText(qty - held));
        CalcLine(r + 1);
        VsGrid->select(r + 1, VsGrid->col() >= 0 ? VsGrid->col() : cBatch);
        m_lastRow = r + 1;
        VsGrid->setTextMatrix(r, cQty, cellText(held));
        CalcLine(r);
    }
    VsGrid->setTextMatrix(r, cHargaHPP, cellText(m_fifo->HARGA()));
    CheckLineCost(r);
}

void frmJualIn::insertLineBelow(int row)
{
    VsGrid->addRow();
    for (int r = VsGrid->rows() - 1; r > row + 1; --r)
        for (int c = 0; c < VsGrid->cols(); ++c)
            VsGrid->setTextMatrix(r, c, VsGrid->textMatrix(r - 1, c));
    for (int c = 0; c < VsGrid->cols(); ++c)
        VsGrid->setTextMatrix(row + 1, c, QString());
}

void frmJualIn::copyLine(int row)
{
    insertLineBelow(row);
    for (int c : {cNo, cProduk, cNama, cUnit, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc, cAlias, cKet})
        VsGrid->setTextMatrix(row + 1, c, VsGrid->textMatrix(row, c));
    VsGrid->setTextMatrix(row + 1, cQty, QStringLiteral("1"));
    CalcLine(row + 1);
    VsGrid->select(row + 1, VsGrid->col() >= 0 ? VsGrid->col() : cProduk);
    m_lastRow = row + 1;
}

bool frmJualIn::lineKey(int key)
{
    const int row = VsGrid->row();
    switch (key) {
    case Qt::Key_Delete:
        if (row >= 1 && hasKey(VsGrid, row, cProduk) && !printedEdit())
            deleteLine(VsGrid, cProduk);
        return true;
    case Qt::Key_F3:
        openBatchPicker(row);
        return true;
    case Qt::Key_F5:
        if (row >= 1 && hasKey(VsGrid, row, cProduk))
            copyLine(row);
        return true;
    default:
        return false;
    }
}

// --- charges --------------------------------------------------------------------------------------------------

bool frmJualIn::chargeKey(int key)
{
    if (key != Qt::Key_Delete)
        return false;
    if (vsCharges->row() >= 1 && hasKey(vsCharges, vsCharges->row(), gAcc))
        deleteLine(vsCharges, gAcc);
    return true;
}

// --- keys and boxes -------------------------------------------------------------------------------------------

bool frmJualIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtEntri[1] && isVisible() && txtEntri[1]->isEnabled())
            FillCustomer(true);
        else if (watched == tdbTerm)
            termsLeft();
        else if (watched == tdbPPN)
            vatLeft();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtEntri[0] && key == Qt::Key_F5 && isNew()) {
            cmdGen->click();
            return true;
        }
        if (watched == VsGrid && !VsGrid->isEditing() && lineKey(key))
            return true;
        if (watched == vsCharges && !vsCharges->isEditing() && chargeKey(key))
            return true;
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- validation and save --------------------------------------------------------------------------------------

bool frmJualIn::ValidData()
{
    if (!periodOpen(dtpDate))
        return true;
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), nullptr);
    const QString orderNo = txtEntri[8]->text().trimmed();
    if (orderNo.isEmpty())
        return refuse(QStringLiteral("No Order tidak boleh kosong...!!!"), nullptr);
    if (!isNew() && m_data->IsCancel)
        return refuse(QStringLiteral("No Faktur Telah Dicancel, faktur tidak dapat dirubah lagi...!!!"), nullptr);
    clsCustomer probe;
    if (!probe.FindData(txtEntri[1]->text().trimmed())) {
        nErrNo = 0;
        return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (cboUang->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), nullptr);
    if (cboUang->currentText() != QLatin1String("IDR") && tdbKurs->value() == 1)
        return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), tdbKurs);

    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString product = VsGrid->textMatrix(r, cProduk).trimmed();
        if (product.isEmpty()) {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty()) {
            VsGrid->select(r, cGudang);
            return refuse(QStringLiteral("Gudang tidak boleh kosong...!!!"), VsGrid);
        }
        const double qty = cellNumber(VsGrid->textMatrix(r, cQty));
        if (qty <= 0) {
            VsGrid->select(r, cQty);
            return refuse(QStringLiteral("Qty harus lebih besar dari NOL ...!!!"), VsGrid);
        }
        if (!m_order->FindDataDetail(orderNo, product)) {
            nErrNo = 0;
            return refuse(QStringLiteral("StockId ini ") + product + QStringLiteral(" ini tidak Terdapat dalam SO ") + orderNo
                              + QStringLiteral("...!!!"),
                          VsGrid);
        }
        const QString exp = VsGrid->textMatrix(r, cExpDate).trimmed();
        if (!exp.isEmpty() && !cellDate(exp).isValid())
            VsGrid->setTextMatrix(r, cExpDate, QString());
        if (!costing::FixFIFOOut(product, VsGrid->textMatrix(r, cBatchFaktur), VsGrid->textMatrix(r, cBatch),
                                 VsGrid->textMatrix(r, cGudang), qty))
            return refuse(QStringLiteral("Batch untuk stock ") + product + QStringLiteral(" tidak cukup...!!!"), nullptr);
        ++counted;
        const double cost = strict(VsGrid->textMatrix(r, cHPP));
        if (strict(VsGrid->textMatrix(r, cJumlah)) * tdbKurs->value() < cost
            && !oSystem->AskDialog(VsGrid->textMatrix(r, cNama)
                                   + QStringLiteral(" Harga Jual Lebih kecil dari HPP, Lanjutkan Penyimpanan ?")))
            return true;
    }
    for (int r : keyedRows(vsCharges, gAcc)) {
        if (cellNumber(vsCharges->textMatrix(r, gQty)) <= 0)
            return refuse(QStringLiteral("Qty Charges harus lebih besar dari nol...!!!"), nullptr);
        ++counted;
    }
    if (counted == 0)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), VsGrid);
    CalcTotal();
    return !oSystem->AskDialog(cboSales->currentText().isEmpty()
                                   ? QStringLiteral("Kode Salesman tidak diisi, lanjutkan pemyimpanan?")
                                   : QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmJualIn::SaveData()
{
    if (ValidData())
        return;
    sales::JualDraft d;
    d.number = txtEntri[0]->text().trimmed();
    d.orderNo = txtEntri[8]->text().trimmed();
    d.date = dtpDate->date();
    d.dueDate = dtpDueDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.currencyId = cboUang->currentText();
    d.rate = tdbKurs->value();
    d.sendTo = txtSendTo->toPlainText();
    d.salesId = cboSales->currentText().isEmpty() || cboSales->currentIndex() < 0
                    ? QString()
                    : cboSalesId->itemText(cboSales->currentIndex());
    d.salesId2 = txtEntri[12]->text();
    d.terms = int(tdbTerm->value());
    d.jlhFaktur = tdbJumlah->value();
    d.pctPPN = tdbPPN->value();
    d.ppn = clsSystem::XRound(tdbJlhPPN->value(), 2);
    d.pctDisc = tdbDisc->value();
    d.jlhDisc = tdbJlhDisc->value();
    d.keterangan = txtEntri[11]->text();
    d.fakturKet = txtEntri[9]->text();
    d.discId = cboDisc->currentText();
    d.via = txtEntri[10]->text();
    d.isDO = chkCetakGudang->isChecked();
    for (int r : keyedRows(VsGrid, cProduk)) {
        sales::JualDraft::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.warehouseId = VsGrid->textMatrix(r, cGudang);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        l.amount = cellNumber(VsGrid->textMatrix(r, cJumlah));
        for (int k = 0; k < 6; ++k)
            l.pct[k] = cellNumber(VsGrid->textMatrix(r, kDiscCols[k]));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cJlhDisc));
        l.hpp = cellNumber(VsGrid->textMatrix(r, cHPP));
        l.batchNo = VsGrid->textMatrix(r, cBatch);
        l.batchFaktur = VsGrid->textMatrix(r, cBatchFaktur);
        l.expDate = cellDate(VsGrid->textMatrix(r, cExpDate));
        l.stockAlias = VsGrid->textMatrix(r, cAlias);
        l.gudKet = VsGrid->textMatrix(r, cGudKet);
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    for (int r : keyedRows(vsCharges, gAcc)) {
        sales::JualDraft::Charge c;
        c.accId = vsCharges->textMatrix(r, gAcc).trimmed();
        c.description = vsCharges->textMatrix(r, gDesc);
        c.unit = vsCharges->textMatrix(r, gUnit);
        c.qty = cellNumber(vsCharges->textMatrix(r, gQty));
        c.harga = cellNumber(vsCharges->textMatrix(r, gHarga));
        c.amount = cellNumber(vsCharges->textMatrix(r, gJumlah));
        d.charges << c;
    }
    const QString previousOrder = isNew() ? QString() : m_data->ORDERNO;
    sales::JualSaveResult r = sales::JualSaveResult::Failed;
    if (isNew() && !m_preview.isEmpty() && d.number == m_preview) {
        QString number = m_preview;
        oSystem->SaveWithPreviewNumber(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), m_previewPrefix, number,
                                       [&](const QString& no) {
                                           d.number = no;
                                           r = sales::saveJual(d, true);
                                           return r == sales::JualSaveResult::Saved;
                                       });
        if (r == sales::JualSaveResult::Saved && number != m_preview) {
            txtEntri[0]->setText(number);
            oSystem->SayAlert(QStringLiteral("Nomor ") + m_preview + QStringLiteral(" telah dipakai di komputer lain, Surat Jalan disimpan dengan nomor ")
                              + number + QStringLiteral("...!!!"));
        }
    } else {
        r = sales::saveJual(d, isNew(), previousOrder);
    }
    if (r == sales::JualSaveResult::Stale) {
        oSystem->SayAlert(QStringLiteral("Faktur ini telah diposting atau dicancel, perubahan tidak disimpan...!!!"));
        return;
    }
    if (r == sales::JualSaveResult::Failed) {
        if (nErrNo == 6248 || db::Connection::isClash(oCnn->errors())) {
            // Another workstation took the number or held the sale: the system's own words, the database's
            // text to the log.
            qWarning().noquote() << "save of delivery" << d.number << "clashed:" << (sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
            oSystem->SayAlert(nErrNo == 6248 ? QStringLiteral("Nomor Surat Jalan ") + d.number
                                                   + QStringLiteral(" telah dipakai di komputer lain, tidak ada yang disimpan...!!!")
                                             : costing::DatabaseError::clashText(QStringLiteral("Surat Jalan ") + d.number));
            nErrNo = 0;
            sErrMsg.clear();
            return;
        }
        oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    setSaved();
    m_preview.clear();
    if (isNew()) {
        loadDocument(false);
        txtSendTo->setFocus();
    } else {
        accept();
    }
}
