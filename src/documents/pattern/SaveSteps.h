#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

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
// save of the same rows waits for this one; nullptr after a failure.
std::unique_ptr<db::Recordset> hold(const QString& select, const QVariantList& params);
// The first column of the first row of `select`: an invalid QVariant when there is no row, std::nullopt after a
// failure (left in the error state). A read that fails never stands for "nothing there": the caller ends its
// save, posting, approval or delete.
std::optional<QVariant> value(const QString& select, const QVariantList& params);
// A count(*) (or any whole-number scalar); -1 after a failure.
int count(const QString& select, const QVariantList& params);
// A text bound as itself, an empty one as '' (the text columns' default) rather than NULL.
QVariant text(const QString& text);
// `params` with every null text among them bound as ''.
QVariantList texts(QVariantList params);

}  // namespace savesteps
