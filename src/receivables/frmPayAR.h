#pragma once

#include "documents/pattern/ValidationListWindow.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmPayARIn.h"

// The receivable validation list ("Validasi Piutang", menu mnuLunas; see ValidationListWindowOf for its keys,
// delete guards and the access code): F6 shows the cash notes of the current validation (mode "V_AR"); Posting
// and Un Post open the posting dialog on the current validation once the day's code was given; Print: the
// validation note "Validasi" with no parameters.
class frmPayAR : public ValidationListWindowOf<clsPayAR, frmPayARIn> {
    Q_OBJECT
public:
    frmPayAR();
    ~frmPayAR() override;

    // The print rows of "Validasi", registered once.
    static void registerPrints();

protected:
    void postCurrent(bool post) override { PostRange(post); }
    PrintWords printWords() const override;
    PostingRange postingRange() const override { return {QStringLiteral("INV_VALIDASI_AR"), {}}; }
};
