#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {
class Recordset;
}

namespace reports {

// The data side of one print: takes the request's filters, runs its query and hands out the rows (and the rows
// of named subreports) until close() releases them (the work table first, where the query built one).
class ReportSource {
public:
    virtual ~ReportSource() = default;

    // Whether the source takes a filter or runs a query of that name (a window asking for another is a fault
    // of the program, which apply() and run() throw as std::logic_error).
    virtual bool takesFilter(const QString& name) const = 0;
    virtual bool runsQuery(const QString& name) const = 0;

    virtual void apply(const QVariantMap& filters) = 0;
    // Runs the query; false when it failed (the error is in the service object's error state).
    virtual bool run(const QString& query) = 0;
    virtual db::Recordset* rows() = 0;
    // Named subreports and their rows, in the order the template shows them.
    virtual std::vector<std::pair<QString, db::Recordset*>> subreports() { return {}; }
    // Template parameters the query itself yields (a total read with the rows), set after it ran.
    virtual std::vector<std::pair<QString, QString>> parameters() { return {}; }
    virtual void close() = 0;
    // Whether a failed query has already shown the operator its error (a report builder that alerts with the
    // database's text itself); the print then adds no message of its own.
    virtual bool failureTold() const { return false; }
};

// A source over a data class: a table of its filters (name -> how the value lands in the object) and of its
// queries (name -> member), the record set that holds the rows, and what releases them.
template <class Data>
class DataClassSource : public ReportSource {
public:
    using Setter = std::function<void(Data&, const QVariant&)>;
    using Query = std::function<void(Data&)>;

    struct Binding {
        QString name;
        Setter set;
    };

    // The object is made when the filters are applied (a data class may read the operator's rights when made).
    DataClassSource(std::vector<Binding> filters, std::map<QString, Query> queries,
                    std::function<db::Recordset*(Data&)> rows, std::function<void(Data&)> release)
        : m_filters(std::move(filters)), m_queries(std::move(queries)), m_rows(std::move(rows)),
          m_release(std::move(release))
    {
    }

    // The usual source: one query member, its rows in DataSource(0), released by CloseData.
    static std::unique_ptr<DataClassSource> single(std::vector<Binding> filters, const QString& query, Query run)
    {
        return std::make_unique<DataClassSource>(
            std::move(filters), std::map<QString, Query>{{query, std::move(run)}}, [](Data& d) { return d.DataSource(0); },
            [](Data& d) { d.CloseData(); });
    }

    // A source over report builders that make a work table (the balance, stock card and aging builders): the
    // rows in DataSource(0), released by RemoveTempTable and then CloseData.
    static std::unique_ptr<DataClassSource> withWorkTable(std::vector<Binding> filters, std::map<QString, Query> queries)
    {
        return std::make_unique<DataClassSource>(std::move(filters), std::move(queries), [](Data& d) { return d.DataSource(0); },
                                                 [](Data& d) {
                                                     d.RemoveTempTable();
                                                     d.CloseData();
                                                 });
    }

    // A filter written into a text or date member of the object.
    static Binding text(const QString& name, QString Data::*member)
    {
        return {name, [member](Data& d, const QVariant& v) { d.*member = v.toString(); }};
    }
    static Binding date(const QString& name, QDate Data::*member)
    {
        return {name, [member](Data& d, const QVariant& v) { d.*member = v.toDate(); }};
    }
    // A filter given through a setter of the object.
    template <class Value>
    static Binding setter(const QString& name, void (Data::*member)(const Value&))
    {
        return {name, [member](Data& d, const QVariant& v) { (d.*member)(v.value<Value>()); }};
    }

    bool takesFilter(const QString& name) const override { return find(name) != nullptr; }
    bool runsQuery(const QString& name) const override { return m_queries.count(name) > 0; }

    void apply(const QVariantMap& filters) override
    {
        if (!m_data)
            m_data = std::make_unique<Data>();
        for (auto it = filters.constBegin(); it != filters.constEnd(); ++it) {
            const Binding* b = find(it.key());
            if (!b)
                throw std::logic_error("report filter not taken by the data class: " + it.key().toStdString());
            b->set(*m_data, it.value());
        }
    }
    bool run(const QString& query) override;
    db::Recordset* rows() override { return m_data ? m_rows(*m_data) : nullptr; }
    // The data class's queries show their own failures (see ReportSource::failureTold).
    void setTellsItsFailures(bool tells) { m_tellsFailures = tells; }
    bool failureTold() const override { return m_tellsFailures; }
    void close() override
    {
        if (m_data)
            m_release(*m_data);
    }

private:
    const Binding* find(const QString& name) const
    {
        for (const Binding& b : m_filters)
            if (b.name == name)
                return &b;
        return nullptr;
    }

    std::unique_ptr<Data> m_data;
    std::vector<Binding> m_filters;
    std::map<QString, Query> m_queries;
    std::function<db::Recordset*(Data&)> m_rows;
    std::function<void(Data&)> m_release;
    bool m_tellsFailures = false;
};

// Whether a query left an open record set and no error behind.
bool queryOpened(db::Recordset* rows);

template <class Data>
bool DataClassSource<Data>::run(const QString& query)
{
    const auto it = m_queries.find(query);
    if (it == m_queries.end())
        throw std::logic_error("report query not run by the data class: " + query.toStdString());
    if (!m_data)
        m_data = std::make_unique<Data>();
    it->second(*m_data);
    return queryOpened(rows());
}

}  // namespace reports
