/*
 * Turns a partner of the register Inv_BP into a supplier or customer of the login company and
 * location, and back. Linking writes two rows per partner, one in Inv_Vendor and one in the table
 * chosen by the type; unlinking deletes the same pair, each call in one transaction. The two
 * column lists drive both the copy made at linking and the later refresh, so a column added to a
 * list takes part in both. The refresh only builds its statements; the caller runs them.
 */
#include "masters/partners/PartnerLinks.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

namespace {

// Type S in either case means supplier; whatever else comes in is handled as a customer by
// table(), codeColumn() and columnsOf().
bool isSupplier(const QString& type) { return type.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

// Register columns copied into a supplier row (relation column, register column).
const QList<QPair<const char*, const char*>>& supplierColumns()
{
    static const QList<QPair<const char*, const char*>> c{
        {"Vendor_Name", "BP_Name"}, {"Address", "Address"}, {"City", "City"},   {"State", "State"},
        {"ZipCode", "ZipCode"},     {"Country", "Country"}, {"Business", "Business"}, {"Phone", "Phone"},
        {"Fax", "Fax"},             {"Email", "Email"},     {"WebSite", "WebSite"},   {"CustNote", "CustNote"},
        {"Terms", "Terms"}};
    return c;
}

// The same for a customer row; the customer list also shows the partner's rating, group and tax category.
const QList<QPair<const char*, const char*>>& customerColumns()
{
    static const QList<QPair<const char*, const char*>> c{
        {"Cust_Name", "BP_Name"},     {"Address", "Address"},   {"City", "City"},         {"State", "State"},
        {"ZipCode", "ZipCode"},       {"Country", "Country"},   {"Business", "Business"}, {"Phone", "Phone"},
        {"Fax", "Fax"},               {"Email", "Email"},       {"WebSite", "WebSite"},   {"CustNote", "CustNote"},
        {"Terms", "Terms"},           {"\"Limit\"", "\"Limit\""}, {"AreaCode", "AreaCode"}, {"Insurance", "Insurance"},
        {"DefAccountNo", "DefAccountNo"}, {"BP_Rate", "BP_Rate"}, {"BP_Group", "BP_Group"}, {"BP_Tax", "BP_Tax"}};
    return c;
}

const QList<QPair<const char*, const char*>>& columnsOf(const QString& type)
{
    return isSupplier(type) ? supplierColumns() : customerColumns();
}

// Compares with the register column as the lists spell it, quotes included, so a plain Limit would
// not match.
bool isNumberColumn(const QString& column)
{
    return column == QLatin1String("Terms") || column == QLatin1String("\"Limit\"");
}

}  // namespace

QString PartnerLinks::table(const QString& type)
{
    return isSupplier(type) ? QStringLiteral("Inv_Supplier") : QStringLiteral("Inv_Customer");
}

QString PartnerLinks::codeColumn(const QString& type)
{
    return isSupplier(type) ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id");
}

bool PartnerLinks::Link(const QStringList& ids, const QString& type, QString* failedId)
{
    WriteTransaction tx;
    for (const QString& id : ids) {
        Sql link("insert into Inv_Vendor (PTID, LOID, BP_Id, BP_Type, Terms, \"Limit\", PriceType, IsActive) select ");
        link.bindList({sPTID, sLOID}) << ", BP_Id, ";
        link.bind(type) << R"(, COALESCE(Terms, 0), COALESCE("Limit", 0), 0, 1 from Inv_BP where BP_Id=)";
        link.bind(id);
        // Set before the statements run, so that after a failure it names the partner being
        // written. An empty list leaves it untouched.
        if (failedId)
            *failedId = id;
        if (!tx.run(link.text, link.params))
            return false;

        // cols and from grow in step, since the insert pairs them by position: the pair
        // Vendor_Name, BP_Name adds the first to cols and the second to from. A column added to
        // only one of them breaks the pairing.
        QString cols = QStringLiteral("PTID, LOID, ") + codeColumn(type);
        QString from = QStringLiteral("?, ?, BP_Id");
        for (const auto& [rel, reg] : columnsOf(type)) {
            cols += QStringLiteral(", ") + QLatin1String(rel);
            const QString r = QLatin1String(reg);
            from += isNumberColumn(r) ? QStringLiteral(", COALESCE(%1, 0)").arg(r) : QStringLiteral(", ") + r;
        }
        cols += QStringLiteral(", Currency, AccCode, Operator, Last_Mod_Date");
        from += QStringLiteral(", '', '', ?, getdate()");
        if (!isSupplier(type)) {
            cols += QStringLiteral(", PriceType, DiscId");
            from += QStringLiteral(", '0', ''");
        }
        Sql row(QStringLiteral("insert into %1 (%2) select %3 from Inv_BP where BP_Id=").arg(table(type), cols, from));
        // These values answer the question marks in from, in text order: PTID, LOID, then
        // Operator. The bind that follows adds the partner's id as the fourth.
        row.params = {MasterData::value(sPTID), MasterData::value(sLOID), MasterData::value(oSystem->userid)};
        row.bind(id);
        if (!tx.run(row.text, row.params))
            return false;
    }
    return tx.commit();
}

bool PartnerLinks::Unlink(const QString& id, const QString& type)
{
    WriteTransaction tx;
    Sql link("DELETE FROM Inv_Vendor WHERE PTID=");
    link.bind(sPTID) << " and LOID=";
    link.bind(sLOID) << " and BP_Type=";
    link.bind(type) << " AND BP_ID =";
    link.bind(id);
    Sql row(QStringLiteral("DELETE FROM %1 WHERE PTID=").arg(table(type)));
    row.bind(sPTID) << " and LOID=";
    row.bind(sLOID) << QStringLiteral(" and %1=").arg(codeColumn(type));
    row.bind(id);
    // The chain stops at the first failure, so commit is reached only when both deletes ran.
    if (tx.run(link.text, link.params) && tx.run(row.text, row.params) && tx.commit())
        return true;
    oSystem->SayError(sErrMsg);
    return false;
}

QList<MasterData::Sql> PartnerLinks::refreshRows(const QString& id, const QList<QPair<QString, QVariant>>& values)
{
    QList<Sql> out;
    for (const QString& type : {QStringLiteral("S"), QStringLiteral("C")}) {
        Sql sql(QStringLiteral("update %1 set ").arg(table(type)));
        bool first = true;
        for (const auto& [rel, reg] : columnsOf(type)) {
            for (const auto& [column, value] : values) {
                // Only columns present in values are set, matched without regard to case; the
                // others keep what the rows hold. At least one has to match, as the set list is
                // made of the matches alone.
                if (column.compare(QLatin1String(reg), Qt::CaseInsensitive) != 0)
                    continue;
                if (!first)
                    sql << ", ";
                first = false;
                sql << QLatin1String(rel) << "=";
                sql.bind(value);
            }
        }
        // No company or location condition: the partner's rows are updated wherever it is linked.
        sql << QStringLiteral(" where %1=").arg(codeColumn(type));
        sql.bind(id);
        out << sql;
    }
    return out;
}
