// The step every posting run shares (the documents selected again under the costing lock, the posting gate
// on the earliest of them, the documents another workstation took first) and the bound number lists of the
// runs' statements, on a small document table of their own.
#include "BackendDatabase.h"
#include "DbTest.h"
#include "core/Globals.h"
#include "costing/PostingGate.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include "QStringPrinters.h"

#include <algorithm>

namespace {

// Follows a posting run through its steps on a table made for the purpose: readBefore notes the
// documents waiting, hold selects them again inside a transaction and applies the closing date,
// and finish turns the numbers posted into a result. The order matters, since the count of
// documents passed over is the difference between the two reads. The later tests give NumberList
// more numbers than one statement takes and check that each is bound, that the parts together find
// the right rows, and that an empty list sends nothing.
class PostingRunStep : public testsupport::DbTest {
protected:
    // The base set-up comes first because the table is created on its connection. The closing date
    // is the last day of January 2026, so documents from 1 February on may be posted.
    void SetUp() override
    {
        DbTest::SetUp();
        dCloseDate = QDate(2026, 1, 31);
        exec("create table Run_Docs (PTID varchar(3) not null, LOID varchar(3) not null, NoFaktur varchar(20) not null, "
             "TglFaktur date, Posted int default 0, primary key (PTID, LOID, NoFaktur))");
    }
    // The assertion ends only this helper, not the test that called it: a failed statement is
    // reported with its text and the test goes on.
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }
    void add(const QString& no, const QDate& date, int posted = 0)
    {
        exec("insert into Run_Docs (PTID, LOID, NoFaktur, TglFaktur, Posted) values (?, ?, ?, ?, ?)",
             {sPTID, sLOID, no, date, posted});
    }
    // Selects by company, location and Posted=0, in number order, which is the order numbers() is
    // compared in. Posted documents never enter the run, however old they are.
    static costing::PostingRun unposted(costing::PostingRun::Say say = costing::PostingRun::Say::Alert)
    {
        return costing::PostingRun(
            QStringLiteral("select NoFaktur, TglFaktur from Run_Docs where PTID=? and LOID=? and Posted=0 order by NoFaktur"),
            {sPTID, sLOID}, QString(), say);
    }
    // Counts over the whole table without a filter on company or location, so a statement that
    // reached too many rows raises the figure.
    int posted()
    {
        return cnn().scalar(QStringLiteral("select count(*) from Run_Docs where Posted=1")).toInt();
    }
};
ERP_DB_TEST_SUITE(PostingRunStep);

TEST_P(PostingRunStep, TheGateRulesOnTheEarliestDocumentHeld)
{
    struct Doc {
        const char* no;
        QDate date;
        int posted;
    };
    struct Case {
        const char* name;
        QList<Doc> docs;
        costing::PostingRun::Say say;
        bool refused;
        QStringList held;
        QStringList shown;
    };
    const QString closed = costing::PostingGate::closeText();
    // In the second case A comes first by number but B, on 31 January, is the earliest by date and
    // decides. The closing date itself counts as closed. In the fourth, B of 2 January is already
    // posted, so the select leaves it out and it cannot hold up A.
    const QList<Case> cases{
        {"every document after the close", {{"A", {2026, 2, 10}, 0}, {"B", {2026, 2, 5}, 0}}, costing::PostingRun::Say::Alert,
         false, {"A", "B"}, {}},
        {"the earliest on the close date", {{"A", {2026, 2, 10}, 0}, {"B", {2026, 1, 31}, 0}}, costing::PostingRun::Say::Alert,
         true, {"A", "B"}, {closed}},
        {"a refusal the caller shows", {{"A", {2026, 1, 20}, 0}}, costing::PostingRun::Say::Caller, true, {"A"}, {}},
        {"a closed document the select leaves out", {{"A", {2026, 2, 10}, 0}, {"B", {2026, 1, 2}, 1}},
         costing::PostingRun::Say::Alert, false, {"A"}, {}},
        {"nothing to hold", {}, costing::PostingRun::Say::Alert, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same numbers A and B, which are part of the primary key, so the rows
        // of the case before must go first.
        exec("delete from Run_Docs");
        for (const Doc& d : c.docs)
            add(QLatin1String(d.no), d.date, d.posted);
        costing::PostingRun run = unposted(c.say);
        // Read before the transaction starts, as a run does on the operator's request. What hold
        // finds later is measured against it.
        run.readBefore();
        db::TransactionGuard tx(cnn());
        // An empty optional means the run may go on. A value is the refusal the run has to return.
        const std::optional<costing::PostResult> refusal = run.hold(tx);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(refusal->kind(), costing::PostResult::Kind::Refused);
            EXPECT_EQ(refusal->message(), closed);
            EXPECT_TRUE(tx.failed()) << "a refused run gives its transaction up";
        }
        // The numbers are held even when the run is refused, so a caller must go by the refusal
        // and not by whether the list is empty.
        EXPECT_EQ(run.numbers(), c.held);
        // With Say::Caller the text is only in the result. With Say::Alert the operator has
        // already been shown it, and a caller showing it again would tell him twice.
        EXPECT_EQ(prompter.takeTexts(), c.shown);
    }
}

TEST_P(PostingRunStep, DocumentsAnotherWorkstationTookAreCountedAndTold)
{
    for (const char* no : {"A-1", "B-2", "C-3"})
        add(QLatin1String(no), QDate(2026, 3, 1));
    costing::PostingRun run = unposted();
    run.readBefore();
    // Posted elsewhere between the operator's request and this run's lock.
    exec("update Run_Docs set Posted=1 where NoFaktur='B-2'");
    db::TransactionGuard tx(cnn());
    ASSERT_FALSE(run.hold(tx).has_value());
    EXPECT_EQ(run.numbers(), (QStringList{"A-1", "C-3"}));
    // Three documents were read before and two are held now, which leaves one passed over.
    EXPECT_EQ(run.passedOver(), 1);

    const costing::PostResult done = run.finish({QStringLiteral("A-1"), QStringLiteral("C-3")});
    EXPECT_EQ(done.kind(), costing::PostResult::Kind::Completed);
    EXPECT_EQ(done.numbers(), (QStringList{"A-1", "C-3"}));
    EXPECT_EQ(done.passedOver(), 1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{costing::PostResult::passedOverText(1)});

    // With nothing posted the kind changes to NothingToDo, but the document passed over is still
    // counted, so the caller can tell it from a run that had nothing waiting.
    const costing::PostResult none = run.finish({});
    EXPECT_EQ(none.kind(), costing::PostResult::Kind::NothingToDo);
    EXPECT_EQ(none.passedOver(), 1);
    prompter.takeTexts();
}

TEST_P(PostingRunStep, NumberListsBindEveryNumberAcrossStatements)
{
    QStringList numbers;
    for (int i = 0; i < 450; ++i)
        numbers << QStringLiteral("N-%1").arg(i, 3, 10, QLatin1Char('0'));
    // A quote and a backslash would break or change a statement that had the numbers written into
    // its text. One falls in the first part of 200 and the other in the second.
    numbers[7] = QStringLiteral("O'Brien");
    numbers[321] = QStringLiteral("back\\slash");
    for (const QString& no : numbers)
        add(no, QDate(2026, 3, 1));
    // Kept out of the list to show that the update touches listed rows only: 450 posted, not 451.
    add(QStringLiteral("NOT-LISTED"), QDate(2026, 3, 1));

    costing::NumberList::exec(QStringLiteral("update Run_Docs set Posted=? where PTID=? and LOID=? and NoFaktur in"),
                              {1, sPTID, sLOID}, numbers);
    EXPECT_EQ(posted(), 450);

    QStringList read;
    QList<qsizetype> parts;
    // The text stops at "in" and the list is added after it, with the values bound ahead of the
    // list given separately and the tail closing every part. The callback runs once for each part
    // with that part's numbers.
    costing::NumberList::query(QStringLiteral("select NoFaktur from Run_Docs where Posted=? and NoFaktur in"), {1}, numbers,
                               QStringLiteral(" order by NoFaktur"), [&](db::Recordset& rs, const QStringList& part) {
                                   parts << part.size();
                                   for (; !rs.Eof(); rs.MoveNext())
                                       read << rs.value(0).toString();
                               });
    EXPECT_EQ(parts, (QList<qsizetype>{200, 200, 50}));
    // The ordering holds within one part only, and the database may sort odd characters
    // differently from Qt, so both lists are sorted the same way before they are compared.
    read.sort();
    QStringList expected = numbers;
    expected.sort();
    EXPECT_EQ(read, expected);

    // No number, no statement; a failing part throws with the database's text.
    cnn().failStatement(1);
    // The connection is set to fail its next statement. No exception here means none was sent, and
    // the failure is still waiting for the call below.
    EXPECT_NO_THROW(costing::NumberList::exec(QStringLiteral("delete from Run_Docs where NoFaktur in"), {}, {}));
    EXPECT_THROW(costing::NumberList::exec(QStringLiteral("delete from Run_Docs where NoFaktur in"), {}, numbers),
                 costing::DatabaseError);
    // Switched off before the count, which needs a working statement. The 450 posted rows show
    // that the failed delete removed none of them.
    cnn().failStatement(0);
    EXPECT_EQ(posted(), 450);
}

// A read of a whole run's numbers: on PostgreSQL one statement with the numbers as one array, elsewhere in parts as
// every list. It finds what the list in parts finds, without regard to case as the code column compares, odd
// characters, padding and the empty number included.
TEST_P(PostingRunStep, AWholeListFindsWhatTheListInPartsFinds)
{
    const bool postgres = cnn().backend() == db::Backend::PostgreSQL;
    // Both column types compare without regard to case, as the test needs: the stored codes are in
    // lower case and are asked for in capitals.
    exec(postgres ? "create table Run_Codes (Code citext not null, Tag int)"
                  : "create table Run_Codes (Code varchar(20) collate nocase not null, Tag int)");
    QStringList stored;
    for (int i = 0; i < 450; ++i)
        stored << QStringLiteral("n-%1").arg(i, 3, 10, QLatin1Char('0'));
    // Commas, braces, quotes, backslashes and the bare word NULL all mean something in the text of
    // a PostgreSQL array, so each must arrive as plain data when the list goes as one array.
    stored << QStringLiteral("O'Brien") << QStringLiteral("back\\slash") << QStringLiteral("comma,in") << QStringLiteral("{brace}")
           << QStringLiteral("quote\"d") << QStringLiteral(" padded ") << QString(QLatin1String("")) << QStringLiteral("NULL")
           << QStringLiteral("\u00fcmlaut");
    for (int i = 0; i < stored.size(); ++i)
        exec("insert into Run_Codes (Code, Tag) values (?, ?)", {stored[i], i});
    // Every second code in capitals gives 225, the nine odd ones follow, and two that match
    // nothing make 236. The last, "padded" without its blanks, must not find the stored code that
    // has them.
    QStringList asked;
    for (int i = 0; i < 450; i += 2)
        asked << stored[i].toUpper();
    asked << stored.mid(450) << QStringLiteral("NOT-THERE") << QStringLiteral("padded");
    QStringList expected;
    // Works out the answer without the database. The tag is the place in the stored list, so a row
    // returned twice or under another code also shows.
    for (int i = 0; i < stored.size(); ++i)
        if (std::any_of(asked.cbegin(), asked.cend(), [&](const QString& a) { return a.compare(stored[i], Qt::CaseInsensitive) == 0; }))
            expected << QStringLiteral("%1|%2").arg(stored[i]).arg(i);
    expected.sort();
    ASSERT_EQ(expected.size(), 225 + 9);

    const QString head = QStringLiteral("select Code, Tag from Run_Codes where Tag>=? and Code in");
    const auto read = [&](bool whole, QList<qsizetype>* parts) {
        QStringList rows;
        const auto each = [&](db::Recordset& rs, const QStringList& part) {
            *parts << part.size();
            for (; !rs.Eof(); rs.MoveNext())
                rows << QStringLiteral("%1|%2").arg(rs.value(0).toString(), rs.value(1).toString());
        };
        if (whole)
            costing::NumberList::queryWhole(head, {0}, asked, QStringLiteral(" order by Tag"), each);
        else
            costing::NumberList::query(head, {0}, asked, QStringLiteral(" order by Tag"), each);
        rows.sort();
        return rows;
    };
    QList<qsizetype> inParts, inWhole;
    EXPECT_EQ(read(false, &inParts), expected);
    EXPECT_EQ(read(true, &inWhole), expected);
    EXPECT_EQ(inParts, (QList<qsizetype>{200, 36}));
    // 236 numbers make parts of 200 and 36. On PostgreSQL the callback runs once with all 236, so
    // code in it must not count on a part being at most 200.
    EXPECT_EQ(inWhole, postgres ? QList<qsizetype>{236} : inParts);

    // No number, no statement; a failing statement throws with the database's text.
    QList<qsizetype> none;
    cnn().failStatement(1);
    EXPECT_NO_THROW(costing::NumberList::queryWhole(head, {0}, {}, QString(), [&](db::Recordset&, const QStringList& p) { none << p.size(); }));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_THROW(read(true, &none), costing::DatabaseError);
    cnn().failStatement(0);
}

}  // namespace
