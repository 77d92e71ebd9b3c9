#pragma once

#include "masters/pattern/MasterData.h"

#include <QString>
#include <QVariant>

// The accounts an entry window picks from or checks a typed number against, by LookType:
//   "1"        ledger accounts that documents may book to (v_GLACC, GLJNSACC 1), by number
//   "9"        cash accounts (v_KasAcc), all of them, by number
//   otherwise  active bank accounts of the login company and location (v_Acc_BankAccount), by KasId; the name
//              reads account number | account name | bank, the third column the currency
// Every query names its columns GLNOACC (number), GLNAMAACC (name) and GLUSER (third column).
class clsGL : public MasterData {
public:
    clsGL() : MasterData(LayoutTime::AtOpen) {}

    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString& v) { m_description = v; }
    QString LookType() const { return m_lookType; }
    void setLookType(const QString& v) { m_lookType = v; }

    // Copies the current row's number and name into ID and Description (unchanged without a row).
    void GetData() override;
    QString rowCode() const override { return m_id; }
    // Looks up one account of the current LookType: true with ID and Description filled when it exists
    // (a bank account is found when it is of type 'Bank', inactive or not, its name as number-name); false
    // with both emptied otherwise. The object holds no open list afterwards.
    bool FindData(const QVariant& number);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("GLNOACC")}; }

private:
    QString m_id;
    QString m_description;
    QString m_lookType;
};
