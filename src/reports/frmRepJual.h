#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The sales report: posted sales, sales returns or sales charges of a period, grouped by date, salesman,
// technician, customer, product, area or brand, in detail or summary ("Rekap" only for an operator with the
// print right of the ledger postings), from the report rows of clsJual.
class frmRepJual : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepJual();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void groupingChanged();
    void kindChanged();

    std::vector<QRadioButton*> optJenis, optBy, optFormat, optCustType, optBOP;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* txtCustomer = nullptr;
    QLineEdit* txtMerek = nullptr;
    QPushButton* cmdStock = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdMerek = nullptr;
    QComboBox* cboSalesName = nullptr;
    QComboBox* cboTeknisi = nullptr;
    QComboBox* cboArea = nullptr;
    QComboBox* cboGudang = nullptr;
    QCheckBox* chkPrintAddress = nullptr;
};
