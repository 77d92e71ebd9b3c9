#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmPayARIn.h"

// The receivable validation list ("Validasi Piutang", menu mnuLunas): the validations of a period of all or one
// customer, newest number first. Insert / New opens the entry window for a new validation (add right of
// INV_VALIDASI_AR), Enter / Edit / a double click the current one (edit right); F3 chooses the period and
// customer; F6 shows the cash notes the finance side booked against the current validation, once that window
// is registered ("frmShowValidasi", mode "V_AR").
//
// Delete: nothing on an empty list; the delete right; dated on or before the close date: "Transaksi Periode ini
// Telah ditutup...!!!"; posted: kept without a word; on or before the lock date only with right 3 of
// INV_CLOSE; taken over by the finance side: refused with its message; then "Delete This '<number>'
// PaymentNo ?".
//
// Posting and Un Post: on a row and with the post right, the day's access code ("Pass : ", PostingCode; a
// wrong one ends without a word), then the posting dialog on the current validation. Print: the validation note
// "Validasi" with no parameters.
class frmPayAR : public DocumentListWindowOf<clsPayAR, frmPayARIn> {
    Q_OBJECT
public:
    frmPayAR();
    ~frmPayAR() override;

    void PrintValidation();
    void PostWithCode(bool post);

    // The print rows of "Validasi", registered once.
    static void registerPrints();

protected:
    void onToolbarButton(const QString& key) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;
    bool deleteChecksCloseDate() const override { return true; }

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Validasi Piutang"); }
    PostingRange postingRange() const override { return {QStringLiteral("INV_VALIDASI_AR"), {}}; }
};
