/*
 * Adds the ledger verbs to the scenario runner: filling partner and cash account tables, setting
 * link accounts and the location, and building, removing and renaming journals. Registration has
 * to come before a file is parsed, because the parser refuses unknown verbs. The journal verbs run
 * their work through inTransaction, which compares snapshots of the company's journals when a
 * refusal is expected. Link accounts and the location live in globals and carry over from step to
 * step, so the order of steps in a file matters.
 */
#include "LedgerScenarios.h"

#include "JournalRows.h"
#include "Scenario.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "DbTest.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QScopeGuard>

#include <cmath>
#include <functional>

namespace {

using testsupport::ScenarioContext;
using testsupport::ScenarioStep;

// `columns` has to equal the number of placeholders in `sql`. A word "-" is bound as NULL, so the
// row "S1 -" inserts S1 without a name. The first row that fails ends the step with that row's own
// line number.
void insertBlock(ScenarioContext& ctx, const ScenarioStep& step, const QString& sql, int columns)
{
    for (const auto& row : step.block) {
        if (row.words.size() != columns)
            step.failAt(row.line, QStringLiteral("%1 values expected").arg(columns));
        QVariantList params;
        for (const QString& w : row.words)
            params << (w == QLatin1String("-") ? QVariant() : QVariant(w));
        if (!ctx.cnn.execute(sql, params))
            step.failAt(row.line, QStringLiteral("insert failed: %1").arg(ctx.cnn.errorText()));
    }
}

// The builder named in the step, and the journal number it writes.
struct Builder {
    std::function<bool()> run;  // false only for a cancellation that answers false
    QString journal;
};

// The table is made anew on each call because its closures hold copies of this step's values. The
// journal number can differ from the document number: no=J1 gives J1C for GenGLJualCancel and
// J1.COGS for GenGLHPPJual.
Builder builderOf(const ScenarioStep& step)
{
    const QString name = step.text(QStringLiteral("builder"));
    const QString no = step.text(QStringLiteral("no"));
    const QString kind = step.text(QStringLiteral("kind"), QStringLiteral("1"));
    // Gives builders without an answer the bool signature of `run`. They answer true, so result=0
    // on one of them fails the step.
    const auto plain = [](std::function<void()> f) {
        return [f] {
            f();
            return true;
        };
    };
    const QHash<QString, Builder> builders{
        {QStringLiteral("GenGLBeli"), {plain([=] { GenGLBeli(no, kind); }), no}},
        {QStringLiteral("GenGLReturBeli"), {plain([=] { GenGLReturBeli(no, kind); }), no}},
        {QStringLiteral("GenGLJual"), {plain([=] { GenGLJual(no); }), no}},
        {QStringLiteral("GenGLReturJual"), {plain([=] { GenGLReturJual(no); }), no}},
        {QStringLiteral("GenGLJualCancel"), {[=] { return GenGLJualCancel(no); }, no + QLatin1Char('C')}},
        {QStringLiteral("GenGLHPPJual"), {plain([=] { GenGLHPPJual(no); }), no + QStringLiteral(".COGS")}},
        {QStringLiteral("GenGLHPPReturJual"), {plain([=] { GenGLHPPReturJual(no); }), no + QStringLiteral(".COGS")}},
        {QStringLiteral("GenGLAdjust"),
         {plain([no, tipe = step.text(QStringLiteral("tipe"), QStringLiteral("A"))] { GenGLAdjust(no, tipe); }), no}},
        {QStringLiteral("GenGLAR"), {plain([=] { GenGLAR(no); }), no}},
        {QStringLiteral("GenGLNK"), {plain([=] { GenGLNK(no); }), no}},
        {QStringLiteral("GenGLNCredit"), {plain([=] { GenGLNCredit(no); }), no}},
        {QStringLiteral("GenGLAP"), {plain([=] { GenGLAP(no); }), no}},
        {QStringLiteral("GenGLDB"), {plain([=] { GenGLDB(no); }), no}},
        {QStringLiteral("GenGLValidasiHutang"),
         {plain([no, remove = step.flag(QStringLiteral("remove"), false)] { GenGLValidasiHutang(no, remove); }), no}},
    };
    // Names are matched with their case. step.fail throws, so the end iterator is not
    // dereferenced, and the entry is returned by copy because the table ends with this call.
    const auto it = builders.constFind(name);
    if (it == builders.constEnd())
        step.fail(QStringLiteral("no builder \"%1\"").arg(name));
    return it.value();
}

// Runs `body` in a transaction; with `refused` set expects ledger::JournalError with that text and checks
// that nothing of the company's journals changed.
void inTransaction(ScenarioContext& ctx, const ScenarioStep& step, const std::function<void()>& body)
{
    const bool expectRefusal = step.has(QStringLiteral("refused"));
    // Taken before the transaction starts and over all locations, so that a refusal that touched
    // another location is noticed too.
    const testsupport::JournalRows before = testsupport::companyJournalRows();
    {
        db::TransactionGuard tx(ctx.cnn);
        try {
            body();
        } catch (const ledger::JournalError& e) {
            // Only a JournalError counts as a refusal; other exceptions, such as those of
            // step.fail inside `body`, leave this function unchanged in meaning.
            if (!expectRefusal)
                step.fail(QStringLiteral("refused: %1").arg(e.text()));
            if (e.text() != step.text(QStringLiteral("refused")))
                step.fail(QStringLiteral("refused with \"%1\", expected \"%2\"").arg(e.text(), step.text(QStringLiteral("refused"))));
            // After a refusal commit() has to answer false. The journals are read again afterwards
            // and must equal the snapshot.
            if (tx.commit())
                step.fail(QStringLiteral("the transaction of a refusal committed"));
            const testsupport::JournalRows after = testsupport::companyJournalRows();
            if (!(after == before))
                step.fail(QStringLiteral("a refusal changed the journals:\n") + after.describe());
            return;
        }
        // Reached when `body` returned normally, so a step that names refused= has failed even if
        // its rows look right.
        if (expectRefusal)
            step.fail(QStringLiteral("expected the refusal \"%1\"").arg(step.text(QStringLiteral("refused"))));
        if (!tx.commit())
            step.fail(QStringLiteral("commit failed: %1").arg(ctx.cnn.errorText()));
    }
}

void runJournal(ScenarioContext& ctx, const ScenarioStep& step)
{
    const Builder b = builderOf(step);
    // The company's journal rule for this step (disc=, without discount lines when not given), as stored by the
    // company's first workstation; `file=` is the settings-file key of the workstation that runs it (the rule's
    // first value only).
    testsupport::storeJournalRule(ctx.cnn, step.flag(QStringLiteral("disc"), false));
    const bool savedFile = bGenJurnalDisc;
    bGenJurnalDisc = step.flag(QStringLiteral("file"), bGenJurnalDisc);
    const bool expected = step.flag(QStringLiteral("result"), true);
    // Puts the global back on every exit from here on, also when a check below throws, so that
    // file= does not reach the next step.
    auto restore = qScopeGuard([&] { bGenJurnalDisc = savedFile; });
    // A journal of the number that was there before (a builder called against its contract) is not built again.
    const testsupport::JournalRows existing = testsupport::journalRows(b.journal);
    const bool hadJournal = !existing.headers.isEmpty() || !existing.lines.isEmpty();
    inTransaction(ctx, step, [&] {
        // A wrong answer throws inside the body, before inTransaction gets to its commit.
        if (b.run() != expected)
            step.fail(QStringLiteral("the builder answered %1").arg(expected ? QStringLiteral("false") : QStringLiteral("true")));
    });
    // The rebuild needs a journal that this step alone wrote. A refusal, an expected false answer
    // or a number that already had rows ends the step here, before balanced= is looked at.
    if (step.has(QStringLiteral("refused")) || !expected || hadJournal)
        return;
    // Removed and built again from scratch, the journal comes out the same.
    const testsupport::JournalRows first = testsupport::journalRows(b.journal);
    {
        // Removal and rebuild share one transaction and are committed together. The check in
        // between reads through oCnn, so it relies on that being the connection of the context.
        db::TransactionGuard tx(ctx.cnn);
        ledger::removeJournal(b.journal, false);
        if (!testsupport::journalRows(b.journal).headers.isEmpty() || !testsupport::journalRows(b.journal).lines.isEmpty())
            step.fail(QStringLiteral("removeJournal left rows of %1").arg(b.journal));
        b.run();
        if (!tx.commit())
            step.fail(QStringLiteral("commit failed: %1").arg(ctx.cnn.errorText()));
    }
    const testsupport::JournalRows second = testsupport::journalRows(b.journal);
    if (!(first == second))
        step.fail(QStringLiteral("built again, the journal differs:\nfirst\n%1\nsecond\n%2").arg(first.describe(), second.describe()));
    if (step.flag(QStringLiteral("balanced"), false)) {
        // The sum over no rows is NULL, which isnull turns into 0. Debit and credit would then
        // agree at 0, so the count is read as well to tell an empty journal from a balanced one.
        auto rs = ctx.cnn.query(QStringLiteral("SELECT isnull(sum(GLDEBET), 0), isnull(sum(GLKREDIT), 0), count(*) FROM v_GLJURNAL"
                                               " WHERE PTID=? and LOID=? and GLNOTA=?"),
                                {sPTID, sLOID, b.journal});
        const double debit = rs->value(0).toDouble(), credit = rs->value(1).toDouble();
        if (rs->value(2).toInt() == 0)
            step.fail(QStringLiteral("balanced= on a journal without lines"));
        // The sums are doubles, so they are compared with a tolerance: 0.1 + 0.2 and 0.3 differ by
        // less than 1e-16 and pass.
        if (std::fabs(debit - credit) > 0.000001)
            step.fail(QStringLiteral("debits %1, credits %2").arg(debit, 0, 'f', 4).arg(credit, 0, 'f', 4));
    }
}

}  // namespace

void registerLedgerScenarioActions()
{
    // Cleared at registration and not per step: links set by one step stay for the later ones.
    LinkAccounts::clear();
    bGenJurnalDisc = false;
    using testsupport::ScenarioActions;
    // The closing `true` tells the parser that the verb is followed by rows up to "end".
    ScenarioActions::add(
        QStringLiteral("partners"),
        [](ScenarioContext& ctx, const ScenarioStep& step) {
            insertBlock(ctx, step, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name) VALUES (?, ?)"), 2);
        },
        true);
    ScenarioActions::add(
        QStringLiteral("cashaccounts"),
        [](ScenarioContext& ctx, const ScenarioStep& step) {
            insertBlock(ctx, step, QStringLiteral("INSERT INTO Fin_CashAccount (KasNoAcc, KasNamaAcc, glnoacc) VALUES (?, ?, ?)"), 3);
        },
        true);
    ScenarioActions::add(QStringLiteral("links"), [](ScenarioContext&, const ScenarioStep& step) {
        // The parser has put the names in lower case, so HUTANG=2100 arrives as "hutang" and
        // indexOf has to find it in that form.
        for (auto it = step.named.cbegin(); it != step.named.cend(); ++it) {
            const int i = LinkAccounts::indexOf(it.key());
            if (i < 0)
                step.fail(QStringLiteral("\"%1\" is no link account").arg(it.key()));
            aLinkAcc[i] = it.value();
        }
    });
    ScenarioActions::add(QStringLiteral("login"), [](ScenarioContext&, const ScenarioStep& step) {
        // rows, expect and journalRows read sLOID on each call, so the steps that follow work at
        // the new location at once.
        sLOID = step.text(QStringLiteral("loid"));
    });
    ScenarioActions::add(QStringLiteral("journal"), runJournal);
    // Unlike the journal action this rebuilds nothing; what is left is for later expect steps to
    // check.
    ScenarioActions::add(QStringLiteral("removejournal"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        inTransaction(ctx, step, [&] {
            ledger::removeJournal(step.text(QStringLiteral("no")), step.flag(QStringLiteral("cogs"), false));
        });
    });
    ScenarioActions::add(QStringLiteral("renamejournal"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        inTransaction(ctx, step, [&] {
            ledger::renameJournal(step.text(QStringLiteral("from")), step.text(QStringLiteral("to")));
        });
    });
}
