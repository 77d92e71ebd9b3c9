/*
 * Lists accounts for the picker and looks up a single typed one, with m_lookType choosing the
 * source table in both cases. Each query renames its columns to the same three names, which lets
 * one layout and one GetData serve them all. The look type therefore has to be set before a list
 * is opened or FindData is called.
 */
#include "ledger/clsGL.h"

#include "core/Globals.h"

void clsGL::InitListField()
{
    // "2" has no branch of its own in selectSql and gets the bank query, whose third column is
    // MataUang; only the heading changes here, the field stays GLUSER.
    if (m_lookType == QLatin1String("2"))
        setLayout({{"Acc Id", "GLNOACC", 2000, 0, ""}, {"Description", "GLNAMAACC", 9000, 0, ""}, {"Curr", "GLUSER", 1500, 0, ""}});
    else
        setLayout({{"Acc Id", "GLNOACC", 2000, 0, ""}, {"Description", "GLNAMAACC", 9000, 0, ""}, {"Operator", "GLUSER", 1500, 0, ""}});
}

MasterData::Sql clsGL::selectSql() const
{
    if (m_lookType == QLatin1String("1"))
        return Sql("SELECT GLNOACC, GLNAMAACC, GLUSER FROM v_GLACC WHERE GLJNSACC=1 ORDER BY GLNOACC");
    if (m_lookType == QLatin1String("9"))
        return Sql("SELECT KasNoAcc AS GLNOACC, KasNamaAcc AS GLNAMAACC, '' AS GLUSER FROM v_KasAcc ORDER BY KasNoAcc");
    // The isnull keeps accounts whose InActive is null in the list, counted as active.
    Sql sql("SELECT kasid AS GLNOACC, AccId || ' | ' || AccName || ' | ' || BankName AS GLNAMAACC, MataUang AS GLUSER"
            " FROM v_Acc_BankAccount WHERE PTID=");
    sql.bind(sPTID) << " and COMID=";
    sql.bind(sLOID) << " and isnull(InActive, 0)=0 ORDER BY KasId";
    return sql;
}

void clsGL::GetData()
{
    if (!m_rs)
        return;
    readTextOrEmpty(*m_rs, "GLNOACC", m_id);
    readTextOrEmpty(*m_rs, "GLNAMAACC", m_description);
}

bool clsGL::FindData(const QVariant& number)
{
    m_id = number.toString();
    Sql sql;
    if (m_lookType == QLatin1String("1")) {
        sql << "SELECT GLNOACC, GLNAMAACC, GLUSER FROM v_GLACC WHERE GLNOACC=";
        sql.bind(m_id) << " and GLJNSACC=1";
    } else if (m_lookType == QLatin1String("9")) {
        sql << "SELECT KasNoAcc AS GLNOACC, KasNamaAcc AS GLNAMAACC, '' AS GLUSER FROM v_KasAcc WHERE KasNoAcc=";
        sql.bind(m_id);
    } else {
        sql << "SELECT kasid AS GLNOACC, AccId || '-' || AccName AS GLNAMAACC, operator AS GLUSER FROM v_Acc_BankAccount"
               " WHERE Kastype='Bank' and kasid=";
        sql.bind(m_id) << " and PTID=";
        sql.bind(sPTID) << " and COMID=";
        sql.bind(sLOID);
    }
    openInto(*m_rs, sql);
    // A query that fails to open gives the same answer as an account that does not exist.
    const bool found = m_rs->isOpen() && m_rs->RecordCount() > 0;
    if (found) {
        m_rs->MoveFirst();
        // Replaces the typed number in m_id with the one stored in the row, and must run before
        // CloseData while the row can still be read.
        GetData();
    } else {
        m_id.clear();
        m_description.clear();
    }
    CloseData();
    return found;
}
