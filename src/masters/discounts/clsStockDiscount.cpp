/*
 * Maintains discount percentages per category, brand and type, with the sequence number as the
 * sole address of a rule. GetData and FindData share readRow, which loads the codes, the
 * percentages and that number together. Update and delete then build their condition from the
 * loaded number through whereSeqNo. The three codes are ordinary data here, so an update may
 * change them without losing the row.
 */
#include "masters/discounts/clsStockDiscount.h"

#include "core/clsSystem.h"

void clsStockDiscount::InitListField()
{
    setLayout({{"Kategori", "Kategori_Id", 2000, 0, ""},
               {"Merek", "Merek_Id", 2000, 0, ""},
               {"Tipe", "Tipe_Id", 2000, 0, ""},
               {"%User", "Disc_User", 1000, 0, "#,##0.00"},
               {"%Reseller", "Disc_Reseller", 1000, 0, "#,##0.00"},
               {"SeqNo", "SeqNo", 1200, 2, "#,##0"},
               {"Operator", "Operator", 1300, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsStockDiscount::selectSql() const
{
    // No company or location condition, because the table is shared by the whole database; the
    // order groups rules by category, then brand, then type.
    return Sql("select kategori_id, merek_id, tipe_id , disc_User, DIsc_Reseller, seqno , Operator,Last_Mod_Date"
               " from Inv_Stock_Disc  order by kategori_id, merek_id, tipe_id ");
}

MasterData::Sql clsStockDiscount::whereSeqNo() const
{
    Sql w(" where seqno=");
    return w.bind(m_seqNo);
}

void clsStockDiscount::readRow(const db::Recordset& rs)
{
    readText(rs, "Kategori_Id", m_id);
    readText(rs, "Merek_Id", m_merek);
    readText(rs, "Tipe_Id", m_tipe);
    readDouble(rs, "Disc_User", m_user);
    readDouble(rs, "Disc_Reseller", m_reseller);
    // The number must be loaded with the rest, or a later update or delete would address the row
    // read before.
    readInt(rs, "seqno", m_seqNo);
}

void clsStockDiscount::GetData() { readRow(*m_rs); }

void clsStockDiscount::UpdateData(bool isNew)
{
    if (isNew) {
        Sql sql("insert into Inv_Stock_Disc( kategori_id, merek_id, tipe_id , disc_user, disc_reseller, Operator, "
                "Last_Mod_Date ) values ( ");
        // The seven values follow the order of the seven columns above. The sequence number is
        // left to the table and is not read back into m_seqNo.
        sql.bindList({m_id, m_merek, m_tipe, m_user, m_reseller, oSystem->userid, today()});
        execute(sql << ")");
        return;
    }
    Sql sql("update Inv_Stock_Disc set Disc_user= ");
    sql.bind(m_user) << ", disc_reseller= ";
    sql.bind(m_reseller) << ", kategori_id= ";
    sql.bind(m_id) << ", merek_id= ";
    sql.bind(m_merek) << ", tipe_id= ";
    sql.bind(m_tipe) << ", Operator= ";
    sql.bind(oSystem->userid) << ", Last_Mod_Date = ";
    sql.bind(today()) << whereSeqNo();
    // The update and the select share one condition, so both refer to the rule numbered m_seqNo.
    updateRow(sql, Sql("select seqno from Inv_Stock_Disc") << whereSeqNo());
}

void clsStockDiscount::DeleteData()
{
    deleteRow(Sql("delete from Inv_Stock_Disc ") << whereSeqNo(), Sql("select seqno from Inv_Stock_Disc") << whereSeqNo());
}

bool clsStockDiscount::FindData(int seqNo)
{
    // Filters on the argument instead of calling whereSeqNo, which would use the number of the
    // rule loaded earlier; m_seqNo changes only once the result is known.
    Sql sql("select kategori_id, merek_id, tipe_id , disc_User, DIsc_Reseller, seqno  from Inv_Stock_Disc  where seqno=");
    const auto rs = openNew(sql.bind(seqNo));
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        // A miss clears everything, the number included, so no part of the earlier rule remains to
        // be shown or saved.
        m_id.clear();
        m_merek.clear();
        m_tipe.clear();
        m_user = m_reseller = 0;
        m_seqNo = 0;
    }
    return found;
}
