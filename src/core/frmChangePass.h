#pragma once

#include "platform/ui/EntryWindow.h"

class QLineEdit;

// The operator's password change: the old password, the new one and its confirmation, each taken as typed
// (blanks included) and compared without regard to case, as the login compares. The new password is stored
// as the hash of its upper-cased text on every operator row of the operator.
class frmChangePass : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmChangePass(QWidget* parent = nullptr);
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    QLineEdit* m_txt[3] = {};
    bool m_read = false;  // the operator's row was read
    QString m_kunci;      // its stored password
};
