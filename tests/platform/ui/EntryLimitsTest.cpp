// The check every entry window runs before its save: numbers and dates that no column holds are refused with a
// message naming the field, whichever way the save button is pressed, and nothing reaches the window's save.
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/EntryLimits.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::ScriptedPrompter;
using testsupport::WindowDriver;

#include "QStringPrinters.h"

namespace {

// The values are the grid's column indices and must keep the order of the captions array in Form,
// which fills the heading by the same numbers.
enum Col { ColNo, ColQty, ColExp, ColKet };

// Nothing in this class checks a value, and its save handler only counts. A counter that does not
// move therefore means that the press was stopped before the handler.
class Form : public ui::EntryWindow {
public:
    Form()
    {
        ui::FormBuilder f(this);
        // The messages name the field without its shortcut mark and colon: "&Harga :" appears in
        // them as Harga.
        harga = f.number(QStringLiteral("tdbHarga"), QStringLiteral("&Harga :"));
        tanggal = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
        jumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));  // a total, computed
        // A read-only total is still checked: 10^15 in it alone is refused under its own name.
        // When a typed cell is too large as well, the cell is named instead.
        jumlah->setReadOnly(true);
        grid = new ui::LineGrid();
        grid->setObjectName(QStringLiteral("VsGrid"));
        grid->setCols(4);
        grid->setRows(3);
        const char* captions[] = {"No", "Qty", "Tgl Exp", "Ket"};
        for (int c = 0; c < 4; ++c)
            grid->setTextMatrix(0, c, QString::fromLatin1(captions[c]));
        // The Qty and Tgl Exp columns get a number and a date format, while Ket gets none. The
        // seventeen digits the test puts into Ket therefore pass as plain text.
        grid->setColFormat(ColQty, QStringLiteral("#,##0.00"));
        grid->setColFormat(ColExp, QStringLiteral("dd-MM-yyyy"));
        grid->setEditable(true);
        f.addWide(grid);
        auto [s, c] = f.saveCancel();
        save = s;
        // A QDialog presses an autoDefault button on Enter by itself. With that turned off, the
        // Return in pressSave reaches Save through the entry behaviour only.
        save->setAutoDefault(false);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
        connect(c, &QPushButton::clicked, this, &QDialog::reject);
    }
    void open() { showModeless(false); }

    ui::NumericBox* harga;
    ui::DateBox* tanggal;
    ui::NumericBox* jumlah;
    ui::LineGrid* grid;
    QPushButton* save;
    int saves = 0;
};

class EntryLimitsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Refusals go to the scripted prompter, which keeps their texts for the test. The source
        // is set before the window opens, so it is there for the first press.
        ui::EntryLimits::setPrompterSource([this] { return &prompter; });
        form = std::make_unique<Form>();
        form->open();
        driver = std::make_unique<WindowDriver>(form.get());
        driver->settle();
    }
    void TearDown() override
    {
        // The window goes while the source still answers. The source captures this fixture, so it
        // must then be cleared, or it would point to a destroyed object after the test.
        form.reset();
        ui::EntryLimits::setPrompterSource(nullptr);
    }
    // The ways an operator presses Save.
    void pressSave(int how)
    {
        switch (how) {
        case 0: driver->click(QStringLiteral("cmdSave")); break;
        case 1:
            form->save->setFocus();
            QTest::keyClick(form->save, Qt::Key_Space);
            break;
        case 2:
            form->save->setFocus();
            QTest::keyClick(form->save, Qt::Key_Return);  // the entry behaviour presses a focused button
            break;
        default:
            QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);  // "&Save": the button clicks a moment later
            // Without the longer wait the counter and the messages would be read before the
            // button's delayed click had happened.
            driver->settle(300);
            break;
        }
        driver->settle();
    }

    ScriptedPrompter prompter;
    std::unique_ptr<Form> form;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(EntryLimitsTest, AValueNoColumnHoldsIsRefusedBeforeTheSaveNamingTheField)
{
    const struct {
        const char* name;
        // Puts the case's value into a form whose price, total and cells have just been cleared.
        // It runs once for each way of pressing Save.
        std::function<void(Form&)> enter;
        QString message;  // empty: saved
        const char* focus;
    } cases[] = {
        {"a price of 10^15", [](Form& f) { f.harga->setValue(1e15); }, "Harga tidak boleh lebih dari 999,999,999,999,999...!!!", "tdbHarga"},
        {"a price of -10^15", [](Form& f) { f.harga->setValue(-1e15); }, "Harga tidak boleh kurang dari -999,999,999,999,999...!!!", "tdbHarga"},
        {"the largest price", [](Form& f) { f.harga->setValue(999999999999999.0); }, {}, nullptr},
        // The typed quantity is named, not the total computed from it (a box made before the grid).
        {"a quantity of 10^15",
         [](Form& f) {
             // Both the cell, at 10^15, and the total, at 10^17, are over the limit, yet a single
             // message is expected and it names Qty.
             f.grid->setTextMatrix(2, ColQty, QStringLiteral("1,000,000,000,000,000"));
             f.jumlah->setValue(1e17);
         },
         "Qty tidak boleh lebih dari 999,999,999,999,999...!!!", "VsGrid"},
        {"a total alone", [](Form& f) { f.jumlah->setValue(1e15); }, "Jumlah tidak boleh lebih dari 999,999,999,999,999...!!!", "tdbJumlah"},
        {"a quantity read by its leading number",
         [](Form& f) { f.grid->setTextMatrix(1, ColQty, QStringLiteral("-1000000000000000 pcs")); },
         "Qty tidak boleh kurang dari -999,999,999,999,999...!!!", "VsGrid"},
        {"a year before 1753", [](Form& f) { f.grid->setTextMatrix(1, ColExp, QStringLiteral("31-12-1752")); },
         "Tgl Exp yang dimasukkan tidak valid...!!!", "VsGrid"},
        {"a year written first", [](Form& f) { f.grid->setTextMatrix(1, ColExp, QStringLiteral("0999-01-01")); },
         "Tgl Exp yang dimasukkan tidak valid...!!!", "VsGrid"},
        {"the first and last days the columns hold",
         [](Form& f) {
             f.grid->setTextMatrix(1, ColExp, QStringLiteral("01-01-1753"));
             f.grid->setTextMatrix(2, ColExp, QStringLiteral("31-12-9999"));
         },
         {}, nullptr},
        // Texts that read as no number or date are the window's own to judge; a text column is no number.
        {"texts", [](Form& f) {
             f.grid->setTextMatrix(1, ColExp, QStringLiteral("besok"));
             f.grid->setTextMatrix(1, ColKet, QStringLiteral("10000000000000000"));
         },
         {}, nullptr},
    };
    // Ten cases run with each of four ways of pressing, forty presses on one form. The limits are
    // tried from both sides: 999,999,999,999,999 is saved and one more is refused.
    for (int how = 0; how < 4; ++how) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", pressed " + std::to_string(how));
            // The form is reused, so a refused value left from one case would block the next.
            // Clearing the cells keeps the headings, since later messages still name Qty and Tgl
            // Exp.
            form->harga->setValue(0);
            form->jumlah->setValue(0);
            form->grid->clearCells();
            c.enter(*form);
            // The counter runs on through all cases, so each compares with its own start. One
            // press must add exactly one save, not two.
            const int before = form->saves;
            pressSave(how);
            if (c.message.isEmpty()) {
                EXPECT_EQ(form->saves, before + 1);
                EXPECT_TRUE(prompter.empty());
                continue;
            }
            EXPECT_EQ(form->saves, before);
            // Taking the texts also empties the prompter, which the saved cases that follow rely
            // on when they expect no message.
            EXPECT_EQ(prompter.takeTexts(), QStringList{c.message});
            EXPECT_EQ(driver->focusedName(), QString::fromLatin1(c.focus));
            // A press that is refused halfway must not leave the button drawn as pushed in.
            EXPECT_FALSE(form->save->isDown());
        }
    }
    // The refused cell is the current one.
    form->grid->clearCells();
    form->grid->setTextMatrix(2, ColExp, QStringLiteral("01-01-1700"));
    pressSave(0);
    prompter.takeTexts();
    EXPECT_EQ(form->grid->row(), 2);
    EXPECT_EQ(form->grid->col(), int(ColExp));
}

TEST_F(EntryLimitsTest, ADateBoxHoldsOnlyTheYearsTheColumnsHold)
{
    // The box moves an earlier date up to its first day: 1 June 1700 becomes 1 January 1753. That
    // first day is then accepted by the save without a message.
    form->tanggal->setDate(QDate(1700, 6, 1));
    EXPECT_EQ(form->tanggal->date(), QDate(1753, 1, 1));
    form->tanggal->setDate(QDate(1753, 1, 1));
    pressSave(0);
    EXPECT_EQ(form->saves, 1);
    EXPECT_TRUE(prompter.empty());
}

}  // namespace
