#pragma once

#include "platform/ui/EntryWindow.h"

namespace ui {
class DateBox;
}

// The daily lock ("Daily Lock"): a supervisor locks the documents of the login company and location up to a
// day. The window opens on the effective lock date (a lock date that cannot be read keeps it closed); Save refuses a day before the close date, else inserts or
// updates the company's and location's row of inv_Lock and closes (also when the save failed, after showing
// why); Cancel closes without saving.
class frmLockDaily : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmLockDaily(QWidget* parent = nullptr);

    // Shows the window without modality and returns at once; brings it forward when it stands already.
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    ui::DateBox* m_dtpDate = nullptr;
};
