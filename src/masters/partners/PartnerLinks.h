#pragma once

#include "masters/pattern/MasterData.h"

#include <QList>
#include <QString>
#include <QStringList>

class WriteTransaction;

// The links that make a partner a supplier ('S') or customer ('C') of the login company and location
// (Inv_Vendor), with the per-company row each link has in Inv_Supplier or Inv_Customer. A link and its row
// are written and removed together, in one transaction; a partner save refreshes the rows' register columns.
class PartnerLinks {
public:
    using Sql = MasterData::Sql;

    // Links every partner of `ids` as `type` in one transaction: the link takes the partner's Terms and
    // Limit, PriceType 0 and IsActive 1; the per-company row takes the partner's register data, PriceType '0'
    // and empty currency, account code and discount scheme. A failure (a link made meanwhile elsewhere
    // refused by the key: 6248 for IsExists) rolls every link of the call back and stays in the error state.
    // True when everything was written.
    static bool Link(const QStringList& ids, const QString& type, QString* failedId = nullptr);
    // Removes the link of `type` of partner `id` for the login company and location with its row, in one
    // transaction; a failure is shown and stays in the error state.
    static bool Unlink(const QString& id, const QString& type);

    // The statements that write the register columns of a partner's supplier and customer rows in every
    // company (run inside the partner save's transaction). `values` are the register's values by column.
    static QList<Sql> refreshRows(const QString& id, const QList<QPair<QString, QVariant>>& values);

    // The relation of a link kind: its table and code column ("Inv_Supplier", "Vendor_Id").
    static QString table(const QString& type);
    static QString codeColumn(const QString& type);
};
