/*
 * Runs one typed SQL statement and shows its rows, or answers with a message that fits the reason
 * it did not run. The constructor ties the button to execute, which checks the text for two words,
 * reads the database's role names, and hands the text with those roles to a db::TypedQuery. The
 * outcome of that run picks one of the static texts, the database's own error, or the grid. Each
 * path other than success returns before the grid is touched, which is why the earlier rows stay.
 */
#include "admin/frmSQLQuery.h"

#include "admin/ResultGrid.h"

#include "core/DatabaseRoles.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/Prompter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypedQuery.h"

#include <QDebug>

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSQLQuery::frmSQLQuery(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmSQLQuery"));
    setWindowTitle(QStringLiteral("SQL Query"));
    setResizable(true);
    auto* layout = new QVBoxLayout(this);
    txtQuery = new QPlainTextEdit(this);
    txtQuery->setObjectName(QStringLiteral("txtQuery"));
    // Tab moves on to the next control instead of putting a tab character into the statement.
    txtQuery->setTabChangesFocus(true);
    txtQuery->setMinimumHeight(120);
    layout->addWidget(txtQuery);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("Execute"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    tdbGrid = new ResultGrid(QStringLiteral("tdbGrid"), this);
    tdbGrid->setMinimumSize(640, 300);
    layout->addWidget(tdbGrid, 1);
    connect(Command1, &QPushButton::clicked, this, &frmSQLQuery::execute);
}

void frmSQLQuery::ShowMe() { showModal(false); }

QString frmSQLQuery::twoStatementsText() { return QStringLiteral("Hanya satu perintah SQL yang boleh dijalankan sekaligus...!!!"); }

QString frmSQLQuery::transactionText()
{
    return QStringLiteral("Perintah transaksi (BEGIN, COMMIT, ROLLBACK) tidak boleh dijalankan di sini...!!!");
}

QString frmSQLQuery::refusedText(const QString& word)
{
    return QStringLiteral("Tidak boleh ada perintah ") + word + QStringLiteral("....!!!");
}

QString frmSQLQuery::noReaderText()
{
    return QStringLiteral("SQL Query tidak dapat dijalankan: peran baca-saja database ini tidak tersedia untuk login ini. "
                          "Jalankan set-up (erp-setup --upgrade) dengan login yang boleh membuat peran...!!!");
}

QString frmSQLQuery::superuserText()
{
    return QStringLiteral("SQL Query tidak dijalankan untuk login superuser: peran baca-saja tidak mengikatnya. Masuk dengan "
                          "login workstation...!!!");
}

QString frmSQLQuery::ownerText(const QString& owner)
{
    return QStringLiteral("SQL Query tidak dijalankan: login ini boleh bertindak sebagai pemilik tabel (%1). Masuk dengan "
                          "login workstation...!!!").arg(owner);
}

// The two-argument arg fills both places in one pass, so a "%2" inside the reader's name would not
// be replaced by the functions.
QString frmSQLQuery::openMeansText(const QString& reader, const QString& functions)
{
    return QStringLiteral("SQL Query tidak dapat dijalankan: peran baca-saja %1 masih boleh menjalankan %2. Jalankan set-up "
                          "(erp-setup --upgrade) dengan login superuser...!!!").arg(reader, functions);
}

QString frmSQLQuery::rolesUnreadText()
{
    return QStringLiteral("SQL Query tidak dapat dijalankan: peran database tidak dapat dibaca...!!!");
}

QString frmSQLQuery::tooLongText()
{
    // Rounds milliseconds up to whole seconds, so that a short limit is never told as 0: 1500
    // gives 2499 / 1000 = 2, and 30000 gives 30999 / 1000 = 30.
    return QStringLiteral("Perintah SQL dihentikan: berjalan lebih dari %1 detik...!!!")
        .arg((db::TypedQuery::timeLimitMs() + 999) / 1000);
}

void frmSQLQuery::execute()
{
    sSQL = txtQuery->toPlainText();
    // Only the lower-case words are looked for, anywhere in the text.
    if (sSQL.contains(QLatin1String("update"), Qt::CaseSensitive)) {
        // The match also hits inside longer words, so a SELECT naming a column last_update ends
        // here, before the roles are read or a connection is opened.
        oSystem->SayAlert(QStringLiteral("Tidak boleh ada perintah update....!!!"));
        return;
    }
    if (sSQL.contains(QLatin1String("delete"), Qt::CaseSensitive)) {
        oSystem->SayAlert(QStringLiteral("Tidak boleh ada perintah delete....!!!"));
        return;
    }
    nErrNo = 0;
    dbroles::Names roles;
    // The reason goes to the log only; the operator gets the fixed text. Without the role names
    // there is nothing to give TypedQuery, so the run stops.
    if (QString why; !dbroles::namesOf(*oCnn, &roles, &why)) {
        qWarning().noquote() << "SQL Query: the database's roles cannot be read:" << why;
        oSystem->SayAlert(rolesUnreadText());
        return;
    }
    // A connection of its own for this run, closed after it: nothing the statement takes stays behind.
    db::TypedQuery query(oCnn->settings(), {roles.reader, roles.owner});
    // Declared after query, so on an early return it is destroyed before the connection it was
    // filled from.
    auto rs = std::make_unique<db::Recordset>();
    // There is no default: only Done may leave the switch by break, because whatever gets past it
    // is shown as a result. A new outcome needs a case that returns.
    switch (query.run(sSQL, *rs)) {
    case db::TypedQuery::Outcome::Done:
        break;
    case db::TypedQuery::Outcome::TwoStatements:
        oSystem->SayAlert(twoStatementsText());
        return;
    case db::TypedQuery::Outcome::Transaction:
        oSystem->SayAlert(transactionText());
        return;
    case db::TypedQuery::Outcome::Refused:
        // What refusedWord holds depends on the outcome: here the refused command, for Login the
        // word "superuser" or the owner's name, for OpenMeans the functions still allowed.
        oSystem->SayAlert(refusedText(query.refusedWord()));
        return;
    case db::TypedQuery::Outcome::NoReader:
        // value(0) gives an empty error when the list is empty, so the log line can be written
        // either way.
        qWarning().noquote() << "SQL Query: no read-only role:" << roles.reader << query.errors().value(0).description;
        oSystem->SayAlert(noReaderText());
        return;
    case db::TypedQuery::Outcome::Login:
        oSystem->SayAlert(query.refusedWord() == QLatin1String("superuser") ? superuserText() : ownerText(query.refusedWord()));
        return;
    case db::TypedQuery::Outcome::OpenMeans:
        oSystem->SayAlert(openMeansText(roles.reader, query.refusedWord()));
        return;
    case db::TypedQuery::Outcome::TooLong:
        qWarning().noquote() << "SQL Query: stopped at its time limit:" << query.errors().value(0).description;
        oSystem->SayAlert(tooLongText());
        return;
    case db::TypedQuery::Outcome::Failed:
        // This window answers a statement the operator typed: the database's refusal of it, with the statement,
        // is the answer itself and is shown as the database gave it (not a failure of the program's own work).
        oSystem->SetError(query.errors());
        // SetError has to come first, since sErrMsg is read here. Without a prompter nothing is
        // shown, yet the error number is still cleared below.
        if (Prompter* p = oSystem->prompter())
            p->sayError(sErrMsg);
        // Back to 0 so that a mistyped statement does not stay behind as a pending error number.
        nErrNo = 0;
        return;
    }
    // The grid takes over the recordset and keeps it after query has gone out of scope.
    tdbGrid->showRows(std::move(rs));
}

#include "moc_frmSQLQuery.cpp"
