// Every cancel a list's key runs (and the undoing of one), run as the list runs it with a database failure at each
// of its statements in turn and with the session cut under it (FailureSweep.h). Besides the sweep's checks (the
// system's words with a log reference, nothing half-written), the failure is told once, it names the work and the
// document ("Pembatalan OP-1 gagal: ...") or, after the work was committed, says that it stands ("OP-1 telah
// dibatalkan, tetapi daftar tidak dapat dibaca ulang ..."), nothing is asked once it was told (a failed read stops
// the work before its question), and nothing is left pending in the shared error state.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"
#include "FailureSweep.h"
#include "ListSweeps.h"
#include "ProgramWindows.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliReq.h"
#include "receivables/frmTT_Cust.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmQuotation.h"
#include "service/frmService.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "QStringPrinters.h"

using testsupport::FailureSweep;
using testsupport::ScriptedPrompter;
using testsupport::SweptOperation;
using testsupport::WindowDriver;

namespace {

const QDate kCancelDay(2026, 3, 10);

struct CancelCase {
    const char* name;
    std::function<DocumentListWindow*()> open;
    Qt::Key key;
    const char* state;   // the document's state before the cancel: run before the sweep
    const char* work;    // what every failure names: "Pembatalan OP-1"
    const char* stands;  // what a failure after the commit says: "OP-1 telah dibatalkan"
};

class ListCancelSweep : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        registerProgramWindows();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        sys().setToday(kCancelDay);
        dCloseDate = QDate(2026, 1, 31);
        addPartners();
        addDeletableDocuments(kCancelDay);
        // A down payment of the purchase order: its read is part of reading the order.
        exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
             "Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, Operator) "
             "values (?, ?, 'D', 'UMB-1', 'OP-1', ?, ?, 'SUP1', 'IDR', 1, 1, 30, ?, 50, 0, 0, 0, 0, 1, '', '2', 'ADMIN')",
             {sPTID, sLOID, kCancelDay, kCancelDay, kCancelDay});
    }
    void TearDown() override
    {
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    SweptOperation cancelOperation(const CancelCase& c)
    {
        SweptOperation op = testsupport::listOperation(
            prompter, QLatin1String(c.name), c.open, [this] { prompter.answer(true); },
            [key = c.key](DocumentListWindow* list) {
                list->tdbGrid->setFocus();
                QTest::keyClick(list->tdbGrid, key);
                WindowDriver::settle();
            });
        op.work = {QLatin1String(c.work), QLatin1String(c.stands) + QStringLiteral(", tetapi daftar tidak dapat dibaca ulang")};
        op.toldCheck = [](const QList<ScriptedPrompter::Message>& shown) {
            int failures = 0;
            QStringList all;
            for (const auto& m : shown) {
                all << m.kind + QStringLiteral(": ") + m.text;
                if (!testsupport::logReferences(m.text).isEmpty())
                    ++failures;
                else if (m.kind == QLatin1String("Ask Dialog")) {
                    EXPECT_EQ(failures, 0) << "asked after a failure was told:\n" << all.join(QLatin1Char('\n')).toStdString();
                }
            }
            EXPECT_EQ(failures, 1) << "the failure was not told once:\n" << all.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(nErrNo, 0) << "left pending in the shared error state: " << sErrMsg.toStdString();
            EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg.toStdString();
        };
        return op;
    }

    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(ListCancelSweep);

}  // namespace

TEST_P(ListCancelSweep, EveryCancelKeyStopsAtAFailedReadAndNamesItsWork)
{
    const QList<CancelCase> cases{
        {"cancel of the purchase order OP-1", [] { return openList<frmOrderBeli>(); }, Qt::Key_F9,
         "update Inv_Order_Pembelian set Posted=1, Closed=0", "Pembatalan OP-1", "OP-1 telah dibatalkan"},
        {"restore of the purchase order OP-1", [] { return openList<frmOrderBeli>(); }, Qt::Key_F9,
         "update Inv_Order_Pembelian set Posted=1, Closed=2", "Pengembalian OP-1", "OP-1 telah dikembalikan"},
        {"cancel of the purchase request PQ-1", [] { return openList<frmOrderBeliReq>(); }, Qt::Key_F9,
         "update Inv_Order_Request set Posted=1, Closed=0", "Pembatalan PQ-1", "PQ-1 telah dibatalkan"},
        {"cancel of the sales order OJ-1", [] { return openList<frmOrderJual>(); }, Qt::Key_F9,
         "update Inv_Order_Penjualan set Posted=1, Closed=0", "Pembatalan OJ-1", "OJ-1 telah dibatalkan"},
        {"cancel of the quotation QT-1", [] { return openList<frmQuotation>(); }, Qt::Key_F9,
         "update Inv_Quotation set Posted=1, Closed=0", "Pembatalan QT-1", "QT-1 telah dibatalkan"},
        {"restore of the quotation QT-1", [] { return openList<frmQuotation>(); }, Qt::Key_F9,
         "update Inv_Quotation set Posted=1, Closed=2", "Pengembalian QT-1", "QT-1 telah dikembalikan"},
        {"cancel of the delivery SJ-1", [] { return openList<frmJual>(); }, Qt::Key_F9,
         "update Inv_Penjualan set Posted=1, IsCancel=0, Approve_By='BOSS' where NoFaktur='SJ-1'", "Pembatalan SJ-1",
         "SJ-1 telah dibatalkan"},
        {"restore of the cancelled delivery SJ-1", [] { return openList<frmJual>(); }, Qt::Key_F12,
         "update Inv_Penjualan set Posted=1, IsCancel=1, Approve_By='BOSS' where NoFaktur='SJ-1'", "Pengembalian SJ-1",
         "SJ-1 telah dikembalikan"},
        {"cancel of the diagnosis HD-1", [] { return openList<frmService>(); }, Qt::Key_F9,
         "update Svc_Service set CLosed=0 where NoFaktur='HD-1'", "Pembatalan HD-1", "HD-1 telah dibatalkan"},
        {"restore of the diagnosis HD-1", [] { return openList<frmService>(); }, Qt::Key_F9,
         "update Svc_Service set CLosed=1 where NoFaktur='HD-1'", "Pengembalian HD-1", "HD-1 telah dikembalikan"},
        {"cancel of the print of the hand-over receipt TT-1", [] { return openList<frmTT_Cust>(); }, Qt::Key_F9,
         "update Inv_TT_Cust set Posted=1", "Pembatalan cetak TT-1", "Cetak TT-1 telah dibatalkan"},
    };
    FailureSweep sweep(database(), prompter);
    for (const CancelCase& c : cases) {
        exec(c.state);
        EXPECT_GT(sweep.sweep(cancelOperation(c)), 0) << c.name;
        if (HasFatalFailure())
            return;
    }
}

TEST_P(ListCancelSweep, ACancelDecidesOnTheDocumentAsStoredNotAsListed)
{
    // Another workstation cancels OP-1 after the list showed it: the cancel asks nothing more than the state
    // read now lets it, and a restore decided on a row listed before is refused, nothing written.
    exec("update Inv_Order_Pembelian set Posted=1, Closed=0");
    DocumentListWindow* list = openList<frmOrderBeli>();
    exec("update Inv_Order_Pembelian set Closed=2");
    prompter.answer(true);
    list->tdbGrid->setFocus();
    QTest::keyClick(list->tdbGrid, Qt::Key_F9);
    WindowDriver::settle();
    // The row as read now is cancelled: the key restores it.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"});
    EXPECT_EQ(cnn().scalar(QStringLiteral("select Closed from Inv_Order_Pembelian where Order_No='OP-1'")).toInt(), 0);
}
