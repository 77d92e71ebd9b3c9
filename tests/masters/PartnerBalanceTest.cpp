// The payable and receivable balance builders on both backends, from one table of cases over one small ledger
// per side: the opening from the close balances (after the last close, inside a closed month, before every
// labelled month), the range's movements, the card agreeing with the summary, the opening of the next day
// agreeing with opening + debits - credits, and a failed build.
#include "MastersFixture.h"
#include "WordedFailure.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/PartnerRelation.h"

#include <QMap>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

enum class Side { Payables, Receivables };

struct Row {
    QString code, currency;
    double sawal, debit, lunas, sawalIDR, debitIDR, lunasIDR;
};

// The builders of one side behind one face.
struct Report {
    Side side;
    std::unique_ptr<PartnerRelation> data;
    explicit Report(Side s) : side(s)
    {
        if (s == Side::Payables)
            data = std::make_unique<clsSupplier>();
        else
            data = std::make_unique<clsCustomer>();
    }
    void set(const QDate& from, const QDate& to, const QString& low, const QString& high, const QString& cur)
    {
        data->R_Date1 = from;
        data->R_Date2 = to;
        data->R_Currency = cur;
        data->R_Print_Address = QStringLiteral("0");
        if (auto* s = dynamic_cast<clsSupplier*>(data.get())) {
            s->R_Supplier = low;
            s->R_Supplier2 = high;
        } else if (auto* c = dynamic_cast<clsCustomer*>(data.get())) {
            c->R_Customer = low;
            c->R_Customer2 = high;
        }
    }
    bool summary()
    {
        if (auto* s = dynamic_cast<clsSupplier*>(data.get()))
            return s->OpenReportRekap();
        return static_cast<clsCustomer*>(data.get())->OpenReportRekap();
    }
    bool card()
    {
        if (auto* s = dynamic_cast<clsSupplier*>(data.get()))
            return s->OpenReportDetail();
        return static_cast<clsCustomer*>(data.get())->OpenReportDetail();
    }
    QString code() const { return side == Side::Payables ? QStringLiteral("vendor_id") : QStringLiteral("cust_id"); }
    QString debit() const { return side == Side::Payables ? QStringLiteral("hutang") : QStringLiteral("piutang"); }
    QList<Row> rows()
    {
        QList<Row> out;
        db::Recordset& rs = *data->DataSource(0);
        if (!rs.isOpen())
            return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << Row{rs.text(code()), rs.text(QStringLiteral("Currency_Id")), rs.number(QStringLiteral("sawal")),
                       rs.number(debit()), rs.number(QStringLiteral("lunas")), rs.number(QStringLiteral("sawalIDR")),
                       rs.number(debit() + QStringLiteral("_IDR")), rs.number(QStringLiteral("Lunas_IDR"))};
        return out;
    }
};

class PartnerBalance : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        dLastCloseDate = QDate(2024, 1, 31);
        dCloseDate = QDate(2024, 2, 29);
    }

    void link(Side side, const QString& id)
    {
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Address, City) values (?, ?, 'Jl. Satu', 'Medan')"),
                 {id, QStringLiteral("Partner ") + id});
        ASSERT_TRUE(PartnerLinks::Link({id}, side == Side::Payables ? QStringLiteral("S") : QStringLiteral("C")))
            << sErrMsg.toStdString();
    }

    struct Doc {
        const char* no;
        bool note;
        const char* partner;
        const char* currency;
        QDate gl;
        double amount, ppn, rate;
        bool freePPN = false;
        double adjustment = 0;
        bool posted = true;
        const char* ptid = "GEN";
    };
    // An invoice or note with its home-currency amounts at its rate (the adjustment only on payables).
    void doc(Side side, const Doc& d)
    {
        const QString table = side == Side::Payables ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR");
        const QString partner = side == Side::Payables ? QStringLiteral("Vendor_Id") : QStringLiteral("CUST_ID");
        const QString tipe = d.note ? QStringLiteral("R") : (side == Side::Payables ? QStringLiteral("B") : QStringLiteral("S"));
        exec(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, %2, Currency_Id, Rate, JlhFaktur,"
                            " PPN, FreePPN, TotalDPP_IDR, TotalPPN_IDR, Posted, %3, Keterangan) values (?, 'K', ?, ?, ?,"
                            " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?)")
                 .arg(table, partner, side == Side::Payables ? QStringLiteral("IsAPModul") : QStringLiteral("IsARModul")),
             {QString::fromLatin1(d.ptid), tipe, QString::fromLatin1(d.no), d.gl.addDays(-2), d.gl,
              QString::fromLatin1(d.partner), QString::fromLatin1(d.currency), d.rate, d.amount, d.ppn, d.freePPN ? 1 : 0,
              d.amount * d.rate, d.ppn * d.rate, d.posted ? 1 : 0, QStringLiteral("Dokumen ") + QString::fromLatin1(d.no)});
        if (side == Side::Payables)
            exec(QStringLiteral("update Inv_AP set GRNDPP_IDR=TotalDPP_IDR, INVADJ=? where NoFaktur=?"),
                 {d.adjustment, QString::fromLatin1(d.no)});
    }
    // A validation of one partner with lines (kind, amount incl. VAT, home-currency amount).
    void validation(Side side, const QString& payNo, const QString& partner, const QDate& payDate, bool posted,
                    const QList<std::tuple<QString, double, double>>& lines)
    {
        const bool ap = side == Side::Payables;
        exec(QStringLiteral("insert into %1 (PTID, LOID, PayNo, PayDate, %2, Currency_Id, Keterangan, Posted)"
                            " values ('GEN', 'K', ?, ?, ?, 'IDR', ?, ?)")
                 .arg(ap ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang"),
                      ap ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id")),
             {payNo, payDate, partner, QStringLiteral("Validasi ") + payNo, posted ? 1 : 0});
        for (const auto& [tipe, amount, idr] : lines) {
            const QString kind = tipe == QLatin1String("S") && ap ? QStringLiteral("B") : tipe;
            exec(QStringLiteral("insert into %1 (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN, TotalDPP_IDR, TotalPPN_IDR)"
                                " values ('GEN', 'K', ?, 'X', ?, ?, 0, ?, 0)")
                     .arg(ap ? QStringLiteral("Inv_Validasi_Hutang_Detail") : QStringLiteral("Inv_Validasi_Piutang_Detail")),
                 {payNo, kind, amount, idr});
        }
    }
    void cashNote(const QString& nota, const QDate& date, const QString& voucher)
    {
        if (count(QStringLiteral("select count(*) from Fin_CashNote where Nota=?"), {nota}) > 0)
            return;  // both sides' validations share their numbers, and so the cash notes
        exec(QStringLiteral("insert into Fin_CashNote (PTID, LOID, Nota, TGL) values ('GEN', 'K', ?, ?)"), {nota, date});
        exec(QStringLiteral("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher) values ('GEN', 'K', ?, 1, ?)"),
             {nota, voucher});
    }
    void closeBalance(Side side, const QString& periode, const QString& partner, const QString& cur, double bal, double idr)
    {
        exec(QStringLiteral("insert into Inv_Vendor_Balance (PTID, LOID, Periode, BP_Id, BP_Type, Currency_Id, InitBal,"
                            " InitBal_IDR) values ('GEN', 'K', ?, ?, ?, ?, ?, ?)"),
             {periode, partner, side == Side::Payables ? QStringLiteral("S") : QStringLiteral("C"), cur, bal, idr});
    }

    // The ledger of one side. P1 deals in IDR and USD, P3 in IDR, P2 is linked without documents. Closed:
    // January (202401) and February (the running rows), agreeing with the documents.
    void ledger(Side side)
    {
        const bool ap = side == Side::Payables;
        for (const char* id : {"P1", "P2", "P3"})
            link(side, QString::fromLatin1(id));
        const QDate d;
        doc(side, {"INV1", false, "P1", "IDR", QDate(2024, 1, 10), 1000, 100, 1, false, 3});      // payable IDR 1097
        doc(side, {"INV2", false, "P1", "IDR", QDate(2024, 2, 5), 500, 50, 1, true});              // no VAT: 500
        doc(side, {"INV3", false, "P1", "USD", QDate(2024, 2, 10), 10, 1, 15000});                 // 11 / 165000
        doc(side, {"INV4", false, "P1", "IDR", QDate(2024, 2, 12), 999, 0, 1, false, 0, false});   // never posted
        doc(side, {"NOTE1", true, "P1", "IDR", QDate(2024, 2, 20), 200, 20, 1, true});              // VAT counts: 220
        doc(side, {"INV5", false, "P3", "IDR", QDate(2024, 3, 10), 70, 0, 1});
        doc(side, {"INV0", false, "P3", "IDR", QDate(2000, 6, 15), 5, 0, 1});  // before any close
        doc(side, {"OTH1", false, "P1", "IDR", QDate(2024, 3, 10), 5000, 0, 1, false, 0, true, "OTH"});
        (void)d;
        // Paid in cash on 2 March; its down-payment line never counts.
        validation(side, QStringLiteral("V1"), QStringLiteral("P1"), QDate(2024, 2, 15), true,
                   {{QStringLiteral("S"), 300, 300}, {QStringLiteral("P"), -50, -50}});
        cashNote(QStringLiteral("K1"), QDate(2024, 3, 2), QStringLiteral("V1"));
        // A later note on the same number (a lower number, dated after): the first note's day still counts.
        cashNote(QStringLiteral("K0"), QDate(2024, 4, 2), QStringLiteral("V1"));
        // Neither posted nor paid: the finance side has not taken it over.
        validation(side, QStringLiteral("V2"), QStringLiteral("P1"), QDate(2024, 2, 25), false, {{QStringLiteral("S"), 77, 77}});
        // On the close date itself: part of the running balance.
        validation(side, QStringLiteral("V5"), QStringLiteral("P1"), QDate(2024, 2, 29), true, {{QStringLiteral("S"), 40, 40}});
        validation(side, QStringLiteral("V3"), QStringLiteral("P1"), QDate(2024, 3, 5), true, {{QStringLiteral("S"), 100, 100}});
        // Not posted, but paid on 7 March.
        validation(side, QStringLiteral("V4"), QStringLiteral("P1"), QDate(2024, 3, 6), false, {{QStringLiteral("S"), 10, 10}});
        cashNote(QStringLiteral("K2"), QDate(2024, 3, 7), QStringLiteral("V4"));
        if (!ap) {
            // An older credit note kept with the sales: no ledger date or home-currency amounts of its own.
            exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate,"
                                " JlhFaktur, PPN, Posted, IsARModul) values ('GEN', 'K', 'R', 'OLD1', ?, 'P1', 'USD', 15000, 2, 0, 1, '1')"),
                 {QDate(2024, 2, 22)});
        }
        closeBalance(side, QStringLiteral("202401"), QStringLiteral("P1"), QStringLiteral("IDR"), 1100, ap ? 1097 : 1100);
        closeBalance(side, QStringLiteral(""), QStringLiteral("P1"), QStringLiteral("IDR"), 1340, ap ? 1337 : 1340);
        closeBalance(side, QStringLiteral("202401"), QStringLiteral("P3"), QStringLiteral("IDR"), 5, 5);
        closeBalance(side, QStringLiteral(""), QStringLiteral("P3"), QStringLiteral("IDR"), 5, 5);
        closeBalance(side, QStringLiteral(""), QStringLiteral("P1"), QStringLiteral("USD"), ap ? 11 : 9, ap ? 165000 : 135000);
    }

    static void expectRows(const QList<Row>& got, const QList<Row>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(want[i].code.toStdString() + " " + want[i].currency.toStdString());
            EXPECT_EQ(got[i].code, want[i].code);
            EXPECT_EQ(got[i].currency, want[i].currency);
            const double g[] = {got[i].sawal, got[i].debit, got[i].lunas, got[i].sawalIDR, got[i].debitIDR, got[i].lunasIDR};
            const double w[] = {want[i].sawal, want[i].debit, want[i].lunas, want[i].sawalIDR, want[i].debitIDR, want[i].lunasIDR};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(g[k], w[k], 0.005) << "column " << k;
        }
    }

    // The card of the same filters: an opening row per summary row with its opening, documents summing to its
    // debits and credits, in date, kind and number order.
    void expectCardAgrees(Report& r, const QList<Row>& summary)
    {
        ASSERT_TRUE(r.card());
        db::Recordset& rs = *r.data->DataSource(0);
        QMap<QString, Row> sums;
        QString lastKey;
        int openings = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString key = rs.text(QStringLiteral("tgl")) + QLatin1Char('|') + rs.text(QStringLiteral("tipe"))
                                + QLatin1Char('|') + rs.text(QStringLiteral("faktur"));
            EXPECT_LE(lastKey, key);
            lastKey = key;
            Row& s = sums[rs.text(r.code()) + QLatin1Char('/') + rs.text(QStringLiteral("currency_id"))];
            const QString tipe = rs.text(QStringLiteral("tipe"));
            if (tipe == QLatin1String("A")) {
                ++openings;
                EXPECT_EQ(rs.text(QStringLiteral("keterangan")), QStringLiteral("Saldo Awal"));
                EXPECT_EQ(rs.value(QStringLiteral("tgl")).toDate(), r.data->R_Date1);
            }
            s.sawal += rs.number(QStringLiteral("sawal"));
            s.sawalIDR += rs.number(QStringLiteral("sawalidr"));
            s.debit += rs.number(QStringLiteral("hutang"));
            s.debitIDR += rs.number(QStringLiteral("hutang_IDR"));
            s.lunas += rs.number(QStringLiteral("lunas"));
            s.lunasIDR += rs.number(QStringLiteral("lunas_IDR"));
        }
        EXPECT_EQ(openings, summary.size());
        for (const Row& w : summary) {
            const Row g = sums.value(w.code + QLatin1Char('/') + w.currency, Row{});
            SCOPED_TRACE(("card " + w.code + " " + w.currency).toStdString());
            EXPECT_NEAR(g.sawal, w.sawal, 0.005);
            EXPECT_NEAR(g.debit, w.debit, 0.005);
            EXPECT_NEAR(g.lunas, w.lunas, 0.005);
            EXPECT_NEAR(g.sawalIDR, w.sawalIDR, 0.005);
            EXPECT_NEAR(g.debitIDR, w.debitIDR, 0.005);
            EXPECT_NEAR(g.lunasIDR, w.lunasIDR, 0.005);
        }
        r.data->RemoveTempTable();
    }
};

struct Case {
    const char* name;
    Side side;
    QDate from, to;
    const char* low;
    const char* high;
    const char* currency;
    QList<Row> want;
};

TEST_P(PartnerBalance, SummaryCardAndContinuity)
{
    const Side AP = Side::Payables, AR = Side::Receivables;
    const Case cases[] = {
        // After the last close: the running rows (V5, dated on the close date, is in them), nothing between
        // 29 February and 1 March. V1 counts on its
        // cash note's day, V4 (unposted) because a cash note carries it; V2 never.
        {"after the close", AP, QDate(2024, 3, 1), QDate(2024, 3, 31), "", "", "",
         {{"P1", "IDR", 1340, 0, 410, 1337, 0, 410}, {"P1", "USD", 11, 0, 0, 165000, 0, 0}, {"P3", "IDR", 5, 70, 0, 5, 70, 0}}},
        {"after the close", AR, QDate(2024, 3, 1), QDate(2024, 3, 31), "", "", "",
         {{"P1", "IDR", 1340, 0, 410, 1340, 0, 410}, {"P1", "USD", 9, 0, 0, 135000, 0, 0}, {"P3", "IDR", 5, 70, 0, 5, 70, 0}}},
        // Inside February: January's balance plus 1..9 February (INV2 without VAT); the older credit note
        // lowers the USD receivable at its rate.
        {"inside a closed month", AP, QDate(2024, 2, 10), QDate(2024, 2, 29), "0", "zzz", "",
         {{"P1", "IDR", 1600, 0, 260, 1597, 0, 260}, {"P1", "USD", 0, 11, 0, 0, 165000, 0}, {"P3", "IDR", 5, 0, 0, 5, 0, 0}}},
        {"inside a closed month", AR, QDate(2024, 2, 10), QDate(2024, 2, 29), "0", "zzz", "",
         {{"P1", "IDR", 1600, 0, 260, 1600, 0, 260}, {"P1", "USD", 0, 11, 2, 0, 165000, 30000}, {"P3", "IDR", 5, 0, 0, 5, 0, 0}}},
        // Before every labelled month: cut-off 31 December 1999, no balance row, every movement since (P3's of
        // 2000).
        {"before every labelled month, no upper bound", AP, QDate(2024, 1, 5), QDate(2024, 1, 31), "P1", "", "IDR",
         {{"P1", "IDR", 0, 1100, 0, 0, 1097, 0}, {"P3", "IDR", 5, 0, 0, 5, 0, 0}}},
        {"before every labelled month, no upper bound", AR, QDate(2024, 1, 5), QDate(2024, 1, 31), "P1", "", "IDR",
         {{"P1", "IDR", 0, 1100, 0, 0, 1100, 0}, {"P3", "IDR", 5, 0, 0, 5, 0, 0}}},
        // On the close date itself: January's balance plus 1..28 February.
        {"on the close date, no lower bound", AP, QDate(2024, 2, 29), QDate(2024, 3, 6), "", "P1", "",
         {{"P1", "IDR", 1380, 0, 440, 1377, 0, 440}, {"P1", "USD", 11, 0, 0, 165000, 0, 0}}},
        {"on the close date, no lower bound", AR, QDate(2024, 2, 29), QDate(2024, 3, 6), "", "P1", "",
         {{"P1", "IDR", 1380, 0, 440, 1380, 0, 440}, {"P1", "USD", 9, 0, 0, 135000, 0, 0}}},
        {"one currency over the year", AP, QDate(2024, 1, 1), QDate(2024, 12, 31), "", "", "USD",
         {{"P1", "USD", 0, 11, 0, 0, 165000, 0}}},
        {"one currency over the year", AR, QDate(2024, 1, 1), QDate(2024, 12, 31), "", "", "USD",
         {{"P1", "USD", 0, 11, 2, 0, 165000, 30000}}},
        // Every partner and currency over the year: the documents since the first roll forward for all of
        // them (P3's of 2000 make its opening), read in one stretch.
        {"every partner over the year", AP, QDate(2024, 1, 1), QDate(2024, 12, 31), "", "", "",
         {{"P1", "IDR", 0, 1600, 670, 0, 1597, 670}, {"P1", "USD", 0, 11, 0, 0, 165000, 0}, {"P3", "IDR", 5, 70, 0, 5, 70, 0}}},
        {"every partner over the year", AR, QDate(2024, 1, 1), QDate(2024, 12, 31), "", "", "",
         {{"P1", "IDR", 0, 1600, 670, 0, 1600, 670}, {"P1", "USD", 0, 11, 2, 0, 165000, 30000}, {"P3", "IDR", 5, 70, 0, 5, 70, 0}}},
    };
    ledger(AP);
    ledger(AR);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.side == AP ? " (payables)" : " (receivables)"));
        Report r(c.side);
        r.set(c.from, c.to, QString::fromLatin1(c.low), QString::fromLatin1(c.high), QString::fromLatin1(c.currency));
        ASSERT_TRUE(r.summary()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        const QList<Row> got = r.rows();
        expectRows(got, c.want);
        r.data->RemoveTempTable();
        expectCardAgrees(r, got);

        // The day after the range opens with opening + debits - credits, whichever way it is reached.
        r.set(c.to.addDays(1), c.to.addDays(1), QString::fromLatin1(c.low), QString::fromLatin1(c.high),
              QString::fromLatin1(c.currency));
        ASSERT_TRUE(r.summary());
        const QList<Row> next = r.rows();
        ASSERT_EQ(next.size(), got.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("continuity " + got[i].code.toStdString() + " " + got[i].currency.toStdString());
            EXPECT_NEAR(next[i].sawal, got[i].sawal + got[i].debit - got[i].lunas, 0.005);
            EXPECT_NEAR(next[i].sawalIDR, got[i].sawalIDR + got[i].debitIDR - got[i].lunasIDR, 0.005);
        }
        r.data->RemoveTempTable();
        r.data->CloseData();
    }
    expectNoError();
}

// Random documents of six linked partners in two currencies (and of a partner linked to neither side, and of
// another company), the summary against the same sums taken here document by document: the opening is what
// came before the range, the range what fell in it, each partner once per currency of its documents. After the
// close the opening starts from the running balances, which are set to the balances at the close date worked
// out here, a different one per currency.
TEST_P(PartnerBalance, TheSummaryOfRandomDocumentsAgreesWithTheirOwnSums)
{
    const QDate first(2023, 6, 1);
    for (const Side side : {Side::Payables, Side::Receivables}) {
        const bool ap = side == Side::Payables;
        SCOPED_TRACE(ap ? "payables" : "receivables");
        std::mt19937 random(ap ? 3u : 5u);
        const QStringList partners{QStringLiteral("P01"), QStringLiteral("P02"), QStringLiteral("P03"),
                                   QStringLiteral("P04"), QStringLiteral("P05"), QStringLiteral("P06")};
        for (const QString& p : partners)
            link(side, p);
        // One movement: its partner, currency, day, amount and home-currency amount, +1 raising the balance (an
        // invoice), -1 lowering it (a note or a validation line).
        struct Move {
            QString partner, currency;
            QDate day;
            double amount, idr;
            int sign;
        };
        std::vector<Move> moves;
        std::set<std::pair<QString, QString>> dealt;  // the linked partners' currencies among their documents
        std::deque<QByteArray> texts;                  // what the documents' const char* fields point to
        const auto text = [&](const QString& t) { return texts.emplace_back(t.toLatin1()).constData(); };
        for (int i = 0; i < 160; ++i) {
            const int who = int(random() % 7);
            const QString partner = who < 6 ? partners[who] : QStringLiteral("Q09");  // Q09 is linked to neither side
            const bool usd = random() % 3 == 0;
            const QString cur = usd ? QStringLiteral("USD") : QStringLiteral("IDR");
            const double rate = usd ? 15000 : 1;
            const double amount = double(1 + random() % 900);
            const double ppn = double(random() % 90);
            const bool note = random() % 4 == 0, freePPN = random() % 8 == 0, posted = random() % 10 != 0;
            const bool other = random() % 15 == 0;  // another company's document
            const QDate day = first.addDays(int(random() % 395));
            doc(side, {text(QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'))), note, text(partner), text(cur), day, amount,
                       ppn, rate, freePPN, 0, posted, other ? "OTH" : "GEN"});
            if (who < 6)
                dealt.insert({partner, cur});
            if (!posted || other || who == 6)
                continue;
            const double total = note ? amount + ppn : amount + (freePPN ? 0 : ppn);
            moves.push_back({partner, cur, day, total, total * rate, note ? -1 : 1});
        }
        // Validations in the home currency: a posted one counts on its own day unless a cash note carries it, an
        // unposted one only once a cash note does, on the first note's day; down-payment lines never count.
        for (int i = 0; i < 40; ++i) {
            const QString partner = partners[int(random() % 6)];
            const QString payNo = (ap ? QStringLiteral("VH%1") : QStringLiteral("VP%1")).arg(i, 3, 10, QLatin1Char('0'));
            const QDate day = first.addDays(int(random() % 395));
            const bool posted = random() % 3 != 0, paid = random() % 2 == 0;
            const double settled = double(1 + random() % 500), downPayment = -double(random() % 50);
            validation(side, payNo, partner, day, posted, {{QStringLiteral("S"), settled, settled}, {QStringLiteral("P"), downPayment, downPayment}});
            const QDate paidOn = day.addDays(int(random() % 40));
            if (paid)
                cashNote(payNo + QStringLiteral("K"), paidOn, payNo);
            if (posted || paid)
                moves.push_back({partner, QStringLiteral("IDR"), paid ? paidOn : day, settled, settled, -1});
        }
        // The running balances at the close date, worked out from the movements up to it.
        std::map<std::pair<QString, QString>, std::pair<double, double>> atClose;
        for (const Move& m : moves)
            if (m.day <= dCloseDate) {
                auto& b = atClose[{m.partner, m.currency}];
                b.first += m.sign * m.amount;
                b.second += m.sign * m.idr;
            }
        for (const auto& [key, b] : atClose)
            closeBalance(side, QStringLiteral(""), key.first, key.second, b.first, b.second);

        struct Range {
            const char* name;
            QDate from, to;
            QString low, high, currency;
        };
        const Range ranges[] = {
            {"inside the history", QDate(2023, 10, 1), QDate(2024, 1, 15), {}, {}, {}},
            {"one day, the close date", QDate(2024, 2, 29), QDate(2024, 2, 29), {}, {}, {}},
            {"three partners, one currency", QDate(2024, 1, 1), QDate(2024, 6, 30), QStringLiteral("P02"), QStringLiteral("P04"),
             QStringLiteral("USD")},
            {"before the first document", QDate(2023, 1, 1), QDate(2023, 5, 31), {}, {}, {}},
            {"after the close", QDate(2024, 3, 1), QDate(2024, 5, 15), {}, {}, {}},
            {"after the close, one currency", QDate(2024, 4, 1), QDate(2024, 7, 31), {}, {}, QStringLiteral("IDR")},
        };
        for (const Range& c : ranges) {
            SCOPED_TRACE(c.name);
            std::map<std::pair<QString, QString>, Row> want;
            for (const auto& [partner, cur] : dealt)
                if ((c.low.isEmpty() || partner >= c.low) && (c.high.isEmpty() || partner <= c.high)
                    && (c.currency.isEmpty() || cur == c.currency))
                    want[{partner, cur}] = Row{partner, cur, 0, 0, 0, 0, 0, 0};
            for (const Move& m : moves) {
                const auto found = want.find({m.partner, m.currency});
                if (found == want.end() || m.day > c.to)
                    continue;
                Row& w = found->second;
                if (m.day < c.from) {
                    w.sawal += m.sign * m.amount;
                    w.sawalIDR += m.sign * m.idr;
                } else if (m.sign > 0) {
                    w.debit += m.amount;
                    w.debitIDR += m.idr;
                } else {
                    w.lunas += m.amount;
                    w.lunasIDR += m.idr;
                }
            }
            QList<Row> wanted;
            for (const auto& [key, w] : want)
                wanted << w;
            Report r(side);
            r.set(c.from, c.to, c.low, c.high, c.currency);
            ASSERT_TRUE(r.summary()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            expectRows(r.rows(), wanted);
            r.data->RemoveTempTable();
            r.data->CloseData();
        }
    }
    expectNoError();
}

TEST_P(PartnerBalance, CardRowsNamesAndTheAddressForm)
{
    ledger(Side::Receivables);
    exec(QStringLiteral("update Inv_BP set BP_Name=? where BP_Id='P1'"), {QStringLiteral("O'Neil \\ Dagang")});
    clsCustomer c;
    c.R_Date1 = QDate(2024, 3, 1);
    c.R_Date2 = QDate(2024, 3, 31);
    c.R_Customer = QStringLiteral("P1");
    c.R_Customer2 = QStringLiteral("P1");
    c.R_Print_Address = QString();  // never set: the name with its address
    ASSERT_TRUE(c.OpenReportDetail());
    db::Recordset& rs = *c.DataSource(0);
    QStringList kinds;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("cust_Name")), QStringLiteral("O'Neil \\ Dagang\r\nJl. Satu Medan"));
        kinds << rs.text(QStringLiteral("tipe")) + QLatin1Char(' ') + rs.text(QStringLiteral("faktur")).trimmed() + QLatin1Char(' ')
                     + rs.value(QStringLiteral("tgl")).toDate().toString(Qt::ISODate);
    }
    // Openings first (P1 in two currencies), V1 on its cash note's day, V4 on its own.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("A  2024-03-01"), QStringLiteral("A  2024-03-01"), QStringLiteral("L V1 2024-03-02"),
                                  QStringLiteral("L V3 2024-03-05"), QStringLiteral("L V4 2024-03-07")}));
    c.RemoveTempTable();
    c.R_Print_Address = QStringLiteral("0");
    ASSERT_TRUE(c.OpenReportRekap());
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("vendor_name"));
    EXPECT_EQ(rs.text(QStringLiteral("vendor_name")), QStringLiteral("O'Neil \\ Dagang"));
    c.RemoveTempTable();
    c.RemoveTempTable();  // a second drop is harmless

    // Typed bounds and currencies are bound, whatever they hold.
    for (const QString& text : {QStringLiteral("P1' or '1'='1"), QStringLiteral("\\"), QStringLiteral("P") + QString(QChar(0xD83D)),
                                QString(10000, QLatin1Char('z'))}) {
        c.R_Customer = text;
        c.R_Customer2 = text;
        c.R_Currency = text;
        ASSERT_TRUE(c.OpenReportRekap()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rs.RecordCount(), 0);
        c.RemoveTempTable();
    }
    expectNoError();
}

// The summary joins and groups by hash on PostgreSQL; a caller whose transaction goes on after it (a save that
// checks a partner's balance) finds its planner settings as they were.
TEST_P(PartnerBalance, TheSummaryLeavesTheCallersPlannerSettingAsItWas)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "a PostgreSQL planner setting";
    ledger(Side::Receivables);
    for (const bool outer : {false, true}) {
        SCOPED_TRACE(outer ? "inside the caller's transaction" : "alone");
        if (outer) {
            ASSERT_TRUE(cnn().beginTrans());
        }
        Report r(Side::Receivables);
        r.set(QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), QString(), QString());
        ASSERT_TRUE(r.summary()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select current_setting('enable_nestloop')")).toString(), QStringLiteral("on"));
        EXPECT_EQ(scalar(QStringLiteral("select current_setting('enable_sort')")).toString(), QStringLiteral("on"));
        r.data->RemoveTempTable();
        r.data->CloseData();
        if (outer) {
            ASSERT_TRUE(cnn().rollbackTrans());
        }
    }
    expectNoError();
}

TEST_P(PartnerBalance, AFailedBuildShowsItsErrorAndLeavesNothing)
{
    ledger(Side::Payables);
    clsSupplier s;
    s.R_Date1 = QDate(2024, 2, 10);
    s.R_Date2 = QDate(2024, 3, 31);
    ASSERT_TRUE(s.OpenReportDetail());
    const int rows = s.DataSource(0)->RecordCount();
    ASSERT_GT(rows, 3);
    s.RemoveTempTable();
    int failures = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        cnn().failStatement(n);
        const bool ok = s.OpenReportDetail();
        cnn().failStatement(0);
        if (ok) {
            EXPECT_TRUE(prompter.empty());
            break;
        }
        ++failures;
        const QStringList shown = prompter.takeTexts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(testsupport::isWordedFailure(shown[0])) << shown[0].toStdString();
        EXPECT_FALSE(s.DataSource(0)->isOpen());
        EXPECT_EQ(cnn().transactionDepth(), 0);
        // The next build makes a fresh work table and the same rows.
        ASSERT_TRUE(s.OpenReportDetail());
        EXPECT_EQ(s.DataSource(0)->RecordCount(), rows);
        s.RemoveTempTable();
    }
    EXPECT_GE(failures, 8);  // creation, rows, look-up, opening, six movements, three inserts, result
    expectNoError();
}

}  // namespace

ERP_DB_TEST_SUITE(PartnerBalance);
