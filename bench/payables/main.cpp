// Supplier invoices benchmark. A company with 500 suppliers, 100,000 posted supplier invoices (three in four in
// IDR, the rest in USD) over two years and 200,000 lines of 100,000 posted validations settling them, plus 5,000
// unposted invoices; measures the ageing rows of the IDR documents (clsAP::OpenReportData, open at a cut-off date
// and the whole period), then with 10,000 posted debit notes added the open invoices and debit notes of one
// supplier in IDR with what validations settled of them (clsAP::OpenDataLookUp and clsDB::OpenDataLookUp, the
// lists of the validation's pickers), and the posting of the 5,000 as one range (clsAP::Post, the journal of
// every invoice and the posted flags), then their unposting (three rounds of both, the medians). Bars: the ageing under 3 s on SQLite and 5 s on
// PostgreSQL, one supplier's open documents under 1 s on both, the posting under 5 s and 15 s, the
// unposting within the posting's own time (unposting/posting at most 1).
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --invoices N (100000), --post N (5000), --no-sqlite, --keep (leaves the
// databases for a look at the plans, and prints where they are), --history H: every figure taken again in a
// company with H posted invoices of 5 lines behind the rest (two years of a shop: 365,000 invoices, 1,825,000
// lines, each settled, a journal each; dated before the rest), and the growth of each stated (bar x1.5).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kSuppliers = 500;

QString supplier(int i) { return QStringLiteral("V%1").arg(i % kSuppliers, 4, 10, QLatin1Char('0')); }
QString invoice(int i) { return QStringLiteral("AP%1").arg(i, 7, 10, QLatin1Char('0')); }
QString unposted(int i) { return QStringLiteral("UP%1").arg(i, 6, 10, QLatin1Char('0')); }
QString note(int i) { return QStringLiteral("ND%1").arg(i, 6, 10, QLatin1Char('0')); }
constexpr int kNotes = 10000;

const QString kInvoiceInsert = QStringLiteral(
    "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, SendTo, "
    "PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, acc_hutang, acc_disc, "
    "acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ)");

// The values of one payable document of kind `tipe` ('B' invoice, 'R' debit note).
void documentRow(QVariantList& v, const QString& no, int i, bool posted, const QString& tipe = QStringLiteral("B"))
{
    const QDate d = QDate(2024, 1, 1).addDays(i % 730);
    const bool usd = i % 4 == 3;
    const double dpp = 1000 + i % 5000;
    v << sPTID << sLOID << tipe << no << QString() << d << d << supplier(i) << (usd ? QStringLiteral("USD") : QStringLiteral("IDR")) << 1
      << 1 << QString() << QString() << 30 << d.addDays(30) << dpp << 11 << dpp * 0.11 << 0 << 0 << (posted ? 1 : 0)
      << QStringLiteral("Nota") << QStringLiteral("2") << QStringLiteral("6000") << QStringLiteral("2100") << QStringLiteral("5900")
      << QStringLiteral("1500") << QStringLiteral("ADMIN") << QStringLiteral("S-%1").arg(i) << dpp << dpp * 0.11 << dpp << 0 << 0 << 0;
}

void build(db::Connection& cnn, int invoices, int toPost)
{
    const QDate start(2024, 1, 1);
    bench::insertRows(cnn, QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms, BP_Group)"), 4, kSuppliers,
                      [](int i, QVariantList& v) { v << supplier(i) << QStringLiteral("Pemasok %1").arg(i) << 30 << QStringLiteral("G"); });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name, Address, City)"), 6, kSuppliers,
                      [](int i, QVariantList& v) {
                          v << sPTID << sLOID << supplier(i) << QStringLiteral("Pemasok %1").arg(i) << QStringLiteral("Jl. %1").arg(i)
                            << QStringLiteral("Kota");
                      });
    bench::insertRows(cnn, kInvoiceInsert, 35, invoices, [&](int i, QVariantList& v) { documentRow(v, invoice(i), i, true); });
    bench::insertRows(cnn, kInvoiceInsert, 35, toPost, [&](int i, QVariantList& v) { documentRow(v, unposted(i), i, false); });
    const int validations = 100000;
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Posted)"),
                      7, validations, [&](int p, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("VH%1").arg(p, 6, 10, QLatin1Char('0')) << start.addDays(20 + p % 730)
                            << supplier(p) << QStringLiteral("IDR") << 1;
                      });
    // Two lines a validation, each settling half of an invoice's tax base.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"), 7,
                      validations * 2, [&](int l, QVariantList& v) {
                          const int inv = (l * 7) % invoices;
                          v << sPTID << sLOID << QStringLiteral("VH%1").arg(l / 2, 6, 10, QLatin1Char('0')) << QStringLiteral("B")
                            << invoice(inv) << (1000 + inv % 5000) / 2.0 << 0;
                      });
    bench::check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int invoices, int toPost, double ageingBar, double postBar,
                const bench::History& history, bench::Figures& figures)
{
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d invoices...\n", name, invoices + toPost);
    build(cnn, invoices, toPost);
    bench::fillHistory(cnn, history);

    // Open at a cut-off (every earlier ledger date), then the whole period with what was paid in it.
    double worst = 0, modeTime[2] = {0, 0};
    int rows[2] = {0, 0};
    const char* modes[2] = {"2", "3"};
    for (int m = 0; m < 2; ++m) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            clsAP ap;
            ap.R_Tipe = QString::fromLatin1(modes[m]);
            ap.R_Date1 = m == 0 ? QDate(2025, 6, 30) : QDate(2024, 1, 1);
            ap.R_Date2 = QDate(2025, 12, 31);
            ap.R_Currency = QStringLiteral("IDR");
            ap.R_Supplier = QStringLiteral("0");
            ap.R_Supplier2 = QStringLiteral("zzzzzzzzzz");
            QElapsedTimer t;
            t.start();
            ap.OpenReportData();
            times.push_back(bench::seconds(t));
            bench::check(nErrNo == 0, QStringLiteral("ageing: ") + sErrMsg);
            rows[m] = ap.DataSource(0)->RecordCount();
        }
        modeTime[m] = bench::median(times);
        worst = std::max(worst, modeTime[m]);
    }

    // One supplier's open invoices and notes in IDR, as the validation's pickers list them. The notes come in
    // only now, so that the ageing above measures what it always did.
    bench::insertRows(cnn, kInvoiceInsert, 35, kNotes, [&](int i, QVariantList& v) { documentRow(v, note(i), i, true, QStringLiteral("R")); });
    bench::plansAsInUse(cnn);
    std::vector<double> lookTimes;
    int offered = 0;
    for (int v = 0; v < 9; ++v) {
        const QString who = supplier(v * 53);
        QElapsedTimer t;
        t.start();
        clsAP open;
        open.VENDOR_ID = who;
        open.CurrencyId = QStringLiteral("IDR");
        open.OpenDataLookUp();
        clsDB notes;
        notes.VENDOR_ID = who;
        notes.CurrencyId = QStringLiteral("IDR");
        notes.OpenDataLookUp();
        lookTimes.push_back(bench::seconds(t));
        bench::check(nErrNo == 0 && open.DataSource(0)->isOpen() && notes.DataSource(0)->isOpen(), QStringLiteral("open documents: ") + sErrMsg);
        offered = open.DataSource(0)->RecordCount() + notes.DataSource(0)->RecordCount();
    }
    const double look = bench::median(lookTimes);
    const double lookBar = 1;

    // The posting and the unposting of the range, three rounds each (each round posts the range and unposts it
    // again): a tenth of a second of writes, the commit's checkpoint among them, is one loaded moment of the disk
    // away from twice its time; the medians are stated.
    clsAP ap;
    ap.Post_Date1 = QDate(2024, 1, 1);
    ap.Post_Date2 = QDate(2025, 12, 31);
    ap.Post_Faktur1 = QStringLiteral("UP");
    ap.Post_Faktur2 = QStringLiteral("UPz");
    std::vector<double> postTimes, unpostTimes;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        const costing::PostResult posted = ap.Post(true);
        postTimes.push_back(bench::seconds(t));
        bench::check(posted.isCompleted() && posted.numbers().size() == toPost,
                     QStringLiteral("posting: ") + costing::PostResult::kindName(posted.kind()) + QLatin1Char(' ') + posted.message());
        const int journals = cnn.scalar(QStringLiteral("select count(*) from v_GLNOTA where GLNOTA like 'UP%'")).toInt();
        bench::check(journals == toPost, QStringLiteral("journals: %1").arg(journals));
        t.restart();
        const costing::PostResult back = ap.Post(false);
        unpostTimes.push_back(bench::seconds(t));
        bench::check(back.isCompleted() && back.numbers().size() == toPost, QStringLiteral("unposting"));
    }
    const double post = bench::median(postTimes), unpost = bench::median(unpostTimes);
    // Unposting is the same work backwards: its bar is the posting's own time.
    const double ratio = post > 0 ? unpost / post : 0;

    figures = {{QStringLiteral("the ageing open at a cut-off (median)"), modeTime[0]},
               {QStringLiteral("the ageing of a period (median)"), modeTime[1]},
               {QStringLiteral("one supplier's open documents (median)"), look},
               {QStringLiteral("the invoices' posting"), post},
               {QStringLiteral("their unposting"), unpost}};
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 invoices of two years").arg(history.documents) : QString();
    std::printf("%-10s%s ageing (%d open, %d in the period) over %d invoices: %.2f s (bar %.0f s) %s; one supplier's open documents "
                "(%d): %.3f s (bar %.0f s) %s; posting %d invoices %.2f s (bar %.0f s) %s, unposting %.2f s, unposting/posting %.2f (bar 1) %s\n",
                name, qPrintable(behind), rows[0], rows[1], invoices + toPost, worst, ageingBar, worst <= ageingBar ? "ok" : "MISSED", offered, look, lookBar,
                look <= lookBar ? "ok" : "MISSED", toPost, post, postBar, post <= postBar ? "ok" : "MISSED", unpost, ratio,
                ratio <= 1 ? "ok" : "MISSED");
    std::fflush(stdout);
    oCnn = nullptr;
    return worst <= ageingBar && look <= lookBar && post <= postBar && ratio <= 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int invoices = 100000, toPost = 5000, history = 0;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--invoices", &invoices)
                           .number("--post", &toPost)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .number("--history", &history, 0)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2023, 12, 31);

    bool ok = true;
    try {
        ok = bench::eachBackend("payables", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            bool passed = true;
            const bool lite = server.isEmpty();
            const double ageingBar = lite ? 3 : 5, postBar = lite ? 5 : 15;
            bench::Figures own, two;
            passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), invoices, toPost, ageingBar, postBar, bench::History(), own) && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                h.last = QDate(2023, 12, 31);
                h.partnerPrefix = QStringLiteral("V");
                h.payables = h.journals = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), invoices, toPost, ageingBar, postBar, h, two) && passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_payables: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
