#pragma once

#include "platform/ui/Prompter.h"

// Writes messages to the standard error stream and answers every question with No; used by the command-line
// tools, where no window can ask.
class ConsolePrompter : public Prompter {
public:
    void sayError(const QString& message) override;
    void sayAlert(const QString& message) override;
    bool askDialog(const QString& message) override;
};
