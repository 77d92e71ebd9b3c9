#include "tax/NumberSwap.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/JournalNumbers.h"
#include "ledger/Journals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "sales/SalesOrderFigures.h"

#include <QStringList>
#include <QVariantList>

namespace tax {
namespace {

// One column of one table that takes the new number; `kindColumn` (optional) narrows it to the document's
// kind, `suffix` renames "<old><suffix>" to "<new><suffix>".
struct SwapColumn {
    const char* table;
    const char* column;
    const char* kindColumn = nullptr;
    const char* suffix = "";
};

const QList<SwapColumn>& purchaseOrderColumns()
{
    static const QList<SwapColumn> columns{
        {"Inv_Order_Pembelian", "Order_No"},
        {"Inv_Order_Pembelian_Detail", "Order_No"},
        {"Inv_Order_Pembelian_Charges", "Order_No"},
        {"Inv_Pembelian", "Order_No"},
        {"Inv_AP", "Order_No"},
    };
    return columns;
}

const QList<SwapColumn>& salesOrderColumns()
{
    static const QList<SwapColumn> columns{
        {"Inv_Order_Penjualan", "Order_No"},
        {"Inv_Order_Penjualan_Detail", "Order_No"},
        {"Inv_Order_Penjualan_Charges", "Order_No"},
        {"Inv_Order_Penjualan_Allocation", "Order_No"},
        {"Inv_Penjualan", "Order_No"},
        {"Inv_AR", "Order_No"},
    };
    return columns;
}

const QList<SwapColumn>& receiptColumns()
{
    static const QList<SwapColumn> columns{
        {"Inv_Pembelian", "NoFaktur", "Tipe"},
        {"Inv_Pembelian_Detail", "NoFaktur", "Tipe"},
        {"Inv_Pembelian_Charges", "NoFaktur", "Tipe"},
        {"Inv_AP_Detail", "GRNNo", "GRNTipe"},
        {"Inv_Tax_Detail", "GRNNo", "GRNTipe"},
        {"Inv_Pembelian_Detail", "BatchFaktur"},
        {"Inv_FIFO", "NoFaktur", "Tipe"},
        {"Inv_Adjust_Detail", "BatchFaktur"},
        {"Inv_Penjualan_Detail", "BatchFaktur"},
        {"Inv_Penjualan_Detail_Part", "BatchFaktur"},
        {"Inv_Order_Penjualan_Allocation", "BatchFaktur"},
    };
    return columns;
}

const QList<SwapColumn>& deliveryColumns()
{
    static const QList<SwapColumn> columns{
        {"Inv_Penjualan", "NoFaktur", "Tipe"},
        {"Inv_Penjualan_Detail", "NoFaktur", "Tipe"},
        {"Inv_Penjualan_Charges", "NoFaktur", "Tipe"},
        {"Inv_AR_Detail", "GRNNo", "GRNTipe"},
        {"Inv_Tax_Detail", "GRNNo", "GRNTipe"},
        {"Inv_Penjualan_Detail", "FakturJual"},
        {"Inv_Penjualan_Detail_Part", "NoFaktur", "Tipe"},
        {"Inv_Penjualan_Detail_Part", "FakturJual"},
        {"Inv_Titip_DO", "NoFaktur", "Tipe"},
        {"Inv_Cabut_DO", "NoFaktur", "Tipe"},
        {"Inv_FIFO", "NoFaktur", "Tipe", "C"},
    };
    return columns;
}

struct SwapPlan {
    const QList<SwapColumn>* columns = nullptr;
    QString header;        // the document's own header table
    QString headerColumn;  // its number column
    bool byKind = false;   // the header is narrowed to the kind
    bool goodsDocument = false;
};

bool planFor(const QString& table, SwapPlan& plan)
{
    const QString t = table.toUpper();
    if (t == QLatin1String("OB"))
        plan = {&purchaseOrderColumns(), QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Order_No"), false, false};
    else if (t == QLatin1String("OJ"))
        plan = {&salesOrderColumns(), QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Order_No"), false, false};
    else if (t == QLatin1String("B"))
        plan = {&receiptColumns(), QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), true, true};
    else if (t == QLatin1String("J"))
        plan = {&deliveryColumns(), QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), true, true};
    else
        return false;
    return true;
}

SwapResult refused(const QString& text) { return {false, text}; }

// The database's failure in the operator's words (clash::operatorText): a clash with another workstation as the
// system's own message, a lost connection in its own words, anything else as "Proses No Faktur <number> gagal: ..."
// with the reference under which the database's text went to the program's log.
SwapResult failed(const QString& oldNumber)
{
    return refused(clash::operatorText(QStringLiteral("No Faktur ") + oldNumber, oCnn->errorText()));
}

}  // namespace

SwapResult swapNumber(const QString& table, const QString& tipe, const QString& oldNumber, const QString& newNumber)
{
    SwapPlan plan;
    if (!planFor(table, plan))
        return refused(QStringLiteral("Jenis transaksi %1 tidak dikenal").arg(table));
    if (newNumber.trimmed().isEmpty())
        return refused(QStringLiteral("No Faktur yang baru mesti diisikan...!!!"));
    if (newNumber == oldNumber)
        return refused(QStringLiteral("No Faktur yang baru sama dengan yang lama...!!!"));
    if (newNumber.size() > kSwapNumberWidth)
        return refused(QStringLiteral("No Faktur yang baru paling banyak %1 karakter...!!!").arg(kSwapNumberWidth));

    db::TransactionGuard tx(*oCnn);
    if (!tx.active())
        return failed(oldNumber);
    // Cost layers are renamed: the same lock as every posting that reads or writes them.
    if (plan.goodsDocument && !oCnn->lockUntilTransactionEnds(costing::costingLockName()))
        return failed(oldNumber);

    const QString where = QStringLiteral(" where PTID=? and LOID=? and ");
    const QString headerSql = QStringLiteral("select count(*) from ") + plan.header + where + plan.headerColumn + QStringLiteral("=?");
    // Receipts and deliveries hold their numbers over every kind of their table, so the new number is
    // looked for whatever its kind; the old one is the document of this kind.
    const QVariant taken = oCnn->scalar(headerSql, {sPTID, sLOID, newNumber});
    const QVariant present = oCnn->scalar(headerSql + (plan.byKind ? QStringLiteral(" and Tipe=?") : QString()),
                                          plan.byKind ? QVariantList{sPTID, sLOID, oldNumber, tipe} : QVariantList{sPTID, sLOID, oldNumber});
    if (!taken.isValid() || !present.isValid())
        return failed(oldNumber);
    if (taken.toLongLong() > 0)
        return refused(ledger::numberInUseText(newNumber));
    // A receipt's or delivery's journal is keyed by the number alone: no other document that journals under
    // its number, and no journal, may hold the new one, or this document's next posting would fail on it.
    if (plan.goodsDocument) {
        for (const clsSystem::NumberTable& t : ledger::journalNumberHolders()) {
            const auto [sql, params] = t.countHolding(newNumber);
            const QVariant held = oCnn->scalar(sql, params);
            if (!held.isValid())
                return failed(oldNumber);
            if (held.toLongLong() > 0)
                return refused(ledger::numberInUseText(newNumber));
        }
    }
    if (present.toLongLong() == 0)
        return refused(QStringLiteral("No Faktur ") + oldNumber + QStringLiteral(" tidak ditemukan...!!!"));

    for (const SwapColumn& c : *plan.columns) {
        const QString column = QString::fromLatin1(c.column);
        const QString suffix = QString::fromLatin1(c.suffix);
        // the cost layers are found by their codes folded, as their indexes keep them
        const bool folded = QLatin1String(c.table) == QLatin1String("Inv_FIFO");
        const auto same = [&](const QString& name) {
            return folded ? oCnn->dialect().sameKey(name) : name + QStringLiteral("=?");
        };
        QString sql = QStringLiteral("update ") + QString::fromLatin1(c.table) + QStringLiteral(" set ") + column
                      + QStringLiteral("=?") + where + same(column);
        QVariantList params{newNumber + suffix, sPTID, sLOID, oldNumber + suffix};
        if (c.kindColumn) {
            sql += QStringLiteral(" and ") + same(QString::fromLatin1(c.kindColumn));
            params << tipe;
        }
        if (!tx.run(sql, params))
            return failed(oldNumber);
    }
    // A sales order's kept delivery figures are counted again under its new number: the sale documents that
    // named the new number before (none a save would let through, but rows kept from older work may) count now.
    if (plan.header == QLatin1String("Inv_Order_Penjualan")) {
        const bool kept = sales::orderfigures::keep(sales::orderfigures::ofOrder(newNumber),
                                                    [&](const QString& sql, const QVariantList& params, bool read) {
                                                        if (!read)
                                                            return tx.run(sql, params);
                                                        const auto rs = oCnn->query(sql, params);
                                                        return rs && rs->isOpen();
                                                    });
        if (!kept)
            return failed(oldNumber);
    }
    if (plan.goodsDocument) {
        try {
            ledger::renameJournal(oldNumber, newNumber);
        } catch (const ledger::JournalError& e) {
            return refused(e.text());
        }
    }
    if (!tx.commit())
        return failed(oldNumber);
    return {true, {}};
}

}  // namespace tax
