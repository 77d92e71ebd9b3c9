// The entry window's shared checks before a save, and the outcome of the save.
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/pattern/LookUp.h"
#include "masters/partners/frmSupplier.h"
#include "platform/db/Connection.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

// The handler belongs to this window as its context object, so the connection ends with the
// window. `save` is moved into the handler and runs again on each click.
void DocumentEntryWindow::connectSave(QAbstractButton* button, std::function<void()> save)
{
    connect(button, &QAbstractButton::clicked, this, [this, save = std::move(save)] {
        // Built at the click, so the name carries the number as it stands in the box then; it must
        // be declared before save() runs, since it holds only until the end of this scope.
        const failure::Doing naming(saveWork());
        save();
    });
}

// With the title "Faktur" and " F-12 " in the box this gives "Simpan Faktur F-12". When the box is
// absent or blank, the outer trim removes the space left after the title.
QString DocumentEntryWindow::saveWork() const
{
    const auto* box = findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
    const QString title = m_declaration.title.isEmpty() ? QStringLiteral("Dokumen") : m_declaration.title;
    return (QStringLiteral("Simpan ") + title + QLatin1Char(' ') + (box ? box->text().trimmed() : QString())).trimmed();
}

// A saved new document leaves the window open for the next one, while a saved change closes it.
// After a failed save the window stays open with its entries, and only a new document runs the
// offer held in m_reoffer.
void DocumentEntryWindow::saveDone(DocumentSave::Result result, const QString& staleMessage)
{
    if (reportSave(result, staleMessage)) {
        if (isNew()) {
            prepareNext();
        } else {
            accept();
        }
    } else if (isNew() && m_reoffer) {
        std::function<void()>{m_reoffer}();  // a copy: the offer replaces m_reoffer
    }
}

void DocumentEntryWindow::prepareNext()
{
    // The document stands saved whatever follows: a read of the next one's start (the number offered, the lists of
    // its grids) that failed is told as that, never as a failed save, with the failures' text in the log.
    const QString what = m_declaration.title.isEmpty() ? QStringLiteral("dokumen") : m_declaration.title;
    const QString lead = savedNote() + QStringLiteral(", tetapi ") + what + QStringLiteral(" baru berikutnya tidak dapat disiapkan");
    // Both counters are read before the load, so that only what loadDocument adds to them is
    // judged below.
    const quint64 failures = db::Connection::failureCount();
    const quint64 told = oSystem->toldCount();
    {
        const failure::Doing naming(lead);
        loadDocument(false);
    }
    const quint64 met = db::Connection::failureCount() - failures;
    if (QWidget* next = m_declaration.focusNew)
        next->setFocus();
    if (met == 0)
        return;
    // Cleared before either way out, so the shared error state does not carry a failed read on
    // after a save that succeeded.
    nErrNo = 0;
    sErrMsg.clear();
    if (oSystem->toldCount() != told)
        return;  // a read told its failure itself (under the words above)
    const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
    QString text, statements;
    bool lost = false;
    // Takes the last `met` entries: with 5 kept and 2 met, it starts at index 3. When fewer are
    // kept than were met, the start is held at 0.
    for (qsizetype i = std::max<qsizetype>(0, recent.size() - qsizetype(met)); i < recent.size(); ++i) {
        for (const db::NativeError& e : recent[i].errors)
            text += e.description + QLatin1Char('\n');
        statements += recent[i].statement + QLatin1Char('\n');
        lost = lost || db::Connection::isConnectionLost(recent[i].errors);
    }
    const QString reason = lost ? QStringLiteral("koneksi ke database terputus, silakan tutup dan buka kembali jendela ini...!!!")
                                : QStringLiteral("data tidak dapat dibaca dari database, silakan tutup dan buka kembali jendela ini...!!!");
    oSystem->SayAlert(lead + QStringLiteral(": ") + reason + failure::referenceText(failure::log(text, statements)));
}

// "SI/" is a prefix only, "SI/001" is not. A blank text answers false, so callers must test for it
// themselves.
bool DocumentEntryWindow::prefixOnly(const QString& number)
{
    const QString n = number.trimmed();
    return !n.isEmpty() && std::none_of(n.begin(), n.end(), [](QChar c) { return c.isDigit(); });
}

// True stops the save. The blank test applies to new and changed documents alike, the prefix test
// to new ones only.
bool DocumentEntryWindow::numberMissing(QLineEdit* number) const
{
    QWidget* focus = number;
    const QString typed = number->text().trimmed();
    if (typed.isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), focus);
    // A document being changed keeps the number it was saved under, whatever it looks like.
    if (!isNew() || !prefixOnly(typed))
        return false;
    return refuse(m_numberCaption + QLatin1Char(' ') + typed
                      + (m_numberKeys.isEmpty() ? QStringLiteral(" baru awalan nomor, ketik nomor lengkapnya...!!!")
                                                : QStringLiteral(" baru awalan nomor, tekan ") + m_numberKeys
                                                      + QStringLiteral(" untuk melengkapinya...!!!")),
                  focus);
}

bool DocumentEntryWindow::partnerMissing(QLineEdit* code) const
{
    QWidget* focus = code;
    const bool supplier = m_partnerKind == PartnerKind::Supplier;
    const QString typed = code->text().trimmed();
    switch (supplier ? lookUp(clsSupplier(), typed) : lookUp(clsCustomer(), typed)) {
    case LookUp::Found:
        return false;
    case LookUp::NotRead:  // told as the failure it is, never as a partner that is not there
        // Stops the save as well, since the partner could not be confirmed.
        return true;
    case LookUp::NotFound:
        break;
    }
    return refuse(supplier ? QStringLiteral("Vendor tidak Di temukan...!!!") : QStringLiteral("Customer tidak Di temukan...!!!"), focus);
}

// The checks run from currency to rate. A null `rate` skips both rate checks, for a window without
// a rate box.
bool DocumentEntryWindow::currencyRefused(QComboBox* currency, const QString& missing, ui::NumericBox* rate)
{
    const QString id = currency->currentText().trimmed();
    if (id.isEmpty())
        return refuse(missing, currency);
    if (rateUnread(rate))
        return true;
    // "USD" at 1 is refused, "idr" at 1 passes; a rate of 0 or below was already stopped above.
    if (rate && id.compare(QStringLiteral("IDR"), Qt::CaseInsensitive) != 0 && rate->value() == 1)
        return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), rate);
    return false;
}

// Zero and negative rates are refused; a null box has nothing to check and passes.
bool DocumentEntryWindow::rateUnread(ui::NumericBox* rate, const QString& text)
{
    if (!rate || rate->value() > 0)
        return false;
    return refuse(text, rate);
}

// The cell is selected first, so that the focus given to the grid lands on the faulty entry.
bool DocumentEntryWindow::refuseCell(ui::LineGrid* grid, int row, int col, const QString& text)
{
    grid->select(row, col);
    return refuse(text, grid);
}

// Adds to `counted` without resetting it: 2 lines counted before and 3 good charges give 5. The
// caller must start it at a number. A refusal leaves the rows before the faulty one counted.
bool DocumentEntryWindow::chargesRefused(ui::LineGrid* charges, int* counted)
{
    for (int r : keyedRows(charges, Charges::Account)) {
        if (documents::cellNumber(charges->textMatrix(r, Charges::Qty)) <= 0)
            return refuseCell(charges, r, Charges::Qty, QStringLiteral("Qty Charges harus lebih besar dari nol...!!!"));
        ++*counted;
    }
    return false;
}

// True means do not save, hence the negated answer. `total` runs before the question, so the
// operator confirms with the totals brought up to date; with nothing counted, neither happens.
bool DocumentEntryWindow::nothingOrNotConfirmed(int counted, QWidget* lines, const std::function<void()>& total)
{
    if (counted == 0)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), lines);
    total();
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}
