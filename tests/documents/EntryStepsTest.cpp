// The steps every document entry window takes from DocumentEntryWindow: pickers closed and list record sets
// released on unload, Save from the document's state, the module's right and the lock date, the period check,
// the number of a new document (offered, completed, typed) and the one reading of date cells.
#include "DbTest.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/Clash.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "masters/pattern/WriteTransaction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// A document window with a date box, a line grid and Save, declared for the receipts' module.
class StepsWindow : public DocumentEntryWindow {
public:
    // The child widgets are built before declare() because it is handed the date box and the grid
    // as pointers. Each gets this window as its parent, so Qt deletes them together with it.
    StepsWindow()
    {
        auto* box = new QVBoxLayout(this);
        date = new ui::DateBox(this);
        grid = new ui::LineGrid(this);
        grid->setCols(3);
        save = new QPushButton(QStringLiteral("Save"), this);
        // The tests press Save through WindowDriver by this object name, so renaming it breaks the
        // clicks and not the build.
        save->setObjectName(QStringLiteral("cmdSave"));
        // The box starts with DU-1, the document number that the failure messages expected further
        // down contain.
        number = new QLineEdit(QStringLiteral("DU-1"), this);
        number->setObjectName(QStringLiteral("txtEntri0"));
        // The casts give the braced list one element type; a range-for over a list of differing
        // pointer types does not compile.
        for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(date), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(save)})
            box->addWidget(w);
        // The title comes back in the captions "Add Data Uji" and "Edit Data Uji", and INV_BELI is
        // the module whose rights decide whether Save is enabled. The grid is where the focus goes
        // when an existing document is loaded.
        declare({QStringLiteral("Data Uji"), QStringLiteral("INV_BELI"), date, grid});
        // Save runs `saving` (when set) and reports its outcome as a document window does.
        connect(save, &QPushButton::clicked, this, [this] {
            // An empty std::function tests false, so a click does nothing until a test has set
            // `saving`.
            if (saving)
                reportSave(saving(), QStringLiteral("Data Uji telah diubah...!!!"));
        });
    }
    // Shows the window without blocking. The tests that look at loading or closing let the event
    // loop settle after it, since the load belongs to the first activation.
    void open(bool isNew) { showModeless(isNew); }
    using DocumentEntryWindow::closePickers;
    using DocumentEntryWindow::completeNumber;
    using DocumentEntryWindow::numberAtSave;
    using DocumentEntryWindow::numberSaved;
    using DocumentEntryWindow::offerNumber;
    using DocumentEntryWindow::columnList;
    using DocumentEntryWindow::enableSave;
    using DocumentEntryWindow::keepPicker;
    using DocumentEntryWindow::periodOpen;
    using DocumentEntryWindow::setUnitList;

    // Counted so that a second load on a later activation would show as 2.
    int loads = 0;
    bool loadedExisting = false;
    // Stands in for the document's own save: it returns only the outcome, and whatever text or
    // database failure it leaves behind is what reportSave has to work from.
    std::function<DocumentSave::Result()> saving;
    QLineEdit* number;
    ui::DateBox* date;
    ui::LineGrid* grid;
    QPushButton* save;

protected:
    void loadDocument(bool existing) override
    {
        // Nothing is read from the database here; the call and its argument are recorded for the
        // test to compare.
        ++loads;
        loadedExisting = existing;
    }
};

// Runs against the test database with a known close date. The close date is a global, so it is put
// back after each test and does not leak into other suites.
class EntrySteps : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_closeDate = dCloseDate;
        // Fixed at 31 January 2026: the period test expects a document of exactly that day to be
        // refused, while dates near today lie after it.
        dCloseDate = QDate(2026, 1, 31);
    }
    void TearDown() override
    {
        dCloseDate = m_closeDate;
        DbTest::TearDown();
    }
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper:
    // the failure is recorded, but the calling test goes on.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    // The operator of group LIMITED with the rights `flags` (add, edit, delete, view, print, post) per module.
    void limitedTo(const QList<std::pair<const char*, const char*>>& rights)
    {
        // The group's old rows go first, so a module not named in `rights` has no row at all and
        // no right is carried over from the previous case.
        exec(QStringLiteral("delete from setotorisasi where OTORTIPE='LIMITED'"));
        for (const auto& [module, flags] : rights) {
            const QString f = QString::fromLatin1(flags);
            QVariantList values{QString::fromLatin1(module)};
            // One column for each character: "010000" becomes 0, 1, 0, 0, 0, 0, which grants the
            // edit right alone. A string shorter than six gives empty pieces, which toInt() reads
            // as 0, so the missing rights are refused.
            for (int i = 0; i < 6; ++i)
                values << f.mid(i, 1).toInt();
            // The seven placeholders take the module first and then the six flags, in the order
            // the loop above appended them.
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 values);
        }
        // The rows count only for an operator of this group, so the session is moved into it once
        // they are stored.
        sUserGroup = QStringLiteral("LIMITED");
    }
    // Leaves at most one lock row, for the current PTID and LOID. An invalid date only empties the
    // table, which is how the cases ask for no lock.
    void lockOn(const QDate& date)
    {
        exec(QStringLiteral("delete from inv_Lock"));
        if (date.isValid())
            exec(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)"), {sPTID, sLOID, date});
    }

private:
    QDate m_closeDate;
};
ERP_DB_TEST_SUITE(EntrySteps);

// A picker of the test: a child window opened on its own.
class TestPicker : public ui::ChildWindow {
public:
    // Tells a picker closed once from one closed again by the window's unload; isOpen() alone
    // would be false for both.
    int unloads = 0;

protected:
    void onUnload() override { ++unloads; }
};

}  // namespace

TEST_P(EntrySteps, FirstActivationLoadsCaptionsAndFocusesAsDeclared)
{
    for (const bool isNew : {true, false}) {
        // A fresh window for each round, because the load is tied to the first activation and a
        // reused window would hide it.
        StepsWindow w;
        WindowDriver d(&w);
        w.open(isNew);
        WindowDriver::settle();
        EXPECT_EQ(w.loads, 1);
        EXPECT_EQ(w.loadedExisting, !isNew);
        EXPECT_EQ(w.windowTitle(), isNew ? QStringLiteral("Add Data Uji") : QStringLiteral("Edit Data Uji"));
        // Compares two conditions: a loaded document must have the focus on its grid, and a new
        // one must have it anywhere else.
        EXPECT_EQ(QApplication::focusWidget() == w.grid, !isNew);
        w.close();
    }
}

// Five pickers cover the ways one can stand at unload: two open, one closed already, one deleted,
// and one open but never handed to keepPicker().
TEST_P(EntrySteps, UnloadClosesEveryPickerTheWindowOpenedAndReleasesTheColumnLists)
{
    StepsWindow w;
    w.open(true);
    WindowDriver::settle();
    TestPicker open1, open2, closedBefore, notRegistered;
    // On the heap, unlike the others, so that it can be deleted while the window still has it
    // registered.
    auto* gone = new TestPicker;
    for (TestPicker* p : {&open1, &open2, &closedBefore, &notRegistered, gone})
        p->ShowMe();
    for (TestPicker* p : {&open1, &open2, &closedBefore, gone})
        w.keepPicker(p);
    w.keepPicker(&open1);  // twice: still one entry
    closedBefore.closeWindow();
    // The window is not told of this by the test. Its list has to drop the deleted picker by
    // itself, or the unload below would reach through a dangling pointer.
    delete gone;
    ASSERT_TRUE(w.setUnitList(w.grid, 1, QString()));
    EXPECT_TRUE(w.columnList(w.grid, 1));
    // Only the two still open remain, in the order they were registered, and open1 appears once
    // although it was kept twice.
    EXPECT_EQ(w.openPickers(), (QList<QWidget*>{&open1, &open2}));

    w.close();
    WindowDriver::settle();
    for (TestPicker* p : {&open1, &open2}) {
        EXPECT_FALSE(p->isOpen());
        // Exactly one unload each: registering open1 twice must not close it twice.
        EXPECT_EQ(p->unloads, 1);
    }
    EXPECT_EQ(closedBefore.unloads, 1);  // closed once, by the operator
    // The window closes what it was given and leaves other open windows alone.
    EXPECT_TRUE(notRegistered.isOpen());
    EXPECT_TRUE(w.openPickers().isEmpty());
    EXPECT_FALSE(w.columnList(w.grid, 1));
    notRegistered.closeWindow();
}

// Each case sets the stored rights and the lock, then asks enableSave() for the button's state.
// The document's state and the edit right are both required; a date before the lock needs the
// INV_CLOSE right "000100" besides.
TEST_P(EntrySteps, SaveFollowsTheStateTheModuleRightAndTheLockDate)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* name;
        bool stateAllows;
        const char* moduleRights;  // of INV_BELI
        const char* closeRights;   // of INV_CLOSE
        int docBack;               // the document's date, days back; -1: no lock date counts
        int lockBack;              // the lock date, days back; -1: none
        bool enabled;
    };
    // Days are counted back from today, so a larger number is an earlier date. With docBack 5 and
    // lockBack 3 the document lies two days before the lock and is refused; with 3 and 3 it lies
    // on the lock date and Save stays enabled.
    const Case cases[] = {
        {"changeable with the edit right", true, "010000", "000000", 1, 3, true},
        {"posted", false, "010000", "000100", 1, -1, false},
        {"without the edit right", true, "101111", "000100", 1, -1, false},
        {"before the lock date", true, "010000", "000000", 5, 3, false},
        {"before the lock date with the supervisor's right", true, "010000", "000100", 5, 3, true},
        {"on the lock date", true, "010000", "000000", 3, 3, true},
        {"a document that does not count against the lock", true, "010000", "000000", -1, 0, true},
    };
    for (const Case& c : cases) {
        limitedTo({{"INV_BELI", c.moduleRights}, {"INV_CLOSE", c.closeRights}});
        lockOn(c.lockBack < 0 ? QDate() : today.addDays(-c.lockBack));
        StepsWindow w;
        // The button starts in the opposite state, so a call that changes nothing fails the case.
        w.save->setEnabled(!c.enabled);
        // A docBack of -1 becomes an invalid date, which enableSave() takes as a document the lock
        // does not apply to, even with the lock set to today.
        w.enableSave(c.stateAllows, c.docBack < 0 ? QDate() : today.addDays(-c.docBack));
        EXPECT_EQ(w.save->isEnabled(), c.enabled) << c.name;
        // Disabling Save is silent; the operator gets no message for it.
        EXPECT_TRUE(prompter.takeTexts().isEmpty()) << c.name;
    }
}

// Differs from the Save button on the boundary: here a date equal to the lock date is refused,
// while enableSave() accepts it. The supervisor's right lifts the lock but not the close date, as
// the first case shows by holding that right and still being refused.
TEST_P(EntrySteps, ThePeriodCheckRefusesClosedAndLockedDatesWithTheirMessages)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* name;
        QDate date;
        const char* closeRights;
        int lockBack;
        const char* refusal;  // nullptr: open
    };
    const Case cases[] = {
        {"on the close date", QDate(2026, 1, 31), "000100", -1, "Tanggal Periode Ini Telah mengalami tutup periode ...!!!"},
        {"after the lock date", today, "000000", 1, nullptr},
        {"on the lock date", today.addDays(-1), "000000", 1, "Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"},
        {"on the lock date with the supervisor's right", today.addDays(-1), "000100", 1, nullptr},
    };
    for (const Case& c : cases) {
        limitedTo({{"INV_BELI", "111111"}, {"INV_CLOSE", c.closeRights}});
        // Yesterday is the lock date wherever lockBack is 1, so `today` is one day past it and
        // open.
        lockOn(c.lockBack < 0 ? QDate() : today.addDays(-c.lockBack));
        StepsWindow w;
        w.date->setDate(c.date);
        EXPECT_EQ(w.periodOpen(w.date), c.refusal == nullptr) << c.name;
        // An open period must also stay quiet, so the expected list is empty for it. Taking the
        // texts empties the prompter for the next case.
        EXPECT_EQ(prompter.takeTexts(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{}) << c.name;
    }
}

// Needs no database. Forms with the year last are read day first, so "3-6-2027" is 3 June. After
// an ISO date a time may follow, but other trailing text makes the cell invalid, and so does a day
// the month lacks: 31 February is not rolled on into March.
TEST(DocumentCells, ADateCellReadsTheFormsTheCellsAndTheOperatorsWrite)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"2027-06-30", QDate(2027, 6, 30)},
        {" 2027-06-30 00:00:00", QDate(2027, 6, 30)},
        {"2027-06-30T10:00:00", QDate(2027, 6, 30)},
        {"30-06-2027", QDate(2027, 6, 30)},
        {"30-Jun-2027", QDate(2027, 6, 30)},
        {"30/06/2027", QDate(2027, 6, 30)},
        {"2027/06/30", QDate(2027, 6, 30)},
        {"3-6-2027", QDate(2027, 6, 3)},
        {"2027-06-30xyz", QDate()},
        {"31-02-2027", QDate()},
        {"", QDate()},
        {"tomorrow", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents::cellDate(QString::fromLatin1(c.text)), c.date) << c.text;
    // Written back in ISO form with leading zeros, one of the forms cellDate() reads; an invalid
    // date becomes an empty cell and not some default day.
    EXPECT_EQ(documents::cellDateText(QDate(2027, 6, 3)), QStringLiteral("2027-06-03"));
    EXPECT_TRUE(documents::cellDateText(QDate()).isEmpty());
}

// Offered when the window opened: drawn afresh at the save while unchanged. Completed from a typed prefix: kept
// with that prefix, so a save can draw again from it when another workstation took it. Anything else, or any
// number of a loaded document: saved as typed. A completed number given up for a typed one is not told of.
TEST_P(EntrySteps, ANewDocumentsNumberIsDrawnAtTheSaveKeptWhenCompletedAndOtherwiseSavedAsTyped)
{
    // A stored RB-X7 gives the completion of the prefix RB-X something to pass, so the completed
    // number cannot be the one already taken.
    exec(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, "
                        "JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted) values (?, ?, 'R', 'RB-X7', ?, 'S', 'IDR', 1, 0, 0, 0, "
                        "0, 0, 0)"),
         {sPTID, sLOID, QDate(2026, 3, 10)});
    const QString table = QStringLiteral("Inv_Pembelian"), field = QStringLiteral("NoFaktur");
    enum Step { Offer, Complete, Type };
    struct Case {
        const char* name;
        bool isNew;
        QList<Step> steps;
        bool drawnAtSave;     // the number left empty for the save to draw
        bool keptAsPreview;   // the completed number with its prefix
    };
    const Case cases[] = {
        {"offered, unchanged", true, {Offer}, true, false},
        {"offered, then completed", true, {Offer, Complete}, false, true},
        {"completed, then typed over", true, {Complete, Type}, false, false},
        {"typed", true, {Type}, false, false},
        {"a loaded document showing the offered number", false, {Offer}, false, false},
    };
    // The steps are played on a box in the order listed, and the last one decides: typing after a
    // completion drops the prefix, and completing after an offer stops the number from being drawn
    // afresh.
    for (const Case& c : cases) {
        StepsWindow w;
        w.open(c.isNew);
        QLineEdit box;
        for (Step step : c.steps) {
            if (step == Offer)
                w.offerNumber(&box, table, field, QStringLiteral("RB"));
            else if (step == Complete) {
                // The text in the box before completeNumber() is the prefix. It must come back
                // unchanged as previewPrefix, while the box itself then shows the whole number.
                box.setText(QStringLiteral("RB-X"));
                w.completeNumber(&box, table, field);
            } else
                box.setText(QStringLiteral("RB-TYPED"));
        }
        const QString shown = box.text();
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        // An empty number asks the save to draw one; a filled previewPrefix marks the number as
        // completed, so that another can be drawn from the same prefix. Both empty at once would
        // lose the prefix of a completion.
        const auto asked = w.numberAtSave(shown);
        EXPECT_EQ(asked.number, c.drawnAtSave ? QString() : shown) << c.name;
        EXPECT_EQ(asked.previewPrefix, c.keptAsPreview ? QStringLiteral("RB-X") : QString()) << c.name;
        if (c.keptAsPreview) {
            EXPECT_NE(shown, QStringLiteral("RB-X7")) << "completed past the number stored";
        }
        // Reported as saved under the very number shown, so there is no change to tell, also for
        // an offered number whose request went out empty.
        w.numberSaved(asked, shown, QStringLiteral("retur"));
        EXPECT_TRUE(prompter.takeTexts().isEmpty()) << c.name;
        w.close();
    }

    // The completed number was taken meanwhile: the save's number is told, and the completion forgotten.
    StepsWindow w;
    w.open(true);
    QLineEdit box;
    box.setText(QStringLiteral("RB-X"));
    w.completeNumber(&box, table, field);
    const QString completed = box.text();
    const auto asked = w.numberAtSave(completed);
    // The save comes back with another number than the one asked for, as when a second workstation
    // took it first. Only this difference makes numberSaved() speak.
    w.numberSaved(asked, QStringLiteral("RB-X9"), QStringLiteral("retur"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Nomor ") + completed
                                                + QStringLiteral(" telah dipakai di komputer lain, retur disimpan dengan nomor RB-X9...!!!")});
    // The same text asked for again now counts as typed: the prefix was dropped once the save had
    // been reported.
    EXPECT_EQ(w.numberAtSave(completed).previewPrefix, QString());
    w.close();
}

// A save whose step failed without leaving a text is told in the system's words for the save: with the log
// reference of a failure of the database that attempt met, otherwise as the program's own failure. What came before
// Save was pressed (a failure told or not, a message left in the error state) is never told as this save's.
TEST_P(EntrySteps, AStepThatFailedWithoutATextIsToldAsThisSavesFailureNeverAnEarlierOne)
{
    // What happened before the click and what happens inside the save vary independently, which
    // gives sixteen combinations. The message must depend on the second alone.
    enum class Before { Nothing, ToldFailure, UntoldFailure, LeftMessage };
    enum class During { NoDatabaseFailure, Failure, LostConnection, UnregisteredRecompute };
    const std::pair<Before, const char*> befores[] = {{Before::Nothing, "nothing before"},
                                                      {Before::ToldFailure, "an earlier save's failure told"},
                                                      {Before::UntoldFailure, "a failure of other work, not told"},
                                                      {Before::LeftMessage, "a message left in the error state"}};
    const std::pair<During, const char*> durings[] = {{During::NoDatabaseFailure, "no failure of the database"},
                                                      {During::Failure, "a statement failed"},
                                                      {During::LostConnection, "the connection lost"},
                                                      {During::UnregisteredRecompute, "a recompute of an unknown kind"}};
    // A statement the fault hook fails; the step keeps quiet about it.
    const auto failQuietly = [this](const QString& sql, db::Connection::Fault fault = db::Connection::Fault::Error) {
        // Arms the hook for the next statement, which then fails with the given fault. It is set
        // back to 0 afterwards so that statements the window runs itself are not hit.
        cnn().failStatement(1, fault);
        EXPECT_FALSE(cnn().execute(sql));
        cnn().failStatement(0);
    };
    const QString notDone = QStringLiteral("Proses Dokumen DU-1 gagal: tidak ada yang disimpan...!!!");
    for (const auto& [before, beforeName] : befores) {
        for (const auto& [during, duringName] : durings) {
            SCOPED_TRACE(std::string(beforeName) + ", " + duringName);
            // A new window for each combination, so nothing it remembers of an earlier save can
            // affect the message.
            StepsWindow w;
            w.open(true);
            WindowDriver d(&w);
            if (before == Before::ToldFailure) {
                w.saving = [&] {
                    // The marker earlier_save in the statement is what the check on the log text
                    // looks for later; if it turned up there, the message would be telling an old
                    // failure.
                    failQuietly(QStringLiteral("select 1 as earlier_save"));
                    oSystem->SetError(cnn());
                    return DocumentSave::Result::Failed;
                };
                d.click(QStringLiteral("cmdSave"));
                // Taking the texts here also clears them, so the count of one after the second
                // click covers that click alone.
                const QStringList told = prompter.takeTexts();
                ASSERT_EQ(told.size(), 1);
                ASSERT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
            } else if (before == Before::UntoldFailure) {
                // Leaves a failure on the connection that no message was shown for, the case most
                // easily mistaken for the save's own.
                failQuietly(QStringLiteral("select 1 as other_work"));
            } else if (before == Before::LeftMessage) {
                // Sets the shared error state directly, as other work would leave it, without a
                // database failure behind it.
                nErrNo = -1;
                sErrMsg = QStringLiteral("Pesan dari pekerjaan lain...!!!");
            }
            // The lambda below uses this plain copy because C++17 does not let a lambda capture a
            // structured binding.
            const During now = during;
            w.saving = [&, now] {
                if (now == During::Failure)
                    failQuietly(QStringLiteral("select 2 as this_save"));
                else if (now == During::LostConnection)
                    failQuietly(QStringLiteral("select 2 as this_save"), db::Connection::Fault::ConnectionLost);
                else if (now == During::UnregisteredRecompute)
                    documents::DocumentServices::recomputeState(QStringLiteral("NO-SUCH-KIND"), QStringLiteral("DU-1"), true);
                // Failed is returned with no text set by the step itself, so reportSave() has to
                // find the cause on its own.
                return DocumentSave::Result::Failed;
            };
            d.click(QStringLiteral("cmdSave"));
            const QStringList told = prompter.takeTexts();
            // Exactly one message: neither silence nor the old failure told beside the new one.
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|'));
            const QString& shown = told[0];
            // Fetches what was logged under the reference in the message, so the statement behind
            // the message can be checked and not just its wording.
            const QString logged = testsupport::loggedUnder(shown);
            EXPECT_FALSE(logged.contains(QLatin1String("earlier_save")) || logged.contains(QLatin1String("other_work"))) << logged;
            switch (during) {
            case During::NoDatabaseFailure:
                // Compared as a whole, so an added log reference would fail it: there is no
                // database failure to refer to.
                EXPECT_EQ(shown, notDone);
                break;
            case During::Failure:
                EXPECT_TRUE(shown.startsWith(QStringLiteral("Proses Dokumen DU-1 gagal: "))) << shown;
                EXPECT_TRUE(testsupport::isWordedFailure(shown)) << shown;
                EXPECT_TRUE(logged.contains(QLatin1String("this_save"))) << logged;
                break;
            case During::LostConnection:
                // A lost connection is told in its own words, not as a failed document, yet it
                // still carries a reference to the logged statement.
                EXPECT_TRUE(shown.startsWith(clash::lostConnectionText())) << shown;
                EXPECT_TRUE(testsupport::isWordedFailure(shown)) << shown;
                EXPECT_TRUE(logged.contains(QLatin1String("this_save"))) << logged;
                break;
            case During::UnregisteredRecompute:
                // No statement fails here; the unknown kind is refused by the recompute. The
                // operator sees a sentence about the recompute, and the kind's name is looked for
                // in the log.
                EXPECT_TRUE(shown.startsWith(QStringLiteral("Menghitung ulang status dokumen DU-1 gagal: tidak ada yang disimpan"))) << shown;
                EXPECT_TRUE(logged.contains(QLatin1String("NO-SUCH-KIND"))) << logged;
                break;
            }
            // Reporting must leave the shared error state empty, also after LeftMessage, or the
            // next piece of work would find this message there.
            EXPECT_EQ(nErrNo, 0);
            EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg;
            w.close();
        }
    }
}

// A step of an approval or delete that failed without leaving a text fails its write with the failure of the
// database met since the write began (logged under the reference shown), otherwise as the program's own failure.
// A failure met before the write began, told or not, is never told as the step's.
TEST_P(EntrySteps, AnApprovalStepThatFailedWithoutATextNeverTellsAFailureFromBeforeTheWrite)
{
    const auto failQuietly = [this](const QString& sql, db::Connection::Fault fault = db::Connection::Fault::Error) {
        cnn().failStatement(1, fault);
        EXPECT_FALSE(cnn().execute(sql));
        cnn().failStatement(0);
    };
    // Without the document's number, unlike the text for a save, although the transaction is given
    // "Dokumen DU-1".
    const QString notDone = QStringLiteral("Proses gagal: tidak ada yang disimpan...!!!");
    enum class Earlier { Nothing, Failure, Clash };
    const std::pair<Earlier, const char*> earliers[] = {{Earlier::Nothing, "nothing before"},
                                                        {Earlier::Failure, "an earlier failure told"},
                                                        {Earlier::Clash, "an earlier clash told"}};
    // Both ways of reporting are run with each earlier event, with and without a failure inside
    // the write: twelve rounds in all.
    for (const WriteTransaction::Report report : {WriteTransaction::Report::SharedError, WriteTransaction::Report::Alert}) {
        for (const auto& [earlier, earlierName] : earliers) {
            for (const bool during : {false, true}) {
                SCOPED_TRACE(std::string(report == WriteTransaction::Report::Alert ? "alert" : "shared error") + ", " + earlierName
                             + (during ? ", a statement of the write failed" : ", no failure of the database"));
                if (earlier != Earlier::Nothing) {
                    // A clash is played as a deadlock fault, any other earlier failure as a plain
                    // error; both carry the marker earlier_failure.
                    failQuietly(QStringLiteral("select 1 as earlier_failure"),
                                earlier == Earlier::Clash ? db::Connection::Fault::Deadlock : db::Connection::Fault::Error);
                    oSystem->SayAlert(cnn().errorText());
                    ASSERT_EQ(prompter.takeTexts().size(), 1);
                }
                // Clears the shared state so that what is found there after the write was put
                // there by the write.
                nErrNo = 0;
                sErrMsg.clear();
                {
                    // The inner block ends the transaction before the messages are read, so one
                    // shown as it is destroyed would be counted too.
                    WriteTransaction wt(report, QStringLiteral("Dokumen DU-1"));
                    ASSERT_FALSE(wt.failed());
                    // Runs after the transaction has begun, which is what makes this failure the
                    // step's own; the earlier one came before that point.
                    if (during)
                        failQuietly(QStringLiteral("select 2 as this_step"));
                    // The false it returns is the step's result; the lasting effect is on the
                    // transaction, which is marked failed as the next check shows.
                    EXPECT_FALSE(DocumentApproval::stepFailed(wt));
                    EXPECT_TRUE(wt.failed());
                }
                // In this mode the text is left for the caller in the shared error state. It is
                // shown here by hand, so the checks that follow serve both modes, and then cleared
                // for the next round.
                if (report == WriteTransaction::Report::SharedError) {
                    EXPECT_EQ(nErrNo, -1);
                    oSystem->SayAlert(sErrMsg);
                    nErrNo = 0;
                    sErrMsg.clear();
                }
                const QStringList told = prompter.takeTexts();
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|'));
                const QString logged = testsupport::loggedUnder(told[0]);
                // Checked in every round: even when no statement of the write failed, the earlier
                // failure must not be offered as the cause.
                EXPECT_FALSE(logged.contains(QLatin1String("earlier_failure"))) << logged;
                if (during) {
                    EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
                    EXPECT_TRUE(logged.contains(QLatin1String("this_step"))) << logged;
                } else {
                    // With nothing failed in the database the fixed sentence stands alone,
                    // whatever was told before the write.
                    EXPECT_EQ(told[0], notDone);
                }
            }
        }
    }
}
