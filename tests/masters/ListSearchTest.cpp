// Every column of the masters' lists can be searched: a picker that searches by query tests each column through
// the expression its query shows (a joined, computed or quoted column too), finds the row by the value the list
// shows, and turns a value the column cannot hold into an empty result rather than an error of the database;
// a list that seeks or filters its rows finds each column's field among them.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/discounts/clsCustDisc.h"
#include "masters/discounts/clsCustStock.h"
#include "masters/discounts/clsPromo.h"
#include "masters/discounts/clsSetupDisc.h"
#include "masters/discounts/clsStockDisc.h"
#include "masters/discounts/clsStockDiscount.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/partners/clsTransporter.h"
#include "masters/partners/clsTransporterAlloc.h"
#include "masters/products/clsGroupStock.h"
#include "masters/products/clsStock.h"
#include "masters/reference/clsArea.h"
#include "masters/reference/clsGudang.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/clsSales.h"
#include "masters/reference/clsSalesCust.h"
#include "masters/reference/clsTipe.h"
#include "masters/reference/clsUOM.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ValueFormat.h"

#include <functional>
#include <memory>

namespace {

// A list searched by query: the data class, how it opens every row ("1=1") or the rows of a condition, the
// table alias its picker passes, and the key column that names a row.
struct QueryList {
    const char* name;
    // Builds a new object for the list, so the state that searches leave behind does not reach the
    // next list.
    std::function<std::unique_ptr<MasterData>()> make;
    // Takes the base class and casts down without a check, so it has to be paired with a make that
    // builds the matching class.
    std::function<void(MasterData&, const MasterData::Sql&)> open;
    // Handed to GenFilterData for the search condition: a. for the products, empty for the partner
    // lists.
    const char* alias;
    const char* key;
};

// A list searched on its own rows (seek or filter).
struct RowList {
    const char* name;
    std::function<std::unique_ptr<MasterData>()> make;
};

// Turns a class into a factory, so the tables can hold many list classes under one type. T needs a
// default constructor and must derive from MasterData.
template <class T>
std::function<std::unique_ptr<MasterData>()> maker()
{
    return [] { return std::unique_ptr<MasterData>(new T()); };
}

// The look-up mode is set before the object is handed out, so the first opening already uses it.
// C1 is the customer to whom SetUp gives both products. mode is kept as a bare pointer, which
// holds because the table passes string literals.
std::function<std::unique_ptr<MasterData>()> productPicker(const char* mode)
{
    return [mode] {
        auto s = std::make_unique<clsStock>();
        s->setLookUpTipe(QString::fromLatin1(mode));
        s->setCUST_ID(QStringLiteral("C1"));
        return std::unique_ptr<MasterData>(s.release());
    };
}

void openProducts(MasterData& d, const MasterData::Sql& condition) { static_cast<clsStock&>(d).OpenDataLookUp(condition); }
void openPartners(MasterData& d, const MasterData::Sql& condition) { static_cast<clsBP&>(d).OpenDataLookUpBP(condition); }
void openRelations(MasterData& d, const MasterData::Sql& condition)
{
    static_cast<PartnerRelation&>(d).OpenDataLookUp(condition);
}

// Two of the tests walk this table, so a picker added here has its columns searched without
// further code.
const QueryList kQueryLists[] = {
    {"products, every product", productPicker("A"), openProducts, "a.", "StockId"},
    {"products, purchase side", productPicker("B"), openProducts, "a.", "StockId"},
    {"products, sales categories", productPicker("S"), openProducts, "a.", "StockId"},
    {"products, the customer's list", productPicker("C"), openProducts, "a.", "StockId"},
    {"partners", maker<clsBP>(), openPartners, "", "BP_Id"},
    {"suppliers", maker<clsSupplier>(), openRelations, "", "Vendor_Id"},
    {"customers", maker<clsCustomer>(), openRelations, "", "Cust_Id"},
};

// Products, partners, suppliers and customers stand in both tables: here they are opened with
// OpenData, above through their look-up query, so the fields of both openings are checked.
const RowList kRowLists[] = {
    {"areas", maker<clsArea>()},           {"warehouses", maker<clsGudang>()},
    {"categories", maker<clsKategori>()},  {"brands", maker<clsMerek>()},
    {"salesmen", maker<clsSales>()},       {"salesman customers", maker<clsSalesCust>()},
    {"types", maker<clsTipe>()},           {"units", maker<clsUOM>()},
    {"products", maker<clsStock>()},       {"product sets", maker<clsGroupStock>()},
    {"partners", maker<clsBP>()},          {"suppliers", maker<clsSupplier>()},
    {"customers", maker<clsCustomer>()},   {"transporters", maker<clsTransporter>()},
    {"transporter allocations", maker<clsTransporterAlloc>()},
    {"customer discounts", maker<clsCustDisc>()},
    {"customer products", maker<clsCustStock>()},
    {"promotions", maker<clsPromo>()},     {"discount setup", maker<clsSetupDisc>()},
    {"product discounts", maker<clsStockDisc>()},
    {"product discount table", maker<clsStockDiscount>()},
};

class ListSearch : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // Two of everything, every listed column filled and different between the two.
        exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, IsSales) values ('K1', 1), ('K2', 1)"));
        // The two products share no value, because the first test accepts a search only if it
        // finds fewer than two keys.
        const char* const products[] = {
            "('P1', 'Pompa', 'HS-11', 'Lartas A', 'USD', 'PCS', 1100, 2200, 3300, 4400, 5500, 'K1', 'M1', 'T1', "
            "'1/2 inch', 1, 'ANI', '2026-03-05 10:20:00')",
            "('P2', 'Selang', 'HS-22', 'Lartas B', 'IDR', 'BOX', 1200, 2300, 3400, 4500, 5600, 'K2', 'M2', 'T2', "
            "'3 meter', 0, 'BUDI', '2026-04-06 11:30:00')"};
        for (const char* p : products)
            exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, HSCode, HSLartas, JualCur, Unit, HJualA, "
                                "HJualB, HJualC, HJualD, HJualE, Kategori_Id, Merek_Id, Tipe_Id, Ukuran, IsBuild, "
                                "Operator, Last_Mod_Date) values ")
                 + QString::fromLatin1(p));
        // Category, brand and type are those of P1 and P2, so each discount row fits one product.
        exec(QStringLiteral("insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) "
                            "values ('K1', 'M1', 'T1', 5.5, 2.25), ('K2', 'M2', 'T2', 7.5, 3.25)"));
        exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MaxQty, MinQty) "
                            "values ('GEN', 'K', 'P1', 'R-01', 10, 2), ('GEN', 'K', 'P2', 'R-02', 20, 4)"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("Toko Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Toko Dua"));
        exec(QStringLiteral("insert into Inv_Customer_Stock (PTID, LOID, Cust_Id, StockId) "
                            "values ('GEN', 'K', 'C1', 'P1'), ('GEN', 'K', 'C1', 'P2')"));
        // The partner's own columns, in its register and in the company's customer rows.
        const QStringList columns{"BP_Rate", "BP_Group", "BP_Tax", "Business", "Address", "City", "State", "Country",
                                  "AreaCode", "Phone", "Fax", "Terms", "\"Limit\"", "Operator"};
        const QVariantList values[] = {
            {"A", "G1", "PKP", "Toko", "Jl. Satu", "Medan", "Sumut", "ID", "A1", "0611", "0711", 30, 5000000.0, "ANI"},
            {"B", "G2", "NON", "Grosir", "Jl. Dua", "Binjai", "Aceh", "MY", "A2", "0612", "0712", 45, 7500000.0, "BUDI"}};
        const QString ids[] = {QStringLiteral("C1"), QStringLiteral("C2")};
        const char* const times[] = {"2026-03-05 10:20:00", "2026-04-06 11:30:00"};  // as the server writes them
        for (int i = 0; i < 2; ++i) {
            // Joining the names puts a placeholder after 13 of them and the added text one after
            // the last: 14 for the 14 columns, in the order of the values above. The time is
            // written into the text itself, so it takes no value.
            const QString set = columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?, Last_Mod_Date = '")
                                + QString::fromLatin1(times[i]) + QLatin1Char('\'');
            // 1 - i gives the first partner 1 and the second 0, so the flag tells them apart too.
            // IsTrans is set only here, not in the customer rows.
            exec(QStringLiteral("update Inv_BP set %1, IsTrans = ? where BP_Id = ?").arg(set),
                 values[i] + QVariantList{1 - i, ids[i]});
            exec(QStringLiteral("update Inv_Customer set %1 where Cust_Id = ?").arg(set), values[i] + QVariantList{ids[i]});
        }
        exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name) values ('S1', 'Pabrik Satu'), ('S2', 'Pabrik Dua')"));
        // Has to stand between the insert and the update: the link names partners just stored, and
        // the update below fills in the supplier rows of the linked ones.
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("S1"), QStringLiteral("S2")}, QStringLiteral("S")));
        // Address and city are built from the supplier's own code, giving Jl. Pabrik S1 and Jl.
        // Pabrik S2, and the terms are 14 and 21, so these columns differ as well.
        exec(QStringLiteral("update Inv_Supplier set Address = 'Jl. Pabrik ' || Vendor_Id, City = 'Kota ' || Vendor_Id, "
                            "Terms = case when Vendor_Id = 'S1' then 14 else 21 end, Operator = Vendor_Id"));
    }

    // The keys of the rows a query search of `typed` on the captioned column finds; *failed when the database
    // refused the condition.
    static QStringList found(const QueryList& list, MasterData& data, const QString& caption, const QVariant& typed,
                             bool* failed)
    {
        QVariantList params;
        const QString condition = ui::Grid::GenFilterData(&data, data.ListField(), caption, typed,
                                                          QString::fromLatin1(list.alias), oSystem->prompter(), params);
        // Re-opens the same object with the condition, so whatever a caller needs from the earlier
        // rows must have been copied before.
        list.open(data, MasterData::Sql(condition, params));
        *failed = nErrNo != 0;
        // A refused condition is reported here with its text, and the error is cleared so it is
        // not taken for one of the next search. The callers go on, so one run can show several
        // failing columns.
        if (*failed) {
            ADD_FAILURE() << list.name << " / " << caption.toStdString() << " / " << typed.toString().toStdString()
                          << ": " << condition.toStdString() << "\n" << sErrMsg.toStdString();
            nErrNo = 0;
            sErrMsg.clear();
        }
        QStringList keys;
        db::Recordset* rs = data.DataSource(0);
        // A null or closed set gives no keys, so the loop also holds after a refused condition.
        for (int r = 0; rs && rs->isOpen() && r < rs->RecordCount(); ++r)
            keys << rs->valueAt(r, rs->fieldIndex(QString::fromLatin1(list.key))).toString();
        // Distinct keys are what counts: a row that the query returns more than once is still one
        // find.
        keys.removeDuplicates();
        return keys;
    }
};

TEST_P(ListSearch, EveryColumnOfAQueryListFindsTheRowByWhatTheListShows)
{
    for (const QueryList& list : kQueryLists) {
        std::unique_ptr<MasterData> data = list.make();
        list.open(*data, QStringLiteral("1=1"));
        expectNoError();
        db::Recordset* rs = data->DataSource(0);
        ASSERT_TRUE(rs && rs->isOpen()) << list.name;
        ASSERT_GE(rs->RecordCount(), 1) << list.name;  // the purchase side lists no set
        const int key = rs->fieldIndex(QString::fromLatin1(list.key));
        // The shown values of the first row, read before the searches re-open the set.
        struct Shown {
            QString caption, text, rowKey;
        };
        QList<Shown> shown;
        for (const ui::GridColumn& c : data->ListField()) {
            if (c.caption.trimmed().isEmpty() || c.field.isEmpty())
                continue;
            const int f = rs->fieldIndex(c.field);
            ASSERT_GE(f, 0) << list.name << ": no field " << c.field.toStdString();
            const QVariant v = rs->valueAt(0, f);
            // Builds the text the user sees and would type back: True or False for a flag, the
            // regional form where the column has no format, otherwise the column's own format.
            // Searching by this text also tests its way back to the stored value.
            const QString text = rs->fieldType(f) == db::FieldType::Boolean ? (v.toBool() ? "True" : "False")
                                 : c.format.isEmpty()                      ? ui::ValueFormat::regional(v)
                                                                           : ui::ValueFormat::format(v, c.format);
            shown << Shown{c.caption, text, rs->valueAt(0, key).toString()};
        }
        for (const Shown& s : shown) {
            if (s.text.trimmed().isEmpty())
                continue;  // nothing to type: an empty search is refused before any query
            SCOPED_TRACE(std::string(list.name) + " / " + s.caption.toStdString() + " = " + s.text.toStdString());
            bool failed = false;
            const QStringList keys = found(list, *data, s.caption, s.text, &failed);
            // Together the two checks ask for exactly one key: the row the value came from is
            // found and the other is not.
            EXPECT_TRUE(keys.contains(s.rowKey)) << keys.join(QLatin1Char(',')).toStdString();
            EXPECT_LT(keys.size(), 2) << keys.join(QLatin1Char(',')).toStdString();  // the other row differs
        }
    }
    EXPECT_TRUE(prompter.empty());
}

TEST_P(ListSearch, AValueAColumnCannotHoldFindsNothingOnEitherBackend)
{
    // Texts in number, flag and date columns, numbers beyond every stored one, dates outside the years the
    // columns hold, and texts that are meant literally.
    const QString values[] = {QStringLiteral("abc"), QStringLiteral("x' or '1'='1"), QStringLiteral("99999999999999999999"),
                              QStringLiteral("12-13-2026"), QStringLiteral("31-12-1700"), QStringLiteral("01-01-0001"),
                              QStringLiteral("1,5,0"), QStringLiteral("ya")};
    for (const QueryList& list : kQueryLists) {
        std::unique_ptr<MasterData> data = list.make();
        // Opening all rows first shows that the query itself works, so an error later on comes
        // from the search condition.
        list.open(*data, QStringLiteral("1=1"));
        expectNoError();
        for (const ui::GridColumn& c : data->ListField()) {
            // Unlike the test above, a column that has a caption but no field is not skipped, so a
            // search on it must find nothing either.
            if (c.caption.trimmed().isEmpty())
                continue;
            for (const QString& v : values) {
                bool failed = false;
                const QStringList keys = found(list, *data, c.caption, v, &failed);
                // found has already reported a refused condition, and the keys say nothing then,
                // so they are not checked.
                if (!failed) {
                    EXPECT_EQ(keys, QStringList()) << list.name << " / " << c.caption.toStdString() << " / " << v.toStdString();
                }
            }
        }
    }
}

TEST_P(ListSearch, EveryColumnOfARowListNamesAFieldOfItsRows)
{
    for (const RowList& list : kRowLists) {
        std::unique_ptr<MasterData> data = list.make();
        data->OpenData();
        expectNoError();
        db::Recordset* rs = data->DataSource(0);
        // An ASSERT, because the loop below uses rs. The check on the fields is an EXPECT, so one
        // run can name several columns that fail.
        ASSERT_TRUE(rs && rs->isOpen()) << list.name;
        for (const ui::GridColumn& c : data->ListField())
            if (!c.caption.trimmed().isEmpty() && !c.field.isEmpty()) {
                EXPECT_GE(rs->fieldIndex(c.field), 0) << list.name << ": " << c.caption.toStdString() << " -> "
                                                      << c.field.toStdString();
            }
    }
}

}  // namespace

// Stands outside the anonymous namespace, whose names can still be used in the rest of the file.
// Without an instantiation the TEST_P bodies above would not run.
ERP_DB_TEST_SUITE(ListSearch);
