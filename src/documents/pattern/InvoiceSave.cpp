#include "documents/pattern/InvoiceSave.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/InvoicedDates.h"
#include "documents/pattern/SaveSteps.h"
#include "ledger/JournalNumbers.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDebug>

namespace invoicesave {

namespace {
QString t(const char* s) { return QString::fromLatin1(s); }
}  // namespace

DocumentSave::Result save(const Side& side, Invoice& inv, bool isNew, const std::function<bool(const QString& no)>& finalStep)
{
    using F = DocumentSave::Field;
    const QString kind = t(side.kind);
    DocumentSave s(t(side.table), QStringLiteral("NoFaktur"), QString());
    s.setKind(QStringLiteral("Tipe"), kind);
    s.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    s.addLineTable(t(side.lineTable), QStringLiteral("NoFaktur"));
    s.addLineTable(t(side.dpTable), QStringLiteral("NoFaktur"));
    DocumentSave::Row insert = inv.common;
    insert << inv.insertOnly;
    s.setHeaderInsert(insert);
    DocumentSave::Row update = inv.common;
    update << inv.updateOnly;
    s.setHeaderUpdate(update, inv.updateGuard);
    for (const Billed& b : inv.billed)
        s.addLine(t(side.lineTable), {F(QStringLiteral("GRNNO"), b.doc), F(QStringLiteral("GRNTipe"), kind), F(QStringLiteral("DPP"), b.dpp),
                                      F(QStringLiteral("PPN"), b.ppn), F(QStringLiteral("Rate"), b.rate)});
    for (const Deduction& d : inv.deductions)
        s.addLine(t(side.dpTable),
                  {F(QStringLiteral("DPNO"), d.dpNo), F(QStringLiteral("DPTipe"), kind), F(QStringLiteral("DPP"), d.dpp),
                   F(QStringLiteral("PPN"), d.ppn), F(QStringLiteral("Rate"), d.rate), F(QStringLiteral("TaxRate"), d.taxRate),
                   F(QStringLiteral("TotalIDR_DPP"), d.idrDpp), F(QStringLiteral("TotalIDR_PPN"), d.idrPpn)});
    const QString autonoBefore = inv.taxAutono;
    // A stored invoice is no longer changed while a validation settles it, nor a down payment while another
    // invoice deducts it or a down payment is allocated to it.
    // The documents its stored lines bill are given the ledger dates of the other invoices before the lines go,
    // and those its lines bill now the dates of all, this one's included, once they are written.
    const invoiced::Side billing = t(side.table) == QLatin1String("Inv_AR") ? invoiced::Side::Receivable : invoiced::Side::Payable;
    s.setFirstStep([side, isNew, billing, kind](const QString& no) {
        if (!isNew && !drawn::notHeld(side.heldAs, no))
            return false;
        const invoiced::Statement before = invoiced::leaving(billing, kind, no);
        return savesteps::run(before.sql, before.params);
    });
    // Each try (a number drawn again, a save tried again after a deadlock) starts from the window's autono.
    QString& autono = inv.taxAutono;
    s.setFinalStep([&autono, autonoBefore, finalStep, billing, kind](const QString& no) {
        autono = autonoBefore;
        if (!finalStep(no))
            return false;
        return invoiced::afterSave(billing, kind, no);
    });
    if (isNew && !inv.previewPrefix.isEmpty())
        s.setPreviewPrefix(inv.previewPrefix);
    QString saved = inv.number.trimmed();
    const DocumentSave::Result r = s.save(saved, isNew);
    if (r == DocumentSave::Result::Saved)
        inv.number = saved;
    else
        inv.taxAutono = autonoBefore;  // a number drawn by a rolled-back try is not kept: another save may take it
    return r;
}

bool billedOnce(const Side& side, const QList<Billed>& billed, const QString& no)
{
    // A document is billed once: the document held, no other invoice may name it. Held in the order of their
    // numbers, as every save holds rows, so two invoices over the same documents wait for each other instead of
    // deadlocking.
    // The document is billed only while it is posted (and a delivery not cancelled): its unposting holds it too.
    const QString kind = t(side.kind);
    const char* source = kind == QLatin1String("S") ? "delivery" : "receipt";
    for (const Billed& b : savesteps::inKeyOrder(billed, [](const Billed& b) { return b.doc; })) {
        if (!drawn::holdSources(source, {b.doc}))
            return false;
        const int other = savesteps::count(QStringLiteral("select count(*) from ") + t(side.lineTable)
                                               + QStringLiteral(" where PTID=? and LOID=? and GRNNO=? and GRNTipe='") + kind
                                               + QStringLiteral("' and ") + t(side.otherBilling),
                                           {sPTID, sLOID, b.doc, no});
        if (other < 0)
            return false;
        if (other > 0)
            return savesteps::refuse(t(side.billedWord) + b.doc + QStringLiteral(" sudah ditagih...!!!"));
    }
    return true;
}

bool deductionsCovered(const Side& side, const QList<Deduction>& deductions)
{
    // A deduction never takes more than is left of its down payment: the down-payment invoice held and found
    // posted, the deductions of every invoice (this one's included, as just written) at most its amount and VAT.
    const QString kind = t(side.kind);
    for (const Deduction& d : savesteps::inKeyOrder(deductions, [](const Deduction& d) { return d.dpNo; })) {
        if (!drawn::holdSources(side.heldAs, {d.dpNo}))
            return false;
        auto held = savesteps::hold(QStringLiteral("select JlhFaktur, PPN from ") + t(side.table)
                                        + QStringLiteral(" where PTID=? and LOID=? and Tipe='") + kind + QStringLiteral("' and NoFaktur=?"),
                                    {sPTID, sLOID, d.dpNo});
        if (!held)
            return false;
        const double dpAmount = held->Eof() ? 0 : held->number(QStringLiteral("JlhFaktur"));
        const double dpVat = held->Eof() ? 0 : held->number(QStringLiteral("PPN"));
        auto taken = oCnn->query(QStringLiteral("select sum(DPP) as DPP, sum(PPN) as PPN from ") + t(side.dpTable)
                                     + QStringLiteral(" where PTID=? and LOID=? and DPNO=? and DPTipe='") + kind + QStringLiteral("'"),
                                 {sPTID, sLOID, d.dpNo});
        if (!taken || !taken->isOpen()) {
            oSystem->SetError(*oCnn);
            return false;
        }
        if (clsSystem::XRound(taken->number(QStringLiteral("DPP")) - dpAmount, 2) > 0
            || clsSystem::XRound(taken->number(QStringLiteral("PPN")) - dpVat, 2) > 0)
            return savesteps::refuse(QStringLiteral("Potongan panjar ") + d.dpNo + QStringLiteral(" melebihi sisa panjar...!!!"));
    }
    return true;
}

bool replaceTaxStart(const Side& side, const QString& no, QString& autono, double vat, bool& drawn)
{
    // The tax record, replaced whole.
    const QString kind = t(side.kind);
    drawn = false;
    if (!savesteps::run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocNo=? and Autono=? and DocTipe='")
                            + kind + QStringLiteral("'"),
                        {sPTID, sLOID, no, savesteps::text(autono)})
        || !savesteps::run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and Type='") + kind + QStringLiteral("'"),
                           {sPTID, sLOID, savesteps::text(autono)}))
        return false;
    if (vat <= 0)
        return true;
    // The numbering lock of the tax records, held to the commit.
    const QString number = oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), t(side.taxPrefix));
    if (number.isEmpty())
        return false;
    if (autono.isEmpty())
        autono = number;
    drawn = true;
    return true;
}

DocumentSave::Row draftColumns(const Draft& d)
{
    using F = DocumentSave::Field;
    return {F(QStringLiteral("TglFaktur"), d.date),
            F(QStringLiteral("Rate"), d.rate),
            F(QStringLiteral("TaxRate"), d.taxRate),
            F(QStringLiteral("Terms"), d.terms),
            F(QStringLiteral("GLDate"), d.glDate),
            F(QStringLiteral("Duedate"), d.dueDate),
            F(QStringLiteral("JlhFaktur"), d.amount),
            F(QStringLiteral("PCTPPN"), d.vatPercent),
            F(QStringLiteral("PCTDISC"), d.discountPercent),
            F(QStringLiteral("JLHDISC"), d.discount),
            F(QStringLiteral("TotalDPP_IDR"), d.totalDppIdr),
            F(QStringLiteral("TotalPPN_IDR"), d.totalPpnIdr),
            F(QStringLiteral("FreePPN"), d.freeVat ? 1 : 0),
            F(QStringLiteral("Operator"), oSystem->userid),
            F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
}

bool insertTaxRecord(const Side& side, const Draft& d, const QVariant& partner, const QVariant& currency, const QVariant& taxDesc)
{
    // The side's kind is the program's own text.
    QString sql = QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, BP_Id, CurrencyId, GLDate, TaxDate, TaxJenis, "
                                 "TaxTipe, TaxRate, TaxForm, FreePPN, CreatedBy, CreatedAt, ModifiedBy, ModifiedAt%1) "
                                 "values (?, ?, ?, ?, '%2', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, getdate()%3)")
                      .arg(taxDesc.isValid() ? QStringLiteral(", ID_TaxDesc") : QString(), t(side.kind),
                           taxDesc.isValid() ? QStringLiteral(", ?") : QString());
    QVariantList values{sPTID, sLOID, d.taxAutono, MasterData::value(d.taxNo), partner, currency, d.glDate,
                        d.taxDate.isValid() ? d.taxDate : d.date, savesteps::text(d.taxJenis), savesteps::text(d.taxTipe), d.taxRate,
                        savesteps::text(d.taxForm), d.freeVat ? 1 : 0, oSystem->userid, oSystem->userid};
    if (taxDesc.isValid())
        values << taxDesc;
    return savesteps::run(sql, values);
}

bool writeTaxLines(const Side& side, const QString& autono, const QList<Billed>& billed, double amount, double vat, double rate,
                   const QString& no)
{
    const QString kind = t(side.kind);
    const QString detail = QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo, DocTipe) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, '")
                           + kind + QStringLiteral("')");
    if (billed.isEmpty())
        return savesteps::run(detail, {sPTID, sLOID, autono, QStringLiteral(""), QStringLiteral(""), amount, vat, rate, no});
    for (const Billed& b : billed)
        if (!savesteps::run(detail, {sPTID, sLOID, autono, b.doc, kind, b.dpp, b.ppn, b.rate, no}))
            return false;
    return true;
}

bool finalStep(const Side& side, const QString& no, Draft& d, const QList<Billed>& billed, const QList<Deduction>& deductions,
               const std::function<bool()>& record)
{
    if (!billedOnce(side, billed, no))
        return false;
    oCnn->pause("billing-checked");
    bool drawn = false;
    if (!deductionsCovered(side, deductions) || !replaceTaxStart(side, no, d.taxAutono, d.vat, drawn))
        return false;
    if (!drawn)
        return true;
    return record() && writeTaxLines(side, d.taxAutono, billed, d.amount, d.vat, d.rate, no);
}

DocumentSave::Result save(const Side& side, Invoice& inv, Draft& d, bool isNew, const std::function<bool()>& record)
{
    return save(side, inv, isNew, [&](const QString& no) { return finalStep(side, no, d, inv.billed, inv.deductions, record); });
}

int serialUsers(const Side& side, const QString& serial, const QString& autono)
{
    return savesteps::count(QStringLiteral("select count(*) from Inv_Tax where PTID=? and LOID=? and Type='") + t(side.kind)
                                + QStringLiteral("' and TaxNo=? and Autono<>?"),
                            {sPTID, sLOID, MasterData::value(serial), savesteps::text(autono)});
}

bool serialFree(const Side& side, const QString& serial, const QString& autono)
{
    if (serial.isEmpty())
        return true;
    const int used = serialUsers(side, serial, autono);
    if (used < 0)
        return false;
    return used == 0 || savesteps::refuse(QStringLiteral("No Faktur pajak telah pernah dimasukkan...!!!"));
}

bool saveSerial(const Side& side, const QString& invoice, const QString& autono, const QString& taxNo, const QDate& date)
{
    const QString kind = t(side.kind);
    // The serial as every save stores a text (MasterData::value): without outer blanks, and without a half of a
    // surrogate pair, which SQLite would join with the next character into another one.
    const QString serial = MasterData::value(taxNo).toString();
    WriteTransaction wt(WriteTransaction::Report::SharedError);
    // The numbering lock of the tax records, held to the commit, keeps two saves of one serial apart.
    if (side.serialOnce && !serial.isEmpty()
        && (oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), t(side.taxPrefix)).isEmpty()
            || !serialFree(side, serial, autono)))
        return false;  // rolled back when wt goes; the refusal or failure stays in the shared error state
    if (side.serialMark) {
        // The side's kind, table and flag are the program's own texts.
        const QString table = t(side.table);
        if (!wt.run(QStringLiteral("update ") + table + QStringLiteral(" set ") + t(side.serialMark)
                        + QStringLiteral("=0 where PTID=? and LOID=? and Tipe='") + kind
                        + QStringLiteral("' and NoFaktur=? and exists (select 1 from Inv_Tax x where x.PTID=") + table
                        + QStringLiteral(".PTID and x.LOID=") + table + QStringLiteral(".LOID and x.Autono=? and x.Type='") + kind
                        + QStringLiteral("' and (coalesce(x.TaxNo,'')<>? or x.TaxDate is null or x.TaxDate<>?))"),
                    {sPTID, sLOID, invoice, savesteps::text(autono), serial, date}))
            return false;
    }
    return wt.run(QStringLiteral("update Inv_Tax set TaxNo=?, TaxDate=?, ModifiedBy=?, ModifiedAt=getdate() where PTID=? and LOID=? "
                                 "and Autono=? and Type='")
                      + kind + QStringLiteral("'"),
                  {serial, date, oSystem->userid, sPTID, sLOID, savesteps::text(autono)})
           && wt.commit();
}

QString readFailureText(const QString& number, const QString& what)
{
    const QString document = number.trimmed().isEmpty() ? QStringLiteral("Dokumen ini") : QStringLiteral("Dokumen ") + number.trimmed();
    const QString raw = sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg;
    const QList<db::NativeError> errors = oCnn->errors();
    nErrNo = 0;
    sErrMsg.clear();
    // A clash or a lost connection in the system's words (the database's text logged there); anything else named
    // by what could not be read.
    if (db::Connection::isClash(errors) || db::Connection::isConnectionLost(errors))
        return clash::operatorText(document, raw, errors);
    // The database's text goes to the log; the operator reads what could not be read and the log's reference.
    const QString reference = failure::log(QStringLiteral("Menyimpan ") + document + QStringLiteral(": membaca ") + what.trimmed()
                                           + QStringLiteral("\n") + raw);
    // Named after the save under way ("Simpan Nota Hutang AP-1: Panjar DP-1 tidak dapat dibaca, ...").
    const QString work = failure::Doing::current().trimmed();
    return (work.isEmpty() ? QString() : work + QStringLiteral(": ")) + what.trimmed()
           + QStringLiteral(" tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!") + failure::referenceText(reference);
}

}  // namespace invoicesave
