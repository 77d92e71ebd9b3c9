/*
 * Plays the operator's part in a test, with scripted replies in place of real boxes. Errors,
 * alerts, warnings and yes/no questions pass through record(), which searches them for database
 * wording before storing them; text and file prompts are stored directly. Replies come from three
 * separate queues, so they must be queued before the code under test asks. A question that finds
 * its queue empty gets the refusing reply and is counted.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace testsupport {

QString ScriptedPrompter::databaseTextIn(const QString& message)
{
    // The texts of the failures the connection's fault hook makes (the failing statement it runs in place of the
    // real one, a deadlock, a session the server ended), a transaction given up, a closed connection, and the
    // statement line of the shared error state.
    static const char* const texts[] = {"injected_failure",
                                        "Sp:",
                                        "deadlock detected",
                                        "terminating connection due to administrator command",
                                        "The transaction was rolled back after a failure inside it",
                                        "The connection to the database is closed",
                                        "The connection to the database is lost"};
    // The first entry in list order wins, in the list's spelling: "ERROR: Deadlock detected" gives
    // "deadlock detected".
    for (const char* t : texts)
        if (message.contains(QLatin1String(t), Qt::CaseInsensitive))
            return QString::fromLatin1(t);
    return QString();
}

void ScriptedPrompter::record(const QString& kind, const QString& message)
{
    if (!m_allowDatabaseText) {
        const QString found = databaseTextIn(message);
        // A non-fatal check: the test is marked failed but runs on, and the message is still
        // stored below for take().
        EXPECT_TRUE(found.isEmpty()) << "the operator was shown the database's text (" << found.toStdString()
                                     << "): " << kind.toStdString() << ": " << message.toStdString();
    }
    m_messages << Message{kind, message};
}

void ScriptedPrompter::showError(const QString& message) { record(QStringLiteral("Error"), message); }

void ScriptedPrompter::showAlert(const QString& message) { record(QStringLiteral("Alert"), message); }

bool ScriptedPrompter::showQuestion(const QString& message)
{
    record(QStringLiteral("Ask Dialog"), message);
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

// The proposal is never used as the reply. An empty result can be a queued cancel or an empty
// queue; only the latter raises m_unanswered.
QString ScriptedPrompter::showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked)
{
    (void)proposal;
    m_messages << Message{masked ? QStringLiteral("Input masked") : QStringLiteral("Input"), title + QLatin1Char('|') + prompt};
    if (m_texts.isEmpty()) {
        ++m_unanswered;
        return QString();
    }
    return m_texts.takeFirst();
}

void ScriptedPrompter::showWarning(const QString& message, const QString& title) { record(title, message); }

QString ScriptedPrompter::showOpenFile(const QString& title, const QStringList& filters)
{
    m_messages << Message{QStringLiteral("Open File"), title + QLatin1Char('|') + filters.join(QStringLiteral(";;"))};
    if (m_files.isEmpty()) {
        ++m_unanswered;
        return QString();
    }
    return m_files.takeFirst();
}

QList<ScriptedPrompter::Message> ScriptedPrompter::take()
{
    QList<Message> out;
    // Swapping with an empty list hands over the messages and empties the store in one step, so a
    // second take() returns only what came later.
    out.swap(m_messages);
    return out;
}

QStringList ScriptedPrompter::takeTexts()
{
    QStringList out;
    for (const Message& m : take())
        out << m.text;
    return out;
}

// Unlike take(), this leaves the messages stored.
QString ScriptedPrompter::pendingDescription() const
{
    QStringList lines;
    for (const Message& m : m_messages)
        lines << m.kind + QStringLiteral(": ") + m.text;
    return lines.join(QLatin1Char('\n'));
}

// Unused answers go too, but m_allowDatabaseText keeps its setting.
void ScriptedPrompter::clear()
{
    m_messages.clear();
    m_answers.clear();
    m_texts.clear();
    m_files.clear();
    m_unanswered = 0;
}

}  // namespace testsupport
