#include "documents/pattern/DocumentServices.h"

#include "core/clsSystem.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

#include <QHash>

namespace documents {

namespace {

struct State {
    QHash<QString, DocumentServices::RowSource> rows;
    DocumentServices::Printer printer;
    DocumentServices::StateRecompute recompute;
    DocumentServices::Completeness complete;
    DocumentServices::RangeRecompute range;
};

State& state()
{
    static State s;
    return s;
}

void printWithReportRuntime(const PrintJob& job, const db::Recordset* rows)
{
    std::unique_ptr<report::Report> rpt;
    if (!oSystem->OpenCrReport(rpt, job.templateName))
        return;
    for (const auto& p : job.parameters)
        oSystem->SetCrParameter(rpt.get(), p.first, p.second);
    rpt->setDataSource(rows);
    oSystem->PrintCrReport(rpt.get(), job.caption, job.previewOnly, false);
}

}  // namespace

void DocumentServices::registerRows(const QString& templateName, RowSource source)
{
    state().rows.insert(templateName.toUpper(), std::move(source));
}

bool DocumentServices::hasRows(const QString& templateName) { return state().rows.contains(templateName.toUpper()); }

bool DocumentServices::print(const PrintJob& job)
{
    const auto it = state().rows.constFind(job.templateName.toUpper());
    if (it == state().rows.constEnd())
        return false;
    const std::shared_ptr<const db::Recordset> rows = (*it)(job.number);
    if (!rows || !rows->isOpen()) {
        oSystem->IsError();
        return false;
    }
    if (state().printer)
        state().printer(job, rows.get());
    else
        printWithReportRuntime(job, rows.get());
    return true;
}

void DocumentServices::setPrinter(Printer printer) { state().printer = std::move(printer); }

void DocumentServices::setStateRecompute(StateRecompute f) { state().recompute = std::move(f); }
void DocumentServices::setCompleteness(Completeness f) { state().complete = std::move(f); }
void DocumentServices::setRangeRecompute(RangeRecompute f) { state().range = std::move(f); }

bool DocumentServices::recomputeState(const QString& kind, const QString& number, bool post)
{
    Q_ASSERT_X(state().recompute, "DocumentServices", "no state recompute registered");
    return state().recompute ? state().recompute(kind, number, post) : false;
}

bool DocumentServices::isComplete(const QString& kind, const QString& number, bool* ok)
{
    if (!state().complete) {
        if (ok)
            *ok = false;
        return false;
    }
    return state().complete(kind, number, ok);
}

bool DocumentServices::hasRangeRecompute() { return bool(state().range); }

void DocumentServices::recomputeRange(const QString& kind, const QDate& from, const QDate& to)
{
    if (state().range)
        state().range(kind, from, to);
}

}  // namespace documents
