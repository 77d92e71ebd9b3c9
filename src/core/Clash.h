#pragma once

#include <QList>
#include <QString>

namespace db {
struct NativeError;
}

// Work that clashed with another workstation's (db::Connection::isClash: a key another workstation took
// meanwhile, a lock wait that timed out, a deadlock, a busy database) is rolled back whole; the operator is told
// so in the system's own words naming the document, and the database's text goes to the log only. So is work
// that lost its connection to the database (db::Connection::isConnectionLost: the server restarted or ended the
// session): nothing of it was saved. Every path that reports a failed write of a document (posting runs, print
// marks, cancellations, deletions, approvals, the entry windows' saves) words a clash or a lost connection
// through here.
namespace clash {

// "<document> sedang diproses di komputer lain; tidak ada yang disimpan, silakan ulangi...!!!"
QString text(const QString& document);
// "Koneksi ke database terputus, tidak ada yang disimpan, silakan ulangi...!!!" (a connection that could not be
// opened again is told as the server away, failure::serverAwayText())
QString lostConnectionText();
// For a clash text(document), for a lost connection lostConnectionText(), `raw` written to the log in both; any
// other failure of the database worded by failure::worded with its log reference, named by the work under way
// (failure::Doing: "Posting SJ-1 gagal: ...") or, with none, by the document ("Proses <document> gagal: ...");
// a message of the program's own (`raw` holding no database text) as it is.
QString operatorText(const QString& document, const QString& raw, const QList<db::NativeError>& errors);
// The same with the clash given by the caller and a lost connection read from the last errors of the program's
// connection (oCnn): a lost session fails every later statement, so its errors still say so at the report.
QString operatorText(const QString& document, const QString& raw, bool isClash);
// The same with both read from the last errors of the program's connection (oCnn).
QString operatorText(const QString& document, const QString& raw);
// A journal's failure in work on `document`: a clash or a lost connection as operatorText; any other failure of
// the database "<work>: jurnal gagal: ..." with its log reference, the work being what is under way
// (failure::Doing: "Posting SJ-1", "Cetak AR-1"), else "Proses <document>"; a journal's refusal (a text of the
// program's own) as it is.
QString journalText(const QString& document, const QString& raw);

}  // namespace clash
