/*
 * Loads, lists, writes and deletes a business partner in Inv_BP, together with its contact persons
 * in Inv_BP_C and its tax identities in Inv_BP_Tax. Each of the three has its own recordset, and
 * data passes through the object's properties: an open call fills a recordset, the matching
 * GetData call copies its current row into the properties, and the update and delete calls build
 * their SQL from those properties. BP_Id ties the parts together, so it must hold the right
 * partner before contacts or tax rows are opened or written. The partner's own save and delete run
 * in a transaction, while contact and tax writes are single statements.
 */
#include "masters/partners/clsBP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/pattern/WriteTransaction.h"

#include <QDateTime>

namespace {

using Values = QList<QPair<QString, QVariant>>;

// The list's "Tax": the partner's tax category, or where none is typed its current tax number (the identity
// with the latest confirmation date, as FindDataTax reads it).
const char* const kTaxShown =
    "COALESCE(NULLIF(a.BP_Tax, ''), (SELECT t.FNpwp FROM Inv_BP_Tax t WHERE t.BP_Id = a.BP_Id"
    " ORDER BY t.FTglKukuh DESC, t.FTglKuasa DESC LIMIT 1))";

// An unset date becomes a null that still carries the date type, so the column receives NULL
// instead of an invalid date value.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace

// The layout is set from this constructor because a base constructor cannot reach a derived
// class's version of InitListField. The contact and tax recordsets are created here and stay
// closed until their open calls.
clsBP::clsBP()
    : MasterData(LayoutTime::AtCreation), m_rsDtl(std::make_unique<db::Recordset>()),
      m_rsTax(std::make_unique<db::Recordset>())
{
    InitListField();
}

clsBP::~clsBP() = default;

void clsBP::InitListField()
{
    // TaxShown is only an alias made in the SELECT, which a WHERE clause cannot refer to, so its
    // row carries the full expression as well. Limit is an SQL keyword and therefore carries its
    // quoted column name.
    setLayout({{"ID", "BP_Id", 1500, 0, ""},
               {"Nama ", "BP_Name", 3000, 0, ""},
               {"Rating", "BP_Rate", 500, 0, ""},
               {"Group", "BP_Group", 1500, 0, ""},
               {"Tax", "TaxShown", 500, 0, "", kTaxShown},
               {"Bisnis", "Business", 1500, 0, ""},
               {"Address", "Address", 2500, 0, ""},
               {"City", "City", 1500, 0, ""},
               {"State", "State", 1500, 0, ""},
               {"Country", "Country", 1500, 0, ""},
               {"Area", "AreaCode", 1200, 0, ""},
               {"Telepon", "Phone", 1500, 0, ""},
               {"Trans", "IsTrans", 800, 2, ""},
               {"Term", "Terms", 800, 1, "#,##0"},
               {"Limit", "Limit", 2000, 1, "#,##0.00", "\"Limit\""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// The returned pointer stays owned by this object, so callers must not delete it or keep it beyond
// the object's life.
db::Recordset* clsBP::DataSource(int index)
{
    if (index == 0)
        return m_rs.get();
    // 2 gives the tax identities; every index other than 0 and 2 gives the contacts.
    return index == 2 ? m_rsTax.get() : m_rsDtl.get();
}

// The condition must be either empty or begin with its own WHERE, since it is placed directly
// between the table and the ORDER BY.
MasterData::Sql clsBP::select(const Sql& where) const
{
    Sql sql(QStringLiteral("SELECT a.*, ") + QLatin1String(kTaxShown) + QStringLiteral(" AS TaxShown FROM Inv_BP a"));
    sql << where << " ORDER BY a.BP_Id";
    return sql;
}

MasterData::Sql clsBP::selectSql() const { return m_query; }

// All partner queries end here. The query is kept in m_query, which selectSql hands back, so each
// call replaces both the open list and the query remembered for it.
void clsBP::openPartners(const Sql& query)
{
    m_query = query;
    openInto(*m_rs, m_query);
    // The field type can only be set on an open recordset, so a query that failed to open skips
    // this. IsTrans is stored as 1 or 0 and is shown as a boolean.
    if (m_rs->isOpen())
        m_rs->setFieldType(QStringLiteral("IsTrans"), db::FieldType::Boolean);
}

void clsBP::OpenData() { openPartners(select(Sql())); }

void clsBP::OpenDataLookUp(const QString& xType)
{
    // Finds partners that do not yet have a link of this type in the current PTID and LOID. The
    // type and scope tests belong in the join: a partner linked only as "C" finds no match when
    // xType is "S", so b.BP_Id is NULL and the partner is listed. Moved into the WHERE, these
    // tests would contradict the IS NULL and the list would always be empty.
    Sql sql(QStringLiteral("SELECT a.*, ") + QLatin1String(kTaxShown)
            + QStringLiteral(" AS TaxShown FROM Inv_BP a LEFT JOIN Inv_Vendor b ON a.BP_Id = b.BP_Id AND b.BP_Type="));
    sql.bind(xType) << " AND b.PTID=";
    sql.bind(sPTID) << " AND b.LOID=";
    sql.bind(sLOID) << " WHERE b.BP_Id IS NULL ORDER BY a.BP_Id";
    openPartners(sql);
}

void clsBP::OpenDataLookUpBP(const Sql& strFilter)
{
    // strFilter is a bare condition without the word WHERE. It must not be empty, or the statement
    // would read WHERE ORDER BY and fail.
    Sql where(" WHERE ");
    where << strFilter;
    openPartners(select(where));
}

void clsBP::OpenDataReport()
{
    // The range is built once and appended to whichever statement is chosen below. Every piece
    // starts with AND, so it can only follow a condition; the scope condition after WHERE provides
    // that in both branches.
    Sql range;
    // Both bounds are inclusive and an empty one is left out. With "B01" and "B05" the report runs
    // from B01 through B05; with only "B01" it runs from there to the last partner.
    if (!R_Customer.isEmpty()) {
        range << " AND a.BP_Id >= ";
        range.bind(R_Customer);
    }
    if (!R_Customer2.isEmpty()) {
        range << " AND a.BP_Id <= ";
        range.bind(R_Customer2);
    }
    if (!R_Area.isEmpty()) {
        range << " AND a.AreaCode = ";
        range.bind(R_Area);
    }
    Sql sql;
    if (!R_Print_Sales.isEmpty()) {
        // Gives one row per sales assignment, so a customer assigned to two salespeople appears
        // twice and one with no assignment is absent. The LEFT JOIN keeps assignments that have no
        // matching Inv_Merek row, with an empty Merek_Desc.
        sql << "SELECT a.BP_Id, a.BP_Name, a.Address, a.Phone, a.Fax, a.AreaCode, s.Sales_Id, s.SalesName, m.Merek_Desc"
               " FROM Inv_BP a"
               " INNER JOIN Inv_Vendor v ON v.BP_Id = a.BP_Id AND v.BP_Type = 'C'"
               " INNER JOIN Inv_Sales_Customer sc ON sc.PTID = v.PTID AND sc.LOID = v.LOID AND sc.cust_Id = a.BP_Id"
               " INNER JOIN Inv_Sales s ON s.PTID = sc.PTID AND s.LOID = sc.LOID AND s.Sales_Id = sc.Sales_Id"
               " LEFT JOIN Inv_Merek m ON m.Merek_Id = sc.Merek_Id"
               " WHERE"
            << scopeCondition(QStringLiteral("v."));
        // This filter belongs to this branch only, because the plain customer list does not join
        // Inv_Sales_Customer.
        if (!R_Sales.isEmpty()) {
            sql << " AND sc.Sales_Id = ";
            sql.bind(R_Sales);
        }
        sql << range << " ORDER BY a.BP_Id, s.Sales_Id";
    } else {
        sql << "SELECT a.BP_Id, a.BP_Name, a.Address, a.Phone, a.Fax, a.AreaCode FROM Inv_BP a"
               " INNER JOIN Inv_Vendor v ON v.BP_Id = a.BP_Id AND v.BP_Type = 'C' WHERE"
            << scopeCondition(QStringLiteral("v.")) << range << " ORDER BY a.BP_Id";
    }
    openPartners(sql);
}

void clsBP::OpenDataDtl()
{
    // Uses the BP_Id property, so GetData or FindData must have set the partner first.
    Sql sql("SELECT * FROM Inv_BP_C WHERE BP_Id=");
    sql.bind(BP_Id) << " ORDER BY Autono";
    openInto(*m_rsDtl, sql);
}

void clsBP::OpenDataTax()
{
    Sql sql("SELECT * FROM Inv_BP_Tax WHERE BP_Id=");
    // Latest confirmation first, the same order as in kTaxShown and FindDataTax, so the first row
    // here is the identity they treat as current.
    sql.bind(BP_Id) << " ORDER BY FTglKukuh DESC, FTglKuasa DESC";
    openInto(*m_rsTax, sql);
}

void clsBP::CloseData()
{
    // Raw pointers are listed because an initializer list would have to copy the unique_ptrs. The
    // recordset objects survive the close and can be opened again.
    for (db::Recordset* rs : {m_rs.get(), m_rsDtl.get(), m_rsTax.get()})
        if (rs->isOpen())
            oSystem->CloseRst(rs);
}

// Reads the list again and returns to the row it stood on, found by its key: the partner's key
// fields for 0, SeqNo for 2.
void clsBP::Refresh(int xTipe)
{
    if (xTipe == 0)
        refreshKeepingRow(*m_rs, keyFields());
    else if (xTipe == 2)
        refreshKeepingRow(*m_rsTax, {QStringLiteral("SeqNo")});
}

// --- reading rows ---------------------------------------------------------------------------------------------

void clsBP::GetData()
{
    const db::Recordset& rs = *m_rs;
    readText(rs, "BP_Id", BP_Id);
    readText(rs, "BP_Name", BP_Name);
    readText(rs, "AreaCode", AreaCode);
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
    readText(rs, "PriceType", PriceType);
    readText(rs, "DiscId", DiscId);
    // The name is unquoted here because it is looked up as a recordset field; only SQL text needs
    // the quotes.
    readDouble(rs, "Limit", Limit);
    readTextOrEmpty(rs, "BP_Group", BP_Group);
    readTextOrEmpty(rs, "BP_PaymentTerms", BP_PaymentTerms);
    readTextOrEmpty(rs, "JadwalTukar", BP_JadwalTukar);
    readTextOrEmpty(rs, "JadwalJamTukar", BP_JadwalJamTukar);
    readTextOrEmpty(rs, "Portal", BP_Portal);
    readTextOrEmpty(rs, "Insurance", BP_INSURANCE);
    readTextOrEmpty(rs, "InsuranceRate", BP_INSURANCERATE);
    readTextOrEmpty(rs, "BP_Type", BP_Type);
    readBool(rs, "IsTrans", IsTrans);
    readTextOrEmpty(rs, "BP_Tax", BP_Tax);
    readTextOrEmpty(rs, "DefAccountNo", BP_DefAccountNo);
    readTextOrEmpty(rs, "BP_Rate", BP_Rate);
}

void clsBP::GetDataDtl()
{
    const db::Recordset& rs = *m_rsDtl;
    // Autono identifies the contact for a later UpdateDtl or DeleteDtl, so this must run on the
    // chosen row before either of them.
    readInt(rs, "Autono", D_Autono);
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

void clsBP::GetDataTax()
{
    const db::Recordset& rs = *m_rsTax;
    readText(rs, "FNPWP", T_NPWP);
    readText(rs, "FNPPKP", T_NPPKP);
    readText(rs, "FAtasNama", T_NAMA);
    readText(rs, "FAlamat", T_ALAMAT);
    readText(rs, "FSeri", T_SERI);
    readText(rs, "FKuasa", T_KUASA);
    readText(rs, "FJabatan", T_JABATAN);
    readText(rs, "Path", T_PATH);
    // Accepts a column delivered as a date-time or as a date, and drops any time part. A missing,
    // null or unreadable value leaves the property as it was.
    auto readDate = [&rs](const char* field, QDate& prop) {
        QVariant v;
        if (!fieldValue(rs, field, &v) || v.isNull() || !v.isValid())
            return;
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (d.isValid())
            prop = d;
    };
    readDate("FTglKukuh", T_tglKukuh);
    readDate("FTglKuasa", T_tglKuasa);
    readDate("Last_Mod_Date", T_tglUpdate);
    readInt(rs, "SeqNo", T_SeqNo);
}

// --- writing --------------------------------------------------------------------------------------------------

void clsBP::UpdateData(bool isNew)
{
    // One list of column and value pairs feeds the insert, the update and the refresh of the
    // linked rows, so a column added here reaches all three. BP_Id is kept out because it is the
    // key: the insert adds it separately and the update uses it only in its WHERE.
    const Values values{{QStringLiteral("BP_Name"), BP_Name},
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
                        {QStringLiteral("Terms"), Terms},
                        {QStringLiteral("Operator"), oSystem->userid},
                        {QStringLiteral("AreaCode"), AreaCode},
                        {QStringLiteral("BP_Group"), BP_Group},
                        {QStringLiteral("BP_PaymentTerms"), BP_PaymentTerms},
                        {QStringLiteral("CustNote"), CustNote},
                        {QStringLiteral("JadwalTukar"), BP_JadwalTukar},
                        {QStringLiteral("JadwalJamTukar"), BP_JadwalJamTukar},
                        {QStringLiteral("Portal"), BP_Portal},
                        {QStringLiteral("\"Limit\""), Limit},
                        {QStringLiteral("IsTrans"), IsTrans ? 1 : 0},
                        {QStringLiteral("Insurance"), BP_INSURANCE},
                        {QStringLiteral("InsuranceRate"), BP_INSURANCERATE},
                        {QStringLiteral("BP_Type"), BP_Type},
                        {QStringLiteral("BP_Tax"), BP_Tax},
                        {QStringLiteral("DefAccountNo"), BP_DefAccountNo},
                        {QStringLiteral("BP_Rate"), BP_Rate}};
    Sql sql;
    if (isNew) {
        QString cols = QStringLiteral("BP_Id");
        // Column names and values grow in step, with BP_Id first in both. The 28 pairs above thus
        // give 29 bound values, and getdate() fills the thirtieth column, Last_Mod_Date.
        QVariantList vals{BP_Id};
        for (const auto& [c, v] : values) {
            cols += QStringLiteral(", ") + c;
            vals << v;
        }
        sql << QStringLiteral("INSERT INTO Inv_BP (") + cols + QStringLiteral(", Last_Mod_Date) VALUES (");
        sql.bindList(vals) << ", getdate())";
    } else {
        sql << "UPDATE Inv_BP SET ";
        for (const auto& [c, v] : values) {
            sql << c << "=";
            sql.bind(v) << ", ";
        }
        // Every pair in the loop leaves a trailing comma, so this last assignment is also what
        // makes the SET list valid.
        sql << "Last_Mod_Date=getdate() WHERE BP_Id=";
        sql.bind(BP_Id);
    }
    // The partner row and its linked supplier and customer rows share one transaction. A failed
    // statement returns before the commit, so later rows are not attempted.
    WriteTransaction tx;
    if (!tx.run(sql.text, sql.params))
        return;
    // A partner that is new has no supplier or customer rows yet.
    if (!isNew)
        for (const Sql& row : PartnerLinks::refreshRows(BP_Id, values))
            if (!tx.run(row.text, row.params))
                return;
    tx.commit();
}

void clsBP::UpdateDtl(bool isNew)
{
    // The order must match both the INSERT column list and cols below, since values are paired by
    // position alone. Adding a contact field means changing all three at the same place.
    const QVariantList contact{D_ND, D_NT, D_Marga, D_Titel, D_Nick, D_Alamat, D_Kota, D_Propinsi, D_KodePos,
                               D_Negara, D_Tel, D_HP, D_Jabatan, D_Email, oSystem->userid, QDate::currentDate()};
    Sql sql;
    if (isNew) {
        sql << "INSERT INTO Inv_BP_C (BP_Id, First_Name, Middle_Name, Last_Name, Title, Nick_Name, Address, City, State,"
               " ZipCode, Country, Phone, Mobile, C_Position, Email, Operator, Last_Mod_Date) VALUES (";
        sql.bindList(QVariantList{BP_Id} + contact) << ")";
    } else {
        static const char* const cols[] = {"First_Name", "Middle_Name", "Last_Name", "Title", "Nick_Name", "Address",
                                           "City", "State", "ZipCode", "Country", "Phone", "Mobile", "C_Position",
                                           "Email", "Operator", "Last_Mod_Date"};
        sql << "UPDATE Inv_BP_C SET ";
        for (int i = 0; i < contact.size(); ++i) {
            // The comma goes before every column but the first: "First_Name=" and then ",
            // Middle_Name=".
            sql << (i ? ", " : "") << cols[i] << "=";
            sql.bind(contact[i]);
        }
        sql << " WHERE Autono=";
        // D_Autono must come from GetDataDtl. The BP_Id test also keeps the update from touching a
        // contact of another partner.
        sql.bind(D_Autono) << " AND BP_Id=";
        sql.bind(BP_Id);
    }
    execute(sql);
}

void clsBP::UpdateTax(bool isNew)
{
    // Paired by position with the INSERT columns and with cols, as in UpdateDtl. The last two
    // entries stamp the current user and today's date on every save.
    const QVariantList tax{dateOrNull(T_tglKukuh), dateOrNull(T_tglKuasa), T_SERI, T_NPWP, T_NAMA, T_NPPKP, T_ALAMAT,
                           T_KUASA, T_JABATAN, T_PATH, oSystem->userid, QDate::currentDate()};
    Sql sql;
    if (isNew) {
        sql << "INSERT INTO Inv_BP_Tax (BP_Id, FTglKukuh, FTglKuasa, FSeri, FNpwp, FAtasNama, FNPPKP, FAlamat, FKuasa,"
               " FJabatan, Path, Operator, Last_Mod_Date) VALUES (";
        sql.bindList(QVariantList{BP_Id} + tax) << ")";
    } else {
        static const char* const cols[] = {"FTglKukuh", "FTglKuasa", "FSeri", "FNpwp", "FAtasNama", "FNPPKP", "FAlamat",
                                           "FKuasa", "FJabatan", "Path", "Operator", "Last_Mod_Date"};
        sql << "UPDATE Inv_BP_Tax SET ";
        for (int i = 0; i < tax.size(); ++i) {
            sql << (i ? ", " : "") << cols[i] << "=";
            sql.bind(tax[i]);
        }
        sql << " WHERE SeqNo=";
        // T_SeqNo must have been loaded by GetDataTax or FindDataTax; the row is found by it
        // alone.
        sql.bind(T_SeqNo);
    }
    execute(sql);
}

void clsBP::DeleteData()
{
    WriteTransaction tx;
    // A table name cannot be a bound parameter, so it is inserted from this fixed list and only
    // BP_Id is bound. The first failure ends the loop.
    for (const char* table : {"Inv_BP", "Inv_BP_C", "Inv_BP_Tax"}) {
        Sql sql(QStringLiteral("DELETE FROM %1 WHERE BP_Id=").arg(QLatin1String(table)));
        sql.bind(BP_Id);
        if (!tx.run(sql.text, sql.params))
            break;
    }
    if (!tx.failed())
        tx.commit();
    // Tested again after the commit, so a commit that fails is reported just like a failed delete.
    if (tx.failed())
        oSystem->SayError(sErrMsg);
}

void clsBP::DeleteDtl()
{
    // Needs both the contact's number and its partner, the same pair UpdateDtl uses to find its
    // row.
    Sql sql("DELETE FROM Inv_BP_C WHERE Autono=");
    sql.bind(D_Autono) << " AND BP_Id=";
    execute(sql.bind(BP_Id));
}

void clsBP::DeleteTax()
{
    Sql sql("DELETE FROM Inv_BP_Tax WHERE SeqNo=");
    execute(sql.bind(T_SeqNo));
}

// --- one partner ----------------------------------------------------------------------------------------------

bool clsBP::FindData(const QVariant& code)
{
    BP_Id = code.toString();
    Sql sql("SELECT a.* FROM Inv_BP a WHERE a.BP_Id=");
    sql.bind(BP_Id) << " ORDER BY a.BP_Id";
    openPartners(sql);
    const bool found = m_rs->isOpen() && m_rs->RecordCount() > 0;
    if (found) {
        GetData();
    } else {
        // BP_Id is cleared too, so after a miss the code that was searched for is no longer in the
        // object.
        for (QString* s : {&BP_Id, &BP_Name, &AreaCode, &Address, &City, &State, &ZipCode, &Country, &Business, &Phone,
                           &FAX, &Email, &WEBSITE, &CurrencyId, &AccCode, &BP_JadwalTukar, &BP_JadwalJamTukar, &BP_Portal,
                           &BP_INSURANCE, &BP_INSURANCERATE, &BP_Type, &BP_DefAccountNo})
            s->clear();
        Terms = 0;
        Limit = 0;
        IsTrans = false;
    }
    // The row has been copied into the properties by now, so the recordset is not left open;
    // GetData cannot be called again without a new open.
    if (m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
    return found;
}

// Loads the partner's current tax identity, the one with the latest confirmation date. Unlike
// FindData, a miss leaves BP_Id set to the searched code, so a new identity can be filled in and
// inserted for that partner.
bool clsBP::FindDataTax(const QVariant& code)
{
    BP_Id = code.toString();
    Sql sql("SELECT * FROM Inv_BP_Tax WHERE BP_Id=");
    sql.bind(BP_Id) << " ORDER BY FTglKukuh DESC, FTglKuasa DESC LIMIT 1";
    openInto(*m_rsTax, sql);
    const bool found = m_rsTax->isOpen() && m_rsTax->RecordCount() > 0;
    if (found) {
        GetDataTax();
    } else {
        for (QString* s : {&T_NPWP, &T_NPPKP, &T_NAMA, &T_ALAMAT, &T_SERI, &T_KUASA, &T_JABATAN, &T_PATH})
            s->clear();
    }
    if (m_rsTax->isOpen())
        oSystem->CloseRst(m_rsTax.get());
    return found;
}
