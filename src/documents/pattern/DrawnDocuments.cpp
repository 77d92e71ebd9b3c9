/*
 * Decides whether a document may still be changed when others draw on it, and whether the
 * documents it draws on itself are in a fit state. Two static tables drive both directions: one
 * tells where each kind of source is stored, the other how to find a document that names it. From
 * the source's side, holderOf and holdersOf run the pair selects and word the first hit as a
 * refusal, which notHeld passes on as a step's result. From the drawing side, sourcesRefusal holds
 * and checks each source row, and the remaining functions turn its answer into an error state, a
 * given-up transaction or an exception. Throughout, std::nullopt is a failed read and an empty
 * string is consent, so callers must test the two apart. The row holds matter only inside the
 * caller's transaction.
 */
#include "documents/pattern/DrawnDocuments.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QMap>

#include <stdexcept>

namespace drawn {

// The list is built on the first call and never changed after, so the references that source()
// hands out stay valid for the rest of the run.
const QList<Source>& sources()
{
    // Each row fills Source in field order. A row that stops after five values takes the defaults
    // of the last two, so "delivery" is looked up by NoFaktur and told "belum diposting", while
    // "salesOrder" gives Order_No and its own wording. The Tipe value is needed where one table
    // keeps several kinds: Inv_Penjualan holds deliveries as S and returns as R, and without it a
    // return could answer for a delivery of the same number.
    static const QList<Source> all{
        {"delivery", "Surat Jalan", "Inv_Penjualan", "S", "IsCancel"},
        {"receipt", "Penerimaan Barang", "Inv_Pembelian", "B", nullptr},
        {"salesReturn", "Retur Penjualan", "Inv_Penjualan", "R", nullptr},
        {"purchaseReturn", "Retur Pembelian", "Inv_Pembelian", "R", nullptr},
        {"arInvoice", "Invoice", "Inv_AR", "S", nullptr},
        {"apInvoice", "AP Invoice", "Inv_AP", "B", nullptr},
        {"creditNote", "Nota Kredit", "Inv_AR", "R", nullptr},
        {"debitNote", "Nota Debet", "Inv_AP", "R", nullptr},
        // The orders deliveries and receipts take their lines from: approved is Posted.
        {"salesOrder", "Order Penjualan", "Inv_Order_Penjualan", nullptr, nullptr, "Order_No", "belum di-approve"},
        {"purchaseOrder", "Order Pembelian", "Inv_Order_Pembelian", nullptr, nullptr, "Order_No", "belum di-approve"},
        // The service chain: each document takes the item, parts and charges of the one before.
        {"intake", "Tanda Terima", "Svc_TandaTerima", nullptr, nullptr, "ServiceNo"},
        {"diagnosis", "Hasil Diagnosa", "Svc_Service", "D", "CLosed"},
        {"workOrder", "SPKS", "Svc_SPKS", "S", nullptr},
        // What orders take their lines from: a quotation posted (by its posting run or its first print), a
        // purchase request approved (its approval sets Posted).
        {"quotation", "Quotation", "Inv_Quotation", nullptr, nullptr, "Order_No"},
        {"purchaseRequest", "Request Pembelian", "Inv_Order_Request", nullptr, nullptr, "Order_No", "belum di-approve"},
    };
    return all;
}

// Row order is part of the behaviour: where several pairs share a source, the first pair with a
// hit supplies the refusal and later ones go unmentioned. The source text must equal a key of
// sources(), and the source and drawing texts together are what namesOf matches on, so a caption
// altered here has to be altered there too.
const QList<Pair>& pairs()
{
    // The first drawing document by number; every select binds PTID and LOID, then the source's number.
    static const QList<Pair> all{
        // A validation settles invoices and notes: asked first, so that a document both settled and drawn on is
        // told by its validation.
        {"arInvoice", "Validasi",
         "select PayNo from Inv_Validasi_Piutang_Detail where PTID=? and LOID=? and Tipe='S' and InvoiceNo=? order by PayNo LIMIT 1",
         "diselesaikan oleh"},
        {"creditNote", "Validasi",
         "select PayNo from Inv_Validasi_Piutang_Detail where PTID=? and LOID=? and Tipe='R' and InvoiceNo=? order by PayNo LIMIT 1",
         "diselesaikan oleh"},
        {"apInvoice", "Validasi",
         "select PayNo from Inv_Validasi_Hutang_Detail where PTID=? and LOID=? and Tipe='B' and InvoiceNo=? order by PayNo LIMIT 1",
         "diselesaikan oleh"},
        {"debitNote", "Validasi",
         "select PayNo from Inv_Validasi_Hutang_Detail where PTID=? and LOID=? and Tipe='R' and InvoiceNo=? order by PayNo LIMIT 1",
         "diselesaikan oleh"},
        // A sales return names the sale in FakturJual and the sale line in Faktur_SeqNo.
        {"delivery", "Retur Penjualan",
         "select d.NoFaktur from Inv_Penjualan_Detail d join Inv_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID"
         " and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='R' and h.IsARModul='0'"
         " and (d.FakturJual=? or d.Faktur_SeqNo in (select s.Seq_No from Inv_Penjualan_Detail s where s.PTID=d.PTID"
         " and s.LOID=d.LOID and s.Tipe='S' and s.NoFaktur=?)) order by d.NoFaktur LIMIT 1"},
        // A release note hands over the goods a sale left in the company's keeping: its lines name the held
        // lines, and a held line is a line of its sale.
        {"delivery", "Cabut DO",
         "select c.\"do\" from Inv_Cabut_DO c where c.PTID=? and c.LOID=? and c.Inv_SeqNo in (select t.Seq_No from Inv_Titip_DO t"
         " where t.PTID=c.PTID and t.LOID=c.LOID and t.Tipe='S' and t.NoFaktur=?) order by c.\"do\" LIMIT 1"},
        {"delivery", "Invoice",
         "select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='S' order by NoFaktur LIMIT 1"},
        // Deliveries and receipts take their lines from approved orders.
        {"salesOrder", "Surat Jalan",
         "select NoFaktur from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and Order_No=? order by NoFaktur LIMIT 1"},
        {"purchaseOrder", "Penerimaan Barang",
         "select NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and Order_No=? order by NoFaktur LIMIT 1"},
        {"intake", "Hasil Diagnosa",
         "select NoFaktur from Svc_Service where PTID=? and LOID=? and Tipe='D' and ServiceNo=? order by NoFaktur LIMIT 1"},
        {"diagnosis", "Quotation", "select Order_No from Inv_Quotation where PTID=? and LOID=? and DiagnosaNo=? order by Order_No LIMIT 1"},
        {"diagnosis", "SPKS", "select NoFaktur from Svc_SPKS where PTID=? and LOID=? and Tipe='S' and ServiceNo=? order by NoFaktur LIMIT 1"},
        {"workOrder", "Hasil Service",
         "select NoFaktur from Svc_HS where PTID=? and LOID=? and Tipe='H' and ServiceNo=? order by NoFaktur LIMIT 1"},
        // A purchase return takes its lines out of the receipt's layers: the receipt is its lines' batch.
        {"receipt", "Retur Pembelian",
         "select d.NoFaktur from Inv_Pembelian_Detail d join Inv_Pembelian h on h.PTID=d.PTID and h.LOID=d.LOID"
         " and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='R' and h.IsAPModul='0'"
         " and d.BatchFaktur=? order by d.NoFaktur LIMIT 1"},
        {"receipt", "AP Invoice",
         "select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='B' order by NoFaktur LIMIT 1"},
        {"salesReturn", "Nota Kredit",
         "select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R' order by NoFaktur LIMIT 1"},
        {"purchaseReturn", "Nota Debet",
         "select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R' order by NoFaktur LIMIT 1"},
        // A down-payment invoice deducted by a later invoice, or allocated to one by a down payment.
        {"arInvoice", "Invoice",
         "select NoFaktur from Inv_AR_DP where PTID=? and LOID=? and DPNO=? and DPTipe='S' order by NoFaktur LIMIT 1"},
        {"arInvoice", "Alokasi Panjar",
         "select DPNo from inv_DP_Alokasi where PTID=? and LOID=? and NoFaktur=? and Tipe='S' order by DPNo LIMIT 1"},
        {"apInvoice", "AP Invoice",
         "select NoFaktur from Inv_AP_DP where PTID=? and LOID=? and DPNO=? and DPTipe='B' order by NoFaktur LIMIT 1"},
        // A sales order names its quotations in its lines and its charges; a purchase order names the request it
        // was drawn from in its header ("P.R No.") and the requests of lines ticked from any request in the lines.
        {"quotation", "Order Penjualan",
         "select o.Order_No from Inv_Order_Penjualan o where o.PTID=? and o.LOID=? and (exists (select 1 from"
         " Inv_Order_Penjualan_Detail d where d.PTID=o.PTID and d.LOID=o.LOID and d.Order_No=o.Order_No and d.PRNO=?)"
         " or exists (select 1 from Inv_Order_Penjualan_Charges c where c.PTID=o.PTID and c.LOID=o.LOID"
         " and c.Order_No=o.Order_No and c.PRNO=?)) order by o.Order_No LIMIT 1"},
        {"purchaseRequest", "Order Pembelian",
         "select o.Order_No from Inv_Order_Pembelian o where o.PTID=? and o.LOID=? and (o.Order_Produksi=? or exists"
         " (select 1 from Inv_Order_Pembelian_Detail d where d.PTID=o.PTID and d.LOID=o.LOID and d.Order_No=o.Order_No"
         " and d.PRNO=?)) order by o.Order_No LIMIT 1"},
    };
    return all;
}

// Looks a kind up by the text of its key, not by pointer, since equal literals need not share an
// address. An unknown key is a programming mistake and throws std::logic_error; it is not reported
// as a refusal or a failed read.
const Source& source(const char* key)
{
    for (const Source& s : sources())
        if (qstrcmp(s.key, key) == 0)
            return s;
    throw std::logic_error(std::string("no drawn source ") + key);
}

// Builds the sentence from the caption, the number, a verb, the drawing caption and the holder,
// then adds an ending for the change. Delivery SJ-1 drawn by Invoice INV-7 and asked to Cancel
// gives "Surat Jalan SJ-1 sudah dipakai Invoice INV-7, tidak dapat dicancel...!!!".
QString heldText(const Source& s, const QString& number, const QString& drawing, const QString& holder, Change change,
                 const char* unpostWord)
{
    // The pair's own verb applies to Unpost alone. An invoice settled by a validation reads
    // "diselesaikan oleh" when its unposting is refused, but "sudah dipakai" when its deletion is.
    const QString word = change == Change::Unpost && unpostWord ? QLatin1String(unpostWord) : QStringLiteral("sudah dipakai");
    const QString head = QLatin1String(s.caption) + QLatin1Char(' ') + number + QLatin1Char(' ') + word + QLatin1Char(' ') + drawing
                         + QLatin1Char(' ') + holder;
    switch (change) {
    case Change::Unpost:
        return head + QStringLiteral(", tidak dapat di-unposting...!!!");
    case Change::Cancel:
        return head + QStringLiteral(", tidak dapat dicancel...!!!");
    case Change::Withdraw:
        return head + QStringLiteral(", approve tidak dapat dibatalkan...!!!");
    case Change::Restore:
        return head + QStringLiteral(", tidak dapat dikembalikan...!!!");
    case Change::UndoPrint:
        return head + QStringLiteral(", cetakannya tidak dapat dibatalkan...!!!");
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path. Having no default label lets a compiler warn when a new Change value lacks a case.
    case Change::SaveOrDelete:
        break;
    }
    return head + QStringLiteral(", tidak dapat diubah atau dihapus...!!!");
}

// Asks the pairs of this kind one after another in table order and stops at the first document
// found, so a free source costs one read per pair and a held one often fewer.
std::optional<QString> holderOf(const char* key, const QString& number, Change change)
{
    const Source& s = source(key);
    for (const Pair& p : pairs()) {
        if (qstrcmp(p.source, key) != 0)
            continue;
        const QString sql = QLatin1String(p.namedBy);
        QVariantList params{sPTID, sLOID};
        // Counts the placeholders instead of assuming three. The sales return select has four,
        // PTID, LOID and the number twice (once for FakturJual, once for the sale's lines), so the
        // loop runs for i = 2 and 3 and adds the number both times. A question mark inside a
        // literal of such a select would be counted as well and upset the binding.
        for (qsizetype i = 2; i < sql.count(QLatin1Char('?')); ++i)
            params << number;
        // Three outcomes are kept apart: no optional is a failed read and ends the search at once,
        // an invalid or blank value means this pair has no holder and the next is asked, and
        // anything else is the holder's number.
        const std::optional<QVariant> by = savesteps::value(sql, params);
        if (!by)
            return std::nullopt;
        if (by->isValid() && !by->toString().trimmed().isEmpty())
            return heldText(s, number, QLatin1String(p.drawing), by->toString().trimmed(), change, p.unpostWord);
    }
    // An empty string, not std::nullopt: every pair was asked and none names the source. A kind
    // without pairs ends here too, without a read.
    return QString();
}

namespace {

// Each pair's question for many sources at once: every source number a drawing document names, with that
// document, one row each. Each `?` binds PTID and LOID in turn; each %1 is the list of numbers.
const char* namesOf(const Pair& p)
{
    struct Names {
        const char* source;
        const char* drawing;
        const char* sql;
    };
    // holdersOf relies on the shape of these selects. The first column is the source number and
    // the second the drawing document's, and placeholders come strictly as PTID then LOID,
    // repeated in each branch of a union. The text must also accept " order by 2" at its end, so
    // none carries an ordering of its own and the materialized ones finish with a plain select
    // from u.
    static const Names all[] = {
        {"arInvoice", "Validasi",
         "select InvoiceNo, PayNo from Inv_Validasi_Piutang_Detail where PTID=? and LOID=? and Tipe='S' and InvoiceNo in %1"},
        {"creditNote", "Validasi",
         "select InvoiceNo, PayNo from Inv_Validasi_Piutang_Detail where PTID=? and LOID=? and Tipe='R' and InvoiceNo in %1"},
        {"apInvoice", "Validasi",
         "select InvoiceNo, PayNo from Inv_Validasi_Hutang_Detail where PTID=? and LOID=? and Tipe='B' and InvoiceNo in %1"},
        {"debitNote", "Validasi",
         "select InvoiceNo, PayNo from Inv_Validasi_Hutang_Detail where PTID=? and LOID=? and Tipe='R' and InvoiceNo in %1"},
        // A return line names its sale, or a line of it. The two are gathered first and ordered after: ordered as
        // one, SQLite reads both through the lines' index by number, every line of the company, to have them in
        // order without a sort.
        {"delivery", "Retur Penjualan",
         "with u as materialized (select d.FakturJual, d.NoFaktur from Inv_Penjualan_Detail d join Inv_Penjualan h"
         " on h.PTID=d.PTID and h.LOID=d.LOID and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=?"
         " and d.Tipe='R' and h.IsARModul='0' and d.FakturJual in %1"
         " union all select s.NoFaktur, d.NoFaktur from Inv_Penjualan_Detail s join Inv_Penjualan_Detail d on d.PTID=s.PTID"
         " and d.LOID=s.LOID and d.Tipe='R' and d.Faktur_SeqNo=s.Seq_No join Inv_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID"
         " and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where s.PTID=? and s.LOID=? and s.Tipe='S' and h.IsARModul='0'"
         " and s.NoFaktur in %1) select * from u"},
        {"delivery", "Cabut DO",
         "select t.NoFaktur, c.\"do\" from Inv_Cabut_DO c join Inv_Titip_DO t on t.PTID=c.PTID and t.LOID=c.LOID"
         " and t.Seq_No=c.Inv_SeqNo where c.PTID=? and c.LOID=? and t.Tipe='S' and t.NoFaktur in %1"},
        {"delivery", "Invoice", "select GRNNO, NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNTipe='S' and GRNNO in %1"},
        {"salesOrder", "Surat Jalan",
         "select Order_No, NoFaktur from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and Order_No in %1"},
        {"purchaseOrder", "Penerimaan Barang",
         "select Order_No, NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and Order_No in %1"},
        {"intake", "Hasil Diagnosa",
         "select ServiceNo, NoFaktur from Svc_Service where PTID=? and LOID=? and Tipe='D' and ServiceNo in %1"},
        {"diagnosis", "Quotation", "select DiagnosaNo, Order_No from Inv_Quotation where PTID=? and LOID=? and DiagnosaNo in %1"},
        {"diagnosis", "SPKS", "select ServiceNo, NoFaktur from Svc_SPKS where PTID=? and LOID=? and Tipe='S' and ServiceNo in %1"},
        {"workOrder", "Hasil Service",
         "select ServiceNo, NoFaktur from Svc_HS where PTID=? and LOID=? and Tipe='H' and ServiceNo in %1"},
        // The returns' lines gathered first and ordered after, as above: ordered as one, SQLite read every line of
        // the location through the lines' index by number (0.1 s a few hundred receipts among 500,000 lines).
        {"receipt", "Retur Pembelian",
         "with u as materialized (select d.BatchFaktur, d.NoFaktur from Inv_Pembelian_Detail d join Inv_Pembelian h"
         " on h.PTID=d.PTID and h.LOID=d.LOID and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=?"
         " and d.Tipe='R' and h.IsAPModul='0' and d.BatchFaktur in %1) select * from u"},
        {"receipt", "AP Invoice", "select GRNNO, NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNTipe='B' and GRNNO in %1"},
        {"salesReturn", "Nota Kredit",
         "select GRNNO, NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and GRNTipe='R' and GRNNO in %1"},
        {"purchaseReturn", "Nota Debet",
         "select GRNNO, NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNTipe='R' and GRNNO in %1"},
        {"arInvoice", "Invoice", "select DPNO, NoFaktur from Inv_AR_DP where PTID=? and LOID=? and DPTipe='S' and DPNO in %1"},
        {"arInvoice", "Alokasi Panjar",
         "select NoFaktur, DPNo from inv_DP_Alokasi where PTID=? and LOID=? and Tipe='S' and NoFaktur in %1"},
        {"apInvoice", "AP Invoice", "select DPNO, NoFaktur from Inv_AP_DP where PTID=? and LOID=? and DPTipe='B' and DPNO in %1"},
        // A quotation named by an order's line or charge; a request by an order's "P.R No." or a line.
        {"quotation", "Order Penjualan",
         "select d.PRNO, o.Order_No from Inv_Order_Penjualan o join Inv_Order_Penjualan_Detail d on d.PTID=o.PTID"
         " and d.LOID=o.LOID and d.Order_No=o.Order_No where o.PTID=? and o.LOID=? and d.PRNO in %1"
         " union all select c.PRNO, o.Order_No from Inv_Order_Penjualan o join Inv_Order_Penjualan_Charges c on c.PTID=o.PTID"
         " and c.LOID=o.LOID and c.Order_No=o.Order_No where o.PTID=? and o.LOID=? and c.PRNO in %1"},
        {"purchaseRequest", "Order Pembelian",
         "select o.Order_Produksi, o.Order_No from Inv_Order_Pembelian o where o.PTID=? and o.LOID=? and o.Order_Produksi in %1"
         " union all select d.PRNO, o.Order_No from Inv_Order_Pembelian o join Inv_Order_Pembelian_Detail d on d.PTID=o.PTID"
         " and d.LOID=o.LOID and d.Order_No=o.Order_No where o.PTID=? and o.LOID=? and d.PRNO in %1"},
    };
    for (const Names& n : all)
        if (qstrcmp(n.source, p.source) == 0 && qstrcmp(n.drawing, p.drawing) == 0)
            return n.sql;
    // Not an error: the caller then falls back on the pair's single-number select, so a new pair
    // works before it has a row here, only with one read for each number.
    return nullptr;
}

// A number as the holders' reads match it.
QString matched(const QString& number) { return number.trimmed().toUpper(); }

}  // namespace

// Gathers the refusals pair by pair into one hash. A number already in it is never overwritten,
// which keeps the same precedence as holderOf: the earlier pair in the table wins, and within a
// pair the lowest drawing number.
std::optional<QHash<QString, QString>> holdersOf(const char* key, const QStringList& numbers, Change change)
{
    const Source& s = source(key);
    // Blank numbers are dropped, and numbers that differ only in case or outer blanks share one
    // entry, whose value is the spelling given last. That spelling becomes the key in the result.
    QHash<QString, QString> asGiven;  // matched -> as given
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty())
            asGiven.insert(matched(n), n);
    // With nothing to ask, the empty hash goes back without touching the database; it means "none
    // held", unlike the std::nullopt of a failed read.
    QHash<QString, QString> held;
    if (asGiven.isEmpty())
        return held;
    const QStringList all = asGiven.keys();
    for (const Pair& p : pairs()) {
        if (qstrcmp(p.source, key) != 0)
            continue;
        const char* names = namesOf(p);
        if (!names) {
            // A pair without the question for many: asked number by number.
            for (const QString& n : asGiven) {
                // An earlier pair already holds this number, so its refusal stands and the read is
                // spared.
                if (held.contains(n))
                    continue;
                const QString sql = QLatin1String(p.namedBy);
                QVariantList params{sPTID, sLOID};
                for (qsizetype i = 2; i < sql.count(QLatin1Char('?')); ++i)
                    params << n.trimmed();
                const std::optional<QVariant> by = savesteps::value(sql, params);
                if (!by)
                    return std::nullopt;
                if (by->isValid() && !by->toString().trimmed().isEmpty())
                    held.insert(n, heldText(s, n.trimmed(), QLatin1String(p.drawing), by->toString().trimmed(), change, p.unpostWord));
            }
            continue;
        }
        const QString shape = QLatin1String(names);
        // A run asks for all its documents at once: on PostgreSQL one statement a pair (the numbers as one array).
        const qsizetype size = costing::NumberList::wholePart(all.size());
        // Steps through the numbers in parts; mid() cuts the last one short. If size were 200,
        // then 450 numbers would be read from 0, 200 and 400, the last part holding 50.
        for (qsizetype from = 0; from < all.size(); from += size) {
            const QStringList part = all.mid(from, size);
            // The numbers are bound as the caller spelled them, only trimmed. The upper-cased form
            // serves the hash lookup, not the query.
            QStringList bound;
            for (const QString& m : part)
                bound << asGiven.value(m).trimmed();
            // Every ? in turn PTID and LOID, every %1 the part's numbers.
            QString sql;
            // Text and parameters grow together in one pass from left to right because binding is
            // by position. A union select therefore gets PTID, LOID, its numbers, then PTID, LOID
            // and the numbers again; adding the lists at the end would shift the second PTID and
            // LOID.
            QVariantList params;
            // Tells whose turn it is: true binds PTID, false LOID, switching at each placeholder
            // of the shape. Placeholders that the number list may add go into sql, not shape, so
            // they do not disturb the turn.
            bool company = true;
            for (qsizetype i = 0; i < shape.size(); ++i) {
                if (shape[i] == QLatin1Char('?')) {
                    sql += QLatin1Char('?');
                    params << (company ? QVariant(sPTID) : QVariant(sLOID));
                    company = !company;
                } else if (shape[i] == QLatin1Char('%') && i + 1 < shape.size() && shape[i + 1] == QLatin1Char('1')) {
                    costing::NumberList::appendList(sql, bound, params);
                    // Skips the 1 of %1, which would otherwise be copied into the statement behind
                    // the list.
                    ++i;
                } else {
                    sql += shape[i];
                }
            }
            // The first drawing document by number, as `namedBy` names it.
            sql += QStringLiteral(" order by 2");
            sSQL = sql;
            db::Recordset rows;
            // One failed part gives up the whole answer, including refusals already gathered,
            // since a partial hash would make the numbers not yet asked look free.
            if (!oCnn->fill(sql, rows, params)) {
                oSystem->SetError(*oCnn);
                return std::nullopt;
            }
            for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
                // The number comes back in the spelling of the drawing document's row, so it is
                // normalised before the lookup and the result is keyed by the caller's spelling.
                const auto it = asGiven.constFind(matched(rows.value(0).toString()));
                const QString by = rows.value(1).toString().trimmed();
                // As the rows are ordered by drawing number, the first for a source is the one to
                // name: of (SJ-1, INV-3) and (SJ-1, INV-8) only INV-3 is kept. The same test
                // leaves alone what an earlier pair found.
                if (it == asGiven.cend() || by.isEmpty() || held.contains(*it))
                    continue;
                held.insert(*it, heldText(s, it->trimmed(), QLatin1String(p.drawing), by, change, p.unpostWord));
            }
        }
    }
    return held;
}

// Turns holderOf's three answers into a step's result. A failed read returns false with its error
// left as it was set, and only a real refusal goes on to savesteps::refuse, whose result becomes
// the answer.
bool notHeld(const char* key, const QString& number, Change change)
{
    const std::optional<QString> refusal = holderOf(key, number, change);
    if (!refusal)
        return false;
    return refusal->isEmpty() || savesteps::refuse(*refusal);
}

bool notHeld(WriteTransaction& wt, const char* key, const QString& number, Change change)
{
    // Cleared first so that the number read after a failure belongs to this check and not to an
    // earlier step.
    nErrNo = 0;
    if (notHeld(key, number, change))
        return true;
    // Number and text are copied out before the shared state is cleared, or wt.fail would be given
    // 0 and an empty message.
    const qint32 no = qint32(nErrNo);
    const QString text = sErrMsg;
    nErrNo = 0;
    sErrMsg.clear();
    wt.fail(no, text);
    return false;
}

// Works through the sources and returns at the first that fails, so the text names one source even
// if several are unfit. An empty list passes without a read. Rows held before a refusal are not
// let go here; that is left to the end of the caller's transaction.
std::optional<QString> sourcesRefusal(const char* key, const QStringList& numbers, bool missingPasses)
{
    const Source& s = source(key);
    // Each source is held and judged once, under its first spelling: " SJ-1", "sj-1" and "" come
    // down to the single number SJ-1.
    QStringList once;
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty() && !once.contains(n.trimmed(), Qt::CaseInsensitive))
            once << n.trimmed();
    // Kinds without a cancel column select a constant 0 under the same name, so the check further
    // down needs no special case. A null in a real column counts as not cancelled.
    const QString cancel = s.cancelColumn ? QStringLiteral(", coalesce(") + QLatin1String(s.cancelColumn) + QStringLiteral(",0) as Cancelled")
                                          : QStringLiteral(", 0 as Cancelled");
    const QString kind = s.tipe ? QStringLiteral(" and Tipe='") + QLatin1String(s.tipe) + QLatin1Char('\'') : QString();
    // Only texts from the source table are joined into the statement; the number is bound. For
    // "delivery" it reads: select coalesce(Posted,0) as Posted, coalesce(IsCancel,0) as Cancelled
    // from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and NoFaktur=?. For "salesOrder" the
    // cancel part is 0, the Tipe condition is absent and the last column is Order_No.
    const QString sql = QStringLiteral("select coalesce(Posted,0) as Posted") + cancel + QStringLiteral(" from ") + QLatin1String(s.table)
                        + QStringLiteral(" where PTID=? and LOID=?") + kind + QStringLiteral(" and ") + QLatin1String(s.numberColumn)
                        + QStringLiteral("=?");
    // The number itself is the sort key. Taking rows in one agreed order keeps two saves that
    // share sources from each holding a row the other waits for.
    for (const QString& n : savesteps::inKeyOrder(once, [](const QString& x) { return x; })) {
        auto held = savesteps::hold(sql, {sPTID, sLOID, n});
        if (!held)
            return std::nullopt;
        // Held now: on PostgreSQL a second read sees what another workstation committed while this one waited.
        if (oCnn->backend() == db::Backend::PostgreSQL) {
            // The second result replaces the first, so the checks below judge only the later read;
            // the first served to get hold of the row.
            held = savesteps::hold(sql, {sPTID, sLOID, n});
            if (!held)
                return std::nullopt;
        }
        const QString named = QLatin1String(s.caption) + QLatin1Char(' ') + n;
        if (held->Eof()) {
            // Excuses absence alone. A source that does exist must still be posted and not
            // cancelled, even with missingPasses.
            if (missingPasses)
                continue;
            return named + QStringLiteral(" tidak ditemukan...!!!");
        }
        // Tested before the cancel mark, so a source both unposted and cancelled is told as not
        // posted.
        if (held->number(QStringLiteral("Posted")) == 0)
            return named + QLatin1Char(' ') + QLatin1String(s.notPosted) + QStringLiteral("...!!!");
        if (held->number(QStringLiteral("Cancelled")) != 0)
            return named + QStringLiteral(" telah dibatalkan...!!!");
    }
    // Reached only once every source has passed; a refusal or a failed read returns earlier.
    oCnn->pause("sources-held");
    return QString();
}

QString postingRefusal(const QString& drawing, const QString& number, const QString& refusal)
{
    return drawing + QLatin1Char(' ') + number + QStringLiteral(" tidak dapat diposting: ") + refusal;
}

bool sourcesApproved(WriteTransaction& wt, const char* key, const QString& drawing, const QString& number,
                     const std::optional<QStringList>& numbers)
{
    // The wording starts with a blank because sourcesStillDrawn joins it directly to the number.
    return sourcesStillDrawn(wt, key, drawing, number, numbers, QStringLiteral(" tidak dapat di-approve: "));
}

bool sourcesStillDrawn(WriteTransaction& wt, const char* key, const QString& drawing, const QString& number,
                       const std::optional<QStringList>& numbers, const QString& refused)
{
    // A transaction that has already failed keeps its first failure: no source is read and no new
    // text is put over it.
    if (wt.failed())
        return false;
    // Must come before the shared error state is cleared below, since the failure of the caller's
    // read of the numbers is still in it and stepFailed has to find it there.
    if (!numbers)
        return DocumentApproval::stepFailed(wt);
    // From here on the error state can only hold what the source check leaves, so stepFailed does
    // not report something older.
    nErrNo = 0;
    sErrMsg.clear();
    const std::optional<QString> refusal = sourcesRefusal(key, *numbers);
    if (!refusal)
        return DocumentApproval::stepFailed(wt);
    if (refusal->isEmpty())
        return true;
    // A refusal is given to the transaction directly with -1 and never passes through the shared
    // error state, which therefore needs no clearing afterwards.
    wt.fail(-1, drawing + QLatin1Char(' ') + number + refused + *refusal);
    return false;
}

void holdSourcesOfRun(const char* key, const QString& drawing, const QString& namesHead, const QStringList& numbers)
{
    // Keyed by the trimmed drawing number and sorted, so documents are checked in number order and
    // the same data gives the same first refusal. Rows (INV-1, SJ-1), (INV-1, SJ-2) and (INV-2,
    // SJ-2) become INV-1 with two sources and INV-2 with one; SJ-2 is then checked once for each.
    // A document that names no source has no entry and passes.
    QMap<QString, QStringList> named;
    costing::NumberList::query(namesHead, {sPTID, sLOID}, numbers, QString(), [&](db::Recordset& rows, const QStringList&) {
        for (; !rows.Eof(); rows.MoveNext())
            named[rows.value(0).toString().trimmed()] << rows.value(1).toString();
    });
    // The sources are checked one document at a time, not as one list for the run, because the
    // refusal has to name the drawing document it stops.
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const std::optional<QString> refusal = sourcesRefusal(key, it.value());
        // Failure and refusal leave as different exception types, so the run can tell a database
        // error from a document that may not be posted. Either one ends the loop with the later
        // documents unchecked.
        if (!refusal)
            throw costing::DatabaseError(oCnn->errorText());
        if (!refusal->isEmpty())
            throw documents::PostingRefused{postingRefusal(drawing, it.key(), *refusal)};
    }
}

// The drawing side's counterpart of notHeld, with the same three-way reading: a failed read gives
// false with its error kept, an empty text gives true, and a refusal is handed to
// savesteps::refuse.
bool holdSources(const char* key, const QStringList& numbers, bool missingPasses)
{
    const std::optional<QString> refusal = sourcesRefusal(key, numbers, missingPasses);
    if (!refusal)
        return false;
    return refusal->isEmpty() || savesteps::refuse(*refusal);
}

}  // namespace drawn
