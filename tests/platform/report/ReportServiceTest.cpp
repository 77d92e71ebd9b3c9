/*
 * Exercises the report service end to end against a temporary folder of templates, with a lambda
 * in place of each dialog, alert and rights check. A test opens a report, gives it a recordset and
 * calls PrintCrReport, which calls back into the fixture's hooks before it returns. Those hooks
 * take their answers from fixture fields and leave counts, alerts and suggested names there for
 * the test to check. Work inside the viewer is done by the drive callback, so it must be set
 * before the call that shows the viewer. Finished output is checked by reading the text of the PDF
 * pages back.
 */
#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace reporttest;
using report::frmCrViewer;
using report::Report;
using report::ReportService;

namespace {

class ReportServiceTest : public ::testing::Test {
protected:
    // The templates are written before the service is built on their folder. The hooks capture
    // this and read the fields when called, so a test can change an answer, such as acceptPrinter
    // or printerOutput, between two prints without touching the service.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The copy changes the letter case of the file name, which lets a test tell the spelling
        // on disk from the one that was asked for.
        ASSERT_TRUE(QFile::copy(reportsDir() + QStringLiteral("/test_list.rpt"), dir.filePath(QStringLiteral("Test_List.rpt"))));
        write(QStringLiteral("Broken.rpt"), QStringLiteral("band detail height=x\n"));
        // Each new value of G starts a page, so rows a, b and c give three pages reading "Grup a",
        // "Grup b" and "Grup c".
        write(QStringLiteral("Pages.rpt"), QStringLiteral("group G field=G newpage=yes\nband detail height=5\n"
                                                          "text x=0 y=0 w=50 h=5 \"Grup {G}\"\n"));
        report::ReportHooks hooks;
        // A right is granted when "module:number" is in the set, for example "INV_EXPORT:4". The
        // set starts empty, so everything is refused until a test adds a right.
        hooks.allowAccess = [this](const QString& module, int right) {
            return rights.contains(module + QLatin1Char(':') + QString::number(right));
        };
        hooks.sayAlert = [this](const QString& text) { alerts << text; };
        hooks.choosePrinter = [this](QPrinter& printer, int pages, bool, QWidget*) {
            // Counted before the refusal check, so a cancelled dialog still shows up as one that
            // was asked.
            ++printerAsked;
            pagesOffered = pages;
            if (!acceptPrinter)
                return false;
            // PDF output needs no real printer and leaves a file whose existence and text can be
            // checked.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerOutput);
            return true;
        };
        hooks.chooseExportFile = [this](QWidget*, const QString& suggested) {
            suggestedExport = suggested;
            return exportAnswer;
        };
        // The viewer is rejected after drive has run, so it closes without an operator. With no
        // drive set, this is a viewer that was opened and closed untouched.
        hooks.viewerShown = [this](frmCrViewer& viewer) {
            ++viewerShows;
            if (drive)
                drive(viewer);
            viewer.reject();
        };
        service = std::make_unique<ReportService>(dir.path(), hooks);
        printerOutput = dir.filePath(QStringLiteral("printer.pdf"));
        // A single row, so the list prints on one page; tests look for its "A001" and "Pulpen" in
        // the output.
        list = makeRecordset({{"Kategori", db::FieldType::Text}, {"StockId", db::FieldType::Text},
                              {"StockName", db::FieldType::Text}, {"TglFaktur", db::FieldType::Date},
                              {"Qty", db::FieldType::Number}, {"Harga", db::FieldType::Number},
                              {"Amount", db::FieldType::Number}},
                             {{"ATK", "A001", "Pulpen", QDate(2024, 3, 5), 1.0, 10.0, 10.0}});
    }

    void write(const QString& name, const QString& text)
    {
        // The file is closed when f goes out of scope, so the text is fully on disk once this
        // returns.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // Opens the list template with its data, ready to print.
    std::unique_ptr<Report> openList()
    {
        // Returns null after a recorded failure, because ASSERT macros cannot be used in a
        // function that returns a value; callers therefore assert the result themselves. The
        // report gets only a raw pointer to the rows, which stay owned by the fixture and outlive
        // the report held in the test body.
        std::unique_ptr<Report> r;
        EXPECT_TRUE(service->OpenCrReport(r, QStringLiteral("Test_List")));
        if (r)
            r->setDataSource(list.get());
        return r;
    }

    // Declared first and so destroyed last: the folder is removed only after the service that
    // reads from it is gone.
    QTemporaryDir dir;
    QStringList alerts;
    QSet<QString> rights;
    bool acceptPrinter = true;
    int printerAsked = 0;
    int pagesOffered = 0;
    QString printerOutput;
    // Stands for the file the operator picks; empty means the dialog was cancelled.
    QString exportAnswer;
    QString suggestedExport;
    int viewerShows = 0;
    // Run inside PrintCrReport while the viewer is up. Tests let it capture locals by reference,
    // so it has to be replaced before a later showing once those locals are out of scope.
    std::function<void(frmCrViewer&)> drive;
    std::unique_ptr<ReportService> service;
    std::unique_ptr<db::Recordset> list;
};

TEST_F(ReportServiceTest, TemplatesAreFoundWhateverTheirLetterCase)
{
    for (const QString& name : {QStringLiteral("Test_List"), QStringLiteral("test_list"), QStringLiteral("TEST_LIST")}) {
        std::unique_ptr<Report> r;
        EXPECT_TRUE(service->OpenCrReport(r, name)) << name.toStdString();
        ASSERT_TRUE(r);
        // Asking for "test_list" or "TEST_LIST" still yields "Test_List", the spelling of the file
        // in the folder.
        EXPECT_EQ(r->name(), QStringLiteral("Test_List"));
    }
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ReportServiceTest, MissingOrUnreadableTemplatesAreAlerted)
{
    // A template that is not found is reported with the full path built from the name as it was
    // asked for. One that is found but cannot be parsed is reported with its path, the line number
    // and the offending value.
    struct Case {
        QString name;
        QString alert;
    } cases[] = {
        {QStringLiteral("Faktur"), dir.filePath(QStringLiteral("Faktur.rpt")) + QStringLiteral(" doesn't exists!")},
        // A name never leaves the report folder.
        {QStringLiteral("../Test_List"), dir.path() + QStringLiteral("/../Test_List.rpt doesn't exists!")},
        {QStringLiteral("sub/Test_List"), dir.path() + QStringLiteral("/sub/Test_List.rpt doesn't exists!")},
        {QStringLiteral("Broken"),
         dir.filePath(QStringLiteral("Broken.rpt")) + QStringLiteral(": line 1: height \"x\" is not a number")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Report> r;
        EXPECT_FALSE(service->OpenCrReport(r, c.name));
        EXPECT_FALSE(r);
        // Comparing the whole list also proves that there was exactly one alert; it is cleared
        // below so that the next case starts from none.
        EXPECT_EQ(alerts, QStringList{c.alert});
        alerts.clear();
    }
    // The folder with or without its closing separator names the same path.
    service->setReportFolder(dir.path() + QLatin1Char('/'));
    std::unique_ptr<Report> r;
    // The path must again hold one separator, as in "folder/Faktur.rpt", not "folder//Faktur.rpt".
    EXPECT_FALSE(service->OpenCrReport(r, QStringLiteral("Faktur")));
    EXPECT_EQ(alerts, QStringList{dir.filePath(QStringLiteral("Faktur.rpt")) + QStringLiteral(" doesn't exists!")});
}

TEST_F(ReportServiceTest, ParameterNamesMatchWhateverTheirCase)
{
    auto r = openList();
    ASSERT_TRUE(r);
    ReportService::SetCrParameter(r.get(), QStringLiteral("pt"), QStringLiteral("PT MAJU"));
    EXPECT_EQ(r->parameter(QStringLiteral("PT")), QStringLiteral("PT MAJU"));
    ReportService::SetCrParameter(r.get(), QStringLiteral("PT"), QString());  // empty: unchanged
    EXPECT_EQ(r->parameter(QStringLiteral("pt")), QStringLiteral("PT MAJU"));
    ReportService::SetCrParameter(r.get(), QStringLiteral("TITLE2"), QString());  // unset keeps the default
    EXPECT_EQ(r->parameter(QStringLiteral("TITLE2")), QStringLiteral("Daftar Barang"));
    ReportService::SetCrParameter(r.get(), QStringLiteral("CETAK"), QStringLiteral("1"));  // not in the template
    // Setting an unknown name is ignored without an alert, and reading it back gives an empty
    // string.
    EXPECT_EQ(r->parameter(QStringLiteral("CETAK")), QString());
    // A null report has to be tolerated; getting past this call is the check.
    ReportService::SetCrParameter(nullptr, QStringLiteral("PT"), QStringLiteral("x"));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ReportServiceTest, PrintingAtOnceAsksThePrinterAndNeverShowsTheViewer)
{
    // Nothing has been printed yet, so the flag must start out false.
    EXPECT_FALSE(service->Print_Click());
    auto r = openList();
    ASSERT_TRUE(r);
    // The third argument asks for preview only, the fourth prints at once without the viewer.
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Faktur"), false, true);
    EXPECT_TRUE(service->Print_Click());
    EXPECT_EQ(printerAsked, 1);
    EXPECT_EQ(pagesOffered, 1);
    EXPECT_EQ(viewerShows, 0);
    const QStringList pages = pdfPages(printerOutput);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("A001")));

    // Cancelling the printer dialog prints nothing and leaves the flag false.
    QFile::remove(printerOutput);
    acceptPrinter = false;
    // The previous print left the flag true, so a false here shows that each call sets it afresh.
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Faktur"), false, true);
    EXPECT_FALSE(service->Print_Click());
    EXPECT_FALSE(QFile::exists(printerOutput));

    // A printer that fails: the operator is told, and it does not count as printed.
    acceptPrinter = true;
    // The folder does not exist, so the PDF cannot be created. The hook reads this field when
    // called and picks up the new path.
    printerOutput = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Faktur"), false, true);
    EXPECT_FALSE(service->Print_Click());
    // Alerts were not cleared in this test, so a count of one also shows that the successful and
    // the cancelled print raised none.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Cannot print to"))) << alerts[0].toStdString();
    EXPECT_EQ(viewerShows, 0);
}

TEST_F(ReportServiceTest, ViewerPrintsOnlyWhenTheReportReachesAPrinter)
{
    auto r = openList();
    ASSERT_TRUE(r);
    // Only an accepted dialog counts as printed. In the third case the printer is asked once, yet
    // no file appears and the flag stays false.
    struct Case {
        bool preview;
        bool press;
        bool accept;
        bool printed;
    } cases[] = {
        {false, false, true, false},  // closed without printing
        {false, true, true, true},    // printed
        {false, true, false, false},  // printer dialog cancelled
        {true, true, true, false},    // preview only: no print button
    };
    for (const Case& c : cases) {
        acceptPrinter = c.accept;
        printerAsked = 0;
        // Removes the file of the previous case, which would otherwise pass for output of this
        // one.
        QFile::remove(printerOutput);
        bool printOffered = false;
        drive = [&](frmCrViewer& v) {
            printOffered = v.canPrint();
            EXPECT_FALSE(v.lPrint());  // every showing starts unprinted
            if (c.press)
                v.findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click();
        };
        service->PrintCrReport(r.get(), QStringLiteral("Laporan Daftar Barang"), c.preview, false);
        EXPECT_EQ(printOffered, !c.preview);
        EXPECT_EQ(service->Print_Click(), c.printed) << c.preview << c.press << c.accept;
        EXPECT_EQ(QFile::exists(printerOutput), c.printed);
        // In the preview case the button is clicked too, and the count of 0 shows that the click
        // reaches no printer dialog.
        EXPECT_EQ(printerAsked, c.press && !c.preview ? 1 : 0);
    }
    EXPECT_EQ(viewerShows, 4);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ReportServiceTest, ExportIsOfferedByTheOperatorsRights)
{
    auto r = openList();
    ASSERT_TRUE(r);
    // The expected value is exportRight && (!preview || deliveryNoteRight): a normal view needs
    // INV_EXPORT alone, a preview needs INV_JUAL_SJ as well, and the latter by itself is never
    // enough.
    struct Case {
        bool preview;
        bool exportRight;
        bool deliveryNoteRight;
        bool offered;
    } cases[] = {
        {false, false, false, false}, {false, true, false, true}, {false, false, true, false},
        {true, true, false, false},   {true, true, true, true},   {true, false, true, false},
    };
    for (const Case& c : cases) {
        rights.clear();
        if (c.exportRight)
            rights << QStringLiteral("INV_EXPORT:4");
        if (c.deliveryNoteRight)
            rights << QStringLiteral("INV_JUAL_SJ:4");
        bool offered = false;
        drive = [&](frmCrViewer& v) { offered = v.canExport(); };
        service->PrintCrReport(r.get(), QStringLiteral("Laporan"), c.preview, false);
        EXPECT_EQ(offered, c.offered) << c.preview << c.exportRight << c.deliveryNoteRight;
    }
    // A right other than print (4) does not count.
    rights = {QStringLiteral("INV_EXPORT:3")};
    // Starts as true, so the false expected below can only come from the viewer having been shown
    // and asked.
    bool offered = true;
    drive = [&](frmCrViewer& v) { offered = v.canExport(); };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_FALSE(offered);
}

TEST_F(ReportServiceTest, ExportWritesThePdfWithoutCountingAsPrinted)
{
    auto r = openList();
    ASSERT_TRUE(r);
    rights << QStringLiteral("INV_EXPORT:4");
    exportAnswer = dir.filePath(QStringLiteral("daftar"));  // the extension is added
    drive = [](frmCrViewer& v) { v.findChild<QToolButton*>(QStringLiteral("cmdExport"))->click(); };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_TRUE(suggestedExport.endsWith(QStringLiteral("Test_List.pdf"))) << suggestedExport.toStdString();
    // A print that names what it is of proposes that name, with what no file name takes turned into "-".
    r->setExportName(QStringLiteral("PO/2026:1"));
    // Exports to the same answer again, so daftar.pdf is written a second time before its text is
    // read below.
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_EQ(QFileInfo(suggestedExport).fileName(), QStringLiteral("PO-2026-1.pdf"));
    r->setExportName(QString());
    const QStringList pages = pdfPages(dir.filePath(QStringLiteral("daftar.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pulpen")));
    // The export succeeded, but only output to a printer sets the flag.
    EXPECT_FALSE(service->Print_Click());

    // Cancelling the file dialog writes nothing; a folder that cannot be written is alerted.
    exportAnswer.clear();
    // drive still clicks the export button here; the empty answer alone makes the difference.
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_TRUE(alerts.isEmpty());
    exportAnswer = dir.filePath(QStringLiteral("no/such/x.pdf"));
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(exportAnswer)) << alerts[0].toStdString();
}

TEST_F(ReportServiceTest, SecondViewStartsUnprinted)
{
    auto r = openList();
    ASSERT_TRUE(r);
    // The first view prints and sets the flag; the second has no drive and is just closed, so a
    // true left over from the first would show up.
    drive = [](frmCrViewer& v) { v.findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click(); };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_TRUE(service->Print_Click());
    drive = nullptr;
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    EXPECT_FALSE(service->Print_Click());
}

TEST_F(ReportServiceTest, ReportThatCannotBeLaidOutIsAlertedAndNotShown)
{
    auto r = openList();
    ASSERT_TRUE(r);
    // The template reads Kategori, which this recordset lacks, so the layout fails before a viewer
    // or printer dialog comes up. Both the viewer route and the direct route are tried, hence two
    // alerts.
    auto wrong = makeRecordset({{"Other", db::FieldType::Text}}, {{"x"}});
    r->setDataSource(wrong.get());
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, false);
    service->PrintCrReport(r.get(), QStringLiteral("Laporan"), false, true);
    EXPECT_EQ(viewerShows, 0);
    EXPECT_EQ(printerAsked, 0);
    EXPECT_FALSE(service->Print_Click());
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0], QStringLiteral("The report \"Test_List\" reads the field \"Kategori\", which its data does not have."));
}

TEST_F(ReportServiceTest, PrintsThePagesTheOperatorChose)
{
    std::unique_ptr<Report> r;
    ASSERT_TRUE(service->OpenCrReport(r, QStringLiteral("Pages")));
    auto rows = makeRecordset({{"G", db::FieldType::Text}}, {{"a"}, {"b"}, {"c"}});
    r->setDataSource(rows.get());
    // auto takes a copy of the fixture's hook. The replacement calls that copy, so it keeps the
    // PDF set-up and the counting and does not call itself.
    auto choose = service->hooks().choosePrinter;
    // Captured by reference in the hook below, so changing it later switches the second print to
    // the current page.
    QPrinter::PrintRange range = QPrinter::PageRange;
    service->hooks().choosePrinter = [&](QPrinter& printer, int pages, bool current, QWidget* parent) {
        const bool ok = choose(printer, pages, current, parent);
        printer.setPrintRange(range);
        // Pages count from 1 here: of a, b and c, the range 2 to 3 leaves "Grup b" and "Grup c".
        printer.setFromTo(2, 3);
        return ok;
    };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Grup"), false, true);
    EXPECT_TRUE(service->Print_Click());
    QStringList pages = pdfPages(printerOutput);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].trimmed(), QStringLiteral("Grup b"));
    EXPECT_EQ(pages[1].trimmed(), QStringLiteral("Grup c"));

    // "Current page" in the viewer prints the page on screen.
    range = QPrinter::CurrentPage;
    drive = [](frmCrViewer& v) {
        // The viewer counts pages from 0, so 2 is the third page, "Grup c". The hook still sets
        // the range 2 to 3, whose first page is "Grup b", so the result shows that the page on
        // screen was used.
        v.setCurrentPage(2);
        v.findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click();
    };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Grup"), false, false);
    EXPECT_TRUE(service->Print_Click());
    pages = pdfPages(printerOutput);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].trimmed(), QStringLiteral("Grup c"));
}

TEST_F(ReportServiceTest, ViewerNavigatesPagesAndZooms)
{
    std::unique_ptr<Report> r;
    ASSERT_TRUE(service->OpenCrReport(r, QStringLiteral("pages")));
    auto rows = makeRecordset({{"G", db::FieldType::Text}}, {{"a"}, {"b"}, {"c"}});
    r->setDataSource(rows.get());
    drive = [](frmCrViewer& v) {
        EXPECT_TRUE(v.isModal());
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Laporan Grup"));
        // A failed ASSERT leaves only this lambda; the hook then still closes the viewer.
        ASSERT_EQ(v.pageCount(), 3);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lblPages"))->text(), QStringLiteral("of 3"));
        auto click = [&](const char* name) { v.findChild<QToolButton*>(QLatin1String(name))->click(); };
        EXPECT_EQ(v.currentPage(), 0);
        EXPECT_FALSE(v.findChild<QToolButton*>(QStringLiteral("cmdPrev"))->isEnabled());
        click("cmdNext");
        EXPECT_EQ(v.currentPage(), 1);
        click("cmdLast");
        EXPECT_EQ(v.currentPage(), 2);
        click("cmdNext");  // disabled at the last page
        EXPECT_EQ(v.currentPage(), 2);
        click("cmdFirst");
        EXPECT_EQ(v.currentPage(), 0);
        // The box shows page numbers from 1 while currentPage counts from 0, so entering 2 gives
        // 1.
        v.findChild<QSpinBox*>(QStringLiteral("txtPage"))->setValue(2);
        EXPECT_EQ(v.currentPage(), 1);

        auto* view = v.findChild<report::ReportPageView*>();
        ASSERT_TRUE(view);
        v.setZoom(1.0);
        // Pixels per millimetre. At 96 dpi this is about 3.78, so a 210 mm page takes about 794
        // pixels and the view, with its 24 extra, about 818.
        const double ppm = v.logicalDpiX() / 25.4;
        EXPECT_NEAR(view->width(), 210 * ppm + 24, 2);
        click("cmdZoomIn");
        EXPECT_DOUBLE_EQ(v.zoom(), 1.25);
        // Zoom moves in steps of 0.25: from 1.25 the two clicks give 1.0 and then 0.75.
        click("cmdZoomOut");
        click("cmdZoomOut");
        EXPECT_DOUBLE_EQ(v.zoom(), 0.75);
        v.fitPageWidth();  // the page fills the width beside the vertical scroll bar
        auto* scroll = v.findChild<QScrollArea*>();
        // maximumViewportSize is the viewport's size as if no scroll bars were shown, so the width
        // of the vertical one is taken off. The page may fall up to 4 pixels short of that room
        // but not exceed it.
        const int room = scroll->maximumViewportSize().width()
            - v.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        EXPECT_LE(view->width(), room);
        EXPECT_GE(view->width(), room - 4);

        // The page shows what is printed on it.
        v.setZoom(1.0);
        // Renders the view into an image and counts dark pixels near its top left corner; more
        // than 20 means that text was drawn, not just blank paper. Zoom is set back to 1.0 first
        // because fitting the width changed the scale.
        const QImage shot = view->grab().toImage();
        int dark = 0;
        for (int y = 20; y < 120; ++y)
            for (int x = 20; x < 300; ++x)
                if (qGray(shot.pixel(x, y)) < 100)
                    ++dark;
        EXPECT_GT(dark, 20);
    };
    service->PrintCrReport(r.get(), QStringLiteral("Laporan Grup"), false, false);
    // The checks above live in the callback, so this proves that they ran at all.
    EXPECT_EQ(viewerShows, 1);
}

}  // namespace
