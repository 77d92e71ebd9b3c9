/*
 * Renders small report templates over hand-made record sets, reads the resulting PDF text back and
 * compares it with the expected lines and figures. A typical test builds a recordset, loads a
 * template from text or from the reports directory, attaches the data, parameters and locale,
 * calls renderPages and splits each page with lines(). Some tests go through ReportDocument::build
 * directly, to see its error text or to measure word positions in the PDF. A further group tests
 * the support checkers themselves, which look for missing values, empty labels and wrong totals,
 * by feeding them both good and bad pages.
 */
#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace reporttest;

namespace {

// A fixed locale keeps expected figures such as "1,500.00" independent of the machine that runs
// the tests. cents() relies on it too, since it removes only the comma as group separator.
const QLocale kRenderLocale(QLocale::English, QLocale::UnitedStates);

// Rows given to makeRecordset are positional, so each row must list its values in exactly this
// order. The tests that use test_list.rpt share these columns, so a change here has to be followed
// in smallList and in the thousand-row data.
const Columns kListColumns = {{QStringLiteral("Kategori"), db::FieldType::Text},
                              {QStringLiteral("StockId"), db::FieldType::Text},
                              {QStringLiteral("StockName"), db::FieldType::Text},
                              {QStringLiteral("TglFaktur"), db::FieldType::Date},
                              {QStringLiteral("Qty"), db::FieldType::Number},
                              {QStringLiteral("Harga"), db::FieldType::Number},
                              {QStringLiteral("Amount"), db::FieldType::Number}};

// The expected totals follow from these rows. Amounts are stored ready-made rather than multiplied
// by the report: ATK gives 15,000.00 + 10,002.50 = 25,002.50, ELEK with its "elek" row
// 1,621,818.64, TOOLS 50,000.00, together 1,696,821.14 for a quantity of 25. Changing one value
// means changing the group, page and grand totals in the tests. The returned pointer owns the set;
// the tests hand the report only the raw pointer.
std::unique_ptr<db::Recordset> smallList()
{
    return makeRecordset(kListColumns,
                         {{"ATK", "A001", "Pulpen Biru", QDate(2024, 3, 5), 10.0, 1500.0, 15000.0},
                          {"ATK", "A002", "Pensil 2B", QDate(2024, 3, 6), 5.0, 2000.5, 10002.5},
                          {"ELEK", "E001", "Kabel 2m", QDate(2024, 3, 7), 2.0, 125000.0, 250000.0},
                          {"elek", "E002", "Stop Kontak", QDate(2024, 3, 7), 3.0, 45750.25, 137250.75},
                          {"ELEK", "E003", "Genset Mini", QDate(2024, 3, 8), 1.0, 1234567.89, 1234567.89},
                          {"TOOLS", "T001", "Obeng", QDate(2024, 3, 9), 4.0, 12500.0, 50000.0}});
}

// Loads the shared list template and fixes its locale. A template that fails to load comes back as
// null, so a caller has to check the result before using it.
std::unique_ptr<report::Report> listReport()
{
    auto r = reportFromFile(reportsDir() + QStringLiteral("/test_list.rpt"));
    // Without this guard a template that does not load would crash here instead of failing the
    // caller's ASSERT_TRUE.
    if (r)
        r->setLocale(kRenderLocale);
    return r;
}

// Each expected line appears, whole, after the one before it.
void expectInOrder(const QStringList& actual, const QStringList& expected)
{
    // Index of the first actual line that may still match. It only moves forward, which is what
    // enforces the order.
    int at = 0;
    for (const QString& e : expected) {
        // The list's indexOf compares whole elements, so a line with one extra word does not count
        // as found. Lines that stand between two expected ones are skipped without complaint.
        const int found = int(actual.indexOf(e, at));
        EXPECT_GE(found, 0) << "missing or out of order: \"" << e.toStdString() << "\"\nin:\n"
                            << actual.join(QLatin1Char('\n')).toStdString();
        // Moving past the hit keeps one printed line from satisfying two expected ones. On a miss
        // the position stays where it was, so the remaining expected lines are still searched from
        // the last hit and one absent line does not make the rest fail with it.
        if (found >= 0)
            at = found + 1;
    }
}

// Covers the list template from the title to the page footer on a single page. The page subtotal
// and the running total both equal the grand total here because there is only one page; the
// thousand-row test tells them apart.
TEST(ListReport, ParametersGroupsAndSums)
{
    auto rs = smallList();
    auto r = listReport();
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    EXPECT_TRUE(r->setParameter(QStringLiteral("pt"), QStringLiteral("PT MAJU JAYA")));  // {?PT}, any case
    EXPECT_FALSE(r->setParameter(QStringLiteral("Title2"), QString()));  // empty: the default stays
    EXPECT_FALSE(r->setParameter(QStringLiteral("NoSuchParam"), QStringLiteral("x")));
    r->setParameter(QStringLiteral("DIBUAT"), QStringLiteral("ADMIN"));
    r->setParameter(QStringLiteral("Terbilang"), QStringLiteral("Satu Juta Enam Ratus Sembilan puluh Enam Ribu"));

    const QStringList pages = renderPages(*r);
    ASSERT_EQ(pages.size(), 1);
    const QStringList l = lines(pages[0]);
    // The figures can be checked by hand against smallList: the ELEK footer counts 3 rows, a
    // quantity of 2 + 3 + 1 = 6 and 250,000.00 + 137,250.75 + 1,234,567.89 = 1,621,818.64.
    expectInOrder(l, {"PT MAJU JAYA",
                      "Daftar Barang",
                      "Kode Nama Barang Tanggal Qty Harga Jumlah",
                      "Kategori: ATK",
                      "A001 Pulpen Biru 05-03-2024 10 1,500.00 15,000.00",
                      "A002 Pensil 2B 06-03-2024 5 2,000.50 10,002.50",
                      "Jumlah ATK: 2 baris 15 25,002.50",
                      "Kategori: ELEK",  // "elek" of the next row is the same group
                      "E001 Kabel 2m 07-03-2024 2 125,000.00 250,000.00",
                      "E002 Stop Kontak 07-03-2024 3 45,750.25 137,250.75",
                      "E003 Genset Mini 08-03-2024 1 1,234,567.89 1,234,567.89",
                      "Jumlah ELEK: 3 baris 6 1,621,818.64",
                      "Kategori: TOOLS",
                      "T001 Obeng 09-03-2024 4 12,500.00 50,000.00",
                      "Jumlah TOOLS: 1 baris 4 50,000.00",
                      "Total 6 baris 25 1,696,821.14",
                      "Terbilang: Satu Juta Enam Ratus Sembilan puluh Enam Ribu",
                      "Dibuat oleh: ADMIN",
                      "Subtotal halaman: 1,696,821.14",
                      "Total s/d halaman ini: 1,696,821.14 Page 1 of 1"});
    // "lanjutan" marks a group header repeated after a page break, so it must not appear when
    // everything fits on one page.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("lanjutan")));
}

TEST(ListReport, LanguageOfTheWorkstationAndHiddenPrices)
{
    auto rs = smallList();
    auto r = listReport();
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    // Replaces the locale set by listReport. Only the separators of the figures change, 15,000.00
    // becoming 15.000,00; the date keeps the pattern the template gives it.
    r->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    QStringList l = lines(renderPages(*r).value(0));
    // No company name was passed in this test, so the title line falls back to the template's
    // default "PT CONTOH".
    expectInOrder(l, {"PT CONTOH", "A001 Pulpen Biru 05-03-2024 10 1.500,00 15.000,00", "Total 6 baris 25 1.696.821,14"});
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("Dibuat oleh")));  // empty parameter: no line

    // The same report object is rendered a second time with one parameter changed, so conditions
    // have to be evaluated anew for each rendering.
    r->setParameter(QStringLiteral("ISHARGA"), QStringLiteral("N"));
    l = lines(renderPages(*r).value(0));
    // With prices hidden, the heading, the rows and the total lose their price and amount columns,
    // and the page footer line is left with the page number alone. Matching whole lines proves
    // that nothing trails behind the quantity.
    expectInOrder(l, {"Kode Nama Barang Tanggal Qty", "A001 Pulpen Biru 05-03-2024 10", "Total 6 baris 25", "Page 1 of 1"});
    const QString all = l.join(QLatin1Char('\n'));
    // expectInOrder skips lines it was not asked for, so these negative checks are needed to show
    // that no price, heading or subtotal remains elsewhere on the page.
    EXPECT_FALSE(all.contains(QStringLiteral("15.000,00")));
    EXPECT_FALSE(all.contains(QStringLiteral("Harga")));
    EXPECT_FALSE(all.contains(QStringLiteral("Subtotal")));
}

// A parameter with a number format shows an amount given as plain number text in the workstation's figures;
// a text that is no number shows as it is. A parameter the template does not declare reaches the observer.
TEST(ListReport, FormattedParametersAndUndeclaredOnes)
{
    // No rows are needed, since the text stands in the report header, which prints for an empty
    // set as well.
    auto rs = makeRecordset(kListColumns, {});
    auto r = reportFromText(QStringLiteral("param TOTAL \"0\"\nparam NOTE\n"
                                           "band reportheader height=10\n"
                                           "text x=0 y=0 w=80 h=5 \"Total {?TOTAL|#,##0.00} / {?NOTE|#,##0.00}\"\n"));
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    struct Case {
        const char* total;
        const char* note;
        QLocale locale;
        const char* shown;
    };
    // The parameter's text is read with a point as decimal sign whatever the report's locale is,
    // and only the output follows the locale: "-1234.5" is shown as -1.234,50 in Indonesian. "1,5
    // juta" is not a number and must come through unchanged, comma included.
    const Case cases[] = {
        {"38850000.00", "1,5 juta", QLocale::c(), "Total 38,850,000.00 / 1,5 juta"},
        {"-1234.5", "tanpa angka", QLocale(QLocale::Indonesian, QLocale::Indonesia), "Total -1.234,50 / tanpa angka"},
    };
    for (const Case& c : cases) {
        r->setParameter(QStringLiteral("TOTAL"), QLatin1String(c.total));
        r->setParameter(QStringLiteral("NOTE"), QLatin1String(c.note));
        r->setLocale(c.locale);
        EXPECT_EQ(lines(renderPages(*r).value(0)).value(0), QLatin1String(c.shown));
    }
    QStringList given;
    // The observer is set on the class, not on one report, so it stays in force for other reports
    // too. The lambda holds a reference to the local list and must be removed before that list
    // goes out of scope.
    report::Report::setParameterObserver([&](const report::Report&, const QString& name, bool declared) {
        given << name + (declared ? QStringLiteral(" declared") : QStringLiteral(" undeclared"));
    });
    // The name matches TOTAL without regard to case, yet the observer receives it as the caller
    // wrote it, hence "total declared" in the expected list.
    EXPECT_TRUE(r->setParameter(QStringLiteral("total"), QStringLiteral("1")));
    EXPECT_FALSE(r->setParameter(QStringLiteral("PONO"), QStringLiteral("PO-1")));
    EXPECT_FALSE(r->setParameter(QStringLiteral("JthTempo"), QString()));  // undeclared even when empty
    // Has to happen before the test ends: otherwise a later setParameter in another test would
    // write into a list that no longer exists.
    report::Report::setParameterObserver(nullptr);
    EXPECT_EQ(given, (QStringList{"total declared", "PONO undeclared", "JthTempo undeclared"}));
}

// Without rows the title, column heading, report total and page footer still print, with sums of
// zero formatted as 0.00, not left blank. Group headers need a row and must be absent.
TEST(ListReport, EmptyRecordSet)
{
    auto rs = makeRecordset(kListColumns, {});
    auto r = listReport();
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    const QStringList pages = renderPages(*r);
    ASSERT_EQ(pages.size(), 1);
    const QStringList l = lines(pages[0]);
    expectInOrder(l, {"PT CONTOH", "Kode Nama Barang Tanggal Qty Harga Jumlah", "Total 0 baris 0 0.00",
                      "Subtotal halaman: 0.00", "Total s/d halaman ini: 0.00 Page 1 of 1"});
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Kategori:")));
}

qint64 cents(const QString& amount)
{
    QString t = amount;
    t.remove(QLatin1Char(','));
    return std::llround(t.toDouble() * 100);
}

// Reads the page breaks back from the print: each row must appear once and in order, each page
// must carry its own subtotal and the running total, and headers must stay with their rows.
// Expected values are gathered while the rows are built, in whole cents, so that no floating point
// error builds up in the comparison.
TEST(ListReport, ThousandRowsPaginateWithoutLossOrRepeat)
{
    // The sizes add up to 1000 and mix groups of one or two rows with groups of 400 that run over
    // several pages, so both short groups between breaks and repeated headers occur. The loop
    // below has to run over exactly these seven entries.
    const int sizes[] = {1, 37, 150, 2, 400, 10, 400};
    std::vector<QVariantList> rows;
    std::map<QString, QString> categoryOf;
    std::map<QString, std::pair<int, qint64>> groupTotals;  // rows and cents per category
    qint64 grand = 0;
    int totalQty = 0;
    int n = 0;
    for (int g = 0; g < 7; ++g)
        for (int k = 0; k < sizes[g]; ++k) {
            ++n;
            // Zero-padded to four digits, as in S0007, because the detail pattern expects exactly
            // four and the later checks rebuild neighbouring codes the same way.
            const QString id = QStringLiteral("S%1").arg(n, 4, 10, QLatin1Char('0'));
            const QString cat = QStringLiteral("K%1").arg(g + 1);
            // Cycles through 1 to 7, so quantities stay single digits while page and group sums
            // differ.
            const double qty = n % 7 + 1;
            const double price = 1000 + n + 0.25;
            // A price ending in .25 times a whole quantity is always a whole number of cents: row
            // 1 has quantity 2 and price 1001.25, which gives 200250 cents or 2,002.50. Rounding
            // here therefore loses nothing, and the row's amount is derived from the same cents as
            // the expected totals.
            const qint64 amountCents = std::llround(qty * price * 100);
            rows.push_back({cat, id, QStringLiteral("Barang %1").arg(n), QDate(2024, 1, 1).addDays(n % 28), qty, price,
                            amountCents / 100.0});
            categoryOf[id] = cat;
            groupTotals[cat].first++;
            groupTotals[cat].second += amountCents;
            grand += amountCents;
            totalQty += int(qty);
        }
    // Guards the constant 1000 used further down, should the group sizes be edited.
    ASSERT_EQ(n, 1000);
    auto rs = makeRecordset(kListColumns, rows);
    auto r = listReport();
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    const QStringList pages = renderPages(*r);
    ASSERT_GT(pages.size(), 10);
    const int pageCount = int(pages.size());

    // The patterns are anchored at both ends, so a line with a missing or additional column
    // matches none of them. The detail pattern captures the code and the amount; a row it fails to
    // recognise shows up later as a missing code and a wrong page sum.
    static const QRegularExpression detail(QStringLiteral("^(S\\d{4}) Barang \\d+ \\S+ \\d+ [\\d,]+\\.\\d\\d ([\\d,]+\\.\\d\\d)$"));
    // The second capture is empty for a new group header and holds " (lanjutan)" for a repeated
    // one, which is how the loop tells them apart.
    static const QRegularExpression header(QStringLiteral("^Kategori: (K\\d)( \\(lanjutan\\))?$"));
    // Captures the group, its row count and its amount. The quantity is matched for its shape but
    // not compared.
    static const QRegularExpression footer(QStringLiteral("^Jumlah (K\\d): (\\d+) baris [\\d,]+ ([\\d,]+\\.\\d\\d)$"));
    QStringList seen;
    qint64 running = 0;
    int footersSeen = 0;
    for (int p = 0; p < pageCount; ++p) {
        const QStringList l = lines(pages[p]);
        ASSERT_FALSE(l.isEmpty());
        // The number of pages is known only after the whole report is laid out, so this also shows
        // that the first page already prints the final count.
        EXPECT_TRUE(l.last().endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pageCount))) << l.last().toStdString();
        const int head = int(l.indexOf(QStringLiteral("Kode Nama Barang Tanggal Qty Harga Jumlah")));
        ASSERT_GE(head, 0) << "page " << p + 1;
        // The body of every page opens with a group header (new or repeated), or with the report's total.
        const QString firstBody = l.value(head + 1);
        EXPECT_TRUE(header.match(firstBody).hasMatch() || (p == pageCount - 1 && firstBody.startsWith(QStringLiteral("Total "))))
            << "page " << p + 1 << ": " << firstBody.toStdString();
        qint64 pageSum = 0;
        // Each line below the column heading is tried as a row, then as a group header, then as a
        // group footer. Others, such as the grand total and the page footer, match none and are
        // passed over.
        for (int i = head + 1; i < l.size(); ++i) {
            const auto d = detail.match(l[i]);
            if (d.hasMatch()) {
                seen << d.captured(1);
                pageSum += cents(d.captured(2));
                continue;
            }
            const auto h = header.match(l[i]);
            if (h.hasMatch()) {
                // A header goes with a row of its group on the same page, and says "lanjutan" exactly when
                // that row is not the group's first.
                const auto next = detail.match(l.value(i + 1));
                // The one case of a header without a row after it: the group's last row filled the
                // previous page and only its footer moved on, under a repeated header. A new
                // header directly followed by a footer is still an error.
                const auto nextFooter = footer.match(l.value(i + 1));
                ASSERT_TRUE(next.hasMatch() || (h.captured(2).size() > 0 && nextFooter.hasMatch()))
                    << "page " << p + 1 << ": header not followed by its rows: " << l.value(i + 1).toStdString();
                if (next.hasMatch()) {
                    const QString id = next.captured(1);
                    EXPECT_EQ(categoryOf[id], h.captured(1));
                    const int index = id.mid(1).toInt();
                    // A row is the first of its group when the code before it belongs to another
                    // category: S0002 opens K2 because S0001 is in K1. Row 1 has no predecessor,
                    // and testing it first avoids looking up S0000, which would also insert an
                    // empty entry in the map.
                    const bool firstOfGroup = index == 1 || categoryOf[QStringLiteral("S%1").arg(index - 1, 4, 10, QLatin1Char('0'))] != categoryOf[id];
                    EXPECT_EQ(h.captured(2).isEmpty(), firstOfGroup) << l[i].toStdString();
                }
                continue;
            }
            const auto f = footer.match(l[i]);
            if (f.hasMatch()) {
                ++footersSeen;
                // The footer must cover the whole group even when its rows are spread over several
                // pages, not just the rows on the page where it is printed.
                EXPECT_EQ(f.captured(2).toInt(), groupTotals[f.captured(1)].first);
                EXPECT_EQ(cents(f.captured(3)), groupTotals[f.captured(1)].second) << f.captured(1).toStdString();
            }
        }
        running += pageSum;
        // Qt matches the expression against the whole line here, so the trailing ".*" is needed to
        // take in the amount.
        const int sub = int(l.indexOf(QRegularExpression(QStringLiteral("Subtotal halaman: .*"))));
        ASSERT_GE(sub, 0);
        // Counted from 0 and split at spaces, word 2 of "Subtotal halaman: 1,234.00" is the
        // amount. It has to equal the rows found on this page alone.
        EXPECT_EQ(cents(l[sub].section(QLatin1Char(' '), 2, 2)), pageSum) << "page " << p + 1;
        // In "Total s/d halaman ini: 1,234.00 Page 1 of 9" the amount is word 4. The line is
        // expected directly after the page subtotal and includes the current page, which is why
        // running was increased before this check.
        EXPECT_EQ(cents(l[sub + 1].section(QLatin1Char(' '), 4, 4)), running) << "page " << p + 1;
    }
    EXPECT_EQ(footersSeen, 7);
    // Stops here on a lost or repeated row, so the loop below can index the list without running
    // past its end.
    ASSERT_EQ(seen.size(), 1000);
    // Comparing each position with the code rebuilt from its index proves order as well as
    // completeness; a row printed twice in place of another would keep the count at 1000 but fail
    // here.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(seen[i], QStringLiteral("S%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    const QStringList last = lines(pages.last());
    // The quantities add up to 4003 (142 full cycles of 28, plus 2 to 7 for the last six rows),
    // which the locale prints as 4,003. Both figures are formatted with the locale the report
    // uses.
    EXPECT_TRUE(last.contains(QStringLiteral("Total 1000 baris %1 %2")
                                  .arg(kRenderLocale.toString(totalQty), kRenderLocale.toString(grand / 100.0, 'f', 2))))
        << last.join(QLatin1Char('\n')).toStdString();
    // Ties the amounts read from the pages to the amounts put into the rows.
    EXPECT_EQ(running, grand);
}

// A voucher list with two subreports. Kas sits in the detail band and is linked, so that each
// voucher pulls in the cash rows whose Voucher equals its PayNo; Total sits in the report footer
// without a link and prints its whole set. {#2} addresses a column by its position counted from 1,
// needed because the second column of the test data has no name. newpage=yes starts a page for
// each customer.
const char* kVoucherTemplate = R"rpt(
report title="Validasi"
page size=A5 margins=10
param TITLE "Validasi Kas"
group Cust field=#2 newpage=yes
band reportheader height=8
text x=0 y=0 w=120 h=6 bold "{?TITLE}"
band groupheader group=Cust height=6
text x=0 y=0 w=120 h=5 bold "Customer {#2}"
band detail height=6
text x=0 y=0 w=30 h=5 "{PayNo}"
text x=30 y=0 w=70 h=5 grow "{cust_name}"
subreport Kas x=10 link="Voucher=PayNo"
band groupfooter group=Cust height=6
text x=0 y=0 w=120 h=5 "Jumlah {#2}: {@sum(Amount)|#,##0.00}"
band reportfooter height=6
subreport Total always
band pagefooter height=6
text x=0 y=0 w=120 h=5 align=right "Hal {@page}/{@pages}"
begin subreport Kas
band reportheader height=5
text x=0 y=0 w=60 h=5 italic "Kas {Voucher}"
band detail height=5
text x=0 y=0 w=30 h=5 "{Tgl|dd-MM-yyyy}"
text x=30 y=0 w=30 h=5 align=right "{Jumlah|#,##0.00}"
band reportfooter height=5
text x=0 y=0 w=60 h=5 "Subtotal kas {@sum(Jumlah)|#,##0.00}"
end subreport
begin subreport Total
band reportheader height=5
text x=0 y=0 w=60 h=5 bold "Total per kas"
band detail height=5
text x=0 y=0 w=30 h=5 "{kasid}"
text x=30 y=0 w=30 h=5 align=right "{total|#,##0.00}"
band reportfooter height=5
text x=0 y=0 w=60 h=5 "Semua kas {@sum(total)|#,##0.00}"
end subreport
)rpt";

TEST(SubreportReport, LinkedRowsPositionsGrowingTextsAndNewPageGroups)
{
    // The unnamed second column holds the customer code that groups the rows. The first customer
    // name contains a line break, which makes its growing text two lines high and so moves what
    // follows in the same band.
    auto main = makeRecordset({{"PayNo", db::FieldType::Text}, {"", db::FieldType::Text},
                               {"cust_name", db::FieldType::Text}, {"Amount", db::FieldType::Number}},
                              {{"V001", "C01", "PT SATU\r\nJl. Merdeka 1", 100.0},
                               {"V002", "C01", "PT SATU", 200.0},
                               {"V003", "C02", "CV DUA", 300.0}});
    // The cash rows are not sorted by voucher, and one is spelled "v001" in lower case. The link
    // must still gather both rows of V001, 60.00 + 40.00 = 100.00, although the row of V003 stands
    // between them.
    auto kas = makeRecordset({{"Voucher", db::FieldType::Text}, {"Tgl", db::FieldType::Date},
                              {"Jumlah", db::FieldType::Number}, {"kasid", db::FieldType::Text}},
                             {{"v001", QDate(2024, 1, 2), 60.0, "K1"},
                              {"V003", QDate(2024, 1, 4), 300.0, "K1"},
                              {"V001", QDate(2024, 1, 3), 40.0, "K2"}});
    auto totals = makeRecordset({{"kasid", db::FieldType::Text}, {"total", db::FieldType::Number}},
                                {{"K1", 360.0}, {"K2", 40.0}});
    auto r = reportFromText(QString::fromUtf8(kVoucherTemplate), QStringLiteral("ValKas"));
    ASSERT_TRUE(r);
    r->setLocale(kRenderLocale);
    r->setDataSource(main.get());
    // Subreport names are matched without regard to case, and a name the template does not have,
    // such as Giro below, is refused with false.
    EXPECT_TRUE(r->setSubreportDataSource(QStringLiteral("kas"), kas.get()));
    EXPECT_TRUE(r->setSubreportDataSource(QStringLiteral("TOTAL"), totals.get()));
    EXPECT_FALSE(r->setSubreportDataSource(QStringLiteral("Giro"), totals.get()));

    QString error;
    auto doc = report::ReportDocument::build(*r, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    // The directory and the PDF in it are deleted when this object goes out of scope, so it has to
    // live until both the page texts and the word positions are read.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf, &error)) << error.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);  // each customer starts a page
    const QStringList p1 = lines(pages[0]);
    // The subreport header shows "Kas v001" since {Voucher} comes from the cash row, not from the
    // voucher that linked to it. The footer of C01 adds only the main rows, 100.00 + 200.00 =
    // 300.00, and leaves the cash amounts out.
    expectInOrder(p1, {"Validasi Kas", "Customer C01", "V001 PT SATU", "Jl. Merdeka 1", "Kas v001", "02-01-2024 60.00",
                       "03-01-2024 40.00", "Subtotal kas 100.00", "V002 PT SATU", "Jumlah C01: 300.00", "Hal 1/2"});
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Kas V002")));  // no rows: the subreport prints nothing
    EXPECT_FALSE(pages[0].contains(QStringLiteral("04-01-2024")));  // V003's cash is not V001's
    const QStringList p2 = lines(pages[1]);
    // Total prints its rows for the whole report after the last customer: 360.00 + 40.00 = 400.00.
    expectInOrder(p2, {"Customer C02", "V003 CV DUA", "Kas V003", "04-01-2024 300.00", "Subtotal kas 300.00",
                       "Jumlah C02: 300.00", "Total per kas", "K1 360.00", "K2 40.00", "Semua kas 400.00", "Hal 2/2"});

    // The grown name pushes the subreport below its second line; the subreport is shifted right.
    const auto words = pdfWords(pdf);
    // These point into the words list, which must stay alive and unchanged until the comparisons
    // are done. That is also why the loop takes each word by reference; a pointer to a copy would
    // dangle.
    const reporttest::Word* merdeka = nullptr;
    const reporttest::Word* subHeader = nullptr;
    const reporttest::Word* firstCash = nullptr;
    const reporttest::Word* v001 = nullptr;
    for (const auto& w : words) {
        if (w.page != 0)
            continue;
        if (w.text == QLatin1String("Merdeka"))
            merdeka = &w;
        // The comparison is case-sensitive, and that is what separates the two: "v001" comes from
        // the subreport header, "V001" from the detail row of the main report.
        if (w.text == QLatin1String("v001"))
            subHeader = &w;
        if (w.text == QLatin1String("02-01-2024"))
            firstCash = &w;
        if (w.text == QLatin1String("V001"))
            v001 = &w;
    }
    // Each word has to be found before its position is read, as a missing one leaves its pointer
    // null.
    ASSERT_TRUE(merdeka && subHeader && firstCash && v001);
    // Vertical positions grow downwards, so the subreport has to begin below the bottom edge of
    // the name's second line. Half a unit is allowed for text boxes that slightly overlap.
    EXPECT_GT(subHeader->yMin, merdeka->yMax - 0.5);
    // Both texts stand at x=0 of their own band, so the distance between them is the subreport's
    // x=10. Ten millimetres are 10 * 72 / 25.4 = 28.35 points, with 1.5 allowed for the difference
    // in glyph edges.
    EXPECT_NEAR(firstCash->xMin - v001->xMin, 10 * 72 / 25.4, 1.5);
}

TEST(ReportLayout, ConditionsRunningCountsAndGroupStatistics)
{
    // Chosen around the limit of 5: x2 with 10 passes only if the comparison is numeric, since
    // "10" sorts before "5" as text, and x3 with exactly 5 shows that the limit itself is
    // excluded.
    auto rs = makeRecordset({{"G", db::FieldType::Text}, {"Kode", db::FieldType::Text}, {"Qty", db::FieldType::Number}},
                            {{"A", "x1", 1.0}, {"A", "x2", 10.0}, {"A", "x3", 5.0}, {"B", "x4", 5.5}, {"B", "x5", 2.0}});
    // x1 fails the quantity test but passes through its code, as 'X1' is compared without regard
    // to case. "big" needs both of its conditions: group A has a sum of 16 but the wrong name,
    // while B reaches exactly 1.0 * 7.5 and matches 'b'.
    auto r = reportFromText(QStringLiteral(
        "param MIN \"5\"\n"
        "group G field=G\n"
        "band detail height=5 if=\"{Qty} > {?MIN} or {Kode} = 'X1'\"\n"
        "text x=0 y=0 w=100 h=5 \"{@runcount(*, G)}. {Kode} {Qty|0.0}\"\n"
        "band groupfooter group=G height=5\n"
        "text x=0 y=0 w=150 h=5 \"{G}: n={@count} min={@min(Qty)|0.0} max={@max(Qty)|0.0} avg={@avg(Qty)|0.00}\"\n"
        "text x=150 y=0 w=30 h=5 \"big\" if=\"{@sum(Qty)} >= 7.5 and {G} = 'b'\"\n"));
    ASSERT_TRUE(r);
    r->setLocale(kRenderLocale);
    r->setDataSource(rs.get());
    const QStringList l = lines(renderPages(*r).value(0));
    // x3 (5 is not above 5) is left out; running counts restart with each group and count every row of it.
    EXPECT_EQ(l, QStringList({"1. x1 1.0", "2. x2 10.0", "A: n=3 min=1.0 max=10.0 avg=5.33",
                              "1. x4 5.5", "B: n=2 min=2.0 max=5.5 avg=3.75 big"}));
}

TEST(ReportLayout, GroupHeadersGoWithTheirRowsAndRepeatOnNewPages)
{
    // 50 mm of body: five bands of 10 mm.
    const QString tpl = QStringLiteral("page size=100x60 margins=5\n"
                                       "group G field=G repeat=%1\n"
                                       "band groupheader group=G height=10\n"
                                       "text x=0 y=0 w=80 h=8 \"Grup {G}\"\n"
                                       "band detail height=10\n"
                                       "text x=0 y=0 w=80 h=8 \"Baris {N}\"\n");
    // The page list of each case follows from five bands a page. In the second case the header and
    // A1 to A4 fill page one; page two holds the repeated header, A5, A6, B's header and B1; B2
    // then needs a third page under a repeated header. Without repetition the room saved on page
    // two takes B2 as well, so two pages are enough.
    struct Case {
        const char* repeat;
        QStringList rows;
        QList<QStringList> pages;
    } cases[] = {
        // B's header would fit under A3, but not with B1: both go to the next page.
        {"yes", {"A1", "A2", "A3", "B1", "B2"},
         {{"Grup A", "Baris A1", "Baris A2", "Baris A3"}, {"Grup B", "Baris B1", "Baris B2"}}},
        {"yes", {"A1", "A2", "A3", "A4", "A5", "A6", "B1", "B2"},
         {{"Grup A", "Baris A1", "Baris A2", "Baris A3", "Baris A4"},
          {"Grup A", "Baris A5", "Baris A6", "Grup B", "Baris B1"},
          {"Grup B", "Baris B2"}}},
        {"no", {"A1", "A2", "A3", "A4", "A5", "A6", "B1", "B2"},
         {{"Grup A", "Baris A1", "Baris A2", "Baris A3", "Baris A4"},
          {"Baris A5", "Baris A6", "Grup B", "Baris B1", "Baris B2"}}},
    };
    for (const Case& c : cases) {
        std::vector<QVariantList> rows;
        // The first letter of a row's name becomes its group key, so "A1" gives the pair A and A1.
        for (const QString& r : c.rows)
            rows.push_back({r.left(1), r});
        auto rs = makeRecordset({{"G", db::FieldType::Text}, {"N", db::FieldType::Text}}, rows);
        auto r = reportFromText(tpl.arg(QLatin1String(c.repeat)));
        ASSERT_TRUE(r);
        r->setDataSource(rs.get());
        const QStringList pages = renderPages(*r);
        // Must hold before the loop indexes the expected pages; a surplus page would otherwise
        // read past their end.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.repeat << " " << c.rows.size();
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_EQ(lines(pages[p]), c.pages[p]) << "page " << p + 1;
    }
}

TEST(ReportLayout, PageBandsCarryTotalsForwardAndShowThePrintDate)
{
    // The values 1 to 12 at five rows a page give page sums of 15, 40 and 23 and running sums of
    // 15, 55 and 78, so that each figure in the page bands can be told from the others.
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({qlonglong(i)});
    auto rs = makeRecordset({{"V", db::FieldType::Integer}}, rows);
    // 50 mm of body between the page bands: five rows of 10 mm per page.
    auto r = reportFromText(QStringLiteral("page size=100x80 margins=5\n"
                                           "band pageheader height=10\n"
                                           "text x=0 y=0 w=90 h=8 \"Pindahan {@runsum(V)} {{{@date|dd MMMM yyyy} {@time}}}\"\n"
                                           "band detail height=10\n"
                                           "text x=0 y=0 w=90 h=8 \"Nilai {V}\"\n"
                                           "band pagefooter height=10\n"
                                           "text x=0 y=0 w=90 h=8 \"Halaman {@sum(V)} s/d {@runsum(V)}\"\n"));
    ASSERT_TRUE(r);
    r->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    // A fixed print time makes the date and time in the page header predictable. The month name
    // follows the locale, hence "Maret".
    r->setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    r->setDataSource(rs.get());
    const QStringList pages = renderPages(*r);
    ASSERT_EQ(pages.size(), 3);
    // The template writes its outer braces doubled, and a doubled brace prints as a single literal
    // one around the date and the time.
    const QString stamp = QStringLiteral("{05 Maret 2024 14:07}");
    // In the page header the running sum holds only what earlier pages printed: 0, then 15, then
    // 55. In the page footer the same expression includes the current page, while the plain sum
    // there restarts with each page.
    EXPECT_EQ(lines(pages[0]).first(), QStringLiteral("Pindahan 0 ") + stamp);
    EXPECT_EQ(lines(pages[1]).first(), QStringLiteral("Pindahan 15 ") + stamp);
    EXPECT_EQ(lines(pages[2]).first(), QStringLiteral("Pindahan 55 ") + stamp);
    EXPECT_EQ(lines(pages[0]).last(), QStringLiteral("Halaman 15 s/d 15"));
    EXPECT_EQ(lines(pages[1]).last(), QStringLiteral("Halaman 40 s/d 55"));
    EXPECT_EQ(lines(pages[2]).last(), QStringLiteral("Halaman 23 s/d 78"));
}

// Building must fail with a message that names the report, the subreport if one is concerned, and
// the field. A position counts as a field too: {#3} asks for a third column where the data has
// two.
TEST(ReportLayout, MissingFieldsAreReported)
{
    auto rs = makeRecordset({{"A", db::FieldType::Text}, {"B", db::FieldType::Text}}, {{"1", "2"}});
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{Nope}\"",
         "The report \"t\" reads the field \"Nope\", which its data does not have."},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{#3}\"",
         "The report \"t\" reads the field \"#3\", which its data does not have."},
        {"band detail height=5\nsubreport Kas\nbegin subreport Kas\nband detail height=5\n"
         "text x=0 y=0 w=10 h=5 \"{Jumlah}\"\nend subreport",
         "The subreport \"Kas\" of report \"t\" reads the field \"Jumlah\", which its data does not have."},
    };
    for (const Case& c : cases) {
        auto r = reportFromText(QString::fromUtf8(c.text));
        ASSERT_TRUE(r);
        r->setDataSource(rs.get());
        // Only the last case has a subreport called Kas; for the others the call finds nothing to
        // attach to and its result is ignored. The error is declared inside the loop, so no
        // message carries over from one case to the next.
        r->setSubreportDataSource(QStringLiteral("Kas"), rs.get());
        QString error;
        EXPECT_FALSE(report::ReportDocument::build(*r, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// The reader's check of names and numbers: what the rows hold and what the print passes must be on the page
// where a text shows it plainly; a text under a condition, a formatted one, a note and a band that printed
// nothing are not asked for.
TEST(ReportLayout, NamesAndNumbersNotOnThePageAreFound)
{
    // When rows is false the set keeps its column but has no rows, which separates a value that
    // failed to print from a value that was never due.
    struct Case {
        const char* name;
        const char* bands;  // after the parameters PT, NPWPPKP, Keterangan
        bool rows;
        QStringList faults;
    };
    // The messages quote the value exactly as it was passed, including its line break and double
    // space, so these strings must stay in step with the parameters set below.
    const QString pt = QStringLiteral("{?PT} is \"PT Maju Jaya\r\nJl. Niaga 1\" but the page does not show it");
    const QString npwp = QStringLiteral("{?NPWPPKP} is \"01.234.567.8-901.000  NPPKP : 7\" but the page does not show it");
    const QString buyer = QStringLiteral("{Cust_Name} holds \"PT Pembeli Setia\" but the page does not show it");
    // An A5 page is 148 mm wide, so a text at x=400 is laid out but cannot be read back from the
    // page. The cases differ in whether that loss counts: a plain text in a band that printed is
    // reported, one under a condition is not.
    const Case cases[] = {
        // The company's name and address read back line by line with the title beside them.
        {"all shown", "band reportheader height=20\ntext x=0 y=0 w=60 h=5 grow \"{?PT}\"\ntext x=80 y=2 w=40 h=5 \"KWITANSI\"\n"
                      "text x=0 y=12 w=30 h=5 grow \"{?NPWPPKP}\"\n"
                      "band detail height=5\ntext x=0 y=0 w=60 h=5 \"{Cust_Name}\"", true, {}},
        {"moved off the page", "band reportheader height=10\ntext x=400 y=0 w=60 h=5 \"{?PT}\"\ntext x=400 y=5 w=60 h=5 \"{?NPWPPKP}\"\n"
                               "band detail height=5\ntext x=400 y=0 w=60 h=5 \"{Cust_Name}\"", true, {buyer, pt, npwp}},
        {"in the page footer, off the page", "band pagefooter height=5\ntext x=400 y=0 w=60 h=5 \"{?PT}\"", false, {pt}},
        {"under a condition", "band reportheader height=5\ntext x=400 y=0 w=60 h=5 \"{?PT}\" if=\"{?Keterangan} <> ''\"", true, {}},
        {"in a band under a condition", "band reportheader height=5 if=\"{?Keterangan} <> ''\"\ntext x=400 y=0 w=60 h=5 \"{?PT}\"", true, {}},
        {"a note", "band reportheader height=5\ntext x=400 y=0 w=60 h=5 \"{?Keterangan}\"", true, {}},
        {"a detail without rows", "band detail height=5\ntext x=400 y=0 w=60 h=5 \"{?PT}\"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = reportFromText(QStringLiteral("page size=A5 margins=10\nparam PT\nparam NPWPPKP\nparam Keterangan\n")
                                + QString::fromUtf8(c.bands) + QLatin1Char('\n'));
        ASSERT_TRUE(r);
        r->setParameter(QStringLiteral("PT"), QStringLiteral("PT Maju Jaya\r\nJl. Niaga 1"));
        r->setParameter(QStringLiteral("NPWPPKP"), QStringLiteral("01.234.567.8-901.000  NPPKP : 7"));
        r->setParameter(QStringLiteral("Keterangan"), QStringLiteral("dikirim besok"));
        auto rs = makeRecordset({{QStringLiteral("Cust_Name"), db::FieldType::Text}},
                                c.rows ? std::vector<QVariantList>{{QStringLiteral("PT Pembeli Setia")}} : std::vector<QVariantList>{});
        r->setDataSource(rs.get());
        const QString text = renderPages(*r).join(QLatin1Char('\n'));
        // Field faults come first and parameter faults after them, which fixes the order of the
        // expected list: buyer, then PT, then NPWPPKP.
        EXPECT_EQ(missingFields(*r, text) + missingParameters(*r, text), c.faults) << text.toStdString();
    }
}

// A line break the data carries starts a new line, whichever form it takes (CR LF, a lone CR, a lone LF), in a
// growing text and in a fixed one.
TEST(ReportLayout, LineBreaksOfTheDataStartNewLines)
{
    // "grow " carries its own space because it is inserted directly before the quoted text; the
    // empty string leaves a text of fixed height with otherwise identical options.
    for (const char* grow : {"grow ", ""}) {
        SCOPED_TRACE(grow);
        auto r = reportFromText(QStringLiteral("page size=A5 margins=10\nparam T\nband reportheader height=30\n"
                                               "text x=0 y=0 w=120 h=5 valign=top %1\"{?T}\"\n")
                                    .arg(QLatin1String(grow)));
        ASSERT_TRUE(r);
        // The value uses the three forms one after another, so three breaks must give four lines.
        // The text is only 5 mm high, yet the lines below the first are expected in the fixed
        // variant too.
        r->setParameter(QStringLiteral("T"), QStringLiteral("Sepuluh Ribu Rupiah\rPompa air\r\nJakarta\n021-5550001"));
        const QStringList got = lines(renderPages(*r).value(0));
        EXPECT_EQ(got, (QStringList{"Sepuluh Ribu Rupiah", "Pompa air", "Jakarta", "021-5550001"}));
    }
}

// The reader's further checks: an empty value in its brackets, a number run into its unit, a code run into the
// name beside it, and a date the rows hold that the page misses.
TEST(ReportLayout, EmptyBracketsValuesRunTogetherAndMissingDatesAreFound)
{
    // The data the page was printed from: an address with its postal code, and an amount passed as plain number
    // text, which is still an amount.
    const QStringList data = {QStringLiteral("Jl. Soekarno Hatta 12 Bandung 40262"), QStringLiteral("18500000")};
    // Bad pages stand beside near misses that must pass. "4PCS" is reported but the codes B-7 and
    // SJ-0001 are not; 16.310 and the dotted tax number are not taken for two figures. A VAT rate
    // without an amount is reported unless another line of the page gives the rate with its
    // amount.
    const struct {
        const char* text;
        QStringList faults;
    } pages[] = {
        {"A1 - Pelanggan [first] 4 PCS", {}},
        {"A1 - [] 4 PCS", {"an empty value printed in its brackets: []"}},
        {"A1 [ ] 4PCS", {"an empty value printed in its brackets: [ ]", "a number run into the word beside it: 4PCS"}},
        {"PO-778 B-7 SJ-0001 2,500.00 UNIT", {}},
        {"Kepada PT Pelanggan Setia\nJl. Soekarno Hatta 12 Bandung 40262", {}},
        {"Jumlah 18500000", {"an amount without its format: 18500000"}},
        {"1 P1 Pompa Air 4 PCS 1,125,000.0010.00% 4,050,000.00", {"two figures run together: 1,125,000.0010.00%"}},
        {"1 P1 Pompa Air 4 PCS 10.00%1,125,000.00 4,050,000.00", {"two figures run together: 0%1,125,000.00"}},
        {"1 P1 Pompa Air 4 PCS 1,125,000.00 10.00% 4,050,000.00", {}},
        {"Rp 1.234.567 Kurs 16.310 NPWP 01.234.567.8-901.000", {}},
        {"Sub Total 10,000,000.00\nPPN 11 %\nTotal 10,000,000.00", {"a VAT rate without its amount: PPN 11 %"}},
        {"Sub Total 10,000,000.00\nPPN 11 % 1,100,000.00\nHarga belum termasuk PPN 11 %", {}},
    };
    // The raw data is passed along with the text so that the checker can tell an unformatted
    // amount from digits that belong to a longer value: 40262 is accepted as part of the address,
    // while 18500000 is reported although the data holds it in that very form.
    for (const auto& p : pages)
        EXPECT_EQ(unreadable(QString::fromUtf8(p.text), data), p.faults) << p.text;

    auto rs = makeRecordset({{QStringLiteral("StockId"), db::FieldType::Text}, {QStringLiteral("StockName"), db::FieldType::Text},
                             {QStringLiteral("Tgl"), db::FieldType::Date}},
                            {{QStringLiteral("ELEKMAJ-00001"), QStringLiteral("TV LED"), QDate(2026, 3, 10)}});
    // The second case supplies the page text by hand: its two texts have their own columns in the
    // template, so rendering them would not bring the code and the name together.
    const struct {
        const char* name;
        const char* band;
        const char* read;  // the page's text as read back; null: as rendered
        QStringList faults;
    } cases[] = {
        {"apart", "text x=0 y=0 w=40 h=5 \"{StockId}\"\ntext x=45 y=0 w=40 h=5 \"{StockName}\"\n"
                  "text x=90 y=0 w=30 h=5 \"{Tgl|dd-MM-yyyy}\"", nullptr, {}},
        {"the code against the name", "text x=0 y=0 w=40 h=5 \"{StockId}\"\ntext x=45 y=0 w=40 h=5 \"{StockName}\"",
         "1 ELEKMAJ-00001TV LED",
         {"\"ELEKMAJ-00001\" is printed against what stands beside it", "\"TV LED\" is printed against what stands beside it"}},
        {"the date off the page", "text x=400 y=0 w=30 h=5 \"{Tgl|dd-MM-yyyy}\"", nullptr,
         {"{Tgl} holds 10-03-2026 but the page does not show it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = reportFromText(QStringLiteral("page size=A5 margins=10\nband detail height=5\n") + QString::fromUtf8(c.band)
                                + QLatin1Char('\n'));
        ASSERT_TRUE(r);
        r->setDataSource(rs.get());
        const QString rendered = renderPages(*r).join(QLatin1Char('\n'));
        const QString text = c.read ? QString::fromUtf8(c.read) : rendered;
        QStringList faults = missingFields(*r, text) + runTogether(*r, text);
        // The list joins the results of two checkers, and sorting makes the comparison independent
        // of which one reports first. The expected faults therefore have to be written in sorted
        // order.
        faults.sort();
        EXPECT_EQ(faults, c.faults) << text.toStdString();
    }
}

// A document's number after its label and a field in its brackets: what comes out empty is found, on a template
// of the tree's shape ("Rincian faktur INV-1", "Jumlah (IDR)").
TEST(ReportLayout, LabelsAndBracketsLeftEmptyAreFound)
{
    // The template has a label followed by a field, a field in brackets and a parameter in
    // brackets. An empty value is a fault in the first two but not in the third, where the
    // brackets are left as a space for a signature.
    const QString text = QStringLiteral(
        "page size=A5 margins=10\nparam STAFF\nband pageheader height=6\ntext x=0 y=0 w=100 h=5 \"Rincian faktur {NoFaktur}\"\n"
        "band detail height=5\ntext x=0 y=0 w=40 h=5 \"{StockName}\"\ntext x=50 y=0 w=30 h=5 \"{Amount|#,##0.00}\"\n"
        "band reportfooter height=12\ntext x=0 y=0 w=60 h=5 \"Jumlah ({Currency_Id})\"\ntext x=60 y=0 w=30 h=5 \"{@sum(Amount)|#,##0.00}\"\n"
        "text x=0 y=6 w=60 h=5 \"( {?STAFF} )\"\n");
    const Columns columns = {{QStringLiteral("NoFaktur"), db::FieldType::Text}, {QStringLiteral("StockName"), db::FieldType::Text},
                             {QStringLiteral("Amount"), db::FieldType::Number}, {QStringLiteral("Currency_Id"), db::FieldType::Text}};
    const struct {
        const char* name;
        const char* number;
        const char* currency;
        const char* staff;
        QStringList faults;
    } cases[] = {
        {"all there", "INV-1", "IDR", "Andi", {}},
        {"a receipt of an invoice without billed rows", "", "", "Andi",
         {"\"Rincian faktur\" is printed with nothing after it", "an empty value printed in its brackets: \"Jumlah ({Currency_Id})\""}},
        {"no currency", "INV-1", "", "Andi", {"an empty value printed in its brackets: \"Jumlah ({Currency_Id})\""}},
        {"no signer: a blank to sign in", "INV-1", "IDR", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The set has one row in every case, so an empty number or currency is an empty value in
        // an existing row and not a lack of data.
        auto rs = makeRecordset(columns, {{QLatin1String(c.number), QStringLiteral("Pompa Air"), 1000.0, QLatin1String(c.currency)}});
        auto r = reportFromText(text);
        ASSERT_TRUE(r);
        r->setParameter(QStringLiteral("STAFF"), QLatin1String(c.staff));
        r->setDataSource(rs.get());
        // The check takes only the report, not the page text, and so quotes the template's own
        // wording, with {Currency_Id} still in its braces.
        EXPECT_EQ(emptyLabels(*r), c.faults);
    }
}

// A document over several pages names itself and its partner on every page; its total after the page break
// is read against the lines of every page.
TEST(ReportLayout, PagesAfterTheFirstNameTheDocumentAndTotalsAddUpOverAllPages)
{
    // Sixty rows of 5 mm need 300 mm, against 132 mm between the margins of a page, so there are
    // at least three pages. Number and partner are the same in each row, so a header may read them
    // from whichever row opens the page.
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({QStringLiteral("INV-7"), QStringLiteral("PT Pelanggan Setia"), QStringLiteral("Barang %1").arg(i), 1000.0});
    auto rs = makeRecordset({{QStringLiteral("NoFaktur"), db::FieldType::Text}, {QStringLiteral("cust_name"), db::FieldType::Text},
                             {QStringLiteral("StockName"), db::FieldType::Text}, {QStringLiteral("Amount"), db::FieldType::Number}},
                            rows);
    const QString head = QStringLiteral(
        "page size=105x148 margins=8\nband reportheader height=12\ntext x=0 y=0 w=80 h=5 \"No. {NoFaktur}\"\n"
        "text x=0 y=5 w=80 h=5 \"{cust_name}\"\n");
    // Limited to pages after the first, where the report header already names the document.
    const QString continued = QStringLiteral(
        "band pageheader height=5 if=\"{@page} > 1\"\ntext x=0 y=0 w=80 h=5 \"No. {NoFaktur} - {cust_name} (lanjutan)\"\n");
    // %1 takes the expression for the total, so that the cases can swap a sum over the report for
    // a sum over the last page without touching the rest.
    const QString body = QStringLiteral(
        "band detail height=5\ntext x=0 y=0 w=50 h=5 \"{StockName}\"\ntext x=50 y=0 w=30 h=5 align=right \"{Amount|#,##0.00}\"\n"
        "band reportfooter height=6\ntext x=0 y=0 w=50 h=5 \"Sub Total\"\ntext x=50 y=0 w=30 h=5 align=right \"%1\"\n");
    // An unnamed count of -1 stands for a number that depends on the page count and is worked out
    // once the pages are known: with three pages, two values on two later pages give 4.
    const struct {
        const char* name;
        bool continuation;
        const char* total;
        int unnamed;       // pages after the first without the number and the partner
        bool totalWrong;
    } cases[] = {
        {"named on every page, the total of every page", true, "{@sum(Amount)|#,##0.00}", 0, false},
        {"the later pages unnamed", false, "{@sum(Amount)|#,##0.00}", -1, false},
        {"the total of the last page only", true, "{@sum(Amount, page)|#,##0.00}", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = reportFromText(head + (c.continuation ? continued : QString()) + body.arg(QLatin1String(c.total)));
        ASSERT_TRUE(r);
        r->setDataSource(rs.get());
        const QStringList pages = renderPages(*r);
        ASSERT_GE(pages.size(), 3);
        const QStringList unnamed = unnamedPages(*r, pages);
        // Two values (number and partner) missed on each later page.
        EXPECT_EQ(unnamed.size(), c.unnamed < 0 ? 2 * (pages.size() - 1) : c.unnamed) << unnamed.join(QLatin1Char('\n')).toStdString();
        // The total is on the last page and most of its lines are on earlier ones, so the pages
        // have to be joined before the sum is tested. Sixty times 1,000.00 must then give
        // 60,000.00, which a sum limited to the last page cannot reach.
        QStringList all;
        for (const QString& page : pages)
            all += lines(page);
        EXPECT_EQ(!wrongTotals(all.join(QLatin1Char('\n'))).isEmpty(), c.totalWrong) << all.join(QLatin1Char('\n')).toStdString();
        // The total stands on the last page alone.
        for (int i = 0; i + 1 < pages.size(); ++i)
            EXPECT_FALSE(pages[i].contains(QLatin1String("Sub Total"))) << i;
    }
}

// The report footers stay together: figures that fit below the last row do not leave the words and the signer
// alone on the next page.
TEST(ReportLayout, ReportFootersGoToTheNextPageTogether)
{
    // Twenty-four rows of 5 mm use 120 of the 132 mm, leaving 12. The first footer of 8 mm would
    // fit alone, but both together need 16, so both have to move. Changing the row count or a
    // height can remove the situation under test without making it fail.
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 24; ++i)
        rows.push_back({QStringLiteral("Barang %1").arg(i)});
    auto rs = makeRecordset({{QStringLiteral("StockName"), db::FieldType::Text}}, rows);
    auto r = reportFromText(QStringLiteral(
        "page size=105x148 margins=8\nband detail height=5\ntext x=0 y=0 w=50 h=5 \"{StockName}\"\n"
        "band reportfooter height=8\ntext x=0 y=0 w=50 h=5 \"Jumlah tagihan\"\n"
        "band reportfooter height=8\ntext x=0 y=0 w=50 h=5 \"Hormat kami\"\n"));
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    const QStringList pages = renderPages(*r);
    ASSERT_EQ(pages.size(), 2);
    // The last row stays on the first page, which shows that the break comes from the footers and
    // not from the rows.
    EXPECT_TRUE(pages[0].contains(QLatin1String("Barang 24")));
    for (const char* footer : {"Jumlah tagihan", "Hormat kami"})
        EXPECT_TRUE(pages[1].contains(QLatin1String(footer))) << footer;
}

// A total is the sum of the figures printed above it: the lines since the total before, that total with its
// deductions and VAT, or every line of the groups above a grand total.
TEST(ReportLayout, TotalsThatAreNotTheSumOfTheFiguresAboveAreFound)
{
    // A fault quotes two sums: the figures since the last total, and those figures with that total
    // added. Either may justify the printed total. In the VAT case they are 1,100,000.00 and
    // 11,100,000.00, so 10,000,000.00 fails; a down payment of 3,000,000.00 with 330,000.00 VAT
    // passes on the first sum alone. Figures in brackets or labelled as deductions count as
    // negative, and a grand total adds the group totals, as in 20,535,000.00 + 1,000.00 + 1,500.00
    // = 20,537,500.00.
    const struct {
        const char* name;
        const char* text;
        QStringList faults;
    } pages[] = {
        {"lines to the sub total, down payment, discount and VAT to the amount due",
         "FAKTUR No. A-1\n1 P1 Pompa Air 4 PCS 2,500,000.00 10,000,000.00\n2 P2 Mur 10 PCS 1,000.00 10,000.00\n"
         "Sub Total (IDR) 10,010,000.00\nUang muka -1,000,000.00\nJumlah setelah uang muka 9,010,000.00\n"
         "Potongan -10,000.00\nPPN 990,000.00\nJumlah tagihan (IDR) 9,990,000.00\nTerbilang: Sembilan Juta",
         {}},
        {"the amount due one VAT off",
         "1 P1 Pompa Air 4 PCS 2,500,000.00 10,000,000.00\nSub Total (IDR) 10,000,000.00\nPPN 1,100,000.00\n"
         "Jumlah tagihan (IDR) 10,000,000.00",
         {"\"Jumlah tagihan (IDR) 10,000,000.00\" is not the sum of the figures above it (1100000.00, or with the total above 11100000.00)"}},
        {"a sub total that misses a line",
         "1 P1 Pompa Air 4 PCS 2,500,000.00 10,000,000.00\n2 P2 Mur 10 PCS 1,000.00 10,000.00\nSub Total 10,000,000.00",
         {"\"Sub Total 10,000,000.00\" is not the sum of the figures above it (10010000.00, or with the total above 10010000.00)"}},
        {"a stated amount, its breakdown and a total of groups",
         "Jumlah: Rp 20,535,000.00\nHarga 18,500,000.00\nPPN (11%) 2,035,000.00\nTotal 20,535,000.00\n"
         "Group A 1,000.00\nTotal 1,000.00\nGroup B 2,000.00\n(500.00)\nTotal 1,500.00\nGrand Total 20,537,500.00",
         {}},
        {"the deductions and the tax base of a tax invoice",
         "Harga Jual 2 x 5,000,000.00 10,000,000.00\nJumlah Harga Jual 10,000,000.00\nDikurangi Potongan Harga 500,000.00\n"
         "Dikurangi Uang Muka 1,500,000.00\nDasar Pengenaan Pajak 8,000,000.00\nPPN = 11% x Dasar Pengenaan Pajak 880,000.00\nTotal Qty 4.00\n"
         "Total 1,000.00 2,000.00",
         {}},
        {"a down-payment invoice billing part of its order's total",
         "1 P1 Pompa Air 4 PCS 2,500,000.00 10,000,000.00\nSub Total (IDR) 10,000,000.00\nUang muka order OJ-1 3,000,000.00\n"
         "PPN 330,000.00\nJumlah tagihan (IDR) 3,330,000.00",
         {}},
        {"a down-payment invoice whose amount due is not its down payment with VAT",
         "1 P1 Pompa Air 4 PCS 2,500,000.00 10,000,000.00\nSub Total (IDR) 10,000,000.00\nUang muka order OJ-1 3,000,000.00\n"
         "PPN 330,000.00\nJumlah tagihan (IDR) 3,300,000.00",
         {"\"Jumlah tagihan (IDR) 3,300,000.00\" is not the sum of the figures above it (3330000.00, or with the total above 13330000.00)"}},
        // A return's remark that the layout puts beside its VAT line is no label of the VAT: the VAT adds.
        {"a return's remark on its VAT line",
         "1 P1 Pompa Air 2 PCS 174.48 348.96\nTotal (USD) 348.96\nRetur barang rusak PPN 11 % 38.39\nJumlah (USD) 387.35", {}},
        {"a return's remark on its VAT line, laid out apart",
         "1 P1 Pompa Air 2 PCS 174.48 348.96\nTotal (USD) 348.96\nRetur atas faktur FJ-1          PPN 11 %       38.39\n"
         "Jumlah (USD) 387.35",
         {}},
        {"a remark beside a discount: the discount still deducts",
         "1 P1 Pompa Air 2 PCS 174.48 348.96\nTotal 348.96\nbarang kembali       Potongan       8.96\nJumlah 340.00", {}},
        {"a deduction labelled in the column before its figure",
         "1 P1 Pompa Air 2 PCS 174.48 348.96\nTotal 348.96\nPotongan      (2.5 %)      8.96\nJumlah 340.00", {}},
        {"the amount due with a return's VAT taken off",
         "1 P1 Pompa Air 2 PCS 174.48 348.96\nTotal (USD) 348.96\nRetur barang rusak PPN 11 % 38.39\nJumlah (USD) 310.57",
         {"\"Jumlah (USD) 310.57\" is not the sum of the figures above it (38.39, or with the total above 387.35)"}},
        {"a tax base without its deduction",
         "1 TV 10,000,000.00\nJumlah Harga Jual 10,000,000.00\nDikurangi Uang Muka 1,500,000.00\nDasar Pengenaan Pajak 10,000,000.00",
         {"\"Dasar Pengenaan Pajak 10,000,000.00\" is not the sum of the figures above it (-1500000.00, or with the total above 8500000.00)"}},
    };
    // Joining the faults into one string also catches additional ones, and an empty string means
    // the page has to pass.
    for (const auto& p : pages)
        EXPECT_EQ(wrongTotals(QLatin1String(p.text)).join(QLatin1Char('\n')).toStdString(), p.faults.join(QLatin1Char('\n')).toStdString())
            << p.name;

    // A shipped invoice whose amount due is not its lines with their VAT fails whichever test prints it.
    std::vector<std::pair<QString, db::FieldType>> columns = {
        {"NoFaktur", db::FieldType::Text}, {"TglFaktur", db::FieldType::Date}, {"cust_name", db::FieldType::Text},
        {"Address", db::FieldType::Text}, {"City", db::FieldType::Text},       {"SalesName", db::FieldType::Text},
        {"StockId", db::FieldType::Text},  {"StockName", db::FieldType::Text}, {"Qty", db::FieldType::Number},
        {"Unit", db::FieldType::Text},     {"Harga", db::FieldType::Number},   {"Amount", db::FieldType::Number},
        {"Currency_Id", db::FieldType::Text}};
    // Listed in the order of the columns above. The amount is consistent with its parts, 4 *
    // 2,500,000 = 10,000,000, so the only inconsistency in the second run below is the amount due.
    QVariantList row = {"A-1", QDate(2026, 3, 10), "PT Pelanggan Setia", "Jl. Sudirman 2", "Jakarta", "Budi", "P1", "Pompa Air",
                        4.0, "PCS", 2500000.0, 10000000.0, "IDR"};
    // Pads the set to 21 columns with empty texts named X14 to X21. Column and value are added
    // together, so the row stays as long as the column list.
    while (columns.size() < 21) {
        columns.push_back({QStringLiteral("X%1").arg(columns.size() + 1), db::FieldType::Text});
        row << QString();
    }
    auto rs = makeRecordset(columns, {row});
    // The first amount is 10,000,000 plus 1,100,000 VAT and must pass; the second is 100,000 short
    // and must be reported.
    for (const char* due : {"11100000", "11000000"}) {
        SCOPED_TRACE(due);
        auto r = reportFromFile(reportsDir() + QStringLiteral("/Faktur_2025.rpt"));
        ASSERT_TRUE(r);
        r->setParameter(QStringLiteral("TOTAL"), QStringLiteral("10000000"));
        r->setParameter(QStringLiteral("PPN"), QStringLiteral("1100000"));
        r->setParameter(QStringLiteral("TAGIHAN"), QLatin1String(due));
        r->setDataSource(rs.get());
        // Declared outside the inner block because the reporter writes into it and the results are
        // read after the reporter is gone.
        testing::TestPartResultArray failures;
        {
            // While this object lives, failures raised on this thread go into the array instead of
            // failing the test. The block ends right after rendering, so the expectations further
            // down are reported in the normal way again.
            testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                               &failures);
            // The pages themselves are not needed; what counts is which failures the rendering
            // raises on its own.
            renderPages(*r);
        }
        // The failure's first line names the template and the total; the page follows.
        QStringList got;
        for (int i = 0; i < failures.size(); ++i) {
            QString message = QString::fromStdString(failures.GetTestPartResult(i).message());
            // GoogleTest puts "Failed" and a line break, seven characters, before the message of a
            // plain failure. Removing them makes the first line the one that names the template
            // and the total.
            if (message.startsWith(QLatin1String("Failed\n")))
                message = message.mid(7);
            got << message.section(QLatin1Char('\n'), 0, 0);
        }
        // Wrapping the amount in a QByteArray compares the characters, where comparing two char
        // pointers would compare addresses. Joining the messages means that a second, unexpected
        // failure also breaks the equality.
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(),
                  QByteArray(due) == "11100000" ? std::string()
                                                : std::string("Faktur_2025: \"Jumlah tagihan (IDR) 11,000,000.00\" is not the sum of the figures "
                                                              "above it (1100000.00, or with the total above 11100000.00)"));
    }
}

// A growing text of 200 lines cannot fit the 185 mm left between the margins and above the page
// footer. The band must neither start below "pertama" nor hold up the layout: it takes page two,
// and "terakhir" follows on page three with the page number counted on.
TEST(ReportLayout, BandTallerThanAPageGetsAPageOfItsOwn)
{
    QString tall;
    for (int i = 0; i < 200; ++i)
        tall += QStringLiteral("baris %1\n").arg(i);
    auto rs = makeRecordset({{"T", db::FieldType::Text}}, {{"pertama"}, {tall}, {"terakhir"}});
    auto r = reportFromText(QStringLiteral("page size=A5 margins=10\nband detail height=5\ntext x=0 y=0 w=100 h=5 grow \"{T}\"\n"
                                           "band pagefooter height=5\ntext x=0 y=0 w=100 h=5 \"Hal {@page}\"\n"));
    ASSERT_TRUE(r);
    r->setDataSource(rs.get());
    const QStringList pages = renderPages(*r);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("pertama")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("baris 0")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("terakhir")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Hal 3")));
}

}  // namespace
