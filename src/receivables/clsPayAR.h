#pragma once

#include "documents/pattern/ValidationData.h"

// The receivable validation (Inv_Validasi_Piutang with its lines in Inv_Validasi_Piutang_Detail) of the login
// company and location: one customer's invoices ("S", positive) settled against its credit notes ("R") and down
// payments ("P", both negative) in one currency. The entry window writes it (receivables::saveValidation); this
// class lists, finds, deletes, posts and tells whether the finance side has taken a validation over (see
// ValidationData for the record sets and the list's amounts).
class clsPayAR : public ValidationData {
public:
    clsPayAR();
    ~clsPayAR() override;

    // Report filters besides the dates, kind and currency: the customer range; R_Print_Address "0" the name only.
    QString R_Customer, R_Customer2, R_Print_Address;

    // The validation's customer.
    QString CUST_ID, Cust_Name;

    // True when the finance side has taken validation `number` over (see clsPayAR.cpp).
    static bool isPost(const QString& number);

protected:
    void InitListField() override;
    QString takenOverText() const override;
    std::pair<QString, QString> partnerRange() const override { return {R_Customer, R_Customer2}; }
    QString reportPartnerName() const override;
};
