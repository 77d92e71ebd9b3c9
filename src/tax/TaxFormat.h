#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The records of the tax export files as pure functions: values in, one line out (without its line end).
// Numbers are written without the locale: "." as decimal mark, "," grouping only where "#,###.00" asks.
//
// Every text value is cleaned so that no value can shift the fields or records after it: a "|" becomes a blank,
// and so does a line break (CR LF as one blank) in a field that has no cleaning of its own. The buyer's and
// seller's address keeps its own rule (LF to a blank, CR dropped), and the partner files pass the whole line
// through removeLineBreaks (LF dropped, CR to a blank).
namespace tax::fmt {

// --- numbers ---------------------------------------------------------------------------------------------------
// The value with its fraction dropped (rounded down), as a whole number without grouping.
QString wholePart(double value);
qint64 wholeValue(double value);
// The value as a decimal number without grouping, its fraction (if any) after ".", no trailing zeros, at most 15
// significant digits: 12500, 12500.5, 1358.0237, 0.5.
QString plainNumber(double value);
// The same without the "0" before the mark of a value below 1 (".5"): the quantity inside a line text.
QString textNumber(double value);
// Rounded to 2 decimals, an exact half going to the even neighbour (textformat::DecimalRound::halfEven), written
// as a plain number.
QString centValue(double value);
// "#,###.00": grouped by thousands, exactly two decimals, no digit before the mark below 1 (1,500.00, .50).
QString groupedMoney(double value);

// --- texts -----------------------------------------------------------------------------------------------------
// A text value as one field: "|" and line breaks become blanks.
QString field(const QString& text);
// A tax id: every "." and "-" removed.
QString taxDigits(const QString& text);
// An address on one line: LF to a blank, CR removed ("|" to a blank as well).
QString address(const QString& text);
// A whole line of the partner files: LF removed, then CR to a blank.
QString removeLineBreaks(const QString& text);

// --- file names ------------------------------------------------------------------------------------------------
// folder + one separator + name, whatever separators the folder ends with.
QString joinPath(const QString& folder, const QString& name);
// prefix + first day "yyMMdd" + time "hhmmss" + last day "yyMMdd" when it differs + extension.
QString periodFileName(const QString& prefix, const QDate& from, const QDate& to, const QTime& time, const QString& ext);
// prefix + first day + last day when it differs + extension (no time: the input-tax file).
QString periodDaysFileName(const QString& prefix, const QDate& from, const QDate& to, const QString& ext);
// prefix + "yyMMddhhmmss" + ".csv" (the master-data files).
QString stampedFileName(const QString& prefix, const QDateTime& at);

// --- records ---------------------------------------------------------------------------------------------------
// A partner's tax identity in force; all empty when it has none.
struct Identity {
    QString npwp, name, address, nppkp, email;
};

extern const char* const kFkHeader[3];
extern const char* const kFmHeader;
extern const char* const k2025InvoiceHeader;
extern const char* const k2025DetailHeader;
extern const char* const kStockHeader;
extern const char* const kPartnerHeader;
extern const char* const kContactHeader;
extern const char* const kPartnerTaxHeader;

// An invoice's FK record. Its amounts keep their cents: JUMLAH_DPP and JUMLAH_PPN are the goods declared (the sum
// of its OF records as written: goodsDpp, goodsPpn), the down-payment fields what this invoice itself declares
// (totalDpp, totalPpn) where it is a down payment or deducts one (dpAr above 0).
struct FkInvoice {
    QString noFaktur;
    QString taxNo;
    QDate taxDate;
    double totalDpp = 0, totalPpn = 0, dpAr = 0, goodsDpp = 0, goodsPpn = 0;
    QString isArModul;
    int idTaxDesc = 0;
    QString custRef;
    QString sppb;
};
QString fkRecord(const FkInvoice& inv, const Identity& buyer);
QString ltRecord(const Identity& buyer);

// One taxed object, its values already taken from its source row.
struct OfObject {
    QString name;
    double harga = 0, qty = 0, total = 0, discount = 0;
    QString dpp, ppn;  // plain or cent values, as the kind of object asks
};
QString ofRecord(const OfObject& o);

struct FmInvoice {
    QString taxNo;
    QDate taxDate;
    double totalDpp = 0, totalPpn = 0;
};
QString fmRecord(const FmInvoice& inv, const Identity& seller);

struct Invoice2025 {
    qint64 row = 0;
    QDate taxDate, invoiceDate;
    QString taxJenis;
    int idTaxDesc = 0;
    QString noFaktur, custRefNo;
};
QString sellerLine(const QString& sellerNpwp);
QString invoice2025Row(const Invoice2025& inv, const QString& sellerNppkp, const Identity& buyer);

struct Detail2025 {
    qint64 row = 0;
    bool charge = false;
    QString hsCode;
    QString text;
    QString uom;
    double harga = 0, qty = 0, discount = 0, amount = 0, pctPpn = 0;
};
// One detail row: its VAT is 12 % of its own other-value base (11/12 of its amount), both to cents.
QString detail2025Row(const Detail2025& d);

// The line texts of the 2025 detail rows.
QString repaymentText(const QString& name);
QString saleText(const QString& name, double qty, const QString& unit, double price);
QString downPaymentText(qint64 percent, const QString& name);
// The down payment's share of its order, in whole percent (halves to even); 0 when the order is not found or its
// total is not above 0.
qint64 downPaymentPercent(double taxBase, bool orderFound, double orderTotal);

// The master-data lines: the values joined by "|", each cleaned of "|"; the product line also of line breaks,
// the partner lines through removeLineBreaks as a whole.
QString stockLine(const QStringList& values);
QString partnerLine(const QStringList& values);
QString formatDate(const QDate& d);  // "yyyy/MM/dd", empty for an invalid date

}  // namespace tax::fmt
