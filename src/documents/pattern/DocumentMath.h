#pragma once

#include <QDate>

#include <array>
#include <span>

class QString;

// The arithmetic of document lines and totals. Amounts are rounded with clsSystem::XRound (half up) exactly
// where written here and nowhere else.
namespace documents {

// A cell read as the operator typed it: its leading number (blanks skipped, a sign, digits and one decimal
// point); a comma ends the number ("1,000" reads 1), a cell that does not begin with a number reads 0.
double cellNumber(const QString& text);
// A number as this code writes it into a cell: plain, without grouping, without needless decimals.
QString cellText(double value);
// A date cell: "yyyy-MM-dd" as the cells hold dates (a time of day after it is passed over), or as the
// operator types one: dd-MM-yyyy, dd-MMM-yyyy, dd/MM/yyyy, yyyy/MM/dd, d-M-yyyy. Null when the text is no date.
QDate cellDate(const QString& text);
// A date as the cells hold it, "yyyy-MM-dd"; empty for a null date.
QString cellDateText(const QDate& date);

struct LineAmount {
    double gross = 0;     // price x quantity, rounded to 2 decimals unless the document keeps it whole
    double discount = 0;  // gross - net when the cascaded discounts add up to more than 0, else 0
    double amount = 0;    // gross - discount
    double net = 0;       // what the cascade left of the gross, not rounded (a net price is taken of it)
};
// Whether a line's gross (price x quantity) is rounded to 2 decimals before the discounts are taken of it.
// Orders, receipts and sales round it; the purchase request keeps it as it is, so its discount is the
// unrounded gross less the rounded net (held to the 6 decimals a cell carries, see cellText) and a line
// without discount keeps the unrounded gross as its amount.
enum class Gross { Rounded, Unrounded };
// Cascaded percents (four on purchase lines, six on sales orders): each is taken, rounded to 2 decimals on its
// own, of what the earlier ones left; the net is rounded to 2 decimals. Discounts that add up to 0 or less
// (negative percents) give no discount.
LineAmount cascadeLine(double quantity, double price, std::span<const double> percents, Gross gross = Gross::Rounded);
// The four percents of a purchase line, as a window reads them from its cells.
inline LineAmount cascadeLine(double quantity, double price, const std::array<double, 4>& percents,
                              Gross gross = Gross::Rounded)
{
    return cascadeLine(quantity, price, std::span<const double>(percents), gross);
}

struct Totals {
    double sum = 0;          // lines plus charges, not rounded
    double discount = 0;     // XRound(percent x sum / 100, 2)
    double vat = 0;          // XRound(vat percent x (sum - discount) / 100, 2)
    double total = 0;        // vat + sum - discount
};
// The percent governs: the discount amount is derived from it.
Totals documentTotals(double sum, double discountPercent, double vatPercent);
// Totals with a typed discount amount (the percent follows from it where the sum allows).
Totals documentTotalsWithAmount(double sum, double discountAmount, double vatPercent);
// The percent a typed discount amount stands for: XRound(amount / sum x 100, 2); `current` when sum is 0.
double discountPercentOf(double amount, double sum, double current);

// VAT told outward. Rupiah VAT is whole rupiah rounded down, as the tax office's rule has it (the fraction of
// a rupiah dropped, never rounded up: 170.99 gives 170): the one rule of every document that states VAT in
// rupiah (a rupiah invoice's VAT, a foreign invoice's or down payment's home VAT, a credit note's, a sales
// return's), so that a note crediting an invoice's goods never reclaims more than the VAT charged on them.
// wholeRupiah is that rounding (textformat::DecimalRound::down to 0: binary error such as 626,068.9999999 for
// 626,069 does not cost a rupiah); rupiahVat the VAT of a rupiah tax base at `percent`.
double wholeRupiah(double amount);
double rupiahVat(double base, double percent);
// The VAT of a base in its document's currency: rupiahVat for "IDR", to cents for any other currency.
double vatOf(double base, double percent, const QString& currency);

}  // namespace documents
