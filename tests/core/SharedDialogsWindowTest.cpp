// The shared small dialogs: progress, month and year, date range with partner, notes.
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmNotes.h"
#include "core/frmPeriodTrans.h"
#include "core/frmPeriode.h"
#include "core/frmProcess.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowHost.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace testsupport;

// Works the dialogs as a user would, through their named child widgets, then compares the public
// fields they leave behind and the flag carried by MeClose. The fixture supplies what the dialogs
// reach through globals: the system object with a scripted prompter, and a main window whose MDI
// area hosts child windows. A modal ShowMe returns only once the dialog has closed, so its steps
// are handed to onNextModal beforehand; modeless and MDI dialogs are driven after the show call
// returns. Field values go in before showing and are read after closing.
class SharedDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        oSystem = &m_sys;
        m_sys.setPrompter(&prompter);
        m_main.resize(800, 600);
        // The main window owns the area as its central widget, so m_area is a plain pointer that
        // is not deleted here.
        m_main.setCentralWidget(m_area = new QMdiArea(&m_main));
        ui::WindowHost::setMdiArea(m_area);
        m_main.show();
    }
    void TearDown() override
    {
        // A test that leaves something in the prompter fails here, and the text says what was
        // left.
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        // The registry outlives the test, and the opener added by the partner picker test captures
        // that test's local variables by reference, so it must not stay registered.
        OpenerRegistry::instance().remove(QStringLiteral("frmBP"));
        ui::WindowHost::setMdiArea(nullptr);
        // m_sys ends with the fixture; the global must not go on pointing at it.
        oSystem = nullptr;
    }

    clsSystem m_sys;
    ScriptedPrompter prompter;
    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
};

TEST_F(SharedDialogs, ProgressCountsWholePercentages)
{
    // Each label is the text after one more step, so the length of the list is also the number of
    // steps. Percentages are cut, not rounded: 2 of 3 is 66.7 and shows 66 %.
    struct Case {
        int max;
        QStringList labels;
    } const cases[] = {
        {3, {QStringLiteral("33 %"), QStringLiteral("66 %"), QStringLiteral("100 %")}},
        {0, {QStringLiteral("100 %")}},
        {100, {QStringLiteral("1 %"), QStringLiteral("2 %")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        frmProcess p;
        p.ShowMe();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("0 %"));
        p.setMax(c.max);
        // A maximum of 0 is held as 1, so that a single step already makes 100 %.
        EXPECT_EQ(p.maximum(), c.max == 0 ? 1 : c.max);
        QStringList seen;
        for (int i = 0; i < c.labels.size(); ++i) {
            p.Process();
            seen << p.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        }
        EXPECT_EQ(seen, c.labels);
    }
    // One step too many keeps the bar full.
    frmProcess p;
    // This window is never shown: the counting does not depend on ShowMe.
    p.setMax(1);
    p.Process();
    p.Process();
    EXPECT_EQ(p.findChild<QProgressBar*>(QStringLiteral("PBar"))->value(), 1);
    EXPECT_EQ(p.percentText(), QStringLiteral("100 %"));
}

TEST_F(SharedDialogs, ProgressLabelRepaintsInsideABusyLoop)
{
    // The label is painted during the loop itself, without the event loop running in between.
    class PaintCounter : public QObject {
    public:
        int paints = 0;
        // Returning false lets the event go on to the label, which still paints itself; the
        // comparison adds 1 for a paint event and 0 for any other.
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    frmProcess p;
    p.ShowMe();
    p.setMax(5);
    auto* label = p.findChild<QLabel*>(QStringLiteral("Label1"));
    // Installed after ShowMe and setMax, so that paints delivered during those calls are not
    // counted.
    label->installEventFilter(&counter);
    for (int i = 0; i < 5; ++i)
        p.Process();
    // Qt merges repaint requests left waiting for the event loop, so five paints for five steps
    // show that Process gets the label painted before it returns. More than five do no harm.
    EXPECT_GE(counter.paints, 5);
}

TEST_F(SharedDialogs, MonthAndYearDialog)
{
    // Months count from 1 and 0 means none. In the first case month 3 opens at list index 2, and
    // choosing Desember, index 11, gives back 12. The refused cases end in a cancel, so their
    // expected values are the ones put in.
    struct Case {
        int bulan, tahun;
        const char* choose;  // nullptr: leave the month
        const char* year;    // typed into the year box
        bool saved;
        int outBulan, outTahun;
    } const cases[] = {
        {3, 2024, "Desember", "2025", true, 12, 2025},
        {0, 2024, nullptr, "2024", true, 0, 2024},  // no month selected stays none
        {5, 2024, nullptr, "-123", true, 5, -123},
        {5, 2024, nullptr, "0999", false, 5, 2024},  // becomes 999 when the box is left: refused
        {5, 2024, nullptr, "20x4", false, 5, 2024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        frmPeriode dlg;
        dlg.Bulan = c.bulan;
        dlg.Tahun = c.tahun;
        // The spy has to be connected before ShowMe, because the signal is sent while that call is
        // still running.
        QSignalSpy closed(&dlg, &ui::EntryWindow::MeClose);
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Periode"));
            auto* months = d.get<QComboBox>(QStringLiteral("cboBulan"));
            EXPECT_EQ(months->count(), 12);
            EXPECT_EQ(months->itemText(0), QStringLiteral("Januari"));
            // For month 0 this expects index -1, which is how a combo box reports that nothing is
            // selected.
            EXPECT_EQ(months->currentIndex(), c.bulan - 1);
            EXPECT_EQ(d.text(QStringLiteral("txtTahun")), QString::number(c.tahun));
            if (c.choose)
                d.choose(QStringLiteral("cboBulan"), QString::fromLatin1(c.choose));
            d.type(QStringLiteral("txtTahun"), QString::fromLatin1(c.year));
            d.click(QStringLiteral("cmdSave"));
            // A refused year keeps the dialog open, gives one message and puts the focus back in
            // the year box.
            if (!c.saved) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tahun yang dimasukkan tidak valid...!!!")});
                EXPECT_EQ(d.focusedName(), QStringLiteral("txtTahun"));
                // Escape does not cancel this dialog.
                d.key(Qt::Key_Escape);
                EXPECT_TRUE(w->isVisible());
                // Without this click the dialog would stay open and ShowMe would not return.
                d.click(QStringLiteral("cmdCancel"));
            }
        });
        dlg.ShowMe();
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.at(0).at(0).toBool(), c.saved);
        EXPECT_EQ(dlg.Bulan, c.outBulan);
        EXPECT_EQ(dlg.Tahun, c.outTahun);
    }
}

TEST_F(SharedDialogs, MonthAndYearDialogWithoutModality)
{
    frmPeriode dlg;
    dlg.Bulan = 1;
    dlg.Tahun = 2025;
    QSignalSpy closed(&dlg, &ui::EntryWindow::MeClose);
    // This call returns with the dialog still open, so the test drives it directly and needs no
    // onNextModal.
    dlg.ShowModeless();
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    WindowDriver d(&dlg);
    d.choose(QStringLiteral("cboBulan"), QStringLiteral("Maret"));
    d.click(QStringLiteral("cmdSave"));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    EXPECT_EQ(dlg.Bulan, 3);
    EXPECT_EQ(dlg.Tahun, 2025);
}

TEST_F(SharedDialogs, DateRangeDialog)
{
    frmPeriodTrans dlg;
    dlg.Date1 = QDate(2025, 1, 1);
    dlg.Date2 = QDate(2025, 1, 31);
    dlg.ID = QStringLiteral("C001");
    QSignalSpy closed(&dlg, &ui::ChildWindow::MeClose);
    dlg.ShowMe(QStringLiteral("Penjualan"));
    ASSERT_TRUE(dlg.isOpen());
    ASSERT_TRUE(dlg.subWindow());
    EXPECT_EQ(dlg.subWindow()->windowTitle(), QStringLiteral("Periode Transaksi Penjualan"));
    // The window is placed a quarter of the way into the main window: at 800 by 600 that is (200,
    // 150).
    EXPECT_EQ(dlg.subWindow()->pos(), QPoint(m_main.width() / 4, m_main.height() / 4));
    WindowDriver d(&dlg);
    EXPECT_EQ(d.get<ui::DateBox>(QStringLiteral("dtpDate0"))->date(), QDate(2025, 1, 1));
    EXPECT_EQ(d.get<ui::DateBox>(QStringLiteral("dtpDate1"))->date(), QDate(2025, 1, 31));
    EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("C001"));
    EXPECT_EQ(d.text(QStringLiteral("cmdVendor")), QStringLiteral("---"));
    // The partner register is not built here: its picker stays disabled.
    EXPECT_FALSE(d.enabled(QStringLiteral("cmdVendor")));

    // Nothing is tested: a backwards range and an empty partner pass.
    d.get<ui::DateBox>(QStringLiteral("dtpDate0"))->setDate(QDate(2025, 3, 1));
    d.focus(QStringLiteral("txtEntri0"));
    d.key(Qt::Key_Delete);  // the focused box has its text selected
    d.click(QStringLiteral("cmdSave"));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    EXPECT_FALSE(dlg.isOpen());
    // The start is now later than the end, 1 March against 31 January, and both are handed back as
    // entered.
    EXPECT_EQ(dlg.Date1, QDate(2025, 3, 1));
    EXPECT_EQ(dlg.Date2, QDate(2025, 1, 31));
    EXPECT_EQ(dlg.ID, QString());

    // Escape cancels; the values stay.
    dlg.ShowMe(QStringLiteral("Retur Penjualan"));
    WindowDriver d2(&dlg);
    d2.type(QStringLiteral("txtEntri0"), QStringLiteral("X"));
    d2.key(QStringLiteral("txtEntri0"), Qt::Key_Escape);
    // The same object was shown a second time under the same spy, so this closing is the second
    // signal, at index 1.
    ASSERT_EQ(closed.count(), 2);
    EXPECT_FALSE(closed.at(1).at(0).toBool());
    // Empty since the save above; the X typed before Escape is dropped.
    EXPECT_EQ(dlg.ID, QString());
}

TEST_F(SharedDialogs, DateRangePartnerPickerComesWithItsRegistration)
{
    frmPeriodTrans dlg;
    dlg.ID = QStringLiteral("C0");
    dlg.ShowMe(QStringLiteral("Nota Kredit"));
    WindowDriver d(&dlg);
    ASSERT_FALSE(d.enabled(QStringLiteral("cmdVendor")));
    QVariantMap asked;
    OpenerRegistry::CloseHandler pending;
    // The opener only keeps the callback instead of answering, so the test can decide when the
    // pick arrives, and can answer more than once.
    OpenerRegistry::instance().add(QStringLiteral("frmBP"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        asked = args;
        pending = done;
    });
    // The dialog was already open when the opener was registered: the button follows the registry
    // without being shown anew.
    EXPECT_TRUE(d.enabled(QStringLiteral("cmdVendor")));
    d.click(QStringLiteral("cmdVendor"));
    EXPECT_TRUE(asked.value(QStringLiteral("lookup")).toBool());
    // The text in the partner box goes along as the search text.
    EXPECT_EQ(asked.value(QStringLiteral("find")).toString(), QStringLiteral("C0"));
    ASSERT_TRUE(pending);
    // A picker closed without a choice leaves the box as it was.
    pending(false, {});
    EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("C0"));
    pending(true, {{QStringLiteral("BP_Id"), QStringLiteral("C777")}});
    EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("C777"));
    d.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(dlg.ID, QStringLiteral("C777"));
    // A pick that arrives after the dialog closed changes nothing.
    pending(true, {{QStringLiteral("BP_Id"), QStringLiteral("LATE")}});
    // The dialog object still exists here, only closed; the late answer must not reach the ID its
    // caller reads.
    EXPECT_EQ(dlg.ID, QStringLiteral("C777"));
}

TEST_F(SharedDialogs, NotesWithAndWithoutTheReceiveDate)
{
    // The limit is this day, not the moment: a receive date of 10 June passes, 11 June is refused.
    dServerDate = QDateTime(QDate(2025, 6, 10), QTime(9, 30));
    struct Case {
        bool showDate;
        QDate picked;
        bool saved;
    } const cases[] = {
        {true, QDate(2025, 6, 10), true},    // the server's day itself
        {true, QDate(2025, 6, 11), false},   // later than the server's date
        {false, QDate(), true},              // not shown: not compared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toString().toStdString());
        frmNotes dlg;
        dlg.Notes = QStringLiteral("first line");
        dlg.NotesDate = QDate(2030, 1, 1);  // later than the server's date, and kept as it is when not shown
        dlg.NotesPIC = QStringLiteral("ANI");
        dlg.NotesUpdate = QStringLiteral("01/06/2025 10:00");
        QSignalSpy closed(&dlg, &ui::EntryWindow::MeClose);
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Notes"));
            EXPECT_EQ(d.text(QStringLiteral("txtNotes")), QStringLiteral("first line"));
            // The receive fields and their labels appear or disappear together.
            for (const char* name : {"dtpDate", "txtEntri0", "txtEntri1", "lbldtpDate", "lbltxtEntri0", "lbltxtEntri1"})
                EXPECT_EQ(d.visible(QString::fromLatin1(name)), c.showDate) << name;
            if (c.showDate) {
                EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("ANI"));
                EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("01/06/2025 10:00"));
                d.get<ui::DateBox>(QStringLiteral("dtpDate"))->setDate(c.picked);
                d.type(QStringLiteral("txtEntri0"), QStringLiteral("BUDI"));
            }
            d.focus(QStringLiteral("txtNotes"));
            // Moves the caret to the end of the text, so that the typing extends the note and does
            // not replace it.
            d.key(Qt::Key_End, Qt::ControlModifier);
            d.typeHere(QStringLiteral(" more"));
            d.click(QStringLiteral("cmdSave"));
            if (!c.saved) {
                EXPECT_EQ(prompter.takeTexts(),
                          QStringList{QStringLiteral("Tanggal yang dimasukkan tidak bisa lebih besar dari tanggal hari ini...!!!")});
                EXPECT_EQ(d.focusedName(), QStringLiteral("dtpDate"));
                d.click(QStringLiteral("cmdCancel"));
            }
        });
        dlg.ShowMe(c.showDate);
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.at(0).at(0).toBool(), c.saved);
        // Shown at most, never changed by the dialog, whether it is saved or cancelled.
        EXPECT_EQ(dlg.NotesUpdate, QStringLiteral("01/06/2025 10:00"));
        // Date and person come back only from a save with the fields shown. In the last case the
        // date of 2030 survives a save although it lies after the server's day; in the refused
        // case BUDI is dropped with the cancel.
        if (c.saved && c.showDate) {
            EXPECT_EQ(dlg.NotesDate, c.picked);
            EXPECT_EQ(dlg.NotesPIC, QStringLiteral("BUDI"));
        } else {
            EXPECT_EQ(dlg.NotesDate, QDate(2030, 1, 1));
            EXPECT_EQ(dlg.NotesPIC, QStringLiteral("ANI"));
        }
        // The note itself depends on the save alone, not on whether the receive fields were shown.
        EXPECT_EQ(dlg.Notes, c.saved ? QStringLiteral("first line more") : QStringLiteral("first line"));
    }
}
