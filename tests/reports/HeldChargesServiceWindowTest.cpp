// The held-goods, charges and service report windows printing from a small fixture on both backends, read as
// their reader sees them: the rows each list holds (held goods "Up To date" leaves out lines handed over in
// full; the outstanding service lists at a cut-off), and every template rendered with its title lines.
#include "ListFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "reports/ReportMenus.h"
#include "reports/frmRepCharges.h"
#include "reports/frmRepService.h"
#include "reports/frmRepTitipDO.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace printtest;

namespace {

const QDate kHcsDay(2024, 5, 10);

class HeldChargesServiceWindows : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = sReportPath;
        m_server = dServerDate;
        sReportPath = reporttest::reportsDir();
        sPTName = QStringLiteral("PT Contoh Dagang");
        dServerDate = QDateTime(QDate(2024, 6, 20), QTime(9, 0));
        sys().setToday(kHcsDay);
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("ZZZZ9"), QStringLiteral("CV Paling Akhir"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addCustomer(QStringLiteral("ZZZZ9"), QStringLiteral("CV Paling Akhir"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
    }
    void TearDown() override
    {
        sys().reports().hooks().viewerShown = {};
        sReportPath = m_folder;
        dServerDate = m_server;
        reports::ReportWindow::setRights({});
        ui::WindowHost::clear();
        DbTest::TearDown();
    }

    // Prints from the window; the text of the pages, the rows handed to the template and the viewer's caption.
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
    static void type(QWidget& w, const char* name, const QString& text) { w.findChild<QLineEdit*>(QLatin1String(name))->setText(text); }
    static void setDate(QWidget& w, int i, const QDate& d) { w.findChild<ui::DateBox*>(QStringLiteral("dtpDate%1").arg(i))->setDate(d); }
    static void expectShown(const QString& text, const QStringList& shown, const QStringList& hidden = {})
    {
        for (const QString& s : shown)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& s : hidden)
            EXPECT_FALSE(text.contains(s)) << "unexpected \"" << s.toStdString() << "\" in\n" << text.toStdString();
    }
    void addHeld(const QString& sale, const QString& stock, double qty, double delivered)
    {
        insert(QStringLiteral("Inv_Titip_DO"), {{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", sale}, {"Tipe", QStringLiteral("S")},
                                                {"StockId", stock}, {"Unit", QStringLiteral("PCS")}, {"Qty", qty},
                                                {"QtyDeliver", delivered}});
    }

    QString m_folder;
    QDateTime m_server;
};

TEST_P(HeldChargesServiceWindows, HeldGoodsByPeriodAndStillHeld)
{
    // FJ1 of the period: P1 handed over in full, P2 in part. FJ0 of April to a customer after "zzz": held.
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), kHcsDay);
    addSale(QStringLiteral("S"), QStringLiteral("FJ0"), QDate(2024, 4, 2), 1, nullDate(), QStringLiteral("ZZZZ9"));
    addHeld(QStringLiteral("FJ1"), QStringLiteral("P1"), 5, 5);
    addHeld(QStringLiteral("FJ1"), QStringLiteral("P2"), 3, 1);
    addHeld(QStringLiteral("FJ0"), QStringLiteral("P2"), 2, 0);
    frmRepTitipDO w;
    w.ShowMe();
    int rows = -1;
    QString caption;
    // The period lists its sales' lines, handed over or not.
    QString text = printPages(w, &rows, &caption);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Titip DO Customer"));
    expectShown(text, {"PT Contoh Dagang", "Laporan Titip DO Customer Dari 01/05/2024 s/d 31/05/2024", "PT Pelanggan Setia [C1]",
                       "FJ1", "Baut M10", "Mur M10", "5.00", "Total: 2 baris", "8.00", "6.00"},
                {"FJ0"});
    // Up to date: whatever the date, only what is still held, the customer after "zzz" included.
    click(w, "optUpdatodate");
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 2);
    expectShown(text, {"Laporan Titip DO Customer Sampai 20/06/2024", "FJ0", "CV Paling Akhir [ZZZZ9]", "FJ1", "Mur M10",
                       "Total: 2 baris", "5.00", "1.00"},
                {"Baut M10"});
    // By product: the same rows under the product template; a customer range narrows them.
    click(w, "Option2");
    type(w, "txtEntri0", QStringLiteral("C1"));
    type(w, "txtEntri1", QStringLiteral("C9"));
    ASSERT_EQ(w.fullRequest().templateName, QStringLiteral("rptTitipDOStock"));
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    expectShown(text, {"P2 Mur M10", "FJ1", "PT Pelanggan Setia", "Jumlah P2: 1 baris"}, {"FJ0"});
    w.closeWindow();
}

TEST_P(HeldChargesServiceWindows, ChargesOfThePeriodUnderEveryGrouping)
{
    // Posted or not, every delivery's charges of the period; another month's are left out.
    addSale(QStringLiteral("S"), QStringLiteral("FJ2"), kHcsDay.addDays(2), 0);
    addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ2"), nextSeq(), 300);
    addSale(QStringLiteral("S"), QStringLiteral("FJ1"), kHcsDay, 1, nullDate(), QStringLiteral("ZZZZ9"));
    addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ1"), nextSeq(), 250);
    addSale(QStringLiteral("S"), QStringLiteral("FJ9"), QDate(2024, 6, 1));
    addSaleCharge(QStringLiteral("S"), QStringLiteral("FJ9"), nextSeq(), 999);
    const struct {
        const char* click;
        const char* templ;
        QStringList shown;
    } groupings[] = {
        {nullptr, "ChargesNo", {"No. FJ1", "No. FJ2", "250.00", "300.00", "550.00"}},
        {"optBy0", "ChargesTgl", {"FJ1", "FJ2", "550.00"}},
        {"optBy1", "ChargesCus", {"PT Pelanggan Setia ( Jl. Sudirman 2 Jakarta ) [C1]", "CV Paling Akhir ( Jl. Sudirman 2 Jakarta ) [ZZZZ9]", "550.00"}},
    };
    frmRepCharges w;
    w.ShowMe();
    for (const auto& g : groupings) {
        SCOPED_TRACE(g.templ);
        if (g.click)
            click(w, g.click);
        ASSERT_EQ(w.fullRequest().templateName, QLatin1String(g.templ));
        int rows = -1;
        QString caption;
        const QString text = printPages(w, &rows, &caption);
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Charges Penjualan"));
        expectShown(text, g.shown + QStringList{"PT Contoh Dagang", "Laporan Charges Penjualan Dari 01/05/2024 s/d 31/05/2024"},
                    {"FJ9", "999.00"});
    }
    // One partner.
    type(w, "txtEntri1", QStringLiteral("C1"));
    int rows = -1;
    const QString text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    expectShown(text, {"FJ2", "300.00"}, {"FJ1"});
    w.closeWindow();
}

TEST_P(HeldChargesServiceWindows, ServiceOutstandingAtTheCutOff)
{
    const QDate cutOff(2024, 5, 15);
    // SV1's diagnosis falls on the cut-off day: SV1 is no longer waiting. SV2's comes the day after: waiting.
    // SV3 is closed; SV4 has no diagnosis; SV5 came in after the cut-off.
    addIntake(QStringLiteral("SV1"), kHcsDay);
    addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), cutOff);
    addIntake(QStringLiteral("SV2"), kHcsDay);
    addDiagnosis(QStringLiteral("HD2"), QStringLiteral("SV2"), cutOff.addDays(1));
    addIntake(QStringLiteral("SV3"), kHcsDay, QStringLiteral("C1"), 1);
    addIntake(QStringLiteral("SV4"), cutOff);
    addIntake(QStringLiteral("SV5"), cutOff.addDays(1));
    // HD1's work order on the cut-off day, none for HD2 (outside the cut-off anyway).
    addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), cutOff, 2);
    addResult(QStringLiteral("HS1"), QStringLiteral("SK1"), cutOff.addDays(2));
    frmRepService w;
    w.ShowMe();
    click(w, "optOS");
    setDate(w, 0, cutOff);
    int rows = -1;
    QString caption;
    QString text = printPages(w, &rows, &caption);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, QStringLiteral("Laporan Daftar Tanda Terima Service"));
    expectShown(text, {"Laporan Tanda Terima Service Outstanding s/d 15/05/2024", "PT Contoh Dagang", "SV2", "SV4"},
                {"SV1", "SV3", "SV5"});
    // The diagnoses waiting for a work order at the cut-off: HD1's came that day; HD2 is after the cut-off.
    click(w, "optHD");
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 0);
    setDate(w, 0, cutOff.addDays(1));
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 1);
    expectShown(text, {"HD2", "Laporan Tanda Hasil Diagnosa Outstanding s/d 16/05/2024"}, {"HD1"});
    // Work orders waiting for a result: SK1 until the result's day.
    click(w, "optSPKS");
    text = printPages(w, &rows);
    EXPECT_EQ(rows, 2);  // one row per line
    expectShown(text, {"SK1"});
    setDate(w, 0, cutOff.addDays(2));
    printPages(w, &rows);
    EXPECT_EQ(rows, 0);
    w.closeWindow();
}

TEST_P(HeldChargesServiceWindows, ServicePeriodListsOfEveryStage)
{
    addIntake(QStringLiteral("SV1"), QDate(2024, 5, 1));
    addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), QDate(2024, 5, 31), 2);
    addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), QDate(2024, 5, 31));
    addResult(QStringLiteral("HS1"), QStringLiteral("SK1"), QDate(2024, 5, 31));
    addIntake(QStringLiteral("SV9"), QDate(2024, 6, 1));
    const struct {
        const char* click;
        const char* templ;
        int rows;
        QStringList shown;
        const char* caption;
    } stages[] = {
        {"optTandaTerima", "SvcTT", 1, {"SV1", "Kertas macet", "Laporan Tanda Terima Service Periode Dari 01/05/2024 s/d 31/05/2024"},
         "Laporan Daftar Tanda Terima Service"},
        {"optHD", "SvcHD", 2, {"HD1", "Spare 2 of HD1", "SK1", "Laporan Tanda Hasil Diagnosa Periode"}, "Laporan Daftar Hasil Diagnosa"},
        {"optSPKS", "SvcSPKS", 1, {"SK1", "Spare 1 of SK1", "HS1", "Laporan Surat Perintah Kerja Service Periode"},
         "Laporan Daftar Surat Perintah Kerja Service"},
        {"optHS", "SvcHS", 1, {"HS1", "Spare 1 of HS1", "Laporan Hasil Service Periode"}, "Laporan Daftar Hasil Service"},
    };
    frmRepService w;
    w.ShowMe();
    for (const auto& s : stages) {
        SCOPED_TRACE(s.templ);
        click(w, s.click);
        ASSERT_EQ(w.fullRequest().templateName, QLatin1String(s.templ));
        int rows = -1;
        QString caption;
        const QString text = printPages(w, &rows, &caption);
        EXPECT_EQ(rows, s.rows);
        EXPECT_EQ(caption, QLatin1String(s.caption));
        expectShown(text, s.shown + QStringList{"PT Contoh Dagang"}, {"SV9"});
    }
    // Another customer: nothing. Without the stage's print right: refused, no viewer.
    type(w, "txtEntri1", QStringLiteral("C2"));
    int rows = -1;
    printPages(w, &rows);
    EXPECT_EQ(rows, 0);
    reports::ReportWindow::setRights([](const QString& m, int) { return m != QLatin1String("SVC_HS"); });
    sys().reports().hooks().viewerShown = [](report::frmCrViewer&) { ADD_FAILURE() << "viewer shown"; };
    EXPECT_FALSE(w.print());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!")});
    w.closeWindow();
}

TEST_P(HeldChargesServiceWindows, TheMenuOpensEachWindowOnce)
{
    registerReportWindows();
    for (const char* name : {"frmRepTitipDO", "frmRepCharges", "frmRepService"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenerRegistry::instance().open(QLatin1String(name), {}));
    }
    auto* held = ui::WindowHost::instance<frmRepTitipDO>(QString());
    ASSERT_TRUE(held->isOpen());
    type(*held, "txtEntri0", QStringLiteral("C1"));
    OpenerRegistry::instance().open(QStringLiteral("frmRepTitipDO"), {});
    EXPECT_EQ(held->findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->text(), QStringLiteral("C1"));
    EXPECT_TRUE(ui::WindowHost::instance<frmRepCharges>(QString())->isOpen());
    EXPECT_TRUE(ui::WindowHost::instance<frmRepService>(QString())->isOpen());
    for (const char* name : {"frmRepTitipDO", "frmRepCharges", "frmRepService"})
        OpenerRegistry::instance().remove(QLatin1String(name));
}

}  // namespace

ERP_DB_TEST_SUITE(HeldChargesServiceWindows);
