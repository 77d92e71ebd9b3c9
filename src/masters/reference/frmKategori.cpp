#include "masters/reference/frmKategori.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Kategori");
    o.rightsModule = QStringLiteral("INV_KATEGORI");
    return o;
}
}  // namespace

frmKategori::frmKategori() : MasterListWindowOf(listOptions()) { setObjectName(QStringLiteral("frmKategori")); }

bool frmKategori::refuseDelete()
{
    return usedIn(QStringLiteral("Inv_Stock"), QStringLiteral("Kategori_Id"), dataClass()->ID(),
                  QStringLiteral("Kode Kategori ini telah terdapat stock..!!!"));
}

QString frmKategori::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Kategori '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
