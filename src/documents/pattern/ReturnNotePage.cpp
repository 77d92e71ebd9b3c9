/*
 * Runs the tax invoice page of a returns note, copies ticked returns into its lines, keeps its
 * amount boxes in step and checks its dates and rates before a save. Page data travels in a
 * notetax::Own: show() puts the stored record into the boxes and own() gathers them again for the
 * save. show() also records in recordUnread whether the read failed, and unreadRefused() turns
 * that into a refusal until clear() or a good read lifts it. fillKinds() has to run before show(),
 * which selects among the entries it loaded.
 */
#include "documents/pattern/ReturnNotePage.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace returnnote {

TaxPage TaxPage::add(ui::TabStrip* tabs, const QString& name, const QString& caption)
{
    QWidget* page = tabs->addPage(name, caption);
    ui::FormBuilder t(page);
    // Copies of a TaxPage point at the same boxes, but each has its own recordUnread, so show()
    // and unreadRefused() must be called on the same object.
    TaxPage p;
    p.txtTaxNo = t.text(QStringLiteral("txtTaxNo"), QStringLiteral("No Faktur Pajak"), 50);
    p.dtpTax = t.date(QStringLiteral("dtpTax"), QStringLiteral("Tanggal Faktur"));
    p.cboJenisTrans = t.combo(QStringLiteral("cboJenisTrans"), QStringLiteral("Jenis Transaksi"));
    p.cboJenisFak = t.combo(QStringLiteral("cboJenisFak"), QStringLiteral("Jenis Faktur"));
    p.NumTaxRate = t.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"), QStringLiteral("#,###,##0.####"));
    p.txtAuto = t.text(QStringLiteral("txtAuto"), QStringLiteral("Auto No"), 20);
    p.txtAuto->setReadOnly(true);
    // Both buttons have the page as parent, so Qt unchecks one when the other is checked, and
    // own() need only ask optSTD.
    p.optSTD = new QRadioButton(QStringLiteral("Faktur Pajak Standard"), page);
    p.optSTD->setObjectName(QStringLiteral("optSTD"));
    p.optSDH = new QRadioButton(QStringLiteral("Faktur Pajak Sederhana"), page);
    p.optSDH->setObjectName(QStringLiteral("optSDH"));
    p.optSTD->setChecked(true);
    t.row(QString(), {p.optSTD, p.optSDH});
    return p;
}

void TaxPage::fillKinds() const
{
    cboJenisTrans->clear();
    cboJenisFak->clear();
    cboJenisTrans->addItem(QString());
    cboJenisFak->addItem(QString());
    auto kinds = oCnn->query(QStringLiteral("select Kode, Ket from Setpilih where Kode in ('92','93') order by Kode, Ket"));
    // A recordset that is not open ends the loop at once, leaving each list with just its blank
    // entry.
    for (kinds->MoveFirst(); kinds->isOpen() && !kinds->Eof(); kinds->MoveNext())
        (kinds->text(QStringLiteral("Kode")).trimmed() == QLatin1String("93") ? cboJenisTrans : cboJenisFak)
            ->addItem(kinds->text(QStringLiteral("Ket")));
}

void TaxPage::clear() const
{
    NumTaxRate->setValue(1);
    txtTaxNo->clear();
    dtpTax->setDate(oSystem->today());
    txtAuto->clear();
    // Left set by the note shown before, the flag would block the save of the new one.
    recordUnread = false;
}

bool TaxPage::unreadRefused(const QString& note) const
{
    if (!recordUnread)
        return false;
    oSystem->SayAlert(failure::readFailedText(QStringLiteral("Faktur Pajak dokumen ") + note.trimmed()));
    return true;
}

bool TaxPage::show(const QString& note, bool keepUnknown) const
{
    notetax::Own own;
    // Starts from the rate on the page, so that a rate readOwn() does not set goes back into the
    // box unchanged.
    own.taxRate = NumTaxRate->value();
    bool failed = false;
    const bool found = notetax::readOwn(note, own, &failed);
    recordUnread = failed;
    if (failed)
        return false;
    txtTaxNo->clear();
    txtAuto->clear();
    if (!found)
        return true;
    txtAuto->setText(own.autono);
    txtTaxNo->setText(own.taxNo);
    // A record without a valid date leaves the date box as it stands.
    if (own.taxDate.isValid())
        dtpTax->setDate(own.taxDate);
    NumTaxRate->setValue(own.taxRate);
    notetax::selectByCode(cboJenisTrans, own.taxJenis, keepUnknown);
    notetax::selectByCode(cboJenisFak, own.taxTipe, keepUnknown);
    (own.taxForm == QLatin1String("STD") ? optSTD : optSDH)->setChecked(true);
    return true;
}

notetax::Own TaxPage::own() const
{
    notetax::Own o;
    o.autono = txtAuto->text();
    o.taxNo = txtTaxNo->text();
    o.taxDate = dtpTax->date();
    o.taxJenis = notetax::codeOf(cboJenisTrans->currentText());
    o.taxTipe = notetax::codeOf(cboJenisFak->currentText());
    o.taxForm = optSTD->isChecked() ? QStringLiteral("STD") : QStringLiteral("SDH");
    o.taxRate = NumTaxRate->value();
    return o;
}

void copyTicked(ui::LineGrid* offer, ui::LineGrid* lines, int tickCol, int keyCol, int firstCol, int lastCol,
                const std::function<std::optional<QString>(const QString& grn)>& coveredBy, const QString& noteWord)
{
    // Grows with each row copied, so a return ticked twice goes in once: with R1 in the lines and
    // R1, R2, R2 ticked, only the first R2 is added.
    QStringList held;
    for (int r = 1; r < lines->rows(); ++r)
        held << lines->textMatrix(r, keyCol);
    for (int r = 1; r < offer->rows(); ++r) {
        if (!offer->isChecked(r, tickCol))
            continue;
        const QString grn = offer->textMatrix(r, keyCol);
        if (held.contains(grn)) {
            oSystem->SayAlert(QStringLiteral("Retur ") + grn + QStringLiteral(" sudah ada di detail...!!!"));
            continue;
        }
        const std::optional<QString> other = coveredBy(grn);
        if (!other) {
            // Not known whether another note covers it: the failure is told and nothing more is copied.
            oSystem->IsError();
            // Rows copied before the failure stay in the lines.
            return;
        }
        if (!other->isEmpty()) {
            oSystem->SayAlert(QStringLiteral("Retur ") + grn + QStringLiteral(" sudah dipakai ") + noteWord + QLatin1Char(' ') + *other
                              + QStringLiteral("...!!!"));
            continue;
        }
        // Column numbers mean the same in both grids. keyCol must lie within firstCol..lastCol, or
        // the next call would not find this return among the lines.
        lines->addRow();
        const int last = lines->rows() - 1;
        for (int c = firstCol; c <= lastCol; ++c)
            lines->setTextMatrix(last, c, offer->textMatrix(r, c));
        held << grn;
    }
}

void Amounts::showTotal() const { total->setValue(jumlah->value() - jlhDisc->value() + jlhPPN->value()); }

// With amount 1000, discount 10% and VAT 11%, the discount is 100, the VAT 99 and the total 999.
// Typing a discount of 250 instead gives 25%, VAT 82.5 and total 832.5. At amount 0 the percent
// stays, as it would mean dividing by zero.
bool Amounts::left(const QObject* box) const
{
    if (box == disc || box == jumlah)
        jlhDisc->setValue(jumlah->value() * disc->value() / 100);
    else if (box == jlhDisc && jumlah->value() != 0)
        disc->setValue(jlhDisc->value() / jumlah->value() * 100);
    else if (box != jlhDisc && box != ppn)
        return false;
    jlhPPN->setValue((jumlah->value() - jlhDisc->value()) * ppn->value() / 100);
    showTotal();
    return true;
}

namespace {

// The constant true lets a check return this call directly as its "do not save".
bool refused(const QString& text, QWidget* focus)
{
    oSystem->SayAlert(text);
    ui::EntryBehaviour::focusBox(focus);
    return true;
}

}  // namespace

bool ledgerDateRefused(ui::DateBox* date, ui::DateBox* glDate, bool isNew)
{
    // With a close date of 31 January, a note dated 20 January gets 1 February and one dated 5
    // February keeps its date. Whatever glDate held is overwritten; a stored note keeps its ledger
    // date.
    if (isNew)
        glDate->setDate(date->date() <= dCloseDate ? dCloseDate.addDays(1) : date->date());
    QDate lock;
    try {
        lock = costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        return refused(e.text(), date);
    }
    // Asked even when the ledger date is past the lock, so an unread right stops the save whatever
    // the date.
    const clsSystem::Access mayPassLock = oSystem->CheckAccess(QStringLiteral("INV_CLOSE"), 3);
    if (mayPassLock == clsSystem::Access::Unread)  // the right could not be read: told as such
        return true;
    if (mayPassLock == clsSystem::Access::Refused && glDate->date() <= lock)
        return refused(QStringLiteral("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"), date);
    return false;
}

bool ratesRefused(const QString& currency, ui::NumericBox* rate, ui::NumericBox* taxRate)
{
    // A rate that could not be read (0, told when it was) stops every save.
    if (rate->value() <= 0)
        return refused(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), rate);
    // In IDR, any rate above 0 passes and the tax rate is not looked at.
    if (currency == QLatin1String("IDR"))
        return false;
    if (rate->value() == 1)
        return refused(QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"), rate);
    // clear() puts 1 in this box, so for a foreign currency 1 counts as not filled in.
    if (taxRate->value() <= 0 || taxRate->value() == 1)
        return refused(QStringLiteral("Kurs Mata Uang Asing untuk Pajak harus diisi...!!!"), taxRate);
    return false;
}

}  // namespace returnnote
