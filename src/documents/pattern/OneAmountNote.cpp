/*
 * Composes the SQL through which the older notes are listed, picked, looked up, deleted and
 * posted, splicing in from m_side whatever differs between the payable and the receivable side.
 * Reading goes from head(), whose text already has its "where", through a caller that appends
 * further " and ..." terms, to openInto() on the shared recordset. Posting goes from postRange(),
 * which selects the notes, through postingSteps(), which says what is done with them, to
 * documents::runPosting(). Text and bound values are built together, so a condition has to be
 * appended in the order in which its parameters are bound.
 */
#include "documents/pattern/OneAmountNote.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "documents/pattern/LedgerDocument.h"
#include "ledger/Journals.h"
#include "platform/db/Recordset.h"

OneAmountNote::OneAmountNote(const Side& side) : DocumentData(1, LayoutTime::AtCreation), m_side(side)
{
    InitListField();
    // The list can be built before oSystem exists; the machine's date then stands in for the
    // system's.
    Tanggal = DueDate = oSystem ? oSystem->today() : QDate::currentDate();
}

void OneAmountNote::InitListField()
{
    // The second entry of each column is a field name of the recordset, so it must match what
    // head() selects: Bayar and Lunas are aliases made there, while the partner name and
    // Total_Faktur have to come from the side's own columns.
    setLayout({{"No Faktur", "NOFAKTUR", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {m_side.partnerCaption, m_side.partnerName, 3000, 0, ""},
               {"Curr", "Currency_Id", 800, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"},
               {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

MasterData::Sql OneAmountNote::head() const
{
    const QString total = QString::fromLatin1(m_side.totalExpression);
    // A note without validations has no row b, hence isnull(...,0). A total of 0 is answered first
    // as fully settled, which also keeps the division from running on zero; a total of 200 with 50
    // settled gives round(50/200*100, 2), so 25 percent.
    Sql s(QStringLiteral(" select a.*, ") + QString::fromLatin1(m_side.columns) + QStringLiteral("isnull(b.Amount,0) as Bayar, case when ")
          + total + QStringLiteral("=0 then '100.00 %' else ")
          + LedgerDocument::percentText(QStringLiteral("round(isnull(b.Amount,0)/(") + total + QStringLiteral(")*100, 2)"))
          + QStringLiteral(" end as Lunas from ") + QString::fromLatin1(m_side.from) + QStringLiteral(" left join ")
          + QString::fromLatin1(m_side.validations)
          + QStringLiteral(" b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"));
    // The scope follows the open "where" directly; the side's condition brings its own leading
    // "and", as must whatever a caller appends.
    s << scopeCondition(QStringLiteral("a.")) << m_side.listCondition;
    return s;
}

MasterData::Sql OneAmountNote::selectSql() const
{
    Sql s = head();
    s << " and month(a.TglFaktur)=";
    // bind() writes the placeholder at the point the text has reached, so each value must be bound
    // right after its "=".
    s.bind(Bulan) << " and year(a.TglFaktur)=";
    s.bind(Tahun) << " order by a.NoFaktur";
    return s;
}

void OneAmountNote::OpenData() { openInto(*m_rs, selectSql()); }

void OneAmountNote::OpenDataLookUp()
{
    Sql s = head();
    s << QStringLiteral(" and a.") + QString::fromLatin1(m_side.partnerColumn) + QStringLiteral("=");
    // Rounding the open amount to two decimals drops fractions of a cent: 100 less 99.996 leaves
    // 0.004, which rounds to 0 and is not offered, while 0.01 still is.
    s.bind(partner()) << QStringLiteral(" and a.Posted=1 and round(") + QString::fromLatin1(m_side.totalExpression)
                             + QStringLiteral(" - isnull(b.Amount,0), 2) > 0 order by a.NoFaktur");
    openInto(*m_rs, s);
}

MasterData::Sql OneAmountNote::settledJoin(const char* validationLines, const QString& payNo, const QString& number) const
{
    // Leaving out payNo lets a validation see what the others have settled without counting
    // itself: with 30 under P1 and 20 under P2, asking for P1 gives 20. Grouping by the same four
    // columns the join compares yields at most one row b per note, so the join cannot double the
    // note.
    Sql s(QStringLiteral(" left join ( select PTID, LOID, InvoiceNo, Tipe, sum(abs(isnull(Amount,0))) as Amount from ")
          + QString::fromLatin1(validationLines) + QStringLiteral(" where"));
    s << scopeCondition() << " and PayNo<>";
    s.bind(payNo) << " and InvoiceNo=";
    s.bind(number) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                      " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                   << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number);
    return s;
}

void OneAmountNote::clearNote(std::initializer_list<QString*> sideTexts)
{
    for (QString* t : {&NoFaktur, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId, &ORDERNO, &Alamat, &KOTA, &PROPINSI, &NEGARA,
                       &Acc_Disc, &Acc_PPN})
        t->clear();
    for (QString* t : sideTexts)
        t->clear();
    Terms = 0;
    Tanggal = DueDate = oSystem->today();
    Kurs = 1;
    PPN = DISC = JlhDisc = Bayar = 0;
}

bool OneAmountNote::DeleteData()
{
    // Only an unposted older note, not dated in a closed period as stored now; a row of the table under another
    // flag is never touched.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=? and ") + QString::fromLatin1(m_side.moduleFlag)
                          + QStringLiteral("='1'");
    const QString table = QString::fromLatin1(m_side.goodsTable);
    // The same condition picks the row for the posted check, the date check and the delete, so
    // what is checked is what is deleted. Its three placeholders take sPTID, sLOID and NoFaktur in
    // that order.
    return deleteUnposted(QString::fromLatin1(m_side.documentName) + NoFaktur, QStringLiteral("select Posted from ") + table + where,
                          {sPTID, sLOID, NoFaktur}, {{QStringLiteral("delete from ") + table + where, {}}}, {}, {},
                          {QStringLiteral("select TglFaktur from ") + table + where, true, false});
}

documents::PostingSteps OneAmountNote::postingSteps(bool post, void (*journal)(const QString& number), const QString& flagUpdate)
{
    documents::PostingSteps steps;
    if (post)
        steps.journalled = [](db::Recordset& rows, const QStringList&) {
            // Column 0 must be the note number, as in the select of postRange(). Of a note of 500
            // and one of 0 only the first is journalled, though both get flagged.
            QStringList withBase;
            for (; !rows.Eof(); rows.MoveNext())
                if (rows.number(QStringLiteral("JlhFaktur")) > 0)
                    withBase << rows.value(0).toString();
            return withBase;
        };
    // Captures by value, because the steps are run after this function has returned.
    steps.journal = [post, journal](const QStringList& part) {
        if (!post) {
            ledger::removeJournals(part, false);
            return;
        }
        for (const QString& no : part)
            journal(no);
    };
    steps.flagUpdate = flagUpdate;
    // These fill the two placeholders of flagUpdate, whose text ends in an open "in" for the list
    // of numbers.
    steps.flagParams = {sPTID, sLOID};
    return steps;
}

costing::PostResult OneAmountNote::postRange(bool xPost, void (*journal)(const QString& number), const char* unpostCondition)
{
    const QString table = QString::fromLatin1(m_side.goodsTable);
    const QString flag = QString::fromLatin1(m_side.moduleFlag) + QStringLiteral("='1'");
    // postingSteps() reads the number by position and JlhFaktur by name from these rows, so
    // NoFaktur has to stay first.
    Sql sel(QStringLiteral(" select a.NoFaktur, a.TglFaktur, a.JlhFaktur from ") + table + QStringLiteral(" a where"));
    sel << postingRangeCondition(QStringLiteral("a."), QStringLiteral("TglFaktur"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2,
                                 QStringLiteral("R"))
        << QStringLiteral(" and a.") + flag;
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << QStringLiteral(" and a.Posted=1") + QString::fromLatin1(unpostCondition) + QStringLiteral(" and not exists (select 1 from ")
                   + QString::fromLatin1(m_side.validationLines)
                   + QStringLiteral(" v where v.PTID=a.PTID and v.LOID=a.LOID and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe) order by a.NoFaktur");
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert);
    // The module flag is repeated in the update because the table also holds rows of Tipe 'R'
    // under another flag, and a number alone would not keep those out.
    const auto steps = postingSteps(xPost, journal,
                                    QStringLiteral("update ") + table + QStringLiteral(" set Posted=") + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
                                        + QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and ") + flag + QStringLiteral(" and NoFaktur in"));
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
