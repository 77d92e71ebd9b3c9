// What the brand, type, area, warehouse and unit windows add to the pattern, driven offscreen.
#include "WindowFixture.h"

#include "masters/reference/frmArea.h"
#include "masters/reference/frmGudang.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmTipe.h"
#include "masters/reference/frmUOM.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QLineEdit>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Adds nothing to MasterWindowsTest. The name of its own lets these tests be instantiated as one
// suite at the end of the file.
class MasterWindows : public MasterWindowsTest {};

// Two rules side by side: a brand or type that a product carries is refused without a question,
// while an area is asked about and then goes, even though a partner still carries its code.
TEST_P(MasterWindows, BrandAndTypeRefuseACodeThatProductsUseWhileAnAreaIsDeletedAtOnce)
{
    exec(QStringLiteral("insert into Inv_Merek (Merek_Id, Merek_Desc) values ('M1', 'Merek')"));
    exec(QStringLiteral("insert into Inv_Tipe (Tipe_Id, Tipe_Desc) values ('T1', 'Tipe')"));
    exec(QStringLiteral("insert into Inv_Area (Area_Id, Area_Desc) values ('A1', 'Area')"));
    addProduct(QStringLiteral("P1"), QStringLiteral("Merek_Id"), QStringLiteral("M1"));
    addProduct(QStringLiteral("P2"), QStringLiteral("Tipe_Id"), QStringLiteral("T1"));
    // This partner names area A1, so the area case shows that use by a partner does not hold the
    // deletion back.
    exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, AreaCode) values ('C1', 'Pelanggan', 'A1')"));

    frmMerek merek;
    frmTipe tipe;
    frmArea areas;
    // `window` and `list` point at the same object through two of its types: one is used to show
    // and close it, the other to reach its grid.
    struct Case {
        ui::ChildWindow* window;
        MasterList* list;
        QString expected;
        bool deleted;
    };
    const Case cases[] = {
        {&merek, &merek, "Kode Merek ini telah digunakan oleh produk..!!!", false},
        {&tipe, &tipe, "Kode Tipe ini telah digunakan oleh produk..!!!", false},
        {&areas, &areas, "Hapus Data Area 'A1' Ini ?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        c.window->ShowMe();
        // The answer has to be ready before the key press, because the question comes up while the
        // key is being handled. The two refusals ask nothing, so they get no answer.
        if (c.deleted)
            prompter.answer(true);
        WindowDriver(c.window).key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{c.expected});
        // Each table was given one row, so a refusal leaves 1 in the grid and a deletion leaves 0.
        EXPECT_EQ(c.list->tdbGrid->model()->rowCount(), c.deleted ? 0 : 1);
        c.window->closeWindow();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Area")), 0);
    // One brand and one type were inserted, so the sum is 2 only if both are still there; losing
    // either one would give 1.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Merek")) + count(QStringLiteral("select count(*) from Inv_Tipe")), 2);
}

TEST_P(MasterWindows, BrandKeepsItsCountryAndAreasEditOnlyByDoubleClick)
{
    exec(QStringLiteral("insert into Inv_Area (Area_Id, Area_Desc) values ('A1', 'Utara')"));
    frmArea areas;
    areas.ShowMe();
    WindowDriver a(&areas);
    a.key("tdbGrid", Qt::Key_Return);  // nothing opens
    EXPECT_TRUE(prompter.empty());
    // The handler is set before the double click, since the modal window holds that call until it
    // is closed. The checks therefore run while the window is up, and the handler must end by
    // closing it.
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Area"));
        EXPECT_EQ(e.get<QLineEdit>("txtEntri0")->maxLength(), 20);
        e.click("cmdCancel");
    });
    doubleClickRow(areas.tdbGrid, 0);
    areas.closeWindow();

    frmMerek merek;
    merek.ShowMe();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        // Typed in small letters but looked for as 'M1' after the save: the entry is expected to
        // turn the code into capitals.
        e.type("txtEntri0", "m1");
        e.type("txtEntri1", "Merek Satu");
        e.type("txtEntri2", "Jepang");
        prompter.answer(true);
        e.click("cmdSave");
        // A saved new record leaves the window open with its boxes emptied for the next one, which
        // is why Cancel is still needed to get out.
        EXPECT_EQ(e.text("txtEntri2"), QString());
        e.click("cmdCancel");
    });
    WindowDriver(&merek).click("New");
    prompter.take();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Merek where Merek_Id='M1' and Country='Jepang'")), 1);
    // The list was not shown again in between, so the new row has to arrive in the grid by the
    // time the entry window has closed.
    EXPECT_EQ(column(merek.tdbGrid, 2), QStringList{QStringLiteral("Jepang")});
    merek.closeWindow();
}

// Puts the same warehouse G1 in one kind of stock line at a time and expects each to block the
// deletion by itself, then clears the last of them and expects the deletion to go through.
TEST_P(MasterWindows, AWarehouseThatAnyStockLineNamesCannotBeDeleted)
{
    // `table` is just the label for the trace, not a database name: the adjustment and the
    // transfer both go into Inv_Adjust_Detail.
    struct Use {
        const char* table;
        const char* insert;
    };
    // In the last case the line's WareHouseId is G0 and G1 stands in WareHouseId2 alone, so a
    // check that looked at the first column only would let the deletion pass.
    const Use uses[] = {
        {"receipt line", "insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, WareHouseId) values ('OTH','K','B','PB1','G1')"},
        {"sale line", "insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId) values ('GEN','K','SJ1','S','P1','G1')"},
        {"adjustment line", "insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, WareHouseId) values ('GEN','K','A','AD1','G1')"},
        {"transfer target", "insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, WareHouseId, WareHouseId2) values ('GEN','K','M','MT1','G0','G1')"},
    };
    frmGudang list;
    for (const Use& u : uses) {
        SCOPED_TRACE(u.table);
        // Everything is emptied on each turn so that the current line is the sole one naming G1. A
        // line left from the turn before would cause the refusal in its place and hide a kind that
        // is not checked.
        exec(QStringLiteral("delete from Inv_Gudang"));
        exec(QStringLiteral("delete from Inv_Pembelian_Detail"));
        exec(QStringLiteral("delete from Inv_Penjualan_Detail"));
        exec(QStringLiteral("delete from Inv_Adjust_Detail"));
        exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values ('GEN','K','G1','Utama','U')"));
        exec(QString::fromLatin1(u.insert));
        list.ShowMe();
        // No answer is prepared: the refusal must come instead of the question, not after it.
        WindowDriver(&list).key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")});
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang")), 1);
        list.closeWindow();
    }
    // Used nowhere: asked, then deleted.
    exec(QStringLiteral("delete from Inv_Adjust_Detail"));
    // G1 is still in the table from the last turn. The receipt and sale lines were cleared when
    // that turn began, so with the adjustment lines gone nothing names it.
    list.ShowMe();
    prompter.answer(true);
    WindowDriver(&list).key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Gudang 'G1' Ini ?")});
    EXPECT_EQ(list.tdbGrid->model()->rowCount(), 0);
    list.closeWindow();
}

TEST_P(MasterWindows, TheWarehouseShortCodeIsRequiredAndTakesNoMoreThanItsColumnHolds)
{
    frmGudang list;
    list.ShowMe();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "g1");
        e.type("txtEntri1", "Gudang Utama");
        // The short code is still empty here. The save must stop before its question, and the
        // focus must land on the box that needs filling.
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{QStringLiteral("Kode Gudang untuk dicetak di surat jalan tidak boleh kosong...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri2"));
        // Fourteen letters are typed and the box keeps the first ten, A to J, so nothing too long
        // reaches the save.
        e.type("txtEntri2", "ABCDEFGHIJKLMN");
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("ABCDEFGHIJ"));
        e.click("chkProduksi");
        prompter.answer(true);
        e.click("cmdSave");
        e.click("cmdCancel");
    });
    WindowDriver(&list).click("New");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Gudang ini... ?")});
    // Checks in one row what the window made of the input: the code in capitals, the ten letters
    // kept, the ticked box as Procen 1, and the company, which was never typed.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang where Gudang_Id='G1' and ShortCode='ABCDEFGHIJ' "
                                   "and Procen=1 and PTID='GEN'")),
              1);
    list.closeWindow();
}

// The note of the last save goes as the next save begins: a save that failed (the server gone), or that was
// refused, never stands under the "tersimpan" of the one before; the save after it writes the note anew.
TEST_P(MasterWindows, AFailedSaveDoesNotStandUnderTheLastSavedNote)
{
    frmGudang list;
    list.ShowMe();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        // Fills all the boxes each time, because a successful save may leave them empty. Typing
        // replaces what is there: in the second round G2 is typed over the G2 left by the failed
        // save and still reads G2.
        const auto typeWarehouse = [&](const char* id) {
            e.type("txtEntri0", QString::fromLatin1(id));
            e.type("txtEntri1", QStringLiteral("Gudang"));
            e.type("txtEntri2", QStringLiteral("K"));
        };
        typeWarehouse("G1");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Gudang ini... ?")});
        EXPECT_EQ(e.text("lblSaved"), QStringLiteral("Data Gudang G1 tersimpan"));

        const struct {
            const char* name;
            db::Connection::Fault fault;
        } faults[] = {{"failed", db::Connection::Fault::Error}, {"server gone", db::Connection::Fault::ConnectionLost}};
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            typeWarehouse("G2");
            // The question is answered yes so that the save gets as far as the database, where the
            // failure is waiting.
            prompter.answer(true);
            // Armed right before the click, so that the first statement of the save itself is the
            // one that fails. Zero disarms it again, before the next save could run into it.
            cnn().failStatement(1, f.fault);
            e.click("cmdSave");
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            EXPECT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();  // the question, the failure
            EXPECT_EQ(e.text("lblSaved"), QString());
            EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("G2")) << "what was typed stays";
            // A save not confirmed does not bring the old note back either.
            prompter.answer(false);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data Gudang ini... ?")});
            EXPECT_EQ(e.text("lblSaved"), QString());
        }
        // Nothing is typed again: the boxes still hold G2 from the failed and declined attempts,
        // and this save must succeed with them, even after the session was cut.
        prompter.answer(true);
        e.click("cmdSave");
        prompter.takeTexts();
        EXPECT_EQ(e.text("lblSaved"), QStringLiteral("Data Gudang G2 tersimpan"));
        e.click("cmdCancel");
    });
    WindowDriver(&list).click("New");
    prompter.clear();
    // G1 and the one G2 saved at the end. A third row, or an "already exists" refusal above, would
    // mean that a failed attempt had written something.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Gudang")), 2);
    list.closeWindow();
}

// The list keeps its entry window between showings: opened to edit a record after another was saved, the window
// says nothing of that save (it speaks of its own record only).
TEST_P(MasterWindows, AnEditOpensWithoutTheNoteOfTheRecordSavedBefore)
{
    exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values ('GEN','K','G1','Utama','U')"));
    frmGudang list;
    list.ShowMe();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "W3");
        e.type("txtEntri1", "Gudang Tiga");
        e.type("txtEntri2", "W3");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.takeTexts();
        EXPECT_EQ(e.text("lblSaved"), QStringLiteral("Data Gudang W3 tersimpan"));
        e.click("cmdCancel");
    });
    WindowDriver(&list).click("New");
    prompter.clear();
    // The row is found by its code because W3 is now in the list as well, and the position of G1
    // should not be assumed. Edit opens the record of the selected row, so this click must come
    // first.
    clickRow(list.tdbGrid, column(list.tdbGrid, 0).indexOf(QStringLiteral("G1")));
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("G1"));
        EXPECT_EQ(e.text("lblSaved"), QString()) << "the edit of G1 speaks of W3";
        e.click("cmdCancel");
    });
    WindowDriver(&list).click("Edit");
    prompter.clear();
    // Opened for the next new record, it starts without a note too.
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.text("lblSaved"), QString());
        e.click("cmdCancel");
    });
    WindowDriver(&list).click("New");
    prompter.clear();
    list.closeWindow();
}

// Follows one conversion of BOX through its whole life (added, refused as a duplicate, edited,
// deleted) and then tries to delete the unit itself. The windows are nested, so each handler is
// set just before the click that opens its window.
TEST_P(MasterWindows, ConversionsOfAUnitAreKeptFromTheUnitList)
{
    for (const char* id : {"BOX", "PCS", "LSN"})
        // Units of the login company and location, as the unit master writes them: the conversion targets.
        exec(QStringLiteral("insert into Inv_UOM (UOM_Id, UOM_Desc, PTID, LOID) values (?, 'Satuan', 'GEN', 'K')"),
             {QString::fromLatin1(id)});
    frmUOM units;
    units.ShowMe();
    WindowDriver u(&units);
    clickRow(units.tdbGrid, column(units.tdbGrid, 0).indexOf(QStringLiteral("BOX")));
    u.key("tdbGrid", Qt::Key_Return);  // Enter does nothing in the unit list
    EXPECT_TRUE(prompter.empty());

    onNextModal([&](QWidget* dtl) {
        WindowDriver c(dtl);
        c.show();
        EXPECT_EQ(dtl->windowTitle(), QStringLiteral("Konversi Satuan Barang BOX"));
        // The grid belongs to the conversion window, so the pointer is good only inside this
        // handler. It is used again after each entry window closes.
        auto* grid = c.get<QTableView>("tdbGrid");
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tambah Data Konversi"));
            EXPECT_FALSE(e.enabled("txtEntri0"));
            EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("BOX"));
            auto* targets = e.get<QComboBox>("cboConv");
            // Three units exist and BOX cannot convert to itself, which leaves PCS and LSN.
            EXPECT_EQ(targets->count(), 2);
            EXPECT_EQ(targets->findText(QStringLiteral("BOX")), -1);
            EXPECT_EQ(e.get<ui::NumericBox>("tdbRasio")->value(), 1.0);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Satuan Konversi tidak boleh kosong...!!!")});
            EXPECT_EQ(e.focusedName(), QStringLiteral("cboConv"));
            e.choose("cboConv", "PCS");
            e.type("tdbRasio", "12");
            prompter.answer(true);
            e.click("cmdSave");
            EXPECT_TRUE(dlg->isVisible());
            // After a save the ratio goes back to 1 but the chosen target stays, so pressing Save
            // again sends the same pair once more.
            EXPECT_EQ(e.get<ui::NumericBox>("tdbRasio")->value(), 1.0);
            EXPECT_EQ(e.text("cboConv"), QStringLiteral("PCS"));
            prompter.answer(true);
            e.click("cmdSave");  // the same pair again
            // The duplicate is found only after the operator has confirmed, hence two questions
            // before the refusal.
            EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data konversi ini... ?",
                                                          "Simpan perubahan data konversi ini... ?",
                                                          "UOM Conv ID 'PCS' already exists...!!!"}));
            e.click("cmdCancel");
        });
        c.click("New");
        EXPECT_EQ(column(grid, 2), QStringList{QStringLiteral("PCS")});

        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Konversi"));
            EXPECT_FALSE(e.enabled("cboConv"));
            EXPECT_EQ(e.text("cboConv"), QStringLiteral("PCS"));
            // Still the 12 of the first save: the refused second one, which carried a ratio of 1,
            // did not overwrite it.
            EXPECT_EQ(e.get<ui::NumericBox>("tdbRasio")->value(), 12.0);
            e.type("tdbRasio", "10");
            prompter.answer(true);
            e.click("cmdSave");
            // Unlike a new record, an edit closes its window once saved, so no Cancel follows
            // here.
            EXPECT_FALSE(dlg->isVisible());
        });
        c.click("Edit");
        prompter.take();
        // The table holds the reciprocal of what the window shows: 10 typed is stored as 1/10 =
        // 0.1. The comparison allows a tiny difference because 0.1 has no exact binary form.
        EXPECT_NEAR(scalar(QStringLiteral("select Rasio from Inv_UOM_Detail where UOM_Id='PCS'")).toDouble(), 0.1, 1e-12);

        prompter.answer(true);
        c.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Konversi Satuan Barang Ini ?")});
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // Closing the conversion window lets the click on Konversi return; the checks after that
        // click run only then.
        dtl->close();
    });
    u.click("Konversi");
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_UOM_Detail")), 0);

    // A unit that a product carries is not deleted.
    addProduct(QStringLiteral("P1"), QStringLiteral("Unit"), QStringLiteral("BOX"));
    u.show();
    // BOX is still the selected row, and its conversion has already been deleted, so the product
    // is what holds it back.
    u.key("tdbGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Satuan ini telah digunakan oleh produk..!!!")});
    units.closeWindow();
}

}  // namespace

// Tests written with TEST_P run only once their suite is instantiated; without this line none of
// the cases above would be executed.
ERP_DB_TEST_SUITE(MasterWindows);
