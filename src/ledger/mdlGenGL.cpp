#include "ledger/mdlGenGL.h"

#include "core/Globals.h"
#include "core/JournalRule.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/LedgerSql.h"
#include "platform/db/Connection.h"
#include "platform/db/PlannerStatistics.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <functional>

using ledger::LedgerSql;
using ledger::foldedNumber;
using ledger::sameNumber;

namespace {

// --- statement pieces -------------------------------------------------------------------------------------------

// phrase + partner name + " Per Tgl " + the date as dd/mm/yyyy; NULL when the partner is missing.
QString partnerText(const char* phrase, const char* partner, const char* date = "a.TglFaktur")
{
    return QStringLiteral("'%1' || %2.BP_Name || ' Per Tgl ' || dmy(%3)")
        .arg(QLatin1String(phrase), QLatin1String(partner), QLatin1String(date));
}

// "INSERT INTO v_GLNOTA ... SELECT <company>, <location>, <number>, <date>, <text>, getdate(), <operator>, <module>"
LedgerSql header(const QString& number, const QString& date, const QString& text, const QString& module)
{
    LedgerSql s(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLTGLUPD, GLUSER, GLTRANS) SELECT "));
    s.bind(sPTID) << ", ";
    s.bind(sLOID) << ", " << number << ", todate(" << date << "), " << text << ", getdate(), ";
    s.bind(oSystem ? oSystem->userid : QString()) << ", ";
    s.bind(module);
    return s;
}

// "INSERT INTO v_GLJURNAL ... SELECT <company>, <location>, <number>, " : the caller adds account, debit,
// credit and text.
LedgerSql line(const QString& number = QStringLiteral("a.NoFaktur"))
{
    LedgerSql s(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) SELECT "));
    s.bind(sPTID) << ", ";
    s.bind(sLOID) << ", " << number << ", ";
    return s;
}

// " WHERE a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='<tipe>'"
void documentRow(LedgerSql& s, const QString& number, const char* tipe)
{
    s << " WHERE";
    s.scope(QStringLiteral("a.")) << " and a.NoFaktur=";
    s.bind(number);
    s << " and a.Tipe='" << tipe << "'";
}

// "=?" for one number, " IN (?, ?, ...)" for several: the statements of one document keep the text of a
// single-document build, those of a run over many documents take a whole part of the run at once. `folded`:
// each placeholder a journal number folded as the journal tables' indexes keep it (LedgerSql::bindNumber).
void numberIn(LedgerSql& s, const QStringList& numbers, bool folded = false)
{
    const auto one = [&](const QString& n) {
        if (folded)
            s.bindNumber(n);
        else
            s.bind(n);
    };
    if (numbers.size() == 1) {
        s << "=";
        one(numbers.first());
        return;
    }
    s << " IN (";
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i)
            s << ", ";
        one(numbers[i]);
    }
    s << ")";
}

// documentRow over a set of numbers.
void documentRows(LedgerSql& s, const QStringList& numbers, const char* tipe)
{
    s << " WHERE";
    s.scope(QStringLiteral("a.")) << " and a.NoFaktur";
    numberIn(s, numbers);
    s << " and a.Tipe='" << tipe << "'";
}


// Removes the header of `journal` at this location when it got no line.
void dropEmptyHeader(const QString& journal)
{
    LedgerSql s(QStringLiteral("DELETE FROM v_GLNOTA WHERE"));
    s.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << "=";
    s.bindNumber(journal);
    s << " and NOT EXISTS (SELECT 1 FROM v_GLJURNAL b WHERE b.PTID=v_GLNOTA.PTID and b.LOID=v_GLNOTA.LOID and "
      << sameNumber(QStringLiteral("b.GLNOTA"), QStringLiteral("v_GLNOTA.GLNOTA")) << ")";
    s.run();
}

// Removes the headers of `journals` at this location that got no line: each header is read with whether a
// line of its own exists, and only the few without are deleted (a NOT EXISTS over every header of a long run
// was the slowest statement of the run on PostgreSQL). The lines are probed per header by their whole key, so
// the plan stays one index look-up each, whatever the planner knows of the lines written so far (a number
// list matched against the lines was planned as a scan of the location's every line when the statistics
// still held the table empty).
void dropEmptyHeaders(const QStringList& journals)
{
    if (journals.size() == 1) {
        dropEmptyHeader(journals.first());
        return;
    }
    LedgerSql written(QStringLiteral("SELECT h.GLNOTA, (SELECT 1 FROM v_GLJURNAL b WHERE b.PTID=h.PTID and b.LOID=h.LOID and ")
                      + sameNumber(QStringLiteral("b.GLNOTA"), QStringLiteral("h.GLNOTA"))
                      + QStringLiteral(" LIMIT 1) AS HasLines FROM v_GLNOTA h WHERE"));
    written.scope(QStringLiteral("h.")) << " and " << foldedNumber(QStringLiteral("h.GLNOTA"));
    numberIn(written, journals, true);
    QSet<QString> withLines;
    const auto rs = written.rows();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (!rs->value(QStringLiteral("HasLines")).isNull())
            withLines.insert(rs->text(QStringLiteral("GLNOTA")).toUpper());
    for (const QString& journal : journals)
        if (!withLines.contains(journal.toUpper()))
            dropEmptyHeader(journal);
}

// A number as a literal of the statement: amounts the builder computed itself.
QString amount(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'f', 6);
}

QString link(const char* key) { return LinkAccounts::account(QLatin1String(key)); }

[[noreturn]] void unknownKind(const char* what, const QString& kind, const QString& number)
{
    LedgerSql::refuse(QStringLiteral("Jenis %1 '%2' tidak dikenal (%3)").arg(QLatin1String(what), kind, number));
}

// --- purchase documents -------------------------------------------------------------------------------------

const char* kPurchaseFrom = "FROM Inv_Pembelian a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id)";

// Goods total of a receipt: price x quantity of each line, rounded to 2 decimals, summed (document currency).
void purchaseGoods(LedgerSql& s, const QString& number)
{
    s << " LEFT JOIN (SELECT PTID, LOID, NoFaktur, Tipe, sum(round(Harga*Qty, 2)) AS Jumlah FROM Inv_Pembelian_Detail"
         " WHERE";
    s.scope(QString()) << " and NoFaktur=";
    s.bind(number);
    s << " GROUP BY PTID, LOID, NoFaktur, Tipe) c ON (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.NoFaktur"
         " and a.Tipe=c.Tipe)";
}

// --- sales documents ----------------------------------------------------------------------------------------

// The sum of `expression` over the rows of `table` of the sales document `a`, found by their whole key
// (PTID, LOID, NoFaktur, Tipe): one index look-up per document, whatever the planner knows of the lines. A
// grouping of every listed document's lines joined to the documents was planned, on statistics that did not
// yet know the lines, as a loop re-reading the location's lines for each document. NULL without a row.
QString perDocument(const char* table, const char* expression)
{
    return QStringLiteral("(SELECT sum(%2) FROM %1 d WHERE d.PTID=a.PTID and d.LOID=a.LOID and d.NoFaktur=a.NoFaktur"
                          " and d.Tipe=a.Tipe)")
        .arg(QLatin1String(table), QLatin1String(expression));
}

// The goods of one line of a sales document as its journal books them: with discount lines the gross, price
// x quantity rounded; without it the line's amount after its own discounts less its share of the document
// discount, so that the receivable and the revenue stand at what the customer is billed (the shares add up to
// the header discount) and no discount line is written.
const char* kNetGoods = "d.Amount - isnull(d.Global_Disc, 0)";
const char* kGrossGoods = "round(d.Qty*d.Harga, 2)";

// The company's journal rule (core/JournalRule): whether the sales journals book their discounts on a line of
// their own. A rule that cannot be read gives the caller's transaction up.
bool companyDiscountLines()
{
    const std::optional<bool> rule = JournalRule::discountLines();
    if (!rule)
        LedgerSql::refuse(oCnn->errorText());
    return *rule;
}

// `text` with the totals of the sales document `a` in place of their names: b.Jumlah and b.DiscTotal, the
// goods (without discount lines net of every discount, kNetGoods, and no discount; with it the gross and
// the line discounts plus the shares of the document discount), and bb.Charges, the charges each rounded to 2
// decimals. A document without lines has no goods total (NULL). The receivable, goods less discount plus
// charges, is the same under either setting.
QString salesTotals(QString text, bool discountLines)
{
    const char* lines = "Inv_Penjualan_Detail";
    const QString jumlah = perDocument(lines, discountLines ? kGrossGoods : kNetGoods);
    const QString disc = discountLines ? perDocument(lines, "isnull(d.JlhDisc, 0)+isnull(d.Global_Disc, 0)")
                                        : QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE 0 END)").arg(jumlah);
    text.replace(QStringLiteral("bb.Charges"), perDocument("Inv_Penjualan_Charges", "round(d.Amount, 2)"));
    text.replace(QStringLiteral("b.Jumlah"), jumlah);
    text.replace(QStringLiteral("b.DiscTotal"), disc);
    return text;
}

const char* kReceivable = "isnull(round((b.Jumlah - b.DiscTotal) * a.Rate, 2), 0) + isnull(round(bb.Charges * a.Rate, 2), 0)";
const char* kReceivableWritten =
    " and isnull(b.Jumlah - b.DiscTotal + ((b.Jumlah - b.DiscTotal) * a.PCTPPN / 100), 0) + isnull(bb.Charges, 0) <> 0";

// The rounding line of goods-document journals. Their lines are converted at the rate and rounded one by one,
// and a receipt's goods are debited at the stored net unit price (kept to 2 decimals after its discounts, as
// its cost layers take it) while its payable holds each line's own amount (7 x 3.33 less 10 %: 20.98 due,
// 7 x 3.00 = 21.00 debited): what that leaves between debits and credits of the journal of each of `numbers`
// (documents in `table` of kind `tipe`, their journals numbered by the expression `journal`) is written on
// `account`, a credit when the debits are higher, so that every journal balances. `from` joins the partner
// that `text` names.
void roundingLines(const char* table, const char* tipe, const QString& journal, const QStringList& numbers,
                   const QString& account, const QString& text, const char* partnerJoin)
{
    // The difference of each document's journal, summed over its lines found by their whole key (one index
    // look-up per document, whatever the planner knows of the lines written so far); no line, no row.
    const QString selisih = QStringLiteral("(SELECT round(sum(d.GLDEBET) - sum(d.GLKREDIT), 2) FROM v_GLJURNAL d"
                                           " WHERE d.PTID=a.PTID and d.LOID=a.LOID and %1)")
                                .arg(sameNumber(QStringLiteral("d.GLNOTA"), journal));
    LedgerSql s = line(journal);
    s << account << ", case when " << selisih << " < 0 then -" << selisih << " else 0 end, case when " << selisih
      << " > 0 then " << selisih << " else 0 end, " << text << " FROM " << table << " a " << partnerJoin;
    documentRows(s, numbers, tipe);
    s << " and " << selisih << " <> 0 ORDER BY a.NoFaktur";
    s.run();
}

// Receipts: the difference on the receipt's discount account, its purchase account when it has none.
void purchaseRounding(const QStringList& numbers)
{
    roundingLines("Inv_Pembelian", "B", QStringLiteral("a.NoFaktur"), numbers,
                  QStringLiteral("coalesce(nullif(a.acc_disc, ''), a.Acc_Biaya)"),
                  partnerText("Selisih Pembulatan Pembelian Dari ", "b"), "INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id)");
}

// Deliveries, their cancellations and sales returns: the difference on the document's discount account, its
// revenue account when it has none.
void salesRounding(const char* tipe, const QString& journal, const QStringList& numbers, const char* phrase)
{
    roundingLines("Inv_Penjualan", tipe, journal, numbers,
                  QStringLiteral("coalesce(nullif(a.acc_disc, ''), a.acc_pendapatan)"), partnerText(phrase, "c"),
                  "LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)");
}

// The lines of one delivery's journal, in the order its build writes them: receivable, discount, revenue, the
// charges in their order (the rounding line follows, salesRounding).
void deliveryLines(const QString& number, bool discountLines)
{
    const QString receivableText = partnerText("Penjualan Kepada ", "c");
    const QString from = QStringLiteral(" FROM Inv_Penjualan a LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)");
    const QString journal = QStringLiteral("a.NoFaktur");
    const auto totals = [&](const char* text) { return salesTotals(QLatin1String(text), discountLines); };

    LedgerSql receivable = line(journal);
    receivable << "a.acc_piutang, " << totals(kReceivable) << ", 0, " << receivableText << from;
    documentRow(receivable, number, "S");
    receivable << totals(kReceivableWritten);
    receivable.run();

    LedgerSql discount = line(journal);
    discount << "a.acc_disc, " << totals("round(b.DiscTotal * a.Rate, 2), 0") << ", "
             << partnerText("Discount Penjualan Kepada ", "c") << from;
    documentRow(discount, number, "S");
    discount << totals(" and b.DiscTotal <> 0");
    discount.run();

    LedgerSql revenue = line(journal);
    revenue << "a.acc_pendapatan, " << totals("0, round(b.Jumlah * a.Rate, 2)") << ", " << receivableText << from;
    documentRow(revenue, number, "S");
    revenue << totals(" and b.Jumlah <> 0");
    revenue.run();

    LedgerSql charges = line(journal);
    charges << "b.AccId, 0, round(b.Amount * a.Rate, 2), " << partnerText("Charges Penjualan Kepada ", "c")
            << " FROM Inv_Penjualan a INNER JOIN Inv_Penjualan_Charges b ON (a.PTID=b.PTID and a.LOID=b.LOID and"
               " a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)";
    documentRow(charges, number, "S");
    charges << " and b.Amount <> 0 ORDER BY b.SeqNo";
    charges.run();
}

// The deliveries `numbers` of the login company and location as the rows `a` of a statement (SQLite): " FROM ...
// WHERE ...", with what `joins` writes between the two; an IN list, probed in the index one number at a time.
void deliveryRows(LedgerSql& s, const QStringList& numbers, const std::function<void(LedgerSql&)>& joins)
{
    s << " FROM Inv_Penjualan a";
    joins(s);
    s << " WHERE";
    s.scope(QStringLiteral("a.")) << " and a.NoFaktur IN (";
    s.bindList(numbers) << ") and a.Tipe='S'";
}

// On PostgreSQL the rows of a part are read as ranges of their tables' indexes: the part's numbers (common table
// n, one array parameter) bound a range of numbers at the location, and each table is read once over that range
// and joined to the part by the number. Probing each delivery, its lines, its charges and its journal by the
// whole key cost an index descent each, about 20 µs at a part's 3,000 or more (every key comparison of a descent
// folds the case of three texts); a range costs one descent and a comparison a row. A run's parts are
// consecutive in number order, so its ranges do not overlap. The range's rows that are not the part's (another
// kind, a date outside the run) are read and left by the join.
const char* kPartFirst = "(SELECT min(NoFaktur) FROM n)";
const char* kPartLast = "(SELECT max(NoFaktur) FROM n)";

// " <alias>PTID=? and <alias>LOID=? and <alias><column> between the part's first and last number". The
// statements over such ranges run under ledger::withoutNestedLoops: the planner cannot know how many of a range's
// rows are the part's (the bounds are the part's own), took a handful and joined each row of one range by
// reading the whole of another (a part's charges read again for each of its deliveries took three times the
// part).
void partRange(LedgerSql& s, const char* alias, const char* column)
{
    s.scope(QLatin1String(alias)) << " and " << alias << column << ">=" << kPartFirst << " and " << alias << column
                                  << "<=" << kPartLast;
}

// partRange over a journal's number (a header's or a line's) as the journal tables' indexes by number keep it
// (foldedNumber): the bounds are the part's first and last number folded alike, so the range holds the same
// rows.
void foldedPartRange(LedgerSql& s, const char* alias)
{
    const QString number = QLatin1String(alias) + QStringLiteral("GLNOTA");
    s.scope(QLatin1String(alias)) << " and " << foldedNumber(number) << ">=(SELECT min(" << foldedNumber(QStringLiteral("NoFaktur"))
                                  << ") FROM n) and " << foldedNumber(number) << "<=(SELECT max("
                                  << foldedNumber(QStringLiteral("NoFaktur")) << ") FROM n)";
}

// The texts of a delivery's journal: the phrase, the customer's name and the delivery's date as dmy() writes it
// (carried by the rows `a` of deliveryLineSource).
QString deliveryText(const char* phrase)
{
    return QStringLiteral("'%1' || a.BP_Name || ' Per Tgl ' || a.TglText").arg(QLatin1String(phrase));
}

// The rows every line of the deliveries `numbers` is drawn from, as a statement's common tables: " t AS (...),
// l AS (...)", where t holds each delivery with its totals and l its lines but the rounding (on PostgreSQL
// preceded by n, dl and ch: the part's numbers, its lines' totals and its charges). `joins` writes what is
// joined to the deliveries (alias a, the customer c), `columns` are more columns of t and `where` adds its
// conditions. Answers the rows of every line with the rounding line (Ord, NoFaktur, Part, Seq, Acc, Debit,
// Credit, Ket), to be ordered by Ord, Part and Seq.
//
// Each delivery's totals are summed once from its lines and charges (on SQLite found by their whole key, one
// index look-up each; on PostgreSQL over the part's range, see partRange), the receivable, discount, revenue and charge lines are drawn
// from them with the conditions a single build applies, and the rounding line from what those lines hold, in
// the order a single build writes them (receivable, discount, revenue, the charges in their order, the rounding).
//
// Each delivery carries its rank in number order (Ord, equal numbers ranked alike), and the lines are grouped,
// joined and ordered by it: the numbers themselves are compared without regard to case, which on PostgreSQL
// folds both texts at every comparison of a sort or a hash.
QString deliveryLineSource(LedgerSql& s, const QStringList& numbers, const std::function<void(LedgerSql&)>& joins,
                           const QString& columns, const std::function<void(LedgerSql&)>& where, bool discountLines)
{
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    const char* lines = "Inv_Penjualan_Detail";
    const QString jumlahOf = QLatin1String(discountLines ? kGrossGoods : kNetGoods);
    const QString discOf = QStringLiteral("isnull(d.JlhDisc, 0)+isnull(d.Global_Disc, 0)");
    const QString jumlah = postgres ? QStringLiteral("dl.Jumlah") : perDocument(lines, qPrintable(jumlahOf));
    const QString disc = !discountLines ? QStringLiteral("NULL") : postgres ? QStringLiteral("dl.Disc") : perDocument(lines, qPrintable(discOf));
    const QString charges = postgres ? QStringLiteral("cs.Charges") : perDocument("Inv_Penjualan_Charges", "round(d.Amount, 2)");
    // Without discount lines a delivery has no discount, and none at all when it has no lines.
    const QString discTotal =
        discountLines ? QStringLiteral("a.Disc") : QStringLiteral("(CASE WHEN a.Jumlah IS NULL THEN NULL ELSE 0 END)");
    // The amounts as the single build's statements have them: b.Jumlah, b.DiscTotal and bb.Charges become the
    // part's totals (alias a).
    const auto totals = [&](const char* text) {
        QString t = QLatin1String(text);
        t.replace(QStringLiteral("bb.Charges"), QStringLiteral("a.Charges"));
        t.replace(QStringLiteral("b.Jumlah"), QStringLiteral("a.Jumlah"));
        t.replace(QStringLiteral("b.DiscTotal"), discTotal);
        return t;
    };
    const QString text = deliveryText("Penjualan Kepada ");

    if (postgres) {
        // The part's numbers, the totals of the lines and the charges over the part's range (ch also gives the
        // charge lines).
        db::ArrayParameter array(*oCnn);
        for (const QString& number : numbers)
            array.append(number);
        s << " n AS (SELECT unnest(cast(";
        s.bind(array.text()) << " as citext[])) AS NoFaktur), dl AS (SELECT d.NoFaktur, sum(" << jumlahOf << ") AS Jumlah, sum("
                             << discOf << ") AS Disc FROM " << lines << " d WHERE";
        partRange(s, "d.", "NoFaktur");
        s << " and d.Tipe='S' GROUP BY d.NoFaktur), ch AS (SELECT k.NoFaktur, k.SeqNo, k.AccId, k.Amount FROM Inv_Penjualan_Charges k"
             " WHERE";
        partRange(s, "k.", "NoFaktur");
        s << " and k.Tipe='S'),";
    }
    s << " t AS (SELECT a.PTID, a.LOID, a.NoFaktur, a.Rate, a.PCTPPN, a.TglFaktur, a.acc_piutang, a.acc_pendapatan,"
         " a.acc_disc, c.BP_Name, dmy(a.TglFaktur) AS TglText, dense_rank() OVER (ORDER BY a.NoFaktur) AS Ord, "
      << jumlah << " AS Jumlah, " << disc << " AS Disc, " << charges << " AS Charges" << columns;
    if (postgres) {
        s << " FROM Inv_Penjualan a LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id) LEFT JOIN dl ON (dl.NoFaktur=a.NoFaktur)"
             " LEFT JOIN (SELECT NoFaktur, sum(round(Amount, 2)) AS Charges FROM ch GROUP BY NoFaktur) cs ON"
             " (cs.NoFaktur=a.NoFaktur)";
        if (joins)
            joins(s);
        s << " WHERE";
        partRange(s, "a.", "NoFaktur");
        s << " and a.Tipe='S' and a.NoFaktur IN (SELECT NoFaktur FROM n)";
    } else {
        deliveryRows(s, numbers, [&](LedgerSql& j) {
            j << " LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)";
            if (joins)
                joins(j);
        });
    }
    if (where)
        where(s);
    s << "), l AS ("
         // the receivable
         "SELECT a.Ord, a.NoFaktur, 1 AS Part, 0 AS Seq, a.acc_piutang AS Acc, "
      << totals(kReceivable) << " AS Debit, 0 AS Credit, " << text << " AS Ket FROM t a WHERE 1=1"
      << totals(kReceivableWritten)
      // the discount
      << " UNION ALL SELECT a.Ord, a.NoFaktur, 2, 0, a.acc_disc, " << totals("round(b.DiscTotal * a.Rate, 2)") << ", 0, "
      << deliveryText("Discount Penjualan Kepada ") << " FROM t a WHERE " << discTotal << " <> 0"
      // the revenue
      << " UNION ALL SELECT a.Ord, a.NoFaktur, 3, 0, a.acc_pendapatan, 0, round(a.Jumlah * a.Rate, 2), " << text
      << " FROM t a WHERE a.Jumlah <> 0"
      // the charges of each delivery
      << " UNION ALL SELECT a.Ord, a.NoFaktur, 4, b.SeqNo, b.AccId, 0, round(b.Amount * a.Rate, 2), "
      << deliveryText("Charges Penjualan Kepada ") << " FROM t a"
      << (postgres ? " INNER JOIN ch b ON (b.NoFaktur=a.NoFaktur)"
                   : " INNER JOIN Inv_Penjualan_Charges b ON (b.PTID=a.PTID and b.LOID=a.LOID and b.NoFaktur=a.NoFaktur"
                     " and b.Tipe='S')")
      << " WHERE b.Amount <> 0)";
    // Every line with what rounding the lines one by one left between debits and credits.
    return QStringLiteral("SELECT * FROM l UNION ALL SELECT a.Ord, a.NoFaktur, 5, 0, coalesce(nullif(a.acc_disc, ''), a.acc_pendapatan),"
                          " case when r.Diff < 0 then -r.Diff else 0 end, case when r.Diff > 0 then r.Diff else 0 end, ")
           + deliveryText("Selisih Pembulatan Penjualan Kepada ")
           + QStringLiteral(" FROM (SELECT Ord, round(sum(Debit) - sum(Credit), 2) AS Diff FROM l GROUP BY Ord) r"
                            " INNER JOIN t a ON (a.Ord=r.Ord) WHERE r.Diff <> 0");
}

// The journals of the deliveries `numbers`, each as one delivery's build writes it: every line of the part at
// once (deliveryLineSource), and the headers of the deliveries that got a line (on PostgreSQL in the same
// statement, on SQLite in a second one). A header is written only where its delivery got a line, which is what
// a single build leaves after it removes an empty header again.
void deliveryJournals(const QStringList& numbers, bool discountLines)
{
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    const char* journalLines = "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)";

    LedgerSql s(postgres ? QStringLiteral("WITH") : QLatin1String(journalLines) + QStringLiteral(" WITH"));
    const QString withRounding = deliveryLineSource(s, numbers, {}, QString(), {}, discountLines);
    const auto writeLines = [&](const QString& from) {
        s << " SELECT ";
        s.bind(sPTID) << ", ";
        s.bind(sLOID) << ", x.NoFaktur, x.Acc, x.Debit, x.Credit, x.Ket FROM " << from << " ORDER BY x.Ord, x.Part, x.Seq";
    };
    const QString headerText = deliveryText("Penjualan Kepada ");
    if (postgres) {
        // The lines as a statement of their own within this one, the headers as its main statement: the
        // deliveries are read once for both. The headers' statement does not see the lines written beside it,
        // so a delivery got a line when it has one among them or had one already.
        s << ", x AS (" << withRounding << "), w AS (" << journalLines;
        writeLines(QStringLiteral("x"));
        s << ") INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLTGLUPD, GLUSER, GLTRANS) SELECT ";
        s.bind(sPTID) << ", ";
        s.bind(sLOID) << ", a.NoFaktur, todate(a.TglFaktur), " << headerText << ", getdate(), ";
        s.bind(oSystem ? oSystem->userid : QString()) << ", ";
        s.bind(QStringLiteral("INV_JUAL"));
        s << " FROM t a WHERE a.Ord IN (SELECT Ord FROM x) OR (SELECT 1 FROM v_GLJURNAL j WHERE j.PTID=a.PTID and"
             " j.LOID=a.LOID and " << sameNumber(QStringLiteral("j.GLNOTA"), QStringLiteral("a.NoFaktur")) << " LIMIT 1) IS NOT NULL";
        ledger::withoutNestedLoops([&] { s.run(); });
        return;
    }
    writeLines(QStringLiteral("(") + withRounding + QStringLiteral(") x"));
    s.run();

    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), partnerText("Penjualan Kepada ", "b"),
                         QStringLiteral("INV_JUAL"));
    deliveryRows(h, numbers, [](LedgerSql& j) { j << " LEFT JOIN Inv_BP b ON (a.Cust_Id=b.BP_Id)"; });
    // Each delivery probes its first line by the whole key.
    h << " and (SELECT 1 FROM v_GLJURNAL j WHERE j.PTID=a.PTID and j.LOID=a.LOID and "
      << sameNumber(QStringLiteral("j.GLNOTA"), QStringLiteral("a.NoFaktur")) << " LIMIT 1) IS NOT NULL";
    h.run();
}

// Of the deliveries `numbers`, those whose journal stands at this location (under the delivery's number,
// whatever its date and module), each with whether that journal differs from what deliveryJournals
// would write for it now: a header or a line other in any column but the line's sequence number and the
// header's time and operator of writing, a line more or less, the lines in another order, or no line to write
// at all (a single build keeps no journal then). Texts are compared as written, case and all.
QHash<QString, bool> storedDeliveryJournals(const QStringList& numbers, bool discountLines)
{
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    // Equal as written: texts with their case (the columns compare without it), NULL equal to NULL, amounts as
    // the column keeps them.
    const auto same = [&](const QString& stored, const QString& written) {
        return postgres ? QStringLiteral("cast(%1 as text) IS NOT DISTINCT FROM cast(%2 as text)").arg(stored, written)
                        : QStringLiteral("%1 IS %2 COLLATE BINARY").arg(stored, written);
    };
    // The same against a bound value.
    const auto sameValue = [&](LedgerSql& q, const char* stored, const QString& value) {
        q << (postgres ? "cast(" : "") << stored << (postgres ? " as text) IS NOT DISTINCT FROM cast(" : " IS ");
        q.bind(value) << (postgres ? " as text)" : " COLLATE BINARY");
    };
    const auto sameAmount = [&](const QString& stored, const QString& written) {
        return postgres ? QStringLiteral("%1 IS NOT DISTINCT FROM cast(%2 as numeric(19,4))").arg(stored, written)
                        : QStringLiteral("%1 IS %2").arg(stored, written);
    };
    // The stored header of each delivery, whatever its date and module: a journal under the delivery's number
    // that stands outside the run's range is what the delivery's journal replaces, as posting the delivery
    // replaces it (otherwise it would be written again beside it, on the same key).
    LedgerSql s(QStringLiteral("WITH"));
    const QString withRounding = deliveryLineSource(
        s, numbers,
        [&](LedgerSql& j) {
            if (postgres) {
                j << " INNER JOIN (SELECT * FROM v_GLNOTA g WHERE";
                foldedPartRange(j, "g.");
                j << ") h ON (h.GLNOTA=a.NoFaktur)";
            } else {
                j << " INNER JOIN v_GLNOTA h ON (h.PTID=a.PTID and h.LOID=a.LOID and h.GLNOTA=a.NoFaktur)";
            }
        },
        QStringLiteral(", h.PTID AS HPtid, h.LOID AS HLoid, h.GLNOTA AS HNota, h.GLTGL AS HTgl, h.GLKET AS HKet,"
                       " h.GLTRANS AS HTrans"),
        {}, discountLines);
    // The lines to write and the stored ones, each numbered in its order within its journal.
    s << ", x AS (" << withRounding << "), xn AS (SELECT x.*, row_number() OVER (PARTITION BY x.Ord ORDER BY x.Part, x.Seq)"
         " AS n FROM x), sn AS (SELECT a.Ord, row_number() OVER (PARTITION BY a.Ord ORDER BY j.SeqNo) AS n, j.PTID, j.LOID,"
         " j.GLNOTA, j.GLNOACC, j.GLDEBET, j.GLKREDIT, j.GLKET FROM t a";
    if (postgres) {
        s << " INNER JOIN (SELECT * FROM v_GLJURNAL k WHERE";
        foldedPartRange(s, "k.");
        s << ") j ON (j.GLNOTA=a.NoFaktur)";
    } else {
        s << " INNER JOIN v_GLJURNAL j ON (j.PTID=a.PTID and j.LOID=a.LOID and j.GLNOTA=a.NoFaktur)";
    }
    // the journals with a line to write that no stored line equals at its place, or a stored line past them
    s << "), d AS (SELECT x.Ord FROM xn x LEFT JOIN sn s ON (s.Ord=x.Ord and s.n=x.n and ";
    sameValue(s, "s.PTID", sPTID);
    s << " and ";
    sameValue(s, "s.LOID", sLOID);
    s << " and " << same(QStringLiteral("s.GLNOTA"), QStringLiteral("x.NoFaktur")) << " and "
                  << same(QStringLiteral("s.GLNOACC"), QStringLiteral("x.Acc")) << " and "
                  << sameAmount(QStringLiteral("s.GLDEBET"), QStringLiteral("x.Debit")) << " and "
                  << sameAmount(QStringLiteral("s.GLKREDIT"), QStringLiteral("x.Credit")) << " and "
                  << same(QStringLiteral("s.GLKET"), QStringLiteral("x.Ket"))
                  << ") WHERE s.Ord IS NULL UNION SELECT s.Ord FROM sn s LEFT JOIN xn x ON (x.Ord=s.Ord and x.n=s.n)"
                     " WHERE x.Ord IS NULL)"
                     " SELECT a.NoFaktur, CASE WHEN a.Ord IN (SELECT Ord FROM x) and a.Ord NOT IN (SELECT Ord FROM d) and ";
    sameValue(s, "a.HPtid", sPTID);
    s << " and ";
    sameValue(s, "a.HLoid", sLOID);
    s << " and " << same(QStringLiteral("a.HNota"), QStringLiteral("a.NoFaktur")) << " and "
      << (postgres ? QStringLiteral("a.HTgl IS NOT DISTINCT FROM todate(a.TglFaktur)") : QStringLiteral("a.HTgl IS todate(a.TglFaktur)"))
      << " and " << same(QStringLiteral("a.HKet"), deliveryText("Penjualan Kepada ")) << " and ";
    sameValue(s, "a.HTrans", QStringLiteral("INV_JUAL"));
    s << " THEN 0 ELSE 1 END AS Differs FROM t a";
    QHash<QString, bool> stored;
    std::unique_ptr<db::Recordset> rs;
    if (postgres)
        ledger::withoutNestedLoops([&] { rs = s.rows(); });
    else
        rs = s.rows();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        stored.insert(rs->text(QStringLiteral("NoFaktur")), rs->value(QStringLiteral("Differs")).toInt() != 0);
    return stored;
}

// Cost-of-sales journal of a sales document: `debit` and `credit` are the link accounts.
void costOfSales(const QString& number, const char* tipe, const char* phrase, const char* module, const QString& debit,
                 const QString& credit)
{
    LedgerSql::requireTransaction("cost-of-sales journal");
    const QString journal = QStringLiteral("a.NoFaktur || '.COGS'");
    LedgerSql h = header(journal, QStringLiteral("a.TglFaktur"), partnerText(phrase, "b"), QLatin1String(module));
    h << " FROM Inv_Penjualan a LEFT JOIN Inv_BP b ON (a.Cust_Id=b.BP_Id)";
    documentRow(h, number, tipe);
    h.run();
    for (const bool debitSide : {true, false}) {
        LedgerSql s = line(journal);
        s.bind(debitSide ? debit : credit);
        s << (debitSide ? ", round(b.Jumlah, 2), 0, " : ", 0, round(b.Jumlah, 2), ") << partnerText(phrase, "c")
          << " FROM Inv_Penjualan a LEFT JOIN (SELECT PTID, LOID, NoFaktur, Tipe, sum(HPP) AS Jumlah"
             " FROM Inv_Penjualan_Detail WHERE";
        s.scope(QString()) << " and NoFaktur=";
        s.bind(number);
        s << " GROUP BY PTID, LOID, NoFaktur, Tipe) b ON (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur"
             " and a.Tipe=b.Tipe) LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)";
        documentRow(s, number, tipe);
        s << " and b.Jumlah <> 0";
        s.run();
    }
    dropEmptyHeader(number + QStringLiteral(".COGS"));
}

// --- invoices and notes ---------------------------------------------------------------------------------------

// One line of an invoice or note journal: the document row joined to its partner, with the account (a
// column of the document or a bound link account), the two amounts and the text.
void invoiceLine(const char* table, const char* tipe, const QString& number, const QString& account,
                 const QString& accountValue, double debit, double credit, const QString& text)
{
    LedgerSql s = line();
    if (account.isEmpty())
        s.bind(accountValue);
    else
        s << account;
    s << ", " << amount(debit) << ", " << amount(credit) << ", " << text << " FROM " << table << " a INNER JOIN Inv_BP b ON ("
      << (QLatin1String(table) == QLatin1String("Inv_AR") ? "a.Cust_Id" : "a.Vendor_Id") << "=b.BP_Id)";
    documentRow(s, number, tipe);
    s.run();
}

void invoiceHeader(const char* table, const char* tipe, const QString& number, const QString& text, const char* module)
{
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.GLDate"), text, QLatin1String(module));
    h << " FROM " << table << " a INNER JOIN Inv_BP b ON ("
      << (QLatin1String(table) == QLatin1String("Inv_AR") ? "a.Cust_Id" : "a.Vendor_Id") << "=b.BP_Id)";
    documentRow(h, number, tipe);
    h.run();
}

// The first row of a read, or nullptr when there is none.
struct Row {
    std::unique_ptr<db::Recordset> rs;
    bool found() const { return rs && rs->RecordCount() > 0; }
    double number(const char* f) const { return found() ? rs->number(QLatin1String(f)) : 0; }
    QString text(const char* f) const { return found() ? rs->text(QLatin1String(f)) : QString(); }
    bool flag(const char* f) const { return found() && rs->value(QLatin1String(f)).toInt() != 0; }
};

Row readDocument(const QString& columns, const char* table, const QString& number, const char* tipe)
{
    LedgerSql q(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + QLatin1String(table) + QStringLiteral(" a"));
    documentRow(q, number, tipe);
    q << " LIMIT 1";
    Row r{q.rows()};
    if (r.found())
        r.rs->MoveFirst();
    return r;
}

double readSum(LedgerSql q)
{
    auto rs = q.rows();
    return rs->RecordCount() > 0 ? rs->value(0).toDouble() : 0;
}

}  // namespace

// --- goods receipt and purchase return -----------------------------------------------------------------------------

void GenGLBeli(const QString& number, const QString& kind)
{
    LedgerSql::requireTransaction("GenGLBeli");
    const QString text = partnerText("Pembelian Dari ", "b");
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), text,
                         kind == QLatin1String("1") ? QStringLiteral("INV_BELI") : QStringLiteral("INV_AP"));
    h << " " << kPurchaseFrom;
    documentRow(h, number, "B");
    h.run();

    LedgerSql goods = line();
    goods << "a.Acc_Biaya, round(c.Jumlah * a.Rate, 2), 0, " << text << " " << kPurchaseFrom;
    purchaseGoods(goods, number);
    documentRow(goods, number, "B");
    goods << " and isnull(c.Jumlah, 0) <> 0";
    goods.run();

    // Charges go where the header went: the inner join to the supplier leaves no line without a header.
    LedgerSql charges = line();
    charges << "isnull(k.glnoacc, b.AccId), round(b.Amount * a.Rate, 2), 0, " << partnerText("Charges Pembelian Dari ", "c")
            << " FROM Inv_Pembelian a INNER JOIN Inv_Pembelian_Charges b ON (a.PTID=b.PTID and a.LOID=b.LOID"
               " and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) LEFT JOIN v_KasAcc k ON (b.AccId=k.KasNoAcc)"
               " INNER JOIN Inv_BP c ON (a.Vendor_Id=c.BP_Id)";
    documentRow(charges, number, "B");
    charges << " and b.Amount <> 0 ORDER BY b.SeqNo";
    charges.run();

    LedgerSql payable = line();
    payable << "a.acc_hutang, 0, round(a.JlhFaktur * a.Rate, 2), " << text << " " << kPurchaseFrom;
    documentRow(payable, number, "B");
    payable << " and a.JlhFaktur <> 0";
    payable.run();

    purchaseRounding({number});
    dropEmptyHeader(number);
}

void GenGLBeliMany(const QStringList& numbers, const QString& kind)
{
    LedgerSql::requireTransaction("GenGLBeliMany");
    constexpr int kPerStatement = 200;
    const QString text = partnerText("Pembelian Dari ", "b");
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList part = numbers.mid(from, kPerStatement);
        const auto in = [&](LedgerSql& s) { numberIn(s, part); };
        const auto rows = [&](LedgerSql& s) { documentRows(s, part, "B"); };
        LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), text,
                             kind == QLatin1String("1") ? QStringLiteral("INV_BELI") : QStringLiteral("INV_AP"));
        h << " " << kPurchaseFrom;
        rows(h);
        h.run();

        LedgerSql goods = line();
        goods << "a.Acc_Biaya, round(c.Jumlah * a.Rate, 2), 0, " << text << " " << kPurchaseFrom;
        goods << " LEFT JOIN (SELECT PTID, LOID, NoFaktur, Tipe, sum(round(Harga*Qty, 2)) AS Jumlah FROM Inv_Pembelian_Detail"
                 " WHERE";
        goods.scope(QString()) << " and NoFaktur";
        in(goods);
        goods << " GROUP BY PTID, LOID, NoFaktur, Tipe) c ON (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.NoFaktur"
                 " and a.Tipe=c.Tipe)";
        rows(goods);
        goods << " and isnull(c.Jumlah, 0) <> 0 ORDER BY a.NoFaktur";
        goods.run();

        LedgerSql charges = line();
        charges << "isnull(k.glnoacc, b.AccId), round(b.Amount * a.Rate, 2), 0, " << partnerText("Charges Pembelian Dari ", "c")
                << " FROM Inv_Pembelian a INNER JOIN Inv_Pembelian_Charges b ON (a.PTID=b.PTID and a.LOID=b.LOID"
                   " and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) LEFT JOIN v_KasAcc k ON (b.AccId=k.KasNoAcc)"
                   " INNER JOIN Inv_BP c ON (a.Vendor_Id=c.BP_Id)";
        rows(charges);
        charges << " and b.Amount <> 0 ORDER BY a.NoFaktur, b.SeqNo";
        charges.run();

        LedgerSql payable = line();
        payable << "a.acc_hutang, 0, round(a.JlhFaktur * a.Rate, 2), " << text << " " << kPurchaseFrom;
        rows(payable);
        payable << " and a.JlhFaktur <> 0 ORDER BY a.NoFaktur";
        payable.run();

        purchaseRounding(part);
        dropEmptyHeaders(part);
    }
}

void GenGLReturBeli(const QString& number, const QString& kind)
{
    LedgerSql::requireTransaction("GenGLReturBeli");
    const QString text = partnerText("Retur Pembelian Kepada ", "b");
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), text,
                         kind == QLatin1String("1") ? QStringLiteral("INV_RETUR_BELI") : QStringLiteral("INV_ND"));
    h << " " << kPurchaseFrom;
    documentRow(h, number, "R");
    h.run();
    for (const bool debitSide : {true, false}) {
        LedgerSql s = line();
        s << (debitSide ? "a.acc_hutang, round(a.JlhFaktur * a.Rate, 2), 0, " : "a.acc_biaya, 0, round(a.JlhFaktur * a.Rate, 2), ")
          << text << " " << kPurchaseFrom;
        documentRow(s, number, "R");
        s << " and a.JlhFaktur <> 0";
        s.run();
    }
    dropEmptyHeader(number);
}

// --- deliveries, sales returns, cancellations ------------------------------------------------------------------------

void GenGLJual(const QString& number) { GenGLJualMany({number}); }

QStringList GLStatisticsTables()
{
    return {QStringLiteral("v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS, GLTGL)"), QStringLiteral("v_GLJURNAL (PTID, LOID, GLNOTA)")};
}

void GatherGLJualStatistics()
{
    // Of the deliveries, their lines and charges only the columns the run looks them up and joins them by: the
    // row counts are learnt all the same, and sampling every text column of three large tables cost more than
    // the rest of the gathering.
    db::PlannerStatistics read(*oCnn,
                               QStringList{QStringLiteral("Inv_Penjualan (PTID, LOID, NoFaktur, Tipe, Cust_Id)"),
                                           QStringLiteral("Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe)"),
                                           QStringLiteral("Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe)")}
                                   + GLStatisticsTables());
    // Tables whose statistics still say what they hold are not sampled again (a second run over the same
    // deliveries, journals gathered at the end of the run that wrote them).
    if (!read.gatherStale())
        LedgerSql::refuse(oCnn->errorText());
}

void GenGLJualMany(const QStringList& numbers)
{
    LedgerSql::requireTransaction("GenGLJual");
    const bool discountLines = companyDiscountLines();
    // One document is built statement by statement, as a posting writes it; a run writes a whole part of its
    // deliveries in two statements (deliveryJournals).
    if (numbers.size() == 1) {
        const QString& number = numbers.first();
        LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"),
                             partnerText("Penjualan Kepada ", "b"), QStringLiteral("INV_JUAL"));
        h << " FROM Inv_Penjualan a LEFT JOIN Inv_BP b ON (a.Cust_Id=b.BP_Id)";
        documentRow(h, number, "S");
        h.run();
        deliveryLines(number, discountLines);
        salesRounding("S", QStringLiteral("a.NoFaktur"), numbers, "Selisih Pembulatan Penjualan Kepada ");
        dropEmptyHeader(number);
        return;
    }
    constexpr qsizetype kPerStatement = 1000;
    // A long run reads deliveries that may have been written moments before (a posting run, an import) and
    // reads back the journals of its earlier parts: the statistics of what it reads are gathered before it
    // and, as it writes, those of the journals, so that no part is planned on a table the planner still holds
    // empty.
    constexpr qsizetype kLongRun = 1000;
    if (numbers.size() >= kLongRun)
        GatherGLJualStatistics();
    db::PlannerStatistics statistics(*oCnn, GLStatisticsTables(), kLongRun);
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList part = numbers.mid(from, kPerStatement);
        deliveryJournals(part, discountLines);
        if (!statistics.wrote(part.size()))
            LedgerSql::refuse(oCnn->errorText());
    }
}

int GenGLJualChanged(const QStringList& numbers)
{
    LedgerSql::requireTransaction("GenGLJualChanged");
    if (numbers.isEmpty())
        return 0;
    const QHash<QString, bool> stored = storedDeliveryJournals(numbers, companyDiscountLines());
    QStringList differing, write;
    for (const QString& number : numbers) {
        const auto it = stored.constFind(number);
        if (it == stored.cend()) {
            write << number;
        } else if (it.value()) {
            differing << number;
            write << number;
        }
    }
    removeDeliveryJournals(differing);
    if (!write.isEmpty())
        GenGLJualMany(write);
    return int(write.size());
}

void removeDeliveryJournals(const QStringList& numbers)
{
    LedgerSql::requireTransaction("removeDeliveryJournals");
    if (numbers.isEmpty())
        return;
    if (oCnn->backend() != db::Backend::PostgreSQL) {
        ledger::removeJournals(numbers, false);
        return;
    }
    db::ArrayParameter array(*oCnn);
    for (const QString& number : numbers)
        array.append(number);
    ledger::withoutNestedLoops([&] {
        for (const char* table : {"v_GLNOTA", "v_GLJURNAL"}) {
            LedgerSql d;
            d << "WITH n AS (SELECT unnest(cast(";
            d.bind(array.text()) << " as citext[])) AS NoFaktur) DELETE FROM " << table << " h WHERE";
            // headers and lines by their folded number
            foldedPartRange(d, "h.");
            d << " and h.GLNOTA IN (SELECT NoFaktur FROM n)";
            d.run();
        }
    });
}

bool deliveryJournalsStand(const QStringList& numbers)
{
    LedgerSql q;
    if (oCnn->backend() == db::Backend::PostgreSQL) {
        db::ArrayParameter array(*oCnn);
        for (const QString& number : numbers)
            array.append(number);
        q << "WITH n AS (SELECT unnest(cast(";
        q.bind(array.text()) << " as citext[])) AS NoFaktur) SELECT 1 FROM v_GLNOTA h WHERE";
        foldedPartRange(q, "h.");
        q << " and h.GLNOTA IN (SELECT NoFaktur FROM n) LIMIT 1";
        bool found = false;
        ledger::withoutNestedLoops([&] { found = q.rows()->RecordCount() > 0; });
        return found;
    }
    q << "SELECT 1 FROM v_GLNOTA WHERE";
    q.scope(QString()) << " and GLNOTA IN (";
    q.bindList(numbers) << ") LIMIT 1";
    return q.rows()->RecordCount() > 0;
}

bool GenGLJualCancel(const QString& number)
{
    try {
        LedgerSql::requireTransaction("GenGLJualCancel");
        const QString journal = QStringLiteral("a.NoFaktur || 'C'");
        LedgerSql h = header(journal, QStringLiteral("a.CancelDate"), partnerText("Cancel Penjualan dari ", "b"),
                             QStringLiteral("INV_JUAL_C"));
        h << " FROM Inv_Penjualan a LEFT JOIN Inv_BP b ON (a.Cust_Id=b.BP_Id)";
        documentRow(h, number, "S");
        h.run();
        // The delivery's journal as it was written, line for line with the sides swapped: whatever rule or
        // workstation wrote it, the cancellation gives back exactly that. Each line keeps its account and amount
        // and takes the cancellation's text of its kind (told by the text it was written with); the lines go in
        // the order a cancellation writes them: revenue, charges, receivable, discount, rounding.
        const auto kindIs = [](const char* phrase) { return QStringLiteral("j.GLKET LIKE '%1%'").arg(QLatin1String(phrase)); };
        const QString sale = kindIs("Penjualan Kepada ");
        const QString discount = kindIs("Discount Penjualan Kepada ");
        const QString charge = kindIs("Charges Penjualan Kepada ");
        const QString rounding = kindIs("Selisih Pembulatan Penjualan Kepada ");
        LedgerSql s = line(journal);
        s << "j.GLNOACC, j.GLKREDIT, j.GLDEBET, CASE WHEN " << discount << " THEN "
          << partnerText("Cancel Discount Penjualan dari ", "c") << " WHEN " << charge << " THEN "
          << partnerText("Cancel Charges Penjualan dari ", "c") << " WHEN " << rounding << " THEN "
          << partnerText("Cancel Selisih Pembulatan Penjualan dari ", "c") << " ELSE "
          << partnerText("Cancel Penjualan dari ", "c")
          << " END FROM Inv_Penjualan a LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id) INNER JOIN v_GLJURNAL j ON"
             " (j.PTID=a.PTID and j.LOID=a.LOID and "
          << sameNumber(QStringLiteral("j.GLNOTA"), QStringLiteral("a.NoFaktur")) << ")";
        documentRow(s, number, "S");
        s << " ORDER BY CASE WHEN " << sale << " and j.GLKREDIT <> 0 THEN 1 WHEN " << charge << " THEN 2 WHEN " << sale
          << " THEN 3 WHEN " << discount << " THEN 4 WHEN " << rounding << " THEN 5 ELSE 6 END, j.SeqNo";
        s.run();
        dropEmptyHeader(number + QLatin1Char('C'));
        return true;
    } catch (const ledger::JournalError&) {
        return false;
    }
}

void GenGLReturJual(const QString& number)
{
    LedgerSql::requireTransaction("GenGLReturJual");
    const bool discountLines = companyDiscountLines();
    const QString text = partnerText("Retur Penjualan Dari ", "c");
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), text, QStringLiteral("INV_RETUR_JUAL"));
    h << " FROM Inv_Penjualan a LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)";
    documentRow(h, number, "R");
    h.run();
    struct Part {
        const char* columns;
        const char* condition;
        bool discountText;
    };
    const Part parts[] = {
        {"a.acc_pendapatan, round(b.Jumlah * a.Rate, 2), 0, ", " and b.Jumlah <> 0", false},
        {"a.acc_piutang, 0, round((b.Jumlah - b.DiscTotal) * a.Rate, 2), ", " and (b.Jumlah - b.DiscTotal) <> 0", false},
        {"a.acc_disc, 0, round(b.DiscTotal * a.Rate, 2), ", " and b.DiscTotal <> 0", true},
    };
    for (const Part& p : parts) {
        LedgerSql s = line();
        s << salesTotals(QLatin1String(p.columns), discountLines) << (p.discountText ? partnerText("Discount Retur Penjualan Dari ", "c") : text)
          << " FROM Inv_Penjualan a";
        s << " LEFT JOIN Inv_BP c ON (a.Cust_Id=c.BP_Id)";
        documentRow(s, number, "R");
        s << salesTotals(QLatin1String(p.condition), discountLines);
        s.run();
    }
    salesRounding("R", QStringLiteral("a.NoFaktur"), {number}, "Selisih Pembulatan Retur Penjualan Dari ");
    dropEmptyHeader(number);
}

void GenGLHPPJual(const QString& number)
{
    costOfSales(number, "S", "COGS Penjualan Kepada ", "INV_JUAL", link("HPP2"), link("PERSEDIAAN"));
}

void GenGLHPPReturJual(const QString& number)
{
    costOfSales(number, "R", "COGS Retur Penjualan Dari ", "INV_RETUR_JUAL", link("PERSEDIAAN"), link("HPP2"));
}

// --- adjustments and production --------------------------------------------------------------------------------------

void GenGLAdjust(const QString& number, const QString& tipe)
{
    LedgerSql::requireTransaction("GenGLAdjust");
    const QString module = tipe == QLatin1String("G")   ? QStringLiteral("INV_HASIL_PRODUKSI")
                           : tipe == QLatin1String("R") ? QStringLiteral("INV_PAKAI_PRODUKSI")
                                                        : QStringLiteral("INV_ADJ");
    // The document's value as `b`; its rows restricted to the kind.
    auto from = [&](LedgerSql& s) {
        s << " FROM Inv_Adjust a LEFT JOIN (SELECT PTID, LOID, NoFaktur, Tipe, sum(round(Jumlah, 2)) AS Total"
             " FROM Inv_Adjust_Detail WHERE";
        s.scope(QString()) << " and NoFaktur=";
        s.bind(number);
        s << " and Tipe=";
        s.bind(tipe);
        s << " GROUP BY PTID, LOID, NoFaktur, Tipe) b ON (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur"
             " and a.Tipe=b.Tipe) WHERE";
        s.scope(QStringLiteral("a.")) << " and a.NoFaktur=";
        s.bind(number);
        s << " and a.Tipe=";
        s.bind(tipe);
        s << " and isnull(b.Total, 0) <> 0";
    };
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), QStringLiteral("a.Keterangan"), module);
    from(h);
    h.run();
    LedgerSql debit = line();
    debit << "CASE WHEN isnull(b.Total, 0) < 0 THEN a.Acc_Adjust ELSE a.Acc_Persediaan END, abs(isnull(b.Total, 0)), 0,"
             " a.Keterangan";
    from(debit);
    debit.run();
    LedgerSql credit = line();
    credit << "CASE WHEN isnull(b.Total, 0) < 0 THEN a.Acc_Persediaan ELSE a.Acc_Adjust END, 0, abs(isnull(b.Total, 0)),"
              " a.Keterangan";
    from(credit);
    credit.run();
}

// --- receivable invoice and notes ----------------------------------------------------------------------------------

namespace {

// The home value of the discount typed on an invoice of billed sales (`a`, kind "1"): the billed lines at
// their own rates less the deductions (DP_AR) and the stored tax base, which the totals routine leaves net
// of that discount. The sales were journalled at their full value, so the invoice takes the discount off
// the receivable. 0 without a discount.
const QString kSaleInvoiceDiscount = QStringLiteral(
    "(CASE WHEN COALESCE(a.JLHDISC, 0) = 0 THEN 0 ELSE round(COALESCE((SELECT sum(round(x.DPP * x.Rate, 2)) FROM Inv_AR_Detail x"
    " WHERE x.PTID=a.PTID and x.LOID=a.LOID and x.NoFaktur=a.NoFaktur and x.Tipe=a.Tipe), 0) - COALESCE(a.DP_AR, 0)"
    " - COALESCE(a.TotalDPP_IDR, 0), 2) END)");
// Where that discount is debited: the invoice's discount account, its revenue account when it has none.
const QString kSaleInvoiceDiscountAccount = QStringLiteral("coalesce(nullif(a.acc_disc, ''), a.acc_pendapatan)");

}  // namespace

void GenGLAR(const QString& number)
{
    LedgerSql::requireTransaction("GenGLAR");
    const Row inv = readDocument(QStringLiteral("a.TotalDPP_IDR, a.TotalPPN_IDR, a.IsARModul, isnull(a.FreePPN, 0) AS FreePPN, a.DP_AR, ")
                                     + kSaleInvoiceDiscount + QStringLiteral(" AS DiscHome"),
                                 "Inv_AR", number, "S");
    const double t = inv.number("TotalDPP_IDR");
    const double v = inv.number("TotalPPN_IDR");
    const double a = inv.number("DP_AR");
    const bool freePpn = inv.flag("FreePPN");
    const QString kind = inv.text("IsARModul");

    LedgerSql dq(QStringLiteral("SELECT isnull(sum(a.TotalIDR_DPP), 0) FROM Inv_AR_DP a INNER JOIN Inv_AR b ON"
                                " (a.PTID=b.PTID and a.LOID=b.LOID and a.DPNo=b.NoFaktur and a.DPTipe=b.Tipe)"));
    documentRow(dq, number, "S");
    const double d = readSum(dq);

    const double vCollected = freePpn ? 0 : v;
    double r = 0;
    const char* prefix = nullptr;
    if (inv.found()) {
        if (kind == QLatin1String("1")) {
            r = vCollected;
            prefix = "Penjualan Kepada ";
        } else if (kind == QLatin1String("2")) {
            r = t + vCollected + d;
            prefix = "Nota Piutang Atas ";
        } else if (kind == QLatin1String("3")) {
            // A down-payment invoice cannot deduct down payments: its journal would not balance.
            LedgerSql rows(QStringLiteral("SELECT count(*) FROM Inv_AR_DP a"));
            documentRow(rows, number, "S");
            if (readSum(rows) > 0)
                LedgerSql::refuse(QStringLiteral("Faktur panjar %1 tidak dapat memotong panjar").arg(number));
            r = t + vCollected;
            prefix = "Panjar Atas ";
        } else {
            unknownKind("faktur", kind, number);
        }
    } else {
        return;  // no such invoice: nothing to write
    }
    const QString text = partnerText(prefix, "b");
    invoiceHeader("Inv_AR", "S", number, text, "INV_AR");
    if (r > 0)
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_piutang"), {}, r, 0, text);
    if (v > 0 && freePpn)
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_ppn"), {}, v, 0, partnerText("Free PPN Atas ", "b"));
    if (kind != QLatin1String("1") && t + d > 0)
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_pendapatan"), {}, 0, t + d, text);
    if (v > 0)
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_ppn"), {}, 0, v, partnerText("Piutang PPN Dari ", "b"));
    const double discHome = kind == QLatin1String("1") ? inv.number("DiscHome") : 0;
    if (discHome > 0) {
        invoiceLine("Inv_AR", "S", number, kSaleInvoiceDiscountAccount, {}, discHome, 0, partnerText("Discount Penjualan Kepada ", "b"));
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_piutang"), {}, 0, discHome, partnerText("Discount Penjualan Kepada ", "b"));
    }
    if (d > 0) {
        invoiceLine("Inv_AR", "S", number, {}, link("DPJUAL"), d, 0, partnerText("Potong Panjar atas ", "b"));
        if (d - a != 0)
            invoiceLine("Inv_AR", "S", number, {}, link("SELISIHKURS"), d < a ? a - d : 0, d > a ? d - a : 0,
                        partnerText("Selisih Kurs atas ", "b"));
        invoiceLine("Inv_AR", "S", number, QStringLiteral("a.acc_piutang"), {}, 0, a, partnerText("Potong Panjar Atas ", "b"));
    }
    dropEmptyHeader(number);
}

namespace {

// The invoices of a part joined to their customer and to the home-currency tax base of the down payments they
// deduct (D): the FROM and WHERE of every statement of GenGLARMany. T, V, A, F are TotalDPP_IDR, TotalPPN_IDR,
// DP_AR and FreePPN; the amounts follow GenGLAR's.
void invoicesWithDeductions(LedgerSql& s, const QStringList& part)
{
    s << " FROM Inv_AR a INNER JOIN Inv_BP b ON (a.Cust_Id=b.BP_Id)"
         " LEFT JOIN (SELECT x.PTID, x.LOID, x.NoFaktur, sum(x.TotalIDR_DPP) AS D FROM Inv_AR_DP x INNER JOIN Inv_AR y ON"
         " (x.PTID=y.PTID and x.LOID=y.LOID and x.DPNo=y.NoFaktur and x.DPTipe=y.Tipe) WHERE";
    s.scope(QStringLiteral("x.")) << " and x.Tipe='S' and x.NoFaktur";
    numberIn(s, part);
    s << " GROUP BY x.PTID, x.LOID, x.NoFaktur) d ON (d.PTID=a.PTID and d.LOID=a.LOID and d.NoFaktur=a.NoFaktur)";
    documentRows(s, part, "S");
}

}  // namespace

void GenGLARMany(const QStringList& numbers)
{
    LedgerSql::requireTransaction("GenGLAR");
    constexpr qsizetype kPerStatement = 200;
    const QString t = QStringLiteral("COALESCE(a.TotalDPP_IDR,0)"), v = QStringLiteral("COALESCE(a.TotalPPN_IDR,0)"),
                  dpAr = QStringLiteral("COALESCE(a.DP_AR,0)"), d = QStringLiteral("COALESCE(d.D,0)"),
                  free = QStringLiteral("COALESCE(a.FreePPN,0)<>0");
    const QString collected = QStringLiteral("(case when ") + free + QStringLiteral(" then 0 else ") + v + QStringLiteral(" end)");
    const QString receivable = QStringLiteral("(case a.IsARModul when '1' then ") + collected + QStringLiteral(" when '2' then ") + t
                               + QStringLiteral(" + ") + collected + QStringLiteral(" + ") + d + QStringLiteral(" else ") + t
                               + QStringLiteral(" + ") + collected + QStringLiteral(" end)");
    const QString prefix = QStringLiteral("(case a.IsARModul when '1' then 'Penjualan Kepada ' when '2' then 'Nota Piutang Atas '"
                                          " else 'Panjar Atas ' end)");
    const QString text = prefix + QStringLiteral(" || b.BP_Name || ' Per Tgl ' || dmy(a.TglFaktur)");
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList part = numbers.mid(from, kPerStatement);
        // The refusals of GenGLAR, for the whole part before anything of it is written.
        LedgerSql check(QStringLiteral("SELECT a.NoFaktur, a.IsARModul, (SELECT count(*) FROM Inv_AR_DP x WHERE x.PTID=a.PTID"
                                       " and x.LOID=a.LOID and x.NoFaktur=a.NoFaktur and x.Tipe=a.Tipe) AS DPRows FROM Inv_AR a"));
        documentRows(check, part, "S");
        const auto rs = check.rows();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString no = rs->text(QStringLiteral("NoFaktur")), kind = rs->text(QStringLiteral("IsARModul"));
            if (kind != QLatin1String("1") && kind != QLatin1String("2") && kind != QLatin1String("3"))
                unknownKind("faktur", kind, no);
            if (kind == QLatin1String("3") && rs->number(QStringLiteral("DPRows")) > 0)
                LedgerSql::refuse(QStringLiteral("Faktur panjar %1 tidak dapat memotong panjar").arg(no));
        }
        LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.GLDate"), text, QStringLiteral("INV_AR"));
        invoicesWithDeductions(h, part);
        h.run();
        struct Part {
            QString account;     // a column, or empty for the bound link account
            const char* link;
            QString debit, credit, text, condition;
        };
        const Part parts[] = {
            {QStringLiteral("a.acc_piutang"), nullptr, receivable, QStringLiteral("0"), text, receivable + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_ppn"), nullptr, v, QStringLiteral("0"), partnerText("Free PPN Atas ", "b"),
             v + QStringLiteral(" > 0 and ") + free},
            {QStringLiteral("a.acc_pendapatan"), nullptr, QStringLiteral("0"), t + QStringLiteral(" + ") + d, text,
             QStringLiteral("a.IsARModul<>'1' and ") + t + QStringLiteral(" + ") + d + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_ppn"), nullptr, QStringLiteral("0"), v, partnerText("Piutang PPN Dari ", "b"), v + QStringLiteral(" > 0")},
            {kSaleInvoiceDiscountAccount, nullptr, kSaleInvoiceDiscount, QStringLiteral("0"), partnerText("Discount Penjualan Kepada ", "b"),
             QStringLiteral("a.IsARModul='1' and ") + kSaleInvoiceDiscount + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_piutang"), nullptr, QStringLiteral("0"), kSaleInvoiceDiscount, partnerText("Discount Penjualan Kepada ", "b"),
             QStringLiteral("a.IsARModul='1' and ") + kSaleInvoiceDiscount + QStringLiteral(" > 0")},
            {QString(), "DPJUAL", d, QStringLiteral("0"), partnerText("Potong Panjar atas ", "b"), d + QStringLiteral(" > 0")},
            {QString(), "SELISIHKURS", QStringLiteral("(case when ") + d + QStringLiteral(" < ") + dpAr + QStringLiteral(" then ") + dpAr
                                           + QStringLiteral(" - ") + d + QStringLiteral(" else 0 end)"),
             QStringLiteral("(case when ") + d + QStringLiteral(" > ") + dpAr + QStringLiteral(" then ") + d + QStringLiteral(" - ") + dpAr
                 + QStringLiteral(" else 0 end)"),
             partnerText("Selisih Kurs atas ", "b"), d + QStringLiteral(" > 0 and ") + d + QStringLiteral(" - ") + dpAr + QStringLiteral(" <> 0")},
            {QStringLiteral("a.acc_piutang"), nullptr, QStringLiteral("0"), dpAr, partnerText("Potong Panjar Atas ", "b"),
             d + QStringLiteral(" > 0")},
        };
        for (const Part& p : parts) {
            LedgerSql s = line();
            if (p.account.isEmpty())
                s.bind(link(p.link));
            else
                s << p.account;
            s << ", " << p.debit << ", " << p.credit << ", " << p.text;
            invoicesWithDeductions(s, part);
            s << " and " << p.condition;
            s.run();
        }
        dropEmptyHeaders(part);
    }
}

void GenGLNK(const QString& number)
{
    LedgerSql::requireTransaction("GenGLNK");
    const Row note = readDocument(QStringLiteral("a.TotalDPP_IDR, a.TotalPPN_IDR, a.IsARModul"), "Inv_AR", number, "R");
    if (!note.found())
        return;
    const double t = note.number("TotalDPP_IDR");
    const double v = note.number("TotalPPN_IDR");
    const QString kind = note.text("IsARModul");
    double r = 0;
    const char* prefix = nullptr;
    if (kind == QLatin1String("1")) {
        r = v;
        prefix = "Retur Penjualan Dari ";
    } else if (kind == QLatin1String("2")) {
        r = t + v;
        prefix = "Nota Kredit Atas ";
    } else if (kind == QLatin1String("3")) {
        r = t + v;
        prefix = "Panjar Atas ";
    } else {
        unknownKind("nota kredit", kind, number);
    }
    const QString text = partnerText(prefix, "b");
    invoiceHeader("Inv_AR", "R", number, text, "INV_NC");
    if (kind != QLatin1String("1") && t > 0)
        invoiceLine("Inv_AR", "R", number, QStringLiteral("a.acc_pendapatan"), {}, t, 0, text);
    if (v > 0)
        invoiceLine("Inv_AR", "R", number, QStringLiteral("a.acc_ppn"), {}, v, 0, partnerText("Piutang PPN Dari ", "b"));
    if (r > 0)
        invoiceLine("Inv_AR", "R", number, QStringLiteral("a.acc_piutang"), {}, 0, r, text);
    dropEmptyHeader(number);
}

void GenGLNCredit(const QString& number)
{
    LedgerSql::requireTransaction("GenGLNCredit");
    LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.TglFaktur"), QStringLiteral("a.Keterangan"),
                         QStringLiteral("INV_NOTA_KREDIT"));
    h << " FROM Inv_Penjualan a";
    documentRow(h, number, "R");
    h.run();
    for (const bool debitSide : {true, false}) {
        LedgerSql s = line();
        s << (debitSide ? "a.acc_disc, a.JlhFaktur * a.Rate, 0, a.Keterangan" : "a.acc_piutang, 0, a.JlhFaktur * a.Rate, a.Keterangan")
          << " FROM Inv_Penjualan a";
        documentRow(s, number, "R");
        s << " and a.JlhFaktur <> 0";
        s.run();
    }
}

// --- payable invoice, debit note, validation ---------------------------------------------------------------------------

void GenGLAP(const QString& number)
{
    LedgerSql::requireTransaction("GenGLAP");
    const Row inv = readDocument(QStringLiteral("round(a.JlhFaktur * a.Rate, 2) AS Base, a.TotalPPN_IDR, a.IsAPModul,"
                                                " isnull(a.FreePPN, 0) AS FreePPN, round(isnull(a.INVADJ, 0) * a.Rate, 2) AS Adj,"
                                                " a.DP_AP"),
                                 "Inv_AP", number, "B");
    if (!inv.found())
        return;
    const double base = inv.number("Base");
    const double vat = inv.number("TotalPPN_IDR");
    const bool freePpn = inv.flag("FreePPN");
    const double adj = inv.number("Adj");
    const double dpInv = inv.number("DP_AP");
    const QString kind = inv.text("IsAPModul");
    LedgerSql dq(QStringLiteral("SELECT isnull(sum(a.TotalIDR_DPP), 0) FROM Inv_AP_DP a"));
    documentRow(dq, number, "B");
    const double dpSum = readSum(dq);

    const double vatOwed = freePpn ? 0 : vat;
    double payable = 0;
    const char* prefix = nullptr;
    if (kind == QLatin1String("1")) {
        payable = vatOwed - adj;
        prefix = "Pembelian Dari ";
    } else if (kind == QLatin1String("2")) {
        payable = base + vatOwed + dpSum - adj;
        prefix = "Nota Hutang Atas ";
    } else if (kind == QLatin1String("3")) {
        payable = base + vatOwed - adj;
        prefix = "Panjar Atas ";
    } else {
        unknownKind("faktur", kind, number);
    }
    const QString text = partnerText(prefix, "b");
    invoiceHeader("Inv_AP", "B", number, text, "INV_AP");
    if (kind != QLatin1String("1") && base + dpSum > 0)
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_biaya"), {}, base + dpSum, 0, text);
    if (vat > 0)
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_ppn"), {}, vat, 0, partnerText("Hutang PPN Kepada ", "b"));
    if (vat > 0 && freePpn)
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_ppn"), {}, 0, vat, partnerText("Free PPN Atas ", "b"));
    if (payable < 0)
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_hutang"), {}, -payable, 0, text);
    if (adj != 0)
        invoiceLine("Inv_AP", "B", number, {}, link("BIAYALAIN"), adj < 0 ? -adj : 0, adj > 0 ? adj : 0,
                    partnerText("Selisih Hutang Kepada ", "b"));
    if (payable > 0)
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_hutang"), {}, 0, payable, text);
    if (dpSum > 0) {
        invoiceLine("Inv_AP", "B", number, QStringLiteral("a.acc_hutang"), {}, dpInv, 0, partnerText("Potong Panjar Atas ", "b"));
        if (dpSum - dpInv != 0)
            invoiceLine("Inv_AP", "B", number, {}, link("SELISIHKURS"), dpSum > dpInv ? dpSum - dpInv : 0,
                        dpInv > dpSum ? dpInv - dpSum : 0, partnerText("Selisih Kurs atas ", "b"));
        // One line per deduction row, naming its down payment.
        LedgerSql s = line();
        s.bind(link("DPBELI"));
        s << ", 0, c.TotalIDR_DPP, 'Potong Panjar No.: ' || c.DPNo || ' atas ' || b.BP_Name || ' Per Tgl ' || dmy(a.TglFaktur)"
             " FROM Inv_AP a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id) INNER JOIN Inv_AP_DP c ON (a.PTID=c.PTID"
             " and a.LOID=c.LOID and a.NoFaktur=c.NoFaktur and a.Tipe=c.Tipe)";
        documentRow(s, number, "B");
        s << " ORDER BY c.DPNo";
        s.run();
    }
    dropEmptyHeader(number);
}

namespace {

// The supplier invoices of a part joined to their supplier and to the home-currency sum of their deductions
// (d.D): the FROM and WHERE of every statement of GenGLAPMany.
void payablesWithDeductions(LedgerSql& s, const QStringList& part)
{
    s << " FROM Inv_AP a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id)"
         " LEFT JOIN (SELECT x.PTID, x.LOID, x.NoFaktur, sum(x.TotalIDR_DPP) AS D FROM Inv_AP_DP x WHERE";
    s.scope(QStringLiteral("x.")) << " and x.Tipe='B' and x.NoFaktur";
    numberIn(s, part);
    s << " GROUP BY x.PTID, x.LOID, x.NoFaktur) d ON (d.PTID=a.PTID and d.LOID=a.LOID and d.NoFaktur=a.NoFaktur)";
    documentRows(s, part, "B");
}

}  // namespace

void GenGLAPMany(const QStringList& numbers)
{
    LedgerSql::requireTransaction("GenGLAP");
    constexpr qsizetype kPerStatement = 200;
    const QString base = QStringLiteral("round(a.JlhFaktur * a.Rate, 2)"), vat = QStringLiteral("COALESCE(a.TotalPPN_IDR,0)"),
                  adj = QStringLiteral("round(COALESCE(a.INVADJ,0) * a.Rate, 2)"), dpInv = QStringLiteral("COALESCE(a.DP_AP,0)"),
                  d = QStringLiteral("COALESCE(d.D,0)"), free = QStringLiteral("COALESCE(a.FreePPN,0)<>0");
    const QString owed = QStringLiteral("(case when ") + free + QStringLiteral(" then 0 else ") + vat + QStringLiteral(" end)");
    const QString payable = QStringLiteral("(case a.IsAPModul when '1' then ") + owed + QStringLiteral(" - ") + adj
                            + QStringLiteral(" when '2' then ") + base + QStringLiteral(" + ") + owed + QStringLiteral(" + ") + d
                            + QStringLiteral(" - ") + adj + QStringLiteral(" else ") + base + QStringLiteral(" + ") + owed
                            + QStringLiteral(" - ") + adj + QStringLiteral(" end)");
    const QString prefix = QStringLiteral("(case a.IsAPModul when '1' then 'Pembelian Dari ' when '2' then 'Nota Hutang Atas '"
                                          " else 'Panjar Atas ' end)");
    const QString text = prefix + QStringLiteral(" || b.BP_Name || ' Per Tgl ' || dmy(a.TglFaktur)");
    for (qsizetype from = 0; from < numbers.size(); from += kPerStatement) {
        const QStringList part = numbers.mid(from, kPerStatement);
        // The refusal of GenGLAP, for the whole part before anything of it is written.
        LedgerSql check(QStringLiteral("SELECT a.NoFaktur, a.IsAPModul FROM Inv_AP a"));
        documentRows(check, part, "B");
        const auto rs = check.rows();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString kind = rs->text(QStringLiteral("IsAPModul"));
            if (kind != QLatin1String("1") && kind != QLatin1String("2") && kind != QLatin1String("3"))
                unknownKind("faktur", kind, rs->text(QStringLiteral("NoFaktur")));
        }
        LedgerSql h = header(QStringLiteral("a.NoFaktur"), QStringLiteral("a.GLDate"), text, QStringLiteral("INV_AP"));
        payablesWithDeductions(h, part);
        h.run();
        struct Part {
            QString account;  // a column, or empty for the bound link account
            const char* link;
            QString debit, credit, text, condition;
        };
        const Part parts[] = {
            {QStringLiteral("a.acc_biaya"), nullptr, base + QStringLiteral(" + ") + d, QStringLiteral("0"), text,
             QStringLiteral("a.IsAPModul<>'1' and ") + base + QStringLiteral(" + ") + d + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_ppn"), nullptr, vat, QStringLiteral("0"), partnerText("Hutang PPN Kepada ", "b"), vat + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_ppn"), nullptr, QStringLiteral("0"), vat, partnerText("Free PPN Atas ", "b"),
             vat + QStringLiteral(" > 0 and ") + free},
            {QStringLiteral("a.acc_hutang"), nullptr, QStringLiteral("-") + payable, QStringLiteral("0"), text, payable + QStringLiteral(" < 0")},
            {QString(), "BIAYALAIN", QStringLiteral("(case when ") + adj + QStringLiteral(" < 0 then -") + adj + QStringLiteral(" else 0 end)"),
             QStringLiteral("(case when ") + adj + QStringLiteral(" > 0 then ") + adj + QStringLiteral(" else 0 end)"),
             partnerText("Selisih Hutang Kepada ", "b"), adj + QStringLiteral(" <> 0")},
            {QStringLiteral("a.acc_hutang"), nullptr, QStringLiteral("0"), payable, text, payable + QStringLiteral(" > 0")},
            {QStringLiteral("a.acc_hutang"), nullptr, dpInv, QStringLiteral("0"), partnerText("Potong Panjar Atas ", "b"), d + QStringLiteral(" > 0")},
            {QString(), "SELISIHKURS",
             QStringLiteral("(case when ") + d + QStringLiteral(" > ") + dpInv + QStringLiteral(" then ") + d + QStringLiteral(" - ") + dpInv
                 + QStringLiteral(" else 0 end)"),
             QStringLiteral("(case when ") + dpInv + QStringLiteral(" > ") + d + QStringLiteral(" then ") + dpInv + QStringLiteral(" - ") + d
                 + QStringLiteral(" else 0 end)"),
             partnerText("Selisih Kurs atas ", "b"), d + QStringLiteral(" > 0 and ") + d + QStringLiteral(" - ") + dpInv + QStringLiteral(" <> 0")},
        };
        for (const Part& p : parts) {
            LedgerSql s = line();
            if (p.account.isEmpty())
                s.bind(link(p.link));
            else
                s << p.account;
            s << ", " << p.debit << ", " << p.credit << ", " << p.text;
            payablesWithDeductions(s, part);
            s << " and " << p.condition;
            s.run();
        }
        // One line per deduction row, naming its down payment.
        LedgerSql s = line();
        s.bind(link("DPBELI"));
        s << ", 0, c.TotalIDR_DPP, 'Potong Panjar No.: ' || c.DPNo || ' atas ' || b.BP_Name || ' Per Tgl ' || dmy(a.TglFaktur)"
             " FROM Inv_AP a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id) INNER JOIN Inv_AP_DP c ON (a.PTID=c.PTID"
             " and a.LOID=c.LOID and a.NoFaktur=c.NoFaktur and a.Tipe=c.Tipe)"
             " INNER JOIN (SELECT x.PTID, x.LOID, x.NoFaktur, sum(x.TotalIDR_DPP) AS D FROM Inv_AP_DP x WHERE";
        s.scope(QStringLiteral("x.")) << " and x.Tipe='B' and x.NoFaktur";
        numberIn(s, part);
        s << " GROUP BY x.PTID, x.LOID, x.NoFaktur) d ON (d.PTID=a.PTID and d.LOID=a.LOID and d.NoFaktur=a.NoFaktur)";
        documentRows(s, part, "B");
        s << " and d.D > 0 ORDER BY a.NoFaktur, c.DPNo";
        s.run();
        dropEmptyHeaders(part);
    }
}

void GenGLDB(const QString& number)
{
    LedgerSql::requireTransaction("GenGLDB");
    const Row note = readDocument(QStringLiteral("a.TotalDPP_IDR, a.TotalPPN_IDR, a.IsAPModul"), "Inv_AP", number, "R");
    if (!note.found())
        return;
    const double base = note.number("TotalDPP_IDR");
    const double vat = note.number("TotalPPN_IDR");
    const QString kind = note.text("IsAPModul");
    double payable = 0;
    const char* prefix = nullptr;
    if (kind == QLatin1String("1")) {
        payable = vat;
        prefix = "Retur Pembelian Dari ";
    } else if (kind == QLatin1String("2")) {
        payable = base + vat;
        prefix = "Nota Debet Atas ";
    } else if (kind == QLatin1String("3")) {
        payable = base + vat;
        prefix = "Panjar Atas ";
    } else {
        unknownKind("nota debet", kind, number);
    }
    const QString text = partnerText(prefix, "b");
    invoiceHeader("Inv_AP", "R", number, text, "INV_DB");
    if (payable > 0)
        invoiceLine("Inv_AP", "R", number, QStringLiteral("a.acc_hutang"), {}, payable, 0, text);
    if (kind != QLatin1String("1") && base > 0)
        invoiceLine("Inv_AP", "R", number, QStringLiteral("a.acc_biaya"), {}, 0, base, text);
    if (vat > 0)
        invoiceLine("Inv_AP", "R", number, QStringLiteral("a.acc_ppn"), {}, 0, vat, partnerText("Hutang PPN Atas ", "b"));
    dropEmptyHeader(number);
}

void GenGLValidasiHutang(const QString& payNo, bool remove)
{
    LedgerSql::requireTransaction("GenGLValidasiHutang");
    if (remove) {
        ledger::removeJournal(payNo, false);
        return;
    }
    const QString text = partnerText("Validasi Hutang Atas ", "b", "a.PayDate");
    auto where = [&](LedgerSql& s) {
        s << " WHERE";
        s.scope(QStringLiteral("a.")) << " and a.PayNo=";
        s.bind(payNo);
    };
    LedgerSql h = header(QStringLiteral("a.PayNo"), QStringLiteral("a.PayDate"), text, QStringLiteral("INV_VALIDASI"));
    h << " FROM Inv_Validasi_Hutang a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id)";
    where(h);
    h.run();
    const QString payableAcc = link("HUTANG");
    const QString otherAcc = link("BIAYALAIN");
    for (const bool debitSide : {true, false}) {
        LedgerSql s = line(QStringLiteral("a.PayNo"));
        s << "CASE WHEN c.Jumlah > 0 THEN ";
        s.bind(debitSide ? payableAcc : otherAcc);
        s << " ELSE ";
        s.bind(debitSide ? otherAcc : payableAcc);
        s << (debitSide ? " END, abs(c.Jumlah), 0, " : " END, 0, abs(c.Jumlah), ") << text
          << " FROM Inv_Validasi_Hutang a INNER JOIN Inv_BP b ON (a.Vendor_Id=b.BP_Id) INNER JOIN (SELECT PTID, LOID, PayNo,"
             " sum(TotalDPP_IDR + TotalPPN_IDR) AS Jumlah FROM Inv_Validasi_Hutang_Detail WHERE";
        s.scope(QString()) << " and PayNo=";
        s.bind(payNo);
        s << " GROUP BY PTID, LOID, PayNo) c ON (a.PTID=c.PTID and a.LOID=c.LOID and a.PayNo=c.PayNo)";
        where(s);
        s << " and c.Jumlah <> 0";
        s.run();
    }
    dropEmptyHeader(payNo);
}
