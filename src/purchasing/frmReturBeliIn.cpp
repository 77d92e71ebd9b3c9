/*
 * Enters a purchase return whose lines are taken from receipts. The operator picks supplier and
 * currency, ticks receipt lines on the LookUp tab, and TakeTickedLines copies them into the line
 * grid, where quantity and note can still change. Any change to the lines leads to CalcTotal, and
 * the currency stays locked while lines exist. Saving first runs ValidData, which takes rate and
 * VAT percent from the source receipt, and then builds a draft from the bound header fields and
 * the grid.
 */
#include "purchasing/frmReturBeliIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsReturBeli.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::cellNumber;
using documents::cellText;

namespace {

// On a return line the operator changes the quantity (a number that recomputes the line) and the note.
const QList<DocumentEntryWindow::CellRule>& returnLineRules()
{
    static const QList<DocumentEntryWindow::CellRule> rules{{frmReturBeliIn::cQty, true, true},
                                                           {frmReturBeliIn::cKet, true, false}};
    return rules;
}

// A row counts as a return line only when this column is filled; the helpers that find, sum, wipe
// and delete lines are given it for that reason.
constexpr int kKey = frmReturBeliIn::cProduk;

}  // namespace

frmReturBeliIn::frmReturBeliIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmReturBeliIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Faktur", 20, Upper | Keys}, {&dtpDate, "dtpDate", "Tanggal"}});
    // The supplier code box, txtEntri[1], is not among the boxes built above, so this block has to
    // come before the code below that uses it.
    cmdVendor = addPartnerBlock(f, PartnerKind::Supplier, txtEntri, true);
    addHeaderBoxes(f, {{&cboUang, "cboUang", "Mata Uang"}, {&tdbKurs, "tdbKurs", "Kurs"}, {&txtEntri[11], "txtEntri11", "Keterangan", 200}});

    addLinePages(false);
    vsDetail = addTakePage(QStringLiteral("tabLookUp"), QStringLiteral("LookUp"), QStringLiteral("vsDetail"), QStringLiteral("Ok"));
    f.addWide(SSTab1);

    addHeaderBoxes(f, {{&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbPPN, "tdbPPN", "PPN", 0, Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});
    // Units and warehouses for the lists of their columns, which the line rules keep closed.
    declareGrid(VsGrid, {1, false, {{ColumnChoice::Units, cUnit}, {ColumnChoice::Warehouses, cGudang}}, true, {cProduk, cNama, cUnit, cHarga}});
    declareGrid(vsDetail, {1, false, {}, true, {}, cNo});  // only the tick box of a receipt line changes

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Retur Pembelian"), QStringLiteral("INV_RETUR_BELI"), txtEntri[1], txtEntri[11]});
    using D = clsReturBeli::Draft;
    using F = decltype(m_fields);
    // Each box is tied to the field it is loaded from and the draft field it is saved to, with
    // nullptr where one side is absent. The number has no draft field because SaveData sets it
    // separately; the amount and the VAT have no source field because CalcTotal computes them.
    m_fields.bind(txtEntri[0], &clsReturBeli::NoFaktur, nullptr, F::Kept)
        .bind(txtEntri[1], &clsReturBeli::VENDOR_ID, &D::vendorId, F::Empty, F::Trimmed)
        .bind(cboUang, &clsReturBeli::CurrencyId, &D::currencyId, F::Home)
        .bind(txtEntri[11], &clsReturBeli::Uraian, &D::keterangan)
        .bind(tdbKurs, &clsReturBeli::Kurs, &D::rate, F::One)
        .bind(dtpDate, &clsReturBeli::Tanggal, &D::date)
        .bind(tdbPPN, &clsReturBeli::PPN, &D::pctPPN)
        .bind(tdbJumlah, nullptr, &D::amount, F::Kept)
        .bind(tdbJlhPPN, nullptr, &D::ppn, F::Kept);


    connectSave(cmdSave, [this] { SaveData(); });
    // Left: the supplier's code looks the supplier up; the VAT percent moves the VAT as typed (the next CalcTotal
    // rounds it) and the total.
    whenLeft(txtEntri[1], [this] {
        // Focus can also leave the box while the window is being hidden, when a supplier search
        // would be out of place.
        if (isVisible())
            findPartner(txtEntri[1]->text());
    });
    whenLeft(tdbPPN, [this] {
        tdbJlhPPN->setValue(tdbJumlah->value() * tdbPPN->value() / 100);
        tdbTotal->setValue(tdbJumlah->value() + tdbJlhPPN->value());
    });
    // Returns share the table and number column of Inv_Pembelian; loadDocument offers new numbers
    // from the same column, with RB.
    declareNumberCompletion(txtEntri[0], QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked)
                showPartner();
        });
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmReturBeliIn::TakeTickedLines);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmReturBeliIn::tabChosen);
    // A quantity typed gives the line's discount at its percent and its amount.
    declareLines(VsGrid, {.rules = returnLineRules(),
                          .numberTyped = [this](int row, int) {
                              // For example, 5 pieces at 200 with 10 percent give a gross of 1000,
                              // a discount of 100 and an amount of 900.
                              const double qty = cellNumber(VsGrid->textMatrix(row, cQty));
                              const double price = cellNumber(VsGrid->textMatrix(row, cHarga));
                              const double disc = qty * price * cellNumber(VsGrid->textMatrix(row, cPctDisc)) / 100;
                              VsGrid->setTextMatrix(row, cDisc, cellText(disc));
                              VsGrid->setTextMatrix(row, cJumlah, cellText(qty * price - disc));
                              // Has to follow the two cell writes, since the total is summed from
                              // the amount cells.
                              CalcTotal();
                          },
                          .use = "B",
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a line whose product was taken away (other than from its product cell) empties it.
    wipeLinesLeftEmpty(VsGrid, kKey, false,
                       [this](int row) { setCells(VsGrid, row, {cNo, cNama, cUnit, cKet, cQty, cHarga, cPctDisc, cDisc, cJumlah}); });
    // Enter with no cell edited: over the product's name and over the amount. In an editor: to the next cell.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}}, {{anyColumn, 1}}, kKey);
    // Delete asks and removes a line; Insert adds none: return lines come from the receipts only.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, kKey); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
}

frmReturBeliIn::~frmReturBeliIn() = default;

void frmReturBeliIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    // While this flag is set, tabChosen does not react, so filling the window cannot start a
    // search for receipt lines.
    m_loading = true;
    fillCurrencies(cboUang);
    SSTab1->setCurrentIndex(0);
    // Amounts only for the operator who may post payables; they are computed all the same.
    showAmounts(QStringLiteral("INV_AP"));
    m_loading = false;
}

void frmReturBeliIn::loadDocument(bool existing)
{
    m_loading = true;
    // The header goes first, so that the number offered to a new return is the last thing written
    // to its box.
    loadHeader(existing, m_fields, &clsReturBeli::VENDOR_ID);
    if (!existing)
        offerNumber(txtEntri[0], QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("RB"));
    // The number identifies a stored return, so it can be typed only while the return is new.
    txtEntri[0]->setReadOnly(existing);
    SSTab1->setCurrentIndex(0);
    m_loading = false;
    LoadGrids();
}

void frmReturBeliIn::LoadGrids()
{
    // The empty number of a new return still opens the detail data, which gives showGrid the
    // columns to set up.
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri[0]->text(), false, QString(), QString());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    // Row 0 holds the headings, so one row means no lines.
    if (isNew())
        VsGrid->setRows(1);  // a new return starts without lines, whatever the number holds
    updateCurrencyLock();
    CalcTotal();
}

// The receipt lines were searched in the chosen currency. Changing it under them would mix
// currencies, so the box opens again only when no line has a product.
void frmReturBeliIn::updateCurrencyLock() { cboUang->setEnabled(keyedRows(VsGrid, kKey).isEmpty()); }

void frmReturBeliIn::linesChanged()
{
    // Total and currency lock both depend on which lines exist, so they are refreshed together.
    CalcTotal();
    updateCurrencyLock();
}

// --- the LookUp tab -----------------------------------------------------------------------------------------------

void frmReturBeliIn::tabChosen(int tab)
{
    // Tab 1 is the LookUp page. Going back to tab 0, as TakeTickedLines does, ends here.
    if (tab != 1 || m_loading)
        return;
    if (takePageAllowed(SSTab1, txtEntri[1], cboUang, QStringLiteral("Supplier Harus Diisi...!!!")))
        LoadLookUpGrid();
}

void frmReturBeliIn::LoadLookUpGrid()
{
    // The same call as in LoadGrids, but with the flag on and with supplier and currency instead
    // of a number. It reopens the detail data of m_data, so the column list is read only
    // afterwards.
    m_data->OpenDataDtl(QString(), true, txtEntri[1]->text().trimmed(), cboUang->currentText());
    if (!showGrid(m_data, vsDetail, m_data->ListFields()))
        return;
    // In this grid the cNo column carries the tick box, not a line number; each search starts with
    // nothing ticked.
    for (int r = 1; r < vsDetail->rows(); ++r)
        vsDetail->setChecked(r, cNo, false);
}

void frmReturBeliIn::TakeTickedLines()
{
    for (int r : tickedRows(vsDetail, cNo)) {
        const int last = rowForTakenLine(VsGrid, kKey);
        // Both grids use the same column numbers, so one index serves for reading and writing.
        for (int c : {cFaktur, cProduk, cNama, cUnit, cGudang, cQty, cHarga, cBatch, cExpDate, cRate})
            VsGrid->setTextMatrix(last, c, vsDetail->textMatrix(r, c));
        // The full receipt quantity is proposed without discount: 3 pieces at 150 give 450. The
        // operator lowers the quantity afterwards if less goes back.
        VsGrid->setTextMatrix(last, cJumlah,
                              cellText(cellNumber(VsGrid->textMatrix(last, cQty)) * cellNumber(VsGrid->textMatrix(last, cHarga))));
        setCells(VsGrid, last, {cPick, cPctDisc, cDisc, cKet});
    }
    SSTab1->setCurrentIndex(0);
    CalcTotal();
    updateCurrencyLock();
}

// --- line grid ----------------------------------------------------------------------------------------------------

void frmReturBeliIn::linePicked(int r, bool picked)
{
    // A picked product brings its purchase price from the stock master.
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, cellText(m_stock->HBeli()));
        return;
    }
    keepProductOrClear(VsGrid, r);
}

// Apart from the sales return's: a purchase return rounds its VAT to cents, a sales return keeps it unrounded.
void frmReturBeliIn::CalcTotal()
{
    // Rows without a product are left out of the sum.
    const double sum = keyedSum(VsGrid, cJumlah, kKey);
    tdbJumlah->setValue(sum);
    // A sum of 333.33 at 11 percent gives 36.6663, stored as 36.67.
    tdbJlhPPN->setValue(clsSystem::XRound(sum * tdbPPN->value() / 100, 2));
    tdbTotal->setValue(tdbJumlah->value() + tdbJlhPPN->value());
}

// --- validation and save ------------------------------------------------------------------------------------------

bool frmReturBeliIn::ValidData()
{
    // True means do not save. The period is checked first, before the other fields are looked at.
    if (!periodOpen(dtpDate))
        return true;
    if (numberMissing(txtEntri[0]) || partnerMissing(txtEntri[1]))
        return true;
    // The receipt the goods go back to: its rate, and its VAT percent when it charged VAT.
    const QList<int> lines = keyedRows(VsGrid, kKey);
    // The first line decides which receipt the whole return belongs to; the loop below holds the
    // other lines to it.
    const QString source = lines.isEmpty() ? QString() : VsGrid->textMatrix(lines.first(), cFaktur);
    if (!lines.isEmpty()) {
        // Cleared so that an error left from earlier work is not taken for a failure of this read.
        nErrNo = 0;
        const clsReturBeli::SourceTerms t = clsReturBeli::sourceReceipt(source);
        if (oSystem->IsError())  // the receipt could not be read: told as such
            return true;
        if (!t.found) {
            // With no such receipt the rate becomes 1 and the VAT percent stays as entered.
            tdbKurs->setValue(1);
        } else {
            tdbKurs->setValue(t.rate);
            // The VAT amount decides, not the percent: a receipt with 11 percent on record but a
            // VAT of 0 gives 0 here. Whatever was typed in the box is replaced.
            tdbPPN->setValue(t.ppn > 0 ? t.pctPPN : 0);
        }
    }
    // Placed after the receipt's rate has been set, because the rate box is handed to this check
    // too.
    if (currencyRefused(cboUang, QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), tdbKurs))
        return true;
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!hasKey(VsGrid, r, kKey)) {
            // A row without product is no error: its amount is zeroed and it is not counted.
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (VsGrid->textMatrix(r, cFaktur) != source)
            return refuse(QStringLiteral("Retur Barang tidak boleh atas faktur penerimaan yang tidak sama ...!!!"), VsGrid);
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        // Zero and negative quantities are both refused.
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        ++counted;
    }
    // The totals are computed again because the VAT percent may have been replaced above, and
    // setting the box from code does not run its leave handler.
    return nothingOrNotConfirmed(counted, VsGrid, [this] { CalcTotal(); });
}

void frmReturBeliIn::SaveData()
{
    if (ValidData())
        return;
    clsReturBeli::Draft d;
    // Kept apart from the draft, because numberSaved below needs it together with the draft's
    // number.
    const NumberAtSave number = numberAtSave(txtEntri[0]->text().trimmed());
    d.number = number.number;
    d.previewPrefix = number.previewPrefix;
    // Leaves the number set above alone, since that box is bound without a draft field.
    m_fields.save(d);
    for (int r : keyedRows(VsGrid, kKey)) {
        clsReturBeli::Line l;
        // The receipt number travels with every line, not with the header.
        l.batchFaktur = VsGrid->textMatrix(r, cFaktur);
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.wareHouseId = VsGrid->textMatrix(r, cGudang);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        l.batchNo = VsGrid->textMatrix(r, cBatch);
        l.expDate = documents::cellDate(VsGrid->textMatrix(r, cExpDate));
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    const DocumentSave::Result r = clsReturBeli::SaveReturn(d, isNew());
    // The number is reported only after a successful save.
    if (r == DocumentSave::Result::Saved)
        numberSaved(number, d.number, QStringLiteral("retur"));
    // Runs for every result; the text is for a return posted since it was loaded.
    saveDone(r, QStringLiteral("Retur ini telah diposting, perubahan tidak disimpan...!!!"));
}

#include "moc_frmReturBeliIn.cpp"
