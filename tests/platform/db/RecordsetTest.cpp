// The client-side record set: navigation, sort, filter, find, bookmarks and editing, on a set built in memory
// and on sets fetched from both backends.
#include "BackendTest.h"

#include "platform/db/Recordset.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstring>


#include "QStringPrinters.h"
// Lets a failed EXPECT_EQ on two lists print them as one line, such as [A01,a02]. GoogleTest finds
// PrintTo in the namespace of the printed type, so it stands in the global one beside QStringList
// and not in the anonymous namespace below. A null entry and an empty one print alike.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QLatin1Char(',')).toStdString() << ']'; }

using db::FieldType;
using db::Recordset;

namespace {

// Five products with mixed case, nulls and dates; Kode tells the rows apart.
void fill(Recordset& rs)
{
    // Loading has a fixed order: reset with no connection and no statement, the columns, the rows
    // with their values in column order, then finishLoad. The null connection is what makes a
    // later Requery fail on this set.
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("Kode"), FieldType::Text);
    rs.addColumn(QStringLiteral("Nama"), FieldType::Text);
    rs.addColumn(QStringLiteral("Harga"), FieldType::Number);
    rs.addColumn(QStringLiteral("Qty"), FieldType::Integer);
    rs.addColumn(QStringLiteral("Aktif"), FieldType::Boolean);
    rs.addColumn(QStringLiteral("Tanggal"), FieldType::Date);
    // An invalid QVariant stands for a database null in the rows below.
    const QVariant null;
    // B01 and A01 share price and date, and a02 and A01 share a name but for letter case. These
    // ties are what the sort tests use to see in which order equal rows end up.
    rs.appendRow({QStringLiteral("B01"), QStringLiteral("beta"), 200.5, 3, true, QDate(2024, 3, 5)});
    rs.appendRow({QStringLiteral("a02"), QStringLiteral("Alpha"), null, 1, false, QDate(2024, 1, 10)});
    rs.appendRow({QStringLiteral("C03"), null, 50, 7, true, null});
    rs.appendRow({QStringLiteral("A01"), QStringLiteral("alpha"), 200.5, 2, null, QDate(2024, 3, 5)});
    rs.appendRow({QStringLiteral("b02"), QStringLiteral("Gamma's 100%"), 10, 5, false, QDate(2023, 12, 31)});
    // After this the set is open and stands on its first row; the tests read B01 without calling
    // MoveFirst.
    rs.finishLoad();
}

// The Kode of every row of the view, in view order.
QStringList codes(const Recordset& rs)
{
    // Reads by view row through valueAt instead of stepping with MoveNext, so taking the list
    // leaves the current row where it was and the tests can check the position afterwards.
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        out << rs.valueAt(r, 0).toString();
    return out;
}

// Builds an expected list from plain literals. They are read as Latin-1, one byte per character,
// so a UTF-8 literal with letters outside ASCII would come out wrong; such texts use
// QStringLiteral instead.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromLatin1(i);
    return out;
}

// GoogleTest makes a new fixture object for each test, so sorts, filters, added rows and deletions
// of one test never reach the next.
class RecordsetMemory : public testing::Test {
protected:
    void SetUp() override { fill(rs); }
    // Asks for the column in lower case although it was added as Kode, so it leans on names being
    // matched without regard to case. Before the first row or past the last it gives an empty
    // text, as value() is invalid there.
    QString current() const { return rs.value(QStringLiteral("kode")).toString(); }
    Recordset rs;
};

// Checks how a field is found and what is given when there is none: -1 from fieldIndex, and an
// invalid QVariant from value() for an unknown name or an index out of range.
TEST_F(RecordsetMemory, FieldsByNameWithoutRegardToCaseAndByIndex)
{
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 6);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("HARGA")), 2);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral(" tanggal ")), 5);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Nope")), -1);
    EXPECT_EQ(rs.fieldName(4), QStringLiteral("Aktif"));
    EXPECT_EQ(rs.fieldType(5), FieldType::Date);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("B01"));
    EXPECT_EQ(rs.value(QStringLiteral("NAMA")).toString(), QStringLiteral("beta"));
    EXPECT_EQ(rs.value(QStringLiteral("Harga")), QVariant(200.5));
    // The row was appended with an int 3, yet the value comes back as a 64-bit integer: integer
    // columns hand out qlonglong whatever whole type went in.
    EXPECT_EQ(rs.value(QStringLiteral("Qty")), QVariant(qlonglong(3)));
    EXPECT_EQ(rs.value(QStringLiteral("Aktif")), QVariant(true));
    EXPECT_EQ(rs.value(QStringLiteral("Tanggal")), QVariant(QDate(2024, 3, 5)));
    EXPECT_FALSE(rs.value(QStringLiteral("Nope")).isValid());
    EXPECT_FALSE(rs.value(99).isValid());
    // On to a02, whose price is null and whose Aktif is false. number() gives 0 for both, so a
    // caller that must tell null from zero or false has to ask isNull.
    rs.MoveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("Harga")));
    EXPECT_EQ(rs.number(QStringLiteral("Harga")), 0);
    EXPECT_EQ(rs.number(QStringLiteral("Aktif")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Harga")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("Tanggal")), QStringLiteral("2024-01-10"));
}

// Positions count from 1. AbsolutePosition is 0 both before the first row and past the last, so
// Bof and Eof are needed to tell which end it is.
TEST_F(RecordsetMemory, MovingBofEofAndAbsolutePosition)
{
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveLast();
    EXPECT_EQ(current(), QStringLiteral("b02"));
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_FALSE(rs.value(0).isValid());
    rs.MoveNext();  // staying at EOF
    EXPECT_TRUE(rs.Eof());
    // Stepping back from past the end lands on the last row, not the one before it; MoveNext from
    // before the first row likewise lands on the first.
    rs.MovePrevious();
    EXPECT_EQ(current(), QStringLiteral("b02"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.MoveNext();
    EXPECT_EQ(current(), QStringLiteral("B01"));
    rs.setAbsolutePosition(3);
    EXPECT_EQ(current(), QStringLiteral("C03"));
    EXPECT_EQ(rs.AbsolutePosition(), 3);

    // The usual loop over a set: MoveFirst, test Eof, MoveNext. It must meet each of the five rows
    // once, wherever the set stood before.
    int seen = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        ++seen;
    EXPECT_EQ(seen, 5);

    // With no rows Bof and Eof are both true, where a set with rows shows one of them at most in
    // the moves above. MoveFirst and MoveLast must leave it so, and the bookmark is -1.
    Recordset empty;
    empty.reset(nullptr, QString());
    empty.addColumn(QStringLiteral("Kode"), FieldType::Text);
    empty.finishLoad();
    EXPECT_TRUE(empty.isOpen());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    empty.MoveFirst();
    empty.MoveLast();
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.AbsolutePosition(), 0);
    EXPECT_EQ(empty.bookmark(), -1);
}

TEST_F(RecordsetMemory, Sort)
{
    // The cases run one after another on the same set, which shows that ties fall back to the
    // fetched order and not to the sort before. "Harga DESC, Kode" leaves A01 ahead of B01;
    // "Tanggal", where both hold 5 March 2024, must put B01 first again, as it was appended first.
    const struct { const char* sort; QStringList order; } cases[] = {
        {"Kode", L({"A01", "a02", "B01", "b02", "C03"})},                 // letter case ignored
        {"kode DESC", L({"C03", "b02", "B01", "a02", "A01"})},
        {"Nama", L({"C03", "a02", "A01", "B01", "b02"})},                 // null first; equal names keep their order
        {"Nama, Kode", L({"C03", "A01", "a02", "B01", "b02"})},
        {"Nama ASC, Kode DESC", L({"C03", "a02", "A01", "B01", "b02"})},
        {"Harga DESC, Kode", L({"A01", "B01", "C03", "b02", "a02"})},     // nulls last when descending
        {"Tanggal", L({"C03", "b02", "a02", "B01", "A01"})},
        {"Aktif desc, Qty", L({"B01", "C03", "a02", "b02", "A01"})},    // nulls last when descending
        {"[Qty] asc", L({"a02", "A01", "B01", "b02", "C03"})},
        {"  Qty  desc ", L({"C03", "b02", "B01", "A01", "a02"})},
        {"", L({"B01", "a02", "C03", "A01", "b02"})},                     // back to the fetched order
    };
    // A refused sort ends the test at once, since the order compared next would be that of the
    // case before.
    for (const auto& c : cases) {
        ASSERT_TRUE(rs.setSort(QString::fromLatin1(c.sort))) << c.sort << ": " << rs.lastError();
        EXPECT_EQ(codes(rs), c.order) << c.sort;
    }
}

// Sorting on a text orders the texts as QString's comparison without regard to case does (that of a list's
// column header), nulls first (last when descending), rows whose texts compare equal in the order they were
// read, a second key deciding between them. Each case's order is checked against that comparison applied to
// its texts by a plain stable sort.
TEST(RecordsetSortOrder, TextsSortAsQtComparesThemWithoutRegardToCaseNullsFirstAndEqualTextsInTheirOrder)
{
    const QString null;
    // The length is given explicitly because the zero character belongs to the text: it is three
    // characters long, and a constructor reading up to a terminator would stop after "ab".
    const QString nul = QStringView(u"ab\0", 3).toString();
    struct Case {
        const char* name;
        QStringList texts;  // a null QString for a null
    };
    // Repeated texts, several nulls and several empty texts are there on purpose, to produce ties.
    // An entry written "" is empty but not null, so it sorts after the nulls. The characters of
    // the last case take two UTF-16 units each; the two smileys share the first unit and differ in
    // the second, so a comparison has to reach the second to part them.
    const QList<Case> cases{
        {"ASCII of mixed case, shared beginnings, short and empty texts",
         {"Pompa Pipa 2", "pompa pipa 10", "POMPA", "pomp", "Pom", "", null, "pompa pipa 2", "Pompa pipa 1", "a", "A", null,
          "", "Pompa_", "Pompa[", "pompa{", "ab", nul, "abcd", "ABCDE", "abcd"}},
        {"letters outside ASCII",
         {QStringLiteral("Éclair"), QStringLiteral("éclair"), "eclair", QStringLiteral("Straße"), "STRASSE", "strasse",
          QStringLiteral("Σίσυφος"), QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφοσ"), QStringLiteral("ǅemal"),
          QStringLiteral("ǆemal"), QStringLiteral("Ǆemal"), "Zebra", QStringLiteral("zürich"), QStringLiteral("Zürich"),
          QStringLiteral("İstanbul"), "istanbul", QStringLiteral("Ärger"), QStringLiteral("ärger"), "Arger", null}},
        {"letters beyond sixteen bits and pictographs",
         {QStringLiteral("𐐀bc"), QStringLiteral("𐐨bc"), QStringLiteral("abc😀"), QStringLiteral("abc😁"), QStringLiteral("ABC😀"),
          QStringLiteral("😀"), null, "abc", QStringLiteral("ÀBC")}},
    };
    // Each case goes into a set of its own, with Seq holding the index at which a text was
    // appended. Texts that compare equal can then still be told apart in the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs;
        rs.reset(nullptr, QString());
        rs.addColumn(QStringLiteral("Nama"), FieldType::Text);
        rs.addColumn(QStringLiteral("Seq"), FieldType::Integer);
        for (qsizetype i = 0; i < c.texts.size(); ++i)
            rs.appendRow({c.texts[i].isNull() ? QVariant() : QVariant(c.texts[i]), qlonglong(i)});
        rs.finishLoad();
        // The third sort turns Seq around: it reverses rows with equal texts while the texts
        // themselves stay ascending, which shows that the second key decides just the ties.
        const struct {
            const char* sort;
            bool desc, seqDesc;
        } sorts[] = {{"Nama", false, false}, {"Nama DESC", true, false}, {"Nama, Seq DESC", false, true}};
        for (const auto& o : sorts) {
            SCOPED_TRACE(o.sort);
            // The expected order as row indexes. Starting from 0, 1, 2 and so on means that the
            // stable sort leaves equal texts in the order they were appended.
            std::vector<int> want(size_t(c.texts.size()));
            for (size_t i = 0; i < want.size(); ++i)
                want[i] = int(i);
            std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
                const QString &x = c.texts[a], &y = c.texts[b];
                // Two nulls are equal, a null comes before a text, and two texts are left to
                // QString's comparison. Nulls must be settled first, because that comparison would
                // take a null QString and an empty one as equal.
                const int n = x.isNull() || y.isNull() ? (x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1))
                                                       : x.compare(y, Qt::CaseInsensitive);
                // For a descending sort the sign is turned, not the finished list. Equal texts
                // therefore keep their order in both directions: "a" at index 9 stays ahead of "A"
                // at index 10 under "Nama DESC" too.
                if (n != 0)
                    return o.desc ? n > 0 : n < 0;
                // Reached only by equal texts. Without the Seq key it is false both ways, which
                // the stable sort takes as a tie.
                return o.seqDesc && a > b;
            });
            ASSERT_TRUE(rs.setSort(QString::fromLatin1(o.sort))) << rs.lastError().toStdString();
            // Reads the Seq column in view order, giving the same kind of index list as the
            // expected one.
            std::vector<int> got;
            for (int r = 0; r < rs.RecordCount(); ++r)
                got.push_back(rs.valueAt(r, 1).toInt());
            EXPECT_EQ(got, want);
        }
    }
    // The first case's order, stated.
    Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("Nama"), FieldType::Text);
    for (const char* t : {"pompa pipa 10", "POMPA", "Pompa Pipa 2", "", "pomp", "pompa pipa 2", "Pom", "Pompa pipa 1"})
        rs.appendRow({QString::fromLatin1(t)});
    // One null row beside the empty text appended above, so the stated order covers both.
    rs.appendRow({QVariant()});
    rs.finishLoad();
    ASSERT_TRUE(rs.setSort(QStringLiteral("Nama")));
    // A null is shown as "~", since valueAt(...).toString() would give an empty text for the null
    // and for the empty text alike.
    QStringList got;
    for (int r = 0; r < rs.RecordCount(); ++r)
        got << (rs.isNullAt(r, 0) ? QStringLiteral("~") : rs.valueAt(r, 0).toString());
    // A shorter text comes before a longer one that begins with it, so Pom, pomp, POMPA. Digits
    // compare as characters, so "10" comes before "2". The last two are equal but for letter case
    // and stay in the order appended.
    EXPECT_EQ(got, L({"~", "", "Pom", "pomp", "POMPA", "Pompa pipa 1", "pompa pipa 10", "Pompa Pipa 2", "pompa pipa 2"}));
}

// A sort is taken whole or not at all: in "Kode, Nope DESC" the first key is valid, yet nothing of
// it may be applied. Sort(), the view order and the current row stay as they were, and lastError
// says why.
TEST_F(RecordsetMemory, SortRefusesUnknownFieldsAndKeepsTheOrder)
{
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    // Stands on the last row, C03, so that a refused sort that wrongly went back to the first row
    // would be noticed.
    rs.MoveLast();
    for (const char* bad : {"Nope", "Kode, Nope DESC", "Kode sideways", "Kode DESC extra"}) {
        EXPECT_FALSE(rs.setSort(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(rs.lastError().isEmpty());
        EXPECT_EQ(rs.Sort(), QStringLiteral("Kode"));
        EXPECT_EQ(codes(rs), L({"A01", "a02", "B01", "b02", "C03"}));
        EXPECT_EQ(current(), QStringLiteral("C03"));
    }
}

// The position belongs to the row and not to its number in the view: C03 stays current while its
// number goes from 3 to 5 and then to 1.
TEST_F(RecordsetMemory, SortKeepsTheCurrentRow)
{
    rs.setAbsolutePosition(3);  // C03
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode DESC")));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

// Letter case is ignored by = as by like, and a null meets neither = nor <, so a02 without a price
// is missing from "Harga < 50" and A01 without Aktif from both true and false. Unlike in SQL, "=
// null" finds the nulls. Slashed dates are read day first: 05/03/2024 is 5 March.
TEST_F(RecordsetMemory, Filter)
{
    // In "Kode = 'B01' OR Kode = 'A01' AND Qty = 7" the AND part fails, as A01 has 2, which leaves
    // B01. Were OR taken first, no row would match, since B01 has 3. The bracketed case after it
    // shows the other grouping.
    const struct { const char* criteria; QStringList rows; } cases[] = {
        {"Kode = 'a01'", L({"A01"})},
        {"Kode <> 'a01'", L({"B01", "a02", "C03", "b02"})},
        {"Harga >= 50", L({"B01", "C03", "A01"})},
        {"Harga > 50", L({"B01", "A01"})},
        {"Harga < 50", L({"b02"})},
        {"Harga <= 10.0", L({"b02"})},
        {"Qty >= -1", L({"B01", "a02", "C03", "A01", "b02"})},
        {"Nama like '%ALPHA%'", L({"a02", "A01"})},
        {"Nama like '%a''s%'", L({"b02"})},
        {"Nama like '%100%%'", L({"b02"})},
        {"Nama like 'al%'", L({"a02", "A01"})},
        {"Nama like '%ph_'", L({"a02", "A01"})},
        {"Kode like 'A%'", L({"a02", "A01"})},
        {"Harga like '%0.5%'", L({"B01", "A01"})},
        {"Aktif = true", L({"B01", "C03"})},
        {"Aktif = False", L({"a02", "b02"})},
        {"Aktif = TRUE", L({"B01", "C03"})},
        {"Aktif = 1", L({"B01", "C03"})},
        {"Tanggal >= '2024-03-01'", L({"B01", "A01"})},
        {"Tanggal = '2024-03-05'", L({"B01", "A01"})},
        {"Tanggal = '05/03/2024'", L({"B01", "A01"})},
        {"Tanggal = #2024-03-05#", L({"B01", "A01"})},
        {"Tanggal < '2024-01-01'", L({"b02"})},
        {"Harga >= 50 AND Aktif = true", L({"B01", "C03"})},
        {"Nama like '%pha%' and Harga >= 100", L({"A01"})},
        {"Kode = 'C03' OR Kode = 'b02'", L({"C03", "b02"})},
        {"Kode = 'B01' OR Kode = 'A01' AND Qty = 7", L({"B01"})},   // AND binds closer than OR
        {"(Kode = 'B01' OR Kode = 'A01') AND Qty = 2", L({"A01"})},
        {"Nama = null", L({"C03"})},
        {"Nama is null", L({"C03"})},
        {"Harga is not null", L({"B01", "C03", "A01", "b02"})},
        {"Kode = 'nothing'", QStringList()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(rs.setFilter(QString::fromLatin1(c.criteria))) << c.criteria << ": " << rs.lastError();
        EXPECT_EQ(codes(rs), c.rows) << c.criteria;
        EXPECT_EQ(rs.RecordCount(), c.rows.size());
        // A filter moves to the first row of the new view even when the current row is still in
        // it: "Harga <= 10.0" leaves b02 current, and "Qty >= -1", which keeps b02 too, must stand
        // on B01. A sort, by contrast, keeps its row.
        if (!c.rows.isEmpty())
            EXPECT_EQ(current(), c.rows.first()) << c.criteria;
        else
            EXPECT_TRUE(rs.Eof() && rs.Bof());
    }
    // An empty criterion takes the filter away and brings the hidden rows back.
    ASSERT_TRUE(rs.setFilter(QString()));
    EXPECT_EQ(rs.RecordCount(), 5);
}

// The criteria fail in different ways: an unknown field, no value, an unclosed quote or bracket,
// an unknown operator, a text without quotes, nothing after AND. Whichever it is, the former
// filter, its text and its rows must stay in force.
TEST_F(RecordsetMemory, ABadFilterChangesNothing)
{
    ASSERT_TRUE(rs.setFilter(QStringLiteral("Harga >= 50")));
    for (const char* bad : {"Nope = 1", "Kode = ", "Kode = 'abc", "Kode ~ 'a'", "Kode = abc", "(Kode = 'a'", "Kode = 'a' AND"}) {
        EXPECT_FALSE(rs.setFilter(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(rs.lastError().isEmpty());
        EXPECT_EQ(rs.Filter(), QStringLiteral("Harga >= 50"));
        EXPECT_EQ(codes(rs), L({"B01", "C03", "A01"}));
    }
}

// Sort and filter are kept apart: changing one applies the other again. When the filter goes, a02
// and b02 return at their sorted places and not at the end.
TEST_F(RecordsetMemory, SortAndFilterTogether)
{
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode DESC")));
    ASSERT_TRUE(rs.setFilter(QStringLiteral("Harga >= 50")));
    EXPECT_EQ(codes(rs), L({"C03", "B01", "A01"}));
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    EXPECT_EQ(codes(rs), L({"A01", "B01", "C03"}));
    ASSERT_TRUE(rs.setFilter(QString()));
    EXPECT_EQ(codes(rs), L({"A01", "a02", "B01", "b02", "C03"}));
}

// The second argument of Find is how many rows to step before testing, and false as the third
// searches backward. Without a step the current row is tested too, so a search for the next match
// has to pass 1.
TEST_F(RecordsetMemory, FindForwardBackwardAndSkipping)
{
    EXPECT_TRUE(rs.Find(QStringLiteral("Harga >= 100")));
    EXPECT_EQ(current(), QStringLiteral("B01"));  // the current row counts
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // Stepping past B01, the search meets a02 without a price, C03 at 50, then A01 at 200.5.
    EXPECT_TRUE(rs.Find(QStringLiteral("Harga >= 100"), 1));
    EXPECT_EQ(current(), QStringLiteral("A01"));
    EXPECT_EQ(rs.AbsolutePosition(), 4);
    // A search that finds nothing does not stay on its row: forward it ends past the last row,
    // backward before the first. A caller that needs the old row has to keep a bookmark.
    EXPECT_FALSE(rs.Find(QStringLiteral("Harga >= 100"), 1));
    EXPECT_TRUE(rs.Eof());

    // Backward from the end of the set starts at its last row.
    EXPECT_TRUE(rs.Find(QStringLiteral("Aktif = true"), 0, false));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    EXPECT_TRUE(rs.Find(QStringLiteral("Aktif = true"), 1, false));
    EXPECT_EQ(current(), QStringLiteral("B01"));
    EXPECT_FALSE(rs.Find(QStringLiteral("Aktif = true"), 1, false));
    EXPECT_TRUE(rs.Bof());

    // Forward from before the first row starts at the first row.
    EXPECT_TRUE(rs.Find(QStringLiteral("Kode like '%0%'")));
    EXPECT_EQ(current(), QStringLiteral("B01"));

    rs.MoveLast();
    EXPECT_TRUE(rs.Find(QStringLiteral("Nama like '%alpha%'"), 0, false));
    EXPECT_EQ(current(), QStringLiteral("A01"));
    // Two steps back from A01, the fourth row, pass over C03 and begin at a02, the second, which
    // matches at once.
    EXPECT_TRUE(rs.Find(QStringLiteral("Nama like '%alpha%'"), 2, false));
    EXPECT_EQ(current(), QStringLiteral("a02"));

    // A search follows the sorted order.
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode DESC")));
    // Needed because the sort kept a02 current, now fourth of five. A forward search from there
    // would meet a02 and A01 alone and find nothing from 'B' on.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("Kode >= 'B'")));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("Kode >= 'B'")));
    EXPECT_EQ(current(), QStringLiteral("B01"));

    // A bad criterion leaves the position alone.
    EXPECT_FALSE(rs.Find(QStringLiteral("Nope = 1")));
    EXPECT_EQ(current(), QStringLiteral("B01"));
    EXPECT_FALSE(rs.lastError().isEmpty());
}

// A bookmark names the stored row and not its place in the view, so it stays good when the order
// changes or rows are added. While a filter hides the row it cannot be gone to.
TEST_F(RecordsetMemory, BookmarksSurviveSortFilterAndAdditions)
{
    rs.setAbsolutePosition(3);
    const Recordset::Bookmark c03 = rs.bookmark();
    rs.MoveFirst();
    const Recordset::Bookmark b01 = rs.bookmark();
    ASSERT_NE(c03, b01);

    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode DESC")));
    ASSERT_TRUE(rs.setBookmark(c03));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);

    ASSERT_TRUE(rs.setFilter(QStringLiteral("Harga >= 100")));
    EXPECT_FALSE(rs.setBookmark(c03));  // filtered out: the position stays
    EXPECT_EQ(current(), QStringLiteral("B01"));
    // The row is still in the set but has no place in the filtered view, hence -1.
    EXPECT_EQ(rs.viewRowOf(c03), -1);
    ASSERT_TRUE(rs.setBookmark(b01));
    EXPECT_EQ(current(), QStringLiteral("B01"));

    // A row added under a filter becomes current and can be edited and bookmarked even though it
    // has no price and so does not meet "Harga >= 100".
    rs.AddNew();
    rs.setValue(QStringLiteral("Kode"), QStringLiteral("D04"));
    const Recordset::Bookmark d04 = rs.bookmark();
    ASSERT_TRUE(rs.setFilter(QString()));
    ASSERT_TRUE(rs.setBookmark(c03));
    EXPECT_EQ(current(), QStringLiteral("C03"));
    ASSERT_TRUE(rs.setBookmark(d04));
    EXPECT_EQ(current(), QStringLiteral("D04"));
    // viewRowOf and bookmarkAt undo each other for a row that is in the view.
    EXPECT_EQ(rs.bookmarkAt(rs.viewRowOf(b01)), b01);
}

// Follows one added row through editing, sorting, filtering and deletion, counting the signals a
// listener would get on the way.
TEST_F(RecordsetMemory, AddNewSetValueAndDelete)
{
    int inserted = 0, changed = 0, removed = 0;
    QObject::connect(&rs, &Recordset::rowInserted, [&](int) { ++inserted; });
    QObject::connect(&rs, &Recordset::rowChanged, [&](int) { ++changed; });
    QObject::connect(&rs, &Recordset::rowRemoved, [&](int) { ++removed; });

    rs.AddNew();
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(rs.AbsolutePosition(), 6);
    // A new row starts with null in each field, until setValue fills it.
    for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_FALSE(rs.value(c).isValid());
    EXPECT_TRUE(rs.setValue(QStringLiteral("kode"), QStringLiteral("D04")));
    EXPECT_TRUE(rs.setValue(QStringLiteral("Harga"), 12.25));
    EXPECT_TRUE(rs.setValue(QStringLiteral("Qty"), 4));
    EXPECT_TRUE(rs.setValue(QStringLiteral("Aktif"), true));
    EXPECT_TRUE(rs.setValue(QStringLiteral("Tanggal"), QDate(2024, 4, 1)));
    // An unknown field is refused without a signal, which is why the count of changes below is
    // five and not six.
    EXPECT_FALSE(rs.setValue(QStringLiteral("Nope"), 1));
    EXPECT_EQ(current(), QStringLiteral("D04"));
    EXPECT_EQ(rs.value(QStringLiteral("Harga")).toDouble(), 12.25);
    EXPECT_EQ(rs.value(QStringLiteral("Tanggal")).toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(changed, 5);

    // A value can be changed back to null.
    EXPECT_TRUE(rs.setValue(QStringLiteral("Harga"), QVariant()));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Harga")));
    EXPECT_TRUE(rs.setValue(QStringLiteral("Harga"), 12.25));

    // The new row takes part in sorting and filtering.
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    EXPECT_EQ(codes(rs), L({"A01", "a02", "B01", "b02", "C03", "D04"}));
    // A01 and B01 hold 5 March, D04 holds 1 April; the other dates are earlier or null. The new
    // row is judged by the values set after AddNew.
    ASSERT_TRUE(rs.setFilter(QStringLiteral("Tanggal >= '2024-03-05'")));
    EXPECT_EQ(codes(rs), L({"A01", "B01", "D04"}));

    // Deleting: the next row becomes current; the row stays gone through later sorts and filters.
    ASSERT_TRUE(rs.Find(QStringLiteral("Kode = 'B01'")));
    // The view is A01, B01, D04. Deleting B01 brings D04 into its place as the current row;
    // deleting D04 then leaves none after it, so A01 becomes current.
    rs.Delete();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(codes(rs), L({"A01", "D04"}));
    EXPECT_EQ(current(), QStringLiteral("D04"));
    rs.Delete();
    EXPECT_EQ(current(), QStringLiteral("A01"));  // the last row gone: the one before it
    ASSERT_TRUE(rs.setFilter(QString()));
    ASSERT_TRUE(rs.setSort(QString()));
    // With filter and sort gone, the remaining rows stand in the order they were appended, without
    // B01 and D04.
    EXPECT_EQ(codes(rs), L({"a02", "C03", "A01", "b02"}));
    rs.MoveLast();
    rs.MoveNext();
    rs.Delete();  // at EOF: nothing to delete
    EXPECT_EQ(rs.RecordCount(), 4);
}

// Changing the sort or the filter must tell a listener once that its rows are to be read anew; a
// move tells it the new row.
TEST_F(RecordsetMemory, SignalsTellAGridWhatChanged)
{
    int reset = 0;
    QList<int> moved;
    QObject::connect(&rs, &Recordset::rowsReset, [&] { ++reset; });
    QObject::connect(&rs, &Recordset::currentChanged, [&](int row) { moved << row; });
    ASSERT_TRUE(rs.setSort(QStringLiteral("Kode")));
    EXPECT_EQ(reset, 1);
    ASSERT_TRUE(rs.setFilter(QStringLiteral("Harga >= 50")));
    EXPECT_EQ(reset, 2);
    // Drops whatever moves the sort and the filter reported, so that just the steps below are
    // counted.
    moved.clear();
    rs.MoveNext();
    rs.MoveNext();
    rs.MoveNext();  // EOF
    rs.MoveNext();  // no move: no signal
    // The signal counts rows from 0, unlike AbsolutePosition. The view has three rows, so the
    // steps from row 0 give 1 and 2, and then 3, the row count, for past the end.
    EXPECT_EQ(moved, (QList<int>{1, 2, 3}));
}

// With false as its third argument a column's type is left open: the Text given is a starting
// point and the values decide. The first row is null throughout and so decides nothing.
TEST(RecordsetTypes, AColumnOfUnknownTypeTakesItsValuesType)
{
    Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("n"), FieldType::Text, false);
    rs.addColumn(QStringLiteral("d"), FieldType::Text, false);
    rs.addColumn(QStringLiteral("t"), FieldType::Text, false);
    rs.addColumn(QStringLiteral("dt"), FieldType::Text, false);
    rs.appendRow({QVariant(), QVariant(), QVariant(), QVariant()});
    rs.appendRow({qlonglong(5), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05 10:20:30")});
    rs.appendRow({5.5, QStringLiteral("2024-12-31"), QStringLiteral("PR-240305001"), QStringLiteral("2024-03-06 00:00:00")});
    rs.finishLoad();
    EXPECT_EQ(rs.fieldType(0), FieldType::Number);   // whole numbers first, then a fraction
    EXPECT_EQ(rs.fieldType(1), FieldType::Date);
    EXPECT_EQ(rs.fieldType(2), FieldType::Text);     // looked like a date, then was none
    EXPECT_EQ(rs.fieldType(3), FieldType::DateTime);
    EXPECT_FALSE(rs.valueAt(0, 0).isValid());
    EXPECT_EQ(rs.valueAt(1, 0).toDouble(), 5.0);
    EXPECT_EQ(rs.valueAt(2, 0).toDouble(), 5.5);
    EXPECT_EQ(rs.valueAt(2, 1).toDate(), QDate(2024, 12, 31));
    // The column was first taken for dates, then met a text that is none. The earlier value must
    // read exactly as it was given, not as a date turned back into some other form.
    EXPECT_EQ(rs.valueAt(1, 2).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(rs.valueAt(2, 2).toString(), QStringLiteral("PR-240305001"));
    EXPECT_EQ(rs.valueAt(1, 3).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    ASSERT_TRUE(rs.setFilter(QStringLiteral("n > 5")));
    EXPECT_EQ(rs.RecordCount(), 1);
}

// A column the program adds to a set just read holds each row's value as a column read with the set would:
// the same values in the same rows give the same types; a set sorted, filtered or changed is refused.
TEST(RecordsetTypes, AnAppendedColumnStoresItsValuesAsAReadColumnWould)
{
    // One inner list per column, its entries being the values of rows 0 to 2. The set that is read
    // needs them turned into rows, while appendColumn asks for them by row number.
    const QList<QVariantList> columns{
        {QVariant(), qlonglong(5), 5.5},
        {QVariant(), QStringLiteral("2024-03-05"), QStringLiteral("2024-12-31")},
        {QStringLiteral("2024-03-05"), QStringLiteral("PR-240305001"), QVariant()},
        {qlonglong(0), qlonglong(0), qlonglong(1)},
    };
    Recordset read, added;
    read.reset(nullptr, QString());
    added.reset(nullptr, QString());
    added.addColumn(QStringLiteral("row"), FieldType::Integer);
    for (qsizetype c = 0; c < columns.size(); ++c)
        read.addColumn(QStringLiteral("c%1").arg(c), FieldType::Text, false);
    for (int r = 0; r < 3; ++r) {
        QVariantList row;
        for (const QVariantList& c : columns)
            row << c[r];
        read.appendRow(row);
        added.appendRow({qlonglong(r)});
    }
    read.finishLoad();
    added.finishLoad();
    // appendColumn returns the index of the new column. The set already has "row" at index 0, so
    // column c lands at c + 1, the shift used in the comparison below.
    for (qsizetype c = 0; c < columns.size(); ++c)
        EXPECT_EQ(added.appendColumn(QStringLiteral("c%1").arg(c), FieldType::Text, false,
                                     [&](int r) { return columns[c][r]; }),
                  int(c) + 1);
    for (int c = 0; c < read.fieldCount(); ++c) {
        EXPECT_EQ(added.fieldType(c + 1), read.fieldType(c)) << c;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(added.isNullAt(r, c + 1), read.isNullAt(r, c)) << c << "/" << r;
            EXPECT_EQ(added.valueAt(r, c + 1), read.valueAt(r, c)) << c << "/" << r;
        }
    }
    // Column 3 holds the third list, whose last entry is null: textAt gives an empty view for it.
    EXPECT_EQ(added.textAt(2, 3), QStringView());
    EXPECT_EQ(added.textAt(1, 3), QStringLiteral("PR-240305001"));
    EXPECT_TRUE(added.textAt(1, 1).isEmpty());  // a number's column has no text
    auto one = [](int) { return QVariant(1); };
    // Each state that refuses a new column is tried by itself, with the sort and the filter
    // cleared in between. The deletion comes last because it cannot be taken back.
    ASSERT_TRUE(added.setSort(QStringLiteral("row DESC")));
    EXPECT_EQ(added.appendColumn(QStringLiteral("x"), FieldType::Integer, true, one), -1);
    ASSERT_TRUE(added.setSort(QString()));
    ASSERT_TRUE(added.setFilter(QStringLiteral("row > 0")));
    EXPECT_EQ(added.appendColumn(QStringLiteral("x"), FieldType::Integer, true, one), -1);
    ASSERT_TRUE(added.setFilter(QString()));
    added.MoveFirst();
    added.Delete();
    EXPECT_EQ(added.appendColumn(QStringLiteral("x"), FieldType::Integer, true, one), -1);
    // "row" and the four columns added; the three refused attempts left nothing behind.
    EXPECT_EQ(added.fieldCount(), 5);
}

// A set with a refill is read again by it, keeping its sort; a failing refill fails the requery.
TEST(RecordsetTypes, RequeryRunsTheRefillOfASetTheProgramCompleted)
{
    Recordset rs;
    int reads = 0;
    bool fails = false;
    // Each read gives one row more than the one before, as reads grows, so the row count shows
    // that the refill really ran. When told to fail it returns before reset and leaves the set
    // alone.
    auto refill = [&](Recordset& set) {
        if (fails)
            return false;
        set.reset(nullptr, QString());
        set.addColumn(QStringLiteral("n"), FieldType::Integer);
        for (int i = 0; i <= reads; ++i)
            set.appendRow({qlonglong(i)});
        set.finishLoad();
        ++reads;
        return true;
    };
    // The first fill is a direct call. setRefill has to come after it, because the reset inside
    // would drop a refill set earlier.
    ASSERT_TRUE(refill(rs));
    rs.setRefill(refill);
    ASSERT_TRUE(rs.setSort(QStringLiteral("n DESC")));
    ASSERT_TRUE(rs.Requery());
    // The second read runs with reads at 1 and appends 0 and 1. The kept descending sort puts 1
    // first.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Sort(), QStringLiteral("n DESC"));
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 1);
    rs.setRefill(refill);  // the reset inside forgot it, as it does for a set read again by its statement
    fails = true;
    EXPECT_FALSE(rs.Requery());
}

// A text that is empty or just spaces counts as null in date columns. It must not turn the column
// into a text one, or the later dates would no longer compare as dates.
TEST(RecordsetTypes, AnEmptyTextInADateColumnReadsAsNull)
{
    Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("d"), FieldType::Date);
    rs.addColumn(QStringLiteral("dt"), FieldType::DateTime);
    rs.appendRow({QStringLiteral(""), QStringLiteral("  ")});
    rs.appendRow({QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05 10:20:30")});
    rs.finishLoad();
    EXPECT_EQ(rs.fieldType(0), FieldType::Date);
    EXPECT_TRUE(rs.isNullAt(0, 0));
    EXPECT_TRUE(rs.isNullAt(0, 1));
    EXPECT_FALSE(rs.valueAt(0, 0).isValid());
    EXPECT_EQ(rs.valueAt(1, 0).toDate(), QDate(2024, 3, 5));
    ASSERT_TRUE(rs.setFilter(QStringLiteral("d < '2025-01-01'")));
    EXPECT_EQ(rs.RecordCount(), 1);  // the null date meets no comparison
}

// Types are kept by column position, not by name. The second Qty goes from whole numbers to a
// fraction and then to text, while the first must stay an integer column.
TEST(RecordsetTypes, ColumnsOfTheSameNameKeepTheirOwnTypes)
{
    // A join of two tables that both have a column "Qty": the second one turns out to hold fractions.
    Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("Qty"), FieldType::Integer);
    rs.addColumn(QStringLiteral("Qty"), FieldType::Integer);
    // A hundred whole numbers are stored before the type changes, so those already held have to be
    // converted: row 99 must read "99" afterwards.
    for (int i = 0; i < 100; ++i)
        rs.appendRow({qlonglong(i), qlonglong(i)});
    rs.appendRow({qlonglong(7), 2.5});
    rs.appendRow({qlonglong(8), QStringLiteral("n/a")});
    rs.finishLoad();
    EXPECT_EQ(rs.fieldType(0), FieldType::Integer);
    EXPECT_EQ(rs.valueAt(100, 0).toLongLong(), 7);
    EXPECT_EQ(rs.valueAt(101, 0).toLongLong(), 8);
    EXPECT_EQ(rs.valueAt(100, 1).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(rs.valueAt(101, 1).toString(), QStringLiteral("n/a"));
    EXPECT_EQ(rs.valueAt(99, 1).toString(), QStringLiteral("99"));
}

// text() gives dates in ISO order with two-digit parts, and numbers with a point and no grouping,
// so 1234.5 stays "1234.5". A true boolean counts as 1.
TEST(RecordsetTypes, TextOfEveryKind)
{
    Recordset rs;
    rs.reset(nullptr, QString());
    rs.addColumn(QStringLiteral("d"), FieldType::Date);
    rs.addColumn(QStringLiteral("dt"), FieldType::DateTime);
    rs.addColumn(QStringLiteral("n"), FieldType::Number);
    rs.addColumn(QStringLiteral("i"), FieldType::Integer);
    rs.addColumn(QStringLiteral("b"), FieldType::Boolean);
    rs.appendRow({QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), 1234.5, 42, true});
    rs.finishLoad();
    EXPECT_EQ(rs.text(QStringLiteral("d")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(rs.text(QStringLiteral("dt")), QStringLiteral("2024-03-05 07:08:09"));
    EXPECT_EQ(rs.text(QStringLiteral("n")), QStringLiteral("1234.5"));
    EXPECT_EQ(rs.text(QStringLiteral("i")), QStringLiteral("42"));
    EXPECT_EQ(rs.number(QStringLiteral("b")), 1);
}

// The set has neither a connection nor a refill to read from. The refusal must come before
// anything is dropped, so the five rows remain.
TEST(RecordsetTypes, RequeryWithoutAConnectionIsRefused)
{
    Recordset rs;
    fill(rs);
    EXPECT_FALSE(rs.Requery());
    EXPECT_FALSE(rs.lastError().isEmpty());
    EXPECT_EQ(rs.RecordCount(), 5);
}

// Closing drops the columns with the rows; a closed set differs from an empty one, which stays
// open and still names its fields.
TEST(RecordsetTypes, CloseEmptiesTheSet)
{
    Recordset rs;
    fill(rs);
    rs.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.fieldCount(), 0);
}

}  // namespace

// --- sets fetched from both backends -------------------------------------------------------------------------------

class RecordsetQuery : public testsupport::BackendTest {
protected:
    // The base comes first, since the table is made over its connection. The rows match those of
    // the set built in memory, but with Ubah, a date with time, in place of Aktif.
    void SetUp() override
    {
        BackendTest::SetUp();
        // DATETIME is not a PostgreSQL type, so the statement goes through the dialect's
        // expandTypes before it is run.
        ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral(
            "CREATE TABLE T_Prod (Kode VARCHAR(10) NOT NULL, Nama VARCHAR(50), Harga MONEY, Qty INT, Tanggal DATE, "
            "Ubah DATETIME, PRIMARY KEY (Kode))"))));
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO T_Prod (Kode, Nama, Harga, Qty, Tanggal, Ubah) VALUES "
            "('B01', 'beta', 200.5, 3, '2024-03-05', '2024-03-05 08:00:00'), "
            "('a02', 'Alpha', NULL, 1, '2024-01-10', NULL), "
            "('C03', NULL, 50, 7, NULL, '2024-02-01 17:30:00'), "
            "('A01', 'alpha', 200.5, 2, '2024-03-05', '2024-03-05 09:15:00'), "
            "('b02', 'Gamma''s 100%', 10, 5, '2023-12-31', NULL)")));
    }
    // Ordering by Qty, whose five values differ, gives both backends the same fetched order, and
    // with it the same order for ties in later sorts. The caller owns the set.
    std::unique_ptr<Recordset> open()
    {
        auto rs = cnn().query(QStringLiteral("SELECT Kode, Nama, Harga, Qty, Tanggal, Ubah FROM T_Prod ORDER BY Qty"));
        EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        return rs;
    }
};

TEST_P(RecordsetQuery, SortFilterAndFindOnFetchedRows)
{
    auto rs = open();
    ASSERT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(codes(*rs), L({"a02", "A01", "B01", "b02", "C03"}));
    EXPECT_EQ(rs->fieldType(3), FieldType::Integer);
    EXPECT_EQ(rs->fieldType(4), FieldType::Date);
    EXPECT_EQ(rs->fieldType(5), FieldType::DateTime);

    ASSERT_TRUE(rs->setSort(QStringLiteral("Nama, Kode")));
    EXPECT_EQ(codes(*rs), L({"C03", "A01", "a02", "B01", "b02"}));
    ASSERT_TRUE(rs->setSort(QStringLiteral("Harga DESC, Kode DESC")));
    EXPECT_EQ(codes(*rs), L({"B01", "A01", "C03", "b02", "a02"}));
    // Only the first three rows are compared: a02 and b02 have no Ubah and come after them.
    ASSERT_TRUE(rs->setSort(QStringLiteral("Ubah DESC")));
    EXPECT_EQ(codes(*rs).mid(0, 3), L({"A01", "B01", "C03"}));
    ASSERT_TRUE(rs->setSort(QStringLiteral("Tanggal")));
    // A01 comes before B01 here, the reverse of the set in memory: the dates are equal and the
    // fetched order is by Qty, 2 before 3.
    EXPECT_EQ(codes(*rs), L({"C03", "b02", "a02", "A01", "B01"}));

    ASSERT_TRUE(rs->setFilter(QStringLiteral("Nama like '%a''s 100%'")));
    EXPECT_EQ(codes(*rs), L({"b02"}));
    ASSERT_TRUE(rs->setFilter(QStringLiteral("Tanggal >= '2024-01-10' AND Nama like '%ALPHA%'")));
    EXPECT_EQ(codes(*rs), L({"a02", "A01"}));
    // A date without a time counts as its midnight, so 08:00 and 09:15 of that day both pass. The
    // next filter gives hours and minutes, without seconds, and leaves just A01.
    ASSERT_TRUE(rs->setFilter(QStringLiteral("Ubah >= '2024-03-05'")));
    EXPECT_EQ(codes(*rs), L({"A01", "B01"}));
    ASSERT_TRUE(rs->setFilter(QStringLiteral("Ubah >= '2024-03-05 09:00'")));
    EXPECT_EQ(codes(*rs), L({"A01"}));
    ASSERT_TRUE(rs->setFilter(QString()));
    ASSERT_TRUE(rs->setSort(QString()));

    rs->MoveFirst();
    EXPECT_TRUE(rs->Find(QStringLiteral("Kode >= 'B'")));
    EXPECT_EQ(rs->text(QStringLiteral("kode")), QStringLiteral("B01"));
}

// Requery runs the statement again and then applies the kept sort and filter. Bookmarks and
// position are another matter: the set was on its last row before and stands on the first
// afterwards.
TEST_P(RecordsetQuery, RequeryKeepsSortAndFilterAndSeesNewRows)
{
    auto rs = open();
    ASSERT_TRUE(rs->setSort(QStringLiteral("Kode DESC")));
    ASSERT_TRUE(rs->setFilter(QStringLiteral("Harga >= 50")));
    EXPECT_EQ(codes(*rs), L({"C03", "B01", "A01"}));
    rs->MoveLast();

    // D04 at 75 passes the kept filter and E05 at 5 does not, so this shows that new rows are
    // filtered too. Without the filter there are six rows: five, two more, one less.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Prod (Kode, Nama, Harga, Qty) VALUES ('D04', 'delta', 75, 9), "
                                             "('E05', 'eps', 5, 10)")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM T_Prod WHERE Kode = 'B01'")));
    ASSERT_TRUE(rs->Requery());
    EXPECT_EQ(rs->Sort(), QStringLiteral("Kode DESC"));
    EXPECT_EQ(rs->Filter(), QStringLiteral("Harga >= 50"));
    EXPECT_EQ(codes(*rs), L({"D04", "C03", "A01"}));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    ASSERT_TRUE(rs->setFilter(QString()));
    EXPECT_EQ(rs->RecordCount(), 6);
}

// The quantities differ, so the join pairs each row with itself and gives five rows. The second
// Qty is 1 for a02 and ends in a half for the others, so mixing up the two columns would show.
TEST_P(RecordsetQuery, ColumnsNamedAlikeKeepTheirOwnValues)
{
    auto rs = cnn().query(QStringLiteral(
        "SELECT a.Qty, CASE WHEN a.Kode = 'a02' THEN 1 ELSE a.Qty + 0.5 END AS Qty, b.Kode, a.Kode FROM T_Prod a "
        "INNER JOIN T_Prod b ON b.Qty = a.Qty ORDER BY a.Qty"));
    ASSERT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
    ASSERT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->fieldType(0), FieldType::Integer);
    EXPECT_EQ(rs->valueAt(0, 0).toDouble(), 1);
    EXPECT_EQ(rs->valueAt(0, 1).toDouble(), 1);
    EXPECT_EQ(rs->valueAt(1, 0).toDouble(), 2);
    EXPECT_EQ(rs->valueAt(1, 1).toDouble(), 2.5);
    EXPECT_EQ(rs->valueAt(4, 1).toDouble(), 7.5);
    EXPECT_EQ(rs->valueAt(4, 3).toString(), QStringLiteral("C03"));
}

// Fields are known from the result even without rows, so sorting and filtering by name must still
// be accepted.
TEST_P(RecordsetQuery, AnEmptyResultStillNamesItsFields)
{
    auto rs = cnn().query(QStringLiteral("SELECT Kode, Harga FROM T_Prod WHERE Kode = 'none'"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->fieldCount(), 2);
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("harga")), 1);
    EXPECT_TRUE(rs->setSort(QStringLiteral("Harga")));
    EXPECT_TRUE(rs->setFilter(QStringLiteral("Harga > 1")));
}

namespace {

// One stored value as a grid reads it: numbers by their bits, so that -0, NaN and the last digit count.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Validity and type come first: a whole 1 and a floating 1 are different here, though QVariant
    // could call them equal after a conversion.
    if (a.isValid() != b.isValid() || a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        // Two NaNs count as the same although == says otherwise, and the bytes tell 0 from -0,
        // which == does not.
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

// The set a fetch stores, against the set made of the driver's own value of each field (a forward-only query at
// the low-precision-double policy, as the fetch runs it), appended row by row to columns of the types the fetch
// starts from (those of the same statement without rows).
void expectSameAsTheDriversValues(db::Connection& cnn, const QString& sql)
{
    SCOPED_TRACE(sql.toStdString());
    auto fetched = cnn.query(sql);
    ASSERT_TRUE(fetched->isOpen()) << cnn.errorText().toStdString();
    // Wrapping the statement as a derived table with a false condition gives its columns and their
    // types without rows. The text is pasted in as it stands, so it has to be one SELECT without a
    // closing semicolon.
    auto types = cnn.query(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") t WHERE 1 = 0"));
    ASSERT_TRUE(types->isOpen()) << cnn.errorText().toStdString();
    Recordset driver;
    driver.reset(nullptr, QString());
    for (int i = 0; i < types->fieldCount(); ++i)
        driver.addColumn(types->fieldName(i), types->fieldType(i));
    QSqlQuery q(cnn.database());
    q.setForwardOnly(true);
    // Has to be set before exec: Qt applies the policy to the queries run after it, not to one
    // already active.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // This query goes straight to Qt, so the statement has to be adapted to the backend here.
    ASSERT_TRUE(q.exec(cnn.dialect().adaptStatement(sql))) << q.lastError().text().toStdString();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < types->fieldCount(); ++i)
            row << q.value(i);
        driver.appendRow(row);
    }
    driver.finishLoad();
    // Stops before the loops when the shapes differ, since they index both sets by the counts of
    // one. An ASSERT in a helper leaves just the helper; the calling test goes on to its next
    // statement.
    ASSERT_EQ(fetched->fieldCount(), driver.fieldCount());
    ASSERT_EQ(fetched->RecordCount(), driver.RecordCount());
    for (int c = 0; c < driver.fieldCount(); ++c) {
        EXPECT_EQ(int(fetched->fieldType(c)), int(driver.fieldType(c))) << driver.fieldName(c).toStdString();
        for (int r = 0; r < driver.RecordCount(); ++r) {
            const QVariant a = fetched->valueAt(r, c), b = driver.valueAt(r, c);
            EXPECT_TRUE(sameValue(a, b)) << driver.fieldName(c).toStdString() << " of row " << r << ": "
                                         << a.toString().toStdString() << " (" << a.typeName() << ") against "
                                         << b.toString().toStdString() << " (" << b.typeName() << ")";
        }
    }
}

}  // namespace

// The fetch reads most values from the statement's own result rather than through the driver's QVariant of each;
// what it stores must be what the driver's values would make, whatever the text, number, date or null.
TEST_P(RecordsetQuery, RowsReadFromTheResultEqualTheDriversValues)
{
    ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral(
        "CREATE TABLE T_Nilai (No INT NOT NULL, Teks VARCHAR(50), Harga MONEY, Angka FLOAT, Qty INT, Besar BIGINT, "
        "Aktif SMALLINT, Tanggal DATE, Ubah DATETIME, PRIMARY KEY (No))"))));
    // Aktif is stored as SMALLINT, so the connection is told by name that it holds booleans,
    // before the first fetch. The rows give it 1, 0, null and also 2.
    cnn().setBooleanColumns({QStringLiteral("Aktif")});
    // Values at the edges of their types. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so a detour through double would show. The texts of 16 and 32 letters, and those with
    // a letter outside ASCII at the start or after the sixteenth, vary length and place. Number 7
    // is left free for the SQLite row below.
    const char* const rows[] = {
        "1, 'plain', 200.5, 0.1, 3, 9007199254740993, 1, '2024-02-29', '2024-03-05 08:00:00'",
        "2, 'it''s \"quoted\"', -0.0001, -0.0, -7, -1, 0, '2023-12-31', '1969-07-20 20:17:40'",
        "3, 'naïve café 😀 ÿ', 123456789012345.6789, 1e300, 0, 0, NULL, '9999-12-31', '2037-12-31 23:59:59'",
        "4, '', 0, 5e-324, NULL, NULL, 1, NULL, '2000-01-01 00:00:00'",
        "5, NULL, NULL, NULL, 2147483647, -9223372036854775807, 0, '1971-01-01', NULL",
        "6, '  spaces  ', 99999.9999, 2.2250738585072014e-308, 1, 123, 2, '2024-01-10', '2024-12-31 12:00:00'",
        "8, 'sixteen letters!', 1, 1, 1, 1, 1, NULL, NULL",
        "9, 'thirty-two letters of plain text', 1, 1, 1, 1, 1, NULL, NULL",
        "10, 'more than sixteen letters, then ü', 1, 1, 1, 1, 1, NULL, NULL",
        "11, 'sixteen letters!€', 1, 1, 1, 1, 1, NULL, NULL",
        "12, 'ü first, then only plain letters', 1, 1, 1, 1, 1, NULL, NULL",
    };
    for (const char* r : rows)
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Nilai VALUES (%1)").arg(QString::fromUtf8(r))))
            << r << ": " << cnn().errorText().toStdString();
    if (!isPg()) {
        // SQLite keeps whatever a typed column is given: text where a number or date belongs widens the column.
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO T_Nilai VALUES (7, 42, '12,5', 'x', 'abc', 1.5, 'true', '05/03/2024', '2024-03-05 08:00')")));
        // Date texts beside the program's two forms: a date without time where a time belongs and one with a time
        // where a date belongs, a day or an hour that does not exist, the ISO 'T', an early year, spaces around.
        const char* const dates[] = {
            "13, '2024-03-05', '2024-03-05'",          "14, '2024-02-30', '2024-03-05 24:30:00'",
            "15, '0999-12-31', '2024-03-05T08:00:00'", "16, ' 2024-03-05', '2024-03-05 08:00:00 '",
            "17, '2024-03-05', '2024-03-05 08:00:60'", "18, '2024-03-05 08:00:00', '2024/03/05 08:00:00'",
        };
        for (const char* r : dates)
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Nilai (No, Tanggal, Ubah) VALUES (%1)").arg(QLatin1String(r))))
                << r << ": " << cnn().errorText().toStdString();
        // Starting at 13 leaves out row 7, so the two columns take their types from these date
        // texts alone.
        expectSameAsTheDriversValues(cnn(), QStringLiteral("SELECT Tanggal, Ubah FROM T_Nilai WHERE No >= 13 ORDER BY No"));
    }
    expectSameAsTheDriversValues(cnn(), QStringLiteral("SELECT * FROM T_Nilai ORDER BY No"));
    // Columns picked out of their table order, and a first row, number 4, with an empty text and a
    // null Qty.
    expectSameAsTheDriversValues(cnn(), QStringLiteral("SELECT Teks, Qty, Aktif FROM T_Nilai WHERE No > 3 ORDER BY No"));
    if (isPg()) {
        // The forms the server writes that are read through the driver: NaN and infinities, years outside
        // 1000-9999 and before Christ, fractions of a second, a zone, a time of day, booleans, bytes.
        expectSameAsTheDriversValues(cnn(), QStringLiteral(
            "SELECT * FROM (VALUES "
            "(1, CAST('NaN' AS DOUBLE PRECISION), CAST('NaN' AS NUMERIC), DATE '0999-12-31', "
            " TIMESTAMP '2024-03-05 08:00:00.123456', TIMESTAMPTZ '2024-03-05 08:00:00+07', TIME '10:30:00', true, "
            " CAST('ab' AS BYTEA), CAST('12:00' AS TEXT)), "
            "(2, CAST('-Infinity' AS DOUBLE PRECISION), CAST(-0.5 AS NUMERIC), DATE '0044-03-15 BC', "
            " TIMESTAMP '10000-01-01 00:00:00', TIMESTAMPTZ '1999-12-31 23:59:59.9995+00', TIME '23:59:59.999', false, "
            " CAST('' AS BYTEA), CAST('2024-03-05' AS TEXT)), "
            "(3, CAST('Infinity' AS REAL), CAST(1e-20 AS NUMERIC), DATE 'infinity', TIMESTAMP '2024-03-05 08:00:00.9996', "
            " CAST(NULL AS TIMESTAMPTZ), CAST(NULL AS TIME), CAST(NULL AS BOOLEAN), CAST(NULL AS BYTEA), "
            " CAST(NULL AS TEXT)), "
            "(4, CAST(1.5 AS REAL), CAST(2 AS NUMERIC), DATE '2024-02-29', TIMESTAMP '2024-03-05 08:00:00', "
            " TIMESTAMPTZ '2024-03-05 08:00:00+00', TIME '00:00:00', true, CAST('x' AS BYTEA), CAST('' AS TEXT)) "
            ") v (No, Angka, Harga, Tanggal, Ubah, UbahZona, Jam, Ya, Isi, Teks) ORDER BY No"));
    }
}

// A TEST_P suite runs only for the parameters it is instantiated with, so without this line the
// RecordsetQuery tests would not run. The tests on sets in memory need no backend and stand
// outside it.
ERP_DB_TEST_SUITE(RecordsetQuery);
