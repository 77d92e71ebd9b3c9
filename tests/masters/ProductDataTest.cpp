// The product data class on both backends: the product row shared by every location with the limits of each
// location, the one-transaction save, the look-up by code, and what each picker mode lists.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/products/clsStock.h"
#include "schema/SchemaLoader.h"

#include <cmath>

namespace {

// Fixture for tests that set the program's globals (location in sPTID and sLOID,
// bGenViewStockSales, the user id), drive a clsStock, then read the tables directly to see what it
// wrote. Saves go through fill and then save, while product inserts a bare row without the class.
// A failing save is judged by comparing snapshot before and after. Errors come back in the globals
// nErrNo and sErrMsg, so a test that provokes one has to clear it or expect it.
class ProductData : public MastersTest {
protected:
    // Several tests end with sLOID at another location, and a failed ASSERT can leave a test
    // anywhere. The globals therefore go back to GEN and K here, where every test expects to
    // start, before the base class cleans up.
    void TearDown() override
    {
        bGenViewStockSales = false;
        sPTID = QStringLiteral("GEN");
        sLOID = QStringLiteral("K");
        MastersTest::TearDown();
    }
    // A product filled the way the entry window fills one.
    static void fill(clsStock& s, const QString& code, const QString& name)
    {
        s.setStockId(code);
        s.setSTOCKNAME(name);
        s.setUNIT(QStringLiteral("PCS"));
        s.setGROUPID(QStringLiteral("K1"));
        s.setBrandId(QStringLiteral("M1"));
        s.setTipeId(QStringLiteral("T1"));
        s.setUKURAN(QStringLiteral("1/2 inch"));
        s.setBeliCur(QStringLiteral("IDR"));
        s.setJUALCUR(QStringLiteral("USD"));
        s.setHBeli(1000);
        s.setPHJualA(10);
        s.setHJualA(1100);
        // Levels count from 0 for A to 5 for F. This gives B to E the prices 1100, 1200, 1300 and
        // 1400. Level 5 is left alone, so a test that sets it can see its own value arrive.
        for (int level = 1; level < 5; ++level)
            s.setHJual(level, 1000 + 100 * level);
        s.setHSCOde(QStringLiteral("8413.70"));
        s.setHSLARTAS(QStringLiteral("Lartas"));
        s.setHSKET(QStringLiteral("Ket"));
        s.setHSBM(5);
        s.setHSPPH(2.5);
        s.setPACKING(1);
        s.setISSTOCK(true);
        // Min, Max and PARTSNO are the part that belongs to a location. They are stored in
        // Inv_Stock_MaxMin as MinQty, MaxQty and RakNo under the sPTID and sLOID in force when the
        // product is saved, not when it is filled.
        s.setMin(2);
        s.setMax(20);
        s.setPARTSNO(QStringLiteral("R-01"));
    }
    void save(clsStock& s, bool isNew)
    {
        // The flag chooses between inserting a new product and updating the one of that code.
        // Tests that expect a failure call UpdateData themselves, because the check below would
        // fail them.
        s.UpdateData(isNew);
        expectNoError();
    }
    // Both tables as text, to compare before and after a failed save.
    QString snapshot()
    {
        QStringList rows;
        // The fixed order makes two snapshots comparable as plain text. A null reads as an empty
        // text here, so the comparison does not tell the two apart.
        auto rs = cnn().query(QStringLiteral("select StockId, StockName, HBeli, Packing, IsStock, Operator from Inv_Stock "
                                             "order by StockId"));
        for (int r = 0; r < rs->RecordCount(); ++r) {
            QStringList v;
            for (int c = 0; c < rs->fieldCount(); ++c)
                v << rs->valueAt(r, c).toString();
            rows << v.join(QLatin1Char('|'));
        }
        // The limits of all locations are read, not only those of the current one, so a stray row
        // left under another location shows up as well.
        rs = cnn().query(QStringLiteral("select PTID, LOID, StockId, MinQty, MaxQty, RakNo from Inv_Stock_MaxMin "
                                        "order by PTID, LOID, StockId"));
        for (int r = 0; r < rs->RecordCount(); ++r) {
            QStringList v;
            for (int c = 0; c < rs->fieldCount(); ++c)
                v << rs->valueAt(r, c).toString();
            rows << v.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    // Goes by row number and keeps the order of the query, so comparing the result with a list
    // checks the sorting along with the contents.
    QStringList codes(db::Recordset* rs)
    {
        QStringList out;
        for (int r = 0; r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, rs->fieldIndex(QStringLiteral("StockId"))).toString();
        return out;
    }
    // Here aktif 0 means active and 1 inactive. The type is stored as an empty text, not null, so
    // a discount rule with an empty type can match. No limits row is written, and each name starts
    // with "Produk", which the look-up test filters on.
    void product(const QString& id, const QString& kategori, const QString& merek, int isBuild = 0, int aktif = 0)
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id, IsBuild, isaktif) "
                            "values (?, ?, ?, ?, '', ?, ?)"),
             {id, QStringLiteral("Produk ") + id, kategori, merek, isBuild, aktif});
    }
};

// K saves the limits 2 and 20, L first inserts 7 and 70 and then updates to 75. The end state must
// be one product row and two limits rows, each with its own numbers.
TEST_P(ProductData, OneProductSavedFromTwoLocationsKeepsOneRowAndALimitRowPerLocation)
{
    clsStock s;
    fill(s, QStringLiteral("P1"), QStringLiteral("Pompa"));
    save(s, true);

    // Another location finds the product without limits of its own, and its save inserts them.
    sLOID = QStringLiteral("L");
    clsStock other;
    ASSERT_TRUE(other.FindData(QStringLiteral("P1")));
    EXPECT_EQ(other.Min(), 0);
    EXPECT_EQ(other.Max(), 0);
    EXPECT_EQ(other.PARTSNO(), QString());
    // Min and Max of 0 could also come from a stored row of zeros. FindDataMaxMin tells the cases
    // apart: false while the location has no row, true once the save has inserted one.
    EXPECT_FALSE(other.FindDataMaxMin(QStringLiteral("P1")));
    other.setMin(7);
    other.setMax(70);
    other.setPARTSNO(QStringLiteral("GUDANG L"));
    save(other, false);
    EXPECT_TRUE(other.FindDataMaxMin(QStringLiteral("P1")));
    // Saving it again updates that row.
    other.setMax(75);
    save(other, false);

    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 1);
    // The product row carries no location at all. If a save wrote its own PTID and LOID there, the
    // row would no longer be common to K and L.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where PTID is null and LOID is null")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where LOID='K' and MinQty=2 and MaxQty=20 "
                                   "and RakNo='R-01'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where LOID='L' and MinQty=7 and MaxQty=75 "
                                   "and RakNo='GUDANG L'")),
              1);
    // Each location reads its own limits.
    sLOID = QStringLiteral("K");
    // Looked up in small letters on purpose: a code finds its product whatever the case of its
    // letters.
    ASSERT_TRUE(s.FindData(QStringLiteral("p1")));
    EXPECT_EQ(s.Max(), 20);
    EXPECT_EQ(s.PARTSNO(), QStringLiteral("R-01"));
}

// Packing and IsStock are written when the product is inserted and left alone by updates. The test
// first stores 3 and false, then updates with 9 and true, so either value slipping into the update
// would be seen.
TEST_P(ProductData, AnUpdateWritesTheRecordButNeverPackingIsStockOrTheApproval)
{
    clsStock s;
    fill(s, QStringLiteral("P1"), QStringLiteral("Pompa"));
    s.setPACKING(3);
    s.setISSTOCK(false);
    save(s, true);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where Packing=3 and IsStock=0 and Operator='ADMIN' "
                                   "and Last_Mod_Date is not null and HSCode='8413.70' and HS_PPH=2.5 and JualCur='USD'")),
              1);
    // SheetState is read afresh on each call, so both approvals vouch for the sheets as they stand
    // and both come back as Done.
    const auto approve = [&s] { return s.ApproveData(QStringLiteral("Scope of Delivery P1"), s.SheetState(QStringLiteral("P1"))); };
    sys().userid = QStringLiteral("SPV");
    ASSERT_EQ(approve(), ApprovalGuard::Result::Done);
    sys().userid = QStringLiteral("SPV2");
    ASSERT_EQ(approve(), ApprovalGuard::Result::Done);  // a second approval of what it saw overwrites the first
    EXPECT_EQ(s.ApproveBy(), QStringLiteral("SPV2"));
    // Sets the stamp far back, so that the later check against 2001-02-04 proves the update wrote
    // a new one without depending on the clock or on how fast the test runs.
    exec(QStringLiteral("update Inv_Stock set Last_Mod_Date = '2001-02-03 04:05:06'"));

    sys().userid = QStringLiteral("BUDI");
    s.setPACKING(9);
    s.setISSTOCK(true);
    s.setSTOCKNAME(QStringLiteral("Pompa 'Celup'"));
    // Level 5 is stored in the column HJualF, which the final check reads as 77.
    s.setHJual(5, 77);
    s.setIsBuild(true);
    s.setGROUPID(QStringLiteral("K2"));
    save(s, false);
    // Operator follows the user who saved last, BUDI, while the approval still names SPV2. An
    // update that also wrote the approval columns from the current user would fail here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where Packing=3 and IsStock=0 and Scope_Approve='SPV2' "
                                   "and Scope_ApproveDate is not null and Operator='BUDI' and HJualF=77 and IsBuild=1 "
                                   "and Kategori_Id='K2' and Last_Mod_Date > '2001-02-04'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select StockName from Inv_Stock")).toString(), QStringLiteral("Pompa 'Celup'"));
}

// "p1" and "P1" are the same code to the database, so inserting the second one violates the key.
// The save reports that as 6248, a number of its own, which IsExists turns into the message for
// the user.
TEST_P(ProductData, ADuplicateCodeRollsBothTablesBackAndReadsAsExisting)
{
    clsStock s;
    fill(s, QStringLiteral("P1"), QStringLiteral("Pompa"));
    save(s, true);
    const QString before = snapshot();

    sLOID = QStringLiteral("L");  // a location without limits: only the rollback keeps its row out
    clsStock again;
    fill(again, QStringLiteral("p1"), QStringLiteral("Lain"));
    again.UpdateData(true);
    EXPECT_EQ(nErrNo, 6248);
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Stock ID 'p1'")));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Stock ID 'p1' already exists...!!!")});
    EXPECT_EQ(snapshot(), before);
    // A transaction left open would swallow later saves into itself, so the failed save must have
    // closed its own.
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

// failStatement(n) makes the n-th statement from then on fail, and 0 switches that off. Each of
// the three cases is tried with a fault at statements 1, 2 and 3, nine saves in all, and each of
// them must leave the tables untouched.
TEST_P(ProductData, AFailureAtAnyStatementOfTheSaveLeavesBothTablesAsTheyWere)
{
    clsStock seed;
    fill(seed, QStringLiteral("P0"), QStringLiteral("Ada"));
    save(seed, true);
    struct Case {
        bool isNew;
        const char* location;  // K has a limits row for P0, L has none
    };
    // The cases differ in what happens to the limits: a new product without any, an update of a
    // row that exists, and an update at a location where the row has still to be inserted.
    for (const Case& c : {Case{true, "K"}, Case{false, "K"}, Case{false, "L"}}) {
        for (int failing = 1; failing <= 3; ++failing) {
            SCOPED_TRACE(testing::Message() << "new " << c.isNew << " location " << c.location << " statement " << failing);
            sLOID = QString::fromLatin1(c.location);
            const QString before = snapshot();
            clsStock s;
            fill(s, c.isNew ? QStringLiteral("P9") : QStringLiteral("P0"), QStringLiteral("Berubah"));
            // P0 was stored with a maximum of 20 and the name "Ada". The new values differ in both
            // tables, so a write that survives the rollback changes the snapshot.
            s.setMax(99);
            cnn().failStatement(failing);
            s.UpdateData(c.isNew);
            // Switched off before the tables are read again; a fault still pending would otherwise
            // hit one of the snapshot's own queries.
            cnn().failStatement(0);
            EXPECT_NE(nErrNo, 0);
            // A fault in the middle of a save must not pass for a duplicate code, since the user
            // would then be told that the product already exists.
            EXPECT_NE(nErrNo, 6248);
            EXPECT_TRUE(sys().IsError());
            EXPECT_EQ(prompter.take().size(), 1);
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(cnn().transactionDepth(), 0);
        }
    }
    sLOID = QStringLiteral("K");
    // Without a fault the same save goes through: three statements were all there was to fail.
    clsStock s;
    fill(s, QStringLiteral("P9"), QStringLiteral("Baru"));
    // Armed for a fourth statement, which this save must not reach. If the save gains a statement,
    // this fails, and the upper bound of 3 in the loop above has to grow with it.
    cnn().failStatement(4);
    save(s, true);
    cnn().failStatement(0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where StockId='P9'")), 1);
}

// One object is used for all the misses and loaded with P1 again before each, so any property that
// a miss forgets to clear still holds P1's value and is caught.
TEST_P(ProductData, FindDataLoadsAnActiveProductAndOtherwiseClearsEveryProperty)
{
    clsStock seed;
    fill(seed, QStringLiteral("P1"), QStringLiteral("Pompa"));
    save(seed, true);
    exec(QStringLiteral("update Inv_Stock set Scope_Approve='SPV'"));
    product(QStringLiteral("OFF"), QStringLiteral("K1"), QStringLiteral("M1"), 0, 1);

    // A found product fills every property, the location's limits included.
    clsStock s;
    ASSERT_TRUE(s.FindData(QStringLiteral("P1")));
    EXPECT_EQ(s.StockId(), QStringLiteral("P1"));
    EXPECT_EQ(s.STOCKNAME(), QStringLiteral("Pompa"));
    EXPECT_EQ(s.UNIT(), QStringLiteral("PCS"));
    // Joining the three codes checks them in one comparison; a swap of category, brand and type
    // would change the order of the text.
    EXPECT_EQ(s.GROUPID() + s.BrandId() + s.TipeId(), QStringLiteral("K1M1T1"));
    EXPECT_EQ(s.JUALCUR(), QStringLiteral("USD"));
    EXPECT_EQ(s.HJualA(), 1100);
    EXPECT_EQ(s.HJualE(), 1400);
    EXPECT_EQ(s.PHJualA(), 10);
    EXPECT_EQ(s.HSPPH(), 2.5);
    EXPECT_EQ(s.Min(), 2);
    EXPECT_EQ(s.Max(), 20);
    EXPECT_EQ(s.PARTSNO(), QStringLiteral("R-01"));
    EXPECT_TRUE(s.ISSTOCK());
    EXPECT_EQ(s.ApproveBy(), QStringLiteral("SPV"));

    struct Miss {
        const char* what;
        QString code;
        int failing;
    };
    // The quote case would match P1 if the code were pasted into the statement, because '1'='1'
    // holds for every row; bound as a value it matches no code. The last case asks for a product
    // that does exist, so only the fault can make it a miss.
    for (const Miss& m : {Miss{"inactive", "OFF", 0}, Miss{"unknown", "P2", 0}, Miss{"empty", "", 0},
                          Miss{"quote", "P1' or '1'='1", 0}, Miss{"failed query", "P1", 1}}) {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(s.FindData(QStringLiteral("P1")));
        // fill leaves IsBuild false, so it is set by hand; otherwise the check that a miss clears
        // it would pass without any clearing.
        s.setIsBuild(true);
        cnn().failStatement(m.failing);
        EXPECT_FALSE(s.FindData(m.code));
        cnn().failStatement(0);
        // A failed query leaves its error for the caller; a plain miss leaves none.
        EXPECT_EQ(nErrNo != 0, m.failing != 0);
        // nErrNo is a global and would carry the error of the failed query beyond this round.
        nErrNo = 0;
        EXPECT_EQ(s.StockId() + s.STOCKNAME() + s.UNIT() + s.GROUPID() + s.BrandId() + s.TipeId() + s.UKURAN()
                      + s.PARTSNO() + s.BeliCur() + s.JUALCUR() + s.HSCOde() + s.HSKET() + s.HSLARTAS() + s.ApproveBy(),
                  QString());
        // For a P1 that was not cleared these five alone add up to 1000 + 2 + 20 + 5 + 2.5 =
        // 1029.5. The prices are added as absolute values, so that a positive and a negative
        // leftover cannot cancel out.
        double numbers = s.HBeli() + s.Min() + s.Max() + s.HSBM() + s.HSPPH();
        for (int level = 0; level < 6; ++level)
            numbers += std::abs(s.PHJual(level)) + std::abs(s.HJual(level));
        EXPECT_EQ(numbers, 0);
        // Packing is cleared to 1, not to 0, which is why it stays out of the sum above.
        EXPECT_EQ(s.PACKING(), 1);
        EXPECT_FALSE(s.IsBuild());
        EXPECT_FALSE(s.ISSTOCK());
    }
}

// GetData copies the current row of the open list into the properties, and null is treated by
// type: a null number leaves the property as it was, here 123, while a null text replaces "lama"
// with an empty one. Callers that need clean numbers must clear them first.
TEST_P(ProductData, GetDataKeepsAPropertyWhoseNumberIsNullAndReadsANullTextAsEmpty)
{
    product(QStringLiteral("P1"), QStringLiteral("K1"), QStringLiteral("M1"));
    // HJualA gets a real value as the counterpart: reading 12.5 back shows that GetData did copy
    // the row and did not just leave everything alone.
    exec(QStringLiteral("update Inv_Stock set HBeli=null, Ukuran=null, HJualA=12.5"));
    clsStock s;
    s.setHBeli(123);
    s.setUKURAN(QStringLiteral("lama"));
    s.OpenData();
    expectNoError();
    s.GetData();
    EXPECT_EQ(s.HBeli(), 123);
    EXPECT_EQ(s.UKURAN(), QString());
    EXPECT_EQ(s.HJualA(), 12.5);
    EXPECT_EQ(s.PARTSNO(), QString());  // no limits row: the empty shelf of the query
}

TEST_P(ProductData, TheListShowsActiveProductsWithTheirDiscountAndTheLocationsLimits)
{
    product(QStringLiteral("P2"), QStringLiteral("K1"), QStringLiteral("M1"));
    product(QStringLiteral("P1"), QStringLiteral("K1"), QStringLiteral("M2"));
    product(QStringLiteral("P3"), QStringLiteral("K1"), QStringLiteral("M1"), 0, 1);
    // A rule applies when category, brand and type all match, whatever the case of their letters.
    // P2 (K1, M1, empty type) gets it; P1 has brand M2 and does not.
    exec(QStringLiteral("insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) "
                        "values ('k1', 'm1', '', 5, 7.5)"));
    // The location's codes in other letters name the same location.
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values "
                        "('gen', 'k', 'p2', 1, 10, 'A1'), ('GEN', 'L', 'P1', 3, 30, 'B1')"));
    clsStock s;
    const ui::ColumnLayout layout = s.ListField();  // built with the instance
    ASSERT_EQ(layout.size(), 23);
    EXPECT_EQ(layout[6].field, QStringLiteral("HJUALA"));
    EXPECT_EQ(layout[22].format, QStringLiteral("dd-MM-yyyy hh:mm"));
    // The second record set has no layout until one of its own open calls fills it. Index 0 is the
    // list, 1 the second set, and anything above gives a null pointer.
    EXPECT_TRUE(s.ListFields().isEmpty());
    EXPECT_EQ(s.DataSource(2), nullptr);
    s.OpenData();
    expectNoError();
    db::Recordset* rs = s.DataSource(0);
    EXPECT_EQ(codes(rs), (QStringList{"P1", "P2"}));
    // The Saldo column belongs to the look-up lists and must not turn up in the whole list.
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("Saldo")), -1);
    rs->MoveFirst();
    // The two joins show a miss differently: a product without a rule has a null discount, while
    // one without limits has 0 and an empty shelf.
    EXPECT_TRUE(rs->isNull(QStringLiteral("Disc_User")));
    EXPECT_EQ(rs->number(QStringLiteral("Max_Qty")), 0);  // its limits are another location's
    EXPECT_EQ(rs->text(QStringLiteral("Rakno")), QString());
    rs->MoveNext();
    EXPECT_EQ(rs->number(QStringLiteral("Disc_Reseller")), 7.5);
    EXPECT_EQ(rs->number(QStringLiteral("Min_Qty")), 1);
    EXPECT_EQ(rs->text(QStringLiteral("Rakno")), QStringLiteral("A1"));
    // Navigation stays on rows; Refresh comes back to the same product.
    s.NextRec();
    EXPECT_EQ(rs->text(QStringLiteral("StockId")), QStringLiteral("P2"));
    // P0 sorts before the others and pushes P2 from the second row to the third. Refresh must
    // therefore find the row again by its code; going back to the old position would land on P1.
    product(QStringLiteral("P0"), QStringLiteral("K1"), QStringLiteral("M1"));
    s.Refresh();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->text(QStringLiteral("StockId")), QStringLiteral("P2"));
    s.FirstRec();
    s.PreviousRec();
    EXPECT_EQ(rs->text(QStringLiteral("StockId")), QStringLiteral("P0"));
    s.CloseData();
    EXPECT_TRUE(s.Eof());
}

// The whole list as the product statement gives it, read through the connection.
struct ListStatement : clsStock {
    using clsStock::selectSql;
};

// The list, opened and read again, holds what the statement's own join gives on the connection: the same
// columns, names and types, and every value of every row.
void expectTheStatementsList(ListStatement& s, db::Connection& c)
{
    const MasterData::Sql statement = s.selectSql();
    db::Recordset want;
    // The reference is read straight through c, whereas OpenData is given no connection and uses
    // the program's current one. Both must be the same database, so a test with its own connection
    // points oCnn at it before calling this.
    ASSERT_TRUE(c.fill(statement.text, want, statement.params)) << c.errorText().toStdString();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened" : "read again");
        if (round == 0)
            s.OpenData();
        else
            s.Refresh();
        EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        nErrNo = 0;
        const db::Recordset* got = s.DataSource(0);
        // The sizes are asserted because the loops below index both sets by the counts of the
        // reference. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(got->fieldCount(), want.fieldCount());
        ASSERT_EQ(got->RecordCount(), want.RecordCount());
        for (int col = 0; col < want.fieldCount(); ++col) {
            EXPECT_EQ(got->fieldName(col), want.fieldName(col));
            EXPECT_EQ(got->fieldType(col), want.fieldType(col)) << want.fieldName(col).toStdString();
            for (int row = 0; row < want.RecordCount(); ++row) {
                // Null is compared on its own because it carries meaning in this list: a missing
                // discount is null, a missing limit is not.
                EXPECT_EQ(got->isNullAt(row, col), want.isNullAt(row, col))
                    << want.fieldName(col).toStdString() << " of row " << row;
                EXPECT_EQ(got->valueAt(row, col), want.valueAt(row, col))
                    << want.fieldName(col).toStdString() << " of row " << row;
            }
        }
    }
}

// The whole list joins the location's limits and the discount rules in the program; on either backend it
// must hold what the statement's own join gives: the same columns, names and types, and every
// value of every row. Each case fills the three tables in its own way; the codes differ from each other in
// the ways a join can be got wrong.
TEST_P(ProductData, TheWholeListHoldsWhatTheStatementsJoinGivesEveryColumnAndValue)
{
    struct Case {
        const char* name;
        QStringList products;  // StockId|Kategori|Merek|Tipe|isaktif, "~" for null
        QStringList limits;    // PTID|LOID|StockId|MinQty|MaxQty|RakNo
        // Codes must be compared one by one. E3 (A, BC, T) and E4 (AB, C, T) both run together as
        // "ABCT", yet the rule AB, C, T belongs to E4 alone. Null is not empty either: the rule
        // with an empty category meets E2 but not E1, and the one with an empty type does not meet
        // E5, whose type is null.
        QStringList rules;     // Kategori|Merek|Tipe|Disc_User|Disc_Reseller
    };
    // In the first case A1 and a2 get their limits and the rule across differing letters. B1 has
    // limits only at L and another category, so it gets neither, and B2 is inactive and stays out
    // although it has limits.
    const QList<Case> cases{
        {"codes in other letters, another location's limits, an inactive product",
         {"A1|K1|M1|T1|0", "a2|K1|M1|T1|0", "B1|K2|M1|T1|0", "B2|K1|M1|T1|1"},
         {"gen|k|A1|1|10|R1", "GEN|K|A2|2|20|R2", "GEN|L|B1|3|30|R3", "GEN|K|B2|4|40|R4"},
         {"k1|m1|t1|5|7.5"}},
        {"the first product without limits: a limit's type comes from the later rows",
         {"C0|K1|M1|T1|0", "C1|K1|M1|T1|0", "C2|K1|M1|T1|0"},
         {"GEN|K|C1|1.5|10.25|", "GEN|K|C2|~|~|~"},
         {}},
        {"no limits and no rules at all", {"D1|K1|M1|T1|0", "D2|~|~|~|0"}, {}, {}},
        {"null, empty and run-together codes of a rule",
         {"E1|~|M1|T1|0", "E2||M1|T1|0", "E3|A|BC|T|0", "E4|AB|C|T|0", "E5|K1|M1|~|0"},
         {},
         {"|M1|T1|1|2", "AB|C|T|3|~", "K1|M1||9|9"}},
        // SQLite's NOCASE folds only A to Z; PostgreSQL's citext folds the others too.
        {"letters outside A to Z",
         {"\u00c91|\u00e9|M1|T1|0", "\u00e92|K1|M1|T1|0", "\u00c93|\u00c9|m1|t1|0", "Z\u00df|K1|M1|T1|0"},
         {"GEN|K|\u00e91|1|2|R", "GEN|K|\u00c92|3|4|S", "GEN|K|z\u00df|5|6|T"},
         {"\u00c9|M1|T1|7|8", "\u00e9|m2|t1|1|1"}},
    };
    // Splits a row at the bars and keeps empty parts, so "GEN|K|C1|1.5|10.25|" gives six fields
    // with an empty shelf, while "~" becomes null.
    auto fields = [&](const QString& row) {
        QVariantList out;
        for (const QString& f : row.split(QLatin1Char('|')))
            out << (f == QLatin1String("~") ? QVariant() : QVariant(f));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test, so the fixture does not empty the tables between them.
        // Limits and rules have to go as well, or they would join with the products of the next
        // case.
        exec(QStringLiteral("delete from Inv_Stock"));
        exec(QStringLiteral("delete from Inv_Stock_MaxMin"));
        exec(QStringLiteral("delete from Inv_Stock_Disc"));
        for (const QString& p : c.products) {
            const QVariantList v = fields(p);
            exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id, isaktif, HJualA) "
                                "values (?, 'Nama', ?, ?, ?, ?, 12.5)"),
                 {v[0], v[1], v[2], v[3], v[4].toInt()});
        }
        for (const QString& l : c.limits) {
            const QVariantList v = fields(l);
            exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values (?, ?, ?, ?, ?, ?)"),
                 {v[0], v[1], v[2], v[3].isNull() ? v[3] : v[3].toDouble(), v[4].isNull() ? v[4] : v[4].toDouble(), v[5]});
        }
        for (const QString& r : c.rules) {
            const QVariantList v = fields(r);
            exec(QStringLiteral("insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) "
                                "values (?, ?, ?, ?, ?)"),
                 {v[0], v[1], v[2], v[3].isNull() ? v[3] : v[3].toDouble(), v[4].isNull() ? v[4] : v[4].toDouble()});
        }
        ListStatement s;
        expectTheStatementsList(s, cnn());
    }
}

// Each of the list's readings that fails (the limits, the rules, the products, and on PostgreSQL the server's
// folds of the codes outside ASCII) fails the list: it is left closed with the error, never shown without its
// limits or rules. On opening and on reading again.
TEST_P(ProductData, AFailedReadingOfTheWholeListLeavesItClosedWithTheError)
{
    product(QStringLiteral("P1"), QStringLiteral("K1"), QStringLiteral("M1"));
    // A code outside ASCII is what brings in the extra reading on PostgreSQL. Without this product
    // only three statements would run there and the count below would be wrong.
    product(QStringLiteral("\u00c92"), QStringLiteral("K1"), QStringLiteral("M1"));
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values "
                        "('GEN', 'K', 'p1', 1, 10, 'A1')"));
    const int readings = cnn().backend() == db::Backend::PostgreSQL ? 4 : 3;
    // Goes one beyond the number of readings: 1 to 4 on SQLite, 1 to 5 on PostgreSQL. The last
    // round must succeed, which shows that the rounds before it covered all the statements.
    for (int failing = 1; failing <= readings + 1; ++failing) {
        for (const bool again : {false, true}) {
            SCOPED_TRACE(testing::Message() << "statement " << failing << (again ? ", read again" : ", opened"));
            clsStock s;
            // The first opening runs before the fault is armed, so the numbering counts only the
            // statements of Refresh.
            if (again) {
                s.OpenData();
                expectNoError();
            }
            cnn().failStatement(failing);
            if (again)
                s.Refresh();
            else
                s.OpenData();
            cnn().failStatement(0);
            const db::Recordset* rs = s.DataSource(0);
            if (failing > readings) {
                // Without a fault the list is read: those were all its statements.
                expectNoError();
                ASSERT_EQ(rs->RecordCount(), 2);
                EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("Rakno"))).toString(), QStringLiteral("A1"));
                continue;
            }
            EXPECT_NE(nErrNo, 0);
            // When read again, the list held two rows a moment ago. Those must be gone too; stale
            // rows beside an error would look like a good list.
            EXPECT_FALSE(rs->isOpen());
            EXPECT_EQ(rs->RecordCount(), 0);
            nErrNo = 0;
            sErrMsg.clear();
        }
    }
}

// A server whose collation folds ASCII letters its own way (Turkish: "I" folds to a dotless i, so "I1" and "i1"
// are other codes there) has its list joined by the statement: the program's join would take them for one.
TEST_P(ProductData, OnAServerThatFoldsAsciiItsOwnWayTheWholeListIsTheStatements)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite folds A to Z alone";
    // 150000 stands for PostgreSQL 15, the first release whose CREATE DATABASE takes ICU as locale
    // provider. The collation look-up checks that the server was built with ICU and knows Turkish.
    if (cnn().scalar(QStringLiteral("SHOW server_version_num")).toInt() < 150000
        || !cnn().scalar(QStringLiteral("select 1 from pg_collation where collname = 'tr-TR-x-icu'")).isValid())
        GTEST_SKIP() << "the server has no Turkish collation for a database";
    const QString name = cnn().scalar(QStringLiteral("select current_database()")).toString() + QStringLiteral("_tr");
    // PostgreSQL allows a locale that differs from the template's only when copying template0, so
    // the template has to be named.
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8'"
                                             " LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                                  .arg(name)))
        << cnn().errorText().toStdString();
    db::Connection turkish;
    // Cleans up even when an ASSERT leaves the test early. It is declared after turkish and so
    // destroyed before it, which keeps the reference valid. The order inside matters: close the
    // connection, give oCnn back to the fixture for its TearDown, then drop the database, where
    // FORCE ends any session still attached.
    struct Drop {
        db::Connection& admin;
        db::Connection& turkish;
        QString name;
        ~Drop()
        {
            turkish.close();
            oCnn = &admin;
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
    } drop{cnn(), turkish, name};
    db::ConnectionSettings settings = database().settings();
    settings.database = name;
    ASSERT_TRUE(turkish.open(settings)) << turkish.errorText().toStdString();
    // The three tables as the schema writes them, with the functions and types its statements rely on.
    QList<schema::Script> scripts = schema::compatibilityScripts(turkish.dialect());
    // Appended after the compatibility scripts, because the table definitions use the types those
    // create.
    for (const char* table : {"Inv_Stock", "Inv_Stock_MaxMin", "Inv_Stock_Disc"})
        scripts << schema::Script{QString::fromLatin1(table), schema::tableDefinition(QString::fromLatin1(table)) + QLatin1Char(';')};
    QString error;
    ASSERT_TRUE(schema::runScripts(turkish, scripts, &error)) << error.toStdString();
    // Makes sure that the database really folds "I" to the dotless i. Without that, the comparison
    // below would pass and prove nothing about such a server.
    ASSERT_EQ(turkish.scalar(QStringLiteral("select lower('I1')")).toString(), QStringLiteral("\u01311"));
    for (const char* sql :
         {"insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id) values"
          " ('I1', 'A', 'KI', 'M1', 'T1'), ('J2', 'B', 'ki', 'M1', 'T1'), ('\u00c93', 'C', 'K1', 'M1', 'T1')",
          "insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values"
          " ('GEN', 'K', 'i1', 1, 10, 'R1'), ('GEN', 'K', 'j2', 2, 20, 'R2'), ('GEN', 'K', '\u00e93', 3, 30, 'R3')",
          "insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) values"
          " ('ki', 'M1', 'T1', 5, 7.5)"})
        ASSERT_TRUE(turkish.execute(QString::fromUtf8(sql))) << turkish.errorText().toStdString();
    // Switched only once the tables are filled, and before the list object is created, so that the
    // object works on the Turkish database from the start.
    oCnn = &turkish;
    ListStatement s;
    expectTheStatementsList(s, turkish);
    // What the server's join gives there: "I1" meets neither "i1"'s limits nor "ki"'s rule; the others do.
    const db::Recordset* rs = s.DataSource(0);
    ASSERT_EQ(rs->RecordCount(), 3);
    // Keyed by code, so the sort order of the Turkish collation does not matter. Each value is the
    // shelf, a slash and the user discount: "R2/5" for J2 with both, "R3/" for a product with
    // limits but no rule.
    QMap<QString, QString> shown;
    for (int r = 0; r < 3; ++r)
        shown[rs->valueAt(r, rs->fieldIndex(QStringLiteral("StockId"))).toString()] =
            rs->valueAt(r, rs->fieldIndex(QStringLiteral("Rakno"))).toString() + QLatin1Char('/')
            + rs->valueAt(r, rs->fieldIndex(QStringLiteral("Disc_User"))).toString();
    EXPECT_EQ(shown, (QMap<QString, QString>{{"I1", "/"}, {"J2", "R2/5"}, {"\u00c93", "R3/"}}));
}

// A code whose bytes are no UTF-8 (written by another program) is read as other text, so the list's codes may
// not stand in the order the program compares them in: the location's limits are then found by their folded
// code instead, as the statement finds them.
TEST_P(ProductData, TheWholeListFindsTheLimitsOfCodesInAnOrderOfTheirOwn)
{
    if (cnn().backend() == db::Backend::PostgreSQL)
        GTEST_SKIP() << "the server refuses text that is no UTF-8";
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id) values "
                        "(CAST(x'c328' AS TEXT), 'Rusak', 'K1', 'M1', 'T1'), ('\u00e9', 'E', 'K1', 'M1', 'T1'),"
                        " ('\u00ff', 'Y', 'K1', 'M1', 'T1'), ('A', 'A', 'K1', 'M1', 'T1')"));
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values "
                        "('GEN', 'K', CAST(x'c328' AS TEXT), 1, 10, 'R1'), ('GEN', 'K', '\u00ff', 2, 20, 'R2'),"
                        " ('GEN', 'K', 'a', 3, 30, 'R3')"));
    ListStatement s;
    const MasterData::Sql statement = s.selectSql();
    db::Recordset want;
    ASSERT_TRUE(cnn().fill(statement.text, want, statement.params)) << cnn().errorText().toStdString();
    ASSERT_EQ(want.RecordCount(), 4);
    s.OpenData();
    expectNoError();
    const db::Recordset* got = s.DataSource(0);
    ASSERT_EQ(got->RecordCount(), 4);
    int limited = 0;
    for (int row = 0; row < 4; ++row) {
        for (const char* name : {"StockId", "Max_qty", "Min_qty", "Rakno"}) {
            const int col = want.fieldIndex(QString::fromLatin1(name));
            EXPECT_EQ(got->valueAt(row, col), want.valueAt(row, col)) << name << " of row " << row;
        }
        limited += got->valueAt(row, want.fieldIndex(QStringLiteral("Max_qty"))).toDouble() > 0;
    }
    EXPECT_EQ(limited, 3);
}

// The joins themselves, stated: what the list shows of each product.
TEST_P(ProductData, TheWholeListFindsALimitAndARuleByCodesInOtherLettersAndNoOtherProducts)
{
    product(QStringLiteral("P1"), QStringLiteral("K1"), QStringLiteral("M1"));
    // P2 (A, BM1) and P3 (AB, M1) give the same text when their codes are run together, but only
    // P3 has a rule. P2's limits belong to L, so it must show neither limits nor discount.
    product(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("BM1"));
    product(QStringLiteral("P3"), QStringLiteral("AB"), QStringLiteral("M1"));
    exec(QStringLiteral("insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) values "
                        "('k1', 'm1', '', 5, 7.5), ('AB', 'M1', '', 1, 2)"));
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty, RakNo) values "
                        "('gen', 'k', 'p1', 1, 10, 'A1'), ('GEN', 'K', 'P3', 3, 30, NULL), ('GEN', 'L', 'P2', 9, 90, 'X')"));
    clsStock s;
    s.OpenData();
    expectNoError();
    db::Recordset* rs = s.DataSource(0);
    struct Row {
        const char* code;
        double maxQty, minQty;
        const char* rak;
        bool ruled;
        double user, reseller;
    };
    const Row rows[] = {{"P1", 10, 1, "A1", true, 5, 7.5}, {"P2", 0, 0, "", false, 0, 0}, {"P3", 30, 3, "", true, 1, 2}};
    ASSERT_EQ(rs->RecordCount(), 3);
    rs->MoveFirst();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(rs->text(QStringLiteral("StockId")), QString::fromLatin1(r.code));
        EXPECT_EQ(rs->number(QStringLiteral("Max_Qty")), r.maxQty);
        EXPECT_EQ(rs->number(QStringLiteral("Min_Qty")), r.minQty);
        EXPECT_EQ(rs->text(QStringLiteral("Rakno")), QString::fromLatin1(r.rak));
        // The shelf is never null in the list: P2 has no limits row and P3 has one with a null
        // shelf, and both show an empty text.
        EXPECT_FALSE(rs->isNull(QStringLiteral("Rakno")));
        EXPECT_EQ(rs->isNull(QStringLiteral("Disc_User")), !r.ruled);
        EXPECT_EQ(rs->number(QStringLiteral("Disc_User")), r.user);
        EXPECT_EQ(rs->number(QStringLiteral("Disc_Reseller")), r.reseller);
        // The rows are walked in step with the expected ones, which relies on the list being
        // sorted by code.
        rs->MoveNext();
    }
}

// Five products cover the ways a mode can choose: by the set flag, by the sales flag of the
// category, by the customer's own products and by the salesman's brands. The second half checks
// the other path, where no filter is given and the preset code decides.
TEST_P(ProductData, EachPickerModeListsItsProducts)
{
    exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, IsSales) values ('KS', 1), ('KN', 0)"));
    product(QStringLiteral("P1"), QStringLiteral("KS"), QStringLiteral("M1"));
    product(QStringLiteral("P2"), QStringLiteral("KN"), QStringLiteral("M1"));
    product(QStringLiteral("P3"), QStringLiteral("KS"), QStringLiteral("M2"), 1);
    product(QStringLiteral("P4"), QStringLiteral("KX"), QStringLiteral("M2"));  // a category without its row
    product(QStringLiteral("P5"), QStringLiteral("KS"), QStringLiteral("M1"), 0, 1);  // inactive: never listed
    // P1 is entered for C1 under another PTID and P5 is inactive, so mode C lists only P2 and P3
    // for this customer.
    exec(QStringLiteral("insert into Inv_Customer_Stock (PTID, LOID, Cust_Id, StockId) values "
                        "('GEN', 'K', 'C1', 'P2'), ('GEN', 'K', 'C1', 'P3'), ('GEN', 'K', 'C1', 'P5'), ('OTH', 'K', 'C1', 'P1')"));
    // The first row is there twice on purpose: a plain join would list each M1 product twice. M2
    // is given to S1 for C1 only under OTH, so at this location S1 has M1 alone for C1.
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id, Merek_Id) values "
                        "('GEN', 'K', 'S1', 'C1', 'M1'), ('GEN', 'K', 'S1', 'C1', 'M1'), ('OTH', 'K', 'S1', 'C1', 'M2'), "
                        "('GEN', 'K', 'S2', 'C1', 'M2'), ('GEN', 'K', 'S1', 'C2', 'M2')"));

    struct Case {
        const char* mode;
        bool salesFlag;
        const char* customer;
        const char* salesman;
        QStringList listed;
        bool saldo;
    };
    // With the flag on, the brand limit comes on top of the mode: B for C1 and S2 allows brand M2,
    // which gives P3 and P4, and B then drops the set P3. An empty salesman lifts the limit, but
    // an empty customer with a salesman lists nothing. P4 is missing in mode S because its
    // category has no row to mark it for sales.
    const Case cases[] = {
        {"B", false, "", "", {"P1", "P2", "P4"}, true},  // sets left out
        {"S", false, "C1", "", {"P1", "P3"}, true},      // sales categories only
        {"A", false, "", "", {"P1", "P2", "P3", "P4"}, true},
        {"C", false, "C1", "", {"P2", "P3"}, false},     // the customer's products at this location
        {"C", false, "C2", "", {}, false},
        {"A", true, "C1", "S1", {"P1", "P2"}, true},     // the salesman's brands for the customer, once each
        {"A", true, "C1", "", {"P1", "P2", "P3", "P4"}, true},
        {"A", false, "C1", "S1", {"P1", "P2", "P3", "P4"}, true},
        {"S", true, "C1", "S1", {"P1"}, true},
        {"B", true, "C1", "S2", {"P4"}, true},
        {"C", true, "C1", "S2", {"P3"}, false},
        {"A", true, "", "S1", {}, true},
        {"A", true, "C2", "S1", {"P3", "P4"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " flag " << c.salesFlag << " customer " << c.customer
                                        << " salesman " << c.salesman);
        bGenViewStockSales = c.salesFlag;
        clsStock s;
        s.setLookUpTipe(QString::fromLatin1(c.mode));
        s.setCUST_ID(QString::fromLatin1(c.customer));
        s.setSales_Id(QString::fromLatin1(c.salesman));
        // The filter is a condition in SQL on the product table's alias a. It fits every name that
        // product writes, so what is left out is left out by the mode and not by the filter.
        s.OpenDataLookUp(QStringLiteral("a.StockName like '%Produk%'"));
        expectNoError();
        EXPECT_EQ(codes(s.DataSource(0)), c.listed);
        EXPECT_EQ(s.DataSource(0)->fieldIndex(QStringLiteral("Saldo")) >= 0, c.saldo);
    }
    bGenViewStockSales = false;

    // An empty filter lists the product of the preset code alone.
    struct Preset {
        QString code;
        const char* mode;
        QStringList listed;
    };
    // The mode still applies to a preset code: P3 is a set, so A finds it and B does not. An
    // inactive or empty code lists nothing, and the one with quotes is taken as a plain code that
    // no product has.
    for (const Preset& p : {Preset{"p3", "A", {"P3"}}, Preset{"P3", "B", {}}, Preset{"P5", "A", {}},
                            Preset{"", "A", {}}, Preset{"P1' or 'x'='x", "A", {}}}) {
        SCOPED_TRACE(p.code.toStdString());
        clsStock s;
        EXPECT_EQ(s.LookUpTipe(), QStringLiteral("A"));
        s.setLookUpTipe(QString::fromLatin1(p.mode));
        s.setStockId(p.code);
        s.OpenDataLookUp(QString());
        expectNoError();
        EXPECT_EQ(codes(s.DataSource(0)), p.listed);
    }
}

// The warehouse limits, the scope sheet and the packing sheet share record set 1 and its layout,
// so each open call replaces what the one before it showed.
TEST_P(ProductData, TheSecondRecordSetHoldsTheSheetsAndTheLimitsPerWarehouse)
{
    exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id) values ('GEN', 'K', 'G2'), ('GEN', 'K', 'G1'), "
                        "('GEN', 'L', 'G9')"));
    // The row of P2 in G1 checks that the join also compares the product: G1 must show 0 for P1,
    // not 50.
    exec(QStringLiteral("insert into Inv_Stock_Gdg_MaxMin (PTID, LOID, StockId, Gudang_Id, MinQty, MaxQty) values "
                        "('GEN', 'K', 'P1', 'G2', 4, 40), ('GEN', 'K', 'P2', 'G1', 5, 50)"));
    // Type 1 marks the lines of the scope sheet and type 2 those of the packing sheet, so
    // OpenDataScope finds two rows for P1 and OpenDataPack one.
    exec(QStringLiteral("insert into Inv_Stock_Scope_Delivery (Type, StockId, StockId2, StockName, Qty) values "
                        "('1', 'P1', 'M2', 'Kedua', 1), ('2', 'P1', '', 'Kardus', 1), ('1', 'P1', 'M1', 'Ketiga', 2)"));
    clsStock s;
    s.OpenDataStockGdgMaxMin(QStringLiteral("P1"));
    expectNoError();
    db::Recordset* rs = s.DataSource(1);
    EXPECT_EQ(s.ListFields().size(), 4);
    ASSERT_EQ(rs->RecordCount(), 2);  // every warehouse of this location, limits or not
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("Gudang_Id"))).toString(), QStringLiteral("G1"));
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("MaxQty"))).toDouble(), 0);
    EXPECT_EQ(rs->valueAt(1, rs->fieldIndex(QStringLiteral("MaxQty"))).toDouble(), 40);

    s.OpenDataScope(QStringLiteral("P1"));
    ASSERT_EQ(s.ListFields().size(), 7);
    EXPECT_EQ(s.ListFields()[2].kind, QStringLiteral("1"));
    EXPECT_EQ(s.ListFields()[5].format, QStringLiteral("X"));
    QStringList names;
    for (int r = 0; r < s.DataSource(1)->RecordCount(); ++r)
        names << s.DataSource(1)->valueAt(r, s.DataSource(1)->fieldIndex(QStringLiteral("StockName"))).toString();
    // The line with part M2 comes before the one with M1, so the sheet is not sorted by StockId2.
    EXPECT_EQ(names, (QStringList{"Kedua", "Ketiga"}));
    s.OpenDataPack(QStringLiteral("P1"));
    EXPECT_EQ(s.ListFields().size(), 4);
    EXPECT_EQ(s.DataSource(1)->RecordCount(), 1);
    s.OpenDataPack(QStringLiteral("P2"));
    EXPECT_EQ(s.DataSource(1)->RecordCount(), 0);
    expectNoError();
}

// DeleteData takes no code; it removes the product that the object holds. Because the limits row
// outlives it, saving a new product must cope with a row that is already there: the 20 left behind
// becomes 33.
TEST_P(ProductData, DeletingLeavesTheLimitsWhichANewProductOfThatCodeTakesOver)
{
    clsStock s;
    fill(s, QStringLiteral("P1"), QStringLiteral("Pompa"));
    save(s, true);
    s.DeleteData();
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin")), 1);
    s.setMax(33);
    save(s, true);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where MaxQty=33")), 1);

    // A failed approval is reported and leaves the product unapproved.
    const QString seen = s.SheetState(QStringLiteral("P1"));
    cnn().failStatement(1);
    EXPECT_EQ(s.ApproveData(QStringLiteral("Scope of Delivery P1"), seen), ApprovalGuard::Result::Failed);
    cnn().failStatement(0);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(s.ApproveBy(), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where Scope_Approve is null")), 1);
}

// Each text is saved and then read back through FindData, so the stored name and the way it is
// loaded are checked together.
TEST_P(ProductData, TextsAreStoredAsTypedWithoutOuterBlanksOrABrokenEmoji)
{
    // One emoji of four UTF-8 bytes, which QString holds as two units. Taking left(1) of it below
    // leaves half a pair, which cannot be encoded as valid text.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA7");
    const QString longName(10000, QLatin1Char('x'));
    struct Case {
        QString typed, stored;
    };
    int n = 0;
    // In the second case the half emoji is dropped and the blank before it goes as well, leaving
    // "Kunci". The blank only becomes an outer one once the half is gone, so trimming alone
    // beforehand would leave it. Quotes and backslashes inside the first text stay as typed.
    for (const Case& c : {Case{"  Pipa 'PVC' \\ 1/2\"  ", "Pipa 'PVC' \\ 1/2\""},
                          Case{QStringLiteral("Kunci ") + emoji.left(1), "Kunci"},
                          Case{QStringLiteral("Kunci ") + emoji, QStringLiteral("Kunci ") + emoji},
                          Case{longName, longName}}) {
        SCOPED_TRACE(n);
        clsStock s;
        // Counting up here gives each text a product of its own, P1 to P4, so every save is an
        // insert. The trace above is made before the step, so trace 0 belongs to P1.
        fill(s, QStringLiteral("P%1").arg(++n), c.typed);
        save(s, true);
        ASSERT_TRUE(s.FindData(QStringLiteral("P%1").arg(n)));
        EXPECT_EQ(s.STOCKNAME(), c.stored);
    }
}

}  // namespace

// Tests written with TEST_P run only when the suite is instantiated with parameters, here the
// backends, so a new test in this suite needs no registration of its own.
ERP_DB_TEST_SUITE(ProductData);
