#include "core/ConsolePrompter.h"

#include <cstdio>

void ConsolePrompter::sayError(const QString& message)
{
    std::fprintf(stderr, "Error: %s\n", qPrintable(message));
}

void ConsolePrompter::sayAlert(const QString& message)
{
    std::fprintf(stderr, "Alert: %s\n", qPrintable(message));
}

bool ConsolePrompter::askDialog(const QString& message)
{
    std::fprintf(stderr, "Ask Dialog: %s (No)\n", qPrintable(message));
    return false;
}
