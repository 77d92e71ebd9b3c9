#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentListWindow.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"

// What the lists of the two hand-over receipts (HandOverData) share, with the rights of INV_CUST_TT: the delete
// checks (the close date refuses with its message, a printed receipt is refused with "Transaksi ini telah mengalami posting data...!!!"; a receipt moves nothing,
// so the lock date does not count), the delete question, the posting range through the posting dialog (right
// 5, no close- or lock-date test, no link accounts), and the print that marks a receipt printed once the
// operator really printed it.
template <class Data, class Entry>
class HandOverList : public DocumentListWindowOf<Data, Entry> {
public:
    using DocumentListWindowOf<Data, Entry>::DocumentListWindowOf;

protected:
    using Base = DocumentListWindowOf<Data, Entry>;

    bool deleteChecksCloseDate() const override { return true; }
    bool refuseDelete() override
    {
        if (DocumentListWindow::closeDateRefuses(this->rowDate()))
            return true;
        if (this->rowPosted())
            return DocumentListWindow::refusePosted();
        return MasterListWindow::refuseDelete();
    }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + this->dataClass()->NoFaktur + QStringLiteral("' Tanda Terima ?");
    }
    DocumentListWindow::PostingRange postingRange() const override
    {
        return {.module = QStringLiteral("INV_CUST_TT"), .linkAccounts = {}, .accountsBeforeRight = false, .noCheckClose = true};
    }

    // Prints the current receipt (read already) with the rows `open` gives for its number; a real print marks it
    // printed (again, when it was) and the list is read again.
    void printReceipt(const documents::PrintJob& job, void (clsReport::*open)())
    {
        clsReport rows;
        rows.setFaktur(job.number);
        (rows.*open)();
        if (oSystem->IsError())
            return;
        const bool printed = documents::DocumentServices::printRows(job, rows.DataSource(0));
        rows.CloseData();
        const bool wasPosted = this->dataClass()->Posted;
        if (printed && this->dataClass()->UpdatePrint()) {
            if (!wasPosted)
                documents::tellPostedByPrint(job.number);
            this->RefreshData();
        }
    }
};
