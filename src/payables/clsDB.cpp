/*
 * Reads debit notes to suppliers with the purchase returns they cover, and posts the notes to the
 * ledger. The header mode selects one of three statements: the period list, the open notes, or a
 * settlement report that reads payable invoices instead of notes. OpenDataDetail serves two
 * directions from one flag, showing the returns already on a note or those still free to be put on
 * one. Rows are read through readCommon alone, whether they come from the main set or from a
 * search by number.
 */
#include "payables/clsDB.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"

const QString clsDB::ReportMode = QStringLiteral("report");

clsDB::clsDB() : PayableDocument(1, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QStringLiteral("NOFAKTUR Desc")}, {LookUpMode, QString()}, {ReportMode, QString()}});
    m_lines = lineLayout(false);
}

clsDB::~clsDB() = default;

ui::ColumnLayout clsDB::lineLayout(bool lookup)
{
    // The picker query returns the number of a return as InvoiceNo, while stored lines carry it as
    // GRNNo, so the second column changes its source with the flag.
    return returnLineLayout(lookup, {{"PO", "Order_no", 1800, 0, "", "2"}, {"Doc No", lookup ? "Invoiceno" : "GrnNo", 1800, 0, "", ""}});
}

void clsDB::InitListField()
{
    // The note's own number, then the supplier's invoice number it answers.
    setLayout(noteListLayout({{"Doc No", "NOFAKTUR", 1200, 0, ""}, {"No Faktur", "InvoiceNo", 1300, 0, ""}},
                             {"Vendor", "Vendor_Name", 2500, 0, ""}, 900, 800));
}

MasterData::Sql clsDB::selectSql() const
{
    if (headerMode() == LookUpMode)
        return openSelect("v_Debit_Note");
    if (headerMode() != ReportMode)
        return periodSelect("v_Debit_Note");
    // The report rows: payable invoices with what cash and bank settled of them up to the cut-off.
    const bool open = R_Tipe == QLatin1String("2");
    // Payments are summed per invoice before the join, so an invoice paid as 100, 50 and 25 stays
    // one row with amount 175. The left join and isnull keep an unpaid invoice in the report with
    // amount 0.
    Sql s(" select a.NoFaktur, a.TglFaktur, a.Vendor_Id, a.Vendor_Name, a.Currency_Id, a.DueDate, getdate() as today,"
          " a.Total_Faktur, isnull(b.amount,0) as amount from v_AP a left join ( select PTID, LOID, InvoiceNo, Tipe,"
          " sum(Total) as amount from v_Validasi_Hutang_Kas_Bank where");
    s << scopeCondition() << " and Tgl<=";
    // For a range of 1 to 31 March, type "2" counts payments up to 1 March and the other types
    // those up to 31 March, both days included.
    s.bind(open ? R_Date1 : R_Date2) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                                        " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where";
    s << scopeCondition(QStringLiteral("a.")) << " and a.Posted=1 and a.Currency_Id=";
    s.bind(R_Currency) << " and a.Vendor_Id>=";
    s.bind(R_Supplier) << " and a.Vendor_Id<=";
    s.bind(R_Supplier2);
    // The settled amount is passed as its full expression because a where clause cannot refer to
    // the alias "amount" of the same select. This has to run before the order by is appended.
    reportCondition(s, R_Tipe, R_Date1, R_Date2, QStringLiteral("isnull(b.amount,0)"));
    s << " order by a.NoFaktur";
    return s;
}

void clsDB::OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }

// Takes the same route as the picker; only the mode differs, and it leads selectSql to the report
// statement.
void clsDB::OpenReportData() { DocumentData::OpenDataLookUp(ReportMode); }

void clsDB::OpenDataDetail(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, bool xLookup)
{
    LookUp = xLookup;
    m_lines = lineLayout(xLookup);
    Sql s;
    if (!xLookup) {
        // A covered line stays visible even if its return is not found in Inv_Pembelian; its
        // Order_No is then NULL.
        s << " select a.*, b.Order_No from Inv_AP_Detail a"
             " left join Inv_Pembelian b on (a.PTID=b.PTID and a.LOID=b.LOID and a.GRNNO=b.NoFaktur and a.GRNTipe=b.Tipe) where"
          << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), xFaktur) << " and a.Tipe='R' order by b.Order_No, a.GRNNO";
    } else {
        // A return is covered once: one named by a line of any payable (posted or not) is not offered. The older
        // debit notes kept among the purchases (IsAPModul '1') are no returns.
        s << " select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No, a.JlhFaktur as DPP,"
             " round(a.JlhFaktur * a.PctPPN / 100, 2) as PPN, a.Rate from Inv_Pembelian a where"
          << scopeCondition(QStringLiteral("a."))
          << " and not exists (select 1 from Inv_AP_Detail b where b.PTID=a.PTID and b.LOID=a.LOID and b.GRNNO=a.NoFaktur"
             " and b.GRNTipe=a.Tipe) and a.Vendor_Id=";
        s.bind(xSupplier) << " and a.Currency_Id=";
        // A NULL IsAPModul is taken as '0', so a return without a kind is still offered; a bare
        // comparison with NULL would drop it. The VAT offered is worked out per return: 1234.55 at
        // 11 percent is 135.8005, shown as 135.80.
        s.bind(xCurrency) << " and a.Posted=1 and a.Tipe='R' and isnull(a.IsAPModul,'0')='0' and a.TglFaktur<=";
        s.bind(R_Date1) << " order by a.Order_No, a.NoFaktur";
    }
    openSlot(1, s);
}

bool clsDB::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    if (findSettled("v_Debit_Note", number, payNo, [this](const db::Recordset& rs) { readCommon(rs); }))
        return true;
    // JUMLAH, Posted and the other properties left out here still hold the values of an earlier
    // note, so use them only after the answer true.
    clearCommon({&PPN, &DISC, &JlhDisc, &Bayar, &BayarDPP, &BayarPPN});
    return false;
}

// The input-tax invoice that billed the goods receipt of the first covered return.
bool clsDB::FindTaxNo(const QString& number)
{
    return notetax::readTaxNumbers(*this, number, "Inv_Pembelian", "Inv_Pembelian_Detail", "BatchFaktur", "B");
}

void clsDB::GetData() { readCommon(*m_rs); }

costing::PostResult clsDB::Post(bool xPost)
{
    // The numbers to journal arrive as lists, but GenGLDB takes a single number, hence the loop.
    return runPostRange(xPost, {"Inv_AP", "R", "GLDate", "", " and a.JlhFaktur > 0"}, [](const QStringList& part) {
        for (const QString& number : part)
            GenGLDB(number);
    });
}
