/*
 * Edits the tax record already linked to one payable invoice; it updates a row and inserts none.
 * ShowMe keeps the invoice number and currency before the window opens, because LoadTax and
 * LoadTaxRate look the data up by them. LoadTax fills the pick lists, then the fields, and puts
 * the row's Autono in a disabled box. That box is the link to cmdSave_Click: its text is the key
 * of the update, and while it is empty nothing can be saved.
 */
#include "tax/frmAPEditFP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Selects the first entry whose text begins with the stored code (the blank first entry for an empty code);
// a code no entry carries becomes an entry of its own, so that saving keeps it.
void selectCode(QComboBox* list, const QString& code)
{
    // Compares as many characters as the code has, so "01" finds an entry "01 - text". An empty
    // code compares zero characters and therefore stops at index 0.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).left(code.size()) == code) {
            list->setCurrentIndex(i);
            return;
        }
    // An unlisted "07" becomes the entry "07"; as it has no "-", codeOf hands back "07" whole when
    // the record is saved.
    list->addItem(code);
    list->setCurrentIndex(list->count() - 1);
}

// The code part of a pick-list entry: the text before its first "-", trimmed.
QString codeOf(const QComboBox* list) { return list->currentText().section(QLatin1Char('-'), 0, 0).trimmed(); }

}  // namespace

frmAPEditFP::frmAPEditFP(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmAPEditFP"));
    setWindowTitle(QStringLiteral("Edit Faktur Pajak"));
    ui::FormBuilder f(this);
    m_taxNo = f.text(QStringLiteral("txtTaxNo"), QStringLiteral("No Faktur Pajak"), 50);
    m_date = f.date(QStringLiteral("dtpTax"), QStringLiteral("Tanggal Faktur"));
    m_jenisTrans = f.combo(QStringLiteral("cboJenisTrans"), QStringLiteral("Jenis Transaksi"));
    m_jenisFak = f.combo(QStringLiteral("cboJenisFak"), QStringLiteral("Jenis Faktur"));
    m_rate = f.number(QStringLiteral("NumTaxRate"), QStringLiteral("Kurs Pajak"), QStringLiteral("#,###,##0.####"));
    m_auto = f.text(QStringLiteral("txtAuto"), QStringLiteral("Auto No"));
    // Disabled because cmdSave_Click finds the row by this text; an edited value would address
    // another row.
    m_auto->setEnabled(false);
    m_kmkNo = f.text(QStringLiteral("txtKMKNo"), QStringLiteral("No KMK"));
    m_kmkNo->setReadOnly(true);
    m_kmkDate = f.text(QStringLiteral("tglKMK"), QStringLiteral("Tgl KMK"));
    m_kmkDate->setReadOnly(true);
    // The form: two options in one frame.
    auto* frame = new QGroupBox(this);
    auto* forms = new QHBoxLayout(frame);
    // Both buttons have the frame as parent, which makes Qt treat them as one exclusive pair.
    // Checking one unchecks the other, so cmdSave_Click tests m_std alone.
    m_std = new QRadioButton(QStringLiteral("Faktur Pajak Standard"), frame);
    m_std->setObjectName(QStringLiteral("optSTD"));
    m_sdh = new QRadioButton(QStringLiteral("Faktur Pajak Sederhana"), frame);
    m_sdh->setObjectName(QStringLiteral("optSDH"));
    m_std->setChecked(true);
    forms->addWidget(m_std);
    forms->addWidget(m_sdh);
    f.addWide(frame, 0);
    auto [save, cancel] = f.saveCancel();
    connect(save, &QPushButton::clicked, this, &frmAPEditFP::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAPEditFP::ShowMe(const QString& xNoFaktur, const QString& xCur)
{
    m_noFaktur = xNoFaktur;
    m_cur = xCur;
    showModal(false);
}

void frmAPEditFP::onLoad()
{
    LoadTax();
    m_taxNo->setFocus();
}

void frmAPEditFP::LoadTax()
{
    // The blank entry has to come before the database entries: without it an empty stored code
    // would select the first real kind, and saving would write that kind.
    for (QComboBox* list : {m_jenisTrans, m_jenisFak}) {
        list->clear();
        list->addItem(QString());
    }
    // One query feeds both lists. If it fails, they hold just the blank entry and loading goes on;
    // selectCode then adds the stored codes, so they survive a save.
    auto kinds = oSystem->OpenRst(*oCnn, QStringLiteral("select Kode, Ket from Setpilih where Kode in ('92','93') order by Kode, no"));
    if (kinds->isOpen())
        for (kinds->MoveFirst(); !kinds->Eof(); kinds->MoveNext())
            (kinds->text(QStringLiteral("Kode")).trimmed() == QLatin1String("93") ? m_jenisTrans : m_jenisFak)
                ->addItem(kinds->text(QStringLiteral("Ket")));
    // The invoice number is matched in the detail rows, and the join leads to the row that holds
    // the tax data. Should several match, the lowest Autono wins.
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("select a.Autono, a.TaxNo, a.TaxDate, a.TaxRate, a.TaxJenis, a.TaxTipe, a.TaxForm from Inv_Tax a "
                                              "inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Autono=b.Autono) "
                                              "where a.PTID=? and a.LOID=? and b.DocNo=? and b.DocTipe='B' order by a.Autono LIMIT 1"),
                               {sPTID, sLOID, m_noFaktur});
    if (!rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    if (rs->RecordCount() == 0) {
        m_taxNo->clear();
        m_auto->clear();
        return;
    }
    rs->MoveFirst();
    m_taxNo->setText(rs->text(QStringLiteral("TaxNo")));
    m_date->setDate(rs->value(QStringLiteral("TaxDate")).toDate());
    m_rate->setValue(rs->number(QStringLiteral("TaxRate")));
    m_auto->setText(rs->text(QStringLiteral("Autono")));
    (rs->text(QStringLiteral("TaxForm")) == QLatin1String("STD") ? m_std : m_sdh)->setChecked(true);
    selectCode(m_jenisTrans, rs->text(QStringLiteral("TaxJenis")));
    selectCode(m_jenisFak, rs->text(QStringLiteral("TaxTipe")));
    // Comes after the fields are filled, because the date it passes is the one just loaded into
    // m_date.
    LoadTaxRate(m_cur, m_date->date());
}

void frmAPEditFP::LoadTaxRate(const QString& currency, const QDate& date)
{
    // Picks the newest rate row dated on or before the tax date: with rows of the 1st and the 8th,
    // a tax date of the 5th gets the row of the 1st. With no row that early the decree boxes stay
    // as they are.
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("select NoKMK, TglKMK from Inv_Tax_Rate where Currency_Id=? and CurDate<=? "
                                              "order by CurDate desc LIMIT 1"),
                               {currency, date});
    if (!rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    if (rs->RecordCount() == 0)
        return;
    rs->MoveFirst();
    m_kmkNo->setText(rs->text(QStringLiteral("NoKMK")));
    const QDate d = rs->value(QStringLiteral("TglKMK")).toDate();
    // The English locale keeps the month names independent of the workstation's language.
    m_kmkDate->setText(d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : QString());
}

void frmAPEditFP::cmdSave_Click()
{
    if (m_auto->text().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Faktur Pajak ini tidak pernah di input di Nota Hutang...!!!"));
        return;
    }
    // Checked and stored as every save stores a text: without outer blanks or a half of a surrogate pair.
    const QString number = MasterData::value(m_taxNo->text()).toString();
    static const QRegularExpression mask(QStringLiteral("^\\d{3}\\.\\d{3}-\\d{2}\\.\\d{8}$"));
    // The mask is 3+3+2+8 digits with three separators, as in 010.000-24.00000001. A mismatch only
    // raises a question; Yes goes on with the number as entered.
    if (!mask.match(number).hasMatch() && !oSystem->AskDialog(QStringLiteral("Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?"))) {
        m_taxNo->setFocus();
        return;
    }
    // A number that fits the mask has 16 + 3 = 19 characters, so this question can only follow a
    // Yes to the first one.
    if (number.size() != 19 && !oSystem->AskDialog(QStringLiteral("No Faktur Pajak Yang dimasukkan tidak cocok, Lanjutkan Penyimpanan?"))) {
        m_taxNo->setFocus();
        return;
    }
    if (!oCnn->execute(QStringLiteral("update Inv_Tax set TaxNo=?, TaxDate=?, TaxJenis=?, TaxTipe=?, TaxForm=? "
                                      "where PTID=? and LOID=? and Autono=?"),
                       {number, m_date->date(), codeOf(m_jenisTrans), codeOf(m_jenisFak),
                        m_std->isChecked() ? QStringLiteral("STD") : QStringLiteral("SDH"), sPTID, sLOID, m_auto->text()})) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    // Reached only after a successful update; a failed one leaves the window open with its
    // entries.
    setSaved();
    accept();
}

#include "moc_frmAPEditFP.cpp"
