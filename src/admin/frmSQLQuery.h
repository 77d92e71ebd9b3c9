#pragma once

#include "platform/ui/EntryWindow.h"

class QPlainTextEdit;
class QPushButton;
class ResultGrid;

// The SQL window ("SQL Query"): a supervisor types a statement, "Execute" runs it and the grid shows the rows it
// returns under their column names. A text holding the lower-case word "update" (looked for first) or "delete",
// also inside a longer word, is refused before it reaches the database. Every other text runs on a connection of
// its own, read-only and closed after the run (db::TypedQuery): whatever its verb, it changes nothing and leaves
// nothing behind that would stop another workstation (a lock, a session setting, an attached file), and the
// database's refusal is shown as any database error. Two statements in one text, a transaction's own statement
// (COMMIT, ...), on SQLite ATTACH, DETACH, VACUUM and PRAGMA, and on PostgreSQL a database without the read-only
// role, a login that is a superuser or may act as the tables' owner, and a reading role that may still run a
// function taking it past reading get the window's own messages. A statement without rows leaves the grid empty; a failing or refused one
// leaves the grid as it was.
class frmSQLQuery : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmSQLQuery(QWidget* parent = nullptr);

    void ShowMe();

    static QString twoStatementsText();
    static QString transactionText();
    static QString refusedText(const QString& word);
    static QString noReaderText();
    static QString superuserText();
    static QString ownerText(const QString& owner);
    static QString openMeansText(const QString& reader, const QString& functions);
    static QString rolesUnreadText();
    static QString tooLongText();

private:
    void execute();

    QPlainTextEdit* txtQuery = nullptr;
    QPushButton* Command1 = nullptr;
    ResultGrid* tdbGrid = nullptr;
};
