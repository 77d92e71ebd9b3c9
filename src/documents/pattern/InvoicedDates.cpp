#include "documents/pattern/InvoicedDates.h"

#include "core/Globals.h"
#include "documents/pattern/SaveSteps.h"
#include "documents/pattern/SettledFlags.h"

namespace invoiced {

namespace {

struct Tables {
    QString goods, header, lines;
};

Tables tablesOf(Side side)
{
    if (side == Side::Receivable)
        return {QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_AR"), QStringLiteral("Inv_AR_Detail")};
    return {QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_AP"), QStringLiteral("Inv_AP_Detail")};
}

// The documents the invoice's lines name are found by their number through the key (company, location, kind,
// number), the kinds and numbers taken from the invoice's own lines by its key; a document of another kind under
// a number named is worked out again too, which leaves it as it was.
Statement refresh(Side side, const QString& tipe, const QString& number, bool withoutIt)
{
    const Tables t = tablesOf(side);
    // The lines naming the document first, through their index by the document billed, then each one's invoice
    // by its key: SQLite keeps the order of a CROSS JOIN, where it would otherwise read every invoice of the
    // company for each document. PostgreSQL plans it as the inner join it is.
    const QString earliest = QStringLiteral("(SELECT min(F.GLDate) FROM %3 E CROSS JOIN %2 F "
                                            "WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe "
                                            "AND E.PTID = %1.PTID AND E.LOID = %1.LOID AND E.GRNNO = %1.NoFaktur AND E.GRNTipe = %1.Tipe ")
                                 .arg(t.goods, t.header, t.lines);
    const QString others = withoutIt ? QStringLiteral("AND NOT (E.NoFaktur = ? AND E.Tipe = ?)") : QString();
    QString sql = QStringLiteral("UPDATE %1 SET InvoicedGLDate = ").arg(t.goods) + earliest + others + QStringLiteral(")");
    QVariantList params;
    if (withoutIt)
        params << number << tipe;
    // A delivery or sales return also keeps the date of the invoices of its own customer and currency alone, which
    // the list asked for a customer or currency relies on (the payable side's list has no such criteria).
    if (side == Side::Receivable) {
        sql += QStringLiteral(", InvoicedOwnGLDate = ") + earliest
               + QStringLiteral("AND F.Cust_Id = %1.Cust_Id AND F.Currency_Id = %1.Currency_Id ").arg(t.goods) + others + QStringLiteral(")");
        if (withoutIt)
            params << number << tipe;
    }
    sql += QStringLiteral(" WHERE PTID = ? AND LOID = ? "
                          "AND Tipe IN (SELECT L.GRNTipe FROM %1 L WHERE L.PTID = ? AND L.LOID = ? AND L.NoFaktur = ? AND L.Tipe = ?) "
                          "AND NoFaktur IN (SELECT L.GRNNO FROM %1 L WHERE L.PTID = ? AND L.LOID = ? AND L.NoFaktur = ? AND L.Tipe = ?)")
               .arg(t.lines);
    params << sPTID << sLOID << sPTID << sLOID << number << tipe << sPTID << sLOID << number << tipe;
    return {sql, params};
}

}  // namespace

Statement leaving(Side side, const QString& tipe, const QString& number) { return refresh(side, tipe, number, true); }

Statement covered(Side side, const QString& tipe, const QString& number) { return refresh(side, tipe, number, false); }

bool afterSave(Side side, const QString& tipe, const QString& number)
{
    const Statement after = covered(side, tipe, number);
    if (!savesteps::run(after.sql, after.params))
        return false;
    if (side != Side::Payable)
        return true;
    const settledflag::Statement settled = settledflag::document(settledflag::payables(), tipe, number);
    return savesteps::run(settled.sql, settled.params);
}

}  // namespace invoiced
