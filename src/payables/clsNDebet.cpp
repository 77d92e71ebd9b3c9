#include "payables/clsNDebet.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "payables/clsAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

clsNDebet::clsNDebet() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    Tanggal = DueDate = oSystem ? oSystem->today() : QDate::currentDate();
}

clsNDebet::~clsNDebet() = default;

QList<clsSystem::NumberTable> clsNDebet::numberSeries()
{
    return {{QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
            {QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
}

void clsNDebet::InitListField()
{
    setLayout({{"No Faktur", "NOFAKTUR", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Vendor", "Vendor_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 800, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"},
               {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
               {"Lunas(%)", "Lunas", 900, 1, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

// The older notes with their supplier's name, total, settled tax base and settled share.
MasterData::Sql clsNDebet::head() const
{
    Sql s(QStringLiteral(" select a.*, isnull(v.Vendor_Name,'') as Vendor_Name,"
                         " isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) as Total_Faktur,"
                         " isnull(b.Amount,0) as Bayar,"
                         " case when isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0)=0 then '100.00 %' else ")
          + clsAP::percentText(QStringLiteral("round(isnull(b.Amount,0)/(isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0))*100, 2)"))
          + QStringLiteral(" end as Lunas from Inv_Pembelian a"
                           " left join Inv_Supplier v on (a.PTID=v.PTID and a.LOID=v.LOID and a.Vendor_Id=v.Vendor_Id)"
                           " left join v_Validasi_Hutang b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo"
                           " and a.Tipe=b.Tipe) where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='R' and a.IsAPModul='1'";
    return s;
}

MasterData::Sql clsNDebet::selectSql() const
{
    Sql s = head();
    s << " and month(a.TglFaktur)=";
    s.bind(Bulan) << " and year(a.TglFaktur)=";
    s.bind(Tahun) << " order by a.NoFaktur";
    return s;
}

void clsNDebet::OpenData() { openInto(*m_rs, selectSql()); }

void clsNDebet::OpenDataLookUp()
{
    Sql s = head();
    s << " and a.Vendor_Id=";
    s.bind(VENDOR_ID) << " and a.Posted=1"
                         " and round(isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) - isnull(b.Amount,0), 2) > 0"
                         " order by a.NoFaktur";
    openInto(*m_rs, s);
}

void clsNDebet::GetData() { readRow(*m_rs); }

void clsNDebet::readRow(const db::Recordset& rs)
{
    readNoteHeader(rs, *this);
    readDouble(rs, "Total_Faktur", JUMLAH);
    JlhPPN = (JUMLAH - JlhDisc) * PPN / 100;
}

bool clsNDebet::FindData(const QString& number, const QString& payNo)
{
    NoFaktur = number;
    Sql s(" select a.*, isnull(v.Vendor_Name,'') as Vendor_Name,"
          " isnull(a.JlhFaktur,0) - isnull(a.JlhDisc,0) + isnull(a.PPN,0) as Total_Faktur, isnull(b.Amount,0) as Bayar"
          " from Inv_Pembelian a"
          " left join Inv_Supplier v on (a.PTID=v.PTID and a.LOID=v.LOID and a.Vendor_Id=v.Vendor_Id)"
          " left join ( select PTID, LOID, InvoiceNo, Tipe, sum(abs(isnull(Amount,0))) as Amount from Inv_Validasi_Hutang_Detail where");
    s << scopeCondition() << " and PayNo<>";
    s.bind(payNo) << " and InvoiceNo=";
    s.bind(number) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                      " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                   << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number)
                   << " and a.Tipe='R' and a.IsAPModul='1'";
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof()) {
        for (QString* t : {&NoFaktur, &IsAPModul, &VENDOR_ID, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId, &ORDERNO,
                           &Vendor_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &Acc_Biaya, &Acc_Hutang, &Acc_Disc, &Acc_PPN})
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

bool clsNDebet::DeleteData()
{
    // Only an unposted older note; a purchase return of the table is never touched.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=? and IsAPModul='1'");
    return deleteUnposted(QStringLiteral("Nota Debet ") + NoFaktur, QStringLiteral("select Posted from Inv_Pembelian") + where, {sPTID, sLOID, NoFaktur},
                          {{QStringLiteral("delete from Inv_Pembelian") + where, {}}});
}

costing::PostResult clsNDebet::Post(bool xPost)
{
    Sql sel(" select a.NoFaktur, a.TglFaktur, a.JlhFaktur from Inv_Pembelian a where");
    sel << scopeCondition(QStringLiteral("a.")) << " and a.TglFaktur>=";
    sel.bind(Post_Date1) << " and a.TglFaktur<=";
    sel.bind(Post_Date2) << " and a.NoFaktur>=";
    sel.bind(Post_Faktur1) << " and a.NoFaktur<=";
    sel.bind(Post_Faktur2) << " and a.Tipe='R' and a.IsAPModul='1'";
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << " and a.Posted=1 and not exists (select 1 from Inv_Validasi_Hutang_Detail v"
               " where v.PTID=a.PTID and v.LOID=a.LOID and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe) order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert);
    documents::PostingSteps steps;
    // Posting journals the notes with an amount; unposting removes whatever journal each one has.
    if (xPost)
        steps.journalled = [](db::Recordset& rows, const QStringList&) {
            QStringList out;
            for (; !rows.Eof(); rows.MoveNext())
                if (rows.number(QStringLiteral("JlhFaktur")) > 0)
                    out << rows.value(0).toString();
            return out;
        };
    steps.journal = [xPost](const QStringList& part) {
        if (!xPost) {
            ledger::removeJournals(part, false);
            return;
        }
        for (const QString& no : part)
            GenGLReturBeli(no, QStringLiteral("2"));
    };
    steps.flagUpdate = QStringLiteral("update Inv_Pembelian set Posted=") + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
                       + QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and IsAPModul='1' and NoFaktur in");
    steps.flagParams = {sPTID, sLOID};
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
