#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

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
    }
    ~KeyboardReturn()
    {
        QWidget* window = m_window.data();
        if (!window || !window->isVisible())
            return;
        if (QApplication::activeWindow() != window)
            window->activateWindow();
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
