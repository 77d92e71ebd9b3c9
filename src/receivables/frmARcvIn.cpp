/*
 * Enters and changes a receivable invoice with its billed sales, down-payment deductions and tax
 * record. The boxes and grids hold the working state; CalcTotals collects them, has
 * receivables::calcTotals work them out and writes the results back. It also leaves the rupiah
 * totals and vDPAR in members that SaveInvoice copies into the draft. IsInvalid therefore has to
 * run before the draft is filled: besides checking, it settles those members, the customer
 * reference and the down-payment account. The order, bank and down-payment objects exist only
 * between onLoad and onUnload.
 */
#include "receivables/frmARcvIn.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "masters/pattern/MasterData.h"
#include "ledger/clsGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "receivables/ARMath.h"
#include "receivables/ARSave.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The values are column numbers of the grid of billed sales, counted from 0, so a name inserted in
// the middle shifts every column after it.
enum BilledCol { bCek, bCustRef, bOrder, bSale, bDpp, bPpn, bRate };
// Columns of the down-payment grids.
enum DeductionCol { dNumber = 2, dDpp, dPpn, dRate, dTaxRate };

double arCell(const ui::LineGrid* grid, int row, int col) { return documents::cellNumber(grid->textMatrix(row, col)); }

using IB = InvoiceEntryWindow::Box;
using IT = InvoiceEntryWindow::TaxBox;

// What the receivable invoice declares of its window. Beside the payable invoice it has the salesman, the
// transfer account and the facility remark of the tax invoice; the revenue account is typed; a currency set
// from a sales order counts as chosen; "Outstanding" still lists sales on a down-payment invoice.
const InvoiceEntryWindow::Setup receivableInvoice{
    .partner = DocumentEntryWindow::PartnerKind::Customer,
    .title = "Nota Piutang",
    .module = "INV_AR",
    .numberTable = "Inv_AR",
    .boxes = {IB::Number, IB::Generate, IB::Partner, IB::Date, IB::Term, IB::DueDate, IB::Currency, IB::Rate, IB::Salesman,
              IB::Remark, IB::GLDate, IB::Text7, IB::TransferAccount, IB::Text14, IB::DownPayment, IB::Order},
    .taxBoxes = {IT::Number, IT::Date, IT::Kinds, IT::Rate, IT::Autono, IT::Remark, IT::Form, IT::FreeVat},
    .invoiceCaption = "Invoice",
    .taxCaption = "Tax Invoice",
    .numberCaption = "No Faktur ",
    .text7Caption = "Transfer Rekening :",
    .text14Caption = "SPPB",
    .downPaymentCaption = "Panjar Penjualan",
    .orderCaption = "Order No",
    .taxRateFormat = nullptr,
    .freeVatName = "chkPPN",
    .freeVatCaption = "Free PPN",
    .accountCaptions = {"Acc. Penjualan/Pendapatan", "Acc. Piutang", "Acc. Discount", "Acc. PPN"},
    .accountsDisabled = true,
    .amountCaption = "Jumlah",
    .totalCaption = "Total",
    .paidCaption = "Pelunasan",
    .vatTyped = false,
    .receiptAmounts = false,
    .charges = true,
    .okOnOfferPage = false,
    .linkAccounts = {"PENJUALAN", "PIUTANG", "DISCJUAL", "PPNKELUARAN"},
    .downPaymentAccount = "DPJUAL",
    .partnerMissing = "Customer Harus Diisi...!!!",
    .billedKey = bSale,
    .deductionKey = dNumber,
    .currencyOnEveryChange = true,
    .offerOnDownPayment = true,
    .downPaymentClearsDeductions = false,
};

}  // namespace

frmARcvIn::frmARcvIn(QWidget* parent) : InvoiceEntryWindowOf(receivableInvoice, parent)
{
    setObjectName(QStringLiteral("frmARcvIn"));
    connect(cboJenisTrans, &QComboBox::currentIndexChanged, this, &frmARcvIn::FillTaxDesc);
    // A changed VAT amount only renews the total. CalcTotals is not run, so the typed VAT is not
    // worked out anew.
    connect(tdbJlhPPN, &ui::NumericBox::valueChanged, this, &frmARcvIn::CalcGrandTotal);
    // In the open down payments only the tick, the tax base and the VAT take an edit.
    connect(vsPanjarDtl, &ui::LineGrid::beforeEdit, this, [](int, int col, bool* cancel) {
        *cancel = !(col == 0 || col == dDpp || col == dPpn);
    });
    connect(vsPanjarDtl, &ui::LineGrid::afterEdit, this, &frmARcvIn::downPaymentEdited);
    declareOrderPicker(m_orderPicker, m_order, &clsOrderJual::CUST_ID, [this] { TakeOrder(); });
    // m_bank does not exist yet at this point; the lambda looks it up at the click, after onLoad
    // has created it.
    connect(cmdAccount, &QPushButton::clicked, this, [this] { pickLedgerAccount(m_bank.get(), txtEntri[7], QStringLiteral("2")); });
    // This answers the user's own choice only. Code that sets a salesman goes through
    // SelectSalesman, which likewise moves both boxes and reloads the offer.
    connect(cboSales, &QComboBox::activated, this, [this](int at) {
        cboSalesId->setCurrentIndex(at);
        loadOffer();
    });
}

frmARcvIn::~frmARcvIn() = default;

void frmARcvIn::onLoad()
{
    InvoiceEntryWindowOf::onLoad();
    m_order = std::make_unique<clsOrderJual>();
    m_bank = std::make_unique<clsGL>();
    m_downPayment = std::make_unique<clsAR>();
    fillSalesmen(cboSales, cboSalesId);
    FillTaxDesc();
    // FillTaxDesc leaves the list without a selection, so the first entry has to be chosen after
    // it.
    cboTaxKet->setCurrentIndex(0);
    // Without the right the boxes are merely not shown; the calculations go on using their values.
    showWithLabels(oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false), {tdbJumlah, tdbTotal, tdbPPN, tdbJlhPPN});
}

// The picker is released before m_order, the object it was declared with.
void frmARcvIn::onUnload()
{
    InvoiceEntryWindowOf::onUnload();
    m_orderPicker.reset();
    m_order.reset();
    m_bank.reset();
    m_downPayment.reset();
}

// A code missing from the list changes nothing: the present salesman stays and the offer is not
// loaded again.
void frmARcvIn::SelectSalesman(const QString& id)
{
    if (cboSalesId->findText(id) < 0)
        return;
    selectSalesman(cboSales, cboSalesId, id);
    loadOffer();
}

void frmARcvIn::loadDocument(bool existing)
{
    // Marks the time in which boxes and grids are filled one by one. CalcTotals runs once at the
    // end, when the flag is down and all its inputs are in place.
    m_loading = true;
    if (existing) {
        m_data->GetData();
        // The lock date itself is locked, as the save's check has it.
        enableSave(!m_data->Posted && !m_data->PrnInv && !m_data->PrnFP && !m_data->PrnKW, m_data->GLDate, true);
        // The tax number has a save button of its own. Either of the two rights enables it,
        // whatever the posted and printed marks say, so it can stay usable while the invoice
        // itself is locked.
        cmdFPSave->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_AR"), 1, false)
                              || oSystem->AllowAccess(QStringLiteral("INV_AR"), 0, false));
        showLoaded(loadedOf(*m_data, m_data->CUST_ID, m_data->Acc_Pendapatan, m_data->Acc_Piutang));
        txtEntri[7]->setText(m_data->BankAcc);
        SelectSalesman(m_data->SalesId);
        txtEntri[14]->setText(m_data->SPPB);
        tdbCharges->setValue(m_data->Charges);
        // The down-payment tick is not read from a field of its own but follows from a stored
        // order number.
        chkPanjar->setChecked(!m_data->ORDERNO.isEmpty());
        LoadTax();
    } else {
        cmdFPSave->setEnabled(false);
        // The tax kinds, form and remark keep the last choice.
        clearForNew();
        tdbCharges->setValue(0);
        tdbPPN->setValue(nVAT);
        cmdOrder->setEnabled(false);
        tdbKurs->setValue(oSystem->GetIDRRate(QStringLiteral("IDR"), oSystem->today()));
    }
    txtEntri[0]->setReadOnly(!isNew());
    cmdGen->setEnabled(isNew());
    const QString number = isNew() ? QString() : txtEntri[0]->text();
    showBilled(number);
    showDeductions(number);
    // Row 0 is the heading, so one row means an empty grid. Open down payments listed for the
    // previous document can then not be ticked into this one.
    vsPanjarDtl->setRows(1);
    m_loading = false;
    CalcTotals();
}

bool frmARcvIn::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key, so F5 in the tax number box only proposes a number and goes
    // no further.
    if (watched == txtTaxNo && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        ProposeTaxNo();
        return true;
    }
    return InvoiceEntryWindowOf::eventFilter(watched, event);
}

// --- header reactions -----------------------------------------------------------------------------------------

void frmARcvIn::partnerPicked()
{
    // The salesman is set last because SelectSalesman reloads the offer, and the customer's boxes
    // should be filled by then.
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    txtEntri[7]->setText(customer->BP_DefAccountNo);
    tdbTerm->setValue(customer->Terms);
    SelectSalesman(oSystem->CustSalesman(customer->CUST_ID));
}

void frmARcvIn::ShowCustomer() { showPartnerTerms(); }

void frmARcvIn::partnerLeft()
{
    // Has to come first: whether txtEntri[2] is empty afterwards decides if the customer counts as
    // known.
    ShowCustomer();
    // An id the register does not hold has no salesman: the empty entry.
    const bool known = !txtEntri[2]->text().isEmpty();
    SelectSalesman(known ? oSystem->CustSalesman(partnerAs<clsCustomer>()->CUST_ID) : QString());
}

// Fills the invoice from the order named in txtEntri[13]. The customer box is set before
// ShowCustomer, which works from it, and the VAT percent is that of the invoice date, as the
// exchange rate is.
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
        // Rupiah VAT is kept without decimals, other currencies with two. At 11 percent, 1,000,005
        // in IDR gives 110,000.55 and is stored as 110,001, while 100.55 in another currency gives
        // 11.06.
        const int places = cboUang->currentText() == QLatin1String("IDR") ? 0 : 2;
        tdbJlhPPN->setValue(clsSystem::XRound(tdbJumlah->value() * tdbPPN->value() / 100, places));
        cboUang->setEnabled(false);
    } else {
        if (!orderMissing())
            return;  // the order could not be read: told, the boxes as they were
        tdbDisc->setValue(0);
        tdbPPN->setValue(clsSystem::VAT(date));
    }
    // The rate of the invoice date, never the order's own.
    tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), date));
}

// Deductions already taken are amounts in the former currency, so they are dropped and only the
// heading row stays.
void frmARcvIn::currencyChangedLines() { vsPanjar->setRows(1); }

// The outstanding sales of the customer and currency up to the invoice date.
void frmARcvIn::showOffer()
{
    // The date limit is a property of the data class, so it has to be set before the read. The
    // rows land in vsDetail, where AddTickedSales picks them up.
    m_data->R_Date1 = dtpDate->date();
    m_data->OpenDataDetail(QString(), txtEntri[1]->text(), cboUang->currentText(), QString(), true);
    oSystem->SetVsGrid(m_data, vsDetail, m_data->ListFields(), 1, true);
}

// --- billed sales and totals ----------------------------------------------------------------------------------

bool frmARcvIn::SalesmanFromLines()
{
    // Only the first billed sale decides: with sales of orders A and B, the salesman of A is
    // taken. An invoice without lines is no failure and answers true, so that IsInvalid can go on.
    const QList<int> lines = keyedRows(VsGrid, bSale);
    if (lines.isEmpty())
        return true;
    // A line without order (or an order gone) leaves the salesman as it is; an order that could not be read is
    // told. The salesman's offer is loaded again as it is selected: a failure of that read is told too.
    switch (lookUp(*m_order, VsGrid->textMatrix(lines.first(), bOrder).trimmed())) {
    case LookUp::NotRead:
        return false;
    case LookUp::NotFound:
        return true;
    case LookUp::Found:
        break;
    }
    SelectSalesman(m_order->SalesId);
    return !oSystem->IsError();
}

void frmARcvIn::AddTickedSales()
{
    // The ticked sales to the top of the list, in their order, as they are appended below.
    if (vsDetail->rows() > 1) {
        // The grid is split and written back with each group in its old order: of rows 1 to 4 with
        // 2 and 4 ticked, the result is 2, 4, 1, 3. All cells are copied, the tick column
        // included, so a tick moves with its row. Row r takes entry r-1 because row 0 is the
        // heading.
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
    // The callback answers the message that refuses a sale, or an empty text to accept it. Its
    // last argument tells whether this invoice already has the sale, and then the database is not
    // asked.
    takeTickedInto(vsDetail, VsGrid, bSale, bRate, [this](int, const QString& sale, bool billed) {
        // A sale is billed once: not twice in this invoice, nor by another invoice saved meanwhile.
        if (!billed) {
            // An existing invoice is left out of the search by its own number; otherwise its
            // stored lines would refuse a sale that was removed and ticked again.
            const auto other = oCnn->query(QStringLiteral("select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and Tipe='S'"
                                                          " and GRNNO=? and NoFaktur<>?"),
                                           {sPTID, sLOID, sale, isNew() ? QStringLiteral("") : txtEntri[0]->text()});
            // A read that failed says nothing of another invoice: the sale is not taken, the failure told.
            if (!other || !other->isOpen()) {
                const QString told = failure::worded(QStringLiteral("Memeriksa Surat Jalan ") + sale, oCnn->errorText(), true);
                // The returned text already carries the failure, so the error marks are cleared
                // and later tests do not report it a second time.
                nErrNo = 0;
                sErrMsg.clear();
                return told;
            }
            billed = !other->Eof();
        }
        return billed ? QStringLiteral("Surat Jalan ") + sale + QStringLiteral(" sudah ditagih...!!!") : QString();
    });
    SalesmanFromLines();
    CalcTotals();
}

// Safe to repeat after any change to the lines, as it gathers every input afresh from the boxes
// and grids.
void frmARcvIn::CalcTotals()
{
    receivables::TotalsInput in;
    for (int r : keyedRows(VsGrid, bSale))
        in.lines << receivables::BilledLine{arCell(VsGrid, r, bDpp), arCell(VsGrid, r, bPpn), arCell(VsGrid, r, bRate)};
    const QList<int> deductions = keyedRows(vsPanjar, dNumber);
    for (int r : deductions)
        in.deductions << receivables::Deduction{arCell(vsPanjar, r, dDpp), arCell(vsPanjar, r, dPpn)};
    in.currency = cboUang->currentText();
    in.invoiceDate = dtpDate->date();
    in.amount = tdbJumlah->value();
    in.discountPercent = tdbDisc->value();
    in.discount = tdbJlhDisc->value();
    in.ppnPercent = tdbPPN->value();
    in.ppnAmount = tdbJlhPPN->value();
    in.taxRate = NumTaxRate->value();
    const receivables::Totals t = receivables::calcTotals(in);
    // The results are matched by position: entry i belongs to the i-th row found above, so the
    // list of rows must not be built anew in between.
    for (int i = 0; i < deductions.size(); ++i) {
        vsPanjar->setTextMatrix(deductions[i], dDpp, documents::cellText(t.deductions[i].dpp));
        vsPanjar->setTextMatrix(deductions[i], dPpn, documents::cellText(t.deductions[i].ppn));
    }
    // With billed sales the amounts follow from the lines, so they are written back, and customer,
    // currency and amount are locked. Without any the typed amounts stay as they are and their
    // boxes are opened.
    const bool hasLines = !in.lines.isEmpty();
    if (hasLines) {
        cboUang->setEnabled(false);
        cmdVendor->setEnabled(false);
        txtEntri[1]->setReadOnly(true);
        tdbJumlah->setEnabled(false);
        tdbJumlah->setValue(t.amount);
        tdbJlhDisc->setValue(t.discount);
        tdbPPN->setValue(t.ppnPercent);
        tdbJlhPPN->setValue(t.ppnAmount);
    } else {
        orderTextChanged();
        for (ui::NumericBox* b : {tdbJumlah, tdbPPN, tdbJlhPPN})
            b->setEnabled(true);
    }
    // The VAT box triggers this only when its own value changes. A new amount or discount with the
    // same VAT would leave the total behind without this call.
    CalcGrandTotal();
    nTotalPPNIDR = t.totalPpnIdr;
    vDPAR = t.dpAr;
    nTotalDPPIDR = t.totalDppIdr;
    // The invoice date limits the sales on offer and enters into the totals, so it is held while
    // any sale is billed.
    dtpDate->setEnabled(!hasLines);
}

// An amount of 1,000 with 100 discount and 99 VAT gives 999.
void frmARcvIn::CalcGrandTotal() { tdbTotal->setValue(tdbJumlah->value() - tdbJlhDisc->value() + tdbJlhPPN->value()); }

// VAT is taken on the amount after discount: 1,000,000 less 100,000 hands over a base of 900,000.
void frmARcvIn::vatStep()
{
    tdbJlhPPN->setValue(receivables::vatAmount(tdbJumlah->value() - tdbJlhDisc->value(), tdbPPN->value(), cboUang->currentText()));
}

// --- down-payment deductions ----------------------------------------------------------------------------------

void frmARcvIn::downPaymentEdited(int row, int col)
{
    // Only a changed tax base moves the VAT; a VAT typed by hand stands, and a row without VAT
    // stays without.
    if (col != dDpp || arCell(vsPanjarDtl, row, dPpn) <= 0)
        return;
    // The VAT follows the down-payment invoice's own percent.
    double percent = 0;
    switch (lookUp(*m_downPayment, vsPanjarDtl->textMatrix(row, dNumber).trimmed())) {
    case LookUp::Found:
        percent = m_downPayment->PPN;
        break;
    case LookUp::NotRead:
        return;  // the percent is not known: the VAT stays as it was rather than nought (the failure told)
    // A down-payment invoice that is gone leaves the percent at 0, and the VAT of the row becomes
    // 0.
    case LookUp::NotFound:
        break;
    }
    nErrNo = 0;
    sErrMsg.clear();
    // At 11 percent a base of 500.25 gives 55.0275, which is entered as 55.03.
    vsPanjarDtl->setTextMatrix(row, dPpn, documents::cellText(clsSystem::XRound(arCell(vsPanjarDtl, row, dDpp) * percent / 100, 2)));
}

// Takes the ticked down payments into the invoice, each only as far as its base and its VAT are
// still undeducted, and then works out the totals again.
void frmARcvIn::AddTickedDownPayments()
{
    const QString self = isNew() ? QStringLiteral("") : txtEntri[0]->text();
    takeTickedInto(vsPanjarDtl, vsPanjar, dNumber, dTaxRate, [&](int r, const QString& dp, bool taken) {
        if (taken)
            return QStringLiteral("Panjar ") + dp + QStringLiteral(" sudah dipotong di nota ini...!!!");
        // What other invoices have not yet deducted of it, as the database holds it now.
        const auto left = oCnn->query(
            QStringLiteral("select a.JlhFaktur - isnull(b.DPP,0) as DPP, a.PPN - isnull(b.PPN,0) as PPN from Inv_AR a"
                           " left join (select DPNO, sum(isnull(DPP,0)) as DPP, sum(isnull(PPN,0)) as PPN from Inv_AR_DP"
                           " where PTID=? and LOID=? and DPNO=? and DPTipe='S' and not (Tipe='S' and NoFaktur=?) group by DPNO) b"
                           " on (a.NoFaktur=b.DPNO) where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S'"),
            {sPTID, sLOID, dp, self, sPTID, sLOID, dp});
        if (!left || !left->isOpen()) {
            // Not read is not "nothing left": told as the failure it is.
            const QString told = failure::worded(QStringLiteral("Memeriksa sisa panjar ") + dp, oCnn->errorText(), true);
            nErrNo = 0;
            sErrMsg.clear();
            return told;
        }
        const double dpp = arCell(vsPanjarDtl, r, dDpp), ppn = arCell(vsPanjarDtl, r, dPpn);
        // Base and VAT are tested separately, and differences below half a cent are let pass. With
        // 1,000 paid down and 700 deducted elsewhere, 300 remain: 300.004 is accepted, 300.01
        // refused. A down payment that no longer exists gets the same refusal.
        if (left->Eof() || clsSystem::XRound(dpp - left->number(QStringLiteral("DPP")), 2) > 0
            || clsSystem::XRound(ppn - left->number(QStringLiteral("PPN")), 2) > 0) {
            nErrNo = 0;
            sErrMsg.clear();
            return QStringLiteral("Potongan panjar ") + dp + QStringLiteral(" melebihi sisa panjar...!!!");
        }
        return QString();
    });
    CalcTotals();
}

// --- the tax block --------------------------------------------------------------------------------------------

void frmARcvIn::FillTaxDesc()
{
    // The remarks depend on the chosen transaction kind, so the list is built anew. Its first
    // entry is fixed, which lets the index serve as the stored value: SaveInvoice writes it and
    // LoadTax selects by it.
    cboTaxKet->clear();
    cboTaxKet->addItem(QStringLiteral("0. <<>>"));
    cboTaxKet->addItems(receivables::facilityRemarks(cboJenisTrans->currentText()));
    // No entry is chosen here; callers that need one set it afterwards, and IsInvalid falls back
    // to the first.
    cboTaxKet->setCurrentIndex(-1);
}

void frmARcvIn::LoadTax()
{
    const std::optional<TaxRecord> r = readTaxRecord(QStringLiteral("S"), QStringLiteral("S"));
    if (!r && m_taxUnread)
        return;  // told; the page is not taken for an invoice without a tax record
    if (!r) {
        txtTaxNo->clear();
        txtAuto->clear();
        dtpTax->setDate(oSystem->today());
        cboTaxKet->setCurrentIndex(0);
        return;
    }
    // A stored kind no entry begins chooses the last entry.
    showTaxRecord(*r, false);
    chkPPN->setChecked(r->freeVat);
    // The remarks must match the kind just shown. The signal for this comes only when the kind
    // changes, hence the direct call. The index is then kept within the list: with five entries, a
    // stored 9 selects 4.
    FillTaxDesc();
    cboTaxKet->setCurrentIndex(qBound(0, r->remark, cboTaxKet->count() - 1));
}

bool frmARcvIn::IsTaxNoUsed()
{
    // The marks are cleared first so that an error found afterwards belongs to this test. A true
    // answer can mean a number in use or a failed read; taxNoRefusal tells them apart by nErrNo.
    nErrNo = 0;
    sErrMsg.clear();
    return receivables::taxSerialUsers(txtTaxNo->text(), txtAuto->text()) != 0;
}

// Gives an empty text when the number is free, the message about a used number when one was found,
// and the worded failure when the test itself went wrong. In that last case the error marks are
// cleared, since the text now carries them.
QString frmARcvIn::taxNoRefusal()
{
    if (!IsTaxNoUsed())
        return QString();
    if (nErrNo == 0)
        return QStringLiteral("No Faktur pajak telah pernah dimasukkan...!!!");
    const QString failure = clashText(sErrMsg);
    nErrNo = 0;
    sErrMsg.clear();
    return failure;
}

void frmARcvIn::ProposeTaxNo()
{
    // A tax date in 2024 gives "24"; with "000" as sTaxNo the prefix searched for is then
    // "000-24".
    const QString yy = QString::number(dtpTax->date().year()).right(2);
    // The prefix is a setting the operator types: bound, its wildcards and quotes taken as they are.
    const QString p = sTaxNo + QLatin1Char('-') + yy;
    // An empty answer can mean no number yet or a failed read. Comparing the count of failures
    // before and after the query separates the two.
    const quint64 failures = db::Connection::failureCount();
    // Stored numbers are compared from their fifth character on. The highest is found by comparing
    // texts, which agrees with the numeric order only while the running numbers have equal length.
    const QVariant highest = oCnn->scalar(QStringLiteral("select max(substr(TaxNo, 5)) from Inv_Tax where PTID=? and LOID=? and Type='S' "
                                                         "and substr(TaxNo, 5) like ?")
                                              + db::Dialect::likeEscape(),
                                          {sPTID, sLOID, db::Dialect::likePrefixValue(p)});
    nErrNo = 0;
    sErrMsg.clear();
    // A failed read is no "none yet": the first number of the year would be proposed over the ones stored.
    if (db::Connection::failureCount() != failures) {
        oSystem->SayAlert(failure::worded(QStringLiteral("Membaca nomor faktur pajak terakhir"), oCnn->errorText(), true));
        return;
    }
    txtTaxNo->setText(receivables::nextTaxSerial(sTaxNo, yy, highest.isNull() ? QString() : highest.toString()));
}

// Stores the tax number and its date without touching the rest of the invoice. An empty number is
// passed on without the test for a clash.
void frmARcvIn::saveTaxAlone()
{
    // As every save stores a text (MasterData::value): without outer blanks or a half of a surrogate pair.
    if (!MasterData::value(txtTaxNo->text()).toString().isEmpty()) {
        const QString why = taxNoRefusal();
        if (!why.isEmpty()) {
            refuse(why, txtTaxNo);
            return;
        }
    }
    // Tested again inside the save, under the numbering lock of the tax records.
    taxSaved(receivables::saveTaxSerial(txtEntri[0]->text(), txtAuto->text(), txtTaxNo->text(), dtpTax->date()));
}

double frmARcvIn::taxRate() const { return NumTaxRate->value(); }

// --- validation and save --------------------------------------------------------------------------------------

bool frmARcvIn::IsInvalid()
{
    // Answers true to stop the save. The checks also prepare values the draft needs, and the
    // question to the operator comes last, when nothing is left to refuse.
    if (cboTaxKet->currentText().isEmpty())
        cboTaxKet->setCurrentIndex(0);
    if (ledgerDateRefused() || numberMissing(txtEntri[0]))
        return true;
    if (!txtTaxNo->text().trimmed().isEmpty()) {
        const QString why = taxNoRefusal();
        if (!why.isEmpty())
            return refuse(why, txtTaxNo);
    }
    const QString currency = cboUang->currentText();
    if (currencyRefusedFor(tdbJlhPPN->value()) || partnerRefused())
        return true;
    // A down-payment invoice takes its revenue account from the link account, whatever was typed.
    // This has to happen before the test for empty accounts below.
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPJUAL")));
    if (txtEntri[9]->text().trimmed().isEmpty() || txtEntri[12]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("kode Perkiraan GL tidak boleh kosong...!!!"),
                      txtEntri[9]->text().trimmed().isEmpty() ? txtEntri[9] : txtEntri[12]);
    if (!SalesmanFromLines())
        return true;
    const bool hasDeductions = !keyedRows(vsPanjar, dNumber).isEmpty();
    const bool hasLines = !keyedRows(VsGrid, bSale).isEmpty();
    if (amountMissing(hasDeductions))
        return true;
    // A down-payment invoice cannot deduct down payments: its posting would refuse it.
    if (!hasLines && chkPanjar->isChecked() && hasDeductions)
        return refuse(QStringLiteral("Faktur panjar %1 tidak dapat memotong panjar").arg(txtEntri[0]->text().trimmed()), nullptr);
    // Rupiah is the home currency, so both rates become 1 and the VAT a whole amount. This must
    // precede the home amounts worked out below, which use all three.
    if (currency == QLatin1String("IDR") && tdbJlhPPN->value() > 0) {
        tdbJlhPPN->setValue(documents::wholeRupiah(tdbJlhPPN->value()));
        tdbKurs->setValue(1);
        NumTaxRate->setValue(1);
    }
    // Without billed sales there are no lines to add up: the home totals come from the boxes
    // through unbilledHome, and the reference from the typed order.
    if (!hasLines) {
        vDPAR = 0;
        // An order that could not be read is not an order without a reference: nothing is saved.
        const std::optional<QString> refNo = receivables::orderRefNo(txtEntri[13]->text());
        if (!refNo) {
            const QString what = QStringLiteral("Sales Order ") + txtEntri[13]->text().trimmed();
            return refuse(invoicesave::readFailureText(txtEntri[0]->text(), what), nullptr);
        }
        sCustRefNo = *refNo;
        const receivables::UnbilledHome h =
            receivables::unbilledHome(tdbJumlah->value(), tdbJlhDisc->value(), tdbPPN->value(), tdbJlhPPN->value(), tdbKurs->value(),
                                      NumTaxRate->value(), currency);
        nTotalDPPIDR = h.totalDppIdr;
        nTotalPPNIDR = h.totalPpnIdr;
        tdbJlhPPN->setValue(h.ppnAmount);
    } else {
        // The customer reference is that of the first billed sale. The totals are worked out once
        // more so that the stored figures match the grids as they stand now.
        sCustRefNo = VsGrid->textMatrix(keyedRows(VsGrid, bSale).first(), bCustRef);
        CalcTotals();
    }
    // The answer is turned round: agreeing gives false, which means not invalid, and the save goes
    // on.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

// saveInvoice gets two steps, the check and the filling of the draft. The second answers false to
// stop the save after it has told the reason.
void frmARcvIn::SaveInvoice()
{
    saveInvoice<receivables::InvoiceDraft>([this] { return IsInvalid(); }, [this](receivables::InvoiceDraft& d) {
        d.customerId = txtEntri[1]->text().trimmed();
        // The hidden code box is brought to the index of the shown name before the code is read. A
        // blank name leaves the salesman of the draft empty.
        if (!cboSales->currentText().isEmpty() && cboSales->currentIndex() >= 0) {
            cboSalesId->setCurrentIndex(cboSales->currentIndex());
            d.salesId = cboSalesId->currentText();
        }
        d.bankAccount = txtEntri[7]->text().trimmed();
        d.sppb = txtEntri[14]->text();
        d.custRefNo = sCustRefNo;
        d.accRevenue = txtEntri[9]->text().trimmed();
        d.accReceivable = txtEntri[10]->text().trimmed();
        // Transactions 07 and 08 are free of VAT.
        if (d.taxJenis == QLatin1String("07") || d.taxJenis == QLatin1String("08")) {
            // The draft already has its tax fields at this point, so setting the box alone would
            // no longer reach it; both are set.
            chkPPN->setChecked(true);
            d.freeVat = true;
        }
        const QList<int> lines = keyedRows(VsGrid, bSale);
        // Billed sales come before the tick: an invoice with lines is "1" even when the
        // down-payment box is ticked. Without lines the tick gives "3", and its absence "2".
        d.kind = !lines.isEmpty() ? QStringLiteral("1") : chkPanjar->isChecked() ? QStringLiteral("3") : QStringLiteral("2");
        // An index of -1, meaning no choice, is stored as 0.
        d.taxDesc = qMax(0, cboTaxKet->currentIndex());
        d.dpAr = vDPAR;
        d.totalDppIdr = nTotalDPPIDR;
        d.totalPpnIdr = nTotalPPNIDR;
        // With billed sales the order of the first line supplies the contact; the typed order
        // number counts only without lines.
        const QString order = lines.isEmpty() ? txtEntri[13]->text().trimmed() : VsGrid->textMatrix(lines.first(), bOrder).trimmed();
        const std::optional<receivables::OrderContact> contact = receivables::orderContact(order);
        // refuse answers true, as IsInvalid uses it, so its negation gives the false that stops
        // the save.
        if (!contact)
            return !refuse(invoicesave::readFailureText(txtEntri[0]->text(), QStringLiteral("Sales Order ") + order), nullptr);
        d.contact = contact->contact;
        d.purchaser = contact->purchaser;
        d.purchaserEmail = contact->email;
        for (int r : lines)
            d.lines << receivables::InvoiceDraft::Line{VsGrid->textMatrix(r, bSale).trimmed(), arCell(VsGrid, r, bDpp),
                                                       arCell(VsGrid, r, bPpn), arCell(VsGrid, r, bRate)};
        for (int r : keyedRows(vsPanjar, dNumber)) {
            receivables::InvoiceDraft::DownPayment dp;
            dp.dpNo = vsPanjar->textMatrix(r, dNumber).trimmed();
            dp.dpp = arCell(vsPanjar, r, dDpp);
            dp.ppn = arCell(vsPanjar, r, dPpn);
            dp.rate = arCell(vsPanjar, r, dRate);
            dp.taxRate = arCell(vsPanjar, r, dTaxRate);
            // A down-payment invoice that no longer exists is passed over; one that could not be read stops the save.
            const LookUp downPayment = lookUpUntold(*m_downPayment, dp.dpNo);
            if (downPayment == LookUp::NotRead)
                return !refuse(invoicesave::readFailureText(txtEntri[0]->text(), QStringLiteral("Panjar ") + dp.dpNo), nullptr);
            if (downPayment == LookUp::NotFound) {
                // A missing down payment is no failure of the save, so its message is dropped
                // before the next one is looked up.
                sErrMsg.clear();
                continue;
            }
            // The home amounts depend on the down-payment invoice's own totals, which
            // m_downPayment holds from the lookup just above; another lookup in between would
            // bring in the wrong invoice's figures.
            const receivables::DeductionHome h = receivables::deductionHome(
                dp.dpp, dp.ppn, dp.rate, dp.taxRate,
                {m_downPayment->JUMLAH, m_downPayment->Total_DPP, m_downPayment->JlhPPN, m_downPayment->Total_PPN});
            dp.idrDpp = h.dpp;
            dp.idrPpn = h.ppn;
            d.downPayments << dp;
        }
        return true;
    }, QStringLiteral("Nota ini telah di posting atau dicetak, perubahan tidak disimpan...!!!"));
}

#include "moc_frmARcvIn.cpp"
