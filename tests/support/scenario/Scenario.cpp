/*
 * Reads scenario files, plain text with one action per line, and runs them against a database
 * connection. parseScenario turns each action into a step with a verb, named values, positional
 * words and, for some verbs, a block of rows; runScenarioFile then hands the steps in order to the
 * action registered for their verb. The registry is shared by the whole process and has to know a
 * verb before a file using it is parsed. A file is parsed completely before its first step runs,
 * so a syntax error stops it before the database is touched. Failures are thrown as ScenarioError
 * with file and line, which ends the run.
 */
#include "Scenario.h"

#include "ScriptedPrompter.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

struct Registered {
    ScenarioAction action;
    // Tells the parser whether the lines up to "end" belong to the step.
    bool block = false;
};

// A static inside the function is made on first use, so actions can also be added while other
// static objects are still being initialised.
QHash<QString, Registered>& registry()
{
    static QHash<QString, Registered> actions;
    return actions;
}

// Does not return, so callers need no code for going on after a failure. The text is inserted
// last, which keeps a "%1" inside it from being taken for a placeholder.
[[noreturn]] void failLine(const QString& file, int line, const QString& text)
{
    throw ScenarioError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text));
}

// Splits a line into words (see Scenario.h); `quotedEmpty` marks the words that were written in quotes.
QStringList splitWords(const QString& line, const QString& file, int lineNo)
{
    QStringList words;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote mark and do not close the word: "5""
                    // pipe" reads as 5" pipe.
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            if (!closed)
                failLine(file, lineNo, QStringLiteral("a quoted word is not closed"));
            // Refuses "ab"cd, which could otherwise be read as one word or as two.
            if (i < n && !line[i].isSpace())
                failLine(file, lineNo, QStringLiteral("a quoted word must end at a blank"));
            // The word is added even when nothing stood between the quotes, so a block row keeps
            // its number of values.
            words << (word.isEmpty() ? QStringLiteral("") : word);
            continue;
        }
        // In a word that does not start with a quote, a quote is special only directly after "=".
        // So text="two words" is one word with the value two words, while 5"x keeps its quote.
        // After the closing quote the word goes on to the next blank.
        while (i < n && !line[i].isSpace()) {
            // a quoted value after name=
            if (line[i] == QLatin1Char('"') && word.endsWith(QLatin1Char('='))) {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (line[i] == QLatin1Char('"')) {
                        if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                            word += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    word += line[i++];
                }
                if (!closed)
                    failLine(file, lineNo, QStringLiteral("a quoted word is not closed"));
                continue;
            }
            word += line[i++];
        }
        words << word;
    }
    return words;
}

// Applies inside blocks too. A row whose first value starts with "#" has to put that value in
// quotes, since the line then starts with the quote mark.
bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('#'));
}

// Numbers keep their own text because cellMatches compares them as numbers. A date-time at
// midnight is cut to its date and a boolean becomes 1 or 0, so a file can write both in the short
// form.
QString cellText(const db::Recordset& rs, int col)
{
    const QVariant v = rs.value(col);
    if (v.isNull())
        return QStringLiteral("-");
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(Qt::ISODate);
    }
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

bool cellMatches(const QString& expected, const QString& actual)
{
    if (expected == QLatin1String("-") || actual == QLatin1String("-"))
        return expected == actual;
    bool okE = false, okA = false;
    const double e = expected.toDouble(&okE);
    const double a = actual.toDouble(&okA);
    if (okE && okA) {
        // half a unit of the expected value's last decimal, at least of the second (half a cent)
        const int dot = int(expected.indexOf(QLatin1Char('.')));
        // For "1.2345" the size is 6 and the dot at 1, which gives 6 - 1 - 1 = 4 decimals.
        const int decimals = dot < 0 ? 0 : int(expected.size()) - dot - 1;
        // Expected 12.5 has one decimal, raised to two, so the tolerance is 0.005: 12.504 matches
        // and 12.51 does not. Expected 1.2345 allows 0.00005. The 1e-9 absorbs rounding of the
        // doubles at the edge.
        return std::fabs(e - a) < 0.5 * std::pow(10.0, -std::max(decimals, 2)) + 1e-9;
    }
    // a date stored with a time of midnight (SQLite text) reads as the date
    if (actual.startsWith(expected) && actual.mid(expected.size()).trimmed().startsWith(QLatin1String("00:00")))
        return true;
    return expected == actual;
}

void insertRows(ScenarioContext& ctx, const ScenarioStep& step)
{
    if (step.positional.size() < 2)
        step.fail(QStringLiteral("rows needs a table and its columns"));
    const QString table = step.positional[0];
    QStringList columns = step.positional.mid(1);
    QVariantList fixed;
    // A file that names PTID takes over both keys: LOID is then not added either and has to be
    // listed if the table needs it.
    const bool namesCompany = columns.contains(QStringLiteral("PTID"), Qt::CaseInsensitive);
    if (!namesCompany) {
        // LOID is put in front first and PTID before it, so the columns start PTID, LOID in the
        // order of `fixed`. "rows T A B" becomes insert into T (PTID, LOID, A, B) with four
        // placeholders.
        columns.prepend(QStringLiteral("LOID"));
        columns.prepend(QStringLiteral("PTID"));
        fixed << sPTID << sLOID;
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                             marks.join(QStringLiteral(", ")));
    for (const ScenarioRow& row : step.block) {
        // Counted against the columns written in the file, without the two added above, so the
        // message fits what the reader of the file sees.
        if (row.words.size() != step.positional.size() - 1)
            step.failAt(row.line, QStringLiteral("%1 values for %2 columns").arg(row.words.size()).arg(step.positional.size() - 1));
        QVariantList params = fixed;
        for (const QString& w : row.words)
            params << (w == QLatin1String("-") ? QVariant() : QVariant(w));
        if (!ctx.cnn.execute(sql, params))
            step.failAt(row.line, QStringLiteral("insert failed: %1").arg(ctx.cnn.errorText()));
    }
}

void expectRows(ScenarioContext& ctx, const ScenarioStep& step)
{
    if (step.positional.isEmpty())
        step.fail(QStringLiteral("expect needs a table"));
    const QString table = step.positional[0];
    const QStringList columns = step.positional.mid(1);
    if (columns.isEmpty())
        step.fail(QStringLiteral("expect needs the columns it compares"));
    // The table or view needs PTID and LOID columns. Each name=value of the step narrows the rows
    // further; these filters are compared by the database, without the tolerance of cellMatches.
    QString where = QStringLiteral(" where PTID = ? and LOID = ?");
    QVariantList params{sPTID, sLOID};
    for (auto it = step.named.cbegin(); it != step.named.cend(); ++it) {
        where += QStringLiteral(" and %1 = ?").arg(it.key());
        params << it.value();
    }
    auto rs = ctx.cnn.query(QStringLiteral("select %1 from %2%3").arg(columns.join(QStringLiteral(", ")), table, where), params);
    if (!rs->isOpen())
        step.fail(QStringLiteral("the rows cannot be read: %1").arg(ctx.cnn.errorText()));
    QVector<QStringList> actual;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList r;
        for (int c = 0; c < columns.size(); ++c)
            r << cellText(*rs, c);
        actual << r;
    }
    // Checked before the comparison, which indexes the words of a row by column.
    for (const ScenarioRow& row : step.block)
        if (row.words.size() != columns.size())
            step.failAt(row.line, QStringLiteral("%1 values for %2 columns").arg(row.words.size()).arg(columns.size()));
    // Rows are compared without regard to order, but each row read can satisfy one expected row
    // only. Two equal rows in the table against one in the block leave the second as not expected,
    // and an empty block demands that no row is found.
    QVector<bool> used(actual.size(), false);
    QStringList missing;
    for (const ScenarioRow& row : step.block) {
        bool found = false;
        for (int i = 0; i < actual.size() && !found; ++i) {
            if (used[i])
                continue;
            bool same = true;
            for (int c = 0; c < columns.size() && same; ++c)
                same = cellMatches(row.words[c], actual[i][c]);
            if (same)
                used[i] = found = true;
        }
        if (!found)
            missing << QStringLiteral("  line %1: %2").arg(row.line).arg(row.words.join(QLatin1Char(' ')));
    }
    QStringList extra;
    for (int i = 0; i < actual.size(); ++i)
        if (!used[i])
            extra << QStringLiteral("  ") + actual[i].join(QLatin1Char(' '));
    // Both lists are reported together, so a single wrong value shows as the expected row next to
    // the one that was found.
    if (!missing.isEmpty() || !extra.isEmpty()) {
        QString text = QStringLiteral("%1 differs (%2)").arg(table, columns.join(QLatin1Char(' ')));
        if (!missing.isEmpty())
            text += QStringLiteral("\n expected but not found:\n") + missing.join(QLatin1Char('\n'));
        if (!extra.isEmpty())
            text += QStringLiteral("\n found but not expected:\n") + extra.join(QLatin1Char('\n'));
        step.fail(text);
    }
}

void takeMessage(ScenarioContext& ctx, const ScenarioStep& step)
{
    if (step.positional.size() != 1)
        step.fail(QStringLiteral("message takes the text, in quotes"));
    if (!ctx.prompter)
        step.fail(QStringLiteral("this run records no messages"));
    // take() hands over all messages recorded so far, although the step checks just the first.
    // With three shown, the loop below says the second and third again, in order, for the message
    // steps that follow.
    const QList<ScriptedPrompter::Message> shown = ctx.prompter->take();
    if (shown.isEmpty())
        step.fail(QStringLiteral("no message was shown, expected \"%1\"").arg(step.positional[0]));
    // the messages after the first stay for the next step
    for (int i = 1; i < shown.size(); ++i) {
        // Errors are said again as errors; any other kind goes back as an alert.
        if (shown[i].kind == QLatin1String("Error"))
            ctx.prompter->sayError(shown[i].text);
        else
            ctx.prompter->sayAlert(shown[i].text);
    }
    QString expected = step.positional[0];
    // An action sits on one line, so a line break in the expected text is written as a backslash
    // and an n.
    expected.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (shown.first().text != expected)
        step.fail(QStringLiteral("the message is \"%1\", expected \"%2\"").arg(shown.first().text, expected));
}

// Called by each function of ScenarioActions, so no one has to register the built-in verbs. It
// writes to the registry directly because add() itself calls it first, and it runs once, so a
// later add() under a built-in verb replaces that verb for good.
void registerBuiltIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registry().insert(QStringLiteral("rows"), Registered{insertRows, true});
    registry().insert(QStringLiteral("expect"), Registered{expectRows, true});
    registry().insert(QStringLiteral("message"), Registered{takeMessage, false});
}

}  // namespace

// --- steps ---------------------------------------------------------------------------------------------------

void ScenarioStep::fail(const QString& text) const { failLine(file, line, text); }
void ScenarioStep::failAt(int at, const QString& text) const { failLine(file, at, text); }

// The parser stores names in lower case, so the lookup lowers its name as well. A missing name
// ends the step.
QString ScenarioStep::text(const QString& name) const
{
    const auto it = named.constFind(name.toLower());
    if (it == named.constEnd())
        fail(QStringLiteral("%1 needs %2=").arg(verb, name));
    return it.value();
}

// The fallback is for a name that is absent; "name=" with nothing after it gives the empty text.
QString ScenarioStep::text(const QString& name, const QString& fallback) const
{
    return named.value(name.toLower(), fallback);
}

double ScenarioStep::toNumber(const ScenarioStep& at, int line, const QString& word)
{
    bool ok = false;
    const double v = word.toDouble(&ok);
    if (!ok)
        at.failAt(line, QStringLiteral("\"%1\" is not a number").arg(word));
    return v;
}

// A day that does not exist, such as 2023-02-30, is refused as well.
QDate ScenarioStep::toDate(const ScenarioStep& at, int line, const QString& word)
{
    const QDate d = QDate::fromString(word, Qt::ISODate);
    if (!d.isValid())
        at.failAt(line, QStringLiteral("\"%1\" is not a date (yyyy-MM-dd)").arg(word));
    return d;
}

double ScenarioStep::number(const QString& name) const { return toNumber(*this, line, text(name)); }

// The fallback does not cover a value that is present but no number; that still fails the step.
double ScenarioStep::number(const QString& name, double fallback) const
{
    return has(name) ? number(name) : fallback;
}

QDate ScenarioStep::date(const QString& name) const { return toDate(*this, line, text(name)); }

bool ScenarioStep::flag(const QString& name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const QString v = text(name).toLower();
    if (v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("no") || v == QLatin1String("false"))
        return false;
    // A misspelt or empty value fails instead of counting as false. fail() throws, so no return
    // follows.
    fail(QStringLiteral("%1= takes 1 or 0, not \"%2\"").arg(name, v));
}

// --- registry ------------------------------------------------------------------------------------------------

void ScenarioActions::add(const QString& verb, ScenarioAction action, bool takesBlock)
{
    registerBuiltIns();
    // The verb is stored in lower case, and adding the same verb again replaces the earlier
    // action.
    registry().insert(verb.toLower(), Registered{std::move(action), takesBlock});
}

bool ScenarioActions::has(const QString& verb)
{
    registerBuiltIns();
    return registry().contains(verb.toLower());
}

bool ScenarioActions::takesBlock(const QString& verb)
{
    registerBuiltIns();
    return registry().value(verb.toLower()).block;
}

ScenarioAction ScenarioActions::action(const QString& verb)
{
    registerBuiltIns();
    // An unknown verb gives a default-constructed action. Steps made by parseScenario have passed
    // has(), so they do not get here with one.
    return registry().value(verb.toLower()).action;
}

// --- reading and running -------------------------------------------------------------------------------------

QVector<ScenarioStep> parseScenario(const QString& text, const QString& file)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVector<ScenarioStep> steps;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Files with Windows line ends keep a carriage return after the split, which would
        // otherwise end up in a quoted word or a comparison.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (isComment(line))
            continue;
        const QStringList words = splitWords(line, file, lineNo);
        ScenarioStep step;
        step.file = file;
        step.line = lineNo;
        // isComment has skipped blank lines, so there is at least one word.
        step.verb = words.first().toLower();
        if (step.verb == QLatin1String("end"))
            failLine(file, lineNo, QStringLiteral("\"end\" without a block to close"));
        if (!ScenarioActions::has(step.verb))
            failLine(file, lineNo, QStringLiteral("unknown action \"%1\"").arg(words.first()));
        const bool block = ScenarioActions::takesBlock(step.verb);
        for (int w = 1; w < words.size(); ++w) {
            const QString& word = words[w];
            const int eq = int(word.indexOf(QLatin1Char('=')));
            // The first "=" splits the word, so a=b=c is the name a with the value b=c. A word
            // that begins with "=" has no name and stays positional.
            if (eq > 0) {
                const QString key = word.left(eq).toLower();
                // Names are compared in lower case, so Disc=1 disc=0 on one line is refused
                // instead of the last one winning.
                if (step.named.contains(key))
                    failLine(file, lineNo, QStringLiteral("%1= is given twice").arg(word.left(eq)));
                step.named.insert(key, word.mid(eq + 1));
            } else {
                step.positional << word;
            }
        }
        if (block) {
            bool closed = false;
            // Moves the index of the outer loop on, so that reading resumes after the "end" line
            // and the rows are not taken for actions.
            for (++i; i < lines.size(); ++i) {
                QString row = lines[i];
                if (row.endsWith(QLatin1Char('\r')))
                    row.chop(1);
                if (isComment(row))
                    continue;
                // The whole line has to be "end", in any case; a row that starts with end and has
                // more values stays a row.
                if (row.trimmed().compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
                    closed = true;
                    break;
                }
                step.block << ScenarioRow{i + 1, splitWords(row, file, i + 1)};
            }
            // Reported at the line that opened the block, since the missing "end" itself has no
            // line.
            if (!closed)
                failLine(file, lineNo, QStringLiteral("the block of \"%1\" has no \"end\"").arg(step.verb));
        }
        steps << step;
    }
    // A file with nothing but comments would otherwise pass without having checked anything.
    if (steps.isEmpty())
        failLine(file, 1, QStringLiteral("the file holds no action"));
    return steps;
}

QVector<ScenarioStep> readScenarioFile(const QString& path)
{
    QFile f(path);
    const QString name = QFileInfo(path).fileName();
    if (!f.open(QIODevice::ReadOnly))
        failLine(name, 0, QStringLiteral("cannot be read: %1").arg(f.errorString()));
    return parseScenario(QString::fromUtf8(f.readAll()), name);
}

// `prompter` may be null for files without message steps; a message step then fails instead of
// being skipped. One context serves all steps of the file.
void runScenarioFile(const QString& path, db::Connection& cnn, ScriptedPrompter* prompter)
{
    const QVector<ScenarioStep> steps = readScenarioFile(path);
    ScenarioContext ctx{cnn, prompter, {}};
    for (const ScenarioStep& step : steps)
        ScenarioActions::action(step.verb)(ctx, step);
}

QStringList scenarioFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Sorted by name, so the order does not depend on the file system. Subfolders are not
    // searched, and a folder that does not exist gives an empty list.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

}  // namespace testsupport
