/*
 * Keeps a list of codes with tick boxes and reads back which are ticked. The tick state lives in
 * the list items alone, so every query walks the rows, and the optional "all" box only sends its
 * state to them.
 */
#include "reports/ReportCheckList.h"

#include "platform/ui/FormBuilder.h"

namespace reports {

ReportCheckList::ReportCheckList(QWidget* parent, QCheckBox* all) : QListWidget(parent), m_all(all)
{
    // The clicked signal comes from the operator, not from setChecked, so code that sets the box
    // leaves the codes untouched.
    if (m_all)
        connect(m_all, &QCheckBox::clicked, this, [this](bool on) { tickAll(on); });
}

ReportCheckList* ReportCheckList::add(ui::FormBuilder& form, const QString& name, const QString& label, const QString& allName,
                                      const QString& allCaption)
{
    auto* all = new QCheckBox(allCaption, form.window());
    all->setObjectName(allName);
    auto* list = new ReportCheckList(form.window(), all);
    list->setObjectName(name);
    list->setMaximumHeight(list->fontMetrics().height() * 7);
    form.row(label, {list});
    form.row(QString(), {all});
    return list;
}

void ReportCheckList::setCodes(const QStringList& codes, bool ticked)
{
    clear();
    for (const QString& code : codes) {
        auto* item = new QListWidgetItem(code, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void ReportCheckList::tickAll(bool ticked)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void ReportCheckList::setTicked(const QString& code, bool ticked)
{
    // Every row with this text is set; an unknown code changes nothing.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == code)
            item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList ReportCheckList::ticked() const
{
    QStringList out;
    // Built on tickedRows, so codes and rows agree in order: with rows 1 and 3 ticked, both lists
    // have two entries.
    for (int i : tickedRows())
        out << item(i)->text();
    return out;
}

QList<int> ReportCheckList::tickedRows() const
{
    QList<int> out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            out << i;
    return out;
}

}  // namespace reports

#include "moc_ReportCheckList.cpp"
