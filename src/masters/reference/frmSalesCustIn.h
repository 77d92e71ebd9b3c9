#pragma once

#include "masters/reference/clsSalesCust.h"
#include "platform/ui/EntryWindow.h"

class QPushButton;

namespace ui {
class LineGrid;
}

// The tick list that assigns customers to the salesman of the customer list: the customers of the login
// company and location that have no salesman yet; the ticked ones are added when the operator saves.
class frmSalesCustIn : public ui::EntryWindow {
    Q_OBJECT
public:
    frmSalesCustIn();

    void ShowMe(clsSalesCust* data, bool isNew);

    ui::LineGrid* VsGrid = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void LoadCandidates();
    void SaveData();

    clsSalesCust* m_data = nullptr;
};
