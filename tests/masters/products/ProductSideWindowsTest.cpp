// The product list reaching the side windows of this library by name once they are registered, each on the
// list's current product, and the selling-price setup behind its menu item.
#include "../WindowFixture.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/products/ProductMenus.h"
#include "masters/products/frmStock.h"
#include "masters/products/frmStockScope.h"
#include "platform/ui/ToolBar.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Keeps the list in a member so that TearDown can close it even when a test stops early, and takes
// out by name what registration left in the process-wide registries; otherwise it would still
// stand in the next test.
class ProductSideWindows : public MasterWindowsTest {
protected:
    void TearDown() override
    {
        // Null in the test that never builds the list.
        if (list)
            list->closeWindow();
        list.reset();
        // The names come from the list's own side table, so an entry added there is removed here
        // too; the two menu names are spelled out and need a line each.
        for (const frmStock::Side& s : frmStock::sides())
            OpenerRegistry::instance().remove(QString::fromLatin1(s.windowClass));
        MenuRegistry::instance().remove(QStringLiteral("mnuProduk"));
        MenuRegistry::instance().remove(QStringLiteral("mnuHargaJual"));
        ui::WindowHost::clear();
        MasterWindowsTest::TearDown();
    }
    std::unique_ptr<frmStock> list;
};

TEST_P(ProductSideWindows, TheListOpensTheSideWindowsOfItsCurrentProduct)
{
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, IsBuild) values ('P1', 'Pompa', 0)"));
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, IsBuild) values ('S1', 'Paket', 1)"));
    // Registered before the list is built, whose four side buttons are then expected to be
    // enabled.
    registerProductWindows();
    list = std::make_unique<frmStock>();
    list->ShowMe();
    WindowDriver d(list.get());
    d.settle();
    for (const char* caption : {"Member", "Info", "Scope", "Packing"})
        EXPECT_TRUE(list->tlbMenu->button(QString::fromLatin1(caption))->isEnabled()) << caption;
    clickRow(list->tdbGrid, 0);  // P1

    const struct {
        const char* trigger;  // toolbar caption, or "F7"
        const char* title;
    } modal[] = {{"Info", "Stock - Pompa"}, {"F7", "Edit Data Max&Min Gudang - P1"}};
    for (const auto& m : modal) {
        QString title;
        // The handler has to be in place before the click or key, which returns only after the
        // dialog has closed; title is read after that.
        onNextModal([&](QWidget* dlg) {
            WindowDriver(dlg).show();
            title = dlg->windowTitle();
            WindowDriver(dlg).click("cmdCancel");
        });
        // The dialog of the pass before took the activation, and F7 must reach the list's grid.
        list->window()->activateWindow();
        list->bringToFront();
        d.settle();
        if (QString::fromLatin1(m.trigger) == QLatin1String("F7"))
            d.key("tdbGrid", Qt::Key_F7);
        else
            d.click(QString::fromLatin1(m.trigger));
        EXPECT_EQ(title, QString::fromLatin1(m.title));
    }
    // The note window made the product's row of the location.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where StockId = 'P1'")), 1);

    // P1 has IsBuild 0, so a message comes instead of the member list and no modal handler is set
    // up.
    d.click("Member");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Stock ini bukan merupakan kode stock Packing/Set...!!!")});
    clickRow(list->tdbGrid, 1);  // S1, a set
    QString title;
    onNextModal([&](QWidget* dlg) {
        WindowDriver(dlg).show();
        title = dlg->windowTitle();
        dlg->close();
    });
    d.click("Member");
    EXPECT_EQ(title, QStringLiteral("Paket - Member List"));

    d.click("Scope");
    // Not modal, so no handler: the window is looked up in the host under the id of the current
    // row, and isOpen tells that the click opened it.
    auto* scope = ui::WindowHost::instance<frmStockScope>(QStringLiteral("S1"));
    EXPECT_TRUE(scope->isOpen());
    EXPECT_EQ(scope->windowTitle(), QStringLiteral("Edit Data Scope of Delivery - S1"));
    scope->closeWindow();
}

TEST_P(ProductSideWindows, TheHiddenMenuItemShowsTheSellingPriceSetup)
{
    registerProductWindows();
    QString title;
    onNextModal([&](QWidget* dlg) {
        title = dlg->windowTitle();
        WindowDriver(dlg).click("cmdCancel");
    });
    // No list exists here: the registry entry alone has to open the dialog, and cancelling it
    // leaves Inv_SetPrice empty.
    EXPECT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuHargaJual")));
    EXPECT_EQ(title, QStringLiteral("Harga Jual"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_SetPrice")), 0);
}

}  // namespace

ERP_DB_TEST_SUITE(ProductSideWindows);
