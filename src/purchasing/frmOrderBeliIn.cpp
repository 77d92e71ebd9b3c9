#include "purchasing/frmOrderBeliIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentLineChecks.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/frmSupplier.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/frmOrderBeliReq.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::cellDate;
using documents::cellDateText;
using documents::cellNumber;
using documents::cellText;

namespace {

// Which cells of the order lines the operator edits, and which are numbers that recompute the line.
const QList<DocumentEntryWindow::CellRule>& orderLineRules()
{
    using C = frmOrderBeliIn;
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false}, {C::cPick, true, false},    {C::cUnit, true, false},    {C::cQty, true, true},
        {C::cHarga, true, true},   {C::cDisc1, true, true},    {C::cDisc2, true, true},    {C::cExpDate, true, false},
        {C::cReqDate, true, false}, {C::cKet, true, false}};
    return rules;
}

}  // namespace

frmOrderBeliIn::frmOrderBeliIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmOrderBeliIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "Order No", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&cboDay, "cboDay", "Indent", 0, Editable | Keys},
                       {&cboContact, "cboContact", "Contact Person", 0, Editable},
                       {&txtEntri[8], "txtEntri8", "P.R No.", 20, Upper | ReadOnly},
                       {&cmdOrder, "cmdOrder", "---", 0, InRow},
                       {&cmdReset, "cmdReset", "R", 0, InRow}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Supplier, txtEntri);
    txtEntri[1]->installEventFilter(this);
    addHeaderBoxes(f, {{&txtSendTo, "txtEntri7", "Kirim Ke", 200},
                       {&dtpDueDate, "dtpDueDate", "Deadline Pengiriman"},
                       {&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs"},
                       {&txtEntri[9], "txtEntri9", "Supplier Reference No", 20},
                       {&tdbDisc, "tdbDisc", "Discount", 0, Keys},
                       {&tdbJlhDisc, "tdbJlhDisc", "Jumlah Discount", 0, Keys},
                       {&txtKeterangan, "txtEntri11", "Keterangan", 200},
                       {&txtPaymentTerms, "txtEntri10", "Payment Terms", 200},
                       {&tdbPPN, "tdbPPN", "PPN", 0, Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});

    addLinePages(true);
    vsReq = addTakePage(QStringLiteral("tabRequest"), QStringLiteral("Request Pembelian"), QStringLiteral("vsReq"), QStringLiteral("OK"));
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {{ColumnChoice::Units, cUnit}}, false, {cProduk, cNama, cUnit, cHarga}});
    declareGrid(vsCharges, {3, true, {{ColumnChoice::Query, gAcc, "select KasNoAcc as Acc_Code, KasNamaAcc as Acc_Nama from v_KasAcc order by KasNoAcc", "Acc_Code|Acc_Nama"},
                                      {ColumnChoice::Query, gUnit, "select UOM_Id from Inv_UOM order by UOM_Id", "UOM_Id"}}});
    declareGrid(vsReq, {4, false, {}, true, {}, 0});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdApprove = f.button(QStringLiteral("cmdApprove"), QStringLiteral("&Approve Data"));
    declare({QStringLiteral("Data Order Pembelian"), QStringLiteral("INV_ORDER_BELI"), txtEntri[1], txtSendTo});
    using D = clsOrderBeli::Draft;
    using F = decltype(m_fields);
    m_fields.bind(txtEntri[0], &clsOrderBeli::NoFaktur, &D::number, F::Kept, F::Trimmed)
        .bind(txtEntri[1], &clsOrderBeli::VENDOR_ID, &D::vendorId, F::Empty, F::Trimmed)
        .bind(cboUang, &clsOrderBeli::CurrencyId, &D::currencyId, F::Home)
        .bind(txtSendTo, &clsOrderBeli::SENDTO1, &D::sendTo)
        .bind(txtKeterangan, &clsOrderBeli::Uraian, &D::keterangan)
        .bind(txtEntri[8], &clsOrderBeli::ORDER_PRODUKSI, &D::prNo)
        .bind(txtEntri[9], &clsOrderBeli::SuppRefNo, &D::refNo)
        .bind(txtPaymentTerms, &clsOrderBeli::PaymentTerms, &D::paymentTerms)
        .bind(dtpDate, &clsOrderBeli::Tanggal, &D::date)
        .bind(dtpDueDate, &clsOrderBeli::DueDate, &D::deadline)
        .bind(tdbDisc, &clsOrderBeli::DISC, &D::pctDisc)
        .bind(tdbPPN, &clsOrderBeli::PPN, &D::pctPPN)
        .bind(tdbJlhDisc, &clsOrderBeli::JlhDisc, &D::jlhDisc)
        .bind(tdbKurs, &clsOrderBeli::Kurs, &D::rate, F::One)  // the stored rate, not a re-read one
        .bind(cboContact, nullptr, &D::contact);

    connectSave(cmdSave, [this] { SaveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApprove, &QPushButton::clicked, this, [this] {
        if (m_data)
            m_data->ApproveTrans(true);
        reject();
    });
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool picked) { supplierPicked(picked); }); });
    declareDateRules({.date = dtpDate, .currency = cboUang, .rate = tdbKurs, .loading = &m_loading});
    connect(cmdOk, &QPushButton::clicked, this, &frmOrderBeliIn::TakeTickedRequests);
    connect(cmdOrder, &QPushButton::clicked, this, &frmOrderBeliIn::openRequestPicker);
    connect(cmdReset, &QPushButton::clicked, this, [this] { txtEntri[8]->clear(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 2 && !m_loading)
            LoadOpenRequests();
    });

    // A unit is chosen from the product's unit; a new line starts at nought, required by the indent's date; a
    // code found brings its purchase price.
    declareLines(VsGrid, {.rules = orderLineRules(),
                          .editing = [this](int row, int col) {
                              if (col == cUnit)
                                  setUnitList(VsGrid, cUnit, VsGrid->textMatrix(row, cUnit));
                          },
                          .start = [this](int row) {
                              setCells(VsGrid, row, {cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cJumlah}, QStringLiteral("0"));
                              setCells(VsGrid, row, {cKet, cPRNo, cExpDate});
                              VsGrid->setTextMatrix(row, cReqDate, cellDateText(requireDate()));
                          },
                          .codeTyped = [this](int row, bool found) {
                              if (found)
                                  VsGrid->setTextMatrix(row, cHarga, cellText(m_stock->HBeli()));
                              VsGrid->ensureEntryRow();
                          },
                          .numberTyped = [this](int row, int) { CalcLine(row); },
                          .use = "B",
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a line that has no product (from any cell but its product cell) for another line empties it.
    wipeLinesLeftEmpty(VsGrid, cProduk, false, [this](int row) {
        setCells(VsGrid, row, {cNo, cNama, cUnit, cKet, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cJumlah, cPRNo, cExpDate});
        VsGrid->setTextMatrix(row, cReqDate, cellDateText(requireDate()));
    });
    declareCharges(vsCharges, {{{gAcc, true, false}, {gDesc, true, false}, {gUnit, true, false}, {gQty, true, true}, {gHarga, true, true}},
                               {{gDesc, ""}, {gQty, "1"}, {gHarga, "0"}, {gJumlah, "0"}}, true, nullptr, [this] { CalcTotal(); }});

    // Enter in the lines, no cell edited: over the product's name and over the amount. In an editor: on to
    // the next cell, past the picker button from the code and past the hidden column from the unit; from the
    // remarks to the code of the last line, a new one when the last is filled.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}}, {{cKet, 0, true}, {cProduk, 2}, {cUnit, 2}, {anyColumn, 1}});
    // Charges likewise: over the description; from the price to the account of the last charge.
    setEnterMoves(vsCharges, {{gDesc, 1}}, {{gHarga, 0, true}, {anyColumn, 1}});
    // Delete asks and removes a line or a charge; Insert adds a line below a filled last one, never a charge.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, [this] { insertLine(VsGrid); }, QStringLiteral("Sisipkan baris")}});
    setLineKeys(vsCharges, {{Qt::Key_Delete, [this] { deleteLine(vsCharges); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
}

frmOrderBeliIn::~frmOrderBeliIn() = default;

void frmOrderBeliIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    m_request = std::make_unique<clsOrderBeliReq>();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    m_loading = true;
    fillCurrencies(cboUang);
    // Amounts only for the operator who may post orders; the discount boxes stay.
    showAmounts(QStringLiteral("INV_ORDER_BELI"));
    SSTab1->setCurrentIndex(0);
    cboDay->clear();
    cboDay->addItems({"0", "7", "14", "30", "60", "90", "120", "150"});
    m_loading = false;
}

void frmOrderBeliIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted);
        m_fields.load(*m_data);
        if (findPartner(m_data->VENDOR_ID, false))
            LoadContacts();
        cboDay->setCurrentText(QString::number(m_data->Terms));
        cboContact->setCurrentText(m_data->Contact);
    } else {
        m_fields.clear();
        offerNumber(txtEntri[0], QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Order_No"), QStringLiteral("OP"));
        clearPartner();
        cboDay->setCurrentText(QStringLiteral("0"));
        cboContact->clear();
    }
    cmdApprove->setEnabled(existing);
    m_loading = false;
    LoadLines();
}

void frmOrderBeliIn::LoadLines()
{
    m_data->OpenDataDtl(isNew() ? QStringLiteral("XXX") : txtEntri[0]->text());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    m_data->OpenDataCharges(txtEntri[0]->text());
    showGrid(m_data, vsCharges, m_data->ListFieldss());
    CalcTotal();
}

void frmOrderBeliIn::LoadContacts()
{
    clsSupplier contacts;
    contacts.setCode(txtEntri[1]->text().trimmed());
    contacts.OpenDataDtl();
    cboContact->clear();
    db::Recordset* rs = contacts.DataSource(1);
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        contacts.GetDataDtl();
        cboContact->addItem(contacts.D_ND + QLatin1Char(' ') + contacts.D_NT + QLatin1Char(' ') + contacts.D_Marga);
    }
}

void frmOrderBeliIn::supplierLeft()
{
    if (findPartner(txtEntri[1]->text())) {
        // A supplier currency the list does not hold (or none) leaves the order's currency as it is.
        const QString currency = partner()->CurrencyId;
        if (!currency.trimmed().isEmpty() && cboUang->findText(currency) > 0)
            cboUang->setCurrentText(currency);
    } else {
        cboDay->setCurrentText(QStringLiteral("0"));
    }
    LoadContacts();
}

void frmOrderBeliIn::supplierPicked(bool picked)
{
    if (!picked)
        return;
    showPartner();
    txtSendTo->setFocus();
    dtpDueDate->setDate(requireDate());
    LoadContacts();
}

QDate frmOrderBeliIn::requireDate() const { return dtpDate->date().addDays(qint64(cellNumber(cboDay->currentText()))); }

void frmOrderBeliIn::indentLeft()
{
    const QDate d = requireDate();
    dtpDueDate->setDate(d);
    for (int r = 1; r < VsGrid->rows(); ++r)
        VsGrid->setTextMatrix(r, cReqDate, cellDateText(d));
}

// --- line grid ------------------------------------------------------------------------------------------------

void frmOrderBeliIn::linePicked(int r, bool picked)
{
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, cellText(m_stock->HBeli()));
        VsGrid->ensureEntryRow();
        return;
    }
    keepProductOrClear(VsGrid, r);
}

void frmOrderBeliIn::CalcLine(int row)
{
    const auto a = documents::cascadeLine(cellNumber(VsGrid->textMatrix(row, cQty)), cellNumber(VsGrid->textMatrix(row, cHarga)),
                                          lineNumbers<4>(VsGrid, row, cDisc1));
    VsGrid->setTextMatrix(row, cDisc, cellText(a.discount));
    VsGrid->setTextMatrix(row, cJumlah, cellText(a.gross - cellNumber(VsGrid->textMatrix(row, cDisc))));
    CalcTotal();
}

// Apart from the sales order's (its spare freight beside the sum) and the quotation's (nothing rounded there).
void frmOrderBeliIn::CalcTotal()
{
    const double sum = keyedSum(VsGrid, cJumlah) + keyedSum(vsCharges, gJumlah);
    const auto t = documents::documentTotals(sum, tdbDisc->value(), tdbPPN->value());
    tdbJumlah->setValue(t.sum);
    tdbJlhDisc->setValue(t.discount);
    tdbJlhPPN->setValue(t.vat);
    tdbTotal->setValue(t.total);
}

// --- charge grid ----------------------------------------------------------------------------------------------

// --- requests ---------------------------------------------------------------------------------------------------

void frmOrderBeliIn::LoadOpenRequests()
{
    m_data->OpenDataOSReq();
    showGrid(m_data, vsReq, m_data->ListFieldsss());
}

void frmOrderBeliIn::TakeTickedRequests()
{
    for (int r : tickedRows(vsReq, 0)) {
        const int last = rowForTakenLine(VsGrid, cProduk);
        copyCells(vsReq, r, VsGrid, last, {{cPRNo, 1}, {cProduk, 2}, {cNama, 3}, {cUnit, 4}, {cReqDate, 7}, {cKet, 8}});
        VsGrid->setTextMatrix(last, cQty, cellText(cellNumber(vsReq->textMatrix(r, 5)) - cellNumber(vsReq->textMatrix(r, 6))));
        setCells(VsGrid, last, {cHarga, cJumlah}, QStringLiteral("0"));
    }
    VsGrid->ensureEntryRow();
    CalcTotal();
}

// --- one request for the whole order ("P.R No.") -------------------------------------------------------------

void frmOrderBeliIn::openRequestPicker()
{
    m_request->LookUpInPeriod = false;  // each opening offers every approved open request
    m_requestPicker = keepPicker(ui::WindowHost::instance<frmOrderBeliReq>(QStringLiteral("lookup")));
    connect(m_requestPicker, &frmOrderBeliReq::MeClose, this, [this](bool picked) {
        if (!picked)
            return;
        if (!takeNumber(txtEntri[8], m_request->NoFaktur, [this] { return TakeRequest(); }))
            cmdOrder->setFocus();  // the picker again, from the keyboard
    }, Qt::SingleShotConnection);
    m_requestPicker->ShowLookUp(m_request.get(), txtEntri[8]->text());
}

// The request in "P.R No." taken over. A request names no supplier, currency, rate, address, contact or
// percents, so a found one leaves the header as the operator had it; one no longer found clears the supplier
// and resets what it would have set. A new order proposes the request's lines still to order. Everything is read
// before the order changes: a request, its lines or their products that could not be read are told as that
// failure and nothing of the request is taken.
bool frmOrderBeliIn::TakeRequest()
{
    const LookUp request = lookUp(*m_request, txtEntri[8]->text().trimmed());
    if (request == LookUp::NotRead)
        return false;
    RequestLines lines;
    if (isNew() && !ReadRequestLines(&lines))
        return false;
    if (request != LookUp::Found) {
        txtEntri[1]->clear();
        cboDay->setCurrentText(QStringLiteral("0"));
        tdbKurs->setValue(1);
        txtSendTo->clear();
        tdbDisc->setValue(0);
        tdbPPN->setValue(0);
        cboUang->setEnabled(true);
        cboContact->setCurrentText(QString());
    }
    if (!FillSupplier())
        return false;
    if (isNew())
        ShowRequestLines(lines);
    return true;
}

bool frmOrderBeliIn::FillSupplier()
{
    // A supplier that could not be read is told as that failure (lookUp), never taken as no supplier: what the
    // header shows stays.
    const LookUp found = lookUp(*partner(), txtEntri[1]->text().trimmed());
    if (found == LookUp::NotRead)
        return false;
    if (found == LookUp::Found)
        showPartner();
    else
        clearPartner();
    return true;
}

// The request's lines not yet ordered in full, in product-code order, counted by the orders whose header names
// the request ("P.R No."), whatever their state; each with the request line's price, percents and note, and
// the product master's name and unit.
bool frmOrderBeliIn::ReadRequestLines(RequestLines* read)
{
    sSQL = QStringLiteral(
        "SELECT a.StockId, a.Qty, a.Harga, a.PctDisc, a.PctDisc2, a.PctDisc3, a.PctDisc4, a.Keterangan, "
        " isnull(bb.QtyBeli,0) as qty_Order FROM Inv_Order_Request_Detail a "
        " LEFT JOIN ( select IP.PTID, IP.LOID, IP.Order_Produksi, IPD.StockId, sum(IPD.Qty) as QtyBeli "
        "   from Inv_Order_Pembelian IP INNER JOIN Inv_Order_Pembelian_Detail IPD "
        "   on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.Order_No=IPD.Order_No) "
        "   group by IP.PTID, IP.LOID, IP.Order_Produksi, IPD.StockId ) bb "
        " on (a.PTID=bb.PTID and a.LOID=bb.LOID and a.Order_No=bb.Order_Produksi and a.StockId=bb.StockId) "
        " WHERE a.PTID=? and a.LOID=? and a.Order_No=? and a.Qty > isnull(bb.QtyBeli,0) ORDER BY a.StockId");
    const auto rs = oCnn->query(sSQL, {sPTID, sLOID, txtEntri[8]->text().trimmed()});
    if (!rs || !rs->isOpen()) {
        // Told in the system's words (the database's text in the log); the lines stay as they were.
        oSystem->SetError(*oCnn);
        oSystem->IsError();
        return false;
    }
    // Each product's name and unit: a product that cannot be read is told, rather than a line proposed without
    // its unit.
    clsStock probe;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        RequestLine l;
        l.stockId = rs->text(QStringLiteral("StockId"));
        const LookUp found = lookUp(probe, l.stockId);
        if (found == LookUp::NotRead)
            return false;
        if (found == LookUp::Found) {
            l.known = true;
            l.name = probe.STOCKNAME();
            l.unit = probe.UNIT();
        }
        l.qty = rs->number(QStringLiteral("Qty")) - rs->number(QStringLiteral("qty_Order"));
        l.harga = rs->number(QStringLiteral("Harga"));
        l.pct = {rs->number(QStringLiteral("PctDisc")), rs->number(QStringLiteral("PctDisc2")),
                 rs->number(QStringLiteral("PctDisc3")), rs->number(QStringLiteral("PctDisc4"))};
        l.keterangan = rs->text(QStringLiteral("Keterangan"));
        *read << l;
    }
    return true;
}

void frmOrderBeliIn::ShowRequestLines(const RequestLines& lines)
{
    fillLines(VsGrid, int(lines.size()), [&](int r, int i) {
        const RequestLine& l = lines[i];
        VsGrid->setTextMatrix(r, cProduk, l.stockId);
        if (l.known) {
            VsGrid->setTextMatrix(r, cNama, l.name);
            VsGrid->setTextMatrix(r, cUnit, l.unit);
        }
        VsGrid->setTextMatrix(r, cQty, cellText(l.qty));
        VsGrid->setTextMatrix(r, cHarga, cellText(l.harga));
        const int pctCols[] = {cDisc1, cDisc2, cDisc3, cDisc4};
        for (int k = 0; k < 4; ++k)
            VsGrid->setTextMatrix(r, pctCols[k], cellText(l.pct[k]));
        VsGrid->setTextMatrix(r, cKet, l.keterangan);
        CalcLine(r);
    });
    CalcTotal();
}

// --- keys and boxes ---------------------------------------------------------------------------------------------

bool frmOrderBeliIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == tdbDisc) {
            CalcTotal();
        } else if (watched == tdbJlhDisc) {
            const double sum = tdbJumlah->value();
            tdbDisc->setValue(documents::discountPercentOf(tdbJlhDisc->value(), sum, tdbDisc->value()));
            const auto t = documents::documentTotalsWithAmount(sum, tdbJlhDisc->value(), tdbPPN->value());
            tdbJlhPPN->setValue(t.vat);
            tdbTotal->setValue(t.total);
        } else if (watched == tdbPPN) {
            const auto t = documents::documentTotalsWithAmount(tdbJumlah->value(), tdbJlhDisc->value(), tdbPPN->value());
            tdbJlhPPN->setValue(t.vat);
            tdbTotal->setValue(t.total);
        } else if (watched == cboDay) {
            indentLeft();
        } else if (watched == txtEntri[1] && isVisible()) {
            supplierLeft();
        }
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

// --- validation and save ----------------------------------------------------------------------------------------

bool frmOrderBeliIn::ValidData()
{
    if (numberMissing(txtEntri[0]) || partnerMissing(txtEntri[1])
        || currencyRefused(cboUang, QStringLiteral("Mata Uang Order Pembelian harus diisi...!!!")) || rateUnread(tdbKurs))
        return true;
    int counted = 0;
    const QDate today = oSystem->today();
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString code = VsGrid->textMatrix(r, cProduk).trimmed();
        if (!code.isEmpty()) {
            if (documents::keyTakenLater(VsGrid, r, cProduk))
                return refuse(QStringLiteral("Kode Stock ") + code + QStringLiteral(" double ...!!!"), VsGrid);
            if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
                return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
            CalcLine(r);
            ++counted;
        } else {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
        }
        for (const QString& refusal :
             {documents::dateCellRefusal(VsGrid->textMatrix(r, cExpDate), today, QStringLiteral("Tanggal Expire yang dimasukkan Salah...!!!"),
                                         QStringLiteral("Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!")),
              documents::dateCellRefusal(VsGrid->textMatrix(r, cReqDate), today, QStringLiteral("Tanggal Require yang dimasukkan Salah...!!!"),
                                         QStringLiteral("Tanggal Pnegiriman yang dimasukkan harus lebih besar dari tgl hari ini...!!!"))})
            if (!refusal.isEmpty())
                return refuse(refusal, VsGrid);
    }
    return chargesRefused(vsCharges, &counted) || nothingOrNotConfirmed(counted, VsGrid, [this] { CalcTotal(); });
}

void frmOrderBeliIn::SaveData()
{
    if (ValidData())
        return;
    clsOrderBeli::Draft d;
    m_fields.save(d);
    d.terms = cboDay->currentText();
    for (int r : keyedRows(VsGrid)) {
        clsOrderBeli::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        for (int i = 0; i < 4; ++i)
            l.pct[i] = cellNumber(VsGrid->textMatrix(r, cDisc1 + i));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.prNo = VsGrid->textMatrix(r, cPRNo);
        l.expDate = cellDate(VsGrid->textMatrix(r, cExpDate));
        l.dueDate = cellDate(VsGrid->textMatrix(r, cReqDate));
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    d.charges = documents::chargesOf<clsOrderBeli::Charge>(vsCharges);
    saveDone(clsOrderBeli::SaveOrder(d, isNew()), QStringLiteral("Order ini telah di-approve, perubahan tidak disimpan...!!!"));
}

#include "moc_frmOrderBeliIn.cpp"
