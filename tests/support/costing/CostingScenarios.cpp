#include "CostingScenarios.h"

#include "Scenario.h"
#include "core/Globals.h"
#include "costing/mdlSysFlow.h"

#include <cmath>

using testsupport::ScenarioActions;
using testsupport::ScenarioContext;
using testsupport::ScenarioStep;

namespace {

void checkNumber(const ScenarioStep& step, const QString& what, double expected, double actual)
{
    if (std::fabs(expected - actual) >= 0.005)
        step.fail(QStringLiteral("%1 is %2, expected %3").arg(what).arg(actual, 0, 'f', 4).arg(expected, 0, 'f', 4));
}

// Runs an engine call, turning a database failure into a failure of the step.
template <typename F>
auto guarded(const ScenarioStep& step, F f)
{
    try {
        return f();
    } catch (const costing::DatabaseError& e) {
        step.fail(QStringLiteral("database error: %1").arg(e.text()));
    }
}

costing::LayerRule ruleOf(const ScenarioStep& step)
{
    const QString r = step.text(QStringLiteral("rule")).toLower();
    if (r == QLatin1String("receipt"))
        return costing::LayerRule::Receipt;
    if (r == QLatin1String("cost"))
        return costing::LayerRule::FromCost;
    if (r == QLatin1String("stock"))
        return costing::LayerRule::StockDocument;
    step.fail(QStringLiteral("rule= is receipt, cost or stock, not \"%1\"").arg(r));
}

}  // namespace

void registerCostingScenarioActions()
{
    ScenarioActions::add(QStringLiteral("closedate"), [](ScenarioContext&, const ScenarioStep& step) {
        if (step.positional.size() != 1)
            step.fail(QStringLiteral("closedate takes one date"));
        dCloseDate = ScenarioStep::toDate(step, step.line, step.positional[0]);
    });

    ScenarioActions::add(
        QStringLiteral("layers"),
        [](ScenarioContext&, const ScenarioStep& step) {
            QVector<costing::LayerLine> lines;
            for (const auto& row : step.block) {
                if (row.words.size() != 7)
                    step.failAt(row.line, QStringLiteral("a layer line is: stock warehouse batch expiry qty price amount"));
                costing::LayerLine l;
                l.stockId = row.words[0];
                l.wareHouseId = row.words[1];
                l.batchNo = row.words[2];
                if (row.words[3] != QLatin1String("-"))
                    l.expDate = ScenarioStep::toDate(step, row.line, row.words[3]);
                l.qty = ScenarioStep::toNumber(step, row.line, row.words[4]);
                l.unitPrice = ScenarioStep::toNumber(step, row.line, row.words[5]);
                l.amount = ScenarioStep::toNumber(step, row.line, row.words[6]);
                lines << l;
            }
            const costing::LayerRule rule = ruleOf(step);
            guarded(step, [&] {
                costing::insertLayers(step.text(QStringLiteral("doc")), step.text(QStringLiteral("tipe")),
                                      step.date(QStringLiteral("date")), rule, lines);
                return 0;
            });
        },
        true);

    ScenarioActions::add(QStringLiteral("issue"), [](ScenarioContext&, const ScenarioStep& step) {
        const double cost = guarded(step, [&] {
            return costing::FIFOOut(step.text(QStringLiteral("stock")), step.text(QStringLiteral("batchdoc")),
                                    step.text(QStringLiteral("batch")), step.text(QStringLiteral("wh")),
                                    step.number(QStringLiteral("qty")), step.flag(QStringLiteral("update"), true),
                                    step.date(QStringLiteral("date")));
        });
        if (step.flag(QStringLiteral("short"), false)) {
            if (cost != -1)
                step.fail(QStringLiteral("the issue cost %1, expected the batch to run short (-1)").arg(cost, 0, 'f', 4));
        } else if (step.has(QStringLiteral("cost"))) {
            checkNumber(step, QStringLiteral("the issue's cost"), step.number(QStringLiteral("cost")), cost);
        } else {
            step.fail(QStringLiteral("issue needs cost= or short=1"));
        }
    });

    ScenarioActions::add(QStringLiteral("giveback"), [](ScenarioContext&, const ScenarioStep& step) {
        guarded(step, [&] {
            costing::FIFOCancelOut(step.text(QStringLiteral("stock")), step.text(QStringLiteral("batchdoc")),
                                   step.text(QStringLiteral("batch")), step.text(QStringLiteral("wh")),
                                   step.number(QStringLiteral("qty")));
            return 0;
        });
    });

    ScenarioActions::add(QStringLiteral("onhand"), [](ScenarioContext&, const ScenarioStep& step) {
        const double q = guarded(step, [&] {
            return costing::StockOnHand(step.text(QStringLiteral("stock")), step.date(QStringLiteral("date")));
        });
        checkNumber(step, QStringLiteral("the stock on hand"), step.number(QStringLiteral("qty")), q);
    });

    ScenarioActions::add(QStringLiteral("batchused"), [](ScenarioContext&, const ScenarioStep& step) {
        sFIFOErrStock.clear();
        const bool used = guarded(step, [&] { return costing::IsBatchUsed(step.text(QStringLiteral("doc"))); });
        const bool expected = step.flag(QStringLiteral("used"), false);
        if (!step.has(QStringLiteral("used")))
            step.fail(QStringLiteral("batchused needs used="));
        if (used != expected)
            step.fail(QStringLiteral("the batch is %1used").arg(used ? QString() : QStringLiteral("not ")));
        if (step.has(QStringLiteral("errstock")) && sFIFOErrStock != step.text(QStringLiteral("errstock")))
            step.fail(QStringLiteral("sFIFOErrStock is \"%1\", expected \"%2\"").arg(sFIFOErrStock, step.text(QStringLiteral("errstock"))));
    });
}
