// What the salesman list adds to the pattern: the supervisor's code change, F9, and the customers of a
// salesman with their tick list (F5), driven offscreen.
#include "WindowFixture.h"

#include "masters/reference/frmSales.h"
#include "platform/ui/LineGrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Drives the salesman list window offscreen over two seeded salesmen, S01 Budi and S02 Andi.
// open() shows the list and selects one row, then a test presses a button or key as a user would.
// Dialogs are modal, so the handler for a dialog is registered with onNextModal, and the answer to
// a prompt given, before the action that leads to it. What happened is read from the grid columns,
// from the texts the prompter collected and from the tables themselves. Rights come from the rows
// of the group in sUserGroup and can be changed while the list is open.
class SalesmanWindow : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values "
                            "('GEN','K','S01','Budi',1), ('GEN','K','S02','Andi',1)"));
        // The salesmen are inserted before the window exists, so its first read already finds
        // them.
        list = std::make_unique<frmSales>();
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp ended early, and then there is no list to close.
        // The window goes before the base fixture does, the reverse of the order in SetUp.
        if (list)
            list->closeWindow();
        list.reset();
        MasterWindowsTest::TearDown();
    }
    // Needs the code of a salesman who is in the grid: the row is found by its position in column
    // 0, and an unknown code gives -1. The returned driver works on the window that the fixture
    // owns.
    WindowDriver open(const QString& row)
    {
        list->ShowMe();
        WindowDriver d(list.get());
        d.show();
        clickRow(list->tdbGrid, column(list->tdbGrid, 0).indexOf(row));
        return d;
    }
    // A group with every right of the salesman module and the given rights of the period-close module.
    void loginWith(const QString& closeRights)
    {
        // Clears the group first, so a second call in the same test replaces the rights instead of
        // adding rows beside the old ones.
        exec(QStringLiteral("delete from SetOtorisasi where OTORTIPE='SALES'"));
        exec(QStringLiteral("insert into SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                            "values ('SALES', 'INV_SALESMAN', 1, 1, 1, 1, 1, 1)"));
        // The first character of closeRights becomes tambah and the third hapus; the middle one is
        // not read, because koreksi is fixed at 0. So "001" stores tambah 0 and hapus 1.
        exec(QStringLiteral("insert into SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                            "values ('SALES', 'INV_CLOSE', ?, 0, ?, 0, 0, 0)"),
             {closeRights.mid(0, 1).toInt(), closeRights.mid(2, 1).toInt()});
        sUserGroup = QStringLiteral("SALES");
    }
    static void clickCell(ui::LineGrid* grid, int row, int col)
    {
        // LineGrid counts its heading as row 0 while the model starts with the first data row,
        // hence row - 1. Row 3 of the tick list is model row 2. visualRect answers in viewport
        // coordinates, so the click must go to the viewport and not to the grid.
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
    }

    // Held by pointer so that SetUp can build it after the data is in place and TearDown can
    // destroy it before the base fixture is taken down.
    std::unique_ptr<frmSales> list;
};

TEST_P(SalesmanWindow, ANewPersonStartsAsSalesmanAndEachBoxTakesWhatItsColumnHolds)
{
    WindowDriver d = open(QStringLiteral("S01"));
    // Registered before the click on "New", because that click does not return until the dialog
    // has closed. The handler may capture locals by reference, since it runs while the click is
    // still on the stack.
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tambah Data Salesman"));
        EXPECT_TRUE(e.checked("chkSales"));
        EXPECT_FALSE(e.checked("chkTeknisi"));
        struct Limit {
            const char* box;
            int length;
        };
        for (const Limit& l : {Limit{"txtEntri0", 20}, Limit{"txtEntri1", 100}, Limit{"txtEntri3", 50}, Limit{"txtEntri4", 100}})
            EXPECT_EQ(e.get<QLineEdit>(l.box)->maxLength(), l.length) << l.box;
        // Typed in lower case but stored as S03, which the query below relies on.
        e.type("txtEntri0", "s03");
        e.type("txtEntri1", "Citra");
        e.type("txtEntri2", "Jl. Satu");
        e.click("chkTeknisi");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_TRUE(e.checked("chkSales"));  // cleared for the next one as a new person starts
        // Saving a new person keeps the dialog open for the next one, so only Cancel lets the
        // click on "New" return.
        e.click("cmdCancel");
    });
    d.click("New");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Sales ini... ?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where Sales_Id='S03' and SalesName='Citra' "
                                   "and Address='Jl. Satu' and IsSalesman=1 and IsTeknisi=1")),
              1);
    d.key("tdbGrid", Qt::Key_Return);  // Enter does nothing here
    EXPECT_TRUE(prompter.empty());
}

TEST_P(SalesmanWindow, OnlyASupervisorChangesACodeAndNotOntoAnExistingOne)
{
    // An invoice and a customer link that point at S01. A change of the code has to carry both
    // along, or they would be left with a salesman who no longer exists.
    exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Sales_Id) values ('GEN','K','S','SJ1','S01')"));
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S01','C1')"));
    // No right at all on INV_CLOSE: the code field is read-only and the focus starts on the name
    // instead.
    loginWith(QStringLiteral("000"));
    WindowDriver d = open(QStringLiteral("S01"));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        e.click("cmdCancel");
    });
    d.click("Edit");
    EXPECT_TRUE(prompter.empty());  // the lock refuses silently

    // Only hapus on INV_CLOSE is granted now, and that unlocks the code. The list is not reopened,
    // so the right must be looked up again when the dialog opens.
    loginWith(QStringLiteral("001"));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_FALSE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        e.type("txtEntri0", "s02");
        prompter.answer(true);
        e.click("cmdSave");
        // The save is confirmed first and the duplicate found after that. The message shows S02
        // for the typed s02, so the code is in capitals by the time it is compared.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data Sales ini... ?", "Sales ID 'S02' already exists...!!!"}));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        // The dialog survived the refusal, so the correction is typed into the same one. Unlike an
        // added person, a successful edit closes it.
        e.type("txtEntri0", "s09");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_FALSE(dlg->isVisible());
    });
    d.click("Edit");
    prompter.take();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where Sales_Id='S09' and SalesName='Budi'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Sales_Id from Inv_Penjualan")).toString(), QStringLiteral("S09"));
    EXPECT_EQ(scalar(QStringLiteral("select Sales_Id from Inv_Sales_Customer")).toString(), QStringLiteral("S09"));
    // Sorted before the comparison, so the test does not depend on where the renamed row lands in
    // the grid.
    QStringList shown = column(list->tdbGrid, 0);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"S02", "S09"}));
}

TEST_P(SalesmanWindow, F9RemovesEveryCustomerOfTheSalesmanAfterAsking)
{
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values "
                        "('GEN','K','S01','C1'), ('GEN','K','S01','C2'), ('GEN','K','S02','C3')"));
    WindowDriver d = open(QStringLiteral("S01"));
    // The first F9 is answered with no and must leave all three links; the second is answered with
    // yes. The question names the salesman, Budi, rather than the code.
    prompter.answer(false);
    d.key("tdbGrid", Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Customer dari sales Budi ?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer")), 3);
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Hapus Data Customer dari sales Budi ?", "Data Customer telah terhapus...!!!"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer where Sales_Id='S01'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales")), 2);
}

TEST_P(SalesmanWindow, CustomersAreTickedInRemovedAndFiltered)
{
    // Inserted out of order, so C1, C2, C3 in the tick list cannot come from the order of
    // insertion.
    addCustomer(QStringLiteral("C3"), QStringLiteral("Cahaya Abadi"));
    addCustomer(QStringLiteral("C1"), QStringLiteral("Abadi Jaya"));
    addCustomer(QStringLiteral("C2"), QStringLiteral("Bintang"));
    addCustomer(QStringLiteral("C4"), QStringLiteral("Dunia"));
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S02','C4')"));
    WindowDriver d = open(QStringLiteral("S01"));
    onNextModal([&](QWidget* cust) {
        WindowDriver c(cust);
        c.show();
        EXPECT_EQ(cust->windowTitle(), QStringLiteral("S01-Customer List"));
        auto* grid = c.get<QTableView>("tdbGrid");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        c.key("tdbGrid", Qt::Key_Delete);  // nothing to delete
        EXPECT_TRUE(prompter.empty());

        // Registered inside the handler of the customer list, because the tick list opens on top
        // of it when Insert is pressed.
        onNextModal([&](QWidget* tick) {
            WindowDriver t(tick);
            t.show();
            EXPECT_EQ(tick->windowTitle(), QStringLiteral("Add Customer Data"));
            auto* vs = t.get<ui::LineGrid>("VsGrid");
            ASSERT_EQ(vs->rows(), 4);  // C4 has a salesman already
            EXPECT_EQ(vs->textMatrix(0, 1), QStringLiteral("Customer Id"));
            EXPECT_EQ((QStringList{vs->textMatrix(1, 1), vs->textMatrix(2, 1), vs->textMatrix(3, 1)}),
                      (QStringList{"C1", "C2", "C3"}));
            clickCell(vs, 1, 0);
            clickCell(vs, 3, 0);
            clickCell(vs, 2, 1);  // only the tick column changes
            EXPECT_FALSE(vs->isChecked(2, 0));
            EXPECT_EQ(vs->textMatrix(2, 1), QStringLiteral("C2"));
            prompter.answer(true);
            t.click("cmdSave");
            EXPECT_FALSE(tick->isVisible());
        });
        c.key("tdbGrid", Qt::Key_Insert);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
        EXPECT_EQ(column(grid, 0), (QStringList{"C1", "C3"}));
        EXPECT_EQ(column(grid, 1), (QStringList{"Abadi Jaya", "Cahaya Abadi"}));

        c.choose("cboSort", "Nama Customer");
        // Lower case and only the end of the name, yet it finds "Abadi Jaya": the filter ignores
        // case and matches inside the text.
        c.type("txtCari", "jaya");
        c.key(Qt::Key_Return);
        EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("C1")});
        c.type("txtCari", "");
        c.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(grid->model()->rowCount(), 2);

        // The row is looked up by code again, since the filter has reloaded the grid in between.
        clickRow(grid, column(grid, 0).indexOf(QStringLiteral("C3")));
        prompter.answer(true);
        c.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Customer 'C3 dari salesman Ini ?")});
        EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("C1")});
        cust->close();
    });
    d.key("tdbGrid", Qt::Key_F5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer where Sales_Id='S01' and cust_Id='C1'")), 1);
    // C1 of S01 and C4 of S02 are left; C3 was ticked in and then deleted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer")), 2);
}

TEST_P(SalesmanWindow, TheCustomerListAsksTheAddRightAndThePostRightForADelete)
{
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S01','C1')"));
    addCustomer(QStringLiteral("C1"), QStringLiteral("Abadi"));
    loginWithRights(QStringLiteral("INV_SALESMAN"), QStringLiteral("111100"));  // no post right
    WindowDriver d = open(QStringLiteral("S01"));
    onNextModal([&](QWidget* cust) {
        WindowDriver c(cust);
        c.show();
        c.key("tdbGrid", Qt::Key_Delete);
        // This refusal is the only text, so the right is checked before the question whether to
        // delete is asked.
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menposting data ini...!!!")});
        cust->close();
    });
    d.key("tdbGrid", Qt::Key_F5);
    d.show();
    d.key("tdbGrid", Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menposting data ini...!!!")});
    // Without the add right F5 stops at the message, so no handler is registered for a customer
    // list here.
    loginWithRights(QStringLiteral("INV_SALESMAN"), QStringLiteral("000100"));
    d.key("tdbGrid", Qt::Key_F5);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menambah data ini...!!!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer")), 1);
}

}  // namespace

// gtest runs TEST_P cases only through an instantiation of their suite, which this supplies for
// the tests above.
ERP_DB_TEST_SUITE(SalesmanWindow);
