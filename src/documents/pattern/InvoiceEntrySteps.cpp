/*
 * Keeps an invoice on screen consistent while it is filled in, and checks it before a save.
 * Partner, currency and date decide which outstanding documents are offered; ticked rows of an
 * offer are copied into the invoice's own grid, and a change of currency or of the down-payment
 * tick empties that grid again. Most reactions stop while m_loading is set, so that filling boxes
 * from code does not set them off. The checks return true when the save must not go on. nErrNo and
 * sErrMsg are shared by the whole program, so some steps reset them around a read.
 */
#include "documents/pattern/InvoiceEntryWindow.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// --- header reactions -----------------------------------------------------------------------------------------

void InvoiceEntryWindow::orderTextChanged()
{
    // An order gives the partner and the currency.
    const bool free = txtEntri[13]->text().isEmpty();
    // Setting the text from code comes through here too, as does clearing it: an empty order opens
    // the partner and the currency again.
    txtEntri[1]->setReadOnly(!free);
    cmdVendor->setEnabled(free);
    cboUang->setEnabled(free);
}

void InvoiceEntryWindow::currencyChanged()
{
    // Filling the boxes under m_loading can change the currency as well; reacting then would
    // replace the rate just loaded and drop the billed lines.
    if (m_loading)
        return;
    rateFollows();
    NumTaxRate->setValue(oSystem->GetTaxIDRRate(cboUang->currentText(), dtpTax->date()));
    loadOffer();
    // Billed documents of another currency do not stay.
    VsGrid->setRows(1);
    currencyChangedLines();
}

// After the due date and the rate (declareDateRules): the offer is bounded by the date.
void InvoiceEntryWindow::dateChanged()
{
    // With another page in front nothing is read: lowerTabChanged loads the offer when the
    // outstanding page is opened.
    if (!m_loading && SSTab2->currentIndex() == tabOutstanding)
        loadOffer();
}

void InvoiceEntryWindow::panjarToggled()
{
    if (m_loading)
        return;
    // Row 0 is the heading, so one row means an empty grid. Lines billed under the other kind of
    // invoice do not carry over.
    VsGrid->setRows(1);
    if (m_setup.downPaymentClearsDeductions)
        vsPanjar->setRows(1);
    const bool panjar = chkPanjar->isChecked();
    cmdOrder->setEnabled(panjar);
    // Clearing the order runs orderTextChanged, which unlocks the partner and the currency.
    if (!panjar)
        txtEntri[13]->clear();
    // Box 9 is the first box of the accounts page; a down-payment invoice posts there to its own
    // account instead of the first linked one.
    txtEntri[9]->setText(LinkAccounts::account(QLatin1String(panjar ? m_setup.downPaymentAccount : m_setup.linkAccounts[0])));
}

void InvoiceEntryWindow::lowerTabChanged(int index)
{
    if (m_loading || !m_shown)
        return;
    if (index == tabOutstanding) {
        // The partner is looked at first, so with both boxes empty only the partner's message
        // appears.
        const char* refusal = txtEntri[1]->text().trimmed().isEmpty()      ? m_setup.partnerMissing
                              : cboUang->currentText().trimmed().isEmpty() ? "Mata Uang Harus Diisi...!!!"
                                                                            : nullptr;
        // Changing the page calls this method again, with tabDetail, which matches neither branch,
        // so the nested call does nothing.
        if (refusal || chkPanjar->isChecked())
            SSTab2->setCurrentIndex(tabDetail);
        if (refusal) {
            oSystem->SayAlert(QString::fromLatin1(refusal));
            return;
        }
        // With offerOnDownPayment the offer is loaded for a down-payment invoice too, although the
        // lines page is in front again by now.
        if (m_setup.offerOnDownPayment || !chkPanjar->isChecked())
            loadOffer();
    } else if (index == tabPanjar) {
        // A down-payment invoice deducts no down payment.
        if (chkPanjar->isChecked())
            SSTab2->setCurrentIndex(tabDetail);
        else
            showOpenDownPayments();
    }
}

void InvoiceEntryWindow::showPartnerTerms()
{
    // The error state is emptied before the read, so that IsError below speaks of this read and
    // not of an earlier one.
    nErrNo = 0;
    sErrMsg.clear();
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partner()->Terms);
        return;
    }
    if (oSystem->IsError())  // a read that failed is told, not taken for a partner without terms
        return;
    tdbTerm->setValue(0);
}

bool InvoiceEntryWindow::orderMissing()
{
    if (oSystem->IsError())  // a read that failed is told, not taken for an order that is not there
        return false;
    // An order that does not exist leaves no partner behind. showPartnerTerms then works on the
    // empty code and may set the terms to 0, so the 1 has to be written after it.
    txtEntri[1]->clear();
    showPartnerTerms();
    tdbTerm->setValue(1);
    tdbKurs->setValue(1);
    tdbJumlah->setValue(0);
    tdbJlhPPN->setValue(0);
    cboUang->setEnabled(true);
    return true;
}

void InvoiceEntryWindow::loadOffer()
{
    // Stops silently when the partner or the currency is empty; lowerTabChanged is the place that
    // tells the operator which one is missing.
    if (m_loading || !m_shown || txtEntri[1]->text().trimmed().isEmpty() || cboUang->currentText().trimmed().isEmpty())
        return;
    showOffer();
}

void InvoiceEntryWindow::takeTickedInto(ui::LineGrid* from, ui::LineGrid* to, int key, int lastCol,
                                        const std::function<QString(int row, const QString& number, bool taken)>& refusal)
{
    // Copies the ticked rows of one grid to the other, columns 1 to lastCol at the same positions;
    // the tick in column 0 stays behind. The numbers already in the target are collected first, so
    // that refusal can be told whether a row is there already.
    QStringList taken;
    for (int r : keyedRows(to, key))
        taken << to->textMatrix(r, key).trimmed();
    for (int r = 1; r < from->rows(); ++r) {
        const QString number = from->textMatrix(r, key).trimmed();
        if (!from->isChecked(r, 0) || number.isEmpty())
            continue;
        // A number already taken is not skipped by itself: refusal decides, and an empty answer
        // lets the row in. A refused row is reported and the next ones are still tried.
        const QString why = refusal(r, number, taken.contains(number, Qt::CaseInsensitive));
        if (!why.isEmpty()) {
            oSystem->SayAlert(why);
            continue;
        }
        // The spare empty row at the end, when there is one, takes it.
        int at = to->rows() - 1;
        // With the heading alone, at is 0 and a row is added, giving 1. With rows 1 to 3 and no
        // key in row 3, row 3 is filled instead.
        if (at < 1 || hasKey(to, at, key)) {
            to->addRow();
            at = to->rows() - 1;
        }
        for (int c = 1; c <= lastCol; ++c)
            to->setTextMatrix(at, c, from->textMatrix(r, c));
        // Added at once, so that a second ticked row with the same number, in whatever case,
        // counts as taken in this same pass.
        taken << number;
    }
    SSTab2->setCurrentIndex(tabDetail);
}

void InvoiceEntryWindow::completeInvoiceNumber()
{
    // What stands in the box is the prefix. It is kept before the generated number overwrites it,
    // because previewPrefixFor needs it at the save.
    m_previewPrefix = txtEntri[0]->text();
    m_preview = oSystem->GenAuto(QLatin1String(m_setup.numberTable), QStringLiteral("NoFaktur"), m_previewPrefix);
    txtEntri[0]->setText(m_preview);
}

QString InvoiceEntryWindow::previewPrefixFor(const QString& number) const
{
    // The prefix is given only while the number is still the generated one; a number the operator
    // has altered, or a stored invoice, gives an empty text.
    return isNew() && !m_preview.isEmpty() && number == m_preview ? m_previewPrefix : QString();
}

void InvoiceEntryWindow::pickLedgerAccount(clsGL* gl, QLineEdit* box, const QString& kind)
{
    frmGL picker;
    picker.setParent(this, picker.windowFlags());  // back to the entry window when it closes
    // Set by the picker's signal, which has to arrive before ShowLookUp returns. Without a pick
    // the box keeps its account.
    bool picked = false;
    connect(&picker, &frmGL::MeClose, this, [&picked](bool p) { picked = p; });
    picker.ShowLookUp(gl, box->text(), kind);
    activateWindow();
    if (picked)
        box->setText(gl->ID());
}

// --- amounts ----------------------------------------------------------------------------------------------------

void InvoiceEntryWindow::amountLeft(QObject* box)
{
    // Percent and amount follow whichever was left last: 200000 at 10 percent gives a discount of
    // 20000, and a typed 20000 gives 10 percent back. Leaving the VAT percent matches neither
    // branch and goes straight to vatStep.
    if (box == tdbJumlah || box == tdbDisc) {
        tdbJlhDisc->setValue(tdbJumlah->value() * tdbDisc->value() / 100);
    } else if (box == tdbJlhDisc && tdbJumlah->value() != 0) {
        // Without an amount the percent stays as it is.
        tdbDisc->setValue(tdbJlhDisc->value() / tdbJumlah->value() * 100);
    }
    vatStep();
    showTotals();
}

// --- a stored and a new invoice ---------------------------------------------------------------------------------

void InvoiceEntryWindow::showLoaded(const Loaded& l)
{
    // Expects m_loading to be set: otherwise, in a window with currencyOnEveryChange, a changed
    // currency would run currencyChanged and empty the lines.
    txtEntri[0]->setText(l.number);
    txtEntri[1]->setText(l.partner);
    findPartner(l.partner, false);
    // orderTextChanged does not look at m_loading, so a stored order locks the partner and the
    // currency here as well.
    txtEntri[13]->setText(l.order);
    cboUang->setCurrentText(l.currency);
    txtKeterangan->setPlainText(l.remark);
    txtEntri[9]->setText(l.accFirst);
    txtEntri[10]->setText(l.accSecond);
    txtEntri[11]->setText(l.accDiscount);
    txtEntri[12]->setText(l.accVat);
    tdbTerm->setValue(l.terms);
    dtpDueDate->setDate(l.dueDate);
    tdbJumlah->setValue(l.amount);
    tdbKurs->setValue(l.rate);
    dtpDate->setDate(l.date);
    tdbDisc->setValue(l.pctDisc);
    tdbJlhDisc->setValue(l.discount);
    tdbPPN->setValue(l.pctVat);
    tdbJlhPPN->setValue(l.vat);
    dtpGLDate->setDate(l.glDate);
}

void InvoiceEntryWindow::clearForNew()
{
    // Box 8 is the remark, a memo cleared on its own; boxes 9 to 12 are the accounts, set to the
    // linked ones below.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14})
        txtEntri[i]->clear();
    txtKeterangan->clear();
    for (int i = 0; i < 4; ++i)
        txtEntri[9 + i]->setText(LinkAccounts::account(QLatin1String(m_setup.linkAccounts[i])));
    tdbKurs->setValue(1);
    dtpDate->setDate(oSystem->today());
    dtpDueDate->setDate(oSystem->today());
    dtpGLDate->setDate(oSystem->today());
    for (ui::NumericBox* b : {tdbJumlah, tdbTerm, tdbJlhPPN, tdbDisc, tdbJlhDisc, tdbBayar})
        b->setValue(0);
    chkPanjar->setChecked(false);
    cboUang->setCurrentText(QStringLiteral("IDR"));
    txtTaxNo->clear();
    txtAuto->clear();
    dtpTax->setDate(oSystem->today());
    NumTaxRate->setValue(1);
    chkPPN->setChecked(false);
    // The last invoice's preview and failed tax read must not reach the next one: the first would
    // lend its prefix to an equal number, the second would make taxUnread refuse.
    m_preview.clear();
    m_previewPrefix.clear();
    m_taxUnread = false;
}

// --- the checks of a save and its outcome -----------------------------------------------------------------------

bool InvoiceEntryWindow::ledgerDateRefused()
{
    // A new invoice posts on its own date, or on the day after the close when that date is closed:
    // closed to 31 January, an invoice of 20 January posts on 1 February. A stored invoice keeps
    // its ledger date.
    if (isNew()) {
        const QDate date = dtpDate->date();
        dtpGLDate->setDate(dCloseDate.isValid() && date <= dCloseDate ? dCloseDate.addDays(1) : date);
    }
    QDate lock;
    try {
        lock = costing::GetLockDate();
    } catch (const std::exception& e) {
        // A lock date that cannot be read refuses the save instead of counting as no lock.
        return refuse(QString::fromUtf8(e.what()), nullptr);
    }
    const clsSystem::Access mayPassLock = oSystem->CheckAccess(QStringLiteral("INV_CLOSE"), 3);
    if (mayPassLock == clsSystem::Access::Unread)  // the right could not be read: told as such
        return true;
    // The lock day itself is locked too.
    if (mayPassLock == clsSystem::Access::Refused && dtpGLDate->date() <= lock)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"), dtpDate);
    return false;
}

bool InvoiceEntryWindow::currencyRefusedFor(double vat)
{
    const QString currency = cboUang->currentText();
    if (currency.trimmed().isEmpty())
        return refuse(QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), cboUang);
    // The tax rate matters only for a foreign currency with VAT, so a failed read of it does not
    // hold up other invoices.
    if (rateUnread(tdbKurs)
        || (currency != QLatin1String("IDR") && vat > 0
            && rateUnread(NumTaxRate, QStringLiteral("Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"))))
        return true;
    // A new invoice starts with both rates at 1, so 1 on a foreign currency counts as not entered.
    // With USD at 15000 and a tax rate of 1, the save is refused when vat is above 0 and passes
    // when it is 0.
    if (currency != QLatin1String("IDR")) {
        if (tdbKurs->value() == 1)
            return refuse(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), tdbKurs);
        if (NumTaxRate->value() == 1 && vat > 0)
            return refuse(QStringLiteral("Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"), NumTaxRate);
    }
    return false;
}

bool InvoiceEntryWindow::partnerRefused()
{
    const bool refused = partnerMissing(txtEntri[1]);
    // The answer is already held, so an error left by the partner check is not carried into the
    // next steps.
    nErrNo = 0;
    sErrMsg.clear();
    return refused;
}

bool InvoiceEntryWindow::amountMissing(bool hasDeductions)
{
    // A total of 0 or less is accepted when the invoice has deductions. The focus goes to the
    // amount only if that box is enabled.
    return !hasDeductions && tdbTotal->value() <= 0
           && refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), tdbJumlah->isEnabled() ? tdbJumlah : nullptr);
}

void InvoiceEntryWindow::invoiceSaved(const QString& typed, const QString& saved, const QString& autono)
{
    txtAuto->setText(autono);
    // A stored invoice closes the window; after a new one the window stays open for the next.
    if (!isNew()) {
        accept();
        return;
    }
    // The number can change during the save: typed as 005 but stored as 006, the operator is told
    // both.
    if (saved != typed)
        oSystem->SayAlert(QStringLiteral("Nomor ") + typed + QStringLiteral(" telah dipakai di komputer lain, ") + QLatin1String(m_setup.title)
                          + QStringLiteral(" disimpan dengan nomor ") + saved);
    prepareNext();
}
