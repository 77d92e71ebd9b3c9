/*
 * Adds a short code and a production mark to the common code-and-name record, through hooks that
 * supply, read and clear them.
 */
#include "masters/reference/clsGudang.h"

clsGudang::clsGudang() : CodeMasterData(kTable, LayoutTime::AtCreation)
{
    // A virtual call in a constructor reaches this class's own version, which is the one wanted
    // here.
    InitListField();
}

void clsGudang::InitListField()
{
    setLayout({{"Gudang", "Gudang_ID", 2000, 0, ""},
               {"Description", "Gudang_Desc", 5000, 0, ""},
               {"ShortCode", "ShortCode", 1000, 0, ""},
               {"PW", "Procen", 1000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

QList<CodeMasterData::Value> clsGudang::extraValues() const
{
    // The production mark is held as a bool but written to Procen as 1 or 0.
    return {{QStringLiteral("ShortCode"), m_shortCode}, {QStringLiteral("Procen"), m_produksi ? 1 : 0}};
}

void clsGudang::readExtras(const db::Recordset& rs)
{
    readTextOrEmpty(rs, "ShortCode", m_shortCode);
    readBool(rs, "Procen", m_produksi);
}

void clsGudang::clearExtras()
{
    m_shortCode.clear();
    m_produksi = false;
}
