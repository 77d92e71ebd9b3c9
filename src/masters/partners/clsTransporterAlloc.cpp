/*
 * Keeps the pairs of partner and transporter in Inv_BP_Trans_Allocation. OpenData lists the
 * transporters assigned to ID and OpenDataLookUp the ones still free; both fill the same record
 * set, so the later call replaces the earlier list. GetData reads a row of the assigned list, and
 * DeleteData then removes that pair. Allocate is static and works from its arguments, so an open
 * list shows new pairs only after it is opened again.
 */
#include "masters/partners/clsTransporterAlloc.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

clsTransporterAlloc::clsTransporterAlloc() : MasterData(LayoutTime::AtOpen) {}

void clsTransporterAlloc::InitListField()
{
    setLayout({{"ID", "transporterid", 2000, 0, ""},
               {"Name", "BP_Name", 3000, 0, ""},
               {"Address", "Address", 3000, 0, ""},
               {"Phone", "Phone", 1500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_mod_date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsTransporterAlloc::selectSql() const
{
    // The allocation gives only the two codes; all other columns, Operator and Last_mod_date
    // included, come from the transporter's register row.
    Sql sql("SELECT a.BPId, a.TransporterId, b.* FROM Inv_BP_Trans_Allocation a"
            " INNER JOIN Inv_BP b ON a.TransporterId = b.BP_Id WHERE a.BPId=");
    sql.bind(ID) << " ORDER BY b.BP_Name";
    return sql;
}

void clsTransporterAlloc::OpenData() { MasterData::OpenData(); }

void clsTransporterAlloc::OpenDataLookUp()
{
    m_tickLayout = makeLayout({{"X", "Cek", 280, 0, ""},
                               {"ID", "bp_Id", 2000, 0, ""},
                               {"Name", "BP_Name", 3000, 0, ""},
                               {"Address", "Address", 3000, 0, ""},
                               {"Phone", "Phone", 1500, 0, ""}});
    m_tickLayout[0].kind = QStringLiteral("3");
    // The test on a.BPId stands in the join, not in the WHERE clause, so assignments to other
    // partners do not count. If T1 serves this partner and T2 only another one, T1 finds a match
    // and drops out, while T2 has a null BPId and is listed.
    Sql sql("SELECT 0 AS Cek, a.TransporterId, b.* FROM Inv_BP b LEFT JOIN Inv_BP_Trans_Allocation a"
            " ON a.BPId=");
    sql.bind(ID) << " AND a.TransporterId = b.BP_Id WHERE b.IsTrans = 1 AND a.BPId IS NULL ORDER BY b.BP_Name";
    openInto(*m_rs, sql);
}

void clsTransporterAlloc::GetData()
{
    readText(*m_rs, "BPId", ID);
    readText(*m_rs, "TransporterId", TransporterId);
    readText(*m_rs, "bp_name", Nama);
}

void clsTransporterAlloc::DeleteData()
{
    Sql sql("DELETE FROM Inv_BP_Trans_Allocation WHERE BPId=");
    sql.bind(ID) << " AND TransporterId=";
    execute(sql.bind(TransporterId));
}

bool clsTransporterAlloc::Allocate(const QString& id, const QStringList& transporters)
{
    WriteTransaction tx;
    for (const QString& t : transporters) {
        Sql sql("INSERT INTO Inv_BP_Trans_Allocation (BPId, TransporterId, Operator, Last_Mod_Date) SELECT ");
        // The insert selects its own values and yields no row when the pair exists. A code given
        // twice in the list is therefore stored once, because the second statement already sees
        // the first one's row.
        sql.bindList({id, t, oSystem->userid}) << ", getdate() WHERE NOT EXISTS (SELECT 1 FROM Inv_BP_Trans_Allocation"
                                                  " WHERE BPId=";
        sql.bind(id) << " AND TransporterId=";
        sql.bind(t) << ")";
        // Returning before the commit gives up the inserts that went before in this call.
        if (!tx.run(sql.text, sql.params))
            return false;
    }
    return tx.commit();
}
