// The product's delivery-scope and packing sheets typed and saved through their windows, approved, and printed
// from the windows' Print through the program's own sheet print and viewer: each page shows the product and the
// lines as saved, and reads as every shipped template is read (reporttest::renderPages: amounts formatted, no
// unset date, every name and number of its rows and parameters on the page).
#include "DbTest.h"
#include "ReportTestSupport.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/products/StockSheetGrid.h"
#include "masters/products/frmStock.h"
#include "masters/products/frmStockPack.h"
#include "masters/products/frmStockScope.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"
#include "printing/PrintingSetup.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// Drives the real windows inside a main window. The viewer hook turns each report shown into text
// in m_printed, and every window opened stays in m_windows until TearDown.
class StockSheetSavedPrints : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // P1 is the product whose sheets are printed, A1 the item typed into the scope sheet; SET,
        // PCS and BOX are the units the two products and the packing line use.
        for (const char* sql : {"insert into Inv_Stock (StockId, StockName, Unit) values ('P1', 'Mesin Bubut', 'SET')",
                                "insert into Inv_Stock (StockId, StockName, Unit) values ('A1', 'Kunci Chuck', 'PCS')",
                                "insert into Inv_UOM (UOM_Id, UOM_Desc) values ('SET', 'SET'), ('PCS', 'PCS'), ('BOX', 'BOX')"})
            ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql))) << cnn().errorText().toStdString();
        m_main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        m_main->resize(1000, 700);
        // Set before any sheet window is opened and reset in TearDown before m_main, which owns
        // the area, is destroyed.
        ui::WindowHost::setMdiArea(area);
        WindowDriver(m_main.get()).show();
        registerPrintingWindows();
        sReportPath = reporttest::reportsDir() + QLatin1Char('/');
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        // What the viewer shows is rendered as its reader takes it, and closed.
        sys().reports().hooks().viewerShown = [this](report::frmCrViewer& viewer) {
            if (viewer.report())
                for (const QString& page : reporttest::renderPages(*viewer.report()))
                    m_printed << reporttest::lines(page).join(QLatin1Char('\n'));
            else
                ADD_FAILURE() << "the viewer shows no report";
            viewer.reject();
        };
    }
    void TearDown() override
    {
        // The hook captured this, so it is cleared before anything it uses goes away.
        sys().reports().hooks().viewerShown = {};
        OpenerRegistry::instance().remove(QStringLiteral("stockSheetPrint"));
        // The windows go before m_main. The unique_ptrs own them, and a Qt parent destroyed first
        // would delete any child window a second time.
        m_windows.clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        sReportCompany.clear();
        DbTest::TearDown();
    }
    // Makes a new window on P1 with each call, so it shows what is stored by then. Earlier windows
    // are not destroyed, and pointers to them stay valid until TearDown.
    template <class W>
    W* open()
    {
        m_windows.push_back(std::make_unique<W>());
        W* w = static_cast<W*>(m_windows.back().get());
        w->ShowMe(QStringLiteral("P1"));
        WindowDriver::settle();
        return w;
    }
    // Saves what was typed, as the operator confirms it.
    void save(StockSheetWindow* w)
    {
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        prompter.answer(true);
        WindowDriver(w).click(QStringLiteral("cmdSave"));
        // Exactly one question may have been asked; taking the texts also empties the list for the
        // next step.
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
        // A window that is still open counts as a failed save, so callers open a new one
        // afterwards.
        EXPECT_FALSE(w->isOpen()) << "the save failed";
    }

    std::unique_ptr<QMainWindow> m_main;
    std::vector<std::unique_ptr<StockSheetWindow>> m_windows;
    // One entry for each page, not for each report, in the order printed.
    QStringList m_printed;
};

TEST_P(StockSheetSavedPrints, BothSheetsPrintWhatTheirWindowsSaved)
{
    frmStockScope* scope = open<frmStockScope>();
    WindowDriver d(scope);
    // Only the code is typed; the page must show the name Kunci Chuck, which comes from the
    // Inv_Stock row of A1.
    d.typeInCell(scope->VsGrid, 1, frmStockScope::ColCode, QStringLiteral("A1"));
    d.typeInCell(scope->VsGrid, 1, frmStockScope::ColQty, QStringLiteral("2"));
    save(scope);

    frmStockPack* pack = open<frmStockPack>();
    WindowDriver p(pack);
    // Free text with apostrophes, which must come through both the save and the print unchanged.
    p.typeInCell(pack->VsGrid, 1, frmStockPack::ColName, QStringLiteral("Peti kayu 'besar'"));
    p.typeInCell(pack->VsGrid, 1, frmStockPack::ColUnit, QStringLiteral("BOX"));
    p.typeInCell(pack->VsGrid, 1, frmStockPack::ColQty, QStringLiteral("3"));
    save(pack);

    // Approved once for both sheets, then each printed from its window.
    scope = open<frmStockScope>();
    prompter.answer(true);
    WindowDriver(scope).click(QStringLiteral("cmdApprove"));
    prompter.takeTexts();
    // The disabled button is taken as the sign that the approval went through; the packing sheet
    // is then printed without an approval of its own.
    ASSERT_FALSE(scope->cmdApprove->isEnabled()) << "not approved";
    // hidden holds text from the other sheet's line, so a page printed from the wrong sheet is
    // caught.
    struct Case {
        const char* caption;
        QStringList shown, hidden;
    };
    // Same order as the prints below, since m_printed[i] is compared with cases[i]. The line
    // strings run across several columns, so the order of the values counts too.
    const Case cases[] = {
        {"scope", {"SCOPE OF DELIVERY", "Mesin Bubut", "1 A1 Kunci Chuck 2 PCS NO", "( ADMIN )", "PT Contoh Dagang"}, {"Peti kayu"}},
        {"packing", {"PACKING LIST", "Mesin Bubut", "1 Peti kayu 'besar' 3 BOX", "PT Contoh Dagang"}, {"Kunci Chuck"}},
    };
    WindowDriver(scope).click(QStringLiteral("cmdPrint"));
    WindowDriver::settle();
    pack = open<frmStockPack>();
    WindowDriver(pack).click(QStringLiteral("cmdPrint"));
    WindowDriver::settle();
    // Two pages mean one for each sheet. It is an ASSERT because the loop indexes m_printed up to
    // 1.
    ASSERT_EQ(m_printed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].caption);
        for (const QString& s : cases[i].shown)
            EXPECT_TRUE(m_printed[i].contains(s)) << "missing " << s.toStdString() << " in\n" << m_printed[i].toStdString();
        for (const QString& s : cases[i].hidden)
            EXPECT_FALSE(m_printed[i].contains(s)) << "unexpected " << s.toStdString() << " in\n" << m_printed[i].toStdString();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(StockSheetSavedPrints);
