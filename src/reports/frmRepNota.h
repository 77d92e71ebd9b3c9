#pragma once

#include "reports/ReportWindow.h"

// The issued-notes list: the posted invoices or notes of one kind (payable invoices, debit notes, receivable
// invoices, credit notes, purchase or sales down payments, the stamp-duty use of receivable invoices) whose
// ledger date lies in a period, for one partner or all and one currency or all, from clsReport's note list. Each
// kind is offered by the post right of its module and printed by its own right.
class frmRepNota : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepNota();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optKind, optLayout;
    QLineEdit* txtPartner = nullptr;
};
