/*
 * Runs the SQL of a save on the shared connection oCnn and turns a failure into an answer the
 * caller can stop on, its reason left in the shared error state. run, hold and value note their
 * statement in sSQL before running it, and count is value read as a number.
 */
#include "documents/pattern/SaveSteps.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace savesteps {

bool refuse(const QString& text)
{
    nErrNo = -1;
    sErrMsg = text;
    return false;
}

bool run(const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    if (oCnn->execute(sql, params))
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

std::unique_ptr<db::Recordset> hold(const QString& select, const QVariantList& params)
{
    // The lock clause goes at the very end, so `select` must come without one of its own.
    sSQL = select + oCnn->dialect().forUpdate();
    auto rs = oCnn->query(sSQL, params);
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return nullptr;
    }
    oCnn->pause("row-held");
    return rs;
}

std::optional<QVariant> value(const QString& select, const QVariantList& params)
{
    sSQL = select;
    db::Recordset rs;
    if (!oCnn->fill(select, rs, params)) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    return rs.Eof() ? QVariant() : rs.value(0);
}

int count(const QString& select, const QVariantList& params)
{
    const std::optional<QVariant> v = value(select, params);
    if (!v)
        return -1;
    // A select without a row gives an invalid QVariant, which reads as 0 here; -1 stands for a
    // failed read.
    return v->toInt();
}

QVariant text(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

QVariantList texts(QVariantList params)
{
    for (QVariant& p : params)
        if (p.typeId() == QMetaType::QString && p.toString().isNull())
            p = QStringLiteral("");
    return params;
}

}  // namespace savesteps
