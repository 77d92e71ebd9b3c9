// The audit trail: the deleted documents of the login company and location between two audit days (both
// whole days) and of one kind, oldest first, with the list's formats; a failed query is shown and lists
// nothing.

#include "DbTest.h"
#include "WindowDriver.h"
#include "admin/AdminMenus.h"
#include "admin/frmLog.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/DateBox.h"

#include <QRadioButton>
#include <QTableView>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

// Runs the audit trail window against a small set of log rows and checks what its grid shows.
// SetUp fills Inv_Penjualan_Log before each test, and the tests then drive the window from inside
// a modal handler: set the two dates, pick an option, click cmdLoad, read the grid back. The
// handler has to be registered before the window is opened and has to close the dialog itself. A
// second test opens the same window by name through the registry.
class AuditTrailWindow : public DbTest {
protected:
    // The rows sit on the edges of the filter. J-1 and J-2 take the first second and the last
    // minute of 5 March, while J-0 falls one second before that day. J-X and J-Y differ from the
    // listed rows in location or company only, so at 09:00 they would turn up between J-1 and J-2
    // if either condition were dropped.
    void SetUp() override
    {
        DbTest::SetUp();
        struct Row {
            const char* ptid;
            const char* loid;
            const char* no;
            const char* auditDate;
            const char* keterangan;
        };
        // Inserted out of time order: the list orders them.
        const Row rows[] = {
            {"GEN", "K", "J-2", "2024-03-05 23:59:00", "DELETE PENJUALAN"},
            {"GEN", "K", "J-1", "2024-03-05 00:00:00", "DELETE PENJUALAN"},
            {"GEN", "K", "J-0", "2024-03-04 23:59:59", "DELETE PENJUALAN"},
            {"GEN", "K", "J-9", "2024-03-07 00:00:00", "DELETE PENJUALAN"},
            {"GEN", "K", "B-1", "2024-03-05 10:00:00", "DELETE PEMBELIAN"},
            {"GEN", "K", "R-1", "2024-03-05 11:00:00", "DELETE AR"},
            {"GEN", "K", "P-1", "2024-03-05 12:00:00", "DELETE AP INV-001"},
            {"GEN", "K", "P-2", "2024-03-05 13:00:00", "DELETE AP Far-7"},  // "ar" inside the invoice number
            {"GEN", "ZZ", "J-X", "2024-03-05 09:00:00", "DELETE PENJUALAN"},
            {"XYZ", "K", "J-Y", "2024-03-05 09:00:00", "DELETE PENJUALAN"},
        };
        // Only five fields vary per row. Order_No, Currency_Id and Sales_Id are not inserted,
        // which is why their cells are expected empty further down.
        for (const Row& r : rows)
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, "
                                                     "JlhFaktur, PPN, Keterangan, AuditDate, AuditUser, Operator) VALUES "
                                                     "(?, ?, ?, 'S', '2024-02-28', 'C1', 1234567.5, 123456.75, ?, ?, 'ADMIN', 'OPR')"),
                                      {QString::fromLatin1(r.ptid), QString::fromLatin1(r.loid), QString::fromLatin1(r.no),
                                       QString::fromLatin1(r.keterangan), QString::fromLatin1(r.auditDate)}))
                << cnn().errorText();
    }
    // Reads the display text in model order, so a comparison checks the sorting as well as the
    // content; a grid without rows gives an empty list.
    QStringList column(QTableView* grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
};

TEST_P(AuditTrailWindow, ListsTheKindBetweenTheDaysOldestFirst)
{
    frmLog w;
    WindowDriver d(&w);
    struct Case {
        int option;
        QDate from, to;
        QStringList numbers;
    };
    const QDate d4(2024, 3, 4), d5(2024, 3, 5), d7(2024, 3, 7);
    // From 4 to 7 March option 0 gives all four J rows, J-9 at midnight of the last day included;
    // a start after the end gives none. P-2 is expected under options 1 and 3, because its text
    // holds both "AP" and, inside "Far-7", "ar".
    const Case cases[] = {
        {0, d5, d5, {QStringLiteral("J-1"), QStringLiteral("J-2")}},
        {0, d4, d7, {QStringLiteral("J-0"), QStringLiteral("J-1"), QStringLiteral("J-2"), QStringLiteral("J-9")}},
        {0, d7, d5, {}},
        {1, d5, d5, {QStringLiteral("R-1"), QStringLiteral("P-2")}},
        {2, d5, d5, {QStringLiteral("B-1")}},
        {3, d5, d5, {QStringLiteral("P-1"), QStringLiteral("P-2")}},
    };
    onNextModal([&](QWidget*) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Audit Trail"));
        EXPECT_TRUE(d.checked(QStringLiteral("Option1_0")));
        EXPECT_EQ(d.get<ui::DateBox>(QStringLiteral("dtpDate0"))->date(), QDate::currentDate());
        auto* grid = d.get<QTableView>(QStringLiteral("grid"));
        EXPECT_EQ(grid->model()->rowCount(), 0);  // nothing before Load
        // The same window serves every case, so each Load must replace the rows of the one before.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.option);
            d.get<ui::DateBox>(QStringLiteral("dtpDate0"))->setDate(c.from);
            d.get<ui::DateBox>(QStringLiteral("dtpDate1"))->setDate(c.to);
            d.click(QStringLiteral("Option1_%1").arg(c.option));
            d.click(QStringLiteral("cmdLoad"));
            EXPECT_EQ(column(grid, 2), c.numbers);
        }
        // The thirteen columns under their field names, with their formats.
        d.click(QStringLiteral("Option1_2"));
        d.get<ui::DateBox>(QStringLiteral("dtpDate0"))->setDate(d5);
        d.get<ui::DateBox>(QStringLiteral("dtpDate1"))->setDate(d5);
        d.click(QStringLiteral("cmdLoad"));
        QStringList headers, cells;
        // Row 0 is B-1, the only purchase row of that day, so the cells do not depend on sorting.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            cells << grid->model()->index(0, c).data().toString();
        }
        EXPECT_EQ(headers, QStringLiteral("AuditDate Audituser NoFaktur Tipe TglFaktur Cust_Id Order_No Currency_Id JlhFaktur PPN "
                                          "Sales_Id Operator Keterangan").split(QLatin1Char(' ')));
        EXPECT_EQ(cells, (QStringList{QStringLiteral("05-03-2024 10:00"), QStringLiteral("ADMIN"), QStringLiteral("B-1"),
                                      QStringLiteral("S"), QStringLiteral("28-02-2024"), QStringLiteral("C1"), QString(), QString(),
                                      QStringLiteral("1,234,567.50"), QStringLiteral("123,456.75"), QString(), QStringLiteral("OPR"),
                                      QStringLiteral("DELETE PEMBELIAN")}));
        // A failed query is shown and the list is empty.
        cnn().failStatement(1);
        // The grid still holds B-1 here, so a count of zero shows that the failed load cleared it.
        d.click(QStringLiteral("cmdLoad"));
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // Closes the dialog so that ShowMe can return.
        qobject_cast<QDialog*>(d.window())->reject();
    });
    w.ShowMe();
}

TEST_P(AuditTrailWindow, OpensThroughTheRegistry)
{
    registerAdminWindows();
    // Stays false if no dialog appears, so the last check also proves that the handler ran.
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
        seen = dlg->objectName() == QLatin1String("frmLog");
        qobject_cast<QDialog*>(dlg)->reject();
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmLog"), {}));
    EXPECT_TRUE(seen);
}

ERP_DB_TEST_SUITE(AuditTrailWindow);

}  // namespace
