#pragma once

#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <utility>

// The lines of every document of a part of a cost replay's range, read in one query and filed under their document's
// number as the replay's layer cache compares numbers (costing::LayerCache::fold), for a month form that costs
// each document from memory. `Line` carries its document's number in `number`.
namespace documents {

template <class Line>
class MonthLines {
public:
    // `select` (up to its month condition, bound to `params`) with `dateField` after `after` and, when valid, up
    // to `upTo`, then `order`; `read` turns the rows into lines. Only the order within a document counts (the
    // lines are filed under their number), so `order` by the line key is enough: a sort by the document number
    // costs a text comparison per step, case-insensitive on PostgreSQL.
    void load(QString select, QVariantList params, const QString& dateField, const QDate& after, const QDate& upTo,
              const QString& order, const std::function<QVector<Line>(db::Recordset&)>& read)
    {
        select += QStringLiteral(" and ") + dateField + QStringLiteral(" > ?");
        params << after;
        if (upTo.isValid()) {
            select += QStringLiteral(" and ") + dateField + QStringLiteral(" <= ?");
            params << upTo;
        }
        keep(read(*costing::query(select + order, params)));
    }
    // Lines read otherwise, each document's in its order.
    void keep(QVector<Line> lines)
    {
        m_lines = std::move(lines);
        m_byNumber.clear();
        for (int i = 0; i < m_lines.size(); ++i)
            m_byNumber[key(m_lines[i].number)].append(i);
    }
    // The lines of the document `number`, in the order read.
    QVector<Line> of(const QString& number) const
    {
        QVector<Line> lines;
        for (int i : m_byNumber.value(key(number)))
            lines << m_lines[i];
        return lines;
    }

private:
    static QString key(const QString& number)
    {
        const auto* cache = costing::LayerCache::active();
        return cache ? cache->fold(number) : number;
    }
    QVector<Line> m_lines;
    QHash<QString, QVector<int>> m_byNumber;
};

}  // namespace documents
