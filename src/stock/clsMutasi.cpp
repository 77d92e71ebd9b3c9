/*
 * Serves stock transfers, the Tipe 'M' rows of Inv_Adjust and Inv_Adjust_Detail, to a list, a
 * report and an entry window, and approves or deletes them. The mode given to openHeader decides
 * which statement selectSql builds, and GetData copies the current row of that set into the
 * properties. FindData loads one transfer by number instead; its NoFaktur is then the key that
 * DeleteData and ApproveSeen act on, so it must be set before either is called. Approval rests on
 * a text of the transfer's state, taken from a list row and compared with one read afresh.
 */
#include "stock/clsMutasi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

namespace {

const QString transferReportMode = QStringLiteral("Report");
// Slot 1 is what slotOf returns for every index but 0, so lines opened here never displace the
// header list. The columns fetched beside a.* are the ones the layout binds as StockName and
// JualCur.
const DocumentData::SlotQuery transferLines{
    1, " select a.*, b.StockName as stockname, b.JualCur from Inv_Adjust_Detail a left join Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

}  // namespace

// IsInsurance is still false here, so the first line layout is the normal one; a caller that sets
// voucher mode sees it only after OpenDataDtl has rebuilt the layout. The report mode has an empty
// order text because selectSql writes its own order by.
clsMutasi::clsMutasi() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QStringLiteral("NOFAKTUR Desc")}, {transferReportMode, QString()}});
    InitListFields();
}

void clsMutasi::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 2000, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Keterangan", "Keterangan", 5000, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Total", "Total", 1500, 1, "#,##0.00"},
               {"Approve By", "Approve_By", 1500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update Date", "last_mod_date", 1000, 0, "dd-MM-yyyy"}});
}

void clsMutasi::InitListFields()
{
    const bool v = IsInsurance;
    // The right is asked only outside voucher mode, since the cost columns are hidden there
    // whatever the operator may do.
    const bool cost = !v && oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false);
    // Gives "" for a shown column and "2" for a hidden one. With IsInsurance true, normal and
    // money become "2" and voucher ""; with it false and no right, only normal is "".
    auto kind = [](bool shown, const char* otherwise = "2") { return shown ? "" : otherwise; };
    const char* normal = kind(!v);
    const char* voucher = kind(v);
    const char* money = kind(cost);
    // The order must match LineColumn in the header: Qty is the eighth entry and ColQty is 7.
    // Columns are therefore hidden rather than left out, which would shift the numbers of those
    // after them. Seq_No is hidden in both modes.
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"Produk", "StockId", 1500, 0, "", normal},
                              {"", "", 300, 0, "", v ? "2" : "1"},
                              {"Nama Produk", "StockName", 3500, 0, "", ""},
                              {"Batch No / SN", "BatchNo", 2000, 0, "", v ? "2" : "1"},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Dari Gudang", "Warehouseid", 1000, 0, "", ""},
                              {"Qty", "Qty", 1000, 1, "#,##0.00", ""},
                              {"Ke Gudang", "Warehouseid2", 1000, 0, "", ""},
                              {"Harga", "Harga", 1300, 1, "#,##0.00", money},
                              {"Jumlah", "Jumlah", 1500, 1, "#,##0.00", money},
                              {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", normal},
                              {"Batch Faktur", "BatchFaktur", 1500, 0, "", normal},
                              {"Keterangan", "Keterangan", 4000, 0, "", normal},
                              {"Cur", "JualCur", 500, 0, "", voucher},
                              {"Harga", "Harga2", 1300, 1, "#,##0.00", voucher},
                              {"%Disc", "pctDisc", 600, 1, "#,##0.00", voucher},
                              {"Discount", "JlhDisc", 1300, 1, "#,##0.00", voucher},
                              {"Jumlah", "Jumlah2", 1500, 1, "#,##0.00", voucher},
                              {"Seqno", "Seq_No", 1500, 1, "#,##0.00", "2"}});
}

MasterData::Sql clsMutasi::selectSql() const
{
    if (headerMode() == transferReportMode) {
        // Posted transfers' lines of known products; a blank product or warehouse filter means every one (bound
        // values are trimmed); the warehouse is the source.
        Sql s(" select a.TglFaktur, a.NoFaktur, a.Tipe, b.Keterangan, b.StockId, d.StockName, b.Unit, b.WareHouseId,"
              " b.WareHouseId2, b.Qty, b.Harga, a.Operator, a.Approve_By"
              " from Inv_Adjust a inner join Inv_Adjust_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID"
              " and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
              " inner join Inv_Stock d on (b.StockId=d.StockId) where");
        s << scopeCondition(QStringLiteral("a."));
        s << " and a.Posted=1 and a.Tipe='M' and " << blankOr(R_Product.trimmed(), "b.StockId") << " and "
          << blankOr(R_Gudang.trimmed(), "b.WareHouseId") << " and " << within("a.TglFaktur", R_Date1, R_Date2);
        if (!R_CheckALL) {
            QVariantList users;
            for (const QString& u : R_User)
                users << u.trimmed();
            // No operator chosen selects nothing.
            if (users.isEmpty())
                s << " and 1=0";
            else
                s << " and a.Operator in (" << Sql().bindList(users) << ")";
        }
        s << " order by a.NoFaktur, a.TglFaktur";
        return s;
    }
    // The lines are summed per transfer before the join, so each header stays one row however many
    // lines it has. The isnull counts a missing amount as 0: lines of 100, NULL and 50 give 150.
    // TotalQty is there for approvalState, which reads it from the list row.
    Sql s(" select a.*, b.Total, b.TotalQty from Inv_Adjust a left join (select PTID, LOID, NoFaktur, Tipe,"
          " sum(isnull(Jumlah, 0)) as Total, sum(isnull(Qty, 0)) as TotalQty from Inv_Adjust_Detail where");
    s << scopeCondition() << " and Tipe='M' group by PTID, LOID, NoFaktur, Tipe) b"
                             " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where";
    s << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='M' and a.TglFaktur>=";
    // Values are bound in the order their places appear in the text, so a condition moved within
    // the statement must take its bind along.
    s.bind(Periode1) << " and a.TglFaktur<=";
    s.bind(Periode2) << " order by a.NoFaktur desc";
    return s;
}

void clsMutasi::OpenReportData() { openHeader(transferReportMode); }

void clsMutasi::OpenDataDtl(const QString& number)
{
    InitListFields();
    openSlot(transferLines, number);
}

void clsMutasi::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"Keterangan", &Uraian}, {"TglFaktur", &Tanggal}, {"Posted", &Posted}});
    readFields(rs, {{"Cust_Id", &VENDOR_ID}, {"Approve_By", &Approve}, {"NoOrder", &ORDERNO}, {"Currency_Id", &CurrencyId}},
               OnNull::Empty);
}

bool clsMutasi::FindData(const QVariant& number)
{
    // Set before the search because both conditions below are built from it; a miss clears it
    // again, so no later delete or approval can aim at a number that was not found.
    NoFaktur = number.toString();
    // This row carries Total but not TotalQty, so the state for an approval has to come from a
    // list row or from approvalState(number), not from here.
    Sql s(" select a.*, b.Total from Inv_Adjust a left join (select PTID, LOID, NoFaktur, Tipe, sum(Jumlah) as Total"
          " from Inv_Adjust_Detail where");
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur)
      << " and Tipe='M' group by PTID, LOID, NoFaktur, Tipe) b"
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where";
    s << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), NoFaktur) << " and a.Tipe='M'";
    if (!findHeader(s)) {
        NoFaktur.clear();
        CurrencyId.clear();
        ORDERNO.clear();
        Tanggal = oSystem->today();
        return false;
    }
    return true;
}

bool clsMutasi::DeleteData()
{
    // The transfer held, and deleted only while it is still neither posted nor approved, nor dated, as stored now,
    // on or before the lock date.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='M' and NoFaktur=?");
    // The isnull makes NULL and '' both count as unapproved, which is needed because ApproveSeen
    // stores '' when an approval is withdrawn. Only the header statements use this condition; the
    // lines go by key alone.
    const QString open = where + QStringLiteral(" and Posted=0 and isnull(Approve_By, '')=''");
    return deleteHeld(documentName(), QStringLiteral("select NoFaktur from Inv_Adjust") + open, {sPTID, sLOID, NoFaktur},
                      {{QStringLiteral("delete from Inv_Adjust") + open, {}}, {QStringLiteral("delete from Inv_Adjust_Detail") + where, {}}},
                      {}, {}, {QStringLiteral("select TglFaktur from Inv_Adjust") + where, false, true});
}

// Joins the parts with '|' into one text that is compared as a whole. Amounts are written with
// four fixed decimals, so 1500 reads "1500.0000" from either query, and trimming keeps padding
// from passing for a change. A part added here must be selected both by selectSql's list statement
// and by approvalState(number).
QString clsMutasi::approvalState(const db::Recordset& row)
{
    return row.text(QStringLiteral("Last_Mod_Date")) + QLatin1Char('|') + row.text(QStringLiteral("TglFaktur")) + QLatin1Char('|')
           + QString::number(row.number(QStringLiteral("Total")), 'f', 4) + QLatin1Char('|')
           + QString::number(row.number(QStringLiteral("TotalQty")), 'f', 4) + QLatin1Char('|')
           + row.text(QStringLiteral("Posted")).trimmed() + QLatin1Char('|') + row.text(QStringLiteral("Approve_By")).trimmed();
}

QString clsMutasi::approvalState(const QString& number) const
{
    // The sums must give what the list's join gives, including isnull on each line and NULL for a
    // transfer without lines. Were they to differ, an untouched transfer would look changed and
    // its approval would be turned down as stale.
    Sql s(" select A.Last_Mod_Date, A.TglFaktur, A.Posted, A.Approve_By,"
          " (select sum(isnull(Jumlah, 0)) from Inv_Adjust_Detail B where B.PTID=A.PTID and B.LOID=A.LOID and B.Tipe=A.Tipe"
          "  and B.NoFaktur=A.NoFaktur) as Total,"
          " (select sum(isnull(Qty, 0)) from Inv_Adjust_Detail B where B.PTID=A.PTID and B.LOID=A.LOID and B.Tipe=A.Tipe"
          "  and B.NoFaktur=A.NoFaktur) as TotalQty"
          " from Inv_Adjust A where");
    s << documentCondition(QStringLiteral("A."), QStringLiteral("NoFaktur"), number) << " and A.Tipe='M'";
    return DocumentApproval::stateNow(s, &clsMutasi::approvalState);
}

ApprovalGuard::Result clsMutasi::ApproveSeen(const QString& approver, const QString& seen)
{
    Sql hold(" select NoFaktur from Inv_Adjust where");
    hold << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='M'";
    // The state is handed over as a function, not as a value, so it is read while the approval
    // runs instead of before it.
    return ApprovalGuard::apply(documentName(), hold, seen, [&] { return approvalState(NoFaktur); },
                                [&](WriteTransaction& wt) {
                                    Sql s(" update Inv_Adjust set Approve_By=");
                                    // A null approver is turned into an empty, non-null text, so a
                                    // withdrawal is written the same way whichever of the two the
                                    // caller passes.
                                    s.bind(approver.isEmpty() ? QStringLiteral("") : approver);
                                    // The new stamp is the first part of approvalState, so a
                                    // window still holding the earlier state no longer matches
                                    // after this approval or withdrawal.
                                    s << ", Last_Mod_Date=getdate() where";
                                    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe=";
                                    s.bind(Tipe);
                                    return wt.run(s.text, s.params);
                                });
}
