/*
 * Edits six caption and margin pairs that live in one Inv_SetPrice row for the current PTID and
 * LOID. onLoad reads the row into m_loaded, onFirstActivate copies that list into the boxes, and
 * saveData builds both an update and an insert from the boxes and runs the one that fits. The
 * index 0 to 5 ties everything together: it selects the boxes, the column letter and the place in
 * m_loaded.
 */
#include "masters/products/frmHargaJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Index 0 gives PRICE_A and PROFIT_A, index 5 gives PRICE_F and PROFIT_F; the loops over six
// levels must not run past this string.
const char kLetters[] = "ABCDEF";

QString priceColumn(int i) { return QStringLiteral("PRICE_") + QLatin1Char(kLetters[i]); }
QString profitColumn(int i) { return QStringLiteral("PROFIT_") + QLatin1Char(kLetters[i]); }

}  // namespace

frmHargaJual::frmHargaJual()
{
    setObjectName(QStringLiteral("frmHargaJual"));
    setWindowTitle(QStringLiteral("Harga Jual"));
    auto* frame = new QGroupBox(QStringLiteral("Entry Margin Harga Jual"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    ui::FormBuilder inner(frame);
    for (int i = 0; i < 6; ++i) {
        auto* text = new QLineEdit(frame);
        text->setObjectName(QStringLiteral("txtEntri%1").arg(i));
        // The length limit is taken from the width of the column the text is saved in.
        text->setMaxLength(textColumnWidth(oCnn, QStringLiteral("Inv_SetPrice"), priceColumn(i)));
        ui::EntryBehaviour::setUpperCase(text);
        auto* margin = new ui::NumericBox(frame);
        margin->setObjectName(QStringLiteral("TDBNumber1%1").arg(i));
        auto* unit = new QLabel(QStringLiteral("%"), frame);
        inner.row(QStringLiteral("H. Jual ") + QLatin1Char(kLetters[i]), {text, margin, unit}, QStringLiteral("lblHarga%1").arg(i));
        txtEntri << text;
        TDBNumber1 << margin;
    }
    ui::FormBuilder f(this);
    f.addWide(frame);
    auto [save, cancel] = f.saveCancel();
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { saveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmHargaJual::ShowMe() { showModal(false); }

void frmHargaJual::onLoad()
{
    // Values are appended below, so leftovers of an earlier showing would otherwise stay in front
    // and be shown again.
    m_loaded.clear();
    MasterData::Sql sql(" select * from Inv_SetPrice where PTID = ");
    sql.bind(sPTID) << " and LOID = ";
    sql.bind(sLOID);
    const auto rs = oSystem->OpenRst(*oCnn, sql.text, sql.params);
    if (oSystem->IsError() || !rs || !rs->isOpen() || rs->RecordCount() == 0)
        return;
    rs->MoveFirst();
    // Texts go first and margins after them, which onFirstActivate relies on: level C has its text
    // at index 2 and its margin at 6 + 2 = 8.
    for (int i = 0; i < 6; ++i)
        m_loaded << rs->value(priceColumn(i));
    for (int i = 0; i < 6; ++i)
        m_loaded << rs->value(profitColumn(i));
}

void frmHargaJual::onFirstActivate()
{
    // A stored NULL shows as an empty caption or a zero margin.
    for (int i = 0; i < 6; ++i) {
        txtEntri[i]->setText(m_loaded.isEmpty() ? QString() : m_loaded[i].toString());
        TDBNumber1[i]->setValue(m_loaded.isEmpty() ? 0.0 : m_loaded[6 + i].toDouble());
    }
    txtEntri[0]->setFocus();
}

void frmHargaJual::saveData()
{
    QVariantList texts, margins;
    for (int i = 0; i < 6; ++i) {
        texts << txtEntri[i]->text();
        margins << TDBNumber1[i]->value();
    }
    MasterData::Sql update(" update Inv_SetPrice set ");
    for (int i = 0; i < 6; ++i) {
        update << priceColumn(i) << " = ";
        // Each price is followed by a comma because the profit columns come next; only the last
        // profit, at i = 5, goes without one.
        update.bind(texts[i]) << ", ";
    }
    for (int i = 0; i < 6; ++i) {
        update << profitColumn(i) << " = ";
        update.bind(margins[i]) << (i < 5 ? ", " : "");
    }
    update << " where PTID = ";
    update.bind(sPTID) << " and LOID = ";
    update.bind(sLOID);

    MasterData::Sql insert(" insert into Inv_SetPrice (PTID, LOID, PRICE_A, PRICE_B, PRICE_C, PRICE_D, PRICE_E, PRICE_F,"
                           " PROFIT_A, PROFIT_B, PROFIT_C, PROFIT_D, PROFIT_E, PROFIT_F) values (");
    // The values must follow the column list exactly: two keys, six texts, six margins, 14 in all.
    insert.bindList(QVariantList{sPTID, sLOID} + texts + margins) << ")";

    // Insert or update by what the table holds now; an insert that another workstation beat to the key
    // updates the row it made.
    MasterData::Sql exists(" select count(*) from Inv_SetPrice where PTID = ");
    exists.bind(sPTID) << " and LOID = ";
    exists.bind(sLOID);
    const auto rs = oSystem->OpenRst(*oCnn, exists.text, exists.params);
    if (!oSystem->IsError()) {
        const bool hasRow = rs && rs->isOpen() && rs->RecordCount() > 0 && rs->value(0).toInt() > 0;
        oSystem->Execute(*oCnn, hasRow ? update.text : insert.text, hasRow ? update.params : insert.params);
        if (!hasRow && nErrNo == 6248) {
            // The refused insert's number is cleared first, so that it does not carry over to the
            // check below.
            nErrNo = 0;
            oSystem->Execute(*oCnn, update.text, update.params);
        }
        if (!oSystem->IsError()) {
            setSaved();
            accept();
            return;
        }
    }
    // Reached when the count or the write failed; nothing typed has been changed.
    txtEntri[0]->setFocus();
}

#include "moc_frmHargaJual.cpp"
