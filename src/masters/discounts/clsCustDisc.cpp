/*
 * Keeps one customer discount in its members, filled through readRow either from the list's
 * current row or from a query of its own. The seqno read along with the codes is what a later
 * update or delete addresses. A row therefore has to be read, or Seq_No set, before either is
 * called.
 */
#include "masters/discounts/clsCustDisc.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

void clsCustDisc::InitListField()
{
    setLayout({{"Kategori", "Kategori_Id", 2000, 0, ""},
               {"Merek", "Merek_Id", 2000, 0, ""},
               {"Tipe", "Tipe_Id", 2000, 0, ""},
               {"Kode Disc", "Disc_Id", 1200, 2, ""},
               {"Operator", "Operator", 1300, 0, ""}});
}

MasterData::Sql clsCustDisc::selectSql() const
{
    // seqno is no column of the list but has to be selected, as readRow and the key fields use it.
    Sql sql("select kategori_id, merek_id, tipe_id , disc_id, Operator, seqno  from Inv_Customer_Disc  where");
    sql << scopeCondition() << " and Cust_id=";
    sql.bind(m_custId);
    return sql << " order by kategori_id, merek_id, tipe_id ";
}

MasterData::Sql clsCustDisc::whereSeqNo() const
{
    Sql w(" where seqno=");
    return w.bind(m_seqNo);
}

void clsCustDisc::readRow(const db::Recordset& rs)
{
    readText(rs, "Kategori_Id", m_id);
    readText(rs, "Merek_Id", m_merek);
    readText(rs, "Tipe_Id", m_tipe);
    readText(rs, "Disc_Id", m_discId);
    readInt(rs, "seqno", m_seqNo);
}

void clsCustDisc::GetData() { readRow(*m_rs); }

void clsCustDisc::UpdateData(bool isNew)
{
    if (isNew) {
        // The bound values must stay in the order of the column list. The new row's seqno is not
        // read back: m_seqNo keeps its earlier value until a row is read.
        Sql sql("insert into Inv_Customer_Disc( PTID, LOID, Cust_Id, kategori_id, merek_id, tipe_id , disc_id, "
                "Operator, Last_Mod_Date ) values ( ");
        sql.bindList({sPTID, sLOID, m_custId, m_id, m_merek, m_tipe, m_discId, oSystem->userid, today()});
        execute(sql << ")");
        return;
    }
    // The three codes can change because seqno alone finds the row; the customer, company and
    // location are left as they were.
    Sql sql("update Inv_Customer_disc set Disc_id= ");
    sql.bind(m_discId) << ", kategori_id= ";
    sql.bind(m_id) << ", merek_id= ";
    sql.bind(m_merek) << ", tipe_id= ";
    sql.bind(m_tipe) << ", Operator= ";
    sql.bind(oSystem->userid) << ", Last_Mod_Date = ";
    sql.bind(today()) << whereSeqNo();
    updateRow(sql, Sql("select seqno from Inv_Customer_Disc") << whereSeqNo());
}

void clsCustDisc::DeleteData()
{
    deleteRow(Sql("delete from Inv_Customer_Disc ") << whereSeqNo(),
              Sql("select seqno from Inv_Customer_Disc") << whereSeqNo());
}

// CUST_ID, Merek_ID and Tipe_ID must be set first. The codes are compared for equality, so a
// search for category A, brand B does not fall back to the row that leaves the brand empty.
bool clsCustDisc::FindData(const QString& code)
{
    m_id = code;
    Sql sql("select kategori_id, merek_id, tipe_id , disc_id, Operator, seqno  from Inv_Customer_Disc  where");
    sql << scopeCondition() << " and Cust_id=";
    sql.bind(m_custId) << " AND kategori_id=";
    sql.bind(m_id) << " AND merek_id=";
    sql.bind(m_merek) << " AND tipe_id=";
    sql.bind(m_tipe);
    const auto rs = openNew(sql);
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        // A miss or a failed query also wipes the brand and type the caller had set, so they must
        // be set again before an insert.
        m_id.clear();
        m_merek.clear();
        m_tipe.clear();
        m_discId.clear();
        m_seqNo = 0;
    }
    return found;
}
