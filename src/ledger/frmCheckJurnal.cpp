/*
 * Lets the user choose a side, a month and a year and runs the journal check over them. The
 * constructor builds the widgets, onLoad fills them with today's values, and the button handler
 * passes the choices to ledger::runJournalCheck. The check reports back through callbacks that add
 * lines to the list and move the progress bar, and its result decides whether an error is shown.
 */
#include "ledger/frmCheckJurnal.h"

#include "core/clsSystem.h"
#include "core/Globals.h"
#include "ledger/JournalCheck.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

frmCheckJurnal::frmCheckJurnal(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmCheckJurnal"));
    setWindowTitle(QStringLiteral("Checking Jurnal"));
    auto* grid = new QGridLayout(this);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    optHutang = new QRadioButton(QStringLiteral("Hutang"), frame);
    optHutang->setObjectName(QStringLiteral("optHutang"));
    optPiutang = new QRadioButton(QStringLiteral("Piutang"), frame);
    optPiutang->setObjectName(QStringLiteral("optPiutang"));
    options->addWidget(optHutang);
    options->addWidget(optPiutang);
    grid->addWidget(frame, 0, 0, 1, 2);

    auto* check = new QPushButton(QStringLiteral("Check"), this);
    check->setObjectName(QStringLiteral("cmdCheck"));
    // An auto-default button in a dialog is pressed by Enter, so this keeps Enter in the editable
    // month or year box from starting a check.
    check->setAutoDefault(false);
    grid->addWidget(check, 0, 2);

    cboBulan = new QComboBox(this);
    cboBulan->setObjectName(QStringLiteral("cboBulan"));
    cboBulan->setEditable(true);
    // Typed text must not become an item, since month() takes an item's position as the month
    // number.
    cboBulan->setInsertPolicy(QComboBox::NoInsert);
    cboTahun = new QComboBox(this);
    cboTahun->setObjectName(QStringLiteral("cboTahun"));
    cboTahun->setEditable(true);
    cboTahun->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(cboBulan, 1, 0);
    grid->addWidget(cboTahun, 1, 1);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Keeps the lines in the order in which the check reports them.
    List1->setSortingEnabled(false);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    grid->addWidget(List1, 2, 0, 1, 2);
    grid->addWidget(Text1, 2, 2);

    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setValue(0);
    grid->addWidget(PBar, 3, 0, 1, 3);
    grid->setRowStretch(2, 1);
    resize(720, 480);

    connect(check, &QPushButton::clicked, this, &frmCheckJurnal::cmdCheck_Click);
}

void frmCheckJurnal::ShowMe()
{
    setModal(true);
    showModal(false);
}

void frmCheckJurnal::onLoad()
{
    const QDate today = QDate::currentDate();
    cboBulan->clear();
    // Item 0 is month 1 and item 11 is month 12; month() relies on this order.
    for (int i = 1; i <= 12; ++i)
        cboBulan->addItem(clsSystem::Bulan(QDate(today.year(), i, 1)));
    cboTahun->clear();
    // Offers the twelve years before the current one: in 2024 the items run from 2023 down to
    // 2012.
    for (int i = 1; i <= 12; ++i)
        cboTahun->addItem(QString::number(today.year() - i));
    cboBulan->setCurrentIndex(today.month() - 1);
    // Clearing the selection also empties the edit field, so the current year, which is not among
    // the items, is written after it.
    cboTahun->setCurrentIndex(-1);
    cboTahun->setEditText(QString::number(today.year()));
    optPiutang->setChecked(true);
    List1->clear();
}

int frmCheckJurnal::month() const
{
    // Compares the whole text without regard to case: the third item typed in lower case has index
    // 2 and gives 3, while text that matches no item gives 0.
    const int i = cboBulan->findText(cboBulan->currentText(), Qt::MatchFixedString);
    return i >= 0 ? i + 1 : 0;
}

int frmCheckJurnal::year() const
{
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = lead.match(cboTahun->currentText());
    // Takes the leading digits only, so " 2024x" gives 2024 and text without them gives 0. Nine
    // digits at most reach toInt, which keeps the value within an int.
    return m.hasMatch() ? m.captured(1).left(9).toInt() : 0;
}

void frmCheckJurnal::cmdCheck_Click()
{
    if (!optHutang->isChecked() && !optPiutang->isChecked())
        return;
    List1->clear();
    PBar->setValue(0);
    ledger::JournalCheckSink sink;
    sink.addLine = [this](const QString& line) { List1->addItem(line); };
    // The number of rows becomes the maximum, so with 250 rows the bar is full after 250 calls of
    // firstCheckRow.
    sink.firstCheckRows = [this](int rows) {
        PBar->setMaximum(rows);
        PBar->setMinimum(0);
        PBar->setValue(0);
    };
    sink.firstCheckRow = [this] { PBar->setValue(PBar->value() + 1); };
    // The guard above ensures that one option is set, so false here stands for Piutang. A month or
    // year that could not be read goes in as 0.
    const ledger::JournalCheckResult r = ledger::runJournalCheck(optHutang->isChecked(), month(), year(), sink);
    if (!r.ok) {
        // The failed statement stays readable in the text box after the alert is closed, and lines
        // already listed are kept.
        Text1->setPlainText(r.failedSql);
        oSystem->SayAlert(r.error);
    }
}

#include "moc_frmCheckJurnal.cpp"
