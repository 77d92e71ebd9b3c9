/*
 * Reads sales into the list, line and charge sets, stamps approvals and writes the part rows of a
 * save. selectSql builds the list and GetData copies its current row into the members; SaveVia and
 * StampSeen then act on the sale NoFaktur names, so a sale has to be loaded first. An approval
 * compares two texts, one from the row the operator saw and one from a fresh read, both built by
 * the same function. Part rows are written in two ways, through a DocumentSave or inside a
 * transaction the caller already runs.
 */
#include "sales/clsJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "platform/db/Connection.h"
#include "masters/pattern/WriteTransaction.h"

namespace {

// Amount and HPP are totals of the line, hence the divisions: an Amount of 1000 for a Qty of 3
// gives a netto of 333.33. The left join keeps a line whose product is no longer in Inv_Stock,
// with an empty name.
const DocumentData::SlotQuery saleLines{1,
                                        " select a.*, round(a.Amount / a.Qty, 2) as netto, b.StockName, "
                                        " round(a.HPP / a.Qty, 2) as Harga_HPP "
                                        " from Inv_Penjualan_Detail a left join Inv_Stock b on (a.StockId=b.StockId)",
                                        "NoFaktur", true, "a.Seq_No"};
// This table orders by SeqNo, without the underscore of the lines' Seq_No.
const DocumentData::SlotQuery saleCharges{3, " select * from Inv_Penjualan_Charges a", "NoFaktur", true, "SeqNo"};

}  // namespace

clsJual::clsJual() : DocumentData(3, LayoutTime::AtCreation)
{
    // A virtual call from a constructor runs this class's own version, so a derived class that
    // overrides the layout is not asked here.
    InitListField();
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}, {LookUpMode, QString()}});
    // Prices and amounts only for the operator who may post receivables; fixed for this instance.
    const char* money = moneyKind(QStringLiteral("INV_AR"));
    // Columns are appended in display order over the next statements, and their field names are
    // those of the saleLines query, including its computed netto and Harga_HPP.
    m_lines = productLineLayout({{"Batch No / SN", "BatchNo", 2000, 0, "", "1"},
                                 {"Unit", "Unit", 1000, 0, "", ""},
                                 {"Gudang", "Warehouseid", 1200, 0, "", ""},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Harga", "Harga", 1300, 1, "#,##0.00", money}});
    m_lines << discountColumns(6, 1, money, 1200);
    // Both HPP columns carry the kind "2" outright instead of the operator's money kind, so costs
    // stay hidden even from an operator who may see prices.
    m_lines << makeLineLayout({{"Harga Net", "Netto", 1200, 1, "#,##0.00", money},
                               {"Jumlah", "Amount", 1500, 1, "#,##0.00", money},
                               {"Batch Faktur", "BatchFaktur", 2000, 0, "", ""},
                               {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                               {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                               {"HPP", "HPP", 4000, 0, "", "2"},
                               {"HPP", "Harga_HPP", 4000, 0, "", "2"},
                               {"Ket Gud", "GudKet", 2000, 0, "", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""}});
    m_charges = chargesLayout(money, 5000);
}

void clsJual::InitListField()
{
    // Column 24 keeps alignment 4, which the grid binding hands on unchanged (it shows as centred).
    setLayout({{"No Faktur", "NoFaktur", 1200, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Order No", "Order_No", 1200, 0, ""},
               {"Cust Ref No", "CustRefNo", 1500, 0, ""},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Salesman", "Salesname", 1000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 1500, 1, "#,##0.00"},
               {"AR Invoice", "ARNO", 1000, 0, ""},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"DueDate", "DueDate", 1200, 0, "dd-MM-yyyy"},
               {"Post", "Posted", 600, 2, ""},
               {"Print", "IsPrint", 600, 2, ""},
               {"Cancel", "IsCancel", 600, 2, ""},
               {"Prt GDG", "ISDO", 900, 2, ""},
               {"Keterangan Surat Jalan", "Keterangan", 3500, 0, ""},
               {"Keterangan Faktur", "Faktur_Ket", 3500, 0, ""},
               {"VIA", "Via", 1500, 0, ""},
               {"Cancel Date", "CancelDate", 1200, 0, "dd-MM-yyyy"},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Approve By", "Approve_By", 1500, 0, ""},
               {"UnApprove By", "UnApprove_By", 1500, 0, ""},
               {"FC Approve By", "FC_Approve", 1500, 4, ""}});
}

// The list: the header with the amount due (lines and charges after the header discount plus the stored VAT),
// the customer and salesman names, the charges sum, the order's customer reference and the receivable invoice
// that bills the sale (a sale on two invoice lines is listed twice).
MasterData::Sql clsJual::selectSql() const
{
    // The left joins keep a sale in the list when its customer, salesman, order or invoice is not
    // found. Charges are summed per sale before the join, since joining the single charge rows
    // would repeat the sale once for each. With JlhFaktur 1000, JLHDISC 100 and PPN 99, JUMLAH is
    // 999; the Charges column is shown beside it and not added here.
    Sql s(" select A.*, c.SalesName, (A.JlhFaktur - A.JLHDISC + A.PPN) as JUMLAH, B.Cust_Name, "
          " isnull(CH.Charges,0) as Charges, OJ.CustRefNo, isnull(AR.NoFaktur,'') as ARNO "
          " from Inv_Penjualan A "
          " left join Inv_Customer B on (A.PTID=B.PTID and A.LOID=B.LOID and A.CUST_ID=B.Cust_Id) "
          " left join Inv_Order_Penjualan OJ on (A.PTID=OJ.PTID and A.LOID=OJ.LOID and A.Order_No=OJ.Order_No) "
          " left join Inv_AR_Detail AR on (A.PTID=AR.PTID and A.LOID=AR.LOID and A.NoFaktur=AR.GrnNo and A.Tipe=AR.GrnTipe) "
          " left join Inv_Sales c on (A.PTID=c.PTID and A.LOID=c.LOID and A.Sales_Id=c.Sales_Id) "
          " left join ( select PTID, LOID, NoFaktur, Tipe, sum(Amount) as Charges from Inv_Penjualan_Charges "
          "   group by PTID, LOID, NoFaktur, Tipe ) CH "
          "   on (A.PTID=CH.PTID and A.LOID=CH.LOID and A.NoFaktur=CH.NoFaktur and A.Tipe=CH.Tipe) where");
    s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe='S' and A.IsARModul='0'";
    // The order filter takes the place of the period, and a lookup without it has no date limit at
    // all. The customer condition below applies in each case, so an ID left set also narrows an
    // order's sales.
    if (!OrderFilter.isEmpty()) {
        s << " and A.Order_No=";
        s.bind(OrderFilter);
    } else if (!isLookUp()) {
        s << " and A.TglFaktur>=";
        s.bind(Periode1) << " and A.TglFaktur<=";
        s.bind(Periode2);
    }
    // ID is bound twice: when it is empty the first comparison holds for every row and all
    // customers pass, otherwise only the second can match.
    s << " and (";
    s.bind(ID) << "='' or A.CUST_ID=";
    s.bind(ID) << ") order by A.NoFaktur desc";
    return s;
}

void clsJual::OpenDataDtl(const QString& number) { openSlot(saleLines, number); }

void clsJual::OpenDataCharges(const QString& number) { openSlot(saleCharges, number); }

void clsJual::CloseData()
{
    DocumentData::CloseData();
    // These sets are closed in addition to what the base class closes. The charges are opened only
    // on request, so each set is tested before it is closed.
    for (int s : {2, 3})
        if (slot(s).isOpen())
            oSystem->CloseRst(&slot(s));
}

void clsJual::GetData()
{
    const db::Recordset& rs = *m_rs;
    // Terms is a short while the field list is given an int, so the value travels through a local.
    // Starting from the present Terms means that a field left unread puts the old value back.
    int terms = Terms;
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"CUST_ID", &CUST_ID}, {"Sales_Id", &SalesId}, {"SendTo", &SENDTO1},
                    {"Keterangan", &Uraian}, {"Currency_Id", &CurrencyId}, {"Terms", &terms}});
    Terms = short(terms);
    // Names of columns and members cross here: the column PPN is the amount and goes to JlhPPN,
    // while the member PPN takes the percent PCTPPN. DISC and JlhDisc are split in the same way,
    // and JUMLAH lands in Total, not in the member JUMLAH.
    readFields(rs, {{"TglFaktur", &Tanggal}, {"DueDate", &DueDate}, {"Cust_Name", &Cust_Name}, {"Rate", &Kurs},
                    {"JUMLAH", &Total}, {"PCTPPN", &PPN}, {"PPN", &JlhPPN}, {"PCTDISC", &DISC}, {"JLHDISC", &JlhDisc},
                    {"Posted", &Posted}, {"IsPrint", &IsPrint}, {"Order_No", &ORDERNO}, {"Faktur_Ket", &FAKTUR_KET},
                    {"ARNO", &ARNo}, {"DiscId", &DiscId}});
    // The sum of the sale's charges is kept in Freight.
    readDouble(rs, "Charges", Freight);
    // A NULL flag reads as false, a NULL text as empty.
    readFields(rs, {{"IsCancel", &IsCancel}, {"IsDO", &IsTitipDO}, {"VIA", &VIA}, {"Approve_By", &ApproveBy},
                    {"FC_Approve", &FCApproveBy}, {"Sales_Id2", &SalesId2}}, OnNull::Empty);
}

bool clsJual::FindData(const QVariant& number)
{
    // Set before the read, because the condition below is built from it. In that query JlhFaktur
    // 1000, JLHDISC 100 and PCTPPN 10 give a JUMLAH of 900 + 90 = 990, whatever VAT amount the row
    // stores.
    NoFaktur = number.toString();
    // The amount due with the VAT worked out from its percent.
    Sql s(" select A.*, (A.JlhFaktur - A.JLHDISC + (A.JlhFaktur - A.JLHDISC) * A.PCTPPN / 100) as JUMLAH, B.Cust_Name "
          " from Inv_Penjualan A "
          " left join Inv_Customer B on (A.PTID=B.PTID and A.LOID=B.LOID and A.CUST_ID=B.Cust_Id) where");
    // The period, customer and order filters of the list play no part, so a sale outside the
    // listed month is found too.
    s << documentCondition(QStringLiteral("A."), QStringLiteral("NoFaktur"), NoFaktur) << " and A.Tipe='S' and A.IsARModul='0'";
    // Read through the header set, which is left closed afterwards, as the callers of a find expect.
    const bool found = findHeader(s, FindInto::HeaderSetClosed);
    if (!found) {
        // The number asked for is cleared with the rest, so that NoFaktur does not go on naming a
        // sale that was not found.
        clearNotFound(*this, oSystem->today(), NoFaktur, CUST_ID, SalesId, SENDTO1, SENDTO2, SENDTO3, Uraian, CurrencyId,
                      ORDERNO, Cust_Name, Alamat, KOTA, PROPINSI, NEGARA, ApproveBy, FCApproveBy, Terms, PPN, DISC,
                      JlhDisc);
    }
    return found;
}

bool clsJual::SaveVia(const QString& via)
{
    // Only the stored row changes; the member VIA keeps its old text until the sale is loaded
    // again.
    return writeFields(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), NoFaktur, QStringLiteral("S"), {{"VIA", via}});
}

QString clsJual::approvalState(const db::Recordset& row)
{
    // These fields decide what counts as a change between the operator's look and the stamp. A
    // change in a column outside them, such as VIA, shows only if it also moves Last_Mod_Date. A
    // field added here must be in both the list's row and the fresh read.
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "TglFaktur", "CUST_ID", "Posted", "IsCancel", "Approve_By",
                                            "FC_Approve"},
                                      {"JlhFaktur", "PPN"});
}

QString clsJual::approvalState(const QString& number) const
{
    // Selecting every column gives the row form the same fields the list supplies through A.*, so
    // the two texts can be compared.
    Sql s(" select * from Inv_Penjualan where");
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), number) << " and Tipe='S'";
    return DocumentApproval::stateNow(s, &clsJual::approvalState);
}

ApprovalGuard::Result clsJual::StampSeen(Stamp stamp, const QString& seen)
{
    // The first callback reads the sale's present state for comparison with seen, and the second
    // writes the stamp in the transaction handed to it. The update itself has no condition on the
    // state, so it must not be run apart from this comparison.
    return DocumentApproval::applySeen(QStringLiteral("Surat Jalan ") + NoFaktur, QStringLiteral("Inv_Penjualan"),
                                       QStringLiteral("NoFaktur"), NoFaktur, QStringLiteral("S"), seen,
                                       [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
                                    Sql s(" update Inv_Penjualan set ");
                                    if (stamp == Stamp::Approve)
                                        s << "Approve_By=";
                                    else if (stamp == Stamp::UnApprove)
                                        s << "UnApprove_By=";
                                    else
                                        s << "FC_Approve=";
                                    s.bind(oSystem->userid);
                                    // Approval and withdrawal each empty the other's name, so the
                                    // two never stand together after a stamp: when one operator
                                    // approves and another withdraws, Approve_By ends empty and
                                    // UnApprove_By holds the second. The finance stamp leaves both
                                    // as they are.
                                    if (stamp == Stamp::Approve)
                                        s << ", UnApprove_By=''";
                                    else if (stamp == Stamp::UnApprove)
                                        s << ", Approve_By=''";
                                    s << " where";
                                    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='S'";
                                    return wt.run(s.text, s.params);
                                });
}

void clsJual::addPartRows(DocumentSave& save, const QList<PartLine>& lines, bool keyedByKind)
{
    using F = DocumentSave::Field;
    const QString table = QStringLiteral("Inv_Penjualan_Detail_Part");
    // Registered before the loop and also for an empty list, so that a save without lines still
    // clears the part rows stored earlier.
    save.addLineTable(table, QStringLiteral("NoFaktur"));
    for (const PartLine& l : lines) {
        // The product goes into both mstockid and StockId. HPP starts at 0, because the cost is
        // known only when posting issues the goods, and an invalid date is stored as NULL. The
        // line's fakturJual is not written on this path; writePartRows stores it.
        DocumentSave::Row row{F(QStringLiteral("mstockid"), l.stockId), F(QStringLiteral("StockId"), l.stockId),
                              F(QStringLiteral("BatchFaktur"), l.batchFaktur), F(QStringLiteral("BatchNo"), l.batchNo),
                              F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant()),
                              F(QStringLiteral("WareHouseId"), l.wareHouseId), F(QStringLiteral("Qty"), l.qty),
                              F(QStringLiteral("HPP"), 0), F(QStringLiteral("Keterangan"), l.keterangan)};
        // When the save names the kind itself, a second Tipe here would put the column into the
        // insert twice.
        if (!keyedByKind)
            row.prepend(F(QStringLiteral("Tipe"), QStringLiteral("S")));
        save.addLine(table, row);
    }
}

bool clsJual::writePartRows(WriteTransaction& wt, const QString& number, const QList<PartLine>& lines, const QString& kind)
{
    // Tipe in the condition protects the part rows of a document of another kind that bears the
    // same number.
    if (!wt.run(QStringLiteral("delete from Inv_Penjualan_Detail_Part where PTID=? and LOID=? and NoFaktur=? and Tipe=?"),
                {sPTID, sLOID, number, kind}))
        return false;
    // There are fourteen columns but thirteen markers, HPP being the literal 0. Values are bound
    // by position, so a new column has to be added at the same place in the column list, the
    // markers and the values below.
    const QString insert = QStringLiteral(
        "insert into Inv_Penjualan_Detail_Part (PTID, LOID, NoFaktur, Tipe, mstockid, StockId, BatchFaktur, BatchNo, "
        "ExpDate, WareHouseId, Qty, HPP, Keterangan, FakturJual) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    for (const PartLine& l : lines) {
        const QVariantList values{sPTID,
                                  sLOID,
                                  number,
                                  kind,
                                  MasterData::value(l.stockId),
                                  MasterData::value(l.stockId),
                                  MasterData::value(l.batchFaktur),
                                  MasterData::value(l.batchNo),
                                  l.expDate.isValid() ? QVariant(l.expDate) : QVariant(),
                                  MasterData::value(l.wareHouseId),
                                  l.qty,
                                  MasterData::value(l.keterangan),
                                  MasterData::value(l.fakturJual)};
        // Stops at the first failed row and undoes nothing: the delete and the earlier inserts
        // still stand in the transaction, so the caller must not commit after false.
        if (!wt.run(insert, values))
            return false;
    }
    // Also reached with an empty list, which leaves the document without part rows.
    return true;
}
