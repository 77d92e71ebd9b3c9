#pragma once

#include "ScriptedPrompter.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// The question of a save answered Yes, and from that moment the n-th statement failing on `cnn`: installed as
// the program's prompter while it lives, every message recorded by the scripted prompter it stands before.
class FailAfterSaveQuestion : public Prompter {
public:
    FailAfterSaveQuestion(db::Connection& cnn, ScriptedPrompter& scripted) : m_cnn(cnn), m_scripted(scripted)
    {
        oSystem->setPrompter(this);
    }
    ~FailAfterSaveQuestion() override { oSystem->setPrompter(&m_scripted); }
    void arm(int n) { m_n = n; }

    void showError(const QString& message) override { m_scripted.sayError(message); }
    void showAlert(const QString& message) override { m_scripted.sayAlert(message); }
    bool showQuestion(const QString& message) override
    {
        m_scripted.answer(true);
        const bool yes = m_scripted.askDialog(message);
        if (message == QLatin1String("Simpan perubahan data ini... ?"))
            m_cnn.failStatement(m_n);
        return yes;
    }
    QString showTextQuestion(const QString& prompt, const QString& title, const QString& proposal, bool masked) override
    {
        return m_scripted.askText(prompt, title, proposal, masked);
    }
    void showWarning(const QString& message, const QString& title) override { m_scripted.sayWarning(message, title); }
    QString showOpenFile(const QString& title, const QStringList& filters) override { return m_scripted.askOpenFile(title, filters); }

private:
    db::Connection& m_cnn;
    ScriptedPrompter& m_scripted;
    int m_n = 0;
};

// Save clicked in an entry window whose checks pass, as the statements of the save fail in turn: the question
// "Simpan perubahan data ini... ?" answered Yes, then the n-th statement from there fails, for n = 1, 2, ...,
// until `saved` says the save went through. After each click that did not, the failure was told after the
// question and `tables` hold what they held before the first click. Answers the n that went through: the save
// ran n - 1 statements. `first`: the statements before it are reads the window makes before the save that this
// walk leaves alone (n starts there).
inline int saveAsStatementsFail(db::Connection& cnn, ScriptedPrompter& prompter, WindowDriver& e, const QStringList& tables,
                                const std::function<bool()>& saved, int first = 1, int most = 60)
{
    const QStringList before = tableContents(cnn, tables);
    FailAfterSaveQuestion failing(cnn, prompter);
    for (int n = first; n <= most; ++n) {
        failing.arm(n);
        e.click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
        cnn.failStatement(0);
        const QStringList told = prompter.takeTexts();
        EXPECT_EQ(told.value(0), QStringLiteral("Simpan perubahan data ini... ?")) << "statement " << n;
        if (saved())
            return n;
        EXPECT_EQ(told.size(), 2) << "statement " << n << ": " << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(tableContents(cnn, tables), before) << "statement " << n;
        if (testing::Test::HasFailure())
            return n;
    }
    ADD_FAILURE() << "still failing after " << most << " statements";
    return most;
}

// Save clicked in an entry window as one read of the save fails, until `message` is told. `afterQuestion` > 0:
// that statement counted from the question "Simpan perubahan data ini... ?" answered Yes fails. 0: the read is
// one of the checks before the question: the statements from the click fail in turn (a question reached
// answered No), each in a window `inWindow` opens and fills afresh, until one tells `message` (at most `most`).
// `inWindow` runs its argument in the filled window. Answers what the last click told, the reference to the
// program's log that `message` must carry (" (rujukan log: E1A2B3)") taken off.
inline QStringList toldAsAReadFails(db::Connection& cnn, ScriptedPrompter& prompter, int afterQuestion, const QString& message,
                                    const std::function<void(const std::function<void(WindowDriver&)>&)>& inWindow, int most = 40)
{
    QStringList told;
    const int first = afterQuestion > 0 ? afterQuestion : 1, last = afterQuestion > 0 ? afterQuestion : most;
    for (int n = first; n <= last && !told.contains(message); ++n)
        inWindow([&](WindowDriver& e) {
            if (afterQuestion > 0) {
                FailAfterSaveQuestion failing(cnn, prompter);
                failing.arm(afterQuestion);
                e.click(QStringLiteral("cmdSave"));
            } else {
                cnn.failStatement(n);
                prompter.answer(false);
                e.click(QStringLiteral("cmdSave"));
            }
            WindowDriver::settle();
            cnn.failStatement(0);
            static const QRegularExpression reference(QStringLiteral(" \\(rujukan log: E[0-9A-F]{5}\\)$"));
            told.clear();
            for (QString t : prompter.takeTexts()) {
                const bool referenced = t.contains(reference);
                t.remove(reference);
                if (t == message) {
                    EXPECT_TRUE(referenced) << "told without its reference to the log: " << t.toStdString();
                }
                told << t;
            }
            prompter.clear();  // an answer no question took
        });
    return told;
}

// A stored document of `table` under `number` posted by another workstation while its window shows it: Save
// asks, then tells `postedText`, writes nothing of `tables` and keeps the window.
inline void savePostedMeanwhileRefused(db::Connection& cnn, ScriptedPrompter& prompter, WindowDriver& e, QWidget* window,
                                       const QString& table, const QString& number, const QStringList& tables,
                                       const QString& postedText)
{
    ASSERT_TRUE(cnn.execute(QStringLiteral("update %1 set Posted=1 where NoFaktur=?").arg(table), {number}));
    const QStringList before = tableContents(cnn, tables);
    prompter.answer(true);
    e.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(prompter.takeTexts(), (QStringList{QStringLiteral("Simpan perubahan data ini... ?"), postedText}));
    EXPECT_EQ(tableContents(cnn, tables), before);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace testsupport
