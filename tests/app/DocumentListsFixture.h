#pragma once

// The tests that walk several document lists: a main window with its MDI area for the lists, every window
// closed and the shared instances cleared after each test, and the lists opened as the menu opens them.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentListWindow.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/ui/WindowHost.h"

#include <QMainWindow>
#include <QDate>
#include <QMdiArea>

#include <memory>

class DocumentListsTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        testsupport::WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        testsupport::WindowDriver::settle();
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }
    // The list's shared instance, shown; a list of one kind among several (the stock documents) under its kind.
    template <class List, class... Kind>
    static DocumentListWindow* openList(const Kind&... kind)
    {
        List* list = ui::WindowHost::instance<List>(kind...);
        list->ShowMe(kind...);
        testsupport::WindowDriver::settle();
        return list;
    }
    // The supplier SUP1 and the customer C1, linked to the login company, and the currency IDR.
    void addPartners()
    {
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('SUP1', 'Pemasok Satu', 30, 0, '2', 'Jl. Dua', 'Kota')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('C1', 'Pelanggan Satu', 30, 0, '1', 'Jl. Satu', 'Kota')");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("SUP1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
    }
    // An unposted row of the goods side of the sales table to C1 (`tipe` "S" a delivery, "R" a sales return).
    void addGoodsSale(const char* tipe, const QString& no, const QDate& day)
    {
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, Terms, "
             "DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan) "
             "values (?, ?, ?, ?, '', ?, 'C1', 'IDR', 1, 30, ?, 200, 0, 0, 0, 0, 0, '0', 'ENTRY', '', '')",
             {sPTID, sLOID, QLatin1String(tipe), no, day, day});
    }
    // An unposted row `number` of kind `tipe` of a ledger table (Inv_AR to the customer, Inv_AP from the supplier,
    // `partnerColumn` naming the partner) dated and ledger-dated `day`.
    void addLedgerNote(const char* table, const char* partnerColumn, const char* partner, const char* tipe, const char* number,
                       const QDate& day)
    {
        const QString sql = QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, %2, Currency_Id, "
                                           "Rate, TaxRate, Terms, DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, "
                                           "Keterangan, Operator) values (?, ?, ?, ?, ?, ?, ?, 'IDR', 1, 1, 30, ?, 100, 0, 0, "
                                           "0, 0, 0, '', 'ADMIN')")
                                .arg(QLatin1String(table), QLatin1String(partnerColumn));
        ASSERT_TRUE(cnn().execute(sql, {sPTID, sLOID, QLatin1String(tipe), QLatin1String(number), day, day, QLatin1String(partner), day}))
            << cnn().errorText().toStdString();
    }
    // An unapproved quotation to C1 and an unapproved purchase request, dated `day`.
    void addQuotation(const char* number, const QDate& day)
    {
        exec("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, PctPPN, PctDisc, "
             "JlhDisc, Posted, Closed, Operator, Keterangan, CustRefNo, Terms, Sales_Id) "
             "values (?, ?, ?, ?, 'C1', 'IDR', 0, 0, 0, 0, 0, 'ADMIN', '', '', 14, '')",
             {sPTID, sLOID, QLatin1String(number), day});
    }
    void addRequest(const char* number, const QDate& day)
    {
        exec("insert into Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Posted, Closed) values (?, ?, ?, ?, '', 0, 0)",
             {sPTID, sLOID, QLatin1String(number), day});
    }
    // One unposted document of each of the six goods lists, dated `day`, without lines: the purchase order OP-1,
    // the goods receipt PB-1 and purchase return PR-1, the sales order OJ-1, the delivery SJ-1 and the stock
    // adjustment AD-1 (approved).
    void addUnpostedDocuments(const QDate& day)
    {
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Vendor_Id, Currency_Id, Rate, "
             "PCTPPN, PCTDISC, JLHDISC, Posted, Closed) values (?, ?, 'OP-1', ?, ?, 'SUP1', 'IDR', 1, 0, 0, 0, 0, 0)",
             {sPTID, sLOID, day, day});
        for (const char* tipe : {"B", "R"})
            exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, "
                 "Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul) "
                 "values (?, ?, ?, ?, '', ?, ?, 'SUP1', 'IDR', 1, 200, 0, 0, 0, 0, 0, '0')",
                 {sPTID, sLOID, QLatin1String(tipe), QStringLiteral("P%1-1").arg(QLatin1String(tipe)), day, day});
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, Currency_Id, Rate, "
             "PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Keterangan, CustRefNo, Terms) "
             "values (?, ?, 'OJ-1', ?, ?, 'C1', 'IDR', 1, 0, 0, 0, 0, 0, '', 'ADMIN', '', '', 30)",
             {sPTID, sLOID, day, day});
        addGoodsSale("S", QStringLiteral("SJ-1"), day);
        exec("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By) "
             "values (?, ?, 'A', 'AD-1', ?, 0, '', 'ENTRY', 'BOSS')",
             {sPTID, sLOID, day});
    }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
