#pragma once

#include "masters/pattern/MasterListDialog.h"
#include "masters/reference/clsUOM.h"
#include "masters/reference/frmUOMDtlIn.h"

// The conversions of one unit, modal over the unit list and on its data class (whose ID names the unit). It
// asks no right: whoever may see the units may keep their conversions.
class frmUOMDtl : public MasterListDialogOf<clsUOM, frmUOMDtlIn> {
    Q_OBJECT
public:
    frmUOMDtl();

    void ShowMe(clsUOM* data) { showOn(data); }

protected:
    QString caption() const override;
    ui::ColumnLayout layout() const override { return dataClass()->ListFields(); }
    void openData() override { dataClass()->OpenDataDtl(); }
    void refreshRows() override { dataClass()->RefreshDtl(); }
    void getData() override { dataClass()->GetDataDtl(); }
    void deleteData() override { dataClass()->DeleteDataDtl(); }
    QString deleteQuestion() const override;
};
