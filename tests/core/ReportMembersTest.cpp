// The report members of the service object: templates from the report folder of the settings, looked up
// without regard to case, the missing-template alert, and parameters.
#include "DbTest.h"

#include "core/Globals.h"
#include "platform/report/Report.h"

#include <QDir>

using testsupport::DbTest;

namespace {

QString shippedReports()
{
    return QStringLiteral(ERP_REPORTS_DIR "/");
}

}  // namespace

class ReportMembers : public DbTest {
protected:
    // sReportPath is a global that outlives the test, so its value is kept here and put back in
    // TearDown. cleanPath drops a trailing slash and exactly one is added again, because file
    // names are appended to the path directly, as the alert's text below shows.
    void SetUp() override
    {
        DbTest::SetUp();
        m_keep = sReportPath;
        sReportPath = QDir::cleanPath(shippedReports()) + QLatin1Char('/');
    }
    void TearDown() override
    {
        sReportPath = m_keep;
        DbTest::TearDown();
    }
    QString m_keep;
};

TEST_P(ReportMembers, OpensATemplateWhateverTheLetterCase)
{
    for (const QString& name : {QStringLiteral("test_list"), QStringLiteral("TEST_LIST"), QStringLiteral("Test_List")}) {
        // A new pointer for each spelling, so a report left from the one before cannot pass for
        // this one.
        std::unique_ptr<report::Report> crReport;
        EXPECT_TRUE(sys().OpenCrReport(crReport, name)) << name.toStdString();
        ASSERT_TRUE(crReport);
        EXPECT_EQ(crReport->name().toLower(), QStringLiteral("test_list"));
    }
    EXPECT_FALSE(sys().Print_Click());
}

TEST_P(ReportMembers, AMissingTemplateIsNamedInTheAlert)
{
    std::unique_ptr<report::Report> crReport;
    EXPECT_FALSE(sys().OpenCrReport(crReport, QStringLiteral("NoSuchReport")));
    EXPECT_EQ(prompter.takeTexts(), QStringList{sReportPath + QStringLiteral("NoSuchReport.rpt doesn't exists!")});
}

TEST_P(ReportMembers, ParametersAreSetByNameWithoutRegardToCase)
{
    std::unique_ptr<report::Report> crReport;
    ASSERT_TRUE(sys().OpenCrReport(crReport, QStringLiteral("test_list")));
    // Each parameter is set in one letter case and read in the other: pt then PT, ISHARGA then
    // isharga. The Y read back for the second is the value it had before, as the empty text does
    // not replace it.
    sys().SetCrParameter(crReport.get(), QStringLiteral("pt"), QStringLiteral("PT Contoh Dagang"));
    EXPECT_EQ(crReport->parameter(QStringLiteral("PT")), QStringLiteral("PT Contoh Dagang"));
    sys().SetCrParameter(crReport.get(), QStringLiteral("ISHARGA"), QString());  // empty keeps the default
    EXPECT_EQ(crReport->parameter(QStringLiteral("isharga")), QStringLiteral("Y"));
    sys().SetCrParameter(crReport.get(), QStringLiteral("NotInTheTemplate"), QStringLiteral("x"));
    // A name the template lacks is not added: reading it back gives an empty text, not the x.
    EXPECT_EQ(crReport->parameter(QStringLiteral("NotInTheTemplate")), QString());
}

ERP_DB_TEST_SUITE(ReportMembers);
