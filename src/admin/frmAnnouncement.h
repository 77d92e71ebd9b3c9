#pragma once

#include "admin/clsAnnouncement.h"
#include "masters/pattern/MasterListDialog.h"

#include <QDate>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class frmPeriode;
namespace ui {
class DateBox;
}

// The announcements window ("Announcement"), modal, in two uses:
// - maintenance (ShowMe): the login company's and location's announcements from 30 days before today up to
//   today (F3 in the grid: a month through frmPeriode), added, edited and deleted with the rights 0, 1 and 2
//   of INV_ANNOUNCEMENT; the list's toolbar, keys and delete question come from the masters pattern, the
//   entry boxes stand below the grid;
// - the after-login display (ShowLookUp): every company's and location's announcements dated 30 days back
//   and later, the toolbar and the save buttons disabled, the grid keys acting with their rights.
// A new announcement stays in the entry for the next one; the list shows it after Cancel.
class frmAnnouncement : public MasterListDialog {
    Q_OBJECT
public:
    frmAnnouncement();
    ~frmAnnouncement() override;

    void ShowMe();
    void ShowLookUp();

    // The day the window takes as today (the workstation's date unless a test sets another).
    void setToday(const QDate& today) { m_today = today; }
    bool isLookup() const { return m_lookup; }
    bool isNewRecord() const { return m_new; }
    clsAnnouncement* dataClass() const { return m_data.get(); }

protected:
    MasterData* data() const override { return m_data.get(); }
    void openData() override;
    void createEntry() override {}
    void releaseEntry() override {}
    void closeData() override;
    void deleteData() override { m_data->DeleteData(); }
    void showEntry(bool isNew) override;
    QString deleteQuestion() const override { return QStringLiteral("Delete This Data ?"); }
    bool onGridKey(int key) override;
    void afterBind() override;
    void refreshRows() override;
    void onLoad() override;

private slots:
    void rowChanged(int row);

private:
    void show(bool lookup);
    void setEntryMode(bool editing, bool lookup);
    void showCurrent();
    void clearEntry();
    void save();
    void cancel();
    void chooseMonth();

    std::unique_ptr<clsAnnouncement> m_data;
    std::unique_ptr<frmPeriode> m_periode;
    ui::DateBox* dtpDate = nullptr;
    QPlainTextEdit* txtEntri1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QDate m_today;
    bool m_lookup = false;
    bool m_new = false;
    // Whether a month was chosen by F3: the list is then that month's, not the one it opened with.
    bool m_monthChosen = false;
    bool m_editing = false;
};
