/*
 * Copies a period's validations or journals to the destination typed in Text1. onLoad() fills in
 * the defaults, and cmdSave_Click() checks the period and the destination before it calls
 * ledger::transferToFinance, so a refused entry transfers nothing. Each refusal returns with the
 * window still open and the entries kept for correction.
 */
#include "ledger/frmPostTransaksi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/FinanceTransfer.h"
#include "platform/ui/DateBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmPostTransaksi::frmPostTransaksi(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmPostTransaksi"));
    setWindowTitle(QStringLiteral("Post Transaksi"));
    auto* grid = new QGridLayout(this);
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Longer than any database or schema name either backend accepts: a longer text is refused by name.
    Text1->setMaxLength(128);
    grid->addWidget(label(QStringLiteral("Destination")), 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 2);

    dtpDate = new ui::DateBox(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate2 = new ui::DateBox(this);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    grid->addWidget(label(QStringLiteral("Tanggal")), 1, 0);
    grid->addWidget(dtpDate, 1, 1);
    grid->addWidget(label(QStringLiteral("s/d Tanggal")), 1, 2);
    grid->addWidget(dtpDate2, 1, 3);

    optHutang = new QRadioButton(QStringLiteral("Validasi Hutang"), this);
    optHutang->setObjectName(QStringLiteral("optHutang"));
    optPiutang = new QRadioButton(QStringLiteral("Validasi Piutang"), this);
    optPiutang->setObjectName(QStringLiteral("optPiutang"));
    optJurnal = new QRadioButton(QStringLiteral("Jurnal Transaksi"), this);
    optJurnal->setObjectName(QStringLiteral("optJurnal"));
    grid->addWidget(label(QStringLiteral("Data")), 2, 0);
    auto* options = new QVBoxLayout;
    // Each option as wide as its caption, so a click beside it chooses nothing.
    options->addWidget(optHutang, 0, Qt::AlignLeft);
    options->addWidget(optPiutang, 0, Qt::AlignLeft);
    options->addWidget(optJurnal, 0, Qt::AlignLeft);
    grid->addLayout(options, 2, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    // The size is fixed last because sizeHint() has to measure the finished layout.
    setFixedSize(sizeHint());
    connect(save, &QPushButton::clicked, this, &frmPostTransaksi::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPostTransaksi::ShowMe()
{
    setModal(true);
    showModal(false);
}

void frmPostTransaksi::onLoad()
{
    Text1->setText(QStringLiteral("ERP_Finance"));
    dtpDate->setDate(oSystem->FirstOfMonth(0));
    dtpDate2->setDate(oSystem->LastOfMonth());
    optHutang->setChecked(true);
}

void frmPostTransaksi::cmdSave_Click()
{
    // Equal dates pass, giving a period of one day.
    if (dtpDate2->date() < dtpDate->date()) {
        oSystem->SayAlert(QStringLiteral("Periode Tanggal yang dimasukkan salah...!!!"));
        return;
    }
    // Testing the end date is enough, since the check above has shown that the start is not later.
    // With a close date of 31 March, 1 to 31 March passes and 1 March to 1 April is refused.
    if (dtpDate2->date() > dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Periode yang dimasukkan harus telah mengalami tutup periode...!!!"));
        return;
    }
    // An empty refusal means the destination is accepted; otherwise the text is shown to the user
    // as it stands.
    const QString refusal = ledger::financeTargetRefusal(Text1->text());
    if (!refusal.isEmpty()) {
        oSystem->SayAlert(refusal);
        return;
    }
    const bool journals = optJurnal->isChecked();
    // Receivable validations are the remaining case, taken when neither the payable nor the
    // journal option is checked.
    const ledger::TransferKind kind = optHutang->isChecked() ? ledger::TransferKind::PayableValidations
                                      : journals             ? ledger::TransferKind::Journals
                                                             : ledger::TransferKind::ReceivableValidations;
    const ledger::TransferResult r = ledger::transferToFinance(kind, Text1->text(), dtpDate->date(), dtpDate2->date());
    // A failure that carries a message gives two alerts, first the reason and then the general
    // failure text below; a failure without one gives only the general text.
    if (!r.ok && !r.message.isEmpty())
        oSystem->SayAlert(r.message);
    // The result is told after every run, and the journal option differs from the two validations
    // only in its wording.
    if (journals)
        oSystem->SayAlert(r.ok ? QStringLiteral("Post Jurnal Transaksi Sukses") : QStringLiteral("Post Jurnal Transaksi Gagal"));
    else
        oSystem->SayAlert(r.ok ? QStringLiteral("Post Transaksi Sukses") : QStringLiteral("Post Transaksi Gagal"));
}

#include "moc_frmPostTransaksi.cpp"
