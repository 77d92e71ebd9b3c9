#pragma once

#include <QString>

// The three message boxes of the system. The program installs the Qt message boxes; tests install a scripted
// prompter that records every message and answers questions from a queue.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void sayError(const QString& message) = 0;  // "Error", stop icon, OK
    virtual void sayAlert(const QString& message) = 0;  // "Alert", information icon, OK
    virtual bool askDialog(const QString& message) = 0; // "Ask Dialog", question icon, Yes/No, No by default
};
