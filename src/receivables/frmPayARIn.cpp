/*
 * Adapts the shared validation entry window to receivables. The constructor hands the base the
 * fixed texts and codes together with the check and save functions, so the pick methods here only
 * have to fill lines. A pick opens its look-up for the current customer, and a confirmed choice is
 * added under its kind letter.
 */
#include "receivables/frmPayARIn.h"

#include "receivables/PayARSave.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"

namespace {

// The values are matched by position, so their order counts. The letters in "S|R|P" are the line
// kinds the pick methods below use.
const ValidationEntryWindow::Setup kReceivableEntry{DocumentEntryWindow::PartnerKind::Customer,
                                                    "Data Validasi Piutang",
                                                    "INV_VALIDASI_AR",
                                                    "S|R|P",
                                                    "&Credit Note",
                                                    "Kode Customer Harus Diisi...!!!",
                                                    "Customer tidak Di temukan...!!!",
                                                    "Inv_Validasi_Piutang",
                                                    "VP",
                                                    {},
                                                    false,
                                                    &validation::takenOverText};
}  // namespace

frmPayARIn::frmPayARIn(QWidget* parent) : ValidationEntryWindowOf(kReceivableEntry, {receivables::checkDocuments, receivables::saveValidation}, parent)
{
    setObjectName(QStringLiteral("frmPayARIn"));
}

frmPayARIn::~frmPayARIn() = default;

// Read from the loaded document, whereas takenOver asks clsPayAR by number.
QString frmPayARIn::loadedPartner() const { return m_data->CUST_ID; }
bool frmPayARIn::takenOver(const QString& number) const { return clsPayAR::isPost(number); }

// The customer's open invoices up to any date.
void frmPayARIn::pickInvoices()
{
    if (!invoicePickAllowed())
        return;
    // Created on the first pick and then kept. The window is also its Qt parent, but the
    // unique_ptr member is destroyed before the QWidget base deletes its children, so the dialog
    // is deleted once.
    if (!m_invoices)
        m_invoices = std::make_unique<frmLookInv>(this);
    if (m_invoices->ShowMe(QStringLiteral("AR"), partnerCode(), QDate(), currency()))
        AddPicked(QStringLiteral("S"));
}

void frmPayARIn::pickNotes() { pickLines(m_notes, QStringLiteral("NC"), QStringLiteral("R")); }

// The customer's open down payments, any currency: each picked one becomes a line of kind "P" with its number
// only.
void frmPayARIn::pickDownPayments()
{
    if (!m_downPayments)
        m_downPayments = std::make_unique<frmLookDPAR>(this);
    if (m_downPayments->ShowMe(true, partnerCode()))
        AddPicked(QStringLiteral("P"));
}

#include "moc_frmPayARIn.cpp"
