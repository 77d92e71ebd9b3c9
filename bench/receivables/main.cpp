// Receivable invoices benchmark. A company with 500 customers, 200,000 posted receivable invoices (three in four
// in IDR, the rest in USD) over two years and 300,000 lines of 100,000 posted validations settling them, plus
// 5,000 unposted invoices; measures the ageing rows of the IDR invoices (clsAR::OpenReportData, settlements up to
// a payment date) and the posting of the 5,000 as one range (clsAR::Post, the journal of every invoice and the
// posted flags), then their unposting. Bars: the ageing under 3 s on SQLite and 5 s on PostgreSQL, the posting
// under 5 s and 15 s, the unposting within the posting's own time (unposting/posting at most 1). Also the
// invoice list's first screen (clsAR::OpenData, the list with what validations settled) for a GL-date period of
// about 20,000 invoices: under 1.5 s on SQLite and 3 s on PostgreSQL. Then, with 10,000 credit notes and 2,000 older
// notes kept among the sales added, half of them settled in part, the credit notes' list of the same period
// (clsNK::OpenData, the list's bar) and one customer's open notes in IDR (clsNK::OpenDataLookUp, the validation's
// picker; under 1 s on both).
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --invoices N (200000), --post N (5000), --no-sqlite, --keep (leaves the
// databases for a look at the plans, and prints where they are), --history H: every figure taken again in a
// company with H posted invoices of 5 lines behind the rest (two years of a shop: 365,000 invoices, 1,825,000
// lines, each settled, a journal each; dated before the ageing's and the list's periods), and the
// growth of each stated (bar x1.5). The ageing's rows are printed as a digest (every column but the clock), read
// also by the other form of the settled sums, which must agree, and the same at both sizes.
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kCustomers = 500;

QString customer(int i) { return QStringLiteral("C%1").arg(i % kCustomers, 4, 10, QLatin1Char('0')); }
QString invoice(int i) { return QStringLiteral("AR%1").arg(i, 7, 10, QLatin1Char('0')); }
QString unposted(int i) { return QStringLiteral("UP%1").arg(i, 6, 10, QLatin1Char('0')); }

const QDate kStart(2024, 1, 1);
const QString kInvoiceInsert = QStringLiteral(
    "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, Duedate, "
    "JlhFaktur, PCTPPN, JLHDISC, Posted, IsARModul, acc_pendapatan, acc_piutang, acc_disc, acc_ppn, PPN, FreePPN, DP_AR, TotalDPP_IDR, "
    "TotalPPN_IDR)");

// The values of one receivable document of kind `tipe` ('S' invoice, 'R' credit note).
void documentRow(QVariantList& v, const QString& no, int i, bool posted, const QString& tipe = QStringLiteral("S"))
{
    const QDate d = kStart.addDays(i % 730);
    const bool usd = i % 4 == 3;
    const double dpp = 1000 + i % 5000;
    v << sPTID << sLOID << tipe << no << d << d << customer(i) << (usd ? QStringLiteral("USD") : QStringLiteral("IDR")) << 1 << 1
      << QString() << 30 << d.addDays(30) << dpp << 11 << 0 << (posted ? 1 : 0) << QStringLiteral("2") << QStringLiteral("4000")
      << QStringLiteral("1100") << QStringLiteral("4900") << QStringLiteral("2100") << dpp * 0.11 << 0 << 0 << dpp << dpp * 0.11;
}

void build(db::Connection& cnn, int invoices, int toPost)
{
    const QDate start = kStart;
    bench::insertRows(cnn, QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms, BP_Group)"), 4, kCustomers,
                      [](int i, QVariantList& v) { v << customer(i) << QStringLiteral("Pelanggan %1").arg(i) << 30 << QStringLiteral("G"); });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, Address, City)"), 6, kCustomers,
                      [](int i, QVariantList& v) {
                          v << sPTID << sLOID << customer(i) << QStringLiteral("Pelanggan %1").arg(i) << QStringLiteral("Jl. %1").arg(i)
                            << QStringLiteral("Kota");
                      });
    const QString head = kInvoiceInsert;
    auto row = [](QVariantList& v, const QString& no, int i, bool posted) { documentRow(v, no, i, posted); };
    bench::insertRows(cnn, head, 27, invoices, [&](int i, QVariantList& v) { row(v, invoice(i), i, true); });
    bench::insertRows(cnn, head, 27, toPost, [&](int i, QVariantList& v) { row(v, unposted(i), i, false); });
    const int validations = 100000;
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"),
                      7, validations, [&](int p, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("VP%1").arg(p, 6, 10, QLatin1Char('0')) << start.addDays(20 + p % 730)
                            << customer(p) << QStringLiteral("IDR") << 1;
                      });
    // Three lines a validation, each settling half of an invoice's tax base.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"), 7,
                      validations * 3, [&](int l, QVariantList& v) {
                          const int inv = (l * 7) % invoices;
                          v << sPTID << sLOID << QStringLiteral("VP%1").arg(l / 3, 6, 10, QLatin1Char('0')) << QStringLiteral("S")
                            << invoice(inv) << (1000 + inv % 5000) / 2.0 << 0;
                      });
    bench::check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int invoices, int toPost, double ageingBar,
                double postBar, double listBar, const bench::History& history, bench::Figures& figures, QString& digest)
{
    bool formsAgree = false;
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d invoices...\n", name, invoices + toPost);
    build(cnn, invoices, toPost);
    bench::fillHistory(cnn, history);

    std::vector<double> ageing;
    int rows = 0;
    const auto filters = [](clsAR& ar) {
        ar.R_Check = QStringLiteral("1");
        ar.R_Date1 = QDate(2024, 1, 1);
        ar.R_Date2 = QDate(2025, 12, 31);
        ar.R_PayDate = QDate(2025, 6, 30);
        ar.R_Tipe = QStringLiteral("3");
        ar.R_Currency = QStringLiteral("IDR");
        ar.R_Customer = QStringLiteral("0");
        ar.R_Customer2 = QStringLiteral("zzzzzzzzzz");
        ar.R_Print_Address = QStringLiteral("1");
        ar.R_Termin = ar.R_Termin2 = QStringLiteral("0");
    };
    for (int run = 0; run < 3; ++run) {
        clsAR ar;
        filters(ar);
        QElapsedTimer t;
        t.start();
        ar.OpenReportData();
        ageing.push_back(bench::seconds(t));
        bench::check(nErrNo == 0, QStringLiteral("ageing: ") + sErrMsg);
        rows = ar.DataSource(0)->RecordCount();
        if (run == 0)
            digest = bench::rowsDigest(*ar.DataSource(0), {QStringLiteral("today")});
    }
    // The same rows read by the other form of the settled sums (every validation line hashed, or the number band).
    {
        clsAR other;
        filters(other);
        other.R_SettledRead = cnn.backend() == db::Backend::PostgreSQL ? clsAR::SettledRead::AllLines : clsAR::SettledRead::NumberBand;
        other.OpenReportData();
        bench::check(nErrNo == 0, QStringLiteral("ageing, the other form: ") + sErrMsg);
        formsAgree = bench::rowsDigest(*other.DataSource(0), {QStringLiteral("today")}) == digest;
    }
    const double ageingTime = bench::median(ageing);

    // The list of 73 days of the two years: about 20,000 invoices of the 200,000.
    std::vector<double> listing;
    int listed = 0;
    for (int run = 0; run < 3; ++run) {
        clsAR ar;
        ar.Periode1 = QDate(2024, 3, 1);
        ar.Periode2 = QDate(2024, 5, 12);
        QElapsedTimer t;
        t.start();
        ar.OpenData();
        listing.push_back(bench::seconds(t));
        bench::check(nErrNo == 0, QStringLiteral("list: ") + sErrMsg);
        listed = ar.DataSource(0)->RecordCount();
    }
    const double listTime = bench::median(listing);

    // The credit notes: 10,000 of Inv_AR and 2,000 older ones kept among the sales, half of each settled in part by
    // a validation line of its own. They come in only now, so that the ageing and the list above measure what they
    // always did. Then the notes' list of the same period and one customer's open notes, as the validation's
    // picker lists them.
    const int notes = 10000, olderNotes = 2000;
    const QDate start = kStart;
    bench::insertRows(cnn, kInvoiceInsert, 27, notes, [&](int i, QVariantList& v) {
        documentRow(v, QStringLiteral("NK%1").arg(i, 6, 10, QLatin1Char('0')), i, true, QStringLiteral("R"));
    });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, "
                                          "JlhFaktur, PCTPPN, PPN, Posted, IsARModul)"),
                      13, olderNotes, [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("R") << QStringLiteral("NL%1").arg(i, 6, 10, QLatin1Char('0'))
                            << start.addDays(i % 730) << customer(i) << (i % 4 == 3 ? QStringLiteral("USD") : QStringLiteral("IDR")) << 1
                            << 1000 + i % 5000 << 0 << 0 << 1 << QStringLiteral("1");
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"),
                      7, (notes + olderNotes) / 2, [&](int p, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("VN%1").arg(p, 6, 10, QLatin1Char('0')) << start.addDays(20 + p % 730)
                            << customer(p * 2) << QStringLiteral("IDR") << 1;
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"), 7,
                      (notes + olderNotes) / 2, [&](int p, QVariantList& v) {
                          const int n = p * 2;
                          const QString no = n < notes ? QStringLiteral("NK%1").arg(n, 6, 10, QLatin1Char('0'))
                                                       : QStringLiteral("NL%1").arg(n - notes, 6, 10, QLatin1Char('0'));
                          v << sPTID << sLOID << QStringLiteral("VN%1").arg(p, 6, 10, QLatin1Char('0')) << QStringLiteral("R") << no
                            << -(1000 + n % 5000) / 4.0 << 0;
                      });
    bench::plansAsInUse(cnn);
    std::vector<double> noteListing, noteLooks;
    int notesListed = 0, notesOffered = 0;
    for (int run = 0; run < 3; ++run) {
        clsNK nk;
        nk.Periode1 = QDate(2024, 3, 1);
        nk.Periode2 = QDate(2024, 5, 12);
        QElapsedTimer t;
        t.start();
        nk.OpenData();
        noteListing.push_back(bench::seconds(t));
        bench::check(nErrNo == 0 && nk.DataSource(0)->isOpen(), QStringLiteral("credit notes' list: ") + sErrMsg);
        notesListed = nk.DataSource(0)->RecordCount();
    }
    for (int c = 0; c < 9; ++c) {
        clsNK nk;
        nk.CUST_ID = customer(c * 53);
        nk.CurrencyId = QStringLiteral("IDR");
        QElapsedTimer t;
        t.start();
        nk.OpenDataLookUp();
        noteLooks.push_back(bench::seconds(t));
        bench::check(nErrNo == 0 && nk.DataSource(0)->isOpen(), QStringLiteral("open credit notes: ") + sErrMsg);
        notesOffered = nk.DataSource(0)->RecordCount();
    }
    const double noteListTime = bench::median(noteListing), noteLook = bench::median(noteLooks);
    const double noteLookBar = 1;

    clsAR ar;
    ar.Post_Date1 = QDate(2024, 1, 1);
    ar.Post_Date2 = QDate(2025, 12, 31);
    ar.Post_Faktur1 = QStringLiteral("UP");
    ar.Post_Faktur2 = QStringLiteral("UPz");
    QElapsedTimer t;
    t.start();
    const costing::PostResult posted = ar.Post(true);
    const double post = bench::seconds(t);
    bench::check(posted.isCompleted() && posted.numbers().size() == toPost,
                 QStringLiteral("posting: ") + costing::PostResult::kindName(posted.kind()) + QLatin1Char(' ') + posted.message());
    const int journals = cnn.scalar(QStringLiteral("select count(*) from v_GLNOTA where GLNOTA like 'UP%'")).toInt();
    bench::check(journals == toPost, QStringLiteral("journals: %1").arg(journals));
    t.restart();
    const costing::PostResult back = ar.Post(false);
    const double unpost = bench::seconds(t);
    bench::check(back.isCompleted(), QStringLiteral("unposting"));
    // Unposting is the same work backwards: its bar is the posting's own time.
    const double ratio = post > 0 ? unpost / post : 0;

    figures = {{QStringLiteral("the ageing (median)"), ageingTime},
               {QStringLiteral("the list (median)"), listTime},
               {QStringLiteral("the credit notes' list (median)"), noteListTime},
               {QStringLiteral("one customer's open credit notes (median)"), noteLook},
               {QStringLiteral("the invoices' posting"), post},
               {QStringLiteral("their unposting"), unpost}};
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 invoices of two years").arg(history.documents) : QString();
    std::printf("%-10s%s ageing of %d rows over %d invoices: %.2f s (bar %.0f s) %s; posting %d invoices %.2f s (bar %.0f s) %s, "
                "unposting %.2f s, unposting/posting %.2f (bar 1) %s; list of %d invoices %.2f s (bar %.1f s) %s; list of %d credit notes "
                "%.2f s (bar %.1f s) %s; one customer's open credit notes (%d): %.3f s (bar %.0f s) %s\n",
                name, qPrintable(behind), rows, invoices + toPost, ageingTime, ageingBar, ageingTime <= ageingBar ? "ok" : "MISSED", toPost, post,
                postBar, post <= postBar ? "ok" : "MISSED", unpost, ratio, ratio <= 1 ? "ok" : "MISSED", listed, listTime, listBar,
                listTime <= listBar ? "ok" : "MISSED", notesListed, noteListTime, listBar, noteListTime <= listBar ? "ok" : "MISSED",
                notesOffered, noteLook, noteLookBar, noteLook <= noteLookBar ? "ok" : "MISSED");
    std::printf("%-10s the ageing's rows: digest %s, %s\n", name, qPrintable(digest),
                formsAgree ? "the same by both forms of the settled sums" : "the forms of the settled sums differ: MISSED");
    std::fflush(stdout);
    oCnn = nullptr;
    return ageingTime <= ageingBar && post <= postBar && ratio <= 1 && listTime <= listBar && noteListTime <= listBar && noteLook <= noteLookBar
           && formsAgree;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int invoices = 200000, toPost = 5000, history = 0;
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
        ok = bench::eachBackend("receivables", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            bool passed = true;
            const bool lite = server.isEmpty();
            const double ageingBar = lite ? 3 : 5, postBar = lite ? 5 : 15, listBar = lite ? 1.5 : 3;
            bench::Figures own, two;
            QString ownDigest, twoDigest;
            passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), invoices, toPost, ageingBar, postBar, listBar,
                                bench::History(), own, ownDigest)
                     && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                h.last = QDate(2023, 12, 31);
                h.receivables = h.journals = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), invoices, toPost, ageingBar, postBar, listBar, h,
                                    two, twoDigest)
                         && passed;
                if (twoDigest != ownDigest) {  // the history lies before the ageing's dates
                    std::printf("%-10s the ageing's rows behind two years differ from the company's own: MISSED\n", dbs.backend());
                    passed = false;
                }
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_receivables: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
