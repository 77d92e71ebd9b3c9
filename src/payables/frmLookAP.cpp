/*
 * Two pickers of one supplier's open documents, invoices and debit notes, that differ only in data
 * class, caption, size and column map. ShowMe and load both pass the base the data class's
 * VENDOR_ID member as the field to match the supplier against.
 */
#include "payables/frmLookAP.h"

frmLookAP::frmLookAP(QWidget* parent) : OpenDocumentPicker<clsAP>(parent)
{
    setObjectName(QStringLiteral("frmLookAP"));
    setWindowTitle(QStringLiteral("AP Invoice"));
    resize(907, 572);
    setColumnMap({QStringLiteral("Total"), QStringLiteral("PPN"), QStringLiteral("Free"), QString(), QString(), QStringLiteral("No Faktur")});
}

frmLookAP::~frmLookAP() = default;

void frmLookAP::load(const QString& supplierId, const QString& currency) { loadOpenOf(&clsAP::VENDOR_ID, supplierId, currency); }

bool frmLookAP::ShowMe(const QString&, const QString& supplierId, const QString& currency)
{
    return pickOpenOf(&clsAP::VENDOR_ID, supplierId, currency);
}

frmLookDB::frmLookDB(QWidget* parent) : OpenDocumentPicker<clsDB>(parent)
{
    setObjectName(QStringLiteral("frmLookDB"));
    setWindowTitle(QStringLiteral("AP Debit Note"));
    resize(800, 569);
    // The map goes by position, so the empty names must stay: a debit note has no "Free" flag and
    // no supplier's invoice number.
    setColumnMap({QStringLiteral("DPP"), QStringLiteral("PPN"), QString(), QString(), QString(), QString()});
}

frmLookDB::~frmLookDB() = default;

void frmLookDB::load(const QString& supplierId, const QString& currency) { loadOpenOf(&clsDB::VENDOR_ID, supplierId, currency); }

bool frmLookDB::ShowMe(const QString&, const QString& supplierId, const QString& currency)
{
    return pickOpenOf(&clsDB::VENDOR_ID, supplierId, currency);
}

#include "moc_frmLookAP.cpp"
