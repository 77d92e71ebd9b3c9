/*
 * Tests four service record types, chosen by the kind letters T, D, S and H, against a real
 * database through the ServiceTest fixture. A typical test seeds rows with the fixture's add
 * functions, sets the record's public fields, calls one operation, then reads the tables back with
 * scalar or compares serviceTables snapshots taken before and after. Documents form a chain in
 * which a T is named by a D, a D by an S or a quotation, and an S by an H; much of what is checked
 * depends on that chain. Failure tests arm cnn().failStatement(n) just before the call and disarm
 * it with 0 before reading anything back. Operator messages collect in prompter, and taking them
 * after each refusal keeps the next count or emptiness check honest.
 */
#include "ServiceFixture.h"

#include "BackendDatabase.h"
#include "service/clsHS.h"
#include "service/clsSPKS.h"
#include "service/clsService.h"
#include "service/clsServiceTT.h"

#include <functional>
#include <memory>

namespace {

// Any letter other than T, D or S yields a clsHS, so a mistyped kind in a case table tests the H
// record instead of failing here.
std::unique_ptr<ServiceRecord> recordOf(const QString& kind)
{
    if (kind == QLatin1String("T"))
        return std::make_unique<clsServiceTT>();
    if (kind == QLatin1String("D"))
        return std::make_unique<clsService>();
    if (kind == QLatin1String("S"))
        return std::make_unique<clsSPKS>();
    return std::make_unique<clsHS>();
}

// The result serves both as a column name in SQL text and as the field read from a record's
// dataset, so it has to match the table that recordOf's record reports.
QString numberField(const QString& kind) { return kind == QLatin1String("T") ? QStringLiteral("ServiceNo") : QStringLiteral("NoFaktur"); }

}  // namespace

class ServiceData : public ServiceTest {
protected:
    // A job chain with every way out of a picker: states, cancellation, later documents, quotations, and two
    // broken chains (a partner gone, an intake gone).
    void addChains()
    {
        // The intakes vary one property at a time: SV3 is unposted, SV4 is cancelled by its fourth
        // argument 1, and SV5 and SV8 carry an explicit 0 there, which must count as not cancelled
        // just like the value left out on SV1.
        addIntake("SV1", "C1", 1);
        addIntake("SV2", "C2", 1);
        addIntake("SV3", "C1", 0);
        addIntake("SV4", "C1", 1, 1);
        addIntake("SV5", "C1", 1, 0);
        addIntake("SV6", "GONE", 1);
        addIntake("SV7", "C1", 1);
        addIntake("SV8", "C2", 1, 0);
        // SV1 has several diagnoses on purpose, so HD1, HD3, HD5 and HD8 share a customer and
        // differ only in posting, approval and what names them later.
        addDoc("D", {.no = "HD1", .earlier = "SV1", .posted = 1, .approvedBy = "BOSS"});
        addDoc("D", {.no = "HD2", .earlier = "SV2", .posted = 1});
        addDoc("D", {.no = "HD3", .earlier = "SV1"});
        addDoc("D", {.no = "HD4", .earlier = "SV5", .posted = 1, .closed = 1});
        addDoc("D", {.no = "HD5", .earlier = "SV1", .posted = 1});
        // HD6 rests on SV6, whose customer GONE is the missing partner, and HD7 on an intake
        // number that was never added. SK5 and HS2 below hang from HD7, which carries the break
        // two further stages down.
        addDoc("D", {.no = "HD6", .earlier = "SV6", .posted = 1});
        addDoc("D", {.no = "HD7", .earlier = "SV-GONE", .posted = 1});
        addDoc("D", {.no = "HD8", .earlier = "SV1", .posted = 1});
        addQuotation("Q1", "HD5");
        // HD1 and HD2 are taken by work orders but by no quotation, HD5 by both, and HD8 by
        // neither. That is what lets the two diagnosis pickers give different answers.
        addDoc("S", {.no = "SK1", .earlier = "HD1", .posted = 1});
        addDoc("S", {.no = "SK2", .earlier = "HD2", .posted = 1});
        addDoc("S", {.no = "SK3", .earlier = "HD5"});
        addDoc("S", {.no = "SK4", .earlier = "HD1", .posted = 1, .closed = 1});
        addDoc("S", {.no = "SK5", .earlier = "HD7", .posted = 1});
        addDoc("H", {.no = "HS1", .earlier = "SK1"});
        addDoc("H", {.no = "HS2", .earlier = "SK5"});
    }
    // Reads the flag from the table, not from a record object, so a test sees what was written and
    // not what the record holds in memory.
    bool posted(const QString& kind, const QString& no)
    {
        const auto r = recordOf(kind);
        return scalar(QStringLiteral("select Posted from %1 where %2=?").arg(QString::fromLatin1(r->kind().table), numberField(kind)), {no})
            .toBool();
    }
};
ERP_DB_TEST_SUITE(ServiceData);

TEST_P(ServiceData, PickersOfferPostedOpenDocumentsThatTheNextStageHasNotTaken)
{
    // Worked through for intakes: SV1, SV2, SV5 and SV6 are named by a diagnosis, SV3 is unposted
    // and SV4 cancelled, which leaves SV7 and SV8. SV5 stays out although its diagnosis HD4 is
    // itself cancelled.
    addChains();
    struct Case {
        const char* kind;
        const char* lookTipe;
        const char* customer;
        QStringList rows;
    };
    // LookTipe "2" drops diagnoses a work order names, so only HD8 remains. The other values drop
    // those a quotation names: HD5 goes because of Q1, while HD1 and HD2 stay despite their work
    // orders. HD3 is unposted, HD4 cancelled, and HD6 and HD7 have broken chains, so they appear
    // in neither. The row order is compared too, ascending by number.
    const QList<Case> cases{
        {"T", "", "", {"SV7", "SV8"}},
        {"D", "2", "", {"HD8"}},
        {"D", "1", "", {"HD1", "HD2", "HD8"}},
        {"D", "1", "C2", {"HD2"}},
        {"D", "9", "", {"HD1", "HD2", "HD8"}},  // any kind but "2" is the quotation's
        {"D", "2", "C2", {}},
        {"S", "", "C2", {"SK2"}},        // the work-order picker keeps no customer
    };
    for (const Case& c : cases) {
        const auto r = recordOf(QString::fromLatin1(c.kind));
        r->LookTipe = QString::fromLatin1(c.lookTipe);
        r->VENDOR_ID = QString::fromLatin1(c.customer);
        r->Periode1 = r->Periode2 = QDate(2000, 1, 1);  // the picker ignores the list's period
        r->OpenDataLookUp();
        EXPECT_EQ(numbers(r->DataSource(0), numberField(QString::fromLatin1(c.kind))), c.rows)
            << c.kind << " " << c.lookTipe << " " << c.customer;
    }
}

// A document is reachable only if each earlier document and the customer at the root still exist.
// Posting and cancellation do not matter here, unlike in the pickers.
TEST_P(ServiceData, ABrokenChainHidesTheDocumentFromListPickerAndFind)
{
    addChains();
    struct Case {
        const char* kind;
        const char* customer;
        QStringList list;
    };
    // Lists run from the highest number down. SV6, HD6, HD7, SK5 and HS2 are the rows lost to a
    // broken chain; HS2 is lost because HS2 to SK5 to HD7 ends at a missing intake. HS1 leads back
    // through SK1, HD1 and SV1 to customer C1, so asking for C2 gives nothing.
    const QList<Case> cases{
        {"T", "", {"SV8", "SV7", "SV5", "SV4", "SV3", "SV2", "SV1"}},
        {"T", "C2", {"SV8", "SV2"}},
        {"D", "", {"HD8", "HD5", "HD4", "HD3", "HD2", "HD1"}},
        {"D", "C2", {"HD2"}},
        {"S", "", {"SK4", "SK3", "SK2", "SK1"}},
        {"H", "", {"HS1"}},
        {"H", "C2", {}},
    };
    for (const Case& c : cases) {
        const auto r = recordOf(QString::fromLatin1(c.kind));
        r->Periode1 = r->Periode2 = QDate(2026, 3, 10);
        // The list takes its customer filter from ID, whereas the picker test sets VENDOR_ID. An
        // empty value means no filter.
        r->ID = QString::fromLatin1(c.customer);
        r->OpenData();
        EXPECT_EQ(numbers(r->DataSource(0), numberField(QString::fromLatin1(c.kind))), c.list) << c.kind << " " << c.customer;
    }
    // Another day lists nothing.
    clsService other;
    other.Periode1 = other.Periode2 = QDate(2026, 3, 11);
    other.OpenData();
    EXPECT_TRUE(other.Eof());

    struct Find {
        const char* kind;
        const char* no;
        const char* customer;
        bool found;
    };
    // HD3 is unposted and HD4 cancelled, yet both are found. HD2 exists but its intake SV2 belongs
    // to C2, so a search limited to C1 must miss it.
    const QList<Find> finds{{"D", "HD3", "", true},   {"D", "HD4", "C1", true}, {"D", "HD2", "C1", false},
                            {"D", "HD6", "", false},  {"D", "HD7", "", false},  {"S", "SK5", "", false},
                            {"S", "SK3", "", true},   {"T", "SV6", "", false},  {"T", "SV3", "", true},
                            {"D", "HD-NONE", "", false}};
    for (const Find& f : finds) {
        const auto r = recordOf(QString::fromLatin1(f.kind));
        // A leftover value has to be replaced on a hit and cleared on a miss; without it, a
        // FindData that left the field untouched after a miss would go unnoticed.
        r->TEKNISI = QStringLiteral("sebelumnya");
        // An intake is looked up with an empty kind, the other records with their own letter.
        const QString kindValue = QString::fromLatin1(f.kind) == QLatin1String("T") ? QString() : QString::fromLatin1(f.kind);
        EXPECT_EQ(r->FindData(QString::fromLatin1(f.no), kindValue, QString::fromLatin1(f.customer)), f.found) << f.no;
        EXPECT_EQ(r->NoFaktur, f.found ? QString::fromLatin1(f.no) : QString()) << f.no;
        EXPECT_EQ(r->TEKNISI, f.found ? QStringLiteral("Tono") : QString()) << f.no;
        // A miss resets the date to a usable day instead of leaving it null.
        if (!f.found) {
            EXPECT_EQ(r->Tanggal, QDate(2026, 3, 10));
        }
        // Looking up one document must not open the list's dataset as a side effect.
        EXPECT_FALSE(r->DataSource(0)->isOpen());
    }
}

TEST_P(ServiceData, FoundDiagnosisCarriesItsChainAndQuotationFields)
{
    addChains();
    // HD4 is used because it is cancelled and posted at once, so both flags can be checked as true
    // on one record.
    exec("update Svc_Service set Ket='Garansi 3 bulan', Payment='Tunai', Franco='Jakarta', QuotationNo=NULL where NoFaktur='HD4'");
    clsService d;
    // Starting from a non-empty value shows that the NULL column really overwrites the field.
    d.QuoNo = QStringLiteral("old");
    ASSERT_TRUE(d.FindData(QStringLiteral("HD4"), QStringLiteral("D"), QString()));
    // These values come from three places: the diagnosis row gives the intake number, the intake
    // SV5 gives the goods, and its customer C1 gives the name.
    EXPECT_EQ(d.TandaTerima, QStringLiteral("SV5"));
    EXPECT_EQ(d.VENDOR_ID, QStringLiteral("C1"));
    EXPECT_EQ(d.Vendor_Name, QStringLiteral("Pelanggan Satu"));
    EXPECT_EQ(d.NamaBarang, QStringLiteral("Printer SV5"));
    EXPECT_EQ(d.Contact, QStringLiteral("Budi"));
    EXPECT_EQ(d.Uraian, QStringLiteral("Ganti head"));
    EXPECT_EQ(d.Keterangan, QStringLiteral("Garansi 3 bulan"));
    EXPECT_EQ(d.QuoNo, QString());  // NULL reads as empty
    EXPECT_EQ(d.Payment, QStringLiteral("Tunai"));
    EXPECT_TRUE(d.Cancel);
    EXPECT_TRUE(d.Posted);
    EXPECT_EQ(d.ApproveBy, QString());
}

TEST_P(ServiceData, PostingRangesFlipExactlyTheDocumentsEachKindAllows)
{
    // Each kind's unposting leaves posted what a later document draws on: an intake a diagnosis names, a
    // diagnosis a quotation or a work order names, a work order a result names. Diagnoses and results: posting
    // needs an approver. Every posting needs the earlier document posted.
    addIntake("SV1", "C1", 0);
    addIntake("SV2", "C1", 1);
    addIntake("SV3", "C1", 0, QVariant(), QDate(2026, 3, 11));  // outside the dates
    addIntake("SV4", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV2", .approvedBy = "BOSS"});
    addDoc("D", {.no = "HD2", .earlier = "SV2"});
    // An approver of one blank counts as no approver, so HD3 must stay unposted like HD2.
    addDoc("D", {.no = "HD3", .earlier = "SV2", .approvedBy = " "});
    addDoc("D", {.no = "HD4", .earlier = "SV2", .posted = 1, .approvedBy = "BOSS"});
    addDoc("D", {.no = "HD5", .earlier = "SV2", .posted = 1});
    addDoc("D", {.no = "HD6", .earlier = "SV2", .posted = 1, .approvedBy = "BOSS"});
    addDoc("D", {.no = "HD9", .earlier = "SV2", .approvedBy = "BOSS"});  // beyond the numbers
    addQuotation("Q1", "HD4");
    addDoc("S", {.no = "SK1", .earlier = "HD5"});
    addDoc("S", {.no = "SK2", .earlier = "HD5", .posted = 1});
    addDoc("S", {.no = "SK3", .earlier = "HD5", .posted = 1});
    addDoc("H", {.no = "HS1", .earlier = "SK2", .approvedBy = "BOSS"});
    addDoc("H", {.no = "HS2", .earlier = "SK2"});
    addDoc("H", {.no = "HS3", .earlier = "SK2", .posted = 1, .approvedBy = "BOSS"});
    struct Case {
        const char* kind;
        bool post;
        const char* first;
        const char* last;
        QStringList flipped;
    };
    // Each range holds documents that must stay put. Posting HD1 to HD6 flips only HD1, since HD2
    // and HD3 lack an approver and the rest are already posted. Unposting the same range flips
    // only HD6, since Q1 names HD4 and work orders name HD5. For intakes, SV2 is held by its
    // diagnoses and SV3 by its date, leaving SV1 to post and SV4 to unpost.
    const QList<Case> cases{
        {"T", true, "SV1", "SV4", {"SV1"}},
        {"T", false, "SV1", "SV4", {"SV4"}},
        {"D", true, "HD1", "HD6", {"HD1"}},
        {"D", false, "HD1", "HD6", {"HD6"}},
        {"S", true, "SK1", "SK3", {"SK1"}},
        {"S", false, "SK1", "SK3", {"SK3"}},
        {"H", true, "HS1", "HS3", {"HS1"}},
        {"H", false, "HS1", "HS3", {"HS3"}},
    };
    for (const Case& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        const auto r = recordOf(kind);
        // Taken before the run and compared after the flipped rows are put back, so a change to
        // any other row or column in the snapshot shows up. The restore is also what lets the
        // cases share one set of rows.
        const QStringList before = serviceTables();
        r->Post_Date1 = r->Post_Date2 = QDate(2026, 3, 10);
        r->Post_Faktur1 = QString::fromLatin1(c.first);
        r->Post_Faktur2 = QString::fromLatin1(c.last);
        const costing::PostResult result = r->Post(c.post);
        EXPECT_TRUE(result.isCompleted()) << c.kind << c.post;
        EXPECT_EQ(result.numbers(), c.flipped) << c.kind << c.post;
        for (const QString& no : c.flipped)
            EXPECT_EQ(posted(kind, no), c.post) << no;
        // Put back for the next case; nothing else moved (the approvers too).
        for (const QString& no : c.flipped)
            exec(QStringLiteral("update %1 set Posted=? where %2=?").arg(QString::fromLatin1(r->kind().table), numberField(kind)),
                 {c.post ? 0 : 1, no});
        EXPECT_EQ(serviceTables(), before) << c.kind << c.post;
    }
    // A range in which nothing matches writes nothing and is no failure.
    clsHS h;
    h.Post_Date1 = h.Post_Date2 = QDate(2026, 3, 10);
    // HS2 is unposted but has no approver, so the range covers a document and still has nothing to
    // flip. The outcome must differ from Failed.
    h.Post_Faktur1 = h.Post_Faktur2 = QStringLiteral("HS2");
    EXPECT_EQ(h.Post(true).kind(), costing::PostResult::Kind::NothingToDo);
    // A print posts whatever the approval.
    clsService d;
    // HD2 has no approver, so the range posting above passed it over, yet printing posts it. Only
    // the number is set; no dates or range are needed.
    d.NoFaktur = QStringLiteral("HD2");
    d.UpdatePrint();
    EXPECT_TRUE(posted("D", "HD2"));
    EXPECT_TRUE(prompter.empty());
}

// Sweeps a fault over the run's statements in turn. While n falls within the run, it must fail
// whole, with no document posted; once n passes the last statement, the run completes and the
// sweep ends.
TEST_P(ServiceData, APostingRunThatFailsWritesNothing)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .approvedBy = "BOSS"});
    addDoc("D", {.no = "HD2", .earlier = "SV1", .approvedBy = "BOSS"});
    const QStringList before = serviceTables();
    bool completed = false;
    for (int n = 1; n <= 10 && !completed; ++n) {
        clsService d;
        d.Post_Date1 = d.Post_Date2 = QDate(2026, 3, 10);
        // The bounds compare as text, so "0" to "zzz" takes in both HD numbers.
        d.Post_Faktur1 = QStringLiteral("0");
        d.Post_Faktur2 = QStringLiteral("zzz");
        cnn().failStatement(n);
        const costing::PostResult r = d.Post(true);
        // Disarmed before the checks, so that a fault the run did not reach cannot hit the test's
        // own queries.
        cnn().failStatement(0);
        if (r.isCompleted()) {
            EXPECT_EQ(r.numbers(), (QStringList{"HD1", "HD2"}));
            completed = true;
            break;
        }
        EXPECT_EQ(r.kind(), costing::PostResult::Kind::Failed) << n;
        EXPECT_EQ(serviceTables(), before) << n;
        // Exactly one message per failure. Taking it also empties the prompter for the next pass.
        EXPECT_EQ(prompter.take().size(), 1) << n;
    }
    // Guards the bound of ten: had each pass failed, the loop would end quietly without ever
    // showing a successful run.
    EXPECT_TRUE(completed);
}

// HD1 may be deleted because it is unposted and nothing names it; HD2 is equally unposted but SK1
// draws on it.
TEST_P(ServiceData, DeleteTakesLinesAndHeaderTogetherOnlyWhileUnpostedAndUnnamed)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .lines = {"Stock:A", "Charges:999"}});
    addDoc("D", {.no = "HD2", .earlier = "SV1", .lines = {"Stock:B"}});
    addDoc("S", {.no = "SK1", .earlier = "HD2", .lines = {"Stock:B"}});
    // A failure at each statement leaves everything as it was.
    const QStringList before = serviceTables();
    for (int n = 1; n <= 20; ++n) {
        clsService d;
        d.NoFaktur = QStringLiteral("HD1");
        cnn().failStatement(n);
        d.DeleteData();
        cnn().failStatement(0);
        // DeleteData's outcome is read from the table: a missing header means the fault lay beyond
        // its last statement and the delete went through.
        if (scalar("select count(*) from Svc_Service where NoFaktur='HD1'").toInt() == 0)
            break;
        EXPECT_EQ(serviceTables(), before) << n;
        EXPECT_EQ(prompter.take().size(), 1) << n;
    }
    // Also catches a sweep that never succeeded, since HD1's two lines would then still be there.
    // HD2's line shows that the delete kept to its own document.
    EXPECT_EQ(scalar("select count(*) from Svc_Service_Detail where NoFaktur='HD1'").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from Svc_Service_Detail where NoFaktur='HD2'").toInt(), 1);
    // Named by a work order (or posted meanwhile): kept, and the operator told it changed.
    const QStringList kept = serviceTables();
    clsService named;
    named.NoFaktur = QStringLiteral("HD2");
    // Starts false so that namedByNext has to report success itself; its return value alone says
    // only whether a later document was found.
    bool ok = false;
    EXPECT_TRUE(named.namedByNext(&ok));
    EXPECT_TRUE(ok);
    named.DeleteData();
    EXPECT_EQ(serviceTables(), kept);
    EXPECT_EQ(prompter.take().size(), 1);
    // SV1 is posted and also still named by HD2, and the refusal again has to produce one message
    // and no write.
    clsServiceTT intake;
    intake.ServiceNo = QStringLiteral("SV1");
    intake.DeleteData();  // posted
    EXPECT_EQ(serviceTables(), kept);
    EXPECT_EQ(prompter.take().size(), 1);
}

// The number is QTS-, the date as yymmdd and a three-digit counter that starts again at 001 on a
// new day.
TEST_P(ServiceData, TheServiceQuotationNumberIsDrawnOnceADay)
{
    addIntake("SV1", "C1", 1);
    for (const char* no : {"HD1", "HD2", "HD3"})
        addDoc("D", {.no = no, .earlier = "SV1"});
    const auto quoNo = [this](const char* no) {
        return scalar("select QuotationNo from Svc_Service where NoFaktur=?", {QString::fromLatin1(no)}).toString();
    };
    clsService d;
    d.NoFaktur = QStringLiteral("HD1");
    d.UpdateQuotationNo();
    // The second call must keep the number already drawn. HD1 still reads 001, and HD2 then gets
    // 002 and not 003, so no number was used up either.
    d.UpdateQuotationNo();
    EXPECT_EQ(quoNo("HD1"), QStringLiteral("QTS-260310001"));
    d.NoFaktur = QStringLiteral("HD2");
    d.UpdateQuotationNo();
    EXPECT_EQ(quoNo("HD2"), QStringLiteral("QTS-260310002"));
    sys().setToday(QDate(2026, 3, 11));
    d.NoFaktur = QStringLiteral("HD3");
    d.UpdateQuotationNo();
    EXPECT_EQ(quoNo("HD3"), QStringLiteral("QTS-260311001"));
    EXPECT_TRUE(prompter.empty());
}

TEST_P(ServiceData, CancelAndRestoreLeaveADiagnosisAWorkOrderOrQuotationNamesAloneAndSaySo)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .posted = 1});
    addDoc("D", {.no = "HD2", .earlier = "SV1", .posted = 1, .closed = 0});
    addDoc("D", {.no = "HD3", .earlier = "SV1", .posted = 1, .closed = 1});
    addDoc("S", {.no = "SK1", .earlier = "HD2"});
    addQuotation("Q1", "HD3");
    // Keeps NULL apart from 0, because a diagnosis that was never cancelled may hold either and a
    // restore is expected to write 0.
    const auto closed = [this](const char* no) {
        const QVariant v = scalar("select CLosed from Svc_Service where NoFaktur=?", {QString::fromLatin1(no)});
        return v.isNull() ? QStringLiteral("null") : v.toString();
    };
    clsService d;
    d.NoFaktur = QStringLiteral("HD1");
    EXPECT_TRUE(d.CancelOrder(true));
    EXPECT_EQ(closed("HD1"), QStringLiteral("1"));
    EXPECT_TRUE(d.CancelOrder(false));
    EXPECT_EQ(closed("HD1"), QStringLiteral("0"));
    EXPECT_TRUE(prompter.empty());
    // Named: the flag stays, the refusal names the document, cancel or restore.
    const QStringList before = serviceTables();
    // SK1 is itself unposted, yet naming HD2 is enough to block the cancellation.
    d.NoFaktur = QStringLiteral("HD2");
    EXPECT_FALSE(d.CancelOrder(true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hasil Diagnosa HD2 sudah dipakai SPKS SK1, tidak dapat dicancel...!!!"});
    // HD3 is already cancelled, so this is the restore direction; it is held by a quotation where
    // HD2 was held by a work order, and the message ends differently.
    d.NoFaktur = QStringLiteral("HD3");
    EXPECT_FALSE(d.CancelOrder(false));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hasil Diagnosa HD3 sudah dipakai Quotation Q1, tidak dapat dikembalikan...!!!"});
    EXPECT_EQ(serviceTables(), before);
    // One gone since the list showed it: told, nothing written.
    d.NoFaktur = QStringLiteral("HD7");
    EXPECT_FALSE(d.CancelOrder(true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hasil Diagnosa HD7 telah diubah di komputer lain sejak ditampilkan, periksa kembali...!!!"});
    // A failing statement is told and leaves the flag as it was.
    for (int n = 1; n <= 6; ++n) {
        d.NoFaktur = QStringLiteral("HD1");
        cnn().failStatement(n);
        const bool written = d.CancelOrder(true);
        cnn().failStatement(0);
        if (written)
            break;
        EXPECT_EQ(closed("HD1"), QStringLiteral("0")) << n;
        EXPECT_EQ(prompter.take().size(), 1) << n;
    }
    EXPECT_EQ(closed("HD1"), QStringLiteral("1"));
}

// approvalSeen captures the document's state as FindData read it, and Approve compares that with
// the tables before writing. A caller must therefore take it when the approver sees the document,
// not just before approving.
TEST_P(ServiceData, AnApprovalAppliesOnlyToTheDocumentAsTheApproverSawIt)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1"});
    clsService d;
    ASSERT_TRUE(d.FindData(QStringLiteral("HD1"), QStringLiteral("D"), QString()));
    const QString seen = d.approvalSeen();
    EXPECT_EQ(d.Approve(true, seen), ApprovalGuard::Result::Done);
    EXPECT_EQ(scalar("select Approve_By from Svc_Service where NoFaktur='HD1'").toString(), oSystem->userid);
    // Seen before the approval: another workstation's approval came between.
    EXPECT_EQ(d.Approve(false, seen), ApprovalGuard::Result::Stale);
    EXPECT_EQ(prompter.take().size(), 1);
    ASSERT_TRUE(d.FindData(QStringLiteral("HD1"), QStringLiteral("D"), QString()));
    EXPECT_EQ(d.Approve(false, d.approvalSeen()), ApprovalGuard::Result::Done);
    EXPECT_EQ(scalar("select Approve_By from Svc_Service where NoFaktur='HD1'").toString(), QString());
    // Withdrawing stores an empty string, not NULL. The comparison above cannot tell the two
    // apart, because both read back as an empty QString.
    EXPECT_FALSE(scalar("select Approve_By from Svc_Service where NoFaktur='HD1'").isNull());
    // An edit saved on another workstation after the approver's list was read: not approved.
    struct Edit {
        const char* name;
        const char* sql;
    };
    // One edit touches only a line and the other only the header's modification time, so the
    // captured state has to cover both tables.
    for (const Edit& e : {Edit{"a line's quantity", "update Svc_Service_Detail set Qty=Qty+1 where NoFaktur='HD2'"},
                          Edit{"the header saved", "update Svc_Service set Last_Mod_Date='2026-03-10 11:00:00' where NoFaktur='HD2'"}}) {
        SCOPED_TRACE(e.name);
        // Header and lines are rebuilt for each edit, so the second starts without the first one's
        // changes. The time is then fixed at 09:00 so that 11:00 is certain to differ.
        exec("delete from Svc_Service where NoFaktur='HD2'");
        exec("delete from Svc_Service_Detail where NoFaktur='HD2'");
        addDoc("D", {.no = "HD2", .earlier = "SV1", .lines = {"Stock:A"}});
        exec("update Svc_Service set Last_Mod_Date='2026-03-10 09:00:00' where NoFaktur='HD2'");
        ASSERT_TRUE(d.FindData(QStringLiteral("HD2"), QStringLiteral("D"), QString()));
        const QString before = d.approvalSeen();
        exec(QString::fromLatin1(e.sql));
        EXPECT_EQ(d.Approve(true, before), ApprovalGuard::Result::Stale);
        EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Hasil Diagnosa HD2"))});
        // NULL and an empty string both count as not approved.
        EXPECT_TRUE(scalar("select coalesce(Approve_By,'') from Svc_Service where NoFaktur='HD2'").toString().isEmpty());
    }
    // Read by its number with lines and approved at once: what was remembered is the whole state compared.
    exec("delete from Svc_Service where NoFaktur='HD2'");
    exec("delete from Svc_Service_Detail where NoFaktur='HD2'");
    addDoc("D", {.no = "HD2", .earlier = "SV1", .lines = {"Stock:A"}});
    ASSERT_TRUE(d.FindData(QStringLiteral("HD2"), QStringLiteral("D"), QString()));
    EXPECT_EQ(d.Approve(true, d.approvalSeen()), ApprovalGuard::Result::Done);
    EXPECT_EQ(scalar("select Approve_By from Svc_Service where NoFaktur='HD2'").toString(), oSystem->userid);
}

TEST_P(ServiceData, IntakeSaveDrawsItsNumberAtTheSaveAndChangesOnlyAnUnpostedReceipt)
{
    clsServiceTT t;
    t.Tanggal = t.EstDate = QDate(2026, 3, 10);
    // A null purchase date is not stored as such; it is expected back as the noPurchaseDate value.
    t.TglBeli = QDate();
    t.BpId = QStringLiteral("C1");
    // The quotes and backslash would break text pasted into SQL unescaped, and the emoji needs
    // four bytes in UTF-8, which a narrower column character set could not hold.
    t.STOCKNAME = QStringLiteral("Printer 'L' \\ 😀");
    t.TEKNISI = QStringLiteral("Tono");
    t.Problem = QStringLiteral("Mati\r\ntotal");
    t.QTY = 2;
    // Another workstation saved the number this window showed.
    addIntake("SV-260310001");
    // The number on screen is only a suggestion for a new receipt. With 001 taken, the save must
    // draw 002 and put it back into ServiceNo.
    t.ServiceNo = QStringLiteral("SV-260310001");
    ASSERT_EQ(t.UpdateData(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(t.ServiceNo, QStringLiteral("SV-260310002"));
    clsServiceTT back;
    ASSERT_TRUE(back.FindData(QStringLiteral("SV-260310002")));
    EXPECT_EQ(back.STOCKNAME, t.STOCKNAME);
    EXPECT_EQ(back.Problem, QStringLiteral("Mati\r\ntotal"));
    EXPECT_EQ(back.TglBeli, clsServiceTT::noPurchaseDate());
    EXPECT_EQ(back.CustRefNo, QString());
    // CustRefNo was never set, and it must be stored as an empty string, not NULL, which the
    // QString comparison alone would not show.
    EXPECT_FALSE(scalar("select CustRefNo from Svc_TandaTerima where ServiceNo='SV-260310002'").isNull());
    EXPECT_EQ(back.QTY, 2);
    EXPECT_FALSE(back.Posted);
    // A fault at each statement of a new save leaves nothing.
    const QStringList before = serviceTables();
    bool saved = false;
    for (int n = 1; n <= 10 && !saved; ++n) {
        clsServiceTT f;
        f.BpId = QStringLiteral("C2");
        f.STOCKNAME = f.TEKNISI = f.Problem = QStringLiteral("x");
        cnn().failStatement(n);
        const auto r = f.UpdateData(true);
        cnn().failStatement(0);
        // The error number is global, so it is cleared to keep one pass from influencing the next.
        nErrNo = 0;
        saved = r == DocumentSave::Result::Saved;
        if (!saved) {
            // Compared only after a failed save, since the pass that succeeds rightly adds a
            // receipt.
            EXPECT_EQ(serviceTables(), before) << n;
        }
    }
    EXPECT_TRUE(saved);
    // Posted meanwhile: the change writes nothing.
    exec("update Svc_TandaTerima set Posted=1 where ServiceNo='SV-260310002'");
    // A new snapshot is needed because the test's own update has just changed the table.
    const QStringList afterPosting = serviceTables();
    back.TEKNISI = QStringLiteral("Budi");
    // back was read while the receipt was unposted and still holds Posted as false, so the refusal
    // must come from the table's state at the save, not from the record's copy.
    EXPECT_EQ(back.UpdateData(false), DocumentSave::Result::Stale);
    EXPECT_EQ(serviceTables(), afterPosting);
    nErrNo = 0;
}
