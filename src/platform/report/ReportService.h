#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace report {

class Report;
class frmCrViewer;

// What the report functions need from the program around them. Empty members take the defaults named.
struct ReportHooks {
    // Whether the logged-in operator holds a right (module id, right number); asked without a refusal
    // message. Default: no right.
    std::function<bool(const QString& module, int right)> allowAccess;
    // Shows an alert to the operator (the program's SayAlert). Default: a warning in the log.
    std::function<void(const QString& text)> sayAlert;
    // Lets the operator choose the printer, pages and copies; false when cancelled. `hasCurrentPage` offers
    // "current page" (the viewer). Default: the print dialog.
    std::function<bool(QPrinter& printer, int pageCount, bool hasCurrentPage, QWidget* parent)> choosePrinter;
    // Asks where to save the PDF export; an empty text when cancelled. Default: the save-file dialog.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> chooseExportFile;
    // Called once the viewer is on screen, while it runs modally (tests drive the viewer from here).
    std::function<void(frmCrViewer& viewer)> viewerShown;
};

// Opening, parameters and printing of report templates: the report folder holds one "<name>.rpt" per
// template. The service object of the program passes its members through to this class.
class ReportService {
public:
    ReportService(QString reportFolder, ReportHooks hooks);
    ~ReportService();

    void setReportFolder(const QString& folder) { m_folder = folder; }
    QString reportFolder() const { return m_folder; }
    // Further folders looked in, in order, for a template the report folder does not hold (the program's
    // own places when no folder is set); a missing template's alert names every folder looked in.
    void setSearchFolders(const QStringList& folders) { m_searchFolders = folders; }
    const QStringList& searchFolders() const { return m_searchFolders; }
    ReportHooks& hooks() { return m_hooks; }
    const ReportHooks& hooks() const { return m_hooks; }

    // The path of a template as the operator is told it: the folder, the name and ".rpt".
    QString templatePath(const QString& name) const;

    // Opens the template `name` (without folder or extension; letter case does not matter) into `report`.
    // A missing file gives the alert "<path> doesn't exists!" (followed by the folders looked in) and false; so does a name that tries to leave
    // the report folder. A template that cannot be read gives an alert naming the fault, and false.
    bool OpenCrReport(std::unique_ptr<Report>& report, const QString& name);

    // Sets the parameter {?name} (name without regard to case); an empty value or an unknown name changes
    // nothing (an unknown name is reported, see Report::setParameter).
    static void SetCrParameter(Report* report, const QString& name, const QString& value);

    // Prints at once (printer dialog first) when `toPrinter`; otherwise shows the modal viewer titled
    // `caption`, with printing offered unless `preview`. Afterwards Print_Click() tells whether the report
    // went to a printer.
    void PrintCrReport(Report* report, const QString& caption, bool preview, bool toPrinter);
    bool Print_Click() const { return m_printClick; }

private:
    QString m_folder;
    QStringList m_searchFolders;
    ReportHooks m_hooks;
    bool m_printClick = false;
};

}  // namespace report
