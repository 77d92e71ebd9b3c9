#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The validation lists: posted invoices of a partner range and a currency with the validations that settle
// them, by invoice date (every invoice of the period, settled or not) or by validation date (the validations of
// the period), from the report rows of the validation data class. The payable and receivable windows are twins;
// the receivable one can print the customer's address under its name.
class ValidationReportWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Side {
        const char* windowClass;
        const char* caption;       // window
        const char* viewer;        // viewer caption
        const char* subject;       // title, before the period
        const char* templatePrefix;  // "AP" / "AR": + "_Validasi_TglFak" / "_Validasi_TglVal"
        bool customer;
    };

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    explicit ValidationReportWindow(const Side& side);
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    Side m_side;
    std::vector<QRadioButton*> optCetak;  // Tanggal Faktur, Tanggal Validasi
    QCheckBox* chkPrintAddress = nullptr;
};

class frmRepValAP : public ValidationReportWindow {
    Q_OBJECT
public:
    frmRepValAP();
};

class frmRepValAR : public ValidationReportWindow {
    Q_OBJECT
public:
    frmRepValAR();
};
