#include "documents/pattern/PartnerContacts.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Recordset.h"

#include <QComboBox>

namespace documents {

bool fillContacts(PartnerRelation& partner, QComboBox* names, QComboBox* ids)
{
    names->clear();
    ids->clear();
    nErrNo = 0;
    partner.OpenDataDtl();
    db::Recordset* rs = partner.DataSource(1);
    const bool read = DocumentEntryWindow::listRead(rs, QStringLiteral("kontak"));
    if (read)
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            partner.D_ND.clear();  // a NULL name leaves the property: none carries over from the contact before
            partner.D_NT.clear();
            partner.GetDataDtl();
            names->addItem(partner.D_ND + QLatin1Char(' ') + partner.D_NT);
            ids->addItem(QString::number(partner.D_No));
        }
    names->addItem(QString());
    ids->addItem(QString());
    names->setCurrentIndex(-1);
    ids->setCurrentIndex(-1);
    return read;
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
