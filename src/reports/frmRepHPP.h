#pragma once

#include "reports/ReportWindow.h"

namespace ui {
class NumericBox;
}

// The sales cost report: the cost of goods sold against the sales amount of the period's sales, by product,
// by brand or by customer (summary, or detail per product of each sale); the customer lists only sales whose
// margin lies within the two bounds (from clsReport: OpenHPP, OpenMEREK, OpenHPPNo).
class frmRepHPP : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepHPP();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void printByChanged();

    std::vector<QRadioButton*> optBy, optType;
    QLineEdit* txtCode = nullptr;
    QComboBox* cboSales = nullptr;
    ui::NumericBox* tdbJumlah[2] = {nullptr, nullptr};
    int m_stockPicker = -1, m_merekPicker = -1, m_customerPicker = -1;
};
