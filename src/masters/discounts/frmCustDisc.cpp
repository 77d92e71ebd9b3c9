/*
 * Shows one customer's discounts in a list window that is reused from customer to customer. ShowMe
 * stores the code, which createData hands to a new data object and caption puts in the title. When
 * the window is already open, ShowMe itself changes the data object and reloads it.
 */
#include "masters/discounts/frmCustDisc.h"

#include "core/clsSystem.h"

frmCustDisc::frmCustDisc()
    : DiscountListOf({.caption = QStringLiteral("Discount Customer"),
                      .rightsModule = QStringLiteral("INV_CUST_DISC"),
                      .enter = GridAction::Nothing,
                      .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmCustDisc"));
}

void frmCustDisc::ShowMe(const QString& custId)
{
    m_custId = custId;
    // Reloads only for a different customer; the same one just brings the window up. Before the
    // first opening there is no data object, and createData applies the code instead.
    if (isOpen() && dataClass() && dataClass()->CUST_ID() != custId) {
        dataClass()->setCUST_ID(custId);
        dataClass()->OpenData();  // the grid follows its record set
        oSystem->IsError();
        setWindowTitle(caption());
    }
    ChildWindow::ShowMe();
}

std::unique_ptr<MasterData> frmCustDisc::createData() const
{
    auto data = std::make_unique<clsCustDisc>();
    data->setCUST_ID(m_custId);
    return data;
}

QString frmCustDisc::caption() const { return QStringLiteral("Discount Customer - ") + m_custId; }

QString frmCustDisc::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Discount Customer untuk Kategori '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}

void frmCustDisc::onFirstActivate()
{
    DiscountListOf::onFirstActivate();
    setWindowTitle(caption());
}

#include "moc_frmCustDisc.cpp"
