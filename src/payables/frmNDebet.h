#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "payables/clsNDebet.h"
#include "payables/frmNDebetIn.h"

// The older debit-note list ("Nota Debet"): the notes of a month (F3 chooses it), or as picker (ShowLookUp)
// the posted notes of the caller's supplier, any currency, with an open amount. New, Edit, Delete, Refresh,
// Print ("NotaDebet"), Posting and Un Post (rights of INV_ND). Delete: only an unposted older note, a purchase return
// refused with "Data ini adalah retur pembelian, hapus dari daftar retur pembelian...!!!" and a posted note with
// "Transaksi ini telah mengalami posting data...!!!"; a note dated on or before the close date is refused with "Transaksi Periode ini
// Telah ditutup...!!!"; then "Delete This '<number>' AP Invoice ?". No menu item opens it: it is registered as
// "frmNDebet".
class frmNDebet : public DocumentListWindowOf<clsNDebet, frmNDebetIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmNDebet();
    ~frmNDebet() override;

    void PrintNote();
    // The month dialog on the list's month; a confirmed month lists its notes (in picker mode too).
    void chooseMonth();

protected:
    void prepareData(clsNDebet& d) const override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Nota Debet"); }
    PostingRange postingRange() const override { return {QStringLiteral("INV_ND"), {}}; }
};
