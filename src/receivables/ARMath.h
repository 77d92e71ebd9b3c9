#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The arithmetic of a receivable invoice's amounts, apart from its window.
namespace receivables {

struct BilledLine {
    double dpp = 0;
    double ppn = 0;
    double rate = 1;  // the sale's own exchange rate
};

struct Deduction {
    double dpp = 0;
    double ppn = 0;
};

// What the totals are worked out from: the billed lines and deductions as the grids hold them, and the
// window's amount, discount, VAT percent and VAT amount (kept as they are for an invoice without billed lines).
// A billed line's tax base is the sale's amount less its header discount, as the outstanding list offers it.
struct TotalsInput {
    QList<BilledLine> lines;
    QList<Deduction> deductions;
    QString currency;
    QDate invoiceDate;
    double amount = 0;
    double ppnPercent = 0;
    double ppnAmount = 0;
    double taxRate = 1;
    double discountPercent = 0;
    double discount = 0;  // the discount amount as the window holds it
};

struct Totals {
    double amount = 0;
    double discount = 0;
    double ppnPercent = 0;
    double ppnAmount = 0;
    QList<Deduction> deductions;  // each rounded to cents, as the grid shows them afterwards
    double totalDppIdr = 0;       // home-currency tax base (TotalDPP_IDR), net of the discount
    double totalPpnIdr = 0;       // home-currency VAT (TotalPPN_IDR)
    double dpAr = 0;              // home-currency tax base of the deductions (DP_AR)
};

// The VAT amount of `base` at `percent` (documents::vatOf): whole rupiah rounded down for "IDR", to cents for any
// other currency.
double vatAmount(double base, double percent, const QString& currency);

// The invoice's totals: the one computation the window shows, the save stores and the prints and exports read.
// With billed lines the amount is their tax base less the deductions, the VAT percent that of the invoice date
// when both amount and the lines' VAT are above 0 (else as given); when the amount changes the discount follows
// its percent (as leaving the amount box does), else the discount amount stands. The VAT is on the amount less
// the discount. The deductions and the discount are valued in the home currency at the billed lines' average
// rate; the home-currency VAT of a foreign invoice is documents::rupiahVat of the discounted amount at the tax
// rate (to cents).
Totals calcTotals(const TotalsInput& in);

// The home-currency figures of an invoice without billed lines, and its VAT amount as saved. Both stand on
// the amount less its discount; a foreign invoice's home VAT is documents::rupiahVat and its VAT amount
// is worked out again to cents (when it has VAT); an "IDR" invoice keeps its VAT.
struct UnbilledHome {
    double totalDppIdr = 0;
    double totalPpnIdr = 0;
    double ppnAmount = 0;
};
UnbilledHome unbilledHome(double amount, double discount, double ppnPercent, double ppnAmount, double rate,
                          double taxRate, const QString& currency);

// The home-currency value of a deduction: its share of the down-payment invoice's own home-currency tax base
// and VAT when that invoice has an amount (a VAT), else the deduction at its own rate (tax rate).
struct DeductionHome {
    double dpp = 0;
    double ppn = 0;
};
struct DownPaymentFigures {
    double amount = 0;       // JlhFaktur
    double totalDppIdr = 0;  // TotalDPP_IDR
    double ppn = 0;          // PPN
    double totalPpnIdr = 0;  // TotalPPN_IDR
};
// The facility remarks a transaction code offers after "0. <<>>" (codes "07" and "08"; none for another).
QStringList facilityRemarks(const QString& transactionCode);

// The serial that follows `highest` (empty: none yet) for the tax prefix and the two-digit year:
// "010.<prefix>-<yy>.<running number of eight digits>".
QString nextTaxSerial(const QString& prefix, const QString& yy, const QString& highest);

DeductionHome deductionHome(double dpp, double ppn, double rate, double taxRate, const DownPaymentFigures& dp);

// The tax base declared in rupiah: for "IDR" the stored home-currency tax base; for another currency the
// invoice's net amount (amount less discount) at the tax rate, to cents, the base its home VAT stands on.
double taxBaseHome(const QString& currency, double amount, double discount, double taxRate, double totalDppIdr);

// The factor that turns an invoice's own amounts into the rupiah of its tax documents: 1 for "IDR", else the
// tax rate.
double taxFactor(const QString& currency, double taxRate);

}  // namespace receivables
