#pragma once

#include <QString>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace reports {

// What one print of a report window asks for, read from its criteria alone (no database): the template, the
// template's parameters, the report filters of the data class and the query that fills the rows.
struct ReportRequest {
    QString templateName;
    QString caption;  // the viewer's caption
    std::vector<std::pair<QString, QString>> parameters;  // in the order they are set: TITLE1, TITLE2, ...
    QVariantMap filters;  // R_ filters of the data class, by member name
    QString query;        // the data class's member that fills the rows
    QString sort;         // the order the template's groups need ("" keeps the query's)
    QString refusal;      // not empty: the print is refused with this message, nothing is opened
    bool queryFirst = false;  // the query runs before the template is opened (it reaches the database even when
                              // the template is missing)

    QString parameter(const QString& name) const
    {
        for (const auto& [n, v] : parameters)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return QString();
    }
    void setParameter(const QString& name, const QString& value)
    {
        for (auto& p : parameters)
            if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
                p.second = value;
                return;
            }
        parameters.emplace_back(name, value);
    }
};

}  // namespace reports
