#pragma once

#include "platform/ui/Prompter.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace ui {

// The program's message boxes: "Error" with the stop icon and OK, "Alert" with the information icon and OK,
// "Ask Dialog" with the question icon and Yes/No, No being the default (Enter or Escape answers No); warnings
// under the caller's title with the exclamation icon and OK; the platform's file-open dialog.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void showError(const QString& message) override;
    void showAlert(const QString& message) override;
    bool showQuestion(const QString& message) override;
    QString showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked) override;
    void showWarning(const QString& message, const QString& title) override;
    QString showOpenFile(const QString& title, const QStringList& filters) override;

    enum class Kind { Error, Alert, Ask, Warning };
    // The box as the three members show it (not yet shown); the parent is the active modal window, else
    // the given parent, else the application's active window.
    std::unique_ptr<QMessageBox> makeBox(Kind kind, const QString& message) const;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace ui
