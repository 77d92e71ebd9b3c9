#pragma once

#include "platform/ui/EntryWindow.h"

#include <QList>

class QRadioButton;
namespace ui {
class DateBox;
}

// "Auto Generate To GL": rebuilds the journals of the chosen kind of document over a date range at the login
// location (ledger::regenerate). Shown without modality; stays open after each run with its choices.
//
// OK reads the link accounts again and refuses every kind while a needed one is empty (and closes the window)
// or when they cannot be read (told as a failure, the window left open); it refuses a start date on or before
// the ledger's close date; then it asks before the run.
class frmGenerateGL : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmGenerateGL(QWidget* parent = nullptr);

    // Loads and shows the window without modality (only brings it forward when open already).
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    QList<QRadioButton*> m_options;  // in the order of ledger::regenerationKinds()
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
};
