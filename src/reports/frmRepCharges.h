#pragma once

#include "reports/ReportWindow.h"

// The charges report: the charge lines of the deliveries of a period, posted or not, of one customer or all, by
// date, customer or delivery, from clsReport's charges list. Only the sales side is offered: there is no list of
// purchase charges.
class frmRepCharges : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepCharges();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optBy;  // Tanggal, Customer, No Faktur
    QLineEdit* txtPartner = nullptr;
};
