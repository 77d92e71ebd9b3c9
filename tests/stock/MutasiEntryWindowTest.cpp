// The transfer entry window driven offscreen: a new transfer saved, a changed one that another workstation
// posted meanwhile, a failure at every statement of the save, Copy From as a table, and the insurance voucher.
#include "MutasiFixture.h"
#include "FailedReadTold.h"
#include "WordedFailure.h"

#include "BackendDatabase.h"
#include "LineKeyCases.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "core/LinkAccounts.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "stock/MutasiMenus.h"
#include "stock/frmMutasiIn.h"
#include "costing/frmStockFIFO.h"
#include "masters/products/frmStock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QScrollBar>
#include <QApplication>
#include <QTest>

using testsupport::WindowDriver;

class MutasiEntryWindow : public MutasiTest {
protected:
    void SetUp() override
    {
        MutasiTest::SetUp();
        dCloseDate = QDate(2026, 2, 28);
        for (const char* p : {"A", "B", "C"})
            addProduct(QLatin1String(p));
        for (const char* w : {"W1", "W2", "W3"})
            exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)",
                 {sPTID, sLOID, QLatin1String(w), QStringLiteral("Gudang ") + QLatin1String(w)});
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah Indonesia')");
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerMutasiWindows();
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            rowCounts << (rows ? rows->RecordCount() : -1);
            documents::DocumentServices::setPrinted(false);
        });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        if (m_window && m_window->isVisible())
            m_window->close();
        WindowDriver::settle();
        m_window.reset();
        ui::WindowHost::clear();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        MutasiTest::TearDown();
    }

    // The entry window for a new transfer, or for the stored transfer `number` (in voucher mode when asked).
    frmMutasiIn* open(const QString& number = QString(), bool voucher = false)
    {
        m_data = std::make_unique<clsMutasi>();
        if (!number.isEmpty()) {
            EXPECT_TRUE(m_data->FindData(number));
        }
        m_window = std::make_unique<frmMutasiIn>();
        QObject::connect(m_window.get(), &frmMutasiIn::MeClose, m_window.get(), [this](bool saved) { closes << saved; });
        m_window->ShowMe(m_data.get(), number.isEmpty(), voucher);
        WindowDriver::settle();
        return m_window.get();
    }
    WindowDriver driver() { return WindowDriver(m_window.get()); }
    QString cell(int row, int col) { return m_window->VsGrid->textMatrix(row, col); }
    // Lines as "product qty source destination batch batchdoc cost".
    QStringList shown()
    {
        QStringList out;
        for (const mutasi::Line& l : m_window->gridLines())
            if (l.keyed())
                out << QStringList{l[clsMutasi::ColProduk], l[clsMutasi::ColQty], l[clsMutasi::ColGudang], l[clsMutasi::ColGudang2],
                                   l[clsMutasi::ColBatch], l[clsMutasi::ColBatchFaktur], l[clsMutasi::ColHarga]}
                           .join(QLatin1Char(' '));
        return out;
    }
    static mutasi::Line gridLine(const QString& p, const QString& qty, const QString& from = QStringLiteral("W1"),
                                 const QString& to = QStringLiteral("W2"))
    {
        mutasi::Line l;
        l[clsMutasi::ColProduk] = p;
        l[clsMutasi::ColQty] = qty;
        l[clsMutasi::ColGudang] = from;
        l[clsMutasi::ColGudang2] = to;
        l[clsMutasi::ColBatch] = QStringLiteral("X");
        l[clsMutasi::ColBatchFaktur] = QStringLiteral("OB1");
        l[clsMutasi::ColHarga] = QStringLiteral("2.5");
        l[clsMutasi::ColJumlah] = QString::number(qty.toDouble() * 2.5);
        l[clsMutasi::ColUnit] = QStringLiteral("PCS");
        l[clsMutasi::ColKeterangan] = QStringLiteral("O'Neil \\ 😀");
        return l;
    }

    QList<bool> closes;
    QList<documents::PrintJob> jobs;
    QList<int> rowCounts;
    std::unique_ptr<clsMutasi> m_data;
    std::unique_ptr<frmMutasiIn> m_window;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(MutasiEntryWindow);

TEST_P(MutasiEntryWindow, ANewTransferIsSavedWithItsAccountsAndEveryLineAndTheWindowStartsTheNextOne)
{
    exec("delete from SetNoACC where SETPERK in ('PERSEDIAAN', 'ADJUST')");
    exec("insert into SetNoACC (SETPERK, GLNOACC) values ('PERSEDIAAN', '1141')");
    exec("insert into SetNoACC (SETPERK, GLNOACC) values ('ADJUST', '6901')");
    ASSERT_TRUE(LinkAccounts::refresh());
    frmMutasiIn* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Mutasi"));
    EXPECT_EQ(driver().get<QLineEdit>("txtEntri0")->text(), QStringLiteral("MT-260310001"));
    driver().get<QPlainTextEdit>("txtEntri1")->setPlainText(QStringLiteral("ke cabang"));
    driver().get<QLineEdit>("txtEntri2")->setText(QStringLiteral("SO-1"));
    mutasi::Line b = gridLine("B", "2");
    b[clsMutasi::ColExpDate] = QStringLiteral("31-01-2027");
    // A row without product between lines: the lines after it are saved too.
    w->putLines({gridLine("A", "3"), mutasi::Line(), b}, 1);
    prompter.answer(true);
    driver().click("cmdSave");
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(rows("select NoFaktur, Currency_Id, Keterangan, Acc_Persediaan, Acc_Adjust, NoOrder, Operator, Approve_By"
                   " from Inv_Adjust where Tipe='M'"),
              QStringList{QStringLiteral("MT-260310001|IDR|ke cabang|1141|6901|SO-1|ADMIN|-")});
    EXPECT_FALSE(isPosted(QStringLiteral("MT-260310001")));
    EXPECT_EQ(rows("select StockId, Qty, WareHouseId, WareHouseId2, Harga, Jumlah, BatchNo, BatchFaktur, ExpDate,"
                   " Keterangan, NoOrder from Inv_Adjust_Detail order by Seq_No")
                  .size(),
              2);
    EXPECT_EQ(scalar("select Keterangan from Inv_Adjust_Detail where StockId='A'").toString(), QStringLiteral("O'Neil \\ 😀"));
    EXPECT_EQ(scalar("select Jumlah from Inv_Adjust_Detail where StockId='A'").toDouble(), 7.5);
    EXPECT_EQ(documents::cellDate(scalar("select ExpDate from Inv_Adjust_Detail where StockId='B'").toString()), QDate(2027, 1, 31));
    // The window stays with the next number and an empty grid.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(driver().get<QLineEdit>("txtEntri0")->text(), QStringLiteral("MT-260310002"));
    EXPECT_TRUE(shown().isEmpty());
}

// A save changes a transfer only while it is as the window loaded it: posted, approved or unposted-and-approved
// by another workstation since, nothing is written and the operator is told.
TEST_P(MutasiEntryWindow, AChangedTransferIsSavedOnlyWhileNobodyPostedOrApprovedIt)
{
    struct Case {
        const char* name;
        const char* meanwhile;
        bool saved;
    } cases[] = {
        {"unchanged", "", true},
        {"posted meanwhile", "update Inv_Adjust set Posted=1", false},
        {"approved meanwhile", "update Inv_Adjust set Approve_By='BOSS'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        Transfer t = transfer("MT-1", {move("A", 1)});
        t.currencyId = QStringLiteral("USD");
        t.custId = QStringLiteral("C9");
        addTransfer(t);
        const QStringList before = transferState();
        frmMutasiIn* w = open(QStringLiteral("MT-1"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Mutasi"));
        w->putLines({gridLine("B", "4")}, 1);
        if (*c.meanwhile)
            exec(QLatin1String(c.meanwhile));
        prompter.answer(true);
        driver().click("cmdSave");
        WindowDriver::settle();
        const QStringList told = prompter.takeTexts();
        if (c.saved) {
            EXPECT_EQ(told.size(), 1);
            EXPECT_EQ(rows("select StockId, Qty from Inv_Adjust_Detail"), QStringList{QStringLiteral("B|4")});
            // The header keeps its currency and partner.
            EXPECT_EQ(rows("select Currency_Id, Cust_Id from Inv_Adjust"), QStringList{QStringLiteral("USD|C9")});
            EXPECT_FALSE(w->isVisible());
        } else {
            EXPECT_EQ(told.size(), 2);
            EXPECT_EQ(rows("select StockId, Qty from Inv_Adjust_Detail"), QStringList{QStringLiteral("A|1")});
            w->close();
            WindowDriver::settle();
        }
    }
}

TEST_P(MutasiEntryWindow, AFailureAtAnyStatementOfTheSaveWritesNothingAndTheWindowStaysAsEntered)
{
    // Each statement from the click on fails in turn: either nothing was written, the failure told (after the
    // question, or before it for a check's read, such as the right that lets a locked date pass) and the grid
    // kept as entered, or the whole save went through (a failure past the save's last statement). Never
    // anything in between.
    int refused = 0;
    for (int n = 1; n <= 40; ++n) {
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        addTransfer(transfer("MT-1", {move("A", 1), move("B", 2)}));
        const QStringList before = rows("select StockId, Qty from Inv_Adjust_Detail order by Seq_No");
        frmMutasiIn* w = open(QStringLiteral("MT-1"));
        w->putLines({gridLine("A", "5"), gridLine("C", "1")}, 1);
        prompter.answer(true);
        cnn().failStatement(n);
        driver().click("cmdSave");
        WindowDriver::settle();
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        const QStringList after = rows("select StockId, Qty from Inv_Adjust_Detail order by Seq_No");
        if (after == before) {
            ++refused;
            ASSERT_FALSE(told.isEmpty()) << "statement " << n;
            EXPECT_TRUE(testsupport::isWordedFailure(told.last())) << "statement " << n << ": " << told.last().toStdString();
            EXPECT_EQ(shown().size(), 2) << "statement " << n;
            m_window->close();
            WindowDriver::settle();
        } else {
            EXPECT_EQ(after, (QStringList{"A|5", "C|1"})) << "statement " << n;
        }
    }
    EXPECT_GE(refused, 4);
}

// Copy From: what the earlier transfer moved less what transfers naming it received (its own saved lines too),
// from its destination as source and with it as batch document; a sales order's open lines at cost 0.
TEST_P(MutasiEntryWindow, CopyFromBringsWhatIsStillOpenOfTheTransferOrSalesOrder)
{
    Transfer first = transfer("MT-260301001", {move("A", 10, "OB1", "W1", "W2"), move("B", 5, "OB1", "W1", "W3")});
    first.lines[0].harga = 2.5;
    first.lines[0].batchNo = QStringLiteral("BA");
    first.lines[1].harga = 4;
    first.posted = true;
    addTransfer(first);
    exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, Seq_No, StockId, Unit, Qty, Harga, Amount, Keterangan)"
         " values (?, ?, 'SO-1', 1, 'C', 'PCS', 7, 100, 700, 'pesanan'), (?, ?, 'SO-1', 2, 'A', 'PCS', 2, 50, 100, '')",
         {sPTID, sLOID, sPTID, sLOID});
    const QString alert = QStringLiteral("Mutasi ini telah tidak ada sisa yang bisa dilakukan penerimaan lagi") + QChar(13) + QChar(13)
                          + QStringLiteral("atau nomor mutasi yang dimasukkan tidak valid...!!!");
    struct Case {
        const char* name;
        const char* saved;  // a transfer saved before the copy: "number:product qty,..." naming the reference
        const char* reference;
        QStringList lines;
        bool alerted;
    } cases[] = {
        {"nothing received yet", "", "MT-260301001", {"A 10 W2  BA MT-260301001 2.5", "B 5 W3  X MT-260301001 4"}, false},
        {"A 4 received", "MT-260305001:A 4", "MT-260301001", {"A 6 W2  BA MT-260301001 2.5", "B 5 W3  X MT-260301001 4"}, false},
        {"the rest received", "MT-260306001:A 6,B 5", "MT-260301001", {}, true},
        {"no such transfer", "", "MT-9", {}, true},
        {"a sales order", "MT-260307001:C 3", "SO-1", {"C 4     0", "A 2     0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString saved = QLatin1String(c.saved);
        if (!saved.isEmpty()) {
            Transfer t = transfer(saved.section(':', 0, 0), {});
            t.noOrder = QLatin1String(c.reference);
            for (const QString& part : saved.section(':', 1).split(QLatin1Char(',')))
                t.lines << move(part.section(' ', 0, 0), part.section(' ', 1).toDouble(), QLatin1String(c.reference), "W2", "W3");
            addTransfer(t);
        }
        open();
        driver().get<QLineEdit>("txtEntri2")->setText(QLatin1String(c.reference));
        driver().click("cmdCopy");
        WindowDriver::settle();
        EXPECT_EQ(shown(), c.lines);
        EXPECT_EQ(prompter.takeTexts(), c.alerted ? QStringList{alert} : QStringList{});
        EXPECT_EQ(m_window->VsGrid->rows(), 1 + int(c.lines.size()) + 1);
        m_window->close();
        WindowDriver::settle();
    }
    // The transfer being edited counts its own saved lines: MT-260305001 (A 4) copying again sees A 6 of A 10,
    // the rest being received by MT-260306001 too: nothing is left.
    open(QStringLiteral("MT-260305001"));
    driver().get<QLineEdit>("txtEntri2")->setText(QStringLiteral("MT-260301001"));
    driver().click("cmdCopy");
    WindowDriver::settle();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(prompter.takeTexts(), QStringList{alert});
}

TEST_P(MutasiEntryWindow, TheVoucherStoresPartnerCurrencyAndPricesThenPrintsWithTheAmountInWords)
{
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('C1', 'Asuransi Jaya')");
    Transfer t = transfer("MT-1", {move("A", 3), move("B", 1)});
    t.keterangan = QStringLiteral("kirim");
    t.posted = true;
    t.approveBy = QStringLiteral("BOSS");
    addTransfer(t);
    struct Case {
        const char* partner;
        const char* currency;
        QStringList messages;
        bool printed;
        const char* word;
    } cases[] = {
        {"", "IDR", {"Bisnis Partner & Mata Uang tidak boleh kosong...!"}, false, ""},
        {"C1", "", {"Bisnis Partner & Mata Uang tidak boleh kosong...!"}, false, ""},
        {"C1", "USD", {}, true, "Dollar"},
        {"C1", "IDR", {}, true, "Rupiah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + c.currency);
        jobs.clear();
        closes.clear();
        frmMutasiIn* w = open(QStringLiteral("MT-1"), true);
        EXPECT_FALSE(driver().get<QPushButton>("cmdSave")->isEnabled());
        EXPECT_EQ(w->VsGrid->rows(), 3);  // exactly the stored lines
        // 3 x 1,000.50 at 10 % and 1 x 0.335.
        mutasi::Lines lines = w->gridLines();
        lines[0][clsMutasi::ColHarga2] = QStringLiteral("1000.50");
        lines[0][clsMutasi::ColPctDisc] = QStringLiteral("10");
        lines[1][clsMutasi::ColHarga2] = QStringLiteral("0.335");
        for (mutasi::Line& l : lines)
            mutasi::applyQuantity(l);
        w->putLines(lines, 0);
        w->RecalcTotal();
        driver().get<QLineEdit>("txtEntri3")->setText(QLatin1String(c.partner));
        auto* box = driver().get<QComboBox>("cboUang");
        box->setCurrentIndex(box->findText(QLatin1String(c.currency)));
        driver().click("cmdPrint");
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(jobs.size(), c.printed ? 1 : 0);
        if (!c.printed) {
            w->close();
            WindowDriver::settle();
            continue;
        }
        EXPECT_EQ(closes, QList<bool>{true});
        EXPECT_EQ(rows("select Cust_Id, Currency_Id from Inv_Adjust"), QStringList{QStringLiteral("C1|") + QLatin1String(c.currency)});
        EXPECT_EQ(rows("select round(Harga2, 2), round(PctDisc, 2), round(JlhDisc, 2), round(Jumlah2, 2) from Inv_Adjust_Detail"
                       " order by Seq_No"),
                  (QStringList{"1000.5|10|300.15|2701.35", "0.34|0|0|0.34"}));
        const documents::PrintJob& job = jobs[0];
        EXPECT_EQ(job.templateName, QStringLiteral("MutasiInsurance"));
        EXPECT_EQ(job.caption, QStringLiteral("Laporan Mutasi"));
        EXPECT_EQ(job.parameter("Keterangan"), QStringLiteral("kirim"));
        EXPECT_EQ(job.parameter("PPN"), QStringLiteral("0"));
        EXPECT_TRUE(job.parameter("TERBILANG").contains(QLatin1String(c.word))) << job.parameter("TERBILANG").toStdString();
        EXPECT_TRUE(job.parameter("TERBILANG").startsWith(QStringLiteral("Dua Ribu Tujuh Ratus Satu"), Qt::CaseInsensitive))
            << job.parameter("TERBILANG").toStdString();
    }
}

TEST_P(MutasiEntryWindow, AVoucherWhoseCurrencyCannotBeReadIsStoredButNotPrintedInRupiah)
{
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('C1', 'Asuransi Jaya')");
    Transfer t = transfer("MT-1", {move("A", 3)});
    t.posted = true;
    t.approveBy = QStringLiteral("BOSS");
    addTransfer(t);
    frmMutasiIn* w = open(QStringLiteral("MT-1"), true);
    driver().get<QLineEdit>("txtEntri3")->setText(QStringLiteral("C1"));
    auto* box = driver().get<QComboBox>("cboUang");
    box->setCurrentIndex(box->findText(QStringLiteral("USD")));
    const quint64 failuresBefore = db::Connection::failureCount();
    exec("drop table Inv_Currency");
    driver().click("cmdPrint");
    WindowDriver::settle();
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Currency"), prompter.takeTexts());
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(closes.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows("select Cust_Id, Currency_Id from Inv_Adjust"), QStringList{"C1|USD"});
}

// The grid's after-edit rules as the operator meets them: a known product typed takes its name, unit and
// purchase price; a quantity typed negative turns positive with its amount; a destination equal to the line's
// source is refused and emptied, another one fills every line without one; Delete asks first.
TEST_P(MutasiEntryWindow, EditsOfProductQuantityAndDestinationFollowTheLineRules)
{
    exec("update Inv_Stock set StockName='Kabel', HBeli=2.5 where StockId='A'");
    frmMutasiIn* w = open();
    ui::LineGrid* g = w->VsGrid;
    mutasi::Line started;
    mutasi::startLine(started, 1, QString());
    started[clsMutasi::ColProduk] = QStringLiteral("a");
    started[clsMutasi::ColGudang] = QStringLiteral("W1");
    mutasi::Line second = gridLine("B", "1", "W3", "");
    w->putLines({started, second}, 1);
    emit g->afterEdit(1, clsMutasi::ColProduk);
    EXPECT_EQ(cell(1, clsMutasi::ColProduk), QStringLiteral("A"));
    EXPECT_EQ(cell(1, clsMutasi::ColNama), QStringLiteral("Kabel"));
    EXPECT_EQ(cell(1, clsMutasi::ColUnit), QStringLiteral("PCS"));
    EXPECT_EQ(cell(1, clsMutasi::ColHarga), QStringLiteral("2.5"));

    g->setTextMatrix(1, clsMutasi::ColQty, QStringLiteral("-4"));
    emit g->afterEdit(1, clsMutasi::ColQty);
    EXPECT_EQ(cell(1, clsMutasi::ColQty), QStringLiteral("4"));
    EXPECT_EQ(cell(1, clsMutasi::ColJumlah), QStringLiteral("10"));

    g->setTextMatrix(1, clsMutasi::ColGudang2, QStringLiteral("W1"));
    emit g->afterEdit(1, clsMutasi::ColGudang2);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Gudang Tujuan Tidak boleh sama dengan asal...!!!")});
    EXPECT_EQ(cell(1, clsMutasi::ColGudang2), QString());
    g->setTextMatrix(1, clsMutasi::ColGudang2, QStringLiteral("W2"));
    emit g->afterEdit(1, clsMutasi::ColGudang2);
    EXPECT_EQ(cell(2, clsMutasi::ColGudang2), QStringLiteral("W2"));
    EXPECT_EQ(cell(3, clsMutasi::ColGudang2), QString());  // the spare line has no product

    g->setFocus();
    g->select(2, clsMutasi::ColProduk);
    prompter.answer(true);
    QTest::keyClick(g, Qt::Key_Delete);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Detail Transaction...?")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("A 4 W1 W2   2.5")});
}

// A name the window reads that cannot be read is told once in the system's words and never taken for "none": a
// product code typed keeps its code without opening the product list as for an unknown code, a voucher's partner
// is not shown as a blank as if it named nobody, and Copy From proposes no line without its product's name.
// Without the failure the same steps show the name.
TEST_P(MutasiEntryWindow, ANameThatCannotBeReadIsToldNotTakenForNone)
{
    exec("update Inv_Stock set StockName='Kabel' where StockId='A'");
    exec("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name) values (?, ?, 'C1', 'Asuransi Jaya')", {sPTID, sLOID});
    Transfer t = transfer("MT-1", {move("A", 3)});
    t.custId = QStringLiteral("C1");
    addTransfer(t);
    const struct {
        const char* name;
        const char* read;               // the statement that fails names it
        std::function<void()> prepare;  // before the failing step
        std::function<void()> step;
        std::function<QString()> shown;  // the name where it stands
        const char* readName;
        bool product;
    } cases[] = {
        {"product typed", "Inv_Stock", [this] { open(); },
         [this] { driver().typeInCell(m_window->VsGrid, 1, clsMutasi::ColProduk, "a"); },
         [this] { return cell(1, clsMutasi::ColNama); }, "Kabel", true},
        {"voucher's partner", "Inv_Customer",
         [this] {
             m_data = std::make_unique<clsMutasi>();
             ASSERT_TRUE(m_data->FindData(QStringLiteral("MT-1")));
             m_window = std::make_unique<frmMutasiIn>();
         },
         [this] { m_window->ShowMe(m_data.get(), false, true); }, [this] { return driver().text("txtEntri4"); },
         "Asuransi Jaya", false},
        // Copy From proposes no line at all rather than one without its product's name.
        {"copy from", "Inv_Stock", [this] { open(); },
         [this] {
             driver().get<QLineEdit>("txtEntri2")->setText(QStringLiteral("MT-1"));
             driver().click("cmdCopy");
         },
         [this] { return (cell(1, clsMutasi::ColProduk) + QLatin1Char(' ') + cell(1, clsMutasi::ColNama)).trimmed(); },
         "A Kabel", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool met = false;
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(n);
            if (m_window)
                m_window->close();
            WindowDriver::settle();
            c.prepare();
            prompter.clear();
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            c.step();
            WindowDriver::settle();
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            if (db::Connection::failureCount() == before) {
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(c.shown(), QString::fromLatin1(c.readName));
                break;
            }
            if (!db::Connection::recentFailures().last().statement.contains(QLatin1String(c.read)))
                continue;
            met = true;
            testsupport::expectFailedReadTold(before, QString::fromLatin1(c.read), told);
            EXPECT_EQ(c.shown(), QString());
            if (c.product) {
                const frmStock* picker = m_window->stockPicker();
                EXPECT_FALSE(picker && picker->isOpen()) << "the product list opened as for an unknown code";
                EXPECT_EQ(cell(1, clsMutasi::ColProduk), QStringLiteral("A"));
            }
        }
        EXPECT_TRUE(met) << "did not read " << c.read;
    }
}

// The batch cell's button opens the cost layers of the line's product as F3 does, and a pick fills the line
// from the layer; the warehouse columns say which is the source and which the destination.
TEST_P(MutasiEntryWindow, TheBatchButtonOpensTheLayersOfTheLinesProductAndThePickFillsTheLine)
{
    exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total)"
         " values (?, ?, 'AD-1', 'A', 'A', 'W3', ?, 'LOT1', 2, 1.5, 3)",
         {sPTID, sLOID, QDate(2026, 3, 1)});
    frmMutasiIn* w = open();
    ui::LineGrid* g = w->VsGrid;
    EXPECT_EQ(g->textMatrix(0, clsMutasi::ColGudang), QStringLiteral("Dari Gudang"));
    EXPECT_EQ(g->textMatrix(0, clsMutasi::ColGudang2), QStringLiteral("Ke Gudang"));
    mutasi::Line line;
    mutasi::startLine(line, 1, QString());
    line[clsMutasi::ColProduk] = QStringLiteral("A");
    line[clsMutasi::ColQty] = QStringLiteral("5");
    line[clsMutasi::ColGudang] = QStringLiteral("W1");
    line[clsMutasi::ColGudang2] = QStringLiteral("W2");
    w->putLines({line}, 1);
    WindowDriver e = driver();
    g->setFocus(Qt::TabFocusReason);
    g->select(1, clsMutasi::ColBatch);
    WindowDriver::settle();
    const int across = g->horizontalScrollBar()->value();
    e.clickCellButton(g, 1, clsMutasi::ColBatch);
    auto* fifo = ui::WindowHost::instance<frmStockFIFO>();
    ASSERT_TRUE(fifo->isVisible()) << "the batch button opened no picker";
    auto* layers = fifo->findChild<QTableView*>("tdbGrid");
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->model()->rowCount(), 1);
    layers->setFocus();
    layers->setCurrentIndex(layers->model()->index(0, 0));
    QTest::keyClick(layers, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_FALSE(fifo->isVisible());
    EXPECT_EQ(cell(1, clsMutasi::ColBatch), QStringLiteral("LOT1"));
    EXPECT_EQ(cell(1, clsMutasi::ColBatchFaktur), QStringLiteral("AD-1"));
    EXPECT_EQ(cell(1, clsMutasi::ColGudang), QStringLiteral("W3"));
    EXPECT_EQ(cell(1, clsMutasi::ColQty), QStringLiteral("2"));
    EXPECT_EQ(cell(1, clsMutasi::ColHarga), QStringLiteral("1.5"));
    // Back from the picker the clerk goes on where the grid stood: the caret in the transfer's grid on the batch
    // cell, the grid not scrolled sideways.
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), int(clsMutasi::ColBatch));
    EXPECT_EQ(g->horizontalScrollBar()->value(), across) << "the grid moved sideways";
}

// Delete asks and removes a line, and on the insurance voucher of a stored transfer does nothing; Insert adds
// none.
TEST_P(MutasiEntryWindow, DeleteAndInsertOnTheLinesAndTheVoucher)
{
    using namespace testsupport;
    frmMutasiIn* w = open();
    runLineKeyCases(prompter, w->VsGrid, clsMutasi::ColProduk, clsMutasi::ColQty,
                    lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::DoesNothing));
    w->close();
    addTransfer(transfer("MT-1", {move("A", 3)}));
    w = open(QStringLiteral("MT-1"), true);
    runLineKeyCases(prompter, w->VsGrid, clsMutasi::ColProduk, clsMutasi::ColHarga2,
                    lineKeyCases(DeleteKey::DoesNothing, InsertKey::DoesNothing));
}

// The save failing at each of its statements in turn as the session to the database ends (the server
// restarted): the operator reads that the connection is lost and nothing was saved, never the database's text,
// and no row of the transfer changed. Any other failure of the database is told as it came.
TEST_P(MutasiEntryWindow, ALostConnectionDuringTheSaveIsToldInTheSystemsWordsAndWritesNothing)
{
    using Fault = db::Connection::Fault;
    const struct {
        const char* name;
        Fault fault;
        bool worded;  // told as a lost connection; otherwise the database's text
    } cases[] = {{"a lost connection", Fault::ConnectionLost, true}, {"any other failure", Fault::Error, false}};
    const QStringList tables{QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int refused = 0;
        for (int n = 1; n <= 40; ++n) {
            exec("delete from Inv_Adjust");
            exec("delete from Inv_Adjust_Detail");
            addTransfer(transfer("MT-1", {move("A", 1), move("B", 2)}));
            const QStringList before = testsupport::tableContents(cnn(), tables);
            frmMutasiIn* w = open(QStringLiteral("MT-1"));
            w->putLines({gridLine("A", "5"), gridLine("C", "1")}, 1);
            prompter.answer(true);
            cnn().failStatement(n, c.fault);
            driver().click("cmdSave");
            WindowDriver::settle();
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            if (testsupport::tableContents(cnn(), tables) != before) {
                EXPECT_EQ(told.size(), 1) << "statement " << n << ": saved, only the question asked";
                continue;
            }
            ++refused;
            // The question, then the failure; a failed read of the save's checks is told before the question.
            ASSERT_FALSE(told.isEmpty()) << "statement " << n;
            ASSERT_LE(told.size(), 2) << "statement " << n;
            if (c.worded)
                // (a read of the save's checks so lost: the data could not be read)
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^Koneksi ke database terputus, (tidak ada yang disimpan,|data tidak dapat "
                                                              "dibaca;) silakan ulangi\\.\\.\\.!!! \\(rujukan log: E[0-9A-F]+\\)$"))
                                .match(told.last())
                                .hasMatch())
                    << "statement " << n << ": " << told.last().toStdString();
            else
                EXPECT_TRUE(testsupport::isWordedFailure(told.last())) << "statement " << n << ": " << told.last().toStdString();
            m_window->close();
            WindowDriver::settle();
        }
        EXPECT_GE(refused, 4);
    }
}
