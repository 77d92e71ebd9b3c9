// The save of every kind of document through its entry window, as the operator saves: the list opened, the
// document opened (or New), what the save needs typed, Save with its questions answered. Each save runs with a
// database failure at each of its statements in turn and with the session cut under it (FailureSweep.h): the
// operator reads the system's words with a reference to the program's log, never the database's text; the log
// holds that text under the same reference; nothing is half-written. The kinds are grouped into cases of their
// own so that ctest runs the groups side by side.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"
#include "FailureSweep.h"
#include "WordedFailure.h"
#include "WindowDriver.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/frmAP.h"
#include "payables/frmAPIn.h"
#include "payables/frmDB.h"
#include "payables/frmDBIn.h"
#include "payables/frmNDebet.h"
#include "payables/frmNDebetIn.h"
#include "payables/frmPayAP.h"
#include "payables/frmPayAPIn.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmBeliIn.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"
#include "purchasing/frmOrderBeliReq.h"
#include "purchasing/frmOrderBeliReqIn.h"
#include "purchasing/frmReturBeli.h"
#include "purchasing/frmReturBeliIn.h"
#include "purchasing/OrderStates.h"
#include "receivables/frmAR.h"
#include "receivables/frmARcvIn.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNCreditIn.h"
#include "receivables/frmNK.h"
#include "receivables/frmNKIn.h"
#include "receivables/frmPayAR.h"
#include "receivables/frmPayARIn.h"
#include "sales/frmCabutDO.h"
#include "sales/frmCabutDOIn.h"
#include "sales/frmJual.h"
#include "sales/frmJualIn.h"
#include "sales/frmOrderJual.h"
#include "sales/frmOrderJualIn.h"
#include "sales/frmQuotation.h"
#include "sales/frmQuotationIn.h"
#include "sales/frmReturJual.h"
#include "sales/frmReturJualIn.h"
#include "sales/frmTitipDO.h"
#include "service/frmService.h"
#include "service/frmServiceDtl.h"
#include "service/frmServiceTT.h"
#include "service/frmServiceTTIn.h"
#include "stock/frmAdjust.h"
#include "stock/AdjustMath.h"
#include "stock/frmAdjustIn.h"
#include "stock/frmMutasi.h"
#include "stock/frmMutasiIn.h"

#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <type_traits>

#include "QStringPrinters.h"

using testsupport::FailureSweep;
using testsupport::onNextModal;
using testsupport::SweptOperation;
using testsupport::WindowDriver;

namespace document_save_sweep {

const QDate kSweepDay(2026, 3, 10);

// The entry window a document list opens.
template <class List>
using EntryOf = std::remove_pointer_t<decltype(std::declval<List&>().entryWindow())>;

class FailureSweepSavesTest : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        // What the program registers at its start: the receipt's save brings its order's state up to date.
        purchasing::registerPurchasingServices();
        sys().setToday(kSweepDay);
        dCloseDate = QDate(2026, 1, 31);
        addPartners();
        addDeletableDocuments(kSweepDay);
        for (QString& account : aLinkAcc)
            account = QStringLiteral("1100");
        // What the documents' lines name: the product, the warehouse and the batch they issue from.
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 50, 100, 0, 0)");
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values (?, ?, 'W1', 'Gudang Satu', 'W1')", {sPTID, sLOID});
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'RCV1', 'B', 'P1', 'W1', ?, 'B1', 10, 50, 500, 0, 0, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 2)});
        // A print a save offers goes nowhere.
        documents::DocumentServices::setPrinter([](const documents::PrintJob&, const db::Recordset*) {});
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    template <class List, class... Kind>
    static List* showList(const Kind&... kind)
    {
        List* list = ui::WindowHost::instance<List>(kind...);
        list->ShowMe(kind...);
        WindowDriver::settle();
        return list;
    }

    // The row of the list's grid showing `number` made current; false when none does.
    static bool selectRow(QTableView* grid, const QString& number)
    {
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == number) {
                    grid->setCurrentIndex(m->index(r, c));
                    return true;
                }
        return false;
    }

    // A document saved through its entry window: the list opened, New on it (`number` empty) or the document
    // `number` opened with Enter, `fill` typing what the save needs (all of that before the statements are
    // counted), then Save with every question answered yes. The window is then closed, what a failed save left
    // thrown away.
    template <class List>
    SweptOperation documentSave(const QString& name, std::function<List*()> open, const QString& number,
                                std::function<void(WindowDriver&, EntryOf<List>*)> fill)
    {
        struct State {
            QPointer<List> list;
            QPointer<EntryOf<List>> entry;
        };
        auto state = std::make_shared<State>();
        SweptOperation op;
        op.name = QStringLiteral("save of the ") + name;
        op.prepare = [this, state, open, number, fill] {
            state->list = open();
            List* list = state->list;
            if (number.isEmpty()) {
                WindowDriver(list).click(QStringLiteral("New"));
            } else {
                list->tdbGrid->setFocus();
                ASSERT_TRUE(selectRow(list->tdbGrid, number)) << "no row " << number.toStdString();
                QTest::keyClick(list->tdbGrid, Qt::Key_Return);
            }
            WindowDriver::settle();
            state->entry = list->entryWindow();
            ASSERT_TRUE(state->entry && state->entry->isVisible()) << prompter.pendingDescription().toStdString();
            WindowDriver e(state->entry);
            e.show();
            if (fill)
                fill(e, state->entry);
            WindowDriver::settle();
            EXPECT_TRUE(prompter.empty()) << "while the document was typed: " << prompter.pendingDescription().toStdString();
            prompter.clear();
        };
        op.run = [this, state] {
            ASSERT_TRUE(state->entry);
            for (int i = 0; i < 4; ++i)
                prompter.answer(true);
            WindowDriver(state->entry).click(QStringLiteral("cmdSave"));
            WindowDriver::settle();
        };
        op.finish = [this, state] {
            prompter.clear();
            if (state->entry && state->entry->isVisible()) {
                prompter.answer(true);
                WindowDriver(state->entry).click(QStringLiteral("cmdCancel"));
                WindowDriver::settle();
            }
            if (state->list)
                state->list->closeWindow();
            WindowDriver::settle();
            prompter.clear();
        };
        op.work = {QStringLiteral("Simpan ")};
        return op;
    }

    // The document `number` of the list opened and its remark (the box `remark`) typed over.
    template <class List>
    SweptOperation remarkSave(const char* name, const char* number, std::function<List*()> open, const char* remark)
    {
        return documentSave<List>(QLatin1String(name) + QLatin1Char(' ') + QLatin1String(number), open, QLatin1String(number),
                                  [remark](WindowDriver& e, EntryOf<List>*) { e.type(QLatin1String(remark), QStringLiteral("diubah")); });
    }

    // The ledger accounts the fixture's invoices and notes book to.
    void addLedgerAccounts()
    {
        for (const char* account : {"1100", "1-1300", "1-1500", "2-1000", "2-1200", "2-1300", "4-1000", "4-1200", "5-1000", "5-1200"})
            exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values (?, ?, 'A', 1)",
                 {QLatin1String(account), QStringLiteral("Akun ") + QLatin1String(account)});
    }

    // The fixture's goods documents made whole: the receipt and the delivery of an approved order each, every
    // line from the warehouse W1, the sales return with a line giving back goods of the
    // posted delivery SJ-0.
    void makeGoodsDocumentsWhole()
    {
        exec("update Inv_Order_Pembelian set Posted=1 where Order_No='OP-1'");
        exec("update Inv_Pembelian set Order_No='OP-1' where NoFaktur='PB-1'");
        exec("update Inv_Order_Penjualan set Posted=1, Approve_By='BOSS' where Order_No='OJ-1'");
        insertRows(kSweepDay, {
            "insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) "
            "values (?, ?, 'OJ-1', 'P1', 'PCS', 5, 100, 500)",
            "insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga, WareHouseId) "
            "values (?, ?, 'R', 'RJ-1', 'P1', 'PCS', 1, 100, 'W1')",
        });
        exec("update Inv_Penjualan set Order_No='OJ-1' where NoFaktur='SJ-1'");
        // The return's line gives back goods of a line of the posted delivery SJ-0.
        insertRows(kSweepDay, {
            "insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga, WareHouseId, BatchNo, BatchFaktur) "
            "values (?, ?, 'S', 'SJ-0', 'P1', 'PCS', 2, 100, 'W1', 'B1', 'RCV1')",
        });
        exec("update Inv_Penjualan_Detail set FakturJual='SJ-0', Faktur_SeqNo=(select d.Seq_No from Inv_Penjualan_Detail d "
             "where d.Tipe='S' and d.NoFaktur='SJ-0') where Tipe='R' and NoFaktur='RJ-1'");
        exec("update Inv_Penjualan_Detail set WareHouseId='W1', BatchNo='B1', BatchFaktur='RCV1' where NoFaktur='SJ-1'");
        exec("update Inv_Pembelian_Detail set WareHouseId='W1'");
    }

    // A new purchase request typed with a line: its number is drawn by the save.
    SweptOperation newRequestSave()
    {
        using Req = frmOrderBeliReqIn;
        return documentSave<frmOrderBeliReq>(QStringLiteral("new purchase request"), showList<frmOrderBeliReq>, QString(),
                                             [](WindowDriver& e, Req* w) {
                                                 e.typeInCell(w->VsGrid, 1, Req::cProduk, QStringLiteral("P1"));
                                                 e.typeInCell(w->VsGrid, 1, Req::cQty, QStringLiteral("2"));
                                             });
    }

    void sweepSaves(const QList<SweptOperation>& saves)
    {
        FailureSweep sweep(database(), prompter);
        for (const SweptOperation& s : saves) {
            EXPECT_GT(sweep.sweep(s), 0);
            if (HasFatalFailure())
                return;
        }
    }

private:
    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(FailureSweepSavesTest);

TEST_P(FailureSweepSavesTest, SavesOfOrderingDocuments)
{
    // A line of P1 on the request, the sales order and the quotation (the purchase order has one).
    insertRows(kSweepDay, {
        "insert into Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga) values (?, ?, 'PQ-1', 'P1', 'PCS', 2, 50)",
        "insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) "
        "values (?, ?, 'OJ-1', 'P1', 'PCS', 2, 100, 200)",
        "insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) values (?, ?, 'QT-1', 'P1', 'PCS', 2, 100, 200)",
    });
    sweepSaves({
        remarkSave<frmOrderBeliReq>("purchase request", "PQ-1", showList<frmOrderBeliReq>, "txtEntri11"),
        remarkSave<frmOrderBeli>("purchase order", "OP-1", showList<frmOrderBeli>, "txtEntri11"),
        remarkSave<frmOrderJual>("sales order", "OJ-1", showList<frmOrderJual>, "txtEntri11"),
        remarkSave<frmQuotation>("quotation", "QT-1", showList<frmQuotation>, "txtEntri11"),
    });
}

// A new document saved: the window then starts the next one, and a failed read there (the number it proposes, the
// unit and account lists of its grids) is told as such, the document saved.
TEST_P(FailureSweepSavesTest, SavesOfNewDocuments)
{
    using Po = frmOrderBeliIn;
    using So = frmOrderJualIn;
    using Quo = frmQuotationIn;
    sweepSaves({
        // New ones, typed with a line: their numbers are drawn by the save.
        newRequestSave(),
        documentSave<frmOrderBeli>(QStringLiteral("new purchase order"), showList<frmOrderBeli>, QString(),
                                   [](WindowDriver& e, Po* w) {
                                       e.type(QStringLiteral("txtEntri1"), QStringLiteral("SUP1"));
                                       e.focus(QStringLiteral("txtEntri9"));
                                       e.typeInCell(w->VsGrid, 1, Po::cProduk, QStringLiteral("P1"));
                                       e.typeInCell(w->VsGrid, 1, Po::cQty, QStringLiteral("2"));
                                       e.typeInCell(w->VsGrid, 1, Po::cHarga, QStringLiteral("50"));
                                   }),
        documentSave<frmOrderJual>(QStringLiteral("new sales order"), showList<frmOrderJual>, QString(),
                                   [](WindowDriver& e, So* w) {
                                       e.type(QStringLiteral("txtEntri1"), QStringLiteral("C1"));
                                       e.focus(QStringLiteral("txtEntri8"));
                                       e.typeInCell(w->VsGrid, 1, So::cProduk, QStringLiteral("P1"));
                                       e.typeInCell(w->VsGrid, 1, So::cQty, QStringLiteral("2"));
                                       e.typeInCell(w->VsGrid, 1, So::cHarga, QStringLiteral("100"));
                                   }),
        documentSave<frmQuotation>(QStringLiteral("new quotation"), showList<frmQuotation>, QString(),
                                   [](WindowDriver& e, Quo* w) {
                                       e.type(QStringLiteral("txtEntri1"), QStringLiteral("C1"));
                                       e.focus(QStringLiteral("txtEntri8"));
                                       e.typeInCell(w->VsGrid, 1, Quo::cProduk, QStringLiteral("P1"));
                                       e.typeInCell(w->VsGrid, 1, Quo::cOriPrice, QStringLiteral("100"));
                                       e.typeInCell(w->VsGrid, 1, Quo::cRate, QStringLiteral("1"));
                                       e.typeInCell(w->VsGrid, 1, Quo::cQty, QStringLiteral("2"));
                                   }),
        documentSave<frmAdjust>(QStringLiteral("new stock adjustment"), [] { return showList<frmAdjust>(QStringLiteral("A")); }, QString(),
                                [](WindowDriver& e, frmAdjustIn* w) {
                                    e.typeInCell(w->VsGrid, 1, adjust::cProduk, QStringLiteral("P1"));
                                    e.typeInCell(w->VsGrid, 1, adjust::cQty, QStringLiteral("3"));
                                    e.typeInCell(w->VsGrid, 1, adjust::cGudang, QStringLiteral("W1"));
                                }),
    });
}

// The failures met once a new document stands saved (the next one's start) are told with the document saved, never
// as a save that stored nothing: each statement of the save and of what follows it fails in turn.
TEST_P(FailureSweepSavesTest, FailedStartOfTheNextDocumentSaysTheSavedOneStands)
{
    QStringList before;
    {
        auto rs = cnn().query(QStringLiteral("select Order_No from Inv_Order_Request"));
        ASSERT_TRUE(rs && rs->isOpen());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            before << rs->text(QStringLiteral("Order_No"));
    }
    // The requests the run saved, removed again (with their lines): how many there were.
    auto removeSaved = [&] {
        auto rs = cnn().query(QStringLiteral("select Order_No from Inv_Order_Request"));
        int saved = 0;
        QStringList numbers;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (!before.contains(rs->text(QStringLiteral("Order_No"))))
                numbers << rs->text(QStringLiteral("Order_No"));
        for (const QString& no : numbers) {
            EXPECT_TRUE(cnn().execute(QStringLiteral("delete from Inv_Order_Request_Detail where Order_No=?"), {no}));
            EXPECT_TRUE(cnn().execute(QStringLiteral("delete from Inv_Order_Request where Order_No=?"), {no}));
            ++saved;
        }
        return saved;
    };
    const SweptOperation save = newRequestSave();
    int toldAfterTheSave = 0;
    for (int n = 1; n <= FailureSweep::kMostStatements; ++n) {
        SCOPED_TRACE("failure at statement " + std::to_string(n));
        save.prepare();
        const quint64 failures = db::Connection::failureCount();
        cnn().failStatement(n);
        save.run();
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        save.finish();
        const bool failed = db::Connection::failureCount() != failures;
        const int saved = removeSaved();
        if (!failed) {
            EXPECT_EQ(saved, 1) << "the save without a failure stored no request";
            break;
        }
        if (saved == 0)
            continue;
        for (const QString& text : told) {
            EXPECT_FALSE(text.contains(QLatin1String("tidak ada yang disimpan"))) << text.toStdString();
            if (testsupport::isWordedFailure(text)) {
                EXPECT_TRUE(text.contains(QLatin1String(" tersimpan, tetapi ")) && text.contains(QLatin1String("tidak dapat disiapkan")))
                    << text.toStdString();
                ++toldAfterTheSave;
            }
        }
    }
    EXPECT_GT(toldAfterTheSave, 0) << "no failure met after the save";
}

TEST_P(FailureSweepSavesTest, SavesOfGoodsDocuments)
{
    makeGoodsDocumentsWhole();
    sweepSaves({
        remarkSave<frmReturBeli>("purchase return", "PR-1", showList<frmReturBeli>, "txtEntri11"),
        remarkSave<frmJual>("delivery", "SJ-1", showList<frmJual>, "txtEntri11"),
    });
}

TEST_P(FailureSweepSavesTest, SavesOfStockDocuments)
{
    // The adjustment not yet approved (an approved one is no longer changed), the transfer's lines to W2.
    exec("update Inv_Adjust set Approve_By='' where NoFaktur='AD-1'");
    exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values (?, ?, 'W2', 'Gudang Dua', 'W2')", {sPTID, sLOID});
    exec("update Inv_Adjust_Detail set WareHouseId2='W2' where NoFaktur='MU-1'");
    sweepSaves({
        remarkSave<frmAdjust>("stock adjustment", "AD-1", [] { return showList<frmAdjust>(QStringLiteral("A")); }, "txtEntri1"),
        remarkSave<frmMutasi>("stock transfer", "MU-1", showList<frmMutasi>, "txtEntri1"),
    });
}

TEST_P(FailureSweepSavesTest, SavesOfLedgerDocuments)
{
    addLedgerAccounts();
    // The notes of the fixture with the accounts they book to.
    exec("update Inv_AR set acc_pendapatan='4-1200', acc_piutang='1-1300', acc_disc='4-1200', acc_ppn='2-1200' where NoFaktur='NK-1'");
    exec("update Inv_AP set acc_biaya='5-1200', acc_hutang='2-1000', acc_disc='5-1200', acc_ppn='1-1500' where NoFaktur='ND-1'");
    sweepSaves({
        remarkSave<frmAR>("receivable invoice", "AR-1", showList<frmAR>, "txtEntri8"),
        // Its VAT wants the supplier's tax serial.
        documentSave<frmAP>(QStringLiteral("supplier invoice AP-1"), showList<frmAP>, QStringLiteral("AP-1"),
                            [](WindowDriver& e, frmAPIn*) {
                                e.type(QStringLiteral("txtEntri8"), QStringLiteral("diubah"));
                                e.type(QStringLiteral("txtTaxNo"), QStringLiteral("010.000-26.00000009"));
                            }),
        remarkSave<frmNK>("credit note", "NK-1", showList<frmNK>, "txtEntri8"),
        remarkSave<frmDB>("debit note", "ND-1", showList<frmDB>, "txtEntri8"),
    });
}

TEST_P(FailureSweepSavesTest, SavesOfValidations)
{
    // The posted invoices the validations settle, and a payable validation as the receivable one of the fixture.
    insertRows(kSweepDay, {
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, "
        "Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, acc_disc, "
        "acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'AR-0', ?, ?, 'C1', 'IDR', 1, 1, "
        "'', 30, ?, 1000, 10, 0, 0, 1, 'Faktur', '2', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 100, 0, 0, 1000, 100)",
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'AP-0', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 1000, 10, 100, 0, 0, 1, 'Nota', '2', "
        "'5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-0', 1000, 100, 0, 0, 0, 0)",
        "insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Keterangan, Posted) "
        "values (?, ?, 'VH-1', ?, 'SUP1', 'IDR', 1, 'lunas', 0)",
        "insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) "
        "values (?, ?, 'VH-1', 'B', 'AP-0', 100, 10)",
    });
    sweepSaves({
        remarkSave<frmPayAR>("receivable validation", "VP-1", showList<frmPayAR>, "txtEntri8"),
        remarkSave<frmPayAP>("payable validation", "VH-1", showList<frmPayAP>, "txtEntri8"),
    });
}

TEST_P(FailureSweepSavesTest, SavesOfDownPaymentsAndTheirDeductions)
{
    // An open receivable down-payment invoice; on each side a posted down payment and an open invoice deducting
    // part of it.
    insertRows(kSweepDay, {
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, "
        "Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, acc_disc, "
        "acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'DPS-1', ?, ?, 'C1', 'IDR', 1, 1, "
        "'', 30, ?, 500, 0, 0, 0, 0, 'Panjar', '3', '2-1300', '1-1300', '4-1200', '2-1200', 'SAVER', 0, 0, 0, 500, 0)",
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, "
        "Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, acc_disc, "
        "acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'DPS-0', ?, ?, 'C1', 'IDR', 1, 1, "
        "'', 30, ?, 1000, 0, 0, 0, 1, 'Panjar', '3', '2-1300', '1-1300', '4-1200', '2-1200', 'SAVER', 0, 0, 0, 1000, 0)",
        "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, "
        "Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, acc_disc, "
        "acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'AR-2', ?, ?, 'C1', 'IDR', 1, 1, "
        "'', 30, ?, 2000, 0, 0, 0, 0, 'Faktur', '2', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 0, 0, 300, 2000, 0)",
        "insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate, TotalIDR_DPP, TotalIDR_PPN) "
        "values (?, ?, 'AR-2', 'S', 'DPS-0', 'S', 300, 0, 1, 1, 300, 0)",
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'DPB-0', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 1000, 0, 0, 0, 0, 1, 'Panjar', '3', "
        "'1-1500', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-D0', 1000, 0, 0, 0, 0, 0)",
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'AP-2', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 2000, 0, 0, 0, 0, 0, 'Nota', '2', "
        "'5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-2', 2000, 0, 0, 300, 0, 0)",
        "insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate, TotalIDR_DPP, TotalIDR_PPN) "
        "values (?, ?, 'AP-2', 'B', 'DPB-0', 'B', 300, 0, 1, 1, 300, 0)",
    });
    addLedgerAccounts();
    // The down payments book to accounts of their own, not to the purchase and sales link accounts.
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPBELI"))] = QStringLiteral("1-1500");
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
    sweepSaves({
        remarkSave<frmAR>("receivable down-payment invoice", "DPS-1", showList<frmAR>, "txtEntri8"),
        remarkSave<frmAR>("receivable invoice deducting a down payment", "AR-2", showList<frmAR>, "txtEntri8"),
        remarkSave<frmAP>("supplier invoice deducting a down payment", "AP-2", showList<frmAP>, "txtEntri8"),
    });
}

TEST_P(FailureSweepSavesTest, SavesOfTheReceiptAndTheSalesReturn)
{
    makeGoodsDocumentsWhole();
    sweepSaves({
        remarkSave<frmBeli>("goods receipt", "PB-1", showList<frmBeli>, "txtEntri11"),
        remarkSave<frmReturJual>("sales return", "RJ-1", showList<frmReturJual>, "txtEntri11"),
    });
}

// Its save reads the order it draws on, and the right that shows the order's prices.
TEST_P(FailureSweepSavesTest, SaveOfThePayableDownPaymentInvoice)
{
    addLedgerAccounts();
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPBELI"))] = QStringLiteral("1-1500");
    insertRows(kSweepDay, {
        "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
        "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
        "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
        "values (?, ?, 'B', 'DPB-1', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 500, 0, 0, 0, 0, 0, 'Panjar', '3', "
        "'1-1500', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-D1', 500, 0, 0, 0, 0, 0)",
    });
    sweepSaves({remarkSave<frmAP>("payable down-payment invoice", "DPB-1", showList<frmAP>, "txtEntri8")});
}

TEST_P(FailureSweepSavesTest, SavesOfServiceDocuments)
{
    // The chain after the fixture's posted intake ST-1 and its diagnosis HD-1: an intake not yet posted, a
    // posted diagnosis HD-2 with an open work order SK-1 and a posted one SK-2, and SK-2's open result HS-1.
    insertRows(kSweepDay, {
        "insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, BpId, StockName, Qty, Problem, Posted, Closed, Operator) "
        "values (?, ?, 'ST-2', ?, 'C1', 'Monitor', 1, 'Bergaris', 0, 0, 'ADMIN')",
        "update Svc_TandaTerima set Teknisi='Tono' where PTID=? and LOID=? and ServiceNo='ST-2'",
        // A line of a part on each of the open documents.
        "insert into Svc_Service_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, Unit, Qty) "
        "values (?, ?, 'HD-1', 'D', 1, 'Barang', 'P1', 'Produk Satu', 'PCS', 1)",
        "insert into Svc_SPKS_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, Unit, Qty) "
        "values (?, ?, 'SK-1', 'S', 1, 'Barang', 'P1', 'Produk Satu', 'PCS', 1)",
        "insert into Svc_HS_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, Unit, Qty) "
        "values (?, ?, 'HS-1', 'H', 1, 'Barang', 'P1', 'Produk Satu', 'PCS', 1)",
        "insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, "
        "Closed, Approve_By) values (?, ?, 'HD-2', 'D', ?, 'ST-1', 'Tono', 'Ganti kabel', 'ADMIN', 1, 0, 'BOSS')",
        "insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, Closed) "
        "values (?, ?, 'SK-1', 'S', ?, 'HD-2', 'Tono', 'Kerjakan', 'ADMIN', 0, 0)",
        "insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, Closed) "
        "values (?, ?, 'SK-2', 'S', ?, 'HD-2', 'Tono', 'Kerjakan', 'ADMIN', 1, 0)",
        "insert into Svc_HS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, Approve_By) "
        "values (?, ?, 'HS-1', 'H', ?, 'SK-2', 'Tono', 'Selesai', 'ADMIN', 0, '')",
    });
    sweepSaves({
        remarkSave<frmServiceTT>("service intake", "ST-2", showList<frmServiceTT>, "txtKeterangan"),
        remarkSave<frmService>("service diagnosis", "HD-1", showList<frmService>, "txtEntri5"),
        remarkSave<frmSPKS>("work order", "SK-1", showList<frmSPKS>, "txtEntri5"),
        remarkSave<frmHS>("service result", "HS-1", showList<frmHS>, "txtEntri5"),
    });
}

// The release note hands over goods the posted delivery SJ-0 left held: its held line of five P1, one of them
// handed over by the fixture's note DO-1. A new note takes two more through the held-goods picker.
TEST_P(FailureSweepSavesTest, SavesOfReleaseNotes)
{
    exec("insert into Inv_Titip_DO (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, QtyDeliver) "
         "values (?, ?, 'SJ-0', 'S', 'P1', 'PCS', 'W1', 5, 1)",
         {sPTID, sLOID});
    exec("update Inv_Cabut_DO set NoFaktur='SJ-0', Inv_SeqNo=(select max(Seq_No) from Inv_Titip_DO)");
    sweepSaves({
        remarkSave<frmCabutDO>("release note", "DO-1", showList<frmCabutDO>, "txtEntri7"),
        documentSave<frmCabutDO>(QStringLiteral("new release note"), showList<frmCabutDO>, QString(),
                                 [this](WindowDriver& e, frmCabutDOIn* w) {
                                     e.type(QStringLiteral("txtEntri1"), QStringLiteral("C1"));
                                     e.focus(QStringLiteral("txtEntri7"));
                                     onNextModal([this](QWidget* dlg) {
                                         ui::LineGrid* g = static_cast<frmTitipDO*>(dlg)->grid();
                                         WindowDriver d(dlg);
                                         ASSERT_EQ(g->rows(), 2) << "the held line of SJ-0";
                                         g->setChecked(1, frmTitipDO::cX, true);
                                         d.typeInCell(g, 1, frmTitipDO::cQtyDeliver, QStringLiteral("2"));
                                         prompter.answer(true);
                                         d.click(QStringLiteral("cmdSave"));
                                         prompter.clear();
                                     });
                                     e.click(QStringLiteral("cmdLookUp"));
                                     ASSERT_EQ(w->VsGrid->rows(), 2) << "the picked line";
                                 }),
    });
}

// The older notes of one amount: a row of the sales table (the credit note) or of the purchase table (the debit
// note), changed or typed anew.
TEST_P(FailureSweepSavesTest, SavesOfOlderOneAmountNotes)
{
    exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, Rate, "
         "JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul) "
         "values (?, ?, 'R', 'DN-1', '', ?, ?, 'SUP1', 'IDR', 1, 100, 0, 0, 0, 0, 0, '1')",
         {sPTID, sLOID, kSweepDay, kSweepDay});
    // A new note: its partner, amount and remark typed.
    const auto typed = [](const char* partner) {
        return [partner](WindowDriver& e, OneAmountNoteEntryWindow*) {
            e.type(QStringLiteral("txtEntri1"), QLatin1String(partner));
            e.type(QStringLiteral("tdbJumlah"), QStringLiteral("250"));
            e.type(QStringLiteral("txtEntri8"), QStringLiteral("potongan harga"));
        };
    };
    sweepSaves({
        remarkSave<frmNCredit>("older credit note", "NC-1", showList<frmNCredit>, "txtEntri8"),
        documentSave<frmNCredit>(QStringLiteral("new older credit note"), showList<frmNCredit>, QString(), typed("C1")),
        remarkSave<frmNDebet>("older debit note", "DN-1", showList<frmNDebet>, "txtEntri8"),
        documentSave<frmNDebet>(QStringLiteral("new older debit note"), showList<frmNDebet>, QString(), typed("SUP1")),
    });
}

}  // namespace document_save_sweep
