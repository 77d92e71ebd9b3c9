// Posting runs of stock documents as scenario files (tests/stock/scenarios), with the costing engine's actions
// (CostingScenarios.h) and these:
//
//   approve no= [by=BOSS]                      the document gets an approver
//   accounts no= stock= adjust=                the document's journal accounts (Acc_Persediaan, Acc_Adjust)
//   production 1|0                             whether this location is a production location
//   adjpost tipe= from= to= [first=0] [last=zzz] [unpost=1]
//           result=completed|nothing|refused|failed [done="A1 A2"] [message="..."]
//                                             clsAdjust::Post over the range; the result's kind, the documents
//                                             it names in order, and the one message shown (none without
//                                             message=)

#include "ScenarioTest.h"

#include "CostingScenarios.h"
#include "Scenario.h"
#include "ScriptedPrompter.h"
#include "core/Globals.h"
#include "stock/AdjustCostMembers.h"
#include "stock/clsAdjust.h"

using testsupport::ScenarioActions;
using testsupport::ScenarioContext;
using testsupport::ScenarioStep;

namespace {

// Reports the database's own error text against the step that ran the statement.
void exec(ScenarioContext& ctx, const ScenarioStep& step, const QString& sql, const QVariantList& params)
{
    if (!ctx.cnn.execute(sql, params))
        step.fail(ctx.cnn.errorText());
}

// These words are what scenario files write after result=, so changing one means changing the
// files too.
QString kindName(costing::PostResult::Kind k)
{
    switch (k) {
    case costing::PostResult::Kind::Completed:
        return QStringLiteral("completed");
    case costing::PostResult::Kind::NothingToDo:
        return QStringLiteral("nothing");
    case costing::PostResult::Kind::Refused:
        return QStringLiteral("refused");
    case costing::PostResult::Kind::Failed:
        return QStringLiteral("failed");
    }
    // Reached only for a value outside the four kinds. The empty string matches none of the
    // documented result words.
    return QString();
}

void registerAdjustScenarioActions()
{
    registerCostingScenarioActions();
    // With these members the costing engine can replay stock documents as well as post them.
    registerAdjustCostMembers();
    // The flag is a global and keeps its last value, so it gets a known start here. A scenario
    // about a production location switches it on with a production step.
    bIsProduction = false;

    // Finds the document by number alone, whatever its kind.
    ScenarioActions::add(QStringLiteral("approve"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        exec(ctx, step, QStringLiteral("update Inv_Adjust set Approve_By=? where PTID=? and LOID=? and NoFaktur=?"),
             {step.text(QStringLiteral("by"), QStringLiteral("BOSS")), sPTID, sLOID, step.text(QStringLiteral("no"))});
    });
    // Both accounts are written together, so a step that changes one must also repeat the other.
    ScenarioActions::add(QStringLiteral("accounts"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        exec(ctx, step,
             QStringLiteral("update Inv_Adjust set Acc_Persediaan=?, Acc_Adjust=? where PTID=? and LOID=? and NoFaktur=?"),
             {step.text(QStringLiteral("stock")), step.text(QStringLiteral("adjust")), sPTID, sLOID, step.text(QStringLiteral("no"))});
    });
    ScenarioActions::add(QStringLiteral("production"), [](ScenarioContext&, const ScenarioStep& step) {
        if (step.positional.size() != 1)
            step.fail(QStringLiteral("production takes 1 or 0"));
        // Only "1" turns the flag on; any other word turns it off.
        bIsProduction = step.positional[0] == QLatin1String("1");
    });
    ScenarioActions::add(QStringLiteral("adjpost"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        // A new object for each step, so no kind or range carries over from an earlier run.
        clsAdjust adjust;
        adjust.Tipe = step.text(QStringLiteral("tipe"));
        adjust.Post_Date1 = step.date(QStringLiteral("from"));
        adjust.Post_Date2 = step.date(QStringLiteral("to"));
        // The default bounds are wide enough to take in numbers such as AD-1, so a step can select
        // by kind and date alone.
        adjust.Post_Faktur1 = step.text(QStringLiteral("first"), QStringLiteral("0"));
        adjust.Post_Faktur2 = step.text(QStringLiteral("last"), QStringLiteral("zzz"));
        // Post() takes true for posting, hence the negation: unpost=1 passes false.
        const costing::PostResult r = adjust.Post(!step.flag(QStringLiteral("unpost"), false));
        const QStringList shown = ctx.prompter->takeTexts();
        // The kind is checked first because its failure text includes the run's own message, which
        // explains more than a difference in the lists below.
        if (kindName(r.kind()) != step.text(QStringLiteral("result")))
            step.fail(QStringLiteral("the run is %1 (%2), expected %3")
                          .arg(kindName(r.kind()), r.message(), step.text(QStringLiteral("result"))));
        // Order counts: a run that did A2 before A1 does not match done="A1 A2". Without done= the
        // documents are not compared.
        if (step.has(QStringLiteral("done")) && r.numbers().join(QLatin1Char(' ')) != step.text(QStringLiteral("done")))
            step.fail(QStringLiteral("the run did \"%1\", expected \"%2\"").arg(r.numbers().join(QLatin1Char(' ')), step.text(QStringLiteral("done"))));
        // A step without message= expects silence, so a run that shows anything fails it.
        const QStringList expected = step.has(QStringLiteral("message")) ? QStringList{step.text(QStringLiteral("message"))} : QStringList{};
        // The whole list is compared, so a second message fails the step even when the first is
        // the expected one.
        if (shown != expected)
            step.fail(QStringLiteral("shown [%1], expected [%2]").arg(shown.join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | "))));
    });
}

}  // namespace

// Builds the suite from the scenario directory, with the function above supplying the actions its
// steps call.
ERP_SCENARIO_SUITE(AdjustPostScenarios, ERP_SCENARIO_DIR, registerAdjustScenarioActions);
