#pragma once

#include "masters/pattern/MasterData.h"

#include <QList>
#include <QPair>

// The members of a set product at the login company and location (Inv_Stock_Group): which products, and how
// many of each go into one unit of the set. Rows are inserted and deleted, never updated; the key
// (company, location, set, member) refuses a member stored twice.
//
// The member list joins the member's product by its code alone (products belong to no company), so a
// member made at another location is listed with its name.
class clsGroupStock : public MasterData {
public:
    clsGroupStock() = default;

    QString stock_id() const { return m_stockId; }
    void setStock_id(const QString& v) { m_stockId = v; }
    QString stock_Name() const { return m_stockName; }
    void setStock_Name(const QString& v) { m_stockName = v; }
    QString member_id() const { return m_memberId; }
    void setMember_id(const QString& v) { m_memberId = v; }
    double QTY() const { return m_qty; }
    void setQTY(double v) { m_qty = v; }

    void GetData() override;
    // Inserts member_id with QTY into the set (whatever the flag: a member is never updated); a failure is
    // left in the shared error state (6248 for a member already stored).
    void UpdateData(bool isNew);
    // Inserts every (member, quantity) into the set in one transaction. On a failure nothing of them stays,
    // the failure is left in the shared error state and *failedMember names the member whose insert failed.
    bool AddMembers(const QList<QPair<QString, double>>& members, QString* failedMember);
    void DeleteData();

    // The products the set may take as members: every product but the set itself, wherever it was made,
    // by code, each with an unticked mark and a zero quantity.
    std::unique_ptr<db::Recordset> OpenCandidates() const;

    QString rowCode() const override { return m_memberId; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("memberid")}; }

private:
    Sql insertSql(const QString& member, double qty) const;

    QString m_stockId, m_stockName, m_memberId;
    double m_qty = 0;
};
