#include "masters/reference/frmTipe.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Tipe");
    o.rightsModule = QStringLiteral("INV_TIPE");
    return o;
}
}  // namespace

frmTipe::frmTipe() : MasterListWindowOf(listOptions()) { setObjectName(QStringLiteral("frmTipe")); }

bool frmTipe::refuseDelete()
{
    return usedIn(QStringLiteral("Inv_Stock"), QStringLiteral("Tipe_Id"), dataClass()->ID(),
                  QStringLiteral("Kode Tipe ini telah digunakan oleh produk..!!!"));
}

QString frmTipe::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Tipe '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
