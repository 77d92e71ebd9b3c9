#include "masters/reference/clsSales.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

clsSales::clsSales() : MasterData(LayoutTime::AtOpen) {}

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

QString clsSales::selectSql() const
{
    return QStringLiteral("select * ") + QStringLiteral(" from Inv_Sales ") + QStringLiteral(" where") + scopeCondition();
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

void clsSales::readRow(const db::Recordset& rs)
{
    readText(rs, "Sales_ID", m_id);
    readText(rs, "Sales_ID", m_oldId);
    readText(rs, "SalesName", m_name);
    readText(rs, "Address", m_address);
    readText(rs, "Phone", m_phone);
    readTextOrEmpty(rs, "Email", m_email);
    readBool(rs, "IsSalesman", m_isSalesman);
    readBool(rs, "IsTeknisi", m_isTeknisi);
}

void clsSales::GetData() { readRow(*m_rs); }

QString clsSales::whereCode(const QString& code) const
{
    return QStringLiteral(" where") + scopeCondition() + QStringLiteral(" and Sales_Id=") + lit(code);
}

void clsSales::UpdateData(bool isNew)
{
    WriteTransaction tx;
    const QString flags[] = {lit(m_isSalesman ? 1 : 0), lit(m_isTeknisi ? 1 : 0)};
    if (isNew) {
        tx.run(QStringLiteral("insert into Inv_sales( PTID, LOID, Sales_Id, SalesName, Address, Phone,Email,IsSalesman, "
                              "IsTeknisi, Operator, Last_Mod_Date )")
               + QStringLiteral(" values ( ")
               + QStringList{lit(sPTID), lit(sLOID), lit(m_id), lit(m_name), lit(m_address), lit(m_phone), lit(m_email),
                             flags[0], flags[1], lit(oSystem->userid)}
                     .join(QLatin1Char(','))
               + QStringLiteral(",getdate())"));
    } else {
        tx.run(QStringLiteral("update Inv_Sales set SalesName= ") + lit(m_name) + QStringLiteral(", Address= ")
               + lit(m_address) + QStringLiteral(", Phone= ") + lit(m_phone) + QStringLiteral(", Email= ") + lit(m_email)
               + QStringLiteral(", IsSalesman= ") + flags[0] + QStringLiteral(", IsTeknisi= ") + flags[1]
               + QStringLiteral(", Operator= ") + lit(oSystem->userid) + QStringLiteral(", Sales_Id= ") + lit(m_id)
               + QStringLiteral(", Last_Mod_Date = getdate() ") + whereCode(m_oldId));
        // The literal trims outer blanks, so compare what is stored, letter case included.
        if (lit(m_oldId) != lit(m_id)) {
            for (const CodeColumn& c : codeColumns())
                tx.run(QStringLiteral("update ") + QString::fromLatin1(c.table) + QStringLiteral(" set ")
                       + QString::fromLatin1(c.column) + QStringLiteral("= ") + lit(m_id) + QStringLiteral(" where")
                       + scopeCondition() + QStringLiteral(" and ") + QString::fromLatin1(c.column) + QLatin1Char('=')
                       + lit(m_oldId));
        }
    }
    tx.commit();
}

void clsSales::DeleteData()
{
    sSQL = QStringLiteral("delete from Inv_Sales ") + whereCode(m_id);
    oSystem->Execute(*oCnn);
}

bool clsSales::DeleteCust()
{
    sSQL = QStringLiteral("Delete from Inv_Sales_Customer ") + whereCode(m_id);
    oSystem->Execute(*oCnn);
    return !oSystem->IsError();
}

bool clsSales::FindData(const QString& code)
{
    m_id = code;
    sSQL = QStringLiteral("select * ") + QStringLiteral(" from Inv_Sales ") + whereCode(m_id);
    const auto rs = openNew();
    const bool found = rs->isOpen() && !rs->Eof();
    if (found) {
        readRow(*rs);
    } else {
        m_id.clear();
        m_name.clear();
        m_address.clear();
        m_phone.clear();
    }
    return found;
}
