// The stock card and stock aging windows on the fixture company, offscreen: the choices that enable and
// disable each other, the work tables of the builders (made and dropped by each print, none left by a failing
// one), the age bands through the window, and every template of the two windows as its reader sees it.
#include "ListFixture.h"
#include "WordedFailure.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "reports/ReportMenus.h"
#include "reports/frmRepStock.h"
#include "core/Clash.h"
#include "core/FailureReport.h"

#include <QListWidget>

using namespace printtest;

namespace stockwindows {

const QDate kDay(2026, 3, 10);

// The work tables of the connection.
QStringList tempTables(db::Backend backend)
{
    const QString sql = backend == db::Backend::SQLite ? QStringLiteral("select name from sqlite_temp_master where type='table'")
                                                       : QStringLiteral("select tablename from pg_tables where schemaname like 'pg_temp%'");
    QStringList out;
    auto rs = oCnn->query(sql);
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        if (!rs->value(0).toString().startsWith(QLatin1String("sqlite_")))  // the engine's own (statistics, sequences)
            out << rs->value(0).toString();
    out.sort();
    return out;
}

class StockReportWindows : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = sReportPath;
        sReportPath = reporttest::reportsDir();
        sPTName = QStringLiteral("PT Contoh Dagang");
        addPartner(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("V1")}, QStringLiteral("S")));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        insert(QStringLiteral("Inv_Merek"), {{"Merek_Id", QStringLiteral("MRK")}, {"Merek_Desc", QStringLiteral("Merek Satu")}});
        insert(QStringLiteral("Inv_Kategori"), {{"Kategori_Id", QStringLiteral("KAT")}, {"Kategori_Desc", QStringLiteral("Kategori Satu")}});
        addWarehouse(QStringLiteral("G1"), QStringLiteral("Gudang Utama"));
        addWarehouse(QStringLiteral("G2"), QStringLiteral("Gudang Dua"));
        // Another company with a warehouse of its own: the warehouse list shows every code.
        insert(QStringLiteral("setpt"), {{"PTID", QStringLiteral("PT2")}, {"PTNAMA", QStringLiteral("PT Kedua")}});
        insert(QStringLiteral("setLokasi"), {{"PTID", QStringLiteral("PT2")}, {"COMID", QStringLiteral("L1")}, {"LONAMA", QStringLiteral("Cabang")}});
        insert(QStringLiteral("Inv_Gudang"), {{"PTID", QStringLiteral("PT2")}, {"LOID", QStringLiteral("L1")}, {"Gudang_Id", QStringLiteral("G9")},
                                              {"Gudang_Desc", QStringLiteral("Gudang Cabang")}});
        // P1 carried in with 10 pieces at 50 each before the period; a receipt of 4 P1 at 125 in the period.
        insert(QStringLiteral("Inv_FIFO"), {{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", QStringLiteral("OPEN1")}, {"Tipe", QStringLiteral("B")},
                                            {"StockId", QStringLiteral("P1")}, {"WareHouseId", QStringLiteral("G1")},
                                            {"Tanggal", QDate(2026, 1, 5)}, {"BatchNo", QStringLiteral("B-00")}, {"InitQty", 10.0},
                                            {"InitBal", 500.0}, {"Harga", 50.0}});
        addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB1"));
        addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB1"), 1, QStringLiteral("P1"), 4, 125);
        exec(QStringLiteral("UPDATE Inv_Pembelian SET Posted = 1, Rate = 1, TglFaktur = ?"), {kDay});
        insert(QStringLiteral("Inv_Stock_MaxMin"), {{"PTID", sPTID}, {"LOID", sLOID}, {"StockId", QStringLiteral("P1")},
                                                    {"MinQty", 2.0}, {"MaxQty", 12.0}});
        sys().setToday(kDay);
        m_close = dCloseDate;
        dCloseDate = QDate(2026, 2, 28);  // the month the aging counts from
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
    }
    void TearDown() override
    {
        sys().reports().hooks().viewerShown = {};
        sReportPath = m_folder;
        dCloseDate = m_close;
        reports::ReportWindow::setRights({});
        ui::WindowHost::clear();
        DbTest::TearDown();
    }

    // Prints; the viewer hook keeps the rows' count, the work tables while shown and the pages' text.
    bool printPages(reports::ReportWindow& w, QString* text, int* rows = nullptr, QStringList* during = nullptr)
    {
        sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            report::Report* r = w.currentReport();
            if (r && r->dataSource()) {
                if (rows)
                    *rows = r->dataSource()->RecordCount();
                if (text)
                    *text = reporttest::renderPages(*r).join(QLatin1Char('\n'));
            }
            if (during)
                *during = tempTables(GetParam());
            viewer.reject();
        };
        return w.print();
    }
    template <class T = QAbstractButton>
    static T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QLatin1String(name));
    }
    static void click(QWidget& w, const char* name) { child(w, name)->click(); }

    QString m_folder;
    QDate m_close;
};

QStringList items(const QListWidget* list, bool tickedOnly)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!tickedOnly || list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

// Loading: every warehouse code of every company, all ticked; every company, the login one ticked; "Dengan Nilai"
// only for the operator who may see stock values.
TEST_P(StockReportWindows, LoadingFillsTheListsAndHidesValuesWithoutTheRight)
{
    for (const bool mayValue : {false, true}) {
        SCOPED_TRACE(mayValue);
        reports::ReportWindow::setRights([mayValue](const QString& m, int r) { return mayValue || !(m == QLatin1String("INV_STOCK") && r == 5); });
        frmRepStock w;
        w.ShowMe();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laporan Kartu Stock & Persediaan"));
        EXPECT_EQ(child(w, "optNilai")->isHidden(), !mayValue);
        EXPECT_TRUE(child(w, "optTanpa")->isChecked());
        EXPECT_TRUE(child(w, "optGlobal")->isChecked());
        EXPECT_FALSE(child(w, "optStkCat")->isEnabled());
        EXPECT_TRUE(child(w, "chkSaldo")->isChecked());
        EXPECT_TRUE(child(w, "chkALL")->isChecked());
        auto* list1 = child<QListWidget>(w, "List1");
        auto* list2 = child<QListWidget>(w, "List2");
        EXPECT_EQ(items(list1, false), (QStringList{"G1", "G2", "G9"}));
        EXPECT_EQ(items(list1, true), (QStringList{"G1", "G2", "G9"}));
        EXPECT_FALSE(list2->isEnabled());
        auto* ids = child<QComboBox>(w, "cboComId");
        ASSERT_EQ(ids->count(), 2);
        ASSERT_EQ(list2->count(), 2);
        EXPECT_TRUE(items(list2, false).contains(QStringLiteral("PT Kedua")));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(list2->item(i)->checkState() == Qt::Checked, ids->itemText(i) == sPTID) << i;
        click(w, "chkALL");
        EXPECT_TRUE(items(list1, true).isEmpty());
        click(w, "chkALL");
        EXPECT_EQ(items(list1, true).size(), 3);
        w.closeWindow();
    }
}

// A read of the opening that fails (the database's failure, or the connection cut): the window says so in the
// system's words and stays closed, never open with empty lists; once the reads pass, it opens as usual.
TEST_P(StockReportWindows, AWindowWhoseOpeningReadFailsSaysSoAndStaysClosed)
{
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        int failures = 0;
        for (int n = 1; n < 30; ++n) {
            SCOPED_TRACE(n);
            frmRepStock w;
            cnn().failStatement(n, fault);
            w.ShowMe();
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            if (w.isOpen()) {
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                w.closeWindow();
                break;
            }
            ++failures;
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            // Told by the window's own read (a lost connection in its words) or as a window that could not open.
            if (fault == Fault::ConnectionLost && (said[0].startsWith(clash::lostConnectionText()) || said[0].startsWith(failure::lostConnectionReadText()))) {
                EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
                continue;
            }
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        }
        EXPECT_GE(failures, 2);
    }
}

// The option graph: each step clicked in turn, then what is enabled and chosen.
TEST_P(StockReportWindows, ChoicesEnableEachOther)
{
    const struct {
        const char* click;
        bool companies, rekap, harga, stkCat, sumTax;
        const char* chosen;
    } steps[] = {
        {"optRekap", true, true, true, false, false, "optRekap"},
        {"optDetail", false, true, true, false, false, "optDetail"},
        {"optMax", true, true, true, false, false, "optMax"},
        {"optKategori", false, true, true, false, false, "optKategori"},
        {"optMin", true, true, true, false, false, "optMin"},
        // "Dengan Nilai" forces the detail, shuts the summary, the company list and the prices
        {"optNilai", false, false, false, true, true, "optDetail"},
        {"optMax", false, false, false, true, true, "optMax"},
        {"optRekap", false, false, false, true, true, "optRekap"},
        {"optSumTax", false, false, false, true, true, "optSumTax"},
        // back to quantities: a value-only view gives way to the summary
        {"optTanpa", false, true, true, false, false, "optGlobal"},
        {"optMin", true, true, true, false, false, "optMin"},
        {"optGlobal", false, true, true, false, false, "optGlobal"},
    };
    frmRepStock w;
    w.ShowMe();
    click(w, "ChkHarga");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        click(w, s.click);
        EXPECT_EQ(child<QListWidget>(w, "List2")->isEnabled(), s.companies);
        EXPECT_EQ(child(w, "optGlobal")->isEnabled(), s.rekap);
        EXPECT_EQ(child(w, "ChkHarga")->isEnabled(), s.harga);
        EXPECT_EQ(child(w, "optStkCat")->isEnabled(), s.stkCat);
        EXPECT_EQ(child(w, "optSumTax")->isEnabled(), s.sumTax);
        EXPECT_TRUE(child(w, s.chosen)->isChecked());
        if (!s.harga) {
            EXPECT_FALSE(child(w, "ChkHarga")->isChecked());
        }
    }
    w.closeWindow();
}

// Two prints in a row each build their own work table and drop it when the viewer closes, for both windows.
TEST_P(StockReportWindows, EachPrintDropsItsWorkTable)
{
    const QStringList before = tempTables(GetParam());
    frmRepStock card;
    card.ShowMe();
    frmRepUmurstock aging;
    aging.ShowMe();
    QStringList seen;
    for (reports::ReportWindow* w : {static_cast<reports::ReportWindow*>(&card), static_cast<reports::ReportWindow*>(&aging)})
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(w->windowClass().toStdString() + " run " + std::to_string(run));
            QStringList during;
            ASSERT_TRUE(printPages(*w, nullptr, nullptr, &during));
            QStringList made = during;
            for (const QString& t : before)
                made.removeAll(t);
            ASSERT_EQ(made.size(), 1) << during.join(',').toStdString();
            EXPECT_FALSE(seen.contains(made[0]));
            seen << made[0];
            EXPECT_EQ(tempTables(GetParam()), before);
        }
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    card.closeWindow();
    aging.closeWindow();
}

// A statement of the builder that fails: the database's error is shown once, no viewer opens, and no work
// table is left; the next print runs.
TEST_P(StockReportWindows, FailingBuilderLeavesNoWorkTable)
{
    using Fault = db::Connection::Fault;
    const QStringList before = tempTables(GetParam());
    for (const bool agingWindow : {false, true}) {
        std::unique_ptr<reports::ReportWindow> w;
        if (agingWindow)
            w = std::make_unique<frmRepUmurstock>();
        else
            w = std::make_unique<frmRepStock>();
        w->ShowMe();
        // Each statement in turn, until the print gets through (a later failure would hit the drop itself), with the
        // database's error and with the session cut.
        for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        int failures = 0;
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(w->windowClass().toStdString() + " statement " + std::to_string(n) + (fault == Fault::Error ? "" : " session cut"));
            bool shown = false;
            sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
                shown = true;
                viewer.reject();
            };
            cnn().failStatement(n, fault);
            const bool printed = w->print();
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            EXPECT_EQ(printed, shown);
            EXPECT_EQ(tempTables(GetParam()), before);
            if (shown)
                break;
            ++failures;
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            // A print saves nothing: never told that nothing was saved.
            EXPECT_FALSE(said[0].contains(QLatin1String("tidak ada yang disimpan"))) << said[0].toStdString();
        }
        EXPECT_GE(failures, 5);
        }
        int rows = -1;
        EXPECT_TRUE(printPages(*w, nullptr, &rows));
        EXPECT_GT(rows, 0);
        w->closeWindow();
    }
}

// Awkward texts in every box reach the builders as values: the print runs, says nothing and lists nothing (no
// code matches them). The boxes hold at most 20 characters, an emoji cut at the limit included.
TEST_P(StockReportWindows, AwkwardTextsInTheBoxes)
{
    const QString emoji = QString(19, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString texts[] = {QStringLiteral("P'1"), QStringLiteral("K\\%_"), emoji, QString(10000, QLatin1Char('z'))};
    frmRepStock card;
    card.ShowMe();
    frmRepUmurstock aging;
    aging.ShowMe();
    for (const QString& t : texts) {
        SCOPED_TRACE(t.left(24).toStdString());
        for (const char* box : {"txtEntri0", "txtEntri1", "txtEntri2", "txtEntri3"})
            card.findChild<QLineEdit*>(QLatin1String(box))->setText(t);
        EXPECT_LE(card.findChild<QLineEdit*>(QStringLiteral("txtEntri2"))->text().size(), 20);
        for (const char* box : {"txtEntri2", "txtEntri3"})
            aging.findChild<QLineEdit*>(QLatin1String(box))->setText(t);
        for (reports::ReportWindow* w : {static_cast<reports::ReportWindow*>(&card), static_cast<reports::ReportWindow*>(&aging)}) {
            int rows = -1;
            EXPECT_TRUE(printPages(*w, nullptr, &rows));
            EXPECT_EQ(rows, 0);
        }
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
    }
    card.closeWindow();
    aging.closeWindow();
}

// The menu's openers show both windows; the menu item again brings the open window forward with its criteria.
TEST_P(StockReportWindows, MenuOpensBothWindows)
{
    registerReportWindows();
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmRepStock"), {}));
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmRepUmurstock"), {}));
    auto* card = ui::WindowHost::instance<frmRepStock>(QString());
    auto* aging = ui::WindowHost::instance<frmRepUmurstock>(QString());
    ASSERT_TRUE(card->isOpen() && aging->isOpen());
    EXPECT_EQ(aging->windowTitle(), QStringLiteral("Laporan Umur Stock"));
    click(*card, "optDetail");
    OpenerRegistry::instance().open(QStringLiteral("frmRepStock"), {});
    EXPECT_TRUE(child(*card, "optDetail")->isChecked());
    card->closeWindow();
    aging->closeWindow();
    for (const char* w : {"frmRepJual", "frmRepBeli", "frmRepUmurHtg", "frmRepUmurPtg", "frmRepValAR", "frmRepSupplier", "frmRepCustomer",
                          "frmRepVendor", "frmRepPajak", "frmRepStock", "frmRepUmurstock"})
        OpenerRegistry::instance().remove(QLatin1String(w));
}

// The age bands through the window: layers 180, 181, 365, 366, 730 and 731 days old by the server's date.
TEST_P(StockReportWindows, AgeBandsThroughTheWindow)
{
    exec(QStringLiteral("delete from Inv_FIFO"));
    exec(QStringLiteral("delete from Inv_Pembelian_Detail"));
    const QVariant now = cnn().scalar(QStringLiteral("select getdate()"));
    const QDate today = now.toDateTime().date().isValid() ? now.toDateTime().date()
                                                          : QDate::fromString(now.toString().left(10), Qt::ISODate);
    ASSERT_TRUE(today.isValid());
    for (int age : {180, 181, 365, 366, 730, 731})
        insert(QStringLiteral("Inv_FIFO"), {{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", QStringLiteral("D%1").arg(age)},
                                            {"Tipe", QStringLiteral("B")}, {"StockId", QStringLiteral("P1")},
                                            {"WareHouseId", QStringLiteral("G1")}, {"Tanggal", today.addDays(-age)},
                                            {"BatchNo", QStringLiteral("X")}, {"InitQty", 1.0}, {"InitBal", 1.0}, {"Harga", 1.0}});
    const struct {
        const char* option;
        QStringList kept;
    } bands[] = {
        {"optALL", {"D180", "D181", "D365", "D366", "D730", "D731"}},
        {"Option2", {"D180"}},
        {"Option3", {"D181", "D365"}},
        {"Option4", {"D366", "D730"}},
        {"Option5", {"D731"}},
    };
    frmRepUmurstock w;
    w.ShowMe();
    for (const auto& b : bands) {
        SCOPED_TRACE(b.option);
        click(w, b.option);
        QStringList listed;
        sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            const db::Recordset* rs = w.currentReport()->dataSource();
            for (int i = 0; i < rs->RecordCount(); ++i)
                listed << rs->valueAt(i, rs->fieldIndex(QStringLiteral("NoFaktur"))).toString();
            viewer.reject();
        };
        ASSERT_TRUE(w.print());
        listed.sort();
        EXPECT_EQ(listed, b.kept);
    }
    w.closeWindow();
}

// Every template of the two windows, printed through the window from the fixture: the title lines, the rows'
// texts and the sums as the reader sees them.
TEST_P(StockReportWindows, EveryTemplatePrintsItsTitleAndRows)
{
    const struct {
        QStringList clicks;
        const char* templ;
        QStringList shown;
    } rows[] = {
        {{"optDetail"}, "StockCard", {"P1 Baut M10 (PCS)", "Gudang: G1 Gudang Utama", "-Saldo Awal", "PB1 - CV Sumber Baut ( V1 )", "B-01", "10", "14"}},
        {{}, "StockCard_Global", {"P1", "Baut M10", "MRK", "10", "4", "14"}},
        {{"ChkHarga"}, "StockCard_Global2", {"P1", "Baut M10", "14", "Disc User"}},
        {{"optKategori"}, "StockCard_Kategori", {"Kategori: KAT", "Merek: MRK", "Tipe: TP", "Baut M10", "14"}},
        {{"optRekap"}, "StockCard_Rkp", {"Gudang: G1", "Baut M10", "Jumlah G1", "14"}},
        {{"optMax"}, "StockCard_MaxMin", {"Stock yang melebihi Max Qty", "Baut M10", "12", "14"}},
        {{"optNilai"}, "StockFIFO", {"P1 Baut M10 (PCS)", "-Saldo Awal", "500.00", "PB1", "1,000.00"}},
        {{"optNilai", "optRekap"}, "StockFIFO_Rkp", {"Gudang: G1", "Baut M10", "500.00", "1,000.00"}},
        {{"optNilai", "optKategori"}, "SC_Kategori_Bal", {"Kategori: KAT", "Baut M10", "1,000.00"}},
        {{"optNilai", "optStkCat"}, "STK_Kategori_Bal", {"KAT", "500.00", "1,000.00"}},
        {{"optNilai", "optSumTax"}, "StockFIFO_Tax", {"Ringkasan Persediaan untuk Pajak", "Baut M10", "1,000.00"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.templ);
        frmRepStock w;
        w.ShowMe();
        click(w, "chkSaldo");  // the products without stock stay out
        for (const QString& c : row.clicks)
            w.findChild<QAbstractButton*>(c)->click();
        const reports::ReportRequest r = w.fullRequest();
        ASSERT_EQ(r.templateName, QLatin1String(row.templ));
        QString text;
        int count = 0;
        ASSERT_TRUE(printPages(w, &text, &count));
        EXPECT_EQ(count, 2);  // P1's opening and its receipt at G1
        for (const QString& s : row.shown + QStringList{"PT Contoh Dagang", r.parameter(QStringLiteral("TITLE2"))})
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Mur M10")));
        w.closeWindow();
    }
    // The minimum list: P1's 14 is over its minimum, and P2 holds nothing, so nothing is listed.
    {
        frmRepStock w;
        w.ShowMe();
        click(w, "chkSaldo");
        click(w, "optMin");
        QString text;
        int count = -1;
        ASSERT_TRUE(printPages(w, &text, &count));
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(text.contains(QStringLiteral("Stock yang di bawah Min Qty"))) << text.toStdString();
        w.closeWindow();
    }
    // The aging: what is left of the carried layer and of the receipt.
    frmRepUmurstock a;
    a.ShowMe();
    QString text;
    int count = 0;
    ASSERT_TRUE(printPages(a, &text, &count));
    EXPECT_EQ(count, 2);
    for (const char* s : {"Laporan Umur Stock", "Umur : ALL", "P1 Baut M10", "Merek: Merek Satu", "OPEN1", "PB1", "B-01", "30-06-2027", "14"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    a.closeWindow();
}

}  // namespace stockwindows

using stockwindows::StockReportWindows;
ERP_DB_TEST_SUITE(StockReportWindows);
