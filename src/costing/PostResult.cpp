/*
 * Names the result kinds and works out which documents dropped out between two selections of a
 * posting run. readBefore must come first, since count and missing compare its stored list with
 * the later selection; without it they give 0 and an empty list.
 */
#include "costing/PostResult.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace costing {

QString PostResult::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Completed:
        return QStringLiteral("Completed");
    case Kind::NothingToDo:
        return QStringLiteral("NothingToDo");
    case Kind::Refused:
        return QStringLiteral("Refused");
    case Kind::Failed:
        return QStringLiteral("Failed");
    }
    return {};
}

QString PostResult::passedOverText(int count)
{
    return QString::number(count) + QStringLiteral(" dokumen dilewati karena telah diproses di komputer lain...!!!");
}

void PassedOver::readBefore(const QString& sql, const QVariantList& params)
{
    // Emptied before the query, so a failed read leaves no numbers of an earlier run.
    m_before.clear();
    sSQL = sql;
    auto rs = oCnn->query(oCnn->dialect().adaptStatement(sql), params);
    if (!rs || !rs->isOpen())
        throw DatabaseError(oCnn->errorText());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        m_before << rs->value(0).toString();
}

int PassedOver::count(const QStringList& selected) const
{
    // Both sides are upper-cased: with A1, A2 and a3 read before and a1 and A3 selected, only A2
    // is missing and the count is 1.
    QSet<QString> now;
    for (const QString& no : selected)
        now.insert(no.toUpper());
    int n = 0;
    // A number read twice counts twice; a selected number absent from the first read is ignored.
    for (const QString& no : m_before)
        if (!now.contains(no.toUpper()))
            ++n;
    return n;
}

QStringList PassedOver::missing(const QStringList& selected) const
{
    QSet<QString> now;
    for (const QString& no : selected)
        now.insert(no.toUpper());
    QStringList out;
    for (const QString& no : m_before)
        if (!now.contains(no.toUpper()))
            out << no;
    return out;
}

void PassedOver::tell(int count)
{
    if (count > 0)
        oSystem->SayAlert(PostResult::passedOverText(count));
}

}  // namespace costing
