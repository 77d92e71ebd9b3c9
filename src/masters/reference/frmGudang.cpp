#include "masters/reference/frmGudang.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Gudang");
    o.rightsModule = QStringLiteral("INV_GUDANG");
    return o;
}
}  // namespace

frmGudang::frmGudang() : MasterListWindowOf(listOptions()) { setObjectName(QStringLiteral("frmGudang")); }

bool frmGudang::IsUsedInTransaction(const QString& code)
{
    // The lines that hold stock in a warehouse; a transfer line also names its target warehouse.
    static const char* const uses[][2] = {{"Inv_Pembelian_Detail", "WareHouseId"},
                                          {"Inv_Penjualan_Detail", "WareHouseId"},
                                          {"Inv_Adjust_Detail", "WareHouseId"},
                                          {"Inv_Adjust_Detail", "WareHouseId2"}};
    for (const auto& u : uses)
        if (oSystem->IsMasterTrans(QString::fromLatin1(u[0]), QString::fromLatin1(u[1]), code))
            return true;
    return false;
}

bool frmGudang::refuseDelete()
{
    if (!IsUsedInTransaction(dataClass()->ID()))
        return false;
    oSystem->SayAlert(QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!"));
    return true;
}

QString frmGudang::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Gudang '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
