#include "receivables/clsPayAR.h"

#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "receivables/PayARSave.h"
#include "receivables/clsAR.h"

namespace {
// The finance side holds a validation once a cash or bank note carries its number as voucher and a line of it
// settles a non-zero amount. A validation posted here alone (by its save at net zero, or from the list) is not
// yet the finance side's: it can still be changed.
const ValidationData::Names kReceivableValidation{
    "Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Cust_Id",       "Inv_Customer", "Cust_Name", "v_Validasi_AR", "v_AR",
    "v_Validasi_AR",        " and exists (select 1 from v_KasNota c where c.PTID=a.PTID and c.LOID=a.LOID and c.voucher=a.PayNo)",
    "TOTAL_DPP", "TOTAL_PPN", "2"};
}  // namespace

clsPayAR::clsPayAR() : ValidationData(kReceivableValidation)
{
    bindPartner(CUST_ID, Cust_Name);
    InitListField();
}

clsPayAR::~clsPayAR() = default;

void clsPayAR::InitListField() { setLayout(listLayout("Customer")); }

QString clsPayAR::takenOverText() const { return validation::takenOverText(); }

bool clsPayAR::isPost(const QString& number) { return takenOverBy(kReceivableValidation, number); }

QString clsPayAR::reportPartnerName() const
{
    if (R_Print_Address == QLatin1String("0"))
        return QStringLiteral("a.Cust_Name");
    return QStringLiteral("a.Cust_Name || ") + clsAR::lineBreak() + QStringLiteral(" || isnull(a.Address,'') || ' ' || isnull(a.City,'')");
}
