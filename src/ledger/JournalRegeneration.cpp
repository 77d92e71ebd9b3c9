#include "ledger/JournalRegeneration.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/frmProcess.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/LedgerSql.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/PlannerStatistics.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace ledger {

namespace {

const QString kNoData = QStringLiteral("Tidak ada data pada periode yang dimasukkan...!!!");

// What an adjustment kind is called in its texts.
QString adjustText(const QString& tipe)
{
    if (tipe == QLatin1String("R"))
        return QStringLiteral("Pemakaian Produksi");
    if (tipe == QLatin1String("G"))
        return QStringLiteral("Hasil Produksi");
    return QStringLiteral("Penyesuaian");
}

// Writes the journal(s) of one selected document.
void build(int kind, const QString& number)
{
    const RegenerationKind& k = regenerationKinds().at(kind);
    switch (kind) {
    case 0: GenGLBeli(number, QStringLiteral("1")); break;
    case 1: GenGLReturBeli(number, QStringLiteral("1")); break;
    case 2: GenGLAP(number); break;
    case 3: GenGLDB(number); break;
    case 4:
        GenGLJual(number);
        if (bIsProduction)
            GenGLHPPJual(number);
        break;
    case 5:
        GenGLReturJual(number);
        if (bIsProduction)
            GenGLHPPReturJual(number);
        break;
    case 6: GenGLAR(number); break;
    case 7: GenGLNK(number); break;
    case 8:
        // The cancellation answers false instead of raising: here that ends the run like any failure.
        if (!GenGLJualCancel(number)) {
            QString text = oCnn->errorText().trimmed();
            if (text.isEmpty())
                text = QStringLiteral("Jurnal cancel %1 tidak dapat dibuat").arg(number);
            LedgerSql::refuse(text);
        }
        break;
    default: GenGLAdjust(number, k.tipe); break;
    }
}

// The failure of a run names the work and the document it was at before the failure's text, so that the
// operator reads what was being done (the database's text itself goes to the log when the message is shown).
QString failureText(int kind, const QString& description, const QString& number)
{
    const RegenerationKind& k = regenerationKinds().at(kind);
    QString doing = QStringLiteral("Transfer jurnal ") + k.caption + QStringLiteral(" ke GL");
    if (!number.isEmpty()) {
        if (kind >= 9)
            doing += QStringLiteral(" Module : ") + adjustText(k.tipe) + QLatin1Char(',');
        doing += QStringLiteral(" Faktur : ") + number;
    }
    return doing + QStringLiteral(" gagal: ") + description;
}

}  // namespace

const QVector<RegenerationKind>& regenerationKinds()
{
    static const QVector<RegenerationKind> kinds = [] {
        auto done = [](const char* what) {
            return QStringLiteral("Transfer jurnal %1 ke GL selesai...!!!").arg(QLatin1String(what));
        };
        QVector<RegenerationKind> k;
        k.append({QStringLiteral("optBeli"), QStringLiteral("Pembelian"), QStringLiteral("Inv_Pembelian"),
                  QStringLiteral("TglFaktur"), QStringLiteral("B"), true, QStringLiteral("INV_BELI"), done("pembelian"), false});
        k.append({QStringLiteral("optReturBeli"), QStringLiteral("Retur Pembelian"), QStringLiteral("Inv_Pembelian"),
                  QStringLiteral("TglFaktur"), QStringLiteral("R"), true, QStringLiteral("INV_RETUR_BELI"),
                  done("retur pembelian"), false});
        k.append({QStringLiteral("optHutang"), QStringLiteral("Nota Hutang"), QStringLiteral("Inv_AP"),
                  QStringLiteral("GLDate"), QStringLiteral("B"), false, QStringLiteral("INV_AP"), done("nota hutang"), false});
        k.append({QStringLiteral("optNDebet"), QStringLiteral("Nota Debet"), QStringLiteral("Inv_AP"),
                  QStringLiteral("GLDate"), QStringLiteral("R"), true, QStringLiteral("INV_DB"), done("Nota debet"), false});
        k.append({QStringLiteral("optJual"), QStringLiteral("Penjualan"), QStringLiteral("Inv_Penjualan"),
                  QStringLiteral("TglFaktur"), QStringLiteral("S"), true, QStringLiteral("INV_JUAL"), done("Penjualan"), false});
        k.append({QStringLiteral("optReturJual"), QStringLiteral("Retur Penjualan"), QStringLiteral("Inv_Penjualan"),
                  QStringLiteral("TglFaktur"), QStringLiteral("R"), true, QStringLiteral("INV_RETUR_JUAL"),
                  done("Retur Penjualan"), false});
        k.append({QStringLiteral("optPiutang"), QStringLiteral("Nota Piutang"), QStringLiteral("Inv_AR"),
                  QStringLiteral("GLDate"), QStringLiteral("S"), false, QStringLiteral("INV_AR"), done("Nota Piutang"), false});
        // The credit notes' text is the sales returns' one.
        k.append({QStringLiteral("optNKredit"), QStringLiteral("Nota Kredit"), QStringLiteral("Inv_AR"),
                  QStringLiteral("GLDate"), QStringLiteral("R"), true, QStringLiteral("INV_NC"), done("Retur Penjualan"), false});
        k.append({QStringLiteral("optCancelJual"), QStringLiteral("Penjualan Cancel"), QStringLiteral("Inv_Penjualan"),
                  QStringLiteral("CancelDate"), QStringLiteral("S"), true, QStringLiteral("INV_JUAL_C"),
                  done("cancel Penjualan"), false});
        k.append({QStringLiteral("optAdjust"), QStringLiteral("Adjustment"), QStringLiteral("Inv_Adjust"),
                  QStringLiteral("TglFaktur"), QStringLiteral("A"), false, QStringLiteral("INV_ADJ"), done("Penyesuaian"), true});
        k.append({QStringLiteral("optPakai"), QStringLiteral("Pemakaian Produksi"), QStringLiteral("Inv_Adjust"),
                  QStringLiteral("TglFaktur"), QStringLiteral("R"), false, QStringLiteral("INV_PAKAI_PRODUKSI"),
                  done("Pemakaian Produksi"), true});
        k.append({QStringLiteral("optHasil"), QStringLiteral("Hasil Produksi"), QStringLiteral("Inv_Adjust"),
                  QStringLiteral("TglFaktur"), QStringLiteral("G"), false, QStringLiteral("INV_HASIL_PRODUKSI"),
                  done("Hasil Produksi"), true});
        return k;
    }();
    return kinds;
}

std::optional<bool> regenerationAccountsSet(bool production)
{
    QStringList keys{QStringLiteral("DISCBELI"),   QStringLiteral("DISCJUAL"),  QStringLiteral("HUTANG"),
                     QStringLiteral("PEMBELIAN"),  QStringLiteral("PENJUALAN"), QStringLiteral("PIUTANG"),
                     QStringLiteral("PPNMASUKAN"), QStringLiteral("PPNKELUARAN"), QStringLiteral("RETURBELI"),
                     QStringLiteral("RETURJUAL")};
    if (!LinkAccounts::refresh())
        return std::nullopt;
    if (production)
        keys << QStringLiteral("ADJUST") << QStringLiteral("PERSEDIAAN") << QStringLiteral("HPP2") << QStringLiteral("HPP1");
    for (const QString& key : keys)
        if (LinkAccounts::account(key).isEmpty())
            return false;
    return true;
}

RegenerationResult regenerate(int kind, const QDate& from, const QDate& to, frmProcess* progress)
{
    RegenerationResult result;
    const RegenerationKind& k = regenerationKinds().at(kind);
    QString number;
    try {
        db::TransactionGuard tx(*oCnn);
        if (tx.failed())
            LedgerSql::refuse(oCnn->errorText());

        // The location's journals of the kind in the range ("the range's journals"), with their lines.
        // (by the headers' index by module: on PostgreSQL the company and module id compared folded)
        const auto inRange = [&](LedgerSql& q, const char* alias) {
            const QString a = QLatin1String(alias);
            q << " and " << alias << "GLTGL>=";
            q.bind(from) << " and " << alias << "GLTGL<=";
            q.bind(to) << " and " << foldedCode(a + QStringLiteral("GLTRANS")) << "=";
            q.bindNumber(k.module);
            if (oCnn->backend() == db::Backend::PostgreSQL) {
                q << " and " << foldedCode(a + QStringLiteral("PTID")) << "=";
                q.bindNumber(sPTID);
            }
        };
        // Each line of the location probes its header by the whole key (one look-up in the headers' key per
        // line, on both backends, whatever the planner knows of the tables; the number compared folded as the
        // key keeps it). A NOT IN over the location's numbers was hashed by PostgreSQL only while the numbers
        // fit its hash memory (about 200,000 of them): past that it compared every line with every header. A
        // correlated NOT EXISTS became a join, planned on statistics that did not yet know the location's rows
        // as a loop over the location's headers for every line.
        const auto sweepByProbe = [&] {
            LedgerSql sweep(QStringLiteral("DELETE FROM v_GLJURNAL WHERE"));
            sweep.scope(QString()) << " and (SELECT 1 FROM v_GLNOTA b WHERE b.PTID=v_GLJURNAL.PTID and b.LOID=v_GLJURNAL.LOID"
                                      " and " << sameNumber(QStringLiteral("b.GLNOTA"), QStringLiteral("v_GLJURNAL.GLNOTA"))
                                   << ") IS NULL";
            sweep.run();
        };

        LedgerSql select(QStringLiteral("SELECT NoFaktur FROM ") + k.table + QStringLiteral(" WHERE"));
        select.scope(QString()) << " and " << k.dateColumn << ">=";
        select.bind(from) << " and " << k.dateColumn << "<=";
        select.bind(to) << " and Posted=1 and Tipe=";
        select.bind(k.tipe);
        if (k.positiveOnly)
            select << " and JlhFaktur > 0";
        // Older credit notes keep their own journal (module INV_NOTA_KREDIT): the sales returns' kind leaves
        // them alone.
        if (kind == 5)
            select << " and (IsARModul IS NULL OR IsARModul<>'1')";
        // Likewise the older debit notes among the purchase returns (IsAPModul '1'): their journals stand under
        // INV_ND, which this kind neither deletes nor writes.
        if (kind == 1)
            select << " and (IsAPModul IS NULL OR IsAPModul<>'1')";
        select << " ORDER BY NoFaktur";

        std::unique_ptr<db::Recordset> rs;
        // Deliveries whose journals of the range stand already are compared with what would be written.
        bool compareDeliveries = false;
        if (kind == 4) {
            // Deliveries: a journal of the range stays where it is what its delivery gives now (a re-run over an
            // unchanged range writes nothing), so only the journals no selected delivery gives go first: each
            // header of the range probes its delivery by the whole key, as the selection above selects it.
            rs = select.rows();
            // A long run is planned on the statistics of the deliveries and the journals as they are now, not as
            // the planner last learnt of them (an import or a posting run may have written them moments before).
            const bool longRun = rs->RecordCount() >= 1000;
            if (longRun)
                GatherGLJualStatistics();
            // A long run on PostgreSQL, planned on the statistics just gathered, finds them as a join of the
            // range's headers with the deliveries, by hash (ledger::withoutNestedLoops): probing a delivery for
            // each header cost about 25 µs a header, 5 s over a year's 182,500.
            const bool joined = longRun && oCnn->backend() == db::Backend::PostgreSQL;
            const auto stale = [&](LedgerSql& q, const char* alias) {
                q << (joined ? " and NOT EXISTS (SELECT 1 FROM " : " and (SELECT 1 FROM ") << k.table << " p WHERE p.PTID="
                  << alias << "PTID and p.LOID=" << alias << "LOID and p.NoFaktur=" << alias << "GLNOTA and p."
                  << k.dateColumn << ">=";
                q.bind(from) << " and p." << k.dateColumn << "<=";
                q.bind(to) << " and p.Posted=1 and p.Tipe=";
                q.bind(k.tipe) << (joined ? " and p.JlhFaktur > 0)" : " and p.JlhFaktur > 0) IS NULL");
            };
            LedgerSql find(QStringLiteral("SELECT h.GLNOTA FROM v_GLNOTA h WHERE"));
            find.scope(QStringLiteral("h."));
            inRange(find, "h.");
            stale(find, "h.");
            find << " LIMIT 1";
            bool anyStale = false;
            const auto findStale = [&] { anyStale = find.rows()->RecordCount() > 0; };
            if (joined)
                withoutNestedLoops(findStale);
            else
                findStale();
            if (anyStale) {
                LedgerSql lines(QStringLiteral("DELETE FROM v_GLJURNAL WHERE"));
                lines.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << " IN (SELECT "
                                       << foldedNumber(QStringLiteral("h.GLNOTA")) << " FROM v_GLNOTA h WHERE";
                lines.scope(QStringLiteral("h."));
                inRange(lines, "h.");
                stale(lines, "h.");
                lines << ")";
                LedgerSql del(QStringLiteral("DELETE FROM v_GLNOTA WHERE"));
                del.scope(QString());
                inRange(del, "");
                stale(del, "v_GLNOTA.");
                const auto remove = [&] {
                    lines.run();
                    del.run();
                };
                if (joined)
                    withoutNestedLoops(remove);
                else
                    remove();
            }
            // With the statistics just gathered PostgreSQL joins the location's lines with its headers as a
            // whole (by hash or in the order of their keys), where probing a header for every line cost a
            // constant of about 10 µs a line (14.5 s at 1,200,000 lines): the lines of the range's journals now
            // stay. Without them the probe, whose plan does not depend on what the planner knows.
            if (longRun && oCnn->backend() == db::Backend::PostgreSQL) {
                LedgerSql sweep(QStringLiteral("DELETE FROM v_GLJURNAL WHERE"));
                sweep.scope(QString()) << " and NOT EXISTS (SELECT 1 FROM v_GLNOTA b WHERE b.PTID=v_GLJURNAL.PTID and"
                                          " b.LOID=v_GLJURNAL.LOID and "
                                       << sameNumber(QStringLiteral("b.GLNOTA"), QStringLiteral("v_GLJURNAL.GLNOTA")) << ")";
                sweep.run();
            } else {
                sweepByProbe();
            }
            LedgerSql any(QStringLiteral("SELECT 1 FROM v_GLNOTA WHERE"));
            any.scope(QString());
            inRange(any, "");
            any << " LIMIT 1";
            compareDeliveries = any.rows()->RecordCount() > 0;
        } else {
            // The lines of the journals removed here go first, as one statement that finds them by their whole
            // key from the headers in the range: the sweep after it then only has the lines left without a
            // header before the run to find, instead of probing a header for every line being removed.
            LedgerSql lines(QStringLiteral("DELETE FROM v_GLJURNAL WHERE"));
            lines.scope(QString()) << " and " << foldedNumber(QStringLiteral("GLNOTA")) << " IN (SELECT "
                                   << foldedNumber(QStringLiteral("b.GLNOTA")) << " FROM v_GLNOTA b WHERE";
            lines.scope(QStringLiteral("b."));
            inRange(lines, "b.");
            lines << ")";
            lines.run();
            LedgerSql del(QStringLiteral("DELETE FROM v_GLNOTA WHERE"));
            del.scope(QString());
            inRange(del, "");
            del.run();
            sweepByProbe();
            rs = select.rows();
        }

        if (progress) {
            progress->setMax(rs->RecordCount());
            progress->ShowMe();
        }
        // Each part of a long run reads back the journals written before it (the empty headers, the rounding
        // lines): the journal tables' statistics follow what the run writes. Counted in documents, a few
        // journal lines each.
        // The journals the planner knew of before the run count: a gathering comes due once the run has written
        // as many again, so that a run writing again journals that stood (a year's after a change of account)
        // does not gather each time it doubles what it wrote, as if the tables had been empty.
        db::PlannerStatistics statistics(*oCnn, GLStatisticsTables(), 1000);
        if (!statistics.knowPlannedRows(QStringLiteral("v_GLNOTA")))
            LedgerSql::refuse(oCnn->errorText());
        const auto written = [&](qint64 documents) {
            if (!statistics.wrote(documents))
                LedgerSql::refuse(oCnn->errorText());
        };
        // Deliveries go five hundred per part, each part in one or two statements (under GenGLJualMany's long
        // run: this run gathers the statistics itself), and where journals of the range stand one more that
        // compares them; every other kind document by document. The statistics follow the journals written,
        // not those found equal.
        // A part that finds most of its journals changed (a link account changed for the whole range, say) ends
        // the comparing: the rest of the range is removed part by part and written whole, which costs less than
        // comparing journals that are written again anyway.
        bool replaceDeliveries = false;
        QStringList deliveries;
        const auto writeDeliveries = [&] {
            if (compareDeliveries) {
                const int rewritten = GenGLJualChanged(deliveries);
                written(rewritten);
                if (deliveries.size() >= 250 && rewritten * 4 > deliveries.size() * 3) {
                    compareDeliveries = false;
                    replaceDeliveries = true;
                }
            } else if (replaceDeliveries) {
                removeDeliveryJournals(deliveries);
                GenGLJualMany(deliveries);
                written(deliveries.size());
            } else if (deliveryJournalsStand(deliveries)) {
                // None of the range's journals stood, but one of these deliveries has a journal dated outside
                // the range (its delivery's date changed since) or of another module: it is replaced, not
                // written again beside it.
                written(GenGLJualChanged(deliveries));
            } else {
                GenGLJualMany(deliveries);
                written(deliveries.size());
            }
            // The cost-of-sales journals (number + ".COGS") were removed with the others no delivery gives.
            if (bIsProduction)
                for (const QString& no : deliveries)
                    GenGLHPPJual(no);
            deliveries.clear();
        };
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            if (progress)
                progress->Process();
            number = rs->value(QStringLiteral("NoFaktur")).toString();
            if (kind == 4) {
                deliveries << number;
                if (deliveries.size() >= 500)
                    writeDeliveries();
            } else {
                build(kind, number);
                written(1);
            }
            ++result.documents;
        }
        if (!deliveries.isEmpty())
            writeDeliveries();
        number.clear();
        if (!statistics.finish())
            LedgerSql::refuse(oCnn->errorText());
        if (!tx.commit())
            LedgerSql::refuse(oCnn->errorText());
    } catch (const JournalError& e) {
        if (progress)
            progress->close();
        result.ok = false;
        result.documents = 0;
        result.message = failureText(kind, e.text(), number);
        return result;
    }
    if (progress)
        progress->close();
    result.ok = true;
    result.message = result.documents > 0 ? k.success : kNoData;
    return result;
}

}  // namespace ledger
