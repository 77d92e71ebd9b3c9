#include "costing/PostingRun.h"

#include "core/Globals.h"
#include "core/FailureReport.h"
#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QSet>

namespace costing {

PostingRun::PostingRun(QString select, QVariantList params, QString lockAlias, Say say, QString dateField)
    : m_select(std::move(select)),
      m_params(std::move(params)),
      m_lockAlias(std::move(lockAlias)),
      m_say(say),
      m_dateField(std::move(dateField))
{
}

PostingRun::~PostingRun() = default;

void PostingRun::readBefore()
{
    m_before.readBefore(m_select, m_params);
    m_wide.reset();
    if (m_why && !m_leftOutSelect.isEmpty())
        m_wide = readWide(m_leftOutSelect, m_leftOutParams);
}

std::optional<PostResult> PostingRun::hold(db::TransactionGuard& tx)
{
    if (tx.failed() || !tx.active())
        throw DatabaseError(oCnn->errorText());
    lockLayers();
    const QString lock = m_lockAlias.isEmpty() ? oCnn->dialect().forUpdate() : oCnn->dialect().forUpdate(m_lockAlias);
    m_rows = query(m_select + lock, m_params);
    // PostgreSQL judges a row's state before it waits for the row's lock: a row another workstation only held
    // meanwhile (a validation settling an invoice holds the invoice and writes its own lines) comes back as the
    // select first saw it, whatever that workstation committed. Read again with every row held: what was
    // committed meanwhile is seen now, and no row changes any more.
    if (oCnn->backend() == db::Backend::PostgreSQL)
        m_rows = query(m_select + lock, m_params);
    m_numbers.clear();
    m_earliest = QDate();
    for (m_rows->MoveFirst(); !m_rows->Eof(); m_rows->MoveNext()) {
        m_numbers << m_rows->value(0).toString();
        const QDate d = db::dateOf(m_rows->value(m_dateField));
        if (d.isValid() && (!m_earliest.isValid() || d < m_earliest))
            m_earliest = d;
    }
    m_rows->MoveFirst();
    if (m_earliest.isValid()) {
        const PostingGate::Verdict gate = PostingGate::recheck(m_earliest);
        if (!gate.allowed()) {
            tx.rollback();
            if (m_say == Say::Alert)
                oSystem->SayAlert(gate.refusal());
            return PostResult::refused(gate.refusal());
        }
    }
    // A print's posting books the document as it went to paper, or nothing.
    if (const std::optional<QString> changed = AsPrinted::refusalFor(m_numbers)) {
        tx.rollback();
        if (m_say == Say::Alert)
            oSystem->SayAlert(*changed);
        return PostResult::refused(*changed);
    }
    oCnn->pause("documents-held");
    return std::nullopt;
}

namespace {
thread_local AsPrinted* liveAsPrinted = nullptr;
}

AsPrinted::AsPrinted(QString number, Check check) : m_number(std::move(number)), m_check(std::move(check)), m_outer(liveAsPrinted)
{
    liveAsPrinted = this;
}

AsPrinted::~AsPrinted() { liveAsPrinted = m_outer; }

std::optional<QString> AsPrinted::refusalFor(const QStringList& held)
{
    const AsPrinted* live = liveAsPrinted;
    if (!live)
        return std::nullopt;
    const QString number = live->m_number.trimmed();
    for (const QString& n : held)
        if (n.trimmed().compare(number, Qt::CaseInsensitive) == 0)
            return live->m_check();
    return std::nullopt;
}

int PostingRun::passedOver() const { return m_before.count(m_numbers); }

PostResult PostingRun::finish(const QStringList& done) const
{
    const int passed = passedOver();
    int unexplained = passed;
    QStringList held;
    if (m_why) {
        const std::optional<QStringList> found =
            heldAndTold(m_why, m_leftOutSelect, m_leftOutParams, m_numbers, m_before.missing(m_numbers), &unexplained,
                        m_wide ? &*m_wide : nullptr);
        if (!found && done.isEmpty()) {
            // Nothing was done and why cannot be told: not taken for "nothing to do".
            const QString text = failure::worded(QStringLiteral("Membaca dokumen yang memakai dokumen ini"), oCnn->errorText(), true);
            oSystem->SayAlert(text);
            return PostResult::failed(text);
        }
        if (found) {
            held = *found;
        } else {
            // Done and committed: the run stands, only the names of the documents it left out are missing.
            const QString ref = failure::log(oCnn->errorText(), sSQL);
            oSystem->SayAlert(savedButHoldersUnreadText() + failure::referenceText(ref));
        }
    }
    PassedOver::tell(unexplained);
    return (done.isEmpty() ? PostResult::nothingToDo() : PostResult::completed(done)).withPassedOver(passed).withHeld(held);
}

QString PostingRun::savedButHoldersUnreadText()
{
    // Named by the work under way ("Posting SJ-1 s/d SJ-9"), else "Proses".
    const QString work = failure::Doing::current().trimmed();
    return (work.isEmpty() ? QStringLiteral("Proses") : work)
           + QStringLiteral(" telah disimpan, tetapi nama dokumen yang dilewati tidak dapat dibaca dari database...!!!");
}

std::optional<QStringList> heldAndTold(const PostingRun::HeldReasons& why, const QString& wideSelect, const QVariantList& wideParams,
                                       const QStringList& taken, const QStringList& told, int* unexplained,
                                       const QStringList* wideRows)
{
    *unexplained = int(told.size());
    // The range's documents the run did not take and did not pass over: left out.
    QStringList leftOut;
    if (wideRows || !wideSelect.isEmpty()) {
        QStringList wide;
        if (wideRows) {
            wide = *wideRows;
        } else {
            sSQL = wideSelect;
            db::Recordset rows;
            if (!oCnn->fill(oCnn->dialect().adaptStatement(wideSelect), rows, wideParams)) {
                nErrNo = 0;
                sErrMsg.clear();
                return std::nullopt;
            }
            for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
                wide << rows.value(0).toString();
        }
        QSet<QString> skip;
        for (const QString& n : taken + told)
            skip.insert(n.trimmed().toUpper());
        for (const QString& n : wide)
            if (!skip.contains(n.trimmed().toUpper()))
                leftOut << n;
    }
    if (leftOut.isEmpty() && told.isEmpty())
        return QStringList();
    // One read for all of them.
    const std::optional<QHash<QString, QString>> reasons = why(told + leftOut);
    if (!reasons) {
        nErrNo = 0;
        sErrMsg.clear();
        return std::nullopt;
    }
    for (const QString& no : told) {
        const QString text = reasons->value(no);
        if (text.isEmpty())
            continue;
        oSystem->SayAlert(text);
        --*unexplained;
    }
    QStringList held;
    for (const QString& no : leftOut)
        if (const QString text = reasons->value(no); !text.isEmpty())
            held << text;
    return held;
}

namespace {
// True when `head` ends with a folded key (db::Dialect::foldedKey of a column) and the word "in": its list is
// of values folded the same way.
bool afterFoldedKey(const QString& head)
{
    QString text = head.trimmed();
    if (!text.endsWith(QLatin1String(" in"), Qt::CaseInsensitive))
        return false;
    text.chop(3);
    return text.trimmed().endsWith(QLatin1String(" AS TEXT))"), Qt::CaseInsensitive);
}
}  // namespace

QString NumberList::marks(const QStringList& part, QVariantList& params, bool folded)
{
    QString text = QStringLiteral(" (");
    const QString mark = folded ? oCnn->dialect().foldedKey(QStringLiteral("?")) : QStringLiteral("?");
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (i)
            text += QStringLiteral(", ");
        text += mark;
        params << part[i];
    }
    return text + QLatin1Char(')');
}

void NumberList::exec(const QString& head, const QVariantList& leading, const QStringList& numbers, const QString& tail)
{
    const bool folded = afterFoldedKey(head);
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        QVariantList params = leading;
        const QString list = marks(numbers.mid(from, kPerStatement), params, folded);
        costing::exec(head + list + tail, params);
    }
}

void NumberList::query(const QString& head, const QVariantList& leading, const QStringList& numbers, const QString& tail,
                       const std::function<void(db::Recordset&, const QStringList&)>& each)
{
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList part = numbers.mid(from, kPerStatement);
        QVariantList params = leading;
        const QString list = marks(part, params, afterFoldedKey(head));
        auto rs = costing::query(head + list + tail, params);
        rs->MoveFirst();
        each(*rs, part);
    }
}

void NumberList::appendList(QString& sql, const QStringList& numbers, QVariantList& params)
{
    qsizetype end = sql.size();
    while (end > 0 && sql[end - 1].isSpace())
        --end;
    // Only a list after the word "in" becomes the array.
    const bool afterIn =
        end >= 3 && sql.mid(end - 2, 2).compare(QLatin1String("in"), Qt::CaseInsensitive) == 0 && sql[end - 3].isSpace();
    Q_ASSERT(afterIn);
    const bool folded = afterIn && afterFoldedKey(sql);
    if (oCnn->backend() != db::Backend::PostgreSQL || !afterIn) {
        sql += marks(numbers, params, folded);
        return;
    }
    db::ArrayParameter array(*oCnn);
    for (const QString& n : numbers)
        array.append(n);
    if (folded) {
        // After a folded key the list's values are folded alike, as the rows of a semi-join: the planner sees
        // how many there are and finds them through the key's index or hashes them. Compared by "= any" with the
        // list's text folded as a whole and cast to an array, the array is no constant to the planner (the cast
        // is only stable): in a table small enough to be read whole, every row was compared with every value in
        // turn (the layers of 2,000 sales' receipts took 19 s).
        sql += QStringLiteral(" (select lower(u.n) from unnest(cast(? as text[])) as u(n))");
    } else {
        sql.truncate(end - 2);
        sql += QStringLiteral("= any(cast(? as citext[]))");
    }
    params << array.text();
}

qsizetype NumberList::wholePart(qsizetype count)
{
    return oCnn->backend() == db::Backend::PostgreSQL ? qMax<qsizetype>(count, 1) : kPerStatement;
}

void NumberList::queryWhole(const QString& head, const QVariantList& leading, const QStringList& numbers, const QString& tail,
                            const std::function<void(db::Recordset&, const QStringList&)>& each)
{
    const qsizetype size = wholePart(numbers.size());
    for (qsizetype from = 0; from < numbers.size(); from += size) {
        const QStringList part = numbers.mid(from, size);
        QVariantList params = leading;
        QString sql = head;
        appendList(sql, part, params);
        auto rs = costing::query(sql + tail, params);
        rs->MoveFirst();
        each(*rs, part);
    }
}

QStringList readWide(const QString& select, const QVariantList& params)
{
    sSQL = select;
    db::Recordset rows;
    if (!oCnn->fill(oCnn->dialect().adaptStatement(select), rows, params))
        throw DatabaseError(oCnn->errorText());
    QStringList numbers;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        numbers << rows.value(0).toString();
    return numbers;
}

}  // namespace costing
