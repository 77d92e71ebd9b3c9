/*
 * Pins the texts that the tax exports are built from: number forms, file names, cleaned fields,
 * the record lines of the two layouts and the Windows-1252 bytes. The tests need no database or
 * fixture; they pass values in and compare the text that comes out. The small helpers for numbers
 * and cleaning are checked first, and the record lines further down show the same rules at work
 * inside whole rows.
 */
#include "tax/CodePage.h"
#include "tax/TaxFormat.h"

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using namespace tax::fmt;

TEST(TaxFormat, NumberForms)
{
    // One value goes through five formatters side by side because they differ in small ways: whole
    // goes down to an integer, plain keeps the fraction, text also drops the zero before the
    // point, cents rounds to two places without padding, and grouped pads to two places and adds
    // thousands commas.
    struct Case {
        double value;
        const char* whole;
        const char* plain;
        const char* text;
        const char* cents;
        const char* grouped;
    };
    // The ties show two roundings: 0.125 gives 0.12 as cents, half to the even digit, but .13 as
    // grouped money. The whole part goes down, not toward zero, so -2.5 gives -3. The product 0.29
    // * 100 is stored slightly below 29, and a bare floor would make it 28.
    const Case cases[] = {
        {12500, "12500", "12500", "12500", "12500", "12,500.00"},
        {12500.5, "12500", "12500.5", "12500.5", "12500.5", "12,500.50"},
        {1358.0237, "1358", "1358.0237", "1358.0237", "1358.02", "1,358.02"},
        {0.5, "0", "0.5", ".5", "0.5", ".50"},
        {1500, "1500", "1500", "1500", "1500", "1,500.00"},
        {1234567.891, "1234567", "1234567.891", "1234567.891", "1234567.89", "1,234,567.89"},
        {0.125, "0", "0.125", ".125", "0.12", ".13"},
        {0.135, "0", "0.135", ".135", "0.14", ".14"},
        {99.99, "99", "99.99", "99.99", "99.99", "99.99"},
        {0.29 * 100, "29", "29", "29", "29", "29.00"},  // binary noise below the whole unit
        {-2.5, "-3", "-2.5", "-2.5", "-2.5", "-2.50"},
        {0, "0", "0", "0", "0", ".00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wholePart(c.value), QString::fromLatin1(c.whole));
        EXPECT_EQ(plainNumber(c.value), QString::fromLatin1(c.plain));
        EXPECT_EQ(textNumber(c.value), QString::fromLatin1(c.text));
        EXPECT_EQ(centValue(c.value), QString::fromLatin1(c.cents));
        EXPECT_EQ(groupedMoney(c.value), QString::fromLatin1(c.grouped));
    }
    // VAT written unrounded: 11 percent of 12345.67.
    EXPECT_EQ(plainNumber(12345.67 * 11 / 100), QStringLiteral("1358.0237"));
    // Whole percent of a down payment, halves to the even neighbour.
    EXPECT_EQ(downPaymentPercent(125, true, 1000), 12);
    // 135 of 1000 is 13.5 percent and goes up to the even 14, while the 12.5 percent above goes
    // down to 12.
    EXPECT_EQ(downPaymentPercent(135, true, 1000), 14);
    EXPECT_EQ(downPaymentPercent(2500000, true, 10000000), 25);
    // A false flag gives 0 whatever the amounts are, and a zero total below gives 0 instead of a
    // division by zero.
    EXPECT_EQ(downPaymentPercent(2500000, false, 10000000), 0);
    EXPECT_EQ(downPaymentPercent(2500000, true, 0), 0);
}

TEST(TaxFormat, FileNamesJoinOneSeparatorAndCarryTheLastDayOnlyWhenItDiffers)
{
    const QDate d1(2026, 3, 1), d2(2026, 3, 31);
    const QTime t(14, 5, 9);
    // The name is the prefix, the first day as 260301 and the time as 140509; the next case
    // appends 260331 because its last day differs.
    EXPECT_EQ(periodFileName("FK-", d1, d1, t, ".csv"), QStringLiteral("FK-260301140509.csv"));
    EXPECT_EQ(periodFileName("FKDTL-", d1, d2, t, ".txt"), QStringLiteral("FKDTL-260301140509260331.txt"));
    // This form leaves the time out, so two exports of the same period get the same name.
    EXPECT_EQ(periodDaysFileName("FM-", d1, d1, ".csv"), QStringLiteral("FM-260301.csv"));
    EXPECT_EQ(periodDaysFileName("FM-", d1, d2, ".csv"), QStringLiteral("FM-260301260331.csv"));
    EXPECT_EQ(stampedFileName("BP-", QDateTime(d2, t)), QStringLiteral("BP-260331140509.csv"));
    // One slash, none, two, or a backslash at the end of the folder must all lead to the same
    // path.
    for (const char* folder : {"/tmp/out", "/tmp/out/", "/tmp/out\\", "/tmp/out//"})
        EXPECT_EQ(joinPath(QString::fromLatin1(folder), "a.csv"), QStringLiteral("/tmp/out/a.csv")) << folder;
}

TEST(TaxFormat, TextsAreCleanedSoNoValueShiftsAField)
{
    // The bar separates the fields of a record, so one inside a value would shift those after it.
    // A CR LF pair counts as a single break and leaves one blank, not two.
    EXPECT_EQ(field("A|B\r\nC\nD\rE"), QStringLiteral("A B C D E"));
    EXPECT_EQ(taxDigits("01.234.567.8-901.000"), QStringLiteral("012345678901000"));
    EXPECT_EQ(address("Jl. Satu\r\nKota|X\nY"), QStringLiteral("Jl. Satu Kota X Y"));
    // The partner files: LF dropped, CR a blank, on the whole line.
    EXPECT_EQ(removeLineBreaks("A\r\nB"), QStringLiteral("A B"));
    // Unlike field(), which turns a lone LF into a blank, this joins the two sides directly.
    EXPECT_EQ(removeLineBreaks("A\nB"), QStringLiteral("AB"));
    EXPECT_EQ(removeLineBreaks("A\rB"), QStringLiteral("A B"));
    // Each value is cleaned before the bars are put in, and the empty last value still keeps its
    // place: four values, three bars.
    EXPECT_EQ(partnerLine({"P1", "Nama|Satu", "Baris\r\nDua", ""}), QStringLiteral("P1|Nama Satu|Baris Dua|"));
    EXPECT_EQ(stockLine({"S1", "Baut\r\nM8", "x|y"}), QStringLiteral("S1|Baut M8|x y"));
}

TEST(TaxFormat, CommaRecords)
{
    Identity buyer{"01.234.567.8-901.000", "PT Pembeli", "Jl. Satu\r\nKota", "", ""};
    FkInvoice inv;
    inv.noFaktur = "INV-1";
    // The record splits the 16 digits of this number into 01, 0 and 0002600000001, that is 2, 1
    // and 13 digits.
    inv.taxNo = "010.000-26.00000001";
    inv.taxDate = QDate(2026, 3, 5);
    inv.totalDpp = 1000.75;
    inv.totalPpn = 110.08;
    inv.goodsDpp = 1000.75;
    inv.goodsPpn = 110.08;
    inv.isArModul = "1";
    inv.custRef = "PO-77";
    // The amounts keep their cents: the record states what its objects add up to.
    EXPECT_EQ(fkRecord(inv, buyer), QStringLiteral("FK|01|0|0002600000001|3|2026|05/03/2026|012345678901000|PT Pembeli|Jl. Satu Kota|"
                                                   "1000.75|110.08|0||0|0|0|0|INV-1 PO No : PO-77||"));
    // A deduction and a facility code; NULL texts came in empty.
    inv.dpAr = 500.9;
    // The goods amounts now include the deduction: 1000.75 + 500.9 = 1501.65. The record states
    // them first, then the code 2 followed by the remaining totals 1000.75 and 110.08.
    inv.goodsDpp = 1501.65;
    inv.goodsPpn = 165.18;
    inv.idTaxDesc = 7;
    inv.custRef.clear();
    inv.sppb = "SPPB|1";
    EXPECT_EQ(fkRecord(inv, buyer), QStringLiteral("FK|01|0|0002600000001|3|2026|05/03/2026|012345678901000|PT Pembeli|Jl. Satu Kota|"
                                                   "1501.65|165.18|0|7|2|1000.75|110.08|0|INV-1|SPPB 1|"));
    // A down payment wins over a deduction.
    inv.isArModul = "3";
    // The deduction of 500.9 is still set, yet the code turns from 2 to 1.
    EXPECT_TRUE(fkRecord(inv, buyer).contains(QStringLiteral("|7|1|1000.75|110.08|0|")));
    EXPECT_EQ(ltRecord(buyer), QStringLiteral("LT|012345678901000|PT Pembeli|Jl. Satu Kota|-|-|0|0|-|-|-|-|-|-"));
    // An empty identity still yields the full number of fields, so the columns after it stay in
    // place.
    EXPECT_EQ(ltRecord({}), QStringLiteral("LT||||-|-|0|0|-|-|-|-|-|-"));
    EXPECT_EQ(ofRecord({"BOLT|M8", 1500, 2.5, 3800, 50, "3750", "412.5"}), QStringLiteral("OF||BOLT M8|1500|2.5|3800|50|3750|412.5|0|0"));
    // Here the amounts are cut to whole units, 1000.99 to 1000 and 110.99 to 110, whereas the FK
    // record above keeps its cents.
    EXPECT_EQ(fmRecord({"010.000-26.00000001", QDate(2026, 12, 31), 1000.99, 110.99}, {}),
              QStringLiteral("FM|01|0|0002600000001|12|2026|31/12/2026||||1000|110|0|1"));
}

TEST(TaxFormat, Layout2025Rows)
{
    Invoice2025 inv;
    inv.row = 40000;  // past a 16-bit counter
    inv.taxDate = QDate(2025, 1, 31);
    // Lies in another month than the tax date on purpose: the row shows 2025/01/31 as its date but
    // 022025 as its period, so the period comes from the invoice date.
    inv.invoiceDate = QDate(2025, 2, 3);
    inv.taxJenis = "04";
    inv.noFaktur = "INV-1";
    inv.custRefNo = "PO|9";
    Identity buyer{"01.234.567.8-901.000", "PT B", "Jl\r\nKota", "0123.45-6", "b@x.id"};
    EXPECT_EQ(invoice2025Row(inv, "9.8-7", buyer),
              QStringLiteral("40000|2025/01/31|Normal|04|||022025|INV-1,PO 9||987|012345678901000|TIN|IDN|-|PT B|Jl Kota|b@x.id|0123456"));
    // The number is padded to two digits behind both prefixes, 7 giving TD.00507 and TD.01107; 112
    // further down is longer and is kept whole.
    inv.idTaxDesc = 7;
    inv.custRefNo.clear();
    EXPECT_TRUE(invoice2025Row(inv, "", {}).contains(QStringLiteral("|Normal|04|TD.00507||022025|INV-1|TD.01107|||TIN|IDN|-||||")));
    inv.idTaxDesc = 112;
    EXPECT_TRUE(invoice2025Row(inv, "", {}).contains(QStringLiteral("|TD.005112|")));
    EXPECT_EQ(sellerLine("01.234.567.8-901.000"), QStringLiteral("NPWP Penjual|012345678901000"));

    struct Case {
        Detail2025 d;
        const char* line;
    };
    // The other-value base is 11/12 of the row's base: 100 gives 91.67, and 12 % of that is 11.
    // The rate passed last does not change this, as the rows with 11 and 12 both show for a base
    // of 100. Goods codes come out with six digits, 87 as 870000 and none as 000000. Rows flagged
    // true become B, with 000000 and UM.0030 in place of the code and unit passed.
    const Case cases[] = {
        // The VAT is 12 % of the row's own other-value base, to cents.
        {{1, false, "8708.29.90", "BOLT", "Pieces", 120, 1, 0, 120, 11}, "1|A|870800|BOLT|Pieces|120|1|0|120|110|12|13.2|0|0"},
        {{2, false, "", "X", "", 100, 0.5, 5, 100, 11}, "2|A|000000|X||100|0.5|5|100|91.67|12|11|0|0"},
        {{3, false, "87", "X", "U", 1, 1, 0, 1, 11}, "3|A|870000|X|U|1|1|0|1|0.92|12|0.11|0|0"},
        {{4, true, "8708", "ONGKIR", "ignored", 50, 2, 0, 100, 12}, "4|B|000000|ONGKIR|UM.0030|50|2|0|100|91.67|12|11|0|0"},
        {{5, true, "", "Jasa", "", 1200, 1, 200, 1000, 11}, "5|B|000000|Jasa|UM.0030|1200|1|200|1000|916.67|12|110|0|0"},
        {{6, false, "", "POMPA", "Pieces", 14712172, 1, 0, 14712172, 11},
         "6|A|000000|POMPA|Pieces|14712172|1|0|14712172|13486157.67|12|1618338.92|0|0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail2025Row(c.d), QString::fromLatin1(c.line));

    EXPECT_EQ(saleText("BOLT M8", 10, " PCS ", 1500), QStringLiteral("BOLT M8 SEBANYAK 10 PCS DENGAN HARGA JUAL SEBESAR RP.1,500.00 PER PCS"));
    // Quantity and price drop the zero before the point, so the fixed RP. followed by .50 gives
    // two points in a row.
    EXPECT_EQ(saleText("X", 0.5, "KG", 0.5), QStringLiteral("X SEBANYAK .5 KG DENGAN HARGA JUAL SEBESAR RP..50 PER KG"));
    EXPECT_EQ(repaymentText("BOLT"), QStringLiteral("PELUNASAN ATAS PEMBELIAN BOLT"));
    EXPECT_EQ(downPaymentText(25, "BOLT M8"), QStringLiteral("UANG MUKA 25% ATAS PEMBELIAN BOLT M8"));
}

TEST(TaxFormat, Windows1252HoldsItsOwnCharactersAndMarksTheRest)
{
    // The emoji takes two UTF-16 units in a QString but must give one question mark, not two; the
    // Chinese character gives the second. The euro sign and the curly quote do have bytes of their
    // own, 80 and 93.
    const QString text = QString::fromUtf8("A\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C\xF0\x9F\x98\x80\xE4\xB8\xAD");  // A é € “ 😀 中
    EXPECT_EQ(tax::toWindows1252(text), QByteArray("A\xE9\x80\x93??"));
    EXPECT_EQ(tax::toWindows1252(QStringLiteral("plain|text")), QByteArray("plain|text"));
}
