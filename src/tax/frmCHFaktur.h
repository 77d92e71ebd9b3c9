#pragma once

#include "platform/ui/EntryWindow.h"

class QLineEdit;

// "Swap Transaction Number": gives the opener's current order, receipt or delivery a new number
// (tax::swapNumber). The opener sets R_Tipe ("B" purchase side, "S" sales side), R_Table ("OB", "OJ", "B",
// "J") and R_NoFaktur, then calls ShowMe(); the window is modal and stays open until the operator closes it
// or a swap has been committed. A refused or failed swap is shown and leaves both numbers in place for
// another try. MeClose carries true once a swap has been committed.
class frmCHFaktur : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmCHFaktur(QWidget* parent = nullptr);
    void ShowMe();

    QString R_Tipe;
    QString R_Table;
    QString R_NoFaktur;

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    QLineEdit* m_txt[2] = {};
};
