#include "documents/pattern/DrawnDocuments.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace drawn {

const QList<Source>& sources()
{
    static const QList<Source> all{
        {"delivery", "Surat Jalan", "Inv_Penjualan", "S", "IsCancel"},
        {"receipt", "Penerimaan Barang", "Inv_Pembelian", "B", nullptr},
        {"salesReturn", "Retur Penjualan", "Inv_Penjualan", "R", nullptr},
        {"purchaseReturn", "Retur Pembelian", "Inv_Pembelian", "R", nullptr},
        {"arInvoice", "Invoice", "Inv_AR", "S", nullptr},
        {"apInvoice", "AP Invoice", "Inv_AP", "B", nullptr},
    };
    return all;
}

const QList<Pair>& pairs()
{
    // The first drawing document by number; every select binds PTID and LOID, then the source's number.
    static const QList<Pair> all{
        // A sales return names the sale in FakturJual and the sale line in Faktur_SeqNo.
        {"delivery", "Retur Penjualan",
         "select d.NoFaktur from Inv_Penjualan_Detail d join Inv_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID"
         " and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='R' and h.IsARModul='0'"
         " and (d.FakturJual=? or d.Faktur_SeqNo in (select s.Seq_No from Inv_Penjualan_Detail s where s.PTID=d.PTID"
         " and s.LOID=d.LOID and s.Tipe='S' and s.NoFaktur=?)) order by d.NoFaktur LIMIT 1"},
        {"delivery", "Invoice",
         "select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='S' order by NoFaktur LIMIT 1"},
        // A purchase return takes its lines out of the receipt's layers: the receipt is its lines' batch.
        {"receipt", "Retur Pembelian",
         "select d.NoFaktur from Inv_Pembelian_Detail d join Inv_Pembelian h on h.PTID=d.PTID and h.LOID=d.LOID"
         " and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='R' and h.IsAPModul='0'"
         " and d.BatchFaktur=? order by d.NoFaktur LIMIT 1"},
        {"receipt", "AP Invoice",
         "select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='B' order by NoFaktur LIMIT 1"},
        {"salesReturn", "Nota Kredit",
         "select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R' order by NoFaktur LIMIT 1"},
        {"purchaseReturn", "Nota Debet",
         "select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R' order by NoFaktur LIMIT 1"},
        // A down-payment invoice deducted by a later invoice, or allocated to one by a down payment.
        {"arInvoice", "Invoice",
         "select NoFaktur from Inv_AR_DP where PTID=? and LOID=? and DPNO=? and DPTipe='S' order by NoFaktur LIMIT 1"},
        {"arInvoice", "Alokasi Panjar",
         "select DPNo from inv_DP_Alokasi where PTID=? and LOID=? and NoFaktur=? and Tipe='S' order by DPNo LIMIT 1"},
        {"apInvoice", "AP Invoice",
         "select NoFaktur from Inv_AP_DP where PTID=? and LOID=? and DPNO=? and DPTipe='B' order by NoFaktur LIMIT 1"},
    };
    return all;
}

const Source& source(const char* key)
{
    for (const Source& s : sources())
        if (qstrcmp(s.key, key) == 0)
            return s;
    throw std::logic_error(std::string("no drawn source ") + key);
}

QString heldText(const Source& s, const QString& number, const QString& drawing, const QString& holder, Change change)
{
    const QString head = QLatin1String(s.caption) + QLatin1Char(' ') + number + QStringLiteral(" sudah dipakai ") + drawing
                         + QLatin1Char(' ') + holder;
    switch (change) {
    case Change::Unpost:
        return head + QStringLiteral(", tidak dapat di-unposting...!!!");
    case Change::Cancel:
        return head + QStringLiteral(", tidak dapat dicancel...!!!");
    case Change::SaveOrDelete:
        break;
    }
    return head + QStringLiteral(", tidak dapat diubah atau dihapus...!!!");
}

std::optional<QString> holderOf(const char* key, const QString& number, Change change)
{
    const Source& s = source(key);
    for (const Pair& p : pairs()) {
        if (qstrcmp(p.source, key) != 0)
            continue;
        const QString sql = QLatin1String(p.namedBy);
        QVariantList params{sPTID, sLOID};
        for (qsizetype i = 2; i < sql.count(QLatin1Char('?')); ++i)
            params << number;
        const std::optional<QVariant> by = savesteps::value(sql, params);
        if (!by)
            return std::nullopt;
        if (by->isValid())
            return heldText(s, number, QLatin1String(p.drawing), by->toString(), change);
    }
    return QString();
}

bool notHeld(const char* key, const QString& number, Change change)
{
    const std::optional<QString> refusal = holderOf(key, number, change);
    if (!refusal)
        return false;
    return refusal->isEmpty() || savesteps::refuse(*refusal);
}

bool notHeld(WriteTransaction& wt, const char* key, const QString& number, Change change)
{
    nErrNo = 0;
    if (notHeld(key, number, change))
        return true;
    const qint32 no = qint32(nErrNo);
    const QString text = sErrMsg;
    nErrNo = 0;
    sErrMsg.clear();
    wt.fail(no, text);
    return false;
}

std::optional<QString> sourcesRefusal(const char* key, const QStringList& numbers, bool missingPasses)
{
    const Source& s = source(key);
    QStringList once;
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty() && !once.contains(n.trimmed(), Qt::CaseInsensitive))
            once << n.trimmed();
    const QString cancel = s.cancelColumn ? QStringLiteral(", coalesce(") + QLatin1String(s.cancelColumn) + QStringLiteral(",0) as Cancelled")
                                          : QStringLiteral(", 0 as Cancelled");
    const QString sql = QStringLiteral("select coalesce(Posted,0) as Posted") + cancel + QStringLiteral(" from ") + QLatin1String(s.table)
                        + QStringLiteral(" where PTID=? and LOID=? and Tipe='") + QLatin1String(s.tipe) + QStringLiteral("' and NoFaktur=?");
    for (const QString& n : savesteps::inKeyOrder(once, [](const QString& x) { return x; })) {
        auto held = savesteps::hold(sql, {sPTID, sLOID, n});
        if (!held)
            return std::nullopt;
        // Held now: on PostgreSQL a second read sees what another workstation committed while this one waited.
        if (oCnn->backend() == db::Backend::PostgreSQL) {
            held = savesteps::hold(sql, {sPTID, sLOID, n});
            if (!held)
                return std::nullopt;
        }
        const QString named = QLatin1String(s.caption) + QLatin1Char(' ') + n;
        if (held->Eof()) {
            if (missingPasses)
                continue;
            return named + QStringLiteral(" tidak ditemukan...!!!");
        }
        if (held->number(QStringLiteral("Posted")) == 0)
            return named + QStringLiteral(" belum diposting...!!!");
        if (held->number(QStringLiteral("Cancelled")) != 0)
            return named + QStringLiteral(" telah dibatalkan...!!!");
    }
    oCnn->pause("sources-held");
    return QString();
}

QString postingRefusal(const QString& drawing, const QString& number, const QString& refusal)
{
    return drawing + QLatin1Char(' ') + number + QStringLiteral(" tidak dapat diposting: ") + refusal;
}

bool holdSources(const char* key, const QStringList& numbers, bool missingPasses)
{
    const std::optional<QString> refusal = sourcesRefusal(key, numbers, missingPasses);
    if (!refusal)
        return false;
    return refusal->isEmpty() || savesteps::refuse(*refusal);
}

}  // namespace drawn
