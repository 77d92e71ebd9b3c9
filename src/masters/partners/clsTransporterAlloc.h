#pragma once

#include "masters/pattern/MasterData.h"

#include <QStringList>

// The transporters that serve a partner (Inv_BP_Trans_Allocation, shared by every company): the list of a
// partner's transporters with their register data (OpenData, by name; the sales-order entry takes their
// names as its forwarder choice) and the transporters not yet assigned to it (OpenDataLookUp, for the tick
// list, with its own layout ListFields).
class clsTransporterAlloc : public MasterData {
public:
    clsTransporterAlloc();

    QString ID;             // the partner served
    QString TransporterId;  // the transporter of the current row
    QString Nama;           // its name

    void OpenData() override;
    void OpenDataLookUp();
    ui::ColumnLayout ListFields() const { return m_tickLayout; }
    void GetData() override;
    // Removes the pair (ID, TransporterId).
    void DeleteData();
    QString rowCode() const override { return TransporterId; }

    // Assigns the transporters to partner `id` in one transaction; a pair already there is left as it is.
    // A failure rolls every assignment of the call back and stays in the error state.
    static bool Allocate(const QString& id, const QStringList& transporters);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("TransporterId")}; }

private:
    ui::ColumnLayout m_tickLayout;
};
