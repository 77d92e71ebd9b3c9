/*
 * Builds the grid columns and the SQL that both sides' invoices and down-payment lists share. The
 * layouts name fields, and a query must return columns under those names; deductionSelect does so
 * for the deductions' grid, in its picker and invoice forms alike. What differs between the sides
 * arrives through DeductionSide and the width arguments, so no side is tested for by name. Table,
 * column and kind names are spliced into the SQL text, while the login scope, invoice, partner and
 * currency are bound as parameters.
 */
#include "documents/pattern/LedgerInvoice.h"

#include "core/Globals.h"

namespace ledgerinvoice {

namespace {

ui::GridColumn column(const char* caption, const char* field, int width, int alignment, const char* format, const char* kind = "")
{
    return ui::GridColumn{QString::fromUtf8(caption), QString::fromUtf8(field), width, alignment, QString::fromUtf8(format),
                          QString::fromUtf8(kind)};
}

// A list column, as MasterData::makeLayout builds it.
ui::GridColumn listColumn(const char* caption, const char* field, int width, int alignment, const char* format)
{
    return ui::GridColumn{QString::fromUtf8(caption), QString::fromUtf8(field), width, alignment, QString::fromUtf8(format), QString(),
                          QString::fromUtf8("")};
}

// " <alias>PTID=? and <alias>LOID=?" for the login company and location.
MasterData::Sql scope(const QString& alias)
{
    // Only the column prefix varies: "a." yields a.PTID and a.LOID, while an empty alias suits a
    // subquery over a single table. The text has no leading "and", so it must directly follow a
    // "where".
    MasterData::Sql s;
    s << QStringLiteral(" ") + alias + QStringLiteral("PTID=");
    s.bind(sPTID);
    s << QStringLiteral(" and ") + alias + QStringLiteral("LOID=");
    s.bind(sLOID);
    return s;
}

// Only the picker's tick is tied to a field. deductionSelect supplies that field as a constant 0,
// so its rows arrive unticked.
ui::GridColumn tick(bool lookup) { return column("X", lookup ? "Cek" : "", 280, 0, "", lookup ? "3" : "2"); }

}  // namespace

ui::ColumnLayout billedLayout(bool lookup, bool custRef, int orderWidth)
{
    ui::ColumnLayout l{tick(lookup)};
    if (custRef)
        l << column("Cust Ref", "CustRefNo", 2000, 0, "");
    // The document number has a different field name in each mode, so the layout and the query
    // behind it must be given the same `lookup`.
    l << column("PO", "Order_no", orderWidth, 0, "") << column("GRN No", lookup ? "Invoiceno" : "GRNNo", 1800, 0, "")
      << column("DPP", "DPP", 1500, 1, "#,##0.00") << column("PPN", "PPN", 1500, 1, "#,##0.00")
      << column("Rate", "Rate", 1000, 1, "#,##0.00");
    return l;
}

ui::ColumnLayout deductionLayout(bool lookup)
{
    // Invoiceno matches the picker query's alias for a.NoFaktur, whereas DPNo is the deduction
    // line's own column, which the other query returns through a.*.
    return {tick(lookup),
            column("PO", "Order_no", 1500, 0, ""),
            column("DP No", lookup ? "Invoiceno" : "DPNo", 1500, 0, ""),
            column("DPP", "DPP", 1300, 1, "#,##0.00"),
            column("PPN", "PPN", 1200, 1, "#,##0.00"),
            column("Rate", "Rate", 1000, 1, "#,##0.00"),
            column("Tax Rate", "TaxRate", 1000, 1, "#,##0.00")};
}

MasterData::Sql deductionSelect(const DeductionSide& side, const QString& invoice, const QString& partner, const QString& currency,
                                bool lookup)
{
    const QString table = QString::fromLatin1(side.table), dpTable = QString::fromLatin1(side.dpTable),
                  kind = QString::fromLatin1(side.kind);
    MasterData::Sql s;
    if (!lookup) {
        // The left join keeps a deduction line even when its down-payment invoice is not found;
        // Order_No is then null. The kind is matched along with the number, since the ledger table
        // holds documents of several kinds.
        s << QStringLiteral(" select a.*, b.Order_No from ") + dpTable + QStringLiteral(" a left join ") + table
                 + QStringLiteral(" b on (a.PTID=b.PTID and a.LOID=b.LOID and a.DPNO=b.NoFaktur and a.DPTipe=b.Tipe) where");
        s << scope(QStringLiteral("a.")) << " and a.NoFaktur=";
        s.bind(invoice) << QStringLiteral(" and a.Tipe='") + kind + QStringLiteral("' order by b.Order_No, a.DPNO");
        return s;
    }
    // What every invoice has deducted of each down-payment invoice so far.
    s << QStringLiteral(" select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No,"
                        " (a.JlhFaktur - isnull(b.PJ_DPP,0)) as DPP, (a.PPN - isnull(b.PJ_PPN,0)) as PPN, a.Rate, a.TaxRate"
                        " from ")
             + table
             + QStringLiteral(" a left join ( select PTID, LOID, DPNO, DPTipe, sum(isnull(DPP,0)) as PJ_DPP,"
                              " sum(isnull(PPN,0)) as PJ_PPN from ")
             + dpTable + QStringLiteral(" where");
    // Grouping by number and kind gives at most one row per down payment, so the join cannot
    // multiply the invoices. Values are bound in the order of the text: the subquery's scope, the
    // outer scope, partner, then currency. Moving a fragment means moving its bind with it.
    s << scope(QString()) << " group by PTID, LOID, DPNO, DPTipe ) b"
                             " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.DPNO and a.Tipe=b.DPTipe) where"
      << scope(QStringLiteral("a."))
      << QStringLiteral(" and round((isnull(a.JlhFaktur,0)+isnull(a.PPN,0)) - (isnull(b.PJ_DPP,0)+isnull(b.PJ_PPN,0)), 2) > 0 and a.")
             + QString::fromLatin1(side.partnerColumn) + QStringLiteral("=");
    // With base 1000 and VAT 110, of which 400 and 44 are deducted, the row shows 600 and 66 and
    // stays because 1110 - 444 = 666 is above 0. Once 1110 is deducted it drops out, and rounding
    // to 2 decimals stops a remainder such as 0.004 from keeping it.
    s.bind(partner) << " and a.Currency_Id=";
    s.bind(currency) << QStringLiteral(" and a.Posted=1 and a.Tipe='") + kind + QStringLiteral("' and a.")
                            + QString::fromLatin1(side.moduleFlag) + QStringLiteral("='3' order by a.Order_No, a.NoFaktur");
    return s;
}

ui::ColumnLayout downPaymentListLayout(const char* partnerCaption, const char* partnerField, const DownPaymentListWidths& widths)
{
    // The first five widths come from the caller; the remaining columns are equally wide on both
    // sides.
    return {listColumn("No Faktur", "NOFAKTUR", widths.number, 0, ""),
            listColumn("Tanggal", "TglFaktur", widths.date, 0, "dd-MM-yyyy"),
            listColumn(partnerCaption, partnerField, widths.partner, 0, ""),
            listColumn("Termin", "Terms", widths.terms, 0, "#,##0"),
            listColumn("Jth Tempo", "Duedate", widths.due, 0, "dd-MM-yyyy"),
            listColumn("Curr", "Currency_Id", 800, 0, ""),         listColumn("Rate", "Rate", 1000, 1, "#,##0.00"),
            listColumn("Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"), listColumn("Bayar", "Bayar", 1500, 1, "#,##0.00"),
            listColumn("Lunas(%)", "Lunas", 900, 1, ""),           listColumn("Keterangan", "Keterangan", 3500, 0, ""),
            listColumn("Operator", "Operator", 1500, 0, "")};
}

}  // namespace ledgerinvoice
