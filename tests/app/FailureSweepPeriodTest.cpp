// The period's work and the ledger documents' postings, each run as its window runs it with a database failure
// at each of its statements in turn and with the session cut under it (FailureSweep.h): the month-end close and
// its undoing, the daily lock, the journal regeneration, the replays and rebuilds of the cost layers, and the
// postings and unpostings of the notes, the payable validation, the down-payment invoices and the service
// documents. The operator reads the system's words with a reference to the program's log, the log holds the
// database's text under it, and nothing is half-written.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"
#include "FailureSweep.h"
#include "ListSweeps.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/PostingCode.h"
#include "core/frmPeriode.h"
#include "costing/PeriodMenus.h"
#include "costing/StockFifoRebuild.h"
#include "costing/frmBukaPeriode.h"
#include "costing/frmLockDaily.h"
#include "costing/frmStockFIFO.h"
#include "ledger/frmGenerateGL.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "payables/frmNDebet.h"
#include "payables/frmPayAP.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/ToolBar.h"
#include "purchasing/BeliMenus.h"
#include "receivables/frmAR.h"
#include "receivables/frmNK.h"
#include "service/frmService.h"
#include "service/frmServiceTT.h"
#include "stock/AdjustCostMembers.h"
#include "stock/clsMutasi.h"
#include "sales/clsJual.h"

#include <QDateEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "QStringPrinters.h"

using testsupport::FailureSweep;
using testsupport::SweptOperation;
using testsupport::WindowDriver;

namespace {

const QDate kPeriodSweepDay(2026, 3, 10);

class FailureSweepPeriodTest : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        sys().setToday(kPeriodSweepDay);
        dCloseDate = QDate(2026, 1, 31);
        dGLCloseDate = QDate(2026, 1, 31);
        bIsProduction = false;
        addPartners();
        for (QString& account : aLinkAcc)
            account = QStringLiteral("1100");
        // The replay's members of every kind of document, as the program registers them at its start.
        purchasing::registerBeliCostMembers();
        registerSalesCostMembers();
        registerAdjustCostMembers();
        registerMutasiCostMembers();
        PostingCode::setKeySource([] { return QStringLiteral("kunci-uji-sapuan"); });
    }
    void TearDown() override
    {
        PostingCode::setKeySource({});
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    // A posted goods receipt of ten P1 at 50 into W1, batch B1, from SUP1, with the accounts its journal names.
    void addPostedReceipt(const char* number, const QDate& day)
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, "
             "Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul, acc_biaya, acc_hutang) "
             "values (?, ?, 'B', ?, '', ?, ?, 'SUP1', 'IDR', 1, 500, 0, 0, 0, 0, 1, '0', '5100', '2100')",
             {sPTID, sLOID, QLatin1String(number), day, day});
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, BatchNo) "
             "values (?, ?, 'B', ?, 'P1', 'PCS', 'W1', 10, 50, 'B1')",
             {sPTID, sLOID, QLatin1String(number)});
    }

    SweptOperation posting(const char* name, std::function<DocumentListWindow*()> open, bool post)
    {
        return testsupport::listPostingOperation(prompter, QLatin1String(name), std::move(open), post);
    }

    // Posting (or Un Post) of a validation list's only document from its tool bar, the day's code typed.
    SweptOperation codedPosting(const char* name, std::function<DocumentListWindow*()> open, bool post)
    {
        SweptOperation op = testsupport::listOperation(
            prompter, QLatin1String(post ? "posting of the " : "unposting of the ") + QLatin1String(name), std::move(open),
            [this] {
                prompter.answerText(PostingCode::forDay(PostingCode::key(), kPeriodSweepDay));
                prompter.answer(true);
            },
            [post](DocumentListWindow* list) {
                QAction* action = list->tlbMenu->button(QLatin1String(post ? "Posting" : "UnPost"));
                ASSERT_NE(action, nullptr);
                action->trigger();
                WindowDriver::settle();
            });
        op.work = testsupport::postingWork(testsupport::numberIn(QLatin1String(name)), post);
        return op;
    }

    // Each document's posting swept, then the document posted, then its unposting swept.
    void sweepPostings(const QList<std::pair<const char*, std::function<DocumentListWindow*()>>>& documents, bool coded = false)
    {
        FailureSweep sweep(database(), prompter);
        for (const auto& [name, open] : documents) {
            const auto postingOf = [this, coded](const char* n, std::function<DocumentListWindow*()> o, bool p) {
                return coded ? codedPosting(n, std::move(o), p) : posting(n, std::move(o), p);
            };
            const SweptOperation post = postingOf(name, open, true);
            EXPECT_GT(sweep.sweep(post), 0);
            if (HasFatalFailure())
                return;
            post.prepare();
            post.run();
            // Posted without a word (the day's code asked for is no message).
            QStringList said;
            for (const auto& m : prompter.take())
                if (!m.kind.startsWith(QLatin1String("Input")))
                    said << m.kind + QStringLiteral(": ") + m.text;
            EXPECT_TRUE(said.isEmpty()) << name << " was not posted:\n" << said.join(QLatin1Char('\n')).toStdString();
            post.finish();
            EXPECT_GT(sweep.sweep(postingOf(name, open, false)), 0);
            if (HasFatalFailure())
                return;
        }
    }

    // The month-and-year dialog the close flow shows: the month chosen and saved.
    static void chooseMonth(const QString& month, const QString& year)
    {
        frmPeriode* dialog = ui::WindowHost::instance<frmPeriode>();
        ASSERT_TRUE(dialog->isVisible());
        WindowDriver d(dialog);
        d.choose(QStringLiteral("cboBulan"), month);
        d.type(QStringLiteral("txtTahun"), year);
        d.click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
    }

    // The close of February from the main window's menu item, the question answered yes. Each run starts from
    // the close of January (the flow moves the close date when it commits).
    SweptOperation februaryClose()
    {
        SweptOperation op;
        op.name = QStringLiteral("month-end close of February");
        op.prepare = [this] {
            dCloseDate = QDate(2026, 1, 31);
            prompter.clear();
            prompter.answer(true);
        };
        // Every failure names the close, its lost connection too.
        op.work = {QStringLiteral("Tutup Periode gagal: "), QStringLiteral("Tutup Periode: ")};
        op.lossNamed = true;
        op.run = [] {
            periodflow::closePeriod();
            chooseMonth(QStringLiteral("Februari"), QStringLiteral("2026"));
        };
        op.finish = [this] {
            if (frmPeriode* dialog = ui::WindowHost::instance<frmPeriode>(); dialog->isVisible())
                dialog->close();
            WindowDriver::settle();
            prompter.clear();
        };
        return op;
    }

    // The undoing of that close from its window: Run on the only close listed, the question answered yes.
    SweptOperation februaryReopen()
    {
        SweptOperation op;
        op.name = QStringLiteral("reopen of February");
        op.prepare = [this] {
            dCloseDate = QDate(2026, 2, 28);
            periodflow::reopenPeriod();
            WindowDriver::settle();
            auto* grid = ui::WindowHost::instance<frmBukaPeriode>()->findChild<QTableView*>(QStringLiteral("tdbGrid"));
            ASSERT_TRUE(grid && grid->model());
            ASSERT_EQ(grid->model()->rowCount(), 1);
            prompter.clear();
            prompter.answer(true);
        };
        op.work = {QStringLiteral("Buka Kembali Tutup Periode gagal: "), QStringLiteral("Buka Kembali Tutup Periode: ")};
        op.lossNamed = true;
        op.run = [] {
            WindowDriver(ui::WindowHost::instance<frmBukaPeriode>()).click(QStringLiteral("cmdRun"));
            WindowDriver::settle();
        };
        op.finish = [this] {
            if (frmBukaPeriode* w = ui::WindowHost::instance<frmBukaPeriode>(); w->isOpen())
                w->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        return op;
    }

private:
    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(FailureSweepPeriodTest);

TEST_P(FailureSweepPeriodTest, TheMonthEndCloseAndItsUndoing)
{
    // A January receipt whose layer the close of January carried into February.
    addPostedReceipt("RCV1", QDate(2026, 1, 20));
    exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
         "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'RCV1', 'B', 'P1', 'W1', ?, 'B1', 0, 50, 0, 10, 500, 0, 0)",
         {sPTID, sLOID, QDate(2026, 1, 20)});
    // The close and the replay of the new running month are one transaction, as the reopen and its replay are:
    // every table is compared for both, the replay's record of what it saw (Inv_FIFO_Replay) included.
    const SweptOperation close = februaryClose();
    {
        FailureSweep sweep(database(), prompter);
        EXPECT_GT(sweep.sweep(close), 0);
    }
    if (HasFatalFailure())
        return;
    // Closed once, then its undoing swept.
    close.prepare();
    close.run();
    EXPECT_EQ(prompter.takeTexts().value(1), QStringLiteral("Tutup Periode Berhasil....!!!"));
    close.finish();
    ASSERT_EQ(dCloseDate, QDate(2026, 2, 28));
    FailureSweep whole(database(), prompter);
    EXPECT_GT(whole.sweep(februaryReopen()), 0);
}

TEST_P(FailureSweepPeriodTest, TheDailyLock)
{
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 15)});
    SweptOperation op;
    op.name = QStringLiteral("daily lock moved to the 5th of March");
    op.prepare = [this] {
        periodflow::dailyLock();
        WindowDriver::settle();
        WindowDriver d(ui::WindowHost::instance<frmLockDaily>());
        d.get<QDateEdit>(QStringLiteral("dtpDate"))->setDate(QDate(2026, 3, 5));
        prompter.clear();
    };
    op.run = [] {
        WindowDriver(ui::WindowHost::instance<frmLockDaily>()).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
    };
    op.finish = [this] {
        if (frmLockDaily* w = ui::WindowHost::instance<frmLockDaily>(); w->isVisible())
            WindowDriver(w).click(QStringLiteral("cmdCancel"));
        WindowDriver::settle();
        prompter.clear();
    };
    FailureSweep sweep(database(), prompter);
    EXPECT_GT(sweep.sweep(op), 0);
}

TEST_P(FailureSweepPeriodTest, TheJournalRegeneration)
{
    addPostedReceipt("RCV1", QDate(2026, 3, 2));
    auto window = std::make_shared<frmGenerateGL>();
    SweptOperation op;
    op.name = QStringLiteral("regeneration of the purchase journals of March");
    op.work = {QStringLiteral("Membaca akun penghubung GL gagal: "), QStringLiteral("Transfer jurnal Pembelian ke GL")};
    op.prepare = [this, window] {
        window->ShowMe();
        WindowDriver d(window.get());
        d.get<ui::DateBox>(QStringLiteral("dtpDate"))->setDate(QDate(2026, 3, 1));
        d.get<ui::DateBox>(QStringLiteral("dtpDate2"))->setDate(QDate(2026, 3, 31));
        prompter.clear();
        prompter.answer(true);
    };
    op.run = [window] {
        WindowDriver(window.get()).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
    };
    op.finish = [this, window] {
        window->close();
        WindowDriver::settle();
        prompter.clear();
    };
    FailureSweep sweep(database(), prompter);
    EXPECT_GT(sweep.sweep(op), 0);
}

TEST_P(FailureSweepPeriodTest, TheReplaysOfTheCostLayers)
{
    addPostedReceipt("RCV1", QDate(2026, 2, 5));
    addPostedReceipt("RCV2", QDate(2026, 3, 2));
    exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) "
         "values ('P1', 'Produk Satu', 'PCS', 50, 80, 1, 0)");
    costing::registerStockFifoRebuild();
    FailureSweep sweep(database(), prompter);
    // The replay of the running period from the menu: its notice, then its question answered yes.
    SweptOperation menu;
    menu.name = QStringLiteral("replay of the cost layers");
    menu.work = {QStringLiteral("Rekalkulasi FIFO gagal: ")};
    menu.prepare = [this] {
        prompter.clear();
        prompter.answer(true);
    };
    menu.run = [] {
        periodflow::recalcFifo();
        WindowDriver::settle();
    };
    menu.finish = [this] { prompter.clear(); };
    EXPECT_GT(sweep.sweep(menu), 0);
    if (HasFatalFailure())
        return;

    // The rebuild of one product's layers (the button of the layers window) and of every product's (F12 there,
    // answered yes), each from layers that do not match the documents.
    struct Rebuild {
        const char* name;
        std::function<void(WindowDriver&)> start;
    };
    const QList<Rebuild> rebuilds{
        {"rebuild of P1's cost layers", [](WindowDriver& d) { d.click(QStringLiteral("cmdRecal")); }},
        {"rebuild of every product's cost layers", [](WindowDriver& d) { d.key(QStringLiteral("tdbGrid"), Qt::Key_F12); }},
    };
    for (const Rebuild& r : rebuilds) {
        exec("delete from Inv_FIFO");
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'RCV2', 'B', 'P1', 'W1', ?, 'B1', 7, 50, 350, 0, 0, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 2)});
        SweptOperation op;
        op.name = QLatin1String(r.name);
        op.prepare = [this] {
            ui::WindowHost::instance<frmStockFIFO>()->ShowMe(QStringLiteral("P1"), QStringLiteral("Produk Satu"));
            WindowDriver::settle();
            prompter.clear();
            prompter.answer(true);
        };
        op.run = [r] {
            WindowDriver d(ui::WindowHost::instance<frmStockFIFO>());
            r.start(d);
            WindowDriver::settle();
        };
        op.finish = [this] {
            ui::WindowHost::instance<frmStockFIFO>()->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        EXPECT_GT(sweep.sweep(op), 0);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(FailureSweepPeriodTest, PostingsOfNotesAndThePayableValidation)
{
    addLedgerNote("Inv_AR", "CUST_ID", "C1", "R", "NK-1", kPeriodSweepDay);
    addLedgerNote("Inv_AP", "Vendor_Id", "SUP1", "R", "ND-1", kPeriodSweepDay);
    // Notes of the free kind (not over a return).
    exec("update Inv_AR set IsARModul = '2' where NoFaktur = 'NK-1'");
    exec("update Inv_AP set IsAPModul = '2' where NoFaktur = 'ND-1'");
    // An approved validation of a supplier invoice.
    insertRows(kPeriodSweepDay, {
        "insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Keterangan, Posted, "
        "Approve_By) values (?, ?, 'VH-1', ?, 'SUP1', 'IDR', 1, 'lunas', 0, 'BOSS')",
        "insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) "
        "values (?, ?, 'VH-1', 'B', 'AP-0', 100, 10)",
    });
    // An older debit note: a row of the purchase table of one amount.
    exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, Posted, "
         "IsAPModul) values (?, ?, 'R', 'ND-9', ?, 'SUP1', 'IDR', 1, 100, 0, '1')",
         {sPTID, sLOID, kPeriodSweepDay});
    sweepPostings({
        {"credit note NK-1", openList<frmNK>},
        {"debit note ND-1", openList<frmDB>},
        {"older debit note ND-9", openList<frmNDebet>},
    });
    if (HasFatalFailure())
        return;
    sweepPostings({{"payable validation VH-1", openList<frmPayAP>}}, true);
}

TEST_P(FailureSweepPeriodTest, PostingsOfDownPaymentInvoices)
{
    // A receivable and a payable down-payment invoice, each the only document of its list.
    insertRows(kPeriodSweepDay, {
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
        "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
        "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'UM-1', ?, ?, "
        "'C1', 'IDR', 1, 1, '', 30, ?, 500, 11, 0, 0, 0, 'Uang muka', '3', '2-1300', '1-1300', '4-1200', '2-1200', 'SAVER', "
        "55, 0, 0, 500, 55)",
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'UMB-1', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 500, 11, 55, 0, 0, 0, 'Uang muka', '3', "
        "'1-1600', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-UM', 500, 55, 0, 0, 0, 0)",
    });
    sweepPostings({
        {"receivable down-payment invoice UM-1", openList<frmAR>},
        {"payable down-payment invoice UMB-1", openList<frmAP>},
    });
    if (HasFatalFailure())
        return;
    // An invoice of each side that deducts the down payment, once posted: its posting holds the down payment's.
    exec("update Inv_AR set Posted = 1, TglFaktur = ?, GLDate = ? where NoFaktur = 'UM-1'",
         {kPeriodSweepDay.addMonths(-1), kPeriodSweepDay.addMonths(-1)});
    insertRows(kPeriodSweepDay, {
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
        "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
        "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'AR-2', ?, ?, "
        "'C1', 'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 0, 'Faktur', '2', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', "
        "110, 0, 500, 1000, 110)",
        "insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate, TotalIDR_DPP, TotalIDR_PPN) "
        "values (?, ?, 'AR-2', 'S', 'UM-1', 'S', 500, 55, 1, 1, 500, 55)",
    });
    exec("update Inv_AP set Posted = 1, TglFaktur = ?, GLDate = ? where NoFaktur = 'UMB-1'",
         {kPeriodSweepDay.addMonths(-1), kPeriodSweepDay.addMonths(-1)});
    insertRows(kPeriodSweepDay, {
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'AP-2', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 1000, 11, 110, 0, 0, 0, 'Nota', '2', "
        "'5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-S2', 1000, 110, 0, 500, 0, 0)",
        "insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate, TotalIDR_DPP, TotalIDR_PPN) "
        "values (?, ?, 'AP-2', 'B', 'UMB-1', 'B', 500, 55, 1, 1, 500, 55)",
    });
    sweepPostings({
        {"receivable invoice AR-2 deducting UM-1", openList<frmAR>},
        {"supplier invoice AP-2 deducting UMB-1", openList<frmAP>},
    });
}

TEST_P(FailureSweepPeriodTest, PostingsOfServiceDocuments)
{
    // An intake receipt, and the approved diagnosis of another, posted one.
    insertRows(kPeriodSweepDay, {
        "insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, BpId, StockName, Qty, Problem, Posted, Closed, Operator) "
        "values (?, ?, 'ST-2', ?, 'C1', 'Printer', 1, 'Macet', 0, 0, 'ADMIN')",
    });
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, BpId, StockName, Qty, Problem, Posted, Closed, Operator) "
         "values (?, ?, 'ST-1', ?, 'C1', 'Printer', 1, 'Mati total', 1, 0, 'ADMIN')",
         {sPTID, sLOID, kPeriodSweepDay.addMonths(-1)});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, "
         "Closed, Approve_By) values (?, ?, 'HD-1', 'D', ?, 'ST-1', 'Tono', 'Ganti head', 'ADMIN', 0, 0, 'BOSS')",
         {sPTID, sLOID, kPeriodSweepDay});
    // The work order SK-1 of a posted diagnosis HD-0, and the approved result HS-1 of a posted work order SK-0,
    // their sources of the month before.
    const QDate before = kPeriodSweepDay.addMonths(-1);
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, "
         "Closed, Approve_By) values (?, ?, 'HD-0', 'D', ?, 'ST-1', 'Tono', 'Ganti roller', 'ADMIN', 1, 0, 'BOSS')",
         {sPTID, sLOID, before});
    exec("insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, "
         "Posted, Closed) values (?, ?, 'SK-0', 'S', ?, 'HD-0', 'Tono', ?, '', 'ADMIN', 1, 0)",
         {sPTID, sLOID, before, before});
    exec("insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, "
         "Posted, Closed) values (?, ?, 'SK-1', 'S', ?, 'HD-0', 'Tono', ?, '', 'ADMIN', 0, 0)",
         {sPTID, sLOID, kPeriodSweepDay, kPeriodSweepDay});
    exec("insert into Svc_HS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, "
         "Posted, Approve_By) values (?, ?, 'HS-1', 'H', ?, 'SK-0', 'Tono', ?, '', 'ADMIN', 0, 'BOSS')",
         {sPTID, sLOID, kPeriodSweepDay, kPeriodSweepDay});
    sweepPostings({
        {"service intake receipt ST-2", openList<frmServiceTT>},
        {"service diagnosis HD-1", openList<frmService>},
        {"service work order SK-1", openList<frmSPKS>},
        {"service result HS-1", openList<frmHS>},
    });
}

}  // namespace
