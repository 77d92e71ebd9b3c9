#pragma once

#include "platform/ui/EntryWindow.h"

class QLineEdit;

// The operator's password change: the old password, the new one and its confirmation. The new password is
// stored as the hash of its trimmed, upper-cased text on every operator row of the operator.
class frmChangePass : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmChangePass(QWidget* parent = nullptr);
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();
    bool oldPasswordMatches(const QString& typed) const;

    QLineEdit* m_txt[3] = {};
    bool m_read = false;  // the operator's row was read
    QString m_kunci;      // its stored password
};
