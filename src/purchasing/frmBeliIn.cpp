#include "purchasing/frmBeliIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/frmSupplier.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeli.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::cellDate;
using documents::cellDateText;
using documents::cellNumber;
using documents::cellText;

namespace {

// Which line cells the operator types into, and which are numbers that recompute the line. Price and first
// discount are further refused while an order is taken (lineBeforeEdit).
const QList<DocumentEntryWindow::CellRule>& lineRules()
{
    using C = frmBeliIn;
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false}, {C::cPick, true, false},  {C::cUnit, true, false},  {C::cGudang, true, false},
        {C::cQty, true, true},     {C::cHarga, true, true},  {C::cDisc1, true, true},  {C::cBatch, true, false},
        {C::cExp, true, false},    {C::cKet, true, false}};
    return rules;
}

}  // namespace

frmBeliIn::frmBeliIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmBeliIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Faktur", 20, Upper | Keys},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&tdbTerm, "tdbTerm", "Termin", 0, NoNegative, "#,##0"}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Supplier, txtEntri, true);
    // The header discount (tdbDisc, tdbJlhDisc) travels with the receipt or the order; the operator does not
    // edit it.
    addHeaderBoxes(f, {{&txtEntri[8], "txtEntri8", "No Order", 20, Upper | Disabled},
                       {&cmdOrder, "cmdOrder", "---", 0, InRow},
                       {&cmdReset, "cmdReset", "R", 0, InRow},
                       {&txtSendTo, "txtEntri7", "Kirim Ke", 200},
                       {&dtpDueDate, "dtpDueDate", "Jth Tempo"},
                       {&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs", 0, NoNegative, "#,###,##0.####"},
                       {&txtEntri[11], "txtEntri11", "Keterangan", 200},
                       {&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbDisc, "tdbDisc", "", 0, Unlaid | Hidden},
                       {&tdbJlhDisc, "tdbJlhDisc", "", 0, Unlaid | Hidden},
                       {&tdbPPN, "tdbPPN", "PPN", 0, NoNegative | Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});

    addLinePages(true);
    f.addWide(SSTab1);
    // The unit column keeps the product's unit as it comes: no list.
    declareGrid(VsGrid, {1, true, {{ColumnChoice::Warehouses, cGudang, nullptr, nullptr, false}}, false, {cProduk, cNama, cUnit, cHarga}});
    declareGrid(vsCharges, {3, true});
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Penerimaan"), QStringLiteral("INV_BELI"), txtEntri[1], txtSendTo});
    using D = clsBeli::Draft;
    using F = decltype(m_fields);
    m_fields.bind(txtEntri[0], &clsBeli::NoFaktur, &D::number, F::Kept, F::Trimmed)
        .bind(txtEntri[8], &clsBeli::ORDERNO, &D::orderNo, F::Empty, F::Trimmed)
        .bind(txtEntri[1], &clsBeli::VENDOR_ID, &D::vendorId, F::Empty, F::Trimmed)
        .bind(txtSendTo, &clsBeli::SENDTO1, &D::sendTo)
        .bind(cboUang, &clsBeli::CurrencyId, &D::currencyId, F::Home)
        .bind(txtEntri[11], &clsBeli::Uraian, &D::keterangan)
        .bind(tdbTerm, &clsBeli::Terms, &D::terms)
        .bind(tdbKurs, &clsBeli::Kurs, &D::rate, F::One)
        .bind(dtpDate, &clsBeli::Tanggal, &D::date)
        .bind(dtpDueDate, &clsBeli::DueDate, &D::dueDate)  // after the date and terms: the stored due date stands
        .bind(tdbDisc, &clsBeli::DISC, &D::pctDisc)
        .bind(tdbPPN, &clsBeli::PPN, &D::pctPPN)
        .bind(tdbJlhDisc, &clsBeli::JlhDisc, &D::jlhDisc)
        .bind(tdbJumlah, nullptr, &D::jumlah, F::Kept)
        .bind(tdbJlhPPN, nullptr, &D::ppn, F::Kept);

    connectSave(cmdSave, [this] { SaveData(); });
    declareNumberCompletion(txtEntri[0], QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool picked) { supplierPicked(picked); }); });
    m_orderBoxes = {cmdOrder, txtEntri[1], txtEntri[8], VsGrid, false, QStringLiteral("Mohon diisikan dulu informasi suppliernya...!!!")};
    declareOrderPicker(m_orderPicker, m_order, &clsOrderBeli::VENDOR_ID, [this] { return FillFromOrder(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { txtEntri[8]->clear(); });
    connect(txtEntri[8], &QLineEdit::textChanged, this, &frmBeliIn::orderChanged);
    declareDateRules({.date = dtpDate, .terms = tdbTerm, .due = dtpDueDate, .termsMoveDue = true, .loading = &m_loading});
    // Left: the supplier's code looks the supplier up, the VAT percent moves the VAT and the total.
    whenLeft(txtEntri[1], [this] {
        if (isVisible() && !m_loading)
            FillSupplier();
    });
    whenLeft(tdbPPN, [this] {
        const auto t = documents::documentTotalsWithAmount(tdbJumlah->value(), tdbJlhDisc->value(), tdbPPN->value());
        tdbJlhPPN->setValue(t.vat);
        tdbTotal->setValue(t.total);
    });

    // Price and first discount are the order's while one is taken; a new line starts at nought; a code found
    // takes the order line's net price and expiry.
    declareLines(VsGrid, {.rules = lineRules(),
                          .refuses = [this](int, int col) { return (col == cHarga || col == cDisc1) && hasOrder(); },
                          .start = [this](int row) {
                              for (int c = cQty; c <= cJumlah; ++c)
                                  VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
                              VsGrid->setTextMatrix(row, cKet, QString());
                          },
                          .codeTyped = [this](int row, bool found) {
                              if (found) {
                                  FillLineFromOrder(row);
                                  CalcLine(row);
                              }
                          },
                          .numberTyped = [this](int row, int) { CalcLine(row); },
                          .use = "B",
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a cell of a line that has no product (other than its product cell) empties the line.
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) {
        setCells(VsGrid, row, {cNo, cNama, cUnit, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cNet, cJumlah, cKet});
    });
    // Charges without an order: every cell; with an order only the quantity. A chosen account leaves the
    // description as typed.
    declareCharges(vsCharges, {{{gNo, true, false}, {gAcc, true, false}, {gDesc, true, false}, {gUnit, true, false},
                                {gQty, true, true}, {gHarga, true, true}, {gJumlah, true, false}},
                               {{gDesc, ""}, {gQty, "0"}, {gHarga, "0"}, {gJumlah, "0"}}, false,
                               [this](int col) { return hasOrder() && col != gQty; }, [this] { CalcTotal(); }});

    // Enter with no cell edited: over the name and the computed amounts. In an editor: from the code over the
    // picker button to the name, from the unit over the warehouse to the quantity, from the remarks to the
    // code of the last line (a new one when the last is filled).
    setEnterMoves(VsGrid, {{cNama, 1}, {cDisc, 1}, {cNet, 1}, {cJumlah, 1}},
                  {{cKet, 0, true}, {cProduk, 2}, {cUnit, 2}, {anyColumn, 1}});
    // Delete asks and removes a line or a charge; F5 copies the current line to a new last one.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid); }, QStringLiteral("Hapus baris")}, {Qt::Key_F5, [this] { copyLine(); }, QStringLiteral("Salin baris")}});
    setLineKeys(vsCharges, {{Qt::Key_Delete, [this] { deleteLine(vsCharges); }, QStringLiteral("Hapus baris")}});
}

frmBeliIn::~frmBeliIn() = default;

bool frmBeliIn::hasOrder() const { return !txtEntri[8]->text().trimmed().isEmpty(); }

void frmBeliIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    m_order = std::make_unique<clsOrderBeli>();
    m_loading = true;
    // Amounts only for the operator who may post payables.
    showAmounts(QStringLiteral("INV_AP"));
    fillCurrencies(cboUang);
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmBeliIn::loadDocument(bool existing)
{
    m_loading = true;
    loadHeader(existing, m_fields, &clsBeli::VENDOR_ID);
    if (!existing)
        offerNumber(txtEntri[0], QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("PB"));
    txtEntri[0]->setReadOnly(existing);
    m_loading = false;
    orderChanged();
    LoadGrids();
    if (m_data->Form_LookUp) {
        cmdReset->setEnabled(false);
        cmdOrder->setEnabled(false);
        if (!existing) {
            txtEntri[8]->setText(m_data->ORDERNO);
            FillFromOrder();
        }
    }
}

void frmBeliIn::LoadGrids()
{
    m_data->OpenDataDtl(txtEntri[0]->text());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    // Numbers stand in the cells as plain text; the row number and the amount as this window writes them.
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!hasKey(VsGrid, r))
            continue;
        VsGrid->setTextMatrix(r, cNo, QString::number(r));
        for (int c : {cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cNet, cJumlah})
            VsGrid->setTextMatrix(r, c, cellText(cellNumber(VsGrid->textMatrix(r, c))));
        VsGrid->setTextMatrix(r, cJumlah, cellText(clsSystem::XRound(cellNumber(VsGrid->textMatrix(r, cQty))
                                                                     * cellNumber(VsGrid->textMatrix(r, cHarga)), 2)
                                                   - cellNumber(VsGrid->textMatrix(r, cDisc))));
        VsGrid->setTextMatrix(r, cExp, cellDateText(cellDate(VsGrid->textMatrix(r, cExp))));
    }
    m_data->OpenDataCharges(txtEntri[0]->text());
    showGrid(m_data, vsCharges, m_data->ListFieldss());
    CalcTotal();
}

// --- header -------------------------------------------------------------------------------------------------------

void frmBeliIn::orderChanged()
{
    const bool bound = hasOrder();
    txtEntri[1]->setReadOnly(bound);
    cmdVendor->setEnabled(!bound);
    cboUang->setEnabled(!bound);
}

void frmBeliIn::FillSupplier() { showSupplier(findPartner(txtEntri[1]->text())); }

void frmBeliIn::showSupplier(bool found)
{
    if (found) {
        tdbTerm->setValue(partner()->Terms);
        dtpDueDate->setDate(dtpDate->date().addDays(partner()->Terms));
    } else {
        tdbTerm->setValue(0);
    }
}

void frmBeliIn::supplierPicked(bool picked)
{
    if (!picked)
        return;
    showPartner();
    tdbTerm->setValue(partner()->Terms);
    txtSendTo->setFocus();
}

bool frmBeliIn::FillFromOrder()
{
    const LookUp order = lookUp(*m_order, txtEntri[8]->text().trimmed());
    // An order that could not be read is told; the receipt keeps its header and lines.
    if (order == LookUp::NotRead)
        return false;
    // Its open lines, their products' names and its charges, read before the receipt changes: a read that fails
    // leaves the receipt as it was, never this order's header over the lines of the one before.
    OrderLines lines;
    if (!ReadOrderLines(&lines))
        return false;
    if (order == LookUp::Found) {
        // The supplier read, not yet shown: one that cannot be read leaves the receipt's supplier as it was.
        const LookUp supplier = lookUpWith([&] { return partner()->FindData(m_order->VENDOR_ID.trimmed()); });
        if (supplier == LookUp::NotRead)
            return false;
        txtEntri[1]->setText(m_order->VENDOR_ID);
        if (supplier == LookUp::Found)
            showPartner();
        else
            clearPartner();
        showSupplier(supplier == LookUp::Found);
        cboUang->setCurrentText(m_order->CurrencyId);
        txtSendTo->setPlainText(m_order->SENDTO1);
        tdbDisc->setValue(m_order->DISC);
        // An order with VAT brings the program's VAT percent, not its own.
        if (m_order->PPN != 0)
            tdbPPN->setValue(nVAT);
        cboUang->setEnabled(false);
    } else {
        txtEntri[1]->clear();
        FillSupplier();
        tdbTerm->setValue(0);
        tdbKurs->setValue(1);
        txtSendTo->clear();
        tdbDisc->setValue(0);
        tdbPPN->setValue(0);
        cboUang->setEnabled(true);
    }
    ShowOrderLines(lines);
    return true;
}

bool frmBeliIn::ReadOrderLines(OrderLines* read)
{
    if (!clsBeli::OrderOutstanding(txtEntri[8]->text().trimmed(), &read->lines, &read->charges)) {
        oSystem->IsError();
        return false;
    }
    // Each product's name: one that cannot be read is told, rather than a line without its name.
    return productNamesOf(read->lines, &read->names);
}

void frmBeliIn::ShowOrderLines(const OrderLines& read)
{
    const QList<clsBeli::OrderLine>& lines = read.lines;
    const QStringList& names = read.names;
    fillLines(VsGrid, int(lines.size()), [&](int r, int i) {
        const clsBeli::OrderLine& l = lines[i];
        VsGrid->setTextMatrix(r, cProduk, l.stockId);
        VsGrid->setTextMatrix(r, cNama, names[i]);
        VsGrid->setTextMatrix(r, cUnit, l.unit);
        VsGrid->setTextMatrix(r, cQty, cellText(l.qty));
        VsGrid->setTextMatrix(r, cHarga, cellText(l.price));
        VsGrid->setTextMatrix(r, cExp, cellDateText(l.expDate));
        VsGrid->setTextMatrix(r, cKet, l.keterangan);
        CalcLine(r);
    });
    fillCharges(vsCharges, read.charges, [](const clsBeli::OrderCharge& c) { return c.amount; });
    CalcTotal();
}

// --- line grid ----------------------------------------------------------------------------------------------------

void frmBeliIn::FillLineFromOrder(int row)
{
    if (!hasOrder())
        return;
    if (m_order->FindDataDetail(txtEntri[8]->text().trimmed(), VsGrid->textMatrix(row, cProduk))) {
        const double q = m_order->D_Qty;
        const double net = q != 0 ? clsSystem::XRound((q * m_order->D_Harga - m_order->D_JlhDisc) / q, 2) : m_order->D_Harga;
        VsGrid->setTextMatrix(row, cHarga, cellText(net));
        VsGrid->setTextMatrix(row, cExp, m_order->D_ExpDate < oSystem->today() ? QString() : cellDateText(m_order->D_ExpDate));
    } else {
        setCells(VsGrid, row, {cProduk, cNama, cUnit});
    }
}

void frmBeliIn::linePicked(int r, bool picked)
{
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        FillLineFromOrder(r);
    } else {
        keepProductOrClear(VsGrid, r);
    }
    CalcLine(r);
}

void frmBeliIn::CalcLine(int row)
{
    const beli::LineValues v = beli::lineValues(cellNumber(VsGrid->textMatrix(row, cQty)), cellNumber(VsGrid->textMatrix(row, cHarga)),
                                                lineNumbers<4>(VsGrid, row, cDisc1));
    VsGrid->setTextMatrix(row, cDisc, cellText(v.disc));
    VsGrid->setTextMatrix(row, cJumlah, cellText(v.amount));
    if (v.hasNetPrice)
        VsGrid->setTextMatrix(row, cNet, cellText(v.netPrice));
    CalcTotal();
}

void frmBeliIn::CalcTotal()
{
    const beli::TotalValues t = beli::totalValues(keyedSum(VsGrid, cJumlah), keyedSum(vsCharges, gJumlah), tdbJlhDisc->value(), tdbDisc->value(), tdbPPN->value());
    tdbJumlah->setValue(t.jumlah);
    tdbDisc->setValue(t.pctDisc);
    tdbJlhPPN->setValue(t.jlhPPN);
    tdbTotal->setValue(t.total);
}

void frmBeliIn::copyLine()
{
    const int cur = VsGrid->row();
    if (cur < 1 || !hasKey(VsGrid, cur))
        return;
    const int last = rowForTakenLine(VsGrid, cProduk);
    for (int c : {cProduk, cNama, cUnit, cGudang, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cNet, cJumlah, cKet})
        VsGrid->setTextMatrix(last, c, VsGrid->textMatrix(cur, c));
    VsGrid->setTextMatrix(last, cQty, QStringLiteral("1"));
    setCells(VsGrid, last, {cBatch, cExp});
    CalcLine(last);
}

// --- charge grid --------------------------------------------------------------------------------------------------

// --- validation and save ------------------------------------------------------------------------------------------

bool frmBeliIn::ValidData()
{
    if (!periodOpen(dtpDate))
        return true;
    const QString order = txtEntri[8]->text().trimmed();
    if (order.isEmpty())
        return refuse(QStringLiteral("Order Pembelian Tidak Boleh Kosong...!!!"), txtEntri[8]);
    if (numberMissing(txtEntri[0]) || currencyRefused(cboUang, QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), tdbKurs)
        || partnerMissing(txtEntri[1]))
        return true;
    int counted = 0;
    const QDate today = oSystem->today();
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString code = VsGrid->textMatrix(r, cProduk).trimmed();
        if (code.isEmpty()) {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        ++counted;
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        // The receipt's whole quantity of the product against what the order still has open of it.
        double mine = 0;
        for (int o = 1; o < VsGrid->rows(); ++o)
            if (VsGrid->textMatrix(o, cProduk).trimmed().compare(code, Qt::CaseInsensitive) == 0)
                mine += cellNumber(VsGrid->textMatrix(o, cQty));
        bool ok = false;
        const double open = clsBeli::RemainingOrderQty(txtEntri[0]->text().trimmed(), order, code, &ok);
        if (oSystem->IsError())
            return true;
        if (!ok || mine > open + 1e-9)
            return refuse(QStringLiteral("Sisa Qty StockId ") + code + QStringLiteral(" dalam PO ") + order
                              + QStringLiteral(" adalah : ") + cellText(ok ? open : 0) + QStringLiteral("...!!!"),
                          VsGrid);
        if (const LookUp line = lookUpWith([&] { return m_order->FindDataDetail(order, code); }); line != LookUp::Found) {
            if (line == LookUp::NotRead)
                return true;
            return refuse(QStringLiteral("StockId ini ") + code + QStringLiteral(" ini tidak Terdapat dalam PO ") + order
                              + QStringLiteral("...!!!"),
                          VsGrid);
        }
        const QString exp = VsGrid->textMatrix(r, cExp).trimmed();
        if (!exp.isEmpty()) {
            const QDate d = cellDate(exp);
            if (!d.isValid())
                return refuse(QStringLiteral("Tanggal Expire yang dimasukkan Salah...!!!"), VsGrid);
            if (d < today)
                return refuse(QStringLiteral("Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!"), VsGrid);
        }
    }
    return chargesRefused(vsCharges, &counted) || nothingOrNotConfirmed(counted, VsGrid, [this] { CalcTotal(); });
}

void frmBeliIn::SaveData()
{
    if (ValidData())
        return;
    clsBeli::Draft d;
    m_fields.save(d);
    const NumberAtSave number = numberAtSave(d.number);
    d.numberTyped = isNew() && !number.number.isEmpty();
    d.previewPrefix = number.previewPrefix;
    d.previousOrderNo = isNew() ? QString() : m_data->ORDERNO;
    // Every keyed row the validation accepted; a row without product is passed over wherever it stands.
    for (int r : keyedRows(VsGrid)) {
        clsBeli::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.wareHouseId = VsGrid->textMatrix(r, cGudang).trimmed();
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga2 = cellNumber(VsGrid->textMatrix(r, cHarga));
        for (int i = 0; i < 4; ++i)
            l.pct[size_t(i)] = cellNumber(VsGrid->textMatrix(r, cDisc1 + i));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.harga = cellNumber(VsGrid->textMatrix(r, cNet));
        l.batchNo = VsGrid->textMatrix(r, cBatch);
        l.expDate = cellDate(VsGrid->textMatrix(r, cExp));
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    d.charges = documents::chargesOf<clsBeli::Charge>(vsCharges);
    const DocumentSave::Result r = clsBeli::SaveReceipt(d, isNew());
    if (r == DocumentSave::Result::Saved)
        numberSaved(number, d.number, QStringLiteral("penerimaan"));
    if (!d.refusal.isEmpty()) {
        // The quantity check inside the save: another workstation took what was open.
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayAlert(d.refusal);
        return;
    }
    saveDone(r, QStringLiteral("Data ini telah di posting, perubahan tidak disimpan...!!!"));
}

#include "moc_frmBeliIn.cpp"
