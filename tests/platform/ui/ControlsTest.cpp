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

#include <QDialog>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QToolButton>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testsupport::WindowDriver;
using ui::ValueFormat;

TEST(ValueFormat, NumberFormats)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0, "#,##0.00", "0.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {2.675, "#,##0.00", "2.68"},        // halves away from zero, as written
        {-0.005, "#,##0.00", "-0.01"},
        {-0.004, "#,##0.00", "0.00"},       // no minus on a value shown as zero
        {1234.5, "#,##0", "1,235"},
        {999.5, "#,##0", "1,000"},
        {12, "0.0", "12.0"},
        {0.5, "#.##", ".5"},
        {1234.5, "0", "1235"},
        {-5, "#,##0.00;(#,##0.00)", "(5.00)"},
        {-0.004, "#,##0.00;(#,##0.00)", "0.00"},  // shown as zero: the positive section
        {-0.004, "#,##0.00;(#,##0.00);-", "-"},
        {0, "#,##0;-#,##0;-", "-"},
        {0.25, "0%", "25%"},
        {1e15, "#,##0", "1,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueFormat::number(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.value << " " << c.format;
}

TEST(ValueFormat, ValuesByTheirFormat)
{
    EXPECT_EQ(ValueFormat::format(QDate(2024, 3, 5), QStringLiteral("dd-MM-yyyy")), QStringLiteral("05-03-2024"));
    EXPECT_EQ(ValueFormat::format(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QStringLiteral("dd-MM-yyyy hh:mm")),
              QStringLiteral("05-03-2024 14:07"));
    EXPECT_EQ(ValueFormat::format(QStringLiteral("2024-03-05"), QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(ValueFormat::format(QStringLiteral("1234.5"), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(ValueFormat::format(QStringLiteral("abc"), QStringLiteral("#,##0.00")), QStringLiteral("abc"));
    EXPECT_EQ(ValueFormat::format(QVariant(), QStringLiteral("#,##0.00")), QString());
    EXPECT_EQ(ValueFormat::format(QDate(2024, 3, 5), QString()), QStringLiteral("05-03-2024"));
    EXPECT_EQ(ValueFormat::plain(1234.5), QStringLiteral("1234.5"));
    // Very small and very large numbers stay in plain digits, so a cell or box reads them back.
    struct Plain {
        double value;
        const char* text;
    } plains[] = {{0.00001, "0.00001"}, {-0.0000625, "-0.0000625"}, {1e16, "10000000000000000"}, {0.1 + 0.2, "0.3"}, {0.0, "0"}};
    for (const Plain& p : plains) {
        EXPECT_EQ(ValueFormat::plain(p.value), QString::fromLatin1(p.text)) << p.text;
        double back = 1;
        EXPECT_TRUE(ValueFormat::parseNumber(ValueFormat::plain(p.value), &back)) << p.text;
        EXPECT_DOUBLE_EQ(back, p.value) << p.text;
    }
    EXPECT_EQ(ValueFormat::plain(true), QStringLiteral("True"));
    EXPECT_EQ(ValueFormat::plain(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ValueFormat::plain(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3))), QStringLiteral("2024-03-05 01:02:03"));
}

TEST(ValueFormat, ReadingNumbersAndDates)
{
    double v = 0;
    EXPECT_TRUE(ValueFormat::parseNumber(QStringLiteral(" 1,234.50 "), &v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_TRUE(ValueFormat::parseNumber(QStringLiteral("-.5"), &v));
    EXPECT_DOUBLE_EQ(v, -0.5);
    for (const char* bad : {"", "abc", "1,23", "1.2.3", "12a", "1e5", "--1", "."})
        EXPECT_FALSE(ValueFormat::parseNumber(QString::fromLatin1(bad), &v)) << bad;

    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/2026")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("1-2-2026")).date(), QDate(2026, 2, 1));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("2026-12-13")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/26")).date(), QDate(2026, 12, 13));
    EXPECT_EQ(ValueFormat::parseDate(QStringLiteral("13/12/2026 08:30")).time(), QTime(8, 30));
    for (const char* bad : {"", "B", "2026", "31/02/2026", "13/13/2026", "12.5"})
        EXPECT_FALSE(ValueFormat::parseDate(QString::fromLatin1(bad)).isValid()) << bad;
}

TEST(ValueFormat, Twips)
{
    EXPECT_EQ(ValueFormat::twipsToPixels(1500), 100);
    EXPECT_EQ(ValueFormat::twipsToPixels(270), 18);
    EXPECT_EQ(ValueFormat::pixelsToTwips(100), 1500);
}

namespace {

class BoxForm : public QDialog {
public:
    BoxForm()
    {
        ui::FormBuilder f(this);
        amount = f.number(QStringLiteral("txtAmount"), QStringLiteral("&Jumlah :"));
        count = f.number(QStringLiteral("txtCount"), QStringLiteral("Banyak :"), QStringLiteral("#,##0"));
        date = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal :"));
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
    EXPECT_EQ(form.amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    d.focus(QStringLiteral("txtAmount"));
    EXPECT_EQ(form.amount->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(form.amount->selectedText(), QStringLiteral("1234.5"));
    d.typeHere(QStringLiteral("2500.755"));
    EXPECT_DOUBLE_EQ(form.amount->value(), 2500.755);  // read while still typing
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.amount->text(), QStringLiteral("2,500.76"));
    EXPECT_DOUBLE_EQ(form.amount->value(), 2500.755);  // the value is not rounded to the format
    EXPECT_EQ(changed.count(), 2);

    // Only a number can be typed: letters and a second point are refused; an empty box is 0.
    d.type(QStringLiteral("txtCount"), QStringLiteral("12a.5.6"));
    EXPECT_EQ(form.count->text(), QStringLiteral("12.56"));
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.count->text(), QStringLiteral("13"));
    d.type(QStringLiteral("txtCount"), QStringLiteral("-7"));
    d.key(Qt::Key_Tab);
    EXPECT_EQ(form.count->text(), QStringLiteral("-7"));
    form.count->setAllowNegative(false);
    d.type(QStringLiteral("txtCount"), QStringLiteral("-8"));
    d.key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(form.count->value(), 8);
    d.focus(QStringLiteral("txtCount"));
    d.key(Qt::Key_Backspace);
    d.key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(form.count->value(), 0);
    EXPECT_EQ(form.count->text(), QStringLiteral("0"));
}

TEST(FormBuilder, RowsLabelsAndButtons)
{
    BoxForm form;
    WindowDriver d(&form);
    d.show();
    EXPECT_EQ(d.text(QStringLiteral("lbltxtAmount")), QStringLiteral("&Jumlah :"));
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
    auto* bar = new ui::ToolBar(&window);
    bar->addListButtons();
    WindowDriver d(&window);
    d.show();
    QSignalSpy clicks(bar, &ui::ToolBar::buttonClick);
    d.click(QStringLiteral("New"));
    d.click(QStringLiteral("tlbRefresh"));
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
    EXPECT_EQ(bar.addPanel(1500, ui::StatusBar::PanelKind::Text, QStringLiteral("05 Maret 2024")), 1);
    EXPECT_EQ(bar.addPanel(1000, ui::StatusBar::PanelKind::Clock), 2);
    EXPECT_EQ(bar.addPanel(2000), 3);
    bar.setPanelText(3, QStringLiteral("Operator : ADMIN"));
    bar.setPanelText(9, QStringLiteral("ignored"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("05 Maret 2024"));
    EXPECT_EQ(bar.panelText(3), QStringLiteral("Operator : ADMIN"));
    EXPECT_EQ(bar.panel(1)->minimumWidth(), 100);
    EXPECT_EQ(bar.panel(1)->maximumWidth(), 100);
    const QTime shown = QTime::fromString(bar.panelText(2), QStringLiteral("HH:mm"));
    ASSERT_TRUE(shown.isValid()) << bar.panelText(2).toStdString();
    EXPECT_LE(qAbs(shown.secsTo(QTime::currentTime())), 120);
}

TEST(TabStrip, PagesByName)
{
    ui::TabStrip tabs;
    QWidget* general = tabs.addPage(QStringLiteral("pgGeneral"), QStringLiteral("&General"));
    tabs.addPage(QStringLiteral("pgPrices"), QStringLiteral("&Harga"));
    EXPECT_EQ(tabs.page(0), general);
    EXPECT_EQ(tabs.pageIndex(QStringLiteral("pgPrices")), 1);
    EXPECT_EQ(tabs.pageIndex(QStringLiteral("nothing")), -1);
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("&Harga"));
}

TEST(BusyCursor, BusyAndNormal)
{
    ui::BusyCursor::busy();
    ui::BusyCursor::busy();  // once is enough
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::BusyCursor::normal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::BusyCursor::isBusy());
    {
        ui::BusyCursor busy;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
