/*
 * Builds the list of sale lines from which a sales return is filled, and the grid columns that
 * show it. CUST_ID, CurrencyId and SalesId have to be set before the list is opened, because
 * selectSql binds all three as equalities. GetData then copies the invoice number and date of the
 * current row into the members.
 */
#include "sales/clsLookReturJual.h"

#include "core/Globals.h"
#include "sales/clsReturJual.h"

clsLookReturJual::clsLookReturJual() : DocumentData(0, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QString()}});
}

void clsLookReturJual::InitListField()
{
    setLayout({{"No. Faktur", "NoFaktur", 1200, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Produk", "StockId", 1500, 0, ""},
               {"Nama Produk", "StockName", 2500, 0, ""},
               {"Unit", "Unit", 1000, 0, ""},
               {"Gudang", "Warehouseid", 1200, 0, ""},
               {"Qty", "Qty", 900, 1, "#,##0.00"},
               {"Return", "QtyReturn", 900, 1, "#,##0.00"},
               {"Qty Retur", "Qty_Retur", 900, 1, "#,##0.00"},
               {"Harga", "UnitPrc", 1200, 1, "#,##0.00"},
               {"Jumlah", "Amount", 1500, 1, "#,##0.00"},
               {"HPP", "HPP", 1200, 0, "#,##0.00"},
               {"Seq", "Seq_No", 1000, 0, ""}});
}

ui::ColumnLayout clsLookReturJual::ListField() const
{
    // The cost and the sale line's Seq_No travel hidden.
    ui::ColumnLayout layout = DocumentData::ListField();
    // Positions 11 and 12 are HPP and Seq in the order InitListField gives them, so a column
    // inserted before them moves these numbers. The size test keeps a shorter layout from being
    // indexed past its end.
    for (int c : {11, 12})
        if (c < layout.size())
            layout[c].kind = QStringLiteral("2");
    return layout;
}

void clsLookReturJual::GetData()
{
    readText(*m_rs, "NoFaktur", NoFaktur);
    readDate(*m_rs, "TglFaktur", Tanggal);
}

MasterData::Sql clsLookReturJual::selectSql() const
{
    // A line's amount and unit price as it was billed, after every discount it took (the return prices its
    // units the same way).
    const QString billed = clsReturJual::billedAmountSql(QStringLiteral("B"));
    // The division relies on the condition B.Qty<>0 below. A line billed 100.00 for 3 units gives
    // UnitPrc 33.33, so the price times the quantity can miss Amount by a cent.
    Sql s(QStringLiteral(" SELECT A.NoFaktur, A.TglFaktur, B.StockId, B.Qty, B.Unit, B.WareHouseId, isnull(B.QtyReturn, 0) as QtyReturn, ")
          + billed + QStringLiteral(" as Amount, 0.00 as Qty_Retur, round(") + billed
          + QStringLiteral(" / B.Qty, 2) as UnitPrc, c.StockName, B.Seq_No, isnull(B.HPP, 0) as HPP "));
    s << " FROM Inv_Penjualan A "
         " INNER JOIN Inv_Penjualan_Detail B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
         " INNER JOIN Inv_Stock c on (B.StockId=c.StockId) where";
    s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe='S' and A.IsARModul='0' and (A.Posted=1 or A.IsPrint=1)"
                                                " and B.Qty<>0 and A.Cust_Id=";
    s.bind(CUST_ID.trimmed()) << " and A.Currency_Id=";
    // A null salesman is compared as an empty text. SalesId is no optional filter: left blank, it
    // does not list the sales of every salesman.
    s.bind(CurrencyId.trimmed()) << " and isnull(A.Sales_Id, '')=";
    s.bind(SalesId.trimmed()) << " and A.DueDate >= dateadd('day', -90, getdate()) and isnull(A.IsCancel, 0)=0"
                                 " order by A.TglFaktur desc, A.NoFaktur, B.Seq_No";
    return s;
}
