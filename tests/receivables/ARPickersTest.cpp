// The open-invoice picker lists, the ageing rows and the multi-select invoice picker.
#include "ARFixture.h"

#include "WindowDriver.h"
#include "platform/ui/LineGrid.h"
#include "receivables/frmLookInv.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

class ARPickers : public ARTest {
protected:
    // Posted invoices of C1 in IDR unless said; settled, allocated or due as each case needs.
    void addPickerInvoices()
    {
        addInvoice({.no = "F-1", .posted = true});
        addInvoice({.no = "F-2", .posted = true});
        addValidation("VP-2", "F-2", 450, 49.5);             // partly validated
        addInvoice({.no = "F-3", .posted = true});
        addValidation("VP-3", "F-3", 1000, 110);             // fully validated
        addInvoice({.no = "F-4", .posted = true, .freePpn = true});
        addValidation("VP-4", "F-4", 1000, 0);               // all but the VAT it does not collect
        addInvoice({.no = "F-5", .posted = true, .cur = "USD"});
        addInvoice({.no = "F-6", .posted = true, .cust = "C2"});
        addInvoice({.no = "F-7"});                           // not posted
        addInvoice({.no = "F-8", .posted = true, .due = QDate(2026, 3, 1)});
        addInvoice({.no = "F-9", .posted = true});
        exec("insert into inv_DP_Alokasi (PTID, LOID, DPNo, NoFaktur, Tipe, Amount) values (?, ?, 'UM-1', 'F-9', 'S', 1110)",
             {sPTID, sLOID});
    }
};
ERP_DB_TEST_SUITE(ARPickers);

TEST_P(ARPickers, PickerListsByMode)
{
    addPickerInvoices();
    struct Case {
        const char* mode;
        const char* cust;
        const char* currency;
        QDate date;
        QStringList rows;
    };
    const Case cases[] = {
        {"TTC", "C1", "", {}, {"F-1", "F-5", "F-8", "F-9"}},
        {"AR", "C1", "IDR", {}, {"F-1", "F-2", "F-8", "F-9"}},
        {"AR", "C1", "USD", {}, {"F-5"}},
        {"TT", "", "", {}, {"F-1", "F-2", "F-4", "F-5", "F-6", "F-8", "F-9"}},
        {"DP", "C1", "", QDate(2026, 3, 10), {"F-1", "F-2", "F-3", "F-4", "F-5"}},
        {"XX", "C1", "IDR", QDate(2026, 3, 10), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.currency);
        clsAR ar;
        ar.LookTipe = QString::fromLatin1(c.mode);
        ar.CUST_ID = QString::fromLatin1(c.cust);
        ar.CurrencyId = QString::fromLatin1(c.currency);
        ar.Tanggal = c.date;
        ar.OpenDataLookUp();
        ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        EXPECT_EQ(numbers(ar.DataSource(0)), c.rows);
    }
    // What each list says is settled: validated total, or allocated in mode "DP".
    clsAR ar;
    ar.LookTipe = QStringLiteral("TT");
    ar.OpenDataLookUp();
    ar.FirstRec();
    ar.NextRec();
    ar.GetData();
    EXPECT_EQ(ar.NoFaktur, QStringLiteral("F-2"));
    EXPECT_DOUBLE_EQ(ar.Bayar, 499.5);
    EXPECT_EQ(ar.DataSource(0)->text("Lunas"), QStringLiteral("45.00 %"));
    // The customer's picker sums the validations of the customer's invoices alone, to the same figures.
    clsAR mine;
    mine.LookTipe = QStringLiteral("AR");
    mine.CUST_ID = QStringLiteral("C1");
    mine.CurrencyId = QStringLiteral("IDR");
    mine.OpenDataLookUp();
    mine.FirstRec();
    mine.NextRec();
    mine.GetData();
    EXPECT_EQ(mine.NoFaktur, QStringLiteral("F-2"));
    EXPECT_DOUBLE_EQ(mine.Bayar, 499.5);
    EXPECT_EQ(mine.DataSource(0)->text("Lunas"), QStringLiteral("45.00 %"));
}

TEST_P(ARPickers, AgeingRowsByDateBasisAndPaymentDate)
{
    // Received on 15 February at half past ten, thirty days' terms: due by that basis on 17 March.
    addInvoice({.no = "G-1", .gl = QDate(2026, 2, 10), .posted = true, .due = QDate(2026, 3, 12),
                .received = QDate(2026, 2, 15), .sales = "S1"});
    exec("update Inv_AR set CustRecDate=? where NoFaktur='G-1'", {QDateTime(QDate(2026, 2, 15), QTime(10, 30))});
    addInvoice({.no = "G-2", .gl = QDate(2026, 3, 5), .dpp = 200, .ppn = 22, .posted = true, .tipe = "R",
                .due = QDate(2026, 3, 20), .received = QDate(2026, 3, 5)});
    addInvoice({.no = "G-3", .gl = QDate(2026, 3, 5), .posted = true, .cur = "USD", .due = QDate(2026, 3, 20)});
    addInvoice({.no = "G-4", .gl = QDate(2026, 3, 5), .due = QDate(2026, 3, 20)});  // not posted
    addValidation("VP-1", "G-1", 300, 33, QDate(2026, 3, 1));
    addValidation("VP-2", "G-1", 200, 22, QDate(2026, 3, 20));
    addValidation("VP-3", "G-1", 999, 0);  // not taken over by the finance side: no date, not counted
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Andi')", {sPTID, sLOID});

    struct Case {
        const char* name;
        const char* check;
        QDate from, to, payDate;
        const char* tipe;
        QStringList rows;  // number:amount:settled
    };
    const QDate mar1(2026, 3, 1), mar31(2026, 3, 31);
    const Case cases[] = {
        {"ledger date", "1", mar1, mar31, mar31, "3", {"G-2:-222:0"}},
        {"due date", "2", mar1, mar31, mar31, "3", {"G-1:1110:555", "G-2:-222:0"}},
        {"received date, its time of day aside", "3", QDate(2026, 2, 15), QDate(2026, 2, 15), mar31, "3", {"G-1:1110:555"}},
        {"received date plus terms", "4", QDate(2026, 3, 17), QDate(2026, 3, 17), mar31, "3", {"G-1:1110:555"}},
        {"settled before the payment date only", "2", mar1, mar31, QDate(2026, 2, 28), "3", {"G-1:1110:0", "G-2:-222:0"}},
        {"settled on the payment date", "2", mar1, mar31, mar1, "3", {"G-1:1110:333", "G-2:-222:0"}},
        {"open documents", "2", mar1, mar31, QDate(2026, 3, 19), "2", {"G-1:1110:333", "G-2:-222:0"}},
        {"settled documents", "2", mar1, mar31, mar31, "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsAR ar;
        ar.R_Check = QString::fromLatin1(c.check);
        ar.R_Date1 = c.from;
        ar.R_Date2 = c.to;
        ar.R_PayDate = c.payDate;
        ar.R_Tipe = QString::fromLatin1(c.tipe);
        ar.R_Currency = QStringLiteral("IDR");
        ar.R_Customer = QStringLiteral("0");
        ar.R_Customer2 = QStringLiteral("zzzzzzzzzz");
        ar.R_Print_Address = QStringLiteral("0");
        ar.R_Termin = ar.R_Termin2 = QStringLiteral("0");
        ar.OpenReportData();
        ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        db::Recordset* rs = ar.DataSource(0);
        QStringList rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << rs->text("NoFaktur") + ":" + QString::number(rs->number("Total")) + ":" + QString::number(rs->number("amount"));
        EXPECT_EQ(rows, c.rows);
    }
    // The address form: name, a line break, address and city as the company's customer register has them.
    exec("update Inv_Customer set Address='Jl. Cabang 5', City='Bandung' where Cust_Id='C1'");
    clsAR ar;
    ar.R_Check = QStringLiteral("2");
    ar.R_Date1 = QDate(2026, 3, 12);
    ar.R_Date2 = QDate(2026, 3, 12);
    ar.R_PayDate = mar31;
    ar.R_Currency = QStringLiteral("IDR");
    ar.R_Customer = QStringLiteral("0");
    ar.R_Customer2 = QStringLiteral("zzzzzzzzzz");
    ar.R_Print_Address = QStringLiteral("1");
    ar.OpenReportData();
    ASSERT_EQ(ar.DataSource(0)->RecordCount(), 1) << sErrMsg.toStdString();
    EXPECT_EQ(ar.DataSource(0)->text("cust_name"), QStringLiteral("PT Satu\r\nJl. Cabang 5 Bandung"));
    EXPECT_EQ(ar.DataSource(0)->text("Sales"), QStringLiteral("S1-Andi"));
    EXPECT_EQ(ar.DataSource(0)->text("BP_Group"), QStringLiteral("GRP"));
}

TEST_P(ARPickers, AgeingFiltersOpenDocumentsByAgeAndTerms)
{
    const QDate today = QDate::currentDate();
    addInvoice({.no = "H-1", .gl = today.addDays(-70), .posted = true, .due = today.addDays(-40), .terms = 30});
    addInvoice({.no = "H-2", .gl = today.addDays(-40), .posted = true, .due = today.addDays(-10), .terms = 30});
    addInvoice({.no = "H-3", .gl = today.addDays(-80), .posted = true, .due = today.addDays(-20), .terms = 60});
    struct Case { const char* tipe; const char* from; const char* to; bool isTerm; const char* term; QStringList rows; };
    const Case cases[] = {
        {"2", "31", "60", false, "0", {"H-1"}},
        {"2", "0", "0", false, "0", {"H-1", "H-2", "H-3"}},
        {"3", "31", "60", false, "0", {"H-1", "H-2", "H-3"}},   // ages only for open documents
        {"2", "31", "60", true, "60", {"H-3"}},                  // terms switch the ages off
        {"2", "10 hari", "x", false, "0", {}},                   // boxes read by their leading number: 10 .. 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipe) + " " + c.from + ".." + c.to);
        clsAR ar;
        ar.R_Check = QStringLiteral("2");
        ar.R_Date1 = today.addDays(-100);
        ar.R_Date2 = today;
        ar.R_PayDate = today;
        ar.R_Tipe = QString::fromLatin1(c.tipe);
        ar.R_Currency = QStringLiteral("IDR");
        ar.R_Customer = QStringLiteral("0");
        ar.R_Customer2 = QStringLiteral("zzzzzzzzzz");
        ar.R_Print_Address = QStringLiteral("0");
        ar.R_Termin = QString::fromLatin1(c.from);
        ar.R_Termin2 = QString::fromLatin1(c.to);
        ar.R_IsTerm = c.isTerm;
        ar.R_Term = QString::fromLatin1(c.term);
        ar.OpenReportData();
        ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        EXPECT_EQ(numbers(ar.DataSource(0)), c.rows);
    }
}

// The ageing rows of a seeded mix of documents against the same figures summed here line by line: every
// posted document of the company, location and currency in the range, with what its validations taken over
// by the finance side settled of it (same number and kind, in any case) by the payment date.
TEST_P(ARPickers, AgeingRowsMatchAPlainSumOnSeededDocuments)
{
    addCustomer(QStringLiteral("C3"), QStringLiteral("UD Tiga"));
    struct Doc {
        QString no, tipe, cust, cur, loid;
        QDate gl, due;
        double dpp, ppn;
        bool posted, freePpn;
    };
    struct Line {
        QString doc, tipe;
        double amount, ppn;
        QDate taken;  // when the finance side took the validation over; invalid: never
    };
    std::mt19937 random(20261215);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const QDate start(2026, 1, 1);
    QList<Doc> docs;
    QList<Line> lines;
    for (int i = 0; i < 40; ++i) {
        Doc d;
        d.no = QStringLiteral("Q-%1").arg(i, 2, 10, QLatin1Char('0'));
        d.tipe = pick(5) == 0 ? QStringLiteral("R") : QStringLiteral("S");
        d.cust = QStringLiteral("C%1").arg(1 + pick(3));
        d.cur = pick(6) == 0 ? QStringLiteral("USD") : QStringLiteral("IDR");
        d.loid = pick(10) == 0 ? QStringLiteral("L2") : sLOID;
        d.gl = start.addDays(pick(90));
        d.due = d.gl.addDays(pick(60));
        d.dpp = 100 + pick(4000) / 4.0;
        d.ppn = std::round(d.dpp * 11) / 100;
        d.posted = pick(8) != 0;
        d.freePpn = pick(7) == 0;
        docs << d;
        addInvoice({.no = d.no, .gl = d.gl, .dpp = d.dpp, .ppn = d.ppn, .posted = d.posted, .cust = d.cust, .cur = d.cur,
                    .tipe = d.tipe, .freePpn = d.freePpn, .due = d.due, .loid = d.loid});
    }
    // Thirty validations of one to three lines: posted on their own date, or taken over by the first of the cash
    // notes that carry their number, or neither. Some lines settle a document in full, a few name the wrong kind.
    int notes = 0;
    for (int v = 0; v < 30; ++v) {
        const QString payNo = QStringLiteral("VQ-%1").arg(v, 2, 10, QLatin1Char('0'));
        const QDate payDate = start.addDays(10 + pick(100));
        const int way = pick(4);  // 0 posted, 1 posted and carried by notes, 2 carried by notes only, 3 neither
        QDate taken = way == 3 ? QDate() : payDate;
        if (way == 1 || way == 2) {
            const QDate first = payDate.addDays(pick(20) - 5);
            for (const QDate& day : {first.addDays(7), first}) {  // the later note is written first
                const QString nota = QStringLiteral("KQ-%1").arg(++notes);
                exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'K')", {sPTID, sLOID, nota, day});
                exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, 1, ?, 10, 0)",
                     {sPTID, sLOID, nota, payNo});
            }
            taken = first;
        }
        exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values (?, ?, ?, ?, 'C1', 'IDR', ?)",
             {sPTID, sLOID, payNo, payDate, way <= 1 ? 1 : 0});
        for (int n = 1 + pick(3); n > 0; --n) {
            const Doc& d = docs[pick(docs.size())];
            Line l{d.no, d.tipe, 0, 0, taken};
            if (pick(10) == 0)
                l.tipe = d.tipe == QLatin1String("S") ? QStringLiteral("R") : QStringLiteral("S");
            if (pick(6) == 0) {  // typed in small letters: numbers and kinds match without regard to case
                l.doc = l.doc.toLower();
                l.tipe = l.tipe.toLower();
            }
            if (pick(3) == 0) {
                l.amount = d.dpp;
                l.ppn = d.freePpn ? 0 : d.ppn;
            } else {
                l.amount = pick(400) / 4.0;
                l.ppn = pick(2) ? std::round(l.amount * 11) / 100 : 0;
            }
            if (d.tipe == QLatin1String("R") || pick(6) == 0) {  // notes and down payments stored negative
                l.amount = -l.amount;
                l.ppn = -l.ppn;
            }
            lines << l;
            exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, ?, ?, ?, ?, ?, ?)",
                 {sPTID, sLOID, payNo, l.tipe, l.doc, l.amount, l.ppn});
        }
    }

    struct Case {
        const char* check;  // "1" ledger date, "2" due date
        QDate from, to, payDate;
        const char* tipe;  // "1" settled, "2" open, "3" all
        const char* cust1;
        const char* cust2;
    };
    const Case cases[] = {
        {"1", start, start.addDays(120), start.addDays(200), "3", "0", "zzzz"},
        {"1", start.addDays(20), start.addDays(60), start.addDays(45), "3", "", ""},
        {"2", start, start.addDays(200), start.addDays(200), "1", "", ""},
        {"2", start, start.addDays(200), start.addDays(60), "2", "", ""},
        {"2", start.addDays(30), start.addDays(90), start.addDays(30), "3", "C2", "C3"},
        {"1", start, start.addDays(120), start.addDays(5), "2", "", "C2"},
    };
    int settledRows = 0, partRows = 0, smallLetters = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + c.from.toString(Qt::ISODate).toStdString() + ".."
                     + c.to.toString(Qt::ISODate).toStdString() + " paid by " + c.payDate.toString(Qt::ISODate).toStdString()
                     + " kind " + c.tipe + " " + c.cust1 + ".." + c.cust2);
        QStringList expected;
        for (const Doc& d : docs) {
            const QDate when = QLatin1String(c.check) == QLatin1String("1") ? d.gl : d.due;
            const QString cust1 = QString::fromLatin1(c.cust1), cust2 = QString::fromLatin1(c.cust2);
            if (!d.posted || d.cur != QLatin1String("IDR") || d.loid != sLOID || when < c.from || when > c.to
                || (!cust1.isEmpty() && d.cust < cust1) || (!cust2.isEmpty() && d.cust > cust2))
                continue;
            double settled = 0;
            for (const Line& l : lines)
                smallLetters += l.doc == d.no.toLower() && l.tipe == d.tipe.toLower() && l.taken.isValid() && l.taken <= c.payDate;
            for (const Line& l : lines)
                if (l.doc.compare(d.no, Qt::CaseInsensitive) == 0 && l.tipe.compare(d.tipe, Qt::CaseInsensitive) == 0
                    && l.taken.isValid() && l.taken <= c.payDate)
                    settled += std::abs(l.amount + l.ppn);
            const double amount = d.dpp + (d.freePpn ? 0 : d.ppn);
            const double open = std::round((amount - settled) * 100) / 100;
            if ((QLatin1String(c.tipe) == QLatin1String("1") && open != 0) || (QLatin1String(c.tipe) == QLatin1String("2") && open <= 0))
                continue;
            settledRows += settled != 0 && open == 0;
            partRows += settled != 0 && open != 0;
            expected << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(d.no, d.cust, d.gl.toString(Qt::ISODate))
                            .arg(amount * (d.tipe == QLatin1String("S") ? 1 : -1), 0, 'f', 2)
                            .arg(settled, 0, 'f', 2);
        }
        std::sort(expected.begin(), expected.end());
        clsAR ar;
        ar.R_Check = QString::fromLatin1(c.check);
        ar.R_Date1 = c.from;
        ar.R_Date2 = c.to;
        ar.R_PayDate = c.payDate;
        ar.R_Tipe = QString::fromLatin1(c.tipe);
        ar.R_Currency = QStringLiteral("IDR");
        ar.R_Customer = QString::fromLatin1(c.cust1);
        ar.R_Customer2 = QString::fromLatin1(c.cust2);
        ar.R_Print_Address = QStringLiteral("0");
        ar.R_Termin = ar.R_Termin2 = QStringLiteral("0");
        ar.OpenReportData();
        ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        db::Recordset* rs = ar.DataSource(0);
        QStringList rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(rs->text("NoFaktur"), rs->text("cust_id"),
                             rs->value("TglFaktur").toDate().toString(Qt::ISODate))
                        .arg(rs->number("Total"), 0, 'f', 2)
                        .arg(rs->number("amount"), 0, 'f', 2);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(rows, expected);
    }
    // The seed gives documents settled in full and in part, and lines in small letters that count.
    EXPECT_GT(settledRows, 0);
    EXPECT_GT(partRows, 0);
    EXPECT_GT(smallLetters, 0);
}

// The ageing reads what was settled either by every validation line of the location hashed against the listed
// documents or within the listed documents' number band; both must give the same rows, column for column. The
// fixture puts documents and validations before and after the band (older and newer numbers, settled), lines of
// unlisted documents inside it (another currency, unposted, another location under the same numbers), validations
// whose numbers lie far outside the lines' band yet settle listed documents, numbers typed in small letters, a
// line of the wrong kind, and validations dated by the first cash note carrying them.
TEST_P(ARPickers, AgeingSettledSumsAreTheSameReadWithinTheNumberBand)
{
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Andi')", {sPTID, sLOID});
    const QDate y2025(2025, 6, 1);
    for (int i = 1; i <= 3; ++i) {  // older documents, settled in full long before
        const QString no = QStringLiteral("A-00%1").arg(i);
        addInvoice({.no = no, .gl = y2025.addDays(i), .posted = true});
        addValidation(QStringLiteral("HV-00%1").arg(i), no, 1000, 110, y2025.addDays(i + 5));
    }
    addInvoice({.no = "Z-01", .gl = QDate(2026, 5, 2), .posted = true});  // newer, settled after the range
    addValidation("ZV-1", "Z-01", 1000, 110, QDate(2026, 5, 9));
    addInvoice({.no = "M-01", .gl = QDate(2026, 2, 3), .posted = true, .sales = "S1"});
    addInvoice({.no = "M-02", .gl = QDate(2026, 2, 10), .dpp = 500, .ppn = 55, .posted = true, .cust = "C2",
                .received = QDate(2026, 2, 12)});
    addInvoice({.no = "M-03", .gl = QDate(2026, 2, 20), .dpp = 2000, .ppn = 220, .posted = true, .freePpn = true, .terms = 45});
    addInvoice({.no = "M-04", .gl = QDate(2026, 3, 1), .dpp = 300, .ppn = 33, .posted = true, .tipe = "R"});
    addInvoice({.no = "M-05", .gl = QDate(2026, 3, 3), .posted = true, .cur = "USD"});  // in the band, not listed
    addInvoice({.no = "M-06", .gl = QDate(2026, 3, 5), .posted = true, .received = QDate(2026, 3, 6), .sales = "S1"});
    addInvoice({.no = "M-07", .gl = QDate(2026, 3, 8)});                                 // not posted
    addInvoice({.no = "M-08", .gl = QDate(2026, 3, 12), .dpp = 800, .ppn = 88, .posted = true, .cust = "C2"});
    addInvoice({.no = "M-02", .gl = QDate(2026, 2, 10), .posted = true, .loid = "L2"});  // the same number elsewhere

    addValidation("A-0", "M-01", 400, 44, QDate(2026, 2, 15));    // a number before every other
    addValidation("ZZ-9", "M-06", 1000, 110, QDate(2026, 3, 7));  // and one after
    addValidation("ZZ-9", "M-01", 100, 11);                         // the same validation, another document
    addValidation("V-02", "m-02", 500, 55, QDate(2026, 2, 25), QStringLiteral("s"));
    addValidation("V-03", "M-03", 1500, 0, QDate(2026, 3, 2));
    addValidation("V-04", "M-04", -300, -33, QDate(2026, 3, 4), QStringLiteral("R"));
    addValidation("V-05", "M-05", 1000, 110, QDate(2026, 3, 4));  // the USD document
    addValidation("V-07", "M-07", 1000, 110, QDate(2026, 3, 9));  // the unposted one
    addValidation("V-09", "M-01", 50, 0, QDate(2026, 2, 16), QStringLiteral("R"));  // the wrong kind
    exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, ?, 'v-08', 'S', 'M-08', 400, 44)",
         {sPTID, sLOID});
    exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values (?, ?, 'V-08', ?, 'C2', 'IDR', 0)",
         {sPTID, sLOID, QDate(2026, 3, 13)});
    // Another location's validation under a number of this one's, settling its own M-02.
    exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values (?, 'L2', 'V-02', ?, 'C1', 'IDR', 1)",
         {sPTID, QDate(2026, 2, 11)});
    exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, 'L2', 'V-02', 'S', 'M-02', 77, 0)",
         {sPTID});
    // V-08 (not posted) is taken over by a note on 20 March; V-03 (posted 2 March) by its first note, on 5 April.
    const struct { const char* nota; QDate day; const char* voucher; } notes[] = {
        {"KN-1", QDate(2026, 3, 27), "V-08"}, {"KN-2", QDate(2026, 3, 20), "v-08"}, {"KN-3", QDate(2026, 4, 5), "V-03"}};
    for (const auto& n : notes) {
        exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'K')", {sPTID, sLOID, n.nota, n.day});
        exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, 1, ?, 10, 0)",
             {sPTID, sLOID, n.nota, n.voucher});
    }

    struct Case {
        const char* check;  // "1" ledger date, "2" due date, "3" received, "4" received plus terms
        QDate from, to, payDate;
        const char* tipe;  // "1" settled, "2" open, "3" all
        const char* cust1 = "";
        const char* cust2 = "";
        const char* sales = "";
        const char* address = "0";
        bool isTerm = false;
        const char* term = "0";
    };
    const QDate feb1(2026, 2, 1), mar31(2026, 3, 31);
    const Case cases[] = {
        {"1", feb1, mar31, mar31, "3"},
        {"1", feb1, mar31, QDate(2026, 3, 19), "3"},
        {"1", feb1, mar31, QDate(2026, 4, 30), "3"},
        {"1", feb1, mar31, mar31, "1"},
        {"1", feb1, mar31, mar31, "2"},
        {"1", QDate(2025, 1, 1), QDate(2026, 12, 31), mar31, "3"},  // every document, the older and newer too
        {"1", QDate(2026, 2, 10), QDate(2026, 2, 10), mar31, "3"},  // one document
        {"1", QDate(2026, 3, 2), QDate(2026, 3, 2), mar31, "3"},    // none
        {"2", feb1, QDate(2026, 5, 31), mar31, "3"},
        {"3", feb1, mar31, mar31, "3"},
        {"4", feb1, QDate(2026, 5, 31), mar31, "2"},
        {"1", feb1, mar31, mar31, "3", "C2", "C2"},
        {"1", feb1, mar31, mar31, "3", "", "", "S1", "1"},
        {"2", feb1, QDate(2026, 5, 31), mar31, "2", "", "", "", "0", true, "45"},
    };
    int rowsSeen = 0, settledSeen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + c.from.toString(Qt::ISODate).toStdString() + ".." + c.to.toString(Qt::ISODate).toStdString()
                     + " paid by " + c.payDate.toString(Qt::ISODate).toStdString() + " kind " + c.tipe + " " + c.cust1 + ".." + c.cust2
                     + " sales " + c.sales);
        const auto rowsOf = [&](clsAR::SettledRead read) {
            clsAR ar;
            ar.R_SettledRead = read;
            ar.R_Check = QString::fromLatin1(c.check);
            ar.R_Date1 = c.from;
            ar.R_Date2 = c.to;
            ar.R_PayDate = c.payDate;
            ar.R_Tipe = QString::fromLatin1(c.tipe);
            ar.R_Currency = QStringLiteral("IDR");
            ar.R_Customer = QString::fromLatin1(c.cust1);
            ar.R_Customer2 = QString::fromLatin1(c.cust2);
            ar.R_Sales = QString::fromLatin1(c.sales);
            ar.R_Print_Address = QString::fromLatin1(c.address);
            ar.R_Termin = ar.R_Termin2 = QStringLiteral("0");
            ar.R_IsTerm = c.isTerm;
            ar.R_Term = QString::fromLatin1(c.term);
            ar.OpenReportData();
            EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
            db::Recordset* rs = ar.DataSource(0);
            QStringList rows;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->fieldCount(); ++i)  // every column but the clock's
                    if (rs->fieldName(i).compare(QLatin1String("today"), Qt::CaseInsensitive) != 0)
                        cells << rs->fieldName(i) + "=" + rs->value(i).toString();
                rows << cells.join(QLatin1Char('|'));
                settledSeen += read == clsAR::SettledRead::NumberBand && rs->number("amount") != 0;
            }
            return rows;
        };
        const QStringList band = rowsOf(clsAR::SettledRead::NumberBand);
        EXPECT_EQ(band, rowsOf(clsAR::SettledRead::AllLines));
        rowsSeen += int(band.size());
    }
    EXPECT_GT(rowsSeen, 30);
    EXPECT_GT(settledSeen, 15);
}

TEST_P(ARPickers, MultiSelectPickerFillsPickedDocs)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs the window test program";
    addPickerInvoices();
    PickedDocs = {PickedDoc{QStringLiteral("OLD"), QString(), 1, 2, 3}};
    const QVector<PickedDoc> before = PickedDocs;
    auto picked = [] {
        QStringList out;
        for (const PickedDoc& d : PickedDocs)
            out << QStringLiteral("%1|%2|%3|%4").arg(d.NoFaktur).arg(d.DPP).arg(d.PPN).arg(d.Open);
        return out;
    };
    // Mode "TT" lists F-1, F-2, F-4, F-5, F-6, F-8, F-9: ticks rows 2 and 5 (F-2, F-6) and the VAT-free F-4.
    struct Case {
        const char* name;
        QList<int> ticks;
        bool save;
        int answer;  // -1 no question
        bool result;
        QStringList docs;  // empty: PickedDocs as it was
    };
    const Case cases[] = {
        {"cancel", {2, 5}, false, -1, false, {}},
        {"No to the question keeps it open, then cancel", {2}, true, 0, false, {}},
        {"nothing ticked", {}, true, 1, false, {}},
        {"rows 2, 3 and 5", {2, 3, 5}, true, 1, true, {"F-2|1000|110|610.5", "F-4|1000|0|110", "F-6|1000|110|1110"}},
        {"a second, smaller pick", {1}, true, 1, true, {"F-1|1000|110|1110"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<PickedDoc> start = PickedDocs;
        frmLookInv picker;
        picker.load(QStringLiteral("TT"), QStringLiteral("S1"));
        ASSERT_EQ(picker.grid()->rows(), 8);
        testsupport::onNextModal([&](QWidget* w) {
            testsupport::WindowDriver d(w);
            auto* grid = static_cast<frmLookInv*>(w)->grid();
            for (int r : c.ticks) {
                grid->select(r, 0);
                d.key(Qt::Key_Space);
            }
            // Only the tick and a ticked row's number take an edit.
            bool cancel = false;
            emit grid->beforeEdit(1, 3, &cancel);
            EXPECT_TRUE(cancel);
            if (c.save) {
                if (c.answer >= 0)
                    prompter.answer(c.answer == 1);
                d.click("cmdSave");
            }
            if (c.answer == 0) {
                // Still open, the ticked row sorted to the top.
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("F-2"));
                EXPECT_TRUE(grid->isChecked(1, 0));
                cancel = false;
                emit grid->beforeEdit(1, 1, &cancel);
                EXPECT_FALSE(cancel);
            }
            if (w->isVisible())
                d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(picker.showModal(), c.result);
        if (c.answer >= 0) {
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        }
        if (c.docs.isEmpty()) {
            EXPECT_EQ(picked().size(), start.size());
        } else {
            EXPECT_EQ(picked(), c.docs);
        }
    }
    Q_UNUSED(before);
}

}  // namespace
