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

frmNDebetIn::~frmNDebetIn() = default;

OneAmountNoteEntryWindow::Loaded frmNDebetIn::loadCurrent()
{
    m_data->GetData();
    return loadedOf(*m_data, m_data->VENDOR_ID, m_data->Acc_Biaya, m_data->Acc_Hutang, m_data->IsAPModul);
}

void frmNDebetIn::ownColumns(DocumentSave::Row& both, DocumentSave::Row& insertOnly) const
{
    using F = DocumentSave::Field;
    // An edit empties the order and delivery columns and keeps the percents.
    both << F(QStringLiteral("Order_No"), QStringLiteral("")) << F(QStringLiteral("SendTo"), QStringLiteral(""));
    insertOnly << F(QStringLiteral("PCTPPN"), 0) << F(QStringLiteral("PCTDISC"), 0) << F(QStringLiteral("JLHDISC"), 0);
}
