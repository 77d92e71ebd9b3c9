// The discount windows driven offscreen: the save checks of the entry windows in their order, clearing for
// the next row, an entry window that keeps writing its own row while the list moves on, and the openers the
// customer and product lists call.
#include "../WindowFixture.h"

#include "FailedReadTold.h"
#include "FailureSweep.h"
#include "WordedFailure.h"
#include "core/FailureReport.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/discounts/DiscountMenus.h"
#include "masters/discounts/frmCustDisc.h"
#include "masters/discounts/frmCustStock.h"
#include "masters/discounts/frmDiscView.h"
#include "masters/discounts/frmPromo.h"
#include "masters/discounts/frmSetDisc.h"
#include "masters/discounts/frmStockDisc.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Works the discount lists and their entry windows as an operator would and checks the messages,
// the focus and the stored rows. A test fills the tables, shows a list, clicks New or Edit and
// goes on in the window that entryWindow() returns. An answer is handed to the prompter before the
// click that asks the question, and takeTexts() then gives the texts shown since it was last
// called. Windows made by a test are held in the pointers below, those opened through menus and
// openers in WindowHost, and both must be gone before the main window is.
class DiscountWindows : public MasterWindowsTest {
protected:
    // The order matters: close the windows, destroy them, drop the hosted ones, and only then let
    // the base class take down the main window with the MDI area they were shown in.
    void TearDown() override
    {
        // The list type is spelled out because the five pointers have different types and meet
        // only as ChildWindow pointers. Those a test did not create are null and skipped.
        for (ui::ChildWindow* w : std::initializer_list<ui::ChildWindow*>{schemes.get(), general.get(), custDisc.get(),
                                                                          custStock.get(), promos.get()})
            if (w)
                w->closeWindow();
        schemes.reset();
        general.reset();
        custDisc.reset();
        custStock.reset();
        promos.reset();
        ui::WindowHost::clear();
        // The registry is a single instance that outlives the test, so openers registered here
        // would otherwise still be there for the next one.
        for (const char* key : {"frmCustDisc", "frmPromo", "frmDiscView"})
            OpenerRegistry::instance().remove(QString::fromLatin1(key));
        MasterWindowsTest::TearDown();
    }
    // Sets the first percentage alone and leaves the others to the table's defaults.
    void scheme(const QString& id, double d1)
    {
        exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1) values ('GEN', 'K', ?, ?)"), {id, d1});
    }
    // Table and column names are put into the text because a placeholder can stand only for a
    // value; the code and the name are bound.
    void master(const char* table, const char* key, const char* desc, const QString& id, const QString& name)
    {
        exec(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(QLatin1String(table), QLatin1String(key), QLatin1String(desc)),
             {id, name});
    }
    // Brand and type are blank, so the category alone tells these rules apart and the user
    // percentage shows which one was written.
    void rule(const QString& kat, double user)
    {
        exec(QStringLiteral("insert into Inv_Stock_Disc (Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller) values (?, '', '', ?, 0)"),
             {kat, user});
    }
    // Types the text into the box, or empties it for an empty text.
    static void put(WindowDriver& d, const char* box, const char* text)
    {
        // An empty text has no keys to type, so that box is focused and cleared directly instead.
        if (*text) {
            d.type(QString::fromLatin1(box), QString::fromLatin1(text));
            return;
        }
        d.focus(QString::fromLatin1(box));
        d.get<QLineEdit>(QString::fromLatin1(box))->clear();
    }
    // The cast is unchecked: the widget passed in must be a NumericBox.
    static double number(QWidget* w) { return static_cast<ui::NumericBox*>(w)->value(); }

    // Each test creates the ones it needs. They are members so that TearDown can close them even
    // when an assertion ends the test early.
    std::unique_ptr<frmSetDisc> schemes;
    std::unique_ptr<frmStockDisc> general;
    std::unique_ptr<frmCustDisc> custDisc;
    std::unique_ptr<frmCustStock> custStock;
    std::unique_ptr<frmPromo> promos;
};

// The save asks in a fixed order: an empty code is refused first, then comes the question, and
// only after a yes does the write find a duplicate. After a good save the window stays open,
// emptied for the next scheme.
TEST_P(DiscountWindows, SchemeEntryChecksTheCodeAndClearsForTheNextScheme)
{
    scheme(QStringLiteral("D1"), 5);
    schemes = std::make_unique<frmSetDisc>();
    schemes->ShowMe();
    WindowDriver l(schemes.get());
    l.settle();
    l.click("New");
    frmSetDiscIn* in = schemes->entryWindow();
    ASSERT_TRUE(in->isVisible());
    EXPECT_FALSE(in->isModal());  // the list stays usable beside it
    WindowDriver e(in);
    e.show();
    EXPECT_EQ(in->windowTitle(), QStringLiteral("Tambah Data Setup Disc"));
    // Blanks alone count as no code, so the save stops before it asks anything.
    e.type("txtEntri0", "   ");
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Discount  tidak boleh kosong...!!!")});
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    // Typed in lower case and held in upper case, which is why it later collides with the existing
    // D1.
    e.type("txtEntri0", "d1");
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("D1"));
    // With a no, nothing is written, so the duplicate is not noticed yet and the question is the
    // only text.
    prompter.answer(false);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data setup discount ini... ?")});
    // The same save with a yes reaches the table. The refusal keeps the window open and puts the
    // focus back on the code, ready to be corrected.
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data setup discount ini... ?",
                                                  "Discount ID 'D1' already exists...!!!"}));
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    EXPECT_TRUE(in->isVisible());
    // A new code with one percentage typed (over 100 is kept); the window clears for the next scheme.
    e.type("txtEntri0", "d2");
    // The boxes count from 0 and the columns from 1, so this box is stored in Disc2, as the query
    // below expects.
    e.type("tdbDisc1", "150");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data setup discount ini... ?")});
    EXPECT_TRUE(in->isVisible());
    EXPECT_EQ(e.text("txtEntri0"), QString());
    EXPECT_EQ(number(in->tdbDisc[1]), 0);
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_SetDisc where Disc_Id='D2' and Disc1=0 and Disc2=150 "
                                   "and Disc6=0 and Operator='ADMIN'")),
              1);
    // D2 is already stored, but the list still shows D1 alone while the entry window is open.
    EXPECT_EQ(schemes->tdbGrid->model()->rowCount(), 1);
    e.click("cmdCancel");
    EXPECT_EQ(schemes->tdbGrid->model()->rowCount(), 2);  // refreshed once the entry window closed
}

// Whatever is pasted into a code box is stored as the box holds it: quotes and backslashes as typed, a text
// longer than the column cut at the box's limit, an emoji that no longer fits left out whole.
TEST_P(DiscountWindows, PastedCodesAreStoredAsTheBoxHoldsThem)
{
    schemes = std::make_unique<frmSetDisc>();
    schemes->ShowMe();
    WindowDriver l(schemes.get());
    l.settle();
    l.click("New");
    WindowDriver e(schemes->entryWindow());
    e.show();
    // This character takes two QChar units, so after 19 letters it would need places 20 and 21 of
    // a box that holds 20.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The third case ends at 19 letters because half a character must not be kept. The fourth is
    // cut from 10000 to 20.
    const struct {
        QString pasted;
        QString stored;
    } cases[] = {
        {QStringLiteral("o'neil"), QStringLiteral("O'NEIL")},
        {QStringLiteral("a\\b%_"), QStringLiteral("A\\B%_")},
        {QString(19, QLatin1Char('e')) + smile, QString(19, QLatin1Char('E'))},
        {QString(10000, QLatin1Char('x')), QString(20, QLatin1Char('X'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        e.focus("txtEntri0");
        // Inserts at the cursor as a paste does, so the box's own length limit applies. The box is
        // empty each time because the save before it cleared the window.
        e.get<QLineEdit>("txtEntri0")->insert(c.pasted);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data setup discount ini... ?")});
        // The expected code is bound as a value, so its quote, backslash and percent sign are
        // compared as plain characters.
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_SetDisc where Disc_Id=?"), {c.stored}), 1);
    }
    // One row for each case, so no code was stored twice or under a second spelling.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_SetDisc")), 4);
    e.click("cmdCancel");
}

// The customer discount's checks, each refusing with its message and focus before the next is looked at.
TEST_P(DiscountWindows, CustomerDiscountEntryChecksInOrder)
{
    master("Inv_Kategori", "Kategori_Id", "Kategori_Desc", QStringLiteral("K1"), QStringLiteral("Pompa"));
    master("Inv_Merek", "Merek_Id", "Merek_Desc", QStringLiteral("M1"), QStringLiteral("Merek Satu"));
    master("Inv_Tipe", "Tipe_Id", "Tipe_Desc", QStringLiteral("T1"), QStringLiteral("Tipe Satu"));
    scheme(QStringLiteral("D1"), 5);
    // This scheme exists, but under another company, so the check must look for the code within
    // the login company.
    exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id) values ('OTH', 'K', 'DX')"));
    // Holds just the codes that the steps below end up with, so the first complete save meets a
    // duplicate.
    exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                        "values ('GEN', 'K', 'C1', 'K1', 'M1', 'T1', 'D1')"));
    custDisc = std::make_unique<frmCustDisc>();
    custDisc->ShowMe(QStringLiteral("C1"));
    WindowDriver l(custDisc.get());
    l.settle();
    EXPECT_EQ(custDisc->windowTitle(), QStringLiteral("Discount Customer - C1"));
    l.click("New");
    frmCustDiscIn* in = custDisc->entryWindow();
    WindowDriver e(in);
    e.show();
    // One entry into one box. With a message the save is tried and must stop at that box; without
    // one the good code just stays there for the steps that follow.
    struct Step {
        const char* box;
        const char* text;
        const char* message;  // the alert of this box; nullptr: it passes
    };
    // Each box gets its bad codes before its good one, while the boxes after it are still empty.
    // The empty scheme code would be refused as well, so seeing the category's message first
    // proves the order.
    const Step steps[] = {
        {"txtEntri0", " ", "Kategori stock tidak ditemukan...!!!"},  // blanks are the empty code, no category
        {"txtEntri0", "KX", "Kategori stock tidak ditemukan...!!!"},
        {"txtEntri0", "k1", nullptr},
        {"txtEntri1", "MX", "Merek stock tidak ditemukan...!!!"},
        {"txtEntri1", "m1", nullptr},
        {"txtEntri2", "TX", "Tipe stock tidak ditemukan...!!!"},
        {"txtEntri2", "t1", nullptr},
        {"txtEntri3", "", "Kode Discount tidak ditemukan...!!!"},
        {"txtEntri3", "DX", "Kode Discount tidak ditemukan...!!!"},  // another company's scheme
        {"txtEntri3", "d1", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.box) + " " + s.text);
        put(e, s.box, s.text);
        // A good code is proven by the next step, whose save gets past this box to the following
        // one.
        if (!s.message)
            continue;
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(s.message)});
        EXPECT_EQ(e.focusedName(), QString::fromLatin1(s.box));
    }
    // All four checks pass now, so the question is asked and the table refuses the row. The
    // message names the category only, though brand and type belong to the key too.
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "Discount Customer 'K1' already exists...!!!"}));
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    // Another type for the same customer and category is a row of its own; the window empties for the next.
    put(e, "txtEntri2", "");
    // K1, M1 and a blank type differ from the stored K1, M1, T1, so this row is accepted. It also
    // shows that the type may be left empty, unlike the scheme.
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(e.text("txtEntri0"), QString());
    EXPECT_EQ(e.text("txtEntri3"), QString());
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Customer_Disc where Cust_Id='C1' and Kategori_Id='K1' "
                                   "and Merek_Id='M1' and Tipe_Id='' and Disc_Id='D1' and PTID='GEN' and LOID='K'")),
              1);
    // The blank type picks the row just written. Ten characters keep the date and leave out the
    // time.
    EXPECT_EQ(scalar(QStringLiteral("select Last_Mod_Date from Inv_Customer_Disc where Tipe_Id=''")).toString().left(10),
              oSystem->today().toString(Qt::ISODate));
    e.click("cmdCancel");
}

// The entry window writes the row it was filled from, whatever the list does meanwhile; New and Edit
// while it is open only bring it forward.
TEST_P(DiscountWindows, AnOpenEntryWindowKeepsWritingItsOwnRow)
{
    // The names let the test check the label beside the code box further down.
    for (const char* k : {"A", "B", "C"})
        master("Inv_Kategori", "Kategori_Id", "Kategori_Desc", QString::fromLatin1(k), QStringLiteral("Kategori ") + QLatin1String(k));
    // The percentages 1, 2 and 3 tell the rules apart, so a save that hit the wrong row would be
    // visible.
    rule(QStringLiteral("A"), 1);
    rule(QStringLiteral("B"), 2);
    rule(QStringLiteral("C"), 3);
    general = std::make_unique<frmStockDisc>();
    general->ShowMe();
    WindowDriver l(general.get());
    l.settle();
    clickRow(general->tdbGrid, 0);
    l.click("Edit");
    frmStockDiscIn* in = general->entryWindow();
    WindowDriver e(in);
    e.show();
    EXPECT_EQ(in->windowTitle(), QStringLiteral("Edit Data"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("A"));
    // An unsaved change, made before the list moves on, that New and Edit must not throw away.
    e.type("tdbDisc0", "50");
    l.show();
    // The list moves on, asks for New and Edit (nothing changes in the window) and deletes another rule.
    clickRow(general->tdbGrid, 2);
    l.click("New");
    l.click("Edit");
    EXPECT_EQ(in->windowTitle(), QStringLiteral("Edit Data"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("A"));
    // Deleting B from the list must not disturb the entry window, which still belongs to A.
    clickRow(general->tdbGrid, 1);
    prompter.answer(true);
    l.click("Delete");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data General Discount Kategori 'B' Ini ?")});
    e.show();
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    // Saving an edit closes the window, whereas saving a new row clears it for the next one.
    EXPECT_FALSE(in->isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Disc where Kategori_Id='A' and Disc_User=50")), 1);
    // C was the current row of the list for a while; its 3 shows that the save did not follow the
    // list.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Disc where Kategori_Id='C' and Disc_User=3")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Disc")), 2);

    // Edited while another workstation deletes it: told, and the window stays open with what was typed.
    l.show();
    clickRow(general->tdbGrid, 0);
    l.click("Edit");
    e.show();
    // Removed by SQL behind the window's back, so neither the list nor the entry window knows
    // about it.
    exec(QStringLiteral("delete from Inv_Stock_Disc where Kategori_Id='A'"));
    e.type("tdbDisc1", "7");
    prompter.answer(true);
    e.click("cmdSave");
    // The question comes first, because the missing row is noticed only by the write itself.
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", clsStockDiscount::rowGoneText()}));
    EXPECT_TRUE(in->isVisible());
    EXPECT_EQ(number(in->tdbDisc[1]), 7);
    // Only C is left: the refused save did not put A back.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Disc")), 1);
    // The window still holds an unsaved 7, so closing it asks first, and the yes here agrees to
    // lose it.
    prompter.answer(true);  // what was typed is given up
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    // A duplicate of the three codes names them joined by "-".
    rule(QStringLiteral("A"), 9);
    l.show();
    // The second row is C, as the code and the label checked below confirm.
    clickRow(general->tdbGrid, 1);
    l.click("Edit");
    e.show();
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("C"));
    EXPECT_EQ(e.text("lblNama0"), QStringLiteral("Kategori C"));
    // Changing the code of C to one that A already has makes the update itself run into the key.
    e.type("txtEntri0", "a");
    prompter.answer(true);
    e.click("cmdSave");
    // The rule has category A with blank brand and type, so joining the three codes gives "A--".
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "General Discount 'A--' already exists...!!!"}));
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    prompter.answer(true);
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
}

// The product must exist and be active, and the scheme must exist. The product is checked first,
// and each refusal puts the focus on the box at fault.
TEST_P(DiscountWindows, CustomerProductEntryChecksTheProductAndTheScheme)
{
    // An isaktif of 0 is an active product and 1 an inactive one: P1 passes the check and P2 is
    // refused.
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif) values ('P1', 'Pompa', 0), ('P2', 'Lama', 1)"));
    scheme(QStringLiteral("D1"), 5);
    custStock = std::make_unique<frmCustStock>();
    custStock->ShowMe(QStringLiteral("C1"));
    WindowDriver l(custStock.get());
    l.settle();
    EXPECT_EQ(custStock->windowTitle(), QStringLiteral("Customer C1  Stock List"));
    l.click("New");
    WindowDriver e(custStock->entryWindow());
    e.show();
    // The first two cases have a good scheme, so only the product can stop them; the third has a
    // good product and fails on the scheme.
    const struct {
        const char* stock;
        const char* disc;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "D1", "Kode stock tidak ditemukan...!!!", "txtEntri0"},
        {"P2", "D1", "Kode stock tidak ditemukan...!!!", "txtEntri0"},  // inactive
        {"P1", "", "Kode Discount tidak ditemukan...!!!", "txtEntri2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        put(e, "txtEntri0", c.stock);
        put(e, "txtEntri2", c.disc);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(e.focusedName(), QString::fromLatin1(c.focus));
    }
    e.type("txtEntri2", "D1");
    // The first pass stores the row and the window clears. The second enters the same codes again
    // and is refused.
    for (int i = 0; i < 2; ++i) {
        e.type("txtEntri0", "p1");
        e.type("txtEntri2", "D1");
        prompter.answer(true);
        e.click("cmdSave");
    }
    // The texts of both passes are taken together: two questions, then the refusal of the second
    // save.
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "Simpan perubahan data ini... ?",
                                                  "Customer Stock ID 'P1' already exists...!!!"}));
    // After the refusal the codes are still in the window, so closing it asks whether to give them
    // up.
    prompter.answer(true);  // the refused duplicate is given up
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
    // Column 1 shows the product name. One entry means the duplicate added nothing.
    EXPECT_EQ(column(custStock->tdbGrid, 1), QStringList{QStringLiteral("Pompa")});
}

// Opened from the menu, the entry lets the operator pick a product and takes its prices. Opened
// for one product, the code is locked and the prices start at 0.
TEST_P(DiscountWindows, PromotionEntryFixesTheProductOrTakesThePickedOnesPrices)
{
    exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah'), ('USD', 'Dollar')"));
    // Currency and price are values a new entry would not show by itself, so finding them in the
    // boxes proves that they were copied.
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif, JualCur, HJualA) values ('P1', 'Pompa', 0, 'USD', 12.5)"));
    // Menu mode: the pick copies price level A into both prices and the selling currency; percentages stay.
    promos = std::make_unique<frmPromo>();
    promos->ShowMe();
    WindowDriver l(promos.get());
    l.settle();
    l.click("New");
    frmPromoIn* in = promos->entryWindow();
    WindowDriver e(in);
    e.show();
    // The list of currencies starts with a blank entry, which is selected at first, so that a
    // forgotten currency can be refused.
    EXPECT_EQ(in->cboCur->itemText(0), QString());
    EXPECT_EQ(in->cboCur->currentIndex(), 0);
    // Entered before the pick, to show that the pick leaves the percentages as they are.
    e.type("tdbPctDisc0", "3");
    e.focus("txtEntri0");
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Kode Barang tidak boleh kosong...!!!")});
    // Typing the code satisfies the product check but does not bring the currency along, so the
    // save now stops there.
    e.type("txtEntri0", "P1");
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Mata uang tidak boleh kosong...!!!")});
    EXPECT_EQ(e.focusedName(), QStringLiteral("cboCur"));
    e.click("cmdVendor");
    frmStock* picker = in->stockPicker();
    ASSERT_TRUE(picker->isOpen());
    WindowDriver p(picker);
    p.show();
    // Return takes the current row, here the only product, and closes the picker.
    p.key("tdbGrid", Qt::Key_Return);
    e.show();
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("Pompa"));
    EXPECT_EQ(in->cboCur->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(number(in->tdbHarga[0]), 12.5);
    EXPECT_EQ(number(in->tdbHarga[1]), 12.5);
    EXPECT_EQ(number(in->tdbPctDisc[0]), 3);
    // The box holds -99999 instead, and the query below finds that amount in UserPrice.
    e.type("tdbHarga1", "-200000");  // below the lowest amount: the box takes the bound
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Promo where StockId='P1' and CurrencyId='USD' and Price=12.5 "
                                   "and UserPrice=-99999 and PctDisc=3 and PTID='GEN'")),
              1);
    e.click("cmdCancel");
    promos->closeWindow();

    // Product mode through the registry, as the product list's "Disc" button calls it: the product is fixed.
    registerDiscountWindows();
    // The opener gets code, name and lookup flag by key, so the calling list needs no knowledge of
    // the window class.
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmPromo"), {{"code", "P1"}, {"name", "Pompa"}, {"lookup", true}}));
    // The window for one product is kept under its own name, apart from the one the menu opens.
    auto* product = ui::WindowHost::instance<frmPromo>(QStringLiteral("product"));
    WindowDriver pl(product);
    pl.settle();
    EXPECT_EQ(product->windowTitle(), QStringLiteral("Lookup Special Promo - P1"));
    // The row is the promotion saved for P1 in the first half of the test.
    EXPECT_EQ(product->tdbGrid->model()->rowCount(), 1);
    pl.click("New");
    WindowDriver pe(product->entryWindow());
    pe.show();
    EXPECT_EQ(pe.text("txtEntri0"), QStringLiteral("P1"));
    EXPECT_EQ(pe.text("txtEntri1"), QStringLiteral("Pompa"));
    // Locking the box and disabling the picker button leave no way to enter a promotion for a
    // different product.
    EXPECT_TRUE(pe.get<QLineEdit>("txtEntri0")->isReadOnly());
    EXPECT_FALSE(pe.enabled("cmdVendor"));
    EXPECT_EQ(number(product->entryWindow()->tdbHarga[0]), 0);  // the product's price is not copied
    pe.choose("cboCur", "IDR");
    prompter.answer(true);
    pe.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(pe.text("txtEntri0"), QStringLiteral("P1"));  // cleared for the next one, the product kept
    pe.click("cmdCancel");
    pl.show();
    // The list is read again after the entry window closes and now holds both promotions.
    EXPECT_EQ(product->tdbGrid->model()->rowCount(), 2);
    pl.key("tdbGrid", Qt::Key_Return);  // Enter picks and closes
    EXPECT_FALSE(product->isOpen());
}

// A promotion entered for a product shows the product's name; a name that cannot be read as the entry opens, each
// read failing in turn, is told once in the system's words, never left blank as if the product had none.
TEST_P(DiscountWindows, APromotionsProductWhoseNameCannotBeReadIsTold)
{
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif) values ('P1', 'Pompa', 0)"));
    registerDiscountWindows();
    // Counts the rounds in which the read of the product itself was the one that failed.
    int met = 0;
    // Round n makes the nth statement fail, so the failure moves through the opening one read at a
    // time. The loop ends at the first round that has fewer than n statements; 40 is just an upper
    // bound.
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmPromo"), {{"code", "P1"}, {"name", "Pompa"}, {"lookup", true}}));
        auto* product = ui::WindowHost::instance<frmPromo>(QStringLiteral("product"));
        WindowDriver pl(product);
        pl.settle();
        prompter.clear();
        // Compared after the click: an unchanged count means that the opening was over before the
        // nth statement was reached.
        const quint64 before = db::Connection::failureCount();
        cnn().failStatement(n);
        pl.click("New");
        WindowDriver::settle();
        // Switched off right after the click, so that a failure not yet used cannot hit the checks
        // or the closing of the windows.
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        const bool failed = db::Connection::failureCount() != before;
        frmPromoIn* in = product->entryWindow();
        ASSERT_TRUE(in);
        WindowDriver pe(in);
        // Without a failure the entry must be silent and show the name. This is also the last
        // round.
        if (!failed) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(pe.text("txtEntri1"), QStringLiteral("Pompa"));
        } else if (db::Connection::recentFailures().last().statement.contains(QLatin1String("from Inv_Stock a "))) {
            // Failures of other reads during the opening are passed over here; only the read of
            // the product concerns its name.
            ++met;
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Stock"), told);
            // The code came from the caller and not from the failed read, so it must still be
            // there.
            EXPECT_EQ(pe.text("txtEntri0"), QStringLiteral("P1"));
        }
        // Entry and list are both closed, so the next round opens them again and runs the same
        // statements.
        pe.click("cmdCancel");
        product->closeWindow();
        WindowDriver::settle();
        prompter.clear();
        if (!failed)
            break;
    }
    // Without this the test would pass even if no round had touched the product.
    EXPECT_GT(met, 0) << "the entry did not read the product";
}

// Runs the registered menu items and openers from end to end: the customer list leads to its
// discounts, the product list to the discount view and to the promotions, and an open window is
// used again rather than doubled.
TEST_P(DiscountWindows, CustomerListAndProductListOpenTheirDiscountWindows)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Budi"));
    addCustomer(QStringLiteral("C2"), QStringLiteral("Ani"));
    scheme(QStringLiteral("D1"), 5);
    exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                        "values ('GEN', 'K', 'C1', 'K1', 'MB', 'TT', 'D1'), ('GEN', 'K', 'C2', '', '', '', 'D1')"));
    // The product is of category K9 while the rule of C1 names K1; brand and type agree, which is
    // what the discount view goes by.
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id) values ('P1', 'Pompa', 'K9', 'MB', 'TT')"));
    // Stored under another company, and still expected in the product's lists below.
    exec(QStringLiteral("insert into Inv_Stock_Promo (PTID, LOID, StockId, Date1, Date2, CurrencyId) values ('OTH', 'K', 'P1', ?, ?, 'IDR')"),
         {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    registerDiscountWindows();
    for (const char* item : {"mnuSetupDisc", "mnuGeneralDisc", "mnuSpecialPromo"})
        EXPECT_TRUE(MenuRegistry::instance().run(QString::fromLatin1(item))) << item;
    EXPECT_EQ(ui::WindowHost::instance<frmSetDisc>()->windowTitle(), QStringLiteral("Setup Discount"));
    EXPECT_EQ(ui::WindowHost::instance<frmPromo>()->windowTitle(), QStringLiteral("Special Promo"));

    // The customer list's "Disc" button opens the one customer-discount list on its current customer.
    frmCustomer customers;
    customers.ShowMe();
    WindowDriver c(&customers);
    c.show();
    ASSERT_EQ(column(customers.tdbGrid, 0), (QStringList{"C1", "C2"}));
    clickRow(customers.tdbGrid, 0);
    c.click("Disc");
    // The pointer is kept, because the second click on "Disc" must show the other customer in this
    // same window.
    auto* cd = ui::WindowHost::instance<frmCustDisc>();
    ASSERT_TRUE(cd->isOpen());
    EXPECT_EQ(cd->windowTitle(), QStringLiteral("Discount Customer - C1"));
    EXPECT_EQ(column(cd->tdbGrid, 0), QStringList{QStringLiteral("K1")});
    // Asked for another customer, the same window lists that one's rows.
    c.show();
    clickRow(customers.tdbGrid, 1);
    c.click("Disc");
    EXPECT_EQ(cd->windowTitle(), QStringLiteral("Discount Customer - C2"));
    // The rule of C2 has a blank category, and an empty and a null QString compare as equal.
    EXPECT_EQ(column(cd->tdbGrid, 0), QStringList{QString()});
    customers.closeWindow();

    // The product list: F5 shows the discount view modal, "Disc" the product's promotions.
    frmStock products;
    products.ShowMe();
    WindowDriver p(&products);
    p.show();
    clickRow(products.tdbGrid, 0);
    // Set up before the key is pressed, because the modal dialog keeps that call from returning
    // until it is closed from in here.
    onNextModal([&](QWidget* dlg) {
        auto* view = qobject_cast<frmDiscView*>(dlg);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Stock P1-Pompa"));
        EXPECT_EQ(column(view->tdbGrid, 0), QStringList{QStringLiteral("Budi")});  // another category, same brand and type
        EXPECT_EQ(view->cboSort->currentText(), QStringLiteral("Nama Customer"));
        EXPECT_EQ(view->tdbPromo->model()->rowCount(), 1);  // another company's promotion
        EXPECT_TRUE(view->tdbPromo->isColumnHidden(2));
        EXPECT_TRUE(view->tdbPromo->isColumnHidden(3));
        EXPECT_FALSE(view->tdbPromo->isColumnHidden(4));
        WindowDriver v(dlg);
        v.show();
        // No customer matches, so the empty list shows that the filter was applied on Return.
        v.type("txtCari", "zzz");
        v.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(view->tdbGrid->model()->rowCount(), 0);
        EXPECT_EQ(v.text("txtCari"), QStringLiteral("zzz"));  // the filter text stays
        put(v, "txtCari", "");
        v.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(view->tdbGrid->model()->rowCount(), 1);
        // Ends the dialog, which lets the F5 press below return.
        view->reject();
    });
    p.key("tdbGrid", Qt::Key_F5);
    // An action still waiting would mean that no dialog opened and that the checks above did not
    // run.
    EXPECT_FALSE(testsupport::modalActionsPending());
    p.show();
    p.click("Disc");
    auto* productPromos = ui::WindowHost::instance<frmPromo>(QStringLiteral("product"));
    ASSERT_TRUE(productPromos->isOpen());
    EXPECT_EQ(productPromos->windowTitle(), QStringLiteral("Lookup Special Promo - P1"));
    EXPECT_EQ(productPromos->tdbGrid->model()->rowCount(), 1);
    EXPECT_TRUE(ui::WindowHost::instance<frmPromo>()->isOpen());  // the menu's full list stays as it was
    products.closeWindow();
}

// The product's discount view whose lists cannot be read (the database's failure, the session cut): it does not
// open as if the product had no discounts; the operator reads the system's words naming it, with a reference
// under which the log holds the database's text.
TEST_P(DiscountWindows, TheDiscountViewWhoseListsCannotBeReadStaysClosed)
{
    QTemporaryDir logs;
    // The log goes to a temporary folder so that the entries can be looked up by the reference in
    // each message.
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id) values ('P1', 'Pompa', 'K9', 'MB', 'TT')"));
    registerDiscountWindows();
    frmStock products;
    products.ShowMe();
    WindowDriver p(&products);
    p.show();
    clickRow(products.tdbGrid, 0);
    using Fault = db::Connection::Fault;
    // An error leaves the connection in use, a cut ends the session; the operator is told
    // different words for the two.
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        int told = 0;
        // The failure moves on by one statement each round until F5 gets through without meeting
        // it.
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            bool opened = false;
            // If the view does open, it is closed at once and only the fact is noted; otherwise
            // the key press would not return.
            onNextModal([&](QWidget* dlg) {
                opened = true;
                static_cast<QDialog*>(dlg)->reject();
            });
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n, fault);
            p.key("tdbGrid", Qt::Key_F5);
            cnn().failStatement(0);
            // An action that was not used would fire on a later dialog, and the fixture's TearDown
            // expects none to be left.
            if (!opened)
                testsupport::cancelModalActions();
            const QStringList said = prompter.takeTexts();
            // No statement failed in this round, so the view must open without a word, and the
            // sweep of this fault is done.
            if (db::Connection::failureCount() == before) {
                EXPECT_TRUE(opened);
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                break;
            }
            EXPECT_FALSE(opened) << "opened with empty lists";
            // One message for one failure: the view gives up at the list it could not read instead
            // of going on to complain about the next.
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            // The window named; a lost session in its own words (the next try connects again).
            if (fault == Fault::Error ? said[0].startsWith(QStringLiteral("Stock P1-Pompa: "))
                                      : said[0].startsWith(failure::lostConnectionReadText()))
                ++told;
            // The message carries a single reference, and that must lead to an entry in the log.
            const QStringList refs = testsupport::FailureSweep::references(said[0]);
            ASSERT_EQ(refs.size(), 1);
            EXPECT_FALSE(testsupport::FailureSweep::logEntry(refs[0]).isEmpty());
            // The text of the injected error is looked for only here, as the log of a cut session
            // need not contain it.
            if (fault == Fault::Error) {
                EXPECT_TRUE(testsupport::FailureSweep::logEntry(refs[0]).contains(QStringLiteral("injected_failure")))
                    << testsupport::FailureSweep::logEntry(refs[0]).toStdString();
            }
        }
        // (Cut, every read of the opening that meets the lost session says so, those before the lists too.)
        if (fault == Fault::Error) {
            // Two rounds must name the view, one for each of its lists; a smaller number would
            // mean that a list failed without a proper message.
            EXPECT_EQ(told, 2) << "each of the view's two lists";
        } else {
            EXPECT_GE(told, 2) << "each of the view's two lists";
        }
    }
    products.closeWindow();
    // The log is moved away before the temporary folder is deleted at the end of the test.
    failure::setLogFile(QString());
}

// A code the save's checks could not read (the database's failure, the session cut) is told as the failure it
// is, with the focus on its box, never as a code that is not there; once the reads pass, the save asks to go on.
TEST_P(DiscountWindows, ACodeTheSaveCouldNotReadIsToldAsAFailureNotAsMissing)
{
    // All the codes typed below exist, so any message that one was not found would be untrue.
    master("Inv_Kategori", "Kategori_Id", "Kategori_Desc", QStringLiteral("K1"), QStringLiteral("Pompa"));
    master("Inv_Merek", "Merek_Id", "Merek_Desc", QStringLiteral("M1"), QStringLiteral("Merek Satu"));
    master("Inv_Tipe", "Tipe_Id", "Tipe_Desc", QStringLiteral("T1"), QStringLiteral("Tipe Satu"));
    scheme(QStringLiteral("D1"), 5);
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif) values ('P1', 'Pompa', 0)"));
    // Three entry windows go through the same sweep. Each case opens its window and lists the
    // codes whose look-ups the save has to make.
    const struct {
        const char* name;
        std::function<QWidget*()> open;  // the entry window of a new row, shown
        QList<std::pair<const char*, const char*>> typed;
    } cases[] = {
        {"customer discount",
         [this]() -> QWidget* {
             // The window is kept in the fixture's member because it must live on after this
             // function returns.
             custDisc = std::make_unique<frmCustDisc>();
             custDisc->ShowMe(QStringLiteral("C1"));
             WindowDriver::settle();
             WindowDriver(custDisc.get()).click("New");
             return custDisc->entryWindow();
         },
         {{"txtEntri0", "K1"}, {"txtEntri1", "M1"}, {"txtEntri2", "T1"}, {"txtEntri3", "D1"}}},
        {"general discount",
         [this]() -> QWidget* {
             general = std::make_unique<frmStockDisc>();
             general->ShowMe();
             WindowDriver::settle();
             WindowDriver(general.get()).click("New");
             return general->entryWindow();
         },
         {{"txtEntri0", "K1"}, {"txtEntri1", "M1"}, {"txtEntri2", "T1"}}},
        {"customer product",
         [this]() -> QWidget* {
             custStock = std::make_unique<frmCustStock>();
             custStock->ShowMe(QStringLiteral("C1"));
             WindowDriver::settle();
             WindowDriver(custStock.get()).click("New");
             return custStock->entryWindow();
         },
         {{"txtEntri0", "P1"}, {"txtEntri2", "D1"}}},
    };
    using Fault = db::Connection::Fault;
    for (const auto& c : cases) {
        WindowDriver e(c.open());
        e.show();
        // Typed once for both faults: a failed or declined save leaves the codes in the boxes.
        for (const auto& [box, text] : c.typed)
            put(e, box, text);
        for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
            SCOPED_TRACE(std::string(c.name) + (fault == Fault::Error ? " failed" : " cut"));
            int failed = 0;
            // No end is set in the loop itself; the assertion below stops it should the save still
            // meet a failure after 20 rounds.
            for (int n = 1;; ++n) {
                ASSERT_LE(n, 20) << "the checks still fail";
                SCOPED_TRACE(n);
                const quint64 before = db::Connection::failureCount();
                // Answering no keeps the passing round from writing, so the window stays filled
                // and the next fault starts from the same state.
                prompter.answer(false);  // the question to save, once the checks pass
                cnn().failStatement(n, fault);
                e.click("cmdSave");
                cnn().failStatement(0);
                const QStringList said = prompter.takeTexts();
                // When a look-up failed, the question was not asked and the answer prepared for it
                // is left over, so the prompter is cleared in each round.
                prompter.clear();
                if (db::Connection::failureCount() == before) {
                    // Reached once the checks meet no failure: the question alone appears, with
                    // nothing remaining from the failed rounds.
                    EXPECT_EQ(said, QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
                    break;
                }
                ++failed;
                ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
                EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
                // These are the words used for a code that does not exist, which would send the
                // operator looking for a mistake in a correct code.
                EXPECT_FALSE(said[0].contains(QLatin1String("tidak ditemukan"))) << said[0].toStdString();
                // The failure has been told and must not stay behind in the global, where the next
                // action could take it for its own.
                EXPECT_EQ(nErrNo, 0);
                EXPECT_TRUE(e.focusedName().startsWith(QLatin1String("txtEntri"))) << e.focusedName().toStdString();
            }
            // At least one failed round for each code typed: four for the customer discount, three
            // for the general discount, two for the customer product.
            EXPECT_GE(failed, int(c.typed.size())) << "each code's look-up";
        }
        // The codes are still unsaved, so closing asks, and the yes lets the next case begin with
        // this window out of the way.
        prompter.answer(true);  // closed without saving what was typed
        e.click("cmdCancel");
        prompter.clear();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(DiscountWindows);
