#include "JualFixture.h"
#include "FailedReadTold.h"
#include "JobRender.h"

#include "documents/pattern/DocumentServices.h"
#include "platform/report/ReportService.h"
#include "sales/JualPrints.h"

#include "platform/ui/WindowHost.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

namespace {

// Six rights granted, one digit for each. The cases clear a single digit: without the fifth a
// print is refused or stays a preview, without the sixth a sale is not posted or approved, without
// the third it is not un-approved, and without the first Finance cannot confirm.
const QString kFull = QStringLiteral("111111");
// Yes leads to the template Surat_Jalan and no to Surat_Jalan2, so the first queued answer of a
// delivery-note case picks the template it expects.
const QString kLayout = QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?");
// Each refusal a new customer meets says where the clerk goes on: where the limit and terms are set, who confirms.
const QString kFinance = QStringLiteral("Finance Dept belum melakukan confirm atas penerimaan dana transaksi ini....!!!\r\r"
                                        "Customer ini tunai (Termin 0 di Master > Bisnis Partner): Finance mengkonfirmasi "
                                        "penerimaan dananya dengan tombol \"FC Approve\" di daftar Penjualan / Surat Jalan "
                                        "(hak Add dari INV_JUAL_APPROVE), atau isi Termin customer bila penjualannya kredit.");

}  // namespace

// Fixture whose customers and stock are chosen so that a case can trip one gate at a time. The
// recorders it installs write into its own members, so a test reads jobs directly after the action
// returns.
class JualPrints : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        // The 0 is the customer's term, which makes it a cash customer: its sales need Finance's
        // confirmation in FC_Approve before a delivery note can be printed.
        addCustomer(QStringLiteral("CASH"), QStringLiteral("Pelanggan Tunai"), 0);
        // A term of 30 keeps this customer out of the Finance gate, and a limit of 0 puts its
        // first sale over the limit: 4 at 100 owes 400 against 0.
        addCustomer(QStringLiteral("LIM"), QStringLiteral("Pelanggan Limit"), 30, 0);
        addProduct(QStringLiteral("P1"));
        addProduct(QStringLiteral("P2"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"), QStringLiteral("REF-9"));
        // Batch B1 holds 10 of P1 at cost 10 and B2 holds 10 of P2 at cost 10. A line of 11 or 12
        // is therefore short, and 4 of P1 cost 40.
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 10, 10);
        addBatch(QStringLiteral("RCV2"), QStringLiteral("P2"), QStringLiteral("B2"), 10, 10);
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values (?, ?, 'W1', 'Gudang Satu', 'G1')",
             {sPTID, sLOID});
        // Takes the place of the real printer for the test. The row count is -1 when no open
        // record set came with the job, so a job without data can be told from one with zero rows.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            rowCounts << (rows && rows->isOpen() ? rows->RecordCount() : -1);
        });
        // A job sent straight to the printer counts as printed. A preview counts only when the
        // test says that the user printed it from the viewer, and this answer is what separates a
        // sale that gets posted from one that is merely shown.
        documents::DocumentServices::setPrintedAnswer([this](const documents::PrintJob& job) {
            return job.toPrinter || printedFromViewer;
        });
        allRights();
    }
    // The two hooks are static and hold this fixture's pointer, so they are taken out before the
    // base class tears down. A hook left in place would write into a destroyed object at the next
    // print.
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        JualTest::TearDown();
    }
    // Starts from full rights on each call and then replaces the given entries, so a call also
    // undoes what an earlier one took away. A module code that is not in the list below is
    // ignored, so a new module has to be added there first.
    void allRights(const QList<QPair<QString, QString>>& changed = {})
    {
        QList<QPair<QString, QString>> r;
        for (const char* m : {"INV_JUAL", "INV_JUAL_SJ", "INV_SJ_REPRINT", "INV_JUAL_FAKTUR", "INV_JUAL_APPROVE", "INV_AR", "INV_CLOSE"})
            r << qMakePair(QString::fromLatin1(m), kFull);
        for (const auto& c : changed)
            for (auto& e : r)
                if (e.first == c.first)
                    e.second = c.second;
        rights(r);
    }
    // The list on the sale, as the list window has it.
    void load(clsJual& j, const QString& no)
    {
        // The period covers 2026, so a sale dated outside it is not found. The ASSERT_TRUE at the
        // end leaves this method alone: the calling test goes on after a failed search.
        j.Periode1 = QDate(2026, 1, 1);
        j.Periode2 = QDate(2026, 12, 31);
        j.OpenData();
        ASSERT_TRUE(j.DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QStringLiteral("'")));
    }

    QList<documents::PrintJob> jobs;
    QList<int> rowCounts;
    // Set to true by a test to act as a user who prints from the preview window.
    bool printedFromViewer = false;
};
ERP_DB_TEST_SUITE(JualPrints);

// The gates of the delivery note in their order, and what the print leaves: the job, the sale's flags and, when
// its first real print posted the sale, the status line saying so, as a posting run says it.
TEST_P(JualPrints, TheDeliveryNoteGatesInTheirOrder)
{
    // The posted message goes to the status bar of a main window, which is reached through the
    // registered MDI area. Both are locals here, so the registration is cleared again at the end
    // of the test.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    ui::WindowHost::setMdiArea(area);
    const QString limitAlert = QStringLiteral("Limit penjualan utk customer Pelanggan Limit ini telah melampui target...!!!\r\r"
                                              " Piutang : 400.00\r\r Limit : 0.00\r\r"
                                              " Mohon Limit dinaikkan untuk supaya bisa mencetak surat jalan ini...!!! \r\r"
                                              "Limit customer diisi di Master > Bisnis Partner, halaman \"Master\", kotak \"Limit\".");
    const QString ask = QStringLiteral("Cetak langsung surat jalan no S-001 ini Ke Printer...?");
    const QString shortAlert = QStringLiteral("Stock Batch 'P1'\r\rdidalam Faktur ini ada yang kurang, mohon dicek kembali...!!!");
    // One row gives the state of the sale, the rights and the answers on one side, and the texts,
    // job and flags they must lead to on the other. The answers stand in the order of the
    // questions, so a gate that moves shows up as a changed message list.
    struct Case {
        const char* what;
        QString cust;
        bool financeConfirmed, posted, shortBatch;
        QList<QPair<QString, QString>> rights;
        QList<bool> answers;
        bool printedFromViewer;
        QStringList messages;
        QString printed;  // "template CETAK" of the job, empty when nothing printed
        QString flagsAfter;
    };
    // The credit limit and Finance's confirmation are settled before the layout question, then
    // comes the batch stock, then the printer question. The short batch therefore queues one
    // answer and not two: its alert replaces the printer question.
    const QList<Case> cases{
        {"over the credit limit", "LIM", false, false, false, {}, {}, false, {limitAlert}, "", "0000"},
        // Refused before the layout is asked: nothing of the print is asked of a sale that cannot be printed.
        {"cash customer not confirmed", "CASH", false, false, false, {}, {}, false, {kFinance}, "", "0000"},
        {"cash customer confirmed, printed at once", "CASH", true, false, false, {}, {true, true}, false, {kLayout, ask},
         "Surat_Jalan 1", "1010"},
        {"full page, printer declined: preview only", "C1", false, false, false, {}, {false, false}, false, {kLayout, ask},
         "Surat_Jalan2 0", "0000"},
        {"short batch", "C1", false, false, true, {}, {true}, false, {kLayout, shortAlert}, "", "0000"},
        {"no print rights: preview without question, printed from it", "C1", false, false, false,
         {{"INV_JUAL_SJ", "111101"}, {"INV_SJ_REPRINT", "111101"}}, {true}, true, {kLayout}, "Surat_Jalan 0", "1010"},
        {"reprint right alone sends an unposted sale to the printer", "C1", false, false, false, {{"INV_JUAL_SJ", "111101"}},
         {true, true}, false, {kLayout, ask}, "Surat_Jalan 1", "1010"},
        {"posted sale without reprint right: preview, nothing written", "C1", false, true, false, {{"INV_SJ_REPRINT", "111101"}},
         {true}, true, {kLayout}, "Surat_Jalan 0", "1010"},
        {"posted sale with reprint right: no batch check, nothing written", "C1", false, true, true, {}, {true, true}, false,
         {kLayout, ask}, "Surat_Jalan 1", "1010"},
        {"printed without the post right: not posted", "C1", false, false, false, {{"INV_JUAL", "111110"}}, {true, true}, false,
         {kLayout, ask, QStringLiteral("Maaf, anda tidak berhak untuk menposting data ini...!!!\r\rSurat Jalan S-001 tercetak tetapi belum diposting...!!!")},
         "Surat_Jalan 1", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.statusBar()->clearMessage();
        // The cases share one database and reuse the number S-001, so the sale, its journal and
        // the draws on the layers are wiped first. Otherwise the stock taken by an earlier printed
        // case would make a later one short.
        exec("delete from Inv_Penjualan");
        exec("delete from Inv_Penjualan_Detail");
        exec("delete from Inv_Penjualan_Detail_Part");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        // 11 against the 10 of batch B1 is one too many. The posted case with the same shortage
        // still prints, which shows that the stock is not checked again for a sale already posted.
        Sale s = simple("S-001", c.shortBatch ? 11 : 4);
        s.cust = c.cust;
        addSale(s);
        // The flags are set directly and no goods are issued, so whatever the print does to them
        // afterwards is its own doing.
        if (c.posted)
            exec("update Inv_Penjualan set Posted=1, FIFO_Issued=1");
        if (c.financeConfirmed)
            exec("update Inv_Penjualan set FC_Approve='FIN'");
        allRights(c.rights);
        for (bool a : c.answers)
            prompter.answer(a);
        printedFromViewer = c.printedFromViewer;
        jobs.clear();
        clsJual j;
        load(j, "S-001");
        sales::PrintSuratJalan(j, QStringLiteral("REF-9"));
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(prompter.unansweredQuestions(), 0);
        if (c.printed.isEmpty()) {
            EXPECT_TRUE(jobs.isEmpty());
        } else {
            ASSERT_EQ(jobs.size(), 1);
            // CETAK is 1 when the printer question was answered yes and 0 when the note is only
            // previewed, so "Surat_Jalan2 0" is a full-page preview.
            EXPECT_EQ(jobs[0].templateName + QLatin1Char(' ') + jobs[0].parameter("CETAK"), c.printed);
            EXPECT_EQ(jobs[0].parameter("PO"), QStringLiteral(" REF-9"));
            EXPECT_EQ(jobs[0].parameter("Keterangan"), QStringLiteral(" Kirim pagi"));
            // A sale without VAT carries a single blank here, not an empty text. The company name
            // appears once the sale has a VAT rate.
            EXPECT_EQ(jobs[0].parameter("PT"), QStringLiteral(" "));
            // "Dibuat oleh": the operator who entered the sale.
            EXPECT_EQ(jobs[0].parameter("DIBUAT"), QStringLiteral("ENTRY"));
            EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Surat Jalan"));
            EXPECT_TRUE(jobs[0].previewOnly);
            EXPECT_GT(rowCounts[0], 0);
        }
        EXPECT_EQ(flags("S-001"), c.flagsAfter);
        // The status line is expected only where this print did the posting. A sale posted
        // beforehand also ends with a leading 1 in its flags, hence the test on c.posted.
        EXPECT_EQ(main.statusBar()->currentMessage(),
                  !c.posted && c.flagsAfter.startsWith(QLatin1Char('1')) ? QStringLiteral("S-001 telah diposting") : QString());
        prompter.clear();
    }
    ui::WindowHost::setMdiArea(nullptr);
}

// No answers are queued, because the print has to stop at the credit check, before its first
// question.
TEST_P(JualPrints, ACreditCheckThatCannotBeReadIsToldAndNothingIsPrinted)
{
    addSale(simple("S-001", 4));
    // The customer's down payments cannot be read: the check is not made, so it is neither passed nor a limit
    // exceeded with zero owed.
    const quint64 failuresBefore = db::Connection::failureCount();
    // Dropped after the sale is saved and the failure count is taken, so the failure that is
    // counted comes from the print's own read.
    exec("drop table Inv_AR_DP");
    clsJual j;
    load(j, "S-001");
    EXPECT_FALSE(sales::PrintSuratJalan(j, QStringLiteral("REF-9")));
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_AR_DP"), prompter.takeTexts());
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));
    // The error is told to the user and must not stay behind in the global error number as well.
    EXPECT_EQ(nErrNo, 0);
}

// The sale of 15 January falls in a closed period. Its own batch came in on 2 January, so the
// stock check passes and the closed date is the one thing left to stop the posting.
TEST_P(JualPrints, AFirstPrintOnAClosedDateIsPrintedButNotPosted)
{
    addBatch(QStringLiteral("RCV0"), QStringLiteral("P1"), QStringLiteral("B0"), 10, 10, QDate(2026, 1, 2));
    Sale s = simple("S-001", 4, QDate(2026, 1, 15));
    s.lines[0].batchDoc = QStringLiteral("RCV0");
    s.lines[0].batchNo = QStringLiteral("B0");
    addSale(s);
    prompter.answer(true);
    prompter.answer(true);
    clsJual j;
    load(j, "S-001");
    // False although a job was made: the paper is out, but the posting after it was refused. The
    // refusal is the third text, after the layout and printer questions.
    EXPECT_FALSE(sales::PrintSuratJalan(j, QString()));
    const QStringList texts = prompter.takeTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Tanggal yang dimasukkan telah mengalami tutup periode...!!!")));
    EXPECT_EQ(jobs.size(), 1);
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));
}

// Covers two ends of the list: a sale with 10 % VAT, whose note names the company, and a period
// without sales, where the actions must return false without a question or a job.
TEST_P(JualPrints, AVatSaleCarriesTheCompanyAndAnEmptyListDoesNothing)
{
    Sale s = simple("S-001", 4);
    s.pctPPN = 10;
    addSale(s);
    clsJual j;
    load(j, "S-001");
    prompter.answer(true);
    prompter.answer(false);
    sales::PrintSuratJalan(j, QString());
    prompter.clear();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].parameter("PT"), QStringLiteral("PT Contoh Dagang"));

    clsJual empty;
    empty.Periode1 = QDate(2027, 1, 1);
    empty.Periode2 = QDate(2027, 1, 2);
    empty.OpenData();
    // The delivery-note print takes a second argument and needs a lambda to fit the common
    // signature; the other four actions fit as they are.
    for (const auto& action : QList<std::function<bool(clsJual&)>>{
             [](clsJual& x) { return sales::PrintSuratJalan(x, QString()); }, sales::PrintFaktur, sales::ApproveSale,
             sales::UnApproveSale, sales::FinanceApprove})
        EXPECT_FALSE(action(empty));
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(jobs.size(), 1);
}

// The line amount is turned into home currency with the sale's rate and then compared with the
// cost of the goods issued, product by product. The names of the products sold below cost come
// back in the second argument.
TEST_P(JualPrints, TheBelowCostCheckComparesTheHomeAmountWithTheIssueCost)
{
    // P1: 4 at 100 in a currency of rate `rate`, cost 40; P2: 2 at `p2Price`, cost 20.
    struct Case {
        double rate, p2Price;
        QString names;
    };
    // At rate 1 a P2 price of 5 gives 2 x 5 = 10 against 20, so P2 is named. At 0.05 P1 falls too:
    // 4 x 100 x 0.05 = 20 against 40. At 0.2 P1 gives 80 and P2 gives 2 x 50 x 0.2 = 20, exactly
    // its cost, which does not count as below.
    const QList<Case> cases{
        {1, 50, ""},
        {1, 5, "Produk P2\r\n"},
        {0.05, 5, "Produk P1\r\n,Produk P2\r\n"},
        {0.2, 50, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString no = QStringLiteral("S-%1").arg(++n);
        Sale s = simple(no, 4);
        s.rate = c.rate;
        s.currency = QStringLiteral("USD");
        s.lines << SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), 2, c.p2Price, 20};
        addSale(s);
        ASSERT_TRUE(post(true, no, no).isCompleted());
        // A leftover text shows that the check overwrites its output even when it has no product
        // to name.
        QString names = QStringLiteral("stale");
        EXPECT_EQ(sales::CheckBelowCost(no, names), c.names.isEmpty()) << c.rate;
        EXPECT_EQ(names, c.names) << c.rate;
        // Four cases of 4 would need 16 of P1 where the batch holds 10, so the draws are put back
        // after each case. The part rows stay, which does no harm because each case has its own
        // sale number.
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
    }
}

// Takes one sale through a declined print, a preview, a real print and two refused reprints. The
// steps build on each other: the refusals at the end need the posting done by the real print.
TEST_P(JualPrints, TheInvoicePrintAsksBelowCostAndMarksTheSalePosted)
{
    Sale s = simple("S-001", 4);
    s.lines << SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), 2, 5, 20};
    s.charges = {{QStringLiteral("4100"), 25}};
    addSale(s);
    // Its part rows carry what an earlier issue cost; the sale itself stands unposted, nothing issued, no journal.
    ASSERT_TRUE(post(true, "S-001", "S-001").isCompleted());
    // The posting is undone by hand because an unposting run sets the cost on the part rows to 0,
    // and the below-cost question would then have nothing to compare. P2 brings in 2 x 5 = 10
    // against a cost of 20.
    exec("update Inv_Penjualan set Posted=0, FIFO_Issued=0, Faktur_Ket='Transfer BCA'");
    exec("update Inv_FIFO set OutQty=0, OutBal=0");
    exec("delete from v_GLJURNAL");
    exec("delete from v_GLNOTA");
    clsJual j;
    load(j, "S-001");

    const QString question = QStringLiteral("Produk P2\r\n Harga jual lebih rendah dari HPP, Lanjut Pencetakannya ? ");
    prompter.answer(false);
    EXPECT_FALSE(sales::PrintFaktur(j));
    EXPECT_EQ(prompter.takeTexts(), QStringList{question});
    EXPECT_TRUE(jobs.isEmpty());

    // Shown, not printed: nothing written.
    prompter.answer(true);
    // The question was answered yes and a job exists, yet the result is false, because the preview
    // was not printed.
    EXPECT_FALSE(sales::PrintFaktur(j));
    prompter.clear();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Faktur"));
    // Thirty days after the sale's date of 10 March 2026.
    EXPECT_EQ(jobs[0].parameter("DueDate"), QStringLiteral("09-04-2026"));
    EXPECT_EQ(jobs[0].parameter("PT"), QStringLiteral("PT Contoh Dagang"));
    EXPECT_EQ(jobs[0].parameter("DIBUAT"), QStringLiteral("ENTRY"));
    // The text in Faktur_Ket follows the amount in words after a blank line, within the same
    // parameter.
    EXPECT_TRUE(jobs[0].parameter("TERBILANG").endsWith(QStringLiteral("\r\rTransfer BCA")));
    // Unlike the delivery note, the invoice opens as an ordinary view and is not sent to the
    // printer, so it counts as printed only through printedFromViewer.
    EXPECT_FALSE(jobs[0].previewOnly);
    EXPECT_FALSE(jobs[0].toPrinter);
    EXPECT_EQ(flags("S-001").left(1), QStringLiteral("0"));

    printedFromViewer = true;
    prompter.answer(true);
    EXPECT_TRUE(sales::PrintFaktur(j));
    prompter.clear();
    // Printed, the sale is posted as the posting run posts it: its goods issued, its journal written.
    EXPECT_EQ(flags("S-001"), QStringLiteral("1010"));
    // 4 of P1 and 2 of P2.
    EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 6);
    // Three journal lines, where a sale without a charge has two: the charge on 4100 adds its own.
    EXPECT_EQ(journals(), QStringList{"S-001:3"});
    // The amount in words names the sale's currency: lines 410 + charges 25.
    EXPECT_TRUE(jobs.last().parameter("TERBILANG").contains(QStringLiteral("Rupiah"))) << jobs.last().parameter("TERBILANG").toStdString();

    // A posted sale: refused without the reprint right; the right alone is asked with its own message.
    allRights({{"INV_SJ_REPRINT", "111101"}});
    load(j, "S-001");
    EXPECT_FALSE(sales::PrintFaktur(j));
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Faktur ini telah pernah dicetak, mohon hubungi supervisor untuk mencetak ulang...!!!"});
    // allRights begins again with the full set, so the reprint right is back and the invoice right
    // alone lacks its print digit. That is why the message differs from the one above.
    allRights({{"INV_JUAL_FAKTUR", "111101"}});
    EXPECT_FALSE(sales::PrintFaktur(j));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk mencetak data ini...!!!"});
}

// Both prints that post a sale check its issue before anything goes to paper, in the same words naming the product
// the stock does not hold: nothing printed, nothing drawn, nothing journalled.
TEST_P(JualPrints, APrintOfASaleShortOfStockNamesTheProductBeforeAnythingGoesToPaper)
{
    struct Case {
        const char* name;
        std::function<bool(clsJual&)> print;
    };
    const Case cases[] = {
        {"invoice", [](clsJual& j) { return sales::PrintFaktur(j); }},
        {"delivery note",
         [this](clsJual& j) {
             // Answers the layout question, which comes before the stock check in the delivery
             // note. The invoice reaches its check without a question here.
             prompter.answer(true);
             return sales::PrintSuratJalan(j, QString());
         }},
    };
    // 4 of P1 the stock holds, 12 of P2 where it holds 10.
    Sale s = simple("S-005", 4);
    // The sale is saved once and serves both cases, since a refused print must leave it as it was.
    // P1 is covered with 4 of 10 and must not be named.
    s.lines << SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), 12, 50, 0};
    addSale(s);
    const QString layersBefore = layers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If a job did slip through, it would count as printed and post the sale, so the flags,
        // layers and journal below would show it.
        printedFromViewer = true;
        clsJual j;
        load(j, "S-005");
        EXPECT_FALSE(c.print(j));
        // Keeps the alerts and drops the layout question, which one of the two prints asks and the
        // other does not. What remains has to be the same for both.
        EXPECT_EQ(prompter.takeTexts().filter(QStringLiteral("!!!")),
                  QStringList{"Stock Batch 'P2'\r\rdidalam Faktur ini ada yang kurang, mohon dicek kembali...!!!"});
        EXPECT_TRUE(jobs.isEmpty());
        EXPECT_EQ(flags("S-005"), QStringLiteral("0000"));
        EXPECT_EQ(layers(), layersBefore);
        EXPECT_EQ(journals(), QStringList());
    }
}

// The words are built from the amount in the sale's own currency: 1 at 100 gives "Seratus Dollar"
// and not the 1,500,000 that the rate of 15000 would make of it. The name comes from Inv_Currency.
TEST_P(JualPrints, TheInvoiceWordsUseTheSaleCurrencysName)
{
    exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
    Sale s = simple("S-001", 1);
    s.currency = QStringLiteral("USD");
    s.rate = 15000;
    s.lines[0].hpp = 0;
    addSale(s);
    clsJual j;
    load(j, "S-001");
    EXPECT_FALSE(sales::PrintFaktur(j));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].parameter("TERBILANG").startsWith(QStringLiteral("Seratus Dollar"))) << jobs[0].parameter("TERBILANG").toStdString();
}

// The invoice states the amount due once: lines 78,000 and a charge of 25,000 make 103,000, VAT 11 % adds
// 11,330, and 114,330 is due. The total already holds the charge, so the words must not add it again.
TEST_P(JualPrints, TheInvoiceWordsAndFooterStateTheAmountDue)
{
    Sale s = simple("S-001", 4);
    // 4 x 19,500 = 78,000.
    s.lines[0].harga = 19500;
    s.lines[0].hpp = 0;
    s.charges = {{QStringLiteral("4100"), 25000}};
    s.pctPPN = 11;
    addSale(s);
    // 11 % of 78,000 + 25,000. It is asserted first because a wrong VAT on the saved sale would
    // make the printed figures below meaningless.
    ASSERT_DOUBLE_EQ(number("select PPN from Inv_Penjualan where NoFaktur='S-001'"), 11330);
    QString text;
    // Replaces the recorder from SetUp and renders the job while its record set is at hand, so the
    // text of the finished page can be searched. It refers to the local text, so no print may
    // follow the test body before TearDown removes the hook.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    clsJual j;
    load(j, "S-001");
    sales::PrintFaktur(j);
    ASSERT_EQ(jobs.size(), 1);
    // 114,330 in words. Adding the charge a second time would give 139,330.
    EXPECT_TRUE(jobs[0].parameter("TERBILANG").startsWith(QStringLiteral("Seratus Empat belas Ribu Tiga Ratus Tiga puluh Rupiah")))
        << jobs[0].parameter("TERBILANG").toStdString();
    for (const char* f : {"Produk P1", "Biaya 4100", "Sub Total 103,000.00", "PPN 11 % 11,330.00", "Total 114,330.00",
                          "Seratus Empat belas Ribu"})
        EXPECT_TRUE(text.contains(QLatin1String(f))) << "missing \"" << f << "\" in\n" << text.toStdString();
}

// The steps run in order on the same three sales and each starts from what the earlier ones left:
// "approve twice" needs "approve", and the finance steps still show the name left by the
// un-approval. A step inserted in between changes the expected states after it.
TEST_P(JualPrints, ApprovalsWithTheirRightsAndTexts)
{
    addSale(simple("S-001", 1));
    // Posted below, so that the closed date and not the missing printout is what stops its
    // approval.
    addSale(simple("S-002", 1, QDate(2026, 1, 20)));  // on a closed date
    Sale cash = simple("S-003", 1);
    cash.cust = QStringLiteral("CASH");
    addSale(cash);
    exec("update Inv_Penjualan set Posted=1 where NoFaktur='S-002'");
    // Gives approver, un-approver and Finance's confirmer separated by slashes, so "//" means that
    // none is set. FC_Approve may be null, and a null would turn the whole concatenation into
    // null, hence the isnull around it.
    const auto approveBy = [&](const char* no) {
        return scalar("select Approve_By || '/' || UnApprove_By || '/' || isnull(FC_Approve,'') from Inv_Penjualan where NoFaktur=?",
                      {QString::fromLatin1(no)})
            .toString();
    };
    const QString user = sys().userid;
    clsJual j;

    // refreshed is the expected result of the action, true where the sale was changed; after is
    // the text that approveBy must then return.
    struct Step {
        const char* what;
        std::function<bool(clsJual&)> action;
        const char* sale;
        QList<QPair<QString, QString>> rights;
        QList<bool> answers;
        QStringList messages;
        bool refreshed;
        QString after;
    };
    const QString sure = QStringLiteral("Apakah anda yakin untuk approve transaksi ini...?");
    const QString unsure = QStringLiteral("Apakah anda yakin untuk batal approve transaksi ini...?");
    const QString finance = QStringLiteral("Apakah anda yakin sudah terjadi penerimaan dana atas transaksi ini...?");
    // Approving writes the user into the first place. Un-approving empties it and writes the user
    // into the second, so "user//" becomes "/user/", and Finance's confirmation fills the third.
    // S-001 belongs to a credit customer and needs no confirmation, while S-003 is a cash sale.
    const QList<Step> steps{
        {"approve unposted", sales::ApproveSale, "S-001", {}, {}, {"Surat Jalan ini belum terjadi printout...!!!"}, false, "//"},
        {"un-approve never approved", sales::UnApproveSale, "S-001", {}, {}, {"Maaf!, transaksi ini belum disetujui...!!!"}, false, "//"},
        {"approve closed date: silent", sales::ApproveSale, "S-002", {}, {}, {}, false, "//"},
        {"approve without right", sales::ApproveSale, "S-003", {{"INV_JUAL_APPROVE", "111110"}}, {},
         {"Maaf!, Anda tidak berhak approve transaksi surat jalan ini...!!!"}, false, "//"},
        {"approve answered no", sales::ApproveSale, "S-003", {}, {false}, {sure}, false, "//"},
        {"approve", sales::ApproveSale, "S-003", {}, {true}, {sure}, true, user + "//"},
        {"approve twice", sales::ApproveSale, "S-003", {}, {}, {"Maaf!, transaksi ini telah disetujui oleh " + user + "...!!!"}, false,
         user + "//"},
        {"un-approve without right", sales::UnApproveSale, "S-003", {{"INV_JUAL_APPROVE", "110111"}}, {},
         {"Maaf!, Anda tidak berhak untuk batal approve transaksi surat jalan ini...!!!"}, false, user + "//"},
        {"un-approve", sales::UnApproveSale, "S-003", {}, {true}, {unsure}, true, "/" + user + "/"},
        {"finance on a credit customer", sales::FinanceApprove, "S-001", {}, {}, {"Transaksi ini tidak memerlukan approval dari Finance...!!!"},
         false, "//"},
        {"finance without right", sales::FinanceApprove, "S-003", {{"INV_JUAL_APPROVE", "011111"}}, {},
         {"Maaf!, Anda tidak berhak approve transaksi surat jalan ini...!!!"}, false, "/" + user + "/"},
        {"finance", sales::FinanceApprove, "S-003", {}, {true}, {finance}, true, "/" + user + "/" + user},
        {"finance twice", sales::FinanceApprove, "S-003", {}, {}, {"Maaf!, transaksi ini telah disetujui oleh " + user + "...!!!"}, false,
         "/" + user + "/" + user},
    };
    // Approval is refused for an unposted sale, so S-003 is marked posted before the steps run.
    // S-001 stays unposted for the first step.
    exec("update Inv_Penjualan set Posted=1 where NoFaktur='S-003'");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        allRights(s.rights);
        for (bool a : s.answers)
            prompter.answer(a);
        // The list is opened anew for each step, so the action sees what the step before it wrote.
        load(j, QString::fromLatin1(s.sale));
        EXPECT_EQ(s.action(j), s.refreshed);
        EXPECT_EQ(prompter.takeTexts(), s.messages);
        EXPECT_EQ(approveBy(s.sale), s.after);
    }
}

// Runs the print through the real report service with the shipped template, first without the
// template and then with it, to show that the posting depends on a print that really took place.
TEST_P(JualPrints, TheReportRuntimePrintsTheShippedDeliveryNoteAndTheFirstPrintPosts)
{
    // The recorders from SetUp are removed, otherwise the job would end in them and never reach
    // the report service.
    documents::DocumentServices::setPrinter(nullptr);
    documents::DocumentServices::setPrintedAnswer(nullptr);
    const QString keep = sReportPath;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    // Stands in for the printer dialog: it directs the output to a PDF file in the temporary
    // directory and reports that a printer was chosen.
    sys().reports().hooks().choosePrinter = [&](QPrinter& printer, int, bool, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    addSale(simple("S-001", 4));
    clsJual j;

    // Without the template nothing is printed or posted.
    sReportPath = dir.path() + QLatin1Char('/');
    // The temporary directory holds no template. Both answers are still needed, because the layout
    // and printer questions come before the template is looked for.
    load(j, "S-001");
    prompter.answer(true);
    prompter.answer(true);
    EXPECT_FALSE(sales::PrintSuratJalan(j, QString()));
    EXPECT_EQ(prompter.takeTexts().last(), sReportPath + QStringLiteral("Surat_Jalan.rpt doesn't exists!"));
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));

    // The file name is appended directly to this path, so it has to end in a slash.
    sReportPath = reporttest::reportsDir() + QLatin1Char('/');
    prompter.answer(true);
    prompter.answer(true);
    EXPECT_TRUE(sales::PrintSuratJalan(j, QStringLiteral("REF-9")));
    prompter.clear();
    sReportPath = keep;
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(flags("S-001"), QStringLiteral("1010"));
}

// Every road that sets a delivery posted books what the posting run books: the same cost layers, the same part
// costs and journal line for line, the flags but the delivery-note mark's own; and a cancellation after each
// gives back exactly that: the goods the posting issued and the mirror of the journal it wrote, no more.
TEST_P(JualPrints, EveryRoadThatPostsADeliveryBooksWhatThePostingRunBooks)
{
    // Writes each journal line as number, account, debit, credit and text, separated by blanks,
    // with two decimals so that amounts compare as text. The mirror check further down splits on
    // the blanks and relies on this order of the fields.
    const auto journalLines = [this] {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET from v_GLJURNAL order by GLNOTA, SeqNo"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs->text("GLNOTA"), rs->text("GLNOACC"))
                       .arg(rs->number("GLDEBET"), 0, 'f', 2)
                       .arg(rs->number("GLKREDIT"), 0, 'f', 2)
                       .arg(rs->text("GLKET"));
        return out;
    };
    struct Road {
        const char* name;
        std::function<bool(clsJual&)> post;
        const char* flags;  // Posted IsPrint FIFO_Issued IsCancel once posted
    };
    // The posting run stands first because its result becomes the measure for the roads after it.
    // The delivery-note mark is the one that also sets IsPrint, hence 1110.
    const QList<Road> roads{
        {"posting run", [this](clsJual&) { return post(true, "S-001", "S-001").isCompleted(); }, "1010"},
        {"invoice print",
         [this](clsJual& j) {
             printedFromViewer = true;
             return sales::PrintFaktur(j);
         },
         "1010"},
        {"delivery-note print",
         [this](clsJual& j) {
             prompter.answer(true);
             prompter.answer(true);
             return sales::PrintSuratJalan(j, QString());
         },
         "1010"},
        {"delivery-note mark",
         [](clsJual& j) {
             // The mark works on the sale's data, so the sale is read from the list before it is
             // marked.
             j.GetData();
             return j.UpdatePrint(false);
         },
         "1110"},
    };
    QString postedLayers, cancelledLayers;
    QStringList postedJournal, cancelledJournal, postedParts;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (const char* table : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part",
                                  "v_GLNOTA", "v_GLJURNAL"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        // The cancellation at the end of each round brings goods back in under S-001C. Those rows
        // would remain as extra layers and spoil the comparison for the next road.
        exec("delete from Inv_FIFO where Tipe='S'");
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        // The invoice road switches this on; the roads after it have to count as printed by their
        // own means.
        printedFromViewer = false;
        // 4 of P1 at 100 and 2 of P2 at 50, a header discount of 30, a charge of 25, VAT 11 %.
        Sale s = simple("S-001", 4);
        s.lines << SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), 2, 50, 0};
        s.jlhDisc = 30;
        s.pctPPN = 11;
        s.charges = {{QStringLiteral("4100"), 25}};
        addSale(s);
        clsJual j;
        load(j, "S-001");
        ASSERT_TRUE(road.post(j));
        prompter.clear();
        EXPECT_EQ(flags("S-001"), QLatin1String(road.flags));
        const QStringList journal = journalLines();
        // The receivable stands at what the invoice bills before VAT: 500 less 30 plus 25.
        EXPECT_TRUE(journal.contains(QStringLiteral("S-001 1100 495.00 0.00 Penjualan Kepada Pelanggan Satu Per Tgl 10/03/2026")))
            << journal.join('\n').toStdString();
        // The first round stores its layers, journal and part costs, and later rounds are compared
        // with them. The total of 6 is checked once, so that the roads cannot agree on a wrong
        // draw.
        if (postedJournal.isEmpty()) {
            postedLayers = layers();
            postedJournal = journal;
            postedParts = parts("S-001");
            EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 6);
        } else {
            EXPECT_EQ(layers(), postedLayers);
            EXPECT_EQ(journal, postedJournal);
            EXPECT_EQ(parts("S-001"), postedParts);
        }

        // The cancellation has to start from the sale as the posting left it, so the list is
        // opened and the sale read again.
        load(j, "S-001");
        j.GetData();
        ASSERT_TRUE(j.CancelFaktur());
        const QStringList withReversal = journalLines();
        // The reversal is the posting's journal with the sides swapped, nothing else.
        QStringList mirrored, reversal;
        // Turns "S-001 1100 495.00 0.00" into "S-001C 1100 0.00 495.00". The text is cut off after
        // the fourth field, because it contains blanks itself and is not part of the mirror.
        for (const QString& l : journal) {
            QStringList f = l.split(' ');
            f[0] += QLatin1Char('C');
            std::swap(f[2], f[3]);
            mirrored << f.mid(0, 4).join(' ');
        }
        // The blank after the number keeps the posting's own S-001 lines out, as they are still in
        // the journal beside the reversal.
        for (const QString& l : withReversal)
            if (l.startsWith(QLatin1String("S-001C ")))
                reversal << l.split(' ').mid(0, 4).join(' ');
        // Both lists are sorted because the reversal may write its lines in another order than the
        // posting did.
        mirrored.sort();
        reversal.sort();
        EXPECT_EQ(reversal, mirrored);
        // The 4 and the 2 that were issued come back as incoming goods under the cancellation's
        // number.
        EXPECT_EQ(number("select sum(InQty) from Inv_FIFO where NoFaktur='S-001C'"), 6);
        // As with the posting, the first road's cancellation is the measure: layers and full
        // journal, texts included, must be the same after the others.
        if (cancelledJournal.isEmpty()) {
            cancelledLayers = layers();
            cancelledJournal = withReversal;
        } else {
            EXPECT_EQ(layers(), cancelledLayers);
            EXPECT_EQ(withReversal, cancelledJournal);
        }
    }
}
