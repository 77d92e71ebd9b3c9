/*
 * Reads and writes the products on one customer's list, keyed by customer and product code within
 * the login company and location. The list and the single look-up share one select and one
 * readRow, so both fill the same members. CUST_ID has to be set before any of them runs.
 */
#include "masters/discounts/clsCustStock.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

void clsCustStock::InitListField()
{
    setLayout({{"Kode Stock", "StockId", 2000, 0, ""},
               {"Nama Stock", "StockName", 5000, 0, ""},
               {"Kode Disc", "Disc_Id", 1000, 2, ""},
               {"Operator", "Operator", 1300, 0, ""}});
}

// Ends inside the where clause, without an order, so that callers can add a further condition or
// the sorting. The inner join leaves out a row whose product no longer exists.
MasterData::Sql clsCustStock::select() const
{
    Sql sql("select a.stockid, stockname, disc_id, a.Operator  from Inv_Customer_Stock a inner join "
            " Inv_Stock b on ( a.stockid=b.stockid)  where");
    sql << scopeCondition(QStringLiteral("a.")) << " and Cust_id=";
    return sql.bind(m_custId);
}

MasterData::Sql clsCustStock::selectSql() const { return select() << " order by a.stockid"; }

// Built from the current properties with plain column names, for statements on the one table.
// Changing ID or CUST_ID before a save or delete addresses another row.
MasterData::Sql clsCustStock::whereKey() const
{
    Sql w(" where");
    w << scopeCondition() << " and Cust_id=";
    w.bind(m_custId) << " and stockid=";
    return w.bind(m_id);
}

void clsCustStock::readRow(const db::Recordset& rs)
{
    readText(rs, "StockId", m_id);
    readText(rs, "StockName", m_desc);
    readText(rs, "Disc_Id", m_discId);
}

void clsCustStock::GetData() { readRow(*m_rs); }

void clsCustStock::UpdateData(bool isNew)
{
    if (isNew) {
        Sql sql("insert into Inv_Customer_Stock( PTID, LOID, Cust_Id, stockId, disc_id, Operator, Last_Mod_Date ) values ( ");
        sql.bindList({sPTID, sLOID, m_custId, m_id, m_discId, oSystem->userid, today()});
        execute(sql << ")");
        return;
    }
    // The product code is part of the key and is not rewritten; another product needs a new row.
    Sql sql("update Inv_Customer_Stock set Disc_id= ");
    sql.bind(m_discId) << ", Operator= ";
    sql.bind(oSystem->userid) << ", Last_Mod_Date = ";
    sql.bind(today()) << whereKey();
    updateRow(sql, Sql("select stockid from Inv_Customer_Stock") << whereKey());
}

void clsCustStock::DeleteData()
{
    deleteRow(Sql("delete from Inv_Customer_Stock ") << whereKey(), Sql("select stockid from Inv_Customer_Stock") << whereKey());
}

bool clsCustStock::FindData(const QString& code)
{
    m_id = code;
    Sql sql = select() << " AND a.stockid=";
    const auto rs = openNew(sql.bind(code));
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        // A failed query ends here too, so false alone does not prove that the product is absent.
        // The customer code is kept.
        m_id.clear();
        m_desc.clear();
        m_discId.clear();
    }
    return found;
}
