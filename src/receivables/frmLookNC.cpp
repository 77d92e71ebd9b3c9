#include "receivables/frmLookNC.h"

frmLookNC::frmLookNC(QWidget* parent) : OpenDocumentPicker<clsNK>(parent)
{
    setObjectName(QStringLiteral("frmLookNC"));
    setWindowTitle(QStringLiteral("Lookup Nota Kredit"));
    setColumnMap({QStringLiteral("DPP"), QStringLiteral("PPN"), QString(), QString(), QString(), QString()});
}

void frmLookNC::load(const QString& customerId, const QString& currency) { loadOpenOf(&clsNK::CUST_ID, customerId, currency); }

bool frmLookNC::ShowMe(const QString&, const QString& customerId, const QString& currency)
{
    return pickOpenOf(&clsNK::CUST_ID, customerId, currency);
}

#include "moc_frmLookNC.cpp"
