#pragma once

#include "core/OpenerRegistry.h"
#include "service/ServiceListWindow.h"
#include "service/clsHS.h"
#include "service/clsSPKS.h"
#include "service/clsService.h"
#include "service/frmServiceDtl.h"

#include <memory>

// The diagnoses ("Hasil Diagnosa", menu mnuHasilDiagnosa) and the diagnosis picker: of the work-order entry
// (kind "2": no work order yet) and, through the opener "frmService", of the sales quotation (kind "1": no
// quotation yet, of the quotation's customer). F9 cancels or restores; Print offers the diagnosis and the
// service quotation.
class frmService : public ServiceListWindowOf<clsService, frmServiceDtl, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmService();
    ~frmService() override;

    // The picker for another library's window: `args` "kind", "customer" and "find"; the picked row's fields
    // go to `onClose` (NoFaktur, bpId, ...).
    void lookUpFor(const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose);
    void CancelOrRestore();

protected:
    void cancelOrRestore() override { CancelOrRestore(); }

private:
    std::unique_ptr<clsService> m_pickData;
    OpenerRegistry::CloseHandler m_onClose;
};

// The work orders ("Surat Perintah Kerja Service", menu mnuSPKS) and the work-order picker of the result entry.
class frmSPKS : public ServiceListWindowOf<clsSPKS, frmSPKSDtl, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmSPKS();
    ~frmSPKS() override;
};

// The service results ("Hasil Service", menu mnuhasilservice).
class frmHS : public ServiceListWindowOf<clsHS, frmHSDtl> {
    Q_OBJECT
public:
    frmHS();
    ~frmHS() override;
};
