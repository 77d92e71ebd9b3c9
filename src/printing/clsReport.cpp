/*
 * Opens the record sets that printed documents read. The Open methods write the SQL for one kind
 * of document, bind its key and leave the rows in m_rs, which DataSource(0) hands out; the
 * document number, type or product must be set beforehand, and CloseData ends the use. Several
 * documents join a head to a union of goods lines (grp 1) and charge lines (grp 2). Invoices with
 * lines go through a temporary table first. The templates read columns by position, so adding,
 * dropping or moving a column shifts what they print.
 */
#include "printing/clsReport.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace {

// Line breaks inside the address and contact texts: CR LF, as the templates print them.
const QString kCrLf = QStringLiteral("'\r\n'");

// SQL for a number as text with two decimals ("10.00", "-2.50"), the same on both backends. NULL gives NULL.
QString decimalText(const QString& x)
{
    // Whole cents make the rest integer arithmetic: -2.5 gives 250. The text in x is repeated in
    // the SQL, so it must be an expression that may be evaluated more than once, such as a column
    // name.
    const QString cents = QStringLiteral("CAST(xround(abs(%1) * 100, 0) AS BIGINT)").arg(x);
    // Traced for -2.5: the sign is '-', 250 / 100 gives 2, and 100 + 250 % 100 gives 150, whose
    // text from the second character is "50". The added 100 keeps a leading zero: 5 cents become
    // 105 and then "05". The % followed by a space is the SQL modulo, which arg() leaves alone
    // because no digit follows it.
    return QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || CAST(%2 / 100 AS TEXT) || '.' || "
                          "substr(CAST(100 + %2 % 100 AS TEXT), 2))")
        .arg(x, cents);
}

// A line's discount percents (columns p1 to p6) as the invoice prints them: one percent with two decimals
// ("10.00%"), a cascade step by step in short form ("10%+2%") so that it keeps to its column.
QString percentsText(const db::Recordset& rs)
{
    QList<double> steps;
    // Steps of zero are left out, so 10, 0 and 5 in p1 to p3 print as "10%+5%". p1 is read apart
    // from the loop because it prints even when it is zero.
    for (const char* p : {"p2", "p3", "p4", "p5", "p6"})
        if (const double v = rs.number(QLatin1String(p)); v != 0)
            steps << v;
    const double first = rs.number(QStringLiteral("p1"));
    if (steps.isEmpty())
        return QString::number(first, 'f', 2) + QLatin1Char('%');
    steps.prepend(first);
    QStringList parts;
    // Rounding to two decimals removes binary noise, and the 'g' form drops trailing zeros: 7.5
    // prints as "7.5%" and 10 as "10%".
    for (double v : steps)
        parts << QString::number(std::round(v * 100) / 100, 'g', 15) + QLatin1Char('%');
    return parts.join(QLatin1Char('+'));
}

// The ordering key of a document line: the group ('1' goods, '2' charges) followed by the line number.
QString seqKey(const QString& group, const QString& number)
{
    return QStringLiteral("'%1' || CAST(%2 AS TEXT)").arg(group, number);
}

}  // namespace

// Both record sets exist from the start, unopened, so DataSource returns a usable pointer even
// before an Open method has run.
clsReport::clsReport() : m_rs(std::make_unique<db::Recordset>()), m_unopened(std::make_unique<db::Recordset>()) {}

clsReport::~clsReport() = default;

// The object keeps ownership. Index 0 is the set the latest Open call left; another index gives a
// set that no method here opens.
db::Recordset* clsReport::DataSource(short Index) { return Index == 0 ? m_rs.get() : m_unopened.get(); }

void clsReport::CloseData()
{
    for (db::Recordset* rs : {m_rs.get(), m_unopened.get()})
        if (rs->isOpen())
            oSystem->CloseRst(rs);
}

// Assigning destroys the previous record set, so a pointer from an earlier DataSource(0) must not
// be used after another Open call. The params are bound by position, in the order of the question
// marks in the finished SQL.
void clsReport::open(const QString& sql, const QVariantList& params) { m_rs = oSystem->OpenRst(*oCnn, sql, params); }

// The order matches the conditions on document number, PTID and LOID in the queries. A query that
// repeats them in a sub-select appends this list once for each place. The query decides what
// m_faktur is compared with: NoFaktur, Order_No, PayNo or "do".
QVariantList clsReport::docParams() const { return {m_faktur, sPTID, sLOID}; }

// --- deliveries ---------------------------------------------------------------------------------------------

void clsReport::OpenSuratJalan(const QString& xTipe, bool lPrint)
{
    // Every goods line names the warehouse it left (its short code, else its code), printed at once or not and
    // whether or not the delivery is a delivery order.
    Q_UNUSED(xTipe);
    Q_UNUSED(lPrint);
    // Goods lines that agree in product, alias, unit, warehouse, note, batch and expiry are
    // summed: 5 and 3 pieces print as 8, in the place of the lower Seq_No. A goods line without a
    // matching warehouse row does not print. The union matches its arms by position and takes the
    // names from the first, so both arms must change together. An address from the latest tax
    // identity replaces the customer's, and the city is then blank.
    const QString sql =
        QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", C.Cust_Name AS \"cust_name\", "
            "CASE WHEN t.FAlamat <> '' THEN t.FAlamat ELSE C.Address END AS \"Address\", "
            "CASE WHEN t.FAlamat <> '' THEN '' ELSE C.City END AS \"City\", A.SendTo AS \"SendTo\", "
            "S.SalesName AS \"SalesName\", L.code AS \"StockId\", L.descr AS \"StockName\", '' AS \"Kategori_Id\", "
            "'' AS \"Merek_id\", '' AS \"Tipe_Id\", '' AS \"ukuran\", L.Qty AS \"Qty\", fc_Terbilang(L.Qty) AS \"Qty_Ter\", "
            "L.Harga AS \"Harga\", L.amt AS \"Amount\", L.Unit AS \"Unit\", '' AS \"Terbilang\", '' AS \"BOP\", "
            "'' AS \"strdisc\", '' AS \"invNo\", '' AS \"gdg1\", "
            "CASE WHEN L.grp = 2 THEN '' ELSE L.shortcode END AS \"gdg2\", "
            "CASE WHEN L.grp = 1 THEN '' ELSE A.Sales_Id END AS \"sales_id\", L.note AS \"keterangan\", "
            "L.BatchNo AS \"BatchNo\", L.ExpDate AS \"ExpDate\", L.seqkey AS \"seqno\" "
            "FROM Inv_Penjualan A "
            "INNER JOIN ("
            "SELECT B.PTID, B.LOID, B.NoFaktur, B.Tipe, 1 AS grp, min(B.Seq_No) AS n, %1 AS seqkey, D.StockId AS code, "
            "CASE COALESCE(B.StockAlias, '') WHEN '' THEN D.StockName ELSE '-' || B.StockAlias END AS descr, sum(B.Qty) AS Qty, 0 AS Harga, "
            "sum(B.Amount - COALESCE(B.Global_Disc, 0)) AS amt, B.Unit, COALESCE(NULLIF(GG.ShortCode, ''), GG.Gudang_Id) AS shortcode, "
            "B.Keterangan AS note, "
            "B.BatchNo, B.ExpDate "
            "FROM Inv_Penjualan_Detail B "
            "INNER JOIN Inv_Gudang GG ON GG.PTID = B.PTID AND GG.LOID = B.LOID AND GG.Gudang_Id = B.WareHouseId "
            "LEFT JOIN Inv_Stock D ON D.StockId = B.StockId "
            "WHERE B.NoFaktur = ? AND B.PTID = ? AND B.LOID = ? "
            "GROUP BY B.PTID, B.LOID, B.NoFaktur, B.Tipe, D.StockId, B.StockAlias, D.StockName, B.Unit, GG.ShortCode, GG.Gudang_Id, "
            "B.Keterangan, B.BatchNo, B.ExpDate "
            "UNION ALL "
            "SELECT B.PTID, B.LOID, B.NoFaktur, B.Tipe, 2, B.SeqNo, %2, B.AccId, B.Description, B.Qty, B.Amount, B.Amount, "
            "B.Unit, '', '', '', NULL "
            "FROM Inv_Penjualan_Charges B WHERE B.NoFaktur = ? AND B.PTID = ? AND B.LOID = ?"
            ") L ON L.PTID = A.PTID AND L.LOID = A.LOID AND L.NoFaktur = A.NoFaktur AND L.Tipe = A.Tipe "
            "LEFT JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
            "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
            "LEFT JOIN (SELECT T.BP_Id, T.FAtasNama, T.FAlamat FROM Inv_BP_Tax T "
            "INNER JOIN Inv_Penjualan P ON P.Cust_Id = T.BP_Id "
            "WHERE P.NoFaktur = ? AND P.PTID = ? AND P.LOID = ? AND T.FNpwp <> '' "
            "ORDER BY T.Last_Mod_Date DESC LIMIT 1) t ON t.BP_Id = A.Cust_Id "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? "
            "ORDER BY L.grp, L.n")
            .arg(QStringLiteral("'a' || CAST(min(B.Seq_No) AS TEXT)"), seqKey(QStringLiteral("b"), QStringLiteral("B.SeqNo")));
    // Four places name the document, in text order: the goods arm, the charges arm, the tax
    // identity's sub-select and the outer WHERE. Adding or removing one means changing the number
    // of docParams() here.
    open(sql, docParams() + docParams() + docParams() + docParams());
}

// --- receivable invoices -----------------------------------------------------------------------------------

namespace {

// The head of a receivable invoice `A` with its partner `C`, salesman `S` and the partner's latest tax identity
// `t` that has a tax number; binds the document parameters twice (the tax identity's invoice, then A).
const QString kInvoiceJoins = QStringLiteral(
    "LEFT JOIN Inv_BP C ON C.BP_Id = A.Cust_Id "
    "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
    "LEFT JOIN (SELECT T.BP_Id, T.FAtasNama, T.FAlamat FROM Inv_BP_Tax T "
    "INNER JOIN Inv_AR P ON P.Cust_Id = T.BP_Id "
    "WHERE P.NoFaktur = ? AND P.PTID = ? AND P.LOID = ? AND T.FNpwp <> '' "
    "ORDER BY T.Last_Mod_Date DESC LIMIT 1) t ON t.BP_Id = A.Cust_Id ");

// Name and address fall back separately: a tax identity with a name but no address prints that
// name with the partner's own address and city. The text needs the aliases of kInvoiceJoins and
// ends in a comma, so further columns must follow it.
const QString kInvoiceParty = QStringLiteral(
    "A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", "
    "CASE WHEN t.FAtasNama <> '' THEN t.FAtasNama ELSE C.BP_Name END AS \"cust_name\", "
    "CASE WHEN t.FAlamat <> '' THEN t.FAlamat ELSE C.Address END AS \"Address\", "
    "CASE WHEN t.FAlamat <> '' THEN '' ELSE C.City END AS \"City\", '' AS \"SendTo\", S.SalesName AS \"SalesName\", ");

}  // namespace

// Creates the work table and copies the invoice's lines into it, goods first and then charges.
// Copying row by row in C++ lets percentsText join the discount steps into one text. On failure
// the operator gets an alert and the result is false; the table may then exist half filled, and
// dropping it is left to openOverInvoiceLines.
bool clsReport::BuildInvoiceLines(const QString& table, const QString& number, const QString& kind)
{
    // The text columns are as wide as the columns they are copied from: a charge account of thirty, an alias
    // of 250 behind its dash, a unit of twenty.
    const QString columns = QStringLiteral(
        "Nomor INT, PTID VARCHAR(3), LOID VARCHAR(3), NoFaktur VARCHAR(20), StockId VARCHAR(30), StockName VARCHAR(251), "
        "Unit VARCHAR(20), PctDisc VARCHAR(30), JlhDisc MONEY, Qty MONEY, Harga MONEY, Amount MONEY");
    // Kind "1" takes the deliveries listed in Inv_AR_Detail, another kind the order named in the
    // invoice's Order_No. The %1 in either join text is the line table, filled in below for goods
    // and for charges, so both queries follow the same path from the invoice.
    const bool goodsInvoice = kind == QLatin1String("1");
    // The documents the lines come from: the deliveries the invoice bills, or the invoice's sales order.
    const QString source =
        goodsInvoice
            ? QStringLiteral(
                  "FROM Inv_AR A "
                  "INNER JOIN Inv_AR_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur AND B.Tipe = A.Tipe "
                  "INNER JOIN Inv_Penjualan P ON P.PTID = B.PTID AND P.LOID = B.LOID AND P.NoFaktur = B.GRNNo AND P.Tipe = B.GRNTipe "
                  "INNER JOIN %1 PD ON PD.PTID = P.PTID AND PD.LOID = P.LOID AND PD.NoFaktur = P.NoFaktur AND PD.Tipe = P.Tipe ")
            : QStringLiteral(
                  "FROM Inv_AR A "
                  "INNER JOIN Inv_Order_Penjualan P ON P.PTID = A.PTID AND P.LOID = A.LOID AND P.Order_No = A.Order_No "
                  "INNER JOIN %1 PD ON PD.PTID = P.PTID AND PD.LOID = P.LOID AND PD.Order_No = P.Order_No ");
    const QString where = QStringLiteral("WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'S' ");
    const QVariantList params{number, sPTID, sLOID};

    // Lines that agree in product, alias, price, unit and discounts become one: 4 and 6 pieces at
    // the same price print as 10, while another price keeps them apart. JlhDisc is both grouped
    // and summed, so two equal discounts of 500 give 1000. The lowest Seq_No decides the place,
    // and StockId settles ties, which can arise when several deliveries have lines with the same
    // number.
    const QString goods =
        QStringLiteral(
            "SELECT D.StockId AS \"StockId\", "
            "CASE COALESCE(PD.StockAlias, '') WHEN '' THEN D.StockName ELSE '-' || PD.StockAlias END AS \"StockName\", "
            "sum(PD.Qty) AS \"Qty\", PD.Harga AS \"Harga\", sum(PD.Amount) AS \"Amount\", PD.Unit AS \"Unit\", "
            "PD.PctDisc AS p1, PD.PctDisc2 AS p2, PD.PctDisc3 AS p3, PD.PctDisc4 AS p4, PD.PctDisc5 AS p5, PD.PctDisc6 AS p6, "
            "sum(COALESCE(PD.JlhDisc, 0)) AS \"JlhDisc\" ")
        + source.arg(goodsInvoice ? QStringLiteral("Inv_Penjualan_Detail") : QStringLiteral("Inv_Order_Penjualan_Detail"))
        + QStringLiteral("LEFT JOIN Inv_Stock D ON D.StockId = PD.StockId ") + where
        + QStringLiteral("GROUP BY D.StockId, PD.StockAlias, D.StockName, PD.Harga, PD.Unit, PD.PctDisc, PD.PctDisc2, PD.PctDisc3, "
                         "PD.PctDisc4, PD.PctDisc5, PD.PctDisc6, PD.JlhDisc "
                         "ORDER BY min(PD.Seq_No), D.StockId");
    // Charges are not grouped. They carry a ready text in strdisc and have no p1 column, and the
    // copy loop uses that absence to tell them from goods; a column named p1 here would send them
    // through percentsText.
    const QString charges =
        QStringLiteral("SELECT PD.AccId AS \"StockId\", PD.Description AS \"StockName\", PD.Qty AS \"Qty\", PD.Harga AS \"Harga\", "
                       "PD.Amount AS \"Amount\", CASE WHEN COALESCE(PD.Unit, '') = '' THEN 'Charges' ELSE PD.Unit END AS \"Unit\", "
                       "'0.00%' AS \"strdisc\", 0 AS \"JlhDisc\" ")
        + source.arg(goodsInvoice ? QStringLiteral("Inv_Penjualan_Charges") : QStringLiteral("Inv_Order_Penjualan_Charges")) + where
        + QStringLiteral("ORDER BY PD.SeqNo");

    // Counts on across both queries: after three goods lines the charges begin at 4. The readers
    // sort by this number, so it alone keeps the charges behind the goods.
    int nomor = 0;
    const auto fail = [] {
        oSystem->SayAlert(oCnn->errorText());
        return false;
    };
    if (!oCnn->execute(oCnn->dialect().createTempTable(table, columns)))
        return fail();
    // The twelve values of each row are bound by position, so this column list and the row below
    // must keep the same order.
    auto insert = oCnn->prepare(
        QStringLiteral("INSERT INTO %1 (Nomor, PTID, LOID, NoFaktur, StockId, StockName, Unit, PctDisc, JlhDisc, Qty, Harga, Amount) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(table));
    for (const QString& sql : {goods, charges}) {
        db::Recordset rs;
        if (!oCnn->fill(sql, rs, params))
            return fail();
        // Two empty results leave an empty table and still return true, so an invoice without
        // lines is not a failure here.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariantList row{++nomor, sPTID, sLOID, number, rs.value(QStringLiteral("StockId")),
                                   rs.value(QStringLiteral("StockName")), rs.value(QStringLiteral("Unit")),
                                   rs.fieldIndex(QStringLiteral("p1")) >= 0 ? percentsText(rs) : rs.value(QStringLiteral("strdisc")),
                                   rs.number(QStringLiteral("JlhDisc")),
                                   rs.number(QStringLiteral("Qty")), rs.number(QStringLiteral("Harga")),
                                   rs.number(QStringLiteral("Amount"))};
            if (!insert->run(row))
                return fail();
        }
    }
    return true;
}

// The sql must hold %1 where the work table's name belongs. The query has to run while the table
// exists, and the drop follows on both paths because a failed build may have created the table
// already. The params belong to the query alone; the build takes m_faktur directly.
void clsReport::openOverInvoiceLines(const QString& sql, const QString& kind, const QVariantList& params)
{
    const QString table = oSystem->GenTempTable();
    const bool built = BuildInvoiceLines(table, m_faktur, kind);
    if (built)
        open(sql.arg(table), params);
    else
        m_rs = std::make_unique<db::Recordset>();  // nothing to print: the alert has told why
    // The record set holds its rows; the work table is not needed past this point, whatever happened.
    oCnn->execute(oCnn->dialect().dropTempTable(table));
    // A failed build has raised its alert already, so the error state is asked about just when the
    // query was run.
    if (built)
        oSystem->IsError();
}

// The one line of an invoice printed as itself: its amount before the down payments it deducts (the stored
// amount is after them), so that the sub total less the down payments is the amount the invoice states.
static const QString kOwnRowAmount = QStringLiteral(
    "(A.JlhFaktur + COALESCE((SELECT sum(P.DPP) FROM Inv_AR_DP P WHERE P.PTID = A.PTID AND P.LOID = A.LOID "
    "AND P.NoFaktur = A.NoFaktur AND P.Tipe = 'S'), 0))");

// Chooses one of two shapes. Type "2", and type "3" without a sales order, give one row from the
// invoice's own Keterangan and amount. Other types go through the work table: "1" with the lines
// of the billed deliveries, "3" with those of the order. The order check comes first, since
// BuildInvoiceLines joins the order and would find no lines where there is none.
void clsReport::OpenFaktur(const QString& xType)
{
    const QString head = QStringLiteral("SELECT ") + kInvoiceParty;
    // A down-payment invoice saved without a sales order has no order lines: it prints as itself, one row.
    bool ownRow = false;
    if (xType == QLatin1String("3")) {
        // Counts 1 for an invoice whose Order_No is NULL or empty and 0 for one with an order. A
        // count has a value even when nothing matches, so an invalid result means that the query
        // failed.
        const QVariant withoutOrder = oCnn->scalar(QStringLiteral("SELECT count(*) FROM Inv_AR WHERE NoFaktur = ? AND PTID = ? "
                                                                  "AND LOID = ? AND Tipe = 'S' AND COALESCE(Order_No, '') = ''"),
                                                   docParams());
        if (!withoutOrder.isValid()) {
            // Not known whether it has an order: nothing to print rather than the lines of an order it may not have.
            oSystem->SetError(*oCnn);
            oSystem->IsError();
            m_rs = std::make_unique<db::Recordset>();
            return;
        }
        ownRow = withoutOrder.toInt() > 0;
    }
    if (xType == QLatin1String("2") || ownRow) {
        // With a stored amount of 700 and down payments of 300, Harga and Amount both print 1000;
        // without down payments COALESCE makes the added part 0. The arg() call binds to the
        // middle literal alone and fills its %1 in both places.
        const QString sql = head
                            + QStringLiteral(
                                "'' AS \"StockId\", A.Keterangan AS \"StockName\", '' AS \"Kategori_Id\", '' AS \"Merek_id\", "
                                "'' AS \"Tipe_Id\", '' AS \"ukuran\", 1 AS \"Qty\", fc_Terbilang(1) AS \"Qty_Ter\", "
                                "%1 AS \"Harga\", %1 AS \"Amount\", '' AS \"Unit\", '' AS \"Terbilang\", '', "
                                "'0%' AS \"strdisc\", '' AS \"invNo\", '' AS \"gdg1\", '' AS \"gdg2\", A.Sales_Id AS \"sales_id\", "
                                "'' AS \"keterangan\", '' AS \"BatchNo\", NULL AS \"ExpDate\", A.Currency_Id AS \"Currency_Id\", "
                                "'1' AS \"SeqNo\" "
                                "FROM Inv_AR A ")
                                .arg(kOwnRowAmount)
                            + kInvoiceJoins + QStringLiteral("WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ?");
        // The first three parameters serve the sub-select in kInvoiceJoins, the next three the
        // WHERE.
        open(sql, docParams() + docParams());
        oSystem->IsError();
        return;
    }
    // The %1 is still open here; openOverInvoiceLines fills it with the work table's name. PctDisc
    // stands where the one-row select has strdisc, so both shapes keep the discount in the same
    // position.
    const QString sql = head
                        + QStringLiteral(
                            "B.StockId AS \"StockId\", B.StockName AS \"StockName\", '' AS \"Kategori_Id\", '' AS \"Merek_id\", "
                            "'' AS \"Tipe_Id\", '' AS \"ukuran\", B.Qty AS \"Qty\", fc_Terbilang(B.Qty) AS \"Qty_Ter\", "
                            "B.Harga AS \"Harga\", B.Amount AS \"Amount\", B.Unit AS \"Unit\", '' AS \"Terbilang\", '', "
                            "B.PctDisc AS \"Pctdisc\", '' AS \"invNo\", '' AS \"gdg1\", '' AS \"gdg2\", A.Sales_Id AS \"sales_id\", "
                            "'' AS \"keterangan\", '' AS \"BatchNo\", NULL AS \"ExpDate\", A.Currency_Id AS \"Currency_Id\" "
                            "FROM %1 B "
                            "INNER JOIN Inv_AR A ON A.PTID = B.PTID AND A.LOID = B.LOID AND A.NoFaktur = B.NoFaktur AND A.Tipe = 'S' ")
                        + kInvoiceJoins
                        + QStringLiteral("WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? ORDER BY B.Nomor");
    openOverInvoiceLines(sql, xType, docParams() + docParams());
}

void clsReport::OpenFakturPajak(const QVariant& xFaktur)
{
    // Compared as text, so the number 1 and the string "1" choose the same branch.
    if (xFaktur.toString() == QLatin1String("1")) {
        // The amount is shown before the discount, which has its own column: a line stored as 900
        // with a discount of 100 gives Amount 1000 and Disc 100. Charges were stored with a
        // discount of 0 and stay unchanged.
        const QString sql = QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", B.StockId AS \"StockId\", B.StockName AS \"StockName\", B.Qty AS \"Qty\", "
            "B.Amount + B.JlhDisc AS \"Amount\", B.Unit AS \"Unit\", A.Currency_Id AS \"Currency_id\", B.JlhDisc AS \"Disc\", "
            "B.Harga AS \"Harga\" "
            "FROM %1 B "
            "INNER JOIN Inv_AR A ON A.PTID = B.PTID AND A.LOID = B.LOID AND A.NoFaktur = B.NoFaktur AND A.Tipe = 'S' "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? ORDER BY B.Nomor");
        // The kind is fixed to "1", so the lines come from deliveries. One parameter set is
        // enough, as this select has no tax identity sub-select.
        openOverInvoiceLines(sql, QStringLiteral("1"), docParams());
        return;
    }
    // Amount adds the down payments back, so 700 stored and 300 deducted give 1000, while Harga
    // holds the stored 700.
    const QString sql = QStringLiteral(
        "SELECT A.NoFaktur AS \"NoFaktur\", '', A.Keterangan AS \"StockName\", 0 AS \"Qty\", "
        "A.JlhFaktur + COALESCE((SELECT sum(P.DPP) FROM Inv_AR_DP P WHERE P.PTID = A.PTID AND P.LOID = A.LOID "
        "AND P.NoFaktur = A.NoFaktur AND P.Tipe = 'S'), 0) AS \"Amount\", "
        "'' AS \"Unit\", A.Currency_Id AS \"Currency_id\", 0 AS \"Disc\", A.JlhFaktur AS \"Harga\" "
        "FROM Inv_AR A "
        "LEFT JOIN Inv_AR_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur AND B.Tipe = A.Tipe "
        "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'S'");
    open(sql, docParams());
    oSystem->IsError();
}

// --- sales orders, quotations, returns ---------------------------------------------------------------------

void clsReport::OpenOrderJual() { openSalesOrder(false); }

void clsReport::OpenProformaInvoice() { openSalesOrder(true); }

// Serves the order and the proforma print from the same lines; the head columns and the ship-to
// text differ. Both look the document up by Order_No, so m_faktur must hold the order number for a
// proforma too, not its PINo.
void clsReport::openSalesOrder(bool proforma)
{
    // Both variants have three columns and end in a comma, so the columns behind them keep their
    // positions. The order print adds the customer's id to the name, as in "Name[C01]".
    const QString head =
        proforma ? QStringLiteral("A.PINo AS \"PINo\", A.PIDate AS \"Pidate\", C.BP_Name AS \"cust_name\", ")
                 : QStringLiteral("A.Order_No AS \"order_no\", A.Tgl_Order AS \"Tgl_Order\", "
                                  "C.BP_Name || '[' || A.Customer_Id || ']' AS \"cust_name\", ");
    // kCrLf brings its own SQL quotes, so it goes in as a complete string literal.
    const QString sendTo = proforma ? QStringLiteral("A.SendTo AS \"SendTo\"")
                                    : QStringLiteral("A.PIC || %1 || A.SendTo").arg(kCrLf);
    // The product join applies to group 1 alone, so a charge whose account code equals a product
    // id does not pick up that product's data. It is an outer join: a goods line with an unknown
    // product still prints, with NULL product fields. The union spans the lines of all orders and
    // the join picks those of this one, so the document key is bound once.
    const QString sql =
        QStringLiteral(
            "SELECT %1C.Address AS \"Address\", C.City AS \"City\", %2, COALESCE(S.SalesName, '') AS \"SalesName\", "
            "CASE WHEN L.grp = 1 THEN D.StockId ELSE L.code END AS \"StockId\", "
            "CASE WHEN L.grp = 1 THEN D.StockName ELSE L.descr END AS \"StockName\", "
            "CASE WHEN L.grp = 1 THEN D.Kategori_Id ELSE '' END AS \"Kategori_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Merek_Id ELSE '' END AS \"Merek_id\", "
            "CASE WHEN L.grp = 1 THEN D.Tipe_Id ELSE '' END AS \"Tipe_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Ukuran ELSE '' END AS \"ukuran\", "
            "L.Qty AS \"Qty\", fc_Terbilang(L.Qty) AS \"Qty_Ter\", L.Harga AS \"Harga\", L.Amount AS \"Amount\", "
            "L.Unit AS \"Unit\", '' AS \"Terbilang\", '' AS \"BOP\", '' AS \"strdisc\", '' AS \"invNo\", "
            "'' AS \"gdg1\", '' AS \"gdg2\", A.Sales_Id AS \"sales_id\", L.note AS \"keterangan\", '' AS \"BatchNo\", "
            "CASE WHEN L.grp = 1 THEN '' END AS \"ExpDate\", CASE WHEN L.grp = 1 THEN A.Currency_Id ELSE '' END AS \"Currency_Id\", "
            "L.seqkey AS \"seq_no\", L.disc AS \"Disc\" "
            "FROM Inv_Order_Penjualan A "
            "INNER JOIN ("
            "SELECT B.PTID, B.LOID, B.Order_No, 1 AS grp, B.Seq_No AS n, %3 AS seqkey, B.StockId AS code, '' AS descr, "
            "B.Qty, B.Harga, B.Amount, B.Unit, B.GudKet AS note, COALESCE(B.JlhDisc, 0) AS disc FROM Inv_Order_Penjualan_Detail B "
            "UNION ALL "
            "SELECT B.PTID, B.LOID, B.Order_No, 2, B.SeqNo, %4, B.AccId, B.Description, B.Qty, B.Harga, B.Amount, B.Unit, '', 0 "
            "FROM Inv_Order_Penjualan_Charges B"
            ") L ON L.PTID = A.PTID AND L.LOID = A.LOID AND L.Order_No = A.Order_No "
            "LEFT JOIN Inv_BP C ON C.BP_Id = A.Customer_Id "
            "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
            "LEFT JOIN Inv_Stock D ON L.grp = 1 AND D.StockId = L.code "
            "WHERE A.Order_No = ? AND A.PTID = ? AND A.LOID = ? "
            "ORDER BY L.grp, L.n")
            .arg(head, sendTo, seqKey(QStringLiteral("a"), QStringLiteral("B.Seq_No")),
                 seqKey(QStringLiteral("b"), QStringLiteral("B.SeqNo")));
    open(sql, docParams());
}

// Takes the customer block from the customer master, with phone and fax, or from the SendTo text,
// split at its first line break. For "Toko", CR, LF, "Jl. 1" the break is at 5, so the name is
// characters 1 to 5 and the address starts at 7. Both variants give three columns.
void clsReport::OpenQuotation(bool xMasterBP)
{
    // The ship-to text's first line keeps the CR that ends it; the address is what follows the CR LF.
    const QString customer =
        xMasterBP ? QStringLiteral("C.Cust_Name AS \"Cust_Name\", C.Address AS \"Address\", "
                                   "CASE C.City WHEN '' THEN 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax "
                                   "ELSE C.City || %1 || 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax END AS \"kota\"")
                        .arg(kCrLf)
                  : QStringLiteral("substr(A.SendTo, 1, instr(A.SendTo, %1)) AS \"Cust_Name\", "
                                   "substr(A.SendTo, instr(A.SendTo, %1) + 2) AS \"Address\", '' AS \"kota\"")
                        .arg(kCrLf);
    // A goods price includes Ongkir: 1000 with 50 prints as 1050. An alias replaces the product
    // name. Charges have no product row, so the WHERE lets them pass by group, while goods with an
    // unknown product are left out. The customer is an inner join in both variants, so a quotation
    // without a matching customer gives no rows even when the block comes from SendTo.
    const QString sql =
        QStringLiteral(
            "SELECT A.Order_No AS \"Order_No\", A.Tgl_Order AS \"Tgl_Order\", %1, A.SendTo AS \"SendTo\", "
            "CASE WHEN L.grp = 1 THEN S.SalesName ELSE '' END AS \"SalesName\", "
            "CASE WHEN L.grp = 1 THEN D.StockId ELSE L.code END AS \"StockId\", "
            "CASE WHEN L.grp = 2 THEN L.descr WHEN L.alias <> '' THEN L.alias ELSE D.StockName END, "
            "CASE WHEN L.grp = 1 THEN D.Kategori_Id ELSE '' END AS \"Kategori_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Merek_Id ELSE '' END AS \"Merek_id\", "
            "CASE WHEN L.grp = 1 THEN D.Tipe_Id ELSE '' END AS \"Tipe_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Ukuran ELSE '' END AS \"ukuran\", "
            "L.Qty AS \"Qty\", CASE WHEN L.grp = 1 THEN fc_Terbilang(L.Qty) ELSE fc_Terbilang(1) END AS \"Qty_Ter\", "
            "L.Harga AS \"Harga\", L.Amount AS \"amount\", L.Unit AS \"Unit\", '' AS \"Terbilang\", "
            "CASE WHEN L.grp = 2 OR COALESCE(L.IsStock, 0) = 1 THEN 'Y' ELSE 'N' END, L.disc || '%' AS \"strDisc\", "
            "'', '', '', '', L.note AS \"keterangan\", L.DevDate AS \"devdate\", '', A.Currency_Id AS \"Currency_id\", "
            "'', '', S.Email AS \"Email\", L.seqkey AS \"seq_no\" "
            "FROM Inv_Quotation A "
            "INNER JOIN ("
            "SELECT B.PTID, B.LOID, B.Order_No, 1 AS grp, B.Seq_No AS n, %2 AS seqkey, B.StockId AS code, '' AS descr, "
            "B.StockAlias AS alias, B.Qty, B.Harga + B.Ongkir AS Harga, B.Amount, B.Unit, B.IsStock, %3 AS disc, "
            "B.Keterangan AS note, B.DevDate FROM Inv_Quotation_Detail B "
            "UNION ALL "
            "SELECT B.PTID, B.LOID, B.Order_No, 2, B.SeqNo, %4, B.AccId, B.Description, '', B.Qty, B.Harga, B.Amount, B.Unit, "
            "1, '0.00', '', B.DevDate FROM Inv_Quotation_Charges B"
            ") L ON L.PTID = A.PTID AND L.LOID = A.LOID AND L.Order_No = A.Order_No "
            "INNER JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Customer_Id "
            "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
            "LEFT JOIN Inv_Stock D ON L.grp = 1 AND D.StockId = L.code "
            "WHERE A.Order_No = ? AND A.PTID = ? AND A.LOID = ? AND (L.grp = 2 OR D.StockId IS NOT NULL) "
            "ORDER BY L.grp, L.n")
            .arg(customer, seqKey(QStringLiteral("a"), QStringLiteral("B.Seq_No")), decimalText(QStringLiteral("B.PctDisc")),
                 seqKey(QStringLiteral("b"), QStringLiteral("B.SeqNo")));
    open(sql, docParams());
}

void clsReport::OpenReturJual()
{
    // FakturJual must name an existing sale of Tipe 'S', or the inner join drops the line. For the
    // batch, NULLIF turns an empty text into NULL, so COALESCE goes on to the sold line and at
    // last to ''. TglFaktur and NoFaktur occur twice, first for the return and at the end for the
    // sale; their position tells them apart.
    const QString sql = QStringLiteral(
        "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", C.Cust_Name AS \"cust_name\", "
        "C.Address AS \"Address\", C.City AS \"City\", A.SendTo AS \"SendTo\", S.SalesName AS \"SalesName\", "
        "D.StockId AS \"StockId\", D.StockName AS \"StockName\", D.Kategori_Id AS \"Kategori_Id\", "
        "D.Merek_Id AS \"Merek_id\", D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", B.Qty AS \"Qty\", "
        "fc_Terbilang(B.Qty) AS \"Qty_Ter\", B.Harga AS \"Harga\", B.Amount AS \"Amount\", B.Unit AS \"Unit\", "
        "'' AS \"Terbilang\", '', '' AS \"strdisc\", '' AS \"invNo\", '' AS \"gdg1\", '' AS \"gdg2\", "
        "A.Sales_Id AS \"sales_id\", B.Keterangan AS \"keterangan\", "
        "COALESCE(NULLIF(B.BatchNo, ''), SB.BatchNo, '') AS \"BatchNo\", B.ExpDate AS \"ExpDate\", "
        "A.Currency_Id AS \"Currency_Id\", AA.TglFaktur AS \"TglFaktur\", AA.NoFaktur AS \"NoFaktur\" "
        "FROM Inv_Penjualan A "
        "INNER JOIN Inv_Penjualan_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
        "AND B.Tipe = A.Tipe "
        "INNER JOIN Inv_Penjualan AA ON AA.PTID = B.PTID AND AA.LOID = B.LOID AND AA.NoFaktur = B.FakturJual AND AA.Tipe = 'S' "
        // A line stored without its batch prints the batch of the sold line it returns.
        "LEFT JOIN Inv_Penjualan_Detail SB ON SB.PTID = B.PTID AND SB.LOID = B.LOID AND SB.NoFaktur = B.FakturJual "
        "AND SB.Tipe = 'S' AND SB.Seq_No = B.Faktur_SeqNo "
        "LEFT JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
        "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
        "LEFT JOIN Inv_Stock D ON D.StockId = B.StockId "
        "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R' "
        "ORDER BY B.Seq_No");
    open(sql, docParams());
}

// "1" gives the goods of the returns listed in the note's details, another value one row from the
// note itself. The first eight columns have the same order in both, and the goods variant adds
// SeqNo behind them.
void clsReport::OpenPajakReturJual(const QVariant& xFaktur)
{
    QString sql;
    if (xFaktur.toString() == QLatin1String("1")) {
        // Grouping includes Seq_No, so lines with different numbers stay apart even for the same
        // product. Lines of different returns merge when number, product, unit and alias agree.
        // Amounts are taken after Global_Disc: 1000 with 50 gives 950, and a NULL there counts as
        // 0.
        sql = QStringLiteral(
                  "SELECT A.NoFaktur AS \"NoFaktur\", PD.StockId AS \"StockId\", "
                  "CASE COALESCE(PD.StockAlias, '') WHEN '' THEN D.StockName ELSE '-' || PD.StockAlias END AS \"StockName\", "
                  "sum(PD.Qty) AS \"Qty\", sum(PD.Amount - COALESCE(PD.Global_Disc, 0)) AS \"Amount\", "
                  "PD.Unit AS \"Unit\", A.Currency_Id AS \"Currency_id\", sum(COALESCE(PD.JlhDisc, 0)) AS \"Disc\", "
                  "%1 AS \"SeqNo\" "
                  "FROM Inv_AR A "
                  "INNER JOIN Inv_AR_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
                  "AND B.Tipe = A.Tipe "
                  "INNER JOIN Inv_Penjualan P ON P.PTID = B.PTID AND P.LOID = B.LOID AND P.NoFaktur = B.GRNNo "
                  "AND P.Tipe = B.GRNTipe "
                  "INNER JOIN Inv_Penjualan_Detail PD ON PD.PTID = P.PTID AND PD.LOID = P.LOID AND PD.NoFaktur = P.NoFaktur "
                  "AND PD.Tipe = P.Tipe "
                  "LEFT JOIN Inv_Stock D ON D.StockId = PD.StockId "
                  "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R' "
                  "GROUP BY PD.Seq_No, A.NoFaktur, PD.StockId, D.StockName, PD.Unit, A.Currency_Id, PD.StockAlias "
                  "ORDER BY PD.Seq_No")
                  .arg(seqKey(QStringLiteral("1"), QStringLiteral("PD.Seq_No")));
    } else {
        sql = QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", '', A.Keterangan AS \"StockName\", 0 AS \"Qty\", "
            "A.JlhFaktur AS \"Amount\", '', A.Currency_Id AS \"Currency_id\", 0 AS \"Disc\" "
            "FROM Inv_AR A "
            "LEFT JOIN Inv_AR_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
            "AND B.Tipe = A.Tipe "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R'");
    }
    open(sql, docParams());
}

// Here m_faktur is compared with the column "do", which is quoted because DO is an SQL keyword.
// The rows come from one table with no separate head, so NoFaktur can differ from row to row and
// leads the sort order.
void clsReport::OpenCabutDO()
{
    // Products are shared by every company: the product is found by its id alone.
    const QString sql = QStringLiteral(
        "SELECT A.\"do\" AS \"DO\", A.TglFaktur AS \"TglFaktur\", C.Cust_Name AS \"cust_name\", "
        "C.Address AS \"Address\", C.City AS \"City\", '', '', D.StockId AS \"StockId\", D.StockName AS \"StockName\", "
        "D.Kategori_Id AS \"Kategori_Id\", D.Merek_Id AS \"Merek_id\", D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", "
        "A.Qty AS \"Qty\", fc_Terbilang(A.Qty) AS \"Qty_Ter\", 0, 0 AS \"Amount\", A.Unit AS \"Unit\", "
        "'' AS \"Terbilang\", '', '' AS \"strDisc\", A.NoFaktur AS \"NoFaktur\" "
        "FROM Inv_Cabut_DO A "
        "LEFT JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
        "LEFT JOIN Inv_Stock D ON D.StockId = A.StockId "
        "WHERE A.\"do\" = ? AND A.PTID = ? AND A.LOID = ? "
        "ORDER BY A.NoFaktur, A.Seq_No");
    open(sql, docParams());
}

// --- purchase and stock documents ------------------------------------------------------------------------

void clsReport::OpenOrderBeli()
{
    // An operator without the post right sees every price and amount as 0; quantities and texts stay. Rights
    // that cannot be read print nothing (never prices zeroed by a failed read): the record set stays unopened
    // and the failure pending for the caller to tell.
    const clsSystem::Access access = oSystem->AccessTo(QStringLiteral("INV_ORDER_BELI"), 5);
    if (access == clsSystem::Access::Unread) {
        // An error already pending is kept, since it came first; without one, the connection's
        // text becomes the message.
        if (nErrNo == 0) {
            nErrNo = 101;
            sErrMsg = oCnn->errorText();
        }
        m_rs = std::make_unique<db::Recordset>();
        return;
    }
    const bool prices = access == clsSystem::Access::Granted;
    // The right is applied as a factor inside the SQL, so both cases have the same rows and
    // columns: a price of 500 stays 500 or becomes 0.
    const QString factor = prices ? QStringLiteral("1") : QStringLiteral("0");
    // For an empty city the block begins with the phone, which avoids a blank first line.
    const QString contact = QStringLiteral("CASE C.City WHEN '' THEN 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax "
                                           "ELSE C.City || %1 || 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax END")
                                .arg(kCrLf);
    // One percent prints as "10.00", two as "10.00+2.50"; a second percent of 0 adds nothing.
    const QString lineDisc = QStringLiteral("%1 || CASE WHEN B.PctDisc2 = 0 THEN '' ELSE '+' || %2 END")
                                 .arg(decimalText(QStringLiteral("B.PctDisc")), decimalText(QStringLiteral("B.PctDisc2")));
    // A goods amount is computed from its line, 10 at 500 less a JlhDisc of 250 giving 4750,
    // whereas a charge uses its stored Amount. The unnamed empty columns hold places in the list.
    const QString sql =
        QStringLiteral(
            "SELECT A.Order_No AS \"Order_No\", A.Tgl_Order AS \"Tgl_Order\", C.Vendor_Name AS \"Vendor_Name\", "
            "C.Address AS \"Address\", %1, A.SendTo AS \"SendTo\", '' AS \"SalesName\", "
            "CASE WHEN L.grp = 1 THEN D.StockId ELSE L.code END AS \"StockId\", "
            "CASE WHEN L.grp = 1 THEN D.StockName ELSE L.descr END AS \"StockName\", "
            "CASE WHEN L.grp = 1 THEN D.Kategori_Id ELSE '' END AS \"Kategori_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Merek_Id ELSE '' END AS \"Merek_id\", "
            "CASE WHEN L.grp = 1 THEN D.Tipe_Id ELSE '' END AS \"Tipe_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Ukuran ELSE '' END AS \"ukuran\", "
            "L.Qty AS \"Qty\", fc_Terbilang(L.Qty) AS \"Qty_Ter\", L.Harga * %2 AS \"Harga\", L.amt * %2 AS \"Amount\", "
            "L.Unit AS \"Unit\", '' AS \"Terbilang\", '', L.disc AS \"strDisc\", '', '', '', '', '', '', "
            "L.ExpDate AS \"ExpDate\", A.Currency_Id AS \"Currency_id\", L.seqkey AS \"seq_no\" "
            "FROM Inv_Order_Pembelian A "
            "INNER JOIN ("
            "SELECT B.PTID, B.LOID, B.Order_No, 1 AS grp, B.Seq_No AS n, %3 AS seqkey, B.StockId AS code, '' AS descr, "
            "B.Unit, B.Qty, B.Harga, B.Qty * B.Harga - B.JlhDisc AS amt, %4 AS disc, B.ExpDate "
            "FROM Inv_Order_Pembelian_Detail B "
            "UNION ALL "
            "SELECT B.PTID, B.LOID, B.Order_No, 2, B.SeqNo, %5, B.AccId, B.Description, B.Unit, B.Qty, B.Harga, "
            "B.Amount, '0.00', NULL FROM Inv_Order_Pembelian_Charges B"
            ") L ON L.PTID = A.PTID AND L.LOID = A.LOID AND L.Order_No = A.Order_No "
            "LEFT JOIN Inv_Supplier C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Vendor_Id = A.Vendor_Id "
            "LEFT JOIN Inv_Stock D ON L.grp = 1 AND D.StockId = L.code "
            "WHERE A.Order_No = ? AND A.PTID = ? AND A.LOID = ? "
            "ORDER BY L.grp, L.n")
            .arg(contact, factor, seqKey(QStringLiteral("1"), QStringLiteral("B.Seq_No")), lineDisc,
                 seqKey(QStringLiteral("2"), QStringLiteral("B.SeqNo")));
    open(sql, docParams());
}

void clsReport::OpenOrderBeliReq()
{
    // Reads goods lines alone, so there is no union and seq_no is the plain line number. Vendor,
    // address, ship-to and currency are blank constants that hold their places. The amount is
    // quantity times price less JlhDisc.
    const QString sql =
        QStringLiteral(
            "SELECT A.Order_No AS \"Order_No\", A.Tgl_Order AS \"Tgl_Order\", '' AS \"Vendor_Name\", '' AS \"Address\", "
            "'', '' AS \"SendTo\", '' AS \"SalesName\", D.StockId AS \"StockId\", D.StockName AS \"StockName\", "
            "D.Kategori_Id AS \"Kategori_Id\", D.Merek_Id AS \"Merek_id\", D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", "
            "B.Qty AS \"Qty\", fc_Terbilang(B.Qty) AS \"Qty_Ter\", B.Harga AS \"Harga\", "
            "B.Qty * B.Harga - B.JlhDisc AS \"Amount\", B.Unit AS \"Unit\", '' AS \"Terbilang\", '', "
            "%1 AS \"strDisc\", '', '', '', '', B.Keterangan AS \"keterangan\", '', '', '' AS \"Currency_id\", "
            "B.Seq_No AS \"seq_no\" "
            "FROM Inv_Order_Request A "
            "INNER JOIN Inv_Order_Request_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.Order_No = A.Order_No "
            "LEFT JOIN Inv_Stock D ON D.StockId = B.StockId "
            "WHERE A.Order_No = ? AND A.PTID = ? AND A.LOID = ? "
            "ORDER BY B.Seq_No")
            .arg(decimalText(QStringLiteral("B.PctDisc")));
    open(sql, docParams());
}

void clsReport::OpenBeli()
{
    // Purchases and purchase returns share Inv_Pembelian and are told apart by Tipe, so Tipe is
    // part of the line join and the WHERE asks for 'B'. A goods amount is quantity times price, 3
    // at 200 giving 600; a charge prints its stored Amount.
    const QString sql =
        QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", C.Vendor_Name AS \"Vendor_Name\", "
            "C.Address AS \"Address\", C.City AS \"City\", A.SendTo AS \"SendTo\", '' AS \"SalesName\", "
            "CASE WHEN L.grp = 1 THEN D.StockId ELSE L.code END AS \"StockId\", "
            "CASE WHEN L.grp = 1 THEN D.StockName ELSE L.descr END AS \"StockName\", "
            "CASE WHEN L.grp = 1 THEN D.Kategori_Id ELSE '' END AS \"Kategori_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Merek_Id ELSE '' END AS \"Merek_id\", "
            "CASE WHEN L.grp = 1 THEN D.Tipe_Id ELSE '' END AS \"Tipe_Id\", "
            "CASE WHEN L.grp = 1 THEN D.Ukuran ELSE '' END AS \"ukuran\", "
            "L.Qty AS \"Qty\", fc_Terbilang(L.Qty) AS \"Qty_Ter\", L.Harga AS \"Harga\", L.amt AS \"Amount\", "
            "L.Unit AS \"Unit\", '' AS \"Terbilang\", '', '' AS \"strDisc\", '', L.WareHouseId AS \"WareHouseId\", "
            "'', '', '', L.BatchNo AS \"BatchNo\", L.ExpDate AS \"ExpDate\", L.seqkey AS \"seq_no\" "
            "FROM Inv_Pembelian A "
            "INNER JOIN ("
            "SELECT B.PTID, B.LOID, B.NoFaktur, B.Tipe, 1 AS grp, B.Seq_No AS n, %1 AS seqkey, B.StockId AS code, "
            "'' AS descr, B.Unit, B.Qty, B.Harga, B.Qty * B.Harga AS amt, B.WareHouseId, B.BatchNo, B.ExpDate "
            "FROM Inv_Pembelian_Detail B "
            "UNION ALL "
            "SELECT B.PTID, B.LOID, B.NoFaktur, B.Tipe, 2, B.SeqNo, %2, B.AccId, B.Description, '', B.Qty, B.Harga, "
            "B.Amount, '', '', NULL FROM Inv_Pembelian_Charges B"
            ") L ON L.PTID = A.PTID AND L.LOID = A.LOID AND L.NoFaktur = A.NoFaktur AND L.Tipe = A.Tipe "
            "LEFT JOIN Inv_Supplier C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Vendor_Id = A.Vendor_Id "
            "LEFT JOIN Inv_Stock D ON L.grp = 1 AND D.StockId = L.code "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'B' "
            "ORDER BY L.grp, L.n")
            .arg(seqKey(QStringLiteral("1"), QStringLiteral("B.Seq_No")), seqKey(QStringLiteral("2"), QStringLiteral("B.SeqNo")));
    open(sql, docParams());
}

void clsReport::OpenReturBeli()
{
    // Reads the same head and detail tables as OpenBeli, with Tipe 'R' and without charges. The
    // inner join to the details means that a return without lines gives no rows.
    const QString sql = QStringLiteral(
        "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", C.Vendor_Name AS \"Vendor_Name\", "
        "C.Address AS \"Address\", C.City AS \"City\", '' AS \"SendTo\", '' AS \"SalesName\", "
        "D.StockId AS \"StockId\", D.StockName AS \"StockName\", D.Kategori_Id AS \"Kategori_Id\", "
        "D.Merek_Id AS \"Merek_id\", D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", B.Qty AS \"Qty\", "
        "fc_Terbilang(B.Qty) AS \"Qty_Ter\", B.Harga AS \"Harga\", B.Qty * B.Harga AS \"Amount\", "
        "B.Unit AS \"Unit\", '' AS \"Terbilang\" "
        "FROM Inv_Pembelian A "
        "INNER JOIN Inv_Pembelian_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
        "AND B.Tipe = A.Tipe "
        "LEFT JOIN Inv_Supplier C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Vendor_Id = A.Vendor_Id "
        "LEFT JOIN Inv_Stock D ON D.StockId = B.StockId "
        "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R' "
        "ORDER BY B.Seq_No");
    open(sql, docParams());
}

void clsReport::OpenAdjust()
{
    // Product and warehouse are inner joins, so a line that lacks either does not print. The
    // warehouse's description stands in the column named SendTo.
    const QString sql = QStringLiteral(
        "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", '' AS \"Vendor_Name\", '' AS \"Address\", "
        "'' AS \"City\", E.Gudang_Desc AS \"SendTo\", '' AS \"SalesName\", D.StockId AS \"StockId\", "
        "D.StockName AS \"StockName\", D.Kategori_Id AS \"Kategori_Id\", D.Merek_Id AS \"Merek_id\", "
        "D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", B.Qty AS \"Qty\", fc_Terbilang(B.Qty) AS \"Qty_Ter\", "
        "B.Harga AS \"Harga\", B.Qty * B.Harga AS \"Amount\", B.Unit AS \"Unit\", '' AS \"Terbilang\", "
        "'', '', '', '', '', '', B.Keterangan AS \"Keterangan\", B.BatchNo AS \"BatchNo\", B.ExpDate AS \"ExpDate\" "
        "FROM Inv_Adjust A "
        "INNER JOIN Inv_Adjust_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
        "AND B.Tipe = A.Tipe "
        "INNER JOIN Inv_Stock D ON D.StockId = B.StockId "
        "INNER JOIN Inv_Gudang E ON E.PTID = B.PTID AND E.LOID = B.LOID AND E.Gudang_Id = B.WareHouseId "
        "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = ? "
        "ORDER BY B.Seq_No");
    // The type is the fourth question mark, so m_tipe must be set before the call as well as the
    // number.
    open(sql, docParams() << m_tipe);
}

void clsReport::OpenMutasi()
{
    // Reads the same tables as OpenAdjust with Tipe fixed to 'M', so m_tipe plays no part. Each
    // line joins Inv_Gudang twice, for WareHouseId and WareHouseId2, and both must exist. The two
    // descriptions share one column name and are told apart by position.
    const QString sql =
        QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", P.BP_Name AS \"Vendor_Name\", "
            "'' AS \"Address\", '' AS \"City\", '' AS \"SendTo\", '' AS \"SalesName\", D.StockId AS \"StockId\", "
            "D.StockName AS \"StockName\", D.Kategori_Id AS \"Kategori_Id\", D.Merek_Id AS \"Merek_id\", "
            "D.Tipe_Id AS \"Tipe_Id\", D.Ukuran AS \"ukuran\", B.Qty AS \"Qty\", fc_Terbilang(B.Qty) AS \"Qty_Ter\", "
            "B.Harga2 AS \"Harga2\", B.Jumlah2 AS \"Amount\", B.Unit AS \"Unit\", '', '', %1 AS \"strDisc\", '', "
            "E.Gudang_Desc AS \"Gudang_Desc\", F.Gudang_Desc AS \"Gudang_Desc\", '', B.Keterangan AS \"Keterangan\", "
            "B.BatchNo AS \"BatchNo\", B.ExpDate AS \"ExpDate\", A.Currency_Id AS \"Currency_Id\" "
            "FROM Inv_Adjust A "
            "INNER JOIN Inv_Adjust_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
            "AND B.Tipe = A.Tipe "
            "INNER JOIN Inv_Stock D ON D.StockId = B.StockId "
            "INNER JOIN Inv_Gudang E ON E.PTID = B.PTID AND E.LOID = B.LOID AND E.Gudang_Id = B.WareHouseId "
            "INNER JOIN Inv_Gudang F ON F.PTID = B.PTID AND F.LOID = B.LOID AND F.Gudang_Id = B.WareHouseId2 "
            "LEFT JOIN Inv_BP P ON P.BP_Id = A.Cust_Id "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'M' "
            "ORDER BY B.Seq_No")
            .arg(decimalText(QStringLiteral("B.PctDisc")));
    open(sql, docParams());
}

void clsReport::OpenPajakReturBeli(const QVariant& xFaktur)
{
    QString sql;
    // Each line is rounded to two decimals before the sum: 2 at 10.333 count as 20.67. Disc is the
    // difference between the amounts at Harga2 and at Harga: 3 pieces at 110 and 100 give Amount
    // 300 and Disc 30.
    if (xFaktur.toString() == QLatin1String("1")) {
        // The goods of the purchase returns the note bills, summed per purchase line.
        sql = QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", PD.StockId AS \"StockId\", D.StockName AS \"StockName\", "
            "sum(PD.Qty) AS \"Qty\", sum(xround(PD.Harga * PD.Qty, 2)) AS \"Amount\", PD.Unit AS \"Unit\", "
            "A.Currency_Id AS \"Currency_id\", "
            "COALESCE(sum(xround(PD.Harga2 * PD.Qty, 2) - xround(PD.Harga * PD.Qty, 2)), 0) AS \"Disc\", "
            "%1 AS \"SeqNo\" "
            "FROM Inv_AP A "
            "INNER JOIN Inv_AP_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
            "AND B.Tipe = A.Tipe "
            "INNER JOIN Inv_Pembelian P ON P.PTID = B.PTID AND P.LOID = B.LOID AND P.NoFaktur = B.GRNNo "
            "AND P.Tipe = B.GRNTipe "
            "INNER JOIN Inv_Pembelian_Detail PD ON PD.PTID = P.PTID AND PD.LOID = P.LOID AND PD.NoFaktur = P.NoFaktur "
            "AND PD.Tipe = P.Tipe "
            "LEFT JOIN Inv_Stock D ON D.StockId = PD.StockId "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R' "
            "GROUP BY PD.Seq_No, A.NoFaktur, PD.StockId, D.StockName, PD.Unit, A.Currency_Id "
            "ORDER BY PD.Seq_No")
                  .arg(seqKey(QStringLiteral("1"), QStringLiteral("PD.Seq_No")));
    } else {
        // Keeps the first eight column positions of the goods variant, with the note's Keterangan
        // as the description and its stored amount.
        sql = QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", '', A.Keterangan AS \"StockName\", 0 AS \"Qty\", "
            "A.JlhFaktur AS \"Amount\", '', A.Currency_Id AS \"Currency_id\", 0 AS \"Disc\" "
            "FROM Inv_AP A "
            "LEFT JOIN Inv_AP_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
            "AND B.Tipe = A.Tipe "
            "WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? AND A.Tipe = 'R'");
    }
    open(sql, docParams());
}

// --- notes, hand-over receipts and validations ---------------------------------------------------------------

void clsReport::openNote(const QString& table, const QString& tipe, const QString& noteFlag)
{
    // Fetches the number and date of one note; no row means no such note. The table and Tipe
    // become part of the SQL text, so they must be constants of the code, as the callers here pass
    // them. That also leaves the three question marks in the order docParams() gives.
    QString sql = QStringLiteral("SELECT NoFaktur AS \"NoFaktur\", TglFaktur AS \"TglFaktur\" FROM %1 "
                                 "WHERE NoFaktur = ? AND Tipe = '%2' AND PTID = ? AND LOID = ?")
                      .arg(table, tipe);
    if (!noteFlag.isEmpty())
        sql += QStringLiteral(" AND %1 = '1'").arg(noteFlag);
    // LIMIT has to stand last in the statement, so it is added after the optional condition.
    open(sql + QStringLiteral(" LIMIT 1"), docParams());
}

// The source decides how a note is recognised: in Inv_AR Tipe 'R' is enough, in Inv_Penjualan the
// row must also have IsARModul set to '1'.
void clsReport::OpenNCredit(NoteTable from)
{
    if (from == NoteTable::Ledger)
        openNote(QStringLiteral("Inv_AR"), QStringLiteral("R"), QString());
    else
        openNote(QStringLiteral("Inv_Penjualan"), QStringLiteral("R"), QStringLiteral("IsARModul"));
}

// Mirrors OpenNCredit with Inv_AP, or with Inv_Pembelian and its flag IsAPModul.
void clsReport::OpenNDebit(NoteTable from)
{
    if (from == NoteTable::Ledger)
        openNote(QStringLiteral("Inv_AP"), QStringLiteral("R"), QString());
    else
        openNote(QStringLiteral("Inv_Pembelian"), QStringLiteral("R"), QStringLiteral("IsAPModul"));
}

void clsReport::OpenNHutang() { openNote(QStringLiteral("Inv_AP"), QStringLiteral("B"), QString()); }

// The customer is found through each invoice and not through the head, so one receipt can list
// several customers, while the salesman comes from the head. The inner join drops a line whose
// invoice is not in Inv_AR under the same number and Tipe.
void clsReport::OpenTandaTerima()
{
    // The handed-over documents are receivable invoices: their date and customer come from Inv_AR.
    const QString sql = QStringLiteral(
        "SELECT A.PayNo AS \"PayNo\", A.PayDate AS \"PayDate\", S.SalesName AS \"SalesName\", "
        "B.InvoiceNo AS \"InvoiceNo\", J.TglFaktur AS \"TglFaktur\", C.Cust_Name AS \"cust_name\", "
        "C.AreaCode AS \"AreaCode\", B.Amount AS \"Amount\", B.Type AS \"type\" "
        "FROM Inv_Piutang_Edar A "
        "INNER JOIN Inv_Piutang_Edar_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.PayNo = A.PayNo "
        "INNER JOIN Inv_AR J ON J.PTID = B.PTID AND J.LOID = B.LOID AND J.NoFaktur = B.InvoiceNo AND J.Tipe = B.Tipe "
        "LEFT JOIN Inv_Customer C ON C.PTID = J.PTID AND C.LOID = J.LOID AND C.Cust_Id = J.Cust_Id "
        "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
        "WHERE A.PayNo = ? AND A.PTID = ? AND A.LOID = ? "
        "ORDER BY B.SeqNo");
    open(sql, docParams());
}

void clsReport::OpenTTCust()
{
    // The customer comes from the head here, by inner join, so an unknown customer gives no rows.
    // The sub-select DD counts the receipt's detail lines and repeats the count in each row, as a
    // number and in words.
    const QString sql = QStringLiteral(
        "SELECT A.PayNo AS \"PayNo\", A.PayDate AS \"PayDate\", '', B.InvoiceNo AS \"InvoiceNo\", "
        "BB.TglFaktur AS \"TglFaktur\", A.Cust_Id AS \"Cust_Id\", C.Cust_Name AS \"cust_name\", "
        "C.AreaCode AS \"AreaCode\", B.Amount AS \"Amount\", A.Alamat AS \"Alamat\", "
        "B.Keterangan AS \"Keterangan\", trim(fc_Terbilang(DD.Countno)) AS \"terblgFak\", '' AS \"terbilang\", "
        "DD.Countno AS \"Countno\", '' AS \"city\", A.Contact AS \"Contact\", A.Telp AS \"Telp\", "
        "B.SJNo AS \"SJNo\", BB.CustRefNo AS \"CustRefNo\", B.TaxNo AS \"TaxNo\" "
        "FROM Inv_TT_Cust A "
        "INNER JOIN Inv_TT_Cust_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.PayNo = A.PayNo "
        "INNER JOIN Inv_AR BB ON BB.PTID = B.PTID AND BB.LOID = B.LOID AND BB.NoFaktur = B.InvoiceNo "
        "AND BB.Tipe = B.Tipe "
        "INNER JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
        "LEFT JOIN (SELECT PTID, LOID, PayNo, count(PayNo) AS Countno FROM Inv_TT_Cust_Detail "
        "WHERE PayNo = ? AND PTID = ? AND LOID = ? GROUP BY PTID, LOID, PayNo) DD "
        "ON DD.PTID = A.PTID AND DD.LOID = A.LOID AND DD.PayNo = A.PayNo "
        "WHERE A.PayNo = ? AND A.PTID = ? AND A.LOID = ? "
        "ORDER BY B.SeqNo");
    // The first set serves DD, whose WHERE stands before the outer one in the text.
    open(sql, docParams() + docParams());
}

void clsReport::OpenValidasi() { openValidation(false); }

void clsReport::OpenValidasi_AP() { openValidation(true); }

// Three names change together with payable: the head table, the invoice table and the partner
// column. %1 is also the stem of the detail table, so Inv_Validasi_Hutang leads to
// Inv_Validasi_Hutang_Detail. The printed amount includes PPN, with NULL as 0: 1000 and 110 give
// 1110.
void clsReport::openValidation(bool payable)
{
    const QString sql =
        QStringLiteral(
            "SELECT A.PayNo AS \"PayNo\", A.PayDate AS \"PayDate\", C.BP_Name AS \"BP_name\", "
            "B.InvoiceNo AS \"InvoiceNo\", B.Keterangan AS \"Keterangan\", B.Amount + COALESCE(B.PPN, 0), "
            "D.TglFaktur AS \"TglFaktur\", C.Address AS \"Address\", C.City AS \"city\", "
            "A.Currency_Id AS \"Currency_Id\", B.TotalPPN_IDR AS \"TotalPPN_IDR\" "
            "FROM %1 A "
            "INNER JOIN %1_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.PayNo = A.PayNo "
            "INNER JOIN %2 D ON D.PTID = B.PTID AND D.LOID = B.LOID AND D.NoFaktur = B.InvoiceNo AND D.Tipe = B.Tipe "
            "LEFT JOIN Inv_BP C ON C.BP_Id = A.%3 "
            "WHERE A.PayNo = ? AND A.PTID = ? AND A.LOID = ? "
            "ORDER BY B.SeqNo")
            .arg(payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang"),
                 payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR"),
                 payable ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id"));
    open(sql, docParams());
}

// --- product sheets -------------------------------------------------------------------------------------------

void clsReport::OpenPackingList() { openSheet(QStringLiteral("2")); }

void clsReport::OpenScopeDelivery() { openSheet(QStringLiteral("1")); }

// The type both filters the rows and decides the eighth column: 'YES' or 'NO' from PackingList for
// "1", blank for "2", so both sheets keep the same column positions.
void clsReport::openSheet(const QString& type)
{
    // StockId2, StockName, Unit and Qty keep their own names; the templates read every column by position.
    const QString mark = type == QLatin1String("1") ? QStringLiteral("CASE WHEN PackingList = 1 THEN 'YES' ELSE 'NO' END")
                                                    : QStringLiteral("''");
    const QString sql = QStringLiteral(
                            "SELECT '', '', '', '', StockId2 AS \"StockId2\", StockName AS \"StockName\", Unit AS \"Unit\", %1, '', "
                            "Qty AS \"Qty\", 0 "
                            "FROM Inv_Stock_Scope_Delivery WHERE Type = ? AND StockId = ? ORDER BY SeqNo")
                            .arg(mark);
    // The key is the product in m_stock, not m_faktur, and neither PTID nor LOID is bound.
    open(sql, {type, m_stock});
}
