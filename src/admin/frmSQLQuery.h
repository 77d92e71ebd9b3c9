#pragma once

#include "platform/ui/EntryWindow.h"

class QPlainTextEdit;
class QPushButton;
class ResultGrid;

// The SQL window ("SQL Query"): a supervisor types a statement, "Execute" runs it on the program's
// connection and the grid shows the rows it returns under their column names. A text holding the lower-case
// word "update" (looked for first) or "delete", also inside a longer word, is refused before it reaches the
// database. Every other text runs read-only (Connection::fillReadOnly): whatever its verb, it changes
// nothing, and the database's refusal is shown as any database error. A statement without rows leaves the
// grid empty; a failing one leaves the grid as it was.
class frmSQLQuery : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmSQLQuery(QWidget* parent = nullptr);

    void ShowMe();

private:
    void execute();

    QPlainTextEdit* txtQuery = nullptr;
    QPushButton* Command1 = nullptr;
    ResultGrid* tdbGrid = nullptr;
};
