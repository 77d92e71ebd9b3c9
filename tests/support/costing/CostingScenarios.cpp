/*
 * Turns the steps of a scenario file into calls of the costing engine and compares the results
 * with what each step expects. registerCostingScenarioActions gives ScenarioActions one lambda per
 * action word; the lambda reads the step's name=value fields and, for some actions, a block of
 * rows, then calls the engine or writes document rows. Steps build on one another through the
 * database and the globals dCloseDate and sFIFOErrStock, so their order in a file matters: layers
 * or documents come first, then the costing, then the checks. A mismatch is reported through
 * step.fail, or step.failAt for a row of the block.
 */
#include "CostingScenarios.h"

#include "Scenario.h"
#include "core/Globals.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "WindowDriver.h"
#include "costing/CostReplay.h"
#include "costing/CostReplayRegistry.h"
#include "costing/frmListError.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/TransactionGuard.h"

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
    // The result of f is passed through unchanged. step.fail must not return, since the catch
    // branch has no value to give back; ruleOf relies on the same. Exceptions other than
    // DatabaseError go on to the caller.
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

// Builds one line from words in any order. A name given twice keeps its last value, and a field
// not named keeps DocLine's default. An unknown name fails the step, so a misspelt field does not
// pass unnoticed.
testsupport::DocLine docLine(const ScenarioStep& step, const testsupport::ScenarioRow& row)
{
    testsupport::DocLine l;
    for (const QString& word : row.words) {
        const int eq = int(word.indexOf(QLatin1Char('=')));
        // -1 means there is no equals sign and 0 that the name is empty; both are refused. The
        // split is at the first sign, so batch=X=1 gives the batch number X=1.
        if (eq <= 0)
            step.failAt(row.line, QStringLiteral("a document line is made of name=value words, not \"%1\"").arg(word));
        const QString key = word.left(eq).toLower();
        const QString value = word.mid(eq + 1);
        if (key == QLatin1String("stock"))
            l.stockId = value;
        else if (key == QLatin1String("wh"))
            l.wareHouseId = value;
        else if (key == QLatin1String("wh2"))
            l.wareHouseId2 = value;
        else if (key == QLatin1String("batch"))
            l.batchNo = value;
        else if (key == QLatin1String("batchdoc"))
            l.batchFaktur = value;
        else if (key == QLatin1String("exp"))
            l.expDate = ScenarioStep::toDate(step, row.line, value);
        else if (key == QLatin1String("qty"))
            l.qty = ScenarioStep::toNumber(step, row.line, value);
        else if (key == QLatin1String("price"))
            l.price = ScenarioStep::toNumber(step, row.line, value);
        else if (key == QLatin1String("amount"))
            l.amount = ScenarioStep::toNumber(step, row.line, value);
        else
            step.failAt(row.line, QStringLiteral("unknown line field %1=").arg(word.left(eq)));
    }
    // Tested after the loop because the words come in any order; a stock= or wh= with nothing
    // after it counts as missing.
    if (l.stockId.isEmpty() || l.wareHouseId.isEmpty())
        step.failAt(row.line, QStringLiteral("a document line needs stock= and wh="));
    return l;
}

}  // namespace

void registerCostingScenarioActions()
{
    testsupport::registerFixtureMembers();

    // The closing true is passed by the actions that read step.block: doc, replayfails, usage and
    // layers.
    ScenarioActions::add(
        QStringLiteral("doc"),
        [](ScenarioContext&, const ScenarioStep& step) {
            testsupport::DocHeader h;
            h.number = step.text(QStringLiteral("no"));
            h.date = step.date(QStringLiteral("date"));
            h.posted = step.flag(QStringLiteral("posted"), true);
            h.printed = step.flag(QStringLiteral("printed"), false);
            h.issued = step.flag(QStringLiteral("issued"), true);
            if (step.has(QStringLiteral("cancel")))
                h.cancelDate = step.date(QStringLiteral("cancel"));
            h.rate = step.number(QStringLiteral("rate"), 1);
            h.fakturJual = step.text(QStringLiteral("fakturjual"), QString());
            h.noOrder = step.text(QStringLiteral("order"), QString());
            QVector<testsupport::DocLine> lines;
            // The lines are all parsed before the kind is looked at, so a bad line stops the step
            // before any row of the document is written.
            for (const auto& row : step.block)
                lines << docLine(step, row);
            const QString kind = step.text(QStringLiteral("kind")).toLower();
            // The first four kinds have a function of their own. The others are stock documents
            // that differ by the letter they are stored under: A for adjust, R for produse, G for
            // output and M for transfer.
            if (kind == QLatin1String("receipt"))
                testsupport::addReceipt(h, lines);
            else if (kind == QLatin1String("preturn"))
                testsupport::addPurchaseReturn(h, lines);
            else if (kind == QLatin1String("sale"))
                testsupport::addSale(h, lines);
            else if (kind == QLatin1String("sreturn"))
                testsupport::addSalesReturn(h, lines);
            else if (kind == QLatin1String("adjust"))
                testsupport::addStockDocument(QStringLiteral("A"), h, lines);
            else if (kind == QLatin1String("produse"))
                testsupport::addStockDocument(QStringLiteral("R"), h, lines);
            else if (kind == QLatin1String("output"))
                testsupport::addStockDocument(QStringLiteral("G"), h, lines);
            else if (kind == QLatin1String("transfer"))
                testsupport::addStockDocument(QStringLiteral("M"), h, lines);
            else
                step.fail(QStringLiteral("kind= is receipt, preturn, sale, sreturn, adjust, produse, output or transfer"));
        },
        true);

    ScenarioActions::add(QStringLiteral("replay"), [](ScenarioContext&, const ScenarioStep& step) {
        // The step tests just the answer; the layers and costs left by the replay have to be
        // checked by the steps after it.
        const bool ok = costing::RecalcFIFO(step.text(QStringLiteral("end"), QString()), step.flag(QStringLiteral("message"), true));
        if (!ok)
            step.fail(QStringLiteral("the replay failed"));
    });

    ScenarioActions::add(
        QStringLiteral("replayfails"),
        [](ScenarioContext&, const ScenarioStep& step) {
            // These are filled by the handler below, which must be installed before RecalcFIFO is
            // called, because the window opens while that call is running. With an empty block no
            // handler is installed and the step checks only that the answer is false.
            QStringList listed;
            bool shown = false;
            if (!step.block.isEmpty())
                testsupport::onNextModal([&](QWidget* w) {
                    // Whatever window opens sets shown, but only a frmListError fills listed.
                    // Another window leaves the list empty, and the comparison with the rows of
                    // the block then fails.
                    if (auto* list = qobject_cast<frmListError*>(w))
                        listed = list->entries();
                    shown = true;
                    // Closing ends the modal loop; without it RecalcFIFO would not come back.
                    w->close();
                });
            const bool ok = costing::RecalcFIFO(step.text(QStringLiteral("end"), QString()), step.flag(QStringLiteral("message"), true));
            if (ok)
                step.fail(QStringLiteral("the replay succeeded, expected it to fail"));
            if (step.block.isEmpty())
                return;
            if (!shown)
                step.fail(QStringLiteral("the error list was not shown"));
            QStringList expected;
            for (const auto& row : step.block)
                expected << row.words.join(QLatin1Char(' '));
            if (listed != expected)
                step.fail(QStringLiteral("the error list is:\n  %1\nexpected:\n  %2")
                              .arg(listed.join(QStringLiteral("\n  ")), expected.join(QStringLiteral("\n  "))));
        },
        true);

    ScenarioActions::add(
        QStringLiteral("usage"),
        [](ScenarioContext& ctx, const ScenarioStep& step) {
            // FIFOUsage gives the text of a query, not its rows. The order is appended here so
            // that the rows can be compared one by one with the block, and adaptStatement fits the
            // text to the connection's backend.
            const QString sql = costing::FIFOUsage(step.text(QStringLiteral("stock")), step.text(QStringLiteral("batchdoc")),
                                                   step.text(QStringLiteral("batch")), step.text(QStringLiteral("wh")))
                                + QStringLiteral(" order by tanggal, no_faktur");
            auto rs = ctx.cnn.query(ctx.cnn.dialect().adaptStatement(sql));
            if (!rs->isOpen())
                step.fail(QStringLiteral("the usage query fails: %1").arg(ctx.cnn.errorText()));
            QStringList listed;
            // The date text is cut to its first 10 characters, as in 2024-02-03, which drops a
            // time part if there is one.
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                listed << QStringLiteral("%1 %2 %3")
                              .arg(rs->text(QStringLiteral("Tanggal")).left(10), rs->text(QStringLiteral("No_Faktur")))
                              .arg(rs->number(QStringLiteral("Qty")));
            QStringList expected;
            for (const auto& row : step.block) {
                if (row.words.size() != 3)
                    step.failAt(row.line, QStringLiteral("a usage row is: date number quantity"));
                // The quantity is turned into a number and formatted the same way as the query's,
                // so 2 and 2.00 in the file both become the text 2.
                expected << QStringLiteral("%1 %2 %3")
                                .arg(row.words[0], row.words[1])
                                .arg(ScenarioStep::toNumber(step, row.line, row.words[2]));
            }
            if (listed != expected)
                step.fail(QStringLiteral("the usage is:\n  %1\nexpected:\n  %2")
                              .arg(listed.join(QStringLiteral("\n  ")), expected.join(QStringLiteral("\n  "))));
        },
        true);

    ScenarioActions::add(QStringLiteral("fix"), [](ScenarioContext&, const ScenarioStep& step) {
        // Tested first, so a step without an expectation does not reach FixFIFOOut, and the
        // default of false used further down never takes effect.
        if (!step.has(QStringLiteral("serves")))
            step.fail(QStringLiteral("fix needs serves=1 or serves=0"));
        const bool serves = costing::FixFIFOOut(step.text(QStringLiteral("stock")), step.text(QStringLiteral("batchdoc")),
                                                step.text(QStringLiteral("batch")), step.text(QStringLiteral("wh")),
                                                step.number(QStringLiteral("qty")));
        if (serves != step.flag(QStringLiteral("serves"), false))
            step.fail(serves ? QStringLiteral("the batch serves the quantity, expected it not to")
                             : QStringLiteral("the batch cannot serve the quantity"));
    });

    ScenarioActions::add(QStringLiteral("post"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        const QString letter = step.text(QStringLiteral("letter"));
        // Looked up when the step runs, not when the action is registered, so members registered
        // after these actions are found.
        const auto member = CostReplayRegistry::instance().entry(letter);
        if (!member)
            step.fail(QStringLiteral("no member is registered for letter %1").arg(letter));
        // Cleared so that errstock= can match only a product named during this posting.
        sFIFOErrStock.clear();
        // a posting: one transaction, rolled back when the document runs short
        db::TransactionGuard tx(ctx.cnn);
        // There are three ways on from here: true is committed, false leaves tx uncommitted, and a
        // database error fails the step inside guarded before the commit is reached.
        const bool ok = guarded(step, [&] { return (*member)(step.text(QStringLiteral("no"))); });
        if (ok && !tx.commit())
            step.fail(QStringLiteral("the posting did not commit: %1").arg(ctx.cnn.errorText()));
        const bool expectShort = step.flag(QStringLiteral("short"), false);
        // The two flags have to differ: costed with short=0, or not costed with short=1. The
        // commit comes before this test, so a document costed against expectation is already
        // stored when the step fails.
        if (ok == expectShort)
            step.fail(ok ? QStringLiteral("the document was costed, expected it to run short")
                         : QStringLiteral("the document ran short (%1)").arg(sFIFOErrStock));
        if (step.has(QStringLiteral("errstock")) && sFIFOErrStock != step.text(QStringLiteral("errstock")))
            step.fail(QStringLiteral("sFIFOErrStock is \"%1\", expected \"%2\"").arg(sFIFOErrStock, step.text(QStringLiteral("errstock"))));
    });

    ScenarioActions::add(QStringLiteral("closedate"), [](ScenarioContext&, const ScenarioStep& step) {
        if (step.positional.size() != 1)
            step.fail(QStringLiteral("closedate takes one date, or none"));
        // The word none stores a null QDate. The value is a global, so it stays in force for the
        // steps that follow.
        dCloseDate = step.positional[0] == QLatin1String("none") ? QDate()
                                                                 : ScenarioStep::toDate(step, step.line, step.positional[0]);
    });

    ScenarioActions::add(
        QStringLiteral("layers"),
        [](ScenarioContext&, const ScenarioStep& step) {
            QVector<costing::LayerLine> lines;
            for (const auto& row : step.block) {
                // The columns are known by position alone, so all seven must be there. A layer
                // without an expiry date has - in the fourth column, which leaves expDate at its
                // default.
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
        // FIFOOut answers the cost of the issue, or -1 when the batch runs short. The exact
        // comparison works because -1 is a marker and not a computed sum. short=1 is tested first,
        // so a cost= beside it is not read.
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
        // There is no answer to compare here; the effect of giving the quantity back has to be
        // shown by a later step, such as issue or onhand.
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
        // In this action qty= is the expected result, not a quantity to move as in issue and
        // giveback.
        checkNumber(step, QStringLiteral("the stock on hand"), step.number(QStringLiteral("qty")), q);
    });

    ScenarioActions::add(QStringLiteral("batchused"), [](ScenarioContext&, const ScenarioStep& step) {
        sFIFOErrStock.clear();
        const bool used = guarded(step, [&] { return costing::IsBatchUsed(step.text(QStringLiteral("doc"))); });
        const bool expected = step.flag(QStringLiteral("used"), false);
        // The flag above was read with a default of false, so without this test a forgotten used=
        // would be taken as used=0.
        if (!step.has(QStringLiteral("used")))
            step.fail(QStringLiteral("batchused needs used="));
        if (used != expected)
            step.fail(QStringLiteral("the batch is %1used").arg(used ? QString() : QStringLiteral("not ")));
        if (step.has(QStringLiteral("errstock")) && sFIFOErrStock != step.text(QStringLiteral("errstock")))
            step.fail(QStringLiteral("sFIFOErrStock is \"%1\", expected \"%2\"").arg(sFIFOErrStock, step.text(QStringLiteral("errstock"))));
    });
}
