#pragma once

#include "masters/pattern/CodeMasterData.h"

// Units of measure (Inv_UOM) and their conversions (Inv_UOM_Detail). A conversion is always stored as a
// pair: (A, B, r) together with (B, A, 1/r); every write of a conversion and the delete of a unit run in one
// transaction. Units are shared by every company and location (the key is the code alone); the rows this
// class inserts carry the login company and location in PTID and LOID for the readers that select by them.
//
// Record set 0 is the unit list, any other index the conversions of the unit ID (OpenDataDtl).
class clsUOM : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_UOM", "UOM_Id", "UOM_Desc", "UOM_Id, UOM_Desc, Operator , last_mod_date ",
                                  "UOM_Id, UOM_Desc "};

    clsUOM();

    db::Recordset* DataSource(int tipe = 0) override;
    // The conversion layout.
    ui::ColumnLayout ListFields() const { return m_dtlLayout; }

    QString Conv_ID() const { return m_conv; }
    void setConv_ID(const QString& v) { m_conv = v; }
    double Rasio() const { return m_rasio; }
    void setRasio(double v) { m_rasio = v; }

    void OpenDataDtl();
    void CloseData() override;  // both record sets
    void CloseDataDtl();
    void RefreshDtl();
    void GetDataDtl();
    // Deletes the unit in one transaction; a failure is shown with SayAlert and leaves the shared error state
    // alone (its conversions stay: a unit's delete removes its own row only).
    void DeleteData() override;
    // Writes the pair of ID, Conv_ID and Rasio in one transaction. A refused statement, or a ratio of 0 whose
    // reciprocal cannot be formed, rolls back both rows and is left in the shared error state.
    void UpdateDataDtl(bool isNew);
    // Deletes both rows of the pair in one transaction; a failure is shown with SayAlert.
    void DeleteDataDtl();

    // The units of the login company and location but `except`, in the order the database gives them: the
    // targets a conversion of `except` may name.
    std::unique_ptr<db::Recordset> OpenTargets(const QString& except) const;

    // The nErrNo a ratio of 0 leaves.
    static constexpr qint32 kZeroRatioError = 8134;

protected:
    void InitListField() override;
    QList<Value> insertOnlyValues() const override;

private:
    std::unique_ptr<db::Recordset> m_dtl;
    ui::ColumnLayout m_dtlLayout;
    QString m_conv;
    double m_rasio = 0;
};
