/*
 * Adds the IsSales number to the common code-and-name record: one hook supplies it for writing,
 * another reads it back.
 */
#include "masters/reference/clsKategori.h"

clsKategori::clsKategori() : CodeMasterData(kTable, LayoutTime::AtOpen) {}

void clsKategori::InitListField()
{
    setLayout({{"Kategori", "Kategori_ID", 2000, 0, ""},
               {"Description", "Kategori_Desc", 5000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Sales", "IsSales", 800, 2, ""}});
}

// The number goes out as it was set, with no check that it is 0 or 1.
QList<CodeMasterData::Value> clsKategori::extraValues() const { return {{QStringLiteral("IsSales"), m_sales}}; }

void clsKategori::readExtras(const db::Recordset& rs) { readInt(rs, "IsSales", m_sales); }
