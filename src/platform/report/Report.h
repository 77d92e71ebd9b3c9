#pragma once

#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Recordset;
}

namespace report {

// An opened report: a template with the values given to its parameters and the record sets it prints.
// The record sets are borrowed: the caller keeps them open until the report has been shown or printed.
class Report {
public:
    Report(std::shared_ptr<const ReportTemplate> tpl, QString path);

    const ReportTemplate& reportTemplate() const { return *m_template; }
    std::shared_ptr<const ReportTemplate> sharedTemplate() const { return m_template; }
    QString path() const { return m_path; }
    QString name() const;  // the template file's name without folder and extension
    // What the report is of, as the PDF export proposes to name its file: the document's number ("INV-001"), a
    // report's caption and period. Empty: the template's name.
    void setExportName(const QString& name) { m_exportName = name; }
    QString exportName() const { return m_exportName.trimmed().isEmpty() ? name() : m_exportName.trimmed(); }

    // Sets the parameter named (without regard to case) as the template's {?NAME}. An empty value leaves the
    // parameter as it is; a name the template does not declare changes nothing and is a fault of the print or
    // the template: it is told to the observer (by default a warning in the log). Returns whether a parameter
    // took the value.
    bool setParameter(const QString& name, const QString& value);

    // Told of every parameter name given to any report, with whether its template declares it (tests check
    // every print against its template with it). Null: undeclared names go to the log.
    using ParameterObserver = std::function<void(const Report& report, const QString& name, bool declared)>;
    static void setParameterObserver(ParameterObserver observer);
    QString parameter(const QString& name) const;  // the value given, else the template's default

    // The rows of the report, and of a subreport named in the template (without regard to case).
    void setDataSource(const db::Recordset* rows) { m_data = rows; }
    const db::Recordset* dataSource() const { return m_data; }
    bool setSubreportDataSource(const QString& subreport, const db::Recordset* rows);  // false: no such subreport
    const db::Recordset* subreportDataSource(int index) const;

    // Number and date separators and month names, and the moment the report is printed ({@date}, {@time}).
    void setLocale(const QLocale& locale) { m_locale = locale; }
    QLocale locale() const { return m_locale; }
    void setPrintTime(const QDateTime& when) { m_printTime = when; }
    QDateTime printTime() const { return m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime(); }

private:
    std::shared_ptr<const ReportTemplate> m_template;
    QString m_path;
    QString m_exportName;
    QHash<QString, QString> m_values;  // upper-cased name -> value
    const db::Recordset* m_data = nullptr;
    std::vector<const db::Recordset*> m_subData;
    QLocale m_locale;
    QDateTime m_printTime;
};

}  // namespace report
