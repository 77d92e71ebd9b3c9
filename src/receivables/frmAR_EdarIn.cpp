/*
 * Enters one salesman receipt and hands it over for saving. loadDocument fills the boxes from the
 * data class or prepares them for a new receipt, picked invoices get their amount from fillLine,
 * and saveData gathers boxes and grid into a Draft for clsAR_Edar::Save. The salesman is held in
 * two combo boxes, names and hidden codes, which must stay at the same index because the code is
 * read from the pair.
 */
#include "receivables/frmAR_EdarIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/clsAR.h"
#include "receivables/clsAR_Edar.h"
#include "receivables/frmLookInv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The longest kind and remark a line keeps (their columns' widths).
constexpr int kHandOverText = 200;

}  // namespace

frmAR_EdarIn::frmAR_EdarIn(QWidget* parent) : DocumentEntryWindowOf<clsAR_Edar, HandOverEntry>(parent)
{
    setObjectName(QStringLiteral("frmAR_EdarIn"));
    ui::FormBuilder f(this);
    // The boxes are created through the addresses given here, so this has to run before the
    // declarations and connections below that use them.
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Bukti", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&cboSales, "cboSales", "Salesman"},
                       {&cboSalesId, "cboSalesId", "", 0, Hidden},
                       {&txtEntri[8], "txtEntri8", "Keterangan", 200}});
    cmdInvoice = new QPushButton(QStringLiteral("&Invoice"), this);
    cmdInvoice->setObjectName(QStringLiteral("cmdInvoice"));
    addLines(f, cKet, {cType, cKet}, {cmdInvoice});
    declare({QStringLiteral("Data"), QStringLiteral("INV_CUST_TT"), cboSales, txtEntri[8]});
    declareNumbering(txtEntri[0], QStringLiteral("Inv_Piutang_Edar"), QStringLiteral("TT"));
    connect(cmdInvoice, &QPushButton::clicked, this, &frmAR_EdarIn::pickInvoices);
    // Qt sends activated only for a choice made by the user. A salesman set from code has to go
    // through selectSalesman, which is given both boxes.
    connect(cboSales, &QComboBox::activated, cboSalesId, &QComboBox::setCurrentIndex);
    // A kind or remark of 230 characters is cut to its first 200 as soon as the edit ends, so the
    // operator sees what will be kept.
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if ((col == cType || col == cKet) && VsGrid->textMatrix(row, col).size() > kHandOverText)
            VsGrid->setTextMatrix(row, col, VsGrid->textMatrix(row, col).left(kHandOverText));
    });
}

frmAR_EdarIn::~frmAR_EdarIn() = default;

// The picker is created at its first use and then kept for the life of the window.
frmLookInv* frmAR_EdarIn::multiPicker()
{
    if (!m_multi)
        m_multi = std::make_unique<frmLookInv>(this);
    return m_multi.get();
}

void frmAR_EdarIn::onLoad() { fillSalesmen(cboSales, cboSalesId); }

void frmAR_EdarIn::loadDocument(bool existing)
{
    if (existing) {
        m_data->GetData();
        // A posted receipt still loads in full; only saving is withheld.
        enableSave(!m_data->Posted);
        txtEntri[0]->setText(m_data->NoFaktur);
        selectSalesman(cboSales, cboSalesId, m_data->Sales_Id);
        txtEntri[8]->setText(m_data->Uraian);
        dtpDate->setDate(m_data->Tanggal);
    } else {
        // The salesman stays for the next receipt.
        offerReceiptNumber();
        txtEntri[8]->clear();
        dtpDate->setDate(oSystem->today());
    }
    // The lines are looked up by the number standing in the box, so the branch above has to run
    // first.
    loadLines(m_data, m_data->ListFields(), txtEntri[0]->text());
    // The kinds of hand-over, without a blank entry; none kept: the cell takes free text.
    setColumnList(VsGrid, cType, QStringLiteral("select Ket from SetPilih where Kode='91' order by Ket"), {}, QStringLiteral("Ket"));
    // Drops an error number left by the reads above, so that a later test does not take it for its
    // own.
    nErrNo = 0;
}

void frmAR_EdarIn::preparePicker(clsAR& ar) const { ar.SalesId = salesmanCode(cboSales, cboSalesId); }

// An amount of 1,000,000 less 100,000 discount plus 99,000 VAT with 400,000 already settled
// proposes 599,000.
void frmAR_EdarIn::fillLine(int row, const clsAR& ar)
{
    // What is still open of the invoice after every validation.
    VsGrid->setTextMatrix(row, cJumlah, documents::cellText(ar.JUMLAH - ar.JlhDisc + ar.JlhPPN - ar.Bayar));
}

// The lines are added only when the picker reports a choice; a cancelled picker leaves the grid
// alone.
void frmAR_EdarIn::pickInvoices()
{
    if (multiPicker()->ShowMe(QStringLiteral("TT"), salesmanCode(cboSales, cboSalesId), QDate(), QString()))
        addPicked();
}

void frmAR_EdarIn::saveData()
{
    // The order matters: with a refused date or number the second check, which also asks the
    // operator, is not reached.
    if (dateOrNumberRefused(dtpDate) || linesRefusedOrDeclined())
        return;
    clsAR_Edar::Draft d;
    d.number = numberAtSave(txtEntri[0]->text().trimmed()).number;
    d.date = dtpDate->date();
    d.salesId = salesmanCode(cboSales, cboSalesId);
    d.note = txtEntri[8]->text();
    // The length limit is applied once more because a text that did not come from an edit in the
    // grid has not passed the afterEdit handler.
    for (int r : lineRows())
        d.lines << clsAR_Edar::Line{VsGrid->textMatrix(r, cFaktur).trimmed(), VsGrid->textMatrix(r, cType).left(kHandOverText),
                                    VsGrid->textMatrix(r, cKet).left(kHandOverText), documents::cellNumber(VsGrid->textMatrix(r, cJumlah))};
    saved(clsAR_Edar::Save(d, isNew()));
}

#include "moc_frmAR_EdarIn.cpp"
