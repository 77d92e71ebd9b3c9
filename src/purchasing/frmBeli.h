#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/frmBeliIn.h"

// The goods-receipt list ("Penerimaan Barang", menu mnuPembelian), in two modes fixed when it opens:
//   period list  ShowMe: the receipts of a period (today at first) of one or all suppliers;
//   order list   ShowOrderBeli: every receipt of one purchase order (the order list's F6), caption
//                "Penerimaan Barang - [ <order> ]"; F3 turns it into a period list under the same caption.
//
// Toolbar: New, Edit, Delete, Refresh, Print, Posting, Un Post. Keys: Enter edit, Insert new, Delete delete,
// F3 period, F5 number swap (frmCHFaktur, once registered; right 3 of INV_GEN_GL, receipts after the close
// date). Delete: the right, the close date ("Transaksi Periode ini Telah ditutup...!!!"), a posted receipt refused
// ("Transaksi ini telah mengalami posting data...!!!"), the lock date, the question. Posting and unposting: right 5 of INV_BELI, the four purchase link
// accounts, then the posting dialog on the current receipt's number and date. Print: half ("Beli") or full
// page ("BeliFull"); a receipt printed from the viewer while unposted would be posted over its own number.
class frmBeli : public DocumentListWindowOf<clsBeli, frmBeliIn> {
    Q_OBJECT
public:
    frmBeli();
    ~frmBeli() override;

    // The receipts of one purchase order, in a window of their own.
    void ShowOrderBeli(const QString& orderNo) { showForOrder(orderNo); }

    void PrintBeli();

protected:
    void prepareData(clsBeli& d) const override;
    void openData() override;
    // The amount column only for the operator who may post payables.
    RightColumn amountColumn() const override { return {6, QStringLiteral("INV_AP")}; }
    bool deleteChecksCloseDate() const override { return true; }

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Penerimaan Barang"); }
    PostingRange postingRange() const override
    {
        return {QStringLiteral("INV_BELI"), {"HUTANG", "DISCBELI", "PEMBELIAN", "PPNMASUKAN"}};
    }
    // A receipt is printable once posted; before that it is shown only, so its print never posts it.
    DocumentPrint documentPrint() const override
    {
        return {QStringLiteral("INV_BELI"), [](const clsBeli& b) { return b.Posted; }, true};
    }
};
