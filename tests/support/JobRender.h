#pragma once

#include "ReportTestSupport.h"

#include "documents/pattern/DocumentServices.h"
#include "platform/report/Report.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// A print job laid out on its shipped template as the report runtime prints it: the template of reports/
// opened by the job's name, the job's parameters set in order (each must be declared by the template), the
// rows handed over, the pages read as their reader would (reporttest::renderPages). Returns the text of each page (pdftotext), empty when the template did not load.
inline QStringList renderJob(const documents::PrintJob& job, const db::Recordset* rows)
{
    auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + job.templateName + QStringLiteral(".rpt"));
    if (!r)
        return {};
    for (const auto& p : job.parameters) {
        EXPECT_TRUE(r->reportTemplate().parameter(p.first))
            << job.templateName.toStdString() << " declares no parameter " << p.first.toStdString();
        r->setParameter(p.first, p.second);
    }
    r->setDataSource(rows);
    // renderPages reads the pages as their reader would: every amount formatted, no date of year 0, every name
    // and number the rows hold.
    return reporttest::renderPages(*r);
}

// The pages as one text: their non-empty lines with runs of blanks made one blank.
inline QString pagesText(const QStringList& pages)
{
    QStringList out;
    for (const QString& p : pages)
        out += reporttest::lines(p);
    return out.join(QLatin1Char('\n'));
}

}  // namespace testsupport
