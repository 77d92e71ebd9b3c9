// The entry behaviour of entry windows, driven by keys as an operator types.
#include "WindowDriver.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testsupport::WindowDriver;

#include "QStringPrinters.h"

namespace {

// A small entry window: a code box, a name box, a number, a date, a combo, a check box, notes, a line grid
// and Save / Cancel.
class EntryForm : public QDialog {
public:
    // The colour text is handed to EntryBehaviour::install unchanged. The default reads as blue
    // C0, green FF, red FF, which is why the focus tests expect QColor(255, 255, 192).
    explicit EntryForm(const QString& color = QStringLiteral("&HC0FFFF"))
    {
        ui::FormBuilder f(this);
        // The 10 is the box's limit in characters, and the closing true marks it as the
        // upper-casing code box. The name box lacks that flag, so mixed case typed there has to
        // stay.
        code = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Kode :"), 10, true);
        name = f.text(QStringLiteral("txtEntri1"), QStringLiteral("Nama :"), 100);
        qty = f.number(QStringLiteral("txtQty"), QStringLiteral("Qty :"), QStringLiteral("#,##0.00"));
        date = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
        kind = f.combo(QStringLiteral("cboKind"), QStringLiteral("Jenis :"), {QStringLiteral("A"), QStringLiteral("B")});
        sales = f.check(QStringLiteral("chkSales"), QStringLiteral("Sales"));
        notes = f.memo(QStringLiteral("txtNotes"), QStringLiteral("Notes :"), 20);
        grid = new ui::LineGrid();
        // Indices start at 0, so the cells (1, 0) and (1, 1) that the tests edit need at least two
        // columns and two rows here.
        grid->setCols(2);
        grid->setRows(3);
        grid->setEditable(true);
        f.addWide(grid);
        auto buttons = f.saveCancel();
        save = buttons.first;
        cancel = buttons.second;
        // Only a click on Cancel raises the counter, while close() is what hides the window. The
        // two together let a test tell a pressed Cancel from a dialog that went away by some other
        // route.
        connect(cancel, &QPushButton::clicked, this, [this]() {
            ++cancelled;
            close();
        });
        ui::EntryBehaviour::install(this, color);
    }
    // These pointers own nothing. Tests read state through them, while the driver addresses the
    // same widgets by object name, so a renamed box must be renamed in both the constructor and
    // the tests.
    QLineEdit* code;
    QLineEdit* name;
    ui::NumericBox* qty;
    ui::DateBox* date;
    QComboBox* kind;
    QCheckBox* sales;
    QPlainTextEdit* notes;
    ui::LineGrid* grid;
    QPushButton* save;
    QPushButton* cancel;
    int cancelled = 0;
};

// Googletest builds a new fixture for each test, so text, focus, palette and the cancel counter
// left by one test cannot reach the next.
class EntryBehaviourTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<EntryForm>();
        driver = std::make_unique<WindowDriver>(form.get());
        driver->show();
    }
    // Members are destroyed in reverse order, so the driver goes before the window whose raw
    // pointer it was given. Keep the form declared first.
    std::unique_ptr<EntryForm> form;
    std::unique_ptr<WindowDriver> driver;
};

}  // namespace

TEST_F(EntryBehaviourTest, EnterMovesToTheNextBoxAsTabDoes)
{
    driver->focus(QStringLiteral("txtEntri0"));
    // The expected names follow the order in which EntryForm makes its fields, starting after the
    // code box. The list stops at the notes because a multi-line box keeps Enter for itself.
    const QStringList order{QStringLiteral("txtEntri1"), QStringLiteral("txtQty"), QStringLiteral("dtpDate"),
                            QStringLiteral("cboKind"), QStringLiteral("chkSales"), QStringLiteral("txtNotes")};
    // Every pass starts from the box the previous one reached, so one wrong step makes the later
    // expectations fail too; the first failure is the one to look at.
    for (const QString& next : order) {
        driver->key(Qt::Key_Return);
        EXPECT_EQ(driver->focusedName(), next);
    }
    // Shift+Enter goes back as Shift+Tab does.
    driver->focus(QStringLiteral("txtQty"));
    driver->key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(driver->focusedName(), QStringLiteral("txtEntri1"));
    // A QDialog may answer Enter by pressing a default button. No counted cancel and a window
    // still on screen show that the moves above did not do that.
    EXPECT_EQ(form->cancelled, 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EntryBehaviourTest, EnterStaysInMultiLineBoxesAndGrids)
{
    driver->type(QStringLiteral("txtNotes"), QStringLiteral("one"));
    driver->key(Qt::Key_Return);
    // This types wherever the focus is instead of naming the box, so the text would land in
    // another field if Enter had moved on.
    driver->typeHere(QStringLiteral("two"));
    EXPECT_EQ(driver->focusedName(), QStringLiteral("txtNotes"));
    EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("one\ntwo"));

    // In the grid Enter ends the cell's editing; the focus stays in the grid.
    driver->typeInCell(form->grid, 1, 0, QStringLiteral("x"), false);
    // The false passed to typeInCell leaves the cell's editor open, so this Return is the key that
    // writes x into the cell.
    driver->key(Qt::Key_Return);
    EXPECT_EQ(form->grid->textMatrix(1, 0), QStringLiteral("x"));
    EXPECT_EQ(QApplication::focusWidget(), form->grid);
}

TEST_F(EntryBehaviourTest, ABoxSelectsItsWholeTextOnFocus)
{
    form->name->setText(QStringLiteral("Old name"));
    // The focus is first put on another box, so that the setFocus on the name box is a real change
    // of focus and raises a focus event.
    form->code->setFocus(Qt::OtherFocusReason);
    driver->settle();
    form->name->setFocus(Qt::OtherFocusReason);  // not by Tab: the box must select by itself
    driver->settle();
    EXPECT_EQ(form->name->selectedText(), QStringLiteral("Old name"));
    // Typing replaces a selection. Had the old name not been selected, the box would now hold both
    // texts.
    driver->typeHere(QStringLiteral("New"));
    EXPECT_EQ(form->name->text(), QStringLiteral("New"));

    // A mouse click places the cursor first; the whole text is selected all the same.
    form->code->setFocus(Qt::OtherFocusReason);
    driver->settle();
    QTest::mouseClick(form->name, Qt::LeftButton, Qt::NoModifier, QPoint(3, form->name->height() / 2));
    // A mouse press in a QLineEdit sets the cursor and drops a selection made when the focus came
    // in, so the selection is checked only after the click has been fully handled.
    driver->settle(20);
    EXPECT_EQ(form->name->selectedText(), QStringLiteral("New"));
}

TEST_F(EntryBehaviourTest, TheFocusedBoxTakesTheActiveColourAndGivesItBack)
{
    // The boxes' own colours are read before the test focuses either of them, because these are
    // the values that must come back. They belong to the platform's style, so they are not written
    // here as numbers.
    const QColor own = form->name->palette().color(QPalette::Base);
    const QColor ownQty = form->qty->palette().color(QPalette::Base);
    driver->focus(QStringLiteral("txtEntri1"));
    EXPECT_EQ(form->name->palette().color(QPalette::Base), QColor(255, 255, 192));
    // One Enter is both a loss and a gain of focus: the name box must get its colour back while
    // the number box takes the active one. The next Enter checks the same between the number and
    // the date.
    driver->key(Qt::Key_Return);
    EXPECT_EQ(form->name->palette().color(QPalette::Base), own);
    EXPECT_EQ(form->qty->palette().color(QPalette::Base), QColor(255, 255, 192));
    driver->key(Qt::Key_Return);
    EXPECT_EQ(form->qty->palette().color(QPalette::Base), ownQty);
    EXPECT_EQ(form->date->palette().color(QPalette::Base), QColor(255, 255, 192));
}

TEST(EntryBehaviour, EightBlanksMeanNoActiveColour)
{
    // The fixture would install the default colour, so this test builds its own window with the
    // blank text.
    EntryForm form(QStringLiteral("        "));
    WindowDriver d(&form);
    d.show();
    const QColor own = form.name->palette().color(QPalette::Base);
    d.focus(QStringLiteral("txtEntri1"));
    EXPECT_EQ(form.name->palette().color(QPalette::Base), own);
}

TEST(EntryBehaviour, ColourTextsAreBlueGreenRed)
{
    // An invalid QColor() stands for no colour. The digits are read in pairs as blue, green, red:
    // in &HFF0000& the FF is in the blue place, giving QColor(0, 0, 255), and the closing & is
    // accepted.
    struct Case {
        const char* text;
        QColor color;
    } cases[] = {
        {"&HC0FFFF", QColor(255, 255, 192)},
        {"&H0000FF", QColor(255, 0, 0)},
        {"&HFF0000&", QColor(0, 0, 255)},
        {"&H80000005&", QColor()},  // a system colour number is no plain colour
        {"        ", QColor()},
        {"", QColor()},
        {"&HXYZ", QColor()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::EntryBehaviour::parseColor(QString::fromLatin1(c.text)), c.color) << c.text;
}

TEST_F(EntryBehaviourTest, CodeBoxesUpperCaseTypedAndPastedLetters)
{
    driver->type(QStringLiteral("txtEntri0"), QStringLiteral("ab-1c"));
    EXPECT_EQ(form->code->text(), QStringLiteral("AB-1C"));
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    // The paste goes through the slot and not through a key, so the upper-casing cannot depend on
    // key presses alone. The cursor stands after AB-1C, hence AB-1CXY.
    form->code->paste();
    EXPECT_EQ(form->code->text(), QStringLiteral("AB-1CXY"));
    driver->type(QStringLiteral("txtEntri1"), QStringLiteral("Mixed Case"));
    EXPECT_EQ(form->name->text(), QStringLiteral("Mixed Case"));
}

TEST_F(EntryBehaviourTest, BoxesTakeNoMoreCharactersThanTheirColumnHolds)
{
    // Fourteen letters meet the limit of 10, so a to j stay, and they are upper-cased as well:
    // both rules act on the same typing.
    driver->type(QStringLiteral("txtEntri0"), QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(form->code->text(), QStringLiteral("ABCDEFGHIJ"));
    // QPlainTextEdit has no length limit of its own, so the limit has to come from the entry code.
    // Of the 25 digits the first 20 stay.
    driver->type(QStringLiteral("txtNotes"), QStringLiteral("0123456789012345678901234"));
    EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("01234567890123456789"));
}

TEST(EntryBehaviour, ALengthLimitNeverCutsAnEmojiInTwo)
{
    const QString emoji = QStringLiteral("\U0001F600");  // two UTF-16 units
    QDialog window;
    auto* early = new QLineEdit(&window);
    early->setObjectName(QStringLiteral("early"));
    early->setMaxLength(5);
    // One box has its limit before the install and the other is created after it. The loop below
    // runs the same checks on both, so neither order may matter.
    ui::EntryBehaviour::install(&window, QStringLiteral("&HC0FFFF"));
    auto* late = new QLineEdit(&window);  // added after the install, as windows build tabs on demand
    late->setObjectName(QStringLiteral("late"));
    late->setMaxLength(5);
    auto* notes = new QPlainTextEdit(&window);
    ui::EntryBehaviour::setMaxLength(notes, 5);
    WindowDriver d(&window);
    d.show();

    for (QLineEdit* box : {early, late}) {
        const std::string name = box->objectName().toStdString();
        // Pasted: the pair that does not fit goes whole.
        d.type(box->objectName(), QStringLiteral("abcd"));
        QApplication::clipboard()->setText(emoji + QStringLiteral("xyz"));
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("abcd")) << name;
        // QLineEdit::setText clears the modified mark. Whatever drops the half pair must leave the
        // mark set, or the user's change would look like no change.
        EXPECT_TRUE(box->isModified()) << name;
        // Typed: one key gives the whole pair.
        QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, emoji, Qt::NoModifier);
        // Four of five places are taken and the key brings two units. Keeping one of them would
        // leave a lone surrogate, so neither stays.
        EXPECT_EQ(box->text(), QStringLiteral("abcd")) << name;
        // Pasted in the middle: the half goes, the cursor stays after what was inserted.
        box->setText(QStringLiteral("abc"));
        box->setCursorPosition(1);
        // Three units come into a box with two places free: x and the first half of the pair would
        // fit. The half is dropped, leaving axbc with the cursor at 1 + 1 = 2.
        QApplication::clipboard()->setText(QStringLiteral("x") + emoji);
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("axbc")) << name;
        EXPECT_EQ(box->cursorPosition(), 2) << name;
        // A pair that fits stays.
        box->setText(QStringLiteral("abc"));
        box->setCursorPosition(3);
        // Three units plus two make exactly the limit of 5, so the pair must survive whole.
        box->insert(emoji);
        EXPECT_EQ(box->text(), QStringLiteral("abc") + emoji) << name;
    }
    notes->setFocus();
    notes->setPlainText(QString());
    notes->insertPlainText(QStringLiteral("abcd") + emoji);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("abcd"));
}

TEST_F(EntryBehaviourTest, ABoxDropsAPastedNulAsItDropsALoneSurrogateHalf)
{
    // 0xD83D is the first half of a surrogate pair with no second half after it. It and the NUL
    // must both go, leaving abc.
    const QString pasted = QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0xD83D) + QStringLiteral("c");
    // A line box, a code box (upper case) and a multi-line box, pasted into with the keyboard.
    const struct {
        const char* name;
        QString pasted, after;
    } boxes[] = {{"txtEntri1", pasted, "abc"},
                 {"txtEntri0", QStringLiteral("a") + QChar(0) + QStringLiteral("bc") + QChar(0), "ABC"},
                 {"txtNotes", pasted + QStringLiteral("\n") + QChar(0), "abc\n"}};
    for (const auto& b : boxes) {
        QApplication::clipboard()->setText(b.pasted);
        driver->focus(QString::fromLatin1(b.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QString text;
        // The notes box is no QLineEdit, so findChild returns null for its name and the text is
        // read from the multi-line box instead.
        if (auto* line = form->findChild<QLineEdit*>(QString::fromLatin1(b.name)))
            text = line->text();
        else
            text = form->notes->toPlainText();
        EXPECT_EQ(text, b.after) << b.name;
    }
    // The loop ended with the notes box's longer text on the clipboard, so the plain sample is put
    // back for the grid.
    QApplication::clipboard()->setText(pasted);
    // A grid cell's editor is a line box too.
    form->grid->setFocus();
    form->grid->select(1, 1);
    QTest::keyClick(form->grid, Qt::Key_F2);
    driver->settle();
    QWidget* editor = QApplication::focusWidget();
    // The static_cast below is valid only for a line editor, so the test stops here if F2 opened
    // none.
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    driver->settle();
    EXPECT_EQ(form->grid->textMatrix(1, 1), QStringLiteral("abc"));
}

TEST_F(EntryBehaviourTest, EscapeClicksCancel)
{
    driver->type(QStringLiteral("txtEntri1"), QStringLiteral("abc"));
    driver->key(Qt::Key_Escape);
    // Escape on a plain QDialog rejects it, which would hide the window without touching the
    // counter. Exactly one count shows that the Cancel button itself was clicked.
    EXPECT_EQ(form->cancelled, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EntryBehaviourTest, EnterOnAFocusedButtonPressesIt)
{
    driver->focus(QStringLiteral("cmdCancel"));
    driver->key(Qt::Key_Return);
    EXPECT_EQ(form->cancelled, 1);
}

TEST_F(EntryBehaviourTest, EscapeInAGridCellOnlyEndsTheCellsEditing)
{
    driver->typeInCell(form->grid, 1, 1, QStringLiteral("abc"), false);
    // The cell's editor is still open, so this Escape belongs to it: abc is dropped, the cell
    // stays empty and the window stays open.
    driver->key(Qt::Key_Escape);
    EXPECT_EQ(form->cancelled, 0);
    EXPECT_EQ(form->grid->textMatrix(1, 1), QString());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EntryBehaviourTest, AWindowMayTurnEscapeOff)
{
    // The setting is made on this window alone. The visible window at the end matters as much as
    // the counter, since QDialog itself would close on Escape.
    ui::EntryBehaviour::setEscapeCancels(form.get(), false);
    driver->focus(QStringLiteral("txtEntri1"));
    driver->key(Qt::Key_Escape);
    EXPECT_EQ(form->cancelled, 0);
    EXPECT_TRUE(form->isVisible());
}
