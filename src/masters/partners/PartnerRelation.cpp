/*
 * Reads and writes the per-company supplier and customer rows and the contact persons of their
 * partners. PartnerRelation builds the SQL from the kind's table and column names, and the two
 * subclasses supply what differs: the list layout, the report and, for customers, the extra
 * columns and the credit limit. Lists, look-ups and reports open the main record set through
 * openRows; GetData copies its current row into the properties, from which UpdateData writes back.
 * Contacts follow the same path with a record set of their own: OpenDataDtl, GetDataDtl, then
 * UpdateDtl or DeleteDtl.
 */
#include "masters/partners/PartnerRelation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/pattern/WriteTransaction.h"

PartnerRelation::PartnerRelation(const QString& kind)
    : MasterData(LayoutTime::AtCreation), m_rsDtl(std::make_unique<db::Recordset>()), m_kind(kind)
{
}

PartnerRelation::~PartnerRelation() = default;

QString PartnerRelation::table() const { return PartnerLinks::table(m_kind); }
QString PartnerRelation::codeColumn() const { return PartnerLinks::codeColumn(m_kind); }
QString PartnerRelation::nameColumn() const
{
    return m_kind == QLatin1String("S") ? QStringLiteral("Vendor_Name") : QStringLiteral("Cust_Name");
}

QStringList PartnerRelation::keyFields() const { return {codeColumn()}; }

MasterData::Sql PartnerRelation::listSql(const Sql& condition) const
{
    // The text breaks off at WHERE because scopeCondition() comes next; condition therefore has to
    // be empty or start with AND.
    Sql sql(QStringLiteral("SELECT * FROM %1 WHERE").arg(table()));
    sql << scopeCondition() << condition << QStringLiteral(" ORDER BY %1").arg(codeColumn());
    return sql;
}

void PartnerRelation::openRows(const Sql& query)
{
    // Kept as well as opened, because selectSql() answers with m_query, the statement of the list,
    // look-up or report opened last.
    m_query = query;
    openInto(*m_rs, m_query);
}

void PartnerRelation::OpenData() { openRows(listSql(Sql())); }

void PartnerRelation::OpenDataLookUp(const Sql& strFilter)
{
    Sql condition(" AND ");
    if (strFilter.text.trimmed().isEmpty()) {
        condition << codeColumn() << "=";
        condition.bind(code());
    } else {
        // The parentheses keep a filter with OR inside the company's rows: AND binds tighter, so
        // without them scope AND City='X' OR City='Y' would also return the Y rows of other
        // companies.
        condition << "(" << strFilter << ")";
    }
    openRows(listSql(condition));
}

void PartnerRelation::OpenDataDtl()
{
    Sql sql("SELECT * FROM Inv_BP_C WHERE BP_Id=");
    sql.bind(code()) << " ORDER BY Autono";
    openInto(*m_rsDtl, sql);
}

void PartnerRelation::CloseData()
{
    for (db::Recordset* rs : {m_rs.get(), m_rsDtl.get()})
        if (rs->isOpen())
            oSystem->CloseRst(rs);
}

void PartnerRelation::GetData()
{
    const db::Recordset& rs = *m_rs;
    // Code and name live in the subclasses and are reached only through their accessors, so they
    // are read into locals first and then set.
    QString c = code(), n = name();
    readText(rs, codeColumn().toLatin1().constData(), c);
    readText(rs, nameColumn().toLatin1().constData(), n);
    setCode(c);
    setName(n);
    readText(rs, "Address", Address);
    readText(rs, "City", City);
    readText(rs, "State", State);
    readText(rs, "ZipCode", ZipCode);
    readText(rs, "Country", Country);
    readText(rs, "Business", Business);
    readText(rs, "Phone", Phone);
    readText(rs, "Fax", FAX);
    readText(rs, "Email", Email);
    readText(rs, "WebSite", WEBSITE);
    readText(rs, "Currency", CurrencyId);
    readInt(rs, "Terms", Terms);
    readText(rs, "AccCode", AccCode);
    readText(rs, "CustNote", CustNote);
    readOwn(rs);
}

void PartnerRelation::GetDataDtl()
{
    const db::Recordset& rs = *m_rsDtl;
    // D_No becomes the key for UpdateDtl and DeleteDtl, so the record set must stand on the
    // contact meant when this runs.
    readInt(rs, "Autono", D_No);
    readText(rs, "First_Name", D_ND);
    readText(rs, "Middle_Name", D_NT);
    readText(rs, "Last_Name", D_Marga);
    readText(rs, "Title", D_Titel);
    readText(rs, "Nick_Name", D_Nick);
    readText(rs, "Address", D_Alamat);
    readText(rs, "City", D_Kota);
    readText(rs, "State", D_Propinsi);
    readText(rs, "ZipCode", D_KodePos);
    readText(rs, "Country", D_Negara);
    readText(rs, "Phone", D_Tel);
    readText(rs, "Mobile", D_HP);
    readText(rs, "C_Position", D_Jabatan);
    readText(rs, "Email", D_Email);
}

// Writes the row from the properties, then the statements of alsoWritten(), and commits once all
// have run. A statement that fails returns before the commit, so no part of the save remains, and
// the error stays for the caller to test.
void PartnerRelation::UpdateData(bool isNew)
{
    if (isNew) {
        nErrNo = -1;
        sErrMsg = QStringLiteral("A supplier or customer row comes with its link: link the partner first.");
        return;
    }
    QList<QPair<QString, QVariant>> values{{nameColumn(), name()},
                                           {QStringLiteral("Address"), Address},
                                           {QStringLiteral("City"), City},
                                           {QStringLiteral("State"), State},
                                           {QStringLiteral("ZipCode"), ZipCode},
                                           {QStringLiteral("Country"), Country},
                                           {QStringLiteral("Business"), Business},
                                           {QStringLiteral("Phone"), Phone},
                                           {QStringLiteral("Fax"), FAX},
                                           {QStringLiteral("Email"), Email},
                                           {QStringLiteral("WebSite"), WEBSITE},
                                           {QStringLiteral("Currency"), CurrencyId},
                                           {QStringLiteral("Terms"), Terms}};
    values += ownValues();
    values << qMakePair(QStringLiteral("Operator"), QVariant(oSystem->userid))
           << qMakePair(QStringLiteral("Last_Mod_Date"), QVariant(QDate::currentDate()));
    Sql sql(QStringLiteral("UPDATE %1 SET ").arg(table()));
    for (int i = 0; i < values.size(); ++i) {
        // Each value is bound right after its name, so the parameters keep the order of the text;
        // the scope and code parameters follow them.
        sql << (i ? ", " : "") << values[i].first << "=";
        sql.bind(values[i].second);
    }
    sql << " WHERE" << scopeCondition() << QStringLiteral(" AND %1=").arg(codeColumn());
    sql.bind(code());
    WriteTransaction tx;
    if (!tx.run(sql.text, sql.params))
        return;
    for (const Sql& also : alsoWritten())
        if (!tx.run(also.text, also.params))
            return;
    tx.commit();
}

MasterData::Sql PartnerRelation::rowSql() const { return Sql(QStringLiteral("SELECT * FROM %1 WHERE").arg(table())); }

void PartnerRelation::UpdateDtl(bool isNew)
{
    // contact and cols are matched by index, 16 entries each: contact[0], D_ND, goes to First_Name
    // and contact[15], today's date, to Last_Mod_Date. A new column needs an entry at the same
    // place in both.
    const QVariantList contact{D_ND, D_NT, D_Marga, D_Titel, D_Nick, D_Alamat, D_Kota, D_Propinsi, D_KodePos,
                               D_Negara, D_Tel, D_HP, D_Jabatan, D_Email, oSystem->userid, QDate::currentDate()};
    static const char* const cols[] = {"First_Name", "Middle_Name", "Last_Name", "Title", "Nick_Name", "Address",
                                       "City", "State", "ZipCode", "Country", "Phone", "Mobile", "C_Position",
                                       "Email", "Operator", "Last_Mod_Date"};
    Sql sql;
    if (isNew) {
        sql << "INSERT INTO Inv_BP_C (BP_Id";
        for (const char* c : cols)
            sql << ", " << c;
        sql << ") VALUES (";
        // The partner's code leads the list to match BP_Id, which makes 17 values. Autono is not
        // among the columns, so the number is left to the table.
        sql.bindList(QVariantList{code()} + contact) << ")";
    } else {
        sql << "UPDATE Inv_BP_C SET ";
        for (int i = 0; i < contact.size(); ++i) {
            sql << (i ? ", " : "") << cols[i] << "=";
            sql.bind(contact[i]);
        }
        sql << " WHERE Autono=";
        // Both conditions must hold, so a D_No belonging to another partner changes nothing.
        sql.bind(D_No) << " AND BP_Id=";
        sql.bind(code());
    }
    execute(sql);
}

void PartnerRelation::DeleteDtl()
{
    Sql sql("DELETE FROM Inv_BP_C WHERE Autono=");
    sql.bind(D_No) << " AND BP_Id=";
    execute(sql.bind(code()));
}

void PartnerRelation::DeleteData() { PartnerLinks::Unlink(code(), m_kind); }

// Reads one row through m_rs, the set the lists use, and closes it afterwards, so a list open
// there is gone once this returns. The answer is false for a failed read as well as for a missing
// row; both clear the code, so a caller that still needs it must keep its own copy.
bool PartnerRelation::FindData(const QVariant& c)
{
    setCode(c.toString());
    Sql sql = rowSql();
    // rowSql() ends at WHERE and the scope is added without a table prefix, so a subclass's select
    // must offer those columns unambiguously.
    sql << scopeCondition() << QStringLiteral(" AND %1=").arg(codeColumn());
    sql.bind(code());
    openInto(*m_rs, sql);
    const bool found = m_rs->isOpen() && m_rs->RecordCount() > 0;
    if (found) {
        GetData();
    } else {
        setCode(QString());
        setName(QString());
        for (QString* s : {&Address, &City, &State, &ZipCode, &Country, &Business, &Phone, &FAX, &Email, &WEBSITE,
                           &CurrencyId, &AccCode})
            s->clear();
        Terms = 0;
        clearOwn();
    }
    if (m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
    return found;
}

// Blank input answers false and touches nothing. Text that is no int, such as 12a or 3000000000,
// raises an alert and also leaves the loaded contact alone. Otherwise the contacts' record set is
// reused and closed, so OpenDataDtl has to run again before browsing.
bool PartnerRelation::FindContact(const QVariant& number)
{
    const QString text = number.toString().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        oSystem->SayAlert(QStringLiteral("Type mismatch"));
        return false;
    }
    D_No = n;
    Sql sql("SELECT * FROM Inv_BP_C WHERE Autono=");
    openInto(*m_rsDtl, sql.bind(D_No));
    const bool found = m_rsDtl->isOpen() && m_rsDtl->RecordCount() > 0;
    if (found) {
        GetDataDtl();
    } else {
        // Drops the number that was not found, so a later update or delete cannot be aimed at it.
        D_No = 0;
        for (QString* s : {&D_ND, &D_NT, &D_Marga, &D_Titel, &D_Nick, &D_Alamat, &D_Kota, &D_Propinsi, &D_KodePos,
                           &D_Negara, &D_Tel, &D_HP, &D_Jabatan, &D_Email})
            s->clear();
    }
    // A read that failed is left in the shared error state for the caller's look-up to tell in its words.
    if (m_rsDtl->isOpen())
        oSystem->CloseRst(m_rsDtl.get());
    return found;
}

// --- suppliers ------------------------------------------------------------------------------------------------

clsSupplier::clsSupplier() : PartnerRelation(QStringLiteral("S")) { InitListField(); }

// Called from the subclass constructor: while PartnerRelation is still being constructed, a
// virtual call would not reach this override.
void clsSupplier::InitListField()
{
    setLayout({{"Supplier", "Vendor_Id", 1500, 0, ""},
               {"Nama Supplier", "Vendor_Name", 3000, 0, ""},
               {"Address", "Address", 2500, 0, ""},
               {"Notes", "CustNote", 5000, 0, ""},
               {"City", "City", 1500, 0, ""},
               {"State", "State", 1500, 0, ""},
               {"Country", "Country", 1500, 0, ""},
               {"Telepon", "Phone", 1500, 0, ""},
               {"Fax", "Fax", 1200, 0, ""},
               {"Term", "Terms", 800, 1, "#,##0"},
               {"Operator", "Operator", 1500, 0, ""}});
}

// " AND column >= from AND column <= to" of a report's code range; an empty bound leaves its side open.
MasterData::Sql PartnerRelation::codeRange(const QString& column, const QString& from, const QString& to)
{
    // column goes into the text as it is, the bounds as parameters. From S01 with no upper bound
    // gives AND vendor_id >= ? alone; two empty bounds give an empty fragment that can be appended
    // all the same.
    Sql sql;
    if (!from.isEmpty()) {
        sql << " AND " + column + " >= ";
        sql.bind(from);
    }
    if (!to.isEmpty()) {
        sql << " AND " + column + " <= ";
        sql.bind(to);
    }
    return sql;
}

void clsSupplier::OpenDataReport()
{
    Sql sql("SELECT vendor_id, vendor_Name, Address, Phone, Fax, City FROM Inv_Supplier WHERE");
    sql << scopeCondition() << codeRange(QStringLiteral("vendor_id"), R_Supplier, R_Supplier2) << " ORDER BY vendor_Id";
    openRows(sql);
}

// --- customers ------------------------------------------------------------------------------------------------

clsCustomer::clsCustomer() : PartnerRelation(QStringLiteral("C")) { InitListField(); }

void clsCustomer::InitListField()
{
    setLayout({{"Customer Id", "Cust_Id", 1500, 0, ""},
               {"Nama Customer", "Cust_Name", 3000, 0, ""},
               {"Rating", "BP_rate", 500, 0, ""},
               {"Sales", "Sales_id", 2000, 0, ""},
               {"Group", "BP_Group", 1500, 0, ""},
               {"Tax", "BP_Tax", 500, 0, ""},
               {"Bisnis", "Business", 1500, 0, ""},
               {"Address", "Address", 2500, 0, ""},
               {"City", "City", 1500, 0, ""},
               {"State", "State", 1500, 0, ""},
               {"Country", "Country", 1500, 0, ""},
               {"Area", "AreaCode", 1200, 0, ""},
               {"Telepon", "Phone", 1500, 0, ""},
               {"Fax", "Fax", 1200, 0, ""},
               {"Term", "Terms", 800, 1, "#,##0"},
               {"Limit", "Limit", 2000, 1, "#,##0.00", "\"Limit\""},
               {"Operator", "Operator", 1500, 0, ""}});
}

// A customer with two salesmen fills two list rows, so the code alone would not tell them apart.
QStringList clsCustomer::keyFields() const { return {QStringLiteral("Cust_Id"), QStringLiteral("Sales_Id")}; }

// The customer rows with their salesmen, wrapped so that a condition names the list's columns without a table
// prefix and never meets a column the salesman assignments share.
MasterData::Sql clsCustomer::listSql(const Sql& condition) const
{
    // The left joins keep customers that have no salesman or no register row. PartnerLimit takes
    // the first value that is not null: register null and row 500 give 500, register 0 gives 0.
    Sql sql("SELECT * FROM (SELECT a.*, b.Sales_Id, COALESCE(p.\"Limit\", a.\"Limit\", 0) AS PartnerLimit FROM Inv_Customer a "
            "LEFT JOIN Inv_Sales_Customer b ON a.PTID = b.PTID AND a.LOID = b.LOID AND a.Cust_Id = b.cust_Id "
            "LEFT JOIN Inv_BP p ON p.BP_Id = a.Cust_Id WHERE");
    // The salesman in the order as an expression: ordering by the bare column leads SQLite to join the
    // assignments through their salesman index, a scan per customer.
    sql << scopeCondition(QStringLiteral("a.")) << ") c WHERE 1=1" << condition << " ORDER BY Cust_Id, COALESCE(Sales_Id, '')";
    return sql;
}

QList<QPair<QString, QVariant>> clsCustomer::ownValues() const
{
    return {{QStringLiteral("AreaCode"), AreaCode},
            {QStringLiteral("PriceType"), PriceType},
            {QStringLiteral("DiscId"), DiscId},
            {QStringLiteral("\"Limit\""), Limit},
            {QStringLiteral("CustNote"), CustNote}};
}

// A customer's credit limit is the one kept on its partner's register, the one the credit check reads (IsLimit):
// shown from there and, saved, written there and into the customer rows of every company and location, as the
// register's own save keeps them in step.
MasterData::Sql clsCustomer::rowSql() const
{
    // There is no salesman join here, so a customer is not repeated per assignment. The wrapper
    // exposes only the customer's columns and PartnerLimit, which lets FindData add its conditions
    // without a prefix.
    return Sql("SELECT * FROM (SELECT a.*, COALESCE(p.\"Limit\", a.\"Limit\", 0) AS PartnerLimit FROM Inv_Customer a "
               "LEFT JOIN Inv_BP p ON p.BP_Id = a.Cust_Id) c WHERE");
}

QList<MasterData::Sql> clsCustomer::alsoWritten() const
{
    Sql partner("UPDATE Inv_BP SET \"Limit\"=");
    partner.bind(Limit) << " WHERE BP_Id=";
    partner.bind(CUST_ID);
    // Without a scope condition this reaches the customer's rows in other companies too. It runs
    // in the transaction of UpdateData, so register and rows change together or not at all.
    Sql rows("UPDATE Inv_Customer SET \"Limit\"=");
    rows.bind(Limit) << " WHERE Cust_Id=";
    rows.bind(CUST_ID);
    return {partner, rows};
}

void clsCustomer::readOwn(const db::Recordset& rs)
{
    readText(rs, "AreaCode", AreaCode);
    readText(rs, "PriceType", PriceType);
    readText(rs, "DiscId", DiscId);
    readDouble(rs, "Limit", Limit);
    // Read after Limit into the same property, so it wins: a row with 500 and a register with 800
    // leave 800.
    readDouble(rs, "PartnerLimit", Limit);
    readTextOrEmpty(rs, "Insurance", BP_INSURANCE);
    readTextOrEmpty(rs, "DefAccountNo", BP_DefAccountNo);
}

void clsCustomer::clearOwn()
{
    AreaCode.clear();
    BP_DefAccountNo.clear();
    Limit = 0;
}

void clsCustomer::OpenDataReport()
{
    Sql area;
    if (!R_Area.isEmpty()) {
        area << " AND AreaCode = ";
        area.bind(R_Area);
    }
    Sql sql;
    if (!R_Print_Sales.isEmpty()) {
        // One line per salesman assignment; customers without one do not appear, because that join
        // is an inner one. A salesman S01 without a name prints as S01-, since COALESCE keeps the
        // null from emptying the whole text.
        sql << "SELECT a.Cust_Id, a.Cust_Name, a.Address, a.Phone, a.Fax, a.AreaCode,"
               " c.Sales_Id || '-' || COALESCE(c.SalesName, '') AS Sales, d.Merek_Desc"
               " FROM Inv_Sales_Customer b"
               " INNER JOIN Inv_Customer a ON b.PTID = a.PTID AND b.LOID = a.LOID AND b.cust_Id = a.Cust_Id"
               " LEFT JOIN Inv_Sales c ON c.PTID = b.PTID AND c.LOID = b.LOID AND c.Sales_Id = b.Sales_Id"
               " LEFT JOIN Inv_Merek d ON d.Merek_Id = b.Merek_Id"
               " WHERE"
            << scopeCondition(QStringLiteral("a."));
        if (!R_Sales.isEmpty()) {
            sql << " AND b.Sales_Id = ";
            sql.bind(R_Sales);
        }
        sql << codeRange(QStringLiteral("a.Cust_Id"), R_Customer, R_Customer2) << area << " ORDER BY a.Cust_Id";
    } else {
        // Here the rows come from the links and the register, not from Inv_Customer. Sales and
        // Merek_Desc are selected as blanks so that both branches offer these columns, while the
        // code is named BP_Id instead of Cust_Id.
        sql << "SELECT a.BP_Id, b.BP_Name, b.Address, b.Phone, b.Fax, b.AreaCode, '' AS Sales, '' AS Merek_Desc,"
               " COALESCE(b.\"Limit\", 0) AS \"Limit\", COALESCE(b.BP_Group, '') AS BP_Group"
               " FROM Inv_Vendor a INNER JOIN Inv_BP b ON a.BP_Id = b.BP_Id WHERE"
            << scopeCondition(QStringLiteral("a.")) << " AND a.BP_Type = 'C'"
            << codeRange(QStringLiteral("a.BP_Id"), R_Customer, R_Customer2) << area << " ORDER BY a.BP_Id";
    }
    openRows(sql);
}
