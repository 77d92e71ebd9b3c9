/*
 * Builds the SQL that lists, adds, changes and deletes dated price promotions, and copies a
 * fetched row into the members that the setters also fill. One flag picks between the full list
 * and the list of a single product; the two open methods set it for the length of one call.
 * Reading a row also takes its sequence number, which update and delete then use as their only
 * condition. That number must therefore be loaded or set before either of them runs.
 */
#include "masters/discounts/clsPromo.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

namespace {
// Ends after the join so that selectSql can append its own filter and order. Seqno has no column
// in the layout but must stay selected, because keyFields names it and GetData reads it.
const char* const kSelect =
    "select a.Stockid, b.stockname, Date1,Date2, b.JualCur, a.Price, a.PctDisc ,a.CurrencyId, a.UserPrice, "
    "a.UserPctDisc , a.Operator ,a.Last_Mod_Date, a.Seqno  from Inv_Stock_Promo a inner join inv_stock b on "
    "( a.stockid=b.stockid ) ";
}

void clsPromo::InitListField()
{
    setLayout({{"Start Date", "Date1", 1100, 0, "dd-MM-yyyy"},
               {"Finish Date", "Date2", 1100, 0, "dd-MM-yyyy"},
               {"Stock Id", "StockID", 2000, 0, ""},
               {"Stock Name", "StockName", 4000, 0, ""},
               {"Cur", "CurrencyId", 500, 0, ""},
               {"Reseller Price", "Price", 1500, 1, "#,##0.00"},
               {"Reseller Disc(%)", "PctDisc", 1300, 1, "#,##0.00"},
               {"User Price", "UserPrice", 1500, 1, "#,##0.00"},
               {"User Disc(%)", "UserPctDisc", 1200, 1, "#,##0.00"},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsPromo::selectSql() const
{
    if (!m_lookUp)
        return Sql(kSelect) << " order by date1 desc ";
    Sql sql = Sql(kSelect) << " where a.Stockid=";
    return sql.bind(m_id) << " order by date1 desc  LIMIT 10";
}

void clsPromo::OpenData()
{
    // The flag is also the state that LookUp() reports, so it is lowered only for this call and
    // then put back.
    const bool keep = m_lookUp;
    m_lookUp = false;
    DiscountData::OpenData();
    m_lookUp = keep;
}

// Runs the same base open with the flag raised, which makes selectSql filter on m_id; the product
// code must be set first.
void clsPromo::OpenDataLookUp()
{
    const bool keep = m_lookUp;
    m_lookUp = true;
    DiscountData::OpenData();
    m_lookUp = keep;
}

MasterData::Sql clsPromo::whereSeqNo() const
{
    Sql w(" where SeqNo=");
    return w.bind(m_seqNo);
}

void clsPromo::GetData()
{
    readText(*m_rs, "StockId", m_id);
    readText(*m_rs, "StockName", m_desc);
    readDouble(*m_rs, "Price", m_price);
    readDouble(*m_rs, "PctDisc", m_pct);
    QVariant v;
    if (fieldValue(*m_rs, "Date1", &v) && !v.isNull())
        m_date1 = v.toDate();
    if (fieldValue(*m_rs, "Date2", &v) && !v.isNull())
        m_date2 = v.toDate();
    readInt(*m_rs, "SeqNo", m_seqNo);
    readDouble(*m_rs, "UserPrice", m_userPrice);
    readDouble(*m_rs, "UserPctDisc", m_userPct);
    readTextOrEmpty(*m_rs, "CurrencyId", m_currency);
}

void clsPromo::UpdateData(bool isNew)
{
    if (isNew) {
        // Twelve columns and twelve bound values, matched by position, so a change to one list
        // needs the same change in the other. SeqNo is not among them: the table supplies it, and
        // m_seqNo keeps its old value after the insert.
        Sql sql("insert into Inv_Stock_Promo( PTID, LOID, StockId, Date1, Date2, CurrencyId, Price, PctDisc, UserPrice, "
                "UserPctDisc, Operator, Last_Mod_Date ) values ( ");
        sql.bindList({sPTID, sLOID, m_id, m_date1, m_date2, m_currency, m_price, m_pct, m_userPrice, m_userPct,
                      oSystem->userid, today()});
        execute(sql << ")");
        return;
    }
    Sql sql("update Inv_Stock_Promo  set date1= ");
    // Each bind supplies the value for the column named at the end of the text before it, so a
    // column name and the next bind must be moved or removed together.
    sql.bind(m_date1) << ", date2= ";
    sql.bind(m_date2) << ", price= ";
    sql.bind(m_price) << ", CurrencyId= ";
    sql.bind(m_currency) << ", pctdisc= ";
    sql.bind(m_pct) << ", Userprice= ";
    sql.bind(m_userPrice) << ", Userpctdisc= ";
    sql.bind(m_userPct) << ", stockid= ";
    sql.bind(m_id) << ", Operator= ";
    sql.bind(oSystem->userid) << ", Last_Mod_Date = ";
    sql.bind(today()) << whereSeqNo();
    // Both statements get the same condition and so address the same row: with m_seqNo 42, each
    // one selects on SeqNo 42.
    updateRow(sql, Sql("select SeqNo from Inv_Stock_Promo") << whereSeqNo());
}

void clsPromo::DeleteData()
{
    deleteRow(Sql("delete from Inv_Stock_Promo  ") << whereSeqNo(), Sql("select SeqNo from Inv_Stock_Promo") << whereSeqNo());
}
