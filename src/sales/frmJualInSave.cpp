// The delivery window's checks before a save and the save itself: the sale read from the boxes and grids into
// its draft, a previewed number kept or replaced, and the outcome told.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "sales/JualSave.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/frmJualIn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>

using documents::cellDate;
using documents::cellNumber;

// --- validation and save --------------------------------------------------------------------------------------

bool frmJualIn::ValidData()
{
    // True means "do not save", so a helper that has refused is passed straight on. periodOpen
    // answers the other way round, hence the negation.
    if (!periodOpen(dtpDate))
        return true;
    if (numberMissing(txtEntri[0]))
        return true;
    // Kept for the whole check: every line's product is looked up on this order further down.
    const QString orderNo = txtEntri[8]->text().trimmed();
    if (orderNo.isEmpty())
        return refuse(QStringLiteral("No Order tidak boleh kosong...!!!"), txtEntri[8]);
    if (!isNew() && m_data->IsCancel)
        return refuse(QStringLiteral("No Faktur Telah Dicancel, faktur tidak dapat dirubah lagi...!!!"), nullptr);
    if (partnerMissing(txtEntri[1])
        || currencyRefused(cboUang, QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), tdbKurs))
        return true;

    // Row 0 is the heading. A row without a product is not an error: its amount is set to 0 and it
    // is left out of the count.
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString product = VsGrid->textMatrix(r, cProduk).trimmed();
        if (product.isEmpty()) {
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        const double qty = cellNumber(VsGrid->textMatrix(r, cQty));
        if (qty <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        // Only Found lets the line pass. NotRead stops the save without the "tidak Terdapat dalam
        // SO" message, because a failed read does not tell whether the order has the product.
        if (const LookUp line = lookUpWith([&] { return m_order->FindDataDetail(orderNo, product); }); line != LookUp::Found) {
            if (line == LookUp::NotRead)
                return true;
            return refuse(QStringLiteral("StockId ini ") + product + QStringLiteral(" ini tidak Terdapat dalam SO ") + orderNo
                              + QStringLiteral("...!!!"),
                          VsGrid);
        }
        const QString exp = VsGrid->textMatrix(r, cExpDate).trimmed();
        // An expiry date that cannot be read is blanked rather than refused, so the line goes on
        // without one.
        if (!exp.isEmpty() && !cellDate(exp).isValid())
            VsGrid->setTextMatrix(r, cExpDate, QString());
        if (!costing::FixFIFOOut(product, VsGrid->textMatrix(r, cBatchFaktur), VsGrid->textMatrix(r, cBatch),
                                 VsGrid->textMatrix(r, cGudang), qty))
            return refuseCell(VsGrid, r, cBatch, QStringLiteral("Batch untuk stock ") + product + QStringLiteral(" tidak cukup...!!!"));
        ++counted;
        // The line amount is in the sale's currency and is multiplied by the rate before it is
        // compared with the cost of the line. An amount of 10 at a rate of 15000 gives 150000: a
        // cost of 160000 asks the operator, a cost of 150000 does not. Answering no ends the whole
        // check.
        const double cost = strict(VsGrid->textMatrix(r, cHPP));
        if (strict(VsGrid->textMatrix(r, cJumlah)) * tdbKurs->value() < cost
            && !oSystem->AskDialog(VsGrid->textMatrix(r, cNama)
                                   + QStringLiteral(" Harga Jual Lebih kecil dari HPP, Lanjutkan Penyimpanan ?")))
            return true;
    }
    // The count goes in by address so that charges can add to it, which is why the test for an
    // empty sale has to come after this call.
    if (chargesRefused(vsCharges, &counted))
        return true;
    if (counted == 0)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), VsGrid);
    // Totals are worked out again before the last question, since rows may have been zeroed above
    // and SaveData reads the VAT from its box. The answer is negated: yes gives false, which lets
    // the save run. A blank salesman changes the wording of this one question and does not refuse
    // the sale.
    CalcTotal();
    return !oSystem->AskDialog(cboSales->currentText().isEmpty()
                                   ? QStringLiteral("Kode Salesman tidak diisi, lanjutkan pemyimpanan?")
                                   : QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmJualIn::SaveData()
{
    if (ValidData())
        return;
    sales::JualDraft d;
    m_fields.save(d);
    // Salesman and VAT are set after the bound header fields, so these values are the ones that
    // stand in the draft. VAT is rounded to two decimals.
    d.salesId = salesmanCode(cboSales, cboSalesId);
    d.ppn = clsSystem::XRound(tdbJlhPPN->value(), 2);
    for (int r : keyedRows(VsGrid, cProduk)) {
        sales::JualDraft::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.warehouseId = VsGrid->textMatrix(r, cGudang);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        l.amount = cellNumber(VsGrid->textMatrix(r, cJumlah));
        // Index 0 to 5 follows kDiscCols, so pct[0] is cDisc1 and pct[5] is cDisc6; the order
        // matters because the percents cascade.
        for (int k = 0; k < 6; ++k)
            l.pct[k] = cellNumber(VsGrid->textMatrix(r, kDiscCols[k]));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cJlhDisc));
        l.hpp = cellNumber(VsGrid->textMatrix(r, cHPP));
        l.batchNo = VsGrid->textMatrix(r, cBatch);
        l.batchFaktur = VsGrid->textMatrix(r, cBatchFaktur);
        l.expDate = cellDate(VsGrid->textMatrix(r, cExpDate));
        l.stockAlias = VsGrid->textMatrix(r, cAlias);
        l.gudKet = VsGrid->textMatrix(r, cGudKet);
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    d.charges = documents::chargesOf<sales::JualDraft::Charge>(vsCharges);
    // The order the sale was loaded with, which can differ from the one now in the box. An edit
    // hands saveJual both.
    const QString previousOrder = isNew() ? QString() : m_data->ORDERNO;
    // Starts as Failed so that a preview save which never reaches the callback is not taken for a
    // saved sale.
    sales::JualSaveResult r = sales::JualSaveResult::Failed;
    const NumberAtSave asked = numberAtSave(d.number);
    if (!asked.previewPrefix.isEmpty()) {
        QString number = asked.number;
        oSystem->SaveWithPreviewNumber(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), asked.previewPrefix, number,
                                       [&](const QString& no) {
                                           // The draft takes each number offered before it is
                                           // saved, so d.number is the last one tried and the
                                           // messages below name that one. Only Saved returns
                                           // true.
                                           d.number = no;
                                           r = sales::saveJual(d, true);
                                           return r == sales::JualSaveResult::Saved;
                                       });
        // The box changes only after success; after a failure it keeps what it showed.
        if (r == sales::JualSaveResult::Saved)
            txtEntri[0]->setText(number);
    } else {
        r = sales::saveJual(d, isNew(), previousOrder);
    }
    if (r == sales::JualSaveResult::Stale) {
        oSystem->SayAlert(QStringLiteral("Faktur ini telah diposting atau dicancel, perubahan tidak disimpan...!!!"));
        return;
    }
    if (r == sales::JualSaveResult::Failed) {
        // A clash is either error 6248, the number being taken, or one the connection reports.
        // Both leave the window open with its entries, so the operator can try again.
        if (nErrNo == 6248 || db::Connection::isClash(oCnn->errors())) {
            // Another workstation took the number or held the sale: the system's own words, the database's
            // text to the log.
            qWarning().noquote() << "save of delivery" << d.number << "clashed:" << (sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
            oSystem->SayAlert(nErrNo == 6248 ? QStringLiteral("Nomor Surat Jalan ") + d.number
                                                   + QStringLiteral(" telah dipakai di komputer lain, tidak ada yang disimpan...!!!")
                                             : costing::DatabaseError::clashText(QStringLiteral("Surat Jalan ") + d.number));
            // Cleared only after the message has used them. Both are shared globals, and an old
            // sErrMsg would be shown in place of the next failure's own text.
            nErrNo = 0;
            sErrMsg.clear();
            return;
        }
        oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    // Only a saved sale gets here. numberSaved receives both the number asked for and the one
    // finally used, before the window is cleared or closed.
    setSaved();
    numberSaved(asked, d.number, QStringLiteral("Surat Jalan"));
    if (isNew()) {
        prepareNext();
    } else {
        accept();
    }
}
