/*
 * Adapts the shared one-amount note window to debit notes through one constant table of settings,
 * and gives the base window the record's supplier, two accounts and module flag whenever it asks
 * for the current one.
 */
#include "payables/frmNDebetIn.h"

namespace {
const OneAmountNoteEntryWindow::Setup kDebitNoteWindow{
    .partner = DocumentEntryWindow::PartnerKind::Supplier,
    .title = "Nota Debet",
    .module = "INV_ND",
    .goodsTable = "Inv_Pembelian",
    .moduleFlag = "IsAPModul",
    .partnerColumn = "Vendor_Id",
    .series = &clsNDebet::numberSeries,
    .prefix = "ND",
    .accountCaptions = {"Acc. Retur Beli", "Acc. Hutang", "Acc. Discount", "Acc. PPN"},
    .accountLength = 20,
    .accountColumns = {"acc_biaya", "acc_hutang"},
    .linkAccounts = {"HUTANG", "DISCBELI"},
    .currencyLength = 10,
    .rateFormat = "#,###,##0.####",
    .salesman = false,
    .editClearsOrder = true,
    .codesLocked = true,
    .numberAlwaysLocked = true,
    .trimsTexts = true,
    .freshNumberAfterFailure = false,
    .amountViewModule = nullptr,
};
}  // namespace

frmNDebetIn::frmNDebetIn(QWidget* parent) : DocumentEntryWindowOf(kDebitNoteWindow, parent)
{
    setObjectName(QStringLiteral("frmNDebetIn"));
}

OneAmountNoteEntryWindow::Loaded frmNDebetIn::loadCurrent()
{
    // The members passed below are read only after GetData has refreshed them; in the other order
    // the window could show values from an earlier read.
    m_data->GetData();
    return loadedOf(*m_data, m_data->VENDOR_ID, m_data->Acc_Biaya, m_data->Acc_Hutang, m_data->IsAPModul);
}

#include "moc_frmNDebetIn.cpp"
