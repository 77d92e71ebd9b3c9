#include "platform/ui/EntryWindow.h"

#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/EntryLimits.h"
#include "platform/ui/WindowHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>

namespace ui {

namespace {

const char* kGateProperty = "saveGate";

// Stands before the save button: a click (the mouse released over the pressed button, Space released on it,
// its shortcut) first has the window's values checked against what the columns hold (EntryLimits), and a
// refused click never reaches the window's own save.
class SaveGate : public QObject {
public:
    SaveGate(QWidget* window, QAbstractButton* button) : QObject(button), m_window(window), m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        bool click = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(event);
            click = me->button() == Qt::LeftButton && m_button->isDown()
                    && m_button->rect().contains(me->position().toPoint());
            break;
        }
        case QEvent::KeyRelease: {
            const auto* ke = static_cast<QKeyEvent*>(event);
            click = (ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Select) && !ke->isAutoRepeat() && m_button->isDown();
            break;
        }
        case QEvent::Shortcut: click = true; break;
        default: break;
        }
        if (!click || !m_button->isEnabled() || !m_window)
            return false;
        if (EntryLimits::check(m_window, EntryLimits::prompter()))
            return false;
        m_button->setDown(false);
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QAbstractButton* m_button;
};

}  // namespace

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
    if (auto* save = findChild<QAbstractButton*>(QStringLiteral("cmdSave")); save && !save->property(kGateProperty).toBool()) {
        save->setProperty(kGateProperty, true);
        new SaveGate(this, save);
    }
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
