/*
 * Lists, looks up and writes the tariff rows that Inv_BP_Transporter holds for one partner. ID
 * chooses the partner and has to be set before the list is opened, a row is looked up or a new one
 * is inserted. GetData copies the current row into the members and keeps its Autono in m_key. An
 * update or a delete names its row by m_key alone, so the row must have been read through GetData
 * or FindData first.
 */
#include "masters/partners/clsTransporter.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

clsTransporter::clsTransporter() : MasterData(LayoutTime::AtOpen) {}

void clsTransporter::InitListField()
{
    // Three columns share the caption "Cur". Each stands directly left of the rate it belongs to,
    // and that position alone tells the operator which currency is meant, so a currency and its
    // rate have to move together.
    setLayout({{"Tujuan", "Address", 3000, 0, ""},
               {"Notes", "Keterangan", 3000, 0, ""},
               {"Cur", "CurUdara", 500, 0, ""},
               {"Udara/Kg", "HUdara", 1000, 1, "#,##0.00"},
               {"Cur", "CurLaut", 500, 0, ""},
               {"Laut/Kg", "HLaut", 1000, 1, "#,##0.00"},
               {"Cur", "CurDarat", 500, 0, ""},
               {"Darat/Kg", "HDarat", 1000, 1, "#,##0.00"},
               {"Min Darat/Kg", "minDarat", 1000, 1, "#,##0.00"},
               {"Min Laut/Kg", "minlaut", 1000, 1, "#,##0.00"},
               {"Min Udara/Kg", "minUdara", 1100, 1, "#,##0.00"},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_mod_date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// ID is bound when the statement is built, so a later change of ID shows only after the list is
// opened again.
MasterData::Sql clsTransporter::selectSql() const
{
    Sql sql("select * from Inv_BP_Transporter where BP_Id=");
    sql.bind(ID) << " order by name";
    return sql;
}

void clsTransporter::OpenData() { MasterData::OpenData(); }

// The key is taken along with the values, so a later update or delete still hits this row when the
// record set has moved on in the meantime.
void clsTransporter::GetData()
{
    const db::Recordset& rs = *m_rs;
    readInt(rs, "Autono", m_key);
    readText(rs, "BP_Id", ID);
    readText(rs, "Name", Nama);
    readText(rs, "Address", Alamat);
    readText(rs, "Phone", Phone);
    readText(rs, "Mobile", Mobile);
    readText(rs, "Email", Email);
    readText(rs, "Keterangan", Description);
    readText(rs, "Contact", Contact);
    readDouble(rs, "HUdara", HUdara);
    readDouble(rs, "HDarat", HDarat);
    readDouble(rs, "HLaut", HLaut);
    readText(rs, "CurLaut", CurLaut);
    readText(rs, "CurDarat", CurDarat);
    readText(rs, "CurUdara", CurUdara);
    readText(rs, "StatusAnter", StatusAnter);
    readText(rs, "StatusPayment", StatusPayment);
    readDouble(rs, "minUdara", MinUdara);
    readDouble(rs, "minDarat", MinDarat);
    readDouble(rs, "minLaut", MinLaut);
}

void clsTransporter::UpdateData(bool isNew)
{
    Sql sql;
    if (isNew) {
        sql << "insert into Inv_BP_Transporter (bp_id, name, address, phone, mobile, email, keterangan, Contact, HUdara,"
               " CurUdara, MinUdara, HLaut, CurLaut, MinLaut, HDarat, CurDarat, MinDarat, StatusAnter, StatusPayment,"
               " Operator, Last_Mod_Date) values (";
        // The values follow the column list by position: twenty bound values, then getdate() for
        // Last_Mod_Date. A new column needs its value at the same place in both lists. The new
        // Autono is not read back, so m_key is unchanged after an insert.
        sql.bindList({ID, Nama, Alamat, Phone, Mobile, Email, Description, Contact, HUdara, CurUdara, MinUdara, HLaut,
                      CurLaut, MinLaut, HDarat, CurDarat, MinDarat, StatusAnter, StatusPayment, oSystem->userid})
            << ", getdate())";
    } else {
        const QList<QPair<const char*, QVariant>> set{
            {"name", Nama},         {"address", Alamat},     {"phone", Phone},     {"mobile", Mobile},
            {"email", Email},       {"keterangan", Description}, {"contact", Contact}, {"StatusAnter", StatusAnter},
            {"StatusPayment", StatusPayment}, {"CurDarat", CurDarat}, {"CurLaut", CurLaut}, {"CurUdara", CurUdara},
            {"HUdara", HUdara},     {"HDarat", HDarat},      {"HLaut", HLaut},     {"minUdara", MinUdara},
            {"minDarat", MinDarat}, {"minLaut", MinLaut},    {"Operator", oSystem->userid}};
        sql << "update Inv_BP_Transporter set ";
        // Each pair ends with a comma, and the Last_Mod_Date assignment after the loop completes
        // the list: "name=?, ... Operator=?, Last_Mod_Date=getdate() where autono=?". Only the
        // values are bound; the column names are literals from the table above.
        for (const auto& [column, value] : set) {
            sql << column << "=";
            sql.bind(value) << ", ";
        }
        sql << "Last_Mod_Date=getdate() where autono=";
        sql.bind(m_key);
    }
    execute(sql);
}

void clsTransporter::DeleteData()
{
    Sql sql("delete from Inv_BP_Transporter where Autono=");
    execute(sql.bind(m_key));
}

bool clsTransporter::FindData(const QString& name)
{
    Nama = name;
    Sql sql("select * from Inv_BP_Transporter where bp_Id=");
    sql.bind(ID) << " and name=";
    sql.bind(Nama);
    openInto(*m_rs, sql);
    // A set that did not open counts as a miss. The answer is kept in a variable because the set
    // is closed before the return.
    const bool found = m_rs->isOpen() && m_rs->RecordCount() > 0;
    if (found) {
        GetData();
    } else {
        // A miss clears ID as well, so the caller has to set the partner again before the next
        // lookup, list or insert.
        m_key = 0;
        for (QString* s : {&ID, &Nama, &Alamat, &Phone, &Mobile, &Email, &Description, &Contact, &CurLaut, &CurDarat, &CurUdara})
            s->clear();
        HUdara = HDarat = HLaut = MinUdara = MinDarat = MinLaut = 0;
        StatusAnter = QStringLiteral("00");
        StatusPayment = QStringLiteral("0000");
    }
    if (m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
    return found;
}
