#pragma once

#include <QString>
#include <QStringList>

// The three message boxes of the system. The program installs the Qt message boxes; tests install a scripted
// prompter that records every message and answers questions from a queue.
//
// Every box gives the keyboard back where it found it: the window that was active and the box that had the
// focus when the message came are active and focused again once it is answered (a window manager may activate
// the main window when a box closes, and the operator's typing and Escape would reach nothing). A prompter
// implements the show* members; callers use the public ones.
class Prompter {
public:
    virtual ~Prompter() = default;
    void sayError(const QString& message);  // "Error", stop icon, OK
    void sayAlert(const QString& message);  // "Alert", information icon, OK
    bool askDialog(const QString& message); // "Ask Dialog", question icon, Yes/No, No by default
    // A text question: the prompt, the box's title and the proposed answer; `masked` shows no typed character.
    // OK answers the text, Cancel an empty one. A prompter that cannot ask answers as cancelled.
    QString askText(const QString& prompt, const QString& title, const QString& proposal = QString(), bool masked = false);
    // A warning under a title of the caller's ("Oops!"), exclamation icon, OK. Without a box of its own a
    // prompter says it as an alert.
    void sayWarning(const QString& message, const QString& title);
    // The file-open dialog: its title and its filters ("Bitmap (*.bmp)", ...; the first one chosen). The chosen
    // file's full path, or an empty text when cancelled; a prompter that cannot ask answers as cancelled.
    QString askOpenFile(const QString& title, const QStringList& filters);

protected:
    virtual void showError(const QString& message) = 0;
    virtual void showAlert(const QString& message) = 0;
    virtual bool showQuestion(const QString& message) = 0;
    virtual QString showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked)
    {
        (void)prompt;
        (void)title;
        (void)proposal;
        (void)masked;
        return QString();
    }
    virtual void showWarning(const QString& message, const QString& title)
    {
        (void)title;
        showAlert(message);
    }
    virtual QString showOpenFile(const QString& title, const QStringList& filters)
    {
        (void)title;
        (void)filters;
        return QString();
    }
};
