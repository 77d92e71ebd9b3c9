#include "payables/PayableDocument.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "ledger/Journals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

QString PayableDocument::percentText(const QString& expression, const char* suffix)
{
    const QString tail = QStringLiteral(" || '") + QString::fromLatin1(suffix) + QStringLiteral("'");
    if (oCnn->backend() == db::Backend::PostgreSQL)
        return QStringLiteral("to_char(cast(") + expression + QStringLiteral(" as numeric), 'FM999999999999990.00')") + tail;
    return QStringLiteral("printf('%.2f', ") + expression + QStringLiteral(")") + tail;
}

MasterData::Sql PayableDocument::settledSelect(const char* view, const char* extraColumns, bool ofSupplier) const
{
    Sql s(QStringLiteral(" select a.*, ") + QString::fromLatin1(extraColumns)
          + QStringLiteral(" isnull(b.Total,0) as Bayar, isnull(b.Amount,0) as BayarDPP, isnull(b.PPN,0) as BayarPPN,"
                           " case when a.Total_Faktur=0 then '100.00 %' else ")
          + percentText(QStringLiteral("round(isnull(b.Total,0)/a.Total_Faktur*100, 2)"))
          + QStringLiteral(" end as Lunas, isnull(ac.GLNAMAACC,'') as GLNAMAACC from ") + QString::fromLatin1(view)
          + QStringLiteral(" a left join "));
    if (ofSupplier) {
        // The sums of v_Validasi_Hutang over the supplier's documents in the currency alone: summing every
        // validation line first would read them all for one supplier's list.
        s << "( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe, sum(abs(isnull(d.Amount,0) + isnull(d.PPN,0))) as Total,"
             " sum(abs(isnull(d.Amount,0))) as Amount, sum(abs(isnull(d.PPN,0))) as PPN from Inv_AP x"
             " inner join Inv_Validasi_Hutang_Detail d on (d.PTID=x.PTID and d.LOID=x.LOID and d.InvoiceNo=x.NoFaktur"
             " and d.Tipe=x.Tipe) where"
          << scopeCondition(QStringLiteral("x.")) << " and x.Vendor_Id=";
        s.bind(VENDOR_ID) << " and x.Currency_Id=";
        s.bind(CurrencyId) << " group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe )";
    } else {
        s << "v_Validasi_Hutang";
    }
    s << " b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe)"
         " left join v_GLACC ac on (a.acc_biaya=ac.GLNOACC) where"
      << scopeCondition(QStringLiteral("a."));
    return s;
}

MasterData::Sql PayableDocument::openSelect(const char* view, const char* extraColumns) const
{
    Sql s = settledSelect(view, extraColumns, true);
    s << " and a.Vendor_Id=";
    s.bind(VENDOR_ID) << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Total,0), 2) > 0 and a.Currency_Id=";
    s.bind(CurrencyId) << " order by a.NoFaktur";
    return s;
}

MasterData::Sql PayableDocument::periodSelect(const char* view, const char* extraColumns) const
{
    Sql s = settledSelect(view, extraColumns);
    s << " and a.GLDate>=";
    s.bind(Periode1) << " and a.GLDate<=";
    s.bind(Periode2);
    if (!ID.isEmpty()) {
        s << " and a.Vendor_Id=";
        s.bind(ID);
    }
    s << " order by a.NoFaktur desc";
    return s;
}

bool PayableDocument::findSettled(const char* view, const QString& number, const QString& payNo,
                                  const std::function<void(const db::Recordset&)>& read) const
{
    Sql s(QStringLiteral(" select a.*, isnull(b.Total,0) as Bayar, isnull(b.Amount,0) as BayarDPP, isnull(b.PPN,0) as BayarPPN from ")
          + QString::fromLatin1(view)
          + QStringLiteral(" a left join ( select PTID, LOID, InvoiceNo, Tipe,"
                           " sum(abs(isnull(Amount,0)+isnull(PPN,0))) as Total, sum(abs(isnull(Amount,0))) as Amount,"
                           " sum(abs(isnull(PPN,0))) as PPN from Inv_Validasi_Hutang_Detail where"));
    s << scopeCondition() << " and PayNo<>";
    s.bind(payNo) << " and InvoiceNo=";
    s.bind(number) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                      " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                   << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number);
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof())
        return false;
    read(*rs);
    return true;
}

void PayableDocument::readCommon(const db::Recordset& rs)
{
    readNoteHeader(rs, *this);
    readFields(rs, {{"GLDate", &GLDate}, {"JlhFaktur", &JUMLAH}, {"PPN", &JlhPPN}, {"InvoiceNo", &InvoiceNo},
                    {"BayarDPP", &BayarDPP}, {"BayarPPN", &BayarPPN}, {"TotalDPP_IDR", &Total_DPP},
                    {"TotalPPN_IDR", &Total_PPN}});
}

void PayableDocument::clearCommon(std::initializer_list<double*> amounts)
{
    for (QString* t : {&NoFaktur, &IsAPModul, &VENDOR_ID, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId, &ORDERNO,
                       &Vendor_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &Acc_Biaya, &Acc_Hutang, &Acc_Disc, &Acc_PPN, &InvoiceNo})
        t->clear();
    for (double* d : amounts)
        *d = 0;
    Kurs = 1;
    Terms = 0;
    Tanggal = GLDate = DueDate = oSystem->today();
}

MasterData::Sql PayableDocument::runSelection(bool xPost, const RunRange& range) const
{
    const QString date = QStringLiteral("a.") + QString::fromLatin1(range.dateColumn);
    Sql sel(QStringLiteral(" select a.NoFaktur, ") + date + QStringLiteral(" from ") + QString::fromLatin1(range.table)
            + QStringLiteral(" a where"));
    sel << scopeCondition(QStringLiteral("a.")) << QStringLiteral(" and ") + date + QStringLiteral(">=");
    sel.bind(Post_Date1) << QStringLiteral(" and ") + date + QStringLiteral("<=");
    sel.bind(Post_Date2) << " and a.NoFaktur>=";
    sel.bind(Post_Faktur1) << " and a.NoFaktur<=";
    sel.bind(Post_Faktur2) << " and a.Tipe=";
    sel.bind(QString::fromLatin1(range.tipe)) << range.kindCondition;
    if (xPost) {
        sel << " and a.Posted=0" << range.postCondition << " order by a.NoFaktur";
        return sel;
    }
    // Posted documents that no validation line names (of any validation, approved or not).
    sel << " and a.Posted=1"
           " and not exists (select 1 from Inv_Validasi_Hutang_Detail v where v.PTID=a.PTID and v.LOID=a.LOID"
           "   and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe)"
           " order by a.NoFaktur";
    return sel;
}

costing::PostResult PayableDocument::runPostRange(bool xPost, const RunRange& range,
                                                  const std::function<void(const QStringList&)>& journal) const
{
    const Sql sel = runSelection(xPost, range);
    // The unposting select has a subquery: only the documents themselves are held.
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert,
                            QString::fromLatin1(range.dateColumn));
    documents::PostingSteps steps;
    steps.journal = [xPost, journal](const QStringList& part) {
        if (xPost)
            journal(part);
        else
            ledger::removeJournals(part, false);
    };
    // Exactly the documents journalled (or unjournalled).
    steps.flagUpdate = QStringLiteral("update ") + QString::fromLatin1(range.table) + QStringLiteral(" set ")
                       + (xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0"))
                       + QStringLiteral(" where PTID=? and LOID=? and Tipe=? and NoFaktur in");
    steps.flagParams = {sPTID, sLOID, QString::fromLatin1(range.tipe)};
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
