/*
 * Lists, reads, completes and stores the customer hand-over receipts. A list load takes its SELECT
 * from selectSql, and GetData then copies the current row into the properties that later steps
 * work on. GenKeterangan and UpdateConfirmBy act on the receipt whose number stands in NoFaktur,
 * so that property must be set before either is called. Save does not look at those properties: it
 * takes everything from the Draft, describes both tables to DocumentSave and leaves the writing to
 * it.
 */
#include "receivables/clsTT_Cust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

clsTT_Cust::clsTT_Cust()
    : HandOverData(QStringLiteral("Inv_TT_Cust"), QStringLiteral("Inv_TT_Cust_Detail"), QStringLiteral("Tanda Terima"))
{
    // Virtual dispatch inside a constructor stops at the class being built, so this runs this
    // class's own InitListField, not that of a derived class.
    InitListField();
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"Tipe", "Tipe", 500, 0, "", "2"},
                              {"No Faktur", "InvoiceNo", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"Jumlah", "Amount", 2500, 1, "(#,##0.00)", ""},
                              {"Keterangan", "Keterangan", 5000, 0, "", ""}});
}

// Cust_Name and Jumlah are no columns of Inv_TT_Cust but aliases given in selectSql, so a name
// changed there has to be changed here too.
void clsTT_Cust::InitListField()
{
    setLayout({{"No Bukti", "Payno", 1500, 0, ""},
               {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Contact", "Contact", 2500, 0, ""},
               {"Jumlah", "Jumlah", 1500, 1, "#,##0.00"},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Confirm By", "ConfirmBy", 2000, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_mod_date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// Text and values are appended in turn, so each bind has to follow directly on the comparison it
// completes.
MasterData::Sql clsTT_Cust::selectSql() const
{
    // A receipt whose customer is gone still lists (empty name); one without lines lists with no Jumlah.
    Sql s(" select A.*, B.BP_Name as Cust_Name, D.Jumlah from Inv_TT_Cust A"
          " left join Inv_BP B on (B.BP_Id=A.Cust_Id)"
          " left join ( select PTID, LOID, PayNo, sum(Amount) as Jumlah from Inv_TT_Cust_Detail where");
    // The lines are summed per receipt before the join. A receipt with lines of 100, 200 and 300
    // lists once with Jumlah 600; joining the lines directly would repeat its header three times.
    // The scope condition is needed twice, without a prefix inside the subquery and with "A." for
    // the receipts themselves.
    s << scopeCondition() << " group by PTID, LOID, PayNo ) D on (D.PTID=A.PTID and D.LOID=A.LOID and D.PayNo=A.PayNo) where";
    s << scopeCondition(QStringLiteral("A.")) << " and A.PayDate>=";
    s.bind(Periode1) << " and A.PayDate<=";
    s.bind(Periode2);
    // A blank ID leaves the condition out, and the list then covers every customer. Blanks are
    // trimmed for this test only; the value is bound as it stands.
    if (!ID.trimmed().isEmpty()) {
        s << " and A.Cust_Id=";
        s.bind(ID);
    }
    s << " order by A.PayNo";
    return s;
}

// Needs record set 0 open and standing on a row, as the values come from its current row.
void clsTT_Cust::GetData()
{
    const db::Recordset& rs = *DataSource(0);
    readHeader(rs);
    readText(rs, "Cust_Id", CUST_ID);
    readInt(rs, "ContactId", PersonId);
    readText(rs, "Contact", Person);
    readText(rs, "Alamat", PersonAlamat);
    readText(rs, "Telp", PersonTel);
    // Read with the other reader so that a receipt nobody has confirmed does not keep the name
    // from the row read before it.
    readTextOrEmpty(rs, "ConfirmBy", ConfirmBy);
}

// Each line costs two reads and one update. The commit is reached only when every line has gone
// through, and each failure leaves the method before it.
bool clsTT_Cust::GenKeterangan()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, receiptName());
    // The reads run on oCnn and not through wt, so the transaction learns of their failure only
    // when it is handed over here. The answer is false so that callers can return it directly.
    const auto readFailed = [&wt] {
        wt.fail(0, oCnn->errorText());
        return false;
    };
    auto lines = oCnn->query(QStringLiteral("select SeqNo, InvoiceNo, Tipe from Inv_TT_Cust_Detail"
                                            " where PTID=? and LOID=? and PayNo=? order by SeqNo"),
                             {sPTID, sLOID, NoFaktur});
    if (!lines || !lines->isOpen())
        return readFailed();
    for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
        // Both queries below take the same four values in this order: company, location, invoice
        // number, kind.
        const QVariantList doc{sPTID, sLOID, lines->text(QStringLiteral("InvoiceNo")), lines->text(QStringLiteral("Tipe"))};
        auto deliveries = oCnn->query(QStringLiteral("select GRNNo from Inv_AR_Detail where PTID=? and LOID=? and NoFaktur=?"
                                                     " and Tipe=? order by GRNNo"),
                                      doc);
        if (!deliveries || !deliveries->isOpen())
            return readFailed();
        QStringList numbers;
        for (deliveries->MoveFirst(); !deliveries->Eof(); deliveries->MoveNext())
            numbers << deliveries->text(QStringLiteral("GRNNo"));
        auto tax = oCnn->query(QStringLiteral("select t.TaxNo from Inv_Tax t inner join Inv_Tax_Detail d"
                                              " on (d.PTID=t.PTID and d.LOID=t.LOID and d.Autono=t.Autono)"
                                              " where d.PTID=? and d.LOID=? and d.DocNo=? and d.DocTipe=? order by t.Autono"),
                               doc);
        if (!tax || !tax->isOpen())
            return readFailed();
        // The rows come sorted by Autono and only the first is used. Without a row taxNo stays
        // empty.
        tax->MoveFirst();
        const QString taxNo = tax->Eof() ? QString() : tax->text(QStringLiteral("TaxNo"));
        // The update runs even when nothing was found, so that texts from an earlier print do not
        // survive. SeqNo keeps it to the one line being worked on.
        if (!wt.run(QStringLiteral("update Inv_TT_Cust_Detail set SJNo=?, TaxNo=? where PTID=? and LOID=? and PayNo=? and SeqNo=?"),
                    {value(numbers.join(QLatin1Char(','))), value(taxNo), sPTID, sLOID, NoFaktur, lines->value(QStringLiteral("SeqNo"))}))
            return false;
    }
    return wt.commit();
}

bool clsTT_Cust::UpdateConfirmBy() { return updateHeader(QStringLiteral("ConfirmBy=?"), {value(ConfirmBy)}); }

// Both a missing row and a failed read give an empty text; the alert is what tells them apart.
QString clsTT_Cust::emailFooter()
{
    auto rs = oCnn->query(QStringLiteral("select TOName, TOEmail, CCName, CCEmail from Inv_Setup_Admin_Email"
                                         " where PTID=? and LOID=? and Menu='TT'"),
                          {sPTID, sLOID});
    if (!rs || !rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return QString();
    }
    rs->MoveFirst();
    if (rs->Eof())
        return QString();
    const auto t = [&rs](const char* f) { return rs->text(QString::fromLatin1(f)); };
    return QStringLiteral("NB: Setelah dokumen di terima mohon tanda terima ini ditanda tangan dan di stempel, kemudian email ke : ")
           + QStringLiteral("\r\n") + t("TOName") + QStringLiteral("<") + t("TOEmail") + QStringLiteral("> dan di cc ke : ")
           + t("CCName") + QStringLiteral("<") + t("CCEmail") + QStringLiteral(">");
}

DocumentSave::Result clsTT_Cust::Save(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_TT_Cust"), QStringLiteral("PayNo"), QStringLiteral("TTC"));
    save.addLineTable(QStringLiteral("Inv_TT_Cust_Detail"), QStringLiteral("PayNo"));
    // These columns are shared by insert and update, so one added here is written in both cases.
    // Last_mod_date goes in as an SQL expression, which takes the time from the database's clock
    // and not from the workstation's.
    const DocumentSave::Row common{F(QStringLiteral("PayDate"), d.date),
                                   F(QStringLiteral("Alamat"), d.address),
                                   F(QStringLiteral("Telp"), d.phone),
                                   F(QStringLiteral("Contact"), d.contact),
                                   F(QStringLiteral("ContactId"), d.contactId),
                                   F(QStringLiteral("Cust_Id"), d.custId),
                                   F(QStringLiteral("Keterangan"), d.note),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_mod_date"), QStringLiteral("getdate()"))};
    // Sales_ID and posted are set only when the receipt is created; in the shared columns they
    // would be reset by every edit.
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("Sales_ID"), QString()) << F(QStringLiteral("posted"), 0);
    save.setHeaderInsert(insert);
    // A receipt printed (or posted) on another workstation since it was loaded is not changed.
    save.setHeaderUpdate(common, QStringLiteral("coalesce(posted,0)=0"));
    // The kind is fixed to "S" here, and GenKeterangan later uses it to find the invoice's
    // deliveries and tax record.
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_TT_Cust_Detail"), {F(QStringLiteral("InvoiceNo"), l.invoiceNo),
                                                           F(QStringLiteral("Tipe"), QStringLiteral("S")),
                                                           F(QStringLiteral("Keterangan"), l.note),
                                                           F(QStringLiteral("Amount"), l.amount)});
    return save.save(d.number, isNew);
}
