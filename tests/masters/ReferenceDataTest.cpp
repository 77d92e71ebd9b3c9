// The data classes of the reference masters on both backends: what each reads and writes, and the failure
// paths the entry and list windows rely on.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/reference/clsArea.h"
#include "masters/reference/clsCurrency.h"
#include "masters/reference/clsGudang.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/clsTipe.h"

#include <functional>
#include <memory>

namespace {

// Cases share addCategory and codes and otherwise talk to the classes directly. Rows that the
// class under test should not produce itself, such as NULL fields or another company's data, are
// put in with exec, and results are read back with count and scalar so that a class is not checked
// only against its own reading.
class ReferenceData : public MastersTest {
protected:
    // Goes through the insert of clsKategori, so the rows carry the trimming and the operator that
    // the class applies. Checking for an error here makes a refused insert show up at once and not
    // as a wrong row count later in the case.
    void addCategory(const QString& id, const QString& desc, int sales = 0)
    {
        clsKategori k;
        k.setID(id);
        k.setDescription(desc);
        k.setSales(sales);
        k.UpdateData(true);
        expectNoError();
    }
    // Reads by row number and leaves the current row where it is. The refresh case depends on
    // that, since it calls this between Refresh and GetData. The codes come out in the present
    // order of the set, sort included.
    QStringList codes(db::Recordset* rs, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, rs->fieldIndex(field)).toString();
        return out;
    }
};

TEST_P(ReferenceData, CategoryLayoutIsBuiltAtOpenAndTheListHoldsEveryRow)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"), 1);
    clsKategori k;
    // Before OpenData there is no layout and Eof is already true, so a caller may ask for either
    // on a fresh object.
    EXPECT_TRUE(k.ListField().isEmpty());
    EXPECT_TRUE(k.Eof());
    k.OpenData();
    expectNoError();
    const ui::ColumnLayout layout = k.ListField();
    ASSERT_EQ(layout.size(), 5);
    QStringList captions;
    for (const ui::GridColumn& c : layout)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"Kategori", "Description", "Operator", "Update", "Sales"}));
    // The indexes rest on the caption order checked just above: 3 is Update and 4 is Sales.
    EXPECT_EQ(layout[3].format, QStringLiteral("dd-MM-yyyy hh:mm"));
    EXPECT_EQ(layout[4].alignment, 2);
    EXPECT_EQ(k.DataSource(0)->RecordCount(), 2);
    // Index 7 returns the same pointer as index 0, so the index does not select a different list
    // here.
    EXPECT_EQ(k.DataSource(7), k.DataSource(0));
    EXPECT_FALSE(k.Eof());
}

TEST_P(ReferenceData, CategoryInsertStoresTrimmedCodeOperatorTimeAndTextAsTyped)
{
    // The blanks on both sides must be gone from the stored code, while the quotes, the semicolon
    // and the dashes of the description must come back character for character. Text pasted
    // unescaped into the statement would break at the first quote.
    addCategory(QStringLiteral("  K01  "), QStringLiteral("Pompa 'Air'; drop table x --"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K01' and IsSales=1 "
                                   "and Operator='ADMIN' and Last_Mod_Date is not null")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select Kategori_Desc from Inv_Kategori")).toString(),
              QStringLiteral("Pompa 'Air'; drop table x --"));
}

TEST_P(ReferenceData, DuplicateCategoryCodeIsRefusedByTheKeyAndRecognisedAsExisting)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    clsKategori k;
    // The key takes k01 and K01 as the same code, so this insert has to collide on either backend.
    k.setID(QStringLiteral("k01"));
    k.setDescription(QStringLiteral("Lain"));
    k.UpdateData(true);
    EXPECT_EQ(nErrNo, 6248);
    // The duplicate is recognised from the error the insert left behind, so IsExists has to follow
    // UpdateData directly. The message quotes the code as typed, k01, and not the stored K01.
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Kategori ID '") + k.ID() + QStringLiteral("'")));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kategori ID 'k01' already exists...!!!")});
    EXPECT_EQ(scalar(QStringLiteral("select Kategori_Desc from Inv_Kategori")).toString(), QStringLiteral("Pompa"));
}

TEST_P(ReferenceData, CategoryUpdateWritesDescriptionFlagAndOperatorOfTheCode)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"));
    // A second user makes the writer visible: after the update K01 must carry BUDI, while K02
    // still carries ADMIN because the update reached only the row of its code.
    sys().userid = QStringLiteral("BUDI");
    clsKategori k;
    k.setID(QStringLiteral("K01"));
    k.setDescription(QStringLiteral("Pompa Air"));
    k.setSales(1);
    k.UpdateData(false);
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K01' and "
                                   "Kategori_Desc='Pompa Air' and IsSales=1 and Operator='BUDI'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K02' and Kategori_Desc='Pipa' "
                                   "and Operator='ADMIN'")),
              1);
    // The object still holds K01 from the update, so that is the row deleted and one of the two
    // remains.
    k.DeleteData();
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 1);
}

TEST_P(ReferenceData, FindDataLoadsOneCategoryAndLeavesAnOpenListAlone)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"), 1);
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"));
    clsKategori k;
    k.OpenData();
    // Puts the open list on its second row, K02. The GetData at the end must still read K02, which
    // fails if FindData moves or replaces the list.
    k.NextRec();
    struct Case {
        QString code;
        bool found;
        QString id, desc;
        int sales;
    };
    // A code in the wrong case finds its row and gives back the stored spelling, so k01 yields
    // K01. An unknown code and an empty one are both plain misses that clear the properties and
    // raise no error.
    const Case cases[] = {
        {QStringLiteral("K01"), true, QStringLiteral("K01"), QStringLiteral("Pompa"), 1},
        {QStringLiteral("k01"), true, QStringLiteral("K01"), QStringLiteral("Pompa"), 1},
        {QStringLiteral("K09"), false, QString(), QString(), 0},
        {QString(), false, QString(), QString(), 0},
    };
    for (const Case& c : cases) {
        // Stale values are set before each lookup, so a miss has to overwrite them with an empty
        // text and 0.
        k.setDescription(QStringLiteral("old"));
        k.setSales(7);
        EXPECT_EQ(k.FindData(c.code), c.found) << c.code.toStdString();
        EXPECT_EQ(k.ID(), c.id);
        EXPECT_EQ(k.Description(), c.desc);
        EXPECT_EQ(k.Sales(), c.sales);
    }
    expectNoError();
    ASSERT_EQ(k.DataSource()->RecordCount(), 2);
    k.GetData();
    EXPECT_EQ(k.ID(), QStringLiteral("K02"));
}

TEST_P(ReferenceData, GetDataKeepsAPropertyWhoseFieldIsNull)
{
    exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales) values ('K01', NULL, NULL)"));
    clsKategori k;
    k.OpenData();
    // Set after the open, so GetData has something to keep. The code is not NULL and is replaced;
    // the two NULL fields leave their properties alone, so a caller that reuses one object can see
    // values of an earlier row.
    k.setDescription(QStringLiteral("kept"));
    k.setSales(1);
    k.GetData();
    EXPECT_EQ(k.ID(), QStringLiteral("K01"));
    EXPECT_EQ(k.Description(), QStringLiteral("kept"));
    EXPECT_EQ(k.Sales(), 1);
    k.NextRec();  // stays on the last row
    // NextRec will not go beyond the last row, so the recordset itself is moved to get past the
    // end.
    k.DataSource()->MoveNext();
    k.setID(QStringLiteral("none"));
    k.GetData();  // past the end: nothing can be read
    EXPECT_EQ(k.ID(), QStringLiteral("none"));
}

TEST_P(ReferenceData, RefreshComesBackToTheSameRowKeepingTheOrder)
{
    for (const char* id : {"K01", "K02", "K03", "K04"})
        addCategory(QString::fromLatin1(id), QStringLiteral("Kategori"));
    clsKategori k;
    k.OpenData();
    db::Recordset* rs = k.DataSource();
    // Descending order gives K04, K03, K02, K01, and positions count from 1, so position 3 is K02.
    ASSERT_TRUE(rs->setSort(QStringLiteral("Kategori_Id Desc")));
    rs->setAbsolutePosition(3);  // K02
    // Another workstation removes a row before it and adds one.
    exec(QStringLiteral("delete from Inv_Kategori where Kategori_Id='K04'"));
    addCategory(QStringLiteral("K00"), QStringLiteral("Baru"));
    // After the changes the order is K03, K02, K01, K00 and K02 has moved up to position 2. Going
    // back by position would land on K01, so the row has to be found again by its code.
    k.Refresh();
    EXPECT_EQ(codes(rs, QStringLiteral("Kategori_Id")), (QStringList{"K03", "K02", "K01", "K00"}));
    k.GetData();
    EXPECT_EQ(k.ID(), QStringLiteral("K02"));
    // When the current row itself is gone, the set stays where the re-read left it.
    exec(QStringLiteral("delete from Inv_Kategori where Kategori_Id='K02'"));
    k.Refresh();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(k.Eof());
}

TEST_P(ReferenceData, NavigationNeverLeavesTheRows)
{
    clsKategori k;
    k.OpenData();
    // All four moves on an empty list must pass without harm and leave it at Eof.
    k.FirstRec();
    k.NextRec();
    k.PreviousRec();
    k.LastRec();
    EXPECT_TRUE(k.Eof());
    addCategory(QStringLiteral("K01"), QStringLiteral("A"));
    addCategory(QStringLiteral("K02"), QStringLiteral("B"));
    // Opening again brings in the two rows added since the first open.
    k.OpenData();
    k.LastRec();
    k.NextRec();
    k.GetData();
    EXPECT_EQ(k.ID(), QStringLiteral("K02"));
    k.FirstRec();
    k.PreviousRec();
    k.GetData();
    EXPECT_EQ(k.ID(), QStringLiteral("K01"));
}

TEST_P(ReferenceData, AFailedOpenLeavesTheErrorAndAnEmptyList)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("A"));
    clsKategori k;
    k.OpenData();
    ASSERT_EQ(k.DataSource()->RecordCount(), 1);
    // Makes the next statement fail, which is the select of the second open. The good open before
    // it shows that the row read then does not survive as if it were current.
    cnn().failStatement(1);
    k.OpenData();
    EXPECT_NE(nErrNo, 0);
    EXPECT_TRUE(k.Eof());
    // The recordset still exists but is closed, so callers may go on asking it and Eof without a
    // null check.
    EXPECT_FALSE(k.DataSource()->isOpen());
    EXPECT_TRUE(sys().IsError());
    ASSERT_EQ(prompter.take().size(), 1);
}

// Brand, type and area differ from the category only in their table, their columns and the brand's country.
TEST_P(ReferenceData, BrandTypeAndAreaReadWriteAndFindTheirOwnTables)
{
    // One table of cases drives all three classes through their common base, CodeMasterData. The
    // column count is that of the list layout: five for the brand, which has the country besides,
    // and four for the others.
    struct Master {
        std::function<std::unique_ptr<CodeMasterData>()> make;
        QString table, key, desc;
        int columns;
    };
    const Master masters[] = {
        {[] { return std::make_unique<clsMerek>(); }, "Inv_Merek", "Merek_Id", "Merek_Desc", 5},
        {[] { return std::make_unique<clsTipe>(); }, "Inv_Tipe", "Tipe_Id", "Tipe_Desc", 4},
        {[] { return std::make_unique<clsArea>(); }, "Inv_Area", "Area_Id", "Area_Desc", 4},
    };
    for (const Master& m : masters) {
        SCOPED_TRACE(m.table.toStdString());
        auto d = m.make();
        d->setID(QStringLiteral("A1"));
        d->setDescription(QStringLiteral("Satu"));
        d->UpdateData(true);
        d->setID(QStringLiteral("A2"));
        d->setDescription(QStringLiteral("Dua"));
        d->UpdateData(true);
        // The object still holds A2 from the second insert, so the update changes that row and A1
        // keeps Satu.
        d->setDescription(QStringLiteral("Dua Baru"));
        d->UpdateData(false);
        expectNoError();
        EXPECT_EQ(scalar(QStringLiteral("select %1 from %2 where %3='A2'").arg(m.desc, m.table, m.key)).toString(),
                  QStringLiteral("Dua Baru"));
        d->OpenData();
        EXPECT_EQ(d->ListField().size(), m.columns);
        EXPECT_EQ(d->DataSource()->RecordCount(), 2);
        EXPECT_TRUE(d->FindData(QStringLiteral("a1")));
        EXPECT_EQ(d->Description(), QStringLiteral("Satu"));
        // FindData has loaded A1 into the object, and that is the row deleted. The next lookup
        // misses and empties the code again.
        d->DeleteData();
        EXPECT_FALSE(d->FindData(QStringLiteral("A1")));
        EXPECT_TRUE(d->ID().isEmpty());
        expectNoError();
    }
}

TEST_P(ReferenceData, BrandCountryMayBeEmptyAndIsEmptiedByAFailedFind)
{
    clsMerek m;
    m.setID(QStringLiteral("M1"));
    m.setDescription(QStringLiteral("Merek"));
    m.UpdateData(true);
    expectNoError();
    // A country that was never set is stored as an empty text and not as NULL, which this
    // comparison would not match.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Merek where Country=''")), 1);
    m.setCountry(QStringLiteral("Jepang"));
    m.UpdateData(false);
    // Emptied in the object first, so Jepang can only come from the table.
    m.setCountry(QString());
    ASSERT_TRUE(m.FindData(QStringLiteral("M1")));
    EXPECT_EQ(m.Country(), QStringLiteral("Jepang"));
    EXPECT_FALSE(m.FindData(QStringLiteral("M2")));
    EXPECT_TRUE(m.Country().isEmpty());
}

TEST_P(ReferenceData, CurrencyListAndLookUp)
{
    clsCurrency c;
    c.OpenData();
    EXPECT_TRUE(c.Eof());
    exec(QStringLiteral("insert into Inv_Currency values ('USD', 'US Dollar'), ('IDR', 'Rupiah')"));
    c.OpenData();
    QStringList ids;
    while (!c.Eof()) {
        c.GetData();
        ids << c.ID();
        // MoveNext on the recordset can pass the last row and so end the loop; the category's
        // NextRec stays on that row and would never reach Eof.
        c.DataSource()->MoveNext();
    }
    c.CloseData();
    // Sorted here because the case does not require an order from the list.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"IDR", "USD"}));
    EXPECT_TRUE(c.FindData(QStringLiteral("usd")));
    EXPECT_EQ(c.ID(), QStringLiteral("USD"));
    EXPECT_EQ(c.Description(), QStringLiteral("US Dollar"));
    EXPECT_FALSE(c.FindData(QStringLiteral("EUR")));
    EXPECT_TRUE(c.ID().isEmpty() && c.Description().isEmpty());
    EXPECT_FALSE(c.FindData(QString()));
    expectNoError();
}

TEST_P(ReferenceData, WarehousesBelongToTheLoginCompanyAndLocation)
{
    // The same warehouse code in another company. The insert of G1 below must still succeed, and
    // no later update, list or delete may touch this row.
    exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values ('OTH', 'K', 'G1', 'Lain')"));
    clsGudang g;
    EXPECT_EQ(g.ListField().size(), 6);  // built at creation
    g.setID(QStringLiteral("G1"));
    g.setDescription(QStringLiteral("Gudang Utama"));
    g.setShortCode(QStringLiteral("UTM"));
    g.setProduksi(true);
    g.UpdateData(true);
    expectNoError();
    // The case sets neither company nor location: the class fills in GEN and K from the login. The
    // production flag is stored in Procen as 1 or 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang where PTID='GEN' and LOID='K' and Procen=1 "
                                   "and ShortCode='UTM' and Operator='ADMIN'")),
              1);
    g.setProduksi(false);
    g.setDescription(QStringLiteral("Gudang Pusat"));
    g.UpdateData(false);
    expectNoError();
    EXPECT_EQ(scalar(QStringLiteral("select Gudang_Desc from Inv_Gudang where PTID='OTH'")).toString(), QStringLiteral("Lain"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang where PTID='GEN' and Procen=0")), 1);
    g.OpenData();
    ASSERT_EQ(g.DataSource()->RecordCount(), 1);
    g.DeleteData();
    expectNoError();
    // The row left over is the one of company OTH.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang")), 1);
}

TEST_P(ReferenceData, WarehouseShortCodeLongerThanItsColumnIsRefusedAsAnError)
{
    clsGudang g;
    g.setID(QStringLiteral("G1"));
    g.setDescription(QStringLiteral("Gudang"));
    g.setShortCode(QStringLiteral("ABCDEFGHIJK"));
    g.UpdateData(true);
    EXPECT_NE(nErrNo, 0);
    // IsExists answers false for an error that is not a duplicate key and stays silent, so the
    // caller goes on to IsError. That order gives the user exactly one message.
    EXPECT_FALSE(sys().IsExists(QStringLiteral("Gudang ID 'G1'")));
    EXPECT_TRUE(sys().IsError());
    ASSERT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang")), 0);
}

TEST_P(ReferenceData, WarehouseWrittenBeforeTheShortCodeReadsItEmpty)
{
    exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, Procen) values ('GEN', 'K', 'G1', 'Lama', 1)"));
    clsGudang g;
    g.OpenData();
    // Unlike the category's description, a short code missing from the row empties the property,
    // so the old value must not survive GetData.
    g.setShortCode(QStringLiteral("old"));
    g.GetData();
    EXPECT_TRUE(g.ShortCode().isEmpty());
    EXPECT_TRUE(g.Produksi());
    EXPECT_FALSE(g.FindData(QStringLiteral("G2")));
    EXPECT_FALSE(g.Produksi());
    EXPECT_TRUE(g.ShortCode().isEmpty());
}

}  // namespace

ERP_DB_TEST_SUITE(ReferenceData);
