#pragma once

#include "reports/ReportWindow.h"

#include <QLabel>

// The purchase report (mode "1": posted receipts, purchase returns or purchase charges of a period, from the
// report rows of clsBeli) and the lists of documents not yet invoiced at a cut-off date (mode "2" receipts and
// purchase returns, mode "3" sales and sales returns, from clsReport). Each mode is an instance of its own.
class frmRepBeli : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepBeli();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    bool cutOff() const { return mode() == QLatin1String("2") || mode() == QLatin1String("3"); }
    reports::ReportRequest periodRequest() const;
    reports::ReportRequest cutOffRequest() const;
    void groupingChanged();
    void kindChanged();

    std::vector<QRadioButton*> optJenis, optBy, optLayout;
    QLineEdit* txtPartner = nullptr;
    QLineEdit* txtProduct = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdStock = nullptr;
    QComboBox* cboGudang = nullptr;
    int m_supplierPicker = -1, m_customerPicker = -1;
};
