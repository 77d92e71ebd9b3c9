#pragma once

#include "reports/ReportWindow.h"

// The tax list of one tax month: the input-tax side (payable documents) or the output-tax side (receivable
// documents), those dated in the tax invoice's month or in another month, from clsReport's tax list.
class frmRepPajak : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepPajak();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optPajak, optPeriode;  // Masukan, Keluaran; Periode, Tidak Sama
};
