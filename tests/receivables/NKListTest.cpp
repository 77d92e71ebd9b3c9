// The credit-note lists driven offscreen: a note entered from the current list and listed, the delete guards, the
// picker mode, the three prints rendered on their templates, the older note's print, the start every print of
// both lists makes and the settled columns shown by the right.
#include "ARFixture.h"

#include "JobRender.h"
#include "PrintStartCases.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNK.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <functional>

using testsupport::WindowDriver;

namespace {

// The tests drive the current list frmNK, and where both lists must behave alike also frmNCredit,
// through keys and toolbar actions. Prints end in a function given to
// DocumentServices::setPrinter, which collects the jobs instead of printing them. Failing reads
// are made with failStatement(n), counted from the moment it is set. SetUp registers the prints
// and the MDI area before a list opens, and TearDown removes the printer function before it closes
// the windows.
class NKList : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        // No widget can be built without a QApplication, so the test leaves here, before the main
        // window. TearDown then meets null pointers.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        // Each std::pair deduces to a pair of const char* whatever the length of its texts, which
        // is what lets the four share one initializer list.
        for (const auto& [key, acc] : {std::pair{"RETURJUAL", "4-1100"}, std::pair{"PIUTANG", "1-1300"},
                                       std::pair{"DISCJUAL", "4-1200"}, std::pair{"PPNKELUARAN", "2-1200"}})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
        // The currency's name ends the amount in words: 1,110 in IDR reads "Seribu Seratus Sepuluh
        // Rupiah".
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        // Runs for each test, before any of them asks DocumentServices for a print by its template
        // name.
        frmNK::registerPrints();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // The printer functions capture locals of the test body by reference. Those are gone by
        // now, so the function is removed before anything else happens.
        documents::DocumentServices::setPrinter(nullptr);
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // Cleared while the area still exists; m_main owns it and deletes it on the next line.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ARTest::TearDown();
    }
    frmNK* openList()
    {
        m_list = ui::WindowHost::instance<frmNK>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // The key goes to the grid, not to the window, as an operator's would. Pending events are
    // worked off before it returns, so a caller can look at the result at once.
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Counts the records of the data class, so it shows what OpenData last read, not what the
    // table holds now.
    int rows() { return m_list->dataClass()->DataSource(0)->RecordCount(); }

    // Turns null when the window is deleted, which TearDown relies on after tests that close the
    // list themselves.
    QPointer<frmNK> m_list;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(NKList);

// With no note stored the first number of 10 March 2026 is given, NK-260310001, and the list must
// show it without being reopened.
TEST_P(NKList, ANoteEnteredFromTheListIsListed)
{
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Kredit"));
    EXPECT_EQ(rows(), 0);
    key(Qt::Key_Insert);
    inEntry(m_list, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "C1");
        e.focus("txtEntri8");
        e.type("tdbJumlah", "750");
        // Leaving the amount box finishes the typed entry before the next box is touched.
        e.focus("tdbDisc");
        // setValue does not pass through the keyboard, so the focus then goes into the box and out
        // again to run what leaving it does.
        e.get<ui::NumericBox>("tdbPPN")->setValue(0);
        e.focus("tdbPPN");
        e.focus("tdbDisc");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        e.click("&Cancel");
    });
    // The dialog stays open after the save and had to be cancelled; the row must be there before
    // its number is read.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->text("NoFaktur"), QStringLiteral("NK-260310001"));
}

TEST_P(NKList, DeleteGuards)
{
    // Each case trips one guard or none, so a single text is expected: a refusal, or the question
    // that is asked when no guard objects.
    struct Case {
        const char* name;
        QDate gl;
        bool posted;
        // The locked case uses the note's own ledger date, which shows that the lock date itself
        // is locked.
        const char* lockedTo;  // "" no supervisor lock
        QStringList messages;
        bool answer, deleted;
    };
    const Case cases[] = {
        {"ledger date in the closed period", QDate(2026, 1, 31), false, "", {"Transaksi Periode ini Telah ditutup...!!!"}, false, false},
        {"posted", QDate(2026, 3, 10), true, "", {"Transaksi ini telah mengalami posting data...!!!"}, false, false},
        {"locked", QDate(2026, 3, 10), false, "2026-03-10", {"Data telah dilock oleh supervisor...!!!"}, false, false},
        {"No to the question", QDate(2026, 3, 10), false, "", {"Delete This 'NK-1' AP Invoice ?"}, false, false},
        {"Yes", QDate(2026, 3, 10), false, "", {"Delete This 'NK-1' AP Invoice ?"}, true, true},
    };
    rights({{"INV_NC", "111111"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, so neither a surviving note nor the lock of the
        // case before can decide the result.
        exec("delete from Inv_AR");
        exec("delete from inv_Lock");
        addInvoice({.no = "NK-1", .gl = c.gl, .posted = c.posted, .tipe = "R"});
        if (*c.lockedTo)
            exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate::fromString(c.lockedTo, Qt::ISODate)});
        // The period is today's at each opening: widened through the list's data class.
        openList();
        auto* d = m_list->dataClass();
        // The range has to hold both the ledger date of 31 January in the first case and 10 March
        // in the others, or rows() would not be 1.
        d->Periode1 = QDate(2026, 1, 1);
        d->Periode2 = QDate(2026, 3, 31);
        d->OpenData();
        ASSERT_EQ(rows(), 1);
        // An answer is queued just for the cases that reach the question; a refused delete would
        // leave it unused.
        if (!c.messages.isEmpty() && QString(c.messages.first()).startsWith("Delete"))
            prompter.answer(c.answer);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        // Read from the table and not from the list, so a row that merely vanished from view would
        // not pass.
        EXPECT_EQ(count("select count(*) from Inv_AR"), c.deleted ? 0 : 1);
        // Closed in every round, so that the next case opens the list anew.
        m_list->closeWindow();
        WindowDriver::settle();
    }
}

TEST_P(NKList, PickerModeHandsBackThePickedNote)
{
    addInvoice({.no = "NK-1", .posted = true, .tipe = "R"});
    addInvoice({.no = "NK-2", .posted = true, .tipe = "R"});
    addInvoice({.no = "NK-3", .posted = true, .cust = "C2", .tipe = "R"});
    clsNK caller;
    // Customer and currency are set before ShowLookUp because they limit what is offered: NK-3
    // belongs to C2 and drops out, leaving two rows.
    caller.CUST_ID = QStringLiteral("C1");
    caller.CurrencyId = QStringLiteral("IDR");
    auto picker = std::make_unique<frmNK>();
    bool picked = false;
    QObject::connect(picker.get(), &frmNK::MeClose, picker.get(), [&](bool p) { picked = p; });
    // The picker starts on NK-2, the second row. Had it ignored the number, Return would have
    // handed back NK-1.
    picker->ShowLookUp(&caller, QStringLiteral("NK-2"));
    WindowDriver::settle();
    EXPECT_EQ(caller.DataSource(0)->RecordCount(), 2);
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_TRUE(picked);
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("NK-2"));
}

TEST_P(NKList, TheThreePrintsRenderWithTheirParameters)
{
    rights({{"INV_NC", "111111"}});
    addInvoice({.no = "NK-1", .gl = QDate(2026, 3, 10), .dpp = 1000, .ppn = 110, .tipe = "R"});
    // The note's rate of 15000 differs from the rate 1 of its tax record below, so the RATE
    // parameter shows which of the two is printed.
    exec("update Inv_AR set Keterangan='barang kembali', TaxRate=15000 where NoFaktur='NK-1'");
    // Dated 6 March while the note's ledger date is the 10th: the page must read "06 Maret 2026",
    // the tax record's date.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate) values (?, ?, 'NX-1', '010.001-26.1', 'R', ?, 1)",
         {sPTID, sLOID, QDate(2026, 3, 6)});
    // The tax record reaches the note through DocNo and DocTipe, joined to Inv_Tax by Autono; no
    // return is named.
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'NX-1', '', '', 'NK-1', 'R')",
         {sPTID, sLOID});
    // The address holds a line break on purpose, to see how the template sets two lines beside one
    // label.
    exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat) values ('C1', '01.234', '9', 'PT Satu Pajak', ?)",
         {QStringLiteral("Jl. Pajak 1\r\nBogor")});
    QStringList texts;
    QList<documents::PrintJob> jobs;
    // The page is rendered inside the call, while the rows passed by pointer are at hand; jobs and
    // texts are kept for the checks after it.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    openList();
    ASSERT_EQ(rows(), 1);
    // The order of the names fixes the indexes below: jobs[0] is the credit note, jobs[1] the tax
    // return note and jobs[2] the receipt.
    for (const char* name : {"tlbInvoice", "tlbFakturPajak", "tlbkwitansi"})
        m_list->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("NotaCredit"));
    // The total is 1000 plus 110 VAT.
    EXPECT_EQ(jobs[0].parameter("Jumlah"), QStringLiteral("IDR 1,110.00"));
    // The remark once, under its own label: not after the words.
    EXPECT_EQ(jobs[0].parameter("Terbilang"), QStringLiteral("Seribu Seratus Sepuluh Rupiah"));
    EXPECT_EQ(texts[0].count(QStringLiteral("barang kembali")), 1) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("NK-1"))) << texts[0].toStdString();
    // The remark names the note's income account.
    EXPECT_EQ(jobs[0].parameter("Keterangan"), QStringLiteral("4-1000 / Penjualan\r\nbarang kembali"));
    EXPECT_EQ(jobs[1].templateName, QStringLiteral("ReturSTD"));
    EXPECT_EQ(jobs[1].parameter("NORETUR"), QStringLiteral("010.001-26.1"));
    // The parameter carries the bare number; the page shows 110.00, so the template does the
    // formatting.
    EXPECT_EQ(jobs[1].parameter("PPN"), QStringLiteral("110"));
    EXPECT_EQ(jobs[1].parameter("RATE"), QStringLiteral("15000"));
    // The buyer's address of two lines starts on its label's line.
    for (const char* shown : {"010.001-26.1", "PT Satu Pajak", "Alamat : Jl. Pajak 1", "Bogor", "110.00", "06 Maret 2026"})
        EXPECT_TRUE(texts[1].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[1].toStdString();
    EXPECT_EQ(jobs[2].templateName, QStringLiteral("Kwitansi"));
    EXPECT_EQ(jobs[2].parameter("Keterangan"), QStringLiteral("Faktur : NK-1"));
    // No print marks or posts the note.
    EXPECT_EQ(count("select count(*) from Inv_AR where Posted=0"), 1);
}

// The tax return note's rows depend on the note's kind: a failure at any read of its print is told and nothing
// is printed, never the rows of the other kind.
TEST_P(NKList, ATaxReturnNoteWhoseReadsFailPrintsNothing)
{
    addInvoice({.no = "NK-1", .gl = QDate(2026, 3, 10), .dpp = 1000, .ppn = 110, .tipe = "R"});
    openList();
    int printed = 0;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob&, const db::Recordset*) { ++printed; });
    // The job is built by hand and printed without the toolbar, so the statements counted below
    // are those of the print alone.
    documents::PrintJob job;
    job.templateName = QStringLiteral("ReturSTD");
    job.caption = QStringLiteral("Faktur Pajak Retur");
    job.number = QStringLiteral("NK-1");
    // Fails the first statement of the print, then the second and so on. With three statements,
    // rounds 1 to 3 each meet a failure and round 4 runs through and ends the loop.
    for (int n = 1;; ++n) {
        // Comparing this count afterwards tells whether the failure was met at all, whatever the
        // print itself returned.
        const quint64 failures = db::Connection::failureCount();
        printed = 0;
        cnn().failStatement(n);
        const bool done = documents::DocumentServices::print(job);
        // Disarmed at once, or a failure not yet met would strike a later statement of the test.
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        // No statement failed, so n lies past the last one. This round also proves that the job
        // prints when nothing goes wrong.
        if (db::Connection::failureCount() == failures) {
            EXPECT_TRUE(done);
            EXPECT_EQ(printed, 1);
            EXPECT_TRUE(told.isEmpty());
            break;
        }
        EXPECT_FALSE(done) << n;
        EXPECT_EQ(printed, 0) << n;
        ASSERT_EQ(told.size(), 1) << n;
        EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << n << ": " << told.first().toStdString();
    }
}

// The older note's print names its customer and its amount in its own currency, in figures and in words.
TEST_P(NKList, TheOlderNotesPrintRendersItsCustomerAndAmount)
{
    rights({{"INV_NC", "111111"}});
    exec("update Inv_Customer set Address='Jl. Toko 3', City='Bogor' where Cust_Id='C1'");
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, Posted, "
         "IsARModul, Keterangan) values (?, ?, 'R', 'NC-1', ?, 'C1', 'IDR', 1, 1250.5, 0, '1', 'potongan harga')",
         {sPTID, sLOID, QDate(2026, 3, 4)});
    // Set to a day other than the note's date, so the page can be seen to show 25-04-2026 beside
    // 04-03-2026.
    exec("update Inv_Penjualan set DueDate=? where NoFaktur='NC-1'", {QDate(2026, 4, 25)});
    QStringList texts;
    QList<documents::PrintJob> jobs;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    // Not kept in m_list, so TearDown does not close it and the test does so at its end.
    auto* list = ui::WindowHost::instance<frmNCredit>();
    list->ShowMe();
    WindowDriver::settle();
    ASSERT_EQ(list->tdbGrid->model()->rowCount(), 1);
    list->findChild<QAction*>(QStringLiteral("Print"))->trigger();
    WindowDriver::settle();
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("NotaCredit"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Nota Credit"));
    EXPECT_EQ(jobs[0].number, QStringLiteral("NC-1"));
    // The address joins Address and City with a space. The date parameter is written 04-Mar-2026,
    // while the page shows figures.
    const QList<QPair<QString, QString>> expected = {{"Tanggal", "04-Mar-2026"}, {"Customer", "PT Satu"}, {"Alamat", "Jl. Toko 3 Bogor"},
                                                     {"Jumlah", "IDR 1,250.50"}, {"Keterangan", "potongan harga"}, {"DiBuat", oSystem->userid}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(jobs[0].parameter(name), value) << name.toStdString();
    // Just the whole part of 1,250.50 is looked for, in either letter case; how the fraction is
    // worded stays open.
    EXPECT_TRUE(jobs[0].parameter("Terbilang").contains(QStringLiteral("Seribu Dua Ratus Lima Puluh"), Qt::CaseInsensitive))
        << jobs[0].parameter("Terbilang").toStdString();
    // The due date in figures, as the note's date beside it.
    for (const char* shown : {"PT Satu", "IDR 1,250.50", "04-03-2026", "25-04-2026"})
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[0].toStdString();
    list->closeWindow();
}

// The notes' amount in words is in their currency's name, the credit note's remark names its income account, the
// tax return note carries its tax records' numbers: a read of any that fails stops the print, told once naming the
// note, never worded in rupiah, printed without the remark or as a note without tax records.
TEST_P(NKList, ANameThatCannotBeReadStopsTheNotesPrintsNamingTheNote)
{
    rights({{"INV_NC", "111111"}});
    exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
    exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat) values ('C1', '01.234', '9', 'PT Satu Pajak', 'Jl Pajak')");
    addInvoice({.no = "NK-1", .gl = QDate(2026, 3, 10), .dpp = 1000, .ppn = 110, .tipe = "R"});
    // Dollar instead of the fixture's rupiah: a print that fell back to rupiah after a failed read
    // would be wrong, not merely right by chance.
    exec("update Inv_AR set Currency_Id='USD' where NoFaktur='NK-1'");
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, Posted, "
         "IsARModul, Keterangan) values (?, ?, 'R', 'NC-1', ?, 'C1', 'USD', 1, 1250.5, 0, '1', 'potongan harga')",
         {sPTID, sLOID, QDate(2026, 3, 4)});
    QList<documents::PrintJob> jobs;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    const struct {
        const char* name;
        // Opens the list of the case. The two window classes differ, so both are handed over as
        // their common base ChildWindow.
        std::function<ui::ChildWindow*()> list;
        const char* action;
        const char* number;
        // Cases that name no table take this default; the others name the text that the failing
        // statement must contain.
        const char* table = "Inv_Currency";  // the read that fails
    } cases[] = {
        {"credit note", [this] { return static_cast<ui::ChildWindow*>(openList()); }, "tlbInvoice", "NK-1"},
        {"credit note's income account", [this] { return static_cast<ui::ChildWindow*>(openList()); }, "tlbInvoice", "NK-1",
         "v_GLACC"},
        {"receipt", [this] { return static_cast<ui::ChildWindow*>(openList()); }, "tlbkwitansi", "NK-1"},
        {"tax return note's tax records", [this] { return static_cast<ui::ChildWindow*>(openList()); }, "tlbFakturPajak", "NK-1",
         "Inv_Tax "},
        {"older note", [] {
             auto* w = ui::WindowHost::instance<frmNCredit>();
             w->ShowMe();
             WindowDriver::settle();
             return static_cast<ui::ChildWindow*>(w);
         }, "Print", "NC-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ChildWindow* list = c.list();
        // Texts from opening the list are dropped, so that told holds those of the print alone.
        prompter.clear();
        bool met = false;
        // Moves the failure one statement further each round and normally leaves by the break
        // below; the bound of 40 stops a print that keeps failing.
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(n);
            jobs.clear();
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            list->findChild<QAction*>(QString::fromLatin1(c.action))->trigger();
            WindowDriver::settle();
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            // Nothing failed in this round, so every read of the print has had its turn, and the
            // print must come out once.
            if (db::Connection::failureCount() == before) {
                EXPECT_EQ(jobs.size(), 1);
                break;
            }
            // Rounds in which some other read failed are passed over. "Inv_Tax " is given with its
            // trailing space so that it does not match Inv_Tax_Detail.
            if (!db::Connection::recentFailures().last().statement.contains(QLatin1String(c.table)))
                continue;
            met = true;
            EXPECT_TRUE(jobs.isEmpty()) << "printed after " << c.table << " could not be read";
            ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0].toStdString();
            // The text must name the note and contain " gagal", so a general failure text without
            // the number does not pass.
            EXPECT_TRUE(told[0].contains(QLatin1String(c.number)) && told[0].contains(QStringLiteral(" gagal"))) << told[0].toStdString();
        }
        // Without this a case would pass unnoticed if its print never read the table, since the
        // checks above would not have run.
        EXPECT_TRUE(met) << "the print did not read " << c.table;
        list->closeWindow();
        WindowDriver::settle();
    }
}

// Every print of the credit notes, current and older, starts alike: nothing on an empty list, the right's refusal
// without right 4 of INV_NC, "Data Customer tidak temukan...!!!" for a customer no longer there and, for the tax
// return note, "Data Pajak Customer tidak ditemukan...!!!" for a customer without a tax identity; nothing is
// printed then. A tax identity that could not be read is told the same way, and the error state is left as the
// read set it.
TEST_P(NKList, EachPrintStartsFromARowItsRightTheCustomerAndForTheTaxNoteItsTaxIdentity)
{
    auto side = testsupport::PrintStartSide::customers(QStringLiteral("C1"));
    // Rights are counted from 0, so right 4 is the fifth character: "111101" takes away printing
    // and leaves the rest.
    side.rights = [&](bool print) { rights({{"INV_NC", print ? "111111" : "111101"}}); };
    side.documentTables = {"Inv_AR", "Inv_Penjualan"};
    // One note for each list: NK-1 goes to Inv_AR for the current one, NC-1 to Inv_Penjualan as
    // type 'R' with IsARModul '1' for the older one.
    side.addDocuments = [&] {
        addInvoice({.no = "NK-1", .gl = QDate(2026, 3, 10), .tipe = "R"});
        addSale(QStringLiteral("NC-1"), QDate(2026, 3, 4), false, QStringLiteral("C1"), QStringLiteral("IDR"), false, QStringLiteral("R"), QStringLiteral("1"));
    };
    const auto list = [&] { return openList(); };
    const auto older = testsupport::shownList<frmNCredit>;
    // The last value marks the print that needs the customer's tax identity, which is the tax
    // return note alone.
    side.prints = {{"credit note", list, "tlbInvoice", false},
                   {"tax return note", list, "tlbFakturPajak", true},
                   {"receipt", list, "tlbkwitansi", false},
                   {"older note", older, "Print", false}};
    testsupport::runPrintStartCases(cnn(), prompter, side);
}

// Both credit-note lists, current and older, show a note's total, settled amount and settled share only to the
// operator who may view the sales invoices (right 3 of INV_JUAL_FAKTUR); the other columns stay.
TEST_P(NKList, TheSettledColumnsAreShownOnlyToWhoMayViewTheSalesInvoices)
{
    const auto settled = [](const QString& field) {
        return field == QLatin1String("Total_Faktur") || field == QLatin1String("Bayar") || field == QLatin1String("Lunas");
    };
    // Generic because the two lists are different classes; it needs ShowMe, dataClass, tdbGrid and
    // closeWindow from each.
    const auto check = [&](auto* list, bool viewer) {
        list->ShowMe();
        WindowDriver::settle();
        const ui::ColumnLayout layout = list->dataClass()->ListField();
        int hidden = 0, settledColumns = 0;
        // Layout and grid are read with the same index, so the grid's columns must stand in the
        // order of ListField.
        for (int c = 0; c < layout.size(); ++c) {
            settledColumns += settled(layout[c].field);
            hidden += list->tdbGrid->isColumnHidden(c);
            if (!settled(layout[c].field)) {
                EXPECT_FALSE(list->tdbGrid->isColumnHidden(c)) << layout[c].field.toStdString();
            }
        }
        // Guards the test itself: if one of the three fields were renamed, settled() would miss it
        // and less would be checked.
        EXPECT_EQ(settledColumns, 3);
        // No other column may be hidden, as checked in the loop, so a count of 3 means exactly the
        // three settled ones.
        EXPECT_EQ(hidden, viewer ? 0 : 3);
        list->closeWindow();
        WindowDriver::settle();
    };
    // "111011" lacks right 3, the fourth character counting from 0. INV_NC stays complete, so the
    // lists open either way.
    for (const char* view : {"111111", "111011"}) {
        SCOPED_TRACE(view);
        rights({{"INV_NC", "111111"}, {"INV_JUAL_FAKTUR", view}});
        const bool viewer = QByteArray(view) == "111111";
        check(ui::WindowHost::instance<frmNK>(), viewer);
        check(ui::WindowHost::instance<frmNCredit>(), viewer);
    }
}

// Save of a stored note is offered exactly when the save's own check lets it through: the lock date itself is
// locked, the days after it are open, and right 3 of INV_CLOSE opens the locked days.
TEST_P(NKList, SaveOfAStoredNoteIsOfferedExactlyWhereTheSavesCheckAllowsIt)
{
    struct Case {
        const char* name;
        QDate gl;
        bool posted;
        const char* closeRight;
        bool saveEnabled;
    };
    // With the lock on 28 February, 27 and 28 February are locked and 5 March is open. The
    // supervisor's right opens the 28th, but does not free a posted note.
    const QDate lock(2026, 2, 28);
    const Case cases[] = {
        {"after the lock date", QDate(2026, 3, 5), false, "000000", true},
        {"on the lock date", lock, false, "000000", false},
        {"before the lock date", QDate(2026, 2, 27), false, "000000", false},
        {"on the lock date, supervisor", lock, false, "000100", true},
        {"posted", QDate(2026, 3, 5), true, "000100", false},
    };
    // Placed once for all cases; the loop empties Inv_AR and leaves the lock alone.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, lock});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_AR");
        // The note's own date is 20 February in each case, before the lock. Save is still offered
        // for a ledger date of 5 March, so it is the ledger date that decides.
        addInvoice({.no = "NK-1", .gl = c.gl, .posted = c.posted, .tipe = "R", .date = QDate(2026, 2, 20)});
        rights({{"INV_NC", "111111"}, {"INV_CLOSE", c.closeRight}});
        openList();
        auto* d = m_list->dataClass();
        // Widened because the cases' ledger dates run from 27 February to 5 March and the list
        // must show the note in each.
        d->Periode1 = QDate(2026, 1, 1);
        d->Periode2 = QDate(2026, 3, 31);
        d->OpenData();
        ASSERT_EQ(rows(), 1);
        // Set inside the dialog's callback and checked after it; if no dialog came up, the
        // expectations in there would be skipped without a word.
        bool shown = false;
        key(Qt::Key_Return);
        inEntry(m_list, [&](QWidget* dlg) {
            WindowDriver e(dlg);
            shown = true;
            EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("NK-1"));
            EXPECT_EQ(e.enabled("cmdSave"), c.saveEnabled);
            // Nothing was typed, so a plain Cancel closes the dialog.
            e.click("&Cancel");
        });
        EXPECT_TRUE(shown);
        m_list->closeWindow();
    }
}

}  // namespace
