#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace db {
class Recordset;
}

// What the document windows ask of services that other libraries provide, kept behind small seams so that
// the windows do not depend on who provides them:
//
// - Print rows: the print data of a document kind (a record set per template name and document number)
//   comes from the print-data library, which registers a source per template. A print whose source is not
//   registered does nothing; the list keeps its print entries disabled until one is.
// - Printing itself: a print job (template, caption, parameters in order, document number) goes to the
//   report runtime (open the template, set the parameters, hand over the rows, show the viewer). Tests put
//   a recorder in its place.
// - State recomputes: the open / complete / cancelled state of ordering documents (purchase orders, purchase
//   requests, sales orders, quotations) is worked out by the shared order fulfilment, which leaves a state set
//   by hand (cancelled, 2) alone. Each library registers the kinds it owns (purchasing "OB", "PR", ...;
//   sales "SO", ...); a registration never touches another kind, so libraries registered in any order each
//   serve their own. The documents only ask by kind and number.
namespace documents {

struct PrintJob {
    QString templateName;
    QString caption;
    QList<QPair<QString, QString>> parameters;  // in the order they are set
    QString number;                             // the document printed
    bool previewOnly = false;                   // the viewer offers no printing (a document not yet approved)
    bool toPrinter = false;                     // straight to the printer, no viewer
    // An amount as a parameter: plain number text with two decimals ("38850000.00"), which a template shows
    // with its own number format.
    static QString amount(double value) { return QString::number(value, 'f', 2); }
    QString parameter(const QString& name) const
    {
        for (const auto& p : parameters)
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                return p.second;
        return QString();
    }
};

class DocumentServices {
public:
    // The rows stay alive as long as the pointer (an owner may share itself through it).
    using RowSource = std::function<std::shared_ptr<const db::Recordset>(const QString& number)>;
    using Printer = std::function<void(const PrintJob& job, const db::Recordset* rows)>;
    // For one kind: the document's number; for the requests an order names, post says whether the order is
    // being approved (true) or withdrawn (false). Answers false when the recompute failed (its failure is in
    // the shared error state or the caller's transaction).
    using StateRecompute = std::function<bool(const QString& number, bool post)>;
    // For one kind: whether a document has nothing left to fulfil (an order fully received); *ok false when
    // it could not be read.
    using Completeness = std::function<bool(const QString& number, bool* ok)>;
    // For one kind: recomputes the state of every document dated in the range (a hand cancel kept).
    using RangeRecompute = std::function<void(const QDate& from, const QDate& to)>;

    static void registerRows(const QString& templateName, RowSource source);
    static bool hasRows(const QString& templateName);
    // Fills the rows of the job's template for its number and hands the job to the printer; false when no
    // source is registered for the template, the rows could not be read or the template could not be opened
    // (the failure is shown); only after true does the system's Print_Click() speak of this job.
    static bool print(const PrintJob& job);
    // What a print is told as doing when it fails: "Cetak <kind> <number>", the kind being the job's caption
    // without its leading "Laporan" ("Cetak Order Pembelian OB-1").
    static QString printDoing(const QString& caption, const QString& number);
    // Replaces the printer (nullptr: the report runtime again).
    static void setPrinter(Printer printer);
    // Whether the last print() went to a printer (the viewer's print, not a preview only): the report runtime
    // answers it after its viewer closes; a replacing printer tells it with setPrinted. A print that posts
    // the document it prints posts only when this is true.
    static bool printed();
    static void setPrinted(bool printed);
    // A print of rows the caller opened itself (print data that depends on more than the number), with the
    // job's preview and direct flags. True when the report went to a printer (the runtime's Print_Click);
    // false also when the template is missing (the runtime has said so).
    static bool printRows(const PrintJob& job, const db::Recordset* rows);
    // Tests: whether a job handed to a replacing printer counts as printed (default: its toPrinter flag).
    static void setPrintedAnswer(std::function<bool(const PrintJob& job)> answer);

    // Registers the hook of one kind; the same kind registered again takes the newer function (a library
    // registering twice), every other kind keeps its own.
    static void registerStateRecompute(const QString& kind, StateRecompute f);
    static void registerCompleteness(const QString& kind, Completeness f);
    static void registerRangeRecompute(const QString& kind, RangeRecompute f);
    // The kind's recompute. For a kind no library registered (a fault of the program) false, with "Menghitung
    // ulang status dokumen <number> gagal: tidak ada yang disimpan...!!!" and the log reference of the fault in
    // the shared error state (nErrNo -1).
    static bool recomputeState(const QString& kind, const QString& number, bool post);
    // The kind's answer. For a kind no library registered false with *ok false, and "Memeriksa status selesai
    // dokumen <number> gagal: tidak ada yang disimpan...!!!" with the log reference of the fault in the shared
    // error state (nErrNo -1).
    static bool isComplete(const QString& kind, const QString& number, bool* ok = nullptr);
    static bool hasRangeRecompute(const QString& kind);
    // The kind's range recompute; nothing for a kind no library registered.
    static void recomputeRange(const QString& kind, const QDate& from, const QDate& to);

    // Runs a step of the shared order fulfilment (or any costing step that throws costing::DatabaseError),
    // turning its failure into the shared error state (nErrNo, sErrMsg); false after a failure.
    static bool guarded(const std::function<void()>& step);
};

}  // namespace documents
