#pragma once

#include "masters/pattern/MasterData.h"

#include <QDate>
#include <QString>

#include <memory>

// What the suppliers (Inv_Supplier) and customers (Inv_Customer) of the login company and location share:
// the per-company row of a partner's link, its contact persons (the partner's own, Inv_BP_C: the same for
// every company), the report filters, the look-up and FindData. The main record set is index 0 of
// DataSource, the contacts any other index.
//
// The rows are made and removed with their links (PartnerLinks); DeleteData ends the link. UpdateData
// writes the values a company keeps of its own (currency, account code, discount scheme, price level) with
// the rest of the row; a row only comes into being through linking.
class PartnerRelation : public MasterData {
public:
    ~PartnerRelation() override;

    QString R_Print_Sales, R_Print_Address, R_Sales, R_Area, R_Tipe, R_Currency;
    QDate R_Date1, R_Date2;

    QString Address, City, State, ZipCode, Country, Business, Phone, FAX, Email, WEBSITE, CurrencyId, AccCode,
        CustNote;
    int Terms = 0;

    int D_No = 0;  // the contact's Autono in Inv_BP_C
    QString D_ND, D_NT, D_Marga, D_Titel, D_Nick, D_Alamat, D_Kota, D_Propinsi, D_KodePos, D_Negara, D_Tel, D_HP,
        D_Jabatan, D_Email;

    db::Recordset* DataSource(int index = 0) override { return index == 0 ? m_rs.get() : m_rsDtl.get(); }

    // Every row of the login company and location, by code.
    void OpenData() override;
    // The same with a condition: an empty one is the current code (so a picker opens on the caller's
    // partner); otherwise one built by the list's query search. Column names need no table prefix.
    void OpenDataLookUp(const Sql& strFilter);
    // The partner's contact persons by Autono.
    void OpenDataDtl();
    void CloseData() override;

    void GetData() override;
    void GetDataDtl();
    QString rowCode() const override { return code(); }

    // Updates the company's row of the code from the properties (insert is refused: a row comes with its
    // link). Failures stay in the error state.
    void UpdateData(bool isNew);
    // A contact of the partner (Inv_BP_C): an insert, or an update of D_No when it is this partner's.
    void UpdateDtl(bool isNew);
    void DeleteDtl();
    // Ends the link of the login company and location with its row (one transaction).
    void DeleteData();

    // Loads one row of the login company and location; a missing code clears the properties the row fills.
    bool FindData(const QVariant& code);
    // Loads one contact by its number (no partner condition: the number alone names it). A read that failed is
    // left in the shared error state, for the caller to run it as a look-up (lookUpWith).
    bool FindContact(const QVariant& number);

    // " AND column >= from AND column <= to" of a report's code range (columns are the program's own); an empty
    // bound leaves its side open.
    static Sql codeRange(const QString& column, const QString& from, const QString& to);

    // Drops the work table of the last balance build (see BalanceBuilder); safe in any state, every error
    // ignored.
    void RemoveTempTable();

    virtual QString code() const = 0;
    virtual void setCode(const QString& v) = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& v) = 0;

protected:
    // kind "S" or "C"
    explicit PartnerRelation(const QString& kind);

    QString kind() const { return m_kind; }
    QString table() const;
    QString codeColumn() const;
    QString nameColumn() const;
    // The rows of the company with an optional condition, for the lists.
    virtual Sql listSql(const Sql& condition) const;
    Sql selectSql() const override { return m_query; }
    QStringList keyFields() const override;
    void openRows(const Sql& query);

    // Further columns of the concrete kind: written by UpdateData, read by GetData, cleared by FindData.
    virtual QList<QPair<QString, QVariant>> ownValues() const { return {}; }
    // Statements that go with UpdateData's, in its transaction (a value kept on the partner's register).
    virtual QList<Sql> alsoWritten() const { return {}; }
    // The select of one row of the login company and location by code, up to " AND <code column>=" (FindData).
    virtual Sql rowSql() const;
    virtual void readOwn(const db::Recordset&) {}
    virtual void clearOwn() {}

    std::unique_ptr<db::Recordset> m_rsDtl;
    Sql m_query;
    QString sTempTable;  // the work table of the last balance build

private:
    QString m_kind;
};

// The suppliers of the login company and location.
class clsSupplier : public PartnerRelation {
public:
    clsSupplier();

    QString R_Supplier, R_Supplier2;
    QString VENDOR_ID, Vendor_Name;

    // vendor_id, vendor_Name, Address, Phone, Fax, City of the codes R_Supplier..R_Supplier2 (an empty code: no
    // bound on that side), by code.
    void OpenDataReport();

    // The payable balances over R_Date1..R_Date2 of the suppliers R_Supplier..R_Supplier2 (an empty code: no
    // bound on that side) in R_Currency (empty: all) as the main record set: the summary (vendor_id,
    // vendor_name, sawal, hutang, lunas, Currency_Id, sawalIDR, hutang_IDR, Lunas_IDR) or the account card.
    // False, with the error shown and the main record set closed, when the build fails.
    bool OpenReportRekap();
    bool OpenReportDetail();

    QString code() const override { return VENDOR_ID; }
    void setCode(const QString& v) override { VENDOR_ID = v; }
    QString name() const override { return Vendor_Name; }
    void setName(const QString& v) override { Vendor_Name = v; }

protected:
    void InitListField() override;
};

// The customers of the login company and location; the list shows each customer once per salesman.
class clsCustomer : public PartnerRelation {
public:
    clsCustomer();

    QString R_Customer, R_Customer2;
    QString CUST_ID, Cust_Name, AreaCode, DiscId, PriceType, BP_INSURANCE, BP_DefAccountNo;
    double Limit = 0;
    double Hutang = 0;

    // By salesman (R_Print_Sales given: the salesman assignments, R_Sales or all) or by link; both within
    // R_Customer..R_Customer2 (an empty code: no bound on that side) and area R_Area (all when empty), by code.
    void OpenDataReport();

    // The receivable balances, as clsSupplier's (cust_id and piutang in place of vendor_id and hutang; the card
    // names the customer cust_Name); the name carries the address unless R_Print_Address is "0".
    bool OpenReportRekap();
    bool OpenReportDetail();

    // True when the customer's exposure with nTotalJual added (home currency: invoices that are not down
    // payments, plus the down payments deducted on them, less the settled lines other than credit notes, less
    // the credit notes) is above its limit in Inv_BP; Limit and Hutang then hold the two, else 0 and 0. A
    // failed query leaves its error in the error state and answers true, Limit and Hutang unchanged.
    bool IsLimit(const QString& xCustId, double nTotalJual);

    QString code() const override { return CUST_ID; }
    void setCode(const QString& v) override { CUST_ID = v; }
    QString name() const override { return Cust_Name; }
    void setName(const QString& v) override { Cust_Name = v; }

protected:
    void InitListField() override;
    Sql listSql(const Sql& condition) const override;
    QList<QPair<QString, QVariant>> ownValues() const override;
    Sql rowSql() const override;
    QList<Sql> alsoWritten() const override;
    void readOwn(const db::Recordset& rs) override;
    void clearOwn() override;
    QStringList keyFields() const override;
};
