#pragma once

#include "platform/ui/ChildWindow.h"

#include <QDate>

class QLineEdit;
class QPushButton;

namespace ui {
class DateBox;
}

// The date-range and partner filter of the document lists: the opener sets Date1, Date2 and ID, calls
// ShowMe with its document name and, on MeClose(true), reads them back. The dialog is not modal. Its
// partner picker ("---") is the partner register's list window, asked for by name ("frmBP"); the button
// stays disabled until that window is registered.
class frmPeriodTrans : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit frmPeriodTrans(QWidget* parent = nullptr);

    QDate Date1;
    QDate Date2;
    QString ID;

    void ShowMe(const QString& xTitle);
    bool isConfirmed() const { return isPicked(); }

protected:
    void onLoad() override;

private:
    void cmdSave_Click();
    void cmdVendor_Click();
    void updatePicker();

    ui::DateBox* m_dtp[2] = {};
    QLineEdit* m_txtEntri = nullptr;
    QPushButton* m_cmdVendor = nullptr;
};
