#include "payables/frmPayAPIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "payables/PayAPSave.h"
#include "payables/clsAP.h"
#include "payables/clsPayAP.h"
#include "payables/frmLookAP.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"

#include <QPushButton>

#include <cmath>

namespace {

const ValidationEntryWindow::Setup kPayableEntry{DocumentEntryWindow::PartnerKind::Supplier,
                                                 "Data Validasi Hutang",
                                                 "INV_VALIDASI_AP",
                                                 "B|R|P",
                                                 "&Debit Note",
                                                 "Kode Supplier Harus Diisi...!!!",
                                                 "Vendor tidak Di temukan...!!!",
                                                 "Inv_Validasi_Hutang",
                                                 "VH",
                                                 {{"cdmInvFX", "Invoice &FX"}, {"cmdApprove", "&Approve Data"}},
                                                 true,
                                                 &validation::takenOverText};
}  // namespace

frmPayAPIn::frmPayAPIn(QWidget* parent) : ValidationEntryWindowOf(kPayableEntry, {payables::checkPayables, payables::savePayableValidation}, parent)
{
    setObjectName(QStringLiteral("frmPayAPIn"));
    connect(button("cdmInvFX"), &QPushButton::clicked, this, &frmPayAPIn::InvoiceFX);
    connect(button("cmdApprove"), &QPushButton::clicked, this, &frmPayAPIn::Approve);
}

frmPayAPIn::~frmPayAPIn() = default;

QString frmPayAPIn::loadedPartner() const { return m_data->VENDOR_ID; }

bool frmPayAPIn::loadedStateAllowsSave() const
{
    // An approved validation is shown only.
    return ValidationEntryWindow::loadedStateAllowsSave() && m_data->ApproveBy.trimmed().isEmpty();
}

bool frmPayAPIn::takenOver(const QString& number) const
{
    // The finance side holds it with a net other than 0 as stored.
    return clsPayAP::isPost(number) && std::llround(m_data->JUMLAH * 100) != 0;
}


void frmPayAPIn::loadDocument(bool existing)
{
    ValidationEntryWindow::loadDocument(existing);
    button("cmdApprove")->setEnabled(existing);
}

void frmPayAPIn::pickInvoices()
{
    if (invoicePickAllowed())
        pickLines(m_invoices, QStringLiteral("AP"), QStringLiteral("B"));
}

void frmPayAPIn::pickNotes() { pickLines(m_notes, QStringLiteral("DB"), QStringLiteral("R")); }

// The supplier's foreign-currency invoices up to the validation's date that carry only a home-currency
// difference and that no validation names yet replace the lines: each a "B" line of DPP and PPN 0 whose
// home-currency base is that difference. Without such an invoice the lines stay.
void frmPayAPIn::InvoiceFX()
{
    if (currency() == QLatin1String("IDR")) {
        oSystem->SayAlert(QStringLiteral("Tombol ini hanya dipergunakan untuk mata uang asing...!!!"));
        return;
    }
    clsAP ap;
    nErrNo = 0;
    ap.GetInvoiceFX(partnerCode(), currency(), date());
    db::Recordset* rs = ap.DataSource(0);
    if (nErrNo != 0 || !rs || !rs->isOpen()) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    if (rs->RecordCount() == 0)
        return;
    emptyLines(false);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        ap.GetData();
        if (VsGrid->rows() <= 1)
            VsGrid->addRow();
        const int row = VsGrid->rows() - 1;
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        VsGrid->setTextMatrix(row, cTipe, QStringLiteral("B"));
        VsGrid->setTextMatrix(row, cFaktur, ap.NoFaktur);
        VsGrid->setTextMatrix(row, cDPP, QStringLiteral("0"));
        VsGrid->setTextMatrix(row, cPPN, QStringLiteral("0"));
        VsGrid->setTextMatrix(row, cKet, ap.Uraian);
        VsGrid->setTextMatrix(row, cHomeDpp, documents::cellText(ap.TOTALGRN_DPP - ap.Total_ADJ));
        VsGrid->setTextMatrix(row, cHomePpn, QStringLiteral("0"));
        VsGrid->addRow();
    }
    ap.CloseData();
    CalcTotal();
}

// The shown validation approved, unless the window holds changes not yet saved; the window closes after.
void frmPayAPIn::Approve()
{
    if (!unchanged()) {
        oSystem->SayAlert(QStringLiteral("Simpan dulu perubahan data ini sebelum di-approve...!!!"));
        return;
    }
    // The list's current row may have moved since the window opened: the approval is for the one shown.
    db::Recordset* rs = m_data->DataSource(0);
    const QString shown = shownNumber();
    if (rs && rs->isOpen() && rs->RecordCount() > 0 && (rs->Eof() || rs->text(QStringLiteral("PayNo")) != shown))
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("PayNo")) != shown;)
            rs->MoveNext();
    m_data->ApproveTrans(true);
    close();
}

#include "moc_frmPayAPIn.cpp"
