// Announcements: the maintenance list of the login company and location (30 days up to today, a month by
// F3), the after-login display (every company, 30 days back and later), adding, editing and deleting with
// their rights and messages.

#include "DbTest.h"
#include "FailedReadTold.h"
#include "WindowDriver.h"
#include "admin/AdminMenus.h"
#include "admin/frmAnnouncement.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

// Runs the announcement window against a test database with simulated keys and clicks, and
// compares what the grid lists with what the table holds. Each test inserts its rows first and
// then shows the window through a helper that queues the test's steps for the moment the dialog is
// up, so the checks on the grid run while the window is open and the checks on the table mostly
// after it has closed. The window is told to take 31 March 2024 as today, which makes 1 March the
// first day of the 30-day period whatever the real date is. Texts and answers of message boxes
// pass through the shared prompter: an answer has to be queued before the click that asks, and the
// texts are taken after it.
const QDate kToday(2024, 3, 31);
const QString kSaveQuestion = QStringLiteral("Simpan perubahan data Pengumuman ini... ?");

class AnnouncementWindow : public DbTest {
protected:
    // Stores one row with the operator fixed as LAIN, so that rows the window saves itself, which
    // carry ADMIN, can be told apart in stored(). The ASSERT leaves just this helper when the
    // insert fails: the test is marked as failed but runs on.
    void add(const char* ptid, const char* loid, const QDate& day, const QString& text)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Announcement (PTID, LOID, Tanggal, Announcement, Operator) "
                                                 "VALUES (?, ?, ?, ?, 'LAIN')"),
                                  {QString::fromLatin1(ptid), QString::fromLatin1(loid), day, text}));
    }
    // Places rows on both sides of each limit. Seen from 31 March 2024, A0 is 31 days back, A1
    // exactly 30, A2 today and A3 five days ahead, while B1 and B2 lie inside the period but
    // belong to another company and another location.
    void fixtureRows()
    {
        add("GEN", "K", QDate(2024, 2, 29), QStringLiteral("A0 kabisat"));
        add("GEN", "K", QDate(2024, 3, 1), QStringLiteral("A1 awal"));
        add("GEN", "K", QDate(2024, 3, 31), QStringLiteral("A2 hari ini"));
        add("GEN", "K", QDate(2024, 4, 5), QStringLiteral("A3 nanti"));
        add("XYZ", "K", QDate(2024, 3, 15), QStringLiteral("B1 perusahaan lain"));
        add("GEN", "ZZ", QDate(2024, 3, 20), QStringLiteral("B2 lokasi lain"));
    }
    // The texts the grid lists, top to bottom.
    QStringList listed(WindowDriver& d)
    {
        auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
        QStringList out;
        // Reads column 1 from the model and not from the painted grid, so rows scrolled out of
        // sight are counted too.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 1).data().toString();
        return out;
    }
    // The flag is a column name, which SQL cannot take as a bound value, so it is put into the
    // statement text; pass fixed names here and nothing else. The value itself is bound.
    void setRight(const char* flag, int value)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE SetOtorisasi SET %1 = ? WHERE OTORID = 'INV_ANNOUNCEMENT'")
                                      .arg(QString::fromLatin1(flag)),
                                  {value}));
    }
    // Gives one text per row, its fields joined by a bar. Sorting by date and then by text keeps
    // rows of the same day in a fixed order, so whole lists can be compared. The row number is
    // left out because the database assigns it for most rows.
    QStringList stored()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT PTID, LOID, Tanggal, Announcement, Operator FROM Inv_Announcement "
                                             "ORDER BY Tanggal, Announcement"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->text(QStringLiteral("PTID")), rs->text(QStringLiteral("LOID")),
                               rs->value(QStringLiteral("Tanggal")).toDate().toString(Qt::ISODate),
                               rs->text(QStringLiteral("Announcement")), rs->text(QStringLiteral("Operator"))}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Shows the window in the given use, with `action` run on it while it is open; it is closed afterwards.
    void open(bool lookup, const std::function<void(frmAnnouncement&, WindowDriver&)>& action)
    {
        frmAnnouncement w;
        // Has to come before the window is shown, since the period of the first read is counted
        // from this day.
        w.setToday(kToday);
        WindowDriver d(&w);
        // Queued before the show call, because that call does not return until the window is
        // closed.
        onNextModal([&](QWidget*) {
            action(w, d);
            // An ASSERT that fails inside the action returns from the action alone, so this line
            // is still reached and the show call can end.
            w.reject();
        });
        if (lookup)
            w.ShowLookUp();
        else
            w.ShowMe();
    }
};

TEST_P(AnnouncementWindow, MaintenanceShowsTheLastThirtyDaysOfTheLoginLocationAndAMonthByF3)
{
    fixtureRows();
    open(false, [&](frmAnnouncement& w, WindowDriver& d) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Announcement"));
        // 31 March minus 30 days is 1 March, so A1 sits on the edge and is listed, while A0 of 29
        // February misses it by one day. A3 lies after today, B1 and B2 fail on company and
        // location. The newest row comes first.
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("A2 hari ini"), QStringLiteral("A1 awal")}));
        // The first row is shown in the entry, which is locked; the toolbar is on, the save buttons off.
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("A2 hari ini"));
        EXPECT_TRUE(d.get<QPlainTextEdit>(QStringLiteral("txtEntri1"))->isReadOnly());
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
        EXPECT_FALSE(d.enabled(QStringLiteral("dtpDate")));
        // F3: April 2024 through the month dialog.
        onNextModal([](QWidget* dlg) {
            WindowDriver p(dlg);
            // The months count from 0, so index 3 is April.
            p.get<QComboBox>(QStringLiteral("cboBulan"))->setCurrentIndex(3);
            p.type(QStringLiteral("txtTahun"), QStringLiteral("2024"));
            p.click(QStringLiteral("cmdSave"));
        });
        // The steps for the month dialog are queued above because the key press opens the dialog
        // and comes back after it has closed.
        d.key(QStringLiteral("tdbGrid"), Qt::Key_F3);
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("A3 nanti")});
        // A chosen month runs from its first to its last day and is not cut off at today: A3 of 5
        // April is listed although today is 31 March.
        EXPECT_EQ(w.dataClass()->Periode1, QDate(2024, 4, 1));
        EXPECT_EQ(w.dataClass()->Periode2, QDate(2024, 4, 30));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("A3 nanti"));
    });
}

TEST_P(AnnouncementWindow, AMonthThatCannotBeReadIsToldAndTheListKeepsItsMonth)
{
    fixtureRows();
    open(false, [&](frmAnnouncement& w, WindowDriver& d) {
        prompter.clear();
        // Taken before the fault, so that the check further down counts the failures of this step
        // and none from earlier.
        const quint64 before = db::Connection::failureCount();
        onNextModal([&](QWidget* dlg) {
            WindowDriver p(dlg);
            p.get<QComboBox>(QStringLiteral("cboBulan"))->setCurrentIndex(3);
            p.type(QStringLiteral("txtTahun"), QStringLiteral("2024"));
            // Armed inside the dialog, right before its save button, so that statement 1 is the
            // read of the chosen month and not one made while the window was opening.
            cnn().failStatement(1);
            p.click(QStringLiteral("cmdSave"));
        });
        d.key(QStringLiteral("tdbGrid"), Qt::Key_F3);
        // Disarmed before the checks, so that a fault that was not used up cannot hit a later
        // statement.
        cnn().failStatement(0);
        testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Announcement"), prompter.takeTexts());
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("A2 hari ini"), QStringLiteral("A1 awal")}));
        // The period has to fall back together with the rows. If it stayed on April, the window
        // would hold a period that does not match the March rows it lists.
        EXPECT_EQ(w.dataClass()->Periode1, kToday.addDays(-30));
        EXPECT_EQ(w.dataClass()->Periode2, kToday);
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("A2 hari ini"));
    });
}

TEST_P(AnnouncementWindow, AfterLoginEveryCompanyFromThirtyDaysBackAndLaterWithTheToolbarOff)
{
    fixtureRows();
    open(true, [&](frmAnnouncement& w, WindowDriver& d) {
        EXPECT_TRUE(w.isLookup());
        // The period has a start but no end here, so A3 of 5 April leads the list, and company and
        // location no longer matter. A0 is still one day too old, which leaves five of the six
        // rows.
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("A3 nanti"), QStringLiteral("A2 hari ini"), QStringLiteral("B2 lokasi lain"),
                                          QStringLiteral("B1 perusahaan lain"), QStringLiteral("A1 awal")}));
        auto* bar = w.tlbMenu;
        for (const char* key : {"New", "Edit", "Delete"})
            EXPECT_FALSE(bar->button(QString::fromLatin1(key))->isEnabled()) << key;
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdCancel")));
        // The grid keys still act, with their rights: Enter edits the current row.
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        EXPECT_TRUE(d.enabled(QStringLiteral("cmdSave")));
        EXPECT_FALSE(d.get<QPlainTextEdit>(QStringLiteral("txtEntri1"))->isReadOnly());
        d.click(QStringLiteral("cmdCancel"));
        // Cancelling the edit leaves the toolbar on, although the window opened with these buttons
        // off.
        for (const char* key : {"New", "Edit", "Delete"})
            EXPECT_TRUE(bar->button(QString::fromLatin1(key))->isEnabled()) << key;
    });
    // Nothing of the last 30 days (an older one only): no window comes after the log-in, and nothing is said.
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Inv_Announcement")));
    // 31 days back is 29 February, one day before the period starts, so the table is not empty but
    // the list is.
    add("GEN", "K", kToday.addDays(-31), QStringLiteral("Lama"));
    {
        frmAnnouncement w;
        w.setToday(kToday);
        bool shown = false;
        QTimer watch;
        watch.setInterval(10);
        // No window is expected, so a timer looks for one instead of a queued step. If one does
        // come, the timer closes it; otherwise ShowLookUp would wait for an operator and the test
        // would hang instead of failing.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                shown = true;
                m->close();
            }
        });
        watch.start();
        w.ShowLookUp();
        // Keeps the event loop running a little longer, so that a window opened late would still
        // be noticed by the timer.
        WindowDriver::settle(50);
        watch.stop();
        EXPECT_FALSE(shown);
        EXPECT_TRUE(prompter.empty());
    }
    // The maintenance list of a month without any: edit and delete do nothing and say nothing.
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Inv_Announcement")));
    // Unlike the after-login display, the maintenance window does open with an empty list. Save
    // staying off shows that Enter started no edit without a row.
    open(false, [&](frmAnnouncement&, WindowDriver& d) {
        EXPECT_EQ(listed(d), QStringList{});
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Delete);
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
    });
}

// After the log-in the list opens by itself: a list that cannot be read (the database's error, the session cut)
// is told once in the system's words, and no empty window stands for "no announcements".
TEST_P(AnnouncementWindow, AfterLoginAListThatCannotBeReadIsToldOnceAndNotShownEmpty)
{
    fixtureRows();
    // The cut session comes last, so the opening after the loop also shows that the list can be
    // read again once a connection was lost.
    for (const db::Connection::Fault fault : {db::Connection::Fault::Error, db::Connection::Fault::ConnectionLost}) {
        SCOPED_TRACE(int(fault));
        prompter.clear();
        frmAnnouncement w;
        w.setToday(kToday);
        bool shown = false;
        QTimer watch;
        watch.setInterval(10);
        // As in the test above, a window that should not come is closed here so that the run
        // cannot hang on it.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                shown = true;
                m->close();
            }
        });
        watch.start();
        const quint64 before = db::Connection::failureCount();
        // Armed after the window was built and directly before it is shown, so the first statement
        // of ShowLookUp is the one that fails.
        cnn().failStatement(1, fault);
        w.ShowLookUp();
        cnn().failStatement(0);
        watch.stop();
        EXPECT_FALSE(shown);
        expectFailedReadTold(before, QStringLiteral("Inv_Announcement"), prompter.takeTexts());
    }
    // Read again, the list opens with its rows.
    open(true, [&](frmAnnouncement&, WindowDriver& d) { EXPECT_EQ(listed(d).size(), 5); });
}

// Adding stays in add mode after each save, and the grid is read again when the operator cancels.
// The test goes through a refused text, a declined question and two saves before it looks at the
// list.
TEST_P(AnnouncementWindow, TwoAddedInARowAppearOnlyAfterCancel)
{
    add("GEN", "K", QDate(2024, 3, 10), QStringLiteral("Lama"));
    open(false, [&](frmAnnouncement& w, WindowDriver& d) {
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Insert);
        EXPECT_TRUE(w.isNewRecord());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri1"));
        EXPECT_EQ(d.get<ui::DateBox>(QStringLiteral("dtpDate"))->date(), kToday);
        // Blanks only: refused.
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("   "));
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Pengumuman tidak boleh kosong...!!!")});
        // "No" to the question stores nothing.
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("Tidak jadi"));
        // Queued before the click, since the question is asked while the click is being handled.
        prompter.answer(false);
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{kSaveQuestion});
        // The quote and the backslash would break or change the text if it were put into the SQL
        // unescaped; the comparison at the end expects both unchanged.
        for (const QString& text : {QStringLiteral("Rapat 'Senin'"), QStringLiteral("Stok opname \\ gudang")}) {
            // A date other than today, so that the stored rows show the date of the box being
            // saved and not the default.
            d.get<ui::DateBox>(QStringLiteral("dtpDate"))->setDate(QDate(2024, 3, 20));
            d.type(QStringLiteral("txtEntri1"), text);
            prompter.answer(true);
            d.click(QStringLiteral("cmdSave"));
            EXPECT_EQ(prompter.takeTexts(), QStringList{kSaveQuestion});
            // Ready for the next one; the list does not show it yet.
            EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QString());
            EXPECT_TRUE(d.enabled(QStringLiteral("cmdSave")));
            EXPECT_EQ(listed(d), QStringList{QStringLiteral("Lama")});
        }
        d.click(QStringLiteral("cmdCancel"));
        // The one row from before plus the two saved ones, read when the add mode ends.
        EXPECT_EQ(listed(d).size(), 3);
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
    });
    // The declined text is missing, the older row keeps its operator, and the two new rows carry
    // the login company, the login location and ADMIN.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("GEN|K|2024-03-10|Lama|LAIN"),
                                     QStringLiteral("GEN|K|2024-03-20|Rapat 'Senin'|ADMIN"),
                                     QStringLiteral("GEN|K|2024-03-20|Stok opname \\ gudang|ADMIN")}));
}

// The rows are inserted as Pertama, Besar, Tengah but listed by date as Besar, Tengah, Pertama, so
// an action that went by insertion order would hit the wrong row. The number 70001 is above 65535;
// cut to 16 bits it would become 4465 and match no row here.
TEST_P(AnnouncementWindow, EditAndDeleteActOnTheRowShownWhateverItsNumber)
{
    add("GEN", "K", QDate(2024, 3, 10), QStringLiteral("Pertama"));
    // A row numbered beyond what a 16-bit number holds.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Announcement (SeqNo, PTID, LOID, Tanggal, Announcement, Operator) "
                                             "VALUES (70001, 'GEN', 'K', '2024-03-20', 'Besar', 'LAIN')")));
    add("GEN", "K", QDate(2024, 3, 15), QStringLiteral("Tengah"));
    open(false, [&](frmAnnouncement&, WindowDriver& d) {
        // value(0) gives an empty text for an empty list where an index would abort, so a missing
        // row ends as a plain failed check.
        ASSERT_EQ(listed(d).value(0), QStringLiteral("Besar"));
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("Besar diubah"));
        prompter.answer(true);
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{kSaveQuestion});
        // A saved edit ends the entry and reads the list again at once, unlike a saved addition.
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
        EXPECT_EQ(listed(d).value(0), QStringLiteral("Besar diubah"));
        // Delete the second row after moving to it.
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Down);
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("Tengah"));
        // After the No the grid must still stand on Tengah, because the second Delete is sent
        // without moving again.
        prompter.answer(false);
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Data ?")});
        EXPECT_EQ(listed(d).size(), 3);
        prompter.answer(true);
        d.key(QStringLiteral("tdbGrid"), Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Data ?")});
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("Besar diubah"), QStringLiteral("Pertama")}));
    });
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("GEN|K|2024-03-10|Pertama|LAIN"), QStringLiteral("GEN|K|2024-03-20|Besar diubah|ADMIN")}));
    // Looked up by its number to show that the row was changed in place and not deleted and added
    // again under a new number.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Announcement FROM Inv_Announcement WHERE SeqNo = 70001")).toString(),
              QStringLiteral("Besar diubah"));
}

TEST_P(AnnouncementWindow, EachActionAsksItsRight)
{
    add("GEN", "K", QDate(2024, 3, 10), QStringLiteral("Ada"));
    const QStringList before = stored();
    // One action: the rights column switched off for it, the grid key that starts it, and the verb
    // expected in the refusal.
    struct Case {
        const char* flag;
        Qt::Key key;
        const char* verb;
    };
    for (const Case& c : {Case{"tambah", Qt::Key_Insert, "menambah"}, Case{"koreksi", Qt::Key_Return, "merubah"},
                          Case{"hapus", Qt::Key_Delete, "menghapus"}}) {
        SCOPED_TRACE(c.flag);
        // Switched off before the window opens and back on after it, so that each pass lacks
        // exactly one of the three rights.
        setRight(c.flag, 0);
        open(false, [&](frmAnnouncement&, WindowDriver& d) {
            d.key(QStringLiteral("tdbGrid"), c.key);
            EXPECT_EQ(prompter.takeTexts(),
                      QStringList{QStringLiteral("Maaf, anda tidak berhak untuk %1 data ini...!!!").arg(QString::fromLatin1(c.verb))});
            EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
            // Other keys never ask a right.
            d.key(QStringLiteral("tdbGrid"), Qt::Key_A);
            EXPECT_TRUE(prompter.empty());
        });
        setRight(c.flag, 1);
    }
    EXPECT_EQ(stored(), before);
}

TEST_P(AnnouncementWindow, OpensThroughTheRegistryInBothUses)
{
    registerAdminWindows();
    // Uses the real date, because the registry builds the window itself and setToday is not called
    // on it. With an older row the after-login display would find nothing to list and would not
    // open.
    add("GEN", "K", QDate::currentDate(), QStringLiteral("Hari ini"));
    for (const bool lookup : {false, true}) {
        bool seen = false;
        onNextModal([&](QWidget* dlg) {
            auto* w = qobject_cast<frmAnnouncement*>(dlg);
            ASSERT_NE(w, nullptr);
            // Stays false when no window comes or when it opens in the other use, so the check
            // after the call covers both.
            seen = w->isLookup() == lookup;
            w->reject();
        });
        EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmAnnouncement"), {{QStringLiteral("lookup"), lookup}}));
        EXPECT_TRUE(seen);
    }
}

// TEST_P defines patterns without running them; this line supplies the instances.
ERP_DB_TEST_SUITE(AnnouncementWindow);

}  // namespace
