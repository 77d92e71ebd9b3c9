/*
 * Stores six percentages under one code and moves them between an array and the columns Disc1 to
 * Disc6. GetData, for the current row of the open list, and FindData, for a single code, both end
 * in readRow. Update and delete address their row through whereKey, which joins the company and
 * location scope with m_id, so m_id must name the scheme before they run.
 */
#include "masters/discounts/clsSetupDisc.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

namespace {
// The position here is the index into m_disc: entry 0 is Disc1, stored in m_disc[0] and returned
// by Disc(1). Reading and updating both rely on this order.
const char* const kDiscColumns[6] = {"Disc1", "Disc2", "Disc3", "Disc4", "Disc5", "Disc6"};
}

void clsSetupDisc::InitListField()
{
    setLayout({{"Discount Id", "Disc_ID", 1500, 0, ""},
               {"Disc 1 (%)", "Disc1", 1000, 0, "#,##0.00"},
               {"Disc 2 (%)", "Disc2", 1000, 0, "#,##0.00"},
               {"Disc 3 (%)", "Disc3", 1000, 0, "#,##0.00"},
               {"Disc 4 (%)", "Disc4", 1000, 0, "#,##0.00"},
               {"Disc 5 (%)", "Disc5", 1000, 0, "#,##0.00"},
               {"Disc 6 (%)", "Disc6", 1000, 0, "#,##0.00"},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsSetupDisc::selectSql() const
{
    Sql sql("select Disc_Id, Disc1,Disc2,Disc3,Disc4, Disc5, Disc6,operator,last_mod_date  from Inv_SetDisc  where");
    return sql << scopeCondition();
}

MasterData::Sql clsSetupDisc::whereKey() const
{
    // The scope is part of the key because the same code can exist under another company or
    // location.
    Sql w(" where");
    w << scopeCondition() << " and Disc_Id=";
    return w.bind(m_id);
}

void clsSetupDisc::readRow(const db::Recordset& rs)
{
    readText(rs, "Disc_Id", m_id);
    for (int i = 0; i < 6; ++i)
        readDouble(rs, kDiscColumns[i], m_disc[i]);
}

void clsSetupDisc::GetData() { readRow(*m_rs); }

void clsSetupDisc::UpdateData(bool isNew)
{
    if (isNew) {
        Sql sql("insert into Inv_SetDisc( PTID, LOID, Disc_Id, Disc1, Disc2, Disc3, Disc4, Disc5, Disc6, Operator, "
                "Last_Mod_Date ) values ( ");
        // Binds ten values for the first ten columns; the eleventh, Last_Mod_Date, is the
        // database's own clock, added as plain SQL below.
        sql.bindList({sPTID, sLOID, m_id, m_disc[0], m_disc[1], m_disc[2], m_disc[3], m_disc[4], m_disc[5],
                      oSystem->userid});
        execute(sql << ",getdate())");
        return;
    }
    Sql sql("update Inv_SetDisc set ");
    // Each pass adds a name, a value and a comma, so the first gives "Disc1= " with m_disc[0]. The
    // comma left by the sixth pass is the one needed before Operator.
    for (int i = 0; i < 6; ++i) {
        sql << QString::fromLatin1(kDiscColumns[i]) + QStringLiteral("= ");
        sql.bind(m_disc[i]) << ", ";
    }
    sql << "Operator= ";
    sql.bind(oSystem->userid) << ", Last_Mod_Date = getdate() " << whereKey();
    updateRow(sql, Sql("select Disc_Id from Inv_SetDisc") << whereKey());
}

void clsSetupDisc::DeleteData()
{
    deleteRow(Sql("delete from Inv_SetDisc ") << whereKey(), Sql("select Disc_Id from Inv_SetDisc") << whereKey());
}

bool clsSetupDisc::FindData(const QString& code)
{
    // Must come before the query, since whereKey reads the code from m_id.
    m_id = code;
    Sql sql("select Disc_Id, Disc1,Disc2,Disc3,Disc4, Disc5,Disc6  from Inv_SetDisc ");
    const auto rs = openNew(sql << whereKey());
    // isOpen is tested first, so a record set that did not open counts as not found and Eof is not
    // asked.
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        m_id.clear();
        for (double& d : m_disc)
            d = 0;
    }
    return found;
}
