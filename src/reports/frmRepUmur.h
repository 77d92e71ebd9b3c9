#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>
#include <QLabel>

// The payable aging list: posted supplier documents of a supplier range and a currency with what cash and bank
// notes settled on them by the cut-off ("Lunas", open at the first date, or all), from clsAP's aging rows.
class frmRepUmurHtg : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepUmurHtg();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void statusChanged(bool resetDate);

    std::vector<QRadioButton*> optCetak;  // Lunas, Tidak Lunas / Outstanding, ALL
};

// The receivable aging list: posted customer documents by a date basis (GL date, due date, the day the customer
// received the invoice, or that day plus the terms), with what was settled by the payment date, optionally one
// salesman's, an age range of the open ones or one payment term; sorted by customer or by salesman.
class frmRepUmurPtg : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepUmurPtg();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void termChanged();

    std::vector<QRadioButton*> optCetak, optSort, optCheck;
    QCheckBox* chkDate0 = nullptr;
    QComboBox* cboSalesName = nullptr;
    ui::DateBox* dtpPay = nullptr;
    QLineEdit* txtTermin = nullptr;
    QLineEdit* txtTermin2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* txtTerm = nullptr;
    QCheckBox* chkPrintAddress = nullptr;
};
