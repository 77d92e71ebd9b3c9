#pragma once

#include "documents/pattern/OpenDocumentPicker.h"
#include "receivables/clsNK.h"

#include <QString>

// The multi-select picker of open credit notes of one customer in one currency, for the receivable validation.
// Each picked note fills one PickedDocs entry: its number, its full tax base ("DPP") and its VAT ("PPN"), as
// listed, whatever part of it is still open.
class frmLookNC : public OpenDocumentPicker<clsNK> {
    Q_OBJECT
public:
    explicit frmLookNC(QWidget* parent = nullptr);

    // Lists the posted notes of the customer and currency with an open balance and shows the picker modally;
    // true when notes were picked (then in PickedDocs). The kind ("NC") changes nothing.
    bool ShowMe(const QString& kind, const QString& customerId, const QString& currency);
    // The same list without showing it (the caller shows it with showModal()).
    void load(const QString& customerId, const QString& currency);
};
