#include "receivables/frmNKIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "receivables/clsNK.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using documents::cellNumber;

namespace {

// What the credit note declares of its window: a customer's note over sales returns, offered by salesman too,
// whose VAT comes from its lines while it has any.
const ReturnNoteEntryWindow::Setup creditNoteWindow{
    .partner = DocumentEntryWindow::PartnerKind::Customer,
    .title = "Nota Kredit",
    .module = "INV_NC",
    .boxes = {ReturnNoteEntryWindow::Box::Number, ReturnNoteEntryWindow::Box::Generate, ReturnNoteEntryWindow::Box::Partner,
              ReturnNoteEntryWindow::Box::Date, ReturnNoteEntryWindow::Box::Term, ReturnNoteEntryWindow::Box::DueDate,
              ReturnNoteEntryWindow::Box::Currency, ReturnNoteEntryWindow::Box::Rate, ReturnNoteEntryWindow::Box::GLDate,
              ReturnNoteEntryWindow::Box::Salesman, ReturnNoteEntryWindow::Box::Remark, ReturnNoteEntryWindow::Box::DownPayment,
              ReturnNoteEntryWindow::Box::Order},
    .invoicePage = "tabInvoice",
    .invoiceCaption = "Invoice",
    .taxPage = "tabTax",
    .taxCaption = "Tax Invoice",
    .accountsPage = "tabAccount",
    .accountCaptions = {"Acc. Retur Penjualan/Biaya", "Acc. Piutang", "Acc. Discount", "Acc. PPN"},
    .accountLength = 30,
    .numberCaption = "No Faktur ",
    .orderCaption = "Sales Order",
    .rateFormat = nullptr,
    .partnerDisabled = false,
    .paidCaption = "Bayar",
    .charges = true,
    .series = receivables::creditNoteSeries,
    .prefix = "NK",
    .numberTable = "Inv_AR",
    .numberWord = "nota kredit",
    .tickCol = frmNKIn::cCek,
    .keyCol = frmNKIn::cGrn,
    .firstCol = frmNKIn::cCustRef,
    .lastCol = frmNKIn::cRate,
    .partnerMissing = "Customer Harus Diisi...!!!",
    .noteWord = "Nota Kredit",
    .coveredBy = receivables::returnCreditedBy,
    .linkAccounts = {"RETURJUAL", "PIUTANG", "DISCJUAL", "PPNKELUARAN"},
    .downPaymentAccount = "DPJUAL",
    .staleMessage = "Nota Kredit ini telah diposting, perubahan tidak disimpan...!!!",
    .vatFromLines = true,
    .ratesFollowDates = false,
    .freshNumberAfterFailure = true,
    .keepsDownPayment = true,
    // A sales order brings its discount and salesman; the rate is always read again for the currency shown.
    .orderTakeOver = {.discountAndSalesman = true, .companyVatWithout = true, .rateAtNoteDate = true},
};

}  // namespace

frmNKIn::frmNKIn(QWidget* parent) : DocumentEntryWindowOf(creditNoteWindow, parent)
{
    setObjectName(QStringLiteral("frmNKIn"));
    declareOrderPicker(m_orderPicker, m_order, &clsOrderJual::CUST_ID, [this] { takeOverOrder(orderTaken()); });
}

frmNKIn::~frmNKIn() = default;

// --- load ---------------------------------------------------------------------------------------------------

void frmNKIn::onLoad()
{
    ReturnNoteEntryWindow::onLoad();
    m_order = std::make_unique<clsOrderJual>();
    // The revenue account is the operator's to choose, discount and VAT are not.
    cmdAcc[0]->setEnabled(true);
    txtEntri[9]->setEnabled(true);
    cmdAcc[2]->setEnabled(false);
    cmdAcc[3]->setEnabled(false);
}

void frmNKIn::showNote()
{
    m_data->GetData();
    showLoaded(loadedOf(*m_data));
    if (!m_tax.show(txtEntri[0]->text(), false))
        tellUnread();
    txtEntri[1]->setText(m_data->CUST_ID);
    findPartner(m_data->CUST_ID, false);
    selectSalesman(cboSales, cboSalesId, m_data->SalesId);
    txtEntri[9]->setText(m_data->Acc_Pendapatan);
    txtEntri[10]->setText(m_data->Acc_Piutang);
    tdbCharges->setValue(m_data->Charges);
    tdbBayar->setValue(0);
}

void frmNKIn::startNote() { tdbPPN->setValue(nVAT); }

bool frmNKIn::showReturns(ui::LineGrid* grid, bool offer) { return showReturnsOf(m_data, grid, offer, salesmanCode(cboSales, cboSalesId)); }

QList<receivables::NoteLine> frmNKIn::lines() const
{
    return linesOf<receivables::NoteLine>(cGrn, [this](int r) {
        return receivables::NoteLine{VsGrid->textMatrix(r, cCustRef), VsGrid->textMatrix(r, cPO), VsGrid->textMatrix(r, cGrn),
                                     cellNumber(VsGrid->textMatrix(r, cDPP)), cellNumber(VsGrid->textMatrix(r, cPPN)),
                                     cellNumber(VsGrid->textMatrix(r, cRate))};
    });
}

void frmNKIn::CalcTotal()
{
    QList<receivables::NoteLine> l = lines();
    // The invoices that billed the returns' goods: their rule and, for a foreign note, their tax rate, as the
    // save works the figures out again.
    if (!l.isEmpty()) {
        QStringList returns;
        for (const receivables::NoteLine& x : std::as_const(l))
            returns << x.grnNo;
        nErrNo = 0;
        const auto parts = receivables::chargedParts(isNew() ? QString() : txtEntri[0]->text(), returns, false);
        if (!parts) {
            oSystem->IsError();
        } else {
            for (receivables::NoteLine& x : l)
                x.charged = parts->value(x.grnNo);
            const double taxRate = receivables::chargedTaxRate(l);
            if (taxRate > 0 && cboUang->currentText() != QLatin1String("IDR") && m_tax.NumTaxRate->value() != taxRate) {
                const bool was = m_loading;
                m_loading = true;
                m_tax.NumTaxRate->setValue(taxRate);
                m_loading = was;
            }
        }
    }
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
    showTotal();
}

// --- customer, order ----------------------------------------------------------------------------------------------------

void frmNKIn::partnerPicked()
{
    auto* customer = partnerAs<clsCustomer>();
    showPartner();
    tdbTerm->setValue(customer->Terms);
    selectSalesman(cboSales, cboSalesId, oSystem->CustSalesman(customer->CUST_ID));
}

std::optional<ReturnNoteEntryWindow::OrderTaken> frmNKIn::orderTaken()
{
    // An order not there and one that could not be read both take nothing; the take-over tells the failure.
    if (lookUpUntold(*m_order, txtEntri[13]->text()) != LookUp::Found)
        return std::nullopt;
    return OrderTaken{.partner = m_order->CUST_ID, .currency = m_order->CurrencyId, .salesman = m_order->SalesId, .terms = m_order->Terms,
                      .pctDisc = m_order->DISC, .pctVat = m_order->PPN, .amount = m_order->JUMLAH, .vat = m_order->JlhPPN};
}

void frmNKIn::partnerLeft()
{
    showPartnerTerms();
    selectSalesman(cboSales, cboSalesId, oSystem->CustSalesman(partnerAs<clsCustomer>()->CUST_ID));
}

// --- validation and save ----------------------------------------------------------------------------------------------

bool frmNKIn::CheckData()
{
    if (dateOrNumberRefused() || currencyRefused() || partnerUnknown(QStringLiteral("Customer tidak Di temukan...!!!")))
        return true;
    if (chkPanjar->isChecked())
        txtEntri[9]->setText(LinkAccounts::account(QStringLiteral("DPJUAL")));
    if (txtEntri[9]->text().isEmpty() || txtEntri[12]->text().isEmpty())
        return refuse(QStringLiteral("kode Perkiraan GL tidak boleh kosong...!!!"), txtEntri[9]->text().isEmpty() ? txtEntri[9] : txtEntri[12]);
    if (totalRefused() || taxNoRefused())
        return true;
    // The home-currency figures as they will be saved.
    CalcTotal();
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmNKIn::SaveData()
{
    saveNote<receivables::NoteDraft>([this] { return CheckData(); }, [this] { return lines(); },
                                     [this](receivables::NoteDraft& d) {
                                         d.custId = txtEntri[1]->text().trimmed();
                                         d.salesId = salesmanCode(cboSales, cboSalesId);
                                         d.accRevenue = txtEntri[9]->text();
                                         d.accReceivable = txtEntri[10]->text();
                                         d.jlhDisc = tdbJlhDisc->value();
                                         d.figures = m_home;
                                         d.figures.jumlah = tdbJumlah->value();
                                         d.figures.pctPPN = tdbPPN->value();
                                         d.figures.jlhPPN = tdbJlhPPN->value();
                                     },
                                     receivables::saveCreditNote);
}

#include "moc_frmNKIn.cpp"
