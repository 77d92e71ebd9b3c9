/*
 * Builds the entry dialog for a transporter's tariff and the list of one transporter's tariffs.
 * The entry ties its boxes to the record through bindings made once in the constructor: one
 * function fills the box from the record, one writes it back and one sets the start value for a
 * new tariff. The currency lists are filled later, in onLoad, from the currency data. The list
 * window holds the transporter's id and name, which ShowMe must set before the rows are loaded,
 * because openData passes the id on to the record and the caption is made from the name.
 */
#include "masters/partners/frmBPTransporter.h"

#include "core/Globals.h"
#include "masters/reference/clsCurrency.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

frmBPTransporterIn::frmBPTransporterIn()
{
    setObjectName(QStringLiteral("frmBPTransporterIn"));
    setCaptions(QStringLiteral("Tambah Data"), QStringLiteral("Edit Data"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data ini... ?"));
    // A function rather than a finished text, so the message carries the name the record holds
    // when it is shown, not the one it held while the window was built.
    setExistsText([this] { return QStringLiteral("Nama Transporter'") + dataClass()->Nama + QLatin1Char('\''); });

    txtAlamat = addMemo(QStringLiteral("txtAlamat"), QStringLiteral("Tujuan :"), {"Inv_BP_Transporter", "Address"},
                        [this] { return dataClass()->Alamat; }, [this](const QString& v) { dataClass()->Alamat = v; });
    txtAlamat->setProperty("enterAsTab", false);
    txtNotes = addMemo(QStringLiteral("txtNotes"), QStringLiteral("Notes :"), {"Inv_BP_Transporter", "Keterangan"},
                       [this] { return dataClass()->Description; }, [this](const QString& v) { dataClass()->Description = v; });
    txtNotes->setProperty("enterAsTab", false);
    setCodeBox(txtAlamat);
    setEditFocus(txtNotes);

    const char* const labels[3] = {"Darat / Kg :", "Laut / Kg :", "Udara / Kg :"};
    // Pointers to members, matched by index with the labels and box arrays. With i = 1 the row
    // "Laut / Kg :" ties cboCur1, txtHarga1 and txtMin1 to CurLaut, HLaut and MinLaut. A change of
    // order in one array has to be made in all of them.
    QString clsTransporter::*cur[3] = {&clsTransporter::CurDarat, &clsTransporter::CurLaut, &clsTransporter::CurUdara};
    double clsTransporter::*rate[3] = {&clsTransporter::HDarat, &clsTransporter::HLaut, &clsTransporter::HUdara};
    double clsTransporter::*min[3] = {&clsTransporter::MinDarat, &clsTransporter::MinLaut, &clsTransporter::MinUdara};
    for (int i = 0; i < 3; ++i) {
        cboCur[i] = new QComboBox(this);
        cboCur[i]->setObjectName(QStringLiteral("cboCur%1").arg(i));
        txtHarga[i] = new ui::NumericBox(this);
        txtHarga[i]->setObjectName(QStringLiteral("txtHarga%1").arg(i));
        txtHarga[i]->setFormat(QStringLiteral("#,###,###,###,##0.00"));
        txtMin[i] = new ui::NumericBox(this);
        txtMin[i]->setObjectName(QStringLiteral("txtMin%1").arg(i));
        txtMin[i]->setFormat(QStringLiteral("#,###,###,###,##0.00"));
        form().row(QLatin1String(labels[i]), {cboCur[i], txtHarga[i], new QLabel(QStringLiteral("Min/Kg :"), this), txtMin[i]},
                   QStringLiteral("lblMode%1").arg(i));
        // The bindings outlive the loop and the constructor, so they capture copies: the box
        // pointer here and the member pointer as p. A reference to i or to the local arrays would
        // dangle by the time a binding runs.
        QComboBox* c = cboCur[i];
        ui::NumericBox* h = txtHarga[i];
        ui::NumericBox* m = txtMin[i];
        // findText gives -1 for a code that is not in the list, and the box then shows no
        // selection. Both the record's currency and the start value "IDR" can therefore be found
        // only once onLoad has filled the list.
        addBinding({c, [this, c, p = cur[i]] { c->setCurrentIndex(c->findText(dataClass()->*p)); },
                    [this, c, p = cur[i]] { dataClass()->*p = c->currentText(); },
                    [c] { c->setCurrentIndex(c->findText(QStringLiteral("IDR"))); }});
        addBinding({h, [this, h, p = rate[i]] { h->setValue(dataClass()->*p); }, [this, h, p = rate[i]] { dataClass()->*p = h->value(); },
                    [h] { h->setValue(0); }});
        addBinding({m, [this, m, p = min[i]] { m->setValue(dataClass()->*p); }, [this, m, p = min[i]] { dataClass()->*p = m->value(); },
                    [m] { m->setValue(0); }});
    }
    const char* const antar[2] = {"Antar", "Pick Up"};
    for (int i = 0; i < 2; ++i)
        chkAntar[i] = new QCheckBox(QLatin1String(antar[i]), this), chkAntar[i]->setObjectName(QStringLiteral("chkAntar%1").arg(i));
    form().row(QStringLiteral("Status Antar"), {chkAntar[0], chkAntar[1]}, QStringLiteral("lblAntar"));
    for (QCheckBox* b : chkAntar)
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // a click beside the box is no tick
    const char* const bayar[4] = {"Tunai", "Termin", "Transfer", "Bayar Tujuan"};
    for (int i = 0; i < 4; ++i)
        chkBayar[i] = new QCheckBox(QLatin1String(bayar[i]), this), chkBayar[i]->setObjectName(QStringLiteral("chkBayar%1").arg(i));
    form().row(QStringLiteral("Pembayaran"), {chkBayar[0], chkBayar[1], chkBayar[2], chkBayar[3]}, QStringLiteral("lblBayar"));
    for (QCheckBox* b : chkBayar)
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The status strings: one character per box, "1" ticked; "Pick Up" is the last character of StatusAnter.
    addBinding({chkAntar[0],
                [this] {
                    // One binding, hung on the first box, serves all six boxes, since two strings
                    // hold their state together.
                    const QString a = dataClass()->StatusAnter, p = dataClass()->StatusPayment;
                    // "10" ticks "Antar" alone, "01" ticks "Pick Up" alone, and an empty string
                    // ticks neither.
                    chkAntar[0]->setChecked(a.left(1) == QLatin1String("1"));
                    chkAntar[1]->setChecked(a.right(1) == QLatin1String("1"));
                    // mid past the end of the string gives an empty text, so a short or empty
                    // status leaves the remaining boxes unticked. "1010" ticks "Tunai" and
                    // "Transfer".
                    for (int i = 0; i < 4; ++i)
                        chkBayar[i]->setChecked(p.mid(i, 1) == QLatin1String("1"));
                },
                [this] {
                    auto digit = [](QCheckBox* b) { return b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'); };
                    // Unticked boxes write "0" instead of being left out, so the string has two
                    // characters and each keeps its place. The first digit is made a QString so
                    // that + joins text.
                    dataClass()->StatusAnter = QString(digit(chkAntar[0])) + digit(chkAntar[1]);
                    QString p;
                    for (QCheckBox* b : chkBayar)
                        p += digit(b);
                    // Four characters in the order of the boxes, the same positions the load
                    // function reads: "Termin" alone gives "0100".
                    dataClass()->StatusPayment = p;
                },
                [this] {
                    for (QCheckBox* b : chkAntar)
                        b->setChecked(false);
                    for (QCheckBox* b : chkBayar)
                        b->setChecked(false);
                }});
    // The fields without a box: kept as read on an edit, empty on a new tariff.
    addBinding({nullptr, nullptr, nullptr, [this] {
                    clsTransporter* t = dataClass();
                    for (QString* s : {&t->Nama, &t->Phone, &t->Mobile, &t->Email, &t->Contact})
                        s->clear();
                }});
    addSaveCancel();
}

void frmBPTransporterIn::onLoad()
{
    MasterEntryWindow::onLoad();
    clsCurrency currencies;
    currencies.OpenData();
    // The lists are emptied first, otherwise a second load of this window would add every currency
    // again. The empty entry at index 0 is what a record without a currency finds.
    for (QComboBox* c : cboCur) {
        c->clear();
        c->addItem(QString());
    }
    // One pass over the currencies fills all three lists. GetData takes over the current row
    // before ID() is read, and the recordset comes from the currencies object, so it is used up
    // before CloseData.
    db::Recordset* rs = currencies.DataSource();
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        currencies.GetData();
        for (QComboBox* c : cboCur)
            c->addItem(currencies.ID());
    }
    currencies.CloseData();
    nErrNo = 0;  // without currencies the lists offer the empty entry only
}

frmBPTransporter::frmBPTransporter()
    : MasterListWindowOf({.caption = QStringLiteral("Transporter"),
                          .rightsModule = QStringLiteral("INV_BP"),
                          .search = Search::Seek,
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmBPTransporter"));
}

void frmBPTransporter::ShowMe(const QString& id, const QString& name)
{
    // Compared before m_id is overwritten, or the ids would always be equal. Upper and lower case
    // count as the same transporter, so "t01" after "T01" does not reload an open list; a closed
    // window is not reloaded here either.
    const bool other = isOpen() && id.compare(m_id, Qt::CaseInsensitive) != 0;
    m_id = id;
    m_name = name;
    if (other) {
        // The open list turns to the other transporter: its rows, its caption, and the tariffs added next.
        loadList();
        endLoading();
    }
    MasterListWindow::ShowMe();
}

void frmBPTransporter::openData()
{
    // Set before each opening, so the rows belong to m_id whatever ID the record held before.
    dataClass()->ID = m_id;
    dataClass()->OpenData();
}

QString frmBPTransporter::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Transporter '") + dataClass()->Nama + QStringLiteral("' Ini ?");
}

#include "moc_frmBPTransporter.cpp"
