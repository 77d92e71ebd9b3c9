/*
 * Adds the country to the common code-and-name record; the hooks for writing and reading must name
 * the same column, Country.
 */
#include "masters/reference/clsMerek.h"

clsMerek::clsMerek() : CodeMasterData(kTable, LayoutTime::AtOpen) {}

void clsMerek::InitListField()
{
    setLayout({{"Merek", "Merek_ID", 2000, 0, ""},
               {"Description", "Merek_Desc", 5000, 0, ""},
               {"Country", "Country", 2000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// Only the extra column is given here; code and description are named in kTable.
QList<CodeMasterData::Value> clsMerek::extraValues() const { return {{QStringLiteral("Country"), m_country}}; }

void clsMerek::readExtras(const db::Recordset& rs) { readText(rs, "Country", m_country); }
