#include "masters/reference/frmSalesCust.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.rightsModule = QStringLiteral("INV_SALESMAN");
    o.addRight = 0;
    o.editRight = -1;
    o.deleteRight = 5;
    o.toolbar = false;
    o.search = MasterList::Search::Filter;
    o.enter = MasterList::GridAction::Nothing;
    o.doubleClick = MasterList::GridAction::Nothing;
    return o;
}
}  // namespace

frmSalesCust::frmSalesCust() : MasterListDialog(listOptions()) { setObjectName(QStringLiteral("frmSalesCust")); }

void frmSalesCust::ShowMe(const QString& salesId)
{
    if (!m_data)
        m_data = std::make_unique<clsSalesCust>();
    m_data->setSales_Id(salesId);
    showList();
}

QString frmSalesCust::caption() const { return m_data->Sales_Id() + QStringLiteral("-Customer List"); }

QString frmSalesCust::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Customer '") + m_data->CUST_ID() + QStringLiteral(" dari salesman Ini ?");
}

void frmSalesCust::createEntry()
{
    m_entry.reset(new frmSalesCustIn());
    connect(m_entry.get(), &frmSalesCustIn::MeClose, this, [this](bool saved) {
        if (saved)
            RefreshData();
    });
}

void frmSalesCust::closeData()
{
    if (m_data)
        m_data->CloseData();
    m_data.reset();
}
