#include "ledger/JournalNumbers.h"

namespace ledger {

QList<clsSystem::NumberTable> journalNumberHolders()
{
    const QString tipe = QStringLiteral("Tipe");
    const auto kind = [&](const char* table, const char* value) {
        return clsSystem::NumberTable{QString::fromLatin1(table), QStringLiteral("NoFaktur"), tipe, QString::fromLatin1(value)};
    };
    return {
        kind("Inv_Pembelian", "B"),  // goods receipts
        kind("Inv_Pembelian", "R"),  // purchase returns and the older debit notes
        kind("Inv_Penjualan", "S"),  // deliveries
        kind("Inv_Penjualan", "R"),  // sales returns and the older credit notes
        kind("Inv_Adjust", "A"),     // adjustments
        kind("Inv_Adjust", "R"),     // production use
        kind("Inv_Adjust", "G"),     // production output
        kind("Inv_AR", "S"),         // receivable invoices
        kind("Inv_AR", "R"),         // credit notes
        kind("Inv_AP", "B"),         // payable invoices
        kind("Inv_AP", "R"),         // debit notes
        {QStringLiteral("Inv_Validasi_Hutang"), QStringLiteral("PayNo"), {}, {}},  // payable validations
        {QStringLiteral("v_GLNOTA"), QStringLiteral("GLNOTA"), {}, {}, true},      // the journals written
    };
}

QString numberInUseText(const QString& number)
{
    return QStringLiteral("No Faktur ") + number + QStringLiteral(" sudah ada...!!!");
}

}  // namespace ledger
