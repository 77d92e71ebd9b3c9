#include "tax/TaxExport.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "costing/FlowServices.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/format/DecimalRound.h"
#include "receivables/ARMath.h"
#include "sales/clsOrderJual.h"
#include "tax/ExportFiles.h"

#include <QHash>
#include <QSet>
#include <QMetaType>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tax {
namespace {

// A failure of the run: the text the operator reads.
struct ExportStop : std::runtime_error {
    explicit ExportStop(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Where the run is, for its error message: "Header - <invoice>" and " - Detail - <row>". A database failure's
// text is not the operator's: it goes to the log, and the message says what failed (the export) in its place.
struct RunPlace {
    QString header, detail;
    [[noreturn]] void stop(QString description) const
    {
        if (failure::holdsDatabaseText(description))
            description = failure::screen(description);
        QString at;
        if (!header.isEmpty())
            at = QStringLiteral("Header - ") + header;
        if (!detail.isEmpty())
            at += QStringLiteral(" - Detail - ") + detail;
        throw ExportStop(at + QLatin1Char('/') + description);
    }
};

std::unique_ptr<db::Recordset> select(const QString& sql, const QVariantList& params, const RunPlace& at)
{
    auto rs = oCnn->query(sql, params);
    if (!rs || !rs->isOpen())
        at.stop(oCnn->errorText());
    return rs;
}

// An amount the record needs: a NULL stops the run, naming the row.
double amount(const db::Recordset& rs, const char* column, const RunPlace& at)
{
    const QString name = QString::fromLatin1(column);
    if (rs.value(name).isNull())
        at.stop(QStringLiteral("%1 kosong").arg(name));
    return rs.number(name);
}

QDate dateOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fmt::plainNumber(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

// A partner's identities, newest first: by FTglKukuh, then FTglKuasa, a missing date counting as the oldest
// (the same order on both backends, whatever each does with NULLs).
const char* const kNewestFirst = "case when a.FTglKukuh is null then 1 else 0 end, a.FTglKukuh desc, "
                                 "case when a.FTglKuasa is null then 1 else 0 end, a.FTglKuasa desc";

fmt::Identity identityOf(const db::Recordset& rs)
{
    fmt::Identity id;
    id.npwp = rs.text(QStringLiteral("FNpwp"));
    id.name = rs.text(QStringLiteral("FAtasNama"));
    id.address = rs.text(QStringLiteral("FAlamat"));
    id.nppkp = rs.text(QStringLiteral("FNPPKP"));
    id.email = rs.text(QStringLiteral("Email"));
    return id;
}

void progress(const ExportRequest& r, int value, int maximum)
{
    if (r.progress)
        r.progress(value, maximum);
}

// --- selections ------------------------------------------------------------------------------------------------

const QString kInvoiceColumns = QStringLiteral(
    "a.NoFaktur as nofaktur, a.CUST_ID as cust_id, c.TaxNo as taxno, c.TaxDate as taxdate, a.TglFaktur as tglfaktur, "
    "a.TotalDPP_IDR as totaldpp_idr, a.TotalPPN_IDR as totalppn_idr, a.DP_AR as dp_ar, a.IsARModul as isarmodul, "
    "a.Keterangan as keterangan, c.ID_TaxDesc as id_taxdesc, a.SPPB as sppb, a.PctPPN as pctppn, a.Order_No as order_no, "
    "c.TaxJenis as taxjenis, a.CustRefNo as custrefno, a.Currency_Id as currency_id, a.JlhFaktur as jlhfaktur, "
    "a.JLHDISC as jlhdisc, a.TaxRate as taxrate");

// The period's tax invoices first, by their date, then their lines and invoices (CROSS JOIN keeps that order on
// SQLite, which plans without statistics there: left to choose, it read every tax invoice line of the location
// and looked each invoice up, 37 s for a month's 5,000 invoices beside two years of others, 3.7 s alone).
QString outputTaxSelection(bool)
{
    return QStringLiteral("select ") + kInvoiceColumns
           + QStringLiteral(" from Inv_Tax c cross join Inv_Tax_Detail b cross join Inv_AR a where b.PTID=c.PTID and b.LOID=c.LOID "
                            "and b.Autono=c.Autono and a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.DocNo and a.Tipe=b.DocTipe "
                            "and c.PTID=? and c.LOID=? and a.Tipe='S' and c.TaxDate>=? and c.TaxDate<=? and a.PPN>0")
           + QStringLiteral(" group by ") + QString(kInvoiceColumns).remove(QRegularExpression(QStringLiteral(" as \\w+")))
           + QStringLiteral(" order by c.TaxDate, a.NoFaktur, c.TaxNo");
}

const QString kInputTaxSelection = QStringLiteral(
    "select a.NoFaktur as nofaktur, a.Vendor_Id as cust_id, c.TaxNo as taxno, c.TaxDate as taxdate, "
    "a.TotalDPP_IDR as totaldpp_idr, a.TotalPPN_IDR as totalppn_idr "
    "from Inv_Tax c cross join Inv_Tax_Detail b cross join Inv_AP a where b.PTID=c.PTID and b.LOID=c.LOID and b.Autono=c.Autono "
    "and a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.DocNo and a.Tipe=b.DocTipe "
    "and c.PTID=? and c.LOID=? and a.Tipe='B' and a.PPN>0 and c.TaxDate>=? and c.TaxDate<=? "
    "group by a.NoFaktur, a.Vendor_Id, c.TaxNo, c.TaxDate, a.TotalDPP_IDR, a.TotalPPN_IDR "
    "order by c.TaxDate, a.NoFaktur, c.TaxNo");

struct MasterFile {
    const char* prefix;
    const char* header;
    const char* sql;
    int written;  // the first `written` columns are the file's fields
    bool partnerLines;
    int dateColumns[2];  // columns written as dates (-1 none)
};

const MasterFile& masterFile(ExportKind kind)
{
    static const MasterFile stock{"ST-", fmt::kStockHeader,
                                  "select StockId, HSCode, HSLartas, StockName, Unit, Merek_Id, Kategori_Id, Ukuran from Inv_Stock "
                                  "order by StockId",
                                  8, false, {-1, -1}};
    static const MasterFile partners{
        "BP-", fmt::kPartnerHeader,
        "select BP_Id, BP_Name, Address, City, State, ZipCode, Country, Business, Phone, Fax, Email, WebSite, AreaCode, Terms, "
        "CustNote, \"Limit\", BP_Group, BP_PaymentTerms, JadwalTukar, JadwalJamTukar, Portal, Insurance, InsuranceRate, BP_Type, "
        "BP_Tax, BP_Rate, IsActive, Operator, Last_Mod_Date, IsTrans, DefAccountNo from Inv_BP order by BP_Id",
        26, true, {-1, -1}};
    static const MasterFile contacts{
        "BPC-", fmt::kContactHeader,
        "select BP_Id, First_Name, Middle_Name, Last_Name, Title, Nick_Name, Address, City, State, ZipCode, Country, Phone, "
        "Mobile, C_Position, Email, IsActive, Operator, Last_Mod_Date from Inv_BP_C order by BP_Id, Autono",
        15, true, {-1, -1}};
    static const MasterFile taxes{
        "BPTax-", fmt::kPartnerTaxHeader,
        "select BP_Id, FTglKukuh, FTglKuasa, FSeri, FNpwp, FAtasNama, FNPPKP, FAlamat, FKuasa, FJabatan, Path, SeqNo, Operator, "
        "Last_Mod_Date from Inv_BP_Tax order by BP_Id, SeqNo",
        10, true, {1, 2}};
    switch (kind) {
    case ExportKind::StockList:
        return stock;
    case ExportKind::Partners:
        return partners;
    case ExportKind::PartnerContacts:
        return contacts;
    default:
        return taxes;
    }
}

bool isMaster(ExportKind kind)
{
    return kind == ExportKind::StockList || kind == ExportKind::Partners || kind == ExportKind::PartnerContacts
           || kind == ExportKind::PartnerTaxes;
}

// --- one invoice's rows ----------------------------------------------------------------------------------------

// One invoice of the run. Its tax base and VAT are in rupiah: a foreign invoice's tax base is its net amount at
// the tax rate, the base its stored home VAT stands on; `factor` turns its own amounts into rupiah.
struct OutputInvoice {
    QString noFaktur, custId, isArModul, orderNo;
    double totalDpp = 0, totalPpn = 0, dpAr = 0, pctPpn = 0;
    double factor = 1;
    double discount = 0;  // the invoice's own discount, in rupiah
};

OutputInvoice readInvoice(const db::Recordset& rs, RunPlace& at)
{
    OutputInvoice inv;
    inv.noFaktur = rs.text(QStringLiteral("nofaktur"));
    at.header = inv.noFaktur;
    inv.custId = rs.text(QStringLiteral("cust_id"));
    inv.isArModul = rs.text(QStringLiteral("isarmodul")).trimmed();
    inv.orderNo = rs.text(QStringLiteral("order_no"));
    const QString currency = rs.text(QStringLiteral("currency_id"));
    const double taxRate = rs.value(QStringLiteral("taxrate")).isNull() ? 1 : rs.number(QStringLiteral("taxrate"));
    inv.factor = receivables::taxFactor(currency, taxRate);
    inv.totalDpp = receivables::taxBaseHome(currency, amount(rs, "jlhfaktur", at), rs.number(QStringLiteral("jlhdisc")), taxRate,
                                            amount(rs, "totaldpp_idr", at));
    inv.totalPpn = amount(rs, "totalppn_idr", at);
    inv.discount = textformat::DecimalRound::halfEven(rs.number(QStringLiteral("jlhdisc")) * inv.factor, 2);
    inv.dpAr = amount(rs, "dp_ar", at);
    inv.pctPpn = amount(rs, "pctppn", at);
    return inv;
}

const QString kToSales = QStringLiteral(
    " from Inv_AR A inner join Inv_AR_Detail B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
    "inner join Inv_Penjualan P on (B.PTID=P.PTID and B.LOID=P.LOID and B.GRNNO=P.NoFaktur and B.GRNTipe=P.Tipe) ");
const QString kLineName = QStringLiteral("case PD.StockAlias when '' then D.StockName else '-' || PD.StockAlias end as StockName");

// The rows of every invoice of the run at once (one statement a kind of row, not one an invoice: the export of a
// month runs to thousands of invoices), each invoice's rows kept together in the statement's order. The invoices
// are named by their numbers, as the run's selection found them: asked for "the invoices of the period's tax
// invoices" by a subquery, PostgreSQL reckoned on many and read every receivable invoice and sale of the location
// (and SQLite plans it without statistics), so the cost grew with the years behind the period.
const QString kRunWhere = QStringLiteral(" where A.Tipe='S' and A.PTID=? and A.LOID=? and A.PPN>0");

// The invoices declared as their own one row: every kind but goods invoices and down payments over an order.
const QString kOwnRowKinds =
    QStringLiteral(" and (A.IsARModul not in ('1','3') or (A.IsARModul='3' and coalesce(A.Order_No, '')=''))");

// Whether the invoice is declared as its own one row (as kOwnRowKinds selects it).
bool ownRow(const QString& kind, const QString& orderNo)
{
    return kind != QLatin1String("1") && (kind != QLatin1String("3") || orderNo.trimmed().isEmpty());
}

class Batch {
public:
    // `head` names the invoice "inv_no" and ends with its where clause (kRunWhere and the statement's own terms);
    // the invoices' numbers follow it as a list ("and A.NoFaktur in ..."; on PostgreSQL one array, on SQLite a part
    // of the numbers a statement), then `tail`, which orders the rows by the invoice first.
    Batch(const QString& head, const QString& tail, const QStringList& invoices, const RunPlace& at)
    {
        const qsizetype size = costing::NumberList::wholePart(invoices.size());
        for (qsizetype from = 0; from < invoices.size(); from += size) {
            QString sql = head + QStringLiteral(" and A.NoFaktur in");
            QVariantList params{sPTID, sLOID};
            costing::NumberList::appendList(sql, invoices.mid(from, size), params);
            m_parts.push_back(select(sql + tail, params, at));
            db::Recordset& rs = *m_parts.back();
            const int part = int(m_parts.size()) - 1;
            const int key = rs.fieldIndex(QStringLiteral("inv_no"));
            for (int i = 0; i < rs.RecordCount(); ++i) {
                const QString no = rs.valueAt(i, key).toString().toUpper();
                auto it = m_ranges.find(no);
                if (it == m_ranges.end())
                    m_ranges.insert(no, {part, i, 1});
                else
                    ++it->count;
            }
        }
    }
    // Calls `f` with the set on each row of the invoice, in the statement's order.
    template <class F>
    void forEach(const QString& invoice, F f)
    {
        const auto it = m_ranges.constFind(invoice.toUpper());
        if (it == m_ranges.cend())
            return;
        db::Recordset& rs = *m_parts[it->part];
        for (int i = 0; i < it->count; ++i) {
            rs.setAbsolutePosition(it->first + i + 1);
            f(rs);
        }
    }

private:
    struct Range {
        int part, first, count;
    };
    std::vector<std::unique_ptr<db::Recordset>> m_parts;
    QHash<QString, Range> m_ranges;
};

// The invoice's order with its tax base (dpp), as v_Order_Penjualan states it: its lines and charges less its
// discount. The view sums the lines and charges of every order of the location before the join (SQLite reads them
// all into a table of its own, PostgreSQL groups them all); summed here for the order at hand, through the
// order's indexes, the cost follows the period's invoices, not the orders of every year.
const QString kToOrderBase = QStringLiteral(
    " from Inv_AR A inner join (select O.PTID, O.LOID, O.Order_No, coalesce((select sum(L.Amount) from Inv_Order_Penjualan_Detail L "
    "where L.PTID=O.PTID and L.LOID=O.LOID and L.Order_No=O.Order_No), 0) + coalesce((select sum(L.Amount) from "
    "Inv_Order_Penjualan_Charges L where L.PTID=O.PTID and L.LOID=O.LOID and L.Order_No=O.Order_No), 0) - coalesce(O.JlhDisc, 0) "
    "as dpp from Inv_Order_Penjualan O) B on (A.PTID=B.PTID and A.LOID=B.LOID and A.Order_No=B.Order_No) ");
const QString kToOrder = QStringLiteral(
    " from Inv_AR A inner join Inv_Order_Penjualan P on (A.PTID=P.PTID and A.LOID=P.LOID and A.Order_No=P.Order_No) ");
const QString kSaleLines = QStringLiteral(
    "inner join Inv_Penjualan_Detail PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe) ");
const QString kSaleCharges = QStringLiteral(
    "inner join Inv_Penjualan_Charges PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe) ");

// The run's invoices by the rows each is written from, as the layouts choose them: the billed sales' (kind 1), the
// order's (kind 3 naming an order), the invoice's own (every other: ownRow), and those deducting down payments.
struct RunInvoices {
    QStringList sales, orders, own, deducting;
    void add(const QString& number, const QString& kind, const QString& orderNo, bool deducts)
    {
        (kind == QLatin1String("1") ? sales : ownRow(kind, orderNo) ? own : orders) << number;
        if (deducts)
            deducting << number;
    }
};

// The object rows of the comma-record layout: billed sale lines (merged) and charges for kind 1, the order's
// lines and charges for kind 3, the invoice itself for the other kinds.
struct ObjectBatches {
    ObjectBatches(const RunInvoices& invoices, const RunPlace& at)
        : saleLines(QStringLiteral("select A.NoFaktur as inv_no, ") + kLineName
                        + QStringLiteral(", sum(PD.Qty) as Qty, PD.Harga, sum(PD.Amount - coalesce(PD.Global_Disc, 0)) as Amount, "
                                         "sum(coalesce(PD.JlhDisc, 0)) as JlhDisc, sum(coalesce(PD.Global_Disc, 0)) as GlobalDisc, "
                                         "P.PctPPN, min(PD.Seq_No) as SeqNo")
                        + kToSales + kSaleLines + QStringLiteral("left join Inv_Stock D on (PD.StockId=D.StockId)") + kRunWhere
                        + QStringLiteral(" and A.IsARModul='1'"),
                    QStringLiteral(" group by A.NoFaktur, D.StockId, PD.StockAlias, D.StockName, PD.Harga, PD.Unit, PD.PctDisc, PD.JlhDisc, "
                                   "P.PctPPN order by A.NoFaktur, SeqNo"),
                    invoices.sales, at),
          saleCharges(QStringLiteral("select A.NoFaktur as inv_no, PD.Description as StockName, PD.Qty, PD.Harga, PD.Amount, P.PctPPN")
                          + kToSales + kSaleCharges + kRunWhere + QStringLiteral(" and A.IsARModul='1'"),
                      QStringLiteral(" order by A.NoFaktur, PD.NoFaktur, PD.SeqNo"), invoices.sales, at),
          orderLines(QStringLiteral("select A.NoFaktur as inv_no, ") + kLineName
                         + QStringLiteral(", A.JlhFaktur, B.dpp, sum(PD.Qty) as Qty, PD.Harga, sum(PD.Amount) as Amount, "
                                          "coalesce(PD.JlhDisc, 0) as JlhDisc, A.PctPPN, min(PD.Seq_No) as SeqNo")
                         + kToOrderBase
                         + QStringLiteral("inner join Inv_Order_Penjualan_Detail PD on (B.PTID=PD.PTID and B.LOID=PD.LOID and "
                                          "B.Order_No=PD.Order_No) left join Inv_Stock D on (PD.StockId=D.StockId)")
                         + kRunWhere + QStringLiteral(" and A.IsARModul='3'"),
                     QStringLiteral(" group by A.NoFaktur, D.StockId, PD.StockAlias, D.StockName, A.JlhFaktur, B.dpp, PD.Harga, PD.Unit, "
                                    "PD.PctDisc, PD.JlhDisc, A.PctPPN order by A.NoFaktur, SeqNo"),
                     invoices.orders, at),
          orderCharges(QStringLiteral("select A.NoFaktur as inv_no, PD.Description as StockName, A.JlhFaktur, B.dpp, PD.Qty, PD.Harga, "
                                      "PD.Amount, A.PctPPN")
                           + kToOrderBase
                           + QStringLiteral("inner join Inv_Order_Penjualan_Charges PD on (B.PTID=PD.PTID and B.LOID=PD.LOID and "
                                            "B.Order_No=PD.Order_No)")
                           + kRunWhere + QStringLiteral(" and A.IsARModul='3'"),
                       QStringLiteral(" order by A.NoFaktur, PD.SeqNo"), invoices.orders, at),
          self(QStringLiteral("select A.NoFaktur as inv_no, A.Keterangan as StockName, A.JlhFaktur as Amount, "
                              "coalesce(A.JLHDISC, 0) as JlhDisc, A.PctPPN from Inv_AR A "
                              "left join Inv_AR_Detail B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe)")
                   + kRunWhere + kOwnRowKinds,
               QStringLiteral(" order by A.NoFaktur"), invoices.own, at)
    {
    }
    Batch saleLines, saleCharges, orderLines, orderCharges, self;
};

// Shares `total` out over `weights` in proportion, to cents, the last taking what rounding leaves; nothing
// to share over weights that add up to 0.
QList<double> shares(double total, const QList<double>& weights)
{
    double sum = 0;
    for (double w : weights)
        sum += w;
    QList<double> out;
    double left = total;
    for (int i = 0; i < weights.size(); ++i) {
        const double share = sum == 0 ? 0
                             : i + 1 == weights.size() ? textformat::DecimalRound::halfEven(left, 2)
                                                       : textformat::DecimalRound::halfEven(total * weights[i] / sum, 2);
        left -= share;
        out << share;
    }
    return out;
}

// The OF records of one invoice (comma-record layout) and what its FK record states of them: the goods declared
// (`dpp`, `ppn`), the sums of the records as written. The goods declared are the invoice's own tax base and VAT
// and, for an invoice deducting down payments, those down payments as they were declared (`dpAr`, its VAT by the
// rupiah VAT rule); each object takes its share of them by its own net value (after its line discount, its share
// of the delivery's header discount and of the invoice's own discount), to cents, the last object what rounding
// leaves, its discount being what its total is above its share.
struct ObjectRecords {
    QStringList lines;
    double dpp = 0, ppn = 0;
};
ObjectRecords objectRecords(const OutputInvoice& inv, ObjectBatches& b, RunPlace& at)
{
    // A foreign invoice's objects in rupiah, at its tax rate.
    const auto idr = [&](double v) { return inv.factor == 1 ? v : textformat::DecimalRound::halfEven(v * inv.factor, 2); };
    // The order's objects weigh in at their share of the down payment: amount / order base x invoice amount.
    auto scaled = [&](const db::Recordset& rs, double a) {
        const double base = rs.value(QStringLiteral("dpp")).isNull() ? 0 : rs.number(QStringLiteral("dpp"));
        return base == 0 ? 0.0 : textformat::DecimalRound::halfEven(a / base * amount(rs, "JlhFaktur", at), 2);
    };
    struct Object {
        QString name;
        double harga, qty, total, net;
        double discount = -1;  // its own, where its total less its discount is no share of the goods declared
    };
    QList<Object> objects;
    if (inv.isArModul == QLatin1String("1")) {
        b.saleLines.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            const double a = idr(amount(rs, "Amount", at));
            const double disc = idr(amount(rs, "JlhDisc", at) + amount(rs, "GlobalDisc", at));
            objects << Object{at.detail, idr(amount(rs, "Harga", at)), amount(rs, "Qty", at), a + disc, a};
        });
        b.saleCharges.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            const double a = idr(amount(rs, "Amount", at));
            objects << Object{at.detail, idr(amount(rs, "Harga", at)), amount(rs, "Qty", at), a, a};
        });
        // The invoice's own discount by each object's share of the tax base.
        QList<double> nets;
        for (const Object& o : objects)
            nets << o.net;
        const QList<double> off = inv.discount == 0 ? QList<double>(objects.size(), 0.0) : shares(inv.discount, nets);
        for (int i = 0; i < objects.size(); ++i)
            objects[i].net -= off[i];
    } else if (!ownRow(inv.isArModul, inv.orderNo)) {
        b.orderLines.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            const double a = amount(rs, "Amount", at), disc = amount(rs, "JlhDisc", at);
            objects << Object{at.detail, idr(amount(rs, "Harga", at)), amount(rs, "Qty", at), idr(a + disc), idr(scaled(rs, a)), idr(disc)};
        });
        b.orderCharges.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            const double a = amount(rs, "Amount", at);
            objects << Object{at.detail, idr(amount(rs, "Harga", at)), amount(rs, "Qty", at), idr(a), idr(scaled(rs, a)), 0};
        });
    } else {
        // The invoice as its one object, in rupiah: its amount, its discount, and the tax base and VAT it declares.
        b.self.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            const double a = textformat::DecimalRound::halfEven(amount(rs, "Amount", at) * inv.factor, 2);
            objects << Object{at.detail, a, 1, a, inv.totalDpp};
        });
    }
    ObjectRecords out;
    const double dpVat = inv.dpAr > 0 ? documents::rupiahVat(inv.dpAr, inv.pctPpn) : 0;
    QList<double> nets;
    double weight = 0;
    for (const Object& o : objects) {
        nets << o.net;
        weight += o.net;
    }
    const QList<double> dpp = shares(inv.dpAr + inv.totalDpp, nets);
    const QList<double> ppn = shares(dpVat + inv.totalPpn, dpp);
    for (int i = 0; i < objects.size(); ++i) {
        const Object& o = objects[i];
        const double discount = o.discount >= 0 ? o.discount : textformat::DecimalRound::halfEven(o.total - dpp[i], 2);
        out.lines << fmt::ofRecord({o.name, o.harga, o.qty, o.total, discount, fmt::centValue(dpp[i]), fmt::centValue(ppn[i])});
        out.dpp += fmt::centValue(dpp[i]).toDouble();
        out.ppn += fmt::centValue(ppn[i]).toDouble();
    }
    out.dpp = textformat::DecimalRound::halfEven(out.dpp, 2);
    out.ppn = textformat::DecimalRound::halfEven(out.ppn, 2);
    // Objects worth nothing (none found, an order of no value) take no share: the record states what the
    // invoice declares.
    if (weight == 0) {
        out.dpp = inv.dpAr + inv.totalDpp;
        out.ppn = dpVat + inv.totalPpn;
    }
    return out;
}

// The goods and charge rows of the 2025 detail file: of the billed sales (kind 1) and of the order (kind 3).
struct DetailBatches {
    static QString goods(bool downPayment)
    {
        return QStringLiteral("select A.NoFaktur as inv_no, D.HSCode, ") + kLineName + QStringLiteral(", sum(PD.Qty) as Qty, PD.Harga, ")
               + (downPayment ? QStringLiteral("sum(PD.Amount) as Amount, 0 as GlobalDisc")
                              : QStringLiteral("sum(PD.Amount - coalesce(PD.Global_Disc, 0)) as Amount, "
                                               "sum(coalesce(PD.Global_Disc, 0)) as GlobalDisc"))
               + QStringLiteral(", DD.UOM_Desc, sum(coalesce(PD.JlhDisc, 0)) as JlhDisc, P.PctPPN, min(PD.Unit) as unit, "
                                "min(PD.Seq_No) as SeqNo")
               + (downPayment ? kToOrder
                                    + QStringLiteral("inner join Inv_Order_Penjualan_Detail PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                                     "P.Order_No=PD.Order_No) ")
                              : kToSales + kSaleLines)
               + QStringLiteral("left join Inv_Stock D on (PD.StockId=D.StockId) left join Inv_UOM DD on (D.Unit=DD.UOM_Id)") + kRunWhere
               + (downPayment ? QStringLiteral(" and A.IsARModul='3'") : QStringLiteral(" and A.IsARModul='1'"));
    }
    static QString goodsTail()
    {
        return QStringLiteral(" group by A.NoFaktur, D.HSCode, PD.StockAlias, D.StockName, PD.Harga, DD.UOM_Desc, PD.PctDisc, P.PctPPN "
                              "order by A.NoFaktur, SeqNo");
    }
    static QString charges(bool downPayment)
    {
        return QStringLiteral("select A.NoFaktur as inv_no, PD.Description as StockName, PD.Qty, PD.Harga, PD.Amount, "
                              "coalesce(PD.Unit, 'Charges') as Unit, P.PctPPN")
               + (downPayment ? kToOrder
                                    + QStringLiteral("inner join Inv_Order_Penjualan_Charges PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                                     "P.Order_No=PD.Order_No)")
                              : kToSales + kSaleCharges)
               + kRunWhere + (downPayment ? QStringLiteral(" and A.IsARModul='3'") : QStringLiteral(" and A.IsARModul='1'"));
    }
    static QString chargesTail(bool downPayment)
    {
        return downPayment ? QStringLiteral(" order by A.NoFaktur, PD.SeqNo") : QStringLiteral(" order by A.NoFaktur, PD.NoFaktur, PD.SeqNo");
    }
    DetailBatches(const RunInvoices& invoices, const RunPlace& at)
        : saleGoods(goods(false), goodsTail(), invoices.sales, at), saleCharges(charges(false), chargesTail(false), invoices.sales, at),
          orderGoods(goods(true), goodsTail(), invoices.orders, at), orderCharges(charges(true), chargesTail(true), invoices.orders, at),
          self(QStringLiteral("select A.NoFaktur as inv_no, A.Keterangan as StockName, A.JlhFaktur as Amount, "
                              "coalesce(A.JLHDISC, 0) as JlhDisc, A.PctPPN from Inv_AR A")
                   + kRunWhere + kOwnRowKinds,
               QStringLiteral(" order by A.NoFaktur"), invoices.own, at)
    {
    }
    Batch saleGoods, saleCharges, orderGoods, orderCharges, self;
};

// The detail rows of one invoice (2025 layout), in rupiah: the billed sales' goods and charges (kind 1), the
// order's (kind 3), or the invoice itself (any other kind). Every row's total less its discount is its tax
// base; the rows' tax bases add up to the invoice's and their VAT to its VAT. A down payment declares the
// down payment (each row its share), an invoice deducting one declares what is left.
QStringList detailRows(const OutputInvoice& inv, qint64 row, DetailBatches& b, RunPlace& at)
{
    const bool downPayment = inv.isArModul == QLatin1String("3");
    const bool sale = inv.isArModul == QLatin1String("1");
    const auto idr = [&](double v) { return inv.factor == 1 ? v : textformat::DecimalRound::halfEven(v * inv.factor, 2); };
    qint64 percent = 0;
    if (downPayment && !ownRow(inv.isArModul, inv.orderNo)) {
        clsOrderJual order;
        const LookUp found = lookUpUntold(order, inv.orderNo);
        if (found == LookUp::NotRead) {
            nErrNo = 0;
            at.stop(sErrMsg);
        }
        percent = fmt::downPaymentPercent(inv.totalDpp, found == LookUp::Found, order.JUMLAH);
    }
    auto text = [&](const QString& name, double qty, const QString& unit, double price) {
        if (downPayment)
            return fmt::downPaymentText(percent, name);
        if (inv.dpAr > 0)
            return fmt::repaymentText(name);
        return fmt::saleText(name, qty, unit, price);
    };
    QList<fmt::Detail2025> rows;
    if (!ownRow(inv.isArModul, inv.orderNo)) {
        (downPayment ? b.orderGoods : b.saleGoods).forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            const QString name = rs.text(QStringLiteral("StockName"));
            at.detail = name;
            fmt::Detail2025 d;
            d.row = row;
            d.hsCode = rs.text(QStringLiteral("HSCode"));
            d.uom = rs.text(QStringLiteral("UOM_Desc"));
            d.harga = idr(amount(rs, "Harga", at));
            d.qty = amount(rs, "Qty", at);
            // The line's discount and its share of the delivery's header discount: what its amount is net of.
            d.discount = idr(rs.number(QStringLiteral("JlhDisc")) + rs.number(QStringLiteral("GlobalDisc")));
            d.amount = idr(amount(rs, "Amount", at));
            d.pctPpn = amount(rs, "PctPPN", at);
            d.text = text(name, d.qty, rs.text(QStringLiteral("unit")), d.harga);
            rows << d;
        });
        (downPayment ? b.orderCharges : b.saleCharges).forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            const QString name = rs.text(QStringLiteral("StockName"));
            at.detail = name;
            fmt::Detail2025 d;
            d.row = row;
            d.charge = true;
            d.harga = idr(amount(rs, "Harga", at));
            d.qty = amount(rs, "Qty", at);
            d.amount = idr(amount(rs, "Amount", at));
            d.pctPpn = amount(rs, "PctPPN", at);
            d.text = text(name, d.qty, rs.text(QStringLiteral("Unit")), d.harga);
            rows << d;
        });
    } else {
        b.self.forEach(inv.noFaktur, [&](const db::Recordset& rs) {
            at.detail = rs.text(QStringLiteral("StockName"));
            fmt::Detail2025 d;
            d.row = row;
            d.charge = true;
            d.text = at.detail;
            d.harga = idr(amount(rs, "Amount", at));
            d.qty = 1;
            d.discount = idr(amount(rs, "JlhDisc", at));
            d.amount = d.harga - d.discount;
            d.pctPpn = amount(rs, "PctPPN", at);
            rows << d;
        });
    }
    QList<double> bases;
    double goods = 0;
    for (const fmt::Detail2025& d : rows) {
        bases << d.amount;
        goods += d.amount;
    }
    // An invoice whose goods cannot be found (an order gone, nothing left to share its tax base over) cannot be
    // declared in this layout: the run stops naming it rather than leave it out and report success.
    if (rows.isEmpty() || (goods == 0 && inv.totalDpp != 0)) {
        at.detail.clear();
        at.stop(QStringLiteral("Rincian barang/jasa tidak ditemukan"));
    }
    if (sale && inv.discount != 0) {
        // The invoice's own discount, shared out over the rows.
        const QList<double> off = shares(inv.discount, bases);
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].discount += off[i];
            rows[i].amount -= off[i];
            bases[i] = rows[i].amount;
        }
    }
    if (downPayment || (sale && inv.dpAr > 0)) {
        // What this invoice declares of the goods: the down payment, or what is left after the ones deducted.
        const QList<double> part = shares(inv.totalDpp, bases);
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].harga = rows[i].amount = part[i];
            rows[i].qty = 1;
            rows[i].discount = 0;
        }
    } else if (ownRow(inv.isArModul, inv.orderNo) && !rows.isEmpty()) {
        rows.last().amount = inv.totalDpp;
        rows.last().discount = rows.last().harga - inv.totalDpp;
    }
    // Each row's VAT is the layout's rate of its own other-value base (fmt::detail2025Row).
    QStringList out;
    for (const fmt::Detail2025& d : rows)
        out << fmt::detail2025Row(d);
    return out;
}

// Every partner's tax identity in force, read once for a run.
class Identities {
public:
    explicit Identities(const RunPlace& at)
    {
        auto rs = select(QStringLiteral("select a.BP_Id, a.FNpwp, a.FAtasNama, a.FAlamat, a.FNPPKP, b.Email from Inv_BP_Tax a "
                                        "left join Inv_BP b on (a.BP_Id=b.BP_Id) order by a.BP_Id, ")
                             + QString::fromLatin1(kNewestFirst),
                         {}, at);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString id = rs->text(QStringLiteral("BP_Id")).toUpper();
            if (!m_byPartner.contains(id))
                m_byPartner.insert(id, identityOf(*rs));
        }
    }
    fmt::Identity of(const QString& bpId) const { return m_byPartner.value(bpId.toUpper()); }

private:
    QHash<QString, fmt::Identity> m_byPartner;
};

// --- the runs --------------------------------------------------------------------------------------------------

void writeLine(ExportFiles& files, int file, const QString& line, const RunPlace& at)
{
    if (!files.writeLine(file, line))
        at.stop(files.error());
}

int openFile(ExportFiles& files, const QString& path, const RunPlace& at)
{
    const int f = files.open(path);
    if (f < 0)
        at.stop(files.error());
    return f;
}

// Marks the invoices written and gives the files their final names, all or nothing.
void publishAndMark(ExportFiles& files, const QStringList& invoices, RunPlace& at)
{
    at.header.clear();
    at.detail.clear();
    db::TransactionGuard tx(*oCnn);
    const QString mark = QStringLiteral("update Inv_AR set ISDO=1 where NoFaktur=? and PTID=? and LOID=? and Tipe='S'");
    for (const QString& no : invoices)
        if (!tx.run(mark, {no, sPTID, sLOID})) {
            at.header = no;
            at.stop(oCnn->errorText());
        }
    if (!files.publish())
        at.stop(files.error());
    if (!tx.commit()) {
        files.withdraw();
        at.stop(oCnn->errorText());
    }
}

void runOutputTax(const ExportRequest& r, bool layout2025, ExportOutcome& out)
{
    RunPlace at;
    const QStringList paths = exportPaths(layout2025 ? ExportKind::OutputTax2025 : ExportKind::OutputTax, r);
    ExportFiles files;
    const int main = openFile(files, paths[0], at);
    const int detail = layout2025 ? openFile(files, paths[1], at) : -1;
    if (layout2025) {
        writeLine(files, main, fmt::sellerLine(sLoNPWP), at);
        writeLine(files, main, QString::fromLatin1(fmt::k2025InvoiceHeader), at);
        writeLine(files, detail, QString::fromLatin1(fmt::k2025DetailHeader), at);
    } else {
        for (const char* h : fmt::kFkHeader)
            writeLine(files, main, QString::fromLatin1(h), at);
    }
    auto rs = select(outputTaxSelection(layout2025), gridParameters(ExportKind::OutputTax, r), at);
    // The run's invoices, each once (one with two tax invoices in the period is selected twice), by the rows each
    // is written from: each statement of rows is asked only for the invoices whose rows it gives, so that a kind
    // the period has none of (down payments, own-row invoices) costs no statement, and one it has few of a
    // statement of few numbers.
    RunInvoices run;
    {
        QSet<QString> seen;
        const int no = rs->fieldIndex(QStringLiteral("nofaktur"));
        const int kind = rs->fieldIndex(QStringLiteral("isarmodul"));
        const int order = rs->fieldIndex(QStringLiteral("order_no"));
        const int dp = rs->fieldIndex(QStringLiteral("dp_ar"));
        for (int i = 0; i < rs->RecordCount(); ++i) {
            const QString n = rs->valueAt(i, no).toString();
            if (seen.contains(n.toUpper()))
                continue;
            seen.insert(n.toUpper());
            run.add(n, rs->valueAt(i, kind).toString().trimmed(), rs->valueAt(i, order).toString(), rs->valueAt(i, dp).toDouble() > 0);
        }
    }
    const Identities identities(at);
    // The down payments each invoice of the period deducts, in the invoice's own currency.
    Batch deducted(QStringLiteral("select A.NoFaktur as inv_no, X.DPP, X.TaxRate from Inv_AR A inner join Inv_AR_DP X on (A.PTID=X.PTID and "
                                  "A.LOID=X.LOID and A.NoFaktur=X.NoFaktur and A.Tipe=X.Tipe)")
                       + kRunWhere,
                   QStringLiteral(" order by A.NoFaktur"), run.deducting, at);
    std::unique_ptr<DetailBatches> details;
    std::unique_ptr<ObjectBatches> objects;
    if (layout2025)
        details = std::make_unique<DetailBatches>(run, at);
    else
        objects = std::make_unique<ObjectBatches>(run, at);
    const int total = rs->RecordCount();
    progress(r, 1, total + 1);
    qint64 row = 1;
    int done = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        at.detail.clear();
        progress(r, ++done, total + 1);
        OutputInvoice inv = readInvoice(*rs, at);
        if (inv.factor != 1 && inv.dpAr > 0) {
            // A foreign invoice deducts the down payments at the value they were declared at, each at its own
            // tax rate: the stored DP_AR values them at the billed sales' own rates, for the ledger.
            double declared = 0;
            deducted.forEach(inv.noFaktur, [&](const db::Recordset& d) {
                declared += textformat::DecimalRound::halfEven(d.number(QStringLiteral("DPP")) * d.number(QStringLiteral("TaxRate")), 2);
            });
            inv.dpAr = textformat::DecimalRound::halfEven(declared, 2);
        }
        const fmt::Identity buyer = identities.of(inv.custId);
        const int idTaxDesc = rs->number(QStringLiteral("id_taxdesc"));
        // Either layout writes a buyer without a tax number with its tax fields empty: the operator is told which
        // invoices, to complete before the file is uploaded.
        if (fmt::taxDigits(buyer.npwp).trimmed().isEmpty() && !out.withoutBuyerTaxNumber.contains(inv.noFaktur))
            out.withoutBuyerTaxNumber << inv.noFaktur;
        if (layout2025) {
            fmt::Invoice2025 h;
            h.row = row;
            h.taxDate = dateOf(rs->value(QStringLiteral("taxdate")));
            h.invoiceDate = dateOf(rs->value(QStringLiteral("tglfaktur")));
            h.taxJenis = rs->text(QStringLiteral("taxjenis"));
            h.idTaxDesc = idTaxDesc;
            h.noFaktur = inv.noFaktur;
            h.custRefNo = rs->text(QStringLiteral("custrefno"));
            writeLine(files, main, fmt::invoice2025Row(h, sLoNPPKP, buyer), at);
            for (const QString& line : detailRows(inv, row, *details, at))
                writeLine(files, detail, line, at);
            ++row;
        } else {
            fmt::FkInvoice fk;
            fk.noFaktur = inv.noFaktur;
            fk.taxNo = rs->text(QStringLiteral("taxno"));
            fk.taxDate = dateOf(rs->value(QStringLiteral("taxdate")));
            fk.totalDpp = inv.totalDpp;
            fk.totalPpn = inv.totalPpn;
            fk.dpAr = inv.dpAr;
            fk.isArModul = inv.isArModul;
            fk.idTaxDesc = idTaxDesc;
            try {
                fk.custRef = costing::GetCustRefNo(inv.noFaktur, inv.orderNo.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
            } catch (const std::exception& e) {
                at.stop(QString::fromUtf8(e.what()));
            }
            fk.sppb = rs->text(QStringLiteral("sppb"));
            const ObjectRecords records = objectRecords(inv, *objects, at);
            fk.goodsDpp = records.dpp;
            fk.goodsPpn = records.ppn;
            writeLine(files, main, fmt::fkRecord(fk, buyer), at);
            writeLine(files, main, fmt::ltRecord(buyer), at);
            for (const QString& line : records.lines)
                writeLine(files, main, line, at);
        }
        if (!out.invoices.contains(inv.noFaktur))
            out.invoices << inv.noFaktur;
    }
    if (layout2025) {
        writeLine(files, main, QStringLiteral("END"), at);
        writeLine(files, detail, QStringLiteral("END"), at);
    }
    publishAndMark(files, out.invoices, at);
    out.files = paths;
}

void runInputTax(const ExportRequest& r, ExportOutcome& out)
{
    RunPlace at;
    const QStringList paths = exportPaths(ExportKind::InputTax, r);
    ExportFiles files;
    const int f = openFile(files, paths[0], at);
    writeLine(files, f, QString::fromLatin1(fmt::kFmHeader), at);
    auto rs = select(kInputTaxSelection, gridParameters(ExportKind::InputTax, r), at);
    const Identities identities(at);
    const int total = rs->RecordCount();
    progress(r, 1, total + 1);
    int done = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        progress(r, ++done, total + 1);
        at.header = rs->text(QStringLiteral("nofaktur"));
        fmt::FmInvoice fm;
        fm.taxNo = rs->text(QStringLiteral("taxno"));
        fm.taxDate = dateOf(rs->value(QStringLiteral("taxdate")));
        fm.totalDpp = amount(*rs, "totaldpp_idr", at);
        fm.totalPpn = amount(*rs, "totalppn_idr", at);
        writeLine(files, f, fmt::fmRecord(fm, identities.of(rs->text(QStringLiteral("cust_id")))), at);
    }
    if (!files.publish())
        at.stop(files.error());
    out.files = paths;
}

void runMaster(ExportKind kind, const ExportRequest& r, ExportOutcome& out)
{
    RunPlace at;
    const MasterFile& m = masterFile(kind);
    const QStringList paths = exportPaths(kind, r);
    ExportFiles files;
    const int f = openFile(files, paths[0], at);
    writeLine(files, f, QString::fromLatin1(m.header), at);
    auto rs = select(QString::fromLatin1(m.sql), {}, at);
    const int total = rs->RecordCount();
    progress(r, 1, total + 1);
    int done = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        progress(r, ++done, total + 1);
        QStringList values;
        for (int c = 0; c < m.written; ++c)
            values << (c == m.dateColumns[0] || c == m.dateColumns[1] ? fmt::formatDate(dateOf(rs->value(c))) : textOf(rs->value(c)));
        writeLine(files, f, m.partnerLines ? fmt::partnerLine(values) : fmt::stockLine(values), at);
    }
    if (!files.publish())
        at.stop(files.error());
    out.files = paths;
}

}  // namespace

QStringList exportPaths(ExportKind kind, const ExportRequest& r)
{
    const QTime time = r.now.time();
    switch (kind) {
    case ExportKind::InputTax:
        return {fmt::joinPath(r.folder, fmt::periodDaysFileName(QStringLiteral("FM-"), r.from, r.to, QStringLiteral(".csv")))};
    case ExportKind::OutputTax:
        return {fmt::joinPath(r.folder, fmt::periodFileName(QStringLiteral("FK-"), r.from, r.to, time, QStringLiteral(".csv")))};
    case ExportKind::OutputTax2025:
        return {fmt::joinPath(r.folder, fmt::periodFileName(QStringLiteral("FK-"), r.from, r.to, time, QStringLiteral(".txt"))),
                fmt::joinPath(r.folder, fmt::periodFileName(QStringLiteral("FKDTL-"), r.from, r.to, time, QStringLiteral(".txt")))};
    default:
        return {fmt::joinPath(r.folder, fmt::stampedFileName(QString::fromLatin1(masterFile(kind).prefix), r.now))};
    }
}

QString gridSelection(ExportKind kind)
{
    switch (kind) {
    case ExportKind::InputTax:
        return kInputTaxSelection;
    case ExportKind::OutputTax:
        return outputTaxSelection(false);
    case ExportKind::OutputTax2025:
        return outputTaxSelection(true);
    default:
        return QString::fromLatin1(masterFile(kind).sql);
    }
}

QVariantList gridParameters(ExportKind kind, const ExportRequest& r)
{
    if (isMaster(kind))
        return {};
    return {sPTID, sLOID, r.from, r.to};
}

ExportOutcome runExport(ExportKind kind, const ExportRequest& r)
{
    const failure::Doing naming(QStringLiteral("Ekspor Faktur Pajak"));
    ExportOutcome out;
    try {
        switch (kind) {
        case ExportKind::InputTax:
            runInputTax(r, out);
            break;
        case ExportKind::OutputTax:
            runOutputTax(r, false, out);
            break;
        case ExportKind::OutputTax2025:
            runOutputTax(r, true, out);
            break;
        default:
            runMaster(kind, r, out);
            break;
        }
    } catch (const ExportStop& e) {
        out.invoices.clear();
        out.files.clear();
        out.error = e.text();
        return out;
    }
    out.ok = true;
    return out;
}

fmt::Identity newestIdentity(const QString& bpId, bool* found, bool* ok)
{
    auto rs = oCnn->query(QStringLiteral("select a.FNpwp, a.FAtasNama, a.FAlamat, a.FNPPKP, b.Email from Inv_BP_Tax a "
                                         "left join Inv_BP b on (a.BP_Id=b.BP_Id) where a.BP_Id=? order by ")
                              + QString::fromLatin1(kNewestFirst) + QStringLiteral(" LIMIT 1"),
                          {bpId});
    if (ok)
        *ok = rs && rs->isOpen();
    const bool has = rs && rs->isOpen() && rs->RecordCount() > 0;
    if (found)
        *found = has;
    if (!has)
        return {};
    rs->MoveFirst();
    return identityOf(*rs);
}

}  // namespace tax
