/*
 * Supplies the columns and the select for a list of customer discounts matching one brand and
 * type. Both codes must be set before opening, as selectSql binds them while building the
 * statement.
 */
#include "masters/discounts/clsStockDisc.h"

void clsStockDisc::InitListField()
{
    setLayout({{"Nama Customer", "bp_name", 3000, 0, ""},
               {"Kode Disc", "disc_Id", 1000, 2, ""},
               {"Disc 1 (%)", "Disc1", 1000, 0, "#,##0.00"},
               {"Disc 2 (%)", "Disc2", 1000, 0, "#,##0.00"},
               {"Disc 3 (%)", "Disc3", 1000, 0, "#,##0.00"},
               {"Disc 4 (%)", "Disc4", 1000, 0, "#,##0.00"},
               {"Disc 5 (%)", "Disc5", 1000, 0, "#,##0.00"},
               {"Disc 6 (%)", "Disc6", 1000, 0, "#,##0.00"}});
}

MasterData::Sql clsStockDisc::selectSql() const
{
    // Inner joins drop a discount whose customer or scheme row is missing. The cust_id and seqno
    // columns are not displayed but serve keyFields.
    Sql sql("select c.bp_name, a.disc_id, b.Disc1,b.Disc2,b.Disc3,b.Disc4,b.Disc5,b.Disc6, a.cust_id, a.seqno "
            " from Inv_Customer_Disc a inner join  Inv_BP c on ( a.cust_id=c.bp_id ) inner join "
            " Inv_SetDisc b on ( a.ptid=b.ptid and a.loid=b.loid and a.Disc_Id=b.Disc_Id)  where");
    sql << scopeCondition(QStringLiteral("a.")) << " and ( a.merek_id=";
    sql.bind(m_merek) << " )  and ( a.tipe_id=";
    sql.bind(m_tipe) << " )  order by a.cust_id, a.seqno ";
    return sql;
}
