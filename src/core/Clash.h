#pragma once

#include <QString>

// Work that clashed with another workstation's (db::Connection::isClash: a key another workstation took
// meanwhile, a lock wait that timed out, a deadlock, a busy database) is rolled back whole; the operator is told
// so in the system's own words naming the document, and the database's text goes to the log only. Every path
// that reports a failed write of a document (posting runs, print marks, cancellations, deletions, approvals)
// words a clash through here.
namespace clash {

// "<document> sedang diproses di komputer lain; tidak ada yang disimpan, silakan ulangi...!!!"
QString text(const QString& document);
// For a clash text(document), `raw` written to the log; otherwise `raw` itself.
QString operatorText(const QString& document, const QString& raw, bool isClash);
// The same with the clash read from the last errors of the program's connection (oCnn).
QString operatorText(const QString& document, const QString& raw);

}  // namespace clash
