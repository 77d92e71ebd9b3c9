/*
 * Writes the SQL behind the receivable invoice list, its pickers and its detail sets, and copies
 * result rows into the invoice properties. For the header set, selectSql picks a branch by mode
 * and binds whatever the filter properties hold at that moment, so period, customer, currency and
 * dates must be set before an Open call. Billed sales go to slot 1 and deductions to slot 2, each
 * with its layout rebuilt first. GetData and FindData both fill the properties through readRow.
 */
#include "receivables/clsAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/LedgerInvoice.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

const LedgerDocument::Side& clsAR::receivables()
{
    // Static because the constructor hands this to the base class before the members of clsAR
    // exist, and because callers get a reference that has to outlive the call.
    static const Side side{"v_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Acc_Pendapatan", "ac.GLNAMAACC"};
    return side;
}

clsAR::clsAR() : LedgerDocument(receivables(), 2, LayoutTime::AtCreation)
{
    InitListField();
    // The list names its sort order here because its branch in selectSql writes none; the four
    // pickers have an empty one, since each of their queries ends in its own order by.
    declareModes({{ListMode, QStringLiteral("NOFAKTUR Desc")},
                  {QStringLiteral("TTC"), QString()},
                  {QStringLiteral("AR"), QString()},
                  {QStringLiteral("TT"), QString()},
                  {QStringLiteral("DP"), QString()}});
    m_lines = lineLayout(false);
    m_downPayments = downPaymentLayout(false);
}

ui::ColumnLayout clsAR::lineLayout(bool lookup) { return ledgerinvoice::billedLayout(lookup, true, 1500); }

ui::ColumnLayout clsAR::downPaymentLayout(bool lookup) { return ledgerinvoice::deductionLayout(lookup); }

clsAR::~clsAR() = default;

QString clsAR::lineBreak()
{
    return oCnn->backend() == db::Backend::PostgreSQL ? QStringLiteral("chr(13) || chr(10)") : QStringLiteral("char(13, 10)");
}

void clsAR::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 1200, 0, ""},
               {"Tanggal", "TglFaktur", 900, 0, "dd-MM-yyyy"},
               {"GL Date", "GLDate", 900, 0, "dd-MM-yyyy"},
               {"Cust Date", "CustRecDate", 900, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 700, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Total", "JlhFaktur", 1300, 1, "#,##0.00"},
               {"PPN", "PPN", 1200, 1, "#,##0.00"},
               {"Grand Total", "Total_Faktur", 1500, 1, "#,##0.00"},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"Jth Tempo", "Duedate", 1000, 0, "dd-MM-yyyy"},
               {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Notes", "Notes", 3500, 0, ""},
               {"Free", "FreePPN", 600, 2, ""},
               {"DPP", "DPP", 1300, 1, "#,##0.00"},
               {"Nama Perkiraan", "GLNAMAACC", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Modul", "IsARModul", 500, 2, ""},
               {"Inv", "PrnInv", 500, 2, ""},
               {"FP", "PrnFP", 500, 2, ""},
               {"KW", "PrnKW", 500, 2, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsAR::selectSql() const
{
    const QString& mode = headerMode();
    if (mode == PostRunMode || mode == UnpostRunMode)
        return runSelection(mode == PostRunMode);
    if (mode == QLatin1String("DP")) {
        // Open after the down-payment allocations and after the validations.
        Sql s(" select a.*, round(a.JlhFaktur*11/12, 2) as dpp, isnull(b.DPAlloc,0) as Bayar,"
              " case when a.Total_Faktur=0 then '100.00 %' else ");
        // Bayar and Lunas have different sources here: the down-payment allocations and the
        // validations. An invoice of 1,000 with 400 allocated and 250 validated shows Bayar 400
        // and Lunas 25.00 %. The case before this keeps a total of 0 out of the division.
        s << percentText(QStringLiteral("round(isnull(c.Amount,0)/a.Total_Faktur*100, 2)"))
          << " end as Lunas, ac.GLNAMAACC from v_AR a"
             " left join ( select PTID, LOID, NoFaktur, Tipe, sum(Amount) as DPAlloc from inv_DP_Alokasi"
             " group by PTID, LOID, NoFaktur, Tipe ) b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
             " left join v_GLACC ac on (a.Acc_Pendapatan=ac.GLNOACC)"
             " left join v_Validasi_Piutang c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << " and a.Cust_Id=";
        s.bind(CUST_ID) << " and a.Posted=1 and a.DueDate>=";
        // Each test stands on its own: with a total of 1,000, 600 allocated and 700 validated, the
        // invoice stays listed, as 400 and 300 are open. isnull is needed because an invoice
        // without allocations or validations has no joined row, and a comparison with NULL would
        // drop it.
        s.bind(Tanggal) << " and round(a.Total_Faktur - isnull(b.DPAlloc,0), 2) > 0"
                           " and round(a.Total_Faktur - isnull(c.Amount,0), 2) > 0 order by a.NoFaktur";
        return s;
    }
    // The invoices of v_AR with what validations have settled of them, the share settled and the name of the
    // revenue account: the head of the list and of the picker lists other than "DP". A picker of one customer's
    // invoices sums the validations of that customer's invoices alone, the list those of the period's invoices.
    const bool ofCustomer = mode == QLatin1String("TTC") || mode == QLatin1String("AR");
    const bool list = !ofCustomer && mode != QLatin1String("TT");
    const QString listed = ID.trimmed().isEmpty() ? QString() : ID;
    // The settled sums are narrowed by the same customer, currency or period as the invoices
    // listed; a narrower sum would make settled invoices look open. TTC passes no currency because
    // a validation in any currency counts, and TT passes nothing because it runs across customers.
    Sql s = settledSelect("v_AR", QStringLiteral("round(a.JlhFaktur*11/12, 2) as dpp,"),
                          ofCustomer ? partnerSettled("Inv_AR", "Cust_Id", CUST_ID, mode == QLatin1String("AR") ? CurrencyId : QString())
                          : list     ? periodSettled("Inv_AR", Periode1, Periode2, "Cust_Id", listed)
                                     : Sql());
    if (mode == QLatin1String("TTC")) {
        // Not touched by any validation yet.
        s << " and a.Cust_Id=";
        // The test is a missing joined row, not an open amount: an invoice validated for even a
        // part of its total leaves this picker, though AR may still offer it.
        s.bind(CUST_ID) << QStringLiteral(" and a.Posted=1 and b.InvoiceNo is null order by ") + sortedOutsideIndex(QStringLiteral("a.NoFaktur"));
    } else if (mode == QLatin1String("AR")) {
        // Open after what is validated, the VAT of a VAT-free invoice counting as settled.
        s << " and a.Cust_Id=";
        s.bind(CUST_ID) << " and a.Currency_Id=";
        // With a total of 1,110, of which 110 is VAT, and 1,000 validated, a VAT-free invoice
        // comes to 1,110 - (1,000 + 110) = 0 and drops out; any other has 110 open and stays.
        // Rounding to the cent stops a floating-point remainder from counting as open.
        s.bind(CurrencyId) << " and a.Posted=1 and round(a.Total_Faktur - (isnull(b.Total,0)"
                              " + case when a.FreePPN=1 then isnull(a.PPN,0) else 0 end), 2) > 0"
                           << QStringLiteral(" order by ") + sortedOutsideIndex(QStringLiteral("a.NoFaktur"));
    } else if (mode == QLatin1String("TT")) {
        s << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Total,0), 2) > 0 order by a.NoFaktur";
    } else {
        // The list: the invoices of a GL-date period, of one customer when ID is set.
        periodCondition(s, Periode1, Periode2, "Cust_Id", listed);
    }
    return s;
}

// selectSql compares modes exactly, so " ttc " has to become "TTC" first.
void clsAR::OpenDataLookUp() { DocumentData::OpenDataLookUp(LookTipe.trimmed().toUpper()); }

void clsAR::OpenDataDetail(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, const QString&,
                           bool xLookup)
{
    m_lines = lineLayout(xLookup);
    Sql s;
    if (!xLookup) {
        // The left joins keep a billed line whose sale or order is not found, with those columns
        // NULL. Tipe 'S' keeps out credit-note lines stored in the same table.
        s << " select a.*, b.Order_No, c.CustRefNo from Inv_AR_Detail a"
             " left join Inv_Penjualan b on (a.PTID=b.PTID and a.LOID=b.LOID and a.GRNNO=b.NoFaktur and a.Tipe=b.Tipe)"
             " left join Inv_Order_Penjualan c on (b.PTID=c.PTID and b.LOID=c.LOID and b.Order_No=c.Order_No) where"
          << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), xFaktur)
          << " and a.Tipe='S' order by c.CustRefNo, b.Order_No, a.GRNNO";
    } else {
        // A sale is billed at its amount less its header discount: the tax base its own VAT stands on.
        s << " select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No, c.CustRefNo, a.JlhFaktur - isnull(a.JLHDISC,0) as DPP,"
             " a.PPN as PPN, a.Rate"
             " from Inv_Penjualan a"
             " left join Inv_Order_Penjualan c on (a.PTID=c.PTID and a.LOID=c.LOID and a.Order_No=c.Order_No)"
             " left join Inv_AR_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.GRNNO and a.Tipe=b.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << " and b.NoFaktur is null and a.CUST_ID=";
        // The invoice naming a sale need not be posted: its line alone takes the sale off this
        // picker. A sale of 1,000 with a header discount of 100 is offered at a DPP of 900.
        s.bind(xSupplier) << " and a.Currency_Id=";
        s.bind(xCurrency) << " and a.Posted=1 and a.Tipe='S' and isnull(a.IsCancel,0)=0 and a.TglFaktur<=";
        s.bind(R_Date1) << " order by c.CustRefNo, a.Order_No, a.NoFaktur";
    }
    openSlot(1, s);
}

void clsAR::OpenDataDetail2(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, bool xLookup)
{
    static const ledgerinvoice::DeductionSide deductions{"Inv_AR", "Inv_AR_DP", "S", "CUST_ID", "IsARModul"};
    m_downPayments = downPaymentLayout(xLookup);
    openSlot(2, ledgerinvoice::deductionSelect(deductions, xFaktur, xSupplier, xCurrency, xLookup));
}

bool clsAR::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    if (findSettled("v_AR", number, payNo, [this](const db::Recordset& rs) { readRow(rs); }))
        return true;
    clearHeader();
    return false;
}

void clsAR::clearHeader()
{
    for (QString* t : {&Tax_Desc, &Acc_Pendapatan, &Acc_Piutang, &Acc_Disc, &Acc_PPN, &BankAcc, &ORDERNO, &NoFaktur,
                       &SalesId, &CUST_ID, &Uraian, &IsARModul, &CurrencyId, &Notes, &NotesPIC, &CustRefNo, &SPPB,
                       &NotesUpdate})
        t->clear();
    for (double* d : {&JUMLAH, &Total_DPP, &Total_PPN, &Bayar, &DISC, &Charges, &JlhDisc, &PPN, &JlhPPN, &BayarDPP,
                      &BayarPPN})
        *d = 0;
    Kurs = 1;
    TaxRate = 1;
    Terms = 0;
    Tanggal = DueDate = NotesDate = oSystem->today();
    PrnInv = PrnFP = PrnKW = Posted = FreePPN = false;
}

// Needs the main set open on a row, since m_rs is used without a test.
void clsAR::GetData() { readRow(*m_rs); }

// A column added here enters the text of a list row and the freshly read one of the other form
// alike, so the two stay comparable; the list's rows and v_AR must both carry it.
QString clsAR::approvalState(const db::Recordset& row)
{
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "TglFaktur", "GLDate", "DueDate", "Cust_Id", "Currency_Id", "Order_No"},
                                      {"Posted", "FreePPN", "IsCancel", "Rate", "TaxRate", "JlhFaktur", "PPN", "JlhDisc",
                                       "TotalDPP_IDR", "TotalPPN_IDR"});
}

QString clsAR::approvalState(const QString& number) const
{
    Sql s(" select * from v_AR where");
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), number);
    return DocumentApproval::stateNow(s, &clsAR::approvalState);
}

void clsAR::readRow(const db::Recordset& rs)
{
    readBool(rs, "PrnInv", PrnInv);
    readBool(rs, "PrnFP", PrnFP);
    readBool(rs, "PrnKW", PrnKW);
    readText(rs, "Acc_Pendapatan", Acc_Pendapatan);
    readText(rs, "Acc_Piutang", Acc_Piutang);
    readText(rs, "Acc_disc", Acc_Disc);
    readText(rs, "Acc_ppn", Acc_PPN);
    readBool(rs, "Posted", Posted);
    readText(rs, "AccNo", BankAcc);
    readTextOrEmpty(rs, "Order_No", ORDERNO);
    readText(rs, "NoFaktur", NoFaktur);
    readDate(rs, "TglFaktur", Tanggal);
    readDate(rs, "GLDate", GLDate);
    readDate(rs, "DueDate", DueDate);
    readText(rs, "Sales_Id", SalesId);
    readText(rs, "Cust_Id", CUST_ID);
    readText(rs, "Keterangan", Uraian);
    readText(rs, "IsARModul", IsARModul);
    readText(rs, "Currency_id", CurrencyId);
    readInt(rs, "Terms", Terms);
    readDouble(rs, "JlhFaktur", JUMLAH);
    readDouble(rs, "TOTALDPP_IDR", Total_DPP);
    readDouble(rs, "TOTALPPN_IDR", Total_PPN);
    // The meaning follows the query: FindData delivers what validations settled, the DP picker
    // what allocations took.
    readDouble(rs, "Bayar", Bayar);
    readDouble(rs, "PCTDISC", DISC);
    // No row carries charges: the property keeps its value.
    readDouble(rs, "Charges", Charges);
    readDouble(rs, "Rate", Kurs);
    readDouble(rs, "TaxRate", TaxRate);
    readDouble(rs, "JlhDisc", JlhDisc);
    // The names cross: property PPN takes column PCTPPN, while column PPN goes into JlhPPN.
    readDouble(rs, "PCTPPN", PPN);
    readDouble(rs, "PPN", JlhPPN);
    readDouble(rs, "BayarDPP", BayarDPP);
    readDouble(rs, "BayarPPN", BayarPPN);
    readBool(rs, "FreePPN", FreePPN);
    readTextOrEmpty(rs, "Notes", Notes);
    readText(rs, "NotesPIC", NotesPIC);
    readTextOrEmpty(rs, "CustRefNo", CustRefNo);
    readTextOrEmpty(rs, "SPPB", SPPB);
    QVariant v;
    if (fieldValue(rs, "NotesUpdate", &v) && !v.isNull()) {
        QDateTime t = v.toDateTime();
        // When the value does not convert by itself, its first 19 characters are parsed:
        // "2024-03-05T14:07:33.120" is cut after the seconds and becomes "05-03-2024 14:07". A
        // value that still cannot be read leaves NotesUpdate as it was.
        if (!t.isValid())
            t = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
        if (t.isValid())
            NotesUpdate = t.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    }
    // NULL is handled here because readDate would leave the receive date of the invoice held
    // before; a row without the column changes nothing.
    if (fieldValue(rs, "CustRecDate", &v)) {
        if (v.isNull())
            NotesDate = zeroDate();
        else
            readDate(rs, "CustRecDate", NotesDate);
    }
}
