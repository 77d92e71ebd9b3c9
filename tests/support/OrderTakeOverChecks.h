#pragma once

#include "FailedReadTold.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// What a returns note's take-over of its order box leaves in the boxes both notes share, as a window test
// expects it: the order's number, partner code and name, terms (the due date following them from the note
// date), currency and whether it is fixed, rate, VAT percent, amount, VAT and total.
struct TakenOrderBoxes {
    QString order, partner, partnerName, currency;
    bool currencyFixed = false;
    double term = 0, pctVat = 0, amount = 0, vat = 0, rate = 0, total = 0;
};

// Boxes the take-over sets, filled before it as an operator fills them: the currency chosen, then the rate, the
// amount and the VAT percent typed, the last one left.
inline void fillBeforeTakeOver(WindowDriver& e, const QString& currency, double rate, double amount, double pctVat)
{
    e.choose(QStringLiteral("cboUang"), currency);
    e.type(QStringLiteral("tdbKurs"), QString::number(rate));
    e.type(QStringLiteral("tdbJumlah"), QString::number(amount));
    e.type(QStringLiteral("tdbPPN"), QString::number(pctVat));
    e.focus(QStringLiteral("txtEntri8"));
}

// The down payment ticked, `order` typed into the order box and its button pressed (the debit note holds both
// hidden: set and pressed as they are); the order list opens on the number with `listed` orders on offer;
// an order header table named in `goneFrom` loses the order meanwhile (another workstation deleting it), then
// `beforePick` runs (when given), Enter picks the current one and the list closes.
template <class Note>
void pickTypedOrder(Note* note, WindowDriver& e, const QString& order, int listed, db::Connection& cnn, const QString& goneFrom = {},
                    const std::function<void()>& beforePick = {})
{
    e.get<QCheckBox>(QStringLiteral("chkPanjar"))->click();
    if (auto* box = e.get<QLineEdit>(QStringLiteral("txtEntri13")); box->isVisible())
        e.type(QStringLiteral("txtEntri13"), order);
    else
        box->setText(order);
    if (auto* button = e.get<QPushButton>(QStringLiteral("cmdOrder")); button->isVisible())
        e.click(QStringLiteral("cmdOrder"));
    else
        button->click();
    WindowDriver::settle();
    auto* picker = note->orderPicker();
    ASSERT_TRUE(picker && picker->isVisible());
    ASSERT_EQ(picker->tdbGrid->model()->rowCount(), listed);
    if (!goneFrom.isEmpty()) {
        ASSERT_TRUE(cnn.execute(QStringLiteral("delete from ") + goneFrom + QStringLiteral(" where Order_No=?"), {order}));
    }
    picker->tdbGrid->setFocus();
    if (beforePick)
        beforePick();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_FALSE(picker->isVisible());
}

// The order button of an invoice clicked: its order list `List` opens as the window's picker with `listed`
// orders, `beforePick` runs (when given), Enter takes the current one and the list closes.
template <class List>
void pickThroughOrderButton(WindowDriver& e, int listed, const std::function<void()>& beforePick = {})
{
    e.click(QStringLiteral("cmdOrder"));
    WindowDriver::settle();
    List* picker = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* list = qobject_cast<List*>(w); list && list->isVisible())
            picker = list;
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->tdbGrid->model()->rowCount(), listed);
    picker->tdbGrid->setFocus();
    if (beforePick)
        beforePick();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_FALSE(picker->isVisible());
}

// The boxes after the take-over; the due date counted from `noteDate`.
inline void expectTakenOrderBoxes(const WindowDriver& e, const TakenOrderBoxes& b, const QDate& noteDate)
{
    EXPECT_EQ(e.text(QStringLiteral("txtEntri13")), b.order);
    EXPECT_EQ(e.text(QStringLiteral("txtEntri1")), b.partner);
    EXPECT_EQ(e.text(QStringLiteral("txtEntri2")), b.partnerName);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbTerm"))->value(), b.term);
    EXPECT_EQ(e.get<ui::DateBox>(QStringLiteral("dtpDueDate"))->date(), noteDate.addDays(int(b.term)));
    EXPECT_EQ(e.get<QComboBox>(QStringLiteral("cboUang"))->currentText(), b.currency);
    EXPECT_EQ(e.enabled(QStringLiteral("cboUang")), !b.currencyFixed);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbKurs"))->value(), b.rate);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbPPN"))->value(), b.pctVat);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbJumlah"))->value(), b.amount);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbJlhPPN"))->value(), b.vat);
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbTotal"))->value(), b.total);
}

}  // namespace testsupport
