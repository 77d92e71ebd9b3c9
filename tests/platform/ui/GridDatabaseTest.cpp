// The grid binding on record sets read from the database, and the look-up conditions of GenFilterData run
// against both backends.
#include "BackendTest.h"

#include "platform/ui/Grid.h"
#include "platform/ui/RecordsetModel.h"

#include <QTableView>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using testsupport::BackendTest;
using ui::Grid;

namespace {

// The category list as its data class reads it.
class Categories : public ui::DataClass {
public:
    // Owns the recordset that DataSource hands out as a bare pointer. Tests that bind a grid
    // declare this object before the view, so the view is destroyed first and never outlives the
    // rows it reads.
    std::unique_ptr<db::Recordset> rs;
    db::Recordset* DataSource(int) override { return rs.get(); }
    ui::ColumnLayout ListField() const override
    {
        // The order here fixes the model's column numbers: Update is 3 and Sales is 4 in the
        // checks below. Field names differ in case from those in the queries (IsSales against
        // issales), so the binding has to match them without regard to case.
        return {
            {"Kategori", "Kategori_ID", 2000, 0, "", ""},
            {"Description", "Kategori_Desc", 5000, 0, "", ""},
            {"Operator", "Operator", 1500, 0, "", ""},
            {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm", ""},
            {"Sales", "IsSales", 800, 2, "", ""},
        };
    }
};

// GoogleTest builds a new fixture for each test, so the table is created anew every time and
// starts empty; a test fills it with addAll.
class GridDatabase : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The category table as the schema writes it.
        const QString table = QStringLiteral(
            "CREATE TABLE Inv_Kategori (Kategori_Id VARCHAR(50) NOT NULL, Kategori_Desc VARCHAR(100), IsSales BIT DEFAULT 0, "
            "Operator VARCHAR(20), Last_Mod_Date DATETIME DEFAULT NOW, PRIMARY KEY (Kategori_Id))");
        ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(table))) << cnn().errorText().toStdString();
        // Takes the schema text as written, not the expanded one, because the BIT columns are
        // looked up in that text.
        database().setBooleanColumns(db::Dialect::bitColumns(table));
    }
    // The values are bound, so the quote in O'Neil needs no escaping. Last_Mod_Date is left out
    // and takes its default, the time of the insert. A failed ASSERT leaves only this helper, not
    // the calling test.
    void add(const QString& id, const QString& desc, int sales)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales, Operator) "
                                                 "VALUES (?, ?, ?, 'ADMIN')"),
                                  {id, desc, sales}))
            << cnn().errorText().toStdString();
    }
    // Rows come in near pairs that expose an unescaped wildcard: as a LIKE pattern, 50% would also
    // match "Discount 500", and a_b would also match "axb". The backslash and the exclamation mark
    // cover characters that may serve as escapes themselves. Only K1 and K3 carry the sales flag.
    void addAll()
    {
        add(QStringLiteral("K1"), QStringLiteral("O'Neil parts"), 1);
        add(QStringLiteral("K2"), QStringLiteral("Discount 50%"), 0);
        add(QStringLiteral("K3"), QStringLiteral("Discount 500"), 1);
        add(QStringLiteral("K4"), QStringLiteral("a_b"), 0);
        add(QStringLiteral("K5"), QStringLiteral("axb"), 0);
        add(QStringLiteral("K6"), QStringLiteral("back\\slash"), 0);
        add(QStringLiteral("K7"), QStringLiteral("bang!"), 0);
    }
    // Joins the condition into the statement as text and binds params to its placeholders. The
    // fixed sort order lets callers compare whole lists.
    QStringList idsWhere(const QString& condition, const QVariantList& params = {})
    {
        auto rs = cnn().query(QStringLiteral("SELECT Kategori_Id FROM Inv_Kategori WHERE ") + condition
                                  + QStringLiteral(" ORDER BY Kategori_Id"),
                              params);
        // Needed because a refused statement also yields an empty list, which would otherwise pass
        // for a search that finds nothing.
        EXPECT_TRUE(rs && rs->isOpen()) << condition.toStdString() << ": " << cnn().errorText().toStdString();
        QStringList out;
        if (!rs)
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("Kategori_Id"));
        return out;
    }
};

}  // namespace

TEST_P(GridDatabase, AFlagColumnShowsAsACheckBox)
{
    addAll();
    Categories data;
    data.rs = cnn().query(QStringLiteral("select Kategori_Id, Kategori_Desc, Operator, last_mod_date , issales "
                                         "from Inv_Kategori order by Kategori_Id"));
    ASSERT_TRUE(data.rs && data.rs->isOpen());
    QTableView grid;
    Grid::InitGrid(&grid);
    Grid::SetGrid(&data, &grid, data.ListField(), 0);
    auto* model = qobject_cast<ui::RecordsetModel*>(grid.model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 7);
    // Row 0 is K1 with flag 1, row 1 is K2 with flag 0. The checked row carries the proof, since a
    // missing check state would also convert to 0, the value of Unchecked.
    EXPECT_EQ(model->data(model->index(0, 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->data(model->index(1, 4), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(model->text(0, 1), QStringLiteral("O'Neil parts"));
    // The update time shows in the layout's format.
    EXPECT_TRUE(QDateTime::fromString(model->text(0, 3), QStringLiteral("dd-MM-yyyy hh:mm")).isValid())
        << model->text(0, 3).toStdString();
}

TEST_P(GridDatabase, LookUpConditionsTakeTheOperatorsTextLiterally)
{
    addAll();
    // No recordset is set here, so DataSource returns null and the conditions must be built
    // without one.
    Categories data;
    const ui::ColumnLayout layout = data.ListField();
    // The typed text is looked for anywhere in the description and without regard to case:
    // "discount" finds K2 and K3. A lone % finds just K2, not every row.
    struct Case {
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"discount", {"K2", "K3"}},
        {"50%", {"K2"}},
        {"a_b", {"K4"}},
        {"O'Neil", {"K1"}},
        {"back\\slash", {"K6"}},
        {"!", {"K7"}},
        {"%", {"K2"}},
        {"_", {"K4"}},
        {"x' OR 'a'='a", {}},
        {"'; DELETE FROM Inv_Kategori; --", {}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that values gathered for one condition are never bound to the
        // next.
        QVariantList params;
        const QString condition = Grid::GenFilterData(&data, layout, QStringLiteral("Description"),
                                                      QString::fromUtf8(c.typed), QString(), &prompter, params);
        EXPECT_EQ(idsWhere(condition, params), c.ids) << c.typed << " -> " << condition.toStdString();
    }
    // With a table alias, on a typed column.
    QVariantList params;
    const QString aliased = Grid::GenFilterData(&data, layout, QStringLiteral("Update"), QStringLiteral("x' or '1'='1"),
                                                QStringLiteral("a."), &prompter, params);
    // A constant condition has no placeholder, so there must be no value left to bind.
    EXPECT_TRUE(params.isEmpty());
    // No time: nothing is found, on either backend, without a statement the database would refuse.
    EXPECT_EQ(aliased, QStringLiteral("1=0"));
    auto rs = cnn().query(QStringLiteral("SELECT a.Kategori_Id FROM Inv_Kategori a WHERE ") + aliased);
    ASSERT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
    EXPECT_EQ(rs->RecordCount(), 0);
    // All seven rows are still there, so the DELETE typed above was only ever searched for, not
    // run.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Kategori")).toInt(), 7);
}

TEST_P(GridDatabase, ASearchReadsTheValueAsWhatTheColumnHoldsOnBothBackends)
{
    addAll();
    // Fixed times replace the insert time. The order matters: this statement sets every row, then
    // the next one moves K1 alone to 5 March.
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_Kategori SET Last_Mod_Date = '2026-04-06 11:30:00'")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_Kategori SET Last_Mod_Date = '2026-03-05 10:20:00' "
                                             "WHERE Kategori_Id = 'K1'")));
    Categories data;
    data.rs = cnn().query(QStringLiteral("select * from Inv_Kategori order by Kategori_Id"));
    ASSERT_TRUE(data.rs && data.rs->isOpen());
    const QStringList all{"K1", "K2", "K3", "K4", "K5", "K6", "K7"}, none;
    // Dates are read day first or year first: 05-03-2026 is 5 March and finds K1. A bare day
    // covers all its times, while 10:21 misses K1's 10:20. 31-02-2026 must not roll over into
    // March.
    const struct {
        const char* caption;
        const char* typed;
        QStringList ids;
    } cases[] = {
        // A flag: true / false, 1 / 0; any other text holds no flag.
        {"Sales", "true", {"K1", "K3"}},
        {"Sales", "FALSE", {"K2", "K4", "K5", "K6", "K7"}},
        {"Sales", "1", {"K1", "K3"}},
        {"Sales", "ya", none},
        {"Sales", "x' or '1'='1", none},
        // A time: the day or the minute typed; no date, or a year the column cannot hold, finds nothing.
        {"Update", "05-03-2026", {"K1"}},
        {"Update", "2026-04-06", {"K2", "K3", "K4", "K5", "K6", "K7"}},
        {"Update", "05-03-2026 10:20", {"K1"}},
        {"Update", "05-03-2026 10:21", none},
        {"Update", "abc", none},
        {"Update", "31-12-1752", none},
        {"Update", "31-02-2026", none},
        {"Operator", "admin", all},
    };
    for (const auto& c : cases) {
        QVariantList params;
        const QString condition = Grid::GenFilterData(&data, data.ListField(), QString::fromLatin1(c.caption),
                                                      QString::fromUtf8(c.typed), QString(), &prompter, params);
        EXPECT_EQ(idsWhere(condition, params), c.ids) << c.caption << " " << c.typed << " -> " << condition.toStdString();
    }
    // Even the values that cannot be read, such as "abc" for a time, raise no message to the user.
    EXPECT_TRUE(prompter.empty());
}

// A TEST_P body runs only once its suite is instantiated with parameters, here the backends.
ERP_DB_TEST_SUITE(GridDatabase);
