// A list's delete against another workstation's change the list's own checks cannot see: they compare the row
// the list read and the session's close date, so a month closed or a document dated into a closed month since
// the list was read passes them, and so does a lock date moved while the operator reads the delete question.
// The delete then asks the same date checks again of the document as stored, under its hold, refuses with the
// list's message and leaves every row of the document as it was. Walked over the documents of every kind of
// delete (ordering documents, goods documents, the delivery, stock documents, ledger notes and invoices,
// validations, hand-over receipts, release notes, service documents), each with the changes its list's checks
// are about: a list that asks no lock date is not asked about the supervisor's.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"
#include "ScriptedPrompter.h"

#include "core/Globals.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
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
#include <QTest>

#include <functional>
#include <utility>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

const QDate kDeleteDay(2026, 3, 10);
const QDate kLoginClose(2026, 1, 31);  // the close the session read at its login

class ListDeleteRecheck : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        sys().setToday(kDeleteDay);
        addPartners();
        // The operator deletes, but holds no right over the supervisor's lock date (right 3 of INV_CLOSE).
        exec("update SetOtorisasi set lihat=0 where OTORTIPE=? and OTORID='INV_CLOSE'", {sUserGroup});
        addDeletableDocuments(kDeleteDay);
    }

    // What the session read at its login: the close of January, no lock date of the supervisor's.
    void loggedIn()
    {
        exec("delete from Inv_Close_Periode");
        exec("delete from inv_Lock");
        exec("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate, Operator) values (?, ?, 'ORV', ?, ?, 'ADMIN')",
             {sPTID, sLOID, kLoginClose, QDate(2025, 12, 31)});
        dCloseDate = kLoginClose;
    }
};
ERP_DB_TEST_SUITE(ListDeleteRecheck);

// The scripted prompter with another workstation's work done while the operator reads the delete question:
// after the list's checks, before the delete.
class AskedPrompter : public testsupport::ScriptedPrompter {
public:
    std::function<void()> whileAsked;
    bool showQuestion(const QString& message) override
    {
        if (const auto work = std::exchange(whileAsked, {}))
            work();
        return ScriptedPrompter::showQuestion(message);
    }
};

TEST_P(ListDeleteRecheck, ADocumentChangedElsewhereSinceItWasListedIsRefusedWithTheListsMessage)
{
    struct Document {
        const char* name;
        std::function<DocumentListWindow*()> open;
        const char* number;
        const char* redate;  // sets the date the list compares, bound to the date and the number
        QStringList tables;
        bool closeDate, lockDate;  // the date checks the list makes
    };
    const QList<Document> documents{
        {"purchase order", openList<frmOrderBeli>, "OP-1", "update Inv_Order_Pembelian set Tgl_Order=? where Order_No=?",
         {"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail"}, false, true},
        {"sales order", openList<frmOrderJual>, "OJ-1", "update Inv_Order_Penjualan set Tgl_Order=? where Order_No=?",
         {"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail"}, false, true},
        {"quotation", openList<frmQuotation>, "QT-1", "update Inv_Quotation set Tgl_Order=? where Order_No=?", {"Inv_Quotation"}, false,
         true},
        {"purchase request", openList<frmOrderBeliReq>, "PQ-1", "update Inv_Order_Request set Tgl_Order=? where Order_No=?",
         {"Inv_Order_Request"}, false, true},
        {"goods receipt", openList<frmBeli>, "PB-1", "update Inv_Pembelian set TglFaktur=? where NoFaktur=?",
         {"Inv_Pembelian", "Inv_Pembelian_Detail"}, true, true},
        {"purchase return", openList<frmReturBeli>, "PR-1", "update Inv_Pembelian set TglFaktur=? where NoFaktur=?",
         {"Inv_Pembelian", "Inv_Pembelian_Detail"}, true, false},
        {"delivery", openList<frmJual>, "SJ-1", "update Inv_Penjualan set TglFaktur=? where NoFaktur=?",
         {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Log"}, true, true},
        {"stock adjustment", [] { return openList<frmAdjust>(QStringLiteral("A")); }, "AD-1", "update Inv_Adjust set TglFaktur=? where NoFaktur=?",
         {"Inv_Adjust", "Inv_Adjust_Detail"}, false, true},
        // The receivable invoice's list compares its ledger date.
        {"receivable invoice", openList<frmAR>, "AR-1", "update Inv_AR set GLDate=? where NoFaktur=?", {"Inv_AR", "Inv_AR_Detail"}, true,
         true},
        {"supplier invoice", openList<frmAP>, "AP-1", "update Inv_AP set GLDate=? where NoFaktur=?", {"Inv_AP"}, true, true},
        {"credit note", openList<frmNK>, "NK-1", "update Inv_AR set GLDate=? where NoFaktur=?", {"Inv_AR"}, true, true},
        {"debit note", openList<frmDB>, "ND-1", "update Inv_AP set GLDate=? where NoFaktur=?", {"Inv_AP"}, true, true},
        {"customer hand-over receipt", openList<frmTT_Cust>, "TT-1", "update Inv_TT_Cust set PayDate=? where PayNo=?", {"Inv_TT_Cust"},
         true, false},
        {"release note", openList<frmCabutDO>, "DO-1", "update Inv_Cabut_DO set TglFaktur=? where \"do\"=?",
         {"Inv_Cabut_DO", "Inv_Penjualan_Detail"}, true, false},
        {"service diagnosis", openList<frmService>, "HD-1", "update Svc_Service set TglFaktur=? where NoFaktur=?", {"Svc_Service"},
         true, true},
        {"receivable validation", openList<frmPayAR>, "VP-1", "update Inv_Validasi_Piutang set PayDate=? where PayNo=?",
         {"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail"}, true, true},
        {"sales return", openList<frmReturJual>, "RJ-1", "update Inv_Penjualan set TglFaktur=? where NoFaktur=?", {"Inv_Penjualan"},
         true, false},
        {"older credit note", openList<frmNCredit>, "NC-1", "update Inv_Penjualan set TglFaktur=? where NoFaktur=?", {"Inv_Penjualan"},
         true, false},
        {"stock transfer", openList<frmMutasi>, "MU-1", "update Inv_Adjust set TglFaktur=? where NoFaktur=?",
         {"Inv_Adjust", "Inv_Adjust_Detail"}, false, true},
    };
    struct Change {
        const char* name;
        std::function<void(const Document&)> apply;
        bool lockOnly;  // only a list that asks the lock date refuses it
        // Done while the question is read: the list reads the lock date itself when the delete begins.
        bool whileAsked;
    };
    const QList<Change> changes{
        {"another workstation closed March",
         [&](const Document&) {
             exec("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate, Operator) "
                  "values (?, ?, 'ORV', ?, ?, 'ADMIN')",
                  {sPTID, sLOID, QDate(2026, 3, 31), kLoginClose});
         },
         false, false},
        {"the supervisor locked up to the document's day",
         [&](const Document&) { exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, kDeleteDay}); }, true,
         true},
        {"another workstation dated the document into the closed January",
         [&](const Document& d) { exec(d.redate, {QDate(2026, 1, 20), QLatin1String(d.number)}); }, false, false},
    };
    AskedPrompter asked;
    sys().setPrompter(&asked);
    for (const Document& d : documents)
        for (const Change& c : changes) {
            if (c.lockOnly && !d.lockDate)
                continue;
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            loggedIn();
            exec(d.redate, {kDeleteDay, QLatin1String(d.number)});
            DocumentListWindow* list = d.open();
            ASSERT_EQ(list->tdbGrid->model()->rowCount(), 1);
            QStringList stored;
            const auto change = [&] {
                c.apply(d);
                stored = tableContents(d.tables);
            };
            if (c.whileAsked)
                asked.whileAsked = change;
            else
                change();
            asked.answer(true);
            list->tdbGrid->setFocus();
            QTest::keyClick(list->tdbGrid, Qt::Key_Delete);
            WindowDriver::settle();
            // The question (the list's checks passed on the row it read), then the refusal made under the hold.
            const QStringList told = asked.takeTexts();
            ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("Delete This '") + QLatin1String(d.number))) << told[0].toStdString();
            EXPECT_EQ(told[1], d.closeDate && !c.lockOnly ? QStringLiteral("Transaksi Periode ini Telah ditutup...!!!")
                                                      : QStringLiteral("Data telah dilock oleh supervisor...!!!"));
            EXPECT_EQ(tableContents(d.tables), stored);
            list->closeWindow();
            WindowDriver::settle();
        }
    sys().setPrompter(&prompter);
}

}  // namespace
