#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace db {
class Connection;
}

// A chart of ledger accounts with the link accounts of the program (SetNoACC), as the set-up loads it into a
// database: the starter chart shipped with the program (setup/accounts.csv, compiled in) or a company's own
// file of the same form. The form is written at the top of setup/accounts.csv:
//   account,<code>,<name>,<kind>
//   link,<key>,<code>
// A chart is complete only when every link key of LinkAccounts::keys() points at an account of the same file;
// parse() refuses anything else, naming the line or the key, so a database never starts with a posting path
// that stops at "Belum diset".
class StarterChart {
public:
    struct Account {
        QString code;
        QString name;
        QString kind;
    };

    // Reads and checks the text of a chart file; false with *error (naming `source` and the line) when the
    // file breaks the form or leaves a link key unset.
    static bool parse(const QString& text, const QString& source, StarterChart* chart, QString* error);
    // The same for a file on disk.
    static bool readFile(const QString& path, StarterChart* chart, QString* error);
    // The starter chart shipped with the program.
    static StarterChart shipped();

    bool isEmpty() const { return m_accounts.isEmpty(); }
    const QList<Account>& accounts() const { return m_accounts; }
    // Link key (upper case) -> account code.
    const QMap<QString, QString>& links() const { return m_links; }

    // Writes the accounts into Fin_Account (an account already there takes the file's name and kind) and
    // sets every link key of SetNoACC to the file's account, in one transaction guard (nested in the caller's
    // when there is one). False with *error; nothing written then.
    bool load(db::Connection& cnn, QString* error) const;

private:
    QList<Account> m_accounts;
    QMap<QString, QString> m_links;
};
