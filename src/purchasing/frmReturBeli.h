#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmReturBeliIn.h"

class frmPost;

// The purchase-return list ("Retur Pembelian", menu mnuReturBeli): the period's returns of all or one
// supplier, newest number first. Insert / New opens the entry window (frmReturBeliIn) for a new return
// (add right of INV_RETUR_BELI), Enter / Edit / a double click on the current one (no right asked: the entry
// window decides whether it may be saved). F3 chooses the period and supplier.
//
// Delete: nothing on an empty list; the delete right; a return dated on or before the close date is refused
// ("Transaksi Periode ini Telah ditutup...!!!"); a posted one is kept without a word; then the question.
// Unlike the receipts, the lock date is not asked here.
//
// Posting and Un Post: the four link accounts (HUTANG, DISCBELI, RETURBELI, PPNMASUKAN) must be set up, then
// the post right of INV_RETUR_BELI; the posting dialog opens on the current return and its range goes to
// clsReturBeli::Post. Print ("Tanpa Harga", or "Dengan Harga" with right 5 of INV_AP) shows "ReturBeli" in the
// viewer; when the operator really printed an unposted return, it is posted over its own number and date -
// after the posting gate (post right, close date, lock date); a refusal leaves it unposted and says why.
class frmReturBeli : public DocumentListWindow {
    Q_OBJECT
public:
    frmReturBeli();
    ~frmReturBeli() override;

    clsReturBeli* dataClass() const { return static_cast<clsReturBeli*>(data()); }
    frmReturBeliIn* entryWindow() const { return m_entry.get(); }
    frmPost* postDialog() const { return m_post; }

    // The print of the current return: "0" without prices, "1" with prices.
    void PrintReturBeli(const QString& sType);
    // The posting dialog on the current return: true posts, false unposts.
    void PostRange(bool xPost);

protected:
    std::unique_ptr<MasterData> createData() const override;
    void createEntry() override;
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(dataClass(), isNew); }
    void deleteData() override { dataClass()->DeleteData(); }
    void afterBind() override;
    void onToolbarButton(const QString& key) override;
    bool refuseDelete() override;
    void onLoad() override;
    void onUnload() override;

    QList<ListKey> listKeys() override;
    QString rowNumber() const override { return dataClass()->NoFaktur; }
    QDate rowDate() const override { return dataClass()->Tanggal; }
    bool rowPosted() const override { return dataClass()->Posted; }
    QString periodTitle() const override { return QStringLiteral("Retur Pembelian"); }
    void periodValues(QDate* from, QDate* to, QString* partner) const override;
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;

private:
    void postClosed(bool xReturn, bool xPost);
    void printChosen(const QString& key);

    ui::WindowPtr<frmReturBeliIn> m_entry;
    frmPost* m_post = nullptr;
};
