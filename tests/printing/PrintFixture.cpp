/*
 * Writes master data and orders into the test database and turns recordsets into plain string
 * lists that tests can compare. The add helpers all pass through insert, which builds a statement
 * with bound values and hands it to exec, the one place that talks to oCnn. A failed statement is
 * recorded as a test failure but does not stop the caller. Location-bound rows take sPTID and
 * sLOID at the moment of the call, so these and the connection must be set up first.
 */
#include "PrintFixture.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace printtest {

// Names, marks and values grow in step, so each mark meets its own value: PayNo and Sales_Id give
// (PayNo,Sales_Id) VALUES (?,?). Table and column names go into the SQL text as they are; values
// are bound.
void insert(const QString& table, const Row& row)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : row) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    // One arg call with three strings fills the markers in a single pass, so a percent sign in a
    // name is not replaced again.
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         values);
}

void exec(const QString& sql, const QVariantList& params)
{
    if (!oCnn->execute(sql, params))
        ADD_FAILURE() << oCnn->errorText().toStdString() << "\n" << sql.toStdString();
}

// A null that keeps its date type, which a default QVariant would not.
QVariant nullDate() { return QVariant(QMetaType::fromType<QDate>()); }

QStringList columnNames(const db::Recordset& rs)
{
    QStringList out;
    for (int c = 0; c < rs.fieldCount(); ++c)
        out << rs.fieldName(c);
    return out;
}

// Gives one text per row in a fixed form, so expectations do not depend on locale or time of day:
// 300 as a double becomes 300.00, and a date with time keeps just its date.
QStringList columnTexts(const db::Recordset& rs, int column)
{
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant v = rs.valueAt(r, column);
        // Null is tested before the type, since a null double would otherwise print as 0.00.
        if (rs.isNullAt(r, column))
            out << QStringLiteral("<null>");
        else if (v.typeId() == QMetaType::Double)
            out << QString::number(v.toDouble(), 'f', 2);
        else if (v.typeId() == QMetaType::QDate)
            out << v.toDate().toString(Qt::ISODate);
        else if (v.typeId() == QMetaType::QDateTime)
            out << v.toDateTime().date().toString(Qt::ISODate);
        else
            out << v.toString();
    }
    return out;
}

// An unknown column is reported and yields an empty list, so a negative index never reaches the
// other overload.
QStringList columnTexts(const db::Recordset& rs, const QString& column)
{
    const int c = rs.fieldIndex(column);
    EXPECT_GE(c, 0) << "no column " << column.toStdString();
    return c < 0 ? QStringList() : columnTexts(rs, c);
}

// Named columns must match exactly, including case. An empty expected name accepts any actual name
// that is not one of the other expected names, compared without case.
void expectColumns(const db::Recordset& rs, const QStringList& expected)
{
    const QStringList actual = columnNames(rs);
    // Guards the indexing below. It leaves this function only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(QLatin1Char('|')).toStdString();
    QStringList named;
    for (const QString& n : expected)
        if (!n.isEmpty())
            named << n.toLower();
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i].isEmpty())
            EXPECT_FALSE(named.contains(actual[i].toLower()))
                << "column " << i + 1 << " should be unnamed, is " << actual[i].toStdString();
        else
            EXPECT_EQ(actual[i], expected[i]) << "column " << i + 1;
    }
}

// City, phone and fax are variants so that a test can store null in them.
void addSupplier(const QString& id, const QString& name, const QVariant& city, const QVariant& phone, const QVariant& fax)
{
    insert(QStringLiteral("Inv_Supplier"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Vendor_Id", id}, {"Vendor_Name", name},
                                            {"Address", QStringLiteral("Jl. Merdeka 1")}, {"City", city},
                                            {"Phone", phone}, {"Fax", fax}});
}

void addCustomer(const QString& id, const QString& name)
{
    insert(QStringLiteral("Inv_Customer"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Cust_Id", id}, {"Cust_Name", name},
                                            {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
}

// Unlike suppliers, customers and warehouses, a product row carries no PTID or LOID.
void addProduct(const QString& id, const QString& name, const QString& unit)
{
    insert(QStringLiteral("Inv_Stock"), {{"StockId", id}, {"StockName", name}, {"Unit", unit},
                                         {"Kategori_Id", QStringLiteral("KAT")}, {"Merek_Id", QStringLiteral("MRK")},
                                         {"Tipe_Id", QStringLiteral("TP")}, {"Ukuran", QStringLiteral("10x20")}});
}

void addWarehouse(const QString& id, const QString& name)
{
    insert(QStringLiteral("Inv_Gudang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Gudang_Id", id}, {"Gudang_Desc", name}});
}

// An empty loid means the current location. The vendor is fixed to V1, which is not created here.
void addOrder(const QString& no, const QString& loid)
{
    insert(QStringLiteral("Inv_Order_Pembelian"),
           {{"PTID", sPTID}, {"LOID", loid.isEmpty() ? sLOID : loid}, {"Order_No", no},
            {"Tgl_Order", QDate(2026, 3, 4)}, {"Vendor_Id", QStringLiteral("V1")},
            {"Currency_Id", QStringLiteral("IDR")}, {"SendTo", QStringLiteral("Gudang Utama")}});
}

// Pass the same loid as for the order head, or the line lands under another location. The second
// percentage may be null.
void addOrderLine(const QString& no, int seq, const QString& stock, double qty, double price, double pct,
                  const QVariant& pct2, double disc, const QString& loid)
{
    insert(QStringLiteral("Inv_Order_Pembelian_Detail"),
           {{"PTID", sPTID}, {"LOID", loid.isEmpty() ? sLOID : loid}, {"Order_No", no}, {"Seq_No", seq},
            {"StockId", stock}, {"Unit", QStringLiteral("PCS")}, {"Qty", qty}, {"Harga", price},
            {"PctDisc", pct}, {"PctDisc2", pct2}, {"JlhDisc", disc},
            {"ExpDate", QDateTime(QDate(2027, 1, 31), QTime(0, 0))}});
}

// With a quantity of 1, price and amount are equal. There is no loid parameter, so charges belong
// to orders of the current location.
void addOrderCharge(const QString& no, int seq, const QString& acc, double amount)
{
    insert(QStringLiteral("Inv_Order_Pembelian_Charges"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"SeqNo", seq}, {"AccId", acc},
            {"Description", QStringLiteral("Ongkos ") + acc}, {"Qty", 1.0}, {"Harga", amount},
            {"Unit", QStringLiteral("LOT")}, {"Amount", amount}});
}

// This updates and does not insert, so a row for sUserGroup and the module must already exist. The
// flag is a column name placed directly in the SQL.
void setRight(const QString& module, const QString& flag, bool granted)
{
    exec(QStringLiteral("UPDATE SetOtorisasi SET %1 = ? WHERE OTORTIPE = ? AND OTORID = ?").arg(flag),
         {granted ? 1 : 0, sUserGroup, module});
}

}  // namespace printtest
