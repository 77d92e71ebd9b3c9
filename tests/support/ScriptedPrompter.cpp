#include "ScriptedPrompter.h"

namespace testsupport {

void ScriptedPrompter::showError(const QString& message) { m_messages << Message{QStringLiteral("Error"), message}; }

void ScriptedPrompter::showAlert(const QString& message) { m_messages << Message{QStringLiteral("Alert"), message}; }

bool ScriptedPrompter::showQuestion(const QString& message)
{
    m_messages << Message{QStringLiteral("Ask Dialog"), message};
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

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

void ScriptedPrompter::showWarning(const QString& message, const QString& title) { m_messages << Message{title, message}; }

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

QString ScriptedPrompter::pendingDescription() const
{
    QStringList lines;
    for (const Message& m : m_messages)
        lines << m.kind + QStringLiteral(": ") + m.text;
    return lines.join(QLatin1Char('\n'));
}

void ScriptedPrompter::clear()
{
    m_messages.clear();
    m_answers.clear();
    m_texts.clear();
    m_files.clear();
    m_unanswered = 0;
}

}  // namespace testsupport
