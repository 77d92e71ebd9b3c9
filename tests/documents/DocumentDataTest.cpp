#include "BackendDatabase.h"
#include "DbTest.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentData.h"
#include "masters/pattern/ApprovalGuard.h"

#include "QStringPrinters.h"

#include <functional>
#include <optional>

namespace {

// A document of one kind in tables two kinds share (Tipe in the key), declared as the documents declare theirs:
// the list sorted newest first, one look-up of its own ("OPEN": the unposted ones, in the query's order) and the
// lines by number and kind.
class ShapeData : public DocumentData {
public:
    explicit ShapeData(const QString& kind) : DocumentData(1), m_kind(kind)
    {
        declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}, {QStringLiteral("OPEN"), QString()}});
    }
    QString NoFaktur, Note;

    void GetData() override
    {
        readText(*m_rs, "NoFaktur", NoFaktur);
        readText(*m_rs, "Note", Note);
    }
    void OpenDataDtl(const QString& number)
    {
        openSlot(SlotQuery{1, " select a.*, a.Qty * 2 as Twice from Doc_Shape_Line a", "NoFaktur", true, "a.StockId"}, number);
    }
    using DocumentData::deleteHeld;
    using DocumentData::deleteUnposted;
    using DocumentData::writeFields;
    using DocumentData::FindInto;
    using DocumentData::OnNull;
    using DocumentData::readFields;
    using DocumentData::Verdict;
    bool FindData(const QString& number, FindInto into)
    {
        Sql s(" select * from Doc_Shape A where");
        s << documentCondition(QStringLiteral("A."), QStringLiteral("NoFaktur"), number) << " and A.Tipe=";
        s.bind(m_kind);
        return findHeader(s, into);
    }

protected:
    Sql selectSql() const override
    {
        Sql s(" select * from Doc_Shape A where");
        s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe=";
        s.bind(m_kind);
        if (headerMode() == QLatin1String("OPEN"))
            s << " and A.Posted=0";
        s << " order by A.NoFaktur";
        return s;
    }
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    QString documentKind() const override { return m_kind; }

private:
    QString m_kind;
};

QStringList columnOf(db::Recordset& rs, const char* field)
{
    QStringList out;
    if (!rs.isOpen())
        return {QStringLiteral("<closed>")};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs.text(QString::fromLatin1(field));
    return out;
}

class DocumentDataShapes : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table Doc_Shape (PTID varchar(3) not null, LOID varchar(3) not null, Tipe varchar(1) not null, "
             "NoFaktur varchar(20) not null, Note varchar(50), Posted int default 0, "
             "primary key (PTID, LOID, Tipe, NoFaktur))");
        exec("create table Doc_Shape_Line (PTID varchar(3) not null, LOID varchar(3) not null, Tipe varchar(1) not null, "
             "NoFaktur varchar(20) not null, StockId varchar(20), Qty numeric(18,4))");
        // Kind B: X-1 open, X-2 posted, X-3 open; kind R reuses X-1 with lines of its own; another location's X-1.
        add("B", "X-2", "second", 1, {"B2"});
        add("B", "X-1", "first", 0, {"B1b", "B1a"});
        add("B", "X-3", "third", 0, {});
        add("R", "X-1", "return", 0, {"R1"});
        exec("insert into Doc_Shape (PTID, LOID, Tipe, NoFaktur, Note, Posted) values (?, 'ZZ', 'B', 'X-1', 'elsewhere', 0)",
             {sPTID});
        exec("insert into Doc_Shape_Line (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, 'ZZ', 'B', 'X-1', 'ZZ1', 1)",
             {sPTID});
    }
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }
    void add(const char* kind, const char* no, const char* note, int posted, const QStringList& stocks)
    {
        exec("insert into Doc_Shape (PTID, LOID, Tipe, NoFaktur, Note, Posted) values (?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, kind, no, note, posted});
        for (const QString& s : stocks)
            exec("insert into Doc_Shape_Line (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, ?, ?, ?, ?, 3)",
                 {sPTID, sLOID, kind, no, s});
    }
};
ERP_DB_TEST_SUITE(DocumentDataShapes);

// The header set opens in the declared modes with their sorts; a mode the class did not declare opens an
// empty set that still has the list's columns and survives a Refresh.
TEST_P(DocumentDataShapes, HeaderModesOpenWithTheirSortAndAnUnknownModeOpensEmpty)
{
    struct Case {
        const char* name;
        bool list;         // OpenData rather than OpenDataLookUp(mode)
        const char* mode;
        QStringList numbers;
    };
    const Case cases[] = {
        {"the list, sorted as declared", true, "", {"X-3", "X-2", "X-1"}},
        {"a declared look-up, in the query's order", false, "OPEN", {"X-1", "X-3"}},
        {"the default look-up, which this class does not declare", false, "LookUp", {}},
        {"a mode no class knows", false, "TTC", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeData d(QStringLiteral("B"));
        if (c.list)
            d.OpenData();
        else
            d.OpenDataLookUp(QString::fromLatin1(c.mode));
        EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        db::Recordset& rs = *d.DataSource(0);
        ASSERT_TRUE(rs.isOpen());
        EXPECT_GE(rs.fieldIndex(QStringLiteral("Note")), 0);
        EXPECT_EQ(columnOf(rs, "NoFaktur"), c.numbers);
        d.Refresh();
        EXPECT_TRUE(rs.isOpen());
        EXPECT_EQ(columnOf(rs, "NoFaktur"), c.numbers) << "after Refresh";
    }
}

// The lines of a number are the document's own: its kind, its company and location.
TEST_P(DocumentDataShapes, LineSlotsOpenTheRowsOfTheDocumentsKind)
{
    for (const auto& [kind, stocks] : {std::pair<const char*, QStringList>{"B", {"B1a", "B1b"}}, {"R", {"R1"}}}) {
        SCOPED_TRACE(kind);
        ShapeData d(QString::fromLatin1(kind));
        d.OpenDataDtl(QStringLiteral("X-1"));
        db::Recordset& lines = *d.DataSource(1);
        EXPECT_EQ(columnOf(lines, "StockId"), stocks);
        lines.MoveFirst();
        EXPECT_DOUBLE_EQ(lines.number(QStringLiteral("Twice")), 6);
    }
}

// A find reads the document into the properties; into a set of its own it leaves the list's rows and current
// row alone, through the header set it leaves that set closed; a number not there changes no property.
TEST_P(DocumentDataShapes, FindReadsTheDocumentAndLeavesTheListAsDeclared)
{
    using Into = ShapeData::FindInto;
    struct Case {
        const char* name;
        Into into;
        const char* number;
        bool found;
        QStringList listAfter;
    };
    const Case cases[] = {
        {"own set, found", Into::OwnSet, "X-2", true, {"X-3", "X-2", "X-1"}},
        {"own set, not there", Into::OwnSet, "X-9", false, {"X-3", "X-2", "X-1"}},
        {"header set, found", Into::HeaderSetClosed, "X-2", true, {"<closed>"}},
        {"header set, not there", Into::HeaderSetClosed, "X-9", false, {"<closed>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeData d(QStringLiteral("B"));
        d.OpenData();
        d.LastRec();  // X-1
        d.NoFaktur = QStringLiteral("before");
        d.Note = QStringLiteral("before");
        EXPECT_EQ(d.FindData(QString::fromLatin1(c.number), c.into), c.found);
        EXPECT_EQ(d.NoFaktur, c.found ? QString::fromLatin1(c.number) : QStringLiteral("before"));
        EXPECT_EQ(d.Note, c.found ? QStringLiteral("second") : QStringLiteral("before"));
        db::Recordset& rs = *d.DataSource(0);
        if (c.into == Into::OwnSet) {
            EXPECT_EQ(rs.text(QStringLiteral("NoFaktur")), QStringLiteral("X-1")) << "the list's current row";
        }
        EXPECT_EQ(columnOf(rs, "NoFaktur"), c.listAfter);
    }
}

// A row read from one table of columns: each column into its property by the property's type; a NULL keeps
// the property or empties it as asked, a column the row lacks always keeps it.
TEST_P(DocumentDataShapes, RowsReadFromOneTableKeepOrEmptyNullsAsAsked)
{
    exec("create table Doc_Read (K varchar(5) not null, T varchar(20), I int, D numeric(18,4), F int, Dt date)");
    exec("insert into Doc_Read (K, T, I, D, F, Dt) values ('full', 'abc', 3, 2.25, 0, ?)", {QDate(2026, 3, 10)});
    exec("insert into Doc_Read (K, T, I, D, F, Dt) values ('none', NULL, NULL, NULL, NULL, NULL)");
    struct Props {
        QString t;
        int i;
        double d;
        bool f;
        QDate dt;
        QString missing;
    };
    const Props before{QStringLiteral("was"), 7, 7.5, true, QDate(2020, 1, 1), QStringLiteral("kept")};
    const QDate empty(1899, 12, 30);
    struct Case {
        const char* row;
        ShapeData::OnNull onNull;
        Props after;
    };
    const Case cases[] = {
        {"full", ShapeData::OnNull::Keep, {"abc", 3, 2.25, false, QDate(2026, 3, 10), "kept"}},
        {"full", ShapeData::OnNull::Empty, {"abc", 3, 2.25, false, QDate(2026, 3, 10), "kept"}},
        {"none", ShapeData::OnNull::Keep, before},
        {"none", ShapeData::OnNull::Empty, {"", 0, 0, false, empty, "kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.onNull == ShapeData::OnNull::Keep ? " keep" : " empty"));
        db::Recordset rs;
        ASSERT_TRUE(cnn().fill(QStringLiteral("select * from Doc_Read where K=?"), rs, {QString::fromLatin1(c.row)}));
        Props p = before;
        ShapeData::readFields(rs, {{"T", &p.t}, {"I", &p.i}, {"D", &p.d}, {"F", &p.f}, {"Dt", &p.dt}, {"Missing", &p.missing}},
                              c.onNull, empty);
        EXPECT_EQ(p.t, c.after.t);
        EXPECT_EQ(p.i, c.after.i);
        EXPECT_DOUBLE_EQ(p.d, c.after.d);
        EXPECT_EQ(p.f, c.after.f);
        EXPECT_EQ(p.dt, c.after.dt);
        EXPECT_EQ(p.missing, c.after.missing);
    }
}

// The held delete: only an unposted document goes (with its lines), and only when the document's own check
// agrees; a refusal says nothing, a failure anywhere is told once and leaves every row as it was.
TEST_P(DocumentDataShapes, TheHeldDeleteTakesOnlyAnUnpostedDocumentAndNothingOnAFailure)
{
    const auto rows = [this] {
        QStringList out;
        for (const char* table : {"Doc_Shape", "Doc_Shape_Line"}) {
            db::Recordset rs;
            const QString sql = QStringLiteral("select * from ") + QLatin1String(table)
                                + (QLatin1String(table) == QLatin1String("Doc_Shape_Line") ? QStringLiteral(" order by LOID, Tipe, NoFaktur, StockId")
                                                                         : QStringLiteral(" order by LOID, Tipe, NoFaktur"));
            EXPECT_TRUE(cnn().fill(sql, rs));
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int col = 0; col < rs.fieldCount(); ++col)
                    row << rs.value(col).toString();
                out << QLatin1String(table) + QLatin1Char(':') + row.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    const auto remove = [](const char* number, std::optional<ShapeData::Verdict> verdict) {
        const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
        std::function<ShapeData::Verdict()> check;
        if (verdict)
            check = [v = *verdict] { return v; };
        return ShapeData::deleteUnposted(QStringLiteral("Shape ") + QString::fromLatin1(number),
                                         QStringLiteral("select Posted from Doc_Shape") + where,
                                         {sPTID, sLOID, QString::fromLatin1(number)},
                                         {{QStringLiteral("delete from Doc_Shape_Line") + where, {}},
                                          {QStringLiteral("delete from Doc_Shape") + where, {}}},
                                         check);
    };
    struct Case {
        const char* name;
        const char* number;
        std::optional<ShapeData::Verdict> verdict;
        bool deleted;
        int told;
    };
    const Case cases[] = {
        {"unposted", "X-1", std::nullopt, true, 0},
        {"unposted, its own check agrees", "X-1", ShapeData::Verdict::Delete, true, 0},
        {"posted", "X-2", std::nullopt, false, 1},
        {"not there", "X-9", std::nullopt, false, 1},
        {"its own check keeps it", "X-1", ShapeData::Verdict::Keep, false, 0},
        {"its own check fails", "X-1", ShapeData::Verdict::Failed, false, 1},
    };
    const QStringList start = rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(remove(c.number, c.verdict), c.deleted);
        const QStringList told = prompter.takeTexts();
        EXPECT_EQ(told.size(), c.told);
        if (c.told == 1 && !c.verdict) {
            EXPECT_EQ(told, QStringList{ApprovalGuard::staleText(QStringLiteral("Shape ") + QLatin1String(c.number))});
        }
        const QStringList after = rows();
        if (!c.deleted) {
            EXPECT_EQ(after, start);
            continue;
        }
        // The document and its lines are gone; the other kind's X-1 and the other location's stay.
        QStringList expected;
        for (const QString& r : start)
            if (!(r.contains(QStringLiteral("|") + sLOID + QStringLiteral("|B|X-1|"))))
                expected << r;
        EXPECT_EQ(after, expected);
        EXPECT_EQ(after.size(), start.size() - 3);
        // Put it back for the next case.
        add("B", "X-1", "first", 0, {"B1b", "B1a"});
        ASSERT_EQ(rows(), start);
    }
    // Each statement failing in turn: told once, nothing changed.
    int n = 1;
    for (; n < 20; ++n) {
        cnn().failStatement(n);
        const bool done = remove("X-1", std::nullopt);
        cnn().failStatement(0);
        if (done)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1) << n;
        ASSERT_EQ(rows(), start) << "statement " << n;
    }
    EXPECT_GT(n, 3);
}

}  // namespace

// The delete of a document while it is as listed: a document changed meanwhile is told and kept, a step of the
// document's own that fails is told and leaves everything, and only then are the rows gone.
TEST_P(DocumentDataShapes, TheDeleteAsListedKeepsAChangedDocumentAndEverythingOnAFailedStep)
{
    const auto rowsOf = [this](const char* number) {
        int n = 0;
        for (const char* table : {"Doc_Shape", "Doc_Shape_Line"})
            n += cnn().scalar(QStringLiteral("select count(*) from %1 where LOID=? and Tipe='B' and NoFaktur=?").arg(QLatin1String(table)),
                              {sLOID, QString::fromLatin1(number)})
                     .toInt();
        return n;
    };
    struct Case {
        const char* name;
        const char* number;
        bool firstStep, lastStep;
        bool deleted;
    };
    const Case cases[] = {
        {"posted since it was listed", "X-2", true, true, false},
        {"its first step fails", "X-1", false, true, false},
        {"its last step fails", "X-1", true, false, false},
        {"as listed", "X-1", true, true, true},
    };
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = rowsOf(c.number);
        ASSERT_GT(before, 0);
        ShapeData::deleteHeld(QStringLiteral("Shape ") + QLatin1String(c.number),
                              QStringLiteral("select NoFaktur from Doc_Shape") + where + QStringLiteral(" and coalesce(Posted,0)=0"),
                              {sPTID, sLOID, QString::fromLatin1(c.number)},
                              {{QStringLiteral("delete from Doc_Shape_Line") + where, {}},
                               {QStringLiteral("delete from Doc_Shape") + where, {}}},
                              [&] { return c.firstStep || (sErrMsg = QStringLiteral("first"), false); },
                              [&] { return c.lastStep || (sErrMsg = QStringLiteral("last"), false); });
        EXPECT_EQ(rowsOf(c.number), c.deleted ? 0 : before);
        EXPECT_EQ(prompter.takeTexts().size(), c.deleted ? 0 : 1);
        EXPECT_EQ(nErrNo, 0);
        EXPECT_TRUE(sErrMsg.isEmpty());
    }
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Doc_Shape where NoFaktur='X-1'")).toInt(), 2);  // the other kind's and location's
}

// The list's field writes: texts as typed, a null text as '', only on the document of the kind named; a
// failure told.
TEST_P(DocumentDataShapes, FieldWritesStoreTextsAsTypedOnTheDocumentOfTheirKindOnly)
{
    const auto note = [this](const char* kind) {
        return cnn().scalar(QStringLiteral("select Note from Doc_Shape where PTID=? and LOID=? and Tipe='%1' and NoFaktur='X-1'")
                                .arg(QLatin1String(kind)),
                            {sPTID, sLOID});
    };
    const QString typed = QStringLiteral("it's \\ a 'note'");
    ASSERT_TRUE(ShapeData::writeFields(QStringLiteral("Doc_Shape"), QStringLiteral("NoFaktur"), QStringLiteral("X-1"),
                                       QStringLiteral("B"), {{"Note", typed}, {"Posted", 0}}));
    EXPECT_EQ(note("B").toString(), typed);
    EXPECT_EQ(note("R").toString(), QStringLiteral("return"));
    ASSERT_TRUE(ShapeData::writeFields(QStringLiteral("Doc_Shape"), QStringLiteral("NoFaktur"), QStringLiteral("X-1"),
                                       QStringLiteral("B"), {{"Note", QString()}}));
    EXPECT_FALSE(note("B").isNull());
    EXPECT_EQ(note("B").toString(), QString());
    cnn().failStatement(1);
    EXPECT_FALSE(ShapeData::writeFields(QStringLiteral("Doc_Shape"), QStringLiteral("NoFaktur"), QStringLiteral("X-1"),
                                        QStringLiteral("B"), {{"Note", QStringLiteral("lost")}}));
    cnn().failStatement(0);
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(note("B").toString(), QString());
}
