// The product list as browser and as picker, driven offscreen: rights on the price columns, the picker's key,
// search and pick, the in-use delete guard, and the side windows that come alive when they are registered.
#include "WindowFixture.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/products/ProductMenus.h"
#include "masters/products/frmStock.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QLineEdit>

using testsupport::WindowDriver;

namespace {

// Runs one frmStock in both of its roles, as a browser through ShowMe and as a picker through
// ShowLookUp, often one after the other in the same test. Side windows are stood in for by
// recording openers in the shared registry, so a test can check the arguments passed without any
// such window existing.
class ProductList : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        list = std::make_unique<frmStock>();
    }
    void TearDown() override
    {
        // The registry outlives the test, and openers added by record() point at lists local to a
        // test body, so they must be removed before another test can trigger them. Going through
        // all of sides() saves tracking which were added.
        for (const frmStock::Side& s : frmStock::sides())
            OpenerRegistry::instance().remove(QString::fromLatin1(s.windowClass));
        if (list)
            list->closeWindow();
        list.reset();
        MasterWindowsTest::TearDown();
    }
    void product(const QString& id, const QString& name, int isBuild = 0)
    {
        // The column isaktif is left to its default, which the list treats as active. HJualA is 10
        // so that a pick can be checked for having loaded the price.
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id, IsBuild, HJualA) "
                            "values (?, ?, 'K1', 'M1', '', ?, 10)"),
             {id, name, isBuild});
    }
    WindowDriver open()
    {
        list->ShowMe();
        WindowDriver d(list.get());
        d.settle();
        return d;
    }
    QStringList codes() { return column(list->tdbGrid, 0); }
    bool buttonEnabled(const char* caption) { return list->tlbMenu->button(QString::fromLatin1(caption))->isEnabled(); }
    // An opener that records what it was called with.
    void record(const char* windowClass, QList<QVariantMap>* calls,
                std::function<void(const OpenerRegistry::CloseHandler&)> answer = {})
    {
        // The opener keeps the bare pointer to the caller's list, which must live as long as the
        // registration can be called. The arguments are recorded before the answer runs, so they
        // are there even if the answer acts on the list window.
        OpenerRegistry::instance().add(QString::fromLatin1(windowClass),
                                       [calls, answer](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
                                           *calls << args;
                                           // Calling an empty std::function throws, and the
                                           // default answer is empty.
                                           if (answer)
                                               answer(onClose);
                                       });
    }

    std::unique_ptr<frmStock> list;
};

TEST_P(ProductList, TheBrowserShowsActiveProductsAndHidesPricesAndFIFOWithoutTheirRights)
{
    product(QStringLiteral("P2"), QStringLiteral("Pompa"));
    product(QStringLiteral("P1"), QStringLiteral("Pipa"));
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif) values ('P0', 'Lama', 1)"));
    WindowDriver d = open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Inventory Stock"));
    // P0 has isaktif 1 and is missing, so in this column 1 takes a product out of the list,
    // despite the name. P2 was inserted before P1, so the rows are ordered by code.
    EXPECT_EQ(codes(), (QStringList{"P1", "P2"}));
    EXPECT_EQ(list->cboSort->count(), 23);
    EXPECT_EQ(list->cboSort->currentText(), QStringLiteral("No. Produk"));
    for (int c : {6, 9, 10, 11})
        EXPECT_FALSE(list->tdbGrid->isColumnHidden(c)) << c;
    EXPECT_TRUE(list->tlbMenu->button(QStringLiteral("FIFO"))->isVisible());
    list->closeWindow();

    // An operator without the post right of sales orders and without the view right of products.
    loginWithRights(QStringLiteral("INV_ORDER_JUAL"), QStringLiteral("111110"));
    // The login grants rights on a single id, so the second row is added by hand for the same
    // LIMITED type, with lihat, the view right, at 0.
    exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                        "values ('LIMITED', 'INV_STOCK', 1, 1, 1, 0, 1, 1)"));
    // Opened anew after the login, since the columns and buttons are set up from the rights when
    // the list is shown.
    d = open();
    for (int c : {6, 9, 10})
        EXPECT_TRUE(list->tdbGrid->isColumnHidden(c)) << c;
    EXPECT_FALSE(list->tdbGrid->isColumnHidden(11));
    EXPECT_FALSE(list->tlbMenu->button(QStringLiteral("FIFO"))->isVisible());
    // A refresh re-reads the rows and keeps the columns as they were.
    d.click("Refresh");
    EXPECT_TRUE(list->tdbGrid->isColumnHidden(6));
    EXPECT_FALSE(list->tdbGrid->isColumnHidden(3));

    // The browser's search filters what is loaded; an empty search shows every row again.
    d.choose("cboSort", "Nama Produk");
    // The text is matched anywhere in the name: "omp" keeps Pompa and drops Pipa.
    d.type("txtCari", "omp");
    d.key(Qt::Key_Return);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("P2")});
    d.type("txtCari", "");
    d.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(codes().size(), 2);
    list->closeWindow();

    // A picker hides the same price columns, and the columns of its rows that the layout does not name.
    clsStock caller;
    list->ShowLookUp(&caller, QStringLiteral("P1"), QStringLiteral("A"));
    WindowDriver::settle();
    ASSERT_EQ(codes(), QStringList{QStringLiteral("P1")});
    // An ASSERT, because the loop below asks about column 30, which exists only if there are more
    // than 30 columns.
    ASSERT_GT(list->tdbGrid->model()->columnCount(), 30);
    for (int c : {6, 9, 10, 23, 30})
        EXPECT_TRUE(list->tdbGrid->isColumnHidden(c)) << c;
    EXPECT_FALSE(list->tdbGrid->isColumnHidden(12));
    list->closeWindow();
    EXPECT_TRUE(prompter.empty());
}

TEST_P(ProductList, ThePickerOpensOnTheKeySearchesByNameAndLoadsThePickIntoTheCallersObject)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa Air"));
    product(QStringLiteral("P2"), QStringLiteral("Pompa 'Celup'"));
    product(QStringLiteral("P3"), QStringLiteral("Pompa Set"), 1);
    product(QStringLiteral("P4"), QStringLiteral("Pipa"));
    clsStock caller;
    QList<bool> closes;
    QObject::connect(list.get(), &ui::ChildWindow::MeClose, [&](bool picked) { closes << picked; });

    // The key is given in lower case and still finds P2, so the lookup ignores case.
    list->ShowLookUp(&caller, QStringLiteral("p2"), QStringLiteral("B"), QStringLiteral("C1"));
    WindowDriver d(list.get());
    d.settle();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("P2")});
    EXPECT_EQ(list->cboSort->currentText(), QStringLiteral("Nama Produk"));
    EXPECT_EQ(caller.LookUpTipe(), QStringLiteral("B"));
    EXPECT_EQ(caller.CUST_ID(), QStringLiteral("C1"));
    // A search re-queries the picker's kind by the name column: the set is not offered on the purchase side.
    d.type("txtCari", "pompa");
    d.key(Qt::Key_Return);
    // P3 also has "Pompa" in its name but is a set, which kind B leaves out; P4 does not match the
    // text.
    EXPECT_EQ(codes(), (QStringList{"P1", "P2"}));
    // A quote in the search text has to be taken as plain data; it matches inside the name Pompa
    // 'Celup', again without regard to case.
    d.type("txtCari", "'celup");
    d.key(Qt::Key_Return);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("P2")});
    d.key("tdbGrid", Qt::Key_Return);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_EQ(caller.StockId(), QStringLiteral("P2"));
    EXPECT_EQ(caller.STOCKNAME(), QStringLiteral("Pompa 'Celup'"));
    EXPECT_EQ(caller.HJualA(), 10);

    // A key that is no active product: an empty list where a pick does nothing; an empty search is refused.
    list->ShowLookUp(&caller, QStringLiteral("ZZ"), QStringLiteral("A"));
    d.settle();
    EXPECT_EQ(codes(), QStringList());
    d.key("tdbGrid", Qt::Key_Return);
    EXPECT_TRUE(list->isOpen());
    // The picker refuses an empty search and leaves its rows alone, whereas the browser answers
    // the same key by showing all that it loaded.
    d.key("txtCari", Qt::Key_Return);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tolong masukkan data yang ingin di filter...!!!")});
    EXPECT_EQ(codes(), QStringList());

    // Asked again while open, the picker lists anew for the new key and kind.
    list->ShowLookUp(&caller, QStringLiteral("P3"), QStringLiteral("A"));
    d.settle();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("P3")});
    EXPECT_EQ(list->cboSort->currentText(), QStringLiteral("Nama Produk"));
    // P3 is a set, so the same key is found under kind A and gives an empty list under kind B.
    list->ShowLookUp(&caller, QStringLiteral("P3"), QStringLiteral("B"));
    EXPECT_EQ(codes(), QStringList());
    // Closed without a pick: MeClose(false), and the caller holds the key it gave.
    list->closeWindow();
    // The true is from the earlier pick and the false from this close. Asking the open picker
    // again twice added nothing, so a new lookup does not count as a close.
    EXPECT_EQ(closes, (QList<bool>{true, false}));
    EXPECT_EQ(caller.StockId(), QStringLiteral("P3"));
}

TEST_P(ProductList, AProductNamedByAnyOrderSaleReceiptOrAdjustmentLineCannotBeDeleted)
{
    struct Case {
        const char* table;
        const char* insert;
        bool deletable;
    };
    // Orders, receipts, sales and adjustments block a delete, even when the line belongs to
    // another PTID and LOID, as the first row's does. Quotations and order requests do not block
    // it.
    const Case cases[] = {
        {"Inv_Order_Pembelian_Detail", "(PTID, LOID, Order_No, StockId) values ('OTH', 'X', 'PO1', ?)", false},
        {"Inv_Order_Penjualan_Detail", "(PTID, LOID, Order_No, StockId) values ('GEN', 'K', 'SO1', ?)", false},
        {"Inv_Pembelian_Detail", "(PTID, LOID, Tipe, NoFaktur, StockId) values ('GEN', 'K', 'R', 'RB1', ?)", false},
        {"Inv_Penjualan_Detail", "(PTID, LOID, NoFaktur, Tipe, StockId) values ('GEN', 'K', 'J1', 'S', ?)", false},
        {"Inv_Adjust_Detail", "(PTID, LOID, Tipe, NoFaktur, StockId) values ('GEN', 'K', 'M', 'MT1', ?)", false},
        {"Inv_Quotation_Detail", "(PTID, LOID, Order_No, StockId) values ('GEN', 'K', 'QT1', ?)", true},
        {"Inv_Order_Request_Detail", "(PTID, LOID, Order_No, StockId) values ('GEN', 'K', 'PR1', ?)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        exec(QStringLiteral("delete from Inv_Stock"));
        product(QStringLiteral("P1"), QStringLiteral("Pompa"));
        product(QStringLiteral("P2"), QStringLiteral("Pipa"));
        // The line names the product as "p2" while the stock row is P2, so the guard must find it
        // whatever the case of the letters.
        exec(QStringLiteral("insert into ") + QString::fromLatin1(c.table) + QLatin1Char(' ') + QString::fromLatin1(c.insert),
             {QStringLiteral("p2")});
        WindowDriver d = open();
        // Rows are sorted by code, so row 1 is P2, although it was inserted last.
        clickRow(list->tdbGrid, 1);
        // An answer is queued only where a question is expected; a product in use gets a plain
        // message and no question.
        if (c.deletable)
            prompter.answer(true);
        d.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{c.deletable ? QStringLiteral("Delete This 'P2' Stock ?")
                                          : QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat "
                                                           "dihapus lagi...!!!")});
        EXPECT_EQ(codes(), c.deletable ? QStringList{QStringLiteral("P1")} : (QStringList{"P1", "P2"}));
        list->closeWindow();
        // Removing the line keeps the cases apart, so that the next one is decided by its own
        // table alone.
        exec(QStringLiteral("delete from ") + QString::fromLatin1(c.table));
    }
}

TEST_P(ProductList, SideWindowsComeAliveWhenRegisteredAndGetTheCurrentProduct)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa"));
    product(QStringLiteral("P2"), QStringLiteral("Pipa"));
    product(QStringLiteral("P3"), QStringLiteral("Selang"));
    WindowDriver d = open();
    for (const char* caption : {"Member", "Inventory", "FIFO", "Saldo Stock", "History", "Images", "Info", "Disc", "Scope", "Packing"})
        EXPECT_FALSE(buttonEnabled(caption)) << caption;
    d.key("tdbGrid", Qt::Key_F6);  // no window behind the key: nothing is asked
    EXPECT_TRUE(prompter.empty());

    QList<QVariantMap> stockWH, images, discView, member, validasi;
    // The button comes alive while the list is already open; no reopening or refresh is needed,
    // and the other buttons stay disabled.
    record("frmStockWH", &stockWH);
    EXPECT_TRUE(buttonEnabled("Inventory"));
    EXPECT_FALSE(buttonEnabled("History"));
    clickRow(list->tdbGrid, 1);
    d.click("Inventory");
    ASSERT_EQ(stockWH.size(), 1);
    EXPECT_EQ(stockWH[0].value("code").toString(), QStringLiteral("P2"));
    EXPECT_EQ(stockWH[0].value("name").toString(), QStringLiteral("Pipa"));

    record("frmImages", &images);
    d.click("Images");
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].value("type").toString(), QStringLiteral("ST"));
    EXPECT_EQ(images[0].value("tag").toString(), list->tempTag());
    EXPECT_GE(list->tempTag().size(), 4);

    record("frmDiscView", &discView);
    d.key("tdbGrid", Qt::Key_F5);
    ASSERT_EQ(discView.size(), 1);
    // The pointers are compared, so the side window works on the list's own data object and not on
    // a copy; it is valid only as long as the list is.
    EXPECT_EQ(discView[0].value("data").value<clsStock*>(), list->dataClass());

    record("frmGroupStock", &member);
    // The current product P2 has IsBuild 0, so the list answers with a message and the opener is
    // not called, although it is registered.
    d.click("Member");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Stock ini bukan merupakan kode stock Packing/Set...!!!")});
    EXPECT_TRUE(member.isEmpty());

    // The list of products without pictures answers with the product picked there: the list moves to it.
    record("frmShowValidasi", &validasi, [](const OpenerRegistry::CloseHandler& onClose) {
        onClose(true, {{QStringLiteral("StockId"), QStringLiteral("P3")}});
    });
    // F6 asked nothing while no opener was registered; now it asks first, so the yes has to be
    // waiting.
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_F6);
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Apakah anda ingin menampilkan kode stock yang belum terdapat images...?")});
    ASSERT_EQ(validasi.size(), 1);
    EXPECT_EQ(validasi[0].value("mode").toString(), QStringLiteral("V_STOCK"));
    // The current row was P2 before, so the move to P3 comes from the StockId that the opener
    // handed to the close handler.
    EXPECT_EQ(current(list->tdbGrid, 0), QStringLiteral("P3"));

    // Past the last row (a filter that keeps nothing) the row-bound windows do nothing; Inventory still opens.
    d.type("txtCari", "tidak ada");
    d.key(Qt::Key_Return);
    d.click("Images");
    d.key("tdbGrid", Qt::Key_F5);
    d.click("Inventory");
    // Both counts are still 1 from the earlier calls, while stockWH goes from 1 to 2.
    EXPECT_EQ(images.size(), 1);
    EXPECT_EQ(discView.size(), 1);
    EXPECT_EQ(stockWH.size(), 2);

    OpenerRegistry::instance().remove(QStringLiteral("frmStockWH"));
    EXPECT_FALSE(buttonEnabled("Inventory"));
}

TEST_P(ProductList, TheMenuItemShowsTheOneSharedList)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa"));
    registerProductWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuProduk")));
    // The second run must show the existing window again, which the count of one subwindow below
    // confirms. The fixture's own list is not shown in this test.
    MenuRegistry::instance().run(QStringLiteral("mnuProduk"));
    frmStock* shared = ui::WindowHost::instance<frmStock>();
    EXPECT_TRUE(shared->isOpen());
    EXPECT_EQ(area()->subWindowList().size(), 1);
    EXPECT_EQ(shared->tdbGrid->model()->rowCount(), 1);
    // Both the hosted window and the menu entry live outside the fixture, so the test clears them
    // itself; shared must not be used after this line.
    ui::WindowHost::clear();
    MenuRegistry::instance().remove(QStringLiteral("mnuProduk"));
}

}  // namespace

ERP_DB_TEST_SUITE(ProductList);
