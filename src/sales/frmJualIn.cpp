#include "sales/frmJualIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/frmSupplier.h"
#include "masters/pattern/LookUp.h"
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
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::cellDate;
using documents::cellNumber;
using documents::cellText;

namespace {

// Cells the operator may edit at all; the rules that depend on the sale follow in the lines' declared refusal.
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

}  // namespace

double frmJualIn::strict(const QString& text, double fallback)
{
    double v = 0;
    return sales::strictNumber(text, &v) ? v : fallback;
}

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
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly},
                       {&cmdRecal, "cmdRecal", "R", 0, Unlaid | Hidden}});

    addLinePages(true);
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {{ColumnChoice::Units, cUnit}, {ColumnChoice::Warehouses, cGudang}}, false, {cProduk, cNama, cUnit, cHarga}});
    declareGrid(vsCharges, {3, true, {{ColumnChoice::Units, gUnit},
                                      {ColumnChoice::Query, gAcc, "select GLNOACC as Acc_Code, GLNAMAACC as Acc_Nama from v_GLACC "
                                       "where substr(GLTIPEACC, 1, 1)='R' and GLJNSACC=1 order by GLNOACC", "Acc_Code|Acc_Nama"}}});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Penjualan"), QStringLiteral("INV_JUAL"), txtEntri[0], txtSendTo});
    using D = sales::JualDraft;
    using F = decltype(m_fields);
    m_fields.bind(txtEntri[0], &clsJual::NoFaktur, &D::number, F::Empty, F::Trimmed)
        .bind(txtEntri[8], &clsJual::ORDERNO, &D::orderNo, F::Empty, F::Trimmed)
        .bind(txtEntri[1], &clsJual::CUST_ID, &D::custId, F::Empty, F::Trimmed)
        .bind(txtSendTo, &clsJual::SENDTO1, &D::sendTo)
        .bind(cboUang, &clsJual::CurrencyId, &D::currencyId, F::Home)
        .bind(txtEntri[11], &clsJual::Uraian, &D::keterangan)
        .bind(txtEntri[12], &clsJual::SalesId2, &D::salesId2)
        .bind(txtEntri[9], &clsJual::FAKTUR_KET, &D::fakturKet)
        .bind(txtEntri[10], &clsJual::VIA, &D::via)
        // The stored rate and due date, not ones the date rule would give.
        .bind(tdbTerm, &clsJual::Terms, &D::terms)
        .bind(tdbKurs, &clsJual::Kurs, &D::rate, F::One)
        .bind(dtpDate, &clsJual::Tanggal, &D::date)
        .bind(dtpDueDate, &clsJual::DueDate, &D::dueDate)
        .bind(tdbDisc, &clsJual::DISC, &D::pctDisc)
        .bind(tdbPPN, &clsJual::PPN, &D::pctPPN, F::Vat)
        .bind(tdbJlhDisc, &clsJual::JlhDisc, &D::jlhDisc)
        .bind(cboDisc, &clsJual::DiscId, &D::discId, F::Kept)
        .bind(chkCetakGudang, &clsJual::IsTitipDO, &D::isDO, F::Ticked)
        .bind(tdbJumlah, nullptr, &D::jlhFaktur, F::Kept);

    connectSave(cmdSave, [this] { SaveData(); });
    declareNumberCompletion(txtEntri[0], QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), cmdGen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdRecal, &QPushButton::clicked, this, &frmJualIn::RecalcLines);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        if (bGenViewStockSales && hasKey(VsGrid, 1, cProduk)) {
            oSystem->SayAlert(QStringLiteral("Telah terdapat detail transaksi, tidak bisa dirubah lagi...!!!"));
            return;
        }
        openPartnerPicker([this](bool picked) { customerPicked(picked); });
    });
    m_orderBoxes = {cmdOrder, txtEntri[1], txtEntri[8], VsGrid, true, QStringLiteral("Mohon diisikan dulu informasi customernya...!!!")};
    declareOrderPicker(m_orderPicker, m_order, &clsOrderJual::CUST_ID, [this] { return FillFromOrder(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        txtEntri[8]->clear();
        cboUang->setEnabled(true);
    });
    connect(txtEntri[8], &QLineEdit::textChanged, this, &frmJualIn::orderTextChanged);
    connect(cboSales, &QComboBox::activated, this, &frmJualIn::salesmanChosen);
    declareDateRules({.date = dtpDate, .terms = tdbTerm, .due = dtpDueDate, .currency = cboUang, .rate = tdbKurs, .loading = &m_loading});
    // Left: the customer's code looks the customer up, the terms move the due date, the VAT percent the VAT.
    whenLeft(txtEntri[1], [this] {
        if (isVisible() && txtEntri[1]->isEnabled())
            FillCustomer(true);
    });
    whenLeft(tdbTerm, [this] { dueFollows(); });
    whenLeft(tdbPPN, [this] { vatLeft(); });

    // After the cell rules, in order: the price needs right 4 of INV_SJ_REPRINT; the percents and the line's
    // discount are refused on a sale with an order and without right 0 of INV_DISC; price and net are the
    // order's; product and quantity of a printed sale stay.
    declareLines(VsGrid, {.rules = lineRules(),
                          .refuses = [this](int, int col) {
                              return (col == cHarga && !oSystem->AllowAccess(QStringLiteral("INV_SJ_REPRINT"), 4, false))
                                     || (((col >= cDisc1 && col <= cDisc6) || col == cJlhDisc)
                                         && (hasOrder() || !oSystem->AllowAccess(QStringLiteral("INV_DISC"), 0, false)))
                                     || ((col == cHarga || col == cNetto) && hasOrder())
                                     || ((col == cProduk || col == cQty) && printedEdit());
                          },
                          .start = [this](int row) {
                              setCells(VsGrid, row, {cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc, cJumlah, cHargaHPP},
                                       QStringLiteral("0"));
                              setCells(VsGrid, row, {cAlias, cKet});
                          },
                          // A sale is saved only with its order: a line is not begun without one.
                          .startRefused = [this] { return !hasOrder() && refuse(QStringLiteral("No Order tidak boleh kosong...!!!"), txtEntri[8]); },
                          .codeTyped = [this](int row, bool found) { codeTyped(row, found); },
                          .numberTyped = [this](int row, int) {
                              CalcLine(row);
                              CheckLineCost(row);
                          },
                          .otherTyped = [this](int row, int col) {
                              if (col != cJlhDisc)
                                  return;
                              CalcLine(row);
                              if (strict(VsGrid->textMatrix(row, cJumlah)) < strict(VsGrid->textMatrix(row, cHPP)))
                                  warnBelowCost(row);
                          },
                          .pickCol = cPick,
                          .stock = [this] { return m_stock.get(); }});
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        if (col == cBatch)
            openBatchPicker(row);
    });
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) {
        setCells(VsGrid, row, {cNo, cNama, cUnit, cKet, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc});
        setCells(VsGrid, row, {cQty, cHarga, cJumlah}, QStringLiteral("0"));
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
    // Delete asks and removes a line (not of a printed sale) or a charge; F3 picks the line's batch; F5 copies a
    // line below it for one piece.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] {
                              if (!printedEdit())
                                  deleteLine(VsGrid, cProduk);
                          }, QStringLiteral("Hapus baris")},
                         {Qt::Key_F3, [this] { openBatchPicker(VsGrid->row()); }, QStringLiteral("Pilih batch")},
                         {Qt::Key_F5, [this] {
                              if (VsGrid->row() >= 1 && hasKey(VsGrid, VsGrid->row(), cProduk))
                                  copyLine(VsGrid->row(), 1, cProduk);
                          }, QStringLiteral("Salin baris")}});
    setLineKeys(vsCharges, {{Qt::Key_Delete, [this] { deleteLine(vsCharges, gAcc); }, QStringLiteral("Hapus baris")}});
}

frmJualIn::~frmJualIn() = default;

// --- load ---------------------------------------------------------------------------------------------------

void frmJualIn::onLoad()
{
    m_order = std::make_unique<clsOrderJual>();
    m_sales = std::make_unique<clsSales>();
    m_stock = std::make_unique<clsStock>();
    m_loading = true;
    m_filled = 0;
    setLineLeft(VsGrid);
    FillLists();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    showAmounts(QStringLiteral("INV_AR"));
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmJualIn::FillLists()
{
    fillSalesmen(cboSales, cboSalesId);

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
    loadHeader(existing, m_fields, &clsJual::CUST_ID);
    if (existing) {
        // The technician's name is looked up: one that cannot be read is told, never shown as a blank as if the
        // sale named none.
        QString technician;
        readTechnician(m_data->SalesId2, &technician);
        txtEntri[13]->setText(technician);
        SelectSalesman(m_data->SalesId);
    } else {
        txtEntri[13]->clear();
        cboDisc->setCurrentIndex(cboDisc->count() - 1);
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
    for (int r = 1; r < VsGrid->rows(); ++r)
        VsGrid->setTextMatrix(r, cExpDate, expiryText(cellDate(VsGrid->textMatrix(r, cExpDate))));
    setLineLeft(VsGrid);
    CalcTotal();
}

// --- header rules -------------------------------------------------------------------------------------------

bool frmJualIn::hasOrder() const { return !txtEntri[8]->text().trimmed().isEmpty(); }

bool frmJualIn::printedEdit() const { return !isNew() && m_data && m_data->IsPrint; }

void frmJualIn::SelectSalesman(const QString& id) { selectSalesman(cboSales, cboSalesId, id); }

void frmJualIn::salesmanChosen(int index)
{
    if (bGenViewStockSales && hasKey(VsGrid, 1, cProduk)) {
        oSystem->SayAlert(QStringLiteral("Telah terdapat detail transaksi, tidak bisa dirubah lagi...!!!"));
        cboSales->setCurrentIndex(cboSalesId->currentIndex());
        return;
    }
    cboSalesId->setCurrentIndex(index);
}

void frmJualIn::applyCashRule() { txtEntri[11]->setText(sales::cashRemark(int(tdbTerm->value()), txtEntri[11]->text())); }

// The found or picked customer into the boxes.
void frmJualIn::applyCustomer(bool takeSalesman)
{
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    tdbTerm->setValue(customer->Terms);
    dueFollows();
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
    showCustomer(lookUpWith([&] { return findPartner(txtEntri[1]->text()); }), takeSalesman);
}

void frmJualIn::showCustomer(LookUp customer, bool takeSalesman)
{
    if (customer == LookUp::Found) {
        applyCustomer(takeSalesman);
        return;
    }
    // A customer that could not be read is told; its terms and discount are not taken for none.
    if (customer == LookUp::NotRead)
        return;
    tdbTerm->setValue(0);
    dueFollows();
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

LookUp frmJualIn::readTechnician(const QString& id, QString* name)
{
    name->clear();
    if (id.trimmed().isEmpty())
        return LookUp::NotFound;
    const LookUp found = lookUp(*m_sales, id);
    if (found == LookUp::Found)
        *name = m_sales->Sales_Name();
    return found;
}

bool frmJualIn::FillFromOrder()
{
    const LookUp order = lookUp(*m_order, txtEntri[8]->text().trimmed());
    // An order that could not be read is told; the sale keeps its header and lines.
    if (order == LookUp::NotRead)
        return false;
    if (order == LookUp::Found) {
        // The order's technician is read before the sale changes: a name that cannot be read is told and the
        // order not taken, rather than a sale naming the technician without his name.
        QString technician;
        if (readTechnician(m_order->SalesId2, &technician) == LookUp::NotRead)
            return false;
        // Its open lines, their products' names and its charges too: a read that fails leaves the sale as it was,
        // never this order's header over the lines of the one before.
        OrderLines lines;
        QList<sales::OpenOrderCharge> charges;
        if (!ReadOrderLines(&lines) || !ReadOrderCharges(&charges))
            return false;
        // The customer read, not yet shown: one that cannot be read leaves the sale's customer as it was.
        const LookUp customer = lookUpWith([&] { return partner()->FindData(m_order->CUST_ID.trimmed()); });
        if (customer == LookUp::NotRead)
            return false;
        txtEntri[1]->setText(m_order->CUST_ID);
        if (customer == LookUp::NotFound)
            clearPartner();
        showCustomer(customer, false);
        tdbTerm->setValue(m_order->Terms);
        dueFollows();
        cboUang->setCurrentText(m_order->CurrencyId);
        txtSendTo->setPlainText(m_order->PIC + QStringLiteral("\r\n") + m_order->SENDTO1);
        tdbDisc->setValue(m_order->DISC);
        if (m_order->PPN != 0)
            tdbPPN->setValue(nVAT);
        SelectSalesman(m_order->SalesId);
        txtEntri[12]->setText(m_order->SalesId2);
        txtEntri[13]->setText(technician);
        cboUang->setEnabled(false);
        ShowOrderLines(lines);
        ShowOrderCharges(charges);
    } else {
        nErrNo = 0;
        txtEntri[1]->clear();
        FillCustomer(false);
        tdbTerm->setValue(1);
        dueFollows();
        txtSendTo->clear();
        tdbDisc->setValue(0);
        tdbPPN->setValue(0);
        cboUang->setEnabled(true);
        txtEntri[12]->clear();
        txtEntri[13]->clear();
    }
    rateFollows();
    return true;
}

bool frmJualIn::ReadOrderLines(OrderLines* read)
{
    if (!sales::openOrderLines(txtEntri[8]->text().trimmed(), &read->lines)) {
        oSystem->IsError();
        return false;
    }
    // Each product's name: one that cannot be read is told, rather than a line without its name.
    return productNamesOf(read->lines, &read->names);
}

void frmJualIn::ShowOrderLines(const OrderLines& read)
{
    const QList<sales::OpenOrderLine>& lines = read.lines;
    const QStringList& names = read.names;
    const bool net = m_order->ShowNetto == QLatin1String("1");
    fillLines(VsGrid, int(lines.size()), [&](int r, int i) {
        const sales::OpenOrderLine& l = lines[i];
        VsGrid->setTextMatrix(r, cProduk, l.stockId);
        VsGrid->setTextMatrix(r, cNama, names[i]);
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
    });
    setLineLeft(VsGrid);
    CalcTotal();
}

bool frmJualIn::ReadOrderCharges(QList<sales::OpenOrderCharge>* charges)
{
    if (sales::openOrderCharges(txtEntri[8]->text().trimmed(), charges))
        return true;
    oSystem->IsError();
    return false;
}

void frmJualIn::ShowOrderCharges(const QList<sales::OpenOrderCharge>& charges)
{
    fillCharges(vsCharges, charges, [](const sales::OpenOrderCharge& c) { return c.harga * c.qty; });
    CalcTotal();
}

void frmJualIn::vatLeft()
{
    const double base = tdbJumlah->value() - tdbJlhDisc->value();
    tdbJlhPPN->setValue(base * tdbPPN->value() / 100);
    tdbTotal->setValue(base + tdbJlhPPN->value());
}

// --- line grid ------------------------------------------------------------------------------------------------

void frmJualIn::codeTyped(int row, bool found)
{
    if (!found)
        return;
    // Priced as a pick prices it: the customer's price level, never the purchase price.
    VsGrid->setTextMatrix(row, cHarga, cellText(costing::PriceOfLevel(*m_stock, partnerAs<clsCustomer>()->PriceType)));
    LookupCustomerDisc(row);
    // On a sale with an order the order line's price and discounts, as a pick gives them. An order line that
    // could not be read is told and the product is not taken: it would go at a price the order may not give.
    if (hasOrder()) {
        switch (orderLine(VsGrid->textMatrix(row, cProduk))) {
        case LookUp::Found:
            applyOrderLine(row);
            break;
        case LookUp::NotRead:
            setCells(VsGrid, row, {cProduk, cNama, cUnit});
            VsGrid->setTextMatrix(row, cHarga, QStringLiteral("0"));
            break;
        case LookUp::NotFound:
            break;
        }
    }
    CalcLine(row);
    VsGrid->ensureEntryRow();
}

LookUp frmJualIn::orderLine(const QString& stockId)
{
    return lookUpWith([&] { return m_order->FindDataDetail(txtEntri[8]->text().trimmed(), stockId); });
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
    if (!pct) {
        // Nothing is known of the customer's discount: the line keeps its percents and the operator is told.
        oSystem->TellReadFailure();
        return;
    }
    nErrNo = 0;
    for (int k = 0; k < 6; ++k)
        VsGrid->setTextMatrix(row, kDiscCols[k], cellText((*pct)[k]));
}

void frmJualIn::CalcLine(int row)
{
    const sales::JualLine l = sales::calcJualLine(cellNumber(VsGrid->textMatrix(row, cQty)),
                                                  cellNumber(VsGrid->textMatrix(row, cHarga)), lineNumbers<6>(VsGrid, row, cDisc1));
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
    if (printedEdit())
        return;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cProduk), QStringLiteral("S"), txtEntri[1]->text(),
                    cboSalesId->currentText());
}

void frmJualIn::linePicked(int r, bool picked)
{
    if (picked) {
        // On a sale with an order only a product of the order is taken; an order line that could not be read is
        // told and the pick is not taken, the line as it was.
        const LookUp line = hasOrder() ? orderLine(m_stock->StockId()) : LookUp::Found;
        if (line == LookUp::NotRead)
            return;
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, cellText(costing::PriceOfLevel(*m_stock, partnerAs<clsCustomer>()->PriceType)));
        if (hasOrder()) {
            if (line == LookUp::Found) {
                VsGrid->setTextMatrix(r, cQty, QStringLiteral("0"));
                applyOrderLine(r);
            } else {
                setCells(VsGrid, r, {cProduk, cNama, cUnit});
            }
        }
        CalcLine(r);
        VsGrid->ensureEntryRow();
        return;
    }
    keepProductOrClear(VsGrid, r);
    CalcLine(r);
}

void frmJualIn::openBatchPicker(int row)
{
    if (row < 1 || row >= VsGrid->rows())
        return;
    pickBatch(row, VsGrid->textMatrix(row, cProduk), dtpDate->date(), [this](int r, const PickedBatch& b) { batchPicked(r, b); });
}

void frmJualIn::batchPicked(int r, const PickedBatch& batch)
{
    if (r < 1 || r >= VsGrid->rows())
        return;
    // Back from the picker: the operator goes on in this window's grid.
    activateWindow();
    VsGrid->setFocus();
    VsGrid->setTextMatrix(r, cBatch, batch.batchNo);
    VsGrid->setTextMatrix(r, cBatchFaktur, batch.batchFaktur);
    VsGrid->setTextMatrix(r, cGudang, batch.gudang);
    VsGrid->setTextMatrix(r, cExpDate, batch.batchNo.isEmpty() ? QString() : expiryText(batch.expDate));
    const double qty = cellNumber(VsGrid->textMatrix(r, cQty));
    const double held = batch.qty;
    if (qty > held) {
        // The rest of the line goes to a new line below, without a batch yet.
        copyLine(r, qty - held, cBatch);
        VsGrid->setTextMatrix(r, cQty, cellText(held));
        CalcLine(r);
    }
    VsGrid->setTextMatrix(r, cHargaHPP, cellText(batch.harga));
    CheckLineCost(r);
}

// A copy of line `row` below it, without batch, for `qty`; the cursor to it (into `col` when it was nowhere).
void frmJualIn::copyLine(int row, double qty, int col)
{
    insertLineBelow(VsGrid, row);
    for (int c : {cNo, cProduk, cNama, cUnit, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6, cJlhDisc, cAlias, cKet})
        VsGrid->setTextMatrix(row + 1, c, VsGrid->textMatrix(row, c));
    VsGrid->setTextMatrix(row + 1, cQty, cellText(qty));
    CalcLine(row + 1);
    VsGrid->select(row + 1, VsGrid->col() >= 0 ? VsGrid->col() : col);
    setLineLeft(VsGrid, row + 1, VsGrid->col());
}

#include "moc_frmJualIn.cpp"
