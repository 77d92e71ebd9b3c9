/*
 * Lets the user choose one kind of document and a date range, then hands both to
 * ledger::regenerate. The radio buttons are built from ledger::regenerationKinds(), and a button's
 * position in m_options is the kind number passed on, so the two lists must keep the same order.
 * ShowMe() loads the defaults before showing the window. OK goes through its refusals and the
 * question first, and only then starts the run.
 */
#include "ledger/frmGenerateGL.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "ledger/JournalRegeneration.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/db/Connection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmGenerateGL::frmGenerateGL(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmGenerateGL"));
    setWindowTitle(QStringLiteral("Auto Generate To GL"));
    auto* layout = new QVBoxLayout(this);

    auto* frame = new QGroupBox(QStringLiteral("Module"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    // Three columns: purchases and payables, sales and receivables, stock.
    const int columnStarts[] = {0, 4, 9};
    const auto& kinds = ledger::regenerationKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        auto* option = new QRadioButton(kinds.at(i).caption, frame);
        option->setObjectName(kinds.at(i).option);
        // The last start not above i decides the column, and the distance from that start is the
        // row: i = 5 gives column 1, row 5 - 4 = 1; i = 9 gives column 2, row 0.
        const int column = i >= columnStarts[2] ? 2 : i >= columnStarts[1] ? 1 : 0;
        grid->addWidget(option, i - columnStarts[column], column);
        m_options << option;
    }
    layout->addWidget(frame);

    auto* dates = new QGridLayout;
    auto* from = new QLabel(QStringLiteral("Tanggal"), this);
    auto* to = new QLabel(QStringLiteral("s/d"), this);
    dtpDate = new ui::DateBox(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate2 = new ui::DateBox(this);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    dates->addWidget(from, 0, 0);
    dates->addWidget(to, 0, 1);
    dates->addWidget(dtpDate, 1, 0);
    dates->addWidget(dtpDate2, 1, 1);
    layout->addLayout(dates);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&OK"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a QDialog are auto-default, so Enter in a date field could press one;
    // switched off here, a run is not started that way.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &frmGenerateGL::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

void frmGenerateGL::ShowMe()
{
    // Returning before onLoad() keeps the dates and the kind the user has already chosen in an
    // open window.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    ui::EntryBehaviour::install(this);
    onLoad();
    setModal(false);
    show();
    raise();
    activateWindow();
}

void frmGenerateGL::onLoad()
{
    dtpDate->setDate(oSystem->FirstOfMonth(0));
    dtpDate2->setDate(oSystem->LastOfMonth());
    m_options.first()->setChecked(true);
    const auto& kinds = ledger::regenerationKinds();
    // Disabling a button does not uncheck it, which is why cmdSave_Click() tests isEnabled() as
    // well as isChecked().
    for (int i = 0; i < kinds.size(); ++i)
        m_options.at(i)->setEnabled(!kinds.at(i).production || bIsProduction);
}

void frmGenerateGL::cmdSave_Click()
{
    // The accounts as they are when the run starts; a read that failed is told, not taken for the accounts read
    // before (nor for accounts not set).
    const std::optional<bool> accountsSet = ledger::regenerationAccountsSet(bIsProduction);
    // Three outcomes: no value means the read failed, false means an account is not set, true lets
    // the run go on.
    if (!accountsSet) {
        oSystem->SayAlert(failure::worded(QStringLiteral("Membaca akun penghubung GL"), oCnn ? oCnn->errorText() : QString(), true));
        return;
    }
    if (!*accountsSet) {
        oSystem->SayAlert(QStringLiteral("Account Code masih belum disetting, proses dibatalkan...!!!"));
        close();
        return;
    }
    // The close date itself counts as closed: with a close date of 31 January, a start on 31
    // January is refused and one on 1 February passes.
    if (dtpDate->date() <= dGLCloseDate) {
        oSystem->SayAlert(QStringLiteral("Tanggal yang dimasukkan tidak valid\r\rkarna di GL telah mengalami tutup periode "
                                         "untuk tanggal tersebut...!!!"));
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Auto Generate Transaksi Berikut Ini...?")))
        return;
    int kind = -1;
    for (int i = 0; i < m_options.size() && kind < 0; ++i)
        if (m_options.at(i)->isChecked() && m_options.at(i)->isEnabled())
            kind = i;
    if (kind < 0)
        return;
    frmProcess progress;
    const ledger::RegenerationResult r = ledger::regenerate(kind, dtpDate->date(), dtpDate2->date(), &progress);
    oSystem->SayAlert(r.message);
}

#include "moc_frmGenerateGL.cpp"
