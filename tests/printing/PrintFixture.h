#pragma once

// Small fixtures of the print-data tests: rows written straight into the tables on oCnn, and the columns of a
// record set as the templates see them.

#include "DbTest.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace printtest {

using Row = std::vector<std::pair<QString, QVariant>>;

// Inserts one row (the columns given, values bound); fails the test when the insert fails.
void insert(const QString& table, const Row& row);
// Runs a statement; fails the test when it fails.
void exec(const QString& sql, const QVariantList& params = {});

// A null of a date column, for bound values.
QVariant nullDate();

// The names of a record set's columns in order.
QStringList columnNames(const db::Recordset& rs);
// The text of one column over every row, in row order (null as "<null>").
QStringList columnTexts(const db::Recordset& rs, const QString& column);
QStringList columnTexts(const db::Recordset& rs, int column);

// Checks the column list against the expected one: a name for a named column, "" for an unnamed one (any name
// that is not one of the expected names). Names compare with their case.
void expectColumns(const db::Recordset& rs, const QStringList& expected);

// Partners, products and warehouses of the login company the document fixtures name.
void addSupplier(const QString& id, const QString& name, const QVariant& city = QStringLiteral("Bandung"),
                 const QVariant& phone = QStringLiteral("022-111"), const QVariant& fax = QStringLiteral("022-222"));
void addCustomer(const QString& id, const QString& name);
void addProduct(const QString& id, const QString& name, const QString& unit = QStringLiteral("PCS"));
void addWarehouse(const QString& id, const QString& name);

// Purchase orders: header (supplier V1, currency IDR, dated 4 March 2026), lines and charges.
void addOrder(const QString& no, const QString& loid = QString());
void addOrderLine(const QString& no, int seq, const QString& stock, double qty, double price, double pct = 0,
                  const QVariant& pct2 = 0.0, double disc = 0, const QString& loid = QString());
void addOrderCharge(const QString& no, int seq, const QString& acc, double amount);

// The operator's group loses (or gets back) one right of a module.
void setRight(const QString& module, const QString& flag, bool granted);

}  // namespace printtest
