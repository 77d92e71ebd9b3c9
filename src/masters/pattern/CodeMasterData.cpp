#include "masters/pattern/CodeMasterData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

CodeMasterData::CodeMasterData(const Table& table, LayoutTime when) : MasterData(when), m_table(table) {}

QString CodeMasterData::selectSql() const
{
    QString sql = QStringLiteral("select ") + QString::fromLatin1(m_table.listColumns) + QStringLiteral(" from ")
                  + QString::fromLatin1(m_table.table) + QLatin1Char(' ');
    if (m_table.scoped)
        sql += QStringLiteral(" where") + scopeCondition();
    return sql;
}

QStringList CodeMasterData::keyFields() const { return {QString::fromLatin1(m_table.key)}; }

QString CodeMasterData::whereKey() const
{
    QString w = QStringLiteral(" where ");
    if (m_table.scoped)
        w += scopeCondition().trimmed() + QStringLiteral(" and ");
    return w + QString::fromLatin1(m_table.key) + QLatin1Char('=') + lit(m_id);
}

void CodeMasterData::readRow(const db::Recordset& rs)
{
    if (m_table.nullReadsEmpty) {
        readTextOrEmpty(rs, m_table.key, m_id);
        readTextOrEmpty(rs, m_table.desc, m_desc);
    } else {
        readText(rs, m_table.key, m_id);
        readText(rs, m_table.desc, m_desc);
    }
    readExtras(rs);
}

void CodeMasterData::GetData() { readRow(*m_rs); }

void CodeMasterData::UpdateData(bool isNew)
{
    const QString table = QString::fromLatin1(m_table.table);
    const QString user = lit(oSystem->userid);
    const auto extras = extraValues();
    if (isNew) {
        QStringList cols, vals;
        if (m_table.scoped) {
            cols << QStringLiteral("PTID") << QStringLiteral("LOID");
            vals << lit(sPTID) << lit(sLOID);
        }
        cols << QString::fromLatin1(m_table.key) << QString::fromLatin1(m_table.desc);
        vals << lit(m_id) << lit(m_desc);
        for (const auto& e : extras + insertOnlyValues()) {
            cols << e.first;
            vals << e.second;
        }
        cols << QStringLiteral("Operator") << QStringLiteral("Last_Mod_Date");
        vals << user << QStringLiteral("getdate()");
        sSQL = QStringLiteral("insert into ") + table + QStringLiteral("( ") + cols.join(QStringLiteral(", "))
               + QStringLiteral(" )") + QStringLiteral(" values ( ") + vals.join(QLatin1Char(','))
               + QStringLiteral(" ) ");
    } else {
        sSQL = QStringLiteral("update ") + table + QStringLiteral(" set ") + QString::fromLatin1(m_table.desc)
               + QStringLiteral("= ") + lit(m_desc) + QStringLiteral(", Operator= ") + user;
        for (const auto& e : extras)
            sSQL += QStringLiteral(", ") + e.first + QStringLiteral("= ") + e.second;
        sSQL += QStringLiteral(", Last_Mod_Date = getdate() ") + whereKey();
    }
    oSystem->Execute(*oCnn);
}

void CodeMasterData::DeleteData()
{
    sSQL = QStringLiteral("delete from ") + QString::fromLatin1(m_table.table) + QLatin1Char(' ') + whereKey();
    oSystem->Execute(*oCnn);
}

bool CodeMasterData::FindData(const QString& code)
{
    m_id = code;
    sSQL = QStringLiteral("select ") + QString::fromLatin1(m_table.findColumns) + QStringLiteral(" from ")
           + QString::fromLatin1(m_table.table) + whereKey();
    const auto rs = openNew();
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        m_id.clear();
        m_desc.clear();
        clearExtras();
    }
    return found;
}
