#pragma once

#include "platform/ui/EntryWindow.h"

class QLineEdit;
class QRadioButton;
namespace ui {
class DateBox;
}

// "Post Transaksi": copies a closed period's payable validations, receivable validations or journals to the
// finance target named in Text1 (ledger::transferToFinance). The period must end on or before the close
// date; the window stays open after each run.
class frmPostTransaksi : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmPostTransaksi(QWidget* parent = nullptr);

    void ShowMe();
    void cmdSave_Click();

protected:
    void onLoad() override;

private:
    QLineEdit* Text1 = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QRadioButton* optHutang = nullptr;
    QRadioButton* optPiutang = nullptr;
    QRadioButton* optJurnal = nullptr;
};
