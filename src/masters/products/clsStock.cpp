#include "masters/products/clsStock.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace {

const char* const kPriceLetters = "ABCDEF";

QString levelColumn(const char* stem, int level)
{
    return QString::fromLatin1(stem) + QLatin1Char(kPriceLetters[level]);
}

ui::GridColumn column(const char* caption, const char* field, int width, int align, const char* format,
                      const char* kind = "")
{
    return ui::GridColumn{QString::fromUtf8(caption), QString::fromUtf8(field), width, align,
                          QString::fromUtf8(format), QString::fromUtf8(kind)};
}

}  // namespace

clsStock::clsStock() : MasterData(LayoutTime::AtCreation), m_rs2(std::make_unique<db::Recordset>())
{
    InitListField();
}

clsStock::~clsStock() = default;

db::Recordset* clsStock::DataSource(int index)
{
    if (index == 0)
        return m_rs.get();
    if (index == 1)
        return m_rs2.get();
    return nullptr;
}

// The columns that the product query joins or computes search their own expressions.
void clsStock::InitListField()
{
    setLayout({{"No. Produk", "StockId", 2000, 0, ""},
               {"HS Code", "HSCode", 1500, 0, ""},
               {"Lartas", "HSLartas", 1500, 0, ""},
               {"Nama Produk", "StockName", 5000, 0, ""},
               {"Cur", "JualCUr", 600, 0, ""},
               {"Unit", "Unit", 700, 0, ""},
               {"Price List", "HJUALA", 1200, 1, "#,##0.00"},
               {"%User", "Disc_User", 800, 0, "", "cc.Disc_User"},
               {"%Reseller", "Disc_Reseller", 800, 0, "", "cc.Disc_Reseller"},
               {"Tokopedia", "HJUALB", 1200, 1, "#,##0.00"},
               {"E-Catalog", "HJUALC", 1200, 1, "#,##0.00"},
               {"H-Medan", "HJUALD", 1200, 1, "#,##0.00"},
               {"H-Jakarta", "HJUALE", 1200, 1, "#,##0.00"},
               {"Kategori", "Kategori_Id", 1300, 0, ""},
               {"Lokasi", "RakNo", 1000, 0, "", "COALESCE(bb.RakNo, '')"},
               {"Merek", "Merek_Id", 1300, 0, ""},
               {"Tipe", "Tipe_Id", 2000, 0, ""},
               {"Ukuran/Keterangan", "Ukuran", 3500, 0, ""},
               {"P", "IsBuild", 500, 2, ""},
               {"Max Qty", "Max_Qty", 1000, 1, "#,##0.00", "COALESCE(bb.MaxQty, 0)"},
               {"Min Qty", "Min_Qty", 1000, 1, "#,##0.00", "COALESCE(bb.MinQty, 0)"},
               {"Operator", "Operator", 1000, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

QStringList clsStock::keyFields() const { return {QStringLiteral("StockId")}; }

// --- queries -------------------------------------------------------------------------------------------------

// The product columns of the whole list: what its layout shows. A list of every product is read often and
// runs to hundreds of thousands of rows, so it carries no more; GetData completes a row of it from the
// product's own record (kRestColumns).
const char* const kListColumns =
    "a.StockId, a.HSCode, a.HSLartas, a.StockName, a.JualCur, a.Unit, a.HJualA, a.HJualB, a.HJualC, a.HJualD, a.HJualE,"
    " a.Kategori_Id, a.Merek_Id, a.Tipe_Id, a.Ukuran, a.IsBuild, a.Operator, a.Last_Mod_Date";
const char* const kRestColumns =
    "Packing, HBeli, PHJualA, PHJualB, PHJualC, PHJualD, PHJualE, PHJualF, HJualF, IsStock, BeliCur, HSKet, HS_BM,"
    " HS_PPH, Scope_Approve";

MasterData::Sql clsStock::productQuery(bool withSaldo, const Sql& join, const Sql& condition, bool wholeList) const
{
    Sql sql(QStringLiteral(" select ") + QString::fromLatin1(wholeList ? kListColumns : "a.*")
            + QStringLiteral(", COALESCE(bb.MaxQty, 0) as Max_qty, COALESCE(bb.MinQty, 0) as Min_qty,"
                             " COALESCE(bb.RakNo, '') as Rakno, cc.Disc_User, cc.Disc_Reseller"));
    if (withSaldo)
        sql << ", 0.0 as Saldo";
    // The activity test is written so that the planner sees how many rows pass it (a function around the
    // column hides that and costs a sort of the whole list on PostgreSQL).
    // The location's limits are found by the product alone on SQLite, the company and location compared on the
    // row found: by its key of company, location and product the planner would compare three texts without
    // regard to case at every step of each search instead of one, the larger part of reading the whole list.
    // A unary plus keeps the column's collation and keeps the column out of the choice of index.
    const QString plus = oCnn && oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+") : QString();
    sql << " from Inv_Stock a " << join
        << " left join Inv_Stock_Disc cc on cc.Kategori_Id = a.Kategori_Id and cc.Merek_Id = a.Merek_Id"
           " and cc.Tipe_Id = a.Tipe_Id"
           " left join Inv_Stock_MaxMin bb on bb.StockId = a.StockId and "
        << plus + QStringLiteral("bb.PTID=");
    sql.bind(sPTID) << " and " + plus + QStringLiteral("bb.LOID=");
    sql.bind(sLOID) << " where (a.isaktif is null or a.isaktif = 0) " << condition << " order by a.StockId";
    return sql;
}

MasterData::Sql clsStock::selectSql() const { return productQuery(false, Sql(), Sql(), true); }

void clsStock::OpenData() { fillWholeList(*m_rs); }

namespace {

// A code as SQLite's NOCASE collation tells codes apart: only the letters A to Z have a case.
void appendNoCase(QString& key, QStringView code)
{
    // The length first, so that the parts of a key of several codes cannot run into each other.
    const qsizetype at = key.size(), n = code.size();
    key.resize(at + 2 + n);
    char16_t* out = reinterpret_cast<char16_t*>(key.data()) + at;
    *out++ = char16_t(n & 0xffff);
    *out++ = char16_t(n >> 16);
    const char16_t* in = code.utf16();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = in[i] >= u'A' && in[i] <= u'Z' ? char16_t(in[i] + 32) : in[i];
}

bool isAscii(QStringView code)
{
    for (const QChar c : code)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The codes as the database compares them without regard to case. SQLite's NOCASE folds A to Z alone.
// PostgreSQL's case-insensitive texts compare as their lower() in the database's collation: a code of ASCII
// alone folds as NOCASE does wherever the server folds A to Z so (not under a Turkish collation, checked each
// time), every other code as the server folds it, asked of the server for those codes alone.
class CodeFold {
public:
    explicit CodeFold(bool byServer) : m_byServer(byServer) {}

    // Notes a code the server must fold (none of ASCII alone).
    void need(QStringView code)
    {
        if (!isAscii(code))
            m_folded.insert(code.toString(), QString());
    }
    // Whether the server must be asked (PostgreSQL): what to ask is question(), and take() keeps the answer.
    bool byServer() const { return m_byServer; }
    // The folds of the codes noted, with a text of every ASCII character first: the codes bound as one array.
    MasterData::Sql question()
    {
        QString probe;
        for (char16_t c = 1; c < 0x80; ++c)
            probe += QChar(c);
        m_asked = m_folded.keys();
        m_asked.prepend(probe);
        db::ArrayParameter array(*oCnn);
        for (const QString& code : std::as_const(m_asked))
            array.append(code);
        MasterData::Sql sql(" select lower(t.code) from unnest(CAST(");
        sql.bind(array.text()) << " AS text[])) with ordinality as t(code, n) order by t.n";
        return sql;
    }
    // Keeps the server's folds; false when it folds ASCII otherwise than NOCASE (or the answer does not hold
    // one fold for each code asked).
    bool take(const db::Recordset& answer)
    {
        if (answer.RecordCount() != m_asked.size())
            return false;
        QString ascii, server;
        appendNoCase(ascii, m_asked[0]);
        appendNoCase(server, answer.textAt(0, 0));
        for (int r = 1; r < answer.RecordCount(); ++r)
            m_folded[m_asked[r]] = answer.textAt(r, 0).toString();
        return server == ascii;
    }
    // Appends the folded code to a key, its length first (a server's fold holds no A to Z: NOCASE keeps it).
    void append(QString& key, QStringView code) const
    {
        if (!m_byServer || isAscii(code))
            return appendNoCase(key, code);
        appendNoCase(key, m_folded.value(code.toString()));
    }

private:
    bool m_byServer;
    QHash<QString, QString> m_folded;
    QStringList m_asked;
};

// An order of codes in which the codes NOCASE takes for equal are equal: the code points of the folded texts.
int compareNoCase(QStringView a, QStringView b)
{
    auto unit = [](char16_t u) {
        const int f = u >= u'A' && u <= u'Z' ? u + 32 : u;
        return f < 0xd800 ? f : (f >= 0xe000 ? f - 0x800 : f + 0x2000);
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = unit(a[i].unicode()), y = unit(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Whether the set's texts in `col` stand in that order, each after the one before.
bool inNoCaseOrder(const db::Recordset& rs, int col)
{
    for (int r = 1; r < rs.RecordCount(); ++r)
        if (compareNoCase(rs.textAt(r - 1, col), rs.textAt(r, col)) >= 0)
            return false;
    return true;
}

}  // namespace

// The whole list: the same rows and columns as selectSql(), the location's limits and the discount rules
// joined here. The database joins them comparing texts without regard to case at every step of every search
// or comparison (SQLite searching each table's index once for every product; PostgreSQL folding both texts of
// every comparison): most of the list's time at a few hundred thousand products. Here each table is read once
// and joined through its keys folded as the database folds them (CodeFold), which finds the rows the
// statement's join does (both keys are unique: the limits' company, location and product; the rule's category,
// brand and type). Each joined value is stored as the statement's would be: an absent limit's 0 and '', an
// absent rule's null. A server that folds ASCII otherwise is left to the statement.
bool clsStock::fillWholeList(db::Recordset& rs)
{
    // A grid bound to the set hears of it once, when every column is there.
    bool filled;
    {
        const QSignalBlocker quiet(&rs);
        filled = joinWholeList(rs);
    }
    emit rs.rowsReset();
    emit rs.currentChanged(rs.AbsolutePosition() - 1);
    return filled;
}

bool clsStock::joinWholeList(db::Recordset& rs)
{
    const bool sqlite = oCnn && oCnn->backend() == db::Backend::SQLite;
    const Sql whole = selectSql();
    Sql products(QStringLiteral(" select ") + QString::fromLatin1(kListColumns)
                 + QStringLiteral(" from Inv_Stock a where (a.isaktif is null or a.isaktif = 0) order by a.StockId"));
    Sql limits(" select StockId, COALESCE(MaxQty, 0) as Max_qty, COALESCE(MinQty, 0) as Min_qty,"
               " COALESCE(RakNo, '') as Rakno from Inv_Stock_MaxMin where PTID = ");
    limits.bind(sPTID) << " and LOID = ";
    limits.bind(sLOID);
    if (sqlite)
        limits << " order by StockId";
    const Sql rules(" select Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller from Inv_Stock_Disc");
    const auto fail = [&] {
        // Told as the statement's own failure; the set is left closed, as a failed reading leaves it.
        rs.reset(oCnn, whole.text, whole.params);
        rs.close();
        return false;
    };
    const std::unique_ptr<db::Recordset> lim = openNew(limits);
    if (nErrNo != 0 || !lim->isOpen())
        return fail();
    const std::unique_ptr<db::Recordset> disc = openNew(rules);
    if (nErrNo != 0 || !disc->isOpen())
        return fail();
    if (!openInto(rs, products))
        return fail();

    const int stockCol = rs.fieldIndex(QStringLiteral("StockId"));
    const int codeCols[3] = {rs.fieldIndex(QStringLiteral("Kategori_Id")), rs.fieldIndex(QStringLiteral("Merek_Id")),
                             rs.fieldIndex(QStringLiteral("Tipe_Id"))};
    const int rows = rs.RecordCount(), limitRows = lim->RecordCount();
    CodeFold fold(!sqlite);
    if (fold.byServer()) {
        for (int r = 0; r < rows; ++r) {
            fold.need(rs.textAt(r, stockCol));
            for (const int c : codeCols)
                fold.need(rs.textAt(r, c));
        }
        for (int l = 0; l < limitRows; ++l)
            fold.need(lim->textAt(l, 0));
        for (int d = 0; d < disc->RecordCount(); ++d)
            for (int c = 0; c < 3; ++c)
                fold.need(disc->textAt(d, c));
        const std::unique_ptr<db::Recordset> answer = openNew(fold.question());
        if (nErrNo != 0 || !answer->isOpen())
            return fail();
        if (!fold.take(*answer))
            return openInto(rs, whole);
    }

    QString key;
    QHash<QString, int> ruleRow;
    ruleRow.reserve(disc->RecordCount());
    for (int r = 0; r < disc->RecordCount(); ++r) {
        key.resize(0);
        for (int c = 0; c < 3; ++c)
            fold.append(key, disc->textAt(r, c));
        ruleRow.insert(key, r);
    }
    std::vector<int> limitOf(size_t(rows), -1), ruleOf(size_t(rows), -1);
    if (sqlite && inNoCaseOrder(rs, stockCol) && inNoCaseOrder(*lim, 0)) {
        // Both in one order (as SQLite gives them, both sorted by the code without regard to case): merged.
        for (int r = 0, l = 0; r < rows && l < limitRows; ++r) {
            const QStringView code = rs.textAt(r, stockCol);
            int c = -1;
            while (l < limitRows && (c = compareNoCase(lim->textAt(l, 0), code)) < 0)
                ++l;
            if (l < limitRows && c == 0)
                limitOf[size_t(r)] = l;
        }
    } else {
        QHash<QString, int> limitRow;
        limitRow.reserve(limitRows);
        for (int l = 0; l < limitRows; ++l) {
            key.resize(0);
            fold.append(key, lim->textAt(l, 0));
            limitRow.insert(key, l);
        }
        for (int r = 0; r < rows; ++r) {
            key.resize(0);
            fold.append(key, rs.textAt(r, stockCol));
            limitOf[size_t(r)] = limitRow.value(key, -1);
        }
    }
    for (int r = 0; r < rows; ++r) {
        // A null code matches no rule (an empty one matches the rule of empty codes).
        if (rs.isNullAt(r, codeCols[0]) || rs.isNullAt(r, codeCols[1]) || rs.isNullAt(r, codeCols[2]))
            continue;
        key.resize(0);
        for (const int c : codeCols)
            fold.append(key, rs.textAt(r, c));
        ruleOf[size_t(r)] = ruleRow.value(key, -1);
    }
    // The names and types the statement gives its columns: the names as the tables' own statements give them
    // (PostgreSQL folds them to lower case). On SQLite an expression's type is its first value's and a column of
    // the rules its declared type's; PostgreSQL states each column's type, the same in the tables' statements as
    // in the joined one.
    const QVariant zero = qlonglong(0), empty = QStringLiteral("");
    const struct {
        int col;
        QVariant absent;
    } limitColumns[] = {{1, zero}, {2, zero}, {3, empty}};
    for (const auto& c : limitColumns)
        rs.appendColumn(lim->fieldName(c.col), sqlite ? db::FieldType::Text : lim->fieldType(c.col), !sqlite,
                        [&](int r) {
                            const int l = limitOf[size_t(r)];
                            return l < 0 ? c.absent : lim->valueAt(l, c.col);
                        });
    for (const int col : {3, 4})
        rs.appendColumn(disc->fieldName(col), sqlite ? db::FieldType::Number : disc->fieldType(col), true,
                        [&](int r) {
                            const int d = ruleOf[size_t(r)];
                            return d < 0 ? QVariant() : disc->valueAt(d, col);
                        });
    rs.setRefill([this](db::Recordset& again) { return fillWholeList(again); });
    sSQL = whole.text;
    return true;
}

void clsStock::OpenDataLookUp(const Sql& strFilter)
{
    Sql filter;
    if (strFilter.text.isEmpty()) {
        filter << " and a.StockId = ";
        filter.bind(m_stockId);
    } else {
        filter << " and (" << strFilter << ")";
    }

    bool withSaldo = true;
    Sql join, condition;
    if (m_lookUpTipe == QLatin1String("B")) {
        condition << " and COALESCE(a.IsBuild, 0) = 0";
    } else if (m_lookUpTipe == QLatin1String("S")) {
        join << " inner join Inv_Kategori k on k.Kategori_Id = a.Kategori_Id";
        condition << " and k.IsSales = 1";
    } else if (m_lookUpTipe != QLatin1String("A")) {
        // The products listed for the customer at the login location.
        withSaldo = false;
        join << " inner join Inv_Customer_Stock b on b.StockId = a.StockId and" << scopeCondition(QStringLiteral("b."))
             << " and b.Cust_Id = ";
        join.bind(m_custId);
    }
    // The salesman's brands: only the brands assigned to the customer for this salesman at the login
    // location, on top of what the mode lists.
    if (bGenViewStockSales && !m_salesId.trimmed().isEmpty()) {
        condition << " and exists (select 1 from Inv_Sales_Customer sc where" << scopeCondition(QStringLiteral("sc."))
                  << " and sc.Merek_Id = a.Merek_Id and sc.cust_Id = ";
        condition.bind(m_custId) << " and sc.Sales_Id = ";
        condition.bind(m_salesId) << ")";
    }
    condition << filter;
    openInto(*m_rs, productQuery(withSaldo, join, condition, false));
}

void clsStock::CloseData()
{
    if (m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
}

void clsStock::openSecond(const Sql& query) { openInto(*m_rs2, query); }

void clsStock::OpenDataScope(const QString& xStockId)
{
    m_layout2 = {column("No", "", 280, 0, ""),
                 column("Produk", "StockId2", 2000, 0, ""),
                 column("", "", 300, 0, "", "1"),
                 column("Nama Produk", "StockName", 3500, 0, ""),
                 column("Unit", "Unit", 1000, 0, ""),
                 column("Packing List", "PackingList", 1000, 2, "X"),
                 column("Qty", "Qty", 900, 1, "#,##0.00")};
    Sql sql(" select * from Inv_Stock_Scope_Delivery where Type = '1' and StockId = ");
    sql.bind(xStockId) << " order by SeqNo";
    openSecond(sql);
}

void clsStock::OpenDataPack(const QString& xStockId)
{
    m_layout2 = {column("No", "", 280, 0, ""),
                 column("Nama Produk", "StockName", 3500, 0, ""),
                 column("Unit", "Unit", 1000, 0, ""),
                 column("Qty", "Qty", 900, 1, "#,##0.00")};
    Sql sql(" select * from Inv_Stock_Scope_Delivery where Type = '2' and StockId = ");
    sql.bind(xStockId) << " order by SeqNo";
    openSecond(sql);
}

void clsStock::OpenDataStockGdgMaxMin(const QString& xStockId)
{
    m_layout2 = {column("No", "", 280, 0, ""),
                 column("Gudang", "Gudang_Id", 2500, 0, ""),
                 column("Min", "MinQty", 900, 1, "#,##0.##"),
                 column("Max", "MaxQty", 900, 1, "#,##0.##")};
    Sql sql(" select g.Gudang_Id, COALESCE(m.MaxQty, 0) as MaxQty, COALESCE(m.MinQty, 0) as MinQty"
            " from Inv_Gudang g left join Inv_Stock_Gdg_MaxMin m on m.PTID = g.PTID and m.LOID = g.LOID"
            " and m.Gudang_Id = g.Gudang_Id and m.StockId = ");
    sql.bind(xStockId) << " where" << scopeCondition(QStringLiteral("g.")) << " order by g.Gudang_Id";
    openSecond(sql);
}

// --- reading -------------------------------------------------------------------------------------------------

void clsStock::GetData()
{
    readRecord(*m_rs);
    // A row of the whole list lacks the columns it does not show: they come from the product's record.
    if (m_rs->fieldIndex(QStringLiteral("HBeli")) >= 0 || m_rs->fieldIndex(QStringLiteral("StockId")) < 0 || m_rs->Eof()
        || m_rs->Bof())
        return;
    Sql sql(QStringLiteral(" select ") + QString::fromLatin1(kRestColumns) + QStringLiteral(" from Inv_Stock where StockId = "));
    sql.bind(m_rs->value(QStringLiteral("StockId")));
    const auto rest = openNew(sql);
    readRecord(*rest);
}

void clsStock::readRecord(const db::Recordset& rs)
{
    readTextOrEmpty(rs, "StockId", m_stockId);
    readTextOrEmpty(rs, "StockName", m_stockName);
    readTextOrEmpty(rs, "Unit", m_unit);
    readTextOrEmpty(rs, "Kategori_Id", m_groupId);
    readTextOrEmpty(rs, "Merek_Id", m_brandId);
    readTextOrEmpty(rs, "Tipe_Id", m_tipeId);
    readTextOrEmpty(rs, "Ukuran", m_ukuran);
    readTextOrEmpty(rs, "Rakno", m_partsNo);
    readTextOrEmpty(rs, "BeliCur", m_beliCur);
    readTextOrEmpty(rs, "JualCur", m_jualCur);
    readDouble(rs, "Packing", m_packing);
    readDouble(rs, "HBeli", m_hBeli);
    for (int level = 0; level < 6; ++level)
        readDouble(rs, levelColumn("PHJual", level).toLatin1().constData(), m_pHJual[level]);
    for (int level = 0; level < 6; ++level)
        readDouble(rs, levelColumn("HJual", level).toLatin1().constData(), m_hJual[level]);
    readDouble(rs, "Min_Qty", m_min);
    readDouble(rs, "Max_Qty", m_max);
    readTextOrEmpty(rs, "HSCode", m_hsCode);
    readTextOrEmpty(rs, "HSKet", m_hsKet);
    readTextOrEmpty(rs, "HSLartas", m_hsLartas);
    readDouble(rs, "HS_PPH", m_hsPph);
    readDouble(rs, "HS_BM", m_hsBm);
    readBool(rs, "IsBuild", m_isBuild);
    readBool(rs, "IsStock", m_isStock);
    readText(rs, "Scope_Approve", m_approveBy);
}

void clsStock::clearRecord()
{
    for (QString* s : {&m_stockId, &m_stockName, &m_unit, &m_groupId, &m_brandId, &m_tipeId, &m_ukuran, &m_partsNo,
                       &m_beliCur, &m_jualCur, &m_hsCode, &m_hsKet, &m_hsLartas, &m_approveBy})
        s->clear();
    for (double* d : {&m_hBeli, &m_min, &m_max, &m_hsBm, &m_hsPph})
        *d = 0;
    for (int level = 0; level < 6; ++level)
        m_pHJual[level] = m_hJual[level] = 0;
    m_packing = 1;
    m_isBuild = false;
    m_isStock = false;
}

bool clsStock::FindData(const QString& code)
{
    m_stockId = code;
    Sql sql(" select a.*, 0.0 as Saldo, COALESCE(bb.MaxQty, 0) as Max_qty, COALESCE(bb.MinQty, 0) as Min_qty,"
            " COALESCE(bb.RakNo, '') as Rakno from Inv_Stock a left join Inv_Stock_MaxMin bb on bb.StockId = a.StockId"
            " and");
    sql << scopeCondition(QStringLiteral("bb.")) << " where a.StockId = ";
    sql.bind(code) << " and (a.isaktif is null or a.isaktif = 0)";
    // The row is read from a set of its own and the main set is left as it was.
    std::unique_ptr<db::Recordset> rs = openNew(sql);
    const bool found = rs->isOpen() && !rs->Eof();
    if (!found) {
        clearRecord();
        return false;
    }
    readRecord(*rs);
    return true;
}

bool clsStock::maxMinRow(bool* ok) const
{
    Sql sql(" select StockId from Inv_Stock_MaxMin where");
    sql << scopeCondition() << " and StockId = ";
    sql.bind(m_stockId) << " LIMIT 1";
    sSQL = sql.text;
    const auto rs = oCnn->query(sql.text, sql.params);
    *ok = rs != nullptr && rs->isOpen();
    return *ok && rs->RecordCount() > 0;
}

bool clsStock::FindDataMaxMin(const QString& code)
{
    m_stockId = code;
    bool ok = false;
    const bool found = maxMinRow(&ok);
    if (!ok)
        oSystem->SayAlert(oCnn->errorText());
    return found;
}

// --- writing -------------------------------------------------------------------------------------------------

void clsStock::UpdateData(bool bNew)
{
    WriteTransaction tx;
    Sql sql;
    if (bNew) {
        QStringList cols{QStringLiteral("StockId"), QStringLiteral("StockName"), QStringLiteral("Unit"),
                         QStringLiteral("Packing"), QStringLiteral("Kategori_Id"), QStringLiteral("Merek_Id"),
                         QStringLiteral("Ukuran"), QStringLiteral("HBeli")};
        QVariantList vals{m_stockId, m_stockName, m_unit, m_packing, m_groupId, m_brandId, m_ukuran, m_hBeli};
        for (int level = 0; level < 6; ++level) {
            cols << levelColumn("PHJual", level);
            vals << m_pHJual[level];
        }
        for (int level = 0; level < 6; ++level) {
            cols << levelColumn("HJual", level);
            vals << m_hJual[level];
        }
        cols << QStringLiteral("IsBuild") << QStringLiteral("IsStock") << QStringLiteral("Operator");
        vals << int(m_isBuild) << int(m_isStock) << oSystem->userid;
        const QStringList tail{QStringLiteral("BeliCur"), QStringLiteral("JualCur"), QStringLiteral("Tipe_Id"),
                               QStringLiteral("HSCode"), QStringLiteral("HSLartas"), QStringLiteral("HSKet"),
                               QStringLiteral("HS_BM"), QStringLiteral("HS_PPH")};
        const QVariantList tailVals{m_beliCur, m_jualCur, m_tipeId, m_hsCode, m_hsLartas, m_hsKet, m_hsBm, m_hsPph};
        sql << QStringLiteral(" insert into Inv_Stock (") + cols.join(QStringLiteral(", "))
                   + QStringLiteral(", Last_Mod_Date, ") + tail.join(QStringLiteral(", ")) + QStringLiteral(") values (");
        sql.bindList(vals) << ", getdate(), ";
        sql.bindList(tailVals) << ")";
    } else {
        const QList<std::pair<QString, QVariant>> sets{
            {QStringLiteral("StockName"), m_stockName}, {QStringLiteral("Merek_Id"), m_brandId},
            {QStringLiteral("Tipe_Id"), m_tipeId},      {QStringLiteral("HBeli"), m_hBeli},
            {QStringLiteral("Unit"), m_unit},           {QStringLiteral("Ukuran"), m_ukuran},
            {QStringLiteral("HSCode"), m_hsCode},       {QStringLiteral("BeliCur"), m_beliCur},
            {QStringLiteral("HSLartas"), m_hsLartas},   {QStringLiteral("JualCur"), m_jualCur},
            {QStringLiteral("HSKet"), m_hsKet},         {QStringLiteral("PHJualA"), m_pHJual[0]},
            {QStringLiteral("HS_BM"), m_hsBm},          {QStringLiteral("PHJualB"), m_pHJual[1]},
            {QStringLiteral("HS_PPH"), m_hsPph},        {QStringLiteral("PHJualC"), m_pHJual[2]},
            {QStringLiteral("PHJualD"), m_pHJual[3]},   {QStringLiteral("PHJualE"), m_pHJual[4]},
            {QStringLiteral("PHJualF"), m_pHJual[5]},   {QStringLiteral("HJualA"), m_hJual[0]},
            {QStringLiteral("HJualB"), m_hJual[1]},     {QStringLiteral("HJualC"), m_hJual[2]},
            {QStringLiteral("HJualD"), m_hJual[3]},     {QStringLiteral("HJualE"), m_hJual[4]},
            {QStringLiteral("HJualF"), m_hJual[5]},     {QStringLiteral("IsBuild"), int(m_isBuild)},
            {QStringLiteral("Kategori_Id"), m_groupId}, {QStringLiteral("Operator"), oSystem->userid}};
        sql << " update Inv_Stock set ";
        for (qsizetype i = 0; i < sets.size(); ++i) {
            sql << (i ? QStringLiteral(", ") : QString()) + sets[i].first + QStringLiteral(" = ");
            sql.bind(sets[i].second);
        }
        sql << ", Last_Mod_Date = getdate() where StockId = ";
        sql.bind(m_stockId);
    }
    if (!tx.run(sql.text, sql.params))
        return;

    // The limits and shelf of the login location: its row is updated when it is there, inserted otherwise.
    bool ok = false;
    const bool exists = maxMinRow(&ok);
    if (!ok) {
        oSystem->SetError(*oCnn);
        tx.fail(nErrNo, sErrMsg);
        return;
    }
    Sql limits;
    if (exists) {
        limits << " update Inv_Stock_MaxMin set MaxQty = ";
        limits.bind(m_max) << ", MinQty = ";
        limits.bind(m_min) << ", RakNo = ";
        limits.bind(m_partsNo) << " where" << scopeCondition() << " and StockId = ";
        limits.bind(m_stockId);
    } else {
        limits << " insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MaxQty, MinQty, RakNo) values (";
        limits.bindList({sPTID, sLOID, m_stockId, m_max, m_min, m_partsNo}) << ")";
    }
    if (!tx.run(limits.text, limits.params))
        return;
    tx.commit();
}

QString clsStock::SheetState(const QString& xStockId) const
{
    // Fields and lines are told apart by characters no box keeps.
    const QChar field(0x1f), line(0x1e);
    sSQL = QStringLiteral(" select Scope_Approve from Inv_Stock where StockId = ?");
    const auto stamp = oCnn->query(sSQL, {xStockId});
    if (!stamp || !stamp->isOpen())
        return QString();
    if (stamp->Eof())
        return QStringLiteral("");
    QString state = stamp->text(QStringLiteral("Scope_Approve")).trimmed() + line;
    sSQL = QStringLiteral(" select Type, StockId2, StockName, Unit, Qty, PackingList from Inv_Stock_Scope_Delivery"
                          " where StockId = ? order by Type, SeqNo");
    const auto lines = oCnn->query(sSQL, {xStockId});
    if (!lines || !lines->isOpen())
        return QString();
    for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
        for (const char* f : {"Type", "StockId2", "StockName", "Unit"})
            state += lines->text(QString::fromLatin1(f)) + field;
        state += QString::number(lines->number(QStringLiteral("Qty")), 'f', 4) + field
                 + QString::number(lines->number(QStringLiteral("PackingList")), 'f', 0) + line;
    }
    return state;
}

QString clsStock::SheetApprover(const QString& state)
{
    const QString approver = state.section(QChar(0x1e), 0, 0);
    return approver.isNull() ? QStringLiteral("") : approver;  // a text even when empty: a null binds as NULL
}

ApprovalGuard::Result clsStock::ApproveData(const QString& document, const QString& seen)
{
    const QString stockId = m_stockId;
    Sql hold(" select StockId from Inv_Stock where StockId = ");
    hold.bind(stockId);
    const ApprovalGuard::Result r = ApprovalGuard::apply(
        document, hold, seen, [this, &stockId] { return SheetState(stockId); },
        [&stockId](WriteTransaction& wt) {
            Sql sql(" update Inv_Stock set Scope_Approve = ");
            sql.bind(oSystem->userid) << ", Scope_ApproveDate = getdate() where StockId = ";
            sql.bind(stockId);
            return wt.run(sql.text, sql.params);
        });
    if (r == ApprovalGuard::Result::Done)
        m_approveBy = oSystem->userid;
    return r;
}

void clsStock::DeleteData()
{
    Sql sql(" delete from Inv_Stock where StockId = ");
    sql.bind(m_stockId);
    execute(sql);
}
