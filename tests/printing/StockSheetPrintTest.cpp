// The product sheets: their print data by type and line order, and the sheet print other libraries open
// through the opener registry.
#include "PrintFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "printing/PrintingSetup.h"
#include "printing/clsReport.h"

#include <QTemporaryDir>

using namespace printtest;

namespace {

// Two products whose sheet lines share one table. Type "1" is the scope of delivery and "2" the
// packing list, so each sheet has to filter by product and type and sort by line number before its
// rows are right.
class StockSheet : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addProduct(QStringLiteral("P1"), QStringLiteral("Mesin Bubut"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Kunci Chuck"));
        // Lines stored out of order: the sheet lists them by their line number.
        addSheetLine(7, "1", "P1", "P2", "Kunci Chuck", 2, true);
        addSheetLine(3, "1", "P1", "", "Buku Manual", 1, false);
        addSheetLine(5, "2", "P1", "", "Peti kayu 120x80", 1, false);
        addSheetLine(4, "2", "P1", "", "Palet", 2, false);
        // Belongs to P2 and is numbered 6, between the two scope lines of P1 at 3 and 7, so a
        // missing product filter would put it in the middle of the sheet.
        addSheetLine(6, "1", "P2", "", "Lain produk", 9, false);
    }
    // stock is the product that owns the sheet, stock2 the product delivered with it; stock2 is
    // empty for an item that has only a name. packing is stored as 1 or 0 and comes out on the
    // scope sheet as YES or NO.
    void addSheetLine(int seq, const char* type, const char* stock, const char* stock2, const char* name, double qty,
                      bool packing)
    {
        insert(QStringLiteral("Inv_Stock_Scope_Delivery"),
               {{"SeqNo", seq}, {"Type", QLatin1String(type)}, {"StockId", QLatin1String(stock)},
                {"StockId2", QLatin1String(stock2)}, {"StockName", QLatin1String(name)}, {"Unit", QStringLiteral("UNIT")},
                {"Qty", qty}, {"PackingList", packing ? 1 : 0}});
    }
};

TEST_P(StockSheet, EachSheetItsOwnTypeInLineOrder)
{
    clsReport rpt;
    rpt.setR_Stock(QStringLiteral("P1"));
    rpt.OpenScopeDelivery();
    const db::Recordset& scope = *rpt.DataSource(0);
    expectColumns(scope, {"", "", "", "", "StockId2", "StockName", "Unit", "", "", "Qty", ""});
    EXPECT_EQ(columnTexts(scope, 5), (QStringList{"Buku Manual", "Kunci Chuck"}));
    EXPECT_EQ(columnTexts(scope, 4), (QStringList{"", "P2"}));
    EXPECT_EQ(columnTexts(scope, 7), (QStringList{"NO", "YES"}));
    EXPECT_EQ(columnTexts(scope, 9), (QStringList{"1.00", "2.00"}));
    rpt.OpenPackingList();
    const db::Recordset& packing = *rpt.DataSource(0);
    expectColumns(packing, {"", "", "", "", "StockId2", "StockName", "Unit", "", "", "Qty", ""});
    EXPECT_EQ(columnTexts(packing, 5), (QStringList{"Palet", "Peti kayu 120x80"}));
    // The packing list leaves this position blank, while the scope sheet shows the flag there.
    EXPECT_EQ(columnTexts(packing, 7), (QStringList{"", ""}));
    // The criterion stays for the next print; a product without a sheet gives no rows.
    rpt.OpenScopeDelivery();
    EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 2);
    rpt.setR_Stock(QStringLiteral("P9"));
    rpt.OpenPackingList();
    EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
}

// Through the registry, as the product windows open it: the template of the kind, "Operator" only on the scope
// sheet, the viewer's caption.
TEST_P(StockSheet, PrintThroughTheRegistry)
{
    // Puts the stockSheetPrint opener in the registry, so it has to come before the open below.
    // The globals after it supply the report folder, which needs its closing slash, and the
    // company texts of the page head.
    registerPrintingWindows();
    sReportPath = reporttest::reportsDir() + QLatin1Char('/');
    sReportCompany = QStringLiteral("PT Contoh Dagang");
    sPTKet = QStringLiteral("Distributor Mesin");
    sLoAlamat = QStringLiteral("Jl. Gajah Mada 5");
    sLoTelp = QStringLiteral("021-555");
    QTemporaryDir dir;
    QString caption, text;
    // Stands in for the user: it saves the shown document as a PDF, reads the first page back and
    // closes the viewer so that the print can finish. It holds references to locals of this test,
    // which is why it is taken out again at the end.
    sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        caption = viewer.windowTitle();
        QString error;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        EXPECT_TRUE(viewer.document() && viewer.document()->writePdf(pdf, &error)) << error.toStdString();
        text = reporttest::lines(reporttest::pdfPages(pdf).value(0)).join(QLatin1Char('\n'));
        viewer.reject();
    };
    struct Case {
        const char* kind;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {"1", {"SCOPE OF DELIVERY", "Mesin Bubut", "Kunci Chuck", "YES", "( ADMIN )", "PT Contoh Dagang", "Distributor Mesin",
               "TEL.021-555 ( HUNTING )"},
         {"Palet"}},
        {"2", {"PACKING LIST", "Mesin Bubut", "Palet", "Peti kayu 120x80", "PT Contoh Dagang"}, {"Kunci Chuck", "ADMIN", "YES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Emptied so that a print which never shows its viewer fails instead of passing on the
        // texts of the case before.
        caption.clear();
        text.clear();
        // Counts the calls, because the caller must be told exactly once, and by the time open
        // returns.
        int closed = 0;
        bool closedWith = false;
        ASSERT_TRUE(OpenerRegistry::instance().open(
            QStringLiteral("stockSheetPrint"),
            {{"kind", QLatin1String(c.kind)}, {"code", QStringLiteral("P1")}, {"name", QStringLiteral("Mesin Bubut")}},
            [&](bool ok, const QVariantMap&) {
                ++closed;
                closedWith = ok;
            }));
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(closedWith);
        // Both kinds share this caption, the scope of delivery included.
        EXPECT_EQ(caption, QStringLiteral("Stock Packing List"));
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << "missing " << s.toStdString() << " in\n" << text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << "unexpected " << s.toStdString() << " in\n" << text.toStdString();
        // Read as every shipped template is: no raw amount, no date never set.
        EXPECT_EQ(reporttest::unreadable(text), QStringList{}) << text.toStdString();
    }
    // Another kind prints nothing and says so to the caller.
    bool closedWith = true;
    // closedWith starts as true, so finding false proves that the callback ran and reported the
    // refusal.
    OpenerRegistry::instance().open(QStringLiteral("stockSheetPrint"), {{"kind", QStringLiteral("3")}},
                                    [&](bool ok, const QVariantMap&) { closedWith = ok; });
    EXPECT_FALSE(closedWith);
    sys().reports().hooks().viewerShown = {};
}

}  // namespace

// Instantiates the TEST_P cases above, which would not run otherwise.
ERP_DB_TEST_SUITE(StockSheet);
