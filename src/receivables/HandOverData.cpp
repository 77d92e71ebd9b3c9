/*
 * Reads, deletes, flags and posts receipts kept in a header table and a lines table whose names
 * the concrete class passes in. Statements on a single receipt find it by PTID, LOID and NoFaktur,
 * so readHeader or the caller must have set NoFaktur first. Posting ignores NoFaktur and works on
 * the Post_ range fields instead.
 */
#include "receivables/HandOverData.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Recordset.h"

HandOverData::HandOverData(QString headerTable, QString linesTable, QString what)
    : DocumentData(1, LayoutTime::AtCreation), m_header(std::move(headerTable)), m_lines(std::move(linesTable)), m_what(std::move(what))
{
    declareModes({{ListMode, QString()}});
}

void HandOverData::OpenDataDtl(const QString& payNo)
{
    Sql s(QStringLiteral(" select a.* from ") + m_lines + QStringLiteral(" a where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), payNo) << " order by a.SeqNo";
    // The lines go into slot 1, the slot slotOf answers for every index but 0.
    openSlot(1, s);
}

// Without a current row, or in a set that has no Posted column, Posted keeps its earlier value.
void HandOverData::readHeader(const db::Recordset& rs)
{
    readText(rs, "PayNo", NoFaktur);
    readText(rs, "Keterangan", Uraian);
    readDate(rs, "PayDate", Tanggal);
    // A flag never written reads as not printed.
    if (rs.isOpen() && !rs.Eof() && rs.fieldIndex(QStringLiteral("Posted")) >= 0)
        Posted = rs.number(QStringLiteral("Posted")) == 1;
}

bool HandOverData::DeleteData()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, receiptName());
    const QVariantList key{sPTID, sLOID, NoFaktur};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and PayNo=?");
    // Held while still unprinted, and kept when dated, as stored now, in a closed period.
    if (!holdForDelete(wt, QStringLiteral("select PayNo from ") + m_header + where + QStringLiteral(" and coalesce(Posted,0)=0"), key,
                       {QStringLiteral("select PayDate from ") + m_header + where, true, false}))
        return false;
    // Lines go before their header, and the commit is reached only when both deletes succeeded.
    return wt.run(QStringLiteral("delete from ") + m_lines + where, key) && wt.run(QStringLiteral("delete from ") + m_header + where, key)
           && wt.commit();
}

// The values of `set` come before the key because the placeholders stand in that order:
// UpdatePrint() binds 1, PTID, LOID, NoFaktur.
bool HandOverData::updateHeader(const QString& set, const QVariantList& values)
{
    WriteTransaction wt(WriteTransaction::Report::Alert, receiptName());
    return wt.run(QStringLiteral("update ") + m_header + QStringLiteral(" set ") + set + QStringLiteral(" where PTID=? and LOID=? and PayNo=?"),
                  values + QVariantList{sPTID, sLOID, NoFaktur})
           && wt.commit();
}

// Reached by the hand-over lists' prints. A hand-over's posting sets the flag alone (no cost layer, no journal), so
// this mark books what the posting books.
bool HandOverData::UpdatePrint(bool xUndo) { return updateHeader(QStringLiteral("Posted=?"), {xUndo ? 0 : 1}); }

// Numbers compare as text, character by character: a range from "A9" to "A10" selects nothing,
// because "A9" sorts after "A10".
MasterData::Sql HandOverData::rangeSelection(bool xPost) const
{
    Sql s(QStringLiteral(" select a.PayNo from ") + m_header + QStringLiteral(" a where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.PayDate>=";
    s.bind(Post_Date1) << " and a.PayDate<=";
    s.bind(Post_Date2) << " and a.PayNo>=";
    s.bind(Post_Faktur1) << " and a.PayNo<=";
    s.bind(Post_Faktur2);
    s << (xPost ? " and coalesce(a.Posted,0)=0" : " and a.Posted=1");
    s << " order by a.PayNo";
    return s;
}

costing::PostResult HandOverData::Post(bool xPost)
{
    // No date column in the selection: a receipt's dates pass no posting gate.
    const Sql sel = rangeSelection(xPost);
    costing::PostingRun run(sel.text, sel.params, QStringLiteral("a"), costing::PostingRun::Say::Alert, QString());
    documents::PostingSteps steps;
    // This step gives back an empty list for each receipt, as there is nothing to journal.
    steps.journalled = [](db::Recordset&, const QStringList&) { return QStringList(); };
    // The text stops at "PayNo in", so the list of receipt numbers must follow it, after the three
    // values of flagParams.
    steps.flagUpdate = QStringLiteral("update ") + m_header + QStringLiteral(" set Posted=? where PTID=? and LOID=? and PayNo in");
    steps.flagParams = {xPost ? 1 : 0, sPTID, sLOID};
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
