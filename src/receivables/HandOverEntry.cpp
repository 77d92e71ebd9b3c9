/*
 * Runs the line grid of a receipt entry window, from typing or picking invoices to the checks
 * before saving. A typed number, a pick and a batch of picked documents all end in fillLine, which
 * reads the invoice from the shared m_ar; it must therefore run before another lookup replaces
 * that invoice. Each change of lines ends in CalcTotal, and linesRefused looks every line up again
 * at saving. A concrete window calls addLines before anything that touches the grid or the total,
 * and declareNumbering before a number is offered or checked.
 */
#include "receivables/HandOverEntry.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/HandOverData.h"
#include "receivables/clsAR.h"
#include "receivables/clsNCredit.h"
#include "receivables/frmAR.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using documents::cellNumber;
using documents::cellText;

HandOverEntry::HandOverEntry(QWidget* parent)
    : DocumentEntryWindow(parent), m_ar(std::make_unique<clsAR>()), m_notes(std::make_unique<clsNCredit>())
{
}

// Defined here, where the includes make clsAR and clsNCredit complete types, which unique_ptr
// needs to delete them.
HandOverEntry::~HandOverEntry() = default;

frmAR* HandOverEntry::invoicePicker() const { return m_picker.get(); }

// The picker is dropped with the window's unloading; openInvoicePicker builds and connects a new
// one when it is next needed.
void HandOverEntry::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_picker.reset();
}

void HandOverEntry::addLines(ui::FormBuilder& f, int lastCol, std::initializer_list<int> notes, std::initializer_list<QWidget*> buttons)
{
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    f.addWide(VsGrid);
    if (buttons.size() > 0)
        f.row(QString(), buttons);
    addHeaderBoxes(f, {{&m_total, "tdbTotal", "Total", 0, ReadOnly}});
    auto [save, cancel] = f.saveCancel();
    connect(save, &QPushButton::clicked, this, &HandOverEntry::saveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    VsGrid->installEventFilter(this);
    declareGrid(VsGrid, {1, true, {}});
    setEnterMoves(VsGrid, {}, {{cFaktur, 2}, {lastCol, 0, true}, {anyColumn, 1}}, cFaktur);
    // Delete asks and removes a line.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, cFaktur); }, QStringLiteral("Hapus baris")}});
    // Copied into a list that the lambda captures by value, because the array behind `notes` no
    // longer exists when the lambda runs after addLines has returned.
    QList<int> cleared{cNo, cFaktur, cJumlah};
    cleared += QList<int>(notes);
    // A row the cursor leaves without kind holds nothing.
    wipeLinesLeftEmpty(VsGrid, cTipe, true, [this, cleared](int row) {
        for (int c : cleared)
            VsGrid->setTextMatrix(row, c, QString());
    });
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancelEdit) {
        // Lines are filled from the top: a row is edited only below one that has a kind; the kind is the window's.
        if (col == cNo || col == cTipe || !hasKey(VsGrid, row - 1, cTipe)) {
            *cancelEdit = true;
            return;
        }
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        // Only a row without a kind becomes an invoice line ("S") here; a row of another kind
        // keeps it, and linesRefused then looks its number up among the credit notes.
        if (!hasKey(VsGrid, row, cTipe)) {
            VsGrid->setTextMatrix(row, cTipe, QStringLiteral("S"));
            if (VsGrid->textMatrix(row, cJumlah).isEmpty())
                VsGrid->setTextMatrix(row, cJumlah, QStringLiteral("0"));
        }
    });
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col == cFaktur) {
            invoiceTyped(row);
        } else if (col == cJumlah) {
            // The amount is normalised before the total is taken, so the sum reads the cell in its
            // final form.
            normaliseNumber(VsGrid, row, col);
            CalcTotal();
        }
    });
    // The button applies the same rule as beforeEdit: the row above must have a kind. If the
    // picker is then closed without a pick, an empty row keeps its "S" but has no number, so
    // lineRows leaves it out.
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        if (col != cButton || !hasKey(VsGrid, row - 1, cTipe))
            return;
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        VsGrid->setTextMatrix(row, cTipe, QStringLiteral("S"));
        openInvoicePicker(row, VsGrid->textMatrix(row, cFaktur));
    });
}

bool HandOverEntry::loadLines(HandOverData* data, const ui::ColumnLayout& layout, const QString& number)
{
    data->OpenDataDtl(number);
    const bool shown = showGrid(data, VsGrid, layout);
    if (shown) {
        VsGrid->setColComboList(cTipe, QStringLiteral("S"));
        // The numbers shown are grid positions, written afresh on each load, not the stored SeqNo.
        for (int r : lineRows())
            VsGrid->setTextMatrix(r, cNo, QString::number(r));
        setLineLeft(VsGrid);
    }
    CalcTotal();
    return shown;
}

// Leaves row 0, which is no line, and one blank line at row 1.
void HandOverEntry::emptyLines()
{
    VsGrid->setRows(2);
    for (int c = 0; c < VsGrid->cols(); ++c)
        VsGrid->setTextMatrix(1, c, QString());
    setLineLeft(VsGrid);
    CalcTotal();
}

void HandOverEntry::declareNumbering(QLineEdit* numberBox, const QString& table, const QString& prefix)
{
    m_number = numberBox;
    m_table = table;
    m_prefix = prefix;
}

void HandOverEntry::offerReceiptNumber()
{
    offerNumber(m_number, m_table, QStringLiteral("PayNo"), m_prefix);
    // Clears the shared error number, whatever offering the number left in it.
    nErrNo = 0;
}

// True means refused. The closing date itself is still closed: with a close on 31 January, 31
// January is refused and 1 February passes. Without a valid closing date only the number is
// checked.
bool HandOverEntry::dateOrNumberRefused(QDateEdit* date)
{
    if (dCloseDate.isValid() && date->date() <= dCloseDate)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), date);
    return numberMissing(m_number);
}

// True means do not save. The question is asked only once the lines have passed.
bool HandOverEntry::linesRefusedOrDeclined()
{
    return linesRefused() || !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

// After a failed save the window stays open, and a new receipt is offered a number again. After a
// successful one, a new receipt makes way for the next, while an edited one closes the window.
void HandOverEntry::saved(DocumentSave::Result result)
{
    if (!reportSave(result, QStringLiteral("Tanda Terima ini telah dicetak, perubahan tidak disimpan...!!!"))) {
        if (isNew())
            offerReceiptNumber();
        return;
    }
    if (isNew()) {
        prepareNext();
    } else {
        accept();
    }
}

void HandOverEntry::CalcTotal() { m_total->setValue(keyedSum(VsGrid, cJumlah, cFaktur)); }

QList<int> HandOverEntry::lineRows() const { return keyedRows(VsGrid, cFaktur); }

// Three answers: nothing when the invoice could not be read, false when it does not exist or
// invoiceTaken turns it down, true when it may be used and stands in m_ar for fillLine. The error
// number is cleared once the lookup was read, so that "not found" does not linger as a failure.
std::optional<bool> HandOverEntry::findInvoice(const QString& number)
{
    const LookUp invoice = lookUp(*m_ar, number);
    if (invoice == LookUp::NotRead)
        return std::nullopt;
    nErrNo = 0;
    return invoice == LookUp::Found && invoiceTaken(*m_ar);
}

// Row `row` is left out of the search; 0 leaves out none, since lines start at 1. `number` must
// come trimmed and not empty, as an empty one would match any blank line.
bool HandOverEntry::standsElsewhere(const QString& number, int row) const
{
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (r != row && VsGrid->textMatrix(r, cFaktur).trimmed().compare(number, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// " ar-12" becomes "AR-12" before the lookup. A number already on another line is not stopped here
// but by linesRefused at saving.
void HandOverEntry::invoiceTyped(int row)
{
    const QString number = VsGrid->textMatrix(row, cFaktur).trimmed().toUpper();
    VsGrid->setTextMatrix(row, cFaktur, number);
    const std::optional<bool> taken = number.isEmpty() ? std::optional<bool>(false) : findInvoice(number);
    if (!taken) {
        // Not read: the number is not taken (a line without its amount would be saved at nought), the failure
        // told, and no picker offers it as not there.
        VsGrid->setTextMatrix(row, cFaktur, QString());
        CalcTotal();
        return;
    }
    if (*taken) {
        fillLine(row, *m_ar);
        CalcTotal();
        // The next invoice goes on a line of its own.
        if (row == VsGrid->rows() - 1)
            rowForNewLine();
        return;
    }
    CalcTotal();
    // The unknown number stays in the line while the picker is open; if nothing is picked,
    // linesRefused refuses it at saving.
    if (!number.isEmpty())
        openInvoicePicker(row, number);
}

void HandOverEntry::openInvoicePicker(int row, const QString& seek)
{
    // Remembered because the pick arrives later, through the MeClose signal.
    m_pickRow = row;
    preparePicker(*m_ar);
    m_ar->LookTipe = pickerMode();
    // The picker is built and connected once and then reused, so one pick does not arrive twice.
    if (!m_picker) {
        m_picker.reset(keepPicker(new frmAR()));
        connect(m_picker.get(), &frmAR::MeClose, this, &HandOverEntry::invoicePicked);
    }
    m_picker->ShowLookUp(m_ar.get(), seek);
}

void HandOverEntry::invoicePicked(bool picked)
{
    // The pick fills the line the picker was opened for; an invoice standing on another line is not taken twice.
    if (!picked || m_pickRow < 1 || m_pickRow >= VsGrid->rows() || standsElsewhere(m_ar->NoFaktur, m_pickRow))
        return;
    const int row = m_pickRow;
    VsGrid->setTextMatrix(row, cNo, QString::number(row));
    VsGrid->setTextMatrix(row, cTipe, QStringLiteral("S"));
    VsGrid->setTextMatrix(row, cFaktur, m_ar->NoFaktur);
    fillLine(row, *m_ar);
    CalcTotal();
    const int last = rowForNewLine();
    VsGrid->select(last, cFaktur);
    setLineLeft(VsGrid, last, cFaktur);
}

int HandOverEntry::rowForNewLine()
{
    if (VsGrid->rows() <= 1 || hasKey(VsGrid, VsGrid->rows() - 1, cFaktur))
        VsGrid->addRow();
    return VsGrid->rows() - 1;
}

void HandOverEntry::addPicked()
{
    for (const PickedDoc& doc : PickedDocs) {
        // Passes over blank numbers, numbers already in the grid and invoices not found, not
        // accepted or not read. Each accepted number is written before the next is tested, so one
        // picked twice is entered once.
        const QString number = doc.NoFaktur.trimmed();
        if (number.isEmpty() || standsElsewhere(number, 0) || !findInvoice(number).value_or(false))
            continue;
        const int row = rowForNewLine();
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        VsGrid->setTextMatrix(row, cTipe, QStringLiteral("S"));
        VsGrid->setTextMatrix(row, cFaktur, number);
        fillLine(row, *m_ar);
    }
    // The picked documents are taken: the array holds nothing for the next picker.
    PickedDocs.clear();
    rowForNewLine();
    setLineLeft(VsGrid);
    CalcTotal();
}

// True means refused, at the first line that fails. Every line is looked up again, since numbers
// may have been typed without a match.
bool HandOverEntry::linesRefused()
{
    CalcTotal();
    QStringList taken;
    for (int r : lineRows()) {
        const QString number = VsGrid->textMatrix(r, cFaktur).trimmed();
        if (VsGrid->textMatrix(r, cTipe).trimmed() == QLatin1String("S")) {
            const std::optional<bool> found = findInvoice(number);
            if (!found)
                return true;  // not read: told, nothing saved
            if (!*found)
                return refuse(QStringLiteral("No AR : '") + number + QStringLiteral("' tidak ditemukan ...!!!"), VsGrid);
        } else {
            const LookUp note = lookUp(*m_notes, number);
            if (note == LookUp::NotRead)
                return true;
            nErrNo = 0;
            if (note == LookUp::NotFound)
                return refuse(QStringLiteral("Nota Kredit : '") + number + QStringLiteral("' tidak ditemukan ...!!!"), VsGrid);
        }
        // The comparison ignores case and spans both kinds: "ar-1" after "AR-1" is refused, and so
        // is a credit note with the number of an invoice above it.
        if (taken.contains(number, Qt::CaseInsensitive))
            return refuse(QStringLiteral("No AR : '") + number + QStringLiteral("' sudah ada di Tanda Terima ini ...!!!"), VsGrid);
        taken << number;
    }
    return false;
}

#include "moc_HandOverEntry.cpp"
