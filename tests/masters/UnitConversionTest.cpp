// Units of measure and their conversion pairs on both backends: both rows of a pair are written, changed and
// removed together or not at all.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/reference/clsUOM.h"

#include <cmath>

namespace {

// Checks that a conversion between two units lives as two rows of Inv_UOM_Detail, one for each
// direction, the second with the reciprocal ratio. SetUp stores three units through the shared uom
// object; convert() fills that object and saves, while ratio() and pairs() read the table
// directly, past the object. uom keeps its last unit, target and ratio between calls, so a test
// sets the ones it needs before the next call. Failures are forced with failStatement and seen in
// nErrNo.
class UnitConversion : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const char* id : {"BOX", "PCS", "LSN"}) {
            uom.setID(QString::fromLatin1(id));
            uom.setDescription(QStringLiteral("Satuan ") + QString::fromLatin1(id));
            uom.UpdateData(true);
        }
        expectNoError();
    }
    // The ratio stored for (from, to), or NaN when there is no such row.
    double ratio(const QString& from, const QString& to)
    {
        const QVariant v = scalar(QStringLiteral("select Rasio from Inv_UOM_Detail where UOM_Id=? and UOM_Conv=?"), {from, to});
        // NaN equals nothing and is near nothing, so a missing row fails a comparison of ratios
        // instead of passing for 0.
        return v.isValid() ? v.toDouble() : std::nan("");
    }
    // Counts rows, not pairs: one complete conversion gives 2.
    int pairs() { return count(QStringLiteral("select count(*) from Inv_UOM_Detail")); }
    // With isNew the pair is inserted, without it the stored pair is changed. Either way uom is
    // left standing on from and to.
    void convert(const QString& from, const QString& to, double r, bool isNew = true)
    {
        uom.setID(from);
        uom.setConv_ID(to);
        uom.setRasio(r);
        uom.UpdateDataDtl(isNew);
    }

    clsUOM uom;
};

TEST_P(UnitConversion, UnitsCarryTheLoginCompanyAndBothLayoutsExistFromCreation)
{
    EXPECT_EQ(uom.ListField().size(), 4);
    ASSERT_EQ(uom.ListFields().size(), 3);
    EXPECT_EQ(uom.ListFields()[1].alignment, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM where PTID='GEN' and LOID='K'")), 3);
    auto targets = uom.OpenTargets(QStringLiteral("BOX"));
    QStringList ids;
    for (int r = 0; r < targets->RecordCount(); ++r)
        ids << targets->valueAt(r, 0).toString();
    ids.sort();  // in the database's order, which is none in particular
    EXPECT_EQ(ids, (QStringList{"LSN", "PCS"}));
}

TEST_P(UnitConversion, ANewConversionWritesBothDirectionsWithTheReciprocal)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    expectNoError();
    EXPECT_DOUBLE_EQ(ratio(QStringLiteral("BOX"), QStringLiteral("PCS")), 12);
    // 12 is exact in binary but 1/12 is not, so the reciprocal gets a small tolerance.
    EXPECT_NEAR(ratio(QStringLiteral("PCS"), QStringLiteral("BOX")), 1.0 / 12, 1e-14);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM_Detail where PTID='GEN' and LOID='K'")), 2);

    // The conversion list of each unit shows its own direction.
    uom.setID(QStringLiteral("PCS"));
    // The detail list follows the current ID, here PCS. GetDataDtl then replaces the target PCS
    // and the ratio 12 left over from convert() by those of the row read.
    uom.OpenDataDtl();
    ASSERT_EQ(uom.DataSource(1)->RecordCount(), 1);
    uom.GetDataDtl();
    EXPECT_EQ(uom.Conv_ID(), QStringLiteral("BOX"));
    EXPECT_NEAR(uom.Rasio(), 1.0 / 12, 1e-14);
}

TEST_P(UnitConversion, AnEditChangesBothRowsOfThePair)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 10, false);
    expectNoError();
    EXPECT_DOUBLE_EQ(ratio(QStringLiteral("BOX"), QStringLiteral("PCS")), 10);
    EXPECT_NEAR(ratio(QStringLiteral("PCS"), QStringLiteral("BOX")), 0.1, 1e-14);
    EXPECT_EQ(pairs(), 2);
}

TEST_P(UnitConversion, ADuplicateInEitherDirectionWritesNothing)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    // A reverse row left alone (written by hand) still blocks the pair in the other direction.
    exec(QStringLiteral("insert into Inv_UOM_Detail (UOM_Id, UOM_Conv, Rasio) values ('LSN', 'BOX', 2)"));
    struct Case {
        QString from, to;
    };
    // For the last case only the row from LSN to BOX exists, so a check of the requested direction
    // alone would let it through.
    const Case cases[] = {{"BOX", "PCS"}, {"PCS", "BOX"}, {"BOX", "LSN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + "->" + c.to).toStdString());
        convert(c.from, c.to, 99);
        EXPECT_EQ(nErrNo, 6248);
        // For a duplicate IsExists returns true; for other errors it returns false and leaves them
        // to IsError, as the zero ratio test shows.
        EXPECT_TRUE(sys().IsExists(QStringLiteral("UOM Conv ID '") + c.to + QStringLiteral("'")));
        prompter.take();
        // Two rows from the first conversion and the one inserted by hand.
        EXPECT_EQ(pairs(), 3);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM_Detail where Rasio=99")), 0);
    }
}

TEST_P(UnitConversion, AFailureAtEitherStatementRollsBackBoth)
{
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        cnn().failStatement(failing);
        convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
        EXPECT_NE(nErrNo, 0);
        // A failed statement must not pass for a duplicate, which is reported with 6248.
        EXPECT_NE(nErrNo, 6248);
        EXPECT_EQ(pairs(), 0);
        EXPECT_TRUE(sys().IsError());
        prompter.take();
    }
    // An edit that fails at its second statement keeps the old ratio in both rows.
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    expectNoError();
    cnn().failStatement(2);
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 10, false);
    EXPECT_NE(nErrNo, 0);
    nErrNo = 0;
    EXPECT_DOUBLE_EQ(ratio(QStringLiteral("BOX"), QStringLiteral("PCS")), 12);
    EXPECT_NEAR(ratio(QStringLiteral("PCS"), QStringLiteral("BOX")), 1.0 / 12, 1e-14);
    // The failed edit must also end its transaction; if one stayed open, later writes would become
    // part of it.
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

TEST_P(UnitConversion, ARatioOfZeroWritesNothingAndIsNoDuplicate)
{
    // Zero has no reciprocal for the reverse row, so the save stops with an error code of its own
    // before anything is written.
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 0);
    EXPECT_EQ(nErrNo, clsUOM::kZeroRatioError);
    EXPECT_FALSE(sys().IsExists(QStringLiteral("UOM Conv ID 'PCS'")));
    EXPECT_TRUE(sys().IsError());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Rasio konversi tidak boleh 0...!!!")});
    EXPECT_EQ(pairs(), 0);
}

TEST_P(UnitConversion, DeletingAConversionRemovesThePair)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    convert(QStringLiteral("BOX"), QStringLiteral("LSN"), 6);
    uom.setID(QStringLiteral("BOX"));
    uom.OpenDataDtl();
    ASSERT_EQ(uom.DataSource(1)->RecordCount(), 2);
    // The pair was entered as BOX to PCS and is deleted from the other side, yet both rows must
    // go.
    uom.setID(QStringLiteral("PCS"));
    uom.setConv_ID(QStringLiteral("BOX"));
    uom.DeleteDataDtl();
    expectNoError();
    EXPECT_EQ(pairs(), 2);
    EXPECT_TRUE(std::isnan(ratio(QStringLiteral("BOX"), QStringLiteral("PCS"))));
    // The open list was read while BOX was current. ID has to return to BOX before RefreshDtl
    // reads it again, and only LSN is left.
    uom.setID(QStringLiteral("BOX"));
    uom.RefreshDtl();
    EXPECT_EQ(uom.DataSource(1)->RecordCount(), 1);
}

TEST_P(UnitConversion, AFailedDeleteIsShownAndKeepsTheRows)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    // The delete fails at its second statement, so the two remaining rows show that the first was
    // rolled back.
    cnn().failStatement(2);
    uom.setID(QStringLiteral("BOX"));
    uom.setConv_ID(QStringLiteral("PCS"));
    uom.DeleteDataDtl();
    EXPECT_EQ(nErrNo, 0);  // shown at once, not left for IsError
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(pairs(), 2);

    cnn().failStatement(1);
    uom.setID(QStringLiteral("LSN"));
    uom.DeleteData();
    EXPECT_EQ(nErrNo, 0);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM")), 3);
}

TEST_P(UnitConversion, DeletingAUnitLeavesItsConversions)
{
    convert(QStringLiteral("BOX"), QStringLiteral("PCS"), 12);
    uom.setID(QStringLiteral("BOX"));
    uom.DeleteData();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM")), 2);
    // Deleting a unit touches Inv_UOM only. Both rows naming BOX stay, so a reader of the
    // conversions can meet a unit that has no row of its own.
    EXPECT_EQ(pairs(), 2);
}

}  // namespace

ERP_DB_TEST_SUITE(UnitConversion);
