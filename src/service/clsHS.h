#pragma once

#include "service/ServiceRecord.h"

// The service result (Svc_HS, Tipe "H", and its lines Svc_HS_Detail): what the workshop did on a work order,
// named in ServiceNo; its lines start as the work order's. Approved before a posting range takes it; a print
// posts it whatever its approval; unposting is never refused.
class clsHS : public ServiceRecord {
public:
    clsHS();
};
