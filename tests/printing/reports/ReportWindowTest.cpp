// The report-window frame driven offscreen on the fixture company, and the prints of the sales and purchase
// windows as their reader sees them: every template the windows print, laid out from the rows of a small
// fixture, shows its title lines and its rows.
#include "ListFixture.h"
#include "ReportTestSupport.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/db/Connection.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/frmSupplier.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "printing/reports/ReportMenus.h"
#include "printing/reports/frmRepBeli.h"
#include "printing/reports/frmRepJual.h"
#include "printing/reports/frmRepPajak.h"
#include "printing/reports/frmRepSaldo.h"
#include "printing/reports/frmRepUmur.h"
#include "printing/reports/frmRepValAR.h"
#include "printing/reports/frmRepVendor.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace printtest;
using testsupport::WindowDriver;

namespace {

const QDate kDay(2026, 3, 10);

// A window class whose data side counts the queries it runs.
template <class W>
class Counting : public W {
public:
    mutable int sources = 0;
    std::unique_ptr<reports::ReportSource> source() const override
    {
        ++sources;
        return W::source();
    }
};

class ReportWindows : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = sReportPath;
        sReportPath = reporttest::reportsDir();
        sPTName = QStringLiteral("PT Contoh Dagang");
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addPartner(QStringLiteral("V2"), QStringLiteral("CV Kedua"));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C")));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("V1"), QStringLiteral("V2")}, QStringLiteral("S")));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        insert(QStringLiteral("Inv_Merek"), {{"Merek_Id", QStringLiteral("MRK")}, {"Merek_Desc", QStringLiteral("Merek Satu")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi Santoso")}, {"IsSalesman", 1}, {"IsTeknisi", 1}});
        exec(QStringLiteral("UPDATE Inv_BP SET AreaCode = 'JKT', BP_Type = '1' WHERE BP_Id = 'C1'"));
        // A sale of P1 with a charge and a return of it; a receipt of P2 with a charge.
        addSale(QStringLiteral("S"), QStringLiteral("FJ1"), kDay);
        addSaleLine(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), QStringLiteral("P1"), 1500, 1200);
        addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), 250);
        exec(QStringLiteral("UPDATE Inv_Penjualan SET Sales_Id2 = 'S1'"));
        addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB1"));
        addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB1"), 1, QStringLiteral("P2"), 4, 125);
        addPurchaseCharge(QStringLiteral("B"), QStringLiteral("PB1"), 1, 40);
        exec(QStringLiteral("UPDATE Inv_Pembelian SET Posted = 1, TglFaktur = ?"), {kDay});
        for (const char* cur : {"IDR", "USD"})
            if (oCnn->scalar(QStringLiteral("select count(*) from Inv_Currency where Currency_Id=?"), {QLatin1String(cur)}).toInt() == 0)
                insert(QStringLiteral("Inv_Currency"), {{"Currency_Id", QLatin1String(cur)}, {"Currency_Desc", QLatin1String(cur)}});
        sys().setToday(kDay);
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
    }
    void TearDown() override
    {
        sys().reports().hooks().viewerShown = {};
        sReportPath = m_folder;
        reports::ReportWindow::setRights({});
        ui::WindowHost::clear();
        DbTest::TearDown();
    }

    // Prints from the window; the viewer hook lays the shown report out and keeps its pages' text.
    QString printPages(reports::ReportWindow& w, int* rows = nullptr, QString* caption = nullptr)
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
            if (caption)
                *caption = viewer.windowTitle();
            viewer.reject();
        };
        EXPECT_TRUE(w.print());
        EXPECT_TRUE(shown);
        return text;
    }
    static void click(QWidget& w, const char* name) { w.findChild<QAbstractButton*>(QLatin1String(name))->click(); }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }

    QString m_folder;
};

// The period of a freshly opened window is the month of the workstation's date.
TEST_P(ReportWindows, PeriodIsTheCurrentMonth)
{
    const struct {
        QDate today, first, last;
    } rows[] = {{{2026, 12, 15}, {2026, 12, 1}, {2026, 12, 31}},
                {{2024, 2, 29}, {2024, 2, 1}, {2024, 2, 29}},
                {{2026, 1, 1}, {2026, 1, 1}, {2026, 1, 31}}};
    for (const auto& row : rows) {
        sys().setToday(row.today);
        frmRepJual w;
        w.ShowMe();
        EXPECT_EQ(w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), row.first);
        EXPECT_EQ(w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->date(), row.last);
        // The lists hold the empty entry first, chosen, then the masters' codes.
        auto* sales = w.findChild<QComboBox*>(QStringLiteral("cboSalesName"));
        EXPECT_EQ(sales->currentText(), QString());
        EXPECT_EQ(sales->itemText(1), QStringLiteral("Budi Santoso"));
        w.closeWindow();
    }
}

// Opening a window again while it is open keeps the operator's criteria; closing and opening sets the defaults.
TEST_P(ReportWindows, ShowingAgainKeepsTheCriteria)
{
    frmRepJual w;
    w.ShowMe();
    box(w, "txtEntri1")->setText(QStringLiteral("C1"));
    click(w, "optJenis1");
    w.ShowMe();
    EXPECT_EQ(box(w, "txtEntri1")->text(), QStringLiteral("C1"));
    EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optJenis1"))->isChecked());
    w.closeWindow();
    w.ShowMe();
    EXPECT_EQ(box(w, "txtEntri1")->text(), QString());
    EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optJenis0"))->isChecked());
    w.closeWindow();
}

// A picker answers into the box whose button opened it; closing it without a pick changes nothing.
TEST_P(ReportWindows, PickerFillsItsOwnBox)
{
    frmRepBeli w;
    w.ShowMe(QStringLiteral("1"));
    click(w, "optBy3");
    box(w, "txtEntri0")->setText(QStringLiteral("P0"));
    box(w, "txtEntri1")->setText(QStringLiteral("V"));
    const auto pickerOpen = [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmSupplier*>(t); s && s->isOpen())
                return s;
        return static_cast<frmSupplier*>(nullptr);
    };
    click(w, "cmdVendor");
    frmSupplier* picker = pickerOpen();
    ASSERT_TRUE(picker);
    WindowDriver p(picker);
    p.settle();
    picker->closeWindow();
    EXPECT_EQ(box(w, "txtEntri1")->text(), QStringLiteral("V"));
    // A typed code is the picker's seek; the pick writes the code as the register holds it.
    box(w, "txtEntri1")->setText(QStringLiteral("v2"));
    click(w, "cmdVendor");
    picker = pickerOpen();
    ASSERT_TRUE(picker);
    WindowDriver q(picker);
    q.settle();
    ASSERT_EQ(picker->tdbGrid->model()->rowCount(), 1);
    picker->tdbGrid->setCurrentIndex(picker->tdbGrid->model()->index(0, 0));
    q.key("tdbGrid", Qt::Key_Return);
    EXPECT_EQ(box(w, "txtEntri1")->text(), QStringLiteral("V2"));
    EXPECT_EQ(box(w, "txtEntri0")->text(), QStringLiteral("P0"));
    w.closeWindow();
}

// A template that is not there: the alert names the file, and no query runs.
TEST_P(ReportWindows, MissingTemplateAlertsAndRunsNoQuery)
{
    QTemporaryDir empty;
    sReportPath = empty.path();
    Counting<frmRepJual> w;
    w.ShowMe();
    sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
    EXPECT_FALSE(w.print());
    const QStringList said = prompter.takeTexts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(sys().reports().templatePath(QStringLiteral("Penjualan_Tgl")) + QStringLiteral(" doesn't exists!")))
        << said[0].toStdString();
    EXPECT_EQ(w.sources, 0);
    EXPECT_TRUE(w.isOpen());
    w.closeWindow();
}

// A failing statement anywhere in the print either shows the error and opens no viewer, or (a rights look-up
// that fails reads as "no right") shows the report; never an empty viewer in place of an error. The report
// query itself is one of the statements tried, and the print after a failure runs again.
TEST_P(ReportWindows, FailedQueryShowsTheErrorAndNoViewer)
{
    frmRepJual w;
    w.ShowMe();
    int errors = 0;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        bool shown = false;
        sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            shown = true;
            viewer.reject();
        };
        cnn().failStatement(n);
        const bool printed = w.print();
        cnn().failStatement(0);
        const auto said = prompter.take();
        EXPECT_EQ(printed, shown);
        if (!shown) {
            ASSERT_EQ(said.size(), 1);
            EXPECT_EQ(said[0].kind, QStringLiteral("Error"));
            ++errors;
        } else {
            EXPECT_TRUE(said.isEmpty());
        }
    }
    EXPECT_GE(errors, 1);
    int rows = -1;
    printPages(w, &rows);
    EXPECT_EQ(rows, 2);
    w.closeWindow();
}

// The second print opens the template afresh and queries again with the new criteria.
TEST_P(ReportWindows, SecondPrintQueriesAgain)
{
    frmRepJual w;
    w.ShowMe();
    int rows = -1;
    QString caption;
    QString text = printPages(w, &rows, &caption);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Penjualan & Retur Penjualan"));
    EXPECT_TRUE(text.contains(QStringLiteral("Laporan Penjualan Dari 01/03/2026 s/d 31/03/2026 ( ALL ) -[ Tanggal ]")));
    box(w, "txtEntri1")->setText(QStringLiteral("C2"));
    click(w, "optBOPYa");
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("( DIFAKTURKAN )"))) << text.toStdString();
    w.closeWindow();
}

// The menu's openers: one instance per mode, side by side, each with its caption, form and criteria.
TEST_P(ReportWindows, ModesOpenSideBySide)
{
    registerReportWindows();
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmRepBeli"), {{QStringLiteral("mode"), QStringLiteral("2")}}));
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmRepBeli"), {{QStringLiteral("mode"), QStringLiteral("3")}}));
    auto* two = ui::WindowHost::instance<frmRepBeli>(QStringLiteral("2"));
    auto* three = ui::WindowHost::instance<frmRepBeli>(QStringLiteral("3"));
    ASSERT_NE(two, three);
    EXPECT_TRUE(two->isOpen() && three->isOpen());
    EXPECT_EQ(two->windowTitle(), QStringLiteral("Pembelian Belum Ada Faktur"));
    EXPECT_EQ(three->windowTitle(), QStringLiteral("Penjualan Belum Ada Faktur"));
    EXPECT_EQ(two->findChild<QLabel*>(QStringLiteral("lblTanggal"))->text(), QStringLiteral("S/d Tanggal : "));
    EXPECT_TRUE(two->findChild<QWidget*>(QStringLiteral("dtpDate1"))->isHidden());
    EXPECT_TRUE(two->findChild<QWidget*>(QStringLiteral("optJenis3"))->isHidden());
    EXPECT_EQ(three->findChild<QAbstractButton*>(QStringLiteral("optJenis0"))->text(), QStringLiteral("Penjualan"));
    EXPECT_EQ(three->findChild<QAbstractButton*>(QStringLiteral("optBy2"))->text(), QStringLiteral("Customer"));
    EXPECT_EQ(two->findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), QDate(2026, 3, 1));
    box(*two, "txtEntri1")->setText(QStringLiteral("V1"));
    EXPECT_EQ(box(*three, "txtEntri1")->text(), QString());
    // The menu item again: the same window, criteria kept.
    OpenerRegistry::instance().open(QStringLiteral("frmRepBeli"), {{QStringLiteral("mode"), QStringLiteral("2")}});
    EXPECT_EQ(box(*two, "txtEntri1")->text(), QStringLiteral("V1"));
    // Mode "3"'s partner button picks customers.
    click(*three, "cmdVendor");
    bool customerPicker = false;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCustomer*>(t); c && c->isOpen())
            customerPicker = true;
    EXPECT_TRUE(customerPicker);
    OpenerRegistry::instance().remove(QStringLiteral("frmRepBeli"));
    OpenerRegistry::instance().remove(QStringLiteral("frmRepJual"));
}

// The work tables of the connection (the balance builders' "#T" tables).
QStringList workTables(db::Backend backend)
{
    const QString sql = backend == db::Backend::SQLite
                            ? QStringLiteral("select name from sqlite_temp_master where type='table'")
                            : QStringLiteral("select tablename from pg_tables where schemaname like 'pg_temp%'");
    QStringList out;
    auto rs = oCnn->query(sql);
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

// Two balance prints in a row each build their own work table and drop it once the viewer closes.
TEST_P(ReportWindows, BalancePrintsDropTheirWorkTables)
{
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), kDay, 5000, 500);
    const QStringList before = workTables(GetParam());
    frmRepSupplier w;
    w.ShowMe();
    QStringList during;
    for (const char* layout : {"optSummary", "optDetail"}) {
        SCOPED_TRACE(layout);
        click(w, layout);
        sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            during = workTables(GetParam());
            viewer.reject();
        };
        EXPECT_TRUE(w.print());
        EXPECT_GT(during.size(), before.size()) << during.join(',').toStdString();
        EXPECT_EQ(workTables(GetParam()), before);
    }
    w.closeWindow();
}

// The partner lists: the two modes side by side; empty code boxes list every code, also one after "zzz".
TEST_P(ReportWindows, PartnerListsInBothModes)
{
    addPartner(QStringLiteral("ZZZZ9"), QStringLiteral("Pemasok Terakhir"));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("ZZZZ9")}, QStringLiteral("S")));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("ZZZZ9")}, QStringLiteral("C")));
    insert(QStringLiteral("Inv_Sales_Customer"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                                  {"cust_Id", QStringLiteral("C1")}, {"Merek_Id", QStringLiteral("MRK")}});
    frmRepVendor s, c;
    s.ShowMe(QStringLiteral("S"));
    c.ShowMe(QStringLiteral("C"));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Laporan Daftar Supplier"));
    EXPECT_TRUE(s.findChild<QWidget*>(QStringLiteral("chkSales"))->isHidden());
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Laporan Daftar Customer"));
    EXPECT_EQ(c.findChild<QComboBox*>(QStringLiteral("cboSales"))->itemText(1), QStringLiteral("S1"));
    QString text = printPages(s);
    for (const char* shown : {"CV Sumber Baut", "CV Kedua", "Pemasok Terakhir", "Total: 3 supplier", "Laporan Daftar Supplier"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    text = printPages(c);
    for (const char* shown : {"PT Pelanggan Setia", "Pemasok Terakhir", "Total: 2 customer"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    click(c, "chkSales");
    text = printPages(c);
    for (const char* shown : {"PT Pelanggan Setia [C1]", "S1-Budi Santoso", "Merek Satu", "Total: 1 baris"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    s.closeWindow();
    c.closeWindow();
}

// The tax list: a refused side says so and shows nothing; the output-tax list of the month shows its tax
// invoices, any day of the month giving the same list.
TEST_P(ReportWindows, TaxList)
{
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay, 300000, 30000);
    insert(QStringLiteral("Inv_Tax"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T1")},
                                       {"TaxNo", QStringLiteral("010.000-26.00000001")}, {"TaxDate", kDay},
                                       {"TaxJenis", QStringLiteral("01")}, {"TaxTipe", QStringLiteral("0")}});
    insert(QStringLiteral("Inv_Tax_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Autono", QStringLiteral("T1")},
                                              {"DocNo", QStringLiteral("FK1")}, {"DocTipe", QStringLiteral("S")}});
    frmRepPajak w;
    w.ShowMe();
    EXPECT_EQ(w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), kDay);
    click(w, "Option2");
    reports::ReportWindow::setRights([](const QString& m, int r) { return m == QLatin1String("INV_AR") && r == 5; });
    sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
    EXPECT_FALSE(w.print());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak punya hak untuk melihat laporan ini...!!!")});
    reports::ReportWindow::setRights([](const QString&, int) { return true; });
    for (const QDate& d : {QDate(2026, 3, 1), QDate(2026, 3, 31)}) {
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(d);
        int rows = -1;
        const QString text = printPages(w, &rows);
        EXPECT_EQ(rows, 1);
        for (const char* shown : {"010.000-26.00000001", "FK1", "Laporan E-SPT Periode 03 2026", "PT Contoh Dagang"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    }
    w.closeWindow();
}

// The payable aging's open list works at one cut-off date: the second date goes out of sight; choosing
// "Lunas" or "ALL" again brings it back and puts the first date back to the first of the month.
TEST_P(ReportWindows, PayableAgingCutOffForm)
{
    frmRepUmurHtg w;
    w.ShowMe();
    auto* d0 = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"));
    EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optAll"))->isChecked());
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cboCur"))->currentText(), QStringLiteral("IDR"));
    click(w, "optTdkLunas");
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("dtpDate1"))->isHidden());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblTanggal"))->text(), QStringLiteral("Tgl CutOff :"));
    d0->setDate(QDate(2026, 3, 20));
    click(w, "optLunas");
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("dtpDate1"))->isHidden());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblTanggal"))->text(), QStringLiteral("Tanggal :"));
    EXPECT_EQ(d0->date(), QDate(2026, 3, 1));
    w.closeWindow();

    // The receivable window: the terms box and the age boxes take turns.
    frmRepUmurPtg p;
    p.ShowMe();
    EXPECT_EQ(p.findChild<ui::DateBox*>(QStringLiteral("dtpDate2"))->date(), kDay);
    EXPECT_FALSE(p.findChild<QWidget*>(QStringLiteral("txtTerm"))->isEnabled());
    EXPECT_TRUE(p.findChild<QWidget*>(QStringLiteral("txtTermin"))->isEnabled());
    click(p, "Check1");
    EXPECT_TRUE(p.findChild<QWidget*>(QStringLiteral("txtTerm"))->isEnabled());
    EXPECT_FALSE(p.findChild<QWidget*>(QStringLiteral("txtTermin2"))->isEnabled());
    click(p, "chkDate0");
    EXPECT_FALSE(p.findChild<QWidget*>(QStringLiteral("dtpDate0"))->isEnabled());
    p.closeWindow();
}

// Every template the windows print, from the fixture's rows: the title lines and the rows' texts.
TEST_P(ReportWindows, EveryTemplatePrintsItsTitleAndRows)
{
    struct Row {
        const char* mode;  // nullptr: the sales window; "H" / "P" the payable / receivable aging; "V" validations
        QStringList clicks;
        const char* templ;
        QStringList shown;
    };
    const QStringList sale{"FJ1", "1,499.00"};
    const Row rows[] = {
        {nullptr, {}, "Penjualan_Tgl", sale + QStringList{"Ongkos kirim"}},
        {nullptr, {"optFormat3"}, "Penjualan_RkpTgl", {"10-03-2026", "1,749.00"}},
        {nullptr, {"optBy1"}, "Penjualan_Sales", sale + QStringList{"Salesman: Budi Santoso"}},
        {nullptr, {"optBy1", "optFormat3"}, "Penjualan_RkpSales", {"S1", "Budi Santoso", "1,749.00"}},
        {nullptr, {"optBy6"}, "Penjualan_Teknisi", sale + QStringList{"Teknisi: Budi Santoso"}},
        {nullptr, {"optBy6", "optFormat3"}, "Penjualan_RkpTeknisi", {"S1", "Budi Santoso", "1,749.00"}},
        {nullptr, {"optBy2"}, "Penjualan_Cus", sale + QStringList{"PT Pelanggan Setia"}},
        {nullptr, {"optBy2", "optFormat3"}, "Penjualan_RkpCus", {"C1", "PT Pelanggan Setia", "1,749.00"}},
        {nullptr, {"optBy3"}, "Penjualan_Prod", sale + QStringList{"P1 Baut M10"}},
        {nullptr, {"optBy3", "optFormat3"}, "Penjualan_RkpProd", {"P1", "Baut M10", "1,499.00", "Ongkos kirim"}},
        {nullptr, {"optBy4"}, "Penjualan_Area", sale + QStringList{"Area: JKT"}},
        {nullptr, {"optBy4", "optFormat3"}, "Penjualan_RkpArea", {"JKT", "1,749.00"}},
        {nullptr, {"optBy5"}, "Penjualan_Merek", sale + QStringList{"Merek: Merek Satu [MRK]"}},
        {nullptr, {"optBy5", "optFormat3"}, "Penjualan_RkpMerek", {"MRK", "Merek Satu", "1,499.00"}},
        {"1", {}, "Pembelian_Tgl", {"PB1", "CV Sumber Baut", "Mur M10", "500.00", "540.00"}},
        {"1", {"optRekap"}, "Pembelian_RkpTgl", {"10-03-2026", "540.00"}},
        {"1", {"optBy2"}, "Pembelian_Supp", {"CV Sumber Baut", "Mur M10", "540.00"}},
        {"1", {"optBy2", "optRekap"}, "Pembelian_RkpSupp", {"V1", "CV Sumber Baut", "540.00"}},
        {"1", {"optBy3"}, "Pembelian_Stock", {"P2 Mur M10", "500.00", "540.00"}},
        {"1", {"optRkpUser"}, "Pembelian_RkpUserGdg", {"Gudang: G1", "540.00"}},
        {"H", {}, "UmurHtg", {"CV Sumber Baut [V1]", "HB1", "INV-HB1", "5,500.00", "09-04-2026"}},
        {"P", {}, "UmurPtg", {"PT Pelanggan Setia [C1]", "FK1", "PO-FK1", "330,000.00", "Tgl GL"}},
        {"S", {}, "saldoSupRkp", {"Currency IDR", "V1", "CV Sumber Baut", "5,500.00"}},
        {"S", {"optDetail"}, "saldoSupDtl", {"CV Sumber Baut [V1]", "HB1", "Saldo Awal", "5,500.00"}},
        {"C", {}, "saldoSupRkp", {"C1", "PT Pelanggan Setia", "330,000.00"}},
        // A customer without an address keeps its name when addresses are asked for.
        {"C", {"optDetail", "chkPrintAddress"}, "SaldoSupDtl", {"FK1", "PT Pelanggan Setia", "330,000.00"}},
        {"V", {}, "AR_Validasi_TglFak", {"FK1", "PT Pelanggan Setia [C1]", "330,000.00"}},
        {"P", {"optSales"}, "UmurPtg_Sales", {"Salesman: S1-Budi Santoso", "FK1", "330,000.00", "Tgl GL"}},
    };
    // A payable and a receivable invoice of the period, unpaid.
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), kDay, 5000, 500);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay, 300000, 30000);
    exec(QStringLiteral("UPDATE Inv_AR SET Sales_Id = 'S1'"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templ);
        std::unique_ptr<reports::ReportWindow> w;
        const QString mode = row.mode ? QLatin1String(row.mode) : QString();
        if (mode == QLatin1String("H"))
            w = std::make_unique<frmRepUmurHtg>();
        else if (mode == QLatin1String("P"))
            w = std::make_unique<frmRepUmurPtg>();
        else if (mode == QLatin1String("V"))
            w = std::make_unique<frmRepValAR>();
        else if (mode == QLatin1String("S"))
            w = std::make_unique<frmRepSupplier>();
        else if (mode == QLatin1String("C"))
            w = std::make_unique<frmRepCustomer>();
        else if (row.mode)
            w = std::make_unique<frmRepBeli>();
        else
            w = std::make_unique<frmRepJual>();
        w->ShowMe(mode == QLatin1String("1") ? mode : QString());
        for (const QString& c : row.clicks)
            w->findChild<QAbstractButton*>(c)->click();
        ASSERT_EQ(w->fullRequest().templateName, QLatin1String(row.templ));
        const QString text = printPages(*w);
        QStringList expected = row.shown;
        expected << QStringLiteral("PT Contoh Dagang") << QStringLiteral("Currency :")
                 << w->fullRequest().parameter(QStringLiteral("TITLE2"));
        for (const QString& s : expected)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        w->closeWindow();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(ReportWindows);
