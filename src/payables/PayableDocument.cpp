#include "payables/PayableDocument.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/RunSources.h"
#include "ledger/Journals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {
// The payable side: its validations, and the expense account a document's list names ('' when unknown).
const LedgerDocument::Side kPayables{"v_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "acc_biaya", "isnull(ac.GLNAMAACC,'')"};

// Whether the documents of a run may be down-payment invoices another supplier invoice deducts.
bool deductible(const char* table, const char* tipe) { return qstrcmp(table, "Inv_AP") == 0 && qstrcmp(tipe, "B") == 0; }
// What the posting of a supplier invoice (kind B) finds still posted: the receipts it bills and the down-payment
// invoices it deducts; of a debit note (kind R): the purchase returns it covers.
const drawn::RunSource kPayableSources[]{
    {"purchaseReturn", "Nota Debet", "Inv_AP_Detail", "GRNNO", "GRNTipe", "R"},
    {"receipt", "AP Invoice", "Inv_AP_Detail", "GRNNO", "GRNTipe", "B"},
    {"apInvoice", "AP Invoice", "Inv_AP_DP", "DPNO", "DPTipe", "B"},
};
}  // namespace

PayableDocument::PayableDocument(int slotCount, LayoutTime when) : LedgerDocument(kPayables, slotCount, when) {}

namespace {

// The documents that may still be open (alias `t`): a document posted validations settle whole (SettledWhole) is
// settled by every validation too, unless its total as the pickers count it (less its discount, plus its VAT even
// when it owes none) is more than what the flag counted (its VAT only when owed). Its validation lines are then
// not read: behind years of settled documents, a supplier's open ones are few.
QString mayBeOpen(const QString& t)
{
    return QStringLiteral(" and (%1SettledWhole=0 or isnull(%1JlhDisc,0) < case when isnull(%1FreePPN,0)=0 then 0 else isnull(%1PPN,0) end)")
        .arg(t);
}

}  // namespace

MasterData::Sql PayableDocument::openSelect(const char* view, const char* extraColumns) const
{
    // The sums of v_Validasi_Hutang over the supplier's documents in the currency that may be open.
    Sql documents(" and x.Vendor_Id=");
    documents.bind(VENDOR_ID) << " and x.Currency_Id=";
    documents.bind(CurrencyId) << mayBeOpen(QStringLiteral("x."));
    Sql s = LedgerDocument::settledSelect(view, QString::fromLatin1(extraColumns), documentsSettled("Inv_AP", documents));
    s << mayBeOpen(QStringLiteral("a.")) << " and a.Vendor_Id=";
    s.bind(VENDOR_ID) << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Total,0), 2) > 0 and a.Currency_Id=";
    s.bind(CurrencyId) << QStringLiteral(" order by ") + sortedOutsideIndex(QStringLiteral("a.NoFaktur"));
    return s;
}

MasterData::Sql PayableDocument::periodSelect(const char* view, const char* extraColumns) const
{
    // The sums of the validations over the period's documents alone (the list's views are all of Inv_AP).
    Sql s = LedgerDocument::settledSelect(view, QString::fromLatin1(extraColumns), periodSettled("Inv_AP", Periode1, Periode2, "Vendor_Id", ID));
    periodCondition(s, Periode1, Periode2, "Vendor_Id", ID);
    return s;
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

namespace {

// Whether a run's range on SQLite is read through the key by number rather than the index by date. SQLite plans
// here without statistics and cannot tell which range is narrower: a prefix of numbers over two years is narrow by
// number (a few thousand documents where the dates hold a hundred thousand), every number over a month narrow by
// date (the key would walk every document of the kind). Each range is counted through its own index, at most
// `limit` entries, the limit raised until one of them falls short: the probe reads a few times the narrower
// range's entries, whatever the wider one holds. A tie keeps the key by number (no sort for the order by number);
// a probe that cannot be read throws DatabaseError: the run ends with that failure told, as a failed read of its
// range does.
bool readByNumber(const QString& table, const QString& dateColumn, const QString& tipe, const QDate& from, const QDate& to,
                  const QString& first, const QString& last)
{
    const QString counted = QStringLiteral("(select count(*) from (select 1 from %1 a where a.PTID=? and a.LOID=? and a.Tipe=? and %2 limit ?) c)")
                                .arg(table);
    const QString sql = QStringLiteral("select ") + counted.arg(QStringLiteral("a.NoFaktur>=? and a.NoFaktur<=?")) + QStringLiteral(", ")
                        + counted.arg(QStringLiteral("a.%1>=? and a.%1<=?").arg(dateColumn));
    for (qint64 limit = 1024;; limit *= 4) {
        const auto rs = oCnn->query(sql, {sPTID, sLOID, tipe, first, last, limit, sPTID, sLOID, tipe, from, to, limit});
        if (!rs || !rs->isOpen() || rs->Eof())
            throw costing::DatabaseError(oCnn->errorText());
        const qint64 numbers = rs->value(0).toLongLong(), dates = rs->value(1).toLongLong();
        if (numbers < limit || dates < limit)
            return numbers <= dates;
    }
}

}  // namespace

MasterData::Sql PayableDocument::runSelection(bool xPost, const RunRange& range, bool heldToo) const
{
    // On SQLite the range's other bound is written with a unary plus: the same comparison (and collation) on the
    // same rows, left out of the choice of index, so that the narrower range is the one walked.
    QString number = QStringLiteral("a.NoFaktur"), date = QStringLiteral("a.") + QString::fromLatin1(range.dateColumn);
    if (oCnn->backend() == db::Backend::SQLite) {
        if (readByNumber(QString::fromLatin1(range.table), QString::fromLatin1(range.dateColumn), QString::fromLatin1(range.tipe),
                         Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2))
            date.prepend(QLatin1Char('+'));
        else
            number.prepend(QLatin1Char('+'));
    }
    Sql sel(QStringLiteral(" select a.NoFaktur, a.") + QString::fromLatin1(range.dateColumn) + QStringLiteral(" from ")
            + QString::fromLatin1(range.table) + QStringLiteral(" a where"));
    sel << scopeCondition(QStringLiteral("a.")) << QStringLiteral(" and ") + date + QStringLiteral(">=");
    sel.bind(Post_Date1) << QStringLiteral(" and ") + date + QStringLiteral("<=");
    sel.bind(Post_Date2) << QStringLiteral(" and ") + number + QStringLiteral(">=");
    sel.bind(Post_Faktur1) << QStringLiteral(" and ") + number + QStringLiteral("<=");
    sel.bind(Post_Faktur2) << " and a.Tipe=";
    sel.bind(QString::fromLatin1(range.tipe)) << range.kindCondition;
    if (xPost) {
        sel << " and a.Posted=0" << range.postCondition << " order by a.NoFaktur";
        return sel;
    }
    if (heldToo) {
        sel << " and a.Posted=1";
        return sel;
    }
    // Posted documents that no validation line names (of any validation, approved or not), nor a supplier
    // invoice's deduction when the document is a down-payment invoice.
    sel << " and a.Posted=1"
           " and not exists (select 1 from Inv_Validasi_Hutang_Detail v where v.PTID=a.PTID and v.LOID=a.LOID"
           "   and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe)";
    if (deductible(range.table, range.tipe))
        sel << " and not exists (select 1 from Inv_AP_DP d where d.PTID=a.PTID and d.LOID=a.LOID and d.DPNO=a.NoFaktur"
               "   and d.DPTipe=a.Tipe)";
    sel << " order by a.NoFaktur";
    return sel;
}

costing::PostResult PayableDocument::runPostRange(bool xPost, const RunRange& range,
                                                  const std::function<void(const QStringList&)>& journal) const
{
    Sql sel, wide;
    try {
        sel = runSelection(xPost, range);
        if (!xPost)
            wide = runSelection(false, range, true);
    } catch (const costing::DatabaseError& e) {
        // The range's probe failed before the run began: told as the run's own failures are.
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    }
    // The unposting select has a subquery: only the documents themselves are held.
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert,
                            QString::fromLatin1(range.dateColumn));
    // A document a validation settles stays posted: the validation is named; so does a down-payment invoice
    // another invoice deducts, and that invoice is named. Whether left out at once or settled meanwhile.
    if (!xPost) {
        run.setHeldReasons([key = qstrcmp(range.tipe, "R") == 0 ? "debitNote" : "apInvoice"](const QStringList& numbers) {
            return drawn::holdersOf(key, numbers, drawn::Change::Unpost);
        });
        run.setLeftOut(wide.text, wide.params);
    }
    documents::PostingSteps steps;
    // The posting finds, under their hold, the sources its documents draw on still posted (kPayableSources).
    const bool drawing = qstrcmp(range.table, "Inv_AP") == 0;
    steps.journal = [xPost, journal, drawing, tipe = range.tipe](const QStringList& part) {
        if (xPost && drawing)
            drawn::holdRunSources(kPayableSources, tipe, part);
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
