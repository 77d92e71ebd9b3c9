// One company books one kind of document one way, whichever workstation posts, and whatever reverses a posting gives
// back the journal that was written: a workstation whose settings file says otherwise than the company's journal
// rule posts, cancels, unposts and regenerates, and the ledger nets to zero on every account.
#include "ReturJualFixture.h"

#include "core/JournalRule.h"
#include "ledger/JournalRegeneration.h"

#include <algorithm>

namespace {

class CompanyJournalRule : public ReturJualTest {
protected:
    void TearDown() override
    {
        bGenJurnalDisc = false;
        ReturJualTest::TearDown();
    }
    // The workstation logs in with its settings file's key: what the login settles.
    ::JournalRule::Settled logIn(bool fileKey)
    {
        bGenJurnalDisc = fileKey;
        return ::JournalRule::settle(cnn(), sPTID);
    }
    // Every account whose lines do not net to zero, as "account balance".
    QStringList unbalancedAccounts()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOACC, sum(GLDEBET - GLKREDIT) as Saldo from v_GLJURNAL group by GLNOACC"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (std::abs(rs->number(QStringLiteral("Saldo"))) > 0.004)
                out << rs->text(QStringLiteral("GLNOACC")) + QLatin1Char(' ') + QString::number(rs->number(QStringLiteral("Saldo")), 'f', 2);
        return out;
    }
    // The lines of one journal as "account debit credit", in the order written.
    QStringList journalOf(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA=? order by SeqNo"), {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs->text(QStringLiteral("GLNOACC")))
                       .arg(rs->number(QStringLiteral("GLDEBET")), 0, 'f', 2)
                       .arg(rs->number(QStringLiteral("GLKREDIT")), 0, 'f', 2);
        return out;
    }
    void regenerate(const char* option)
    {
        const auto& kinds = ledger::regenerationKinds();
        const auto it = std::find_if(kinds.cbegin(), kinds.cend(), [option](const ledger::RegenerationKind& k) {
            return k.option == QLatin1String(option);
        });
        ASSERT_NE(it, kinds.cend());
        const ledger::RegenerationResult r = ledger::regenerate(int(it - kinds.cbegin()), QDate(2026, 1, 1), QDate(2026, 12, 31));
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    // A delivery of 10 units at 100 with a header discount of 100, from batch B1.
    void deliver(const QString& no)
    {
        Sale s = simple(no, 10);
        s.jlhDisc = 100;
        addSale(s);
    }
};
ERP_DB_TEST_SUITE(CompanyJournalRule);

TEST_P(CompanyJournalRule, TheCompanysRuleIsStoredByItsFirstWorkstationAndRulesEveryOther)
{
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first ? "first workstation's file on" : "first workstation's file off");
        exec("delete from Sys_Jurnal_Rule");
        const ::JournalRule::Settled a = logIn(first);
        ASSERT_TRUE(a.ok) << cnn().errorText().toStdString();
        EXPECT_EQ(a.discountLines, first);
        EXPECT_FALSE(a.fileDiffers);
        EXPECT_EQ(count("select count(*) from Sys_Jurnal_Rule where PTID=? and JurnalDisc=?", {sPTID, first ? 1 : 0}), 1);
        // The other workstation's file says otherwise: the company's rule stands, and the operator is told.
        const ::JournalRule::Settled b = logIn(!first);
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(b.discountLines, first);
        EXPECT_TRUE(b.fileDiffers);
        EXPECT_EQ(::JournalRule::differsText(b.discountLines),
                  QStringLiteral("GEN_JURNAL_DISC pada Setting.Ini workstation ini (%1) tidak sama dengan aturan jurnal perusahaan (%2).\r\r"
                                 "Jurnal dibuat menurut aturan perusahaan, sama di setiap workstation...!!!")
                      .arg(first ? QStringLiteral("False") : QStringLiteral("True"), first ? QStringLiteral("True") : QStringLiteral("False")));
        EXPECT_EQ(::JournalRule::discountLines(), std::optional<bool>(first));
        EXPECT_EQ(count("select count(*) from Sys_Jurnal_Rule"), 1);
    }
    // A rule that cannot be read is no rule: the journal builders stop (and a login does not happen).
    exec("delete from Sys_Jurnal_Rule");
    cnn().failStatement(1);
    EXPECT_EQ(::JournalRule::discountLines(), std::nullopt);
    cnn().failStatement(0);
    EXPECT_EQ(count("select count(*) from Sys_Jurnal_Rule"), 0);
}

TEST_P(CompanyJournalRule, PostedUnderOneSettingAndReversedFromAWorkstationWithTheOtherTheLedgerNetsToZero)
{
    addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 100, 10);
    for (const bool firstFile : {false, true}) {
        SCOPED_TRACE(firstFile ? "posted with GEN_JURNAL_DISC on" : "posted with GEN_JURNAL_DISC off");
        // Each round is a company whose first workstation comes now; the journals of the round before stay.
        exec("delete from Sys_Jurnal_Rule");
        const QString p = firstFile ? QStringLiteral("T") : QStringLiteral("S");
        const QString s1 = p + QStringLiteral("01"), s2 = p + QStringLiteral("02"), s3 = p + QStringLiteral("03");

        // Workstation A posts the first two deliveries and a return of 2 units of the second.
        ASSERT_TRUE(logIn(firstFile).ok);
        for (const QString& no : {s1, s2, s3})
            deliver(no);
        ASSERT_TRUE(post(true, s1, s2).isCompleted());
        const QString ret = saveReturn(draft({line(s2, seqOf(s2), 2)}));
        approve(ret);
        ASSERT_TRUE(postReturns(true, ret, ret).isCompleted());
        const QStringList first = journalOf(s1);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(first.filter(QStringLiteral("4900 ")).isEmpty(), !firstFile) << first.join(QLatin1Char(',')).toStdString();

        // Workstation B, its file the other way, is told at login and books the third as A booked the first.
        const ::JournalRule::Settled b = logIn(!firstFile);
        ASSERT_TRUE(b.ok);
        EXPECT_TRUE(b.fileDiffers);
        ASSERT_TRUE(post(true, s3, s3).isCompleted());
        EXPECT_EQ(journalOf(s3), first);

        // B cancels the first and the third, unposts the return (and deletes it) and the second.
        for (const QString& no : {s1, s3}) {
            clsJual j;
            ASSERT_TRUE(j.FindData(no));
            ASSERT_TRUE(j.CancelFaktur()) << no.toStdString();
        }
        QStringList mirrored;
        for (const QString& l : first) {
            const QStringList f = l.split(QLatin1Char(' '));
            mirrored << f[0] + QLatin1Char(' ') + f[2] + QLatin1Char(' ') + f[1];
        }
        QStringList cancelled = journalOf(s1 + QLatin1Char('C'));
        std::sort(mirrored.begin(), mirrored.end());
        std::sort(cancelled.begin(), cancelled.end());
        EXPECT_EQ(cancelled, mirrored) << "the cancellation gives back what was written";
        ASSERT_TRUE(postReturns(false, ret, ret).isCompleted());
        {
            clsReturJual r;
            ASSERT_TRUE(r.FindData(ret));
            r.DeleteData();
        }
        ASSERT_TRUE(post(false, s2, s2).isCompleted());
        EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA in (?, ?)", {s2, ret}), 0);
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(unbalancedAccounts(), QStringList());

        // B regenerates the year: the company's rule, the same zero.
        for (const char* option : {"optJual", "optReturJual", "optCancelJual"})
            regenerate(option);
        EXPECT_EQ(unbalancedAccounts(), QStringList());
        EXPECT_EQ(journalOf(s1), first);
        EXPECT_EQ(journalOf(s3), first);
        EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA in (?, ?)", {s1 + QLatin1Char('C'), s3 + QLatin1Char('C')}), 2);
    }
}

}  // namespace
