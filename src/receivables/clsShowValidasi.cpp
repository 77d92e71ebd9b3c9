/*
 * Builds and runs the queries behind two read-only lists: the documents or cash notes linked to
 * one number, and one partner's settlements or product lines over a date range. In both classes
 * OpenData first sets the column layout for Mode and then opens the main record set with
 * selectSql, so the two methods must branch on Mode alike and agree on field names. The callers'
 * filters (Mode, Faktur, or Date1, Date2 and Code) must be set before OpenData, since the text and
 * its bound values are built from them at that moment.
 */
#include "receivables/clsShowValidasi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

namespace {

// A mode needs an entry here, a branch in selectSql and a layout in InitListField. One added here
// alone would run the product query under an empty layout.
const QStringList& drillDownModes()
{
    static const QStringList modes{"AR", "AP", "V_AR", "V_AP", "OB", "OP", "PR", "QT", "PJAP", "PJAR", "V_STOCK"};
    return modes;
}

}  // namespace

// The match is exact and case-sensitive: "AR" is known, "ar" is not.
bool clsShowValidasi::knownMode(const QString& mode) { return drillDownModes().contains(mode); }

void clsShowValidasi::OpenData()
{
    // Runs before the mode check, so an unknown mode also replaces the previous mode's columns,
    // with an empty layout.
    InitListField();
    // selectSql ends in a plain else that lists products. Without this check an unknown mode would
    // land there instead of showing nothing.
    if (!knownMode(Mode)) {
        // Closing drops the rows of an earlier mode, which would otherwise stay under the emptied
        // layout.
        m_rs->close();
        return;
    }
    openInto(*m_rs, selectSql());
}

// Most branches stop at an open "=" and share the bind of Faktur at the end. A branch with text
// after the value, or with no value, has to return by itself.
MasterData::Sql clsShowValidasi::selectSql() const
{
    // Picks the validation tables for the four validation modes: "AP" and "V_AP" end in "AP" and
    // read Inv_Validasi_Hutang, "AR" and "V_AR" read Inv_Validasi_Piutang. "PJAP" matches too, but
    // its branch does not use the table name.
    const bool payable = Mode.endsWith(QLatin1String("AP"));
    const QString head = payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang");
    Sql s;
    if (Mode == QLatin1String("AR") || Mode == QLatin1String("AP")) {
        // Faktur is an invoice number here, matched on the validation lines. The left join keeps a
        // validation that no cash note names yet, with Nota, TGL and Bayar NULL. Amount includes
        // VAT, a NULL PPN counting as 0, and Bayar drops the direction of the cash note: debet 0
        // and kredit 500 give 500.
        s << QStringLiteral(" select a.PayNo, a.PayDate, b.Amount + isnull(b.PPN,0) as Amount, c.Nota, c.TGL,"
                            " abs(c.debet-c.kredit) as Bayar from ")
                 + head + QStringLiteral(" a inner join ") + head
                 + QStringLiteral("_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.PayNo=b.PayNo)"
                                  " left join v_KasNota c on (b.PTID=c.PTID and b.LOID=c.LOID and b.PayNo=c.voucher) where")
          << scopeCondition(QStringLiteral("a.")) << " and b.InvoiceNo=";
    } else if (Mode == QLatin1String("V_AR") || Mode == QLatin1String("V_AP")) {
        // Here Faktur is the validation number itself, so the lines are not joined; they would
        // repeat each cash note once per line.
        s << QStringLiteral(" select c.Nota, c.TGL, abs(c.debet-c.kredit) as Bayar from ") + head
                 + QStringLiteral(" a left join v_KasNota c on (a.PTID=c.PTID and a.LOID=c.LOID and a.PayNo=c.voucher) where")
          << scopeCondition(QStringLiteral("a.")) << " and a.PayNo=";
    } else if (Mode == QLatin1String("OB")) {
        // Partners are matched by BP_Id alone, without company or location, and the inner join
        // leaves out a document whose partner has no Inv_BP row.
        s << " select a.NoFaktur as Doc_No, a.TglFaktur as Tgl_Faktur, b.BP_Name as Supplier, a.Keterangan from Inv_Pembelian a"
             " inner join Inv_BP b on (a.Vendor_Id=b.BP_Id) where"
          << scopeCondition(QStringLiteral("a.")) << " and a.Order_No=";
    } else if (Mode == QLatin1String("OP")) {
        s << " select a.NoFaktur as Doc_No, a.TglFaktur as Tgl_Faktur, b.BP_Name as Customer, a.Keterangan from Inv_Penjualan a"
             " inner join Inv_BP b on (a.Cust_Id=b.BP_Id) where"
          << scopeCondition(QStringLiteral("a.")) << " and a.Order_No=";
    } else if (Mode == QLatin1String("PR")) {
        s << " select a.Order_No as Doc_No, a.Tgl_Order as Tgl_Order, b.BP_Name as Supplier, a.Keterangan from Inv_Order_Pembelian a"
             " inner join Inv_Order_Pembelian_Detail aa on (a.PTID=aa.PTID and a.LOID=aa.LOID and a.Order_No=aa.Order_No)"
             " inner join Inv_BP b on (a.Vendor_Id=b.BP_Id) where"
          << scopeCondition(QStringLiteral("a.")) << " and aa.PRNO=";
        // The number sits on the order lines, so an order with three matching lines would come out
        // three times; the grouping reduces it to one row. It must follow the bound value, hence
        // the bind and return here.
        s.bind(Faktur) << " group by a.Order_No, a.Tgl_Order, b.BP_Name, a.Keterangan";
        return s;
    } else if (Mode == QLatin1String("QT")) {
        s << " select a.Order_No as Doc_No, c.Tgl_Order as Tgl_Faktur, b.BP_Name as Customer, c.Keterangan"
             " from Inv_Order_Penjualan_Detail a"
             " inner join Inv_Order_Penjualan c on (a.PTID=c.PTID and a.LOID=c.LOID and a.Order_No=c.Order_No)"
             " inner join Inv_BP b on (c.Customer_Id=b.BP_Id) where"
          << scopeCondition(QStringLiteral("a.")) << " and a.PRNO=";
        // Grouped for the same reason as "PR": several lines of one order may carry the number.
        s.bind(Faktur) << " group by a.Order_No, c.Tgl_Order, b.BP_Name, c.Keterangan";
        return s;
    } else if (Mode == QLatin1String("PJAP") || Mode == QLatin1String("PJAR")) {
        const bool ap = Mode == QLatin1String("PJAP");
        // Both modes name the partner column Customer, even for a vendor. The "PJAP" layout reads
        // that field under the caption Supplier, so a new alias has to be changed there too.
        s << QStringLiteral(" select c.NoFaktur as Doc_No, c.TglFaktur as Tgl_Faktur, b.BP_Name as Customer, a.DPP from ")
                 + (ap ? QStringLiteral("Inv_AP_DP a inner join Inv_AP c") : QStringLiteral("Inv_AR_DP a inner join Inv_AR c"))
                 + QStringLiteral(" on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.NoFaktur and a.Tipe=c.Tipe)"
                                  " inner join Inv_BP b on (")
                 + (ap ? QStringLiteral("c.Vendor_Id") : QStringLiteral("c.Cust_Id")) + QStringLiteral("=b.BP_Id) where")
          << scopeCondition(QStringLiteral("a.")) << " and a.DPNo=";
    } else {
        // The products are every company's: no company or location, and the number is not used.
        s << " select a.StockId, a.StockName from Inv_Stock a left join Inv_Stock_Images c on (a.StockId=c.StockId)"
             " where isnull(a.IsAktif,0)=0 and c.StockId is null order by a.StockId";
        // Returns before the shared bind, because this text has no place for a value. The left
        // join with the NULL test keeps just the products without a row in Inv_Stock_Images.
        return s;
    }
    s.bind(Faktur);
    return s;
}

// The second entry of each column must equal a column name or alias of the same mode's query in
// selectSql.
void clsShowValidasi::InitListField()
{
    // Columns without a caption show their field's name; those without a width keep a common width.
    if (Mode == QLatin1String("AR") || Mode == QLatin1String("AP"))
        setLayout({{"No Validasi", "PayNo", 1500, 0, ""},
                   {"Tgl Validasi", "PayDate", 1100, 0, "dd-MM-yyyy"},
                   {"Jumlah", "Amount", 1500, 1, "#,##0.00"},
                   {"Nota Kas", "Nota", 1500, 0, ""},
                   {"Tgl Lunas", "TGL", 1100, 0, "dd-MM-yyyy"},
                   {"Bayar", "Bayar", 1500, 1, "#,##0.00"}});
    else if (Mode == QLatin1String("V_AR") || Mode == QLatin1String("V_AP"))
        setLayout({{"Nota Kas", "Nota", 1500, 0, ""}, {"Tgl Lunas", "TGL", 1100, 0, "dd-MM-yyyy"}, {"Bayar", "Bayar", 1500, 1, "#,##0.00"}});
    else if (Mode == QLatin1String("OB"))
        setLayout({{"Doc No ", "Doc_No", 1500, 0, ""},
                   {"Tgl Terima", "Tgl_Faktur", 1100, 0, "dd-MM-yyyy"},
                   {"Supplier", "Supplier", 3000, 0, ""},
                   {"Keterangan", "Keterangan", 4000, 0, ""}});
    else if (Mode == QLatin1String("OP"))
        setLayout({{"Doc No ", "Doc_No", 1500, 0, ""},
                   {"Tgl Kirim", "Tgl_Faktur", 1100, 0, "dd-MM-yyyy"},
                   {"Customer", "Customer", 3000, 0, ""},
                   {"Keterangan", "Keterangan", 4000, 0, ""}});
    else if (Mode == QLatin1String("PR"))
        setLayout({{"Order No", "Doc_No", 1500, 0, ""},
                   {"Tgl Order", "Tgl_Order", 1100, 0, "dd-MM-yyyy"},
                   {"Supplier", "Supplier", 3000, 0, ""},
                   {"Keterangan", "Keterangan", 4000, 0, ""}});
    else if (Mode == QLatin1String("QT"))
        setLayout({{"Order No ", "Doc_No", 1500, 0, ""},
                   {"Tanggal", "Tgl_Faktur", 1100, 0, "dd-MM-yyyy"},
                   {"Customer", "Customer", 3000, 0, ""},
                   {"Keterangan", "Keterangan", 4000, 0, ""}});
    else if (Mode == QLatin1String("PJAP"))
        setLayout({{"No Faktur", "Doc_No", 1500, 0, ""},
                   {"Tgl Faktur", "Tgl_Faktur", 1100, 0, "dd-MM-yyyy"},
                   {"Supplier", "Customer", 3000, 0, ""},
                   {"DPP", "DPP", 1500, 1, "#,##0.00"}});
    else if (Mode == QLatin1String("PJAR"))
        setLayout({{"No Faktur", "Doc_No", 1500, 0, ""},
                   {"Tgl Faktur", "Tgl_Faktur", 1100, 0, "dd-MM-yyyy"},
                   {"Customer", "Customer", 3000, 0, ""},
                   {"DPP", "DPP", 1500, 1, "#,##0.00"}});
    else if (Mode == QLatin1String("V_STOCK"))
        setLayout({{"Kode Stock", "StockId", 3000, 0, ""}, {"Nama Stock", "StockName", 5000, 0, ""}});
    else
        setLayout({});
}

void clsShowLunas::OpenData()
{
    InitListField();
    openInto(*m_rs, selectSql());
}

// settlements() chooses between the two queries, and InitListField asks it too, so rows and
// columns stay in step. Values are bound in the order the text names them: Date1, Date2, Code.
MasterData::Sql clsShowLunas::selectSql() const
{
    Sql s;
    if (settlements()) {
        const bool ap = Mode == QLatin1String("AP");
        const QString head = ap ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang");
        s << QStringLiteral(" select b.InvoiceNo, d.TglFaktur, c.Nota, c.TGL, a.PayNo, a.PayDate, b.Amount from ") + head
                 + QStringLiteral(" a inner join ") + head
                 + QStringLiteral("_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.PayNo=b.PayNo) left join ")
                 + (ap ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR"))
                 + QStringLiteral(" d on (b.PTID=d.PTID and b.LOID=d.LOID and b.InvoiceNo=d.NoFaktur and b.Tipe=d.Tipe)"
                                  " left join v_kasnota_rekap c on (b.PTID=c.PTID and b.LOID=c.LOID and b.PayNo=c.VOUCHER) where")
          << scopeCondition(QStringLiteral("a.")) << " and c.TGL>=";
        // The date range is on the cash note, both ends included. Testing c.TGL, and the partner
        // on d, also removes the rows the left joins filled with NULL, so a validation without a
        // cash note is not listed.
        s.bind(Date1) << " and c.TGL<=";
        s.bind(Date2) << (ap ? " and a.Posted=1 and d.Vendor_Id=" : " and a.Posted=1 and d.Cust_Id=");
        s.bind(Code) << " order by b.InvoiceNo";
        return s;
    }
    // Any mode that is neither a settlement mode nor "BELI" reads the sales.
    const bool beli = Mode == QLatin1String("BELI");
    s << (beli ? " select a.TglFaktur, a.NoFaktur, c.StockName, b.Qty, b.Harga, b.PctDisc, b.PctDisc2 from Inv_Pembelian a"
                 " inner join Inv_Pembelian_Detail b"
               : " select a.TglFaktur, a.NoFaktur, c.StockName, b.Qty, b.Harga, b.PctDisc, b.PctDisc2 from Inv_Penjualan a"
                 " inner join Inv_Penjualan_Detail b")
      << " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
         " inner join Inv_Stock c on (b.StockId=c.StockId) where"
      << scopeCondition(QStringLiteral("a.")) << " and a.TglFaktur>=";
    s.bind(Date1) << " and a.TglFaktur<=";
    // Tipe keeps other kinds of document in the same table out, such as the sales returns stored
    // with 'R' in Inv_Penjualan.
    s.bind(Date2) << (beli ? " and a.Posted=1 and a.Tipe='B' and a.Vendor_Id=" : " and a.Posted=1 and a.Tipe='S' and a.Cust_Id=");
    s.bind(Code) << " order by a.TglFaktur desc, a.NoFaktur desc";
    return s;
}

void clsShowLunas::InitListField()
{
    if (settlements())
        setLayout({{"No Faktur", "InvoiceNo", 1500, 0, ""},
                   {"Tgl Faktur", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
                   {"Nota Kas", "Nota", 1500, 0, ""},
                   {"Tgl Lunas", "TGL", 1000, 0, "dd-MM-yyyy"},
                   {"Nota Validasi", "PayNo", 1500, 0, ""},
                   {"Tgl Validasi", "PayDate", 1000, 0, "dd-MM-yyyy"},
                   {"Jumlah", "Amount", 1500, 1, "#,##0.00"}});
    else
        setLayout({{"Tgl Faktur", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
                   {"No Faktur", "NoFaktur", 1500, 0, ""},
                   {"Nama Stock", "StockName", 3000, 0, ""},
                   {"Qty", "Qty", 1200, 1, "#,##0.00"},
                   {"Harga", "Harga", 1500, 1, "#,##0.00"},
                   {"Disc 1 ", "PctDisc", 600, 1, "#,##0.00"},
                   {"Disc 2", "PctDisc2", 600, 1, "#,##0.00"}});
}

// Adds up Amount over the rows now loaded, so it follows the last OpenData. The product list has
// no Amount column and gives 0, as does a closed record set. Signs are kept and a NULL adds 0:
// rows of 1000, -200 and NULL give 800.
double clsShowLunas::Total() const
{
    double sum = 0;
    const int col = m_rs->fieldIndex(QStringLiteral("Amount"));
    if (!m_rs->isOpen() || col < 0)
        return 0;
    for (int r = 0; r < m_rs->RecordCount(); ++r)
        sum += m_rs->valueAt(r, col).toDouble();
    return sum;
}
