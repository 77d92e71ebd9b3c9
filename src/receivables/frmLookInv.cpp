#include "receivables/frmLookInv.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "receivables/clsAR.h"

frmLookInv::frmLookInv(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmLookInv"));
    setWindowTitle(QStringLiteral("Invoice"));
    setColumnMap({QStringLiteral("Total"), QStringLiteral("PPN"), QStringLiteral("Free"), QStringLiteral("Grand Total"),
                  QStringLiteral("Bayar"), QString()});
}

frmLookInv::~frmLookInv() = default;

void frmLookInv::load(const QString& mode, const QString& partnerId, const QDate& date, const QString& currency)
{
    oSystem->Busy();
    m_data = std::make_unique<clsAR>();
    if (mode == QLatin1String("TT"))
        m_data->SalesId = partnerId;
    else
        m_data->CUST_ID = partnerId;
    if (mode == QLatin1String("DP"))
        m_data->Tanggal = date.isValid() ? date : oSystem->today();
    m_data->LookTipe = mode;
    m_data->CurrencyId = currency;
    beginRead();
    m_data->OpenDataLookUp();
    DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
    oSystem->Normal();
}

bool frmLookInv::ShowMe(const QString& mode, const QString& partnerId, const QDate& date, const QString& currency)
{
    load(mode, partnerId, date, currency);
    const bool picked = showModal();
    m_data->CloseData();
    m_data.reset();
    return picked;
}

#include "moc_frmLookInv.cpp"
