/*
 * Sets up the warehouse list and answers whether stock lines still name a warehouse. One list of
 * table and column pairs feeds both the window's delete settings and the static check, so a pair
 * added there reaches both.
 */
#include "masters/reference/frmGudang.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

namespace {
// The lines that hold stock in a warehouse; a transfer line also names its target warehouse.
const QList<MasterList::Use> kUses{{"Inv_Pembelian_Detail", "WareHouseId"},
                                   {"Inv_Penjualan_Detail", "WareHouseId"},
                                   {"Inv_Adjust_Detail", "WareHouseId"},
                                   {"Inv_Adjust_Detail", "WareHouseId2"}};
}  // namespace

frmGudang::frmGudang()
    : MasterListWindowOf(
          {.caption = QStringLiteral("Master Gudang"),
           .rightsModule = QStringLiteral("INV_GUDANG"),
           .deleteWord = QStringLiteral("Gudang"),
           .inUse = kUses,
           .inUseAlert = QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")})
{
    setObjectName(QStringLiteral("frmGudang"));
}

bool frmGudang::IsUsedInTransaction(const QString& code)
{
    // The first pair that names the code ends the search; a code found only in WareHouseId2 takes
    // all four lookups.
    for (const Use& u : kUses)
        if (isUsed(QString::fromLatin1(u.table), QString::fromLatin1(u.field), code))
            return true;
    return false;
}

#include "moc_frmGudang.cpp"
