/*
 * Fills the database tables that the list print tests read, one builder per kind of document. Each
 * builder turns its arguments into column and value pairs for the login company and location and
 * hands them to insert, with fixed texts in the columns that tests look for on the page. The
 * service builders share addDoc and form a chain in which a document names its predecessor.
 * addDocLine also updates the billed goods document, so the invoice header and that document must
 * be written before it.
 */
#include "ListFixture.h"

#include "core/Globals.h"

namespace printtest {

void addPartner(const QString& id, const QString& name)
{
    insert(QStringLiteral("Inv_BP"), {{"BP_Id", id}, {"BP_Name", name}, {"Terms", 30}, {"BP_Group", QStringLiteral("GRP")}});
}

// A receivable (Inv_AR) or payable (Inv_AP) document; amounts in IDR at rate 1 unless given.
void addLedgerDoc(const QString& table, const QString& tipe, const QString& no, const QDate& gl, double amount,
                  double ppn, const QString& module, int posted, const QString& partner,
                  const QString& currency, const QDate& date)
{
    // Picks the column names below; a table name other than exactly "Inv_AR" is written with the
    // payable columns.
    const bool ar = table == QLatin1String("Inv_AR");
    // The due date counts from the GL date even when a separate document date is given: GL date 10
    // March 2026 gives 9 April. The _IDR totals copy the amounts unconverted, which holds for
    // another currency too because both rates are 1.
    Row row{{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"TglFaktur", date.isValid() ? date : gl},
            {"GLDate", gl}, {ar ? "CUST_ID" : "Vendor_Id", partner.isEmpty() ? QString(ar ? "C1" : "V1") : partner},
            {"Currency_Id", currency}, {"Rate", 1.0}, {"TaxRate", 1.0}, {"Terms", 30}, {"Duedate", gl.addDays(30)},
            {"JlhFaktur", amount}, {"PPN", ppn}, {"Posted", posted}, {ar ? "IsARModul" : "IsAPModul", module},
            {"TotalDPP_IDR", amount}, {"TotalPPN_IDR", ppn}, {"Operator", QStringLiteral("OPR")},
            {"Keterangan", QStringLiteral("ket ") + no}};
    // The partner's reference sits in a differently named column on each side, so it is appended
    // after the shared columns.
    if (ar)
        row.push_back({"CustRefNo", QStringLiteral("PO-") + no});
    else
        row.push_back({"InvoiceNo", QStringLiteral("INV-") + no});
    insert(table, row);
}

void addDocLine(const QString& table, const QString& tipe, const QString& no, const QString& grn, const QString& grnTipe)
{
    // The line only links the invoice to the goods document through GRNNO and GRNTipe. Its own
    // amounts are zero, and the header's totals are not touched.
    insert(table + QStringLiteral("_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", no}, {"Tipe", tipe},
                                               {"GRNNO", grn}, {"GRNTipe", grnTipe}, {"DPP", 0.0}, {"PPN", 0.0}});
    // The billed document's earliest invoice date (a delivery's also of its own customer's invoices in its own
    // currency), as the invoices' saves keep it.
    const bool receivable = table == QLatin1String("Inv_AR");
    // Receivables bill deliveries, payables bill purchase documents.
    const QString goods = receivable ? QStringLiteral("Inv_Penjualan") : QStringLiteral("Inv_Pembelian");
    // Correlated subquery on the row being updated, with %1 the goods table and %2 the ledger
    // table. Its closing parenthesis is left off on purpose so that further conditions can be
    // appended; whoever uses the text must close it.
    const QString earliest = QStringLiteral("(SELECT min(F.GLDate) FROM %2_Detail E CROSS JOIN %2 F "
                                            "WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe "
                                            "AND E.PTID = %1.PTID AND E.LOID = %1.LOID AND E.GRNNO = %1.NoFaktur AND E.GRNTipe = %1.Tipe")
                                 .arg(goods, table);
    QString sql = QStringLiteral("UPDATE %1 SET InvoicedGLDate = %2)").arg(goods, earliest);
    // For a delivery billed to another customer on 10 March and to its own on 20 March,
    // InvoicedGLDate becomes 10 March and InvoicedOwnGLDate 20 March.
    if (receivable)
        sql += QStringLiteral(", InvoicedOwnGLDate = %1 AND F.Cust_Id = Inv_Penjualan.Cust_Id AND F.Currency_Id = Inv_Penjualan.Currency_Id)")
                   .arg(earliest);
    // The UPDATE has no WHERE clause, so it recomputes the whole goods table; min over no invoice
    // lines gives null. A goods document inserted later keeps no date until the next call for the
    // same ledger table.
    exec(sql);
}

// A delivery (Inv_Penjualan) with its goods lines and charges.
void addSale(const QString& tipe, const QString& no, const QDate& d, int posted, const QVariant& cancel,
             const QString& cust, const QString& sales, double rate,
             const QString& currency)
{
    insert(QStringLiteral("Inv_Penjualan"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"TglFaktur", d}, {"CUST_ID", cust},
            {"Currency_Id", currency}, {"Rate", rate}, {"Sales_Id", sales}, {"Terms", 14}, {"JLHDISC", 5.0},
            {"Posted", posted}, {"CancelDate", cancel}, {"IsARModul", QStringLiteral("0")}});
}
void addSaleLine(const QString& tipe, const QString& no, int seq, const QString& stock, double amount, double hpp)
{
    // With quantity 1 the price equals the amount. The list of deliveries not invoiced prints the
    // amount less the global discount of 1, so 1500 shows as 1,499.00.
    insert(QStringLiteral("Inv_Penjualan_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"Seq_No", seq}, {"StockId", stock},
            {"Unit", QStringLiteral("PCS")}, {"WareHouseId", QStringLiteral("G1")}, {"Qty", 1.0}, {"Harga", amount},
            {"Amount", amount}, {"Global_Disc", 1.0}, {"JlhDisc", 2.0}, {"HPP", hpp}});
}
// Line numbers are unique over the whole table: lines whose number does not matter take the next free one.
int nextSeq()
{
    // The first number handed out is 1001, clear of the small numbers tests pass themselves. The
    // counter is not reset between tests, so a test must not expect a particular value.
    static int n = 1000;
    return ++n;
}
void addSaleCharge(const QString& tipe, const QString& no, int seq, double amount)
{
    insert(QStringLiteral("Inv_Penjualan_Charges"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"SeqNo", seq},
            {"AccId", QStringLiteral("6100")}, {"Description", QStringLiteral("Ongkos kirim")}, {"Qty", 1.0},
            {"Harga", amount}, {"Amount", amount}});
}

void addIntake(const QString& no, const QDate& date, const QString& bp, const QVariant& closed)
{
    // The mixed-case e-mail address is deliberate input: the quotation is expected to print it in
    // lower case. Without a `closed` value the column gets a null that still carries the type int,
    // which a default QVariant lacks.
    insert(QStringLiteral("Svc_TandaTerima"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"ServiceNo", no}, {"Tanggal", date}, {"TglBeli", QDate(2025, 1, 2)},
            {"Teknisi", QStringLiteral("Andi")}, {"CustRefNo", QStringLiteral("REF-9")}, {"BpId", bp},
            {"BPContact", QStringLiteral("Bu Sari")}, {"TerimaDari", QStringLiteral("Kurir")}, {"EstDate", date.addDays(7)},
            {"StockName", QStringLiteral("Printer LX-300")}, {"Qty", 1.0}, {"Problem", QStringLiteral("Kertas macet")},
            {"Accessories", QStringLiteral("Kabel")}, {"Description", QStringLiteral("Garansi habis")},
            {"bp_c_email", QStringLiteral("Sari@Contoh.CO.ID")}, {"Operator", QStringLiteral("ADMIN")},
            {"Closed", closed.isValid() ? closed : QVariant(QMetaType::fromType<int>())}});
}

// A diagnosis (kind D), work order (S) or result (H) in `table`, following `prev`, with `lines` lines.
void addDoc(const QString& table, const QString& tipe, const QString& no, const QString& prev, const QDate& date,
            int lines, const QVariant& closed)
{
    // The predecessor's number goes into ServiceNo at each step of the chain, whatever kind of
    // document it is. The technician's name ends in the kind, so a work order prints "Budi S".
    Row row{{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", no}, {"Tipe", tipe}, {"TglFaktur", date}, {"ServiceNo", prev},
            {"Teknisi", QStringLiteral("Budi ") + tipe}, {"EstDate", date.addDays(3)}, {"Keterangan", QStringLiteral("ket ") + no},
            {"Operator", QStringLiteral("OPR")}};
    // Only the diagnosis table also holds the quotation, so only it gets these columns.
    if (table == QLatin1String("Svc_Service"))
        row.insert(row.end(), {{"QuotationNo", QStringLiteral("QTS-") + no}, {"DeliverDate", date.addDays(5)},
                               {"Ket", QStringLiteral("penawaran")}, {"Payment", QStringLiteral("Tunai")},
                               {"Franco", QStringLiteral("Jakarta")}});
    // A result has no Closed column here, so `closed` is ignored for it.
    if (table != QLatin1String("Svc_HS"))
        row.push_back({"Closed", closed.isValid() ? closed : QVariant(QMetaType::fromType<int>())});
    insert(table, row);
    for (int i = lines; i >= 1; --i) {  // written in reverse: the print orders them
        Row line{{"PTID", sPTID}, {"LOID", sLOID}, {"NoFaktur", no}, {"Tipe", tipe}, {"SeqNo", i},
                 {"DetailTipe", QStringLiteral("Stock")}, {"StockId", QStringLiteral("P%1").arg(i)},
                 {"StockName", QStringLiteral("Spare %1 of %2").arg(i).arg(no)}, {"Unit", QStringLiteral("PCS")},
                 {"Qty", double(i)}, {"Keterangan", QStringLiteral("line %1").arg(i)}};
        if (table == QLatin1String("Svc_Service"))
            line.insert(line.end(), {{"Harga", 1000.0 * i}, {"Ongkir", 50.0}});
        insert(table + QStringLiteral("_Detail"), line);
    }
}

void addDiagnosis(const QString& no, const QString& intake, const QDate& d, int lines, const QVariant& closed)
{
    addDoc(QStringLiteral("Svc_Service"), QStringLiteral("D"), no, intake, d, lines, closed);
}
void addWorkOrder(const QString& no, const QString& diag, const QDate& d, int lines, const QVariant& closed)
{
    addDoc(QStringLiteral("Svc_SPKS"), QStringLiteral("S"), no, diag, d, lines, closed);
}
void addResult(const QString& no, const QString& wo, const QDate& d, int lines)
{
    addDoc(QStringLiteral("Svc_HS"), QStringLiteral("H"), no, wo, d, lines);
}

}  // namespace printtest
