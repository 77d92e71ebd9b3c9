#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The partner list: mode "S" the suppliers of a code range; any other mode the customers of a code range,
// narrowed to an area, or one row per salesman and brand assignment narrowed to a salesman ("Print By Sales").
class frmRepVendor : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepVendor();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    bool suppliers() const { return mode() == QLatin1String("S"); }

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QComboBox* cboArea = nullptr;
    QComboBox* cboSales = nullptr;
    QCheckBox* chkSales = nullptr;
    int m_supplierPicker = -1, m_customerPicker = -1;
};
