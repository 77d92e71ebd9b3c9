/*
 * Reads and writes stock transfers in the database for the entry window, without touching the
 * window itself. saveDraft hands header and lines to DocumentSave, copySources reads what a source
 * document still leaves open as the rows that copiedLines turns into grid lines, and
 * saveInsurancePrices adds partner, currency and voucher prices to a transfer already stored. That
 * last step finds its lines by Seq_No, so it needs lines read back from the table. The queries
 * written here are limited by sPTID and sLOID, which must be set first.
 */
#include "stock/MutasiEntryData.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "documents/pattern/RowReader.h"
#include "masters/pattern/LookUp.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace mutasi {

using M = clsMutasi;

// Builds a description of the document first and leaves the database work to the single save call
// at the end. Currency and the two link accounts are set on insert alone, so changing an old
// transfer does not pull in link accounts that were altered since.
DocumentSave::Result saveDraft(Draft& d, bool isNew)
{
    // Transfers live in the same table as the adjustment kinds A, R and G, so the fixed kind M has
    // to go with the number to keep them apart.
    DocumentSave save(QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), QStringLiteral("MT"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("M"));
    save.addLineTable(QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("NoFaktur"));
    const QString remark = d.remark;
    const QString reference = d.copyFrom.trimmed();
    if (isNew)
        save.setHeaderInsert({{QStringLiteral("TglFaktur"), d.date},
                              {QStringLiteral("Posted"), 0},
                              {QStringLiteral("Currency_Id"), d.currency},
                              {QStringLiteral("Keterangan"), remark},
                              {QStringLiteral("Acc_Persediaan"), LinkAccounts::account(QStringLiteral("PERSEDIAAN"))},
                              {QStringLiteral("Acc_Adjust"), LinkAccounts::account(QStringLiteral("ADJUST"))},
                              {QStringLiteral("NoOrder"), reference},
                              {QStringLiteral("Operator"), oSystem->userid},
                              DocumentSave::Field::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))});
    else
        save.setHeaderUpdate({{QStringLiteral("TglFaktur"), d.date},
                              {QStringLiteral("Keterangan"), remark},
                              {QStringLiteral("NoOrder"), reference},
                              {QStringLiteral("Operator"), oSystem->userid},
                              DocumentSave::Field::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))},
                             QStringLiteral("coalesce(Posted, 0)=0 and coalesce(Approve_By, '')=''"));
    for (const Line& l : d.lines) {
        // A row that does not count is passed over and does not end the loop, so rows below a gap
        // are still stored.
        if (!l.keyed() || l.number(M::ColQty) <= 0)
            continue;
        // The date is parsed once for the ExpDate field below, where an empty or unreadable text
        // is stored as null and not as an invalid date.
        const QDate exp = documents::cellDate(l[M::ColExpDate]);
        // The cost amount is rounded here because the grid keeps the plain product: 3 x 1.333
        // stands as 3.999 in the cell and is stored as 4.00. Each line also repeats the header's
        // reference in NoOrder.
        save.addLine(QStringLiteral("Inv_Adjust_Detail"),
                     {{QStringLiteral("StockId"), l[M::ColProduk].trimmed()},
                      {QStringLiteral("Unit"), l[M::ColUnit].trimmed()},
                      {QStringLiteral("WareHouseId"), l[M::ColGudang].trimmed()},
                      {QStringLiteral("WareHouseId2"), l[M::ColGudang2].trimmed()},
                      {QStringLiteral("Qty"), l.number(M::ColQty)},
                      {QStringLiteral("Harga"), l.number(M::ColHarga)},
                      {QStringLiteral("Harga2"), l.number(M::ColHarga2)},
                      {QStringLiteral("Jumlah2"), l.number(M::ColJumlah2)},
                      {QStringLiteral("PctDisc"), l.number(M::ColPctDisc)},
                      {QStringLiteral("JlhDisc"), l.number(M::ColJlhDisc)},
                      {QStringLiteral("Jumlah"), clsSystem::XRound(l.number(M::ColJumlah), 2)},
                      {QStringLiteral("BatchFaktur"), l[M::ColBatchFaktur].trimmed()},
                      {QStringLiteral("BatchNo"), l[M::ColBatch].trimmed()},
                      {QStringLiteral("ExpDate"), l[M::ColExpDate].trimmed().isEmpty() || !exp.isValid() ? QVariant() : QVariant(exp)},
                      {QStringLiteral("Keterangan"), l[M::ColKeterangan]},
                      {QStringLiteral("NoOrder"), reference}});
    }
    // A new document goes in with an empty number, which save fills in through this variable; a
    // changed one keeps its own.
    QString number = isNew ? QString() : d.number.trimmed();
    const DocumentSave::Result r = save.save(number, isNew);
    // The draft takes the number only after a successful save, so a failed attempt leaves a new
    // draft without one and it can be saved again as new.
    if (r == DocumentSave::Result::Saved)
        d.number = number;
    return r;
}

// Joins the source's lines with a per-product sum of what was already received, then adds the
// product names in a second pass. The caller gets raw rows, including those already used up;
// copiedLines does the final filtering.
bool copySources(const QString& reference, QList<CopySource>* out)
{
    out->clear();
    const QString r = reference.trimmed();
    // What every transfer naming the reference received, per product: posted or not, the one being edited too.
    const QString received = QStringLiteral(
        "(select b.StockId, sum(b.Qty) as Received from Inv_Adjust a inner join Inv_Adjust_Detail b on (a.PTID=b.PTID"
        " and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where a.PTID=? and a.LOID=? and a.NoOrder=?"
        " and a.Tipe='M' group by b.StockId) r");
    QString sql;
    // Both statements must deliver the same column names, because one readRows call serves them. A
    // sales order has no batch, destination, cost or expiry to offer, so constants stand in for
    // them.
    if (r.startsWith(QLatin1String("MT")))
        sql = QStringLiteral("select d.StockId, d.BatchNo, d.Unit, d.WareHouseId2 as Destination, d.Qty, d.Harga, d.ExpDate,"
                             " d.Keterangan, d.NoFaktur, isnull(r.Received, 0) as Received from Inv_Adjust_Detail d left join ")
              + received
              + QStringLiteral(" on (d.StockId=r.StockId) where d.PTID=? and d.LOID=? and d.NoFaktur=? and d.Tipe='M'"
                               " order by d.Seq_No");
    else
        sql = QStringLiteral("select d.StockId, '' as BatchNo, d.Unit, '' as Destination, d.Qty, 0 as Harga, NULL as ExpDate,"
                             " d.Keterangan, '' as NoFaktur, isnull(r.Received, 0) as Received"
                             " from Inv_Order_Penjualan_Detail d left join ")
              + received + QStringLiteral(" on (d.StockId=r.StockId) where d.PTID=? and d.LOID=? and d.Order_No=? order by d.Seq_No");
    sSQL = sql;
    // The first three values belong to the received subquery and the last three to the outer
    // condition. Both statements keep this order, so a placeholder added to one must be added to
    // the other as well.
    const auto rs = oCnn->query(sql, {sPTID, sLOID, r, sPTID, sLOID, r});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    documents::readRows<CopySource>(*rs,
                                    {{"StockId", &CopySource::stockId}, {"BatchNo", &CopySource::batchNo}, {"Unit", &CopySource::unit},
                                     {"Destination", &CopySource::destination}, {"Qty", &CopySource::qty},
                                     {"Received", &CopySource::received}, {"Harga", &CopySource::harga},
                                     {"Keterangan", &CopySource::keterangan}, {"NoFaktur", &CopySource::number}},
                                    out, [](const db::Recordset& r, CopySource& s) {
                                        const QVariant exp = r.value(QStringLiteral("ExpDate"));
                                        // The expiry may arrive as text or as a real date. The
                                        // text reading comes first, and a value of type QDate then
                                        // replaces it, so no date is lost to a text format.
                                        s.expDate = exp.isNull() ? QDate() : documents::cellDate(exp.toString());
                                        if (!exp.isNull() && exp.metaType().id() == QMetaType::QDate)
                                            s.expDate = exp.toDate();
                                    });
    // The names of the products still to take: one that cannot be read fails the copy, the failure left for the
    // caller to tell, rather than a line proposed without its name.
    clsStock stock;
    for (CopySource& s : *out) {
        // This is the same test as in copiedLines, so the skipped rows never need a name. With 10
        // ordered and 4 received, 6 are open and the product is looked up; with 10 received it is
        // not.
        if (s.qty - s.received <= 0)
            continue;
        const LookUp found = lookUpUntold(stock, s.stockId);
        if (found == LookUp::NotRead) {
            // The list is emptied so that a caller cannot use rows of which only some have names.
            // A product that is merely not found does not end the copy; its row stays with an
            // empty name.
            out->clear();
            return false;
        }
        if (found == LookUp::Found)
            s.stockName = stock.STOCKNAME();
    }
    return true;
}

// Header and lines go through one WriteTransaction, and each failing statement returns before
// commit is reached.
bool saveInsurancePrices(const QString& number, const QString& partner, const QString& currency, const Lines& lines)
{
    WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Mutasi ") + number.trimmed());
    if (!wt.run(QStringLiteral("update Inv_Adjust set Cust_Id=?, Currency_Id=? where PTID=? and LOID=? and NoFaktur=? and Tipe='M'"),
                {MasterData::value(partner.trimmed()), MasterData::value(currency.trimmed()), sPTID, sLOID, number.trimmed()}))
        return false;
    for (const Line& l : lines) {
        if (!l.keyed())
            break;
        // The line is addressed by Seq_No alone, without document number or kind, so the ColSeqNo
        // cell must still hold the key that was read for this very row.
        if (!wt.run(QStringLiteral("update Inv_Adjust_Detail set Harga2=?, PctDisc=?, JlhDisc=?, Jumlah2=? where Seq_No=?"),
                    {l.number(M::ColHarga2), l.number(M::ColPctDisc), l.number(M::ColJlhDisc), l.number(M::ColJumlah2),
                     qint64(l.number(M::ColSeqNo))}))
            return false;
    }
    return wt.commit();
}

}  // namespace mutasi
