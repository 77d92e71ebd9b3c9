#pragma once

#include "platform/ui/Prompter.h"

// Writes messages to the standard error stream and answers every question with No; used by the command-line
// tools, where no window can ask.
class ConsolePrompter : public Prompter {
public:
    void showError(const QString& message) override;
    void showAlert(const QString& message) override;
    bool showQuestion(const QString& message) override;
};
