#pragma once

#include <QString>
#include <QStringList>

// The three message boxes of the system. The program installs the Qt message boxes; tests install a scripted
// prompter that records every message and answers questions from a queue.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void sayError(const QString& message) = 0;  // "Error", stop icon, OK
    virtual void sayAlert(const QString& message) = 0;  // "Alert", information icon, OK
    virtual bool askDialog(const QString& message) = 0; // "Ask Dialog", question icon, Yes/No, No by default
    // A text question: the prompt, the box's title and the proposed answer; `masked` shows no typed character.
    // OK answers the text, Cancel an empty one. A prompter that cannot ask answers as cancelled.
    virtual QString askText(const QString& prompt, const QString& title, const QString& proposal = QString(), bool masked = false)
    {
        (void)prompt;
        (void)title;
        (void)proposal;
        (void)masked;
        return QString();
    }
    // A warning under a title of the caller's ("Oops!"), exclamation icon, OK. Without a box of its own a
    // prompter says it as an alert.
    virtual void sayWarning(const QString& message, const QString& title)
    {
        (void)title;
        sayAlert(message);
    }
    // The file-open dialog: its title and its filters ("Bitmap (*.bmp)", ...; the first one chosen). The chosen
    // file's full path, or an empty text when cancelled; a prompter that cannot ask answers as cancelled.
    virtual QString askOpenFile(const QString& title, const QStringList& filters)
    {
        (void)title;
        (void)filters;
        return QString();
    }
};
