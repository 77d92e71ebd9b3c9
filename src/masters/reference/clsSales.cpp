/*
 * Reads and saves salesmen and technicians, and keeps their codes consistent in other tables.
 * Reading a row stores its code twice: in m_id, which the caller may change, and in m_oldId, which
 * stays as the key of the stored row. UpdateData() therefore needs the row to have been read
 * before an edit; it finds the row by m_oldId and, when the two codes differ, rewrites the columns
 * listed in codeColumns().
 */
#include "masters/reference/clsSales.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

clsSales::clsSales() : CodeMasterData(kTable, LayoutTime::AtOpen) {}

// Inv_Order_Penjualan and Inv_Penjualan appear twice because each holds two codes. A new table
// that stores a person's code must be added here, or a code change leaves its rows on the old
// code.
const QList<clsSales::CodeColumn>& clsSales::codeColumns()
{
    static const QList<CodeColumn> columns{
        {"Inv_Quotation", "Sales_Id"},      {"Inv_Order_Penjualan", "Sales_Id"}, {"Inv_Order_Penjualan", "Sales_Id2"},
        {"Inv_Penjualan", "Sales_Id"},      {"Inv_Penjualan", "Sales_Id2"},      {"Inv_AR", "Sales_Id"},
        {"Inv_Piutang_Edar", "Sales_Id"},   {"Inv_TT_Cust", "Sales_ID"},         {"Inv_Penjualan_Log", "Sales_Id"},
        {"Inv_Sales_Customer", "Sales_Id"},
    };
    return columns;
}

void clsSales::InitListField()
{
    setLayout({{"ID", "Sales_Id", 1500, 0, ""},
               {"Nama", "SalesName", 3000, 0, ""},
               {"Address", "Address", 3500, 0, ""},
               {"Telepon", "Phone", 1200, 0, ""},
               {"Email", "Email", 2000, 0, ""},
               {"Operator", "Operator", 1200, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

void clsSales::readExtras(const db::Recordset& rs)
{
    // Remembers the code as stored, so that a later edit of m_id can still find the row.
    readText(rs, "Sales_ID", m_oldId);
    readText(rs, "Address", m_address);
    readText(rs, "Phone", m_phone);
    readTextOrEmpty(rs, "Email", m_email);
    readBool(rs, "IsSalesman", m_isSalesman);
    readBool(rs, "IsTeknisi", m_isTeknisi);
}

void clsSales::clearExtras()
{
    m_address.clear();
    m_phone.clear();
}

void clsSales::UpdateData(bool isNew)
{
    WriteTransaction tx;
    const int salesman = m_isSalesman ? 1 : 0, technician = m_isTeknisi ? 1 : 0;
    auto run = [&tx](const Sql& sql) { return tx.run(sql.text, sql.params); };
    if (isNew) {
        Sql sql("insert into Inv_sales( PTID, LOID, Sales_Id, SalesName, Address, Phone,Email,IsSalesman, "
                "IsTeknisi, Operator, Last_Mod_Date ) values ( ");
        // The ten values must stand in the order of the column list; the eleventh column,
        // Last_Mod_Date, takes the database's clock.
        sql.bindList({sPTID, sLOID, m_id, m_desc, m_address, m_phone, m_email, salesman, technician, oSystem->userid});
        run(sql << ",getdate())");
    } else {
        Sql sql("update Inv_Sales set SalesName= ");
        sql.bind(m_desc) << ", Address= ";
        sql.bind(m_address) << ", Phone= ";
        sql.bind(m_phone) << ", Email= ";
        sql.bind(m_email) << ", IsSalesman= ";
        sql.bind(salesman) << ", IsTeknisi= ";
        sql.bind(technician) << ", Operator= ";
        sql.bind(oSystem->userid) << ", Sales_Id= ";
        sql.bind(m_id) << ", Last_Mod_Date = getdate() ";
        // The key is the old code, since the row does not carry the new one until this statement
        // has run.
        run(sql << whereKey(m_oldId));
        // Codes are stored trimmed, so compare what is stored, letter case included.
        if (value(m_oldId) != value(m_id)) {
            // Changing A01 to A02 sets each listed column to A02 where it holds A01. The scope
            // condition leaves the same code in another company or location untouched.
            for (const CodeColumn& c : codeColumns()) {
                const QString column = QString::fromLatin1(c.column);
                Sql carry(QStringLiteral("update ") + QString::fromLatin1(c.table) + QStringLiteral(" set ") + column
                          + QStringLiteral("= "));
                carry.bind(m_id) << " where" << scopeCondition() << QStringLiteral(" and ") + column + QLatin1Char('=');
                run(carry.bind(m_oldId));
            }
        }
    }
    tx.commit();
}

bool clsSales::DeleteCust()
{
    // whereKey() fits this table too, because it also names its key column Sales_Id.
    execute(Sql("Delete from Inv_Sales_Customer ") << whereKey(m_id));
    return !oSystem->IsError();
}
