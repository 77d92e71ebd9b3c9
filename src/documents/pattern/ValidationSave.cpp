/*
 * Checks the documents a validation settles and writes the validation itself. Lines are grouped
 * per document, and each document is looked up, compared with its open amounts and used to price
 * its lines. The same check works without row holds, or under them when asked to hold. The save
 * then strings its steps together around DocumentSave: stored state first, then the recheck, the
 * new lines and the settled flags. Failures and refusals travel through the globals nErrNo and
 * sErrMsg, so their resetting and testing must stay in order.
 */
#include "documents/pattern/ValidationSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/SaveSteps.h"
#include "platform/db/Connection.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Recordset.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace validation {

QString takenOverText() { return QStringLiteral("Data telah diambil di ZAF, data tidak data dirubah lagi...!!!"); }

// Amounts are compared as whole cents, so binary fractions cannot decide a check: 0.1 + 0.2 and
// 0.3 both give 30.
qint64 cents(double v) { return std::llround(v * 100.0); }

// The English locale fixes the separators whatever the workstation uses: 1234.5 becomes 1,234.50.
QString money(double v) { return QLocale(QLocale::English).toString(v, 'f', 2); }

bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

double net(const QList<Line>& lines)
{
    double s = 0;
    for (const Line& l : lines)
        s += l.dpp + l.ppn;
    return s;
}

// Each amount is rounded before it is added, so 100.00 + 10.00 against -100.00 - 10.00 is exactly
// 0 cents. An empty list also nets to zero.
bool netsToZero(const QList<Line>& lines)
{
    qint64 c = 0;
    for (const Line& l : lines)
        c += cents(l.dpp) + cents(l.ppn);
    return c == 0;
}

// One entry per document, in order of first appearance, with the indexes of its lines so that they
// can be priced later. Lines of 60 and -20 on one document give dpp 40 but absDpp 80. Lines
// without a number or of a kind not in `kinds` are skipped.
QList<Settled> settledDocuments(const QList<Line>& lines, const QStringList& kinds)
{
    QList<Settled> docs;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.invoiceNo.trimmed().isEmpty() || !kinds.contains(l.tipe))
            continue;
        auto it = std::find_if(docs.begin(), docs.end(), [&](const Settled& s) { return s.tipe == l.tipe && sameCode(s.number, l.invoiceNo); });
        if (it == docs.end()) {
            docs.append({l.invoiceNo.trimmed(), l.tipe, 0, 0, 0, 0, {}});
            // The append may move the list's storage, so the iterator is taken anew.
            it = docs.end() - 1;
        }
        it->dpp += l.dpp;
        it->ppn += l.ppn;
        it->absDpp += std::fabs(l.dpp);
        it->absPpn += std::fabs(l.ppn);
        it->lines << i;
    }
    return docs;
}

// Locks the document's row for the rest of the transaction. The rows read are not looked at: a
// missing document is refused later, by refuseSettled.
bool holdDocument(const QString& table, const QString& tipe, const QString& number)
{
    sSQL = QStringLiteral("select NoFaktur from ") + table + QStringLiteral(" where PTID=? and LOID=? and Tipe=? and NoFaktur=?")
           + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (oCnn->fill(sSQL, held, {sPTID, sLOID, tipe, number})) {
        oCnn->pause("row-held");
        return true;
    }
    oSystem->SetError(*oCnn);
    return false;
}

// Empty when no validation line names the document; otherwise the lowest PayNo is named.
QString settledByText(const char* lineTable, const QString& tipe, const QString& number, const QString& caption)
{
    const QVariant by = oCnn->scalar(QStringLiteral("select PayNo from ") + QLatin1String(lineTable)
                                         + QStringLiteral(" where PTID=? and LOID=? and Tipe=? and InvoiceNo=? order by PayNo LIMIT 1"),
                                     {sPTID, sLOID, tipe, number});
    if (!by.isValid() || by.toString().trimmed().isEmpty())
        return QString();
    return caption + QLatin1Char(' ') + number + QStringLiteral(" diselesaikan oleh Validasi ") + by.toString().trimmed()
           + QStringLiteral(", tidak dapat di-unposting...!!!");
}

QString refuseSettled(const SettledWords& w, const QString& number, bool found, bool hold, bool posted, double openDpp,
                      double openPpn, double dpp, double ppn)
{
    const QString named = QLatin1String(w.name) + QStringLiteral(" : '") + number;
    if (!found)
        return named + QStringLiteral("' tidak ditemukan ...!!!");
    // Inside the save, under its hold: one unposted meanwhile on another workstation is settled no more.
    if (hold && !posted)
        return named + QStringLiteral("' belum diposting...!!!");
    if (cents(openDpp) < cents(dpp))
        return QLatin1String(w.dppLeft) + QStringLiteral(" : '") + number + QStringLiteral("'  adalah ") + money(openDpp) + QStringLiteral("...!!!");
    if (cents(openPpn) < cents(ppn))
        return QLatin1String(w.ppnLeft) + QStringLiteral(" : '") + number + QStringLiteral("'  adalah ") + money(openPpn) + QStringLiteral("...!!!");
    return QString();
}

// One common order of locking keeps two saves that share documents from each holding what the
// other waits for.
QList<Settled> inHoldOrder(const QList<Settled>& documents)
{
    return savesteps::inKeyOrder(documents, [](const Settled& s) { return s.tipe + QLatin1Char('/') + s.number; });
}

// Returns the first refusal, or an empty text. Lines are priced in place document by document, so
// after a refusal the earlier ones already carry new prices.
QString checkSettled(QList<Line>& lines, const QList<SettledKind>& kinds, const QString& table, bool hold, const QDate& date,
                     Wanted wanted, const std::function<FoundDocument(const QString& tipe, const Wanted& w)>& find)
{
    QStringList tipes;
    for (const SettledKind& k : kinds)
        tipes << QLatin1String(k.tipe);
    const QList<Settled> docs = settledDocuments(lines, tipes);
    for (const Settled& s : hold ? inHoldOrder(docs) : docs) {
        if (hold && !holdDocument(table, s.tipe, s.number))
            return sErrMsg;
        const SettledKind& k = kinds[tipes.indexOf(s.tipe)];
        wanted.number = s.number;
        const FoundDocument f = find(s.tipe, wanted);
        if (f.failed) {
            // A read that failed is told as the failure it is (worded when shown), never as "not found".
            const QString failed = sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg;
            // The text is copied before the globals are cleared. With nErrNo back at 0, Save::run
            // handles it as a refusal and sets both again through refuseValidation.
            nErrNo = 0;
            sErrMsg.clear();
            return failed;
        }
        // Negative lines need magnitudes: with -50 open and -80 entered, the signed test -5000 <
        // -8000 is false and would let them pass, while 5000 < 8000 refuses.
        const QString refused = k.absolute ? refuseSettled(k.words, s.number, f.found, hold, f.posted, std::fabs(f.openDpp),
                                                           std::fabs(f.openPpn), s.absDpp, s.absPpn)
                                           : refuseSettled(k.words, s.number, f.found, hold, f.posted, f.openDpp, f.openPpn, s.dpp, s.ppn);
        if (!refused.isEmpty())
            return refused;
        for (int i : s.lines)
            f.price(lines[i]);
        // A document dated on the validation's own day passes.
        if (f.date > date)
            return QLatin1String(k.dateWord) + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
    }
    return QString();
}

namespace {

// Returns false so that a save step can end with it directly.
bool refuseValidation(const QString& text)
{
    nErrNo = 1;
    sErrMsg = text;
    return false;
}

// Turns a null string into an empty one, so a remark is not handed on as null.
QString textOf(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

}  // namespace

// SQL condition on the header row, whose table must appear under its own name, without an alias. A
// validation without lines sums to null, taken as 0, and passes; the 0.005 limit is half a cent.
QString Save::unpostedOrNetZero() const
{
    const QString h = QString::fromLatin1(header);
    return QStringLiteral("(Posted=0 or abs(isnull((select sum(isnull(v.Amount,0) + isnull(v.PPN,0)) from ") + QString::fromLatin1(lines)
           + QStringLiteral(" v where v.PTID=") + h + QStringLiteral(".PTID and v.LOID=") + h + QStringLiteral(".LOID and v.PayNo=") + h
           + QStringLiteral(".PayNo),0))<0.005)");
}

DocumentSave::Result Save::run(bool isNew)
{
    using F = DocumentSave::Field;
    const QString lineTable = QString::fromLatin1(lines);
    DocumentSave save(QString::fromLatin1(header), QStringLiteral("PayNo"), QString::fromLatin1(prefix));
    save.addLineTable(lineTable, QStringLiteral("PayNo"));
    // Taken from the lines as entered, before the recheck, which must therefore leave dpp and ppn
    // alone or the stored flag would not match the lines.
    const bool posted = netsToZero(lineRows);
    const DocumentSave::Row row{F(QStringLiteral("PayDate"), date),
                                F(QString::fromLatin1(partnerColumn), partnerId),
                                F(QStringLiteral("Currency_Id"), currency),
                                F(QStringLiteral("Rate"), rate),
                                F(QStringLiteral("Keterangan"), textOf(remark)),
                                F(QStringLiteral("Posted"), posted ? 1 : 0),
                                F(QStringLiteral("Operator"), oSystem->userid),
                                F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    save.setHeaderInsert(row);
    save.setHeaderUpdate(row, updateGuard);
    const bool keepsFlags = !settles.documents.isEmpty();
    // Only an edited validation has stored lines whose documents may need their flags reset.
    if (!isNew && (stillOpen || keepsFlags))
        save.setFirstStep([this, keepsFlags](const QString& no) {
            // Cleared so that a nonzero value after the call is this call's own failure, whose
            // message is then kept.
            nErrNo = 0;
            const QString refusal = stillOpen ? stillOpen(no) : QString();
            if (nErrNo != 0)
                return false;
            if (!refusal.isEmpty())
                return refuseValidation(refusal);
            if (!keepsFlags)
                return true;
            // The documents the stored lines name, as they stand without them: those the new lines leave out keep
            // that.
            const settledflag::Statement leaving = settledflag::validations(settles, {no}, no);
            return savesteps::run(leaving.sql, leaving.params);
        });
    // The stored lines go before the header is written (addLineTable); the lines are written after the
    // documents are held, priced as read under that hold: another workstation may have changed a document's
    // rate or amounts since the window priced the lines.
    save.setFinalStep([this, posted, lineTable, keepsFlags, &save](const QString& no) {
        nErrNo = 0;
        // The recheck prices a copy; lineRows stays as entered.
        QList<Line> priced = lineRows;
        const QString refusal = recheck ? recheck(no, priced) : QString();
        if (nErrNo != 0)
            return false;
        if (!refusal.isEmpty())
            return refuseValidation(refusal);
        for (const Line& l : priced)
            if (!save.insertLine(lineTable, no,
                                 {F(QStringLiteral("InvoiceNo"), l.invoiceNo), F(QStringLiteral("Tipe"), l.tipe),
                                  F(QStringLiteral("Keterangan"), textOf(l.remark)), F(QStringLiteral("TotalDPP_IDR"), l.homeDpp),
                                  F(QStringLiteral("TotalPPN_IDR"), l.homePpn), F(QStringLiteral("Amount"), l.dpp),
                                  F(QStringLiteral("PPN"), l.ppn)}))
                return false;
        oCnn->pause("validation-checked");
        if (after && !after(no, posted))
            return false;
        if (!keepsFlags)
            return true;
        // Must follow the inserts, since the flags now have to count this validation's new lines,
        // which the first step left out.
        const settledflag::Statement written = settledflag::validations(settles, {no});
        return savesteps::run(written.sql, written.params);
    });
    QString saved = isNew ? QString() : number.trimmed();
    const DocumentSave::Result r = save.save(saved, isNew);
    // After a failed save the caller's number is left untouched.
    if (r == DocumentSave::Result::Saved)
        number = saved;
    return r;
}

}  // namespace validation
