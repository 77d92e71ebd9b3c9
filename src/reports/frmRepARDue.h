#pragma once

#include "reports/ReportWindow.h"

#include <QCheckBox>
#include <QPlainTextEdit>

class clsCustomer;

// The statement of one customer's receivables due: the posted invoices due by a date and still open, under a
// billing number, with the customer's profile (addressed to one of its contact persons when one is chosen),
// the bank account to pay into and a footer, from clsReport's statement rows. The customer list opens it for
// its current customer (showFor); the window reads the customer and its contacts itself when it loads.
//
// Settings (Setting.Ini, section [TAGIHAN]): KODE_<company id> the company's code in the billing number (the
// company id when absent); EMAIL_<company id> the finance address the footer names, EMAIL for the companies
// without one of their own.
class frmRepARDue : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepARDue();
    ~frmRepARDue() override;

    // Shows the window for customer `custId`; a window already open only comes forward, with its customer.
    void showFor(const QString& custId);
    QString customerId() const { return m_custId; }

    std::unique_ptr<reports::ReportSource> source() const override;

    // The billing number of a company code, customer and moment: code/AR/customer/yyMMddhhmmss, blanks removed.
    static QString billingNumber(const QString& companyCode, const QString& custId, const QDateTime& at);
    // The profile of the customer addressed to a contact entry ("names || position || phone"; empty: none).
    static QString customerProfile(const QString& contact, const clsCustomer& customer);

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;
    void onUnload() override;

private:
    void pickAccount();

    QString m_custId;
    std::unique_ptr<clsCustomer> m_customer;
    QLineEdit* txtBilling = nullptr;
    QComboBox* cboContact = nullptr;
    QPlainTextEdit* txtAccount = nullptr;
    QPushButton* cmdAcc = nullptr;
    QPlainTextEdit* txtFooter = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* txtReport = nullptr;
};
