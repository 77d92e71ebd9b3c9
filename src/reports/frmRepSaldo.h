#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The partner balance reports: per partner and currency the opening balance at the first date, what was billed
// and what was settled in the period ("Rekap"), or each partner's card of the period ("Terperinci"), built by
// the partner data class in a work table of the connection that is dropped once the viewer closes. The supplier
// and customer windows are twins; the customer one can print the address under the name.
class PartnerBalanceWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Side {
        const char* windowClass;
        const char* caption;     // window
        const char* partner;     // "Supplier", "Customer"
        const char* viewer;      // viewer caption
        const char* cardTemplate;
        const char* idColumn;    // the partner code column of the rows
        bool customer;
    };

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    explicit PartnerBalanceWindow(const Side& side);
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    Side m_side;
    std::vector<QRadioButton*> optCetak;  // Rekap, Terperinci
    QCheckBox* chkPrintAddress = nullptr;
};

class frmRepSupplier : public PartnerBalanceWindow {
    Q_OBJECT
public:
    frmRepSupplier();
};

class frmRepCustomer : public PartnerBalanceWindow {
    Q_OBJECT
public:
    frmRepCustomer();
};
