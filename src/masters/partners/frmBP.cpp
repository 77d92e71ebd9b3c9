#include "masters/partners/frmBP.h"

#include <QComboBox>

frmBP::frmBP()
    : MasterListWindowOf({.caption = QStringLiteral("Bisnis Partner"),
                          .rightsModule = QStringLiteral("INV_BP"),
                          .editRight = -1,
                          .search = Search::Filter,
                          .enter = GridAction::Edit,
                          .doubleClick = GridAction::Edit,
                          .inUse = {{"Inv_Order_penjualan", "Customer_Id"},
                                    {"Inv_penjualan", "Cust_Id"},
                                    {"Inv_AR", "Cust_Id"},
                                    {"Inv_Order_pembelian", "vendor_Id"},
                                    {"Inv_pembelian", "vendor_Id"},
                                    {"Inv_AP", "vendor_Id"}},
                          .inUseAlert = QStringLiteral(
                              "Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")})
{
    setObjectName(QStringLiteral("frmBP"));
    connect(this, &frmBP::MeClose, this, [this](bool picked) {
        if (!m_onClose)
            return;
        const OpenerRegistry::CloseHandler handler = std::move(m_onClose);
        m_onClose = nullptr;
        QVariantMap values;
        if (picked && m_pickData)
            values = {{QStringLiteral("BP_Id"), m_pickData->BP_Id},
                      {QStringLiteral("BP_Name"), m_pickData->BP_Name},
                      {QStringLiteral("BP_Group"), m_pickData->BP_Group}};
        handler(picked, values);
    });
}

frmBP::~frmBP() = default;

void frmBP::lookUpFor(const QString& find, const OpenerRegistry::CloseHandler& onClose)
{
    if (!m_pickData)
        m_pickData = std::make_unique<clsBP>();
    m_onClose = onClose;
    ShowLookUp(m_pickData.get(), find);
}

void frmBP::onLoad()
{
    MasterListWindowOf::onLoad();
    // A picker looks partners up by name unless the operator chooses another column.
    if (isPicker() && cboSort && cboSort->count() > 1)
        cboSort->setCurrentIndex(1);
}

void frmBP::openData()
{
    if (isPicker())
        dataClass()->OpenDataLookUpBP(QStringLiteral("0=1"));
    else
        dataClass()->OpenData();
}

void frmBP::openWithCondition(const QString& condition) { dataClass()->OpenDataLookUpBP(condition); }

QString frmBP::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + dataClass()->BP_Id + QStringLiteral("' Bisnis Partner ?");
}

void frmBP::pickRecord()
{
    if (dataClass() && !dataClass()->Eof())
        MasterListWindowOf::pickRecord();
}
