// Criteria -> request of the held-goods, charges and service report windows, without a database: template,
// R_ filters, query, parameters (the exact TITLE2), viewer caption and refusals, and the option rules between
// the controls. The window's data source must take every filter and run the query named.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "reports/frmRepCharges.h"
#include "reports/frmRepService.h"
#include "reports/frmRepTitipDO.h"

#include "QStringPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include <map>
#include <set>

using reports::ReportRequest;
using reports::ReportWindow;

namespace {

// The chosen dates lie in May while the workstation's day and the server's date both lie in June,
// so a May date in a request came from the criteria and a June one from a default or a reset.
const QDate kHcsMay1(2024, 5, 1), kHcsMay15(2024, 5, 15), kHcsMay31(2024, 5, 31);

// What one row of criteria gives; the dates start as 01/05/2024 .. 31/05/2024 (the workstation's month is June).
struct HcsCriteria {
    // Object names of buttons, clicked in the order written. The order counts: optOS followed by
    // optHS ends on the period, because choosing the results gives up the outstanding list.
    QStringList clicks;
    // Line edit object name to text. As a map it is applied in name order, after all the clicks.
    std::map<QString, QString> typed;
    // Only the first date varies by row; read() sets the second to 31 May for every row.
    QDate first = kHcsMay1;
};

// Replaces the globals the windows read (company name, server date, system object, rights) with
// fixed values for each test, so that titles and default dates can be compared as exact text.
class HeldChargesServiceRequests : public testing::Test {
protected:
    void SetUp() override
    {
        // The old values are kept before anything is overwritten; TearDown has nothing else to
        // restore them from.
        m_ptName = sPTName;
        m_server = dServerDate;
        sPTName = QStringLiteral("PT Contoh Dagang");
        // Five days later than the workstation's 15 June, so a title with 20/06/2024 can only have
        // used the server's date.
        dServerDate = QDateTime(QDate(2024, 6, 20), QTime(10, 30));
        m_saved = oSystem;
        // The global now points into this fixture, so TearDown must put the old pointer back
        // before m_sys is destroyed.
        oSystem = &m_sys;
        m_sys.setToday(QDate(2024, 6, 15));
        // Grants every right by default; ServiceStages installs a narrower check for each row.
        ReportWindow::setRights([](const QString&, int) { return true; });
    }
    void TearDown() override
    {
        sPTName = m_ptName;
        dServerDate = m_server;
        oSystem = m_saved;
        // Installs an empty function instead of a saved one, so no check made by a test, with what
        // it captured, outlives that test.
        ReportWindow::setRights({});
    }
    // Callers use the result without a null check, so i must be the number of a date box the
    // window has: 0 for the first date, 1 for the second.
    static ui::DateBox* date(ReportWindow& w, int i) { return w.findChild<ui::DateBox*>(QStringLiteral("dtpDate%1").arg(i)); }
    // The window as loaded (defaults of the month), then the row's dates, clicks and typing.
    static ReportRequest read(ReportWindow& w, const HcsCriteria& c)
    {
        // Loading comes first because it fills in the month's defaults, which would otherwise
        // replace the row's dates. The dates come before the clicks so that a click may still
        // override them, as going back to the period does in HeldGoods.
        w.ShowMe();
        date(w, 0)->setDate(c.first);
        date(w, 1)->setDate(kHcsMay31);
        for (const QString& name : c.clicks) {
            auto* b = w.findChild<QAbstractButton*>(name);
            // Qt ignores click() on a disabled button, so without this check a locked option would
            // go unnoticed and the row would test other criteria than it names. The expectation
            // does not stop the test, hence the null check that follows.
            EXPECT_TRUE(b && b->isEnabled()) << name.toStdString();
            if (b)
                b->click();
        }
        for (const auto& [name, text] : c.typed)
            w.findChild<QLineEdit*>(name)->setText(text);
        const ReportRequest r = w.fullRequest();
        auto src = w.source();
        // Goes by the filters the window really produced, so one added to a request later is
        // checked against the data source without a change here.
        for (auto it = r.filters.constBegin(); it != r.filters.constEnd(); ++it)
            EXPECT_TRUE(src->takesFilter(it.key())) << it.key().toStdString();
        EXPECT_TRUE(src->runsQuery(r.query)) << r.query.toStdString();
        return r;
    }
    // The expected parameters as an ordered list. Comparing it whole also fails on an extra
    // parameter or a changed order, not just on a wrong text.
    static std::vector<std::pair<QString, QString>> titles(const char* title2)
    {
        return {{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")}, {QStringLiteral("TITLE2"), QLatin1String(title2)}};
    }

    QString m_ptName;
    QDateTime m_server;
    clsSystem m_sys;
    clsSystem* m_saved = nullptr;
};

// A filter that is absent reads as empty text, so a row expecting "" accepts both a missing filter
// and an empty one.
QString hcsFilter(const ReportRequest& r, const char* name) { return r.filters.value(QLatin1String(name)).toString(); }
// An absent filter gives an invalid date, which equals none of the expected dates, so the date
// checks also prove that the filter is there.
QDate hcsDate(const ReportRequest& r, const char* name) { return r.filters.value(QLatin1String(name)).toDate(); }

TEST_F(HeldChargesServiceRequests, HeldGoods)
{
    const QDate server(2024, 6, 20), june1(2024, 6, 1), june30(2024, 6, 30);
    // In the third row the dates are first set to 1 and 31 May, then optUpdatodate is clicked:
    // R_Print turns to 2, both date filters become 20 June and the title names that one day. The
    // quote in C'9 must reach the filter unchanged.
    const struct {
        const char* what;
        HcsCriteria criteria;
        const char* templ;
        const char* title2;
        // R_Print is 1 for a period and 2 for up to date; R_Print_By is 1 by customer and 2 by
        // product, and it goes with the template.
        const char *print, *printBy;
        QDate d1, d2;
        const char *from, *to;
    } rows[] = {
        {"a period by customer, both boxes empty (no bound)", {}, "rptTitipDOCust",
         "Laporan Titip DO Customer Dari 01/05/2024 s/d 31/05/2024", "1", "1", kHcsMay1, kHcsMay31, "", ""},
        {"a range of customers by product", {{"Option2"}, {{"txtEntri0", "C1"}, {"txtEntri1", "C'9"}}}, "rptTitipDOStock",
         "Laporan Titip DO Customer Dari 01/05/2024 s/d 31/05/2024", "1", "2", kHcsMay1, kHcsMay31, "C1", "C'9"},
        {"up to the server's date", {{"optUpdatodate"}, {{"txtEntri1", "ZZZZ"}}}, "rptTitipDOCust",
         "Laporan Titip DO Customer Sampai 20/06/2024", "2", "1", server, server, "", "ZZZZ"},
        {"back to the period: the current month, not the dates chosen before", {{"optUpdatodate", "Option2", "optTgl"}, {}},
         "rptTitipDOStock", "Laporan Titip DO Customer Dari 01/06/2024 s/d 30/06/2024", "1", "2", june1, june30, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new window for each row, so no option or text carries over from the row before.
        frmRepTitipDO w;
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.parameters, titles(row.title2));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Titip DO Customer"));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportData"));
        EXPECT_EQ(r.sort, QString());
        EXPECT_EQ(hcsFilter(r, "R_Print"), QLatin1String(row.print));
        EXPECT_EQ(hcsFilter(r, "R_Print_By"), QLatin1String(row.printBy));
        EXPECT_EQ(hcsDate(r, "R_Date1"), row.d1);
        EXPECT_EQ(hcsDate(r, "R_Date2"), row.d2);
        EXPECT_EQ(hcsFilter(r, "R_Customer"), QLatin1String(row.from));
        EXPECT_EQ(hcsFilter(r, "R_Customer2"), QLatin1String(row.to));
        // The dates are locked exactly while "Up To date" is chosen.
        EXPECT_EQ(date(w, 0)->isEnabled(), QLatin1String(row.print) == QLatin1String("1"));
        EXPECT_EQ(date(w, 1)->isEnabled(), QLatin1String(row.print) == QLatin1String("1"));
        w.closeWindow();
    }
}

TEST_F(HeldChargesServiceRequests, Charges)
{
    const struct {
        const char* what;
        HcsCriteria criteria;
        // Each choice has its own template and sort; the first leaves the sort empty. Title,
        // caption and query are the same for all three and are therefore checked outside the
        // table.
        const char *templ, *sort, *vendor;
    } rows[] = {
        {"by delivery, the first choice", {}, "ChargesNo", "", ""},
        {"by date", {{"optBy0"}, {{"txtEntri1", "C1"}}}, "ChargesTgl", "TglFaktur, NoFaktur", "C1"},
        {"by customer", {{"optBy1"}, {}}, "ChargesCus", "cust_id, NoFaktur", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepCharges w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laporan Charges"));
        // Only the sales side is offered.
        EXPECT_EQ(w.findChild<QAbstractButton*>(QStringLiteral("optBeli")), nullptr);
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        EXPECT_EQ(r.parameters, titles("Laporan Charges Penjualan Dari 01/05/2024 s/d 31/05/2024"));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Charges Penjualan"));
        EXPECT_EQ(r.query, QStringLiteral("OpenCharges"));
        EXPECT_EQ(hcsDate(r, "R_Date1"), kHcsMay1);
        EXPECT_EQ(hcsDate(r, "R_Date2"), kHcsMay31);
        EXPECT_EQ(hcsFilter(r, "R_Vendor"), QLatin1String(row.vendor));
        w.closeWindow();
    }
}

TEST_F(HeldChargesServiceRequests, ServiceStages)
{
    using Held = std::set<std::pair<QString, int>>;
    // Pairs of a right's name and number; this set lets all four stages print.
    const Held all{{"SVC_TANDA_TERIMA", 4}, {"SVC_HASIL_DIAGNOSA", 4}, {"SVC_SPKS", 4}, {"SVC_HS", 4}};
    const struct {
        const char* what;
        HcsCriteria criteria;
        // The last row holds SVC_SPKS with 3 instead of 4 and is refused although two other stages
        // are held with 4, so neither another number nor another stage's right will do.
        Held held;
        const char *templ, *query, *title2, *caption, *refusal;
    } rows[] = {
        {"intakes of a period", {}, all, "SvcTT", "OpenSVCTandaTerima(0)",
         "Laporan Tanda Terima Service Periode Dari 01/05/2024 s/d 31/05/2024", "Laporan Daftar Tanda Terima Service", ""},
        {"intakes outstanding", {{"optOS"}, {}, kHcsMay15}, all, "SvcTT", "OpenSVCTandaTerima(1)",
         "Laporan Tanda Terima Service Outstanding s/d 15/05/2024", "Laporan Daftar Tanda Terima Service", ""},
        {"diagnoses of a period", {{"optHD"}, {{"txtEntri1", "C1"}}}, all, "SvcHD", "OpenSVCHasilDiagnosa(0)",
         "Laporan Tanda Hasil Diagnosa Periode Dari 01/05/2024 s/d 31/05/2024", "Laporan Daftar Hasil Diagnosa", ""},
        {"work orders outstanding", {{"optSPKS", "optOS"}, {}, kHcsMay15}, all, "SvcSPKS", "OpenSVCSPKS(1)",
         "Laporan Surat Perintah Kerja Service Outstanding s/d 15/05/2024", "Laporan Daftar Surat Perintah Kerja Service", ""},
        {"results: outstanding given up, the period again", {{"optOS", "optHS"}, {}}, all, "SvcHS", "OpenSVCHS(0)",
         "Laporan Hasil Service Periode Dari 01/05/2024 s/d 31/05/2024", "Laporan Daftar Hasil Service", ""},
        {"each stage its own right", {{"optSPKS"}, {}}, {{"SVC_TANDA_TERIMA", 4}, {"SVC_HS", 4}, {"SVC_SPKS", 3}}, "SvcSPKS",
         "OpenSVCSPKS(0)", "Laporan Surat Perintah Kerja Service Periode Dari 01/05/2024 s/d 31/05/2024",
         "Laporan Daftar Surat Perintah Kerja Service", "Maaf, anda tidak berhak untuk mencetak data ini...!!!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Held held = row.held;
        // Set before the window is built, so that it applies from construction on. The set is
        // captured by value because the function stays installed after the row ends, and the last
        // row's rights still apply to the window opened below the loop.
        ReportWindow::setRights([held](const QString& m, int r) { return held.count({m, r}) > 0; });
        frmRepService w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laporan Service"));
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QLatin1String(row.query));
        EXPECT_EQ(r.parameters, titles(row.title2));
        EXPECT_EQ(r.caption, QLatin1String(row.caption));
        // The refused row still expects its template, query, title and caption: the refusal comes
        // along with a complete request.
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(hcsDate(r, "R_Date1"), row.criteria.first);
        // Holds for the outstanding rows too: their second date box is disabled, yet its 31 May is
        // still passed on, while the title shows only the first date, 15/05/2024.
        EXPECT_EQ(hcsDate(r, "R_Date2"), kHcsMay31);
        EXPECT_EQ(hcsFilter(r, "R_Vendor"), row.criteria.typed.count(QStringLiteral("txtEntri1")) ? QStringLiteral("C1") : QString());
        // The second date serves the period only; the results have no outstanding list.
        const bool outstanding = QLatin1String(row.query).endsWith(QLatin1String("(1)"));
        EXPECT_EQ(date(w, 1)->isEnabled(), !outstanding);
        const bool results = QLatin1String(row.templ) == QLatin1String("SvcHS");
        EXPECT_EQ(w.findChild<QAbstractButton*>(QStringLiteral("optOS"))->isEnabled(), !results);
        // For the results row this shows that choosing optHS moved the selection from optOS back
        // to the period.
        EXPECT_EQ(w.findChild<QAbstractButton*>(QStringLiteral("optPeriod"))->isChecked(), !outstanding);
        w.closeWindow();
    }
    // Another stage gives the outstanding list back.
    frmRepService w;
    // The request itself is not needed. Clicking optOS last makes read() check that it is enabled
    // again after optHS had locked it.
    read(w, {{"optHS", "optTandaTerima", "optOS"}, {}});
    EXPECT_TRUE(w.findChild<QAbstractButton*>(QStringLiteral("optOS"))->isChecked());
    EXPECT_FALSE(date(w, 1)->isEnabled());
    w.closeWindow();
}

}  // namespace
