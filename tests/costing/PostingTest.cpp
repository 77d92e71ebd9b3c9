// The posting gate and the posting dialog, driven as a list window drives them: one table of date and rights
// cases answered by the gate and, for its date tests, by the dialog; the dialog's own rules (date order, empty
// boxes, one MeClose per showing); the list window's protocol around Post and its result.
#include "DbTest.h"
#include "PostingListWindow.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/Globals.h"
#include "costing/PostResult.h"
#include "costing/PostingGate.h"
#include "costing/PostingRun.h"
#include "platform/db/TransactionGuard.h"
#include "costing/frmPost.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;
using costing::PostingGate;

#include "QStringPrinters.h"

namespace {

const QDate kClose(2024, 2, 29);
const QDate kLock(2024, 3, 10);
const QString kModule = QStringLiteral("INV_AP");

// Each case: the operator's rights, the document's (or range's first) date, and the gate's answer: the empty
// text for allowed.
struct GateCase {
    const char* name;
    bool postRight;   // right 5 on the module
    bool closeRight;  // right 3 on INV_CLOSE
    QDate date;
    QString refusal;
};

// Built when a test runs: the texts come from the library.
QVector<GateCase> gateCases()
{
    const QString kLockText = QStringLiteral("Tanggal harus lebih besar dari periode yang dilock 10-03-2024...!!!");
    return {
    {"no post right, open date", false, true, QDate(2024, 4, 1), PostingGate::noPostRightText()},
    {"no post right comes first", false, false, QDate(2024, 2, 1), PostingGate::noPostRightText()},
    {"on the close date", true, false, kClose, PostingGate::closeText()},
    {"on the close date with the supervisor's right", true, true, kClose, PostingGate::closeText()},
    {"before the close date", true, true, QDate(2023, 12, 31), PostingGate::closeText()},
    {"the day after the close, inside the lock", true, false, QDate(2024, 3, 1), kLockText},
    {"on the lock date", true, false, kLock, kLockText},
    {"on the lock date with the supervisor's right", true, true, kLock, QString()},
    {"inside the lock with the supervisor's right", true, true, QDate(2024, 3, 1), QString()},
    {"the day after the lock", true, false, QDate(2024, 3, 11), QString()},
    };
}

}  // namespace

class Posting : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dCloseDate = kClose;
        run(QStringLiteral("delete from inv_Lock"));
        run(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)"), {sPTID, sLOID, kLock});
        sys().setToday(QDate(2024, 3, 15));
        grant(true, false);
    }
    void TearDown() override
    {
        WindowDriver::settle();
        DbTest::TearDown();
    }
    void run(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << cnn().errorText() << "\n" << sql;
    }
    // The login's group holds right 5 on the module and right 3 on INV_CLOSE as asked, and every other right.
    void grant(bool postRight, bool closeRight)
    {
        run(QStringLiteral("delete from setotorisasi where OTORTIPE = 'POSTER'"));
        run(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post)"
                           " values ('POSTER', ?, 1, 1, 1, 1, 1, ?)"),
            {kModule, postRight ? 1 : 0});
        run(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post)"
                           " values ('POSTER', 'INV_CLOSE', 1, 1, 1, ?, 1, 1)"),
            {closeRight ? 1 : 0});
        sUserGroup = QStringLiteral("POSTER");
    }

    // Confirms the dialog with the range; the messages it showed come back (none when it closed confirmed).
    QStringList confirm(frmPost& dlg, const QDate& first, const QDate& last)
    {
        WindowDriver d(&dlg);
        d.get<QDateEdit>(QStringLiteral("dtpDate"))->setDate(first);
        d.get<QDateEdit>(QStringLiteral("dtpDate2"))->setDate(last);
        d.click(QStringLiteral("cmdSave"));
        return prompter.takeTexts();
    }

    struct Closes {
        QVector<QPair<bool, bool>> calls;
        void attach(frmPost& dlg)
        {
            QObject::connect(&dlg, &frmPost::MeClose, &dlg, [this](bool r, bool p) { calls.push_back({r, p}); });
        }
    };
};

TEST_P(Posting, GateAnswersEachCase)
{
    for (const GateCase& c : gateCases()) {
        SCOPED_TRACE(c.name);
        grant(c.postRight, c.closeRight);
        const auto v = PostingGate::check(kModule, c.date);
        EXPECT_EQ(v.allowed(), c.refusal.isEmpty());
        EXPECT_EQ(v.refusal(), c.refusal);
    }
    EXPECT_EQ(dLockDate, kLock);  // the gate read the lock date as the dialog does
}

TEST_P(Posting, GateTellsAFailedReadInTheSystemsWordsNeverAsARefusal)
{
    // Each of the gate's reads fails in turn (the rights, then the lock date) on a date it would allow.
    const QStringList doing{QStringLiteral("Pemeriksaan hak posting gagal: "), QStringLiteral("Pemeriksaan tanggal lock gagal: ")};
    int failed = 0;
    for (int n = 1;; ++n) {
        ASSERT_LE(n, doing.size() + 1) << "the gate still refuses";
        cnn().failStatement(n);
        const auto v = PostingGate::check(kModule, QDate(2024, 3, 11));
        cnn().failStatement(0);
        if (v.allowed())
            break;
        SCOPED_TRACE(n);
        ++failed;
        EXPECT_TRUE(v.refusal().startsWith(doing.value(n - 1))) << v.refusal();
        EXPECT_TRUE(testsupport::isWordedFailure(v.refusal())) << v.refusal();
        EXPECT_TRUE(testsupport::loggedUnder(v.refusal()).contains(QLatin1String("injected_failure"))) << v.refusal();
        EXPECT_EQ(nErrNo, 0);
        EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg;
    }
    EXPECT_EQ(failed, doing.size());
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
}

TEST_P(Posting, GateRefusesWithTheTextTheRightsTestShows)
{
    grant(false, true);
    EXPECT_FALSE(oSystem->AllowAccess(kModule, 5, true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{PostingGate::noPostRightText()});
}

TEST_P(Posting, DialogGivesTheGatesVerdictsOnTheFirstDate)
{
    for (const GateCase& c : gateCases()) {
        if (!c.postRight)
            continue;  // the list window asks the post right before it opens the dialog
        SCOPED_TRACE(c.name);
        grant(true, c.closeRight);
        for (bool noCheck : {false, true}) {
            SCOPED_TRACE(noCheck ? "NoCheckClose" : "checked");
            frmPost dlg;
            Closes closes;
            closes.attach(dlg);
            dlg.setNoCheckClose(noCheck);
            dlg.ShowMe(true);
            const QStringList shown = confirm(dlg, c.date, QDate(2024, 12, 31));
            const bool refused = !noCheck && !c.refusal.isEmpty();
            EXPECT_EQ(shown, refused ? QStringList{c.refusal} : QStringList{});
            EXPECT_EQ(dlg.isShowing(), refused);
            if (refused) {
                // the operator moves past the lock; the same showing then confirms
                EXPECT_TRUE(closes.calls.isEmpty());
                EXPECT_TRUE(confirm(dlg, QDate(2024, 3, 11), QDate(2024, 12, 31)).isEmpty());
            }
            ASSERT_EQ(closes.calls.size(), 1);
            EXPECT_EQ(closes.calls[0], qMakePair(true, true));
            EXPECT_FALSE(dlg.NoCheckClose());
        }
    }
}

TEST_P(Posting, DialogDateOrderHoldsEvenWithoutTheCloseTests)
{
    const struct {
        QDate first, last;
        bool noCheck;
        bool refused;
    } cases[] = {
        {QDate(2024, 3, 20), QDate(2024, 3, 19), false, true},
        {QDate(2024, 3, 20), QDate(2024, 3, 19), true, true},
        {QDate(2024, 1, 20), QDate(2024, 1, 19), true, true},  // inside the closed period and reversed
        {QDate(2024, 3, 20), QDate(2024, 3, 20), false, false},
        {QDate(2024, 1, 20), QDate(2024, 1, 20), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate) + QStringLiteral(" .. ") + c.last.toString(Qt::ISODate)
                     + (c.noCheck ? QStringLiteral(" NoCheckClose") : QString()));
        frmPost dlg;
        dlg.setNoCheckClose(c.noCheck);
        dlg.ShowMe(false);
        dLockDate = QDate();
        const QStringList shown = confirm(dlg, c.first, c.last);
        EXPECT_EQ(shown, c.refused ? QStringList{frmPost::invalidRangeText()} : QStringList{});
        EXPECT_EQ(dLockDate, kLock);  // read whatever NoCheckClose says
        if (!c.refused) {
            EXPECT_EQ(dlg.Date1(), c.first);
            EXPECT_EQ(dlg.Date2(), c.last);
        }
        dlg.reject();
    }
}

TEST_P(Posting, DialogNumberBoxes)
{
    const QString longText(20, QLatin1Char('9'));
    const struct {
        QString first, last;
        QString faktur1, faktur2;
    } cases[] = {
        {"", "", "0", "zzz"},
        {"B-001", "", "B-001", "zzz"},
        {"", "B-009", "0", "B-009"},
        {"  ", " ", "  ", " "},  // spaces are text
        {"O'Brien\\1", "Z", "O'Brien\\1", "Z"},
        {longText + "X", "😀", longText, "😀"},  // the box holds 20 characters
    };
    frmPost dlg;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        dlg.ShowMe(true);
        WindowDriver d(&dlg);
        d.get<QLineEdit>("txtEntri0")->setText(c.first);
        d.get<QLineEdit>("txtEntri1")->setText(c.last);
        EXPECT_TRUE(confirm(dlg, QDate(2024, 3, 11), QDate(2024, 3, 31)).isEmpty());
        EXPECT_EQ(dlg.Faktur1(), c.faktur1);
        EXPECT_EQ(dlg.Faktur2(), c.faktur2);
    }
}

TEST_P(Posting, DialogOpensOnTheCurrentMonthWithTheCallersNumbers)
{
    frmPost dlg;
    dlg.setDate1(QDate(2020, 1, 1));
    dlg.setDate2(QDate(2020, 1, 2));
    dlg.setFaktur1("A-1");
    dlg.setFaktur2("A-9");
    for (bool post : {true, false}) {
        dlg.ShowMe(post);
        WindowDriver d(&dlg);
        EXPECT_EQ(dlg.windowTitle(), post ? "Posting..." : "Un Posting...");
        EXPECT_EQ(d.get<QDateEdit>("dtpDate")->date(), QDate(2024, 3, 1));
        EXPECT_EQ(d.get<QDateEdit>("dtpDate2")->date(), QDate(2024, 3, 31));
        EXPECT_EQ(d.text("txtEntri0"), "A-1");
        EXPECT_EQ(d.text("txtEntri1"), "A-9");
        d.click("cmdCancel");
    }
    // a cancelled showing leaves the values as they were
    EXPECT_EQ(dlg.Date1(), QDate(2020, 1, 1));
    EXPECT_EQ(dlg.Faktur1(), "A-1");
}

TEST_P(Posting, DialogRaisesMeCloseOncePerShowingWhateverClosesIt)
{
    frmPost dlg;
    Closes closes;
    closes.attach(dlg);
    WindowDriver d(&dlg);

    dlg.ShowMe(true);  // confirmed
    EXPECT_TRUE(confirm(dlg, QDate(2024, 3, 11), QDate(2024, 3, 31)).isEmpty());
    dlg.setNoCheckClose(true);
    dlg.ShowMe(true);  // the close box after an earlier confirmation
    dlg.close();
    EXPECT_FALSE(dlg.NoCheckClose());
    dlg.ShowMe(false);  // Esc
    d.show();
    d.key("dtpDate", Qt::Key_Escape);
    dlg.ShowMe(false);  // the cancel button
    d.click("cmdCancel");
    dlg.ShowMe(true);  // refused first, then cancelled
    EXPECT_EQ(confirm(dlg, kClose, QDate(2024, 3, 31)), QStringList{PostingGate::closeText()});
    EXPECT_EQ(QApplication::focusWidget(), d.widget("dtpDate"));
    d.click("cmdCancel");

    const QVector<QPair<bool, bool>> expected{{true, true}, {false, true}, {false, false}, {false, false}, {false, true}};
    EXPECT_EQ(closes.calls, expected);
}

TEST_P(Posting, ASecondRequestWhileTheDialogIsOpenReplacesTheFirstWhole)
{
    // The list asks to post its first document, then, the dialog still open, to unpost another one.
    PostingListWindow list(kModule, false);
    list.documents = {{"B-1", QDate(2024, 3, 12)}, {"B-2", QDate(2024, 3, 13)}};
    Closes closes;
    closes.attach(*list.dialog());
    list.postCommand(true);
    WindowDriver d(list.dialog());
    EXPECT_EQ(list.dialog()->windowTitle(), "Posting...");
    d.get<QDateEdit>("dtpDate")->setDate(QDate(2024, 3, 20));
    list.current = 1;
    list.postCommand(false);
    ASSERT_TRUE(list.dialog()->isShowing());
    EXPECT_EQ(list.dialog()->windowTitle(), "Un Posting...");
    EXPECT_EQ(d.text("txtEntri0"), "B-2");
    EXPECT_EQ(d.text("txtEntri1"), "B-2");
    EXPECT_EQ(d.get<QDateEdit>("dtpDate")->date(), QDate(2024, 3, 1)) << "the new request starts on the month";
    EXPECT_TRUE(confirm(*list.dialog(), QDate(2024, 3, 11), QDate(2024, 3, 20)).isEmpty());
    ASSERT_EQ(list.data.calls.size(), 1);
    EXPECT_FALSE(list.data.calls[0].post);
    EXPECT_EQ(list.data.calls[0].faktur1, "B-2");
    EXPECT_EQ(list.data.calls[0].faktur2, "B-2");
    // The replaced showing ended unconfirmed: one MeClose per showing.
    EXPECT_EQ(closes.calls, (QVector<QPair<bool, bool>>{{false, true}, {true, false}}));

    // The close tests are the new caller's too: a request without them replacing one with them, and back.
    frmPost dlg;
    dlg.ShowMe(true);
    dlg.setNoCheckClose(true);
    dlg.ShowMe(true);
    EXPECT_TRUE(confirm(dlg, QDate(2024, 1, 10), QDate(2024, 1, 31)).isEmpty()) << "inside the closed period";
    dlg.setNoCheckClose(true);
    dlg.ShowMe(true);
    dlg.ShowMe(true);
    EXPECT_EQ(confirm(dlg, QDate(2024, 1, 10), QDate(2024, 1, 31)), QStringList{PostingGate::closeText()});
    dlg.reject();
}

TEST_P(Posting, ListWindowPostsThroughTheDialogAndRefreshesOnlyWhenCompleted)
{
    const struct {
        const char* name;
        costing::PostResult answer;
        int refreshes;
    } cases[] = {
        {"completed", costing::PostResult::completed({"B-2"}), 1},
        {"nothing to do", costing::PostResult::nothingToDo(), 0},
        {"refused", costing::PostResult::refused("stock short"), 0},
        {"failed", costing::PostResult::failed("db down"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostingListWindow list(kModule, false);
        list.documents = {{"B-1", QDate(2024, 3, 12)}, {"B-2", QDate(2024, 3, 13)}};
        list.current = 1;
        list.data.answer = c.answer;
        list.postCommand(false);
        ASSERT_TRUE(list.dialog()->isShowing());
        EXPECT_EQ(list.dialog()->windowTitle(), "Un Posting...");
        EXPECT_TRUE(confirm(*list.dialog(), QDate(2024, 3, 11), QDate(2024, 3, 20)).isEmpty());
        ASSERT_EQ(list.data.calls.size(), 1);
        const auto& call = list.data.calls[0];
        EXPECT_FALSE(call.post);
        EXPECT_EQ(call.date1, QDate(2024, 3, 11));
        EXPECT_EQ(call.date2, QDate(2024, 3, 20));
        EXPECT_EQ(call.faktur1, "B-2");
        EXPECT_EQ(call.faktur2, "B-2");
        EXPECT_EQ(list.refreshes, c.refreshes);
    }
}

TEST_P(Posting, ListWindowPostsNothingWithoutRowsRightsOrConfirmation)
{
    PostingListWindow empty(kModule, false);
    empty.postCommand(true);
    EXPECT_FALSE(empty.dialog()->isShowing());

    PostingListWindow list(kModule, true);  // an order list: no close tests
    list.documents = {{"O-1", QDate(2024, 1, 5)}};
    grant(false, false);
    list.postCommand(true);
    EXPECT_FALSE(list.dialog()->isShowing());
    EXPECT_EQ(prompter.takeTexts(), QStringList{PostingGate::noPostRightText()});

    grant(true, false);
    list.postCommand(true);
    ASSERT_TRUE(list.dialog()->isShowing());
    list.dialog()->close();
    EXPECT_TRUE(list.data.calls.isEmpty());

    // the order list's dialog takes a range inside the closed period
    list.postCommand(true);
    EXPECT_TRUE(confirm(*list.dialog(), QDate(2024, 1, 1), QDate(2024, 1, 31)).isEmpty());
    ASSERT_EQ(list.data.calls.size(), 1);
    EXPECT_TRUE(list.data.calls[0].post);

    // two lists never receive each other's MeClose
    PostingListWindow other(kModule, false);
    other.documents = {{"X-1", QDate(2024, 3, 20)}};
    other.postCommand(true);
    EXPECT_TRUE(confirm(*other.dialog(), QDate(2024, 3, 20), QDate(2024, 3, 20)).isEmpty());
    EXPECT_EQ(list.data.calls.size(), 1);
    EXPECT_EQ(other.data.calls.size(), 1);
}

TEST_P(Posting, PrintThatPostsKeepsItsPrintMarkWhenTheGateRefuses)
{
    for (const GateCase& c : gateCases()) {
        SCOPED_TRACE(c.name);
        grant(c.postRight, c.closeRight);
        PostingListWindow list(kModule, false);
        list.documents = {{"B-1", c.date}};
        list.printAndPost();
        EXPECT_TRUE(list.documents[0].printed);
        EXPECT_EQ(list.documents[0].posted, c.refusal.isEmpty());
        EXPECT_EQ(prompter.takeTexts(), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
    }
}

// A run that left a document out reads what holds it after its commit. When that read fails, the documents done stay
// done and the operator reads that the run was saved and only the names could not be read, with the failure's log
// reference; with nothing done the failed read is the run's failure.
TEST_P(Posting, AFailedReadOfWhatHoldsTheDocumentsLeftOutIsToldAsSavedWhenTheRunWasSaved)
{
    run(QStringLiteral("delete from Inv_Adjust"));
    for (const char* number : {"A1", "A2"})
        run(QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted) values (?, ?, 'A', ?, ?, 0)"),
            {sPTID, sLOID, QLatin1String(number), QDate(2024, 3, 20)});
    const QString scope = QStringLiteral(" from Inv_Adjust where PTID = ? and LOID = ? and Tipe = 'A' and NoFaktur between 'A1' and 'A2'");
    const QVariantList params{sPTID, sLOID};
    const QString failing = QStringLiteral("select no_such_column from Inv_Adjust");
    struct Case {
        const char* name;
        bool doneAny;  // A1 is posted by the run
        costing::PostResult::Kind kind;
        QString told;
    };
    const Case cases[] = {
        {"A1 done, A2 left out", true, costing::PostResult::Kind::Completed, costing::PostingRun::savedButHoldersUnreadText()},
        {"nothing done, A2 left out", false, costing::PostResult::Kind::Failed, QStringLiteral("Membaca dokumen yang memakai dokumen ini gagal")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("update Inv_Adjust set Posted = 0"));
        // A2 is held: the run's own select leaves it out, the wide one names it.
        costing::PostingRun r(QStringLiteral("select NoFaktur, TglFaktur") + scope + QStringLiteral(" and Posted = 0 and NoFaktur <> 'A2'"),
                              params);
        r.setLeftOut(QStringLiteral("select NoFaktur") + scope + QStringLiteral(" and Posted = 0"), params);
        r.setHeldReasons([&](const QStringList&) -> std::optional<QHash<QString, QString>> {
            if (!cnn().query(failing)->isOpen())
                return std::nullopt;
            return QHash<QString, QString>{};
        });
        r.readBefore();
        QStringList done;
        {
            db::TransactionGuard tx(cnn());
            ASSERT_FALSE(r.hold(tx).has_value());
            if (c.doneAny) {
                ASSERT_TRUE(tx.run(QStringLiteral("update Inv_Adjust set Posted = 1 where NoFaktur = 'A1'")));
                done << QStringLiteral("A1");
            }
            ASSERT_TRUE(tx.commit());
        }
        const costing::PostResult result = r.finish(done);
        EXPECT_EQ(result.kind(), c.kind);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_Adjust where Posted = 1")).toInt(), c.doneAny ? 1 : 0);
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].startsWith(c.told)) << told[0].toStdString();
        const QStringList refs = logReferences(told[0]);
        ASSERT_EQ(refs.size(), 1) << told[0].toStdString();
        EXPECT_TRUE(logEntry(refs[0]).contains(QLatin1String("no_such_column"))) << logEntry(refs[0]).toStdString();
    }
}

ERP_DB_TEST_SUITE(Posting);
