/*
 * Lists, loads, saves and deletes release notes, whose lines take goods out of the held lines in
 * Inv_Titip_DO. Save and delete share one helper that moves QtyDeliver by the quantities a note
 * has stored, so it must run while those lines are in the table: before they are deleted and after
 * they are inserted. A save thus backs the old lines out, deletes them, checks the held lines
 * under lock, inserts the new lines and counts them in. DeleteData works on the note GetData
 * loaded last, while SaveNote takes everything from its draft.
 */
#include "sales/clsCabutDO.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "printing/clsReport.h"

#include <QHash>

const QString clsCabutDO::kOverRelease = QStringLiteral("Qty yang mau dicabut Kelebihan...!!!");

clsCabutDO::clsCabutDO() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    // The fields are those of OpenDataDtl. NoFaktur here is the sale a line releases from, whereas
    // the member NoFaktur is the note's own number, stored in the column do.
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"No Faktur", "NoFaktur", 1200, 0, "", ""},
                              {"F.Seq", "inv_SeqNo", 800, 0, "", ""},
                              {"Produk", "StockId", 1500, 0, "", ""},
                              {"Nama Produk", "StockName", 2500, 0, "", ""},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Gudang", "Warehouseid", 1200, 0, "", ""},
                              {"Qty", "Qty", 900, 1, "#,##0.00", ""}});
    declareModes({{ListMode, QString()}});
}

void clsCabutDO::InitListField()
{
    // DO is the alias selectSql gives the note number; GetData and keyFields use the same name, so
    // the alias has to change in all these places together.
    setLayout({{"No DO", "DO", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Keterangan", "Keterangan", 5000, 0, ""}});
}

MasterData::Sql clsCabutDO::selectSql() const
{
    const QString no = oSystem->ident(QStringLiteral("do"));
    Sql s(QStringLiteral(" select A.%1 as DO, A.TglFaktur, B.Cust_Name, A.Cust_Id, A.Keterangan "
                         " from Inv_Cabut_DO A inner join Inv_Customer B on (A.PTID=B.PTID and A.LOID=B.LOID and A.Cust_Id=B.Cust_Id) "
                         " where")
              .arg(no));
    s << scopeCondition(QStringLiteral("A.")) << " and month(A.TglFaktur)=";
    s.bind(Bulan) << " and year(A.TglFaktur)=";
    // The table holds one row per line, so the grouping folds a note's lines into one list row.
    // That works because the lines repeat the same header values: three lines with one remark give
    // one row, but a differing remark on one of them would give two.
    s.bind(Tahun) << QStringLiteral(" group by A.%1, A.TglFaktur, B.Cust_Name, A.Cust_Id, A.Keterangan order by A.%1").arg(no);
    return s;
}

void clsCabutDO::OpenDataDtl(const QString& number)
{
    // The inner join drops a line whose product has no Inv_Stock row.
    Sql s(" select a.*, b.StockName from Inv_Cabut_DO a inner join Inv_Stock b on (a.StockId=b.StockId) where");
    s << scopeCondition(QStringLiteral("a.")) << " and a." << oSystem->ident(QStringLiteral("do")) << "=";
    s.bind(number.trimmed()) << " order by a.NoFaktur, a.Seq_No";
    openSlot(1, s);
}

void clsCabutDO::GetData()
{
    readText(*m_rs, "DO", NoFaktur);
    readText(*m_rs, "Cust_Id", CUST_ID);
    readDate(*m_rs, "TglFaktur", Tanggal);
    readText(*m_rs, "Keterangan", Uraian);
}

namespace {

// QtyDeliver of the held lines that note `number`'s lines name, moved by the lines' quantities.
bool moveQtyDeliver(WriteTransaction& wt, const QString& number, int sign)
{
    const QString no = oSystem->ident(QStringLiteral("do"));
    // The sum is taken per held line, so two note lines of 2 and 3 on the same held line move its
    // QtyDeliver by 5 in one update. The closing condition limits the update to held lines the
    // note names; on the others the sum would be NULL and would wipe their counter.
    return wt.run(QStringLiteral("update Inv_Titip_DO set QtyDeliver = isnull(QtyDeliver, 0) ") + (sign < 0 ? "-" : "+")
                      + QStringLiteral(" (select sum(c.Qty) from Inv_Cabut_DO c where c.PTID=? and c.LOID=? and c.%1=? "
                                       "and c.Inv_SeqNo=Inv_Titip_DO.Seq_No) where Seq_No in (select x.Inv_SeqNo from "
                                       "Inv_Cabut_DO x where x.PTID=? and x.LOID=? and x.%1=?)")
                            .arg(no),
                  {sPTID, sLOID, number, sPTID, sLOID, number});
}

bool writeNote(const clsCabutDO::Draft& d, const QString& number)
{
    WriteTransaction wt(WriteTransaction::Report::SharedError);
    const QString no = oSystem->ident(QStringLiteral("do"));
    // The counters go back before the delete, because the helper reads the quantities from the
    // stored lines.
    if (!moveQtyDeliver(wt, number, -1)
        || !wt.run(QStringLiteral("delete from Inv_Cabut_DO where PTID=? and LOID=? and %1=?").arg(no), {sPTID, sLOID, number}))
        return false;
    // What each held line still holds, read with the lines held: the other notes' releases only, this note's
    // own stored lines having been backed out above.
    QHash<qint64, double> wanted;
    // Added up per held line so that the limit is tested on the whole: with 5 left, two lines of 3
    // make 6 and are refused, though each alone would fit.
    for (const clsCabutDO::Line& l : d.lines)
        wanted[l.invSeqNo] += l.qty;
    // Without lines the in list would be empty, which is not valid SQL, and there is nothing to
    // check.
    if (!wanted.isEmpty()) {
        QVariantList params;
        QStringList marks;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            marks << QStringLiteral("?");
            params << it.key();
        }
        // Held in the order of their keys, as every save holds rows: two saves never wait for each other in a ring.
        sSQL = QStringLiteral("select Seq_No, NoFaktur, Qty, isnull(QtyDeliver, 0) as Delivered from Inv_Titip_DO where Seq_No in (")
               + marks.join(QStringLiteral(", ")) + QStringLiteral(") order by Seq_No") + oCnn->dialect().forUpdate();
        auto rs = oCnn->query(sSQL, params);
        if (!rs || !rs->isOpen()) {
            oSystem->SetError(*oCnn);
            wt.fail(nErrNo, sErrMsg);
            return false;
        }
        // With 10 held, 3 released by other notes and 4 by this one before the change, QtyDeliver
        // went from 7 to 3 above, so 7 are left to take.
        QHash<qint64, double> left;
        QStringList sales;
        for (; !rs->Eof(); rs->MoveNext()) {
            left.insert(rs->value(QStringLiteral("Seq_No")).toLongLong(),
                        rs->number(QStringLiteral("Qty")) - rs->number(QStringLiteral("Delivered")));
            sales << rs->text(QStringLiteral("NoFaktur"));
        }
        // The goods are handed over only while the sale that left them here stands posted and not cancelled:
        // each sale held and read again.
        const std::optional<QString> refusal = drawn::sourcesRefusal("delivery", sales);
        // No value means the check itself failed, an empty text means no objection, and other text
        // is the refusal to show. The 1 stands in when the failure left no error number.
        if (!refusal) {
            wt.fail(nErrNo ? qint32(nErrNo) : 1, sErrMsg);
            return false;
        }
        if (!refusal->isEmpty()) {
            wt.fail(-1, *refusal);
            return false;
        }
        // A held line the select did not return counts as over-released. Rounding and the small
        // margin absorb binary noise: 0.3 - 0.1 comes out just under 0.2, and wanting 0.1 + 0.2
        // comes out just over 0.3, yet both must pass.
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            if (!left.contains(it.key()) || it.value() > clsSystem::XRound(left.value(it.key()), 4) + 1e-9) {
                wt.fail(-1, clsCabutDO::kOverRelease);
                return false;
            }
    }
    const QString insert = QStringLiteral("insert into Inv_Cabut_DO (PTID, LOID, %1, TglFaktur, Cust_Id, Keterangan, NoFaktur, "
                                          "Tipe, StockId, Unit, WareHouseId, Qty, Inv_SeqNo) "
                                          "values (?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?)")
                               .arg(no);
    for (const clsCabutDO::Line& l : d.lines)
        if (!wt.run(insert, {sPTID, sLOID, number, d.date, MasterData::value(d.custId), MasterData::value(d.keterangan),
                             MasterData::value(l.noFaktur), MasterData::value(l.stockId), MasterData::value(l.unit),
                             MasterData::value(l.wareHouseId), l.qty, l.invSeqNo}))
            return false;
    // Counts in the rows just inserted, so it must follow the loop; a failed update keeps the
    // commit from running.
    return moveQtyDeliver(wt, number, +1) && wt.commit();
}

}  // namespace

bool clsCabutDO::SaveNote(Draft& d, bool isNew)
{
    QString number = isNew ? QString() : d.number.trimmed();
    bool ok;
    if (isNew) {
        // Nothing in the table refuses a number taken: the numbering lock alone keeps two notes apart.
        ok = oSystem->SaveWithNewNumber(QStringLiteral("Inv_Cabut_DO"), QStringLiteral("do"), QStringLiteral("DO"), number,
                                        [&](const QString& no) { return writeNote(d, no); });
    } else {
        // Cleared so that writeNote does not take an earlier action's error number for its own.
        nErrNo = 0;
        ok = writeNote(d, number);
    }
    // The draft gets its number only after success, so a new note that failed can be saved again
    // as new.
    if (ok)
        d.number = number;
    return ok;
}

void clsCabutDO::DeleteData()
{
    // One condition ends the hold, the delete and the date query, so all three address the same
    // rows.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and %1=?").arg(oSystem->ident(QStringLiteral("do")));
    // The note's lines held first: one deleted on another workstation since it was listed is told, and its
    // quantities are never given back twice; one dated, as stored now, in a closed period stays.
    deleteHeld(QStringLiteral("Cabut DO ") + NoFaktur, QStringLiteral("select Seq_No from Inv_Cabut_DO") + where,
               {sPTID, sLOID, NoFaktur}, {{QStringLiteral("delete from Inv_Cabut_DO") + where, {}}}, [&] {
                   WriteTransaction wt(WriteTransaction::Report::SharedError);
                   return moveQtyDeliver(wt, NoFaktur, -1) && wt.commit();
               },
               {}, {QStringLiteral("select TglFaktur from Inv_Cabut_DO") + where, true, false});
}

namespace sales {

void registerReleaseNoteServices()
{
    documents::DocumentServices::registerRows(QStringLiteral("CabutDO"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenCabutDO();
        // The returned pointer addresses the record set but shares ownership of the report, which
        // keeps the report alive for as long as the rows are in use.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

}  // namespace sales
