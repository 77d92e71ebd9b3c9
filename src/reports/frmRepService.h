#pragma once

#include "reports/ReportWindow.h"

// The service reports: the documents of one stage of the workshop (intake, diagnosis, work order, result)
// dated in a period, or, for the first three stages, those still waiting for the next stage at a cut-off date
// (the first date), of one customer or all, from clsReport's service lists. Each stage needs the print right
// of its module.
class frmRepService : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepService();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void stageChosen();
    void listChosen();

    std::vector<QRadioButton*> optStage;  // optTandaTerima, optHD, optSPKS, optHS
    QRadioButton* optPeriod = nullptr;
    QRadioButton* optOS = nullptr;
    QLineEdit* txtPartner = nullptr;
};
