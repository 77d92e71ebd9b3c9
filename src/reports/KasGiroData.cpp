/*
 * Builds the statements behind the cash and cheque receipts report and keeps the record sets they
 * open. Each statement is a text and its bound values, which grow together in step, because the
 * placeholders are matched by position. periodValidations picks the validations, voucherJoins
 * wraps it around one finance view, and the OpenVal methods put columns and an order around that
 * fragment. OpenValKasGiro stands apart and reads the validation lines directly. The criteria
 * members must be set before an OpenVal method is called; those methods may run in any order, and
 * CloseData ends the use of the rows.
 */
#include "reports/KasGiroData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "receivables/clsAR.h"

void KasGiroData::customerRange(Sql& sql, const QString& column) const
{
    // Each end is added only when filled, with its text and its value together. From "C10" with an
    // empty end adds one condition and one value; the same code at both ends selects just that
    // customer.
    if (!R_Customer.isEmpty()) {
        sql.text += QStringLiteral(" AND %1 >= ?").arg(column);
        sql.params << R_Customer;
    }
    if (!R_Customer2.isEmpty()) {
        sql.text += QStringLiteral(" AND %1 <= ?").arg(column);
        sql.params << R_Customer2;
    }
}

void KasGiroData::narrow(Sql& sql, const QString& customerColumn) const
{
    // The salesman condition names alias D, so the statement passed in must already join Inv_AR as
    // D and end inside its WHERE clause.
    customerRange(sql, customerColumn);
    if (!R_Sales.isEmpty()) {
        sql.text += QStringLiteral(" AND D.Sales_Id = ?");
        sql.params << R_Sales;
    }
}

KasGiroData::Sql KasGiroData::periodValidations() const
{
    Sql s{QStringLiteral("SELECT B.PTID, B.LOID, B.PayNo FROM Inv_Validasi_Piutang B "
                         "INNER JOIN Inv_Validasi_Piutang_Detail C ON C.PTID = B.PTID AND C.LOID = B.LOID AND C.PayNo = B.PayNo "
                         "INNER JOIN Inv_AR D ON D.PTID = C.PTID AND D.LOID = C.LOID AND D.NoFaktur = C.InvoiceNo AND D.Tipe = C.Tipe "
                         "WHERE B.PTID = ? AND B.LOID = ? AND B.PayDate >= ? AND B.PayDate <= ?"),
          {sPTID, sLOID, R_Date1, R_Date2}};
    narrow(s, QStringLiteral("B.Cust_Id"));
    // The joins give one row per settled document. Grouping folds a validation with three invoices
    // back into one row; without it every cash or cheque row joined to it would appear, and be
    // summed, three times.
    s.text += QStringLiteral(" GROUP BY B.PTID, B.LOID, B.PayNo");
    return s;
}

KasGiroData::Sql KasGiroData::voucherJoins(const QString& view) const
{
    // The derived table stands in the FROM clause, ahead of the outer conditions, so its values
    // come first. With both customer ends and a salesman it brings 4 + 2 + 1 = 7 values and the
    // outer part 4 + 2 = 6, 13 in all.
    const Sql v = periodValidations();
    Sql s{QStringLiteral(" FROM %1 A "
                         "INNER JOIN Inv_Validasi_Piutang B ON A.PTID = B.PTID AND A.LOID = B.LOID AND A.Voucher = B.PayNo "
                         "INNER JOIN (%2) V ON V.PTID = B.PTID AND V.LOID = B.LOID AND V.PayNo = B.PayNo "
                         "WHERE A.PTID = ? AND A.LOID = ? AND B.PayDate >= ? AND B.PayDate <= ?")
              .arg(view, v.text),
          v.params};
    s.params << sPTID << sLOID << R_Date1 << R_Date2;
    // Only the customer range is repeated here: the outer statement has no alias D, and the
    // salesman has already been applied inside the derived table.
    customerRange(s, QStringLiteral("B.Cust_Id"));
    return s;
}

std::unique_ptr<db::Recordset> KasGiroData::open(const Sql& sql) const { return oSystem->OpenRst(*oCnn, sql.text, sql.params); }

void KasGiroData::OpenValBukti()
{
    const Sql j = voucherJoins(QStringLiteral("v_kasnota_rekap"));
    m_notes = open({QStringLiteral("SELECT A.Voucher AS \"Voucher\", A.NOTA AS \"NOTA\"") + j.text + QStringLiteral(" ORDER BY A.Voucher"), j.params});
}

void KasGiroData::OpenValGiro()
{
    // The total counts the cheques that are not crossed; the list shows both kinds.
    const Sql g = voucherJoins(QStringLiteral("v_Giro"));
    // Reset first, so a failed total leaves 0 and not the sum of an earlier run.
    GiroTotal = 0;
    const auto total = open({QStringLiteral("SELECT COALESCE(SUM(A.Jumlah), 0) AS \"total\"") + g.text, g.params});
    if (total && total->isOpen() && !total->Eof())
        GiroTotal = total->value(0).toDouble();
    const QString cols = QStringLiteral("SELECT A.Voucher AS \"Voucher\", A.Tglgiro AS \"Tglgiro\", A.nogiro || ', ' || A.BankId AS \"Nogiro\", "
                                        "A.Jumlah AS \"Jumlah\"");
    const Sql c = voucherJoins(QStringLiteral("v_Giro_Cross"));
    // Both halves need the same columns for the union, and the values follow in the same order as
    // the halves. UNION ALL keeps equal rows, and ORDER BY 1 sorts the joined result by its first
    // column, the voucher.
    m_cheques = open({cols + g.text + QStringLiteral(" UNION ALL ") + cols + c.text + QStringLiteral(" ORDER BY 1"), g.params + c.params});
}

void KasGiroData::OpenValKasTunai()
{
    // Totals and lines share one fragment and its values, so the total of an account covers the
    // same rows as its lines.
    const Sql j = voucherJoins(QStringLiteral("v_kas_Tunai"));
    m_totals = open({QStringLiteral("SELECT A.kasid AS \"kasid\", COALESCE(SUM(A.Jumlah), 0) AS \"total\"") + j.text +
                         QStringLiteral(" GROUP BY A.kasid ORDER BY A.kasid"),
                     j.params});
    m_cash = open({QStringLiteral("SELECT A.Voucher AS \"Voucher\", A.TGL AS \"Tgl\", A.Jumlah AS \"Jumlah\", A.kasid AS \"kasid\"") + j.text +
                       QStringLiteral(" ORDER BY A.Voucher, A.TGL"),
                   j.params});
}

void KasGiroData::OpenValKasGiro()
{
    const QString name = R_Print_Address == QLatin1String("1")
                             ? QStringLiteral("C.Cust_Name || ") + clsAR::lineBreak() + QStringLiteral(" || COALESCE(C.Address, '') || ' ' || COALESCE(C.City, '')")
                             : QStringLiteral("C.Cust_Name");
    Sql s{QStringLiteral("SELECT A.PayDate AS \"PayDate\", A.PayNo AS \"PayNo\", A.Cust_Id AS \"cust_id\", %1 AS \"cust_name\", "
                         "D.Sales_Id AS \"sales_id\", D.TglFaktur AS \"tglfaktur\", B.InvoiceNo AS \"InvoiceNo\", B.Amount AS \"Amount\", "
                         "'' AS \"Nobukti\", S.SalesName AS \"salesname\" "
                         "FROM Inv_Validasi_Piutang A "
                         "INNER JOIN Inv_Validasi_Piutang_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.PayNo = A.PayNo "
                         "INNER JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
                         "INNER JOIN Inv_AR D ON D.PTID = B.PTID AND D.LOID = B.LOID AND D.NoFaktur = B.InvoiceNo AND D.Tipe = B.Tipe "
                         "LEFT JOIN Inv_Sales S ON S.PTID = D.PTID AND S.LOID = D.LOID AND S.Sales_Id = D.Sales_Id "
                         "WHERE A.PTID = ? AND A.LOID = ? AND A.PayDate >= ? AND A.PayDate <= ?")
              .arg(name),
          {sPTID, sLOID, R_Date1, R_Date2}};
    // The salesman register is joined with LEFT JOIN, so a line whose document has no matching
    // salesman stays, with an empty name, unless a salesman is asked for.
    narrow(s, QStringLiteral("A.Cust_Id"));
    s.text += QStringLiteral(" ORDER BY A.PayDate, A.PayNo");
    m_main = open(s);
}

void KasGiroData::CloseData()
{
    // The objects stay in their members after closing, so the accessors then return closed sets,
    // not null. Sets never opened are skipped.
    for (auto* rs : {m_main.get(), m_notes.get(), m_cheques.get(), m_cash.get(), m_totals.get()})
        if (rs && rs->isOpen())
            oSystem->CloseRst(rs);
}
