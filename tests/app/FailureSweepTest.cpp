// Every delete, posting, unposting and save an operator starts from a window, run as the window runs it with a
// database failure at each of its statements in turn and with the session cut under it: the operator reads the
// system's words with a reference to the program's log, never the database's text; the log holds that text under
// the same reference; and nothing is half-written (FailureSweep.h). The operations are grouped into cases of their
// own so that ctest runs the groups side by side.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"
#include "FailureSweep.h"
#include "ListSweeps.h"
#include "ProgramWindows.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "masters/reference/frmArea.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmTipe.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "payables/frmPayAP.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliReq.h"
#include "purchasing/frmReturBeli.h"
#include "receivables/frmAR.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNK.h"
#include "receivables/frmPayAR.h"
#include "receivables/frmTT_Cust.h"
#include "sales/frmCabutDO.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmQuotation.h"
#include "sales/frmReturJual.h"
#include "service/frmService.h"
#include "stock/frmAdjust.h"
#include "stock/frmMutasi.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "QStringPrinters.h"

using testsupport::FailureSweep;
using testsupport::SweptOperation;
using testsupport::WindowDriver;

namespace {

const QDate kSweepDay(2026, 3, 10);

class FailureSweepTest : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        // What the program registers at start: the hooks by which one library's documents recompute another's.
        registerProgramWindows();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        sys().setToday(kSweepDay);
        dCloseDate = QDate(2026, 1, 31);
        addPartners();
        addDeletableDocuments(kSweepDay);
        // Every link account set, and the layer the documents issuing P1 from W1 draw on.
        for (QString& account : aLinkAcc)
            account = QStringLiteral("1100");
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'RCV1', 'B', 'P1', 'W1', ?, 'B1', 10, 50, 500, 0, 0, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 2)});
    }
    void TearDown() override
    {
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    struct ListedDocument {
        const char* name;
        std::function<DocumentListWindow*()> open;
        const char* number;
    };

    // The delete of the list's only document: the Delete key on its grid, the question answered yes.
    SweptOperation listDelete(const ListedDocument& d)
    {
        SweptOperation op = testsupport::listOperation(
            prompter, QStringLiteral("delete of the ") + QLatin1String(d.name) + QLatin1Char(' ') + QLatin1String(d.number), d.open,
            [this] { prompter.answer(true); },
            [](DocumentListWindow* list) {
                list->tdbGrid->setFocus();
                QTest::keyClick(list->tdbGrid, Qt::Key_Delete);
                WindowDriver::settle();
            });
        // Every failure told names the delete and the document, or says that the delete stands.
        op.work = {QStringLiteral("Hapus ") + QLatin1String(d.number), QStringLiteral("Data telah dihapus, tetapi ")};
        return op;
    }

    // Posting (or Un Post) of the list's only document through the list's posting dialog, confirmed as shown.
    SweptOperation listPosting(const ListedDocument& d, bool post)
    {
        return testsupport::listPostingOperation(prompter, QLatin1String(d.name) + QLatin1Char(' ') + QLatin1String(d.number),
                                                 d.open, post);
    }

    // Each document's posting swept, then the document posted, then its unposting swept.
    void sweepPostings(const QList<ListedDocument>& documents)
    {
        FailureSweep sweep(database(), prompter);
        for (const ListedDocument& d : documents) {
            const SweptOperation posting = listPosting(d, true);
            EXPECT_GT(sweep.sweep(posting), 0);
            if (HasFatalFailure())
                return;
            posting.prepare();
            posting.run();
            EXPECT_TRUE(prompter.takeTexts().isEmpty());
            posting.finish();
            EXPECT_GT(sweep.sweep(listPosting(d, false)), 0);
            if (HasFatalFailure())
                return;
        }
    }

    // A button of the list's tool bar (by its key) on the list's only document, every question answered yes, and
    // the dialog the button opens (if `dialog`) answered by `dialog`.
    SweptOperation listButton(const ListedDocument& d, const char* button, std::function<void(QWidget*)> dialog = {})
    {
        auto list = std::make_shared<DocumentListWindow*>(nullptr);
        auto caption = std::make_shared<QString>();
        SweptOperation op;
        op.name = QLatin1String(button) + QStringLiteral(" of the ") + QLatin1String(d.name) + QLatin1Char(' ') + QLatin1String(d.number);
        // Every failure told names the button's work and the document ("Approve OP-1 gagal: ..."), or says what was
        // saved.
        op.workNow = [d, caption] { return QStringList{*caption + QLatin1Char(' ') + QLatin1String(d.number)}; };
        op.prepare = [this, d, list, button, caption] {
            *list = d.open();
            ASSERT_EQ((*list)->tdbGrid->model()->rowCount(), 1);
            if (const QAction* action = (*list)->tlbMenu->button(QLatin1String(button)))
                *caption = action->text().remove(QLatin1Char('&')).simplified();
            prompter.clear();
            for (int i = 0; i < 3; ++i)
                prompter.answer(true);
        };
        op.run = [list, button, dialog] {
            QAction* action = (*list)->tlbMenu->button(QLatin1String(button));
            ASSERT_NE(action, nullptr) << button;
            if (dialog)
                testsupport::onNextModal(dialog);
            action->trigger();
            WindowDriver::settle();
            // A failure before the dialog opened leaves no dialog for the answer.
            testsupport::cancelModalActions();
        };
        op.finish = [this, list] {
            (*list)->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        return op;
    }

    // A master of code and description: its list's shared instance, shown.
    template <class List>
    static ui::ChildWindow* openMaster()
    {
        List* list = ui::WindowHost::instance<List>();
        list->ShowMe();
        WindowDriver::settle();
        return list;
    }

    // A new master saved from its list's entry window (New, the code and the description typed, Save answered
    // yes), the window then closed (a failed save leaves what was typed: its discard question answered yes).
    SweptOperation masterSave(const char* name, std::function<ui::ChildWindow*()> open, const char* code, const char* description)
    {
        auto list = std::make_shared<ui::ChildWindow*>(nullptr);
        SweptOperation op;
        op.name = QStringLiteral("save of the new ") + QLatin1String(name) + QLatin1Char(' ') + QLatin1String(code);
        op.prepare = [this, open, list] {
            *list = open();
            prompter.clear();
        };
        op.run = [this, list, code, description] {
            testsupport::onNextModal([&](QWidget* dlg) {
                WindowDriver e(dlg);
                e.type("txtEntri0", code);
                e.type("txtEntri1", description);
                prompter.answer(true);
                e.click("cmdSave");
                prompter.answer(true);
                e.click("cmdCancel");
            });
            WindowDriver(*list).click("New");
            WindowDriver::settle();
            // A failure before the entry opened (its right read) leaves no window for the action.
            testsupport::cancelModalActions();
        };
        op.finish = [this, list] {
            (*list)->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        return op;
    }

    // The delete of a master from its list: the Delete key on the current row, the question answered yes.
    SweptOperation masterDelete(const char* name, std::function<ui::ChildWindow*()> open)
    {
        auto list = std::make_shared<ui::ChildWindow*>(nullptr);
        SweptOperation op;
        op.name = QStringLiteral("delete of the ") + QLatin1String(name);
        op.prepare = [this, open, list] {
            *list = open();
            prompter.clear();
            prompter.answer(true);
        };
        op.run = [list] {
            WindowDriver(*list).key("tdbGrid", Qt::Key_Delete);
            WindowDriver::settle();
        };
        op.finish = [this, list] {
            (*list)->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        return op;
    }

    void sweepDeletes(const QList<ListedDocument>& documents)
    {
        FailureSweep sweep(database(), prompter);
        for (const ListedDocument& d : documents) {
            EXPECT_GT(sweep.sweep(listDelete(d)), 0);
            if (HasFatalFailure())
                return;
        }
    }

private:
    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(FailureSweepTest);

TEST_P(FailureSweepTest, DeletesOfOrderingDocuments)
{
    sweepDeletes({
        {"purchase order", openList<frmOrderBeli>, "OP-1"},
        {"sales order", openList<frmOrderJual>, "OJ-1"},
        {"quotation", openList<frmQuotation>, "QT-1"},
        {"purchase request", openList<frmOrderBeliReq>, "PQ-1"},
    });
}

TEST_P(FailureSweepTest, DeletesOfGoodsDocuments)
{
    sweepDeletes({
        {"goods receipt", openList<frmBeli>, "PB-1"},
        {"purchase return", openList<frmReturBeli>, "PR-1"},
        {"delivery", openList<frmJual>, "SJ-1"},
        {"sales return", openList<frmReturJual>, "RJ-1"},
        {"release note", openList<frmCabutDO>, "DO-1"},
    });
}

TEST_P(FailureSweepTest, DeletesOfStockAndServiceDocuments)
{
    sweepDeletes({
        {"stock adjustment", [] { return openList<frmAdjust>(QStringLiteral("A")); }, "AD-1"},
        {"stock transfer", openList<frmMutasi>, "MU-1"},
        {"service diagnosis", openList<frmService>, "HD-1"},
    });
}

TEST_P(FailureSweepTest, DeletesOfLedgerDocuments)
{
    sweepDeletes({
        {"receivable invoice", openList<frmAR>, "AR-1"},
        {"supplier invoice", openList<frmAP>, "AP-1"},
        {"credit note", openList<frmNK>, "NK-1"},
        {"debit note", openList<frmDB>, "ND-1"},
        {"older credit note", openList<frmNCredit>, "NC-1"},
        {"customer hand-over receipt", openList<frmTT_Cust>, "TT-1"},
        {"receivable validation", openList<frmPayAR>, "VP-1"},
    });
}

TEST_P(FailureSweepTest, ApprovalsAndTheirWithdrawals)
{
    FailureSweep sweep(database(), prompter);
    struct Approval {
        ListedDocument document;
        const char* first;
        const char* then;  // empty: none
        bool postedFirst = false;  // approved only once posted (a delivery once printed)
        std::function<void(QWidget*)> thenDialog = {};  // the answer to the dialog the second step opens
        std::function<void()> before = {};               // the document's rows, added when its turn comes
    };
    // The adjustment's approver books it to an account: the account typed and confirmed; a confirmation that
    // failed leaves the dialog open, then cancelled.
    exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('6900', 'Selisih Persediaan', 1)");
    const auto bookedTo = [](QWidget* dlg) {
        WindowDriver e(dlg);
        e.type("txtEntri0", "6900");
        e.click("cmdSave");
        if (dlg->isVisible())
            e.click("cmdCancel");
    };
    // C1 pays cash, so that its delivery waits for the finance department's confirmation too.
    exec("update Inv_BP set Terms=0 where BP_Id='C1'");
    // A service result waiting for its approval, of the work order SK-1 drawn on the diagnosis HD-1 (added when its
    // turn comes: the diagnosis's own approval is swept while nothing names it).
    const auto addServiceResult = [this] {
        insertRows(kSweepDay, {
            "insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, "
            "Posted, Closed) values (?, ?, 'SK-1', 'S', ?, 'HD-1', 'Tono', ?, '', 'ADMIN', 1, 0)",
            "insert into Svc_HS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, "
            "Posted, Approve_By) values (?, ?, 'HS-1', 'H', ?, 'SK-1', 'Tono', ?, '', 'ADMIN', 0, NULL)",
        });
    };
    // A payable validation waiting for its approval.
    exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Keterangan, Posted, "
         "Operator, Approve_By) values (?, ?, 'VH-1', ?, 'SUP1', 'IDR', 1, 'lunas', 0, 'ADMIN', '')",
         {sPTID, sLOID, kSweepDay});
    // The orders draw on sources approved the month before (out of the lists the sweep opens): the purchase order's
    // line on the request PQ-0, the sales order's line on the quotation QT-0; their approval holds and reads them.
    const auto drawOnRequest = [this] {
        exec("insert into Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Posted, Closed, Approve_By) "
             "values (?, ?, 'PQ-0', ?, '', 1, 0, 'BOSS')",
             {sPTID, sLOID, kSweepDay.addMonths(-1)});
        exec("insert into Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga) "
             "values (?, ?, 'PQ-0', 'P1', 'PCS', 4, 100)",
             {sPTID, sLOID});
        exec("update Inv_Order_Pembelian_Detail set PRNO='PQ-0' where PTID=? and LOID=? and Order_No='OP-1'", {sPTID, sLOID});
    };
    const auto drawOnQuotation = [this] {
        addQuotation("QT-0", kSweepDay.addMonths(-1));
        exec("update Inv_Quotation set Posted=1 where PTID=? and LOID=? and Order_No='QT-0'", {sPTID, sLOID});
        insertRows(kSweepDay, {
            "insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) "
            "values (?, ?, 'QT-0', 'P1', 'PCS', 2, 100, 200)",
            "insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PRNO) "
            "values (?, ?, 'OJ-1', 'P1', 'PCS', 2, 100, 200, 'QT-0')",
        });
    };
    const QList<Approval> approvals{
        {{"purchase order", openList<frmOrderBeli>, "OP-1"}, "Approve", "UnApprove", false, {}, drawOnRequest},
        {{"purchase request", openList<frmOrderBeliReq>, "PQ-1"}, "Approve", "UnApprove"},
        {{"sales order", openList<frmOrderJual>, "OJ-1"}, "Approve", "UnApprove", false, {}, drawOnQuotation},
        {{"delivery", openList<frmJual>, "SJ-1"}, "tlbApprove", "tlbUnApprove", true},
        // the customer pays cash (below): the finance department confirms the money came
        {{"delivery", openList<frmJual>, "SJ-1"}, "tlbFCApprove", ""},
        {{"service diagnosis", openList<frmService>, "HD-1"}, "Approve", "UnApprove"},
        {{"service result", openList<frmHS>, "HS-1"}, "Approve", "UnApprove", false, {}, addServiceResult},
        // approved by the supervisor already
        {{"stock adjustment", [] { return openList<frmAdjust>(QStringLiteral("A")); }, "AD-1"}, "UnApprove", "Approve", false, bookedTo},
        {{"stock transfer", openList<frmMutasi>, "MU-1"}, "Approve", "UnApprove", true},
        {{"sales return", openList<frmReturJual>, "RJ-1"}, "Approve", ""},
        {{"payable validation", openList<frmPayAP>, "VH-1"}, "Approve", "UnApprove"},
    };
    for (const Approval& a : approvals) {
        if (a.before)
            a.before();
        if (a.postedFirst) {
            const SweptOperation posting = listPosting(a.document, true);
            posting.prepare();
            posting.run();
            EXPECT_TRUE(prompter.takeTexts().isEmpty());
            posting.finish();
        }
        const SweptOperation first = listButton(a.document, a.first);
        EXPECT_GT(sweep.sweep(first), 0);
        if (HasFatalFailure())
            return;
        if (!*a.then)
            continue;
        first.prepare();
        first.run();
        first.finish();
        EXPECT_GT(sweep.sweep(listButton(a.document, a.then, a.thenDialog)), 0);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(FailureSweepTest, SavesAndDeletesOfMasters)
{
    FailureSweep sweep(database(), prompter);
    struct Master {
        const char* name;
        std::function<ui::ChildWindow*()> open;
        const char* code;
    };
    const QList<Master> masters{
        {"category", openMaster<frmKategori>, "K09"},
        {"area", openMaster<frmArea>, "A9"},
        {"type", openMaster<frmTipe>, "T9"},
    };
    for (const Master& m : masters) {
        EXPECT_GT(sweep.sweep(masterSave(m.name, m.open, m.code, "Baru")), 0);
        if (HasFatalFailure())
            return;
    }
    // Each saved once, then deleted from its list (the only row).
    for (const Master& m : masters) {
        const SweptOperation save = masterSave(m.name, m.open, m.code, "Baru");
        save.prepare();
        save.run();
        save.finish();
        EXPECT_GT(sweep.sweep(masterDelete(m.name, m.open)), 0);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(FailureSweepTest, PostingsOfGoodsDocuments)
{
    sweepPostings({
        {"goods receipt", openList<frmBeli>, "PB-1"},
        {"delivery", openList<frmJual>, "SJ-1"},
    });
}

TEST_P(FailureSweepTest, PostingsOfReturns)
{
    addPostedReturnSources(kSweepDay);
    sweepPostings({
        {"purchase return", openList<frmReturBeli>, "PR-1"},
        {"sales return", openList<frmReturJual>, "RJ-1"},
    });
}

TEST_P(FailureSweepTest, PostingsOfStockDocuments)
{
    sweepPostings({
        {"stock adjustment", [] { return openList<frmAdjust>(QStringLiteral("A")); }, "AD-1"},
        {"stock transfer", openList<frmMutasi>, "MU-1"},
    });
}

TEST_P(FailureSweepTest, PostingsOfLedgerDocuments)
{
    sweepPostings({
        {"receivable invoice", openList<frmAR>, "AR-1"},
        {"supplier invoice", openList<frmAP>, "AP-1"},
        {"older credit note", openList<frmNCredit>, "NC-1"},
        {"receivable validation", openList<frmPayAR>, "VP-1"},
    });
}

}  // namespace
