// Whether posted validations settle a payable document whole (Inv_AP.SettledWhole), on both backends: the ageing open at
// a day that skips the documents so settled lists what the sums over every validation line list, day by day; the
// flag follows every road that changes the posted lines naming a document or its amounts; and a failure at any
// statement of those roads leaves the flags as they were.
#include "APFixture.h"

#include "TableContents.h"
#include "documents/pattern/SettledFlags.h"
#include "payables/APSave.h"
#include "payables/PayAPSave.h"
#include "payables/clsDB.h"
#include "payables/clsPayAP.h"

#include <cmath>
#include <map>

namespace {

using payables::PayableValidation;

class SettledFlags : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("2-1000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("BIAYALAIN"))] = QStringLiteral("7-1200");
    }

    // A validation of V1 in IDR: posted, or not; PayDate may be null.
    void validation(const QString& payNo, const QVariant& date, bool posted)
    {
        exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Posted) "
             "values (?, ?, ?, ?, 'V1', 'IDR', 1, ?)",
             {sPTID, sLOID, payNo, date, posted ? 1 : 0});
    }
    void line(const QString& payNo, const QString& tipe, const QString& document, double amount, double ppn)
    {
        exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, payNo, document, tipe, amount, ppn});
    }
    // A cash note dated `date` with a line carrying `voucher`.
    void cashNote(const QString& nota, const QDate& date, const QString& voucher)
    {
        exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'B')", {sPTID, sLOID, nota, date});
        exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, 1, ?, 0, 100)",
             {sPTID, sLOID, nota, voucher});
    }
    // Every validation's documents worked out again, as their saves and postings leave them.
    void refreshAll()
    {
        QStringList numbers;
        auto rs = cnn().query(QStringLiteral("select PayNo from Inv_Validasi_Hutang"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            numbers << rs->text(QStringLiteral("PayNo"));
        const settledflag::Statement st = settledflag::validations(settledflag::payables(), numbers);
        exec(st.sql, st.params);
    }

    // The ageing open at `cutOff` as the program reads it: "number:total:paid" of each row, in order.
    // Documents of 2 February and the validations, cash notes and lines that settle them in March, every road a
    // settlement's date takes (see each case).
    void settlementsOfMarch()
    {
        struct Doc {
            const char* no;
            const char* tipe;
            double dpp, ppn;
            bool freePpn;
        } const docs[] = {
            {"AP-01", "B", 1000, 110, false}, {"AP-02", "B", 1000, 110, false}, {"AP-03", "B", 1000, 110, false},
            {"AP-04", "B", 1000, 110, false}, {"AP-05", "B", 1000, 110, false}, {"AP-06", "B", 1000, 110, false},
            {"AP-07", "B", 1000, 110, false}, {"AP-08", "B", 1000, 110, false}, {"AP-09", "B", 1000, 110, false},
            {"AP-10", "B", 1000, 110, true},  {"AP-11", "B", 1000, 110, false}, {"AP-12", "B", 1000, 110, false},
            {"AP-13", "B", 1000, 110, false}, {"AP-14", "B", 1000, 110, false}, {"ND-01", "R", 500, 55, false},
            {"ND-02", "R", 500, 55, false},   {"DP-01", "P", 300, 0, false},
        };
        for (const Doc& d : docs)
            addInvoice({.no = QString::fromLatin1(d.no), .gl = QDate(2026, 2, 2), .dpp = d.dpp, .ppn = d.ppn, .posted = true,
                        .tipe = QString::fromLatin1(d.tipe), .freePpn = d.freePpn});
        // Posted on 10 March, no cash note.
        validation("VH-01", QDate(2026, 3, 10), true);
        line("VH-01", "B", "AP-01", 1000, 110);
        // Posted on 20 March, no cash note.
        validation("VH-02", QDate(2026, 3, 20), true);
        line("VH-02", "B", "AP-02", 1000, 110);
        // Posted on 10 March, paid by a bank note of 25 March: settled on the note's day.
        validation("VH-03", QDate(2026, 3, 10), true);
        line("VH-03", "B", "AP-03", 1000, 110);
        cashNote("BK-03", QDate(2026, 3, 25), "VH-03");
        // Posted on 25 March, paid by a note of 5 March.
        validation("VH-04", QDate(2026, 3, 25), true);
        line("VH-04", "B", "AP-04", 1000, 110);
        cashNote("BK-04", QDate(2026, 3, 5), "VH-04");
        // Not posted, but carried by a note of 12 March.
        validation("VH-05", QDate(2026, 3, 1), false);
        line("VH-05", "B", "AP-05", 1000, 110);
        cashNote("BK-05", QDate(2026, 3, 12), "VH-05");
        // Two notes on one number, 8 and 28 March: the first counts.
        validation("VH-06", QDate(2026, 3, 2), true);
        line("VH-06", "B", "AP-06", 1000, 110);
        cashNote("BK-06A", QDate(2026, 3, 28), "VH-06");
        cashNote("BK-06B", QDate(2026, 3, 8), "VH-06");
        // Two notes, both after the validation's own date: 18 and 30 March.
        validation("VH-07", QDate(2026, 3, 2), true);
        line("VH-07", "B", "AP-07", 1000, 110);
        cashNote("BK-07A", QDate(2026, 3, 30), "VH-07");
        cashNote("BK-07B", QDate(2026, 3, 18), "VH-07");
        // Half paid on 3 March.
        validation("VH-08", QDate(2026, 3, 3), true);
        line("VH-08", "B", "AP-08", 500, 55);
        // Paid in two validations, 4 and 22 March.
        validation("VH-09", QDate(2026, 3, 4), true);
        line("VH-09", "B", "AP-09", 600, 60);
        validation("VH-09B", QDate(2026, 3, 22), true);
        line("VH-09B", "B", "AP-09", 400, 50);
        // VAT-free: its base settles it, on 6 March.
        validation("VH-10", QDate(2026, 3, 6), true);
        line("VH-10", "B", "AP-10", 1000, 0);
        // Named in another letter case, on 7 March; and a note carrying another validation's number in another case,
        // dated 26 March.
        validation("VH-11", QDate(2026, 3, 7), true);
        line("VH-11", "b", "ap-11", 1000, 110);
        validation("VH-12", QDate(2026, 3, 7), true);
        line("VH-12", "B", "AP-12", 1000, 110);
        cashNote("BK-12", QDate(2026, 3, 26), "vh-12");
        // Settled by an unposted validation alone: never, without a note.
        validation("VH-13", QDate(2026, 3, 7), false);
        line("VH-13", "B", "AP-13", 1000, 110);
        // Posted without a date and without a note: never counted.
        validation("VH-14", QVariant(QMetaType(QMetaType::QDate)), true);
        line("VH-14", "B", "AP-14", 1000, 110);
        // Debit notes settled against an invoice on 9 and 24 March (negative lines), and a down payment on 9 March.
        validation("VH-15", QDate(2026, 3, 9), true);
        line("VH-15", "R", "ND-01", -500, -55);
        line("VH-15", "P", "DP-01", -300, 0);
        validation("VH-16", QDate(2026, 3, 24), true);
        line("VH-16", "R", "ND-02", -500, -55);
        refreshAll();
    }
    QStringList ageing(const QDate& cutOff) { return ageing("2", cutOff, cutOff); }
    // The ageing of `mode`: "2" open at `from`, "1" the settled and "3" every document of the period from..to.
    QStringList ageing(const char* mode, const QDate& from, const QDate& to)
    {
        clsAP ap;
        ap.R_Tipe = QString::fromLatin1(mode);
        ap.R_Date1 = from;
        ap.R_Date2 = to;
        ap.R_Supplier = QStringLiteral("0");
        ap.R_Supplier2 = QStringLiteral("zzzzzzzzzz");
        ap.R_Currency = QStringLiteral("IDR");
        ap.OpenReportData();
        return rowsOf(ap.DataSource(0));
    }
    // The same rows summed over every settlement of the settlement view dated up to the cut-off, every earlier
    // document read.
    QStringList ageingOverEveryLine(const QDate& cutOff) { return ageingOverEveryLine("2", cutOff, cutOff); }
    // The same for every mode: open at `from`; the settled or every document of the period, paid up to `to`.
    QStringList ageingOverEveryLine(const char* mode, const QDate& from, const QDate& to)
    {
        const bool open = qstrcmp(mode, "2") == 0;
        const QDate cutOff = open ? from : to;
        const QString left = qstrcmp(mode, "1") == 0 ? QStringLiteral(" = 0") : open ? QStringLiteral(" > 0") : QString();
        const QString amount = QStringLiteral("(coalesce(a.JlhFaktur,0) + case when coalesce(a.FreePPN,0)=0 then coalesce(a.PPN,0) else 0 end)");
        const auto rs = cnn().query(
            QStringLiteral("select a.NoFaktur, a.GLDate, a.Vendor_Id, bp.BP_Name, a.Currency_Id, a.DueDate, a.Tipe, ") + amount
                + QStringLiteral(" * case when a.Tipe='B' then 1 else -1 end as Total, coalesce(c.amount,0) as amount"
                                 " from Inv_AP a inner join Inv_BP bp on (a.Vendor_Id=bp.BP_Id) left join ("
                                 " select PTID, LOID, InvoiceNo, Tipe, sum(Total) as amount from v_Validasi_Hutang_Kas_Bank where Tgl<=?"
                                 " group by PTID, LOID, InvoiceNo, Tipe) c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo"
                                 " and a.Tipe=c.Tipe) where a.PTID=? and a.LOID=? and a.Posted=1 and a.Currency_Id='IDR' and a.GLDate>=?"
                                 " and a.GLDate<=?")
                + (left.isEmpty() ? QString() : QStringLiteral(" and round(") + amount + QStringLiteral(" - abs(coalesce(c.amount,0)), 2)") + left)
                + QStringLiteral(" order by a.NoFaktur"),
            {cutOff, sPTID, sLOID, open ? QDate(1900, 1, 1) : from, cutOff});
        EXPECT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
        QStringList out;
        if (!rs || !rs->isOpen())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->text(QStringLiteral("NoFaktur"))).arg(rs->number(QStringLiteral("Total")))
                       .arg(rs->number(QStringLiteral("amount")));
        return out;
    }
    QStringList rowsOf(db::Recordset* rs)
    {
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        if (!rs->isOpen())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->value(0).toString()).arg(rs->value(7).toDouble()).arg(rs->value(8).toDouble());
        return out;
    }

    // Each payable document's stored flag.
    std::map<QString, int> stored()
    {
        std::map<QString, int> out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, SettledWhole from Inv_AP"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out[rs->text(QStringLiteral("NoFaktur"))] = int(rs->number(QStringLiteral("SettledWhole")));
        return out;
    }
    // The flag each document should carry, worked out here from the rows: 1 when the absolute amounts of the lines
    // of dated posted validations naming it (number in any case, same kind) cover its tax base plus its owed VAT.
    std::map<QString, int> fromTheLines()
    {
        std::map<QString, double> paid;
        auto lines = cnn().query(QStringLiteral("select d.InvoiceNo, d.Tipe, d.Amount, d.PPN, h.Posted, h.PayDate from Inv_Validasi_Hutang_Detail d "
                                                "inner join Inv_Validasi_Hutang h on (h.PTID=d.PTID and h.LOID=d.LOID and h.PayNo=d.PayNo)"));
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            if (lines->number(QStringLiteral("Posted")) != 1 || lines->value(QStringLiteral("PayDate")).isNull())
                continue;
            const QString key = lines->text(QStringLiteral("InvoiceNo")).toUpper() + QLatin1Char('/') + lines->text(QStringLiteral("Tipe")).toUpper();
            paid[key] += std::fabs(lines->number(QStringLiteral("Amount")) + lines->number(QStringLiteral("PPN")));
        }
        std::map<QString, int> out;
        auto docs = cnn().query(QStringLiteral("select NoFaktur, Tipe, JlhFaktur, PPN, FreePPN from Inv_AP"));
        for (docs->MoveFirst(); !docs->Eof(); docs->MoveNext()) {
            const QString key = docs->text(QStringLiteral("NoFaktur")).toUpper() + QLatin1Char('/') + docs->text(QStringLiteral("Tipe")).toUpper();
            const double amount = docs->number(QStringLiteral("JlhFaktur")) + (docs->number(QStringLiteral("FreePPN")) == 0 ? docs->number(QStringLiteral("PPN")) : 0);
            const auto p = paid.find(key);
            out[docs->text(QStringLiteral("NoFaktur"))] = p != paid.end() && std::llround((amount - p->second) * 100) <= 0 ? 1 : 0;
        }
        return out;
    }

    static PayableValidation draft(const QList<validation::Line>& lines, const QString& number = QString())
    {
        PayableValidation v;
        v.number = number;
        v.date = QDate(2026, 3, 10);
        v.supplierId = QStringLiteral("V1");
        v.currency = QStringLiteral("IDR");
        v.lines = lines;
        return v;
    }
    costing::PostResult post(const QString& payNo, bool xPost)
    {
        clsPayAP v;
        v.Post_Date1 = QDate(2026, 1, 1);
        v.Post_Date2 = QDate(2026, 12, 31);
        v.Post_Faktur1 = v.Post_Faktur2 = payNo;
        return v.Post(xPost);
    }
    // Approved, as the posting run asks.
    void approve(const QString& payNo) { exec("update Inv_Validasi_Hutang set Approve_By='BOSS' where PayNo=?", {payNo}); }
};
ERP_DB_TEST_SUITE(SettledFlags);

// Documents of February and March settled, or not, every way a validation settles: the ageing open at each day
// around their dates lists what the sums over every settlement list.
TEST_P(SettledFlags, TheAgeingOpenAtADayListsWhatEverySettlementSays)
{
    settlementsOfMarch();

    // The flags as the validations' roads leave them: one in another letter case and one of a note settle too.
    EXPECT_EQ(stored(), fromTheLines());
    for (const char* no : {"AP-01", "AP-02", "AP-03", "AP-04", "AP-06", "AP-07", "AP-10", "AP-11", "AP-12", "ND-01", "DP-01"})
        EXPECT_EQ(stored()[QString::fromLatin1(no)], 1) << no;
    for (const char* no : {"AP-05", "AP-08", "AP-13", "AP-14"})
        EXPECT_EQ(stored()[QString::fromLatin1(no)], 0) << no;

    // Before, on and after each date that settles something.
    for (int day = 1; day <= 31; ++day) {
        const QDate cutOff(2026, 3, day);
        SCOPED_TRACE(cutOff.toString(Qt::ISODate).toStdString());
        const QStringList expected = ageingOverEveryLine(cutOff);
        EXPECT_EQ(ageing(cutOff), expected);
    }
    // Spot checks of what those sums say, so that the comparison is not between two empty lists.
    const QStringList on15 = ageing(QDate(2026, 3, 15));
    for (const char* open : {"AP-02:1110:0", "AP-03:1110:0", "AP-07:1110:0", "AP-08:1110:555", "AP-09:1110:660", "AP-12:1110:0",
                             "AP-13:1110:0", "AP-14:1110:0", "ND-02:-555:0"})
        EXPECT_TRUE(on15.contains(QString::fromLatin1(open))) << open;
    for (const char* settled : {"AP-01", "AP-04", "AP-05", "AP-06", "AP-10", "AP-11", "ND-01", "DP-01"})
        for (const QString& row : on15)
            EXPECT_FALSE(row.startsWith(QString::fromLatin1(settled) + QLatin1Char(':'))) << settled;
}

// The ageing of a period lists the period's documents, each with what every settlement dated up to the period's
// end paid of it (all of them, or the settled alone), whatever the road of the settlement's date.
TEST_P(SettledFlags, TheAgeingOfAPeriodListsWhatEverySettlementSays)
{
    settlementsOfMarch();
    // Documents just outside the periods below, settled in March too.
    addInvoice({.no = "AP-20", .gl = QDate(2026, 2, 1), .posted = true});
    addInvoice({.no = "AP-21", .gl = QDate(2026, 2, 3), .posted = true});
    validation("VH-20", QDate(2026, 3, 5), true);
    line("VH-20", "B", "AP-20", 1000, 110);
    line("VH-20", "B", "AP-21", 1000, 110);
    refreshAll();

    struct Period {
        QDate from;
        int firstDay, lastDay;  // the period's ends in March: what was paid is counted up to each of them
    } const periods[] = {{QDate(2026, 2, 2), 1, 31}, {QDate(2026, 2, 1), 10, 25}, {QDate(2026, 2, 3), 31, 31}, {QDate(2026, 1, 1), 31, 31}};
    for (const char* mode : {"1", "3"})
        for (const Period& p : periods)
            for (int day = p.firstDay; day <= p.lastDay; ++day) {
                const QDate to(2026, 3, day);
                SCOPED_TRACE(QStringLiteral("mode %1, %2..%3").arg(QString::fromLatin1(mode), p.from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                 .toStdString());
                EXPECT_EQ(ageing(mode, p.from, to), ageingOverEveryLine(mode, p.from, to));
            }
    // Spot checks of those sums: the period from 2 February to 15 March (AP-20 before it), paid up to its end.
    const QStringList all = ageing("3", QDate(2026, 2, 2), QDate(2026, 3, 15));
    EXPECT_EQ(all.size(), 18);
    for (const char* row : {"AP-01:1110:1110", "AP-03:1110:0", "AP-05:1110:1110", "AP-09:1110:660", "AP-13:1110:0", "ND-01:-555:555"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(row))) << row;
    const QStringList settled = ageing("1", QDate(2026, 2, 2), QDate(2026, 3, 15));
    EXPECT_EQ(settled, (QStringList{"AP-01:1110:1110", "AP-04:1110:1110", "AP-05:1110:1110", "AP-06:1110:1110", "AP-10:1000:1000",
                                    "AP-11:1110:1110", "AP-21:1110:1110", "DP-01:-300:300", "ND-01:-555:555"}));
}

// The pickers of a supplier's open invoices and debit notes pass over the documents posted validations settle
// whole, and offer exactly what the sums over every validation line offer: a settled one whose picker total is more
// than the flag counted (VAT it does not owe, a negative discount) is still offered, one with a discount is not.
TEST_P(SettledFlags, ThePickersOfferWhatEveryValidationLeavesOpen)
{
    struct Doc {
        const char* no;
        const char* tipe;
        double dpp, ppn, disc;
        bool freePpn;
        double paid;       // by a posted validation
        double unposted;   // by an unposted one
    } const docs[] = {
        {"AP-1", "B", 1000, 110, 0, false, 1110, 0},   // settled whole
        {"AP-2", "B", 1000, 110, 0, false, 600, 0},    // in part
        {"AP-3", "B", 1000, 110, 100, false, 1110, 0}, // settled, less its discount
        {"AP-4", "B", 1000, 110, -50, false, 1110, 0}, // settled as the flag counts, 50 more as the picker does
        {"AP-5", "B", 1000, 110, 0, true, 1000, 0},    // VAT-free: settled by its base, the picker counts the VAT
        {"AP-6", "B", 1000, 110, 0, false, 500, 610},  // settled by a posted and an unposted validation together
        {"AP-7", "B", 1000, 110, 0, false, 0, 0},      // nothing paid
        {"ND-1", "R", 500, 55, 0, false, 555, 0},      // a note settled whole
        {"ND-2", "R", 500, 55, 0, false, 0, 0},        // one open
    };
    for (const Doc& d : docs) {
        addInvoice({.no = QString::fromLatin1(d.no), .gl = QDate(2026, 2, 2), .dpp = d.dpp, .ppn = d.ppn, .disc = d.disc, .posted = true,
                    .tipe = QString::fromLatin1(d.tipe), .freePpn = d.freePpn});
        const double sign = QLatin1String(d.tipe) == QLatin1String("B") ? 1 : -1;
        if (d.paid != 0) {
            validation(QStringLiteral("VP-") + QLatin1String(d.no), QDate(2026, 3, 1), true);
            line(QStringLiteral("VP-") + QLatin1String(d.no), QString::fromLatin1(d.tipe), QString::fromLatin1(d.no), sign * d.paid, 0);
        }
        if (d.unposted != 0) {
            validation(QStringLiteral("VU-") + QLatin1String(d.no), QDate(2026, 3, 1), false);
            line(QStringLiteral("VU-") + QLatin1String(d.no), QString::fromLatin1(d.tipe), QString::fromLatin1(d.no), sign * d.unposted, 0);
        }
    }
    refreshAll();
    for (const char* no : {"AP-1", "AP-3", "AP-4", "AP-5", "ND-1"})
        EXPECT_EQ(stored()[QString::fromLatin1(no)], 1) << no;

    // What every validation line leaves open of each document, as the picker's total counts it.
    QStringList expected;
    auto rs = cnn().query(QStringLiteral("select a.NoFaktur from Inv_AP a left join v_Validasi_Hutang b on (b.PTID=a.PTID and b.LOID=a.LOID "
                                         "and b.InvoiceNo=a.NoFaktur and b.Tipe=a.Tipe) where a.PTID=? and a.LOID=? and a.Posted=1 and round("
                                         "coalesce(a.JlhFaktur,0) - coalesce(a.JlhDisc,0) + coalesce(a.PPN,0) - coalesce(b.Total,0), 2) > 0 "
                                         "order by a.Tipe, a.NoFaktur"),
                          {sPTID, sLOID});
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        expected << rs->text(QStringLiteral("NoFaktur"));
    EXPECT_EQ(expected, (QStringList{"AP-2", "AP-4", "AP-5", "AP-7", "ND-2"}));

    clsAP invoices;
    invoices.VENDOR_ID = QStringLiteral("V1");
    invoices.CurrencyId = QStringLiteral("IDR");
    invoices.OpenDataLookUp();
    clsDB notes;
    notes.VENDOR_ID = QStringLiteral("V1");
    notes.CurrencyId = QStringLiteral("IDR");
    notes.OpenDataLookUp();
    EXPECT_EQ(numbers(invoices.DataSource(0)) + numbers(notes.DataSource(0)), expected);
}

// A stale flag would hide an open document: the flag follows the validation's save (posted at a net of 0, or not),
// its posting and unposting, a re-save that drops a document, its delete, and the document's own save; after each
// step it is what the lines say.
TEST_P(SettledFlags, EveryRoadLeavesTheFlagWhatTheLinesSay)
{
    addInvoice({.no = "AP-1", .posted = true});
    addInvoice({.no = "AP-2", .posted = true});
    addInvoice({.no = "ND-1", .dpp = 1000, .ppn = 110, .posted = true, .tipe = "R"});
    const auto flags = [this] {
        const std::map<QString, int> s = stored();
        EXPECT_EQ(s, fromTheLines());
        return QStringLiteral("%1%2%3").arg(s.at(QStringLiteral("AP-1"))).arg(s.at(QStringLiteral("AP-2"))).arg(s.at(QStringLiteral("ND-1")));
    };
    EXPECT_EQ(flags(), QStringLiteral("000"));

    // An invoice against a debit note: nets to 0, saved posted, both settled.
    PayableValidation net = draft({{"B", "AP-1", "", 1000, 110}, {"R", "ND-1", "", -1000, -110}});
    ASSERT_EQ(payables::savePayableValidation(net, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(flags(), QStringLiteral("101"));
    // An unposted validation settling AP-2 whole: not yet.
    PayableValidation pay = draft({{"B", "AP-2", "", 1000, 110}});
    ASSERT_EQ(payables::savePayableValidation(pay, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(flags(), QStringLiteral("101"));
    // Its posting settles it, its unposting takes that back.
    approve(pay.number);
    ASSERT_TRUE(post(pay.number, true).isCompleted());
    EXPECT_EQ(flags(), QStringLiteral("111"));
    ASSERT_TRUE(post(pay.number, false).isCompleted());
    EXPECT_EQ(flags(), QStringLiteral("101"));
    // The net-0 validation saved again without the note and with AP-1 against AP-2 half each: AP-1 is no longer
    // settled whole, nor the note, which no line names now.
    net.lines = {{"B", "AP-1", "", 500, 55}, {"B", "AP-2", "", -500, -55}};
    ASSERT_EQ(payables::savePayableValidation(net, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(flags(), QStringLiteral("000"));
    // Posted again at full amounts of AP-1 and the note; then the unposted one goes.
    net.lines = {{"B", "AP-1", "", 1000, 110}, {"R", "ND-1", "", -1000, -110}};
    ASSERT_EQ(payables::savePayableValidation(net, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(flags(), QStringLiteral("101"));
    clsPayAP gone;
    gone.NoFaktur = pay.number;
    ASSERT_TRUE(gone.DeleteData()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(flags(), QStringLiteral("101"));

    // A document's own save works its flag out from its amounts as written: a free invoice saved over a flag left
    // set by hand is cleared.
    exec("update Inv_AP set SettledWhole=1 where NoFaktur='AP-2'");
    payables::PayableDraft d;
    d.number = QStringLiteral("AP-2");
    d.supplierId = QStringLiteral("V1");
    d.currency = QStringLiteral("IDR");
    d.date = d.glDate = QDate(2026, 3, 5);
    d.dueDate = d.date.addDays(30);
    d.accCost = QStringLiteral("5-1000");
    d.accPayable = QStringLiteral("2-1000");
    d.accVat = QStringLiteral("1-1500");
    d.amount = 2000;
    exec("update Inv_AP set Posted=0 where NoFaktur='AP-2'");
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(flags(), QStringLiteral("101"));
}

// A failure at any statement of the roads that change the flags (the save of a validation posted at a net of 0,
// its re-save, the posting and unposting of another, the delete of an unposted one) leaves the documents' flags and
// the validations as they were.
TEST_P(SettledFlags, AFailureAtAnyStatementLeavesTheFlagsAsTheyWere)
{
    addInvoice({.no = "AP-1", .posted = true});
    addInvoice({.no = "AP-2", .posted = true});
    addInvoice({.no = "ND-1", .dpp = 1000, .ppn = 110, .posted = true, .tipe = "R"});
    PayableValidation net = draft({{"B", "AP-1", "", 1000, 110}, {"R", "ND-1", "", -1000, -110}});
    ASSERT_EQ(payables::savePayableValidation(net, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    PayableValidation pay = draft({{"B", "AP-2", "", 1000, 110}});
    ASSERT_EQ(payables::savePayableValidation(pay, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    approve(pay.number);
    const QStringList tables{"Inv_AP", "Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail"};

    struct Road {
        const char* name;
        std::function<bool()> run;
    } const roads[] = {
        {"re-save dropping the note",
         [&] {
             PayableValidation v = net;
             v.lines = {{"B", "AP-1", "", 500, 55}, {"B", "AP-1", "", -500, -55}};
             return payables::savePayableValidation(v, false) == DocumentSave::Result::Saved;
         }},
        {"new, posted at a net of 0",
         [&] {
             PayableValidation v = draft({{"B", "AP-2", "", 1000, 110}, {"B", "AP-2", "", -1000, -110}});
             return payables::savePayableValidation(v, true) == DocumentSave::Result::Saved;
         }},
        {"posting", [&] { return post(pay.number, true).isCompleted(); }},
        {"unposting", [&] { return post(pay.number, false).isCompleted(); }},
        {"delete",
         [&] {
             clsPayAP v;
             v.NoFaktur = pay.number;
             return v.DeleteData();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const QStringList before = tableContents(tables);
        int n = 1;
        for (;; ++n) {
            cnn().failStatement(n);
            const bool ok = road.run();
            cnn().failStatement(0);
            prompter.takeTexts();
            nErrNo = 0;
            sErrMsg.clear();
            if (ok)
                break;
            ASSERT_LT(n, 80);
            ASSERT_EQ(tableContents(tables), before) << "statement " << n;
        }
        EXPECT_GT(n, 2);
        EXPECT_NE(tableContents(tables), before) << "the road changed nothing";
        EXPECT_EQ(stored(), fromTheLines());
    }
}

}  // namespace
