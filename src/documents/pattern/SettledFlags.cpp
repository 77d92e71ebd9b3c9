#include "documents/pattern/SettledFlags.h"

#include "core/Globals.h"

namespace settledflag {

namespace {

// The flag of the documents' row being updated: the sum of the posted lines naming it (NULL without one, which
// reads 0) against its amount as the ageing counts it. A validation without a date is never counted settled by
// the ageing without a cash note, so its lines are left out here. The lines are found through their index by
// document and each one's validation by its key (a CROSS JOIN, whose order SQLite keeps).
QString flagOf(const Tables& t, bool leaving)
{
    const QString d = t.documents;
    QString sum = QStringLiteral("(SELECT sum(abs(COALESCE(L.Amount, 0) + COALESCE(L.PPN, 0))) FROM %1 L CROSS JOIN %2 H "
                                 "WHERE L.PTID = %3.PTID AND L.LOID = %3.LOID AND L.InvoiceNo = %3.NoFaktur AND L.Tipe = %3.Tipe "
                                 "AND H.PTID = L.PTID AND H.LOID = L.LOID AND H.PayNo = L.PayNo AND H.Posted = 1 "
                                 "AND H.PayDate IS NOT NULL")
                      .arg(t.lines, t.validations, d);
    if (leaving)
        sum += QStringLiteral(" AND L.PayNo <> ?");
    sum += QLatin1Char(')');
    return QStringLiteral("CASE WHEN round(COALESCE(%1.JlhFaktur, 0) + CASE WHEN COALESCE(%1.FreePPN, 0) = 0 THEN COALESCE(%1.PPN, 0) "
                          "ELSE 0 END - %2, 2) <= 0 THEN 1 ELSE 0 END")
        .arg(d, sum);
}

}  // namespace

Tables payables()
{
    return {QStringLiteral("Inv_AP"), QStringLiteral("Inv_Validasi_Hutang"), QStringLiteral("Inv_Validasi_Hutang_Detail")};
}

Statement validations(const Tables& t, const QStringList& payNos, const QString& leaving)
{
    Statement s;
    s.sql = QStringLiteral("UPDATE %1 SET SettledWhole = %2").arg(t.documents, flagOf(t, !leaving.isEmpty()));
    if (!leaving.isEmpty())
        s.params << leaving;
    // The documents by their number through the key (company, location, number); a number's every kind is worked
    // out again, which leaves one the lines do not name as it was.
    s.sql += QStringLiteral(" WHERE PTID = ? AND LOID = ? AND NoFaktur IN (SELECT N.InvoiceNo FROM %1 N WHERE N.PTID = ? AND N.LOID = ? "
                            "AND N.PayNo IN (")
                 .arg(t.lines);
    s.params << sPTID << sLOID << sPTID << sLOID;
    for (int i = 0; i < payNos.size(); ++i) {
        s.sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        s.params << payNos[i];
    }
    s.sql += QStringLiteral("))");
    return s;
}

Statement document(const Tables& t, const QString& tipe, const QString& number)
{
    return {QStringLiteral("UPDATE %1 SET SettledWhole = %2 WHERE PTID = ? AND LOID = ? AND Tipe = ? AND NoFaktur = ?").arg(t.documents, flagOf(t, false)),
            {sPTID, sLOID, tipe, number}};
}

}  // namespace settledflag
