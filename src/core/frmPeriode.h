#pragma once

#include "platform/ui/EntryWindow.h"

class QComboBox;
class QLineEdit;

// The month-and-year dialog: the opener sets Bulan (1..12, 0 for none) and Tahun, shows the dialog and,
// when MeClose(true) arrives, reads them back. Save needs a year of exactly four characters.
class frmPeriode : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmPeriode(QWidget* parent = nullptr);

    int Bulan = 0;
    int Tahun = 0;

    // Modal, as the list windows show it; returns when it has closed.
    void ShowMe();
    // Without modality, as the month-end close shows it: returns at once; MeClose tells the end.
    void ShowModeless();

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void cmdSave_Click();
    void normaliseYear();

    QComboBox* m_cboBulan = nullptr;
    QLineEdit* m_txtTahun = nullptr;
    bool m_modeless = false;
};
