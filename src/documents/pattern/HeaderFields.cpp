// The start value of a header box on a new document.
#include "documents/pattern/HeaderFields.h"

#include "core/Globals.h"

namespace documents {

// Picks the start value by the type of the box's user property, so one call serves number, date,
// check and text boxes; a Fresh value that does not fit the type gives 0, today, unticked or empty
// text.
void freshBox(QWidget* box, Fresh value)
{
    if (value == Fresh::Kept)
        return;
    const QMetaProperty p = box->metaObject()->userProperty();
    switch (p.typeId()) {
    case QMetaType::Double:
        p.write(box, value == Fresh::One ? 1.0 : value == Fresh::Vat ? nVAT : 0.0);
        break;
    case QMetaType::QDate:
        p.write(box, oSystem->today());
        break;
    case QMetaType::Bool:
        p.write(box, value == Fresh::Ticked);
        break;
    default:
        p.write(box, value == Fresh::Home ? QStringLiteral("IDR") : QString());
    }
}

}  // namespace documents
