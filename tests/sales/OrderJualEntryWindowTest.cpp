/*
 * Drives the order entry window with keys and clicks and checks both what it shows and what it
 * stores. SetUp fills the master data and gives the window host an MDI area. Each test then
 * usually calls open(), which shows the window on a clsOrderJual, runs the test's steps on it and
 * returns the flag the window sent when it closed. Answers to questions are queued in prompter
 * before the click that asks them, and takeTexts() afterwards gives the messages shown. Saved
 * orders are read back from the tables once the window is gone.
 */
#include "OrderJualEntryFixture.h"
#include "FailedReadTold.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "sales/OrderJualMath.h"
#include "sales/clsOrderJual.h"
#include "sales/frmOrderJualIn.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "masters/partners/PartnerRelation.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using OrderWin = frmOrderJualIn;

// The entry window driven offscreen in a main window's MDI area, on a customer with contacts, a salesman
// assignment, a discount scheme and a forwarder, products and revenue accounts.
class OrderJualEntryWindow : public OrderJualEntryTest {
protected:
    void SetUp() override
    {
        OrderJualEntryTest::SetUp();
        // The customers are inserted here with terms, limit and insurance before addCustomer runs.
        // It then finds the rows and adds only the link. The limit of 1000000000 keeps the credit
        // question out of the tests that are not about it.
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", Insurance) values ('CUST1', 'Pelanggan Satu', 30, 1000000000, '')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", Insurance) values ('CUST2', 'Pelanggan Dua', 0, 1000000000, "
             "'Asuransi Dua')");
        addCustomer(QStringLiteral("CUST1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("CUST2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("A"), 1000, QStringLiteral("KAT1"));
        addProduct(QStringLiteral("B"), 40);
        exec("insert into Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales) values ('KAT1', 'Dijual', 1)");
        for (const char* id : {"IDR", "USD"})
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) select ?, ? where not exists "
                 "(select 1 from Inv_Currency where Currency_Id=?)",
                 {id, id, id});
        // The rate is dated 1 March while the orders are dated 10 March, so a look-up has to
        // accept the latest earlier rate and not just one of the same day.
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000)", {QDate(2026, 3, 1)});
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman, IsTeknisi) values (?, ?, 'S1', 'Sari', 1, 0)",
             {sPTID, sLOID});
        // Tono carries both marks, so he can be chosen as salesman and also appear in the second
        // list, which the test of an existing order relies on.
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman, IsTeknisi) values (?, ?, 'T1', 'Tono', 1, 1)",
             {sPTID, sLOID});
        exec("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values (?, ?, 'S1', 'CUST1')", {sPTID, sLOID});
        // The two contacts are unlike on purpose: Budi has spaces around his address and both
        // phone numbers, Ani has neither number. The address text built from them has to trim the
        // one and leave out the empty lines of the other.
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile, Email) "
             "values ('CUST1', 'Budi', 'Santoso', ' Jl. Melati 1 ', '021-555', '0812', 'budi@x.id')");
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile, Email) "
             "values ('CUST1', 'Ani', 'Wijaya', 'Jl. Mawar 2', '', '', 'ani@x.id')");
        exec("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1, Disc2) values (?, ?, 'D1', 10, 5)", {sPTID, sLOID});
        // The scheme of 10 % then 5 % hangs on category KAT1 alone. Product A is in that category
        // and gets it; B has no category and finds no row.
        exec("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
             "values (?, ?, 'CUST1', 'KAT1', '', '', 'D1')",
             {sPTID, sLOID});
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('4100', 'Pendapatan Jasa', 'R', 1)");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('1100', 'Kas', 'A', 1)");
        // A global that a new order takes as its VAT percent, so it has to be set before a window
        // opens.
        nVAT = 11;
        // The main window owns the MDI area as its child. The host only gets a pointer to it,
        // which is why TearDown has to take that pointer back before the main window is destroyed.
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // Pending events run first, so a dialog step still waiting shows up in the check below.
        // The host lets go of the area before reset() deletes it, and the database is closed down
        // last, when no window of this fixture can still use it.
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        OrderJualEntryTest::TearDown();
    }

    // Opens the window on `data` (new or its loaded order) and runs `drive` on it; answers MeClose's flag.
    bool open(clsOrderJual& data, bool isNew, const std::function<void(OrderWin*, WindowDriver&)>& drive)
    {
        OrderWin w;
        bool saved = false;
        int closes = 0;
        // The flag comes from the signal and not from the save click, because a new order leaves
        // the window open after saving; the close that follows still reports true. Each run has to
        // end in exactly one close signal, whether the window closed itself after an edit or is
        // closed below.
        QObject::connect(&w, &OrderWin::MeClose, &w, [&](bool s) {
            saved = s;
            ++closes;
        });
        w.ShowMe(&data, isNew);
        EXPECT_TRUE(w.isVisible());
        WindowDriver e(&w);
        // An ASSERT that fails inside the drive leaves only that function, so the window is still
        // closed and counted here.
        drive(&w, e);
        // The test's own close after the drive: what the drive left typed goes unasked.
        if (w.isVisible())
            w.close();
        EXPECT_EQ(closes, 1);
        return saved;
    }
    static void customer(WindowDriver& e, const char* code = "CUST1")
    {
        // The customer is looked up when the code box is left, so the focus has to move on after
        // typing. Without it the name, terms and salesman would still be those of the previous
        // code.
        e.type("txtEntri1", QString::fromLatin1(code));
        e.focus("txtEntri8");
    }
    static void typeLine(OrderWin* w, WindowDriver& e, int row, const char* code, const char* qty, const char* price)
    {
        // The product goes first because it brings its own price and percents, which would
        // overwrite a price typed earlier. Each cell is completed before the next, so the line's
        // amount is up to date when this returns.
        e.typeInCell(w->VsGrid, row, OrderWin::cProduk, QString::fromLatin1(code));
        e.typeInCell(w->VsGrid, row, OrderWin::cQty, QString::fromLatin1(qty));
        e.typeInCell(w->VsGrid, row, OrderWin::cHarga, QString::fromLatin1(price));
    }
    static void doubleClickFirstRow(QTableView* grid)
    {
        // A single click comes before the double click, as with a real mouse, so the row is
        // current when the double click picks it. The grid needs at least one row and has to be
        // visible for the rectangle to be valid.
        const QRect r = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
    }
    static double box(WindowDriver& e, const char* name) { return e.get<ui::NumericBox>(QString::fromLatin1(name))->value(); }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(OrderJualEntryWindow);

TEST_P(OrderJualEntryWindow, ANewOrderTypedByKeysTakesTheCustomersDataAndIsSavedWithItsLinesAndCharge)
{
    clsOrderJual data;
    const bool saved = open(data, true, [&](OrderWin* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Order Penjualan"));
        // The number is already shown before anything is saved. It is only a proposal, as the save
        // gives the next free one if it has been taken meanwhile.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("OJ-260310001"));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
        EXPECT_EQ(box(e, "tdbPPN"), 11);
        EXPECT_TRUE(e.checked("optAntar"));
        EXPECT_EQ(e.text("cboTax"), QString());
        EXPECT_EQ(e.text("cboSales"), QString());
        EXPECT_FALSE(e.checked("chkInsurance"));
        EXPECT_FALSE(e.enabled("txtEntri9"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1")) << "a new order begins with its customer";
        // Typed in lower case, the code has to be found and shown as CUST1.
        customer(e, "cust1");
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("CUST1"));
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
        EXPECT_EQ(box(e, "tdbTerm"), 30);
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));  // the customer's salesman
        // The picker is where contacts come from; a typed code keeps the lists as they are.
        EXPECT_EQ(e.get<QComboBox>("cboContact")->count(), 0);

        // A product of category KAT1 takes the customer's scheme 10 % then 5 %.
        typeLine(w, e, 1, "a", "10", "1000");
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cProduk), QStringLiteral("A"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cNama), QStringLiteral("Produk A"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc2), QStringLiteral("5"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc), QStringLiteral("1450"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cJumlah), QStringLiteral("8550"));
        // No scheme row for B: a percent typed before is overwritten by the look-up.
        typeLine(w, e, 2, "B", "4", "10");
        // Freight is entered per unit: 4 x 2500 gives 10000 in its own box. The sum stays 8550 +
        // 40 = 8590, since freight is not part of it.
        e.typeInCell(w->VsGrid, 2, OrderWin::cOngkir, "2500");
        e.typeInCell(w->VsGrid, 2, OrderWin::cUnit, "box");
        EXPECT_EQ(w->VsGrid->textMatrix(2, OrderWin::cUnit), QStringLiteral("BOX"));
        EXPECT_EQ(box(e, "tdbOngkir"), 10000);
        EXPECT_EQ(box(e, "tdbJumlah"), 8590);

        // The charges stand on the second tab, which has to be in front before its grid can take
        // keys.
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        e.typeInCell(w->vsCharges, 1, OrderWin::gAcc, "4100");
        EXPECT_EQ(w->vsCharges->textMatrix(1, OrderWin::gDesc), QStringLiteral("Pendapatan Jasa"));
        e.typeInCell(w->vsCharges, 1, OrderWin::gUnit, "kali");
        e.typeInCell(w->vsCharges, 1, OrderWin::gQty, "2");
        e.typeInCell(w->vsCharges, 1, OrderWin::gHarga, "150000");
        EXPECT_EQ(w->vsCharges->textMatrix(1, OrderWin::gJumlah), QStringLiteral("300000"));
        EXPECT_EQ(box(e, "tdbJumlah"), 308590);
        // The charge of 300000 raises the sum to 308590. VAT of 11 % on it is 33944.90, and the
        // freight of 10000 is again left out of the total.
        EXPECT_DOUBLE_EQ(box(e, "tdbTotal"), 308590 + 33944.9);

        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // The window stays for the next order.
        EXPECT_TRUE(w->isVisible());
        // The next number proves that the first order was stored, and the cleared boxes that the
        // next order starts from nothing.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("OJ-260310002"));
        EXPECT_EQ(e.text("txtEntri1"), QString());
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1")) << "the next order begins with its customer";
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cProduk), QString());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(lines("OJ-260310001"), (QStringList{"A:PCS:10:", "B:BOX:4:"}));
    EXPECT_EQ(charges("OJ-260310001"), (QStringList{"4100:KALI:2:300000:"}));
    EXPECT_EQ(scalar("select Sales_Id from Inv_Order_Penjualan where Order_No='OJ-260310001'").toString(), QStringLiteral("S1"));
    EXPECT_EQ(scalar("select Ongkir from Inv_Order_Penjualan where Order_No='OJ-260310001'").toDouble(), 10000);
    EXPECT_EQ(scalar("select Amount from Inv_Order_Penjualan_Detail where StockId='A'").toDouble(), 8550);
}

TEST_P(OrderJualEntryWindow, EachRefusalOfTheValidationNamesItsCauseAndNothingIsWritten)
{
    auto lineOf = [](OrderWin* w, int row, const char* code, const char* qty, const char* unit = "PCS") {
        // Writing the cells directly passes by the look-ups that typing would start, which allows
        // states such as an empty unit or a quantity of 0. Row 0 is the heading, and row + 2 rows
        // leave an empty one below the line.
        w->VsGrid->setRows(std::max(w->VsGrid->rows(), row + 2));
        w->VsGrid->setTextMatrix(row, OrderWin::cProduk, QString::fromLatin1(code));
        w->VsGrid->setTextMatrix(row, OrderWin::cUnit, QString::fromLatin1(unit));
        w->VsGrid->setTextMatrix(row, OrderWin::cQty, QString::fromLatin1(qty));
        w->VsGrid->setTextMatrix(row, OrderWin::cHarga, QStringLiteral("1"));
    };
    auto chargeOf = [](OrderWin* w, const char* qty, const char* unit) {
        // No price or amount is set, so the order total stays 0 and the credit question cannot get
        // in before the message a case is about.
        w->vsCharges->setTextMatrix(1, OrderWin::gAcc, QStringLiteral("4100"));
        w->vsCharges->setTextMatrix(1, OrderWin::gQty, QString::fromLatin1(qty));
        w->vsCharges->setTextMatrix(1, OrderWin::gUnit, QString::fromLatin1(unit));
    };
    struct Case {
        const char* name;
        std::function<void(OrderWin*, WindowDriver&)> fill;
        QStringList messages;  // alerts and questions in order (questions answered No, except the salesman's)
        QString focus;
    };
    const QList<Case> cases{
        {"insurance ticked without company",
         [](OrderWin*, WindowDriver& e) { e.click("chkInsurance"); },
         {"Nama Perusahaan Asuransi tidak boleh kosong...!!!"}, "txtEntri9"},
        // The customer is checked before any question is asked.
        {"unknown customer, no salesman", [&](OrderWin*, WindowDriver& e) { customer(e, "NOPE"); },
         {"Customer tidak Di temukan...!!!"}, "txtEntri1"},
        {"no customer at all", [](OrderWin*, WindowDriver&) {}, {"Customer tidak Di temukan...!!!"}, "txtEntri1"},
        {"no salesman: the question after the checks, No stops",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             // The customer brings Sari as salesman, so the choice has to be emptied after the
             // customer is entered. The charge gets the order past the check for an empty one, so
             // the question is reached.
             e.choose("cboSales", "");
             chargeOf(w, "1", "KALI");
             prompter.answer(false);
         },
         {"Kode Salesman tidak diisi, lanjutkan pemyimpanan?"}, QString()},
        {"no line and no charge", [](OrderWin*, WindowDriver& e) { customer(e); }, {"Detail Transaksi tidak ada...!!!"}, "VsGrid"},
        {"a product twice, below a gap",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             // Rows 1 and 3 hold the same product and row 2 is empty. The check has to go on past
             // the gap instead of stopping at the first empty row.
             lineOf(w, 1, "A", "1");
             lineOf(w, 3, "A", "2");
         },
         {"Kode Stock A double ...!!!"}, "VsGrid"},
        {"a line without unit",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             lineOf(w, 1, "A", "1", "");
         },
         {"Unit Stock tidak boleh kosong...!!!"}, "VsGrid"},
        {"quantity zero",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             lineOf(w, 1, "A", "0");
         },
         {"Qty harus lebih besar dari NOL ...!!!"}, "VsGrid"},
        {"charge of quantity zero",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             chargeOf(w, "0", "KALI");
         },
         {"Qty Charges harus lebih besar dari nol...!!!"}, QString()},
        {"charge without unit",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             chargeOf(w, "1", "");
         },
         {"Unit Charges tidak boleh kosong...!!!"}, QString()},
        {"the confirmation answered No",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             chargeOf(w, "1", "KALI");  // charges alone make an order
             prompter.answer(false);
         },
         {"Simpan perubahan data ini... ?"}, QString()},
        // A rate that could not be read is told then, and the order is not saved at any rate.
        {"the dollar's rate not read",
         [&](OrderWin* w, WindowDriver& e) {
             customer(e);
             chargeOf(w, "1", "KALI");
             // Only the next statement fails, which has to be the reading of the rate when the
             // currency changes. The messages are taken here, so that the list compared after the
             // save click holds only what the save itself says. The rate stays 0, and that is what
             // the save refuses.
             const quint64 before = db::Connection::failureCount();
             cnn().failStatement(1);
             e.choose("cboUang", "USD");
             cnn().failStatement(0);
             const QStringList said = prompter.takeTexts();
             testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Mid_Rate"), said);
             EXPECT_TRUE(said.value(0).startsWith(QStringLiteral("Membaca kurs USD gagal"))) << said.value(0).toStdString();
             EXPECT_EQ(box(e, "tdbKurs"), 0);
         },
         {"Kurs Mata Uang Asing harus diisi...!!!"}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsOrderJual data;
        open(data, true, [&](OrderWin* w, WindowDriver& e) {
            c.fill(w, e);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), c.messages);
            // An empty focus name means that the case does not check where the cursor went.
            if (!c.focus.isEmpty()) {
                EXPECT_EQ(e.focusedName(), c.focus);
            }
            EXPECT_TRUE(w->isVisible());
        });
    }
    EXPECT_TRUE(allOrderRows().isEmpty());
}

// The salesmen and technicians that cannot be read as the window opens are told, never shown as empty lists in
// silence; the window stays closed.
TEST_P(OrderJualEntryWindow, ASalesmanListThatCannotBeReadIsTold)
{
    clsOrderJual data;
    // The failure count is taken before the table is dropped, so that the check at the end can
    // tell the window's failed read from earlier ones. The window is built here and not through
    // open(), which expects it to become visible and to close once.
    const quint64 before = db::Connection::failureCount();
    exec("drop table Inv_Sales");
    OrderWin w;
    w.ShowMe(&data, true);
    WindowDriver::settle();
    EXPECT_FALSE(w.isVisible());
    testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Sales"), prompter.takeTexts());
}

TEST_P(OrderJualEntryWindow, TheCreditQuestionMeasuresTheOrderInHomeCurrency)
{
    struct Case {
        const char* name;
        double limit;
        const char* currency;
        bool over;
    };
    // One line of 10 x 1000 (8550 after the scheme) plus VAT 11 %: 9490.50 in the order's currency.
    const Case cases[] = {
        {"within the limit in rupiah", 10000, "IDR", false},
        {"no limit in the register", 0, "IDR", true},
        {"within in dollars, over in rupiah", 10000, "USD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("update Inv_BP set \"Limit\"=? where BP_Id='CUST1'", {c.limit});
        clsOrderJual data;
        open(data, true, [&](OrderWin* w, WindowDriver& e) {
            customer(e);
            e.choose("cboUang", QString::fromLatin1(c.currency));
            typeLine(w, e, 1, "A", "10", "1000");
            // With No as the answer nothing is stored, so no case adds to the exposure of the
            // next. It also means exactly one question per case: either the credit question or,
            // when the order is within the limit, the usual confirmation.
            prompter.answer(false);
            e.click("cmdSave");
            const QStringList asked = prompter.takeTexts();
            ASSERT_EQ(asked.size(), 1);
            if (c.over) {
                const double exposure = 9490.5 * (QString::fromLatin1(c.currency) == QLatin1String("USD") ? 15000 : 1);
                EXPECT_EQ(asked.first(), sales::creditLimitQuestion(QStringLiteral("Pelanggan Satu"), exposure, c.limit));
            } else {
                EXPECT_EQ(asked.first(), QStringLiteral("Simpan perubahan data ini... ?"));
            }
            EXPECT_TRUE(w->isVisible());
        });
    }
    EXPECT_TRUE(allOrderRows().isEmpty());
}

TEST_P(OrderJualEntryWindow, OpenQuotationLinesAreCopiedWithWhatIsStillOpenAndTwiceIsRefused)
{
    // A costs 900000 / 10 = 90000 each. The price of B, 100 / 3, does not come out even, and the
    // charge of 301 for 2 gives 150.5, so the copy shows how each is rounded.
    addQuotation(QStringLiteral("QT-1"), {{"A", 10, 900000}, {"B", 3, 100}}, {{"4100", 2, 301}});
    addQuotation(QStringLiteral("QT-2"), {{"A", 5, 50}}, {}, 0);  // not approved: not offered
    addQuotation(QStringLiteral("QT-3"), {{"B", 5, 50}}, {}, 1, 0, QStringLiteral("CUST2"));
    saveNew(draft({line("A", 4, 1, "QT-1")}));  // an unapproved order takes 4 already
    clsOrderJual data;
    const bool saved = open(data, true, [&](OrderWin* w, WindowDriver& e) {
        customer(e);
        e.choose("cboSales", "Sari");
        auto* tabs = w->findChild<ui::TabStrip*>("SSTab1");
        tabs->setCurrentIndex(2);
        // Four rows are the heading and the three entries of QT-1. QT-2 is not approved and QT-3
        // belongs to another customer, so neither may appear.
        ASSERT_EQ(w->vsReq->rows(), 4);  // A, B, then the charge
        EXPECT_EQ(w->vsReq->textMatrix(1, OrderWin::qOrderQty).toDouble(), 4);
        EXPECT_EQ(w->vsReq->textMatrix(3, OrderWin::qTipe), QStringLiteral("Charges"));
        // Only the tick column takes a change.
        w->vsReq->setFocus();
        // F2 would open an editor in a cell that can be changed; on the quantity column it must
        // not.
        w->vsReq->select(1, OrderWin::qQty);
        QTest::keyClick(w->vsReq, Qt::Key_F2);
        EXPECT_FALSE(w->vsReq->isEditing());
        for (int r : {1, 2, 3})
            w->vsReq->setChecked(r, OrderWin::qCek, true);
        e.click("cmdOk");
        EXPECT_EQ(tabs->currentIndex(), 0);
        // Of the 10 pieces 4 are already ordered, so 6 are copied, at 90000 each. The amount is
        // worked out again from the open quantity: 540000 and not the quotation's 900000.
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cQty), QStringLiteral("6"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cHarga), QStringLiteral("90000"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cJumlah), QStringLiteral("540000"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cQuotation), QStringLiteral("QT-1"));
        // The price is rounded to two decimals before it is multiplied, so 3 x 33.33 gives 99.99
        // and not the 100 of the quotation.
        EXPECT_EQ(w->VsGrid->textMatrix(2, OrderWin::cHarga), QStringLiteral("33.33"));
        EXPECT_EQ(w->VsGrid->textMatrix(2, OrderWin::cJumlah), QStringLiteral("99.99"));
        EXPECT_EQ(w->vsCharges->textMatrix(1, OrderWin::gHarga), QStringLiteral("150.5"));
        EXPECT_EQ(w->vsCharges->textMatrix(1, OrderWin::gJumlah), QStringLiteral("301"));
        EXPECT_EQ(box(e, "tdbJumlah"), 540000 + 99.99 + 301);

        // Taken twice: the save refuses the product standing on two lines.
        tabs->setCurrentIndex(2);
        // Only this row is ticked now, and only A is copied again, so the ticks of the first round
        // no longer count. The second A lands in row 3, below B.
        w->vsReq->setChecked(1, OrderWin::qCek, true);
        e.click("cmdOk");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Stock A double ...!!!"});
        // Deleting a line asks first. Row 3 is the copy, so the two lines and the charge of the
        // first round remain for the save.
        w->VsGrid->select(3, OrderWin::cProduk);
        prompter.answer(true);
        e.key("VsGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        prompter.answer(true);
        e.click("cmdSave");
        prompter.takeTexts();
    });
    EXPECT_TRUE(saved);
    // The number ends in 002 because the order that took 4 pieces at the start has 001. Each line
    // and the charge keep the quotation number they were copied from.
    EXPECT_EQ(lines("OJ-260310002"), (QStringList{"A:PCS:6:QT-1", "B:PCS:3:QT-1"}));
    EXPECT_EQ(charges("OJ-260310002"), (QStringList{"4100:KALI:2:301:QT-1"}));
    EXPECT_EQ(quotationClosed(QStringLiteral("QT-1")), 0);  // ordered in full, but only the approval closes it
}

TEST_P(OrderJualEntryWindow, AnExistingOrderOpensWithItsHeaderAndAnEditClosesTheWindow)
{
    OrderJualDraft d = draft({line("A", 2, 100), line("B", 1, 40)}, {charge("4100", 1, 10)});
    d.salesId = QStringLiteral("S1");
    d.salesId2 = QStringLiteral("T1");
    d.insurance = QStringLiteral("Asuransi Aman");
    d.viaStatus = QString();  // a blank delivery mode shows "Jemput"
    d.taxType = QStringLiteral("070");
    d.garansi = true;
    d.priceNet = true;
    d.pctDisc = 4;
    // The lines and the charge add up to 200 + 40 + 10 = 250, of which 4 % is 10. The stored 1
    // cannot come from that percent, so the window shows which of the two it trusts, and the edit
    // then stores the 10.
    d.jlhDisc = 1;  // stored out of step with its percent
    d.pctPPN = 11;
    d.number = saveNew(d);
    clsOrderJual data;
    ASSERT_TRUE(data.FindData(d.number));
    const bool saved = open(data, false, [&](OrderWin* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Order Penjualan"));
        EXPECT_EQ(e.text("txtEntri0"), d.number);
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));
        EXPECT_EQ(e.text("cboSales2"), QStringLiteral("Tono"));
        EXPECT_TRUE(e.checked("chkInsurance"));
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("Asuransi Aman"));
        EXPECT_TRUE(e.checked("optJemput"));
        EXPECT_EQ(e.text("cboTax"), QStringLiteral("070"));
        EXPECT_TRUE(e.checked("chkGaransi"));
        EXPECT_TRUE(e.checked("chkNetto"));
        EXPECT_EQ(w->VsGrid->textMatrix(2, OrderWin::cProduk), QStringLiteral("B"));
        EXPECT_EQ(box(e, "tdbJumlah"), 250);
        EXPECT_EQ(box(e, "tdbJlhDisc"), 10);  // from the percent
        EXPECT_TRUE(e.enabled("cmdSave"));
        // Unticking the insurance empties the company.
        e.click("chkInsurance");
        EXPECT_EQ(e.text("txtEntri9"), QString());
        prompter.answer(true);
        e.click("cmdSave");
        prompter.takeTexts();
        // An edit closes the window by itself after saving, whereas a new order leaves it open.
        // open() therefore gets its one close signal from the window and not from its own call.
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(scalar("select Insurance from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QString());
    EXPECT_EQ(scalar("select JlhDisc from Inv_Order_Penjualan where Order_No=?", {d.number}).toDouble(), 10);
    EXPECT_EQ(lines(d.number), (QStringList{"A:PCS:2:", "B:PCS:1:"}));

    // Approved: it opens with Save disabled.
    exec("update Inv_Order_Penjualan set Posted=1 where Order_No=?", {d.number});
    clsOrderJual approved;
    ASSERT_TRUE(approved.FindData(d.number));
    // Nothing can be saved here, so the flag sent on closing has to be false as well.
    EXPECT_FALSE(open(approved, false, [&](OrderWin*, WindowDriver& e) { EXPECT_FALSE(e.enabled("cmdSave")); }));

    // A salesman who is no longer in the list leaves the choice blank.
    OrderJualDraft other = draft({line("A", 1, 1)});
    // No Inv_Sales row has this code. The draft's save takes it without checking, which is how an
    // order with a departed salesman can be set up here.
    other.salesId = QStringLiteral("GONE");
    other.number = saveNew(other);
    clsOrderJual gone;
    ASSERT_TRUE(gone.FindData(other.number));
    open(gone, false, [&](OrderWin*, WindowDriver& e) {
        EXPECT_EQ(e.text("cboSales"), QString());
        EXPECT_EQ(e.text("cboSales2"), QString());
    });
}

TEST_P(OrderJualEntryWindow, APickedCustomerBringsContactsForwardersAndInsurance)
{
    // The forwarder reaches the list through the allocation row of CUST1.
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('TR1', 'Kirim Cepat')");
    exec("insert into Inv_BP_Trans_Allocation (BPId, TransporterId) values ('CUST1', 'TR1')");
    clsOrderJual data;
    open(data, true, [&](OrderWin* w, WindowDriver& e) {
        // The picker opens over the modal entry window, on the typed code; a double click picks.
        auto pick = [&](const char* code) {
            e.type("txtEntri1", QString::fromLatin1(code));
            e.click("cmdVendor");
            frmCustomer* picker = ui::WindowHost::instance<frmCustomer>();
            // An ASSERT here ends only this lambda; the steps after pick() would still run on
            // whatever customer is shown.
            ASSERT_TRUE(picker->isOpen());
            doubleClickFirstRow(picker->tdbGrid);
            EXPECT_FALSE(picker->isOpen());
        };
        pick("CUST1");
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));
        // Picking fills the contact and forwarder lists, which a typed code leaves alone.
        EXPECT_EQ(e.get<QComboBox>("cboContact")->count(), 2);
        EXPECT_EQ(e.get<QComboBox>("cboFowarder")->itemText(0), QStringLiteral("Kirim Cepat"));
        EXPECT_FALSE(e.checked("chkInsurance"));
        e.choose("cboContact", "Ani Wijaya");
        EXPECT_EQ(e.text("txtEntri12"), QStringLiteral("ani@x.id"));
        e.choose("cboPIC", "Budi Santoso");
        // The mobile number, the trimmed address and the phone each take a line. Carriage returns
        // are removed so that the comparison does not depend on the line ending used.
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtEntri7")->toPlainText().remove(QLatin1Char('\r')),
                  QStringLiteral("HP : 0812\nJl. Melati 1\nTel : 021-555"));
        e.choose("cboPIC", "Ani Wijaya");
        // Ani has neither number, so no line with an empty HP or Tel may be left over.
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtEntri7")->toPlainText(), QStringLiteral("Jl. Mawar 2"));

        // A salesman chosen by hand gives way to the customer's when the code box is left again.
        e.choose("cboSales", "Tono");
        // The same code is typed again. Leaving the box is enough to run the look-up once more,
        // even though the customer has not changed.
        customer(e);
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));

        // A customer with an insurance text and no contacts: the insurance taken, the lists emptied.
        pick("CUST2");
        // The tick follows from the text stored with the customer; CUST1 has an empty one and left
        // the box unticked.
        EXPECT_TRUE(e.checked("chkInsurance"));
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("Asuransi Dua"));
        EXPECT_EQ(e.get<QComboBox>("cboContact")->count(), 0);
        EXPECT_EQ(e.get<QComboBox>("cboPIC")->count(), 0);
        EXPECT_EQ(e.text("cboSales"), QString());  // no assignment: the blank salesman

        // A typed code that names nobody empties the customer's boxes without a word.
        customer(e, "NOPE");
        EXPECT_EQ(e.text("txtEntri2"), QString());
        EXPECT_EQ(box(e, "tdbTerm"), 0);

        // A currency chosen takes its rate of the order date.
        e.choose("cboUang", "USD");
        // The order is dated 10 March and the only dollar rate 1 March, so the latest one up to
        // the order date is used.
        EXPECT_EQ(box(e, "tdbKurs"), 15000);
    });
    // Nothing above may have raised a message, not even the unknown code: its refusal comes only
    // with the save.
    EXPECT_TRUE(prompter.empty());
}

TEST_P(OrderJualEntryWindow, AnUnknownCodeOpensTheProductPickerAndATypedOrPickedCodeBringsPriceLevelA)
{
    // The menu's product list is open: the line is served by the window's own picker, the list stays open.
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    clsOrderJual data;
    open(data, true, [&](OrderWin* w, WindowDriver& e) {
        customer(e);
        // An unknown code opens the picker; closed without a pick, the code goes.
        e.typeInCell(w->VsGrid, 1, OrderWin::cProduk, "zz");
        frmStock* picker = w->stockPicker();
        ASSERT_TRUE(picker && picker != menuList);
        ASSERT_TRUE(picker->isOpen());
        EXPECT_TRUE(menuList->isOpen());
        picker->closeWindow();
        // The entry window is brought to the front again after another one has closed, since the
        // typing that follows needs it active.
        e.show();
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cProduk), QString());
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cHarga), QStringLiteral("0"));

        // A code found directly brings price level A and the customer's discount, as the picker does.
        e.typeInCell(w->VsGrid, 1, OrderWin::cProduk, "a");
        EXPECT_FALSE(picker->isOpen());
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cHarga), QStringLiteral("1000"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc1), QStringLiteral("10"));
        // The price is set to 0 so that the 1000 expected after the pick can only have come from
        // the picker and not from the code typed before.
        w->VsGrid->setTextMatrix(1, OrderWin::cHarga, QStringLiteral("0"));
        e.clickCellButton(w->VsGrid, 1, OrderWin::cPick);
        ASSERT_TRUE(picker->isOpen());
        // Return picks the current row, and the picker has to close itself on it.
        WindowDriver(picker).key("tdbGrid", Qt::Key_Return);  // the first product, A
        EXPECT_FALSE(picker->isOpen());
        e.show();
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cProduk), QStringLiteral("A"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cHarga), QStringLiteral("1000"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc1), QStringLiteral("10"));
        EXPECT_TRUE(menuList->isOpen());

        // Insert puts an empty row above the current line; the totals and the save pass over it.
        e.typeInCell(w->VsGrid, 1, OrderWin::cQty, "1");
        typeLine(w, e, 2, "B", "2", "10");
        w->VsGrid->select(2, OrderWin::cProduk);
        e.key("VsGrid", Qt::Key_Insert);
        EXPECT_EQ(w->VsGrid->textMatrix(2, OrderWin::cProduk), QString());
        EXPECT_EQ(w->VsGrid->textMatrix(3, OrderWin::cProduk), QStringLiteral("B"));
        // A is 1000 less 10 % and then 5 %, which is 855, and B is 2 x 10. The empty row between
        // them adds nothing and is missing from the stored lines below.
        EXPECT_EQ(box(e, "tdbJumlah"), 855 + 20);
        e.choose("cboSales", "Sari");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    EXPECT_EQ(lines("OJ-260310001"), (QStringList{"A:PCS:1:", "B:PCS:2:"}));
    EXPECT_TRUE(menuList->isOpen());
    // The menu's list is still open at this point, so the host is cleared before TearDown takes
    // the MDI area away.
    ui::WindowHost::clear();
}

TEST_P(OrderJualEntryWindow, HiddenPricesAndAmountsStillCountAndAreSaved)
{
    OrderJualDraft d = draft({line("A", 2, 100)});
    d.salesId = QStringLiteral("S1");
    d.lines[0].pct = {10, 0, 0, 0, 0, 0};
    // 2 x 100 less 10 % is 180. The helper filled in 200 because it knows nothing of percents, so
    // the amount is corrected by hand.
    d.lines[0].amount = 180;
    d.number = saveNew(d);
    // Edit and view of orders, no posting of orders and no printing of invoices.
    auto loginWith = [&](const char* orderRights) {
        // The old row goes first, so a second call replaces the rights and does not add to them.
        // The six digits fill the columns in the order of the insert: "010100" sets koreksi and
        // lihat, and leaves the other four at 0.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        const QString f = QString::fromLatin1(orderRights);
        exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
             "values ('LIMITED', 'INV_ORDER_JUAL', ?, ?, ?, ?, ?, ?)",
             {f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(), f.mid(4, 1).toInt(),
              f.mid(5, 1).toInt()});
        sUserGroup = QStringLiteral("LIMITED");
    };
    loginWith("010100");
    clsOrderJual data;
    ASSERT_TRUE(data.FindData(d.number));
    EXPECT_TRUE(open(data, false, [&](OrderWin* w, WindowDriver& e) {
        for (const char* name : {"tdbJumlah", "tdbPPN", "tdbJlhPPN", "tdbTotal", "lbltdbTotal"})
            EXPECT_FALSE(e.visible(QString::fromLatin1(name))) << name;
        // The loop relies on the columns from cHarga to cJumlah standing side by side. A column
        // placed between them would be expected to be hidden too.
        for (int c = OrderWin::cHarga; c <= OrderWin::cJumlah; ++c)
            EXPECT_EQ(w->VsGrid->colKind(c), ui::LineGrid::Kind::Hidden) << c;
        EXPECT_EQ(w->VsGrid->colKind(OrderWin::cQty), ui::LineGrid::Kind::Plain);
        // The hidden columns still take part: 3 x 100 is 300, less the stored 10 % is 270. If
        // hiding dropped the price or the percent, the save would overwrite the line with a wrong
        // amount.
        e.typeInCell(w->VsGrid, 1, OrderWin::cQty, "3");
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cJumlah), QStringLiteral("270"));
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    }));
    EXPECT_EQ(scalar("select Amount from Inv_Order_Penjualan_Detail where Order_No=?", {d.number}).toDouble(), 270);
    EXPECT_EQ(scalar("select Harga from Inv_Order_Penjualan_Detail where Order_No=?", {d.number}).toDouble(), 100);

    // Without the edit right the order opens read-only.
    loginWith("000100");
    clsOrderJual again;
    ASSERT_TRUE(again.FindData(d.number));
    // The order itself is still unapproved, so the disabled button can only come from the missing
    // right.
    EXPECT_FALSE(open(again, false, [&](OrderWin*, WindowDriver& e) { EXPECT_FALSE(e.enabled("cmdSave")); }));
}

TEST_P(OrderJualEntryWindow, AFailedDiscountLookUpKeepsTheLinesPercentsAndIsTold)
{
    clsOrderJual data;
    open(data, true, [&](OrderWin* w, WindowDriver& e) {
        customer(e);
        typeLine(w, e, 1, "a", "1", "1000");
        // The scheme gave 10 and 5. Typing 7 over the first leaves 7 and 5, a pair that no look-up
        // returns, so finding it later proves that nothing replaced it.
        e.typeInCell(w->VsGrid, 1, OrderWin::cDisc1, "7");
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
        // The customers' discounts cannot be read: the line's percents stay as typed, not cleared as "no scheme
        // row" would clear them.
        const quint64 failuresBefore = db::Connection::failureCount();
        exec("drop table Inv_Customer_Disc");
        // B has no scheme row, so a look-up that worked would set the percents to 0. The product
        // itself is still accepted; only the discount part of the change fails, and the user is
        // told which table could not be read.
        e.typeInCell(w->VsGrid, 1, OrderWin::cProduk, "b");
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cProduk), QStringLiteral("B"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc1), QStringLiteral("7"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, OrderWin::cDisc2), QStringLiteral("5"));
        testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Customer_Disc"), prompter.takeTexts());
    });
}
