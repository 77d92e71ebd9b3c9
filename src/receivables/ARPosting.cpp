// Posting and unposting of receivable invoices over a GL-date and number range (members of clsAR).
#include "receivables/clsAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingGate.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>

#include <memory>

namespace {

// The progress window of a run, only where the program has windows (not in a console or a benchmark).
std::unique_ptr<frmProcess> invoiceRunProgress(int steps)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto w = std::make_unique<frmProcess>();
    w->ShowMe();
    w->setMax(steps);
    return w;
}

QDate invoiceRunDate(const QVariant& v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d;
}

// Sets `assignments` on exactly the invoices named, a few hundred numbers a statement.
void flagInvoices(const QString& assignments, const QStringList& numbers)
{
    constexpr int kChunk = 500;
    for (int i = 0; i < numbers.size(); i += kChunk) {
        MasterData::Sql s(QStringLiteral("update Inv_AR set ") + assignments + QStringLiteral(" where PTID="));
        s.bind(sPTID) << " and LOID=";
        s.bind(sLOID) << " and Tipe='S' and NoFaktur in (";
        QVariantList chunk;
        for (const QString& n : numbers.mid(i, kChunk))
            chunk << n;
        s.bindList(chunk) << ")";
        costing::exec(s.text, s.params);
    }
}

// The documents a posting run works on, held for the rest of its transaction: its selection read again under
// the costing lock with the rows held and their state re-checked, and the close and lock dates read again there
// against the earliest GL date held. Numbers the first read (before the transaction) had and this one lacks
// were taken by another workstation meanwhile.
struct HeldRun {
    QStringList numbers;
    int passedOver = 0;
    QString refusal;
};

HeldRun holdRun(const MasterData::Sql& select, const QString& forUpdate, const costing::PassedOver& before)
{
    HeldRun run;
    costing::lockLayers();
    const auto rows = costing::query(select.text + forUpdate, select.params);
    QDate earliest;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        run.numbers << rows->text(QStringLiteral("NoFaktur"));
        const QDate d = invoiceRunDate(rows->value(QStringLiteral("GLDate")));
        if (d.isValid() && (!earliest.isValid() || d < earliest))
            earliest = d;
    }
    run.passedOver = before.count(run.numbers);
    if (earliest.isValid()) {
        const costing::PostingGate::Verdict gate = costing::PostingGate::recheck(earliest);
        if (!gate.allowed())
            run.refusal = gate.refusal();
    }
    return run;
}

}  // namespace

MasterData::Sql clsAR::rangeCondition(const QString& a) const
{
    Sql s = scopeCondition(a);
    s << QStringLiteral(" and ") + a + QStringLiteral("GLDate>=");
    s.bind(Post_Date1) << QStringLiteral(" and ") + a + QStringLiteral("GLDate<=");
    s.bind(Post_Date2) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur>=");
    s.bind(Post_Faktur1) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur<=");
    s.bind(Post_Faktur2) << QStringLiteral(" and ") + a + QStringLiteral("Tipe='S'");
    return s;
}

MasterData::Sql clsAR::runSelection(bool xPost) const
{
    Sql sel(" select a.NoFaktur, a.GLDate from Inv_AR a where");
    sel << rangeCondition(QStringLiteral("a."));
    if (xPost) {
        sel << " and a.Posted=0 order by a.NoFaktur";
        return sel;
    }
    // Posted invoices that nothing uses: no validation line (of any validation, posted or not), no deduction of
    // a down-payment invoice by another invoice, no down-payment allocation.
    sel << " and a.Posted=1"
           " and not exists (select 1 from Inv_Validasi_Piutang_Detail v where v.PTID=a.PTID and v.LOID=a.LOID"
           "   and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe)"
           " and not exists (select 1 from Inv_AR_DP d where d.PTID=a.PTID and d.LOID=a.LOID"
           "   and d.DPNO=a.NoFaktur and d.DPTipe=a.Tipe)"
           " and not exists (select 1 from inv_DP_Alokasi p where p.PTID=a.PTID and p.LOID=a.LOID"
           "   and p.NoFaktur=a.NoFaktur and p.Tipe=a.Tipe)"
           " order by a.NoFaktur";
    return sel;
}

costing::PostResult clsAR::Post(bool xPost)
{
    const Sql sel = runSelection(xPost);
    try {
        costing::PassedOver before;
        before.readBefore(sel.text, sel.params);
        db::TransactionGuard tx(*oCnn);
        if (tx.failed() || !tx.active())
            throw costing::DatabaseError(oCnn->errorText());
        const HeldRun run = holdRun(sel, xPost ? oCnn->dialect().forUpdate() : oCnn->dialect().forUpdate(QStringLiteral("a")), before);
        if (!run.refusal.isEmpty()) {
            tx.rollback();
            oSystem->SayAlert(run.refusal);
            return costing::PostResult::refused(run.refusal);
        }
        if (run.numbers.isEmpty()) {
            tx.rollback();
            costing::PassedOver::tell(run.passedOver);
            return costing::PostResult::nothingToDo().withPassedOver(run.passedOver);
        }
        auto bar = invoiceRunProgress(run.numbers.size());
        // The journals a few hundred invoices a statement, each as the single builder writes it.
        constexpr qsizetype kPart = 200;
        for (qsizetype from = 0; from < run.numbers.size(); from += kPart) {
            const QStringList part = run.numbers.mid(from, kPart);
            if (xPost)
                GenGLARMany(part);
            else
                ledger::removeJournals(part, false);
            for (qsizetype i = 0; bar && i < part.size(); ++i)
                bar->Process();
        }
        bar.reset();
        // Exactly the invoices journalled (or unjournalled) above.
        flagInvoices(xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0, PrnInv=0, PrnFP=0, PrnKW=0"), run.numbers);
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        costing::PassedOver::tell(run.passedOver);
        return costing::PostResult::completed(run.numbers).withPassedOver(run.passedOver);
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    } catch (const ledger::JournalError& e) {
        oSystem->SayAlert(e.text());
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(e.text());
    }
}
