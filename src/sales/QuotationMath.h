#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The arithmetic of the quotation entry: one line priced from the product's selling price converted at the
// line's rate, six cascaded discounts on it and a delivery cost per unit outside them, and the quotation's
// header sums. Plain functions over numbers; the window reads its cells and writes the answers back.
namespace sales {

// What the operator typed as a quantity: its number, or 1 for 0, a negative number or a word.
double quotationQty(const QString& typed);

struct QuotationLineInput {
    double qty = 0;
    double oriPrice = 0;  // the product's selling price in its own currency
    double rate = 0;      // that currency's rate at the quotation date
    std::array<double, 6> percents{0, 0, 0, 0, 0, 0};
    double ongkir = 0;    // delivery cost per unit
};
struct QuotationLine {
    double harga = 0;     // XRound(oriPrice x rate, 2): a typed price never stands
    double discount = 0;  // on Harga x Qty only, cascaded as the sales order does
    double amount = 0;    // XRound((Harga + ongkir) x Qty, 2) less the discount
    // XRound(net / Qty, 2); none for a quantity of 0 or less (the cell keeps what it held).
    std::optional<double> hargaNet;
    // XRound(ongkir + Harga Net, 2), from the net price the cell holds afterwards (`previousNet` when none).
    double hargaWithOngkir = 0;
};
QuotationLine quotationLine(const QuotationLineInput& in, double previousNet = 0);

struct QuotationTotals {
    double sum = 0;       // line amounts plus charge amounts
    double discount = 0;  // sum x header percent / 100: the percent governs
    double vat = 0;       // (sum - discount) x VAT percent / 100
    double total = 0;     // sum - discount + vat
};
// None of the header sums is rounded. The caller passes the amounts of the lines with a product and the
// charges with an account, wherever they stand in the grids.
QuotationTotals quotationTotals(const QList<double>& lineAmounts, const QList<double>& chargeAmounts,
                                double discountPercent, double vatPercent);

}  // namespace sales
