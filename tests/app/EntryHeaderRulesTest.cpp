// The header's dates, rate and VAT in the document entry windows, opened New from their lists as the menus open them
// and driven as an operator would: a foreign currency chosen takes its rate of the document date, a later date takes
// the rate of that day where the window's rate follows its date, the due date follows the date and the terms typed,
// and the VAT percent typed and left gives the VAT and the total of the amount.
#include "DocumentListsFixture.h"

#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/NumericBox.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmReturBeli.h"
#include "receivables/frmAR.h"
#include "receivables/frmNK.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmReturJual.h"

#include <QApplication>
#include <QComboBox>

#include <functional>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

struct DateRulesCase {
    const char* name;
    std::function<DocumentListWindow*()> list;
    bool rateFollowsDate;  // a later date takes that day's rate (otherwise the rate chosen stays)
    bool rateFollowsCurrency;
    bool dueFollowsTerms;
    bool vatFollowsPercent = false;  // the VAT percent left gives the VAT (the invoices' and notes' own tables test theirs)
};

template <class List>
std::function<DocumentListWindow*()> listOf()
{
    return [] {
        List* list = ui::WindowHost::instance<List>();
        list->ShowMe();
        WindowDriver::settle();
        return list;
    };
}

ui::EntryWindow* shownEntry()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<ui::EntryWindow*>(w); e && e->isVisible())
            return e;
    return nullptr;
}

}  // namespace

class EntryHeaderRules : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        addPartners();
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'US Dollar')");
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000)", {QDate(2026, 3, 1)});
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 16000)", {QDate(2026, 3, 20)});
        sys().setToday(QDate(2026, 3, 10));
        dCloseDate = QDate(2026, 1, 31);
    }
};
ERP_DB_TEST_SUITE(EntryHeaderRules);

TEST_P(EntryHeaderRules, TheRateDueDateAndVatFollowWhatTheOperatorTypes)
{
    const DateRulesCase cases[] = {
        {"delivery", listOf<frmJual>(), true, true, true, true},
        {"sales order", listOf<frmOrderJual>(), false, false, false, true},
        {"purchase order", listOf<frmOrderBeli>(), true, true, false},
        {"sales return", listOf<frmReturJual>(), false, true, false, true},
        {"goods receipt", listOf<frmBeli>(), false, false, true, true},
        {"purchase return", listOf<frmReturBeli>(), false, false, false, true},
        {"receivable invoice", listOf<frmAR>(), true, true, true},
        {"supplier invoice", listOf<frmAP>(), true, true, true},
        {"credit note", listOf<frmNK>(), false, true, true},
        {"debit note", listOf<frmDB>(), true, true, true},
    };
    for (const DateRulesCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.list()->AddRecord();
        WindowDriver::settle();
        ui::EntryWindow* w = shownEntry();
        ASSERT_TRUE(w);
        WindowDriver e(w);
        auto* date = e.get<QDateEdit>("dtpDate");
        ASSERT_TRUE(date);
        date->setDate(QDate(2026, 3, 10));
        WindowDriver::settle();
        if (auto* rate = e.get<ui::NumericBox>("tdbKurs"); c.rateFollowsCurrency || c.rateFollowsDate) {
            ASSERT_TRUE(rate);
            if (c.rateFollowsCurrency) {
                e.choose("cboUang", "USD");
                EXPECT_EQ(rate->value(), 15000);
            }
            rate->setValue(15500);
            date->setDate(QDate(2026, 3, 25));
            WindowDriver::settle();
            EXPECT_EQ(rate->value(), c.rateFollowsDate ? 16000 : 15500);
        } else {
            date->setDate(QDate(2026, 3, 25));
            WindowDriver::settle();
        }
        if (c.dueFollowsTerms) {
            e.type("tdbTerm", "45");
            e.key(Qt::Key_Tab);
            EXPECT_EQ(e.get<QDateEdit>("dtpDueDate")->date(), QDate(2026, 3, 25).addDays(45));
            date->setDate(QDate(2026, 3, 26));
            WindowDriver::settle();
            EXPECT_EQ(e.get<QDateEdit>("dtpDueDate")->date(), QDate(2026, 3, 26).addDays(45));
        }
        if (c.vatFollowsPercent) {
            // The amount the lines would give, and no discount (where the window has one).
            e.get<ui::NumericBox>("tdbJumlah")->setValue(1000);
            if (auto* discount = w->findChild<ui::NumericBox*>(QStringLiteral("tdbJlhDisc")))
                discount->setValue(0);
            e.type("tdbPPN", "11");
            e.key(Qt::Key_Tab);
            EXPECT_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 110);
            EXPECT_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 1110);
        }
        prompter.clear();
        prompter.answer(true);
        e.click("cmdCancel");
        WindowDriver::settle();
        EXPECT_FALSE(w->isVisible());
        prompter.clear();
    }
}
