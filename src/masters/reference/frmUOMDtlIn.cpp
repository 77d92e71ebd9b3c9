/*
 * Builds and runs the entry form for one unit conversion: a fixed source unit, a ratio and a
 * target unit. Each box gets a binding of small functions that show, clear, take or read its
 * value. The overrides send reading and writing to the detail methods of the data class, and
 * loading refills the list of targets for the current unit.
 */
#include "masters/reference/frmUOMDtlIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

frmUOMDtlIn::frmUOMDtlIn()
{
    setObjectName(QStringLiteral("frmUOMDtlIn"));
    setCaptions(QStringLiteral("Tambah Data Konversi"), QStringLiteral("Edit Data Konversi"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data konversi ini... ?"));

    txtEntri0 = form().text(QStringLiteral("txtEntri0"), QStringLiteral("Satuan :"), widthOf({"Inv_UOM_Detail", "UOM_Id"}));
    txtEntri0->setEnabled(false);
    // The source unit has no take function, so this box never writes to the data class. Showing
    // and clearing do the same thing, because the unit stays the same for a new conversion too.
    Binding owner;
    owner.box = txtEntri0;
    owner.show = owner.clear = [this] { txtEntri0->setText(dataClass()->ID()); };
    owner.text = [this] { return txtEntri0->text(); };
    owner.emptyMessage = QStringLiteral("Kode UOM tidak boleh kosong...!!!");
    addBinding(owner);

    tdbRasio = form().number(QStringLiteral("tdbRasio"), QStringLiteral("Rasio :"), QStringLiteral("#,###,###,##0.00###"));
    tdbRasio->setAllowNegative(false);
    tdbRasio->setMaxLength(21);
    Binding ratio;
    ratio.box = tdbRasio;
    ratio.show = [this] { tdbRasio->setValue(dataClass()->Rasio()); };
    // A new conversion starts at 1, not at 0.
    ratio.clear = [this] { tdbRasio->setValue(1); };
    // The stored ratio is capped at fifteen nines: an entry of 1,000,000,000,000,000 is stored as
    // 999,999,999,999,999.
    ratio.take = [this] { dataClass()->setRasio(qMin(tdbRasio->value(), 999999999999999.0)); };
    addBinding(ratio);

    cboConv = form().combo(QStringLiteral("cboConv"), QStringLiteral("Satuan Konversi :"));
    Binding target;
    target.box = cboConv;
    // findText gives -1 for a unit that is not in the list, which leaves the combo without a
    // selection.
    target.show = [this] { cboConv->setCurrentIndex(cboConv->findText(dataClass()->Conv_ID())); };
    target.clear = [this] { cboConv->setCurrentIndex(-1); };
    target.take = [this] { dataClass()->setConv_ID(cboConv->currentText()); };
    target.text = [this] { return cboConv->currentText(); };
    target.emptyMessage = QStringLiteral("Satuan Konversi tidak boleh kosong...!!!");
    addBinding(target);

    addSaveCancel();
    // The ratio takes the role of the code box, since the real key box is disabled and cannot
    // receive the focus.
    setCodeBox(tdbRasio);
    setEditFocus(tdbRasio);
    // After a duplicate the operator has to pick another target, so the focus goes there.
    setDuplicateFocus(cboConv);
    setExistsText([this] { return QStringLiteral("UOM Conv ID '") + dataClass()->Conv_ID() + QLatin1Char('\''); });
}

void frmUOMDtlIn::onLoad()
{
    MasterEntryOf::onLoad();
    txtEntri0->setText(dataClass()->ID());
    // The list is emptied first, because targets depend on the unit and a second load would
    // otherwise add them twice.
    cboConv->clear();
    const auto targets = dataClass()->OpenTargets(dataClass()->ID());
    if (targets->isOpen())
        for (int r = 0; r < targets->RecordCount(); ++r)
            cboConv->addItem(targets->valueAt(r, 0).toString());
    else
        oSystem->IsError();  // shown; without targets nothing can be saved, the window stays usable
    // Qt selects the first item added to an empty combo; this undoes it, so no target is chosen by
    // accident.
    cboConv->setCurrentIndex(-1);
}

// The target is part of what identifies a conversion, so it can be chosen only while adding.
void frmUOMDtlIn::lockKey()
{
    txtEntri0->setEnabled(false);
    cboConv->setEnabled(isNew());
}

// The window shares clsUOM with the unit form; without these two overrides the base would not be
// directed to the conversion methods.
void frmUOMDtlIn::readCurrent() { dataClass()->GetDataDtl(); }

void frmUOMDtlIn::writeData(bool isNew) { dataClass()->UpdateDataDtl(isNew); }

// The target combo is left alone on purpose of the next entry; the ratio is selected so that
// typing replaces it.
void frmUOMDtlIn::clearForNext()
{
    tdbRasio->setValue(1);
    tdbRasio->setFocus();
    tdbRasio->selectAll();
}

#include "moc_frmUOMDtlIn.cpp"
