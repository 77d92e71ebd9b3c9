/*
 * Reads the tax record that belongs to an invoice, shows it on the tax page and finishes the save
 * of the serial alone. readTaxRecord returns the record for showTaxRecord and notes a failed read
 * in m_taxUnread; taxUnread later turns that note into a refusal, so a failed read is not mistaken
 * for an invoice without a record.
 */
#include "documents/pattern/InvoiceEntryWindow.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// The tax page of an invoice: its kind lists, its record read and shown, the end of the serial's own save.

void InvoiceEntryWindow::fillTaxKinds()
{
    cboJenisTrans->clear();
    cboJenisFak->clear();
    // The empty first entry lets a list stand without a kind chosen.
    cboJenisTrans->addItem(QString());
    cboJenisFak->addItem(QString());
    auto rs = oCnn->query(QStringLiteral("select Kode, Ket from Setpilih where Kode in ('92','93') order by Kode, No"));
    // Rows of code 93 go to cboJenisTrans and those of 92 to cboJenisFak, in the order of No.
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
        (rs->text(QStringLiteral("Kode")).trimmed() == QLatin1String("93") ? cboJenisTrans : cboJenisFak)
            ->addItem(rs->text(QStringLiteral("Ket")));
    // An error from reading the lists is dropped here, so a later check does not take it for its
    // own.
    nErrNo = 0;
    sErrMsg.clear();
}

QString InvoiceEntryWindow::taxCode(const QComboBox* box) { return notetax::codeOf(box->currentText()); }

std::optional<InvoiceEntryWindow::TaxRecord> InvoiceEntryWindow::readTaxRecord(const QString& docTipe, const QString& recordType)
{
    // The values follow the question marks of the statement: six without a record type, seven with
    // one, which then stands third. Changing the statement means changing this order too.
    QVariantList params{sPTID, sLOID};
    if (!recordType.isEmpty())
        params << recordType;
    params << sPTID << sLOID << txtEntri[0]->text() << docTipe;
    auto rs = oCnn->query(QStringLiteral("select t.Autono, t.TaxNo, t.TaxDate, t.TaxRate, t.FreePPN, t.TaxJenis, t.TaxTipe, t.TaxForm, "
                                         "t.ID_TaxDesc from Inv_Tax t where t.PTID=? and t.LOID=? ")
                              + (recordType.isEmpty() ? QString() : QStringLiteral("and t.Type=? "))
                              + QStringLiteral("and t.Autono in (select d.Autono from Inv_Tax_Detail d where d.PTID=? and d.LOID=? "
                                               "and d.DocNo=? and d.DocTipe=?) order by t.Autono"),
                          params);
    m_taxUnread = !rs || !rs->isOpen();
    if (m_taxUnread) {
        tellUnread();
        return std::nullopt;
    }
    // Nothing is returned both here and after a failed read; only m_taxUnread tells the two apart.
    if (rs->Eof())
        return std::nullopt;
    // Only the first row is taken, the one with the lowest Autono.
    TaxRecord r;
    r.autono = rs->text(QStringLiteral("Autono"));
    r.taxNo = rs->text(QStringLiteral("TaxNo"));
    r.date = rs->value(QStringLiteral("TaxDate")).toDate();
    r.rate = rs->number(QStringLiteral("TaxRate"));
    r.freeVat = rs->number(QStringLiteral("FreePPN")) != 0;
    r.jenis = rs->text(QStringLiteral("TaxJenis")).trimmed();
    r.tipe = rs->text(QStringLiteral("TaxTipe")).trimmed();
    r.form = rs->text(QStringLiteral("TaxForm"));
    r.remark = int(rs->number(QStringLiteral("ID_TaxDesc")));
    return r;
}

bool InvoiceEntryWindow::taxUnread()
{
    // The flag stays from the last readTaxRecord until another read or clearForNew resets it.
    if (!m_taxUnread)
        return false;
    return refuse(failure::readFailedText(QStringLiteral("Faktur Pajak dokumen ") + txtEntri[0]->text().trimmed()), nullptr);
}

void InvoiceEntryWindow::showTaxRecord(const TaxRecord& r, bool keepUnknown)
{
    txtTaxNo->setText(r.taxNo);
    dtpTax->setDate(r.date);
    NumTaxRate->setValue(r.rate);
    txtAuto->setText(r.autono);
    // A form other than STD, an empty one included, ticks optSDH below.
    notetax::selectByCode(cboJenisTrans, r.jenis, keepUnknown);
    notetax::selectByCode(cboJenisFak, r.tipe, keepUnknown);
    (r.form == QLatin1String("STD") ? optSTD : optSDH)->setChecked(true);
}

QString InvoiceEntryWindow::clashText(const QString& raw) const
{
    return clash::operatorText(QStringLiteral("Dokumen ") + txtEntri[0]->text().trimmed(), raw);
}

void InvoiceEntryWindow::taxSaved(bool stored)
{
    // After a failure the window stays open with what was typed, and the error is cleared once
    // told.
    if (!stored) {
        // A clash with another workstation is told in the system's words, as the invoice's own save tells it.
        oSystem->SayAlert(clashText(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg));
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    // The serial and its date are stored: the window closes without asking about them (it still asks about
    // anything else typed, which this save does not store).
    markUnchanged({txtTaxNo, dtpTax});
    reject();
}
