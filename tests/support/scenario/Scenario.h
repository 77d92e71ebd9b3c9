#pragma once

// Scenario files: one small text file per test case of an engine, read by one runner.
//
//   # a comment (a line whose first non-blank character is '#')
//   rows Inv_FIFO NoFaktur Tipe StockId WareHouseId Tanggal BatchNo InQty Harga Total
//     B1 B P1 W1 2024-02-01 X 10 1.5 15
//   end
//   issue stock=P1 batchdoc=B1 batch=X wh=W1 qty=4 date=2024-02-03 cost=6
//   expect Inv_FIFO NoFaktur=B1 StockId OutQty OutBal
//     P1 4 6
//   end
//
// A line is split into words at blanks; a word in double quotes may hold blanks ("" inside stands for one
// quote, "" alone for the empty text). The first word names the action; words of the form name=value are its
// named arguments (names without regard to case), the others its positional ones. An action registered as
// taking a block reads the following lines up to "end" as its rows.
//
// Built-in actions:
//   rows <table> <column>...           inserts each row of the block into the table; "-" is NULL. PTID and
//                                      LOID are the login company's unless the columns name them.
//   expect <table> [col=value]... <column>...
//                                      the rows of the login company in the table (those matching the
//                                      col=value filters) are exactly the block's rows, in any order.
//                                      A number matches within half a unit of its last written decimal (at
//                                      least half a cent: "1.5" within 0.005, "1.113" within 0.0005), "-"
//                                      matches NULL, other text
//                                      matches exactly (dates as yyyy-MM-dd).
//
// Every failure, a malformed file or a result that differs, throws ScenarioError naming the file and line.

#include "platform/db/Connection.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace testsupport {

class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct ScenarioRow {
    int line = 0;
    QStringList words;
};

// One action of a scenario file with its arguments.
class ScenarioStep {
public:
    QString file;
    int line = 0;
    QString verb;
    QStringList positional;
    QMap<QString, QString> named;  // keys in lower case
    QVector<ScenarioRow> block;

    bool has(const QString& name) const { return named.contains(name.toLower()); }
    QString text(const QString& name) const;  // required
    QString text(const QString& name, const QString& fallback) const;
    double number(const QString& name) const;  // required
    double number(const QString& name, double fallback) const;
    QDate date(const QString& name) const;  // required; yyyy-MM-dd
    bool flag(const QString& name, bool fallback) const;  // 1/0, yes/no, true/false
    // "file:line: " + text.
    [[noreturn]] void fail(const QString& text) const;
    [[noreturn]] void failAt(int line, const QString& text) const;

    static double toNumber(const ScenarioStep& at, int line, const QString& word);
    static QDate toDate(const ScenarioStep& at, int line, const QString& word);
};

class ScriptedPrompter;

// What a scenario run carries between its steps.
struct ScenarioContext {
    db::Connection& cnn;
    ScriptedPrompter* prompter = nullptr;  // the message boxes the steps show
    QHash<QString, QVariant> values;       // free for the actions of one run
};

using ScenarioAction = std::function<void(ScenarioContext&, const ScenarioStep&)>;

// The actions known by name. Each library's test support registers its own before the files run.
class ScenarioActions {
public:
    static void add(const QString& verb, ScenarioAction action, bool takesBlock = false);
    static bool has(const QString& verb);
    static bool takesBlock(const QString& verb);
    static ScenarioAction action(const QString& verb);
};

// Reads a scenario text (`file` names it in errors); throws ScenarioError on a malformed line.
QVector<ScenarioStep> parseScenario(const QString& text, const QString& file);
QVector<ScenarioStep> readScenarioFile(const QString& path);
// Reads and runs a file on the connection (the program's globals, sPTID and the like, already set).
void runScenarioFile(const QString& path, db::Connection& cnn, ScriptedPrompter* prompter = nullptr);
// The *.txt files of a folder, sorted by name.
QStringList scenarioFiles(const QString& folder);

}  // namespace testsupport
