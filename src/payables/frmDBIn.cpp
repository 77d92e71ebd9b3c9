#include "payables/frmDBIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/pattern/LookUp.h"
#include "payables/clsDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "purchasing/clsOrderBeli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using documents::cellNumber;

namespace {

// What the debit note declares of its window: a supplier's note over purchase returns, the rate following the
// note date and the tax rate the tax date.
const ReturnNoteEntryWindow::Setup debitNoteWindow{
    .partner = DocumentEntryWindow::PartnerKind::Supplier,
    .title = "Nota Debet",
    .module = "INV_ND",
    .boxes = {ReturnNoteEntryWindow::Box::Number, ReturnNoteEntryWindow::Box::Partner, ReturnNoteEntryWindow::Box::Date,
              ReturnNoteEntryWindow::Box::Currency, ReturnNoteEntryWindow::Box::Rate,
              ReturnNoteEntryWindow::Box::Term, ReturnNoteEntryWindow::Box::DueDate, ReturnNoteEntryWindow::Box::GLDate,
              ReturnNoteEntryWindow::Box::Remark, ReturnNoteEntryWindow::Box::SupplierInvoice, ReturnNoteEntryWindow::Box::Order,
              ReturnNoteEntryWindow::Box::DownPayment},
    .invoicePage = "Frame3",
    .invoiceCaption = "AP Invoice",
    .taxPage = "Frame4",
    .taxCaption = "Faktur Pajak ( Tax )",
    .accountsPage = "Frame2",
    .accountCaptions = {"Acc. Retur Pembelian/Pendapatan", "Acc. Hutang", "Acc. Discount", "Acc. PPN"},
    .accountLength = 20,
    .numberCaption = "Doc No",
    .orderCaption = "Order No",
    .rateFormat = "#,###,##0.####",
    .partnerDisabled = true,
    .paidCaption = "Pelunasan",
    .charges = false,
    .series = payables::debitNoteSeries,
    .prefix = "ND",
    .numberTable = "Inv_AP",
    .numberWord = "nota debet",
    .tickCol = frmDBIn::cCek,
    .keyCol = frmDBIn::cGrn,
    .firstCol = frmDBIn::cPO,
    .lastCol = frmDBIn::cRate,
    .partnerMissing = "Supplier Harus Diisi...!!!",
    .noteWord = "Nota Debet",
    .coveredBy = payables::returnCoveredBy,
    .linkAccounts = {"RETURBELI", "HUTANG", "DISCBELI", "PPNMASUKAN"},
    .downPaymentAccount = "DPBELI",
    .staleMessage = "Nota Debet ini telah diposting, perubahan tidak disimpan...!!!",
    .vatFromLines = false,
    .ratesFollowDates = true,
    .freshNumberAfterFailure = false,
    .keepsDownPayment = false,
    // A purchase order brings neither discount nor salesman and leaves the rate as it stands; none puts it back to 1.
    .orderTakeOver = {.discountAndSalesman = false, .companyVatWithout = false, .rateAtNoteDate = false},
};

}  // namespace

frmDBIn::frmDBIn(QWidget* parent) : DocumentEntryWindowOf(debitNoteWindow, parent)
{
    setObjectName(QStringLiteral("frmDBIn"));
    // Only the return account is the operator's to choose.
    for (int i = 1; i < 4; ++i) {
        txtEntri[9 + i]->setEnabled(false);
        cmdAcc[i]->setEnabled(false);
    }
    // Held with the note, never shown.
    showWithLabels(false, {txtEntri[7], txtEntri[13], cmdOrder, chkPanjar, tdbDisc, tdbJlhDisc, tdbBayar});

    declareOrderPicker(m_orderPicker, m_order, &clsOrderBeli::VENDOR_ID, [this] { takeOverOrder(orderTaken()); });
}

frmDBIn::~frmDBIn() = default;

// --- load ---------------------------------------------------------------------------------------------------

void frmDBIn::onLoad()
{
    ReturnNoteEntryWindow::onLoad();
    m_order = std::make_unique<clsOrderBeli>();
}

void frmDBIn::showNote()
{
    m_data->GetData();
    showLoaded(loadedOf(*m_data));
    txtEntri[1]->setText(m_data->VENDOR_ID);
    findPartner(m_data->VENDOR_ID, false);
    nErrNo = 0;
    txtEntri[7]->setText(m_data->InvoiceNo);
    txtEntri[9]->setText(m_data->Acc_Biaya);
    txtEntri[10]->setText(m_data->Acc_Hutang);
    tdbBayar->setValue(m_data->Bayar);
    // The tax rate the note was saved with; its tax record, when it has one, says the same. A stored kind
    // that no entry of the list begins is kept as it is, and saved so.
    const quint64 failures = db::Connection::failureCount();
    const QVariant taxRate = oCnn->scalar(QStringLiteral("select TaxRate from Inv_AP where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                                          {sPTID, sLOID, m_data->NoFaktur});
    if (db::Connection::failureCount() != failures) {
        // A rate not read is not rate 1: the note is not shown, nor saved again over its stored rate.
        tellUnread();
        enableSave(false);
    } else {
        m_tax.NumTaxRate->setValue(taxRate.isNull() ? 1 : taxRate.toDouble());
    }
    if (!m_tax.show(txtEntri[0]->text(), true))
        tellUnread();
}

void frmDBIn::startNote() { txtEntri[7]->clear(); }

bool frmDBIn::showReturns(ui::LineGrid* grid, bool offer) { return showReturnsOf(m_data, grid, offer); }

QList<payables::DebitLine> frmDBIn::lines() const
{
    return linesOf<payables::DebitLine>(cGrn, [this](int r) {
        return payables::DebitLine{VsGrid->textMatrix(r, cPO), VsGrid->textMatrix(r, cGrn), cellNumber(VsGrid->textMatrix(r, cDPP)),
                                   cellNumber(VsGrid->textMatrix(r, cPPN)), cellNumber(VsGrid->textMatrix(r, cRate))};
    });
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

// --- supplier, order ----------------------------------------------------------------------------------------------------

void frmDBIn::partnerPicked()
{
    showPartner();
    tdbTerm->setValue(partnerAs<clsSupplier>()->Terms);
    // A picked supplier brings the serial of its tax identity as the tax number; a typed one does not.
    clsBP bp;
    if (lookUpWith([&] { return bp.FindDataTax(txtEntri[1]->text()); }) == LookUp::Found)
        m_tax.txtTaxNo->setText(bp.T_SERI);
}

std::optional<ReturnNoteEntryWindow::OrderTaken> frmDBIn::orderTaken()
{
    // An order not there and one that could not be read both take nothing; the take-over tells the failure.
    if (lookUpUntold(*m_order, txtEntri[13]->text()) != LookUp::Found)
        return std::nullopt;
    return OrderTaken{.partner = m_order->VENDOR_ID, .currency = m_order->CurrencyId, .terms = m_order->Terms, .pctVat = m_order->PPN,
                      .amount = m_order->JUMLAH, .vat = m_order->JlhPPN};
}

// --- validation and save ----------------------------------------------------------------------------------------------

bool frmDBIn::ValidData()
{
    if (dateOrNumberRefused() || partnerUnknown(QStringLiteral("Vendor tidak Di temukan...!!!")) || currencyRefused() || totalRefused())
        return true;
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPBELI")));
    if (taxNoRefused())
        return true;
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
        return refuse(QStringLiteral("Kode Perkiraan GL tidak boleh kosong...!!!"), txtEntri[9]->text().isEmpty() ? txtEntri[9] : txtEntri[12]);
    }
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmDBIn::SaveData()
{
    saveNote<payables::DebitDraft>([this] { return ValidData(); }, [this] { return lines(); },
                                   [this](payables::DebitDraft& d) {
                                       d.vendorId = txtEntri[1]->text().trimmed();
                                       d.supplierInvoice = txtEntri[7]->text();
                                       d.accReturn = txtEntri[9]->text();
                                       d.accPayable = txtEntri[10]->text();
                                       d.figures = m_figures;
                                   },
                                   payables::saveDebitNote);
}

#include "moc_frmDBIn.cpp"
