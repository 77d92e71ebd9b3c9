/*
 * Runs DocumentSave against a header table and a line table in which two kinds of document can
 * hold the same number. The fixture creates the tables, seeds documents by plain SQL and builds
 * one standard save of kind "R"; the tests run that save and compare table contents from before
 * and after. They cover a number shared with kind "B", a number drawn by the save itself, and a
 * fault placed at one statement after another. Error state lives in the globals nErrNo and
 * sErrMsg, and faults and the pause handler live on the shared connection, so the loops reset them
 * between passes.
 */
#include "BackendDatabase.h"
#include "DbTest.h"
#include "TableContents.h"
#include "core/Globals.h"
#include "core/Clash.h"
#include "documents/pattern/DocumentSave.h"
#include "platform/db/TransactionGuard.h"

#include "QStringPrinters.h"

namespace {

// Two kinds of document in one header table and one line table, told apart by Tipe, whose numbers may repeat
// across kinds (the key holds the kind).
class DocumentSaveKinds : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table Doc_Kinds (PTID varchar(3) not null, LOID varchar(3) not null, Tipe varchar(1) not null, "
             "NoFaktur varchar(20) not null, Note varchar(50), Posted int default 0, "
             "primary key (PTID, LOID, Tipe, NoFaktur))");
        // Without a primary key the database accepts leftover or doubled lines, so the tests have
        // to count them.
        exec("create table Doc_Kinds_Line (PTID varchar(3) not null, LOID varchar(3) not null, Tipe varchar(1) not null, "
             "NoFaktur varchar(20) not null, StockId varchar(20), Qty numeric(18,4))");
    }
    // ASSERT_TRUE returns from this helper only; after a failed statement the calling test is
    // marked failed but runs on.
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }
    // A document of the kind written straight: header and lines.
    void add(const char* kind, const char* no, const char* note, int posted, const QStringList& stocks)
    {
        exec("insert into Doc_Kinds (PTID, LOID, Tipe, NoFaktur, Note, Posted) values (?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, kind, no, note, posted});
        // Seeded lines have quantity 1 and names such as "R1", which sets them apart from the
        // "NEW" line with quantity 2 that the save writes.
        for (const QString& s : stocks)
            exec("insert into Doc_Kinds_Line (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, ?, ?, ?, ?, 1)",
                 {sPTID, sLOID, kind, no, s});
    }
    // Header and lines of one kind in a single list, so one comparison shows whether either table
    // changed.
    QStringList kindRows(const char* kind)
    {
        return testsupport::tableContents(cnn(), {QStringLiteral("Doc_Kinds"), QStringLiteral("Doc_Kinds_Line")},
                                          QStringLiteral("Tipe=?"), {QString::fromLatin1(kind)});
    }
    // The save of a kind-"R" document with one line "NEW" and the note "saved".
    static DocumentSave returnSave()
    {
        using F = DocumentSave::Field;
        // The last argument is the prefix of drawn numbers: a save without a number gets one
        // starting with "RB-".
        DocumentSave save(QStringLiteral("Doc_Kinds"), QStringLiteral("NoFaktur"), QStringLiteral("RB"));
        save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));
        save.addLineTable(QStringLiteral("Doc_Kinds_Line"), QStringLiteral("NoFaktur"));
        save.setHeaderInsert({F(QStringLiteral("Note"), QStringLiteral("saved")), F(QStringLiteral("Posted"), 0)});
        // The second argument is a condition the stored header must still meet. If the document
        // was posted in the meantime the update finds no row with Posted=0, and the save reports
        // Stale.
        save.setHeaderUpdate({F(QStringLiteral("Note"), QStringLiteral("saved"))}, QStringLiteral("Posted=0"));
        save.addLine(QStringLiteral("Doc_Kinds_Line"), {F(QStringLiteral("StockId"), QStringLiteral("NEW")), F(QStringLiteral("Qty"), 2)});
        return save;
    }
};
ERP_DB_TEST_SUITE(DocumentSaveKinds);

TEST_P(DocumentSaveKinds, ASaveWritesOnlyItsOwnKindOfTheNumber)
{
    struct Case {
        const char* name;
        bool isNew;
        int otherPosted;   // the kind-"B" document of the same number
        int ownPosted;     // the kind-"R" document, when it exists (not new)
        DocumentSave::Result result;
    };
    // The last two cases mirror each other. With B posted and R open the save must go through, so
    // B's flag may not block it; with B open and R posted it must be Stale, so B's row may not
    // stand in for R's.
    const Case cases[] = {
        {"a new document under a number the other kind holds", true, 0, 0, DocumentSave::Result::Saved},
        {"an edit while the other kind's document is open", false, 0, 0, DocumentSave::Result::Saved},
        {"an edit while the other kind's document is posted", false, 1, 0, DocumentSave::Result::Saved},
        {"an edit of a document posted since loading, the other kind open", false, 0, 1, DocumentSave::Result::Stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse number X-1, so both tables are emptied first; otherwise the seeding
        // would collide with the primary key.
        exec("delete from Doc_Kinds");
        exec("delete from Doc_Kinds_Line");
        add("B", "X-1", "receipt", c.otherPosted, {"B1", "B2"});
        if (!c.isNew)
            add("R", "X-1", "return", c.ownPosted, {"R1"});
        const QStringList other = kindRows("B");
        const QStringList own = kindRows("R");

        DocumentSave save = returnSave();
        QString number = QStringLiteral("X-1");
        EXPECT_EQ(save.save(number, c.isNew), c.result) << sErrMsg.toStdString();
        // A Stale result may leave the error number set, and it must not carry over into the next
        // case.
        nErrNo = 0;
        EXPECT_EQ(kindRows("B"), other) << "the other kind's header and lines stay as they were";
        if (c.result == DocumentSave::Result::Saved) {
            EXPECT_EQ(cnn().scalar("select Note from Doc_Kinds where Tipe='R' and NoFaktur='X-1'").toString(), "saved");
            EXPECT_EQ(cnn().scalar("select count(*) from Doc_Kinds_Line where Tipe='R' and NoFaktur='X-1' and StockId='NEW'").toInt(), 1);
            // Counting the kind's lines under whatever name shows that the old line R1 was
            // replaced: had it stayed beside NEW, the count would be 2.
            EXPECT_EQ(cnn().scalar("select count(*) from Doc_Kinds_Line where Tipe='R'").toInt(), 1);
        } else {
            EXPECT_EQ(kindRows("R"), own);
        }
    }
}

TEST_P(DocumentSaveKinds, ADrawnNumberIsWrittenWithTheKind)
{
    DocumentSave save = returnSave();
    // An empty number with isNew true makes the save draw one and write it back into this
    // variable, which the queries below then use as the key.
    QString number;
    ASSERT_EQ(save.save(number, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_TRUE(number.startsWith(QStringLiteral("RB-")));
    EXPECT_EQ(cnn().scalar("select count(*) from Doc_Kinds where Tipe='R' and NoFaktur=?", {number}).toInt(), 1);
    EXPECT_EQ(cnn().scalar("select count(*) from Doc_Kinds_Line where Tipe='R' and NoFaktur=?", {number}).toInt(), 1);
}

}  // namespace

namespace {

// A deadlock (or serialization failure) the server picks this save to lose is tried once more from the start;
// a second one is told in the system's words, nothing written. Every statement of the save fails so in turn.
TEST_P(DocumentSaveKinds, ADeadlockIsTriedOnceMoreThenToldInTheSystemsWords)
{
    // What one kind of fault should lead to; the expectation holds for whichever statement of the
    // save it hits.
    struct Case {
        const char* name;
        bool isNew;
        db::Connection::Fault fault;
        bool again;         // the retry meets the same fault at the same statement
        bool callersTransaction;
        DocumentSave::Result result;
        // How many times the save should announce a new try, which is at most once.
        int retries;
    };
    using Fault = db::Connection::Fault;
    const Case cases[] = {
        {"an edit losing one deadlock", false, Fault::Deadlock, false, false, DocumentSave::Result::Saved, 1},
        {"a new document losing one deadlock", true, Fault::Deadlock, false, false, DocumentSave::Result::Saved, 1},
        {"an edit losing a deadlock on both tries", false, Fault::Deadlock, true, false, DocumentSave::Result::Failed, 1},
        {"a new document losing a deadlock on both tries", true, Fault::Deadlock, true, false, DocumentSave::Result::Failed, 1},
        {"an edit failing otherwise: not tried again", false, Fault::Error, false, false, DocumentSave::Result::Failed, 0},
        {"a deadlock inside a caller's transaction: left to the caller", false, Fault::Deadlock, false, true,
         DocumentSave::Result::Failed, 0},
    };
    const QString clashText = clash::text(QStringLiteral("Dokumen X-1"));
    for (const Case& c : cases) {
        // No upper bound is needed: the loop ends at the first pass in which the save finishes
        // without meeting the fault.
        for (int statement = 1;; ++statement) {
            SCOPED_TRACE(std::string(c.name) + " at statement " + std::to_string(statement));
            exec("delete from Doc_Kinds");
            exec("delete from Doc_Kinds_Line");
            if (!c.isNew)
                add("R", "X-1", "return", 0, {"R1"});
            const QStringList before = kindRows("R");
            int retries = 0;
            // The save reports the point "save-retry" before its second try. Counting those calls
            // gives the number of retries, and arming the fault again here makes the second try
            // fail at the same statement.
            cnn().setPauseHandler([&](const QString& point) {
                if (point != QLatin1String("save-retry"))
                    return;
                ++retries;
                if (c.again)
                    cnn().failStatement(statement, c.fault);
            });
            DocumentSave save = returnSave();
            QString number = QStringLiteral("X-1");
            nErrNo = 0;
            sErrMsg.clear();
            // Armed only after seeding and the snapshot, so that their statements do not use up
            // the count.
            cnn().failStatement(statement, c.fault);
            DocumentSave::Result r;
            bool outerCommitted = false;
            if (c.callersTransaction) {
                // The guard lives only inside this block, so the outer transaction has ended
                // before the depth is checked below.
                db::TransactionGuard outer(cnn());
                r = save.save(number, c.isNew);
                outerCommitted = outer.commit();
            } else {
                r = save.save(number, c.isNew);
            }
            // The handler refers to locals of this pass, so it is removed before they go out of
            // scope.
            cnn().setPauseHandler(nullptr);
            // Saved alone is not enough to stop, since a save that lost one deadlock also ends as
            // Saved, but with one retry. Saved without a retry means the fault was never reached.
            if (r == DocumentSave::Result::Saved && retries == 0) {
                // The fault is still waiting at this point and would otherwise hit a statement of
                // the next case.
                cnn().failStatement(0);
                EXPECT_GT(statement, 1);
                break;  // past the save's last statement: every one has failed in turn
            }
            EXPECT_EQ(r, c.result) << sErrMsg.toStdString();
            EXPECT_EQ(retries, c.retries);
            // Whatever the result, no transaction may be left open on the shared connection.
            EXPECT_EQ(cnn().transactionDepth(), 0);
            if (c.result == DocumentSave::Result::Saved) {
                EXPECT_EQ(cnn().scalar("select Note from Doc_Kinds where Tipe='R' and NoFaktur='X-1'").toString(), "saved");
                EXPECT_EQ(cnn().scalar("select count(*) from Doc_Kinds_Line where Tipe='R'").toInt(), 1);
            } else {
                // After a failed save the caller's own commit must not succeed either; without a
                // caller's transaction the flag simply stays false.
                EXPECT_FALSE(outerCommitted);
                EXPECT_EQ(kindRows("R"), before) << "nothing written";
                // The clash text belongs to a deadlock the save has given up on itself. Another
                // error, or a deadlock left to the caller, must carry a different message.
                if (c.fault == Fault::Deadlock && !c.callersTransaction)
                    EXPECT_EQ(sErrMsg, clashText);
                else
                    EXPECT_NE(sErrMsg, clashText);
            }
            nErrNo = 0;
            sErrMsg.clear();
        }
    }
}

}  // namespace
