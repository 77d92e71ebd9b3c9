#include "receivables/frmLookNC.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "receivables/clsNK.h"

frmLookNC::frmLookNC(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmLookNC"));
    setWindowTitle(QStringLiteral("Lookup Nota Kredit"));
    setColumnMap({QStringLiteral("DPP"), QStringLiteral("PPN"), QString(), QString(), QString(), QString()});
}

frmLookNC::~frmLookNC() = default;

void frmLookNC::load(const QString& customerId, const QString& currency)
{
    oSystem->Busy();
    m_data = std::make_unique<clsNK>();
    m_data->CUST_ID = customerId;
    m_data->CurrencyId = currency;
    m_data->OpenDataLookUp();
    // A list that fails to open shows empty; the picker says nothing.
    nErrNo = 0;
    sErrMsg.clear();
    DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
    oSystem->Normal();
}

bool frmLookNC::ShowMe(const QString&, const QString& customerId, const QString& currency)
{
    load(customerId, currency);
    const bool picked = showModal();
    m_data->CloseData();
    m_data.reset();
    return picked;
}
