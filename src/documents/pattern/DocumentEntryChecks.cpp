// The entry window's shared checks before a save, and the outcome of the save.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/frmSupplier.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QLineEdit>

void DocumentEntryWindow::saveDone(DocumentSave::Result result, const QString& staleMessage, QWidget* next)
{
    if (reportSave(result, staleMessage)) {
        if (isNew()) {
            loadDocument(false);
            next->setFocus();
        } else {
            accept();
        }
    } else if (isNew() && m_reoffer) {
        std::function<void()>(m_reoffer)();  // a copy: the offer replaces m_reoffer
    }
}

bool DocumentEntryWindow::numberMissing(const QLineEdit* number, QWidget* focus)
{
    return number->text().trimmed().isEmpty() && refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), focus);
}

bool DocumentEntryWindow::partnerMissing(const QLineEdit* code, QWidget* focus) const
{
    const bool supplier = m_partnerKind == PartnerKind::Supplier;
    nErrNo = 0;
    if (supplier ? clsSupplier().FindData(code->text().trimmed()) : clsCustomer().FindData(code->text().trimmed()))
        return false;
    // A partner that could not be read is told as the failure it is, never as one that is not there.
    if (oSystem->IsError())
        return true;
    return refuse(supplier ? QStringLiteral("Vendor tidak Di temukan...!!!") : QStringLiteral("Customer tidak Di temukan...!!!"), focus);
}

bool DocumentEntryWindow::currencyRefused(const QComboBox* currency, const QString& missing, QWidget* focus, ui::NumericBox* rate)
{
    const QString id = currency->currentText().trimmed();
    if (id.isEmpty())
        return refuse(missing, focus);
    if (rate && id.compare(QStringLiteral("IDR"), Qt::CaseInsensitive) != 0 && rate->value() == 1)
        return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), rate);
    return false;
}

bool DocumentEntryWindow::refuseCell(ui::LineGrid* grid, int row, int col, const QString& text)
{
    grid->select(row, col);
    return refuse(text, grid);
}

bool DocumentEntryWindow::chargesRefused(const ui::LineGrid* charges, QWidget* focus, int* counted)
{
    for (int r : keyedRows(charges, Charges::Account)) {
        if (documents::cellNumber(charges->textMatrix(r, Charges::Qty)) <= 0)
            return refuse(QStringLiteral("Qty Charges harus lebih besar dari nol...!!!"), focus);
        ++*counted;
    }
    return false;
}

bool DocumentEntryWindow::nothingOrNotConfirmed(int counted, QWidget* lines, const std::function<void()>& total)
{
    if (counted == 0)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), lines);
    total();
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}
