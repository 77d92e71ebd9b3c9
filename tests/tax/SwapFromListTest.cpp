/*
 * Checks the F5 route from the sales order list to the swap window. The queued driver fills in and
 * confirms the window, after which the list must stand on the renamed order, whose detail row has
 * moved with it.
 */
#include "../sales/OrderJualWindowFixture.h"

#include "tax/TaxMenus.h"

using testsupport::onNextModal;

// The sales order list's F5 opens the swap window itself; after a committed swap the list shows the new number.
class SwapFromList : public OrderJualWindowTest {
protected:
    void SetUp() override
    {
        OrderJualWindowTest::SetUp();
        registerTaxWindows();
    }
};
ERP_DB_TEST_SUITE(SwapFromList);

TEST_P(SwapFromList, F5OnTheSalesOrderListSwapsTheCurrentOrderAndRefreshesTheList)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    openList();
    ASSERT_TRUE(m_list->keyEnabled(Qt::Key_F5));
    selectOrder(QStringLiteral("OJ-260310001"));
    // Queued before the key press, because the window is modal and the test gets control back only
    // once this driver has closed it by saving.
    onNextModal([&](QWidget* dlg) {
        WindowDriver w(dlg);
        w.show();
        EXPECT_EQ(w.text("txtEntri0"), QStringLiteral("OJ-260310001"));
        w.type("txtEntri1", "OJ-260310099");
        prompter.answer(true);
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Ubah No Faktur OJ-260310001 menjadi OJ-260310099 ini ...?"});
    });
    key(Qt::Key_F5);
    EXPECT_EQ(current(), QStringLiteral("OJ-260310099"));
    EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan_Detail where Order_No='OJ-260310099'"), 1);
}
