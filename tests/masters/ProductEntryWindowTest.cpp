// The product entry driven offscreen from the product list: validation order, the code drawn at save, the
// margin and set-flag rules, the boxes hidden by rights, and the values every save fixes.
#include "WindowFixture.h"

#include "masters/products/frmStock.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Drives the entry through a real frmStock list over seeded master tables. New or Return on the
// grid opens the entry as a modal dialog and comes back after it closes, so a test hands its steps
// to onNextModal before the click or key that opens it. Answers for the prompter are queued the
// same way, ahead of the click that asks. Checks on the tables follow once the dialog is gone.
class ProductEntry : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        // The codes expected below are built from these short ids: the category twice, the brand
        // three times, a hyphen and a five-digit counter. Category AB with brand X gives
        // ABABXXX-00001, and KX with Y gives KXKXYYY-00001, so changing an id here changes the
        // expected codes.
        exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id) values ('AB'), ('KX')"));
        exec(QStringLiteral("insert into Inv_Merek (Merek_Id) values ('X'), ('Y')"));
        exec(QStringLiteral("insert into Inv_Tipe (Tipe_Id) values ('T1')"));
        exec(QStringLiteral("insert into Inv_UOM (UOM_Id) values ('BOX'), ('PCS')"));
        exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah'), ('USD', 'Dollar')"));
        list = std::make_unique<frmStock>();
    }
    void TearDown() override
    {
        // The list is created last in SetUp, and gtest runs TearDown even when SetUp ended early,
        // so the pointer may still be null here.
        if (list)
            list->closeWindow();
        // The window goes before the base fixture is torn down, the reverse of the order in which
        // SetUp built them.
        list.reset();
        MasterWindowsTest::TearDown();
    }
    // The driver is built on the raw list pointer, so it may be used only while the list lives.
    WindowDriver open()
    {
        list->ShowMe();
        WindowDriver d(list.get());
        d.settle();
        return d;
    }
    // A stored product as an earlier save would have left it.
    void stored(const QString& id, double hbeli, double margin, int isBuild = 0)
    {
        // The values are chosen so that a kept column can be told from a recomputed or reset one.
        // HJualA is 555, which no margin used here would give (900 plus 10 percent is 990). HJualF
        // 50 and PHJualC 7 are there to be zeroed by a save. Packing 4 and IsStock 0 differ from
        // the 1 and 1 that a new product gets.
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, Kategori_Id, Merek_Id, Tipe_Id, HBeli, PHJualA, "
                            "HJualA, HJualB, HJualF, PHJualC, IsBuild, Packing, IsStock) "
                            "values (?, 'Pompa', 'PCS', 'AB', 'X', '', ?, ?, 555, 444, 50, 7, ?, 4, 0)"),
             {id, hbeli, margin, isBuild});
    }
    static double number(WindowDriver& e, const char* name) { return e.get<ui::NumericBox>(name)->value(); }
    // Edits the one product of the list with `action` and closes with Save answered yes.
    void edit(const std::function<void(WindowDriver&)>& action)
    {
        WindowDriver d = open();
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            action(e);
        });
        // Return opens the entry for the current row, and no row is chosen first, so the table
        // should hold one product. The action must leave the dialog closed, by a successful save
        // or by Cancel, or this call does not come back.
        d.key("tdbGrid", Qt::Key_Return);
        // Closing the list lets a second edit() in the same test start from a newly shown one,
        // after rights or rows have changed in between.
        list->closeWindow();
    }

    std::unique_ptr<frmStock> list;
};

TEST_P(ProductEntry, ValidationGoesInOrderAndANewProductTakesTheCodeDrawnAtSave)
{
    WindowDriver d = open();
    // Declared outside the handler because the signal's lambda holds it by reference and the
    // result is checked after the dialog has closed.
    QList<bool> closes;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        // The cast checks nothing at run time; it relies on New opening a frmStockIn.
        auto* entry = static_cast<frmStockIn*>(dlg);
        QObject::connect(entry, &frmStockIn::MeClose, [&](bool saved) { closes << saved; });
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Stock"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_TRUE(e.enabled("cmdGenerate"));
        EXPECT_EQ(e.text("cboKelompok"), QString());
        EXPECT_EQ(e.text("cboUnit"), QString());
        struct Step {
            std::function<void()> fix;
            QString message;
            QString focus;
        };
        // The steps build on each other: a step's fix cures the previous message, and the save
        // must then stop at the next rule with that one message and the focus on its box. The
        // first fix is empty because the blank window already breaks the first rule. The last sets
        // a minimum of 6 against a maximum of 5. Reordering the rows would break the chain.
        const Step steps[] = {
            {[] {}, "Nama Stock tidak boleh kosong...!!!", "txtEntri1"},
            {[&] { e.type("txtEntri1", "Pompa 'Air'"); }, "Kategori Stock tidak boleh kosong...!!!", "cboKelompok"},
            {[&] { e.choose("cboKelompok", "AB"); }, "Merek Stock tidak boleh kosong...!!!", "cboMerek"},
            {[&] { e.choose("cboMerek", "X"); }, "Unit Stock tidak boleh kosong...!!!", "cboUnit"},
            {[&] {
                 e.choose("cboUnit", "PCS");
                 e.type("tdbBatas0", "6");
                 e.type("tdbBatas1", "5");
             },
             "Qty yang dimasukkan salah...!!!", "tdbBatas0"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.message.toStdString());
            s.fix();
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{s.message});
            EXPECT_EQ(e.focusedName(), s.focus);
        }
        // The code was drawn once category and brand were there.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ABABXXX-00001"));
        e.type("tdbBatas0", "5");  // minimum equal to maximum is accepted
        // The answer no leaves the table empty and the typed values in the boxes, which the rest
        // of the test goes on using.
        prompter.answer(false);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data stock ini... ?")});
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 0);

        // "G" shows a code; the brand changed afterwards decides the code saved.
        e.click("cmdGenerate");
        // The number is 00001 again: drawing a code reserves nothing, and no row has been stored
        // under this prefix yet.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("ABABXXX-00001"));
        e.choose("cboMerek", "Y");
        // Box tdbHJual7 is stored in column HJualD, as the query at the end of the test shows; the
        // digit in a box name is not the column's letter.
        e.type("tdbHJual7", "1234.5");
        prompter.answer(true);
        e.click("cmdSave");
        // The prompts are dropped unread, so that a later takeTexts sees only what came after this
        // save.
        prompter.take();
        EXPECT_TRUE(dlg->isVisible());  // cleared for the next product
        // The window says what it saved, the code drawn at the save included.
        EXPECT_EQ(e.text("lblSaved"), QStringLiteral("Data ABABYYY-00001 tersimpan"));
        EXPECT_EQ(e.text("txtEntri0"), QString());
        EXPECT_EQ(e.text("txtEntri1"), QString());
        EXPECT_EQ(e.text("cboMerek"), QString());
        EXPECT_EQ(e.text("cboUnit"), QStringLiteral("PCS"));  // the unit stays for the next one
        EXPECT_EQ(number(e, "tdbHJual7"), 0);
        EXPECT_EQ(e.focusedName(), QStringLiteral("cboKelompok"));  // the next code starts at its category

        // No unit is chosen for the second product. The save passes because PCS was kept from the
        // first, and the counter moves from 00001 to 00002 because the first row is now stored.
        e.type("txtEntri1", "Pompa Dua");
        e.choose("cboKelompok", "AB");
        e.choose("cboMerek", "Y");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
        EXPECT_EQ(e.text("lblSaved"), QStringLiteral("Data ABABYYY-00002 tersimpan"));
        // No answer is queued: after a save the boxes are cleared, so Cancel has nothing typed to
        // ask about, although the unit is still filled.
        e.click("cmdCancel");
    });
    d.click("New");
    // Two saves followed by Cancel give a single signal, and it carries true because something was
    // saved while the window was open, even though Cancel closed it.
    EXPECT_EQ(closes, QList<bool>{true});
    // The grid holds both new codes without a click on Refresh, so the list reads its rows again
    // once the entry has closed.
    EXPECT_EQ(column(list->tdbGrid, 0), (QStringList{"ABABYYY-00001", "ABABYYY-00002"}));
    // The doubled quotes are SQL escaping for the typed name Pompa 'Air', which must arrive
    // unchanged. Packing, IsStock and the empty Tipe_Id were never typed; they are what a new
    // product is given.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where StockId='ABABYYY-00001' and StockName='Pompa ''Air''' "
                                   "and Unit='PCS' and HJualD=1234.5 and Packing=1 and IsStock=1 and Tipe_Id=''")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_MaxMin where StockId='ABABYYY-00001' and MinQty=5 "
                                   "and MaxQty=5")),
              1);
}

// A new product is typed in the order its code is built (its currencies proposed): category, brand, then "G" for the code, whose box
// stands after them.
TEST_P(ProductEntry, ANewProductStartsAtItsCategoryAndEnterWalksTheBoxesTheCodeIsBuiltFrom)
{
    WindowDriver d = open();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.focusedName(), QStringLiteral("cboKelompok"));
        // Buying and selling currencies are proposed in the home currency.
        EXPECT_EQ(e.get<QComboBox>("cboBeliCur")->currentText(), QStringLiteral("IDR"));
        EXPECT_EQ(e.get<QComboBox>("cboJualCur")->currentText(), QStringLiteral("IDR"));
        e.choose("cboKelompok", "KX");
        e.key(Qt::Key_Return);
        EXPECT_EQ(e.focusedName(), QStringLiteral("cboMerek"));
        e.choose("cboMerek", "Y");
        e.key(Qt::Key_Return);
        // One Return led from category to brand, but from the brand it takes two to reach the
        // button, so a change in the tab order shows up here.
        e.key(Qt::Key_Return);
        EXPECT_EQ(e.focusedName(), QStringLiteral("cmdGenerate"));
        // Space presses the focused button, which proves the code can be drawn without the mouse;
        // Return is used for walking from box to box.
        e.key(Qt::Key_Space);
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("KXKXYYY-00001"));
        prompter.answer(true);  // what was typed is given up
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    });
    d.click("New");
}

// The limit is fifteen nines on either side of zero, and the typed values lie exactly one beyond
// it. A single message per save shows that the range check comes before the save question. The
// field is named by its own label, or by the label of its row when a currency box stands beside
// it.
TEST_P(ProductEntry, APriceNoColumnHoldsIsRefusedBeforeTheQuestionNamingTheField)
{
    WindowDriver d = open();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "Pompa");
        e.choose("cboKelompok", "AB");
        e.choose("cboMerek", "X");
        e.choose("cboUnit", "PCS");
        // A box of its own label, and a box beside the currency of its row.
        const struct {
            const char* box;
            const char* typed;
            const char* message;
        } cases[] = {{"tdbHJual7", "-1000000000000000", "H. Medan tidak boleh kurang dari -999,999,999,999,999...!!!"},
                     {"tdbHJual1", "1000000000000000", "Price List tidak boleh lebih dari 999,999,999,999,999...!!!"}};
        for (const auto& c : cases) {
            e.type(c.box, c.typed);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(e.focusedName(), QString::fromLatin1(c.box));
            // The refused value is replaced by the largest one accepted, so the next case fails on
            // its own box and the final save proves that the limit itself is allowed.
            e.type(c.box, "999999999999999");
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 0);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data stock ini... ?")});
        e.click("cmdCancel");
    });
    d.click("New");
    // Comparing doubles for equality works here because 999,999,999,999,999 is below 2^53 and so
    // is held exactly.
    EXPECT_EQ(scalar(QStringLiteral("select HJualD from Inv_Stock")).toDouble(), 999999999999999.0);
}

TEST_P(ProductEntry, ADuplicateOrAnExhaustedCodeKeepsTheWindowOpenWithWhatWasTyped)
{
    // Letters after the prefix restart the counter at a code that exists; a prefix at 99999 has none left.
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('ABABXXX-00001', 'a'), ('ABABXXX-LAMA', 'b'), "
                        "('KXKXXXX-99999', 'c')"));
    WindowDriver d = open();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "Baru");
        e.choose("cboKelompok", "AB");
        e.choose("cboMerek", "X");
        e.choose("cboUnit", "PCS");
        prompter.answer(true);
        e.click("cmdSave");
        // Two texts in this order show that the duplicate is found only after the question was
        // answered yes. The exhausted counter further down is found while drawing the code, before
        // any question.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data stock ini... ?",
                                                      "Stock ID 'ABABXXX-00001' already exists...!!!"}));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("Baru"));

        e.choose("cboKelompok", "KX");
        // Only the category has changed; brand X is still chosen, so the prefix becomes KXKXXXX-,
        // whose last number 99999 is already stored.
        e.click("cmdGenerate");
        const QString refused = QStringLiteral("Nomor urut kode stock 'KXKXXXX-' sudah mencapai 99999, kode baru tidak dapat "
                                               "dibuat...!!!");
        EXPECT_EQ(prompter.takeTexts(), QStringList{refused});
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{refused});  // refused before the question
        EXPECT_TRUE(dlg->isVisible());
        prompter.answer(true);  // what was typed is given up
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    });
    d.click("New");
    // Three is the number of rows inserted at the start, so neither failed save added one, and the
    // name 'a' shows that the existing product was not overwritten.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select StockName from Inv_Stock where StockId='ABABXXX-00001'")).toString(), QStringLiteral("a"));
}

TEST_P(ProductEntry, AnEditShowsTheStoredProductAppliesTheMarginAndFixesTheOtherLevels)
{
    stored(QStringLiteral("P1"), 900, 10);
    edit([&](WindowDriver& e) {
        EXPECT_EQ(e.window()->windowTitle(), QStringLiteral("Edit Data Stock"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        EXPECT_FALSE(e.enabled("cmdGenerate"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("P1"));
        EXPECT_EQ(number(e, "tdbHJual1"), 555);  // as stored, whatever the margin computed while filling
        EXPECT_EQ(e.text("cboTipe"), QString());
        EXPECT_FALSE(e.visible("tdbHJual0"));
        // The margin is applied when the cost box loses the focus, hence the move to txtEntri1
        // before reading the price: 1000 plus the stored 10 percent is 1100.
        e.type("tdbHarga", "1000");
        e.focus("txtEntri1");
        EXPECT_EQ(number(e, "tdbHJual1"), 1100);
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
        EXPECT_FALSE(e.window()->isVisible());  // an edit closes
    });
    // Of the columns not touched in the window, HJualB, Packing and IsStock keep what stored()
    // wrote, while HJualF goes from 50 to 0 and PHJualC from 7 to 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where HBeli=1000 and HJualA=1100 and PHJualA=10 "
                                   "and HJualB=444 and HJualF=0 and PHJualC=0 and Packing=4 and IsStock=0")),
              1);
}

TEST_P(ProductEntry, WithoutTheRightsThePriceBoxesHideAndKeepTheirValuesAndAnEditCannotSave)
{
    stored(QStringLiteral("P1"), 900, 0);
    // The digits follow the order of the rights columns: tambah, koreksi, hapus, lihat, cetak,
    // post. The second digit, koreksi, is 0 here, and it is what the update further down turns on.
    loginWithRights(QStringLiteral("INV_STOCK"), QStringLiteral("101100"));  // add, delete, view; no edit
    edit([&](WindowDriver& e) {
        EXPECT_FALSE(e.visible("tdbHarga"));
        EXPECT_TRUE(e.visible("cboBeliCur"));
        for (const char* box : {"tdbHJual1", "tdbHJual3", "tdbHJual5"})
            EXPECT_FALSE(e.visible(box)) << box;
        for (const char* box : {"tdbHJual7", "tdbHJual9"})
            EXPECT_TRUE(e.visible(box)) << box;
        EXPECT_FALSE(e.enabled("cmdSave"));
        e.click("cmdCancel");
    });
    // An edit by an operator who may edit but not see prices writes the stored prices back.
    exec(QStringLiteral("update setotorisasi set koreksi=1 where OTORTIPE='LIMITED'"));
    // No new login is needed after the update: the changed right is picked up when the windows are
    // opened again.
    edit([&](WindowDriver& e) {
        EXPECT_TRUE(e.enabled("cmdSave"));
        e.type("txtEntri1", "Pompa Baru");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
    });
    // The hidden boxes are still filled from the row and written back; if hiding also skipped the
    // filling, this save would replace 900 and 555 with zeros.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where StockName='Pompa Baru' and HBeli=900 and HJualA=555 "
                                   "and HJualB=444")),
              1);
    // A new product of such an operator saves the hidden prices as 0.
    WindowDriver d = open();
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_TRUE(e.enabled("cmdSave"));
        e.type("txtEntri1", "Tanpa Harga");
        e.choose("cboKelompok", "AB");
        e.choose("cboMerek", "X");
        e.choose("cboUnit", "PCS");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
        e.click("cmdCancel");
    });
    d.click("New");
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where StockName='Tanpa Harga' and HBeli=0 and HJualA=0")), 1);
}

// The saved flag follows one rule. If a receipt, sale or adjustment line names the product, the
// stored flag stays, whatever the members or the tick box say. Otherwise the product is a set when
// it has members or the box is ticked. For example, members with a receipt stay at 0, while
// members with just a sales order become 1.
TEST_P(ProductEntry, AnEditMakesAProductWithMembersASetUnlessADocumentNamesIt)
{
    struct Case {
        const char* what;
        bool members;
        const char* usedIn;  // a document line naming the product, or nullptr
        int storedSet;
        bool tick;  // the operator clicks the set box
        int savedSet;
    };
    const Case cases[] = {
        {"members, unused", true, nullptr, 0, false, 1},
        {"members, received", true, "Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId) values ('GEN','K','B','PB1',?)", 0, false, 0},
        {"no members, sold, box ticked", false, "Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId) values ('GEN','K','J1','S',?)", 0, true, 0},
        {"set, adjusted, box cleared", false, "Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId) values ('GEN','K','A','AD1',?)", 1, true, 1},
        {"no members, unused, box ticked", false, nullptr, 0, true, 1},
        {"only ordered: not a use", true, "Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId) values ('GEN','K','SO1',?)", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so all the tables they write are emptied first; a receipt
        // left from the second case would make P1 count as used in the later ones.
        for (const char* t : {"Inv_Stock", "Inv_Stock_Group", "Inv_Pembelian_Detail", "Inv_Penjualan_Detail", "Inv_Adjust_Detail",
                              "Inv_Order_Penjualan_Detail"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
        stored(QStringLiteral("P1"), 100, 0, c.storedSet);
        if (c.members)
            exec(QStringLiteral("insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values ('GEN', 'K', 'P1', 'M1', 1)"));
        if (c.usedIn)
            exec(QStringLiteral("insert into ") + QString::fromLatin1(c.usedIn), {QStringLiteral("P1")});
        edit([&](WindowDriver& e) {
            // The box shows the stored flag, not the outcome of the rule: a product with members
            // opens unticked and is still saved as a set.
            EXPECT_EQ(e.checked("chkGroup"), c.storedSet == 1);
            // A click toggles, so it ticks the box when the stored flag is 0 and clears it when
            // the flag is 1.
            if (c.tick)
                e.click("chkGroup");
            prompter.answer(true);
            e.click("cmdSave");
            prompter.take();
        });
        EXPECT_EQ(scalar(QStringLiteral("select IsBuild from Inv_Stock")).toInt(), c.savedSet);
    }
}

}  // namespace

// A TEST_P body runs only when its suite is instantiated, so a new fixture of this kind needs its
// own line like this one.
ERP_DB_TEST_SUITE(ProductEntry);
