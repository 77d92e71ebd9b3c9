/*
 * Feeds template texts to ReportTemplate::parse and template files to ReportTemplate::load, and
 * checks what comes back. Both give a result that tests false on failure and put the reason in the
 * QString passed to them. One test pins the exact wording of the parse errors, one the page
 * geometry, and the last loads the *.rpt files found in reportsDir(). No rows are read and no page
 * is laid out here.
 */
#include "ReportTestSupport.h"

#include "platform/report/ReportTemplate.h"

#include <QDir>

#include <gtest/gtest.h>

using report::ReportTemplate;

namespace {

// One faulty template, its lines parted by \n, with the whole message expected for it. The
// messages are compared for equality, so rewording one in the parser means changing it here too.
struct BadTemplate {
    const char* text;
    const char* error;
};

TEST(ReportTemplate, FaultsAreNamedWithTheirLine)
{
    const BadTemplate cases[] = {
        {"frame x=1", "line 1: unknown keyword \"frame\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{?PT}\"", "line 2: parameter \"PT\" is not declared with \"param\""},
        {"band groupheader group=Nope height=5", "line 1: unknown group \"Nope\""},
        {"band detail height=abc", "line 1: height \"abc\" is not a number"},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{Name\"", "line 2: \"{\" without \"}\" in \"{Name\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"open", "line 2: a quoted text is not closed"},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 wide \"x\"", "line 2: unknown word \"wide\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 colour=red \"x\"", "line 2: \"colour\" is not known to \"text\""},
        {"band detail height=5\ntext x=0 y=0 w=10 \"x\"", "line 2: \"text\" needs h="},
        {"text x=0 y=0 w=10 h=5 \"x\"", "line 1: \"text\" comes after a \"band\" line"},
        {"band detail height=5\nsubreport Kas", "line 2: subreport \"Kas\" is not defined"},
        {"begin subreport Kas\nband pageheader height=5\nend subreport", "line 2: a subreport has no page header or footer"},
        {"begin subreport Kas\nband detail height=5", "subreport \"Kas\" has no \"end subreport\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{@sum(Amount, Nope)}\"", "line 2: unknown group \"Nope\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{@sum}\"", "line 2: \"@sum\" needs a field"},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{@median(Qty)}\"", "line 2: unknown \"@median\""},
        {"band detail height=5\ntext x=0 y=0 w=10 h=5 \"{#0}\"", "line 2: \"{#0}\" is no column position"},
        {"page size=A9", "line 1: page size \"A9\" is neither a known name nor WIDTHxHEIGHT"},
        {"page margins=120", "line 1: the margins leave no room on the page"},
        {"band detail height=5\npage size=A5", "line 2: \"page\" belongs before the groups and bands"},
        {"param PT\nparam pt", "line 2: parameter \"pt\" is declared twice"},
        {"band detail height=5\ngroup G field=X", "line 2: groups are declared before the group and detail bands"},
        {"band detail height=5 height=6", "line 1: \"height\" is given twice"},
        {"band detail height=5\nsubreport Kas link=Voucher\nbegin subreport Kas\nend subreport",
         "line 2: link \"Voucher\" is not SUBFIELD=FIELD"},
        {"band detail height=5 if=\"{Qty} > 'x\"", "line 1: condition \"{Qty} > 'x\" has an unclosed quote"},
    };
    for (const BadTemplate& c : cases) {
        // Declared afresh for each case, so that a message left by the case before cannot satisfy
        // the comparison.
        QString error;
        EXPECT_FALSE(ReportTemplate::parse(QString::fromUtf8(c.text), &error)) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
    }
}

TEST(ReportTemplate, PageSizeOrientationAndMargins)
{
    QString error;
    auto t = ReportTemplate::parse(QStringLiteral("page size=210x140 orientation=landscape margins=5,6,7,8"), &error);
    // Stops the test here on failure, as the next lines dereference t.
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->pageSize(), QSizeF(210, 140));  // a half sheet turned on its side
    // QMarginsF takes left, top, right, bottom; four different values make a swapped side show.
    EXPECT_EQ(t->margins, QMarginsF(5, 6, 7, 8));
    t = ReportTemplate::parse(QStringLiteral("page size=100x60"), &error);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pageSize(), QSizeF(100, 60));  // as printed
    // 100x60 is wider than high, so portrait contradicts it, whereas landscape agreed with 210x140
    // above.
    EXPECT_FALSE(ReportTemplate::parse(QStringLiteral("page size=100x60 orientation=portrait"), &error));
    EXPECT_EQ(error, QStringLiteral("line 1: a page of WIDTHxHEIGHT takes its orientation from its size"));
    t = ReportTemplate::parse(QStringLiteral("page size=F4"), &error);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pageSize(), QSizeF(215, 330));
    t = ReportTemplate::parse(QStringLiteral("page size=a4 orientation=landscape"), &error);
    ASSERT_TRUE(t);
    // A4 is 210 x 297 mm, so landscape puts 297 across; widths from 296.9 to 297.1 pass.
    EXPECT_NEAR(t->pageSize().width(), 297, 0.1);
}

TEST(ReportTemplate, EveryShippedTemplateLoads)
{
    const QDir dir(reporttest::reportsDir());
    const QStringList files = dir.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // A missing or empty directory gives an empty list, and the loop below would then pass without
    // checking anything.
    EXPECT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        QString error;
        // entryList gives bare file names, so each is joined to the directory before loading.
        EXPECT_TRUE(ReportTemplate::load(dir.filePath(f), &error)) << error.toStdString();
    }
}

}  // namespace
