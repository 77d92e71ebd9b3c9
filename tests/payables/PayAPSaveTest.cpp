// The payable validation's check and save on both backends: what each line may settle, the home-currency
// amounts it carries, the posted save at a net of 0 with its journal, and that nothing is half-written.
#include "APFixture.h"

#include "TableContents.h"
#include "ledger/JournalCheck.h"
#include "payables/PayAPSave.h"
#include "payables/clsPayAP.h"

namespace {

using payables::PayableValidation;

class PayAPSave : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("2-1000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("BIAYALAIN"))] = QStringLiteral("7-1200");
        // Invoices of V1 in IDR: AP-1 1,000 + 110 (400 + 44 of it settled by VX), AP-2 1,000,000.00 without VAT,
        // AP-F VAT-free, AP-L dated after the validation, AP-W of V2, AP-U in USD; the debit note ND-1 500 + 55
        // booked at rate 2 (home 1,000 + 110).
        addInvoice({.no = "AP-1", .posted = true});
        addInvoice({.no = "AP-2", .dpp = 1000000, .ppn = 0, .posted = true});
        addInvoice({.no = "AP-F", .posted = true, .freePpn = true});
        addInvoice({.no = "AP-L", .gl = QDate(2026, 3, 12), .posted = true});
        addInvoice({.no = "AP-W", .posted = true, .vendor = "V2"});
        addInvoice({.no = "AP-U", .posted = true, .cur = "USD"});
        addInvoice({.no = "ND-1", .dpp = 500, .ppn = 55, .posted = true, .tipe = "R", .rate = 2});
        addValidation("VX", "AP-1", 400, 44);
        exec("update Inv_Validasi_Hutang_Detail set TotalDPP_IDR=400, TotalPPN_IDR=44 where PayNo='VX'");
    }
    static PayableValidation draft(const QList<validation::Line>& lines, const QString& number = QString())
    {
        PayableValidation v;
        v.number = number;
        v.date = QDate(2026, 3, 10);
        v.supplierId = QStringLiteral("V1");
        v.currency = QStringLiteral("IDR");
        v.remark = QStringLiteral("it's \\ paid");
        v.lines = lines;
        return v;
    }
    QStringList tables() const
    {
        return {QStringLiteral("Inv_Validasi_Hutang"), QStringLiteral("Inv_Validasi_Hutang_Detail"), QStringLiteral("v_GLNOTA"),
                QStringLiteral("v_GLJURNAL")};
    }
    QStringList journalCheck()
    {
        QStringList findings;
        ledger::JournalCheckSink sink;
        sink.addLine = [&](const QString& l) {
            if (l.startsWith(QLatin1String("Error")))
                findings << l;
        };
        EXPECT_TRUE(ledger::runJournalCheck(true, 3, 2026, sink).ok);
        return findings;
    }
};
ERP_DB_TEST_SUITE(PayAPSave);

TEST_P(PayAPSave, EachLineSettlesAtMostWhatIsOpenAndCarriesItsHomeCurrencyShare)
{
    struct Case {
        const char* name;
        QList<validation::Line> lines;
        const char* number;  // the validation's own
        const char* message;
        QList<double> home;  // homeDpp, homePpn of each line when it passes
    } const cases[] = {
        {"the open part of an invoice", {{"B", "AP-1", "", 600, 66}}, "", "", {600, 66}},
        {"a cent over its base", {{"B", "AP-1", "", 600.01, 0}}, "", " Sisa AP : 'AP-1'  adalah 600.00...!!!", {}},
        {"two lines of one invoice together", {{"B", "AP-1", "", 300, 0}, {"B", "ap-1", "", 300.01, 0}}, "",
         " Sisa AP : 'AP-1'  adalah 600.00...!!!", {}},
        {"a cent over its VAT", {{"B", "AP-1", "", 0, 66.01}}, "", " Sisa PPN AP : 'AP-1'  adalah 66.00...!!!", {}},
        {"its own earlier lines left out", {{"B", "AP-1", "", 1000, 110}}, "VX", "", {1000, 110}},
        {"a cent over a million", {{"B", "AP-2", "", 1000000.01, 0}}, "", " Sisa AP : 'AP-2'  adalah 1,000,000.00...!!!", {}},
        {"VAT on a VAT-free invoice", {{"B", "AP-F", "", 10, 0.01}}, "", " Sisa PPN AP : 'AP-F'  adalah 0.00...!!!", {}},
        {"another supplier's", {{"B", "AP-W", "", 1, 0}}, "", "No AP : 'AP-W' tidak ditemukan ...!!!", {}},
        {"another currency's", {{"B", "AP-U", "", 1, 0}}, "", "No AP : 'AP-U' tidak ditemukan ...!!!", {}},
        {"no such invoice", {{"B", "AP-9", "", 1, 0}}, "", "No AP : 'AP-9' tidak ditemukan ...!!!", {}},
        {"an invoice after the validation", {{"B", "AP-L", "", 1, 0}}, "", "Tgl Faktur AP-L lebih besar dari tanggal validasi", {}},
        {"the whole debit note", {{"R", "ND-1", "", -500, -55}}, "", "", {-1000, -110}},
        {"a cent over the note", {{"R", "ND-1", "", -500.01, 0}}, "", " Sisa DPP Nota Debet : 'ND-1'  adalah 500.00...!!!", {}},
        {"a note number as an invoice", {{"B", "ND-1", "", 1, 0}}, "", "No AP : 'ND-1' tidak ditemukan ...!!!", {}},
        {"a down payment is not tested", {{"P", "DP-9", "", -99, -9, -5, -6}}, "", "", {-5, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayableValidation v = draft(c.lines, QString::fromLatin1(c.number));
        EXPECT_EQ(payables::checkPayables(v), QString::fromLatin1(c.message));
        nErrNo = 0;
        sErrMsg.clear();
        if (c.home.isEmpty())
            continue;
        QList<double> home;
        for (const validation::Line& l : v.lines)
            home << l.homeDpp << l.homePpn;
        EXPECT_EQ(home, c.home);
    }
}

TEST_P(PayAPSave, ANetOfZeroIsSavedPostedWithTheJournalOfItsHomeCurrencyDifference)
{
    // 500 + 55 of AP-1 against the whole of ND-1: 0 in IDR, 555 - 1,110 at home.
    PayableValidation v = draft({{"B", "AP-1", "one", 500, 55}, {"R", "ND-1", "two", -500, -55}});
    ASSERT_EQ(payables::checkPayables(v), QString());
    ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_TRUE(v.number.startsWith(QStringLiteral("VH-"))) << v.number.toStdString();
    auto h = cnn().query(QStringLiteral("select * from Inv_Validasi_Hutang where PayNo=?"), {v.number});
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(h->number(QStringLiteral("Posted")), 1);
    EXPECT_EQ(h->text(QStringLiteral("Keterangan")), QStringLiteral("it's \\ paid"));
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail where PayNo=?", {v.number}), 2);
    auto j = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA=? order by GLDEBET desc"), {v.number});
    ASSERT_EQ(j->RecordCount(), 2);
    EXPECT_EQ(j->text(QStringLiteral("GLNOACC")), QStringLiteral("7-1200"));
    EXPECT_DOUBLE_EQ(j->number(QStringLiteral("GLDEBET")), 555);

    // A net other than 0: unposted, the journal gone; the home amounts follow the changed line.
    v.lines[0].dpp = 400;
    ASSERT_EQ(payables::savePayableValidation(v, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang where Posted=0 and PayNo=?", {v.number}), 1);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {v.number}), 0);
    EXPECT_DOUBLE_EQ(scalar("select TotalDPP_IDR from Inv_Validasi_Hutang_Detail where PayNo=? and Keterangan='one'", {v.number}).toDouble(),
                     400);
    // Approved meanwhile: no longer this window's to change.
    exec("update Inv_Validasi_Hutang set Approve_By='BOSS' where PayNo=?", {v.number});
    const QStringList before = tableContents(tables());
    EXPECT_EQ(payables::savePayableValidation(v, false), DocumentSave::Result::Stale);
    EXPECT_EQ(tableContents(tables()), before);
    nErrNo = 0;
    sErrMsg.clear();

    // A zero net without a home-currency difference: posted without a journal; deleted with what it wrote.
    PayableValidation even = draft({{"B", "AP-2", "", 1000, 0}, {"B", "AP-2", "", -1000, 0}});
    clsPayAP list;
    ASSERT_EQ(payables::savePayableValidation(even, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang where Posted=1 and PayNo=?", {even.number}), 1);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {even.number}), 0);
    // The posted one with its difference unposted and deleted: its journal goes with it, and the check finds
    // nothing in what is left.
    exec("update Inv_Validasi_Hutang set Approve_By=NULL");
    v.lines[0].dpp = 500;
    ASSERT_EQ(payables::savePayableValidation(v, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    ASSERT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {v.number}), 1);
    exec("update Inv_Validasi_Hutang set Posted=0 where PayNo=?", {v.number});
    list.NoFaktur = v.number;
    ASSERT_TRUE(list.DeleteData());
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {v.number}), 0);
    EXPECT_EQ(count("select count(*) from v_GLJURNAL where GLNOTA=?", {v.number}), 0);
    EXPECT_EQ(journalCheck(), QStringList());
}

TEST_P(PayAPSave, TwoValidationsCannotSettleOneOpenAmountTwice)
{
    // Both windows checked AP-1 while 600 + 66 was open; the first to save takes it.
    PayableValidation first = draft({{"B", "AP-1", "", 600, 66}});
    PayableValidation second = draft({{"B", "AP-1", "", 100, 0}});
    EXPECT_EQ(payables::checkPayables(first), QString());
    EXPECT_EQ(payables::checkPayables(second), QString());
    ASSERT_EQ(payables::savePayableValidation(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList after = tableContents(tables());
    EXPECT_EQ(payables::savePayableValidation(second, true), DocumentSave::Result::Failed);
    EXPECT_EQ(sErrMsg, QStringLiteral(" Sisa AP : 'AP-1'  adalah 0.00...!!!"));
    EXPECT_EQ(tableContents(tables()), after);
    nErrNo = 0;
    sErrMsg.clear();
}

// The window priced the lines; another workstation then booked AP-1 again at twice its home amounts (as after
// unposting, editing and posting it) before the save held it. The lines carry the home amounts of AP-1 as the
// save read it under its hold. The other workstation writes as soon as the save has begun (PostgreSQL only: a
// SQLite transaction holds the whole database from its start), or while the save, having lost a deadlock,
// waits to be tried again.
TEST_P(PayAPSave, TheLinesCarryTheHomeAmountsOfTheDocumentsAsReadUnderTheHold)
{
    struct Case {
        const char* name;
        const char* moment;  // the pause point at which the other workstation writes
        bool lostDeadlock;   // the save's first try loses a deadlock after it began
    } const cases[] = {
        {"changed after the save began", "number-checked", false},
        {"changed while the save waited to be tried again", "save-retry", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.lostDeadlock && cnn().backend() == db::Backend::SQLite)
            continue;
        exec("update Inv_AP set GRNDPP_IDR=1000, TotalPPN_IDR=110 where NoFaktur='AP-1'");
        PayableValidation v = draft({{"B", "AP-1", "", 100, 11}});
        ASSERT_EQ(payables::checkPayables(v), QString());
        ASSERT_EQ(QList<double>({v.lines[0].homeDpp, v.lines[0].homePpn}), QList<double>({100, 11}));
        bool begun = false, changed = false;
        cnn().setPauseHandler([&](const QString& point) {
            if (point == QLatin1String("number-checked") && !begun) {
                begun = true;
                if (c.lostDeadlock)
                    cnn().failStatement(1, db::Connection::Fault::Deadlock);
            }
            if (point == QLatin1String(c.moment) && !changed) {
                changed = true;
                auto other = database().openAnother();
                EXPECT_TRUE(other->execute(QStringLiteral("update Inv_AP set GRNDPP_IDR=2000, TotalPPN_IDR=220 where NoFaktur='AP-1'")))
                    << other->errorText().toStdString();
            }
        });
        const DocumentSave::Result r = payables::savePayableValidation(v, true);
        cnn().setPauseHandler(nullptr);
        cnn().failStatement(0);
        ASSERT_EQ(r, DocumentSave::Result::Saved) << sErrMsg.toStdString();
        EXPECT_TRUE(changed);
        auto l = cnn().query(QStringLiteral("select InvoiceNo, TotalDPP_IDR, TotalPPN_IDR from Inv_Validasi_Hutang_Detail where PayNo=? "
                                            "order by SeqNo"),
                             {v.number});
        QStringList lines;
        for (l->MoveFirst(); !l->Eof(); l->MoveNext())
            lines << QStringLiteral("%1 %2 %3").arg(l->text(QStringLiteral("InvoiceNo"))).arg(l->number(QStringLiteral("TotalDPP_IDR")))
                         .arg(l->number(QStringLiteral("TotalPPN_IDR")));
        EXPECT_EQ(lines, QStringList{"AP-1 200 22"});
    }
}

TEST_P(PayAPSave, AFailureAtAnyStatementLeavesHeaderLinesAndJournalAsTheyWere)
{
    PayableValidation stored = draft({{"B", "AP-1", "one", 500, 55}, {"R", "ND-1", "two", -500, -55}});
    ASSERT_EQ(payables::savePayableValidation(stored, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    ASSERT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {stored.number}), 1);
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        const QStringList before = tableContents(tables());
        int n = 1;
        for (;; ++n) {
            PayableValidation attempt = isNew ? draft({{"B", "AP-2", "", 10, 0}, {"B", "AP-2", "", -10, 0}}) : stored;
            if (!isNew)
                attempt.lines[0].remark = QStringLiteral("changed");
            cnn().failStatement(n);
            const DocumentSave::Result r = payables::savePayableValidation(attempt, isNew);
            cnn().failStatement(0);
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_LT(n, 60);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(tableContents(tables()), before) << "statement " << n;
        }
        EXPECT_GT(n, 5);
    }
}

TEST_P(PayAPSave, AnUnpostedValidationBooksNothingAndItsPostingBooksItAgain)
{
    // 111 USD of invoice API1 (booked at 15,000) against 111 USD of debit note DN1 (at 16,000): 0 in dollars, saved
    // posted, and 111,000 at home between the other-costs and the payable accounts.
    addInvoice({.no = "API1", .dpp = 111, .ppn = 0, .posted = true, .cur = "USD", .rate = 15000});
    addInvoice({.no = "DN1", .dpp = 111, .ppn = 0, .posted = true, .cur = "USD", .tipe = "R", .rate = 16000});
    PayableValidation v = draft({{"B", "API1", "", 111, 0}, {"R", "DN1", "", -111, 0}});
    v.currency = QStringLiteral("USD");
    ASSERT_EQ(payables::savePayableValidation(v, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The journal of a validation: its header, then its lines in the order written.
    const auto journal = [&](const QString& no) {
        QStringList out;
        auto h = cnn().query(QStringLiteral("select GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS from v_GLNOTA where GLNOTA=?"), {no});
        for (h->MoveFirst(); !h->Eof(); h->MoveNext())
            out << h->text(QStringLiteral("GLNOTA")) + QLatin1Char('|') + h->text(QStringLiteral("GLTGL")) + QLatin1Char('|')
                       + h->text(QStringLiteral("GLKET")) + QLatin1Char('|') + h->text(QStringLiteral("GLUSER")) + QLatin1Char('|')
                       + h->text(QStringLiteral("GLTRANS"));
        auto l = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT, GLKET from v_GLJURNAL where GLNOTA=? order by SeqNo"), {no});
        for (l->MoveFirst(); !l->Eof(); l->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(l->text(QStringLiteral("GLNOACC")))
                       .arg(l->number(QStringLiteral("GLDEBET")), 0, 'f', 2)
                       .arg(l->number(QStringLiteral("GLKREDIT")), 0, 'f', 2)
                       .arg(l->text(QStringLiteral("GLKET")));
        return out;
    };
    const QStringList booked = journal(v.number);
    ASSERT_EQ(booked.size(), 3) << booked.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(booked[1].startsWith(QStringLiteral("7-1200 111000.00 0.00 "))) << booked[1].toStdString();
    EXPECT_TRUE(booked[2].startsWith(QStringLiteral("2-1000 0.00 111000.00 "))) << booked[2].toStdString();
    // And one whose dollars do not net to 0, approved and posted by the list: its posting books nothing, as its
    // save booked nothing.
    PayableValidation open = draft({{"B", "AP-1", "", 100, 0}});
    ASSERT_EQ(payables::savePayableValidation(open, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();

    clsPayAP list;
    list.Post_Date1 = list.Post_Date2 = QDate(2026, 3, 10);
    list.Post_Faktur1 = QStringLiteral("VH-");
    list.Post_Faktur2 = QStringLiteral("VH-~");
    const auto posted = [&](const QString& no) { return count("select Posted from Inv_Validasi_Hutang where PayNo=?", {no}); };

    // Unposted from the list: the flag and the journal go together, and a failure at any statement of the run
    // leaves both as they were.
    const QStringList before = tableContents(tables());
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 40);
        cnn().failStatement(n);
        const costing::PostResult r = list.Post(false);
        cnn().failStatement(0);
        if (r.kind() != costing::PostResult::Kind::Failed) {
            EXPECT_EQ(r.numbers(), QStringList{v.number});
            break;
        }
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
        ASSERT_EQ(tableContents(tables()), before) << "statement " << n;
    }
    EXPECT_EQ(posted(v.number), 0);
    EXPECT_EQ(journal(v.number), QStringList());
    EXPECT_EQ(count("select count(*) from v_GLJURNAL"), 0);

    // Posted again once approved: the same journal is booked again; the other one books nothing.
    exec("update Inv_Validasi_Hutang set Approve_By='BOSS' where PayNo in (?, ?)", {v.number, open.number});
    const costing::PostResult again = list.Post(true);
    ASSERT_EQ(again.kind(), costing::PostResult::Kind::Completed) << again.message().toStdString();
    EXPECT_EQ(posted(v.number), 1);
    EXPECT_EQ(posted(open.number), 1);
    EXPECT_EQ(journal(v.number), booked);
    EXPECT_EQ(journal(open.number), QStringList());
}

}  // namespace
