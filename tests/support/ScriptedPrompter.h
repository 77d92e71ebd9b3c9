#pragma once

#include "platform/ui/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// Records every message box and answers questions from a queue. A test takes the messages it expects;
// the fixtures fail a test that leaves a message nobody took or asks a question nobody answered. A message that
// shows the operator the database's text (databaseTextIn) fails the test where it is shown: so every test that
// makes a statement fail with the connection's fault hook also checks that the failure reached the operator in
// the system's words.
class ScriptedPrompter : public Prompter {
public:
    struct Message {
        QString kind;  // "Error", "Alert" or "Ask Dialog"
        QString text;
    };

    void showError(const QString& message) override;
    void showAlert(const QString& message) override;
    bool showQuestion(const QString& message) override;
    // Recorded as kind "Input" with the title and prompt ("Posting|Pass : ") and whether it was masked
    // ("Input masked"); answered from the text queue.
    QString showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked) override;
    // Recorded with the title as its kind ("Oops!").
    void showWarning(const QString& message, const QString& title) override;
    // Recorded as kind "Open File" with the title and the filters ("Open Dialog Box|Bitmap (*.bmp);;...");
    // answered from the file queue (an empty path: the dialog cancelled).
    QString showOpenFile(const QString& title, const QStringList& filters) override;

    // Answers for the next questions, in order.
    void answer(bool yes) { m_answers << yes; }
    // Answers for the next text questions, in order (an empty text: the box cancelled).
    void answerText(const QString& text) { m_texts << text; }
    // Files chosen in the next file dialogs, in order.
    void answerFile(const QString& path) { m_files << path; }
    QList<Message> take();        // the messages recorded so far (cleared)
    QStringList takeTexts();      // their texts only
    bool empty() const { return m_messages.isEmpty(); }
    QString pendingDescription() const;
    int unansweredQuestions() const { return m_unanswered; }
    void clear();
    // The database's text that `message` holds (empty: none).
    static QString databaseTextIn(const QString& message);
    // A window whose answer is the database's own (the SQL query window) shows its text: a test of it allows it.
    void allowDatabaseText(bool allow) { m_allowDatabaseText = allow; }

private:
    void record(const QString& kind, const QString& message);
    bool m_allowDatabaseText = false;
    QList<Message> m_messages;
    QList<bool> m_answers;
    QStringList m_texts;
    QStringList m_files;
    int m_unanswered = 0;
};

}  // namespace testsupport
