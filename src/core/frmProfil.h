#pragma once

#include "platform/ui/EntryWindow.h"

class QLineEdit;

// The operator's profile: the e-mail address and phone number that printed documents show for the operator.
class frmProfil : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmProfil(QWidget* parent = nullptr);
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    QLineEdit* m_email = nullptr;
    QLineEdit* m_hp = nullptr;
    bool m_hasRow = false;
    // The key of the row read: the save writes that row only.
    QString m_ptid, m_loid, m_opr;
};
