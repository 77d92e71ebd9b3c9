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
    // One unposted document of every kind a list deletes, dated `day`, with a line where the document has lines:
    // the six of addUnpostedDocuments with lines, the quotation QT-1, the purchase request PQ-1, the receivable
    // invoice AR-1, the supplier invoice AP-1, the credit note NK-1 and debit note ND-1, the hand-over receipt
    // TT-1, the release note DO-1 of the delivery's line, the service diagnosis HD-1 of the intake receipt ST-1
    // (posted), the receivable validation VP-1, the sales return RJ-1, the older credit note NC-1 and the stock
    // transfer MU-1. The partners must be there (addPartners).
    void addDeletableDocuments(const QDate& day)
    {
        addUnpostedDocuments(day);
        for (const char* tipe : {"B", "R"})
            exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga) "
                 "values (?, ?, ?, ?, 'P1', 'PCS', 2, 100)",
                 {sPTID, sLOID, QLatin1String(tipe), QStringLiteral("P%1-1").arg(QLatin1String(tipe))});
        addLedgerNote("Inv_AR", "CUST_ID", "C1", "R", "NK-1", day);
        addLedgerNote("Inv_AP", "Vendor_Id", "SUP1", "R", "ND-1", day);
        addQuotation("QT-1", day);
        addRequest("PQ-1", day);
        // A sales return (the goods side) and an older credit note, both rows of the sales table.
        addGoodsSale("R", QStringLiteral("RJ-1"), day);
        insertRows(day, {
            "insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, "
            "PctDisc3, PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, 'OP-1', 'P1', 'PCS', 4, 100, 0, 0, 0, 0, 0, '', '')",
            "insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga) "
            "values (?, ?, 'S', 'SJ-1', 'P1', 'PCS', 2, 100)",
            "insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
            "BatchFaktur, BatchNo) values (?, ?, 'A', 'AD-1', 'P1', 'PCS', 'W1', -3, 0, 0, 'RCV1', 'B1')",
            "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
            "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
            "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'AR-1', ?, ?, "
            "'C1', 'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 0, 'Faktur', '1', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', "
            "110, 0, 0, 1000, 110)",
            "insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) "
            "values (?, ?, 'AR-1', 'S', 'SJ-0', 'S', 1000, 110, 1)",
            "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
            "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
            "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
            "values (?, ?, 'B', 'AP-1', '', ?, ?, 'SUP1', 'IDR', 1, 1, '', '', 30, ?, 1000, 11, 110, 0, 0, 0, 'Nota', '2', "
            "'5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-S', 1000, 110, 0, 0, 0, 0)",
            "insert into Inv_TT_Cust (PTID, LOID, PayNo, PayDate, Cust_Id, Keterangan, Operator, Posted) "
            "values (?, ?, 'TT-1', ?, 'C1', '', 'ADMIN', 0)",
            // A release note of the delivery's line.
            "insert into Inv_Cabut_DO (PTID, LOID, \"do\", TglFaktur, Cust_Id, Keterangan, NoFaktur, Tipe, StockId, Unit, "
            "WareHouseId, Qty, Inv_SeqNo) values (?, ?, 'DO-1', ?, 'C1', 'ambil', 'SJ-1', 'S', 'P1', 'PCS', 'W1', 1, 1)",
            // A service diagnosis of C1's intake receipt.
            "insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, BpId, StockName, Qty, Problem, Posted, Closed, Operator) "
            "values (?, ?, 'ST-1', ?, 'C1', 'Printer', 1, 'Mati total', 1, 0, 'ADMIN')",
            "insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, Keterangan, Operator, Posted, "
            "Closed) values (?, ?, 'HD-1', 'D', ?, 'ST-1', 'Tono', 'Ganti head', 'ADMIN', 0, 0)",
            "insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Rate, Keterangan, Posted) "
            "values (?, ?, 'VP-1', ?, 'C1', 'IDR', 1, 'lunas', 0)",
            "insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) "
            "values (?, ?, 'VP-1', 'S', 'AR-0', 100, 10)",
            "insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, Posted, "
            "IsARModul) values (?, ?, 'R', 'NC-1', ?, 'C1', 'IDR', 1, 100, 0, '1')",
            "insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By) "
            "values (?, ?, 'M', 'MU-1', ?, 0, '', 'ENTRY', '')",
            "insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
            "BatchFaktur, BatchNo) values (?, ?, 'M', 'MU-1', 'P1', 'PCS', 'W1', 3, 0, 0, 'RCV1', 'B1')",
        });
        // The delivery the invoice AR-1 bills, posted the month before (out of the lists the tests open).
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, Terms, "
             "DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan) "
             "values (?, ?, 'S', 'SJ-0', '', ?, 'C1', 'IDR', 1, 30, ?, 1000, 0, 0, 0, 0, 1, '0', 'ENTRY', 'BOSS', '')",
             {sPTID, sLOID, day.addMonths(-1), day.addMonths(-1)});
    }

    // Posted sources for the returns of addDeletableDocuments: the purchase return PR-1 goes back out of the layer
    // of the posted goods receipt RCV1 (P1, batch B1, in W1), and the sales return RJ-1, approved, takes one P1
    // back from the posted delivery SJ-0.
    void addPostedReturnSources(const QDate& day)
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, "
             "Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul) "
             "values (?, ?, 'B', 'RCV1', '', ?, ?, 'SUP1', 'IDR', 1, 500, 0, 0, 0, 0, 1, '0')",
             {sPTID, sLOID, day.addDays(-8), day.addDays(-8)});
        exec("update Inv_Pembelian_Detail set WareHouseId='W1', BatchFaktur='RCV1', BatchNo='B1' "
             "where PTID=? and LOID=? and Tipe='R' and NoFaktur='PR-1'",
             {sPTID, sLOID});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, FakturJual) "
             "values (?, ?, 'R', 'RJ-1', 'P1', 'PCS', 'W1', 1, 100, 'SJ-0')",
             {sPTID, sLOID});
        exec("update Inv_Penjualan set Approve_By='BOSS' where PTID=? and LOID=? and Tipe='R' and NoFaktur='RJ-1'", {sPTID, sLOID});
    }

    // Each statement with the login company and location for its first two values and the list's day for every
    // further one.
    void insertRows(const QDate& day, std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements) {
            QVariantList values{sPTID, sLOID};
            while (values.size() < QByteArray(sql).count('?'))
                values << day;
            exec(sql, values);
        }
    }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
