#pragma once

#include "masters/partners/PartnerRelationIn.h"

// The entry window of one supplier of the login company and location: its row and the partner's contacts.
class frmSupplierIn : public PartnerRelationIn {
    Q_OBJECT
public:
    frmSupplierIn();

    void ShowMe(clsSupplier* data, bool isNew) { PartnerRelationIn::ShowMe(data, isNew); }
};
