#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/SettledFlags.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class WriteTransaction;

// The steps every validation's check and save share (the receivable and the payable validation): its lines,
// money compared to the cent, the lines grouped by the document they settle, the document's row held inside
// the save, and the one transaction that writes header and lines.
namespace validation {

// One line: the kind and number of the settled document, the tax base and VAT settled in the validation's
// currency (signed) and their home-currency amounts.
struct Line {
    QString tipe, invoiceNo, remark;
    double dpp = 0, ppn = 0, homeDpp = 0, homePpn = 0;
};

// Money compared exactly to the cent, and shown as "#,##0.00".
qint64 cents(double v);
QString money(double v);
// Codes compared as the operator types them: trimmed, in any case.
bool sameCode(const QString& a, const QString& b);

// The net of the lines (tax base + VAT), and whether it is 0 to the cent: such a validation is stored posted.
double net(const QList<Line>& lines);
bool netsToZero(const QList<Line>& lines);

// The lines naming one document, in the order the lines first name it: their sums and their absolute sums.
struct Settled {
    QString number, tipe;
    double dpp = 0, ppn = 0, absDpp = 0, absPpn = 0;
    QList<int> lines;
};
// Every line with a document number of one of `kinds`, grouped by document.
QList<Settled> settledDocuments(const QList<Line>& lines, const QStringList& kinds);

// How the refusals of a settled document name it ("No AP", " Sisa AP", " Sisa PPN AP").
struct SettledWords {
    const char* name;
    const char* dppLeft;
    const char* ppnLeft;
};
// The refusals every settled document meets first, in this order: not found, nor of the validation's partner
// and currency ("<name> : 'X' tidak ditemukan ...!!!"); unposted inside the save, its row held (`hold`: "<name> :
// 'X' belum diposting...!!!"); less left of its tax base or VAT than the lines settle ("<dppLeft> : 'X'  adalah
// N...!!!", "<ppnLeft> : ..."). Empty when it passes; what the side does with it next is its own.
// The message that refuses the save of a validation the finance side has taken over (either side).
QString takenOverText();

QString refuseSettled(const SettledWords& words, const QString& number, bool found, bool hold, bool posted, double openDpp,
                      double openPpn, double dpp, double ppn);

// One kind of document a validation settles, as its side declares it: its kind, the words its refusals name it
// with, the word its date refusal begins with ("Tgl Faktur "), and whether its lines are held against what is
// left of it by their absolute sums (a note, whose lines settle negative amounts).
struct SettledKind {
    const char* tipe;
    SettledWords words;
    const char* dateWord;
    bool absolute;
};
// One settled document as its side read it: found as the validation's partner's in its currency, posted, what is
// left of its tax base and VAT, its date, and the home-currency amounts of each of its lines (`price`).
struct FoundDocument {
    bool found = false, posted = false;
    bool failed = false;  // the read failed (the failure in the shared error state): not "not found"

    double openDpp = 0, openPpn = 0;
    QDate date;
    std::function<void(Line&)> price;
};
// What a validation asks of each document it settles: its number, read leaving the validation `own` out, of the
// validation's partner and currency.
struct Wanted {
    QString number, own, partner, currency;
};
// The check of the documents a validation's lines settle, of the `kinds` declared: in the order a save holds them
// when `hold` (each one's row of `table` held first: a failure answers sErrMsg), else as the lines first name
// them; each read by `find` (its kind, and `wanted` with its number), met by refuseSettled (a note by its
// absolute amounts), its lines priced, and refused when dated after the validation's `date` ("<dateWord>X lebih
// besar dari tanggal validasi"). The first refusal; empty when all pass.
QString checkSettled(QList<Line>& lines, const QList<SettledKind>& kinds, const QString& table, bool hold, const QDate& date,
                     Wanted wanted, const std::function<FoundDocument(const QString& tipe, const Wanted& w)>& find);
// A settled document read by its data class `doc` (FindData), found only as `w.partner`'s (its member `partnerOf`)
// in `w.currency`: its posted flag, date and what is left of its tax base and VAT (no VAT of an invoice free of it).
template <class Doc, class Partner>
FoundDocument readSettled(Doc& doc, Partner partnerOf, const Wanted& w)
{
    FoundDocument f;
    nErrNo = 0;
    f.found = doc.FindData(w.number, w.own) && sameCode(doc.*partnerOf, w.partner) && sameCode(doc.CurrencyId, w.currency);
    f.failed = !f.found && nErrNo != 0;
    f.posted = doc.Posted;
    f.openDpp = doc.JUMLAH - doc.BayarDPP;
    f.openPpn = doc.JlhPPN - doc.BayarPPN;
    if constexpr (requires { doc.FreePPN; })
        if (doc.FreePPN)
            f.openPpn = 0;
    f.date = doc.Tanggal;
    return f;
}

// The document's row of `table` (by Tipe and NoFaktur) held until the transaction ends (a no-op outside one on
// SQLite, which holds the whole database once the save has written); false after a failure (left in the
// shared error state).
bool holdDocument(const QString& table, const QString& tipe, const QString& number);
// The documents in the order a save holds them (kind, then number: savesteps::inKeyOrder), so that two
// validations naming the same documents in other orders wait for each other instead of deadlocking.
QList<Settled> inHoldOrder(const QList<Settled>& documents);

// The save or delete of a document a validation settles is refused through the drawn documents' table
// (drawn::notHeld): "<caption> <number> sudah dipakai Validasi <validation>, tidak dapat diubah atau dihapus...!!!".
// Why an unposting run passed a document over when a validation settles it: "<caption> <number> diselesaikan oleh
// Validasi <validation>, tidak dapat di-unposting...!!!"; empty when no line of `lineTable` names it (or that could
// not be read: the run's count of documents passed over tells it then).
QString settledByText(const char* lineTable, const QString& tipe, const QString& number, const QString& caption);

// The save of one validation in one transaction.
struct Save {
    const char* header;         // the header table
    const char* lines;          // its lines
    const char* partnerColumn;  // the partner's column in the header
    const char* prefix;         // of a new number drawn at the save
    QString number{};             // empty for a new validation; the number saved under afterwards
    QDate date{};
    QString partnerId{}, currency{}, remark{};
    double rate = 1;
    QList<Line> lineRows{};
    // What a changed header must still satisfy to be rewritten (a condition on the header table's row).
    QString updateGuard{};
    // Inside the transaction, before anything is written: a refusal's text when the stored validation may no
    // longer be changed (empty: go on); an error leaves nErrNo set.
    std::function<QString(const QString& number)> stillOpen{};
    // Inside the transaction, after the header: the documents checked again with their rows held, each still
    // posted (a refusal's text, empty to go on), and `lines` (lineRows, in their order) given the home-currency
    // amounts of the documents as read under that hold; the lines are then written as priced, then what the
    // validation writes besides (posted: whether it nets to 0); false after a failure.
    std::function<QString(const QString& number, QList<Line>& lines)> recheck{};
    std::function<bool(const QString& number, bool posted)> after{};
    // The documents whose settled flag the validation keeps (settledflag; none when `documents` is empty): worked
    // out again without the stored lines before they go, and with the lines written once they are.
    settledflag::Tables settles{};

    DocumentSave::Result run(bool isNew);

    // The guard of a changed header both sides begin from: unposted, or posted with lines that net to 0 as stored.
    QString unpostedOrNetZero() const;
    // The recheck by the side's check of the documents (`check(draft, hold)`), on a copy of `d` under the number
    // saved: the lines as that check priced them are the lines written.
    template <class Draft, class Check>
    void recheckBy(const Draft& d, Check check)
    {
        recheck = [&d, check](const QString& no, QList<Line>& lines) {
            Draft work = d;
            work.number = no;
            work.lines = lines;
            const QString refusal = check(work, true);
            lines = work.lines;
            return refusal;
        };
    }

    // The header of draft `d` (its number, date, currency, remark and rate) with `partner`, and its lines.
    template <class Draft>
    void take(const Draft& d, const QString& partner)
    {
        number = d.number;
        date = d.date;
        partnerId = partner;
        currency = d.currency;
        remark = d.remark;
        rate = d.rate;
        lineRows = d.lines;
    }
    // run, and on success the number saved into d.number.
    template <class Draft>
    DocumentSave::Result runFor(Draft& d, bool isNew)
    {
        const DocumentSave::Result r = run(isNew);
        if (r == DocumentSave::Result::Saved)
            d.number = number;
        return r;
    }
};

}  // namespace validation
