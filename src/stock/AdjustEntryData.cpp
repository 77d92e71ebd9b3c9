/*
 * Reads what production orders and results offer to a stock document and writes the document
 * itself. The readers build their SQL with bound values, run it through open() and answer false
 * when it fails; openOnOrder and the order branch of productionSource share usedOnOrder for the
 * quantity already taken. saveDraft settles the number, lets writeDraft make the changes in one
 * transaction and turns its outcome into Saved, Stale or Failed.
 */
#include "stock/AdjustEntryData.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/RowReader.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Recordset.h"
#include "stock/clsAdjust.h"

namespace adjust {

namespace {

using Sql = MasterData::Sql;

// Opens a query through the service object; false (the failure in the shared error state) when it failed.
std::unique_ptr<db::Recordset> open(const Sql& sql, bool* ok)
{
    auto rs = oSystem->OpenRst(*oCnn, sql.text, sql.params);
    *ok = rs && rs->isOpen();
    return rs;
}

// The absolute quantity that the stock documents naming `order` take of a product, as a sub-query: of
// `product`, or of the outer query's a.StockId when it is null; `exceptNumber` leaves one document out.
Sql usedOnOrder(const QString& order, const QString* product, const std::optional<QString>& exceptNumber)
{
    // abs() is needed because production use carries negative quantities: on an order of 10, a use
    // of -4 must leave 6, not 14. With no matching rows the sum is null, which the callers turn
    // into 0 with coalesce.
    Sql s(" (select sum(abs(IPD.Qty)) from Inv_Adjust IP inner join Inv_Adjust_Detail IPD on (IP.PTID=IPD.PTID"
          " and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe)"
          " where IP.PTID=");
    s.bind(sPTID) << " and IP.LOID=";
    s.bind(sLOID) << " and IP.NoOrder=";
    s.bind(order) << " and IPD.StockId=";
    if (product)
        s.bind(*product);
    else
        s << "a.StockId";
    if (exceptNumber) {
        s << " and IP.NoFaktur<>";
        s.bind(*exceptNumber);
    }
    s << ") ";
    return s;
}

}  // namespace

QString numberPrefix(const QString& kind)
{
    const QString prefix = clsAdjust::prefixOf(kind);
    return prefix.isEmpty() ? QStringLiteral("PP") : prefix;
}

QString rightsModule(const QString& kind)
{
    const QString module = clsAdjust::moduleOf(kind);
    return module.isEmpty() ? QStringLiteral("INV_ADJUST") : module;
}

QString defaultAccount(const QString& kind)
{
    if (kind == QLatin1String("G"))
        return LinkAccounts::account(QStringLiteral("STOCKINTRANSIT"));
    if (kind == QLatin1String("R"))
        return LinkAccounts::account(QStringLiteral("HPP1"));
    return LinkAccounts::account(QStringLiteral("ADJUST"));
}

// With an order line of 10 and other documents holding -4 and -3, Sisa is 3. Only the first row is
// read, so the sort by Seq_No decides which line counts when the product stands on the order
// twice. An order without the product gives nullopt, which is not the same as 0 left.
bool openOnOrder(const QString& order, const QString& number, const QString& product, std::optional<double>* open)
{
    Sql s("select a.Qty - coalesce(");
    s << usedOnOrder(order, &product, number) << ", 0) as Sisa from Inv_OrderProduk_Detail a where a.PTID=";
    s.bind(sPTID) << " and a.LOID=";
    s.bind(sLOID) << " and a.NoOrder=";
    s.bind(order) << " and a.StockId=";
    s.bind(product) << " order by a.StockId, a.Seq_No";
    bool ok = false;
    // Qualified because the parameter open hides the function of that name.
    auto rs = adjust::open(s, &ok);
    if (!ok)
        return false;
    if (rs->Eof())
        open->reset();
    else
        *open = rs->number(QStringLiteral("Sisa"));
    return true;
}

// Both queries return the same column names, the order one with constants for Saldo and SN, so a
// single mapping reads either. The left join keeps lines whose product is missing from Inv_Stock.
// Any kind but "R" is read as a production result.
bool productionSource(const QString& kind, const QString& record, QList<SourceLine>* source)
{
    Sql s;
    if (kind == QLatin1String("R")) {
        s << "select a.StockId, b.StockName, b.Unit, a.Qty - coalesce(" << usedOnOrder(record, nullptr, std::nullopt)
          << ", 0) as Qty, 0 as Saldo, '' as SN from Inv_OrderProduk_Detail a left join Inv_Stock b on (a.StockId=b.StockId)"
             " where a.PTID=";
        s.bind(sPTID) << " and a.LOID=";
        s.bind(sLOID) << " and a.NoOrder=";
        s.bind(record) << " order by a.StockId, a.Seq_No";
    } else {
        s << "select a.StockId, b.StockName, b.Unit, a.Qty, a.Saldo, a.SN from Inv_Transaksi_Detail a"
             " left join Inv_Stock b on (a.StockId=b.StockId) where a.PTID=";
        s.bind(sPTID) << " and a.LOID=";
        s.bind(sLOID) << " and a.Nota=";
        s.bind(record) << " order by a.StockId";
    }
    bool ok = false;
    auto rs = open(s, &ok);
    if (!ok)
        return false;
    // Emptied only after a successful read, so a failure leaves the caller's list as it was.
    source->clear();
    documents::readRows<SourceLine>(*rs,
                                    {{"StockId", &SourceLine::stockId}, {"StockName", &SourceLine::stockName}, {"Unit", &SourceLine::unit},
                                     {"Qty", &SourceLine::qty}, {"Saldo", &SourceLine::saldo}, {"SN", &SourceLine::sn}},
                                    source);
    return true;
}

namespace {

// Every early return skips commit(), so the steps stand or fall together. Their order matters for
// production output: the old result is found through NoOrder of the stored header, so it is
// released before the header is rewritten. Changing from result H1 to H2 sets Lock 0 on H1, stores
// H2 and then sets Lock 1 on H2; keeping H1 releases it and takes it again.
bool writeDraft(const Draft& d, const QString& number, bool isNew, bool* stale)
{
    const bool output = d.kind == QLatin1String("G");
    const QString order = d.kind == QLatin1String("A") ? QString() : d.order.trimmed();
    WriteTransaction wt(WriteTransaction::Report::SharedError);
    // Same order as the placeholders PTID, LOID, Tipe, NoFaktur in the statements below; both
    // inserts start their columns with the same four.
    const QVariantList key{sPTID, sLOID, d.kind, number};
    if (!wt.run(QStringLiteral("delete from Inv_Adjust_Detail where PTID=? and LOID=? and Tipe=? and NoFaktur=?"), key))
        return false;
    // The result the stored header names is free again; the one named now is taken below.
    if (output
        && !wt.run(QStringLiteral("update Inv_Transaksi set Lock=0 where PTID=? and LOID=? and Nota in (select NoOrder"
                                  " from Inv_Adjust where PTID=? and LOID=? and Tipe=? and NoFaktur=?)"),
                   QVariantList{sPTID, sLOID} + key))
        return false;
    if (isNew) {
        if (!wt.run(QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan,"
                                   " Acc_Persediaan, Acc_Adjust, Operator, NoOrder, Last_Mod_Date)"
                                   " values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, getdate())"),
                    key + QVariantList{d.date, MasterData::value(d.notes),
                                       MasterData::value(LinkAccounts::account(QStringLiteral("PERSEDIAAN"))),
                                       MasterData::value(d.account), MasterData::value(oSystem->userid),
                                       MasterData::value(order)}))
            return false;
    } else {
        const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe=? and NoFaktur=?");
        const QString guard = QStringLiteral(" and coalesce(Posted, 0)=0 and coalesce(Approve_By, '')=''");
        if (!wt.run(QStringLiteral("update Inv_Adjust set TglFaktur=?, Keterangan=?, NoOrder=?, Acc_Adjust=?, Operator=?,"
                                   " Last_Mod_Date=getdate()")
                        + where + guard,
                    QVariantList{d.date, MasterData::value(d.notes), MasterData::value(order), MasterData::value(d.account),
                                 MasterData::value(oSystem->userid)}
                        + key))
            return false;
        // An update that matches no row is no error, so the count asks whether the guard let it
        // through. The update touches neither Posted nor Approve_By, so both statements see the
        // same condition.
        sSQL = QStringLiteral("select count(*) from Inv_Adjust") + where + guard;
        const QVariant held = oCnn->scalar(sSQL, key);
        if (!held.isValid()) {
            oSystem->SetError(*oCnn);
            return false;
        }
        // The old lines are already deleted at this point; leaving without commit() is what keeps
        // them.
        if (held.toInt() == 0) {
            *stale = true;
            return false;
        }
    }
    for (const Line& l : d.lines) {
        if (!l.keyed())
            continue;
        const double qty = l.number(cQty);
        // An output line of -2 is left out while an adjustment or use line of -2 is stored; 0 is
        // left out for both.
        if (output ? qty <= 0 : qty == 0)
            continue;
        const QDate exp = cellDate(l[cExpDate]);
        if (!wt.run(QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId,"
                                   " Qty, Harga, Jumlah, BatchFaktur, BatchNo, ExpDate, Keterangan, NoOrder)"
                                   " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    key + QVariantList{MasterData::value(l[cProduk]), MasterData::value(l[cUnit]),
                                       MasterData::value(l[cGudang]), qty, l.number(cHarga),
                                       clsSystem::XRound(l.number(cJumlah), 2), MasterData::value(l[cBatchFaktur]),
                                       MasterData::value(l[cBatchNo]),
                                       l[cExpDate].trimmed().isEmpty() || !exp.isValid() ? QVariant() : QVariant(exp),
                                       MasterData::value(l[cKet]), MasterData::value(order)}))
            return false;
    }
    if (output
        && !wt.run(QStringLiteral("update Inv_Transaksi set Lock=1 where PTID=? and LOID=? and Nota=?"),
                   QVariantList{sPTID, sLOID, order}))
        return false;
    return wt.commit();
}

}  // namespace

// A new document gets its number from SaveWithNewNumber, which hands it to writeDraft; an edited
// one keeps its own. d.number changes only after a successful save, so a failed one leaves the
// preview number.
DocumentSave::Result saveDraft(Draft& d, bool isNew)
{
    bool stale = false;
    bool ok;
    if (isNew) {
        QString drawn;
        ok = oSystem->SaveWithNewNumber(QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), numberPrefix(d.kind), drawn,
                                        [&](const QString& no) { return writeDraft(d, no, true, &stale); });
        if (ok)
            d.number = drawn;
    } else {
        nErrNo = 0;
        ok = writeDraft(d, d.number.trimmed(), false, &stale);
    }
    // Tested first because writeDraft answers false for a stale document too.
    if (stale)
        return DocumentSave::Result::Stale;
    return ok ? DocumentSave::Result::Saved : DocumentSave::Result::Failed;
}

}  // namespace adjust
