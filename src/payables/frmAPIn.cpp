/*
 * Carries the entry of one supplier invoice from loading, through taking receipts and down
 * payments, to checking and filling the draft for the save. With receipt lines the amounts come
 * from RecalcFromLines; without them the typed amount leads and RecalcTotal derives the rest. The
 * boxes react to each other's changes, and m_loading marks values set by code so that stored
 * figures are not worked out again. ValidateInvoice has to run before the draft is filled, since
 * it also settles the home-currency members the draft copies.
 */
#include "payables/frmAPIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "payables/APMath.h"
#include "payables/APSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ValueFormat.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Columns of the receipt grids and of the down-payment grids.
enum ApCol { apCek, apOrder, apNumber, apDpp, apPpn, apRate, apTaxRate };

using PB = InvoiceEntryWindow::Box;
using PT = InvoiceEntryWindow::TaxBox;

// What the payable invoice declares of its window. Beside the receivable invoice it has the supplier's invoice
// number, the PIB number, the receipts' amounts and the tax invoice's home-currency figures, the rate decree
// and the serial's own save on the tax page; the VAT amount is typed; a down-payment invoice lists no receipts,
// and ticking the down payment empties the deductions too.
const InvoiceEntryWindow::Setup payableInvoice{
    .partner = DocumentEntryWindow::PartnerKind::Supplier,
    .title = "Nota Hutang",
    .module = "INV_AP",
    .numberTable = "Inv_AP",
    .boxes = {PB::Number, PB::Partner, PB::Date, PB::Term, PB::DueDate, PB::Currency, PB::Rate, PB::GLDate, PB::Text7, PB::Remark,
              PB::DownPayment, PB::Order, PB::Text14},
    .taxBoxes = {PT::Number, PT::Date, PT::SaveAlone, PT::Rate, PT::Decree, PT::Kinds, PT::Autono, PT::Form, PT::FreeVat},
    .invoiceCaption = "AP Invoice",
    .taxCaption = "Faktur Pajak ( Tax )",
    .numberCaption = "Doc No",
    .text7Caption = "No Faktur",
    .text14Caption = "PIB No.",
    .downPaymentCaption = "Panjar Pembelian ",
    .orderCaption = "Order No",
    .taxRateFormat = "#,##0.####",
    .freeVatName = "chkFree",
    .freeVatCaption = "FreePPN",
    .accountCaptions = {"Acc. Pembelian/Biaya", "Acc. Hutang", "Acc. Discount", "Acc. PPN"},
    .accountsDisabled = false,
    .amountCaption = "Total",
    .totalCaption = "G.Total",
    .paidCaption = "Bayar",
    .vatTyped = true,
    .receiptAmounts = true,
    .charges = false,
    .okOnOfferPage = true,
    .linkAccounts = {"PEMBELIAN", "HUTANG", "DISCBELI", "PPNMASUKAN"},
    .downPaymentAccount = "DPBELI",
    .partnerMissing = "Supplier Harus Diisi...!!!",
    .billedKey = apNumber,
    .deductionKey = apNumber,
    .currencyOnEveryChange = false,
    .offerOnDownPayment = false,
    .downPaymentClearsDeductions = true,
};

}  // namespace

frmAPIn::frmAPIn(QWidget* parent) : InvoiceEntryWindowOf(payableInvoice, parent)
{
    setObjectName(QStringLiteral("frmAPIn"));
    // Only declared here: m_order is made in onLoad and released in onUnload, so LoadOrder can use
    // it only between the two.
    declareOrderPicker(m_orderPicker, m_order, &clsOrderBeli::VENDOR_ID, [this] { LoadOrder(); });
    // The VAT amount can be typed, so a change of it alone must renew the total. Under m_loading
    // the code that sets the box also sets the total.
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, [this] {
        if (!m_loading)
            RecalcTotal();
    });
    // Not held back by m_loading, since it only shows or hides boxes and changes no value.
    connect(tdbPPN, &ui::NumericBox::valueChanged, this, &frmAPIn::showHomeBoxes);
    // The third box follows the sum of the first two, base and VAT, so code that sets those needs
    // no step for it, even during a load.
    for (int i : {0, 1})
        connect(SDPP_IDR[i], &ui::NumericBox::valueChanged, this, [this] { SDPP_IDR[2]->setValue(SDPP_IDR[0]->value() + SDPP_IDR[1]->value()); });
}

frmAPIn::~frmAPIn() = default;

void frmAPIn::onLoad()
{
    InvoiceEntryWindowOf::onLoad();
    m_order = std::make_unique<clsOrderBeli>();
    setWindowTitle(isNew() ? QStringLiteral("Add Nota Hutang") : QStringLiteral("Edit Nota Hutang"));
}

void frmAPIn::onUnload()
{
    InvoiceEntryWindowOf::onUnload();
    // The picker was declared on m_order, so it goes first and does not outlive it.
    m_orderPicker.reset();
    m_order.reset();
}

void frmAPIn::loadDocument(bool existing)
{
    // Held for the whole load. Otherwise setting the VAT box would run RecalcTotal, and leaving
    // the tax date would read a rate decree, both over half-loaded figures.
    m_loading = true;
    setWindowTitle(existing ? QStringLiteral("Edit Nota Hutang") : QStringLiteral("Add Nota Hutang"));
    if (existing) {
        m_data->GetData();
        enableSave(!m_data->Posted, m_data->GLDate);
        showLoaded(loadedOf(*m_data, m_data->VENDOR_ID, m_data->Acc_Biaya, m_data->Acc_Hutang));
        txtEntri[7]->setText(m_data->InvoiceNo);
        tdbBayar->setValue(m_data->Bayar);
        txtEntri[14]->setText(m_data->PIB);
        // Either mark makes it a down-payment invoice: module "3" or an order number of its own.
        chkPanjar->setChecked(m_data->IsAPModul == QLatin1String("3") || !m_data->ORDERNO.isEmpty());
        chkPPN->setChecked(m_data->FreePPN);
        NumTaxRate->setValue(m_data->TaxRate);
        LoadTax();
        tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value());
        // The stored home-currency values, not values worked out again.
        SDPP_IDR[0]->setValue(m_data->Total_DPP);
        SDPP_IDR[1]->setValue(m_data->Total_PPN);
    } else {
        clearForNew();
        tdbTotal->setValue(0);
        tdbPPN->setValue(0);
        optSTD->setChecked(true);
        for (ui::NumericBox* b : SDPP_IDR)
            b->setValue(0);
        SSTab1->setCurrentIndex(0);
    }
    cmdOrder->setEnabled(chkPanjar->isChecked());
    txtEntri[0]->setReadOnly(!isNew());
    // What an earlier invoice's receipt lines locked is free again; this invoice's lines lock it anew.
    tdbJumlah->setEnabled(true);
    dtpDate->setEnabled(true);
    orderTextChanged();
    const QString number = isNew() ? QString() : txtEntri[0]->text();
    showBilled(number);
    // Receipts are offered for one supplier, one currency and dates up to the invoice date, and
    // the amount is derived from them. Changing any of these under existing lines would break that
    // tie, so the boxes are locked.
    if (!keyedRows(VsGrid, apNumber).isEmpty()) {
        cmdVendor->setEnabled(false);
        cboUang->setEnabled(false);
        txtEntri[1]->setReadOnly(true);
        tdbJumlah->setEnabled(false);
        dtpDate->setEnabled(false);
    }
    // Only the two receipt totals are filled here. RecalcFromLines would replace the stored
    // amount, VAT and total with newly worked out ones.
    sumReceipts();
    showDeductions(number);
    // Cuts both offer grids back to one row, so offers read for the invoice shown before cannot be
    // taken into this one.
    vsDetail->setRows(1);
    vsPanjarDtl->setRows(1);
    showHomeBoxes();
    m_loading = false;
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

// Hiding leaves the values in place: SaveInvoice copies the first two boxes into the draft whether
// they are visible or not.
void frmAPIn::showHomeBoxes() { showWithLabels(tdbPPN->value() > 0, {SDPP_IDR[0], SDPP_IDR[1], SDPP_IDR[2]}); }

bool frmAPIn::eventFilter(QObject* watched, QEvent* event)
{
    // The decree goes by the tax date and is looked up once when the box is left. The event still
    // goes on to the base window.
    if (watched == dtpTax && event->type() == QEvent::FocusOut && !m_loading)
        LoadTaxRate(cboUang->currentText(), dtpTax->date());
    return InvoiceEntryWindowOf::eventFilter(watched, event);
}

void frmAPIn::lineRemoved(ui::LineGrid* grid)
{
    // Runs first, on the lines that remain, and frees the date itself once no receipt is left.
    // Currency and amount are freed below, and only when the removed line was the last receipt;
    // removing a deduction does not touch them.
    RecalcFromLines();
    if (grid == VsGrid && keyedRows(VsGrid, apNumber).isEmpty()) {
        cboUang->setEnabled(true);
        tdbJumlah->setEnabled(true);
    }
}

// --- header reactions -----------------------------------------------------------------------------------------

void frmAPIn::partnerPicked()
{
    showPartner();
    tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
}

void frmAPIn::LoadSupplier() { showPartnerTerms(); }

void frmAPIn::LoadOrder()
{
    if (!m_order->FindData(txtEntri[13]->text().trimmed())) {
        if (orderMissing())
            tdbPPN->setValue(0);
        return;
    }
    txtEntri[1]->setText(m_order->VENDOR_ID);
    LoadSupplier();
    // Set after LoadSupplier, so that the order's terms stand and not the supplier's.
    tdbTerm->setValue(m_order->Terms);
    cboUang->setCurrentText(m_order->CurrencyId);
    tdbPPN->setValue(clsSystem::VAT(dtpDate->date()));
    // What the order still has open; an edited invoice of this order is inside the order's sums already.
    double amount = m_order->JUMLAH - m_order->PanjarDPP, vat = m_order->JlhPPN - m_order->PanjarPPN;
    // For example, an order of 10,000,000 with 4,000,000 in down payments, 3,000,000 of them this
    // invoice, has 6,000,000 open, and editing this invoice offers 9,000,000.
    if (!isNew() && txtEntri[13]->text().trimmed() == m_data->ORDERNO) {
        amount += m_data->JUMLAH;
        vat += m_data->JlhPPN;
    }
    tdbJumlah->setValue(amount);
    tdbJlhPPN->setValue(vat);
    // The currency is the order's, so it cannot be changed apart from it.
    cboUang->setEnabled(false);
    // Called directly, so the total and home figures follow the new amount even if the VAT box
    // already held this value and reports no change.
    RecalcTotal();
}

// The supplier's posted receipts not yet billed, up to the invoice date.
void frmAPIn::showOffer()
{
    // The date limit travels in R_Date1 and must be set before the query is opened.
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text(), cboUang->currentText(), true);
    if (!oSystem->IsError())
        oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, true);
}

// --- lines and amounts ----------------------------------------------------------------------------------------

bool frmAPIn::gridNumber(const ui::LineGrid* grid, int row, int col, double* out) const
{
    // An empty cell is a valid 0. Other text must be plain decimal: "1500.25" is read, while
    // "1,500.25" is refused with a message, and the false answer makes callers stop before they
    // use the figure.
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
    // A receipt is billed once: refused when this invoice already bills it.
    takeTickedInto(vsDetail, VsGrid, apNumber, apRate, [](int, const QString& receipt, bool billed) {
        return billed ? QStringLiteral("Penerimaan ") + receipt + QStringLiteral(" sudah ditagih...!!!") : QString();
    });
    linesTaken();
}

void frmAPIn::TakeDownPayments()
{
    // The columns reach to apTaxRate here and not just to apRate, because a deduction carries a
    // tax rate of its own that RecalcFromLines and SaveInvoice read.
    takeTickedInto(vsPanjarDtl, vsPanjar, apNumber, apTaxRate, [](int, const QString& dp, bool taken) {
        return taken ? QStringLiteral("Panjar ") + dp + QStringLiteral(" sudah dipotong di nota ini...!!!") : QString();
    });
    linesTaken();
}

void frmAPIn::linesTaken()
{
    // PpnIDR is fresh only after a successful recalculation, so an unreadable cell ends here with
    // the tax page unchanged.
    if (!RecalcFromLines())
        return;
    // The base goes to the tax page at the tax rate, to the cent: 10.01 at 15,432.75 is
    // 154,481.8275 and becomes 154,481.83.
    SDPP_IDR[0]->setValue(clsSystem::XRound(tdbJumlah->value() * NumTaxRate->value(), 2));
    SDPP_IDR[1]->setValue(PpnIDR);
}

void frmAPIn::RecalcTotal()
{
    // Without receipts the home figures follow the typed amounts at the tax rate. With receipts
    // they were set by linesTaken and stay as they are, even when the VAT amount is retyped.
    if (keyedRows(VsGrid, apNumber).isEmpty()) {
        SDPP_IDR[0]->setValue(tdbJumlah->value() * NumTaxRate->value());
        SDPP_IDR[1]->setValue(tdbJlhPPN->value() * NumTaxRate->value());
    }
    tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value());
}

bool frmAPIn::RecalcFromLines()
{
    // All cells are read before any box is set, so a cell that is no number leaves the amounts as
    // they were.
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
    // Both the percent now in the box and the one valid on the invoice date are handed over; the
    // percent that comes back replaces the one in the box.
    const payables::LineAmounts a = payables::fromLines(receipts, deductions, tdbPPN->value(), clsSystem::VAT(dtpDate->date()),
                                                        tdbJlhDisc->value(), NumTaxRate->value());
    // The earlier state is put back, not simply false, so a call made during a load does not end
    // that load's guard. No return lies between setting and restoring it.
    const bool was = m_loading;
    m_loading = true;  // the boxes below are set, not typed
    // GrnDppIDR and PpnIDR have no box of their own; they are kept for linesTaken and the save.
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
    // The date is locked and freed from here, whereas the boxes below are only locked.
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
    // Reads only base and rate, each line at its own rate, and leaves the amount boxes alone. Both
    // results are set together at the end, so a refused cell changes neither.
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
        // Written back to the grid because ValidateInvoice sums these cells and SaveInvoice reads
        // them again: 250.128 becomes 250.13 for all three.
        vsPanjar->setTextMatrix(r, apDpp, documents::cellText(l.dpp));
        deductions << l;
    }
    const payables::HomeSplit s = payables::homeSplit(receipts, deductions);
    GrnDppIDR = s.grnDppIdr;
    DpApIDR = s.dpApIdr;
    return true;
}

// VAT is taken on the amount after discount: (1,000,000 - 50,000) x 11 / 100 = 104,500, without
// rounding. A change of the box then renews the total through its signal.
void frmAPIn::vatStep() { tdbJlhPPN->setValue((tdbJumlah->value() - tdbJlhDisc->value()) * tdbPPN->value() / 100); }

// --- the tax block --------------------------------------------------------------------------------------------

void frmAPIn::LoadTax()
{
    // Three outcomes are kept apart: a failed read leaves the page as it is, no record empties the
    // number and serial, and a found record is shown.
    const std::optional<TaxRecord> r = readTaxRecord(QStringLiteral("B"), QString());
    if (!r && m_taxUnread)
        return;  // told; the page is not taken for an invoice without a tax record
    if (!r) {
        txtTaxNo->clear();
        txtAuto->clear();
        return;
    }
    // A stored kind no entry begins is kept, so a save writes it back unchanged.
    showTaxRecord(*r, true);
    // Needs the record's date in the box, so it follows showTaxRecord. The focus handler cannot do
    // it here, being held back during a load.
    LoadTaxRate(cboUang->currentText(), dtpTax->date());
}

void frmAPIn::LoadTaxRate(const QString& currency, const QDate& date)
{
    // The newest rate on or before the date wins: with rates of the 1st, 8th and 15th, a tax date
    // of the 10th takes the 8th.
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
    // The month name is English whatever the system's language; a missing decree date empties the
    // box.
    tglKMK->setText(d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : QString());
}

// Writes only the tax number and date under the serial in txtAuto, without the checks of
// ValidateInvoice.
void frmAPIn::saveTaxAlone() { taxSaved(payables::saveTaxNumber(txtAuto->text(), txtTaxNo->text().trimmed(), dtpTax->date())); }

// --- validation and save --------------------------------------------------------------------------------------

bool frmAPIn::ValidateInvoice()
{
    // The answer is inverted: true stops the save and false lets it go on. The checks also set
    // values that SaveInvoice copies afterwards, so they are more than a test.
    if (ledgerDateRefused())
        return true;
    const QString currency = cboUang->currentText();
    const double vat = tdbJlhPPN->value();
    // In IDR the tax page and the invoice are in the same currency, so the two VAT figures must be
    // equal. In another currency they are not compared.
    if (vat > 0 && currency == QLatin1String("IDR")) {
        if (SDPP_IDR[1]->value() != vat)
            return refuse(QStringLiteral("PPN Nilai Invoice tidak sama dengan nilai PPN faktur pajak...!!!"), nullptr);
        // The bases are compared only for invoice dates before 2025; from that year on the tax
        // base may differ from the invoice amount.
        if (dtpDate->date().year() < 2025 && SDPP_IDR[0]->value() != tdbJumlah->value())
            return refuse(QStringLiteral("DPP Nilai Invoice tidak sama dengan nilai DPP faktur pajak...!!!"), nullptr);
    }
    // Without VAT or without an amount, no home figure from an earlier calculation may remain and
    // be saved.
    if (vat == 0)
        SDPP_IDR[1]->setValue(0);
    if (tdbJumlah->value() == 0)
        SDPP_IDR[0]->setValue(0);
    if (numberMissing(txtEntri[0]) || partnerRefused() || currencyRefusedFor(vat))
        return true;
    const QList<int> deductionRows = keyedRows(vsPanjar, apNumber);
    if (amountMissing(!deductionRows.isEmpty()))
        return true;
    if (chkPanjar->isChecked()) {
        // A down payment is booked on its own link account, replacing whatever was entered. It is
        // set before the check for empty accounts near the end, which therefore covers it too.
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPBELI")));
        const QString orderNo = txtEntri[13]->text().trimmed();
        // The order's data class reads the right that shows its prices as it is made; the read after it would
        // clear that failure's mark, so it is looked at first.
        const quint64 failures = db::Connection::failureCount();
        clsOrderBeli order;
        if (db::Connection::failureCount() != failures)
            return refuse(invoicesave::readFailureText(txtEntri[0]->text(), QStringLiteral("Hak akses Purchase Order ") + orderNo), nullptr);
        const LookUp found = lookUpUntold(order, orderNo);
        // An order that could not be read is not an order that is not there, nor one of no value: nothing is saved.
        if (found == LookUp::NotRead)
            return refuse(invoicesave::readFailureText(txtEntri[0]->text(), QStringLiteral("Purchase Order ") + orderNo), nullptr);
        if (found == LookUp::Found) {
            // Base and VAT are measured together: an order of 10,000,000 + 1,100,000 with down
            // payments of 4,000,000 + 440,000 leaves 6,660,000. When the same order's invoice is
            // edited, its own stored share is added back first.
            double open = order.JlhPPN + order.JUMLAH - (order.PanjarPPN + order.PanjarDPP);
            if (!isNew() && txtEntri[13]->text().trimmed() == m_data->ORDERNO)
                open += m_data->JUMLAH + m_data->JlhPPN;
            if (tdbJumlah->value() + vat > open)
                return refuse(QStringLiteral("Nilai Sisa Total Panjar Hanya ") + ui::ValueFormat::number(open, QStringLiteral("#,##0.00")),
                              nullptr);
        }
        // Clears any error mark the order lookup left, so that a later step does not take it for
        // its own.
        nErrNo = 0;
        sErrMsg.clear();
    }
    // Opens the tax page at the number and answers true, so returning its result stops the save.
    auto showTax = [this] {
        SSTab1->setCurrentIndex(1);
        txtTaxNo->setFocus();
        return true;
    };
    const QString taxNo = txtTaxNo->text().trimmed();
    // A standard tax invoice with VAT must have a number; a number of another shape is only
    // questioned, and the user may keep it.
    if (optSTD->isChecked() && vat > 0) {
        if (txtTaxNo->text().isEmpty())
            return refuse(QStringLiteral("No Faktur Pajak Tidak boleh kosong...!!!"), txtTaxNo);
        static const QRegularExpression pattern(QStringLiteral("^\\d{3}\\.\\d{3}-\\d{2}\\.\\d{8}$"));
        if (!pattern.match(taxNo).hasMatch()
            && !oSystem->AskDialog(QStringLiteral("Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?")))
            return showTax();
    }
    // 19 is the length of 999.999-99.99999999. This question covers the other forms as well, for
    // which the pattern above is not tested.
    if (vat > 0 && taxNo.size() != 19
        && !oSystem->AskDialog(QStringLiteral("No Faktur Pajak Yang dimasukkan tidak cocok, Lanjutkan Penyimpanan?")))
        return showTax();
    if (txtEntri[7]->text().isEmpty())
        return refuse(QStringLiteral("Supplier Invoice No Harus diisi...!!!"), txtEntri[7]);
    DpDppTotal = 0;
    for (int r : deductionRows) {
        double v = 0;
        // A deduction whose base is no number stops the save here, before any home figure is
        // worked out.
        if (!gridNumber(vsPanjar, r, apDpp, &v))
            return true;
        DpDppTotal += v;
    }
    const QList<int> receiptRows = keyedRows(VsGrid, apNumber);
    if (receiptRows.isEmpty()) {
        DpApIDR = 0;
        // Uses the invoice rate, whereas the tax page uses the tax rate: 1,000 at 15,500 and
        // 15,400 gives 15,500,000 here and 15,400,000 there.
        GrnDppIDR = clsSystem::XRound(tdbJumlah->value() * tdbKurs->value(), 2);
        PpnIDR = SDPP_IDR[1]->value();
        // An invoice without receipts is never booked on the purchase link account.
        if (txtEntri[9]->text() == LinkAccounts::account(QStringLiteral("PEMBELIAN")))
            txtEntri[9]->clear();
    } else {
        // Must come before the sum below, since it rounds the deduction cells that the sum reads.
        if (!CalcGrnDppIDR())
            return true;
        // The deducted base as CalcGrnDppIDR left it, to the cent.
        DpDppTotal = 0;
        for (int r : deductionRows)
            DpDppTotal += documents::cellNumber(vsPanjar->textMatrix(r, apDpp));
        // Receipts less deductions should equal the amount, within 100,000 in home currency. At a
        // rate of 15,500, receipts of 10,000, deductions of 2,000 and an amount of 7,990 differ by
        // 155,000 and are refused; an amount of 7,995 differs by 77,500 and passes.
        const double difference = std::abs(tdbKurs->value() * (tdbGRN[0]->value() - DpDppTotal - tdbJumlah->value()));
        if (difference > 100000)
            // Plain decimal text behind a blank, no grouping.
            return refuse(QStringLiteral("Nilai DPP yang di input bermasalah, selisih (  ") + QString::number(difference, 'g', 15)
                              + QStringLiteral(" ) ...!!!"),
                          nullptr);
        // Only the first receipt's percent is compared with the one entered.
        const QString receipt = VsGrid->textMatrix(receiptRows.first(), apNumber).trimmed();
        const auto pct = oCnn->query(QStringLiteral("select PctPPN from Inv_Pembelian where PTID=? and LOID=? and NoFaktur=? and Tipe='B'"),
                                     {sPTID, sLOID, receipt});
        // A receipt that could not be read has no percent of nought: nothing is saved.
        if (!pct || !pct->isOpen())
            return refuse(invoicesave::readFailureText(txtEntri[0]->text(), QStringLiteral("Penerimaan ") + receipt), nullptr);
        nErrNo = 0;
        sErrMsg.clear();
        // A receipt that was looked for but not found counts as 0 percent, unlike a failed read. A
        // different percent is a question, not a refusal.
        if ((pct->Eof() ? 0.0 : pct->value(0).toDouble()) != tdbPPN->value()
            && !oSystem->AskDialog(QStringLiteral("jumlah persen PPN yang dimasukkan tidak sesuai dengan PO , Lanjutkan... ?")))
            return true;
    }
    if (txtEntri[9]->text().trimmed().isEmpty() || txtEntri[12]->text().trimmed().isEmpty()) {
        SSTab1->setCurrentIndex(2);
        return refuse(QStringLiteral("Kode Perkiraan GL tidak boleh kosong...!!!"),
                      txtEntri[9]->text().trimmed().isEmpty() ? txtEntri[9] : txtEntri[12]);
    }
    // Asked last, once nothing else objects. It is negated because a yes must come back as false
    // to let the save go on.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmAPIn::SaveInvoice()
{
    // The second function fills the draft from the window and answers false when a grid cell is no
    // number.
    saveInvoice<payables::PayableDraft>([this] { return ValidateInvoice(); }, [this](payables::PayableDraft& d) {
        d.supplierId = txtEntri[1]->text().trimmed();
        d.supplierInvoice = txtEntri[7]->text().trimmed();
        d.accCost = txtEntri[9]->text().trimmed();
        d.accPayable = txtEntri[10]->text().trimmed();
        d.pib = txtEntri[14]->text().trimmed();
        // These two are the tax page's figures, at the tax rate or as typed; the receipt base and
        // deducted base below come from ValidateInvoice.
        d.totalDppIdr = SDPP_IDR[0]->value();
        d.totalPpnIdr = SDPP_IDR[1]->value();
        d.grnDppIdr = GrnDppIDR;
        d.dpApIdr = DpApIDR;
        d.downPaymentInvoice = chkPanjar->isChecked();
        for (int r : keyedRows(VsGrid, apNumber)) {
            payables::PayableDraft::Receipt l;
            l.doc = VsGrid->textMatrix(r, apNumber).trimmed();
            if (!gridNumber(VsGrid, r, apDpp, &l.dpp) || !gridNumber(VsGrid, r, apPpn, &l.ppn) || !gridNumber(VsGrid, r, apRate, &l.rate))
                return false;
            d.receipts << l;
        }
        for (int r : keyedRows(vsPanjar, apNumber)) {
            payables::PayableDraft::Deduction l;
            l.dpNo = vsPanjar->textMatrix(r, apNumber).trimmed();
            // When the invoice has receipts, the base read here is the one CalcGrnDppIDR rounded
            // in the grid, so the saved lines agree with the checked sum.
            if (!gridNumber(vsPanjar, r, apDpp, &l.dpp) || !gridNumber(vsPanjar, r, apPpn, &l.ppn) || !gridNumber(vsPanjar, r, apRate, &l.rate)
                || !gridNumber(vsPanjar, r, apTaxRate, &l.taxRate))
                return false;
            d.deductions << l;
        }
        return true;
    }, payables::postedMeanwhileText());
}

#include "moc_frmAPIn.cpp"
