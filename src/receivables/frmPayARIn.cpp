#include "receivables/frmPayARIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using documents::cellNumber;
using documents::cellText;

namespace {

// Which cells the operator edits (only in a row that has a kind, the kind itself below a row that has one).
const QList<DocumentEntryWindow::CellRule>& validationCells()
{
    static const QList<DocumentEntryWindow::CellRule> rules{{frmPayARIn::cTipe, true, false},
                                                            {frmPayARIn::cButton, true, false},
                                                            {frmPayARIn::cDPP, true, true},
                                                            {frmPayARIn::cPPN, true, true},
                                                            {frmPayARIn::cKet, true, false}};
    return rules;
}

bool countsNegative(const QString& kind) { return kind == QLatin1String("R") || kind == QLatin1String("P"); }

}  // namespace

frmPayARIn::frmPayARIn(QWidget* parent) : DocumentEntryWindowOf<clsPayAR>(parent)
{
    setObjectName(QStringLiteral("frmPayARIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Bukti", 20, Upper | ReadOnly}, {&dtpDate, "dtpDate", "Tanggal"}});
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri, true);
    txtEntri[1]->installEventFilter(this);
    addHeaderBoxes(f, {{&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs", 0, Hidden},
                       {&txtEntri[8], "txtEntri8", "Keterangan", 200}});
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->installEventFilter(this);
    f.addWide(VsGrid);
    cmdInvoice = new QPushButton(QStringLiteral("&Invoice"), this);
    cmdInvoice->setObjectName(QStringLiteral("cmdInvoice"));
    cmdCredit = new QPushButton(QStringLiteral("&Credit Note"), this);
    cmdCredit->setObjectName(QStringLiteral("cmdCredit"));
    cdmDP = new QPushButton(QStringLiteral("&Panjar"), this);
    cdmDP->setObjectName(QStringLiteral("cdmDP"));
    f.row(QString(), {cmdInvoice, cmdCredit, cdmDP});
    addHeaderBoxes(f, {{&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;

    declare({QStringLiteral("Data"), QStringLiteral("INV_VALIDASI_AR"), txtEntri[0], txtEntri[8]});
    declareGrid(VsGrid, {1, false, {}, true});
    // Enter: in the remark a new line and back to its kind; elsewhere one column on (two from the number).
    setEnterMoves(VsGrid, {}, {{cKet, 0, true}, {cFaktur, 2}, {anyColumn, 1}}, cTipe);

    connect(cmdSave, &QPushButton::clicked, this, &frmPayARIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (!picked)
                return;
            showPartner();
            customerEntered();
        });
    });
    connect(cmdInvoice, &QPushButton::clicked, this, &frmPayARIn::pickInvoices);
    connect(cmdCredit, &QPushButton::clicked, this, &frmPayARIn::pickCreditNotes);
    connect(cdmDP, &QPushButton::clicked, this, &frmPayARIn::pickDownPayments);
    connect(cboUang, &QComboBox::activated, this, [this] {
        tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
        emptyLines(false);
    });
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    });
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancelEdit) {
        if (col == cTipe && hasKey(VsGrid, row - 1, cTipe) && !hasKey(VsGrid, row, cTipe)) {
            // A new line starts here.
            VsGrid->setTextMatrix(row, cNo, QString::number(row));
            VsGrid->setTextMatrix(row, cFaktur, QString());
            VsGrid->setTextMatrix(row, cDPP, QStringLiteral("0"));
            VsGrid->setTextMatrix(row, cPPN, QStringLiteral("0"));
            VsGrid->setTextMatrix(row, cKet, QString());
            return;
        }
        if (col == cTipe) {
            *cancelEdit = !hasKey(VsGrid, row - 1, cTipe);
            return;
        }
        *cancelEdit = !hasKey(VsGrid, row, cTipe) || !allowEdit(VsGrid, validationCells(), row, col, cTipe);
    });
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col != cDPP && col != cPPN)
            return;
        normaliseNumber(VsGrid, row, col);
        if (countsNegative(VsGrid->textMatrix(row, cTipe)))
            for (int c : {cDPP, cPPN})
                VsGrid->setTextMatrix(row, c, cellText(-std::fabs(cellNumber(VsGrid->textMatrix(row, c)))));
        CalcTotal();
    });
    connect(VsGrid, &ui::LineGrid::rowColChange, this, [this](int, int) {
        // A row left without a kind holds nothing.
        for (int r = 1; r < VsGrid->rows(); ++r)
            if (r != VsGrid->row() && !hasKey(VsGrid, r, cTipe))
                for (int c : {cNo, cFaktur, cDPP, cPPN, cKet})
                    if (!VsGrid->textMatrix(r, c).isEmpty())
                        VsGrid->setTextMatrix(r, c, QString());
    });
}

frmPayARIn::~frmPayARIn() = default;

frmLookInv* frmPayARIn::invoicePicker()
{
    if (!m_invoices)
        m_invoices = std::make_unique<frmLookInv>(this);
    return m_invoices.get();
}

frmLookNC* frmPayARIn::creditNotePicker()
{
    if (!m_notes)
        m_notes = std::make_unique<frmLookNC>(this);
    return m_notes.get();
}

void frmPayARIn::onLoad()
{
    fillCurrencies(cboUang);
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
}

void frmPayARIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        nErrNo = 0;
        cboUang->setCurrentText(m_data->CurrencyId);
        txtEntri[8]->setText(m_data->Uraian);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        m_lastCustomer = m_data->CUST_ID.trimmed();
        // Posted with a net other than 0, without the edit right, or before the lock date without the right
        // of INV_CLOSE: shown only.
        enableSave(!m_data->Posted || std::llround(m_data->JUMLAH * 100) == 0, m_data->Tanggal);
    } else {
        m_lastCustomer.clear();
        txtEntri[0]->setText(oSystem->GenNo(QStringLiteral("Inv_Validasi_Piutang"), QStringLiteral("PayNo"), QStringLiteral("VP")));
        nErrNo = 0;
        for (int i : {1, 2, 3, 4, 5, 6, 8})
            txtEntri[i]->clear();
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        cboUang->setCurrentText(QStringLiteral("IDR"));
    }
    m_loading = false;
    LoadLines();
}

void frmPayARIn::LoadLines()
{
    m_data->OpenDataDtl(txtEntri[0]->text());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    VsGrid->setColComboList(cTipe, QStringLiteral("S|R|P"));
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (hasKey(VsGrid, r, cTipe))
            VsGrid->setTextMatrix(r, cNo, QString::number(r));
    CalcTotal();
}

void frmPayARIn::emptyLines(bool keepOneRow)
{
    VsGrid->setRows(keepOneRow ? 2 : 1);
    if (keepOneRow)
        for (int c = 0; c < VsGrid->cols(); ++c)
            VsGrid->setTextMatrix(1, c, QString());
    CalcTotal();
}

void frmPayARIn::CalcTotal()
{
    double total = 0;
    for (int r : keyedRows(VsGrid, cFaktur))
        total += cellNumber(VsGrid->textMatrix(r, cDPP)) + cellNumber(VsGrid->textMatrix(r, cPPN));
    tdbTotal->setValue(clsSystem::XRound(total, 2));
    cboUang->setEnabled(VsGrid->rows() <= 1);
}

void frmPayARIn::customerEntered()
{
    const QString code = txtEntri[1]->text().trimmed();
    if (code.compare(m_lastCustomer, Qt::CaseInsensitive) == 0 && code.size() == m_lastCustomer.size())
        return;
    m_lastCustomer = code;
    emptyLines(true);
}

void frmPayARIn::pickInvoices()
{
    if (txtEntri[1]->text().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Kode Customer Harus Diisi...!!!"));
        return;
    }
    if (cboUang->currentText().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Mata Uang Validasi Harus Diisi...!!!"));
        return;
    }
    if (invoicePicker()->ShowMe(QStringLiteral("AR"), txtEntri[1]->text().trimmed(), QDate(), cboUang->currentText()))
        AddPicked(QStringLiteral("S"));
}

void frmPayARIn::pickCreditNotes()
{
    if (creditNotePicker()->ShowMe(QStringLiteral("NC"), txtEntri[1]->text().trimmed(), cboUang->currentText()))
        AddPicked(QStringLiteral("R"));
}

frmLookDPAR* frmPayARIn::downPaymentPicker()
{
    if (!m_downPayments)
        m_downPayments = std::make_unique<frmLookDPAR>(this);
    return m_downPayments.get();
}

// The customer's open down payments: each picked one becomes a line of kind "P" with its number only.
void frmPayARIn::pickDownPayments()
{
    if (downPaymentPicker()->ShowMe(true, txtEntri[1]->text().trimmed()))
        AddPicked(QStringLiteral("P"));
}

void frmPayARIn::AddPicked(const QString& kind)
{
    if (VsGrid->rows() <= 1)
        VsGrid->addRow();
    for (const PickedDoc& doc : PickedDocs) {
        if (doc.NoFaktur.isEmpty())
            continue;
        int row = VsGrid->rows() - 1;
        if (hasKey(VsGrid, row, cFaktur)) {
            VsGrid->addRow();
            row = VsGrid->rows() - 1;
        }
        const double dpp = countsNegative(kind) ? -std::fabs(doc.DPP) : doc.DPP;
        const double ppn = countsNegative(kind) ? -std::fabs(doc.PPN) : doc.PPN;
        // A down payment's line carries no amounts of the picker: the operator types what this validation takes.
        const bool amounts = kind != QLatin1String("P");
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        VsGrid->setTextMatrix(row, cTipe, kind);
        VsGrid->setTextMatrix(row, cFaktur, doc.NoFaktur);
        VsGrid->setTextMatrix(row, cDPP, amounts ? cellText(dpp) : QString());
        VsGrid->setTextMatrix(row, cPPN, amounts ? cellText(ppn) : QString());
        VsGrid->setTextMatrix(row, cKet, QString());
        VsGrid->setTextMatrix(row, cHomeDpp, QString());
        VsGrid->setTextMatrix(row, cHomePpn, QString());
        VsGrid->addRow();
    }
    // Picked documents are taken: the array holds nothing for the next picker.
    PickedDocs.clear();
    CalcTotal();
}

QList<receivables::ValidationLine> frmPayARIn::lines() const
{
    QList<receivables::ValidationLine> out;
    for (int r : keyedRows(VsGrid, cFaktur))
        out << receivables::ValidationLine{VsGrid->textMatrix(r, cTipe).trimmed(), VsGrid->textMatrix(r, cFaktur).trimmed(),
                                           VsGrid->textMatrix(r, cKet), cellNumber(VsGrid->textMatrix(r, cDPP)),
                                           cellNumber(VsGrid->textMatrix(r, cPPN)), cellNumber(VsGrid->textMatrix(r, cHomeDpp)),
                                           cellNumber(VsGrid->textMatrix(r, cHomePpn))};
    return out;
}

bool frmPayARIn::CheckData()
{
    if (!periodOpen(dtpDate))
        return true;
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    if (!findPartner(txtEntri[1]->text().trimmed(), false)) {
        nErrNo = 0;
        return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (!isNew() && clsPayAR::isPost(txtEntri[0]->text().trimmed()))
        return refuse(receivables::takenOverText(), nullptr);
    CalcTotal();
    receivables::ValidationDraft d;
    d.number = isNew() ? QString() : txtEntri[0]->text().trimmed();
    d.date = dtpDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.currency = cboUang->currentText();
    d.lines = lines();
    const QString refusal = receivables::checkDocuments(d);
    const QList<int> rows = keyedRows(VsGrid, cFaktur);
    for (int i = 0; i < rows.size(); ++i) {
        VsGrid->setTextMatrix(rows[i], cHomeDpp, cellText(d.lines[i].homeDpp));
        VsGrid->setTextMatrix(rows[i], cHomePpn, cellText(d.lines[i].homePpn));
    }
    if (!refusal.isEmpty())
        return refuse(refusal, VsGrid);
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmPayARIn::SaveData()
{
    if (CheckData())
        return;
    receivables::ValidationDraft d;
    d.number = isNew() ? QString() : txtEntri[0]->text().trimmed();
    d.date = dtpDate->date();
    d.custId = txtEntri[1]->text().trimmed();
    d.currency = cboUang->currentText();
    d.rate = tdbKurs->value();
    d.remark = txtEntri[8]->text();
    d.lines = lines();
    const DocumentSave::Result r = receivables::saveValidation(d, isNew());
    if (reportSave(r, QStringLiteral("Validasi ini telah diposting, perubahan tidak disimpan...!!!"))) {
        if (isNew()) {
            loadDocument(false);
            txtEntri[0]->setFocus();
        } else {
            accept();
        }
    } else if (isNew()) {
        txtEntri[0]->setText(oSystem->GenNo(QStringLiteral("Inv_Validasi_Piutang"), QStringLiteral("PayNo"), QStringLiteral("VP")));
        nErrNo = 0;
    }
}

bool frmPayARIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && !m_loading && isVisible()) {
        findPartner(txtEntri[1]->text(), true);
        nErrNo = 0;
        customerEntered();
    } else if (event->type() == QEvent::KeyPress && watched == VsGrid && !VsGrid->isEditing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            deleteLine(VsGrid, cFaktur);
            return true;
        }
        if (key == Qt::Key_Insert)
            return true;  // lines come from the pickers
    }
    return DocumentEntryWindowOf<clsPayAR>::eventFilter(watched, event);
}
