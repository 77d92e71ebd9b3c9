#include "OrderJualFixture.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "sales/frmOrderJual.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

// The order list driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class OrderJualList : public OrderJualTest {
protected:
    void SetUp() override
    {
        OrderJualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("A"), 100);
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmJual"));
        OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        OrderJualTest::TearDown();
    }

    frmOrderJual* openList()
    {
        m_list = ui::WindowHost::instance<frmOrderJual>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    int rows() const { return m_list->tdbGrid->model()->rowCount(); }
    QString current() const { return m_list->dataClass()->DataSource(0)->text(QStringLiteral("Order_No")); }

    QList<documents::PrintJob> jobs;
    QPointer<frmOrderJual> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(OrderJualList);

TEST_P(OrderJualList, TheListShowsTodaysOrdersNewestFirstAndTheTotalOnlyWithThePostRight)
{
    addOrder({.no = "OJ-260309001", .date = QDate(2026, 3, 9), .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310002", .customer = "C2", .lines = {{"A", 2, 10}}});
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Order Penjualan"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("OJ-260310002"));
    EXPECT_EQ(m_list->tdbGrid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
    EXPECT_FALSE(m_list->tdbGrid->isColumnHidden(7));
    EXPECT_EQ(m_list->cboSort->itemText(0), QStringLiteral("No Order"));
    m_list->closeWindow();

    loginWithRights({{"INV_ORDER_JUAL", "111110"}});
    openList();
    EXPECT_TRUE(m_list->tdbGrid->isColumnHidden(7));
}

TEST_P(OrderJualList, ThePickerOffersApprovedOpenOrdersOfTheCallersCustomerAndServesTheCallerTwice)
{
    addOrder({.no = "OJ-260301001", .date = QDate(2026, 3, 1), .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260305001", .date = QDate(2026, 3, 5), .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260306001", .date = QDate(2026, 3, 6), .lines = {{"A", 1, 10}}, .posted = 1, .closed = 1});
    addOrder({.no = "OJ-260307001", .date = QDate(2026, 3, 7), .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260308001", .date = QDate(2026, 3, 8), .customer = "C2", .lines = {{"A", 1, 10}}, .posted = 1});
    m_list = ui::WindowHost::instance<frmOrderJual>();
    clsOrderJual caller;
    caller.CUST_ID = QStringLiteral("C1");
    QList<bool> closes;
    const QMetaObject::Connection watch =
        QObject::connect(m_list, &frmOrderJual::MeClose, m_list, [&](bool p) { closes << p; });
    // A key between two numbers stands on the next higher one; Enter picks it.
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-260302"));
    WindowDriver::settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("OJ-260305001"));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F3));
    key(Qt::Key_Return);
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("OJ-260305001"));
    EXPECT_EQ(caller.Cust_Name, QStringLiteral("Pelanggan Satu"));
    // Again from the same caller: a key above every number stands on the last row; closing picks nothing.
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-9"));
    WindowDriver::settle();
    EXPECT_EQ(current(), QStringLiteral("OJ-260305001"));
    m_list->closeWindow();
    // And once more: a double click picks.
    caller.CUST_ID.clear();
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-260301001"));
    WindowDriver::settle();
    EXPECT_EQ(rows(), 3);  // every customer
    const QRect cell = m_list->tdbGrid->visualRect(m_list->tdbGrid->model()->index(0, 0));
    QTest::mouseClick(m_list->tdbGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_list->tdbGrid->viewport(), Qt::LeftButton, {}, cell.center());
    WindowDriver::settle();
    QObject::disconnect(watch);
    EXPECT_EQ(closes, (QList<bool>{true, false, true}));
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("OJ-260301001"));
}

TEST_P(OrderJualList, NumberSwapAndDeliveriesWaitForTheirWindowsAndAnEmptyListIgnoresRowActions)
{
    openList();
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    QVariantMap opened;
    OpenerRegistry::instance().add(QStringLiteral("frmJual"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    // Nothing listed: the row keys, the approval buttons, the allocation and every print do nothing.
    for (int k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F9, Qt::Key_Delete, Qt::Key_Return})
        key(k);
    WindowDriver list(m_list);
    for (const char* b : {"Approve", "Un Approv", "Allocation", "Print"})
        list.click(b);
    for (QAction* a : m_list->printMenu()->actions())
        a->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(prompter.empty());

    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    list.click("Refresh");
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value("ORDERNO").toString(), QStringLiteral("OJ-260310001"));
}
