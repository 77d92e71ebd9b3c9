/*
 * Builds the SQL that lists receivable invoices with their settled share, finds output-tax
 * records, and deletes or posts invoices. The month list, the pickers and the ageing rows share
 * m_rs, invoice lines go to slot 1, and the find methods open record sets of their own, leaving
 * the lists alone. Conditions come from the public fields, so a caller sets the month, LookTipe,
 * the R_ filters or the Post_ range before calling. Posting runs in one transaction and hands back
 * a PostResult, with failures shown to the operator.
 */
#include "receivables/clsAR_Tax.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "receivables/ARDelete.h"
#include "receivables/clsAR.h"
#include "sales/SalesOrderFigures.h"

#include <QApplication>

namespace {

// What validations settled (Amount, the tax base) and the share settled: the head of the list and pickers.
QString taxSettledHead()
{
    // The zero total is tested first, so the division never meets it and such an invoice counts as
    // fully settled. With 250 settled of 1000 the rounded share is 25. The text ends in "where",
    // so a caller must append a condition straight after it.
    return QStringLiteral(" select a.*, isnull(b.Amount,0) as Bayar, case when a.Total_Faktur=0 then '100.00 %' else ")
           + clsAR::percentText(QStringLiteral("round(isnull(b.Amount,0)/a.Total_Faktur*100, 2)"))
           + QStringLiteral(" end as Lunas from v_AR a left join v_Validasi_Piutang b"
                            " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where");
}

}  // namespace

// LookTipe is still empty when the constructor lays out the list, so the settled column starts
// with the heading "Bayar". The other heading needs a further InitListField call once LookTipe is
// "DP".
clsAR_Tax::clsAR_Tax() : DocumentData(1, LayoutTime::AtCreation) { InitListField(); }

clsAR_Tax::~clsAR_Tax() = default;

void clsAR_Tax::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"GL Date", "GLDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"Jth Tempo", "Duedate", 1200, 0, "dd-MM-yyyy"},
               {"Curr", "Currency_Id", 800, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"},
               {LookTipe == QLatin1String("DP") ? "DP ALokasi" : "Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

MasterData::Sql clsAR_Tax::selectSql() const
{
    // The month is that of the GL date, not of the invoice: with Bulan 3 and Tahun 2024, an
    // invoice dated 28 February but booked on 1 March is listed.
    Sql s(taxSettledHead());
    s << scopeCondition(QStringLiteral("a.")) << " and month(a.GLDate)=";
    s.bind(Bulan) << " and year(a.GLDate)=";
    s.bind(Tahun) << " order by a.NoFaktur";
    return s;
}

// Replaces whatever picker or ageing rows m_rs held, as OpenDataLookUp and OpenReportData fill the
// same set.
void clsAR_Tax::OpenData() { openInto(*m_rs, selectSql()); }

void clsAR_Tax::OpenDataDetail(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency,
                               const QString& xSales, bool xLookup)
{
    // The field names follow the query chosen below: the lookup yields Cek and InvoiceNo, the
    // saved lines GRNNO and no tick field. A renamed column must change in both places.
    m_lines = makeLineLayout({{"X", xLookup ? "Cek" : "", 280, 0, "", xLookup ? "3" : "2"},
                              {"Cust Ref", "CustRefNo", 2000, 0, "", ""},
                              {"PO", "Order_no", 1500, 0, "", ""},
                              {"GRN No", xLookup ? "Invoiceno" : "GRNNo", 1800, 0, "", ""},
                              {"DPP", "DPP", 1500, 1, "#,##0.00", ""},
                              {"PPN", "PPN", 1500, 1, "#,##0.00", ""},
                              {"Rate", "Rate", 1000, 1, "#,##0.00", ""}});
    Sql s;
    // The left join to Inv_AR_Detail with "b.NoFaktur is null" keeps just the sales that no
    // invoice line names. A sale of 1000 with a discount of 100 and 11 percent VAT gives DPP 900
    // and PPN 99.00.
    if (xLookup) {
        // A sale at its amount less its header discount, its VAT on that.
        s << " select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No, c.CustRefNo, a.JlhFaktur - isnull(a.JLHDISC,0) as DPP,"
             " round((a.JlhFaktur - isnull(a.JLHDISC,0))*a.PctPPN/100, 2) as PPN, a.Rate from Inv_Penjualan a"
             " left join Inv_Order_Penjualan c on (a.PTID=c.PTID and a.LOID=c.LOID and a.Order_No=c.Order_No)"
             " left join Inv_AR_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.GRNNO and a.Tipe=b.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << " and b.NoFaktur is null and a.CUST_ID=";
        // xSupplier carries a customer code here: it is compared with CUST_ID.
        s.bind(xSupplier) << " and a.Currency_Id=";
        s.bind(xCurrency) << " and a.Sales_Id=";
        s.bind(xSales) << " and a.Posted=1 order by c.CustRefNo, a.Order_No, a.NoFaktur";
    } else {
        // The order and customer reference are reached from the line through its sale. Left joins
        // keep a line whose sale or order is not found, with those columns NULL.
        s << " select a.*, b.Order_No, c.CustRefNo from Inv_AR_Detail a"
             " left join Inv_Penjualan b on (a.PTID=b.PTID and a.LOID=b.LOID and a.GRNNO=b.NoFaktur and a.Tipe=b.Tipe)"
             " left join Inv_Order_Penjualan c on (b.PTID=c.PTID and b.LOID=c.LOID and b.Order_No=c.Order_No) where"
          << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), xFaktur)
          << " order by c.CustRefNo, b.Order_No, a.GRNNO";
    }
    // Slot 1 is the one slotOf gives for every index but 0, so the main list stays open beside the
    // lines.
    openSlot(1, s);
}

void clsAR_Tax::OpenDataLookUp()
{
    // Case and surrounding blanks are ignored, so " ttc" picks the same list as "TTC".
    const QString mode = LookTipe.trimmed().toUpper();
    Sql s;
    if (mode == QLatin1String("TTC") || mode == QLatin1String("TT")) {
        s << taxSettledHead() << scopeCondition(QStringLiteral("a."));
        if (mode == QLatin1String("TTC")) {
            s << " and a.Cust_Id=";
            s.bind(CUST_ID);
        }
        // Rounding the difference to two decimals keeps fractions of a cent from holding an
        // invoice open: 1000.004 less 1000 rounds to 0.00 and drops out.
        s << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Amount,0), 2) > 0 order by a.NoFaktur";
    } else if (mode == QLatin1String("DP")) {
        // Bayar is the amount allocated from down payments here, while Lunas still follows the
        // validations: an invoice of 1000 with 400 allocated and 250 validated shows 400 and a
        // share of 25. Allocations are summed before the join, so several of them do not repeat
        // the invoice row.
        s << " select a.*, isnull(b.DPAlloc,0) as Bayar, case when a.Total_Faktur=0 then '100.00 %' else "
          << clsAR::percentText(QStringLiteral("round(isnull(c.Amount,0)/a.Total_Faktur*100, 2)"))
          << " end as Lunas from v_AR a"
             " left join ( select PTID, LOID, NoFaktur, Tipe, sum(Amount) as DPAlloc from inv_DP_Alokasi"
             " group by PTID, LOID, NoFaktur, Tipe ) b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
             " left join v_Validasi_Piutang c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << " and a.Cust_Id=";
        s.bind(CUST_ID) << " and a.Posted=1 and a.DueDate>=";
        s.bind(TaxDate) << " and round(a.Total_Faktur - isnull(b.DPAlloc,0), 2) > 0"
                           " and round(a.Total_Faktur - isnull(c.Amount,0), 2) > 0 order by a.NoFaktur";
    } else {
        // No list of its own: an empty set, and whatever ran before is not run again.
        m_rs->reset(oCnn, QString());
        m_rs->finishLoad();
        return;
    }
    openInto(*m_rs, s);
}

void clsAR_Tax::GetData() { readRow(*m_rs); }

// Shared by GetData and FindTaxNo, so a row from either lands in the same fields. The columns are
// those of a tax record: BP_Id goes to CUST_ID and TaxRate to Kurs.
void clsAR_Tax::readRow(const db::Recordset& rs)
{
    readText(rs, "TaxNo", TaxNo);
    readDate(rs, "TaxDate", TaxDate);
    readText(rs, "BP_Id", CUST_ID);
    readText(rs, "Currencyid", CurrencyId);
    readDouble(rs, "TaxRate", Kurs);
    readDate(rs, "GLDate", GLDate);
}

bool clsAR_Tax::FindData(const QString& xFind, const QString& xPayNo)
{
    // Set before the query, which binds it twice, once for the settlements and once for the
    // invoice.
    TaxNo = xFind;
    // Leaving out payment xPayNo keeps its own lines from counting as already settled: with 300 in
    // payment A and 200 in payment B, passing A gives Bayar 200. Amounts are taken as absolute, so
    // a negative line adds to the sum.
    Sql s(" select a.*, isnull(b.Amount,0) as Bayar from v_AR a left join ( select PTID, LOID, InvoiceNo, Tipe,"
          " sum(abs(isnull(Amount,0))) as Amount from Inv_Validasi_Piutang_Detail where");
    s << scopeCondition() << " and PayNo<>";
    s.bind(xPayNo) << " and InvoiceNo=";
    s.bind(TaxNo) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                     " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                  << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), TaxNo);
    const auto rs = openNew(s);
    // A set that did not open and an invoice that does not exist both end here, so false does not
    // tell them apart. Kurs goes to 1 rather than 0, which leaves an amount multiplied by it
    // unchanged.
    if (!rs->isOpen() || rs->Eof()) {
        for (QString* t : {&TaxNo, &IsARModul, &CUST_ID, &SalesId, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId,
                           &ORDERNO, &Cust_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &Acc_Pendapatan, &Acc_Piutang,
                           &Acc_Disc, &Acc_PPN})
            t->clear();
        Terms = 0;
        TaxDate = DueDate = oSystem->today();
        Kurs = 1;
        PPN = DISC = JlhDisc = Bayar = 0;
        return false;
    }
    // Of an invoice row only the columns a tax row shares: the number sought stays in TaxNo.
    readDouble(*rs, "TaxRate", Kurs);
    readDate(*rs, "GLDate", GLDate);
    return true;
}

bool clsAR_Tax::FindTaxnoUnique(const QString& xFind)
{
    // One row is enough to prove the serial taken, hence the limit. False covers both no such row
    // and a set that did not open.
    Sql s(" select a.Autono from Inv_Tax a where");
    s << scopeCondition(QStringLiteral("a.")) << " and a.TaxNo=";
    s.bind(xFind) << " and a.Type='S' LIMIT 1";
    const auto rs = openNew(s);
    return rs->isOpen() && rs->RecordCount() > 0;
}

bool clsAR_Tax::FindTaxNo(const QString& xFind)
{
    // The invoice is looked up in the detail lines, and the header they belong to is returned.
    // When several records name the invoice, the first in Autono order is taken, so 12 wins over
    // 15.
    Sql s(" select a.* from Inv_Tax a inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Autono=b.Autono)"
          " where");
    s << scopeCondition(QStringLiteral("a.")) << " and b.DocNo=";
    s.bind(xFind) << " and b.DocTipe='S' order by a.Autono LIMIT 1";
    const auto rs = openNew(s);
    // Returns before the decree is looked up, so NoKMK and tglKMK keep what they held.
    if (!rs->isOpen() || rs->Eof()) {
        TaxNo.clear();
        CUST_ID.clear();
        CurrencyId.clear();
        Cust_Name.clear();
        TaxDate = oSystem->today();
        Kurs = 1;
        PPN = DISC = JlhDisc = 0;
        return false;
    }
    // Must come before the decree query, which binds the CurrencyId and TaxDate read here.
    readRow(*rs);
    // The exchange-rate decree in force on the tax date.
    Sql k(" select NoKMK, TglKMK from Inv_Tax_Rate where Currency_Id=");
    // The latest CurDate not after the tax date wins: with decrees of 1 and 8 March, a tax date of
    // 5 March takes the one of 1 March.
    k.bind(CurrencyId) << " and CurDate<=";
    k.bind(TaxDate) << " order by CurDate desc LIMIT 1";
    const auto decree = openNew(k);
    if (decree->isOpen() && !decree->Eof()) {
        NoKMK = decree->text(QStringLiteral("NoKMK"));
        // Today is the value that stands if the read below assigns no date.
        tglKMK = oSystem->today();
        readDate(*decree, "TglKMK", tglKMK);
    }
    // The result speaks for the tax record alone; a currency without a decree still gives true.
    return true;
}

void clsAR_Tax::OpenReportData()
{
    // "2" lists invoices still open, "1" those fully settled. Any other value applies no balance
    // test and, like "1", takes invoice dates from R_Date1 to R_Date2.
    const bool open = R_Tipe == QLatin1String("2");
    // Settlements count up to the last invoice date of an open list, else up to the end of the range.
    const QDate cutOff = open ? R_Date1 : R_Date2;
    Sql s(" select a.NoFaktur, a.TglFaktur, a.Cust_Id as cust_id, ");
    // With an address wanted, name, line break, address and city travel in the one column
    // cust_name. The isnull calls matter because a NULL part would turn the whole concatenation
    // NULL.
    if (R_Print_Address == QLatin1String("0")) {
        s << "a.Cust_Name as cust_name, ";
    } else {
        s << QStringLiteral("a.Cust_Name || ") + clsAR::lineBreak() + QStringLiteral(" || isnull(a.address,'') || ' ' || isnull(a.city,'') as cust_name, ");
    }
    // Settlements after the cut-off are left out of amount. For an invoice of 1000 with 600 paid
    // on 10 May and 400 on 20 May, a cut-off of 15 May gives 600, so an open list still shows it.
    s << " a.Currency_Id as currency_id, a.DueDate as duedate, getdate() as today, a.Total_Faktur,"
         " isnull(c.Total,0) as amount, a.Sales_Id || '-' || b.SalesName as Sales from v_AR a"
         " left join Inv_Sales b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Sales_Id=b.Sales_Id)"
         " left join ( select PTID, LOID, InvoiceNo, Tipe, sum(Total) as Total from v_Validasi_Piutang_Kas_Bank where todate(Tgl)<=";
    s.bind(cutOff) << " and" << scopeCondition()
                   << " group by PTID, LOID, InvoiceNo, Tipe ) c"
                      " on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe)"
                      " where a.Posted=1 and a.Currency_Id=";
    s.bind(R_Currency) << " and" << scopeCondition(QStringLiteral("a.")) << " and a.Cust_Id>=";
    // The customer range is a comparison of codes, both ends included.
    s.bind(R_Customer) << " and a.Cust_Id<=";
    s.bind(R_Customer2);
    if (!open) {
        s << " and a.TglFaktur>=";
        s.bind(R_Date1) << " and a.TglFaktur<=";
        s.bind(R_Date2);
    } else {
        s << " and a.TglFaktur<=";
        s.bind(R_Date1);
        // The age filter applies when R_ALL is "0", counting days up to the current date from the
        // invoice date (R_Check "1") or else the due date. Invoiced 1 June, due 1 July and run on
        // 11 July, an invoice is 40 or 10 days old, so a range of 1 to 30 lists it by due date
        // only.
        if (R_ALL == QLatin1String("0")) {
            const QString age = R_Check == QLatin1String("1") ? QStringLiteral("datediff('day', a.TglFaktur, todate(getdate()))")
                                                              : QStringLiteral("datediff('day', a.DueDate, todate(getdate()))");
            s << QStringLiteral(" and ") + age + QStringLiteral(">=");
            s.bind(R_Day1) << QStringLiteral(" and ") + age + QStringLiteral("<=");
            s.bind(R_Day2);
        }
    }
    // An overpaid invoice falls in neither group: 1000 with 1050 settled leaves -50, which is not
    // 0 and not above 0. It shows when R_Tipe is neither "1" nor "2".
    if (R_Tipe == QLatin1String("1"))
        s << " and round(a.Total_Faktur - isnull(c.Total,0), 2)=0";
    else if (open)
        s << " and round(a.Total_Faktur - isnull(c.Total,0), 2)>0";
    if (!R_Sales.isEmpty()) {
        s << " and a.Sales_Id=";
        s.bind(R_Sales);
    }
    s << " order by a.NoFaktur";
    openInto(*m_rs, s);
}

// TaxNo serves as the invoice number in the message, the hold and the removal, so it must not
// still carry a serial from FindTaxNo.
bool clsAR_Tax::DeleteData()
{
    // Held as its posting holds it, and deleted only while it is still unposted: one posted on another
    // workstation meanwhile stays, the operator told.
    return deleteHeld(QStringLiteral("Invoice ") + TaxNo,
                      QStringLiteral("select NoFaktur from Inv_AR where PTID=? and LOID=? and Tipe='S' and NoFaktur=? "
                                     "and coalesce(Posted,0)=0"),
                      {sPTID, sLOID, TaxNo}, {}, [&] {
                          return receivables::removeInvoiceRows(
                              [](const QString& sql, const QVariantList& params) {
                                  // Recorded before execution, so sSQL names the statement even
                                  // when it fails.
                                  sSQL = sql;
                                  return oCnn->execute(sql, params);
                              },
                              TaxNo);
                      });
}

MasterData::Sql clsAR_Tax::rangeCondition(const QString& a) const
{
    // The prefix must be the alias of the sales table in the caller's select. The IsARModul test
    // keeps other 'S' sales in the same date and number range out of the run.
    Sql s = postingRangeCondition(a, QStringLiteral("TglFaktur"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, QStringLiteral("S"));
    s << QStringLiteral(" and ") + a + QStringLiteral("IsARModul='1'");
    return s;
}

// Journals, Posted flags and order figures are committed together, after the range is held and the
// numbers to journal are checked. A refusal, an empty range or a failure ends the run earlier.
costing::PostResult clsAR_Tax::Post(bool xPost)
{
    // Posting: every unposted invoice of the range, journalled when it has an amount. Unposting: the posted ones
    // no validation names and not printed.
    Sql sel(" select a.NoFaktur, a.JlhFaktur, a.TglFaktur from Inv_Penjualan a where");
    sel << rangeCondition(QStringLiteral("a."));
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << " and a.Posted=1 and isnull(a.IsPrint,0)=0 and not exists (select 1 from v_Validasi_Piutang b"
               " where a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, QStringLiteral("a"));
    try {
        // Runs ahead of the transaction. The rows and numbers worked on are fetched after hold, so
        // they reflect the selection made under the lock.
        run.readBefore();
        db::TransactionGuard tx(*oCnn);
        // The costing lock, the invoices held and selected again, the gate on the earliest date.
        if (auto refused = run.hold(tx))
            return *refused;
        db::Recordset& rs = run.rows();
        const QStringList& numbers = run.numbers();
        QStringList journalled;
        // Posting skips invoices without a positive amount, while unposting takes every row and so
        // asks for journal removal even at zero. For amounts 500 and 0, posting journals the first
        // only.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (!xPost || rs.number(QStringLiteral("JlhFaktur")) > 0)
                journalled << rs.text(QStringLiteral("NoFaktur"));
        // The journal builder and the journal removal go by number: a receivable invoice of Inv_AR with the same
        // number would have its own journal written or removed by this run.
        for (const QString& no : journalled) {
            const auto clash = costing::query(QStringLiteral("select 1 from Inv_AR where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
                                              {sPTID, sLOID, no});
            // One shared number cancels the whole run, before any journal is touched. The rollback
            // precedes the alert, so the transaction is not kept open while the operator reads it.
            if (clash->RecordCount() > 0) {
                const QString text = QStringLiteral("No Faktur ") + no
                                     + QStringLiteral(" juga dipakai Nota Piutang, posting dibatalkan...!!!");
                tx.rollback();
                oSystem->SayAlert(text);
                return costing::PostResult::refused(text);
            }
        }
        if (numbers.isEmpty()) {
            tx.rollback();
            return run.finish({});
        }
        // Sized by the journals to handle, not the invoices selected. The pointer may be empty,
        // hence the test in the loop.
        std::unique_ptr<frmProcess> bar = frmProcess::forRun(int(journalled.size()));
        for (const QString& no : journalled) {
            if (bar)
                bar->Process();
            if (xPost)
                GenGLAR(no);
            else
                ledger::removeJournal(no, false);
        }
        bar.reset();
        // Uses the full number list rather than the journalled one, so an invoice of zero amount
        // gets its flag changed as well.
        costing::NumberList::exec(QStringLiteral("update Inv_Penjualan set ") + (xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0"))
                                      + QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur in"),
                                  {sPTID, sLOID}, numbers);
        // The sales orders these documents name count them (or no longer do).
        sales::orderfigures::keepForSales(numbers);
        // A failed commit is thrown so that it takes the same path as a failed statement.
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        return run.finish(numbers);
    } catch (const costing::DatabaseError& e) {
        // The transaction guard and the progress window are destroyed as the exception leaves the
        // try block, before the alert appears. The shared error state is cleared because the
        // operator has been told, and later code must not take it for a new failure.
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    } catch (const ledger::JournalError& e) {
        // A journal that cannot be built ends like a database error, with the posting range named
        // in the text.
        const QString text = clash::journalText(costing::documentRange(Post_Faktur1, Post_Faktur2), e.text());
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    }
}
