#include "masters/reference/frmMerek.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Merek");
    o.rightsModule = QStringLiteral("INV_MEREK");
    return o;
}
}  // namespace

frmMerek::frmMerek() : MasterListWindowOf(listOptions()) { setObjectName(QStringLiteral("frmMerek")); }

bool frmMerek::refuseDelete()
{
    return usedIn(QStringLiteral("Inv_Stock"), QStringLiteral("Merek_Id"), dataClass()->ID(),
                  QStringLiteral("Kode Merek ini telah digunakan oleh produk..!!!"));
}

QString frmMerek::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Merek '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
