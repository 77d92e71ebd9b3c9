#include "admin/frmSQLQuery.h"

#include "admin/ResultGrid.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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

void frmSQLQuery::execute()
{
    sSQL = txtQuery->toPlainText();
    // Only the lower-case words are looked for, anywhere in the text.
    if (sSQL.contains(QLatin1String("update"), Qt::CaseSensitive)) {
        oSystem->SayAlert(QStringLiteral("Tidak boleh ada perintah update....!!!"));
        return;
    }
    if (sSQL.contains(QLatin1String("delete"), Qt::CaseSensitive)) {
        oSystem->SayAlert(QStringLiteral("Tidak boleh ada perintah delete....!!!"));
        return;
    }
    nErrNo = 0;
    oSystem->OpenCnn(*oCnn);
    auto rs = std::make_unique<db::Recordset>();
    if (!oCnn->isOpen()) {
        oSystem->IsError();  // why the connection could not be opened
        return;
    }
    if (!oCnn->fillReadOnly(sSQL, *rs)) {
        oSystem->SetError(*oCnn);
        oSystem->IsError();
        return;
    }
    tdbGrid->showRows(std::move(rs));
}
