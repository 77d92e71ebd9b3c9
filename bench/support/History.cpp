/*
 * Fills a benchmark database with a generated past of linked documents, written by INSERT ...
 * SELECT statements over a run of numbers n. Series turns n into SQL text for document numbers,
 * products, partners and days, and fillHistory joins these pieces into one statement per table. No
 * keys are read back: two tables refer to the same document because both work out its number from
 * n by the same rule. Once the rows are in, plansAsInUse puts the planner's statistics into the
 * state the timed work should meet.
 */
#include "History.h"
#include "SeriesFill.h"

#include "BenchSupport.h"
#include "SeriesFill.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Inserts rows made by the server from the numbers n = 0 .. count - 1, a quarter of a million a statement; the
// company and location are the statement's two parameters.
class Series {
public:
    // Only a reference to the History is kept, so it has to outlive the Series. The backend is
    // noted once because day needs different SQL on each.
    Series(db::Connection& cnn, const History& h) : m_fill(cnn, h.last), m_h(h), m_pg(cnn.backend() == db::Backend::PostgreSQL) {}

    // INSERT INTO `head` SELECT `select` over the numbers (`where` filtering them).
    void insert(const QString& head, const QString& select, qint64 count, const QString& where = QString()) const
    {
        m_fill.insert(head, select, count, where);
    }
    // The text of number `n` of a kind: as History::number gives it.
    static QString number(const char* prefix, const QString& n)
    {
        // n = 42 with prefix HPB gives HPB000000042. The brackets matter because callers pass
        // expressions such as `n / 5`, and in SQLite || binds tighter than /, so the padding would
        // otherwise be joined on before the division. This agrees with History::number up to nine
        // digits; beyond that right() cuts the number, while the C++ version lets it grow.
        return QStringLiteral("'%1' || right('000000000' || (%2), 9)").arg(QLatin1String(prefix), n);
    }
    static QString coded(const QString& prefix, int width, int count, const QString& n, int first = 0, int step = 1)
    {
        // Wraps n round so that a long run of lines keeps reusing the same `count` codes; the
        // floor of 1 avoids a modulo by zero. With count 100, n = 203 gives 3, and with first 10
        // and step 2 that becomes 10 + 2 * 3 = 16. The space after the modulo sign has to stay,
        // since a percent sign directly before a digit is a place marker to QString::arg.
        QString k = QStringLiteral("((%1) % %2)").arg(n).arg(std::max(1, count));
        if (first != 0 || step != 1)
            k = QStringLiteral("(%1 + %2 * %3)").arg(first).arg(step).arg(k);
        // Width 5 and prefix P turn 16 into P00016; width 0 leaves the number unpadded, as P16.
        // The first arg call fills three markers in one go, and the second then finds only %4 left
        // for the width.
        return width > 0 ? QStringLiteral("'%1' || right('%2' || %3, %4)").arg(prefix, QString(width, QLatin1Char('0')), k).arg(width)
                         : QStringLiteral("'%1' || %2").arg(prefix, k);
    }
    QString product(const QString& n) const
    {
        return coded(m_h.productPrefix, m_h.productWidth, m_h.products, n, m_h.productFirst, m_h.productStep);
    }
    QString partner(const QString& n) const { return coded(m_h.partnerPrefix, m_h.partnerWidth, m_h.partners, n); }
    // Document n's day: evenly over the 730 days that end on `last`.
    QString day(const QString& n) const
    {
        // Whole-number division spreads the documents. With 1000 of them, n = 0 lies 729 days
        // back, n = 500 lies 729 - 365 = 364 back, and n = 999 falls on `last` itself. The cast to
        // BIGINT comes before the multiplication because n * 730 leaves the 32-bit range just
        // under three million. `documents` must not be 0, which fillHistory rules out before it
        // builds a Series.
        const QString back = QStringLiteral("(729 - CAST(%1 AS BIGINT) * 730 / %2)").arg(n).arg(m_h.documents);
        const QString last = m_h.last.toString(Qt::ISODate);
        // PostgreSQL subtracts an INT from a DATE but has no such operator for BIGINT, so the
        // count is cast back. SQLite takes the offset as a text modifier such as '-364 days'.
        return m_pg ? QStringLiteral("(DATE '%1' - CAST(%2 AS INT))").arg(last, back)
                    : QStringLiteral("date('%1', '-' || %2 || ' days')").arg(last, back);
    }
    QString warehouse() const { return QStringLiteral("'%1'").arg(m_h.warehouse); }

private:
    SeriesFill m_fill;
    const History& m_h;
    bool m_pg;
};

// One kind's journals: a header for each document and two lines.
void journals(const Series& s, qint64 docs, const char* prefix, const char* module, const char* debit, const char* credit)
{
    const QString n = QStringLiteral("n");
    s.insert(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS)"),
             QStringLiteral("?, ?, %1, %2, '', 'ADMIN', '%3'").arg(Series::number(prefix, n), s.day(n), QLatin1String(module)), docs);
    // Rows 2k and 2k + 1 both belong to document k: rows 6 and 7 are the debit and the credit of
    // document 3. Each side is 50000, so every journal balances. The count must stay twice the
    // number of headers, or some headers would be left without lines.
    s.insert(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"),
             QStringLiteral("?, ?, %1, CASE WHEN n % 2 = 0 THEN '%2' ELSE '%3' END, CASE WHEN n % 2 = 0 THEN 50000 ELSE 0 END, "
                            "CASE WHEN n % 2 = 0 THEN 0 ELSE 50000 END, ''")
                 .arg(Series::number(prefix, QStringLiteral("n / 2")), QLatin1String(debit), QLatin1String(credit)),
             docs * 2);
}

}  // namespace

QString History::number(const char* prefix, qint64 n) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 9, 10, QLatin1Char('0')); }

void plansAsInUse(db::Connection& cnn)
{
    // VACUUM cannot run inside a transaction block, so the connection must have no transaction
    // open here.
    if (cnn.backend() == db::Backend::PostgreSQL) {
        // Vacuumed as well: a shop's tables have been vacuumed by the server long before, where a freshly filled
        // history would have the server's own vacuum of millions of new rows run during the timed work.
        check(cnn.execute(QStringLiteral("VACUUM (ANALYZE)")), QStringLiteral("VACUUM (ANALYZE)"), &cnn);
        return;
    }
    // SQLite has this table only once ANALYZE has run, and dropping a missing table is an error,
    // hence the look first. Without it the planner falls back on its built-in estimates instead of
    // figures gathered earlier.
    if (cnn.scalar(QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_stat1'")).toInt() > 0)
        check(cnn.execute(QStringLiteral("DROP TABLE sqlite_stat1")), QStringLiteral("DROP TABLE sqlite_stat1"), &cnn);
}

void fillHistory(db::Connection& cnn, const History& h)
{
    // A run without a history still gets its statistics set, so that it is timed under the same
    // planner conditions as one with a history.
    if (h.documents <= 0) {
        plansAsInUse(cnn);
        return;
    }
    check(h.last.isValid(), QStringLiteral("the history has no last day"));
    // This list decides whose indexes are set aside during the fill, so it has to follow the same
    // switches as the inserts below. A table added there belongs here too.
    QStringList tables;
    if (h.receipts)
        tables << QStringLiteral("Inv_Pembelian") << QStringLiteral("Inv_Pembelian_Detail");
    if (h.layers)
        tables << QStringLiteral("Inv_FIFO");
    if (h.sales)
        tables << QStringLiteral("Inv_Penjualan") << QStringLiteral("Inv_Penjualan_Detail") << QStringLiteral("Inv_Penjualan_Detail_Part");
    if (h.receivables)
        tables << QStringLiteral("Inv_AR") << QStringLiteral("Inv_AR_Detail") << QStringLiteral("Inv_Validasi_Piutang")
               << QStringLiteral("Inv_Validasi_Piutang_Detail");
    if (h.payables)
        tables << QStringLiteral("Inv_AP") << QStringLiteral("Inv_AP_Detail") << QStringLiteral("Inv_Validasi_Hutang")
               << QStringLiteral("Inv_Validasi_Hutang_Detail");
    if (h.adjustments)
        tables << QStringLiteral("Inv_Adjust") << QStringLiteral("Inv_Adjust_Detail");
    if (h.salesOrders)
        tables << QStringLiteral("Inv_Order_Penjualan") << QStringLiteral("Inv_Order_Penjualan_Detail");
    if (h.taxInvoices)
        tables << QStringLiteral("Inv_Tax") << QStringLiteral("Inv_Tax_Detail");
    if (h.journals)
        tables << QStringLiteral("v_GLNOTA") << QStringLiteral("v_GLJURNAL");
    // Progress goes to stderr, which keeps it apart from the figures that reportGrowth prints on
    // stdout.
    std::fprintf(stderr, "  two years behind: %d documents of %d lines into %s...\n", h.documents, kHistoryLines,
                 qPrintable(tables.join(QStringLiteral(", "))));
    QElapsedTimer t;
    t.start();

    // The tables are filled without their plain indexes, which are made again afterwards from the rows.
    fillWithoutIndexes(cnn, tables, [&] {
        const Series s(cnn, h);
        // The product is widened before multiplying so that a large history does not overflow an
        // int.
        const qint64 docs = h.documents, lines = qint64(h.documents) * kHistoryLines;
        const QString n = QStringLiteral("n"), doc = QStringLiteral("n / 5"), batch = QStringLiteral("'H' || (n % 5)");
        if (h.receipts) {
            // Receipt n is billed by line n of payable invoice n / 5, whose ledger date is its own day.
            s.insert(QStringLiteral("INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, "
                                    "JlhFaktur, PCTPPN, PPN, Posted, IsAPModul, InvoicedGLDate)"),
                     QStringLiteral("?, ?, 'B', %1, '', %2, %3, 'IDR', 1, 50000, 11, 5500, 1, '0', %4")
                         .arg(Series::number("HPB", n), s.day(n), s.partner(n), h.payables ? s.day(doc) : QStringLiteral("NULL")),
                     docs);
            // Five lines of 10 at 1000 add up to the header's 50000, and its tax of 5500 is 11
            // percent of that. A change to a quantity or price here has to be carried into the
            // headers as well.
            s.insert(QStringLiteral("INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, BatchNo)"),
                     QStringLiteral("?, ?, 'B', %1, %2, 'PCS', %3, 10, 1000, %4").arg(Series::number("HPB", doc), s.product(n), s.warehouse(), batch),
                     lines);
        }
        // Layer n is built from the same n as receipt line n, so document, product, warehouse and
        // batch agree. Ten came in and ten went out, worth 10000 each way, so these layers are
        // fully used up and leave no stock behind.
        if (h.layers)
            s.insert(QStringLiteral("INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
                                    "InitQty, InitBal, OutQty, OutBal)"),
                     QStringLiteral("?, ?, %1, 'B', %2, %3, %4, %5, 0, 1000, 0, 10, 10000, 10, 10000")
                         .arg(Series::number("HPB", doc), s.product(n), s.warehouse(), s.day(doc), batch),
                     lines);
        if (h.sales) {
            // Sale n is billed by line n of receivable invoice n / 5, whose ledger date is its own day: a sale of that
            // invoice's customer, as an invoice bills its own customer's deliveries.
            // Both its invoiced dates are that invoice's.
            s.insert(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, "
                                    "JlhFaktur, PCTPPN, Posted, IsARModul, FIFO_Issued, InvoicedGLDate, InvoicedOwnGLDate)"),
                     QStringLiteral("?, ?, 'S', %1, '', %2, %3, 'IDR', 1, 50000, 11, 1, '0', 1, %4, %4")
                         .arg(Series::number("HSJ", n), s.day(n), h.receivables ? s.partner(doc) : s.partner(n),
                              h.receivables ? s.day(doc) : QStringLiteral("NULL")),
                     docs);
            s.insert(QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Amount, "
                                    "BatchNo, BatchFaktur)"),
                     QStringLiteral("?, ?, 'S', %1, %2, 'PCS', %3, 10, 1000, 10000, %4, %5")
                         .arg(Series::number("HSJ", doc), s.product(n), s.warehouse(), batch, Series::number("HPB", doc)),
                     lines);
            // One part per sale line, with the same product as mstockid and StockId. Its cost of
            // 10000 is the whole layer, 10 at 1000.
            s.insert(QStringLiteral("INSERT INTO Inv_Penjualan_Detail_Part (PTID, LOID, Tipe, NoFaktur, mstockid, StockId, WareHouseId, Qty, HPP, "
                                    "BatchNo, BatchFaktur)"),
                     QStringLiteral("?, ?, 'S', %1, %2, %2, %3, 10, 10000, %4, %5")
                         .arg(Series::number("HSJ", doc), s.product(n), s.warehouse(), batch, Series::number("HPB", doc)),
                     lines);
        }
        if (h.receivables) {
            s.insert(QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, JlhFaktur, "
                                    "PCTPPN, PPN, Posted, IsARModul, ISDO)"),
                     QStringLiteral("?, ?, 'S', %1, %2, %2, %3, 'IDR', 1, 50000, 11, 5500, 1, '1', 1").arg(Series::number("HAR", n), s.day(n), s.partner(n)),
                     docs);
            // Detail line n places sale n on invoice n / 5, the same division that gave the sale
            // its customer and date above. Changing one without the other would break the link.
            s.insert(QStringLiteral("INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN)"),
                     QStringLiteral("?, ?, %1, 'S', %2, 'S', 10000, 1100").arg(Series::number("HAR", doc), Series::number("HSJ", n)), lines);
            s.insert(QStringLiteral("INSERT INTO Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"),
                     QStringLiteral("?, ?, %1, %2, %3, 'IDR', 1").arg(Series::number("HVP", n), s.day(n), s.partner(n)), docs);
            // Payment n settles invoice n alone and in full, 50000 plus 5500 tax, with the
            // invoice's own day and customer. The history therefore adds no open receivables.
            s.insert(QStringLiteral("INSERT INTO Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"),
                     QStringLiteral("?, ?, %1, 'S', %2, 50000, 5500").arg(Series::number("HVP", n), Series::number("HAR", n)), docs);
        }
        if (h.payables) {
            // The payables mirror the receivables: invoice n / 5 lists receipt n, and payment n
            // covers invoice n completely, which is what SettledWhole = 1 records.
            s.insert(QStringLiteral("INSERT INTO Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, "
                                    "JlhFaktur, PCTPPN, PPN, Posted, IsAPModul, SettledWhole)"),
                     QStringLiteral("?, ?, 'B', %1, '', %2, %2, %3, 'IDR', 1, 50000, 11, 5500, 1, '2', 1").arg(Series::number("HAP", n), s.day(n), s.partner(n)),
                     docs);
            s.insert(QStringLiteral("INSERT INTO Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN)"),
                     QStringLiteral("?, ?, %1, 'B', %2, 'B', 10000, 1100").arg(Series::number("HAP", doc), Series::number("HPB", n)), lines);
            s.insert(QStringLiteral("INSERT INTO Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Posted)"),
                     QStringLiteral("?, ?, %1, %2, %3, 'IDR', 1").arg(Series::number("HVH", n), s.day(n), s.partner(n)), docs);
            s.insert(QStringLiteral("INSERT INTO Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"),
                     QStringLiteral("?, ?, %1, 'B', %2, 50000, 5500").arg(Series::number("HVH", n), Series::number("HAP", n)), docs);
        }
        if (h.adjustments) {
            s.insert(QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, NoOrder)"),
                     QStringLiteral("?, ?, 'A', %1, %2, 1, '', 'ADMIN', ''").arg(Series::number("HAD", n), s.day(n)), docs);
            // Each line takes one piece, -1 at 1000 making -1000, and names the document and batch
            // of receipt line n, so it points at stock that the receipts brought in.
            s.insert(QStringLiteral("INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
                                    "BatchFaktur, BatchNo, NoOrder)"),
                     QStringLiteral("?, ?, 'A', %1, %2, 'PCS', %3, -1, 1000, -1000, %4, %5, ''")
                         .arg(Series::number("HAD", doc), s.product(n), s.warehouse(), Series::number("HPB", doc), batch),
                     lines);
        }
        if (h.salesOrders) {
            s.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Closed)"),
                     QStringLiteral("?, ?, %1, %2, 1").arg(Series::number("HSO", n), s.day(n)), docs);
            s.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty)"),
                     QStringLiteral("?, ?, %1, %2, 10").arg(Series::number("HSO", doc), s.product(n)), lines);
        }
        if (h.taxInvoices) {
            // The serial part is padded to eight digits, so n = 42 ends in 00000042. Numbers stay
            // distinct up to 99999999.
            s.insert(QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxJenis, ID_TaxDesc)"),
                     QStringLiteral("?, ?, %1, '010.000-24.' || right('00000000' || n, 8), 'S', %2, '04', 0").arg(Series::number("HTX", n), s.day(n)),
                     docs);
            // Sale n is paired with receivable invoice n / 5, exactly as in Inv_AR_Detail, so both
            // routes from a sale lead to the same invoice.
            s.insert(QStringLiteral("INSERT INTO Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe)"),
                     QStringLiteral("?, ?, %1, %2, 'S', %3, 'S'").arg(Series::number("HTX", doc), Series::number("HSJ", n), Series::number("HAR", doc)),
                     lines);
        }
        // Only kinds that were filled above get journals. The prefix must be the one used for the
        // documents, since the journal number and day come from the same n and so match document
        // n.
        if (h.journals) {
            if (h.receipts)
                journals(s, docs, "HPB", "PB", "1140", "2100");
            if (h.sales)
                journals(s, docs, "HSJ", "PJ", "1100", "4100");
            if (h.receivables)
                journals(s, docs, "HAR", "AR", "1100", "4100");
            if (h.payables)
                journals(s, docs, "HAP", "AP", "5100", "2100");
            if (h.adjustments)
                journals(s, docs, "HAD", "AD", "6900", "1140");
        }
    });
    // This has to come after the fill, because statistics gathered earlier would describe the
    // tables without these rows. The time reported next covers it along with the rebuilding of the
    // indexes.
    plansAsInUse(cnn);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
}

}  // namespace bench
