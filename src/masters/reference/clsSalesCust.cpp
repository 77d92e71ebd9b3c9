#include "masters/reference/clsSalesCust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

clsSalesCust::clsSalesCust() : MasterData(LayoutTime::AtOpen) {}

QString clsSalesCust::selectSql() const
{
    return QStringLiteral("select a.*, b.BP_Name") + QStringLiteral(" from Inv_Sales_Customer a ")
           + QStringLiteral(" inner join Inv_BP b on ( a.cust_Id=b.bp_id )  ") + QStringLiteral(" where")
           + scopeCondition(QStringLiteral("a.")) + QStringLiteral(" and a.Sales_Id=") + lit(m_salesId)
           + QStringLiteral(" order by a.cust_Id");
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
    sSQL = QStringLiteral("insert into Inv_sales_Customer( PTID, LOID, Sales_Id, cust_Id )") + QStringLiteral(" values ( ")
           + QStringList{lit(sPTID), lit(sLOID), lit(m_salesId), lit(m_custId)}.join(QLatin1Char(',')) + QStringLiteral(" )");
    oSystem->Execute(*oCnn);
}

void clsSalesCust::DeleteData()
{
    sSQL = QStringLiteral("delete from Inv_Sales_Customer ") + QStringLiteral(" where seqno=") + lit(m_seqNo);
    oSystem->Execute(*oCnn);
}

std::unique_ptr<db::Recordset> clsSalesCust::OpenCandidates() const
{
    sSQL = QStringLiteral("select 0 as cek , a.cust_id as Id , a.cust_name as Nama") + QStringLiteral(" from inv_customer a ")
           + QStringLiteral(" left join Inv_Sales_Customer b on ( a.ptid=b.ptid and a.loid=b.loid and a.cust_id=b.cust_Id ) ")
           + QStringLiteral(" Where") + scopeCondition(QStringLiteral("a.")) + QStringLiteral(" and b.cust_Id Is Null ")
           + QStringLiteral(" order by a.cust_Id ");
    return openNew();
}
