#include "printing/clsReport.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

namespace {

// Line breaks inside the address and contact texts: CR LF, as the templates print them.
const QString kCrLf = QStringLiteral("'\r\n'");

// SQL for a number as text with two decimals ("10.00", "-2.50"), the same on both backends. NULL gives NULL.
QString decimalText(const QString& x)
{
    const QString cents = QStringLiteral("CAST(xround(abs(%1) * 100, 0) AS BIGINT)").arg(x);
    return QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || CAST(%2 / 100 AS TEXT) || '.' || "
                          "substr(CAST(100 + %2 % 100 AS TEXT), 2))")
        .arg(x, cents);
}

// The ordering key of a document line: the group ('1' goods, '2' charges) followed by the line number.
QString seqKey(const QString& group, const QString& number)
{
    return QStringLiteral("'%1' || CAST(%2 AS TEXT)").arg(group, number);
}

}  // namespace

clsReport::clsReport() : m_rs(std::make_unique<db::Recordset>()), m_unopened(std::make_unique<db::Recordset>()) {}

clsReport::~clsReport() = default;

db::Recordset* clsReport::DataSource(short Index) { return Index == 0 ? m_rs.get() : m_unopened.get(); }

void clsReport::CloseData()
{
    for (db::Recordset* rs : {m_rs.get(), m_unopened.get()})
        if (rs->isOpen())
            oSystem->CloseRst(rs);
}

void clsReport::open(const QString& sql, const QVariantList& params) { m_rs = oSystem->OpenRst(*oCnn, sql, params); }

QVariantList clsReport::docParams() const { return {m_faktur, sPTID, sLOID}; }

// --- purchase and stock documents ------------------------------------------------------------------------

void clsReport::OpenOrderBeli()
{
    // An operator without the post right sees every price and amount as 0; quantities and texts stay.
    const QString factor = oSystem->AllowAccess(QStringLiteral("INV_ORDER_BELI"), 5, false) ? QStringLiteral("1")
                                                                                           : QStringLiteral("0");
    const QString contact = QStringLiteral("CASE C.City WHEN '' THEN 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax "
                                           "ELSE C.City || %1 || 'Telp :' || C.Phone || %1 || 'Fax :' || C.Fax END")
                                .arg(kCrLf);
    const QString lineDisc = QStringLiteral("%1 || CASE WHEN B.PctDisc2 = 0 THEN '' ELSE '+' || %2 END")
                                 .arg(decimalText(QStringLiteral("B.PctDisc")), decimalText(QStringLiteral("B.PctDisc2")));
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
