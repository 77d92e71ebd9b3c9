#include "documents/pattern/DocumentServices.h"

#include "core/FailureReport.h"
#include "platform/db/Connection.h"
#include "core/clsSystem.h"
#include "core/Globals.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

#include <QHash>

namespace documents {

namespace {

struct State {
    QHash<QString, DocumentServices::RowSource> rows;
    DocumentServices::Printer printer;
    QHash<QString, DocumentServices::StateRecompute> recompute;
    QHash<QString, DocumentServices::Completeness> complete;
    QHash<QString, DocumentServices::RangeRecompute> range;
    bool printed = false;
    std::function<bool(const PrintJob&)> printedAnswer;
};

State& state()
{
    static State s;
    return s;
}

// False when the template could not be opened (the failure is shown): nothing was printed, so no caller may
// go on as after a print (the viewer's last answer belongs to an earlier report).
bool printWithReportRuntime(const PrintJob& job, const db::Recordset* rows)
{
    std::unique_ptr<report::Report> rpt;
    if (!oSystem->OpenCrReport(rpt, job.templateName))
        return false;
    for (const auto& p : job.parameters)
        oSystem->SetCrParameter(rpt.get(), p.first, p.second);
    rpt->setDataSource(rows);
    // Exported, the print is named after the document it prints.
    rpt->setExportName(job.number);
    oSystem->PrintCrReport(rpt.get(), job.caption, job.previewOnly, job.toPrinter);
    // A preview-only viewer prints nothing; a print straight to the printer has no viewer to ask.
    DocumentServices::setPrinted(oSystem->Print_Click() && (job.toPrinter || !job.previewOnly));
    return true;
}

}  // namespace

void DocumentServices::registerRows(const QString& templateName, RowSource source)
{
    state().rows.insert(templateName.toUpper(), std::move(source));
}

bool DocumentServices::hasRows(const QString& templateName) { return state().rows.contains(templateName.toUpper()); }

QString DocumentServices::printDoing(const QString& caption, const QString& number)
{
    QString kind = caption.trimmed();
    if (kind.startsWith(QLatin1String("Laporan "), Qt::CaseInsensitive))
        kind = kind.mid(8).trimmed();
    if (kind.isEmpty())
        kind = QStringLiteral("dokumen");
    return (QStringLiteral("Cetak ") + kind + QLatin1Char(' ') + number.trimmed()).trimmed();
}

bool DocumentServices::print(const PrintJob& job)
{
    state().printed = false;
    const auto it = state().rows.constFind(job.templateName.toUpper());
    if (it == state().rows.constEnd())
        return false;
    // A failure of the print is told as this document's ("Cetak Order Pembelian OB-1 gagal: ...").
    const QString doing = printDoing(job.caption, job.number);
    const failure::Doing naming(doing);
    const quint64 failures = db::Connection::failureCount();
    const quint64 told = oSystem->toldCount();
    const std::shared_ptr<const db::Recordset> rows = (*it)(job.number);
    if (!rows || !rows->isOpen()) {
        // Told once: by the rows' source, by the error state, or here (an error state used up on the way still
        // reaches the log under a reference).
        if (oSystem->toldCount() == told && !oSystem->IsError()) {
            const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
            if (db::Connection::failureCount() != failures && !recent.isEmpty()) {
                QString text;
                for (const db::NativeError& e : recent.last().errors)
                    text += e.description + QLatin1Char('\n');
                oSystem->SayError(failure::worded(doing, text, true));
            } else {
                oSystem->SayError(failure::notDoneText(doing)
                                  + failure::referenceText(failure::log(QStringLiteral("the rows of template ") + job.templateName
                                                                        + QStringLiteral(" were not read"))));
            }
        }
        return false;
    }
    if (state().printer) {
        state().printer(job, rows.get());
        return true;
    }
    return printWithReportRuntime(job, rows.get());
}

void DocumentServices::setPrinter(Printer printer) { state().printer = std::move(printer); }
bool DocumentServices::printed() { return state().printed; }
void DocumentServices::setPrinted(bool printed) { state().printed = printed; }

bool DocumentServices::printRows(const PrintJob& job, const db::Recordset* rows)
{
    if (state().printer) {
        state().printer(job, rows);
        const bool printed = state().printedAnswer ? state().printedAnswer(job) : job.toPrinter;
        setPrinted(printed);
        return printed;
    }
    state().printed = false;
    return printWithReportRuntime(job, rows) && printed();
}

void DocumentServices::setPrintedAnswer(std::function<bool(const PrintJob&)> answer)
{
    state().printedAnswer = std::move(answer);
}

void DocumentServices::registerStateRecompute(const QString& kind, StateRecompute f)
{
    state().recompute.insert(kind, std::move(f));
}

void DocumentServices::registerCompleteness(const QString& kind, Completeness f)
{
    state().complete.insert(kind, std::move(f));
}

void DocumentServices::registerRangeRecompute(const QString& kind, RangeRecompute f)
{
    state().range.insert(kind, std::move(f));
}

bool DocumentServices::recomputeState(const QString& kind, const QString& number, bool post)
{
    if (const auto f = state().recompute.value(kind))
        return f(number, post);
    // A fault of the program (the library of the kind did not register): the work is given up, and its caller
    // tells the operator what could not be done rather than an empty message or an earlier failure's.
    nErrNo = -1;
    sErrMsg = failure::notDoneText(QStringLiteral("Menghitung ulang status dokumen ") + number.trimmed())
              + failure::referenceText(failure::log(QStringLiteral("no state recompute is registered for the document kind '")
                                                    + kind + QStringLiteral("' (document ") + number + QStringLiteral(")")));
    return false;
}

bool DocumentServices::isComplete(const QString& kind, const QString& number, bool* ok)
{
    if (const auto f = state().complete.value(kind))
        return f(number, ok);
    // A fault of the program, as for the recompute: the answer is "not read", and what could not be done is in
    // the shared error state for the caller to tell.
    if (ok)
        *ok = false;
    nErrNo = -1;
    sErrMsg = failure::notDoneText(QStringLiteral("Memeriksa status selesai dokumen ") + number.trimmed())
              + failure::referenceText(failure::log(QStringLiteral("no completeness is registered for the document kind '")
                                                    + kind + QStringLiteral("' (document ") + number + QStringLiteral(")")));
    return false;
}

bool DocumentServices::hasRangeRecompute(const QString& kind) { return bool(state().range.value(kind)); }

void DocumentServices::recomputeRange(const QString& kind, const QDate& from, const QDate& to)
{
    if (const auto f = state().range.value(kind))
        f(from, to);
}

bool DocumentServices::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const costing::DatabaseError& e) {
        nErrNo = nErrNo ? nErrNo : -1;
        sErrMsg = e.text();
        return false;
    }
}

}  // namespace documents
