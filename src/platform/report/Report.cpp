/*
 * Holds what one print adds to a shared template: parameter values, kept under the upper-cased
 * name the template declares, and one borrowed record set per subreport, kept by its index there.
 */
#include "platform/report/Report.h"

#include <QFileInfo>
#include <QtDebug>

namespace report {

Report::Report(std::shared_ptr<const ReportTemplate> tpl, QString path)
    : m_template(std::move(tpl)), m_path(std::move(path))
{
    m_subData.resize(m_template->subreports.size(), nullptr);
}

QString Report::name() const { return QFileInfo(m_path).completeBaseName(); }

namespace {

Report::ParameterObserver& parameterObserver()
{
    // One observer serves all reports; it is created on first use.
    static Report::ParameterObserver observer;
    return observer;
}

}  // namespace

void Report::setParameterObserver(ParameterObserver observer) { parameterObserver() = std::move(observer); }

bool Report::setParameter(const QString& name, const QString& value)
{
    const Parameter* p = m_template->parameter(name.trimmed());
    // The name is reported before the value is looked at, so an undeclared name is noticed even
    // when its value is empty.
    if (parameterObserver())
        parameterObserver()(*this, name.trimmed(), p != nullptr);
    else if (!p)
        qWarning().noquote() << QStringLiteral("Template \"%1\" declares no parameter \"%2\"").arg(this->name(), name.trimmed());
    if (value.isEmpty() || !p)
        return false;
    m_values.insert(p->name.toUpper(), value);
    return true;
}

QString Report::parameter(const QString& name) const
{
    const Parameter* p = m_template->parameter(name.trimmed());
    if (!p)
        return QString();
    return m_values.value(p->name.toUpper(), p->defaultValue);
}

bool Report::setSubreportDataSource(const QString& subreport, const db::Recordset* rows)
{
    const int i = m_template->subreportIndex(subreport.trimmed());
    if (i < 0)
        return false;
    // Only the pointer is kept; a null one leaves the subreport without data.
    m_subData[size_t(i)] = rows;
    return true;
}

const db::Recordset* Report::subreportDataSource(int index) const
{
    return index >= 0 && index < int(m_subData.size()) ? m_subData[size_t(index)] : nullptr;
}

}  // namespace report
