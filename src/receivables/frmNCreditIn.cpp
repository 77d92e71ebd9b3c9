#include "receivables/frmNCreditIn.h"

#include "receivables/NKSave.h"

namespace {
const OneAmountNoteEntryWindow::Setup kCreditNoteWindow{
    .partner = DocumentEntryWindow::PartnerKind::Customer,
    .title = "Nota Credit",
    .module = "INV_NC",
    .goodsTable = "Inv_Penjualan",
    .moduleFlag = "IsARModul",
    .partnerColumn = "CUST_ID",
    .series = &receivables::creditNoteSeries,
    .prefix = "NK",
    .accountCaptions = {"Acc. Penjualan/Pendapatan", "Acc. Piutang", "Acc. Discount", "Acc. PPN"},
    .accountLength = 30,
    .accountColumns = {"acc_pendapatan", "acc_piutang"},
    .linkAccounts = {"PIUTANG", "DISCJUAL"},
    .currencyLength = 20,
    .rateFormat = nullptr,
    .salesman = true,
    .editClearsOrder = false,
    .codesLocked = false,
    .numberAlwaysLocked = false,
    .trimsTexts = false,
    .freshNumberAfterFailure = true,
    .amountViewModule = "INV_JUAL_FAKTUR",
};
}  // namespace

frmNCreditIn::frmNCreditIn(QWidget* parent) : DocumentEntryWindowOf(kCreditNoteWindow, parent)
{
    setObjectName(QStringLiteral("frmNCreditIn"));
}

OneAmountNoteEntryWindow::Loaded frmNCreditIn::loadCurrent()
{
    m_data->GetData();
    // The view's total of an older note is its amount (no discount, no VAT).
    return loadedOf(*m_data, m_data->CUST_ID, m_data->Acc_Pendapatan, m_data->Acc_Piutang, m_data->IsARModul, m_data->SalesId);
}

#include "moc_frmNCreditIn.cpp"
