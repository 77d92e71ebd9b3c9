/*
 * Base fixture for tests that work the quotation windows. SetUp seeds the data, shows a main
 * window with an MDI area, registers that area with WindowHost and installs a printer callback, so
 * that a test can open windows and then read jobs and printedRows. TearDown takes these hooks out
 * again before the main window is destroyed and the base fixture cleans up.
 */
#pragma once

#include "QuotationFixture.h"

#include "WindowDriver.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"

#include <QMainWindow>
#include <QMdiArea>

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The quotation windows driven offscreen in a main window's MDI area, on a customer with a salesman, contacts
// and a discount scheme, products priced in rupiah and in dollars, revenue accounts; prints recorded.
class QuotationWindowTest : public QuotationTest {
protected:
    void SetUp() override
    {
        QuotationTest::SetUp();
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms) values ('C1', 'Pelanggan Satu', 30)");
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("A"), 1000, QStringLiteral("M1"));
        addProduct(QStringLiteral("B"), 40);
        addProduct(QStringLiteral("U"), 2.5);
        exec("update Inv_Stock set JualCur='USD' where StockId='U'");
        exec("update Inv_Stock set JualCur='IDR' where StockId<>'U'");
        exec("update Inv_Stock set Kategori_Id='KAT1' where StockId='A'");
        // Inserted only where missing, so a currency that is already there does not get a second
        // row. The id is bound three times: as key, as description and in the check.
        for (const char* id : {"IDR", "USD"})
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) select ?, ? where not exists "
                 "(select 1 from Inv_Currency where Currency_Id=?)",
                 {id, id, id});
        // At this rate the 2.5 dollars of U come to 37501.25 rupiah.
        exec("insert into Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) values ('USD', ?, 15000.5)", {QDate(2026, 3, 1)});
        addSalesman(QStringLiteral("S1"), QStringLiteral("Sari"));
        exec("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values (?, ?, 'S1', 'C1')", {sPTID, sLOID});
        exec("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1, Disc2) values (?, ?, 'D1', 10, 5)", {sPTID, sLOID});
        // The scheme is tied to C1 and KAT1, and A is the only product here in that category.
        exec("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
             "values (?, ?, 'C1', 'KAT1', '', '', 'D1')",
             {sPTID, sLOID});
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Address, Phone, Mobile, Email) "
             "values ('C1', 'Budi', 'Santoso', 'Jl. Melati 1', '021-555', '0812', 'budi@x.id')");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('4100', 'Pendapatan Jasa', 'R', 1)");
        nVAT = 11;
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        // A job without rows records -1, which keeps it apart from a job whose recordset is empty
        // and gives 0.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            printedRows = rows ? rows->RecordCount() : -1;
        });
    }
    void TearDown() override
    {
        // The callback holds this fixture's pointer, so it must be gone before the fixture is.
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The host has to let go of the area first, since resetting m_main deletes it.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        QuotationTest::TearDown();
    }

    QList<documents::PrintJob> jobs;
    int printedRows = 0;

private:
    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main through its Qt parent; never delete it here, and do not use it after m_main
    // is reset.
    QMdiArea* m_area = nullptr;
};
