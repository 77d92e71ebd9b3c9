#pragma once

#include "platform/ui/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// Records every message box and answers questions from a queue. A test takes the messages it expects;
// the fixtures fail a test that leaves a message nobody took or asks a question nobody answered.
class ScriptedPrompter : public Prompter {
public:
    struct Message {
        QString kind;  // "Error", "Alert" or "Ask Dialog"
        QString text;
    };

    void sayError(const QString& message) override;
    void sayAlert(const QString& message) override;
    bool askDialog(const QString& message) override;
    // Recorded as kind "Input" with the title and prompt ("Posting|Pass : ") and whether it was masked
    // ("Input masked"); answered from the text queue.
    QString askText(const QString& prompt, const QString& title, const QString& proposal, bool masked) override;

    // Answers for the next questions, in order.
    void answer(bool yes) { m_answers << yes; }
    // Answers for the next text questions, in order (an empty text: the box cancelled).
    void answerText(const QString& text) { m_texts << text; }
    QList<Message> take();        // the messages recorded so far (cleared)
    QStringList takeTexts();      // their texts only
    bool empty() const { return m_messages.isEmpty(); }
    QString pendingDescription() const;
    int unansweredQuestions() const { return m_unanswered; }
    void clear();

private:
    QList<Message> m_messages;
    QList<bool> m_answers;
    QStringList m_texts;
    int m_unanswered = 0;
};

}  // namespace testsupport
