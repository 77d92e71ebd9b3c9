/*
 * Runs the modal boxes behind the messages and questions of Prompter. Each show member first sets
 * up a NormalPointer, then runs a dialog over a suitable parent window and turns the outcome into
 * its return value; exec blocks until the operator answers. makeBox prepares the message boxes by
 * kind, while the file and text questions use Qt's own dialogs and choose their parent in the same
 * order.
 */
#include "platform/ui/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace ui {

namespace {

// A message box must show the normal pointer even while a long piece of work set the busy one.
class NormalPointer {
public:
    NormalPointer() : m_on(QGuiApplication::overrideCursor() != nullptr)
    {
        // Override cursors form a stack: the arrow is laid over the busy cursor and the destructor
        // takes off just that one, so the busy cursor shows again. With no override set, nothing
        // is pushed and m_on keeps the destructor from popping.
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalPointer()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_on;
};

}  // namespace

std::unique_ptr<QMessageBox> QtPrompter::makeBox(Kind kind, const QString& message) const
{
    // A modal window blocks input to the windows beneath it, so a box belongs to that window
    // first. If all three choices are null the box has no parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_parent.data();
    if (!parent)
        parent = QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(message);
    switch (kind) {
    case Kind::Error:
        box->setWindowTitle(QStringLiteral("Error"));
        box->setIcon(QMessageBox::Critical);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Kind::Alert:
        box->setWindowTitle(QStringLiteral("Alert"));
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Kind::Warning:
        box->setWindowTitle(QStringLiteral("Warning"));
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Kind::Ask:
        box->setWindowTitle(QStringLiteral("Ask Dialog"));
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
        // Closing the box without choosing a button counts as No too.
        box->setEscapeButton(QMessageBox::No);
        break;
    }
    return box;
}

void QtPrompter::showError(const QString& message)
{
    NormalPointer pointer;
    // The temporary pointer owns the box until the end of this statement, so the box outlives exec
    // and is then deleted.
    makeBox(Kind::Error, message)->exec();
}

void QtPrompter::showAlert(const QString& message)
{
    NormalPointer pointer;
    makeBox(Kind::Alert, message)->exec();
}

bool QtPrompter::showQuestion(const QString& message)
{
    NormalPointer pointer;
    auto box = makeBox(Kind::Ask, message);
    box->exec();
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

void QtPrompter::showWarning(const QString& message, const QString& title)
{
    NormalPointer pointer;
    auto box = makeBox(Kind::Warning, message);
    // Replaces the "Warning" title that makeBox gave.
    box->setWindowTitle(title);
    box->exec();
}

QString QtPrompter::showOpenFile(const QString& title, const QStringList& filters)
{
    NormalPointer pointer;
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    // value(0) gives an empty string for an empty list, where indexing would be out of range. The
    // dialog starts with this filter and writes the operator's choice back into it, which is not
    // used further.
    QString chosenFilter = filters.value(0);
    return QFileDialog::getOpenFileName(parent, title, QString(), filters.join(QStringLiteral(";;")), &chosenFilter);
}

QString QtPrompter::showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked)
{
    NormalPointer pointer;
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(proposal);
    box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // OK on an emptied field also returns an empty text, so the caller sees it as a cancel.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace ui
