#pragma once

#include <QString>

// The one step between a database failure and the operator. The operator reads the system's words for what was
// being done and what became of it (nothing written, or the data not read), with a short reference; the
// database's text and statement go with that reference, the operator, the company, the location and the time
// into the program's log. Every message box of the service object (clsSystem::SayError, SayAlert, SayWarning,
// AskDialog) passes its text through screen(), so a failure reaches the operator worded whichever path carried
// its text there (the shared error state, a connection's error text, an exception's text).
namespace failure {

// The log: "inventory.log" in the user's state folder ($XDG_STATE_HOME/inventory, else
// ~/.local/state/inventory; the application's local data folder where there is no such folder). It is kept
// below kLogLimit bytes: a full log is renamed to "inventory.log.1" (the older ones moved up to kLogKeep).
QString logFile();
void setLogFile(const QString& path);  // for tests and for a settings value; empty: the default again
constexpr qint64 kLogLimit = 1024 * 1024;
constexpr int kLogKeep = 3;

// Writes one entry (time, reference, operator, company, location, the text and the statement) and answers the
// reference it was written under: six characters, "E" and five hexadecimal digits. An entry larger than kLogLimit
// is cut to it, its end marked "[entri dipotong: <bytes> byte]".
QString log(const QString& text, const QString& statement = QString());

// True when `message` holds the text of a database failure: "Sp: " with a statement after it, or the text of a
// failure a connection of this process met lately (db::Connection::recentFailures).
bool holdsDatabaseText(const QString& message);
// The statement (one a line) of the database failure whose text `message` holds, as the log names it: the newest
// failing statement of that text and the one after "Sp: ". Empty when it holds none.
QString statementOf(const QString& message);

// `message` as the operator may read it: unchanged when it holds no database text; otherwise the words the
// program put before that text (or, without any, what was being done: the innermost Doing, else reading or
// saving as the failing statement tells), that the database failed and what became of the work, and the
// reference under which the whole message was logged. A lost connection reads as the lost-connection words;
// a database that could not be reached again says to try again once the server is back.
QString screen(const QString& message);

// The worded failure of an action (`doing`: "Posting Faktur FK-1", "Membaca daftar"), logged with `raw`.
// `read`: a read that changed nothing; otherwise a write that left nothing written.
QString worded(const QString& doing, const QString& raw, bool read = false);

// A lost connection as the operator reads it: the lost-connection words (clash::lostConnectionText()) with the
// reference under which `logged` (the database's text) and `statement` were written to the log.
QString lostConnectionTold(const QString& logged, const QString& statement = QString());

// Names what is being done while it lives, for a failure whose message has no words of the program's own.
// A Doing that names the loss too (Loss::Named: a long run, the month-end close) has a lost connection or the
// server away told after the work as well ("Tutup Periode gagal: koneksi ke database terputus, ..."), while it
// and the Doings inside it live; otherwise those are told in their own words alone.
class Doing {
public:
    enum class Loss { Own, Named };
    explicit Doing(const QString& what, Loss loss = Loss::Own);
    ~Doing();
    Doing(const Doing&) = delete;
    Doing& operator=(const Doing&) = delete;
    static QString current();
    // A step of the work under way as a failure names it: "Posting SJ-1: pemeriksaan hak akses" for
    // "Pemeriksaan hak akses"; `what` alone when no work is under way.
    static QString step(const QString& what);
    // The work under way ("Posting SJ-1"), else "Proses <document>" ("Proses" alone without a document).
    static QString workOr(const QString& document);
    static bool namesLoss();

private:
    QString m_previous;
    bool m_previousLoss = false;
};

// The system's texts (the reference appended by the callers above).
QString readFailedText(const QString& doing);     // "<doing> gagal: data tidak dapat dibaca dari database"
QString writeFailedText(const QString& doing);    // "<doing> gagal: ... tidak ada yang disimpan"
// Work that failed without a failure of the database behind it (a step that gave up for a reason of the program's
// own): "<doing> gagal: tidak ada yang disimpan...!!!"
QString notDoneText(const QString& doing);
QString serverAwayText();                         // the server did not answer a new connection either
QString serverAwayReadText();                     // the same for a read: nothing was being saved
// A read whose session was lost while the server stays up (the next action connects again): nothing was being
// saved. (A write so lost: clash::lostConnectionText().)
QString lostConnectionReadText();
QString referenceText(const QString& reference);  // " (rujukan log: E1A2B3)"
// A window whose data could not be read at its opening: "<title>: data tidak dapat dibaca dari database, jendela
// tidak dibuka...!!!"
QString windowNotOpenedText(const QString& title);
// The same as the operator reads it, for the failure whose database text `raw` holds: with the reference under
// which `raw` and its statement (`statement` where the connections met none of that text) were logged; a lost
// connection and a server that does not answer told in their own words (tried anew, as every failure is).
QString windowNotOpened(const QString& title, const QString& raw, const QString& statement = QString());

}  // namespace failure
