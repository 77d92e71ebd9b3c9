#pragma once

#include "reports/ReportWindow.h"

// The held-goods report: the held lines of the sales of a period ("Tanggal"), or every line still holding goods
// ("Up To date", as of the server's date read at login, the dates shown and locked), of a customer range,
// by customer or by product, from clsTitipDO's report rows. An empty code box leaves its side of the range open.
class frmRepTitipDO : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepTitipDO();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void choosePeriod(bool upToDate);

    QRadioButton* optTgl = nullptr;
    QRadioButton* optUpdatodate = nullptr;
    QRadioButton* Option1 = nullptr;  // by customer
    QRadioButton* Option2 = nullptr;  // by product
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
};
