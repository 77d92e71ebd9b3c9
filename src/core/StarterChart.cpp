/*
 * Turns the text of a chart file into accounts and link keys and writes them into the ledger
 * tables. readFile and shipped only fetch the text; parse does the checking for both and splits
 * each line with splitFields. The caller's chart is assigned after the last check, so a refused
 * file leaves it as it was. load repeats none of these checks; it writes the accounts and then the
 * links inside one guard, which rolls back unless the commit is reached.
 */
#include "core/StarterChart.h"

#include "core/LinkAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace {

// The fields of one comma-separated line: a field in double quotes may hold commas, a doubled quote stands for
// one quote. *ok turns false on a quote left open.
QStringList splitFields(const QString& line, bool* ok)
{
    QStringList fields;
    QString field;
    // quoted is true between the quotes; wasQuoted stays true until the next comma, so that the
    // field's own blanks are kept when it is added. The line account,1100,"Kas, kecil",A gives
    // four fields, the third being Kas, kecil.
    bool quoted = false, wasQuoted = false;
    *ok = true;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // The second quote of a pair is stepped over, or the next turn would take it as
                // the closing one: "A ""B""" reads as A "B".
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            // Blanks between the comma and the opening quote are dropped. A quote after other text
            // opens nothing and stays a plain character, as in 5" pipe.
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (!(wasQuoted && c.isSpace())) {
            field += c;
        }
    }
    if (quoted)
        *ok = false;
    // No comma follows the last field, so it is added here. An otherwise complete line that ends
    // in a comma thus has one field too many, and parse refuses it.
    fields << (wasQuoted ? field : field.trimmed());
    return fields;
}

}  // namespace

bool StarterChart::parse(const QString& text, const QString& source, StarterChart* chart, QString* error)
{
    StarterChart c;
    QSet<QString> codes;                 // case-blind, as the database compares them
    QMap<QString, int> linkLine;         // key -> line that set it
    QList<QPair<int, QString>> pending;  // link lines, checked once every account is read
    QString body = text;
    body.remove(QLatin1Char('\r'));
    // With the byte order mark left in place, a first line starting with "#" would not be seen as
    // a comment.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QStringList lines = body.split(QLatin1Char('\n'));
    // The line number passed in counts from 1, blank and comment lines included, so it matches
    // what an editor shows.
    auto fail = [&](int line, const QString& what) {
        *error = QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(what);
        return false;
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QString t = lines[n].trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        bool ok = false;
        const QStringList f = splitFields(t, &ok);
        if (!ok)
            return fail(n + 1, QStringLiteral("a quote is not closed"));
        const QString record = f.value(0).toLower();
        if (record == QLatin1String("account")) {
            if (f.size() != 4)
                return fail(n + 1, QStringLiteral("an account line has four fields: account,<code>,<name>,<kind>"));
            const Account a{f[1], f[2], f[3]};
            if (a.code.isEmpty() || a.name.isEmpty() || a.kind.isEmpty())
                return fail(n + 1, QStringLiteral("the account's code, name and kind must not be empty"));
            if (a.code.size() > 20 || a.name.size() > 100 || a.kind.size() > 10)
                return fail(n + 1, QStringLiteral("the code takes at most 20 characters, the name 100, the kind 10"));
            // Codes are compared case-folded: "a1" after "A1" is a duplicate.
            if (codes.contains(a.code.toCaseFolded()))
                return fail(n + 1, QStringLiteral("the account %1 is given twice").arg(a.code));
            codes.insert(a.code.toCaseFolded());
            c.m_accounts << a;
        } else if (record == QLatin1String("link")) {
            if (f.size() != 3)
                return fail(n + 1, QStringLiteral("a link line has three fields: link,<key>,<code>"));
            const QString key = f[1].toUpper();
            if (LinkAccounts::indexOf(key) < 0)
                return fail(n + 1, QStringLiteral("%1 is no link key of the program (the keys: %2)")
                                       .arg(f[1], LinkAccounts::keys().join(QStringLiteral(", "))));
            // QMap::insert would silently replace the earlier code, so a repeated key is refused
            // before it.
            if (linkLine.contains(key))
                return fail(n + 1, QStringLiteral("the link key %1 is set twice (first on line %2)").arg(key).arg(linkLine[key]));
            linkLine.insert(key, n + 1);
            c.m_links.insert(key, f[2]);
            pending << qMakePair(n + 1, f[2]);
        } else {
            return fail(n + 1, QStringLiteral("a line starts with \"account\" or \"link\", not \"%1\"").arg(f.value(0)));
        }
    }
    // A link with an empty code is refused here too, since no account with an empty code gets into
    // codes.
    for (const auto& p : pending)
        if (!codes.contains(p.second.toCaseFolded()))
            return fail(p.first, QStringLiteral("the account %1 is not an account of this file").arg(p.second));
    QStringList unset;
    for (const QString& key : LinkAccounts::keys())
        if (!c.m_links.contains(key))
            unset << key;
    if (!unset.isEmpty()) {
        *error = QStringLiteral("%1: the link key%2 %3 %4 not set; every posting needs %5 (a line \"link,%6,<code>\")")
                     .arg(source, unset.size() > 1 ? QStringLiteral("s") : QString(), unset.join(QStringLiteral(", ")),
                          unset.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"),
                          unset.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"), unset.first());
        return false;
    }
    *chart = c;
    return true;
}

bool StarterChart::readFile(const QString& path, StarterChart* chart, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return parse(QString::fromUtf8(f.readAll()), path, chart, error);
}

StarterChart StarterChart::shipped()
{
    QFile f(QStringLiteral(":/setup/accounts.csv"));
    StarterChart c;
    QString error;
    // The shipped file is checked by the tests; a broken one is a fault of the build, not of the operator.
    if (!f.open(QIODevice::ReadOnly) || !parse(QString::fromUtf8(f.readAll()), QStringLiteral("accounts.csv"), &c, &error))
        qFatal("The shipped chart of accounts cannot be read: %s", qPrintable(error));
    return c;
}

bool StarterChart::load(db::Connection& cnn, QString* error) const
{
    db::TransactionGuard tx(cnn);
    auto fail = [&]() {
        *error = cnn.errorText();
        return false;  // the guard rolls back
    };
    if (!tx.active())
        return fail();
    // For a new code the UPDATE touches no row and the INSERT adds it; for a code already there
    // the UPDATE changes it and the INSERT selects nothing. Loading the same chart twice therefore
    // adds no second row, and accounts the chart does not name stay as they are.
    for (const Account& a : m_accounts) {
        if (!tx.run(QStringLiteral("UPDATE Fin_Account SET GLNAMAACC = ?, GLTIPEACC = ?, GLJNSACC = 1 WHERE GLNOACC = ?"),
                    {a.name, a.kind, a.code})
            || !tx.run(QStringLiteral("INSERT INTO Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC, GLUSER) "
                                      "SELECT ?, ?, ?, 1, 'SETUP' WHERE NOT EXISTS (SELECT 1 FROM Fin_Account WHERE GLNOACC = ?)"),
                       {a.code, a.name, a.kind, a.code}))
            return fail();
    }
    // The DELETE clears the key's old row, its KETERANGAN included, before the new one goes in.
    // Keys the chart does not hold keep their rows.
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it) {
        if (!tx.run(QStringLiteral("DELETE FROM SetNoACC WHERE SETPERK = ?"), {it.key()})
            || !tx.run(QStringLiteral("INSERT INTO SetNoACC (SETPERK, GLNOACC, KETERANGAN) VALUES (?, ?, ?)"),
                       {it.key(), it.value(), QString()}))
            return fail();
    }
    if (!tx.commit())
        return fail();
    return true;
}
