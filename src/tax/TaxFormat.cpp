/*
 * Builds the text of the pipe-separated tax and master-data exports, together with their header
 * lines and file names. A record function turns amounts into text with the number helpers, strips
 * separators from texts with the cleaners, and joins the results with "|". The small field-group
 * helpers return several neighbouring columns at once and are shared by the FK, LT and FM records.
 * Columns are matched to the header constants by position alone, so a header and its record
 * function have to change together. Nothing here keeps state, so the functions can be called in
 * any order.
 */
#include "tax/TaxFormat.h"

#include "platform/format/DecimalRound.h"

#include <QLatin1Char>

#include <cmath>

namespace tax::fmt {
namespace {

// Amounts read from NUMERIC columns carry binary noise (0.29 * 100 = 28.999999999999996); six decimals are
// far below any amount these files hold, so rounding there first keeps a whole part from losing a unit.
double denoised(double value) { return std::round(value * 1e6) / 1e6; }

QString trimmedFraction(QString s)
{
    // Without a mark the zeros belong to the whole number: "1000" must not shrink to "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        // The mark goes once its zeros are gone: "12500.000" becomes "12500." and then "12500".
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative value prints as "-0.000…" and trims to "-0"; the sign is dropped so that
    // zero has one spelling.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Works on the finished text: "0.5" gives ".5", "-0.5" gives "-.5", while "0" and "10.5" match
// neither prefix and pass through.
QString withoutLeadingZero(QString s)
{
    if (s.startsWith(QLatin1String("0.")))
        return s.mid(1);
    if (s.startsWith(QLatin1String("-0.")))
        return QLatin1Char('-') + s.mid(2);
    return s;
}

// An id of 0 means no code and leaves the field empty. Others are padded to two digits after the
// prefix: "TD.005" with 7 gives "TD.00507", with 12 "TD.00512".
QString idCode(const char* prefix, int id)
{
    if (id == 0)
        return {};
    QString digits = QString::number(id);
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return QString::fromLatin1(prefix) + digits;
}

}  // namespace

// --- numbers ---------------------------------------------------------------------------------------------------

qint64 wholeValue(double value) { return static_cast<qint64>(std::floor(denoised(value))); }

QString wholePart(double value) { return QString::number(wholeValue(value)); }

QString plainNumber(double value)
{
    // log10 below has no usable result for zero, infinity or NaN, so these are written as "0"
    // first.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // Digits before the mark, counting the lone "0" of a value below 1 as one: 1358.0237 has 4,
    // which leaves 11 decimals. The total of 15 stays within what a double holds reliably, so
    // binary noise is not printed. From 15 whole digits on, no decimals are left.
    const int intDigits = std::abs(value) < 1 ? 1 : static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    const int decimals = std::max(0, 15 - intDigits);
    return trimmedFraction(QString::number(value, 'f', decimals));
}

QString textNumber(double value) { return withoutLeadingZero(plainNumber(value)); }

QString centValue(double value) { return plainNumber(textformat::DecimalRound::halfEven(value, 2)); }

// Rounds once to whole cents and then works on integers, so the whole part and the fraction cannot
// disagree after a carry: 1.999 becomes 200 cents and prints as "2.00".
QString groupedMoney(double value)
{
    const bool negative = value < 0;
    const qint64 cents = static_cast<qint64>(std::llround(textformat::DecimalRound::halfAwayFromZero(std::abs(value), 2) * 100));
    const qint64 whole = cents / 100;
    QString frac = QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
    QString digits = whole == 0 ? QString() : QString::number(whole);
    // Inserts from the right, so the positions still to come are not shifted: "1234567" becomes
    // "1234,567" and then "1,234,567".
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    // The sign depends on the rounded cents, so -0.001 prints as ".00" and not "-.00".
    return (negative && cents != 0 ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') + frac;
}

// --- texts -----------------------------------------------------------------------------------------------------

QString field(const QString& text)
{
    QString s = text;
    // The CR LF pair goes first; otherwise the two single replacements below would leave two
    // blanks for one line break.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    return s;
}

// Characters other than "." and "-" stay, blanks and letters included; field() then keeps a stray
// "|" or line break from splitting the record.
QString taxDigits(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('-'));
    return field(s);
}

// CR LF gives one blank here too, but a CR on its own vanishes and joins the texts on either side
// of it.
QString address(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.remove(QLatin1Char('\r'));
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    return s;
}

QString removeLineBreaks(const QString& text)
{
    QString s = text;
    // LF has to go before CR is replaced, which gives one blank for CR LF. A lone LF leaves no
    // blank behind.
    s.remove(QLatin1Char('\n'));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// --- file names ------------------------------------------------------------------------------------------------

QString joinPath(const QString& folder, const QString& name)
{
    QString f = folder.trimmed();
    // Strips both kinds of separator, however many there are. A root folder "/" is emptied by this
    // and gets its separator back in the return.
    while (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
        f.chop(1);
    return f + QLatin1Char('/') + name;
}

// The time stands between the two days, in 24-hour form, so runs over the same period at different
// seconds get different names. A one-day period names its day once.
QString periodFileName(const QString& prefix, const QDate& from, const QDate& to, const QTime& time, const QString& ext)
{
    return prefix + from.toString(QStringLiteral("yyMMdd")) + time.toString(QStringLiteral("HHmmss"))
           + (to == from ? QString() : to.toString(QStringLiteral("yyMMdd"))) + ext;
}

// Carries no time, so a second run over the same period yields the same name.
QString periodDaysFileName(const QString& prefix, const QDate& from, const QDate& to, const QString& ext)
{
    return prefix + from.toString(QStringLiteral("yyMMdd")) + (to == from ? QString() : to.toString(QStringLiteral("yyMMdd"))) + ext;
}

QString stampedFileName(const QString& prefix, const QDateTime& at)
{
    return prefix + at.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".csv");
}

// --- records ---------------------------------------------------------------------------------------------------

const char* const kFkHeader[3] = {
    "FK|KD_JENIS_TRANSAKSI|FG_PENGGANTI|NOMOR_FAKTUR|MASA_PAJAK|TAHUN_PAJAK|TANGGAL_FAKTUR|NPWP|NAMA|ALAMAT_LENGKAP|"
    "JUMLAH_DPP|JUMLAH_PPN|JUMLAH_PPNBM|ID_KETERANGAN_TAMBAHAN|FG_UANG_MUKA|UANG_MUKA_DPP|UANG_MUKA_PPN|UANG_MUKA_PPNBM|"
    "REFERENSI",
    "LT|NPWP|NAMA|JALAN|BLOK|NOMOR|RT|RW|KECAMATAN|KELURAHAN|KABUPATEN|PROPINSI|KODE_POS|NOMOR_TELEPON",
    "OF|KODE_OBJEK|NAMA|HARGA_SATUAN|JUMLAH_BARANG|HARGA_TOTAL|DISKON|DPP|PPN|TARIF_PPNBM|PPNBM"};
// A namespace-level const has internal linkage by default; the extern declarations in TaxFormat.h,
// included above, are what make these constants visible to other sources.
const char* const kFmHeader =
    "FM|KD_JENIS_TRANSAKSI|FG_PENGGANTI|NOMOR_FAKTUR|MASA_PAJAK|TAHUN_PAJAK|TANGGAL_FAKTUR|NPWP|NAMA|ALAMAT_LENGKAP|"
    "JUMLAH_DPP|JUMLAH_PPN|JUMLAH_PPNBM|IS_CREDITABLE";
const char* const k2025InvoiceHeader =
    "Baris|Tanggal Faktur|Jenis Faktur|Kode Transaksi|Keterangan Tambahan|Dokumen Pendukung|Period Dok Pendukung|"
    "Referensi|Cap Fasilitas|ID TKU Penjual|NPWP/NIK Pembeli|Jenis ID Pembeli|Negara Pembeli|Nomor Dokumen Pembeli|"
    "Nama Pembeli|Alamat Pembeli|Email Pembeli|ID TKU Pembeli";
const char* const k2025DetailHeader =
    "Baris|Barang/Jasa|Kode Barang Jasa|Nama Barang/Jasa|Nama Satuan Ukur|Harga Satuan|Jumlah Barang Jasa|Total Diskon|"
    "DPP|DPP Nilai Lain|Tarif PPN|PPN|Tarif PPnBM|PPnBM";
const char* const kStockHeader = "Kode Barang|HS Code|Lartas|Nama Barang|Unit|Merek|Kategori|Keterangan";
const char* const kPartnerHeader =
    "Kode|Nama|Address|city|state|zipcode|country|business|phone|fax|email|website|area|terms|notes|limit|Group|"
    "termsdesc|jadwal|jadwaljam|portal|insurance|insurancerate|bptype|bptax|BPRate";
const char* const kContactHeader =
    "BP_Id|First_Name|Middle_Name|Last_name|Title|Nick_Name|Address|City|State|ZipCode|Country|Phone|Mobile|Position|Email";
const char* const kPartnerTaxHeader = "BP_Id|TglKukuh|TglKuasa|Seri|Npwp|AtasNama|NPPKP|Alamat|Kuasa|Jabatan";

namespace {

// The tax number's digits split as transaction code (2), replacement flag (1) and number (the rest).
QStringList taxNumberFields(const QString& taxNo)
{
    // Cleaning comes before the split because positions count digits only: "010.000-25.12345678"
    // becomes "01", "0" and "0002512345678". A number that is too short yields empty strings, so
    // the record still gets its three columns.
    const QString d = taxDigits(taxNo);
    return {d.left(2), d.mid(2, 1), d.mid(3)};
}

// Month and year are written without padding, the full date with it. An invalid date gives "0",
// "0" and an empty text, still three columns.
QStringList dateFields(const QDate& d)
{
    return {QString::number(d.month()), QString::number(d.year()), d.toString(QStringLiteral("dd/MM/yyyy"))};
}

QStringList identityFields(const Identity& who)
{
    return {taxDigits(who.npwp), field(who.name), address(who.address)};
}

}  // namespace

QString fkRecord(const FkInvoice& inv, const Identity& buyer)
{
    // Module "3" marks the invoice as a down payment itself. It takes precedence over a deduction:
    // the flag is 1 for a down payment, 2 for an invoice with dpAr above 0, otherwise 0, and with
    // 0 both down-payment amounts are "0" as well.
    const bool downPayment = inv.isArModul.trimmed() == QLatin1String("3");
    const bool deducts = inv.dpAr > 0;
    QStringList f{QStringLiteral("FK")};
    f << taxNumberFields(inv.taxNo) << dateFields(inv.taxDate) << identityFields(buyer);
    f << centValue(inv.goodsDpp) << centValue(inv.goodsPpn) << QStringLiteral("0")
      << (inv.idTaxDesc == 0 ? QString() : QString::number(inv.idTaxDesc))
      << (downPayment ? QStringLiteral("1") : deducts ? QStringLiteral("2") : QStringLiteral("0"))
      << (downPayment || deducts ? centValue(inv.totalDpp) : QStringLiteral("0"))
      << (downPayment || deducts ? centValue(inv.totalPpn) : QStringLiteral("0")) << QStringLiteral("0")
      << field(inv.noFaktur + (inv.custRef.isEmpty() ? QString() : QStringLiteral(" PO No : ") + inv.custRef))
      << field(inv.sppb);
    // The extra "|" closes the record; the other record functions here end without one.
    return f.join(QLatin1Char('|')) + QLatin1Char('|');
}

QString ltRecord(const Identity& buyer)
{
    // The ten fixed values fill BLOK to NOMOR_TELEPON, since the whole address goes into JALAN. RT
    // and RW get "0", the rest "-".
    return QStringLiteral("LT|") + identityFields(buyer).join(QLatin1Char('|')) + QStringLiteral("|-|-|0|0|-|-|-|-|-|-");
}

QString ofRecord(const OfObject& o)
{
    // The object code stays empty. dpp and ppn are inserted as they come, without rounding or
    // cleaning, so the caller must pass finished number texts.
    return QStringList{QStringLiteral("OF"), QString(), field(o.name), plainNumber(o.harga), plainNumber(o.qty),
                       plainNumber(o.total), plainNumber(o.discount), o.dpp, o.ppn, QStringLiteral("0"), QStringLiteral("0")}
        .join(QLatin1Char('|'));
}

QString fmRecord(const FmInvoice& inv, const Identity& seller)
{
    QStringList f{QStringLiteral("FM")};
    // Amounts are rounded down to whole units here, unlike the FK record, which keeps cents:
    // 1500.75 is written as 1500.
    f << taxNumberFields(inv.taxNo) << dateFields(inv.taxDate) << identityFields(seller) << wholePart(inv.totalDpp)
      << wholePart(inv.totalPpn) << QStringLiteral("0") << QStringLiteral("1");
    return f.join(QLatin1Char('|'));
}

QString sellerLine(const QString& sellerNpwp) { return QStringLiteral("NPWP Penjual|") + taxDigits(sellerNpwp); }

QString invoice2025Row(const Invoice2025& inv, const QString& sellerNppkp, const Identity& buyer)
{
    // The order follows k2025InvoiceHeader, 18 values for 18 columns. One idTaxDesc feeds two of
    // them, the additional note (TD.005) and the facility stamp (TD.011); with 0 both are empty.
    // The supporting document's period is taken from the invoice date, not the tax date.
    return QStringList{QString::number(inv.row),
                       inv.taxDate.toString(QStringLiteral("yyyy/MM/dd")),
                       QStringLiteral("Normal"),
                       field(inv.taxJenis),
                       idCode("TD.005", inv.idTaxDesc),
                       QString(),
                       inv.invoiceDate.toString(QStringLiteral("MMyyyy")),
                       field(inv.noFaktur + (inv.custRefNo.isEmpty() ? QString() : QLatin1Char(',') + inv.custRefNo)),
                       idCode("TD.011", inv.idTaxDesc),
                       taxDigits(sellerNppkp),
                       taxDigits(buyer.npwp),
                       QStringLiteral("TIN"),
                       QStringLiteral("IDN"),
                       QStringLiteral("-"),
                       field(buyer.name),
                       address(buyer.address),
                       field(buyer.email),
                       taxDigits(buyer.nppkp)}
        .join(QLatin1Char('|'));
}

QString detail2025Row(const Detail2025& d)
{
    // The other-value base (11/12 of the tax base) and the VAT at the layout's rate of 12 % of it, to cents.
    const double otherValue = textformat::DecimalRound::halfEven(d.amount * 11 / 12, 2);
    // A charge gets six zeros whatever its HS code. Goods keep the first four characters, filled
    // up with zeros on the right, plus "00": "8471.30" gives "847100", "84" gives "840000", and a
    // blank code "000000".
    const QString code = d.charge ? QStringLiteral("000000")
                                  : (d.hsCode.trimmed().isEmpty() ? QStringLiteral("0000")
                                                                  : field(d.hsCode.trimmed()).left(4).leftJustified(4, QLatin1Char('0')))
                                        + QStringLiteral("00");
    // The VAT is taken from the base already rounded, so the two printed figures agree: an amount
    // of 1000000 gives 916666.67, and 12 % of that is 110000.0004, written as 110000.
    return QStringList{QString::number(d.row),
                       d.charge ? QStringLiteral("B") : QStringLiteral("A"),
                       code,
                       field(d.text),
                       d.charge ? QStringLiteral("UM.0030") : field(d.uom),
                       plainNumber(d.harga),
                       plainNumber(d.qty),
                       plainNumber(d.discount),
                       plainNumber(d.amount),
                       plainNumber(otherValue),
                       QStringLiteral("12"),
                       plainNumber(textformat::DecimalRound::halfEven(otherValue * 12 / 100, 2)),
                       QStringLiteral("0"),
                       QStringLiteral("0")}
        .join(QLatin1Char('|'));
}

QString repaymentText(const QString& name) { return QStringLiteral("PELUNASAN ATAS PEMBELIAN ") + name; }

// A quantity of 2.5 KG at 1500 reads "… SEBANYAK 2.5 KG DENGAN HARGA JUAL SEBESAR RP.1,500.00 PER
// KG". The name is not cleaned here; detail2025Row does that when the text becomes a field.
QString saleText(const QString& name, double qty, const QString& unit, double price)
{
    const QString u = unit.trimmed();
    return name + QStringLiteral(" SEBANYAK ") + textNumber(qty) + QLatin1Char(' ') + u
           + QStringLiteral(" DENGAN HARGA JUAL SEBESAR RP.") + groupedMoney(price) + QStringLiteral(" PER ") + u;
}

QString downPaymentText(qint64 percent, const QString& name)
{
    return QStringLiteral("UANG MUKA ") + QString::number(percent) + QStringLiteral("% ATAS PEMBELIAN ") + name;
}

qint64 downPaymentPercent(double taxBase, bool orderFound, double orderTotal)
{
    // Guards the division below; written as a negated comparison, it also catches a NaN total.
    if (!orderFound || !(orderTotal > 0))
        return 0;
    // A tax base of 125 on an order of 1000 is 12.5 % and becomes 12, the even neighbour.
    return static_cast<qint64>(textformat::DecimalRound::halfEven(taxBase / orderTotal * 100, 0));
}

// The caller must supply the values in the order and number of kStockHeader; neither is checked.
QString stockLine(const QStringList& values)
{
    QStringList f;
    for (const QString& v : values)
        f << field(v);
    return f.join(QLatin1Char('|'));
}

QString partnerLine(const QStringList& values)
{
    QStringList f;
    // Each value is a copy because replace() changes it in place. It has to be cleaned before the
    // join, when a "|" inside a value can still be told from a separator.
    for (QString v : values)
        f << v.replace(QLatin1Char('|'), QLatin1Char(' '));
    // Line breaks can wait until after the join, as their removal does not touch the separators.
    return removeLineBreaks(f.join(QLatin1Char('|')));
}

QString formatDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }

}  // namespace tax::fmt
