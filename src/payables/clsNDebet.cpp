#include "payables/clsNDebet.h"

#include "core/Globals.h"
#include "ledger/mdlGenGL.h"
#include "payables/DBSave.h"
#include "payables/clsAP.h"
#include "platform/db/Recordset.h"

namespace {
// The debit note's total, which the picker's condition repeats: the table has no such column.
const OneAmountNote::Side kDebitNote{"Inv_Pembelian",
                                     "IsAPModul",
                                     "Vendor_Id",
                                     "Vendor",
                                     "Vendor_Name",
                                     "isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0)",
                                     "Nota Debet ",
                                     "Inv_Validasi_Hutang_Detail"};
}  // namespace

clsNDebet::clsNDebet() : OneAmountNote(kDebitNote) {}

clsNDebet::~clsNDebet() = default;

QList<clsSystem::NumberTable> clsNDebet::numberSeries() { return payables::debitNoteSeries(); }

// The older notes with their supplier's name, total, settled tax base and settled share.
MasterData::Sql clsNDebet::head() const
{
    Sql s(QStringLiteral(" select a.*, isnull(v.Vendor_Name,'') as Vendor_Name,"
                         " isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) as Total_Faktur,"
                         " isnull(b.Amount,0) as Bayar,"
                         " case when isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0)=0 then '100.00 %' else ")
          + clsAP::percentText(QStringLiteral("round(isnull(b.Amount,0)/(isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0))*100, 2)"))
          + QStringLiteral(" end as Lunas from Inv_Pembelian a"
                           " left join Inv_Supplier v on (a.PTID=v.PTID and a.LOID=v.LOID and a.Vendor_Id=v.Vendor_Id)"
                           " left join v_Validasi_Hutang b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo"
                           " and a.Tipe=b.Tipe) where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='R' and a.IsAPModul='1'";
    return s;
}

void clsNDebet::GetData() { readNote(*m_rs, *this); }

bool clsNDebet::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    Sql s(" select a.*, isnull(v.Vendor_Name,'') as Vendor_Name,"
          " isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) as Total_Faktur, isnull(b.Amount,0) as Bayar"
          " from Inv_Pembelian a"
          " left join Inv_Supplier v on (a.PTID=v.PTID and a.LOID=v.LOID and a.Vendor_Id=v.Vendor_Id)");
    s << settledJoin("Inv_Validasi_Hutang_Detail", payNo, number) << " and a.Tipe='R' and a.IsAPModul='1'";
    return findNote(s, *this, {&IsAPModul, &VENDOR_ID, &Vendor_Name, &Acc_Biaya, &Acc_Hutang});
}

costing::PostResult clsNDebet::Post(bool xPost)
{
    return postRange(xPost, [](const QString& no) { GenGLReturBeli(no, QStringLiteral("2")); });
}
