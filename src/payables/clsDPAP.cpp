/*
 * Lists purchase down payments and shows how much of each has been used by payable validations.
 * One statement, built by downPayments, serves the month list, the supplier picker and the search
 * by number; the callers choose the table and which validations count. It ends inside an open
 * where clause, so each caller can append its own conditions and then its order. Post stands apart
 * from this: it works on goods receipts, not on the down payments the other methods read.
 */
#include "payables/clsDPAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/LedgerInvoice.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"

clsDPAP::clsDPAP() : PayableDocument(1, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QString()}, {LookUpMode, QString()}});
}

clsDPAP::~clsDPAP() = default;

void clsDPAP::InitListField()
{
    setLayout(ledgerinvoice::downPaymentListLayout("Vendor", "Vendor_Name", {.number = 1300, .date = 900, .partner = 3000, .terms = 700, .due = 1000}));
}

// With JlhFaktur 1000, JlhDisc 100 and PctPPN 11 the total is 900 x 1.11 = 999, and a used amount
// of 333 gives "33.33_%". The case on a net amount of 0 avoids a division by zero. The table name
// goes in as plain text, since a name cannot be bound, so pass fixed names only; payNo is ignored
// when postedOnly is true.
MasterData::Sql clsDPAP::downPayments(const char* table, bool postedOnly, const QString& payNo) const
{
    // The used amount: the absolute amounts of the validation lines naming each down payment.
    Sql s(QStringLiteral(" select a.*, s.Vendor_Name,"
                         " (isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0)) * (1 + isnull(a.PctPPN,0) / 100) as Total_Faktur,"
                         " isnull(b.Amount,0) as Bayar, case when (isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0)) = 0 then '100.00_%' else ")
          + percentText(QStringLiteral("round(isnull(b.Amount,0) / ((isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0)) * "
                                       "(1 + isnull(a.PctPPN,0) / 100)) * 100, 2)"),
                        "_%")
          + QStringLiteral(" end as Lunas from ") + QString::fromLatin1(table)
          + QStringLiteral(" a inner join Inv_Supplier s on (a.PTID=s.PTID and a.LOID=s.LOID and a.Vendor_Id=s.Vendor_Id)"
                           " left join ( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe, sum(abs(isnull(d.Amount,0))) as Amount"
                           " from Inv_Validasi_Hutang_Detail d"));
    // Unposted validations are dropped inside the subquery, before summing. A down payment named
    // only by such validations therefore stays in the result with Bayar 0.
    if (postedOnly)
        s << " inner join Inv_Validasi_Hutang h on (h.PTID=d.PTID and h.LOID=d.LOID and h.PayNo=d.PayNo and h.Posted=1)";
    s << " where" << scopeCondition(QStringLiteral("d."));
    if (!postedOnly) {
        // Leaves out the lines of one validation, so its own use does not reduce what it may use:
        // with 300 and 100 used by two validations, naming the second gives Bayar 300.
        s << " and d.PayNo<>";
        s.bind(payNo);
    }
    s << " group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe ) b"
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
      << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='P'";
    return s;
}

MasterData::Sql clsDPAP::selectSql() const
{
    if (headerMode() == LookUpMode) {
        Sql s = downPayments("Inv_Pembelian", true, QString());
        s << " and a.Vendor_Id=";
        // Rounding before the comparison keeps tiny remainders out: an open 0.004 becomes 0 and is
        // not offered, while 0.01 is.
        s.bind(VENDOR_ID) << " and round((isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0)) * (1 + isnull(a.PctPPN,0) / 100)"
                             " - isnull(b.Amount,0), 2) > 0 order by a.NoFaktur";
        return s;
    }
    // The month as a date range, so the date's index serves it on both backends.
    const QDate first(Tahun, Bulan, 1);
    Sql s = downPayments("Inv_AP", true, QString());
    s << " and a.TglFaktur>=";
    s.bind(first) << " and a.TglFaktur<";
    // The upper bound is the first day of the next month and is excluded, so December 2024 runs
    // from 2024-12-01 to before 2025-01-01. For an impossible month such as 13 both bounds are the
    // same value and no row can match.
    s.bind(first.isValid() ? first.addMonths(1) : first) << " order by a.NoFaktur";
    return s;
}

void clsDPAP::OpenData() { DocumentData::OpenData(); }

void clsDPAP::OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }

void clsDPAP::readRow(const db::Recordset& rs)
{
    readNoteHeader(rs, *this);
    readDouble(rs, "JlhFaktur", JUMLAH);
    // Comes last because it needs the JUMLAH of this row. PPN is a percentage here: (1000 - 100) x
    // 11 / 100 = 99.
    JlhPPN = (JUMLAH - JlhDisc) * PPN / 100;
}

void clsDPAP::GetData() { readRow(*m_rs); }

bool clsDPAP::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    Sql s = downPayments("Inv_Pembelian", false, payNo);
    s << " and a.NoFaktur=";
    s.bind(number);
    const auto rs = openNew(s);
    // A query that failed to open is answered like a number that does not exist; isOpen is tested
    // first so that Eof is not asked of a closed set.
    if (rs->isOpen() && !rs->Eof()) {
        readRow(*rs);
        return true;
    }
    clearCommon({&PPN, &DISC, &JlhDisc, &Bayar});
    return false;
}

costing::PostResult clsDPAP::Post(bool xPost)
{
    return runPostRange(xPost, {"Inv_Pembelian", "B", "TglFaktur", " and a.IsAPModul='1'", " and a.JlhFaktur > 0"},
                        [](const QStringList& part) { GenGLBeliMany(part, QStringLiteral("2")); });
}
