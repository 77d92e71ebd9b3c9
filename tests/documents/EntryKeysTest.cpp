#include "WindowDriver.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "platform/ui/LineGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using testsupport::WindowDriver;

#include "QStringPrinters.h"

namespace {

// A document window with one line grid: No., Code (the key), a hidden column, A, B, Note; and a default button,
// which an Enter that escaped the grid would press.
class KeysWindow : public DocumentEntryWindow {
public:
    KeysWindow()
    {
        auto* box = new QVBoxLayout(this);
        grid = new ui::LineGrid(this);
        box->addWidget(grid);
        grid->setCols(6);
        const char* captions[] = {"No.", "Code", "", "A", "B", "Note"};
        for (int c = 0; c < 6; ++c)
            grid->setTextMatrix(0, c, QString::fromLatin1(captions[c]));
        grid->setColKind(2, ui::LineGrid::Kind::Hidden);
        grid->setEditable(true);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        box->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });
        connect(grid, &ui::LineGrid::validateEdit, this, [](int, int, const QString& text, bool* cancel) {
            *cancel = text == QLatin1String("bad");
        });
        connect(grid, &ui::LineGrid::afterEdit, this, [this](int r, int c) { log << QStringLiteral("after %1,%2").arg(r).arg(c); });
        connect(grid, &ui::LineGrid::rowColChange, this, [this](int r, int c) { log << QStringLiteral("cell %1,%2").arg(r).arg(c); });
        // Idle: over column 3, and a move past the last column. In an editor: the code over the hidden column,
        // the note to the last line's code, everything else one on.
        setEnterMoves(grid, {{3, 1}, {5, 1}}, {{1, 2}, {5, 0, true}, {anyColumn, 1}});
    }
    void fill(int lines, int keyed)
    {
        grid->setRows(lines + 1);
        grid->clearCells();
        for (int r = 1; r <= keyed; ++r)
            grid->setTextMatrix(r, 1, QStringLiteral("K%1").arg(r));
    }

    ui::LineGrid* grid;
    QStringList log;
    int okClicks = 0;
};

}  // namespace

TEST(DocumentEntryKeys, EnterMovesAsDeclaredFinishingTheEditFirst)
{
    struct Case {
        const char* name;
        int lines, keyed;   // rows below the heading, and how many of them hold a code
        int row, col;
        const char* typed;  // nullptr: Enter with no cell edited
        int rowAfter, colAfter, rowsAfter;
        QStringList log;    // the edit's end and the cursor's moves, from the first key on
    };
    const Case cases[] = {
        {"idle, a declared column", 3, 2, 1, 3, nullptr, 1, 4, 4, {"cell 1,4"}},
        {"idle, a column without a move", 3, 2, 1, 4, nullptr, 1, 4, 4, {}},
        {"idle, a move past the last column", 3, 2, 2, 5, nullptr, 2, 5, 4, {}},
        {"editing, over the hidden column", 3, 2, 1, 1, "K9", 1, 3, 4, {"cell 1,1", "after 1,1", "cell 1,3"}},
        {"editing, any other column", 3, 2, 2, 3, "7", 2, 4, 4, {"cell 2,3", "after 2,3", "cell 2,4"}},
        {"editing, the last column moves nowhere further", 3, 2, 2, 4, "8", 2, 5, 4, {"cell 2,4", "after 2,4", "cell 2,5"}},
        {"editing, to the empty last line", 3, 2, 1, 5, "n", 3, 1, 4, {"cell 1,5", "after 1,5", "cell 3,1"}},
        {"editing, a line added below a filled last one", 2, 2, 1, 5, "n", 3, 1, 4, {"cell 1,5", "after 1,5", "cell 3,1"}},
        {"editing, a refused value keeps the editor", 3, 2, 1, 3, "bad", 1, 3, 4, {"cell 1,3"}},
    };
    KeysWindow w;
    WindowDriver d(&w);
    d.show();
    for (const Case& c : cases) {
        w.fill(c.lines, c.keyed);
        w.grid->setFocus();
        w.grid->select(c.row, c.col);
        w.log.clear();
        if (c.typed) {
            w.grid->select(1, 0);  // so that typeInCell's own move to the cell shows in the log
            w.log.clear();
            d.typeInCell(w.grid, c.row, c.col, QString::fromLatin1(c.typed));
        } else {
            QTest::keyClick(w.grid, Qt::Key_Return);
            WindowDriver::settle();
        }
        EXPECT_EQ(w.log, c.log) << c.name;
        EXPECT_EQ(w.grid->row(), c.rowAfter) << c.name;
        EXPECT_EQ(w.grid->col(), c.colAfter) << c.name;
        EXPECT_EQ(w.grid->rows(), c.rowsAfter) << c.name;
        if (c.typed && QLatin1String(c.typed) != QLatin1String("bad")) {
            EXPECT_FALSE(w.grid->isEditing()) << c.name;
            EXPECT_EQ(w.grid->textMatrix(c.row, c.col), QString::fromLatin1(c.typed)) << c.name;
        }
        if (w.grid->isEditing()) {
            EXPECT_STREQ(c.typed, "bad");
            EXPECT_TRUE(w.grid->textMatrix(c.row, c.col).isEmpty());
            d.key(Qt::Key_Escape);
        }
        EXPECT_FALSE(w.grid->isEditing()) << c.name;
    }
    EXPECT_EQ(w.okClicks, 0);
    EXPECT_TRUE(w.isVisible());
}
