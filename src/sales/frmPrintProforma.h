#pragma once

#include "platform/ui/ChildWindow.h"

#include <QDate>

#include <memory>

class clsGL;
class clsOrderJual;
class frmGL;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
}

// "Print Proforma Invoice": the proforma number (the stored one, else the order number with "OJ" turned into
// "PI"), the bank account the customer pays into (typed, or picked from the active bank accounts) and the
// proforma date (the stored one, else today). Print stores the three on the order first, then prints
// "Proforma" (half page) or "ProformaFull" (full page); a failed store keeps the dialog open and prints
// nothing. The order's number, VAT, reference and grand total are taken when the dialog opens, so a later
// move of the list does not change what is stored or printed. MeClose(true) after a print, false after
// Cancel or the close box.
class frmPrintProforma : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit frmPrintProforma(QWidget* parent = nullptr);
    ~frmPrintProforma() override;

    // Keeps the list's order object (already loaded with GetData) and shows the dialog.
    void ShowMe(clsOrderJual* data);

    // The proforma number proposed for an order: the stored one, else the order number with "OJ" as "PI".
    static QString proposedNumber(const QString& storedPINo, const QString& orderNo);

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
    QPushButton* cmdAccount = nullptr;
    ui::DateBox* dtpDate0 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void pickAccount();
    void print();
    // Prints the proforma; false, with the failure told and nothing printed, when the currency's name or the
    // bank account could not be read.
    bool PrintProforma();

    clsOrderJual* m_data = nullptr;
    std::unique_ptr<clsGL> m_gl;
    std::unique_ptr<frmGL> m_acc;
    // The order as it stood when the dialog opened.
    QString m_orderNo, m_custRef, m_currency;
    double m_ppn = 0, m_sum = 0, m_discount = 0;
};
