#pragma once

#include <QList>

#include <array>

class QString;

// The arithmetic of a delivery: one line, the document's totals, the header discount's share per line and the
// unit price of a net-price order line. Plain functions over numbers, so the entry window and its tests use
// the same code. Rounding (clsSystem::XRound, half up) happens exactly where written below, nowhere else.
namespace sales {

using Percents = std::array<double, 6>;

struct JualLine {
    double gross = 0;      // XRound(price x quantity, 2)
    double rest = 0;       // gross less the six cascaded discounts (documents::cascadeLine)
    double jlhDisc = 0;    // gross - rest when the discounts add up to more than 0, else 0
    double amount = 0;     // gross - jlhDisc
    bool hasNetto = false; // false for a quantity of 0: the net price cell keeps what it held
    double netto = 0;      // XRound(rest / quantity, 2)
};
// Six cascaded percents, each taken of what the earlier ones left and rounded on its own. Negative percents
// are taken as typed; discounts that add up to 0 or less leave the amount at the gross while the net price
// still follows the cascaded rest.
JualLine calcJualLine(double quantity, double price, const Percents& percents);

struct JualTotals {
    double sum = 0;              // line amounts + charge amounts
    double discountPercent = 0;  // discount amount / sum x 100, unrounded; the previous percent for a sum of 0
    double vat = 0;              // (sum - discount amount) x vat percent / 100, unrounded
    double total = 0;            // sum - discount amount + vat
};
// The header discount amount governs; the percent follows it.
JualTotals calcJualTotal(const QList<double>& lineAmounts, const QList<double>& chargeAmounts,
                         double discountAmount, double vatPercent, double previousPercent);

// The header discount spread over the lines: each line's ratio XRound(amount / sum, 2), its share
// XRound(discount x ratio, 0); the last line takes what the others left, so the shares always add up to the
// discount, also when the sum holds charges that no line carries. A sum of 0 gives every line but the last 0.
QList<double> globalDiscShares(const QList<double>& lineAmounts, double sum, double discountAmount);

// The unit price of a net-price order line: every percent folded into the price in turn,
// price - XRound(price x percent / 100, 2) at each step.
double netOrderPrice(double price, const Percents& percents);

// What a sale line was billed for: its quantity, its unit price and its billed amount (after its own
// discount, its share of the delivery's header discount and its share of a discount typed on the invoice that
// billed the delivery), and what the other returns of the line took: their units and the amounts they were
// credited.
struct BilledSaleLine {
    double qty = 0, price = 0, billed = 0;
    double returnedQty = 0, returnedAmount = 0;
};
// Units of a sale line coming back: credited at what they were billed, XRound(billed x qty / sold qty, 2), at
// the sale's unit price, the discount being what the price x quantity (XRound to cents) is above that. The
// returns of a line never credit more than it billed (XRound(billed, 2)): a return is credited at most what
// the others left of it, and the return that takes the line's last units takes exactly that remainder, as the
// header discount's last line takes what the others left.
struct ReturnedLine {
    double price = 0, discount = 0, amount = 0;
};
ReturnedLine returnedAt(const BilledSaleLine& sold, double qty);

// The whole text read as a number ("12.5", "-3", " 7 "); false for an empty text or any other character.
bool strictNumber(const QString& text, double* value);

}  // namespace sales
