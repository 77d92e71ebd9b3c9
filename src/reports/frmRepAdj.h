#pragma once

#include "reports/ReportWindow.h"

namespace reports {
class ReportCheckList;
}

// The adjustment and transfer report: the lines of posted stock adjustments (kind "A", from clsAdjust) or of
// posted stock transfers (from clsMutasi) of a period, grouped by date, warehouse (the sending one for
// transfers), product, operator or operator and warehouse; the transfers of every operator ("Check ALL User")
// or of the operators ticked in the list.
class frmRepAdj : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepAdj();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    bool transfers() const;
    void kindChanged();

    std::vector<QRadioButton*> optJenis, optBy;
    QLineEdit* txtGudang = nullptr;
    QLineEdit* txtProduct = nullptr;
    reports::ReportCheckList* List1 = nullptr;
};
