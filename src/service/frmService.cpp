#include "service/frmService.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

frmService::frmService() : ServiceListWindowOf(ServiceListSetup::diagnosis())
{
    setObjectName(QStringLiteral("frmService"));
    connect(this, &ui::ChildWindow::MeClose, this, [this](bool picked) {
        if (!m_onClose)
            return;
        const auto onClose = std::exchange(m_onClose, {});
        if (!picked || !m_pickData) {
            onClose(false, {});
            return;
        }
        const clsService& d = *m_pickData;
        onClose(true, {{QStringLiteral("NoFaktur"), d.NoFaktur},
                       {QStringLiteral("bpId"), d.VENDOR_ID},
                       {QStringLiteral("VENDOR_ID"), d.VENDOR_ID},
                       {QStringLiteral("bp_name"), d.Vendor_Name},
                       {QStringLiteral("ServiceNo"), d.TandaTerima},
                       {QStringLiteral("TglFaktur"), d.Tanggal},
                       {QStringLiteral("Teknisi"), d.TEKNISI},
                       {QStringLiteral("StockName"), d.NamaBarang},
                       {QStringLiteral("BPContact"), d.Contact},
                       {QStringLiteral("Keterangan"), d.Uraian},
                       {QStringLiteral("QuotationNo"), d.QuoNo}});
    });
}

frmService::~frmService() = default;

void frmService::lookUpFor(const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose)
{
    if (!m_pickData)
        m_pickData = std::make_unique<clsService>();
    m_pickData->Tipe = QStringLiteral("D");
    m_pickData->LookTipe = args.value(QStringLiteral("kind")).toString();
    m_pickData->VENDOR_ID = args.value(QStringLiteral("customer")).toString();
    m_onClose = onClose;
    ShowLookUp(m_pickData.get(), args.value(QStringLiteral("find")).toString());
}

void frmService::CancelOrRestore()
{
    CancelWork work;
    work.restoring = [this] {
        // As read, once read; as the list shows it before.
        db::Recordset* rs = data()->DataSource(0);
        return rs && !rs->Eof() && !rs->Bof() && rs->value(QStringLiteral("CLosed")).toInt() != 0;
    };
    work.allowed = [] {
        return oSystem->AllowOrRefuse(QStringLiteral("SVC_HD_APPROVE"), 5, QStringLiteral("Maaf!, Anda tidak berhak menbatalkan transaksi ini...!!!"));
    };
    work.decide = [this] {
        return oSystem->AskDialog(dataClass()->Cancel ? QStringLiteral("Apakah Anda Yakin Untuk Mengembalikan Transaksi yang sudah cancel ini ?")
                                                      : QStringLiteral("Apakah Anda Yakin Untuk cancel Transaksi yang belum diproses ini ?"));
    };
    work.write = [this] { return dataClass()->CancelOrder(!dataClass()->Cancel); };
    runCancel(work);
}

frmSPKS::frmSPKS() : ServiceListWindowOf(ServiceListSetup::workOrder()) { setObjectName(QStringLiteral("frmSPKS")); }

frmSPKS::~frmSPKS() = default;

frmHS::frmHS() : ServiceListWindowOf(ServiceListSetup::result()) { setObjectName(QStringLiteral("frmHS")); }

frmHS::~frmHS() = default;

#include "moc_frmService.cpp"
