// The steps of a document's product lines that the pattern takes once a window declares them: which cells may
// be edited, a new line's first cells, a code typed (found, or unknown and the picker opened on its line), a
// number typed, the picker's answer on the line it was opened for, the grid's keys, and lines and charges filled
// from another document.
#include "DbTest.h"
#include "WindowDriver.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/ui/LineGrid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// A product grid: No., Code (the key), the picker button, Name, Unit, Qty (a number), Note. Lines below row
// `refusedRow` are refused further; every step the declaration names writes to the log.
class LinesWindow : public DocumentEntryWindow {
public:
    enum Col { No, Code, Pick, Name, Unit, Qty, Note };
    LinesWindow()
    {
        auto* box = new QVBoxLayout(this);
        grid = new ui::LineGrid(this);
        box->addWidget(grid);
        grid->setCols(7);
        grid->setRows(4);
        grid->setColComboList(Pick, QStringLiteral("..."));
        grid->setEditable(true);
        declareGrid(grid, {1, true, {}, false, {Code, Name, Unit, -1}});
        declareLines(grid, {.rules = {{Code, true, false}, {Pick, true, false}, {Qty, true, true}, {Note, true, false}},
                            .refuses = [this](int row, int) { return row == refusedRow; },
                            .start = [this](int row) {
                                grid->setTextMatrix(row, Qty, QStringLiteral("0"));
                                log << QStringLiteral("start %1").arg(row);
                            },
                            .codeTyped = [this](int row, bool found) {
                                log << QStringLiteral("code %1 %2").arg(row).arg(found ? "found" : "unknown");
                            },
                            .numberTyped = [this](int row, int col) { log << QStringLiteral("number %1,%2").arg(row).arg(col); },
                            .otherTyped = [this](int row, int col) { log << QStringLiteral("other %1,%2").arg(row).arg(col); },
                            .use = "B",
                            .stock = [this] { return &stock; }});
        setLineKeys(grid, {{Qt::Key_Delete, [this] { log << QStringLiteral("delete %1").arg(grid->row()); }},
                           {Qt::Key_Insert, nullptr}});
    }
    ~LinesWindow() override { closePickers(); }

    // The edit of one cell as the grid raises it; false when it was refused.
    bool edit(int row, int col, const QString& text)
    {
        bool cancel = false;
        emit grid->beforeEdit(row, col, &cancel);
        if (cancel)
            return false;
        grid->setTextMatrix(row, col, text);
        emit grid->afterEdit(row, col);
        return true;
    }
    bool keyTaken(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        return eventFilter(grid, &press);
    }
    using DocumentEntryWindow::pickRow;

    ui::LineGrid* grid;
    clsStock stock;
    int refusedRow = -1;
    QStringList log;

protected:
    void linePicked(int row, bool picked) override { log << QStringLiteral("picked %1 %2").arg(row).arg(picked ? "yes" : "no"); }
};

class EntryLines : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HBeli, isaktif, isbuild) "
                                                 "values ('PRD1', 'Produk Satu', 'PCS', 0, 0, 0)")));
    }
};
ERP_DB_TEST_SUITE(EntryLines);

}  // namespace

TEST_P(EntryLines, EditsFollowTheDeclaredRulesAndTheCodeStartsALine)
{
    using C = LinesWindow;
    struct Case {
        const char* name;
        int row, col;
        bool allowed;
    };
    const Case cases[] = {
        {"a cell with a rule on the first line", 1, C::Note, true},
        {"a cell without a rule", 1, C::Name, false},
        {"below a line without code", 2, C::Note, false},
        {"the further refusal", 3, C::Note, false},
    };
    LinesWindow w;
    w.refusedRow = 3;
    w.grid->setTextMatrix(2, C::Code, QStringLiteral("PRD1"));  // row 3 is below a keyed line
    for (const Case& c : cases)
        EXPECT_EQ(w.edit(c.row, c.col, QStringLiteral("x")), c.allowed) << c.name;

    // The code of an empty line: numbered, then the declared first cells; a keyed line is not started again.
    w.log.clear();
    w.grid->setTextMatrix(1, C::Qty, QStringLiteral("7"));
    ASSERT_TRUE(w.edit(1, C::Code, QStringLiteral("prd1")));
    EXPECT_EQ(w.grid->textMatrix(1, C::No), QStringLiteral("1"));
    EXPECT_EQ(w.grid->textMatrix(1, C::Qty), QStringLiteral("0"));
    w.grid->setTextMatrix(1, C::Qty, QStringLiteral("7"));
    ASSERT_TRUE(w.edit(1, C::Code, QStringLiteral("PRD1")));
    EXPECT_EQ(w.grid->textMatrix(1, C::Qty), QStringLiteral("7"));

    // A number is written back plain before the window hears of it; any other cell goes to its own step.
    ASSERT_TRUE(w.edit(1, C::Qty, QStringLiteral("1,000")));
    EXPECT_EQ(w.grid->textMatrix(1, C::Qty), QStringLiteral("1"));
    ASSERT_TRUE(w.edit(1, C::Note, QStringLiteral("n")));
    EXPECT_EQ(w.log, (QStringList{"start 1", "code 1 found", "code 1 found", "number 1,5", "other 1,6"}));
}

TEST_P(EntryLines, ACodeIsLookedUpAndThePickerAnswersTheLineItWasOpenedFor)
{
    using C = LinesWindow;
    LinesWindow w;
    WindowDriver d(&w);
    d.show();

    // Found: capitals, name and unit; no picker.
    ASSERT_TRUE(w.edit(1, C::Code, QStringLiteral("prd1")));
    EXPECT_EQ(w.grid->textMatrix(1, C::Code), QStringLiteral("PRD1"));
    EXPECT_EQ(w.grid->textMatrix(1, C::Name), QStringLiteral("Produk Satu"));
    EXPECT_EQ(w.grid->textMatrix(1, C::Unit), QStringLiteral("PCS"));
    EXPECT_FALSE(w.stockPicker());

    // Unknown: the name emptied and the window's own picker opened for that line, which hears its answer.
    w.grid->setTextMatrix(2, C::Name, QStringLiteral("old"));
    ASSERT_TRUE(w.edit(2, C::Code, QStringLiteral("zz")));
    EXPECT_TRUE(w.grid->textMatrix(2, C::Name).isEmpty());
    EXPECT_EQ(w.pickRow(), 2);
    frmStock* picker = w.stockPicker();
    ASSERT_TRUE(picker && picker->isOpen());
    w.log.clear();
    picker->closeWindow();  // closed without a pick
    WindowDriver::settle();
    EXPECT_EQ(w.log, QStringList{"picked 2 no"});

    // The button opens it for its own line, on the line's code; a pick answers that line.
    w.grid->setTextMatrix(2, C::Code, QStringLiteral("PRD1"));
    d.clickCellButton(w.grid, 2, C::Pick);
    ASSERT_TRUE(picker->isOpen());
    w.log.clear();
    WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_EQ(w.log, QStringList{"picked 2 yes"});
    EXPECT_EQ(w.stock.StockId(), QStringLiteral("PRD1"));

    // An answer for a line no longer there is passed over.
    w.grid->setTextMatrix(3, C::Code, QStringLiteral("PRD1"));
    d.clickCellButton(w.grid, 3, C::Pick);
    EXPECT_EQ(w.pickRow(), 3);
    ASSERT_TRUE(picker->isOpen());
    w.grid->setRows(3);
    w.log.clear();
    WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_TRUE(w.log.isEmpty()) << w.log.join(QLatin1Char('|')).toStdString();
}

TEST(EntryLineKeys, ADeclaredKeyIsTakenWhileNoCellIsEdited)
{
    struct Case {
        const char* name;
        int key;
        bool taken;
        QStringList log;
    };
    const Case cases[] = {
        {"a key with its action", Qt::Key_Delete, true, {"delete 1"}},
        {"a key declared without action is swallowed", Qt::Key_Insert, true, {}},
        {"a key the table does not name goes on", Qt::Key_F9, false, {}},
    };
    LinesWindow w;
    WindowDriver d(&w);
    d.show();
    w.grid->select(1, LinesWindow::Note);
    for (const Case& c : cases) {
        w.log.clear();
        EXPECT_EQ(w.keyTaken(c.key), c.taken) << c.name;
        EXPECT_EQ(w.log, c.log) << c.name;
    }
    // Inside a cell's editor the key is the editor's.
    w.grid->setTextMatrix(1, LinesWindow::Code, QStringLiteral("K"));
    d.typeInCell(w.grid, 1, LinesWindow::Note, QStringLiteral("n"), false);
    ASSERT_TRUE(w.grid->isEditing());
    w.log.clear();
    EXPECT_FALSE(w.keyTaken(Qt::Key_Delete));
    EXPECT_TRUE(w.log.isEmpty());
    d.key(Qt::Key_Escape);
}

namespace {

// A charge as another document hands it over.
struct TakenCharge {
    QString accId, description, unit;
    double qty, harga;
};

class FillWindow : public DocumentEntryWindow {
public:
    using DocumentEntryWindow::fillCharges;
    using DocumentEntryWindow::fillLines;
};

}  // namespace

TEST(EntryLineKeys, LinesAndChargesTakenFromAnotherDocumentReplaceTheGridsRows)
{
    ui::LineGrid lines, charges;
    for (ui::LineGrid* g : {&lines, &charges}) {
        g->setCols(7);
        g->setRows(5);
        for (int r = 1; r < 5; ++r)
            g->setTextMatrix(r, 1, QStringLiteral("old %1").arg(r));
    }
    const QStringList codes{QStringLiteral("A"), QStringLiteral("B")};
    FillWindow::fillLines(&lines, int(codes.size()), [&](int row, int i) { lines.setTextMatrix(row, 1, codes[i]); });
    ASSERT_EQ(lines.rows(), 4);  // the heading, two lines and an empty one
    EXPECT_EQ(lines.textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(lines.textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(lines.textMatrix(2, 1), QStringLiteral("B"));
    EXPECT_TRUE(lines.rowIsEmpty(3));

    const QList<TakenCharge> taken{{QStringLiteral("4100"), QStringLiteral("Ongkir"), QStringLiteral("TRIP"), 2, 1.25}};
    FillWindow::fillCharges(&charges, taken, [](const TakenCharge& c) { return c.qty * c.harga; });
    using C = DocumentEntryWindow::Charges;
    ASSERT_EQ(charges.rows(), 3);
    EXPECT_EQ(charges.textMatrix(1, C::No), QStringLiteral("1"));
    EXPECT_EQ(charges.textMatrix(1, C::Account), QStringLiteral("4100"));
    EXPECT_EQ(charges.textMatrix(1, C::Description), QStringLiteral("Ongkir"));
    EXPECT_EQ(charges.textMatrix(1, C::Unit), QStringLiteral("TRIP"));
    EXPECT_EQ(charges.textMatrix(1, C::Qty), QStringLiteral("2"));
    EXPECT_EQ(charges.textMatrix(1, C::Price), QStringLiteral("1.25"));
    EXPECT_EQ(charges.textMatrix(1, C::Amount), QStringLiteral("2.5"));
    EXPECT_TRUE(charges.rowIsEmpty(2));
}
