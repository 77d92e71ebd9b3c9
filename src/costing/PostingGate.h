#pragma once

#include <QDate>
#include <QString>

namespace costing {

// Whether one document may be posted now, without any window: the rule the posting dialog (frmPost) applies
// to a range, for the callers that post a single document on their own - the prints that post the document
// they print.
//
// How a document list uses it: a print that posts asks check(module, document date) before its posting
// transaction. When the answer is refused it keeps the print marks, leaves the document unposted and shows
// refusal() to the operator; otherwise it posts. frmPost's close and lock tests call closeRefusal() and
// lockRefusal() below, so the dialog and the gate cannot drift apart.
//
// Tests, in this order (the first that fails gives its text):
//   1. post right 5 on the module              -> the access refusal ("Maaf, anda tidak berhak untuk
//                                                  menposting data ini...!!!")
//   2. the date on or before dCloseDate         -> closeText()
//   3. the date on or before GetLockDate(), unless the operator holds right 3 on "INV_CLOSE" -> lockText()
class PostingGate {
public:
    class Verdict {
    public:
        static Verdict allow() { return Verdict(QString()); }
        static Verdict refuse(const QString& text) { return Verdict(text); }
        bool allowed() const { return m_text.isEmpty(); }
        // The text to show when refused; empty when allowed.
        const QString& refusal() const { return m_text; }

    private:
        explicit Verdict(QString text) : m_text(std::move(text)) {}
        QString m_text;
    };

    // The three tests for one document of the module (its rights id, "INV_AP" and the like) dated `date`.
    // A failure to read the rights or the lock date refuses in the system's words ("Pemeriksaan hak posting gagal:
    // data tidak dapat dibaca dari database, ..." with the log reference under which the database's text went to the
    // program's log); the error state is left clear.
    static Verdict check(const QString& module, const QDate& date);

    // The close and lock tests again, inside the caller's posting transaction after costing::lockLayers():
    // the close date and the lock date are read from the database there (dCloseDate and dLastCloseDate brought up
    // to date), so a close committed by another workstation since this one logged in counts, and a close that
    // starts now waits for the caller's commit. `date` is the first date of the run (the range's first date, or
    // the document's date). A failure to read throws costing::DatabaseError.
    static Verdict recheck(const QDate& date);

    // The date test against the close date: refused when `date` is on or before dCloseDate.
    static Verdict closeRefusal(const QDate& date);
    // The date test against a lock date already read with GetLockDate: refused when `date` is on or before it
    // and the operator lacks right 3 on "INV_CLOSE".
    static Verdict lockRefusal(const QDate& date, const QDate& lockDate);

    // "Tanggal yang dimasukkan telah mengalami tutup periode...!!!"
    static QString closeText();
    // The text AllowAccess shows for a missing post right.
    static QString noPostRightText();
    // "Tanggal harus lebih besar dari periode yang dilock dd-MM-yyyy...!!!"
    static QString lockText(const QDate& lockDate);
};

}  // namespace costing
