// The adjustment and transfer report, the sales cost report and the order and request lists printed on both
// backends from a small fixture: what each list holds (posted adjustments of kind "A" only, transfers of the
// sending warehouse and of the chosen operators), the refusals before any query, a failing query, the four
// order modes side by side, and every template the windows open laid out with its title lines and rows.
#include "ListFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowHost.h"
#include "reports/ReportCheckList.h"
#include "reports/ReportMenus.h"
#include "reports/frmRepAdj.h"
#include "reports/frmRepHPP.h"
#include "reports/frmRepOrder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <map>

using namespace printtest;

namespace movementprints {

const QDate kDay(2026, 3, 10);

// A window whose data side counts how often it was asked for its rows.
template <class W>
class Counted : public W {
public:
    mutable int sources = 0;
    std::unique_ptr<reports::ReportSource> source() const override
    {
        ++sources;
        return W::source();
    }
};

class MovementOrderPrints : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = sReportPath;
        sReportPath = reporttest::reportsDir();
        sPTName = QStringLiteral("PT Contoh Dagang");
        sys().setToday(kDay);
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C")));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("V1")}, QStringLiteral("S")));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        addWarehouse(QStringLiteral("G1"), QStringLiteral("Gudang Pusat"));
        addWarehouse(QStringLiteral("G2"), QStringLiteral("Gudang Cabang"));
        insert(QStringLiteral("Inv_Merek"), {{"Merek_Id", QStringLiteral("MRK")}, {"Merek_Desc", QStringLiteral("Merek Satu")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi Santoso")}, {"IsSalesman", 1}});
        for (const char* cur : {"IDR", "USD"})
            if (oCnn->scalar(QStringLiteral("select count(*) from Inv_Currency where Currency_Id=?"), {QLatin1String(cur)}).toInt() == 0)
                insert(QStringLiteral("Inv_Currency"), {{"Currency_Id", QLatin1String(cur)}, {"Currency_Desc", QLatin1String(cur)}});
        // Operators: ADI of two locations, BUDI.
        for (const auto& [opr, loid] : {std::pair{"ADI", "L01"}, {"ADI", "L02"}, {"BUDI", "L01"}})
            insert(QStringLiteral("setopr"), {{"PTID", sPTID}, {"LOID", QLatin1String(loid)}, {"OPR", QLatin1String(opr)},
                                              {"NAMA", QLatin1String(opr)}});
        // Stock documents of 6 March: a posted adjustment AD1 and an unposted AD2, a production use PP1 and
        // output HP1 (posted), transfers MT1 (G1 to G2, by ADI) and MT2 (G2 to G1, by BUDI).
        const struct {
            const char* tipe;
            const char* no;
            const char* stock;
            const char* from;
            const char* to;
            int posted;
            const char* opr;
        } docs[] = {{"A", "AD1", "P1", "G1", "", 1, "ADI"},  {"A", "AD2", "P2", "G1", "", 0, "ADI"},
                    {"R", "PP1", "P1", "G1", "", 1, "ADI"},  {"G", "HP1", "P2", "G1", "", 1, "ADI"},
                    {"M", "MT1", "P1", "G1", "G2", 1, "ADI"}, {"M", "MT2", "P2", "G2", "G1", 1, "BUDI"}};
        int seq = 1;
        for (const auto& d : docs) {
            addStockDoc(QLatin1String(d.tipe), QLatin1String(d.no));
            addStockLine(QLatin1String(d.tipe), QLatin1String(d.no), seq++, QLatin1String(d.stock), QLatin1String(d.from),
                         QLatin1String(d.to));
            exec(QStringLiteral("UPDATE Inv_Adjust SET Posted = ?, Operator = ?, Approve_By = 'SPV' WHERE NoFaktur = ?"),
                 {d.posted, QLatin1String(d.opr), QLatin1String(d.no)});
        }
        // A sale of P1 (amount 1,500, cost 1,200) for the cost report.
        addSale(QStringLiteral("S"), QStringLiteral("FJ1"), kDay);
        addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 1500, 1200);
        addOrders();
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
    }
    void TearDown() override
    {
        report::Report::setParameterObserver({});
        sys().reports().hooks().viewerShown = {};
        sReportPath = m_folder;
        reports::ReportWindow::setRights({});
        ui::WindowHost::clear();
        DbTest::TearDown();
    }

    // A purchase order OP1 (3 x P1 at 1,000 and a charge), a sales order OJ1 (2 x P1 at 1,500), a quotation
    // QT1 (4 x P2 at 250) and a purchase request PR1 (7 x P1), all posted, dated in March.
    void addOrders()
    {
        const QVariant noDate(QMetaType::fromType<QDate>());
        addOrder(QStringLiteral("OP1"));
        addOrderLine(QStringLiteral("OP1"), 1, QStringLiteral("P1"), 3, 1000);
        addOrderCharge(QStringLiteral("OP1"), 1, QStringLiteral("6100"), 5000);
        exec(QStringLiteral("UPDATE Inv_Order_Pembelian SET Posted = 1"));
        insert(QStringLiteral("Inv_Order_Penjualan"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("OJ1")}, {"Tgl_Order", kDay},
                {"Customer_Id", QStringLiteral("C1")}, {"Sales_Id", QStringLiteral("S1")}, {"Currency_Id", QStringLiteral("IDR")},
                {"Tgl_Kirim", kDay.addDays(7)}, {"Posted", 1}, {"Operator", QStringLiteral("ADI")}});
        insert(QStringLiteral("Inv_Order_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("OJ1")}, {"StockId", QStringLiteral("P1")},
                {"Unit", QStringLiteral("PCS")}, {"Qty", 2.0}, {"Harga", 1500.0}, {"Keterangan", QStringLiteral("kirim pagi")}});
        insert(QStringLiteral("Inv_Quotation"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("QT1")}, {"Tgl_Order", kDay},
                {"Customer_Id", QStringLiteral("C1")}, {"Sales_Id", QStringLiteral("S1")}, {"Currency_Id", QStringLiteral("IDR")},
                {"Posted", 1}, {"Operator", QStringLiteral("ADI")}});
        insert(QStringLiteral("Inv_Quotation_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("QT1")}, {"StockId", QStringLiteral("P2")},
                {"Unit", QStringLiteral("PCS")}, {"Qty", 4.0}, {"Harga", 250.0}});
        insert(QStringLiteral("Inv_Order_Request"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("PR1")},
                                                     {"Tgl_Order", kDay}, {"Posted", 1}, {"Operator", QStringLiteral("BUDI")}});
        insert(QStringLiteral("Inv_Order_Request_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("PR1")}, {"StockId", QStringLiteral("P1")},
                {"Unit", QStringLiteral("PCS")}, {"Qty", 7.0}, {"Keterangan", QStringLiteral("untuk proyek")},
                {"DueDate", kDay.addDays(14)}});
    }

    // Prints from the window; the viewer hook lays the shown report out and keeps its pages' text and rows.
    QString printPages(reports::ReportWindow& w, int* rows = nullptr)
    {
        QString text;
        bool shown = false;
        sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            shown = true;
            report::Report* r = w.currentReport();
            if (r && r->dataSource()) {
                if (rows)
                    *rows = r->dataSource()->RecordCount();
                text = reporttest::renderPages(*r).join(QLatin1Char('\n'));
            }
            viewer.reject();
        };
        EXPECT_TRUE(w.print());
        EXPECT_TRUE(shown);
        return text;
    }
    // A print that must be refused: its message, no viewer, no query.
    template <class W>
    void expectRefused(Counted<W>& w, const QString& message)
    {
        sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
        const int before = w.sources;
        EXPECT_FALSE(w.print());
        EXPECT_EQ(prompter.takeTexts(), QStringList{message});
        EXPECT_EQ(w.sources, before);
    }
    static void click(QWidget& w, const char* name) { w.findChild<QAbstractButton*>(QLatin1String(name))->click(); }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }

    QString m_folder;
};

void expectShown(const QString& text, const QStringList& shown, const QStringList& hidden = {})
{
    for (const QString& s : shown)
        EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
    for (const QString& s : hidden)
        EXPECT_FALSE(text.contains(s)) << "unexpected \"" << s.toStdString() << "\" in\n" << text.toStdString();
}

// The adjustment report lists the lines of posted adjustments only: no production use or output, no transfer,
// no unposted adjustment; the operator list plays no part in it.
TEST_P(MovementOrderPrints, AdjustmentReportListsPostedAdjustmentsOnly)
{
    frmRepAdj w;
    w.ShowMe();
    click(w, "chkALL");
    int rows = -1;
    const QString text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    expectShown(text, {"AD1", "Baut M10", "rusak"}, {"AD2", "PP1", "HP1", "MT1", "MT2"});
    w.closeWindow();
}

// The warehouse of the transfer report is the sending one; the operators are all ("Check ALL User") or the
// ticked ones.
TEST_P(MovementOrderPrints, TransferReportBySendingWarehouseAndOperator)
{
    frmRepAdj w;
    w.ShowMe();
    click(w, "optMutasi");
    auto* list = w.findChild<reports::ReportCheckList*>(QStringLiteral("List1"));
    const struct {
        const char* what;
        const char* gudang;
        bool all;
        QStringList ticked;
        QStringList shown, hidden;
    } cases[] = {
        {"every transfer", "", true, {}, {"MT1", "MT2"}, {"AD1"}},
        {"out of G1 only, not into it", "G1", true, {}, {"MT1"}, {"MT2"}},
        {"out of G2 only", "G2", true, {}, {"MT2"}, {"MT1"}},
        {"Check ALL ignores the ticks", "", true, {"BUDI"}, {"MT1", "MT2"}, {}},
        {"BUDI's transfers", "", false, {"BUDI"}, {"MT2"}, {"MT1"}},
        {"ADI's and BUDI's", "", false, {"ADI", "BUDI"}, {"MT1", "MT2"}, {}},
        {"ADI's out of G2: none", "G2", false, {"ADI"}, {}, {"MT1", "MT2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box(w, "txtEntri1")->setText(QLatin1String(c.gudang));
        list->tickAll(false);
        for (const QString& u : c.ticked)
            list->setTicked(u, true);
        list->checkAll()->setChecked(c.all);
        int rows = -1;
        expectShown(printPages(w, &rows), c.shown, c.hidden);
        EXPECT_EQ(rows, c.shown.size());
    }
    w.closeWindow();
}

// The operator list holds every operator name once, ticked; the print refuses, before any query, an empty
// selection of operators and an operator without the print right of the kind.
TEST_P(MovementOrderPrints, OperatorListAndRefusals)
{
    Counted<frmRepAdj> w;
    w.ShowMe();
    QStringList names;
    auto rs = oCnn->query(QStringLiteral("select distinct OPR from setopr order by OPR"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        names << rs->value(0).toString();
    ASSERT_TRUE(names.contains(QStringLiteral("ADI")) && names.contains(QStringLiteral("BUDI")));
    auto* list = w.findChild<reports::ReportCheckList*>(QStringLiteral("List1"));
    EXPECT_EQ(list->ticked(), names);
    EXPECT_EQ(list->count(), names.size());
    click(w, "optMutasi");
    click(w, "chkALL");
    EXPECT_EQ(list->ticked(), QStringList());
    expectRefused(w, QStringLiteral("Tidak ada user yang dipilih...!!!"));
    click(w, "chkALL");
    reports::ReportWindow::setRights([](const QString& m, int r) { return !(m == QLatin1String("INV_MUTASI") && r == 4); });
    expectRefused(w, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"));
    click(w, "optAdj");
    int rows = -1;
    printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    w.closeWindow();

    // The sales cost detail by product is refused before anything is opened.
    Counted<frmRepHPP> h;
    h.ShowMe();
    click(h, "optproduk");
    click(h, "optDet");
    expectRefused(h, QStringLiteral("Untuk report detail product/Merek tidak ada, detail hanya dicetak by customer...!!!"));
    h.closeWindow();

    // A purchase-order list with neither content ticked.
    Counted<frmRepOrder> o;
    o.ShowMe(QStringLiteral("B"));
    click(o, "ChkOrder");
    click(o, "chkCharges");
    expectRefused(o, QStringLiteral("Mohon pilih salah satu data yang mau di print...!!!"));
    o.closeWindow();
}

// A failing statement in the print shows the database's error and opens no viewer (a failing look-up of the
// right to see prices is told, reads as "no right" and still prints); the print after it runs again.
TEST_P(MovementOrderPrints, FailedQueryShowsTheErrorAndNoViewer)
{
    for (const char* mode : {"", "S"}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<reports::ReportWindow> w;
        if (*mode)
            w = std::make_unique<frmRepOrder>();
        else
            w = std::make_unique<frmRepAdj>();
        w->ShowMe(QLatin1String(mode));
        int errors = 0;
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            bool shown = false;
            sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
                shown = true;
                viewer.reject();
            };
            cnn().failStatement(n);
            const bool printed = w->print();
            cnn().failStatement(0);
            const auto said = prompter.take();
            EXPECT_EQ(printed, shown);
            if (!shown) {
                ASSERT_EQ(said.size(), 1);
                EXPECT_EQ(said[0].kind, QStringLiteral("Error"));
                ++errors;
            } else {
                // A look-up of a right that fails while the report is shown is told as a step of the print and
                // hides what it guards; the report still shows.
                EXPECT_TRUE(said.isEmpty()
                            || (said.size() == 1
                                && said[0].text.startsWith(QStringLiteral("Mencetak ") + w->windowTitle()
                                                           + QStringLiteral(": pemeriksaan hak akses gagal"))))
                    << said.value(0).text.toStdString();
            }
        }
        EXPECT_GE(errors, 1);
        int rows = -1;
        printPages(*w, &rows);
        EXPECT_EQ(rows, 1);
        w->closeWindow();
    }
}

// Prices and amounts follow the operator's rights: no stock-value right, no prices on the adjustment list; no
// rights flag of the mode, no amounts on the order list.
TEST_P(MovementOrderPrints, PricesFollowTheRights)
{
    frmRepAdj a;
    a.ShowMe();
    expectShown(printPages(a), {"Harga", "100.00"});
    reports::ReportWindow::setRights([](const QString& m, int r) { return !(m == QLatin1String("INV_STOCK") && r == 5); });
    expectShown(printPages(a), {"AD1"}, {"Harga", "100.00"});
    a.closeWindow();

    frmRepOrder o;
    o.ShowMe(QStringLiteral("B"));
    reports::ReportWindow::setRights([](const QString&, int) { return true; });
    expectShown(printPages(o), {"Potongan", "3,000.00"});
    reports::ReportWindow::setRights([](const QString& m, int r) { return !(m == QLatin1String("INV_ORDER_BELI") && r == 5); });
    expectShown(printPages(o), {"OP1", "Baut M10"}, {"Potongan", "3,000.00"});
    o.closeWindow();
}

// The menu's four order modes open side by side, each set up for its documents.
TEST_P(MovementOrderPrints, OrderModesSideBySide)
{
    registerReportWindows();
    for (const char* m : {"B", "S", "Q", "R"})
        ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmRepOrder"), {{QStringLiteral("mode"), QLatin1String(m)}}));
    auto* b = ui::WindowHost::instance<frmRepOrder>(QStringLiteral("B"));
    auto* s = ui::WindowHost::instance<frmRepOrder>(QStringLiteral("S"));
    auto* q = ui::WindowHost::instance<frmRepOrder>(QStringLiteral("Q"));
    auto* r = ui::WindowHost::instance<frmRepOrder>(QStringLiteral("R"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Order Pembelian"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Order Penjualan"));
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Laporan Quotation"));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Request Pembelian"));
    auto widget = [](QWidget* w, const char* n) { return w->findChild<QWidget*>(QLatin1String(n)); };
    EXPECT_TRUE(widget(b, "optBy1")->isHidden());
    EXPECT_EQ(b->findChild<QAbstractButton*>(QStringLiteral("optBy2"))->text(), QStringLiteral("Supplier"));
    EXPECT_FALSE(widget(b, "cboSales")->isEnabled());
    EXPECT_EQ(b->findChild<QComboBox*>(QStringLiteral("cboGroup"))->count(), 0);
    EXPECT_TRUE(widget(r, "optBy2")->isHidden());
    EXPECT_FALSE(widget(r, "txtEntri1")->isEnabled());
    EXPECT_FALSE(widget(r, "cboCur")->isEnabled());
    EXPECT_TRUE(widget(q, "ChkOrder")->isHidden());
    EXPECT_FALSE(widget(s, "ChkOrder")->isHidden());
    EXPECT_EQ(s->findChild<QAbstractButton*>(QStringLiteral("optBy2"))->text(), QStringLiteral("Customer"));
    // Salesmen: every person, then the empty entry, chosen; groups: an empty entry and each group, none chosen.
    auto* sales = s->findChild<QComboBox*>(QStringLiteral("cboSales"));
    EXPECT_EQ(sales->itemText(0), QStringLiteral("Budi Santoso"));
    EXPECT_EQ(sales->currentIndex(), sales->count() - 1);
    EXPECT_EQ(sales->currentText(), QString());
    auto* groups = q->findChild<QComboBox*>(QStringLiteral("cboGroup"));
    EXPECT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->itemText(1), QStringLiteral("GRP"));
    EXPECT_EQ(groups->currentIndex(), -1);
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cboCur"))->currentText(), QStringLiteral("IDR"));
    // Each mode keeps its own criteria.
    box(*b, "txtEntri1")->setText(QStringLiteral("V1"));
    EXPECT_EQ(box(*s, "txtEntri1")->text(), QString());
    // A salesman chosen, printed, then the empty entry again: every salesman's orders.
    sales->setCurrentIndex(0);
    int rows = -1;
    printPages(*s, &rows);
    EXPECT_EQ(rows, 1);
    exec(QStringLiteral("UPDATE Inv_Order_Penjualan SET Sales_Id = 'S9'"));
    printPages(*s, &rows);
    EXPECT_EQ(rows, 0);
    sales->setCurrentIndex(sales->count() - 1);
    printPages(*s, &rows);
    EXPECT_EQ(rows, 1);
    OpenerRegistry::instance().remove(QStringLiteral("frmRepOrder"));
}

// Every template the three windows open, from the fixture's rows: the title lines, the rows' texts, and every
// parameter the window sets declared by the template.
TEST_P(MovementOrderPrints, EveryTemplatePrintsItsTitleAndRows)
{
    enum Win { Adj, Hpp, Order };
    struct Row {
        Win win;
        const char* mode;
        QStringList clicks;
        const char* templ;
        QStringList shown;
    };
    const QStringList op{"OP1", "04-03-2026", "Baut M10", "3,000.00", "Ongkos 6100", "5,000.00", "8,000.00"};
    const QStringList oj{"OJ1", "10-03-2026", "Baut M10", "3,000.00"};
    const QStringList qt{"QT1", "Mur M10", "1,000.00"};
    const Row rows[] = {
        {Adj, "", {}, "Adjust_Tgl", {"Tanggal: 06-03-2026", "AD1 User: ADI", "Baut M10", "rusak", "100.00", "Total: 1 baris"}},
        {Adj, "", {"optBy1"}, "Adjust_Gdg", {"Gudang: G1", "AD1", "Baut M10"}},
        {Adj, "", {"optBy2"}, "Adjust_Stock", {"P1 Baut M10", "AD1"}},
        {Adj, "", {"optMutasi"}, "Mutasi_Tgl", {"MT1 disetujui: SPV", "MT2", "G1", "G2", "Total: 2 baris"}},
        {Adj, "", {"optMutasi", "optBy1"}, "Mutasi_Gdg", {"Dari gudang: G1", "Dari gudang: G2", "MT1"}},
        {Adj, "", {"optMutasi", "optBy2"}, "Mutasi_Stock", {"P2 Mur M10", "MT2"}},
        {Adj, "", {"optMutasi", "optBy3"}, "Mutasi_Gdg_Rekap", {"User: ADI", "Dari gudang: G1", "Baut M10", "User: BUDI", "1 baris"}},
        {Adj, "", {"optMutasi", "optBy4"}, "Mutasi_User", {"User: ADI", "User: BUDI", "MT1", "MT2"}},
        {Hpp, "", {}, "HPPNo", {"PT Pelanggan Setia [C1]", "FJ1", "1,200.00", "Margin per faktur"}},
        {Hpp, "", {"optDet"}, "HPPNo_Det", {"PT Pelanggan Setia [C1]", "FJ1", "Baut M10", "1,200.00"}},
        {Hpp, "", {"optproduk"}, "HPP", {"P1 Baut M10", "1,500.00", "1,200.00"}},
        {Hpp, "", {"optMerek"}, "HPP", {"MRK Merek Satu", "1,500.00"}},
        {Order, "B", {}, "Order_Beli_Tgl", op + QStringList{"CV Sumber Baut [V1]"}},
        {Order, "B", {"optBy2"}, "Order_Beli_Supp", op + QStringList{"CV Sumber Baut [V1]"}},
        {Order, "S", {}, "Order_Jual_Tgl", oj + QStringList{"PT Pelanggan Setia [C1]", "Salesman: Budi Santoso"}},
        {Order, "S", {"optBy1"}, "Order_Jual_Sales", oj + QStringList{"Salesman: Budi Santoso [S1]"}},
        {Order, "S", {"optBy2"}, "Order_Jual_Cust", oj + QStringList{"PT Pelanggan Setia [C1]"}},
        {Order, "Q", {}, "Quo_Tgl", qt + QStringList{"PT Pelanggan Setia [C1]"}},
        {Order, "Q", {"optBy1"}, "Quo_Sales", qt + QStringList{"Salesman: Budi Santoso [S1]"}},
        {Order, "Q", {"optBy2"}, "Quo_Cust", qt + QStringList{"PT Pelanggan Setia [C1]"}},
        {Order, "R", {}, "req_Beli_Tgl", {"PR1", "User: BUDI", "Baut M10", "7", "untuk proyek", "24-03-2026"}},
    };
    std::map<QString, QStringList> undeclared;
    report::Report::setParameterObserver([&](const report::Report& r, const QString& name, bool declared) {
        if (!declared)
            undeclared[r.name()] << name;
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templ);
        std::unique_ptr<reports::ReportWindow> w;
        if (row.win == Adj)
            w = std::make_unique<frmRepAdj>();
        else if (row.win == Hpp)
            w = std::make_unique<frmRepHPP>();
        else
            w = std::make_unique<frmRepOrder>();
        w->ShowMe(QLatin1String(row.mode));
        for (const QString& c : row.clicks)
            w->findChild<QAbstractButton*>(c)->click();
        const reports::ReportRequest r = w->fullRequest();
        ASSERT_EQ(r.templateName, QLatin1String(row.templ));
        QStringList expected = row.shown;
        expected << QStringLiteral("PT Contoh Dagang") << r.parameter(QStringLiteral("TITLE2"));
        if (!r.parameter(QStringLiteral("TITLE3")).isEmpty())
            expected << QStringLiteral("Currency : IDR");
        expectShown(printPages(*w), expected);
        w->closeWindow();
    }
    EXPECT_TRUE(undeclared.empty()) << undeclared.begin()->first.toStdString() << ": "
                                    << undeclared.begin()->second.join(',').toStdString();
}

}  // namespace movementprints

using movementprints::MovementOrderPrints;
ERP_DB_TEST_SUITE(MovementOrderPrints);
