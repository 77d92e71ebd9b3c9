#include "receivables/clsNCredit.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"

clsNCredit::clsNCredit() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    Tanggal = DueDate = oSystem ? oSystem->today() : QDate::currentDate();
}

clsNCredit::~clsNCredit() = default;

void clsNCredit::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 800, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"},
               {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

// The older notes of the view with their settled tax base and share; the view also returns the notes of the
// receivable table, which carry a ledger date.
MasterData::Sql clsNCredit::head() const
{
    Sql s(QStringLiteral(" select a.*, isnull(b.Amount,0) as Bayar, case when a.Total_Faktur=0 then '100.00 %' else ")
          + clsAR::percentText(QStringLiteral("round(isnull(b.Amount,0)/a.Total_Faktur*100, 2)"))
          + QStringLiteral(" end as Lunas from v_Credit_Note a left join v_Validasi_Piutang b on (a.PTID=b.PTID and a.LOID=b.LOID"
                           " and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.IsARModul='1' and a.GLDate is null";
    return s;
}

MasterData::Sql clsNCredit::selectSql() const
{
    Sql s = head();
    s << " and month(a.TglFaktur)=";
    s.bind(Bulan) << " and year(a.TglFaktur)=";
    s.bind(Tahun) << " order by a.NoFaktur";
    return s;
}

void clsNCredit::OpenData() { openInto(*m_rs, selectSql()); }

void clsNCredit::OpenDataLookUp()
{
    Sql s = head();
    s << " and a.Cust_Id=";
    s.bind(CUST_ID) << " and a.Posted=1 and round(a.Total_Faktur - isnull(b.Amount,0), 2) > 0 order by a.NoFaktur";
    openInto(*m_rs, s);
}

void clsNCredit::GetData() { readRow(*m_rs); }

void clsNCredit::readRow(const db::Recordset& rs)
{
    readNoteHeader(rs, *this);
    readDouble(rs, "Total_Faktur", JUMLAH);
    JlhPPN = (JUMLAH - JlhDisc) * PPN / 100;
}

bool clsNCredit::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    Sql s(" select a.*, isnull(b.Amount,0) as Bayar from v_Credit_Note a left join ( select PTID, LOID, InvoiceNo, Tipe,"
          " sum(abs(isnull(Amount,0))) as Amount from Inv_Validasi_Piutang_Detail where");
    s << scopeCondition() << " and PayNo<>";
    s.bind(payNo) << " and InvoiceNo=";
    s.bind(number) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                      " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                   << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number);
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof()) {
        for (QString* t : {&NoFaktur, &IsARModul, &CUST_ID, &SalesId, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId,
                           &ORDERNO, &Cust_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &Acc_Pendapatan, &Acc_Piutang, &Acc_Disc,
                           &Acc_PPN})
            t->clear();
        Terms = 0;
        Tanggal = DueDate = oSystem->today();
        Kurs = 1;
        PPN = DISC = JlhDisc = Bayar = 0;
        return false;
    }
    readRow(*rs);
    return true;
}

bool clsNCredit::DeleteData()
{
    // Only an unposted older note.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=? and IsARModul='1'");
    return deleteUnposted(QStringLiteral("Nota Kredit ") + NoFaktur, QStringLiteral("select Posted from Inv_Penjualan") + where, {sPTID, sLOID, NoFaktur},
                          {{QStringLiteral("delete from Inv_Penjualan") + where, {}}});
}

costing::PostResult clsNCredit::Post(bool xPost)
{
    Sql sel(" select a.NoFaktur, a.TglFaktur, a.JlhFaktur from Inv_Penjualan a where");
    sel << postingRangeCondition(QStringLiteral("a."), QStringLiteral("TglFaktur"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2,
                                 QStringLiteral("R"))
        << " and a.IsARModul='1'";
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << " and a.Posted=1 and isnull(a.IsPrint,0)=0 and not exists (select 1 from Inv_Validasi_Piutang_Detail v"
               " where v.PTID=a.PTID and v.LOID=a.LOID and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe) order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert);
    const auto steps = receivables::creditNotePostingSteps(
        xPost, GenGLNCredit,
        QStringLiteral("update Inv_Penjualan set Posted=") + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
            + QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and IsARModul='1' and NoFaktur in"));
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
