/*
 * Puts the texts handed to ShowMe into a list widget and stays in exec() until the dialog is
 * closed; entries() reads the shown texts back in the same order.
 */
#include "costing/frmListError.h"

#include "platform/ui/WindowHost.h"

#include <QListWidget>
#include <QVBoxLayout>

frmListError::frmListError(QWidget* parent) : QDialog(parent ? parent : ui::WindowHost::mainWindow())
{
    setObjectName(QStringLiteral("frmListError"));
    setWindowTitle(QStringLiteral("List Error - Recalculate Stock "));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    layout->addWidget(m_list);
    resize(520, 300);
}

void frmListError::ShowMe(const QStringList& errors)
{
    m_list->clear();
    // With three entries, 1 and 2 are shown; an empty list skips the loop altogether.
    for (int i = 1; i < errors.size(); ++i)
        m_list->addItem(errors[i]);
    exec();
}

QStringList frmListError::entries() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

#include "moc_frmListError.cpp"
