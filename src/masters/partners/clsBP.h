#pragma once

#include "masters/pattern/MasterData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The business-partner register (Inv_BP), shared by every company and location, with each partner's contact
// persons (Inv_BP_C) and dated tax identities (Inv_BP_Tax). Three record sets: the partners (index 0), the
// contacts of BP_Id (index 2 gives the tax identities, any other index the contacts).
//
// Properties are plain members named as the columns' readers know them; every operation reads and writes
// them as described on the operation. Every value a statement carries is bound.
//
// A partner is a supplier or customer of a company and location through its link in Inv_Vendor; each link
// has its row in Inv_Supplier or Inv_Customer, which carries the partner's register data. A partner save
// refreshes those rows in every company in the same transaction (UpdateData); linking and unlinking are
// PartnerLinks.
class clsBP : public MasterData {
public:
    clsBP();
    ~clsBP() override;

    // Report filters (OpenDataReport; the balance builders that also read them belong to the partner
    // balances).
    QString R_Print_Sales, R_Print_Address, R_Sales, R_Area, R_Tipe, R_Customer, R_Customer2, R_Currency;
    QDate R_Date1, R_Date2;

    QString BP_Rate, BP_Type, BP_INSURANCERATE, BP_INSURANCE, BP_JadwalTukar, BP_JadwalJamTukar, BP_Portal;
    double Limit = 0;
    double Hutang = 0;
    QString BP_Group, BP_PaymentTerms, BP_Id, BP_Name, BP_DefAccountNo, BP_Tax;
    QString DiscId;  // not in the register: never read from or written to a partner row
    QString AreaCode, Address, City, State, ZipCode, Country, Business, Phone, FAX, Email, WEBSITE;
    QString CurrencyId;  // not in the register
    int Terms = 0;
    QString AccCode;  // not in the register
    QString CustNote;
    bool IsTrans = false;
    QString PriceType;  // not in the register

    int D_Autono = 0;
    QString D_ND, D_NT, D_Marga, D_Titel, D_Nick, D_Alamat, D_Kota, D_Propinsi, D_KodePos, D_Negara, D_Tel, D_HP,
        D_Jabatan, D_Email;

    QString T_NPWP, T_NPPKP, T_NAMA, T_ALAMAT, T_SERI, T_KUASA, T_JABATAN, T_PATH;
    QDate T_tglKukuh, T_tglKuasa, T_tglUpdate;
    int T_SeqNo = 0;

    // 0 the partners, 2 the tax identities, any other index the contacts.
    db::Recordset* DataSource(int index = 0) override;

    // Every partner, by code.
    void OpenData() override;
    // The partners without a link of kind xType ("S", "C") to the login company and location, by code.
    void OpenDataLookUp(const QString& xType);
    // The partners that meet a condition: one the list's query search built (GenFilterData, with the values
    // it binds), or "0=1" for an empty list.
    void OpenDataLookUpBP(const Sql& strFilter);
    // A partner list for a report: with R_Print_Sales, the partners linked as customers of the login company
    // and location with their salesmen (R_Sales, or all); otherwise the partners linked as customers; both
    // within R_Customer..R_Customer2 (each end only when given) and area R_Area (all when empty), by code.
    void OpenDataReport();
    // The contacts of BP_Id by Autono; its tax identities, newest FTglKukuh (then FTglKuasa) first.
    void OpenDataDtl();
    void OpenDataTax();
    void CloseData() override;

    // 0 re-reads the partners, 2 the tax identities, keeping the current row; other values do nothing.
    void Refresh(int xTipe);
    void Refresh() override { Refresh(0); }

    void GetData() override;
    void GetDataDtl();
    void GetDataTax();
    QString rowCode() const override { return BP_Id; }

    // The partner from the properties: an insert (isNew) or an update of BP_Id, together with the refresh of
    // its supplier and customer rows in every company, in one transaction. A duplicate code leaves 6248 in
    // the error state for IsExists.
    void UpdateData(bool isNew);
    // A contact of BP_Id: an insert, or an update of contact D_Autono when it belongs to BP_Id.
    void UpdateDtl(bool isNew);
    // A tax identity of BP_Id: an insert, or an update of T_SeqNo.
    void UpdateTax(bool isNew);
    // The partner with its contacts and tax identities, in one transaction; a failure is shown and left in
    // the error state, and nothing is deleted. Its links stay.
    void DeleteData();
    // Contact D_Autono of BP_Id; tax identity T_SeqNo.
    void DeleteDtl();
    void DeleteTax();

    // Loads one partner; a code that is not there clears the properties the register fills (see the
    // source). The partner set is closed afterwards.
    bool FindData(const QVariant& code);
    // Loads the partner's current tax identity (latest FTglKukuh, then latest FTglKuasa); the tax set is
    // closed afterwards.
    bool FindDataTax(const QVariant& code);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("BP_Id")}; }

private:
    Sql select(const Sql& where) const;
    void openPartners(const Sql& query);

    std::unique_ptr<db::Recordset> m_rsDtl;
    std::unique_ptr<db::Recordset> m_rsTax;
    Sql m_query;  // the partner query last opened (Refresh re-reads it)
};
