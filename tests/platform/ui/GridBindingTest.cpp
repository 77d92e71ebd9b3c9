// Binding list grids and line grids to record sets, and the sort, seek and filter of list windows.
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ValueFormat.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "QStringPrinters.h"

using testsupport::ScriptedPrompter;
using testsupport::WindowDriver;
using ui::Grid;

namespace {

// A data class holding record sets built in memory.
class MemoryData : public ui::DataClass {
public:
    // The bound grids read these sets in place, so the object should outlive the grids bound to
    // it. One test destroys it early on purpose and expects the grid to become empty.
    db::Recordset main;
    db::Recordset lines;
    ui::ColumnLayout layout;
    // 0 gives main and every other number gives lines. A line grid may be bound with 0 as well, as
    // the test of unformatted values does.
    db::Recordset* DataSource(int tipe) override { return tipe == 0 ? &main : &lines; }
    ui::ColumnLayout ListField() const override { return layout; }
};

using db::FieldType;

// Eight fields: five shown by the list layout, three kept for the program.
void fillProducts(db::Recordset& rs)
{
    rs.reset(nullptr, QString());
    // The columns come before the rows because appendRow gives its values by position, in the
    // order of these calls.
    rs.addColumn(QStringLiteral("Kode"), FieldType::Text);
    rs.addColumn(QStringLiteral("Nama"), FieldType::Text);
    rs.addColumn(QStringLiteral("Harga"), FieldType::Number);
    rs.addColumn(QStringLiteral("Tanggal"), FieldType::Date);
    rs.addColumn(QStringLiteral("IsSales"), FieldType::Boolean);
    rs.addColumn(QStringLiteral("Operator"), FieldType::Text);
    rs.addColumn(QStringLiteral("Gudang"), FieldType::Text);
    rs.addColumn(QStringLiteral("Qty"), FieldType::Integer);
    // The values are chosen for the tests below. The letters ab occur in B, C and E. The texts 50%
    // and 500 tell a literal % from a wildcard, O'Neil brings a quote, and the prices sort
    // differently from the codes.
    rs.appendRow({"A", "Apel merah", 1234.5, QDate(2024, 1, 10), true, "ADMIN", "G1", 5});
    rs.appendRow({"B", "Beras ab", 20000.0, QDate(2024, 1, 15), false, "ADMIN", "G1", 7});
    rs.appendRow({"C", "Cabai 50%", 0.125, QDate(2024, 2, 1), true, "ADMIN", "G2", 1});
    rs.appendRow({"D", "Daging O'Neil", 99.999, QDate(2024, 3, 5), false, "ADMIN", "G2", 2});
    rs.appendRow({"E", "Es 500 cabang", 7.0, QDate(2024, 3, 9), true, "ADMIN", "G2", 3});
    rs.finishLoad();
}

ui::ColumnLayout productLayout()
{
    // Each entry gives caption, field, width in twips, alignment code, format and a kind text.
    // Code 1 is checked below as right and 2 as centred. Sales shows the field IsSales, and sort,
    // seek and filter are given captions, not field names.
    return {
        {"Kode", "Kode", 1500, 0, "", ""},
        {"Nama", "Nama", 3000, 0, "", ""},
        {"Harga", "Harga", 1500, 1, "#,##0.00", ""},
        {"Tanggal", "Tanggal", 1500, 2, "dd-MM-yyyy", ""},
        {"Sales", "IsSales", 800, 2, "", ""},
    };
}

class ListGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        fillProducts(data.main);
        data.layout = productLayout();
        Grid::InitGrid(&grid);
        // The set is filled before the grid is bound to it. The 0 makes DataSource return main.
        Grid::SetGrid(&data, &grid, data.layout, 0);
        // The model is taken once. A test that binds the grid again gets a new model and must not
        // go on using this pointer.
        model = qobject_cast<ui::RecordsetModel*>(grid.model());
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override
    {
        // A message that a test raised but did not take makes that test fail, so an unexpected
        // alert cannot pass unnoticed.
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    }
    QString cell(int row, int col) const { return model->text(row, col); }
    // This reads the record set's current record, not the grid. Tests compare it with the grid's
    // current row to see that the two agree.
    QString kode() const { return data.main.text(QStringLiteral("Kode")); }
    // The codes from top to bottom as the model shows them, so a sort and a filter can both be
    // checked with one list.
    QStringList order()
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << cell(r, 0);
        return out;
    }

    // The data is declared before the grid and is therefore destroyed after it.
    MemoryData data;
    QTableView grid;
    ui::RecordsetModel* model = nullptr;
    ScriptedPrompter prompter;
};

}  // namespace

// --- list grids ----------------------------------------------------------------------------------------------

TEST_F(ListGridTest, FiveCaptionedColumnsOfEightFieldsShowAndTheRestHide)
{
    ASSERT_EQ(model->columnCount(), 8);
    const QStringList captions{"Kode", "Nama", "Harga", "Tanggal", "Sales"};
    for (int c = 0; c < 8; ++c) {
        // The layout names five fields, so columns 0 to 4 show and 5 to 7, which are Operator,
        // Gudang and Qty, are hidden but remain in the model.
        EXPECT_EQ(grid.isColumnHidden(c), c >= 5) << c;
        if (c < 5) {
            EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), captions[c]);
        }
    }
    // Widths in twips (15 twips a pixel at 96 dpi), alignment and formats from the layout.
    EXPECT_EQ(grid.columnWidth(0), 100);
    // 3000 twips divided by 15 gives 200 pixels.
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_EQ(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->data(model->index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(cell(0, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("20,000.00"));
    // 0.125 lies exactly halfway between two cents and is shown as 0.13, so a half is rounded up
    // here and not to the even digit.
    EXPECT_EQ(cell(2, 2), QStringLiteral("0.13"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("10-01-2024"));
}

TEST_F(ListGridTest, BooleanFieldsShowAsCheckBoxes)
{
    const QModelIndex yes = model->index(0, 4), no = model->index(1, 4);
    EXPECT_EQ(model->data(yes, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->data(no, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // With no display text the view draws the box alone, without a word such as true beside it.
    EXPECT_FALSE(model->data(yes, Qt::DisplayRole).isValid());
    // A text column is no check box.
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::CheckStateRole).isValid());
}

TEST_F(ListGridTest, TheCommonLook)
{
    // The active and the inactive colour group are both looked at, because a list whose window has
    // lost the focus takes its colours from the inactive one.
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 0));
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(255, 255, 0));
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 18);
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.font().family(), QStringLiteral("Tahoma"));
    // The heading is a widget with a font of its own, so it is checked apart from the grid.
    EXPECT_EQ(grid.horizontalHeader()->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ListGridTest, TheGridAndTheRecordSetMoveTogether)
{
    WindowDriver d(&grid);
    d.show();
    // This is the direction from set to grid: the fifth record is row 4. The click and the key
    // below test the other direction.
    data.main.MoveLast();
    EXPECT_EQ(grid.currentIndex().row(), 4);
    // The operator clicks the second row.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(model->index(1, 1)).center());
    // The set counts from 1 and the grid from 0, so row 1 is position 2.
    EXPECT_EQ(data.main.AbsolutePosition(), 2);
    EXPECT_EQ(kode(), QStringLiteral("B"));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(kode(), QStringLiteral("C"));
}

TEST_F(ListGridTest, ANewRowOrAChangedValueShowsAtOnce)
{
    data.main.MoveFirst();
    // The grid is not bound again after the change; the model has to read the new value from the
    // set.
    data.main.setValue(QStringLiteral("Harga"), 5.0);
    EXPECT_EQ(cell(0, 2), QStringLiteral("5.00"));
    data.main.AddNew();
    data.main.setValue(QStringLiteral("Kode"), QStringLiteral("F"));
    // The new record counts as a row as soon as AddNew has run, and the values set after it go
    // into that row, index 5.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(cell(5, 0), QStringLiteral("F"));
}

TEST_F(ListGridTest, BindingAgainReplacesTheModelAndItsSelection)
{
    // A list that opens its data again binds its grid again; nothing of the earlier binding stays behind.
    for (int i = 0; i < 3; ++i)
        Grid::SetGrid(&data, &grid, data.layout, 0);
    WindowDriver::settle();
    // Objects handed to deleteLater go only when their deferred delete event is delivered. Without
    // this line the earlier bindings could still be children of the grid and be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid.findChildren<ui::RecordsetModel*>().size(), 1);
    // A Qt view given a new model makes a new selection model and does not delete the old one, so
    // the binding must do that. Only direct children count, which leaves out selection models held
    // deeper down.
    EXPECT_EQ(grid.findChildren<QItemSelectionModel*>(Qt::FindDirectChildrenOnly).size(), 1);
    // The new binding still follows the set.
    data.main.MoveLast();
    EXPECT_EQ(grid.currentIndex().row(), 4);
}

TEST_F(ListGridTest, AReplacedRecordSetLeavesAnEmptyGrid)
{
    auto temp = std::make_unique<MemoryData>();
    fillProducts(temp->main);
    Grid::SetGrid(temp.get(), &grid, productLayout(), 0);
    auto* m = grid.model();
    EXPECT_EQ(m->rowCount(), 5);
    // The set dies while the grid still has the model bound to it. The model must notice this and
    // report no rows instead of reading a set that is gone.
    temp.reset();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(ListGridTest, SortIsDescendingOnTheCaptionedColumnAndKeepsTheRow)
{
    data.main.setAbsolutePosition(2);  // B
    // The prices from the top are 20000, 1234.5, 99.999, 7 and 0.125, hence B, A, D, E, C. The
    // current record stays B, so the grid's current row moves from 1 to 0.
    Grid::SortData(&data, data.layout, QStringLiteral("Harga"), &prompter);
    EXPECT_EQ(order(), (QStringList{"B", "A", "D", "E", "C"}));
    EXPECT_EQ(kode(), QStringLiteral("B"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // Blanks around the caption are ignored. The new sort replaces the earlier one, and B stays
    // current again although its place in the list changes.
    Grid::SortData(&data, data.layout, QStringLiteral(" Kode "), &prompter);
    EXPECT_EQ(order(), (QStringList{"E", "D", "C", "B", "A"}));
    EXPECT_EQ(kode(), QStringLiteral("B"));
}

TEST_F(ListGridTest, SortOnAnUnknownCaptionAlertsAndKeepsTheOrder)
{
    // A valid sort comes first, so that the test can see it survive the failed one.
    Grid::SortData(&data, data.layout, QStringLiteral("Harga"), &prompter);
    const QStringList before = order();
    Grid::SortData(&data, data.layout, QStringLiteral("harga"), &prompter);
    const QStringList texts = prompter.takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("harga"))) << texts[0].toStdString();
    EXPECT_EQ(order(), before);
    // The set's own sort text is compared too, since an unchanged order alone would not show that
    // the text had been left alone.
    EXPECT_EQ(data.main.Sort(), QStringLiteral("Harga Desc"));
}

TEST_F(ListGridTest, SeekFindsTheSmallestValueNotBelowWhateverTheOrder)
{
    // Dates are typed day first. 01/02/2024 is 1 February and finds C, which has that very date;
    // read month first it would be 2 January and find A. 2/2/2024 lies after C, so the next date,
    // D's 5 March, is found.
    struct Case {
        const char* caption;
        QVariant value;
        const char* expected;  // nullptr: the last row of the list as it is shown
    } cases[] = {
        {"Kode", "B", "B"},
        {"Kode", "b", "B"},          // text compares without regard to case
        {"Kode", "BB", "C"},
        {"Kode", "Z", nullptr},      // beyond every value
        {"Kode", "", "A"},           // nothing typed: the smallest value
        {"Kode ", "C", "C"},         // a caption with a trailing blank finds its column
        {"Nama", "daging", "D"},
        {"Nama", "Daging O'Neil", "D"},  // a quote in the text is part of the value
        {"Harga", 100.0, "A"},       // 1234.5 is the smallest price not below 100
        {"Harga", 30000.0, nullptr},
        {"Harga", "5000", "B"},      // typed in the search box: a number, not the text "5000" (above "20000")
        {"Harga", "1,234.50", "A"},  // typed with grouping
        {"Harga", "0.125", "C"},     // equal counts as not below
        {"Harga", "abc", nullptr},   // no price is not below a text that is no number
        {"Tanggal", "01/02/2024", "C"},
        {"Tanggal", "2/2/2024", "D"},
        {"Tanggal", QDate(2024, 3, 6), "E"},
        {"Tanggal", "2024-01-11", "B"},
        {"Tanggal", "31/12/2024", nullptr},
    };
    // The same row is found in the fetched order, sorted descending (as SortData sorts) and ascending.
    const char* orders[] = {"", "Kode Desc", "Harga Desc", "Tanggal Desc", "Kode", "Harga", "Nama Desc"};
    for (const char* sort : orders) {
        ASSERT_TRUE(data.main.setSort(QString::fromLatin1(sort)));
        for (const Case& c : cases) {
            // Each search starts from the first row, so that a search that moved nothing cannot
            // pass on the place its predecessor found.
            data.main.MoveFirst();
            Grid::dbSeek(&data, data.layout, QString::fromLatin1(c.caption), c.value);
            // Where no value is large enough, the result depends on the order shown: the last row
            // is E in the fetched order and A under Kode Desc. It is therefore read from the model
            // at that moment.
            const QString want = c.expected ? QString::fromLatin1(c.expected) : model->text(model->rowCount() - 1, 0);
            EXPECT_EQ(kode(), want) << "sort '" << sort << "' " << c.caption << " " << c.value.toString().toStdString();
            // The search moves the set, and the grid must follow it, one lower because it counts
            // from 0.
            EXPECT_EQ(grid.currentIndex().row(), data.main.AbsolutePosition() - 1);
        }
    }
}

TEST_F(ListGridTest, SeekWithAnUnknownCaptionLeavesTheRow)
{
    // The start is C, neither the first nor the last row. A search that took the caption would go
    // to A, and one that treated it as a value beyond all others would go to the last row.
    data.main.setAbsolutePosition(3);
    Grid::dbSeek(&data, data.layout, QStringLiteral("kode"), QStringLiteral("A"));  // letter case counts
    EXPECT_EQ(kode(), QStringLiteral("C"));
}

TEST(ListGridSeek, TheCategoryListFindsWhatWasTyped)
{
    // The list opens in the query's order: a row above the sought one comes first.
    MemoryData data;
    data.main.reset(nullptr, QString());
    data.main.addColumn(QStringLiteral("Kategori_Id"), FieldType::Text);
    for (const char* id : {"SP C", "ELEK", "BAT", "AKSES", "bat2"})
        data.main.appendRow({QString::fromLatin1(id)});
    data.main.finishLoad();
    const ui::ColumnLayout layout{{"Kode", "Kategori_Id", 1500, 0, "", ""}};
    // Three orders are tried because the answer must depend on the values alone and not on which
    // fitting row comes first.
    for (const char* sort : {"", "Kategori_Id Desc", "Kategori_Id"}) {
        data.main.setSort(QString::fromLatin1(sort));
        // SP C comes first in the fetched order and is not below bat either, so a search that
        // stopped at the first fitting row would end there. BAT is the smallest fitting value,
        // with bat2 just above it.
        Grid::dbSeek(&data, layout, QStringLiteral("Kode"), QStringLiteral("bat"));
        EXPECT_EQ(data.main.text(QStringLiteral("Kategori_Id")), QStringLiteral("BAT")) << sort;
        Grid::dbSeek(&data, layout, QStringLiteral("Kode"), QStringLiteral("ELEK"));
        EXPECT_EQ(data.main.text(QStringLiteral("Kategori_Id")), QStringLiteral("ELEK")) << sort;
        // No category starts with c. AKSES, BAT and bat2 are below it, and ELEK is the smaller of
        // the two that remain.
        Grid::dbSeek(&data, layout, QStringLiteral("Kode"), QStringLiteral("c"));
        EXPECT_EQ(data.main.text(QStringLiteral("Kategori_Id")), QStringLiteral("ELEK")) << sort;
    }
}

TEST(ListGridSeek, OnePassOverALongList)
{
    // 200,000 rows in no order: the search looks at each row once.
    MemoryData data;
    data.main.reset(nullptr, QString());
    data.main.addColumn(QStringLiteral("Kode"), FieldType::Text);
    data.main.addColumn(QStringLiteral("Harga"), FieldType::Number);
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        // 7919 and 200,000 share no factor, so the products leave every remainder once. For
        // example, row 1 gets 7919 and row 26 gets 205,894 - 200,000 = 5894.
        const int k = int((qint64(i) * 7919) % n);  // every number below n once, scattered
        // The code is padded to six digits, so that text order and number order agree. Prices rise
        // in steps of 0.25 with k.
        data.main.appendRow({QStringLiteral("K%1").arg(k, 6, 10, QLatin1Char('0')), double(k) / 4});
    }
    data.main.finishLoad();
    data.main.setSort(QStringLiteral("Kode Desc"));
    const ui::ColumnLayout layout{{"Kode", "Kode", 1500, 0, "", ""}, {"Harga", "Harga", 1500, 1, "#,##0.00", ""}};
    // The clock starts after loading and sorting, so only the three searches are timed.
    QElapsedTimer t;
    t.start();
    Grid::dbSeek(&data, layout, QStringLiteral("Kode"), QStringLiteral("k123456"));
    EXPECT_EQ(data.main.text(QStringLiteral("Kode")), QStringLiteral("K123456"));
    Grid::dbSeek(&data, layout, QStringLiteral("Harga"), QStringLiteral("100.1"));
    // k = 400 gives 100.00, which is below 100.1, and k = 401 gives 100.25, the smallest price
    // that is not below it.
    EXPECT_EQ(data.main.number(QStringLiteral("Harga")), 100.25);
    Grid::dbSeek(&data, layout, QStringLiteral("Harga"), QStringLiteral("1e9"));  // no number: the last row
    EXPECT_EQ(data.main.AbsolutePosition(), n);
    // A generous bound: it only catches a search that compares rows with one another.
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(ListGridTest, SeekTextCannotChangeTheCriterion)
{
    // Text shaped to close the quote and add a condition is only a value.
    Grid::dbSeek(&data, data.layout, QStringLiteral("Kode"), QStringLiteral("Z' or Kode >= 'A"));
    // Taken as a value, the whole text starts with Z and lies above every code, so the last row E
    // is current. Had the added condition worked, every row would have fitted and A would have
    // been found.
    EXPECT_EQ(kode(), QStringLiteral("E"));
    // A quote inside the value is doubled, which keeps it part of the quoted text.
    EXPECT_EQ(Grid::seekCriterion(&data.main, QStringLiteral("Kode"), QStringLiteral("it's")),
              QStringLiteral("Kode >='it''s'"));
}

TEST_F(ListGridTest, FilterCases)
{
    struct Case {
        const char* caption;
        QVariant value;
        QStringList rows;
    } cases[] = {
        {"Sales", "true", {"A", "C", "E"}},
        {"Sales", "False", {"B", "D"}},
        {"Sales", "TRUE", {"A", "C", "E"}},
        {"Nama", "AB", {"B", "C", "E"}},   // anywhere in the field, any letter case
        {"Nama", "", {"A", "B", "C", "D", "E"}},
        {"Nama", "50%", {"C"}},           // % is a character here, not "anything"
        {"Nama", "5_0", {}},              // _ too
        {"Nama", "O'Neil", {"D"}},
        {"Nama", "zzz", {}},
    };
    // No filter is removed between cases. Each must replace the one before: False after true gives
    // B and D, while the two together would give no row.
    for (const Case& c : cases) {
        Grid::dbFilterData(&data, data.layout, QString::fromLatin1(c.caption), c.value);
        EXPECT_EQ(order(), c.rows) << c.caption << " " << c.value.toString().toStdString() << " filter "
                                   << data.main.Filter().toStdString();
    }
    // A value that is no text removes the filter.
    Grid::dbFilterData(&data, data.layout, QStringLiteral("Nama"), QStringLiteral("ab"));
    // A number given for the price column is not turned into a condition. The filter on ab goes
    // and all five rows are back.
    Grid::dbFilterData(&data, data.layout, QStringLiteral("Harga"), 5.0);
    EXPECT_EQ(model->rowCount(), 5);
}

TEST_F(ListGridTest, AFilterOnAnUnknownCaptionLeavesTheFilterAsItWas)
{
    // The earlier filter must stay in force. This differs from the case above, where a known
    // caption with a value that is no text takes the filter away.
    Grid::dbFilterData(&data, data.layout, QStringLiteral("Nama"), QStringLiteral("ab"));
    Grid::dbFilterData(&data, data.layout, QStringLiteral("Nothing"), QStringLiteral("x"));
    EXPECT_EQ(order(), (QStringList{"B", "C", "E"}));
}

TEST(GenFilterData, ConditionForms)
{
    ScriptedPrompter prompter;
    // The optional seventh member is an SQL expression used in place of alias and field, so Limit
    // and Lokasi give no a. in their conditions even when that alias is passed.
    const ui::ColumnLayout layout{
        {"Kategori", "Kategori_Id", 2000, 0, "", ""},
        {"Description", "Kategori_Desc", 5000, 0, "", ""},
        {"Qty", "Qty", 1000, 1, "#,##0", ""},
        {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy", ""},
        {"Waktu", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm", ""},
        {"Limit", "Limit", 2000, 1, "#,##0.00", "", "\"Limit\""},
        {"Lokasi", "RakNo", 1000, 0, "", "", "COALESCE(bb.RakNo, '')"},
        {"Kode", "Kode", 1000, 0, ">", ""},
    };
    // Text is bound through params, with % and _ escaped by ! and ! itself doubled, so 50% is
    // bound as %50!%%. Numbers and dates go into the statement only after being parsed: 1,500.5
    // becomes 1500.5, and 150 or 1=1 is no number, so it gives 1=0. Kode, whose format is >, is
    // compared for equality with the trimmed text.
    struct Case {
        const char* caption;
        QVariant value;
        const char* alias;
        const char* condition;
        QVariantList params;  // the values the condition binds, in order
    } cases[] = {
        {"Description", "ab", "", "Kategori_Desc like ? ESCAPE '!'", {"%ab%"}},
        {"Description", "ab", "a.", "a.Kategori_Desc like ? ESCAPE '!'", {"%ab%"}},
        {"Qty", "150", "", "Qty = 150", {}},
        {"Qty", " 1,500.5 ", "a.", "a.Qty = 1500.5", {}},
        {"Qty", 42, "", "Qty = 42", {}},
        // A value the column cannot hold finds nothing.
        {"Qty", "ab", "", "1=0", {}},
        {"Update", "31-12-1752", "", "1=0", {}},
        {"Update", "ab", "", "1=0", {}},
        {"Nothing", "ab", "a.", "1=0", {}},
        // A column of a joined table, a computed one, a name that must be quoted: their own expressions.
        {"Limit", "5,000", "a.", "\"Limit\" = 5000", {}},
        {"Lokasi", "R-1", "a.", "COALESCE(bb.RakNo, '') like ? ESCAPE '!'", {"%R-1%"}},
        // A time column: the day, or the minute, typed.
        {"Waktu", "05-03-2026", "", "(Last_Mod_Date >= '2026-03-05 00:00:00' and Last_Mod_Date < '2026-03-06 00:00:00')", {}},
        {"Waktu", "05-03-2026 10:20", "", "(Last_Mod_Date >= '2026-03-05 10:20:00' and Last_Mod_Date < '2026-03-05 10:21:00')", {}},
        {"Update", "13/12/2026", "", "Last_Mod_Date = '2026-12-13'", {}},
        {"Update", "2026-12-13", "a.", "a.Last_Mod_Date = '2026-12-13'", {}},
        // What the operator types stays a value: bound, never in the statement's text.
        {"Description", "O'Neil", "", "Kategori_Desc like ? ESCAPE '!'", {"%O'Neil%"}},
        {"Description", "x' or 1=1 --", "", "Kategori_Desc like ? ESCAPE '!'", {"%x' or 1=1 --%"}},
        {"Description", "50%", "", "Kategori_Desc like ? ESCAPE '!'", {"%50!%%"}},
        {"Description", "a_b", "", "Kategori_Desc like ? ESCAPE '!'", {"%a!_b%"}},
        {"Description", "a!b", "", "Kategori_Desc like ? ESCAPE '!'", {"%a!!b%"}},
        {"Description", "a\\b", "", "Kategori_Desc like ? ESCAPE '!'", {"%a\\b%"}},
        {"Kode", " K-1 ", "a.", "a.Kode = ?", {"K-1"}},
        {"Kode", "x' or '1'='1", "", "Kode = ?", {"x' or '1'='1"}},
        {"Qty", "1; delete from x", "", "1=0", {}},
        {"Qty", "150 or 1=1", "", "1=0", {}},
    };
    for (const Case& c : cases) {
        // The values come back through this list, so a fresh one for each case shows what a single
        // call binds.
        QVariantList params;
        EXPECT_EQ(Grid::GenFilterData(nullptr, layout, QString::fromLatin1(c.caption), c.value,
                                      QString::fromLatin1(c.alias), &prompter, params),
                  QString::fromUtf8(c.condition))
            << c.caption << " " << c.value.toString().toStdString();
        EXPECT_EQ(params, c.params) << c.caption << " " << c.value.toString().toStdString();
    }
    // A value that does not suit its column is answered by 1=0 alone. Only an empty value, tried
    // next, brings up a message.
    EXPECT_TRUE(prompter.empty());

    // An empty text and a null variant are treated alike: one message, nothing bound, and a
    // condition that is false for every row, so a caller that still runs the query gets no rows
    // instead of all.
    for (const QVariant& empty : {QVariant(QString()), QVariant()}) {
        QVariantList params;
        EXPECT_EQ(Grid::GenFilterData(nullptr, layout, QStringLiteral("Description"), empty, QString(), &prompter, params),
                  QStringLiteral("1=0"));
        EXPECT_TRUE(params.isEmpty());
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tolong masukkan data yang ingin di filter...!!!")});
    }
}

// --- line grids ----------------------------------------------------------------------------------------------

namespace {

class LineGridTest : public testing::Test {
protected:
    // The set starts with columns and no rows, because the row count test needs an empty one.
    // Tests that want lines call addLines() before they bind.
    void SetUp() override
    {
        data.lines.reset(nullptr, QString());
        data.lines.addColumn(QStringLiteral("StockId"), FieldType::Text);
        data.lines.addColumn(QStringLiteral("Qty"), FieldType::Number);
        data.lines.addColumn(QStringLiteral("Unit"), FieldType::Text);
        data.lines.addColumn(QStringLiteral("Bonus"), FieldType::Boolean);
        data.lines.addColumn(QStringLiteral("LineKey"), FieldType::Integer);
        data.lines.finishLoad();
    }
    void addLines()
    {
        data.lines.appendRow({"P-1", 1234.5, "PCS", true, 11});
        data.lines.appendRow({"P-2", 2.0, "BOX", false, 12});
        data.lines.appendRow({"P-3", 0.5, "PCS", true, 13});
        data.lines.finishLoad();
    }
    static ui::ColumnLayout layout()
    {
        // The empty field of the first entry makes the column show the row number. The last text
        // sets the kind: 1 is a button, 2 a hidden column and 3 a check box, as the column test
        // confirms.
        return {
            {"No.", "", 500, 1, "#,##0", ""},
            {"Stock", "StockId", 1500, 0, "", "1"},
            {"Qty", "Qty", 1200, 1, "#,##0.00", ""},
            {"Unit", "Unit", 800, 2, "", ""},
            {"Bonus", "Bonus", 600, 2, "", "3"},
            {"", "LineKey", 0, 0, "", "2"},
        };
    }
    MemoryData data;
    ui::LineGrid grid;
};

}  // namespace

TEST_F(LineGridTest, RowCounts)
{
    // The 1 picks the lines set. The closing true makes the grid an entry grid with an empty row
    // at its end; with false only the heading and the lines are there.
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    EXPECT_EQ(grid.rows(), 2);  // the heading and one empty entry row
    EXPECT_TRUE(grid.rowIsEmpty(1));
    Grid::SetVsGrid(&data, &grid, layout(), 1, false);
    EXPECT_EQ(grid.rows(), 1);  // the heading only

    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    // One heading, three lines and one entry row make five.
    EXPECT_EQ(grid.rows(), 5);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid.textMatrix(r, 0), QString::number(r));
    EXPECT_TRUE(grid.rowIsEmpty(4));
    // Filling the grid reads the set to its end and leaves it there. The next bind still gets all
    // three lines, so it does not depend on where the set stands.
    EXPECT_TRUE(data.lines.Eof());
    Grid::SetVsGrid(&data, &grid, layout(), 1, false);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_TRUE(grid.textMatrix(3, 1) == QStringLiteral("P-3"));
}

TEST(LineGridCells, NumbersAndDatesWithoutAFormatShowAsTheListGridShowsThem)
{
    MemoryData data;
    data.main.reset(nullptr, QString());
    data.main.addColumn(QStringLiteral("Kode"), FieldType::Text);
    data.main.addColumn(QStringLiteral("Harga"), FieldType::Number);
    data.main.addColumn(QStringLiteral("Tanggal"), FieldType::Date);
    data.main.addColumn(QStringLiteral("Jam"), FieldType::DateTime);
    data.main.addColumn(QStringLiteral("Qty"), FieldType::Integer);
    // The codes look like a number and a date but are text, so they must show unchanged, leading
    // zeros included. The two time values differ on purpose: 14:07:09 is shown with the day, while
    // midnight shows the day alone.
    data.main.appendRow({"0012", 1234.5, QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), 7});
    data.main.appendRow({"2024-01-01", 12345678901234.56, QDate(2024, 12, 31), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), -3});
    data.main.finishLoad();
    const ui::ColumnLayout layout{{"Kode", "Kode", 900, 0, "", ""},       {"Harga", "Harga", 900, 1, "", ""},
                                  {"Tanggal", "Tanggal", 900, 0, "", ""}, {"Jam", "Jam", 900, 0, "", ""},
                                  {"Qty", "Qty", 900, 1, "", ""}};
    // The same set is bound to both kinds of grid. The line grid counts its heading as row 0, so
    // list row 0 is compared with line row 1.
    QTableView list;
    Grid::SetGrid(&data, &list, layout, 0);
    ui::LineGrid lines;
    Grid::SetVsGrid(&data, &lines, layout, 0, false);
    auto* model = qobject_cast<ui::RecordsetModel*>(list.model());
    ASSERT_NE(model, nullptr);

    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Indonesian, QLocale::Indonesia)}) {
        // The locale changes after both grids were bound, and they are not bound again, so the
        // text has to be formed when it is asked for.
        ui::ValueFormat::setLocale(locale);
        const bool indonesian = locale.language() == QLocale::Indonesian;
        const QStringList row1{"0012", indonesian ? "1234,5" : "1234.5", "05-03-2024", "05-03-2024 14:07:09", "7"};
        const QStringList row2{"2024-01-01", indonesian ? "12345678901234,56" : "12345678901234.56", "31-12-2024", "02-01-2024", "-3"};
        for (int c = 0; c < layout.size(); ++c) {
            EXPECT_EQ(model->text(0, c), row1[c]) << c;
            EXPECT_EQ(lines.displayText(1, c), row1[c]) << c;
            EXPECT_EQ(model->text(1, c), row2[c]) << c;
            EXPECT_EQ(lines.displayText(2, c), row2[c]) << c;
        }
        // The cells themselves stay plain, for the program to read.
        EXPECT_EQ(lines.textMatrix(1, 1), QStringLiteral("1234.5"));
        EXPECT_EQ(lines.textMatrix(1, 2), QStringLiteral("2024-03-05"));
        EXPECT_EQ(lines.textMatrix(2, 1), QStringLiteral("12345678901234.56"));
    }
    // The locale is set for the whole program and not for one grid. Left Indonesian, it would
    // change the texts that other tests expect, such as 1,234.50.
    ui::ValueFormat::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(LineGridTest, ColumnsTakeTheLayout)
{
    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    ASSERT_EQ(grid.cols(), 6);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Stock"));
    EXPECT_EQ(grid.colKind(1), ui::LineGrid::Kind::Button);
    EXPECT_EQ(grid.colComboList(1), QStringLiteral("..."));
    EXPECT_EQ(grid.colKind(4), ui::LineGrid::Kind::Check);
    EXPECT_EQ(grid.colKind(5), ui::LineGrid::Kind::Hidden);
    EXPECT_TRUE(grid.isColumnHidden(5));
    EXPECT_FALSE(grid.isColumnHidden(4));
    // colWidth answers in twips and columnWidth in pixels: 1200 / 15 = 80.
    EXPECT_EQ(grid.colWidth(2), 1200);
    EXPECT_EQ(grid.columnWidth(2), 80);
    // A caption wider than its column's width widens the column: the caption is read whole.
    grid.setTextMatrix(0, 3, QStringLiteral("Dari Gudang Penerima"));
    // 300 twips are 20 pixels, too few for the caption. The set width is still reported as 300
    // while the drawn column is wider, so the two can differ.
    grid.setColWidth(3, 300);
    EXPECT_EQ(grid.colWidth(3), 300);
    EXPECT_GT(grid.columnWidth(3), grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Dari Gudang Penerima")));
    EXPECT_EQ(grid.colAlignment(2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.colAlignment(3), Qt::AlignCenter);
    // Cells hold the plain value; the format shows it.
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("1234.5"));
    EXPECT_EQ(grid.displayText(1, 2), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(grid.valueMatrix(1, 2), 1234.5);
    EXPECT_EQ(grid.textMatrix(1, 4), QStringLiteral("True"));
    EXPECT_TRUE(grid.isChecked(1, 4));
    EXPECT_FALSE(grid.isChecked(2, 4));
    // A hidden column is still filled, so the program can read the line's key from it.
    EXPECT_EQ(grid.textMatrix(2, 5), QStringLiteral("12"));

    // A column 0 that names a field shows the field instead of the row number.
    auto withField = layout();
    withField[0].field = QStringLiteral("Unit");
    Grid::SetVsGrid(&data, &grid, withField, 1, false);
    EXPECT_EQ(grid.textMatrix(2, 0), QStringLiteral("BOX"));
    // Bound without entry, the grid selects whole rows and no key or click opens an editor.
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(LineGridCombo, ListsFromARecordSet)
{
    db::Recordset units;
    units.reset(nullptr, QString());
    units.addColumn(QStringLiteral("UOM_ID"), FieldType::Text);
    units.appendRow({"PCS"});
    units.appendRow({"BOX"});
    units.finishLoad();
    db::Recordset gudang;
    gudang.reset(nullptr, QString());
    gudang.addColumn(QStringLiteral("Gudang_Id"), FieldType::Text);
    gudang.addColumn(QStringLiteral("Gudang_Desc"), FieldType::Text);
    gudang.appendRow({"G1", "Gudang Satu"});
    // This description contains the very character that separates list entries. It comes out as a
    // blank below; kept, it would split the entry in two.
    gudang.appendRow({"G2", "Gudang|Dua"});
    gudang.finishLoad();
    db::Recordset none;
    none.reset(nullptr, QString());
    none.addColumn(QStringLiteral("UOM_ID"), FieldType::Text);
    none.finishLoad();

    EXPECT_EQ(Grid::comboListText(&units, QStringLiteral("UOM_ID"), true), QStringLiteral("PCS|BOX"));
    // The closing false puts a blank entry in front, written as a leading separator, so that the
    // operator can empty the cell again.
    EXPECT_EQ(Grid::comboListText(&units, QStringLiteral("UOM_ID"), false), QStringLiteral("|PCS|BOX"));
    // Several fields are named with | between them and become one entry with tabs between the
    // values. The first field is the one that ends up in the cell.
    EXPECT_EQ(Grid::comboListText(&gudang, QStringLiteral("Gudang_Id|Gudang_Desc"), true),
              QStringLiteral("G1\tGudang Satu|G2\tGudang Dua"));
    // A set without rows gives no list at all, not even the blank entry that false would add.
    EXPECT_EQ(Grid::comboListText(&none, QStringLiteral("UOM_ID"), false), QString());
    EXPECT_EQ(units.AbsolutePosition(), 1);  // the set's position is not moved

    ui::LineGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setEditable(true);
    Grid::SetVsGridCombo(&grid, 1, &units, QStringLiteral("UOM_ID"), false);
    EXPECT_EQ(grid.comboEntries(1), (QStringList{"", "PCS", "BOX"}));
    Grid::SetVsGridCombo(&grid, 2, &none, QStringLiteral("UOM_ID"), true);
    // Without a list the column takes free text, which the typing into column 2 below relies on.
    EXPECT_EQ(grid.colComboList(2), QString());

    // The operator picks from the list; a warehouse entry puts its id in the cell.
    Grid::SetVsGridCombo(&grid, 0, &gudang, QStringLiteral("Gudang_Id|Gudang_Desc"), true);
    WindowDriver d(&grid);
    d.show();
    d.typeInCell(&grid, 1, 1, QStringLiteral("BOX"));
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("BOX"));
    d.typeInCell(&grid, 1, 1, QString());  // the blank entry
    EXPECT_EQ(grid.textMatrix(1, 1), QString());
    d.typeInCell(&grid, 2, 0, QStringLiteral("G2"));
    EXPECT_EQ(grid.textMatrix(2, 0), QStringLiteral("G2"));
    d.typeInCell(&grid, 2, 2, QStringLiteral("free text"));
    EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("free text"));

    // A cell holding a text that is not in its list keeps it when the operator opens the list and leaves it
    // without a pick, with Enter or by moving to another cell.
    for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        // KG is neither PCS nor BOX. A combo editor that wrote back its own current entry on
        // closing would replace it.
        grid.setTextMatrix(2, 1, QStringLiteral("KG"));
        grid.setFocus(Qt::TabFocusReason);
        grid.select(2, 1);
        QTest::keyClick(&grid, Qt::Key_F2);
        WindowDriver::settle();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
        QTest::keyClick(editor, leave);
        WindowDriver::settle();
        EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("KG")) << int(leave);
        if (grid.isEditing())  // Tab went on to edit the next cell
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

namespace {

// Records the events a document window would handle.
struct EventLog : QObject {
    // Each signal adds one line with its name, row and column, so a test can compare the order of
    // events as well as their number.
    QStringList events;
    // Edits in these columns are cancelled through beforeEdit, before an editor opens.
    QSet<int> vetoEditColumns;
    // The new text that validateEdit should refuse. While this is empty nothing is refused.
    QString refuseText;
    void attach(ui::LineGrid* g)
    {
        // The answer goes back through the cancel pointer, so it must be written while the signal
        // is still being sent; a queued connection would answer too late. With this as context,
        // the connections end with the log.
        connect(g, &ui::LineGrid::beforeEdit, this, [this](int r, int c, bool* cancel) {
            events << QStringLiteral("before %1,%2").arg(r).arg(c);
            if (vetoEditColumns.contains(c))
                *cancel = true;
        });
        connect(g, &ui::LineGrid::validateEdit, this, [this](int r, int c, const QString& t, bool* cancel) {
            // The event is noted before the refusal is decided, so a refused value leaves its
            // validate line but no after line.
            events << QStringLiteral("validate %1,%2 %3").arg(r).arg(c).arg(t);
            if (!refuseText.isEmpty() && t == refuseText)
                *cancel = true;
        });
        connect(g, &ui::LineGrid::afterEdit, this, [this](int r, int c) { events << QStringLiteral("after %1,%2").arg(r).arg(c); });
        connect(g, &ui::LineGrid::cellButtonClick, this, [this](int r, int c) { events << QStringLiteral("button %1,%2").arg(r).arg(c); });
        connect(g, &ui::LineGrid::rowColChange, this, [this](int r, int c) { events << QStringLiteral("cell %1,%2").arg(r).arg(c); });
    }
    QStringList take()
    {
        QStringList out;
        // The swap returns what has gathered and leaves the log empty, so each check sees only the
        // events since the last one.
        out.swap(events);
        return out;
    }
};

}  // namespace

TEST_F(LineGridTest, CellEventsOfAnEditableGrid)
{
    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    EventLog log;
    log.attach(&grid);
    WindowDriver d(&grid);
    d.show();
    grid.setFocus();
    d.settle();
    // Showing the grid and giving it the focus may raise events of their own, which are thrown
    // away before the part under test.
    log.take();

    d.typeInCell(&grid, 2, 2, QStringLiteral("7.5"));
    EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("7.5"));
    EXPECT_EQ(grid.displayText(2, 2), QStringLiteral("7.50"));
    // This is the whole order for one typed cell: the current cell changes, the edit is allowed,
    // the new text is checked, and only then is the cell written and reported.
    EXPECT_EQ(log.take(), (QStringList{"cell 2,2", "before 2,2", "validate 2,2 7.5", "after 2,2"}));

    // A vetoed edit opens no editor; the typed keys do not reach the cell.
    log.vetoEditColumns = {3};
    grid.select(1, 3);
    // Moving to the cell raises its own event, which is dropped here so that the check below sees
    // only what F2 causes.
    log.take();
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(log.take(), QStringList{"before 1,3"});
    EXPECT_EQ(grid.textMatrix(1, 3), QStringLiteral("PCS"));

    // A refused value keeps the editor open and the cell unchanged; Escape then drops the typing.
    log.refuseText = QStringLiteral("-1");
    d.typeInCell(&grid, 1, 2, QStringLiteral("-1"));
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("1234.5"));
    // The value was refused, so the editor is still open and takes this Escape. The cell was not
    // written, so 1234.5 needs no restoring.
    d.key(Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("1234.5"));
    const QStringList events = log.take();
    EXPECT_FALSE(events.contains(QStringLiteral("after 1,2"))) << events.join(';').toStdString();
}

TEST_F(LineGridTest, CheckCellsToggleWithAVeto)
{
    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    EventLog log;
    log.attach(&grid);
    WindowDriver d(&grid);
    d.show();
    grid.select(2, 4);
    log.take();
    // Line P-2 starts with an unchecked bonus, so Space turns it on. A check cell raises the same
    // three events as a typed one although no editor opens.
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.isChecked(2, 4));
    EXPECT_EQ(log.take(), (QStringList{"before 2,4", "validate 2,4 True", "after 2,4"}));
    // The heading is no model row, so model row 1 is grid row 2. The click therefore hits the cell
    // that Space has just checked and turns it off again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(grid.model()->index(1, 4)).center());
    EXPECT_FALSE(grid.isChecked(2, 4));
    log.vetoEditColumns = {4};
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_FALSE(grid.isChecked(2, 4));

    // A grid without input never toggles.
    Grid::SetVsGrid(&data, &grid, layout(), 1, false);
    // Line P-1 comes from the set with its bonus checked, so any toggle would show as unchecked.
    grid.select(1, 4);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.isChecked(1, 4));
}

TEST_F(LineGridTest, TheEllipsisButtonRaisesCellButtonClick)
{
    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    EventLog log;
    log.attach(&grid);
    WindowDriver d(&grid);
    d.show();
    d.clickCellButton(&grid, 3, 1);
    EXPECT_TRUE(log.take().contains(QStringLiteral("button 3,1")));
    // Only the current cell shows the button; other kinds show none.
    EXPECT_TRUE(grid.cellButtonRect(1, 1).isEmpty());
    EXPECT_TRUE(grid.cellButtonRect(3, 2).isEmpty());

    // While the operator types a code, the button in the editor finishes the typing first.
    QObject::connect(&grid, &ui::LineGrid::cellButtonClick, &grid, [&](int r, int c) { grid.setTextMatrix(r, c, grid.textMatrix(r, c) + "!"); });
    // Row 4 is the empty entry row. The handler adds ! to what the cell holds when the signal
    // arrives, so p-9! shows that the typed code was already stored; a signal sent too early would
    // have found the cell empty.
    d.typeInCell(&grid, 4, 1, QStringLiteral("p-9"), false);
    auto* button = QApplication::focusWidget()->findChild<QAbstractButton*>(QStringLiteral("cellButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(grid.textMatrix(4, 1), QStringLiteral("p-9!"));
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(LineGridTest, EntryRowsAndRemovals)
{
    addLines();
    Grid::SetVsGrid(&data, &grid, layout(), 1, true);
    EXPECT_FALSE(grid.ensureEntryRow());  // the empty entry row is there
    // This fills the only empty row, index 4. The next call therefore has to add one and returns
    // true, which makes six rows with the heading.
    grid.setTextMatrix(4, 1, QStringLiteral("P-4"));
    EXPECT_TRUE(grid.ensureEntryRow());
    EXPECT_EQ(grid.rows(), 6);
    grid.removeRow(2);
    EXPECT_EQ(grid.rows(), 5);
    // Rows below the removed one move up, so P-3 takes the place of P-2. Code that removes several
    // rows must allow for this shift.
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("P-3"));
}

// --- values shown whole ----------------------------------------------------------------------------------------

namespace {

// Whether the cell shows its text without the ellipsis the view puts in for text too wide for it.
bool showsWhole(QTableView& view, int row, int col)
{
    // The row is a model row, counted without a heading. For a line grid it is one lower than the
    // row given to setTextMatrix.
    const QModelIndex i = view.model()->index(row, col);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = QRect(0, 0, view.columnWidth(col), view.rowHeight(row));
    option.index = i;
    option.text = i.data(Qt::DisplayRole).toString();
    // The style works out a text area from the features set in the option, so the text must be
    // announced here and not only filled in.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    const QRect textRect = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    // Item views keep this margin free on both sides of the text, which is why it is taken off
    // twice below.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return option.fontMetrics.horizontalAdvance(option.text) <= textRect.width() - 2 * margin;
}

}  // namespace

// Amounts, prices and codes show whole in a list however long, once the operator comes to their rows, the text
// columns giving back the room they take where the list is narrow; a column never grows past its limit.
TEST(ListGridWidths, AmountsAndCodesShowWholeAndTheTextColumnsGiveWay)
{
    MemoryData data;
    db::Recordset& rs = data.main;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("Kode"), FieldType::Text);
    rs.addColumn(QStringLiteral("Harga"), FieldType::Number);
    rs.addColumn(QStringLiteral("Jumlah"), FieldType::Number);
    rs.addColumn(QStringLiteral("Keterangan"), FieldType::Text);
    rs.appendRow({"A", 1.0, 2.0, "pendek"});
    // These short rows keep the long values far from the top, so a fit made from the first rows
    // alone does not know them.
    for (int i = 0; i < 2500; ++i)
        rs.appendRow({"B", 1.0, 2.0, "baris"});
    rs.appendRow({"ELEKMAJ-00000123", 2000000000.0, 18500000.0, QString(300, QLatin1Char('k'))});
    rs.appendRow({"C", 1.0, 123456789012345.67, "x"});
    rs.finishLoad();
    data.layout = {{"Kode", "Kode", 1000, 0, "", ""},
                   {"Harga", "Harga", 1000, 1, "#,##0.00", ""},
                   {"Jumlah", "Jumlah", 1000, 1, "#,##0.00", ""},
                   {"Keterangan", "Keterangan", 6000, 0, "", ""}};
    QTableView grid;
    grid.resize(700, 300);
    grid.show();
    // The list's real width is known only once the window is on screen, and the columns are fitted
    // to that width.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    Grid::InitGrid(&grid);
    Grid::SetGrid(&data, &grid, data.layout, 0);
    // 1 + 2500 + 2 rows make 2503, so the last index is 2502 and the long code stands at 2501.
    const int last = rs.RecordCount() - 1;
    const struct {
        int row, col;
        const char* text;
    } cases[] = {{last - 1, 0, "ELEKMAJ-00000123"},
                 {last - 1, 1, "2,000,000,000.00"},
                 {last - 1, 2, "18,500,000.00"},
                 {last, 2, "123,456,789,012,345.67"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Scrolling to the row comes before the check, since the columns widen for the rows that
        // the operator reaches.
        grid.scrollTo(grid.model()->index(c.row, c.col));
        EXPECT_EQ(grid.model()->index(c.row, c.col).data().toString(), QLatin1String(c.text));
        EXPECT_TRUE(showsWhole(grid, c.row, c.col)) << "width " << grid.columnWidth(c.col);
    }
    // The remark gave back what the others took: the columns fit the list's width, and the remark keeps half
    // its width at least.
    int total = 0;
    for (int c = 0; c < 4; ++c)
        total += grid.columnWidth(c);
    EXPECT_LE(total, grid.viewport()->width());
    // 6000 twips are 400 pixels in the layout. The column must have shrunk from that, but not
    // below half of it, 200.
    EXPECT_LT(grid.columnWidth(3), 400);
    EXPECT_GE(grid.columnWidth(3), 200);
    // The limit: a code of 200 characters is cut, not 1,400 pixels wide.
    rs.appendRow({QString(200, QLatin1Char('W')), 1.0, 1.0, "x"});
    rs.finishLoad();
    // The grid is bound again after the wide code was added, and the width must then be the limit
    // exactly, not merely less than the text needs.
    Grid::SetGrid(&data, &grid, data.layout, 0);
    EXPECT_EQ(grid.columnWidth(0), ui::ColumnFit::kMaxWidth);
}

// A list opened while empty fits its columns to the rows it gets later, not only to those of its first fill:
// rows read again (a refresh, the list read after a save), a row added, a row changed; read again with short
// values only, its value columns go back to the layout's widths.
TEST(ListGridWidths, FittedAfterEveryFillNotOnlyTheFirst)
{
    MemoryData data;
    db::Recordset& rs = data.main;
    // The same set object is emptied and built anew, columns included. The grid stays bound to it
    // throughout and has to learn of the new rows by itself.
    const auto refill = [&rs](const QList<QVariantList>& rows) {
        rs.reset(nullptr, QString());
        rs.addColumn(QStringLiteral("Kode"), FieldType::Text);
        rs.addColumn(QStringLiteral("Harga"), FieldType::Number);
        rs.addColumn(QStringLiteral("Keterangan"), FieldType::Text);
        for (const QVariantList& r : rows)
            rs.appendRow(r);
        rs.finishLoad();
    };
    refill({});
    data.layout = {{"Kode", "Kode", 1000, 0, "", ""},
                   {"Harga", "Harga", 1000, 1, "#,##0.00", ""},
                   {"Keterangan", "Keterangan", 4000, 0, "", ""}};
    QTableView grid;
    grid.resize(700, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    Grid::InitGrid(&grid);
    Grid::SetGrid(&data, &grid, data.layout, 0);
    // The list is still empty, so these are the widths of the layout with nothing widening them.
    // The last step must return to them.
    const int layoutCode = grid.columnWidth(0), layoutPrice = grid.columnWidth(1);

    // The steps build on one another: the added row follows the two read before it, and the
    // changed row is the first of the three. Their order matters.
    const struct {
        const char* name;
        std::function<void()> change;
        bool backToLayout;  // else every code and price shows whole
    } steps[] = {
        {"read again with rows", [&] { refill({{"A", 1.0, "x"}, {"OJ-2612160001", 11000000.0, "x"}}); }, false},
        {"a row added",
         [&] {
             rs.AddNew();
             rs.setValue(0, QStringLiteral("ELEKMAJ-0000012345"));
             rs.setValue(1, 2000000000.0);
         },
         false},
        {"a row changed",
         [&] {
             rs.setAbsolutePosition(1);
             rs.setValue(1, 123456789012345.67);
         },
         false},
        {"read again with short values", [&] { refill({{"A", 1.0, "x"}, {"B", 2.0, "y"}}); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Nothing is bound again between the change and the check, so a correct width can only
        // come from the grid following its set.
        step.change();
        if (step.backToLayout) {
            EXPECT_EQ(grid.columnWidth(0), layoutCode);
            EXPECT_EQ(grid.columnWidth(1), layoutPrice);
            continue;
        }
        // Every row is checked, not just the changed one, because fitting one row must not make a
        // column too narrow for another. The remark column is left out, as it may be cut.
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            for (int c : {0, 1})
                EXPECT_TRUE(showsWhole(grid, r, c)) << "row " << r << " column " << c << " width " << grid.columnWidth(c);
    }
}

// A line grid's value columns widen as values come into them, typed or set by the program; a remark does not.
TEST(LineGridWidths, ValuesWrittenIntoCellsShowWhole)
{
    MemoryData data;
    data.lines.reset(nullptr, QString());
    data.lines.addColumn(QStringLiteral("StockId"), FieldType::Text);
    data.lines.addColumn(QStringLiteral("Jumlah"), FieldType::Number);
    data.lines.addColumn(QStringLiteral("Keterangan"), FieldType::Text);
    data.lines.finishLoad();
    data.lines.appendRow({"ELEKMAJ-00000123", 18500000.0, "awal"});
    data.lines.finishLoad();
    ui::LineGrid grid;
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    Grid::SetVsGrid(&data, &grid,
                    {{"No.", "", 400, 1, "#,##0", ""},
                     {"Produk", "StockId", 900, 0, "", ""},
                     {"Jumlah", "Jumlah", 900, 1, "#,##0.00", ""},
                     {"Keterangan", "Keterangan", 3000, 0, "", ""}},
                    1, true);
    EXPECT_TRUE(showsWhole(grid, 0, 1));
    EXPECT_TRUE(showsWhole(grid, 0, 2));
    // Row 2 is the empty entry row. A value set by the program must widen the column just as the
    // one loaded in row 1 did.
    grid.setTextMatrix(2, 2, QStringLiteral("123456789012345.67"));
    EXPECT_EQ(grid.displayText(2, 2), QStringLiteral("123,456,789,012,345.67"));
    // Grid row 2 is model row 1, hence the lower number here.
    EXPECT_TRUE(showsWhole(grid, 1, 2));
    const int remark = grid.columnWidth(3);
    // A hundred letters would need more than the 200 pixels of this column. The width must stay as
    // it was, because the widening is meant for codes and amounts.
    grid.setTextMatrix(1, 3, QString(100, QLatin1Char('k')));
    EXPECT_EQ(grid.columnWidth(3), remark);
}
