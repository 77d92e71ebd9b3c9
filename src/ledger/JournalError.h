#pragma once

#include <QString>

#include <stdexcept>

namespace ledger {

// A journal statement failed, or a journal was refused (an unknown invoice kind, a rename onto a journal that
// exists). what() holds the database's text or the refusal; the caller's transaction has been given up
// (db::Connection::failTrans), so nothing of it can be committed.
class JournalError : public std::runtime_error {
public:
    explicit JournalError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

}  // namespace ledger
