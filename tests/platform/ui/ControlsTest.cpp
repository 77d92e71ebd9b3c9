// Display formats and the small controls every window uses.
#include "WindowDriver.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ValueFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QToolButton>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using testsupport::WindowDriver;
using ui::ValueFormat;

// The formats themselves are tested in tests/platform/format; here what the grids and boxes add to them.
TEST(ValueFormat, ValuesByTheirFormat)
{
    // The kind of value and the pattern together decide the result: a date takes a date pattern,
    // and text is first read as what the pattern calls for.
    EXPECT_EQ(ValueFormat::format(QDate(2024, 3, 5), QStringLiteral("dd-MM-yyyy")), QStringLiteral("05-03-2024"));
    EXPECT_EQ(ValueFormat::format(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QStringLiteral("dd-MM-yyyy hh:mm")),
              QStringLiteral("05-03-2024 14:07"));
    // Text in year-month-day order is parsed as a date before it is laid out, so 2024-03-05 comes
    // out as 05/03/2024 and not as the raw text.
    EXPECT_EQ(ValueFormat::format(QStringLiteral("2024-03-05"), QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(ValueFormat::format(QStringLiteral("1234.5"), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    // Text that does not read as a number passes through a number pattern unchanged, while a null
    // value below gives an empty string, not 0.00.
    EXPECT_EQ(ValueFormat::format(QStringLiteral("abc"), QStringLiteral("#,##0.00")), QStringLiteral("abc"));
    EXPECT_EQ(ValueFormat::format(QVariant(), QStringLiteral("#,##0.00")), QString());
    // Without a pattern a date falls back to day-month-year.
    EXPECT_EQ(ValueFormat::format(QDate(2024, 3, 5), QString()), QStringLiteral("05-03-2024"));
    EXPECT_EQ(ValueFormat::plain(1234.5), QStringLiteral("1234.5"));
    // Very small and very large numbers stay in plain digits, so a cell or box reads them back.
    struct Plain {
        double value;
        const char* text;
    } plains[] = {{0.00001, "0.00001"}, {-0.0000625, "-0.0000625"}, {1e16, "10000000000000000"},
                       {0.1 + 0.2, "0.30000000000000004"}, {12345678901234.56, "12345678901234.56"}, {0.0, "0"}};
    for (const Plain& p : plains) {
        EXPECT_EQ(ValueFormat::plain(p.value), QString::fromLatin1(p.text)) << p.text;
        // Starts at 1, a value no row of the table holds, so the 0.0 row cannot pass on a variable
        // that parseNumber left untouched.
        double back = 1;
        EXPECT_TRUE(ValueFormat::parseNumber(ValueFormat::plain(p.value), &back)) << p.text;
        EXPECT_EQ(back, p.value) << p.text;  // every digit comes back
    }
    EXPECT_EQ(ValueFormat::plain(true), QStringLiteral("True"));
    // Plain dates go year first, unlike the day-first default of format() with an empty pattern.
    EXPECT_EQ(ValueFormat::plain(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ValueFormat::plain(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3))), QStringLiteral("2024-03-05 01:02:03"));
}

TEST(ValueFormat, ReadingNumbersAndDates)
{
    double v = 0;
    // Blanks around the number and commas between groups of three digits are accepted. "1,23" in
    // the list below is refused because its last group has two digits.
    EXPECT_TRUE(ValueFormat::parseNumber(QStringLiteral(" 1,234.50 "), &v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_TRUE(ValueFormat::parseNumber(QStringLiteral("-.5"), &v));
    EXPECT_DOUBLE_EQ(v, -0.5);
    for (const char* bad : {"", "abc", "1,23", "1.2.3", "12a", "1e5", "--1", "."})
        EXPECT_FALSE(ValueFormat::parseNumber(QString::fromLatin1(bad), &v)) << bad;

    // Day comes before month, so 1-2-2026 is 1 February. A leading four-digit part is taken as the
    // year instead, and a two-digit year such as 26 lands in 2026.
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/2026")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("1-2-2026")).date(), QDate(2026, 2, 1));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("2026-12-13")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/26")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/2026 08:30")).time(), QTime(8, 30));
    // Parsing must fail both for days that do not exist (31 February, month 13) and for plain
    // numbers such as 2026 or 12.5, which would otherwise turn into dates.
    for (const char* bad : {"", "B", "2026", "31/02/2026", "13/13/2026", "12.5"})
        EXPECT_FALSE(ValueFormat::parseDate(QString::fromLatin1(bad)).isValid()) << bad;
}

TEST(ValueFormat, Twips)
{
    // The ratio is 15 twips to a pixel: 1500 / 15 = 100 and 270 / 15 = 18.
    EXPECT_EQ(ValueFormat::twipsToPixels(1500), 100);
    EXPECT_EQ(ValueFormat::twipsToPixels(270), 18);
    EXPECT_EQ(ValueFormat::pixelsToTwips(100), 1500);
}

namespace {

// A small dialog with one row of each kind, shared by the box and form tests. The constructor
// fills the four pointers through a builder that lives only that long; the widgets outlast it, and
// the tests reach them by pointer or by object name.
class BoxForm : public QDialog {
public:
    BoxForm()
    {
        ui::FormBuilder f(this);
        amount = f.number(QStringLiteral("txtAmount"), QStringLiteral("&Jumlah :"));
        // The explicit pattern drops the decimals; the amount above gives none and shows two.
        count = f.number(QStringLiteral("txtCount"), QStringLiteral("Banyak :"), QStringLiteral("#,##0"));
        date = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
        // A lookup row yields more than one widget. Only the first, the edit box, is kept here;
        // its button is found by the name passed in, cmdVendor.
        auto lk = f.lookup(QStringLiteral("txtVendor"), QStringLiteral("Vendor :"), 20, QStringLiteral("cmdVendor"));
        vendor = lk.first;
        f.saveCancel();
    }
    ui::NumericBox* amount;
    ui::NumericBox* count;
    ui::DateBox* date;
    QLineEdit* vendor;
};

}  // namespace

TEST(NumericBox, ShowsFormattedEditsPlain)
{
    BoxForm form;
    WindowDriver d(&form);
    d.show();
    d.focus(QStringLiteral("txtVendor"));  // the first box took the focus when the window opened
    QSignalSpy changed(form.amount, &ui::NumericBox::valueChanged);
    form.amount->setValue(1234.5);
    EXPECT_EQ(form.amount->text(), QStringLiteral("1,234.50"));
    // The alignment also carries a vertical flag, so it is masked down to the horizontal part
    // before comparing.
    EXPECT_EQ(form.amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    d.focus(QStringLiteral("txtAmount"));
    EXPECT_EQ(form.amount->text(), QStringLiteral("1234.5"));
    // Entering the box selects all of its text, which is why the typing that follows replaces
    // 1234.5 instead of adding to it.
    EXPECT_EQ(form.amount->selectedText(), QStringLiteral("1234.5"));
    d.typeHere(QStringLiteral("2500.755"));
    EXPECT_DOUBLE_EQ(form.amount->value(), 2500.755);  // read while still typing
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.amount->text(), QStringLiteral("2,500.76"));
    EXPECT_DOUBLE_EQ(form.amount->value(), 2500.755);  // the value is not rounded to the format
    // Setting the value and typing a whole new one make two signals in total, so the signal is not
    // raised for each key.
    EXPECT_EQ(changed.count(), 2);

    // Only a number can be typed: letters and a second point are refused; an empty box is 0.
    d.type(QStringLiteral("txtCount"), QStringLiteral("12a.5.6"));
    // Traced by key: 1 and 2 are taken, the letter is dropped, the first point and 5 are taken,
    // the second point is dropped, and 6 is taken.
    EXPECT_EQ(form.count->text(), QStringLiteral("12.56"));
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.count->text(), QStringLiteral("13"));
    d.type(QStringLiteral("txtCount"), QStringLiteral("-7"));
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.count->text(), QStringLiteral("-7"));
    form.count->setAllowNegative(false);
    d.type(QStringLiteral("txtCount"), QStringLiteral("-8"));
    d.key(Qt::Key_Tab);
    // With negatives off the minus sign does not get in, but the digit after it does, so typing -8
    // leaves 8.
    EXPECT_DOUBLE_EQ(form.count->value(), 8);
    d.focus(QStringLiteral("txtCount"));
    // One Backspace is enough to empty the box because focus has selected its whole content.
    d.key(Qt::Key_Backspace);
    d.key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(form.count->value(), 0);
    EXPECT_EQ(form.count->text(), QStringLiteral("0"));
}

TEST(NumericBox, RefusesMoreDigitsThanADoubleKeeps)
{
    BoxForm form;
    WindowDriver d(&form);
    d.show();
    // Sixteen digits that a double keeps are taken and come back whole.
    d.type(QStringLiteral("txtAmount"), QStringLiteral("12345678901234.56"));
    d.key(Qt::Key_Tab);
    // Compared exactly, not with EXPECT_DOUBLE_EQ, whose small tolerance would hide a lost last
    // digit.
    EXPECT_EQ(form.amount->value(), 12345678901234.56);
    EXPECT_EQ(form.amount->text(), QStringLiteral("12,345,678,901,234.56"));
    d.focus(QStringLiteral("txtAmount"));
    EXPECT_EQ(form.amount->text(), QStringLiteral("12345678901234.56"));
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.amount->value(), 12345678901234.56);  // a visit does not change the amount

    // The limit is not a count of digits but whether the number reads back as typed: 1 followed by
    // twenty zeros has 21 digits and is kept, while sixteen nines lose their last one.
    struct Case {
        const char* typed;
        const char* kept;  // what the box holds after typing it key by key
    } cases[] = {
        {"12345678901234567", "1234567890123456"},  // the 17th digit would read back as ...568
        {"9999999999999999", "999999999999999"},    // 16 nines read back as 1e16
        {"0.12345678901234567", "0.1234567890123456"},
        {"100000000000000000000", "100000000000000000000"},  // zeros: every digit comes back
        {"1.50000000000000000000", "1.50000000000000000000"},
    };
    for (const Case& c : cases) {
        d.type(QStringLiteral("txtAmount"), QString::fromLatin1(c.typed));
        // The text is checked before Tab, since leaving the box swaps the typed digits for the
        // grouped format.
        EXPECT_EQ(form.amount->text(), QString::fromLatin1(c.kept)) << c.typed;
        d.key(Qt::Key_Tab);
        EXPECT_EQ(form.amount->value(), QString::fromLatin1(c.kept).toDouble()) << c.typed;
    }
    // A pasted number with too many digits is refused whole; the box keeps its amount, never 0.
    form.amount->setValue(250);
    d.focus(QStringLiteral("txtAmount"));
    // 400 nines lie beyond the range of a double (about 1.8e308). Focus has selected the old 250,
    // so an accepted paste would have replaced it.
    QApplication::clipboard()->setText(QString(400, QLatin1Char('9')));
    form.amount->paste();
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.amount->value(), 250);
}

TEST(FormBuilder, RowsLabelsAndButtons)
{
    BoxForm form;
    WindowDriver d(&form);
    d.show();
    EXPECT_EQ(d.text(QStringLiteral("lbltxtAmount")), QStringLiteral("&Jumlah :"));
    // A row's label is named "lbl" plus the name of its box and has that box as its buddy, so the
    // mnemonic in its text moves the focus there. Lookup rows follow the same rule.
    EXPECT_EQ(d.get<QLabel>(QStringLiteral("lbltxtAmount"))->buddy(), form.amount);
    EXPECT_EQ(d.get<QLabel>(QStringLiteral("lbltxtVendor"))->buddy(), form.vendor);
    EXPECT_EQ(form.vendor->maxLength(), 20);
    EXPECT_EQ(d.text(QStringLiteral("cmdVendor")), QStringLiteral("---"));
    EXPECT_EQ(d.text(QStringLiteral("cmdSave")), QStringLiteral("&Save"));
    EXPECT_EQ(d.button(QStringLiteral("Save"))->toolTip(), QStringLiteral("Save Data"));
    EXPECT_EQ(d.button(QStringLiteral("Cancel"))->objectName(), QStringLiteral("cmdCancel"));
    // The date picker shows day-month-year with a calendar.
    EXPECT_EQ(form.date->displayFormat(), QStringLiteral("dd-MM-yyyy"));
    EXPECT_TRUE(form.date->calendarPopup());
    form.date->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(d.text(QStringLiteral("dtpDate")), QStringLiteral("05-03-2024"));
}

TEST(ToolBar, ListButtonsRaiseTheirKey)
{
    QWidget window;
    // The bar is a child of the window on the stack and is destroyed with it, so it needs no
    // delete.
    auto* bar = new ui::ToolBar(&window);
    bar->addListButtons();
    WindowDriver d(&window);
    d.show();
    QSignalSpy clicks(bar, &ui::ToolBar::buttonClick);
    d.click(QStringLiteral("New"));
    // This button is addressed by its object name, "tlb" plus the key, yet the signal below still
    // carries the bare key.
    d.click(QStringLiteral("tlbRefresh"));
    // ASSERT, since the lines below index into the recorded signals and must not run with fewer
    // than two.
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("New"));
    EXPECT_EQ(clicks[1][0].toString(), QStringLiteral("Refresh"));
    bar->setButtonEnabled(QStringLiteral("Delete"), false);
    EXPECT_FALSE(d.enabled(QStringLiteral("tlbDelete")));
    EXPECT_EQ(bar->actions().size(), 5);  // four buttons and a separator
}

TEST(StatusBar, PanelsAndTheClock)
{
    ui::StatusBar bar;
    // addPanel returns the panel's number, counted from 1, and the later calls use that number.
    EXPECT_EQ(bar.addPanel(1500, ui::StatusBar::PanelKind::Text, QStringLiteral("05 Maret 2024")), 1);
    EXPECT_EQ(bar.addPanel(1000, ui::StatusBar::PanelKind::Clock), 2);
    EXPECT_EQ(bar.addPanel(2000), 3);
    bar.setPanelText(3, QStringLiteral("Operator : ADMIN"));
    // Only panels 1 to 3 exist; a number out of range must be ignored without disturbing the
    // others.
    bar.setPanelText(9, QStringLiteral("ignored"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("05 Maret 2024"));
    EXPECT_EQ(bar.panelText(3), QStringLiteral("Operator : ADMIN"));
    // Panel widths are given in twips, 1500 / 15 = 100 pixels. Equal minimum and maximum keep the
    // panel from stretching.
    EXPECT_EQ(bar.panel(1)->minimumWidth(), 100);
    EXPECT_EQ(bar.panel(1)->maximumWidth(), 100);
    const QTime shown = QTime::fromString(bar.panelText(2), QStringLiteral("HH:mm"));
    ASSERT_TRUE(shown.isValid()) << bar.panelText(2).toStdString();
    // The panel shows no seconds, so the parsed time can lag by almost a minute even when it is
    // right; two minutes leaves room for that.
    EXPECT_LE(qAbs(shown.secsTo(QTime::currentTime())), 120);
}

TEST(TabStrip, PagesByName)
{
    ui::TabStrip tabs;
    QWidget* general = tabs.addPage(QStringLiteral("pgGeneral"), QStringLiteral("&General"));
    tabs.addPage(QStringLiteral("pgPrices"), QStringLiteral("&Harga"));
    // Pages count from 0, unlike the panels of the status bar, and an unknown name gives -1.
    EXPECT_EQ(tabs.page(0), general);
    EXPECT_EQ(tabs.pageIndex(QStringLiteral("pgPrices")), 1);
    EXPECT_EQ(tabs.pageIndex(QStringLiteral("nothing")), -1);
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("&Harga"));
}

TEST(BusyCursor, BusyAndNormal)
{
    ui::BusyCursor::busy();
    // Qt keeps override cursors on a stack. A second push here would leave the wait cursor in
    // place after the single normal() below.
    ui::BusyCursor::busy();  // once is enough
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::BusyCursor::normal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::BusyCursor::isBusy());
    {
        // The object form sets the cursor when built and restores it when the block ends, so the
        // inner braces are what the last check depends on.
        ui::BusyCursor busy;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
