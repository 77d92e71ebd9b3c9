// The report-window frame driven offscreen on the fixture company, and the prints of the sales and purchase
// windows as their reader sees them: every template the windows print, laid out from the rows of a small
// fixture, shows its title lines and its rows.
#include "ListFixture.h"
#include "ReportTestSupport.h"
#include "FailureSweep.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/db/Connection.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/frmSupplier.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "reports/ReportMenus.h"
#include "reports/KasGiroData.h"
#include "reports/frmRepARDue.h"
#include "reports/frmRepBeli.h"
#include "reports/frmRepJual.h"
#include "reports/frmRepKasGIro.h"
#include "reports/frmRepNota.h"
#include "reports/frmRepPajak.h"
#include "reports/frmRepPanjar.h"
#include "reports/frmRepSaldo.h"
#include "reports/frmRepUmur.h"
#include "reports/frmRepVal.h"
#include "reports/frmRepVendor.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>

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

// A failing statement anywhere in the print either shows the error and opens no viewer, or (a look-up of the
// right to see prices that fails is told and hides them) shows the report; never an empty viewer in place of an
// error. The report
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
            // The viewer's export right that cannot be read is told as a step of the print.
            EXPECT_TRUE(said.isEmpty()
                        || (said.size() == 1
                            && said[0].text.startsWith(QStringLiteral("Mencetak ") + w.windowTitle() + QStringLiteral(": pemeriksaan hak akses gagal"))))
                << said.value(0).text.toStdString();
        }
    }
    EXPECT_GE(errors, 1);
    int rows = -1;
    printPages(w, &rows);
    EXPECT_EQ(rows, 2);
    w.closeWindow();
}

// A print whose statement fails (each in turn, the database's failure and the session cut) is told in the
// system's words naming the report, with a reference under which the log holds the database's text; no viewer
// opens in place of the error. Covers the plain queries, the work-table builders and the aging builders.
TEST_P(ReportWindows, AFailedPrintIsToldInWordsWithItsReference)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), kDay, 5000, 500);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay, 300000, 30000);
    const struct {
        const char* name;
        std::function<std::unique_ptr<reports::ReportWindow>()> make;
        QString mode;
    } windows[] = {
        {"sales", [] { return std::make_unique<frmRepJual>(); }, {}},
        {"purchases", [] { return std::make_unique<frmRepBeli>(); }, QStringLiteral("1")},
        {"supplier balances", [] { return std::make_unique<frmRepSupplier>(); }, {}},
        {"receivable aging", [] { return std::make_unique<frmRepUmurPtg>(); }, {}},
        {"payable validations", [] { return std::make_unique<frmRepValAP>(); }, {}},
    };
    using Fault = db::Connection::Fault;
    for (const auto& win : windows) {
        for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
            SCOPED_TRACE(std::string(win.name) + (fault == Fault::Error ? " failed" : " cut"));
            std::unique_ptr<reports::ReportWindow> w = win.make();
            w->ShowMe(win.mode);
            ASSERT_TRUE(w->isOpen());
            const QString doing = QStringLiteral("Mencetak ") + w->windowTitle();
            int failed = 0;
            for (int n = 1; n <= 40; ++n) {
                SCOPED_TRACE(n);
                bool shown = false;
                sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
                    shown = true;
                    viewer.reject();
                };
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, fault);
                const bool printed = w->print();
                cnn().failStatement(0);
                const QStringList said = prompter.takeTexts();
                if (db::Connection::failureCount() == before) {
                    EXPECT_TRUE(printed && shown && said.isEmpty()) << said.join('|').toStdString();
                    break;
                }
                if (printed)
                    continue;  // a failed look-up of a right reads as no right: the report is shown
                ++failed;
                EXPECT_FALSE(shown) << "an empty viewer in place of the error";
                ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
                EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
                if (!said[0].startsWith(clash::lostConnectionText()) && !said[0].startsWith(failure::lostConnectionReadText())) {
                    EXPECT_TRUE(said[0].startsWith(doing)) << said[0].toStdString();
                }
                const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
                const qsizetype met = qsizetype(db::Connection::failureCount() - before);
                for (const QString& ref : testsupport::FailureSweep::references(said[0])) {
                    const QString entry = testsupport::FailureSweep::logEntry(ref);
                    bool holds = false;
                    for (qsizetype i = std::max<qsizetype>(0, recent.size() - met); i < recent.size(); ++i)
                        for (const db::NativeError& e : recent[i].errors)
                            holds = holds || (e.description.trimmed().size() >= 4 && entry.contains(e.description.trimmed()));
                    EXPECT_TRUE(holds) << "the log's entry holds none of the failure's text:\n" << entry.toStdString();
                }
            }
            EXPECT_GE(failed, 1);
            w->closeWindow();
        }
    }
    failure::setLogFile(QString());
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
        {"A", {}, "AP_Validasi_TglFak", {"HB1", "CV Sumber Baut [V1]", "5,500.00"}},
        {"A", {"optTglVal"}, "AP_Validasi_TglVal", {}},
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
        else if (mode == QLatin1String("A"))
            w = std::make_unique<frmRepValAP>();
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

// The customer list's "Print" opens the statement of its current customer (after the print right of
// receivables): the caption, contacts, billing number and footer are formed from that customer; the statement
// lists the invoices due by the date and still open, under the chosen contact, in the template the tick boxes
// choose. Without the right nothing opens.
TEST_P(ReportWindows, StatementFromTheCustomerList)
{
    registerReportWindows();
    exec(QStringLiteral("UPDATE Inv_Customer SET Address = 'Jl. Merdeka 1', City = 'Bandung', Phone = '022-1', FAX = '022-2' WHERE Cust_Id = 'C1'"));
    insert(QStringLiteral("Inv_BP_C"), {{"BP_Id", QStringLiteral("C1")}, {"First_Name", QStringLiteral("Budi")}, {"Middle_Name", QString()},
                                        {"Last_Name", QStringLiteral("Santoso")}, {"C_Position", QStringLiteral("Manager")},
                                        {"Phone", QStringLiteral("0812")}});
    // Due ten days ago and open; due ten days ago but paid; due next month.
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay.addDays(-40), 300000, 30000);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK2"), kDay.addDays(-40), 1000, 0);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK3"), kDay, 2000, 0);
    insert(QStringLiteral("Inv_Validasi_Piutang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("VP1")}, {"PayDate", kDay.addDays(-5)},
                                                    {"Cust_Id", QStringLiteral("C1")}, {"Currency_Id", QStringLiteral("IDR")}, {"Posted", 1}});
    insert(QStringLiteral("Inv_Validasi_Piutang_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("VP1")},
                                                           {"Tipe", QStringLiteral("S")}, {"InvoiceNo", QStringLiteral("FK2")}, {"Amount", 1000.0}});
    sReportCompany = QStringLiteral("PT Contoh Dagang Tbk");

    frmCustomer* list = ui::WindowHost::instance<frmCustomer>();
    list->ShowMe();
    WindowDriver d(list);
    d.show();
    const auto choose = [&] {
        for (int r = 0; r < list->tdbGrid->model()->rowCount(); ++r)
            if (list->tdbGrid->model()->index(r, 0).data().toString() == QLatin1String("C1"))
                list->tdbGrid->setCurrentIndex(list->tdbGrid->model()->index(r, 0));
    };
    choose();
    // Without the print right of receivables: the refusal, and no statement.
    setRight(QStringLiteral("INV_AR"), QStringLiteral("cetak"), false);
    d.click("Print");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!")});
    EXPECT_FALSE(ui::WindowHost::instance<frmRepARDue>()->isOpen());
    setRight(QStringLiteral("INV_AR"), QStringLiteral("cetak"), true);
    d.click("Print");
    frmRepARDue* w = ui::WindowHost::instance<frmRepARDue>();
    ASSERT_TRUE(w->isOpen());
    EXPECT_EQ(w->customerId(), QStringLiteral("C1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tanggal Jatuh Tempo : ( PT Pelanggan Setia  ) "));
    WindowDriver s(w);
    EXPECT_EQ(w->findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), kDay);
    EXPECT_TRUE(s.text("txtEntri0").startsWith(QStringLiteral("GEN/AR/C1/260310"))) << s.text("txtEntri0").toStdString();
    EXPECT_EQ(s.text("txtEntri0").size(), QStringLiteral("GEN/AR/C1/260310143005").size());
    auto* contacts = w->findChild<QComboBox*>(QStringLiteral("cboContact"));
    ASSERT_EQ(contacts->count(), 1);
    EXPECT_EQ(contacts->itemText(0), QStringLiteral("Budi  Santoso || Manager || 0812"));
    EXPECT_EQ(contacts->currentText(), QString());
    EXPECT_TRUE(w->findChild<QPlainTextEdit*>(QStringLiteral("txtEntri2"))->toPlainText().startsWith(
        QStringLiteral("Jika pembayaran sudah diselesaikan, mohon bukti transfer  di Fax ke No Diatas Up. Finance atau di email ke : ")));
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());

    // The stamped statement of the company, addressed to the contact; an edited billing number prints as edited
    // (the page's text shows runs of blanks as one).
    contacts->setCurrentIndex(0);
    w->findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->setText(QStringLiteral("GEN/AR/C1/EDIT"));
    int rows = -1;
    QString caption;
    QString text = printPages(*w, &rows, &caption);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(caption, QStringLiteral("Laporan Piutang Jatuh Tempo"));
    EXPECT_EQ(s.text("txtReport"), QStringLiteral("GENCustARDue1"));
    for (const char* shown : {"FK1", "330,000.00", "GEN/AR/C1/EDIT", "Budi Santoso ( Manager )", "Telp : 0812", "Fax : 022-2",
                              "Jl. Merdeka 1 Bandung", "Stempel PT Contoh Dagang Tbk", "PT Contoh Dagang Tbk",
                              "Kepada: PT Pelanggan Setia [C1]"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    for (const char* hidden : {"FK2", "FK3"})
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden;
    // The plain statement and the one with the company's account.
    d.click("Print");  // the list again: the open statement only comes forward, its values kept
    EXPECT_EQ(s.text("txtEntri0"), QStringLiteral("GEN/AR/C1/EDIT"));
    w->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
    text = printPages(*w);
    EXPECT_EQ(s.text("txtReport"), QStringLiteral("CustARDue"));
    EXPECT_FALSE(text.contains(QStringLiteral("Stempel")));
    // The bank account from the account picker (bank accounts, kind "2"); a picker closed without a pick
    // changes nothing.
    exec(QStringLiteral("INSERT INTO Acc_BankAccount (PTID, COMID, KasId, AccName, AccId, MataUang, BankName, Kota) "
                        "VALUES (?, ?, 'KAS01', 'PT Contoh Dagang', '123-456-789', 'IDR', 'Bank Mandiri', 'Jakarta')"),
         {sPTID, sLOID});
    EXPECT_FALSE(s.enabled("cmdAcc"));
    QVariantMap asked;
    bool pick = true;
    OpenerRegistry::instance().add(QStringLiteral("frmGL"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        asked = args;
        onClose(pick, pick ? QVariantMap{{QStringLiteral("ID"), QStringLiteral("KAS01")}} : QVariantMap{});
    });
    s.click("cmdAcc");
    EXPECT_EQ(asked.value(QStringLiteral("mode")).toString(), QStringLiteral("2"));
    auto* account = w->findChild<QPlainTextEdit*>(QStringLiteral("txtEntri1"));
    EXPECT_EQ(account->toPlainText(), QStringLiteral("PT Contoh Dagang\nA/C 123-456-789 ( IDR )\nBank Mandiri\nJakarta"));
    pick = false;
    s.click("cmdAcc");
    EXPECT_TRUE(account->toPlainText().endsWith(QStringLiteral("Jakarta")));
    OpenerRegistry::instance().remove(QStringLiteral("frmGL"));
    w->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    text = printPages(*w);
    EXPECT_EQ(s.text("txtReport"), QStringLiteral("GENCustARDue2"));
    for (const char* shown : {"Rekening PT Contoh Dagang Tbk:", "A/C 123-456-789 ( IDR )", "Bank Mandiri"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    w->closeWindow();
    list->closeWindow();
    OpenerRegistry::instance().remove(QStringLiteral("frmRepARDue"));
}

// The down-payment window by the operator's rights: a side without the print right is disabled and the other
// chosen; the salesman list (every person, the empty entry last, none chosen) serves the sales side only;
// "OutStanding" puts the cut-off on today and takes the second date away. The open sales list prints.
TEST_P(ReportWindows, DownPaymentWindow)
{
    const struct {
        std::set<QString> held;
        bool buyEnabled, sellEnabled, sellChosen;
    } cases[] = {
        {{"INV_AP", "INV_AR"}, true, true, false},
        {{"INV_AR"}, false, true, true},
        {{"INV_AP"}, true, false, false},
    };
    for (const auto& row : cases) {
        reports::ReportWindow::setRights([&row](const QString& m, int r) { return r == 4 && row.held.count(m) > 0; });
        frmRepPanjar w;
        w.ShowMe();
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("optBeli0"))->isEnabled(), row.buyEnabled);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("optJual0"))->isEnabled(), row.sellEnabled);
        EXPECT_EQ(w.findChild<QAbstractButton*>(QStringLiteral("optJual0"))->isChecked(), row.sellChosen);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("cboSales"))->isEnabled(), row.sellChosen);
        EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optBy2"))->isChecked());
        w.closeWindow();
    }
    reports::ReportWindow::setRights([](const QString&, int) { return true; });
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("UMJ1"), kDay.addDays(-3), 2000, 220, QStringLiteral("3"));
    exec(QStringLiteral("UPDATE Inv_AR SET Sales_Id = 'S1'"));
    frmRepPanjar w;
    w.ShowMe();
    auto* sales = w.findChild<QComboBox*>(QStringLiteral("cboSales"));
    EXPECT_EQ(sales->currentIndex(), -1);
    EXPECT_EQ(sales->itemText(0), QStringLiteral("Budi Santoso"));
    EXPECT_EQ(sales->itemText(sales->count() - 1), QString());
    click(w, "optJual0");
    EXPECT_TRUE(sales->isEnabled());
    sales->setCurrentIndex(0);
    w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(QDate(2026, 1, 1));
    click(w, "optOS");
    EXPECT_EQ(w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), kDay);
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("dtpDate1"))->isEnabled());
    click(w, "optBy3");
    int rows = -1;
    const QString text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    for (const char* shown : {"UMJ1", "2,220.00", "Budi Santoso", "Laporan Panjar Penjualan s/d10/03/2026", "PT Contoh Dagang"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    click(w, "optPeriode");
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("dtpDate1"))->isEnabled());
    EXPECT_EQ(w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->date(), kDay);
    w.closeWindow();
}

// The issued-notes window: kinds offered by their post rights; an operator with the delete right of receivables
// alone sees every kind disabled and still prints the preselected receivable invoices; a kind whose right is
// missing is refused; the stamp list shows each invoice's stamp.
TEST_P(ReportWindows, IssuedNotesWindow)
{
    const QVector<MateraiBand> bands = aMaterai;
    aMaterai = {MateraiBand{}, MateraiBand{QStringLiteral("3000"), 250000, 1000000},
                MateraiBand{QStringLiteral("6000"), 1000000, 999999999999999.0}};
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK1"), kDay, 300000, 30000);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK2"), kDay, 1000000, 0);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK3"), kDay, 1000000.01, 0);
    addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FK4"), kDay, 250000, 0);
    addLedgerDoc(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("HB1"), kDay, 5000, 500);
    reports::ReportWindow::setRights([](const QString& m, int r) { return m == QLatin1String("INV_AR") && r == 2; });
    frmRepNota w;
    w.ShowMe();
    for (const char* kind : {"optHutang", "optDebet", "optPiutang", "optKredit", "optDPBeli", "optDPJual", "optMaterai"})
        EXPECT_FALSE(w.findChild<QWidget*>(QLatin1String(kind))->isEnabled()) << kind;
    EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optPiutang"))->isChecked());
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cboCur"))->currentText(), QString());
    int rows = -1;
    QString caption;
    QString text = printPages(w, &rows, &caption);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Penerbitan Nota"));
    for (const char* shown : {"FK1", "FK2", "Laporan Nota Piutang Dari 01/03/2026 s/d 31/03/2026"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    // The payable invoices need the post right of payables.
    w.closeWindow();
    reports::ReportWindow::setRights([](const QString&, int) { return true; });
    w.ShowMe();
    click(w, "optHutang");
    reports::ReportWindow::setRights([](const QString& m, int) { return m == QLatin1String("INV_AR"); });
    sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
    EXPECT_FALSE(w.print());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, Anda tidak berhak untuk mencetak laporan ini...!!!")});
    reports::ReportWindow::setRights([](const QString&, int) { return true; });
    // The stamp of each invoice's band: a total on a band's upper bound takes that band; one on the first band's
    // lower bound is not listed.
    click(w, "optMaterai");
    QStringList stamps;
    sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        const db::Recordset* rs = w.currentReport()->dataSource();
        for (int r = 0; r < rs->RecordCount(); ++r)
            stamps << rs->valueAt(r, 0).toString() + QLatin1Char(' ') + QString::number(rs->valueAt(r, 11).toDouble());
        text = reporttest::renderPages(*w.currentReport()).join(QLatin1Char('\n'));
        viewer.reject();
    };
    EXPECT_TRUE(w.print());
    EXPECT_EQ(stamps, (QStringList{"FK1 3000", "FK2 3000", "FK3 6000"}));
    for (const char* shown : {"FK3", "6,000", "12,000", "Laporan Penggunaan Materai Dari"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    w.closeWindow();
    aMaterai = bands;
}

// Validations of the cash and cheque fixture: VP1 (C1) settles FK1 of salesman S1 and FK2 of S2, VP2 (C2) settles
// FK3 of S2, VP3 (C1) settles FK1 after the period, VP4 (C1) settles only a document that does not exist. Cash:
// VP1 150 in KAS1 and 50 in KAS2 (a day later), VP2 300 in KAS1, VP4 10. Cheques: VP1 100 and a crossed 70, VP2
// 25. Cash notes N1 (VP1) and N3 (VP2).
void cashAndChequeFixture(const QDate& day)
{
    addPartner(QStringLiteral("C2"), QStringLiteral("CV Pelanggan Kedua"));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C2")}, QStringLiteral("C")));
    insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S2")},
                                         {"SalesName", QStringLiteral("Sari Dewi")}, {"IsSalesman", 1}, {"IsTeknisi", 0}});
    const struct {
        const char* no, *cust, *sales;
    } docs[] = {{"FK1", "C1", "S1"}, {"FK2", "C1", "S2"}, {"FK3", "C2", "S2"}};
    for (const auto& doc : docs) {
        addLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QLatin1String(doc.no), day.addDays(-20), 1000, 0, QStringLiteral("0"), 1,
                     QLatin1String(doc.cust));
        exec(QStringLiteral("UPDATE Inv_AR SET Sales_Id = ? WHERE NoFaktur = ?"), {QLatin1String(doc.sales), QLatin1String(doc.no)});
    }
    const struct {
        const char* no, *cust;
        QDate date;
        std::vector<std::pair<const char*, double>> lines;
    } validations[] = {{"VP1", "C1", day, {{"FK1", 100}, {"FK2", 200}}},
                       {"VP2", "C2", day, {{"FK3", 300}}},
                       {"VP3", "C1", day.addDays(40), {{"FK1", 400}}},
                       {"VP4", "C1", day, {{"NOPE", 10}}}};
    for (const auto& v : validations) {
        insert(QStringLiteral("Inv_Validasi_Piutang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QLatin1String(v.no)}, {"PayDate", v.date},
                                                        {"Cust_Id", QLatin1String(v.cust)}, {"Currency_Id", QStringLiteral("IDR")}, {"Posted", 1}});
        for (const auto& [inv, amount] : v.lines)
            insert(QStringLiteral("Inv_Validasi_Piutang_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QLatin1String(v.no)},
                                                                   {"Tipe", QStringLiteral("S")}, {"InvoiceNo", QLatin1String(inv)}, {"Amount", amount}});
    }
    const struct {
        const char* nota, *kas, *voucher;
        QDate date;
        double amount;
    } notes[] = {{"N1", "KAS1", "VP1", day, 150}, {"N2", "KAS2", "VP1", day.addDays(1), 50}, {"N3", "KAS1", "VP2", day, 300},
                 {"N4", "KAS1", "VP4", day, 10}};
    for (const auto& n : notes) {
        insert(QStringLiteral("Fin_CashNote"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Nota", QLatin1String(n.nota)}, {"TGL", n.date},
                                                {"NoteType", QStringLiteral("K")}, {"KasId", QLatin1String(n.kas)}});
        insert(QStringLiteral("Fin_CashNoteLine"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Nota", QLatin1String(n.nota)}, {"SeqNo", 1},
                                                    {"Voucher", QLatin1String(n.voucher)}, {"Debet", n.amount}, {"Kredit", 0.0}});
    }
    const struct {
        const char* no, *voucher;
        double amount;
        int cross;
    } cheques[] = {{"G1", "VP1", 100, 0}, {"G2", "VP1", 70, 1}, {"G3", "VP2", 25, 0}};
    for (const auto& g : cheques)
        insert(QStringLiteral("Fin_Giro"), {{"PTID", sPTID}, {"LOID", sLOID}, {"BankId", QStringLiteral("BCA")}, {"NoGiro", QLatin1String(g.no)},
                                            {"Voucher", QLatin1String(g.voucher)}, {"TglGiro", day.addDays(7)}, {"Jumlah", g.amount},
                                            {"IsCross", g.cross}});
}

// The five sections by salesman: the salesman narrows the main lines only; the other sections show everything
// booked for each validation that has a line of the salesman; a crossed cheque is listed but not in the total;
// the customer range and the period bound every section.
TEST_P(ReportWindows, CashAndChequeSections)
{
    cashAndChequeFixture(kDay);
    const struct {
        const char* sales, *from, *to;
        QStringList main, cash, cheques, notes, totals;
        double giro;
    } rows[] = {
        {"", "", "", {"VP1 FK1", "VP1 FK2", "VP2 FK3"}, {"VP1 150", "VP1 50", "VP2 300"}, {"VP1 BCA G1", "VP1 BCA G2", "VP2 BCA G3"},
         {"VP1 N1", "VP2 N3"}, {"KAS1 450", "KAS2 50"}, 125},
        {"S1", "", "", {"VP1 FK1"}, {"VP1 150", "VP1 50"}, {"VP1 BCA G1", "VP1 BCA G2"}, {"VP1 N1"}, {"KAS1 150", "KAS2 50"}, 100},
        {"S2", "", "", {"VP1 FK2", "VP2 FK3"}, {"VP1 150", "VP1 50", "VP2 300"}, {"VP1 BCA G1", "VP1 BCA G2", "VP2 BCA G3"},
         {"VP1 N1", "VP2 N3"}, {"KAS1 450", "KAS2 50"}, 125},
        {"", "C2", "", {"VP2 FK3"}, {"VP2 300"}, {"VP2 BCA G3"}, {"VP2 N3"}, {"KAS1 300"}, 25},
        {"", "", "C1", {"VP1 FK1", "VP1 FK2"}, {"VP1 150", "VP1 50"}, {"VP1 BCA G1", "VP1 BCA G2"}, {"VP1 N1"}, {"KAS1 150", "KAS2 50"}, 100},
        {"S9", "", "", {}, {}, {}, {}, {}, 0},
    };
    const auto pairs = [](db::Recordset* rs, const char* a, const char* b) {
        QStringList out;
        EXPECT_TRUE(rs && rs->isOpen());
        if (!rs || !rs->isOpen())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QVariant v = rs->value(QLatin1String(b));
            out << rs->value(QLatin1String(a)).toString() + QLatin1Char(' ') +
                       (v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble()));
        }
        return out;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.sales) + row.from + row.to);
        KasGiroData data;
        data.R_Date1 = QDate(2026, 3, 1);
        data.R_Date2 = QDate(2026, 3, 31);
        data.R_Customer = QLatin1String(row.from);
        data.R_Customer2 = QLatin1String(row.to);
        data.R_Sales = QLatin1String(row.sales);
        data.OpenValBukti();
        data.OpenValGiro();
        data.OpenValKasTunai();
        data.OpenValKasGiro();
        EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        EXPECT_EQ(pairs(data.Main(), "PayNo", "InvoiceNo"), row.main);
        EXPECT_EQ(pairs(data.CashLines(), "Voucher", "Jumlah"), row.cash);
        QStringList cheques = pairs(data.Cheques(), "Voucher", "Nogiro");
        for (QString& c : cheques)
            c = c.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" BCA ") + c.section(QLatin1Char(' '), 1).section(QLatin1Char(','), 0, 0);
        cheques.sort();
        EXPECT_EQ(cheques, row.cheques);
        EXPECT_EQ(pairs(data.Notes(), "Voucher", "NOTA"), row.notes);
        EXPECT_EQ(pairs(data.CashTotals(), "kasid", "total"), row.totals);
        EXPECT_DOUBLE_EQ(data.GiroTotal, row.giro);
        data.CloseData();
    }
}

// The cash and cheque window: both templates show the lines, the sections and the cheque total; with the
// template missing the queries have run already, the alert names the file and no viewer opens. A period that
// ends before it starts gives empty sections and a zero total.
TEST_P(ReportWindows, CashAndChequeWindow)
{
    cashAndChequeFixture(kDay);
    Counting<frmRepKasGIro> w;
    w.ShowMe();
    auto* sales = w.findChild<QComboBox*>(QStringLiteral("cboSales"));
    EXPECT_EQ(sales->currentText(), QString());
    EXPECT_EQ(sales->itemText(2), QStringLiteral("S2"));
    int rows = -1;
    QString caption;
    QString text = printPages(w, &rows, &caption);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Pelunasan Kas Tunai & Giro"));
    for (const char* shown : {"Laporan Pelunasan Kas & Giro Dari Validasi Tanggal 01/03/2026 s/d 31/03/2026", "PT Contoh Dagang",
                              "Salesman: S1 Budi Santoso", "Salesman: S2 Sari Dewi", "FK3", "Total Giro: 125.00", "G2, BCA",
                              "Nota Kas/Bank: N3", "KAS2", "450.00", "600.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    click(w, "optNo");
    click(w, "chkPrintAddress");
    sales->setCurrentText(QStringLiteral("S1"));
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    for (const char* shown : {"Validasi VP1", "FK1", "Total Giro: 100.00", "G1, BCA", "G2, BCA", "Nota Kas/Bank: N1", "150.00", "50.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FK2")));

    // The period turned round: nothing, and the total zero.
    w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(QDate(2026, 3, 31));
    w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->setDate(QDate(2026, 3, 1));
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("Total Giro: 0.00"))) << text.toStdString();

    QTemporaryDir empty;
    sReportPath = empty.path();
    const int before = w.sources;
    sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
    EXPECT_FALSE(w.print());
    EXPECT_EQ(w.sources, before + 1);
    const QStringList said = prompter.takeTexts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("ValKasGiro_No")) && said[0].contains(QStringLiteral(" doesn't exists!"))) << said[0].toStdString();
    w.closeWindow();
}

}  // namespace


ERP_DB_TEST_SUITE(ReportWindows);
