// Print data of the service workshop: the five documents of a service job and the four lists of the service
// report window.
#include "printing/clsReport.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

namespace {

// The columns every service document starts with after its number, date and technician: the customer, the
// intake's contact and item, read from the intake C and its partner D.
const char* const kChain =
    "INNER JOIN Svc_TandaTerima C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.ServiceNo = A.ServiceNo "
    "INNER JOIN Inv_BP D ON D.BP_Id = C.BpId ";

// The 19 columns of a diagnosis, work order or result X with its line B (the line's code and unit last); A is
// the diagnosis of the chain.
QString documentColumns(const QString& x)
{
    // Every field taken from X goes through %1, while B, C and D are fixed aliases that the
    // caller's joins must supply. StockName and Keterangan each occur twice, first for the
    // intake's item and X's own note, then for the line, so only position tells them apart. The ''
    // columns hold the places that OpenTTService fills with real values, which keeps the first 14
    // positions alike.
    return QStringLiteral(
               "SELECT %1.NoFaktur AS \"nofaktur\", %1.TglFaktur AS \"TglFaktur\", %1.Teknisi AS \"teknisi\", "
               "D.BP_Name AS \"bp_name\", '' AS \"CustRefNo\", C.BPContact AS \"BPContact\", '' AS \"TerimaDari\", "
               "%1.EstDate AS \"EstDate\", C.StockName AS \"StockName\", '' AS \"Accessories\", '' AS \"Problem\", "
               "B.Qty AS \"qty\", %1.Operator AS \"Operator\", %1.Keterangan AS \"Keterangan\", "
               "B.StockName AS \"StockName\", B.Keterangan AS \"Keterangan\", %1.ServiceNo AS \"ServiceNo\", "
               "B.StockId AS \"StockId\", B.Unit AS \"Unit\" ")
        .arg(x);
}

// Joins a document X to its lines B (same company, location, number and kind).
QString linesOf(const QString& x, const QString& table)
{
    // An inner join, so a document without lines yields no row at all, and one with three lines
    // yields three rows that repeat its header fields. The trailing space matters because callers
    // append the next clause directly.
    return QStringLiteral("INNER JOIN %2 B ON B.PTID = %1.PTID AND B.LOID = %1.LOID AND B.NoFaktur = %1.NoFaktur "
                          "AND B.Tipe = %1.Tipe ")
        .arg(x, table);
}

}  // namespace

// Prints the intake itself, so it needs neither kChain nor a line table: the item and its quantity
// sit on the intake row, and A is the intake here, not the diagnosis.
void clsReport::OpenTTService()
{
    const QString sql = QStringLiteral(
        "SELECT A.ServiceNo AS \"serviceno\", A.Tanggal AS \"Tanggal\", A.Teknisi AS \"teknisi\", "
        "D.BP_Name AS \"bp_name\", A.CustRefNo AS \"CustRefNo\", A.BPContact AS \"BPContact\", "
        "A.TerimaDari AS \"TerimaDari\", A.EstDate AS \"EstDate\", A.StockName AS \"StockName\", "
        "A.Accessories AS \"Accessories\", A.Problem AS \"Problem\", A.Qty AS \"qty\", A.Operator AS \"Operator\", "
        "A.Description AS \"Description\" "
        "FROM Svc_TandaTerima A INNER JOIN Inv_BP D ON D.BP_Id = A.BpId "
        "WHERE A.ServiceNo = ? AND A.PTID = ? AND A.LOID = ?");
    // The placeholders stand in the order number, PTID, LOID. All five document queries keep that
    // order because they share docParams().
    open(sql, docParams());
}

void clsReport::OpenHasilDiagnosa()
{
    // The diagnosis is both the printed document and the A that kChain starts from, so no step
    // lies between its lines and the intake.
    const QString sql = documentColumns(QStringLiteral("A")) + QStringLiteral("FROM Svc_Service A ") +
                        linesOf(QStringLiteral("A"), QStringLiteral("Svc_Service_Detail")) + QLatin1String(kChain) +
                        QStringLiteral("WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? ORDER BY B.SeqNo");
    open(sql, docParams());
}

// Prints the same diagnosis rows as a quotation. The row is still found by NoFaktur, although the
// number printed is QuotationNo.
void clsReport::OpenHDQuotation()
{
    // Written out rather than built by documentColumns: the first 17 positions match it, but the
    // price, payment and franco come before StockId and Unit, and CustRefNo carries the intake's
    // email in lower case. With Harga 100, Ongkir 10 and Qty 3, the unlabelled price column gives
    // 110 and Amount 330.
    const QString sql =
        QStringLiteral(
            "SELECT A.QuotationNo AS \"nofaktur\", A.TglFaktur AS \"TglFaktur\", A.Teknisi AS \"teknisi\", "
            "D.BP_Name AS \"bp_name\", lower(C.bp_c_email) AS \"CustRefNo\", C.BPContact AS \"BPContact\", "
            "'' AS \"TerimaDari\", A.DeliverDate AS \"EstDate\", C.StockName AS \"StockName\", '' AS \"Accessories\", "
            "'' AS \"Problem\", B.Qty AS \"qty\", A.Operator AS \"Operator\", A.Ket AS \"Keterangan\", "
            "B.StockName AS \"StockName\", B.Keterangan AS \"Keterangan\", A.ServiceNo AS \"ServiceNo\", "
            "B.Harga + B.Ongkir, A.Payment AS \"payment\", A.Franco AS \"franco\", B.StockId AS \"StockId\", "
            "B.Unit AS \"Unit\", B.Qty * (B.Harga + B.Ongkir) AS \"Amount\" "
            "FROM Svc_Service A ") +
        linesOf(QStringLiteral("A"), QStringLiteral("Svc_Service_Detail")) + QLatin1String(kChain) +
        QStringLiteral("WHERE A.NoFaktur = ? AND A.PTID = ? AND A.LOID = ? ORDER BY B.SeqNo");
    open(sql, docParams());
}

void clsReport::OpenSPKS()
{
    // The work order's ServiceNo holds the number of its diagnosis, not of the intake. A must
    // therefore be joined before kChain, which reads the intake number from A.ServiceNo.
    const QString sql = documentColumns(QStringLiteral("F")) + QStringLiteral("FROM Svc_SPKS F ") +
                        linesOf(QStringLiteral("F"), QStringLiteral("Svc_SPKS_Detail")) +
                        QStringLiteral("INNER JOIN Svc_Service A ON A.PTID = F.PTID AND A.LOID = F.LOID "
                                       "AND A.NoFaktur = F.ServiceNo ") +
                        QLatin1String(kChain) +
                        QStringLiteral("WHERE F.NoFaktur = ? AND F.PTID = ? AND F.LOID = ? ORDER BY B.SeqNo");
    open(sql, docParams());
}

void clsReport::OpenHS()
{
    // One step further than the work order: G.ServiceNo names the work order F, F.ServiceNo the
    // diagnosis A, and A.ServiceNo the intake. The joins must stay in this order, since each uses
    // the alias introduced before it.
    const QString sql = documentColumns(QStringLiteral("G")) + QStringLiteral("FROM Svc_HS G ") +
                        linesOf(QStringLiteral("G"), QStringLiteral("Svc_HS_Detail")) +
                        QStringLiteral("INNER JOIN Svc_SPKS F ON F.PTID = G.PTID AND F.LOID = G.LOID "
                                       "AND F.NoFaktur = G.ServiceNo "
                                       "INNER JOIN Svc_Service A ON A.PTID = F.PTID AND A.LOID = F.LOID "
                                       "AND A.NoFaktur = F.ServiceNo ") +
                        QLatin1String(kChain) +
                        QStringLiteral("WHERE G.NoFaktur = ? AND G.PTID = ? AND G.LOID = ? ORDER BY B.SeqNo");
    open(sql, docParams());
}

// --- lists ---------------------------------------------------------------------------------------------------

void clsReport::OpenSVCTandaTerima(const QString& xTipe)
{
    // Filters are appended below together with their values; as the placeholders are positional,
    // each clause and its params must be added in the same order.
    QString sql = QStringLiteral(
        "SELECT A.ServiceNo AS \"ServiceNo\", A.Tanggal AS \"Tanggal\", A.TglBeli AS \"TglBeli\", "
        "A.CustRefNo AS \"CustRefNo\", A.StockName AS \"StockName\", D.BP_Name AS \"bp_name\", "
        "A.Problem AS \"Problem\", A.Teknisi AS \"Teknisi\", A.EstDate AS \"EstDate\", "
        "A.Accessories AS \"Accessories\" "
        "FROM Svc_TandaTerima A INNER JOIN Inv_BP D ON D.BP_Id = A.BpId "
        "WHERE A.PTID = ? AND A.LOID = ? ");
    QVariantList params{sPTID, sLOID};
    // "0" lists the intakes of a period, both end dates included. Any other value lists those open
    // at m_date1 and leaves m_date2 unused.
    if (xTipe == QLatin1String("0")) {
        sql += QStringLiteral("AND A.Tanggal >= ? AND A.Tanggal <= ? ");
        params << m_date1 << m_date2;
    } else {
        // Open at the date: no diagnosis of the intake dated on or before it.
        sql += QStringLiteral("AND A.Tanggal <= ? AND COALESCE(A.Closed, 0) = 0 AND NOT EXISTS ("
                              "SELECT 1 FROM Svc_Service N WHERE N.PTID = A.PTID AND N.LOID = A.LOID "
                              "AND N.ServiceNo = A.ServiceNo AND N.TglFaktur <= ?) ");
        // The same date is bound twice, for the intake and for the diagnosis. With 10 March, an
        // intake of 5 March diagnosed on 12 March is still listed, but one diagnosed on 10 March
        // is not.
        params << m_date1 << m_date1;
    }
    // m_vendor is matched against the intake's partner, the one printed as bp_name; when empty,
    // all partners are listed.
    if (!m_vendor.isEmpty()) {
        sql += QStringLiteral("AND A.BpId = ? ");
        params << m_vendor;
    }
    open(sql + QStringLiteral("ORDER BY A.Tanggal, A.ServiceNo"), params);
}

void clsReport::OpenSVCHasilDiagnosa(const QString& xTipe) { openServiceList(1, xTipe); }

void clsReport::OpenSVCSPKS(const QString& xTipe) { openServiceList(2, xTipe); }

// The result list has no outstanding kind: it always lists the period.
void clsReport::OpenSVCHS(const QString&) { openServiceList(3, QStringLiteral("0")); }

// kind 1 diagnoses, 2 work orders, 3 results; X is the listed document, S its diagnosis, A the intake.
void clsReport::openServiceList(int kind, const QString& xTipe)
{
    struct Kind {
        const char* table;
        const char* lines;
        // Must be empty or end in a space, because the intake join follows it directly in the
        // query text.
        const char* chain;  // from X back to the diagnosis S
        const char* next;   // the document drawn from X, or nullptr
    };
    // Indexed directly by kind, so the empty first entry only fills slot 0. The index is not
    // checked: callers must pass 1 to 3.
    static const Kind kinds[] = {
        {},
        {"Svc_Service", "Svc_Service_Detail", "", "Svc_SPKS"},
        {"Svc_SPKS", "Svc_SPKS_Detail",
         "INNER JOIN Svc_Service S ON S.PTID = X.PTID AND S.LOID = X.LOID AND S.NoFaktur = X.ServiceNo ", "Svc_HS"},
        {"Svc_HS", "Svc_HS_Detail",
         "INNER JOIN Svc_SPKS P1 ON P1.PTID = X.PTID AND P1.LOID = X.LOID AND P1.NoFaktur = X.ServiceNo "
         "INNER JOIN Svc_Service S ON S.PTID = P1.PTID AND S.LOID = P1.LOID AND S.NoFaktur = P1.ServiceNo ",
         nullptr},
    };
    const Kind& k = kinds[kind];
    const bool period = xTipe == QLatin1String("0");
    // The intake is joined through the diagnosis. For kind 1 the listed document is that diagnosis
    // and the chain is empty, so no alias S exists.
    const QString diagnosis = kind == 1 ? QStringLiteral("X") : QStringLiteral("S");
    const bool joinNext = period && k.next;
    // The column stays in the select list even when nothing is joined, so the layout is the same
    // for every kind and mode.
    const QString nextCol = joinNext ? QStringLiteral("P.NoFaktur") : QStringLiteral("''");

    QString sql = QStringLiteral(
                      "SELECT X.NoFaktur AS \"NoFaktur\", X.TglFaktur AS \"TglFaktur\", D.BP_Name AS \"bp_name\", "
                      "X.EstDate AS \"EstDate\", A.StockName AS \"StockName\", B.DetailTipe AS \"detailtipe\", "
                      "B.StockName AS \"stockname\", B.Qty AS \"qty\", X.Keterangan AS \"Keterangan\", "
                      "A.Teknisi AS \"Teknisi\", X.ServiceNo AS \"serviceno\", %1 AS \"nofaktur\", "
                      "B.Keterangan AS \"Keterangan\", B.Unit AS \"unit\" "
                      "FROM %2 X %3"
                      "INNER JOIN Svc_TandaTerima A ON A.PTID = %4.PTID AND A.LOID = %4.LOID AND A.ServiceNo = %4.ServiceNo "
                      "INNER JOIN %5 B ON B.PTID = X.PTID AND B.LOID = X.LOID AND B.NoFaktur = X.NoFaktur "
                      "INNER JOIN Inv_BP D ON D.BP_Id = A.BpId ")
                      .arg(nextCol, QLatin1String(k.table), QLatin1String(k.chain), diagnosis, QLatin1String(k.lines));
    // A left join keeps documents from which nothing has been drawn yet. A diagnosis with three
    // lines and two work orders gives six rows, each line once per work order.
    if (joinNext)
        sql += QStringLiteral("LEFT JOIN %1 P ON P.PTID = X.PTID AND P.LOID = X.LOID AND P.ServiceNo = X.NoFaktur ")
                   .arg(QLatin1String(k.next));
    sql += QStringLiteral("WHERE X.PTID = ? AND X.LOID = ? ");
    QVariantList params{sPTID, sLOID};
    if (period) {
        sql += QStringLiteral("AND X.TglFaktur >= ? AND X.TglFaktur <= ? ");
        params << m_date1 << m_date2;
    } else {
        // This branch needs a next table. Kind 3 has none, and OpenSVCHS keeps it out by passing
        // "0". A NULL Closed counts as open, and a following document dated after m_date1 does not
        // remove X from the list.
        sql += QStringLiteral("AND X.TglFaktur <= ? AND COALESCE(X.Closed, 0) = 0 AND NOT EXISTS ("
                              "SELECT 1 FROM %1 N WHERE N.PTID = X.PTID AND N.LOID = X.LOID "
                              "AND N.ServiceNo = X.NoFaktur AND N.TglFaktur <= ?) ")
                   .arg(QLatin1String(k.next));
        params << m_date1 << m_date1;
    }
    if (!m_vendor.isEmpty()) {
        sql += QStringLiteral("AND A.BpId = ? ");
        params << m_vendor;
    }
    // P may be sorted on only when it was joined. As the last key, it keeps the repeats of one
    // line together.
    sql += joinNext ? QStringLiteral("ORDER BY X.NoFaktur, B.SeqNo, P.NoFaktur") : QStringLiteral("ORDER BY X.NoFaktur, B.SeqNo");
    open(sql, params);
}
