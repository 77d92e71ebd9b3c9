#pragma once

// What the tests of the goods documents' kept invoice dates read back, on either side: the dates the documents keep,
// the dates their invoices' lines give, and the documents no invoice line covers by a cut-off as the list of
// documents not invoiced tested every document before the dates were kept.

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

#include <map>

namespace testsupport {

// The goods documents of one side, the invoice lines that name them (GRNNO, GRNTipe) and those lines' invoices.
struct BilledSide {
    const char* goods;
    const char* lines;
    const char* invoices;
};
inline constexpr BilledSide kSalesBilled{"Inv_Penjualan", "Inv_AR_Detail", "Inv_AR"};
inline constexpr BilledSide kPurchasesBilled{"Inv_Pembelian", "Inv_AP_Detail", "Inv_AP"};

namespace invoiced_detail {

inline QString day(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.toDate().toString(Qt::ISODate); }

// Each document's number against the date in the query's second column ("-" for none).
inline std::map<QString, QString> datesBy(db::Connection& cnn, const QString& sql)
{
    std::map<QString, QString> out;
    auto rs = cnn.query(sql);
    if (!rs || !rs->isOpen())
        return {{QStringLiteral("<unreadable>"), cnn.errorText()}};
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out[rs->value(0).toString()] = day(rs->value(1));
    return out;
}

}  // namespace invoiced_detail

// Each goods document's kept date in `column`, by number.
inline std::map<QString, QString> keptInvoicedDates(db::Connection& cnn, const BilledSide& side, const char* column = "InvoicedGLDate")
{
    return invoiced_detail::datesBy(cnn, QStringLiteral("select NoFaktur, %1 from %2 order by NoFaktur")
                                             .arg(QLatin1String(column), QLatin1String(side.goods)));
}

// Each goods document's earliest ledger date of the invoices whose lines name it, asked of the lines; with
// `ownPartner` (the partner column of both tables, e.g. "Cust_Id"), of the invoices of the document's own partner
// and currency only.
inline std::map<QString, QString> invoicedDatesFromLines(db::Connection& cnn, const BilledSide& side, const char* ownPartner = nullptr)
{
    const QString own = ownPartner ? QStringLiteral("and F.%1 = A.%1 and F.Currency_Id = A.Currency_Id ").arg(QLatin1String(ownPartner))
                                   : QString();
    return invoiced_detail::datesBy(
        cnn, QStringLiteral("select A.NoFaktur, (select min(F.GLDate) from %2 E inner join %3 F on F.PTID = E.PTID "
                            "and F.LOID = E.LOID and F.NoFaktur = E.NoFaktur and F.Tipe = E.Tipe where E.PTID = A.PTID "
                            "and E.LOID = A.LOID and E.GRNNO = A.NoFaktur and E.GRNTipe = A.Tipe %4) from %1 A order by A.NoFaktur")
                 .arg(QLatin1String(side.goods), QLatin1String(side.lines), QLatin1String(side.invoices), own));
}

// The posted goods documents of kind `tipe` dated up to `cut` that no line of an invoice with a ledger date up to
// `cut` names; with `partner` and `currency` (either may be empty: any), only documents of those, and only
// invoices of those count. `partnerColumn` is the partner column of both tables.
inline QStringList notCoveredByLines(db::Connection& cnn, const BilledSide& side, const QString& tipe, const QDate& cut,
                                     const QString& partnerColumn = QString(), const QString& partner = QString(),
                                     const QString& currency = QString())
{
    QString sql = QStringLiteral("select A.NoFaktur from %1 A where A.PTID = ? and A.LOID = ? and A.Tipe = ? and A.Posted = 1 "
                                 "and A.TglFaktur <= ? ")
                      .arg(QLatin1String(side.goods));
    QVariantList params{sPTID, sLOID, tipe, cut};
    QString invoices;
    QVariantList invoiceParams;
    const auto criterion = [&](const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral("and A.%1 = ? ").arg(column);
        params << value;
        invoices += QStringLiteral("and F.%1 = ? ").arg(column);
        invoiceParams << value;
    };
    criterion(partnerColumn, partner);
    criterion(QStringLiteral("Currency_Id"), currency);
    sql += QStringLiteral("and not exists (select 1 from %1 E inner join %2 F on F.PTID = E.PTID "
                          "and F.LOID = E.LOID and F.NoFaktur = E.NoFaktur and F.Tipe = E.Tipe where E.PTID = A.PTID "
                          "and E.LOID = A.LOID and E.GRNNO = A.NoFaktur and E.GRNTipe = A.Tipe and F.GLDate <= ? ")
               .arg(QLatin1String(side.lines), QLatin1String(side.invoices))
           + invoices + QStringLiteral(") order by A.NoFaktur");
    params << cut << invoiceParams;
    auto rs = cnn.query(sql, params);
    if (!rs || !rs->isOpen())
        return {QStringLiteral("<unreadable>")};
    QStringList out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

// The document numbers of a list's first data source, each once, sorted ("<closed>" when the list did not open).
inline QStringList listedNumbers(const db::Recordset& rs)
{
    if (!rs.isOpen())
        return {QStringLiteral("<closed>")};
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        out << rs.valueAt(r, rs.fieldIndex(QStringLiteral("NoFaktur"))).toString();
    out.removeDuplicates();
    out.sort();
    return out;
}

}  // namespace testsupport
