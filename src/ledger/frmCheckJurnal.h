#pragma once

#include "platform/ui/EntryWindow.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;

// "Checking Jurnal": lists the month's documents whose amounts disagree with their journals on the receivable
// ("Piutang") or payable ("Hutang") link account (ledger::runJournalCheck). Reads only. A failing check puts
// its statement into Text1, tells the error and stops the run.
class frmCheckJurnal : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmCheckJurnal(QWidget* parent = nullptr);

    void ShowMe();

    // The month and year of a run: the picked month's position + 1 (0 when the text is no month of the list),
    // the number the year text begins with (0 when none).
    int month() const;
    int year() const;

    void cmdCheck_Click();

protected:
    void onLoad() override;

private:
    QRadioButton* optHutang = nullptr;
    QRadioButton* optPiutang = nullptr;
    QComboBox* cboBulan = nullptr;
    QComboBox* cboTahun = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QProgressBar* PBar = nullptr;
};
