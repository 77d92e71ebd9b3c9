#pragma once

#include "documents/pattern/ValidationEntryWindow.h"
#include "payables/PayAPSave.h"
#include "payables/clsPayAP.h"

#include <memory>

class clsPayAP;
class frmLookAP;
class frmLookDB;

// The payable validation entry window (ValidationEntryWindow on clsPayAP): the supplier's open invoices taken
// with "&Invoice" (kind "B", as picked, the supplier's invoice number as remark), its debit notes with "&Debit
// Note" (kind "R", negative); "Invoice &FX" replaces the lines with the supplier's foreign-currency invoices that
// carry only a home-currency difference (DPP and PPN 0, that difference as the line's home-currency base), so
// the validation nets to 0 and is saved posted with the journal of the difference. "&Panjar" has no action: a
// down payment's line ("P") is typed, its amounts negative. The save checks each document's open amount
// (payables::checkPayables) and writes the validation (payables::savePayableValidation).
//
// A loaded validation is saved only while unposted (or posted at a net of 0) and unapproved. "&Approve Data"
// (an existing validation only) approves the shown validation (clsPayAP::ApproveTrans, which asks and checks
// the right) and closes the window; while the window holds changes not yet saved it refuses, so nothing typed
// is lost.
class frmPayAPIn : public ValidationEntryWindowOf<clsPayAP, payables::PayableValidation> {
    Q_OBJECT
public:
    explicit frmPayAPIn(QWidget* parent = nullptr);
    ~frmPayAPIn() override;

    void InvoiceFX();
    void Approve();

protected:
    QString loadedPartner() const override;
    bool loadedStateAllowsSave() const override;
    bool takenOver(const QString& number) const override;
    void pickInvoices() override;
    void pickNotes() override;
    void loadDocument(bool existing) override;

private:
    std::unique_ptr<frmLookAP> m_invoices;
    std::unique_ptr<frmLookDB> m_notes;
};
