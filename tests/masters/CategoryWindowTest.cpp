// The list / entry / data-class pattern through the category master, driven offscreen as an operator would.
#include "WindowFixture.h"

#include "masters/reference/frmKategori.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/ToolBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Drives the category browser, its entry window and its look-up mode by simulated typing, clicks
// and keys, then checks the grid, the messages and the Inv_Kategori rows. SetUp builds a browser
// for the test, open() shows it and codes() reads back what it lists. A test that expects to work
// in an entry window registers a handler with onNextModal first, because the click or key that
// follows opens the window and the handler works inside it. Answers are queued in prompter before
// the action that asks, and the texts are taken out afterwards, so a later check sees only newer
// ones.
class CategoryWindow : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        list = std::make_unique<frmKategori>();
    }
    void TearDown() override
    {
        // Closes and destroys the browser before the base fixture is torn down, the reverse of
        // SetUp, so it does not outlive what the base prepared.
        if (list)
            list->closeWindow();
        list.reset();
        MasterWindowsTest::TearDown();
    }
    void addCategory(const QString& id, const QString& desc, int sales = 0)
    {
        // The row goes straight into the table, past the entry window, so an open list does not
        // show it until it reads again. The fixed operator ADMIN lets the edit test recognise a
        // rewritten row.
        exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales, Operator) values (?, ?, ?, 'ADMIN')"),
             {id, desc, sales});
    }
    // Opens the browser with the rows in code order.
    WindowDriver open()
    {
        list->ShowMe();
        WindowDriver d(list.get());
        d.settle();
        return d;
    }
    // Reads column 0 in the order the grid shows it, so the index of a code here is also its row
    // number for clickRow and doubleClickRow.
    QStringList codes() { return column(list->tdbGrid, 0); }

    std::unique_ptr<frmKategori> list;
};

TEST_P(CategoryWindow, OpensWithItsLayoutAndSortChoices)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"), 1);
    WindowDriver d = open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Master Kategori"));
    EXPECT_EQ(list->subWindow()->mdiArea(), area());
    QStringList sorts;
    for (int i = 0; i < list->cboSort->count(); ++i)
        sorts << list->cboSort->itemText(i);
    EXPECT_EQ(sorts, (QStringList{"Kategori", "Description", "Operator", "Update", "Sales"}));
    EXPECT_EQ(list->cboSort->currentText(), QStringLiteral("Kategori"));
    auto* m = list->tdbGrid->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Pompa"));
    EXPECT_EQ(m->index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(list->tdbGrid->isColumnHidden(4));
    // A second ShowMe only brings the window to the front: rows added since are not read.
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"));
    list->ShowMe();
    EXPECT_EQ(m->rowCount(), 1);
}

TEST_P(CategoryWindow, AddingSeveralInOneGoClearsTheWindowForEachNextOne)
{
    WindowDriver d = open();
    // The handler has to be in place before New is clicked at the end: the entry is modal, and the
    // test body goes on only after it closes.
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tambah Data Kategori Produk"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_FALSE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        // Typed in lower case, yet the list must show K01 at the end, so the code turns to
        // capitals on its way in.
        e.type("txtEntri0", "k01");
        e.type("txtEntri1", "Pompa Air");
        e.click("chkSales");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(e.text("txtEntri0"), QString());
        EXPECT_EQ(e.text("txtEntri1"), QString());
        EXPECT_FALSE(e.checked("chkSales"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        e.type("txtEntri0", "k02");
        e.key(Qt::Key_Return);  // Enter moves on to the next box
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        e.typeHere("Pipa");
        prompter.answer(true);
        e.click("cmdSave");
        // The second save left the boxes blank, so Cancel has nothing to ask about; the texts
        // checked below are the two save questions and no third.
        e.click("cmdCancel");
    });
    d.click("New");
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data Kategori ini... ?", "Simpan perubahan data Kategori ini... ?"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K01' and IsSales=1 "
                                   "and Kategori_Desc='Pompa Air'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K02' and IsSales=0")), 1);
    QStringList shown = codes();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"K01", "K02"}));  // refreshed once the window closed
}

// A list opened while empty widens its code column to the rows it gets afterwards: a category saved through the
// entry, then one added elsewhere and read with Refresh.
TEST_P(CategoryWindow, AListOpenedEmptyFitsItsColumnsToTheRowsSavedOrReadAgain)
{
    WindowDriver d = open();
    // True when column 0 is at least as wide as ColumnFit measures for the code. The width is read
    // at call time, so one check serves before and after the rows change.
    const auto showsWhole = [this](const QString& code) {
        return list->tdbGrid->columnWidth(0) >= ui::ColumnFit::cellWidth(list->tdbGrid, code);
    };
    const QString saved = QStringLiteral("PERALATAN-LISTRIK-RUMAH");
    const QString added = QStringLiteral("PERLENGKAPAN-BENGKEL-DAN-SERVIS-MESIN");
    // If the empty list's column were already wide enough, the check after saving would pass
    // without any widening.
    ASSERT_FALSE(showsWhole(saved));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", saved);
        e.type("txtEntri1", "Listrik");
        prompter.answer(true);
        e.click("cmdSave");
        e.click("cmdCancel");
    });
    d.click("New");
    ASSERT_EQ(codes(), QStringList{saved});
    EXPECT_TRUE(showsWhole(saved)) << list->tdbGrid->columnWidth(0);
    // The second code is longer than the first, so the width reached for the first must still be
    // too small, or Refresh would have nothing to prove.
    ASSERT_FALSE(showsWhole(added));
    addCategory(added, QStringLiteral("Bengkel"));
    d.click("Refresh");
    ASSERT_EQ(codes().size(), 2);
    EXPECT_TRUE(showsWhole(added)) << list->tdbGrid->columnWidth(0);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Kategori ini... ?")});
}

TEST_P(CategoryWindow, EmptyBoxesAndADuplicateCodeKeepTheWindowOpenWithWhatWasTyped)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    WindowDriver d = open();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        // Both boxes are empty, yet only the code is reported: the checks stop at the first box
        // that fails and put the focus there.
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Kategori tidak boleh kosong...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        e.type("txtEntri0", "K01");
        e.type("txtEntri1", "   ");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Keteragan Kategori tidak boleh kosong...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        e.type("txtEntri1", "Lain");
        prompter.answer(false);  // No stops quietly
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Kategori ini... ?")});
        // The duplicate is reported only after the question is answered Yes, which is why this one
        // click gives two texts. The refusal sends the focus to the code and leaves both boxes as
        // typed.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data Kategori ini... ?",
                                                      "Kategori ID 'K01' already exists...!!!"}));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("K01"));
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("Lain"));
        prompter.answer(true);
        e.key(Qt::Key_Escape);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
        EXPECT_FALSE(dlg->isVisible());
    });
    d.click("New");
    EXPECT_EQ(scalar(QStringLiteral("select Kategori_Desc from Inv_Kategori")).toString(), QStringLiteral("Pompa"));
}

// Escape, Cancel and the close box ask before typed data goes; what the window showed when it opened or last
// saved goes without a question.
TEST_P(CategoryWindow, ClosingWithTypedDataAsksFirst)
{
    const QString question = QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?");
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    struct Case {
        const char* name;
        bool isNew;
        std::function<void(WindowDriver&)> change;  // none: nothing typed
        std::function<void(WindowDriver&)> close;
        bool asks;
    };
    const auto escape = [](WindowDriver& e) { e.key(Qt::Key_Escape); };
    const auto cancel = [](WindowDriver& e) { e.click("cmdCancel"); };
    const auto closeBox = [](WindowDriver& e) {
        // What the window system sends for a click on the close box: a close event to the window's handle.
        QCloseEvent event;
        // sendEvent delivers at once, so the event may live on the stack; settle then lets the
        // window react before the checks look at it.
        QApplication::sendEvent(e.window()->windowHandle(), &event);
        WindowDriver::settle();
    };
    const QList<Case> cases{
        {"new, nothing typed", true, {}, escape, false},
        {"new, a code typed", true, [](WindowDriver& e) { e.type("txtEntri0", "K09"); }, escape, true},
        {"new, a name typed, Cancel", true, [](WindowDriver& e) { e.type("txtEntri1", "Pipa"); }, cancel, true},
        {"new, a tick, close box", true, [](WindowDriver& e) { e.click("chkSales"); }, closeBox, true},
        {"new, typed and saved", true,
         [this](WindowDriver& e) {
             // After the save the window is blank and counts as unchanged, so Escape closes it
             // silently. K05 is the one row this table adds.
             e.type("txtEntri0", "K05");
             e.type("txtEntri1", "Kran");
             prompter.answer(true);
             e.click("cmdSave");
             // Takes the save question out, since the branch without a question requires the
             // prompter to be empty.
             prompter.take();
         },
         escape, false},
        {"edit, unchanged", false, {}, escape, false},
        {"edit, name changed", false, [](WindowDriver& e) { e.type("txtEntri1", "Pompa Air"); }, escape, true},
        {"edit, typed back as it was", false,
         [](WindowDriver& e) {
             // What counts is the content, not that something was typed: Pompa becomes X and then
             // Pompa again, and no question comes. A call to type replaces the whole text of the
             // box.
             e.type("txtEntri1", "X");
             e.type("txtEntri1", "Pompa");
         },
         cancel, false},
    };
    WindowDriver d = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            if (c.change)
                c.change(e);
            if (c.asks) {
                // No keeps the window open with what was typed; Yes closes it.
                const QStringList typed{e.text("txtEntri0"), e.text("txtEntri1")};
                // The window is closed twice, first answered No and then Yes; the question must
                // come both times, so a No does not silence the next attempt.
                prompter.answer(false);
                c.close(e);
                EXPECT_EQ(prompter.takeTexts(), QStringList{question});
                EXPECT_TRUE(dlg->isVisible());
                EXPECT_EQ((QStringList{e.text("txtEntri0"), e.text("txtEntri1")}), typed);
                prompter.answer(true);
                c.close(e);
                EXPECT_EQ(prompter.takeTexts(), QStringList{question});
            } else {
                c.close(e);
                EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
            }
            EXPECT_FALSE(dlg->isVisible());
        });
        // Edit works on the list's current row. The edit cases rely on that being K01, whose name
        // they type back as Pompa, even after K05 has been added.
        d.click(c.isNew ? "New" : "Edit");
    }
    // Nothing unsaved reached the table; the saved one did.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select Kategori_Desc from Inv_Kategori where Kategori_Id='K01'")).toString(), QStringLiteral("Pompa"));
    EXPECT_EQ(scalar(QStringLiteral("select Kategori_Desc from Inv_Kategori where Kategori_Id='K05'")).toString(), QStringLiteral("Kran"));
}

TEST_P(CategoryWindow, EditingLocksTheCodeWritesTheRowAndClosesKeepingTheCurrentRow)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"), 1);
    addCategory(QStringLiteral("K03"), QStringLiteral("Kran"));
    WindowDriver d = open();
    clickRow(list->tdbGrid, codes().indexOf(QStringLiteral("K02")));
    // The user changes after the rows were stored as ADMIN, so an Operator of BUDI can only come
    // from this edit.
    sys().userid = QStringLiteral("BUDI");
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Kategori Produk"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("K02"));
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("Pipa"));
        EXPECT_TRUE(e.checked("chkSales"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        e.type("txtEntri1", "Pipa PVC");
        e.click("chkSales");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_FALSE(dlg->isVisible());
    });
    // Enter on the grid opens the entry for the current row. The call returns once the window has
    // closed, so the checks below see the saved row.
    d.key("tdbGrid", Qt::Key_Return);
    prompter.take();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori where Kategori_Id='K02' and Kategori_Desc='Pipa PVC' "
                                   "and IsSales=0 and Operator='BUDI'")),
              1);
    EXPECT_EQ(current(list->tdbGrid, 0), QStringLiteral("K02"));
    EXPECT_EQ(current(list->tdbGrid, 1), QStringLiteral("Pipa PVC"));
    EXPECT_EQ(current(list->tdbGrid, 2), QStringLiteral("BUDI"));

    // A double click edits as well; cancelling writes nothing.
    onNextModal([&](QWidget* dlg) {
        EXPECT_EQ(WindowDriver(dlg).text("txtEntri0"), QStringLiteral("K03"));
        WindowDriver(dlg).click("cmdCancel");
    });
    doubleClickRow(list->tdbGrid, codes().indexOf(QStringLiteral("K03")));
}

TEST_P(CategoryWindow, DeleteIsRefusedWhileAProductUsesTheCodeAndAskedOtherwise)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    addCategory(QStringLiteral("K02"), QStringLiteral("Pipa"));
    // The product holds the code as k01 while the category is K01; the delete must still find the
    // use, so case does not count.
    addProduct(QStringLiteral("P1"), QStringLiteral("Kategori_Id"), QStringLiteral("k01"));
    WindowDriver d = open();
    clickRow(list->tdbGrid, codes().indexOf(QStringLiteral("K01")));
    d.key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Kategori ini telah terdapat stock..!!!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 2);

    clickRow(list->tdbGrid, codes().indexOf(QStringLiteral("K02")));
    // The same row is tried twice: No must leave both rows, Yes leaves only K01. The button is
    // used for the first try and the Delete key for the second.
    prompter.answer(false);
    d.click("Delete");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Kategori 'K02' Ini ?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 2);
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_Delete);
    prompter.take();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("K01")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 1);
    EXPECT_TRUE(list->tdbGrid->hasFocus());
}

TEST_P(CategoryWindow, SearchSeeksInTheChosenColumnAndSortingPutsTheHighestFirst)
{
    addCategory(QStringLiteral("K01"), QStringLiteral("Anting"));
    addCategory(QStringLiteral("K02"), QStringLiteral("Kran"));
    addCategory(QStringLiteral("K03"), QStringLiteral("Selang"));
    addCategory(QStringLiteral("K04"), QStringLiteral("O'Ring"));
    WindowDriver d = open();
    // The first three cases below count on this rising order, so the test stops here if it is not
    // met.
    ASSERT_EQ(codes(), (QStringList{"K01", "K02", "K03", "K04"}));
    struct Case {
        QString column, text, landsOn;
    };
    // The order of the cases matters: the three on Kategori run in the opening order, and only the
    // last changes the sorting. For K025, the codes K01 and K02 are below the text and K03 is the
    // first that is not.
    const Case cases[] = {
        {"Kategori", "k02", "K02"},     // the first row not below the text, without regard to case
        {"Kategori", "K025", "K03"},    // the next one up
        {"Kategori", "Z", "K04"},       // beyond every code: the last row
        {"Description", "O'R", "K04"},  // sorted by name, highest first: still O'Ring, not the first row (Selang)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Choosing a sort column puts its highest value first, so Kategori, already shown at the
        // start, is not chosen again; that would turn the codes round before the searches.
        if (list->cboSort->currentText() != c.column)
            d.choose("cboSort", c.column);
        d.type("txtCari", c.text);
        d.key(Qt::Key_Return);
        EXPECT_EQ(current(list->tdbGrid, 0), c.landsOn);
        EXPECT_EQ(d.text("txtCari"), QString());
        EXPECT_TRUE(list->tdbGrid->hasFocus());
    }
    EXPECT_EQ(column(list->tdbGrid, 1), (QStringList{"Selang", "O'Ring", "Kran", "Anting"}));
    // Makes K02 the current row before the list is sorted by code and refreshed, so the last check
    // can tell that the selection survived both.
    clickRow(list->tdbGrid, codes().indexOf(QStringLiteral("K02")));
    d.choose("cboSort", "Kategori");
    EXPECT_EQ(codes(), (QStringList{"K04", "K03", "K02", "K01"}));
    // A refresh keeps the order and the row.
    addCategory(QStringLiteral("K00"), QStringLiteral("Baru"));
    d.click("Refresh");
    EXPECT_EQ(codes(), (QStringList{"K04", "K03", "K02", "K01", "K00"}));
    EXPECT_EQ(current(list->tdbGrid, 0), QStringLiteral("K02"));
    EXPECT_TRUE(prompter.empty());
}

TEST_P(CategoryWindow, ThePickerLandsOnTheSeekValueAndHandsThePickedRowToTheCaller)
{
    for (const char* id : {"K01", "K02", "K03"})
        addCategory(QString::fromLatin1(id), QStringLiteral("Kategori ") + QString::fromLatin1(id));
    clsKategori callers;
    QList<bool> closes;
    // MeClose carries true when a row was picked and false when the window was just closed.
    // Collecting the values also shows how often it fired.
    QObject::connect(list.get(), &ui::ChildWindow::MeClose, [&](bool picked) { closes << picked; });

    struct Case {
        QString seek, landsOn;
    };
    // K02 is found exactly, an empty value starts on the first row, and K9, beyond K03, lands on
    // the last.
    for (const Case& c : {Case{"K02", "K02"}, Case{"", "K01"}, Case{"K9", "K03"}}) {
        list->ShowLookUp(&callers, c.seek);
        WindowDriver::settle();
        EXPECT_EQ(current(list->tdbGrid, 0), c.landsOn) << c.seek.toStdString();
        list->closeWindow();
    }
    EXPECT_EQ(closes, (QList<bool>{false, false, false}));
    closes.clear();

    list->ShowLookUp(&callers, QStringLiteral("K02"));
    WindowDriver d(list.get());
    // In the look-up, Enter picks the current row instead of opening the entry for it as the
    // browser does.
    d.key("tdbGrid", Qt::Key_Return);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_EQ(callers.ID(), QStringLiteral("K02"));
    EXPECT_EQ(callers.Description(), QStringLiteral("Kategori K02"));

    // The next showing reports only itself; a double click picks too.
    list->ShowLookUp(&callers, QStringLiteral("K01"));
    // Three showings since the list was cleared: the pick of K02, this one closed without a pick,
    // and the double click, which gives true, false, true. Rows count from zero, so row 2 is K03.
    list->closeWindow();
    list->ShowLookUp(&callers, QString());
    doubleClickRow(list->tdbGrid, 2);
    EXPECT_EQ(closes, (QList<bool>{true, false, true}));
    EXPECT_EQ(callers.ID(), QStringLiteral("K03"));
}

TEST_P(CategoryWindow, AnEmptyListAndMissingRights)
{
    WindowDriver d = open();
    d.click("Edit");
    d.click("Delete");
    d.key("tdbGrid", Qt::Key_Return);
    d.choose("cboSort", "Description");
    EXPECT_TRUE(prompter.empty());  // nothing happens, nothing is refused

    addCategory(QStringLiteral("K01"), QStringLiteral("Pompa"));
    d.click("Refresh");
    // The rights change while the list is already open, and the clicks that follow must obey them.
    // K01 is listed by now, so the refusals come from the rights and not from an empty list.
    loginWithRights(QStringLiteral("INV_KATEGORI"), QStringLiteral("000100"));
    d.click("New");
    d.click("Edit");
    d.key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Maaf, anda tidak berhak untuk menambah data ini...!!!",
                                                  "Maaf, anda tidak berhak untuk merubah data ini...!!!",
                                                  "Maaf, anda tidak berhak untuk menghapus data ini...!!!"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Kategori")), 1);
}

}  // namespace

// TEST_P only describes the tests; they run once the suite is instantiated with its parameters, so
// the fixture has to be named here.
ERP_DB_TEST_SUITE(CategoryWindow);
