#include "RequestFixture.h"

#include "BackendDatabase.h"
#include "JobRender.h"
#include "LineKeyCases.h"
#include "OrderTakeOverChecks.h"
#include "WindowDriver.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmPeriodTrans.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"
#include "purchasing/frmOrderBeliReq.h"
#include "purchasing/frmOrderBeliReqIn.h"
#include "masters/products/frmStock.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

// The request windows driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class RequestWindow : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"), 100);
        addProduct(QStringLiteral("B"), 40);
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        RequestTest::TearDown();
    }

    frmOrderBeliReq* openList()
    {
        m_list = ui::WindowHost::instance<frmOrderBeliReq>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    frmOrderBeliReqIn* newEntry()
    {
        WindowDriver(m_list).click("New");
        frmOrderBeliReqIn* w = m_list->entryWindow();
        EXPECT_TRUE(w && w->isVisible());
        WindowDriver(w).show();  // the active window, as the operator's click leaves it
        return w;
    }
    void key(QWidget* grid, int k)
    {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(k));
        WindowDriver::settle();
    }
    void key(int k) { key(m_list->tdbGrid, k); }
    void loginWithRights(const QList<QPair<QString, QString>>& grants)
    {
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        for (const auto& g : grants)
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
                 {g.first, g.second.mid(0, 1).toInt(), g.second.mid(1, 1).toInt(), g.second.mid(2, 1).toInt(),
                  g.second.mid(3, 1).toInt(), g.second.mid(4, 1).toInt(), g.second.mid(5, 1).toInt()});
        sUserGroup = QStringLiteral("LIMITED");
    }
    // The list's row of request `no` made current.
    void selectRequest(const QString& no)
    {
        db::Recordset* rs = m_list->dataClass()->DataSource(0);
        for (int r = 0; r < m_list->tdbGrid->model()->rowCount(); ++r) {
            m_list->tdbGrid->selectRow(r);
            if (rs->text(QStringLiteral("Order_No")) == no)
                return;
        }
        ADD_FAILURE() << "no row " << no.toStdString();
    }

    QList<documents::PrintJob> jobs;
    QPointer<frmOrderBeliReq> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(RequestWindow);

using C = frmOrderBeliReqIn;

TEST_P(RequestWindow, ARequestTypedByKeysIsStoredAndTheWindowStartsTheNextOne)
{
    openList();
    frmOrderBeliReqIn* w = newEntry();
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Request Pembelian"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("PR-260310001"));
    EXPECT_FALSE(e.enabled("cmdApprove"));
    e.get<QPlainTextEdit>("txtEntri11")->setPlainText(QStringLiteral("untuk gudang"));
    e.typeInCell(w->VsGrid, 1, C::cProduk, "a");
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QStringLiteral("A"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cNama), QStringLiteral("Produk A"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cKet), QStringLiteral("untuk gudang"));  // the header's remarks
    e.typeInCell(w->VsGrid, 1, C::cQty, "2");
    e.typeInCell(w->VsGrid, 1, C::cReqDate, "20-03-2026");
    e.typeInCell(w->VsGrid, 2, C::cProduk, "B");
    e.typeInCell(w->VsGrid, 2, C::cQty, "1,000");  // reads 1
    EXPECT_EQ(w->VsGrid->textMatrix(2, C::cQty), QStringLiteral("1"));
    // The prices stay hidden; a line keeps the product's purchase price.
    EXPECT_TRUE(w->VsGrid->isColumnHidden(C::cHarga));
    EXPECT_TRUE(w->VsGrid->isColumnHidden(C::cJumlah));
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cJumlah), QStringLiteral("200"));
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("PR-260310002"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QString());
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(requestLines("PR-260310001"), (QStringList{"A:2:PCS:untuk gudang:2026-03-20", "B:1:PCS:untuk gudang:-"}));
    EXPECT_EQ(scalar("select Harga from Inv_Order_Request_Detail where Order_No='PR-260310001' and StockId='A'").toDouble(), 100);
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 1);  // the list re-read after the save
}

TEST_P(RequestWindow, EachRefusalOfTheValidationNamesItsCauseAndFocus)
{
    struct Cell {
        int row, col;
        const char* text;
    };
    struct Case {
        const char* name;
        QList<Cell> cells;
        QString message;
        QString focus;
        int qtyRow = 0;  // the cursor left on this line's quantity
    };
    const QString past = QStringLiteral("Tanggal Require  yang dimasukkan harus lebih besar dari tgl hari ini...!!!");
    const QString ask = QStringLiteral("Simpan perubahan data ini... ?");
    const QList<Case> cases{
        {"no line", {}, "Detail Transaksi tidak ada...!!!", "VsGrid"},
        {"quantity zero", {{1, C::cProduk, "A"}, {1, C::cQty, "0"}}, "Qty harus lebih besar dari NOL ...!!!", "VsGrid", 1},
        {"a product twice below a gap", {{1, C::cProduk, "A"}, {1, C::cQty, "1"}, {3, C::cProduk, "a"}, {3, C::cQty, "1"}},
         "Kode Stock A double ...!!!", "VsGrid"},
        {"required yesterday", {{1, C::cProduk, "A"}, {1, C::cQty, "1"}, {1, C::cReqDate, "2026-03-09"}}, past, "VsGrid"},
        {"the date before the quantity", {{1, C::cProduk, "A"}, {1, C::cQty, "0"}, {1, C::cReqDate, "09-03-2026"}}, past, "VsGrid"},
        {"required date not a date", {{1, C::cProduk, "A"}, {1, C::cQty, "1"}, {1, C::cReqDate, "besok"}},
         "Tanggal Require yang dimasukkan Salah...!!!", "VsGrid"},
        {"a row without product still has its date checked", {{1, C::cProduk, "A"}, {1, C::cQty, "1"}, {2, C::cReqDate, "2026-01-01"}},
         past, "VsGrid"},
        {"required today is accepted", {{1, C::cProduk, "A"}, {1, C::cQty, "1"}, {1, C::cReqDate, "2026-03-10"}}, ask, QString()},
    };
    openList();
    for (const Case& c : cases) {
        frmOrderBeliReqIn* w = newEntry();
        WindowDriver e(w);
        w->VsGrid->setRows(5);
        for (const Cell& cell : c.cells)
            w->VsGrid->setTextMatrix(cell.row, cell.col, QString::fromLatin1(cell.text));
        prompter.answer(false);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{c.message}) << c.name;
        prompter.clear();
        if (!c.focus.isEmpty()) {
            EXPECT_EQ(e.focusedName(), c.focus) << c.name;
        }
        if (c.qtyRow) {
            EXPECT_EQ(w->VsGrid->row(), c.qtyRow) << c.name;
            EXPECT_EQ(w->VsGrid->col(), int(C::cQty)) << c.name;
        }
        // Typed lines are thrown away only when the operator says so; an empty request closes at once.
        if (!c.cells.isEmpty())
            prompter.answer(true);
        e.click("cmdCancel");
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), c.cells.isEmpty() ? QStringList{} : QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"}) << c.name;
        EXPECT_FALSE(w->isVisible()) << c.name;
    }
    EXPECT_TRUE(allRequestRows().isEmpty());
}

TEST_P(RequestWindow, FindDrawsTheSalesOrdersLinesInPlaceOfTheTypedOnes)
{
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Kirim) values (?, ?, 'SO-1', ?)", {sPTID, sLOID, QDate(2026, 3, 20)});
    exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, GudKet) values (?, ?, 'SO-1', 'B', 2, 'rak 1')",
         {sPTID, sLOID});
    exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty) values (?, ?, 'SO-1', 'X', 9)", {sPTID, sLOID});
    exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, GudKet) values (?, ?, 'SO-1', 'A', 3, NULL)",
         {sPTID, sLOID});
    openList();
    frmOrderBeliReqIn* w = newEntry();
    WindowDriver e(w);
    e.typeInCell(w->VsGrid, 1, C::cProduk, "A");
    e.typeInCell(w->VsGrid, 1, C::cQty, "7");

    // A sales order that does not exist: the grid keeps one empty line.
    e.type("txtEntri1", "SO-NONE");
    e.click("cmdOrder");
    EXPECT_EQ(w->VsGrid->rows(), 2);
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QString());

    // Each read of the draw failing in turn (the order's lines, its delivery date, each product): the operator
    // is told and the typed line stays as it was.
    e.typeInCell(w->VsGrid, 1, C::cProduk, "A");
    e.typeInCell(w->VsGrid, 1, C::cQty, "7");
    e.type("txtEntri1", "SO-1");
    for (int n = 1; n <= 4; ++n) {
        cnn().failStatement(n);
        e.click("cmdOrder");
        cnn().failStatement(0);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << n;
        EXPECT_EQ(w->VsGrid->rows(), 3) << n;
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QStringLiteral("A")) << n;
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cQty), QStringLiteral("7")) << n;
    }

    e.click("cmdOrder");
    QStringList drawn;
    for (int r = 1; r < w->VsGrid->rows(); ++r)
        drawn << QStringList{w->VsGrid->textMatrix(r, C::cNo), w->VsGrid->textMatrix(r, C::cProduk), w->VsGrid->textMatrix(r, C::cNama),
                             w->VsGrid->textMatrix(r, C::cUnit), w->VsGrid->textMatrix(r, C::cQty), w->VsGrid->textMatrix(r, C::cReqDate),
                             w->VsGrid->textMatrix(r, C::cKet)}
                     .join(QLatin1Char('|'));
    // The product the master does not know (X) is not drawn; one empty line stands at the end.
    EXPECT_EQ(drawn, (QStringList{"1|B|Produk B|PCS|2|2026-03-20|rak 1", "2|A|Produk A|PCS|3|2026-03-20|", "||||||"}));
    prompter.answer(true);
    e.click("cmdSave");
    prompter.takeTexts();
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(requestLines("PR-260310001"), (QStringList{"B:2:PCS:rak 1:2026-03-20", "A:3:PCS::2026-03-20"}));
    EXPECT_EQ(scalar("select Order_Produksi from Inv_Order_Request").toString(), QStringLiteral("SO-1"));
    EXPECT_EQ(count("select count(*) from Inv_Order_Request_Detail where Harga<>0"), 0);
}

TEST_P(RequestWindow, AnApprovedRequestOpensWithoutSaveAndALateSaveIsRefusedWithItsMessage)
{
    const QString no = saveRequest(reqDraft({reqLine("A", 1)}));
    openList();
    selectRequest(no);
    key(Qt::Key_Return);
    frmOrderBeliReqIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Request Pembelian"));
    EXPECT_TRUE(e.enabled("cmdSave"));
    EXPECT_TRUE(e.enabled("cmdApprove"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, C::cQtySisa), QStringLiteral("1"));
    approveRequest(no);  // from another workstation, meanwhile
    w->VsGrid->setTextMatrix(1, C::cQty, QStringLiteral("5"));
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(),
              (QStringList{"Simpan perubahan data ini... ?", "Request ini telah di-approve, perubahan tidak disimpan...!!!"}));
    EXPECT_EQ(requestLines(no), QStringList{"A:1:PCS::-"});
    // The refused change is still on the screen: Cancel asks before it goes.
    prompter.answer(true);
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});

    // Opened again: approved, so no save; "&Approve Data" refuses a second approval and closes all the same.
    m_list->RefreshData();
    selectRequest(no);
    key(Qt::Key_Return);
    w = m_list->entryWindow();
    WindowDriver again(w);
    EXPECT_FALSE(again.enabled("cmdSave"));
    again.click("cmdApprove");
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf!, transaksi order pembelian ini telah disetujui oleh BOSS...!!!"});
    EXPECT_FALSE(w->isVisible());
}

TEST_P(RequestWindow, TheListsKeysActOnTheRequestAndF6WaitsForItsWindow)
{
    const QString no = saveRequest(reqDraft({reqLine("A", 10)}));
    openList();
    EXPECT_EQ(m_list->tdbGrid->toolTip(), QStringLiteral("F6=Show Order, F9 = Cancel PR, F12=Recal"));
    // F9 on a request not approved.
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data Belum pernah di posting...!!!"});
    // Delete of an approved request is refused with a word.
    approveRequest(no);
    m_list->RefreshData();
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    EXPECT_EQ(requestLines(no).size(), 1);

    // F9 cancels, and restores by what orders hold of it; complete is left alone, with the reason told.
    struct Step {
        const char* name;
        std::function<void()> before;
        QStringList said;
        int closed;
    };
    const QList<Step> steps{
        {"cancel", [] {}, {"Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"}, 2},
        {"restore, part ordered", [] {}, {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"}, 0},
        {"cancel again", [] {}, {"Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"}, 2},
        {"restore, all ordered", [&] { saveNew(draft({line("A", 10, 0, no)})); },
         {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"}, 1},
        {"complete stays", [] {}, {"Order ini telah selesai, tidak dapat dicancel...!!!"}, 1},
    };
    for (const Step& s : steps) {
        s.before();
        prompter.answer(true);
        key(Qt::Key_F9);
        EXPECT_EQ(prompter.takeTexts(), s.said) << s.name;
        prompter.clear();
        EXPECT_EQ(requestClosed(no), s.closed) << s.name;
    }
    // F12 reopens what is no longer covered, and leaves a hand cancel.
    exec("delete from Inv_Order_Pembelian_Detail");
    prompter.answer(true);
    key(Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hitung Kembali semua request Order pada bulan ini ?"});
    EXPECT_EQ(requestClosed(no), 0);
    exec("update Inv_Order_Request set Closed=2");
    prompter.answer(true);
    key(Qt::Key_F12);
    prompter.takeTexts();
    EXPECT_EQ(requestClosed(no), 2);

    // F5 does nothing; F6 waits for the drill-down window, then opens it on the request.
    key(Qt::Key_F5);
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    QVariantMap opened;
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value("mode").toString(), QStringLiteral("PR"));
    EXPECT_EQ(opened.value("code").toString(), no);
}

TEST_P(RequestWindow, PrintsCarryPricesOnlyWhenAskedAndAllowed)
{
    auto d = reqDraft({reqLine("A", 2, QDate(), QStringLiteral("catatan baris"))});
    d.lines[0].harga = 1250;
    d.keterangan = QStringLiteral("kebutuhan proyek");
    const QString no = saveRequest(d);
    openList();
    QStringList texts;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    WindowDriver(m_list).click("Tanpa Harga");
    WindowDriver(m_list).click("Dengan Harga");
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("OrderBeliReq"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Order Request Pembelian"));
    EXPECT_EQ(jobs[0].number, no);
    QStringList names;
    for (const auto& p : jobs[0].parameters)
        names << p.first;
    EXPECT_EQ(names, (QStringList{"PPN", "DIBUAT", "PT", "Keterangan", "ALAMAT", "Contact", "Type"}));
    EXPECT_EQ(jobs[0].parameter("Type"), QStringLiteral("0"));
    EXPECT_EQ(jobs[0].parameter("Keterangan"), QStringLiteral("kebutuhan proyek"));
    EXPECT_EQ(jobs[1].parameter("Type"), QStringLiteral("1"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Produk A"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("catatan baris"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("2,500.00"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("2,500.00"))) << texts[1].toStdString();
    // Printing neither posts nor marks the request.
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Posted=0"), 1);

    jobs.clear();
    loginWithRights({{QStringLiteral("INV_PR"), QStringLiteral("111110")}});
    WindowDriver(m_list).click("Dengan Harga");
    EXPECT_TRUE(jobs.isEmpty());
    WindowDriver(m_list).click("Tanpa Harga");
    EXPECT_EQ(jobs.size(), 1);
}

// "P.R No." proposes what orders naming the request in their header have not yet taken; the request tab
// offers what order lines naming it in PR No have not. One request, one order of each kind.
TEST_P(RequestWindow, BothTakeOversCountWhatWasOrderedTheirOwnWay)
{
    using O = frmOrderBeliIn;
    auto d = reqDraft({reqLine("B", 5, QDate(), QStringLiteral("untuk proyek")), reqLine("A", 10)});
    d.lines[0].harga = 100;
    d.lines[0].pct[0] = 10;
    d.lines[0].pct[1] = 5;
    d.lines[0].pct[3] = 2;
    const QString pr = saveRequest(d);
    approveRequest(pr);
    auto byHeader = draft({line("A", 4)});
    byHeader.prNo = pr;
    saveNew(byHeader);                           // header link: "P.R No." counts it
    saveNew(draft({line("A", 3, 0, pr)}));       // line link: the tab counts it
    saveRequest(reqDraft({reqLine("A", 1)}));    // not approved: not offered

    auto* orders = ui::WindowHost::instance<frmOrderBeli>();
    orders->ShowMe();
    WindowDriver::settle();
    WindowDriver(orders).click("New");
    {
        QWidget* dlg = orders->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
        e.typeInCell(w->VsGrid, 1, O::cProduk, "B");
        e.typeInCell(w->VsGrid, 1, O::cReqDate, "2026-03-30");
        e.click("cmdOrder");
        auto* picker = ui::WindowHost::instance<frmOrderBeliReq>(QStringLiteral("lookup"));
        ASSERT_TRUE(picker->isOpen());
        EXPECT_EQ(picker->tdbGrid->model()->rowCount(), 1);
        // F3 in the picker: the period changes, the picker still offers only approved open requests.
        picker->tdbGrid->setFocus();
        QTest::keyClick(picker->tdbGrid, Qt::Key_F3);
        WindowDriver::settle();
        ASSERT_TRUE(picker->periodDialog() && picker->periodDialog()->isOpen());
        WindowDriver p(picker->periodDialog());
        p.get<QDateEdit>("dtpDate0")->setDate(QDate(2026, 3, 1));
        p.get<QDateEdit>("dtpDate1")->setDate(QDate(2026, 3, 31));
        p.click("cmdSave");
        WindowDriver::settle();
        EXPECT_EQ(picker->tdbGrid->model()->rowCount(), 1);
        picker->tdbGrid->setFocus();
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(e.text("txtEntri8"), pr);
        // Back to one cleared line, then the lines still to order, by product code.
        QStringList proposed;
        for (int r = 1; r < w->VsGrid->rows(); ++r)
            proposed << QStringList{w->VsGrid->textMatrix(r, O::cProduk), w->VsGrid->textMatrix(r, O::cQty),
                                    w->VsGrid->textMatrix(r, O::cHarga), w->VsGrid->textMatrix(r, O::cDisc4),
                                    w->VsGrid->textMatrix(r, O::cDisc), w->VsGrid->textMatrix(r, O::cJumlah),
                                    w->VsGrid->textMatrix(r, O::cKet), w->VsGrid->textMatrix(r, O::cReqDate)}
                            .join(QLatin1Char('|'));
        EXPECT_EQ(proposed, (QStringList{"A|6|0|0|0|0||", "B|5|100|2|81.05|418.95|untuk proyek|", "|||||||"}));
        // The supplier the operator chose stays; the currency can still be chosen.
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pemasok Satu"));
        EXPECT_TRUE(e.enabled("cboUang"));
        // The tab counts by PR No.
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(2);
        QStringList offered;
        for (int r = 1; r < w->vsReq->rows(); ++r)
            offered << w->vsReq->textMatrix(r, 2) + QLatin1Char(':') + w->vsReq->textMatrix(r, 6);
        EXPECT_EQ(offered, (QStringList{"A:3", "B:0"}));
        e.click("cmdReset");
        EXPECT_EQ(e.text("txtEntri8"), QString());
        EXPECT_EQ(w->VsGrid->textMatrix(1, O::cProduk), QStringLiteral("A"));  // the lines stay
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    orders->closeWindow();
}

// A request typed with the keyboard alone: Enter moves as the entry declares, a row left without product is
// reset, an unknown code opens the product list and goes when nothing is picked, and a line whose code was
// emptied between two others is passed over by the save.
TEST_P(RequestWindow, ALineTypedWithEnterAloneAndTheRowsWithoutProduct)
{
    openList();
    frmOrderBeliReqIn* w = newEntry();
    WindowDriver e(w);
    e.get<QPlainTextEdit>("txtEntri11")->setPlainText(QStringLiteral("umum"));
    ui::LineGrid* g = w->VsGrid;
    g->setFocus();
    g->select(1, C::cProduk);
    auto typeEnter = [&](const char* text) {
        const QString t = QString::fromLatin1(text);
        QTest::keyClicks(g, t.left(1));  // the first key opens the editor, the rest go into it
        e.typeHere(t.mid(1));
        e.key(Qt::Key_Return);
        return std::pair{g->row(), g->col()};
    };
    EXPECT_EQ(typeEnter("a"), std::pair(1, int(C::cNama)));
    e.key(Qt::Key_Return);  // over the name
    EXPECT_EQ(std::pair(g->row(), g->col()), std::pair(1, int(C::cUnit)));
    e.key(Qt::Key_F2);
    e.key(Qt::Key_Return);  // the unit as it is, past the hidden column
    EXPECT_EQ(std::pair(g->row(), g->col()), std::pair(1, int(C::cQty)));
    EXPECT_EQ(typeEnter("3"), std::pair(1, int(C::cKet)));  // the quantity to the note
    EXPECT_EQ(typeEnter("segera"), std::pair(2, int(C::cProduk)));
    EXPECT_EQ(g->rows(), 3);

    // A quantity typed on the empty line, then the cursor moves on: the line is reset.
    g->select(2, C::cQty);
    typeEnter("5");
    g->select(2, C::cReqDate);
    WindowDriver::settle();
    EXPECT_EQ(g->textMatrix(2, C::cQty), QStringLiteral("0"));
    EXPECT_EQ(g->textMatrix(2, C::cKet), QStringLiteral("umum"));

    // An unknown code: the product list opens; closed without a pick, the code goes.
    g->select(2, C::cProduk);
    typeEnter("zz");
    ASSERT_TRUE(w->stockPicker() && w->stockPicker()->isOpen());
    w->stockPicker()->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(g->textMatrix(2, C::cProduk), QString());

    e.show();
    g->select(2, C::cProduk);
    typeEnter("b");
    g->select(2, C::cQty);
    typeEnter("2");
    g->setTextMatrix(1, C::cProduk, QString());  // a code emptied above another line
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(requestLines("PR-260310001"), QStringList{"B:2:PCS:umum:-"});
}

// Delete asks and removes a line; Insert adds one below a filled last line.
TEST_P(RequestWindow, DeleteAndInsertOnTheLines)
{
    openList();
    frmOrderBeliReqIn* w = newEntry();
    testsupport::runLineKeyCases(prompter, w->VsGrid, C::cProduk, C::cQty,
                                 testsupport::lineKeyCases(testsupport::DeleteKey::AsksAndRemoves,
                                                           testsupport::InsertKey::AddsBelowFilledLast));
    w->close();
}

// A stored order keeps its lines when a request is picked into "P.R No."; a request deleted after the picker
// listed it clears the supplier and, for a new order, leaves one empty line.
TEST_P(RequestWindow, TakingARequestOverLeavesAStoredOrdersLinesAndResetsOnARequestGone)
{
    using O = frmOrderBeliIn;
    const QString pr = saveRequest(reqDraft({reqLine("A", 10)}));
    approveRequest(pr);
    const QString stored = saveNew(draft({line("B", 2, 40)}));
    auto* orders = ui::WindowHost::instance<frmOrderBeli>();
    orders->ShowMe();
    WindowDriver::settle();
    auto pick = [&](frmOrderBeliIn* w, bool deleteFirst) {
        WindowDriver(w).click("cmdOrder");
        auto* picker = ui::WindowHost::instance<frmOrderBeliReq>(QStringLiteral("lookup"));
        ASSERT_TRUE(picker->isOpen());
        if (deleteFirst) {
            clsOrderBeliReq other;  // another workstation deletes it
            other.NoFaktur = pr;
            exec("update Inv_Order_Request set Posted=0 where Order_No=?", {pr});
            other.DeleteData();
        }
        picker->tdbGrid->setFocus();
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
    };
    orders->tdbGrid->setFocus();
    QTest::keyClick(orders->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    {
        QWidget* dlg = orders->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.text("txtEntri0"), stored);
        pick(w, false);
        EXPECT_EQ(e.text("txtEntri8"), pr);
        EXPECT_EQ(w->VsGrid->textMatrix(1, O::cProduk), QStringLiteral("B"));
        EXPECT_EQ(w->VsGrid->textMatrix(2, O::cProduk), QString());
        // Taken over, not saved: Cancel asks, and the stored order keeps its lines.
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }

    WindowDriver(orders).click("New");
    {
        QWidget* dlg = orders->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
        e.typeInCell(w->VsGrid, 1, O::cProduk, "B");
        pick(w, true);
        EXPECT_EQ(e.text("txtEntri8"), pr);
        EXPECT_EQ(e.text("txtEntri1"), QString());
        EXPECT_EQ(e.text("txtEntri2"), QString());
        EXPECT_TRUE(e.enabled("cboUang"));
        EXPECT_EQ(w->VsGrid->rows(), 2);
        EXPECT_EQ(w->VsGrid->textMatrix(1, O::cProduk), QString());
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    orders->closeWindow();
    EXPECT_EQ(lines(stored), QStringList{"B:2:"});
}

// A request picked into "P.R No." whose reads then fail, each in turn (the database's failure, the session cut),
// is told in the system's words with the log's reference, and nothing of the request is taken: the order shows
// exactly what it showed ("P.R No.", the supplier, the lines typed), never a line proposed without its name and
// unit.
TEST_P(RequestWindow, ARequestPickedThatCannotBeReadIsToldAndNothingOfItIsTaken)
{
    using O = frmOrderBeliIn;
    const QString pr = saveRequest(reqDraft({reqLine("A", 10)}));
    approveRequest(pr);
    auto* orders = ui::WindowHost::instance<frmOrderBeli>();
    orders->ShowMe();
    WindowDriver::settle();
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        QStringList met;
        for (int n = 1; n < 30; ++n) {
            SCOPED_TRACE(n);
            WindowDriver(orders).click("New");
            QWidget* dlg = orders->entryWindow();
            ASSERT_TRUE(dlg && dlg->isVisible());
            auto* w = static_cast<frmOrderBeliIn*>(dlg);
            WindowDriver e(dlg);
            e.show();
            e.type("txtEntri1", "SUP1");
            e.focus("txtEntri9");
            e.typeInCell(w->VsGrid, 1, O::cProduk, "B");
            const QString supplierName = e.text("txtEntri2");
            prompter.takeTexts();
            const QStringList shown = testsupport::shownEntry(w, {w->VsGrid});
            e.click("cmdOrder");
            auto* picker = ui::WindowHost::instance<frmOrderBeliReq>(QStringLiteral("lookup"));
            ASSERT_TRUE(picker->isOpen());
            picker->tdbGrid->setFocus();
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n, fault);
            QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
            WindowDriver::settle();
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            const bool failed = db::Connection::failureCount() != before;
            const QString statement = failed ? db::Connection::recentFailures().last().statement : QString();
            QString read;
            for (const char* table : {"Inv_Order_Request_Detail", "Inv_Stock", "Inv_Order_Request"})
                if (read.isEmpty() && statement.contains(QLatin1String(table)))
                    read = QString::fromLatin1(table);
            if (!failed) {
                // Everything read: the request's line is proposed with its product's name and unit.
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(e.text("txtEntri8"), pr);
                EXPECT_EQ(w->VsGrid->textMatrix(1, O::cProduk), QStringLiteral("A"));
                EXPECT_EQ(w->VsGrid->textMatrix(1, O::cNama), QStringLiteral("Produk A"));
                EXPECT_EQ(w->VsGrid->textMatrix(1, O::cUnit), QStringLiteral("PCS"));
            } else if (!read.isEmpty()) {
                met << read;
                testsupport::expectFailedReadTold(before, read, told);
                EXPECT_EQ(testsupport::shownEntry(w, {w->VsGrid}), shown) << statement.toStdString();
                EXPECT_EQ(e.text("txtEntri2"), supplierName);
                EXPECT_EQ(w->VsGrid->textMatrix(1, O::cProduk), QStringLiteral("B"));
            }
            prompter.answer(true);
            e.click("cmdCancel");
            prompter.clear();
            if (!failed)
                break;
        }
        EXPECT_EQ(met, (QStringList{"Inv_Order_Request", "Inv_Order_Request_Detail", "Inv_Stock"}));
    }
    orders->closeWindow();
}
