// The exchange-rate viewer, and the menu items through which the main window opens the reference masters.
#include "WindowFixture.h"

#include "core/MenuRegistry.h"
#include "masters/reference/ReferenceMenus.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmViewCur.h"

#include <QComboBox>
#include <QMdiSubWindow>

using testsupport::WindowDriver;

namespace {

// Runs the exchange-rate viewer and the menu items over a fixed date and a small set of rates. The
// viewer reads three things in turn: the currencies, then the mid rates and the tax rates of the
// current one. Its filter button repeats all three reads, a click on a currency only the last two,
// and the tests for failing reads count on that order. The menu test goes through MenuRegistry and
// finds the opened windows again through WindowHost, which is cleared after each test.
class ViewerAndMenus : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        // The viewer takes its first month and year from this global, so a fixed date makes it
        // start on 03 and 2024 whenever the test runs. TearDown sets it back to null.
        dServerDate = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        exec(QStringLiteral("insert into Inv_Currency values ('EUR','Euro'), ('USD','US Dollar'), ('JPY','Yen')"));
        // The USD rates lie on both sides of each end of March, so a month limit that is off by
        // one day shows at once.
        exec(QStringLiteral("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values "
                            "('USD','2024-02-29',14900), ('USD','2024-03-01',15000), ('USD','2024-03-31',15500.5), "
                            "('USD','2024-04-01',16000), ('JPY','2024-03-10',104)"));
        // Both tax rows fall in March, but only the one with CurTipe '1' belongs in the viewer's
        // tax grid.
        exec(QStringLiteral("insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) values "
                            "('USD','1','2024-03-06',15200,'KMK-10','2024-03-01'), ('USD','2','2024-03-07',1,'X',NULL)"));
    }
    void TearDown() override
    {
        ui::WindowHost::clear();
        dServerDate = QDateTime();
        MasterWindowsTest::TearDown();
    }
};

TEST_P(ViewerAndMenus, TheViewerShowsTheRatesOfTheChosenCurrencyAndMonth)
{
    frmViewCur v;
    v.ShowMe();
    WindowDriver d(&v);
    d.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("View Currency"));
    EXPECT_TRUE(v.subWindow()->isMaximized());
    EXPECT_EQ(d.text("Combo1"), QStringLiteral("03"));
    EXPECT_EQ(d.text("Combo2"), QStringLiteral("2024"));
    EXPECT_EQ(v.Combo2->count(), 10);
    EXPECT_EQ(v.Combo2->itemText(0), QStringLiteral("2015"));
    // Inserted as EUR, USD, JPY and shown from the last id to the first; the top row becomes the
    // current currency.
    EXPECT_EQ(column(v.vsCur, 0), (QStringList{"USD", "JPY", "EUR"}));
    EXPECT_EQ(v.currentCurrency(), QStringLiteral("USD"));
    EXPECT_EQ(column(v.vsBI, 0), (QStringList{"01-03-2024", "31-03-2024"}));  // not the 29th of February nor April
    EXPECT_EQ(column(v.vsBI, 1), (QStringList{"15,000.00", "15,500.50"}));
    EXPECT_EQ(column(v.vsTax, 2), QStringList{QStringLiteral("KMK-10")});
    EXPECT_EQ(column(v.vsTax, 3), QStringList{QStringLiteral("01-03-2024")});
    EXPECT_EQ(v.vsBI->editTriggers(), QAbstractItemView::NoEditTriggers);

    clickRow(v.vsCur, 1);  // JPY
    EXPECT_EQ(column(v.vsBI, 1), QStringList{QStringLiteral("104.00")});
    EXPECT_EQ(v.vsTax->model()->rowCount(), 0);

    // Another month takes effect with "&Filter", which reads the currencies again from the top.
    v.Combo1->setEditText(QStringLiteral("04"));
    EXPECT_EQ(column(v.vsBI, 1), QStringList{QStringLiteral("104.00")});
    d.click("cmdFind");
    EXPECT_EQ(v.currentCurrency(), QStringLiteral("USD"));
    EXPECT_EQ(column(v.vsBI, 0), QStringList{QStringLiteral("01-04-2024")});
    // A month that is no number simply finds no rates; it must not end in a database error.
    v.Combo1->setEditText(QStringLiteral("x"));
    d.click("cmdFind");
    EXPECT_EQ(v.vsBI->model()->rowCount(), 0);
    EXPECT_EQ(nErrNo, 0);
    v.closeWindow();
}

// A read of the viewer failing (the currencies, the mid rates, the tax rates): told in the system's words, and
// the grids keep what they showed instead of standing empty as if there were no rates.
TEST_P(ViewerAndMenus, TheViewerTellsAFailedReadAndKeepsTheRatesShown)
{
    frmViewCur v;
    v.ShowMe();
    WindowDriver d(&v);
    d.show();
    // Joins one column from each of the three grids, so a single comparison notices a change in
    // whichever grid it happens.
    const auto shown = [&] { return column(v.vsCur, 0) + column(v.vsBI, 1) + column(v.vsTax, 2); };
    const QStringList usd{"USD", "JPY", "EUR", "15,000.00", "15,500.50", "KMK-10"};
    ASSERT_EQ(shown(), usd);
    v.Combo1->setEditText(QStringLiteral("04"));
    // Fails the currencies, the mid rates and the tax rates in turn while April is chosen. With n
    // = 3 the first two reads have succeeded, so their results must be held back until the last
    // one is in, or April's 16,000.00 would already show.
    for (int n = 1; n <= 3; ++n) {
        cnn().failStatement(n);
        d.click("cmdFind");
        cnn().failStatement(0);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << n;
        EXPECT_EQ(shown(), usd) << n;
        EXPECT_EQ(nErrNo, 0) << n;
    }
    v.Combo1->setEditText(QStringLiteral("03"));
    // A click on a currency does not read the currencies again, so there are only two statements
    // to fail.
    for (int n = 1; n <= 2; ++n) {
        cnn().failStatement(n);
        clickRow(v.vsCur, 1);  // JPY
        cnn().failStatement(0);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << n;
        EXPECT_EQ(column(v.vsBI, 1), (QStringList{"15,000.00", "15,500.50"})) << n;
        EXPECT_EQ(column(v.vsTax, 2), QStringList{QStringLiteral("KMK-10")}) << n;
        // Returns to USD with nothing failing, so the next round starts from the same rates and
        // the click on JPY is a change again.
        clickRow(v.vsCur, 0);
        ASSERT_TRUE(prompter.takeTexts().isEmpty());
    }
    clickRow(v.vsCur, 1);
    EXPECT_EQ(column(v.vsBI, 1), QStringList{QStringLiteral("104.00")});
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    v.closeWindow();
}

TEST_P(ViewerAndMenus, EveryMasterOpensFromItsMenuItem)
{
    registerReferenceMasters();
    for (const char* key : {"mnuKelompok", "mnuMerek", "mnuTipe", "mnuArea", "mnuUOM", "mnuGudang", "mnuSales", "mnuMataUang"})
        EXPECT_TRUE(MenuRegistry::instance().has(QString::fromLatin1(key))) << key;
    exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, Kategori_Desc) values ('K01', 'Pompa')"));
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuKelompok")));
    // Returns the window the menu item opened, not a new one, so its state and its place in the
    // MDI area can be checked.
    frmKategori* k = ui::WindowHost::instance<frmKategori>();
    EXPECT_TRUE(k->isOpen());
    EXPECT_EQ(k->subWindow()->mdiArea(), area());
    EXPECT_EQ(k->tdbGrid->model()->rowCount(), 1);
    // A second click brings the same window to the front.
    MenuRegistry::instance().run(QStringLiteral("mnuKelompok"));
    EXPECT_EQ(area()->subWindowList().size(), 1);
    for (const char* key : {"mnuMerek", "mnuTipe", "mnuArea", "mnuUOM", "mnuGudang", "mnuSales", "mnuMataUang"})
        MenuRegistry::instance().run(QString::fromLatin1(key));
    // The one window open before and the seven opened in this loop.
    EXPECT_EQ(area()->subWindowList().size(), 8);
    EXPECT_TRUE(prompter.empty());
}

}  // namespace

ERP_DB_TEST_SUITE(ViewerAndMenus);
