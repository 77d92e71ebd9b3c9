/*
 * Puts together the SQL and the save rows of goods returns from the table and column names of a
 * Side, so that one body of code serves both sides. Names go into the statement as text, while
 * values are bound, so each placeholder's position must agree with the order of binding.
 * headerSelect ends after the flag condition, and selectSql and findReturn each append their own
 * filter to it. A save passes through saver, headerRow, insertRow and saveUnder; a posting run
 * takes postSelection with postParams and flagUpdate with flagParams, pairs that must change
 * together.
 */
#include "documents/pattern/GoodsReturnData.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"
#include "ledger/JournalNumbers.h"

namespace {
// Turns the Side's C strings into SQL text; what passes through here is not bound, so it must be a
// fixed name or condition and not operator input.
QString t(const char* s) { return QString::fromLatin1(s); }
}  // namespace

GoodsReturnData::GoodsReturnData(const Side& side) : DocumentData(1, LayoutTime::AtCreation), m_side(side)
{
    // The list only: no other document picks a return.
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}});
}

void GoodsReturnData::setListLayout(bool approver)
{
    ui::ColumnLayout layout = makeLayout({{"No Faktur", "NoFaktur", 1500, 0, ""},
                                          {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
                                          {m_side.partnerCaption, m_side.partnerName, 3000, 0, ""},
                                          {"Curr", "Currency_Id", 600, 0, ""},
                                          {"Rate", "Rate", 1000, 1, "#,##0.00"},
                                          {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
                                          {"Post", "Posted", 600, 2, ""},
                                          {"Keterangan", "Keterangan", 3500, 0, ""}});
    // The approver column stands between the remark and the operator, so the layout is put
    // together in pieces.
    if (approver)
        layout << makeLayout({{"Approve By", "Approve_By", 1500, 0, ""}});
    layout << makeLayout({{"Operator", "Operator", 1500, 0, ""}, {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
    setLayout(layout);
}

MasterData::Sql GoodsReturnData::headerSelect() const
{
    const QString partner = t(m_side.partnerColumn);
    // The total is the amount less discount, plus VAT on that remainder: 1000 less 100 at 11
    // percent gives 900 + 99 = 999. A NULL in any of the three columns makes JUMLAH NULL. The text
    // ends in "where" because the scope condition follows directly.
    Sql s(QStringLiteral(" select A.*, ( A.JLHFAKTUR - A.JLHDISC + ( (A.JLHFAKTUR - A.JLHDISC) * A.PCTPPN/100) ) AS JUMLAH, B.")
          + t(m_side.partnerName) + t(m_side.listColumns) + QStringLiteral(" from ") + t(m_side.table) + QStringLiteral(" A LEFT JOIN ")
          + t(m_side.partnerTable) + QStringLiteral(" B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.") + partner + QStringLiteral("=B.")
          + partner + QStringLiteral(") where"));
    s << scopeCondition(QStringLiteral("A.")) << QStringLiteral(" and A.Tipe='R' and A.") + t(m_side.moduleFlag) + QStringLiteral("='0'");
    return s;
}

MasterData::Sql GoodsReturnData::selectSql() const
{
    Sql s = headerSelect();
    s << " and A.TglFaktur>=";
    s.bind(Periode1) << " and A.TglFaktur<=";
    // The partner filter binds ID twice. A blank ID makes the first comparison true, so returns of
    // every partner pass; with "V01" the first is false and the partner column must match.
    s.bind(Periode2) << " and (";
    s.bind(ID.trimmed()) << QStringLiteral("='' or A.") + t(m_side.partnerColumn) + QStringLiteral("=");
    s.bind(ID.trimmed()) << ") order by A.NoFaktur desc";
    return s;
}

void GoodsReturnData::openPickLines(const char* columns, const QString& partner, const QString& currency)
{
    // The partner's posted documents first, through their index by partner and currency, then their lines, each
    // with what the returns have taken of its product from its document (through the return lines' index by
    // source document): the work follows the partner's documents, not the company's.
    const QString lines = t(m_side.lineTable), source = t(m_side.sourceColumn);
    // `columns` must use these aliases: a for the source line, b for its document, c for the
    // product. The product is left joined, so a line whose product is no longer on file still
    // comes up.
    Sql s(QStringLiteral(" SELECT 0 as Cek, ") + t(columns) + QStringLiteral(" FROM ") + t(m_side.table) + QStringLiteral(" b INNER JOIN ")
          + lines
          + QStringLiteral(" a on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
                           " LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) where"));
    s << scopeCondition(QStringLiteral("b.")) << QStringLiteral(" and b.") + t(m_side.partnerColumn) + QStringLiteral("=");
    s.bind(partner) << " and b.Currency_Id=";
    // A line of 10 with 4 returned leaves 6 and is listed; once the returns sum to 10 it leaves 0
    // and drops out. Without isnull a line never returned would compare NULL with 0 and be lost.
    s.bind(currency) << QStringLiteral(" and b.Tipe='") + t(m_side.sourceKind) + QStringLiteral("' and b.Posted=1 and b.")
                            + t(m_side.moduleFlag)
                            + QStringLiteral("='0' and b.TglFaktur >= dateadd('day', -700, getdate())"
                                             " and ( a.Qty - isnull(( select sum(r.Qty) from ")
                            + lines + QStringLiteral(" r where r.PTID=a.PTID and r.LOID=a.LOID and r.") + source
                            + QStringLiteral("=a.NoFaktur and r.StockId=a.StockId and r.Tipe='R' ), 0) ) > 0"
                                             " order by b.TglFaktur desc, b.NoFaktur, a.Seq_No");
    // Slot 1 also serves the return's own lines, so the pick list and those lines are not open
    // side by side.
    openSlot(1, s);
}

void GoodsReturnData::readCommon(const db::Recordset& rs)
{
    // Jumlah is the total computed by headerSelect, so a record set read here needs that column
    // and not just the table's own.
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian}, {"Currency_Id", &CurrencyId},
                    {"Terms", &Terms}, {"TglFaktur", &Tanggal}, {"DueDate", &DueDate}, {"Rate", &Kurs}, {"PCTPPN", &PPN},
                    {"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Jumlah", &JUMLAH}, {"Posted", &Posted}, {"Order_No", &ORDERNO}});
}

bool GoodsReturnData::findReturn(const QVariant& number, std::initializer_list<QString*> sideTexts)
{
    NoFaktur = number.toString();
    Sql s = headerSelect();
    s << " and A.NoFaktur=";
    s.bind(NoFaktur);
    // Read through the header set, which is left closed afterwards, as the callers of a find expect.
    const bool found = findHeader(s, FindInto::HeaderSetClosed);
    // Clears what an earlier return left in the properties, so a failed find does not show its
    // texts; the side's pointers must not be null.
    if (!found) {
        clearNotFound(*this, oSystem->today(), NoFaktur, SENDTO1, SENDTO2, SENDTO3, Uraian, CurrencyId, ORDERNO, Alamat, KOTA, PROPINSI,
                      NEGARA, Terms, PPN, DISC, JlhDisc);
        for (QString* text : sideTexts)
            text->clear();
    }
    return found;
}

documents::PrintedRows GoodsReturnData::printedRows() const
{
    QStringList tables{QLatin1String(m_side.table), QLatin1String(m_side.lineTable)};
    // Tests the first character: a side without part rows must give "", as a null pointer would be
    // dereferenced here.
    if (*m_side.partTable)
        tables << QLatin1String(m_side.partTable);
    return {QLatin1String(m_side.caption) + QLatin1Char(' ') + NoFaktur, NoFaktur, QStringLiteral("R"), tables};
}

DocumentSave GoodsReturnData::saver(const Side& side)
{
    return GoodsHeader::saver(t(side.table), QStringLiteral("R"), t(side.prefix), {t(side.lineTable)});
}

DocumentSave::Row GoodsReturnData::headerRow(const Side& side, const QDate& date, const QString& partner, const QString& currency,
                                             double rate, double amount, double pctPPN, const QString& keterangan,
                                             const DocumentSave::Row& more)
{
    // A return has no send-to, terms, due date or discount of its own.
    GoodsHeader h;
    h.date = date;
    h.partnerColumn = t(side.partnerColumn);
    h.partner = partner;
    h.currency = currency;
    h.rate = rate;
    h.amount = amount;
    h.pctPPN = pctPPN;
    h.keterangan = keterangan;
    return h.row(more);
}

DocumentSave::Row GoodsReturnData::insertRow(const Side& side, const DocumentSave::Row& common, const DocumentSave::Row& more)
{
    using F = DocumentSave::Field;
    // Only an insert writes these columns, so a later update leaves the posted state, the flag and
    // the link accounts as they are. Posted 0 with flag '0' is what postSelection looks for when
    // it posts.
    DocumentSave::Row insert{F(QStringLiteral("Order_No"), QString())};
    insert << common;
    insert << F(QStringLiteral("Posted"), 0) << F(t(side.moduleFlag), QStringLiteral("0")) << more;
    // Each pair holds the column first and the link key second; the account is looked up now and
    // stored with the return.
    for (const auto& account : side.accounts)
        insert << F(t(account[0]), LinkAccounts::account(t(account[1])));
    return insert;
}

DocumentSave::Result GoodsReturnData::saveUnder(DocumentSave& save, QString& number, const QString& previewPrefix, bool isNew)
{
    // The save works on a trimmed copy, so that after any result but Saved the caller's draft
    // number is unchanged.
    QString saved = number.trimmed();
    if (isNew)
        save.setPreviewPrefix(previewPrefix);
    const DocumentSave::Result r = save.save(saved, isNew);
    if (r == DocumentSave::Result::Saved)
        number = saved;
    return r;
}

QString GoodsReturnData::postSelection(bool xPost, const char* postCondition, const char* unpostCondition) const
{
    QString sql = QStringLiteral("select a.NoFaktur, a.TglFaktur from ") + t(m_side.table) + QStringLiteral(" a ");
    // Unposting joins the validations and keeps the rows that found none (b.InvoiceNo is null
    // below). Posting has no alias b, so postCondition must not name it.
    if (!xPost)
        sql += QStringLiteral("left join ") + t(m_side.validationView)
               + QStringLiteral(" b on a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe ");
    // The seven placeholders follow postParams. Text comparison puts RB9 after RB10, so a range
    // from RB1 to RB10 leaves RB9 out.
    sql += QStringLiteral("where a.PTID=? and a.LOID=? and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? and a.NoFaktur<=? and a.")
           + t(m_side.moduleFlag) + QStringLiteral("='0' and a.Tipe='R' and a.Posted=?");
    // The conditions are appended as they stand, so each must begin with " and" or be empty, and a
    // placeholder in one would come after Posted.
    sql += xPost ? t(postCondition) : QStringLiteral(" and b.InvoiceNo is null") + t(unpostCondition);
    return sql + QStringLiteral(" order by a.NoFaktur");
}

QVariantList GoodsReturnData::postParams(bool xPost) const
{
    // The last value is the state to be changed: 0 when posting, 1 when unposting.
    return {sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1};
}

QString GoodsReturnData::flagUpdate() const
{
    // Posted stands twice, as the new value and as the state expected, so a return already
    // switched is not written again. The text stops at "in" for the number list to follow.
    return QStringLiteral("update ") + t(m_side.table) + QStringLiteral(" set Posted=? where PTID=? and LOID=? and Tipe='R' and ")
           + t(m_side.moduleFlag) + QStringLiteral("='0' and Posted=? and NoFaktur in");
}

// Posting gives 1, company, location, 0; unposting swaps the 1 and the 0.
QVariantList GoodsReturnData::flagParams(bool xPost) const { return {xPost ? 1 : 0, sPTID, sLOID, xPost ? 0 : 1}; }

const char* GoodsReturnData::priceKind() const
{
    return moneyKind(t(m_side.priceModule));
}

DocumentData::LineColumn GoodsReturnData::pickColumn() const
{
    // In pick mode the column shows Cek, which openPickLines selects as 0, so every line starts
    // unticked.
    return {m_pick ? "X" : "No", m_pick ? "Cek" : "", 280, 0, "", m_pick ? "3" : ""};
}

ui::ColumnLayout GoodsReturnData::productColumns(const char* price)
{
    // Being static, it cannot ask priceKind itself; the caller passes the kind for Harga.
    return makeLineLayout({{"Produk", "StockId", 1500, 0, "", ""},
                           {"", "", 300, 0, "", "1"},
                           {"Nama Produk", "StockName", 2500, 0, "", ""},
                           {"Unit", "Unit", 1000, 0, "", ""},
                           {"Gudang", "Warehouseid", 1200, 0, "", ""},
                           {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                           {"Harga", "Harga", 1200, 1, "#,##0.00", price}});
}

void GoodsReturnData::writeLineCost(const QString& lineTable, qint64 seqNo, double cost)
{
    if (auto* cache = costing::LayerCache::active()) {
        // The cache takes the cost in place of the table, and the return keeps the direct update
        // from running as well.
        cache->updateLine(lineTable, seqNo, {QStringLiteral("HPP")}, {cost});
        return;
    }
    costing::exec(QStringLiteral("update ") + lineTable + QStringLiteral(" set HPP=? where Seq_No=?"), {cost, seqNo});
}

void GoodsReturnData::registerServices(const QString& letter, const CostReplayRegistry::Member& cost,
                                       const CostReplayRegistry::MonthForm& month, const QString& printName, void (clsReport::*open)())
{
    auto& replay = CostReplayRegistry::instance();
    replay.add(letter, cost);
    replay.addMonthForm(letter, month);
    documents::DocumentServices::registerRows(printName, [open](const QString& number) {
        // Each print gets its own report, and the number must be set before `open` runs.
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        ((*report).*open)();
        // The returned pointer shows the record set but shares ownership of the report, so the
        // report lives as long as the rows are in use.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}
