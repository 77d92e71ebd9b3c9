/*
 * Lists sales down payments with their settled share and maintains their allocations to receivable
 * invoices. One query serves both the monthly list and the customer's picker, switched by
 * isLookUp. GetData copies the current row into the fields, and NoFaktur is then the key of the
 * allocation list and of every allocation write, so it must be set first. Adding and changing pass
 * through the run that checks the invoice, deleting through the plain one.
 */
#include "receivables/clsDPAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/LedgerInvoice.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"

clsDPAR::clsDPAR() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QString()}, {LookUpMode, QString()}});
    // Field names must match the column aliases selected in OpenDataDetail.
    m_allocations = makeLayout({{"No Faktur", "No Faktur", 1500, 0, ""},
                                {"Tanggal", "Tanggal", 1200, 0, "dd-MM-yyyy"},
                                {"Jumlah", "Jumlah", 1500, 1, "#,##0.00"},
                                {"seqno", "SeqNo", 800, 1, ""}});
}

void clsDPAR::InitListField()
{
    setLayout(ledgerinvoice::downPaymentListLayout("Customer", "Cust_Name", {.number = 1500, .date = 1000, .partner = 3000, .terms = 800, .due = 1200}));
}

MasterData::Sql clsDPAR::selectSql() const
{
    // The inner select names Total_Faktur so that the outer one can divide by it and filter on it.
    // With JlhFaktur 1000, JlhDisc 100 and PctPPN 11 the total is 900 + 99 = 999, and 499.50
    // settled gives a share of 50.
    Sql s(" select a.*, coalesce(b.Amount,0) as Bayar, case when a.Total_Faktur=0 then '100.00_%' else ");
    s << clsAR::percentText(QStringLiteral("round(coalesce(b.Amount,0)/a.Total_Faktur*100, 2)"), QStringLiteral("_%"))
      << " end as Lunas from"
         " ( select A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.Cust_Id, A.Sales_Id, A.Order_No, A.Terms, A.DueDate,"
         " A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc, A.IsARModul, A.Posted,"
         " A.IsPrint, A.Faktur_Ket, A.Operator, A.Last_Mod_Date,"
         " (A.JlhFaktur - A.JlhDisc) + (A.JlhFaktur - A.JlhDisc) * A.PctPPN / 100 as Total_Faktur, B.Cust_Name,"
         " A.Acc_Pendapatan, A.Acc_Piutang, A.Acc_Disc, A.Acc_PPN"
         " from Inv_Penjualan A inner join Inv_Customer B on (A.PTID=B.PTID and A.LOID=B.LOID and A.Cust_Id=B.Cust_Id)"
         " where A.Tipe='P' and";
    s << scopeCondition(QStringLiteral("A."));
    if (isLookUp()) {
        s << " and A.Cust_Id=";
        s.bind(CUST_ID);
    } else {
        // The month as a date range, so that the index on the date serves.
        const QDate first(Tahun, Bulan, 1);
        s << " and A.TglFaktur>=";
        s.bind(first) << " and A.TglFaktur<=";
        // The day before the next month's first is the month's end: February 2024 goes to 1 March
        // and back to the 29th. An impossible month binds an empty date instead.
        s.bind(first.isValid() ? first.addMonths(1).addDays(-1) : QDate());
    }
    // Summed per down payment before the join, so several validations do not repeat its row. The
    // join to the validation header is there for its Posted flag.
    s << " ) a left join"
         " ( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe, sum(abs(d.Amount)) as Amount from Inv_Validasi_Piutang_Detail d"
         " inner join Inv_Validasi_Piutang h on (d.PTID=h.PTID and d.LOID=h.LOID and d.PayNo=h.PayNo)"
         " where h.Posted=1 and d.Tipe='P' and";
    s << scopeCondition(QStringLiteral("d."));
    s << " group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe ) b"
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe)";
    // Stands outside both subqueries because it needs the total of one and the settled sum of the
    // other.
    if (isLookUp())
        s << " where a.Total_Faktur - coalesce(b.Amount,0) > 0";
    s << " order by a.NoFaktur";
    return s;
}

void clsDPAR::OpenDataDetail()
{
    // The allocations name receivable invoices: their date comes from the receivable table.
    Sql s(" select a.NoFaktur as \"No Faktur\", b.TglFaktur as Tanggal, a.Amount as Jumlah, a.SeqNo"
          " from inv_DP_Alokasi a inner join Inv_AR b"
          " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where");
    // The inner join to Inv_AR means an allocation is listed only if its invoice is found there
    // with the same Tipe.
    s << documentCondition(QStringLiteral("a."), QStringLiteral("DPNo"), NoFaktur) << " and a.DPTipe='P' order by b.TglFaktur, a.SeqNo";
    openSlot(1, s);
}

void clsDPAR::GetData()
{
    const db::Recordset& rs = *DataSource(0);
    readNoteHeader(rs, *this);
    readDouble(rs, "JlhFaktur", JUMLAH);
    // Derived, not read, so the discount and percent must be in the fields first: (1000 - 100) *
    // 11 / 100 gives 99.
    JlhPPN = (JUMLAH - JlhDisc) * PPN / 100;
}

bool clsDPAR::AddAllocation(const QString& invoiceNo, double amount)
{
    // SeqNo is not in the column list, so the table has to supply the key that changing and
    // deleting use.
    Sql s("insert into inv_DP_Alokasi (PTID, LOID, DPNo, DPTipe, NoFaktur, Tipe, Amount) values (");
    s.bindList({sPTID, sLOID, NoFaktur}) << ", 'P', ";
    s.bind(invoiceNo) << ", 'S', ";
    s.bind(amount) << ")";
    return run(s, invoiceNo);
}

bool clsDPAR::UpdateAllocation(const QVariant& seqNo, double amount)
{
    Sql s("update inv_DP_Alokasi set Amount=");
    s.bind(amount) << " where";
    s << documentCondition(QString(), QStringLiteral("DPNo"), NoFaktur) << " and SeqNo=";
    s.bind(seqNo);
    // The empty invoice number makes run look up the invoice from the allocation itself.
    return run(s, QString(), seqNo);
}

bool clsDPAR::DeleteAllocation(const QVariant& seqNo)
{
    Sql s("delete from inv_DP_Alokasi where");
    s << documentCondition(QString(), QStringLiteral("DPNo"), NoFaktur) << " and SeqNo=";
    s.bind(seqNo);
    // With one argument this picks the static overload, which checks no invoice.
    return run(s);
}

bool clsDPAR::run(const Sql& statement, const QString& invoiceNo, const QVariant& seqNo) const
{
    // Cleared first, so that an error found later belongs to this call.
    nErrNo = 0;
    sErrMsg.clear();
    WriteTransaction wt(WriteTransaction::Report::SharedError);
    const auto failed = [&wt] {
        // Falls back to 1 when no number was left, so a failure is never reported as 0.
        const qint32 no = nErrNo ? qint32(nErrNo) : 1;
        const QString text = sErrMsg;
        wt.fail(no, text);
        return false;
    };
    QString invoice = invoiceNo;
    if (invoice.isEmpty()) {
        // The allocation held: the invoice it names is the one it keeps drawing on.
        auto held = savesteps::hold(QStringLiteral("select NoFaktur from inv_DP_Alokasi where PTID=? and LOID=? and DPNo=? and "
                                                   "DPTipe='P' and SeqNo=?"),
                                    {sPTID, sLOID, NoFaktur, seqNo});
        if (!held)
            return failed();
        // No row means the allocation has gone since it was listed; the caller gets the stale text
        // with -1.
        if (held->Eof()) {
            wt.fail(-1, ApprovalGuard::staleText(QStringLiteral("Panjar ") + NoFaktur));
            return false;
        }
        invoice = held->text(QStringLiteral("NoFaktur"));
    }
    // The down payment comes from outside this program as it is; the invoice is the document drawn on.
    const std::optional<QString> refusal = drawn::sourcesRefusal("arInvoice", {invoice});
    // Three outcomes: no value is a failed check, a text is a refusal to show, and an empty text
    // lets the write go ahead.
    if (!refusal)
        return failed();
    if (!refusal->isEmpty()) {
        wt.fail(-1, *refusal);
        return false;
    }
    // Commits only after the statement succeeded, in the same transaction that holds the invoice.
    return wt.run(statement.text, statement.params) && wt.commit();
}

bool clsDPAR::run(const Sql& statement)
{
    // The result is read from nErrNo alone, so an old error left standing would make a good
    // deletion return false.
    nErrNo = 0;
    sErrMsg.clear();
    execute(statement);
    return nErrNo == 0;
}
