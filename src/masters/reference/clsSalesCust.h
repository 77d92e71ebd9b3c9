#pragma once

#include "masters/pattern/MasterData.h"

// The customers assigned to one salesman (Inv_Sales_Customer) in the login company and location. The
// customer is the partner code, held in the column cust_Id (the one name every reader of the table uses);
// SeqNo, assigned by the database, identifies a row for its delete.
class clsSalesCust : public MasterData {
public:
    clsSalesCust();

    QString Sales_Id() const { return m_salesId; }
    void setSales_Id(const QString& v) { m_salesId = v; }
    QString CUST_ID() const { return m_custId; }
    void setCUST_ID(const QString& v) { m_custId = v; }
    int SEQNO() const { return m_seqNo; }
    void setSEQNO(int v) { m_seqNo = v; }

    void GetData() override;
    // Assigns CUST_ID to Sales_Id (the flag is not looked at: rows are only ever added).
    void UpdateData(bool isNew);
    // Removes the row SEQNO.
    void DeleteData();

    // The customers of the login company and location that no salesman has yet, in code order: an unticked
    // flag (cek), the code (Id) and the name (Nama).
    std::unique_ptr<db::Recordset> OpenCandidates() const;

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("SeqNo")}; }

private:
    QString m_salesId, m_custId;
    int m_seqNo = 0;
};
