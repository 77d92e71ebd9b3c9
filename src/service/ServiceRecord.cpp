/*
 * Reads, deletes, posts and approves a service document of whatever kind its ServiceKind row
 * describes, building the SQL from that row's table, column and join names. Names from the row are
 * pasted into the text, while company, location, number, dates and customer are bound as
 * parameters. Reads go through the kind's joins to the intake receipt and partner; writes touch
 * the document's own tables. Each write runs in a transaction that first checks the stored state,
 * because the row on screen may be out of date. Posting sets a flag only, either for a range or
 * for the one document just printed.
 */
#include "service/ServiceRecord.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/SaveSteps.h"
#include "documents/pattern/FlagPosting.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

QString lit(const char* s) { return QString::fromLatin1(s); }

}  // namespace

ServiceRecord::ServiceRecord(const ServiceKind& kind) : DocumentData(1, LayoutTime::AtCreation), m_kind(kind)
{
    Tipe = lit(kind.tipe);
    declareModes({{ListMode, lit(kind.numberField) + QStringLiteral(" Desc")}, {LookUpMode, QString()}});
}

// The alias comes with its dot ("a."), or empty for a statement on the bare table. The bound value
// is the member Tipe, which FindData overwrites with its argument. The intake's table has no such
// column, so its condition ends at the scope.
MasterData::Sql ServiceRecord::kindCondition(const QString& alias) const
{
    Sql s = scopeCondition(alias);
    if (m_kind.hasKind()) {
        s << " and " << alias << "Tipe=";
        s.bind(Tipe);
    }
    return s;
}

// The fragment relies on the outer query calling the document's table "a", and begins without
// "and", which the caller adds. Company and location are compared too, since the same number may
// exist at another location.
QString ServiceRecord::notNamed(const ServiceKind::Naming& n) const
{
    return QStringLiteral(" not exists (select 1 from %1 nx where nx.PTID=a.PTID and nx.LOID=a.LOID and nx.%2=a.%3)")
        .arg(lit(n.table), lit(n.field), lit(m_kind.numberField));
}

// Builds one of two queries over the same columns and joins: the picker's, limited to documents
// still free to be drawn on and sorted upwards by number, or the list's, limited to a period and
// sorted with the newest number first.
MasterData::Sql ServiceRecord::selectSql() const
{
    const QString number = lit(m_kind.numberField);
    Sql s(QStringLiteral(" select a.*") + lit(m_kind.chainColumns) + lineQuantity() + QStringLiteral(" from ") + lit(m_kind.table)
          + QStringLiteral(" a") + lit(m_kind.chain) + QStringLiteral(" where"));
    s << kindCondition(QStringLiteral("a."));
    // A blank customer adds no condition, which means documents of every customer.
    const auto forCustomer = [this, &s](const QString& id) {
        if (id.trimmed().isEmpty())
            return;
        s << " and " << lit(m_kind.customer) << "=";
        s.bind(id);
    };
    if (isLookUp()) {
        // Only posted documents that are not closed are offered; a NULL closed flag reads as open.
        s << " and a.Posted=1";
        if (*m_kind.closedField)
            s << " and coalesce(a." << lit(m_kind.closedField) << ",0)=0";
        // The diagnosis is picked for a work order ("2") or for a sales quotation (any other kind).
        const ServiceKind::Naming& taken = m_kind.quote.isSet() && LookTipe != QLatin1String("2") ? m_kind.quote : m_kind.next;
        // With a quotation naming set, LookTipe "2" leaves out documents named by the next service
        // document, and "1" or an empty value leaves out those a quotation names. A diagnosis
        // already quoted can therefore still be picked for a work order.
        if (taken.isSet())
            s << " and" << notNamed(taken);
        if (m_kind.pickerByCustomer)
            forCustomer(VENDOR_ID);
        s << " order by a." << number;
        return s;
    }
    s << " and a." << lit(m_kind.dateField) << ">=";
    s.bind(Periode1) << " and a." << lit(m_kind.dateField) << "<=";
    s.bind(Periode2);
    // The list filters by ID, the picker above by VENDOR_ID. GetData overwrites VENDOR_ID with the
    // current row's customer, so using it here would narrow the list to that customer.
    forCustomer(ID);
    s << " order by a." << number << " desc";
    return s;
}

// Adds the total line quantity as JlhQty, a column approvalState reads. It is a subselect rather
// than a join, so a document with three lines still yields one row.
QString ServiceRecord::lineQuantity() const
{
    if (!m_kind.hasLines())
        return QString();
    return QStringLiteral(", (select sum(q.Qty) from ") + lit(m_kind.lineTable)
           + QStringLiteral(" q where q.PTID=a.PTID and q.LOID=a.LOID and q.NoFaktur=a.NoFaktur and q.Tipe=a.Tipe) as JlhQty");
}

ui::ColumnLayout ServiceRecord::lineLayout(bool prices)
{
    // Column positions count from 0, so Harga is 7 and @Ongkir is 8, the two that remove(7, 2)
    // drops below. A column inserted before them must move that index.
    ui::ColumnLayout layout = makeLineLayout({{"No.", "SeqNo", 400, 1, "#,##0", ""},
                                              {"Tipe", "DetailTipe", 1000, 0, "", ""},
                                              {"Produk", "StockId", 1500, 0, "", ""},
                                              {"", "", 300, 0, "", "1"},
                                              {"Nama Produk", "StockName", 3500, 0, "", ""},
                                              {"Unit", "Unit", 1000, 0, "", ""},
                                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                              {"Harga", "Harga", 1200, 1, "#,##0.00", ""},
                                              {"@Ongkir", "Ongkir", 1200, 1, "#,##0.00", ""},
                                              {"Keterangan", "Keterangan", 4000, 0, "", ""}});
    // A work order and a result carry no prices.
    if (!prices)
        layout.remove(7, 2);
    return layout;
}

void ServiceRecord::OpenDataDtl(const QString& number)
{
    if (!m_kind.hasLines())
        return;
    Sql s(QStringLiteral(" select a.* from ") + lit(m_kind.lineTable) + QStringLiteral(" a where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number) << " order by a.SeqNo";
    openSlot(1, s);
}

void ServiceRecord::GetData()
{
    const db::Recordset& rs = *m_rs;
    readText(rs, m_kind.numberField, NoFaktur);
    readText(rs, "bp_name", Vendor_Name);
    readText(rs, "Keterangan", Uraian);
    readDate(rs, m_kind.dateField, Tanggal);
    readDate(rs, "EstDate", EstDate);
    readText(rs, "ServiceNo", TandaTerima);
    readText(rs, "Teknisi", TEKNISI);
    readText(rs, "BPContact", Contact);
    readText(rs, "StockName", NamaBarang);
    readBool(rs, "Posted", Posted);
    readText(rs, "BpId", VENDOR_ID);
    if (m_kind.approval) {
        readTextOrEmpty(rs, "Approve_By", ApproveBy);
        // Taken from the same row the operator sees, so that an approval can later tell whether
        // the document changed in the meantime.
        m_seen = approvalState(rs);
    }
}

// Leaves a blank document dated today. After a failed search the number looked for is gone too, so
// a caller that still needs it must keep its own copy.
void ServiceRecord::clearRecord()
{
    for (QString* p : {&NoFaktur, &Vendor_Name, &Uraian, &TandaTerima, &TEKNISI, &Contact, &NamaBarang, &VENDOR_ID})
        p->clear();
    Tanggal = EstDate = oSystem->today();
    Posted = false;
}

bool ServiceRecord::FindData(const QVariant& xFind, const QString& xTipe, const QString& xId)
{
    // Set before the query is built, because kindCondition binds Tipe and the number is bound from
    // NoFaktur.
    NoFaktur = xFind.toString();
    Tipe = xTipe;
    VENDOR_ID = xId;
    // The line quantity too: the approval compares the whole state the list reads (approvalState).
    Sql s(QStringLiteral(" select a.*") + lit(m_kind.chainColumns) + lineQuantity() + QStringLiteral(" from ")
          + lit(m_kind.table) + QStringLiteral(" a") + lit(m_kind.chain) + QStringLiteral(" where"));
    s << kindCondition(QStringLiteral("a.")) << " and a." << lit(m_kind.numberField) << "=";
    s.bind(NoFaktur);
    if (!xId.trimmed().isEmpty()) {
        s << " and " << lit(m_kind.customer) << "=";
        s.bind(xId);
    }
    // On a miss the record is cleared, so no values of an earlier document remain beside the new
    // number.
    if (findHeader(s, FindInto::HeaderSetClosed))
        return true;
    clearRecord();
    return false;
}

// A failed read returns true with ok set to false: a caller that looks at the result alone treats
// the document as named and leaves it untouched.
bool ServiceRecord::namedByNext(bool* ok) const
{
    *ok = true;
    if (!m_kind.next.isSet())
        return false;
    sSQL = QStringLiteral("select count(*) from %1 where PTID=? and LOID=? and %2=?").arg(lit(m_kind.next.table), lit(m_kind.next.field));
    const QVariant n = oCnn->scalar(sSQL, {sPTID, sLOID, NoFaktur});
    if (!n.isValid()) {
        *ok = false;
        nErrNo = 101;
        sErrMsg = oCnn->errorText();
        return true;
    }
    return n.toInt() > 0;
}

// Runs in a fixed order: hold the document, check for holders, delete the lines, delete the
// header, commit. An early return skips the commit, so the lines are not deleted without their
// header.
void ServiceRecord::DeleteData()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, documentName());
    const QString number = lit(m_kind.numberField);
    const QVariantList key{sPTID, sLOID, NoFaktur};
    // Held while it is still unposted and no later document names it: a change on another workstation since
    // the list showed it keeps the document. Past the intake, which tests no date, one dated, as stored now, in
    // a closed period or on or before the lock date stays too.
    const QString where = QStringLiteral(" from %2 a where a.PTID=? and a.LOID=? and a.%1=?").arg(number, lit(m_kind.table));
    QString hold = QStringLiteral("select a.") + number + where + QStringLiteral(" and coalesce(a.Posted,0)=0");
    if (m_kind.next.isSet())
        hold += QStringLiteral(" and") + notNamed(m_kind.next);
    // Compared by address, which works only while m_kind refers to the very row intake() returns;
    // a copied row would count as dated.
    const bool dated = &m_kind != &ServiceKind::intake();
    if (!holdForDelete(wt, hold, key, {QStringLiteral("select a.") + lit(m_kind.dateField) + where, dated, dated}))
        return;
    // Named by a document the hold does not look at (a sales quotation over a diagnosis): refused naming it.
    if (m_kind.heldAs && !drawn::notHeld(wt, m_kind.heldAs, NoFaktur))
        return;
    if (m_kind.hasLines()
        && !wt.run(QStringLiteral("delete from %1 where PTID=? and LOID=? and NoFaktur=?").arg(lit(m_kind.lineTable)), key))
        return;
    if (!wt.run(QStringLiteral("delete from %1 where PTID=? and LOID=? and %2=?").arg(lit(m_kind.table), number), key))
        return;
    wt.commit();
}

// Collects the documents that lie in both the date range and the number range, ends included, and
// hands the select, the flag update and the checks to runFlagPosting. A number inside the range
// whose date falls outside it is not taken.
costing::PostResult ServiceRecord::Post(bool xPost)
{
    const QString number = lit(m_kind.numberField);
    const QString date = lit(m_kind.dateField);
    Sql s(QStringLiteral(" select a.%1 from %2 a where").arg(number, lit(m_kind.table)));
    s << kindCondition(QStringLiteral("a.")) << " and a." << date << ">=";
    s.bind(Post_Date1) << " and a." << date << "<=";
    s.bind(Post_Date2) << " and a." << number << ">=";
    s.bind(Post_Faktur1) << " and a." << number << "<=";
    s.bind(Post_Faktur2);
    // The range's posted documents, held ones among them.
    Sql wide = s;
    // Copied before the conditions on naming are added. If 001, 002 and 003 are posted and a later
    // document names 002, the unposting select yields 001 and 003 while this one yields all three,
    // which is how 002 can be reported as left out.
    wide << " and a.Posted=1";
    if (xPost) {
        // A NULL flag counts as unposted, and an Approve_By that is NULL or only blanks counts as
        // not approved.
        s << " and coalesce(a.Posted,0)=0";
        if (m_kind.approval)
            s << " and trim(coalesce(a.Approve_By,''))<>''";
    } else {
        // What a later document draws on stays posted.
        s << " and a.Posted=1";
        if (m_kind.keepsPosted.isSet())
            s << " and" << notNamed(m_kind.keepsPosted);
        if (m_kind.next.isSet())
            s << " and" << notNamed(m_kind.next);
    }
    s << " order by a." << number;
    documents::FlagPosting run;
    // What a later document holds is left out of an unposting, and named.
    if (!xPost && m_kind.heldAs) {
        run.heldReasons = [key = m_kind.heldAs](const QStringList& numbers) { return drawn::holdersOf(key, numbers, drawn::Change::Unpost); };
        run.leftOut = wide.text;
        run.leftOutParams = wide.params;
    }
    run.select = s.text;
    run.params = s.params;
    run.alias = QStringLiteral("a");
    // The parameters must keep the order of the question marks: flag, company, location and then,
    // for a kind with a Tipe, the Tipe.
    run.flagUpdate = QStringLiteral("update %1 set Posted=? where PTID=? and LOID=?").arg(lit(m_kind.table));
    run.flagParams = {xPost ? 1 : 0, sPTID, sLOID};
    if (m_kind.hasKind()) {
        run.flagUpdate += QStringLiteral(" and Tipe=?");
        run.flagParams << Tipe;
    }
    // Ends in "in" because the list of document numbers follows it, so this piece has to be
    // appended last.
    run.flagUpdate += QStringLiteral(" and ") + number + QStringLiteral(" in");
    run.document = lit(m_kind.name) + QLatin1Char(' ') + costing::documentRange(Post_Faktur1, Post_Faktur2);
    // A posting finds, under their hold, the earlier documents the held ones draw on still posted (and a
    // diagnosis not cancelled).
    if (xPost && m_kind.drawsOn) {
        const char* source = m_kind.drawsOn;
        const QString drawing = lit(m_kind.name);
        // Pairs each document with the earlier one it draws on. The Tipe is written in as a
        // literal, which leaves company and location as the only placeholders before the number
        // list.
        const QString names = QStringLiteral("select %1, ServiceNo from %2 where PTID=? and LOID=?%3 and %1 in")
                                  .arg(number, lit(m_kind.table), kindLiteral());
        run.sources = [source, drawing, names](const QStringList& numbers) { drawn::holdSourcesOfRun(source, drawing, names, numbers); };
    }
    return documents::runFlagPosting(run);
}

// Reached by the service lists' prints. The service documents' posting (Post above) sets the flag alone, no cost
// layer and no journal: this mark books what the posting books, with the same check of the earlier document.
bool ServiceRecord::UpdatePrint()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, documentName());
    // Checked inside the transaction and before the update: a document whose source was unposted
    // since the list was read stays unposted, and the caller gets false.
    if (!sourcesStillPosted(wt, QStringLiteral(" tidak dapat diposting: ")))
        return false;
    // The update runs on the table without an alias, hence the empty one. It does not look at the
    // flag's old value, so printing a posted document again simply sets 1 once more.
    Sql s(QStringLiteral("update %1 set Posted=1 where").arg(lit(m_kind.table)));
    s << kindCondition(QString()) << " and " << lit(m_kind.numberField) << "=";
    s.bind(NoFaktur);
    return wt.run(s.text, s.params) && wt.commit();
}

// Takes the value from the kind's row, not from the member Tipe, so a search with another Tipe
// does not affect it. A tipe of "X" gives " and Tipe='X'", and the intake gives nothing.
QString ServiceRecord::kindLiteral() const
{
    return m_kind.hasKind() ? QStringLiteral(" and Tipe='") + lit(m_kind.tipe) + QLatin1Char('\'') : QString();
}

bool ServiceRecord::sourcesStillPosted(WriteTransaction& wt, const QString& refused) const
{
    // A kind that draws on nothing has no source to check and passes, unless the transaction has
    // already failed.
    if (!m_kind.drawsOn || wt.failed())
        return !wt.failed();
    nErrNo = 0;
    sErrMsg.clear();
    // The source's number is read from the stored document, not from TandaTerima, so a link
    // changed at another workstation is the one checked. A failed read is passed on as "no value",
    // distinct from an empty number.
    const std::optional<QVariant> earlier =
        savesteps::value(QStringLiteral("select ServiceNo from %1 where PTID=? and LOID=?%2 and %3=?")
                             .arg(lit(m_kind.table), kindLiteral(), lit(m_kind.numberField)),
                         {sPTID, sLOID, NoFaktur});
    return drawn::sourcesStillDrawn(wt, m_kind.drawsOn, lit(m_kind.name), NoFaktur,
                                    earlier ? std::optional<QStringList>(QStringList{earlier->toString()}) : std::nullopt, refused);
}

// Joins the fields that matter to an approval into one text to compare. An unposted document
// approved by U1 with a quantity of 3 ends in "|U1|0|3.0000". The quantity is fixed at four
// decimals, so a smaller difference does not count as a change. Both the list's query and stateNow
// must select these columns.
QString ServiceRecord::approvalState(const db::Recordset& rs)
{
    QString state;
    for (const char* field : {"Last_Mod_Date", "Approve_By"})
        state += rs.text(QString::fromLatin1(field)).trimmed() + QLatin1Char('|');
    return state + QString::number(rs.number(QStringLiteral("Posted"))) + QLatin1Char('|')
           + QString::number(rs.number(QStringLiteral("JlhQty")), 'f', 4);
}

// ApprovalGuard receives the query that holds the row, the state the operator saw, a function that
// reads the state again, and the update itself.
ApprovalGuard::Result ServiceRecord::Approve(bool approve, const QString& seen)
{
    Sql where(QStringLiteral(" where"));
    where << kindCondition(QString()) << " and " << lit(m_kind.numberField) << "=";
    where.bind(NoFaktur);
    Sql hold(QStringLiteral(" select ") + lit(m_kind.numberField) + QStringLiteral(" from ") + lit(m_kind.table));
    hold << where;
    // Reads without the chain's joins, since the compared fields come from the document and its
    // lines alone.
    const auto stateNow = [&]() -> QString {
        Sql s(QStringLiteral(" select a.*") + lineQuantity() + QStringLiteral(" from ") + lit(m_kind.table) + QStringLiteral(" a where"));
        s << kindCondition(QStringLiteral("a.")) << " and a." << lit(m_kind.numberField) << "=";
        s.bind(NoFaktur);
        return DocumentApproval::stateNow(s, &ServiceRecord::approvalState);
    };
    return ApprovalGuard::apply(documentName(), hold, seen, stateNow, [&](WriteTransaction& wt) {
        // Approved only over the earlier document still posted (and a diagnosis not cancelled), held to the commit.
        if (approve && !sourcesStillPosted(wt, QStringLiteral(" tidak dapat di-approve: ")))
            return false;
        Sql s(QStringLiteral(" update ") + lit(m_kind.table) + QStringLiteral(" set Approve_By="));
        // Withdrawing writes an empty text, which the posting select reads as not approved. This
        // value is bound before the shared condition is appended, matching the order of the
        // placeholders.
        s.bind(approve ? oSystem->userid : QStringLiteral(""));
        s << where;
        return wt.run(s.text, s.params);
    });
}
