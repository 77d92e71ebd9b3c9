#pragma once

#include "service/ServiceRecord.h"

// The service work order (Svc_SPKS, Tipe "S", and its lines Svc_SPKS_Detail): a diagnosed job sent to the
// workshop, named by its diagnosis in ServiceNo, its lines copied from the diagnosis without prices. A
// service result names it in ServiceNo. No approval: a saved work order can be posted at once.
class clsSPKS : public ServiceRecord {
public:
    clsSPKS();
};
