#pragma once

#include "platform/ui/EntryWindow.h"

class QLabel;
class QProgressBar;

// The database upgrade window ("Update ORV"): shown modally, it reads the level the database stands at,
// runs every later upgrade level the moment it appears, tells how it went and closes itself. The operator
// does nothing in it. "Update Database Selesai...!!!" follows only a run in which every level worked; a
// level that fails stops the run, stays unrecorded and is named in the message. While another workstation
// runs the upgrade this one waits, and finds afterwards what is left (usually nothing: no message then).
class frmUpdateORV : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmUpdateORV(QWidget* parent = nullptr);

    // Shows the window; returns when it has closed itself.
    void ShowMe();

    // The first level of this showing (the stored level plus 1), 0 when the stored level could not be read.
    int nextLevel() const { return m_next; }
    // Whether levels ran, and whether all of them worked.
    bool levelsRan() const { return m_ran; }
    bool succeeded() const { return m_ok; }

signals:
    // A level is about to run (the bar and Label1 already show it).
    void levelStarted(int level);
    // Another workstation is upgrading: this one waits for it before it reads the stored level again.
    void waitingForOtherWorkstation();

protected:
    void onLoad() override;
    void onFirstActivate() override;

private:
    void runLevels();

    QProgressBar* PBar = nullptr;
    QLabel* Label1 = nullptr;  // the level being run
    QLabel* Label2 = nullptr;  // the stored level
    int m_next = 0;
    bool m_ran = false;
    bool m_ok = false;
};
