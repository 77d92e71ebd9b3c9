#pragma once

#include "platform/ui/EntryWindow.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The administrator e-mail setup ("Setup Admin Email"): per login company and location and menu code ("TT"
// the customer document receipt, "PO" the purchase order), the receiver's and copy receiver's names and
// addresses and a free text that those prints quote. The boxes show the stored row of the chosen code,
// read again whenever the code changes (typed texts of the other code are dropped). Save writes the row of
// company, location and code, adding it when there is none, and closes; a failed read or write is shown and
// the window stays open (after a failed read Save is disabled until a code's row is read: the emptied boxes
// would otherwise overwrite the stored texts).
class frmEmailAdmin : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmEmailAdmin(QWidget* parent = nullptr);

    void ShowMe();

    // Whether the chosen code has no stored row yet (the save adds it).
    bool isNewRecord() const { return m_new; }

protected:
    void onLoad() override;

private:
    void readRow();
    void save();

    QComboBox* cboModule = nullptr;
    QLineEdit* txtEntri[4] = {};  // TOName, TOEmail, CCName, CCEmail
    QPlainTextEdit* txtDescription = nullptr;  // txtEntri index 4
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool m_new = true;
};
