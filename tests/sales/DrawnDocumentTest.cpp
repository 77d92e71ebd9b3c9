// Documents that draw on another: a return on its delivery or receipt, an invoice on the deliveries or receipts
// it bills and on the down-payment invoices it deducts, a down payment's allocation on its invoice, a release
// note on the sale whose goods it hands over, a delivery or receipt on its order, a note on its return, a sales
// order on its quotations, a purchase order on its purchase requests. The drawing document is saved and posted
// (an order approved) only over a source still posted (an order or a request approved), held while it looks;
// the source is not unposted, withdrawn, cancelled, changed or deleted while a drawing document names it, and
// the refusal names that document. Every pair in both orders: one after the other, then as two workstation
// processes held at their pause points, on both backends, every row compared.
#include "ReturJualFixture.h"

#include "TableContents.h"
#include "WordedFailure.h"
#include "Workstations.h"

#include "core/FailureReport.h"
#include "platform/db/StatementHook.h"

#include "documents/pattern/DrawnDocuments.h"
#include "purchasing/clsBeli.h"
#include "payables/clsAP.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"
#include "sales/JualSave.h"
#include "sales/OrderJualDraft.h"
#include "sales/QuotationDraft.h"
#include "sales/clsOrderJual.h"
#include "sales/clsQuotation.h"
#include "service/clsHS.h"
#include "service/clsSPKS.h"
#include "service/clsService.h"
#include "service/clsServiceTT.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

using Answer = testsupport::WorkstationAnswer;


const QStringList kTables{"Inv_Penjualan",       "Inv_Penjualan_Detail",       "Inv_Penjualan_Detail_Part",
                          "Inv_Penjualan_Charges", "Inv_Pembelian",            "Inv_Pembelian_Detail",
                          "Inv_FIFO",            "Inv_AR",                     "Inv_AR_Detail",
                          "Inv_AP",              "Inv_AP_Detail",              "Inv_Tax",
                          "Inv_Penjualan_Log",   "v_GLNOTA",                   "v_GLJURNAL",
                          "Inv_AR_DP",           "Inv_AP_DP",                  "inv_DP_Alokasi",
                          "Inv_Titip_DO",        "Inv_Cabut_DO",               "Inv_Order_Penjualan",
                          "Inv_Order_Penjualan_Detail", "Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail",
                          "Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Inv_Validasi_Hutang",
                          "Inv_Validasi_Hutang_Detail", "Inv_Order_Penjualan_Charges", "Inv_Order_Pembelian_Charges",
                          "Inv_Quotation",       "Inv_Quotation_Detail",       "Inv_Quotation_Charges",
                          "Inv_Order_Request",   "Inv_Order_Request_Detail",   "Svc_TandaTerima",
                          "Svc_Service",         "Svc_Service_Detail",         "Svc_SPKS",
                          "Svc_SPKS_Detail",     "Svc_HS",                     "Svc_HS_Detail"};

// A posted invoice of the receivable (Inv_AR, customer C1) or payable side (Inv_AP, supplier V1) of module kind
// `module` ('2' free, '3' down payment), inserted as older data holds one.
const char* const kArInvoice =
    "insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, Terms, Duedate, "
    "JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, acc_disc, acc_ppn, Operator, "
    "PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', ?, ?, ?, 'C1', 'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 1, "
    "'Panjar', ?, '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 110, 0, 0, 1000, 110)";
const char* const kApInvoice =
    "insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, SendTo, PIB, "
    "Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, acc_hutang, acc_disc, "
    "acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) values (?, ?, 'B', ?, '', ?, ?, "
    "'V1', 'IDR', 1, 1, '', '', 30, ?, 1000, 11, 110, 0, 0, 1, 'Panjar', ?, '5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', "
    "'INV-S', 1000, 110, 0, 0, 0, 0)";

}  // namespace

class DrawnDocument : public ReturJualTest {
protected:
    void SetUp() override
    {
        ReturJualTest::SetUp();
        purchasing::registerReturnServices();
        exec("insert into Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name) values (?, ?, 'V1', 'Pemasok')", {sPTID, sLOID});
        for (const auto& [key, account] : {std::pair{"RETURBELI", "5120"}, {"HUTANG", "2100"}, {"DISCBELI", "5110"},
                                           {"PPNMASUKAN", "1170"}, {"PEMBELIAN", "5100"}})
            setLink(key, account);
        reset();
    }

    // The fixture every case starts from: delivery S01 (10 of P1 to C1, all of it held for the customer) and
    // goods receipt PB01 (10 of P1 from V1 into batch B1, its layer in place), both posted; the posted
    // down-payment invoices DP05 of both sides, the posted free receivable invoice INV09 and down payment DPP1
    // of C1; the approved sales order SO2 (10 of P1 for C1) and purchase order PO2 (10 of P1 from V1); the posted
    // quotation Q01 (10 of P1 for C1) and the approved purchase request PR01 (10 of P1); the posted service
    // intake SV01 of C1 and its posted, approved diagnosis HD01 (1 of P1). Nothing draws on any of them.
    void reset()
    {
        for (const QString& t : kTables)
            exec(QStringLiteral("delete from ") + t);
        const QDate on(2026, 3, 5), due(2026, 4, 4);
        exec(kArInvoice, {sPTID, sLOID, QStringLiteral("DP05"), on, on, due, QStringLiteral("3")});
        exec(kArInvoice, {sPTID, sLOID, QStringLiteral("INV09"), on, on, due, QStringLiteral("2")});
        exec(kApInvoice, {sPTID, sLOID, QStringLiteral("DP05"), on, on, due, QStringLiteral("3")});
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PctPPN, Posted, "
             "IsARModul) values (?, ?, 'P', 'DPP1', ?, 'C1', 'IDR', 1, 1000, 11, 1, '0')",
             {sPTID, sLOID, on});
        exec("insert into Inv_Titip_DO (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, QtyDeliver) values "
             "(?, ?, 'S01', 'S', 'P1', 'PCS', 'W1', 10, 0)",
             {sPTID, sLOID});
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Terms, PctPPN, PctDisc, "
             "JlhDisc, Posted, Closed, IsPriceNet, SendTo, PIC, Sales_Id, Sales_Id2) values (?, ?, 'SO2', ?, 'C1', 'IDR', 1, 14, 0, 0, "
             "0, 1, 0, 0, '', '', '', '')",
             {sPTID, sLOID, QDate(2026, 3, 1)});
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
             "GudKet, Keterangan, PRNO) values (?, ?, 'SO2', 'P1', 'PCS', 10, 100, 0, 1000, '', '', '', '')",
             {sPTID, sLOID});
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Posted, Closed) values "
             "(?, ?, 'PO2', ?, 'V1', 'IDR', 1, 1, 0)",
             {sPTID, sLOID, QDate(2026, 3, 1)});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Keterangan) values "
             "(?, ?, 'PO2', 'P1', 'PCS', 10, 10, '')",
             {sPTID, sLOID});
        exec("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Operator, Posted, Closed) values "
             "(?, ?, 'Q01', ?, 'C1', 'IDR', 'QUO', 1, 0)",
             {sPTID, sLOID, QDate(2026, 3, 1)});
        exec("insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) values "
             "(?, ?, 'Q01', 'P1', 'PCS', 10, 100, 1000)",
             {sPTID, sLOID});
        exec("insert into Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Order_Produksi, Operator, Closed, Posted, "
             "Approve_By, Last_Mod_Date) values (?, ?, 'PR01', ?, '', '', 'ENTRY', 0, 1, 'ADMIN', ?)",
             {sPTID, sLOID, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        exec("insert into Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, PctDisc3, "
             "PctDisc4, JlhDisc, Keterangan) values (?, ?, 'PR01', 'P1', 'PCS', 10, 10, 0, 0, 0, 0, 0, '')",
             {sPTID, sLOID});
        exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, TglBeli, Teknisi, CustRefNo, BpId, BPContact, TerimaDari, "
             "EstDate, StockName, Qty, Problem, Accessories, Description, bp_c_email, Posted, Operator) values (?, ?, 'SV01', ?, ?, "
             "'Tono', '', 'C1', 'Budi', 'Ani', ?, 'Printer', 1, 'Mati total', '', '', '', 1, 'ADMIN')",
             {sPTID, sLOID, QDate(2026, 3, 2), QDate(1990, 1, 1), QDate(2026, 3, 9)});
        exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, DeliverDate, Keterangan, "
             "Ket, QuotationNo, Payment, Franco, Operator, Posted, Approve_By) values (?, ?, 'HD01', 'D', ?, 'SV01', 'Tono', ?, ?, "
             "'Ganti head', '', '', '', '', 'ADMIN', 1, 'ADMIN')",
             {sPTID, sLOID, QDate(2026, 3, 3), QDate(2026, 3, 9), QDate(2026, 3, 9)});
        exec("insert into Svc_Service_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, Unit, Qty, Harga, "
             "Ongkir, Keterangan) values (?, ?, 'HD01', 'D', 1, 'Stock', 'P1', 'Produk Satu', 'PCS', 1, 100, 0, '')",
             {sPTID, sLOID});
        addPostedSale(simple(QStringLiteral("S01"), 10));
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, PCTPPN, "
             "PPN, JlhFaktur, Posted, IsAPModul) values (?, ?, 'B', 'PB01', '', ?, 'V1', 'IDR', 1, 11, 11, 100, 1, '0')",
             {sPTID, sLOID, QDate(2026, 3, 5)});
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, "
             "BatchNo, BatchFaktur, Keterangan) values (?, ?, 'B', 'PB01', 'P1', 'PCS', 'W1', 10, 10, 10, 'B1', '', '')",
             {sPTID, sLOID});
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'PB01', 'B', 'P1', 'W1', ?, 'B1', 10, 10, 100, 0, 0, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 5)});
    }
    QStringList rows() { return testsupport::tableContents(cnn(), kTables); }
    // What the works leave that does not depend on the moment they ran: documents and their posted flags, lines,
    // billed documents, layers and journals.
    QStringList state()
    {
        QStringList out;
        for (const char* sql : {"select 'doc', Tipe, NoFaktur, Posted from Inv_Penjualan",
                                "select 'line', Tipe, NoFaktur, StockId, Qty, FakturJual, QtyReturn from Inv_Penjualan_Detail",
                                "select 'doc', Tipe, NoFaktur, Posted from Inv_Pembelian",
                                "select 'line', Tipe, NoFaktur, StockId, Qty, BatchFaktur from Inv_Pembelian_Detail",
                                "select 'billed', NoFaktur, GRNNO, GRNTipe from Inv_AR_Detail",
                                "select 'billed', NoFaktur, GRNNO, GRNTipe from Inv_AP_Detail",
                                "select 'layer', NoFaktur, Tipe, StockId, InQty, Total, OutQty from Inv_FIFO",
                                "select 'journal', GLNOTA from v_GLNOTA",
                                "select 'invoice', Tipe, NoFaktur, Posted from Inv_AR",
                                "select 'invoice', Tipe, NoFaktur, Posted from Inv_AP",
                                "select 'deducted', NoFaktur, DPNO from Inv_AR_DP",
                                "select 'deducted', NoFaktur, DPNO from Inv_AP_DP",
                                "select 'allocated', DPNo, NoFaktur, Amount from inv_DP_Alokasi",
                                "select 'held', NoFaktur, Qty, QtyDeliver from Inv_Titip_DO",
                                "select 'released', NoFaktur, Qty from Inv_Cabut_DO",
                                "select 'order', Order_No, Posted from Inv_Order_Penjualan",
                                "select 'order', Order_No, Posted, Order_Produksi from Inv_Order_Pembelian",
                                "select 'ordered', Order_No, StockId, Qty, PRNO from Inv_Order_Penjualan_Detail",
                                "select 'ordered', Order_No, StockId, Qty, PRNO from Inv_Order_Pembelian_Detail",
                                "select 'quotation', Order_No, Posted, Closed from Inv_Quotation",
                                "select 'request', Order_No, Posted, Approve_By from Inv_Order_Request",
                                "select 'quoted', Order_No, DiagnosaNo from Inv_Quotation",
                                "select 'diagnosis', NoFaktur, Posted, coalesce(CLosed,0) from Svc_Service",
                                "select 'workorder', NoFaktur, ServiceNo, Posted from Svc_SPKS",
                                "select 'workline', NoFaktur, StockId, Qty from Svc_SPKS_Detail"}) {
            auto rs = cnn().query(QString::fromLatin1(sql));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList row;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    row << rs->value(c).toString();
                out << row.join(QLatin1Char('|'));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // One pair: the work that unposts the source, the work that saves the drawing document, the pause point at
    // which that save holds its sources, and what each says when it comes second; %1 in a text is the number the
    // drawing document was given at its save (read by `drawnNumber`).
    struct Pair {
        const char* name;
        QStringList unpost, draw;
        const char* drawHeld;
        QString notPosted;    // the drawing save over an unposted source
        QString heldKind;     // the unposting of a source a drawing document names: told, nothing unposted
        QString heldMessage;  // ... and what it says: the document that holds the source
        // What it says when the save held the source while the unposting had read its range.
        QString heldMeanwhile;
        const char* drawnNumber = nullptr;
        // The pause point at which the unposting (or withdrawal) holds the source.
        const char* unpostHeld = "documents-held";
        // What the pair needs besides the fixture, run in this process after it is reset.
        std::function<void(DrawnDocument&)> prepare = {};
    };
    static QList<Pair> pairs()
    {
        // A posted sales return RJ01 of 6 of S01's line; a posted purchase return RB01 of 6 out of PB01.
        const auto postedSalesReturn = [](DrawnDocument& t) {
            clsReturJual::Draft d = draft({line(QStringLiteral("S01"), t.seqOf(QStringLiteral("S01")), 6)});
            d.number = QStringLiteral("RJ01");
            t.saveReturn(d);
            t.approve(QStringLiteral("RJ01"));
            EXPECT_TRUE(t.postReturns(true).isCompleted());
        };
        const auto postedPurchaseReturn = [](DrawnDocument& t) {
            const std::vector<Answer> a = t.run({{"return-receipt", "RB01", "PB01", "6"}}, QStringLiteral("0"));
            ASSERT_EQ(a.size(), 1u);
            EXPECT_EQ(a[0].kind, QStringLiteral("Saved"));
            clsReturBeli r;
            r.Post_Date1 = QDate(2026, 1, 1);
            r.Post_Date2 = QDate(2026, 12, 31);
            r.Post_Faktur1 = r.Post_Faktur2 = QStringLiteral("RB01");
            EXPECT_TRUE(r.Post(true).isCompleted());
        };
        // Every unposting and withdrawal through its list; each that leaves the source as it is names the document
        // that holds it, whether it found it held at once or came to find it so.
        const QString toldHeld = QStringLiteral("Told");
        return {
            {"sales return on its delivery", {"list-unpost-sales", "S01", "S01"}, {"return-sale", "RJ01", "S01", "6"}, "sources-held",
             "Surat Jalan S01 belum diposting...!!!", toldHeld,
             "Surat Jalan S01 sudah dipakai Retur Penjualan RJ01, tidak dapat di-unposting...!!!",
             "Surat Jalan S01 sudah dipakai Retur Penjualan RJ01, tidak dapat di-unposting...!!!"},
            {"purchase return on its receipt", {"list-unpost-receipts", "PB01", "PB01"}, {"return-receipt", "RB01", "PB01", "6"},
             "sources-held", "Penerimaan Barang PB01 belum diposting...!!!", toldHeld,
             "Penerimaan Barang PB01 sudah dipakai Retur Pembelian RB01, tidak dapat di-unposting...!!!",
             "Penerimaan Barang PB01 sudah dipakai Retur Pembelian RB01, tidak dapat di-unposting...!!!"},
            {"receivable invoice on its delivery", {"list-unpost-sales", "S01", "S01"}, {"invoice-sales", "INV01", "S01"}, "sources-held",
             "Surat Jalan S01 belum diposting...!!!", toldHeld,
             "Surat Jalan S01 sudah dipakai Invoice INV01, tidak dapat di-unposting...!!!",
             "Surat Jalan S01 sudah dipakai Invoice INV01, tidak dapat di-unposting...!!!"},
            {"payable invoice on its receipt", {"list-unpost-receipts", "PB01", "PB01"}, {"bill-receipt", "AP01", "PB01"}, "sources-held",
             "Penerimaan Barang PB01 belum diposting...!!!", toldHeld,
             "Penerimaan Barang PB01 sudah dipakai AP Invoice AP01, tidak dapat di-unposting...!!!",
             "Penerimaan Barang PB01 sudah dipakai AP Invoice AP01, tidak dapat di-unposting...!!!"},
            {"receivable invoice deducting a down-payment invoice", {"list-unpost-ar-invoices", "DP05", "DP05"},
             {"deduct-ar", "INV02", "DP05"}, "sources-held", "Invoice DP05 belum diposting...!!!", toldHeld,
             "Invoice DP05 sudah dipakai Invoice INV02, tidak dapat di-unposting...!!!",
             "Invoice DP05 sudah dipakai Invoice INV02, tidak dapat di-unposting...!!!"},
            {"payable invoice deducting a down-payment invoice", {"list-unpost-ap-invoices", "DP05", "DP05"},
             {"deduct-ap", "AP02", "DP05"}, "sources-held", "AP Invoice DP05 belum diposting...!!!", toldHeld,
             "AP Invoice DP05 sudah dipakai AP Invoice AP02, tidak dapat di-unposting...!!!",
             "AP Invoice DP05 sudah dipakai AP Invoice AP02, tidak dapat di-unposting...!!!"},
            // A validation's own words.
            {"validation settling a receivable invoice", {"list-unpost-ar-invoices", "INV09", "INV09"}, {"settle-ar", "S", "INV09", "100"},
             "validation-checked", "No AR : 'INV09' belum diposting...!!!", toldHeld,
             "Invoice INV09 diselesaikan oleh Validasi %1, tidak dapat di-unposting...!!!",
             "Invoice INV09 diselesaikan oleh Validasi %1, tidak dapat di-unposting...!!!", "select max(PayNo) from Inv_Validasi_Piutang"},
            {"validation settling a supplier invoice", {"list-unpost-ap-invoices", "DP05", "DP05"}, {"settle-ap", "B", "DP05", "100"},
             "validation-checked", "No AP : 'DP05' belum diposting...!!!", toldHeld,
             "AP Invoice DP05 diselesaikan oleh Validasi %1, tidak dapat di-unposting...!!!",
             "AP Invoice DP05 diselesaikan oleh Validasi %1, tidak dapat di-unposting...!!!", "select max(PayNo) from Inv_Validasi_Hutang"},
            {"down payment allocated to an invoice", {"list-unpost-ar-invoices", "INV09", "INV09"}, {"allocate", "DPP1", "INV09"},
             "sources-held", "Invoice INV09 belum diposting...!!!", toldHeld,
             "Invoice INV09 sudah dipakai Alokasi Panjar DPP1, tidak dapat di-unposting...!!!",
             "Invoice INV09 sudah dipakai Alokasi Panjar DPP1, tidak dapat di-unposting...!!!"},
            {"release note on the goods a sale holds", {"list-unpost-sales", "S01", "S01"}, {"release-held", "S01", "4"}, "sources-held",
             "Surat Jalan S01 belum diposting...!!!", toldHeld, "Surat Jalan S01 sudah dipakai Cabut DO %1, tidak dapat di-unposting...!!!",
             "Surat Jalan S01 sudah dipakai Cabut DO %1, tidak dapat di-unposting...!!!", "select max(c.\"do\") from Inv_Cabut_DO c"},
            // A withdrawal leaves an order a delivery or receipt names approved, and says so.
            {"delivery on its sales order", {"list-unapprove-order", "SO2"}, {"deliver-order", "SJ02", "SO2"}, "sources-held",
             "Order Penjualan SO2 belum di-approve...!!!", toldHeld,
             "Order Penjualan SO2 sudah dipakai Surat Jalan SJ02, approve tidak dapat dibatalkan...!!!",
             "Order Penjualan SO2 sudah dipakai Surat Jalan SJ02, approve tidak dapat dibatalkan...!!!", nullptr, "range-held"},
            {"goods receipt on its purchase order", {"list-unapprove-purchase", "PO2"}, {"receive-order", "PB02", "PO2"},
             "sources-held", "Order Pembelian PO2 belum di-approve...!!!", toldHeld,
             "Order Pembelian PO2 sudah dipakai Penerimaan Barang %1, approve tidak dapat dibatalkan...!!!",
             "Order Pembelian PO2 sudah dipakai Penerimaan Barang %1, approve tidak dapat dibatalkan...!!!",
             "select max(NoFaktur) from Inv_Pembelian where Tipe='B' and Order_No='PO2'", "range-held"},
            {"credit note on its sales return", {"list-unpost-salesreturns", "RJ01", "RJ01"}, {"credit-return", "NK01", "RJ01"},
             "returns-held", "Retur RJ01 tidak ditemukan atau belum diposting...!!!", toldHeld,
             "Retur Penjualan RJ01 sudah dipakai Nota Kredit NK01, tidak dapat di-unposting...!!!",
             "Retur Penjualan RJ01 sudah dipakai Nota Kredit NK01, tidak dapat di-unposting...!!!", nullptr, "documents-held",
             postedSalesReturn},
            {"debit note on its purchase return", {"list-unpost-returns", "RB01", "RB01"}, {"cover-return", "ND01", "RB01"},
             "returns-held", "Retur RB01 tidak ditemukan atau belum diposting...!!!", toldHeld,
             "Retur Pembelian RB01 sudah dipakai Nota Debet ND01, tidak dapat di-unposting...!!!",
             "Retur Pembelian RB01 sudah dipakai Nota Debet ND01, tidak dapat di-unposting...!!!", nullptr, "documents-held",
             postedPurchaseReturn},
            {"sales order on its quotation", {"list-unpost-quotations", "Q01", "Q01"}, {"quote-order", "Q01"}, "sources-held",
             "Quotation Q01 belum diposting...!!!", toldHeld,
             "Quotation Q01 sudah dipakai Order Penjualan %1, tidak dapat di-unposting...!!!",
             "Quotation Q01 sudah dipakai Order Penjualan %1, tidak dapat di-unposting...!!!",
             "select Order_No from Inv_Order_Penjualan_Detail where PRNO='Q01'"},
            // A request's approval is withdrawn one request at a time.
            {"purchase order on its request", {"list-unapprove-request", "PR01"}, {"request-order", "PR01"}, "sources-held",
             "Request Pembelian PR01 belum di-approve...!!!", toldHeld,
             "Request Pembelian PR01 sudah dipakai Order Pembelian %1, approve tidak dapat dibatalkan...!!!",
             "Request Pembelian PR01 sudah dipakai Order Pembelian %1, approve tidak dapat dibatalkan...!!!",
             "select Order_No from Inv_Order_Pembelian where Order_Produksi='PR01'", "approval-checked"},
            // A diagnosis cancelled is drawn on by nothing; one a work order or a sales quotation was made from is
            // not cancelled, refused naming it.
            {"work order on its diagnosis", {"cancel-diagnosis", "HD01"}, {"work-order", "HD01"}, "sources-held",
             "Hasil Diagnosa HD01 telah dibatalkan...!!!", "Refused",
             "Hasil Diagnosa HD01 sudah dipakai SPKS %1, tidak dapat dicancel...!!!",
             "Hasil Diagnosa HD01 sudah dipakai SPKS %1, tidak dapat dicancel...!!!", "select NoFaktur from Svc_SPKS"},
            {"sales quotation on its diagnosis", {"cancel-diagnosis", "HD01"}, {"quote-diagnosis", "HD01"}, "sources-held",
             "Hasil Diagnosa HD01 telah dibatalkan...!!!", "Refused",
             "Hasil Diagnosa HD01 sudah dipakai Quotation %1, tidak dapat dicancel...!!!",
             "Hasil Diagnosa HD01 sudah dipakai Quotation %1, tidak dapat dicancel...!!!",
             "select Order_No from Inv_Quotation where DiagnosaNo='HD01'"},
        };
    }
    std::vector<Answer> run(const QList<QStringList>& works, const QString& script)
    {
        return testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), works, script);
    }
};

TEST_P(DrawnDocument, EachPairInBothOrdersOneAfterTheOtherAndInterleaved)
{
    const QStringList none;
    for (const Pair& p : pairs()) {
        SCOPED_TRACE(p.name);
        const auto start = [&] {
            reset();
            if (p.prepare)
                p.prepare(*this);
        };
        // A text as told: %1 the drawing document's number; nothing for an empty one.
        const auto told = [&](const QString& text) {
            if (text.isEmpty())
                return none;
            return QStringList{p.drawnNumber ? text.arg(scalar(QLatin1String(p.drawnNumber)).toString()) : text};
        };
        // What the unposting said besides the question its list asks first.
        const auto said = [](const Answer& x) {
            QStringList out;
            for (const QString& m : x.messages)
                if (!m.startsWith(QLatin1String("Apakah anda yakin")))
                    out << m;
            return out;
        };
        // The source unposted first: the drawing save finds it unposted and writes nothing.
        start();
        std::vector<Answer> a = run({p.unpost}, QStringLiteral("0"));
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Completed")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        QStringList before = rows();
        a = run({p.draw}, QStringLiteral("0"));
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Failed"));
        EXPECT_EQ(a[0].messages, QStringList{p.notPosted});
        EXPECT_EQ(rows(), before);
        const QStringList unpostedFirst = state();

        // ... and so when the unposting holds the source first and the save runs into it.
        start();
        a = run({p.unpost, p.draw}, QStringLiteral("0@") + QLatin1String(p.unpostHeld) + QStringLiteral(" 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Completed")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a[1].kind, QStringLiteral("Failed"));
        EXPECT_EQ(a[1].messages, QStringList{p.notPosted});
        EXPECT_EQ(state(), unpostedFirst);

        // The drawing document saved first: the source stays posted, its unposting refused or passing it over.
        start();
        a = run({p.draw}, QStringLiteral("0"));
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Saved")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        before = rows();
        a = run({p.unpost}, QStringLiteral("0"));
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].kind, p.heldKind);
        EXPECT_EQ(said(a[0]), told(p.heldMessage));
        EXPECT_EQ(rows(), before);
        const QStringList drawnFirst = state();

        // ... and so when the save holds the source first and the unposting runs into it.
        start();
        a = run({p.draw, p.unpost}, QStringLiteral("0@") + QLatin1String(p.drawHeld) + QStringLiteral(" 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Saved")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a[1].kind, p.heldKind);
        EXPECT_EQ(said(a[1]), told(p.heldMeanwhile));
        EXPECT_EQ(state(), drawnFirst);
    }
}

// A cancelled diagnosis is restored whichever comes first: a work order or a sales quotation saved over it while
// it is cancelled is refused and writes nothing, one saved after the restore goes through; one older data left
// naming it keeps it cancelled, the restore refused naming it.
TEST_P(DrawnDocument, ACancelledDiagnosisIsRestoredWhileNothingNamesIt)
{
    struct Drawing {
        QStringList draw;
        const char* caption;
        const char* namedBy;  // older data's row naming HD01
    };
    const Drawing drawings[] = {
        {{"work-order", "HD01"}, "SPKS",
         "insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, Posted) "
         "values (?, ?, 'SK09', 'S', '2026-03-04', 'HD01', 'Tono', '2026-03-09', '', 'ADMIN', 0)"},
        {{"quote-diagnosis", "HD01"}, "Quotation",
         "insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Operator, Posted, Closed, DiagnosaNo) "
         "values (?, ?, 'SK09', '2026-03-04', 'C1', 'IDR', 'QUO', 0, 0, 'HD01')"},
    };
    const QStringList restore{"restore-diagnosis", "HD01"};
    const QString cancelled = QStringLiteral("Hasil Diagnosa HD01 telah dibatalkan...!!!");
    const auto start = [this] {
        reset();
        exec("update Svc_Service set CLosed=1 where NoFaktur='HD01'");
    };
    const auto one = [this](const QStringList& work) {
        const std::vector<Answer> a = run({work}, QStringLiteral("0"));
        EXPECT_EQ(a.size(), 1u);
        return a.empty() ? Answer{} : a[0];
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.caption);
        // The save first: refused, nothing written; the restore then goes through.
        start();
        QStringList before = rows();
        Answer a = one(d.draw);
        EXPECT_EQ(a.kind, QStringLiteral("Failed"));
        EXPECT_EQ(a.messages, QStringList{cancelled});
        EXPECT_EQ(rows(), before);
        a = one(restore);
        EXPECT_EQ(a.kind, QStringLiteral("Completed")) << a.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a.messages, QStringList());
        const QStringList refusedFirst = state();

        // ... and so when the save holds the cancelled diagnosis and the restore runs into it.
        start();
        std::vector<Answer> two = run({d.draw, restore}, QStringLiteral("0@row-held 1 0"));
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0].kind, QStringLiteral("Failed"));
        EXPECT_EQ(two[0].messages, QStringList{cancelled});
        EXPECT_EQ(two[1].kind, QStringLiteral("Completed"));
        EXPECT_EQ(state(), refusedFirst);

        // The restore first: the save goes through.
        start();
        a = one(restore);
        EXPECT_EQ(a.kind, QStringLiteral("Completed"));
        a = one(d.draw);
        EXPECT_EQ(a.kind, QStringLiteral("Saved")) << a.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a.messages, QStringList());
        const QStringList restoredFirst = state();

        // ... and so when the restore holds the diagnosis and the save runs into it.
        start();
        two = run({restore, d.draw}, QStringLiteral("0@documents-held 1 0"));
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0].kind, QStringLiteral("Completed"));
        EXPECT_EQ(two[1].kind, QStringLiteral("Saved")) << two[1].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(state(), restoredFirst);

        // Older data naming the cancelled diagnosis: the restore is refused naming the document.
        start();
        exec(QLatin1String(d.namedBy), {sPTID, sLOID});
        before = rows();
        a = one(restore);
        EXPECT_EQ(a.kind, QStringLiteral("Refused"));
        EXPECT_EQ(a.messages, QStringList{QStringLiteral("Hasil Diagnosa HD01 sudah dipakai %1 SK09, tidak dapat dikembalikan...!!!")
                                              .arg(QLatin1String(d.caption))});
        EXPECT_EQ(rows(), before);
    }
}

ERP_DB_TEST_SUITE(DrawnDocument);

// A run asks who holds its documents once for all of them: every pair's question for many numbers runs on both
// backends (the walk above checks what it finds), and finds nothing where nothing names the numbers.
TEST_P(DrawnDocument, EveryPairAsksForManySourcesAtOnce)
{
    QStringList many;
    for (int i = 0; i < 450; ++i)  // more than one statement's worth
        many << QStringLiteral("NONE%1").arg(i);
    for (const drawn::Pair& p : drawn::pairs()) {
        SCOPED_TRACE(std::string(p.source) + " <- " + p.drawing);
        const auto found = drawn::holdersOf(p.source, many + QStringList{QStringLiteral("S01"), QStringLiteral("PB01")},
                                            drawn::Change::Unpost);
        ASSERT_TRUE(found.has_value()) << sErrMsg.toStdString();
        EXPECT_TRUE(found->isEmpty()) << found->values().join(QLatin1Char('\n')).toStdString();
    }
}

// A sales return names its sale by number on its lines, or only by the sale line it gives back (older data): a
// run's question finds the return either way, and a return credited on the receivable side (IsARModul '1') holds
// nothing.
TEST_P(DrawnDocument, ARunFindsAReturnByItsSaleOrBySaleLine)
{
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, IsARModul) values (?, ?, 'S', 'SX1', ?, 'C1', '0')",
         {sPTID, sLOID, QDate(2026, 3, 2)});
    exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty) values (?, ?, 'SX1', 'S', 'P1', 5)", {sPTID, sLOID});
    const QVariant line = cnn().scalar(QStringLiteral("select Seq_No from Inv_Penjualan_Detail where NoFaktur='SX1'"));
    struct Case {
        const char* name;
        const char* arModule;
        QString fakturJual;
        QVariant fakturSeqNo;
        bool held;
    };
    const Case cases[] = {
        {"by number", "0", QStringLiteral("sx1"), 0, true},
        {"by sale line", "0", QString(), line, true},
        {"credited on the receivable side", "1", QStringLiteral("SX1"), line, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Penjualan where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail where Tipe='R'");
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, IsARModul) values (?, ?, 'R', 'RX9', ?, 'C1', ?)",
             {sPTID, sLOID, QDate(2026, 3, 3), QString::fromLatin1(c.arModule)});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty, FakturJual, Faktur_SeqNo) "
             "values (?, ?, 'RX9', 'R', 'P1', 1, ?, ?)",
             {sPTID, sLOID, c.fakturJual, c.fakturSeqNo});
        const auto found = drawn::holdersOf("delivery", {QStringLiteral("SX1"), QStringLiteral("SX2")}, drawn::Change::Unpost);
        ASSERT_TRUE(found.has_value()) << sErrMsg.toStdString();
        EXPECT_EQ(found->keys(), c.held ? QStringList{QStringLiteral("SX1")} : QStringList());
        if (c.held) {
            EXPECT_EQ(found->value(QStringLiteral("SX1")),
                      QStringLiteral("Surat Jalan SX1 sudah dipakai Retur Penjualan RX9, tidak dapat di-unposting...!!!"));
        }
    }
}

// An order's approval over its sources with each of its statements failed in turn, as the database fails one and
// as a lost session does: the approval is told once, in the system's words with a reference to the log whose
// entry holds the failing statement, nothing is written, and nothing is left in the shared error state for a
// later step to tell again as its own. The read that holds the sources is among the statements failed.
TEST_P(DrawnDocument, AnOrderApprovalWhoseStatementFailsIsToldOnceInTheSystemsWords)
{
    purchasing::registerPurchasingServices();  // the requests an order's approval recomputes
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    failure::setLogFile(logDir.filePath(QStringLiteral("inventory.log")));
    struct Case {
        const char* name;
        const char* orderTable;
        const char* line;          // the order's line naming its source
        const char* sourceRead;    // what the read holding the source selects from
        std::function<bool()> approve;
    };
    // The data objects made before any statement fails (each reads its rights when made).
    clsOrderJual salesOrders;
    clsOrderBeli purchaseOrders;
    const auto approveOrder = [](auto& orders) {
        orders.Post_Date1 = QDate(2026, 1, 1);
        orders.Post_Date2 = QDate(2026, 12, 31);
        orders.Post_Faktur1 = orders.Post_Faktur2 = QStringLiteral("OR9");
        return orders.Post(true);
    };
    const Case cases[] = {
        {"sales order over its quotation", "Inv_Order_Penjualan",
         "insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
         "GudKet, Keterangan, PRNO) values (?, ?, 'OR9', 'P1', 'PCS', 2, 100, 0, 200, '', '', '', 'Q01')",
         " from Inv_Quotation where", [&] { return approveOrder(salesOrders); }},
        {"purchase order over its request", "Inv_Order_Pembelian",
         "insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Keterangan, PRNO) "
         "values (?, ?, 'OR9', 'P1', 'PCS', 2, 10, '', 'PR01')",
         " from Inv_Order_Request where", [&] { return approveOrder(purchaseOrders); }},
    };
    const QRegularExpression reference(QStringLiteral("\\(rujukan log: (E[0-9A-F]{5})\\)"));
    for (const Case& c : cases) {
        for (const db::Connection::Fault fault : {db::Connection::Fault::Error, db::Connection::Fault::ConnectionLost}) {
            SCOPED_TRACE(std::string(c.name) + (fault == db::Connection::Fault::Error ? ", database error" : ", session lost"));
            reset();
            exec(QStringLiteral("insert into ") + QLatin1String(c.orderTable)
                     + QStringLiteral(" (PTID, LOID, Order_No, Tgl_Order, %1, Currency_Id, Rate, Posted, Closed) "
                                      "values (?, ?, 'OR9', ?, ?, 'IDR', 1, 0, 0)")
                           .arg(QLatin1String(qstrcmp(c.orderTable, "Inv_Order_Penjualan") == 0 ? "Customer_Id" : "Vendor_Id")),
                 {sPTID, sLOID, QDate(2026, 3, 2),
                  QLatin1String(qstrcmp(c.orderTable, "Inv_Order_Penjualan") == 0 ? "C1" : "V1")});
            exec(c.line, {sPTID, sLOID});
            const QStringList before = rows();
            prompter.takeTexts();
            bool sourceReadFailed = false;
            int n = 1;
            for (;; ++n) {
                ASSERT_LT(n, 60) << "the approval never ran through";
                SCOPED_TRACE("failure at statement " + std::to_string(n));
                nErrNo = 0;
                sErrMsg.clear();
                int sent = 0;
                db::setStatementHook([&](db::Connection& on) { sent += &on == &cnn() ? 1 : 0; });
                cnn().failStatement(n, fault);
                c.approve();
                cnn().failStatement(0);
                db::setStatementHook({});
                const QStringList told = prompter.takeTexts();
                if (sent < n) {
                    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
                    break;  // the statement never came: the approval ran whole
                }
                const QString failed = db::Connection::recentFailures().last().statement;
                sourceReadFailed = sourceReadFailed || failed.contains(QLatin1String(c.sourceRead));
                ASSERT_EQ(told.size(), 1) << failed.toStdString() << "\n" << told.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0].toStdString();
                const QString ref = reference.match(told[0]).captured(1);
                QFile log(failure::logFile());
                ASSERT_TRUE(log.open(QIODevice::ReadOnly));
                const QString entry = QString::fromUtf8(log.readAll()).section(ref, 1).section(QRegularExpression(QStringLiteral("\n\\S")), 0, 0);
                EXPECT_TRUE(entry.contains(failed)) << "the log's entry " << ref.toStdString() << ":\n" << entry.toStdString();
                EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
                EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg.toStdString();
                EXPECT_EQ(rows(), before);
            }
            EXPECT_TRUE(sourceReadFailed) << "the read holding the sources was not among the " << n - 1 << " statements failed";
            EXPECT_EQ(count(QStringLiteral("select count(*) from ") + QLatin1String(c.orderTable) + QStringLiteral(" where Order_No='OR9' and Posted=1")), 1);
        }
    }
    failure::setLogFile(QString());
}

TEST_P(DrawnDocument, ASourceNamedByADrawingDocumentStaysAndTheDrawingDocumentPostsOnlyOverAPostedSource)
{
    // A return saved while its source was posted, the source unposted since (as rows written before these
    // checks may stand): the return is not posted, and the source is neither saved again nor deleted.
    const auto returnOverUnpostedSale = [this] {
        const QString rj = saveReturn(draft({line(QStringLiteral("S01"), seqOf(QStringLiteral("S01")), 6)}));
        approve(rj);
        exec("update Inv_Penjualan set Posted=0 where NoFaktur='S01' and Tipe='S'");
        return rj;
    };
    const auto returnOnPostedSale = [this] { return saveReturn(draft({line(QStringLiteral("S01"), seqOf(QStringLiteral("S01")), 6)})); };
    const auto purchaseReturn = [this](bool unpostReceipt) {
        clsReturBeli::Draft d;
        d.date = QDate(2026, 3, 12);
        d.vendorId = QStringLiteral("V1");
        d.currencyId = QStringLiteral("IDR");
        clsReturBeli::Line l;
        l.batchFaktur = QStringLiteral("PB01");
        l.stockId = QStringLiteral("P1");
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = QStringLiteral("W1");
        l.batchNo = QStringLiteral("B1");
        l.qty = 6;
        l.harga = 10;
        d.lines << l;
        d.amount = 60;
        EXPECT_EQ(clsReturBeli::SaveReturn(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        if (unpostReceipt) {
            exec("update Inv_Pembelian set Posted=0 where NoFaktur='PB01' and Tipe='B'");
            exec("delete from Inv_FIFO where NoFaktur='PB01'");
        }
        return d.number;
    };
    // Runs `step` on delivery S01 as its list loads it.
    const auto onSale = [](bool (clsJual::*step)()) {
        clsJual j;
        EXPECT_TRUE(j.FindData(QStringLiteral("S01")));
        return (j.*step)();
    };
    // A note naming a return that stands unposted, or a down-payment invoice another invoice deducts (rows as
    // older data may hold them): the source is not deleted.
    const auto notedReturn = [&](bool sales) {
        if (sales) {
            const QString rj = returnOnPostedSale();
            exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'NK01', 'R', ?, 'R', "
                 "600, 66, 1)",
                 {sPTID, sLOID, rj});
            return rj;
        }
        const QString rb = purchaseReturn(false);
        exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'ND01', 'R', ?, 'R', "
             "60, 0, 1)",
             {sPTID, sLOID, rb});
        return rb;
    };
    const auto deductedDownPayment = [&](bool receivable) {
        if (receivable) {
            exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
                 "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
                 "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', 'DP01', ?, ?, 'C1', "
                 "'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 0, 'Panjar', '3', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 110, 0, "
                 "0, 1000, 110)",
                 {sPTID, sLOID, QDate(2026, 3, 5), QDate(2026, 3, 5), QDate(2026, 4, 4)});
            exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate) values (?, ?, 'INV02', 'S', 'DP01', 'S', "
                 "500, 55, 1)",
                 {sPTID, sLOID});
        } else {
            exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
                 "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
                 "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
                 "values (?, ?, 'B', 'DP01', '', ?, ?, 'V1', 'IDR', 1, 1, '', '', 30, ?, 1000, 11, 110, 0, 0, 0, 'Panjar', '3', "
                 "'5-1000', '2-1000', '5-1200', '1-1500', 'SAVER', 'INV-S', 1000, 110, 0, 0, 0, 0)",
                 {sPTID, sLOID, QDate(2026, 3, 5), QDate(2026, 3, 5), QDate(2026, 4, 4)});
            exec("insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate) values (?, ?, 'AP02', 'B', 'DP01', 'B', "
                 "500, 55, 1)",
                 {sPTID, sLOID});
        }
        return QStringLiteral("DP01");
    };
    // An invoice deducting down-payment invoice DP05, both unposted (as older data may hold them).
    const auto deductingUnposted = [&](bool receivable) {
        const QDate on(2026, 3, 5), due(2026, 4, 4);
        if (receivable) {
            exec(kArInvoice, {sPTID, sLOID, QStringLiteral("INV02"), on, on, due, QStringLiteral("2")});
            exec("update Inv_AR set Posted=0 where NoFaktur in ('INV02', 'DP05')");
            exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate) values (?, ?, 'INV02', 'S', 'DP05', "
                 "'S', 500, 55, 1)",
                 {sPTID, sLOID});
            return QStringLiteral("INV02");
        }
        exec(kApInvoice, {sPTID, sLOID, QStringLiteral("AP02"), on, on, due, QStringLiteral("2")});
        exec("update Inv_AP set Posted=0 where NoFaktur in ('AP02', 'DP05')");
        exec("insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate) values (?, ?, 'AP02', 'B', 'DP05', 'B', "
             "500, 55, 1)",
             {sPTID, sLOID});
        return QStringLiteral("AP02");
    };
    // Posts the range `number`..`number` of the invoices of `Invoices`.
    const auto postInvoice = [](auto invoices, const QString& number) {
        invoices.Post_Date1 = QDate(2026, 1, 1);
        invoices.Post_Date2 = QDate(2026, 12, 31);
        invoices.Post_Faktur1 = invoices.Post_Faktur2 = number;
        return invoices.Post(true).isCompleted();
    };
    // Sales order SO9, not approved, naming quotation Q01 in a line or in a charge alone, Q01 left posted or not
    // (as older data may hold them).
    const auto orderOnQuotation = [this](bool inCharge, int quotationPosted) {
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Posted, Closed) "
             "values (?, ?, 'SO9', ?, 'C1', 'IDR', 1, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 2)});
        if (inCharge)
            exec("insert into Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, Amount, PRNO) "
                 "values (?, ?, 'SO9', '4-1000', 'Ongkos', 'KALI', 1, 50, 50, 'Q01')",
                 {sPTID, sLOID});
        else
            exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
                 "GudKet, Keterangan, PRNO) values (?, ?, 'SO9', 'P1', 'PCS', 2, 100, 0, 200, '', '', '', 'Q01')",
                 {sPTID, sLOID});
        exec("update Inv_Quotation set Posted=? where Order_No='Q01'", {quotationPosted});
        return QString();
    };
    // Purchase order PO9, not approved, drawing on request PR01 through its "P.R No." or a ticked line, PR01's
    // approval withdrawn (as older data may hold them).
    const auto orderOnRequest = [this](bool inHeader) {
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Posted, Closed, "
             "Order_Produksi) values (?, ?, 'PO9', ?, 'V1', 'IDR', 1, 0, 0, ?)",
             {sPTID, sLOID, QDate(2026, 3, 2), inHeader ? QStringLiteral("PR01") : QStringLiteral("")});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Keterangan, PRNO) values "
             "(?, ?, 'PO9', 'P1', 'PCS', 2, 10, '', ?)",
             {sPTID, sLOID, inHeader ? QStringLiteral("") : QStringLiteral("PR01")});
        exec("update Inv_Order_Request set Posted=0, Approve_By='' where Order_No='PR01'");
        return QString();
    };
    // Approves the range `number`..`number` of the orders of `Orders`.
    const auto approveOrder = [](auto orders, const QString& number) {
        orders.Post_Date1 = QDate(2026, 1, 1);
        orders.Post_Date2 = QDate(2026, 12, 31);
        orders.Post_Faktur1 = orders.Post_Faktur2 = number;
        return orders.Post(true);
    };
    // Work order SK09 (unposted) and sales quotation Q09 (unposted) made from diagnosis HD01, which is cancelled
    // since, or which stands unposted (as older data may hold them); result HS09 over SK09, unposted too.
    const auto overDiagnosis = [this](bool cancelled) {
        exec("insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, Posted) "
             "values (?, ?, 'SK09', 'S', ?, 'HD01', 'Tono', ?, '', 'ADMIN', 0)",
             {sPTID, sLOID, QDate(2026, 3, 4), QDate(2026, 3, 9)});
        exec("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Operator, Posted, Closed, "
             "DiagnosaNo) values (?, ?, 'Q09', ?, 'C1', 'IDR', 'QUO', 0, 0, 'HD01')",
             {sPTID, sLOID, QDate(2026, 3, 4)});
        exec("insert into Svc_HS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, Keterangan, Operator, Posted, "
             "Approve_By) values (?, ?, 'HS09', 'H', ?, 'SK09', 'Tono', ?, '', 'ADMIN', 0, '')",
             {sPTID, sLOID, QDate(2026, 3, 5), QDate(2026, 3, 9)});
        exec(cancelled ? "update Svc_Service set CLosed=1 where NoFaktur='HD01'" : "update Svc_Service set Posted=0 where NoFaktur='HD01'");
        return QString();
    };
    // Posts the range `number`..`number` of the service documents of `Record`.
    const auto postService = [](auto record, const QString& number) {
        record.Post_Date1 = QDate(2026, 1, 1);
        record.Post_Date2 = QDate(2026, 12, 31);
        record.Post_Faktur1 = record.Post_Faktur2 = number;
        return record.Post(true).isCompleted();
    };
    // Prints (posts) the one service document `number` of `Record` as its list does after a real print.
    const auto printService = [this](auto record, const char* table, const QString& number) {
        record.NoFaktur = number;
        record.UpdatePrint();
        return count(QStringLiteral("select count(*) from ") + QLatin1String(table) + QStringLiteral(" where NoFaktur=? and Posted=1"),
                     {number}) == 1;
    };
    // Approves the one service document `number` of `Record` as its list does, on the row as it reads it.
    const auto approveService = [](auto record, const char* tipe, const QString& number) {
        EXPECT_TRUE(record.FindData(number, QLatin1String(tipe), QString()));
        return record.Approve(true, record.approvalSeen()) == ApprovalGuard::Result::Done;
    };
    const auto printQuotation = [this] {
        clsQuotation q;
        q.NoFaktur = QStringLiteral("Q09");
        q.UpdatePrint(q.approvalState(QStringLiteral("Q09")));
        return count("select count(*) from Inv_Quotation where Order_No='Q09' and Posted=1") == 1;
    };
    const auto saveQuotationAgain = [] {
        QuotationDraft q;
        q.number = QStringLiteral("Q09");
        q.date = QDate(2026, 3, 4);
        q.customerId = QStringLiteral("C1");
        q.currencyId = QStringLiteral("IDR");
        q.diagnosaNo = QStringLiteral("HD01");
        QuotationDraft::Line l;
        l.stockId = QStringLiteral("P1");
        l.unit = QStringLiteral("PCS");
        l.qty = 1;
        l.harga = l.amount = 100;
        q.lines << l;
        return q.save(false) == DocumentSave::Result::Saved;
    };
    const auto gone = [this](const char* table, const QString& number) {
        return count(QStringLiteral("select count(*) from ") + QLatin1String(table) + QStringLiteral(" where NoFaktur=?"), {number}) == 0;
    };
    struct Case {
        const char* name;
        std::function<QString()> setUp;  // the drawing document's number
        std::function<bool()> act;       // true when the source changed or the drawing document posted
        QString message;                 // %1: the drawing document's number
    };
    const Case cases[] = {
        {"sales return posted", returnOverUnpostedSale,
         [this] { return postReturns(true).isCompleted(); },
         "Retur Penjualan %1 tidak dapat diposting: Surat Jalan S01 belum diposting...!!!"},
        {"delivery saved again", returnOverUnpostedSale,
         [] {
             sales::JualDraft d;
             d.number = QStringLiteral("S01");
             d.date = QDate(2026, 3, 10);
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             sales::JualDraft::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.warehouseId = QStringLiteral("W1");
             l.qty = 2;
             l.harga = 100;
             l.amount = 200;
             l.batchNo = QStringLiteral("B1");
             l.batchFaktur = QStringLiteral("RCV1");
             d.lines << l;
             d.jlhFaktur = 200;
             return sales::saveJual(d, false) == sales::JualSaveResult::Saved;
         },
         "Surat Jalan S01 sudah dipakai Retur Penjualan %1, tidak dapat diubah atau dihapus...!!!"},
        {"delivery deleted", returnOverUnpostedSale, [&] { return onSale(&clsJual::DeleteData); },
         "Surat Jalan S01 sudah dipakai Retur Penjualan %1, tidak dapat diubah atau dihapus...!!!"},
        {"delivery's print cancelled", returnOnPostedSale, [&] { return onSale(&clsJual::CancelPrint); },
         "Surat Jalan S01 sudah dipakai Retur Penjualan %1, cetakannya tidak dapat dibatalkan...!!!"},
        {"delivery cancelled", returnOnPostedSale, [&] { return onSale(&clsJual::CancelFaktur); },
         "Surat Jalan S01 sudah dipakai Retur Penjualan %1, tidak dapat dicancel...!!!"},
        {"purchase return posted", [&] { return purchaseReturn(true); },
         [] {
             clsReturBeli r;
             r.Post_Date1 = QDate(2026, 1, 1);
             r.Post_Date2 = QDate(2026, 12, 31);
             r.Post_Faktur1 = QStringLiteral("0");
             r.Post_Faktur2 = QStringLiteral("zzz");
             return r.Post(true).isCompleted();
         },
         "Retur Pembelian %1 tidak dapat diposting: Penerimaan Barang PB01 belum diposting...!!!"},
        {"receipt saved again", [&] { return purchaseReturn(true); },
         [] {
             clsBeli::Draft d;
             d.number = QStringLiteral("PB01");
             d.date = d.dueDate = QDate(2026, 3, 5);
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             clsBeli::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.wareHouseId = QStringLiteral("W1");
             l.batchNo = QStringLiteral("B1");
             l.qty = 4;
             l.harga = l.harga2 = 10;
             d.lines << l;
             d.jumlah = 40;
             return clsBeli::SaveReceipt(d, false) == DocumentSave::Result::Saved;
         },
         "Penerimaan Barang PB01 sudah dipakai Retur Pembelian %1, tidak dapat diubah atau dihapus...!!!"},
        {"receipt deleted", [&] { return purchaseReturn(true); },
         [this] {
             clsBeli b;
             b.NoFaktur = QStringLiteral("PB01");
             b.DeleteData();
             return count("select count(*) from Inv_Pembelian where NoFaktur='PB01'") == 0;
         },
         "Penerimaan Barang PB01 sudah dipakai Retur Pembelian %1, tidak dapat diubah atau dihapus...!!!"},
        {"sales return a credit note names deleted", [&] { return notedReturn(true); },
         [&] {
             clsReturJual r;
             r.NoFaktur = scalar("select NoFaktur from Inv_Penjualan where Tipe='R'").toString();
             r.DeleteData();
             return gone("Inv_Penjualan_Detail", r.NoFaktur);
         },
         "Retur Penjualan %1 sudah dipakai Nota Kredit NK01, tidak dapat diubah atau dihapus...!!!"},
        {"purchase return a debit note names deleted", [&] { return notedReturn(false); },
         [&] {
             clsReturBeli r;
             r.NoFaktur = scalar("select NoFaktur from Inv_Pembelian where Tipe='R'").toString();
             r.DeleteData();
             return gone("Inv_Pembelian_Detail", r.NoFaktur);
         },
         "Retur Pembelian %1 sudah dipakai Nota Debet ND01, tidak dapat diubah atau dihapus...!!!"},
        {"down payment another invoice deducts deleted", [&] { return deductedDownPayment(true); },
         [&] {
             clsAR ar;
             ar.NoFaktur = QStringLiteral("DP01");
             ar.DeleteData();
             return gone("Inv_AR", ar.NoFaktur);
         },
         "Invoice DP01 sudah dipakai Invoice INV02, tidak dapat diubah atau dihapus...!!!"},
        {"payable down payment another invoice deducts deleted", [&] { return deductedDownPayment(false); },
         [&] {
             clsAP ap;
             ap.NoFaktur = QStringLiteral("DP01");
             ap.DeleteData();
             return gone("Inv_AP", ap.NoFaktur);
         },
         "AP Invoice DP01 sudah dipakai AP Invoice AP02, tidak dapat diubah atau dihapus...!!!"},
        {"receivable invoice posted over an unposted down-payment invoice", [&] { return deductingUnposted(true); },
         [&] { return postInvoice(clsAR(), QStringLiteral("INV02")); },
         "Invoice %1 tidak dapat diposting: Invoice DP05 belum diposting...!!!"},
        {"payable invoice posted over an unposted down-payment invoice", [&] { return deductingUnposted(false); },
         [&] { return postInvoice(clsAP(), QStringLiteral("AP02")); },
         "AP Invoice %1 tidak dapat diposting: AP Invoice DP05 belum diposting...!!!"},
        // Credit note NK01 over sales return RJ saved but never posted (as older data may hold them).
        {"credit note posted over an unposted sales return",
         [&] {
             const QString rj = returnOnPostedSale();
             exec(kArInvoice, {sPTID, sLOID, QStringLiteral("NK01"), QDate(2026, 3, 12), QDate(2026, 3, 12), QDate(2026, 4, 11),
                               QStringLiteral("1")});
             exec("update Inv_AR set Tipe='R', Posted=0 where NoFaktur='NK01'");
             exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'NK01', 'R', ?, "
                  "'R', 600, 66, 1)",
                  {sPTID, sLOID, rj});
             return rj;
         },
         [&] { return postInvoice(clsNK(), QStringLiteral("NK01")); },
         "Nota Kredit NK01 tidak dapat diposting: Retur Penjualan %1 belum diposting...!!!"},
        // Delivery S01 names sales order SO1, not approved (as older data may hold it): the order stays.
        {"sales order a delivery names deleted",
         [this] {
             exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Posted, Closed) "
                  "values (?, ?, 'SO1', ?, 'C1', 'IDR', 1, 0, 0)",
                  {sPTID, sLOID, QDate(2026, 3, 1)});
             return QStringLiteral("S01");
         },
         [this] {
             clsOrderJual o;
             o.NoFaktur = QStringLiteral("SO1");
             o.DeleteData();
             return count("select count(*) from Inv_Order_Penjualan where Order_No='SO1'") == 0;
         },
         "Order Penjualan SO1 sudah dipakai Surat Jalan %1, tidak dapat diubah atau dihapus...!!!"},
        {"sales order a delivery names saved again",
         [this] {
             exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Posted, Closed) "
                  "values (?, ?, 'SO1', ?, 'C1', 'IDR', 1, 0, 0)",
                  {sPTID, sLOID, QDate(2026, 3, 1)});
             return QStringLiteral("S01");
         },
         [] {
             OrderJualDraft o;
             o.number = QStringLiteral("SO1");
             o.date = o.dueDate = QDate(2026, 3, 1);
             o.customerId = QStringLiteral("C1");
             o.currencyId = QStringLiteral("IDR");
             OrderJualDraft::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 1;
             l.harga = l.amount = 100;
             o.lines << l;
             return o.save(false) == DocumentSave::Result::Saved;
         },
         "Order Penjualan SO1 sudah dipakai Surat Jalan %1, tidak dapat diubah atau dihapus...!!!"},
        // Receipt PB01 names purchase order PO1, not approved (as older data may hold it).
        {"purchase order a receipt names saved again",
         [this] {
             exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Posted, Closed) "
                  "values (?, ?, 'PO1', ?, 'V1', 'IDR', 1, 0, 0)",
                  {sPTID, sLOID, QDate(2026, 3, 1)});
             exec("update Inv_Pembelian set Order_No='PO1' where NoFaktur='PB01'");
             return QStringLiteral("PB01");
         },
         [] {
             clsOrderBeli::Draft d;
             d.number = QStringLiteral("PO1");
             d.date = d.deadline = QDate(2026, 3, 1);
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             clsOrderBeli::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 1;
             l.harga = 10;
             d.lines << l;
             return clsOrderBeli::SaveOrder(d, false) == DocumentSave::Result::Saved;
         },
         "Order Pembelian PO1 sudah dipakai Penerimaan Barang %1, tidak dapat diubah atau dihapus...!!!"},
        {"quotation an order names saved again", [&] { return orderOnQuotation(false, 0); },
         [] {
             QuotationDraft q;
             q.number = QStringLiteral("Q01");
             q.date = QDate(2026, 3, 1);
             q.customerId = QStringLiteral("C1");
             q.currencyId = QStringLiteral("IDR");
             QuotationDraft::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 4;
             l.harga = 100;
             l.amount = 400;
             q.lines << l;
             return q.save(false) == DocumentSave::Result::Saved;
         },
         "Quotation Q01 sudah dipakai Order Penjualan SO9, tidak dapat diubah atau dihapus...!!!"},
        {"quotation an order's charge names deleted", [&] { return orderOnQuotation(true, 0); },
         [this] {
             clsQuotation q;
             q.NoFaktur = QStringLiteral("Q01");
             q.DeleteData();
             return count("select count(*) from Inv_Quotation where Order_No='Q01'") == 0;
         },
         "Quotation Q01 sudah dipakai Order Penjualan SO9, tidak dapat diubah atau dihapus...!!!"},
        // An unposting run passes a quotation an order names over without a word, a charge's as a line's.
        {"quotation an order's charge names unposted", [&] { return orderOnQuotation(true, 1); },
         [this] {
             clsQuotation q;
             q.Post_Date1 = QDate(2026, 1, 1);
             q.Post_Date2 = QDate(2026, 12, 31);
             q.Post_Faktur1 = q.Post_Faktur2 = QStringLiteral("Q01");
             q.Post(false);
             return count("select count(*) from Inv_Quotation where Order_No='Q01' and Posted=0") == 1;
         },
         QString()},
        {"sales order approved over an unposted quotation", [&] { return orderOnQuotation(false, 0); },
         [&] { return approveOrder(clsOrderJual(), QStringLiteral("SO9")); },
         "Order Penjualan SO9 tidak dapat di-approve: Quotation Q01 belum diposting...!!!"},
        {"sales order saved with a charge of an unposted quotation", [this] {
             exec("update Inv_Quotation set Posted=0 where Order_No='Q01'");
             return QString();
         },
         [] {
             OrderJualDraft o;
             o.date = o.dueDate = QDate(2026, 3, 12);
             o.customerId = QStringLiteral("C1");
             o.currencyId = QStringLiteral("IDR");
             OrderJualDraft::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 1;
             l.harga = l.amount = 100;
             o.lines << l;
             OrderJualDraft::Charge c;
             c.accId = QStringLiteral("4-1000");
             c.description = QStringLiteral("Ongkos");
             c.qty = 1;
             c.harga = c.amount = 50;
             c.prNo = QStringLiteral("Q01");
             o.charges << c;
             return o.save(true) == DocumentSave::Result::Saved;
         },
         "Quotation Q01 belum diposting...!!!"},
        {"request an order's line draws on saved again", [&] { return orderOnRequest(false); },
         [] {
             clsOrderBeliReq::Draft d;
             d.number = QStringLiteral("PR01");
             d.date = QDate(2026, 3, 1);
             clsOrderBeliReq::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 4;
             l.harga = 10;
             d.lines << l;
             return clsOrderBeliReq::SaveRequest(d, false) == DocumentSave::Result::Saved;
         },
         "Request Pembelian PR01 sudah dipakai Order Pembelian PO9, tidak dapat diubah atau dihapus...!!!"},
        {"request an order draws on deleted", [&] { return orderOnRequest(true); },
         [this] {
             clsOrderBeliReq r;
             r.NoFaktur = QStringLiteral("PR01");
             r.DeleteData();
             return count("select count(*) from Inv_Order_Request where Order_No='PR01'") == 0;
         },
         "Request Pembelian PR01 sudah dipakai Order Pembelian PO9, tidak dapat diubah atau dihapus...!!!"},
        {"purchase order approved over a request not approved", [&] { return orderOnRequest(true); },
         [&] { return approveOrder(clsOrderBeli(), QStringLiteral("PO9")); },
         "Order Pembelian PO9 tidak dapat di-approve: Request Pembelian PR01 belum di-approve...!!!"},
        {"purchase order saved with a line of a request not approved", [this] {
             exec("update Inv_Order_Request set Posted=0, Approve_By='' where Order_No='PR01'");
             return QString();
         },
         [] {
             clsOrderBeli::Draft d;
             d.date = d.deadline = QDate(2026, 3, 12);
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             clsOrderBeli::Line l;
             l.stockId = QStringLiteral("P1");
             l.unit = QStringLiteral("PCS");
             l.qty = 2;
             l.harga = 10;
             l.prNo = QStringLiteral("PR01");
             d.lines << l;
             return clsOrderBeli::SaveOrder(d, true) == DocumentSave::Result::Saved;
         },
         "Request Pembelian PR01 belum di-approve...!!!"},
        // The service documents over a cancelled or unposted diagnosis, a result over an unposted work order.
        {"work order posted over a cancelled diagnosis", [&] { return overDiagnosis(true); },
         [&] { return postService(clsSPKS(), QStringLiteral("SK09")); },
         "SPKS SK09 tidak dapat diposting: Hasil Diagnosa HD01 telah dibatalkan...!!!"},
        {"work order printed over a cancelled diagnosis", [&] { return overDiagnosis(true); },
         [&] { return printService(clsSPKS(), "Svc_SPKS", QStringLiteral("SK09")); },
         "SPKS SK09 tidak dapat diposting: Hasil Diagnosa HD01 telah dibatalkan...!!!"},
        {"work order posted over an unposted diagnosis", [&] { return overDiagnosis(false); },
         [&] { return postService(clsSPKS(), QStringLiteral("SK09")); },
         "SPKS SK09 tidak dapat diposting: Hasil Diagnosa HD01 belum diposting...!!!"},
        {"sales quotation posted over a cancelled diagnosis", [&] { return overDiagnosis(true); },
         [&] { return postService(clsQuotation(), QStringLiteral("Q09")); },
         "Quotation Q09 tidak dapat diposting: Hasil Diagnosa HD01 telah dibatalkan...!!!"},
        {"sales quotation printed over a cancelled diagnosis", [&] { return overDiagnosis(true); }, printQuotation,
         "Quotation Q09 tidak dapat diposting: Hasil Diagnosa HD01 telah dibatalkan...!!!"},
        {"sales quotation saved again over a cancelled diagnosis", [&] { return overDiagnosis(true); }, saveQuotationAgain,
         "Hasil Diagnosa HD01 telah dibatalkan...!!!"},
        {"result approved over an unposted work order", [&] { return overDiagnosis(true); },
         [&] { return approveService(clsHS(), "H", QStringLiteral("HS09")); },
         "Hasil Service HS09 tidak dapat di-approve: SPKS SK09 belum diposting...!!!"},
        {"result posted over an unposted work order",
         [&] {
             overDiagnosis(true);
             exec("update Svc_HS set Approve_By='BOSS' where NoFaktur='HS09'");
             return QString();
         },
         [&] { return postService(clsHS(), QStringLiteral("HS09")); },
         "Hasil Service HS09 tidak dapat diposting: SPKS SK09 belum diposting...!!!"},
        {"diagnosis approved over an unposted intake",
         [this] {
             exec("update Svc_TandaTerima set Posted=0");
             exec("update Svc_Service set Posted=0, Approve_By=''");
             return QString();
         },
         [&] { return approveService(clsService(), "D", QStringLiteral("HD01")); },
         "Hasil Diagnosa HD01 tidak dapat di-approve: Tanda Terima SV01 belum diposting...!!!"},
        {"intake a diagnosis names saved again",
         [this] {
             exec("update Svc_TandaTerima set Posted=0");
             return QString();
         },
         [] {
             clsServiceTT t;
             EXPECT_TRUE(t.FindData(QStringLiteral("SV01")));
             t.BpId = QStringLiteral("C1");
             t.STOCKNAME = QStringLiteral("Printer");
             return t.UpdateData(false) == DocumentSave::Result::Saved;
         },
         "Tanda Terima SV01 sudah dipakai Hasil Diagnosa HD01, tidak dapat diubah atau dihapus...!!!"},
        {"diagnosis a sales quotation names deleted",
         [&] {
             overDiagnosis(false);
             exec("delete from Svc_HS");
             exec("delete from Svc_SPKS");
             return QString();
         },
         [&] {
             clsService d;
             d.NoFaktur = QStringLiteral("HD01");
             d.DeleteData();
             return gone("Svc_Service", d.NoFaktur);
         },
         "Hasil Diagnosa HD01 sudah dipakai Quotation Q09, tidak dapat diubah atau dihapus...!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const QString drawing = c.setUp();
        prompter.takeTexts();
        const QStringList before = rows();
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_FALSE(c.act());
        // A save leaves its refusal for the window; the others show it.
        QStringList told = prompter.takeTexts();
        if (told.isEmpty())
            told << sErrMsg;
        EXPECT_EQ(told, QStringList{c.message.contains(QLatin1String("%1")) ? c.message.arg(drawing) : c.message});
        EXPECT_EQ(rows(), before);
        nErrNo = 0;
        sErrMsg.clear();
    }
}
