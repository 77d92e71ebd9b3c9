// The transfer's save, new and changed, failing at each of its statements in turn: every row of the transfers'
// tables, header and lines with all their columns, is as it was before; then the save goes through whole.
#include "MutasiFixture.h"

#include "core/Globals.h"
#include "stock/MutasiEntryData.h"

#include "QStringPrinters.h"

namespace {

class MutasiSaveFault : public MutasiTest {
protected:
    static mutasi::Line line(const QString& stock, double qty, const QString& remark)
    {
        mutasi::Line l;
        l[clsMutasi::ColProduk] = stock;
        l[clsMutasi::ColUnit] = QStringLiteral("PCS");
        l[clsMutasi::ColGudang] = QStringLiteral("W1");
        l[clsMutasi::ColGudang2] = QStringLiteral("W3");
        l[clsMutasi::ColBatchFaktur] = QStringLiteral("OB1");
        l[clsMutasi::ColBatch] = QStringLiteral("X");
        l.setNumber(clsMutasi::ColQty, qty);
        l.setNumber(clsMutasi::ColHarga, 2.5);
        l.setNumber(clsMutasi::ColJumlah, qty * 2.5);
        l[clsMutasi::ColKeterangan] = remark;
        return l;
    }
};
ERP_DB_TEST_SUITE(MutasiSaveFault);

TEST_P(MutasiSaveFault, AFailureAtAnyStatementLeavesEveryRowOfTheTransfersAsItWas)
{
    Transfer stored = transfer("MT-1", {move("A", 1), move("B", 2)});
    stored.keterangan = QStringLiteral("as stored");
    addTransfer(stored);
    addTransfer(transfer("MT-2", {move("A", 4)}));  // another transfer: never touched
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        mutasi::Draft d;
        d.number = isNew ? QString() : QStringLiteral("MT-1");
        d.date = QDate(2026, 3, 11);
        d.remark = QStringLiteral("changed remark");
        d.currency = QStringLiteral("IDR");
        // The changed transfer keeps one line and gets a new one: the stored lines go, the new ones come.
        d.lines = {line("B", 5, "kept, more"), line("C", 1, "new")};
        const QStringList before = transferState();
        int n = 1;
        for (;; ++n) {
            mutasi::Draft attempt = d;
            cnn().failStatement(n);
            const DocumentSave::Result r = mutasi::saveDraft(attempt, isNew);
            cnn().failStatement(0);
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_LT(n, 40);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(transferState(), before) << "statement " << n;
        }
        EXPECT_GT(n, 3) << "the save ran too few statements";
        EXPECT_EQ(rows("select b.StockId, b.Qty, b.WareHouseId2, b.Keterangan from Inv_Adjust a join Inv_Adjust_Detail b on "
                       "b.PTID=a.PTID and b.LOID=a.LOID and b.Tipe=a.Tipe and b.NoFaktur=a.NoFaktur where a.Tipe='M' and "
                       "a.Keterangan='changed remark' and a.NoFaktur=? order by b.Seq_No",
                       {isNew ? QStringLiteral("MT-260310001") : QStringLiteral("MT-1")}),
                  (QStringList{"B|5|W3|kept, more", "C|1|W3|new"}));
    }
    EXPECT_EQ(rows("select StockId, Qty from Inv_Adjust_Detail where NoFaktur='MT-2'"), QStringList{"A|4"});
}

}  // namespace
