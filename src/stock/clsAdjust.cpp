/*
 * Reads, lists, approves and deletes the stock documents of Inv_Adjust for one kind at a time:
 * adjustment, production use or production result. The member Tipe selects the kind and is bound
 * into the list, search, approval and delete statements, so it must be set before they run. Rows
 * come in through selectSql or FindData, and GetData copies the current one into the members.
 * Approval compares a text made from the row the operator saw with one made from the row as stored
 * now, and deletion also releases the production record behind the document.
 */
#include "stock/clsAdjust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "platform/db/Connection.h"
#include "masters/pattern/WriteTransaction.h"

namespace {

const QString reportMode = QStringLiteral("Report");
// The left join keeps a line whose product is missing from Inv_Stock; it then shows without a
// name.
const DocumentData::SlotQuery adjustLines{
    1, " select a.*, b.StockName as stockname from Inv_Adjust_Detail a left join Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

}  // namespace

// Sets up the header list, the two header modes and the line columns. The modes declared here are
// the ones selectSql tells apart: the report mode takes its first branch and the list mode the
// general one.
clsAdjust::clsAdjust() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    // No other document picks an adjustment; its report rows come through the header set.
    declareModes({{ListMode, QStringLiteral("NOFAKTUR Desc")}, {reportMode, QString()}});
    // Costs only for the operator who may see stock costs; fixed for this instance.
    const char* cost = moneyKind(QStringLiteral("INV_STOCK"));
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"Qty", "Qty", 1000, 1, "#,##0.00", ""},
                                 {"Gudang", "Warehouseid", 1200, 0, "", ""},
                                 {"Harga", "Harga", 1300, 1, "#,##0.00", cost},
                                 {"Jumlah", "Jumlah", 1500, 1, "#,##0.00", cost},
                                 {"Batch No / SN", "BatchNo", 2000, 0, "", ""},
                                 {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                                 {"Batch Faktur", "BatchFaktur", 1500, 0, "", ""},
                                 {"Keterangan", "Keterangan", 4000, 0, "", ""}});
}

namespace {

// The kinds of this class: letter, caption, number prefix and rights module.
struct AdjustKind {
    const char *tipe, *caption, *prefix, *module;
};
// The letters are the values stored in Tipe. Kind M, the transfers in the same table, is absent,
// so the lookups return an empty text for it.
constexpr AdjustKind kAdjustKinds[] = {{"A", "Adjustment", "AD", "INV_ADJUST"},
                                       {"R", "Pemakaian Produksi", "PP", "INV_PAKAI_PRODUKSI"},
                                       {"G", "Hasil Produksi", "HP", "INV_HASIL_PRODUKSI"}};

// The member pointer picks which text to return, so caption, prefix and module share one search: G
// with the prefix gives HP. The letter must match exactly, and an unknown one gives an empty
// string.
QString adjustKindText(const QString& tipe, const char* AdjustKind::*text)
{
    for (const AdjustKind& k : kAdjustKinds)
        if (tipe == QLatin1String(k.tipe))
            return QString::fromLatin1(k.*text);
    return QString();
}

}  // namespace

QString clsAdjust::captionOf(const QString& tipe) { return adjustKindText(tipe, &AdjustKind::caption); }

QString clsAdjust::prefixOf(const QString& tipe) { return adjustKindText(tipe, &AdjustKind::prefix); }

QString clsAdjust::moduleOf(const QString& tipe) { return adjustKindText(tipe, &AdjustKind::module); }

// The names in the second place are columns of the list query in selectSql. Total is not stored in
// the header but summed there from the lines, so the two have to change together.
void clsAdjust::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 2000, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Order Produksi", "NoOrder", 2000, 0, ""},
               {"Keterangan", "Keterangan", 5000, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Total", "Total", 1500, 1, "#,##0.00"},
               {"Approve By", "Approve_By", 1500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update Date", "last_mod_date", 1000, 0, "dd-MM-yyyy"},
               {"Acc Adjust", "Acc_Adjust", 1500, 0, ""}});
}

// Builds one of two statements by header mode. Text and bound values are appended side by side,
// and the placeholders are positional, so moving a piece of text means moving its bind with it.
MasterData::Sql clsAdjust::selectSql() const
{
    // The inner joins leave out documents without lines and lines whose product is not in
    // Inv_Stock, unlike the list query below.
    if (headerMode() == reportMode) {
        // Posted adjustment lines whatever the instance's kind; a blank filter means every product or
        // warehouse (bound values are trimmed).
        Sql s(" select a.TglFaktur, a.NoFaktur, a.Tipe, b.Keterangan, b.StockId, c.StockName, b.Unit, b.WareHouseId,"
              " b.WareHouseId2, b.Qty, b.Harga, a.Operator"
              " from Inv_Adjust a inner join Inv_Adjust_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID"
              " and a.Tipe=b.Tipe and a.NoFaktur=b.NoFaktur)"
              " inner join Inv_Stock c on (b.StockId=c.StockId) where");
        s << scopeCondition(QStringLiteral("a."));
        s << " and a.Tipe='A' and a.Posted=1 and " << within("a.TglFaktur", R_Date1, R_Date2) << " and "
          << blankOr(R_Product, "b.StockId") << " and " << blankOr(R_Gudang, "b.WareHouseId") << " order by a.NoFaktur";
        return s;
    }
    // Lines are summed in a subquery before joining, so each document stays one row. The left join
    // with isnull keeps a document without lines in the list, with total and quantity 0. TotalQty
    // is not a list column but is needed by approvalState.
    Sql s(" select A.*, isnull(B.Total, 0) as Total, isnull(B.TotalQty, 0) as TotalQty, C.Cust_Name as cust_name from Inv_Adjust A"
          " left join (select PTID, LOID, Tipe, NoFaktur, sum(isnull(Jumlah, 0)) as Total, sum(isnull(Qty, 0)) as TotalQty"
          " from Inv_Adjust_Detail where");
    s << scopeCondition() << " and Tipe=";
    // The kind is bound twice, once for the sums and once for the headers; the sums would
    // otherwise cover the lines of the other kinds too.
    s.bind(Tipe) << " group by PTID, LOID, Tipe, NoFaktur) B"
                    " on (A.PTID=B.PTID and A.LOID=B.LOID and A.Tipe=B.Tipe and A.NoFaktur=B.NoFaktur)"
                    " left join Inv_Customer C on (A.PTID=C.PTID and A.LOID=C.LOID and A.Cust_Id=C.Cust_Id) where";
    s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe=";
    s.bind(Tipe) << " and A.TglFaktur>=";
    // Both ends of the period are included.
    s.bind(Periode1) << " and A.TglFaktur<=";
    s.bind(Periode2) << " order by A.NoFaktur desc";
    return s;
}

// Switches to the report statement of selectSql, so the R_ filter members must be filled before
// this call.
void clsAdjust::OpenReportData() { openHeader(reportMode); }

void clsAdjust::OpenDataDtl(const QString& number) { openSlot(adjustLines, number); }

void clsAdjust::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"Keterangan", &Uraian}, {"TglFaktur", &Tanggal}, {"Posted", &Posted},
                    {"NoOrder", &ORDERNO}, {"Acc_Adjust", &AccAdjust}});
    // Partner and approver can be null in the table, so they are read with the rule that turns
    // null into empty.
    readFields(rs, {{"Cust_id", &CustId}, {"approve_By", &Approve}}, OnNull::Empty);
}

// Looks for one document of the current kind. The number goes into NoFaktur first because both
// conditions are bound from it, and it is cleared again when nothing is found, so a failed search
// does not leave a number that a later delete or approval would use.
bool clsAdjust::FindData(const QVariant& number)
{
    NoFaktur = number.toString();
    Sql s(" select A.*, B.Total from Inv_Adjust A left join (select PTID, LOID, Tipe, NoFaktur, sum(Jumlah) as Total"
          " from Inv_Adjust_Detail where");
    // The subquery is limited to the same document, so only its own lines are summed.
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe=";
    s.bind(Tipe) << " group by PTID, LOID, Tipe, NoFaktur) B"
                    " on (A.PTID=B.PTID and A.LOID=B.LOID and A.Tipe=B.Tipe and A.NoFaktur=B.NoFaktur) where";
    s << documentCondition(QStringLiteral("A."), QStringLiteral("NoFaktur"), NoFaktur) << " and A.Tipe=";
    s.bind(Tipe);
    if (!findHeader(s)) {
        clearAll(AccAdjust, NoFaktur, Uraian);
        Tanggal = oSystem->today();
        return false;
    }
    return true;
}

// Joins the values an approval depends on into one text, so that any change in them makes two
// states differ. Amounts are written with four fixed decimals, 1500 as 1500.0000, so the same
// value gives the same text whichever query it came from. The row must carry Total and TotalQty,
// as the rows of the list query do.
QString clsAdjust::approvalState(const db::Recordset& row)
{
    return row.text(QStringLiteral("Last_Mod_Date")) + QLatin1Char('|') + row.text(QStringLiteral("TglFaktur"))
           + QLatin1Char('|') + QString::number(row.number(QStringLiteral("Total")), 'f', 4) + QLatin1Char('|')
           + QString::number(row.number(QStringLiteral("TotalQty")), 'f', 4) + QLatin1Char('|')
           + row.text(QStringLiteral("Posted")) + QLatin1Char('|') + row.text(QStringLiteral("Approve_By")).trimmed()
           + QLatin1Char('|') + row.text(QStringLiteral("Acc_Adjust")).trimmed();
}

// Reads the stored document again and sends its row through the function above. The column names
// must match the ones used there, and both sums must be formed as in the list query, or an
// unchanged document would look changed.
QString clsAdjust::approvalState(const QString& number) const
{
    Sql s(" select A.Last_Mod_Date, A.TglFaktur, A.Posted, A.Approve_By, A.Acc_Adjust,"
          " (select sum(isnull(Jumlah, 0)) from Inv_Adjust_Detail B where B.PTID=A.PTID and B.LOID=A.LOID and B.Tipe=A.Tipe"
          "  and B.NoFaktur=A.NoFaktur) as Total,"
          " (select sum(isnull(Qty, 0)) from Inv_Adjust_Detail B where B.PTID=A.PTID and B.LOID=A.LOID and B.Tipe=A.Tipe"
          "  and B.NoFaktur=A.NoFaktur) as TotalQty"
          " from Inv_Adjust A where");
    s << documentCondition(QStringLiteral("A."), QStringLiteral("NoFaktur"), number) << " and A.Tipe=";
    s.bind(Tipe);
    return DocumentApproval::stateNow(s, &clsAdjust::approvalState);
}

// Hands three things to applySeen: the state the operator saw, a function that reads the present
// state, and the update itself. The same path gives and withdraws an approval, depending on
// whether the approver is empty.
ApprovalGuard::Result clsAdjust::ApproveSeen(const QString& approver, const QString* account, const QString& seen)
{
    return DocumentApproval::applySeen(documentName(), QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), NoFaktur, Tipe,
                                       seen, [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
                                    Sql s(" update Inv_Adjust set Approve_By=");
                                    // An empty approver is bound as an empty string that is not
                                    // null, since a default QString counts as null in Qt's SQL
                                    // classes.
                                    s.bind(approver.isEmpty() ? QStringLiteral("") : approver);
                                    // A null pointer leaves Acc_Adjust as it is, while a pointer
                                    // to an empty string clears it. Callers that only approve must
                                    // therefore pass null and not an empty account.
                                    if (account) {
                                        s << ", Acc_Adjust=";
                                        s.bind(account->isEmpty() ? QStringLiteral("") : *account);
                                    }
                                    s << " where";
                                    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe=";
                                    s.bind(Tipe);
                                    return wt.run(s.text, s.params);
                                });
}

// Collects the statements in order and passes them to deleteHeld with one shared list of values.
// Each text has its four placeholders in the order PTID, LOID, Tipe, NoFaktur, and a new statement
// must keep to that.
void clsAdjust::DeleteData()
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe=? and NoFaktur=?");
    // The production record is found through the header, so it is released before the header goes.
    QList<Statement> deletes;
    // Production use holds a lock on the production order named in NoOrder, and production result
    // one on the Inv_Transaksi record whose Nota equals NoOrder. A plain adjustment has nothing to
    // release.
    if (Tipe == QLatin1String("R"))
        deletes << Statement{QStringLiteral("update Inv_OrderProduk set Lock=0 where exists (select 1 from Inv_Adjust h"
                                            " where h.PTID=Inv_OrderProduk.PTID and h.LOID=Inv_OrderProduk.LOID"
                                            " and h.NoOrder=Inv_OrderProduk.NoOrder and h.PTID=? and h.LOID=? and h.Tipe=? and h.NoFaktur=?)"),
                             {}};
    else if (Tipe == QLatin1String("G"))
        deletes << Statement{QStringLiteral("update Inv_Transaksi set Lock=0 where exists (select 1 from Inv_Adjust h"
                                            " where h.PTID=Inv_Transaksi.PTID and h.LOID=Inv_Transaksi.LOID"
                                            " and h.NoOrder=Inv_Transaksi.Nota and h.PTID=? and h.LOID=? and h.Tipe=? and h.NoFaktur=?)"),
                             {}};
    // The header can go before the lines because the detail delete uses the document key itself
    // and does not look up the header.
    deletes << Statement{QStringLiteral("delete from Inv_Adjust") + where, {}}
            << Statement{QStringLiteral("delete from Inv_Adjust_Detail") + where, {}};
    // Only while it is still unposted: one posted on another workstation since it was listed stays, and one dated,
    // as stored now, on or before the lock date.
    deleteHeld(documentName(), QStringLiteral("select NoFaktur from Inv_Adjust") + where + QStringLiteral(" and coalesce(Posted,0)=0"),
               {sPTID, sLOID, Tipe, NoFaktur}, deletes, {}, {},
               {QStringLiteral("select TglFaktur from Inv_Adjust") + where, false, true});
}
