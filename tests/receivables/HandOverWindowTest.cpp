// The receipt windows driven offscreen. The customer receipt: two invoices typed and picked, saved, printed
// from the list (a real print marks it, a closed viewer does not, F9 takes the mark back), the confirmation
// name, the checks on the lines, the customer's contacts. The salesman hand-over receipt: invoices through both
// pickers with their open amounts, saved and printed in both layouts, and the month list.
#include "ARFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "FailedReadTold.h"
#include "platform/db/Connection.h"
#include "core/frmPeriode.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmAR.h"
#include "receivables/frmAR_Edar.h"
#include "receivables/frmAR_EdarIn.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmTT_Cust.h"
#include "receivables/frmTT_CustIn.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using TC = frmTT_CustIn;

namespace {

class HandOverWindow : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        addInvoice({.no = "INV1", .dpp = 1000, .ppn = 110, .posted = true});
        addInvoice({.no = "INV2", .dpp = 500, .ppn = 55, .posted = true, .freePpn = true});
        addInvoice({.no = "INV3", .posted = true, .cust = "C2"});
        addInvoice({.no = "INV4", .dpp = 10, .ppn = 0, .posted = true});
        exec("update Inv_AR set CustRefNo='PO-77' where NoFaktur='INV1'");
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile) values "
             "('C1', 'Ani', 'Rahma', 'Jl. Mawar 1', '021-1', '0812')");
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile) values "
             "('C1', 'Bayu', 'Aji', 'Jl. Melati 2', '', '0813')");
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        if (m_edar && m_edar->isOpen())
            m_edar->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ARTest::TearDown();
    }
    frmTT_Cust* openList()
    {
        m_list = ui::WindowHost::instance<frmTT_Cust>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // The entry window of a new receipt with customer C1 entered.
    frmTT_CustIn* newReceipt()
    {
        WindowDriver(openList()).click("New");
        frmTT_CustIn* w = m_list->entryWindow();
        WindowDriver e(w);
        e.type("txtEntri1", "c1");
        e.focus("txtEntri7");
        return w;
    }
    // Picks the row of `number` in the open invoice picker of `w`.
    void pickInvoice(HandOverEntry* w, const QString& number)
    {
        frmAR* picker = w->invoicePicker();
        ASSERT_TRUE(picker && picker->isOpen());
        db::Recordset* rs = picker->dataClass()->DataSource(0);
        int row = -1;
        for (int r = 0; r < rs->RecordCount(); ++r)
            if (rs->valueAt(r, rs->fieldIndex(QStringLiteral("NoFaktur"))).toString() == number)
                row = r;
        ASSERT_GE(row, 0) << number.toStdString();
        picker->tdbGrid->setFocus();
        picker->tdbGrid->selectRow(row);
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
    }
    // Kind, number, amount and the receipt's own cells of every row.
    QStringList lines(const HandOverEntry* w)
    {
        QStringList out;
        for (int r = 1; r < w->VsGrid->rows(); ++r) {
            QStringList cells;
            for (int c = TC::cTipe; c < w->VsGrid->cols(); ++c)
                if (c != TC::cButton)
                    cells << w->VsGrid->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    QStringList savedLines(const QString& payNo)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select Tipe, InvoiceNo, Amount, Keterangan from Inv_TT_Cust_Detail where PayNo=? order by SeqNo"),
                              {payNo});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("Tipe") + '|' + rs->text("InvoiceNo") + '|' + QString::number(rs->number("Amount")) + '|'
                       + rs->text("Keterangan");
        return out;
    }
    void gridKey(int key)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(key));
        WindowDriver::settle();
    }

    QPointer<frmTT_Cust> m_list;
    QPointer<frmAR_Edar> m_edar;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(HandOverWindow);

TEST_P(HandOverWindow, AReceiptOfTwoInvoicesIsSavedPrintedAndConfirmed)
{
    frmTT_CustIn* w = newReceipt();
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data"));
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("TTC-260310001"));
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Satu"));

    // The contact fills address and telephone, the mobile number joined to it.
    e.choose("cboPerson", "Ani Rahma");
    EXPECT_EQ(w->findChild<QPlainTextEdit*>("Text1")->toPlainText(), QStringLiteral("Jl. Mawar 1"));
    EXPECT_EQ(e.text("Text2"), QStringLiteral("021-1/HP:0812"));

    // One invoice typed, one picked; the first picked again is ignored.
    e.typeInCell(w->VsGrid, 1, TC::cFaktur, "inv1");
    e.clickCellButton(w->VsGrid, 2, TC::cButton);
    pickInvoice(w, "INV2");
    e.clickCellButton(w->VsGrid, 3, TC::cButton);
    pickInvoice(w, "INV1");
    EXPECT_EQ(lines(w), (QStringList{"S|INV1|1110|PO-77", "S|INV2|500|", "S|||"}));  // no VAT on a VAT-free invoice
    EXPECT_DOUBLE_EQ(w->findChild<ui::NumericBox*>("tdbTotal")->value(), 1610);

    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(savedLines("TTC-260310001"), (QStringList{"S|INV1|1110|PO-77", "S|INV2|500|"}));
    EXPECT_EQ(scalar("select Contact from Inv_TT_Cust where PayNo='TTC-260310001'").toString(), QStringLiteral("Ani Rahma"));
    EXPECT_EQ(scalar("select Telp from Inv_TT_Cust where PayNo='TTC-260310001'").toString(), QStringLiteral("021-1/HP:0812"));
    EXPECT_EQ(scalar("select ContactId from Inv_TT_Cust where PayNo='TTC-260310001'").toInt(),
              scalar("select Autono from Inv_BP_C where First_Name='Ani'").toInt());
    // The window stays for the next receipt.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("TTC-260310002"));
    EXPECT_EQ(lines(w), QStringList{"|||"});
    e.click("&Cancel");
    WindowDriver::settle();

    // Printed to a viewer that is closed: nothing changes but the copied numbers; printed for real: posted.
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'INV1', 'S', 'SJ-1', 'S')", {sPTID, sLOID});
    exec("insert into Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, TOEmail, CCName, CCEmail) values (?, ?, 'TT', 'Rina', 'r@x.id', 'Dodi', 'd@x.id')",
         {sPTID, sLOID});
    sLoKotaAlias = QStringLiteral("Jakarta");
    QList<documents::PrintJob> jobs;
    QStringList texts;
    bool printed = false;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    documents::DocumentServices::setPrintedAnswer([&](const documents::PrintJob&) { return printed; });
    m_list->RefreshData();
    WindowDriver list(m_list);
    prompter.answer(true);
    list.click("Print");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"});
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("TTCust"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Tanda Terima Invoice"));
    EXPECT_EQ(count("select posted from Inv_TT_Cust where PayNo='TTC-260310001'"), 0);
    EXPECT_EQ(scalar("select SJNo from Inv_TT_Cust_Detail where InvoiceNo='INV1'").toString(), QStringLiteral("SJ-1"));

    printed = true;
    prompter.answer(false);
    list.click("Print");
    prompter.takeTexts();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1].templateName, QStringLiteral("TTCust_Full"));
    for (const char* shown : {"TTC-260310001", "INV1", "INV2", "SJ-1", "PO-77", "Rina<r@x.id> dan di cc ke : Dodi<d@x.id>", "Jakarta"})
        EXPECT_TRUE(texts[1].contains(QString::fromUtf8(shown))) << shown << "\n" << texts[1].toStdString();
    EXPECT_EQ(count("select posted from Inv_TT_Cust where PayNo='TTC-260310001'"), 1);

    // A printed receipt opens for reading only.
    gridKey(Qt::Key_Return);
    EXPECT_EQ(m_list->entryWindow()->windowTitle(), QStringLiteral("Edit Data"));
    EXPECT_FALSE(WindowDriver(m_list->entryWindow()).enabled("cmdSave"));
    WindowDriver(m_list->entryWindow()).click("&Cancel");
    WindowDriver::settle();

    // F9 takes the mark back after a question.
    prompter.answer(true);
    gridKey(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Batal Print untuk Tanda Terima : TTC-260310001"});
    EXPECT_EQ(count("select posted from Inv_TT_Cust where PayNo='TTC-260310001'"), 0);

    // Confirm By: a name is stored; the same name or an empty answer writes nothing.
    prompter.answerText(QStringLiteral("Budi"));
    list.click("Confirm By");
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(scalar("select ConfirmBy from Inv_TT_Cust where PayNo='TTC-260310001'").toString(), QStringLiteral("Budi"));
    exec("update Inv_TT_Cust set ConfirmBy='Tono' where PayNo='TTC-260310001'");
    prompter.answerText(QString());
    list.click("Confirm By");  // the list still shows "Budi": the cancel keeps what is stored
    prompter.take();
    EXPECT_EQ(scalar("select ConfirmBy from Inv_TT_Cust where PayNo='TTC-260310001'").toString(), QStringLiteral("Tono"));
}

TEST_P(HandOverWindow, TheLinesAreCheckedForTheCustomerAndOncePerReceipt)
{
    struct Case {
        const char* name;
        QStringList typed;   // the invoice numbers typed into rows 1, 2, ...
        int emptied;         // a row whose number is then deleted (0: none)
        QString refusal;     // empty: saved
        QStringList saved;
    };
    const QList<Case> cases{
        {"another customer's invoice", {"INV3"}, 0, "No AR : 'INV3' tidak ditemukan ...!!!", {}},
        {"an unknown number", {"INV1", "NOPE"}, 0, "No AR : 'NOPE' tidak ditemukan ...!!!", {}},
        {"the same invoice twice", {"INV1", "INV2", "INV1"}, 0, "No AR : 'INV1' sudah ada di Tanda Terima ini ...!!!", {}},
        {"a row emptied between two", {"INV1", "INV4", "INV2"}, 2, "", {"S|INV1|1110|PO-77", "S|INV2|500|"}},
    };
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmTT_CustIn* w = newReceipt();
        WindowDriver e(w);
        for (int i = 0; i < c.typed.size(); ++i) {
            e.typeInCell(w->VsGrid, i + 1, TC::cFaktur, c.typed[i]);
            // A number that is not the customer's opens the picker; it is closed without a pick.
            if (w->invoicePicker() && w->invoicePicker()->isOpen()) {
                w->invoicePicker()->closeWindow();
                WindowDriver::settle();
            }
        }
        if (c.emptied > 0) {
            e.typeInCell(w->VsGrid, c.emptied, TC::cFaktur, QString(), false);
            e.key(Qt::Key_Delete);
            e.key(Qt::Key_Return);
        }
        if (c.refusal.isEmpty())
            prompter.answer(true);
        e.click("cmdSave");
        const QStringList said = prompter.takeTexts();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(said, QStringList{c.refusal});
            EXPECT_EQ(count("select count(*) from Inv_TT_Cust"), saves);
        } else {
            ++saves;
            EXPECT_EQ(savedLines(QStringLiteral("TTC-26031000") + QString::number(saves)), c.saved);
        }
        // A refused receipt keeps its typed lines: leaving it asks first.
        if (c.refusal.isEmpty())
            e.click("&Cancel");
        else
            discardTyped(w);
        WindowDriver::settle();
        m_list->closeWindow();
        WindowDriver::settle();
    }
}

// An invoice that could not be read is neither taken nor "not there": typed, its number is not taken and no
// picker opens; at the save, a failure at any of its statements is told as such and nothing is saved.
TEST_P(HandOverWindow, AnInvoiceThatCannotBeReadIsToldAndNotTakenNorSaved)
{
    frmTT_CustIn* w = newReceipt();
    WindowDriver e(w);
    prompter.clear();
    cnn().failStatement(1);
    e.typeInCell(w->VsGrid, 1, TC::cFaktur, "INV1");
    cnn().failStatement(0);
    const QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << told.first().toStdString();
    EXPECT_FALSE(w->invoicePicker() && w->invoicePicker()->isOpen());
    EXPECT_EQ(w->VsGrid->textMatrix(1, TC::cFaktur), QString());
    e.typeInCell(w->VsGrid, 1, TC::cFaktur, "INV1");
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(lines(w).first(), QStringLiteral("S|INV1|1110|PO-77"));

    for (int n = 1;; ++n) {
        const quint64 failures = db::Connection::failureCount();
        prompter.answer(true);
        cnn().failStatement(n);
        e.click("cmdSave");
        cnn().failStatement(0);
        const QStringList said = prompter.takeTexts();
        prompter.clear();
        // Saved: the reads after it (the next receipt's) are not the save's.
        if (count("select count(*) from Inv_TT_Cust") > 0) {
            EXPECT_EQ(savedLines(QStringLiteral("TTC-260310001")), QStringList{"S|INV1|1110|PO-77"});
            break;
        }
        ASSERT_NE(db::Connection::failureCount(), failures) << n;
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), testsupport::isWordedFailure)) << n << ": " << said.join('|').toStdString();
        EXPECT_FALSE(said.join('|').contains(QLatin1String("tidak ditemukan"))) << n << ": " << said.join('|').toStdString();
    }
    prompter.answer(true);
    e.click("&Cancel");
    prompter.clear();
}

// Delete asks and removes a line; Insert adds none.
TEST_P(HandOverWindow, DeleteAndInsertOnTheLines)
{
    frmTT_CustIn* w = newReceipt();
    testsupport::runLineKeyCases(prompter, w->VsGrid, TC::cFaktur, TC::cFaktur,
                                 testsupport::lineKeyCases(testsupport::DeleteKey::AsksAndRemoves, testsupport::InsertKey::DoesNothing),
                                 [w](int row) { w->VsGrid->setTextMatrix(row, TC::cTipe, QStringLiteral("S")); });
    w->close();
}

TEST_P(HandOverWindow, AnotherCustomerEmptiesTheLinesAndBringsItsContacts)
{
    frmTT_CustIn* w = newReceipt();
    WindowDriver e(w);
    e.typeInCell(w->VsGrid, 1, TC::cFaktur, "INV1");
    auto* contacts = w->findChild<QComboBox*>("cboPerson");
    EXPECT_EQ(contacts->count(), 3);  // two contacts and the blank entry
    // The same code with blanks keeps the lines.
    e.type("txtEntri1", " C1 ");
    e.focus("txtEntri7");
    EXPECT_EQ(lines(w).first(), QStringLiteral("S|INV1|1110|PO-77"));
    // A contact without telephone keeps the typed one and adds its mobile number.
    e.type("Text2", "555");
    e.choose("cboPerson", "Bayu Aji");
    EXPECT_EQ(e.text("Text2"), QStringLiteral("555/HP:0813"));
    e.type("txtEntri1", "C2");
    e.focus("txtEntri7");
    EXPECT_EQ(lines(w), QStringList{"|||"});
    EXPECT_EQ(contacts->count(), 1);
    discardTyped(w);
}

// A customer, its contact list or a contact that could not be read is told once, and the receipt offers no
// contacts of another customer nor takes a blank address or telephone for the contact's.
TEST_P(HandOverWindow, AFailedReadOfTheCustomerOrItsContactsIsToldAndNothingTakenForEmpty)
{
    enum class Step { CustomerTyped, ContactChosen };
    const struct {
        const char* name;
        Step step;
        int failing;  // the statement of the step that fails
        const char* table;
        int contactsAfter;  // entries in the contact box after the step
    } cases[] = {
        {"customer", Step::CustomerTyped, 1, "Inv_Customer", 1},
        {"contact list", Step::CustomerTyped, 2, "Inv_BP_C", 1},
        {"contact", Step::ContactChosen, 1, "Inv_BP_C", 3},
    };
    exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile) values "
         "('C2', 'Citra', 'Dewi', 'Jl. Kenanga 3', '021-2', '')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmTT_CustIn* w = newReceipt();
        WindowDriver e(w);
        auto* contacts = w->findChild<QComboBox*>("cboPerson");
        ASSERT_EQ(contacts->count(), 3);  // C1's two contacts and the blank entry
        e.type("Text1", "Jl. Lama");
        e.type("Text2", "555");
        prompter.clear();
        const quint64 before = db::Connection::failureCount();
        if (c.step == Step::CustomerTyped) {
            // C2 has a contact of its own: none of C1's stays, and the failed read offers none either.
            e.type("txtEntri1", "C2");
            cnn().failStatement(c.failing);
            e.focus("txtEntri7");
        } else {
            cnn().failStatement(c.failing);
            e.choose("cboPerson", "Ani Rahma");
        }
        cnn().failStatement(0);
        testsupport::expectFailedReadTold(before, QString::fromLatin1(c.table), prompter.takeTexts());
        EXPECT_EQ(contacts->count(), c.contactsAfter);
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("Text1")->toPlainText(), QStringLiteral("Jl. Lama"));
        EXPECT_EQ(e.text("Text2"), QStringLiteral("555"));
        discardTyped(w);
    }
}

TEST_P(HandOverWindow, TextsAreSavedAsTypedWithinTheirColumns)
{
    frmTT_CustIn* w = newReceipt();
    WindowDriver e(w);
    // Pasted as a whole (the keyboard could not type them).
    const auto paste = [](QWidget* box, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(box);
        ASSERT_TRUE(line);
        line->selectAll();
        line->insert(text);
    };
    e.focus("txtEntri7");
    paste(e.widget("txtEntri7"), QString(10000, QLatin1Char('x')));
    e.type("Text2", QStringLiteral("021'\\5"));
    e.typeInCell(w->VsGrid, 1, TC::cFaktur, "INV1");
    // A note cut at the column's width through an emoji keeps no half of it.
    e.typeInCell(w->VsGrid, 1, TC::cKet, QString(), false);
    paste(QApplication::focusWidget(), QString(199, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("'\\"));
    e.key(Qt::Key_Return);
    prompter.answer(true);
    e.click("cmdSave");
    prompter.takeTexts();
    EXPECT_EQ(scalar("select Keterangan from Inv_TT_Cust").toString(), QString(200, QLatin1Char('x')));
    EXPECT_EQ(scalar("select Telp from Inv_TT_Cust").toString(), QStringLiteral("021'\\5"));
    EXPECT_EQ(scalar("select Keterangan from Inv_TT_Cust_Detail").toString(), QString(199, QLatin1Char('a')));
    e.click("&Cancel");
}

TEST_P(HandOverWindow, TheListDeletesOnlyAnUnprintedReceiptOfAnOpenPeriod)
{
    struct Case {
        const char* name;
        QDate date;
        bool posted;
        const char* lockedTo;  // a receipt moves nothing: the lock date does not count
        QStringList messages;
        bool answer, deleted;
    };
    const Case cases[] = {
        {"dated on the close date", QDate(2026, 1, 31), false, "", {"Transaksi Periode ini Telah ditutup...!!!"}, false, false},
        {"printed", QDate(2026, 3, 10), true, "", {"Transaksi ini telah mengalami posting data...!!!"}, false, false},
        {"No to the question", QDate(2026, 3, 10), false, "", {"Delete This 'TTC-260310001' Tanda Terima ?"}, false, false},
        {"Yes, before the lock date", QDate(2026, 2, 1), false, "2026-03-10", {"Delete This 'TTC-260310001' Tanda Terima ?"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_TT_Cust_Detail");
        exec("delete from Inv_TT_Cust");
        exec("delete from inv_Lock");
        clsTT_Cust::Draft d;
        d.date = c.date;
        d.custId = QStringLiteral("C1");
        d.lines = {{QStringLiteral("INV1"), QString(), 1}};
        ASSERT_EQ(clsTT_Cust::Save(d, true), DocumentSave::Result::Saved);
        exec("update Inv_TT_Cust set posted=?", {c.posted ? 1 : 0});
        if (*c.lockedTo)
            exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate::fromString(c.lockedTo, Qt::ISODate)});
        openList();
        m_list->dataClass()->Periode1 = QDate(2026, 1, 1);
        m_list->dataClass()->OpenData();
        ASSERT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1);
        if (!c.messages.isEmpty() && c.messages[0].startsWith("Delete"))
            prompter.answer(c.answer);
        gridKey(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(count("select count(*) from Inv_TT_Cust"), c.deleted ? 0 : 1);
        EXPECT_EQ(count("select count(*) from Inv_TT_Cust_Detail"), c.deleted ? 0 : 1);
        m_list->closeWindow();
        WindowDriver::settle();
    }
}

// --- the salesman hand-over receipt -------------------------------------------------------------------------

TEST_P(HandOverWindow, AHandOverTakesOpenAmountsThroughBothPickersAndIsPrinted)
{
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sari')", {sPTID, sLOID});
    exec("insert into Setpilih (Kode, no, Ket) values ('91', 1, 'Tagih'), ('91', 2, 'Antar')");
    addValidation("VP-1", "INV1", 600, 0);  // 510 of INV1 still open
    m_edar = ui::WindowHost::instance<frmAR_Edar>();
    m_edar->ShowMe();
    WindowDriver::settle();
    WindowDriver(m_edar).click("New");
    frmAR_EdarIn* w = m_edar->entryWindow();
    WindowDriver e(w);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("TT-260310001"));
    e.choose("cboSales", "Sari");
    EXPECT_EQ(w->VsGrid->comboEntries(frmAR_EdarIn::cType), (QStringList{"Antar", "Tagih"}));

    // Ticked in the multi-select picker: every customer's open invoices.
    onNextModal([this](QWidget* dlg) {
        WindowDriver d(dlg);
        d.show();
        auto* grid = dlg->findChild<ui::LineGrid*>();
        ASSERT_TRUE(grid);
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                if (grid->textMatrix(r, c) == QLatin1String("INV1") || grid->textMatrix(r, c) == QLatin1String("INV3"))
                    grid->setChecked(r, 0, true);
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    e.click("cmdInvoice");
    e.show();  // active again once the picker has gone
    // Typed: the open amount of INV2 (VAT counted: the hand-over carries what is owed).
    e.typeInCell(w->VsGrid, 3, TC::cFaktur, "inv2");
    e.typeInCell(w->VsGrid, 3, frmAR_EdarIn::cKet, "lewat kurir");  // Enter there opens a fourth line
    // The single picker on the fourth line; an invoice already standing is not taken again.
    e.clickCellButton(w->VsGrid, 4, TC::cButton);
    pickInvoice(w, "INV1");
    EXPECT_EQ(lines(w), (QStringList{"S|INV1|510||", "S|INV3|1110||", "S|INV2|555||lewat kurir", "S||||"}));
    EXPECT_DOUBLE_EQ(w->findChild<ui::NumericBox*>("tdbTotal")->value(), 2175);

    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(count("select count(*) from Inv_Piutang_Edar where PayNo='TT-260310001' and Sales_Id='S1'"), 1);
    EXPECT_EQ(numbers(cnn().query("select InvoiceNo from Inv_Piutang_Edar_Detail where PayNo='TT-260310001' order by SeqNo").get(), "InvoiceNo"),
              (QStringList{"INV1", "INV3", "INV2"}));
    // Ready for the next, the salesman kept.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("TT-260310002"));
    EXPECT_EQ(w->findChild<QComboBox*>("cboSales")->currentText(), QStringLiteral("Sari"));
    e.click("&Cancel");
    WindowDriver::settle();

    // Each layout from the list, printed for real: posted. The saved receipt is on the page as its reader takes
    // it (renderJob reads every amount, date, name and number, the company's name passed to it too).
    sReportCompany = QStringLiteral("PT Contoh Dagang");
    QList<documents::PrintJob> jobs;
    QStringList texts;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    documents::DocumentServices::setPrintedAnswer([](const documents::PrintJob&) { return true; });
    m_edar->RefreshData();
    const std::pair<const char*, const char*> layouts[] = {{"tlb1", "Tanda_Terima"}, {"tlb2", "Tanda_Terima2"}};
    for (const auto& [key, templateName] : layouts) {
        SCOPED_TRACE(templateName);
        const qsizetype before = jobs.size();
        m_edar->printMenu()->findChild<QAction*>(QLatin1String(key))->trigger();
        WindowDriver::settle();
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_EQ(jobs.last().templateName, QLatin1String(templateName));
        EXPECT_EQ(jobs.last().caption, QStringLiteral("Laporan Tanda Terima Salesman"));
        for (const char* shown : {"TT-260310001", "10-03-2026", "PT Contoh Dagang", "Sari", "INV1", "INV3", "INV2", "PT Satu",
                                  "1,110.00", "555.00", "2,175.00"})
            EXPECT_TRUE(texts.last().contains(QString::fromLatin1(shown))) << shown << "\n" << texts.last().toStdString();
        EXPECT_EQ(count("select Posted from Inv_Piutang_Edar where PayNo='TT-260310001'"), 1);
    }
    sReportCompany.clear();
}

TEST_P(HandOverWindow, TheHandOverListShowsTheChosenMonth)
{
    const auto save = [](const QDate& date) {
        clsAR_Edar::Draft d;
        d.date = date;
        EXPECT_EQ(clsAR_Edar::Save(d, true), DocumentSave::Result::Saved);
        return d.number;
    };
    dServerDate = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    const QString march = save(QDate(2026, 3, 31));
    const QString april = save(QDate(2026, 4, 1));
    m_edar = ui::WindowHost::instance<frmAR_Edar>();
    m_edar->ShowMe();
    WindowDriver::settle();
    dServerDate = QDateTime();
    EXPECT_EQ(numbers(m_edar->dataClass()->DataSource(0), "PayNo"), QStringList{march});
    onNextModal([](QWidget* dlg) {
        auto* month = qobject_cast<frmPeriode*>(dlg);
        ASSERT_TRUE(month);
        WindowDriver d(dlg);
        d.choose("cboBulan", clsSystem::MonthName(4));
        d.type("txtTahun", "2026");
        d.click("cmdSave");
    });
    m_edar->tdbGrid->setFocus();
    QTest::keyClick(m_edar->tdbGrid, Qt::Key_F3);
    WindowDriver::settle();
    EXPECT_EQ(numbers(m_edar->dataClass()->DataSource(0), "PayNo"), QStringList{april});
}

}  // namespace
