#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/DataClass.h"

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
namespace ui {
class DateBox;
}

// The quotation lines of one business partner in a date range ("Quotation History", the list's "History"):
// quotation, date, the customer's reference, product, quantity, what sales orders took of it ("Qty Order"),
// price and unit, newest quotation first. The partner comes from the partner picker or is typed; only the code
// counts. Reads only.
class frmQhistory : public ui::ChildWindow {
    Q_OBJECT
public:
    frmQhistory();
    ~frmQhistory() override;

    // Runs the query of the boxes ("&GO").
    void query();
    db::Recordset* records() const { return m_data.rs.get(); }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    struct Data : ui::DataClass {
        std::unique_ptr<db::Recordset> rs;
        ui::ColumnLayout layout;
        db::Recordset* DataSource(int) override { return rs.get(); }
        ui::ColumnLayout ListField() const override { return layout; }
    };
    void pickPartner();

    Data m_data;
    QLineEdit* txtEntri[2] = {nullptr, nullptr};
    QPushButton* cmdVendor = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QPushButton* cmdGO = nullptr;
    QTableView* tdbGrid = nullptr;
};
