#pragma once

#include "documents/pattern/ValidationData.h"
#include "masters/pattern/ApprovalGuard.h"

// The payable validation (Inv_Validasi_Hutang with its lines in Inv_Validasi_Hutang_Detail) of the login company
// and location: one supplier's invoices ("B", positive) settled against its debit notes ("R") and down payments
// ("P", both negative) in one currency. The entry window writes it (PayAPSave); this class lists, finds,
// deletes, posts, approves and tells whether the finance side has taken a validation over (see ValidationData
// for the record sets and the list's amounts).
//
// A validation is posted only once approved (Approve_By set), and unposted only while no cash or bank note
// carries its number.
class clsPayAP : public ValidationData {
public:
    clsPayAP();
    ~clsPayAP() override;

    // Report filters besides the dates, kind and currency: the supplier range.
    QString R_Supplier, R_Supplier2;

    // The validation's supplier and approver (empty: not approved).
    QString VENDOR_ID, Vendor_Name, ApproveBy;

    // True when the finance side has taken validation `number` over: a line of it that the finance side holds
    // (a posted validation, or one a cash note pays) settles a non-zero amount.
    static bool isPost(const QString& number);
    // Approves (true) or withdraws the approval of (false) the current row of the main set, after the checks and
    // the question, as the approver saw the row (ApproveSeen), and refreshes the list.
    void ApproveTrans(bool approve);
    // What an approver sees of a validation: its stamp of last change, date, posted flag, approver and the nets
    // of its lines, from a row of the list; approvalState(number) reads it now.
    static QString approvalState(const db::Recordset& row);
    QString approvalState(const QString& number) const;
    // Approves or withdraws validation NoFaktur while it is still as `seen`: under its hold the state is read
    // again, and one saved, posted or approved on another workstation since answers Stale (told, nothing written).
    ApprovalGuard::Result ApproveSeen(bool approve, const QString& seen);

protected:
    void InitListField() override;
    QString takenOverText() const override;
    // The approver besides the supplier.
    void readPartner(const db::Recordset& rs) override;
    void clearPartner() override;
    QString postCondition(bool xPost) const override;
    // Its journal (written by a save at net zero) goes with it.
    bool deleteSteps() override;
    // An unposted validation books nothing: its journal goes with the unposting and comes back with the posting
    // (payables::bookValidationJournal).
    void postJournals(const QStringList& part, bool xPost) override;
    std::pair<QString, QString> partnerRange() const override { return {R_Supplier, R_Supplier2}; }
};
