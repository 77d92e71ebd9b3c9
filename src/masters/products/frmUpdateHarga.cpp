/*
 * The Save button leads to start(), which refuses a reversed or closed period and asks for
 * confirmation, and then to UpdatePrices(), which works in SQL alone and reads no row into the
 * program. UpdatePrices() first builds its statements as a list and then runs them in that order
 * inside one transaction. The order matters: the discount and rounding steps read the Harga left
 * by the step before, and the document totals come last because they add up finished line prices.
 */
#include "masters/products/frmUpdateHarga.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"

frmUpdateHarga::frmUpdateHarga()
{
    setObjectName(QStringLiteral("frmUpdateHarga"));
    setWindowTitle(QStringLiteral("Update Harga Pembelian"));
    ui::FormBuilder f(this);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
    dtpDate2 = f.date(QStringLiteral("dtpDate2"), QStringLiteral("s/d Tanggal :"));
    chkALL = f.check(QStringLiteral("chkALL"), QStringLiteral("All Stock"));
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // In a QDialog push buttons are auto-default, so without these two calls Enter in a date box
    // could press one of them.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { start(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmUpdateHarga::showDialog() { showModal(false); }

void frmUpdateHarga::onLoad()
{
    const QDate today = oSystem->today();
    dtpDate->setDate(today);
    // Both ends count, so the proposed range spans 31 days: 1 March gives 1 to 31 March.
    dtpDate2->setDate(today.addDays(30));
    chkALL->setChecked(true);
}

void frmUpdateHarga::start()
{
    const QDate from = dtpDate->date(), to = dtpDate2->date();
    // Equal dates pass and give a run over one day.
    if (from > to) {
        oSystem->SayAlert(QStringLiteral("Periode yang anda masukkan salah...!!!"));
        return;
    }
    // Testing the start is enough, because the end is already known not to lie before it. With a
    // close date of 31 January, a start on 31 January is refused and one on 1 February is
    // accepted.
    if (from <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Periode yang anda masukkan telah mengalami tutup periode...!!!"));
        return;
    }
    const bool all = chkALL->isChecked();
    const QString fmt = QStringLiteral("dd-MM-yyyy");
    if (!oSystem->AskDialog(QStringLiteral("Update Harga Pembelian untuk periode ") + from.toString(fmt) + QStringLiteral(" s/d ")
                            + to.toString(fmt) + QStringLiteral(" Untuk ")
                            + (all ? QStringLiteral(" Keseluruhan Barang ") : QStringLiteral("StockId : ") + m_stockId)
                            + QStringLiteral(" ?")))
        return;
    // Only success is announced here, as a failure has already been shown by the transaction.
    if (UpdatePrices(from, to, all))
        oSystem->SayAlert(QStringLiteral("Update Pembelian untuk periode tersebut Selesai...!!!"));
}

// Example: HBeli 12345, discounts of 10 and 4 percent, Qty 3. Harga2 and Harga become 12345; the
// first discount takes 1234.50 and leaves 11110.50, the second takes 444.42 and leaves 10666.08,
// which rounds to 10670. JlhDisc is then 12345 * 3 - 10670 * 3 = 5025, and the line adds 32010 to
// its document.
bool frmUpdateHarga::UpdatePrices(const QDate& from, const QDate& to, bool allStock)
{
    using Sql = MasterData::Sql;
    // The lines of the run: of the login company and location, of a document dated in the range (whatever
    // its kind or posted state), of a product that has a record (matched by its code alone: products belong
    // to no company), and of F_StockId when not every product is asked for.
    auto lines = [&] {
        Sql w(" where PTID = ");
        w.bind(sPTID) << " and LOID = ";
        w.bind(sLOID);
        w << " and exists (select 1 from Inv_Stock s where s.StockId = Inv_Pembelian_Detail.StockId)"
             " and exists (select 1 from Inv_Pembelian h where h.PTID = Inv_Pembelian_Detail.PTID"
             " and h.LOID = Inv_Pembelian_Detail.LOID and h.NoFaktur = Inv_Pembelian_Detail.NoFaktur"
             " and h.Tipe = Inv_Pembelian_Detail.Tipe and h.TglFaktur >= ";
        w.bind(from) << " and h.TglFaktur <= ";
        w.bind(to) << ")";
        if (!allStock) {
            w << " and StockId = ";
            w.bind(m_stockId);
        }
        return w;
    };
    // The product test in lines() keeps this subquery from giving a null price to a line whose
    // product has no record.
    const QString price = QStringLiteral("(select s.HBeli from Inv_Stock s where s.StockId = Inv_Pembelian_Detail.StockId)");
    // A line without discounts fails this test and keeps HBeli unrounded, so 12345 stays 12345.
    const QString discounts =
        QStringLiteral("COALESCE(PctDisc, 0) + COALESCE(PctDisc2, 0) + COALESCE(PctDisc3, 0) + COALESCE(PctDisc4, 0) > 0");

    QList<Sql> steps;
    // Starting again from HBeli makes the run repeatable: a second run does not discount an
    // already discounted price.
    steps << (Sql(QStringLiteral(" update Inv_Pembelian_Detail set Harga2 = ") + price + QStringLiteral(", Harga = ") + price)
              << lines());
    // One statement per discount, because within a single UPDATE every expression sees the old
    // Harga and the discounts would not build on each other. The test for more than 0 also skips a
    // null percentage, which would turn Harga into null.
    for (const char* pct : {"PctDisc", "PctDisc2", "PctDisc3", "PctDisc4"}) {
        const QString p = QString::fromLatin1(pct);
        steps << (Sql(QStringLiteral(" update Inv_Pembelian_Detail set Harga = Harga - xround(Harga * ") + p
                      + QStringLiteral(" / 100, 2)"))
                  << lines() << (QStringLiteral(" and COALESCE(") + p + QStringLiteral(", 0) > 0")));
    }
    steps << (Sql(" update Inv_Pembelian_Detail set Harga = xround(Harga, -1)") << lines()
              << (QStringLiteral(" and ") + discounts));
    // Must follow the rounding to tens, so that the discount amount agrees with the final net
    // price.
    steps << (Sql(" update Inv_Pembelian_Detail set JlhDisc = Harga2 * Qty - Harga * Qty") << lines()
              << (QStringLiteral(" and ") + discounts));
    // Every document of the range takes its amount from all its lines; one without lines keeps its own.
    Sql total(" update Inv_Pembelian set JlhFaktur = (select sum(d.Harga * d.Qty) from Inv_Pembelian_Detail d"
              " where d.PTID = Inv_Pembelian.PTID and d.LOID = Inv_Pembelian.LOID and d.NoFaktur = Inv_Pembelian.NoFaktur"
              " and d.Tipe = Inv_Pembelian.Tipe) where PTID = ");
    total.bind(sPTID) << " and LOID = ";
    total.bind(sLOID) << " and TglFaktur >= ";
    total.bind(from) << " and TglFaktur <= ";
    // Without this test the sum over no lines would be null and would overwrite JlhFaktur.
    total.bind(to) << " and exists (select 1 from Inv_Pembelian_Detail d where d.PTID = Inv_Pembelian.PTID"
                      " and d.LOID = Inv_Pembelian.LOID and d.NoFaktur = Inv_Pembelian.NoFaktur and d.Tipe = Inv_Pembelian.Tipe)";
    steps << total;

    WriteTransaction tx(WriteTransaction::Report::Alert);
    // Leaving at the first failure destroys the transaction before its commit, which undoes the
    // steps already run.
    for (const Sql& s : steps)
        if (!tx.run(s.text, s.params))
            return false;
    return tx.commit();
}

#include "moc_frmUpdateHarga.cpp"
