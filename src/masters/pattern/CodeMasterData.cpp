#include "masters/pattern/CodeMasterData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

CodeMasterData::CodeMasterData(const Table& table, LayoutTime when) : MasterData(when), m_table(table) {}

MasterData::Sql CodeMasterData::selectSql() const
{
    Sql sql = QStringLiteral("select ") + QString::fromLatin1(m_table.listColumns) + QStringLiteral(" from ")
              + QString::fromLatin1(m_table.table) + QLatin1Char(' ');
    if (m_table.scoped)
        sql << " where" << scopeCondition();
    return sql;
}

QStringList CodeMasterData::keyFields() const { return {QString::fromLatin1(m_table.key)}; }

MasterData::Sql CodeMasterData::whereKey(const QString& code) const
{
    Sql w(" where ");
    if (m_table.scoped) {
        Sql scope = scopeCondition();
        scope.text = scope.text.trimmed();
        w << scope << " and ";
    }
    w << QString::fromLatin1(m_table.key) + QLatin1Char('=');
    w.bind(code);
    return w;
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
    const auto extras = extraValues();
    Sql sql;
    if (isNew) {
        QStringList cols;
        QVariantList vals;
        if (m_table.scoped) {
            cols << QStringLiteral("PTID") << QStringLiteral("LOID");
            vals << sPTID << sLOID;
        }
        cols << QString::fromLatin1(m_table.key) << QString::fromLatin1(m_table.desc);
        vals << m_id << m_desc;
        for (const Value& e : extras + insertOnlyValues()) {
            cols << e.column;
            vals << e.value;
        }
        cols << QStringLiteral("Operator");
        vals << oSystem->userid;
        sql << QStringLiteral("insert into ") + table + QStringLiteral("( ") + cols.join(QStringLiteral(", "))
                   + QStringLiteral(", Last_Mod_Date )") + QStringLiteral(" values ( ");
        sql.bindList(vals) << ",getdate() ) ";
    } else {
        sql << QStringLiteral("update ") + table + QStringLiteral(" set ") + QString::fromLatin1(m_table.desc)
                   + QStringLiteral("= ");
        sql.bind(m_desc) << ", Operator= ";
        sql.bind(oSystem->userid);
        for (const Value& e : extras) {
            sql << QStringLiteral(", ") + e.column + QStringLiteral("= ");
            sql.bind(e.value);
        }
        sql << ", Last_Mod_Date = getdate() " << whereKey(m_id);
    }
    execute(sql);
}

void CodeMasterData::DeleteData()
{
    execute(Sql(QStringLiteral("delete from ") + QString::fromLatin1(m_table.table) + QLatin1Char(' ')) << whereKey(m_id));
}

bool CodeMasterData::FindData(const QString& code)
{
    m_id = code;
    Sql sql = QStringLiteral("select ") + QString::fromLatin1(m_table.findColumns) + QStringLiteral(" from ")
              + QString::fromLatin1(m_table.table);
    sql << whereKey(m_id);
    const auto rs = openNew(sql);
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
