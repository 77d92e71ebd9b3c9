#pragma once

#include "masters/discounts/DiscountEntryWindow.h"
#include "masters/discounts/clsStockDiscount.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/clsTipe.h"
#include "platform/ui/WindowHost.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmTipe.h"


// Adds or edits one general discount: category, brand and type (each may stay empty, each with its picker
// and name) and the user and reseller percentages. A code that is typed must name its master.
class frmStockDiscIn : public DiscountEntryOf<clsStockDiscount> {
    Q_OBJECT
public:
    frmStockDiscIn();
    ~frmStockDiscIn() override;

    Lookup kategori, merek, tipe;
    ui::NumericBox* tdbDisc[2] = {};

    frmKategori* kategoriPicker() const { return m_katPicker.get(); }

protected:
    void lockKey() override {}
    void readCurrent() override;
    bool isNotValid() override;
    void writeData(bool isNew) override;
    void onUnload() override;

private:
    clsKategori m_kat;
    clsMerek m_merek;
    clsTipe m_tipe;
    ui::WindowPtr<frmKategori> m_katPicker;
    ui::WindowPtr<frmMerek> m_merekPicker;
    ui::WindowPtr<frmTipe> m_tipePicker;
    int m_seqNo = 0;  // the rule being edited
};
