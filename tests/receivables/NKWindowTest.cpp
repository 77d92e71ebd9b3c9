// The credit-note entry window driven offscreen: returns taken from the offer and saved, the checks of a save
// in order, the kind decided by the window's state.
#include "ARFixture.h"

#include "NoteSaveChecks.h"
#include "OrderTakeOverChecks.h"
#include "LineKeyCases.h"
#include "PastedTexts.h"
#include "TableContents.h"
#include "TaxRecordChecks.h"
#include "WindowDriver.h"
#include "core/FailureReport.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "receivables/clsNK.h"
#include "receivables/frmNKIn.h"
#include "sales/frmOrderJual.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <tuple>

using testsupport::WindowDriver;
using C = frmNKIn;

namespace {

class NKWindow : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        for (const auto& [key, acc] : {std::pair{"RETURJUAL", "4-1100"}, std::pair{"DPJUAL", "2-1300"},
                                       std::pair{"PIUTANG", "1-1300"}, std::pair{"DISCJUAL", "4-1200"},
                                       std::pair{"PPNKELUARAN", "2-1200"}})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sari')", {sPTID, sLOID});
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        for (const char* no : {"R-1", "R-2", "R-3"})
            addSale(no, QDate(2026, 3, 2), true, "C1", "IDR", false, "R", "0", 1000);
    }
    QString number(int n) const { return QStringLiteral("NK-260310%1").arg(n, 3, 10, QLatin1Char('0')); }
    // Opens a new note and runs `steps` in it; `typedLeft`: the steps leave typed changes unsaved, so that
    // leaving the window asks first (answered Yes).
    void newNote(const std::function<void(frmNKIn*, WindowDriver&)>& steps, bool typedLeft = false)
    {
        clsNK data;
        frmNKIn w;
        w.ShowMe(&data, true);
        ASSERT_TRUE(w.isVisible());
        WindowDriver e(&w);
        e.show();
        steps(&w, e);
        if (typedLeft)
            discardTyped(&w);
        else if (w.isVisible())
            e.click("&Cancel");
    }
    void customer(WindowDriver& e)
    {
        e.type("txtEntri1", "C1");
        e.focus("txtEntri8");
    }
    // A note of customer C1 by salesman Sari over return R-1, with its tax number: ready to save.
    void typeNoteOverR1(frmNKIn* w, WindowDriver& e)
    {
        customer(e);
        e.choose("cboSales", "Sari");
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        ASSERT_EQ(w->vsDetail->textMatrix(1, C::cGrn), QStringLiteral("R-1"));
        w->vsDetail->setChecked(1, C::cCek, true);
        e.click("cmdOk");
        e.type("txtTaxNo", "010.000-26.00000001");
    }
};
ERP_DB_TEST_SUITE(NKWindow);

// A tax number keeps no half of a surrogate pair, pasted (the box drops it) or held by the box (the save drops
// it); an emoji, a quote and a backslash are stored as they are. One note per case, over a return of its own.
// Delete asks and removes a return line; Insert adds none. The lines take no edit in the window: an editor is
// opened on them all the same, where neither key does anything.
TEST_P(NKWindow, DeleteAndInsertOnTheLines)
{
    using namespace testsupport;
    newNote([&](frmNKIn* w, WindowDriver&) {
        runLineKeyCasesOpeningEditors(prompter, w->VsGrid, C::cGrn, C::cDPP, lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::DoesNothing));
    });
}

TEST_P(NKWindow, ATaxNumberIsStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    for (int r = 4; r <= 8; ++r)
        addSale(QStringLiteral("R-%1").arg(r), QDate(2026, 3, 2), true, "C1", "IDR", false, "R", "0", 1000);
    int n = 0;
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            const QString ret = QStringLiteral("R-%1").arg(++n);
            newNote([&](frmNKIn* w, WindowDriver& e) {
                customer(e);
                e.choose("cboSales", "Sari");
                w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
                for (int r = 1; r < w->vsDetail->rows(); ++r)
                    if (w->vsDetail->textMatrix(r, C::cGrn) == ret)
                        w->vsDetail->setChecked(r, C::cCek, true);
                e.click("cmdOk");
                ASSERT_EQ(w->VsGrid->rows(), 2);
                EXPECT_EQ(testsupport::enter(e, QStringLiteral("txtTaxNo"), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted);
                prompter.answer(true);
                e.click("cmdSave");
                EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
            });
            EXPECT_EQ(scalar("select t.TaxNo from Inv_Tax t where t.Type='R' and exists (select 1 from Inv_Tax_Detail d where "
                             "d.PTID=t.PTID and d.LOID=t.LOID and d.Autono=t.Autono and d.GRNNO=?)",
                             {ret})
                          .toString(),
                      c.stored);
        }
    }
}

TEST_P(NKWindow, ANoteOverTickedReturnsIsSavedAndTheWindowStartsTheNext)
{
    newNote([&](frmNKIn* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Nota Kredit"));
        EXPECT_EQ(e.text("txtEntri0"), number(1));
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("4-1100"));
        // The offer wants a customer first.
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Customer Harus Diisi...!!!"});
        customer(e);
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Satu"));
        e.choose("cboSales", "Sari");
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        ASSERT_EQ(w->vsDetail->rows(), 4);
        w->vsDetail->setChecked(1, C::cCek, true);
        w->vsDetail->setChecked(3, C::cCek, true);
        e.click("cmdOk");
        ASSERT_EQ(w->VsGrid->rows(), 3);
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cGrn), QStringLiteral("R-1"));
        EXPECT_EQ(w->VsGrid->textMatrix(2, C::cGrn), QStringLiteral("R-3"));
        // Copied twice: refused.
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        w->vsDetail->setChecked(1, C::cCek, true);
        e.click("cmdOk");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Retur R-1 sudah ada di detail...!!!"});
        EXPECT_EQ(w->VsGrid->rows(), 3);
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 2000);
        EXPECT_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 220);
        EXPECT_FALSE(e.enabled("cboUang"));
        // Deleting a line asks, then the figures follow.
        w->VsGrid->setFocus();
        w->VsGrid->select(2, C::cGrn);
        prompter.answer(true);
        e.key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1000);
        w->findChild<ui::TabStrip*>("SSTab2")->setCurrentIndex(1);
        for (int r = 1; r < w->vsDetail->rows(); ++r)
            if (w->vsDetail->textMatrix(r, C::cGrn) == QLatin1String("R-3"))
                w->vsDetail->setChecked(r, C::cCek, true);
        e.click("cmdOk");
        // VAT needs the tax number.
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur Pajak Tidak boleh kosong...!!!"});
        EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab1")->currentIndex(), 1);
        e.type("txtTaxNo", "010.000-26.00000001");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_EQ(e.text("txtEntri0"), number(2));
        EXPECT_EQ(w->VsGrid->rows(), 1);
        EXPECT_TRUE(e.enabled("cboUang"));
    });
    const QString no = number(1);
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and NoFaktur=? and IsARModul='1' and JlhFaktur=2000 and PPN=220 "
                    "and PCTPPN=11 and CUST_ID='C1' and Sales_Id='S1' and acc_pendapatan='4-1100' and TotalDPP_IDR=2000 "
                    "and TotalPPN_IDR=220 and GLDate=? and Posted=0",
                    {no, QDate(2026, 3, 10)}),
              1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where Tipe='R' and NoFaktur=? and GRNNO in ('R-1','R-3')", {no}), 2);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='R' and TaxNo='010.000-26.00000001' and TaxForm='STD'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R'", {no}), 2);
}

// The save through the window, new and changed, as its statements fail in turn: each failure told, nothing of
// the note, its lines or its tax record written, until it goes through; a note posted meanwhile is refused.
TEST_P(NKWindow, ASaveIsWholeOrNothingNewAndChanged)
{
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QString no = number(1);
    newNote([&](frmNKIn* w, WindowDriver& e) {
        ASSERT_NO_FATAL_FAILURE(typeNoteOverR1(w, e));
        const int n = testsupport::saveAsStatementsFail(cnn(), prompter, e, tables,
                                                        [&] { return count("select count(*) from Inv_AR where NoFaktur=?", {no}) == 1; });
        EXPECT_GT(n, 3);
    });
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur=? and GRNNO='R-1'", {no}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R'", {no}), 1);

    clsNK data;
    data.Periode1 = QDate(2026, 3, 1);
    data.Periode2 = QDate(2026, 3, 31);
    data.OpenData();
    for (const bool postedMeanwhile : {false, true}) {
        SCOPED_TRACE(postedMeanwhile ? "posted meanwhile" : "changed");
        frmNKIn w;
        w.ShowMe(&data, false);
        ASSERT_TRUE(w.isVisible());
        WindowDriver e(&w);
        e.show();
        ASSERT_EQ(e.text("txtEntri0"), no);
        e.type("txtEntri8", postedMeanwhile ? "diubah lagi" : "diubah");
        if (postedMeanwhile) {
            testsupport::savePostedMeanwhileRefused(cnn(), prompter, e, &w, "Inv_AR", no, tables,
                                                    "Nota Kredit ini telah diposting, perubahan tidak disimpan...!!!");
            discardTyped(&w);
            continue;
        }
        const int n = testsupport::saveAsStatementsFail(cnn(), prompter, e, tables, [&] { return !w.isVisible(); });
        EXPECT_GT(n, 3);
        EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur=? and Keterangan='diubah' and Posted=0", {no}), 1);
        EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur=? and GRNNO='R-1'", {no}), 1);
    }
}

// A stored note whose tax record cannot be read as the window opens: the window does not open as a note without
// one (its save would write a second tax record beside the stored one), the failure is told naming the window, and
// nothing is written.
TEST_P(NKWindow, ATaxRecordThatCouldNotBeReadKeepsTheWindowClosed)
{
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QString no = number(1);
    newNote([&](frmNKIn* w, WindowDriver& e) {
        ASSERT_NO_FATAL_FAILURE(typeNoteOverR1(w, e));
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    ASSERT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R'", {no}), 1);
    const QStringList before = testsupport::tableContents(cnn(), tables);
    clsNK data;
    data.Periode1 = QDate(2026, 3, 1);
    data.Periode2 = QDate(2026, 3, 31);
    data.OpenData();
    const quint64 failuresBefore = db::Connection::failureCount();
    exec("alter table Inv_Tax_Detail rename to Inv_Tax_Detail_Away");
    frmNKIn w;
    w.ShowMe(&data, false);
    WindowDriver::settle();
    exec("alter table Inv_Tax_Detail_Away rename to Inv_Tax_Detail");
    testsupport::expectNotOpenedOnFailedRead(&w, failuresBefore, QStringLiteral("Inv_Tax_Detail"), prompter.takeTexts(), cnn(), tables,
                                             before);
}

// A customer that cannot be read as its code is left is told as that failure, not taken for one without terms:
// the note's terms stay as they were.
TEST_P(NKWindow, ACustomerThatCannotBeReadLeavesTheTerms)
{
    newNote([&](frmNKIn*, WindowDriver& e) {
        customer(e);
        const double terms = e.get<ui::NumericBox>("tdbTerm")->value();
        ASSERT_GT(terms, 0);
        prompter.takeTexts();
        exec("alter table Inv_Customer rename to Inv_Customer_Away");
        e.type("txtEntri1", "C2");
        e.focus("txtEntri8");
        exec("alter table Inv_Customer_Away rename to Inv_Customer");
        const QStringList told = prompter.takeTexts();
        ASSERT_FALSE(told.isEmpty());
        for (const QString& t : told)
            EXPECT_FALSE(t.contains(QLatin1String("Inv_Customer"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), terms);
    }, true);
}

TEST_P(NKWindow, TheChecksOfASaveRunInOrder)
{
    struct Case {
        const char* name;
        std::function<void(frmNKIn*, WindowDriver&)> arrange;
        QString message;
        std::function<void(frmNKIn*, WindowDriver&)> kept;  // what the check leaves in the window
    };
    auto date = [](WindowDriver& e) { return e.get<ui::DateBox>("dtpDate"); };
    const Case cases[] = {
        {"locked ledger date",
         [&](frmNKIn*, WindowDriver& e) {
             exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 5)});
             rights({{"INV_NC", "111111"}});
             date(e)->setDate(QDate(2026, 3, 5));
         },
         "Tanggal Periode Ini Telah di lock oleh supervisor ...!!!",
         [&](frmNKIn*, WindowDriver& e) { EXPECT_EQ(e.get<ui::DateBox>("dtpGLDate")->date(), QDate(2026, 3, 5)); }},
        {"number", [](frmNKIn*, WindowDriver& e) { e.get<QLineEdit>("txtEntri0")->clear(); }, "No Faktur tidak boleh kosong...!!!",
         [](frmNKIn*, WindowDriver& e) { EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0")); }},
        {"currency", [](frmNKIn*, WindowDriver& e) { e.get<QComboBox>("cboUang")->setCurrentIndex(0); },
         "Mata uang tidak Di boleh kosong...!!!", {}},
        {"foreign rate", [](frmNKIn*, WindowDriver& e) { e.get<QComboBox>("cboUang")->setCurrentText("USD"); },
         "Kurs Mata Uang Asing harus diisi...!!!", {}},
        {"foreign tax rate",
         [](frmNKIn*, WindowDriver& e) {
             e.get<QComboBox>("cboUang")->setCurrentText("USD");
             e.get<ui::NumericBox>("tdbKurs")->setValue(2);
         },
         "Kurs Mata Uang Asing untuk Pajak harus diisi...!!!", {}},
        {"customer", [](frmNKIn*, WindowDriver& e) { e.type("txtEntri1", "NOBODY"); }, "Customer tidak Di temukan...!!!", {}},
        {"accounts",
         [&](frmNKIn*, WindowDriver& e) {
             customer(e);
             e.get<QLineEdit>("txtEntri12")->clear();
         },
         "kode Perkiraan GL tidak boleh kosong...!!!", {}},
        {"amount",
         [&](frmNKIn*, WindowDriver& e) {
             customer(e);
             e.get<QCheckBox>("chkPanjar")->click();
             e.get<QLineEdit>("txtEntri9")->setText("9-9999");
         },
         "Jumlah Faktur tidak boleh kosong...!!!",
         // A down payment's revenue account is always the link account; a closed date moves the ledger date.
         [](frmNKIn*, WindowDriver& e) { EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("2-1300")); }},
        {"closed date moves the ledger date",
         [&](frmNKIn*, WindowDriver& e) {
             customer(e);
             date(e)->setDate(dCloseDate);
             e.get<ui::NumericBox>("tdbJumlah")->setValue(100);
             e.get<ui::NumericBox>("tdbJlhPPN")->setValue(11);
         },
         "No Faktur Pajak Tidak boleh kosong...!!!",
         [&](frmNKIn*, WindowDriver& e) { EXPECT_EQ(e.get<ui::DateBox>("dtpGLDate")->date(), dCloseDate.addDays(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_NC", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
        exec("delete from inv_Lock");
        newNote([&](frmNKIn* w, WindowDriver& e) {
            c.arrange(w, e);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{c.message});
            if (c.kept)
                c.kept(w, e);
        }, true);
        EXPECT_EQ(count("select count(*) from Inv_AR"), 0);
    }
}

TEST_P(NKWindow, TheKindFollowsTheWindowsState)
{
    rights({{"INV_NC", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
    for (const bool panjar : {false, true}) {
        SCOPED_TRACE(panjar ? "down payment" : "free");
        newNote([&](frmNKIn*, WindowDriver& e) {
            customer(e);
            if (panjar)
                e.get<QCheckBox>("chkPanjar")->click();
            e.type("tdbJumlah", "500");
            e.focus("tdbDisc");
            e.get<ui::NumericBox>("tdbPPN")->setValue(0);
            e.focus("tdbPPN");
            e.focus("tdbDisc");
            prompter.answer(true);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        });
    }
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and IsARModul='2' and JlhFaktur=500 and acc_pendapatan='4-1100'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and IsARModul='3' and JlhFaktur=500 and acc_pendapatan='2-1300'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 0);
}


// Ticked, the down payment's order picker fills the note from a posted sales order of the customer, and the note
// is saved as a down payment on its own account.
TEST_P(NKWindow, TheDownPaymentTakesItsOrderFromThePicker)
{
    rights({{"INV_NC", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
    addOpenSalesOrder();
    newNote([&](frmNKIn* w, WindowDriver& e) {
        EXPECT_FALSE(e.enabled("cmdOrder"));
        e.get<QCheckBox>("chkPanjar")->click();
        EXPECT_TRUE(e.enabled("cmdOrder"));
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("2-1300")) << "the down payment's account";
        e.click("cmdOrder");
        WindowDriver::settle();
        frmOrderJual* picker = w->orderPicker();
        ASSERT_TRUE(picker && picker->isVisible());
        ASSERT_EQ(picker->tdbGrid->model()->rowCount(), 1);
        picker->tdbGrid->setFocus();
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(e.text("txtEntri13"), QStringLiteral("SO-7"));
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Satu"));
        EXPECT_EQ(e.get<QComboBox>("cboSales")->currentText(), QStringLiteral("Sari"));
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 45);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1000);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 110);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 1110);
        EXPECT_FALSE(e.enabled("cboUang")) << "the order's currency";
        e.type("txtTaxNo", "010.000-26.00000005");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and IsARModul='3' and Order_No='SO-7' and CUST_ID='C1' and Sales_Id='S1' "
                    "and acc_pendapatan='2-1300' and JlhFaktur=1000 and PPN=110 and Terms=45"),
              1);
}

// The down payment's order taken over as the operator takes it: the order's number typed into the order box and
// picked from the order list that opens on it. An order brings customer, terms (and with them the due date),
// currency (then fixed), discount, VAT, salesman and amounts; an order gone before the pick (deleted at another
// workstation) clears them and proposes the company's VAT. Either way the rate is that of the currency shown at
// the note date. Every case starts from boxes that differ from what the take-over leaves; the discount amount
// typed before stays, as the take-over sets the percent alone.
TEST_P(NKWindow, TheOrderBoxTakesOverItsOrderOrClearsWithoutOne)
{
    rights({{"INV_NC", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
    // The company's VAT, told from none and from the orders' VAT.
    const struct KeptVat {
        double was = nVAT;
        ~KeptVat() { nVAT = was; }
    } keptVat;
    nVAT = 11;
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S2', 'Budi')", {sPTID, sLOID});
    // The rate at the note date (10 March) is the one of 1 March.
    exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000)", {QDate(2026, 3, 1)});
    exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 16000)", {QDate(2026, 3, 20)});
    struct Case {
        const char* name;
        bool orderGone;  // deleted after the list showed it
        QString currencyBefore;
        testsupport::TakenOrderBoxes boxes;  // the order typed, then picked, and the boxes after it
        double disc;
        QString salesman;
    };
    const Case cases[] = {
        {"an order in a foreign currency", false, "IDR", {"SO-8", "C1", "PT Satu", "USD", true, 45, 12, 1000, 120, 15000, 1070}, 5, "Sari"},
        {"an order in the home currency", false, "USD", {"SO-7", "C1", "PT Satu", "IDR", true, 15, 10, 2000, 200, 1, 2150}, 0, "Sari"},
        {"an order gone before the pick", true, "USD", {"SO-8", "", "", "USD", false, 1, nVAT, 0, 0, 15000, -50}, 0, "Budi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Order_Penjualan_Detail");
        exec("delete from Inv_Order_Penjualan");
        for (const auto& [no, cur, terms, ppn, disc, qty] : {std::tuple{"SO-7", "IDR", 15, 10, 0, 20}, std::tuple{"SO-8", "USD", 45, 12, 5, 10}}) {
            exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Terms, PctPPN, PctDisc, "
                 "JlhDisc, Posted, Closed, IsPriceNet, SendTo, PIC, Sales_Id, Sales_Id2) "
                 "values (?, ?, ?, ?, 'C1', ?, 1, ?, ?, ?, 0, 1, 0, 0, '', '', 'S1', '')",
                 {sPTID, sLOID, QString::fromLatin1(no), QDate(2026, 3, 1), QString::fromLatin1(cur), terms, ppn, disc});
            exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
                 "GudKet, Keterangan, PRNO) values (?, ?, ?, 'P1', 'PCS', ?, 100, 0, ?, '', '', '', '')",
                 {sPTID, sLOID, QString::fromLatin1(no), qty, qty * 100});
        }
        newNote([&](frmNKIn* w, WindowDriver& e) {
            customer(e);
            e.choose("cboSales", "Budi");
            testsupport::fillBeforeTakeOver(e, c.currencyBefore, 2, 500, 0);
            e.type("tdbDisc", "10");
            e.focus("txtEntri8");
            ASSERT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhDisc")->value(), 50);
            ASSERT_NO_FATAL_FAILURE(testsupport::pickTypedOrder(w, e, c.boxes.order, 2, cnn(), c.orderGone ? "Inv_Order_Penjualan" : ""));
            EXPECT_EQ(prompter.takeTexts(), QStringList{});
            testsupport::expectTakenOrderBoxes(e, c.boxes, QDate(2026, 3, 10));
            EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbDisc")->value(), c.disc);
            EXPECT_EQ(e.get<QComboBox>("cboSales")->currentText(), c.salesman);
            EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhDisc")->value(), 50);
        }, true);
    }
    EXPECT_EQ(count("select count(*) from Inv_AR"), 0);
}

// An order picked whose read then fails (the database's failure, the session cut) is told in the system's words
// with the log's reference, not taken without a word for an order that is gone: what was typed stays.
TEST_P(NKWindow, AnOrderPickedThatCannotBeReadIsTold)
{
    rights({{"INV_NC", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Terms, PctPPN, PctDisc, "
         "JlhDisc, Posted, Closed, IsPriceNet, SendTo, PIC, Sales_Id, Sales_Id2) "
         "values (?, ?, 'SO-7', ?, 'C1', 'IDR', 1, 15, 10, 0, 0, 1, 0, 0, '', '', 'S1', '')",
         {sPTID, sLOID, QDate(2026, 3, 1)});
    exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
         "GudKet, Keterangan, PRNO) values (?, ?, 'SO-7', 'P1', 'PCS', 20, 100, 0, 2000, '', '', '', '')",
         {sPTID, sLOID});
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        newNote([&](frmNKIn* w, WindowDriver& e) {
            customer(e);
            const auto box = [&](const char* name) { return e.get<ui::NumericBox>(QString::fromLatin1(name)); };
            box("tdbTerm")->setValue(20);
            box("tdbJumlah")->setValue(500);
            box("tdbJlhPPN")->setValue(55);
            prompter.takeTexts();
            const quint64 before = db::Connection::failureCount();
            ASSERT_NO_FATAL_FAILURE(testsupport::pickTypedOrder(w, e, QStringLiteral("SO-7"), 1, cnn(), QString(),
                                                                [&] { cnn().failStatement(1, fault); }));
            cnn().failStatement(0);
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Order_Penjualan"), prompter.takeTexts());
            EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
            EXPECT_DOUBLE_EQ(box("tdbTerm")->value(), 20);
            EXPECT_DOUBLE_EQ(box("tdbJumlah")->value(), 500);
            EXPECT_DOUBLE_EQ(box("tdbJlhPPN")->value(), 55);
        }, true);
    }
}

}  // namespace

namespace {

TEST_P(NKWindow, NumberKeysAndTheRemark)
{
    addInvoice({.no = "NKX007", .tipe = "R"});
    newNote([&](frmNKIn*, WindowDriver& e) {
        // Letters go in upper case; F5 completes the prefix to the next free number.
        e.type("txtEntri0", "nkx");
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("NKX"));
        e.key("txtEntri0", Qt::Key_F5);
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("NKX008"));
        // Enter moves on from a box, but stays in the remark.
        e.focus("txtEntri1");
        e.key(Qt::Key_Return);
        EXPECT_NE(e.focusedName(), QStringLiteral("txtEntri1"));
        e.focus("txtEntri8");
        e.key(Qt::Key_Return);
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri8"));
    }, true);
    EXPECT_EQ(count("select count(*) from Inv_AR"), 1);
}

}  // namespace
