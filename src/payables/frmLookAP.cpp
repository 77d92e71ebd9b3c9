#include "payables/frmLookAP.h"

namespace {
// The supplier and currency whose open documents a picker lists.
template <class Data>
std::function<void(Data&)> openOf(const QString& supplierId, const QString& currency)
{
    return [supplierId, currency](Data& d) {
        d.VENDOR_ID = supplierId;
        d.CurrencyId = currency;
    };
}
}  // namespace

frmLookAP::frmLookAP(QWidget* parent) : OpenDocumentPicker<clsAP>(parent)
{
    setObjectName(QStringLiteral("frmLookAP"));
    setWindowTitle(QStringLiteral("AP Invoice"));
    resize(907, 572);
    setColumnMap({QStringLiteral("Total"), QStringLiteral("PPN"), QStringLiteral("Free"), QString(), QString(), QStringLiteral("No Faktur")});
}

frmLookAP::~frmLookAP() = default;

void frmLookAP::load(const QString& supplierId, const QString& currency) { loadOpen(openOf<clsAP>(supplierId, currency)); }

bool frmLookAP::ShowMe(const QString&, const QString& supplierId, const QString& currency)
{
    return pickOpen(openOf<clsAP>(supplierId, currency));
}

frmLookDB::frmLookDB(QWidget* parent) : OpenDocumentPicker<clsDB>(parent)
{
    setObjectName(QStringLiteral("frmLookDB"));
    setWindowTitle(QStringLiteral("AP Debit Note"));
    resize(800, 569);
    setColumnMap({QStringLiteral("DPP"), QStringLiteral("PPN"), QString(), QString(), QString(), QString()});
}

frmLookDB::~frmLookDB() = default;

void frmLookDB::load(const QString& supplierId, const QString& currency) { loadOpen(openOf<clsDB>(supplierId, currency)); }

bool frmLookDB::ShowMe(const QString&, const QString& supplierId, const QString& currency)
{
    return pickOpen(openOf<clsDB>(supplierId, currency));
}
