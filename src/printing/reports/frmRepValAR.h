#pragma once

#include "printing/reports/ReportWindow.h"

#include <QCheckBox>

// The receivable validation list: posted customer invoices of a customer range and a currency with the
// validations that settle them, by invoice date (every invoice of the period, settled or not) or by validation
// date (the validations of the period), from clsPayAR's report rows.
class frmRepValAR : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepValAR();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optCetak;  // Tanggal Faktur, Tanggal Validasi
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QCheckBox* chkPrintAddress = nullptr;
};
