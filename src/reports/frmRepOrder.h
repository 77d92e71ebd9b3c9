#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>

// The order and request lists, one instance per mode: "B" purchase orders (clsOrderBeli), "S" sales orders
// (clsOrderJual), "Q" quotations (clsQuotation), "R" purchase requests (clsOrderBeliReq). Each lists the
// documents of a period, the cancelled ones of a period, or what is still outstanding (not received,
// delivered, ordered), grouped by date, salesman or partner.
class frmRepOrder : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepOrder();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    bool is(const char* m) const { return mode() == QLatin1String(m); }
    void startValues();
    void groupingChanged();
    void selectionChanged();
    void kirimChanged();
    void fillGroups();

    std::vector<QRadioButton*> optBy, optCheck;
    QLineEdit* txtPartner = nullptr;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* txtMerek = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdStock = nullptr;
    QPushButton* cmdMerek = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboGroup = nullptr;
    QCheckBox* ChkOrder = nullptr;
    QCheckBox* chkCharges = nullptr;
    QCheckBox* chkKirim = nullptr;
    int m_supplierPicker = -1, m_customerPicker = -1;
};
