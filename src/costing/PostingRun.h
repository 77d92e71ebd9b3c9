#pragma once

#include "costing/PostResult.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Recordset;
class TransactionGuard;
}

namespace costing {

// The documents of one posting (or unposting) run, as every run takes them. Before its transaction the run
// reads the numbers its range asks for (readBefore); inside the transaction hold() takes the costing lock,
// selects the documents again with their rows held (Dialect::forUpdate) and their state re-checked by the same
// select, and re-checks the posting gate on the earliest date among them. The run then works on rows() only,
// and ends with finish(), which counts and tells the documents another workstation took first.
//
// The select names the document number in its first column and the date in "TglFaktur" (or the field given);
// it carries no FOR UPDATE of its own.
class PostingRun {
public:
    // How a refusal of the gate reaches the operator: shown here, or left to the caller (whose Post shows
    // every refusal it answers).
    enum class Say { Alert, Caller };

    PostingRun(QString select, QVariantList params, QString lockAlias = QString(), Say say = Say::Alert,
               QString dateField = QStringLiteral("TglFaktur"));
    ~PostingRun();

    // The numbers the range asks for now; throws DatabaseError.
    void readBefore();
    // Inside the caller's transaction (a transaction that did not begin throws DatabaseError): the costing
    // lock, the documents held, the gate on their earliest date. A refusal rolls the transaction back, is shown
    // (Say::Alert) and comes back as PostResult::refused; nothing otherwise. Throws DatabaseError.
    std::optional<PostResult> hold(db::TransactionGuard& tx);

    // The rows held (after hold), at their first row.
    db::Recordset& rows() const { return *m_rows; }
    // Their numbers in the select's order.
    const QStringList& numbers() const { return m_numbers; }
    QDate earliest() const { return m_earliest; }
    // How many numbers of readBefore the held rows no longer hold.
    int passedOver() const;

    // The answer of a run that worked on `done`: the passed-over documents told, then completed(done), or
    // nothingToDo() when done is empty, each with the passed-over count.
    // When documents were left out and what holds them cannot be read: with nothing done the failed read is told
    // as the run's failure; with documents done (committed) the run stands and the operator is told
    // savedButHoldersUnreadText() with the log reference of the failure.
    PostResult finish(const QStringList& done) const;
    // "<work> telah disimpan, tetapi nama dokumen yang dilewati tidak dapat dibaca dari database...!!!", the work
    // being the one under way (failure::Doing: "Posting SJ-1 s/d SJ-9"), else "Proses"
    static QString savedButHoldersUnreadText();
    // Why documents of the range stay as they are, when the run can tell (a validation settles them, a later
    // document names them): `why(numbers)` answers, read once for all of them, the operator's text for each of
    // `numbers` held so (keyed as given), none for one simply processed elsewhere; std::nullopt when the read
    // failed. A document passed over is told by its reason, the others by the count.
    using HeldReasons = std::function<std::optional<QHash<QString, QString>>(const QStringList& numbers)>;
    void setHeldReasons(HeldReasons why) { m_why = std::move(why); }
    // The range's documents in the state the run works on, before the run's own select leaves the held ones out
    // (their number in the first column): those the run did not take are looked up with the held reasons and
    // answered, untold, as PostResult::held() (its list window names their holders).
    void setLeftOut(QString select, QVariantList params)
    {
        m_leftOutSelect = std::move(select);
        m_leftOutParams = std::move(params);
    }

private:
    QString m_select;
    QVariantList m_params;
    QString m_lockAlias;
    Say m_say;
    QString m_dateField;
    PassedOver m_before;
    std::unique_ptr<db::Recordset> m_rows;
    QStringList m_numbers;
    QDate m_earliest;
    HeldReasons m_why;
    QString m_leftOutSelect;
    QVariantList m_leftOutParams;
    std::optional<QStringList> m_wide;
};

// The posting of one printed document held to what went to paper. While an AsPrinted lives (a print posting
// the document it printed), every run's hold() that holds the document `number` asks `check`, with the
// documents held under the costing lock, whether the document is still as printed: a text it answers refuses
// the run as a refusal of the gate does (rolled back, shown or left to the caller, PostResult::refused); a
// failed read throws DatabaseError. One lives at a time, on the thread that prints.
class AsPrinted {
public:
    using Check = std::function<std::optional<QString>()>;
    AsPrinted(QString number, Check check);
    ~AsPrinted();
    AsPrinted(const AsPrinted&) = delete;
    AsPrinted& operator=(const AsPrinted&) = delete;

    // The refusal of the live AsPrinted for the documents `held`; none when none lives or it names none of
    // them.
    static std::optional<QString> refusalFor(const QStringList& held);

private:
    QString m_number;
    Check m_check;
    AsPrinted* m_outer;
};

// The documents of `wide` (the range in the run's state, held ones included) that `taken` (the run's documents)
// and `told` (those passed over, told already) do not hold, looked up with `why`: the texts of those held, in
// the order of `wide`. `told` are looked up in the same read and told here (SayAlert) by their reason, and how
// many of them had none comes back in `unexplained`. std::nullopt when a read failed (the shared error state
// cleared; the connection's error text tells it).
// `wideRows`: the rows of `wideSelect` read before the run's transaction (readWide), so that no read of the run
// falls after its commit where nothing done could be undone; null: read here.
std::optional<QStringList> heldAndTold(const PostingRun::HeldReasons& why, const QString& wideSelect, const QVariantList& wideParams,
                                       const QStringList& taken, const QStringList& told, int* unexplained,
                                       const QStringList* wideRows = nullptr);
// The numbers (first column) of `select`, read before a run's transaction; a failure throws DatabaseError.
QStringList readWide(const QString& select, const QVariantList& params);

// A statement over a list of document numbers, every number bound, in parts of at most kPerStatement numbers
// (one statement each): `head` ends where the list goes ("... and NoFaktur in"), `leading` holds the values
// bound before the list, and the list follows as " (?, ?, ...)" and then `tail`. Both throw DatabaseError.
class NumberList {
public:
    static constexpr int kPerStatement = 200;

    static void exec(const QString& head, const QVariantList& leading, const QStringList& numbers,
                     const QString& tail = QString());
    // Runs the query of every part and hands its rows (at the first row) and the part to `each`.
    static void query(const QString& head, const QVariantList& leading, const QStringList& numbers, const QString& tail,
                      const std::function<void(db::Recordset& rows, const QStringList& part)>& each);
    // " (?, ?, ...)" for the part, its numbers appended to params; each mark a folded key when `folded`.
    // A head that ends with a folded key (db::Dialect::foldedKey of a column) and "in" gets its list folded
    // the same way, in every form below.
    static QString marks(const QStringList& part, QVariantList& params, bool folded = false);

    // As query(), but on PostgreSQL every number in one statement: the list goes as one array parameter,
    // " = any(cast(? as citext[]))" in place of " in (?, ?, ...)" (`head` ends with the word "in" before a code
    // column, compared without regard to case as the IN list compares it). A statement inside a run's
    // transaction costs several round trips to the server, so a read of the whole run's numbers that would take
    // one statement per part is one. SQLite works in parts as query() does.
    static void queryWhole(const QString& head, const QVariantList& leading, const QStringList& numbers, const QString& tail,
                           const std::function<void(db::Recordset& rows, const QStringList& part)>& each);
    // Appends the list of `numbers` to `sql`, which ends with the word "in" (and maybe spaces): on PostgreSQL the
    // numbers are one array parameter, the "in" becoming " = any(cast(? as citext[]))", or after a folded key
    // followed by the array's values folded (" (select lower(u.n) from unnest(...))"); elsewhere " (?, ?, ...)"
    // follows it. The values are appended to params.
    static void appendList(QString& sql, const QStringList& numbers, QVariantList& params);
    // How many numbers one statement of queryWhole/appendList takes on the connection's backend.
    static qsizetype wholePart(qsizetype count);
};

}  // namespace costing
