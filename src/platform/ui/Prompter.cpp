#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Where the last message gave the keyboard back while the window system had not yet activated that window.
// A message that comes before the activation lands (the second question of a chain, asked as soon as the first
// is answered) would otherwise find the window the system activated meanwhile (the main window) and give the
// keyboard back there. The return stands until its window is activated or the operator presses a key or a
// button anywhere: from then on the active window is the operator's own again.
class PendingReturn : public QObject {
public:
    static PendingReturn& instance()
    {
        static PendingReturn* pending = [] {
            auto* p = new PendingReturn;
            p->setParent(QCoreApplication::instance());  // goes with the application
            QCoreApplication::instance()->installEventFilter(p);
            return p;
        }();
        return *pending;
    }
    void set(QWidget* window, QWidget* focus)
    {
        m_window = window;
        m_focus = focus;
    }
    void clear() { set(nullptr, nullptr); }
    QWidget* window() const { return m_window.data(); }
    QWidget* focus() const { return m_focus.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (watched == m_window.data())
                clear();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::ShortcutOverride:
            clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// The active window and its focused box when a message comes, made active and focused again after it: the
// operator goes on typing where he was. Nothing is restored for a window that went or was hidden meanwhile,
// nor for a box that went, was hidden or disabled, or moved to another window.
class KeyboardReturn {
public:
    KeyboardReturn()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        m_window = QApplication::activeWindow();
        m_focus = QApplication::focusWidget();
        PendingReturn& pending = PendingReturn::instance();
        QWidget* earlier = pending.window();
        if (earlier && earlier != m_window && earlier->isVisible()) {
            // A chain: the keyboard still belongs where the earlier message gave it back.
            m_window = earlier;
            m_focus = pending.focus();
        }
        pending.clear();
    }
    ~KeyboardReturn()
    {
        QWidget* window = m_window.data();
        if (!window || !window->isVisible())
            return;
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            if (QApplication::activeWindow() != window)
                PendingReturn::instance().set(window, m_focus.data());
        }
        QWidget* focus = m_focus.data();
        if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled() && focus != QApplication::focusWidget())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}  // namespace

void Prompter::sayError(const QString& message)
{
    KeyboardReturn back;
    showError(message);
}

void Prompter::sayAlert(const QString& message)
{
    KeyboardReturn back;
    showAlert(message);
}

bool Prompter::askDialog(const QString& message)
{
    KeyboardReturn back;
    return showQuestion(message);
}

QString Prompter::askText(const QString& prompt, const QString& title, const QString& proposal, bool masked)
{
    KeyboardReturn back;
    return showTextQuestion(prompt, title, proposal, masked);
}

void Prompter::sayWarning(const QString& message, const QString& title)
{
    KeyboardReturn back;
    showWarning(message, title);
}

QString Prompter::askOpenFile(const QString& title, const QStringList& filters)
{
    KeyboardReturn back;
    return showOpenFile(title, filters);
}
