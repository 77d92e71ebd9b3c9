// The earliest ledger date of the invoices billing each delivery, as the receivable invoices' saves and deletes
// keep it on the delivery, on both backends: walked through the roads that change an invoice's lines or ledger
// date, each step compared with what the invoice lines say and the list of deliveries not invoiced compared with
// the list worked out from the invoice lines; and a failure at any statement of a save or delete leaves it as it was.
#include "ARFixture.h"

#include "core/clsSystem.h"
#include "printing/clsReport.h"
#include "receivables/ARSave.h"

#include <map>

namespace {

using receivables::InvoiceDraft;

class InvoicedDates : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        for (const char* no : {"SJ-1", "SJ-2", "SJ-3"}) {
            addSale(QString::fromLatin1(no), QDate(2026, 3, 1), true);
            exec("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga, Amount) "
                 "values (?, ?, 'S', ?, 'P1', 'PCS', 1, 500, 500)",
                 {sPTID, sLOID, QString::fromLatin1(no)});
        }
    }
    // An invoice of C1 in IDR on ledger date `gl` billing `sales`.
    static InvoiceDraft bill(const QString& number, const QDate& gl, const QStringList& sales)
    {
        InvoiceDraft d;
        d.number = number;
        d.customerId = QStringLiteral("C1");
        d.currency = QStringLiteral("IDR");
        d.date = d.glDate = gl;
        d.dueDate = gl.addDays(30);
        d.terms = 30;
        d.kind = QStringLiteral("1");
        d.accRevenue = QStringLiteral("4-1000");
        for (const QString& s : sales) {
            d.lines << InvoiceDraft::Line{s, 500, 0, 1};
            d.amount += 500;
        }
        d.totalDppIdr = d.amount;
        return d;
    }
    // Each delivery's stored date ("-" for none) and the earliest ledger date of the invoices whose lines name it.
    std::map<QString, QString> stored()
    {
        std::map<QString, QString> out;
        auto rs = cnn().query("select NoFaktur, InvoicedGLDate from Inv_Penjualan order by NoFaktur");
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out[rs->value(0).toString()] = rs->value(1).isNull() ? QStringLiteral("-") : rs->value(1).toDate().toString(Qt::ISODate);
        return out;
    }
    std::map<QString, QString> fromLines()
    {
        std::map<QString, QString> out;
        auto rs = cnn().query("select A.NoFaktur, (select min(F.GLDate) from Inv_AR_Detail E inner join Inv_AR F on F.PTID = E.PTID "
                              "and F.LOID = E.LOID and F.NoFaktur = E.NoFaktur and F.Tipe = E.Tipe where E.PTID = A.PTID "
                              "and E.LOID = A.LOID and E.GRNNO = A.NoFaktur and E.GRNTipe = A.Tipe) from Inv_Penjualan A order by A.NoFaktur");
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out[rs->value(0).toString()] = rs->value(1).isNull() ? QStringLiteral("-") : rs->value(1).toDate().toString(Qt::ISODate);
        return out;
    }
    // The deliveries the list shows at `cut` (without criteria), and those no invoice line with a ledger date up to
    // `cut` names, asked of the lines themselves.
    QStringList listed(const QDate& cut)
    {
        clsReport rpt;
        rpt.setR_Tipe(QStringLiteral("S"));
        rpt.setR_Date1(cut);
        rpt.OpenJualNoInvoice();
        const db::Recordset& rs = *rpt.DataSource(0);
        if (!rs.isOpen())
            return {QStringLiteral("<closed>")};
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.valueAt(r, rs.fieldIndex(QStringLiteral("NoFaktur"))).toString();
        out.removeDuplicates();
        out.sort();
        return out;
    }
    QStringList notCovered(const QDate& cut)
    {
        QStringList out;
        auto rs = cnn().query("select A.NoFaktur from Inv_Penjualan A where A.PTID = ? and A.LOID = ? and A.Tipe = 'S' and A.Posted = 1 "
                              "and A.TglFaktur <= ? and not exists (select 1 from Inv_AR_Detail E inner join Inv_AR F on F.PTID = E.PTID "
                              "and F.LOID = E.LOID and F.NoFaktur = E.NoFaktur and F.Tipe = E.Tipe where E.PTID = A.PTID "
                              "and E.LOID = A.LOID and E.GRNNO = A.NoFaktur and E.GRNTipe = A.Tipe and F.GLDate <= ?) order by A.NoFaktur",
                              {sPTID, sLOID, cut, cut});
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(InvoicedDates);

TEST_P(InvoicedDates, EveryRoadKeepsTheEarliestInvoiceDateOfEachDelivery)
{
    InvoiceDraft one = bill(QStringLiteral("NP-1"), QDate(2026, 3, 5), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});
    InvoiceDraft two = bill(QStringLiteral("NP-2"), QDate(2026, 3, 3), {QStringLiteral("SJ-3")});
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* sj1;
        const char* sj2;
        const char* sj3;
    };
    const Step steps[] = {
        {"an invoice saved over two deliveries", [&] { ASSERT_EQ(one.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-05", "2026-03-05", "-"},
        {"another over the third", [&] { ASSERT_EQ(two.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-05", "2026-03-05", "2026-03-03"},
        {"the first's ledger date moved",
         [&] {
             one.glDate = QDate(2026, 3, 8);
             ASSERT_EQ(one.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "2026-03-08", "2026-03-03"},
        {"a line taken out of the first",
         [&] {
             one.lines.removeLast();
             ASSERT_EQ(one.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "-", "2026-03-03"},
        {"the line put back into the second",
         [&] {
             two.lines << InvoiceDraft::Line{QStringLiteral("SJ-2"), 500, 0, 1};
             ASSERT_EQ(two.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "2026-03-03", "2026-03-03"},
        // An older invoice written before the dates were kept names SJ-1 too: when the first goes, its date counts.
        {"the first deleted beside an older invoice",
         [&] {
             addInvoice({.no = "OLD-1", .gl = QDate(2026, 3, 6)});
             exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'OLD-1', 'S', 'SJ-1', 'S')",
                  {sPTID, sLOID});
             clsAR ar;
             ar.NoFaktur = QStringLiteral("NP-1");
             ASSERT_TRUE(ar.DeleteData()) << sErrMsg.toStdString();
         },
         "2026-03-06", "2026-03-03", "2026-03-03"},
        {"the second deleted",
         [&] {
             clsAR ar;
             ar.NoFaktur = QStringLiteral("NP-2");
             ASSERT_TRUE(ar.DeleteData()) << sErrMsg.toStdString();
         },
         "2026-03-06", "-", "-"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const std::map<QString, QString> want{{"SJ-1", s.sj1}, {"SJ-2", s.sj2}, {"SJ-3", s.sj3}};
        EXPECT_EQ(stored(), want);
        EXPECT_EQ(fromLines(), want);
        for (const QDate& cut : {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 5), QDate(2026, 3, 8), QDate(2026, 3, 31)})
            EXPECT_EQ(listed(cut), notCovered(cut)) << "cut-off " << cut.toString(Qt::ISODate).toStdString();
    }
}

// A failure at any statement of an edit that moves an invoice's date and drops a line, or of its delete, leaves
// every delivery's date as it was.
TEST_P(InvoicedDates, AFailedSaveOrDeleteLeavesTheDatesAsTheyWere)
{
    InvoiceDraft saved = bill(QStringLiteral("NP-1"), QDate(2026, 3, 5), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});
    ASSERT_EQ(saved.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList tables{QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_AR"), QStringLiteral("Inv_AR_Detail")};
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 200) << "the save never got through";
        const QStringList before = tableContents(tables);
        InvoiceDraft d = saved;
        d.glDate = QDate(2026, 3, 7);
        d.lines = {InvoiceDraft::Line{QStringLiteral("SJ-2"), 500, 0, 1}, InvoiceDraft::Line{QStringLiteral("SJ-3"), 500, 0, 1}};
        cnn().failStatement(n);
        const DocumentSave::Result r = d.save(false);
        cnn().failStatement(0);
        nErrNo = 0;
        sErrMsg.clear();
        if (r == DocumentSave::Result::Saved)
            break;
        ASSERT_EQ(r, DocumentSave::Result::Failed);
        ASSERT_EQ(tableContents(tables), before) << "edit, statement " << n;
    }
    EXPECT_GT(n, 5) << "the save ran too few statements";
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"SJ-1", "-"}, {"SJ-2", "2026-03-07"}, {"SJ-3", "2026-03-07"}}));

    clsAR ar;
    ar.NoFaktur = QStringLiteral("NP-1");
    for (n = 1;; ++n) {
        ASSERT_LT(n, 40) << "the delete never got through";
        const QStringList before = tableContents(tables);
        cnn().failStatement(n);
        const bool ok = ar.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        prompter.takeTexts();
        nErrNo = 0;
        sErrMsg.clear();
        ASSERT_EQ(tableContents(tables), before) << "delete, statement " << n;
    }
    EXPECT_GT(n, 3) << "the delete ran too few statements";
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"SJ-1", "-"}, {"SJ-2", "-"}, {"SJ-3", "-"}}));
}

}  // namespace
