#include "platform/ui/EntryWindow.h"

#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QLayout>
#include <QShowEvent>

namespace ui {

EntryWindow::EntryWindow(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
}

void EntryWindow::showModal(bool isNew)
{
    setModal(true);
    prepare(isNew);
    exec();
}

void EntryWindow::showModeless(bool isNew)
{
    setModal(false);
    prepare(isNew);
    show();
    raise();
    activateWindow();
}

void EntryWindow::prepare(bool isNew)
{
    m_isNew = isNew;
    m_saved = false;
    m_showing = true;
    m_firstShow = true;
    EntryBehaviour::install(this);
    if (!parentWidget()) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = WindowHost::mainWindow();
        if (owner && owner != this)
            setParent(owner, windowFlags());
    }
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    onLoad();
}

void EntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_showing && m_firstShow) {
        m_firstShow = false;
        onFirstActivate();
    }
}

void EntryWindow::done(int result)
{
    if (!m_showing) {
        QDialog::done(result);
        return;
    }
    if (!onQueryUnload())
        return;
    m_showing = false;
    onUnload();
    QDialog::done(result);
    emit MeClose(m_saved);
}

}  // namespace ui
