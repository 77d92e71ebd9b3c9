#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class PartnerRelation;
class clsBP;
class clsReport;

// Parts the documents' prints share (purchase orders, receipts, returns; the returns notes' tax invoices).
namespace documents {

struct PrintJob;
using PrintParameters = QList<QPair<QString, QString>>;

// The unit word of an amount in words: the description of the currency, "Rupiah" when the currency is not
// found (or, with `blankIsRupiah`, found without a description). Nothing when the currency could not be read:
// the failure is told (under the work in progress, the print naming its document) and the print stops, the
// amount never worded in another currency's name.
std::optional<QString> currencyWord(const QString& currencyId, bool blankIsRupiah = false);

// The opening parameters of a goods document's print: the amount in words (TERBILANG), its VAT percent (PPN),
// the operator (DIBUAT) and the company (PT).
PrintParameters goodsPrintOpening(const QString& words, double pctPpn);

// The footer of a goods document's print: the header discount (DISKON), the VAT amount (NILAIPPN) and the amount
// due (TOTAL), as plain amounts.
PrintParameters goodsPrintFooter(double discount, double vat, double total);

// An amount as a note prints it in figures: its currency, a space, two decimals with thousands separators.
QString currencyAmount(const QString& currencyId, double amount);

// What a note to a partner shows of itself (the credit notes' "NotaCredit").
struct PartnerNote {
    QString number;  // printed as Faktur where given
    QDate date, dueDate;
    QString currencyId;
    double amount = 0;
    QString words, remark;
};
// The parameters of a note to a partner in their order: the company (PT), the number (Faktur, where given), the
// date (Tanggal), the partner's name (Customer) and address (Alamat), the due date (JthTempo), the amount in
// figures (Jumlah) and in words (Terbilang), the remark (Keterangan) and the operator (DiBuat).
PrintParameters partnerNoteParameters(const PartnerRelation& partner, const PartnerNote& note);

// One party of a returns note's tax invoice: its name, address, tax number (NPWP), PKP number and PKP date.
struct TaxParty {
    QString name, address, npwp, nppkp;
    QDate since;
};
// The login company and location as a party, and a partner's tax identity as clsBP::FindDataTax read it.
TaxParty companyTaxParty();
TaxParty partnerTaxParty(const clsBP& bp);
// The parameters of a returns note's tax invoice ("ReturSTD") in their order: the note's own tax serial and that
// of the invoice whose goods came back (NORETUR, NOPAJAK), the seller (..PKP) and the buyer (..PBKP, PEMBELI),
// that invoice's tax date (TGLPAJAK), the note's tax date spelled out (TANGGAL), the VAT and the rate.
PrintParameters taxReturnParameters(const QString& returnNo, const QString& taxNo, const TaxParty& seller, const TaxParty& buyer,
                                    const QDate& taxDate, const QDate& noteDate, double vat, double rate,
                                    const QString& vatIdr = QString());
// A returns note's tax numbers as its tax invoice prints them: the note's own serial and that of the invoice its
// goods came from (both empty while the note has no tax record of its own), their dates, the VAT and the rate.
struct NoteTaxNumbers {
    bool found = false;
    bool read = true;  // false: a read of the tax records failed (never taken as "no tax record")
    QString returnNo, taxNo;
    QDate returnDate, taxDate;
    double vat = 0, rate = 1;
    QString vatIdr;  // the rupiah VAT the note claims back, of a foreign note; empty for a rupiah note
};
// The tax numbers of `note`, a returns note of either side, by its FindTaxNo: the dates as that read leaves them,
// the note's VAT, its rupiah VAT when it is foreign and its tax record's rate.
template <class Note>
NoteTaxNumbers noteTaxNumbers(const Note& note)
{
    Note tax;
    NoteTaxNumbers t;
    const quint64 failures = db::Connection::failureCount();
    t.found = tax.FindTaxNo(note.NoFaktur);
    t.read = db::Connection::failureCount() == failures;
    if (t.found) {
        t.returnNo = tax.PajakNo;
        t.taxNo = tax.PajakJualNo;
    }
    t.returnDate = tax.PajakTgl;
    t.taxDate = tax.PajakJualTgl;
    t.vat = note.JlhPPN;
    t.rate = tax.PajakKurs;
    if (note.CurrencyId.trimmed() != QLatin1String("IDR"))
        t.vatIdr = QString::number(note.Total_PPN, 'g', 15);
    return t;
}

// Prints `job` on the rows of a report read for the job's number: `open` reads them (clsReport with the number
// set); nothing is printed when the read failed (the error state holds the failure).
void printReportRows(const PrintJob& job, const std::function<void(clsReport&)>& open);

}  // namespace documents
