#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <memory>
#include <optional>

namespace db {
class Recordset;
}

// Small steps of a document save's first or final step (DocumentSave::setFirstStep / setFinalStep), inside
// its transaction. Each leaves a failure in the shared error state (sErrMsg) for the window's IsError; the
// caller answers false and the save rolls back whole.
namespace savesteps {

// A refusal found inside the save: the window shows `text`. Always false.
bool refuse(const QString& text);
// Runs one statement; false after a failure.
bool run(const QString& sql, const QVariantList& params);
// Reads `select` with its rows held to the commit (Dialect::forUpdate appended), so another workstation's
// save of the same rows waits for this one; nullptr after a failure. A save that holds several rows holds them
// in inKeyOrder. The moment after a row is held is the pause point "row-held".
std::unique_ptr<db::Recordset> hold(const QString& select, const QVariantList& params);
// The first column of the first row of `select`: an invalid QVariant when there is no row, std::nullopt after a
// failure (left in the error state). A read that fails never stands for "nothing there": the caller ends its
// save, posting, approval or delete.
std::optional<QVariant> value(const QString& select, const QVariantList& params);
// `items` in the one order every save holds rows in: by key (trimmed, in any case, as the database compares codes),
// items of one key in their given order. Two saves that hold the same rows in one order wait for each other;
// in opposite orders they deadlock.
template <class T, class KeyOf>
QList<T> inKeyOrder(QList<T> items, KeyOf keyOf)
{
    std::stable_sort(items.begin(), items.end(), [&keyOf](const T& a, const T& b) {
        return QString::compare(keyOf(a).trimmed(), keyOf(b).trimmed(), Qt::CaseInsensitive) < 0;
    });
    return items;
}
// A count(*) (or any whole-number scalar); -1 after a failure.
int count(const QString& select, const QVariantList& params);
// A text bound as itself, an empty one as '' (the text columns' default) rather than NULL.
QVariant text(const QString& text);
// `params` with every null text among them bound as ''.
QVariantList texts(QVariantList params);

}  // namespace savesteps
