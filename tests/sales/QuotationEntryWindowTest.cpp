/*
 * Drives the quotation entry window frmQuotationIn as a user would and checks what it shows, asks
 * and stores. The fixture's open() shows the window on a clsQuotation, hands it with a
 * WindowDriver to the test's lambda, closes it and returns the flag of its MeClose signal. Inside
 * the lambda the tests type into boxes and grid cells, and afterwards they read the tables.
 * Questions come up while a button is being clicked, so the answers must be queued in the prompter
 * before the click, and the texts shown are taken from it afterwards.
 */
#include "QuotationWindowFixture.h"
#include "FailedReadTold.h"

#include "BackendDatabase.h"
#include "LineKeyCases.h"
#include "WordedFailure.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "sales/frmQuotationIn.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using QWin = frmQuotationIn;

// Adds the window handling shared by the tests. Widgets cannot exist without a QApplication, so
// under a program that has only a core application the tests are skipped instead of crashing.
class QuotationEntryWindow : public QuotationWindowTest {
protected:
    void SetUp() override
    {
        QuotationWindowTest::SetUp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
    }
    // Opens the window (not modal) on `data`, new or on its current row, runs `drive` and closes it unless the
    // drive did; answers MeClose's flag.
    bool open(clsQuotation& data, bool isNew, const std::function<void(QWin*, WindowDriver&)>& drive)
    {
        QWin w;
        bool saved = false;
        int closes = 0;
        // The handler writes to locals by reference, which works because the window lives on this
        // same stack frame. Closings are counted so that a second MeClose, or none, fails the
        // test.
        QObject::connect(&w, &QWin::MeClose, &w, [&](bool s) {
            saved = s;
            ++closes;
        });
        w.ShowMe(&data, isNew);
        // Lets the events raised by showing the window run before the drive starts, so that the
        // drive meets a window that has finished opening.
        WindowDriver::settle();
        WindowDriver e(&w);
        drive(&w, e);
        // The test's own close after the drive: what the drive left typed goes unasked.
        if (w.isVisible())
            w.close();
        WindowDriver::settle();
        EXPECT_EQ(closes, 1);
        return saved;
    }
    // Types the customer's code and then moves the focus to another box, because the code is
    // looked up when its box is left. Name, terms, salesman and contacts are filled in by that
    // lookup.
    static void customer(WindowDriver& e, const char* code = "C1")
    {
        e.type("txtEntri1", QString::fromLatin1(code));
        e.focus("txtEntri8");
    }
    static double box(WindowDriver& e, const char* name) { return e.get<ui::NumericBox>(QString::fromLatin1(name))->value(); }
    // Reads a cell of the product grid as text. Row 0 is the heading, so the first quotation line
    // is row 1.
    QString cell(QWin* w, int row, int col) { return w->VsGrid->textMatrix(row, col); }
};
ERP_DB_TEST_SUITE(QuotationEntryWindow);

// Follows one quotation from an empty window to the stored rows, with figures chosen so that
// discount, freight, charges and VAT can each be seen in the totals.
TEST_P(QuotationEntryWindow, AQuotationTypedByKeysIsPricedDiscountedAndSaved)
{
    clsQuotation data;
    const bool saved = open(data, true, [&](QWin* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Quotation"));
        // The number offered consists of the day as 260310 and a running 001. After the save the
        // window offers 002, which shows that the first number was used up.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("QT-260310001"));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
        EXPECT_FALSE(e.enabled("cmdDiagnosa"));  // the diagnosis picker is not registered
        customer(e);
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
        EXPECT_EQ(box(e, "tdbTerm"), 30);
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));
        // A contact person replaces the ship-to text with its address.
        e.get<QPlainTextEdit>("txtEntri7")->setPlainText(QStringLiteral("typed before"));
        e.choose("cboContact", "Budi Santoso");
        EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri7")->toPlainText().trimmed(), QStringLiteral("Jl. Melati 1"));
        // A typed product brings name, unit, its selling price (as a pick does) and the customer's scheme
        // 10 % then 5 %.
        e.typeInCell(w->VsGrid, 1, QWin::cProduk, "a");
        // The code was typed in lower case and is replaced by the product's own spelling, so the
        // stored line matches the product table.
        EXPECT_EQ(cell(w, 1, QWin::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 1, QWin::cNama), QStringLiteral("Produk A"));
        EXPECT_EQ(cell(w, 1, QWin::cDisc1), QStringLiteral("10"));
        EXPECT_EQ(cell(w, 1, QWin::cDisc2), QStringLiteral("5"));
        EXPECT_EQ(cell(w, 1, QWin::cCur), QStringLiteral("IDR"));
        EXPECT_EQ(cell(w, 1, QWin::cOriPrice), QStringLiteral("1000"));
        EXPECT_EQ(cell(w, 1, QWin::cHarga), QStringLiteral("1000"));
        // Price from Ori Price x Rate; a typed Harga does not stand.
        e.typeInCell(w->VsGrid, 1, QWin::cOriPrice, "100");
        e.typeInCell(w->VsGrid, 1, QWin::cRate, "1");
        e.typeInCell(w->VsGrid, 1, QWin::cQty, "abc");
        // Text that is not a number does not get into the quantity; the cell shows 1.
        EXPECT_EQ(cell(w, 1, QWin::cQty), QStringLiteral("1"));
        e.typeInCell(w->VsGrid, 1, QWin::cQty, "3");
        e.typeInCell(w->VsGrid, 1, QWin::cHarga, "999");
        // Harga is derived as 100 x 1 and worked out again after the entry, so the typed 999 is
        // overwritten.
        EXPECT_EQ(cell(w, 1, QWin::cHarga), QStringLiteral("100"));
        e.typeInCell(w->VsGrid, 1, QWin::cOngkir, "2");
        // The percents apply one after the other: 100 less 10 % is 90, less 5 % is 85.5. The
        // discount is 14.5 a piece, 43.5 for three. Freight of 2 is added after the discount,
        // giving 87.5 a piece and 262.5 for the line.
        EXPECT_EQ(cell(w, 1, QWin::cDisc), QStringLiteral("43.5"));
        EXPECT_EQ(cell(w, 1, QWin::cHargaNet), QStringLiteral("85.5"));
        EXPECT_EQ(cell(w, 1, QWin::cHargaOngkir), QStringLiteral("87.5"));
        EXPECT_EQ(cell(w, 1, QWin::cJumlah), QStringLiteral("262.5"));
        // A dollar product picked through its code: no scheme for it, so zeros.
        e.typeInCell(w->VsGrid, 2, QWin::cProduk, "B");
        e.typeInCell(w->VsGrid, 2, QWin::cOriPrice, "40");
        e.typeInCell(w->VsGrid, 2, QWin::cRate, "1");
        e.typeInCell(w->VsGrid, 2, QWin::cQty, "2");
        EXPECT_EQ(cell(w, 2, QWin::cDisc1), QStringLiteral("0"));
        // The second line adds 2 x 40 = 80 without discount to the 262.5 of the first.
        EXPECT_EQ(box(e, "tdbJumlah"), 342.5);
        // The charges grid sits on the second tab, which has to be in front before its cells can
        // be typed into.
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        e.typeInCell(w->vsCharges, 1, QWin::gAcc, "4100");
        e.typeInCell(w->vsCharges, 1, QWin::gQty, "1");
        e.typeInCell(w->vsCharges, 1, QWin::gHarga, "57.5");
        EXPECT_EQ(box(e, "tdbJumlah"), 400);
        // The charge of 57.5 brings the sum to 400, and 11 % VAT on lines and charges together
        // adds 44.
        EXPECT_DOUBLE_EQ(box(e, "tdbTotal"), 444);
        // Long and awkward texts: a box keeps what its column holds, an emoji cut at the limit loses its half.
        e.get<QLineEdit>("txtEntri8")->setText(QString(49, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
        e.get<QLineEdit>("txtEntri9")->setText(QString(10000, QLatin1Char('v')));
        e.get<QLineEdit>("txtEntri11")->setText(QStringLiteral("it's a \\ \"quote\""));
        // Queued before the click, since the save asks its question while the click is still being
        // handled.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // The window stays for the next quotation and keeps the salesman.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("QT-260310002"));
        EXPECT_EQ(e.text("txtEntri1"), QString());
        EXPECT_EQ(e.text("cboSales"), QStringLiteral("Sari"));
        // The contact list falls back to a single entry, so the names of the saved customer cannot
        // be chosen for the next one. The salesman is deliberately outside this clearing.
        EXPECT_EQ(e.get<QComboBox>("cboContact")->count(), 1);
        EXPECT_EQ(cell(w, 1, QWin::cProduk), QString());
    });
    EXPECT_EQ(scalar("select Contact from Inv_Quotation").toString(), QStringLiteral("Budi Santoso"));
    // The emoji takes two UTF-16 units, so the text had 51. The cut fell in the middle of the
    // emoji, and the remaining half was dropped too, since half a pair is not a valid character to
    // store; the 49 letters are left.
    EXPECT_EQ(scalar("select CustRefNo from Inv_Quotation").toString(), QString(49, QLatin1Char('a')));
    // Of the 10,000 letters put into the box 100 arrive, so the text is shortened to what is
    // stored and the save does not fail on its length.
    EXPECT_EQ(scalar("select ShipVia from Inv_Quotation").toString(), QString(100, QLatin1Char('v')));
    // Apostrophe, backslash and double quotes come back unchanged, so the text reaches the
    // database as data and not as part of the statement.
    EXPECT_EQ(scalar("select Keterangan from Inv_Quotation").toString(), QStringLiteral("it's a \\ \"quote\""));
    EXPECT_EQ(scalar("select SendTo from Inv_Quotation").toString().trimmed(), QStringLiteral("Jl. Melati 1"));
    // The window was closed by open() after the form had been emptied, yet the flag is true: it
    // tells whether anything was saved while the window was open, not what the closing itself did.
    EXPECT_TRUE(saved);
    EXPECT_EQ(scalar("select Amount from Inv_Quotation_Detail where StockId='A'").toDouble(), 262.5);
    EXPECT_EQ(scalar("select JlhDisc from Inv_Quotation_Detail where StockId='A'").toDouble(), 43.5);
    EXPECT_EQ(scalar("select Sales_Id from Inv_Quotation").toString(), QStringLiteral("S1"));
    EXPECT_EQ(scalar("select Terms from Inv_Quotation").toInt(), 30);
    EXPECT_EQ(scalar("select Amount from Inv_Quotation_Charges").toDouble(), 57.5);
}

// Walks through the checks in the order the save makes them: salesman, customer, diagnosis,
// presence of lines, duplicates, quantity and at last the confirmation. Each step repairs one
// cause so that the next one can show.
TEST_P(QuotationEntryWindow, EachRefusalOfTheValidationNamesItsCauseInOrder)
{
    // The diagnosis HD-1 hangs on the intake SV-1, which belongs to C2. Entered for C1 it has to
    // be refused as not found, although its row exists.
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, BpId) values (?, ?, 'SV-1', 'C2')", {sPTID, sLOID});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, 'HD-1', 'D', 'SV-1')", {sPTID, sLOID});
    clsQuotation data;
    open(data, true, [&](QWin* w, WindowDriver& e) {
        // Queues the given answers, clicks Save and returns the texts shown meanwhile. An empty
        // list of answers means that a refusal is expected before any question.
        const auto save = [&](std::initializer_list<bool> answers) {
            for (bool a : answers)
                prompter.answer(a);
            e.click("cmdSave");
            return prompter.takeTexts();
        };
        // A missing salesman is a question and not a refusal: no stops the save there, yes lets it
        // go on to the customer check.
        EXPECT_EQ(save({false}), QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?"});
        EXPECT_EQ(save({true}), (QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?", "Customer tidak Di temukan...!!!"}));
        EXPECT_EQ(QApplication::focusWidget(), e.get<QLineEdit>("txtEntri1"));
        // Customer C1 brings a salesman along, so the salesman question no longer appears in the
        // saves below.
        customer(e);
        e.type("txtEntri10", "HD-1");  // a diagnosis of another customer
        EXPECT_EQ(save({}), QStringList{"No Diagnosa HD-1 tidak ditemukan...!!!"});
        EXPECT_EQ(QApplication::focusWidget(), e.get<QLineEdit>("txtEntri10"));
        e.get<QLineEdit>("txtEntri10")->clear();
        EXPECT_EQ(save({}), QStringList{"Detail Transaksi tidak ada...!!!"});
        // Gap rows are passed over; the same product twice (any case) is refused.
        e.typeInCell(w->VsGrid, 1, QWin::cProduk, "A");
        e.typeInCell(w->VsGrid, 1, QWin::cQty, "1");
        e.typeInCell(w->VsGrid, 2, QWin::cProduk, "B");
        e.typeInCell(w->VsGrid, 2, QWin::cQty, "1");
        e.typeInCell(w->VsGrid, 2, QWin::cOriPrice, "40");
        e.typeInCell(w->VsGrid, 2, QWin::cRate, "1");
        // Sets the cell directly and not by typing, which leaves an empty row between filled ones.
        // The save has to pass over it and not take it for the end of the lines.
        w->VsGrid->setTextMatrix(1, QWin::cProduk, QString());  // a gap above B
        e.typeInCell(w->VsGrid, 3, QWin::cProduk, "b");
        EXPECT_EQ(save({}), QStringList{"Kode Stock B double ...!!!"});
        w->VsGrid->setTextMatrix(3, QWin::cProduk, QString());
        w->VsGrid->setTextMatrix(2, QWin::cQty, QStringLiteral("0"));
        EXPECT_EQ(save({}), QStringList{"Qty harus lebih besar dari NOL ...!!!"});
        // The grid's current cell moves to the faulty quantity, in row 2 and not in the gap row
        // above it, so the user lands on the line to correct.
        EXPECT_EQ(w->VsGrid->row(), 2);
        EXPECT_EQ(w->VsGrid->col(), int(QWin::cQty));
        w->VsGrid->setTextMatrix(2, QWin::cQty, QStringLiteral("4"));
        EXPECT_EQ(save({false}), QStringList{"Simpan perubahan data ini... ?"});
        // Answering no to the last question leaves the table empty, and the window stays usable:
        // the next click saves the same contents.
        EXPECT_EQ(count("select count(*) from Inv_Quotation"), 0);
        EXPECT_EQ(save({true}), QStringList{"Simpan perubahan data ini... ?"});
    });
    // One line is stored, so the emptied rows above and below B did not become lines of their own.
    EXPECT_EQ(count("select count(*) from Inv_Quotation_Detail"), 1);
    EXPECT_EQ(scalar("select Amount from Inv_Quotation_Detail").toDouble(), 160);  // 4 x 40
}

// A read of the save's checks that fails (the customer, the diagnosis of the customer's intake) is told as the
// failure it is, never as a customer or a diagnosis that is not there; nothing is saved.
TEST_P(QuotationEntryWindow, AReadOfTheChecksThatFailsIsToldAsAFailureNotAsSomethingMissing)
{
    // Here the intake belongs to C1, so both checks pass when their reads work, and a refusal can
    // only come from the failure put in.
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, BpId) values (?, ?, 'SV-1', 'C1')", {sPTID, sLOID});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, 'HD-1', 'D', 'SV-1')", {sPTID, sLOID});
    clsQuotation data;
    open(data, true, [&](QWin* w, WindowDriver& e) {
        customer(e);
        e.type("txtEntri10", "HD-1");
        e.typeInCell(w->VsGrid, 1, QWin::cProduk, "A");
        e.typeInCell(w->VsGrid, 1, QWin::cQty, "1");
        int failed = 0;
        // Makes statement n of a click on Save fail, for n from 1 upwards. Once n lies beyond the
        // statements the checks run, no failure is counted, the confirmation appears and the loop
        // ends; the limit of 20 guards against checks that keep failing.
        for (int n = 1;; ++n) {
            ASSERT_LE(n, 20) << "the checks still fail";
            SCOPED_TRACE(n);
            const quint64 before = db::Connection::failureCount();
            // The answer no keeps the successful round from writing, so the loop stays within the
            // reads of the checks and the table must still be empty at the end.
            prompter.answer(false);  // the confirmation, when the checks pass
            cnn().failStatement(n);
            e.click("cmdSave");
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            // In a failing round the confirmation is not reached and its answer is left over. It
            // is cleared here so that it cannot answer a question in a later round.
            prompter.clear();
            if (db::Connection::failureCount() == before) {
                EXPECT_EQ(said, QStringList{"Simpan perubahan data ini... ?"});
                break;
            }
            ++failed;
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            EXPECT_FALSE(said[0].contains(QLatin1String("tidak ditemukan")) || said[0].contains(QLatin1String("tidak Di temukan")))
                << said[0].toStdString();
            // The failed read must not leave its error number behind in nErrNo, where later code
            // could take it for its own.
            EXPECT_EQ(nErrNo, 0);
        }
        EXPECT_GE(failed, 2) << "the customer's read and the diagnosis's";
    });
    EXPECT_EQ(count("select count(*) from Inv_Quotation"), 0);
}

// The lists of the boxes that cannot be read (the customer's contacts as the customer is typed, the salesmen as
// the window opens) are told, never shown as empty lists in silence.
TEST_P(QuotationEntryWindow, ABoxsListThatCannotBeReadIsTold)
{
    clsQuotation data;
    // Dropping the table is a simple way to make the read of the contacts fail. Opening the window
    // does not need it, hence no message until a customer is entered.
    exec("drop table Inv_BP_C");
    open(data, true, [&](QWin*, WindowDriver& e) {
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
        const quint64 before = db::Connection::failureCount();
        customer(e);
        testsupport::expectFailedReadTold(before, QStringLiteral("Inv_BP_C"), prompter.takeTexts());
    });
    // The count is taken before the window opens, because the salesmen are read during the
    // opening; the drive then only has to look at what was told.
    const quint64 before = db::Connection::failureCount();
    exec("drop table Inv_Sales");
    open(data, true, [&](QWin*, WindowDriver&) {
        testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Sales"), prompter.takeTexts());
    });
}

TEST_P(QuotationEntryWindow, AnExistingQuotationLoadsAndAPostedOneCannotBeSaved)
{
    // The line is stored with an amount of 200 and gets its 10 % discount by the update below,
    // which leaves the amount as it was. This makes a stored figure distinguishable from a
    // computed one.
    addQuote({.no = "QT-1", .lines = {{"A", 2, 100}}, .pctPPN = 11});
    exec("update Inv_Quotation_Detail set OriCur='IDR', OriPrice=100, OriRate=1, PctDisc=10");
    clsQuotation data;
    ASSERT_TRUE(data.FindData(QStringLiteral("QT-1")));
    // The window edits the current row of the opened list, so the data object has to be filled and
    // its list opened before the window is shown.
    data.Periode1 = data.Periode2 = QDate(2026, 3, 10);
    data.OpenData();
    open(data, false, [&](QWin* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Quotation"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("QT-1"));
        // 2 x 100 less 10 % is 180. Showing it changes nothing in the table, which still holds 200
        // at the end of the test.
        EXPECT_EQ(cell(w, 1, QWin::cJumlah), QStringLiteral("180"));  // recomputed, not the stored 200
        EXPECT_TRUE(e.enabled("cmdSave"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri10")->isReadOnly());
        // Posted on another workstation meanwhile: the change is not written.
        exec("update Inv_Quotation set Posted=1");
        // Two answers are needed: the quotation has no salesman, so that question comes before the
        // confirmation. The refusal follows after both, so the posted state is checked at the time
        // of writing and not only when the window opens.
        prompter.answer(true);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?", "Simpan perubahan data ini... ?",
                                                     "Data ini telah di posting, perubahan tidak disimpan...!!!"}));
    });
    EXPECT_EQ(scalar("select Amount from Inv_Quotation_Detail").toDouble(), 200);
    // The list is read again so that the object knows of the posting; opened on such a row, the
    // window disables Save from the start.
    data.OpenData();
    open(data, false, [&](QWin*, WindowDriver& e) { EXPECT_FALSE(e.enabled("cmdSave")); });
}

// Delete asks and removes a line or a charge; Insert adds a line below a filled last one, on the charges nothing.
TEST_P(QuotationEntryWindow, DeleteAndInsertOnTheLinesAndCharges)
{
    using namespace testsupport;
    clsQuotation data;
    open(data, true, [&](QWin* w, WindowDriver&) {
        // The key cases are shared with other grids, so only the expected behaviour is named here.
        // They work on the product and quantity columns for the lines, and on the account and
        // quantity columns for the charges.
        runLineKeyCases(prompter, w->VsGrid, QWin::cProduk, QWin::cQty,
                        lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::AddsBelowFilledLast));
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        runLineKeyCases(prompter, w->vsCharges, QWin::gAcc, QWin::gQty, lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::DoesNothing));
    });
}

// A pick fills customer and diagnosis number and puts the diagnosis's rows in place of the lines
// and charges entered so far. A later change of customer drops the number but not the lines.
TEST_P(QuotationEntryWindow, ADiagnosisReplacesTheLinesThroughItsPicker)
{
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, BpId) values (?, ?, 'SV-1', 'C1')", {sPTID, sLOID});
    for (const char* no : {"HD-1", "HD-2"})
        exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, ?, 'D', 'SV-1')",
             {sPTID, sLOID, QString::fromLatin1(no)});
    // Adds one row to a diagnosis. Its kind decides where the row goes on a pick: stock rows
    // become quotation lines and charges go to the second grid.
    const auto detail = [this](const char* no, int seq, const char* kind, const char* id, double qty, double harga, double ongkir) {
        exec("insert into Svc_Service_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, Unit, Qty, "
             "Harga, Ongkir, Keterangan) values (?, ?, ?, 'D', ?, ?, ?, ?, 'PCS', ?, ?, ?, NULL)",
             {sPTID, sLOID, QString::fromLatin1(no), seq, QString::fromLatin1(kind), QString::fromLatin1(id),
              QStringLiteral("Nama ") + QString::fromLatin1(id), qty, harga, ongkir});
    };
    detail("HD-1", 1, "Stock", "A", 2, 250000, 5000);
    detail("HD-1", 2, "Charges", "4100", 1, 75000, 0);
    // The odd capitals are intended: the kind has to be recognised whatever its case, or product B
    // would be missing from the lines.
    detail("HD-1", 3, "sTOCK", "B", 1, 40, 0);
    detail("HD-2", 1, "STOCK", "B", 3, 10, 0);
    QVariantMap asked;
    QString pick = QStringLiteral("HD-1");
    // Stands in for the diagnosis picker and answers at once with a chosen row. It is registered
    // before the window opens, as the button is disabled without it, and it refers to pick, so
    // changing that variable changes what the next click returns.
    OpenerRegistry::instance().add(QStringLiteral("frmService"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        asked = args;
        done(true, {{QStringLiteral("NoFaktur"), pick}, {QStringLiteral("bpId"), QStringLiteral("C1")}});
    });
    clsQuotation data;
    open(data, true, [&](QWin* w, WindowDriver& e) {
        ASSERT_TRUE(e.enabled("cmdDiagnosa"));
        e.typeInCell(w->VsGrid, 1, QWin::cProduk, "B");  // typed by hand before the pick: gone after it
        e.click("cmdDiagnosa");
        EXPECT_EQ(asked.value("mode").toString(), QStringLiteral("D"));
        EXPECT_EQ(asked.value("kind").toString(), QStringLiteral("1"));
        EXPECT_EQ(asked.value("lookup").toBool(), true);
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
        EXPECT_EQ(e.text("txtEntri10"), QStringLiteral("HD-1"));
        QStringList got;
        for (int r = 1; r < w->VsGrid->rows(); ++r)
            got << cell(w, r, QWin::cNo) + ":" + cell(w, r, QWin::cProduk) + ":" + cell(w, r, QWin::cCur) + ":"
                       + cell(w, r, QWin::cHarga) + ":" + cell(w, r, QWin::cDisc1) + ":" + cell(w, r, QWin::cJumlah);
        // Line A comes to 2 x (250000 + 5000) = 510000. Its discount is 0 although C1 has a scheme
        // for A, so picked lines keep the diagnosis's price. The lines are numbered afresh, B
        // being 2 and not 3, and an empty row follows for further entry.
        EXPECT_EQ(got, (QStringList{"1:A:IDR:250000:0:510000", "2:B:IDR:40:0:40", ":::::"}));
        EXPECT_EQ(w->vsCharges->textMatrix(1, QWin::gAcc), QStringLiteral("4100"));
        // The charge arrives with its account but with a price of 0, not with the 75000 of the
        // diagnosis.
        EXPECT_EQ(w->vsCharges->textMatrix(1, QWin::gHarga), QStringLiteral("0"));
        EXPECT_EQ(w->vsCharges->textMatrix(2, QWin::gAcc), QString());
        // Twice in a row: only the second diagnosis's lines.
        pick = QStringLiteral("HD-2");
        e.click("cmdDiagnosa");
        // Three rows are the heading, the one line of HD-2 and the empty row. HD-2 has no charges,
        // so the charge of HD-1 has to be gone as well.
        EXPECT_EQ(w->VsGrid->rows(), 3);
        EXPECT_EQ(cell(w, 1, QWin::cProduk), QStringLiteral("B"));
        EXPECT_EQ(w->vsCharges->textMatrix(1, QWin::gAcc), QString());
        // Another customer empties the diagnosis number and keeps the lines.
        customer(e, "C2");
        EXPECT_EQ(e.text("txtEntri10"), QString());
        EXPECT_EQ(cell(w, 1, QWin::cProduk), QStringLiteral("B"));
    });
    // The registry is a single shared instance, and the opener refers to local variables of this
    // test. Left registered, it would be called with dangling references and would enable the
    // button in other tests.
    OpenerRegistry::instance().remove(QStringLiteral("frmService"));
}

// A diagnosis picked whose customer cannot be read (the database's failure, the session cut): told once in the
// system's words, and nothing of it is taken: no customer, no diagnosis number, the lines typed stay.
TEST_P(QuotationEntryWindow, ADiagnosisWhoseCustomerCannotBeReadIsToldAndNotTaken)
{
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, BpId) values (?, ?, 'SV-1', 'C1')", {sPTID, sLOID});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, 'HD-1', 'D', 'SV-1')", {sPTID, sLOID});
    OpenerRegistry::instance().add(QStringLiteral("frmService"), [](const QVariantMap&, const OpenerRegistry::CloseHandler& done) {
        done(true, {{QStringLiteral("NoFaktur"), QStringLiteral("HD-1")}, {QStringLiteral("bpId"), QStringLiteral("C1")}});
    });
    using Fault = db::Connection::Fault;
    // Tries both a failing statement and a lost connection, because either could be mistaken for a
    // customer that does not exist.
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        clsQuotation data;
        open(data, true, [&](QWin* w, WindowDriver& e) {
            e.typeInCell(w->VsGrid, 1, QWin::cProduk, "B");
            prompter.clear();
            const quint64 before = db::Connection::failureCount();
            // The first statement after the click is the read of the customer, so this is the one
            // that fails. The arming has to follow the typing of B, which could run statements
            // itself.
            cnn().failStatement(1, fault);
            e.click("cmdDiagnosa");
            cnn().failStatement(0);
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Customer"), prompter.takeTexts());
            EXPECT_EQ(e.text("txtEntri1"), QString());
            EXPECT_EQ(e.text("txtEntri10"), QString());
            EXPECT_EQ(cell(w, 1, QWin::cProduk), QStringLiteral("B"));
            // Read again: taken.
            e.click("cmdDiagnosa");
            // The same window takes the diagnosis on the second try, after the lost connection
            // too, so the failure leaves neither the form nor the session unusable.
            EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
            EXPECT_EQ(e.text("txtEntri10"), QStringLiteral("HD-1"));
        });
    }
    OpenerRegistry::instance().remove(QStringLiteral("frmService"));
}

// The discount is looked up again whenever a code is entered, even the same one, and the result
// depends on whether the customer has a discount row and whether its scheme still exists.
TEST_P(QuotationEntryWindow, ATypedCodeTakesTheCustomersDiscountOrKeepsThePercentsWhenTheSchemeIsGone)
{
    // U's brand has a row whose scheme no longer exists; B has no row at all.
    exec("update Inv_Stock set Merek_Id='M9' where StockId='U'");
    // The row ties customer C1 and brand M9 to a scheme GONE that is not in the database, so the
    // lookup finds a row but no percents.
    exec("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
         "values (?, ?, 'C1', '', 'M9', '', 'GONE')",
         {sPTID, sLOID});
    struct Case {
        const char* code;
        QString first, second;  // the first two percents after the code is typed again over a typed 7
    };
    // A gets its scheme back, 10 and 5, in place of the typed 7. B has no row and is set to zeros.
    // For U the typed 7 stays, as there is nothing to replace it with, and the second percent is
    // 0.
    const Case cases[] = {{"A", "10", "5"}, {"B", "0", "0"}, {"U", "7", "0"}};
    clsQuotation data;
    open(data, true, [&](QWin* w, WindowDriver& e) {
        // The customer has to be entered before the products, because the discount row is found by
        // customer as well as by product.
        customer(e);
        int row = 1;
        for (const Case& c : cases) {
            e.typeInCell(w->VsGrid, row, QWin::cProduk, QString::fromLatin1(c.code));
            e.typeInCell(w->VsGrid, row, QWin::cDisc1, "7");
            // Typing the same code a second time sets off the lookup again; without it the typed 7
            // would simply stay in the cell for A and B too.
            e.typeInCell(w->VsGrid, row, QWin::cProduk, QString::fromLatin1(c.code));
            EXPECT_EQ(cell(w, row, QWin::cDisc1), c.first) << c.code;
            EXPECT_EQ(cell(w, row, QWin::cDisc2), c.second) << c.code;
            ++row;
        }
    });
}
