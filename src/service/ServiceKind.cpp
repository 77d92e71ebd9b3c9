/*
 * Describes the four service documents as constant records: tables, number columns, joins and the
 * links to neighbouring documents. Each accessor builds its record once and returns the same
 * object, so a caller may keep the reference. The joins lead from a document (alias a) back to the
 * intake receipt and its customer.
 */
#include "service/ServiceKind.h"

namespace {

// The aliases must match the joins below: b is the receipt and c the customer. The intake is
// itself the receipt, so it has no b.
const char* const kIntakeColumns = ", c.bp_name ";
const char* const kChainColumns = ", b.BPContact, b.StockName, b.BpId, c.bp_name ";

}  // namespace

const ServiceKind& ServiceKind::intake()
{
    static const ServiceKind k{
        "", "Svc_TandaTerima", "ServiceNo", "Tanggal", "SV", "", "Closed",
        " inner join Inv_BP c on c.BP_Id=a.BpId ", kIntakeColumns, "a.BpId",
        {"Svc_Service", "ServiceNo"}, {}, {}, false, false, "Tanda Terima", "Hasil Diagnosa", "intake"};
    return k;
}

const ServiceKind& ServiceKind::diagnosis()
{
    static const ServiceKind k{
        "D", "Svc_Service", "NoFaktur", "TglFaktur", "HD", "Svc_Service_Detail", "CLosed",
        " inner join Svc_TandaTerima b on b.PTID=a.PTID and b.LOID=a.LOID and b.ServiceNo=a.ServiceNo "
        " inner join Inv_BP c on c.BP_Id=b.BpId ",
        kChainColumns, "b.BpId",
        {"Svc_SPKS", "ServiceNo"}, {"Inv_Quotation", "DiagnosaNo"}, {"Inv_Quotation", "DiagnosaNo"}, true, true,
        "Hasil Diagnosa", "SPKS", "diagnosis", "intake"};
    return k;
}

const ServiceKind& ServiceKind::workOrder()
{
    // ServiceNo is the receipt's own number only in Svc_TandaTerima. Here it holds the diagnosis
    // number, so the receipt is reached through d.
    static const ServiceKind k{
        "S", "Svc_SPKS", "NoFaktur", "TglFaktur", "SK", "Svc_SPKS_Detail", "Closed",
        " inner join Svc_Service d on d.PTID=a.PTID and d.LOID=a.LOID and d.NoFaktur=a.ServiceNo "
        " inner join Svc_TandaTerima b on b.PTID=d.PTID and b.LOID=d.LOID and b.ServiceNo=d.ServiceNo "
        " inner join Inv_BP c on c.BP_Id=b.BpId ",
        kChainColumns, "b.BpId",
        {"Svc_HS", "ServiceNo"}, {}, {"Svc_HS", "ServiceNo"}, false, false, "SPKS", "Hasil Service", "workOrder", "diagnosis"};
    return k;
}

const ServiceKind& ServiceKind::result()
{
    // Three steps back: work order e, diagnosis f, receipt b. These are inner joins, so a result
    // missing any link yields no row.
    static const ServiceKind k{
        "H", "Svc_HS", "NoFaktur", "TglFaktur", "HS", "Svc_HS_Detail", "",
        " inner join Svc_SPKS e on e.PTID=a.PTID and e.LOID=a.LOID and e.NoFaktur=a.ServiceNo "
        " inner join Svc_Service f on f.PTID=e.PTID and f.LOID=e.LOID and f.NoFaktur=e.ServiceNo "
        " inner join Svc_TandaTerima b on b.PTID=f.PTID and b.LOID=f.LOID and b.ServiceNo=f.ServiceNo "
        " inner join Inv_BP c on c.BP_Id=b.BpId ",
        kChainColumns, "b.BpId",
        {}, {}, {}, true, false, "Hasil Service", "", nullptr, "workOrder"};
    return k;
}
