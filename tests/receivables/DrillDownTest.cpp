// The document drill-down and the partner settlement history: what hangs on one document, by mode, and the
// settlements or item lines of one partner over a range.
#include "PayARFixture.h"

#include "receivables/clsShowValidasi.h"

#include <gtest/gtest.h>

namespace {

// Holds the shared documents and the row formatter for both test groups of the file. The expected
// rows in the tests are written against exactly the amounts, dates and numbers that addFixture
// inserts, so changing a value there means changing the rows that quote it.
class DrillDown : public PayARTest {
protected:
    // V1 (posted): INV1 whole less NK1, paid by KM-1 (300, 09-03) and KM-2 (255, 11-03); V2 (open): 10 + 1 of
    // INV1, no cash. Sales order SO-1 with a delivery and a return; purchase order PO-1 with a receipt; purchase
    // orders OB-1 (two lines from request PR-1) and OB-2 (one); sales order SO-2 drawn from quotation QT-1 on
    // two lines; INV1 deducts the down payment DP-1; products ZS-1 (no picture), ZS-2 (a picture), ZS-3
    // (inactive).
    void addFixture()
    {
        addDocuments();
        // V1 nets to zero against its cash: 1000 + 110 for INV1 less 500 + 55 for NK1 leaves 555,
        // which KM-1 (300) and KM-2 (255) cover together.
        addValidation("V1", "INV1", 1000, 110, QDate(2026, 3, 6));
        addValidation("V1", "NK1", -500, -55, QDate(2026, 3, 6), "R");
        // V2 gets neither a date nor a cash note. It has to appear in the drill-down of INV1 with
        // empty cash cells, and stay out of the settlement history altogether.
        addValidation("V2", "INV1", 10, 1);
        addCashNote("KM-1", QDate(2026, 3, 9), "V1", 300);
        // Stored with a minus, yet the drill-down rows expect 255: this note checks that a payment
        // is listed without its sign, while KM-1 covers the positive case.
        addCashNote("KM-2", QDate(2026, 3, 11), "V1", -255);
        addSale("J-1", QDate(2026, 3, 2), true);
        addSale("J-2", QDate(2026, 3, 3), true, "C1", "IDR", false, "R");
        addSale("J-3", QDate(2026, 3, 3), true);
        // J-3 is left without an order number on purpose, so the SO-1 case fails if deliveries of
        // other orders slip into the list.
        exec("update Inv_Penjualan set Order_No='SO-1' where NoFaktur in ('J-1', 'J-2')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, BP_Type) values ('V9', 'PT Pemasok', 30, '2')");
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Order_No, Keterangan, Posted) "
             "values (?, ?, 'B', 'B-1', '2026-03-04', 'V9', 'PO-1', 'terima', 1)", {sPTID, sLOID});
        for (const char* o : {"OB-1", "OB-2"})
            exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Keterangan) values (?, ?, ?, '2026-03-05', 'V9', '')",
                 {sPTID, sLOID, QString::fromLatin1(o)});
        // OB-1 carries two lines from the same request, so a plain join over the detail table
        // would list it twice; the PR case expects one row for each order.
        for (const auto& [o, s] : {std::pair{"OB-1", "ZS-1"}, std::pair{"OB-1", "ZS-2"}, std::pair{"OB-2", "ZS-1"}})
            exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, PRNO) values (?, ?, ?, ?, 'PR-1')",
                 {sPTID, sLOID, QString::fromLatin1(o), QString::fromLatin1(s)});
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Keterangan) values (?, ?, 'SO-2', '2026-03-05', 'C1', 'dari QT')",
             {sPTID, sLOID});
        // Two lines again, here to show that QT-1 lists SO-2 once and not once per product.
        for (const char* s : {"ZS-1", "ZS-2"})
            exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, PRNO) values (?, ?, 'SO-2', ?, 'QT-1')",
                 {sPTID, sLOID, QString::fromLatin1(s)});
        // The two amounts differ so that the PJAR case can tell them apart: it expects 250, the
        // DPP alone, not 275 with the PPN added.
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'INV1', 'S', 'DP-1', 'S', 250, 25)",
             {sPTID, sLOID});
        // In this table isaktif = 1 marks the inactive product and 0 the other two. ZS-3 has no
        // picture either, so only this flag keeps it out of the V_STOCK list.
        exec("insert into Inv_Stock (StockId, StockName, isaktif) values ('ZS-1', 'Tanpa Gambar', 0), ('ZS-2', 'Bergambar', 0), "
             "('ZS-3', 'Tidak Aktif', 1)");
        exec("insert into Inv_Stock_Images (StockId, ImagesNo, ImagesName) values ('ZS-2', 1, 'a.png')");
        // The only item line in the fixture. J-2 and J-3 have none, so they add no row to the JUAL
        // history even when their date lies in the range.
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty, Harga, PctDisc, PctDisc2) "
             "values (?, ?, 'J-1', 'S', 'ZS-1', 2, 150, 5, 1)", {sPTID, sLOID});
    }
    // Every row, its cells joined by "|" (a date as yyyy-MM-dd, a number as it reads, NULL empty).
    static QStringList rowsOf(db::Recordset* rs)
    {
        QStringList out;
        // A closed recordset gives a marker row instead of an empty list, so a query that never
        // opened cannot pass for one that found nothing.
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (int r = 0; r < rs->RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->valueAt(r, c);
                // A date can arrive as a date, a date with time or plain text. All three are cut
                // to the day, so "2026-03-06 00:00:00" and a QDate both read 2026-03-06 and one
                // expected row serves every backend.
                if (v.isNull())
                    cells << QString();
                else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                    cells << v.toDate().toString(Qt::ISODate);
                else if (v.typeId() == QMetaType::QString && QDate::fromString(v.toString().left(10), Qt::ISODate).isValid())
                    cells << v.toString().left(10);
                else {
                    // Text that parses as a number is rewritten too, so "1110.00" and 1110 both
                    // become "1110". QString::number keeps six significant digits here: an amount
                    // of 1000000 would read 1e+06, so fixture amounts are best kept below that.
                    bool number = false;
                    const double d = v.toString().toDouble(&number);
                    cells << (number ? QString::number(d) : v.toString());
                }
            }
            out << cells.join('|');
        }
        // Sorting makes the comparison independent of the order the query returns, so these tests
        // say nothing about that order. Expected rows must be written in ascending text order, as
        // KM-1 before KM-2.
        std::sort(out.begin(), out.end());
        return out;
    }
};
ERP_DB_TEST_SUITE(DrillDown);

TEST_P(DrillDown, EachModeListsWhatHangsOnTheDocument)
{
    addFixture();
    // An empty captions list means the captions are not checked for that case; they are given once
    // per mode, with its first case. An empty rows list, by contrast, is checked and means an open
    // recordset without rows.
    struct Case {
        const char* mode;
        const char* number;
        QStringList rows;
        QStringList captions;
    };
    // A validation is repeated for each of its cash notes: INV1 gives V1 twice, with 1000 + 110 =
    // 1110 on both rows, and V2 once with empty cash cells. The credit NK1 keeps its sign, -500 -
    // 55 = -555. For V_AR, a validation without cash still yields one row, of three empty cells
    // ("||").
    const Case cases[] = {
        {"AR", "INV1", {"V1|2026-03-06|1110|KM-1|2026-03-09|300", "V1|2026-03-06|1110|KM-2|2026-03-11|255", "V2|2026-03-06|11|||"},
         {"No Validasi", "Tgl Validasi", "Jumlah", "Nota Kas", "Tgl Lunas", "Bayar"}},
        {"AR", "NK1", {"V1|2026-03-06|-555|KM-1|2026-03-09|300", "V1|2026-03-06|-555|KM-2|2026-03-11|255"}, {}},
        {"AR", "INV3", {}, {}},
        {"AP", "INV1", {}, {}},
        {"V_AR", "V1", {"KM-1|2026-03-09|300", "KM-2|2026-03-11|255"}, {"Nota Kas", "Tgl Lunas", "Bayar"}},
        {"V_AR", "V2", {"||"}, {}},
        {"OP", "SO-1", {"J-1|2026-03-02|PT Satu|", "J-2|2026-03-03|PT Satu|"}, {"Doc No ", "Tgl Kirim", "Customer", "Keterangan"}},
        {"OB", "PO-1", {"B-1|2026-03-04|PT Pemasok|terima"}, {"Doc No ", "Tgl Terima", "Supplier", "Keterangan"}},
        {"PR", "PR-1", {"OB-1|2026-03-05|PT Pemasok|", "OB-2|2026-03-05|PT Pemasok|"}, {"Order No", "Tgl Order", "Supplier", "Keterangan"}},
        {"QT", "QT-1", {"SO-2|2026-03-05|PT Satu|dari QT"}, {"Order No ", "Tanggal", "Customer", "Keterangan"}},
        {"PJAR", "DP-1", {"INV1|2026-03-05|PT Satu|250"}, {"No Faktur", "Tgl Faktur", "Customer", "DPP"}},
        {"PJAR", "INV1", {}, {}},
        {"PJAP", "DP-1", {}, {"No Faktur", "Tgl Faktur", "Supplier", "DPP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.number);
        // A new object for each case, so neither the mode nor the rows of the case before can
        // carry over.
        clsShowValidasi v;
        v.Mode = QString::fromLatin1(c.mode);
        v.Faktur = QString::fromLatin1(c.number);
        v.OpenData();
        ASSERT_FALSE(sys().IsError()) << sErrMsg.toStdString();
        EXPECT_EQ(rowsOf(v.DataSource(0)), c.rows);
        if (!c.captions.isEmpty()) {
            QStringList captions;
            for (const ui::GridColumn& col : v.ListField())
                captions << col.caption;
            EXPECT_EQ(captions, c.captions);
        }
    }
    // The products without a picture, of every company, whatever the number.
    clsShowValidasi stock;
    // This mode takes no document number; a Faktur that matches nothing is set to show that it
    // does not narrow the list.
    stock.Mode = "V_STOCK";
    stock.Faktur = "ignored";
    stock.OpenData();
    QStringList ours;
    // The list is not limited to the fixture's company, so products from elsewhere may be in it.
    // Only the ZS- codes are compared: ZS-2 drops out for its picture and ZS-3 for being inactive.
    for (const QString& r : rowsOf(stock.DataSource(0)))
        if (r.startsWith("ZS-"))
            ours << r;
    EXPECT_EQ(ours, QStringList{"ZS-1|Tanpa Gambar"});
    // A mode nobody knows opens nothing.
    clsShowValidasi none;
    none.Mode = "XX";
    none.OpenData();
    // The recordset must exist but stay closed, and there are no columns, so a caller has to test
    // isOpen() before reading rows.
    EXPECT_FALSE(none.DataSource(0)->isOpen());
    EXPECT_TRUE(none.ListField().isEmpty());
}

TEST_P(DrillDown, HistoryShowsPostedSettlementsByCashDateOrTheItemLines)
{
    addFixture();
    // Both from and to belong to the range: the first case uses 9 March for both and still finds
    // the note of that day.
    struct Case {
        const char* name;
        const char* mode;
        const char* code;
        QDate from, to;
        QStringList rows;
        double total;
    };
    // A settlement is dated by its first cash note alone. The range 10 to 11 March contains KM-2,
    // yet finds nothing, because V1 already counts on 9 March. The amounts are without VAT, so the
    // total is 1000 - 500 = 500. For sales lines the total stays 0 even when a row is found.
    const Case cases[] = {
        // V1's first note (KM-1, 09-03) dates both of its lines; V2 is neither posted nor paid.
        {"customer, the first note's day", "AR", "C1", QDate(2026, 3, 9), QDate(2026, 3, 9),
         {"INV1|2026-03-05|KM-1|2026-03-09|V1|2026-03-06|1000", "NK1|2026-03-05|KM-1|2026-03-09|V1|2026-03-06|-500"}, 500},
        {"customer, a day without notes", "AR", "C1", QDate(2026, 3, 10), QDate(2026, 3, 11), {}, 0},
        {"another customer", "AR", "C2", QDate(2026, 3, 1), QDate(2026, 3, 31), {}, 0},
        {"supplier", "AP", "V9", QDate(2026, 3, 1), QDate(2026, 3, 31), {}, 0},
        {"sales lines", "JUAL", "C1", QDate(2026, 3, 1), QDate(2026, 3, 31), {"2026-03-02|J-1|Tanpa Gambar|2|150|5|1"}, 0},
        {"sales lines outside the range", "JUAL", "C1", QDate(2026, 3, 3), QDate(2026, 3, 31), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsShowLunas h;
        h.Mode = QString::fromLatin1(c.mode);
        h.Code = QString::fromLatin1(c.code);
        h.Date1 = c.from;
        h.Date2 = c.to;
        h.OpenData();
        ASSERT_FALSE(sys().IsError()) << sErrMsg.toStdString();
        EXPECT_EQ(rowsOf(h.DataSource(0)), c.rows);
        EXPECT_DOUBLE_EQ(h.Total(), c.total);
    }
}

}  // namespace

// --- the windows, reached as the lists reach them ----------------------------------------------------------

#include "WindowDriver.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmOrderBeliIn.h"
#include "receivables/frmShowLunas.h"
#include "receivables/frmShowValidasi.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {

// Repeats the fixture inside a real main window with an MDI area, because the list and drill-down
// windows are obtained through WindowHost and looked up among that area's subwindows.
class DrillDownWindow : public DrillDown {
protected:
    void SetUp() override
    {
        DrillDown::SetUp();
        // Skipping here returns from SetUp and leaves out the test body, but GoogleTest still
        // calls TearDown, which therefore has to cope with m_main and m_area being null.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        frmShowValidasi::registerOpeners();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        testsupport::WindowDriver(m_main.get()).show();
        addFixture();
    }
    void TearDown() override
    {
        // The order matters: the hosted windows go first, while their MDI area still exists, and
        // pending events are worked off. Then the host lets go of the area, because m_main.reset()
        // destroys it as a child of the main window.
        ui::WindowHost::clear();
        testsupport::WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        // The registry is a singleton that outlives the test, so the openers are taken out again
        // for the tests that follow.
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        OpenerRegistry::instance().remove(QStringLiteral("frmShowLunas"));
        DrillDown::TearDown();
    }
    // Finds a drill-down by its title among the subwindows. A closed window may still be in that
    // list, hence the isOpen() test; the null result is also how a test checks that a pick has
    // closed the window.
    frmShowValidasi* openDrillDown(const QString& title)
    {
        for (QMdiSubWindow* s : m_area->subWindowList())
            if (auto* w = qobject_cast<frmShowValidasi*>(s->widget()); w && w->isOpen() && w->windowTitle() == title)
                return w;
        return nullptr;
    }
    // Matches the first column only and gives -1 if the text is absent. Passed on to
    // model()->index(), -1 makes an invalid index and so no current row.
    static int rowOf(QTableView* grid, const QString& text)
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == text)
                return r;
        return -1;
    }

    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main through Qt's parent link, so it must not be deleted separately or used after
    // m_main is reset.
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(DrillDownWindow);

TEST_P(DrillDownWindow, TheProductListMovesToTheProductPickedAmongThoseWithoutPicture)
{
    frmStock* list = ui::WindowHost::instance<frmStock>();
    list->ShowMe();
    testsupport::WindowDriver d(list);
    d.show();
    // The answer is queued before the key is pressed, since the question comes up while F6 is
    // being handled.
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_F6);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda ingin menampilkan kode stock yang belum terdapat images...?"});
    frmShowValidasi* w = openDrillDown(QStringLiteral("Show Stock without Images"));
    ASSERT_TRUE(w);
    EXPECT_EQ(rowOf(w->tdbGrid, "ZS-2"), -1);
    const int row = rowOf(w->tdbGrid, "ZS-1");
    ASSERT_GE(row, 0);
    w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(row, 0));
    // The signal is emitted directly in place of a mouse double click. The pick then has three
    // effects, checked below: the code is on the clipboard, the drill-down closes, and the product
    // list moves to the same code.
    emit w->tdbGrid->doubleClicked(w->tdbGrid->currentIndex());
    testsupport::WindowDriver::settle();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ZS-1"));
    EXPECT_EQ(openDrillDown(QStringLiteral("Show Stock without Images")), nullptr) << "a pick closes it";
    EXPECT_EQ(list->tdbGrid->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("ZS-1"));
}

TEST_P(DrillDownWindow, TheCustomerListShowsTheSettlementsWithTheirTotal)
{
    frmCustomer* list = ui::WindowHost::instance<frmCustomer>();
    list->ShowMe();
    testsupport::WindowDriver d(list);
    d.show();
    ASSERT_TRUE(list->tdbGrid->model()->rowCount() >= 1);
    list->tdbGrid->setCurrentIndex(list->tdbGrid->model()->index(rowOf(list->tdbGrid, "C1"), 0));
    // The handler runs only if a dialog comes up, and an ASSERT inside it leaves just the lambda.
    // The flag is set after the type check, so a missing or wrong dialog fails the test at its
    // end.
    bool shown = false;
    // Has to be registered before F5 is sent: the dialog is modal, so the key call does not return
    // until the Escape at the end of this handler closes it.
    testsupport::onNextModal([&](QWidget* dlg) {
        auto* h = qobject_cast<frmShowLunas*>(dlg);
        ASSERT_TRUE(h);
        shown = true;
        testsupport::WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("C1"));
        EXPECT_EQ(h->dtpDate->date(), QDate(2026, 3, 10));
        // The grid may have no model at all before the first "cmdSave", hence the null check;
        // afterwards the model is read directly.
        EXPECT_EQ(h->tdbGrid->model() ? h->tdbGrid->model()->rowCount() : 0, 0) << "empty until shown";
        // The opening date, 10 March, lies after KM-1 of 9 March, which dates V1. Moving the start
        // back to 1 March brings in its two lines, 1000 and -500, and so the footer's 500.00.
        h->dtpDate->setDate(QDate(2026, 3, 1));
        e.click("cmdSave");
        EXPECT_EQ(h->tdbGrid->model()->rowCount(), 2);
        EXPECT_EQ(h->tdbGrid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
        EXPECT_EQ(h->footer->text(5), QStringLiteral("Total : "));
        EXPECT_EQ(h->footer->text(6), QStringLiteral("500.00"));
        // A range without a cash note: no rows, a total of 0.00.
        h->dtpDate->setDate(QDate(2026, 3, 10));
        // With the start back on 10 March, V1 falls out again, and the footer must be recalculated
        // to 0.00 instead of keeping the 500.00 of the previous run.
        e.click("cmdSave");
        EXPECT_EQ(h->tdbGrid->model()->rowCount(), 0);
        EXPECT_EQ(h->footer->text(6), QStringLiteral("0.00"));
        e.key(Qt::Key_Escape);
    });
    d.key("tdbGrid", Qt::Key_F5);
    EXPECT_TRUE(shown);
}

// A double click on a request's order whose read fails (the database's failure, the session cut) is told in the
// system's words with the log's reference, and no order window opens.
TEST_P(DrillDownWindow, ADoubleClickOnAnOrderThatCannotBeReadIsTold)
{
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"), {{"mode", "PR"}, {"code", "PR-1"}}));
    frmShowValidasi* w = ui::WindowHost::instance<frmShowValidasi>();
    ASSERT_TRUE(w->isOpen());
    ASSERT_EQ(w->tdbGrid->model()->rowCount(), 2);
    w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(rowOf(w->tdbGrid, "OB-2"), 0));
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        prompter.takeTexts();
        // The counter is compared after the double click to prove that the injected fault was
        // really hit; without that, a double click that read nothing from the database could not
        // be told from a handled failure.
        const quint64 before = db::Connection::failureCount();
        cnn().failStatement(1, fault);
        w->DoubleClick();
        testsupport::WindowDriver::settle();
        // Disarms the fault before anything is checked, so that it cannot hit a later statement or
        // the next round.
        cnn().failStatement(0);
        ASSERT_GT(db::Connection::failureCount(), before);
        const QStringList said = prompter.takeTexts();
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        // The failure has to be fully dealt with once it is told: no error number may stay behind
        // for the next action to find.
        EXPECT_EQ(nErrNo, 0);
        // orderWindow() may be null if no order was ever opened, so both no window and a hidden
        // one are accepted.
        EXPECT_FALSE(w->orderWindow() && w->orderWindow()->isVisible());
    }
}

TEST_P(DrillDownWindow, ADoubleClickOnARequestsOrderOpensThatOrder)
{
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"), {{"mode", "PR"}, {"code", "PR-1"}}));
    frmShowValidasi* w = ui::WindowHost::instance<frmShowValidasi>();
    ASSERT_TRUE(w->isOpen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Validasi"));
    ASSERT_EQ(w->tdbGrid->model()->rowCount(), 2);
    EXPECT_EQ(w->tdbGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Order No"));
    w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(rowOf(w->tdbGrid, "OB-2"), 0));
    // The purchase order window opens as its list opens it, beside the drill-down.
    w->DoubleClick();
    testsupport::WindowDriver::settle();
    frmOrderBeliIn* order = w->orderWindow();
    ASSERT_TRUE(order && order->isVisible());
    EXPECT_EQ(order->findChild<QLineEdit*>("txtEntri0")->text(), QStringLiteral("OB-2"));
    // While it is shown, a double click on another order brings it forward with what was typed into it.
    auto* remark = order->findChild<QPlainTextEdit*>("txtEntri11");
    ASSERT_TRUE(remark);
    // Unsaved text marks the window: if the next double click loaded OB-1 into it, the remark and
    // the number OB-2 would be gone.
    remark->setPlainText(QStringLiteral("belum disimpan"));
    w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(rowOf(w->tdbGrid, "OB-1"), 0));
    w->DoubleClick();
    testsupport::WindowDriver::settle();
    EXPECT_EQ(w->orderWindow(), order);
    EXPECT_TRUE(order->isVisible());
    EXPECT_EQ(order->findChild<QLineEdit*>("txtEntri0")->text(), QStringLiteral("OB-2"));
    EXPECT_EQ(remark->toPlainText(), QStringLiteral("belum disimpan"));
    // Bringing the window forward must not ask about the unsaved text either, as nothing is being
    // closed or replaced.
    EXPECT_TRUE(prompter.empty());
    discardTyped(order);
    EXPECT_TRUE(w->isOpen()) << "the drill-down stays";

    // Open already: another document only changes the mode; its rows stay until it is opened again.
    OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"), {{"mode", "AR"}, {"code", "INV1"}});
    // The two rows are still the orders of PR-1, although the mode is now AR. The double click
    // therefore follows the new mode, copying and closing instead of opening an order, but copies
    // an old row's "OB-" number.
    EXPECT_EQ(w->tdbGrid->model()->rowCount(), 2);
    w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(0, 0));
    w->DoubleClick();
    testsupport::WindowDriver::settle();
    EXPECT_FALSE(w->isOpen());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("OB-")));
    OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"), {{"mode", "AR"}, {"code", "INV1"}});
    // Opened afresh after closing, the window now loads INV1: V1 once for each of its two cash
    // notes and V2 once, three rows.
    EXPECT_EQ(w->tdbGrid->model()->rowCount(), 3);
    w->closeWindow();
}

}  // namespace
