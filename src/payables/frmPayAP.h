#pragma once

#include "documents/pattern/ValidationListWindow.h"
#include "payables/clsPayAP.h"
#include "payables/frmPayAPIn.h"

// The payable validation list ("Validasi Hutang", menu mnuBayarHutang; see ValidationListWindowOf for its keys,
// delete guards and the access code): F6 shows the cash and bank notes that paid the current validation (mode
// "V_AP"). Posting and Un Post act on the current validation alone once the day's code was given: posting needs
// its approval, unposting a validation no cash note pays; when the run leaves it unchanged the operator is told
// why. Approve and Un Approv go to clsPayAP::ApproveTrans, which asks, checks its right and reads the list again.
// Print: "Validasi_AP" with the company ("PT") and the operator ("DiBuat").
class frmPayAP : public ValidationListWindowOf<clsPayAP, frmPayAPIn> {
    Q_OBJECT
public:
    frmPayAP();
    ~frmPayAP() override;

    // The print rows of "Validasi_AP", registered once.
    static void registerPrints();

protected:
    void onToolbarButton(const QString& key) override;
    void postCurrent(bool post) override;
    PrintWords printWords() const override;
};
