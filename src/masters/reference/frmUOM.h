#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsUOM.h"
#include "masters/reference/frmUOMDtl.h"
#include "masters/reference/frmUOMIn.h"

// The units of measure: a browser only, with the button "Konversi" that shows the conversions of the
// current unit. Enter in the grid does nothing, a double click edits.
class frmUOM : public MasterListWindowOf<clsUOM, frmUOMIn, ListUse::BrowserOnly> {
    Q_OBJECT
public:
    frmUOM();

    void ShowConversion();
    frmUOMDtl* conversionWindow() const { return m_conversions.get(); }

protected:
    void onToolbarButton(const QString& key) override;

private:
    ui::WindowPtr<frmUOMDtl> m_conversions;
};
