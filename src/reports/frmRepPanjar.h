#pragma once

#include "reports/ReportWindow.h"

// The down-payment list: the posted down-payment invoices received from suppliers ("Pembelian") or issued to
// customers ("Penjualan") with what later invoices deducted of them, issued in a period or still open at a
// cut-off date, grouped by date, partner, number or salesman, from clsReport's down-payment lists.
class frmRepPanjar : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepPanjar();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    bool sales() const { return optJenis[1]->isChecked(); }
    void kindChanged();

    std::vector<QRadioButton*> optJenis, optBy, optPeriode;  // Pembelian, Penjualan; groupings; Periode, OutStanding
    QLineEdit* txtPartner = nullptr;
    QComboBox* cboSales = nullptr;
    int m_supplierPicker = -1, m_customerPicker = -1;
};
