#pragma once

#include "platform/ui/EntryWindow.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateBox;
}

// The follow-up note editor of orders and receivable invoices; with xShowDate it also takes the date on
// which the document was received and who received it, and shows the last-update text.
class frmNotes : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmNotes(QWidget* parent = nullptr);

    QString Notes;
    QDate NotesDate;
    QString NotesPIC;
    QString NotesUpdate;

    // Shows the dialog modal; returns when it has closed (MeClose tells whether it was saved).
    void ShowMe(bool xShowDate);

protected:
    void onLoad() override;

private:
    void cmdSave_Click();

    QPlainTextEdit* m_txtNotes = nullptr;
    ui::DateBox* m_dtpDate = nullptr;
    QLineEdit* m_txtPic = nullptr;
    QLineEdit* m_txtUpdate = nullptr;
    bool m_showDate = false;
};
