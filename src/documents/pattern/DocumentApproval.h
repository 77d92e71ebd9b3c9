#pragma once

#include <QString>

// The approval a document declares (Approve / Un Approv of its list) and the guards every approval runs, in
// this order, after the document's own guards (a posted document, the close date, ...):
//   1. approving a document somebody approved      -> approvedBy + <who> + "...!!!"
//   2. withdrawing an approval nobody gave         -> notApproved (when declared)
//   3. the right (approveRight / withdrawRight of module) -> noRight / noWithdrawRight
//   4. the question "Apakah anda yakin untuk <approveWord | withdrawWord> transaksi ini...?"
// A document whose approval asks in another way (a dialog that confirms) runs allowed() and leaves asked().
struct DocumentApproval {
    QString module;
    int approveRight = 5;
    int withdrawRight = 5;
    QString approvedBy;       // "Maaf!, transaksi ... telah disetujui oleh "
    QString notApproved;      // empty: a withdrawal is not checked for an approval
    QString noRight;
    QString noWithdrawRight;  // empty: noRight
    QString approveWord = QStringLiteral("menyetujui");
    QString withdrawWord = QStringLiteral("menbatalin approve");

    // Steps 1 to 3 for the document whose approver is `approver` (empty: not approved); a refusal is shown.
    bool allowed(bool approve, const QString& approver) const;
    // Step 4: the operator's answer.
    bool asked(bool approve) const;
    // All four.
    bool confirmed(bool approve, const QString& approver) const { return allowed(approve, approver) && asked(approve); }
};
