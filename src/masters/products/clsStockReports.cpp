// The stock card and stock aging builders of clsStock: set-based statements on a work table of the session,
// whose rows become the main record set.
#include "platform/db/Recordset.h"
#include "masters/products/clsStock.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/products/BatchSpread.h"
#include "platform/db/Connection.h"

#include <stdexcept>

namespace {

// A report builder's failure as the operator reads it: the database's failure in the words of a read (the work
// table it fills is the report's own: a print saves nothing), the program's own message as it is.
QString builtFailureText(const QString& text)
{
    // The text passes through two ways: "Jenis umur stock tidak valid: ..." raised further down
    // holds no database text and comes back unchanged, while a failed statement's text is reworded
    // around the action in progress.
    return failure::holdsDatabaseText(text) ? failure::worded(failure::Doing::current(), text, true) : text;
}

// A statement of a build failed; the connection holds the database's text.
struct BuildFailed : std::runtime_error {
    // The text travels as UTF-8 inside the standard exception, and the catch blocks turn it back
    // with fromStdString, so letters outside ASCII survive the trip.
    explicit BuildFailed(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Runs one step of a build and throws when it fails. The builders rely on this: their statements
// build on the rows of the ones before, so none may run after a failed one, and the single catch
// at the end of each builder does the clearing up.
void run(const QString& sql, const QVariantList& params = {})
{
    // The statement is kept in the global before it is executed, so after a failure sSQL still
    // holds the one that failed. It has the question marks only; the bound values are not in it.
    sSQL = sql;
    if (!oCnn->execute(sql, params))
        throw BuildFailed(oCnn->errorText());
}

// The reading counterpart of run(). The caller owns the returned set. A result without rows is not
// a failure and does not throw, so callers test RecordCount or Eof before they use a row.
std::unique_ptr<db::Recordset> read(const QString& sql, const QVariantList& params = {})
{
    sSQL = sql;
    auto rs = oCnn->query(sql, params);
    if (!rs || !rs->isOpen())
        throw BuildFailed(oCnn->errorText());
    return rs;
}

// Gives a date as text to be placed straight into a statement, so a date takes no question mark
// and does not count in the parameter lists built below.
QString date(const QDate& d) { return db::Dialect::dateLiteral(d); }

// Ids as a list of literals for an "in ( )" condition.
QString literals(const QStringList& ids)
{
    // Two ids G1 and G2 become 'G1', 'G2'. An empty list gives empty text, which would leave "in
    // ()" in a statement, so OpenReportDetail skips the locations when a list is empty and puts ''
    // in its final query.
    QStringList out;
    for (const QString& id : ids)
        out << db::Dialect::quote(id);
    return out.join(QStringLiteral(", "));
}

// The base for a location without a close or an earlier snapshot: movements are then summed from 1
// January 2000 on, because the comparisons with the base are strict.
const QDate kNeverClosed(1999, 12, 31);

// Lines `b` of a document and their header `a`, the headers first: a statement finds its headers by their date
// (every header table has an index by company, location and date) and then their lines by the document, so a
// month's statement reads the month's lines whatever the years behind it. SQLite keeps the order of a CROSS JOIN,
// where it would otherwise start from the lines' index by product over a whole product range; the join's
// condition is `lineOf`, which the statement's WHERE holds.
QString docJoin(const QString& header, const QString& lines)
{
    return QStringLiteral(" from %1 a cross join %2 b").arg(header, lines);
}
// A line's column compared once its document is found: SQLite, planning without statistics, would rather walk
// an index of the lines by that column for every header (a range of products looks narrow to it, whatever it
// holds) than the lines' index by document. The unary plus keeps the column's collation but takes it out of the
// choice of index; PostgreSQL plans by its statistics, and has no unary plus for text.
QString probed(const QString& column)
{
    return oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+") + column : column;
}
// Line `l` belongs to header `h`.
QString lineOf(const QString& h = QStringLiteral("a"), const QString& l = QStringLiteral("b"))
{
    // A line is matched by company, location, number and type together. The document type has to
    // be part of it because one header table holds several types, told apart by Tipe in the
    // statements below.
    return QStringLiteral("%2.PTID = %1.PTID and %2.LOID = %1.LOID and %2.NoFaktur = %1.NoFaktur and %2.Tipe = %1.Tipe").arg(h, l);
}

}  // namespace

void clsStock::RemoveTempTable()
{
    // The name stays in the member after the drop, and the outcome of the drop is not looked at.
    // With no name set there is nothing to do.
    if (!m_tempTable.isEmpty())
        oCnn->execute(oCnn->dialect().dropTempTable(m_tempTable));
}

// Builds the stock card: a work table is filled location by location through buildLocation, then
// joined to the product, warehouse and location names into m_rs. Returns false after a failed
// statement, with the data closed and the operator told. When both flags are set IsMax decides,
// since the pruning in buildLocation tests it first.
bool clsStock::OpenReportDetail(bool IsMax, bool IsMin)
{
    // The earlier report is closed before m_tempTable takes a new name: the member holds one name
    // only, and RemoveTempTable drops whichever it holds at that moment.
    CloseData();
    m_tempTable = oSystem->GenTempTable();
    const QString t = m_tempTable;
    const QString gudang = literals(m_rGudang);
    const QString company = literals(m_rCompany);
    const QVariantList range{m_rStock1, m_rStock2};
    const QString d1 = date(m_rDate1), d2 = date(m_rDate2);
    try {
        run(oCnn->dialect().createTempTable(
            t, QStringLiteral("ptid VARCHAR(3), loid VARCHAR(3), StockId VARCHAR(20), Tipe VARCHAR(1), NoFaktur VARCHAR(300),"
                              " Tgl DATE, gudang_id VARCHAR(20), QtyAwal MONEY, SaldoAwal MONEY, QtyIn MONEY, SaldoIn MONEY,"
                              " QtyOut MONEY, SaldoOut MONEY, BatchFaktur VARCHAR(20), BatchNo VARCHAR(50)")));
        // Without a warehouse or a company the operator is told and no location is built, but the
        // final query still runs on the empty work table. The record set therefore opens with its
        // columns and no rows, and the method returns true.
        if (m_rGudang.isEmpty() || m_rCompany.isEmpty()) {
            oSystem->SayAlert(QStringLiteral("Tidak ada gudang atau perusahaan yang dipilih...!!!"));
        } else {
            // the rows of one product and warehouse are found by this key in every later step
            run(QStringLiteral("create index %1_key on %1 (ptid, loid, StockId, gudang_id)").arg(t));
            auto locations = read(QStringLiteral("select PTID, COMID as LOID from setLokasi where PTID in (%1) order by PTID, COMID")
                                      .arg(company));
            // Locations are built one at a time because each has its own last close, and with it
            // its own base for the opening balance. They all add to the same work table, so the
            // statements that prune it name the company and location.
            for (locations->MoveFirst(); !locations->Eof(); locations->MoveNext())
                buildLocation(locations->text(QStringLiteral("PTID")), locations->text(QStringLiteral("LOID")), IsMax, IsMin);
        }
        // Category and brand are applied only here, on the joined product; the work table holds
        // the whole product range. The conditions and their values are added in the same order, as
        // the question marks are bound by position.
        QString products;
        QVariantList params;
        if (!m_rKategori.isEmpty()) {
            products += QStringLiteral(" and b.Kategori_Id = ?");
            params << m_rKategori;
        }
        if (!m_rMerek.isEmpty()) {
            products += QStringLiteral(" and b.Merek_Id = ?");
            params << m_rMerek;
        }
        // QtyAkhir and SaldoAkhir are the effect of a single row, not a running balance: an
        // opening of 10 gives 10, an issue of 3 gives -3, and only their sum gives the closing 7.
        // The inner joins drop rows whose product, warehouse or location is not on file; a missing
        // brand, limit or discount leaves nulls. The opening row is dated the start date, so the
        // sort by date places it on the card's first day.
        const QString sql =
            QStringLiteral(
                "select a.StockId, isnull(b.StockName, '') || case isnull(b.IsBuild, 0) when 1 then ' (SET)' else '' end as StockName,"
                " b.Unit, a.Tipe, a.NoFaktur, a.Tgl, b.Merek_Id, d.Merek_Desc, a.gudang_id, c.Gudang_Desc,"
                " isnull(a.QtyAwal, 0) as QtyAwal, a.SaldoAwal, isnull(a.QtyIn, 0) as QtyIn, a.SaldoIn,"
                " isnull(a.QtyOut, 0) as QtyOut, a.SaldoOut, b.Kategori_Id, b.Tipe_Id, a.BatchFaktur, a.BatchNo,"
                " sm.MaxQty, sm.MinQty, sl.LONAMA as lonama, b.JualCur, b.HJualA, cc.Disc_User, cc.Disc_Reseller,"
                " isnull(a.QtyAwal, 0) + isnull(a.QtyIn, 0) - isnull(a.QtyOut, 0) as QtyAkhir,"
                " isnull(a.SaldoAwal, 0) + isnull(a.SaldoIn, 0) - isnull(a.SaldoOut, 0) as SaldoAkhir"
                " from %1 a inner join Inv_Stock b on (a.StockId = b.StockId)"
                " inner join Inv_Gudang c on (a.ptid = c.PTID and a.loid = c.LOID and a.gudang_id = c.Gudang_Id)"
                " inner join setLokasi sl on (a.ptid = sl.PTID and a.loid = sl.COMID)"
                " left join Inv_Stock_MaxMin sm on (a.ptid = sm.PTID and a.loid = sm.LOID and a.StockId = sm.StockId)"
                " left join Inv_Merek d on (b.Merek_Id = d.Merek_Id)"
                " left join Inv_Stock_Disc cc on (b.Kategori_Id = cc.Kategori_Id and b.Merek_Id = cc.Merek_Id"
                " and b.Tipe_Id = cc.Tipe_Id)"
                " where a.gudang_id in (%2)%3 order by a.Tgl, a.Tipe, a.NoFaktur")
                .arg(t, gudang.isEmpty() ? QStringLiteral("''") : gudang, products);
        sSQL = sql;
        if (!oCnn->fill(sql, *m_rs, params))
            throw BuildFailed(oCnn->errorText());
    } catch (const BuildFailed& e) {
        // Only BuildFailed is caught here, which is why the helpers turn a failed statement into
        // one. The data is closed before the message shows, so no half-built card stays open
        // behind it.
        CloseData();
        oSystem->SayAlert(builtFailureText(QString::fromStdString(e.what())));
        return false;
    }
    return true;
}

// The opening and the movements of one location of the stock card (company p, location l).
void clsStock::buildLocation(const QString& p, const QString& l, bool isMax, bool isMin)
{
    const QString t = m_tempTable;
    const QString gudang = literals(m_rGudang);
    const QString d1 = date(m_rDate1), d2 = date(m_rDate2);
    const QVariantList pl{p, l};
    const QVariantList range{m_rStock1, m_rStock2};

    // The newest close of this location is the first row of the descending list; without one the
    // date stays at kNeverClosed.
    QDate closeDate = kNeverClosed;
    auto close = read(QStringLiteral("select CloseDate from Inv_Close_Periode where PTID = ? and LOID = ? and Program = 'ORV'"
                                     " order by CloseDate desc"),
                      pl);
    if (close->RecordCount() > 0) {
        close->MoveFirst();
        closeDate = db::dateOf(close->value(QStringLiteral("CloseDate")));
    }

    // An opening row per product of the range and chosen warehouse of the location. Without R_SaldoNol only
    // the products and warehouses that a layer, the snapshot or a document line of the location names get
    // one: any other would hold nothing at all and be pruned below, so the card is the same, and a full
    // product range does not cost a row per product.
    const auto openingRows = [&](const QString& candidates, const QVariantList& params) {
        // The candidates come from a union that repeats pairs freely, and the distinct brings them
        // down to one row per product and warehouse. Without it a pair named three times would get
        // three opening rows, and addToOpening would add the full balance to all three.
        const QString from = candidates.isEmpty()
                                 ? QStringLiteral(" from Inv_Stock s cross join Inv_Gudang g")
                                 : QStringLiteral(" from (select distinct StockId, WareHouseId from (%1) x) c"
                                                  " inner join Inv_Stock s on (s.StockId = c.StockId)"
                                                  " inner join Inv_Gudang g on (g.Gudang_Id = c.WareHouseId)")
                                       .arg(candidates);
        // The values are bound in the order the marks appear in the text: those of the candidates
        // in the FROM part first, then company and location, then the product range. The opening
        // starts at zero and is filled by the updates that follow.
        run(QStringLiteral("insert into %1 (ptid, loid, StockId, Tipe, NoFaktur, Tgl, gudang_id, QtyAwal, SaldoAwal, QtyIn,"
                           " SaldoIn, QtyOut, SaldoOut, BatchFaktur, BatchNo)"
                           " select g.PTID, g.LOID, s.StockId, 'A', '-Saldo Awal', %2, g.Gudang_Id, 0, 0, 0, 0, 0, 0, '', ''")
                    .arg(t, d1)
                + from
                + QStringLiteral(" where g.PTID = ? and g.LOID = ? and g.Gudang_Id in (%1) and s.StockId >= ? and s.StockId <= ?")
                      .arg(gudang),
            params + pl + range);
        // the planner learns how many rows the work table holds now
        run(QStringLiteral("analyze %1").arg(t));
    };

    // Adds per-warehouse sums (columns ptid, loid, StockId, WareHouseId, Total, JlhTotal) to the opening rows.
    const auto addToOpening = [&](const QString& sums, const QVariantList& params) {
        // The sums must hold one row per product and warehouse, because an UPDATE ... FROM applies
        // a single matching row to its target and would lose a second one; hence the GROUP BY in
        // every source. The opening rows must exist beforehand: a sum without one is dropped, and
        // this is also how warehouses that were not chosen fall out, as the sums do not filter
        // them.
        run(QStringLiteral("update %1 set QtyAwal = QtyAwal + b.Total, SaldoAwal = SaldoAwal + b.JlhTotal from (%2) b"
                           " where %1.ptid = b.ptid and %1.loid = b.loid and %1.StockId = b.StockId and %1.gudang_id = b.WareHouseId"
                           " and %1.Tipe = 'A' and %1.NoFaktur = '-Saldo Awal'")
                .arg(t, sums),
            params);
    };

    QDate base;
    QString periode;  // the snapshot the opening starts from, when it does
    // Two ways to an opening. With a close on 31 March and a start on 10 April, the balances in
    // Inv_FIFO are the base and the movements of 1 to 9 April are added. With a start on or before
    // the close, those balances are too late, and a monthly snapshot serves instead.
    const bool live = m_rDate1 > closeDate;
    if (live) {
        base = closeDate;
    } else {
        // The latest snapshot of a month before the start month is wanted; yyyyMM texts sort as
        // dates do. The start month's own snapshot is left out by the strict comparison, because
        // the card begins inside that month.
        auto snap = read(QStringLiteral("select Periode from Inv_FIFO_Close where PTID = ? and LOID = ? and Periode < ?"
                                        " order by Periode desc limit 1"),
                         pl + QVariantList{m_rDate1.toString(QStringLiteral("yyyyMM"))});
        if (snap->RecordCount() == 0) {
            // With no snapshot to start from, periode stays empty, the snapshot step below is
            // skipped and the opening is made of movements alone.
            base = kNeverClosed;
        } else {
            snap->MoveFirst();
            periode = snap->text(QStringLiteral("Periode"));
            const QDate first(periode.left(4).toInt(), periode.right(2).toInt(), 1);
            // The snapshot counts as the balance at the end of its month: 202402 gives 29 February
            // 2024, and movements are added from 1 March on.
            base = QDate(first.year(), first.month(), first.daysInMonth());
        }
    }
    const QString b = date(base);

    // With m_rSaldoNol every product of the range gets a row in every chosen warehouse, and the
    // removal of pairs without quantities at the end is skipped too, so the two tests of this flag
    // belong together.
    if (m_rSaldoNol) {
        openingRows(QString(), {});
    } else {
        // The window runs from after the base to the end date, so it covers both the movements
        // that go into the opening and those listed as rows. It does not ask whether a document is
        // posted: an unposted one may name a pair too many, which ends with zero quantities and is
        // pruned at the end. Leaving a pair out would instead lose its opening.
        const QString lines = QStringLiteral(" union all select b.StockId, b.%4 as WareHouseId from %1 a cross join %2 b"
                                             " where a.PTID = ? and a.LOID = ? and a.%3 > %5 and a.%3 <= %6 and ")
                              + lineOf();
        QString candidates = live ? QStringLiteral("select StockId, WareHouseId from Inv_FIFO where PTID = ? and LOID = ? and InitQty > 0")
                                  : QStringLiteral("select StockId, WareHouseId from Inv_FIFO_Close where PTID = ? and LOID = ?"
                                                   " and InitQty > 0 and Periode = ?");
        QVariantList params = live ? pl : pl + QVariantList{periode};
        // Each entry is header, lines, date column and warehouse column. Sales appear a second
        // time for their cancel date and adjustments a second time for the receiving warehouse,
        // because those movements are summed separately below. A new kind of movement in the
        // opening needs its entry here.
        const QString sources[][4] = {
            {QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("TglFaktur"), QStringLiteral("WareHouseId")},
            {QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("TglFaktur"), QStringLiteral("WareHouseId")},
            {QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("CancelDate"), QStringLiteral("WareHouseId")},
            {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("TglFaktur"), QStringLiteral("WareHouseId")},
            {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("TglFaktur"), QStringLiteral("WareHouseId2")},
        };
        // Text and values must grow together: a branch of the union brings two marks, so the list
        // ends with 12 values when live and 13 with a snapshot.
        for (const auto& src : sources) {
            candidates += lines.arg(src[0], src[1], src[2], src[3], b, d2);
            params += pl;
        }
        openingRows(candidates, params);
    }

    if (live) {
        // the range of products compared folded, as the layers' index by product keeps them
        const db::Dialect& d = oCnn->dialect();
        // Only layers with a quantity left at the close count, with their InitQty and InitBal.
        // What has moved since is taken from the documents below, so reading a current quantity
        // here would count those movements twice.
        addToOpening(QStringLiteral("select PTID as ptid, LOID as loid, StockId, WareHouseId, sum(InitQty) as Total,"
                                    " sum(InitBal) as JlhTotal from Inv_FIFO where PTID = ? and LOID = ? and InitQty > 0"
                                    " and %1 >= %2 and %1 <= %2 group by PTID, LOID, StockId, WareHouseId")
                         .arg(d.foldedKey(QStringLiteral("StockId")), d.foldedKey(QStringLiteral("?"))),
                     pl + range);
    } else if (!periode.isEmpty()) {
        // The same sums from the snapshot of one month; its period is bound last because its mark
        // stands after the product range.
        addToOpening(QStringLiteral("select PTID as ptid, LOID as loid, StockId, WareHouseId, sum(InitQty) as Total,"
                                        " sum(InitBal) as JlhTotal from Inv_FIFO_Close where PTID = ? and LOID = ? and InitQty > 0"
                                        " and StockId >= ? and StockId <= ? and Periode = ?"
                                        " group by PTID, LOID, StockId, WareHouseId"),
                     pl + range + QVariantList{periode});
    }

    // The movements after the base and before the start date, into the opening.
    const QString stock = probed(QStringLiteral("b.StockId"));
    // Both ends are excluded: the base day is already in the starting balance, and the start date
    // belongs to the rows of the period. When the start is the day after the base, no date fits
    // and these sums add nothing.
    const QString between = QStringLiteral(" and a.TglFaktur > %1 and a.TglFaktur < %2 and %3 >= ? and %3 <= ?").arg(b, d1, stock);
    // The condition on Posted is left to each statement, since sales are also taken when they are
    // only printed.
    const QString where = QStringLiteral(" where a.PTID = ? and a.LOID = ? and ") + lineOf();
    const QString group = QStringLiteral(" group by a.PTID, a.LOID, b.StockId, b.WareHouseId");
    const QString head = QStringLiteral("select a.PTID as ptid, a.LOID as loid, b.StockId, b.WareHouseId, ");
    // Type B adds at Harga * Qty * Rate, rounded to two decimals; other types subtract at HPP.
    // Buying 10 at 2.50 with rate 1.1 adds 27.50, and a return of 4 with an HPP of 11 leaves a
    // quantity of 6 and a balance of 16.50.
    addToOpening(head
                     + QStringLiteral("sum(case a.Tipe when 'B' then b.Qty else -b.Qty end) as Total,"
                                      " sum(case a.Tipe when 'B' then round(b.Harga * b.Qty * a.Rate, 2) else -isnull(b.HPP, 0) end)"
                                      " as JlhTotal")
                     + docJoin(QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail")) + where
                     + QStringLiteral(" and a.Posted = 1") + between + group,
                 pl + range);
    // Returns add and other sales subtract, all at HPP. A sale cancelled later is still subtracted
    // here on its own date; the next statement gives it back on the cancel date.
    addToOpening(head
                     + QStringLiteral("sum(case a.Tipe when 'R' then b.Qty else -b.Qty end) as Total,"
                                      " sum(case a.Tipe when 'R' then isnull(b.HPP, 0) else -isnull(b.HPP, 0) end) as JlhTotal")
                     + docJoin(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part")) + where
                     + QStringLiteral(" and (a.Posted = 1 or a.IsPrint = 1)") + between + group,
                 pl + range);
    // With a sale of 5 on the 3rd, cancelled on the 6th, a card from the 5th opens 5 lower and
    // shows the 5 coming back as a row. A card from the 10th has both in its opening, and they
    // cancel out.
    addToOpening(head + QStringLiteral("sum(b.Qty) as Total, sum(isnull(b.HPP, 0)) as JlhTotal")
                     + docJoin(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part")) + where
                     + QStringLiteral(" and a.IsCancel = 1 and a.Tipe = 'S' and a.CancelDate > %1 and a.CancelDate < %2"
                                      " and %3 >= ? and %3 <= ?")
                           .arg(b, d1, stock)
                     + group,
                 pl + range);
    // Types A, G and R count with the sign of their line, so a line of -4 lowers the stock. A
    // transfer, type M, is subtracted here from the warehouse it leaves.
    addToOpening(head
                     + QStringLiteral("sum(case when a.Tipe in ('A', 'G', 'R') then b.Qty else -b.Qty end) as Total,"
                                      " sum(case when a.Tipe in ('A', 'G', 'R') then isnull(b.Jumlah, 0) else -isnull(b.Jumlah, 0) end)"
                                      " as JlhTotal")
                     + docJoin(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")) + where
                     + QStringLiteral(" and a.Posted = 1") + between + group,
                 pl + range);
    // The other half of a transfer: the same lines are added to WareHouseId2. The grouping is by
    // that column, so the shared group text cannot be used.
    addToOpening(QStringLiteral("select a.PTID as ptid, a.LOID as loid, b.StockId, b.WareHouseId2 as WareHouseId,"
                                " sum(b.Qty) as Total, sum(isnull(b.Jumlah, 0)) as JlhTotal")
                     + docJoin(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")) + where
                     + QStringLiteral(" and a.Posted = 1 and a.Tipe = 'M'") + between
                     + QStringLiteral(" group by a.PTID, a.LOID, b.StockId, b.WareHouseId2"),
                 pl + range);

    // The movements of the period as rows.
    const QString into = QStringLiteral("insert into %1 (ptid, loid, StockId, Tipe, NoFaktur, Tgl, gudang_id, QtyAwal, SaldoAwal,"
                                        " QtyIn, SaldoIn, QtyOut, SaldoOut, BatchFaktur, BatchNo) ")
                             .arg(t);
    // Both ends are included here, which continues exactly where the opening stops. The warehouses
    // must be filtered in these statements: their rows are inserted directly and are not matched
    // against an opening row.
    const QString period = QStringLiteral(" and a.TglFaktur >= %1 and a.TglFaktur <= %2 and %4 >= ? and %4 <= ?"
                                          " and %5 in (%3)")
                               .arg(d1, d2, gudang, stock, probed(QStringLiteral("b.WareHouseId")));
    // These are the last two of the fifteen columns of the insert, so the select lists before it
    // must supply the first thirteen in the same order. A missing batch is stored as empty text,
    // as in the opening row.
    const QString batch = QStringLiteral(", isnull(b.BatchFaktur, ''), isnull(b.BatchNo, '')");
    // A document line becomes a card row with either its in or its out columns filled and zeros in
    // the rest. The values follow the same rule as the purchase sum of the opening; a change to
    // one has to be made in the other, or the closing balance would depend on the start date
    // chosen.
    run(into
            + QStringLiteral("select a.PTID, a.LOID, b.StockId, a.Tipe, a.NoFaktur || case when isnull(s.Vendor_Id, '') = '' then '' else ' - ' || isnull(s.Vendor_Name, '')"
                             " || ' ( ' || s.Vendor_Id || ' )' end"
                             " || case when isnull(b.Keterangan, '') = '' then '' else ' [' || b.Keterangan || ']' end, a.TglFaktur,"
                             " b.WareHouseId, 0, 0,"
                             " case a.Tipe when 'B' then b.Qty else 0 end,"
                             " case a.Tipe when 'B' then round(b.Harga * b.Qty * a.Rate, 2) else 0 end,"
                             " case a.Tipe when 'B' then 0 else b.Qty end,"
                             " case a.Tipe when 'B' then 0 else isnull(b.HPP, 0) end")
            + batch + docJoin(QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"))
            + QStringLiteral(" left join Inv_Supplier s on (a.PTID = s.PTID and a.LOID = s.LOID and a.Vendor_Id = s.Vendor_Id)")
            + where + QStringLiteral(" and a.Posted = 1") + period,
        pl + range);
    const QString customer = QStringLiteral(" left join Inv_Customer c on (a.PTID = c.PTID and a.LOID = c.LOID and a.CUST_ID = c.Cust_Id)");
    // The partner and the line's remark follow the number only where they exist: no empty " -  ( )" or "[]".
    const QString customerText = QStringLiteral("' || case when isnull(c.Cust_Id, '') = '' then '' else ' - ' || isnull(c.Cust_Name, '')"
                                                " || ' ( ' || c.Cust_Id || ' )' end"
                                                " || case when isnull(b.Keterangan, '') = '' then '' else ' [' || b.Keterangan || ']' end");
    // The select ends inside an open quote, which the first character of customerText closes. Here
    // that appends nothing to the number; the cancellation below opens it with a C, so its number
    // reads with a C behind it. Sales returns are listed as C, while purchases keep their own R.
    run(into
            + QStringLiteral("select a.PTID, a.LOID, b.StockId, case a.Tipe when 'R' then 'C' else a.Tipe end, a.NoFaktur || '")
            + customerText
            + QStringLiteral(", a.TglFaktur, b.WareHouseId, 0, 0,"
                             " case a.Tipe when 'R' then b.Qty else 0 end, case a.Tipe when 'R' then isnull(b.HPP, 0) else 0 end,"
                             " case a.Tipe when 'R' then 0 else b.Qty end, case a.Tipe when 'R' then 0 else isnull(b.HPP, 0) end")
            + batch + docJoin(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part")) + customer + where
            + QStringLiteral(" and (a.Posted = 1 or a.IsPrint = 1)") + period,
        pl + range);
    // A cancelled sale comes back as an incoming row on its cancel date, beside the outgoing row
    // of the sale itself. It filters on CancelDate, so the shared period text, which compares
    // TglFaktur, does not fit.
    run(into + QStringLiteral("select a.PTID, a.LOID, b.StockId, 'C', a.NoFaktur || 'C") + customerText
            + QStringLiteral(", a.CancelDate, b.WareHouseId, 0, 0, b.Qty, isnull(b.HPP, 0), 0, 0") + batch
            + docJoin(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part")) + customer + where
            + QStringLiteral(" and a.IsCancel = 1 and a.Tipe = 'S' and a.CancelDate >= %1 and a.CancelDate <= %2"
                             " and %4 >= ? and %4 <= ? and %5 in (%3)")
                  .arg(d1, d2, gudang, stock, probed(QStringLiteral("b.WareHouseId"))),
        pl + range);
    const QString stockText = QStringLiteral("a.NoFaktur || case when isnull(c.Cust_Name, '') = '' then '' else ' - ' || c.Cust_Name end"
                                             " || case when isnull(b.Keterangan, '') = '' then '' else ' [' || left(b.Keterangan, 150) || ']' end");
    // The rest of the posted lines count as outgoing, among them transfers and lines with a
    // negative quantity.
    const QString incoming = QStringLiteral("a.Tipe in ('A', 'G', 'R') and b.Qty > 0");
    // Out columns hold positive figures, so negative lines are turned round: type A with a
    // quantity of -4 and a Jumlah of -20 is listed as P with 4 out at 20. A negative line of type
    // R becomes Q. A transfer stays M and is outgoing in its source warehouse.
    run(into
            + QStringLiteral("select a.PTID, a.LOID, b.StockId,"
                             " case when b.Qty < 0 then case when a.Tipe = 'R' then 'Q' else 'P' end else a.Tipe end, %1,"
                             " a.TglFaktur, b.WareHouseId, 0, 0,"
                             " case when %2 then b.Qty else 0 end, case when %2 then isnull(b.Jumlah, 0) else 0 end,"
                             " case when %2 then 0 else abs(b.Qty) end, case when %2 then 0 else abs(isnull(b.Jumlah, 0)) end")
                  .arg(stockText, incoming)
            + batch + docJoin(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")) + customer + where
            + QStringLiteral(" and a.Posted = 1") + period,
        pl + range);
    // The receiving side of a transfer gets its own letter E and its own row: moving 3 units gives
    // an M row with 3 out and an E row with 3 in, which cancel out over both warehouses.
    run(into
            + QStringLiteral("select a.PTID, a.LOID, b.StockId, 'E', %1, a.TglFaktur, b.WareHouseId2, 0, 0, b.Qty,"
                             " isnull(b.Jumlah, 0), 0, 0")
                  .arg(stockText)
            + batch + docJoin(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")) + customer + where
            + QStringLiteral(" and a.Posted = 1 and a.Tipe = 'M' and a.TglFaktur >= %1 and a.TglFaktur <= %2"
                             " and %4 >= ? and %4 <= ? and %5 in (%3)")
                  .arg(d1, d2, gudang, stock, probed(QStringLiteral("b.WareHouseId2"))),
        pl + range);

    // Products and warehouses without any opening or movement go.
    if (!m_rSaldoNol)
        run(QStringLiteral("delete from %1 where ptid = ? and loid = ? and exists (select 1 from (select StockId, gudang_id from %1"
                           " where ptid = ? and loid = ? group by StockId, gudang_id having isnull(sum(QtyAwal + QtyIn + QtyOut), 0) = 0) q"
                           " where q.StockId = %1.StockId and q.gudang_id = %1.gudang_id)")
                .arg(t),
            pl + pl);
    // The products whose closing balance is under their maximum, or over their minimum, go.
    if (isMax || isMin)
        run(QStringLiteral("delete from %1 where ptid = ? and loid = ? and exists (select 1 from (select StockId,"
                           " sum(isnull(QtyAwal, 0) + isnull(QtyIn, 0) - isnull(QtyOut, 0)) as Qty from %1 where ptid = ? and loid = ?"
                           " group by StockId) b inner join Inv_Stock_MaxMin c on (c.PTID = ? and c.LOID = ? and c.StockId = b.StockId)"
                           " where %2 and b.StockId = %1.StockId)")
                .arg(t, isMax ? QStringLiteral("b.Qty < c.MaxQty") : QStringLiteral("b.Qty > c.MinQty")),
            pl + pl + pl);
}

// Builds the stock aging: the work table receives the layers of the last close and what came in
// since, the issues are spread over those rows, and the remaining quantities are shown by age. The
// rows must all be in before the spread, and the selection by age comes after it. Returns false
// after a failure, with the data closed.
bool clsStock::OpenReportUmurStock()
{
    CloseData();
    m_tempTable = oSystem->GenTempTable();
    const QString t = m_tempTable;
    // A condition on the product for every source, written for the alias b. Its values kp have to
    // be bound wherever k is used, behind company and location.
    QString k;
    QVariantList kp;
    if (!m_rKategori.isEmpty()) {
        k += QStringLiteral(" and b.Kategori_Id = ?");
        kp << m_rKategori;
    }
    if (!m_rMerek.isEmpty()) {
        k += QStringLiteral(" and b.Merek_Id = ?");
        kp << m_rMerek;
    }
    // Unlike the stock card, this report covers the current company and location only.
    const QVariantList pl{sPTID, sLOID};
    const QString c = date(dCloseDate);
    const QString product = QStringLiteral(" inner join Inv_Stock b on (bb.StockId = b.StockId)");
    // The lines carry the alias bb here because b is the product that k filters on. There is no
    // upper date: everything posted after the close counts, as the age is measured from today.
    const QString where = QStringLiteral(" where a.PTID = ? and a.LOID = ? and a.TglFaktur > %1 and a.Posted = 1 and ").arg(c)
                          + lineOf(QStringLiteral("a"), QStringLiteral("bb"));
    const QString into = QStringLiteral("insert into %1 (NoFaktur, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InQty, OutQty) ").arg(t);
    // the running month's headers by their date, then their lines (docJoin)
    const auto join = [](const QString& header, const QString& lines) {
        return QStringLiteral(" from %1 a cross join %2 bb").arg(header, lines);
    };
    const auto incoming = [&](const QString& header, const QString& lines, const QString& condition, const QString& warehouse) {
        run(into
                + QStringLiteral("select a.NoFaktur, bb.StockId, bb.%1, a.TglFaktur, bb.BatchNo, bb.ExpDate, sum(bb.Qty), 0").arg(warehouse)
                + join(header, lines) + product + where + condition + k
                + QStringLiteral(" group by a.NoFaktur, bb.StockId, bb.%1, a.TglFaktur, bb.BatchNo, bb.ExpDate"
                                 " order by min(bb.Seq_No)")
                      .arg(warehouse),
            pl + kp);
    };
    const auto issues = [&](const QString& header, const QString& lines, const QString& condition) {
        // Only the text of a select is returned; the caller joins several and binds the values.
        // The abs lets outgoing lines of either sign add up: a transfer of 3 and an adjustment of
        // -4 take out 7 together.
        return QStringLiteral("select bb.BatchFaktur, bb.StockId, bb.BatchNo, bb.WareHouseId, sum(abs(bb.Qty)) as Qty")
               + join(header, lines) + product + where + condition + k
               + QStringLiteral(" group by bb.BatchFaktur, bb.StockId, bb.BatchNo, bb.WareHouseId");
    };
    try {
        bool numeric = false;
        // The type is checked before the work table is created, so a text that is not a number
        // stops the report at once. A number outside 2 to 5 is accepted and means all ages.
        const int band = m_rType.trimmed().toInt(&numeric);
        if (!numeric)
            throw BuildFailed(QStringLiteral("Jenis umur stock tidak valid: ") + m_rType);
        // RowNo is numbered by the database as rows arrive and is the tie-breaker within a date.
        // The order of the inserts below is therefore part of the result: carried layers,
        // purchases, sales returns, adjustments, transfers.
        run(oCnn->dialect().createTempTable(
            t, QStringLiteral("RowNo AUTOID, NoFaktur VARCHAR(25), StockId VARCHAR(20), WareHouseId VARCHAR(20), Tanggal DATE,"
                              " BatchNo VARCHAR(50), ExpDate DATE, InQty MONEY, OutQty MONEY")));
        // the layers carried in by the last close, each with its own date
        run(into
                + QStringLiteral("select a.NoFaktur, a.StockId, a.WareHouseId, a.Tanggal, a.BatchNo, a.ExpDate, a.InitQty, 0"
                                 " from Inv_FIFO a inner join Inv_Stock b on (a.StockId = b.StockId)"
                                 " where a.PTID = ? and a.LOID = ? and a.InitQty > 0")
                + k + QStringLiteral(" order by a.SeqNo"),
            pl + kp);
        // what came in during the running month
        incoming(QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral(" and a.Tipe = 'B'"),
                 QStringLiteral("WareHouseId"));
        incoming(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral(" and a.Tipe = 'R'"),
                 QStringLiteral("WareHouseId"));
        incoming(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"),
                 QStringLiteral(" and a.Tipe in ('A', 'G') and bb.Qty > 0"), QStringLiteral("WareHouseId"));
        // A transfer arrives in WareHouseId2 with the transfer's own date, so moved goods start a
        // new age there; the matching issue from WareHouseId is among the consumers below.
        incoming(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral(" and a.Tipe = 'M' and bb.Qty > 0"),
                 QStringLiteral("WareHouseId2"));
        // what the running month took out, batch by batch, in the order the cost layers are issued: date, then
        // the order the rows were made (a document's groups in the order of their first line, as posting makes
        // its layers), whatever the expiry
        BatchSpread spread;
        // The spread works on the work table itself: rows are told apart by RowNo, filled in the
        // order of date and RowNo, and limited by InQty. The target condition holds for every row,
        // because the table contains nothing but this report's rows.
        spread.table = t;
        spread.id = QStringLiteral("RowNo");
        spread.order = QStringLiteral("Tanggal, RowNo");
        spread.held = QStringLiteral("InQty");
        spread.target = QStringLiteral("1 = 1");
        // A cancelled sale is left out altogether, where the stock card shows the sale and its
        // return. Transfers are taken by their positive lines, adjustments by their negative ones.
        const QString consumers[4][3] = {
            {QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral(" and a.Tipe = 'R'")},
            {QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail"),
             QStringLiteral(" and a.Tipe = 'S' and a.CancelDate is null")},
            {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral(" and a.Tipe = 'M' and bb.Qty > 0")},
            {QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral(" and a.Tipe in ('A', 'R') and bb.Qty < 0")},
        };
        // all four at once, so that a batch's rows are filled oldest first by everything that drew on it
        QStringList all;
        QVariantList params;
        // A branch binds its own company, location and filters, so with both a category and a
        // brand the four branches need 16 values, in the order they are joined.
        for (const auto& src : consumers) {
            all << issues(src[0], src[1], src[2]);
            params += pl + kp;
        }
        // The outer grouping merges the four sources to one quantity per batch and warehouse: a
        // sale of 3 and a transfer of 4 from the same batch arrive as a single 7.
        run(spread.statement(QStringLiteral("select BatchFaktur, StockId, BatchNo, WareHouseId, sum(Qty) as Qty from (%1) u"
                                            " group by BatchFaktur, StockId, BatchNo, WareHouseId")
                                 .arg(all.join(QStringLiteral(" union all ")))),
            params);
        const QString age = QStringLiteral("datediff('day', Tanggal, getdate())");
        QString drop;
        // The conditions name what goes, so they are the reverse of the band: 2 keeps up to 180
        // days, 3 keeps 181 to 365, 4 keeps 366 to 730 and 5 keeps more than 730. A row of 200
        // days passes both tests of band 3 and is deleted in band 2.
        switch (band) {
        case 2: drop = QStringLiteral("%1 > 180").arg(age); break;
        case 3: drop = QStringLiteral("%1 <= 180 or %1 > 365").arg(age); break;
        case 4: drop = QStringLiteral("%1 <= 365 or %1 > 730").arg(age); break;
        case 5: drop = QStringLiteral("%1 <= 730").arg(age); break;
        default: break;
        }
        // Rows may go only now that the issues are spread. Removed earlier, the old rows could not
        // take their share, and the issues would meet a table in which only one band is left.
        if (!drop.isEmpty())
            run(QStringLiteral("delete from %1 where %2").arg(t, drop));
        // Rows used up exactly are hidden: 10 in and 10 out disappears, 10 in and 4 out shows 6.
        // The test is for a difference, so a negative remainder would also be listed. Products
        // without a brand or category stay, through the left joins.
        const QString sql = QStringLiteral("select a.NoFaktur, a.StockId, b.StockName, a.WareHouseId, a.Tanggal, a.BatchNo, a.ExpDate,"
                                           " d.Merek_Desc, e.Kategori_Desc, a.InQty, a.OutQty, a.InQty - a.OutQty as SisaQty from %1 a"
                                           " inner join Inv_Stock b on (a.StockId = b.StockId)"
                                           " left join Inv_Merek d on (b.Merek_Id = d.Merek_Id)"
                                           " left join Inv_Kategori e on (b.Kategori_Id = e.Kategori_Id)"
                                           " where (a.InQty - a.OutQty) <> 0 order by a.Tanggal, a.RowNo")
                                .arg(t);
        sSQL = sql;
        if (!oCnn->fill(sql, *m_rs))
            throw BuildFailed(oCnn->errorText());
    } catch (const BuildFailed& e) {
        // As in the stock card, the data is closed first and the message follows; an invalid type
        // arrives here by the same way as a failed statement.
        CloseData();
        oSystem->SayAlert(builtFailureText(QString::fromStdString(e.what())));
        return false;
    }
    return true;
}
