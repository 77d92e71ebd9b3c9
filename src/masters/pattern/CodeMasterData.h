#pragma once

#include "masters/pattern/MasterData.h"

#include <QList>
#include <QString>
#include <QVariant>

// A master table keyed by one code with a description: categories, brands, product types, areas, units,
// warehouses, currencies, salesmen. The table is described once (table, key and description columns, the
// columns the list and the look-up read, whether rows belong to the login company and location); the concrete
// class adds its further properties through extraValues / readExtras / clearExtras.
//
// Writes are single statements through Execute, outside any transaction; a duplicate code is left to the
// table's key and recognised afterwards by the caller's IsExists. Every value is bound (Sql::bind): a further
// column is a (column, value) pair, never a piece of statement text.
class CodeMasterData : public MasterData {
public:
    // The table of a code master. A concrete class declares it as `static constexpr Table kTable`, so that
    // its entry window finds the columns of its code and name boxes without an object.
    struct Table {
        const char* table;
        const char* key;
        const char* desc;
        const char* listColumns;  // what OpenData reads
        const char* findColumns;  // what FindData reads
        bool scoped = false;      // rows of the login company and location only (PTID, LOID)
        bool nullReadsEmpty = false;  // GetData reads a NULL text as empty instead of keeping the property
    };

    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    QString Description() const { return m_desc; }
    void setDescription(const QString& v) { m_desc = v; }

    void GetData() override;
    // Inserts (isNew) or updates the row of ID; the code itself is never changed by an update.
    virtual void UpdateData(bool isNew);
    virtual void DeleteData();
    // Loads one row by code into the properties; true when found. A code that is not there empties the
    // properties. Reads into a record set of its own, so a list open on this object keeps its rows.
    virtual bool FindData(const QString& code);
    QString rowCode() const override { return m_id; }

protected:
    // A further column and the value written into it (bound as it is, after Sql::value).
    struct Value {
        QString column;
        QVariant value;
    };

    CodeMasterData(const Table& table, LayoutTime when);

    // Further columns written by insert and update, in statement order.
    virtual QList<Value> extraValues() const { return {}; }
    // Further columns written by insert only.
    virtual QList<Value> insertOnlyValues() const { return {}; }
    virtual void readExtras(const db::Recordset&) {}
    virtual void clearExtras() {}

    Sql selectSql() const override;
    QStringList keyFields() const override;
    // " where [PTID=? and LOID=? and ]<key>=?" for `code`.
    Sql whereKey(const QString& code) const;
    void readRow(const db::Recordset& rs);

    Table m_table;
    QString m_id;
    QString m_desc;
};
