#pragma once

#include "masters/pattern/CodeMasterData.h"

// Salesmen and technicians (Inv_Sales) of the login company and location. IsSalesman and IsTeknisi say in
// which role a person is offered. The document and report windows list them through OpenData / GetData / Eof
// and look a code up with FindData (the pattern's: a code that is not there empties the code, name, address
// and telephone).
//
// A save is one transaction. When an edit changes the code (an exact comparison, so a change of letter case
// counts), the new code is carried into every table that names the person: the documents' salesman and
// technician columns, the hand-over and customer receipts, the deletion log and the customer assignments.
class clsSales : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Sales", "Sales_Id", "SalesName", "* ", "* ", true};

    clsSales();

    QString Sales_Id() const { return m_id; }
    void setSales_Id(const QString& v) { m_id = v; }
    QString Sales_Name() const { return m_desc; }
    void setSales_Name(const QString& v) { m_desc = v; }
    QString Sales_Alamat() const { return m_address; }
    void setSales_Alamat(const QString& v) { m_address = v; }
    QString Sales_Tel() const { return m_phone; }
    void setSales_Tel(const QString& v) { m_phone = v; }
    QString Sales_Email() const { return m_email; }
    void setSales_Email(const QString& v) { m_email = v; }
    bool IsSalesman() const { return m_isSalesman; }
    void setIsSalesman(bool v) { m_isSalesman = v; }
    bool IsTeknisi() const { return m_isTeknisi; }
    void setIsTeknisi(bool v) { m_isTeknisi = v; }

    // Removes every customer assignment of Sales_Id; shows a failure through IsError and returns false then.
    bool DeleteCust();
    // Inserts (isNew) or updates the row read last by GetData, carrying a changed code along; see above.
    // Reports nothing itself: the caller asks IsExists and IsError.
    void UpdateData(bool isNew) override;

    // The tables and columns that store a salesman's or technician's code, besides Inv_Sales itself.
    struct CodeColumn {
        const char* table;
        const char* column;
    };
    static const QList<CodeColumn>& codeColumns();

protected:
    void InitListField() override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override;

private:
    QString m_oldId, m_address, m_phone, m_email;
    bool m_isSalesman = false;
    bool m_isTeknisi = false;
};
