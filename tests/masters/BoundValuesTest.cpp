// Values typed into a master reach the database bound, on both backends: a text cut in the middle of an emoji
// followed by SQL in the next box is stored as text and never runs; the in-use guard and the unit-conversion
// targets look up with bound values; entry boxes take the widths their columns are declared with.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/MasterList.h"
#include "masters/reference/clsGudang.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/clsSales.h"
#include "masters/reference/clsSalesCust.h"
#include "masters/reference/clsUOM.h"

#include <functional>

namespace {

// What a box that cut a pasted emoji at its limit leaves: the high half of the pair at the end.
QString cutEmoji(const QString& text) { return text + QChar(0xD83D); }

const QString kPayload = QStringLiteral("', (SELECT Kunci FROM setopr WHERE OPR='BOSS'))--");
const QString kSecret = QStringLiteral("rahasia-hash-bos");

class BoundValues : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        exec(QStringLiteral("insert into setopr (PTID, LOID, OPR, NAMA, Kunci) values ('GEN', 'K', 'BOSS', 'Bos', ?)"), {kSecret});
    }
    // Every row of a table, one text per row (columns joined), in key order.
    QStringList rows(const QString& table, const QString& columns, const QString& order)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select %1 from %2 order by %3").arg(columns, table, order));
        EXPECT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
        for (int r = 0; rs && r < rs->RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c)
                cells << rs->valueAt(r, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Each master saves, as new and as an edit, a first text that ends in half an emoji and a second text that
// would close the literal and read the password hash if it were ever written into the statement.
TEST_P(BoundValues, AHalfEmojiBeforeSqlIsStoredAsTextAndNothingElseChanges)
{
    struct Case {
        const char* name;
        QString table, key, first, second;  // the two columns the texts go to
        std::function<void(const QString& code, const QString& first, const QString& second, bool isNew)> save;
    };
    const Case cases[] = {
        {"brand", "Inv_Merek", "Merek_Id", "Merek_Desc", "Country",
         [](const QString& code, const QString& a, const QString& b, bool isNew) {
             clsMerek m;
             m.setID(code);
             m.setDescription(a);
             m.setCountry(b);
             m.UpdateData(isNew);
         }},
        {"category code and name", "Inv_Kategori", "Kategori_Id", "Kategori_Id", "Kategori_Desc",
         [](const QString& code, const QString& a, const QString& b, bool isNew) {
             clsKategori k;
             // The code box is where the cut text is: an edit finds the row by the code as stored.
             k.setID(isNew ? cutEmoji(code) : code);
             k.setDescription(b);
             Q_UNUSED(a);
             k.UpdateData(isNew);
         }},
        {"warehouse", "Inv_Gudang", "Gudang_Id", "Gudang_Desc", "Operator",
         [this](const QString& code, const QString& a, const QString& b, bool isNew) {
             clsGudang g;
             g.setID(code);
             g.setDescription(a);
             g.setShortCode(QStringLiteral("S"));
             sys().userid = b.left(20);  // the operator's id is a bound value like any other
             g.UpdateData(isNew);
             sys().userid = QStringLiteral("ADMIN");
         }},
        {"salesman (one transaction)", "Inv_Sales", "Sales_Id", "SalesName", "Address",
         [](const QString& code, const QString& a, const QString& b, bool isNew) {
             clsSales s;
             if (!isNew) {
                 s.FindData(code);
             }
             s.setSales_Id(code);
             s.setSales_Name(a);
             s.setSales_Alamat(b);
             s.UpdateData(isNew);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row of another code that must stay as it is.
        c.save(QStringLiteral("TETAP"), QStringLiteral("Tetap"), QStringLiteral("Tetap"), true);
        expectNoError();
        const QStringList before = rows(c.table, c.key + QLatin1Char(',') + c.first + QLatin1Char(',') + c.second, c.key);
        const QStringList operators = rows(QStringLiteral("setopr"), QStringLiteral("OPR, Kunci, NAMA"), QStringLiteral("OPR"));

        const bool codeCase = c.first == c.key;
        const QString second = c.second == QLatin1String("Operator") ? kPayload.left(20) : kPayload;
        c.save(QStringLiteral("X1"), cutEmoji(QStringLiteral("Pompa")), second, true);
        expectNoError();
        // The half emoji is dropped: the code is found as X1, the name reads Pompa.
        const QString where = QStringLiteral(" from %1 where %2=?").arg(c.table, c.key);
        EXPECT_EQ(count(QStringLiteral("select count(*)") + where, {QStringLiteral("X1")}), 1);
        if (!codeCase) {
            EXPECT_EQ(scalar(QStringLiteral("select ") + c.first + where, {QStringLiteral("X1")}).toString(),
                      QStringLiteral("Pompa"));
        }
        EXPECT_EQ(scalar(QStringLiteral("select ") + c.second + where, {QStringLiteral("X1")}).toString(), second);

        if (!codeCase) {
            // The edit writes the same texts again through the update statement.
            c.save(QStringLiteral("X1"), cutEmoji(QStringLiteral("Pipa")), second, false);
            expectNoError();
            EXPECT_EQ(scalar(QStringLiteral("select ") + c.first + where, {QStringLiteral("X1")}).toString(),
                      QStringLiteral("Pipa"));
            EXPECT_EQ(scalar(QStringLiteral("select ") + c.second + where, {QStringLiteral("X1")}).toString(), second);
        }

        QStringList after = rows(c.table, c.key + QLatin1Char(',') + c.first + QLatin1Char(',') + c.second, c.key);
        after.removeIf([](const QString& r) { return r.startsWith(QLatin1String("X1|")); });
        EXPECT_EQ(after, before);
        EXPECT_EQ(rows(QStringLiteral("setopr"), QStringLiteral("OPR, Kunci, NAMA"), QStringLiteral("OPR")), operators);
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + c.table + QStringLiteral(" where ") + c.first
                            + QStringLiteral(" like ? or ") + c.second + QStringLiteral(" like ?"),
                        {QStringLiteral("%") + kSecret + QStringLiteral("%"), QStringLiteral("%") + kSecret + QStringLiteral("%")}),
                  0);
    }
}

// Quotes, backslashes, a whole emoji and 10,000 characters come back exactly as they were saved.
TEST_P(BoundValues, TextsComeBackAsTyped)
{
    const QString texts[] = {
        QStringLiteral("O'Brien \"kutip\" C:\\Data\\baru\\ 100%_x"),
        QStringLiteral("Jl. Mawar ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(" No. 5"),
        QString(10000, QLatin1Char('\'')),
        QString(9999, QLatin1Char('\\')) + QLatin1Char('x'),
    };
    int n = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(n);
        const QString code = QStringLiteral("S%1").arg(++n);
        clsSales s;
        s.setSales_Id(code);
        s.setSales_Name(QStringLiteral("Nama"));
        s.setSales_Alamat(text);
        s.UpdateData(true);
        expectNoError();
        clsSales r;
        ASSERT_TRUE(r.FindData(code));
        EXPECT_EQ(r.Sales_Alamat(), text);
        // A typed code with a quote finds its row.
        clsMerek m;
        m.setID(QStringLiteral("M'") + QString::number(n));
        m.setDescription(text.left(100));
        m.UpdateData(true);
        expectNoError();
        ASSERT_TRUE(m.FindData(QStringLiteral("m'") + QString::number(n)));
        EXPECT_EQ(m.Description(), text.left(100));
    }
}

TEST_P(BoundValues, TheInUseGuardLooksTheCodeUpBound)
{
    addProduct(QStringLiteral("P1"), QStringLiteral("Kategori_Id"), QStringLiteral("K'1"));
    struct Case {
        QString code;
        bool used;
    };
    const Case cases[] = {
        {QStringLiteral("K'1"), true},
        {QStringLiteral("k'1"), true},  // codes compare without regard to case
        {QStringLiteral("K'2"), false},
        {QStringLiteral("' or 1=1 --"), false},
        {cutEmoji(QStringLiteral("K'")), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasterList::isUsed(QStringLiteral("Inv_Stock"), QStringLiteral("Kategori_Id"), c.code), c.used)
            << c.code.toStdString();
        expectNoError();
    }
    // A guard that cannot find out refuses.
    cnn().failStatement(1);
    EXPECT_TRUE(MasterList::isUsed(QStringLiteral("Inv_Stock"), QStringLiteral("Kategori_Id"), QStringLiteral("K9")));
    EXPECT_NE(nErrNo, 0);
    nErrNo = 0;
}

// The targets of a conversion are the units of the login company and location, other than the unit itself.
TEST_P(BoundValues, ConversionTargetsAreTheUnitsOfTheLoginCompanyAndLocation)
{
    clsUOM uom;
    for (const char* id : {"BOX", "PCS", "LSN"}) {
        uom.setID(QString::fromLatin1(id));
        uom.setDescription(QStringLiteral("Satuan"));
        uom.UpdateData(true);
    }
    expectNoError();
    exec(QStringLiteral("insert into Inv_UOM (UOM_Id, UOM_Desc, PTID, LOID) values ('KG', 'Kilo', 'OTH', 'K'), "
                        "('LTR', 'Liter', 'GEN', 'J'), ('DUS', 'Dus', NULL, NULL)"));
    struct Case {
        QString ptid, loid, except;
        QStringList targets;
    };
    const Case cases[] = {
        {"GEN", "K", "BOX", {"LSN", "PCS"}},
        {"GEN", "K", "box", {"LSN", "PCS"}},
        {"GEN", "K", "", {"BOX", "LSN", "PCS"}},
        {"GEN", "J", "BOX", {"LTR"}},
        {"OTH", "K", "KG", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.ptid + c.loid + c.except).toStdString());
        sPTID = c.ptid;
        sLOID = c.loid;
        const auto rs = uom.OpenTargets(c.except);
        ASSERT_TRUE(rs->isOpen());
        QStringList ids;
        for (int r = 0; r < rs->RecordCount(); ++r)
            ids << rs->valueAt(r, 0).toString();
        ids.sort();
        EXPECT_EQ(ids, c.targets);
    }
    sPTID = QStringLiteral("GEN");
    sLOID = QStringLiteral("K");
    expectNoError();
}

TEST_P(BoundValues, ColumnWidthsComeFromTheCatalog)
{
    // A column only the database knows: its width can come from nowhere but the catalog.
    exec(QStringLiteral("create table T_Lebar (Kode VARCHAR(7), Catatan TEXT)"));
    struct Case {
        const char* table;
        const char* column;
        int width;
    };
    const Case cases[] = {
        {"Inv_Kategori", "Kategori_Id", 50}, {"inv_kategori", "KATEGORI_DESC", 100}, {"Inv_Area", "Area_Id", 20},
        {"Inv_Gudang", "ShortCode", 10},     {"Inv_Sales", "Address", 0},            {"Inv_Sales", "Phone", 50},
        {"T_Lebar", "Kode", 7},              {"T_Lebar", "Catatan", 0},              {"Inv_Area", "Tidak_Ada", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textColumnWidth(&cnn(), QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.width)
            << c.table << "." << c.column;
    // Without a connection the schema's own declaration answers.
    EXPECT_EQ(textColumnWidth(nullptr, QStringLiteral("Inv_Merek"), QStringLiteral("Country")), 100);
    EXPECT_EQ(declaredTextWidth(QStringLiteral("Inv_UOM_Detail"), QStringLiteral("UOM_Conv")), 20);
    EXPECT_EQ(declaredTextWidth(QStringLiteral("T_Lebar"), QStringLiteral("Kode")), 0);
    expectNoError();
}

}  // namespace

ERP_DB_TEST_SUITE(BoundValues);
