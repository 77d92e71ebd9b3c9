/*
 * Shows one customer's product list in a window that is reused from customer to customer. ShowMe
 * records the code first, since createData and caption both read it. A window that is already open
 * keeps its data object, which gets the new code and is reloaded.
 */
#include "masters/discounts/frmCustStock.h"

#include "core/clsSystem.h"

frmCustStock::frmCustStock()
    : DiscountListOf({.caption = QStringLiteral("Customer Stock List"),
                      .rightsModule = QStringLiteral("INV_AREA"),
                      .enter = GridAction::Nothing,
                      .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmCustStock"));
}

void frmCustStock::ShowMe(const QString& custId)
{
    m_custId = custId;
    // The first two tests guard the third: without an open window or a data object there is no
    // customer to compare, and createData will supply the code.
    if (isOpen() && dataClass() && dataClass()->CUST_ID() != custId) {
        dataClass()->setCUST_ID(custId);
        dataClass()->OpenData();  // the grid follows its record set
        oSystem->IsError();
        setWindowTitle(caption());
    }
    ChildWindow::ShowMe();
}

std::unique_ptr<MasterData> frmCustStock::createData() const
{
    auto data = std::make_unique<clsCustStock>();
    data->setCUST_ID(m_custId);
    return data;
}

QString frmCustStock::caption() const { return QStringLiteral("Customer ") + m_custId + QStringLiteral("  Stock List"); }

QString frmCustStock::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Stock '") + dataClass()->ID() + QStringLiteral("' dari daftar customer ini ?");
}

void frmCustStock::onFirstActivate()
{
    // The title is set after the base class's own activation work, so that it ends up naming the
    // customer.
    DiscountListOf::onFirstActivate();
    setWindowTitle(caption());
}

#include "moc_frmCustStock.cpp"
