#include "core/ConsolePrompter.h"

#include <cstdio>

void ConsolePrompter::showError(const QString& message)
{
    std::fprintf(stderr, "Error: %s\n", qPrintable(message));
}

void ConsolePrompter::showAlert(const QString& message)
{
    std::fprintf(stderr, "Alert: %s\n", qPrintable(message));
}

bool ConsolePrompter::showQuestion(const QString& message)
{
    std::fprintf(stderr, "Ask Dialog: %s (No)\n", qPrintable(message));
    return false;
}
