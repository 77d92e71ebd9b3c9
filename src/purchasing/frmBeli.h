#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/frmBeliIn.h"

#include <QPointer>

class frmPost;

// The goods-receipt list ("Penerimaan Barang", menu mnuPembelian), in two modes fixed when it opens:
//   period list  ShowMe: the receipts of a period (today at first) of one or all suppliers;
//   order list   ShowOrderBeli: every receipt of one purchase order (the order list's F6), caption
//                "Penerimaan Barang - [ <order> ]"; F3 turns it into a period list under the same caption.
//
// Toolbar: New, Edit, Delete, Refresh, Print, Posting, Un Post. Keys: Enter edit, Insert new, Delete delete,
// F3 period, F5 number swap (frmCHFaktur, once registered; right 3 of INV_GEN_GL, receipts after the close
// date). Delete: the right, the close date ("Transaksi Periode ini Telah ditutup...!!!"), a posted receipt kept
// silently, the lock date, the question. Posting and unposting: right 5 of INV_BELI, the four purchase link
// accounts, then the posting dialog on the current receipt's number and date. Print: half ("Beli") or full
// page ("BeliFull"); a receipt printed from the viewer while unposted would be posted over its own number.
class frmBeli : public DocumentListWindow {
    Q_OBJECT
public:
    frmBeli();
    ~frmBeli() override;

    // The receipts of one purchase order, in a window of their own.
    void ShowOrderBeli(const QString& orderNo);
    clsBeli* dataClass() const { return static_cast<clsBeli*>(data()); }
    frmBeliIn* entryWindow() const { return m_entry.get(); }
    frmPost* postDialog() const { return m_post.get(); }

    void PostRange(bool xPost);
    void PrintBeli();

protected:
    std::unique_ptr<MasterData> createData() const override;
    void createEntry() override;
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(dataClass(), isNew); }
    void deleteData() override { dataClass()->DeleteData(); }
    void openData() override;
    void afterBind() override;
    void onToolbarButton(const QString& key) override;
    void onLoad() override;
    QString caption() const override;
    void onUnload() override;
    bool refuseDelete() override;

    QList<ListKey> listKeys() override;
    QString rowNumber() const override { return dataClass()->NoFaktur; }
    QDate rowDate() const override { return dataClass()->Tanggal; }
    bool rowPosted() const override { return dataClass()->Posted; }
    QString periodTitle() const override { return QStringLiteral("Penerimaan Barang"); }
    void periodValues(QDate* from, QDate* to, QString* partner) const override;
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;

private:
    void postClosed(bool xReturn, bool xPost);

    QString m_orderNo;  // the order of an order list
    ui::WindowPtr<frmBeliIn> m_entry;
    std::unique_ptr<frmPost> m_post;
};
