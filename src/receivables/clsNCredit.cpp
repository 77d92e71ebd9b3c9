#include "receivables/clsNCredit.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"

namespace {
// The older notes of the view, which also returns the notes of the receivable table: those carry a ledger date. A
// note found by number may be either.
const OneAmountNote::Side kCreditNote{"Inv_Penjualan", "IsARModul", "Cust_Id", "Customer", "Cust_Name", "a.Total_Faktur", "Nota Kredit ",
                                      "Inv_Validasi_Piutang_Detail", "v_Validasi_Piutang", "v_Credit_Note a", "",
                                      " and a.IsARModul='1' and a.GLDate is null", ""};
}  // namespace

clsNCredit::clsNCredit() : OneAmountNote(kCreditNote) {}

clsNCredit::~clsNCredit() = default;

void clsNCredit::GetData() { readNote(*m_rs, *this); }

bool clsNCredit::FindData(const QString& number, const QString& payNo)
{
    return findNote(number, payNo, *this, {&IsARModul, &CUST_ID, &SalesId, &Cust_Name, &Acc_Pendapatan, &Acc_Piutang});
}

// Unposting also passes over the printed notes, which the debit note does not know.
costing::PostResult clsNCredit::Post(bool xPost) { return postRange(xPost, GenGLNCredit, " and isnull(a.IsPrint,0)=0"); }
