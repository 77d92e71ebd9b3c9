#pragma once

#include "masters/discounts/DiscountEntryWindow.h"
#include "masters/discounts/clsCustDisc.h"
#include "masters/discounts/clsSetupDisc.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/clsTipe.h"
#include "platform/ui/WindowHost.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmTipe.h"
#include "masters/discounts/frmSetDisc.h"


// Adds or edits one customer discount: category, brand and type (each may stay empty for "any", each with
// its picker and name) and the scheme. Every code is looked up before the save; the scheme must exist under
// the login company and location.
class frmCustDiscIn : public DiscountEntryOf<clsCustDisc> {
    Q_OBJECT
public:
    frmCustDiscIn();
    ~frmCustDiscIn() override;

    Lookup kategori, merek, tipe, disc;

    frmKategori* kategoriPicker() const { return m_katPicker.get(); }
    frmSetDisc* discPicker() const { return m_discPicker.get(); }

protected:
    void onLoad() override;
    void lockKey() override {}
    void readCurrent() override;
    bool isNotValid() override;
    void writeData(bool isNew) override;
    void onUnload() override;

private:
    clsKategori m_kat;
    clsMerek m_merek;
    clsTipe m_tipe;
    clsSetupDisc m_scheme;
    ui::WindowPtr<frmKategori> m_katPicker;
    ui::WindowPtr<frmMerek> m_merekPicker;
    ui::WindowPtr<frmTipe> m_tipePicker;
    ui::WindowPtr<frmSetDisc> m_discPicker;
    // The customer and row the window writes, kept from when it was filled.
    QString m_custId;
    int m_seqNo = 0;
};
