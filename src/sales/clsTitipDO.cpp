/*
 * Supplies the grid layout and the two select statements for held sale lines, and leaves opening
 * and moving through the rows to DocumentData. Opening through OpenReportData puts the header in
 * the report mode, and selectSql branches on that mode; any other opening gets the customer's
 * picker rows. The filter fields are read while the statement is built, so a caller sets them
 * before opening.
 */
#include "sales/clsTitipDO.h"

#include "masters/partners/PartnerRelation.h"

namespace {
const QString kReportMode = QStringLiteral("Report");
}

clsTitipDO::clsTitipDO() : DocumentData(0, LayoutTime::AtCreation)
{
    // Inside a constructor a virtual call reaches this class's own version, so a subclass's
    // override would not run here.
    InitListField();
    declareModes({{ListMode, QString()}, {kReportMode, QString()}});
}

void clsTitipDO::InitListField()
{
    setLayout({{"No. Faktur", "NoFaktur", 1200, 0, ""},
               {"Tanggal", "TglFaktur", 800, 0, "dd-MM-yyyy"},
               {"Produk", "StockId", 1300, 0, ""},
               {"Nama Produk", "StockName", 2500, 0, ""},
               {"Unit", "Unit", 800, 0, ""},
               {"Gudang", "Warehouseid", 1000, 0, ""},
               {"Qty", "Qty", 900, 1, "#,##0.00"},
               {"Deliver", "QtyReturn", 900, 1, "#,##0.00"},
               {"Qty Deliver", "Qty_Retur", 900, 1, "#,##0.00"},
               {"Seq", "Seq_No", 1000, 0, ""}});
}

void clsTitipDO::OpenReportData() { openHeader(kReportMode); }

void clsTitipDO::GetData()
{
    readText(*m_rs, "NoFaktur", NoFaktur);
    readDate(*m_rs, "TglFaktur", Tanggal);
}

MasterData::Sql clsTitipDO::selectSql() const
{
    if (headerMode() == kReportMode) {
        // Header, customer and product are inner joins, so a held line lacking one of them drops
        // out of the report.
        Sql s(" select B.Cust_Id, C.Cust_Name, A.NoFaktur, B.TglFaktur, A.StockId, D.StockName, A.Qty, "
              " isnull(A.QtyDeliver, 0) as QtyDeliver "
              " from Inv_Titip_DO A "
              " inner join Inv_Penjualan B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
              " inner join Inv_Customer C on (B.PTID=C.PTID and B.LOID=C.LOID and B.Cust_Id=C.Cust_Id) "
              " inner join Inv_Stock D on (A.StockId=D.StockId) where");
        s << scopeCondition(QStringLiteral("A."));
        if (R_Print == QLatin1String("1"))
            s << " and " << within("B.TglFaktur", R_Date1, R_Date2);
        else
            s << " and ( A.Qty - isnull(A.QtyDeliver, 0) ) > 0";
        // Nothing is written before this fragment, so it has to bring its own leading "and".
        s << PartnerRelation::codeRange(QStringLiteral("B.Cust_Id"), R_Customer, R_Customer2);
        s << (R_Print_By == QLatin1String("1") ? " order by B.Cust_Id, A.NoFaktur" : " order by A.StockId, A.NoFaktur");
        return s;
    }
    // The aliases must match the layout's field names: QtyDeliver comes out as QtyReturn, shown
    // under "Deliver", and Qty_Retur is a constant zero.
    Sql s(" select B.NoFaktur, a.TglFaktur, B.StockId, B.Qty, B.Unit, B.WareHouseId, isnull(B.QtyDeliver, 0) as QtyReturn, "
          " 0.00 as Qty_Retur, c.StockName, B.Seq_No "
          " from Inv_Titip_DO B "
          " inner join Inv_Penjualan a on (B.PTID=a.PTID and B.LOID=a.LOID and B.NoFaktur=a.NoFaktur and B.Tipe=a.Tipe) "
          " inner join Inv_Stock c on (B.StockId=c.StockId) where");
    s << scopeCondition(QStringLiteral("B.")) << " and B.Tipe='S' and a.Cust_Id=";
    s.bind(CUST_ID.trimmed()) << " order by B.NoFaktur, B.Seq_No";
    return s;
}
