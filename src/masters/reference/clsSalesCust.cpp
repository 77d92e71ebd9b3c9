/*
 * Lists, adds and removes the customers of one salesman, and offers those still free. Set Sales_Id
 * before opening the list, because the query filters on it; GetData() then supplies the SeqNo that
 * DeleteData() needs.
 */
#include "masters/reference/clsSalesCust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

clsSalesCust::clsSalesCust() : MasterData(LayoutTime::AtOpen) {}

MasterData::Sql clsSalesCust::selectSql() const
{
    // The inner join drops an assignment whose customer code has no partner record.
    Sql sql("select a.*, b.BP_Name from Inv_Sales_Customer a  inner join Inv_BP b on ( a.cust_Id=b.bp_id )   where");
    sql << scopeCondition(QStringLiteral("a.")) << " and a.Sales_Id=";
    return sql.bind(m_salesId) << " order by a.cust_Id";
}

void clsSalesCust::InitListField()
{
    setLayout({{"Customer", "cust_Id", 1500, 0, ""}, {"Nama Customer", "BP_Name", 4000, 0, ""}});
}

void clsSalesCust::GetData()
{
    readText(*m_rs, "Sales_ID", m_salesId);
    readText(*m_rs, "cust_Id", m_custId);
    readInt(*m_rs, "SeqNo", m_seqNo);
}

void clsSalesCust::UpdateData(bool)
{
    // SeqNo is left out because the database assigns it.
    Sql sql("insert into Inv_sales_Customer( PTID, LOID, Sales_Id, cust_Id ) values ( ");
    execute(sql.bindList({sPTID, sLOID, m_salesId, m_custId}) << " )");
}

void clsSalesCust::DeleteData()
{
    Sql sql("delete from Inv_Sales_Customer  where seqno=");
    execute(sql.bind(m_seqNo));
}

std::unique_ptr<db::Recordset> clsSalesCust::OpenCandidates() const
{
    // The left join gives a customer without an assignment a null b.cust_Id, and only such rows
    // are kept. A customer assigned to any salesman of the same company and location is left out.
    Sql sql("select 0 as cek , a.cust_id as Id , a.cust_name as Nama from inv_customer a "
            " left join Inv_Sales_Customer b on ( a.ptid=b.ptid and a.loid=b.loid and a.cust_id=b.cust_Id ) "
            " Where");
    sql << scopeCondition(QStringLiteral("a.")) << " and b.cust_Id Is Null  order by a.cust_Id ";
    return openNew(sql);
}
