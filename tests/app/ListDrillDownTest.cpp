// The drill-down key of the lists that show a document's related documents ("frmShowValidasi"), walked over
// every list that has it: nothing opens on an empty list or, where the list asks a right, without that right
// (its message shown); otherwise the window opens in the list's mode on the current document's number.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/PartnerLinks.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "purchasing/frmOrderBeliReq.h"
#include "receivables/frmAR.h"
#include "receivables/frmNK.h"
#include "sales/frmOrderJual.h"
#include "sales/frmQuotation.h"

#include <QTableView>
#include <QTest>

#include <functional>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// One fixed day, used both as the session's today and as the date of the documents added, so the
// result does not depend on the day the test runs.
const QDate kDrillDay(2026, 3, 10);

// Replaces the related-documents window with a recorder: the list under test goes through the
// opener registry as usual, and the test reads from `opened` what the list asked for.
class ListDrillDown : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        sys().setToday(kDrillDay);
        addPartners();
        // The handler captures `this` and the registry is a shared instance, so the entry must not
        // outlive the fixture; TearDown removes it before the base class is torn down.
        OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                       [this](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened << args; });
    }
    void TearDown() override
    {
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        DocumentListsTest::TearDown();
    }
    // Every right of `modules`, and of `viewRefused` every right but the view right.
    void rights(const QStringList& modules, const QString& viewRefused = QString())
    {
        // Starting from no rows lets a case call this several times with different rights: a later
        // call replaces the earlier one instead of adding to it.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        QStringList all = modules;
        if (!viewRefused.isEmpty())
            all << viewRefused;
        // For example, `rights({"INV_QUOTATION"}, "INV_ORDER_JUAL")` writes two rows for LIMITED:
        // the first with lihat 1, the second with lihat 0 and its other rights still 1.
        for (const QString& m : all)
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, 1, 1, 1, ?, 1, 1)",
                 {m, m == viewRefused ? 0 : 1});
        sUserGroup = QStringLiteral("LIMITED");
    }

    // Arguments of the drill-downs requested since the last clear, one map per opening.
    QList<QVariantMap> opened;
};
ERP_DB_TEST_SUITE(ListDrillDown);

void pressKey(DocumentListWindow* list, int key)
{
    list->tdbGrid->setFocus();
    QTest::keyClick(list->tdbGrid, Qt::Key(key));
    WindowDriver::settle();
}

// Takes one list window per case through up to three states: no row, a row without the asked
// right, a row with everything needed. The middle state is skipped where the case names no right.
TEST_P(ListDrillDown, OpensInTheListsModeOnTheCurrentDocumentOnlyWithARowAndTheRight)
{
    struct Case {
        const char* name;
        std::function<DocumentListWindow*()> open;
        int key;
        const char* mode;
        const char* module;       // the list's own rights module
        const char* rightModule;  // the right the drill-down asks; empty: none
        const char* number;
        // Left empty for the ledger documents, which the loop adds itself, choosing table and type
        // by the number's prefix.
        std::function<void()> addDocument;
    };
    const QList<Case> cases{
        {"quotations", openList<frmQuotation>, Qt::Key_F6, "QT", "INV_QUOTATION", "INV_ORDER_JUAL", "QT-1",
         [this] { addQuotation("QT-1", kDrillDay); }},
        {"sales orders", openList<frmOrderJual>, Qt::Key_F6, "OP", "INV_ORDER_JUAL", "INV_JUAL", "OJ-1",
         [this] {
             exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, Currency_Id, "
                  "Rate, PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Keterangan, CustRefNo, Terms) "
                  "values (?, ?, 'OJ-1', ?, ?, 'C1', 'IDR', 1, 0, 0, 0, 0, 0, '', 'ADMIN', '', '', 30)",
                  {sPTID, sLOID, kDrillDay, kDrillDay});
         }},
        {"purchase requests", openList<frmOrderBeliReq>, Qt::Key_F6, "PR", "INV_PR", "INV_ORDER_BELI",
         "PQ-1",
         [this] { addRequest("PQ-1", kDrillDay); }},
        {"receivable invoices, settlements", openList<frmAR>, Qt::Key_F6, "AR", "INV_AR", "", "AR-1", {}},
        {"receivable invoices, deductions", openList<frmAR>, Qt::Key_F5, "PJAR", "INV_AR", "", "AR-1", {}},
        {"credit notes", openList<frmNK>, Qt::Key_F6, "AR", "INV_NC", "", "NK-1", {}},
        {"payable invoices, settlements", openList<frmAP>, Qt::Key_F6, "AP", "INV_AP", "", "AP-1", {}},
        {"payable invoices, deductions", openList<frmAP>, Qt::Key_F7, "PJAP", "INV_AP", "", "AP-1", {}},
        {"debit notes", openList<frmDB>, Qt::Key_F6, "AP", "INV_ND", "", "ND-1", {}},
    };
    // Binds the day, so the branches below differ just in table, partner and type: AR-1 is type S
    // and NK-1 type R in Inv_AR, AP-1 is B and ND-1 is R in Inv_AP.
    const auto addNote = [this](const char* table, const char* partnerColumn, const char* partner, const char* tipe,
                                const char* number) { addLedgerNote(table, partnerColumn, partner, tipe, number, kDrillDay); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share tables and even numbers: AR-1 serves two of them. A row left by the previous
        // case would break the empty-list check and be inserted twice.
        for (const char* table : {"Inv_Quotation", "Inv_Order_Penjualan", "Inv_Order_Request", "Inv_AR", "Inv_AP"})
            exec((std::string("delete from ") + table).c_str());
        const QString module = QLatin1String(c.module);
        const QString rightModule = QLatin1String(c.rightModule);
        rights({module, rightModule});
        opened.clear();

        // An empty list: nothing opens, nothing is said.
        DocumentListWindow* list = c.open();
        // Shows the key is live on the empty list, so the silence checked next comes from the
        // missing row and not from a disabled key.
        ASSERT_TRUE(list->keyEnabled(c.key));
        ASSERT_EQ(list->tdbGrid->model()->rowCount(), 0);
        pressKey(list, c.key);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(prompter.takeTexts().isEmpty());

        const std::string number = c.number;
        if (c.addDocument)
            c.addDocument();
        else if (number.starts_with("AR"))
            addNote("Inv_AR", "CUST_ID", "C1", "S", c.number);
        else if (number.starts_with("NK"))
            addNote("Inv_AR", "CUST_ID", "C1", "R", c.number);
        else if (number.starts_with("AP"))
            addNote("Inv_AP", "Vendor_Id", "SUP1", "B", c.number);
        else
            addNote("Inv_AP", "Vendor_Id", "SUP1", "R", c.number);
        // The list was read while its table was empty; it has to read again before the new row
        // shows.
        WindowDriver(list).click("Refresh");
        ASSERT_EQ(list->tdbGrid->model()->rowCount(), 1);
        list->tdbGrid->setCurrentIndex(list->tdbGrid->model()->index(0, 0));

        // Without the right the drill-down asks: refused with its message, nothing opens.
        if (!rightModule.isEmpty()) {
            // The rights change while the list is already open, so the refusal expected here
            // requires the right to be looked up at the key press, not remembered from the
            // opening.
            rights({module}, rightModule);
            pressKey(list, c.key);
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(prompter.takeTexts().size(), 1);
            rights({module, rightModule});
        }

        // The window of the related documents, in the list's mode, on the current document.
        pressKey(list, c.key);
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
        // Must stop the test on failure, since the next lines index `opened[0]`. A count of one
        // also proves the earlier presses recorded nothing.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].value(QStringLiteral("mode")).toString(), QLatin1String(c.mode));
        EXPECT_EQ(opened[0].value(QStringLiteral("code")).toString(), QLatin1String(c.number));
        list->closeWindow();
        WindowDriver::settle();
    }
}

}  // namespace
