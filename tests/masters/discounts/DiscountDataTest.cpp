// The discount data classes on both backends: the line discount the documents take, the keys of every table,
// what the discount view, the promotion lists and the customer product list select, and writes to rows that
// are gone.
#include "../MastersFixture.h"

#include "masters/discounts/LineDiscount.h"
#include "masters/discounts/clsCustDisc.h"
#include "masters/discounts/clsCustStock.h"
#include "masters/discounts/clsPromo.h"
#include "masters/discounts/clsSetupDisc.h"
#include "masters/discounts/clsStockDisc.h"
#include "masters/discounts/clsStockDiscount.h"

#include <array>
#include <functional>

namespace {

// Fills the discount tables row by row and checks which rows the data classes select, which writes
// they refuse and which they report as gone. The insert helpers go straight to SQL, past the
// classes under test, so a wrong write cannot hide a wrong read. Company GEN and location K are
// the defaults, and a test passes other values for rows that must stay out of the result. Results
// come back through a Recordset or a count, errors through the globals nErrNo and sErrMsg, which a
// test that provokes an error resets before its next check.
class DiscountTables : public MastersTest {
protected:
    // Only Disc1 varies; the other five are fixed at 2 to 6. Reading 11, 2, 3, 4, 5, 6 back for a
    // scheme made with 11 therefore shows that each column reached its own slot.
    void scheme(const QString& id, double d1, const QString& ptid = QStringLiteral("GEN"), const QString& loid = QStringLiteral("K"))
    {
        exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1, Disc2, Disc3, Disc4, Disc5, Disc6) "
                            "values (?, ?, ?, ?, 2, 3, 4, 5, 6)"),
             {ptid, loid, id, d1});
    }
    // Nothing here checks that the scheme or the customer exists, which lets the tests store rows
    // that point at a missing scheme. Callers pass QString("") for a blank code: in Qt that is
    // empty but not null, unlike QString().
    void custDisc(const QString& cust, const QString& kat, const QString& merek, const QString& tipe, const QString& disc,
                  const QString& ptid = QStringLiteral("GEN"), const QString& loid = QStringLiteral("K"))
    {
        exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {ptid, loid, cust, kat, merek, tipe, disc});
    }
    void product(const QString& id, const QString& name)
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values (?, ?)"), {id, name});
    }
    // A promotion of one day: the ISO text is both start and end. Location, currency and price are
    // fixed, so rows differ by product, day and company.
    void promo(const QString& stock, const QString& date1, const QString& ptid = QStringLiteral("GEN"))
    {
        exec(QStringLiteral("insert into Inv_Stock_Promo (PTID, LOID, StockId, Date1, Date2, CurrencyId, Price) "
                            "values (?, 'K', ?, ?, ?, 'IDR', 1)"),
             {ptid, stock, QDate::fromString(date1, Qt::ISODate), QDate::fromString(date1, Qt::ISODate)});
    }
    // Reads one field of each record by name. A null recordset gives an empty list, so it compares
    // like a result without rows.
    static QStringList column(db::Recordset* rs, const QString& field)
    {
        QStringList out;
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, rs->fieldIndex(field)).toString();
        return out;
    }
};

// The rule the quotation, sales-order and delivery lines apply: one fixture, one case per product asked for.
TEST_P(DiscountTables, LineDiscountTakesTheMostSpecificPassingRow)
{
    scheme(QStringLiteral("SK"), 11);  // category row
    scheme(QStringLiteral("SB"), 22);  // brand-and-type row
    scheme(QStringLiteral("SA"), 33);  // all-blank row of customer C2
    scheme(QStringLiteral("SM"), 44);  // brand-only row of C2
    // With 99 here and 11 under GEN, a scheme look-up that forgot the company could show up as the
    // wrong first percentage.
    scheme(QStringLiteral("SK"), 99, QStringLiteral("OTH"));  // the same code under another company
    scheme(QStringLiteral("SX"), 55, QStringLiteral("OTH"));
    // For KC, MB and TT both rows of C1 pass, so the first case decides between them: the category
    // row wins and gives 11, not the 22 of the brand-and-type row.
    custDisc(QStringLiteral("C1"), QStringLiteral("KC"), QString(""), QString(""), QStringLiteral("SK"));
    custDisc(QStringLiteral("C1"), QString(""), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("SB"));
    // C2 has a row that fits any product and one that names brand MB. A product of MB passes both
    // and must get 44; one of M2 passes the blank row alone and gets 33.
    custDisc(QStringLiteral("C2"), QString(""), QString(""), QString(""), QStringLiteral("SA"));
    custDisc(QStringLiteral("C2"), QString(""), QStringLiteral("MB"), QString(""), QStringLiteral("SM"));
    custDisc(QStringLiteral("C3"), QStringLiteral("KC"), QString(""), QString(""), QStringLiteral("GONE"));  // scheme deleted
    // Rows of another company and another location of the same customer never count.
    custDisc(QStringLiteral("C1"), QStringLiteral("KZ"), QString(""), QString(""), QStringLiteral("SX"), QStringLiteral("OTH"));
    // Differs from the asked-for place in location only, while the row before it differs in
    // company only, so each half of the filter is tested by itself.
    custDisc(QStringLiteral("C1"), QStringLiteral("KZ"), QString(""), QString(""), QStringLiteral("SK"), QStringLiteral("GEN"),
             QStringLiteral("L2"));

    // The two flags are separate because a row can win while its scheme is missing: then matched
    // is true, schemeFound is false and the percentages stay 0.
    struct Case {
        const char* what;
        const char* cust;
        const char* kat;
        const char* merek;
        const char* tipe;
        bool matched;
        bool schemeFound;
        double disc1;
    };
    // The third case fails both rows of C1: KX is not KC, and although MB fits the second row, TX
    // is not TT. A row passes when each code it names is equal; its blank codes ask for nothing.
    const Case cases[] = {
        {"category row beats brand-and-type row", "C1", "KC", "MB", "TT", true, true, 11},
        {"another category: the brand-and-type row", "C1", "KX", "MB", "TT", true, true, 22},
        {"another type: nothing passes", "C1", "KX", "MB", "TX", false, false, 0},
        {"rows of other companies and locations ignored", "C1", "KZ", "M0", "T0", false, false, 0},
        {"codes compared without regard to case", "C1", "kc", "", "", true, true, 11},
        {"a naming row beats the all-blank row", "C2", "K1", "MB", "T1", true, true, 44},
        {"the all-blank row applies to any product", "C2", "K1", "M2", "T1", true, true, 33},
        {"the winner's scheme was deleted", "C3", "KC", "M", "T", true, false, 0},
        {"another customer holds no rows", "C9", "KC", "MB", "TT", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CustomerDiscount d = customerLineDiscount(QStringLiteral("GEN"), QStringLiteral("K"), QString::fromLatin1(c.cust),
                                                        QString::fromLatin1(c.kat), QString::fromLatin1(c.merek),
                                                        QString::fromLatin1(c.tipe));
        expectNoError();
        EXPECT_EQ(d.matched, c.matched);
        EXPECT_EQ(d.schemeFound, c.schemeFound);
        // Percentages 2 to 6 are the constants that scheme() inserts. Without a scheme all six
        // must be 0, so nothing is left over from a partial read.
        const std::array<double, 6> expected =
            c.schemeFound ? std::array<double, 6>{c.disc1, 2, 3, 4, 5, 6} : std::array<double, 6>{0, 0, 0, 0, 0, 0};
        EXPECT_EQ(d.disc, expected);
    }
}

// Each table refuses a second row of its key as a duplicate (what IsExists recognises); the same code under
// another company is a row of its own.
TEST_P(DiscountTables, EveryTableRefusesItsDuplicateKey)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa"));
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // Returns a function that runs the write with the login company switched and then puts the old
    // one back. Both arguments are captured by value, so the returned function does not depend on
    // the caller's temporaries.
    const auto inCompany = [](const QString& ptid, const std::function<void()>& f) {
        return [ptid, f] {
            const QString keep = sPTID;
            sPTID = ptid;
            f();
            sPTID = keep;
        };
    };
    // The object is built anew in each call, so the second write sends the same key from a fresh
    // object and not from one changed by the first write.
    const auto setDisc = [] {
        clsSetupDisc s;
        s.setID(QStringLiteral("D1"));
        s.UpdateData(true);
    };
    // Brand and type are left unset on purpose; the count at the end expects them in the table as
    // empty texts.
    const auto custDiscRow = [] {
        clsCustDisc c;
        c.setCUST_ID(QStringLiteral("C1"));
        c.setID(QStringLiteral("K1"));
        c.setDisc_ID(QStringLiteral("D1"));
        c.UpdateData(true);
    };
    const auto custStock = [] {
        clsCustStock c;
        c.setCUST_ID(QStringLiteral("C1"));
        c.setID(QStringLiteral("P1"));
        c.setDisc_ID(QStringLiteral("D1"));
        c.UpdateData(true);
    };
    // The type is given as a null string, the harder case for the rule that blank codes are stored
    // as empty texts.
    const auto general = [] {
        clsStockDiscount g;
        g.setID(QStringLiteral("A"));
        g.setMerek_ID(QStringLiteral("B"));
        g.setTipe_ID(QString());
        g.UpdateData(true);
    };
    const Case cases[] = {{"schemes", setDisc}, {"customer discounts", custDiscRow}, {"customer products", custStock},
                          {"general discounts", general}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        expectNoError();
        // The same key again. All four tables must answer with the same code, 6248, whichever
        // backend raised the error.
        c.write();
        EXPECT_EQ(nErrNo, 6248) << sErrMsg.toStdString();
        // The refusal was expected, so its code is cleared before the write under the other
        // company is checked.
        nErrNo = 0;
        // Wrapping the name in a QByteArray compares the characters; two plain char pointers would
        // compare by address.
        if (QByteArray(c.what) != "general discounts") {  // the general discounts have no company
            inCompany(QStringLiteral("OTH"), c.write)();
            expectNoError();
        }
    }
    // Blank codes are stored as empty texts, never as NULL.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Disc where Tipe_Id=''")), 1);
    // Two rows are right: the one of the login company and the one written under OTH. The refused
    // duplicate must have added none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Customer_Disc where Merek_Id='' and Tipe_Id=''")), 2);
}

// Percentages come back as stored, 150 and 0.1234 included, and a scheme of another company is not
// found. A failed find also has to empty the object, or the caller would go on with the values of
// the scheme found before.
TEST_P(DiscountTables, SchemeFindAndWritesOfTheLoginCompany)
{
    clsSetupDisc s;
    s.setID(QStringLiteral("D1"));
    s.setDisc(1, 150);
    s.setDisc(6, 0.1234);
    s.UpdateData(true);
    expectNoError();
    scheme(QStringLiteral("D2"), 7, QStringLiteral("OTH"));
    // A second object does the reading, so the values can only come from the table and not from
    // what was set above.
    clsSetupDisc f;
    ASSERT_TRUE(f.FindData(QStringLiteral("D1")));
    EXPECT_EQ(f.Disc(1), 150);
    EXPECT_DOUBLE_EQ(f.Disc(6), 0.1234);
    // The object still holds D1 from the find before, which is what makes the empty code and the
    // six zeros below mean something.
    EXPECT_FALSE(f.FindData(QStringLiteral("D2")));  // another company's
    EXPECT_EQ(f.ID(), QString());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(f.Disc(i), 0);
    // Not finding a scheme is an ordinary answer and leaves no error behind.
    expectNoError();
}

// The discount view selects by equal brand and type, any category, in customer order.
TEST_P(DiscountTables, DiscountViewSelectsByBrandAndTypeOnly)
{
    // Codes and names sort differently here: by code Budi (C1) comes before Ani (C2), by name
    // after her. The expected list starts with Budi, so the order is by code.
    addCustomer(QStringLiteral("C1"), QStringLiteral("Budi"));
    addCustomer(QStringLiteral("C2"), QStringLiteral("Ani"));
    addCustomer(QStringLiteral("C3"), QStringLiteral("Citra"));
    scheme(QStringLiteral("D1"), 10);
    scheme(QStringLiteral("D2"), 20);
    custDisc(QStringLiteral("C2"), QStringLiteral("K1"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("D1"));
    custDisc(QStringLiteral("C2"), QStringLiteral("K9"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("D2"));  // another category
    custDisc(QStringLiteral("C1"), QStringLiteral("K1"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("D2"));
    custDisc(QStringLiteral("C3"), QStringLiteral("K1"), QString(""), QStringLiteral("TT"), QStringLiteral("D1"));  // empty brand
    custDisc(QStringLiteral("C3"), QStringLiteral("K2"), QStringLiteral("MB"), QString(""), QStringLiteral("D1"));  // empty type
    custDisc(QStringLiteral("C3"), QStringLiteral("K3"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("NONE"));  // no scheme
    custDisc(QStringLiteral("C9"), QStringLiteral("K1"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("D1"));  // no partner
    custDisc(QStringLiteral("C1"), QStringLiteral("K1"), QStringLiteral("MB"), QStringLiteral("TT"), QStringLiteral("D1"),
             QStringLiteral("OTH"));

    clsStockDisc v;
    // The category is set, yet the row of C2 under K9 is expected too: the view must not filter by
    // it.
    v.setKategori_Id(QStringLiteral("K1"));
    v.setMerek_ID(QStringLiteral("MB"));
    v.setTipe_ID(QStringLiteral("TT"));
    v.OpenData();
    expectNoError();
    db::Recordset* rs = v.DataSource(0);
    // Of the eight rows three remain. The others drop out for an empty brand, an empty type, a
    // missing scheme, a missing partner and another company.
    EXPECT_EQ(column(rs, QStringLiteral("bp_name")), (QStringList{"Budi", "Ani", "Ani"}));
    // The first entry belongs to Budi and is skipped. The two rows of Ani are sorted because their
    // order between themselves is not part of the rule.
    QStringList ani = column(rs, QStringLiteral("disc_id")).mid(1);
    ani.sort();
    EXPECT_EQ(ani, (QStringList{"D1", "D2"}));
    // The first row is that of C1, which uses scheme D2, hence 20.
    EXPECT_EQ(column(rs, QStringLiteral("Disc1")).first().toDouble(), 20);
    EXPECT_EQ(v.ListField().size(), 8);
}

// The full list shows the promotions of existing products from all companies, newest start first.
// The look-up of one product is cut to ten rows, again without regard to company.
TEST_P(DiscountTables, PromotionListsJoinTheProductsAndTakeTheTenNewestOfEveryCompany)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa"));
    product(QStringLiteral("P2"), QStringLiteral("Pipa"));
    // Twelve promotions on consecutive days, odd days under GEN and even days under OTH, so a
    // filter by company would lose half of them.
    for (int day = 1; day <= 12; ++day)
        promo(QStringLiteral("P1"), QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')),
              day % 2 ? QStringLiteral("GEN") : QStringLiteral("OTH"));
    promo(QStringLiteral("P2"), QStringLiteral("2026-02-01"));
    promo(QStringLiteral("GONE"), QStringLiteral("2026-03-01"));  // no such product: never listed

    clsPromo all;
    all.OpenData();
    expectNoError();
    QStringList codes = column(all.DataSource(), QStringLiteral("StockId"));
    // Twelve of P1 and one of P2; the promotion of the missing product is dropped by the join.
    EXPECT_EQ(codes.size(), 13);
    EXPECT_FALSE(codes.contains(QStringLiteral("GONE")));
    EXPECT_EQ(codes.first(), QStringLiteral("P2"));  // newest start first

    clsPromo one;
    one.setID(QStringLiteral("P1"));
    one.OpenDataLookUp();
    expectNoError();
    QStringList dates;
    // The first ten characters are the date, so a time part added by a backend does not matter.
    for (const QString& d : column(one.DataSource(), QStringLiteral("Date1")))
        dates << d.left(10);
    EXPECT_EQ(dates.size(), 10);
    EXPECT_EQ(dates.first(), QStringLiteral("2026-01-12"));
    // Ten rows counted back from 12 January end at the 3rd; the 1st and 2nd fall off.
    EXPECT_EQ(dates.last(), QStringLiteral("2026-01-03"));
    EXPECT_EQ(column(one.DataSource(), QStringLiteral("StockName")).first(), QStringLiteral("Pompa"));
    // P1 has promotions, and still a find by product code answers false.
    EXPECT_FALSE(one.FindData(QStringLiteral("P1")));
}

// The product's name is joined by its code alone, while the customer's rows are held to the login
// company and location.
TEST_P(DiscountTables, CustomerProductListNamesProductsMadeAnywhere)
{
    // The product row carries another location's company columns: products are shared by every company.
    exec(QStringLiteral("insert into Inv_Stock (PTID, LOID, StockId, StockName) values ('OTH', 'L9', 'P1', 'Pompa')"));
    // Of the three rows only this one may be listed: the next names a product that does not exist,
    // the last belongs to location L2.
    exec(QStringLiteral("insert into Inv_Customer_Stock (PTID, LOID, Cust_Id, StockId, Disc_Id) values ('GEN', 'K', 'C1', 'P1', 'D1')"));
    exec(QStringLiteral("insert into Inv_Customer_Stock (PTID, LOID, Cust_Id, StockId, Disc_Id) values ('GEN', 'K', 'C1', 'NOPE', 'D1')"));
    exec(QStringLiteral("insert into Inv_Customer_Stock (PTID, LOID, Cust_Id, StockId, Disc_Id) values ('GEN', 'L2', 'C1', 'P1', 'D1')"));
    clsCustStock c;
    c.setCUST_ID(QStringLiteral("C1"));
    c.OpenData();
    expectNoError();
    EXPECT_EQ(column(c.DataSource(), QStringLiteral("StockName")), QStringList{QStringLiteral("Pompa")});
    EXPECT_TRUE(c.FindData(QStringLiteral("P1")));
    EXPECT_EQ(c.Description(), QStringLiteral("Pompa"));
    EXPECT_FALSE(c.FindData(QStringLiteral("NOPE")));
}

// An update or delete addressed by a key that no longer finds its row reports it; a row that is there is
// written, and only that one.
TEST_P(DiscountTables, WritesToARowThatIsGoneAreReported)
{
    product(QStringLiteral("P1"), QStringLiteral("Pompa"));
    // The flag passed to update is true for inserting a new row and false for writing over the one
    // addressed by the key.
    struct Case {
        const char* what;
        std::function<void(bool isNew)> update;
        std::function<void()> remove;
    };
    // The objects live outside the cases and are captured by reference, so the key numbers set in
    // the loop reach the later update and delete.
    clsSetupDisc s;
    s.setID(QStringLiteral("D1"));
    clsCustDisc cd;
    cd.setCUST_ID(QStringLiteral("C1"));
    cd.setDisc_ID(QStringLiteral("D1"));
    clsCustStock cs;
    cs.setCUST_ID(QStringLiteral("C1"));
    cs.setID(QStringLiteral("P1"));
    clsStockDiscount g;
    clsPromo p;
    p.setID(QStringLiteral("P1"));
    p.setCurrencyId(QStringLiteral("IDR"));
    const Case cases[] = {
        {"scheme", [&](bool n) { s.UpdateData(n); }, [&] { s.DeleteData(); }},
        {"customer discount", [&](bool n) { cd.UpdateData(n); }, [&] { cd.DeleteData(); }},
        {"customer product", [&](bool n) { cs.UpdateData(n); }, [&] { cs.DeleteData(); }},
        {"general discount", [&](bool n) { g.UpdateData(n); }, [&] { g.DeleteData(); }},
        {"promotion", [&](bool n) { p.UpdateData(n); }, [&] { p.DeleteData(); }},
    };
    // Three of the tables number their rows. An empty table has no maximum, which toInt turns into
    // 0.
    const auto lastSeq = [this](const char* table) {
        return scalar(QStringLiteral("select max(SeqNo) from %1").arg(QLatin1String(table))).toInt();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.update(true);
        expectNoError();
        // The number is known only after the insert, so it is read back here. All three are set in
        // each pass; only the one of the table just written counts.
        cd.setSeq_No(lastSeq("Inv_Customer_Disc"));
        g.setSeq_No(lastSeq("Inv_Stock_Disc"));
        p.setSEQNO(lastSeq("Inv_Stock_Promo"));
        // First the update and delete of a row that is there, to show that the report below comes
        // from the missing row and not from the write itself.
        c.update(false);
        expectNoError();
        c.remove();
        expectNoError();
        // Same object and same key as before, but the row has been deleted. An update that matches
        // no row must say so rather than pass for a saved change.
        c.update(false);
        EXPECT_EQ(nErrNo, clsSetupDisc::kRowGone);
        EXPECT_EQ(sErrMsg, clsSetupDisc::rowGoneText());
        // Cleared in between, so the code checked next must have been set by the delete.
        nErrNo = 0;
        c.remove();
        EXPECT_EQ(nErrNo, clsSetupDisc::kRowGone);
        nErrNo = 0;
    }
    // Empty tables at the end show that no update of a missing row inserted it again.
    for (const char* table : {"Inv_SetDisc", "Inv_Customer_Disc", "Inv_Customer_Stock", "Inv_Stock_Disc", "Inv_Stock_Promo"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
}

}  // namespace

// GoogleTest runs a TEST_P body once for each parameter its suite is instantiated with, so the
// tests above depend on this line.
ERP_DB_TEST_SUITE(DiscountTables);
