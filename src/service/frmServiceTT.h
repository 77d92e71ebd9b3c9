#pragma once

#include "service/ServiceListWindow.h"
#include "service/clsServiceTT.h"
#include "service/frmServiceTTIn.h"

// The intake receipts ("Tanda Terima Service", menu mnusvcTandaTerima) and the intake picker of the
// diagnosis entry (posted, open receipts without a diagnosis).
class frmServiceTT : public ServiceListWindowOf<clsServiceTT, frmServiceTTIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmServiceTT();
    ~frmServiceTT() override;
};
