/*
 * Works out a receivable invoice's amounts in its own currency and in rupiah from the values
 * passed in, keeping no state between calls. An invoice with billed lines gets its figures from
 * calcTotals, which derives them from the lines, less the down payments deducted; unbilledHome
 * converts typed amounts without looking at lines. Two rates run through the code: the document
 * rate values the sales base, while the tax rate values the base that VAT is taken on. Amounts in
 * IDR skip the tax rate. The last functions supply the remark texts and the next serial for tax
 * invoices.
 */
#include "receivables/ARMath.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"


namespace receivables {

double vatAmount(double base, double percent, const QString& currency) { return documents::vatOf(base, percent, currency); }

// Starts from the typed figures and replaces them only where billed lines give better ones. The
// order matters: the amount decides the discount, both decide the VAT, and the rupiah totals at
// the end use the final discount and percent.
Totals calcTotals(const TotalsInput& in)
{
    Totals t;
    t.amount = in.amount;
    t.discount = in.discount;
    t.ppnPercent = in.ppnPercent;
    t.ppnAmount = in.ppnAmount;
    double sumDpp = 0, sumPpn = 0, sumDppHome = 0, sumDeducted = 0;
    for (const BilledLine& l : in.lines) {
        sumDpp += l.dpp;
        sumPpn += l.ppn;
        // Each line is rounded before it is added, so the rupiah total equals the sum of the
        // rounded lines, which can differ by cents from converting the total once.
        sumDppHome += clsSystem::XRound(l.dpp * l.rate, 2);
    }
    for (const Deduction& d : in.deductions) {
        const Deduction rounded{clsSystem::XRound(d.dpp, 2), clsSystem::XRound(d.ppn, 2)};
        t.deductions << rounded;
        sumDeducted += rounded.dpp;
    }
    // Without lines the typed amount, discount, percent and VAT stay as they came in, and the
    // deductions are not taken off the amount.
    if (!in.lines.isEmpty()) {
        t.amount = sumDpp - sumDeducted;
        // A new amount takes the discount percent along, as leaving the amount box does; an amount that stays
        // keeps the discount as typed (its percent need not give it back exactly).
        if (clsSystem::XRound(t.amount - in.amount, 2) != 0)
            t.discount = t.amount * in.discountPercent / 100;
        // sumPpn serves only as a test of whether the lines carry VAT. The VAT itself is worked
        // out anew on the net amount after discount, at the invoice date's percent when this test
        // passes and at the typed percent otherwise.
        if (t.amount > 0 && sumPpn > 0)
            t.ppnPercent = clsSystem::VAT(in.invoiceDate);
        t.ppnAmount = vatAmount(t.amount - t.discount, t.ppnPercent, in.currency);
    }
    if (in.currency == QLatin1String("IDR")) {
        t.totalPpnIdr = t.ppnAmount;
    } else {
        // The base is rounded to two decimals before the VAT is taken. For example, 800 less a
        // discount of 40 at a tax rate of 15,000 gives a base of 11,400,000.
        const double taxBase = clsSystem::XRound((t.amount - t.discount) * in.taxRate, 2);
        t.totalPpnIdr = documents::rupiahVat(taxBase, t.ppnPercent);
    }
    // Deductions and discount are valued at the lines' average rate, and the test keeps the
    // division from a zero total. With lines of 1,000 worth 15,000,000, a deduction of 200 becomes
    // 3,000,000 and a discount of 40 becomes 600,000, leaving 11,400,000.
    if (sumDpp > 0) {
        t.dpAr = clsSystem::XRound(sumDeducted / sumDpp * sumDppHome, 2);
        t.totalDppIdr = sumDppHome - t.dpAr - clsSystem::XRound(t.discount / sumDpp * sumDppHome, 2);
    } else {
        t.totalDppIdr = sumDppHome - t.dpAr;
    }
    return t;
}

// The document rate values the sales base and the tax rate the VAT base, so the two rupiah figures
// may rest on different rates. In IDR the typed VAT is returned unchanged for both VAT fields.
UnbilledHome unbilledHome(double amount, double discount, double ppnPercent, double ppnAmount, double rate,
                          double taxRate, const QString& currency)
{
    UnbilledHome h;
    h.totalDppIdr = clsSystem::XRound((amount - discount) * rate, 2);
    h.ppnAmount = ppnAmount;
    if (currency == QLatin1String("IDR")) {
        h.totalPpnIdr = ppnAmount;
        return h;
    }
    h.totalPpnIdr = documents::rupiahVat(clsSystem::XRound((amount - discount) * taxRate, 2), ppnPercent);
    // A VAT of zero stays zero; a positive one is recomputed from the percent, so 1,000 less 100
    // at 11 percent gives 99 whatever was typed.
    if (ppnAmount > 0)
        h.ppnAmount = clsSystem::XRound((amount - discount) * ppnPercent / 100, 2);
    return h;
}

// Takes the same share of the down payment's rupiah figures as is deducted of its amount, so
// deducting it whole gives back exactly its rounded rupiah value. Deducting 250 of 1,000 booked at
// 15,000,000 gives 3,750,000. Base and VAT choose separately: whichever has no positive figure to
// share is converted by rate instead, the base at the document rate and the VAT at the tax rate.
DeductionHome deductionHome(double dpp, double ppn, double rate, double taxRate, const DownPaymentFigures& dp)
{
    DeductionHome h;
    h.dpp = dp.amount > 0 ? clsSystem::XRound(dpp / dp.amount * dp.totalDppIdr, 2) : clsSystem::XRound(dpp * rate, 2);
    h.ppn = dp.ppn > 0 ? clsSystem::XRound(ppn / dp.ppn * dp.totalPpnIdr, 2) : clsSystem::XRound(ppn * taxRate, 2);
    return h;
}

double taxFactor(const QString& currency, double taxRate) { return currency == QLatin1String("IDR") ? 1.0 : taxRate; }

// In IDR the total already worked out is passed through; otherwise that total is ignored and the
// net amount is valued at the tax rate, as calcTotals does for its VAT base.
double taxBaseHome(const QString& currency, double amount, double discount, double taxRate, double totalDppIdr)
{
    if (currency == QLatin1String("IDR"))
        return totalDppIdr;
    return clsSystem::XRound((amount - discount) * taxRate, 2);
}

// Only the first two characters of the code count, and codes other than "07" and "08" give an
// empty list. The number opening each text equals its place in the list counted from one, so an
// entry inserted midway would break that match.
QStringList facilityRemarks(const QString& transactionCode)
{
    const QString code = transactionCode.left(2);
    if (code == QLatin1String("07"))
        return {
            QStringLiteral("1 - Pajak Pertambahan Nilai Tidak Dipungut berdasarkan PP Nomor 10 Tahun 2012"),
            QStringLiteral("2 - Pajak Pertambahan Nilai atau Pajak Pertambahan Nilai dan Pajak Penjualan atas Barang Mewah tidak dipungut"),
            QStringLiteral("3 - Pajak Pertambahan Nilai dan Pajak Penjualan atas Barang Mewah Tidak Dipungut"),
            QStringLiteral("4 - Pajak Pertambahan Nilai Tidak Dipungut Sesuai PP Nomor 71 Tahun 2012"),
            QStringLiteral("5 - (Tidak ada Cap)"),
            QStringLiteral("6 - PPN dan/atau PPnBM tidak dipungut berdasarkan PMK No. 194/PMK.03/2012"),
            QStringLiteral("7 - PPN Tidak Dipungut Berdasarkan PP Nomor 15 Tahun 2015"),
            QStringLiteral("8 - PPN Tidak Dipungut Berdasarkan PP Nomor 69 Tahun 2015"),
            QStringLiteral("9 - PPN Tidak Dipungut Berdasarkan PP Nomor 96 Tahun 2015"),
            QStringLiteral("10 - PPN Tidak Dipungut Berdasarkan PP Nomor 106 Tahun 2015"),
            QStringLiteral("11 - PPN Tidak Dipungut Sesuai PP Nomor 50 Tahun 2019"),
            QStringLiteral("12 - PPN atau PPN dan PPnBM Tidak Dipungut Sesuai Dengan PP Nomor 27 Tahun 2017"),
            QStringLiteral("13 - PPN ditanggung PEMERINTAH EX PMK 21/PMK.010/21"),
            QStringLiteral("14 - PPN DITANGGUNG PEMERINTAH EKS PMK 102/PMK.010/2021"),
            QStringLiteral("15 - PPN DITANGGUNG PEMERINTAH EKS PMK 239/PMK.03/2020"),
            QStringLiteral("16 - Insentif PPN DITANGGUNG PEMERINTAH EKSEKUSI PMK NOMOR 103/PMK.010/2021"),
            QStringLiteral("17 - PAJAK PERTAMBAHAN NILAI TIDAK DIPUNGUT BERDASARKAN PP NOMOR 40 TAHUN 2021"),
            QStringLiteral("18 - PAJAK PERTAMBAHAN NILAI TIDAK DIPUNGUT BERDASARKAN PP NOMOR 41 TAHUN 2021"),
            QStringLiteral("19 - PPN DITANGGUNG PEMERINTAH EKS PMK 6/PMK.010/2022"),
            QStringLiteral("20 - PPN DITANGGUNG PEMERINTAH EKSEKUSI PMK NOMOR 226/PMK.03/2021"),
            QStringLiteral("21 - PPN ATAU PPN DAN PPnBM TIDAK DIPUNGUT SESUAI DENGAN PP NOMOR 53 TAHUN 2017"),
            QStringLiteral("22 - PPN tidak dipungut berdasarkan PP Nomor 70 Tahun 2021"),
            QStringLiteral("23 - PPN ditanggung Pemerintah Ex PMK-125/PMK.01/2020"),
            QStringLiteral("24 - (Tidak ada Cap)"),
            QStringLiteral("25 - PPN tidak dipungut berdasarkan PP Nomor 49 Tahun 2022"),
            QStringLiteral("26 - PPN tidak dipungut berdasarkan PP Nomor 12 Tahun 2023"),
            QStringLiteral("27 - PPN ditanggung Pemerintah berdasarkan PMK Nomor 38 Tahun 2023"),
        };
    if (code == QLatin1String("08"))
        return {
            QStringLiteral("1 - PPN Dibebaskan Sesuai PP Nomor 146 Tahun 2000 Sebagaimana Telah Diubah Dengan PP Nomor 38 Tahun 2003"),
            QStringLiteral("2 - PPN Dibebaskan Sesuai PP Nomor 12 Tahun 2001 Sebagaimana Telah Beberapa Kali Diubah Terakhir Dengan PP Nomor 31 Tahun 2007"),
            QStringLiteral("3 - PPN dibebaskan berdasarkan Peraturan Pemerintah Nomor 28 Tahun 2009"),
            QStringLiteral("4 - (Tidak ada cap)"),
            QStringLiteral("5 - PPN Dibebaskan Sesuai Dengan PP Nomor 81 Tahun 2015"),
            QStringLiteral("6 - PPN Dibebaskan Berdasarkan PP Nomor 74 Tahun 2015"),
            QStringLiteral("7 - (tanpa cap)"),
            QStringLiteral("8 - PPN DIBEBASKAN SESUAI PP NOMOR 81 TAHUN 2015 SEBAGAIMANA TELAH DIUBAH DENGAN PP 48 TAHUN 2020"),
            QStringLiteral("9 - PPN DIBEBASKAN BERDASARKAN PP NOMOR 47 TAHUN 2020"),
            QStringLiteral("10  -PPN Dibebaskan berdasarkan PP Nomor 49 Tahun 2022"),
        };
    return {};
}

QString nextTaxSerial(const QString& prefix, const QString& yy, const QString& highest)
{
    // Counts on from the last eight characters of the highest serial: one ending in 00000123 gives
    // 00000124. An empty one starts at 1, as does one whose ending is not a number, because
    // toLongLong then returns 0. Padding does not cut, so after 99999999 the number grows to nine
    // digits.
    const qlonglong n = highest.isEmpty() ? 1 : highest.right(8).toLongLong() + 1;
    return QStringLiteral("010.") + prefix + QLatin1Char('-') + yy + QLatin1Char('.') + QString::number(n).rightJustified(8, QLatin1Char('0'));
}

}  // namespace receivables
