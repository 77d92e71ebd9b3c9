// Print data of the service documents and the service lists: the column contract, the walk back along the
// job chain to the intake, and which documents are outstanding at a date.
#include "ListFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

#include <functional>

using namespace printtest;

namespace {

// Documents and criteria are offsets from this fixed date, so the results do not depend on the day
// the tests run. With job() the intake falls on 10 March 2026, the diagnosis on the 11th, the work
// order on the 12th and the result on the 13th.
const QDate kServiceDay(2026, 3, 10);

class ServicePrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addPartner(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addPartner(QStringLiteral("C2"), QStringLiteral("CV Lain"));
    }
    // The whole chain of one job: intake SV1, diagnosis HD1 (2 lines), work order SK1, result HS1.
    void job()
    {
        // One day between neighbours lets a one-day period pick out a single level of the chain.
        addIntake(QStringLiteral("SV1"), kServiceDay);
        addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), kServiceDay.addDays(1), 2);
        addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), kServiceDay.addDays(2), 2);
        addResult(QStringLiteral("HS1"), QStringLiteral("SK1"), kServiceDay.addDays(3), 2);
    }
    // Keeps its criteria from one open to the next, so a test must reset a customer or date that a
    // later open should not see. GoogleTest builds a new fixture object for each test, so nothing
    // carries over between tests.
    clsReport rpt;
};

const QStringList kIntakeDoc{"serviceno", "TglFaktur"};
// Order matters as much as the names. StockName stands at 8 for the device taken in and at 14 for
// the spare part, and Keterangan at 13 and 15, so the tests below read these sets by position.
const QStringList kDocColumns{"nofaktur",  "TglFaktur", "teknisi",  "bp_name",  "CustRefNo", "BPContact",
                              "TerimaDari", "EstDate",  "StockName", "Accessories", "Problem", "qty",
                              "Operator",  "Keterangan", "StockName", "Keterangan", "ServiceNo", "StockId", "Unit"};
// NoFaktur at 0 is the listed document and nofaktur at 11 the document that follows it. The two
// differ only in case, as do StockName at 4 and stockname at 6, so a lookup by name could hit the
// wrong one.
const QStringList kListColumns{"NoFaktur", "TglFaktur", "bp_name",  "EstDate",    "StockName", "detailtipe", "stockname",
                               "qty",      "Keterangan", "Teknisi", "serviceno", "nofaktur", "Keterangan", "unit"};

TEST_P(ServicePrint, ColumnsOfEveryMember)
{
    job();
    // For the period kind these are the bounds, 10 to 15 March; the outstanding kind takes the
    // first as its reference date. HD1 is dated the 11th, so the outstanding diagnosis list has no
    // row here and must still show its columns.
    rpt.setR_Date1(kServiceDay);
    rpt.setR_Date2(kServiceDay.addDays(5));
    const QStringList intake{"serviceno", "Tanggal",  "teknisi",     "bp_name", "CustRefNo", "BPContact", "TerimaDari",
                             "EstDate",   "StockName", "Accessories", "Problem", "qty",       "Operator",  "Description"};
    const QStringList intakeList{"ServiceNo", "Tanggal", "TglBeli", "CustRefNo", "StockName", "bp_name", "Problem",
                                 "Teknisi",   "EstDate", "Accessories"};
    // Positions 0 to 16 match the other documents. Four columns are then put in or moved ahead of
    // the amount, so StockId and Unit shift from 17 and 18 to 20 and 21.
    const QStringList quotation = kDocColumns.mid(0, 17) + QStringList{"", "payment", "franco", "StockId", "Unit", "Amount"};
    struct Case {
        const char* name;
        QString faktur;
        std::function<void(clsReport&)> open;
        QStringList columns;
    };
    const Case cases[] = {
        {"OpenTTService", "SV1", [](clsReport& r) { r.OpenTTService(); }, intake},
        {"OpenHasilDiagnosa", "HD1", [](clsReport& r) { r.OpenHasilDiagnosa(); }, kDocColumns},
        {"OpenHDQuotation", "HD1", [](clsReport& r) { r.OpenHDQuotation(); }, quotation},
        {"OpenSPKS", "SK1", [](clsReport& r) { r.OpenSPKS(); }, kDocColumns},
        {"OpenHS", "HS1", [](clsReport& r) { r.OpenHS(); }, kDocColumns},
        {"OpenSVCTandaTerima period", "", [](clsReport& r) { r.OpenSVCTandaTerima("0"); }, intakeList},
        {"OpenSVCTandaTerima outstanding", "", [](clsReport& r) { r.OpenSVCTandaTerima("1"); }, intakeList},
        {"OpenSVCHasilDiagnosa period", "", [](clsReport& r) { r.OpenSVCHasilDiagnosa("0"); }, kListColumns},
        {"OpenSVCHasilDiagnosa outstanding", "", [](clsReport& r) { r.OpenSVCHasilDiagnosa("1"); }, kListColumns},
        {"OpenSVCSPKS period", "", [](clsReport& r) { r.OpenSVCSPKS("0"); }, kListColumns},
        {"OpenSVCSPKS outstanding", "", [](clsReport& r) { r.OpenSVCSPKS("1"); }, kListColumns},
        {"OpenSVCHS", "", [](clsReport& r) { r.OpenSVCHS("0"); }, kListColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for the lists too, where it is empty, so that the number of the case before does not
        // stay on the shared report object.
        rpt.setFaktur(c.faktur);
        c.open(rpt);
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        expectColumns(*rpt.DataSource(0), c.columns);
    }
}

TEST_P(ServicePrint, DocumentsWalkTheChainBackToTheIntake)
{
    job();
    struct Case {
        const char* faktur;
        std::function<void(clsReport&)> open;
        // The technician differs at each level, so a value taken from the wrong document of the
        // chain shows up.
        QStringList first;  // number, technician, previous number
    };
    const Case cases[] = {
        {"HD1", [](clsReport& r) { r.OpenHasilDiagnosa(); }, {"HD1", "Budi D", "SV1"}},
        {"SK1", [](clsReport& r) { r.OpenSPKS(); }, {"SK1", "Budi S", "HD1"}},
        {"HS1", [](clsReport& r) { r.OpenHS(); }, {"HS1", "Budi H", "SK1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faktur);
        rpt.setFaktur(QLatin1String(c.faktur));
        c.open(rpt);
        const db::Recordset& rs = *rpt.DataSource(0);
        // One row per line of the printed document itself. If the lines of the previous document
        // were joined in as well, 2 x 2 = 4 rows would come back.
        ASSERT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(columnTexts(rs, 0), QStringList({c.first[0], c.first[0]}));
        EXPECT_EQ(columnTexts(rs, 2).value(0), c.first[1]);
        // Customer, contact and device are stored with the intake; for HS1 they are reached
        // through SK1, HD1 and SV1.
        EXPECT_EQ(columnTexts(rs, 3).value(0), "PT Pelanggan Setia");
        EXPECT_EQ(columnTexts(rs, 5).value(0), "Bu Sari");
        EXPECT_EQ(columnTexts(rs, 8).value(0), "Printer LX-300");
        // The line's item and note stand at 15 and 16, in line order.
        EXPECT_EQ(columnTexts(rs, 14), QStringList({"Spare 1 of " + QString(c.faktur), "Spare 2 of " + QString(c.faktur)}));
        EXPECT_EQ(columnTexts(rs, 15), QStringList({"line 1", "line 2"}));
        EXPECT_EQ(columnTexts(rs, 11), QStringList({"1.00", "2.00"}));
        // Despite its name, ServiceNo holds the number of the document one step back: SV1 for HD1,
        // but HD1 for SK1 and SK1 for HS1.
        EXPECT_EQ(columnTexts(rs, 16).value(0), c.first[2]);
        // The customer's reference stays blank on these three documents, although the receipt of
        // the same intake prints it.
        EXPECT_EQ(columnTexts(rs, 4).value(0), "");
    }
}

TEST_P(ServicePrint, IntakeReceiptAndQuotation)
{
    job();
    rpt.setFaktur(QStringLiteral("SV1"));
    rpt.OpenTTService();
    ASSERT_EQ(rpt.DataSource(0)->RecordCount(), 1);
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "CustRefNo"), QStringList{"REF-9"});
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "Problem"), QStringList{"Kertas macet"});

    rpt.setFaktur(QStringLiteral("HD1"));
    rpt.OpenHDQuotation();
    const db::Recordset& q = *rpt.DataSource(0);
    ASSERT_EQ(q.RecordCount(), 2);
    // The quotation is read from the diagnosis and has no number of its own: the prefix QTS- is
    // put before HD1. It also reuses columns, with the mail address in CustRefNo at 4 and the
    // delivery date, 16 March, in EstDate at 7.
    EXPECT_EQ(columnTexts(q, 0), QStringList({"QTS-HD1", "QTS-HD1"}));
    EXPECT_EQ(columnTexts(q, 4).value(0), "sari@contoh.co.id");
    EXPECT_EQ(columnTexts(q, 7).value(0), kServiceDay.addDays(6).toString(Qt::ISODate));  // the delivery date
    EXPECT_EQ(columnTexts(q, 13).value(0), "penawaran");
    EXPECT_EQ(columnTexts(q, 17), QStringList({"1050.00", "2050.00"}));  // price plus freight
    EXPECT_EQ(columnTexts(q, 18).value(0), "Tunai");
}

TEST_P(ServicePrint, BrokenChainOrNoLinesGivesNoRow)
{
    // Each document breaks one link: SV9 has no partner, HD0 no lines, HD9 hangs on SV9, and SK9
    // and HS9 name a predecessor that does not exist. SV1 is sound, so HD0 fails for its missing
    // lines alone.
    addIntake(QStringLiteral("SV1"), kServiceDay);
    addIntake(QStringLiteral("SV9"), kServiceDay, QStringLiteral("NOBODY"));  // partner missing
    addDiagnosis(QStringLiteral("HD0"), QStringLiteral("SV1"), kServiceDay, 0);  // no lines
    addDiagnosis(QStringLiteral("HD9"), QStringLiteral("SV9"), kServiceDay);
    addWorkOrder(QStringLiteral("SK9"), QStringLiteral("HD-MISSING"), kServiceDay);
    addResult(QStringLiteral("HS9"), QStringLiteral("SK-MISSING"), kServiceDay);
    struct Case {
        const char* faktur;
        std::function<void(clsReport&)> open;
    };
    const Case cases[] = {
        {"HD0", [](clsReport& r) { r.OpenHasilDiagnosa(); }}, {"HD9", [](clsReport& r) { r.OpenHasilDiagnosa(); }},
        {"SV9", [](clsReport& r) { r.OpenTTService(); }},     {"SK9", [](clsReport& r) { r.OpenSPKS(); }},
        {"HS9", [](clsReport& r) { r.OpenHS(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faktur);
        rpt.setFaktur(QLatin1String(c.faktur));
        c.open(rpt);
        // An open set without rows is the expected answer; a failed statement would also yield no
        // rows, so the two are told apart here.
        ASSERT_TRUE(rpt.DataSource(0)->isOpen());
        EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
    }
    // HD0 and HD9 both carry this date, so the list is empty because of their gaps and not because
    // of the period.
    rpt.setR_Date1(kServiceDay);
    rpt.setR_Date2(kServiceDay);
    rpt.OpenSVCHasilDiagnosa(QStringLiteral("0"));
    EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
}

// Outstanding at kServiceDay: dated on or before it, not closed, and no next document dated on or before it.
TEST_P(ServicePrint, OutstandingAtADate)
{
    struct Case {
        const char* what;
        int level;         // 0 intake, 1 diagnosis, 2 work order
        int docOffset;     // the document's date from kServiceDay
        int nextOffset;    // the next document's date from kServiceDay; 99 none
        // Unset and 0 both leave the document open; 1 takes it off the list whatever the dates
        // are.
        QVariant closed;
        bool listed;
    };
    const Case cases[] = {
        {"next the day after", 0, 0, 1, {}, true},   {"next on the date", 0, 0, 0, {}, false},
        {"closed", 0, -3, 99, 1, false},              {"closed 0", 0, -3, 99, 0, true},
        {"dated after", 0, 1, 99, {}, false},         {"no next", 0, -30, 99, {}, true},
        {"next the day after", 1, 0, 1, {}, true},   {"next on the date", 1, 0, 0, {}, false},
        {"closed", 1, 0, 99, 1, false},               {"next before", 1, -2, -1, {}, false},
        {"next the day after", 2, 0, 1, {}, true},   {"next on the date", 2, -1, 0, {}, false},
        {"closed", 2, 0, 99, 1, false},               {"dated after", 2, 1, 99, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " level " + std::to_string(c.level));
        // The cases reuse the numbers SV1, HD1, SK1 and HS1, so rows left from the case before
        // would add to or hide the result.
        for (const char* t : {"Svc_TandaTerima", "Svc_Service", "Svc_Service_Detail", "Svc_SPKS", "Svc_SPKS_Detail",
                              "Svc_HS", "Svc_HS_Detail"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const QDate docDate = kServiceDay.addDays(c.docOffset), nextDate = kServiceDay.addDays(c.nextOffset);
        const bool next = c.nextOffset != 99;
        QString listed;
        if (c.level == 0) {
            addIntake(QStringLiteral("SV1"), docDate, QStringLiteral("C1"), c.closed);
            if (next)
                addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), nextDate);
            rpt.setR_Date1(kServiceDay);
            rpt.setR_Date2(QDate(2000, 1, 1));  // not read by the outstanding kind
            rpt.OpenSVCTandaTerima(QStringLiteral("1"));
            listed = QStringLiteral("SV1");
        } else if (c.level == 1) {
            // The earlier documents are dated before the one under test and are complete, because
            // a gap in the chain would drop the row for another reason than the one examined.
            addIntake(QStringLiteral("SV1"), docDate.addDays(-1));
            addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), docDate, 1, c.closed);
            if (next)
                addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), nextDate);
            rpt.setR_Date1(kServiceDay);
            rpt.OpenSVCHasilDiagnosa(QStringLiteral("1"));
            listed = QStringLiteral("HD1");
        } else {
            addIntake(QStringLiteral("SV1"), docDate.addDays(-2));
            addDiagnosis(QStringLiteral("HD1"), QStringLiteral("SV1"), docDate.addDays(-1));
            addWorkOrder(QStringLiteral("SK1"), QStringLiteral("HD1"), docDate, 1, c.closed);
            if (next)
                addResult(QStringLiteral("HS1"), QStringLiteral("SK1"), nextDate);
            rpt.setR_Date1(kServiceDay);
            rpt.OpenSVCSPKS(QStringLiteral("1"));
            listed = QStringLiteral("SK1");
        }
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(columnTexts(*rpt.DataSource(0), 0), c.listed ? QStringList{listed} : QStringList{});
        // The intake list has ten columns and so no position 11, hence the check on the level.
        if (c.listed && c.level > 0) {
            EXPECT_EQ(columnTexts(*rpt.DataSource(0), 11), QStringList{""});
        }  // no next number in this kind
    }
}

TEST_P(ServicePrint, PeriodListsRepeatLinesPerNextDocumentAndFilterTheCustomer)
{
    job();
    addWorkOrder(QStringLiteral("SK2"), QStringLiteral("HD1"), kServiceDay.addDays(2));  // a second work order of HD1
    addIntake(QStringLiteral("SV2"), kServiceDay, QStringLiteral("C2"));
    addDiagnosis(QStringLiteral("HD2"), QStringLiteral("SV2"), kServiceDay.addDays(1));
    rpt.setR_Date1(kServiceDay.addDays(1));
    rpt.setR_Date2(kServiceDay.addDays(1));
    rpt.OpenSVCHasilDiagnosa(QStringLiteral("0"));
    const db::Recordset& rs = *rpt.DataSource(0);
    // HD1 has 2 lines and 2 work orders, which gives 2 x 2 = 4 rows; HD2 has one line and no work
    // order, and still keeps its row with a null next number.
    EXPECT_EQ(columnTexts(rs, 0), QStringList({"HD1", "HD1", "HD1", "HD1", "HD2"}));
    EXPECT_EQ(columnTexts(rs, 11), QStringList({"SK1", "SK2", "SK1", "SK2", "<null>"}));
    EXPECT_EQ(columnTexts(rs, 6).value(0), "Spare 1 of HD1");
    EXPECT_EQ(columnTexts(rs, 4).value(0), "Printer LX-300");
    EXPECT_EQ(columnTexts(rs, 9).value(0), "Andi");

    rpt.setR_Vendor(QStringLiteral("C2"));
    rpt.OpenSVCHasilDiagnosa(QStringLiteral("0"));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), 0), QStringList{"HD2"});
    // Cleared because the filter would otherwise stay and drop HS1, which belongs to the other
    // customer.
    rpt.setR_Vendor(QString());

    // The result list has only the period kind: "1" lists the same rows as "0".
    rpt.setR_Date1(kServiceDay);
    rpt.setR_Date2(kServiceDay.addDays(3));
    rpt.OpenSVCHS(QStringLiteral("0"));
    // Taken out as texts before the next open replaces the record set.
    const QStringList period = columnTexts(*rpt.DataSource(0), 0);
    EXPECT_EQ(period, QStringList({"HS1", "HS1"}));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), 11), QStringList({"", ""}));
    rpt.OpenSVCHS(QStringLiteral("1"));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), 0), period);

    // Period bounds are inclusive on both ends.
    rpt.setR_Date1(kServiceDay.addDays(2));
    rpt.setR_Date2(kServiceDay.addDays(2));
    rpt.OpenSVCSPKS(QStringLiteral("0"));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), 0), QStringList({"SK1", "SK1", "SK2"}));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), 11), QStringList({"HS1", "HS1", "<null>"}));
}

TEST_P(ServicePrint, AwkwardCriteriaReachTheStatementAsValues)
{
    job();
    rpt.setR_Date1(kServiceDay);
    rpt.setR_Date2(kServiceDay.addDays(9));
    // SV1 of customer C1 lies inside the period, so a quote that ended the text early would make
    // the condition true and list it. No row together with an open set means that each value, the
    // 10,000 characters and the emoji included, was compared as one whole text.
    for (const QString& v : {QStringLiteral("C1' OR '1'='1"), QStringLiteral("C\\1"), QString(10000, QLatin1Char('x')),
                             QStringLiteral("\U0001F600")}) {
        rpt.setR_Vendor(v);
        rpt.OpenSVCTandaTerima(QStringLiteral("0"));
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
        rpt.setFaktur(v);
        rpt.OpenHS();
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
    }
}

}  // namespace

// A TEST_P suite runs only once it is instantiated, so this line has to stay with the fixture it
// names.
ERP_DB_TEST_SUITE(ServicePrint);
