#include "receivables/clsNCredit.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"

namespace {
const OneAmountNote::Side kCreditNote{"Inv_Penjualan", "IsARModul", "Cust_Id", "Customer", "Cust_Name", "a.Total_Faktur", "Nota Kredit "};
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
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof()) {
        clearNote({&IsARModul, &CUST_ID, &SalesId, &Cust_Name, &Acc_Pendapatan, &Acc_Piutang});
        return false;
    }
    readNote(*rs, *this);
    return true;
}

costing::PostResult clsNCredit::Post(bool xPost)
{
    Sql sel(" select a.NoFaktur, a.TglFaktur, a.JlhFaktur from Inv_Penjualan a where");
    sel << postingRangeCondition(QStringLiteral("a."), QStringLiteral("TglFaktur"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2,
                                 QStringLiteral("R"))
        << " and a.IsARModul='1'";
    // Unposting also passes over the printed notes, which the debit note does not know.
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << " and a.Posted=1 and isnull(a.IsPrint,0)=0 and not exists (select 1 from Inv_Validasi_Piutang_Detail v"
               " where v.PTID=a.PTID and v.LOID=a.LOID and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe) order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert);
    const auto steps = postingSteps(xPost, GenGLNCredit,
                                    QStringLiteral("update Inv_Penjualan set Posted=") + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
                                        + QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and IsARModul='1' and NoFaktur in"));
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
