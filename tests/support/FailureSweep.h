#pragma once

// Runs one operation as its window runs it again and again, with a database failure at each of its statements in
// turn, and with the session cut under it, and checks what the operator and the program's log are left with:
//   - every message shown is in the system's words (the scripted prompter fails a test shown the database's text),
//     and at least one tells the failure;
//   - each told failure carries a reference to the program's log ("(rujukan log: E1A2B3)"), and the log's entry
//     under that reference holds the database's text of a failure the run met;
//   - nothing is half-written: every table (but the lock rows) holds what it held before the run;
//   - a session cut (the server stays up) is told as a lost connection, never as the server away;
//   - the run without a failure (one statement further than the operation has) writes something, so a sweep
//     that never reached the operation cannot pass.
// After the run that wrote, the tables it changed get their rows back, and the cuts run on the same data.
// "Every table" is read whole once per operation; after each run only the tables written since then are read
// again (WrittenTables.h notes them by triggers, which a rolled-back transaction takes back with its rows).
// A cut ends the session just before the chosen statement: on PostgreSQL a second session terminates it
// (pg_terminate_backend), on SQLite the connection is closed under the work. The next statement outside the
// work connects again by itself, as the program does.
#include "BackendDatabase.h"
#include "DatabaseTables.h"
#include "ScriptedPrompter.h"
#include "TableContents.h"
#include "WordedFailure.h"
#include "WrittenTables.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "platform/db/Connection.h"
#include "platform/db/StatementHook.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace testsupport {

struct SweptOperation {
    QString name;
    // Before each run, outside the count: opens the window, queues the answers the operation asks for.
    std::function<void()> prepare;
    // The operation as the window runs it.
    std::function<void()> run;
    // After each run (optional): closes what prepare opened.
    std::function<void()> finish;
    // What each told failure begins with, one of these (the work or the step that failed); a lost connection
    // and a server away are told in their own words. Empty: not checked.
    QStringList work;
    // The same, known only once `prepare` ran (the words of a button of the window it opened); set, it is used
    // instead of `work`.
    std::function<QStringList()> workNow;
    // A lost connection and a server away name the work too (`work` above): the operator of a long run that
    // stopped learns which run it was.
    bool lossNamed = false;
    // Further checks of what a run that met its failure told, in the order told (optional), made before `finish`.
    std::function<void(const QList<ScriptedPrompter::Message>&)> toldCheck = {};
};

class FailureSweep {
public:
    // `tables`: the tables compared before and after each run; empty: every table of the database.
    FailureSweep(BackendDatabase& database, ScriptedPrompter& prompter, QStringList tables = {})
        : m_db(database), m_prompter(prompter), m_tables(std::move(tables)), m_rows(database.cnn(), [this] { return tableList(); })
    {
        db::setStatementHook([this](db::Connection& c) {
            if (&c != &m_db.cnn() || m_cutAt < 0)
                return;
            if (++m_count == m_cutAt)
                cut();
        });
    }
    ~FailureSweep() { db::setStatementHook({}); }
    FailureSweep(const FailureSweep&) = delete;
    FailureSweep& operator=(const FailureSweep&) = delete;

    // Statements after which the sweep gives up counting: an operation that never ends.
    static constexpr int kMostStatements = 400;

    // Fails each statement in turn, then cuts the session before the first, the middle and the last statement.
    // Answers how many statements the operation ran.
    int sweep(const SweptOperation& op)
    {
        SCOPED_TRACE(op.name.toStdString());
        const QStringList before = baseline();
        const Snapshot rows = snapshot();
        struct Written {
            int statement;
            QStringList rows;
            std::string failed;
        };
        QList<Written> whole;
        int statements = 0;
        for (int n = 1;; ++n) {
            if (n > kMostStatements) {
                ADD_FAILURE() << "still failing after " << kMostStatements << " statements";
                return statements;
            }
            SCOPED_TRACE("failure at statement " + std::to_string(n));
            const bool failed = once(op, n, false);
            if (!failed) {
                EXPECT_NE(contents(), before) << "the operation wrote nothing when nothing failed; it said:\n" << m_lastShown.toStdString()
                                              << "the database failures it met:\n" << m_lastMet.toStdString();
                break;
            }
            ++statements;
            // Nothing written, or (a failure after the work was committed: the list read again) all of it.
            const QStringList after = contents();
            if (after != before) {
                EXPECT_FALSE(saysNothingSaved(m_lastShown)) << "something was saved, and the operator is told nothing was:\n"
                                                            << m_lastShown.toStdString();
                whole.append({n, after, lastFailed()});
                restore(rows);
            }
            if (testing::Test::HasFatalFailure())
                return statements;
        }
        const QStringList done = contents();
        for (const Written& w : whole)
            EXPECT_TRUE(sameButTimes(w.rows, done)) << "half-written at statement " << w.statement << " (the failing statement: " << w.failed
                                        << "):\n" << difference(w.rows, done);
        if (statements == 0) {
            ADD_FAILURE() << "the operation ran no statement";
            return 0;
        }
        restore(rows);
        const QStringList put = contents();
        if (put != before) {
            ADD_FAILURE() << "the rows were not put back:\n" << difference(put, before);
            return statements;
        }
        QList<int> cuts{1, (statements + 1) / 2, statements};
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (const int n : cuts) {
            SCOPED_TRACE("session cut before statement " + std::to_string(n));
            const bool failed = once(op, n, true);
            if (!failed) {
                ADD_FAILURE() << "the statement of the cut never came";
                continue;
            }
            const QStringList after = contents();
            if (after != before) {
                EXPECT_FALSE(saysNothingSaved(m_lastShown)) << "something was saved, and the operator is told nothing was:\n"
                                                            << m_lastShown.toStdString();
                EXPECT_TRUE(sameButTimes(after, done)) << "half-written:\n" << difference(after, done);
                restore(rows);
            }
        }
        return statements;
    }

    // The references shown in `text` ("(rujukan log: E1A2B3)").
    static QStringList references(const QString& text) { return logReferences(text); }

    // The lines of the log's entry written under `reference` (empty: none).
    static QString logEntry(const QString& reference) { return testsupport::logEntry(reference); }

private:
    // The same rows but for the times of day written in them (a stamp of the last change, of a log row) and the
    // serial numbers a run draws: what a run that failed after its commit (the list read again) left, against the
    // run that did not fail.
    static bool sameButTimes(QStringList a, QStringList b)
    {
        static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
        static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?"));
        for (QStringList* l : {&a, &b}) {
            for (QString& r : *l) {
                r.replace(time, QStringLiteral("<time>"));
                // serial numbers (of log rows, of journal lines) come from the run: whole numbers compare as such
                QStringList cells = r.split(QLatin1Char('|'));
                for (QString& c : cells)
                    if (whole.match(c).hasMatch())
                        c = QStringLiteral("<n>");
                r = cells.join(QLatin1Char('|'));
            }
            std::sort(l->begin(), l->end());
        }
        return a == b;
    }

    static std::string lastFailed()
    {
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        return recent.isEmpty() ? std::string() : recent.last().statement.toStdString();
    }

    // The rows only one of the two holds, each marked with the side: what a failed comparison shows.
    static std::string difference(const QStringList& now, const QStringList& before)
    {
        QStringList out;
        for (const QString& r : before)
            if (!now.contains(r))
                out << QStringLiteral("- ") + r;
        for (const QString& r : now)
            if (!before.contains(r))
                out << QStringLiteral("+ ") + r;
        return out.join(QLatin1Char('\n')).toStdString();
    }

    QStringList tableList()
    {
        if (!m_tables.isEmpty())
            return m_tables;
        QStringList tables;
        for (const QString& t : tableNames(m_db.cnn()))
            if (t.compare(QLatin1String("Sys_Lock"), Qt::CaseInsensitive) != 0
                && t.compare(QLatin1String(WrittenTables::kWrittenTable), Qt::CaseInsensitive) != 0)
                tables << t;
        return tables;
    }
    QStringList baseline() { return m_rows.baseline(); }
    QStringList contents() { return m_rows.rows(); }

    // Every row of every compared table, as values: what restore() writes back.
    struct Snapshot {
        QStringList tables;
        QList<QStringList> columns;
        QList<QList<QVariantList>> rows;
    };
    Snapshot snapshot()
    {
        Snapshot s;
        db::Connection& c = m_db.cnn();
        for (const QString& t : tableList()) {
            auto rs = c.query(QStringLiteral("select * from ") + t);
            if (!rs || !rs->isOpen())
                continue;
            QStringList cols;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cols << rs->fieldName(i);
            QList<QVariantList> rows;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QVariantList row;
                for (int i = 0; i < rs->fieldCount(); ++i) {
                    QVariant v = rs->value(i);
                    if (v.typeId() == QMetaType::Bool)
                        v = v.toBool() ? 1 : 0;
                    else if (!v.isNull() && v.typeId() == QMetaType::QString && v.toString().isEmpty())
                        v = QStringLiteral("");  // an empty text, not NULL
                    row << v;
                }
                rows << row;
            }
            s.tables << t;
            s.columns << cols;
            s.rows << rows;
        }
        return s;
    }
    // After the run that wrote: the tables it changed hold the rows of the snapshot again, so that the cuts find
    // the operation's data as the failures did.
    void restore(const Snapshot& s)
    {
        db::Connection& c = m_db.cnn();
        // The snapshot is of the baseline: a table not written since holds its rows.
        bool known = false;
        const QSet<QString> written = m_rows.writtenSince(known);
        ASSERT_TRUE(c.beginTrans()) << c.errorText().toStdString();
        for (int i = 0; i < s.tables.size(); ++i) {
            const QString& t = s.tables[i];
            if (known && m_rows.unchanged(t, written))
                continue;
            QStringList now = tableContents(c, {t});
            QStringList was;
            for (const QVariantList& row : s.rows[i]) {
                QStringList cells{t};
                for (const QVariant& v : row)
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                was << cells.join(QLatin1Char('|'));
            }
            std::sort(was.begin(), was.end());
            if (now == was)
                continue;
            ASSERT_TRUE(c.execute(QStringLiteral("delete from ") + t)) << c.errorText().toStdString();
            QStringList quoted, marks;
            for (const QString& col : s.columns[i]) {
                quoted << QLatin1Char('"') + col + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(t, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            for (const QVariantList& row : s.rows[i])
                ASSERT_TRUE(c.execute(sql, row)) << t.toStdString() << ": " << c.errorText().toStdString();
        }
        ASSERT_TRUE(c.commitTrans()) << c.errorText().toStdString();
    }

    // Runs the operation once with its n-th statement failed (or the session cut before it); true when that
    // statement came (the operation failed there). Checks the messages shown and the log.
    bool once(const SweptOperation& op, int n, bool cutting)
    {
        if (op.prepare)
            op.prepare();
        m_prompter.take();
        const quint64 failuresBefore = db::Connection::failureCount();
        if (cutting)
            armCut();
        else
            m_db.cnn().failStatement(n);
        m_count = 0;
        m_cutAt = cutting ? n : 0;
        op.run();
        const bool came = m_count >= n;
        m_cutAt = -1;
        m_db.cnn().failStatement(0);
        {
            // What the run met, kept for the message of a run that wrote nothing.
            const quint64 met = db::Connection::failureCount() - failuresBefore;
            const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
            m_lastMet.clear();
            for (qsizetype i = std::max<qsizetype>(0, recent.size() - qsizetype(met)); i < recent.size(); ++i) {
                m_lastMet += recent[i].statement + QLatin1Char('\n');
                for (const db::NativeError& e : recent[i].errors)
                    m_lastMet += QStringLiteral("  ") + e.description + QLatin1Char('\n');
            }
        }
        const QList<ScriptedPrompter::Message> shown = m_prompter.take();
        m_lastShown.clear();
        for (const auto& m : shown)
            m_lastShown += m.kind + QStringLiteral(": ") + m.text + QLatin1Char('\n');
        if (came && op.toldCheck)
            op.toldCheck(shown);
        if (op.finish)
            op.finish();
        m_prompter.take();
        if (!came)
            return false;
        // The failures this run met, newest last.
        const quint64 met = db::Connection::failureCount() - failuresBefore;
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        QStringList texts;
        for (qsizetype i = std::max<qsizetype>(0, recent.size() - qsizetype(met)); i < recent.size(); ++i)
            for (const db::NativeError& e : recent[i].errors)
                if (e.description.trimmed().size() >= 4)
                    texts << e.description.trimmed();
        EXPECT_FALSE(texts.isEmpty()) << "the failure was not met by the connection";
        QStringList all;
        for (const auto& m : shown)
            all << m.kind + QStringLiteral(": ") + m.text;
        const std::string told = all.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(shown.isEmpty()) << "the failure was not told";
        // The server stays up under a cut: the session was lost, and the next action goes through.
        if (cutting) {
            for (const auto& m : shown)
                EXPECT_FALSE(m.text.startsWith(failure::serverAwayText()) || m.text.startsWith(failure::serverAwayReadText()))
                    << "a session cut told as the server away: " << m.text.toStdString();
        }
        QStringList refs;
        for (const auto& m : shown)
            refs << references(m.text);
        // Every told failure names its work: the system's words never stand alone. (A lost connection and a
        // server away have words of their own, unless the operation asks them named too.)
        for (const auto& m : shown)
            if (!references(m.text).isEmpty()) {
                EXPECT_FALSE(isBare(m.text, op.lossNamed)) << "the failure does not say what was being done: " << m.text.toStdString()
                                                           << "\n(the failing statement: " << lastFailed() << ")";
            }
        const QStringList work = op.workNow ? op.workNow() : op.work;
        if (!work.isEmpty())
            for (const auto& m : shown) {
                if (references(m.text).isEmpty() || (!op.lossNamed && ownWords(m.text)) || namesWhatWasSaved(m.text))
                    continue;
                bool named = false;
                for (const QString& w : work)
                    named = named || m.text.startsWith(w);
                EXPECT_TRUE(named) << "the failure does not say what was being done: " << m.text.toStdString();
            }
        EXPECT_FALSE(refs.isEmpty()) << "no reference to the log in: " << told << "\n(the failing statement: " << lastFailed() << ")";
        for (const QString& ref : refs) {
            const QString entry = logEntry(ref);
            EXPECT_FALSE(entry.isEmpty()) << "no entry " << ref.toStdString() << " in the log";
            bool holds = false;
            for (const QString& t : texts)
                holds = holds || entry.contains(t);
            EXPECT_TRUE(holds) << "the log's entry " << ref.toStdString() << " holds none of the failure's text ("
                               << texts.join(QStringLiteral(" | ")).toStdString() << "):\n" << entry.toStdString();
        }
        return true;
    }

    // Words that say the work left nothing behind (a read's "nothing changed" only where no message says what
    // was saved before the read).
    static bool saysNothingSaved(const QString& shown)
    {
        return shown.contains(QLatin1String("tidak ada yang disimpan"), Qt::CaseInsensitive)
               || (shown.contains(QLatin1String("tidak ada yang diubah"), Qt::CaseInsensitive)
                   && !shown.contains(QLatin1String("tersimpan"), Qt::CaseInsensitive));
    }
    // A failure after the work was saved that names what was saved ("Order Pembelian OP-2 tersimpan, tetapi ...",
    // "Data telah disimpan, tetapi daftar ...", "SJ-1 telah dibatalkan, tetapi daftar ..."): the work stands, and a
    // later step failed.
    static bool namesWhatWasSaved(const QString& text)
    {
        static const QRegularExpression saved(
            QStringLiteral("^\\S.* (tersimpan|telah disimpan|telah dibatalkan|telah dikembalikan|telah dicetak), tetapi "));
        return saved.match(text).hasMatch();
    }
    // The lost connection and the server away, told in their own words.
    static bool ownWords(const QString& text)
    {
        return text.startsWith(clash::lostConnectionText()) || text.startsWith(failure::lostConnectionReadText())
               || text.startsWith(failure::serverAwayText()) || text.startsWith(failure::serverAwayReadText());
    }
    // A told failure that begins with the system's words for what became of the work, without the work before them,
    // or with only the program's word for any work ("Proses SJ-1 gagal: ...", "Proses gagal: ...": which work on
    // the document failed is not said).
    static bool isBare(const QString& text, bool lossNamed)
    {
        for (const QString& bare : {failure::writeFailedText(QString()), failure::readFailedText(QString()), failure::notDoneText(QString())})
            if (text.startsWith(bare.left(bare.indexOf(QLatin1Char(',')))))
                return true;
        static const QRegularExpression anyWork(QStringLiteral("^Proses( |$)"));
        if (anyWork.match(text).hasMatch())
            return true;
        return lossNamed && ownWords(text);
    }

    // What the cut needs, found before the operation runs: the session to end.
    void armCut()
    {
        db::Connection& c = m_db.cnn();
        if (c.backend() == db::Backend::SQLite)
            return;
        if (!m_other)
            m_other = m_db.openAnother();
        m_pid = c.scalar(QStringLiteral("select pg_backend_pid()"));
    }
    void cut()
    {
        db::Connection& c = m_db.cnn();
        if (c.backend() == db::Backend::SQLite) {
            c.database().close();
            return;
        }
        EXPECT_TRUE(m_other->scalar(QStringLiteral("select pg_terminate_backend(cast(? as integer), 5000)"), {m_pid}).toBool())
            << m_other->errorText().toStdString();
    }

private:
    BackendDatabase& m_db;
    ScriptedPrompter& m_prompter;
    QStringList m_tables;
    WatchedRows m_rows;  // every compared table's rows, read again only where written
    std::unique_ptr<db::Connection> m_other;
    QVariant m_pid;
    QString m_lastShown;  // the messages of the last run
    QString m_lastMet;    // the statements that failed in the last run, with the database's text
    int m_count = 0;
    int m_cutAt = -1;  // -1: not counting; 0: counting only
};

}  // namespace testsupport
