#pragma once

#include <optional>

#include <QDate>
#include <QString>

class clsAR;

// The prints of the receivable invoice list, acting on the invoice on which the list record set of `ar` stands
// (nothing, silently, on an empty list): the invoice in three layouts, the receipt in two and the tax invoice.
// Each reads the invoice (GetData), fills its template with the rows of clsReport and, only when the operator
// really printed, sets the invoice's print mark. A print whose mark is already set goes to the printer only
// with right 4 of "INV_SJ_REPRINT"; without it the report is shown as a preview that cannot print. Each
// answers true when it changed the invoice, so that the list is to be refreshed.
namespace receivables {

// The invoice layouts of the "Print" menu: "" the plain invoice, "2" and "3" the bonded-zone layouts.
// Half or full page as the operator answers; the plain invoice changed its layout for invoices dated from 2025.
QString invoiceTemplate(const QString& mode, const QDate& invoiceDate, bool halfPage);
// The tax-invoice layout by invoice kind ("3" a down payment) and currency.
QString taxInvoiceTemplate(const QString& kind, const QString& currencyId);

// The invoice (right 4 of "INV_AR"): after its first real print PrnInv is set and an unposted invoice is
// posted over its own number and GL date through the posting gate (post right 5 of "INV_AR", close date, lock
// date); a refusal is told and leaves the invoice printed and unposted.
bool PrintFaktur(clsAR& ar, const QString& mode);
// "Invoice II" and "Invoice III": only for an invoice whose VAT is not collected (FreePPN).
bool PrintBondedFaktur(clsAR& ar, const QString& mode);
// The receipt, layout 1 "Kwitansi", any other "Kwitansi2": only after the invoice itself was printed; sets
// PrnKW, never posts.
bool PrintKwitansi(clsAR& ar, int layout);
// The tax invoice: the seller of the login's location, the buyer's newest tax identity, the serial, tax date
// and exchange-rate decree of the invoice's output-tax record; sets PrnFP.
bool PrintFakturPajak(clsAR& ar);

// " Surat Jalan " followed by the sales the invoice bills, by number, separated by ","; " Surat Jalan" for
// an invoice that bills none.
QString GetSuratJalanList(const QString& invoice);
// The tax base of the down payments the invoice deducts (0 for none); nothing when it could not be read (told).
std::optional<double> GetPanjarTotal(const QString& invoice);
// True when a sale the invoice bills has charge lines; nothing when it could not be read (told).
std::optional<bool> HasCharges(const QString& invoice);
// A number as a print parameter: plain text without grouping or trailing zeros ("0", "110", "1234.5").
QString plainNumber(double value);

}  // namespace receivables
