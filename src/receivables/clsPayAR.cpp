#include "receivables/clsPayAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "receivables/clsAR.h"

namespace {

// The net of a validation's lines (NULL for one without lines) as the column Jumlah of alias a.
QString netColumn()
{
    return QStringLiteral("(select sum(isnull(d.Amount,0) + isnull(d.PPN,0)) from Inv_Validasi_Piutang_Detail d"
                          " where d.PTID=a.PTID and d.LOID=a.LOID and d.PayNo=a.PayNo) as Jumlah");
}

}  // namespace

clsPayAR::clsPayAR() : DocumentData(2, LayoutTime::AtCreation)
{
    InitListField();
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"Tipe", "Tipe", 500, 0, "", ""},
                              {"No Faktur", "InvoiceNo", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"DPP", "Amount", 1500, 1, "(#,##0.00)", ""},
                              {"PPN", "PPN", 1300, 1, "(#,##0.00)", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""},
                              {"TOTAL_DPP", "TotalDPP_IDR", 1500, 1, "(#,##0.00)", "2"},
                              {"TOTAL_PPN", "TotalPPN_IDR", 1500, 1, "(#,##0.00)", "2"}});
    Tanggal = oSystem ? oSystem->today() : QDate::currentDate();
}

clsPayAR::~clsPayAR() = default;

void clsPayAR::InitListField()
{
    setLayout({{"No Bukti", "Payno", 2000, 0, ""},
               {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3500, 0, ""},
               {"Curr", "Currency_id", 800, 0, ""},
               {"Rate", "Rate", 800, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Bayar", "Bayar", 2000, 1, "#,##0.00"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

MasterData::Sql clsPayAR::selectSql() const
{
    // The net and the cash of each listed validation only, each through its own index, so a short period
    // reads few rows whatever the years of validations and cash notes beside it.
    Sql s(QStringLiteral(" select a.*, b.Cust_Name, ") + netColumn()
          + QStringLiteral(", isnull((select sum(abs(k.debet-k.kredit)) from v_KasNota k where k.PTID=a.PTID and k.LOID=a.LOID"
                           " and k.voucher=a.PayNo),0) as Bayar from Inv_Validasi_Piutang a"
                           " left join Inv_Customer b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Cust_Id=b.Cust_Id) where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.PayDate>=";
    s.bind(Periode1) << " and a.PayDate<=";
    s.bind(Periode2);
    if (!ID.isEmpty()) {
        s << " and a.Cust_Id=";
        s.bind(ID);
    }
    s << " order by a.PayNo desc";
    return s;
}

void clsPayAR::OpenDataDtl(const QString& number)
{
    Sql s(" select a.* from Inv_Validasi_Piutang_Detail a where");
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), number) << " order by a.SeqNo";
    openSlot(1, s);
}

void clsPayAR::GetData()
{
    const db::Recordset& rs = *m_rs;
    readText(rs, "PayNo", NoFaktur);
    readText(rs, "Cust_Id", CUST_ID);
    readText(rs, "Keterangan", Uraian);
    readText(rs, "Currency_Id", CurrencyId);
    readDate(rs, "PayDate", Tanggal);
    readText(rs, "Cust_Name", Cust_Name);
    readDouble(rs, "Jumlah", JUMLAH);
    readDouble(rs, "Rate", Kurs);
    readBool(rs, "Posted", Posted);
}

void clsPayAR::clearHeader()
{
    for (QString* t : {&NoFaktur, &CUST_ID, &Uraian, &CurrencyId, &Cust_Name})
        t->clear();
    Tanggal = oSystem->today();
    Kurs = 1;
    Posted = false;
}

bool clsPayAR::FindData(const QString& number)
{
    Sql s(QStringLiteral(" select a.*, b.Cust_Name, ") + netColumn()
          + QStringLiteral(" from Inv_Validasi_Piutang a"
                           " left join Inv_Customer b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Cust_Id=b.Cust_Id) where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), number);
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof()) {
        clearHeader();
        return false;
    }
    clearHeader();
    // The found row is read as GetData reads the main set, from a set of its own.
    readText(*rs, "PayNo", NoFaktur);
    readText(*rs, "Cust_Id", CUST_ID);
    readText(*rs, "Keterangan", Uraian);
    readText(*rs, "Currency_Id", CurrencyId);
    readDate(*rs, "PayDate", Tanggal);
    readText(*rs, "Cust_Name", Cust_Name);
    readDouble(*rs, "Jumlah", JUMLAH);
    readDouble(*rs, "Rate", Kurs);
    readBool(*rs, "Posted", Posted);
    return true;
}

bool clsPayAR::isPost(const QString& number)
{
    // The finance side holds a validation once a cash or bank note carries its number as voucher and a line of
    // it settles a non-zero amount. A validation posted here alone (by its save at net zero, or from the list)
    // is not yet the finance side's: it can still be changed.
    const QVariant found = oCnn->scalar(
        QStringLiteral("select count(*) from v_Validasi_AR a where a.PTID=? and a.LOID=? and a.PayNo=? and a.Amount<>0"
                       " and exists (select 1 from v_KasNota c where c.PTID=a.PTID and c.LOID=a.LOID and c.voucher=a.PayNo)"),
        {sPTID, sLOID, number});
    if (!found.isValid()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    return found.toInt() > 0;
}

bool clsPayAR::DeleteData()
{
    const QVariantList key{sPTID, sLOID, NoFaktur};
    db::TransactionGuard tx(*oCnn);
    auto fail = [&]() {
        const QString text = oCnn->errorText();
        tx.rollback();
        oSystem->SayAlert(text.isEmpty() ? QStringLiteral("Error") : text);
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    };
    if (!tx.active())
        return fail();
    // The validation held until the commit: one posted or taken over meanwhile on another workstation stays.
    sSQL = QStringLiteral("select Posted from Inv_Validasi_Piutang where PTID=? and LOID=? and PayNo=?") + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (!oCnn->fill(sSQL, held, key))
        return fail();
    if (held.RecordCount() == 0 || held.number(QStringLiteral("Posted")) != 0) {
        tx.rollback();
        return false;
    }
    nErrNo = 0;
    const bool takenOver = isPost(NoFaktur);
    if (nErrNo != 0)
        return fail();
    if (takenOver) {
        tx.rollback();
        return false;
    }
    for (const char* table : {"Inv_Validasi_Piutang_Detail", "Inv_Validasi_Piutang"}) {
        sSQL = QStringLiteral("delete from ") + QLatin1String(table) + QStringLiteral(" where PTID=? and LOID=? and PayNo=?");
        if (!tx.run(sSQL, key))
            return fail();
    }
    sSQL = QStringLiteral("COMMIT");
    if (!tx.commit())
        return fail();
    return true;
}

costing::PostResult clsPayAR::Post(bool xPost)
{
    Sql sel(" select a.PayNo, a.PayDate from Inv_Validasi_Piutang a where");
    sel << scopeCondition(QStringLiteral("a.")) << " and a.PayDate>=";
    sel.bind(Post_Date1) << " and a.PayDate<=";
    sel.bind(Post_Date2) << " and a.PayNo>=";
    sel.bind(Post_Faktur1) << " and a.PayNo<=";
    sel.bind(Post_Faktur2) << (xPost ? " and a.Posted=0" : " and a.Posted=1") << " order by a.PayNo";
    costing::PostingRun run(sel.text, sel.params, QStringLiteral("a"), costing::PostingRun::Say::Alert, QStringLiteral("PayDate"));
    try {
        run.readBefore();
        db::TransactionGuard tx(*oCnn);
        if (auto refused = run.hold(tx))
            return *refused;
        const QStringList& numbers = run.numbers();
        if (numbers.isEmpty()) {
            tx.rollback();
            return run.finish({});
        }
        costing::NumberList::exec(QStringLiteral("update Inv_Validasi_Piutang set Posted=") + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
                                      + QStringLiteral(" where PTID=? and LOID=? and PayNo in"),
                                  {sPTID, sLOID}, numbers);
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        return run.finish(numbers);
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    }
}

void clsPayAR::OpenReportData()
{
    Sql s(" select a.Cust_Id as cust_id, ");
    if (R_Print_Address == QLatin1String("0"))
        s << "a.Cust_Name as cust_name, ";
    else
        s << QStringLiteral("a.Cust_Name || ") + clsAR::lineBreak()
                 + QStringLiteral(" || isnull(a.Address,'') || ' ' || isnull(a.City,'') as cust_name, ");
    s << "a.NoFaktur, a.TglFaktur, a.DueDate as duedate, a.Total_Faktur as total_faktur, c.PayNo as Payno, c.PayDate,"
         " isnull(c.Amount,0) as amount, k.Nota, k.TGL from v_AR a"
         " left join v_Validasi_AR c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe)"
         " left join v_kas_Tunai k on (c.PTID=k.PTID and c.LOID=k.LOID and c.PayNo=k.Voucher)"
         " where a.Posted=1 and a.Currency_Id=";
    // An empty bound leaves its side of the customer range open.
    s.bind(R_Currency) << " and" << scopeCondition(QStringLiteral("a.")) << " and (";
    s.bind(R_Customer) << "='' or a.Cust_Id>=";
    s.bind(R_Customer) << ") and (";
    s.bind(R_Customer2) << "='' or a.Cust_Id<=";
    s.bind(R_Customer2) << ")";
    if (R_Tipe == QLatin1String("1")) {
        s << " and a.TglFaktur>=";
        s.bind(R_Date1) << " and a.TglFaktur<=";
        s.bind(R_Date2) << " order by a.NoFaktur, a.TglFaktur";
    } else if (R_Tipe == QLatin1String("2")) {
        s << " and c.PayDate>=";
        s.bind(R_Date1) << " and c.PayDate<=";
        s.bind(R_Date2) << " and isnull(c.Amount,0)<>0 order by c.PayNo, c.PayDate";
    }
    openInto(*m_rs, s);
}
