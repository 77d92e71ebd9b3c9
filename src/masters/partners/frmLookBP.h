#pragma once

#include "masters/partners/clsBP.h"
#include "masters/partners/frmBPIn.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class QPushButton;

namespace ui {
class LineGrid;
}

// The tick list that makes partners suppliers ("S") or customers ("C") of the login company and location: the
// partners without such a link, every row unticked. Save links every ticked partner in one transaction (its
// company row with it); a failure rolls the whole save back, is shown, and the window stays open with its
// ticks. "Add New" and "Edit" open the partner entry (add / edit right on INV_BP); a save there lists anew and
// clears the ticks. MeClose(true) when links were written.
class frmLookBP : public ui::EntryWindow {
    Q_OBJECT
public:
    frmLookBP();
    ~frmLookBP() override;

    void ShowMe(const QString& xType);

    ui::LineGrid* VsGrid = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void fillGrid();
    void addNew();
    void editPartner();
    void saveData();

    QString m_type;
    std::unique_ptr<clsBP> m_data;
    ui::WindowPtr<frmBPIn> m_entry;
};
