#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The cash and cheque receipts report: every line of the receivable validations of a period and customer range
// that settles a receivable document (of one salesman, when one is chosen), with the cash, the cheques and the
// cash notes the finance side booked against those validations and the cash per cash account (KasGiroData). Its
// rows are read before the template is opened; the template ("Salesman" or "No Validasi") is the only thing the
// choice changes.
class frmRepKasGIro : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepKasGIro();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optTemplate;  // Salesman, No Validasi
    QComboBox* cboSales = nullptr;
    QCheckBox* chkPrintAddress = nullptr;
};
