/*
 * Builds the statements that list, add and remove the members of a set product. They take the set
 * from m_stockId, which must be given first; GetData copies the current row into the fields that
 * DeleteData uses as its key.
 */
#include "masters/products/clsGroupStock.h"

#include "core/Globals.h"
#include "masters/pattern/WriteTransaction.h"

void clsGroupStock::InitListField()
{
    setLayout({{"Qty", "Qty", 1000, 1, "#,##0.00"}, {"ID", "memberid", 2000, 0, ""}, {"Nama Barang", "StockName", 4000, 0, ""}});
}

MasterData::Sql clsGroupStock::selectSql() const
{
    // The inner join leaves out a member whose product no longer exists.
    Sql sql(" select a.*, b.StockName from Inv_Stock_Group a inner join Inv_Stock b on b.StockId = a.memberid where");
    sql << scopeCondition(QStringLiteral("a.")) << " and a.stockid = ";
    sql.bind(m_stockId) << " order by a.memberid";
    return sql;
}

void clsGroupStock::GetData()
{
    readText(*m_rs, "stockid", m_stockId);
    readText(*m_rs, "memberid", m_memberId);
    readDouble(*m_rs, "Qty", m_qty);
}

// Takes the member and quantity as arguments, so AddMembers can insert many without touching the
// current member's fields.
MasterData::Sql clsGroupStock::insertSql(const QString& member, double qty) const
{
    Sql sql(" insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values (");
    sql.bindList({sPTID, sLOID, m_stockId, member, qty}) << ")";
    return sql;
}

void clsGroupStock::UpdateData(bool)
{
    execute(insertSql(m_memberId, m_qty));
}

bool clsGroupStock::AddMembers(const QList<QPair<QString, double>>& members, QString* failedMember)
{
    WriteTransaction tx;
    for (const auto& m : members) {
        const Sql sql = insertSql(m.first, m.second);
        if (!tx.run(sql.text, sql.params)) {
            if (failedMember)
                *failedMember = m.first;
            return false;
        }
    }
    // A failed commit returns false with *failedMember untouched, since no single insert caused
    // it.
    return tx.commit();
}

void clsGroupStock::DeleteData()
{
    Sql sql(" delete from Inv_Stock_Group where");
    sql << scopeCondition() << " and stockid = ";
    sql.bind(m_stockId) << " and memberid = ";
    sql.bind(m_memberId);
    execute(sql);
}

std::unique_ptr<db::Recordset> clsGroupStock::OpenCandidates() const
{
    // Products already in the set are listed too; the table's key refuses them on insert.
    Sql sql(" select StockId as Id, StockName as Nama from Inv_Stock where StockId <> ");
    sql.bind(m_stockId) << " order by StockId";
    return openNew(sql);
}
