/*
 * Builds the SQL and the save, delete and approval rules that the ordering documents share, with
 * table names and wording taken from the `Tables` each one passes in. Queries on lines and charges
 * fill the numbered slots, while the search for a single line opens a record set of its own and
 * hands its row to the virtual readLine. A saved document starts with Posted 0, and the delete
 * goes through only while that flag is still 0 or NULL. Deleting and marking as printed both act
 * on NoFaktur, so it must hold the document's number before either is called.
 */
#include "documents/pattern/OrderingData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"
#include "platform/db/Recordset.h"

namespace {
QString t(const char* s) { return QString::fromLatin1(s); }
}  // namespace

// The struct is copied but its char pointers are not duplicated, so the strings they point to must
// outlive this object, as string literals do. The slot count decides where index 4 leads: with 3
// it reaches slot 3, with 2 it falls back to the lines in slot 1.
OrderingData::OrderingData(int slotCount, const Tables& tables)
    : DocumentData(slotCount, LayoutTime::AtCreation), m_tables(tables), m_slotCount(slotCount)
{
    declareModes({{ListMode, QStringLiteral("Order_No Desc")}, {LookUpMode, QString()}});
}

// Needs a `Tables` with a charges table; a document that declares nullptr there has nothing to
// select from.
void OrderingData::OpenDataCharges(const QString& number)
{
    Sql s(QStringLiteral(" SELECT a.* FROM ") + t(m_tables.charges) + QStringLiteral(" a where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), number) << " order by SeqNo";
    openSlot(2, s);
}

// The takers' quantities are summed in the sub-query c and joined back to the lines. With 10
// ordered and takers' lines of 4 and 3, QtyDone is 7 and QtySisa 3. The sum is per product, so two
// lines of one product show the same QtyDone. A product nobody took has no row in c, and isnull
// turns that into 0.
void OrderingData::openLinesDone(const char* columns, const char* stockJoin, const Takers& takers, const QString& number)
{
    const QString by = t(takers.by) + QLatin1Char('.'), key = t(takers.key);
    Sql s(QStringLiteral(" SELECT a.*") + t(columns)
          + QStringLiteral(", b.StockName, isnull(c.QtyDone,0) as QtyDone, (a.Qty - isnull(c.QtyDone,0)) as QtySisa FROM ")
          + t(m_tables.lines) + QStringLiteral(" a ") + t(stockJoin) + QStringLiteral(" JOIN Inv_Stock b on (a.StockId=b.StockId) LEFT JOIN ( select ")
          + by + QStringLiteral("PTID, ") + by + QStringLiteral("LOID, ") + by + key + QStringLiteral(", d.StockId, sum(d.Qty) as QtyDone from ")
          + t(takers.header) + QStringLiteral(" h INNER JOIN ") + t(takers.lines) + QStringLiteral(" d on (h.PTID=d.PTID and h.LOID=d.LOID and ")
          + t(takers.join) + QStringLiteral(") where"));
    // The condition on the outer lines does not reach into the sub-query, so the document is named
    // here too; otherwise the sums would run over every document.
    s << documentCondition(by, key, number);
    s << QStringLiteral(" group by ") + by + QStringLiteral("PTID, ") + by + QStringLiteral("LOID, ") + by + key
             + QStringLiteral(", d.StockId ) c on (a.PTID=c.PTID and a.LOID=c.LOID and a.Order_No=c.") + key
             + QStringLiteral(" and a.StockId=c.StockId) where");
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), number) << " order by a.Seq_No";
    openSlot(1, s);
}

// The record set is returned unchecked: test isOpen() before reading a row, as findLineInto does.
std::unique_ptr<db::Recordset> OrderingData::findLine(const char* columns, const char* join, const QString& number,
                                                     const QString& stockId) const
{
    Sql s(QStringLiteral(" select c.*") + t(columns) + QStringLiteral(" from ") + t(m_tables.header) + QStringLiteral(" A INNER JOIN ")
          + t(m_tables.lines) + QStringLiteral(" c on (A.PTID=c.PTID AND A.LOID=c.LOID AND A.Order_No=c.Order_No) ") + t(join)
          + QStringLiteral(" where"));
    s << documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), number) << " and c.StockId=";
    s.bind(stockId) << " order by c.Seq_No";
    return openNew(s);
}

bool OrderingData::findLineInto(const QVariant& number, const QVariant& stockId, const char* columns, const char* join,
                                const std::function<void()>& found, const std::function<void()>& notFound)
{
    // NoFaktur keeps the number searched for even when no line is found, whereas D_StockId is
    // emptied again by clearLine.
    NoFaktur = number.toString();
    D_StockId = stockId.toString();
    // Read from the look-up's own rows, so that a line grid bound to the line slot keeps its rows.
    const auto rs = findLine(columns, join, NoFaktur, D_StockId);
    if (!rs->isOpen() || rs->Eof()) {
        // Cleared before `notFound` runs, so whatever that callback puts into the line properties
        // stays.
        clearLine();
        if (notFound)
            notFound();
        return false;
    }
    // Being virtual, this also fills the document's own line properties, so `found` can already
    // work with them.
    readLine(*rs);
    if (found)
        found();
    return true;
}

void OrderingData::readLineCommon(const db::Recordset& rs)
{
    // Unit is read into D_Gudang and Amount into D_JUMLAH. A property added here belongs in
    // clearLine as well, or a line not found would leave its old value standing.
    readFields(rs, {{"StockId", &D_StockId}, {"StockName", &D_StockName}, {"Unit", &D_Gudang}, {"Keterangan", &D_Keterangan},
                    {"Qty", &D_Qty}, {"Harga", &D_Harga}, {"Amount", &D_JUMLAH}, {"PctDisc", &D_Disc}, {"PctDisc2", &D_Disc2},
                    {"PctDisc3", &D_Disc3}, {"PctDisc4", &D_Disc4}, {"JlhDisc", &D_JlhDisc}});
}

void OrderingData::clearLine()
{
    clearAll(D_StockId, D_StockName, D_Gudang, D_Keterangan, D_Qty, D_Harga, D_JUMLAH, D_Disc, D_Disc2, D_Disc3, D_Disc4, D_JlhDisc);
}

void OrderingData::deleteUnapproved(std::initializer_list<const char*> more, const std::function<bool()>& before,
                                    const std::function<bool()>& after)
{
    // Shared by every statement below, so each table in `more` must carry PTID, LOID and Order_No
    // too.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Order_No=?");
    QList<Statement> deletes{{QStringLiteral("delete from ") + t(m_tables.header) + where, {}},
                             {QStringLiteral("delete from ") + t(m_tables.lines) + where, {}}};
    if (m_tables.charges)
        deletes << Statement{QStringLiteral("delete from ") + t(m_tables.charges) + where, {}};
    for (const char* table : more)
        deletes << Statement{QStringLiteral("delete from ") + t(table) + where, {}};
    // Only while it is still unapproved: one approved on another workstation since it was listed stays; and, as
    // its list asks, not dated on or before the lock date as stored now.
    // Nor while a document takes its lines (older data may name an unapproved order).
    const char* heldAs = m_tables.heldAs;
    // Copied so that the check inside the delete tests the number asked for, whatever happens to
    // NoFaktur meanwhile.
    const QString number = NoFaktur;
    const auto checked = [heldAs, number, before]() -> bool {
        nErrNo = 0;
        // A missing `heldAs` or `before` counts as passed, and `before` is not called when another
        // document holds this one.
        return (!heldAs || drawn::notHeld(heldAs, number)) && (!before || before());
    };
    deleteHeld(t(m_tables.name) + NoFaktur,
               QStringLiteral("select Order_No from ") + t(m_tables.header) + where + QStringLiteral(" and coalesce(Posted,0)=0"),
               {sPTID, sLOID, NoFaktur}, deletes, checked, after,
               {QStringLiteral("select Tgl_Order from ") + t(m_tables.header) + where, false, true});
}

void OrderingData::markPrinted()
{
    markPosted(t(m_tables.name) + NoFaktur, t(m_tables.header), QStringLiteral("Order_No"), NoFaktur);
}

DocumentApproval OrderingData::approvalRule(const char* module) const
{
    return DocumentApproval{.module = t(module),
                            .approveRight = 0,
                            .withdrawRight = 1,
                            .approvedBy = QStringLiteral("Maaf!, transaksi ") + t(m_tables.approval)
                                          + QStringLiteral(" ini telah disetujui oleh "),
                            .noRight = QStringLiteral("Maaf!, Anda tidak berhak menyetujui/menbatalin transaksi ") + t(m_tables.approval)
                                       + QStringLiteral(" ini...!!!")};
}

DocumentSave OrderingData::saver(const Tables& tables, const QString& prefix, DocumentSave::Row common, const QString& updateGuard)
{
    using F = DocumentSave::Field;
    const QString number = QStringLiteral("Order_No");
    DocumentSave save(QString::fromLatin1(tables.header), number, prefix);
    save.addLineTable(QString::fromLatin1(tables.lines), number);
    if (tables.charges)
        save.addLineTable(QString::fromLatin1(tables.charges), number);
    // getdate() goes in as an expression, so the time of change comes from the database server and
    // not from the workstation's clock.
    common << F(QStringLiteral("Operator"), oSystem->userid) << F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"));
    // Copied only after operator and time were added, so the insert carries them too. Posted and
    // Closed go into the insert alone, which means saving an existing document again leaves both
    // flags as stored.
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("Posted"), 0) << F(QStringLiteral("Closed"), 0);
    save.setHeaderInsert(insert);
    save.setHeaderUpdate(common, updateGuard);
    // Not saved again while a document draws on it (older data may name one not approved); a new number names
    // nothing yet. A caller's own first step takes this one's place.
    if (const char* heldAs = tables.heldAs)
        save.setFirstStep([heldAs](const QString& no) { return drawn::notHeld(heldAs, no); });
    return save;
}

OrderingData::ReportMode OrderingData::reportMode(const QString& module) const
{
    ReportMode m;
    // "2" sets both flags, "0" only `period`, and any other value such as "1" neither.
    m.period = R_OS == QLatin1String("0") || R_OS == QLatin1String("2");
    m.cancelled = R_OS == QLatin1String("2");
    // The || binds tighter than the ?:, so an empty module gives "1" without the right being
    // asked.
    m.price = module.isEmpty() || oSystem->AllowAccess(module, 5, false) ? QStringLiteral("1") : QStringLiteral("0");
    return m;
}

// The text starts with AND, so it can only follow a condition already in the statement, and the
// query must alias its products as D.
MasterData::Sql OrderingData::brandFilter(const QString& brand)
{
    Sql s;
    if (!brand.isEmpty()) {
        s << " AND D.Merek_Id=";
        s.bind(brand);
    }
    return s;
}
