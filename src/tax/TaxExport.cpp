#include "tax/TaxExport.h"

#include "core/Globals.h"
#include "costing/FlowServices.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "sales/clsOrderJual.h"
#include "tax/ExportFiles.h"

#include <QMetaType>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace tax {
namespace {

// A failure of the run: the text the operator reads.
struct ExportStop : std::runtime_error {
    explicit ExportStop(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Where the run is, for its error message: "Header - <invoice>" and " - Detail - <row>".
struct RunPlace {
    QString header, detail;
    [[noreturn]] void stop(const QString& description) const
    {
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

fmt::Identity identityFor(const QString& bpId, const RunPlace& at)
{
    bool ok = false;
    fmt::Identity id = newestIdentity(bpId, nullptr, &ok);
    if (!ok)
        at.stop(oCnn->errorText());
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
    "c.TaxJenis as taxjenis, a.CustRefNo as custrefno");

QString outputTaxSelection(bool layout2025)
{
    return QStringLiteral("select ") + kInvoiceColumns
           + QStringLiteral(" from Inv_AR a inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.DocNo "
                            "and a.Tipe=b.DocTipe) inner join Inv_Tax c on (b.PTID=c.PTID and b.LOID=c.LOID and b.Autono=c.Autono) "
                            "where a.PTID=? and a.LOID=? and a.Tipe='S' and c.TaxDate>=? and c.TaxDate<=? and a.PPN>0")
           + (layout2025 ? QStringLiteral(" and a.IsARModul in ('1','3')") : QString())
           + QStringLiteral(" group by ") + QString(kInvoiceColumns).remove(QRegularExpression(QStringLiteral(" as \\w+")))
           + QStringLiteral(" order by c.TaxDate, a.NoFaktur, c.TaxNo");
}

const QString kInputTaxSelection = QStringLiteral(
    "select a.NoFaktur as nofaktur, a.Vendor_Id as cust_id, c.TaxNo as taxno, c.TaxDate as taxdate, "
    "a.TotalDPP_IDR as totaldpp_idr, a.TotalPPN_IDR as totalppn_idr "
    "from Inv_AP a inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.DocNo and a.Tipe=b.DocTipe) "
    "inner join Inv_Tax c on (b.PTID=c.PTID and b.LOID=c.LOID and b.Autono=c.Autono) "
    "where a.PTID=? and a.LOID=? and a.Tipe='B' and a.PPN>0 and c.TaxDate>=? and c.TaxDate<=? "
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

struct OutputInvoice {
    QString noFaktur, custId, isArModul, orderNo;
    double totalDpp = 0, totalPpn = 0, dpAr = 0, pctPpn = 0;
};

OutputInvoice readInvoice(const db::Recordset& rs, RunPlace& at)
{
    OutputInvoice inv;
    inv.noFaktur = rs.text(QStringLiteral("nofaktur"));
    at.header = inv.noFaktur;
    inv.custId = rs.text(QStringLiteral("cust_id"));
    inv.isArModul = rs.text(QStringLiteral("isarmodul")).trimmed();
    inv.orderNo = rs.text(QStringLiteral("order_no"));
    inv.totalDpp = amount(rs, "totaldpp_idr", at);
    inv.totalPpn = amount(rs, "totalppn_idr", at);
    inv.dpAr = amount(rs, "dp_ar", at);
    inv.pctPpn = amount(rs, "pctppn", at);
    return inv;
}

const QString kInvoiceWhere = QStringLiteral(" where A.NoFaktur=? and A.Tipe='S' and A.PTID=? and A.LOID=?");
const QString kToSales = QStringLiteral(
    " from Inv_AR A inner join Inv_AR_Detail B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
    "inner join Inv_Penjualan P on (B.PTID=P.PTID and B.LOID=P.LOID and B.GRNNO=P.NoFaktur and B.GRNTipe=P.Tipe) ");
const QString kLineName = QStringLiteral("case PD.StockAlias when '' then D.StockName else '-' || PD.StockAlias end as StockName");

// The OF records of one invoice (comma-record layout).
QStringList objectRecords(const OutputInvoice& inv, RunPlace& at)
{
    const QVariantList key{inv.noFaktur, sPTID, sLOID};
    QStringList out;
    auto plainPpn = [](double a, double pct) { return fmt::plainNumber(a * pct / 100); };
    if (inv.isArModul == QLatin1String("1")) {
        auto lines = select(QStringLiteral("select ") + kLineName
                                + QStringLiteral(", sum(PD.Qty) as Qty, PD.Harga, sum(PD.Amount - coalesce(PD.Global_Disc, 0)) as Amount, "
                                                 "coalesce(PD.JlhDisc, 0) as JlhDisc, P.PctPPN, min(PD.Seq_No) as SeqNo")
                                + kToSales
                                + QStringLiteral("inner join Inv_Penjualan_Detail PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                                 "P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe) left join Inv_Stock D on (PD.StockId=D.StockId)")
                                + kInvoiceWhere
                                + QStringLiteral(" group by D.StockId, PD.StockAlias, D.StockName, PD.Harga, PD.Unit, PD.PctDisc, "
                                                 "PD.JlhDisc, P.PctPPN order by SeqNo"),
                            key, at);
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            at.detail = lines->text(QStringLiteral("StockName"));
            const double a = amount(*lines, "Amount", at), disc = amount(*lines, "JlhDisc", at);
            out << fmt::ofRecord({at.detail, amount(*lines, "Harga", at), amount(*lines, "Qty", at), a + disc, disc,
                                  fmt::plainNumber(a), plainPpn(a, amount(*lines, "PctPPN", at))});
        }
        auto charges = select(QStringLiteral("select PD.Description as StockName, PD.Qty, PD.Harga, PD.Amount, P.PctPPN") + kToSales
                                  + QStringLiteral("inner join Inv_Penjualan_Charges PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                                   "P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe)")
                                  + kInvoiceWhere + QStringLiteral(" order by PD.NoFaktur, PD.SeqNo"),
                              key, at);
        for (charges->MoveFirst(); !charges->Eof(); charges->MoveNext()) {
            at.detail = charges->text(QStringLiteral("StockName"));
            const double a = amount(*charges, "Amount", at);
            out << fmt::ofRecord({at.detail, amount(*charges, "Harga", at), amount(*charges, "Qty", at), a, 0, fmt::plainNumber(a),
                                  plainPpn(a, amount(*charges, "PctPPN", at))});
        }
    } else if (inv.isArModul == QLatin1String("3")) {
        const QString toOrder = QStringLiteral(
            " from Inv_AR A inner join v_Order_Penjualan B on (A.PTID=B.PTID and A.LOID=B.LOID and A.Order_No=B.Order_No) ");
        // The order's objects carry their share of the down payment: amount / order base x invoice amount.
        auto scaled = [&](const db::Recordset& rs, double a) {
            const double base = rs.value(QStringLiteral("dpp")).isNull() ? 0 : rs.number(QStringLiteral("dpp"));
            return base == 0 ? 0.0 : fmt::halfEven(a / base * amount(rs, "JlhFaktur", at), 2);
        };
        auto lines = select(QStringLiteral("select ") + kLineName
                                + QStringLiteral(", A.JlhFaktur, B.dpp, sum(PD.Qty) as Qty, PD.Harga, sum(PD.Amount) as Amount, "
                                                 "coalesce(PD.JlhDisc, 0) as JlhDisc, A.PctPPN, min(PD.Seq_No) as SeqNo")
                                + toOrder
                                + QStringLiteral("inner join Inv_Order_Penjualan_Detail PD on (B.PTID=PD.PTID and B.LOID=PD.LOID and "
                                                 "B.Order_No=PD.Order_No) left join Inv_Stock D on (PD.StockId=D.StockId)")
                                + kInvoiceWhere
                                + QStringLiteral(" group by D.StockId, PD.StockAlias, D.StockName, A.JlhFaktur, B.dpp, PD.Harga, "
                                                 "PD.Unit, PD.PctDisc, PD.JlhDisc, A.PctPPN order by SeqNo"),
                            key, at);
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            at.detail = lines->text(QStringLiteral("StockName"));
            const double a = amount(*lines, "Amount", at), disc = amount(*lines, "JlhDisc", at);
            const double s = scaled(*lines, a);
            out << fmt::ofRecord({at.detail, amount(*lines, "Harga", at), amount(*lines, "Qty", at), a + disc, disc, fmt::plainNumber(s),
                                  fmt::centValue(s * amount(*lines, "PctPPN", at) / 100)});
        }
        auto charges = select(QStringLiteral("select PD.Description as StockName, A.JlhFaktur, B.dpp, PD.Qty, PD.Harga, PD.Amount, A.PctPPN")
                                  + toOrder
                                  + QStringLiteral("inner join Inv_Order_Penjualan_Charges PD on (B.PTID=PD.PTID and B.LOID=PD.LOID and "
                                                   "B.Order_No=PD.Order_No)")
                                  + kInvoiceWhere + QStringLiteral(" order by PD.SeqNo"),
                              key, at);
        for (charges->MoveFirst(); !charges->Eof(); charges->MoveNext()) {
            at.detail = charges->text(QStringLiteral("StockName"));
            const double a = amount(*charges, "Amount", at);
            const double s = scaled(*charges, a);
            out << fmt::ofRecord({at.detail, amount(*charges, "Harga", at), amount(*charges, "Qty", at), a, 0, fmt::plainNumber(s),
                                  fmt::centValue(s * amount(*charges, "PctPPN", at) / 100)});
        }
    } else {
        auto self = select(QStringLiteral("select A.Keterangan as StockName, A.JlhFaktur as Amount, A.PctPPN from Inv_AR A "
                                          "left join Inv_AR_Detail B on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe)")
                               + kInvoiceWhere,
                           key, at);
        for (self->MoveFirst(); !self->Eof(); self->MoveNext()) {
            at.detail = self->text(QStringLiteral("StockName"));
            const double a = amount(*self, "Amount", at);
            out << fmt::ofRecord({at.detail, a, 1, a, 0, fmt::plainNumber(a), plainPpn(a, amount(*self, "PctPPN", at))});
        }
    }
    return out;
}

// The detail rows of one invoice (2025 layout).
QStringList detailRows(const OutputInvoice& inv, qint64 row, RunPlace& at)
{
    const QVariantList key{inv.noFaktur, sPTID, sLOID};
    const bool downPayment = inv.isArModul == QLatin1String("3");
    QStringList out;
    qint64 percent = 0;
    if (downPayment) {
        clsOrderJual order;
        nErrNo = 0;
        const bool found = order.FindData(inv.orderNo);
        if (!found && nErrNo != 0) {
            nErrNo = 0;
            at.stop(sErrMsg);
        }
        percent = fmt::downPaymentPercent(inv.totalDpp, found, order.JUMLAH);
    }
    auto text = [&](const QString& name, double qty, const QString& unit, double price) {
        if (downPayment)
            return fmt::downPaymentText(percent, name);
        if (inv.dpAr > 0)
            return fmt::repaymentText(name);
        return fmt::saleText(name, qty, unit, price);
    };
    const QString source = downPayment
                               ? QStringLiteral(" from Inv_AR A inner join Inv_Order_Penjualan P on (A.PTID=P.PTID and A.LOID=P.LOID and "
                                                "A.Order_No=P.Order_No) inner join Inv_Order_Penjualan_Detail PD on (P.PTID=PD.PTID and "
                                                "P.LOID=PD.LOID and P.Order_No=PD.Order_No) ")
                               : kToSales
                                     + QStringLiteral("inner join Inv_Penjualan_Detail PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                                      "P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe) ");
    const QString amountSum = downPayment ? QStringLiteral("sum(PD.Amount)") : QStringLiteral("sum(PD.Amount - coalesce(PD.Global_Disc, 0))");
    auto goods = select(QStringLiteral("select D.HSCode, ") + kLineName + QStringLiteral(", sum(PD.Qty) as Qty, PD.Harga, ") + amountSum
                            + QStringLiteral(" as Amount, DD.UOM_Desc, sum(coalesce(PD.JlhDisc, 0)) as JlhDisc, P.PctPPN, "
                                             "min(PD.Unit) as unit, min(PD.Seq_No) as SeqNo")
                            + source
                            + QStringLiteral("left join Inv_Stock D on (PD.StockId=D.StockId) left join Inv_UOM DD on (D.Unit=DD.UOM_Id)")
                            + kInvoiceWhere
                            + QStringLiteral(" group by D.HSCode, PD.StockAlias, D.StockName, PD.Harga, DD.UOM_Desc, PD.PctDisc, P.PctPPN "
                                             "order by SeqNo"),
                        key, at);
    for (goods->MoveFirst(); !goods->Eof(); goods->MoveNext()) {
        const QString name = goods->text(QStringLiteral("StockName"));
        at.detail = name;
        fmt::Detail2025 d;
        d.row = row;
        d.hsCode = goods->text(QStringLiteral("HSCode"));
        d.uom = goods->text(QStringLiteral("UOM_Desc"));
        d.harga = amount(*goods, "Harga", at);
        d.qty = amount(*goods, "Qty", at);
        d.discount = goods->number(QStringLiteral("JlhDisc"));
        d.amount = amount(*goods, "Amount", at);
        d.pctPpn = amount(*goods, "PctPPN", at);
        d.text = text(name, d.qty, goods->text(QStringLiteral("unit")), d.harga);
        out << fmt::detail2025Row(d);
    }
    const QString chargeSource =
        downPayment ? QStringLiteral(" from Inv_AR A inner join Inv_Order_Penjualan P on (A.PTID=P.PTID and A.LOID=P.LOID and "
                                     "A.Order_No=P.Order_No) inner join Inv_Order_Penjualan_Charges PD on (P.PTID=PD.PTID and "
                                     "P.LOID=PD.LOID and P.Order_No=PD.Order_No)")
                    : kToSales
                          + QStringLiteral("inner join Inv_Penjualan_Charges PD on (P.PTID=PD.PTID and P.LOID=PD.LOID and "
                                           "P.NoFaktur=PD.NoFaktur and P.Tipe=PD.Tipe)");
    auto charges = select(QStringLiteral("select PD.Description as StockName, PD.Qty, PD.Harga, PD.Amount, "
                                         "coalesce(PD.Unit, 'Charges') as Unit, P.PctPPN")
                              + chargeSource + kInvoiceWhere
                              + (downPayment ? QStringLiteral(" order by A.NoFaktur, PD.SeqNo") : QStringLiteral(" order by PD.NoFaktur, PD.SeqNo")),
                          key, at);
    for (charges->MoveFirst(); !charges->Eof(); charges->MoveNext()) {
        const QString name = charges->text(QStringLiteral("StockName"));
        at.detail = name;
        fmt::Detail2025 d;
        d.row = row;
        d.charge = true;
        d.harga = amount(*charges, "Harga", at);
        d.qty = amount(*charges, "Qty", at);
        d.amount = amount(*charges, "Amount", at);
        d.pctPpn = amount(*charges, "PctPPN", at);
        d.text = text(name, d.qty, charges->text(QStringLiteral("Unit")), d.harga);
        out << fmt::detail2025Row(d);
    }
    return out;
}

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
    const int total = rs->RecordCount();
    progress(r, 1, total + 1);
    qint64 row = 1;
    int done = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        at.detail.clear();
        progress(r, ++done, total + 1);
        const OutputInvoice inv = readInvoice(*rs, at);
        const fmt::Identity buyer = identityFor(inv.custId, at);
        const int idTaxDesc = rs->number(QStringLiteral("id_taxdesc"));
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
            for (const QString& line : detailRows(inv, row, at))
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
            fk.pctPpn = inv.pctPpn;
            fk.isArModul = inv.isArModul;
            fk.idTaxDesc = idTaxDesc;
            try {
                fk.custRef = costing::GetCustRefNo(inv.noFaktur, inv.orderNo.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
            } catch (const std::exception& e) {
                at.stop(QString::fromUtf8(e.what()));
            }
            fk.sppb = rs->text(QStringLiteral("sppb"));
            writeLine(files, main, fmt::fkRecord(fk, buyer), at);
            writeLine(files, main, fmt::ltRecord(buyer), at);
            for (const QString& line : objectRecords(inv, at))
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
        writeLine(files, f, fmt::fmRecord(fm, identityFor(rs->text(QStringLiteral("cust_id")), at)), at);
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
    fmt::Identity id;
    auto rs = oCnn->query(QStringLiteral("select a.FNpwp, a.FAtasNama, a.FAlamat, a.FNPPKP, b.Email from Inv_BP_Tax a "
                                         "left join Inv_BP b on (a.BP_Id=b.BP_Id) where a.BP_Id=? "
                                         "order by case when a.FTglKukuh is null then 1 else 0 end, a.FTglKukuh desc, "
                                         "case when a.FTglKuasa is null then 1 else 0 end, a.FTglKuasa desc LIMIT 1"),
                          {bpId});
    if (ok)
        *ok = rs && rs->isOpen();
    const bool has = rs && rs->isOpen() && rs->RecordCount() > 0;
    if (found)
        *found = has;
    if (!has)
        return id;
    rs->MoveFirst();
    id.npwp = rs->text(QStringLiteral("FNpwp"));
    id.name = rs->text(QStringLiteral("FAtasNama"));
    id.address = rs->text(QStringLiteral("FAlamat"));
    id.nppkp = rs->text(QStringLiteral("FNPPKP"));
    id.email = rs->text(QStringLiteral("Email"));
    return id;
}

}  // namespace tax
