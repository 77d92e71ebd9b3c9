// The serial-only save of a posted receivable invoice (its tax record's serial and date, and the invoice's upload
// mark cleared) failing at each of its statements in turn, as the operator clicks it again: the failure told,
// the window kept, every row of the invoice and tax tables as it was; then it goes through and the window closes.
#include "ARFixture.h"
#include "FailedReadTold.h"
#include "TaxRecordChecks.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "core/frmPeriodTrans.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmAR.h"
#include "receivables/frmARcvIn.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using testsupport::WindowDriver;

class ARTaxAloneFault : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        sTaxNo = QStringLiteral("900");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ARTest::TearDown();
    }
    // Opens the list on the invoices of March (F3 and the period dialog) and the stored invoice `no` in its entry
    // window.
    frmARcvIn* openInvoice(const QString& no)
    {
        m_list = ui::WindowHost::instance<frmAR>();
        m_list->ShowMe();
        WindowDriver::settle();
        key(Qt::Key_F3);
        WindowDriver period(m_list->periodDialog());
        period.get<QDateEdit>("dtpDate0")->setDate(QDate(2026, 3, 1));
        period.get<QDateEdit>("dtpDate1")->setDate(QDate(2026, 3, 31));
        period.click("cmdSave");
        WindowDriver::settle();
        for (int r = 0; r < m_list->tdbGrid->model()->rowCount()
                        && m_list->dataClass()->DataSource(0)->text(QStringLiteral("NoFaktur")) != no;
             ++r)
            key(Qt::Key_Down);
        EXPECT_EQ(m_list->dataClass()->DataSource(0)->text(QStringLiteral("NoFaktur")), no);
        key(Qt::Key_Return);
        return static_cast<frmARcvIn*>(m_list->entryWindow());
    }
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    QPointer<frmAR> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ARTaxAloneFault);

TEST_P(ARTaxAloneFault, AFailureAtAnyStatementLeavesTheInvoiceAndItsTaxRecordAsTheyWere)
{
    addInvoice({.no = "A-1", .posted = true});
    addTaxRecord(QStringLiteral("SX-0001"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000001"));
    addInvoice({.no = "A-2", .posted = true});
    addTaxRecord(QStringLiteral("SX-0002"), QStringLiteral("A-2"), QStringLiteral("010.900-26.00000002"));
    exec("update Inv_AR set ISDO=1");
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    frmARcvIn* w = openInvoice(QStringLiteral("A-1"));
    ASSERT_TRUE(w && w->isVisible());
    ASSERT_TRUE(w->cmdFPSave->isEnabled());
    const int n = testsupport::clickAsStatementsFail(
        cnn(), w, QStringLiteral("cmdFPSave"), db::Connection::Fault::Error,
        [&] {
            w->txtTaxNo->setText(QStringLiteral("010.900-26.00000003"));
            w->dtpTax->setDate(QDate(2026, 3, 7));
        },
        [&](int n) {
            EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(n, 3) << "the save ran too few statements";
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0001'").toString(), QStringLiteral("010.900-26.00000003"));
    EXPECT_EQ(scalar("select TaxDate from Inv_Tax where Autono='SX-0001'").toDate(), QDate(2026, 3, 7));
    EXPECT_EQ(scalar("select ISDO from Inv_AR where NoFaktur='A-1'").toInt(), 0);
    EXPECT_EQ(scalar("select ISDO from Inv_AR where NoFaktur='A-2'").toInt(), 1);
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0002'").toString(), QStringLiteral("010.900-26.00000002"));
}

// A deadlock at any of its statements is told in the system's words, never in the database's, and nothing is
// written; the save then goes through.
TEST_P(ARTaxAloneFault, ADeadlockAtAnyStatementIsToldInTheSystemsWords)
{
    addInvoice({.no = "A-1", .posted = true});
    addTaxRecord(QStringLiteral("SX-0001"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000001"));
    const QStringList tables{"Inv_AR", "Inv_Tax"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    frmARcvIn* w = openInvoice(QStringLiteral("A-1"));
    ASSERT_TRUE(w && w->isVisible());
    const int n = testsupport::clickAsStatementsFail(
        cnn(), w, QStringLiteral("cmdFPSave"), db::Connection::Fault::Deadlock,
        [&] { w->txtTaxNo->setText(QStringLiteral("010.900-26.00000003")); },
        [&](int n) {
            EXPECT_EQ(prompter.takeTexts(), QStringList{clash::text(QStringLiteral("Dokumen A-1"))}) << "statement " << n;
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(n, 3);
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='SX-0001'").toString(), QStringLiteral("010.900-26.00000003"));
}

// The invoice's tax record cannot be read as the window opens: the window does not open as an invoice without a
// tax record (either save would then write a second record beside the stored one), the failure is told naming the
// window, and nothing is written.
TEST_P(ARTaxAloneFault, ATaxRecordThatCouldNotBeReadKeepsTheWindowClosed)
{
    addInvoice({.no = "A-1"});
    addTaxRecord(QStringLiteral("SX-0001"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000001"));
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    const quint64 failuresBefore = db::Connection::failureCount();
    exec("alter table Inv_Tax_Detail rename to Inv_Tax_Detail_Away");
    frmARcvIn* w = openInvoice(QStringLiteral("A-1"));
    exec("alter table Inv_Tax_Detail_Away rename to Inv_Tax_Detail");
    testsupport::expectNotOpenedOnFailedRead(w, failuresBefore, QStringLiteral("Inv_Tax_Detail"), prompter.takeTexts(), cnn(),
                                             tables, before);
    // Read whole, the same invoice opens with its record.
    w = openInvoice(QStringLiteral("A-1"));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->txtTaxNo->text(), QStringLiteral("010.900-26.00000001"));
    EXPECT_EQ(prompter.takeTexts(), QStringList());
    WindowDriver(w).click(QStringLiteral("cmdCancel"));
}

}  // namespace
