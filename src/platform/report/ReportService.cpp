/*
 * Finds a report template by name, loads it into a Report, and sends that report to the modal
 * viewer or straight to a printer. The caller opens a report first, sets its parameters, then
 * prints it and reads Print_Click(). Dialogs and alerts go through the hooks, so a program or a
 * test can replace them. The service keeps the folders, the hooks and the outcome of the last
 * print, while the open Report belongs to the caller.
 */
#include "platform/report/ReportService.h"

#include "platform/report/BusyCursor.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/frmCrViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>

namespace report {

namespace {

bool defaultChoosePrinter(QPrinter& printer, int pageCount, bool hasCurrentPage, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, qMax(1, pageCount));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize
        | QAbstractPrintDialog::PrintCollateCopies;
    if (hasCurrentPage)
        options |= QAbstractPrintDialog::PrintCurrentPage;
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

QString defaultChooseExportFile(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export"), suggested, QStringLiteral("PDF (*.pdf)"));
}

// A template name names one file inside the report folder, never a path.
bool isPlainName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String("..") && name != QLatin1String(".");
}

}  // namespace

ReportService::ReportService(QString reportFolder, ReportHooks hooks)
    : m_folder(std::move(reportFolder)), m_hooks(std::move(hooks))
{
    // The methods below call these hooks without testing them, so an empty one needs a fallback
    // here. A hook replaced later through hooks() gets no such fallback and must itself be
    // callable. viewerShown is left as given.
    if (!m_hooks.allowAccess)
        m_hooks.allowAccess = [](const QString&, int) { return false; };
    if (!m_hooks.sayAlert)
        m_hooks.sayAlert = [](const QString& text) { qWarning().noquote() << text; };
    if (!m_hooks.choosePrinter)
        m_hooks.choosePrinter = defaultChoosePrinter;
    if (!m_hooks.chooseExportFile)
        m_hooks.chooseExportFile = defaultChooseExportFile;
}

ReportService::~ReportService() = default;

QString ReportService::templatePath(const QString& name) const
{
    QString folder = m_folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder + name + QStringLiteral(".rpt");
}

bool ReportService::OpenCrReport(std::unique_ptr<Report>& report, const QString& name)
{
    BusyCursor busy;
    const QString shown = templatePath(name);
    QString found;
    QStringList looked;
    // A name that fails the check skips the search and ends in the same alert as a missing file,
    // with no folders listed.
    if (isPlainName(name)) {
        if (QFileInfo(shown).isFile())
            found = shown;
        // The exact path was tried first; now folder listings are compared without regard to case,
        // so "nota" finds "NOTA.RPT" on a case-sensitive file system too. The report folder leads
        // the list, and the first match wins.
        const QString wanted = name + QStringLiteral(".rpt");
        QStringList folders{m_folder.isEmpty() ? QStringLiteral(".") : m_folder};
        for (const QString& f : m_searchFolders)
            if (!f.isEmpty() && !folders.contains(f))
                folders << f;
        for (const QString& folder : folders) {
            if (!found.isEmpty())
                break;
            const QDir dir(folder);
            looked << QDir::toNativeSeparators(dir.absolutePath());
            for (const QString& f : dir.entryList(QDir::Files))
                if (f.compare(wanted, Qt::CaseInsensitive) == 0) {
                    found = dir.filePath(f);
                    break;
                }
        }
    }
    if (found.isEmpty()) {
        // The busy cursor ends before the alert, which may wait for the operator.
        busy.release();
        QString text = shown + QStringLiteral(" doesn't exists!");
        if (looked.size() > 1)
            text += QStringLiteral("\rTemplate dicari di: ") + looked.join(QStringLiteral("; "));
        m_hooks.sayAlert(text);
        return false;
    }
    QString error;
    auto tpl = ReportTemplate::load(found, &error);
    if (!tpl) {
        busy.release();
        m_hooks.sayAlert(error);
        return false;
    }
    report = std::make_unique<Report>(std::move(tpl), found);
    return true;
}

void ReportService::SetCrParameter(Report* report, const QString& name, const QString& value)
{
    if (report)
        report->setParameter(name, value);
}

void ReportService::PrintCrReport(Report* report, const QString& caption, bool preview, bool toPrinter)
{
    // Reset first, so a null report, a cancelled dialog or a failed build leaves false rather than
    // the result of an earlier print.
    m_printClick = false;
    if (!report)
        return;
    QWidget* parent = QApplication::activeWindow();
    if (!toPrinter) {
        frmCrViewer viewer(m_hooks, parent);
        viewer.ShowMe(*report, caption, preview);
        m_printClick = viewer.lPrint();
        return;
    }
    QString error;
    std::unique_ptr<ReportDocument> doc;
    {
        // The inner block limits the busy cursor to the build, so it is gone when an alert or the
        // printer dialog opens.
        BusyCursor busy;
        doc = ReportDocument::build(*report, &error);
    }
    if (!doc) {
        m_hooks.sayAlert(error);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The layout comes from the built document and is set before the dialog, which therefore
    // starts from the report's own paper and orientation.
    printer.setPageLayout(doc->pageLayout());
    printer.setFullPage(true);
    printer.setDocName(caption.isEmpty() ? doc->title() : caption);
    if (!m_hooks.choosePrinter(printer, doc->pageCount(), false, parent))
        return;
    bool printed;
    {
        BusyCursor busy;
        printed = doc->print(printer, 0, &error);
    }
    if (!printed)
        m_hooks.sayAlert(error);
    m_printClick = printed;
}

}  // namespace report
