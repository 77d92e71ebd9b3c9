/*
 * Adapts the shared one-amount note to the older debit notes kept in the purchase table. The
 * settings in kDebitNote name the tables, columns, total and row filter, and the base class does
 * the searching and posting with them. What remains here is the choice of number series, the
 * fields to fill and the journal routine.
 */
#include "payables/clsNDebet.h"

#include "core/Globals.h"
#include "ledger/mdlGenGL.h"
#include "payables/DBSave.h"
#include "platform/db/Recordset.h"

namespace {
// The older notes of the purchase table with their supplier's name and their total, which the table has no column
// for.
const OneAmountNote::Side kDebitNote{"Inv_Pembelian",
                                     "IsAPModul",
                                     "Vendor_Id",
                                     "Vendor",
                                     "Vendor_Name",
                                     "isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0)",
                                     "Nota Debet ",
                                     "Inv_Validasi_Hutang_Detail",
                                     "v_Validasi_Hutang",
                                     "Inv_Pembelian a left join Inv_Supplier v on (a.PTID=v.PTID and a.LOID=v.LOID and a.Vendor_Id=v.Vendor_Id)",
                                     "isnull(v.Vendor_Name,'') as Vendor_Name,"
                                     " isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) as Total_Faktur, ",
                                     " and a.Tipe='R' and a.IsAPModul='1'",
                                     " and a.Tipe='R' and a.IsAPModul='1'"};
}  // namespace

// The total in these settings adds PPN as an amount, not a percentage, and takes NULL as 0: 1000
// less 100 with PPN NULL gives 900. A note whose supplier is not found stays listed with an empty
// name.
clsNDebet::clsNDebet() : OneAmountNote(kDebitNote) {}

clsNDebet::~clsNDebet() = default;

// The series come from the shared payables function, so a change made there applies to these notes
// as well.
QList<clsSystem::NumberTable> clsNDebet::numberSeries() { return payables::debitNoteSeries(); }

void clsNDebet::GetData() { readNote(*m_rs, *this); }

bool clsNDebet::FindData(const QString& number, const QString& payNo)
{
    return findNote(number, payNo, *this, {&IsAPModul, &VENDOR_ID, &Vendor_Name, &Acc_Biaya, &Acc_Hutang});
}

costing::PostResult clsNDebet::Post(bool xPost)
{
    // GenGLReturBeli journals one note per call, with the same kind "2" that clsDPAP::Post passes
    // for the older receipts.
    return postRange(xPost, [](const QString& no) { GenGLReturBeli(no, QStringLiteral("2")); });
}
