#include "documents/pattern/PartnerContacts.h"

#include "core/Globals.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Recordset.h"

#include <QComboBox>

namespace documents {

void fillContacts(PartnerRelation& partner, QComboBox* names, QComboBox* ids)
{
    names->clear();
    ids->clear();
    partner.OpenDataDtl();
    if (db::Recordset* rs = partner.DataSource(1); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            partner.D_ND.clear();  // a NULL name leaves the property: none carries over from the contact before
            partner.D_NT.clear();
            partner.GetDataDtl();
            names->addItem(partner.D_ND + QLatin1Char(' ') + partner.D_NT);
            ids->addItem(QString::number(partner.D_No));
        }
    nErrNo = 0;
    names->addItem(QString());
    ids->addItem(QString());
    names->setCurrentIndex(-1);
    ids->setCurrentIndex(-1);
}

int contactNumber(const QComboBox* names, const QComboBox* ids)
{
    const int i = names->currentIndex();
    // A name typed over the chosen one is saved as typed, without a contact number.
    if (i < 0 || i >= ids->count() || names->currentText() != names->itemText(i))
        return 0;
    return ids->itemText(i).toInt();
}

}  // namespace documents
