// The tax export files checked line by line against golden scenario files, one file per case:
//
//   login npwp=01.234.567.8-901.000 nppkp=01.234.567.8-901.001   the location's tax numbers
//   masters Inv_BP BP_Id BP_Name ...                                rows of a table without company columns
//   breaks Inv_BP_Tax FAlamat                                      every "~" of the column becomes CR LF, every
//                                                                   "^" a lone LF
//   export fk from=2026-03-01 to=2026-03-31                         runs an export (fk, fm, fk2025, stock,
//                                                                   partners, contacts, partnertaxes)
//   export fk ... fails="Header - INV-2/JlhFaktur kosong"           the run must fail with that message
//   file 1 [name=FK-...]                                            the run's first file, a quoted line per row
//     "FK|KD_JENIS_TRANSAKSI|..."
//   end
#include "ScenarioTest.h"

#include "core/Globals.h"
#include "tax/CodePage.h"
#include "tax/TaxExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace {

// The paths in outcome.files are opened by later steps, so dir has to live as long as outcome is
// in use: destroying a QTemporaryDir deletes the folder and what is in it.
struct TaxRun {
    std::unique_ptr<QTemporaryDir> dir;
    tax::ExportOutcome outcome;
};

// One run shared by the steps: "export" fills it and "file" reads it, so an "export" must come
// first. The static keeps the folder alive between the two steps, until the next export replaces
// it.
TaxRun& lastRun()
{
    static TaxRun run;
    return run;
}

tax::ExportKind kindNamed(const testsupport::ScenarioStep& step, const QString& name)
{
    // Keys must be written in lower case, because the lookup lowers the scenario's word first:
    // "FK2025" finds "fk2025", but a key spelt "FK2025" would never match.
    static const QHash<QString, tax::ExportKind> kinds{
        {QStringLiteral("fm"), tax::ExportKind::InputTax},        {QStringLiteral("fk"), tax::ExportKind::OutputTax},
        {QStringLiteral("fk2025"), tax::ExportKind::OutputTax2025}, {QStringLiteral("stock"), tax::ExportKind::StockList},
        {QStringLiteral("partners"), tax::ExportKind::Partners},  {QStringLiteral("contacts"), tax::ExportKind::PartnerContacts},
        {QStringLiteral("partnertaxes"), tax::ExportKind::PartnerTaxes}};
    if (!kinds.contains(name.toLower()))
        step.fail(QStringLiteral("unknown export %1").arg(name));
    return kinds.value(name.toLower());
}

void registerTaxScenarioActions()
{
    using testsupport::ScenarioActions;
    using testsupport::ScenarioContext;
    using testsupport::ScenarioStep;
    // These are globals, not fields of the request built in "export", so the step belongs before
    // the export that needs them. Nothing here resets them afterwards.
    ScenarioActions::add(QStringLiteral("login"), [](ScenarioContext&, const ScenarioStep& step) {
        sLoNPWP = step.text(QStringLiteral("npwp"), QString());
        sLoNPPKP = step.text(QStringLiteral("nppkp"), QString());
    });
    ScenarioActions::add(
        QStringLiteral("masters"),
        [](ScenarioContext& ctx, const ScenarioStep& step) {
            // The first word is the table and the rest are columns, so "masters Inv_BP BP_Id
            // BP_Name" gives "insert into Inv_BP (BP_Id, BP_Name) values (?, ?)". Names go into
            // the text because placeholders can stand only for values.
            const QStringList columns = step.positional.mid(1);
            const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                    .arg(step.positional.value(0), columns.join(QStringLiteral(", ")),
                                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            for (const testsupport::ScenarioRow& row : step.block) {
                // Checked before the insert, so that a miscounted row is reported at its own
                // scenario line with both counts instead of as a database error.
                if (row.words.size() != columns.size())
                    step.failAt(row.line, QStringLiteral("%1 values for %2 columns").arg(row.words.size()).arg(columns.size()));
                QVariantList params;
                // A lone "-" is bound as NULL, which means a column cannot be given a single dash
                // as its text. Other words are bound as strings, whatever the column's type.
                for (const QString& w : row.words)
                    params << (w == QLatin1String("-") ? QVariant() : QVariant(w));
                if (!ctx.cnn.execute(sql, params))
                    step.failAt(row.line, QStringLiteral("insert failed: %1").arg(ctx.cnn.errorText()));
            }
        },
        true);
    ScenarioActions::add(QStringLiteral("breaks"), [](ScenarioContext& ctx, const ScenarioStep& step) {
        const QString table = step.positional.value(0), column = step.positional.value(1);
        // There is no where clause, so the rows must already be inserted and all of them are
        // changed. The inner replace comes first in the text and takes the first parameter:
        // "A~B^C" becomes A, CR LF, B, LF, C.
        const QString sql = QStringLiteral("update %1 set %2 = replace(replace(%2, '~', ?), '^', ?)").arg(table, column);
        if (!ctx.cnn.execute(sql, {QStringLiteral("\r\n"), QStringLiteral("\n")}))
            step.fail(QStringLiteral("update failed: %1").arg(ctx.cnn.errorText()));
    });
    ScenarioActions::add(QStringLiteral("export"), [](ScenarioContext&, const ScenarioStep& step) {
        TaxRun& run = lastRun();
        // A fresh folder for each export means the check for leftovers sees only this run's files.
        // Assigning it also deletes the previous run's folder.
        run.dir = std::make_unique<QTemporaryDir>();
        tax::ExportRequest r;
        r.folder = run.dir->path();
        r.from = step.has(QStringLiteral("from")) ? step.date(QStringLiteral("from")) : QDate(2026, 3, 1);
        // Without "to" the period is the single day of "from"; with neither it is 2026-03-01
        // alone.
        r.to = step.has(QStringLiteral("to")) ? step.date(QStringLiteral("to")) : r.from;
        // A fixed clock, so that output depending on the current time stays equal to the golden
        // files.
        r.now = QDateTime(QDate(2026, 4, 1), QTime(9, 30, 15));
        run.outcome = tax::runExport(kindNamed(step, step.positional.value(0)), r);
        if (step.has(QStringLiteral("fails"))) {
            if (run.outcome.ok)
                step.fail(QStringLiteral("the export went through"));
            // The whole message has to match, not just a part of it.
            if (run.outcome.error != step.text(QStringLiteral("fails")))
                step.fail(QStringLiteral("failed with: %1").arg(run.outcome.error));
            // Nothing under a final name, nothing half-written left behind.
            const QStringList left = QDir(run.dir->path()).entryList(QDir::Files);
            if (!left.isEmpty())
                step.fail(QStringLiteral("files left: %1").arg(left.join(QLatin1Char(' '))));
        } else if (!run.outcome.ok) {
            step.fail(QStringLiteral("the export failed: %1").arg(run.outcome.error));
        }
    });
    ScenarioActions::add(
        QStringLiteral("file"),
        [](ScenarioContext&, const ScenarioStep& step) {
            const TaxRun& run = lastRun();
            // Files are counted from 1. A missing or non-numeric word turns into 0 and is caught
            // by the range check, which must end the step before files[n - 1] is reached.
            const int n = step.positional.value(0).toInt();
            if (n < 1 || n > run.outcome.files.size())
                step.fail(QStringLiteral("the export wrote %1 files").arg(run.outcome.files.size()));
            const QString path = run.outcome.files[n - 1];
            // Only the file name is compared, since the temporary folder's path differs from run
            // to run.
            if (step.has(QStringLiteral("name")) && QFileInfo(path).fileName() != step.text(QStringLiteral("name")))
                step.fail(QStringLiteral("file named %1").arg(QFileInfo(path).fileName()));
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                step.fail(QStringLiteral("%1 cannot be read").arg(path));
            // Splitting "a\r\nb\r\n" at LF gives "a\r", "b\r" and an empty last piece. That empty
            // piece proves the final line was ended, and it is dropped before the lines are
            // compared.
            QList<QByteArray> lines = f.readAll().split('\n');
            if (lines.isEmpty() || !lines.last().isEmpty())
                step.fail(QStringLiteral("the last line has no line end"));
            lines.removeLast();
            for (int i = 0; i < lines.size(); ++i) {
                // A lone LF inside a written value also splits the line, and the piece before it
                // has no CR, so an unconverted "^" break fails here.
                if (!lines[i].endsWith('\r'))
                    step.fail(QStringLiteral("line %1 does not end in CR LF").arg(i + 1));
                lines[i].chop(1);
            }
            // Runs to the longer of the two lists, so a missing line and a surplus one both fail.
            // With three expected rows and two lines, i = 2 reports the third row.
            for (int i = 0; i < step.block.size() || i < lines.size(); ++i) {
                if (i >= lines.size())
                    step.failAt(step.block[i].line, QStringLiteral("the file ends before this line"));
                if (i >= step.block.size())
                    step.fail(QStringLiteral("the file goes on: %1").arg(QString::fromLatin1(lines[i])));
                // Bytes are compared, not text: the expected row is encoded to Windows-1252 first,
                // so a file written in UTF-8 would differ at the first non-ASCII character.
                const QByteArray expected = tax::toWindows1252(step.block[i].words.join(QLatin1Char(' ')));
                if (lines[i] != expected)
                    step.failAt(step.block[i].line, QStringLiteral("the file has: %1").arg(QString::fromLatin1(lines[i])));
            }
        },
        true);
}

}  // namespace

ERP_SCENARIO_SUITE(TaxExportScenarios, ERP_TAX_SCENARIO_DIR, registerTaxScenarioActions);
