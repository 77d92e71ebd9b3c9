/*
 * Gives documents their shared machinery: opening the header set and its detail slots, laying out
 * grid columns, building SQL conditions, copying row values into properties, and deleting or
 * updating a document. openHeader runs the select of the current mode into m_rs, which GetData
 * reads, while the slots hold further sets. The condition builders add text and bound values
 * together, so pieces can be joined as long as their order is kept. Deletes take the costing lock
 * first when dates are checked, then hold the document's row, judge the dates under that hold, and
 * only then run their statements in one transaction. Failures pass through the connection's error
 * or the shared sSQL, sErrMsg and nErrNo.
 */
#include "documents/pattern/DocumentData.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/PostingGate.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <algorithm>

const QString DocumentData::ListMode;
const QString DocumentData::LookUpMode = QStringLiteral("LookUp");

// Slots count from 1, so one element more is made and element 0 stays null; slot 0 stands for the
// header set m_rs. With slotCount 2 the usable slots are 1 and 2.
DocumentData::DocumentData(int slotCount, LayoutTime when) : MasterData(when), m_when(when)
{
    m_slots.resize(size_t(slotCount) + 1);
    for (size_t i = 1; i < m_slots.size(); ++i)
        m_slots[i] = std::make_unique<db::Recordset>();
}

DocumentData::~DocumentData() = default;

db::Recordset* DocumentData::DataSource(int index)
{
    const int s = slotOf(index);
    // An index outside the slots answers the header set instead of null, so a wrong index shows
    // header rows and does not crash.
    if (s <= 0 || s >= int(m_slots.size()))
        return m_rs.get();
    return m_slots[size_t(s)].get();
}

void DocumentData::OpenData() { openHeader(ListMode); }

void DocumentData::OpenDataLookUp(const QString& mode) { openHeader(mode); }

bool DocumentData::openHeader(const QString& mode)
{
    // A layout left for opening time is built at every open, before the mode is even looked up.
    if (m_when == LayoutTime::AtOpen)
        InitListField();
    const auto declared = std::find_if(m_modes.cbegin(), m_modes.cend(), [&](const HeaderMode& m) { return m.mode == mode; });
    if (declared == m_modes.cend()) {
        // The list's columns without a row, so that a grid laid out for the look-up still has its fields.
        m_mode = ListMode;
        // selectSql() takes no argument and gets the mode through m_mode. That is why m_mode is
        // the list's while this text is built and the requested one afterwards.
        const Sql list = selectSql();
        m_mode = mode;
        // The list's select becomes a subquery under a condition that no row meets: the columns
        // arrive, the rows do not.
        Sql none(QStringLiteral(" select * from ( "));
        none << list << " ) nomode where 1=0";
        return openInto(*m_rs, none);
    }
    // Set before the select is built, and it stays set when the open fails.
    m_mode = mode;
    if (!openInto(*m_rs, selectSql()))
        return false;
    // The sort works on the opened set, so it has to follow a successful open.
    if (!declared->sort.isEmpty())
        m_rs->setSort(declared->sort);
    return true;
}

// Borrows m_mode for one call and puts it back, so asking for another mode's select leaves the
// open list as it was.
MasterData::Sql DocumentData::selectSqlOf(const QString& mode) const
{
    const QString was = m_mode;
    m_mode = mode;
    Sql s = selectSql();
    m_mode = was;
    return s;
}

bool DocumentData::openSlot(const SlotQuery& q, const QString& number)
{
    // The select must alias its main table as a, since the conditions added here are written
    // against that name. Values are bound in the order scope, number, kind; the ordering goes last
    // because nothing may follow it.
    Sql s(q.select);
    s << " where" << documentCondition(QStringLiteral("a."), QString::fromLatin1(q.numberField), number);
    if (q.byKind) {
        s << " and a.Tipe=";
        s.bind(documentKind());
    }
    s << " order by " << q.order;
    return openSlot(q.slot, s);
}

bool DocumentData::findHeader(const Sql& query, FindInto into)
{
    // This way uses the header set itself: the list's rows are lost and the set is closed
    // afterwards, found or not. The other way reads into a set of its own and keeps the list.
    if (into == FindInto::HeaderSetClosed) {
        const bool found = openInto(*m_rs, query) && !m_rs->Eof();
        if (found)
            GetData();
        if (m_rs->isOpen())
            oSystem->CloseRst(m_rs.get());
        return found;
    }
    auto rs = openNew(query);
    if (!rs->isOpen() || rs->Eof())
        return false;
    // Read through the header set's reader, then give the list its own rows back.
    std::swap(m_rs, rs);
    // GetData reads from m_rs, so the found row has to stand there for the call. The returns above
    // come before the first swap, so a search that finds nothing leaves the list untouched.
    GetData();
    std::swap(m_rs, rs);
    return true;
}

void DocumentData::CloseData()
{
    MasterData::CloseData();
    // A document declared without slots has only the null element 0, hence the size test before
    // slot 1 is used.
    if (m_slots.size() > 1 && m_slots[1]->isOpen())
        oSystem->CloseRst(m_slots[1].get());
}

// Takes the slot number directly, without slotOf, and falls back to the header set in the same way
// as DataSource.
db::Recordset& DocumentData::slot(int s)
{
    if (s <= 0 || s >= int(m_slots.size()))
        return *m_rs;
    return *m_slots[size_t(s)];
}

bool DocumentData::openSlot(int s, const Sql& query) { return openInto(slot(s), query); }

ui::ColumnLayout DocumentData::makeLineLayout(std::initializer_list<LineColumn> columns)
{
    ui::ColumnLayout layout;
    for (const LineColumn& c : columns)
        layout.append(ui::GridColumn{QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.width, c.align,
                                     QString::fromUtf8(c.format), QString::fromUtf8(c.kind)});
    return layout;
}

// The further columns follow the four fixed ones, so the first of `more` is the fifth column of
// the grid.
ui::ColumnLayout DocumentData::productLineLayout(std::initializer_list<LineColumn> more)
{
    ui::ColumnLayout layout = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                                              {"Produk", "StockId", 1500, 0, "", ""},
                                              {"", "", 300, 0, "", "1"},
                                              {"Nama Produk", "StockName", 3500, 0, "", ""}});
    layout.append(makeLineLayout(more));
    return layout;
}

// Any answer but Granted hides the figures, a failed read of the rights included. The result
// points to a string literal, so a LineColumn can keep the pointer without owning it.
const char* DocumentData::moneyKind(const QString& module)
{
    // Rights that could not be read are told (and the figures stay hidden): never left pending for a later step
    // to tell as its own failure, nor passed over in silence.
    return oSystem->CheckAccess(module, 5) == clsSystem::Access::Granted ? "" : "2";
}

// Builds all `count` percentage columns but gives the price's kind only to the first `shown`; the
// rest get "2", the kind moneyKind uses to hide figures. With count 3 and shown 1 the fields are
// pctDisc, pctDisc2 and pctDisc3, of which the last two are hidden. The first has no number in its
// field or caption. JlhDisc, the amount, follows them and takes the price's kind.
ui::ColumnLayout DocumentData::discountColumns(int count, int shown, const char* price, int amountWidth)
{
    ui::ColumnLayout layout;
    for (int i = 1; i <= count; ++i) {
        const QString n = i == 1 ? QString() : QString::number(i);
        const QString caption = QStringLiteral("%Disc") + (n.isEmpty() ? n : QLatin1Char(' ') + n);
        layout.append(ui::GridColumn{caption, QStringLiteral("pctDisc") + n, 600, 1, QStringLiteral("#,##0.00"),
                                     QString::fromUtf8(i <= shown ? price : "2")});
    }
    layout.append(makeLineLayout({{"Disc", "JlhDisc", amountWidth, 1, "#,##0.00", price}}));
    return layout;
}

// `money` is the kind of the price and amount columns only, so a user without the right to see
// money still sees quantities.
ui::ColumnLayout DocumentData::chargesLayout(const char* money, int descriptionWidth, std::initializer_list<LineColumn> more)
{
    ui::ColumnLayout layout = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                                              {"Acc No# ", "AccId", 1500, 0, "", ""},
                                              {"Description", "Description", descriptionWidth, 0, "", ""},
                                              {"Unit", "Unit", 1000, 0, "", ""},
                                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                              {"Harga", "Harga", 1200, 1, "#,##0.00", money},
                                              {"Jumlah", "Amount", 1500, 1, "#,##0.00", money}});
    layout.append(makeLineLayout(more));
    return layout;
}

// The alias carries its own dot ("a."), or is empty for an update, where the columns stand without
// a table name.
MasterData::Sql DocumentData::documentCondition(const QString& alias, const QString& numberField, const QString& number)
{
    Sql s = scopeCondition(alias);
    s << QStringLiteral(" and ") + alias + numberField + QStringLiteral("=");
    s.bind(number);
    return s;
}

MasterData::Sql DocumentData::postingRangeCondition(const QString& alias, const QString& dateField, const QDate& from,
                                                    const QDate& to, const QString& first, const QString& last,
                                                    const QString& kind)
{
    Sql s = rangeCondition(alias, dateField, from, to, QStringLiteral("NoFaktur"), first, last);
    s << QStringLiteral(" and ") + alias + QStringLiteral("Tipe='") + kind + QStringLiteral("'");
    return s;
}

// Both ends count, for the dates and for the numbers, so a single document is chosen by giving its
// number as first and last. The values are bound after those of the scope, in the order from, to,
// first, last. Document numbers are compared as text: "OP-10" sorts before "OP-9", so a range
// works as expected only on numbers of equal length.
MasterData::Sql DocumentData::rangeCondition(const QString& alias, const QString& dateField, const QDate& from,
                                             const QDate& to, const QString& numberField, const QString& first,
                                             const QString& last)
{
    const QString a = QStringLiteral(" and ") + alias;
    Sql s = scopeCondition(alias);
    s << a + dateField + QStringLiteral(">=");
    s.bind(from) << a + dateField + QStringLiteral("<=");
    s.bind(to) << a + numberField + QStringLiteral(">=");
    s.bind(first) << a + numberField + QStringLiteral("<=");
    s.bind(last);
    return s;
}

// Tries the value as a date, then as a date with time, then the first ten characters as an ISO
// date, so "2024-03-05 10:15" gives 5 March 2024. A null, a missing column or a text that is no
// date leaves `prop` as it was, so a caller reusing the object must reset it first if the old date
// may not stay.
void DocumentData::readDate(const db::Recordset& rs, const char* field, QDate& prop)
{
    QVariant v;
    if (!fieldValue(rs, field, &v) || v.isNull())
        return;
    QDate d = v.toDate();
    if (!d.isValid())
        d = v.toDateTime().date();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (d.isValid())
        prop = d;
}

// A filter that lets everything through while the operator leaves its field blank. The value is
// bound twice when a column is given, once for the blank test and once for the comparison, and
// once without a column. The brackets keep the "or" from reaching the conditions joined around it.
MasterData::Sql DocumentData::blankOr(const QVariant& value, const char* column)
{
    Sql s("(");
    s.bind(value) << "=''";
    if (column) {
        s << " or " << column << "=";
        s.bind(value);
    }
    s << ")";
    return s;
}

// Starts without an "and", unlike rangeCondition, so the caller joins it. Both ends count.
MasterData::Sql DocumentData::within(const char* column, const QVariant& from, const QVariant& to)
{
    Sql s;
    s << column << ">=";
    s.bind(from) << " and " << column << "<=";
    s.bind(to);
    return s;
}

void DocumentData::readFields(const db::Recordset& rs, std::initializer_list<RowField> fields, OnNull onNull,
                              const QDate& emptyDate)
{
    for (const RowField& f : fields) {
        if (onNull == OnNull::Keep) {
            // The target's pointer type picks the reader at compile time. Dates are the final
            // else, so a type added to the variant needs its own branch here and in the second
            // visit below.
            std::visit(
                [&](auto* prop) {
                    using T = std::remove_pointer_t<decltype(prop)>;
                    if constexpr (std::is_same_v<T, QString>)
                        readText(rs, f.field, *prop);
                    else if constexpr (std::is_same_v<T, int>)
                        readInt(rs, f.field, *prop);
                    else if constexpr (std::is_same_v<T, double>)
                        readDouble(rs, f.field, *prop);
                    else if constexpr (std::is_same_v<T, bool>)
                        readBool(rs, f.field, *prop);
                    else
                        readDate(rs, f.field, *prop);
                },
                f.into);
            continue;
        }
        QVariant v;
        // A column that cannot be read leaves its property alone even in this mode; it is a null
        // value that resets it.
        if (!fieldValue(rs, f.field, &v))
            continue;
        const bool none = v.isNull() || !v.isValid();
        std::visit(
            [&](auto* prop) {
                using T = std::remove_pointer_t<decltype(prop)>;
                // A null becomes an empty text, 0, 0.0 or false. Whole numbers go through double
                // and lose their fraction, so 12.7 becomes 12. A boolean column is asked for its
                // type first; for other columns any value but 0 means true.
                if constexpr (std::is_same_v<T, QString>) {
                    *prop = none ? QString() : v.toString();
                } else if constexpr (std::is_same_v<T, int>) {
                    *prop = none ? 0 : v.typeId() == QMetaType::Bool ? int(v.toBool()) : int(v.toDouble());
                } else if constexpr (std::is_same_v<T, double>) {
                    *prop = none ? 0.0 : v.toDouble();
                } else if constexpr (std::is_same_v<T, bool>) {
                    *prop = none ? false : v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0;
                } else {
                    // The same three tries as readDate, but here a value that is no date ends as
                    // emptyDate, just as a null does, and does not keep the old one.
                    QDate d;
                    if (!none) {
                        d = v.toDate();
                        if (!d.isValid())
                            d = v.toDateTime().date();
                        if (!d.isValid())
                            d = QDate::fromString(v.toString().left(10), Qt::ISODate);
                    }
                    *prop = d.isValid() ? d : emptyDate;
                }
            },
            f.into);
    }
}

bool DocumentData::markPosted(const QString& document, const QString& table, const QString& numberField,
                              const QString& number, const QString& kind)
{
    WriteTransaction wt(WriteTransaction::Report::Alert, document);
    Sql s(QStringLiteral(" update ") + table + QStringLiteral(" set Posted=1 where"));
    s << documentCondition(QString(), numberField, number);
    if (!kind.isEmpty()) {
        s << " and Tipe=";
        s.bind(kind);
    }
    // The commit is tried only after the update went through; otherwise the transaction ends
    // without it and nothing is stored.
    return wt.run(s.text, s.params) && wt.commit();
}

QString DocumentData::closedText() { return QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"); }

QString DocumentData::lockedText() { return QStringLiteral("Data telah dilock oleh supervisor...!!!"); }

namespace {

// The costing lock of a delete that checks dates, taken before the document's row as every posting takes it (so
// the two never wait for each other in a ring); false after a failure (the connection's error).
bool lockForDates(const DocumentData::DateChecks& dates)
{
    // Without date checks the costing lock is not taken, so such a delete does not wait for
    // postings.
    if (!dates.any())
        return true;
    try {
        costing::lockLayers();
        return true;
    } catch (const costing::DatabaseError& e) {
        // Put into the shared state because stepFailed looks there for the text of a failed step.
        sErrMsg = e.text();
        return false;
    }
}

}  // namespace

// Must run after the document's row is held, or its date could still change between this check and
// the delete. Keep means the operator has already been told why, so the caller adds no message;
// Failed leaves its text in sErrMsg for the caller to report.
DocumentData::Verdict DocumentData::datesAllowDelete(const DateChecks& dates, const QVariantList& key)
{
    if (!dates.any())
        return Verdict::Delete;
    // The date's select gets the same key values as the hold, so its placeholders must match them
    // in number and order.
    sSQL = dates.dateSelect;
    db::Recordset row;
    if (!oCnn->fill(sSQL, row, key)) {
        sErrMsg = oCnn->errorText();
        return Verdict::Failed;
    }
    const QDate date = row.Eof() ? QDate() : db::dateOf(row.value(0));
    try {
        // The close date and the lock date as stored now; the list's own messages for what it would refuse now.
        if (costing::PostingGate::recheck(date).allowed())
            return Verdict::Delete;
        // The gate has refused the date; now the document's own declaration decides whether that
        // matters. When both checks are declared and both refuse, the close date's message is the
        // one shown.
        QString refusal;
        if (dates.closeDate && !costing::PostingGate::closeRefusal(date).allowed())
            refusal = closedText();
        else if (dates.lockDate && !costing::PostingGate::lockRefusal(date, costing::GetLockDate()).allowed())
            refusal = lockedText();
        // Refused for a reason this document does not check: a document that declares only the
        // lock date is not stopped by the close date.
        if (refusal.isEmpty())
            return Verdict::Delete;
        oSystem->SayAlert(refusal);
        return Verdict::Keep;
    } catch (const costing::DatabaseError& e) {
        sErrMsg = e.text();
        return Verdict::Failed;
    }
}

// The order is fixed: costing lock, document row, dates. Taking the row first could leave a delete
// and a posting each waiting for the other's lock.
bool DocumentData::holdForDelete(WriteTransaction& wt, const QString& hold, const QVariantList& key, const DateChecks& dates)
{
    if (!lockForDates(dates))
        return DocumentApproval::stepFailed(wt);
    if (!wt.holdUnchanged(hold, key))
        return false;
    // After Keep the transaction is not failed, since the refusal was already shown and a second
    // message would follow. After Failed, stepFailed moves the text from sErrMsg into `wt`.
    switch (datesAllowDelete(dates, key)) {
    case Verdict::Delete:
        return true;
    case Verdict::Keep:
        return false;  // rolled back as `wt` ends
    case Verdict::Failed:
        break;
    }
    return DocumentApproval::stepFailed(wt);
}

// Deletes a document only while its stored row is still unposted. `check` runs once the row is
// held and can refuse with Keep; it must tell the operator itself, as nothing is shown for it
// here. `after` runs inside the transaction, so a false from it undoes the deletes too.
bool DocumentData::deleteUnposted(const QString& document, const QString& hold, const QVariantList& key, const QList<Statement>& deletes,
                                  const std::function<Verdict()>& check, const std::function<bool()>& after, const DateChecks& dates)
{
    db::TransactionGuard tx(*oCnn);
    // The error text is taken before the rollback, which goes through the same connection. The
    // shared state is cleared at the end because the failure has then been told.
    const auto fail = [&]() {
        // A clash with another workstation (a deadlock, a lock wait that timed out) is told in the system's words.
        const QString text = clash::operatorText(document, oCnn->errorText());
        tx.rollback();
        oSystem->SayAlert(text.isEmpty() ? QStringLiteral("Error") : text);
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    };
    if (!tx.active() || !lockForDates(dates))
        return fail();
    // The document held until the commit: one posted (or taken further) meanwhile on another workstation stays.
    sSQL = hold + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (!oCnn->fill(sSQL, held, key))
        return fail();
    // No row means the document was deleted meanwhile. That and a posted one are the same to the
    // operator: the list is out of date.
    if (held.RecordCount() == 0 || held.number(QStringLiteral("Posted")) != 0) {
        tx.rollback();
        oSystem->SayAlert(ApprovalGuard::staleText(document));
        return false;
    }
    const Verdict dated = datesAllowDelete(dates, key);
    if (dated == Verdict::Failed)
        return fail();
    if (dated == Verdict::Keep) {
        tx.rollback();
        return false;
    }
    if (check) {
        const Verdict v = check();
        if (v == Verdict::Failed)
            return fail();
        if (v == Verdict::Keep) {
            tx.rollback();
            return false;
        }
    }
    oCnn->pause("delete-checked");
    // The statements run in the order given, so a caller whose tables depend on each other lists
    // the dependent rows first. One without parameters of its own gets the document's key.
    for (const Statement& st : deletes) {
        sSQL = st.sql;
        if (!tx.run(st.sql, st.params ? *st.params : key))
            return fail();
    }
    if (after && !after())
        return fail();
    // Recorded as the current statement, so that a failure here is not laid to the last delete.
    sSQL = QStringLiteral("COMMIT");
    if (!tx.commit())
        return fail();
    return true;
}

// Like deleteUnposted, but holdUnchanged judges the held row in place of the Posted test, and
// failures are reported by the WriteTransaction. `before` runs once the row is held and the dates
// allow the delete, `after` when the statements are done. Both report a failure by returning
// false, with their text in sErrMsg if they have one.
bool DocumentData::deleteHeld(const QString& document, const QString& hold, const QVariantList& key,
                              const QList<Statement>& deletes, const std::function<bool()>& before,
                              const std::function<bool()>& after, const DateChecks& dates)
{
    WriteTransaction wt(WriteTransaction::Report::Alert, document);
    if (!holdForDelete(wt, hold, key, dates))
        return false;
    oCnn->pause("delete-checked");
    if (before && !before())
        return DocumentApproval::stepFailed(wt);
    // A failed statement has already failed `wt`, so the return needs no stepFailed; leaving
    // without a commit rolls the earlier deletes back.
    for (const Statement& st : deletes)
        if (!wt.run(st.sql, st.params ? *st.params : key))
            return false;
    if (after && !after())
        return DocumentApproval::stepFailed(wt);
    return wt.commit();
}

// Updates the given columns of one document, in the caller's transaction if one is open, since
// none is started here. The list must name at least one column, or the statement has an empty
// "set".
bool DocumentData::writeFields(const QString& table, const QString& numberField, const QString& number, const QString& kind,
                               std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : fields) {
        sets << QString::fromLatin1(column) + QStringLiteral("=?");
        values << value;
    }
    Sql s(QStringLiteral(" update ") + table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where"));
    // The new values come first in the parameters because "set" comes before "where" in the text.
    // Two columns give "A=?, B=?", then follow the scope, the number and the kind.
    s.params = savesteps::texts(values);
    s << documentCondition(QString(), numberField, number);
    if (!kind.isEmpty()) {
        s << " and Tipe=";
        s.bind(kind);
    }
    sSQL = s.text;
    if (oCnn->execute(s.text, s.params))
        return true;
    // The failure is told here, so a caller that gets false only has to stop.
    oSystem->SayAlert(oCnn->errorText());
    return false;
}
