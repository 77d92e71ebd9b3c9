// The program's note on the main window's status line against the status tips of what the mouse crosses: the
// pointer moved over a list grid's viewport (real enter, move and leave events) shows the grid's keys while no
// note stands, and leaves a note standing until the program writes the next one.
#include "WindowDriver.h"

#include "platform/ui/KeyHints.h"
#include "platform/ui/StatusNote.h"

#include <QMainWindow>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

struct ListOnMain {
    QMainWindow main;
    QStandardItemModel rows{20, 4};
    QTableView* grid = nullptr;
    QString keys;

    ListOnMain()
    {
        main.resize(900, 600);
        auto* central = new QWidget(&main);
        auto* box = new QVBoxLayout(central);
        grid = new QTableView(central);
        grid->setModel(&rows);
        box->addWidget(grid);
        // Room below the grid: the pointer leaves it onto the window.
        box->addSpacing(120);
        main.setCentralWidget(central);
        main.statusBar();
        ui::showKeyHints(grid, {{Qt::Key_F5, QStringLiteral("Cari")}, {Qt::Key_Delete, QStringLiteral("Hapus")}});
        keys = grid->statusTip();
        WindowDriver(&main).show();
    }
    QString line() const { return main.statusBar()->currentMessage(); }
    void crossGrid()
    {
        WindowDriver::moveMouseAcross(grid->viewport());
        // And down out of the grid, onto the window below it.
        QTest::mouseMove(main.windowHandle(), main.centralWidget()->mapTo(&main, QPoint(10, main.centralWidget()->height() - 20)));
        WindowDriver::settle();
    }
};

}  // namespace

TEST(StatusNote, TheGridsKeysShowOnTheLineOnlyWhileNoNoteStands)
{
    ListOnMain w;
    ASSERT_FALSE(w.keys.isEmpty());

    // No note: the keys show while the pointer is over the grid and go as it leaves.
    WindowDriver::moveMouseAcross(w.grid->viewport(), -w.grid->viewport()->width() / 2);
    EXPECT_EQ(w.line(), w.keys) << "the pointer's events did not reach the grid";
    w.crossGrid();
    EXPECT_EQ(w.line(), QString());

    // A note stands through the pointer crossing the grid, over it and after it.
    ui::showStatusNote(&w.main, QStringLiteral("SJ-001 telah diposting"));
    WindowDriver::moveMouseAcross(w.grid->viewport(), -w.grid->viewport()->width() / 2);
    EXPECT_EQ(w.line(), QStringLiteral("SJ-001 telah diposting"));
    w.crossGrid();
    w.crossGrid();
    EXPECT_EQ(w.line(), QStringLiteral("SJ-001 telah diposting"));
    EXPECT_EQ(ui::statusNote(&w.main), QStringLiteral("SJ-001 telah diposting"));
    // The grid's keys are still to be read in its tool tip.
    EXPECT_TRUE(w.grid->toolTip().contains(QStringLiteral("F5: Cari")));

    // The next note takes the line, and stands as the first did.
    ui::showStatusNote(&w.main, QStringLiteral("Posting MT-002 telah dibatalkan"));
    w.crossGrid();
    EXPECT_EQ(w.line(), QStringLiteral("Posting MT-002 telah dibatalkan"));

    // The line cleared, the keys come back under the pointer.
    w.main.statusBar()->clearMessage();
    EXPECT_EQ(ui::statusNote(&w.main), QString());
    WindowDriver::moveMouseAcross(w.grid->viewport(), -w.grid->viewport()->width() / 2);
    EXPECT_EQ(w.line(), w.keys);
}
