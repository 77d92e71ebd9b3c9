// Posting runs of stock transfers as scenario files (tests/stock/scenarios/transfer), with the costing engine's
// actions (CostingScenarios.h) and these:
//
//   mtapprove no= [by=BOSS]                    the transfer gets an approver
//   mtpost from= to= [first=0] [last=zzz] [unpost=1]
//          result=completed|nothing|refused|failed [done="MT-1 MT-2"] [message="..."]
//                                             clsMutasi::Post over the range; the result's kind, the transfers it
//                                             names in order, and the one message shown (none without message=)

#include "ScenarioTest.h"

#include "CostingScenarios.h"
#include "Scenario.h"
#include "ScriptedPrompter.h"
#include "core/Globals.h"
#include "stock/clsMutasi.h"

using testsupport::ScenarioActions;
using testsupport::ScenarioContext;
using testsupport::ScenarioStep;

namespace {

// Scenario files write the kinds in lower case, which the engine's names give directly, except for
// NothingToDo: it would turn into "nothingtodo", so it is mapped to "nothing" first.
QString transferRunKind(costing::PostResult::Kind k)
{
    return costing::PostResult::kindName(k) == QLatin1String("NothingToDo") ? QStringLiteral("nothing")
                                                                             : costing::PostResult::kindName(k).toLower();
}

// Handed to the suite at the end of the file. It adds to the costing engine's own actions, so one
// scenario can set up layers with those and post transfers with these.
void registerMutasiScenarioActions()
{
    registerCostingScenarioActions();
    registerMutasiCostMembers();

    // Writes the approver straight into the header, past the guards of the list window. The type
    // 'M' in the condition keeps other documents with the same number out, and only an error of
    // the statement fails the step.
    ScenarioActions::add(QStringLiteral("mtapprove"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        if (!ctx.cnn.execute(QStringLiteral("update Inv_Adjust set Approve_By=? where PTID=? and LOID=? and Tipe='M' and NoFaktur=?"),
                             {step.text(QStringLiteral("by"), QStringLiteral("BOSS")), sPTID, sLOID, step.text(QStringLiteral("no"))}))
            step.fail(ctx.cnn.errorText());
    });
    ScenarioActions::add(QStringLiteral("mtpost"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        // A new object for each step, so no range is left over from the step before.
        clsMutasi m;
        m.Post_Date1 = step.date(QStringLiteral("from"));
        m.Post_Date2 = step.date(QStringLiteral("to"));
        // The default bounds "0" and "zzz" enclose the usual MT- numbers, so a step without first=
        // and last= is limited by its dates alone.
        m.Post_Faktur1 = step.text(QStringLiteral("first"), QStringLiteral("0"));
        m.Post_Faktur2 = step.text(QStringLiteral("last"), QStringLiteral("zzz"));
        // Post takes true for posting and false for unposting, hence the negated flag.
        const costing::PostResult r = m.Post(!step.flag(QStringLiteral("unpost"), false));
        // Taken before any check, so that texts of this run do not turn up in the next step's
        // comparison.
        const QStringList shown = ctx.prompter->takeTexts();
        if (transferRunKind(r.kind()) != step.text(QStringLiteral("result")))
            step.fail(QStringLiteral("the run is %1 (%2), expected %3")
                          .arg(transferRunKind(r.kind()), r.message(), step.text(QStringLiteral("result"))));
        // Compared as one text joined by blanks, so the order of the transfers counts too. Without
        // done= the numbers are not checked.
        if (step.has(QStringLiteral("done")) && r.numbers().join(QLatin1Char(' ')) != step.text(QStringLiteral("done")))
            step.fail(QStringLiteral("the run did \"%1\", expected \"%2\"")
                          .arg(r.numbers().join(QLatin1Char(' ')), step.text(QStringLiteral("done"))));
        // A step without message= expects silence: any text shown then fails it.
        const QStringList expected = step.has(QStringLiteral("message")) ? QStringList{step.text(QStringLiteral("message"))} : QStringList{};
        if (shown != expected)
            step.fail(QStringLiteral("shown [%1], expected [%2]").arg(shown.join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | "))));
    });
}

}  // namespace

ERP_SCENARIO_SUITE(MutasiPostScenarios, ERP_SCENARIO_DIR "/transfer", registerMutasiScenarioActions);
