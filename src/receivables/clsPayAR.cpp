#include "receivables/clsPayAR.h"

#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "receivables/PayARSave.h"
#include "receivables/clsAR.h"

namespace {
const ValidationData::Names kReceivableValidation{"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Cust_Id", "Inv_Customer",
                                                  "Cust_Name",            "v_Validasi_AR",               "v_AR",    "v_Validasi_AR"};
}  // namespace

clsPayAR::clsPayAR() : ValidationData(kReceivableValidation)
{
    InitListField();
    m_lines = lineLayout("TOTAL_DPP", "TOTAL_PPN", "2");
}

clsPayAR::~clsPayAR() = default;

void clsPayAR::InitListField()
{
    setLayout({{"No Bukti", "Payno", 2000, 0, ""},
               {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3500, 0, ""},
               {"Curr", "Currency_id", 800, 0, ""},
               {"Rate", "Rate", 800, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Bayar", "Bayar", 2000, 1, "#,##0.00"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

void clsPayAR::readPartner(const db::Recordset& rs)
{
    readText(rs, "Cust_Id", CUST_ID);
    readText(rs, "Cust_Name", Cust_Name);
}

void clsPayAR::clearPartner()
{
    CUST_ID.clear();
    Cust_Name.clear();
}

QString clsPayAR::takenOverText() const { return receivables::takenOverText(); }

bool clsPayAR::isPost(const QString& number)
{
    // The finance side holds a validation once a cash or bank note carries its number as voucher and a line of
    // it settles a non-zero amount. A validation posted here alone (by its save at net zero, or from the list)
    // is not yet the finance side's: it can still be changed.
    return takenOverBy(kReceivableValidation, number,
                       " and exists (select 1 from v_KasNota c where c.PTID=a.PTID and c.LOID=a.LOID and c.voucher=a.PayNo)");
}

QString clsPayAR::reportPartnerName() const
{
    if (R_Print_Address == QLatin1String("0"))
        return QStringLiteral("a.Cust_Name");
    return QStringLiteral("a.Cust_Name || ") + clsAR::lineBreak() + QStringLiteral(" || isnull(a.Address,'') || ' ' || isnull(a.City,'')");
}
