/*
 * Lists the hand-over receipts of a period with their salesman and total, reads a listed row into
 * the properties, and saves a receipt with its lines. setMonth or its two dates must come before
 * the list is opened, because selectSql binds them. Save works from the draft it is given, not
 * from the loaded properties.
 */
#include "receivables/clsAR_Edar.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

clsAR_Edar::clsAR_Edar()
    : HandOverData(QStringLiteral("Inv_Piutang_Edar"), QStringLiteral("Inv_Piutang_Edar_Detail"), QStringLiteral("Tanda Terima"))
{
    InitListField();
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"Tipe", "Tipe", 500, 0, "", ""},
                              {"No Faktur", "InvoiceNo", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"Jumlah", "Amount", 2500, 1, "(#,##0.00)", ""},
                              {"Type", "Type", 1000, 0, "", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""}});
}

void clsAR_Edar::InitListField()
{
    setLayout({{"No Bukti", "Payno", 2000, 0, ""},
               {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
               {"Salesman", "SalesName", 3500, 0, ""},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

// setMonth(2, 2024) gives 01-02-2024 to 29-02-2024: a month on, a day back finds the last day
// whatever the month's length, and December rolls into the next year.
void clsAR_Edar::setMonth(int bulan, int tahun)
{
    Bulan = bulan;
    Tahun = tahun;
    // The month as a date range, so that the index on the date serves.
    Periode1 = QDate(tahun, bulan, 1);
    Periode2 = Periode1.addMonths(1).addDays(-1);
}

MasterData::Sql clsAR_Edar::selectSql() const
{
    // The lines are summed per PayNo before the join, so a receipt with lines of 100 and 250 stays
    // one row with Jumlah 350. The left joins keep receipts without a salesman or without lines,
    // Jumlah then being NULL.
    Sql s(" select A.*, B.SalesName, C.Jumlah from Inv_Piutang_Edar A"
          " left join Inv_Sales B on (B.PTID=A.PTID and B.LOID=A.LOID and B.Sales_Id=A.Sales_Id)"
          " left join ( select PTID, LOID, PayNo, sum(Amount) as Jumlah from Inv_Piutang_Edar_Detail where");
    s << scopeCondition() << " group by PTID, LOID, PayNo ) C on (C.PTID=A.PTID and C.LOID=A.LOID and C.PayNo=A.PayNo) where";
    s << scopeCondition(QStringLiteral("A.")) << " and A.PayDate>=";
    s.bind(Periode1) << " and A.PayDate<=";
    s.bind(Periode2);
    s << " order by A.PayNo";
    return s;
}

void clsAR_Edar::GetData()
{
    const db::Recordset& rs = *DataSource(0);
    readHeader(rs);
    // NULL has to read as empty: with no salesman found, the name of the receipt read before would
    // otherwise stay.
    readTextOrEmpty(rs, "Sales_Id", Sales_Id);
    readTextOrEmpty(rs, "SalesName", Sales_Name);
}

DocumentSave::Result clsAR_Edar::Save(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_Piutang_Edar"), QStringLiteral("PayNo"), QStringLiteral("TT"));
    save.addLineTable(QStringLiteral("Inv_Piutang_Edar_Detail"), QStringLiteral("PayNo"));
    // Insert and update share these fields, so Operator is whoever saved last, and getdate() takes
    // the time from the database rather than the workstation.
    const DocumentSave::Row header{F(QStringLiteral("PayDate"), d.date),
                                   F(QStringLiteral("Sales_Id"), d.salesId),
                                   F(QStringLiteral("Keterangan"), d.note),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    save.setHeaderInsert(header);
    // A receipt printed (or posted) on another workstation since it was loaded is not changed.
    save.setHeaderUpdate(header, QStringLiteral("coalesce(Posted,0)=0"));
    // The lines carry no PayNo of their own; its column was named to addLineTable above. Tipe is
    // the same for every line, while the draft's kind goes into Type.
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_Piutang_Edar_Detail"), {F(QStringLiteral("InvoiceNo"), l.invoiceNo),
                                                                F(QStringLiteral("Tipe"), QStringLiteral("S")),
                                                                F(QStringLiteral("Keterangan"), l.note),
                                                                F(QStringLiteral("Type"), l.kind),
                                                                F(QStringLiteral("Amount"), l.amount)});
    return save.save(d.number, isNew);
}
