/*
 * Gives tests a running order list window: SetUp builds a main window with an MDI area, hands the
 * area to the window host and replaces the printer with a recorder. A test calls openList() first,
 * since key(), rows(), selectOrder() and current() all go through the window it stores. TearDown
 * undoes the shared settings before the main window is destroyed.
 */
#pragma once

#include "OrderJualFixture.h"

#include "JobRender.h"
#include "WindowDriver.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "sales/OrderJualMenus.h"
#include "sales/frmOrderJual.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

// The order windows driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class OrderJualWindowTest : public OrderJualTest {
protected:
    void SetUp() override
    {
        OrderJualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("A"), 100);
        // The currency is added only if it is not there yet, so that a row from the base fixture
        // is not doubled.
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerOrderJualWindows();
        // The recorder captures this fixture, so TearDown has to unset it before the fixture is
        // gone. Rendering happens inside the call, while the rows are at hand.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            if (renderPrints)
                texts << testsupport::pagesText(testsupport::renderJob(job, rows));
        });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmJual"));
        OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
        // m_list is a QPointer and turns null when the window is deleted, so a test may close the
        // list itself.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // A dialog answer that was prepared but never used fails the test here.
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        OrderJualTest::TearDown();
    }

    frmOrderJual* openList()
    {
        m_list = ui::WindowHost::instance<frmOrderJual>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    int rows() const { return m_list->tdbGrid->model()->rowCount(); }
    // Makes the list row of the order the current one, as a click would.
    void selectOrder(const QString& no)
    {
        // The order number is looked for in column 0 of the grid.
        auto* model = m_list->tdbGrid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == no) {
                m_list->tdbGrid->setCurrentIndex(model->index(r, 0));
                WindowDriver::settle();
                // Confirms that the data class moved along with the grid. A failure here or below
                // leaves only this helper, and the calling test runs on.
                ASSERT_EQ(current(), no);
                return;
            }
        FAIL() << "no row " << no.toStdString();
    }
    QString current() const { return m_list->dataClass()->DataSource(0)->text(QStringLiteral("Order_No")); }

    QList<documents::PrintJob> jobs;
    // With renderPrints, each print is also laid out on its template and its pages' text kept.
    bool renderPrints = false;
    QStringList texts;
    QPointer<frmOrderJual> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
