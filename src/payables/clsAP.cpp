/*
 * Reads supplier invoices for lists, pickers and lookups by number. The header mode decides which
 * statement selectSql builds for the main set, while receipt lines and down payments are opened
 * apart from it, into slots 1 and 2. Both detail methods rebuild their column layout from the
 * lookup flag before they run the matching query, so the two have to be changed together. GetData
 * and FindData share readRow, which takes the record set as an argument and therefore fills the
 * same properties from either source.
 */
#include "payables/clsAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/LedgerInvoice.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

clsAP::clsAP() : PayableDocument(2, LayoutTime::AtCreation)
{
    // A virtual call inside a constructor runs this class's own version, so a class derived from
    // this one would have to set its differing columns itself.
    InitListField();
    declareModes({{ListMode, QStringLiteral("NOFAKTUR Desc")}, {LookUpMode, QString()}});
    m_lines = lineLayout(false);
    m_downPayments = downPaymentLayout(false);
}

clsAP::~clsAP() = default;

namespace {
// Gives the shared deduction query its payable tables and supplier column; only OpenDataDetail2
// uses it.
const ledgerinvoice::DeductionSide kDeductions{"Inv_AP", "Inv_AP_DP", "B", "Vendor_Id", "IsAPModul"};
}  // namespace

ui::ColumnLayout clsAP::lineLayout(bool lookup) { return ledgerinvoice::billedLayout(lookup, false, 1800); }

ui::ColumnLayout clsAP::downPaymentLayout(bool lookup) { return ledgerinvoice::deductionLayout(lookup); }

void clsAP::InitListField()
{
    // The second entry of each row names a result column. TOTALIDR is the alias written in
    // selectSql, so renaming it in one place only would cut the column off from its value.
    setLayout({{"Doc No", "NOFAKTUR", 1200, 0, ""},
               {"No Faktur", "InvoiceNo", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 900, 0, "dd-MM-yyyy"},
               {"PIB No", "PIB", 2000, 0, ""},
               {"Vendor", "Vendor_Name", 2500, 0, ""},
               {"Termin", "Terms", 600, 0, "#,##0"},
               {"Jth Tempo", "Duedate", 900, 0, "dd-MM-yyyy"},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Rate", "Rate", 800, 1, "#,##0.00"},
               {"Total", "JlhFaktur", 1300, 1, "#,##0.00"},
               {"PPN", "PPN", 1200, 1, "#,##0.00"},
               {"Grand Total", "Total_Faktur", 1500, 1, "#,##0.00"},
               {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"ADJ(Base)", "INVADJ", 1000, 1, "#,##0.00"},
               {"DPP(GL_IDR)", "TOTALIDR", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"GL Date", "GLDate", 900, 0, "dd-MM-yyyy"},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Free", "FreePPN", 600, 2, ""},
               {"DPP", "TotalDPP_IDR", 1300, 1, "#,##0.00"},
               {"Nama Perkiraan", "GLNAMAACC", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Modul", "IsAPModul", 500, 2, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsAP::selectSql() const
{
    // The home-currency base the ledger books, beside what validations have settled.
    const char* const booked = "(a.GRNDPP_IDR + isnull(a.DP_AP,0)) as TOTALIDR,";
    // The fragment ends in a comma because it is spliced into a column list. A NULL DP_AP counts
    // as 0, since a plain sum with NULL would make the whole base NULL: 5000 and NULL give 5000.
    return headerMode() == LookUpMode ? openSelect("v_AP", booked) : periodSelect("v_AP", booked);
}

void clsAP::OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }

void clsAP::OpenDataDetail(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, bool xLookup)
{
    m_lines = lineLayout(xLookup);
    Sql s;
    if (!xLookup) {
        // The left join keeps an invoice line whose receipt is not found, with Order_No then NULL.
        // GRNTipe is part of the match because Inv_Pembelian holds several kinds of document.
        s << " select a.*, b.Order_No from Inv_AP_Detail a"
             " left join Inv_Pembelian b on (a.PTID=b.PTID and a.LOID=b.LOID and a.GRNNO=b.NoFaktur and a.GRNTipe=b.Tipe) where"
          << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), xFaktur) << " and a.Tipe='B' order by b.Order_No, a.GRNNO";
    } else {
        // A receipt is billed once: one named by a line of any payable (posted or not) is not offered.
        s << " select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No, a.JlhFaktur as DPP, a.PPN as PPN, a.Rate"
             " from Inv_Pembelian a where"
          << scopeCondition(QStringLiteral("a."))
          << " and not exists (select 1 from Inv_AP_Detail b where b.PTID=a.PTID and b.LOID=a.LOID and b.GRNNO=a.NoFaktur"
             " and b.GRNTipe=a.Tipe) and a.Vendor_Id=";
        // Each bind directly follows the text that ends in its comparison, so a new condition must
        // keep its text and value together. The date bound is inclusive.
        s.bind(xSupplier) << " and a.Currency_Id=";
        s.bind(xCurrency) << " and a.Posted=1 and a.Tipe='B' and a.TglFaktur<=";
        s.bind(R_Date1) << " order by a.Order_No, a.NoFaktur";
    }
    openSlot(1, s);
}

void clsAP::OpenDataDetail2(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, bool xLookup)
{
    m_downPayments = downPaymentLayout(xLookup);
    openSlot(2, ledgerinvoice::deductionSelect(kDeductions, xFaktur, xSupplier, xCurrency, xLookup));
}

bool clsAP::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    if (findSettled("v_AP", number, payNo, [this](const db::Recordset& rs) { readRow(rs); }))
        return true;
    // The row readers skip columns that are NULL or absent, so without this reset the amounts of
    // the invoice read before would pass for those of the number not found.
    clearCommon({&JUMLAH, &PPN, &DISC, &JlhDisc, &JlhPPN, &Bayar, &BayarDPP, &BayarPPN, &Total_DPP, &Total_PPN, &TOTALGRN_DPP,
                 &Total_ADJ});
    PIB.clear();
    // A rate goes back to 1, not to 0 like the amounts, so multiplying by it changes nothing.
    TaxRate = 1;
    Posted = FreePPN = false;
    return false;
}

void clsAP::GetData() { readRow(*m_rs); }

void clsAP::readRow(const db::Recordset& rs)
{
    // Must come first: the adjustment below is multiplied by Kurs, which has to belong to this row
    // by then.
    readCommon(rs);
    readDouble(rs, "TaxRate", TaxRate);
    readTextOrEmpty(rs, "PIB", PIB);
    readDouble(rs, "GRNDPP_IDR", TOTALGRN_DPP);
    // The adjustment in the home currency; 0 when the row has none.
    QVariant adj;
    if (fieldValue(rs, "INVADJ", &adj) && !adj.isNull()) {
        bool ok = false;
        const double invAdj = adj.toDouble(&ok);
        // An INVADJ of 0.333 at Kurs 15250.5 is 5078.4165 and becomes 5078.42. Text that does not
        // convert to a number gives 0, as NULL does, so no adjustment is carried over from the row
        // before.
        Total_ADJ = ok ? clsSystem::XRound(invAdj * Kurs, 2) : 0;
    } else {
        Total_ADJ = 0;
    }
    readBool(rs, "FreePPN", FreePPN);
}
