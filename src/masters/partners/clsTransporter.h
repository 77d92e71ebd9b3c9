#pragma once

#include "masters/pattern/MasterData.h"

// The destination tariffs of one transporter (Inv_BP_Transporter): per destination a rate per kilogram, its
// currency and a minimum for land, sea and air, the delivery modes (StatusAnter: "Antar", "Pick Up") and the
// payment modes (StatusPayment: "Tunai", "Termin", "Transfer", "Bayar Tujuan"), each character "1" or "0".
// A row is identified by its Autono, kept from the last GetData or FindData; every write is one statement.
class clsTransporter : public MasterData {
public:
    clsTransporter();

    QString ID;  // the transporter (BP_Id) whose tariffs are listed
    QString Nama, Alamat, Phone, Mobile, Email, Description, Contact;
    double HUdara = 0, HDarat = 0, HLaut = 0;
    QString CurLaut, CurDarat, CurUdara;
    QString StatusAnter, StatusPayment;
    double MinUdara = 0, MinDarat = 0, MinLaut = 0;

    // The tariffs of ID by name.
    void OpenData() override;
    void GetData() override;
    // Inserts a tariff of ID, or updates the row last read (its transporter is never changed).
    void UpdateData(bool isNew);
    void DeleteData();
    // The tariff of ID named `name`; a miss clears the properties (statuses "00" / "0000"). The list is
    // closed afterwards.
    bool FindData(const QString& name);
    QString rowCode() const override { return Nama; }
    int key() const { return m_key; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("Autono")}; }

private:
    int m_key = 0;
};
