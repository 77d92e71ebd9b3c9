#include "receivables/frmLookNC.h"

namespace {
// The customer and currency whose open notes the picker lists.
std::function<void(clsNK&)> notesOf(const QString& customerId, const QString& currency)
{
    return [customerId, currency](clsNK& n) {
        n.CUST_ID = customerId;
        n.CurrencyId = currency;
    };
}
}  // namespace

frmLookNC::frmLookNC(QWidget* parent) : OpenDocumentPicker<clsNK>(parent)
{
    setObjectName(QStringLiteral("frmLookNC"));
    setWindowTitle(QStringLiteral("Lookup Nota Kredit"));
    setColumnMap({QStringLiteral("DPP"), QStringLiteral("PPN"), QString(), QString(), QString(), QString()});
}

frmLookNC::~frmLookNC() = default;

void frmLookNC::load(const QString& customerId, const QString& currency) { loadOpen(notesOf(customerId, currency)); }

bool frmLookNC::ShowMe(const QString&, const QString& customerId, const QString& currency)
{
    return pickOpen(notesOf(customerId, currency));
}
