#pragma once

#include "documents/pattern/ValidationEntryWindow.h"
#include "receivables/PayARSave.h"
#include "receivables/clsPayAR.h"

#include <memory>

class clsPayAR;
class frmLookDPAR;
class frmLookInv;
class frmLookNC;

// The receivable validation entry window (ValidationEntryWindow on clsPayAR): the customer's invoices taken
// with "&Invoice" (kind "S", as picked), its credit notes with "&Credit Note" (kind "R", negative) and its open
// down payments with "&Panjar" (kind "P", the number only: the amount is typed). The save checks each document's
// open amount (receivables::checkDocuments) and writes the validation (receivables::saveValidation), posted when
// the lines net to 0.
class frmPayARIn : public ValidationEntryWindowOf<clsPayAR, receivables::ValidationDraft> {
    Q_OBJECT
public:
    explicit frmPayARIn(QWidget* parent = nullptr);
    ~frmPayARIn() override;

protected:
    QString loadedPartner() const override;
    bool takenOver(const QString& number) const override;
    void pickInvoices() override;
    void pickNotes() override;
    void pickDownPayments() override;

private:
    std::unique_ptr<frmLookInv> m_invoices;
    std::unique_ptr<frmLookNC> m_notes;
    std::unique_ptr<frmLookDPAR> m_downPayments;
};
