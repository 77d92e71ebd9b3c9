#include "receivables/clsNCredit.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"

namespace {
const OneAmountNote::Side kCreditNote{"Inv_Penjualan", "IsARModul", "Cust_Id", "Customer", "Cust_Name", "a.Total_Faktur", "Nota Kredit ",
                                     "Inv_Validasi_Piutang_Detail"};
}  // namespace

clsNCredit::clsNCredit() : OneAmountNote(kCreditNote) {}

clsNCredit::~clsNCredit() = default;

// The older notes of the view with their settled tax base and share; the view also returns the notes of the
// receivable table, which carry a ledger date.
MasterData::Sql clsNCredit::head() const
{
    Sql s(QStringLiteral(" select a.*, isnull(b.Amount,0) as Bayar, case when a.Total_Faktur=0 then '100.00 %' else ")
          + clsAR::percentText(QStringLiteral("round(isnull(b.Amount,0)/a.Total_Faktur*100, 2)"))
          + QStringLiteral(" end as Lunas from v_Credit_Note a left join v_Validasi_Piutang b on (a.PTID=b.PTID and a.LOID=b.LOID"
                           " and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.IsARModul='1' and a.GLDate is null";
    return s;
}

void clsNCredit::GetData() { readNote(*m_rs, *this); }

bool clsNCredit::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    Sql s(" select a.*, isnull(b.Amount,0) as Bayar from v_Credit_Note a");
    s << settledJoin("Inv_Validasi_Piutang_Detail", payNo, number);
    return findNote(s, *this, {&IsARModul, &CUST_ID, &SalesId, &Cust_Name, &Acc_Pendapatan, &Acc_Piutang});
}

// Unposting also passes over the printed notes, which the debit note does not know.
costing::PostResult clsNCredit::Post(bool xPost) { return postRange(xPost, GenGLNCredit, " and isnull(a.IsPrint,0)=0"); }
