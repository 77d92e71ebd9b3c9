// Lays out and writes to PDF a 5,000-row detail report grouped by warehouse and by date, as the sales and
// stock reports are, and prints the time each step takes. The bar: under 3 s for the whole.
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The columns built in main supply the names in braces, so a column renamed there must be renamed
// here too, and in the group lines if it is Gudang or Tanggal. The widths fill the page exactly:
// A4 is 210 mm wide, less two margins of 12 leaves 186, and the last column ends at 156 + 30 =
// 186. A wider column therefore has to take its space from another.
const char* kTemplate = R"rpt(
report title="Benchmark"
page size=A4 orientation=portrait margins=12
font family="DejaVu Sans" size=8
param TITLE1 "PT BENCHMARK"
param TITLE2 "Laporan Penjualan Dari 01/01/2024 s/d 31/12/2024"
group Gudang field=Gudang
group Tanggal field=Tanggal
band reportheader height=14
text x=0 y=0 w=186 h=6 size=12 bold align=center "{?TITLE1}"
text x=0 y=7 w=186 h=5 align=center "{?TITLE2}"
band pageheader height=7
text x=0 y=0 w=28 h=5 bold "No Faktur"
text x=28 y=0 w=24 h=5 bold "Kode"
text x=52 y=0 w=60 h=5 bold "Nama Barang"
text x=112 y=0 w=18 h=5 bold align=right "Qty"
text x=130 y=0 w=26 h=5 bold align=right "Harga"
text x=156 y=0 w=30 h=5 bold align=right "Jumlah"
line x1=0 y1=6 x2=186 y2=6 width=0.3
band groupheader group=Gudang height=7
text x=0 y=1 w=120 h=5 bold "Gudang: {Gudang}"
text x=120 y=1 w=66 h=5 italic align=right "(lanjutan)" if="{@repeated}"
band groupheader group=Tanggal height=5
text x=4 y=0 w=80 h=5 bold "Tanggal {Tanggal|dd-MM-yyyy}"
band detail height=4.5
text x=0 y=0 w=28 h=4.5 "{NoFaktur}"
text x=28 y=0 w=24 h=4.5 "{StockId}"
text x=52 y=0 w=60 h=4.5 "{StockName}"
text x=112 y=0 w=18 h=4.5 align=right "{Qty|#,##0}"
text x=130 y=0 w=26 h=4.5 align=right "{Harga|#,##0.00}"
text x=156 y=0 w=30 h=4.5 align=right "{Amount|#,##0.00}"
band groupfooter group=Tanggal height=5
line x1=112 y1=0.3 x2=186 y2=0.3 width=0.1
text x=4 y=0.5 w=100 h=4.5 "Jumlah {Tanggal|dd-MM-yyyy} ({@count} baris)"
text x=112 y=0.5 w=18 h=4.5 align=right "{@sum(Qty)|#,##0}"
text x=156 y=0.5 w=30 h=4.5 align=right "{@sum(Amount)|#,##0.00}"
band groupfooter group=Gudang height=7
text x=0 y=1 w=100 h=5 bold "Jumlah {Gudang}"
text x=112 y=1 w=18 h=5 bold align=right "{@sum(Qty)|#,##0}"
text x=156 y=1 w=30 h=5 bold align=right "{@sum(Amount)|#,##0.00}"
band reportfooter height=8
line x1=0 y1=1 x2=186 y2=1 width=0.4
text x=0 y=2 w=100 h=5 bold "Total {@count} baris"
text x=156 y=2 w=30 h=5 bold align=right "{@sum(Amount)|#,##0.00}"
band pagefooter height=6
text x=0 y=1 w=93 h=5 "Dicetak {@date|dd-MM-yyyy} {@time}"
text x=93 y=1 w=93 h=5 align=right "Halaman {@page} dari {@pages}"
)rpt";

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. Offscreen lets the benchmark run without a display, and a value already set in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int rows = 5000;
    // The rows are generated in memory, with no database connection, so the times below hold no
    // query.
    db::Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("Gudang"), db::FieldType::Text);
    rs.addColumn(QStringLiteral("Tanggal"), db::FieldType::Date);
    rs.addColumn(QStringLiteral("NoFaktur"), db::FieldType::Text);
    rs.addColumn(QStringLiteral("StockId"), db::FieldType::Text);
    rs.addColumn(QStringLiteral("StockName"), db::FieldType::Text);
    rs.addColumn(QStringLiteral("Qty"), db::FieldType::Number);
    rs.addColumn(QStringLiteral("Harga"), db::FieldType::Number);
    rs.addColumn(QStringLiteral("Amount"), db::FieldType::Number);
    for (int i = 0; i < rows; ++i) {
        // Integer division keeps the warehouses in consecutive blocks: rows 0 to 999 give 0, rows
        // 1000 to 1999 give 1. The rows thus arrive already in the order of the template's groups.
        const int warehouse = i * 5 / rows;    // 5 warehouses
        // Each date covers 20 consecutive rows, and the dates start again with each warehouse. The
        // 1000 is rows / 5 written out, so it must change along with the row count.
        const int day = (i % 1000) / 20;       // 50 dates per warehouse
        const double qty = i % 9 + 1;
        const double price = 1250.5 + (i % 97) * 10;
        // The values follow the order of the addColumn calls. Row i = 100 becomes GD1, 6 January
        // 2024, FJ/24/00101, BRG-0100, quantity 2, price 1280.5 and amount 2561.
        rs.appendRow({QStringLiteral("GD%1").arg(warehouse + 1), QDate(2024, 1, 1).addDays(day),
                      QStringLiteral("FJ/24/%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                      QStringLiteral("BRG-%1").arg(i % 700, 4, 10, QLatin1Char('0')),
                      QStringLiteral("Barang contoh nomor %1").arg(i % 700), qty, price, qty * price});
    }
    rs.finishLoad();

    QString error;
    auto tpl = report::ReportTemplate::parse(QString::fromUtf8(kTemplate), &error);
    if (!tpl) {
        std::fprintf(stderr, "template: %s\n", qPrintable(error));
        return 1;
    }
    report::Report rpt(tpl, QStringLiteral("bench.rpt"));
    // The report is given a pointer to rs, which is declared earlier in main and so outlives it.
    rpt.setDataSource(&rs);
    rpt.setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));

    // The PDF goes to a temporary folder, or to the path given as the first argument (to look at it).
    QTemporaryDir dir;
    // The temporary folder is deleted when main returns, so only a PDF written to a path from the
    // command line remains.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("bench.pdf"));
    QElapsedTimer total;
    // The clock starts after the rows are made and the template is parsed, so neither counts
    // towards the bar.
    total.start();
    QElapsedTimer step;
    step.start();
    auto doc = report::ReportDocument::build(rpt, &error);
    if (!doc) {
        std::fprintf(stderr, "layout: %s\n", qPrintable(error));
        return 1;
    }
    // restart returns the layout time and sets the clock back to zero, so the next reading covers
    // the PDF alone, while total runs on through both.
    const qint64 layoutMs = step.restart();
    if (!doc->writePdf(path, &error)) {
        std::fprintf(stderr, "pdf: %s\n", qPrintable(error));
        return 1;
    }
    const qint64 pdfMs = step.elapsed();
    const qint64 totalMs = total.elapsed();
    std::printf("report: %d rows, 2 group levels, %d pages, PDF %lld KB\n", rows, doc->pageCount(),
                QFileInfo(path).size() / 1024);
    std::printf("layout %lld ms, PDF %lld ms, total %lld ms (bar: 3000 ms) %s\n", layoutMs, pdfMs, totalMs,
                totalMs < 3000 ? "OK" : "TOO SLOW");
    // Exit code 2 means too slow and 1 a failed step, so a script can tell them apart. Exactly
    // 3000 ms already misses the bar.
    return totalMs < 3000 ? 0 : 2;
}
