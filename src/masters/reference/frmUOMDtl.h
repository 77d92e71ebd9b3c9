#pragma once

#include "masters/pattern/MasterListDialog.h"
#include "masters/reference/clsUOM.h"
#include "masters/reference/frmUOMDtlIn.h"
#include "platform/ui/WindowHost.h"

// The conversions of one unit, modal over the unit list and on its data class (whose ID names the unit). It
// asks no right: whoever may see the units may keep their conversions.
class frmUOMDtl : public MasterListDialog {
    Q_OBJECT
public:
    frmUOMDtl();

    void ShowMe(clsUOM* data);
    frmUOMDtlIn* entryWindow() const { return m_entry.get(); }

protected:
    MasterData* data() const override { return m_uom; }
    QString caption() const override;
    ui::ColumnLayout layout() const override { return m_uom->ListFields(); }
    void openData() override { m_uom->OpenDataDtl(); }
    void refreshRows() override { m_uom->RefreshDtl(); }
    void getData() override { m_uom->GetDataDtl(); }
    void deleteData() override { m_uom->DeleteDataDtl(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(m_uom, isNew); }
    QString deleteQuestion() const override;
    void createEntry() override;
    void releaseEntry() override { m_entry.reset(); }
    void closeData() override;

private:
    clsUOM* m_uom = nullptr;
    ui::WindowPtr<frmUOMDtlIn> m_entry;
};
