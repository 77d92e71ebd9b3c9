#include "receivables/frmPayARIn.h"

#include "receivables/PayARSave.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"

namespace {

const ValidationEntryWindow::Setup kReceivableEntry{DocumentEntryWindow::PartnerKind::Customer,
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

receivables::ValidationDraft draftOf(const ValidationEntryWindow::Entered& e)
{
    return {e.number, e.date, e.partnerId, e.currency, e.remark, e.rate, e.lines};
}

}  // namespace

frmPayARIn::frmPayARIn(QWidget* parent) : ValidationEntryWindowOf(kReceivableEntry, parent)
{
    setObjectName(QStringLiteral("frmPayARIn"));
}

frmPayARIn::~frmPayARIn() = default;

QString frmPayARIn::loadedPartner() const { return m_data->CUST_ID; }
bool frmPayARIn::takenOver(const QString& number) const { return clsPayAR::isPost(number); }

QString frmPayARIn::checkEntered(Entered& e)
{
    receivables::ValidationDraft d = draftOf(e);
    const QString refusal = receivables::checkDocuments(d);
    e.lines = d.lines;
    return refusal;
}

DocumentSave::Result frmPayARIn::saveEntered(Entered& e, bool isNew)
{
    receivables::ValidationDraft d = draftOf(e);
    const DocumentSave::Result r = receivables::saveValidation(d, isNew);
    e.number = d.number;
    return r;
}

// The customer's open invoices up to any date.
void frmPayARIn::pickInvoices()
{
    if (!invoicePickAllowed())
        return;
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
