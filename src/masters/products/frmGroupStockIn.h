#pragma once

#include "platform/ui/EntryWindow.h"

class QProgressBar;
class QPushButton;
class clsGroupStock;

namespace ui {
class LineGrid;
}

// The tick list that adds members to a set: every product but the set, unticked with a zero quantity. The
// quantity of a row can be typed only while the row is ticked. Save brings the ticked rows to the top,
// asks, and stores the ticked rows with a quantity above zero in one transaction, in grid order; a failure
// (a member already stored is refused by the key) keeps nothing of the save, is shown naming the member, and
// leaves the window open. MeClose(true) after a save.
class frmGroupStockIn : public ui::EntryWindow {
    Q_OBJECT
public:
    frmGroupStockIn();

    void ShowMe(clsGroupStock* data, bool isNew);

    ui::LineGrid* VSGrid = nullptr;
    QProgressBar* PBar = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void LoadGrid();
    bool ConfirmSave();
    void SaveMembers();

    clsGroupStock* m_data = nullptr;
};
