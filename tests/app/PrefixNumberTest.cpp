// A new document's number typed as its prefix alone ("AP-") is refused in words by every entry window whose
// number the operator types, naming the number box by its caption and the key that completes a prefix where the
// window has one, and the focus is in the number box then, wherever the operator was when he saved (the key named
// would act on a line in the grid); nothing is written. A whole number typed passes that check.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "payables/frmAPIn.h"
#include "payables/frmDBIn.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmBeliIn.h"
#include "purchasing/frmReturBeliIn.h"
#include "receivables/clsAR.h"
#include "receivables/clsNCredit.h"
#include "receivables/clsNK.h"
#include "receivables/frmARcvIn.h"
#include "receivables/frmNCreditIn.h"
#include "receivables/frmNKIn.h"
#include "sales/clsJual.h"
#include "sales/clsReturJual.h"
#include "sales/frmJualIn.h"
#include "sales/frmReturJualIn.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>

#include <functional>

using testsupport::WindowDriver;

class PrefixNumber : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        ui::WindowHost::setMdiArea(area);
        m_main->showMaximized();
        dCloseDate = QDate(2000, 1, 31);
    }
    void TearDown() override
    {
        prompter.clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }

    // Opens a new document in `Window`, types `number` into its number box, goes to the lines (or the date where
    // the window has no lines) and saves: the first message, and in `focused` the box that had the focus then.
    // `before` fills what the window checks ahead of the number (the receipt's order).
    template <class Window, class Data>
    QString saveUnder(const QString& number, const std::function<void(Window&)>& before = {}, QString* focused = nullptr)
    {
        Data data;
        Window w;
        w.ShowMe(&data, true);
        EXPECT_TRUE(w.isVisible());
        if (before)
            before(w);
        WindowDriver e(&w);
        auto* box = w.template findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
        EXPECT_TRUE(box && !box->isReadOnly());
        if (!box)
            return QString();
        box->setFocus();
        box->selectAll();
        e.type("txtEntri0", number);
        QWidget* elsewhere = w.template findChild<QWidget*>(QStringLiteral("VsGrid"));
        if (!elsewhere || !elsewhere->isVisible())
            elsewhere = w.template findChild<QWidget*>(QStringLiteral("dtpDate"));
        if (elsewhere)
            elsewhere->setFocus();
        prompter.answer(false);  // a question before the save (none expected): not saved
        prompter.answer(false);
        e.click("cmdSave");
        WindowDriver::settle();
        const QStringList told = prompter.takeTexts();
        if (focused)
            *focused = e.focusedName();
        prompter.clear();
        w.close();
        WindowDriver::settle();
        prompter.clear();
        return told.value(0);
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
ERP_DB_TEST_SUITE(PrefixNumber);

TEST_P(PrefixNumber, APrefixAloneIsRefusedByEveryEntryThatTakesATypedNumber)
{
    using Save = std::function<QString(const QString&, QString*)>;
    const struct {
        const char* name;
        const char* caption;  // the number box's
        const char* keys;     // what completes a prefix in that window
        Save save;
    } windows[] = {
        {"goods receipt", "No Faktur", "F5",
         [&](const QString& n, QString* f) {
             return saveUnder<frmBeliIn, clsBeli>(
                 n, [](frmBeliIn& w) { w.findChild<QLineEdit*>(QStringLiteral("txtEntri8"))->setText(QStringLiteral("OP-1")); }, f);
         }},
        {"purchase return", "No Faktur", "F5", [&](const QString& n, QString* f) { return saveUnder<frmReturBeliIn, clsReturBeli>(n, {}, f); }},
        {"delivery", "No Faktur", "G atau F5", [&](const QString& n, QString* f) { return saveUnder<frmJualIn, clsJual>(n, {}, f); }},
        {"sales return", "No Faktur", "F5", [&](const QString& n, QString* f) { return saveUnder<frmReturJualIn, clsReturJual>(n, {}, f); }},
        {"receivable invoice", "No Faktur", "G atau F5", [&](const QString& n, QString* f) { return saveUnder<frmARcvIn, clsAR>(n, {}, f); }},
        {"payable invoice", "Doc No", "F5", [&](const QString& n, QString* f) { return saveUnder<frmAPIn, clsAP>(n, {}, f); }},
        {"credit note", "No Faktur", nullptr, [&](const QString& n, QString* f) { return saveUnder<frmNCreditIn, clsNCredit>(n, {}, f); }},
        {"sales credit note", "No Faktur", "G atau F5", [&](const QString& n, QString* f) { return saveUnder<frmNKIn, clsNK>(n, {}, f); }},
        {"debit note", "Doc No", "F5", [&](const QString& n, QString* f) { return saveUnder<frmDBIn, clsDB>(n, {}, f); }},
    };
    const char* const prefixes[] = {"AP-", "SJ", "NK/"};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        for (const char* prefix : prefixes) {
            SCOPED_TRACE(prefix);
            const QString p = QString::fromLatin1(prefix);
            const QString expected = QString::fromLatin1(w.caption) + QLatin1Char(' ') + p
                                     + (w.keys ? QStringLiteral(" baru awalan nomor, tekan ") + QString::fromLatin1(w.keys)
                                                     + QStringLiteral(" untuk melengkapinya...!!!")
                                               : QStringLiteral(" baru awalan nomor, ketik nomor lengkapnya...!!!"));
            QString focused;
            EXPECT_EQ(w.save(p, &focused), expected);
            EXPECT_EQ(focused, QStringLiteral("txtEntri0"));
        }
        // A whole number goes on to the window's next check.
        const QString next = w.save(QStringLiteral("AP-2603-0001"), nullptr);
        EXPECT_FALSE(next.startsWith(QString::fromLatin1(w.caption) + QLatin1Char(' '))) << next.toStdString();
    }
    for (const char* table : {"Inv_Pembelian", "Inv_Penjualan", "Inv_AR", "Inv_AP"})
        EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toInt(), 0) << table;
}
