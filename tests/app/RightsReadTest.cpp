// Every check of a right whose refusal has words of its own, or that only shows or hides something, walked with the
// read of the rights failing (with the database's error and with the session cut): the operator reads that one
// failure in the system's words with its log reference, never the refusal, nothing is left pending in the shared
// error state, and the work the right guards does not go on. Granted, each goes on without a word.
#include "DocumentListsFixture.h"
#include "ProgramWindows.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "costing/PostingGate.h"
#include "costing/frmHistory.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmOrderBeli.h"
#include "receivables/frmAR.h"
#include "reports/frmRepAdj.h"
#include "sales/frmJual.h"
#include "service/frmService.h"

#include <QAction>
#include <QHash>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

#include "QStringPrinters.h"
#include "ReportTestSupport.h"

using testsupport::WindowDriver;

namespace {

// One check: `run` does the work that asks the right and answers what it told beside the prompter (a verdict a
// caller tells later, what the work did); `refusal` is what a refused right says; `granted` what the operator
// reads when the right is held (the work going on); `readAt`: which of the road's reads of a right is the check
// (counted in the order the road reads them; the reads before it, of other rights on the way, go through).
struct RightsRoad {
    const char* name;
    std::function<QStringList()> run;
    QString refusal;
    QStringList granted = {};
    int readAt = 1;
    // What the work tells or does whatever the check finds (a question asked before it, a report shown without
    // its export).
    QStringList before = {};
};

}  // namespace

class RightsRead : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        registerProgramWindows();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 50, 100, 0, 0)");
        addPartners();
        sys().setToday(QDate(2026, 3, 10));
        exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, TglBeli, Teknisi, CustRefNo, BpId, BPContact, TerimaDari, "
             "EstDate, StockName, Qty, Problem, Accessories, Description, bp_c_email, Posted, Operator) values (?, ?, 'TT1', "
             "'2026-03-10', '1990-01-01', 'Tono', '', 'C1', 'Budi', 'Ani', '2026-03-10', 'Printer', 1, 'Mati', '', '', '', 0, 'ADMIN')",
             {sPTID, sLOID});
        exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, DeliverDate, Keterangan, "
             "Ket, QuotationNo, Payment, Franco, Operator, Posted) values (?, ?, 'HD1', 'D', '2026-03-10', 'TT1', 'Tono', "
             "'2026-03-10', '2026-03-10', '', '', '', '', '', 'ADMIN', 0)",
             {sPTID, sLOID});
        // The documents the lists act on: the purchase order OP-1, the delivery SJ-1 (with a line) and the
        // receivable invoice AR-1, dated the day before the daily lock.
        addDeletableDocuments(kDay);
        exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, kDay.addDays(1)});
        // Every link account set, so that the posting dialog opens.
        for (QString& account : aLinkAcc)
            account = QStringLiteral("1100");
        // C1's limit lets its delivery note print.
        exec("update Inv_BP set \"Limit\" = 1000000 where BP_Id = 'C1'");
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { m_printed << job.number; });
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        documents::DocumentServices::setPrinter(nullptr);
        sys().reports().hooks().viewerShown = nullptr;
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    static inline const QDate kDay{2026, 3, 10};

    // `act` on the list `open` shows, every question answered no; what it printed beside what it told.
    template <class List>
    QStringList onList(std::function<void(DocumentListWindow*)> act)
    {
        DocumentListWindow* list = openList<List>();
        prompter.answer(false);
        m_printed.clear();
        act(list);
        WindowDriver::settle();
        // A question left unasked (the work stopped) leaves its answer.
        const QStringList said = prompter.takeTexts();
        prompter.clear();
        list->closeWindow();
        WindowDriver::settle();
        return said + m_printed;
    }
    static void trigger(DocumentListWindow* list, const char* button)
    {
        QAction* action = list->tlbMenu->button(QLatin1String(button));
        ASSERT_NE(action, nullptr) << button;
        action->trigger();
    }
    static void press(DocumentListWindow* list, Qt::Key key)
    {
        list->tdbGrid->setFocus();
        QTest::keyClick(list->tdbGrid, key);
    }

    // The delivery SJ-1 opened from its list for editing: "save" when its Save is enabled; `press`: Save pressed
    // too.
    QStringList entrySave(bool press = false)
    {
        return onList<frmJual>([this, press](DocumentListWindow* l) {
            l->EditRecord();
            WindowDriver::settle();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!qobject_cast<ui::EntryWindow*>(w) || !w->isVisible())
                    continue;
                if (auto* save = w->findChild<QPushButton*>(QStringLiteral("cmdSave")); save && save->isEnabled()) {
                    m_printed << QStringLiteral("save");
                    if (press) {
                        save->click();
                        WindowDriver::settle();
                    }
                }
                w->close();
                WindowDriver::settle();
            }
        });
    }

    // The stock adjustment report printed from its window: "shown" when its viewer came up, "export" when that
    // viewer lets the report be exported.
    QStringList reportPrint()
    {
        QStringList did;
        sys().reports().hooks().viewerShown = [&did](report::frmCrViewer& viewer) {
            did << QStringLiteral("shown");
            if (viewer.canExport())
                did << QStringLiteral("export");
            viewer.reject();
        };
        const QString folder = std::exchange(sReportPath, reporttest::reportsDir() + QLatin1Char('/'));
        frmRepAdj w;
        w.ShowMe(QString());
        w.print();
        w.closeWindow();
        WindowDriver::settle();
        sys().reports().hooks().viewerShown = nullptr;
        sReportPath = folder;
        return did;
    }

    // The tax export with `option` chosen, saved (No to its question).
    QStringList exportWith(const char* option)
    {
        prompter.answer(false);
        testsupport::onNextModal([option](QWidget* dlg) {
            WindowDriver w(dlg);
            w.show();
            w.click(option);
            w.click("cmdSave");
            WindowDriver::settle();
            w.click("cmdCancel");
        });
        EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmExportFP")));
        WindowDriver::settle();
        // A question left unasked (the work stopped) leaves its answer.
        const QStringList said = prompter.takeTexts();
        prompter.clear();
        return said;
    }

    QList<RightsRoad> roads()
    {
        const QDate day(2024, 3, 10);
        DocumentApproval approval;
        approval.module = QStringLiteral("INV_ORDER_BELI");
        approval.noRight = QStringLiteral("Anda tidak berhak menyetujui order ini...!!!");
        const QString invoices = QStringLiteral("Apakah anda yakin untuk generate file untuk faktur periode ini...?");
        return {
            // A check that only shows or hides something tells a failed read too.
            {"a quiet check", [] {
                 return oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false) ? QStringList{"granted"} : QStringList();
             }, QString(), {"granted"}},
            // The posting gate hands its refusal to the posting, which tells it after the rollback.
            {"the post right of the posting gate", [day] {
                 return QStringList{costing::PostingGate::check(QStringLiteral("INV_JUAL"), day).refusal()};
             }, costing::PostingGate::noPostRightText()},
            {"the supervisor's right past the lock date", [day] {
                 return QStringList{costing::PostingGate::lockRefusal(day, day).refusal()};
             }, costing::PostingGate::lockText(day)},
            {"an approval", [approval] {
                 return approval.allowed(true, QString()) ? QStringList{"granted"} : QStringList();
             }, approval.noRight, {"granted"}},
            {"the input tax export", [this] { return exportWith("Option1"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur masukkan ini...!!!"), {invoices}},
            {"the output tax export", [this] { return exportWith("Option3"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur keluaran ini...!!!"), {invoices}},
            {"the stock list export", [this] { return exportWith("Option4"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate Stock List ini...!!!"),
             {"Apakah anda yakin untuk generate file untuk master data stock ini...?"}},
            // F9 on the diagnosis list: cancel or restore asks the right first.
            {"cancelling a diagnosis", [this] {
                 prompter.answer(false);
                 auto* w = ui::WindowHost::instance<frmService>();
                 w->ShowMe();
                 WindowDriver::settle();
                 w->CancelOrRestore();
                 w->closeWindow();
                 WindowDriver::settle();
                 const QStringList said = prompter.takeTexts();
                 prompter.clear();
                 return said;
             }, QStringLiteral("Maaf!, Anda tidak berhak menbatalkan transaksi ini...!!!"),
             {"Apakah Anda Yakin Untuk cancel Transaksi yang belum diproses ini ?"}},
            // A list's amounts are shown by the post right (the purchase order list's first read of a right).
            {"the amounts of a list", [this] { return onList<frmOrderBeli>([](DocumentListWindow*) {}); }, QString()},
            // Prints: a document printed from its list (the purchase order without prices), a delivery's note
            // and a receivable invoice.
            {"the print of a purchase order", [this] {
                 return onList<frmOrderBeli>([](DocumentListWindow* l) { trigger(l, "tlbTanpa"); });
             }, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"), {"OP-1"}, 3},
            // The order's prices print only with the post right: a read that failed prints nothing.
            {"the prices of a purchase order's print", [this] {
                 return onList<frmOrderBeli>([](DocumentListWindow* l) { trigger(l, "tlbTanpa"); });
             }, QString(), {"OP-1"}, 4},
            {"the print of a delivery note", [this] {
                 return onList<frmJual>([](DocumentListWindow* l) { trigger(l, "tlbSJ"); });
             }, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"),
             {"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?",
              "Cetak langsung surat jalan no SJ-1 ini Ke Printer...?", "SJ-1"}, 3},
            {"the reprint right of a delivery note", [this] {
                 return onList<frmJual>([](DocumentListWindow* l) { trigger(l, "tlbSJ"); });
             }, QString(),
             {"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?",
              "Cetak langsung surat jalan no SJ-1 ini Ke Printer...?", "SJ-1"}, 4,
             {"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"}},
            {"the print of a receivable invoice", [this] {
                 return onList<frmAR>([](DocumentListWindow* l) { static_cast<frmAR*>(l)->PrintChosen(QStringLiteral("tlbInvoice")); });
             }, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"),
             {"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?", "AR-1"}, 2},
            // A report's print, the right that shows its prices, and its viewer's export.
            {"the print of a report", [this] { return reportPrint(); },
             QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"), {"shown", "export"}},
            {"the prices of a report", [this] { return reportPrint(); }, QString(), {"shown", "export"}, 2},
            {"the export of a shown report", [this] { return reportPrint(); }, QString(), {"shown", "export"}, 4, {"shown"}},
            // A list's Delete key: the delete right, then the supervisor's right on the locked date.
            {"the delete right of a list", [this] {
                 return onList<frmOrderBeli>([](DocumentListWindow* l) { press(l, Qt::Key_Delete); });
             }, QStringLiteral("Maaf, anda tidak berhak untuk menghapus data ini...!!!"), {"Delete This 'OP-1' Invoice ?"}, 3},
            {"the supervisor's right to delete on the locked date", [this] {
                 return onList<frmJual>([](DocumentListWindow* l) { press(l, Qt::Key_Delete); });
             }, DocumentData::lockedText(), {"Delete This 'SJ-1' Invoice ?"}, 4},
            // F9 on the delivery list: the cancel right.
            {"cancelling a delivery", [this] {
                 return onList<frmJual>([](DocumentListWindow* l) { press(l, Qt::Key_F9); });
             }, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!"),
             {"Belum terjadi pengeluaran barang, data tidak dapat dicancel...!!!"}, 3},
            // The list's Posting: the post right before the dialog opens.
            {"the Posting of a list", [this] {
                 return onList<frmJual>([this](DocumentListWindow* l) {
                     l->PostRange(true);
                     WindowDriver::settle();
                     if (frmPost* dlg = l->postDialog(); dlg && dlg->isShowing()) {
                         dlg->reject();
                         m_printed << QStringLiteral("dialog");
                     }
                 });
             }, QStringLiteral("Maaf, anda tidak berhak untuk menposting data ini...!!!"), {"dialog"}, 3},
            // An entry window over a document of the locked date: the edit right, then the supervisor's right,
            // decide its Save.
            {"the edit right of an entry", [this] { return entrySave(); }, QString(), {"save"}, 6},
            {"the supervisor's right to save on the locked date", [this] { return entrySave(); }, QString(), {"save"}, 7},
            // Save pressed: the period check asks the supervisor's right again before anything else.
            {"the period check of a Save on the locked date", [this] { return entrySave(true); }, QString(),
             {"No Order tidak boleh kosong...!!!", "save"}, 8, {"save"}},
            {"the price history", [] {
                 auto* w = ui::WindowHost::instance<frmHistory>();
                 w->ShowMe(QStringLiteral("P1"));
                 WindowDriver::settle();
                 w->closeWindow();
                 WindowDriver::settle();
                 return QStringList();
             }, QString()},
        };
    }

    QTemporaryDir m_logDir;
    QStringList m_printed;
};
ERP_DB_TEST_SUITE(RightsRead);

TEST_P(RightsRead, AFailedReadOfARightIsToldAsTheFailureNotAsARefusal)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    // The work each failure names, before the system's words: the road's own work and document. (The first four
    // roads call their check bare, outside any work of an operator's; the work that calls them names it.)
    const QHash<QString, QString> works{
        {"the input tax export", "Ekspor Faktur Pajak Masukan: pemeriksaan hak akses gagal"},
        {"the output tax export", "Ekspor Faktur Pajak Keluaran: pemeriksaan hak akses gagal"},
        {"the stock list export", "Ekspor Stock List: pemeriksaan hak akses gagal"},
        {"cancelling a diagnosis", "Pembatalan HD1: pemeriksaan hak akses gagal"},
        {"the amounts of a list", "Order Pembelian: data tidak dapat dibaca dari database, jendela tidak dibuka"},
        {"the print of a purchase order", "Cetak OP-1: pemeriksaan hak akses gagal"},
        {"the prices of a purchase order's print", "Cetak Order Pembelian OP-1 gagal"},
        {"the print of a delivery note", "Cetak Surat Jalan SJ-1: pemeriksaan hak akses gagal"},
        {"the reprint right of a delivery note", "Cetak Surat Jalan SJ-1: pemeriksaan hak akses gagal"},
        {"the print of a receivable invoice", "Cetak faktur AR-1: pemeriksaan hak akses gagal"},
        {"the print of a report", "Mencetak Laporan Adjustment & Mutasi Stock: pemeriksaan hak akses gagal"},
        {"the prices of a report", "Mencetak Laporan Adjustment & Mutasi Stock: pemeriksaan hak akses gagal"},
        {"the export of a shown report", "Mencetak Laporan Adjustment & Mutasi Stock: pemeriksaan hak akses gagal"},
        {"the delete right of a list", "Hapus OP-1: pemeriksaan hak akses gagal"},
        {"the supervisor's right to delete on the locked date", "Hapus SJ-1: pemeriksaan hak akses gagal"},
        {"cancelling a delivery", "Pembatalan SJ-1: pemeriksaan hak akses gagal"},
        {"the Posting of a list", "Posting SJ-1: pemeriksaan hak akses gagal"},
        {"the edit right of an entry", "Edit Data Penjualan: data tidak dapat dibaca dari database, jendela tidak dibuka"},
        {"the supervisor's right to save on the locked date", "Edit Data Penjualan: data tidak dapat dibaca dari database, jendela tidak dibuka"},
        {"the period check of a Save on the locked date", "Simpan Data Penjualan SJ-1: pemeriksaan hak akses gagal"},
        {"the price history", "History: data tidak dapat dibaca dari database, jendela tidak dibuka"},
    };
    for (const RightsRoad& road : roads()) {
        SCOPED_TRACE(road.name);
        const QString work = works.value(QLatin1String(road.name));
        // Granted (the administrators' group): the work goes on.
        QStringList granted = prompter.takeTexts() + road.run();
        granted = prompter.takeTexts() + granted;
        granted.removeAll(QString());
        EXPECT_EQ(granted, road.granted);
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            // The statements before the read of the right go through: the n-th that fails is that read.
            bool met = false;
            int reads = 0;
            for (int n = 1; n <= 60 && !met; ++n) {
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, f.fault);
                const QStringList aside = road.run();
                cnn().failStatement(0);
                QStringList told = prompter.takeTexts() + aside;
                told.removeAll(QString());
                if (db::Connection::failureCount() == before)
                    break;
                if (!db::Connection::recentFailures().last().statement.contains(QLatin1String("v_setotorisasi"), Qt::CaseInsensitive)
                    || ++reads < road.readAt) {
                    nErrNo = 0;
                    sErrMsg.clear();
                    continue;
                }
                met = true;
                for (const QString& asked : road.before)
                    EXPECT_TRUE(told.removeOne(asked)) << "missing: " << asked;
                ASSERT_EQ(told.size(), 1) << n << ": " << told.join(QLatin1Char('|'));
                EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
                // Named: the work and its document, in the system's words (a lost connection in its own).
                if (!work.isEmpty() && f.fault == db::Connection::Fault::Error) {
                    EXPECT_TRUE(told[0].startsWith(work)) << "does not name its work (" << work << "): " << told[0];
                }
                EXPECT_FALSE(testsupport::loggedUnder(told[0]).isEmpty()) << "not in the log: " << told[0];
                if (!road.refusal.isEmpty()) {
                    EXPECT_NE(told[0], road.refusal);
                }
                EXPECT_EQ(nErrNo, 0);
                EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg;
            }
            EXPECT_TRUE(met) << "the right was not read";
        }
    }
}
