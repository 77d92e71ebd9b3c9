#include "receivables/clsNK.h"

#include "documents/pattern/NoteTaxRecord.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/InvoicedDates.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"

clsNK::clsNK() : LedgerDocument(clsAR::receivables(), 1, LayoutTime::AtCreation)
{
    InitListField();
    m_lines = lineLayout(false);
    Tanggal = GLDate = DueDate = PajakTgl = PajakJualTgl = oSystem ? oSystem->today() : QDate::currentDate();
}

clsNK::~clsNK() = default;

ui::ColumnLayout clsNK::lineLayout(bool lookup)
{
    return returnLineLayout(lookup, {{"Cust Ref", "CustRefNo", 2000, 0, "", ""},
                                     {"PO", "Order_no", 1500, 0, "", ""},
                                     {"GRN No", lookup ? "Invoiceno" : "GRNNo", 1800, 0, "", ""}});
}

void clsNK::InitListField()
{
    setLayout(noteListLayout({{"No Faktur", "NOFAKTUR", 1200, 0, ""}}, {"Customer", "Cust_Name", 3000, 0, ""}, 1000, 700));
}

MasterData::Sql clsNK::selectSql() const
{
    // The sums of the validations over the period's notes alone. Only Inv_AR's notes have a GL date: the older
    // notes kept among the sales come with none and no period lists them. The sums are of the notes alone, not of
    // every document of the period: SQLite reads the notes' view as a co-routine and looks each of its rows up in
    // the sums by reading them through.
    Sql notes(" and x.Tipe='R' and x.GLDate>=");
    notes.bind(Periode1) << " and x.GLDate<=";
    notes.bind(Periode2);
    if (!ID.isEmpty()) {
        notes << " and x.CUST_ID=";
        notes.bind(ID);
    }
    Sql s = settledSelect("v_Credit_Note", QString(), documentsSettled("Inv_AR", notes));
    periodCondition(s, Periode1, Periode2, "Cust_Id", ID);
    return s;
}

void clsNK::OpenData()
{
    if (openInto(*m_rs, selectSql()))
        m_rs->setSort(QStringLiteral("NOFAKTUR Desc"));
}

void clsNK::OpenDataLookUp()
{
    // The sums of the validations over the customer's notes in the currency alone, of both tables the notes'
    // view unites.
    Sql notes(" and x.Tipe='R' and x.CUST_ID=");
    notes.bind(CUST_ID) << " and x.Currency_Id=";
    notes.bind(CurrencyId);
    Sql s = settledSelect("v_Credit_Note", QString(), documentsSettled({"Inv_AR", "Inv_Penjualan"}, notes));
    s << " and a.Cust_Id=";
    s.bind(CUST_ID) << " and a.Currency_Id=";
    s.bind(CurrencyId) << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Total,0), 2) > 0 order by a.NoFaktur";
    openInto(*m_rs, s);
}

void clsNK::OpenDataDetail(const QString& xFaktur, const QString& xSupplier, const QString& xCurrency, const QString& xSales,
                           bool xLookup)
{
    m_lines = lineLayout(xLookup);
    Sql s;
    if (!xLookup) {
        s << " select a.*, b.Order_No, c.CustRefNo from Inv_AR_Detail a"
             " left join Inv_Penjualan b on (a.PTID=b.PTID and a.LOID=b.LOID and a.GRNNO=b.NoFaktur and a.Tipe=b.Tipe)"
             " left join Inv_Order_Penjualan c on (b.PTID=c.PTID and b.LOID=c.LOID and b.Order_No=c.Order_No) where"
          << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), xFaktur)
          << " and a.Tipe='R' order by c.CustRefNo, b.Order_No, a.GRNNO";
    } else {
        // Real returns only: the older credit notes share the table and kind.
        s << " select 0 as Cek, a.NoFaktur as InvoiceNo, a.Order_No, c.CustRefNo, a.JlhFaktur as DPP,"
             " round(a.JlhFaktur*a.PctPPN/100, 2) as PPN, a.Rate from Inv_Penjualan a"
             " left join Inv_Order_Penjualan c on (a.PTID=c.PTID and a.LOID=c.LOID and a.Order_No=c.Order_No)"
             " left join Inv_AR_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.GRNNO and a.Tipe=b.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << " and b.NoFaktur is null and a.CUST_ID=";
        s.bind(xSupplier) << " and a.Currency_Id=";
        s.bind(xCurrency) << " and isnull(a.Sales_Id,'')=";
        s.bind(xSales) << " and a.Posted=1 and a.Tipe='R' and isnull(a.IsARModul,'0')='0' and a.TglFaktur<=";
        s.bind(R_Date1) << " order by c.CustRefNo, a.Order_No, a.NoFaktur";
    }
    openSlot(1, s);
}

void clsNK::GetData() { readRow(*m_rs); }

void clsNK::readRow(const db::Recordset& rs)
{
    readNoteHeader(rs, *this);
    // No row carries charges: the property keeps its value.
    readFields(rs, {{"TaxRate", &TaxRate}, {"JlhFaktur", &JUMLAH}, {"PPN", &JlhPPN}, {"Charges", &Charges},
                    {"GLDate", &GLDate}, {"BayarDPP", &BayarDPP}, {"BayarPPN", &BayarPPN}});
    // An older note has no home-currency amounts of its own: its base at its rate, no VAT.
    QVariant home;
    if (fieldValue(rs, "TotalDPP_IDR", &home) && home.isNull() && rs.fieldIndex(QStringLiteral("JlhFaktur")) >= 0) {
        Total_DPP = clsSystem::XRound(JUMLAH * Kurs, 2);
        Total_PPN = 0;
    } else {
        readDouble(rs, "TotalDPP_IDR", Total_DPP);
        readDouble(rs, "TotalPPN_IDR", Total_PPN);
    }
}

void clsNK::clearNote()
{
    for (QString* t : {&NoFaktur, &IsARModul, &CUST_ID, &SalesId, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId,
                       &ORDERNO, &Cust_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &Acc_Pendapatan, &Acc_Piutang, &Acc_Disc,
                       &Acc_PPN})
        t->clear();
    Terms = 0;
    Tanggal = DueDate = oSystem->today();
    Kurs = TaxRate = 1;
    for (double* d : {&PPN, &DISC, &JlhDisc, &Bayar, &BayarDPP, &BayarPPN, &Total_DPP, &Total_PPN})
        *d = 0;
}

bool clsNK::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    // Every column afresh: a NULL of this note never leaves the previous note's value behind.
    const bool found = findSettled("v_Credit_Note", number, payNo, [this](const db::Recordset& rs) {
        clearNote();
        JUMLAH = JlhPPN = 0;
        Posted = false;
        GLDate = QDate();
        readRow(rs);
    });
    if (!found)
        clearNote();
    return found;
}

// The output-tax invoice of the sale the first covered return came from.
bool clsNK::FindTaxNo(const QString& number)
{
    return notetax::readTaxNumbers(*this, number, "Inv_Penjualan", "Inv_Penjualan_Detail", "FakturJual", "S");
}

bool clsNK::DeleteData()
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=?");
    // The returns it covers are given the ledger dates of the other notes first, while its lines are there.
    const invoiced::Statement leaving = invoiced::leaving(invoiced::Side::Receivable, QStringLiteral("R"), NoFaktur);
    return deleteUnposted(
        QStringLiteral("Nota Kredit ") + NoFaktur, QStringLiteral("select Posted from Inv_AR") + where, {sPTID, sLOID, NoFaktur},
        {{leaving.sql, leaving.params},
         {QStringLiteral("delete from Inv_AR_Detail") + where, {}},
         {QStringLiteral("delete from Inv_AR") + where, {}},
         {QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='R' and DocNo=?"), {}},
         {QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and not exists (select 1 from Inv_Tax_Detail b"
                         " where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID and b.Autono=Inv_Tax.Autono)"),
          QVariantList{sPTID, sLOID}}},
        // Nor while a validation settles it.
        [this] {
            nErrNo = 0;
            if (drawn::notHeld("creditNote", NoFaktur))
                return Verdict::Delete;
            if (nErrNo != -1)
                return Verdict::Failed;
            oSystem->SayAlert(sErrMsg);
            nErrNo = 0;
            sErrMsg.clear();
            return Verdict::Keep;
        },
        {},
        // Nor one whose ledger date, as stored now, is in a closed period or on or before the lock date.
        {QStringLiteral("select GLDate from Inv_AR") + where, true, true});
}
